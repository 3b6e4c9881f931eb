// The floating mini frame as a layout object: taking over a frame when a layout is copied (a
// restored frame's caption brought onto the screen), and its saved keys (the frame's screen
// rectangle, collapse state and top container).
#include "toolkit/dockingpane/CUTKDockingPaneMiniWnd.h"

#include "toolkit/common/CUTKPropExchange.h"
#include "toolkit/dockingpane/CUTKDockingPaneLayout.h"
#include "toolkit/dockingpane/CUTKDockingPaneSplitterContainer.h"
#include "toolkit/dockingpane/FloatingFrameGeometry.h"

#include <windows.h>

#include <vector>

namespace {

BOOL CALLBACK AddWorkArea(HMONITOR monitor, HDC, LPRECT, LPARAM data)
{
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    if (::GetMonitorInfoW(monitor, &info)) {
        reinterpret_cast<std::vector<CRect>*>(data)->push_back(CRect(info.rcWork));
    }
    return TRUE;
}

// The work area of every monitor, the primary one's when they cannot be listed.
std::vector<CRect> WorkAreas()
{
    std::vector<CRect> areas;
    ::EnumDisplayMonitors(nullptr, nullptr, AddWorkArea, reinterpret_cast<LPARAM>(&areas));
    if (areas.empty()) {
        RECT area = {};
        ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
        areas.push_back(CRect(area));
    }
    return areas;
}

}  // namespace

int CUTKDockingPaneMiniWnd::GetCaptionStripHeight() const
{
    if (IsThemedFrame()) {
        const CRect window(0, 0, 100, 100);
        return FloatingFrameGeometry::ThemedClientRect(window, GetCaptionHeight()).top;
    }
    // The system's small caption over its sizing border, as the window will have them.
    CRect frame(0, 0, 0, 0);
    ::AdjustWindowRectEx(&frame, WS_POPUP | WS_CAPTION | WS_THICKFRAME, FALSE, WS_EX_TOOLWINDOW);
    return -frame.top;
}

// ---- copies and saved keys ----------------------------------------------------------------------

void CUTKDockingPaneMiniWnd::Copy(CUTKDockingPaneBase* source, CUTKDockingPaneCloneMap* map,
                                  DWORD ignoredOptions)
{
    CUTKDockingPaneBase::Copy(source, map, ignoredOptions);
    if (source == nullptr || source->GetType() != dockingPaneTypeMiniWnd) {
        return;
    }
    auto* from = static_cast<CUTKDockingPaneMiniWnd*>(source);
    if (from->m_pTopContainer != nullptr) {
        CUTKDockingPaneBase* clone = from->m_pTopContainer->Clone(m_pLayout, map, ignoredOptions);
        if (clone != nullptr && clone->GetType() == dockingPaneTypeSplitterContainer) {
            m_pTopContainer = static_cast<CUTKDockingPaneSplitterContainer*>(
                static_cast<CUTKDockingPaneBaseContainer*>(clone));
            m_pTopContainer->SetParentContainer(this);
        }
    }
    m_rcWindow = from->GetFrameRect();
    m_bCollapsed = from->m_bCollapsed;
    m_nExpandedHeight = from->m_nExpandedHeight;
    if (from->m_bCollapsed && from->m_hWnd != nullptr) {
        m_rcWindow.bottom =
            m_rcWindow.top + GetCaptionHeight() + FloatingFrameGeometry::kRolledExtra;
    }
    if (m_pLayout != nullptr && !m_pLayout->IsUserLayout()) {
        if (m_hWnd == nullptr) {
            // Saved on a larger screen or on a monitor no longer there, the frame would come
            // back with no caption to take it by.
            m_rcWindow = FloatingFrameGeometry::PlaceRestoredFrame(m_rcWindow, WorkAreas(),
                                                                   GetCaptionStripHeight());
            CreateFrameWindow(m_rcWindow);
        }
        if (m_pTopContainer != nullptr) {
            m_pTopContainer->OnParentChanged(this);
        }
        OnChildrenChanged(m_pTopContainer);
    }
}

BOOL CUTKDockingPaneMiniWnd::DoPropExchange(CUTKPropExchange* px)
{
    if (!CUTKDockingPaneBase::DoPropExchange(px)) {
        return FALSE;
    }
    CRect rect = m_rcWindow;
    if (px->IsStoring()) {
        rect = GetFrameRect();
        if (m_bCollapsed && m_hWnd != nullptr) {
            rect.bottom = rect.top + GetCaptionHeight() + FloatingFrameGeometry::kRolledExtra;
        }
    }
    int top = rect.top;
    int bottom = rect.bottom;
    int left = rect.left;
    int right = rect.right;
    (void)ExchangeIntProp(px, L"WindowRectTopPos", top);
    (void)ExchangeIntProp(px, L"WindowRectBottomPos", bottom);
    (void)ExchangeIntProp(px, L"WindowRectLeftPos", left);
    (void)ExchangeIntProp(px, L"WindowRectRightPos", right);
    (void)ExchangeBoolProp(px, L"Collapsed", m_bCollapsed, FALSE);
    (void)ExchangeIntPropDefault(px, L"ExpandedHeight", m_nExpandedHeight, 0);
    int container = m_pTopContainer != nullptr
                        ? static_cast<CUTKDockingPaneBase*>(m_pTopContainer)->m_nIndex
                        : 0;
    (void)ExchangeIntProp(px, L"TopContaner", container);
    if (px->IsStoring()) {
        return TRUE;
    }
    m_rcWindow.SetRect(left, top, right, bottom);
    if (container == 0) {
        return TRUE;
    }
    CUTKDockingPaneBase* object = CUTKDockingPaneLayout::LookupIndex(px, container);
    if (object == nullptr || object->GetType() != dockingPaneTypeSplitterContainer ||
        object->GetContainer() != nullptr) {
        return FALSE;
    }
    m_pTopContainer = static_cast<CUTKDockingPaneSplitterContainer*>(
        static_cast<CUTKDockingPaneBaseContainer*>(object));
    m_pTopContainer->SetParentContainer(this);
    return TRUE;
}
