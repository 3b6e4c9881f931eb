// The border: properties, layout around its child, drawing and hit test.
#include "toolkit/markup/elements/CUTKMarkupBorder.h"

#include "toolkit/markup/drawing/CUTKMarkupBrush.h"
#include "toolkit/markup/drawing/CUTKMarkupDrawingContext.h"
#include "toolkit/markup/elements/MarkupLayoutMath.h"
#include "toolkit/markup/object/CUTKMarkupDependencyProperty.h"
#include "toolkit/markup/object/CUTKMarkupThickness.h"
#include "toolkit/markup/object/CUTKMarkupType.h"

// In the registry the border derives from the framework element: the decorator is no type.
MARKUP_IMPLEMENT_TYPE(CUTKMarkupBorder, CUTKMarkupFrameworkElement, u"Border",
                      &CUTKMarkupBorder::RegisterProperties)

CUTKMarkupDependencyProperty* CUTKMarkupBorder::s_backgroundProperty = nullptr;
CUTKMarkupDependencyProperty* CUTKMarkupBorder::s_paddingProperty = nullptr;
CUTKMarkupDependencyProperty* CUTKMarkupBorder::s_borderThicknessProperty = nullptr;
CUTKMarkupDependencyProperty* CUTKMarkupBorder::s_borderBrushProperty = nullptr;
CUTKMarkupDependencyProperty* CUTKMarkupBorder::s_cornerRadiusProperty = nullptr;

namespace {

const CUTKMarkupThickness* ThicknessOrZero(const CUTKMarkupObject* value)
{
    static const CUTKMarkupThickness kZero;
    return value != nullptr ? static_cast<const CUTKMarkupThickness*>(value) : &kZero;
}

}  // namespace

void CUTKMarkupBorder::RegisterProperties()
{
    using Metadata = CUTKMarkupPropertyMetadata;
    using Property = CUTKMarkupDependencyProperty;
    CUTKMarkupType* const owner = GetClassType();
    CUTKMarkupType* const brush = CUTKMarkupBrush::GetClassType();
    CUTKMarkupType* const thickness = CUTKMarkupThickness::GetClassType();
    s_backgroundProperty = Property::Register(u"Background", brush, owner,
                                              new Metadata(nullptr, Metadata::AffectsRender));
    s_paddingProperty = Property::Register(
        u"Padding", thickness, owner,
        new Metadata(CUTKMarkupThickness::CreateZeroValue(), Metadata::AffectsMeasure));
    s_borderThicknessProperty = Property::Register(
        u"BorderThickness", thickness, owner,
        new Metadata(CUTKMarkupThickness::CreateZeroValue(), Metadata::AffectsMeasure));
    s_borderBrushProperty = Property::Register(u"BorderBrush", brush, owner,
                                               new Metadata(nullptr, Metadata::AffectsRender));
    s_cornerRadiusProperty = Property::Register(
        u"CornerRadius", thickness, owner,
        new Metadata(CUTKMarkupThickness::CreateZeroValue(), Metadata::AffectsRender));
}

CUTKMarkupBrush* CUTKMarkupBorder::GetBackground() const
{
    return static_cast<CUTKMarkupBrush*>(GetValue(s_backgroundProperty));
}

CUTKMarkupBrush* CUTKMarkupBorder::GetBorderBrush() const
{
    return static_cast<CUTKMarkupBrush*>(GetValue(s_borderBrushProperty));
}

const CUTKMarkupThickness* CUTKMarkupBorder::GetPadding() const
{
    return ThicknessOrZero(GetValue(s_paddingProperty));
}

const CUTKMarkupThickness* CUTKMarkupBorder::GetBorderThickness() const
{
    return ThicknessOrZero(GetValue(s_borderThicknessProperty));
}

const CUTKMarkupThickness* CUTKMarkupBorder::GetCornerRadius() const
{
    return ThicknessOrZero(GetValue(s_cornerRadiusProperty));
}

MarkupSize CUTKMarkupBorder::MeasureOverride(CUTKMarkupDrawingContext* dc, int availableWidth,
                                             int availableHeight)
{
    const CUTKMarkupThickness* border = GetBorderThickness();
    const CUTKMarkupThickness* padding = GetPadding();
    const int h = MarkupAdd(MarkupAdd(border->GetLeft(), border->GetRight()),
                            MarkupAdd(padding->GetLeft(), padding->GetRight()));
    const int v = MarkupAdd(MarkupAdd(border->GetTop(), border->GetBottom()),
                            MarkupAdd(padding->GetTop(), padding->GetBottom()));
    CUTKMarkupUIElement* child = GetChild();
    if (child == nullptr) {
        return MarkupSize{h, v};
    }
    child->Measure(dc, MarkupMax(0, MarkupSub(availableWidth, h)),
                   MarkupMax(0, MarkupSub(availableHeight, v)));
    const MarkupSize& desired = child->GetDesiredSize();
    return MarkupSize{MarkupAdd(h, desired.cx), MarkupAdd(v, desired.cy)};
}

