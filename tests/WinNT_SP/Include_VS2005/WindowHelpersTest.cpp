// Window helpers (real windows under Xvfb) and traced message boxes.
#include "WinNT_SP/Include_VS2005/MessageBoxLayer.h"
#include "WinNT_SP/Include_VS2005/RecentLogText.h"
#include "WinNT_SP/Include_VS2005/SupportStrings.h"
#include "WinNT_SP/Include_VS2005/SystemErrorText.h"
#include "WinNT_SP/Include_VS2005/TraceLog.h"
#include "WinNT_SP/Include_VS2005/Volume.h"
#include "WinNT_SP/Include_VS2005/WindowHelpers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Drives the window helpers against real windows, and the message-box functions through a
// presenter that records each box instead of showing it. A box request passes through the style
// and text rules, reaches RecordingPresenter::Show, and the presenter's answer comes back as the
// function's result and as a log line. The presenter is a local object, so a test that installs
// one must set nullptr again before it ends. The recent log is shared too: tests that compare the
// order of its lines clear it first.
HWND MakeTopWindow()
{
    return CreateWindowExW(0, L"STATIC", L"Value %s here", WS_OVERLAPPEDWINDOW, 10, 10, 300, 200,
                           nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
}

// A placement text starts with the width and height of the screen it was made on, and one with
// other numbers is refused. The prefix is therefore built from the running display: a 1024 by 768
// screen gives "1024,768".
std::wstring ScreenPrefix()
{
    HDC dc = GetDC(nullptr);
    const std::wstring s = std::to_wstring(GetDeviceCaps(dc, HORZRES)) + L"," +
                           std::to_wstring(GetDeviceCaps(dc, VERTRES));
    ReleaseDC(nullptr, dc);
    return s;
}

// A copy of what one Show call received. The strings are owned here, so the tests can read them
// after the caller's buffers are gone.
struct Box {
    std::wstring caption;
    std::wstring text;
    UINT style;
    UINT flags;
    // Tells a null details pointer from an empty details text, which detailsText alone can't do.
    bool details;
    std::wstring detailsText;
};

// Adds one Box per call and returns the preset answer whatever buttons the style asks for, so a
// Yes/No box can come back with IDOK.
struct RecordingPresenter final : IMessageBoxPresenter {
    std::vector<Box> boxes;
    int answer = IDOK;
    int Show(const wchar_t* caption, const wchar_t* text, UINT style, UINT flags,
             const wchar_t* details, const MSGBOX_OPTIONS&) override
    {
        // A std::wstring must not be built from a null pointer, so missing details are stored as
        // empty text.
        boxes.push_back({caption, text, style, flags, details != nullptr, details ? details : L""});
        return answer;
    }
};

}  // namespace

TEST(WindowPlacementText, RoundTripAndRefusals)
{
    HWND w = MakeTopWindow();
    ASSERT_NE(w, nullptr);
    const std::wstring text = ScreenPrefix() + L",m,20,30,400,250";
    EXPECT_TRUE(SetWindowPlacementText(w, text.c_str()));
    // The window was created without WS_VISIBLE, and applying a placement must not show it.
    EXPECT_FALSE(IsWindowVisible(w));
    EXPECT_EQ(GetWindowPlacementText(w), text);
    // One fault per text: a screen size of 1,1, an unknown letter, a number too few, a number too
    // many, and a letter where a number belongs.
    for (const std::wstring& bad :
         {std::wstring(L"1,1,m,20,30,400,250"), ScreenPrefix() + L",x,20,30,400,250",
          ScreenPrefix() + L",m,20,30,400", ScreenPrefix() + L",m,20,30,400,250,1",
          ScreenPrefix() + L",m,a,30,400,250"}) {
        EXPECT_FALSE(SetWindowPlacementText(w, bad.c_str())) << bad;
    }
    // A refused text must leave the window where it was, with none of its numbers applied.
    EXPECT_EQ(GetWindowPlacementText(w), text);
    DestroyWindow(w);
    // The handle is dead by now; the answer is an empty text, not an old placement.
    EXPECT_EQ(GetWindowPlacementText(w), L"");
}

