// The markup context in a real window under Xvfb: a host that hands its messages to the
// context, and real mouse input (SendInput) over nested elements: enter and leave sequences,
// an IsMouseOver trigger, the cursor, the wheel, capture, the invalidation message and the
// context's markup tooltip.
#include "tests/toolkit/common/RealInput.h"
#include "toolkit/common/CUTKToolTipContextToolTip.h"
#include "toolkit/markup/drawing/CUTKMarkupSolidColorBrush.h"
#include "toolkit/markup/elements/CUTKMarkupUniformGrid.h"
#include "toolkit/markup/host/CUTKMarkupContext.h"
#include "toolkit/markup/host/Markup.h"
#include "toolkit/markup/object/CUTKMarkupBool.h"
#include "toolkit/markup/elements/CUTKMarkupEventArgs.h"
#include "toolkit/markup/object/CUTKMarkupInt.h"
#include "toolkit/markup/object/CUTKMarkupRoutedEvent.h"
#include "toolkit/markup/object/CUTKMarkupString.h"

#include <windows.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

namespace realinput = orvane::test::realinput;

void PumpFor(DWORD ms)
{
    const DWORD start = GetTickCount();
    do {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        Sleep(5);
    } while (GetTickCount() - start < ms);
}

// Pumps until the condition holds, at most a few seconds (a bound, not a measured time).
template <class F>
bool WaitFor(F condition, DWORD limitMs = 4000)
{
    const DWORD start = GetTickCount();
    while (!condition()) {
        if (GetTickCount() - start > limitMs) {
            return false;
        }
        PumpFor(10);
    }
    return true;
}

// A host window that hands every message to its markup context with its root, paints the
// root, and counts the context's invalidation messages.
class MarkupHost {
public:
    static constexpr int kLeft = 120;
    static constexpr int kTop = 140;
    static constexpr int kWidth = 200;
    static constexpr int kHeight = 100;

    MarkupHost()
    {
        WNDCLASSW wc{};
        wc.lpfnWndProc = &Proc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = L"MarkupInputHost";
        wc.hCursor = nullptr;
        RegisterClassW(&wc);
        m_hWnd = CreateWindowExW(WS_EX_TOPMOST, L"MarkupInputHost", L"", WS_POPUP | WS_VISIBLE,
                                 kLeft, kTop, kWidth, kHeight, nullptr, nullptr,
                                 GetModuleHandleW(nullptr), this);
        context = MarkupCreateContext(m_hWnd);
        SetForegroundWindow(m_hWnd);
        PumpFor(30);
    }
    ~MarkupHost()
    {
        root = nullptr;
        context = nullptr;
        DestroyWindow(m_hWnd);
    }
    MarkupHost(const MarkupHost&) = delete;
    MarkupHost& operator=(const MarkupHost&) = delete;

    bool Load(const wchar_t* markup)
    {
        root = nullptr;
        root = MarkupParseText(context, markup);
        if (root == nullptr) {
            return false;
        }
        MarkupMeasureElement(root, kWidth, kHeight);
        RECT rect = {0, 0, kWidth, kHeight};
        HDC dc = GetDC(m_hWnd);
        MarkupRenderElement(root, dc, &rect);
        ReleaseDC(m_hWnd, dc);
        return true;
    }
    // Moves the real pointer to a client point.
    void MoveTo(int x, int y) const
    {
        realinput::SendMouseMove(POINT{kLeft + x, kTop + y});
        PumpFor(40);
    }
    HWND Handle() const noexcept { return m_hWnd; }