MarkupSize CUTKMarkupBorder::ArrangeOverride(int finalWidth, int finalHeight)
{
    if (CUTKMarkupUIElement* child = GetChild()) {
        const MarkupRect inner = CUTKMarkupThickness::DeflateRect(
            CUTKMarkupThickness::DeflateRect(MarkupRect{0, 0, finalWidth, finalHeight},
                                             GetBorderThickness()),
            GetPadding());
        child->Arrange(inner);
    }
    return MarkupSize{finalWidth, finalHeight};
}

void CUTKMarkupBorder::OnRender(CUTKMarkupDrawingContext* dc)
{
    const MarkupSize& size = GetRenderSize();
    CUTKMarkupBrush* borderBrush = GetBorderBrush();
    CUTKMarkupBrush* background = GetBackground();
    if (size.cx <= 0 || size.cy <= 0 || (borderBrush == nullptr && background == nullptr)) {
        return;
    }
    const CUTKMarkupThickness* corners = GetCornerRadius();
    MarkupCornerRadii radii;
    const bool rounded = corners->GetLeft() != 0 || corners->GetTop() != 0 ||
                         corners->GetRight() != 0 || corners->GetBottom() != 0;
    if (rounded) {
        const int perCorner[4] = {corners->GetLeft(), corners->GetTop(), corners->GetRight(),
                                  corners->GetBottom()};
        for (int i = 0; i < 4; ++i) {
            radii.radii[2 * i] = perCorner[i];
            radii.radii[2 * i + 1] = perCorner[i];
        }
    }
    const CUTKMarkupThickness* border = GetBorderThickness();
    const bool framed = border->GetLeft() != 0 || border->GetTop() != 0 ||
                        border->GetRight() != 0 || border->GetBottom() != 0;
    const bool equal = border->GetTop() == border->GetLeft() &&
                       border->GetRight() == border->GetLeft() &&
                       border->GetBottom() == border->GetLeft();
    if (framed && borderBrush != nullptr && rounded && background != nullptr &&
        borderBrush->IsOpaque() && background->IsOpaque() && equal && border->GetLeft() > 0) {
        // Both as one: the frame's pixels and the background's inside them, from one inside,
        // so that the frame closes round the background whatever pixels the curve takes.
        dc->DrawBorder(0, 0, size.cx, size.cy, borderBrush, border->GetLeft(), &radii,
                       background);
        return;
    }
    if (framed && borderBrush != nullptr) {
        if (rounded && background != nullptr && borderBrush->IsOpaque() &&
            background->IsOpaque()) {
            // The frame's inner edge and the background's edge fall on the same curve: where
            // each covers part of a pixel, or a pixel of the curve falls between them, what is
            // below would show through. The frame's brush fills all its outside encloses and the
            // background is drawn over the inside, as a browser draws them: one shape.
            dc->FillFrameArea(0, 0, size.cx, size.cy, borderBrush, border, &radii);
        } else {
            dc->DrawFrame(0, 0, size.cx, size.cy, borderBrush, border,
                          rounded ? &radii : nullptr);
        }
    }
    if (background == nullptr) {
        return;
    }
    const MarkupRect inner{border->GetLeft(), border->GetTop(),
                           MarkupSub(size.cx, border->GetRight()),
                           MarkupSub(size.cy, border->GetBottom())};
    if (MarkupSub(inner.right, inner.left) <= 0 || MarkupSub(inner.bottom, inner.top) <= 0) {
        return;
    }
    if (rounded) {
        // Each radius shrinks by half the thickness of the side it runs along, so that the
        // background meets the frame's inside (with equal sides, half the left thickness).
        const int sides[4] = {border->GetLeft(), border->GetTop(), border->GetRight(),
                              border->GetBottom()};
        // The side of each radius (left, top, right, bottom), in the radii's order.
        static constexpr int kSideOf[8] = {1, 0, 2, 1, 3, 2, 0, 3};
        for (int i = 0; i < 8; ++i) {
            radii.radii[i] = MarkupMax(0, MarkupSub(radii.radii[i], sides[kSideOf[i]] / 2));
        }
    }
    dc->FillRectangle(inner.left, inner.top, inner.right, inner.bottom, background,
                      rounded ? &radii : nullptr);
}

CUTKMarkupInputElement* CUTKMarkupBorder::HitTestCore(int /*x*/, int /*y*/)
{
    return GetBackground() != nullptr ? this : nullptr;
}
