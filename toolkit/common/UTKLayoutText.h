// Texts as the layouts measure and draw them: a caption or description of any length (a
// damaged state may hold a megabyte) is cut where no control could show more, so that
// measuring it stays quick and what is laid out stays within the coordinates a window has.
#pragma once

#include "platform/framework/CStringT.h"

class UTKLayoutText {
public:
    // A line (a caption, a shortcut): 256 characters of up to 128 pixels each stay within the
    // 32767 pixels a window's coordinates reach.
    static constexpr int kLineLimit = 256;
    // A text that wraps (a description).
    static constexpr int kTextLimit = 1024;

    // The text as laid out: itself when it has at most limit characters, else its first
    // limit - 1 and an ellipsis, never half a surrogate pair.
    static CString Bounded(const CString& text, int limit);
    static CString Line(const CString& text) { return Bounded(text, kLineLimit); }
    static CString Text(const CString& text) { return Bounded(text, kTextLimit); }
};
