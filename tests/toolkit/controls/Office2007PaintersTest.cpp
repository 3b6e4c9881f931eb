// The Office 2007 gallery, slider and progress painters drawn with the probe image set, whose
// every state is one flat colour: the state each part chose is read back from the pixels.
// Pressed parts exist only inside the scroll tracking loop, so those cases run the real loop on
// a window with its input posted beforehand. Without images every painter draws nothing.
#include "tests/toolkit/common/ArchiveRoundTrip.h"
#include "tests/toolkit/common/DrawCanvas.h"
#include "tests/toolkit/themes/Office2007Probe.h"
#include "toolkit/commandbars/CUTKCommandBar.h"
#include "toolkit/common/CUTKOffice2007Images.h"
#include "toolkit/controls/CUTKControlAction.h"
#include "toolkit/controls/CUTKControlGallery.h"
#include "toolkit/controls/CUTKControlGalleryItems.h"
#include "toolkit/controls/CUTKControlGalleryOffice2007Theme.h"
#include "toolkit/controls/CUTKControlPopup.h"
#include "toolkit/controls/CUTKControls.h"
#include "toolkit/controls/CUTKProgressBase.h"
#include "toolkit/controls/CUTKProgressOffice2007Theme.h"
#include "toolkit/controls/CUTKScrollBase.h"
#include "toolkit/controls/CUTKSliderOffice2007Theme.h"
#include "toolkit/themes/CUTKDefaultTheme.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <memory>

namespace probe = office2007probe;
using orvane::test::DrawCanvas;
using orvane::test::Held;

namespace {

// The fill of each canvas before drawing. A pixel still in this colour afterwards was left alone
// by the painter, which is how the tests check margins, skipped parts and painters that draw
// nothing.
constexpr COLORREF kPaper = RGB(1, 2, 3);
// All 32 bits set. RGB() leaves the top byte zero, so this value cannot equal a colour built with
// it, and the tests can tell an unset painter colour from black or white.
constexpr COLORREF kNone = static_cast<COLORREF>(-1);

// The probe set installed in the process-wide image set while it lives; then the test
// program's own module again, which holds no images.
class ProbeSet {
public:
    // Declare a ProbeSet before the ThemeHolder of the same test. The holder refreshes the theme's
    // metrics as it is built and needs the images in place by then, and reverse destruction
    // releases the theme before the set is taken out again.
    ProbeSet()
    {
        HMODULE module = ::LoadLibraryW(probe::kDllName);
        // A constructor cannot stop a test with an ASSERT, so a failed load is only recorded here.
        // Each test checks this flag first, because without the module every state would read back
        // as -1.
        loaded = module != nullptr;
        GetOffice2007Images()->SetResourceModule(module, nullptr, TRUE);
    }
    // Restoring the image set here also covers a test that leaves early through an ASSERT. Copies
    // are forbidden because the end of a copy would remove the images while the first object still
    // counts on them.
    ~ProbeSet() { NoImages(); }
    ProbeSet(const ProbeSet&) = delete;
    ProbeSet& operator=(const ProbeSet&) = delete;
    // Static so that a test can drop the images halfway, while its ProbeSet is still alive. The
    // destructor then makes the same call a second time. Painters keep the colours they read
    // earlier until RefreshMetrics runs again.
    static void NoImages()
    {
        GetOffice2007Images()->SetResourceModule(::GetModuleHandleW(nullptr), nullptr, FALSE);
    }
    bool loaded = false;
};

// A theme that swaps in the Office 2007 painters as the Office 2007 theme does.
class PaintersTheme : public CUTKDefaultTheme {
public:
    PaintersTheme() { UseOffice2007Painters(); }
    int GetBaseTheme() override { return utkThemeOffice2007; }
};

// Owns the theme's reference and gives it back through InternalRelease. The three accessors use
// static_cast, which is valid only because PaintersTheme swaps in the Office 2007 painters in its
// constructor; the first test confirms the types with dynamic_cast before it uses the accessors.
struct ThemeHolder {
    ThemeHolder() { theme->RefreshMetrics(); }
    ~ThemeHolder() { theme->InternalRelease(); }
    ThemeHolder(const ThemeHolder&) = delete;
    ThemeHolder& operator=(const ThemeHolder&) = delete;
    CUTKControlGalleryOffice2007Theme* gallery() const
    {
        return static_cast<CUTKControlGalleryOffice2007Theme*>(theme->GetGalleryPaintManager());
    }
    CUTKSliderOffice2007Theme* slider() const
    {
        return static_cast<CUTKSliderOffice2007Theme*>(theme->GetSliderPaintManager());
    }
    CUTKProgressOffice2007Theme* progress() const
    {
        return static_cast<CUTKProgressOffice2007Theme*>(theme->GetProgressPaintManager());
    }
    // The initializer makes the theme before the constructor body runs, so RefreshMetrics there
    // already has an object to work on.
    PaintersTheme* theme = new PaintersTheme();
};

// The state of `image` at (x, y); -1 when the pixel is not that image's.
int StateAt(const DrawCanvas& canvas, const char* image, int x, int y)
{
    // DecodeProbe also reports a region, which these tests do not need. The state counts only when
    // the pixel belongs to the named image, so a part drawn from a wrong image shows up as -1 and
    // not as a plausible state.
    int state = -1;
    int region = -1;
    return probe::DecodeProbe(image, canvas.At(x, y), &state, &region) ? state : -1;
}

// Counts the pixels that belong to the image in whatever state they are. The right and bottom
// edges are excluded, so CRect(0, 5, 130, 6) scans exactly one row.
int CountImage(const DrawCanvas& canvas, const char* image, const CRect& rc)
{
    int n = 0;
    for (int y = rc.top; y < rc.bottom; ++y)
        for (int x = rc.left; x < rc.right; ++x)
            n += StateAt(canvas, image, x, y) >= 0 ? 1 : 0;
    return n;
}

// Counts exact colour matches, with the right and bottom edges excluded. Comparing the result for
// kPaper with width times height proves that not one pixel was touched, for example 20 * 210 =
// 4200 on a 20 by 210 canvas.
int CountColour(const DrawCanvas& canvas, COLORREF colour, const CRect& rc)
{
    int n = 0;
    for (int y = rc.top; y < rc.bottom; ++y)
        for (int x = rc.left; x < rc.right; ++x)
            n += canvas.At(x, y) == colour ? 1 : 0;
    return n;
}

// A scroll bar owned by the test: range 0..nMax by pages of `page`, drawn by `painter`. With a
// window it can run the tracking loop, drawing itself into `pressedCanvas` at the first scroll
// report (the loop's press is then under way).
class TestBar : public CUTKScrollBase {
public:
    // Orientation, style and scroll values are all stored before RecalcScrollBar, which lays out
    // the parts the tests then read from the position info. The overrides already apply inside
    // this constructor body, and the minimum stays 0 from the zeroed SCROLLINFO.
    TestBar(CUTKScrollBarPaintManager* painter, CRect rc, BOOL vertical, int nMax, UINT page,
            int pos, int style)
        : m_painter(painter), m_rect(rc)
    {
        m_spi.vertical = vertical;
        m_scrollBarStyle = style;
        m_si.cbSize = sizeof(m_si);
        m_si.fMask = SIF_ALL;
        m_si.nMax = nMax;
        m_si.nPage = page;
        m_si.nPos = pos;
        RecalcScrollBar();
    }
    BOOL IsScrollBarEnabled() const override { return m_enabled; }
    CWnd* GetParentWindow() const override { return m_wnd; }
    void GetScrollBarRect(CRect* rc) override { *rc = m_rect; }
    void GetScrollInfo(SCROLLINFO* si) override { *si = m_si; }
    // Ignores the command and position, so the bar stays where the constructor put it and part
    // positions read before a press still hold afterwards. Drawing needs live tracking info, since
    // pressed states exist only then, and m_drawn limits it to the first report.
    void DoScroll(int, int) override
    {
        if (pressedCanvas != nullptr && GetTrackInfo() != nullptr && !m_drawn) {
            m_painter->DrawScrollBar(pressedCanvas->dc(), this);
            m_drawn = true;
        }
    }
    void RedrawScrollBar() override {}
    CUTKScrollBarPaintManager* GetScrollBarPaintManager() const override { return m_painter; }
    // Marks a part as hot without any mouse input. Only the next explicit DrawScrollBar call shows
    // the change, as RedrawScrollBar does nothing here.
    void SetHot(int part) { m_spi.hotPart = part; }

