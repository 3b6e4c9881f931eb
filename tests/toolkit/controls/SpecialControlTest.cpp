// Special controls without a site window: numbered captions, the recent-file placeholder over
// a real recent-file list (expanded twice, next to a real item), the selector's grid
// arithmetic and its cells and the hyperlink's text read back from 32-bit DIB sections, the
// progress control's size and copy, and the keyboard and selection rules of the simple controls.
#include "platform/framework/frame/AfxOleSetEditMenu.h"
#include "platform/framework/frame/COleClientItem.h"
#include "platform/framework/frame/CFrameWnd.h"
#include "platform/framework/frame/COleDocument.h"
#include "platform/framework/frame/CRecentFileList.h"
#include "platform/framework/frame/CView.h"
#include "tests/toolkit/common/DrawCanvas.h"
#include "toolkit/commandbars/CUTKCommandBar.h"
#include "toolkit/commandbars/CUTKCommandBars.h"
#include "toolkit/commandbars/CUTKToolBar.h"
#include "toolkit/common/CUTKColorManager.h"
#include "toolkit/common/CUTKPropExchangeArchive.h"
#include "toolkit/common/CUTKImageManager.h"
#include "toolkit/controls/CUTKControlBitmap.h"
#include "toolkit/controls/CUTKControlCheckBox.h"
#include "toolkit/controls/CUTKControlHyperlink.h"
#include "toolkit/controls/CUTKControlLabel.h"
#include "toolkit/controls/CUTKControlMarkupLabel.h"
#include "toolkit/controls/CUTKControlOleItems.h"
#include "toolkit/controls/CUTKControlProgress.h"
#include "toolkit/controls/CUTKControlRadioButton.h"
#include "toolkit/controls/CUTKControlRecentFileList.h"
#include "toolkit/controls/CUTKControlSelector.h"
#include "toolkit/controls/CUTKControlToolbars.h"
#include "toolkit/controls/CUTKControls.h"
#include "toolkit/controls/PlaceholderExpansion.h"
#include "toolkit/themes/CUTKPaintManager.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <vector>

using orvane::test::DrawCanvas;

// The tests build controls, collections and command bars directly in memory, run one public
// operation on them and compare the result with fixed values. Placeholder tests call
// OnCalcDynamicSize, which rewrites the collection around the placeholder, and then read it back
// by index. Drawing tests set a rectangle, draw into a DrawCanvas and read single pixels, taking
// theme colours from the same process-wide managers as the controls. Persistence tests push a
// control through an in-memory archive and back. Fake recent-file, view and OLE classes supply the
// data, mostly from the stack, and controls made with new are given back through InternalRelease.
constexpr COLORREF kPaperWhite = RGB(255, 255, 255);

namespace {

// A recent-file placeholder over a list the test owns.
class TestRecentFiles : public CUTKControlRecentFileList {
public:
    // Hands the base class the test's list, so expansion can be driven without an application
    // object that keeps one.
    CRecentFileList* GetRecentFileList() override { return m_list; }
    // Not owned. The tests declare the list before the control collection or bar, so it is
    // destroyed after the placeholder that points to it.
    CRecentFileList* m_list = nullptr;
};

// The collection's controls as (id, caption, temporary) for comparisons.
struct Item {
    int id;
    CString caption;
    BOOL temporary;
    // The defaulted comparison checks the three fields member by member, which lets two whole
    // vectors of items be compared with one EXPECT_EQ.
    bool operator==(const Item&) const = default;
};

// Takes a snapshot by value. Captions are copied and no control pointer is kept, so the result
// stays valid when a later expansion replaces the generated controls, and equal snapshots mean
// equal content, not the same objects.
std::vector<Item> ItemsOf(const CUTKControls& controls)
{
    std::vector<Item> items;
    for (int i = 0; i < controls.GetCount(); ++i) {
        CUTKControl* c = controls.GetAt(i);
        items.push_back({c->GetID(), c->GetCaption(), c->IsTemporary()});
    }
    return items;
}

// Matches colours exactly, so a pixel blended by text smoothing does not count as the given
// colour. The markup test relies on this when it subtracts the paper pixels from the total.
int CountColour(const DrawCanvas& canvas, int width, int height, COLORREF colour)
{
    int n = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (canvas.At(x, y) == colour)
                ++n;
        }
    }
    return n;
}

}  // namespace

TEST(SpecialControls, NumberedCaptions)
{
    struct Case {
        const wchar_t* text;
        int number;
        const wchar_t* caption;
    };
    // Number 0 adds no prefix. From 1 to 9 the digit itself is the mnemonic, 10 puts it on the
    // zero ("1&0"), and 11 has none. Ampersands that belong to the text are doubled so that they
    // show as characters: "Q&A" with 2 becomes "&2 Q&&A". An empty text still gets its number and
    // the space.
    const Case cases[] = {
        {L"Notes", 0, L"Notes"},          {L"Notes", 1, L"&1 Notes"},
        {L"Notes", 9, L"&9 Notes"},       {L"Notes", 10, L"1&0 Notes"},
        {L"Notes", 11, L"11 Notes"},      {L"Q&A", 2, L"&2 Q&&A"},
        {L"a&&b&", 0, L"a&&&&b&&"},       {L"", 3, L"&3 "},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CString(c.caption), FormatNumberedCaption(c.text, c.number))
            << CStringA(c.text).GetString() << " " << c.number;
    }
}

