// The arguments of routed events and of the mouse routing: the event and its source with the
// handled flag; mouse arguments add the position in the host's client area; the
// cursor query carries the cursor a handler chose, the wheel its delta. Made with one
// reference by the raiser and released after routing.
#pragma once

#include "toolkit/markup/object/CUTKMarkupObject.h"

class CUTKMarkupInputElement;
class CUTKMarkupRoutedEvent;

class CUTKMarkupRoutedEventArgs : public CUTKMarkupObject {
public:
    CUTKMarkupRoutedEventArgs(const CUTKMarkupRoutedEvent* event,
                              CUTKMarkupInputElement* source) noexcept
        : m_pEvent(event), m_pSource(source)
    {
    }
    const CUTKMarkupRoutedEvent* GetEvent() const noexcept { return m_pEvent; }
    CUTKMarkupInputElement* GetSource() const noexcept { return m_pSource; }
    bool IsHandled() const noexcept { return m_bHandled; }
    void SetHandled(bool handled = true) noexcept { m_bHandled = handled; }

private:
    const CUTKMarkupRoutedEvent* m_pEvent;
    CUTKMarkupInputElement* m_pSource;
    bool m_bHandled = false;
};

class CUTKMarkupMouseEventArgs : public CUTKMarkupRoutedEventArgs {
public:
    CUTKMarkupMouseEventArgs(const CUTKMarkupRoutedEvent* event, CUTKMarkupInputElement* source,
                             int x = 0, int y = 0) noexcept
        : CUTKMarkupRoutedEventArgs(event, source), m_x(x), m_y(y)
    {
    }
    int GetX() const noexcept { return m_x; }
    int GetY() const noexcept { return m_y; }
    // The position in the element's own coordinates: minus the offsets of the element and of
    // every visual among its logical ancestors.
    void GetPosition(const CUTKMarkupObject* element, int* x, int* y) const;

private:
    int m_x;
    int m_y;
};

class CUTKMarkupMouseButtonEventArgs : public CUTKMarkupMouseEventArgs {
public:
    using CUTKMarkupMouseEventArgs::CUTKMarkupMouseEventArgs;
};

class CUTKMarkupQueryCursorEventArgs : public CUTKMarkupMouseEventArgs {
public:
    explicit CUTKMarkupQueryCursorEventArgs(CUTKMarkupInputElement* source) noexcept
        : CUTKMarkupMouseEventArgs(nullptr, source)
    {
    }
    // The system cursor a handler chose, by its resource id (the host loads it); 0 for none.
    int GetCursorId() const noexcept { return m_cursorId; }
    void SetCursorId(int id) noexcept { m_cursorId = id; }

private:
    int m_cursorId = 0;
};

class CUTKMarkupMouseWheelEventArgs : public CUTKMarkupMouseEventArgs {
public:
    CUTKMarkupMouseWheelEventArgs(CUTKMarkupInputElement* source, int delta) noexcept
        : CUTKMarkupMouseEventArgs(nullptr, source), m_delta(delta)
    {
    }
    int GetDelta() const noexcept { return m_delta; }

private:
    int m_delta;
};
