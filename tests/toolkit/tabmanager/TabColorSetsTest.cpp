// The colour sets beside the default and the native one: the factory's classes, the colours
// after RefreshMetrics by Windows scheme and with scheme colours off, custom colours that
// survive a refresh, and the gradient faces and navigate buttons read back from DIB sections.
#include "tests/toolkit/common/DrawCanvas.h"
#include "tests/toolkit/tabmanager/TabHost.h"
#include "tests/toolkit/themes/Office2007TestSet.h"
#include "toolkit/common/CUTKColorManager.h"
#include "toolkit/tabmanager/CUTKTabManagerNavigateButton.h"
#include "toolkit/tabmanager/CUTKTabPaintManagerColorSets.h"
#include "toolkit/tabmanager/TabOffice2007Seam.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <typeinfo>

using orvane::test::DrawCanvas;
using orvane::test::TabHost;
using PM = CUTKTabPaintManager;

namespace {

// Expected colours are read through the colour manager and not with GetSysColor, because the
// tables below also use indexes past the Windows COLOR_ range, such as 36, 48 and 57.
COLORREF Sys(int index)
{
    return GetColorManager()->GetColor(index);
}

// Selects a Windows scheme for the process-wide colours and goes back to detection after.
class SchemeScope {
public:
    // The scheme has to be chosen before a paint manager takes its colours, so the tests declare
    // the scope ahead of the paint manager or host. Being declared later, those objects are also
    // destroyed first, while the scheme is still in force.
    explicit SchemeScope(int scheme) { GetColorManager()->SetSystemTheme(scheme); }
    // This goes back to schemeAuto and not to the scheme that was set before, so an inner scope
    // would not give an outer one its scheme back. The tests therefore keep their scopes one after
    // another and never nested.
    ~SchemeScope() { GetColorManager()->SetSystemTheme(CUTKColorManager::schemeAuto); }
    // A copy would run the destructor a second time and end the chosen scheme while the first
    // scope is still in use.
    SchemeScope(const SchemeScope&) = delete;
    SchemeScope& operator=(const SchemeScope&) = delete;
};

// Compares channel by channel, for pixels that lie in a gradient and may be a step away from its
// end colour. The channel bytes are promoted to int before the subtraction, so a negative
// difference is handled by abs. With the default tolerance 253 matches 250, while 254 does not.
bool Near(COLORREF a, COLORREF b, int tolerance = 3)
{
    return std::abs(GetRValue(a) - GetRValue(b)) <= tolerance &&
           std::abs(GetGValue(a) - GetGValue(b)) <= tolerance &&
           std::abs(GetBValue(a) - GetBValue(b)) <= tolerance;
}

// The colours are held as plain COLORREF values, so they are read when the list is built; a later
// change to the colour set does not alter an entry.
struct Named {
    const char* name;
    COLORREF actual;
    COLORREF expected;
};

// EXPECT_EQ lets the loop run on after a mismatch, so one run reports each wrong colour of a case,
// with the case in what and the colour's own name beside it.
void ExpectColors(const std::string& what, std::initializer_list<Named> colors)
{
    for (const Named& c : colors) {
        EXPECT_EQ(c.actual, c.expected) << what << ": " << c.name;
    }
}

}  // namespace

// The numbers look like bit flags but are not combined: 3 is 1 and 2 together and still gives the
// default set, as does 1024, which has no class of its own here.
TEST(TabColorSets, FactoryGivesEachNumberItsClass)
{
    struct Case {
        int number;
        // A reference, because std::type_info cannot be copied. It refers to an object that lives
        // until the program ends.
        const std::type_info& type;
    };
    const Case cases[] = {
        {1, typeid(PM::CColorSetDefault)},
        {2, typeid(PM::CColorSetVisualStudio2003)},
        {4, typeid(PM::CColorSetOffice2003)},
        {8, typeid(PM::CColorSetWinNative)},
        {16, typeid(PM::CColorSetVisualStudio2005)},
        {32, typeid(PM::CColorSetOffice2007)},
        {64, typeid(PM::CColorSetVisualStudio2008)},
        {128, typeid(PM::CColorSetOffice2007Access)},
        {256, typeid(PM::CColorSetVisualStudio2010)},
        {3, typeid(PM::CColorSetDefault)},
        {1024, typeid(PM::CColorSetDefault)},
    };
    for (const Case& c : cases) {
        PM paint;
        paint.SetColor(c.number);
        PM::CColorSet* set = paint.GetColorSet();
        // Dereferencing the pointer makes typeid report the class of the object itself;
        // typeid(set) would compare pointer types and tell nothing about what the factory made.
        EXPECT_EQ(typeid(*set), c.type) << "colour " << c.number;
        EXPECT_EQ(set->m_pPaintManager, &paint);
    }
}

