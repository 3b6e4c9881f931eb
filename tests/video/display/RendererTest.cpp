// Windowless renderers in graphs fed by the test RGB source: the automatic and each fixed
// choice, frames visible in two windows, positions following window sizes, the screen-saver
// hold, the error texts of bad requests and the black bands beside a letter-boxed picture.
#include "platform/base/CComPtr.h"
#include "video/display/DisplayText.h"
#include "video/report/EngineGlobals.h"
#include "video/report/EngineText.h"
#include "video/display/PlaySettings.h"
#include "video/display/CFullScrPanel.h"
#include "video/display/PanelTimeBox.h"
#include "video/display/CFullScrWindow.h"
#include "video/display/CVmrGdiPresenter.h"
#include "video/display/CPrerollGate.h"
#include "tests/video/display/ScreenPixel.h"
#include "tests/video/display/TestDisplayApp.h"
#include "tests/video/TestInstance.h"
#include "tests/video/ThreadStarts.h"
#include "tests/video/display/TestRgbSource.h"
#include "video/display/ViewController.h"

#include <d3d9.h>
#include <tlhelp32.h>
#include <evr.h>
#include <vmr9.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

std::wstring SettingsText(BOOL autoRender, int videoRender)
{
    PlaySettings settings;
    PlaySettingsValues values;
    values.AutoRender = autoRender;
    values.VideoRender = videoRender;
    settings.SetValues(values);
    std::wstring text;
    settings.GetText(text);
    return text;
}

HWND MakeVideoWindow(int x, int y)
{
    static ATOM atom = [] {
        WNDCLASSW wc{};
        wc.style = CS_DBLCLKS;
        wc.lpfnWndProc = DefWindowProcW;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = L"TestVideoWindow";
        return RegisterClassW(&wc);
    }();
    (void)atom;
    HWND window = CreateWindowExW(WS_EX_TOPMOST, L"TestVideoWindow", L"video",
                                  WS_POPUP | WS_VISIBLE, x, y, 320, 240, nullptr, nullptr,
                                  GetModuleHandleW(nullptr), nullptr);
    UpdateWindow(window);
    return window;
}

void Pump(DWORD milliseconds)
{
    const DWORD end = GetTickCount() + milliseconds;
    while (static_cast<LONG>(end - GetTickCount()) > 0) {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        Sleep(10);
    }
}

// Pump, without the moves of the real pointer: a test that moves the mouse by messages of its
// own has the full-screen window count those alone. A warp of SetCursorPos or a window appearing
// under the pointer is reported late, at another point, and two such moves show the panel.
void PumpWithoutPointerMoves(DWORD milliseconds)
{
    const DWORD end = GetTickCount() + milliseconds;
    while (static_cast<LONG>(end - GetTickCount()) > 0) {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_MOUSEMOVE) {
                continue;
            }
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        Sleep(10);
    }
}

class CommandRecorder : public TestInstance {
public:
    BOOL RunCommand(UINT command, INT_PTR, int) override
    {
        commands.push_back(command);
        return TRUE;
    }
    void OnSliderScroll(UINT code, UINT, HWND) override { scrolls.push_back(code); }
    int TrackSpeedMenu(HWND button, HWND) override
    {
        speedMenus.push_back(GetDlgCtrlID(button));
        return 0;
    }
    std::vector<UINT> commands;
    std::vector<UINT> scrolls;
    std::vector<int> speedMenus;
};

class RendererTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        InitDisplayTestApp();
        m_window[0] = MakeVideoWindow(20, 20);
        m_window[1] = MakeVideoWindow(360, 20);
        ASSERT_TRUE(m_window[0] && m_window[1]);
        ASSERT_HRESULT_SUCCEEDED(CoCreateInstance(CLSID_FilterGraph, nullptr,
                                                  CLSCTX_INPROC_SERVER, IID_IGraphBuilder,
                                                  reinterpret_cast<void**>(&m_graph)));
        m_source[0] = TestRgbSource::Create(160, 120, RGB(200, 30, 30));
        m_source[1] = TestRgbSource::Create(160, 120, RGB(30, 60, 200));
        ASSERT_TRUE(m_source[0] && m_source[1]);
        ASSERT_HRESULT_SUCCEEDED(m_graph->AddFilter(m_source[0], L"Camera"));
        ASSERT_HRESULT_SUCCEEDED(m_graph->AddFilter(m_source[1], L"Screen"));
    }

    void TearDown() override
    {
        if (m_graph) {
            IMediaControl* control = nullptr;
            if (SUCCEEDED(m_graph->QueryInterface(IID_IMediaControl,
                                                  reinterpret_cast<void**>(&control)))) {
                control->Stop();
                control->Release();
            }
        }
        m_controller.reset();
        for (TestRgbSource*& source : m_source) {
            if (source) {
                source->Release();
            }
        }
        if (m_graph) {
            m_graph->Release();
        }
        for (HWND window : m_window) {
            DestroyWindow(window);
        }
    }

    IPin* Output(int index) { return m_source[index]->Pin(); }

    HRESULT Run()
    {
        IMediaControl* control = nullptr;
        HRESULT hr = m_graph->QueryInterface(IID_IMediaControl,
                                             reinterpret_cast<void**>(&control));
        if (SUCCEEDED(hr)) {
            hr = control->Run();
            control->Release();
        }
        return hr;
    }

    int FiltersNamed(const wchar_t* name)
    {
        IEnumFilters* filters = nullptr;
        int count = 0;
        m_graph->EnumFilters(&filters);
        IBaseFilter* filter = nullptr;
        while (filters->Next(1, &filter, nullptr) == S_OK) {
            FILTER_INFO info{};
            filter->QueryFilterInfo(&info);
            count += std::wstring(info.achName).rfind(name, 0) == 0 ? 1 : 0;
            if (info.pGraph) {
                info.pGraph->Release();
            }
            filter->Release();
        }
        filters->Release();
        return count;
    }

    ScopedCallback m_callback;
    HWND m_window[2] = {};
    IGraphBuilder* m_graph = nullptr;
    TestRgbSource* m_source[2] = {};
    std::unique_ptr<ViewController> m_controller = std::make_unique<ViewController>();
};

}  // namespace

