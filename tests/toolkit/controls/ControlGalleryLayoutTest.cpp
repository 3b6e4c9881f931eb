// The gallery without a window: rows, labels, hit tests, keyboard moves and the steps of an
// animated scroll on the window-free layout; then the control on a bar object with no window:
// items only from an items collection, FindItem, accessibility children with range-checked
// child ids, the reduced face, saved state through the archive and the XML exchange (saved
// again byte for byte) with its schema gate and the borders default; the drawing of face,
// border, labels, items, separator and small scroll buttons in themes 0 and 3.
#include "platform/base/CComPtr.h"
#include "tests/toolkit/common/ArchiveRoundTrip.h"
#include "toolkit/commandbars/CUTKCommandBar.h"
#include "toolkit/commandbars/CUTKControlComboBoxGalleryPopupBar.h"
#include "toolkit/common/CUTKPropExchangeArchive.h"
#include "toolkit/common/CUTKPropExchangeXMLNode.h"
#include "toolkit/common/text/UTKTopDownDib.h"
#include "toolkit/controls/CUTKControlAction.h"
#include "toolkit/controls/CUTKControlComboBox.h"
#include "toolkit/controls/CUTKControlGallery.h"
#include "toolkit/controls/CUTKControlGalleryItems.h"
#include "toolkit/controls/CUTKControlGalleryLayout.h"
#include "toolkit/controls/CUTKControls.h"
#include "toolkit/controls/ControlClassRegistry.h"
#include "toolkit/themes/CUTKPaintManager.h"

#include <windows.h>
#include <oleacc.h>

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

using Layout = CUTKControlGalleryLayout;
using Metrics = std::vector<UTK_GALLERY_ITEM_METRICS>;
using Positions = std::vector<UTK_GALLERY_ITEM_POSITION>;

using orvane::test::Held;

// "I" an item of 40 x 30, "L" a label, "W" a full-row item 30 high, "D" a disabled item.
Metrics MetricsOf(const char* pattern)
{
    Metrics metrics;
    for (const char* c = pattern; *c != 0; ++c) {
        UTK_GALLERY_ITEM_METRICS m;
        // A width of 0 asks for the whole row, which is what W stands for. Labels also get width
        // 0, together with the layout's own label height, in the branch below.
        m.size = CSize(*c == 'W' ? 0 : 40, 30);
        m.label = *c == 'L';
        m.enabled = *c != 'D';
        if (m.label) {
            m.size = CSize(0, Layout::kLabelHeight);
        }
        metrics.push_back(m);
    }
    return metrics;
}

// Two items of 40 fit side by side in 100 pixels, and a third would end at 120. Two rows of 30
// fill the height exactly, so the third row of a test is always scrolled out of view.
const CRect kArea(0, 0, 100, 60);

}  // namespace

// The returned height is that of the whole content, three rows of 30, and is not cut to the 60
// pixels of the area. Just the first item of each row carries the row start flag.
TEST(GalleryLayout, FiveFortyPixelItemsInAHundredMakeRowsOfTwoTwoOne)
{
    const Metrics items = MetricsOf("IIIII");
    Positions pos;
    EXPECT_EQ(Layout::Layout(items, kArea, TRUE, pos), 90);
    ASSERT_EQ(pos.size(), 5u);
    const CRect expected[] = {CRect(0, 0, 40, 30), CRect(40, 0, 80, 30), CRect(0, 30, 40, 60),
                              CRect(40, 30, 80, 60), CRect(0, 60, 40, 90)};
    const BOOL starts[] = {TRUE, FALSE, TRUE, FALSE, TRUE};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(pos[i].rc, expected[i]) << i;
        EXPECT_EQ(pos[i].rowStart, starts[i]) << i;
    }
}

// Traced for IILIII: the first row ends at 30, the label covers 30 to 49, the next row starts at
// 50 and the last one at 80, which gives 110 in all. With labels hidden the five items make three
// rows, 90 high.
TEST(GalleryLayout, LabelsTakeTheirOwnRowOnlyWhenShown)
{
    struct Case {
        const char* pattern;
        BOOL showLabels;
        int contentHeight;
        int index;
        CRect rc;
    };
    const Case cases[] = {
        // A label between rows: 19 high, the next row 20 below its top.
        {"IILIII", TRUE, 30 + 20 + 60, 2, CRect(0, 30, 100, 49)},
        {"IILIII", TRUE, 30 + 20 + 60, 3, CRect(0, 50, 40, 80)},
        // A label inside a row ends the row first.
        {"ILI", TRUE, 30 + 20 + 30, 1, CRect(0, 30, 100, 49)},
        {"ILI", TRUE, 30 + 20 + 30, 2, CRect(0, 50, 40, 80)},
        {"LI", TRUE, 20 + 30, 0, CRect(0, 0, 100, 19)},
        // Without labels they take no room and the items close up.
        {"IILIII", FALSE, 90, 2, CRect(80, 0, 80, 0)},
        {"IILIII", FALSE, 90, 3, CRect(0, 30, 40, 60)},
        {"ILI", FALSE, 30, 2, CRect(40, 0, 80, 30)},
        // A width of 0 is the whole row.
        {"IWI", TRUE, 90, 1, CRect(0, 30, 100, 60)},
    };
    for (const Case& c : cases) {
        Positions pos;
        EXPECT_EQ(Layout::Layout(MetricsOf(c.pattern), kArea, c.showLabels, pos), c.contentHeight)
            << c.pattern << " labels " << c.showLabels;
        EXPECT_EQ(pos[static_cast<size_t>(c.index)].rc, c.rc) << c.pattern << " item " << c.index;
        // A hidden label keeps its entry, so positions and items still share one index, but its
        // rectangle is empty. This holds for hidden labels alone: a shown label or any item must
        // have a real rectangle.
        EXPECT_EQ(pos[static_cast<size_t>(c.index)].rc.IsRectEmpty(),
                  !c.showLabels && c.pattern[c.index] == 'L');
    }
}

