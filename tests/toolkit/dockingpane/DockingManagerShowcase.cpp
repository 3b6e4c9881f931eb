// The player's docking arrangement for the screenshots and for a user's hands: a frame with a
// view, theme 3, pane 4002 at the bottom and 4000 at the right. The scene argument picks what
// is shown: "docked", "tabbed" (4002 attached to 4000's container) or "reopened" (4002 closed,
// then shown again). Writes the ready file given as second argument once painted, with the
// layout on standard output, then keeps pumping for a few seconds. Options after these:
//   --stay      stays open until its frame is closed; while a pane is dragged, and when the
//               drag ends, it prints what the drag shows ("drag ..." lines), and after every
//               change of the layout (a drop) the layout again, after a "layout changed" line
//   --dockable  the panes may be docked elsewhere and floated by a drag (the player's may not)
//   --stickers  drags preview their place translucent, with docking stickers, instead of the
//               player's outline
// The layout: "pane ID: L,T,R,B closed C" in the frame's client area, the tree of containers
// (screen rectangles), the view, and with --stay "client at X,Y" (the client area's corner on
// the screen), "container ID: L,T,R,B" and "caption ID: L,T,R,B" (the pane's container and its
// caption band on the screen), and for a floating pane "floating ID: L,T,R,B" (its floating
// frame's window on the screen).
#include "tests/toolkit/dockingpane/DockingManagerTestHost.h"
#include "toolkit/dockingpane/CUTKDockingPaneDragContext.h"
#include "toolkit/dockingpane/CUTKDockingPanePaintManager.h"
#include "toolkit/dockingpane/CUTKDockingPaneSplitterContainer.h"
#include "toolkit/dockingpane/CUTKDockingPaneSplitterWnd.h"
#include "toolkit/dockingpane/CUTKDockingPaneSticker.h"
#include "toolkit/dockingpane/CUTKDockingPaneTabbedContainer.h"

#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>

