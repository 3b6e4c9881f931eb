// The command icons of the player's user interface, cut once from bitmap strips (and one icon
// resource) and kept for the life of the process.
#pragma once

#include <windows.h>

class IconManager {
public:
    static constexpr int kIconCount = 26;

    // NULL for an index above 25 or an icon that cannot be loaded; a strip that fails to load
    // is tried again on the next request. The handles stay owned by the manager. Any thread may
    // ask: the start-up cuts the strip on a worker while the main thread builds its windows.
    HICON GetIcon(UINT index);

    ~IconManager();

private:
    bool LoadStrip(UINT resourceId, int count, int firstSlot);
    // A strip with alpha goes through an image list; one without, cell by cell on its own.
    bool CutThroughImageList(HBITMAP strip, int width, int height, int count, int firstSlot);
    bool CutMasked(HBITMAP strip, int width, int count, int firstSlot);

    SRWLOCK m_lock = SRWLOCK_INIT;
    HICON m_icons[kIconCount] = {};
};

// The one process-wide instance, made on first use.
IconManager& TheIconManager();