    CUTKScrollBarPaintManager* m_painter;
    CRect m_rect;
    SCROLLINFO m_si = {};
    // Tests change this directly to get the disabled look; it reaches the painter through
    // IsScrollBarEnabled.
    BOOL m_enabled = TRUE;
    // Stays null for bars that are only drawn. A test that presses a part sets it to the loop's
    // window first.
    CWnd* m_wnd = nullptr;
    DrawCanvas* pressedCanvas = nullptr;
    // Doubles as proof for the test that a scroll report arrived during tracking. Without checking
    // it, an untouched canvas would be read as if it held the pressed look.
    bool m_drawn = false;
};

// A hidden-from-input popup window for the tracking loop, which reads input posted before it.
class LoopWindow {
public:
    // The window covers (0, 0) to (300, 300) and the cursor is then parked at (780, 580), outside
    // it, so the real pointer does not hover over the parts under test.
    LoopWindow()
    {
        WNDCLASSW wc = {};
        wc.lpfnWndProc = ::DefWindowProcW;
        wc.hInstance = ::GetModuleHandleW(nullptr);
        wc.lpszClassName = L"OrvaneOffice2007PainterLoop";
        ::RegisterClassW(&wc);
        m_hwnd = ::CreateWindowExW(0, wc.lpszClassName, L"painters", WS_POPUP | WS_VISIBLE, 0, 0,
                                   300, 300, nullptr, nullptr, wc.hInstance, nullptr);
        m_wnd.Attach(m_hwnd);
        ::SetCursorPos(780, 580);
    }
    ~LoopWindow()
    {
        // Detached before the window is destroyed, so that the CWnd member, which is destructed
        // after this body, no longer holds the handle.
        m_wnd.Detach();
        ::DestroyWindow(m_hwnd);
    }
    LoopWindow(const LoopWindow&) = delete;
    LoopWindow& operator=(const LoopWindow&) = delete;
    CWnd* wnd() { return &m_wnd; }
    // Presses at p: the release is posted first, so the loop ends after its first step.
    void Press(CUTKScrollBase* bar, CPoint p)
    {
        ::PostMessageW(m_hwnd, WM_LBUTTONUP, 0, MAKELPARAM(p.x, p.y));
        // Runs the tracking loop and returns once the loop has ended. The button release must
        // already be queued at this point: with nothing posted, the loop would wait for input that
        // no one supplies. The bar's DoScroll is called from inside this call.
        bar->TrackScrollBar(&m_wnd, p, &bar->GetScrollBarPosInfo(), FALSE);
        // Empties the thread's queue, so that a message left over from this press cannot end or
        // disturb the tracking of the next one on the same window.
        MSG msg;
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
            ::DispatchMessageW(&msg);
    }

private:
    HWND m_hwnd = nullptr;
    CWnd m_wnd;
};

}  // namespace

// Checks the painter types first, then the metrics and colours taken from the probe set, then what
// remains once the set is gone. The other tests build on these sizes: up 21 plus down 19 puts the
// gallery's popup button at 40.
TEST(Office2007Painters, SwappedInAndRefreshedFromTheSet)
{
    ProbeSet set;
    ASSERT_TRUE(set.loaded);
    ThemeHolder h;
    ASSERT_NE(nullptr, dynamic_cast<CUTKControlGalleryOffice2007Theme*>(
                           h.theme->GetGalleryPaintManager()));
    ASSERT_NE(nullptr, dynamic_cast<CUTKSliderOffice2007Theme*>(h.theme->GetSliderPaintManager()));
    ASSERT_NE(nullptr,
              dynamic_cast<CUTKProgressOffice2007Theme*>(h.theme->GetProgressPaintManager()));
    EXPECT_EQ(h.theme, h.gallery()->GetPaintManager());
    EXPECT_EQ(h.theme, h.progress()->GetPaintManager());
    EXPECT_EQ(12, h.progress()->m_cyProgress);
    EXPECT_EQ(21, h.gallery()->m_cyPopupUp);
    EXPECT_EQ(19, h.gallery()->m_cyPopupDown);
    EXPECT_EQ(probe::ProbeKeyColor("Toolbar", "ControlGallerySelected"),
              h.gallery()->m_clrSelectedFace);
    EXPECT_EQ(probe::ProbeKeyColor("Toolbar", "ControlGalleryNormal"),
              h.gallery()->m_clrNormalFace);
    EXPECT_EQ(probe::ProbeKeyColor("Toolbar", "ControlGalleryBorder"), h.gallery()->m_clrBorder);
    // The slider's buttons are one state of "SLIDERUP" (three states).
    const CSize up = GetOffice2007Images()->LoadFile(L"SLIDERUP")->GetExtent();
    // The three states are stacked vertically in the image, so a button has the image's full width
    // but a third of its height.
    EXPECT_EQ(up.cx, h.slider()->m_cxHScroll);
    EXPECT_EQ(up.cy / 3, h.slider()->m_cyHScroll);
    EXPECT_EQ(11, h.slider()->m_nThumbLength);

    // Without the set the colours are unset and the buttons keep the base slider's size.
    ProbeSet::NoImages();
    // The painters hold the values of their last refresh, so removing the images changes nothing
    // until the metrics are read again. The thumb length is 11 both with and without the set.
    h.theme->RefreshMetrics();
    EXPECT_EQ(kNone, h.gallery()->m_clrSelectedFace);
    EXPECT_EQ(kNone, h.gallery()->m_clrNormalFace);
    EXPECT_EQ(kNone, h.gallery()->m_clrBorder);
    EXPECT_EQ(16, h.slider()->m_cxHScroll);
    EXPECT_EQ(11, h.slider()->m_nThumbLength);
}

