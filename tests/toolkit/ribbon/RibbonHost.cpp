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
// saves over the refused file, a copy of it is kept first ("kept <file>.bad"). Its options are
// in kUsage below ("--help" prints them).
#include "tests/toolkit/commandbars/FrameLoop.h"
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
#include "toolkit/ribbon/groups/CUTKRibbonGroup.h"
#include "toolkit/ribbon/groups/CUTKRibbonGroupControlPopup.h"
#include "toolkit/ribbon/groups/CUTKRibbonGroups.h"
#include "toolkit/ribbon/popups/CUTKRibbonQuickAccessControls.h"
#include "toolkit/ribbon/groups/CUTKRibbonTab.h"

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
    L"                     refused --load F is kept as F.bad first)\n"
    L"  --exit-after MS    closes itself after that many milliseconds (0: runs until closed)\n"
    L"  --help             prints these options and ends\n";

void PrintPlace(const char* name, const CRect& rc)
{
    std::printf("place %s %ld %ld %ld %ld\n", name, rc.left, rc.top, rc.right, rc.bottom);
}

// Where the frame, the system button and the tabs are on the screen.
void PrintPlaces(ribbontest::RibbonTestFrame* frame)
{
    CRect rc;
    frame->GetWindowRect(&rc);
    PrintPlace("frame", rc);
    CUTKRibbonBar* ribbon = frame->GetRibbon();
    if (CUTKControl* system = ribbon->GetSystemButton(); system != nullptr && system->IsVisible()) {
        PrintPlace("system", frame->ControlScreenRect(system));
    }
    for (int i = 0; i < ribbon->GetTabCount(); ++i) {
        char name[16];
        std::snprintf(name, sizeof(name), "tab %d", i);
        PrintPlace(name, frame->TabScreenRect(i));
    }
    // The quick-access buttons, then the shown controls of the groups.
    CUTKRibbonQuickAccessControls* quick = ribbon->GetQuickAccessControls();
    std::printf("quick");
    for (int i = 0; quick != nullptr && i < quick->GetCount(); ++i) {
        if (CUTKControl* control = quick->GetAt(i); control != nullptr && control->IsVisible()) {
            std::printf(" %d", control->GetID());
        }
    }
    std::printf("\n");
    for (int i = 0; quick != nullptr && i < quick->GetCount(); ++i) {
        if (CUTKControl* control = quick->GetAt(i); control != nullptr && control->IsVisible()) {
            char name[24];
            std::snprintf(name, sizeof(name), "command %d", control->GetID());
            PrintPlace(name, frame->ControlScreenRect(control));
        }
    }
    for (int i = 0; i < ribbon->GetControlCount(); ++i) {
        CUTKControl* control = ribbon->GetControl(i);
        if (control != nullptr && control->IsVisible() && control->GetID() > 0 &&
            control->GetID() < 0xF000 && CUTKRibbonGroup::FromControl(control) != nullptr) {
            char name[24];
            std::snprintf(name, sizeof(name), "command %d", control->GetID());
            PrintPlace(name, frame->ControlScreenRect(control));
        }
    }
    // The popup buttons of the shown tab's collapsed groups.
    if (CUTKRibbonTab* tab = ribbon->GetSelectedTab()) {
        CUTKRibbonGroups* groups = tab->GetGroups();
        for (int i = 0; groups != nullptr && i < groups->GetCount(); ++i) {
            CUTKRibbonGroup* group = groups->GetAt(i);
            if (group != nullptr && group->IsCollapsed() && group->GetPopupButton() != nullptr) {
                char name[24];
                std::snprintf(name, sizeof(name), "group %d", group->GetID());
                PrintPlace(name, frame->ControlScreenRect(group->GetPopupButton()));
            }
        }
    }
    std::printf("shown\n");
    std::fflush(stdout);
}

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

// Whether two paths name one file.
bool SameFile(const wchar_t* a, const wchar_t* b)
{
    wchar_t fullA[MAX_PATH] = {};
    wchar_t fullB[MAX_PATH] = {};
    return ::GetFullPathNameW(a, MAX_PATH, fullA, nullptr) != 0 &&
           ::GetFullPathNameW(b, MAX_PATH, fullB, nullptr) != 0 && _wcsicmp(fullA, fullB) == 0;
}

// Where a refused state is kept before a save writes over it: "<file>.bad", or when a copy
// from an earlier refusal is there, the first free "<file>.N.bad" (up to 9; the last is
// replaced, so that refusals cannot fill the disk), as the player keeps its damaged settings.
std::wstring FreeBadName(const std::wstring& file)
{
    std::wstring name = file + L".bad";
    for (int n = 2; n <= 9 && ::GetFileAttributesW(name.c_str()) != INVALID_FILE_ATTRIBUTES; ++n) {
        name = file + L"." + std::to_wstring(n) + L".bad";
    }
    return name;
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
        keepRefused = savePath != nullptr && SameFile(loadPath, savePath) &&
                      ::GetFileAttributesW(loadPath) != INVALID_FILE_ATTRIBUTES;
    }
    int saveFailed = 0;
    if (savePath != nullptr) {
        // On closing, however the frame goes: its close button, the system button, the end of
        // --exit-after.
        frame->m_onDestroy = [frame, savePath, keepRefused, &saveFailed] {
            if (keepRefused) {
                const std::wstring kept = FreeBadName(savePath);
                if (!::CopyFileW(savePath, kept.c_str(), FALSE)) {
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
    PrintPlaces(frame);

    const int code = frametest::RunHostLoop(frame, exitAfter);
    return code != 0 ? code : saveFailed;
}