// The test platform's EVR faults when its connected input is disconnected (on removal and on
// graph teardown alike), so graphs that connect a renderer use the VMR-9; the EVR is created,
// configured and added unconnected.
TEST_F(RendererTest, BothStreamsShowInTheirWindows)
{
    ViewController& controller = *m_controller;
    controller.SetPlaySettingsText(SettingsText(FALSE, kRendererVmr9).c_str());
    for (int i = 0; i < 2; ++i) {
        ASSERT_EQ(controller.InsertVideoWindow(m_window[i], i), L"");
        ASSERT_EQ(controller.InsertVideoRender(Output(i), m_graph, i), L"")
            << m_callback.instance.All().c_str();
        EXPECT_NE(controller.RendererFilter(i), nullptr);
        EXPECT_TRUE(controller.HasDisplayControl(i));
    }
    EXPECT_EQ(FiltersNamed(L"Video Renderer"), 2);
    EXPECT_TRUE(controller.IsScreenSaverHeld());
    EXPECT_TRUE(controller.CanFullScreen());
    ASSERT_HRESULT_SUCCEEDED(Run());
    Pump(1500);
    EXPECT_GT(m_source[0]->Pin()->Delivered(), 3);
    EXPECT_GT(m_source[1]->Pin()->Delivered(), 3);
    // The pictures are letter-boxed into 320x240: the centre shows the stream's colour.
    const COLORREF camera = ScreenPixel(m_window[0], 100, 120);
    const COLORREF screen = ScreenPixel(m_window[1], 100, 120);
    EXPECT_NE(camera, RGB(0, 0, 0));
    EXPECT_NE(screen, RGB(0, 0, 0));
    EXPECT_NE(camera, screen);
    EXPECT_GT(GetRValue(camera), GetBValue(camera));
    EXPECT_GT(GetBValue(screen), GetRValue(screen));
    if (const char* hold = std::getenv("ORVANE_DISPLAY_HOLD_MS")) {
        Pump(static_cast<DWORD>(std::atoi(hold)));
    }

    controller.RemoveAllRenderers();
    EXPECT_FALSE(controller.IsScreenSaverHeld());
    EXPECT_EQ(FiltersNamed(L"Video Renderer"), 0);
    EXPECT_FALSE(controller.CanFullScreen());
}

// The renderer's presenter finds the gate that feeds it as it starts, and reads the stream's
// time from it, to tell a picture handed over late from one with time to spare: the time of the
// running graph, going on as the clock does, and none while paused or stopped; a filter no gate
// feeds has none.
TEST_F(RendererTest, TheGateTellsItsRendererTheStreamTimeWhileRunning)
{
    ViewController& controller = *m_controller;
    controller.SetPlaySettingsText(SettingsText(FALSE, kRendererVmr9).c_str());
    ASSERT_EQ(controller.InsertVideoWindow(m_window[0], 0), L"");
    ASSERT_EQ(controller.InsertVideoRender(Output(0), m_graph, 0), L"")
        << m_callback.instance.All().c_str();
    IBaseFilter* renderer = controller.RendererFilter(0);
    ASSERT_NE(renderer, nullptr);
    CComPtr<IBaseFilter> gate;
    gate.Attach(CPrerollGate::Feeding(renderer));
    ASSERT_NE(gate, nullptr);
    EXPECT_EQ(CPrerollGate::Feeding(m_source[1]), nullptr) << "no gate feeds a source";
    EXPECT_EQ(CPrerollGate::Feeding(nullptr), nullptr);
    LONGLONG time = -1;
    EXPECT_FALSE(CPrerollGate::RunningStreamTime(gate, &time)) << "stopped";
    EXPECT_FALSE(CPrerollGate::RunningStreamTime(renderer, &time)) << "no gate";
    EXPECT_FALSE(CPrerollGate::RunningStreamTime(nullptr, &time));
    ASSERT_HRESULT_SUCCEEDED(Run());
    Pump(300);
    // Each reading between two readings of the performance counter: however late this thread
    // runs, the stream time passed between them lies between the inner and the outer span, but
    // for the graph clock's own steps (Wine's system clock follows the tick count, which moves
    // on in steps of up to 16 ms).
    const auto counterMs = [] {
        LARGE_INTEGER now;
        LARGE_INTEGER frequency;
        QueryPerformanceCounter(&now);
        QueryPerformanceFrequency(&frequency);
        return static_cast<double>(now.QuadPart) * 1000.0 /
               static_cast<double>(frequency.QuadPart);
    };
    constexpr double kClockStepMs = 16;
    LONGLONG first = -1;
    LONGLONG second = -1;
    const double before = counterMs();
    ASSERT_TRUE(CPrerollGate::RunningStreamTime(gate, &first)) << "running";
    const double afterFirst = counterMs();
    Pump(200);
    const double beforeSecond = counterMs();
    ASSERT_TRUE(CPrerollGate::RunningStreamTime(gate, &second));
    const double after = counterMs();
    EXPECT_GE(first, 0);
    const double passedMs = static_cast<double>(second - first) / 10000.0;
    EXPECT_GE(passedMs, beforeSecond - afterFirst - kClockStepMs) << first << " " << second;
    EXPECT_LE(passedMs, after - before + kClockStepMs) << first << " " << second;
    IMediaControl* control = nullptr;
    ASSERT_HRESULT_SUCCEEDED(
        m_graph->QueryInterface(IID_IMediaControl, reinterpret_cast<void**>(&control)));
    control->Pause();
    control->Release();
    EXPECT_FALSE(CPrerollGate::RunningStreamTime(gate, &time)) << "paused";
}

