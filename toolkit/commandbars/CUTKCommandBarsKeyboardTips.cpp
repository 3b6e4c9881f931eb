// CUTKCommandBars: keyboard tips. The bar whose tips are asked for makes one tip per control
// and per other shown bar; the manager gives them their letters, places and shows them, and
// narrows them down as the user types until one is chosen.
#include "toolkit/commandbars/CUTKCommandBars.h"

#include "platform/framework/window/CClientDC.h"
#include "toolkit/commandbars/CUTKCommandBar.h"
#include "toolkit/commandbars/CUTKCommandBarKeyboardTip.h"
#include "toolkit/commandbars/CUTKCommandBarsOptions.h"
#include "toolkit/commandbars/CUTKMouseManager.h"
#include "toolkit/commandbars/CUTKShortcutManager.h"
#include "toolkit/commandbars/CUTKToolBar.h"
#include "toolkit/commandbars/KeyboardTipPlacement.h"
#include "toolkit/commandbars/KeyboardTipTexts.h"
#include "toolkit/common/CUTKRef.h"
#include "toolkit/common/CUTKToolTipContext.h"
#include "toolkit/controls/CUTKControl.h"
#include "toolkit/themes/CUTKPaintManager.h"

#include <vector>

namespace {

constexpr int kGalleryControlType = 10;
constexpr DWORD kNoKeyboardTipFlag = 0x02;

// The array stores plain CWnd pointers, so this cast is unchecked. It holds because AddKeyboardTip
// accepts nothing but tips; anything else put into m_keyboardTips would break it.
CUTKCommandBarKeyboardTip* TipOf(CWnd* pWnd)
{
    return static_cast<CUTKCommandBarKeyboardTip*>(pWnd);
}

} // namespace

// The manager owns the tip from here on and deletes it when it gets no letters, is narrowed out or
// is hidden. The tip must therefore come from new. Null is ignored.
void CUTKCommandBars::AddKeyboardTip(CUTKCommandBarKeyboardTip* pTip)
{
    if (pTip != nullptr) {
        m_keyboardTips.Add(pTip);
    }
}

CUTKCommandBarKeyboardTip* CUTKCommandBars::GetKeyboardTipAt(int nIndex) const
{
    if (nIndex < 0 || nIndex >= m_keyboardTips.GetSize()) {
        return nullptr;
    }
    return TipOf(m_keyboardTips[nIndex]);
}

// A window that is not a command bar adds no tips, which ShowKeyboardTips then treats as nothing
// to show.
void CUTKCommandBars::ShowKeyboardTipsOf(CWnd* pWnd)
{
    if (auto* pBar = dynamic_cast<CUTKCommandBar*>(pWnd)) {
        pBar->CreateKeyboardTips();
    }
}

