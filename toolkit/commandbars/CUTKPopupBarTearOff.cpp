// Tearing a popup off into a floating toolbar: the drag loop (capture, its own message loop,
// every exit restoring the lock and the capture) and the torn toolbar that follows the cursor.
#include "toolkit/commandbars/CUTKPopupBar.h"

#include "toolkit/commandbars/CUTKCommandBars.h"
#include "toolkit/commandbars/CUTKMouseManager.h"
#include "toolkit/commandbars/CUTKToolBar.h"
#include "toolkit/common/ModalDragWait.h"
#include "toolkit/controls/CUTKControl.h"
#include "toolkit/controls/CUTKControls.h"
#include "platform/framework/frame/AfxFrameDefs.h"

namespace {

// Lowers the lock and lets the capture go however the loop ends.
class TearOffScope {
public:
    TearOffScope(CUTKMouseManager* manager, HWND wnd) : m_manager(manager), m_wnd(wnd)
    {
        m_manager->LockTracking();
        ::SetCapture(m_wnd);
    }
    ~TearOffScope()
    {
        // The capture may have moved to another window during the loop, and an unconditional
        // release would take it from its new owner. The lock goes last, so tracking stays locked
        // until the capture is dealt with.
        if (::GetCapture() == m_wnd) {
            ::ReleaseCapture();
        }
        m_manager->UnlockTracking();
    }
    // A copy would run the destructor a second time and lower the lock twice for one raise.
    TearOffScope(const TearOffScope&) = delete;
    TearOffScope& operator=(const TearOffScope&) = delete;

private:
    CUTKMouseManager* m_manager;
    HWND m_wnd;
};

// Pixels, used twice: how far the cursor must leave the gripper before the bar tears off, and how
// far below the bar's top edge the cursor sits while dragging it.
constexpr int kTearOffMargin = 10;

} // namespace