// The area does not start at the origin, which separates content coordinates from window
// coordinates. The point (15, 64) at offset 30 is at content height 64 - 5 + 30 = 89, inside the
// third row from 60 to 90, so it hits item 4.
TEST(GalleryLayout, HitTests)
{
    const CRect area(10, 5, 110, 65);
    struct Case {
        const char* pattern;
        BOOL showLabels;
        int offset;
        CPoint point;
        int hit;
    };
    const Case cases[] = {
        {"IIIII", TRUE, 0, CPoint(15, 10), 0},
        {"IIIII", TRUE, 0, CPoint(55, 10), 1},
        {"IIIII", TRUE, 0, CPoint(95, 10), -1},  // right of the row
        {"IIIII", TRUE, 30, CPoint(15, 10), 2},  // scrolled one row
        {"IIIII", TRUE, 30, CPoint(15, 64), 4},
        {"IIIII", TRUE, 0, CPoint(15, 70), -1},  // below the items area
        {"IIIII", TRUE, 0, CPoint(5, 10), -1},   // left of it
        {"IDIII", TRUE, 0, CPoint(55, 10), -1},  // disabled items are not hit
        {"ILIII", TRUE, 0, CPoint(15, 40), -1},  // on a label
        {"ILIII", TRUE, 0, CPoint(15, 60), 2},
        {"ILIII", FALSE, 0, CPoint(55, 10), 2},  // hidden label: the next item moved up
    };
    for (const Case& c : cases) {
        Positions pos;
        const Metrics items = MetricsOf(c.pattern);
        Layout::Layout(items, area, c.showLabels, pos);
        CRect rc;
        const int hit = Layout::HitTest(items, pos, area, c.offset, c.point, &rc);
        EXPECT_EQ(hit, c.hit) << c.pattern << " at " << c.point.x << "," << c.point.y;
        if (hit >= 0) {
            // The rectangle handed back is in the coordinates of the point, with the area's origin
            // and the scroll offset already applied, so it can be used directly in the window.
            EXPECT_TRUE(rc.PtInRect(c.point));
        }
    }
}

// The step is worked out once from the whole distance and then applied again and again until the
// target is reached.
TEST(GalleryLayout, AnimatedStepsNeverDropBelowOnePixelAndEndOnTheTarget)
{
    struct Case {
        int from;
        int to;
        int period;
    };
    const Case cases[] = {{0, 30, 50},   {0, 30, 400}, {0, 2, 50},    {0, 1, 400},   {90, 0, 50},
                          {90, 60, 400}, {5, 4, 50},   {0, 1000, 50}, {1000, 3, 400}};
    for (const Case& c : cases) {
        const double step = Layout::AnimationStep(c.from, c.to, c.period);
        // Periods up to 200 take a third of the way per step and longer ones an eighth: 0 to 30
        // moves by 10 at period 50 and by 3.75 at 400. From 0 to 2 a third is less than a pixel,
        // so the step is raised to 1.
        const double divisor = c.period <= 200 ? 3.0 : 8.0;
        const double exact = (c.to - c.from) / divisor;
        if (std::abs(exact) >= 1.0) {
            EXPECT_DOUBLE_EQ(step, exact) << c.from << "->" << c.to;
        } else {
            EXPECT_DOUBLE_EQ(step, c.to > c.from ? 1.0 : -1.0) << c.from << "->" << c.to;
        }
        int offset = c.from;
        BOOL finished = FALSE;
        int steps = 0;
        // The limit only serves to make a stalled animation fail the test instead of hanging it.
        while (!finished && steps < 10000) {
            const int next = Layout::AnimateOffset(offset, c.to, step, &finished);
            // Offsets are whole pixels, so a step lost in rounding would repeat the same offset
            // forever. Each call has to move by at least one, and the last one has to stop on the
            // target without passing it.
            EXPECT_GE(std::abs(next - offset), 1) << c.from << "->" << c.to;
            offset = next;
            ++steps;
        }
        EXPECT_TRUE(finished);
        EXPECT_EQ(offset, c.to);
    }
}

TEST(GalleryLayout, KeyboardMoves)
{
    // Rows: 0 1 | 2 3 | 4, items 30 high in an area 60 high.
    const Metrics grid = MetricsOf("IIIII");
    // Rows: 0 1 | label 2 | 3 4 | 5.
    const Metrics labelled = MetricsOf("IILIII");
    // The fields from key to selected are the input, result and index the expected answer. An
    // index of -1 in a row without a move is only a filler and is not compared.
    struct Case {
        const char* name;
        const Metrics* items;
        UINT key;
        BOOL shift;
        int itemWidth;
        int selected;
        int result;
        int index;
    };
    const Case cases[] = {
        {"right in row", &grid, VK_RIGHT, FALSE, 40, 0, Layout::navMoved, 1},
        {"right wraps in row", &grid, VK_RIGHT, FALSE, 40, 1, Layout::navMoved, 0},
        {"right alone in row", &grid, VK_RIGHT, FALSE, 40, 4, Layout::navMoved, 4},
        {"left in row", &grid, VK_LEFT, FALSE, 40, 3, Layout::navMoved, 2},
        {"left wraps in row", &grid, VK_LEFT, FALSE, 40, 2, Layout::navMoved, 3},
        {"left and right stay: wide items", &grid, VK_RIGHT, FALSE, 60, 0, Layout::navMoved, 0},
        {"no item width", &grid, VK_LEFT, FALSE, 0, 1, Layout::navMoved, 1},
        {"down same column", &grid, VK_DOWN, FALSE, 40, 1, Layout::navMoved, 3},
        {"down from last row", &grid, VK_DOWN, FALSE, 40, 4, Layout::navAskNext, -1},
        {"down no item below", &grid, VK_DOWN, FALSE, 40, 3, Layout::navAskNext, -1},
        {"up same column", &grid, VK_UP, FALSE, 40, 4, Layout::navMoved, 2},
        {"up from first row", &grid, VK_UP, FALSE, 40, 0, Layout::navAskPrev, -1},
        {"down over a label", &labelled, VK_DOWN, FALSE, 40, 0, Layout::navMoved, 3},
        {"up over a label", &labelled, VK_UP, FALSE, 40, 3, Layout::navMoved, 0},
        {"home", &labelled, VK_HOME, FALSE, 40, 4, Layout::navMoved, 0},
        {"end", &labelled, VK_END, FALSE, 40, 0, Layout::navMoved, 5},
        {"tab", &grid, VK_TAB, FALSE, 40, 1, Layout::navMoved, 2},
        {"tab over a label", &labelled, VK_TAB, FALSE, 40, 1, Layout::navMoved, 3},
        {"tab at the end leaves", &grid, VK_TAB, FALSE, 40, 4, Layout::navNone, -1},
        {"shift tab", &labelled, VK_TAB, TRUE, 40, 3, Layout::navMoved, 1},
        {"shift tab at the start leaves", &grid, VK_TAB, TRUE, 40, 0, Layout::navNone, -1},
        // Less than one area height (60) from the selected item's bottom or top.
        {"page down", &grid, VK_NEXT, FALSE, 40, 0, Layout::navMoved, 3},
        {"page down at the end", &grid, VK_NEXT, FALSE, 40, 4, Layout::navMoved, 4},
        {"page up", &grid, VK_PRIOR, FALSE, 40, 4, Layout::navMoved, 2},
        {"page up over a label", &labelled, VK_PRIOR, FALSE, 40, 5, Layout::navMoved, 3},
        {"page down with none", &grid, VK_NEXT, FALSE, 40, -1, Layout::navMoved, 3},
        {"other keys", &grid, 'A', FALSE, 40, 0, Layout::navNone, -1},
    };
    for (const Case& c : cases) {
        Positions pos;
        Layout::Layout(*c.items, kArea, TRUE, pos);
        // Holds pointers to the metrics and positions, not copies, so both must outlive the call
        // to Navigate. They must also belong to the same layout, since they are read by a common
        // index.
        Layout::NavInput in;
        in.items = c.items;
        in.positions = &pos;
        in.itemsArea = kArea;
        in.itemWidth = c.itemWidth;
        in.selected = c.selected;
        in.shift = c.shift;
        int index = -1;
        EXPECT_EQ(Layout::Navigate(in, c.key, &index), c.result) << c.name;
        // The index has a meaning only when the answer is a move. For the other answers the caller
        // has to look at the result alone.
        if (c.result == Layout::navMoved) {
            EXPECT_EQ(index, c.index) << c.name;
        }
    }
}

