// CUTKControlComboBoxAutoCompleteWnd: binds the shell's auto-completion to a command-bar text
// field and watches for the shell's suggestion window ("Auto-Suggest Dropdown"). While that
// window is shown it counts as part of the open popups (a trusted window of the thread's mouse
// manager), the field's owner is told (message 0x2872), and the navigation keys go to it.
#pragma once

#include "toolkit/common/CUTKHookManagerHookAble.h"

#include <windows.h>

class CUTKControlComboBoxAutoCompleteWnd : public CUTKHookManagerHookAble {
public:
    // Posted to the bound edit window when the suggestion window appears.
    static constexpr UINT kSuggestionsShownMessage = 0x2872;
    // The window class of the shell's suggestion window.
    static constexpr const wchar_t* kSuggestionClass = L"Auto-Suggest Dropdown";

    CUTKControlComboBoxAutoCompleteWnd() = default;
    ~CUTKControlComboBoxAutoCompleteWnd() override;

    // Keyboard-manager client: wheel turns belong to the suggestion window while it is shown.
    int OnHookMessage(HWND hWnd, UINT message, WPARAM& wParam, LPARAM& lParam,
                      LRESULT& result) override;

    // Asks the shell to complete the edit window's text; E_FAIL when shlwapi or its entry point
    // is missing. A negative result means the owner goes on without an auto-completer.
    HRESULT Bind(HWND edit, DWORD flags);
    // On while the field has the focus: one auto-completer per process holds the window hook.
    void SetHook(BOOL on);
    // Hides the suggestion window when one is shown.
    void HideSuggestions();
    // Page Up, Page Down, Up and Down go to the suggestion list while it is shown (Alt up);
    // TRUE when it took the key.
    BOOL OnEditKey(UINT key, LPARAM keyData);

    HWND GetSuggestionWindow() const { return m_suggestions; }
    HWND GetEditWindow() const { return m_edit; }
    BOOL IsHooked() const { return s_active == this && s_hook != nullptr; }

    // What the window hook does with one message sent to a window of the thread.
    void OnHookedMessage(HWND wnd, UINT message, LPARAM lParam);

    static CUTKControlComboBoxAutoCompleteWnd* GetActive() { return s_active; }

private:
    static LRESULT CALLBACK CallWndProc(int code, WPARAM wParam, LPARAM lParam);
    void Track(HWND wnd);
    void StopTracking();

    HWND m_suggestions = nullptr;
    HWND m_edit = nullptr;

    // Used by the user-interface thread only; the hook is installed for that thread.
    static HHOOK s_hook;
    static CUTKControlComboBoxAutoCompleteWnd* s_active;
};