// Goes through five schemes in which Office 2003 uses its own palette, each first with the
// starting appearance and then with appearance 4, and ends with schemeNone, where the colours come
// from the colour manager instead.
TEST(TabColorSets, Office2003TakesTheSchemeColours)
{
    const COLORREF selected = RGB(255, 194, 115);
    const COLORREF pressed = RGB(254, 142, 75);
    struct Case {
        int scheme;
        COLORREF headerLight, headerDark, normal, hot, frame;
    };
    // Luna Blue, Royale and Aero expect the same palette, so their header colours are shared.
    // Light and dark name the two ends of the header fill and not their brightness: here the dark
    // end, 252/253/254, is the paler one.
    const COLORREF blueLight = RGB(196, 218, 250);
    const COLORREF blueDark = RGB(252, 253, 254);
    const Case cases[] = {
        {CUTKColorManager::schemeLunaBlue, blueLight, blueDark, RGB(162, 192, 246),
         RGB(255, 240, 201), RGB(0, 0, 128)},
        {CUTKColorManager::schemeLunaOlive, RGB(242, 241, 228), RGB(252, 254, 254),
         RGB(208, 222, 170), RGB(255, 240, 199), RGB(63, 93, 56)},
        {CUTKColorManager::schemeLunaSilver, RGB(243, 243, 247), RGB(252, 254, 254),
         RGB(217, 217, 230), RGB(255, 238, 194), RGB(75, 75, 111)},
        {CUTKColorManager::schemeRoyale, blueLight, blueDark, RGB(162, 192, 246),
         RGB(255, 240, 201), RGB(0, 0, 128)},
        {CUTKColorManager::schemeAero, blueLight, blueDark, RGB(162, 192, 246),
         RGB(255, 240, 201), RGB(0, 0, 128)},
    };
    for (const Case& c : cases) {
        SchemeScope scope(c.scheme);
        PM paint;
        paint.SetColor(4);
        // The cast is unchecked and relies on number 4 giving CColorSetOffice2003, which the
        // factory test above establishes. It is needed to reach m_bLunaTheme.
        auto* set = static_cast<PM::CColorSetOffice2003*>(paint.GetColorSet());
        const std::string what = "scheme " + std::to_string(c.scheme);
        EXPECT_TRUE(set->m_bLunaTheme) << what;
        ExpectColors(what, {{"header light", set->m_clrHeaderFace.clrLight, c.headerLight},
                            {"header dark", set->m_clrHeaderFace.clrDark, c.headerDark},
                            {"second header", set->m_clrAutoHideFace.clrDark, c.headerDark},
                            {"normal", set->m_clrButtonNormal, c.normal},
                            {"hot", set->m_clrButtonHighlighted, c.hot},
                            {"selected", set->m_clrButtonSelected, selected},
                            {"pressed", set->m_clrButtonPressed, pressed},
                            {"button frame", set->m_clrNavigateButtonBorder, c.frame},
                            {"hot text", set->m_clrHighlightText, Sys(COLOR_BTNTEXT)},
                            {"state fill", set->m_clrStateSelectedFill.clrLight, Sys(36)},
                            {"state border", set->m_clrStateSelectedBorder.clrDark, Sys(37)}});
        // With the push-button appearance the header is plain.
        paint.SetAppearance(4);
        // The colour set is chosen again so that its colours are worked out for the new
        // appearance. The checks below ask the paint manager for the set afresh and do not go
        // through the pointer taken before this call.
        paint.SetColor(4);
        ExpectColors(what + " appearance 4",
                     {{"header light", paint.GetColorSet()->m_clrHeaderFace.clrLight,
                       Sys(COLOR_BTNFACE)},
                      {"header dark", paint.GetColorSet()->m_clrHeaderFace.clrDark,
                       Sys(COLOR_BTNFACE)}});
    }
    // No scheme: only the selected face changes, and scheme colours are not in use.
    SchemeScope none(CUTKColorManager::schemeNone);
    // Built after the schemeNone scope, since SetColor takes its colours from the scheme in force
    // at that moment. The scopes of the loop have ended by now and do not interfere.
    PM paint;
    paint.SetColor(4);
    auto* set = static_cast<PM::CColorSetOffice2003*>(paint.GetColorSet());
    EXPECT_FALSE(set->m_bLunaTheme);
    // The dark end is a blend of button face and window, not a single system colour. Using the
    // same MixColors helper means the check covers which colours and which weight go in, and not
    // the blending arithmetic itself.
    const COLORREF mix = CUTKColorManager::MixColors(Sys(COLOR_BTNFACE), Sys(COLOR_WINDOW), 205);
    ExpectColors("no scheme", {{"header light", set->m_clrHeaderFace.clrLight, Sys(COLOR_BTNFACE)},
                               {"header dark", set->m_clrHeaderFace.clrDark, mix},
                               {"selected", set->m_clrButtonSelected, Sys(36)},
                               {"normal", set->m_clrButtonNormal, Sys(COLOR_BTNFACE)},
                               {"hot", set->m_clrButtonHighlighted, Sys(36)},
                               {"pressed", set->m_clrButtonPressed, Sys(33)}});
}