TEST(GalleryLayout, EnsureVisibleOffsets)
{
    // Rows 30 high: 0 1 | label | 3 4 | 5 6 | 7; the area is 60 high.
    const Metrics items = MetricsOf("IILIIIII");
    Positions pos;
    // The rows of this layout start at 0, at 50, 80 and 110, with the label from 30 to 50 between
    // the first two. The expected offsets below follow from these numbers.
    const int content = Layout::Layout(items, kArea, TRUE, pos);
    EXPECT_EQ(content, 30 + 20 + 90);
    struct Case {
        int offset;
        int index;
        BOOL showLabels;
        int expected;
    };
    const Case cases[] = {
        {0, 0, TRUE, 0},                         // visible already
        {0, 3, TRUE, 20},                        // bottom 80 meets the area bottom 60
        {0, 7, TRUE, 80},   {80, 3, TRUE, 30},   // above: the label (top 30) fits with it
        {80, 3, FALSE, 50}, {110, 5, TRUE, 80},  // label 30..80+30 = 80 > 60: only the item
    };
    for (const Case& c : cases) {
        // Going down, the item's bottom meets the bottom of the area: item 7 ends at 140, so the
        // offset is 80. Going up, the label above comes along if it fits: from its top at 30 to
        // the end of item 3 at 80 is 50, within the 60 available. Without labels the item's own
        // top, 50, is used.
        EXPECT_EQ(Layout::EnsureVisibleOffset(items, pos, kArea, c.offset, c.index, c.showLabels),
                  c.expected)
            << c.offset << " item " << c.index;
    }
    // The largest offset is the content height less the area height, 140 - 60 = 80. Content
    // shorter than the area allows no offset but 0, not a negative one.
    EXPECT_EQ(Layout::ClampOffset(500, content, 60), content - 60);
    EXPECT_EQ(Layout::ClampOffset(-5, content, 60), 0);
    EXPECT_EQ(Layout::ClampOffset(5, 40, 60), 0);
}

// ---- the control on a bar object without a window ----

namespace {

// A gallery on a popup bar that never gets a window. Tests add their items after construction, and
// the gallery reads them through the action it was given here.
struct GalleryFixture {
    GalleryFixture()
    {
        bar->SetType(utkBarTypePopup);
        bar->SetPosition(utkBarPopup);
        bar->GetControls()->InsertAt(gallery);
        items->SetItemSize(CSize(40, 30));
        action->SetAttachedObject(items.get());
        gallery->SetID(900);
        // Without the scroll bar the full width belongs to the items, so 100 pixels hold two
        // columns of 40 and the numbers match those of the layout tests above.
        gallery->SetShowScrollBar(FALSE);
        gallery->SetAction(action.get());
    }
    // Members are destroyed in reverse order, so the action and the items go before the bar, and
    // the gallery lives as long as the bar's controls. It has to give up the action before that
    // starts.
    ~GalleryFixture() { gallery->SetAction(nullptr); }
    GalleryFixture(const GalleryFixture&) = delete;
    GalleryFixture& operator=(const GalleryFixture&) = delete;

    Held<CUTKCommandBar> bar{new CUTKCommandBar()};
    Held<CUTKControlGalleryItems> items{new CUTKControlGalleryItems()};
    Held<CUTKControlAction> action{new CUTKControlAction(nullptr)};
    // Not held by the fixture, because that would release it a second time.
    CUTKControlGallery* gallery = new CUTKControlGallery();  // the bar's controls own it
};

// Builds the integer variant by which accessibility calls name a child: 0 is the control itself
// and the items count from 1.
VARIANT ChildId(long id)
{
    VARIANT v;
    ::VariantInit(&v);
    v.vt = VT_I4;
    v.lVal = id;
    return v;
}

}  // namespace

TEST(Gallery, LaysOutTheItemsItsActionCarries)
{
    GalleryFixture f;
    for (int i = 0; i < 5; ++i) {
        f.items->AddItem(100 + i, L"Swatch");
    }
    f.gallery->SetRect(CRect(10, 10, 110, 70));
    EXPECT_EQ(f.gallery->GetItemCount(), 5);
    EXPECT_EQ(f.gallery->GetContentHeight(), 90);
    EXPECT_EQ(f.gallery->GetMaxOffset(), 30);
    // In content coordinates this point is (45, 35): second column, second row, hence item 3.
    EXPECT_EQ(f.gallery->HitTestItem(CPoint(55, 45)), 3);
    // Items added later are laid out before the next hit test.
    f.items->AddLabel(L"More");
    // Nothing tells the gallery to lay itself out again. The height asked for next must already
    // count the label, which ends the row of the fifth item, and the new item in a row below it.
    f.items->AddItem(200, L"Late");
    EXPECT_EQ(f.gallery->GetContentHeight(), 90 + 20 + 30);
    f.gallery->ScrollTo(1000);
    // Scrolling past the end stops at the maximum, 140 - 60 = 80.
    EXPECT_EQ(f.gallery->GetScrollOffset(), 80);
    EXPECT_EQ(f.gallery->ScrollToItem(-1), -1);
    // There are seven entries with the label, so 7 is the first index out of range. It returns -1,
    // as a negative index does, and a valid index returns itself.
    EXPECT_EQ(f.gallery->ScrollToItem(7), -1);
    EXPECT_EQ(f.gallery->ScrollToItem(2), 2);
    // Item 2 starts at 30 and was above the view at offset 80, so the gallery scrolls up just to
    // its top.
    EXPECT_EQ(f.gallery->GetScrollOffset(), 30);
}

