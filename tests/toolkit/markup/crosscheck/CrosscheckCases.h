// The cross-check programs' input: blocks of "case NAME WIDTHxHEIGHT ..." (words after the size
// are for the script) followed by markup lines up to a blank line or a "#" line, read from a
// stream; each block is handed on whole.
#pragma once

#include <cstdio>
#include <functional>
#include <istream>
#include <sstream>
#include <string>

namespace markuptest {

struct CrosscheckCase {
    std::string name;
    int width = 0;
    int height = 0;
    std::string markup;
};

// Calls run for every case; a header whose size does not read goes to bad instead.
inline void ReadCrosscheckCases(std::istream& in,
                                const std::function<void(const CrosscheckCase&)>& run,
                                const std::function<void(const std::string& line)>& bad)
{
    CrosscheckCase current;
    const auto flush = [&] {
        if (!current.name.empty()) {
            run(current);
        }
        current = CrosscheckCase{};
    };
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (line.rfind("case ", 0) == 0) {
            flush();
            std::istringstream words(line.substr(5));
            std::string size;
            words >> current.name >> size;
            if (std::sscanf(size.c_str(), "%dx%d", &current.width, &current.height) != 2) {
                bad(line);
                current.name.clear();
            }
        } else if (line.empty() || line[0] == '#') {
            flush();
        } else {
            current.markup += line;
        }
    }
    flush();
}

}  // namespace markuptest
