// The ribbon a run of the host showed (ShownRibbon.h).
#include "tests/toolkit/ribbon/ShownRibbon.h"

#include <algorithm>
#include <cstddef>
#include <sstream>

namespace ribbonhosttest {

namespace {

// Fewer pixels than a caption's one character draws: a caption that shows nothing.
constexpr int kLeastInk = 6;
// More pixels than a control's face draws past its rectangle: its icon or caption drawn over
// its neighbours.
constexpr int kMostDrawnOutside = 0;

// Shared edges count as inside. An inner rectangle whose right is before its left, or bottom above
// its top, fails even if its corners lie within the outer one.
bool Within(const RECT& inner, const RECT& outer)
{
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom && inner.right >= inner.left && inner.bottom >= inner.top;
}

// The comparisons are strict, so neighbours that only touch do not overlap: one from 0 to 10 and
// the next from 10 to 20 are apart.
bool Overlap(const RECT& a, const RECT& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

std::string Text(const RECT& rc)
{
    return std::to_string(rc.left) + "," + std::to_string(rc.top) + "-" +
           std::to_string(rc.right) + "," + std::to_string(rc.bottom);
}

}  // namespace

// Reads the output line by line: the first word names the kind of record and the rest are its
// fields. Lines of other kinds are skipped, so the run may print anything else between them.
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
            // The caption is the rest of the line, so it may contain spaces; the one space that
            // separates it from the id is cut off below.
            std::getline(words, caption);
            shown.tabs[id] = caption.empty() ? caption : caption.substr(1);
        } else if (kind == "group") {
            ShownGroup group;
            int id = 0;
            int collapsed = 0;
            words >> group.tab >> id >> collapsed >> group.rc.left >> group.rc.top >>
                group.rc.right >> group.rc.bottom >> group.captionTop;
            group.collapsed = collapsed != 0;
            // Replaces the whole entry. A group's line therefore has to come before its "caption"
            // and "in" lines, whose values it would otherwise wipe out.
            shown.groups[id] = group;
        } else if (kind == "tabdrawn") {
            int id = 0;
            ShownTab tab;
            words >> id >> tab.rc.left >> tab.rc.top >> tab.rc.right >> tab.rc.bottom >> tab.ink;
            // The least a tab drew, each tab selected in turn: a selected tab's face and frame
            // stand out from the strip without its caption.
            const auto seen = shown.drawnTabs.find(id);
            if (seen != shown.drawnTabs.end()) {
                // Of several lines for one tab the smallest ink is kept, while the rectangle is
                // that of the last line: 40 pixels and then 3 leave 3.
                tab.ink = std::min(tab.ink, seen->second.ink);
            }
            shown.drawnTabs[id] = tab;
        } else if (kind == "ribbon") {
            words >> shown.area.left >> shown.area.top >> shown.area.right >> shown.area.bottom;
        } else if (kind == "caption") {
            int groupId = 0;
            RECT rc{};
            int ink = 0;
            words >> groupId >> rc.left >> rc.top >> rc.right >> rc.bottom >> ink;
            shown.groups[groupId].caption = rc;
            shown.groups[groupId].captionInk = ink;
        } else if (kind == "quick") {
            // Each such line lists the whole toolbar, so a later one replaces the earlier. The ids
            // are read in order until the line ends.
            shown.quickAccess.clear();
            for (int id = 0; words >> id;) {
                shown.quickAccess.push_back(id);
            }
        } else if (kind == "in") {
            int groupId = 0;
            int id = 0;
            RECT rc{};
            int outside = 0;
            words >> groupId >> id >> rc.left >> rc.top >> rc.right >> rc.bottom >> outside;
            // The list keeps the order of the lines and any repeated id, which the comparison in
            // Broken relies on; the two maps hold one entry for each id.
            shown.groups[groupId].controls.push_back(id);
            shown.groups[groupId].places[id] = rc;
            shown.groups[groupId].drawnOutside[id] = outside;
        } else if (kind == "place") {
            std::string name;
            words >> name;
            // Once the system button has been seen it stays seen, whatever places follow.
            shown.systemButton = shown.systemButton || name == "system";
        }
    }
    return shown;
}

