// CUTKRibbonSystemFrameTheme: the skinned frame in system colours. Borders are filled with the
// caption colours of the shared colour table; the caption background and the caption buttons'
// faces and glyphs are markup strings, so they follow the system's caption colours.
#include "toolkit/themes/CUTKRibbonSystemFrameTheme.h"

#include "imaging/UTKImageFunctions.h"
#include "toolkit/common/CUTKBufferDC.h"
#include "toolkit/common/CUTKColorManager.h"
#include "toolkit/common/CUTKDrawHelpers.h"
#include "toolkit/markup/host/Markup.h"

namespace {

// Two borders share one grid cell, so the rounded outline lies over the gradient. The last stop
// sits at 1.5, past the bottom edge at 1, so a linear blend from 0.2 is cut off about 62 per cent
// of the way back to the gradient colour.
const wchar_t kCaptionActive[] =
    L"<Grid><Border BorderThickness='0,0,0,1'> <Border.Background><LinearGradientBrush "
    L"StartPoint='0,0' EndPoint='0,1'>    <GradientStop Offset='0' "
    L"Color='{x:Static SystemColors.GradientActiveCaptionColor}'/>    <GradientStop "
    L"Offset='0.2' Color='{x:Static SystemColors.ActiveCaptionColor}'/>    <GradientStop "
    L"Offset='1.5' Color='{x:Static SystemColors.GradientActiveCaptionColor}'/>"
    L"</LinearGradientBrush></Border.Background></Border><Border BorderThickness='1' "
    L"CornerRadius='5, 5, 0, 0' BorderBrush='{x:Static SystemColors.ActiveCaptionBrush}' "
    L"/></Grid>";

// Has the same geometry and stops as kCaptionActive; keep the two in step, so that activating the
// window changes colours and nothing moves.
const wchar_t kCaptionInactive[] =
    L"<Grid><Border BorderThickness='0,0,0,1'> <Border.Background><LinearGradientBrush "
    L"StartPoint='0,0' EndPoint='0,1'>    <GradientStop Offset='0' "
    L"Color='{x:Static SystemColors.GradientInactiveCaptionColor}'/>    <GradientStop "
    L"Offset='0.2' Color='{x:Static SystemColors.InactiveCaptionColor}'/>    <GradientStop "
    L"Offset='1.5' Color='{x:Static SystemColors.GradientInactiveCaptionColor}'/>"
    L"</LinearGradientBrush></Border.Background></Border><Border BorderThickness='1' "
    L"CornerRadius='5, 5, 0, 0' BorderBrush='{x:Static SystemColors.InactiveCaptionBrush}' "
    L"/></Grid>";

// Both end stops lie outside the face. From -0.5 to 2.0 the visible diagonal covers the part from
// 20 to 60 per cent of the way to black, so the face darkens without reaching it.
const wchar_t kButtonPressed[] =
    L"<Grid><Border Margin='1' BorderThickness='1' CornerRadius ='2' "
    L"BorderBrush='{x:Static SystemColors.ActiveCaptionTextBrush}'> <Border.Background>"
    L"<LinearGradientBrush StartPoint='0,0' EndPoint='1,1'>    <GradientStop Offset='-0.5' "
    L"Color='{x:Static SystemColors.ActiveCaptionColor}'/>    <GradientStop Offset='2.0' "
    L"Color='Black'/></LinearGradientBrush></Border.Background></Border></Grid>";

// The face fades out to transparent at 0.8 of the diagonal, so whatever was drawn beneath shows
// through. The caption background therefore has to be in place before a hot button is drawn.
const wchar_t kButtonHot[] =
    L"<Grid><Border Margin='1' BorderThickness='1' CornerRadius ='2' "
    L"BorderBrush='{x:Static SystemColors.ActiveCaptionTextBrush}'> <Border.Background>"
    L"<LinearGradientBrush StartPoint='0,0' EndPoint='1,1'>    <GradientStop Offset='-0.5' "
    L"Color='{x:Static SystemColors.ControlLightLightColor}'/>    <GradientStop Offset='0.8' "
    L"Color='Transparent'/>    <GradientStop Offset='1' Color='Transparent'/>"
    L"</LinearGradientBrush></Border.Background></Border></Grid>";

// Expands to a wide literal that joins its neighbours at compile time, which gives the glyph
// strokes below one shared brush attribute.
#define UTK_CAPTION_TEXT_BRUSH L"Stroke='{x:Static SystemColors.ActiveCaptionTextBrush}'"

// The number in a glyph's name is the side of the square box DrawFrameCaptionButton centres it in.
// Changing the coordinates without that box puts the glyph off centre.
const wchar_t kClose11[] =
    L"<Canvas><Line X2='11' Y2='11' StrokeThickness='2' " UTK_CAPTION_TEXT_BRUSH L"/>"
    L"<Line X1='11' Y2='11' StrokeThickness='2' " UTK_CAPTION_TEXT_BRUSH L"/></Canvas>";
const wchar_t kClose9[] =
    L"<Canvas><Line X2='9' Y2='9' StrokeThickness='2' " UTK_CAPTION_TEXT_BRUSH L"/>"
    L"<Line X1='9' Y2='9' StrokeThickness='2' " UTK_CAPTION_TEXT_BRUSH L"/></Canvas>";
const wchar_t kMinimize11[] = L"<Canvas><Line X1 ='0' X2='8' Y1='9' Y2='9' "
                              L"StrokeThickness='3' " UTK_CAPTION_TEXT_BRUSH L"/></Canvas>";
const wchar_t kMinimize9[] = L"<Canvas><Line X1 ='0' X2='7' Y1='8' Y2='8' "
                             L"StrokeThickness='2' " UTK_CAPTION_TEXT_BRUSH L"/></Canvas>";
// The thick top line stands for a title bar. The top margin of 1 and the height of 10 together
// fill the box of 11.
const wchar_t kMaximize11[] =
    L"<Canvas Margin='0, 1, 0, 0'><Line X1 ='0' X2='11'  StrokeThickness='3' " UTK_CAPTION_TEXT_BRUSH L"/><Rectangle Width='11' Height='10'  StrokeThickness='1' " UTK_CAPTION_TEXT_BRUSH L"/></Canvas>";
const wchar_t kMaximize9[] =
    L"<Canvas Margin='0, 1, 0, 0'><Line X1 ='0' X2='9'  StrokeThickness='2' " UTK_CAPTION_TEXT_BRUSH L"/><Rectangle Width='9' Height='8'  StrokeThickness='1' " UTK_CAPTION_TEXT_BRUSH L"/></Canvas>";
// The rectangle is the front window. Of the window behind it, just the edges that stick out are
// drawn, as separate lines, so no fill is needed to hide the rest.
const wchar_t kRestore11[] =
    L"<Canvas Margin='0, 1, 0, 0'><Line X1 ='3' X2='9' Y1='1' Y2='1' StrokeThickness='2' " UTK_CAPTION_TEXT_BRUSH L"/><Line X1 ='9' X2='9' Y1='0' Y2 = '6' StrokeThickness='1' " UTK_CAPTION_TEXT_BRUSH L"/><Line X1 ='8' X2='9' Y1='6' Y2 = '6' StrokeThickness='1' " UTK_CAPTION_TEXT_BRUSH L"/><Line X1 ='0' Y1='4' X2='7' Y2='4'  StrokeThickness='2' " UTK_CAPTION_TEXT_BRUSH L"/><Rectangle Canvas.Top='4' Width='7' Height='6'  "
    L"StrokeThickness='1' " UTK_CAPTION_TEXT_BRUSH L"/></Canvas>";
const wchar_t kRestore9[] =
    L"<Canvas Margin='0, 1, 0, 0'><Line X1 ='2' X2='8' Y1='1' Y2='1' StrokeThickness='2' " UTK_CAPTION_TEXT_BRUSH L"/><Line X1 ='8' X2='8' Y1='0' Y2 = '5' StrokeThickness='1' " UTK_CAPTION_TEXT_BRUSH L"/><Line X1 ='7' X2='8' Y1='5' Y2 = '5' StrokeThickness='1' " UTK_CAPTION_TEXT_BRUSH L"/><Line X1 ='0' Y1='4' X2='7' Y2='4'  StrokeThickness='2' " UTK_CAPTION_TEXT_BRUSH L"/><Rectangle Canvas.Top='4' Width='7' Height='5'  "
    L"StrokeThickness='1' " UTK_CAPTION_TEXT_BRUSH L"/></Canvas>";

#undef UTK_CAPTION_TEXT_BRUSH

}  // namespace

