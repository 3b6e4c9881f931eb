// The extended message box under Xvfb: button sets with their Escape and close rules, the
// details fold, the copy button and its tooltip, the check box, and the layout bounds. Each case
// runs the real modal box; a timer on the test thread plays the user.
#include "WinNT_SP/Include_VS2005/FileSystem.h"
#include "WinNT_SP/Include_VS2005/ui/MsgBoxExt.h"
#include "WinNT_SP/Include_VS2005/ui/SupportUiResource.h"
#include "tests/WinNT_SP/Include_VS2005/ui/UiTestApp.h"
#include "tests/WinNT_SP/Include_VS2005/ui/UiTestWindow.h"
#include "WinNT_SP/Include_VS2005/WindowHelpers.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <functional>
#include <string>

using namespace orvane::test;

namespace {

// Script state shared by RunBox and the PlayUser timer: the steps, the index of the next one, and
// the caption by which the box is found. It is global because a timer procedure gets no pointer of
// its own to carry a test's data. All three must be set before the modal call, since that call
// does not return until the box is closed and the ticks arrive inside its message loop.
std::vector<std::function<void(HWND)>> g_steps;
size_t g_nextStep = 0;
std::wstring g_caption;
// Created on first use and then shared by every run. Steps also reach it, to pause their own
// ticks.
HWND g_timerWindow = nullptr;

// Matches the standard dialog class and the exact caption among the top-level windows, so
// g_caption must equal the title the box is really given. With any other title the result is null
// and no step runs.
HWND FindBox()
{
    return FindWindowW(L"#32770", g_caption.c_str());
}

// One step per tick, so the box's own modal loop handles what a step posts (keys go through
// the dialog manager there). A last tick ends a box that is still open.
void CALLBACK PlayUser(HWND timerWindow, UINT, UINT_PTR id, DWORD)
{
    // No box means it has been answered. The timer stops and the steps left over are dropped,
    // which lets a test add a step that runs only if the box survived the one before.
    HWND box = FindBox();
    if (!box) {
        KillTimer(timerWindow, id);
        return;
    }
    if (g_nextStep < g_steps.size()) {
        // The index moves on before the step is called. A step that pumps messages can let another
        // tick in, and that tick must find the next step, not run the same one again.
        g_steps[g_nextStep++](box);
        return;
    }
    // Stopped first, so the failure is reported once and not again on each tick while the dialog
    // closes.
    KillTimer(timerWindow, id);
    ADD_FAILURE() << "the box was still open after its last step";
    // Ends the modal call so the test run can go on. -2 is no button id, so a check on the result
    // fails too.
    EndDialog(box, -2);
}

using Step = std::function<void(HWND)>;

void StartSteps()
{
    // A window timer: the framework's loop gives window-less messages to the thread object.
    if (!g_timerWindow) {
        // A message-only window is never shown and FindWindowW does not find it. Being separate
        // from the box, it keeps its timer whatever happens to the box.
        g_timerWindow = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                        GetModuleHandleW(nullptr), nullptr);
    }
    // Setting the same id on the same window replaces a running timer, so repeated starts do not
    // add up. DispatchMessage calls PlayUser directly for each tick.
    SetTimer(g_timerWindow, 1, 40, PlayUser);
}

// Runs one modal box from start to end and returns what ShowMsgBoxExt gave. The call blocks while
// PlayUser feeds the steps to the box, so on return the values that steps stored in the test's
// locals are ready to check.
int RunBox(const wchar_t* text, UINT style, DWORD flags, const wchar_t* details,
           std::vector<Step> steps, MSGBOX_EXT_OPTIONS* options = nullptr)
{
    EnsureUiTestApp();
    g_steps = std::move(steps);
    g_nextStep = 0;
    g_caption = L"Orvane test box";
    StartSteps();
    const int result = ShowMsgBoxExt(options, text, g_caption.c_str(), style, flags, details);
    // The box can close between two ticks, leaving the timer running. g_steps also still holds
    // lambdas that refer to the calling test's locals, so no tick may play them after that test
    // has ended.
    KillTimer(g_timerWindow, 1);
    return result;
}

