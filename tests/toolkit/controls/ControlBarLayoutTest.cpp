// The control collection's layouts in a real bar with fixed-size controls (the paint manager
// gives the separator), and the custom control hosting a window in a toolbar: its size with
// borders, the window's place by GetWindowRect, enabling and the vertical options.
#include "platform/framework/frame/CRecentFileList.h"
#include "platform/framework/window/CDC.h"
#include "tests/toolkit/controls/ControlBarHost.h"
#include "toolkit/controls/CUTKControlButton.h"
#include "toolkit/controls/CUTKControlCustom.h"
#include "toolkit/controls/CUTKControlRecentFileList.h"
#include "toolkit/themes/CUTKPaintManager.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

using orvane::test::BarWindow;
using orvane::test::ControlSite;
using orvane::test::DrainMessages;

namespace {

// A button whose size is set by the test instead of being measured from fonts, icons or the theme.
// This lets the tests state expected rectangles as plain sums of the sizes they passed in.
class FixedControl : public CUTKControlButton {
public:
    explicit FixedControl(CSize size) : m_size(size) {}
    CSize GetSize(CDC*) override { return m_size; }
    CSize m_size;
};

// A recent-file placeholder over a list the test owns.
class ListedRecentFiles : public CUTKControlRecentFileList {
public:
    // The list is borrowed and never deleted here, so it must outlive the control. The test that
    // uses this class declares its list before the bar, which makes the bar go first at the end of
    // the scope.
    explicit ListedRecentFiles(CRecentFileList* list) : m_list(list) {}
    CRecentFileList* GetRecentFileList() override { return m_list; }

private:
    CRecentFileList* m_list;
};

// A memory DC compatible with the screen, as layouts use.
class ScreenDC {
public:
    // The screen DC is needed only as the model for the memory DC, so it is released at once. The
    // wrapper in m_dc stands on m_hdc and is usable only as long as this object lives.
    ScreenDC()
    {
        HDC screen = ::GetDC(nullptr);
        m_hdc = ::CreateCompatibleDC(screen);
        ::ReleaseDC(nullptr, screen);
        m_dc = CDC::FromHandle(m_hdc);
    }
    ~ScreenDC() { ::DeleteDC(m_hdc); }
    // A copy would hold the same HDC, and the second destructor would delete it again.
    ScreenDC(const ScreenDC&) = delete;
    ScreenDC& operator=(const ScreenDC&) = delete;
    CDC* Get() const { return m_dc; }

private:
    HDC m_hdc = nullptr;
    CDC* m_dc = nullptr;
};

// Puts a new fixed-size control at the end of the bar and returns it for further set-up. The
// collection keeps the raw pointer, and the tests never delete it themselves.
FixedControl* Add(const BarWindow& bar, int cx, int cy, BOOL group = FALSE, DWORD flags = 0)
{
    auto* control = new FixedControl(CSize(cx, cy));
    bar.Controls()->InsertAt(control);
    // The ID comes from the count after insertion, so the first control gets 1001, the second
    // 1002. Setting it before InsertAt would start at 1000.
    control->SetID(1000 + bar.Controls()->GetCount());
    control->SetBeginGroup(group);
    control->SetFlags(flags);
    return control;
}

// Gives left, top, right, bottom as text, so a failed comparison prints both rectangles readably:
// CRect(1, 1, 21, 23) becomes "1,1,21,23".
std::string Str(const CRect& r)
{
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) +
           "," + std::to_string(r.bottom);
}

// The commit bit is needed because the tests read rectangles, wraps and hide flags back from the
// controls after the call. The layout also reports through the same flags variable, so each pass
// must start from a fresh value.
constexpr DWORD kDockCommit = CUTKControls::kLayoutHorzDock | CUTKControls::kLayoutCommit;

} // namespace

// With no visible control the layout still returns a content area of 23 by 22. The borders add 2 +
// 2 across and 3 + 3 down, which gives 27 by 28, and an empty bar does not count as one that did
// not fit.
TEST(ControlBarLayout, AllHiddenIsBordersAround23By22)
{
    ControlSite site;
    BarWindow bar(site);
    Add(bar, 30, 22)->SetVisible(FALSE);
    Add(bar, 40, 22)->SetVisible(FALSE);
    ScreenDC dc;
    DWORD flags = kDockCommit;
    const CSize size = bar.Controls()->CalcToolBarLayout(dc.Get(), 400, flags, CRect(2, 3, 2, 3));
    EXPECT_EQ(size, CSize(27, 28));
    EXPECT_EQ(flags & CUTKControls::kLayoutResultDidNotFit, 0u);
}

