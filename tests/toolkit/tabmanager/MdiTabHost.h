// A real MDI frame for the tab workspace tests: a framework MDI frame whose default handling is
// the system's frame procedure, a system MDI client, and children of a registered class that
// paint a colour each and record the WM_CLOSE they get. The tab client takes over the client.
#pragma once

#include "platform/framework/frame/CMDIFrameWnd.h"
#include "toolkit/tabmanager/CUTKTabClientWnd.h"
#include "toolkit/tabmanager/CUTKTabPaintManager.h"

#include <windows.h>

#include <memory>
#include <ostream>
#include <vector>

// Rectangles print as numbers in failures.
inline void PrintTo(const CRect& rect, std::ostream* os)
{
    *os << "(" << rect.left << ", " << rect.top << ", " << rect.right << ", " << rect.bottom
        << ")";
}

namespace orvane::test {

// Frame that logs the WM_COMMAND ids it receives and otherwise behaves as a system MDI frame.
// MdiTabHost sets its m_hWndMDIClient once the client window exists.
class MdiTestFrame : public CMDIFrameWnd {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Logged before the base class sees the message, so the id is kept whether or not anything
        // handles the command. LOWORD keeps the id and drops the notification code in the high
        // word.
        if (message == WM_COMMAND) {
            m_commands.push_back(LOWORD(wParam));
        }
        return CMDIFrameWnd::WindowProc(message, wParam, lParam);
    }
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // DefFrameProcW rather than DefWindowProcW: the MDI parts of default handling, such as
        // resizing the client with the frame and passing on child window commands, need the
        // client's handle.
        return ::DefFrameProcW(m_hWnd, m_hWndMDIClient, message, wParam, lParam);
    }
    std::vector<UINT> m_commands;
};

// The children's WM_CLOSE log, in arrival order.
inline std::vector<HWND>& ClosedChildren()
{
    // One list for the whole process, because the window procedure has no host to reach. The
    // host's destructor empties it, so entries don't carry over to the next test.
    static std::vector<HWND> closed;
    return closed;
}

inline LRESULT CALLBACK MdiChildProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CLOSE:
        // The handle is logged and the message still goes on to DefMDIChildProcW, which destroys
        // the child. Entries therefore serve for comparison, not as live windows.
        ClosedChildren().push_back(hwnd);
        break;
    case WM_ERASEBKGND:
        // Claims the background is erased, since WM_PAINT fills the whole client rectangle; this
        // avoids a flash between the two.
        return 1;
    case WM_PAINT: {
        static const COLORREF kColours[] = {RGB(250, 240, 200), RGB(200, 230, 250),
                                            RGB(210, 245, 210), RGB(245, 215, 235)};
        PAINTSTRUCT ps;
        HDC dc = ::BeginPaint(hwnd, &ps);
        RECT rect;
        ::GetClientRect(hwnd, &rect);
        // AddChild stores the creation number less one here, so the fifth child has 4, and 4 % 4 =
        // 0 gives it the first colour again. A paint that comes before the value is stored reads
        // 0.
        const auto index = static_cast<size_t>(::GetWindowLongPtrW(hwnd, GWLP_USERDATA)) % 4;
        HBRUSH brush = ::CreateSolidBrush(kColours[index]);
        ::FillRect(dc, &rect, brush);
        ::DeleteObject(brush);
        wchar_t text[64] = {};
        ::GetWindowTextW(hwnd, text, 64);
        ::SetBkMode(dc, TRANSPARENT);
        ::DrawTextW(dc, text, -1, &rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        ::EndPaint(hwnd, &ps);
        return 0;
    }
    default:
        break;
    }
    return ::DefMDIChildProcW(hwnd, message, wParam, lParam);
}

class MdiTabHost {
public:
    static constexpr int kFrameX = 40;
    static constexpr int kFrameY = 40;

    // Builds the frame, then the MDI client, then the children, and attaches the tab client last,
    // so that AttachToFrame meets children that already exist. Children added later through
    // AddChild arrive with the tab client in place.
    explicit MdiTabHost(int children = 4, BOOL grouping = TRUE)
    {
        WNDCLASSEXW wc = {};
        wc.cbSize = sizeof(wc);
        // A window class stays registered for the process, so only the first host registers it and
        // later ones find it here.
        if (!::GetClassInfoExW(::GetModuleHandleW(nullptr), L"OrvaneMdiTabChild", &wc)) {
            wc.cbSize = sizeof(wc);
            wc.lpfnWndProc = MdiChildProc;
            wc.hInstance = ::GetModuleHandleW(nullptr);
            wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
            wc.hIcon = ::LoadIconW(nullptr, IDI_APPLICATION);
            wc.hIconSm = ::LoadIconW(nullptr, IDI_INFORMATION);
            wc.lpszClassName = L"OrvaneMdiTabChild";
            ::RegisterClassExW(&wc);
        }
        m_frame = new MdiTestFrame();
        m_frame->Create(nullptr, L"MDI tabs", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                        CRect(kFrameX, kFrameY, kFrameX + 640, kFrameY + 480));
        // No window menu; the system numbers the children's ids upward from 0xFF00, so command ids
        // of the frame must stay clear of that range.
        CLIENTCREATESTRUCT ccs = {nullptr, 0xFF00};
        m_frame->m_hWndMDIClient = ::CreateWindowExW(
            WS_EX_CLIENTEDGE, L"MDICLIENT", nullptr,
            WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, 0, 0, 100, 100,
            m_frame->GetSafeHwnd(), reinterpret_cast<HMENU>(static_cast<UINT_PTR>(0xE900)),
            ::GetModuleHandleW(nullptr), &ccs);
        m_frame->ShowWindow(SW_SHOW);
        m_frame->RecalcLayout();
        for (int i = 0; i < children; ++i) {
            (void)AddChild();
        }
        m_client = std::make_unique<CUTKTabClientWnd>();
        m_client->SetTabCloseButtons(2);
        // The system's tab look where visual styles are on, the active group's tab in bold.
        m_client->GetPaintManager()->SetColor(8);
        m_client->GetPaintManager()->m_bHotTracking = TRUE;
        m_client->GetPaintManager()->m_bBoldSelected = TRUE;
        m_client->AttachToFrame(m_frame, grouping);
        ::SetForegroundWindow(m_frame->GetSafeHwnd());
        Pump(100);
    }