// Posts the key instead of sending it: a sent message would go straight to the control's window
// procedure and miss the dialog manager, which turns Escape and Enter into commands. The focused
// control gets the key if it belongs to the box; with no focus, or focus elsewhere, the box itself
// does.
void PostKey(HWND box, UINT key)
{
    HWND focus = GetFocus();
    PostMessageW(focus && IsChild(box, focus) ? focus : box, WM_KEYDOWN, key, 0);
}

// Holds up to 511 characters and cuts the rest, which is enough for captions and short messages.
// It reads the contents of edit controls as well, since the windows belong to this process.
std::wstring Text(HWND window)
{
    wchar_t text[512];
    GetWindowTextW(window, text, 512);
    return text;
}

bool CloseGrayed(HWND box)
{
    // FALSE returns the menu the window is using; TRUE would reset it to the default and lose the
    // grayed state. If there is no close item at all, GetMenuState returns -1, whose bits include
    // MF_GRAYED, so that counts as grayed too.
    return (GetMenuState(GetSystemMenu(box, FALSE), SC_CLOSE, MF_BYCOMMAND) & MF_GRAYED) != 0;
}

// Returns an empty string when the clipboard holds no Unicode text, and the marker "<busy>" when
// it cannot be opened, so a failed comparison shows which of the two happened.
std::wstring ClipboardText()
{
    std::wstring text;
    if (!OpenClipboard(nullptr)) {
        return L"<busy>";
    }
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        // The handle stays the clipboard's property: the text is copied while it is locked, and
        // the handle is not freed.
        text = static_cast<const wchar_t*>(GlobalLock(data));
        GlobalUnlock(data);
    }
    CloseClipboard();
    return text;
}

int Height(HWND window)
{
    // The outer rectangle, with caption and frame, in screen pixels. Tests compare such heights
    // only with each other.
    RECT rc;
    GetWindowRect(window, &rc);
    return rc.bottom - rc.top;
}

int Width(HWND window)
{
    RECT rc;
    GetWindowRect(window, &rc);
    return rc.right - rc.left;
}

}  // namespace

// Each case first tries Escape. MB_OKCANCEL closes at once with IDCANCEL, and the second step
// never runs. MB_YESNO ignores Escape, so the second step clicks button 1, "No", and the result is
// IDNO. A single OK button answers Escape with IDOK although its close item is grayed.
TEST(MsgBoxExt, ButtonSetsEscapeAndCloseRules)
{
    struct Case {
        UINT type;
        std::vector<std::wstring> captions;
        int escape;  // 0: Escape is ignored
        bool closeGrayed;
        int press;  // 0-based button pressed when Escape is ignored
        int pressResult;
    } cases[] = {
        {MB_OK, {L"OK"}, IDOK, true, 0, 0},
        {MB_OKCANCEL, {L"OK", L"Cancel"}, IDCANCEL, false, 0, 0},
        {MB_ABORTRETRYIGNORE, {L"&Abort", L"&Retry", L"&Ignore"}, 0, true, 2, IDIGNORE},
        {MB_YESNOCANCEL, {L"&Yes", L"&No", L"Cancel"}, IDCANCEL, false, 0, 0},
        {MB_YESNO, {L"&Yes", L"&No"}, 0, true, 1, IDNO},
        {MB_RETRYCANCEL, {L"&Retry", L"Cancel"}, IDCANCEL, false, 0, 0},
    };
    for (const Case& c : cases) {
        std::vector<Step> steps = {
            [&](HWND box) {
                // The button ids are consecutive, so an index reaches all four. Those past the end
                // of the captions must be hidden: for MB_YESNO, buttons 2 and 3.
                for (int i = 0; i < 4; ++i) {
                    HWND button = GetDlgItem(box, IDC_MBX_BUTTON1 + i);
                    const bool used = i < static_cast<int>(c.captions.size());
                    // Looks at the button's own style bit. IsWindowVisible would also depend on
                    // the box being visible.
                    EXPECT_EQ((GetWindowLongW(button, GWL_STYLE) & WS_VISIBLE) != 0, used)
                        << c.type << " " << i;
                    if (used) {
                        EXPECT_EQ(Text(button), c.captions[i]) << c.type;
                    }
                }
                EXPECT_EQ(CloseGrayed(box), c.closeGrayed) << c.type;
                PostKey(box, VK_ESCAPE);
            },
            [&](HWND box) {
                // Only a box that survived Escape gets here, so an expected Escape answer is a
                // failure at this point.
                EXPECT_EQ(c.escape, 0) << "still open after Escape: " << c.type;
                SendMessageW(GetDlgItem(box, IDC_MBX_BUTTON1 + c.press), BM_CLICK, 0, 0);
            },
        };
        const int result =
            RunBox(L"Line one\nline two", c.type | MB_ICONEXCLAMATION, 0, nullptr, steps);
        // The expected id is the Escape answer where there is one, otherwise that of the button
        // pressed in the second step.
        EXPECT_EQ(result, c.escape ? c.escape : c.pressResult) << c.type;
    }
}