// The gallery has to check the type of whatever is attached to its action. Reading a bar as an
// items collection would go wrong, so each query has to behave as for an empty gallery.
TEST(Gallery, ItemsComeOnlyFromAnItemsCollection)
{
    GalleryFixture f;
    f.items->AddItem(1, L"One");
    f.gallery->SetRect(CRect(0, 0, 100, 60));
    EXPECT_EQ(f.gallery->GetItems(), f.items.get());
    // Another kind of object on the action: the gallery is empty, nothing is read from it.
    Held<CUTKControlAction> other(new CUTKControlAction(nullptr));
    other->SetAttachedObject(f.bar.get());
    f.gallery->SetAction(other.get());
    EXPECT_EQ(f.gallery->GetItems(), nullptr);
    EXPECT_EQ(f.gallery->GetItemCount(), 0);
    EXPECT_EQ(f.gallery->GetItem(0), nullptr);
    EXPECT_EQ(f.gallery->GetItemCaption(0), CString());
    EXPECT_EQ(f.gallery->HitTestItem(CPoint(5, 5)), -1);
    EXPECT_EQ(f.gallery->FindItem(-1, L"One", TRUE), -1);
    other->SetAttachedObject(nullptr);
    // The second action is declared after the fixture and so is released before it. The gallery
    // has to let go of it here, ahead of the fixture's destructor.
    f.gallery->SetAction(nullptr);
    EXPECT_EQ(f.gallery->GetItems(), nullptr);
}

TEST(Gallery, FindItem)
{
    GalleryFixture f;
    for (const wchar_t* caption : {L"Apple", L"avocado", L"Banana", L"Apricot", L"Ap"}) {
        // All items share the id 1, so a match can come only from the caption.
        f.items->AddItem(1, caption);
    }
    struct Case {
        int start;
        const wchar_t* text;
        BOOL exact;
        int expected;
    };
    // The search begins after the start index, wraps around at the end and ignores case. Searching
    // for "ap" from 3 finds 4, and from 4 it comes round to 0. Without the exact flag the start of
    // a caption is enough.
    const Case cases[] = {
        {-1, L"a", FALSE, 0},     {0, L"a", FALSE, 1},       {1, L"AP", FALSE, 3},
        {3, L"ap", FALSE, 4},     {4, L"ap", FALSE, 0},      {-1, L"ap", TRUE, 4},
        {-1, L"APPLE", TRUE, 0},  {-1, L"Appl", TRUE, -1},   {-1, L"Cherry", FALSE, -1},
        {-1, L"", FALSE, -1},     {-1, nullptr, FALSE, -1},  {99, L"b", FALSE, 2},
        {-7, L"banana", TRUE, 2}, {INT_MAX, L"a", FALSE, 0}, {INT_MIN, L"b", FALSE, 2},
    };
    // A start out of range counts as no start at all, so INT_MAX finds item 0. Adding one to it
    // unchecked would overflow. Null and empty text match nothing, although an empty text is
    // formally the start of each caption.
    for (const Case& c : cases) {
        EXPECT_EQ(f.gallery->FindItem(c.start, c.text, c.exact), c.expected)
            << c.start << " " << (c.text ? "text" : "null");
    }
}

TEST(Gallery, AccessibleChildrenAreTheItemsAndStrangeIdsAreRefused)
{
    GalleryFixture f;
    f.items->AddItem(1, L"&Red");
    CUTKControlGalleryItem* tipOnly = f.items->AddItem(2, nullptr);
    tipOnly->SetToolTip(L"Green tip");
    f.items->AddItem(3, L"Blue");
    f.gallery->SetRect(CRect(0, 0, 100, 60));
    // Takes an item id, not an index: id 3 is Blue at index 2, which is child 3 for accessibility.
    // The check below expects this item to be reported as selected.
    f.gallery->SetCheckedItem(3);
    IAccessible* acc = f.gallery->GetAccessible();

    long count = 0;
    ASSERT_EQ(acc->get_accChildCount(&count), S_OK);
    EXPECT_EQ(count, 3);
    // Starts out as an invalid pointer so that the test can see it being cleared. S_FALSE means
    // that the child has no object of its own and is served by the gallery under its id.
    IDispatch* child = reinterpret_cast<IDispatch*>(1);
    EXPECT_EQ(acc->get_accChild(ChildId(2), &child), S_FALSE);
    EXPECT_EQ(child, nullptr);

    // The ampersand marking the access key is left out of the name, and an item without a caption
    // is named by its tooltip.
    const wchar_t* names[] = {L"Red", L"Green tip", L"Blue"};
    for (long id = 1; id <= 3; ++id) {
        BSTR name = nullptr;
        ASSERT_EQ(acc->get_accName(ChildId(id), &name), S_OK);
        EXPECT_STREQ(name, names[id - 1]);
        ::SysFreeString(name);
        VARIANT role;
        ASSERT_EQ(acc->get_accRole(ChildId(id), &role), S_OK);
        EXPECT_EQ(role.lVal, ROLE_SYSTEM_LISTITEM);
    }
    VARIANT role;
    ASSERT_EQ(acc->get_accRole(ChildId(CHILDID_SELF), &role), S_OK);
    EXPECT_EQ(role.lVal, ROLE_SYSTEM_LIST);

    VARIANT state;
    ASSERT_EQ(acc->get_accState(ChildId(3), &state), S_OK);
    // Compared as a whole, so any further flag such as focused would fail: being checked does not
    // give an item the focus.
    EXPECT_EQ(state.lVal, STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_SELECTABLE | STATE_SYSTEM_SELECTED);

    // Ids past the items, negative ones and other variant types name nothing.
    VARIANT text;
    ::VariantInit(&text);
    // The string is null, so this variant owns nothing that would need freeing.
    text.vt = VT_BSTR;
    text.bstrVal = nullptr;
    // The largest id is in the list because a range check that first adds to the id would overflow
    // on it.
    for (const VARIANT& bad : {ChildId(4), ChildId(-1), ChildId(0x7FFFFFFF), text}) {
        BSTR name = nullptr;
        EXPECT_EQ(acc->get_accName(bad, &name), E_INVALIDARG);
        EXPECT_EQ(acc->get_accRole(bad, &role), E_INVALIDARG);
        EXPECT_EQ(acc->get_accState(bad, &state), E_INVALIDARG);
        EXPECT_EQ(acc->accSelect(SELFLAG_TAKEFOCUS, bad), E_INVALIDARG);
        EXPECT_EQ(acc->accDoDefaultAction(bad), E_INVALIDARG);
    }
    // The refused accSelect calls must not have moved the selection as a side effect.
    EXPECT_EQ(f.gallery->GetSelectedItem(), -1);

    EXPECT_EQ(acc->accSelect(SELFLAG_TAKEFOCUS, ChildId(2)), S_OK);
    // Child 2 is index 1; accessibility ids are one higher than item indexes.
    EXPECT_EQ(f.gallery->GetSelectedItem(), 1);
    ASSERT_EQ(acc->get_accState(ChildId(2), &state), S_OK);
    EXPECT_NE(state.lVal & STATE_SYSTEM_FOCUSED, 0);
    BSTR action = nullptr;
    ASSERT_EQ(acc->get_accDefaultAction(ChildId(1), &action), S_OK);
    EXPECT_STREQ(action, L"Click");
    ::SysFreeString(action);
}

