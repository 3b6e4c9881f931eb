// The docking show program as a user runs it: left open (--stay), its panes made dockable, the
// "Volume and level" pane dragged by its caption with the real pointer and dropped, once with
// the player's outline onto the bottom edge of "Bookmarks", once with docking stickers onto the
// left arm of the cross over it. While the button is held the program says what the drag shows
// and the screen shows it there (pictures of the drag and the drop go to ORVANE_SHOT_DIR when
// that is set); after the drop the program prints the layout with the pane docked where it was
// dropped. The player's own panes, dragged so, preview nothing and stay. Both panes floated,
// one dragged over the frame with Ctrl held and the other docked again by a double click on its
// caption: the one left floating stays above the frame. Closing the frame ends the program.
#include "tests/toolkit/common/ProgramRun.h"
#include "tests/toolkit/dockingpane/RealInputSupport.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <utility>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace orvane::test::realinput;

constexpr DWORD kLimitMs = 30000;

std::wstring Folder() { return orvane::test::TestFolder(L"docking-showcase-"); }

std::wstring ShowcasePath()
{
    return orvane::test::SiblingProgram(L"toolkit_docking_manager_showcase.exe");
}

bool ParseRect(const std::string& text, CRect* rect)
{
    return std::sscanf(text.c_str(), "%ld,%ld,%ld,%ld", &rect->left, &rect->top, &rect->right,
                       &rect->bottom) == 4;
}

// The rest of the last line of the text that starts with the prefix, or "".
std::string LastLine(const std::string& text, const std::string& prefix)
{
    std::istringstream lines(text);
    std::string line;
    std::string found;
    while (std::getline(lines, line)) {
        if (line.rfind(prefix, 0) == 0) {
            found = line.substr(prefix.size());
        }
    }
    return found;
}

// One run of the show program, its output in a file; it says it is ready in another.
class ShowRun {
public:
    explicit ShowRun(const std::wstring& options)
        : m_ready(Folder() + L"show.ready"),
          m_run(ShowcasePath(), L"docked \"" + ReadyPath() + L"\" --stay " + options,
                Folder() + L"show.out")
    {
    }

    bool Started() const { return m_run.Started(); }
    std::string Out() const { return m_run.Out(); }
    bool Ready() const { return ::GetFileAttributesW(m_ready.c_str()) != INVALID_FILE_ATTRIBUTES; }
    HWND Frame() const { return m_run.Window(L"docked"); }
    // Waits until the output says what the test asks (bounded); the output then.
    template <class Test>
    std::string WaitOut(Test test, DWORD ms = kLimitMs) const
    {
        return m_run.WaitOut(test, ms);
    }
    // The exit code once the program ended within the time; -1 when it did not.
    int Wait(DWORD ms = kLimitMs) const { return m_run.Wait(ms); }

private:
    // A run starts with no ready file of an earlier one.
    static std::wstring ReadyPath()
    {
        const std::wstring path = Folder() + L"show.ready";
        ::DeleteFileW(path.c_str());
        return path;
    }

    std::wstring m_ready;
    orvane::test::ProgramRun m_run;
};

// What the screen shows in a rectangle, row by row (0x00RRGGBB).
std::vector<DWORD> Screen(const CRect& rect)
{
    std::vector<DWORD> pixels(static_cast<size_t>(rect.Width()) * rect.Height());
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = rect.Width();
    info.bmiHeader.biHeight = -rect.Height();
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HDC screen = ::GetDC(nullptr);
    HDC dc = ::CreateCompatibleDC(screen);
    HBITMAP bitmap = ::CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap != nullptr) {
        HGDIOBJ old = ::SelectObject(dc, bitmap);
        ::BitBlt(dc, 0, 0, rect.Width(), rect.Height(), screen, rect.left, rect.top, SRCCOPY);
        ::GdiFlush();
        const auto* p = static_cast<const DWORD*>(bits);
        std::transform(p, p + pixels.size(), pixels.begin(),
                       [](DWORD v) { return v & 0xFFFFFFu; });
        ::SelectObject(dc, old);
        ::DeleteObject(bitmap);
    }
    ::DeleteDC(dc);
    ::ReleaseDC(nullptr, screen);
    return pixels;
}