// Every start of both streams in their windows (the player's stops, steps and speed switches
// restart them), every removal and every move to another window keep to the Direct3D devices
// there are, none at all: a renderer that made one per start and kept them all locked the
// player up, and one device for the process kept Wine's OpenGL loaded for good.
TEST_F(RendererTest, StartsAndRemovalsMakeNoNewDirect3DDevices)
{
    const int before = Direct3DThreads();
    if (before < 0) {
        GTEST_SKIP() << "the threads' names cannot be read here";
    }
    ViewController& controller = *m_controller;
    controller.SetPlaySettingsText(SettingsText(TRUE, kRendererVmr9).c_str());
    IMediaControl* control = nullptr;
    ASSERT_HRESULT_SUCCEEDED(
        m_graph->QueryInterface(IID_IMediaControl, reinterpret_cast<void**>(&control)));
    HWND other = MakeVideoWindow(20, 300);
    int first = -1;
    int most = 0;
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE(round);
        for (int i = 0; i < 2; ++i) {
            // Odd rounds move the camera to another window and back.
            ASSERT_EQ(controller.InsertVideoWindow(round % 2 && i == 0 ? other : m_window[i], i),
                      L"");
            if (!controller.RendererFilter(i)) {
                ASSERT_EQ(controller.InsertVideoRender(Output(i), m_graph, i), L"");
            }
        }
        const int delivered = m_source[0]->Pin()->Delivered();
        ASSERT_HRESULT_SUCCEEDED(control->Run());
        for (int i = 0; i < 50 && m_source[0]->Pin()->Delivered() < delivered + 3; ++i) {
            Pump(50);
        }
        EXPECT_GE(m_source[0]->Pin()->Delivered(), delivered + 3);
        control->Stop();
        if (round % 3 == 2) {
            controller.RemoveAllRenderers();
        }
        if (round == 0) {
            first = Direct3DThreads();
        }
        most = std::max(most, Direct3DThreads());
    }
    controller.RemoveAllRenderers();
    control->Release();
    DestroyWindow(other);
    EXPECT_EQ(first, 0) << "devices for the first start: the presenter draws with GDI from "
                           "plain memory and gives the renderer none";
    EXPECT_EQ(most, first) << "devices made afterwards";
    EXPECT_EQ(Direct3DThreads(), first) << "devices left after the removals";
}

TEST_F(RendererTest, EachFixedChoiceWorksOrFailsWithItsText)
{
    ViewController& controller = *m_controller;
    ASSERT_EQ(controller.InsertVideoWindow(m_window[0], 0), L"");
    for (int kind = kRendererVmr9; kind < kRendererCount; ++kind) {
        controller.SetPlaySettingsText(SettingsText(FALSE, kind).c_str());
        const std::wstring result = controller.InsertVideoRender(Output(0), m_graph, 0);
        if (result.empty()) {
            EXPECT_NE(controller.RendererFilter(0), nullptr) << RendererName(kind);
            EXPECT_EQ(FiltersNamed(L"Video Renderer"), 1) << RendererName(kind);
            EXPECT_TRUE(m_callback.instance.Logged(std::wstring(RendererName(kind)) + L": OK"));
        } else {
            EXPECT_EQ(result, FormatText(DisplayString(214), RendererName(kind)));
            EXPECT_EQ(controller.RendererFilter(0), nullptr);
            EXPECT_FALSE(controller.HasDisplayControl(0));
            // A failed choice leaves nothing of its own behind in the graph.
            EXPECT_EQ(FiltersNamed(L"Video Renderer"), 0) << RendererName(kind);
        }
        controller.RemoveVideoRender(0);
        EXPECT_EQ(FiltersNamed(L"Video Renderer"), 0);
    }
}

TEST_F(RendererTest, AutomaticChoiceTakesTheFirstRendererThatWorks)
{
    IBaseFilter* renderer = nullptr;
    IUnknown* vmr = nullptr;
    IMFVideoDisplayControl* evr = nullptr;
    ASSERT_EQ(ViewController::CreateAutoRenderer(m_graph, m_window[0], &renderer, &vmr, &evr),
              L"");
    ASSERT_NE(renderer, nullptr);
    // Exactly one display control: the EVR when the system has one, except under Wine, whose
    // EVR crashes when taken down, where the VMR-9 comes first.
    EXPECT_TRUE((vmr == nullptr) != (evr == nullptr));
    HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    const bool wine = GetProcAddress(ntdll, "wine_get_version") != nullptr;
    EXPECT_EQ(vmr != nullptr, wine);
    EXPECT_TRUE(m_callback.instance.Logged(wine ? L"VMR9: OK" : L"EVR: OK"));
    EXPECT_EQ(FiltersNamed(L"Video Renderer"), 1);
    m_graph->RemoveFilter(renderer);
    if (evr) {
        evr->Release();
    }
    if (vmr) {
        vmr->Release();
    }
    renderer->Release();
    EXPECT_EQ(FiltersNamed(L"Video Renderer"), 0);
}

