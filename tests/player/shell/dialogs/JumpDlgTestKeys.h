// Typing for the jump dialog tests: a text key by key on the keyboard layout (Shift where the
// layout wants it), and the focused combo's text replaced by typing.
#pragma once

#include "tests/player/shell/ProgramSession.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <vector>

namespace jumptest {

inline void Type(const wchar_t* text)
{
    for (const wchar_t* c = text; *c; ++c) {
        const SHORT scan = ::VkKeyScanW(*c);
        ASSERT_NE(scan, -1) << "no key for " << static_cast<int>(*c);
        std::vector<WORD> modifiers;
        if (HIBYTE(scan) & 1) {
            modifiers.push_back(VK_SHIFT);
        }
        shelltest::Press(LOBYTE(scan), modifiers);
    }
}

// Selects the whole text of the focused edit and types over it, as a user would.
inline void Retype(const wchar_t* text)
{
    shelltest::Press(VK_END);
    shelltest::Press(VK_HOME, {VK_SHIFT});
    Type(text);
    ::Sleep(200);
}

}  // namespace jumptest
