// F6 order of the main window's parts (see PaneFocusCycle.h).
#include "player/shell/frame/PaneFocusCycle.h"

// Steps round the ring of parts from the current one to the next shown, trying the current one
// last.
int NextPaneStop(const std::vector<bool>& shown, int current, bool backward)
{
    const int count = static_cast<int>(shown.size());
    if (count == 0) {
        return -1;
    }
    // Going back adds count - 1, so the modulo never goes negative: of 4 parts, 0 leads to 3.
    const int step = backward ? count - 1 : 1;
    int at = current >= 0 && current < count ? current : (backward ? 0 : count - 1);
    for (int tried = 0; tried < count; ++tried) {
        at = (at + step) % count;
        if (shown[static_cast<size_t>(at)]) {
            return at;
        }
    }
    return -1;
}