// Holds the shown ribbon against the built one for what must be there, and checks the shown one by
// itself for places, ink and overlaps. It gathers all faults into one text instead of stopping at
// the first; an empty text means none was found. The ids in hidden are controls that are expected
// to be absent.
std::string Broken(const ShownRibbon& shown, const ShownRibbon& built,
                   const std::set<int>& hidden)
{
    std::ostringstream faults;
    for (const auto& [id, caption] : built.tabs) {
        const auto tab = shown.drawnTabs.find(id);
        // A tab must have been both listed and drawn. The second test also guards the iterator,
        // which the next branch reads.
        if (shown.tabs.count(id) == 0 || tab == shown.drawnTabs.end()) {
            faults << "tab " << id << " gone; ";
        } else if (tab->second.ink < kLeastInk) {
            faults << "tab " << id << " draws no caption (" << tab->second.ink << " pixels); ";
        }
    }
    for (const auto& [id, tab] : shown.drawnTabs) {
        if (!Within(tab.rc, shown.area)) {
            faults << "tab " << id << " at " << Text(tab.rc) << " out of the ribbon "
                   << Text(shown.area) << "; ";
        }
        for (const auto& [other, otherTab] : shown.drawnTabs) {
            // Taking only higher ids reports each pair once and keeps a tab from being compared
            // with itself.
            if (other > id && Overlap(tab.rc, otherTab.rc)) {
                faults << "tab " << id << " over tab " << other << "; ";
            }
        }
    }
    if (!shown.systemButton) {
        faults << "no application button; ";
    }
    // An empty toolbar is a fault even if the built one is empty too. Ids and order are compared,
    // not just the number, so the message can name two equal counts when a button was swapped or
    // moved.
    if (shown.quickAccess.empty() || shown.quickAccess != built.quickAccess) {
        faults << "the quick access toolbar shows " << shown.quickAccess.size()
               << " buttons, not " << built.quickAccess.size() << "; ";
    }
    // Goes by the groups that were built; a group shown beyond these is not reported here, though
    // its controls still take part in the overlap test at the end.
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
        if (!Within(group.rc, shown.area)) {
            faults << "group " << id << " at " << Text(group.rc) << " out of the ribbon "
                   << Text(shown.area) << "; ";
        }
        // A collapsed group has been reported already, so its caption is not held against it a
        // second time.
        if (!group.collapsed && group.captionInk < kLeastInk) {
            faults << "group " << id << " draws no caption (" << group.captionInk
                   << " pixels); ";
        }
        std::vector<int> expected;
        for (const int control : own.controls) {
            // Hidden controls are taken out of the expected list and the rest keep their order. A
            // control that should be hidden but is shown thus makes the lists differ, as does a
            // missing, repeated or moved one.
            if (hidden.count(control) == 0) {
                expected.push_back(control);
            }
        }
        if (group.controls != expected) {
            faults << "group " << id << " shows " << group.controls.size() << " controls, not "
                   << expected.size() << "; ";
        }
        for (const auto& [control, rc] : group.places) {
            RECT inside = group.rc;
            // Controls may use the group only down to where its caption begins. In a group from 0
            // to 100 with the caption at 84, a control that reaches 90 is reported although it
            // lies within the group.
            inside.bottom = group.captionTop;
            if (!Within(rc, inside)) {
                faults << "control " << control << " of group " << id << " at " << Text(rc)
                       << " out of its group " << Text(inside) << "; ";
            }
            const auto outside = group.drawnOutside.find(control);
            // A control for which no count was recorded is left out of this test; with the limit
            // at zero, a single pixel outside is enough.
            if (outside != group.drawnOutside.end() && outside->second > kMostDrawnOutside) {
                faults << "control " << control << " draws " << outside->second
                       << " pixels outside its place; ";
            }
        }
    }
    // No control over another, in its group or in any other group of its tab.
    for (auto a = shown.groups.begin(); a != shown.groups.end(); ++a) {
        // Starting at a and not at the beginning takes each pair of groups once, and includes each
        // group paired with itself.
        for (auto b = a; b != shown.groups.end(); ++b) {
            // Only groups of the same tab are compared, since groups of different tabs may take
            // the same place in the ribbon.
            if (a->second.tab != b->second.tab) {
                continue;
            }
            for (const auto& [first, rcFirst] : a->second.places) {
                for (const auto& [second, rcSecond] : b->second.places) {
                    // Within one group the lower id goes first, which drops the control itself and
                    // the mirrored pair. Between two groups every pair counts, as each comes up
                    // only once.
                    if ((a != b || first < second) && Overlap(rcFirst, rcSecond)) {
                        faults << "control " << first << " over control " << second << "; ";
                    }
                }
            }
        }
    }
    return faults.str();
}

}  // namespace ribbonhosttest
