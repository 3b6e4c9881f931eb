// The second video pane's first split and stored sizes.
#include "player/shell/frame/VideoPaneSplit.h"

int VideoPaneSplit::Size(int stored, int viewExtent)
{
    if (stored > 0) {
        return stored;
    }
    return viewExtent > 0 ? viewExtent * 10 / 16 : kFallback;
}