namespace {

std::string Rect(const CRect& rect)
{
    char text[64];
    std::snprintf(text, sizeof text, "%ld,%ld,%ld,%ld", rect.left, rect.top, rect.right,
                  rect.bottom);
    return text;
}

// The tree under an object, one line per object.
void AppendTree(CUTKDockingPaneBase* object, int depth, std::string* out)
{
    *out += std::string(static_cast<size_t>(depth) * 2, ' ') + "type " +
            std::to_string(object->GetType()) + " at " + Rect(object->GetPaneWindowRect()) + "\n";
    if (object->GetType() != dockingPaneTypeSplitterContainer &&
        object->GetType() != dockingPaneTypeTabbedContainer)
        return;
    auto* container = static_cast<CUTKDockingPaneBaseContainer*>(object);
    for (POSITION pos = container->GetHeadPosition(); pos;)
        AppendTree(container->GetNext(pos), depth + 1, out);
}

// What the log beside a screenshot shows, and with stay the screen places a user's hand needs.
std::string Layout(dockingtest::HostFrame& host, bool stay)
{
    CUTKDockingPaneManager* manager = host.m_pManager;
    std::string out;
    for (int id : {4002, 4000}) {
        CUTKDockingPane* pane = manager->FindPane(id);
        out += "pane " + std::to_string(id) + ": " + Rect(host.ClientRectOf(host.m_windows[id])) +
               " closed " + (pane && pane->IsClosed() ? "1" : "0") + "\n";
    }
    AppendTree(manager->GetTopContainer(), 0, &out);
    out += "view: " + Rect(host.ClientRectOf(host.m_view.GetSafeHwnd())) + "\n";
    if (!stay)
        return out;
    CPoint corner(0, 0);
    host.ClientToScreen(&corner);
    out += "client at " + std::to_string(corner.x) + "," + std::to_string(corner.y) + "\n";
    for (int id : {4002, 4000}) {
        CUTKDockingPane* pane = manager->FindPane(id);
        auto* container = pane != nullptr && !pane->IsClosed()
                              ? static_cast<CUTKDockingPaneTabbedContainer*>(pane->GetContainer())
                              : nullptr;
        if (container == nullptr || container->GetSafeHwnd() == nullptr)
            continue;
        CRect band;
        manager->GetPaintManager()->GetCaptionRect(container, band);
        container->ClientToScreen(&band);
        CRect whole;
        ::GetWindowRect(container->GetSafeHwnd(), &whole);
        out += "container " + std::to_string(id) + ": " + Rect(whole) + "\n";
        out += "caption " + std::to_string(id) + ": " + Rect(band) + "\n";
        HWND top = ::GetAncestor(container->GetSafeHwnd(), GA_ROOT);
        if (top != host.m_hWnd) {
            CRect floating;
            ::GetWindowRect(top, &floating);
            out += "floating " + std::to_string(id) + ": " + Rect(floating) + "\n";
        }
    }
    return out;
}

// What a drag shows, once per change: the place it would drop at (the outline, or the
// translucent preview, on the screen), the target and side, and each sticker with its lit
// part.
std::string g_lastDrag;

void PrintDrag(CUTKDockingPaneContext* context, void*)
{
    // The translucent preview is a window of its own; the outline is drawn on the desktop.
    CRect outline = context->GetLastDrawnRect();
    CWnd& preview = context->GetPreviewWnd();
    if (context->IsAlphaMode()) {
        outline.SetRectEmpty();
        if (preview.GetSafeHwnd() != nullptr && preview.IsWindowVisible())
            preview.GetWindowRect(&outline);
    }
    std::string line = "drag tracking " + std::to_string(context->IsTracking() ? 1 : 0) +
                       " outline " + Rect(outline) + " target ";
    CUTKDockingPaneBase* target = context->GetDropTarget();
    if (target == nullptr) {
        line += "none";
    } else if (target->GetType() == dockingPaneTypeTabbedContainer) {
        auto* tabbed = static_cast<CUTKDockingPaneTabbedContainer*>(target);
        CUTKDockingPane* selected = tabbed->GetSelected();
        line += "pane " + std::to_string(selected != nullptr ? selected->GetID() : 0);
    } else {
        line += "type " + std::to_string(target->GetType());
    }
    line += " direction " + std::to_string(context->GetDirection()) + " stickers " +
            std::to_string(context->GetStickers().GetCount());
    for (POSITION pos = context->GetStickers().GetHeadPosition(); pos;) {
        CUTKDockingPaneContextStickerWnd* sticker = context->GetStickers().GetNext(pos);
        CRect rect;
        sticker->GetWindowRect(&rect);
        line += " " + Rect(rect) + " lit " + std::to_string(sticker->GetHighlighted());
    }
    if (line != g_lastDrag) {
        g_lastDrag = line;
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
    }
}

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    ::OleInitialize(nullptr);
    const wchar_t* scene = argc > 1 ? argv[1] : L"docked";
    bool stay = false;
    bool dockable = false;
    bool stickers = false;
    for (int i = 3; i < argc; ++i) {
        stay = stay || std::wcscmp(argv[i], L"--stay") == 0;
        dockable = dockable || std::wcscmp(argv[i], L"--dockable") == 0;
        stickers = stickers || std::wcscmp(argv[i], L"--stickers") == 0;
    }
    dockingtest::HostFrame host;
    if (!host.CreateHost(CRect(0, 0, 640, 480), TRUE))
        return 1;
    host.SetWindowText(scene);
    CUTKDockingPaneManager* manager = host.m_pManager;
    manager->m_bAlphaDockingContext = stickers ? TRUE : FALSE;
    manager->m_bShowDockingContextStickers = stickers ? TRUE : FALSE;
    if (stay) {
        manager->GetDockingContext()->m_pfnLoopHook = &PrintDrag;
    }
    CUTKDockingPane* bottom = manager->CreatePane(4002, CRect(0, 0, 200, 120), 3);
    CUTKDockingPane* right = manager->CreatePane(4000, CRect(0, 0, 200, 120), 1);
    bottom->SetTitle(L"Volume and level");
    right->SetTitle(L"Bookmarks");
    host.RecalcLayout();
    host.Pump();
    if (dockable) {
        for (CUTKDockingPane* pane : {bottom, right})
            pane->SetOptions(0);
    }
    if (std::wcscmp(scene, L"tabbed") == 0) {
        manager->AttachPane(bottom, right);
        std::string tree;
        AppendTree(manager->GetTopContainer(), 0, &tree);
        std::fputs(tree.c_str(), stdout);
        manager->GetLiveLayout()->Normalize();
    } else if (std::wcscmp(scene, L"reopened") == 0) {
        manager->ClosePane(bottom);
        host.RecalcLayout();
        host.Pump();
        manager->ShowPane(bottom, TRUE);
    }
    host.RecalcLayout();
    host.Pump();
    ::RedrawWindow(host.m_hWnd, nullptr, nullptr,
                   RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME);
    host.Pump();
    std::string shown = Layout(host, stay);
    std::fputs(shown.c_str(), stdout);
    std::fflush(stdout);
    if (argc > 2) {
        FILE* ready = _wfopen(argv[2], L"w");
        if (ready != nullptr) {
            std::fputs("ready\n", ready);
            std::fclose(ready);
        }
    }
    if (stay) {
        // Until the frame is closed; a layout is printed again once it has changed and the
        // frame has laid it out.
        while (::IsWindow(host.m_hWnd)) {
            ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
            host.Pump();
            if (!::IsWindow(host.m_hWnd))
                break;
            // The end of a drag.
            if (!g_lastDrag.empty())
                PrintDrag(manager->GetDockingContext(), nullptr);
            const std::string now = Layout(host, true);
            if (now != shown) {
                shown = now;
                std::printf("layout changed\n%s", shown.c_str());
                std::fflush(stdout);
            }
        }
        ::OleUninitialize();
        return 0;
    }
    const DWORD end = ::GetTickCount() + 4000;
    while (::GetTickCount() < end) {
        host.Pump();
        ::Sleep(20);
    }
    host.Destroy();
    ::OleUninitialize();
    return 0;
}
