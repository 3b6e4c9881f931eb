// CUTKMarkupPressLoop: the Windows context's press loop on its host window: a modal loop that
// keeps the window's capture, dispatches waiting paints first, feeds the control the mouse
// messages and its repeat timer, and answers the pointer, key and metric queries with the
// system's.
#pragma once

#include "toolkit/markup/object/IUTKMarkupPressLoop.h"

#include <windows.h>

class CUTKMarkupPressLoop : public IUTKMarkupPressLoop {
public:
    // timerId: the repeat timer's id on the window.
    CUTKMarkupPressLoop(HWND window, UINT_PTR timerId) noexcept;

    bool IsWindowAlive() const override;
    void StartTimer(unsigned delay) override;
    void StopTimer() override;
    unsigned GetDoubleClickTime() const override;
    void GetPointer(int* x, int* y) const override;
    bool IsLeftButtonDown() const override;
    bool IsShiftDown() const override;
    MarkupRect GetSnapBackRect(const MarkupRect& bar, bool vertical) const override;
    void Run(Client& client) override;

private:
    HWND m_hWnd;
    UINT_PTR m_timerId;
};
