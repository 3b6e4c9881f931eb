// Real input for the toolkit's window tests: the pointer, buttons, keys and the wheel through
// SendInput, as a user's devices give them (under Wine only such input reaches capture loops,
// Alt, the keyboard hooks and the keyboard tips). Nothing here pumps messages: a step that runs
// inside a modal loop may send input and let that loop dispatch it.
#pragma once

#include <windows.h>

#include <initializer_list>
#include <vector>

namespace orvane::test::realinput {

// An absolute move to a screen point, in the 0..65535 units of the primary screen.
inline INPUT MoveInput(POINT pt)
{
    INPUT input = {};
    input.type = INPUT_MOUSE;
    input.mi.dx = pt.x * 65535 / (::GetSystemMetrics(SM_CXSCREEN) - 1);
    input.mi.dy = pt.y * 65535 / (::GetSystemMetrics(SM_CYSCREEN) - 1);
    input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    return input;
}

// A button event (MOUSEEVENTF_*) at the pointer.
inline INPUT ButtonInput(DWORD flags)
{
    INPUT input = {};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = flags;
    return input;
}

// A key going down or up, by virtual key alone.
inline INPUT KeyInput(WORD vk, bool up)
{
    INPUT input = {};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = vk;
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    return input;
}

// The same with its scan code, as a keyboard gives it.
inline INPUT ScannedKeyInput(WORD vk, bool up)
{
    INPUT input = KeyInput(vk, up);
    input.ki.wScan = static_cast<WORD>(::MapVirtualKeyW(vk, MAPVK_VK_TO_VSC));
    return input;
}

// Events sent in one call, so nothing the system does comes between them.
inline void Send(std::vector<INPUT> inputs)
{
    ::SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

// Moves the pointer by input alone, as a real mouse does.
inline void SendMouseMove(POINT pt)
{
    Send({MoveInput(pt)});
}

// Moves the pointer to a screen point: the cursor is set first, so the position reads back at
// once, then an absolute move is sent as a mouse would.
inline void MoveTo(POINT pt)
{
    ::SetCursorPos(pt.x, pt.y);
    SendMouseMove(pt);
}

// One button event at the pointer.
inline void Button(DWORD flags)
{
    Send({ButtonInput(flags)});
}

// Button events at the pointer, sent together in the order given (a double click is four).
inline void Buttons(std::initializer_list<DWORD> flags)
{
    std::vector<INPUT> inputs;
    for (const DWORD f : flags) {
        inputs.push_back(ButtonInput(f));
    }
    Send(inputs);
}

// The cursor set, then the move and the button events in one call: a press that starts a modal
// loop finds what follows it already queued.
inline void MoveAndButtons(POINT pt, const std::vector<DWORD>& flags)
{
    ::SetCursorPos(pt.x, pt.y);
    std::vector<INPUT> inputs = {MoveInput(pt)};
    for (const DWORD f : flags) {
        inputs.push_back(ButtonInput(f));
    }
    Send(inputs);
}

// A key pressed and released, in one call.
inline void Key(WORD vk)
{
    Send({KeyInput(vk, false), KeyInput(vk, true)});
}

// A key pressed and released with its scan code, in one call.
inline void ScannedKey(WORD vk)
{
    Send({ScannedKeyInput(vk, false), ScannedKeyInput(vk, true)});
}

// One turn of the wheel by delta (negative: toward the user).
inline void Wheel(int delta)
{
    INPUT input = ButtonInput(MOUSEEVENTF_WHEEL);
    input.mi.mouseData = static_cast<DWORD>(delta);
    Send({input});
}

}  // namespace orvane::test::realinput