    // The frame and its children go first, while the tab client object still exists to receive
    // what their destruction sends; the remaining messages are pumped before it is freed. A frame
    // window that is already gone is not destroyed twice.
    ~MdiTabHost()
    {
        if (m_frame != nullptr && ::IsWindow(m_frame->GetSafeHwnd())) {
            m_frame->DestroyWindow();  // deletes the frame
        }
        Pump(20);
        m_client.reset();
        ClosedChildren().clear();
    }

    MdiTabHost(const MdiTabHost&) = delete;
    MdiTabHost& operator=(const MdiTabHost&) = delete;

    // Creates a child through WM_MDICREATE, so the MDI client does its own bookkeeping. The third
    // child is titled "Document 3" and stores 2 as its user data.
    HWND AddChild()
    {
        // Counts creations, not living children: a number isn't used again after a child is
        // destroyed.
        const int number = ++m_created;
        wchar_t title[32];
        wsprintfW(title, L"Document %d", number);
        MDICREATESTRUCTW mcs = {};
        mcs.szClass = L"OrvaneMdiTabChild";
        mcs.szTitle = title;
        mcs.hOwner = ::GetModuleHandleW(nullptr);
        mcs.x = mcs.y = mcs.cx = mcs.cy = CW_USEDEFAULT;
        mcs.style = WS_OVERLAPPEDWINDOW | WS_VISIBLE;
        auto child = reinterpret_cast<HWND>(
            ::SendMessageW(m_frame->m_hWndMDIClient, WM_MDICREATE, 0,
                           reinterpret_cast<LPARAM>(&mcs)));
        ::SetWindowLongPtrW(child, GWLP_USERDATA, number - 1);
        // Handles stay in the list after their windows are destroyed, so an index keeps meaning
        // the same child.
        m_children.push_back(child);
        return child;
    }

    // Dispatches messages for about the given time, sleeping between arrivals instead of spinning.
    // Pump(0) still drains the queue once.
    static void Pump(DWORD ms)
    {
        const ULONGLONG end = ::GetTickCount64() + ms;
        for (;;) {
            MSG msg;
            while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
                // Posted again so that an outer message loop also sees the quit; the wait ends
                // early.
                if (msg.message == WM_QUIT) {
                    ::PostQuitMessage(static_cast<int>(msg.wParam));
                    return;
                }
                ::TranslateMessage(&msg);
                ::DispatchMessageW(&msg);
            }
            // Checked before the wait is computed: the times are unsigned, so end - now past the
            // deadline would wrap to a huge wait.
            const ULONGLONG now = ::GetTickCount64();
            if (now >= end) {
                break;
            }
            ::MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(end - now),
                                        QS_ALLINPUT);
        }
    }

    HWND Active() const
    {
        return reinterpret_cast<HWND>(
            ::SendMessageW(m_frame->m_hWndMDIClient, WM_MDIGETACTIVE, 0, 0));
    }
    HWND ClientWindow() const { return m_frame->m_hWndMDIClient; }
    CRect ClientRect() const
    {
        CRect rect;
        ::GetClientRect(ClientWindow(), &rect);
        return rect;
    }
    // Where a child lies in the client's coordinates.
    CRect ChildRect(HWND child) const
    {
        // Taken in screen coordinates, then mapped as two points, top left and bottom right, so it
        // can be compared directly with ClientRect().
        CRect rect;
        ::GetWindowRect(child, &rect);
        ::MapWindowPoints(nullptr, ClientWindow(), reinterpret_cast<POINT*>(&rect), 2);
        return rect;
    }
    // A client point on the screen.
    CPoint Screen(CPoint point) const
    {
        ::ClientToScreen(ClientWindow(), &point);
        // The parameter is a copy, so the caller's point keeps its client coordinates.
        return point;
    }
    // Screen position of the middle of a child's tab, or (-1, -1) when the tab client has no item
    // for it.
    CPoint TabCenter(HWND child) const
    {
        CUTKTabManagerItem* item = m_client->FindItem(child);
        return item != nullptr ? Screen(item->GetRect().CenterPoint()) : CPoint(-1, -1);
    }
    // The captions of a group's tabs in order.
    std::vector<HWND> Tabs(int group) const
    {
        // Holds the children's window handles, and stays empty when there is no such group.
        std::vector<HWND> tabs;
        CUTKTabClientWnd::CWorkspace* workspace = m_client->GetWorkspace(group);
        for (int i = 0; workspace != nullptr && i < workspace->GetItemCount(); ++i) {
            // The new-tab item stands for no child, so it is left out; positions in the result can
            // then differ from item indexes in the workspace.
            if (workspace->GetItem(i) != workspace->GetNewTabItem()) {
                tabs.push_back(workspace->GetItem(i)->GetHandle());
            }
        }
        return tabs;
    }

    // Not owned by a smart pointer, because destroying the window deletes the object.
    MdiTestFrame* m_frame = nullptr;
    std::unique_ptr<CUTKTabClientWnd> m_client;
    std::vector<HWND> m_children;
    int m_created = 0;
};

}  // namespace orvane::test
