// Prints the player's default keys as the README's table, read from the program itself: the
// accelerators 128 of QVP.exe, each with the display name its main menu 128 gives the command,
// in menu order. With --check it compares the table between the README's two markers with
// what it prints and fails, printing both, when they differ.
//   key_table <QVP.exe>
//   key_table <QVP.exe> --check <README.md>
#include "player/shell/commands/CommandList.h"
#include "toolkit/commandbars/ControlSiteBridge.h"

#include <windows.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr char kBegin[] = "<!-- default keys: printed by key_table, checked by readme_key_table -->";
constexpr char kEnd[] = "<!-- end of default keys -->";

std::string Utf8(const std::wstring& text)
{
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), int(text.size()), nullptr, 0,
                                         nullptr, nullptr);
    std::string out(size_t(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), int(text.size()), out.data(), size, nullptr,
                        nullptr);
    return out;
}

// Keys the program names through the keyboard layout get the name a Windows keyboard gives them:
// Wine reads those names from the X keymap, and Xvfb's calls Enter "Return".
std::wstring ReadmeKeyText(const ACCEL& key)
{
    std::wstring text = KeyText(key.key, key.fVirt);
    if (key.key == VK_RETURN) {
        text = text.substr(0, text.rfind(L'+') + 1) + L"Enter";
    }
    return text;
}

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
                texts += (texts.empty() ? L"" : L" or ") + ReadmeKeyText(keys[i]);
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

// The lines between the README's markers; false when a marker is missing.
bool ReadmeTable(const wchar_t* readme, std::vector<std::string>* lines)
{
    std::ifstream in(readme);
    std::string line;
    int state = 0;
    while (state < 2 && std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (state == 0 && line == kBegin) {
            state = 1;
        } else if (state == 1 && line == kEnd) {
            state = 2;
        } else if (state == 1) {
            lines->push_back(line);
        }
    }
    return state == 2;
}

void Print(FILE* out, const std::vector<std::string>& lines)
{
    for (const std::string& line : lines) {
        std::fprintf(out, "%s\n", line.c_str());
    }
}

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    UTKInstallCommandBars();
    const bool check = argc == 4 && std::wstring(argv[2]) == L"--check";
    if (argc != 2 && !check) {
        std::fprintf(stderr, "usage: key_table <QVP.exe> [--check <README.md>]\n");
        return 2;
    }
    std::string error;
    const std::vector<std::string> table = KeyTable(argv[1], &error);
    if (table.empty()) {
        std::fprintf(stderr, "key_table: %s\n", error.c_str());
        return 2;
    }
    if (!check) {
        std::printf("%s\n", kBegin);
        Print(stdout, table);
        std::printf("%s\n", kEnd);
        return 0;
    }
    std::vector<std::string> readme;
    if (!ReadmeTable(argv[3], &readme)) {
        std::fprintf(stderr, "key_table: %s lacks the lines\n%s\n%s\n", Utf8(argv[3]).c_str(),
                     kBegin, kEnd);
        return 1;
    }
    if (readme != table) {
        std::fprintf(stderr, "key_table: the README's table of keys differs from the program's.\n"
                             "The README has:\n");
        Print(stderr, readme);
        std::fprintf(stderr, "The program has:\n");
        Print(stderr, table);
        return 1;
    }
    std::printf("key_table: the README's %zu keys are the program's\n", table.size() - 2);
    return 0;
}