TEST(MsgBoxExt, DefaultButtonAndCustomDisabledCaptions)
{
    MSGBOX_EXT_OPTIONS options;
    options.captions[0] = L"Keep";
    options.captions[1] = L"Drop";
    options.captions[2] = L"Later";
    // A bit mask over the buttons from the left: 2 is bit 1, so the second button, "Drop", is
    // disabled.
    options.disabledMask = 2;
    const int result = RunBox(L"Choose", MB_YESNOCANCEL | MB_DEFBUTTON3, 0, nullptr,
                              {[](HWND box) {
                                  EXPECT_EQ(Text(GetDlgItem(box, IDC_MBX_BUTTON1)), L"Keep");
                                  EXPECT_EQ(Text(GetDlgItem(box, IDC_MBX_BUTTON3)), L"Later");
                                  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(box, IDC_MBX_BUTTON2)));
                                  // The low word of the reply is the default button's id; the high
                                  // word only flags that there is one.
                                  EXPECT_EQ(LOWORD(SendMessageW(box, DM_GETDEFID, 0, 0)),
                                            IDC_MBX_BUTTON3);
                                  PostKey(box, VK_RETURN);
                              }},
                              &options);
    // New captions leave the answers as they were: the third button now reads "Later" but still
    // returns the IDCANCEL of MB_YESNOCANCEL.
    EXPECT_EQ(result, IDCANCEL);
}

// The dialog manager's IDOK (Enter with the focus off the buttons, or a caller that answers the
// box by its command) gives the default button's answer; with that button disabled, nothing.
TEST(MsgBoxExt, OkCommandAnswersWithTheDefaultButton)
{
    struct Case {
        UINT style;
        DWORD disabledMask;
        int result;
    } cases[] = {
        {MB_OK, 0, IDOK},
        {MB_YESNO | MB_DEFBUTTON2, 0, IDNO},
        {MB_YESNOCANCEL | MB_DEFBUTTON3, 0, IDCANCEL},
        // The default is disabled: IDOK leaves the box open, the second button answers.
        {MB_YESNO, 1, IDNO},
    };
    // The first three cases close on the posted IDOK. In the last one, mask 1 disables "Yes", the
    // default, so the box stays open and the click on the second button gives IDNO.
    for (const Case& c : cases) {
        MSGBOX_EXT_OPTIONS options;
        options.disabledMask = c.disabledMask;
        const int result =
            RunBox(L"Answer me", c.style, 0, nullptr,
                   {[](HWND box) { PostMessageW(box, WM_COMMAND, IDOK, 0); },
                    [](HWND box) {
                        // Reached only while the box is still open, after an IDOK that answered
                        // nothing.
                        SendMessageW(GetDlgItem(box, IDC_MBX_BUTTON2), BM_CLICK, 0, 0);
                    }},
                   &options);
        EXPECT_EQ(result, c.result) << std::hex << c.style;
    }
}