// How many pixels of a part of the frame's picture (screen rectangles) differ between two
// looks.
int Changed(const std::vector<DWORD>& before, const std::vector<DWORD>& now, const CRect& frame,
            CRect part)
{
    part.IntersectRect(part, frame);
    int changed = 0;
    for (int y = part.top; y < part.bottom; ++y) {
        for (int x = part.left; x < part.right; ++x) {
            const size_t i = static_cast<size_t>(y - frame.top) * frame.Width() + (x - frame.left);
            changed += before[i] != now[i] ? 1 : 0;
        }
    }
    return changed;
}

// Pane rectangles of the last layout the program printed (the frame's client area).
CRect PaneRect(const std::string& out, int id)
{
    std::string text = LastLine(out, "pane " + std::to_string(id) + ": ");
    CRect rect;
    EXPECT_TRUE(ParseRect(text, &rect)) << "no place of pane " << id << " in:\n" << out;
    return rect;
}

// What the screen shows in the frame once two looks 100 ms apart agree (at most 3 s).
std::vector<DWORD> Settled(const CRect& frame)
{
    std::vector<DWORD> last = Screen(frame);
    for (int i = 0; i < 30; ++i) {
        ::Sleep(100);
        std::vector<DWORD> now = Screen(frame);
        if (now == last) {
            break;
        }
        last = std::move(now);
    }
    return last;
}

// The rectangles of a drag line: its outline, and each sticker with its lit part.
struct DragShown {
    CRect outline;
    std::vector<std::pair<CRect, int>> stickers;
};

DragShown ReadDrag(const std::string& drag)
{
    DragShown shown;
    const size_t at = drag.find("outline ");
    EXPECT_NE(at, std::string::npos) << drag;
    if (at == std::string::npos || !ParseRect(drag.substr(at + 8), &shown.outline)) {
        return shown;
    }
    const size_t count = drag.find(" stickers ");
    EXPECT_NE(count, std::string::npos) << drag;
    if (count == std::string::npos) {
        return shown;
    }
    std::istringstream words(drag.substr(count + 10));
    int stickers = 0;
    words >> stickers;
    for (int i = 0; i < stickers; ++i) {
        std::string place;
        std::string word;
        int part = 0;
        words >> place >> word >> part;
        CRect sticker;
        EXPECT_TRUE(ParseRect(place, &sticker)) << drag;
        shown.stickers.push_back({sticker, part});
    }
    return shown;
}

struct DragCase {
    const char* name;
    const wchar_t* options;
    // Where the pointer goes, from the container of "Bookmarks" (screen): the drop place.
    CPoint (*drop)(const CRect& bookmarks);
    // Whether the pane docks there (the player's panes stay where they are), and with
    // stickers shown.
    bool docks;
    bool stickers;
    // The pane dropped where it was: its place against Bookmarks' after the drop.
    void (*check)(const CRect& dropped, const CRect& bookmarks);
};

