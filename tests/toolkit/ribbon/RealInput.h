// Real input for the ribbon's window tests: the pointer, buttons, keys and the wheel through
// SendInput, as a user's devices give them (under Wine only such input reaches Alt, the
// keyboard hooks and the keyboard tips). Nothing here pumps messages: a step that runs inside a
// modal loop may send input and let that loop dispatch it.
#pragma once

#include <windows.h>

#include <initializer_list>
#include <vector>

namespace ribbonrealinput {

// Moves the pointer to a screen point: the cursor is set first, so the position reads back at
// once, then an absolute move is sent as a mouse would.
inline void MoveTo(POINT pt)
{
    ::SetCursorPos(pt.x, pt.y);
    INPUT input = {};
    input.type = INPUT_MOUSE;
    input.mi.dx = pt.x * 65535 / (::GetSystemMetrics(SM_CXSCREEN) - 1);
    input.mi.dy = pt.y * 65535 / (::GetSystemMetrics(SM_CYSCREEN) - 1);
    input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    ::SendInput(1, &input, sizeof(INPUT));
}

// Button events at the pointer, sent together in the order given (a double click is four).
inline void Buttons(std::initializer_list<DWORD> flags)
{
    std::vector<INPUT> inputs;
    for (const DWORD f : flags) {
        INPUT input = {};
        input.type = INPUT_MOUSE;
        input.mi.dwFlags = f;
        inputs.push_back(input);
    }
    ::SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

// A key pressed and released.
inline void Key(WORD vk)
{
    INPUT input[2] = {};
    input[0].type = INPUT_KEYBOARD;
    input[0].ki.wVk = vk;
    input[1] = input[0];
    input[1].ki.dwFlags = KEYEVENTF_KEYUP;
    ::SendInput(2, input, sizeof(INPUT));
}

// One turn of the wheel by delta (negative: toward the user).
inline void Wheel(int delta)
{
    INPUT input = {};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = MOUSEEVENTF_WHEEL;
    input.mi.mouseData = static_cast<DWORD>(delta);
    ::SendInput(1, &input, sizeof(INPUT));
}

}  // namespace ribbonrealinput