TEST_F(RendererTest, EachRendererCanBeCreatedWindowless)
{
    for (int kind = 0; kind < kRendererCount; ++kind) {
        IBaseFilter* renderer = nullptr;
        IUnknown* vmr = nullptr;
        IMFVideoDisplayControl* evr = nullptr;
        const std::wstring result =
            kind == kRendererEvr
                ? ViewController::CreateEvr(m_graph, m_window[0], &renderer, &evr)
                : ViewController::CreateVmr(m_graph, kind, m_window[0], &renderer, &vmr);
        if (!result.empty()) {
            // A renderer the system lacks: nothing is handed out and nothing stays behind.
            EXPECT_EQ(renderer, nullptr);
            EXPECT_EQ(FiltersNamed(L"Video Renderer"), 0);
            continue;
        }
        ASSERT_NE(renderer, nullptr) << RendererName(kind);
        EXPECT_TRUE((vmr == nullptr) != (evr == nullptr)) << RendererName(kind);
        EXPECT_TRUE(m_callback.instance.Logged(std::wstring(RendererName(kind)) + L": OK"));
        EXPECT_EQ(FiltersNamed(L"Video Renderer"), 1);
        m_graph->RemoveFilter(renderer);
        renderer->Release();
        if (vmr) {
            vmr->Release();
        }
        if (evr) {
            evr->Release();
        }
    }
}

TEST_F(RendererTest, ResizingTheWindowRepositionsTheVideo)
{
    ViewController& controller = *m_controller;
    controller.SetPlaySettingsText(SettingsText(FALSE, kRendererVmr9).c_str());
    ASSERT_EQ(controller.InsertVideoWindow(m_window[0], 0), L"");
    ASSERT_EQ(controller.InsertVideoRender(Output(0), m_graph, 0), L"");
    RECT target{};
    ASSERT_TRUE(controller.VideoPosition(0, &target));
    const RECT before{0, 0, 320, 240};
    EXPECT_TRUE(EqualRect(&target, &before));
    SetWindowPos(m_window[0], nullptr, 0, 0, 400, 300, SWP_NOMOVE | SWP_NOZORDER);
    ASSERT_TRUE(controller.VideoPosition(0, &target));
    const RECT after{0, 0, 400, 300};
    EXPECT_TRUE(EqualRect(&target, &after));
}

TEST_F(RendererTest, TheHiddenWindowGivesAnEmptyRectangle)
{
    ViewController& controller = *m_controller;
    controller.SetPlaySettingsText(SettingsText(FALSE, kRendererVmr9).c_str());
    controller.SetHiddenWindow(m_window[1]);
    ASSERT_EQ(controller.InsertVideoWindow(m_window[1], 1), L"");
    ASSERT_EQ(controller.InsertVideoRender(Output(1), m_graph, 1), L"");
    RECT target{1, 1, 1, 1};
    ASSERT_TRUE(controller.VideoPosition(1, &target));
    EXPECT_TRUE(IsRectEmpty(&target));
}

TEST_F(RendererTest, BadRequestsGiveTheirCallFailureTexts)
{
    ViewController& controller = *m_controller;
    controller.SetPlaySettingsText(SettingsText(FALSE, kRendererVmr9).c_str());
    struct Case {
        int index;
        const wchar_t* code;
    };
    const Case cases[] = {{2, L"0x80070057"}, {-1, L"0x80070057"}, {0, L"0x80004003"}};
    for (const Case& c : cases) {
        const std::wstring result = controller.InsertVideoRender(Output(0), m_graph, c.index);
        EXPECT_NE(result.find(L"InsertVideoRender"), std::wstring::npos) << result.c_str();
        EXPECT_NE(result.find(c.code), std::wstring::npos) << result.c_str();
    }
    EXPECT_FALSE(controller.IsScreenSaverHeld());
    EXPECT_EQ(FiltersNamed(L"Video Renderer"), 0);
}

TEST_F(RendererTest, InsertingAgainReplacesTheStreamsRenderer)
{
    ViewController& controller = *m_controller;
    controller.SetPlaySettingsText(SettingsText(FALSE, kRendererVmr9).c_str());
    ASSERT_EQ(controller.InsertVideoWindow(m_window[0], 0), L"");
    ASSERT_EQ(controller.InsertVideoRender(Output(0), m_graph, 0), L"");
    // The pin is now connected to the first renderer: a second insertion removes that one
    // first, so the pin connects again.
    ASSERT_EQ(controller.InsertVideoRender(Output(0), m_graph, 0), L"");
    EXPECT_EQ(FiltersNamed(L"Video Renderer"), 1);
}