// Five 20-pixel controls with a group starting at index 2 get room for only four. The row is
// broken at the start of the group, not at the control that overflowed, so two controls stay in
// the first row and three move to the second.
TEST(ControlBarLayout, WrapsBeforeTheGroupAndCommits)
{
    ControlSite site;
    BarWindow bar(site);
    ScreenDC dc;
    // The separator's size is asked from the paint manager, because the theme decides it. All
    // expected positions below are built from it and hold for other separator sizes too.
    const CSize separator =
        bar.m_bar->GetPaintManager()->DrawCommandBarSeparator(dc.Get(), bar.m_bar, nullptr, FALSE);
    for (int i = 0; i < 5; ++i) {
        Add(bar, 20, 22, i == 2);
    }
    DWORD flags = kDockCommit;
    const int length = 4 * 20 + separator.cx + 2; // four controls and the group gap, borders 1
    const CSize size = bar.Controls()->CalcToolBarLayout(dc.Get(), length, flags, CRect(1, 1, 1, 1));
    EXPECT_NE(flags & CUTKControls::kLayoutResultDidNotFit, 0u);
    // Only the first control of the new row carries the wrap mark. Control 4 is the one that ran
    // out of room, yet the mark sits on control 2.
    const BOOL wraps[] = {FALSE, FALSE, TRUE, FALSE, FALSE};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(bar.Controls()->GetAt(i)->GetWrap(), wraps[i]) << "control " << i;
    }
    EXPECT_EQ(Str(bar.Controls()->GetAt(0)->GetRect()), "1,1,21,23");
    // The first row ends at 1 + 22 = 23. Because the break falls on a group, the separator's
    // height lies between the rows, and the second row starts below it.
    EXPECT_EQ(Str(bar.Controls()->GetAt(2)->GetRect()),
              Str(CRect(1, 23 + separator.cy, 21, 45 + separator.cy)));
    // The width follows the widest row, three controls of 20, and not the length that was offered.
    // The height is two rows of 22 plus the separator, and each direction adds 2 for the borders.
    EXPECT_EQ(size, CSize(2 + 60, 2 + 44 + separator.cy));
    EXPECT_EQ(Str(bar.Controls()->GetAt(4)->GetRowRect()),
              Str(CRect(1, 23 + separator.cy, 61, 45 + separator.cy)));
}

// In 70 pixels two controls of 30 fit and the third would end at 90. With kLayoutHideWrap the
// controls past the break are hidden with utkHideWrap instead of forming a second row, and a
// later, wider pass must bring them back.
TEST(ControlBarLayout, HiddenControlsGetHideFlag2AndLoseItAgain)
{
    ControlSite site;
    BarWindow bar(site);
    for (int i = 0; i < 4; ++i) {
        Add(bar, 30, 22);
    }
    ScreenDC dc;
    DWORD flags = kDockCommit | CUTKControls::kLayoutHideWrap;
    bar.Controls()->CalcToolBarLayout(dc.Get(), 70, flags, CRect(0, 0, 0, 0));
    EXPECT_NE(flags & CUTKControls::kLayoutResultDidNotFit, 0u);
    const DWORD expected[] = {0, 0, utkHideWrap, utkHideWrap};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(bar.Controls()->GetAt(i)->GetHideFlags(), expected[i]) << "control " << i;
    }
    EXPECT_TRUE(bar.m_bar->IsControlsHidden());
    // The first pass left its "did not fit" result in the variable, so the input bits are set
    // anew.
    flags = kDockCommit | CUTKControls::kLayoutHideWrap;
    bar.Controls()->CalcToolBarLayout(dc.Get(), 400, flags, CRect(0, 0, 0, 0));
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(bar.Controls()->GetAt(i)->GetHideFlags(), 0u) << "control " << i;
    }
    EXPECT_EQ(Str(bar.Controls()->GetAt(3)->GetRect()), "90,0,120,22");
}

