// The ribbon host program: the test ribbon in a frame, printing every command ("command <id> 0")
// and control notification ("notify <id> <code>") it gets, the ribbon's messages to its frame
// ("minimized <0|1> 0", "reset 0 0") and, whenever its size changes, its row of the width table
// ("row <width> <groups> <scroll> <height>", docs/ribbon-widths.md). Once shown it prints the
// commands of its quick access toolbar ("quick <id> ..."), the screen rectangles of what a
// script clicks ("place frame|system|tab <i>|command <id>|group <id> left top right bottom":
// the quick-access buttons, the controls of the shown tab and each of its collapsed groups),
// then "shown". Keyboard tips are on. The application menu lists recent presentations: nine
// entries whose fifth is empty (so four show), one with '&' in its name and one pinned. A state
// file that cannot be loaded is refused with its reason, on the error output and in the frame's
// view under the ribbon, and the host goes on with the ribbon built in code; when the close
// saves over the refused file (the same file, however the save names it), a copy of it is kept
// first under the name it was loaded by ("kept <file>.bad"). With --list-groups it first prints
// every shown tab's groups and their controls as laid out and drawn. Its options are in kUsage below
// ("--help" prints them).
#include "tests/toolkit/commandbars/FrameLoop.h"
#include "tests/toolkit/ribbon/RibbonHostPrint.h"
#include "tests/toolkit/ribbon/RibbonStateFile.h"
#include "tests/toolkit/ribbon/RibbonTestRibbon.h"

#include "platform/framework/window/CWinApp.h"
#include "platform/framework/window/CWinThread.h"
#include "toolkit/commandbars/CUTKCommandBar.h"
#include "toolkit/commandbars/CUTKCommandBars.h"
#include "toolkit/commandbars/CUTKCommandBarsOptions.h"
#include "toolkit/controls/CUTKControl.h"
#include "toolkit/controls/CUTKControls.h"
#include "toolkit/ribbon/bar/RibbonInstall.h"
#include "toolkit/ribbon/popups/CUTKPinableRecentFileList.h"
#include "toolkit/ribbon/bar/CUTKRibbonBar.h"
#include "toolkit/ribbon/popups/CUTKRibbonControlSystemRecentFileList.h"

#include <objbase.h>

#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <memory>
#include <string>

namespace {

const wchar_t kUsage[] =
    L"toolkit_ribbon_host: the test ribbon in a frame.\n"
    L"Options:\n"
    L"  --theme N          paint theme (6 the ribbon theme with the Office 2007 images, 3 native)\n"
    L"  --width W          the frame's width, 100 to 4000 pixels (900)\n"
    L"  --height H         the frame's height, 100 to 4000 pixels (480)\n"
    L"  --left X, --top Y  where the frame's top left corner goes on the screen (20, 20)\n"
    L"  --hook             the ribbon draws the frame's caption (frame hook)\n"
    L"  --minimized        the ribbon starts minimised\n"
    L"  --customizable     the ribbon is customisable: its tabs, groups and controls are saved too\n"
    L"  --load F           loads the ribbon's state from the XML file F after building it\n"
    L"  --save F           saves the ribbon's state as XML into F when the frame closes (a\n"
    L"                     refused --load of the same file, however named, is kept as its\n"
    L"                     name.bad first)\n"
    L"  --list-groups      prints the groups of every tab not hidden and their controls as\n"
    L"                     laid out and drawn, each tab selected in turn, before the places\n"
    L"  --exit-after MS    closes itself after that many milliseconds (0: runs until closed)\n"
    L"  --help             prints these options and ends\n";

// The recent presentations the application menu lists.
std::unique_ptr<CUTKPinableRecentFileList> RecentFiles()
{
    const wchar_t* names[] = {L"C:\\Talks\\Quarterly review.pvp",
                              L"C:\\Talks\\Q&A session.pvp",
                              L"C:\\Talks\\Onboarding.pvp",
                              L"C:\\Talks\\Roadmap 2027.pvp",
                              L"",
                              L"C:\\Talks\\Hidden behind the gap.pvp",
                              L"C:\\Talks\\Seven.pvp",
                              L"C:\\Talks\\Eight.pvp",
                              L"C:\\Talks\\Nine.pvp"};
    const int count = static_cast<int>(std::size(names));
    auto list =
        std::make_unique<CUTKPinableRecentFileList>(0, L"Recent File List", L"File%d", count);
    for (int i = 0; i < count; ++i) {
        list->m_arrNames[static_cast<size_t>(i)] = names[i];
    }
    list->SetPinned(1, TRUE);
    return list;
}

// The heading of the application menu's recent-file column.
void NameRecentFiles(CUTKRibbonBar* ribbon)
{
    CUTKControl* system = ribbon->GetSystemButton();
    CUTKCommandBar* menu =
        system != nullptr ? CUTKCommandBar::FromSite(system->GetCommandBarSite()) : nullptr;
    CUTKControls* items = menu != nullptr ? menu->GetControls() : nullptr;
    for (int i = 0; items != nullptr && i < items->GetCount(); ++i) {
        if (auto* list = dynamic_cast<CUTKRibbonControlSystemRecentFileList*>(items->GetAt(i))) {
            list->SetCaption(L"Recent Presentations");
        }
    }
}

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    UTKInstallRibbon();
    ribbontest::Options options;
    options.printEvents = TRUE;
    options.left = 20;
    options.top = 20;
    const wchar_t* loadPath = nullptr;
    const wchar_t* savePath = nullptr;
    DWORD exitAfter = 0;
    BOOL customizable = FALSE;
    BOOL listGroups = FALSE;
    for (int i = 1; i < argc; ++i) {
        const bool hasValue = i + 1 < argc;
        if (std::wcscmp(argv[i], L"--theme") == 0 && hasValue) {
            options.theme = _wtoi(argv[++i]);
        } else if (std::wcscmp(argv[i], L"--width") == 0 && hasValue) {
            options.width = _wtoi(argv[++i]);
        } else if (std::wcscmp(argv[i], L"--height") == 0 && hasValue) {
            options.height = _wtoi(argv[++i]);
        } else if (std::wcscmp(argv[i], L"--left") == 0 && hasValue) {
            options.left = _wtoi(argv[++i]);
        } else if (std::wcscmp(argv[i], L"--top") == 0 && hasValue) {
            options.top = _wtoi(argv[++i]);
        } else if (std::wcscmp(argv[i], L"--hook") == 0) {
            options.frameHook = TRUE;
        } else if (std::wcscmp(argv[i], L"--minimized") == 0) {
            options.minimized = TRUE;
        } else if (std::wcscmp(argv[i], L"--customizable") == 0) {
            customizable = TRUE;
        } else if (std::wcscmp(argv[i], L"--load") == 0 && hasValue) {
            loadPath = argv[++i];
        } else if (std::wcscmp(argv[i], L"--save") == 0 && hasValue) {
            savePath = argv[++i];
        } else if (std::wcscmp(argv[i], L"--list-groups") == 0) {
            listGroups = TRUE;
        } else if (std::wcscmp(argv[i], L"--exit-after") == 0 && hasValue) {
            exitAfter = static_cast<DWORD>(_wtoi(argv[++i]));
        } else if (std::wcscmp(argv[i], L"--help") == 0) {
            std::fwprintf(stdout, L"%ls", kUsage);
            std::fflush(stdout);
            return 0;
        } else {
            std::fwprintf(stderr, L"unknown option %ls (--help lists them)\n", argv[i]);
            return 2;
        }
    }
    if (options.width < 100 || options.width > 4000 || options.height < 100 ||
        options.height > 4000) {
        std::fwprintf(stderr, L"the frame's size must be 100 to 4000 pixels each way\n");
        return 2;
    }
    ::CoInitialize(nullptr);
    CWinApp app(L"RibbonHost");
    // The list lives as long as the process (the framework's document side frees it with the
    // application when that side is linked in).
    app.m_pRecentFileList = RecentFiles().release();