    CUTKRef<CUTKMarkupContext> context;
    CUTKRef<CUTKMarkupUIElement> root;
    int invalidated = 0;
    int wheelsHandled = 0;
    int wheelsPassed = 0;

private:
    static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message == WM_NCCREATE) {
            auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
            SetWindowLongPtrW(window, GWLP_USERDATA,
                              reinterpret_cast<LONG_PTR>(create->lpCreateParams));
        }
        auto* host = reinterpret_cast<MarkupHost*>(GetWindowLongPtrW(window, GWLP_USERDATA));
        if (host == nullptr || host->context == nullptr) {
            return DefWindowProcW(window, message, wParam, lParam);
        }
        if (message == kMarkupInvalidatedMessage) {
            ++host->invalidated;
        }
        if (message == WM_PAINT && host->root != nullptr) {
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(window, &ps);
            RECT rect = {0, 0, kWidth, kHeight};
            MarkupRenderElement(host->root, dc, &rect);
            EndPaint(window, &ps);
            return 0;
        }
        LRESULT result = 0;
        if (host->context->OnWndMsg(host->root, message, wParam, lParam, &result)) {
            if (message == WM_MOUSEWHEEL) {
                ++host->wheelsHandled;
            }
            return result;
        }
        if (message == WM_MOUSEWHEEL) {
            ++host->wheelsPassed;
        }
        return DefWindowProcW(window, message, wParam, lParam);
    }

    HWND m_hWnd = nullptr;
};

// Takes every wheel turn over it.
class WheelElement : public CUTKMarkupFrameworkElement {
public:
    void OnMouseWheel(CUTKMarkupMouseWheelEventArgs* args) override
    {
        delta += args->GetDelta();
        args->SetHandled();
    }
    // Hit like a background.
    CUTKMarkupInputElement* HitTestCore(int, int) override { return this; }
    int delta = 0;
};

// Writes "<name> <event>" for every event it is invoked for.
class Recorder : public CUTKMarkupDelegate {
public:
    Recorder(std::vector<std::string>* log, const char* name) : m_pLog(log), m_name(name) {}
    void Invoke(CUTKMarkupInputElement*, CUTKMarkupRoutedEventArgs* args) override
    {
        std::string event;
        for (const char16_t* c = args->GetEvent()->GetName(); *c != 0; ++c) {
            event += static_cast<char>(*c);
        }
        m_pLog->push_back(m_name + " " + event);
    }

private:
    std::vector<std::string>* m_pLog;
    std::string m_name;
};

// The tree: two columns; the left (A, grey) has B (red, hand cursor) in its upper half; the
// right (C) is blue, and green while the mouse is over it (a style trigger).
const wchar_t kTree[] =
    L"<UniformGrid Columns='2' Rows='1' Background='White'>"
    L"<UniformGrid Rows='2' Columns='1' Background='#C0C0C0' ToolTip='Grey tip'>"
    L"<StackPanel Background='Red' Cursor='Hand'/>"
    L"</UniformGrid>"
    L"<StackPanel>"
    L"<StackPanel.Style><Style TargetType='StackPanel'>"
    L"<Setter Property='Background' Value='Blue'/>"
    L"<Style.Triggers><Trigger Property='IsMouseOver' Value='True'><Trigger.Setters>"
    L"<Setter Property='Background' Value='Lime'/>"
    L"</Trigger.Setters></Trigger></Style.Triggers>"
    L"</Style></StackPanel.Style>"
    L"</StackPanel>"
    L"</UniformGrid>";

