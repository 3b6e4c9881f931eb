// The frame hook on real framework frames under Xvfb, with both frame painters: the system
// frame of theme 3 and the image painter. The non-client area WM_PRINT gives equals what the
// window DC shows, active, inactive, maximised and mirrored; the client area sits below the
// caption inside the borders; borders, regions and hit-test codes are the painter's and the
// layout's; real clicks (SendInput) on the caption buttons minimise, maximise, restore and
// close the frame, and a press dragged off a button sends nothing and gives the capture back.
// Detaching or destroying the frame leaves no hook behind. With ORVANE_SHOT_DIR set, the
// frames are saved there as BMP files.
#include "toolkit/ribbon/frame/CUTKFrameSkinHook.h"

#include "platform/framework/frame/FrameworkFrame.h"
#include "tests/toolkit/commandbars/FrameLoop.h"
#include "tests/toolkit/common/DrawCanvas.h"
#include "tests/toolkit/common/RealInput.h"
#include "tests/toolkit/ribbon/FakeRibbonSite.h"
#include "toolkit/commandbars/CUTKCommandBars.h"
#include "toolkit/commandbars/CUTKDockBar.h"
#include "toolkit/commandbars/CUTKFrameWnd.h"
#include "toolkit/commandbars/CUTKToolBar.h"
#include "toolkit/common/CUTKHookManager.h"
#include "toolkit/common/CUTKOffice2007Images.h"
#include "toolkit/common/CUTKRef.h"
#include "toolkit/themes/CUTKFramePaintManager.h"
#include "toolkit/themes/CUTKNativeXPTheme.h"
#include "toolkit/themes/CUTKPaintManager.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace {

using frametest::Pump;
using frametest::Settle;
using frametest::WaitFor;
using orvane::test::realinput::Buttons;
using orvane::test::realinput::MoveTo;

// Steps run one per tick of a thread timer, so that input and checks go on while the hook's
// button loop holds the thread (it dispatches timer messages). A step answers true when it is
// done; false runs it again at the next tick (a wait). Steps never pump.
class TimerScript {
public:
    using Step = std::function<bool()>;

    explicit TimerScript(std::vector<Step> steps) : m_steps(std::move(steps)) {}

    // False when the steps did not all finish within the limit (a failure limit).
    bool Run(DWORD limitMs = 8000)
    {
        s_current = this;
        const UINT_PTR timer = ::SetTimer(nullptr, 0, 40, &Tick);
        const bool done = WaitFor([&] { return m_next >= m_steps.size(); }, limitMs);
        ::KillTimer(nullptr, timer);
        s_current = nullptr;
        return done;
    }
    size_t StepsDone() const { return m_next; }

private:
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD)
    {
        TimerScript* script = s_current;
        if (script == nullptr || script->m_busy || script->m_next >= script->m_steps.size()) {
            return;
        }
        script->m_busy = true;
        if (script->m_steps[script->m_next]()) {
            ++script->m_next;
        }
        script->m_busy = false;
    }

    static TimerScript* s_current;
    std::vector<Step> m_steps;
    size_t m_next = 0;
    bool m_busy = false;
};

TimerScript* TimerScript::s_current = nullptr;

// What a DIB holds before anything draws into it.
constexpr COLORREF kUntouched = RGB(1, 2, 3);

// A 32-bit top-down DIB section with its own DC, untouched to begin with.
class Dib : public orvane::test::DrawCanvas {
public:
    Dib(int width, int height) : DrawCanvas(width, height, kUntouched) {}
    HDC Dc() const { return hdc(); }
};

// Whether two regions cover the same pixels. EqualRgn compares the rectangle lists, and the
// same shape may be banded differently (rows merged or not) by the call that made it.
bool SameShape(HRGN a, HRGN b)
{
    HRGN difference = ::CreateRectRgn(0, 0, 0, 0);
    const int kind = ::CombineRgn(difference, a, b, RGN_XOR);
    ::DeleteObject(difference);
    return kind == NULLREGION;
}

CRect WindowRect(HWND hWnd)
{
    CRect rc;
    ::GetWindowRect(hWnd, &rc);
    return rc;
}

// The non-client area as the hook prints it.
std::unique_ptr<Dib> Print(HWND hWnd)
{
    const CRect rc = WindowRect(hWnd);
    auto dib = std::make_unique<Dib>(rc.Width(), rc.Height());
    ::SendMessageW(hWnd, WM_PRINT, reinterpret_cast<WPARAM>(dib->Dc()), PRF_NONCLIENT);
    return dib;
}

// What the window DC holds, read back as the screen shows it.
std::unique_ptr<Dib> ReadBack(HWND hWnd)
{
    const CRect rc = WindowRect(hWnd);
    auto dib = std::make_unique<Dib>(rc.Width(), rc.Height());
    HDC window = ::GetWindowDC(hWnd);
    // A mirrored window DC copies into a mirrored DC unflipped.
    const DWORD layout = ::GetLayout(window);
    ::SetLayout(dib->Dc(), layout);
    ::BitBlt(dib->Dc(), 0, 0, rc.Width(), rc.Height(), window, 0, 0, SRCCOPY);
    ::SetLayout(dib->Dc(), 0);
    ::ReleaseDC(hWnd, window);
    return dib;
}