// Takes the box through folded, unfolded and folded again. The copy button follows the fold:
// folded it copies the message, unfolded it copies the details, and its tooltip changes to match.
// Heights and copied texts are kept in locals and compared after the box has closed.
TEST(MsgBoxExt, DetailsFoldCopyAndTooltip)
{
    const wchar_t* details = L"12:00:00.000 Reader opened\r\n12:00:01.000 Graph built";
    int folded = 0;
    int unfolded = 0;
    std::wstring copiedFolded;
    std::wstring copiedUnfolded;
    // Reads the tooltip of the copy button. The text stays empty if the box owns no tooltip
    // window, which makes the comparison fail.
    auto tipText = [](HWND box) {
        wchar_t text[128] = L"";
        TOOLINFOW info = {};
        info.cbSize = sizeof(info);
        info.hwnd = box;
        // The tooltip control finds the tool by the pair of hwnd and uId, here the box and the
        // button's window handle.
        info.uId = reinterpret_cast<UINT_PTR>(GetDlgItem(box, IDC_MBX_COPY));
        info.lpszText = text;
        // A tooltip is a top-level popup and not a child of the box, so GetDlgItem cannot reach
        // it. All tooltip windows are walked and the one owned by this box is asked.
        for (HWND w = FindWindowExW(nullptr, nullptr, TOOLTIPS_CLASSW, nullptr); w;
             w = FindWindowExW(nullptr, w, TOOLTIPS_CLASSW, nullptr)) {
            if (GetWindow(w, GW_OWNER) == box) {
                SendMessageW(w, TTM_GETTEXTW, 128, reinterpret_cast<LPARAM>(&info));
            }
        }
        return std::wstring(text);
    };
    const int result = RunBox(
        L"The file could not be played.\nSee the details.", MB_OK | MB_ICONHAND,
        MBXF_COPY_BUTTON, details,
        {[&](HWND box) {
             HWND toggle = GetDlgItem(box, IDC_MBX_DETAILS_TOGGLE);
             EXPECT_TRUE(GetWindowLongW(toggle, GWL_STYLE) & WS_VISIBLE);
             EXPECT_FALSE(GetWindowLongW(GetDlgItem(box, IDC_MBX_DETAILS), GWL_STYLE) &
                          WS_VISIBLE);
             folded = Height(box);
             // BM_CLICK is sent, so the copy is finished by the time the clipboard is read on the
             // next line.
             SendMessageW(GetDlgItem(box, IDC_MBX_COPY), BM_CLICK, 0, 0);
             copiedFolded = ClipboardText();
             EXPECT_EQ(tipText(box), L"Copy message to the Clipboard");
             SendMessageW(toggle, BM_CLICK, 0, 0);
             unfolded = Height(box);
             EXPECT_TRUE(GetWindowLongW(GetDlgItem(box, IDC_MBX_DETAILS), GWL_STYLE) &
                         WS_VISIBLE);
             EXPECT_EQ(Text(toggle), L"Debug info <<");
             EXPECT_EQ(tipText(box), L"Copy debug info to the Clipboard");
             SendMessageW(GetDlgItem(box, IDC_MBX_COPY), BM_CLICK, 0, 0);
             copiedUnfolded = ClipboardText();
         },
         [&](HWND) {
             // No steps run while the box stays up for a screenshot.
             KillTimer(g_timerWindow, 1);
             HoldForScreenshot();
             // Same window, id and interval as StartSteps, so the script goes on with the step
             // that folds the details.
             SetTimer(g_timerWindow, 1, 40, PlayUser);
         },
         [&](HWND box) {
             HWND toggle = GetDlgItem(box, IDC_MBX_DETAILS_TOGGLE);
             SendMessageW(toggle, BM_CLICK, 0, 0);
             // Folding must give back exactly the first height, with nothing left over from the
             // unfolded layout.
             EXPECT_EQ(Height(box), folded);
             EXPECT_EQ(Text(toggle), L"Debug info >>");
             PostKey(box, VK_ESCAPE);
         }});
    EXPECT_EQ(result, IDOK);
    // More than 20 pixels of growth shows that the details really took up room in the box.
    EXPECT_GT(unfolded, folded + 20);
    // The copied message has CR LF where the source had a bare line feed; the unfolded copy holds
    // the details alone, unchanged.
    EXPECT_EQ(copiedFolded, L"The file could not be played.\r\nSee the details.");
    EXPECT_EQ(copiedUnfolded, details);
}

