// CUTKMarkupDrawingContext: what every markup render and measure draws through. It wraps one
// device context (owned), keeps the current font selected and the clip box of the current
// coordinates, and turns the elements' drawing calls into the device's, every position within
// the 32-bit range of device coordinates.
#pragma once

#include "toolkit/common/CUTKRef.h"
#include "toolkit/markup/drawing/IUTKMarkupDeviceContext.h"

#include <cstdint>
#include <functional>
#include <vector>

class CUTKMarkupContextBase;

class CUTKMarkupDrawingContext {
public:
    // A device made by the caller (taken over); draws into what the device's GetDC answers.
    // Over a window system's device context, the devices' makers build one
    // (toolkit/markup/devices/MarkupDrawingOnDC.h).
    CUTKMarkupDrawingContext(CUTKMarkupContextBase* context, IUTKMarkupDeviceContext* device);
    CUTKMarkupDrawingContext(const CUTKMarkupDrawingContext&) = delete;
    CUTKMarkupDrawingContext& operator=(const CUTKMarkupDrawingContext&) = delete;
    virtual ~CUTKMarkupDrawingContext();

    // Overridables, in slot order after the destructor.
    // Whether a measure on this context is only a trial (never for the system's contexts).
    virtual bool IsMeasureTentative() const { return false; }
    virtual void DrawTextLine(const char16_t* text, int length, const MarkupRect& rect);

    // A drawing context for measuring outside of painting, for the element's context: the one
    // the context makes (CreateMeasureContext: the window system's context over a screen
    // memory DC, a test's over the device it hands in), else over a device that draws nothing
    // and whose text has no extent.
    static CUTKMarkupDrawingContext* CreateForMeasure(CUTKMarkupContextBase* context);

    // The font stays selected (with a reference) until another one or the end.
    void SetFont(CUTKMarkupFont* font);
    CUTKMarkupFont* GetFont() const noexcept { return m_pFont.Get(); }
    MarkupSize GetTextExtent(const char16_t* text, int length);
    // The descent of the selected font.
    int GetTextDescent() { return m_pDevice->GetTextDescent(); }
    void SetTextColor(CUTKMarkupBrush* brush);

    void FillRectangle(int left, int top, int right, int bottom, CUTKMarkupBrush* brush,
                       const MarkupCornerRadii* radii = nullptr);
    void DrawFrame(int left, int top, int right, int bottom, CUTKMarkupBrush* brush,
                   const CUTKMarkupThickness* thickness, const MarkupCornerRadii* radii = nullptr);
    // All that the frame's outer edge encloses, in its brush (see the device's
    // FillRoundFrameArea).
    void FillFrameArea(int left, int top, int right, int bottom, CUTKMarkupBrush* brush,
                       const CUTKMarkupThickness* thickness,
                       const MarkupCornerRadii* radii = nullptr);
    // A rounded frame of equal sides around its background, both opaque (see the device's
    // DrawRoundBorder).
    void DrawBorder(int left, int top, int right, int bottom, CUTKMarkupBrush* brush,
                    int thickness, const MarkupCornerRadii* radii, CUTKMarkupBrush* background);
    void DrawRectangle(int left, int top, int right, int bottom, CUTKMarkupBrush* brush);
    // colour: 0x00BBGGRR, drawn opaque.
    void FillSolidRect(int left, int top, int right, int bottom, std::uint32_t colour);
    void DrawLine(int x1, int y1, int x2, int y2, int thickness, CUTKMarkupBrush* brush);
    void DrawEllipse(int left, int top, int right, int bottom, int thickness,
                     CUTKMarkupBrush* stroke, CUTKMarkupBrush* fill);
    void Polyline(const MarkupPoint* points, int count, int thickness, CUTKMarkupBrush* brush);
    void Polygon(const MarkupPoint* points, int count, int thickness, CUTKMarkupBrush* stroke,
                 CUTKMarkupBrush* fill);
    void DrawPath(const MarkupPathFigures& path, int thickness, CUTKMarkupBrush* stroke,
                  CUTKMarkupBrush* fill);

    void DrawFocusRect(const MarkupRect& rect) { m_pDevice->DrawFocusRect(ToDevice(rect)); }

    MarkupDeviceHandle GetDC();
    void ReleaseDC(MarkupDeviceHandle dc);

    void OffsetViewport(const MarkupPoint& point);
    // Takes back an OffsetViewport of the point (whose negation an int may not hold).
    void UndoOffsetViewport(const MarkupPoint& point);
    void IntersectClipRect(const MarkupRect& rect);
    MarkupRegionHandle SaveClipRegion();
    void RestoreClipRegion(MarkupRegionHandle region);
    // The clip box in the current coordinates.
    const MarkupRect& GetClipBox() const noexcept { return m_clipBox; }

    CUTKMarkupContextBase* GetMarkupContext() const noexcept { return m_pContext; }
    // Runs when the drawing context goes, after its device: gives back or deletes the device
    // context it drew on.
    void SetOnDestroy(std::function<void()> onDestroy) { m_onDestroy = std::move(onDestroy); }
    IUTKMarkupDeviceContext* GetDevice() const noexcept { return m_pDevice; }

private:
    void ReadClipBox();
    void MoveOrigin(long long dx, long long dy);
    // A position as the device gets it: elements far out (a column as wide as the 32-bit range
    // places what follows beyond it) would take the device past the range its coordinates and
    // origin have, so what lies beyond is moved to the range's edge, where nothing shows.
    MarkupRect ToDevice(const MarkupRect& rect) const noexcept;
    MarkupPoint ToDevice(const MarkupPoint& point) const noexcept;
    // Empty where no point moves.
    std::vector<MarkupPoint> ToDevice(const MarkupPoint* points, int count) const;

    MarkupDeviceHandle m_hDC = nullptr;
    CUTKRef<CUTKMarkupFont> m_pFont;
    MarkupRect m_clipBox;
    std::function<void()> m_onDestroy;
    IUTKMarkupDeviceContext* m_pDevice = nullptr;
    CUTKMarkupContextBase* m_pContext = nullptr;
    // The origin the elements offset the drawing to, and the part of it the device was given
    // (the same unless the origin left the 32-bit range).
    long long m_originX = 0;
    long long m_originY = 0;
    MarkupPoint m_deviceOrigin;
};