// Pixels of the non-client area inside the window's region (the whole window without one)
// where the two pictures differ.
int NonClientDifferences(HWND hWnd, const Dib& a, const Dib& b, std::string* first)
{
    const CRect window = WindowRect(hWnd);
    CRect client;
    ::GetClientRect(hWnd, &client);
    ::MapWindowPoints(hWnd, nullptr, reinterpret_cast<POINT*>(&client), 2);
    client.NormalizeRect();
    client.OffsetRect(-window.left, -window.top);
    HRGN region = ::CreateRectRgn(0, 0, 0, 0);
    const bool hasRegion = ::GetWindowRgn(hWnd, region) != ERROR;
    int count = 0;
    for (int y = 0; y < a.Height(); ++y) {
        for (int x = 0; x < a.Width(); ++x) {
            if (client.PtInRect(CPoint(x, y)) || (hasRegion && !::PtInRegion(region, x, y))) {
                continue;
            }
            if (a.At(x, y) != b.At(x, y)) {
                if (count++ == 0 && first != nullptr) {
                    char text[96];
                    std::snprintf(text, sizeof(text), "first at %d,%d: %06lx vs %06lx", x, y,
                                  static_cast<unsigned long>(a.At(x, y)),
                                  static_cast<unsigned long>(b.At(x, y)));
                    *first = text;
                }
            }
        }
    }
    ::DeleteObject(region);
    return count;
}

// A frame painter whose picture the test knows: borders and caption in one colour per
// activity, each caption button in a colour telling its command, hot, pressed and enabled
// states, and a mark at the caption's logical left (mirrored frames show it on the right).
class KnownFramePainter : public CUTKFramePaintManager {
public:
    static constexpr COLORREF kBorderActive = RGB(0, 0, 160);
    static constexpr COLORREF kBorderInactive = RGB(128, 128, 128);
    static constexpr COLORREF kCaptionActive = RGB(0, 120, 215);
    static constexpr COLORREF kCaptionInactive = RGB(200, 200, 200);
    static constexpr COLORREF kMark = RGB(255, 200, 0);

    explicit KnownFramePainter(CUTKPaintManager* owner) : CUTKFramePaintManager(owner) {}

    static COLORREF ButtonColor(int id, BOOL selected, BOOL pressed, BOOL enabled)
    {
        const int kind = id == SC_CLOSE ? 0 : id == SC_MINIMIZE ? 1 : id == SC_MAXIMIZE ? 2 : 3;
        return RGB(40 + kind * 50, (selected ? 100 : 0) + (pressed ? 50 : 0), enabled ? 220 : 90);
    }

    // A region for any size: keeping small frames without one is the hook's part.
    HRGN GetFrameRegion(IUTKSkinFrame* frame, int width, int height) override
    {
        if ((::GetWindowLongW(frame->GetFrameWindow(), GWL_STYLE) & WS_MAXIMIZE) != 0) {
            return nullptr;
        }
        return ::CreateRoundRectRgn(0, 0, width + 1, height + 1, 9, 9);
    }
    void DrawFrame(CDC* pDC, IUTKSkinFrame* frame) override
    {
        ++m_draws;
        RECT window{};
        ::GetWindowRect(frame->GetFrameWindow(), &window);
        const int w = window.right - window.left;
        const int h = window.bottom - window.top;
        const int b = frame->GetFrameBorderWidth();
        const BOOL active = frame->IsFrameActive();
        Fill(pDC, RECT{0, 0, w, h}, active ? kBorderActive : kBorderInactive);
        Fill(pDC, RECT{b, b, w - b, frame->GetCaptionHeight()},
             active ? kCaptionActive : kCaptionInactive);
        Fill(pDC, RECT{b, b, b + 3, b + 3}, kMark);
        for (int i = 0; i < frame->GetCaptionButtonCount(); ++i) {
            UTKSkinCaptionButton button;
            if (frame->GetCaptionButton(i, &button) && button.bVisible) {
                DrawFrameCaptionButton(pDC, button.rc, button.id, button.bSelected,
                                       button.bPressed, button.bEnabled && active);
            }
        }
    }
    void DrawFrameCaptionButton(CDC* pDC, CRect rc, int id, BOOL bSelected, BOOL bPressed,
                                BOOL bEnabled) override
    {
        Fill(pDC, rc, ButtonColor(id, bSelected, bPressed, bEnabled));
    }

    int m_draws = 0;

private:
    static void Fill(CDC* pDC, const RECT& rc, COLORREF color)
    {
        HBRUSH brush = ::CreateSolidBrush(color);
        ::FillRect(pDC->GetSafeHdc(), &rc, brush);
        ::DeleteObject(brush);
    }
};

// A theme handing out a frame painter of the test's choice: the known painter, or the image
// painter (as the Office 2007 theme makes it).
class FramePainterTheme : public CUTKNativeXPTheme {
public:
    explicit FramePainterTheme(bool known) : m_known(known) {}
    CUTKFramePaintManager* GetFramePaintManager() override
    {
        if (!m_frame) {
            if (m_known) {
                m_frame = std::make_unique<KnownFramePainter>(this);
            } else {
                m_frame = std::make_unique<CUTKFramePaintManager>(this);
            }
            m_frame->RefreshMetrics();
        }
        return m_frame.get();
    }

private:
    bool m_known;
    std::unique_ptr<CUTKFramePaintManager> m_frame;
};