TEST(MsgBoxExt, CheckBoxDisablesTheNamedButton)
{
    MSGBOX_EXT_OPTIONS options;
    options.showCheckBox = 1;
    options.checkBoxText = L"Don't display this message again";
    options.extraText = L"You can turn the message on again in the options.";
    // An index from 0, so 1 is the second button, "No". In disabledMask the same value would mean
    // the first button.
    options.disableWhenChecked = 1;
    // A leftover value that the box must overwrite; the step expects 0 before anything is clicked.
    options.checked = 7;
    const int result = RunBox(
        L"Delete the bookmarks?", MB_YESNO | MB_ICONQUESTION, 0, nullptr,
        {[&](HWND box) {
            HWND check = GetDlgItem(box, IDC_MBX_CHECK);
            EXPECT_TRUE(GetWindowLongW(check, GWL_STYLE) & WS_VISIBLE);
            EXPECT_EQ(options.checked, 0);
            SendMessageW(check, BM_CLICK, 0, 0);
            // The box writes to the caller's structure on each click, while it is still open, and
            // not only when it closes.
            EXPECT_EQ(options.checked, TRUE);
            EXPECT_FALSE(IsWindowEnabled(GetDlgItem(box, IDC_MBX_BUTTON2)));
            SendMessageW(check, BM_CLICK, 0, 0);
            EXPECT_EQ(options.checked, FALSE);
            EXPECT_TRUE(IsWindowEnabled(GetDlgItem(box, IDC_MBX_BUTTON2)));
            SendMessageW(GetDlgItem(box, IDC_MBX_BUTTON1), BM_CLICK, 0, 0);
        }},
        &options);
    EXPECT_EQ(result, IDYES);
}

// Where the message's first character stands in its edit (client pixels).
int FirstCharTop(HWND box)
{
    // The reply packs x and y into 16-bit halves. The signed cast keeps a line scrolled above the
    // top edge negative instead of turning it into a large number.
    const LRESULT at = SendMessageW(GetDlgItem(box, IDC_MBX_TEXT), EM_POSFROMCHAR, 0, 0);
    return static_cast<short>(HIWORD(at));
}

// Measures a one-line, a two-line and a 60-line box and compares them with each other, so few
// fixed pixel sizes are needed. The locals carry values from one box to the next, which is why the
// one-line box has to come first.
TEST(MsgBoxExt, LayoutBoundsAndTexts)
{
    int oneLineHeight = 0;
    int width = 0;
    std::wstring shown;
    std::wstring copied;
    int oneLineTop = 0;
    RunBox(L"Short.", MB_OK, MBXF_COPY_BUTTON, nullptr, {[&](HWND box) {
        oneLineHeight = Height(box);
        width = Width(box);
        shown = Text(GetDlgItem(box, IDC_MBX_TEXT));
        oneLineTop = FirstCharTop(box);
        SendMessageW(GetDlgItem(box, IDC_MBX_COPY), BM_CLICK, 0, 0);
        copied = ClipboardText();
        EXPECT_FALSE(GetWindowLongW(GetDlgItem(box, IDC_MBX_CHECK), GWL_STYLE) & WS_VISIBLE);
        EXPECT_FALSE(GetWindowLongW(GetDlgItem(box, IDC_MBX_DETAILS_TOGGLE), GWL_STYLE) &
                     WS_VISIBLE);
        PostKey(box, VK_ESCAPE);
    }});
    // A one-line message stands one line lower than the first line of a longer one, and holds
    // no blank line of its own: what the user selects or copies begins with the message.
    EXPECT_EQ(shown, L"Short.");
    EXPECT_EQ(copied, L"Short.");
    EXPECT_GE(width, 250);
    int twoLineTop = 0;
    int lineHeight = 0;
    RunBox(L"Short.\nAnd a second line.", MB_OK, MBXF_COPY_BUTTON, nullptr, {[&](HWND box) {
        twoLineTop = FirstCharTop(box);
        // Character 8 starts the second line: "Short." fills 0 to 5 and the CR LF pair fills 6 and
        // 7.
        const LRESULT second = SendMessageW(GetDlgItem(box, IDC_MBX_TEXT), EM_POSFROMCHAR, 8, 0);
        lineHeight = static_cast<short>(HIWORD(second)) - twoLineTop;
        PostKey(box, VK_ESCAPE);
    }});
    EXPECT_GT(lineHeight, 8);
    // One pixel of rounding is allowed. If lines were 13 pixels high and the longer text began at
    // 0, the single line could begin at 12 to 14.
    EXPECT_NEAR(oneLineTop, twoLineTop + lineHeight, 1);

    std::wstring longText;
    for (int i = 0; i < 60; ++i) {
        longText += L"A line of a long message that needs the scroll bar\n";
    }
    int longHeight = 0;
    int longWidth = 0;
    RunBox(longText.c_str(), MB_OK, 0, nullptr, {[&](HWND box) {
        longHeight = Height(box);
        longWidth = Width(box);
        // Sixty line feeds give 61 lines, the last one empty. A higher count would mean that some
        // line had wrapped.
        EXPECT_EQ(SendMessageW(GetDlgItem(box, IDC_MBX_TEXT), EM_GETLINECOUNT, 0, 0), 61);
        PostKey(box, VK_ESCAPE);
    }});
    EXPECT_GT(longHeight, oneLineHeight);
    // The long text may add at most 320 pixels to the one-line box; the rest has to scroll.
    EXPECT_LE(longHeight, oneLineHeight + 320);
    EXPECT_GE(longWidth, 250);
    EXPECT_LE(longWidth, width + 200);
}