// Covers sets 16, 64 and 256 with m_bDisableLunaColors on, then the same sets with it left alone
// under Luna Olive. Turning the flag on does not make the sets ignore the scheme: set 64 still
// expects another selected face under Olive than under Silver.
TEST(TabColorSets, VisualStudioSetsWithSchemeColoursOff)
{
    struct Case {
        int set;
        int scheme;
        // Expected m_bLunaTheme. It stays true for sets 16 and 64 when a scheme is selected, even
        // with the scheme colours disabled, and is false for set 256 under Olive as well as
        // without a scheme.
        bool inUse;
        COLORREF header, selected, normal, hot, border, selectedText;
    };
    // These two values and the Sys calls in the table are read once, before the loop selects a
    // scheme. The rows thus also require that these manager colours are the same under each scheme
    // listed.
    const COLORREF face = Sys(COLOR_BTNFACE);
    const COLORREF window = Sys(COLOR_WINDOW);
    const Case cases[] = {
        {16, CUTKColorManager::schemeLunaBlue, true, RGB(228, 226, 213), window, face, Sys(36),
         Sys(57), Sys(COLOR_WINDOWTEXT)},
        {16, CUTKColorManager::schemeLunaOlive, true, RGB(228, 226, 213), window, face, Sys(36),
         Sys(57), Sys(COLOR_WINDOWTEXT)},
        {16, CUTKColorManager::schemeLunaSilver, true, RGB(238, 238, 238), window,
         RGB(245, 245, 248), Sys(36), Sys(57), Sys(COLOR_WINDOWTEXT)},
        {64, CUTKColorManager::schemeLunaOlive, true, face, RGB(182, 198, 141), face,
         RGB(175, 175, 142), RGB(147, 160, 112), Sys(COLOR_WINDOWTEXT)},
        {64, CUTKColorManager::schemeLunaSilver, true, face, RGB(225, 226, 236), face,
         RGB(255, 201, 128), RGB(147, 145, 176), Sys(COLOR_WINDOWTEXT)},
        {64, CUTKColorManager::schemeAero, true, face, RGB(210, 230, 250), RGB(152, 180, 210),
         RGB(129, 208, 241), RGB(105, 161, 191), Sys(COLOR_WINDOWTEXT)},
        {64, CUTKColorManager::schemeLunaBlue, true, face, RGB(193, 210, 238), face,
         RGB(167, 191, 227), RGB(152, 181, 226), Sys(COLOR_WINDOWTEXT)},
        {64, CUTKColorManager::schemeNone, false, face, RGB(193, 210, 238), face,
         RGB(167, 191, 227), RGB(152, 181, 226), Sys(COLOR_WINDOWTEXT)},
        {256, CUTKColorManager::schemeLunaOlive, false, face, window, face, window, Sys(57),
         Sys(COLOR_WINDOWTEXT)},
        {256, CUTKColorManager::schemeNone, false, face, window, face, window, Sys(57),
         Sys(COLOR_WINDOWTEXT)},
    };
    for (const Case& c : cases) {
        SchemeScope scope(c.scheme);
        PM paint;
        // Set before SetColor, because no refresh follows: a flag changed after the set has taken
        // its colours would not show in the values checked below.
        paint.m_bDisableLunaColors = TRUE;
        paint.SetColor(c.set);
        // An unchecked cast again, this time for three different classes. It holds only while the
        // classes for 16, 64 and 256 derive from CColorSetOffice2003.
        auto* set = static_cast<PM::CColorSetOffice2003*>(paint.GetColorSet());
        const std::string what = "set " + std::to_string(c.set) + " scheme " + std::to_string(c.scheme);
        EXPECT_EQ(set->m_bLunaTheme != FALSE, c.inUse) << what;
        // One expected header colour is used for both ends, so these rows require a flat header.
        // The frame and page borders likewise share one value.
        ExpectColors(what, {{"header", set->m_clrHeaderFace.clrLight, c.header},
                            {"header dark", set->m_clrHeaderFace.clrDark, c.header},
                            {"selected", set->m_clrButtonSelected, c.selected},
                            {"normal", set->m_clrButtonNormal, c.normal},
                            {"hot", set->m_clrButtonHighlighted, c.hot},
                            {"frame border", set->m_clrFrameBorder, c.border},
                            {"page border", set->m_clrPageBorder, c.border},
                            {"selected text", set->m_clrSelectedText, c.selectedText}});
    }
    // Scheme colours on: sets 16 and 64 keep the Office 2003 values, 256 its own.
    SchemeScope olive(CUTKColorManager::schemeLunaOlive);
    // With the flag left alone, both sets give the Olive button colours that the Office 2003 table
    // lists: 208/222/170 for normal and 255/194/115 for selected.
    for (int number : {16, 64}) {
        PM paint;
        paint.SetColor(number);
        EXPECT_EQ(paint.GetColorSet()->m_clrButtonNormal.GetColor(), RGB(208, 222, 170)) << number;
        EXPECT_EQ(paint.GetColorSet()->m_clrButtonSelected.GetColor(), RGB(255, 194, 115)) << number;
    }
    PM paint;
    paint.SetColor(256);
    // Set 256 keeps the plain button face although Olive is in force. The value compared was read
    // before the scheme was selected.
    EXPECT_EQ(paint.GetColorSet()->m_clrButtonNormal.GetColor(), face);
}

