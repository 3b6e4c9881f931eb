// CUTKCommandBar: keys while the bar tracks: the key hook's answer, arrow and special keys,
// moves between rows of a grid-like bar, and mnemonics.
#include "toolkit/commandbars/CUTKCommandBar.h"

#include "toolkit/commandbars/CUTKCommandBars.h"
#include "toolkit/commandbars/CUTKCommandBarsOptions.h"
#include "toolkit/commandbars/CUTKShortcutManager.h"
#include "toolkit/common/CUTKRef.h"
#include "toolkit/controls/CUTKControl.h"
#include "toolkit/controls/CUTKControls.h"

namespace {

// Turns a key that reaches a tracking bar into a selection move, an opened or closed popup, or an
// activated control. OnHookKeyDown is the entry: the site hears of the key first, then the focused
// control, and what they leave goes to the bar. Arrows become direction-neutral codes in
// ArrowKeyCode and run through ProcessSpecialKey, which passes row moves to ProcessGridKey;
// characters end in FindAccel. The methods share m_nSelected and m_nPopuped, where -1 means none,
// and they reread them after calls that can change them.
BOOL IsKeyDown(int vk) { return (::GetKeyState(vk) & 0x8000) != 0; }

// Popup controls (popup, button popup, split-button popup) open a bar of their own.
BOOL IsPopupControl(const CUTKControl* pControl)
{
    return pControl != nullptr && pControl->GetType() >= 2 && pControl->GetType() <= 4;
}

// The mnemonic character of a caption, 0 when it has none. Characters are kept as UTF-16 code
// units: one at 0x80 or above is itself, never a sign-extended value.
WCHAR MnemonicOf(const CString& caption)
{
    const int pos = CUTKShortcutManager::FindMnemonicAmpersand(caption);
    // An ampersand at the very end has no character after it and counts as no mnemonic. For
    // "E&xit" the ampersand is at 1 and the result is 'x'.
    if (pos < 0 || pos + 1 >= caption.GetLength())
        return 0;
    return static_cast<WCHAR>(caption[pos + 1]);
}

} // namespace

// Left and Right run along a horizontal bar and Up and Down close or open; on a vertical bar the
// pairs trade places. Right-to-left layout mirrors only Left and Right, so Left on a vertical bar
// gives utkKeyExpand there instead of utkKeyCollapse. The answer is -1 for keys outside this set,
// which callers must test before using the code.
int CUTKCommandBar::ArrowKeyCode(UINT nChar, BOOL bHorizontal, BOOL bRTL)
{
    switch (nChar) {
    case VK_LEFT:
        return bHorizontal ? (bRTL ? utkKeyRight : utkKeyLeft) : (bRTL ? utkKeyExpand : utkKeyCollapse);
    case VK_RIGHT:
        return bHorizontal ? (bRTL ? utkKeyLeft : utkKeyRight) : (bRTL ? utkKeyCollapse : utkKeyExpand);
    case VK_UP:
        return bHorizontal ? utkKeyCollapse : utkKeyPrev;
    case VK_DOWN:
        return bHorizontal ? utkKeyExpand : utkKeyNext;
    case VK_HOME:
        return utkKeyHome;
    case VK_END:
        return utkKeyEnd;
    default:
        return -1;
    }
}

BOOL CUTKCommandBar::IsHorizontalKeys() const
{
    // A popup counts as horizontal only when its type is normal, that is, when it is laid out like
    // a toolbar; a menu popup uses the vertical mapping.
    return m_barPosition == utkBarTop || m_barPosition == utkBarBottom ||
           m_barPosition == utkBarFloating ||
           (m_barPosition == utkBarPopup && m_barType == utkBarTypeNormal);
}

int CUTKCommandBar::GetArrowKeyCode(UINT nChar) const
{
    return ArrowKeyCode(nChar, IsHorizontalKeys(), IsLayoutRTL());
}