TEST(MsgBoxExt, HelpRequestWithoutHelpIdIsAnsweredWithNoHelp)
{
    // Starts at 1, so the final check for 0 also fails if the step never ran.
    LRESULT answer = 1;
    RunBox(L"No help here", MB_OK, 0, nullptr, {[&](HWND box) {
        answer = SendMessageW(box, 0x0365, 0, 0);
        PostKey(box, VK_ESCAPE);
    }});
    EXPECT_EQ(answer, 0);
}

TEST(MsgBoxExt, MessageTextIsCutAndLineFeedsFixed)
{
    // (Wine's edit control needs seconds for a 32 K wrapped text, so this is checked directly.)
    const std::wstring cut = CMsgBoxExt::PrepareText(std::wstring(40000, L'x').c_str());
    // The cut text is 32763 characters and three dots. Exactly 32767 characters still pass uncut,
    // so a cut text ends up one shorter than the longest whole one.
    EXPECT_EQ(cut.size(), 32766u);
    EXPECT_EQ(cut.substr(cut.size() - 5), L"xx...");
    EXPECT_EQ(CMsgBoxExt::PrepareText(std::wstring(32767, L'y').c_str()).size(), 32767u);
    // Only a bare line feed gains a CR; the pair that is already there is not doubled.
    EXPECT_EQ(CMsgBoxExt::PrepareText(L"a\nb\r\nc\n"), L"a\r\nb\r\nc\r\n");
    EXPECT_EQ(CMsgBoxExt::PrepareText(nullptr), L"");
}

// A help context adds three things, all read here: a Help button after the set's own two, a hint
// at the end of the search in the message text, and the context id on the window. The box is then
// closed through Cancel.
TEST(MsgBoxExt, HelpButtonKeepsTheBoxOpen)
{
    MSGBOX_EXT_OPTIONS options;
    options.helpContext = 178;
    const int result = RunBox(L"Need help?", MB_OKCANCEL, 0, nullptr, {[](HWND box) {
        HWND help = GetDlgItem(box, IDC_MBX_BUTTON3);
        EXPECT_EQ(Text(help), L"&Help");
        const std::wstring text = Text(GetDlgItem(box, IDC_MBX_TEXT));
        EXPECT_NE(text.find(L"press the \"Help\" button."), std::wstring::npos);
        EXPECT_EQ(GetWindowContextHelpId(box), 178u);
        SendMessageW(GetDlgItem(box, IDC_MBX_BUTTON2), BM_CLICK, 0, 0);
    }}, &options);
    EXPECT_EQ(result, IDCANCEL);
}