// Appearances 4 and 7 turn the header from colour 48 into the button face, and appearance 5 keeps
// the header at 48 but moves the text to colour 49. The appearance is set first, so that SetColor
// already sees it.
TEST(TabColorSets, VisualStudio2003FollowsTheAppearance)
{
    struct Case {
        int appearance;
        COLORREF header;
        COLORREF text;
    };
    for (const Case& c : {Case{0, Sys(48), Sys(COLOR_BTNTEXT)}, Case{4, Sys(COLOR_BTNFACE), Sys(COLOR_BTNTEXT)},
                          Case{7, Sys(COLOR_BTNFACE), Sys(COLOR_BTNTEXT)}, Case{5, Sys(48), Sys(49)}}) {
        PM paint;
        paint.SetAppearance(c.appearance);
        paint.SetColor(2);
        PM::CColorSet* set = paint.GetColorSet();
        const std::string what = "appearance " + std::to_string(c.appearance);
        // The -2 becomes 0xFFFFFFFE as a COLORREF. Its high byte is not zero, so RGB() cannot
        // produce it and it cannot be mistaken for a real colour.
        ExpectColors(what, {{"header", set->m_clrHeaderFace.clrLight, c.header},
                            {"normal text", set->m_clrButtonText, c.text},
                            {"inactive text", set->m_clrButtonTextInactive, c.text},
                            {"state fill", set->m_clrStateSelectedFill.clrLight,
                             static_cast<COLORREF>(-2)}});
    }
}