    auto* frame = new ribbontest::RibbonTestFrame;
    frame->m_bDeleteOnDestroy = TRUE;
    if (!frame->CreateHost(options)) {
        std::fprintf(stderr, "the host frame could not be created\n");
        return 1;
    }
    frame->GetCommandBars()->GetCommandBarsOptions()->bKeyboardTips = TRUE;
    frame->GetRibbon()->SetCustomizable(customizable);
    NameRecentFiles(frame->GetRibbon());
    std::wstring error;
    // A refused state the close would write over: kept aside first, so that what the user had
    // is not lost to the built ribbon's state.
    bool keepRefused = false;
    if (loadPath != nullptr && !frame->LoadRibbonState(loadPath, &error)) {
        // Refused whole: the ribbon stays as built, and the user is told why.
        const std::wstring refusal = std::wstring(loadPath) + L": " + error;
        std::fwprintf(stderr, L"%ls\n", refusal.c_str());
        std::fflush(stderr);
        frame->ShowNotice(refusal);
        // The same file however the two paths are spelt: the close would write over it.
        keepRefused = savePath != nullptr && ribbontest::IsSameFile(loadPath, savePath);
    }
    int saveFailed = 0;
    if (savePath != nullptr) {
        // On closing, however the frame goes: its close button, the system button, the end of
        // --exit-after.
        frame->m_onDestroy = [frame, loadPath, savePath, keepRefused, &saveFailed] {
            if (keepRefused) {
                // Named as the file was loaded: the save may name it another way (its short
                // name, another drive), under which "<name>.bad" would be another file's name.
                const std::wstring kept = ribbontest::FreeBadName(loadPath);
                if (!::CopyFileW(loadPath, kept.c_str(), FALSE)) {
                    // Not saved, then: the refused file stays as it was.
                    std::fwprintf(stderr, L"%ls: not saved, no copy of the refused state could "
                                          L"be kept as %ls\n",
                                  savePath, kept.c_str());
                    std::fflush(stderr);
                    saveFailed = 1;
                    return;
                }
                std::wprintf(L"kept %ls\n", kept.c_str());
                std::fflush(stdout);
            }
            std::wstring saveError;
            if (!frame->SaveRibbonState(savePath, &saveError)) {
                std::fwprintf(stderr, L"%ls: %ls\n", savePath, saveError.c_str());
                std::fflush(stderr);
                saveFailed = 1;
                return;
            }
            std::printf("saved\n");
            std::fflush(stdout);
        };
    }
    frame->ShowWindow(SW_SHOW);
    frame->SetForegroundWindow();
    frame->UpdateWindow();
    frame->PumpFor(200);
    if (listGroups) {
        ribbontest::PrintGroups(frame);
    }
    ribbontest::PrintPlaces(frame);

    const int code = frametest::RunHostLoop(frame, exitAfter);
    return code != 0 ? code : saveFailed;
}