// The controls need 60 of the 71 pixels, which leaves 11 for the two stretched ones. The first
// gets 5 and becomes 25 wide, the fixed one stays at 20, and the last takes the remaining 6 to end
// exactly at 71. No pixel is lost to rounding.
TEST(ControlBarLayout, TwoStretchedControlsShareElevenPixelsAsFiveAndSix)
{
    ControlSite site;
    BarWindow bar(site);
    Add(bar, 20, 22, FALSE, utkFlagControlStretched);
    Add(bar, 20, 22);
    Add(bar, 20, 22, FALSE, utkFlagControlStretched);
    ScreenDC dc;
    DWORD flags = kDockCommit | CUTKControls::kLayoutStretch;
    const CSize size = bar.Controls()->CalcToolBarLayout(dc.Get(), 71, flags, CRect(0, 0, 0, 0));
    EXPECT_EQ(size.cx, 71);
    EXPECT_EQ(bar.Controls()->GetAt(0)->GetRect().Width(), 25);
    EXPECT_EQ(Str(bar.Controls()->GetAt(1)->GetRect()), "25,0,45,22");
    EXPECT_EQ(Str(bar.Controls()->GetAt(2)->GetRect()), "45,0,71,22");
}

TEST(ControlBarLayout, PopupClipsItemsToAThirdOfTheWorkArea)
{
    RECT work{};
    ASSERT_TRUE(::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0));
    // The limit is a third of the work area's right edge, not of its width. The two differ when
    // the work area does not start at 0.
    const int third = work.right / 3;
    ControlSite site;
    BarWindow bar(site, utkBarTypePopup, utkBarPopup);
    Add(bar, third + 100, 22);
    Add(bar, 50, 22);
    ScreenDC dc;
    const CSize size = bar.Controls()->CalcPopupLayout(dc.Get(), 0, 0, CRect(2, 2, 2, 2));
    // The first item asks for 100 pixels more than the limit and is cut to it. The second asks for
    // 50 but is widened to the same column width, so both are `third` wide, and two heights of 22
    // make up the 44.
    EXPECT_EQ(size, CSize(4 + third, 4 + 44));
    EXPECT_EQ(bar.Controls()->GetAt(0)->GetRect().Width(), third);
    EXPECT_EQ(bar.Controls()->GetAt(1)->GetRect().Width(), third);
}

// A menu's recent-file placeholder expands in the popup's own layout, as in a toolbar's: the
// files come as numbered items after it and it hides itself.
TEST(ControlBarLayout, PopupLayoutExpandsTheRecentFiles)
{
    // Declared before the bar, so that it still exists when the bar and the placeholder pointing
    // to it are destroyed. The file added last comes first, which is why first.wmv is added second
    // and becomes number 1.
    CRecentFileList list(0, L"Recent File List", L"File%d", 4);
    list.Add(L"C:\\talks\\second.wmv");
    list.Add(L"C:\\talks\\first.wmv");
    ControlSite site;
    BarWindow bar(site, utkBarTypePopup, utkBarPopup);
    Add(bar, 60, 22);
    auto* placeholder = new ListedRecentFiles(&list);
    bar.Controls()->InsertAt(placeholder);
    placeholder->SetID(0xE110);
    placeholder->SetCaption(L"Recent File");
    Add(bar, 60, 22);
    ScreenDC dc;
    bar.Controls()->CalcPopupLayout(dc.Get(), 0, 0, CRect(2, 2, 2, 2));
    // Two fixed controls, the placeholder and two files make five. The files sit at 2 and 3,
    // between the placeholder at 1 and the last fixed control, so a wrong count must stop the test
    // before those indexes are used.
    ASSERT_EQ(bar.Controls()->GetCount(), 5);
    EXPECT_FALSE(placeholder->IsVisible());
    EXPECT_EQ(bar.Controls()->GetAt(2)->GetCaption(), CString(L"&1 C:\\talks\\first.wmv"));
    EXPECT_EQ(bar.Controls()->GetAt(3)->GetCaption(), CString(L"&2 C:\\talks\\second.wmv"));
    EXPECT_FALSE(bar.Controls()->GetAt(2)->GetRect().IsRectEmpty()) << "placed like the others";
}

