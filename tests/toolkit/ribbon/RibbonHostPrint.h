// What the ribbon host prints of where things are, for the scripts and tests that drive it:
// the screen places of what a user clicks, and every tab's groups and controls as laid out.
#pragma once

namespace ribbontest {

class RibbonTestFrame;

// "place frame|system|tab <i>|command <id>|group <id> left top right bottom" (screen): the
// frame, the application button, the tabs, the quick-access buttons ("quick <id> ..." first),
// the controls of the shown tab and each of its collapsed groups; then "shown".
void PrintPlaces(RibbonTestFrame* frame);
// Every shown tab's groups as the ribbon lays them out, each tab selected in turn, then the tab
// that was selected again (so that a save keeps the state loaded): "tab <id> <caption>",
// "ribbon <client rectangle>", "tabdrawn <id> <left top right bottom> <ink>" for every shown
// tab, "group <tab id> <id> <collapsed> <left top right bottom> <caption top>",
// "caption <group id> <left top right bottom> <ink>" and, for each control of the group that
// shows, "in <group id> <id> <left top right bottom> <outside>" (ribbon coordinates; ink: the
// pixels a caption draws that stand out from their row of the drawn ribbon; outside: the pixels
// the control, drawn alone, draws outside its rectangle).
void PrintGroups(RibbonTestFrame* frame);

}  // namespace ribbontest