TEST(FindActiveOwnedPopup, OwnedEnabledPopupIsFound)
{
    HWND owner = CreateHostWindow(L"Owner", 200, 100);
    HWND popup = CreateWindowExW(0, L"OrvaneUiTestHost", L"Popup", WS_POPUP | WS_VISIBLE, 50, 50,
                                 80, 40, owner, nullptr, GetModuleHandleW(nullptr), nullptr);
    HWND tool = CreateWindowExW(WS_EX_TOOLWINDOW, L"OrvaneUiTestHost", L"Tool",
                                WS_POPUP | WS_VISIBLE, 60, 60, 80, 40, owner, nullptr,
                                GetModuleHandleW(nullptr), nullptr);
    PumpMessages();
    // A late activation of the owner (a loaded X server delivers focus late) may restack it;
    // the search looks above the owner only, so put the owner back under its popups.
    for (HWND raised : {popup, tool}) {
        // Raised in this order, the tool window ends on top of the popup. The search must still
        // return the popup and pass over the tool window.
        SetWindowPos(raised, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
    PumpMessages();
    EXPECT_EQ(FindActiveOwnedPopup(owner, TRUE, TRUE), popup);
    EnableWindow(popup, FALSE);
    // With TRUE as the last argument a disabled popup does not count; with FALSE it is found
    // again.
    EXPECT_EQ(FindActiveOwnedPopup(owner, TRUE, TRUE), nullptr);
    EXPECT_EQ(FindActiveOwnedPopup(owner, TRUE, FALSE), popup);
    EXPECT_EQ(FindActiveOwnedPopup(popup, FALSE, FALSE), nullptr);
    // Owned windows go first, because destroying the owner would destroy them too and leave stale
    // handles for the later calls.
    DestroyWindow(tool);
    DestroyWindow(popup);
    DestroyWindow(owner);
}

// Here the box is opened by TracedMessageBox through the installed presenter, so RunBox cannot be
// used and its setup is repeated by hand.
TEST(MsgBoxExt, TracedMessageBoxShowsTheExtendedBox)
{
    EnsureUiTestApp();
    InstallMsgBoxExtPresenter();
    // Must be the title the traced box gets, or FindBox finds nothing and no step plays.
    g_caption = L"Orvane Presentation Player";
    g_steps = {[](HWND box) {
        // A plain message box has no such control, so finding it proves that the presenter was
        // used.
        EXPECT_NE(GetDlgItem(box, IDC_MBX_DETAILS_TOGGLE), nullptr);
        SendMessageW(GetDlgItem(box, IDC_MBX_BUTTON2), BM_CLICK, 0, 0);
    }};
    g_nextStep = 0;
    StartSteps();
    const int result = TracedMessageBox(MB_YESNO, L"Save the bookmarks?", nullptr, 0);
    KillTimer(g_timerWindow, 1);
    // The presenter is process-wide; clearing it keeps later tests from getting the extended box.
    SetMessageBoxPresenter(nullptr);
    EXPECT_EQ(result, IDNO);
}

TEST(MsgBoxExt, MissingSoundPanelEndsInItsErrorBox)
{
    // Wine has no sound control panel applet: the error text comes up in the extended box.
    EnsureUiTestApp();
    InstallMsgBoxExtPresenter();
    g_caption = L"Orvane Presentation Player";
    std::wstring message;
    g_steps = {[&](HWND box) {
        // Read while the box is open, since its controls are gone once Escape closes it.
        message = Text(GetDlgItem(box, IDC_MBX_TEXT));
        PostKey(box, VK_ESCAPE);
    }};
    g_nextStep = 0;
    StartSteps();
    const BOOL opened = OpenSoundControlPanel(nullptr);
    KillTimer(g_timerWindow, 1);
    SetMessageBoxPresenter(nullptr);
    EXPECT_FALSE(opened);
    EXPECT_NE(message.find(L"MmSys.cpl"), std::wstring::npos) << message;
    EXPECT_NE(message.find(L"System error code: 0x"), std::wstring::npos) << message;
}

// The flag selects the program name, SndVol.exe for true and SndVol32.exe for false. The text
// returned after a failed start must give that name in quotes.
TEST(VolumeControl, MissingMixerProgramGivesItsText)
{
    for (bool vista : {false, true}) {
        const std::wstring text = StartVolumeControl(vista);
        EXPECT_NE(text.find(vista ? L"\"SndVol.exe\"" : L"\"SndVol32.exe\""), std::wstring::npos)
            << text;
        EXPECT_NE(text.find(L"cannot be found"), std::wstring::npos) << text;
    }
}
