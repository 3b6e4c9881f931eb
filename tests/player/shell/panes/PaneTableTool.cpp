// Prints what the player's panes do as the README's table, read from the program itself: the
// titles from QVP.exe's string table, where each pane docks at first from the settings'
// defaults, and from the panes' option words whether a drag of the caption moves the pane,
// whether it has a pin (auto-hide) and a close button. With --check it compares the table
// between the README's two markers with what it prints and fails, printing both, when they
// differ.
//   pane_table <QVP.exe>
//   pane_table <QVP.exe> --check <README.md>
#include "player/core/settings/Sett.h"
#include "player/shell/commands/ShellMessages.h"
#include "player/shell/frame/VideoLayout.h"
#include "tests/player/shell/ReadmeTable.h"
#include "toolkit/commandbars/ControlSiteBridge.h"
#include "toolkit/dockingpane/CUTKDockingPane.h"

#include <windows.h>

#include <string>
#include <vector>

namespace {

constexpr char kBegin[] = "<!-- panes: printed by pane_table, checked by readme_pane_table -->";
constexpr char kEnd[] = "<!-- end of panes -->";

std::string Side(int direction)
{
    switch (direction) {
    case kDockLeft:
        return "left";
    case kDockTop:
        return "top";
    case kDockBottom:
        return "bottom";
    default:
        return "right";
    }
}

std::string Row(const std::string& title, const std::string& docked, DWORD options)
{
    const bool floats = (options & PaneOptNoFloat) == 0;
    const bool pin = (options & PaneOptNoHide) == 0;
    const bool close = (options & PaneOptNoClose) == 0;
    return "| " + title + " | " + docked + " | " + (floats ? "floats it" : "does nothing") +
           " | " + (pin ? "yes" : "no") + " | " + (close ? "yes" : "no") + " |";
}

std::vector<std::string> PaneTable(const wchar_t* program, std::string* error)
{
    HMODULE module = ::LoadLibraryExW(program, nullptr,
                                      LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    if (module == nullptr) {
        *error = "cannot load " + readmetable::Utf8(program) + " (error " +
                 std::to_string(::GetLastError()) + ")";
        return {};
    }
    auto text = [module](UINT id) {
        wchar_t buffer[128] = {};
        ::LoadStringW(module, id, buffer, 128);
        return readmetable::Utf8(buffer);
    };
    const std::string bookmarks = text(kBookmarksTitle);
    const std::string volume = text(kVolumeTitle);
    ::FreeLibrary(module);
    if (bookmarks.empty() || volume.empty()) {
        *error = "no pane titles 36 and 37 in " + readmetable::Utf8(program);
        return {};
    }
    // What a new user has: the settings' defaults, nothing stored.
    Sett settings;
    settings.ApplyDefaults();
    const int layout = settings.Item(SETT_VideoViewMode).GetInt(0);
    const int side = settings.Item(SETT_BMViewMode).GetInt(0);
    return {
        "| Pane | Docked at first | A drag of its caption | Pin (auto-hide) | Close button |",
        "| --- | --- | --- | --- | --- |",
        Row(bookmarks, Side(BookmarkDockDirection(side)), kFormPaneOptions),
        Row(volume, "bottom", kFormPaneOptions),
        Row("Screen video", Side(VideoDockDirection(layout)), kVideoPaneOptions),
    };
}

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    UTKInstallCommandBars();
    return readmetable::Run("pane_table", argc, argv, kBegin, kEnd, "panes", PaneTable);
}