// The answer is 1 when the key is eaten, 2 when it is left to someone else (customising, help
// mode, a focused child window), and 0 only when ProcessSpecialKey refuses an arrow code. The
// order of the steps is the priority between the possible takers of a key.
int CUTKCommandBar::OnHookKeyDown(UINT nChar, LPARAM lParam)
{
    if (IsCustomizeMode() || IsContextHelpMode())
        return 2;
    if (m_nTrackLock > 0)
        return 1;

    // The site may release the bar while it is told of the key: hold a reference meanwhile.
    {
        const auto hold = UTKHoldRef(this);
        CWnd* pSite = GetSite();
        if (pSite != nullptr && pSite->GetSafeHwnd() != nullptr) {
            // The array lives on the stack, which works because SendMessage returns only after the
            // site has handled the message; a posted message would carry a dangling pointer.
            LPARAM pair[2] = {static_cast<LPARAM>(nChar), lParam};
            pSite->SendMessage(UTK_WM_TRACKINGKEY, reinterpret_cast<WPARAM>(pair),
                               reinterpret_cast<LPARAM>(this));
        }
        if (m_dwRef == 1) {
            return 1;  // the hold was the last reference: the bar goes with it
        }
    }

    // Looked up only after the site was told, since its handler may have changed the selection. An
    // answer other than 1 or 2 lets the bar go on with the key.
    CUTKControl* pHot = GetControl(m_nSelected);
    if (pHot != nullptr && pHot->IsFocused()) {
        const int answer = pHot->OnHookKeyDown(nChar, lParam);
        if (answer == 1 || answer == 2)
            return answer;
    }
    // The calls above can run code that destroys the window, and the steps below need it.
    if (m_hWnd == nullptr || !::IsWindow(m_hWnd))
        return 1;

    switch (nChar) {
    case VK_TAB:
        // Ctrl+Tab moves to the next bar and Ctrl+Shift+Tab to the previous one. When no other bar
        // can take over, the key falls back to a plain Tab move inside this bar.
        if (IsKeyDown(VK_CONTROL) && MoveKeyboardTracking(IsKeyDown(VK_SHIFT) ? -1 : +1))
            return 1;
        ProcessSpecialKey(IsKeyDown(VK_SHIFT) ? utkKeyPrev : utkKeyNext);
        if (CUTKControl* pNew = GetControl(m_nSelected))
            if (pNew->HasChildWindow())
                pNew->SetFocused(TRUE);
        return 1;
    case VK_RETURN:
        ProcessSpecialKey(utkKeyReturn);
        return 1;
    case VK_ESCAPE:
        ProcessSpecialKey(utkKeyEscape);
        return 1;
    case VK_SPACE:
        // Space is used here only by a menu bar; on other bars it goes on below and may still
        // match a caption.
        if (ProcessSpecialKey(utkKeySpace))
            return 1;
        break;
    default:
        break;
    }

    // With the focus in a child window of the bar, such as an edit field, the remaining keys
    // belong to that window. Tab, Return and Escape were already taken above, so they still work
    // from inside it.
    HWND hwndFocus = ::GetFocus();
    if (hwndFocus != nullptr && ::IsChild(m_hWnd, hwndFocus))
        return 2;
    if (nChar == 0)
        return 1;
    const int code = GetArrowKeyCode(nChar);
    if (code != -1)
        return ProcessSpecialKey(code) ? 1 : 0;

    // Keys that type no character are eaten silently.
    if (::MapVirtualKeyW(nChar, MAPVK_VK_TO_CHAR) == 0)
        return 1;
    const BOOL ctrl = IsKeyDown(VK_CONTROL);
    CUTKCommandBars* pCommandBars = GetCommandBars();
    // While tips are up, a key without Ctrl goes to them and is eaten whether or not it matches a
    // tip, so it can't also trigger a mnemonic.
    if (!ctrl && pCommandBars != nullptr && GetKeyboardTipsLevel() > 0) {
        pCommandBars->OnKeyboardTipKey(this, nChar);
        return 1;
    }
    if (!IsPopupBar() && pCommandBars != nullptr && pCommandBars->OnFrameAccel(nChar))
        return 1;
    if (!ctrl) {
        BOOL ambiguous = FALSE;
        const int index = FindAccel(nChar, ambiguous);
        if (index != -1) {
            // An ambiguous key only selects. As FindAccel starts after the selection, pressing the
            // key again steps to the next match.
            SetSelected(index, utkSelectKeyboardNext);
            if (!ambiguous)
                if (CUTKControl* pControl = GetControl(index))
                    pControl->OnKeyboardActivate();
            return 1;
        }
    }
    if (nChar != VK_SHIFT && nChar != VK_CONTROL)
        ::MessageBeep(0);
    return 1;
}

// Works on the root bar, because this bar may be a popup opened from it. Returns FALSE when the
// root is itself a popup, is not in the manager's list, or no other bar is shown.
BOOL CUTKCommandBar::MoveKeyboardTracking(int direction)
{
    CUTKCommandBars* pCommandBars = GetCommandBars();
    CUTKCommandBar* pRoot = GetRootParent();
    if (pCommandBars == nullptr || pRoot->IsPopupBar() || pRoot->GetType() == utkBarTypePopup)
        return FALSE;
    const int count = pCommandBars->GetCount();
    int index = -1;
    for (int i = 0; i < count; ++i)
        if (pCommandBars->GetAt(i) == pRoot)
            index = i;
    if (index == -1)
        return FALSE;
    for (int n = 1; n < count; ++n) {
        // Adding count before the second remainder keeps the index non-negative: with 4 bars,
        // index 0 and direction -1 it gives (-1 + 4) % 4 = 3.
        CUTKCommandBar* pNext = pCommandBars->GetAt(((index + direction * n) % count + count) % count);
        if (pNext == pRoot || !pNext->IsShown())
            continue;
        // Leaving tracking here closes this bar's popups too.
        pRoot->SetTrackingMode(0, TRUE, FALSE);
        pNext->SetTrackingMode(1, TRUE, TRUE);
        return TRUE;
    }
    return FALSE;
}