// No test image set is opened here, so both sets have to fall back to fixed border blues. Their
// text differs: 128 uses black, while 32 follows the button text colour.
TEST(TabColorSets, ImageSetColoursFallBackToFixedBlues)
{
    for (int number : {32, 128}) {
        PM paint;
        paint.SetColor(number);
        PM::CColorSet* set = paint.GetColorSet();
        const std::string what = "set " + std::to_string(number);
        ExpectColors(what, {{"frame border", set->m_clrFrameBorder, RGB(59, 97, 156)},
                            {"page border", set->m_clrPageBorder, RGB(59, 97, 156)},
                            {"dark shadow", set->m_csPropertyPage3DDarkShadow, RGB(0, 53, 154)},
                            {"tab border", set->m_clrTabBorder, RGB(0, 53, 154)}});
        const COLORREF text = number == 128 ? RGB(0, 0, 0) : Sys(COLOR_BTNTEXT);
        ExpectColors(what, {{"normal text", set->m_clrButtonText, text},
                            {"selected text", set->m_clrSelectedText, text},
                            {"inactive text", set->m_clrButtonTextInactive, text},
                            {"disabled text", set->m_clrDisabledText, Sys(COLOR_GRAYTEXT)}});
    }
}

// The counterpart of the fallback test: with the test set open, borders, header and hot face have
// to come from its values. The frame border, for instance, is 5/6/7 and no longer 59/97/156.
TEST(TabColorSets, ImageSetColoursAndImagesComeFromTheSet)
{
    // Has to outlive the whole test, since both the colours and the image drawing at the end
    // depend on it. Stopping when it is not found avoids a row of failures that would merely show
    // the fallback colours.
    office2007test::ScopedTestSet set;
    ASSERT_TRUE(set.found);
    for (int number : {32, 128}) {
        PM paint;
        paint.SetColor(number);
        PM::CColorSet* colors = paint.GetColorSet();
        const std::string what = "set " + std::to_string(number);
        ExpectColors(what, {{"frame border", colors->m_clrFrameBorder, RGB(5, 6, 7)},
                            {"page border", colors->m_clrPageBorder, RGB(5, 6, 7)},
                            {"header", colors->m_clrHeaderFace.clrLight, RGB(10, 20, 30)},
                            {"hot face", colors->m_clrButtonHighlighted, RGB(1, 2, 3)}});
    }
    PM paint;
    paint.SetColor(32);
    EXPECT_EQ(paint.GetColorSet()->m_clrButtonText.GetColor(), RGB(11, 22, 33));
    paint.SetColor(128);
    // A checked cast, so a wrong class gives null and stops the test at the assertion, before the
    // Access set's own text colour is read.
    auto* access = dynamic_cast<PM::CColorSetOffice2007Access*>(paint.GetColorSet());
    ASSERT_NE(access, nullptr);
    EXPECT_EQ(access->m_clrNavigateButtonBackgroundText.GetColor(), RGB(11, 22, 33));

    // The images: state 1 of the two-state test strip, blue, stretched over the rectangle.
    DrawCanvas canvas(6, 6, RGB(250, 250, 250));
    EXPECT_TRUE(TabOffice2007DrawImage(canvas.dc(), L"TESTSOLID", CRect(1, 1, 5, 5), 1, 2,
                                       CRect(), static_cast<COLORREF>(-1)));
    // A CRect leaves out its right and bottom edge, so 1,1,5,5 covers pixels 1 to 4. The two blue
    // probes are its first and last pixel, and 0,0 lies just outside and must keep the canvas
    // colour.
    EXPECT_EQ(canvas.At(1, 1), RGB(0, 0, 255));
    EXPECT_EQ(canvas.At(4, 4), RGB(0, 0, 255));
    EXPECT_EQ(canvas.At(0, 0), RGB(250, 250, 250));
    // An unknown image name has to be reported by a FALSE result, which is how a caller can tell
    // that nothing was drawn and choose another way.
    EXPECT_FALSE(TabOffice2007DrawImage(canvas.dc(), L"NOSUCHIMAGE", CRect(1, 1, 5, 5), 0, 1,
                                        CRect(), static_cast<COLORREF>(-1)));
}

