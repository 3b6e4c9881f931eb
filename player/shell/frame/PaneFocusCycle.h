// The order in which F6 moves the keyboard between the main window's parts (the video, the
// bookmarks, the volume and level pane, the control panel), as Windows programs with panes do:
// Shift+F6 goes back, parts not shown are passed over. Window-free, so the rule is tested alone.
#pragma once

#include <vector>

// The part F6 moves to from part `current` (-1: the focus is in none of them; then the first
// shown part, or with `backward` the last), wrapping at either end; -1 when none is shown.
int NextPaneStop(const std::vector<bool>& shown, int current, bool backward);
