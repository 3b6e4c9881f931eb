// The ribbon a run of the host showed, read from what it prints with --list-groups, and where it
// parts from the ribbon the host builds: the oracle of the tests that load states into the host,
// judged by the drawn ribbon's geometry and the pixels its captions draw.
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
    RECT caption{};
    int captionInk = 0;
    std::vector<int> controls;
    std::map<int, RECT> places;
    // The pixels each control drew outside its place, drawn alone.
    std::map<int, int> drawnOutside;
};

struct ShownTab {
    RECT rc{};
    int ink = 0;
};

struct ShownRibbon {
    std::map<int, std::string> tabs;  // id, caption
    std::map<int, ShownTab> drawnTabs;
    std::map<int, ShownGroup> groups;
    RECT area{};  // the ribbon's client area
    bool systemButton = false;
    std::vector<int> quickAccess;
};

// What a run with --list-groups showed.
ShownRibbon ShownBy(const std::string& out);
// Where what a run showed parts from the ribbon the host builds, less the controls the state
// hides; "" when every tab and group caption draws glyphs, the application button and the
// quick access toolbar show, every tab and group lies within the ribbon, tabs apart, and every
// group is whole, each of its controls inside it above its caption, over no other and drawing
// nothing outside its place.
std::string Broken(const ShownRibbon& shown, const ShownRibbon& built,
                   const std::set<int>& hidden);

}  // namespace ribbonhosttest