// A custom value has to win over the standard one that RefreshMetrics works out again. The list
// leaves out 1 and 8, the default and the native set.
TEST(TabColorSets, ACustomColourSurvivesRefreshInEverySet)
{
    for (int number : {2, 4, 16, 32, 64, 128, 256}) {
        PM paint;
        paint.SetColor(number);
        PM::CColorSet* set = paint.GetColorSet();
        // Read before the custom value is set, to show later that the custom colour lies over the
        // standard one and does not replace it. The scheme does not change in between, so the
        // refresh must arrive at the same standard colour.
        const COLORREF standard = set->m_clrFrameBorder.GetStandardColor();
        set->m_clrFrameBorder.SetCustomValue(RGB(12, 34, 56));
        set->m_clrButtonSelected.SetCustomValue(RGB(65, 43, 21));
        paint.RefreshMetrics();
        const std::string what = "set " + std::to_string(number);
        EXPECT_EQ(set->m_clrFrameBorder.GetColor(), RGB(12, 34, 56)) << what;
        EXPECT_EQ(set->m_clrFrameBorder.GetStandardColor(), standard) << what;
        EXPECT_EQ(set->m_clrButtonSelected.GetColor(), RGB(65, 43, 21)) << what;
    }
}

// Fills one rectangle per case and samples two pixels, one on the side away from the page and one
// on the side next to it. A gradient starts near white on the outer side and reaches the tab's own
// face on the inner side.
TEST(TabColorSets, GradientTabFacesRunFromLightToTheFace)
{
    struct Case {
        int set;
        int position;
        bool selected;
        bool gradient;  // else solid
        COLORREF outer;  // expected on the outer side
    };
    SchemeScope olive(CUTKColorManager::schemeLunaOlive);
    const COLORREF oliveNormal = RGB(208, 222, 170);
    const COLORREF white = RGB(255, 255, 255);
    // Under Olive, set 4 starts from a mix of its normal colour and white. Set 256 shades the
    // selected tab only: its normal tab must be button face on both sides.
    const Case cases[] = {
        {4, PM::positionTop, false, true, CUTKColorManager::MixColors(oliveNormal, white, 30)},
        {4, PM::positionBottom, false, true, CUTKColorManager::MixColors(oliveNormal, white, 30)},
        {4, PM::positionLeft, false, true, CUTKColorManager::MixColors(oliveNormal, white, 30)},
        {256, PM::positionTop, false, false, Sys(COLOR_BTNFACE)},
        {256, PM::positionTop, true, true, RGB(253, 253, 253)},
        {256, PM::positionRight, true, true, RGB(253, 253, 253)},
    };
    for (const Case& c : cases) {
        TabHost host;
        host.m_paint->SetColor(c.set);
        host.m_paint->SetPosition(c.position);
        host.AddItem(-1);
        host.AddItem(-1);
        host.SetCurSel(0);
        // Tab 0 is the selected one, so a case for a normal tab takes tab 1.
        CUTKTabManagerItem* item = host.GetItem(c.selected ? 0 : 1);
        PM::CColorSet* set = host.m_paint->GetColorSet();
        DrawCanvas canvas(80, 80, RGB(1, 2, 3));
        const CRect rect(10, 10, 70, 70);
        // The fill is called directly with a rectangle of the test's choosing, so no layout is
        // needed. It returns the face colour, which must agree with GetItemColor and is what the
        // inner side is compared with.
        const COLORREF face = set->FillPropertyButton(canvas.dc(), rect, item);
        EXPECT_EQ(face, set->GetItemColor(item));
        CPoint outer;
        CPoint inner;
        // The rectangle runs from 10 up to but not including 70, so its outermost pixels are 10
        // and 69. The other coordinate stays at the middle, 40, away from the corners. The default
        // branch serves the top position.
        switch (c.position) {
        case PM::positionLeft:
            outer = CPoint(10, 40);
            inner = CPoint(69, 40);
            break;
        case PM::positionBottom:
            outer = CPoint(40, 69);
            inner = CPoint(40, 10);
            break;
        case PM::positionRight:
            outer = CPoint(69, 40);
            inner = CPoint(10, 40);
            break;
        default:
            outer = CPoint(40, 10);
            inner = CPoint(40, 69);
            break;
        }
        const std::string what = "set " + std::to_string(c.set) + " position " + std::to_string(c.position);
        EXPECT_TRUE(Near(canvas.At(outer.x, outer.y), c.outer))
            << what << " outer " << std::hex << canvas.At(outer.x, outer.y);
        EXPECT_TRUE(Near(canvas.At(inner.x, inner.y), face)) << what << " inner";
        // The tolerance of Near would let a faint gradient through, so a solid face has to match
        // exactly on its outer side too.
        if (!c.gradient) {
            EXPECT_EQ(canvas.At(outer.x, outer.y), face) << what;
        }
    }
}

