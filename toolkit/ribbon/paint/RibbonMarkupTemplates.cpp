// The markup templates of the ribbon system theme, exactly as the faces are designed (the runs
// of blanks inside them are part of the texts).
#include "toolkit/ribbon/paint/RibbonMarkupTemplates.h"

// Pieces several faces share, joined at compile time.
#define SYSTEM_BUTTON_SHADOW \
    L"<Grid Margin='0, 2, 0, 0'><Ellipse Width='38' Height='38' Margin='0, 0, -1, -1'>" \
    L"<Ellipse.Fill><LinearGradientBrush StartPoint='1, 1' EndPoint='0,0'>" \
    L"<GradientStop Offset='0' Color='#32000000' />" \
    L"<GradientStop Offset='0.95' Color='#01000000' />" \
    L"<GradientStop Offset='1' Color='Transparent' /></LinearGradientBrush></Ellipse.Fill>" \
    L"         </Ellipse>          <Ellipse Width='37' Height='37'><Ellipse.Fill>"

// A fragment, not a complete element. It starts inside an open Ellipse.Fill and ends inside the
// open stroke gradient of the 35 wide rim, so the template after it must supply the rim's stops
// and close the gradient, the stroke, the ellipse and the grid. SYSTEM_BUTTON_SHADOW likewise ends
// in an open Ellipse.Fill that waits for a brush. The two stops at 0.5 make a hard edge: white at
// alpha 55 drops to alpha 00 at mid height, which gives the upper half its shine.
#define SYSTEM_BUTTON_GLOSS \
    L"<LinearGradientBrush StartPoint='0, 0' EndPoint='0, 1'>" \
    L"<GradientStop Offset='0' Color='#FEFFFFFF' />" \
    L"<GradientStop Offset='0.25' Color='#AAFFFFFF' />" \
    L"<GradientStop Offset='0.5' Color='#55FFFFFF' />" \
    L"<GradientStop Offset='0.5' Color='#00FFFFFF' />" \
    L"<GradientStop Offset='1' Color='#66FFFFFF' /></LinearGradientBrush></Ellipse.Fill>" \
    L"<Ellipse.Stroke><LinearGradientBrush StartPoint='0,0' EndPoint='0,1'>" \
    L"<GradientStop Offset='0' Color='{x:Static SystemColors.ControlDarkColor}' />" \
    L"<GradientStop Offset='0.5' Color='{x:Static SystemColors.ControlDarkColor}' />" \
    L"<GradientStop Offset='1' Color='{x:Static SystemColors.ControlDarkColor}' />" \
    L"</LinearGradientBrush></Ellipse.Stroke></Ellipse>" \
    L"      <Ellipse Width='35' Height='35' StrokeThickness='1'><Ellipse.Stroke>" \
    L"<LinearGradientBrush StartPoint='0,0' EndPoint='1,1'>"

// Unlike the button pieces this is one closed brush, so it fits between any pair of
// Border.Background tags. A change here shows in the idle button, the three segments and the top
// band of the system popup.
#define LIGHT_TO_FACE_GRADIENT \
    L"<LinearGradientBrush StartPoint='0,0' EndPoint='0,1'>" \
    L"    <GradientStop Offset='0' Color='{x:Static SystemColors.ControlLightLightColor}'/>" \
    L"    <GradientStop Offset='1' Color='{x:Static SystemColors.ControlColor}'/>" \
    L"</LinearGradientBrush>"

