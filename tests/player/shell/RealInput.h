// Real keys and a real mouse for the shell's tests: input events by SendInput, as a keyboard and
// a mouse give them, with the short pauses after each that Wine needs to hand them on.
#pragma once

#include <windows.h>

#include <vector>

namespace shelltest {

// One real keystroke; the arrows, Home and End are sent as the extended keys a keyboard gives
// (Delete and the others of that block are not: the hot-key field tests take them plain).
inline void Key(WORD vk, bool down)
{
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = vk;
    input.ki.wScan = static_cast<WORD>(::MapVirtualKeyW(vk, MAPVK_VK_TO_VSC));
    input.ki.dwFlags = down ? 0 : KEYEVENTF_KEYUP;
    if (vk == VK_LEFT || vk == VK_RIGHT || vk == VK_UP || vk == VK_DOWN || vk == VK_HOME ||
        vk == VK_END) {
        input.ki.dwFlags |= KEYEVENTF_EXTENDEDKEY;
    }
    ::SendInput(1, &input, sizeof input);
    ::Sleep(30);
}

// Waits until a window just brought to the front has taken Wine's X focus. Its process
// activates the window from a posted message and then reads the X focus event, and with that
// event the X key state replaces the desktop's: a modifier sent before is let go (a Ctrl sent
// at once after the first change was lost in 3 of 4 tries, none after these waits). Round trips
// through the window's queue, with moments between, let that event be handled first.
inline void SettleFocus(HWND window)
{
    for (DWORD pause : {100u, 200u}) {
        DWORD_PTR unused = 0;
        ::SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 2000, &unused);
        ::Sleep(pause);
    }
}

// Presses the key with the modifiers held, as a user would.
inline void Press(WORD vk, std::vector<WORD> modifiers = {})
{
    for (WORD m : modifiers) {
        Key(m, true);
    }
    Key(vk, true);
    Key(vk, false);
    for (auto it = modifiers.rbegin(); it != modifiers.rend(); ++it) {
        Key(*it, false);
    }
}

// A mouse event at a screen point (absolute, as a mouse reports it).
inline INPUT MouseAt(POINT screen, DWORD flags)
{
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dx = static_cast<LONG>((screen.x * 65535LL) / (::GetSystemMetrics(SM_CXSCREEN) - 1));
    input.mi.dy = static_cast<LONG>((screen.y * 65535LL) / (::GetSystemMetrics(SM_CYSCREEN) - 1));
    input.mi.dwFlags = flags | MOUSEEVENTF_ABSOLUTE;
    return input;
}

inline void Mouse(POINT at, DWORD flags)
{
    INPUT input = MouseAt(at, flags);
    ::SendInput(1, &input, sizeof input);
    ::Sleep(50);
}

// Moves the pointer by input (a drag, a hover and a tip need the moves as input events).
inline void MoveTo(POINT at) { Mouse(at, MOUSEEVENTF_MOVE); }

// Ends a drag at a point: the release carries the point itself, so a late report of an
// earlier move cannot shift where the button goes up.
inline void ReleaseAt(POINT at)
{
    Mouse(at, MOUSEEVENTF_MOVE | MOUSEEVENTF_LEFTUP);
}

// Presses or releases a button where the pointer is.
inline void MouseButton(DWORD flag)
{
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = flag;
    ::SendInput(1, &input, sizeof input);
    ::Sleep(50);
}

// A click: the move, a moment for the window under the pointer to take it, press and release.
inline void Click(POINT at, bool right = false)
{
    MoveTo(at);
    ::Sleep(50);
    Mouse(at, right ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_LEFTDOWN);
    Mouse(at, right ? MOUSEEVENTF_RIGHTUP : MOUSEEVENTF_LEFTUP);
}

inline void RightClick(POINT at) { Click(at, true); }

// Both clicks in one batch, well inside the double-click time however loaded the machine.
inline void DoubleClick(POINT at)
{
    MoveTo(at);
    INPUT input[4] = {MouseAt(at, MOUSEEVENTF_LEFTDOWN), MouseAt(at, MOUSEEVENTF_LEFTUP),
                      MouseAt(at, MOUSEEVENTF_LEFTDOWN), MouseAt(at, MOUSEEVENTF_LEFTUP)};
    ::SendInput(4, input, sizeof(INPUT));
    ::Sleep(100);
}

}  // namespace shelltest