// Without a scheme, frame, fill and glyph change with the button's state; under Olive the frame
// and the glyph stay the same and the fill alone tells hot from pressed.
TEST(TabColorSets, Office2003NavigateButtonsBySchemeUse)
{
    struct Case {
        int scheme;
        bool pressed;
        COLORREF frame;
        COLORREF inside;  // at the middle, first row inside the frame
        COLORREF glyph;
    };
    const Case cases[] = {
        {CUTKColorManager::schemeNone, false, Sys(31), Sys(32), Sys(45)},
        {CUTKColorManager::schemeNone, true, Sys(33), Sys(50), Sys(47)},
        {CUTKColorManager::schemeLunaOlive, false, RGB(63, 93, 56), RGB(255, 242, 200),
         Sys(COLOR_BTNTEXT)},
        {CUTKColorManager::schemeLunaOlive, true, RGB(63, 93, 56), RGB(254, 142, 75),
         Sys(COLOR_BTNTEXT)},
    };
    for (const Case& c : cases) {
        SchemeScope scope(c.scheme);
        TabHost host;
        host.m_paint->SetColor(4);
        CUTKTabManagerNavigateButton* button = host.FindNavigateButton(0);
        ASSERT_NE(button, nullptr);
        button->SetEnabled(TRUE);
        // The state is written straight into the button, so no mouse input is needed. A case that
        // is not pressed is made hot below instead.
        button->m_bPressed = c.pressed ? TRUE : FALSE;
        if (!c.pressed) {
            // Hot: the strip's hot button.
            struct Hot : TabHost {
                static void Set(TabHost& host, CUTKTabManagerNavigateButton* b)
                {
                    static_cast<Hot&>(host).m_pHighlightedNavigateButton = b;
                }
            };
            Hot::Set(host, button);
        }
        // Confirms that the state has really been taken on. Otherwise a button drawn as normal
        // would be compared with the hot or pressed colours, and the failure would point at the
        // drawing.
        ASSERT_TRUE(c.pressed ? button->IsPressed() : button->IsHot());
        DrawCanvas canvas(40, 40, RGB(1, 2, 3));
        // Not const, because FillNavigateButton takes the rectangle by reference and may shift it
        // for the glyph. The frame's left and right columns are x 10 and 23.
        CRect rect(10, 10, 24, 25);
        host.m_paint->GetColorSet()->FillNavigateButton(canvas.dc(), button, rect);
        const std::string what = "scheme " + std::to_string(c.scheme) + (c.pressed ? " pressed" : " hot");
        EXPECT_EQ(canvas.At(10, 17), c.frame) << what;
        EXPECT_EQ(canvas.At(23, 17), c.frame) << what;
        // The wider tolerance of 8 allows for the fill not being exact in this row. For the hot
        // Olive case it accepts green from 234 to 250 and blue from 192 to 208.
        EXPECT_TRUE(Near(canvas.At(17, 11), c.inside, 8)) << what << std::hex << " " << canvas.At(17, 11);
        // The fill does not draw the glyph. It leaves the glyph's colour behind as the device
        // context's text colour, so that is where it is read back.
        EXPECT_EQ(::GetTextColor(canvas.hdc()), c.glyph) << what;
        EXPECT_EQ(rect, CRect(10, 10, 24, 25)) << what << ": the glyph does not move";
    }
}

