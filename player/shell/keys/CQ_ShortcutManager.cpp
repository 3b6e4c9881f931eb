// The bars' shortcut texts from the player's keyboard shortcuts.
#include "player/shell/keys/CQ_ShortcutManager.h"

// The toolkit's shortcut manager has no run-time class record of its own; the player's is
// recorded under the command target so the toolkit can still create it by name.
CObject* CQ_ShortcutManager::CreateObject() { return new CQ_ShortcutManager; }
IMPLEMENT_RUNTIMECLASS_(CQ_ShortcutManager, CCmdTarget, 0xFFFF, CQ_ShortcutManager::CreateObject)

CQ_ShortcutManager::CQ_ShortcutManager(CUTKCommandBars* commandBars, IShortcutTexts* accel)
    : CUTKShortcutManager(commandBars), m_pAccel(accel)
{
}

CQ_ShortcutManager::~CQ_ShortcutManager() = default;

BOOL CQ_ShortcutManager::GetShortcut(int cmd, CString& text)
{
    if (m_pAccel == nullptr) {
        return FALSE;
    }
    const std::wstring keys = m_pAccel->GetShortcutText(static_cast<UINT>(cmd));
    text = keys.c_str();
    return keys.empty() ? FALSE : TRUE;
}