namespace {

// A gallery of 20 swatches (40 x 30) at (0, 0)-(120, 80) on a bar drawn by the painters' theme.
struct GalleryOnBar {
    // The bar's controls take over the gallery passed in, so a caller hands in a fresh object and
    // must not release it. At most three swatches fit across 120 pixels, so 20 of them need at
    // least seven rows, 210 pixels against a height of 80, and there is always something to
    // scroll.
    explicit GalleryOnBar(CUTKPaintManager* theme, int barType = utkBarTypeNormal,
                          int barPosition = utkBarTop,
                          CUTKControlGallery* made = new CUTKControlGallery())
        : gallery(made)
    {
        bar->SetType(barType);
        bar->SetPosition(barPosition);
        bar->SetPaintManager(theme);
        bar->GetControls()->InsertAt(gallery);
        items->SetItemSize(CSize(40, 30));
        for (int i = 0; i < 20; ++i)
            items->AddItem(10 + i, L"x");
        // The gallery is not given its items directly: they hang on the action as its attached
        // object, and the gallery gets the action.
        action->SetAttachedObject(items.get());
        gallery->SetAction(action.get());
        gallery->SetShowScrollBar(TRUE);
        gallery->SetRect(CRect(0, 0, 120, 80));
    }
    // This body runs before the Held members let go, so the gallery is still alive through its bar
    // while it is detached from its popup bar and its action.
    ~GalleryOnBar()
    {
        gallery->SetCommandBar(nullptr);
        gallery->SetAction(nullptr);
    }
    GalleryOnBar(const GalleryOnBar&) = delete;
    GalleryOnBar& operator=(const GalleryOnBar&) = delete;

    Held<CUTKCommandBar> bar{new CUTKCommandBar()};
    Held<CUTKControlGalleryItems> items{new CUTKControlGalleryItems()};
    Held<CUTKControlAction> action{new CUTKControlAction(nullptr)};
    CUTKControlGallery* gallery;  // the bar's controls own it
};

// The gallery whose scroll reports draw its buttons into a canvas while the loop tracks.
class TrackedGallery : public CUTKControlGallery {
public:
    // Draws before passing the scroll on to the base class, so the picture shows the gallery at
    // its old offset. That is why a press on the down button still finds the up button in its
    // top-of-range state.
    void DoScroll(int cmd, int pos) override
    {
        auto* painter = static_cast<CUTKControlGalleryPaintManager*>(GetScrollBarPaintManager());
        if (pressedCanvas != nullptr && GetTrackInfo() != nullptr && !drawn) {
            painter->DrawScrollButtons(pressedCanvas->dc(), this);
            drawn = true;
        }
        CUTKControlGallery::DoScroll(cmd, pos);
    }
    DrawCanvas* pressedCanvas = nullptr;
    bool drawn = false;
};

}  // namespace

// Reads single pixels after each FillBackground or DrawLabel call. The canvas is 10 pixels larger
// than the gallery on both axes, so a painter that strays beyond its rectangle colours the paper.
TEST(Office2007Painters, GalleryFacesBordersSeparatorAndLabels)
{
    ProbeSet set;
    ASSERT_TRUE(set.loaded);
    ThemeHolder h;
    CUTKControlGalleryOffice2007Theme* painter = h.gallery();
    struct Case {
        int barType;
        int barPosition;
        int selected;
        BOOL enabled;
        COLORREF face;
    };
    // On a normal bar the selected face needs both a mouse selection and an enabled gallery; the
    // third row shows that a disabled one keeps the normal face even while selected.
    const Case cases[] = {
        {utkBarTypeNormal, utkBarTop, utkSelectedNone, TRUE, painter->m_clrNormalFace},
        {utkBarTypeNormal, utkBarTop, utkSelectedMouse, TRUE, painter->m_clrSelectedFace},
        {utkBarTypeNormal, utkBarTop, utkSelectedMouse, FALSE, painter->m_clrNormalFace},
        // Inside a popup bar the face is the theme's colour 41 whatever the selection.
        {utkBarTypePopup, utkBarPopup, utkSelectedNone, TRUE, h.theme->GetColor(41)},
        {utkBarTypePopup, utkBarPopup, utkSelectedMouse, TRUE, h.theme->GetColor(41)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.barType << " " << c.selected << " " << c.enabled);
        // Each case gets its own bar and gallery, so no selection or enabled state carries over
        // from the one before.
        GalleryOnBar g(h.theme, c.barType, c.barPosition);
        g.gallery->SetEnabled(c.enabled);
        g.gallery->SetSelected(c.selected);
        DrawCanvas canvas(130, 90, kPaper);
        painter->FillBackground(canvas.dc(), g.gallery, CRect(0, 0, 120, 80));
        EXPECT_EQ(c.face, canvas.At(60, 40));
        EXPECT_EQ(c.face, canvas.At(0, 0));  // no border
        EXPECT_EQ(kPaper, canvas.At(125, 40));
    }
    {
        // Borders in the border colour; on a popup bar a following control adds the separator
        // two pixels above the bottom only without borders.
        GalleryOnBar g(h.theme, utkBarTypePopup, utkBarPopup);
        // The separator depends on a control coming after the gallery, so a popup control is added
        // behind it. With a height of 80 the separator belongs in row 78: that row shows the plain
        // face while borders are on and the grey line once they are off.
        g.bar->GetControls()->InsertAt(CUTKControlPopup::CreateControlPopup(utkControlPopup));
        g.gallery->SetShowBorders(TRUE);
        DrawCanvas framed(130, 90, kPaper);
        painter->FillBackground(framed.dc(), g.gallery, CRect(0, 0, 120, 80));
        EXPECT_EQ(painter->m_clrBorder, framed.At(0, 40));
        EXPECT_EQ(painter->m_clrBorder, framed.At(119, 79));
        EXPECT_EQ(h.theme->GetColor(41), framed.At(60, 78));
        g.gallery->SetShowBorders(FALSE);
        DrawCanvas separated(130, 90, kPaper);
        painter->FillBackground(separated.dc(), g.gallery, CRect(0, 0, 120, 80));
        EXPECT_EQ(RGB(197, 197, 197), separated.At(60, 78));
        EXPECT_EQ(h.theme->GetColor(41), separated.At(60, 79));
    }
    {
        // A label: colour 56, a grey line along its bottom row.
        Held<CUTKControlGalleryItems> items(new CUTKControlGalleryItems());
        CUTKControlGalleryItem* label = items->AddLabel(L"Recent");
        DrawCanvas canvas(130, 30, kPaper);
        // The rectangle is 19 high, so its last row is 18, where the line runs, and row 19 must
        // still be paper.
        painter->DrawLabel(canvas.dc(), label, CRect(0, 0, 120, 19));
        EXPECT_EQ(h.theme->GetColor(56), canvas.At(2, 2));
        EXPECT_EQ(RGB(197, 197, 197), canvas.At(60, 18));
        EXPECT_EQ(kPaper, canvas.At(60, 19));
    }
}