// A text edited by hand with edges and sizes of 2^31: the window lands on the monitor, its
// close button on the screen, and the text read back is the place it took.
TEST(WindowPlacementText, PlaceOffTheMonitorsIsFittedOntoThem)
{
    HWND w = MakeTopWindow();
    ASSERT_NE(w, nullptr);
    const std::wstring text =
        ScreenPrefix() + L",m,-2147483648,-2147483648,2147483647,2147483647";
    ASSERT_TRUE(SetWindowPlacementText(w, text.c_str()));
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    WINDOWPLACEMENT wp{};
    wp.length = sizeof wp;
    ASSERT_TRUE(GetWindowPlacement(w, &wp));
    // rcNormalPosition is in workspace coordinates, which count from the work area's corner and
    // not the screen's. With a 40 pixel bar along the top, a window filling the work area still
    // has top 0, and its bottom is the work area's height.
    const RECT& r = wp.rcNormalPosition;
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.top, 0);
    EXPECT_EQ(r.right, work.right - work.left);
    EXPECT_EQ(r.bottom, work.bottom - work.top);
    EXPECT_NE(RecentLogText().Text().find(L"WndPls " + text + L": off the monitors, placed at"),
              std::wstring::npos);
    // The fitted place is what gets read back, so the huge numbers don't survive into the next
    // stored text.
    const std::wstring back = GetWindowPlacementText(w);
    EXPECT_EQ(back.find(L"2147483647"), std::wstring::npos) << std::string(back.begin(), back.end());
    DestroyWindow(w);
}

TEST(WindowHelpers, ClassTextAndMoves)
{
    HWND w = MakeTopWindow();
    EXPECT_TRUE(IsWindowOfClass(w, L"Static"));
    // The whole class name has to match; a leading part of it is not enough.
    EXPECT_FALSE(IsWindowOfClass(w, L"Stati"));
    EXPECT_FALSE(IsWindowOfClass(nullptr, L"Static"));
    // The window's own text serves as the format: "Value %s here" takes the argument and becomes
    // "Value 42 here".
    FormatWindowText(w, L"42");
    wchar_t text[64];
    GetWindowTextW(w, text, 64);
    EXPECT_STREQ(text, L"Value 42 here");
    HWND child = CreateWindowExW(0, L"BUTTON", L"b", WS_CHILD | WS_VISIBLE, 5, 6, 50, 20, w,
                                 HMENU(101), nullptr, nullptr);
    // The arguments are differences, not a new place: left 5+10=15, top 6+20=26, width 50+5=55,
    // height 20-5=15.
    MoveWindowBy(child, 10, 20, 5, -5);
    RECT r;
    GetWindowRect(child, &r);
    // GetWindowRect answers in screen coordinates. Mapping the rectangle as two points brings it
    // into the parent's client area, where the child's position was given.
    MapWindowPoints(nullptr, w, reinterpret_cast<POINT*>(&r), 2);
    EXPECT_EQ(r.left, 15);
    EXPECT_EQ(r.top, 26);
    EXPECT_EQ(r.right - r.left, 55);
    EXPECT_EQ(r.bottom - r.top, 15);
    DestroyWindow(w);
}