// One markup context is made here and used for each later DrawMarkup. If it could not be made,
// DrawMarkup returns without drawing, while the plain colour fills of the borders still work.
CUTKRibbonSystemFrameTheme::CUTKRibbonSystemFrameTheme(CUTKPaintManager* owner)
    : CUTKFramePaintManager(owner), m_pMarkupContext(MarkupCreateContext(nullptr))
{
}

CUTKRibbonSystemFrameTheme::~CUTKRibbonSystemFrameTheme() = default;

// The base runs first so that the system colours set here have the last word. The markup strings
// need no refresh, since DrawMarkup parses them anew on each call.
void CUTKRibbonSystemFrameTheme::RefreshMetrics()
{
    CUTKFramePaintManager::RefreshMetrics();

    CUTKColorManager* colors = GetColorManager();
    // Entry 0 colours the outermost line of the border, and entries 1 to 3 the lines further in,
    // as DrawFrame uses them.
    m_clrFrameBorderActive[0] = colors->GetColor(COLOR_ACTIVECAPTION);
    m_clrFrameBorderInactive[0] = colors->GetColor(COLOR_INACTIVECAPTION);
    for (int i = 1; i < 4; ++i) {
        m_clrFrameBorderActive[i] = colors->GetColor(COLOR_GRADIENTACTIVECAPTION);
        m_clrFrameBorderInactive[i] = colors->GetColor(COLOR_GRADIENTINACTIVECAPTION);
    }
    m_clrFrameCaptionTextActiveTitle = colors->GetColor(COLOR_CAPTIONTEXT);
    m_clrFrameCaptionTextActive = colors->GetColor(COLOR_CAPTIONTEXT);
    m_clrFrameCaptionTextInActive = colors->GetColor(COLOR_INACTIVECAPTIONTEXT);
    // The inactive caption's markup runs between these two.
    m_clrFrameCaptionInactiveBack[0] = colors->GetColor(COLOR_INACTIVECAPTION);
    m_clrFrameCaptionInactiveBack[1] = colors->GetColor(COLOR_GRADIENTINACTIVECAPTION);
    m_bFlatFrame = FALSE;
}

