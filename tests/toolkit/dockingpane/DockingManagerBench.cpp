// Docking benchmark: (1) a saved layout of 50 panes in 20 tabbed containers taken from XML text
// to a laid-out, painted frame, with the time of each step; (2) layouts of growing size (all
// panes in one tabbed container, sizes from the command line or 100 to 4000) from XML text to a
// laid-out, painted frame, to show how the time grows; (3) a frame with 20 docked panes resized
// through 100 sizes, milliseconds per relayout and paint. Baseline in the same run: a plain
// Win32 frame placing as many child windows in one DeferWindowPos batch and painting them. Run
// it twice (the second time classic, through wine_classic in scripts/wine-env.sh).
#include "tests/support/TestEnv.h"
#include "tests/toolkit/dockingpane/DockingManagerTestHost.h"
#include "tests/toolkit/dockingpane/DockingXmlDocument.h"
#include "toolkit/dockingpane/CUTKDockingPaneLayout.h"
#include "toolkit/dockingpane/CUTKDockingPaneManager.h"
#include "toolkit/dockingpane/CUTKDockingPaneTabbedContainer.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int kContainers = 20;
constexpr int kPanes = 50;
constexpr int kLoadRounds = 5;
constexpr int kSizes = 100;

double Now()
{
    LARGE_INTEGER counter, frequency;
    ::QueryPerformanceCounter(&counter);
    ::QueryPerformanceFrequency(&frequency);
    return static_cast<double>(counter.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
}

using orvane::test::RootOf;

void Paint(HWND frame)
{
    ::RedrawWindow(frame, nullptr, nullptr,
                   RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

// Docks containers panes around the client, alternating sides, and attaches the rest of the
// panes to them in turn.
void BuildLayout(dockingtest::HostFrame& host, int containers, int panes)
{
    CUTKDockingPaneManager* manager = host.m_pManager;
    std::vector<CUTKDockingPane*> docked;
    for (int i = 0; i < containers; ++i) {
        CUTKDockingPaneBase* neighbour = docked.empty() ? nullptr : docked[docked.size() / 2];
        docked.push_back(manager->CreatePane(5000 + i, CRect(0, 0, 120, 90), i % 4, neighbour));
    }
    for (int i = containers; i < panes; ++i) {
        CUTKDockingPane* pane = manager->CreatePane(5000 + i, CRect(0, 0, 120, 90), 1);
        manager->AttachPane(pane, docked[static_cast<size_t>(i % containers)]);
    }
    manager->GetLiveLayout()->Normalize();
    host.RecalcLayout();
    host.Pump();
}

std::wstring SaveXml(CUTKDockingPaneManager* manager)
{
    CComPtr<IXMLDOMDocument> doc = orvane::test::ParseXml(L"<Root/>");
    CUTKDockingPaneLayout copy(manager);
    manager->GetLayout(&copy);
    copy.SaveToXmlNode(RootOf(doc), L"Layout");
    BSTR xml = nullptr;
    RootOf(doc)->get_xml(&xml);
    std::wstring text(xml ? xml : L"");
    ::SysFreeString(xml);
    return text;
}

int CountTabbed(CUTKDockingPaneManager* manager)
{
    int count = 0;
    CUTKDockingPaneBaseList& objects = manager->GetPaneObjects();
    for (POSITION pos = objects.GetHeadPosition(); pos;)
        count += objects.GetNext(pos)->GetType() == dockingPaneTypeTabbedContainer;
    return count;
}

// XML text of a layout with count panes in one tabbed container beside the client, as the
// layout saves it.
std::wstring OneContainerXml(int count)
{
    const int top = count + 1, client = count + 2, tabbed = count + 3;
    std::wstring xml = L"<Root><Layout CompactMode=\"1\"><Summary Panes=\"" +
                       std::to_wstring(count + 3) + L"\" TopContainer=\"" +
                       std::to_wstring(top) + L"\" Client=\"" + std::to_wstring(client) +
                       L"\"/>";
    for (int i = 1; i <= count; ++i)
        xml += L"<Pane-" + std::to_wstring(i) + L" Type=\"0\" Title=\"Pane " +
               std::to_wstring(i) + L"\\n\\n\" ID=\"" + std::to_wstring(5000 + i) +
               L"\" Options=\"36\" DockingHolder=\"" + std::to_wstring(tabbed) +
               L"\" LastHolder=\"" + std::to_wstring(tabbed) + L"\"/>";
    xml += L"<Pane-" + std::to_wstring(top) + L" Type=\"2\" Horiz=\"1\" Panes=\"2\" Pane-1=\"" +
           std::to_wstring(client) + L"\" Pane-2=\"" + std::to_wstring(tabbed) + L"\"/>";
    xml += L"<Pane-" + std::to_wstring(client) + L" Type=\"4\"/>";
    xml += L"<Pane-" + std::to_wstring(tabbed) + L" Type=\"1\" DockingCX=\"200\" Panes=\"" +
           std::to_wstring(count) + L"\" Selected=\"1\"";
    for (int i = 1; i <= count; ++i)
        xml += L" Pane-" + std::to_wstring(i) + L"=\"" + std::to_wstring(i) + L"\"";
    xml += L"/></Layout></Root>";
    return xml;
}

// Time of each step of loading a layout from XML text into a shown frame, summed over loads.
struct LoadSteps {
    double parse = 0, read = 0, set = 0, layout = 0, paint = 0;
    double Total() const { return parse + read + set + layout + paint; }
};

bool LoadInto(dockingtest::HostFrame& host, const std::wstring& xml, LoadSteps& steps)
{
    const double t0 = Now();
    CComPtr<IXMLDOMDocument> doc = orvane::test::ParseXml(xml);
    const double t1 = Now();
    CUTKDockingPaneLayout layout(host.m_pManager);
    if (!layout.LoadFromXmlNode(RootOf(doc), L"Layout")) {
        std::printf("  load refused: %s\n", layout.GetLoadError().c_str());
        return false;
    }
    const double t2 = Now();
    host.m_pManager->SetLayout(&layout);
    const double t3 = Now();
    host.RecalcLayout();
    host.Pump();
    const double t4 = Now();
    Paint(host.m_hWnd);
    const double t5 = Now();
    steps.parse += t1 - t0;
    steps.read += t2 - t1;
    steps.set += t3 - t2;
    steps.layout += t4 - t3;
    steps.paint += t5 - t4;
    return true;
}

void PrintSteps(const LoadSteps& steps, int rounds)
{
    std::printf("    steps per load: XML parse %.2f, layout read %.2f, SetLayout %.2f, "
                "relayout %.2f, paint %.2f ms\n",
                steps.parse / rounds, steps.read / rounds, steps.set / rounds,
                steps.layout / rounds, steps.paint / rounds);
}

LRESULT CALLBACK PlainFrameProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return ::DefWindowProcW(hwnd, message, wParam, lParam);
}

// A named callback, not a lambda: the 32-bit build needs the system's calling convention.
BOOL CALLBACK CountShown(HWND child, LPARAM counter)
{
    *reinterpret_cast<int*>(counter) += ::IsWindowVisible(child) ? 1 : 0;
    return TRUE;
}

// The shown windows under window, at any depth.
int ShownDescendants(HWND window)
{
    int count = 0;
    ::EnumChildWindows(window, CountShown, reinterpret_cast<LPARAM>(&count));
    return count;
}

// The baseline: a frame with a view and count children placed in one batch per size, as a
// grid around the view.
double PlainFrameMsPerSize(int count)
{
    WNDCLASSW wc = {};
    wc.lpfnWndProc = PlainFrameProc;
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = L"OrvaneDockingBenchPlain";
    ::RegisterClassW(&wc);
    HWND frame = ::CreateWindowExW(0, wc.lpszClassName, L"plain", WS_OVERLAPPEDWINDOW |
                                   WS_CLIPCHILDREN | WS_VISIBLE, 20, 20, 800, 600, nullptr,
                                   nullptr, wc.hInstance, nullptr);
    std::vector<HWND> children;
    HWND view = ::CreateWindowExW(WS_EX_CLIENTEDGE, L"STATIC", L"view", WS_CHILD | WS_VISIBLE, 0,
                                  0, 10, 10, frame, nullptr, nullptr, nullptr);
    for (int i = 0; i < count; ++i)
        children.push_back(::CreateWindowExW(0, L"STATIC", L"pane", WS_CHILD | WS_VISIBLE |
                                             WS_BORDER, 0, 0, 10, 10, frame, nullptr, nullptr,
                                             nullptr));
    const double start = Now();
    for (int s = 0; s < kSizes; ++s) {
        const int width = 600 + (s * 7) % 400;
        const int height = 450 + (s * 11) % 300;
        ::SetWindowPos(frame, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER);
        RECT client;
        ::GetClientRect(frame, &client);
        HDWP batch = ::BeginDeferWindowPos(count + 1);
        const int side = count / 2;
        const int strip = 160;
        for (int i = 0; i < count; ++i) {
            const int column = i < side ? 0 : 1;
            const int row = i < side ? i : i - side;
            const int rows = column == 0 ? side : count - side;
            const int x = column == 0 ? 0 : client.right - strip;
            const int y = client.bottom * row / rows;
            const int h = client.bottom * (row + 1) / rows - y;
            batch = ::DeferWindowPos(batch, children[static_cast<size_t>(i)], nullptr, x, y,
                                     strip, h, SWP_NOZORDER | SWP_NOACTIVATE);
        }
        batch = ::DeferWindowPos(batch, view, nullptr, strip, 0, client.right - 2 * strip,
                                 client.bottom, SWP_NOZORDER | SWP_NOACTIVATE);
        ::EndDeferWindowPos(batch);
        Paint(frame);
    }
    const double elapsed = Now() - start;
    ::DestroyWindow(frame);
    return elapsed / kSizes;
}

}  // namespace

int main(int argc, char** argv)
{
    ::OleInitialize(nullptr);
    const bool classic = orvane::test::ClassicRun();
    std::printf("docking benchmark (%s)\n", classic ? "classic" : "themed");

    // (1) XML text of 50 panes in 20 containers to a laid-out, painted frame.
    std::wstring xml;
    {
        dockingtest::HostFrame source;
        if (!source.CreateHost(CRect(20, 20, 1020, 760), TRUE))
            return 1;
        BuildLayout(source, kContainers, kPanes);
        xml = SaveXml(source.m_pManager);
        std::printf("  saved layout: %d panes in %d tabbed containers, %u characters of XML\n",
                    static_cast<int>(source.m_pManager->GetPaneList().GetCount()),
                    CountTabbed(source.m_pManager), static_cast<unsigned>(xml.size()));
    }
    {
        dockingtest::HostFrame host;
        if (!host.CreateHost(CRect(20, 20, 1020, 760), TRUE))
            return 1;
        LoadSteps steps;
        for (int round = 0; round < kLoadRounds; ++round)
            if (!LoadInto(host, xml, steps))
                return 1;
        std::printf("  XML text to laid-out, painted frame: %.2f ms per load (%d panes, %d "
                    "containers)\n",
                    steps.Total() / kLoadRounds,
                    static_cast<int>(host.m_pManager->GetPaneList().GetCount()),
                    CountTabbed(host.m_pManager));
        PrintSteps(steps, kLoadRounds);
        // For pictures of the loaded layout: with ORVANE_BENCH_HOLD naming a file, that file
        // is written once the frame is painted and the frame stays up for five seconds.
        if (const char* ready = std::getenv("ORVANE_BENCH_HOLD")) {
            if (FILE* file = std::fopen(ready, "w"))
                std::fclose(file);
            const ULONGLONG until = ::GetTickCount64() + 5000;
            while (::GetTickCount64() < until) {
                host.Pump();
                ::Sleep(20);
            }
            return 0;
        }
    }

    // (2) Growing layouts, each loaded twice into a fresh frame (the second load replaces a
    // layout of the same size, as a user reloading it).
    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i)
        sizes.push_back(std::atoi(argv[i]));
    if (sizes.empty())
        sizes = {100, 300, 1000, 4000};
    for (int count : sizes) {
        dockingtest::HostFrame host;
        if (!host.CreateHost(CRect(20, 20, 1020, 760), TRUE))
            return 1;
        const std::wstring big = OneContainerXml(count);
        LoadSteps first, second;
        if (!LoadInto(host, big, first) || !LoadInto(host, big, second))
            return 1;
        std::printf("  %d panes in one tabbed container (%u characters): first load %.0f ms, "
                    "reload %.0f ms (%.2f ms per pane)\n",
                    count, static_cast<unsigned>(big.size()), first.Total(), second.Total(),
                    second.Total() / count);
        PrintSteps(second, 1);
    }

    // (3) 20 docked panes, 100 frame sizes.
    double perSize = 0;
    int windows = 0;
    {
        dockingtest::HostFrame host;
        if (!host.CreateHost(CRect(20, 20, 820, 620), TRUE))
            return 1;
        BuildLayout(host, kContainers, kContainers);
        windows = ShownDescendants(host.m_hWnd) - 1;  // the view is placed by both
        double resize = 0, relayout = 0, paint = 0;
        const double start = Now();
        for (int s = 0; s < kSizes; ++s) {
            const int width = 600 + (s * 7) % 400;
            const int height = 450 + (s * 11) % 300;
            const double t0 = Now();
            host.SetWindowPos(nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER);
            const double t1 = Now();
            host.RecalcLayout();
            const double t2 = Now();
            Paint(host.m_hWnd);
            const double t3 = Now();
            resize += t1 - t0;
            relayout += t2 - t1;
            paint += t3 - t2;
        }
        perSize = (Now() - start) / kSizes;
        std::printf("  per size: frame resize with its layout %.2f ms, relayout again %.2f ms, "
                    "paint %.2f ms\n",
                    resize / kSizes, relayout / kSizes, paint / kSizes);
    }
    const double baseline = PlainFrameMsPerSize(kContainers);
    std::printf("  20 docked panes, relayout and paint: %.2f ms per size; plain frame with 20 "
                "children in one DeferWindowPos batch: %.2f ms per size (ratio %.1f)\n",
                perSize, baseline, baseline > 0 ? perSize / baseline : 0.0);
    // The floor of the window count: the plain frame placing as many windows as the docked
    // frame shows (containers, pane windows, splitters).
    const double floor = PlainFrameMsPerSize(windows);
    std::printf("  (plain frame with %d children, as many as the docked frame shows: %.2f ms per "
                "size; its ratio to the 20, the floor of the window count: %.1f)\n",
                windows, floor, baseline > 0 ? floor / baseline : 0.0);
    ::OleUninitialize();
    return 0;
}