TEST_F(RendererTest, FullScreenCoversTheMonitorAndEscapeLeavesIt)
{
    ViewController& controller = *m_controller;
    controller.SetPlaySettingsText(SettingsText(FALSE, kRendererVmr9).c_str());
    for (int i = 0; i < 2; ++i) {
        ASSERT_EQ(controller.InsertVideoWindow(m_window[i], i), L"");
        ASSERT_EQ(controller.InsertVideoRender(Output(i), m_graph, i), L"");
    }
    ASSERT_HRESULT_SUCCEEDED(Run());
    SetCursor(LoadCursorW(nullptr, IDC_ARROW));  // a visible cursor is the one that hides
    // Xvfb draws the pointer into the screen's pixels: keep it off the ones read below.
    SetCursorPos(GetSystemMetrics(SM_CXSCREEN) - 1, 0);
    // The cursor timer may run out while the first frame is awaited: the count to come back
    // to is the one from before full screen.
    const int before = ShowCursor(TRUE) - 1;
    ShowCursor(FALSE);
    // Both streams want the single test monitor: the one asked from its window gets it.
    ASSERT_EQ(controller.SetFullScreen(m_window[1], TRUE), L"");
    EXPECT_TRUE(controller.IsFullScreen());
    ASSERT_EQ(controller.FullScreenWindow(0), nullptr);
    CFullScrWindow* full = controller.FullScreenWindow(1);
    ASSERT_NE(full, nullptr);
    HWND fullWindow = full->GetSafeHwnd();
    EXPECT_EQ(controller.GetBoardWindow(1), fullWindow);
    RECT covered{};
    GetWindowRect(fullWindow, &covered);
    const RECT screen{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    EXPECT_TRUE(EqualRect(&covered, &screen));
    RECT target{};
    ASSERT_TRUE(controller.VideoPosition(1, &target));
    EXPECT_TRUE(EqualRect(&target, &screen));
    // The first frame in the new window may take a moment to be presented.
    COLORREF centre = CLR_INVALID;
    for (int i = 0; i < 30; ++i) {
        PumpWithoutPointerMoves(100);
        centre = ScreenPixel(fullWindow, screen.right / 2, screen.bottom / 2);
        if (i >= 7 && GetBValue(centre) > GetRValue(centre)) {
            break;
        }
    }
    EXPECT_GT(GetBValue(centre), GetRValue(centre)) << std::hex << centre;
    if (const char* hold = std::getenv("ORVANE_DISPLAY_HOLD_MS")) {
        PumpWithoutPointerMoves(static_cast<DWORD>(std::atoi(hold)));
    }

    // The cursor timer hides the cursor once; a click brings it back; leaving restores it.
    controller.OnBoardTimer(full->CursorTimerId());
    controller.OnBoardTimer(full->CursorTimerId());
    EXPECT_TRUE(full->IsCursorHidden());
    EXPECT_EQ(ShowCursor(TRUE) - 1, -1);
    ShowCursor(FALSE);
    SendMessageW(fullWindow, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    EXPECT_FALSE(full->IsCursorHidden());
    EXPECT_EQ(ShowCursor(TRUE) - 1, before);
    ShowCursor(FALSE);

    // Moves of the mouse show the panel along the bottom of the monitor.
    CFullScrPanel* panel = full->Panel();
    ASSERT_NE(panel, nullptr);
    SetCursorPos(screen.right / 2, 10);
    PumpWithoutPointerMoves(100);
    SendMessageW(fullWindow, WM_MOUSEMOVE, 0, MAKELPARAM(100, 100));
    SendMessageW(fullWindow, WM_MOUSEMOVE, 0, MAKELPARAM(120, 100));
    EXPECT_TRUE(panel->IsShown());
    EXPECT_TRUE(controller.IsPanelShown());
    RECT strip{};
    GetWindowRect(panel->GetSafeHwnd(), &strip);
    EXPECT_EQ(strip.left, screen.left);
    EXPECT_EQ(strip.right, screen.right);
    EXPECT_EQ(strip.bottom, screen.bottom);
    PumpWithoutPointerMoves(300);
    if (const char* hold = std::getenv("ORVANE_DISPLAY_HOLD_MS")) {
        PumpWithoutPointerMoves(static_cast<DWORD>(std::atoi(hold)));
    }
    // Its delay over, with the cursor away from it, the panel hides again.
    controller.OnBoardTimer(full->PanelTimerId());
    EXPECT_FALSE(panel->IsShown());
    EXPECT_TRUE(controller.IsFullScreen());
    // A single move (as when a window appears) or a repeat of the same point shows nothing.
    SendMessageW(fullWindow, WM_MOUSEMOVE, 0, MAKELPARAM(200, 200));
    SendMessageW(fullWindow, WM_MOUSEMOVE, 0, MAKELPARAM(200, 200));
    EXPECT_FALSE(panel->IsShown());
    SendMessageW(fullWindow, WM_MOUSEMOVE, 0, MAKELPARAM(210, 200));
    EXPECT_TRUE(panel->IsShown());
    // The panel's buttons are the player's commands.
    CommandRecorder recorder;
    SetEngineCallback(&recorder);
    SendMessageW(panel->GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(1096, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(panel->GetSafeHwnd(), 1096)));
    SendMessageW(panel->GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(1097, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(panel->GetSafeHwnd(), 1097)));
    // Right clicks on the speed buttons open the speed menu; elsewhere they do not. The
    // buttons report a released right button to the panel themselves.
    for (int id : {1102, 1096, 1116}) {
        HWND button = GetDlgItem(panel->GetSafeHwnd(), id);
        SendMessageW(button, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(3, 3));
        SendMessageW(button, WM_RBUTTONUP, 0, MAKELPARAM(3, 3));
    }
    // A drag under way when full screen ends is finished for the player.
    HWND slider = GetDlgItem(panel->GetSafeHwnd(), 1099);
    SendMessageW(panel->GetSafeHwnd(), WM_HSCROLL, MAKEWPARAM(SB_THUMBTRACK, 10),
                 reinterpret_cast<LPARAM>(slider));
    controller.SetFullScreen(nullptr, FALSE);
    EXPECT_FALSE(controller.IsFullScreen());
    SetEngineCallback(&m_callback.instance);
    EXPECT_EQ(recorder.commands, (std::vector<UINT>{1, 0}));
    EXPECT_EQ(recorder.speedMenus, (std::vector<int>{1102, 1096}));
    EXPECT_EQ(recorder.scrolls, (std::vector<UINT>{SB_THUMBTRACK, SB_ENDSCROLL}));
    EXPECT_EQ(controller.GetBoardWindow(1), m_window[1]);

    // Full screen again, to leave it by the keyboard.
    ASSERT_EQ(controller.SetFullScreen(m_window[1], TRUE), L"");
    full = controller.FullScreenWindow(1);
    ASSERT_NE(full, nullptr);
    fullWindow = full->GetSafeHwnd();

    SendMessageW(fullWindow, WM_KEYDOWN, 'A', 0);
    PumpWithoutPointerMoves(100);
    EXPECT_TRUE(controller.IsFullScreen());
    SendMessageW(fullWindow, WM_KEYDOWN, VK_ESCAPE, 0);
    PumpWithoutPointerMoves(200);
    EXPECT_FALSE(controller.IsFullScreen());
    EXPECT_EQ(controller.FullScreenWindow(1), nullptr);
    EXPECT_FALSE(IsWindow(fullWindow));
    EXPECT_EQ(controller.GetBoardWindow(1), m_window[1]);
    ASSERT_TRUE(controller.VideoPosition(1, &target));
    const RECT normal{0, 0, 320, 240};
    EXPECT_TRUE(EqualRect(&target, &normal));
    EXPECT_TRUE(m_callback.instance.Logged(L"VK pressed(FULL_WND_OFF): 0x1B"));
}

// The panel is a dialog living in the player's message loop: the thread's key hook gives it
// its keyboard, and Esc there leaves full screen. The hooks go with the window.
TEST_F(RendererTest, FullScreenKeyHookServesThePanel)
{
    ViewController& controller = *m_controller;
    controller.SetPlaySettingsText(SettingsText(FALSE, kRendererVmr9).c_str());
    for (int i = 0; i < 2; ++i) {
        ASSERT_EQ(controller.InsertVideoWindow(m_window[i], i), L"");
        ASSERT_EQ(controller.InsertVideoRender(Output(i), m_graph, i), L"");
    }
    ASSERT_HRESULT_SUCCEEDED(Run());
    ASSERT_EQ(controller.SetFullScreen(m_window[1], TRUE), L"");
    CFullScrWindow* full = controller.FullScreenWindow(1);
    ASSERT_NE(full, nullptr);
    EXPECT_EQ(CFullScrWindow::HookOwner(), full);
    HWND fullWindow = full->GetSafeHwnd();
    SendMessageW(fullWindow, WM_MOUSEMOVE, 0, MAKELPARAM(100, 100));
    SendMessageW(fullWindow, WM_MOUSEMOVE, 0, MAKELPARAM(120, 100));
    ASSERT_TRUE(full->Panel()->IsShown());
    // A key for a control of the panel: a button alone would ignore Esc.
    HWND button = GetDlgItem(full->Panel()->GetSafeHwnd(), 1096);
    PostMessageW(button, WM_KEYDOWN, VK_ESCAPE, 0x00010001);
    for (int i = 0; i < 40 && controller.IsFullScreen(); ++i) {
        Pump(50);
    }
    EXPECT_FALSE(controller.IsFullScreen());
    EXPECT_FALSE(IsWindow(fullWindow));
    EXPECT_EQ(CFullScrWindow::HookOwner(), nullptr);
    EXPECT_EQ(controller.GetBoardWindow(1), m_window[1]);
}

TEST_F(RendererTest, FullScreenWithoutRenderersIsRefusedSilently)
{
    ViewController& controller = *m_controller;
    ASSERT_EQ(controller.InsertVideoWindow(m_window[0], 0), L"");
    EXPECT_EQ(controller.SetFullScreen(m_window[0], TRUE), L"");
    EXPECT_FALSE(controller.IsFullScreen());
    EXPECT_EQ(controller.FullScreenWindow(0), nullptr);
}

TEST(FullScreenPanel, TimeTextShowsTenthsFromTheFirstSignificantDigit)
{
    struct Case {
        double position;
        double duration;
        const wchar_t* text;
    };
    const Case cases[] = {
        {30.0, 120.0, L"30.0 / 2:00.0"},
        {0.0, 0.0, L"0.0 / 0.0"},
        {65.2, 3725.4, L"1:05.2 / 1:02:05.4"},
        {0.04, 9.96, L"0.0 / 10.0"},
        {-3.0, 5.0, L"0.0 / 5.0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CFullScrPanel::TimeText(c.position, c.duration), c.text) << c.position;
    }
}

// The widest text the time box holds for a presentation: the position as long as the duration.
TEST(FullScreenPanel, WidestTimeTextIsTheDurationsLengthInEights)
{
    const struct {
        double duration;
        const wchar_t* text;
    } cases[] = {
        {30.0, L"88.8 / 88.8"},
        {8.8, L"8.8 / 8.8"},
        {120.0, L"8:88.8 / 8:88.8"},
        {3725.4, L"8:88:88.8 / 8:88:88.8"},
        {0.0, L"88:88:88.8 / 8.8"},  // a live stream: hours of it
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PanelTimeBox::WidestText(c.duration), c.text) << c.duration;
    }
}

// Room for the text: the box and its frame grow to the left, the slider gives way, the gap and
// the right edges stay; a taller text grows the box about its middle; room enough changes
// nothing.
TEST(FullScreenPanel, TimeBoxMakesRoomForItsText)
{
    const PanelTimeBox::Rects now{{555, 13, 690, 26}, {546, 0, 699, 33}, {0, 6, 540, 39}};
    const PanelTimeBox::Rects same = PanelTimeBox::Fit(now, SIZE{120, 13});
    EXPECT_TRUE(EqualRect(&same.text, &now.text) && EqualRect(&same.group, &now.group) &&
                EqualRect(&same.slider, &now.slider));

    const PanelTimeBox::Rects wide = PanelTimeBox::Fit(now, SIZE{160, 17});
    EXPECT_EQ(wide.text.right, 690);
    EXPECT_EQ(wide.text.right - wide.text.left, 162);
    EXPECT_EQ(wide.group.right, 699);
    EXPECT_EQ(wide.text.left - wide.group.left, 9) << "the frame keeps its margin";
    EXPECT_EQ(wide.group.left - wide.slider.right, 6) << "and the gap to the slider";
    EXPECT_EQ(wide.slider.left, 0);
    EXPECT_EQ(wide.text.bottom - wide.text.top, 17);
    EXPECT_GE(wide.text.top, now.group.top);
    EXPECT_LE(wide.text.bottom, now.group.bottom);
    EXPECT_EQ(wide.text.top, 11);
}

TEST(FullScreenPanel, SliderTargetStaysOnTheTrack)
{
    struct Case {
        double position;
        double duration;
        int target;
    };
    const Case cases[] = {
        {30.0, 120.0, 150}, {0.0, 120.0, 0},   {120.0, 120.0, 600}, {500.0, 120.0, 600},
        {-5.0, 120.0, 0},   {12.3, 0.0, 123},  {100.0, 0.0, 600},   {-1.0, 0.0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CFullScrPanel::SliderTarget(c.position, c.duration), c.target)
            << c.position << " of " << c.duration;
    }
}

namespace {

// Pixels of the window's client rectangle (client coordinates) that are not black.
int NotBlack(HWND window, const RECT& area)
{
    int count = 0;
    HDC screen = GetDC(nullptr);
    for (int y = area.top; y < area.bottom; y += 3) {
        for (int x = area.left; x < area.right; x += 3) {
            POINT point{x, y};
            ClientToScreen(window, &point);
            count += (GetPixel(screen, point.x, point.y) & 0xFFFFFF) != 0 ? 1 : 0;
        }
    }
    ReleaseDC(nullptr, screen);
    return count;
}

}  // namespace

// A picture of other proportions than its window is letter-boxed, and the bands above and below
// it stay black: while frames come, after the window was repainted and after another window
// covered it, playing and paused. A renderer that takes no border colour stretches its repaint
// over the whole window: the engine paints the bands for it.
TEST_F(RendererTest, BandsBesideALetterBoxedPictureStayBlack)
{
    TestRgbSource* wide = TestRgbSource::Create(160, 60, RGB(200, 30, 30));
    ASSERT_NE(wide, nullptr);
    ASSERT_HRESULT_SUCCEEDED(m_graph->AddFilter(wide, L"Wide"));
    ViewController& controller = *m_controller;
    controller.SetPlaySettingsText(SettingsText(FALSE, kRendererVmr9).c_str());
    ASSERT_EQ(controller.InsertVideoWindow(m_window[0], 0), L"");
    ASSERT_EQ(controller.InsertVideoRender(wide->Pin(), m_graph, 0), L"");
    RECT picture{};
    const RECT client{0, 0, 320, 240};
    ASSERT_TRUE(controller.PictureRect(0, client, &picture));
    const RECT expected{0, 60, 320, 180};
    EXPECT_TRUE(EqualRect(&picture, &expected));
    // Two pixels off the picture's edges: the renderer's rounding may differ by one.
    const RECT bands[] = {{0, 0, 320, 58}, {0, 182, 320, 240}};
    auto bandsNotBlack = [&] {
        int left = 0;
        for (const RECT& band : bands) {
            left += NotBlack(m_window[0], band);
        }
        return left;
    };
    // The source's white bar moves across the picture: one of two points far apart is clear.
    auto pictureShown = [&] {
        for (const int x : {40, 280}) {
            const COLORREF colour = ScreenPixel(m_window[0], x, 120);
            if (GetRValue(colour) > 150 && GetBValue(colour) < 100) {
                return true;
            }
        }
        return false;
    };

    // Paused first, as the player's graphs are: the first frame is presented before the run.
    {
        IMediaControl* control = nullptr;
        ASSERT_HRESULT_SUCCEEDED(
            m_graph->QueryInterface(IID_IMediaControl, reinterpret_cast<void**>(&control)));
        control->Pause();
        control->Release();
    }
    Pump(500);
    ASSERT_HRESULT_SUCCEEDED(Run());
    for (int i = 0; i < 50 && !pictureShown(); ++i) {
        Pump(100);
    }
    EXPECT_TRUE(pictureShown());
    // A repaint asked while frames come, then frames over it.
    RedrawWindow(m_window[0], nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    controller.RepaintVideo(m_window[0], nullptr);
    Pump(700);
    EXPECT_EQ(bandsNotBlack(), 0) << "playing, repainted";
    EXPECT_TRUE(pictureShown());

    for (const bool paused : {false, true}) {
        SCOPED_TRACE(paused ? "paused" : "playing");
        if (paused) {
            IMediaControl* control = nullptr;
            ASSERT_HRESULT_SUCCEEDED(m_graph->QueryInterface(
                IID_IMediaControl, reinterpret_cast<void**>(&control)));
            control->Pause();
            control->Release();
            Pump(300);
        }
        RECT area{};
        GetWindowRect(m_window[0], &area);
        HWND cover = CreateWindowExW(WS_EX_TOPMOST, L"TestVideoWindow", L"cover",
                                     WS_POPUP | WS_VISIBLE, area.left - 10, area.top - 10,
                                     area.right - area.left + 20, area.bottom - area.top + 20,
                                     nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
        ASSERT_NE(cover, nullptr);
        HDC dc = GetDC(cover);
        const RECT all{0, 0, 400, 300};
        FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        ReleaseDC(cover, dc);
        Pump(300);
        DestroyWindow(cover);
        Pump(700);
        EXPECT_EQ(bandsNotBlack(), 0) << "after a cover";
        for (int i = 0; i < 30 && !pictureShown(); ++i) {
            Pump(100);
        }
        EXPECT_TRUE(pictureShown()) << std::hex << ScreenPixel(m_window[0], 40, 120);
    }
    if (const char* hold = std::getenv("ORVANE_DISPLAY_HOLD_MS")) {
        Pump(static_cast<DWORD>(std::atoi(hold)));
    }
    controller.RemoveAllRenderers();
    wide->Release();
}

namespace {

// The presenter's clock: the real one, but while "busy" every reading is later than the one
// before by a further delay, so that each draw timed on it costs that much more, as on a
// machine busy with other work.
class BusyClock {
public:
    static double Now()
    {
        LARGE_INTEGER now;
        LARGE_INTEGER frequency;
        QueryPerformanceCounter(&now);
        QueryPerformanceFrequency(&frequency);
        const double real =
            static_cast<double>(now.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
        AcquireSRWLockExclusive(&s_lock);
        s_lateMs += s_delayMs;
        const double late = s_lateMs;
        ReleaseSRWLockExclusive(&s_lock);
        return real + late;
    }
    static void SetDelay(double delayMs)
    {
        AcquireSRWLockExclusive(&s_lock);
        s_delayMs = delayMs;
        ReleaseSRWLockExclusive(&s_lock);
    }

private:
    static SRWLOCK s_lock;
    static double s_lateMs;
    static double s_delayMs;
};
SRWLOCK BusyClock::s_lock = SRWLOCK_INIT;
double BusyClock::s_lateMs = 0;
double BusyClock::s_delayMs = 0;

// The distinct colours of one row of a window's client area on the screen.
size_t RowColours(HWND window, int y, int width)
{
    POINT origin{0, y};
    ClientToScreen(window, &origin);
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -1;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    std::vector<DWORD> row;
    if (bitmap != nullptr) {
        HGDIOBJ old = SelectObject(memory, bitmap);
        BitBlt(memory, 0, 0, width, 1, screen, origin.x, origin.y, SRCCOPY);
        GdiFlush();
        row.assign(static_cast<const DWORD*>(bits), static_cast<const DWORD*>(bits) + width);
        SelectObject(memory, old);
        DeleteObject(bitmap);
    }
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    for (DWORD& pixel : row) {
        pixel &= 0xFFFFFF;
    }
    std::sort(row.begin(), row.end());
    return static_cast<size_t>(std::unique(row.begin(), row.end()) - row.begin());
}

}  // namespace

// A picture shown at twice its size is smoothed: across the source's moving white bar a row
// shows the colours between white and the background, where a pixel-doubled one shows just
// the two. While drawing costs more than playback allows (the presenter's clock says so) the
// moving picture is doubled; once drawing is cheap again it is smoothed again, playing
// and paused, and a still picture is smoothed even while drawing is dear.
TEST_F(RendererTest, SmoothingComesBackAfterABusySpell)
{
    struct ClockBack {
        ~ClockBack() { CVmrGdiPresenter::UseClock(nullptr); }
    } clockBack;
    BusyClock::SetDelay(0);
    CVmrGdiPresenter::UseClock(&BusyClock::Now);
    ViewController& controller = *m_controller;
    controller.SetPlaySettingsText(SettingsText(FALSE, kRendererVmr9).c_str());
    ASSERT_EQ(controller.InsertVideoWindow(m_window[0], 0), L"");
    ASSERT_EQ(controller.InsertVideoRender(Output(0), m_graph, 0), L"");
    IMediaControl* control = nullptr;
    ASSERT_HRESULT_SUCCEEDED(
        m_graph->QueryInterface(IID_IMediaControl, reinterpret_cast<void**>(&control)));
    // The 160x120 source fills the 320x240 window; its bar crosses the row at y = 120.
    const auto colours = [&] { return RowColours(m_window[0], 120, 320); };
    const auto waitFor = [&](auto done) {
        for (int i = 0; i < 150 && !done(); ++i) {
            Pump(100);
        }
        return done();
    };
    const auto smoothed = [&] { return colours() > 2; };
    const auto doubled = [&] { return colours() == 2; };

    ASSERT_HRESULT_SUCCEEDED(control->Run());
    EXPECT_TRUE(waitFor(smoothed)) << "quiet, playing: " << colours() << " colours";
    BusyClock::SetDelay(200);
    EXPECT_TRUE(waitFor(doubled)) << "busy, playing: " << colours() << " colours";
    BusyClock::SetDelay(0);
    EXPECT_TRUE(waitFor(smoothed)) << "quiet again, playing: " << colours() << " colours";
    BusyClock::SetDelay(200);
    ASSERT_TRUE(waitFor(doubled)) << "busy again, playing: " << colours() << " colours";
    // Paused, the last frame is a still picture: smoothed whatever drawing costs, and so is
    // its repaint.
    control->Pause();
    EXPECT_TRUE(waitFor(smoothed)) << "busy, paused: " << colours() << " colours";
    RedrawWindow(m_window[0], nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    controller.RepaintVideo(m_window[0], nullptr);
    Pump(300);
    EXPECT_TRUE(smoothed()) << "busy, paused, repainted: " << colours() << " colours";
    if (const char* hold = std::getenv("ORVANE_DISPLAY_HOLD_MS")) {
        Pump(static_cast<DWORD>(std::atoi(hold)));
    }
    control->Stop();
    control->Release();
    controller.RemoveAllRenderers();
}