LRESULT CUTKPopupBar::OnLButtonDownMessage(WPARAM wParam, LPARAM lParam)
{
    // The casts to short keep the sign of coordinates left of or above the client area: 0xFFFF
    // becomes -1, not 65535.
    const CPoint pt(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
    if (m_bTearOffPopup && !IsCustomizeMode() && m_rcTearOffGripper.PtInRect(pt)) {
        ::SetCursor(::LoadCursorW(nullptr, IDC_SIZEALL));
        TrackTearOff();
        GetThreadMouseManager()->RefreshCursorPosition();
        return 0;
    }
    OnLButtonDown(static_cast<UINT>(wParam), pt);
    return 0;
}

void CUTKPopupBar::ShowTornBar()
{
    CUTKCommandBars* bars = GetCommandBars();
    CUTKToolBar* torn = nullptr;
    for (int i = 0; bars != nullptr && i < bars->GetCount(); ++i) {
        auto* bar = DYNAMIC_DOWNCAST(CUTKToolBar, bars->GetAt(i));
        // An ID of 0 matches nothing, so a popup without a tear-off ID never takes over an
        // unrelated bar that has none either.
        if (bar != nullptr && m_nTearOffID != 0 && bar->GetBarID() == m_nTearOffID) {
            torn = bar;
            break;
        }
    }
    // With no manager there is no list to search; the bar kept from an earlier drag is used again,
    // or null on the first one.
    if (bars == nullptr) {
        torn = m_pTornBarKept;
    }
    if (torn == nullptr) {
        torn = new CUTKToolBar;
        torn->SetCommandBars(bars);
        torn->SetTearOff(TRUE);
        torn->SetTitle(m_strTearOffCaption);
        torn->SetBarID(m_nTearOffID);
        torn->SetWidth(m_nTearOffWidth);
        for (int i = 0; i < GetControlCount(); ++i) {
            CUTKControl* control = GetControl(i);
            if (control == nullptr || control->GetID() == kExpandItemId) {
                continue;
            }
            // The copies lose the two hide flags so that commands the menu holds back until
            // expansion show on the torn bar, which gets no expand item. Other hide flags stay.
            if (CUTKControl* copy = torn->GetControls()->AddClone(control, -1, TRUE)) {
                copy->SetHideFlags(copy->GetHideFlags() & ~(utkHideDynamic | utkHideExpand));
            }
        }
        // The creation reference goes to the manager's list, or stays with this popup.
        if (bars != nullptr) {
            bars->Add(torn);
        } else {
            m_pTornBarKept.Attach(torn);
        }
    }
    // A bar that already exists can lack a window, because HideTornBar destroys that of the kept
    // bar. If creation fails, m_pTearOffBar stays null and the popup stays shown, so the next
    // mouse move outside the margin tries again.
    if (torn->GetSafeHwnd() == nullptr) {
        torn->SetBarPosition(utkBarFloating);
        if (!torn->Create(GetSite(), TRUE)) {
            return;
        }
    }
    m_pTearOffBar = torn;
    ShowWindow(SW_HIDE);
    torn->SetVisible(TRUE);
    torn->ShowWindow(SW_SHOWNA);
    if (bars != nullptr && bars->GetSite() != nullptr && bars->GetSite()->GetSafeHwnd() != nullptr) {
        // SendMessage returns only after the site has handled the message, so the size measured
        // below includes whatever the handler changed on the bar.
        bars->GetSite()->SendMessage(UTK_WM_TEAROFF, reinterpret_cast<WPARAM>(torn),
                                     reinterpret_cast<LPARAM>(this));
    }
    m_szTearOffBar = torn->CalcDynamicLayout(-1, LM_HORZ | LM_MRUWIDTH | LM_COMMIT);
    torn->SetWindowPos(nullptr, 0, 0, m_szTearOffBar.cx, m_szTearOffBar.cy,
                       SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CUTKPopupBar::HideTornBar()
{
    if (m_pTearOffBar == nullptr) {
        return;
    }
    // The drag loop reads a null m_pTearOffBar as "not torn", while the local reference holds the
    // bar for the calls below.
    const CUTKRef<CUTKToolBar> torn = std::move(m_pTearOffBar);
    ShowWindow(SW_SHOWNA);
    torn->SetVisible(FALSE);
    if (torn == m_pTornBarKept && torn->GetSafeHwnd() != nullptr) {
        torn->DestroyWindow();  // a hidden torn-off bar goes; the object is made again later
    }
}

void CUTKPopupBar::TrackTearOff()
{
    if (m_hWnd == nullptr || ::GetCapture() != nullptr) {
        return;
    }
    // Taken once, in screen coordinates, to compare with GetCursorPos. A gripper at 200,300 to
    // 300,308 gives 190,290 to 310,318; x = 309 is still inside, 310 is outside.
    CRect margin = m_rcTearOffGripper;
    ClientToScreen(&margin);
    margin.InflateRect(kTearOffMargin, kTearOffMargin);
    BOOL keepTorn = FALSE;
    {
        TearOffScope scope(GetThreadMouseManager(), m_hWnd);
        m_bTearOffTracking = TRUE;
        ModalLoop loop;
        loop.capture = m_hWnd;
        // One waiting paint first, so that the popup and the torn bar stay drawn while
        // dragging; only one per round, so a window that never validates cannot hold the loop.
        loop.paintsPerTurn = 1;
        loop.translate = true;
        loop.releaseCapture = false;  // the scope gives it up
        loop.onMessage = [&](MSG& msg) {
            switch (msg.message) {
            case WM_LBUTTONUP:
                return LoopMessage::end;
            case WM_KEYDOWN:
                // Other keys are dropped.
                return msg.wParam == VK_ESCAPE ? LoopMessage::end : LoopMessage::handled;
            case WM_MOUSEMOVE: {
                CPoint pt;
                ::GetCursorPos(&pt);
                const BOOL inside = margin.PtInRect(pt);
                if (!inside && m_pTearOffBar == nullptr) {
                    ShowTornBar();
                } else if (inside && m_pTearOffBar != nullptr) {
                    HideTornBar();
                }
                if (m_pTearOffBar != nullptr && m_pTearOffBar->GetSafeHwnd() != nullptr) {
                    // Centres the bar on the cursor: with a width of 120 and the cursor at
                    // 500,300, its corner goes to 440,290.
                    m_pTearOffBar->SetWindowPos(nullptr, pt.x - m_szTearOffBar.cx / 2,
                                                pt.y - kTearOffMargin, 0, 0,
                                                SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
                }
                return LoopMessage::handled;
            }
            default:
                return LoopMessage::dispatch;
            }
        };
        (void)loop.Run();
        m_bTearOffTracking = FALSE;
        // Read before the scope closes; the popups are closed only after the capture and the lock
        // have been given up.
        keepTorn = m_pTearOffBar != nullptr;
    }
    if (keepTorn) {
        m_pTearOffBar.Reset();
        if (CUTKCommandBars* bars = GetCommandBars()) {
            bars->ClosePopups();
        } else {
            GetRootParent()->SetTrackingMode(FALSE, TRUE, FALSE);
        }
    }
}
