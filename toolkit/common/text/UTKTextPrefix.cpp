// The mnemonic prefixes of a text as DrawText reads them (UTKTextPrefix.h).
#include "toolkit/common/text/UTKTextPrefix.h"

UTKTextPrefix UTKTextPrefix::Parse(const wchar_t* text, int length, UINT format)
{
    UTKTextPrefix result;
    if (text == nullptr || length <= 0) {
        return result;
    }
    if ((format & DT_NOPREFIX) != 0) {
        result.shown.assign(text, static_cast<size_t>(length));
        return result;
    }
    result.shown.reserve(static_cast<size_t>(length));
    for (int i = 0; i < length; ++i) {
        if (text[i] != L'&') {
            result.shown.push_back(text[i]);
            continue;
        }
        // A last ampersand with nothing after it shows nothing.
        if (++i >= length) {
            break;
        }
        if (text[i] != L'&') {
            result.underline = static_cast<int>(result.shown.size());
        }
        result.shown.push_back(text[i]);
    }
    if ((format & DT_HIDEPREFIX) != 0) {
        result.underline = -1;
    }
    return result;
}