namespace ribbonmarkup {

// The bottom margin of -2 pushes the lower edge and its round corners out of the grid, and
// ClipToBounds cuts them off, so the tab is open towards the groups below. Without the clip the
// outline would run on under the tab. The last stop at 1.3 lies beyond the end: at offset 1 the
// blend has gone (1 - 0.2) / (1.3 - 0.2), about 73 per cent of the way to the dark colour. The
// second border adds a translucent white line one pixel further in.
const wchar_t kTabHotMarkup[] =
    L"<Grid Margin = '0, 0, 0, 0' ClipToBounds='True'>"
    L"<Border Margin = '2, 2, 2, -2' BorderThickness='1' CornerRadius = '3' "
    L"BorderBrush='{x:Static SystemColors.ControlDarkBrush}'><Border.Background>"
    L"<LinearGradientBrush StartPoint='0,0' EndPoint='0,1'>"
    L"    <GradientStop Offset='0.2' Color='Transparent'/>"
    L"    <GradientStop Offset='1.3' Color='{x:Static SystemColors.ControlDarkColor}'/>"
    L"</LinearGradientBrush></Border.Background></Border>"
    L"<Border Margin='3, 3, 3, -2' CornerRadius = '2' BorderThickness='1' "
    L"BorderBrush='#A0FFFFFF'/></Grid>";

// Has the geometry of kTabHotMarkup, so the outline stays in place between the two states. The
// fill is opaque here: the light colour holds for the first fifth and then runs towards the
// control colour, without quite reaching it at the lower edge.
const wchar_t kTabSelectedMarkup[] =
    L"<Grid Margin = '0, 0, 0, 0' ClipToBounds='True'>"
    L"<Border Margin = '2, 2, 2, -2' BorderThickness='1' CornerRadius = '3' "
    L"BorderBrush='{x:Static SystemColors.ControlDarkBrush}'><Border.Background>"
    L"<LinearGradientBrush StartPoint='0,0' EndPoint='0,1'>"
    L"    <GradientStop Offset='0.2' Color='{x:Static "
    L"SystemColors.ControlLightLightColor}'/>"
    L"    <GradientStop Offset='1.3' Color='{x:Static SystemColors.ControlColor}'/>"
    L"</LinearGradientBrush></Border.Background></Border>"
    L"<Border Margin='3, 3, 3, -2' CornerRadius = '2' BorderThickness='1' "
    L"BorderBrush='{x:Static SystemColors.ControlLightLightBrush}'/></Grid>";

// Repeats the two borders of kTabSelectedMarkup and lays a glow over them, so a change to the
// selected tab has to be made in both texts. The glow is 3 pixels thick from margin 1, which
// covers the lines at 2 and 3. Its bottom margin of -3 puts its whole lower edge outside the clip.
// The stops at -0.2 and 2 keep it soft: 0.2 / 2.2, about 9 per cent of the highlight colour at the
// top, and 1.2 / 2.2, about 55 per cent at the bottom.
const wchar_t kTabSelectedHotMarkup[] =
    L"<Grid Margin = '0, 0, 0, 0' ClipToBounds='True'>"
    L"<Border Margin = '2, 2, 2, -2' BorderThickness='1' CornerRadius = '3' "
    L"BorderBrush='{x:Static SystemColors.ControlDarkBrush}'><Border.Background>"
    L"<LinearGradientBrush StartPoint='0,0' EndPoint='0,1'>"
    L"    <GradientStop Offset='0.2' Color='{x:Static "
    L"SystemColors.ControlLightLightColor}'/>"
    L"    <GradientStop Offset='1.3' Color='{x:Static SystemColors.ControlColor}'/>"
    L"</LinearGradientBrush></Border.Background></Border>"
    L"<Border Margin='3, 3, 3, -2' CornerRadius = '2' BorderThickness='1' "
    L"BorderBrush='{x:Static SystemColors.ControlLightLightBrush}'/>"
    L"<Border Margin = '1, 1, 1, -3' BorderThickness='3' CornerRadius = '3'>"
    L"<Border.BorderBrush><LinearGradientBrush StartPoint='0,0' EndPoint='0,1'>"
    L"    <GradientStop Offset='-0.2' Color='Transparent'/>"
    L"    <GradientStop Offset='2' Color='{x:Static SystemColors.HighlightColor}'/>"
    L"</LinearGradientBrush></Border.BorderBrush></Border></Grid>";

// Differs from kTabSelectedMarkup in two colours: the outline and the far stop of the fill use the
// highlight colour.
const wchar_t kTabSelectedFocusedMarkup[] =
    L"<Grid Margin = '0, 0, 0, 0' ClipToBounds='True'>"
    L"<Border Margin = '2, 2, 2, -2' BorderThickness='1' CornerRadius = '3' "
    L"BorderBrush='{x:Static SystemColors.HighlightBrush}'><Border.Background>"
    L"<LinearGradientBrush StartPoint='0,0' EndPoint='0,1'>"
    L"    <GradientStop Offset='0.2' Color='{x:Static "
    L"SystemColors.ControlLightLightColor}'/>"
    L"    <GradientStop Offset='1.3' Color='{x:Static SystemColors.HighlightColor}'/>"
    L"</LinearGradientBrush></Border.Background></Border>"
    L"<Border Margin='3, 3, 3, -2' CornerRadius = '2' BorderThickness='1' "
    L"BorderBrush='{x:Static SystemColors.ControlLightLightBrush}'/></Grid>";

// Three layers, back to front. The first shades the full rectangle and shows where the body leaves
// it free: one column at each side and two rows at the bottom. The body reaches the control colour
// at 0.2 and stays flat from there on. The last is a highlight one pixel inside the body's
// outline, invisible in the upper fifth and growing to white at alpha 6F at the bottom.
const wchar_t kGroupsBackgroundMarkup[] =
    L"<Grid><Border><Border.Background><LinearGradientBrush StartPoint='0,0' EndPoint='0,1'>"
    L"    <GradientStop Offset='0' Color='#00FFFFFF'/>"
    L"    <GradientStop Offset='1.5' Color='{x:Static SystemColors.ControlDarkColor}'/>"
    L"</LinearGradientBrush></Border.Background></Border>"
    L"<Border Margin='1, 0, 1, 2' CornerRadius = '3' BorderThickness='1'><Border.Background>"
    L"<LinearGradientBrush StartPoint='0,0' EndPoint='0,1'>"
    L"    <GradientStop Offset='0' Color='{x:Static SystemColors.ControlLightLightColor}'/>"
    L"    <GradientStop Offset='0.2' Color='{x:Static SystemColors.ControlColor}'/>"
    L"</LinearGradientBrush></Border.Background><Border.BorderBrush>"
    L"<LinearGradientBrush StartPoint='0,0' EndPoint='0,1'>"
    L"    <GradientStop Offset='0' Color='{x:Static SystemColors.ControlDarkColor}'/>"
    L"    <GradientStop Offset='0.6' Color='{x:Static SystemColors.ControlDarkColor}'/>"
    L"    <GradientStop Offset='1.2' Color='{x:Static SystemColors.ControlDarkDarkColor}'/>"
    L"</LinearGradientBrush></Border.BorderBrush></Border>"
    L"<Border Margin='2, 1, 2, 3' CornerRadius = '3' BorderThickness='1, 1, 1, 1'>"
    L" <Border.BorderBrush><LinearGradientBrush StartPoint='0,0' EndPoint='0,1'>"
    L"    <GradientStop Offset='0' Color='#00FFFFFF'/>"
    L"    <GradientStop Offset='0.2' Color='#00FFFFFF'/>"
    L"    <GradientStop Offset='1' Color='#6FFFFFFF'/></LinearGradientBrush>"
    L"</Border.BorderBrush></Border></Grid>";

// Two outlines one pixel apart on the diagonal give an etched line. In 100 by 80 the light one
// spans 1 to 100 and 1 to 80, the dark one 0 to 99 and 0 to 79. The dark one comes second and so
// wins where they cross.
const wchar_t kGroupFrameMarkup[] =
    L"<Grid><Border Margin='1, 1, 0, 0' CornerRadius = '2' BorderThickness='1' "
    L"BorderBrush='{x:Static SystemColors.ControlLightLightBrush}'/>"
    L"<Border Margin='0, 0, 1, 1' CornerRadius = '2' BorderThickness='1' "
    L"BorderBrush='{x:Static SystemColors.ControlDarkBrush}'/></Grid>";

// The gradient line runs from -0.2 to 1.2, longer than the box, so neither pure colour appears:
// the top edge is 0.2 / 1.4, about 14 per cent dark, and the bottom edge 1.2 / 1.4, about 86 per
// cent. The margins leave room for the frame's lines at the left, right and bottom.
const wchar_t kGroupCaptionMarkup[] =
    L"<Grid><Border Margin='1, 0, 2, 2'><Border.Background>"
    L"<LinearGradientBrush StartPoint='0,-0.2' EndPoint='0,1.2'>"
    L"    <GradientStop Offset='0' Color='{x:Static SystemColors.ControlColor}'/>"
    L"    <GradientStop Offset='1' Color='{x:Static SystemColors.ControlDarkColor}'/>"
    L"</LinearGradientBrush></Border.Background></Border></Grid>";

// The lines of kGroupFrameMarkup with a second light line inside the dark one. The dark border is
// last and carries a fill of white at alpha 5F, about 37 per cent, so this wash also covers the
// light lines within it and brightens whatever was painted below.
const wchar_t kGroupHotFrameMarkup[] =
    L"<Grid><Border Margin='1, 1, 0, 0' CornerRadius = '2' BorderThickness='1' "
    L"BorderBrush='{x:Static SystemColors.ControlLightLightBrush}'/>"
    L"<Border Margin='1, 1, 2, 2' CornerRadius = '2' BorderThickness='1' "
    L"BorderBrush='{x:Static SystemColors.ControlLightLightBrush}'/>"
    L"<Border Margin='0, 0, 1, 1' Background='#5FFFFFFF' CornerRadius = '2' "
    L"BorderThickness='1' BorderBrush='{x:Static SystemColors.ControlDarkBrush}'/></Grid>";

// Same box as kGroupCaptionMarkup with the gradient line moved up, from -0.4 to 1. The top edge is
// now 0.4 / 1.4, about 29 per cent dark, and the bottom edge reaches the dark colour in full, so
// the caption looks deeper when hot.
const wchar_t kGroupCaptionHotMarkup[] =
    L"<Grid><Border Margin='1, 0, 2, 2'><Border.Background>"
    L"<LinearGradientBrush StartPoint='0,-0.4' EndPoint='0,1'>"
    L"    <GradientStop Offset='0' Color='{x:Static SystemColors.ControlColor}'/>"
    L"    <GradientStop Offset='1' Color='{x:Static SystemColors.ControlDarkColor}'/>"
    L"</LinearGradientBrush></Border.Background></Border></Grid>";

// The inner light line of kGroupHotFrameMarkup alone, with equal margins, radius and brush, so
// both land on the same pixels in the same rectangle. It has no fill and leaves the inside
// untouched.
const wchar_t kGroupHotInnerMarkup[] =
    L"<Grid><Border Margin='1, 1, 2, 2' CornerRadius = '2' BorderThickness='1' "
    L"BorderBrush='{x:Static SystemColors.ControlLightLightBrush}'/></Grid>";

// The light line sits directly inside the dark one here, unlike in kGroupFrameMarkup, where it is
// shifted down and right. The last column and the last row of the rectangle stay undrawn.
const wchar_t kGroupButtonMarkup[] =
    L"<Grid><Border Margin='1, 1, 2, 2' CornerRadius = '2' BorderThickness='1' "
    L"BorderBrush='{x:Static SystemColors.ControlLightLightBrush}'/>"
    L"<Border Margin='0, 0, 1, 1' CornerRadius = '2' BorderThickness='1' "
    L"BorderBrush='{x:Static SystemColors.ControlDarkBrush}'/></Grid>";

// kGroupButtonMarkup with a wash of white at alpha 5F in the dark border. The margins must stay
// equal in the two texts, or the outline would jump when the state changes.
const wchar_t kGroupButtonHotMarkup[] =
    L"<Grid><Border Margin='1, 1, 2, 2' CornerRadius = '2' BorderThickness='1' "
    L"BorderBrush='{x:Static SystemColors.ControlLightLightBrush}'/>"
    L"<Border Margin='0, 0, 1, 1' Background='#5FFFFFFF' CornerRadius = '2' "
    L"BorderThickness='1' BorderBrush='{x:Static SystemColors.ControlDarkBrush}'/></Grid>";

// Both borders keep the margins of kGroupButtonMarkup, so opening the popup does not move the
// outline.
const wchar_t kGroupButtonPopupMarkup[] =
    L"<Grid><Border Margin='1, 1, 2, 2' CornerRadius = '2' BorderThickness='1' "
    L"BorderBrush='{x:Static SystemColors.ControlLightLightBrush}'/>"
    L"<Border Margin='0, 0, 1, 1' Background='#5FFFFFFF' CornerRadius = '2' "
    L"BorderThickness='1' BorderBrush='{x:Static SystemColors.ControlDarkBrush}'>"
    L"<Border.Background><LinearGradientBrush StartPoint='0,0' EndPoint='0,1'>"
    L"    <GradientStop Offset='-0.2' Color='{x:Static SystemColors.ControlDarkColor}'/>"
    L"    <GradientStop Offset='2' Color='Transparent'/></LinearGradientBrush>"
    L"</Border.Background></Border></Grid>";

const wchar_t kButtonFaceMarkup[] =
    L"<Grid><Border BorderThickness='1' CornerRadius='2' BorderBrush='{x:Static "
    L"SystemColors.ControlDarkBrush}'><Border.Background>"
    LIGHT_TO_FACE_GRADIENT L"</Border.Background></Border></Grid>";

// Both stops have the same colour, so the gradient paints a flat control colour. What sets it
// apart from kButtonFaceMarkup is the missing light top; the outline is the same.
const wchar_t kButtonFaceHotMarkup[] =
    L"<Grid><Border BorderThickness='1' CornerRadius='2' BorderBrush='{x:Static "
    L"SystemColors.ControlDarkBrush}'><Border.Background>"
    L"<LinearGradientBrush StartPoint='0,0' EndPoint='0,1'>"
    L"    <GradientStop Offset='0' Color='{x:Static SystemColors.ControlColor}'/>"
    L"    <GradientStop Offset='1' Color='{x:Static SystemColors.ControlColor}'/>"
    L"</LinearGradientBrush></Border.Background></Border></Grid>";

// The right margin of -2 moves the right edge and its round corners outside the clip, leaving the
// left corners round. The rectangle then draws a straight line in the last column: in a segment 24
// wide the border spans 0 to 26, its own right line is cut, and the separator is column 23.
const wchar_t kSegmentLeftMarkup[] =
    L"<Grid ClipToBounds='True'>"
    L"<Border Margin='0, 0, -2, 0' BorderThickness='1' CornerRadius='2' "
    L"BorderBrush='{x:Static SystemColors.ControlDarkBrush}'><Border.Background>"
    LIGHT_TO_FACE_GRADIENT L"</Border.Background></Border>"
    L"<Rectangle Width='1' Stretch='Fill' Fill = '{x:Static SystemColors.ControlDarkBrush}' "
    L"HorizontalAlignment='Right' /> </Grid>";

// Mirror of the left segment, open at the left side, but without a separator: the segment before
// it already ends in one, and a second would double the line.
const wchar_t kSegmentRightMarkup[] =
    L"<Grid ClipToBounds='True'>"
    L"<Border Margin='-2, 0, 0, 0' BorderThickness='1' CornerRadius='2' "
    L"BorderBrush='{x:Static SystemColors.ControlDarkBrush}'><Border.Background>"
    LIGHT_TO_FACE_GRADIENT L"</Border.Background></Border></Grid>";

// Open at both sides with a separator at the right end. A row of left, centre and right segments
// thus has a single line at each joint, provided the segments touch.
const wchar_t kSegmentCenterMarkup[] =
    L"<Grid ClipToBounds='True'>"
    L"<Border Margin='-2, 0, -2, 0' BorderThickness='1' CornerRadius='2' "
    L"BorderBrush='{x:Static SystemColors.ControlDarkBrush}'><Border.Background>"
    LIGHT_TO_FACE_GRADIENT L"</Border.Background></Border>"
    L"<Rectangle Width='1' Stretch='Fill' Fill = '{x:Static SystemColors.ControlDarkBrush}' "
    L"HorizontalAlignment='Right' /></Grid>";

// The grid's opaque control colour hides what was painted below the button, and its bottom margin
// leaves two rows free. Thicknesses read left, top, right, bottom, so the second border draws just
// a right line, which closes the side where the rounded border runs 3 pixels out of the clip.
const wchar_t kScrollLeftMarkup[] =
    L"<Grid ClipToBounds='True' Background='{x:Static SystemColors.ControlBrush}' "
    L"Margin='0, 0, 0, 2'>"
    L"<Border Margin='1, 0, -3, 0' Background='{x:Static SystemColors.ControlBrush}' "
    L"BorderThickness='1' CornerRadius='3' BorderBrush='{x:Static "
    L"SystemColors.ControlDarkBrush}'/>"
    L"<Border Margin='1, 0, 0, 0' BorderThickness='0, 0, 1, 0' BorderBrush='{x:Static "
    L"SystemColors.ControlDarkBrush}'/></Grid>";

// The left button mirrored: the side margins and the single line change sides. An edit to one of
// the two texts belongs in the other as well.
const wchar_t kScrollRightMarkup[] =
    L"<Grid ClipToBounds='True' Background='{x:Static SystemColors.ControlBrush}' "
    L"Margin='0, 0, 0, 2'>"
    L"<Border Margin='-3, 0, 1, 0' Background='{x:Static SystemColors.ControlBrush}' "
    L"BorderThickness='1' CornerRadius='3' BorderBrush='{x:Static "
    L"SystemColors.ControlDarkBrush}'/>"
    L"<Border Margin='0, 0, 1, 0' BorderThickness='1, 0, 0, 0' BorderBrush='{x:Static "
    L"SystemColors.ControlDarkBrush}'/></Grid>";

// The numbers depend on one another. The thick control-coloured border starts at margin 1 and ends
// 6, 18, 6 and 29 pixels from the edges, exactly where the dark line at margin 5, 17, 5, 28 ends;
// the light line runs one pixel outside that. The bottom band, 26 high above a margin of 1, begins
// where the light line stops, 27 from the bottom. In 300 by 400 the window colour is left showing
// from 6 to 294 and from 18 to 371.
const wchar_t kSystemPopupMarkup[] =
    L"<Grid>"
    L"<Border BorderThickness='1' BorderBrush='{x:Static SystemColors.ControlDarkBrush}' "
    L"Background='{x:Static SystemColors.WindowBrush}'/>"
    L"<Border Margin='1' BorderThickness='5, 17, 5, 28' BorderBrush='{x:Static "
    L"SystemColors.ControlBrush}'/>"
    L"<Border Margin='1, 1, 1, 0' Height = '10' VerticalAlignment='Top'><Border.Background>"
    LIGHT_TO_FACE_GRADIENT L"</Border.Background></Border>"
    L"<Border Margin='5, 17, 5, 28' BorderThickness='1' BorderBrush='{x:Static "
    L"SystemColors.ControlDarkBrush}' />"
    L"<Border Margin='4, 16, 4, 27' BorderThickness='1' BorderBrush='{x:Static "
    L"SystemColors.ControlLightLightBrush}' />"
    L"<Border Margin='1, 0, 1, 1' Height = '26' VerticalAlignment='Bottom'>"
    L"<Border.Background><LinearGradientBrush StartPoint='0,0' EndPoint='0,1'>"
    L"    <GradientStop Offset='0' Color='{x:Static SystemColors.ControlColor}'/>"
    L"    <GradientStop Offset='1' Color='{x:Static SystemColors.ControlDarkColor}'/>"
    L"</LinearGradientBrush></Border.Background></Border></Grid>";

// The shared pieces leave two gaps, and this text fills them: a solid dark base under the gloss
// and an opaque rim. The rim's colours are fixed values, so they do not follow the system colours
// as the base does.
const wchar_t kSystemButtonMarkup[] =
    SYSTEM_BUTTON_SHADOW
    L"<SolidColorBrush Color='{x:Static SystemColors.ControlDarkColor}' /></Ellipse.Fill>"
    L"         </Ellipse><Ellipse Width='37' Height='37' StrokeThickness='1'><Ellipse.Fill>"
    SYSTEM_BUTTON_GLOSS
    L"<GradientStop Offset='0' Color='#E1E7EF' />"
    L"<GradientStop Offset='0.5' Color='#BCC8DB' />"
    L"<GradientStop Offset='1' Color='#FFFFFF' /></LinearGradientBrush></Ellipse.Stroke>"
    L"</Ellipse></Grid>";

// The base runs from the dark colour at the top to the highlight colour at the bottom. The rim has
// the idle button's three colours at alpha 55, a third of full strength, so the base shines
// through it.
const wchar_t kSystemButtonHotMarkup[] =
    SYSTEM_BUTTON_SHADOW
    L"<LinearGradientBrush StartPoint='0, 0' EndPoint='0,1'>"
    L"<GradientStop Offset='0' Color='{x:Static SystemColors.ControlDarkColor}' />"
    L"<GradientStop Offset='1' Color='{x:Static SystemColors.HighlightColor}' />"
    L"</LinearGradientBrush></Ellipse.Fill>         </Ellipse>"
    L"<Ellipse Width='37' Height='37' StrokeThickness='1'><Ellipse.Fill>"
    SYSTEM_BUTTON_GLOSS
    L"<GradientStop Offset='0' Color='#55E1E7EF' />"
    L"<GradientStop Offset='0.5' Color='#55BCC8DB' />"
    L"<GradientStop Offset='1' Color='#55FFFFFF' /></LinearGradientBrush></Ellipse.Stroke>"
    L"</Ellipse></Grid>";

// A solid highlight base under the rim of the hot face. The circles come from the same pieces in
// all three states, so they do not move between them.
const wchar_t kSystemButtonPressedMarkup[] =
    SYSTEM_BUTTON_SHADOW
    L"<SolidColorBrush Color='{x:Static SystemColors.HighlightColor}' /></Ellipse.Fill>"
    L"         </Ellipse><Ellipse Width='37' Height='37' StrokeThickness='1'><Ellipse.Fill>"
    SYSTEM_BUTTON_GLOSS
    L"<GradientStop Offset='0' Color='#55E1E7EF' />"
    L"<GradientStop Offset='0.5' Color='#55BCC8DB' />"
    L"<GradientStop Offset='1' Color='#55FFFFFF' /></LinearGradientBrush></Ellipse.Stroke>"
    L"</Ellipse></Grid>";

// The thickness 0,0,0,1 draws a bottom line and nothing else. The fill goes from the gradient
// colour to the caption colour within the first fifth and then back; as the last stop is at 1.5,
// the lower edge has come 0.8 / 1.3, about 62 per cent of the way back.
const wchar_t kCaptionActiveMarkup[] =
    L"<Border BorderThickness='0,0,0,1' BorderBrush='{x:Static "
    L"SystemColors.ActiveCaptionBrush}'><Border.Background>"
    L"<LinearGradientBrush StartPoint='0,0' EndPoint='0,1'>"
    L"    <GradientStop Offset='0' Color='{x:Static "
    L"SystemColors.GradientActiveCaptionColor}'/>"
    L"    <GradientStop Offset='0.2' Color='{x:Static SystemColors.ActiveCaptionColor}'/>"
    L"    <GradientStop Offset='1.5' Color='{x:Static "
    L"SystemColors.GradientActiveCaptionColor}'/></LinearGradientBrush></Border.Background>"
    L"</Border>";

// The same stops as the active caption with the inactive system colours, so a change of activation
// alters the colours and not the shape of the gradient.
const wchar_t kCaptionInactiveMarkup[] =
    L"<Border BorderThickness='0,0,0,1' BorderBrush='{x:Static "
    L"SystemColors.InactiveCaptionBrush}'><Border.Background>"
    L"<LinearGradientBrush StartPoint='0,0' EndPoint='0,1'>"
    L"    <GradientStop Offset='0' Color='{x:Static "
    L"SystemColors.GradientInactiveCaptionColor}'/>"
    L"    <GradientStop Offset='0.2' Color='{x:Static SystemColors.InactiveCaptionColor}'/>"
    L"    <GradientStop Offset='1.5' Color='{x:Static "
    L"SystemColors.GradientInactiveCaptionColor}'/></LinearGradientBrush>"
    L"</Border.Background></Border>";

// A printf format, not markup that can be parsed as it stands: it takes 14 ints, in the order of
// four, two, four and four. In path syntax an S after another curve mirrors the earlier control
// point; the zero-length l 0 0 breaks that link, so the last curve starts from the current point
// instead. Each size gives a different text, and a cache keyed by text stores each one separately.
const wchar_t kQuickAccessPathFormat[] =
    L"<Path Data='M0 0 S %i %i %i %i L %i %i S %i %i %i %i l 0 0 S  %i %i %i %i Z' "
    L"Stroke='#22FFFFFF' StrokeThickness='2' Fill='#44FFFFFF' ></Path>";

// Pairs each text with its name without the leading k. The bound is written out, so one entry too
// many does not compile, while one too few leaves a pair of null pointers at the end. The last
// entry still has its %i fields and must be formatted before it is parsed.
const NamedTemplate kAllTemplates[27] = {
    {L"TabHotMarkup", kTabHotMarkup},
    {L"TabSelectedMarkup", kTabSelectedMarkup},
    {L"TabSelectedHotMarkup", kTabSelectedHotMarkup},
    {L"TabSelectedFocusedMarkup", kTabSelectedFocusedMarkup},
    {L"GroupsBackgroundMarkup", kGroupsBackgroundMarkup},
    {L"GroupFrameMarkup", kGroupFrameMarkup},
    {L"GroupCaptionMarkup", kGroupCaptionMarkup},
    {L"GroupHotFrameMarkup", kGroupHotFrameMarkup},
    {L"GroupCaptionHotMarkup", kGroupCaptionHotMarkup},
    {L"GroupHotInnerMarkup", kGroupHotInnerMarkup},
    {L"GroupButtonMarkup", kGroupButtonMarkup},
    {L"GroupButtonHotMarkup", kGroupButtonHotMarkup},
    {L"GroupButtonPopupMarkup", kGroupButtonPopupMarkup},
    {L"ButtonFaceMarkup", kButtonFaceMarkup},
    {L"ButtonFaceHotMarkup", kButtonFaceHotMarkup},
    {L"SegmentLeftMarkup", kSegmentLeftMarkup},
    {L"SegmentRightMarkup", kSegmentRightMarkup},
    {L"SegmentCenterMarkup", kSegmentCenterMarkup},
    {L"ScrollLeftMarkup", kScrollLeftMarkup},
    {L"ScrollRightMarkup", kScrollRightMarkup},
    {L"SystemPopupMarkup", kSystemPopupMarkup},
    {L"SystemButtonMarkup", kSystemButtonMarkup},
    {L"SystemButtonHotMarkup", kSystemButtonHotMarkup},
    {L"SystemButtonPressedMarkup", kSystemButtonPressedMarkup},
    {L"CaptionActiveMarkup", kCaptionActiveMarkup},
    {L"CaptionInactiveMarkup", kCaptionInactiveMarkup},
    {L"QuickAccessPathFormat", kQuickAccessPathFormat},
};

}  // namespace ribbonmarkup