// Once reduced, the gallery acts as one button: the point that hit item 0 before now hits nothing,
// there is no tooltip for an item, and customising can no longer resize it.
TEST(Gallery, ReducedFaceIsAPopupButton)
{
    GalleryFixture f;
    f.items->AddItem(1, L"One");
    f.gallery->SetCaption(L"Styles");
    f.gallery->SetRect(CRect(0, 0, 100, 60));
    ASSERT_EQ(f.gallery->HitTestItem(CPoint(5, 5)), 0);
    f.gallery->SetReducedStyle(4);
    EXPECT_TRUE(f.gallery->IsReduced());
    EXPECT_EQ(f.gallery->HitTestItem(CPoint(5, 5)), -1);
    EXPECT_EQ(f.gallery->OnToolHitTest(CPoint(5, 5), nullptr), -1);
    EXPECT_FALSE(f.gallery->IsCustomizeResizeAllow());
    EXPECT_EQ(f.gallery->GetCustomizeMinWidth(), 0);
    // Selected by the mouse, the gallery must still not count as focused, since it shows no items
    // to move through with the keys.
    f.gallery->SetSelected(utkSelectedMouse);
    EXPECT_FALSE(f.gallery->IsFocused());
    f.gallery->SetSelected(utkSelectedNone);

    // Measured like a popup control of the same caption on the same bar.
    auto* popup = CUTKControlPopup::CreateControlPopup(utkControlPopup);
    f.bar->GetControls()->InsertAt(popup);
    popup->SetCaption(L"Styles");
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    EXPECT_EQ(f.gallery->GetSize(&dc), popup->GetSize(&dc));
    f.gallery->SetReducedStyle(0);
    // The icon style reduces the gallery on its own, even with the reduced style back at 0.
    f.gallery->SetStyle(utkButtonIcon);
    EXPECT_TRUE(f.gallery->IsReduced());
    f.gallery->SetStyle(utkButtonAutomatic);
    // Back in full form, the size is the gallery's own 120 x 60 and not the 100 x 60 rectangle set
    // above. No device context is needed for it.
    EXPECT_EQ(f.gallery->GetSize(nullptr), CSize(120, 60));
}

// Twelve items in rows of two are 180 high, so the largest offset is 120. With no window there is
// nothing to drive an animation, and the offset must be at its target when the call returns.
TEST(Gallery, AnimatedScrollWithoutABarWindowScrollsAtOnce)
{
    GalleryFixture f;
    for (int i = 0; i < 12; ++i) {
        f.items->AddItem(i, L"x");
    }
    f.gallery->SetRect(CRect(0, 0, 100, 60));
    f.gallery->ScrollToAnimated(60);
    EXPECT_FALSE(f.gallery->IsAnimating());
    EXPECT_EQ(f.gallery->GetScrollOffset(), 60);
    f.gallery->DoScroll(SB_PAGEDOWN, 0);
    EXPECT_EQ(f.gallery->GetScrollOffset(), 120);
    f.gallery->DoScroll(SB_BOTTOM, 0);
    EXPECT_EQ(f.gallery->GetScrollOffset(), f.gallery->GetMaxOffset());
    f.gallery->DoScroll(SB_TOP, 0);
    EXPECT_EQ(f.gallery->GetScrollOffset(), 0);
    f.gallery->OnHookMouseWheel(0, -WHEEL_DELTA, CPoint(0, 0));
    // One wheel notch down moves 90 pixels, which is three rows of these items.
    EXPECT_EQ(f.gallery->GetScrollOffset(), 90);
}

TEST(Gallery, MarginsAndTheCustomizeMinimum)
{
    GalleryFixture f;
    f.items->AddItem(1, L"One");
    f.gallery->SetRect(CRect(0, 0, 100, 60));
    CRect margins;
    f.gallery->GetItemsMargins(&margins);
    EXPECT_EQ(margins, CRect(0, 0, 0, 0));
    f.gallery->SetShowBorders(TRUE);
    f.gallery->SetGalleryMargin(CRect(2, 3, 4, 5));
    f.gallery->GetItemsMargins(&margins);
    // The border adds one pixel to each side of the margin that was set, so 2, 3, 4, 5 become 3,
    // 4, 5, 6. The items area and the smallest customising size follow from that: at least one
    // item of 40 x 30 must still fit inside.
    EXPECT_EQ(margins, CRect(3, 4, 5, 6));
    EXPECT_EQ(f.gallery->GetItemsRect(), CRect(3, 4, 95, 54));
    EXPECT_EQ(f.gallery->GetCustomizeMinWidth(), 40 + 3 + 5);
    EXPECT_EQ(f.gallery->GetCustomizeMinHeight(), 30 + 4 + 6);
    // Border and margin are taken away again, so that the 2 checked at the end can come from the
    // separator alone.
    f.gallery->SetShowBorders(FALSE);
    f.gallery->SetGalleryMargin(CRect(0, 0, 0, 0));
    // A control after the gallery in a popup: the separator line takes two pixels below.
    auto* after = CUTKControlPopup::CreateControlPopup(utkControlPopup);
    f.bar->GetControls()->InsertAt(after);
    EXPECT_TRUE(f.gallery->HasSeparator());
    f.gallery->GetItemsMargins(&margins);
    EXPECT_EQ(margins, CRect(0, 0, 0, 2));
}