class MarkupInput : public ::testing::Test {
protected:
    void SetUp() override
    {
        realinput::Button(MOUSEEVENTF_LEFTUP);
        realinput::SendMouseMove(POINT{5, 5});
        PumpFor(30);
        ASSERT_TRUE(m_host.Load(kTree)) << "the test tree parses";
        m_root = static_cast<CUTKMarkupUniformGrid*>(m_host.root.Get());
        m_a = static_cast<CUTKMarkupPanel*>(m_root->GetChildren()->GetElement(0));
        m_b = static_cast<CUTKMarkupPanel*>(m_a->GetChildren()->GetElement(0));
        m_c = static_cast<CUTKMarkupPanel*>(m_root->GetChildren()->GetElement(1));
        ASSERT_NE(m_b, nullptr);
        ASSERT_NE(m_c, nullptr);
        const struct {
            CUTKMarkupInputElement* element;
            const char* name;
        } named[] = {{m_root, "root"}, {m_a, "A"}, {m_b, "B"}, {m_c, "C"}};
        for (const auto& n : named) {
            for (CUTKMarkupRoutedEvent* event : {CUTKMarkupInputElement::s_mouseEnterEvent,
                                                 CUTKMarkupInputElement::s_mouseLeaveEvent}) {
                n.element->AddHandler(event, new Recorder(&m_log, n.name));
            }
        }
    }
    void TearDown() override { realinput::Button(MOUSEEVENTF_LEFTUP); }
    static bool IsMouseOver(CUTKMarkupInputElement* e)
    {
        auto* value = static_cast<CUTKMarkupBool*>(e->GetValue(CUTKMarkupInputElement::s_isMouseOverProperty));
        return value != nullptr && value->GetValue();
    }
    std::vector<std::string> TakeLog()
    {
        std::vector<std::string> out;
        out.swap(m_log);
        return out;
    }

    MarkupHost m_host;
    std::vector<std::string> m_log;
    CUTKMarkupUniformGrid* m_root = nullptr;
    CUTKMarkupPanel* m_a = nullptr;
    CUTKMarkupPanel* m_b = nullptr;
    CUTKMarkupPanel* m_c = nullptr;
};

using Log = std::vector<std::string>;

}  // namespace

TEST_F(MarkupInput, EnterAndLeaveFollowTheElementsUnderThePointer)
{
    m_host.MoveTo(50, 25);  // B
    EXPECT_EQ(TakeLog(), (Log{"B MouseEnter", "A MouseEnter", "root MouseEnter"}));
    EXPECT_TRUE(IsMouseOver(m_b) && IsMouseOver(m_a) && IsMouseOver(m_root));
    EXPECT_EQ(m_host.context->GetMouseOver(), m_b);

    m_host.MoveTo(50, 75);  // A's lower half: B is left, A is not entered again
    EXPECT_EQ(TakeLog(), (Log{"B MouseLeave"}));
    EXPECT_FALSE(IsMouseOver(m_b));
    EXPECT_TRUE(IsMouseOver(m_a));

    m_host.MoveTo(150, 50);  // C: the common root gets nothing
    EXPECT_EQ(TakeLog(), (Log{"A MouseLeave", "C MouseEnter"}));

    // Out of the window: the system's leave message ends the whole chain.
    realinput::SendMouseMove(POINT{MarkupHost::kLeft + 400, MarkupHost::kTop + 300});
    ASSERT_TRUE(WaitFor([&] { return m_host.context->GetMouseOver() == nullptr; }));
    EXPECT_EQ(TakeLog(), (Log{"C MouseLeave", "root MouseLeave"}));
    EXPECT_FALSE(IsMouseOver(m_root));
}

TEST_F(MarkupInput, MouseOverTriggerChangesTheBackgroundAndRepaints)
{
    auto background = [&] {
        auto* brush = static_cast<CUTKMarkupBrush*>(m_c->GetValue(CUTKMarkupPanel::s_backgroundProperty));
        return brush != nullptr ? brush->GetHintColor() : 0xFFFFFFFFu;
    };
    ASSERT_EQ(background(), 0xFF0000u) << "the style's blue";
    const int before = m_host.invalidated;
    m_host.MoveTo(150, 50);
    EXPECT_EQ(background(), 0x00FF00u) << "lime while the mouse is over it";
    EXPECT_GT(m_host.invalidated, before) << "the host was told to repaint";
    ASSERT_TRUE(WaitFor([&] {
        HDC screen = GetDC(nullptr);
        const COLORREF c = GetPixel(screen, MarkupHost::kLeft + 150, MarkupHost::kTop + 50);
        ReleaseDC(nullptr, screen);
        return c == RGB(0, 255, 0);
    })) << "and repainted it";
    m_host.MoveTo(50, 75);
    EXPECT_EQ(background(), 0xFF0000u) << "back to blue";
}