TEST(SpecialControls, RecentFilesExpandToNumberedItemsOnceAndKeepTheRealItem)
{
    CRecentFileList list(0, L"Recent File List", L"File%d", 4);
    // The list puts the newest file first, so the names are added in reverse to come out as first,
    // second, third.
    list.Add(L"C:\\work\\third.txt");
    list.Add(L"C:\\work\\second.txt");
    list.Add(L"C:\\work\\first.txt");

    CUTKControls controls;
    controls.Add(utkControlButton, 100, L"", -1, FALSE)->SetCaption(L"Open");
    auto* placeholder = new TestRecentFiles();
    placeholder->m_list = &list;
    // Index 1 puts the placeholder between two real items, so the test sees both what precedes the
    // generated items and what they push along.
    controls.InsertAt(placeholder, 1);
    // A real item whose id lies just past the list's id range (first id + size).
    CUTKControl* exitItem = controls.Add(utkControlButton, 0xE110 + 4, L"", -1, FALSE);
    exitItem->SetCaption(L"Exit");

    // The second expansion must remove the items of the first before it adds its own. If it did
    // not, the three files would appear twice and the collection would grow from 6 to 9 controls.
    placeholder->OnCalcDynamicSize(0);
    const std::vector<Item> once = ItemsOf(controls);
    placeholder->OnCalcDynamicSize(0);
    EXPECT_EQ(once, ItemsOf(controls));

    // Open, the placeholder, three files and Exit make 6. The assertion stops the test here on a
    // wrong count, because the lines below index up to 5.
    ASSERT_EQ(6, controls.GetCount());
    EXPECT_EQ(placeholder, controls.GetAt(1));
    EXPECT_EQ(exitItem, controls.GetAt(5));
    // Once its items stand in for it, the placeholder stays in the collection at its old index but
    // is hidden.
    EXPECT_NE(0u, placeholder->GetHideFlags() & utkHideGeneric);
    const wchar_t* names[] = {L"first.txt", L"second.txt", L"third.txt"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        CUTKControl* item = controls.GetAt(2 + i);
        EXPECT_TRUE(item->IsTemporary());
        // Ids follow the list index from 0xE110, so the three files get 0xE110 to 0xE112, and Exit
        // with 0xE114 must not be mistaken for one of them.
        EXPECT_EQ(0xE110 + i, item->GetID());
        CString prefix;
        prefix.Format(L"&%d ", i + 1);
        // The prefix "&1 " is three characters long. The name is compared from the right end,
        // which leaves open how much of the path the caption shows between the two.
        EXPECT_EQ(prefix, item->GetCaption().Left(3));
        EXPECT_EQ(CString(names[i]), item->GetCaption().Right(static_cast<int>(wcslen(names[i]))));
        // The full path travels in the parameter, whatever shortened form the caption has.
        EXPECT_EQ(CString(L"C:\\work\\") + names[i], item->GetParameter());
        // Compared for equality and not as a mask, so an additional flag on a generated item fails
        // the test too.
        EXPECT_EQ(static_cast<DWORD>(utkFlagNoUpdate), item->GetFlags());
        // Only the first item starts a group (the placeholder is not the first control).
        EXPECT_EQ(i == 0, item->GetBeginGroup() != FALSE);
    }
}

TEST(SpecialControls, EmptyRecentFileListShowsThePlaceholderGreyed)
{
    CRecentFileList list(0, L"Recent File List", L"File%d", 4);
    CUTKControls controls;
    auto* placeholder = new TestRecentFiles();
    placeholder->m_list = &list;
    controls.InsertAt(placeholder, 0);
    // Hidden beforehand, so that the zero flags below prove the expansion of an empty list clears
    // the flag and does not merely leave it unset.
    placeholder->SetHideFlags(utkHideGeneric);
    placeholder->OnCalcDynamicSize(0);
    EXPECT_EQ(1, controls.GetCount());
    EXPECT_EQ(0u, placeholder->GetHideFlags());
    EXPECT_FALSE(placeholder->GetEnabled());

    // Files arrive: the items appear; the first control of its collection begins no group.
    list.Add(L"C:\\work\\only.txt");
    // The same placeholder must switch from greyed to expanded when the list is no longer empty;
    // its first item then follows at index 1.
    placeholder->OnCalcDynamicSize(0);
    ASSERT_EQ(2, controls.GetCount());
    EXPECT_FALSE(controls.GetAt(1)->GetBeginGroup());
    EXPECT_EQ(CString(L"&1 "), controls.GetAt(1)->GetCaption().Left(3));
}

TEST(SpecialControls, SelectorGridArithmetic)
{
    const CSize item(28, 28);
    struct Case {
        CPoint pt;
        CSize selection;
    };
    // The selection is the number of cells reached, rounded up: at 28 pixels a cell, x = 28 is
    // still 1 column and 29 is already 2, while 40 and 70 give 2 and 3. A point beyond the grid is
    // cut to 5 by 4, and a negative coordinate counts as 0.
    const Case cases[] = {{{0, 0}, {0, 0}},   {{1, 1}, {1, 1}},     {{28, 29}, {1, 2}},
                          {{29, 28}, {2, 1}}, {{40, 70}, {2, 3}},   {{139, 111}, {5, 4}},
                          {{500, 500}, {5, 4}}, {{-5, 50}, {0, 2}}};
    for (const Case& c : cases) {
        EXPECT_EQ(c.selection, CUTKControlSelector::CalcSelection(c.pt, {0, 0}, item, {5, 4}))
            << c.pt.x << "," << c.pt.y;
    }
    struct Grow {
        CPoint pt;
        CSize grid;
    };
    // Growth rounds differently from selection: a point exactly on the far edge already asks for
    // the next cell, so x = 140 gives 140 / 28 + 1 = 6 columns where rounding up would give 5. The
    // grid does not shrink below its current 5 by 4, and 1000 is cut to the maximum of 12. 200
    // gives 7 + 1 = 8 in both directions.
    const Grow grows[] = {{{100, 100}, {5, 4}},  {{140, 10}, {6, 4}},   {{10, 112}, {5, 5}},
                          {{200, 200}, {8, 8}},  {{1000, 1000}, {12, 12}}};
    for (const Grow& g : grows) {
        EXPECT_EQ(g.grid,
                  CUTKControlSelector::CalcGrownGrid(g.pt, {0, 0}, item, {5, 4}, {12, 12}))
            << g.pt.x << "," << g.pt.y;
    }
}