// Returns TRUE when the key was used. The code may be rewritten several times before the switch,
// so the order of these tests matters.
BOOL CUTKCommandBar::ProcessSpecialKey(int key)
{
    if (key == utkKeyLeft)
        key = utkKeyPrev;
    else if (key == utkKeyRight)
        key = utkKeyNext;
    if (key == utkKeyNext || key == utkKeyPrev)
        HideKeyboardTips();

    CUTKControl* pHot = GetControl(m_nSelected);
    const BOOL popupToolBar = IsPopupBar() && m_barType == utkBarTypeNormal;
    // In a toolbar-like popup with the selected control's own popup open, Next is refused and Prev
    // closes that popup instead of moving.
    if (popupToolBar && pHot != nullptr && m_nPopuped == m_nSelected) {
        if (key == utkKeyNext)
            return FALSE;
        if (key == utkKeyPrev)
            key = utkKeyCollapse;
    } else if (key == utkKeyCollapse && m_nPopuped == -1 && IsPopupControl(pHot) &&
               pHot->GetEnabled() && (popupToolBar || GetParentCommandBar() == nullptr)) {
        key = utkKeyExpand;
    }
    if ((key == utkKeyCollapse || key == utkKeyExpand) && m_nPopuped == -1 &&
        (popupToolBar || m_barPosition == utkBarFloating))
        return ProcessGridKey(key);

    switch (key) {
    case utkKeyNext:
        // The key counts as used as long as something is selected afterwards, even if SetSelected
        // reports no change.
        return SetSelected(m_pControls->GetNext(m_nSelected, +1), utkSelectKeyboardNext) || m_nSelected != -1;
    case utkKeyPrev:
        return SetSelected(m_pControls->GetNext(m_nSelected, -1), utkSelectKeyboardPrev) || m_nSelected != -1;
    case utkKeyCollapse:
        if (m_nPopuped == -1)
            return FALSE;
        SetPopuped(-1);
        SetTrackingMode(1, FALSE, FALSE);
        return TRUE;
    case utkKeyExpand:
        if (pHot == nullptr || m_nPopuped == m_nSelected)
            return FALSE;
        pHot->SetSelected(2);
        return SetPopuped(m_nSelected, TRUE);
    case utkKeyEscape: {
        CUTKCommandBars* pCommandBars = GetCommandBars();
        if (pCommandBars != nullptr && pCommandBars->GetKeyboardTipsLevel() > 1) {
            // Deeper tips go back a level; that belongs to the manager's keyboard tips.
            pCommandBars->HideKeyboardTips();
            return TRUE;
        }
        // The parent takes up tracking before this bar leaves it, so Escape goes back one bar at a
        // time.
        if (CUTKCommandBar* pParent = GetParentCommandBar())
            pParent->SetTrackingMode(1, FALSE, FALSE);
        SetTrackingMode(0, TRUE, FALSE);
        return TRUE;
    }
    case utkKeyReturn:
        if (pHot == nullptr)
            return FALSE;
        pHot->SetSelected(2);
        // Activation comes last because the command may take the bar down; nothing of the bar is
        // read afterwards.
        pHot->OnKeyboardActivate();
        return TRUE;
    case utkKeyHome:
        SetSelected(m_pControls->GetNext(-1, +1), utkSelectKeyboardNext);
        return TRUE;
    case utkKeyEnd:
        SetSelected(m_pControls->GetNext(-1, -1), utkSelectKeyboardPrev);
        return TRUE;
    case utkKeySpace:
        if (m_barType != utkBarTypeMenuBar)
            return FALSE;
        if (CUTKCommandBars* pCommandBars = GetCommandBars())
            pCommandBars->ClosePopups();
        else
            SetTrackingMode(0, TRUE, FALSE);
        // SC_KEYMENU with a space opens the window menu of the site. It is posted so that it runs
        // after tracking and popups have been closed.
        if (CWnd* pSite = GetSite())
            if (pSite->GetSafeHwnd() != nullptr)
                pSite->PostMessage(WM_SYSCOMMAND, SC_KEYMENU, ' ');
        return TRUE;
    default:
        return FALSE;
    }
}