TEST_F(MarkupInput, CursorFollowsTheElement)
{
    m_host.MoveTo(50, 25);
    EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_HAND));
    m_host.MoveTo(150, 50);
    EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_ARROW));
    // A cursor set while the mouse is over the element shows at once.
    ASSERT_EQ(m_c->SetValue(CUTKMarkupInputElement::s_cursorProperty,
                            new CUTKMarkupInt(static_cast<int>(reinterpret_cast<UINT_PTR>(IDC_CROSS)))),
              1);
    EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_CROSS));
}

TEST_F(MarkupInput, WheelGoesToTheElementUnderTheMouse)
{
    // An element that takes the wheel, in A's lower cell.
    auto* wheel = new WheelElement();
    wheel->SetContext(m_host.context);
    m_host.context->AddRef();
    m_a->GetChildren()->Add(wheel);
    MarkupMeasureElement(m_host.root, MarkupHost::kWidth, MarkupHost::kHeight);
    RECT rect = {0, 0, MarkupHost::kWidth, MarkupHost::kHeight};
    HDC dc = GetDC(m_host.Handle());
    MarkupRenderElement(m_host.root, dc, &rect);
    ReleaseDC(m_host.Handle(), dc);

    // B does not handle it: the host's default processing gets it.
    m_host.MoveTo(50, 25);
    realinput::Wheel(-WHEEL_DELTA);
    ASSERT_TRUE(WaitFor([&] { return m_host.wheelsPassed + m_host.wheelsHandled > 0; }));
    EXPECT_EQ(m_host.wheelsPassed, 1);
    EXPECT_EQ(m_host.wheelsHandled, 0);
    m_host.MoveTo(50, 75);
    ASSERT_EQ(m_host.context->GetMouseOver(), wheel);
    realinput::Wheel(-2 * WHEEL_DELTA);
    ASSERT_TRUE(WaitFor([&] { return m_host.wheelsHandled > 0; }));
    EXPECT_EQ(wheel->delta, -2 * WHEEL_DELTA);
    EXPECT_EQ(m_host.wheelsPassed, 1);
}