TEST(ControlBarLayout, PopupHeightLimitStartsAColumnAndClearsLayoutHiding)
{
    ControlSite site;
    BarWindow bar(site, utkBarTypePopup, utkBarPopup);
    for (int i = 0; i < 5; ++i) {
        Add(bar, 60, 22);
    }
    // The popup layout has to clear this flag, so that all five items take part in the columns
    // checked below.
    bar.Controls()->GetAt(1)->SetHideFlags(utkHideDynamic);
    ScreenDC dc;
    const CSize size = bar.Controls()->CalcPopupLayout(dc.Get(), 70, 0, CRect(1, 1, 1, 1));
    EXPECT_EQ(bar.Controls()->GetAt(1)->GetHideFlags(), 0u);
    // Three items fit above 70 - 1; the fourth starts the second column.
    EXPECT_FALSE(bar.Controls()->GetAt(2)->GetWrap());
    EXPECT_TRUE(bar.Controls()->GetAt(3)->GetWrap());
    // The second column begins at the border plus the first column's width, 1 + 60, and again at
    // the top border. The total height is that of the fuller column, three items of 22, with 2 for
    // the borders.
    EXPECT_EQ(Str(bar.Controls()->GetAt(3)->GetRect()), "61,1,121,23");
    EXPECT_EQ(size, CSize(2 + 120, 2 + 66));
}

