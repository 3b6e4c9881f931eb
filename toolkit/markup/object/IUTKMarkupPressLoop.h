// IUTKMarkupPressLoop: a mouse press that a control follows to its end in a modal loop on its
// context's window (the scroll bar's arrows, page areas and thumb): the loop feeds the control
// the pointer and its repeat timer until the control lets go or the window, its capture or the
// program's run ends, and answers what the control asks of the system meanwhile. The Windows
// context makes one (CUTKMarkupContextBase::CreatePressLoop); a context without a window
// tracks no press.
#pragma once

#include "toolkit/markup/object/MarkupCore.h"

class IUTKMarkupPressLoop {
public:
    // The control's side of the loop.
    class Client {
    public:
        // Whether the control still holds the press; false ends the loop.
        virtual bool IsPressHeld() = 0;
        // A mouse message (the system's number) at a point of the window's client area.
        virtual void OnPressMessage(unsigned message, int x, int y) = 0;
        // The repeat timer went off.
        virtual void OnPressTimer() = 0;

    protected:
        ~Client() = default;
    };

    virtual ~IUTKMarkupPressLoop() = default;

    // The window is still there.
    virtual bool IsWindowAlive() const = 0;
    // The repeat timer (the one id the loop was made with), restarted with the delay in ms.
    virtual void StartTimer(unsigned delay) = 0;
    virtual void StopTimer() = 0;
    // The system's double-click time, in ms: the unit of the repeat delays.
    virtual unsigned GetDoubleClickTime() const = 0;
    // The pointer now, in the window's client coordinates.
    virtual void GetPointer(int* x, int* y) const = 0;
    virtual bool IsLeftButtonDown() const = 0;
    virtual bool IsShiftDown() const = 0;
    // Outside of this rectangle around a bar (client coordinates) a dragged thumb goes back
    // to where the drag began.
    virtual MarkupRect GetSnapBackRect(const MarkupRect& bar, bool vertical) const = 0;
    // Feeds the client until it lets go, the window goes or loses the capture, or WM_QUIT
    // comes (posted again after the loop).
    virtual void Run(Client& client) = 0;
};