TEST_F(MarkupInput, CaptureKeepsTheElementAndEndsWhenItGoes)
{
    m_host.MoveTo(50, 25);
    m_b->AddRef();
    m_b->CaptureMouse();
    EXPECT_EQ(GetCapture(), m_host.Handle());
    EXPECT_EQ(m_host.context->GetCapture(), m_b);
    TakeLog();
    // Outside the capture holder: no element is under the mouse.
    m_host.MoveTo(150, 50);
    EXPECT_EQ(m_host.context->GetMouseOver(), nullptr);
    EXPECT_EQ(TakeLog(), (Log{"B MouseLeave", "A MouseLeave", "root MouseLeave"}));
    // Back over it: the capture holder is the element under the mouse.
    m_host.MoveTo(50, 25);
    EXPECT_EQ(m_host.context->GetMouseOver(), m_b);
    // The element leaves the tree and goes: the context lets the capture go with it.
    m_a->GetChildren()->Remove(0);
    EXPECT_EQ(GetCapture(), m_host.Handle()) << "still held by the caller's reference";
    m_b->Release();
    m_b = nullptr;
    EXPECT_EQ(m_host.context->GetCapture(), nullptr);
    EXPECT_EQ(m_host.context->GetMouseOver(), nullptr);
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(MarkupInput, LosingTheCaptureToTheSystemRaisesLostMouseCapture)
{
    m_host.MoveTo(50, 25);
    m_b->AddHandler(CUTKMarkupInputElement::s_lostMouseCaptureEvent, new Recorder(&m_log, "B"));
    m_b->CaptureMouse();
    TakeLog();
    ReleaseCapture();
    PumpFor(20);
    EXPECT_EQ(TakeLog(), (Log{"B LostMouseCapture"}));
    EXPECT_EQ(m_host.context->GetCapture(), nullptr);
    // Ending it oneself raises nothing.
    m_b->CaptureMouse();
    m_b->ReleaseMouseCapture();
    PumpFor(20);
    EXPECT_TRUE(TakeLog().empty());
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(MarkupInput, ToolTipTextShowsInTheMarkupTip)
{
    m_host.MoveTo(50, 75);  // A, which has a text tooltip
    TOOLINFOW info{};
    info.cbSize = sizeof(info);
    const INT_PTR id = m_host.context->OnToolHitTest(&info);
    ASSERT_EQ(id, reinterpret_cast<INT_PTR>(m_a));
    EXPECT_EQ(info.hwnd, m_host.Handle());
    EXPECT_EQ(info.rect.left, 0);
    EXPECT_EQ(info.rect.right, 100);
    EXPECT_STREQ(info.lpszText, L"Grey tip");
    free(info.lpszText);
    // B has no tooltip of its own: its ancestor's text shows.
    m_host.MoveTo(50, 25);
    TOOLINFOW overB{};
    overB.cbSize = sizeof(overB);
    EXPECT_EQ(m_host.context->OnToolHitTest(&overB), reinterpret_cast<INT_PTR>(m_a));
    free(overB.lpszText);
    // The tip window itself: of the markup kind, and the text (not markup) shows plainly.
    m_host.MoveTo(50, 70);
    m_host.MoveTo(52, 72);
    CUTKToolTipContext* tips = m_host.context->GetTooltipContext();
    ASSERT_TRUE(WaitFor([&] {
        CWnd* tip = tips->GetToolTipWindow();
        return tip != nullptr && IsWindowVisible(tip->m_hWnd);
    }, 8000));
    auto* tip = dynamic_cast<CUTKToolTipContextToolTip*>(tips->GetToolTipWindow());
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->GetCurrentTool().IsEmpty(), FALSE);
    RECT r{};
    GetWindowRect(tip->m_hWnd, &r);
    EXPECT_GT(r.right - r.left, 20);
}

TEST_F(MarkupInput, ContextWithoutHostAndReleasedFirst)
{
    // Without a host window, messages are not handled and nothing is routed.
    CUTKRef<CUTKMarkupContext> lone = MarkupCreateContext(nullptr);
    CUTKRef<CUTKMarkupUIElement> tree = MarkupParseText(lone, L"<StackPanel Background='Red'/>");
    ASSERT_NE(tree, nullptr);
    LRESULT result = 7;
    EXPECT_FALSE(lone->OnWndMsg(tree, WM_MOUSEMOVE, 0, MAKELPARAM(1, 1), &result));
    EXPECT_EQ(result, 7);
    EXPECT_EQ(lone->GetMouseOver(), nullptr);
    // The tree keeps its context alive after the creator let it go.
    EXPECT_EQ(MarkupGetElementContext(tree), lone.Get());
    lone = nullptr;
    EXPECT_EQ(MarkupMeasureElement(tree, 50, 50).cx, 0);
    HDC dc = CreateCompatibleDC(nullptr);
    RECT rect = {0, 0, 10, 10};
    EXPECT_EQ(MarkupRenderElement(tree, dc, &rect), 1);
    EXPECT_EQ(MarkupRenderElement(tree, dc, nullptr), 0);
    DeleteDC(dc);
    EXPECT_EQ(tree->GetRefCount(), 1) << "the holder has the last reference";
    tree = nullptr;
    // Invalid markup gives no tree and leaves no mouse state.
    EXPECT_EQ(MarkupParseText(m_host.context, L"<StackPanel>"), nullptr);
    EXPECT_EQ(MarkupParseText(nullptr, L"<StackPanel/>"), nullptr);
    EXPECT_EQ(m_host.context->GetMouseOver(), nullptr);
    // A WM_KEYDOWN is never handled.
    EXPECT_FALSE(m_host.context->OnWndMsg(m_host.root, WM_KEYDOWN, VK_TAB, 0, &result));
}
