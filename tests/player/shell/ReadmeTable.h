// The README's tables printed from the program and checked against it: a tool prints its table
// between two marker lines, and with --check compares it with the lines between the README's
// markers, failing (and printing both) when they differ. key_table and pane_table are such tools.
#pragma once

#include <windows.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace readmetable {

inline std::string Utf8(const std::wstring& text)
{
    const int size = ::WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()),
                                           nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(size), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), out.data(),
                          size, nullptr, nullptr);
    return out;
}

// The lines between the README's markers; false when a marker is missing.
inline bool ReadSection(const wchar_t* readme, const std::string& begin, const std::string& end,
                        std::vector<std::string>* lines)
{
    std::ifstream in(readme);
    std::string line;
    int state = 0;
    while (state < 2 && std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (state == 0 && line == begin) {
            state = 1;
        } else if (state == 1 && line == end) {
            state = 2;
        } else if (state == 1) {
            lines->push_back(line);
        }
    }
    return state == 2;
}

inline void Print(FILE* out, const std::vector<std::string>& lines)
{
    for (const std::string& line : lines) {
        std::fprintf(out, "%s\n", line.c_str());
    }
}

// The tool's main: "<tool> <QVP.exe>" prints the table, "<tool> <QVP.exe> --check <README.md>"
// checks it. make gives the table's lines for the program (empty, with the reason in *error,
// when it cannot); what names the table's rows in the messages ("keys").
inline int Run(const char* tool, int argc, wchar_t** argv, const std::string& begin,
               const std::string& end, const char* what,
               const std::function<std::vector<std::string>(const wchar_t*, std::string*)>& make)
{
    const bool check = argc == 4 && std::wstring(argv[2]) == L"--check";
    if (argc != 2 && !check) {
        std::fprintf(stderr, "usage: %s <QVP.exe> [--check <README.md>]\n", tool);
        return 2;
    }
    std::string error;
    const std::vector<std::string> table = make(argv[1], &error);
    if (table.empty()) {
        std::fprintf(stderr, "%s: %s\n", tool, error.c_str());
        return 2;
    }
    if (!check) {
        std::printf("%s\n", begin.c_str());
        Print(stdout, table);
        std::printf("%s\n", end.c_str());
        return 0;
    }
    std::vector<std::string> readme;
    if (!ReadSection(argv[3], begin, end, &readme)) {
        std::fprintf(stderr, "%s: the README lacks the lines\n%s\n%s\n", tool, begin.c_str(),
                     end.c_str());
        return 1;
    }
    if (readme != table) {
        std::fprintf(stderr, "%s: the README's table of %s differs from the program's.\n"
                             "The README has:\n", tool, what);
        Print(stderr, readme);
        std::fprintf(stderr, "The program has:\n");
        Print(stderr, table);
        return 1;
    }
    std::printf("%s: the README's %zu %s are the program's\n", tool, table.size() - 2, what);
    return 0;
}

}  // namespace readmetable