TEST(WindowHelpers, ToolHitTestSkipsGroupBoxes)
{
    HWND parent = CreateWindowExW(0, L"STATIC", L"", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300,
                                  200, nullptr, nullptr, nullptr, nullptr);
    CreateWindowExW(0, L"BUTTON", L"group", WS_CHILD | WS_VISIBLE | BS_GROUPBOX, 0, 0, 200, 100,
                    parent, HMENU(10), nullptr, nullptr);
    HWND edit = CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE, 20, 20, 50, 20, parent,
                                HMENU(11), nullptr, nullptr);
    TOOLINFOW info = {};
    info.cbSize = sizeof info;
    // Set beforehand so that the check below can see the hit test clear it.
    info.uFlags = TTF_CENTERTIP;
    // The point 30,25 lies in both the group box (0 to 200, 0 to 100) and the edit (20 to 70, 20
    // to 40). The edit must win, and its control id 11 is the result.
    EXPECT_EQ(ToolHitTestChildAt(parent, &info, POINT{30, 25}), 11);
    // With TTF_IDISHWND set, uId holds the child's window handle instead of its id.
    EXPECT_EQ(info.uId, reinterpret_cast<UINT_PTR>(edit));
    EXPECT_TRUE(info.uFlags & TTF_IDISHWND);
    EXPECT_FALSE(info.uFlags & TTF_CENTERTIP);
    EXPECT_TRUE(info.uFlags & 0x80000000u);  // not a button
    // The hit test must also accept a null info pointer, when the caller wants only the result.
    EXPECT_EQ(ToolHitTestChildAt(parent, nullptr, POINT{150, 80}), -1);  // only the group box
    DestroyWindow(parent);
}

TEST(VolumeSlider, SetUpTwiceKeepsThePosition)
{
    // The trackbar class has to be registered before a window of it can be created.
    INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_BAR_CLASSES};
    InitCommonControlsEx(&icc);
    HWND slider = CreateWindowExW(0, TRACKBAR_CLASSW, L"", WS_POPUP, 0, 0, 200, 30, nullptr,
                                  nullptr, nullptr, nullptr);
    ASSERT_NE(slider, nullptr);
    SendMessageW(slider, TBM_SETRANGE, FALSE, MAKELPARAM(0, 100));
    SendMessageW(slider, TBM_SETPOS, TRUE, 70);
    // The first set-up replaces the range of 100 by 41 and drops the old position 70 to 0. The
    // second one below finds the range in place and must leave position 30 alone.
    SetupVolumeSlider(slider);
    EXPECT_EQ(SendMessageW(slider, TBM_GETRANGEMAX, 0, 0), 41);
    EXPECT_EQ(SendMessageW(slider, TBM_GETPOS, 0, 0), 0);
    EXPECT_EQ(SendMessageW(slider, TBM_GETNUMTICS, 0, 0), 6);  // 4 ticks and both ends
    SendMessageW(slider, TBM_SETPOS, TRUE, 30);
    SetupVolumeSlider(slider);
    EXPECT_EQ(SendMessageW(slider, TBM_GETPOS, 0, 0), 30);
    DestroyWindow(slider);
}

TEST(WindowHelpers, FormatMessageString)
{
    // The inserts follow FormatMessage: %1 takes a string by default, and %2!u! names a printf
    // type for its argument.
    EXPECT_EQ(FormatMessageString(L"%1 and %2!u!", L"one", 2u), L"one and 2");
}

