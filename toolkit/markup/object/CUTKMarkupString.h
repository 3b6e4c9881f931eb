// CUTKMarkupString: a text value (owned, terminated, with its length). The maker hands out
// shared objects for the empty text, a single blank and a single line feed.
#pragma once

#include "toolkit/markup/object/CUTKMarkupObject.h"

class CUTKMarkupString : public CUTKMarkupObject {
    MARKUP_DECLARE_TYPE()
public:
    CUTKMarkupString() = default;
    CUTKMarkupString(const char16_t* text, int length);

    // Null, a length of 0 or an empty text: the shared empty string; " " and "\n": the shared
    // blank and line feed; else a new string of the length (-1: up to the terminator). One
    // reference for the caller.
    static CUTKMarkupString* CreateValue(const char16_t* text, int length = -1);

    const char16_t* GetText() const noexcept { return m_text.c_str(); }
    int GetLength() const noexcept { return static_cast<int>(m_text.size()); }

    std::size_t GetHashCode() const override;
    bool IsEqual(const CUTKMarkupObject* other) const override;

private:
    std::u16string m_text;
};
