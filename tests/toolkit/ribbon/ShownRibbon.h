// The ribbon a run of the host showed, read from what it prints with --list-groups, and where it
// parts from the ribbon the host builds: the oracle of the tests that load states into the host.
#pragma once

#include <windows.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace ribbonhosttest {

struct ShownGroup {
    int tab = 0;
    bool collapsed = false;
    RECT rc{};
    int captionTop = 0;
    std::vector<int> controls;
    std::map<int, RECT> places;
};

struct ShownRibbon {
    std::map<int, std::string> tabs;  // id, caption
    std::map<int, ShownGroup> groups;
    bool systemButton = false;
};

// What a run with --list-groups showed.
ShownRibbon ShownBy(const std::string& out);
// Where what a run showed parts from the ribbon the host builds, less the controls the state
// hides; "" when every tab is captioned, the application button shows and every group is whole,
// each of its controls inside it above its caption.
std::string Broken(const ShownRibbon& shown, const ShownRibbon& built,
                   const std::set<int>& hidden);

}  // namespace ribbonhosttest