TEST(Gallery, FactoryMakesGalleries)
{
    Held<CUTKControl> control(ControlClassRegistry::Create(ControlClassRegistry::Kind::Gallery));
    ASSERT_NE(control, nullptr);
    EXPECT_TRUE(control->IsKindOf(RUNTIME_CLASS(CUTKControlGallery)));
    EXPECT_EQ(control->GetType(), utkControlGallery);
    EXPECT_EQ(control->GetFlags(), 0x40u);
    EXPECT_STREQ(ControlClassRegistry::ClassName(ControlClassRegistry::Kind::Gallery),
                 "CUTKControlGallery");
}

// ---- saved state ----

namespace {

using Bytes = std::vector<BYTE>;
using orvane::test::LoadArchiveBytes;
using orvane::test::LoadXml;
using orvane::test::Narrow;
using orvane::test::StoreArchiveBytes;
using orvane::test::StoreXml;

// The XML exchange uses a COM document, so the thread needs COM. Each test declares this first,
// which makes it the last to be destroyed, after the objects that may still hold COM references.
struct ComInit {
    ComInit() { ::CoInitialize(nullptr); }
    ~ComInit() { ::CoUninitialize(); }
};

}  // namespace

TEST(GalleryState, RoundTripsThroughArchiveAndXmlByteForByte)
{
    ComInit com;
    struct Case {
        const char* name;
        BOOL labels, borders, scrollBar, resizable;
        CRect margin;
    };
    // The second row reverses each flag of the first and gives the margin four different numbers,
    // so a key that is not saved, or two sides that are mixed up, show in one of the rows.
    const Case cases[] = {
        {"defaults of a new gallery", TRUE, FALSE, TRUE, FALSE, CRect(0, 0, 0, 0)},
        {"everything changed", FALSE, TRUE, FALSE, TRUE, CRect(1, 2, 3, 4)},
    };
    for (const Case& c : cases) {
        Held<CUTKControlGallery> original(new CUTKControlGallery());
        original->SetID(901);
        original->SetCaption(L"Colours");
        original->SetShowLabels(c.labels);
        original->SetShowBorders(c.borders);
        original->SetShowScrollBar(c.scrollBar);
        original->SetResizable(c.resizable);
        original->SetGalleryMargin(c.margin);

        const Bytes first = StoreArchiveBytes(original.get(), 36);
        Held<CUTKControlGallery> loaded(new CUTKControlGallery());
        // Stops the test at once on a failed load, since the comparisons after it would only
        // repeat the same failure.
        ASSERT_TRUE(LoadArchiveBytes(first, loaded.get(), 36)) << c.name;
        EXPECT_EQ(StoreArchiveBytes(loaded.get(), 36), first) << c.name;
        // Equal bytes alone would not show a value that is lost in storing, because both streams
        // would then lack it. So the values are compared as well.
        EXPECT_EQ(loaded->GetShowLabels(), c.labels) << c.name;
        EXPECT_EQ(loaded->GetShowBorders(), c.borders) << c.name;
        EXPECT_EQ(loaded->GetShowScrollBar(), c.scrollBar) << c.name;
        EXPECT_EQ(loaded->IsResizable(), c.resizable) << c.name;
        EXPECT_EQ(loaded->GetGalleryMargin(), c.margin) << c.name;

        const std::wstring xml = StoreXml(original.get());
        Held<CUTKControlGallery> fromXml(new CUTKControlGallery());
        ASSERT_TRUE(LoadXml(xml, fromXml.get()));
        EXPECT_EQ(StoreXml(fromXml.get()), xml) << c.name;
        EXPECT_EQ(fromXml->GetGalleryMargin(), c.margin) << c.name;
        EXPECT_EQ(fromXml->GetShowBorders(), c.borders) << c.name;

        // The record for the pictures: what was saved and that saving again gave the same.
        std::printf("%s: archive %u bytes, saved again %s; XML %s, saved again %s\n", c.name,
                    static_cast<unsigned>(first.size()),
                    StoreArchiveBytes(loaded.get(), 36) == first ? "equal" : "DIFFERENT",
                    Narrow(xml).c_str(), StoreXml(fromXml.get()) == xml ? "equal" : "DIFFERENT");
        // A clone has to save exactly what its original saves, which covers fields that Clone
        // might forget to copy.
        Held<CUTKControl> copy(original->Clone());
        EXPECT_EQ(StoreArchiveBytes(copy.get(), 36), first) << c.name;
    }
}

// The state of a new gallery and the default of the saved key differ. A gallery without borders
// must therefore write the key, or it would come back with borders.
TEST(GalleryState, BordersDefaultAndTheResizableGate)
{
    ComInit com;
    // A new gallery has no borders but the saved default is "with borders": it writes the key.
    Held<CUTKControlGallery> plain(new CUTKControlGallery());
    plain->SetID(5);
    const std::wstring xml = StoreXml(plain.get());
    EXPECT_NE(xml.find(L"ShowBorders"), std::wstring::npos);
    Held<CUTKControlGallery> bordered(new CUTKControlGallery());
    bordered->SetShowBorders(TRUE);
    EXPECT_EQ(StoreXml(bordered.get()).find(L"ShowBorders"), std::wstring::npos);
    // A section without the key loads with borders; one with "0" without.
    Held<CUTKControlGallery> without(new CUTKControlGallery());
    // Turned on first, so that FALSE after loading can only come from the key in the section.
    without->SetShowBorders(TRUE);
    ASSERT_TRUE(LoadXml(L"<Control CompactMode=\"1\" ShowBorders=\"0\"/>", without.get()));
    EXPECT_FALSE(without->GetShowBorders());
    Held<CUTKControlGallery> loaded(new CUTKControlGallery());
    ASSERT_TRUE(LoadXml(L"<Control CompactMode=\"1\" Id=\"5\"/>", loaded.get()));
    EXPECT_TRUE(loaded->GetShowBorders());

    // "Resizable" is read and written only above schema 23.
    for (int schema : {23, 24}) {
        // The store side and the load side are tested apart at each schema. The section that is
        // loaded always contains the key, so at 23 it is the schema and not a missing key that
        // leaves the gallery as it was.
        Held<CUTKControlGallery> source(new CUTKControlGallery());
        source->SetResizable(TRUE);
        const std::wstring text = StoreXml(source.get(), schema);
        EXPECT_EQ(text.find(L"Resizable") != std::wstring::npos, schema > 23) << schema;
        Held<CUTKControlGallery> target(new CUTKControlGallery());
        ASSERT_TRUE(LoadXml(L"<Control CompactMode=\"1\" Resizable=\"1\"/>", target.get(), schema));
        EXPECT_EQ(target->IsResizable(), schema > 23) << schema << " " << Narrow(text);
    }
}

