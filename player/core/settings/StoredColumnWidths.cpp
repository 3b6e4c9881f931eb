// The stored column widths' bounds (see StoredColumnWidths.h).
#include "player/core/settings/StoredColumnWidths.h"

#include "WinNT_SP/Include_VS2005/TextFormat.h"

#include <climits>
#include <cwchar>
#include <vector>

StoredColumnWidthCheck CheckStoredColumnWidths(const wchar_t* stored, int maxWidth)
{
    StoredColumnWidthCheck check;
    check.text = stored != nullptr ? stored : L"";
    // Read in 64 bits: a number past 32 bits must count as too wide, not wrap.
    std::vector<long long> widths;
    for (const wchar_t* p = check.text.c_str(); !check.text.empty();) {
        widths.push_back(std::wcstoll(p, nullptr, 10));
        p = std::wcschr(p, L',');
        if (p == nullptr) {
            break;
        }
        ++p;
    }
    if (widths.size() != 3) {
        return check;
    }
    std::vector<int> kept;
    for (const long long width : widths) {
        const bool out = width > maxWidth || width < INT_MIN;
        check.changed = check.changed || out;
        kept.push_back(out ? 0 : static_cast<int>(width));
    }
    if (check.changed) {
        check.text = FormatIntList(kept);
    }
    return check;
}