// Replaces any tips on screen with those of one window: the bar adds its tips, KeyboardTipTexts
// settles their letters, and then each tip is placed and given a window. The owner is set only
// while there are tips.
void CUTKCommandBars::ShowKeyboardTips(CWnd* pWnd, int level)
{
    // Done before the window is checked, so a call with null or a destroyed window still clears
    // the old tips.
    HideKeyboardTips();
    if (pWnd == nullptr || pWnd->GetSafeHwnd() == nullptr) {
        return;
    }
    if (m_pToolTipContext != nullptr) {
        m_pToolTipContext->DeactivateToolTip();
    }
    pWnd->UpdateWindow();
    m_keyboardTipsMode = level;
    m_pKeyboardTipsOwner = pWnd;
    m_keyboardTipsTyped = 0;
    ShowKeyboardTipsOf(pWnd);
    if (m_keyboardTips.IsEmpty()) {
        // The mode keeps its value here, but a bar's GetKeyboardTipsLevel asks for the owner first
        // and so gives 0.
        m_pKeyboardTipsOwner = nullptr;
        return;
    }

    // Letters first: tips without text or caption go, the rest get their letters.
    std::vector<UTKKeyboardTipText> texts;
    texts.reserve(static_cast<size_t>(m_keyboardTips.GetSize()));
    for (INT_PTR i = 0; i < m_keyboardTips.GetSize(); ++i) {
        const CUTKCommandBarKeyboardTip* pTip = TipOf(m_keyboardTips[i]);
        UTKKeyboardTipText text;
        text.caption = pTip->GetCaption();
        text.preset = pTip->GetPresetText();
        text.text = pTip->GetTipText();
        // The index travels with the text, so each tip can be found again after Assign has dropped
        // or reordered entries.
        text.owner = static_cast<int>(i);
        texts.push_back(text);
    }
    KeyboardTipTexts::Assign(texts);
    CArray<CWnd*, CWnd*> kept;
    // Marks the tips that survive. If Assign leaves only owners 0 and 2 of three tips, used
    // becomes 1, 0, 1, kept holds those two in the order of the texts, and tip 1 is deleted.
    std::vector<BOOL> used(static_cast<size_t>(m_keyboardTips.GetSize()), FALSE);
    for (const UTKKeyboardTipText& text : texts) {
        CUTKCommandBarKeyboardTip* pTip = TipOf(m_keyboardTips[text.owner]);
        pTip->SetCaption(text.caption);
        pTip->SetTipText(text.text);
        pTip->SetExplicit(text.bExplicit);
        used[static_cast<size_t>(text.owner)] = TRUE;
        kept.Add(pTip);
    }
    for (INT_PTR i = 0; i < m_keyboardTips.GetSize(); ++i) {
        if (!used[static_cast<size_t>(i)]) {
            delete TipOf(m_keyboardTips[i]);
        }
    }
    m_keyboardTips.RemoveAll();
    for (INT_PTR i = 0; i < kept.GetSize(); ++i) {
        m_keyboardTips.Add(kept[i]);
    }
    if (m_keyboardTips.IsEmpty()) {
        m_pKeyboardTipsOwner = nullptr;
        return;
    }

    // Placement in the tip font, then the windows, hidden until all exist.
    CUTKPaintManager* pPaint = GetPaintManager();
    // With a null window this is the DC of the whole screen. The texts have to be measured before
    // any tip window exists.
    CClientDC dc(nullptr);
    CFont* pOldFont = pPaint != nullptr ? dc.SelectObject(&pPaint->m_fontStatus) : nullptr;
    for (INT_PTR i = 0; i < m_keyboardTips.GetSize(); ++i) {
        CUTKCommandBarKeyboardTip* pTip = TipOf(m_keyboardTips[i]);
        if (!pTip->IsTipVisible()) {
            continue;
        }
        const CSize extent = dc.GetTextExtent(pTip->GetTipText());
        CPoint anchor = pTip->GetAnchor();
        std::vector<CRect> ink = pTip->GetInk();
        CRect bounds = pTip->GetInkBounds();
        // Tips of controls are anchored in client coordinates of the window, tips of other bars
        // already in screen coordinates. If the client anchor (20, 14) maps to (120, 214), the ink
        // boxes and their bounds move by (100, 200) as well.
        if (pTip->GetControlOwner() != nullptr) {
            const CPoint client = anchor;
            pWnd->ClientToScreen(&anchor);
            for (CRect& box : ink) {
                box.OffsetRect(anchor.x - client.x, anchor.y - client.y);
            }
            bounds.OffsetRect(anchor.x - client.x, anchor.y - client.y);
        }
        const CRect rc = KeyboardTipPlacement::KeepOffInk(
            CUTKCommandBarKeyboardTip::PlaceTip(anchor, extent, pTip->GetAlignment(), IsLayoutRTL()),
            ink, bounds);
        if (!pTip->CreateTip(pWnd, rc)) {
            // A tip whose window could not be made stays in the list, so its letters can still be
            // typed.
            pTip->SetTipVisible(FALSE);
        }
    }
    // The tip font belongs to the paint manager, so it must not stay selected when the DC is
    // released.
    if (pOldFont != nullptr) {
        dc.SelectObject(pOldFont);
    }
    for (INT_PTR i = 0; i < m_keyboardTips.GetSize(); ++i) {
        CUTKCommandBarKeyboardTip* pTip = TipOf(m_keyboardTips[i]);
        if (pTip->IsTipVisible() && pTip->GetSafeHwnd() != nullptr) {
            // The zeros are ignored because of the no-move and no-size flags. Showing without
            // activation leaves the focus where it is, so typing goes on to the same window.
            pTip->SetWindowPos(nullptr, 0, 0, 0, 0,
                               SWP_SHOWWINDOW | SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE |
                                   SWP_NOZORDER);
        }
    }
}

