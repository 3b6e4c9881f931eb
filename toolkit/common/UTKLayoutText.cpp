// Texts as the layouts measure and draw them (UTKLayoutText.h).
#include "toolkit/common/UTKLayoutText.h"

CString UTKLayoutText::Bounded(const CString& text, int limit)
{
    if (limit < 1 || text.GetLength() <= limit) {
        return text;
    }
    int kept = limit - 1;
    // A high surrogate kept without its low one would draw as a box.
    if (kept > 0 && text.GetAt(kept - 1) >= 0xD800 && text.GetAt(kept - 1) <= 0xDBFF) {
        --kept;
    }
    return text.Left(kept) + CString(L"\x2026");
}
