// The shadow manager: creates, places, joins and removes the shadow windows.
#include "toolkit/common/CUTKShadowManager.h"

#include "toolkit/common/CUTKColorManager.h"
#include "toolkit/common/CUTKHookManager.h"
#include "toolkit/common/CUTKRef.h"
#include "toolkit/common/ShadowPixels.h"

#include <memory>
#include <vector>

namespace {

// Without SWP_NOZORDER the insert-after handle counts, so one call both shows the shadow and
// places it in the z-order, leaving the activation alone.
constexpr UINT kShowNoActivate =
    SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_SHOWWINDOW | SWP_NOOWNERZORDER;
// SWP_NOSIZE is absent on purpose: a changed size sends WM_SIZE, and that is what re-renders a
// layered strip.
constexpr UINT kMoveOnly = SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER;

CRect WindowRectOf(HWND hWnd)
{
    CRect rect;
    ::GetWindowRect(hWnd, &rect);
    return rect;
}

}  // namespace

CUTKShadowManager::CUTKShadowManager() : m_shadows(new CShadowList)
{
    // Looked up in the already loaded USER32: systems without layered windows lack it.
    HMODULE user32 = ::GetModuleHandleW(L"USER32");
    if (user32 != nullptr) {
        m_updateLayeredWindow = reinterpret_cast<PFNUPDATELAYEREDWINDOW>(
            reinterpret_cast<void*>(::GetProcAddress(user32, "UpdateLayeredWindow")));
    }
    // Alpha mode needs both the system call and a display that is not low resolution; otherwise
    // strips are solid.
    m_alphaShadows = m_updateLayeredWindow != nullptr && !GetColorManager()->IsLowResolution();
}

CUTKShadowManager::~CUTKShadowManager()
{
    // The shadow windows hold references to the manager, so none is left here.
    delete m_shadows;
}

int CUTKShadowManager::GetThickness() const noexcept
{
    return m_alphaShadows ? ShadowPixels::alphaThickness : ShadowPixels::solidThickness;
}

// Without optionAlways a shadow needs alpha mode and the system's drop-shadow setting. With it
// both tests are skipped, so solid strips can appear too.
void CUTKShadowManager::SetShadow(CWnd* bar, const CRect& exclusionRect, LPVOID group)
{
    if (bar == nullptr || !::IsWindow(bar->GetSafeHwnd())) {
        return;
    }
    if ((m_options & optionAlways) == 0) {
        BOOL dropShadow = FALSE;
        if (!m_alphaShadows ||
            !::SystemParametersInfoW(SPI_GETDROPSHADOW, 0, &dropShadow, 0) || !dropShadow) {
            return;
        }
    }
    const HWND owner = bar->GetSafeHwnd();
    const CRect barRect = WindowRectOf(owner);
    CreateShadow(ShadowPixels::kindBottom, barRect, exclusionRect, owner, FALSE, group);
    CreateShadow(ShadowPixels::kindRight, barRect, exclusionRect, owner, FALSE, group);
    CRgn region;
    // GetWindowRgn copies into an existing region, so an empty one is created first. A bar without
    // a region, or with a plain rectangular one, does not yield COMPLEXREGION and gets no corner.
    if (region.CreateRectRgn(0, 0, 0, 0) && ::GetWindowRgn(owner, region) == COMPLEXREGION) {
        CreateShadow(ShadowPixels::kindCorner, barRect, exclusionRect, owner, FALSE, group);
    }
}

void CUTKShadowManager::SetRectShadow(int left, int top, int right, int bottom, CWnd* owner)
{
    // Both bits must be set: with optionAlways alone the masked value is 1, not 3, and nothing is
    // created.
    if ((m_options & (optionAlways | optionClipExclusion)) !=
            (optionAlways | optionClipExclusion) ||
        owner == nullptr || !::IsWindow(owner->GetSafeHwnd())) {
        return;
    }
    const CRect rect(left, top, right, bottom);
    // CreateShadow will call ExcludeRect because the clip bit is set; an empty rectangle
    // intersects nothing, so it cuts nothing.
    const CRect noExclusion(0, 0, 0, 0);
    CreateShadow(ShadowPixels::kindBottom, rect, noExclusion, owner->GetSafeHwnd(), TRUE, nullptr);
    CreateShadow(ShadowPixels::kindRight, rect, noExclusion, owner->GetSafeHwnd(), TRUE, nullptr);
}

