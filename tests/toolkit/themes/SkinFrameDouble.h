// A skinned frame for the frame painters' tests: a hidden window whose non-client area has
// exactly the borders a test asks for (its own WM_NCCALCSIZE), seen through a fake frame hook
// that answers what the test sets and counts the ribbon caption draws.
#pragma once

#include "toolkit/themes/SkinFrameSubject.h"

#include <windows.h>

#include <vector>

namespace orvane::test {

// Two separate doubles for frame tests. The window takes its borders and small icon from its own
// members, which the window procedure reads through a pointer stored in the window's user data.
// The fake hook answers from public fields that a test may change between calls, and it has no
// link to a window until its handle field is set.
class SkinFrameWindow {
public:
    // A hidden popup window of the size whose client area leaves the given borders.
    SkinFrameWindow(int width, int height, CRect borders, DWORD style = WS_POPUP | WS_SYSMENU,
                    DWORD exStyle = 0)
        : m_borders(borders)
    {
        // Registered once per process, since registering the same class name again would fail and
        // yield a zero atom.
        static ATOM atom = Register();
        // Messages reach Proc before this call returns, while m_hwnd is still null, so Proc may
        // rely only on members such as m_borders that are already initialised.
        m_hwnd = ::CreateWindowExW(exStyle, MAKEINTATOM(atom), L"", style, 0, 0, width, height,
                                   nullptr, nullptr, ::GetModuleHandleW(nullptr), this);
    }
    ~SkinFrameWindow()
    {
        if (m_hwnd != nullptr) {
            ::DestroyWindow(m_hwnd);
        }
    }
    // The window keeps a pointer to this object, and a copy would destroy the same handle twice.
    SkinFrameWindow(const SkinFrameWindow&) = delete;
    SkinFrameWindow& operator=(const SkinFrameWindow&) = delete;

    HWND hwnd() const { return m_hwnd; }
    // Answers WM_GETICON with ICON_SMALL (null: none).
    HICON m_smallIcon = nullptr;

private:
    static ATOM Register()
    {
        WNDCLASSW wc = {};
        wc.lpfnWndProc = &Proc;
        wc.hInstance = ::GetModuleHandleW(nullptr);
        wc.lpszClassName = L"OrvaneSkinFrameTestWindow";
        return ::RegisterClassW(&wc);
    }
    static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        // Null for messages sent ahead of WM_NCCREATE; those fall through to DefWindowProcW.
        auto* self = reinterpret_cast<SkinFrameWindow*>(::GetWindowLongPtrW(hwnd, GWLP_USERDATA));
        if (message == WM_NCCREATE) {
            self = static_cast<SkinFrameWindow*>(
                reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
            ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
        }
        if (self != nullptr && message == WM_NCCALCSIZE) {
            // Valid for both values of wParam, because NCCALCSIZE_PARAMS begins with the same
            // rectangle. Borders 4, 30, 4, 4 turn (0, 0, 200, 100) into (4, 30, 196, 96).
            RECT* rc = reinterpret_cast<RECT*>(lParam);
            rc->left += self->m_borders.left;
            rc->top += self->m_borders.top;
            rc->right -= self->m_borders.right;
            rc->bottom -= self->m_borders.bottom;
            // Skipping DefWindowProcW keeps the style's own borders from being added.
            return 0;
        }
        if (self != nullptr && message == WM_GETICON && wParam == ICON_SMALL) {
            return reinterpret_cast<LRESULT>(self->m_smallIcon);
        }
        return ::DefWindowProcW(hwnd, message, wParam, lParam);
    }

    // Four edge widths, not a rectangle's coordinates.
    CRect m_borders;
    HWND m_hwnd = nullptr;
};

class FakeSkinFrame : public IUTKSkinFrame {
public:
    HWND GetFrameWindow() const override { return window; }
    BOOL IsFrameActive() const override { return active; }
    int GetFrameBorderWidth() const override { return border; }
    int GetCaptionButtonCount() const override { return static_cast<int>(buttons.size()); }
    BOOL GetCaptionButton(int index, UTKSkinCaptionButton* button) const override
    {
        // With no buttons every index is refused, and the caller's struct stays untouched.
        if (index < 0 || index >= GetCaptionButtonCount() || button == nullptr) {
            return FALSE;
        }
        *button = buttons[static_cast<size_t>(index)];
        return TRUE;
    }
    int GetCaptionHeight() const override { return captionHeight; }
    BOOL IsFrameCaptionVisible() const override { return captionVisible; }
    void DrawRibbonFrameCaption(CDC*) override { ++ribbonCaptionDraws; }
    BOOL HasSkinnedStatusBar(int* height) const override
    {
        // The height is written only when the bar is on; a null pointer asks just for the answer.
        if (statusBar && height != nullptr) {
            *height = statusHeight;
        }
        return statusBar;
    }

    HWND window = nullptr;
    BOOL active = TRUE;
    int border = 4;
    int captionHeight = 23;
    BOOL captionVisible = TRUE;
    BOOL statusBar = FALSE;
    int statusHeight = 0;
    std::vector<UTKSkinCaptionButton> buttons;
    // Accumulates over the object's life; nothing here resets it.
    int ribbonCaptionDraws = 0;
};

}  // namespace orvane::test