TEST(TracedMessageBox, RulesAndLogLines)
{
    RecordingPresenter presenter;
    SetMessageBoxPresenter(&presenter);
    struct Case {
        UINT style;
        bool details;
        UINT dialogStyle;
    };
    // A plain MB_OK box carries details and a Yes/No box does not; MBX_SHOW_LOG adds them and
    // MBX_NO_LOG takes them away. Neither of these two bits reaches the dialog's style, and a
    // style without an icon gets MB_ICONEXCLAMATION.
    const Case cases[] = {
        {MB_OK, true, MB_OK | MB_ICONEXCLAMATION},
        {MB_YESNO, false, MB_YESNO | MB_ICONEXCLAMATION},
        {MB_YESNO | MBX_SHOW_LOG, true, MB_YESNO | MB_ICONEXCLAMATION},
        {MB_OK | MBX_NO_LOG | MB_ICONINFORMATION, false, MB_OK | MB_ICONINFORMATION},
        {MB_OKCANCEL | MB_ICONSTOP | MB_DEFBUTTON2, false,
         MB_OKCANCEL | MB_ICONSTOP | MB_DEFBUTTON2},
    };
    for (const Case& c : cases) {
        // Leaves only this round's box in the list, so index 0 is the one under test.
        presenter.boxes.clear();
        EXPECT_EQ(TracedMessageBox(c.style, L"question", nullptr, 0), IDOK);
        ASSERT_EQ(presenter.boxes.size(), 1u);
        EXPECT_EQ(presenter.boxes[0].details, c.details) << std::hex << c.style;
        EXPECT_EQ(presenter.boxes[0].style, c.dialogStyle) << std::hex << c.style;
        EXPECT_EQ(presenter.boxes[0].caption, L"Orvane Presentation Player");
        EXPECT_EQ(presenter.boxes[0].flags, MBXF_NO_CLIENT_EDGE | MBXF_COPY_BUTTON);
    }
    RecentLogText().Clear();
    // An answer of -1 means that the dialog could not be created; it is passed on to the caller
    // and logged with its own wording.
    presenter.answer = -1;
    EXPECT_EQ(AppMessageBox(L"no dialog"), -1);
    presenter.answer = IDNO;
    EXPECT_EQ(DialogMessageBox(nullptr, L"second", MB_YESNO), IDNO);
    const std::wstring log = RecentLogText().Text();
    const size_t m1 = log.find(L" Mess: no dialog\r\n");
    const size_t a1 = log.find(L" Answ: -1 UnableToCreateDialBox\r\n");
    const size_t m2 = log.find(L" Mess: second\r\n");
    const size_t a2 = log.find(L" Answ: 7 IDNO\r\n");
    ASSERT_NE(m1, std::wstring::npos) << log;
    EXPECT_LT(m1, a1);
    EXPECT_LT(a1, m2);
    EXPECT_LT(m2, a2);
    // npos is the largest size_t, so the comparison before this one would pass if the last answer
    // were missing. A missing entry earlier in the chain fails on its own, because npos is less
    // than nothing.
    EXPECT_NE(a2, std::wstring::npos);
    SetMessageBoxPresenter(nullptr);
}

// An error text of the program's layout (the engine's failed call, as a cut file gives it): the
// box says the sentence, its details begin with the code, the call and the source line, and the
// trace keeps the whole text. A box without details shows the whole text, so nothing is lost.
TEST(TracedMessageBox, ErrorCodesGoToTheDetails)
{
    RecordingPresenter presenter;
    SetMessageBoxPresenter(&presenter);
    const std::wstring sentence = L"The file ends early or its data is damaged.";
    const std::wstring codes = L"System error code: 0xC00D002F\r\nFunction: OnStatus (WMT_ERROR)"
                               L"\r\nLine 603 in CWMFSplitterFlt.cpp";
    // The blank line is what divides the sentence from the codes.
    const std::wstring text = sentence + L"\r\n\r\n" + codes;
    RecentLogText().Clear();
    EXPECT_EQ(AppMessageBox(text.c_str()), IDOK);
    ASSERT_EQ(presenter.boxes.size(), 1u);
    EXPECT_EQ(presenter.boxes[0].text, sentence);
    ASSERT_TRUE(presenter.boxes[0].details);
    // rfind with position 0 tests for a prefix: the codes come first, then a blank line and
    // whatever else the details hold.
    EXPECT_EQ(presenter.boxes[0].detailsText.rfind(codes + L"\r\n\r\n", 0), 0u)
        << presenter.boxes[0].detailsText;
    const std::wstring log = RecentLogText().Text();
    const size_t told = log.find(L" Mess: " + sentence);
    ASSERT_NE(told, std::wstring::npos) << log;
    // Searched from the message onwards, so an older entry can't satisfy the check.
    EXPECT_NE(log.find(L"Line 603 in CWMFSplitterFlt.cpp", told), std::wstring::npos) << log;

    // Both styles give a box without details, one by its buttons and one by MBX_NO_LOG. The casts
    // give the list a single element type.
    for (const UINT style : {static_cast<UINT>(MB_YESNO), static_cast<UINT>(MB_OK | MBX_NO_LOG)}) {
        presenter.boxes.clear();
        TracedMessageBox(style, text.c_str(), nullptr, 0);
        ASSERT_EQ(presenter.boxes.size(), 1u);
        EXPECT_EQ(presenter.boxes[0].text, text) << std::hex << style;
    }
    SetMessageBoxPresenter(nullptr);
}