TEST(SpecialControls, SelectorCellsInsideAndOutsideTheSelection)
{
    auto* selector = new CUTKControlSelector();
    selector->OnCalcDynamicSize(0);
    EXPECT_EQ(CSize(5, 4), selector->GetGridSize());
    // 5 columns and 4 rows of 28 pixels each.
    EXPECT_EQ(CSize(140, 112), selector->GetSize(nullptr));
    selector->SetRect(CRect(0, 0, 140, 112));
    // The rectangle has to be set first, since the mouse point is turned into cells relative to
    // it. (40, 70) reaches into the second column and the third row.
    selector->OnMouseMove(CPoint(40, 70));
    EXPECT_EQ(CSize(2, 3), selector->GetSelection());

    // The odd background colour marks pixels the control leaves alone, which a white or grey
    // background might hide.
    DrawCanvas canvas(150, 120, RGB(1, 2, 3));
    selector->Draw(canvas.dc());
    const COLORREF inside = GetColorManager()->GetColor(13);
    const COLORREF outside = GetColorManager()->GetColor(5);
    const COLORREF frame = CUTKPaintManager::GetGlobalPaintManager()->GetColor(43);
    // With equal colours the loop below could not tell a selected cell from another and would pass
    // without proving anything.
    ASSERT_NE(inside, outside);
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 5; ++column) {
            SCOPED_TRACE(testing::Message() << column << "," << row);
            const int x = column * 28;
            const int y = row * 28;
            // A selection of 2 by 3 covers columns 0 and 1 and rows 0 to 2, counted from the top
            // left.
            const bool selected = column < 2 && row < 3;
            // Each cell is probed at its centre and once just inside the frame's lower left
            // corner, so a fill that stops short of the frame is noticed. The frame itself runs
            // from offset 1 to offset 26 of the 28-pixel cell.
            EXPECT_EQ(selected ? inside : outside, canvas.At(x + 14, y + 14));
            EXPECT_EQ(selected ? inside : outside, canvas.At(x + 2, y + 25));
            EXPECT_EQ(frame, canvas.At(x + 1, y + 1));
            EXPECT_EQ(frame, canvas.At(x + 26, y + 26));
            EXPECT_EQ(RGB(1, 2, 3), canvas.At(x, y));  // the 1-pixel gap around each cell
        }
    }
    // The grid ends at x = 140, so 145 lies on canvas the selector must not touch.
    EXPECT_EQ(RGB(1, 2, 3), canvas.At(145, 50));
    selector->InternalRelease();
}

TEST(SpecialControls, HyperlinkTextColoursByState)
{
    struct Case {
        const char* name;
        BOOL enabled;
        int selected;
        COLORREF colour;
    };
    const COLORREF grey = GetColorManager()->GetColor(17);
    constexpr COLORREF kWhite = RGB(255, 255, 255);
    const Case cases[] = {{"enabled", TRUE, 0, RGB(0, 0, 255)},
                          {"hot", TRUE, 1, RGB(255, 0, 0)},
                          {"disabled", FALSE, 0, grey}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* link = new CUTKControlHyperlink();
        link->SetCaption(L"WWW&W");
        link->SetEnabled(c.enabled);
        // The hot state is set directly in the field, as no mouse or bar is there to select the
        // control.
        link->m_selected = c.selected;
        EXPECT_EQ(c.colour, link->GetLinkColor());
        DrawCanvas canvas(120, 30, kWhite);
        const CSize size = link->GetSize(canvas.dc());
        EXPECT_EQ(size, link->GetSize(nullptr));  // measured on the screen alike
        EXPECT_GT(size.cx, 20);
        EXPECT_GT(size.cy, 5);
        // Placed away from the canvas edge and exactly as large as measured, so that text drawn
        // beyond the measured size would land on visible white pixels.
        link->SetRect(CRect(CPoint(4, 4), size));
        link->Draw(canvas.dc());
        // Solid stems of the text in the state's colour, smoothed or not; nothing drawn in
        // another colour; nothing outside the control.
        EXPECT_GT(orvane::test::CountInk(canvas, 0, 0, 120, 30, c.colour, kWhite, 0.9), 5);
        EXPECT_EQ(0, orvane::test::CountNotInk(canvas, 0, 0, 120, 30, c.colour, kWhite));
        // The rectangle's bottom edge is at 4 + size.cy and is exclusive, so this scans the second
        // row below the control across the full canvas width.
        for (int x = 0; x < 120; ++x)
            EXPECT_EQ(RGB(255, 255, 255), canvas.At(x, 4 + size.cy + 1));
        link->InternalRelease();
    }
}

TEST(SpecialControls, SimpleControlsKeysAndSelection)
{
    auto* label = new CUTKControlLabel();
    EXPECT_EQ(static_cast<int>(utkControlLabel), label->GetType());
    EXPECT_EQ(0x1Au, label->GetFlags());
    label->m_selected = 1;
    // A label reports itself unselected whatever the field holds, so it does not take part in
    // highlighting.
    EXPECT_EQ(0, label->GetSelected());
    label->InternalRelease();

    auto* check = new CUTKControlCheckBox();
    auto* radio = new CUTKControlRadioButton();
    EXPECT_EQ(static_cast<int>(utkControlCheckBox), check->GetType());
    EXPECT_EQ(static_cast<int>(utkControlRadioButton), radio->GetType());
    // The casts give both elements the same type, without which the compiler could not deduce the
    // list's element type.
    for (CUTKControl* c : {static_cast<CUTKControl*>(check), static_cast<CUTKControl*>(radio)}) {
        EXPECT_FALSE(c->IsFocused());
        // The value 2 stands for keyboard focus here, in contrast to the 1 that the hyperlink test
        // uses for hot.
        c->m_selected = 2;
        EXPECT_TRUE(c->IsFocused());
        // FALSE tells the caller that the key was not consumed. Even with the focus, these
        // controls let Return and plain letters pass on.
        EXPECT_FALSE(c->OnHookKeyDown(VK_RETURN, 0));
        EXPECT_FALSE(c->OnHookKeyDown('A', 0));
        CUTKControl* clone = c->Clone();
        // Clone must create the derived class. A copy that fell back to a base class would lose
        // the check box or radio button behaviour.
        EXPECT_EQ(c->GetRuntimeClass(), clone->GetRuntimeClass());
        clone->InternalRelease();
    }
    check->InternalRelease();
    radio->InternalRelease();
}

TEST(SpecialControls, ProgressControlSizeAndCopy)
{
    auto* progress = new CUTKControlProgress();
    EXPECT_EQ(CSize(100, 16), progress->GetSize(nullptr));
    progress->SetHeight(20);
    progress->SetWidth(150);
    EXPECT_EQ(CSize(150, 20), progress->GetSize(nullptr));
    progress->SetRange(10, 40);
    progress->SetPos(70);
    // The position is held within the range: 70 lies above the upper limit 40 and is cut to it.
    EXPECT_EQ(40, progress->GetPos());
    CUTKControl* clone = progress->Clone();
    auto* copy = DYNAMIC_DOWNCAST(CUTKControlProgress, clone);
    // The downcast gives null for a clone of another class, so this has to be settled before the
    // copy is used.
    ASSERT_NE(nullptr, copy);
    int lower = 0;
    int upper = 0;
    copy->GetRange(lower, upper);
    EXPECT_EQ(10, lower);
    EXPECT_EQ(40, upper);
    EXPECT_EQ(40, copy->GetPos());
    clone->InternalRelease();
    progress->InternalRelease();
}

