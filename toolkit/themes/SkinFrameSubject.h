// The skinned frame as the frame painters see it: a read-only view of the frame hook (its
// window, activity, border, caption buttons and caption height) and the two things a painter
// asks it to do. The hook lives above the themes and implements this view, so no themes file
// includes a header of the hook's library.
#pragma once

#include "platform/framework/Framework.h"
#include "platform/framework/window/FrameworkWindows.h"

#include <windows.h>

// One caption button of the frame as the hook laid it out, in window coordinates.
struct UTKSkinCaptionButton {
    int id = 0;  // SC_CLOSE, SC_MINIMIZE, SC_MAXIMIZE, SC_RESTORE
    CRect rc{0, 0, 0, 0};
    BOOL bVisible = FALSE;
    BOOL bSelected = FALSE;
    BOOL bPressed = FALSE;
    BOOL bEnabled = FALSE;
};

class IUTKSkinFrame {
public:
    virtual ~IUTKSkinFrame() = default;

    // The skinned frame window.
    virtual HWND GetFrameWindow() const = 0;
    // The frame's active state as the hook last saw it (WM_NCACTIVATE).
    virtual BOOL IsFrameActive() const = 0;
    // The left border AdjustWindowRectEx gives for the frame's styles.
    virtual int GetFrameBorderWidth() const = 0;
    // The hook's caption buttons in their order; FALSE (and the record untouched) outside
    // 0 to count - 1.
    virtual int GetCaptionButtonCount() const = 0;
    virtual BOOL GetCaptionButton(int index, UTKSkinCaptionButton* button) const = 0;
    // The border width plus the caption height: the bottom of the caption in window
    // coordinates.
    virtual int GetCaptionHeight() const = 0;
    // FALSE while a ribbon draws the caption.
    virtual BOOL IsFrameCaptionVisible() const = 0;
    // The ribbon draws the frame caption (nothing without a ribbon).
    virtual void DrawRibbonFrameCaption(CDC* pDC) = 0;
    // Whether the frame's status bar is skinned; its window height into *height when asked.
    virtual BOOL HasSkinnedStatusBar(int* height) const = 0;
};