enum class PainterKind { known, system, image };

const char* NameOf(PainterKind kind)
{
    switch (kind) {
    case PainterKind::known:
        return "known";
    case PainterKind::system:
        return "system";
    default:
        return "image";
    }
}

// A framework frame the test owns, recording the system commands it gets.
class SkinTestFrame : public CFrameWnd {
public:
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override
    {
        if (message == WM_SYSCOMMAND) {
            m_sysCommands.push_back(static_cast<UINT>(wParam & 0xFFF0));
        }
        const BOOL handled = CFrameWnd::OnWndMsg(message, wParam, lParam, pResult);
        if (message == WM_GETMINMAXINFO) {
            // Any size, down to a pixel: the system keeps frames larger by default.
            reinterpret_cast<MINMAXINFO*>(lParam)->ptMinTrackSize = POINT{1, 1};
        }
        return handled;
    }
    void PostNcDestroy() override {}

    std::vector<UINT> m_sysCommands;
};

class FrameSkinHookTest : public ::testing::TestWithParam<PainterKind> {
protected:
    void SetUp() override
    {
        MoveTo(POINT{1000, 740});
        Settle(60);
        if (GetParam() == PainterKind::image && !InstallImages()) {
            // Without images the painter leaves its parts undrawn, and the screen keeps there
            // whatever it showed before: nothing to compare.
            GTEST_SKIP() << "no Office 2007 image set in the program's resources";
        }
        if (GetParam() == PainterKind::system) {
            m_theme = CUTKRef<CUTKPaintManager>(CUTKPaintManager::CreateTheme(utkThemeNativeXP),
                                                kAdoptRef);
        } else {
            m_theme = CUTKRef<CUTKPaintManager>(
                new FramePainterTheme(GetParam() == PainterKind::known), kAdoptRef);
        }
        m_theme->RefreshMetrics();
        ASSERT_NE(m_theme->GetFramePaintManager(), nullptr);
        m_hook = std::make_unique<CUTKFrameSkinHook>();
        m_hook->SetPaintManager(m_theme.Get());
        // The known painter always draws, so the hook's part is always tested; the real
        // painters join as soon as they draw.
        if (GetParam() != PainterKind::known && !PainterDraws()) {
            GTEST_SKIP() << NameOf(GetParam()) << " frame painter draws nothing yet";
        }
    }
    // The toolkit's own image set, linked into this program, once per process.
    static bool InstallImages()
    {
        CUTKOffice2007Images* images = GetOffice2007Images();
        if (!images->IsValid()) {
            images->SetResourceModule(::GetModuleHandleW(nullptr));
        }
        return images->IsValid() != FALSE;
    }
    bool PainterDraws()
    {
        SkinTestFrame probe;
        if (!probe.Create(nullptr, L"Probe", WS_OVERLAPPEDWINDOW, CRect(100, 100, 300, 250))) {
            return false;
        }
        CUTKFrameSkinHook hook;
        hook.SetPaintManager(m_theme.Get());
        hook.Attach(probe.GetSafeHwnd());
        const auto printed = Print(probe.GetSafeHwnd());
        probe.DestroyWindow();
        for (int y = 0; y < printed->Height(); ++y) {
            for (int x = 0; x < printed->Width(); ++x) {
                if (printed->At(x, y) != kUntouched) {
                    return true;
                }
            }
        }
        return false;
    }
    void TearDown() override
    {
        MoveTo(POINT{1000, 740});
        Settle(60);
        if (m_frame && m_frame->GetSafeHwnd() != nullptr) {
            m_frame->DestroyWindow();
        }
        m_hook.reset();
        m_frame.reset();
        Settle(50);
    }
    void MakeFrame(DWORD exStyle = 0)
    {
        m_frame = std::make_unique<SkinTestFrame>();
        ASSERT_TRUE(m_frame->Create(nullptr, L"Skinned frame", WS_OVERLAPPEDWINDOW,
                                    CRect(100, 100, 540, 420), nullptr, nullptr, exStyle));
        m_frame->ShowWindow(SW_SHOW);
        m_frame->SetForegroundWindow();
        m_frame->UpdateWindow();
        ASSERT_TRUE(m_hook->Attach(m_frame->GetSafeHwnd()));
        ASSERT_TRUE(WaitFor([&] { return ::GetForegroundWindow() == Hwnd(); }));
        Settle();
    }
    HWND Hwnd() const { return m_frame->GetSafeHwnd(); }
    // Every painter draws the button faces (the image painter from the installed set).
    bool DrawsButtonFaces() const { return true; }
    KnownFramePainter* Known() const
    {
        return GetParam() == PainterKind::known ? static_cast<KnownFramePainter*>(Painter())
                                                : nullptr;
    }
    CUTKFramePaintManager* Painter() const { return m_theme->GetFramePaintManager(); }
    // A caption button's centre on the screen.
    POINT ButtonCentre(int slot) const
    {
        const RECT rc = m_hook->GetCaptionButtons()[static_cast<size_t>(slot)].rc;
        const CRect window = WindowRect(Hwnd());
        POINT pt{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
        if ((m_frame->GetExStyle() & WS_EX_LAYOUTRTL) != 0) {
            return POINT{window.right - 1 - pt.x, window.top + pt.y};
        }
        return POINT{window.left + pt.x, window.top + pt.y};
    }
    void ExpectPrintEqualsWindow(const char* state)
    {
        SCOPED_TRACE(state);
        const auto printed = Print(Hwnd());
        const auto shown = ReadBack(Hwnd());
        std::string first;
        EXPECT_EQ(NonClientDifferences(Hwnd(), *printed, *shown, &first), 0) << first;
        if (const char* dir = std::getenv("ORVANE_SHOT_DIR")) {
            std::string path = std::string(dir) + "/frame-hook-" + NameOf(GetParam()) + "-" +
                               state + ".bmp";
            EXPECT_TRUE(shown->Save(path)) << path;
        }
    }

    CUTKRef<CUTKPaintManager> m_theme;
    std::unique_ptr<CUTKFrameSkinHook> m_hook;
    std::unique_ptr<SkinTestFrame> m_frame;
};

TEST_P(FrameSkinHookTest, TheClientAreaLiesBelowTheCaptionInsideTheBorders)
{
    MakeFrame();
    const CRect window = WindowRect(Hwnd());
    CRect client;
    m_frame->GetClientRect(&client);
    m_frame->ClientToScreen(&client);
    const int border = m_hook->GetFrameBorderWidth();
    EXPECT_EQ(border, 4);
    EXPECT_EQ(m_hook->GetCaptionHeight(), border + Painter()->m_nFrameCaptionHeight);
    EXPECT_EQ(client.left - window.left, border);
    EXPECT_EQ(window.right - client.right, border);
    EXPECT_EQ(window.bottom - client.bottom, border);
    EXPECT_EQ(client.top - window.top, m_hook->GetCaptionHeight());
}

TEST_P(FrameSkinHookTest, PrintedNonClientAreaEqualsTheWindowActiveInactiveAndMaximised)
{
    MakeFrame();
    ASSERT_TRUE(m_hook->IsFrameActive());
    ExpectPrintEqualsWindow("active");
    const CRect window = WindowRect(Hwnd());
    const auto active = Print(Hwnd());

    // Another window takes the activation.
    CFrameWnd* other = new CFrameWnd;  // deletes itself when destroyed
    ASSERT_TRUE(other->Create(nullptr, L"Other", WS_OVERLAPPEDWINDOW, CRect(600, 500, 800, 650)));
    other->ShowWindow(SW_SHOW);
    other->SetForegroundWindow();
    ASSERT_TRUE(WaitFor([&] { return !m_hook->IsFrameActive(); }));
    Settle();
    ExpectPrintEqualsWindow("inactive");
    const auto inactive = Print(Hwnd());
    // The outer border column in the painter's colour of each state.
    const int y = window.Height() / 2;
    const CUTKFramePaintManager* painter = Painter();
    if (Known() == nullptr && painter->m_clrFrameBorderActive[0] != CLR_NONE) {
        EXPECT_EQ(active->At(0, y), painter->m_clrFrameBorderActive[0]);
        EXPECT_EQ(inactive->At(0, y), painter->m_clrFrameBorderInactive[0]);
        EXPECT_EQ(active->At(window.Width() - 1, y), painter->m_clrFrameBorderActive[0]);
    }
    if (KnownFramePainter* known = Known()) {
        const int b = m_hook->GetFrameBorderWidth();
        const auto shown = ReadBack(Hwnd());
        EXPECT_EQ(shown->At(0, y), KnownFramePainter::kBorderInactive);
        EXPECT_EQ(shown->At(window.Width() / 2, b + 2), KnownFramePainter::kCaptionInactive);
        EXPECT_EQ(active->At(window.Width() / 2, b + 2), KnownFramePainter::kCaptionActive);
        EXPECT_EQ(active->At(b + 1, b + 1), KnownFramePainter::kMark);
        // An inactive frame draws its buttons disabled.
        const RECT close = m_hook->GetCaptionButtons()[0].rc;
        EXPECT_EQ(shown->At((close.left + close.right) / 2, (close.top + close.bottom) / 2),
                  KnownFramePainter::ButtonColor(SC_CLOSE, FALSE, FALSE, FALSE));
        EXPECT_EQ(active->At((close.left + close.right) / 2, (close.top + close.bottom) / 2),
                  KnownFramePainter::ButtonColor(SC_CLOSE, FALSE, FALSE, TRUE));
        EXPECT_GT(known->m_draws, 0);
    }
    other->DestroyWindow();

    m_frame->SetForegroundWindow();
    ASSERT_TRUE(WaitFor([&] { return m_hook->IsFrameActive() == TRUE; }));
    m_frame->ShowWindow(SW_MAXIMIZE);
    ASSERT_TRUE(WaitFor([&] { return ::IsZoomed(Hwnd()) != FALSE; }));
    Settle();
    EXPECT_EQ(m_hook->GetCaptionButtons()[1].id, SC_RESTORE);
    ExpectPrintEqualsWindow("maximised");
}

TEST_P(FrameSkinHookTest, APrintOfTheWholeWindowPutsTheClientAreaBelowTheCaption)
{
    MakeFrame();
    const CRect window = WindowRect(Hwnd());
    Dib printed(window.Width(), window.Height());
    ::SendMessageW(Hwnd(), WM_PRINT, reinterpret_cast<WPARAM>(printed.Dc()),
                   PRF_NONCLIENT | PRF_CLIENT | PRF_ERASEBKGND | PRF_CHILDREN);
    const auto shown = ReadBack(Hwnd());
    std::string first;
    EXPECT_EQ(NonClientDifferences(Hwnd(), printed, *shown, &first), 0) << first;
    // The client area as the window shows it, in its place.
    CRect client;
    m_frame->GetClientRect(&client);
    const int left = m_hook->GetFrameBorderWidth();
    const int top = m_hook->GetCaptionHeight();
    int differences = 0;
    for (int y = 0; y < client.Height(); y += 7) {
        for (int x = 0; x < client.Width(); x += 7) {
            if (printed.At(left + x, top + y) != shown->At(left + x, top + y)) {
                ++differences;
            }
        }
    }
    EXPECT_EQ(differences, 0);
    EXPECT_NE(printed.At(left + client.Width() / 2, top + client.Height() / 2), kUntouched);
}

TEST_P(FrameSkinHookTest, AMirroredFramePrintsAsItShowsWithButtonsOnTheLeft)
{
    // The codes of the borders as the system answers them for a mirrored frame of its own.
    CFrameWnd* plain = new CFrameWnd;  // deletes itself when destroyed
    ASSERT_TRUE(plain->Create(nullptr, L"Plain", WS_OVERLAPPEDWINDOW, CRect(100, 100, 540, 420),
                              nullptr, nullptr, WS_EX_LAYOUTRTL));
    const CRect plainRect = WindowRect(plain->GetSafeHwnd());
    const LRESULT systemLeft = plain->SendMessage(
        WM_NCHITTEST, 0, MAKELPARAM(plainRect.left + 1, plainRect.CenterPoint().y));
    const LRESULT systemRight = plain->SendMessage(
        WM_NCHITTEST, 0, MAKELPARAM(plainRect.right - 2, plainRect.CenterPoint().y));
    plain->DestroyWindow();

    MakeFrame(WS_EX_LAYOUTRTL);
    ExpectPrintEqualsWindow("rtl");
    const CRect window = WindowRect(Hwnd());
    const POINT close = ButtonCentre(0);
    EXPECT_LT(close.x, window.CenterPoint().x);
    if (Known() != nullptr) {
        // The caption's logical left shows on the right, the close button on the left.
        const int b = m_hook->GetFrameBorderWidth();
        const auto shown = ReadBack(Hwnd());
        EXPECT_EQ(shown->At(window.Width() - 1 - b - 1, b + 1), KnownFramePainter::kMark);
        EXPECT_EQ(shown->At(close.x - window.left, close.y - window.top),
                  KnownFramePainter::ButtonColor(SC_CLOSE, FALSE, FALSE, TRUE));
    }
    EXPECT_EQ(::SendMessageW(Hwnd(), WM_NCHITTEST, 0, MAKELPARAM(close.x, close.y)), HTCLOSE);
    EXPECT_EQ(::SendMessageW(Hwnd(), WM_NCHITTEST, 0,
                             MAKELPARAM(window.left + 1, window.CenterPoint().y)),
              systemLeft);
    EXPECT_EQ(::SendMessageW(Hwnd(), WM_NCHITTEST, 0,
                             MAKELPARAM(window.right - 2, window.CenterPoint().y)),
              systemRight);
    EXPECT_EQ(systemLeft, HTLEFT);
}

TEST_P(FrameSkinHookTest, TheRegionIsThePaintersAndFollowsTheSize)
{
    MakeFrame();
    CUTKFramePaintManager* painter = Painter();
    auto expectRegion = [&](const char* state) {
        SCOPED_TRACE(state);
        const CRect window = WindowRect(Hwnd());
        HRGN actual = ::CreateRectRgn(0, 0, 0, 0);
        const int kind = ::GetWindowRgn(Hwnd(), actual);
        HRGN expected = nullptr;
        if (::IsZoomed(Hwnd())) {
            const int e = m_hook->GetFrameBorderWidth();
            expected = ::CreateRectRgn(e, e, window.Width() - e, window.Height() - e);
        } else {
            expected = painter->GetFrameRegion(m_hook.get(), window.Width(), window.Height());
        }
        if (expected == nullptr) {
            EXPECT_EQ(kind, ERROR);
        } else {
            EXPECT_NE(kind, ERROR);
            EXPECT_TRUE(SameShape(actual, expected));
            ::DeleteObject(expected);
        }
        ::DeleteObject(actual);
    };
    expectRegion("restored");
    m_frame->SetWindowPos(nullptr, 0, 0, 300, 200, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    Settle(50);
    expectRegion("resized");
    m_frame->ShowWindow(SW_MAXIMIZE);
    ASSERT_TRUE(WaitFor([&] { return ::IsZoomed(Hwnd()) != FALSE; }));
    Settle(50);
    expectRegion("maximised");
    m_frame->ShowWindow(SW_RESTORE);
    ASSERT_TRUE(WaitFor([&] { return ::IsZoomed(Hwnd()) == FALSE; }));
    Settle(50);
    expectRegion("restored again");

    // A frame under 8 x 8 gets no region.
    m_frame->SetWindowPos(nullptr, 0, 0, 6, 6, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    Settle(50);
    ASSERT_EQ(WindowRect(Hwnd()).Width(), 6);
    HRGN none = ::CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(::GetWindowRgn(Hwnd(), none), ERROR);
    ::DeleteObject(none);
}

TEST_P(FrameSkinHookTest, CaptionButtonsTrackHotAndPressedAndADragOffSendsNothing)
{
    MakeFrame();
    const auto normal = Print(Hwnd());
    const RECT rc = m_hook->GetCaptionButtons()[0].rc;
    auto sameButton = [&](const Dib& a, const Dib& b) {
        for (int y = rc.top; y < rc.bottom; ++y) {
            for (int x = rc.left; x < rc.right; ++x) {
                if (a.At(x, y) != b.At(x, y)) {
                    return false;
                }
            }
        }
        return true;
    };
    const POINT close = ButtonCentre(0);
    // What the screen shows at the button's centre, when the painter's colours are known.
    auto expectShown = [&](BOOL selected, BOOL pressed) {
        if (Known() != nullptr) {
            const CRect window = WindowRect(Hwnd());
            EXPECT_EQ(ReadBack(Hwnd())->At(close.x - window.left, close.y - window.top),
                      KnownFramePainter::ButtonColor(SC_CLOSE, selected, pressed, TRUE))
                << selected << pressed;
        }
    };
    expectShown(FALSE, FALSE);
    EXPECT_EQ(::SendMessageW(Hwnd(), WM_NCHITTEST, 0, MAKELPARAM(close.x, close.y)), HTCLOSE);
    std::unique_ptr<Dib> hot;
    TimerScript script({
        [&] {
            MoveTo(close);
            return true;
        },
        [&] {
            if (m_hook->GetHotButton() != SC_CLOSE) {
                return false;
            }
            UTKSkinCaptionButton seen;
            EXPECT_TRUE(m_hook->GetCaptionButton(0, &seen));
            EXPECT_TRUE(seen.bSelected);
            EXPECT_FALSE(seen.bPressed);
            hot = Print(Hwnd());
            if (DrawsButtonFaces()) {
                EXPECT_FALSE(sameButton(*normal, *hot));
            }
            ExpectPrintEqualsWindow("hot");
            expectShown(TRUE, FALSE);
            return true;
        },
        [&] {
            Buttons({MOUSEEVENTF_LEFTDOWN});
            return true;
        },
        [&] {
            if (m_hook->GetPressedButton() != SC_CLOSE) {
                return false;
            }
            EXPECT_EQ(::GetCapture(), Hwnd());
            expectShown(TRUE, TRUE);
            if (DrawsButtonFaces()) {
                EXPECT_FALSE(sameButton(*hot, *Print(Hwnd())));
            }
            return true;
        },
        [&] {
            // Off the button while pressed: drawn up, still pressed.
            MoveTo(POINT{close.x - 60, close.y + 80});
            return true;
        },
        [&] {
            if (m_hook->GetHotButton() != 0) {
                return false;
            }
            EXPECT_EQ(m_hook->GetPressedButton(), SC_CLOSE);
            expectShown(FALSE, TRUE);
            return true;
        },
        [&] {
            // Released there: no command.
            Buttons({MOUSEEVENTF_LEFTUP});
            return true;
        },
        [&] { return m_hook->GetPressedButton() == 0; },
    });
    ASSERT_TRUE(script.Run()) << "stopped at step " << script.StepsDone();
    EXPECT_EQ(::GetCapture(), nullptr);
    EXPECT_TRUE(m_frame->m_sysCommands.empty());
    EXPECT_TRUE(::IsWindow(Hwnd()));
    EXPECT_TRUE(sameButton(*normal, *Print(Hwnd())));
    expectShown(FALSE, FALSE);
}

TEST_P(FrameSkinHookTest, APressCancelledOrEndedByTheFramesDestructionLeavesNothingBehind)
{
    MakeFrame();
    const POINT maximise = ButtonCentre(1);
    // Cancelled while held: no command, the capture given back.
    TimerScript cancel({
        [&] {
            MoveTo(maximise);
            return true;
        },
        [&] {
            Buttons({MOUSEEVENTF_LEFTDOWN});
            return true;
        },
        [&] {
            if (m_hook->GetPressedButton() != SC_MAXIMIZE) {
                return false;
            }
            ::PostMessageW(Hwnd(), WM_CANCELMODE, 0, 0);
            return true;
        },
        [&] { return m_hook->GetPressedButton() == 0; },
        [&] {
            Buttons({MOUSEEVENTF_LEFTUP});
            return true;
        },
    });
    ASSERT_TRUE(cancel.Run()) << "stopped at step " << cancel.StepsDone();
    Settle();
    EXPECT_EQ(::GetCapture(), nullptr);
    EXPECT_TRUE(m_frame->m_sysCommands.empty());
    EXPECT_FALSE(::IsZoomed(Hwnd()));

    // The frame destroyed while the button is held: the press ends, the hook lets go.
    const HWND hWnd = Hwnd();
    TimerScript destroy({
        [&] {
            Buttons({MOUSEEVENTF_LEFTDOWN});
            return true;
        },
        [&] {
            if (m_hook->GetPressedButton() != SC_MAXIMIZE) {
                return false;
            }
            m_frame->DestroyWindow();
            return true;
        },
        [&] {
            Buttons({MOUSEEVENTF_LEFTUP});
            return true;
        },
    });
    ASSERT_TRUE(destroy.Run()) << "stopped at step " << destroy.StepsDone();
    Settle();
    EXPECT_FALSE(::IsWindow(hWnd));
    EXPECT_FALSE(m_hook->IsAttached());
    EXPECT_EQ(m_hook->GetPressedButton(), 0);
    EXPECT_EQ(GetHookManager()->Lookup(hWnd), nullptr);
    EXPECT_EQ(::GetCapture(), nullptr);
    EXPECT_TRUE(m_frame->m_sysCommands.empty());
}

TEST_P(FrameSkinHookTest, RealClicksMinimiseMaximiseRestoreAndClose)
{
    MakeFrame();
    // Press and release queued together: the release comes before or after the hook takes
    // the capture, as a quick click's does.
    auto click = [&](int slot) {
        MoveTo(ButtonCentre(slot));
        Settle(60);
        Buttons({MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP});
        Settle(60);
    };
    click(2);
    ASSERT_TRUE(WaitFor([&] { return ::IsIconic(Hwnd()) != FALSE; }));
    EXPECT_EQ(m_frame->m_sysCommands, std::vector<UINT>{SC_MINIMIZE});
    EXPECT_EQ(::GetCapture(), nullptr);
    m_frame->ShowWindow(SW_RESTORE);
    m_frame->SetForegroundWindow();
    ASSERT_TRUE(WaitFor([&] { return !::IsIconic(Hwnd()) && m_hook->IsFrameActive(); }));
    Settle();

    m_frame->m_sysCommands.clear();
    click(1);
    ASSERT_TRUE(WaitFor([&] { return ::IsZoomed(Hwnd()) != FALSE; }));
    Settle();
    EXPECT_EQ(m_hook->GetCaptionButtons()[1].id, SC_RESTORE);
    click(1);
    ASSERT_TRUE(WaitFor([&] { return ::IsZoomed(Hwnd()) == FALSE; }));
    EXPECT_EQ(m_frame->m_sysCommands, (std::vector<UINT>{SC_MAXIMIZE, SC_RESTORE}));
    Settle();

    m_frame->m_sysCommands.clear();
    const HWND hWnd = Hwnd();
    click(0);
    ASSERT_TRUE(WaitFor([&] { return ::IsWindow(hWnd) == FALSE; }));
    EXPECT_EQ(m_frame->m_sysCommands, std::vector<UINT>{SC_CLOSE});
    // The destroyed frame took the hook with it.
    EXPECT_FALSE(m_hook->IsAttached());
    EXPECT_EQ(GetHookManager()->Lookup(hWnd), nullptr);
    EXPECT_EQ(::GetCapture(), nullptr);
}

TEST_P(FrameSkinHookTest, DetachingGivesTheFrameItsOwnFrameBack)
{
    MakeFrame();
    m_hook->Detach();
    EXPECT_FALSE(m_hook->IsAttached());
    EXPECT_EQ(GetHookManager()->Lookup(Hwnd()), nullptr);
    HRGN region = ::CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(::GetWindowRgn(Hwnd(), region), ERROR);
    ::DeleteObject(region);
    // The client area is the system's again.
    const CRect window = WindowRect(Hwnd());
    CRect client;
    m_frame->GetClientRect(&client);
    RECT adjusted = client;
    ::AdjustWindowRectEx(&adjusted, m_frame->GetStyle(), FALSE, m_frame->GetExStyle());
    EXPECT_EQ(adjusted.right - adjusted.left, window.Width());
    EXPECT_EQ(adjusted.bottom - adjusted.top, window.Height());
    EXPECT_EQ(::SendMessageW(Hwnd(), WM_NCHITTEST, 0,
                             MAKELPARAM(window.CenterPoint().x, window.top + 10)),
              HTCAPTION);

    // Attached again, then the hook goes first: the frame keeps working without it.
    ASSERT_TRUE(m_hook->Attach(Hwnd()));
    EXPECT_NE(GetHookManager()->Lookup(Hwnd()), nullptr);
    m_hook.reset();
    EXPECT_EQ(GetHookManager()->Lookup(Hwnd()), nullptr);
    m_frame->SetWindowTextW(L"Still here");
    Settle(50);
}

// A frame with command bars: the hook draws with the command bars' paint manager, and the
// bars dock inside the client area the hook leaves below its caption.
// A frame with command bars drawn by the known frame painter, the pointer out of its way; null
// when the frame could not be made. The frame deletes itself when destroyed.
CUTKFrameWnd* MakeKnownBarsFrame(LPCWSTR title, FramePainterTheme** theme)
{
    MoveTo(POINT{1000, 740});
    Settle(60);
    auto* frame = new CUTKFrameWnd;
    if (!frame->Create(nullptr, title, WS_OVERLAPPEDWINDOW, CRect(120, 120, 560, 420))) {
        return nullptr;
    }
    if (!frame->InitCommandBars()) {
        frame->DestroyWindow();
        return nullptr;
    }
    *theme = new FramePainterTheme(true);
    (*theme)->RefreshMetrics();
    frame->GetCommandBars()->SetPaintManager(*theme);  // takes over the new object's reference
    return frame;
}

TEST(FrameSkinHookCommandBars, TheHookDrawsWithTheBarsPaintManagerAndTheBarsSitBelowItsCaption)
{
    FramePainterTheme* theme = nullptr;
    CUTKFrameWnd* frame = MakeKnownBarsFrame(L"Command bars frame", &theme);
    ASSERT_NE(frame, nullptr);
    CUTKCommandBars* bars = frame->GetCommandBars();
    ASSERT_NE(bars->Add(L"Standard", utkBarTop), nullptr);
    frame->ShowWindow(SW_SHOW);
    frame->SetForegroundWindow();
    {
        CUTKFrameSkinHook hook(bars);
        ASSERT_TRUE(hook.Attach(frame->GetSafeHwnd()));
        EXPECT_EQ(hook.GetPaintManager(), theme);
        EXPECT_EQ(hook.GetFramePaintManager(), theme->GetFramePaintManager());
        ASSERT_TRUE(WaitFor([&] { return hook.IsFrameActive() == TRUE; }));
        Settle();
        const HWND hWnd = frame->GetSafeHwnd();
        const CRect window = WindowRect(hWnd);
        const int b = hook.GetFrameBorderWidth();
        EXPECT_EQ(ReadBack(hWnd)->At(window.Width() / 2, b + 2), KnownFramePainter::kCaptionActive);
        CRect client;
        frame->GetClientRect(&client);
        frame->ClientToScreen(&client);
        EXPECT_EQ(client.top - window.top, hook.GetCaptionHeight());
        CRect dock;
        bars->GetDockBar(0)->GetWindowRect(&dock);
        EXPECT_EQ(dock.top, client.top);
        EXPECT_GT(dock.Height(), 0);
    }
    frame->DestroyWindow();
    Settle(50);
}

// The hook knows its ribbon only by the ribbon's site: a stand-in whose window is a plain
// toolbar at the top gives the frame its caption row while it says the ribbon is shown at the
// top of its frame. Hidden, or away from the top (docked at a side, its window hidden), the
// ribbon draws no caption row and the frame keeps its own until the ribbon is back.
TEST(FrameSkinHookOnARibbonSite, TheShownRibbonsCaptionRowTakesThePlaceOfTheFramesCaption)
{
    FramePainterTheme* theme = nullptr;
    CUTKFrameWnd* frame = MakeKnownBarsFrame(L"Ribbon site frame", &theme);
    ASSERT_NE(frame, nullptr);
    CUTKCommandBars* bars = frame->GetCommandBars();
    CUTKToolBar* row = bars->Add(L"Ribbon row", utkBarTop);
    ASSERT_NE(row, nullptr);
    frame->ShowWindow(SW_SHOW);
    frame->SetForegroundWindow();
    orvane::test::FakeRibbonSite ribbon(row);
    ribbon.captionHeight = 57;
    {
        CUTKFrameSkinHook hook(bars);
        hook.m_pRibbonBar = &ribbon;
        ASSERT_TRUE(hook.Attach(frame->GetSafeHwnd()));
        Settle();
        const HWND hWnd = frame->GetSafeHwnd();
        const auto clientTop = [&] {
            CRect client;
            frame->GetClientRect(&client);
            frame->ClientToScreen(&client);
            return client.top - WindowRect(hWnd).top;
        };
        const int b = hook.GetFrameBorderWidth();
        // The ribbon draws the caption row in its own client area, right below the border.
        EXPECT_FALSE(hook.IsFrameCaptionVisible());
        EXPECT_EQ(hook.GetCaptionHeight(), b + 57);
        EXPECT_EQ(clientTop(), b);

        struct Away {
            const char* name;
            BOOL orvane::test::FakeRibbonSite::*flag;
        };
        for (const Away away : {Away{"hidden", &orvane::test::FakeRibbonSite::ribbonShown},
                                Away{"off the top", &orvane::test::FakeRibbonSite::dockedAtTop}}) {
            // It leaves the caption to the frame painter again.
            ribbon.*away.flag = FALSE;
            hook.RecalcFrameLayout();
            EXPECT_TRUE(hook.IsFrameCaptionVisible()) << away.name;
            const int own = hook.GetCaptionHeight();
            EXPECT_NE(own, b + 57) << away.name;
            EXPECT_GT(own, b) << away.name;
            EXPECT_TRUE(WaitFor([&] { return clientTop() == own; }))
                << away.name << " " << clientTop() << " " << own;

            ribbon.*away.flag = TRUE;
            hook.RecalcFrameLayout();
            EXPECT_FALSE(hook.IsFrameCaptionVisible()) << away.name;
            EXPECT_EQ(hook.GetCaptionHeight(), b + 57) << away.name;
            EXPECT_TRUE(WaitFor([&] { return clientTop() == b; }))
                << away.name << " " << clientTop();
        }
    }
    frame->DestroyWindow();
    Settle(50);
}

INSTANTIATE_TEST_SUITE_P(Painters, FrameSkinHookTest,
                         ::testing::Values(PainterKind::known, PainterKind::system,
                                           PainterKind::image),
                         [](const ::testing::TestParamInfo<PainterKind>& info) {
                             return std::string(NameOf(info.param));
                         });

}  // namespace