// Deletes every tip, so no pointer to one may be used after this call. Calling it again finds an
// empty list and only resets the state.
void CUTKCommandBars::HideKeyboardTips()
{
    // Emptied before the windows go: destroying one may bring a tracking change back here.
    CArray<CWnd*, CWnd*> tips;
    for (INT_PTR i = 0; i < m_keyboardTips.GetSize(); ++i) {
        tips.Add(m_keyboardTips[i]);
    }
    m_keyboardTips.RemoveAll();
    m_pKeyboardTipsOwner = nullptr;
    m_keyboardTipsMode = 0;
    m_keyboardTipsTyped = 0;
    for (INT_PTR i = 0; i < tips.GetSize(); ++i) {
        delete TipOf(tips[i]);
    }
}

// The first tip whose next character fits the key decides. The remaining tips share the characters
// typed so far, so only the character at that position is compared. With F, H1 and H2, the key H
// removes F and sets the count to 1; the key 2 then completes H2.
void CUTKCommandBars::OnKeyboardTipKey(CUTKCommandBar* pBar, UINT nChar)
{
    const int typed = m_keyboardTipsTyped;
    for (INT_PTR i = 0; i < m_keyboardTips.GetSize(); ++i) {
        CUTKCommandBarKeyboardTip* pTip = TipOf(m_keyboardTips[i]);
        const CString& text = pTip->GetTipText();
        if (text.GetLength() <= typed ||
            !CUTKShortcutManager::IsKeyForChar(static_cast<WCHAR>(text[typed]), nChar)) {
            continue;
        }
        if (typed + 1 == text.GetLength()) {
            // A disabled tip only beeps. The tips and the typed count stay as they were, so
            // another key can follow.
            if (!pTip->IsTipEnabled()) {
                ::MessageBeep(0);
                return;
            }
            // Choosing it may hide every tip (this one too) before the call returns.
            pBar->OnKeyboardTip(pTip);
            return;
        }
        m_keyboardTipsTyped = typed + 1;
        const CString prefix = text.Left(typed + 1);
        // Runs backwards so that removing an entry does not shift those still to be visited. The
        // matching tip has the prefix itself and stays.
        for (INT_PTR n = m_keyboardTips.GetSize(); n-- > 0;) {
            CUTKCommandBarKeyboardTip* pOther = TipOf(m_keyboardTips[n]);
            if (pOther->GetTipText().Left(typed + 1) != prefix) {
                m_keyboardTips.RemoveAt(n);
                delete pOther;
            }
        }
        return;
    }
    // With no match nothing changes and the user may try again. Shift and Ctrl stay silent because
    // they are pressed on the way to another character.
    if (nChar != VK_SHIFT && nChar != VK_CONTROL) {
        ::MessageBeep(0);
    }
}

// ---- the bar's side ----