void CUTKRibbonSystemFrameTheme::DrawMarkup(CDC* pDC, CRect rc, LPCWSTR markup)
{
    if (pDC == nullptr || markup == nullptr || m_pMarkupContext == nullptr) {
        return;
    }
    const CUTKRef<CUTKMarkupUIElement> element = MarkupParseText(m_pMarkupContext, markup);
    if (element == nullptr) {
        return;
    }
    // Without mirroring the markup can go straight to the DC, with no copy of the pixels.
    if ((::GetLayout(pDC->m_hDC) & LAYOUT_RTL) == 0) {
        MarkupRenderElement(element, pDC->m_hDC, &rc);
    } else {
        // The markup renders in left-to-right device terms whatever the DC's layout: it goes
        // into a left-to-right copy of the pixels under it, which the copy back mirrors into
        // place as it mirrors everything else of the frame.
        HDC buffer = ::CreateCompatibleDC(pDC->m_hDC);
        HBITMAP bitmap = Create32BitDIBSection(pDC->m_hDC, rc.Width(), rc.Height());
        if (buffer != nullptr && bitmap != nullptr) {
            ::SetLayout(buffer, 0);
            // The pixels already on the target are copied in before rendering, because markup such
            // as the hot button face is partly transparent and has to blend with them.
            HGDIOBJ old = ::SelectObject(buffer, bitmap);
            ::BitBlt(buffer, 0, 0, rc.Width(), rc.Height(), pDC->m_hDC, rc.left, rc.top,
                     SRCCOPY);
            // The buffer holds just the target rectangle, so its own coordinates start at 0,0.
            RECT local = {0, 0, rc.Width(), rc.Height()};
            MarkupRenderElement(element, buffer, &local);
            ::BitBlt(pDC->m_hDC, rc.left, rc.top, rc.Width(), rc.Height(), buffer, 0, 0,
                     SRCCOPY);
            ::SelectObject(buffer, old);
        }
        // The clean-up stands outside the drawing condition, so a bitmap or DC is released even
        // when the other one could not be created. By now the bitmap is no longer selected, as
        // deleting it requires.
        if (bitmap != nullptr) {
            ::DeleteObject(bitmap);
        }
        if (buffer != nullptr) {
            ::DeleteDC(buffer);
        }
    }
}