namespace {

using Bytes = std::vector<BYTE>;

// Stores the control as a byte sequence: first the schema, then the control's own properties.
// LoadArchive reads in the same order, and the two have to be changed together.
Bytes StoreArchive(CUTKControl* control)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        CUTKPropExchangeArchive px(ar);
        px.ExchangeSchema();
        control->DoPropExchange(&px);
        // The archive buffers its output, so it is closed before the file's length is taken;
        // otherwise bytes still in the buffer would be missing.
        ar.Close();
    }
    // The length is read before Detach, because detaching leaves the file empty.
    const UINT length = static_cast<UINT>(file.GetLength());
    // Detach passes the buffer to the caller. CMemFile allocates it with the C runtime, which is
    // why free and not delete releases it below.
    BYTE* data = file.Detach();
    Bytes bytes(data, data + length);
    std::free(data);
    return bytes;
}

void LoadArchive(const Bytes& bytes, CUTKControl* control)
{
    // The file reads straight from the vector's memory without copying it, so the vector must
    // outlive this function's archive. The const_cast is needed for the constructor's signature;
    // loading does not write to the buffer.
    CMemFile file(const_cast<BYTE*>(bytes.data()), static_cast<UINT>(bytes.size()));
    CArchive ar(&file, CArchive::load);
    CUTKPropExchangeArchive px(ar);
    // Must come before the control's properties, since the schema is the first thing in the stored
    // bytes.
    px.ExchangeSchema();
    control->DoPropExchange(&px);
}

// A view that selects the items it is told to.
class SelectingView : public CView {
public:
    // CView declares OnDraw pure virtual, so the class needs an empty body before it can be
    // instantiated.
    void OnDraw(CDC*) override {}
    BOOL IsSelected(const CObject* item) const override
    {
        // Items are compared by address, so an item counts as selected when that very object is in
        // the list.
        return std::find(m_selected.begin(), m_selected.end(), item) != m_selected.end();
    }
    std::vector<const CObject*> m_selected;
};

}  // namespace

TEST(SpecialControls, ProgressAndSelectorStateRoundTrip)
{
    auto* progress = new CUTKControlProgress();
    // A negative lower limit and an upper limit above 255 show that sign and width survive the
    // archive.
    progress->SetRange(-5, 500);
    progress->SetPos(77);
    const Bytes saved = StoreArchive(progress);
    auto* loaded = new CUTKControlProgress();
    LoadArchive(saved, loaded);
    int lower = 0;
    int upper = 0;
    loaded->GetRange(lower, upper);
    EXPECT_EQ(-5, lower);
    EXPECT_EQ(500, upper);
    EXPECT_EQ(77, loaded->GetPos());
    // Storing the loaded control again must give identical bytes, which also covers stored values
    // that the getters above do not ask for.
    EXPECT_EQ(saved, StoreArchive(loaded));
    progress->InternalRelease();
    loaded->InternalRelease();

    auto* selector = new CUTKControlSelector();
    // Count, maximum and cell size get values that differ from each other and from the 5 by 4 grid
    // of 28-pixel cells, so a swapped or skipped field shows up after loading.
    selector->SetItemsCount(CSize(7, 3));
    selector->SetItemsMax(CSize(10, 9));
    selector->SetItemSize(CSize(20, 18));
    const Bytes grid = StoreArchive(selector);
    auto* again = new CUTKControlSelector();
    LoadArchive(grid, again);
    EXPECT_EQ(CSize(7, 3), again->GetItemsCount());
    EXPECT_EQ(CSize(10, 9), again->GetItemsMax());
    EXPECT_EQ(CSize(20, 18), again->GetItemSize());
    // The size follows from the loaded values: 7 columns of 20 pixels and 3 rows of 18 make 140 by
    // 54.
    EXPECT_EQ(CSize(140, 54), again->GetSize(nullptr));
    EXPECT_EQ(grid, StoreArchive(again));
    selector->InternalRelease();
    again->InternalRelease();
}

TEST(SpecialControls, OleDocumentPrimarySelectionAndTheObjectItem)
{
    COleDocument* document = new COleDocument();
    // The constructor registers the item with the document, which is why the count is 2 without
    // any call to add them.
    COleClientItem first(document);
    COleClientItem second(document);
    EXPECT_EQ(2, document->GetItemCount());
    SelectingView view;
    EXPECT_EQ(nullptr, document->GetPrimarySelectedItem(&view));
    view.m_selected = {&second};
    EXPECT_EQ(&second, document->GetPrimarySelectedItem(&view));
    view.m_selected = {&first, &second};
    // With two items selected there is no primary one. The document returns an item just when
    // exactly one is selected, not the first it meets.
    EXPECT_EQ(nullptr, document->GetPrimarySelectedItem(&view));
    EXPECT_EQ(static_cast<UINT>(COleClientItem::emptyState), first.GetItemState());

    // Without an object the edit menu's item is a greyed "&Object" in place of the old one.
    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    ::AppendMenuW(menu.GetSafeHmenu(), MF_STRING, 1, L"Cut");
    ::AppendMenuW(menu.GetSafeHmenu(), MF_STRING, 2, L"<<OLE VERBS GO HERE>>");
    // Position 1 is the entry to replace, and the last two arguments bound the command ids for
    // verbs. The count below stays at 2 because the entry is replaced and not added.
    AfxOleSetEditMenu(&first, &menu, 1, 0xE210, 0xE21F);
    ASSERT_EQ(2, ::GetMenuItemCount(menu.GetSafeHmenu()));
    wchar_t text[64] = {};
    ::GetMenuStringW(menu.GetSafeHmenu(), 1, text, 64, MF_BYPOSITION);
    EXPECT_STREQ(L"&Object", text);
    EXPECT_NE(0u, ::GetMenuState(menu.GetSafeHmenu(), 1, MF_BYPOSITION) & MF_GRAYED);
    // The greyed entry still takes the first id of the verb range.
    EXPECT_EQ(0xE210u, ::GetMenuItemID(menu.GetSafeHmenu(), 1));
    menu.DestroyMenu();

    // Without a site the verbs placeholder hides and makes nothing.
    CUTKControls controls;
    auto* verbs = new CUTKControlOleItems();
    controls.InsertAt(verbs, 0);
    verbs->OnCalcDynamicSize(0);
    EXPECT_EQ(1, controls.GetCount());
    EXPECT_NE(0u, verbs->GetHideFlags() & utkHideGeneric);
    delete document;  // the items leave it
    // The items live on the stack and outlast the document, so the document must clear their back
    // pointers; otherwise their destructors would reach into freed memory.
    EXPECT_EQ(nullptr, first.GetDocument());
}

