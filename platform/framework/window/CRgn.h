// CRgn: a region owned by the framework object (deleted with it unless detached).
#pragma once

#include "platform/framework/window/CGdiObject.h"

// The system's message crackers (<windowsx.h>, which <dshow.h> pulls in) name a macro after a
// member here: taken in and back out once, so that no order of includes renames the member.
#include <windowsx.h>
#undef CopyRgn

// Wraps GDI region calls around the handle in m_hObject. The Create methods make a new HRGN and
// hand it to Attach, while the editing and query methods work on the handle already held, so one
// of the former, or another attach, has to come first. Overloads that take a POINT or a RECT
// unpack it and call the coordinate form.
class CRgn : public CGdiObject {
    DECLARE_DYNAMIC(CRgn)

public:
    CRgn() = default;

    operator HRGN() const { return static_cast<HRGN>(m_hObject); }
    // The cast makes no type check, so h has to be a region handle.
    static CRgn* FromHandle(HRGN h) { return static_cast<CRgn*>(CGdiObject::FromHandle(h)); }
    BOOL CreateRectRgn(int x1, int y1, int x2, int y2)
    {
        return Attach(::CreateRectRgn(x1, y1, x2, y2));
    }
    BOOL CreateRectRgnIndirect(LPCRECT lpRect) { return Attach(::CreateRectRgnIndirect(lpRect)); }
    BOOL CreateEllipticRgn(int x1, int y1, int x2, int y2)
    {
        return Attach(::CreateEllipticRgn(x1, y1, x2, y2));
    }
    BOOL CreateEllipticRgnIndirect(LPCRECT lpRect)
    {
        return Attach(::CreateEllipticRgnIndirect(lpRect));
    }
    BOOL CreatePolygonRgn(const POINT* lpPoints, int nCount, int nMode)
    {
        // The polygon is closed by GDI from the last point to the first; nMode (ALTERNATE or
        // WINDING) decides which enclosed areas count as inside.
        return Attach(::CreatePolygonRgn(lpPoints, nCount, nMode));
    }
    BOOL CreateRoundRectRgn(int x1, int y1, int x2, int y2, int x3, int y3)
    {
        // x3 and y3 are the width and height of the ellipse that rounds the corners, not a third
        // point.
        return Attach(::CreateRoundRectRgn(x1, y1, x2, y2, x3, y3));
    }
    // Reshapes the existing region in place, without a new handle, so it needs a region that was
    // created before.
    void SetRectRgn(int x1, int y1, int x2, int y2)
    {
        ::SetRectRgn(static_cast<HRGN>(m_hObject), x1, y1, x2, y2);
    }
    void SetRectRgn(LPCRECT lpRect)
    {
        SetRectRgn(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
    }
    int CombineRgn(const CRgn* pRgn1, const CRgn* pRgn2, int nCombineMode);
    // RGN_COPY reads only the first source, hence the null second one; this object must already
    // hold a region to receive the copy.
    int CopyRgn(const CRgn* pRgnSrc) { return CombineRgn(pRgnSrc, nullptr, RGN_COPY); }
    BOOL EqualRgn(const CRgn* pRgn) const
    {
        // Here pRgn is dereferenced directly, so unlike the sources of CombineRgn it must not be
        // null.
        return ::EqualRgn(static_cast<HRGN>(m_hObject), static_cast<HRGN>(pRgn->m_hObject));
    }
    int OffsetRgn(int x, int y) { return ::OffsetRgn(static_cast<HRGN>(m_hObject), x, y); }
    int OffsetRgn(POINT point) { return OffsetRgn(point.x, point.y); }
    // The return value is the kind of region (NULLREGION, SIMPLEREGION, COMPLEXREGION) or ERROR;
    // the box itself goes to lpRect.
    int GetRgnBox(LPRECT lpRect) const { return ::GetRgnBox(static_cast<HRGN>(m_hObject), lpRect); }
    // Right and bottom edges lie outside: a region made from 0, 0, 10, 10 contains 9, 9 but not
    // 10, 10.
    BOOL PtInRegion(int x, int y) const { return ::PtInRegion(static_cast<HRGN>(m_hObject), x, y); }
    BOOL PtInRegion(POINT point) const { return PtInRegion(point.x, point.y); }
    BOOL RectInRegion(LPCRECT lpRect) const
    {
        // True as soon as some part of the rectangle overlaps the region; it need not lie wholly
        // inside.
        return ::RectInRegion(static_cast<HRGN>(m_hObject), lpRect);
    }
};