void RunDrag(const DragCase& c)
{
    ShowRun run(c.options);
    ASSERT_TRUE(run.Started()) << "no show program at "
                               << std::string(ShowcasePath().begin(), ShowcasePath().end());
    std::string out = run.WaitOut([&run](const std::string& o) {
        return run.Ready() && o.find("caption 4000: ") != std::string::npos;
    });
    ASSERT_TRUE(run.Ready()) << out;
    HWND frame = run.Frame();
    ASSERT_NE(frame, nullptr) << out;
    ::SetWindowPos(frame, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    ::SetForegroundWindow(frame);
    CRect dragged;
    CRect bookmarks;
    ASSERT_TRUE(ParseRect(LastLine(out, "caption 4002: "), &dragged)) << out;
    ASSERT_TRUE(ParseRect(LastLine(out, "container 4000: "), &bookmarks)) << out;
    CRect frameRect;
    ::GetWindowRect(frame, &frameRect);
    const std::vector<DWORD> before = Settled(frameRect);

    // Pressed on the caption's title and moved off it, as a hand starts a drag; once the drag
    // runs, moved in steps to the drop place.
    const CPoint from(dragged.left + 40, dragged.CenterPoint().y);
    const CPoint to = c.drop(bookmarks);
    MoveTo(from);
    ::Sleep(100);
    Button(MOUSEEVENTF_LEFTDOWN);
    ::Sleep(100);
    CPoint moved = from;
    for (int i = 1; i <= 4; ++i) {
        moved = CPoint(from.x + 4 * i, from.y - 4 * i);
        SendMouseMove(moved);
        ::Sleep(60);
    }
    out = run.WaitOut([](const std::string& o) {
        return LastLine(o, "drag ").find("tracking 1") != std::string::npos;
    });
    ASSERT_NE(LastLine(out, "drag ").find("tracking 1"), std::string::npos) << out;
    for (int i = 1; i <= 12; ++i) {
        SendMouseMove(CPoint(moved.x + (to.x - moved.x) * i / 12,
                             moved.y + (to.y - moved.y) * i / 12));
        ::Sleep(60);
    }

    std::string drag;
    std::vector<DWORD> held;
    if (c.docks) {
        // The program says what the drag shows once the last move is handled; the screen
        // shows it there.
        out = run.WaitOut([](const std::string& o) {
            return LastLine(o, "drag ").find("target pane 4000") != std::string::npos;
        });
        drag = LastLine(out, "drag ");
        EXPECT_NE(drag.find("tracking 1"), std::string::npos) << drag;
        ASSERT_NE(drag.find("target pane 4000"), std::string::npos) << out;
        const DragShown shown = ReadDrag(drag);
        ASSERT_FALSE(shown.outline.IsRectEmpty()) << drag;
        held = Settled(frameRect);
        EXPECT_GE(Changed(before, held, frameRect, shown.outline),
                  shown.outline.Width() + shown.outline.Height())
            << "the outline is not on the screen: " << drag;
        EXPECT_EQ(shown.stickers.size(), c.stickers ? 5u : 0u) << drag;
        int lit = 0;
        for (const auto& [sticker, part] : shown.stickers) {
            EXPECT_GE(Changed(before, held, frameRect, sticker),
                      sticker.Width() * sticker.Height() / 4)
                << "a sticker is not on the screen: " << drag;
            lit += part != 0 ? 1 : 0;
        }
        EXPECT_EQ(lit, c.stickers ? 1 : 0) << drag;
    } else {
        held = Settled(frameRect);
    }
    ShootScreen(frameRect, std::string("docking-showcase-drag-") + c.name);
    Button(MOUSEEVENTF_LEFTUP);

    // Released: the drag ends, with the layout printed again where the pane docked.
    out = run.WaitOut([](const std::string& o) {
        return LastLine(o, "drag ").find("tracking 0") != std::string::npos;
    });
    ASSERT_NE(LastLine(out, "drag ").find("tracking 0"), std::string::npos) << out;
    ShootScreen(frameRect, std::string("docking-showcase-dropped-") + c.name);
    if (c.docks) {
        ASSERT_NE(out.find("layout changed"), std::string::npos) << out;
        const std::string after = out.substr(out.rfind("layout changed"));
        c.check(PaneRect(after, 4002), PaneRect(after, 4000));
        std::printf("%s: %s\n%s", c.name, drag.c_str(), after.c_str());
    } else {
        // Nothing previewed on the way, nothing moved.
        std::istringstream lines(out);
        std::string line;
        while (std::getline(lines, line)) {
            if (line.rfind("drag ", 0) == 0) {
                EXPECT_NE(line.find("outline 0,0,0,0 target none"), std::string::npos) << line;
            }
        }
        EXPECT_EQ(out.find("layout changed"), std::string::npos) << out;
        std::printf("%s: %s\n", c.name, LastLine(out, "drag ").c_str());
    }

    // Closing the frame ends the program.
    ::PostMessageW(frame, WM_CLOSE, 0, 0);
    EXPECT_EQ(run.Wait(), 0) << run.Out();
}

struct TopLevelSearch {
    DWORD pid;
    CRect rect;
    HWND found;
};

// A function, not a lambda: the 32-bit build takes no lambda as a stdcall callback.
BOOL CALLBACK NoteTopLevelAt(HWND hwnd, LPARAM lParam)
{
    auto* s = reinterpret_cast<TopLevelSearch*>(lParam);
    DWORD pid = 0;
    ::GetWindowThreadProcessId(hwnd, &pid);
    CRect window;
    ::GetWindowRect(hwnd, &window);
    if (pid == s->pid && window == s->rect && ::IsWindowVisible(hwnd)) {
        s->found = hwnd;
        return FALSE;
    }
    return TRUE;
}

// The top-level window of the frame's process that lies at the rectangle (screen), or null.
HWND TopLevelAt(HWND frame, const CRect& rect)
{
    TopLevelSearch search{0, rect, nullptr};
    ::GetWindowThreadProcessId(frame, &search.pid);
    ::EnumWindows(NoteTopLevelAt, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// A point of the window's caption, as its own hit test answers, a little in from its left.
CPoint CaptionPointOf(HWND window)
{
    CRect rect;
    ::GetWindowRect(window, &rect);
    const int x = rect.left + std::min(40, static_cast<int>(rect.Width()) / 3);
    for (int y = rect.top + 1; y < rect.top + 40 && y < rect.bottom; ++y) {
        if (::SendMessageW(window, WM_NCHITTEST, 0, MAKELPARAM(x, y)) == HTCAPTION) {
            return CPoint(x, y + 2);
        }
    }
    ADD_FAILURE() << "no caption found in the floating frame";
    return CPoint(x, rect.top + 8);
}

// Two clicks a hand's pace apart, well within the double-click time: a press on a floating
// frame's caption starts a drag, which has ended by the second press.
void DoubleClick(const CPoint& at)
{
    MoveTo(at);
    ::Sleep(100);
    Buttons({MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP});
    ::Sleep(80);
    Buttons({MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP});
}

// How far down the desktop's top-level windows lie, top first; -1 for one not found.
int ZOrderOf(HWND window)
{
    int place = 0;
    for (HWND w = ::GetTopWindow(nullptr); w != nullptr; w = ::GetWindow(w, GW_HWNDNEXT)) {
        if (w == window) {
            return place;
        }
        ++place;
    }
    return -1;
}

TEST(DockingShowcase, APaneDraggedByItsCaptionDocksWhereItIsDropped)
{
    Watchdog watchdog(300000);
    const DragCase cases[] = {
        {"outline", L"--dockable",
         [](const CRect& bookmarks) {
             // Inside the bottom edge of Bookmarks' container.
             return CPoint(bookmarks.CenterPoint().x, bookmarks.bottom - 8);
         },
         true, false,
         [](const CRect& dropped, const CRect& bookmarks) {
             EXPECT_GE(dropped.top, bookmarks.bottom) << "below Bookmarks";
             EXPECT_EQ(dropped.left, bookmarks.left);
             EXPECT_EQ(dropped.right, bookmarks.right);
         }},
        {"stickers", L"--dockable --stickers",
         [](const CRect& bookmarks) {
             // The left arm of the cross in its middle.
             return CPoint(bookmarks.CenterPoint().x - 32, bookmarks.CenterPoint().y);
         },
         true, true,
         [](const CRect& dropped, const CRect& bookmarks) {
             EXPECT_LE(dropped.right, bookmarks.left) << "left of Bookmarks";
             EXPECT_EQ(dropped.top, bookmarks.top);
             EXPECT_EQ(dropped.bottom, bookmarks.bottom);
         }},
        {"player", L"",
         [](const CRect& bookmarks) {
             return CPoint(bookmarks.CenterPoint().x, bookmarks.bottom - 8);
         },
         false, false, nullptr},
    };
    for (const DragCase& c : cases) {
        SCOPED_TRACE(c.name);
        RunDrag(c);
    }
}

// A user's road through the show program: Bookmarks and Volume and level floated by a double
// click on their captions, Bookmarks dragged by its frame's caption over the frame with Ctrl
// held (it moves and stays floating), then Volume and level docked again by a double click on
// its floating caption. Bookmarks' frame stays shown and above the frame, in the desktop's
// order and where it lies on the screen.
TEST(DockingShowcase, AFloatingPaneStaysAboveItsFrameWhenAnotherDocks)
{
    Watchdog watchdog(120000);
    ShowRun run(L"--dockable");
    ASSERT_TRUE(run.Started());
    std::string out = run.WaitOut([&run](const std::string& o) {
        return run.Ready() && o.find("caption 4000: ") != std::string::npos;
    });
    ASSERT_TRUE(run.Ready()) << out;
    HWND frame = run.Frame();
    ASSERT_NE(frame, nullptr) << out;
    ::SetForegroundWindow(frame);

    // Each floated by a double click on its docked caption.
    for (const int id : {4000, 4002}) {
        const std::string prefix = "caption " + std::to_string(id) + ": ";
        CRect caption;
        ASSERT_TRUE(ParseRect(LastLine(out, prefix), &caption)) << out;
        DoubleClick(CPoint(caption.left + 40, caption.CenterPoint().y));
        const std::string floating = "floating " + std::to_string(id) + ": ";
        out = run.WaitOut([&floating](const std::string& o) {
            return !LastLine(o, floating).empty() &&
                   o.rfind(floating) > o.rfind("layout changed");
        });
        ASSERT_FALSE(LastLine(out, floating).empty()) << "pane " << id << " did not float\n"
                                                      << out;
    }
    CRect bookmarksRect;
    CRect volumeRect;
    ASSERT_TRUE(ParseRect(LastLine(out, "floating 4000: "), &bookmarksRect)) << out;
    ASSERT_TRUE(ParseRect(LastLine(out, "floating 4002: "), &volumeRect)) << out;
    HWND bookmarks = TopLevelAt(frame, bookmarksRect);
    HWND volume = TopLevelAt(frame, volumeRect);
    ASSERT_NE(bookmarks, nullptr) << out;
    ASSERT_NE(volume, nullptr) << out;
    // The frame was activated by the press on Volume's caption: both floating frames above it.
    ASSERT_LT(ZOrderOf(bookmarks), ZOrderOf(frame)) << "Bookmarks fell behind the frame";
    ASSERT_LT(ZOrderOf(volume), ZOrderOf(frame)) << "Volume fell behind the frame";

    // Bookmarks dragged by its caption over the middle of the frame, Ctrl held: it only moves.
    CRect frameRect;
    ::GetWindowRect(frame, &frameRect);
    const CPoint from = CaptionPointOf(bookmarks);
    const CPoint to(frameRect.CenterPoint().x, frameRect.CenterPoint().y - 40);
    KeyEvent(VK_CONTROL, false);
    MoveTo(from);
    ::Sleep(100);
    Button(MOUSEEVENTF_LEFTDOWN);
    ::Sleep(100);
    for (int i = 1; i <= 12; ++i) {
        SendMouseMove(CPoint(from.x + (to.x - from.x) * i / 12, from.y + (to.y - from.y) * i / 12));
        ::Sleep(60);
    }
    Button(MOUSEEVENTF_LEFTUP);
    KeyEvent(VK_CONTROL, true);
    out = run.WaitOut([](const std::string& o) {
        return LastLine(o, "drag ").find("tracking 0") != std::string::npos;
    });
    ASSERT_NE(LastLine(out, "drag ").find("tracking 0"), std::string::npos) << out;
    const CRect floatedAt = bookmarksRect;
    out = run.WaitOut([&floatedAt](const std::string& o) {
        CRect moved;
        return ParseRect(LastLine(o, "floating 4000: "), &moved) && moved != floatedAt;
    });
    ASSERT_TRUE(ParseRect(LastLine(out, "floating 4000: "), &bookmarksRect)) << out;
    ASSERT_NE(bookmarksRect, floatedAt) << "Bookmarks was not dragged\n" << out;
    ASSERT_TRUE(CRect().IntersectRect(bookmarksRect, frameRect)) << "not dragged over the frame";
    ASSERT_EQ(TopLevelAt(frame, bookmarksRect), bookmarks) << "Bookmarks' frame was made anew";

    // Volume and level docked again by a double click on its floating caption.
    DoubleClick(CaptionPointOf(volume));
    out = run.WaitOut([](const std::string& o) {
        const size_t last = o.rfind("layout changed");
        return last != std::string::npos &&
               o.find("floating 4002: ", last) == std::string::npos &&
               o.find("container 4002: ", last) != std::string::npos;
    });
    const std::string after = out.substr(out.rfind("layout changed"));
    ASSERT_EQ(after.find("floating 4002: "), std::string::npos) << "Volume did not dock\n" << out;
    // Whatever the frame does with the activation, let it settle.
    ::Sleep(500);

    EXPECT_TRUE(::IsWindowVisible(bookmarks));
    const int bookmarksPlace = ZOrderOf(bookmarks);
    const int framePlace = ZOrderOf(frame);
    std::printf("after the steps: Bookmarks' frame %d in the desktop's order, the frame %d\n",
                bookmarksPlace, framePlace);
    ASSERT_GE(bookmarksPlace, 0);
    EXPECT_LT(bookmarksPlace, framePlace) << "Bookmarks' floating frame lies behind the frame";
    // What the screen shows at Bookmarks' caption is its own frame.
    const CPoint caption = CaptionPointOf(bookmarks);
    EXPECT_EQ(::GetAncestor(::WindowFromPoint(caption), GA_ROOT), bookmarks)
        << "Bookmarks' caption is covered";
    CRect both;
    both.UnionRect(&frameRect, &bookmarksRect);
    ShootScreen(both, "docking-showcase-floating-above");

    ::PostMessageW(frame, WM_CLOSE, 0, 0);
    EXPECT_EQ(run.Wait(), 0) << run.Out();
}

}  // namespace