TEST(SpecialControls, MarkupLabelWithoutMarkupIsAPlainLabel)
{
    auto* label = new CUTKControlMarkupLabel();
    // A plain control with the same caption and dimensions serves as the reference, so no measured
    // number depends on the installed font.
    auto* plain = new CUTKControl();
    for (CUTKControl* c : {static_cast<CUTKControl*>(label), plain}) {
        // The caption holds an angle bracket but is not well-formed markup, so no element is built
        // and the text is treated literally.
        c->SetCaption(L"Hello <not markup");
        c->SetWidth(70);
        c->SetHeight(21);
    }
    EXPECT_EQ(nullptr, label->GetMarkupElement());
    DrawCanvas canvas(100, 30, kPaperWhite);
    EXPECT_EQ(plain->GetSize(canvas.dc()), label->GetSize(canvas.dc()));
    EXPECT_EQ(0, label->GetSelected());
    label->InternalRelease();
    plain->InternalRelease();
}

TEST(SpecialControls, MarkupLabelMeasuresAndDrawsItsMarkup)
{
    // Bold glyphs are wider, measured and drawn; a line break doubles the height; the text is
    // drawn in the label.
    struct Ink {
        int pixels = 0;  // not paper
        int columns = 0;  // from the first column with ink to the last
    };
    // Measures and draws one caption on a fresh canvas, reporting the size as the result and the
    // ink through the pointer. Measuring comes first because its size becomes the drawing
    // rectangle.
    auto sizeOf = [](const wchar_t* caption, Ink* inked) {
        auto* label = new CUTKControlMarkupLabel();
        label->SetCaption(caption);
        EXPECT_NE(nullptr, label->GetMarkupElement()) << caption;
        DrawCanvas canvas(200, 60, kPaperWhite);
        const CSize size = label->GetSize(canvas.dc());
        label->SetRect(CRect(0, 0, size.cx, size.cy));
        label->Draw(canvas.dc());
        // Everything that is not exactly paper counts as ink, smoothed edges included: 12000
        // canvas pixels less the white ones.
        inked->pixels = 200 * 60 - CountColour(canvas, 200, 60, kPaperWhite);
        // The start values lie outside the canvas on opposite sides, so the first ink pixel
        // replaces both. If there is no ink, last stays below first and the width becomes 0
        // instead of a false number.
        int first = 200;
        int last = -1;
        for (int y = 0; y < 60; ++y) {
            for (int x = 0; x < 200; ++x) {
                if (canvas.At(x, y) != kPaperWhite) {
                    first = x < first ? x : first;
                    last = x > last ? x : last;
                }
            }
        }
        inked->columns = last >= first ? last - first + 1 : 0;
        label->InternalRelease();
        return size;
    };
    Ink plainInk;
    Ink boldInk;
    Ink twoLinesInk;
    const CSize plain = sizeOf(L"<TextBlock>Hello</TextBlock>", &plainInk);
    const CSize bold = sizeOf(L"<TextBlock><Bold>Hello</Bold></TextBlock>", &boldInk);
    const CSize twoLines = sizeOf(L"<TextBlock>Hello<LineBreak/>Hello</TextBlock>", &twoLinesInk);
    EXPECT_GT(plain.cx, 15);
    EXPECT_GT(plain.cy, 8);
    EXPECT_GT(bold.cx, plain.cx);
    EXPECT_EQ(bold.cy, plain.cy);
    EXPECT_EQ(twoLines.cx, plain.cx);
    EXPECT_EQ(twoLines.cy, 2 * plain.cy);
    EXPECT_GT(plainInk.pixels, 20);
    // The measured width alone could be right while the drawing still used the normal font. The
    // wider span of drawn columns shows that bold is applied in both steps.
    EXPECT_GT(boldInk.columns, plainInk.columns);
    // Both lines hold the same word starting at the same column, so the second repeats the first
    // pixel for pixel and the ink doubles exactly, while the column span stays the same.
    EXPECT_EQ(twoLinesInk.pixels, 2 * plainInk.pixels);
    EXPECT_EQ(twoLinesInk.columns, plainInk.columns);
}

TEST(SpecialControls, ToolbarListItemsForListedBarsOnly)
{
    CUTKCommandBars bars;
    auto* standard = new CUTKToolBar();
    standard->SetTitle(L"Standard");
    standard->SetCloseable(TRUE);
    auto* hidden = new CUTKToolBar();  // not closeable: not listed
    hidden->SetTitle(L"Hidden");
    hidden->SetCloseable(FALSE);
    auto* format = new CUTKToolBar();
    format->SetTitle(L"Format & Style");
    format->SetCloseable(TRUE);
    auto* noMenu = new CUTKToolBar();  // no context menu: not listed
    noMenu->SetTitle(L"No menu");
    noMenu->SetCloseable(TRUE);
    noMenu->SetContextMenuPresent(FALSE);
    auto* menuBar = new CUTKCommandBar();
    // Links the menu bar to the collection that the placeholder will list from.
    menuBar->SetCommandBars(&bars);
    // The pointers have different static types, so the list's element type is spelled out. The
    // order matters as well: it gives Standard index 1 and Format & Style index 3, which are the
    // tags expected below.
    for (CUTKCommandBar* bar : std::initializer_list<CUTKCommandBar*>{menuBar, standard, hidden,
                                                                      format, noMenu})
        bars.Add(bar);

    CUTKControls* controls = menuBar->GetControls();
    controls->Add(utkControlButton, 200, L"", -1, FALSE)->SetCaption(L"Status Bar");
    auto* placeholder = new CUTKControlToolbars();
    controls->InsertAt(placeholder, 0);
    // The id is passed on to every generated item, but the group start goes to the first one
    // alone.
    placeholder->SetID(0xE800);
    placeholder->SetBeginGroup(TRUE);

    // The second round runs on a collection that already holds generated items and must end in the
    // same state.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        placeholder->OnCalcDynamicSize(0);
        // The placeholder, two listed bars and Status Bar. The menu bar and the two bars marked as
        // not listed add nothing.
        ASSERT_EQ(4, controls->GetCount());
        EXPECT_NE(0u, placeholder->GetHideFlags() & utkHideGeneric);
        struct Expected {
            const wchar_t* caption;
            DWORD_PTR tag;
            CUTKCommandBar* bar;
        };
        const Expected expected[] = {{L"Standard", 1, standard}, {L"Format && Style", 3, format}};
        for (int i = 0; i < 2; ++i) {
            CUTKControl* item = controls->GetAt(1 + i);
            EXPECT_TRUE(item->IsTemporary());
            EXPECT_EQ(CString(expected[i].caption), item->GetCaption());
            EXPECT_EQ(expected[i].tag, item->GetTag());
            EXPECT_EQ(0xE800, item->GetID());
            EXPECT_EQ(i == 0, item->GetBeginGroup() != FALSE);
            // The check mark mirrors the bar's visibility. Both values are reduced to bool first,
            // since two BOOLs can be true and still differ.
            EXPECT_EQ(expected[i].bar->IsVisible() != FALSE, item->GetChecked() != FALSE);
            // Items pass for plain buttons and clone into them.
            EXPECT_EQ(RUNTIME_CLASS(CUTKControlButton), item->GetRuntimeClass());
            CUTKControl* clone = item->Clone();
            EXPECT_EQ(RUNTIME_CLASS(CUTKControlButton), clone->GetRuntimeClass());
            EXPECT_EQ(item->GetCaption(), clone->GetCaption());
            clone->InternalRelease();
        }
        EXPECT_EQ(CString(L"Status Bar"), controls->GetAt(3)->GetCaption());
    }
    // The bars leave the collection before the test gives up its own references, so the collection
    // is not left holding bars that may be gone.
    bars.RemoveAll();
    for (CUTKCommandBar* bar : std::initializer_list<CUTKCommandBar*>{menuBar, standard, hidden,
                                                                      format, noMenu})
        bar->InternalRelease();
}