// These buttons have a one-pixel frame in two colours and no fill. Pressed and hot swap the two
// sides, which makes the button look sunken or raised.
TEST(TabColorSets, OtherNavigateButtonsFrameAndGlyph)
{
    struct Case {
        int set;
        int appearance;
        bool pressed;
        COLORREF topLeft, bottomRight, glyph;
        int moved;  // the glyph rectangle's shift
    };
    const Case cases[] = {
        // Visual Studio 2003: flat frames, glyph in toolkit colour 49, no shift.
        {2, 0, true, Sys(COLOR_BTNTEXT), Sys(COLOR_BTNFACE), Sys(49), 0},
        {2, 0, false, Sys(COLOR_BTNFACE), Sys(COLOR_BTNTEXT), Sys(49), 0},
        // With push-button and sheet tabs: the default set's sunken and raised frames.
        {2, 4, true, Sys(COLOR_BTNSHADOW), Sys(COLOR_BTNHIGHLIGHT), Sys(COLOR_BTNTEXT), 1},
        {2, 7, false, Sys(COLOR_BTNHIGHLIGHT), Sys(COLOR_BTNSHADOW), Sys(COLOR_BTNTEXT), 0},
        // The image-set sets without their images: the default set's buttons.
        {32, 0, true, Sys(COLOR_BTNSHADOW), Sys(COLOR_BTNHIGHLIGHT), Sys(COLOR_BTNTEXT), 1},
        {128, 0, false, Sys(COLOR_BTNHIGHLIGHT), Sys(COLOR_BTNSHADOW), Sys(COLOR_BTNTEXT), 0},
    };
    for (const Case& c : cases) {
        TabHost host;
        // The appearance is set before the colour set, as set 2 gives different buttons for
        // appearances 4 and 7 than for 0.
        host.m_paint->SetAppearance(c.appearance);
        host.m_paint->SetColor(c.set);
        CUTKTabManagerNavigateButton* button = host.FindNavigateButton(0);
        ASSERT_NE(button, nullptr);
        button->m_bPressed = c.pressed ? TRUE : FALSE;
        if (!c.pressed) {
            struct Hot : TabHost {
                static void Set(TabHost& h, CUTKTabManagerNavigateButton* b)
                {
                    static_cast<Hot&>(h).m_pHighlightedNavigateButton = b;
                }
            };
            Hot::Set(host, button);
        }
        DrawCanvas canvas(40, 40, RGB(1, 2, 3));
        CRect rect(10, 10, 24, 25);
        host.m_paint->GetColorSet()->FillNavigateButton(canvas.dc(), button, rect);
        const std::string what = "set " + std::to_string(c.set) + " appearance " +
                                 std::to_string(c.appearance) + (c.pressed ? " pressed" : " hot");
        // One probe per side, each at 17 along the side and so clear of the corners, where the two
        // colours meet. Right and bottom are at 23 and 24 because the rectangle ends before 24 and
        // 25.
        EXPECT_EQ(canvas.At(10, 17), c.topLeft) << what;
        EXPECT_EQ(canvas.At(17, 10), c.topLeft) << what;
        EXPECT_EQ(canvas.At(23, 17), c.bottomRight) << what;
        EXPECT_EQ(canvas.At(17, 24), c.bottomRight) << what;
        EXPECT_EQ(canvas.At(17, 17), RGB(1, 2, 3)) << what << ": no fill";
        EXPECT_EQ(::GetTextColor(canvas.hdc()), c.glyph) << what;
        // A pressed button of the default kind hands back its rectangle moved by one pixel both
        // ways, 11,11,25,26, so that the glyph drawn into it afterwards moves with the press.
        EXPECT_EQ(rect, CRect(10 + c.moved, 10 + c.moved, 24 + c.moved, 25 + c.moved)) << what;
    }
}
