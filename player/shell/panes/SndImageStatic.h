// A static control that paints the bitmap it holds, unscaled from its top-left corner, and
// never erases its background: the level meters replace their bitmap ten times a second, and an
// erase between two bitmaps would flicker.
#pragma once

#include "platform/framework/window/CStatic.h"

#include <windows.h>

class SndImageStatic : public CStatic {
    DECLARE_DYNAMIC(SndImageStatic)

public:
    SndImageStatic() = default;

    void OnPaint();
    BOOL OnEraseBkgnd(CDC* dc);
    // The meter hands its bitmaps over to the window: the last one goes with the window.
    void OnDestroy();

protected:
    DECLARE_MESSAGE_MAP()
};