namespace {

// A strip image of one icon: a green border around red.
void AddBitmapIcon(UINT id, int cx, int cy)
{
    DrawCanvas strip(cx, cy, RGB(0, 255, 0));
    // Inset by one pixel on each side, which leaves the green border one pixel wide.
    strip.dc()->FillSolidRect(1, 1, cx - 2, cy - 2, RGB(255, 0, 0));
    ::GdiFlush();
    CBitmap bitmap;
    // The copy gives CBitmap a handle of its own to delete. Attaching the canvas's bitmap directly
    // would have two owners delete the same handle.
    bitmap.Attach(::CopyImage(strip.bitmap(), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    const UINT ids[] = {id};
    EXPECT_TRUE(GetImageManager()->SetIconsFromBitmap(&bitmap, ids, 1, cx, cy, 0, FALSE));
}

}  // namespace

TEST(SpecialControls, BitmapTakesTheImageManagersWidthOneImageAtItsOwnSize)
{
    // Width 1 asks the image manager for the image it keeps for that width: the widest.
    constexpr UINT kId = 4711;
    auto* picture = new CUTKControlBitmap();
    picture->SetID(kId);
    EXPECT_EQ(CSize(0, 0), picture->GetSize(nullptr));  // no image yet
    // The smaller image goes in first, so 24 by 16 is the result of choosing by width and not of
    // taking the first one registered.
    AddBitmapIcon(kId, 12, 8);
    AddBitmapIcon(kId, 24, 16);
    const CSize size = picture->GetSize(nullptr);
    EXPECT_EQ(GetImageManager()->GetImage(kId, 1)->GetExtent(), size);
    EXPECT_EQ(CSize(24, 16), size);
    picture->SetRect(CRect(5, 5, 60, 40));  // larger than the image: drawn at its own size
    DrawCanvas canvas(70, 50, kPaperWhite);
    picture->Draw(canvas.dc());
    // The canvas coordinates are the rectangle's corner plus a point in the image. (22, 14) is the
    // last red pixel before the border at column 23 and row 15.
    EXPECT_EQ(RGB(255, 0, 0), canvas.At(5 + 5, 5 + 4));
    EXPECT_EQ(RGB(255, 0, 0), canvas.At(5 + 22, 5 + 14));
    // Column 25 and row 17 lie past the 24 by 16 image but within the rectangle, so they would be
    // coloured if the picture were stretched to fill it.
    EXPECT_EQ(kPaperWhite, canvas.At(5 + 25, 5 + 4));
    EXPECT_EQ(kPaperWhite, canvas.At(5 + 5, 5 + 17));
    EXPECT_EQ(kPaperWhite, canvas.At(4, 4));
    picture->m_selected = 1;
    // Like the label, a bitmap does not report itself as selected.
    EXPECT_EQ(0, picture->GetSelected());
    picture->InternalRelease();
}

namespace {

// An OLE object that offers verbs and a short type name, nothing else.
class FakeOleObject : public IOleObject {
public:
    struct Verb {
        LONG id;
        const wchar_t* name;
        DWORD attributes;
    };
    explicit FakeOleObject(std::vector<Verb> verbs) : m_verbs(std::move(verbs)) {}

    // Walks its own copy of the verbs, so it does not depend on the lifetime of the object that
    // created it. It lives on the heap, starts with one reference for its receiver and deletes
    // itself when the last one is released.
    class VerbEnum final : public IEnumOLEVERB {
    public:
        explicit VerbEnum(const std::vector<Verb>& verbs) : m_verbs(verbs) {}
        virtual ~VerbEnum() = default;
        HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override
        {
            if (riid == IID_IUnknown || riid == IID_IEnumOLEVERB) {
                *out = this;
                // A successful query hands out a new reference that the caller must release. The
                // failing path clears the out pointer, as COM requires.
                AddRef();
                return S_OK;
            }
            *out = nullptr;
            return E_NOINTERFACE;
        }
        ULONG STDMETHODCALLTYPE AddRef() override { return ++m_refs; }
        ULONG STDMETHODCALLTYPE Release() override
        {
            const ULONG refs = --m_refs;
            if (refs == 0)
                delete this;
            return refs;
        }
        // Fills up to count entries from where the last call stopped. With four verbs read one at
        // a time, the fifth call fetches 0 and returns S_FALSE, which ends the caller's loop.
        HRESULT STDMETHODCALLTYPE Next(ULONG count, LPOLEVERB verbs, ULONG* fetched) override
        {
            ULONG n = 0;
            for (; n < count && m_next < m_verbs.size(); ++n, ++m_next) {
                const Verb& v = m_verbs[m_next];
                // The terminator is included: "&Edit" has 5 characters, so 6 wide characters or 12
                // bytes are copied.
                const size_t bytes = (wcslen(v.name) + 1) * sizeof(wchar_t);
                // By the COM convention the receiver frees the name with CoTaskMemFree, so it has
                // to come from the matching allocator and each call needs a fresh copy.
                auto* name = static_cast<LPOLESTR>(::CoTaskMemAlloc(bytes));
                memcpy(name, v.name, bytes);
                verbs[n] = {v.id, name, 0, v.attributes};
            }
            // COM lets a caller that asks for a single element pass null here.
            if (fetched != nullptr)
                *fetched = n;
            return n == count ? S_OK : S_FALSE;
        }
        HRESULT STDMETHODCALLTYPE Skip(ULONG) override { return E_NOTIMPL; }
        HRESULT STDMETHODCALLTYPE Reset() override
        {
            m_next = 0;
            return S_OK;
        }
        HRESULT STDMETHODCALLTYPE Clone(IEnumOLEVERB**) override { return E_NOTIMPL; }

    private:
        std::vector<Verb> m_verbs;
        size_t m_next = 0;
        ULONG m_refs = 1;
    };

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override
    {
        if (riid == IID_IUnknown || riid == IID_IOleObject) {
            *out = this;
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++m_refs; }
    ULONG STDMETHODCALLTYPE Release() override { return --m_refs; }  // owned by the test
    HRESULT STDMETHODCALLTYPE SetClientSite(IOleClientSite*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetClientSite(IOleClientSite**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetHostNames(LPCOLESTR, LPCOLESTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Close(DWORD) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetMoniker(DWORD, IMoniker*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetMoniker(DWORD, DWORD, IMoniker**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE InitFromData(IDataObject*, BOOL, DWORD) override
    {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE GetClipboardData(DWORD, IDataObject**) override
    {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE DoVerb(LONG, LPMSG, IOleClientSite*, LONG, HWND, LPCRECT) override
    {
        return E_NOTIMPL;
    }
    // The new enumerator already carries the reference that passes to the caller, so no AddRef is
    // needed here.
    HRESULT STDMETHODCALLTYPE EnumVerbs(IEnumOLEVERB** verbs) override
    {
        *verbs = new VerbEnum(m_verbs);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Update() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE IsUpToDate() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetUserClassID(CLSID*) override { return E_NOTIMPL; }
    // Answers for the short type name alone, the word that ends up in the menu caption. The string
    // is allocated for the caller to free, and sizeof counts its terminator too.
    HRESULT STDMETHODCALLTYPE GetUserType(DWORD form, LPOLESTR* type) override
    {
        if (form != USERCLASSTYPE_SHORT)
            return E_INVALIDARG;
        *type = static_cast<LPOLESTR>(::CoTaskMemAlloc(sizeof(L"Sheet")));
        memcpy(*type, L"Sheet", sizeof(L"Sheet"));
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetExtent(DWORD, SIZEL*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetExtent(DWORD, SIZEL*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Advise(IAdviseSink*, DWORD*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Unadvise(DWORD) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE EnumAdvise(IEnumSTATDATA**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetMiscStatus(DWORD, DWORD*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetColorScheme(LOGPALETTE*) override { return E_NOTIMPL; }

    // Public so that a test can check the balance: starting at 1, it must be 1 again once the
    // client item has let go.
    ULONG m_refs = 1;

private:
    std::vector<Verb> m_verbs;
};

// Reads by position, because an entry that opens a submenu has no usable command id. If the call
// fails, the zeroed buffer yields an empty string.
CString MenuText(HMENU menu, UINT position)
{
    wchar_t text[256] = {};
    ::GetMenuStringW(menu, position, text, 256, MF_BYPOSITION);
    return CString(text);
}

}  // namespace

TEST(SpecialControls, ObjectVerbsInTheEditMenu)
{
    constexpr DWORD kOnMenu = OLEVERBATTRIB_ONCONTAINERMENU;
    // Two of the four verbs must be left out for different reasons: "Hidden" has a negative id
    // although its attribute allows it on the menu, and "Not on menu" lacks the attribute.
    FakeOleObject two({{0, L"&Edit", kOnMenu}, {-1, L"Hidden", kOnMenu}, {1, L"&Open", kOnMenu},
                       {2, L"Not on menu", 0}});
    FakeOleObject one({{0, L"&Play", kOnMenu}});
    COleClientItem item;
    {
        item.SetObject(&two);
        EXPECT_EQ(static_cast<UINT>(COleClientItem::loadedState), item.GetItemState());
        CMenu menu;
        ASSERT_TRUE(menu.CreatePopupMenu());
        AfxOleSetEditMenu(&item, &menu, 0, 0xE210, 0xE21F);
        ASSERT_EQ(1, ::GetMenuItemCount(menu.GetSafeHmenu()));
        // With several verbs the entry is named after the object's short type and opens a submenu
        // holding them.
        EXPECT_EQ(CString(L"Sheet &Object"), MenuText(menu.GetSafeHmenu(), 0));
        HMENU verbs = ::GetSubMenu(menu.GetSafeHmenu(), 0);
        ASSERT_NE(nullptr, verbs);
        ASSERT_EQ(2, ::GetMenuItemCount(verbs));
        EXPECT_EQ(CString(L"&Edit"), MenuText(verbs, 0));
        EXPECT_EQ(CString(L"&Open"), MenuText(verbs, 1));
        // Command ids start at the first id of the range passed in, so verbs 0 and 1 become 0xE210
        // and 0xE211.
        EXPECT_EQ(0xE210u, ::GetMenuItemID(verbs, 0));
        EXPECT_EQ(0xE211u, ::GetMenuItemID(verbs, 1));
        menu.DestroyMenu();
    }
    {
        // Setting a new object also makes the item drop its references to the previous one, which
        // the counts at the end confirm.
        item.SetObject(&one);
        CMenu menu;
        ASSERT_TRUE(menu.CreatePopupMenu());
        AfxOleSetEditMenu(&item, &menu, 0, 0xE210, 0xE21F);
        ASSERT_EQ(1, ::GetMenuItemCount(menu.GetSafeHmenu()));
        EXPECT_EQ(nullptr, ::GetSubMenu(menu.GetSafeHmenu(), 0));
        // A single verb needs no submenu: its name is put before the type, and the entry itself
        // carries the first command id.
        EXPECT_EQ(CString(L"&Play Sheet &Object"), MenuText(menu.GetSafeHmenu(), 0));
        EXPECT_EQ(0xE210u, ::GetMenuItemID(menu.GetSafeHmenu(), 0));
        menu.DestroyMenu();
    }
    item.SetObject(nullptr);
    // Each reference taken while the menus were built has been returned, leaving the one each fake
    // started with.
    EXPECT_EQ(1u, two.m_refs);
    EXPECT_EQ(1u, one.m_refs);
}

TEST(SpecialControls, ObjectVerbsPlaceholderMakesOnePopupOfTheSelectedItem)
{
    constexpr DWORD kOnMenu = OLEVERBATTRIB_ONCONTAINERMENU;
    FakeOleObject object({{0, L"&Edit", kOnMenu}, {1, L"&Open", kOnMenu}});
    auto* document = new COleDocument();
    COleClientItem item(document);
    item.SetObject(&object);
    SelectingView view;
    // From here a chain is built that leads from the menu bar through its owner frame to the
    // active view, and on to the document and the item selected there. Without one of these links
    // no object would be found.
    document->AddView(&view);
    view.m_selected = {&item};
    CFrameWnd frame;  // no window: only its active view is asked
    frame.SetActiveView(&view, FALSE);

    auto* menuBar = new CUTKCommandBar();
    menuBar->SetOwnerWindow(&frame);
    CUTKControls* controls = menuBar->GetControls();
    auto* placeholder = new CUTKControlOleItems();
    controls->InsertAt(placeholder, 0);
    controls->Add(utkControlButton, 300, L"", -1, FALSE)->SetCaption(L"Links");

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        placeholder->OnCalcDynamicSize(0);
        // The placeholder, one popup and Links. The second round must replace the popup and not
        // add another.
        ASSERT_EQ(3, controls->GetCount());
        CUTKControl* popup = controls->GetAt(1);
        EXPECT_TRUE(popup->IsTemporary());
        EXPECT_EQ(static_cast<int>(utkControlPopup), popup->GetType());
        EXPECT_EQ(CString(L"OLEMENUPOPUP"), popup->GetParameter());
        EXPECT_EQ(CString(L"Sheet &Object"), popup->GetCaption());
        // The verbs sit on the popup's own command bar and not in the menu bar's collection, which
        // is why they do not count among the 3 above.
        CUTKCommandBar* verbs = CUTKCommandBar::FromSite(popup->GetCommandBarSite());
        ASSERT_NE(nullptr, verbs);
        ASSERT_EQ(2, verbs->GetControls()->GetCount());
        EXPECT_EQ(0xE210, verbs->GetControls()->GetAt(0)->GetID());
        EXPECT_EQ(0xE211, verbs->GetControls()->GetAt(1)->GetID());
        EXPECT_EQ(CString(L"Links"), controls->GetAt(2)->GetCaption());
    }
    // In-place active: no verbs.
    item.m_nItemState = COleClientItem::activeState;
    placeholder->OnCalcDynamicSize(0);
    // The earlier popup is removed and none takes its place, leaving the placeholder and Links.
    EXPECT_EQ(2, controls->GetCount());

    // The frame gives up the view, and the item its object and document, while all of them still
    // exist, so that no destructor at the end of the test follows a link to something already
    // destroyed.
    frame.SetActiveView(nullptr, FALSE);
    menuBar->InternalRelease();
    item.SetObject(nullptr);
    document->RemoveItem(&item);
    view.m_selected.clear();
}

TEST(SpecialControls, ProgressControlDrawsThroughItsPaintManager)
{
    // Without a bar the process-wide (Default) theme draws: the flat bar.
    auto* progress = new CUTKControlProgress();
    ASSERT_NE(nullptr, progress->GetProgressPaintManager());
    // The rectangle is 104 pixels wide. Two pixels at each side are not part of the bar, which
    // leaves 100, so position 50 fills 50 of them, from x = 5 to x = 54.
    progress->SetRect(CRect(3, 2, 107, 18));
    progress->SetPos(50);
    DrawCanvas canvas(120, 24, kPaperWhite);
    progress->Draw(canvas.dc());
    const COLORREF fill = GetColorManager()->GetColor(13);
    int filled = 0;
    // Counts along one row near the bar's middle, clear of its top and bottom edges.
    for (int x = 0; x < 120; ++x) {
        if (canvas.At(x, 10) == fill)
            ++filled;
    }
    EXPECT_EQ(50, filled);
    EXPECT_EQ(fill, canvas.At(5, 10));
    EXPECT_EQ(fill, canvas.At(54, 10));
    // The first pixel after the filled part shows the empty bar's colour, 106 is the last column
    // of the rectangle and carries the edge colour, and 107 is already outside.
    EXPECT_EQ(GetColorManager()->GetColor(15), canvas.At(55, 10));
    EXPECT_EQ(GetColorManager()->GetColor(16), canvas.At(106, 10));
    EXPECT_EQ(kPaperWhite, canvas.At(107, 10));
    progress->InternalRelease();
}

TEST(SpecialControls, PlaceholdersShowThemselvesInCustomisationMode)
{
    CRecentFileList list(0, L"Recent File List", L"File%d", 4);
    list.Add(L"C:\\work\\one.txt");
    CUTKCommandBars bars;
    auto* menuBar = new CUTKCommandBar();
    menuBar->SetCommandBars(&bars);
    CUTKControls* controls = menuBar->GetControls();
    auto* recent = new TestRecentFiles();
    recent->m_list = &list;
    controls->InsertAt(recent, 0);
    auto* toolbars = new CUTKControlToolbars();
    controls->InsertAt(toolbars, 1);

    recent->OnCalcDynamicSize(0);
    // The first placeholder, its one file and the toolbar placeholder, which has not been expanded
    // yet.
    ASSERT_EQ(3, controls->GetCount());
    EXPECT_NE(0u, recent->GetHideFlags() & utkHideGeneric);

    // Customising: the generated items go, the placeholders show as ordinary (enabled) items.
    bars.SetCustomizeMode(TRUE);
    // Disabled here, and the other placeholder hidden below, so that the checks prove both states
    // are actively reset in customisation mode.
    recent->SetEnabled(FALSE);
    recent->OnCalcDynamicSize(0);
    toolbars->SetHideFlags(utkHideGeneric);
    toolbars->OnCalcDynamicSize(0);
    // The file item from the earlier expansion is gone, and the toolbar placeholder moves back to
    // index 1.
    ASSERT_EQ(2, controls->GetCount());
    EXPECT_EQ(recent, controls->GetAt(0));
    EXPECT_EQ(toolbars, controls->GetAt(1));
    EXPECT_EQ(0u, recent->GetHideFlags());
    EXPECT_TRUE(recent->GetEnabled());
    EXPECT_EQ(0u, toolbars->GetHideFlags());
    bars.SetCustomizeMode(FALSE);
    menuBar->InternalRelease();
}
