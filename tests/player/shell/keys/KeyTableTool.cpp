// Prints the player's default keys as the README's table, read from the program itself: the
// accelerators 128 of QVP.exe, each with the display name its main menu 128 gives the command,
// in menu order. With --check it compares the table between the README's two markers with
// what it prints and fails, printing both, when they differ.
//   key_table <QVP.exe>
//   key_table <QVP.exe> --check <README.md>
#include "player/shell/commands/CommandList.h"
#include "tests/player/shell/ReadmeTable.h"
#include "toolkit/commandbars/ControlSiteBridge.h"

#include <windows.h>

#include <string>
#include <vector>

namespace {

constexpr char kBegin[] = "<!-- default keys: printed by key_table, checked by readme_key_table -->";
constexpr char kEnd[] = "<!-- end of default keys -->";

using readmetable::Utf8;

// The table's lines, or an empty list with the reason in *error.
std::vector<std::string> KeyTable(const wchar_t* program, std::string* error)
{
    HMODULE module = LoadLibraryExW(program, nullptr,
                                    LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    if (module == nullptr) {
        *error = "cannot load " + Utf8(program) + " (error " + std::to_string(GetLastError()) + ")";
        return {};
    }
    std::vector<ACCEL> keys;
    if (HACCEL table = LoadAcceleratorsW(module, MAKEINTRESOURCEW(128))) {
        keys.resize(size_t(CopyAcceleratorTableW(table, nullptr, 0)));
        CopyAcceleratorTableW(table, keys.data(), int(keys.size()));
        DestroyAcceleratorTable(table);
    }
    std::vector<QVR_COMMAND> commands;
    if (HMENU menu = LoadMenuW(module, MAKEINTRESOURCEW(128))) {
        commands = WalkCommandMenu(menu);
        DestroyMenu(menu);
    }
    FreeLibrary(module);
    if (keys.empty() || commands.empty()) {
        *error = "no accelerators 128 or no menu 128 in " + Utf8(program);
        return {};
    }
    std::vector<std::string> lines = {"| Keys | Command |", "| --- | --- |"};
    std::vector<bool> shown(keys.size(), false);
    auto row = [&](WORD id, const std::wstring& name) {
        std::wstring texts;
        for (size_t i = 0; i < keys.size(); ++i) {
            if (keys[i].cmd == id && !shown[i]) {
                texts += (texts.empty() ? L"" : L" or ") + KeyText(keys[i].key, keys[i].fVirt);
                shown[i] = true;
            }
        }
        if (!texts.empty()) {
            lines.push_back("| " + Utf8(texts) + " | " + Utf8(name) + " |");
        }
    };
    for (const QVR_COMMAND& command : commands) {
        // "Left by ... " keeps the space before its tab; the table does not.
        std::wstring name = command.name;
        name.erase(name.find_last_not_of(L' ') + 1);
        row(command.id, name);
    }
    // A key whose command is in no menu keeps the command's trace name.
    for (size_t i = 0; i < keys.size(); ++i) {
        if (!shown[i]) {
            row(keys[i].cmd, CommandSymbolName(keys[i].cmd));
        }
    }
    return lines;
}

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    UTKInstallCommandBars();
    return readmetable::Run("key_table", argc, argv, kBegin, kEnd, "keys", KeyTable);
}