// Sets the hot part, selection and offset by hand and reads one pixel inside each of the three
// buttons. Pressed buttons are covered separately, since they need the tracking loop.
TEST(Office2007Painters, GalleryPopupButtonsByState)
{
    ProbeSet set;
    ASSERT_TRUE(set.loaded);
    ThemeHolder h;
    // Up 0..21, down 21..40, popup 40..80 in the 15-pixel column at the right.
    struct Case {
        const char* name;
        int offset;  // -1: the largest
        int hot;
        int selected;
        BOOL enabled;
        int up, down, popup;
    };
    // By these rows, 0 is idle, 1 means the gallery is active but through another button, 2 is the
    // hot button and 4 a button that cannot act. State 4 wins over the rest: at offset 0 the up
    // button stays 4 while the down button is hot, and a disabled gallery shows 4 everywhere, even
    // on the hot part.
    const Case cases[] = {
        {"at the top", 0, UTK_HTNONE, utkSelectedNone, TRUE, 4, 0, 0},
        {"down hot", 0, UTK_HTSCROLLDOWN, utkSelectedNone, TRUE, 4, 2, 1},
        {"up hot", 30, UTK_HTSCROLLUP, utkSelectedNone, TRUE, 2, 1, 1},
        {"popup hot at the end", -1, UTK_HTSCROLLPOPUP, utkSelectedNone, TRUE, 1, 4, 2},
        {"keyboard, no item", 30, UTK_HTNONE, utkSelectedKeyboard, TRUE, 1, 1, 2},
        {"disabled", 30, UTK_HTSCROLLUP, utkSelectedNone, FALSE, 4, 4, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GalleryOnBar g(h.theme);
        Held<CUTKCommandBar> popup(new CUTKCommandBar());
        // The popup bar comes before UpdateScrollBar so that the layout makes room for the popup
        // button. The two ASSERTs then pin the boundaries, 21 and 21 + 19 = 40, on which the
        // sample points below rely.
        g.gallery->SetCommandBar(popup.get());
        g.gallery->UpdateScrollBar();  // the small buttons' geometry
        ASSERT_EQ(21, g.gallery->GetScrollBarPosInfo().pxUpArrow);
        ASSERT_EQ(40, g.gallery->GetScrollBarPosInfo().pxPopup);
        // An offset of 30 is one row of swatches, which is away from both ends, so the up and down
        // buttons can both act. The -1 row scrolls to the far end, where the down button cannot.
        g.gallery->ScrollTo(c.offset < 0 ? g.gallery->GetMaxOffset() : c.offset);
        g.gallery->SetEnabled(c.enabled);
        g.gallery->SetSelected(c.selected);
        g.gallery->GetScrollBarPosInfo().hotPart = c.hot;
        DrawCanvas canvas(130, 90, kPaper);
        h.gallery()->DrawScrollButtons(canvas.dc(), g.gallery);
        // The column covers x from 105 to 119, so 112 is its middle, and the heights 10, 30 and 60
        // fall in the up, down and popup buttons. The paper checks at 104 and 125 lie on either
        // side of it.
        EXPECT_EQ(c.up, StateAt(canvas, "CONTROLGALLERYUP", 112, 10));
        EXPECT_EQ(c.down, StateAt(canvas, "CONTROLGALLERYDOWN", 112, 30));
        EXPECT_EQ(c.popup, StateAt(canvas, "CONTROLGALLERYPOPUP", 112, 60));
        EXPECT_EQ(kPaper, canvas.At(104, 10));  // the column is 15 wide
        EXPECT_EQ(kPaper, canvas.At(125, 10));
    }
}

// Runs the same checks for both directions and for styles 5 and 6, which differ in their light or
// dark background and arrow images. Points are given along and across the bar, so one set of
// expectations serves both directions.
TEST(Office2007Painters, ScrollBarCellsByStateAlongBothAxes)
{
    ProbeSet set;
    ASSERT_TRUE(set.loaded);
    ThemeHolder h;
    CUTKControlGalleryOffice2007Theme* painter = h.gallery();
    for (BOOL vertical : {TRUE, FALSE}) {
        for (int style : {5, 6}) {
            SCOPED_TRACE(testing::Message() << "vertical " << vertical << " style " << style);
            const bool light = style == 5;
            const char* background =
                vertical ? (light ? "CONTROLGALLERYSCROLLVERTICALLIGHT"
                                  : "CONTROLGALLERYSCROLLVERTICALDARK")
                         : (light ? "CONTROLGALLERYSCROLLHORIZONTALLIGHT"
                                  : "CONTROLGALLERYSCROLLHORIZONTALDARK");
            const char* arrows =
                vertical ? (light ? "CONTROLGALLERYSCROLLARROWSVERTICALLIGHT"
                                  : "CONTROLGALLERYSCROLLARROWSVERTICALDARK")
                         : (light ? "CONTROLGALLERYSCROLLARROWSHORIZONTALLIGHT"
                                  : "CONTROLGALLERYSCROLLARROWSHORIZONTALDARK");
            const char* thumb = vertical ? "CONTROLGALLERYSCROLLTHUMBVERTICAL"
                                         : "CONTROLGALLERYSCROLLTHUMBHORIZONTAL";
            const char* gripper = vertical ? "CONTROLGALLERYSCROLLTHUMBGRIPPERVERTICAL"
                                           : "CONTROLGALLERYSCROLLTHUMBGRIPPERHORIZONTAL";
            const char* glyphs = "CONTROLGALLERYSCROLLARROWGLYPHS";
            // (along, across) to canvas coordinates.
            auto px = [&](int along, int across) {
                return vertical ? CPoint(across, along) : CPoint(along, across);
            };
            const CRect rc = vertical ? CRect(0, 0, 17, 200) : CRect(0, 0, 200, 17);
            auto state = [&](const DrawCanvas& canvas, const char* image, int along, int across) {
                const CPoint p = px(along, across);
                return StateAt(canvas, image, p.x, p.y);
            };
            // Each direction has eight glyph cells, four for the first arrow and four for the
            // second. The second arrow therefore starts at +4, and its disabled glyph is +7: cell
            // 7 on a vertical bar and 8 + 7 = 15 on a horizontal one.
            const int firstCell = vertical ? 0 : 8;  // cell numbers from 1 are states + 1

            // With a range of 0..99 and a page of 10 the last position is 90, so 45 puts the thumb
            // halfway and leaves free background on both sides of it.
            TestBar bar(painter, rc, vertical, 99, 10, 45, style);
            // A reference into the bar, so it stays valid as long as the bar does. SetHot changes
            // the hot part in it but not the part positions, which is why the midpoints below are
            // worked out only once.
            const UTK_SCROLLBAR_POSINFO& s = bar.GetScrollBarPosInfo();
            const int upMid = (s.pxTop + s.pxUpArrow) / 2;
            const int downMid = (s.pxDownArrow + s.pxBottom) / 2;
            // The thumb must be long enough for its edge and its middle to be separate samples:
            // one pixel in from the start shows the thumb image, while the centre shows the
            // gripper drawn over it.
            ASSERT_GT(s.pxThumbBottom - s.pxThumbTop, 10);
            const int thumbMid = (s.pxThumbTop + s.pxThumbBottom) / 2;

            DrawCanvas idle(210, 210, kPaper);
            painter->DrawScrollBar(idle.dc(), &bar);
            EXPECT_EQ(0, state(idle, background, s.pxUpArrow + 3, 8));
            EXPECT_EQ(0, state(idle, background, upMid, 1));  // no arrow image while idle
            EXPECT_EQ(firstCell + 0, state(idle, glyphs, upMid, 8));
            EXPECT_EQ(firstCell + 4, state(idle, glyphs, downMid, 8));
            EXPECT_EQ(0, state(idle, thumb, s.pxThumbTop + 1, 8));
            EXPECT_EQ(0, state(idle, gripper, thumbMid, 8));
            EXPECT_EQ(kPaper, idle.At(px(100, 17).x, px(100, 17).y));

            // The first arrow hot: its image in state 2 and the lit glyph; the other arrow in
            // state 1 with its plain glyph.
            bar.SetHot(UTK_HTSCROLLUP);
            DrawCanvas hotArrow(210, 210, kPaper);
            painter->DrawScrollBar(hotArrow.dc(), &bar);
            // Sampled 2 pixels across, which is inside the arrow image but clear of the glyph at
            // the centre, 8 across.
            EXPECT_EQ(2, state(hotArrow, arrows, upMid, 2));
            EXPECT_EQ(firstCell + 1, state(hotArrow, glyphs, upMid, 8));
            EXPECT_EQ(1, state(hotArrow, arrows, downMid, 2));
            // The second arrow is not hot itself, yet its glyph moves from the idle cell +4 to +5
            // now that another part of the bar is hot.
            EXPECT_EQ(firstCell + 5, state(hotArrow, glyphs, downMid, 8));
            EXPECT_EQ(0, state(hotArrow, background, upMid, 0));  // arrows inset by one

            bar.SetHot(UTK_HTSCROLLTHUMB);
            DrawCanvas hotThumb(210, 210, kPaper);
            painter->DrawScrollBar(hotThumb.dc(), &bar);
            EXPECT_EQ(1, state(hotThumb, thumb, s.pxThumbTop + 1, 8));
            EXPECT_EQ(1, state(hotThumb, gripper, thumbMid, 8));

            // A disabled bar: disabled glyphs, no arrow images, the thumb in its first state.
            bar.m_enabled = FALSE;
            DrawCanvas disabled(210, 210, kPaper);
            // The thumb is still marked hot from the step before, so reading its state as 0 also
            // shows that a disabled bar ignores the hot part.
            painter->DrawScrollBar(disabled.dc(), &bar);
            EXPECT_EQ(firstCell + 3, state(disabled, glyphs, upMid, 8));
            EXPECT_EQ(firstCell + 7, state(disabled, glyphs, downMid, 8));
            EXPECT_EQ(0, state(disabled, background, upMid, 2));
            EXPECT_EQ(0, state(disabled, thumb, s.pxThumbTop + 1, 8));
            // A thumb too long for its track is not drawn.
            TestBar full(painter, rc, vertical, 4, 10, 0, style);
            DrawCanvas fits(210, 210, kPaper);
            // Five values with a page of ten leave nothing to scroll. The arrows then show their
            // disabled glyph, +3 for the first, although the bar itself is enabled. The midpoint
            // of the first bar can be reused because both share the same rectangle.
            painter->DrawScrollBar(fits.dc(), &full);
            EXPECT_EQ(0, CountImage(fits, thumb, CRect(0, 0, 210, 210)));
            EXPECT_EQ(firstCell + 3, state(fits, glyphs, upMid, 8));
        }
    }
}

TEST(Office2007Painters, OtherScrollBarStylesAreTheBasePaintersAndMissingImagesDrawNothing)
{
    ProbeSet set;
    ASSERT_TRUE(set.loaded);
    ThemeHolder h;
    CUTKControlGalleryPaintManager base(h.theme);
    // This painter stands outside the theme's own set, so the refresh in ThemeHolder does not
    // reach it and it has to read its metrics itself before it can serve as the reference.
    base.RefreshMetrics();
    for (int style : {1, 2}) {
        SCOPED_TRACE(style);
        TestBar bar(h.gallery(), CRect(0, 0, 17, 200), TRUE, 99, 10, 45, style);
        DrawCanvas mine(20, 210, kPaper);
        // Each painter draws an identical bar on its own canvas, and the two are compared pixel by
        // pixel on every third row. The ASSERT ends the test at the first difference, which avoids
        // thousands of repeated failures.
        h.gallery()->DrawScrollBar(mine.dc(), &bar);
        TestBar same(&base, CRect(0, 0, 17, 200), TRUE, 99, 10, 45, style);
        DrawCanvas theirs(20, 210, kPaper);
        base.DrawScrollBar(theirs.dc(), &same);
        for (int y = 0; y < 210; y += 3)
            for (int x = 0; x < 20; ++x)
                ASSERT_EQ(theirs.At(x, y), mine.At(x, y)) << x << "," << y;
    }
    // A bar of no width draws nothing.
    TestBar flat(h.gallery(), CRect(5, 0, 5, 200), TRUE, 99, 10, 45, 5);
    DrawCanvas none(20, 210, kPaper);
    h.gallery()->DrawScrollBar(none.dc(), &flat);
    EXPECT_EQ(20 * 210, CountColour(none, kPaper, CRect(0, 0, 20, 210)));

    // Without the set: image bars, buttons, slider and progress draw nothing at all and the
    // unset face colours leave the gallery's face alone.
    ProbeSet::NoImages();
    // Needed after the images are gone, because the gallery would otherwise still fill its face
    // with the colours it kept from the probe set.
    h.theme->RefreshMetrics();
    // All painters share this one canvas, so a single count of 210 * 210 = 44100 paper pixels at
    // the end covers every call in between.
    DrawCanvas canvas(210, 210, kPaper);
    TestBar bar(h.gallery(), CRect(0, 0, 17, 200), TRUE, 99, 10, 45, 5);
    bar.SetHot(UTK_HTSCROLLUP);
    h.gallery()->DrawScrollBar(canvas.dc(), &bar);
    GalleryOnBar g(h.theme);
    Held<CUTKCommandBar> popup(new CUTKCommandBar());
    g.gallery->SetCommandBar(popup.get());
    g.gallery->UpdateScrollBar();
    h.gallery()->DrawScrollButtons(canvas.dc(), g.gallery);
    h.gallery()->FillBackground(canvas.dc(), g.gallery, CRect(0, 0, 120, 80));
    TestBar slider(h.slider(), CRect(0, 100, 120, 116), FALSE, 100, 0, 50, 0);
    h.slider()->DrawScrollBar(canvas.dc(), &slider);
    class Progress : public CUTKProgressBase {
    public:
        void GetProgressRect(CRect* rc) override { *rc = CRect(0, 150, 104, 162); }
        void RedrawProgress() override {}
        // Null is enough here because the test calls the painter itself and does not go through
        // the control.
        CUTKProgressPaintManager* GetProgressPaintManager() override { return nullptr; }
    } progress;
    progress.SetPos(50);
    h.progress()->DrawProgressBar(canvas.dc(), &progress);
    EXPECT_EQ(210 * 210, CountColour(canvas, kPaper, CRect(0, 0, 210, 210)));
}

// Covers each hot part first, then ticks, then the cases that leave parts out or draw nothing. All
// samples are taken from a bar 120 wide and 16 high, at or near its middle row.
TEST(Office2007Painters, SliderTrackTicksButtonsAndThumb)
{
    ProbeSet set;
    ASSERT_TRUE(set.loaded);
    ThemeHolder h;
    CUTKSliderOffice2007Theme* painter = h.slider();
    // The thumb near the start leaves the middle of the track and its ends free.
    TestBar bar(painter, CRect(0, 0, 120, 16), FALSE, 100, 0, 10, 0);
    const UTK_SCROLLBAR_POSINFO& s = bar.GetScrollBarPosInfo();
    ASSERT_EQ(11, s.pxThumbBottom - s.pxThumbTop);
    // Makes sure that the thumb starts beyond the first tick, which sits 6 pixels into the track;
    // otherwise the thumb could cover the pixel sampled for that tick.
    ASSERT_GT(s.pxThumbTop, s.pxUpArrow + 6);
    const int thumbMid = (s.pxThumbTop + s.pxThumbBottom) / 2;
    const int upMid = (s.pxTop + s.pxUpArrow) / 2;
    const int downMid = (s.pxDownArrow + s.pxBottom) / 2;
    struct Case {
        int hot;
        int up, down, thumb;
    };
    // A hot page area lights the thumb, not the track, so both page rows expect the same states as
    // the thumb row.
    const Case cases[] = {
        {UTK_HTNONE, 0, 0, 0},
        {UTK_HTSCROLLUP, 1, 0, 0},
        {UTK_HTSCROLLDOWN, 0, 1, 0},
        {UTK_HTSCROLLTHUMB, 0, 0, 1},
        {UTK_HTSCROLLUPPAGE, 0, 0, 1},
        {UTK_HTSCROLLDOWNPAGE, 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hot);
        bar.SetHot(c.hot);
        DrawCanvas canvas(130, 20, kPaper);
        painter->DrawScrollBar(canvas.dc(), &bar);
        EXPECT_EQ(c.up, StateAt(canvas, "SLIDERUP", upMid, 8));
        EXPECT_EQ(c.down, StateAt(canvas, "SLIDERDOWN", downMid, 8));
        EXPECT_EQ(c.thumb, StateAt(canvas, "SLIDERTHUMB", thumbMid, 8));
        EXPECT_EQ(0, StateAt(canvas, "SLIDERTRACK", 80, 8));
        // Without tick values one tick marks the middle of the track.
        EXPECT_EQ(0, StateAt(canvas, "SLIDERTICK", (s.pxUpArrow + s.pxDownArrow) / 2, 5));
    }
    bar.SetHot(UTK_HTNONE);

    // Ticks at the minimum and maximum sit at the ends of the track narrowed by 6 pixels; a
    // value outside the range draws none.
    const double ticks[] = {0.0, 100.0, 250.0};
    bar.SetTicks(ticks, 3);
    DrawCanvas ticked(130, 20, kPaper);
    painter->DrawScrollBar(ticked.dc(), &bar);
    const int left = s.pxUpArrow + 6;
    const int right = s.pxDownArrow - 6;
    EXPECT_EQ(0, StateAt(ticked, "SLIDERTICK", left, 5));
    EXPECT_EQ(0, StateAt(ticked, "SLIDERTICK", right, 5));
    // The scanned rectangle is a single row, so each tick adds just its width of one pixel. Two
    // ticks give 2; the value 250 would have made it 3.
    EXPECT_EQ(2, CountImage(ticked, "SLIDERTICK", CRect(0, 5, 130, 6)));

    // Disabled: no thumb. Vertical, or of no width: nothing.
    bar.m_enabled = FALSE;
    DrawCanvas disabled(130, 20, kPaper);
    painter->DrawScrollBar(disabled.dc(), &bar);
    EXPECT_EQ(0, CountImage(disabled, "SLIDERTHUMB", CRect(0, 0, 130, 20)));
    EXPECT_EQ(0, StateAt(disabled, "SLIDERUP", upMid, 8));
    TestBar vertical(painter, CRect(0, 0, 16, 120), TRUE, 100, 0, 50, 0);
    TestBar empty(painter, CRect(5, 0, 5, 16), FALSE, 100, 0, 50, 0);
    DrawCanvas none(130, 130, kPaper);
    painter->DrawScrollBar(none.dc(), &vertical);
    painter->DrawScrollBar(none.dc(), &empty);
    EXPECT_EQ(130 * 130, CountColour(none, kPaper, CRect(0, 0, 130, 130)));
}

namespace {

// A progress bar of fixed size, 104 by 12, which the test hands straight to the painter. With 2
// pixels of track at each end the inner width is 100, so over a range of 0..100 each step of the
// position equals one column.
class TestProgress : public CUTKProgressBase {
public:
    void GetProgressRect(CRect* rc) override { *rc = CRect(0, 0, 104, 12); }
    void RedrawProgress() override {}
    CUTKProgressPaintManager* GetProgressPaintManager() override { return nullptr; }
    // Writes the fields directly, so that an empty range or a position such as 250 or -20 reaches
    // the painter unchanged and it is the painter's own clamping that gets tested.
    void Set(int lower, int upper, int pos)
    {
        m_nMin = lower;
        m_nMax = upper;
        m_nPos = pos;
    }
};

}  // namespace

TEST(Office2007Painters, ProgressBodyAndEndCap)
{
    ProbeSet set;
    ASSERT_TRUE(set.loaded);
    ThemeHolder h;
    struct Case {
        int lower, upper, pos;
        int body;  // chunk columns from the inner left (2)
        int cap;   // end-cap columns after them
    };
    // The body is the filled share of the 100 inner columns, and the cap takes up to 4 of those
    // left over. At 50 that is 50 + 4, so the chunk runs from column 2 to 55; at 97 only three
    // columns remain and the cap shrinks to 3.
    const Case cases[] = {
        {0, 100, 50, 50, 4},
        {0, 100, 100, 100, 0},
        {0, 100, 99, 99, 0},     // one column left: no cap
        {0, 100, 97, 97, 3},     // three left: a cap of three
        {0, 100, 0, 0, 4},       // nothing filled: the cap alone at the start
        {0, 0, 0, 0, 4},         // upper = lower fills nothing
        {0, 100, 250, 100, 0},   // a position past the range is taken at its end
        {0, 100, -20, 0, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lower << ".." << c.upper << " at " << c.pos);
        TestProgress progress;
        progress.Set(c.lower, c.upper, c.pos);
        DrawCanvas canvas(110, 14, kPaper);
        h.progress()->DrawProgressBar(canvas.dc(), &progress);
        // One row through the middle of the bar, so the pixel count equals the number of columns
        // covered by body and cap together.
        const CRect row(0, 6, 110, 7);
        EXPECT_EQ(c.body + c.cap, CountImage(canvas, "PROGRESSCHUNK", row));
        if (c.body + c.cap > 0) {
            EXPECT_EQ(0, StateAt(canvas, "PROGRESSCHUNK", 2, 6));
            EXPECT_EQ(0, StateAt(canvas, "PROGRESSCHUNK", 2 + c.body + c.cap - 1, 6));
        }
        EXPECT_EQ(0, StateAt(canvas, "PROGRESSTRACK", 1, 6));
        // The inner columns end at 2 + 100 - 1 = 101, so 102 must show the track even when the bar
        // is full.
        EXPECT_EQ(0, StateAt(canvas, "PROGRESSTRACK", 102, 6));
        EXPECT_EQ(kPaper, canvas.At(105, 6));
        // The chunk keeps within the inner rows.
        EXPECT_EQ(0, CountImage(canvas, "PROGRESSCHUNK", CRect(0, 0, 110, 2)));
    }
}

// Each block sets a canvas on the control, presses one part through the real loop and reads the
// picture drawn during the first scroll report. The drawn flag is asserted first, since the pixel
// checks mean nothing if no report came.
TEST(Office2007Painters, PressedPartsInsideTheTrackingLoop)
{
    ProbeSet set;
    ASSERT_TRUE(set.loaded);
    ThemeHolder h;
    LoopWindow window;
    {
        // The gallery's down button pressed: state 3, the others 1.
        auto* tracked = new TrackedGallery();
        GalleryOnBar g(h.theme, utkBarTypeNormal, utkBarTop, tracked);
        Held<CUTKCommandBar> popup(new CUTKCommandBar());
        tracked->SetCommandBar(popup.get());
        tracked->UpdateScrollBar();
        DrawCanvas canvas(130, 90, kPaper);
        tracked->pressedCanvas = &canvas;
        // The point lies in the down button, which covers 21 to 40 in the column at the right.
        window.Press(tracked, CPoint(112, 30));
        ASSERT_TRUE(tracked->drawn);
        EXPECT_EQ(4, StateAt(canvas, "CONTROLGALLERYUP", 112, 10));  // still at the top
        EXPECT_EQ(3, StateAt(canvas, "CONTROLGALLERYDOWN", 112, 30));
        EXPECT_EQ(1, StateAt(canvas, "CONTROLGALLERYPOPUP", 112, 60));
    }
    for (BOOL vertical : {TRUE, FALSE}) {
        SCOPED_TRACE(vertical);
        const CRect rc = vertical ? CRect(0, 0, 17, 200) : CRect(0, 0, 200, 17);
        auto px = [&](int along, int across) {
            return vertical ? CPoint(across, along) : CPoint(along, across);
        };
        const char* arrows = vertical ? "CONTROLGALLERYSCROLLARROWSVERTICALLIGHT"
                                      : "CONTROLGALLERYSCROLLARROWSHORIZONTALLIGHT";
        const char* background = vertical ? "CONTROLGALLERYSCROLLVERTICALLIGHT"
                                          : "CONTROLGALLERYSCROLLHORIZONTALLIGHT";
        const char* thumb = vertical ? "CONTROLGALLERYSCROLLTHUMBVERTICAL"
                                     : "CONTROLGALLERYSCROLLTHUMBHORIZONTAL";
        {
            // The second arrow pressed: its image in state 3 and the lit glyph.
            TestBar bar(h.gallery(), rc, vertical, 99, 10, 45, 5);
            bar.m_wnd = window.wnd();
            DrawCanvas canvas(210, 210, kPaper);
            bar.pressedCanvas = &canvas;
            const UTK_SCROLLBAR_POSINFO& s = bar.GetScrollBarPosInfo();
            const int downMid = (s.pxDownArrow + s.pxBottom) / 2;
            window.Press(&bar, px(downMid, 8));
            ASSERT_TRUE(bar.m_drawn);
            const CPoint edge = px(downMid, 2);
            const CPoint centre = px(downMid, 8);
            EXPECT_EQ(3, StateAt(canvas, arrows, edge.x, edge.y));
            // The second arrow's cells start at +4 and the expected glyph is one further: 5 on a
            // vertical bar, 8 + 5 = 13 on a horizontal one.
            EXPECT_EQ((vertical ? 5 : 13), StateAt(canvas, "CONTROLGALLERYSCROLLARROWGLYPHS",
                                                   centre.x, centre.y));
        }
        {
            // The page area after the thumb pressed: the background's second state there.
            TestBar bar(h.gallery(), rc, vertical, 99, 10, 0, 5);
            bar.m_wnd = window.wnd();
            DrawCanvas canvas(210, 210, kPaper);
            bar.pressedCanvas = &canvas;
            const UTK_SCROLLBAR_POSINFO& s = bar.GetScrollBarPosInfo();
            const int page = (s.pxThumbBottom + s.pxDownArrow) / 2;
            window.Press(&bar, px(page, 8));
            ASSERT_TRUE(bar.m_drawn);
            const CPoint p = px(page, 8);
            EXPECT_EQ(1, StateAt(canvas, background, p.x, p.y));
            const CPoint t = px(s.pxThumbTop + 1, 8);
            EXPECT_EQ(0, StateAt(canvas, thumb, t.x, t.y));
        }
        {
            // The thumb pressed: state 2.
            TestBar bar(h.gallery(), rc, vertical, 99, 10, 45, 5);
            bar.m_wnd = window.wnd();
            DrawCanvas canvas(210, 210, kPaper);
            bar.pressedCanvas = &canvas;
            const UTK_SCROLLBAR_POSINFO& s = bar.GetScrollBarPosInfo();
            window.Press(&bar, px(s.pxThumbTop + 2, 8));
            ASSERT_TRUE(bar.m_drawn);
            const CPoint t = px(s.pxThumbTop + 1, 8);
            EXPECT_EQ(2, StateAt(canvas, thumb, t.x, t.y));
        }
    }
    {
        // The slider: thumb pressed 2, a page area pressed 1, a button pressed 2.
        struct Case {
            const char* what;
            int along;  // -1: the thumb's middle
            const char* image;
            bool readAtThumb;
            int state;
        };
        // Position 50 centres the thumb, so 30 falls in the page area before it and 5 in the first
        // button. The page case presses at 30 but is read at the thumb, because that is where a
        // pressed page area shows.
        const Case cases[] = {
            {"thumb", -1, "SLIDERTHUMB", true, 2},
            {"page", 30, "SLIDERTHUMB", true, 1},
            {"minus", 5, "SLIDERUP", false, 2},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            TestBar bar(h.slider(), CRect(0, 0, 120, 16), FALSE, 100, 0, 50, 0);
            bar.m_wnd = window.wnd();
            DrawCanvas canvas(130, 20, kPaper);
            bar.pressedCanvas = &canvas;
            const UTK_SCROLLBAR_POSINFO& s = bar.GetScrollBarPosInfo();
            const int thumbMid = (s.pxThumbTop + s.pxThumbBottom) / 2;
            window.Press(&bar, CPoint(c.along < 0 ? thumbMid : c.along, 8));
            ASSERT_TRUE(bar.m_drawn);
            const int x = c.readAtThumb ? thumbMid : (s.pxTop + s.pxUpArrow) / 2;
            EXPECT_EQ(c.state, StateAt(canvas, c.image, x, 8));
        }
    }
}

// Compares the process's GDI object count before and after repeated painting. Everything the
// painters need is built ahead of the first count, so that only the drawing itself can change the
// number.
TEST(Office2007Painters, DrawingKeepsNoGdiObjects)
{
    ProbeSet set;
    ASSERT_TRUE(set.loaded);
    ThemeHolder h;
    GalleryOnBar g(h.theme);
    Held<CUTKCommandBar> popup(new CUTKCommandBar());
    g.gallery->SetCommandBar(popup.get());
    g.gallery->UpdateScrollBar();
    Held<CUTKControlGalleryItems> items(new CUTKControlGalleryItems());
    CUTKControlGalleryItem* label = items->AddLabel(L"Recent");
    TestBar bar(h.gallery(), CRect(0, 0, 17, 200), TRUE, 99, 10, 45, 5);
    bar.SetHot(UTK_HTSCROLLTHUMB);
    TestBar slider(h.slider(), CRect(0, 0, 120, 16), FALSE, 100, 0, 50, 0);
    TestProgress progress;
    progress.Set(0, 100, 50);
    DrawCanvas canvas(210, 210, kPaper);
    auto paintAll = [&] {
        h.gallery()->FillBackground(canvas.dc(), g.gallery, CRect(0, 0, 120, 80));
        h.gallery()->DrawScrollButtons(canvas.dc(), g.gallery);
        h.gallery()->DrawLabel(canvas.dc(), label, CRect(0, 0, 120, 19));
        h.gallery()->DrawScrollBar(canvas.dc(), &bar);
        h.slider()->DrawScrollBar(canvas.dc(), &slider);
        h.progress()->DrawProgressBar(canvas.dc(), &progress);
    };
    paintAll();  // images enter the cache
    const DWORD before = ::GetGuiResources(::GetCurrentProcess(), GR_GDIOBJECTS);
    // The repeats make a small leak plain: a single object left behind per round would raise the
    // count by 200.
    for (int i = 0; i < 200; ++i)
        paintAll();
    EXPECT_EQ(before, ::GetGuiResources(::GetCurrentProcess(), GR_GDIOBJECTS));
}