// Follows one window through hosting, enabling, hiding and removal. It starts as an invisible
// top-level popup without a parent, so the child style, the parent and the visibility found later
// are all the control's doing.
TEST(CustomControl, HostsItsWindowInsideTheBorders)
{
    ControlSite site;
    BarWindow bar(site);
    HWND hosted = ::CreateWindowExW(0, L"STATIC", L"level", WS_POPUP, 0, 0, 100, 20, nullptr,
                                    nullptr, ::GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(hosted, nullptr);
    Add(bar, 30, 22);
    auto* custom = new CUTKControlCustom();
    bar.Controls()->InsertAt(custom);
    custom->SetControl(hosted);
    custom->SetSize(CSize(100, 20));
    custom->SetBorders(2, 1, 2, 1);
    ScreenDC dc;
    DWORD flags = kDockCommit;
    bar.Controls()->CalcToolBarLayout(dc.Get(), 400, flags, CRect(0, 0, 0, 0));
    const CRect rc = custom->GetRect();
    // The window's 100 by 20 grows by the borders, 2 + 2 across and 1 + 1 down.
    EXPECT_EQ(rc.Size(), CSize(104, 22));
    EXPECT_EQ(::GetParent(hosted), bar.Hwnd());
    EXPECT_NE(::GetWindowLongPtrW(hosted, GWL_STYLE) & WS_CHILD, 0);
    // Windows does not allow WS_CHILD and WS_POPUP together, so taking the window in must remove
    // the one as well as set the other.
    EXPECT_EQ(::GetWindowLongPtrW(hosted, GWL_STYLE) & static_cast<LONG_PTR>(WS_POPUP), 0);
    EXPECT_TRUE(::IsWindowVisible(hosted));
    // GetWindowRect answers in screen coordinates, while the control's rectangle is in the bar's.
    // Mapping both corners to the bar makes them comparable.
    RECT window{};
    ::GetWindowRect(hosted, &window);
    ::MapWindowPoints(nullptr, bar.Hwnd(), reinterpret_cast<POINT*>(&window), 2);
    EXPECT_EQ(Str(CRect(window)), Str(CRect(rc.left + 2, rc.top + 1, rc.left + 102, rc.top + 21)));

    // Enabling reaches the window at once, without a layout pass, unlike the visibility changes
    // further down.
    custom->SetEnabled(FALSE);
    EXPECT_FALSE(::IsWindowEnabled(hosted));
    custom->SetEnabled(TRUE);
    EXPECT_TRUE(::IsWindowEnabled(hosted));

    // Hidden and shown again: the window follows at the next layout pass.
    custom->SetVisible(FALSE);
    flags = kDockCommit;
    bar.Controls()->CalcToolBarLayout(dc.Get(), 400, flags, CRect(0, 0, 0, 0));
    EXPECT_FALSE(::IsWindowVisible(hosted));
    custom->SetVisible(TRUE);
    flags = kDockCommit;
    bar.Controls()->CalcToolBarLayout(dc.Get(), 400, flags, CRect(0, 0, 0, 0));
    EXPECT_TRUE(::IsWindowVisible(hosted));

    bar.Controls()->Remove(custom);
    EXPECT_FALSE(::IsWindowVisible(hosted)); // removal hides it but leaves it to its owner
    EXPECT_TRUE(::IsWindow(hosted));
    ::DestroyWindow(hosted);
}

TEST(CustomControl, VerticalOptions)
{
    struct Case {
        int option;
        bool placed;
        bool windowShown;
    };
    // Option 0 drops both the control and its window from a vertical bar, 1 keeps both, and 2
    // keeps the control's place but hides the window.
    const Case cases[] = {{0, false, false}, {1, true, true}, {2, true, false}};
    for (const Case& c : cases) {
        ControlSite site;
        BarWindow bar(site, utkBarTypeNormal, utkBarLeft);
        HWND hosted = ::CreateWindowExW(0, L"STATIC", L"v", WS_POPUP, 0, 0, 20, 40, nullptr,
                                        nullptr, ::GetModuleHandleW(nullptr), nullptr);
        Add(bar, 22, 22);
        auto* custom = new CUTKControlCustom();
        bar.Controls()->InsertAt(custom);
        custom->SetControl(hosted);
        custom->SetVerticalPositionOption(c.option);
        ScreenDC dc;
        // A first horizontal pass puts the window into the bar.
        DWORD flags = kDockCommit;
        bar.Controls()->CalcToolBarLayout(dc.Get(), 400, flags, CRect(0, 0, 0, 0));
        // Shows that the window was visible before the vertical pass, so that finding it hidden
        // afterwards is the effect of the option.
        ASSERT_TRUE(::IsWindowVisible(hosted)) << c.option;
        flags = CUTKControls::kLayoutVertDock | CUTKControls::kLayoutCommit;
        const CSize size =
            bar.Controls()->CalcToolBarLayout(dc.Get(), 400, flags, CRect(0, 0, 0, 0));
        EXPECT_EQ(custom->IsVisible() != FALSE, c.placed) << c.option;
        EXPECT_EQ(::IsWindowVisible(hosted) != FALSE, c.windowShown) << c.option;
        // The control has no borders and takes 20 by 40 from its window. Option 1 therefore gives
        // a height of 22 + 40 = 62, and option 0 leaves only the 22 of the other button.
        if (c.option != 2) {
            // Option 2 keeps the control's place at its button size, whatever that is.
            EXPECT_EQ(size.cy, c.placed ? 22 + 40 : 22) << c.option;
        }
        ::DestroyWindow(hosted);
    }
}

// The window is destroyed between SetControl and the first layout. The control must have noted the
// size 50 by 20 in SetControl, because nothing could be measured by the time of the pass.
TEST(CustomControl, StaleWindowKeepsItsPlace)
{
    ControlSite site;
    BarWindow bar(site);
    HWND hosted = ::CreateWindowExW(0, L"STATIC", L"gone", WS_POPUP, 0, 0, 50, 20, nullptr,
                                    nullptr, ::GetModuleHandleW(nullptr), nullptr);
    auto* custom = new CUTKControlCustom();
    bar.Controls()->InsertAt(custom);
    custom->SetControl(hosted);
    ::DestroyWindow(hosted);
    ScreenDC dc;
    DWORD flags = kDockCommit;
    const CSize size = bar.Controls()->CalcToolBarLayout(dc.Get(), 400, flags, CRect(0, 0, 0, 0));
    EXPECT_EQ(size, CSize(50, 20));
    EXPECT_EQ(custom->GetRect().Size(), CSize(50, 20));
    DrainMessages();
}

namespace {

// Stands for a placeholder: it adds its generated controls when the layout asks it.
class GeneratingControl : public FixedControl {
public:
    GeneratingControl() : FixedControl(CSize(10, 22)) {}
    // Adds its two controls only while it is alone in the collection. Repeated calls, in the same
    // pass or a later one, find three controls and add nothing, so the count cannot keep growing.
    void OnCalcDynamicSize(DWORD) override
    {
        if (m_controls != nullptr && m_controls->GetCount() == 1) {
            for (int i = 0; i < 2; ++i) {
                auto* generated = new FixedControl(CSize(30, 22));
                m_controls->InsertAt(generated);
                generated->SetTemporary(TRUE);
            }
        }
    }
};

} // namespace

// The collection grows from one control to three while the layout is running. A pass that kept its
// earlier count would stop at a width of 10, whereas the right one places 10 + 30 + 30 = 70, with
// the last control starting at 40.
TEST(ControlBarLayout, ControlsAddedByDynamicSizingAreLaidOut)
{
    ControlSite site;
    BarWindow bar(site);
    bar.Controls()->InsertAt(new GeneratingControl());
    ScreenDC dc;
    DWORD flags = kDockCommit;
    const CSize size = bar.Controls()->CalcToolBarLayout(dc.Get(), 400, flags, CRect(0, 0, 0, 0));
    ASSERT_EQ(bar.Controls()->GetCount(), 3);
    EXPECT_EQ(size, CSize(70, 22));
    EXPECT_EQ(Str(bar.Controls()->GetAt(2)->GetRect()), "40,0,70,22");
}

TEST(CustomControl, MouseMovesOverTheWindowHotTrackTheBar)
{
    ControlSite site;
    // At the popup position the bar tracks the pointer without being active.
    BarWindow bar(site, utkBarTypeNormal, utkBarPopup);
    HWND hosted = ::CreateWindowExW(0, L"STATIC", L"meter", WS_POPUP, 0, 0, 60, 20, nullptr,
                                    nullptr, ::GetModuleHandleW(nullptr), nullptr);
    Add(bar, 30, 22);
    auto* custom = new CUTKControlCustom();
    bar.Controls()->InsertAt(custom);
    custom->SetControl(hosted);
    custom->SetBorders(2, 1, 2, 1);
    ScreenDC dc;
    DWORD flags = kDockCommit;
    bar.Controls()->CalcToolBarLayout(dc.Get(), 400, flags, CRect(0, 0, 0, 0));
    ASSERT_EQ(::GetParent(hosted), bar.Hwnd());
    // Messages left over from creating and placing the windows are handled first, so that they
    // cannot change the selection after the mouse move.
    DrainMessages();
    ::SendMessageW(hosted, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    // The move was sent to the hosted window and not to the bar, so the selection shows that the
    // control passed it on.
    EXPECT_EQ(bar.m_bar->GetSelectedIndex(), custom->GetIndex());
    ::DestroyWindow(hosted);
}

TEST(ControlBarLayout, LargeButtonBarGivesCaptionBesideIconWithoutLargeImages)
{
    ControlSite site;
    BarWindow bar(site);
    // The style bit is added to the existing ones, so the bar's other styles stay as they were.
    bar.m_bar->SetBarStyle(bar.m_bar->GetBarStyle() | utkBarStyleLargeUncentred);
    for (int i = 0; i < 3; ++i) {
        Add(bar, 40, 20);
    }
    ScreenDC dc;
    DWORD flags = kDockCommit;
    const CSize size = bar.Controls()->CalcToolBarLayout(dc.Get(), 400, flags, CRect(0, 0, 0, 0));
    // No command has a large image: every button shows its caption beside the icon, and the
    // buttons stack in one column while the column height allows.
    const int column = bar.m_bar->GetLargeIconSize(TRUE).cy + 7 +
                       bar.m_bar->GetPaintManager()->GetSplitDropDownHeight();
    const int perColumn = column / 20;
    // A value of 0 would divide by zero in the width below.
    ASSERT_GE(perColumn, 1);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(bar.Controls()->GetAt(i)->GetStyle(), utkButtonIconAndCaption) << i;
    }
    EXPECT_EQ(size.cy, column);
    // Rounds the number of columns up. With two buttons to a column, (3 + 1) / 2 gives 2 columns
    // and a width of 80; with three, 5 / 3 gives 1 column and 40.
    EXPECT_EQ(size.cx, 40 * ((3 + perColumn - 1) / perColumn));
    EXPECT_EQ(Str(bar.Controls()->GetAt(1)->GetRect()),
              perColumn >= 2 ? "0,20,40,40" : "40,0,80,20");
}
