// The snap-back rectangle of a dragged scroll thumb.
#include "toolkit/common/UTKScrollSnapBack.h"

#include <cstdint>

namespace {

// Clamps a 64-bit coordinate to the 32 bits a RECT field holds.
LONG Saturate(std::int64_t value)
{
    return value < INT32_MIN ? INT32_MIN : value > INT32_MAX ? INT32_MAX : static_cast<LONG>(value);
}

}  // namespace

RECT UTKScrollSnapBackRect(const RECT& bar, BOOL vertical, int thumbMetric)
{
    // Widened to 64 bits before subtracting, because the difference of two extreme 32-bit
    // coordinates can itself overflow.
    const std::int64_t thickness = vertical ? static_cast<std::int64_t>(bar.right) - bar.left
                                            : static_cast<std::int64_t>(bar.bottom) - bar.top;
    // A vertical bar 17 wide with thumbMetric 17 grows by 136 at left and right and by 34 at top
    // and bottom.
    const std::int64_t across = 8 * thickness;
    const std::int64_t along = 2 * static_cast<std::int64_t>(thumbMetric);
    const std::int64_t dx = vertical ? across : along;
    const std::int64_t dy = vertical ? along : across;
    return RECT{Saturate(bar.left - dx), Saturate(bar.top - dy), Saturate(bar.right + dx),
                Saturate(bar.bottom + dy)};
}

RECT UTKScrollSnapBackRect(const RECT& bar, BOOL vertical)
{
    return UTKScrollSnapBackRect(bar, vertical,
                                 ::GetSystemMetrics(vertical ? SM_CYVTHUMB : SM_CXHTHUMB));
}