// Builds one strip: create the window, size it, join it to the strips already listed, list it, cut
// its region, show it, then hook the owner. Returns null if the window cannot be created.
CUTKShadowManager::CShadowWnd* CUTKShadowManager::CreateShadow(int kind, const CRect& barRect,
                                                               const CRect& exclusionRect,
                                                               HWND owner, BOOL rectangleShadow,
                                                               LPVOID group)
{
    auto shadow = std::make_unique<CShadowWnd>(this, owner, group, rectangleShadow);
    // Must be set before the first MoveWindow, because the resulting WM_SIZE renders the strip by
    // its kind.
    shadow->m_kind = kind;
    LPCTSTR className = AfxRegisterWndClass(m_saveBits ? (CS_SAVEBITS | CS_OWNDC) : 0,
                                            ::LoadCursorW(nullptr, IDC_ARROW));
    const DWORD exStyle = m_alphaShadows ? (WS_EX_LAYERED | WS_EX_TOOLWINDOW) : WS_EX_TOOLWINDOW;
    if (!shadow->CreateEx(exStyle, className, L"", WS_POPUP, 0, 0, 0, 0, ::GetParent(owner),
                          nullptr)) {
        return nullptr;
    }
    ::SetWindowRgn(shadow->m_hWnd, nullptr, FALSE);
    CRect rect = ShadowPixels::StripRect(kind, barRect, GetThickness());
    shadow->MoveWindow(&rect, FALSE);

    // Join the strips of a neighbouring popup (a submenu beside its parent menu).
    for (POSITION pos = m_shadows->GetHeadPosition(); pos != nullptr;) {
        CShadowWnd* other = m_shadows->GetNext(pos);
        if (other->m_hWnd == nullptr) {
            continue;
        }
        // The new strip is not listed yet, so it is never joined to itself. Each join starts from
        // the rectangle left by the previous one.
        const CRect joined =
            ShadowPixels::JoinNeighbour(kind, rect, other->m_kind, WindowRectOf(other->m_hWnd));
        if (joined != rect) {
            rect = joined;
            shadow->MoveWindow(&rect, FALSE);
        }
    }

    CShadowWnd* created = shadow.release();
    // From here the list holds the pointer and DestroyShadow deletes it. Listing comes before the
    // group loop, so a strip is also cut against its own owner there.
    m_shadows->AddTail(created);
    if ((m_options & optionClipExclusion) != 0) {
        created->ExcludeRect(exclusionRect);
    }
    // Shadows of one group stay off the windows that cast the others.
    for (POSITION pos = m_shadows->GetHeadPosition(); pos != nullptr;) {
        CShadowWnd* other = m_shadows->GetNext(pos);
        // A null group matches other null groups, so rectangle shadows, created with null, stay
        // off the popup bar that owns them.
        if (other->m_group != group || other->m_owner == nullptr) {
            continue;
        }
        // A corner exists only for a shaped bar, which does not fill its window rectangle; cutting
        // that whole rectangle away could remove the corner itself.
        if (kind == ShadowPixels::kindCorner && other->m_owner == owner) {
            continue;
        }
        created->ExcludeRect(WindowRectOf(other->m_owner));
    }

    // The shadow joins the owner's layer; under a topmost bar, an ordinary window could otherwise
    // cover it.
    const BOOL topmost = (::GetWindowLongW(owner, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
    ::SetWindowPos(created->m_hWnd, topmost ? HWND_TOPMOST : HWND_TOP, 0, 0, 0, 0,
                   kShowNoActivate);
    GetHookManager()->SetHook(owner, created);
    return created;
}

// Rectangle shadows stay put, since they follow a control and not the growing bar. For dx 10, dy
// 5, a bottom strip at x 100, y 200, width 50 goes to y 205, width 60; mirrored, x also becomes
// 90, so its right end stays at 150.
void CUTKShadowManager::OffsetShadow(CWnd* owner, int dx, int dy)
{
    const HWND ownerWnd = owner != nullptr ? owner->GetSafeHwnd() : nullptr;
    if (ownerWnd == nullptr) {
        return;
    }
    const BOOL rtl = (::GetWindowLongW(ownerWnd, GWL_EXSTYLE) & WS_EX_LAYOUTRTL) != 0;
    for (POSITION pos = m_shadows->GetHeadPosition(); pos != nullptr;) {
        CShadowWnd* shadow = m_shadows->GetNext(pos);
        if (shadow->m_owner != ownerWnd || shadow->m_hWnd == nullptr ||
            shadow->m_rectangleShadow) {
            continue;
        }
        ::SetWindowRgn(shadow->m_hWnd, nullptr, FALSE);
        // The old region was measured for the old size and would clip the grown strip. With the
        // flag cleared, the next ExcludeRect starts from the full window again.
        shadow->m_regionSet = FALSE;
        const CRect rect = WindowRectOf(shadow->m_hWnd);
        int x = rect.left;
        int y = rect.top;
        int cx = rect.Width();
        int cy = rect.Height();
        switch (shadow->m_kind) {
        case ShadowPixels::kindBottom:
            // Left to right it keeps its left end; mirrored, its right end.
            x -= rtl ? dx : 0;
            y += dy;
            cx += dx;
            break;
        case ShadowPixels::kindRight:
            x += rtl ? 0 : dx;
            cy += dy;
            break;
        default:
            x += rtl ? 0 : dx;
            y += dy;
            break;
        }
        ::SetWindowPos(shadow->m_hWnd, nullptr, x, y, cx, cy, kMoveOnly);
    }
}

void CUTKShadowManager::RemoveShadow(CWnd* owner)
{
    const HWND ownerWnd = owner != nullptr ? owner->GetSafeHwnd() : nullptr;
    // Matches are collected first because DestroyShadow removes entries from the list and deletes
    // them, which would upset a walk in progress.
    std::vector<CShadowWnd*> shadows;
    for (POSITION pos = m_shadows->GetHeadPosition(); pos != nullptr;) {
        CShadowWnd* shadow = m_shadows->GetNext(pos);
        if (shadow->m_owner == ownerWnd) {
            shadows.push_back(shadow);
        }
    }
    // The last shadow may hold the last reference to this manager.
    const auto hold = UTKHoldRef(this);
    for (CShadowWnd* shadow : shadows) {
        // Unhooking comes first, so the hook manager keeps no pointer to a deleted shadow.
        GetHookManager()->RemoveHook(ownerWnd, shadow);
        DestroyShadow(shadow);
    }
}

// Takes the shadow off the list, destroys its window and deletes it. It does not unhook:
// RemoveShadow and the shadow's WM_DESTROY handler both do that before calling.
void CUTKShadowManager::DestroyShadow(CShadowWnd* shadow)
{
    if (shadow == nullptr) {
        return;
    }
    if (shadow->m_hWnd != nullptr) {
        shadow->ShowWindow(SW_HIDE);
    }
    // Without an owner the shadow no longer renders on WM_SIZE, and the loops that look for an
    // owner pass it by.
    shadow->m_owner = nullptr;
    for (POSITION pos = m_shadows->GetHeadPosition(); pos != nullptr;) {
        // GetNext advances pos, so the entry's own position is kept for RemoveAt.
        const POSITION at = pos;
        if (m_shadows->GetNext(pos) == shadow) {
            m_shadows->RemoveAt(at);
            break;
        }
    }
    if (shadow->m_hWnd != nullptr) {
        shadow->DestroyWindow();
    }
    // Releases the shadow's reference to this manager: nothing of it is touched afterwards.
    delete shadow;
}