void CUTKRibbonSystemFrameTheme::DrawFrame(CDC* pDC, IUTKSkinFrame* frame)
{
    FrameMeasures m;
    if (pDC == nullptr || !ReadFrameMeasures(frame, &m)) {
        return;
    }
    const COLORREF* clr = BorderColors(m.active);
    const int b = m.border;
    const int t = m.captionBottom;
    // The outermost columns run the full height of the window; the inner ones stop here and leave
    // the corners to DrawBottomBorder.
    const int sideBottom = t + m.SideHeight();
    if (b > 0) {
        FillColumns(pDC, m, 0, 1, t, m.height, clr[0]);
    }
    if (b > 1) {
        FillColumns(pDC, m, 1, 2, t, sideBottom, clr[1]);
    }
    if (b > 2) {
        FillColumns(pDC, m, 2, 3, t, sideBottom, clr[2]);
    }
    // The last colour takes whatever width remains: a border of 8 uses the first three colours for
    // one column each and clr[3] for columns 3 to 7. A border of 2 stops after clr[1].
    if (b > 3) {
        FillColumns(pDC, m, 3, b, t, sideBottom, clr[3]);
    }
    DrawBottomBorder(pDC, m);

    const CRect rcCaption(0, 0, m.width, t);
    const LPCWSTR background = m.active ? kCaptionActive : kCaptionInactive;
    // With a visible frame caption, background and contents are put together in a buffer, so the
    // bare background is not seen on screen before the contents.
    if (frame->IsFrameCaptionVisible()) {
        CUTKBufferDC dc(pDC->m_hDC, rcCaption);
        // The caption markup's background covers the whole caption.
        StartCaptionBuffer(&dc, pDC, m, FALSE);
        DrawMarkup(&dc, rcCaption, background);
        DrawCaptionContents(&dc, frame, m);
        return;
    }
    // The ribbon draws inside the borders; the caption background shows only around it.
    const int saved = ::SaveDC(pDC->m_hDC);
    ::ExcludeClipRect(pDC->m_hDC, b, m.clientTop, m.width - b, t);
    // Uses the full caption rectangle despite the clipping, so the gradient has the same scale as
    // in the buffered case.
    DrawMarkup(pDC, rcCaption, background);
    ::RestoreDC(pDC->m_hDC, saved);
    // Has to follow the restored clip, since the ribbon draws in the area that was just excluded.
    frame->DrawRibbonFrameCaption(pDC);
}

// Draws the face first and the glyph over it. A button neither selected nor pressed gets no face,
// so the caption background stays visible around its glyph.
void CUTKRibbonSystemFrameTheme::DrawFrameCaptionButton(CDC* pDC, CRect rc, int id, BOOL bSelected,
                                                        BOOL bPressed, BOOL /*bEnabled*/)
{
    if (pDC == nullptr || rc.IsRectEmpty()) {
        return;
    }
    if (bSelected || bPressed) {
        // The pressed face needs both states; either one alone gives the hot face.
        DrawMarkup(pDC, rc, bSelected && bPressed ? kButtonPressed : kButtonHot);
    }
    // A width of 20 takes the 9 pixel glyphs, 21 and above the 11 pixel ones.
    const BOOL narrow = rc.Width() < 21;
    LPCWSTR glyph = nullptr;
    switch (id) {
    case SC_CLOSE:
        glyph = narrow ? kClose9 : kClose11;
        break;
    case SC_MINIMIZE:
        glyph = narrow ? kMinimize9 : kMinimize11;
        break;
    case SC_MAXIMIZE:
        glyph = narrow ? kMaximize9 : kMaximize11;
        break;
    case SC_RESTORE:
        glyph = narrow ? kRestore9 : kRestore11;
        break;
    // An unknown command keeps the face drawn above but gets no glyph.
    default:
        return;
    }
    const int box = narrow ? 9 : 11;
    // An odd remainder goes to the right and bottom: a width of 28 leaves 17 around an 11 pixel
    // glyph, 8 on the left and 9 on the right.
    const CPoint at(rc.left + (rc.Width() - box) / 2, rc.top + (rc.Height() - box) / 2);
    DrawMarkup(pDC, CRect(at, CSize(box, box)), glyph);
}