// ---- drawing ----

namespace {

// A 32-bit memory DC to draw into and read back.
struct Canvas {
    Canvas(int cx, int cy)
    {
        void* bits = nullptr;
        // A DIB has the same 32-bit format on any display, so the colours read back are exactly
        // those drawn.
        bitmap = UTKCreateTopDownDib(nullptr, cx, cy, &bits);
        dc.CreateCompatibleDC(nullptr);
        old = ::SelectObject(dc.GetSafeHdc(), bitmap);
        // Gives the canvas a known colour, so that a pixel the gallery fails to draw does not hold
        // a leftover value.
        dc.FillSolidRect(0, 0, cx, cy, RGB(1, 2, 3));
    }
    // The bitmap has to leave the DC before it can be deleted. The DC itself is freed after this
    // body, by its own member.
    ~Canvas()
    {
        ::SelectObject(dc.GetSafeHdc(), old);
        ::DeleteObject(bitmap);
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
    COLORREF At(int x, int y) { return ::GetPixel(dc.GetSafeHdc(), x, y); }

    CDC dc;
    HBITMAP bitmap = nullptr;
    HGDIOBJ old = nullptr;
};

}  // namespace

TEST(GalleryDrawing, FaceBorderLabelsItemsSeparatorAndScrollButtons)
{
    for (int theme : {0, 3}) {
        // The theme is set before the fixture is built, and the paint manager is asked for
        // afterwards, so the expected colours belong to the theme being drawn.
        CUTKPaintManager::SetTheme(theme);
        GalleryFixture f;
        CUTKPaintManager* paint = f.gallery->GetPaintManager();
        ASSERT_NE(paint, nullptr);
        f.items->AddLabel(L"Warm");
        f.items->AddItem(1, L"Red")->SetColor(RGB(255, 0, 0));
        f.items->AddItem(2, L"Green")->SetColor(RGB(0, 255, 0));
        f.gallery->SetShowBorders(TRUE);
        // Inside the border the content starts at (1, 1). The label takes 20 pixels with the line
        // at its bottom, y = 19, so the first swatch covers 1 to 41 across and 21 to 51 down. Its
        // centre is (21, 36).
        f.gallery->SetRect(CRect(0, 0, 120, 80));
        {
            Canvas canvas(120, 80);
            f.gallery->Draw(&canvas.dc);
            EXPECT_EQ(canvas.At(0, 0), paint->GetColor(52)) << theme;  // border
            EXPECT_EQ(canvas.At(119, 40), paint->GetColor(52)) << theme;
            EXPECT_EQ(canvas.At(3, 8), paint->GetColor(56)) << theme;        // label face
            EXPECT_EQ(canvas.At(3, 19), paint->GetColor(52)) << theme;       // line under it
            EXPECT_EQ(canvas.At(1 + 20, 21 + 15), RGB(255, 0, 0)) << theme;  // swatches
            EXPECT_EQ(canvas.At(41 + 20, 21 + 15), RGB(0, 255, 0)) << theme;
            EXPECT_EQ(canvas.At(100, 70), paint->GetColor(41)) << theme;  // face
            EXPECT_EQ(canvas.At(2, 22), paint->GetColor(41)) << theme;    // not hot
        }
        {
            // The hot item gets the theme's highlight around its swatch.
            f.gallery->SetSelectedItem(1);
            Canvas canvas(120, 80);
            f.gallery->Draw(&canvas.dc);
            EXPECT_NE(canvas.At(2, 22), paint->GetColor(41)) << theme;
            EXPECT_EQ(canvas.At(1 + 20, 21 + 15), RGB(255, 0, 0)) << theme;
        }
        {
            // Labels off: no heading, the swatches move up.
            f.gallery->SetShowLabels(FALSE);
            Canvas canvas(120, 80);
            f.gallery->Draw(&canvas.dc);
            // The label's 20 pixels are gone, so the centre of the red swatch moves from y = 36 to
            // y = 16. The row now ends at 31, which leaves y = 45 to the face.
            EXPECT_EQ(canvas.At(1 + 20, 1 + 15), RGB(255, 0, 0)) << theme;
            EXPECT_EQ(canvas.At(3, 45), paint->GetColor(41)) << theme;
            f.gallery->SetShowLabels(TRUE);
        }
        {
            // No border and a control after it in the popup: the separator two pixels up.
            f.gallery->SetShowBorders(FALSE);
            auto* after = CUTKControlPopup::CreateControlPopup(utkControlPopup);
            // A control after the gallery in the popup is what brings the separator in. It sits in
            // the two pixels kept free at the bottom, so its line is at 80 - 2 = 78.
            f.bar->GetControls()->InsertAt(after);
            Canvas canvas(120, 80);
            f.gallery->Draw(&canvas.dc);
            EXPECT_EQ(canvas.At(60, 78), paint->GetColor(39)) << theme;
            EXPECT_EQ(canvas.At(0, 0), paint->GetColor(56)) << theme;  // the label, no border
        }
        {
            // The small buttons: up (disabled at the top), down and popup, on colour 30.
            Held<CUTKCommandBar> popup(new CUTKCommandBar());
            f.gallery->SetCommandBar(popup.get());
            f.gallery->SetShowScrollBar(TRUE);
            // Enough rows to go past the 80 pixels of height, so there is something to scroll down
            // to and the down button is active.
            for (int i = 0; i < 20; ++i) {
                f.items->AddItem(10 + i, L"x")->SetColor(RGB(0, 0, 255));
            }
            f.gallery->SetRect(CRect(0, 0, 120, 80));
            Canvas canvas(120, 80);
            f.gallery->Draw(&canvas.dc);
            // The column takes the rightmost 16 pixels, from 104 to 120. The up button covers 0 to
            // 19, down 19 to 38 and popup the rest, and the three points tested next fall one into
            // each.
            const UTK_SCROLLBAR_POSINFO& s = f.gallery->GetScrollBarPosInfo();
            EXPECT_EQ(s.rc.left, 104) << theme;
            EXPECT_EQ(s.pxUpArrow, 19) << theme;
            EXPECT_EQ(s.pxPopup, 38) << theme;
            EXPECT_EQ(f.gallery->HitScrollBar(CPoint(110, 5)), UTK_HTSCROLLUP);
            EXPECT_EQ(f.gallery->HitScrollBar(CPoint(110, 25)), UTK_HTSCROLLDOWN);
            EXPECT_EQ(f.gallery->HitScrollBar(CPoint(110, 60)), UTK_HTSCROLLPOPUP);
            // Each glyph's tip is in the text colour, the corners keep colour 30.
            EXPECT_NE(canvas.At(112, 9), paint->GetColor(30)) << theme;   // up
            EXPECT_NE(canvas.At(112, 28), paint->GetColor(30)) << theme;  // down
            EXPECT_NE(canvas.At(112, 55), paint->GetColor(30)) << theme;  // popup bar
            EXPECT_EQ(canvas.At(105, 1), paint->GetColor(30)) << theme;
            // The items stop at the button column.
            EXPECT_EQ(canvas.At(103, 40), paint->GetColor(41)) << theme;
            // The bar made in this block is released at its end while the gallery lives on in the
            // fixture, so the gallery must not keep pointing to it.
            f.gallery->SetCommandBar(nullptr);
        }
    }
    // The theme is set for the whole process, so it goes back to 0 for the tests that run after
    // this one.
    CUTKPaintManager::SetTheme(0);
}

TEST(GalleryComboPopup, ListOperationsActOnTheGallery)
{
    Held<CUTKControlComboBoxGalleryPopupBar> popup(new CUTKControlComboBoxGalleryPopupBar());
    // A popup that has no gallery yet must answer as an empty list does instead of failing.
    EXPECT_EQ(popup->GetGallery(), nullptr);
    EXPECT_EQ(popup->GetCurSel(), -1);
    EXPECT_EQ(popup->FindString(-1, L"a"), -1);

    Held<CUTKControlGalleryItems> items(new CUTKControlGalleryItems());
    items->SetItemSize(CSize(40, 30));
    for (const wchar_t* caption : {L"Arial", L"Courier", L"Calibri", L"Tahoma", L"Times"}) {
        items->AddItem(1, caption);
    }
    Held<CUTKControlAction> action(new CUTKControlAction(nullptr));
    action->SetAttachedObject(items.get());
    auto* gallery = new CUTKControlGallery();
    popup->GetControls()->InsertAt(gallery);
    gallery->SetAction(action.get());
    gallery->SetShowScrollBar(FALSE);
    // Two columns and one visible row: the five items make three rows, 90 high, and the largest
    // offset is 60.
    gallery->SetRect(CRect(0, 0, 80, 30));
    ASSERT_EQ(popup->GetGallery(), gallery);

    EXPECT_EQ(popup->FindString(-1, L"c"), 1);
    EXPECT_EQ(popup->FindString(1, L"c"), 2);
    EXPECT_EQ(popup->FindStringExact(-1, L"times"), 4);
    EXPECT_EQ(popup->FindStringExact(-1, L"Tim"), -1);
    popup->SetCurSel(3);
    EXPECT_EQ(popup->GetCurSel(), 3);
    EXPECT_EQ(gallery->GetSelectedItem(), 3);
    // An index past the end clears the selection and does not keep the old item 3.
    popup->SetCurSel(99);
    EXPECT_EQ(popup->GetCurSel(), -1);
    CString text;
    popup->GetText(2, text);
    EXPECT_EQ(text, CString(L"Calibri"));
    // The string still holds Calibri from the call before, so finding it empty shows that a bad
    // index clears the caller's text.
    popup->GetText(7, text);
    EXPECT_TRUE(text.IsEmpty());
    EXPECT_EQ(popup->SetTopIndex(-1), -1);
    EXPECT_EQ(popup->SetTopIndex(4), 4);
    // Item 4 is alone in the third row, which starts at 60.
    EXPECT_EQ(gallery->GetScrollOffset(), 60);
    // Keys reach the gallery only while it is focused in the drop-down.
    EXPECT_FALSE(popup->ProcessHookKeyDown(nullptr, VK_RIGHT, 0));
    // The action was made after the popup and is released before it, so the gallery inside the
    // popup must drop it first.
    gallery->SetAction(nullptr);
}

TEST(GalleryComboPopup, AComboWithAGalleryDropDownSelectsThroughIt)
{
    Held<CUTKControlComboBox> combo(new CUTKControlComboBox());
    Held<CUTKControlComboBoxGalleryPopupBar> popup(new CUTKControlComboBoxGalleryPopupBar());
    Held<CUTKControlGalleryItems> items(new CUTKControlGalleryItems());
    for (const wchar_t* caption : {L"Arial", L"Courier", L"Calibri"}) {
        items->AddItem(1, caption);
    }
    Held<CUTKControlAction> action(new CUTKControlAction(nullptr));
    action->SetAttachedObject(items.get());
    auto* gallery = new CUTKControlGallery();
    popup->GetControls()->InsertAt(gallery);
    gallery->SetAction(action.get());
    gallery->SetRect(CRect(0, 0, 120, 60));
    // The link goes both ways: the combo finds its list through its command bar, and the popup
    // knows the combo it serves.
    combo->SetCommandBar(popup.get());
    popup->SetOwnerCombo(combo.get());

    EXPECT_EQ(combo->GetComboPopup(), popup.get());
    EXPECT_EQ(combo->GetCurSel(), -1);
    // The combo has no selection of its own to set here. The index goes through the popup to the
    // gallery and is read back from there.
    combo->SetCurSel(2);
    EXPECT_EQ(gallery->GetSelectedItem(), 2);
    EXPECT_EQ(combo->GetCurSel(), 2);
    EXPECT_EQ(combo->GetText(), CString(L"Calibri"));
    // Selects in the gallery without touching the combo. The combo's text must follow all the
    // same.
    gallery->SetSelectedItem(0);
    EXPECT_EQ(combo->GetText(), CString(L"Arial"));
    // The popup is released before the combo, so both directions of the link are cut while the two
    // objects still exist.
    popup->SetOwnerCombo(nullptr);
    combo->SetCommandBar(nullptr);
    gallery->SetAction(nullptr);
}
