// The ribbon a run of the host showed (ShownRibbon.h).
#include "tests/toolkit/ribbon/ShownRibbon.h"

#include <cstddef>
#include <sstream>

namespace ribbonhosttest {

namespace {

// Whether a caption shows a character: a lone '&' marks a key.
bool ShowsText(const std::string& caption)
{
    for (size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] == '&' && (i + 1 >= caption.size() || caption[i + 1] != '&')) {
            continue;
        }
        if (caption[i] != ' ') {
            return true;
        }
    }
    return false;
}

}  // namespace

ShownRibbon ShownBy(const std::string& out)
{
    ShownRibbon shown;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string kind;
        words >> kind;
        if (kind == "tab") {
            int id = 0;
            words >> id;
            std::string caption;
            std::getline(words, caption);
            shown.tabs[id] = caption.empty() ? caption : caption.substr(1);
        } else if (kind == "group") {
            ShownGroup group;
            int id = 0;
            int collapsed = 0;
            words >> group.tab >> id >> collapsed >> group.rc.left >> group.rc.top >>
                group.rc.right >> group.rc.bottom >> group.captionTop;
            group.collapsed = collapsed != 0;
            shown.groups[id] = group;
        } else if (kind == "in") {
            int groupId = 0;
            int id = 0;
            RECT rc{};
            words >> groupId >> id >> rc.left >> rc.top >> rc.right >> rc.bottom;
            shown.groups[groupId].controls.push_back(id);
            shown.groups[groupId].places[id] = rc;
        } else if (kind == "place") {
            std::string name;
            words >> name;
            shown.systemButton = shown.systemButton || name == "system";
        }
    }
    return shown;
}

std::string Broken(const ShownRibbon& shown, const ShownRibbon& built,
                   const std::set<int>& hidden)
{
    std::ostringstream faults;
    for (const auto& [id, caption] : built.tabs) {
        const auto tab = shown.tabs.find(id);
        if (tab == shown.tabs.end() || !ShowsText(tab->second)) {
            faults << "tab " << id << " has no caption; ";
        }
    }
    if (!shown.systemButton) {
        faults << "no application button; ";
    }
    for (const auto& [id, own] : built.groups) {
        const auto found = shown.groups.find(id);
        if (found == shown.groups.end()) {
            faults << "group " << id << " gone; ";
            continue;
        }
        const ShownGroup& group = found->second;
        if (group.collapsed) {
            faults << "group " << id << " collapsed; ";
        }
        std::vector<int> expected;
        for (const int control : own.controls) {
            if (hidden.count(control) == 0) {
                expected.push_back(control);
            }
        }
        if (group.controls != expected) {
            faults << "group " << id << " shows " << group.controls.size() << " controls, not "
                   << expected.size() << "; ";
        }
        for (const auto& [control, rc] : group.places) {
            if (rc.top < group.rc.top || rc.bottom > group.captionTop || rc.left < group.rc.left ||
                rc.right > group.rc.right || rc.bottom < rc.top) {
                faults << "control " << control << " of group " << id << " at " << rc.left << ","
                       << rc.top << "-" << rc.right << "," << rc.bottom << " out of its group "
                       << group.rc.left << "," << group.rc.top << "-" << group.rc.right << ","
                       << group.captionTop << "; ";
            }
        }
    }
    return faults.str();
}

}  // namespace ribbonhosttest