void CUTKCommandBar::CreateKeyboardTips()
{
    // Without a manager there is nobody to own the tips, so none are made.
    CUTKCommandBars* pCommandBars = GetCommandBars();
    if (pCommandBars == nullptr) {
        return;
    }
    for (int i = 0; i < GetControlCount(); ++i) {
        CUTKControl* pControl = GetControl(i);
        // An empty caption rules a control out even if it has a keyboard tip text of its own,
        // since that text is only read further down.
        if (pControl == nullptr || !pControl->IsVisible() || pControl->GetCaption().IsEmpty() ||
            pControl->GetType() == kGalleryControlType ||
            (pControl->GetFlags() & kNoKeyboardTipFlag) != 0) {
            continue;
        }
        const CRect rc = pControl->GetRect();
        // The anchor is in client coordinates and is turned into screen coordinates later by
        // ShowKeyboardTips. For a control at (100, 0) to (140, 22) it is (112, 11). Disabled
        // controls get a tip too, marked as such.
        auto* pTip = new CUTKCommandBarKeyboardTip(pCommandBars, pControl, pControl->GetCaption(),
                                                   CPoint(rc.left + 12, rc.bottom - 11), 0,
                                                   pControl->GetEnabled());
        const CString tip = pControl->GetKeyboardTip();
        if (!tip.IsEmpty()) {
            pTip->SetTipText(tip);
        }
        pCommandBars->AddKeyboardTip(pTip);
    }
    // A popup bar offers only its own controls; other bars also offer a way to the remaining shown
    // bars.
    if (IsPopupBar()) {
        return;
    }
    for (int i = 0; i < pCommandBars->GetCount(); ++i) {
        CUTKCommandBar* pOther = pCommandBars->GetAt(i);
        if (pOther == nullptr || pOther == this || !pOther->IsShown() ||
            pOther->GetSafeHwnd() == nullptr) {
            continue;
        }
        CRect rc;
        pOther->GetWindowRect(&rc);
        // These tips have a bar and no control as owner, which tells ShowKeyboardTips that the
        // anchor is already a screen position.
        pCommandBars->AddKeyboardTip(new CUTKCommandBarKeyboardTip(
            pCommandBars, pOther, pOther->GetTitle(), rc.TopLeft(), 0, TRUE));
    }
}

// Carries out the chosen tip: a control is activated, a toolbar gets keyboard tracking. For any
// other owner nothing happens.
void CUTKCommandBar::OnKeyboardTip(CUTKCommandBarKeyboardTip* pTip)
{
    if (pTip == nullptr) {
        return;
    }
    CUTKCommandBars* pCommandBars = pTip->GetCommandBars();
    if (CUTKControl* pControl = pTip->GetControlOwner()) {
        // Held: running the command may remove the control from its bar.
        const auto controlHold = UTKHoldRef(pControl);
        // Activation may hide the tips and so delete pTip, which is why nothing reads it
        // afterwards.
        pControl->OnKeyboardActivate();
        return;
    }
    auto* pToolBar = dynamic_cast<CUTKToolBar*>(pTip->GetBarOwner());
    if (pToolBar != nullptr && pCommandBars != nullptr) {
        pCommandBars->EnterKeyboardTracking(pToolBar, 0);
    }
}

void CUTKCommandBar::OnShowKeyboardTipsTimer()
{
    CUTKCommandBars* pCommandBars = GetCommandBars();
    if (pCommandBars == nullptr || m_hWnd == nullptr ||
        !pCommandBars->GetCommandBarsOptions()->bKeyboardTips) {
        return;
    }
    const CUTKMouseManager::CTrackArray& tracked = pCommandBars->GetMouseManager()->GetTrackArray();
    // Only the bar tracked last may show tips, so a timer that fires after another bar has taken
    // over does nothing.
    if (tracked.IsEmpty() || tracked[tracked.GetSize() - 1] != this) {
        return;
    }
    // Showing them again would rebuild the tips and lose the letters typed so far.
    if (pCommandBars->GetKeyboardTipsOwner() == this) {
        return;
    }
    pCommandBars->ShowKeyboardTips(this, 1);
}

// Gives 0 for every bar but the owner of the tips, and never a negative level.
int CUTKCommandBar::GetKeyboardTipsLevel() const
{
    const CUTKCommandBars* pCommandBars = GetCommandBars();
    if (pCommandBars == nullptr || pCommandBars->GetKeyboardTipsOwner() != this) {
        return 0;
    }
    const int level = pCommandBars->GetKeyboardTipsLevel();
    return level > 0 ? level : 0;
}