// Moves to the nearest row below (utkKeyExpand) or above, or opens the selected control if it is
// an enabled popup control. Without a selection it takes the first or last control.
BOOL CUTKCommandBar::ProcessGridKey(int code)
{
    const BOOL forward = code == utkKeyExpand;
    const int step = forward ? +1 : -1;
    const int reason = forward ? utkSelectKeyboardNext : utkSelectKeyboardPrev;
    CUTKControl* pHot = GetControl(m_nSelected);
    if (pHot == nullptr) {
        SetSelected(m_pControls->GetNext(-1, step), reason);
        return TRUE;
    }
    if (IsPopupControl(pHot) && pHot->GetEnabled()) {
        pHot->SetSelected(2);
        return SetPopuped(m_nSelected, TRUE);
    }
    const CRect rcHot = pHot->GetRect();
    // Walk to the first control of another row, then gather that row.
    int row[256];
    int rowCount = 0;
    int rowTop = 0;
    int index = m_nSelected;
    // Rows are told apart by the top edge alone. The walk skips the rest of the current row,
    // collects the first other row and stops at the next change of top. Coming back to the
    // selected control means the walk has wrapped round.
    for (int n = 0; n < GetControlCount() && rowCount < 256; ++n) {
        index = m_pControls->GetNext(index, step);
        if (index == -1 || index == m_nSelected)
            break;
        const CRect rc = GetControl(index)->GetRect();
        if (rc.IsRectEmpty())
            continue;
        if (rowCount == 0) {
            if (rc.top == rcHot.top)
                continue;
            rowTop = rc.top;
        } else if (rc.top != rowTop) {
            break;
        }
        row[rowCount++] = index;
    }
    if (rowCount == 0)
        return TRUE;
    // Going down picks the rightmost control starting at or left of the current one, going up the
    // leftmost starting at or right of it. From left 50 into a row at 0, 40 and 80, down picks 40
    // and up picks 80. If none qualifies, the fallback is the leftmost control going down and the
    // rightmost going up.
    int candidate = -1;
    int fallback = row[0];
    for (int i = 0; i < rowCount; ++i) {
        const int left = GetControl(row[i])->GetRect().left;
        const int best = candidate != -1 ? GetControl(candidate)->GetRect().left : 0;
        const int fall = GetControl(fallback)->GetRect().left;
        if (forward) {
            if (left <= rcHot.left && (candidate == -1 || left > best))
                candidate = row[i];
            if (left < fall)
                fallback = row[i];
        } else {
            if (left >= rcHot.left && (candidate == -1 || left < best))
                candidate = row[i];
            if (left > fall)
                fallback = row[i];
        }
    }
    if (candidate == -1)
        candidate = fallback;
    if (candidate != m_nSelected)
        SetSelected(candidate, reason);
    return TRUE;
}

// Searches once round the bar, starting after the selection, and returns -1 without a match. A
// mnemonic beats a first letter, which counts only for captions without a mnemonic. With "Sort"
// and "Send", S selects "Sort" and sets bSelectOnly; pressed again it gives "Send". An added
// "&Save" would win outright with bSelectOnly FALSE.
int CUTKCommandBar::FindAccel(UINT chAccel, BOOL& bSelectOnly) const
{
    bSelectOnly = FALSE;
    const int count = GetControlCount();
    if (count == 0)
        return -1;
    int firstMnemonic = -1;
    int firstLetter = -1;
    BOOL letterTwice = FALSE;
    const int start = m_nSelected < 0 ? 0 : (m_nSelected + 1) % count;
    for (int n = 0; n < count; ++n) {
        const int index = (start + n) % count;
        CUTKControl* pControl = GetControl(index);
        // Commands hidden until the menu expands and commands scrolled away take part too.
        if (!pControl->IsVisible(0x28) || (pControl->GetFlags() & 0x02) != 0 || !pControl->GetEnabled())
            continue;
        const CString caption = pControl->GetCaption();
        if (caption.IsEmpty())
            continue;
        const WCHAR mnemonic = MnemonicOf(caption);
        if (mnemonic != 0) {
            if (CUTKShortcutManager::IsKeyForChar(mnemonic, chAccel)) {
                // A second mnemonic match settles the result: the first one found, to be selected
                // but not activated.
                if (firstMnemonic != -1) {
                    bSelectOnly = TRUE;
                    return firstMnemonic;
                }
                firstMnemonic = index;
            }
        } else if (CUTKShortcutManager::IsKeyForChar(static_cast<WCHAR>(caption[0]), chAccel)) {
            if (firstLetter == -1)
                firstLetter = index;
            else
                letterTwice = TRUE;
        }
    }
    if (firstMnemonic != -1)
        return firstMnemonic;
    if (firstLetter != -1)
        bSelectOnly = letterTwice;
    return firstLetter;
}