// An engine call that failed with nothing but the system's words ("Invalid parameter." for
// E_INVALIDARG): no box says them as its sentence. The box with details says the plain
// sentence and keeps the system's words and the codes for its details; a box without details
// says the plain sentence before the whole text.
TEST(TracedMessageBox, TheSystemsWordsAloneAreNoSentence)
{
    RecordingPresenter presenter;
    SetMessageBoxPresenter(&presenter);
    std::wstring system = GetSystemErrorText(static_cast<DWORD>(E_INVALIDARG));
    // System messages end in a line break. It is removed so that exactly one blank line stands
    // between the words and the codes, as in the program's layout.
    while (!system.empty() && (system.back() == L'\r' || system.back() == L'\n')) {
        system.pop_back();
    }
    const std::wstring text = system + L"\r\n\r\nSystem error code: 0x80070057\r\nFunction: "
                                       L"AddFilterByCLSID (Null)\r\nLine 693 in IVideoReader.cpp";
    const std::wstring plain = LoadResText(IDS_ERROR_WITHOUT_WORDS);
    EXPECT_EQ(AppMessageBox(text.c_str()), IDOK);
    ASSERT_EQ(presenter.boxes.size(), 1u);
    EXPECT_EQ(presenter.boxes[0].text, plain);
    EXPECT_EQ(presenter.boxes[0].text.find(system), std::wstring::npos);
    ASSERT_TRUE(presenter.boxes[0].details);
    // Here the details start with the whole text, system words included, because the box itself no
    // longer shows them.
    EXPECT_EQ(presenter.boxes[0].detailsText.rfind(text + L"\r\n\r\n", 0), 0u)
        << presenter.boxes[0].detailsText;
    presenter.boxes.clear();
    TracedMessageBox(MB_YESNO, text.c_str(), nullptr, 0);
    ASSERT_EQ(presenter.boxes.size(), 1u);
    EXPECT_EQ(presenter.boxes[0].text, plain + L"\r\n\r\n" + text);
    SetMessageBoxPresenter(nullptr);
}

TEST(TracedMessageBox, HeadlessAnswerFromTheEnvironment)
{
    // No presenter is installed here, so the answer comes from the variable: 6 is IDYES. It is
    // removed afterwards, since the environment belongs to the process and would answer later
    // boxes too.
    SetEnvironmentVariableW(L"ORVANE_MSGBOX_ANSWER", L"6");
    EXPECT_EQ(TracedMessageBox(MB_YESNO, L"headless", nullptr, 0), IDYES);
    SetEnvironmentVariableW(L"ORVANE_MSGBOX_ANSWER", nullptr);
}

TEST(WindowHelpers, MainWindowClass)
{
    HICON icon = LoadIconW(nullptr, IDI_APPLICATION);
    ASSERT_TRUE(RegisterMainWindowClass(icon, DefWindowProcW));
    WNDCLASSEXW wc = {};
    wc.cbSize = sizeof wc;
    ASSERT_TRUE(GetClassInfoExW(GetModuleHandleW(nullptr), kMainWindowClass, &wc));
    EXPECT_EQ(wc.style, UINT(CS_HREDRAW | CS_VREDRAW));
    // Without a background brush the system does not erase the window; painting is left to the
    // window procedure.
    EXPECT_EQ(wc.hbrBackground, nullptr);
    EXPECT_EQ(wc.lpszMenuName, nullptr);
    EXPECT_EQ(wc.hIcon, icon);
    EXPECT_FALSE(RegisterMainWindowClass(icon, DefWindowProcW));  // already registered
    // Class names last as long as the process, so the name is freed for a later registration.
    UnregisterClassW(kMainWindowClass, GetModuleHandleW(nullptr));
}
