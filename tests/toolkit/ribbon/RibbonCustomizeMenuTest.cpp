// The quick-access customise menu: which items it shows, enables and checks for each kind of
// control and state of the ribbon (a table), the command list of the original controls, and
// adding and removing through the ribbon's execute message on a real ribbon window, where a
// record whose control is not one of the ribbon's popups is ignored.
#include "platform/framework/frame/CFrameWnd.h"
#include "tests/toolkit/ribbon/RibbonStateTestRibbon.h"
#include "toolkit/commandbars/CUTKPopupBar.h"
#include "toolkit/controls/CUTKControlButton.h"
#include "toolkit/ribbon/bar/CUTKRibbonQuickAccessPopups.h"
#include "toolkit/ribbon/site/RibbonIds.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace orvane::test;

namespace {

using Ids = TestRibbonIds;

struct Manager {
    Manager() : bars(new CUTKCommandBars) {}
    ~Manager() { bars->InternalRelease(); }
    CUTKCommandBars* bars;
};

// One reference of the test's to a bar it made, of the class it was made as.
template <class Bar>
struct Held {
    explicit Held(Bar* b) : bar(b) {}
    ~Held()
    {
        if (bar != nullptr)
            bar->InternalRelease();
    }
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;
    Bar* bar;
};

// The state of one menu item: "-" absent, else visible, enabled and checked as three digits.
std::string ItemState(CUTKPopupBar* menu, int id)
{
    CUTKControl* item = menu->GetControls()->FindControlById(id);
    if (item == nullptr)
        return "-";
    return std::to_string(item->IsVisible() ? 1 : 0) + std::to_string(item->GetEnabled() ? 1 : 0) +
           std::to_string(item->GetChecked() ? 1 : 0);
}

// The items of the control menu in a fixed order: remove, add, more, below, above, minimise,
// command list, heading.
std::string MenuStates(CUTKPopupBar* menu)
{
    std::string out;
    for (int id : {kRibbonIdQuickAccessRemove, kRibbonIdQuickAccessAdd, kRibbonIdQuickAccessMore,
                   kRibbonIdQuickAccessBelow, kRibbonIdQuickAccessAbove, kRibbonIdMinimize,
                   kRibbonIdCommandList, kRibbonIdCommandListHeading})
        out += ItemState(menu, id) + " ";
    return out;
}

}  // namespace

TEST(RibbonCustomizeMenu, ItemsPerKindOfControlAsATable)
{
    struct Row {
        const char* kind;
        // The control the menu is for, from a filled ribbon; may change the ribbon first.
        CUTKControl* (*pick)(CUTKRibbonBar* ribbon);
        const char* expected;
    };
    const Row rows[] = {
        {"quick-access control",
         [](CUTKRibbonBar* r) { return r->GetQuickAccessControls()->GetAt(1); },
         "110 000 110 110 010 110 - - "},
        {"group control",
         [](CUTKRibbonBar* r) { return r->GetControls()->FindControlById(Ids::kCut); },
         "010 110 110 110 010 110 - - "},
        {"group control already in quick access",
         [](CUTKRibbonBar* r) { return r->FindGroup(Ids::kClipboardGroup)->GetAt(0); },
         "010 100 110 110 010 110 - - "},
        {"flag 0x10",
         [](CUTKRibbonBar* r) {
             CUTKControl* c = r->GetControls()->Add(utkControlButton, 5000);
             c->SetFlags(kRibbonFlagNoQuickAccess);
             return c;
         },
         "010 000 110 110 010 110 - - "},
        {"temporary",
         [](CUTKRibbonBar* r) {
             return r->GetControls()->Add(utkControlButton, 5001, L"", -1, TRUE);
         },
         "010 010 110 110 010 110 - - "},
        {"minimised ribbon",
         [](CUTKRibbonBar* r) {
             r->SetMinimized(TRUE);
             return r->GetControls()->FindControlById(Ids::kCut);
         },
         "010 110 110 110 010 111 - - "},
        {"quick access below",
         [](CUTKRibbonBar* r) {
             r->ShowQuickAccessBelow(TRUE);
             return r->GetControls()->FindControlById(Ids::kCut);
         },
         "010 110 110 010 110 110 - - "},
        {"ribbon without tabs",
         [](CUTKRibbonBar* r) {
             r->GetTabControl()->DeleteAllItems();
             return r->GetQuickAccessControls()->GetAt(2);
         },
         "110 000 110 110 010 100 - - "},
    };
    for (const Row& row : rows) {
        Manager manager;
        Held ribbonHeld(MakeTestRibbon(manager.bars));
        CUTKRibbonBar* ribbon = ribbonHeld.bar;
        CUTKControl* control = row.pick(ribbon);
        ASSERT_NE(control, nullptr) << row.kind;
        Held menu(ribbon->CreateQuickAccessCustomizeMenu(control));
        ASSERT_NE(menu.bar, nullptr) << row.kind;
        EXPECT_EQ(MenuStates(menu.bar), row.expected) << row.kind;
        EXPECT_EQ(ribbon->GetCustomizeTarget(), control) << row.kind;
    }
}

TEST(RibbonCustomizeMenu, MinimiseIsCheckedWhileMinimised)
{
    Manager manager;
    Held held(MakeTestRibbon(manager.bars));
    CUTKRibbonBar* ribbon = held.bar;
    ribbon->SetMinimized(TRUE);
    Held menu(ribbon->CreateQuickAccessCustomizeMenu(ribbon->GetQuickAccessControls()->GetAt(0)));
    ASSERT_NE(menu.bar, nullptr);
    EXPECT_EQ(ItemState(menu.bar, kRibbonIdMinimize), "111");
}

TEST(RibbonCustomizeMenu, TheDropDownListsTheOriginalControlsCheckedWhenPresent)
{
    Manager manager;
    Held held(MakeTestRibbon(manager.bars));
    CUTKRibbonBar* ribbon = held.bar;
    CUTKRibbonQuickAccessControls* quick = ribbon->GetQuickAccessControls();
    quick->CreateOriginalControls();  // Paste, Undo, Redo as the program's own set
    quick->Remove(quick->GetAt(1));   // Undo taken out by the user
    Held menu(ribbon->CreateQuickAccessCustomizeMenu(ribbon->GetQuickAccessCustomizeButton()));
    ASSERT_NE(menu.bar, nullptr);
    auto* popup = menu.bar;
    std::string entries;
    for (int i = 0; i < popup->GetControls()->GetCount(); ++i) {
        auto* entry = dynamic_cast<CUTKRibbonBar::CControlQuickAccessCommand*>(
            popup->GetControls()->GetAt(i));
        if (entry != nullptr)
            entries += Narrow(entry->GetCaption()) + "=" + std::to_string(entry->GetChecked()) + " ";
    }
    EXPECT_EQ(entries, "&Paste=1 &Undo=0 &Redo=1 ");
    CUTKControl* heading = popup->GetControls()->FindControlById(kRibbonIdCommandListHeading);
    ASSERT_NE(heading, nullptr);
    EXPECT_EQ(heading->GetType(), utkControlLabel);
    EXPECT_TRUE(heading->IsVisible());
    EXPECT_TRUE(heading->GetDefaultItem());

    // Choosing the unchecked entry puts Undo back at the end; the checked one takes Paste out.
    for (int i = 0; i < popup->GetControls()->GetCount(); ++i) {
        auto* entry = dynamic_cast<CUTKRibbonBar::CControlQuickAccessCommand*>(
            popup->GetControls()->GetAt(i));
        if (entry != nullptr && entry->GetOriginal()->GetID() != Ids::kRedo)
            entry->OnExecute();
    }
    std::string ids;
    for (int i = 0; i < quick->GetCount(); ++i)
        ids += std::to_string(quick->GetAt(i)->GetID()) + " ";
    EXPECT_EQ(ids, "3003 3002 ");
}

TEST(RibbonCustomizeMenu, ANonCustomizableQuickAccessOffersNeitherAddNorRemove)
{
    Manager manager;
    Held held(MakeTestRibbon(manager.bars));
    CUTKRibbonBar* ribbon = held.bar;
    ribbon->SetQuickAccessCustomizable(FALSE);
    for (BOOL customizeAvail : {FALSE, TRUE}) {
        manager.bars->EnableCustomization(customizeAvail);
        Held menu(ribbon->CreateQuickAccessCustomizeMenu(
            ribbon->GetControls()->FindControlById(Ids::kCut)));
        ASSERT_NE(menu.bar, nullptr);
        auto* popup = menu.bar;
        EXPECT_EQ(ItemState(popup, kRibbonIdQuickAccessRemove), "010");
        EXPECT_EQ(ItemState(popup, kRibbonIdQuickAccessAdd), "010");
        CUTKControl* more = popup->GetControls()->FindControlById(kRibbonIdQuickAccessMore);
        ASSERT_NE(more, nullptr);
        EXPECT_EQ(more->IsVisible(), customizeAvail);
        if (customizeAvail) {
            EXPECT_EQ(Narrow(more->GetCaption()), "&Customize...");
        }
    }
}

TEST(RibbonCustomizeMenu, AddAndRemoveThroughTheExecuteMessage)
{
    CFrameWnd* frame = new CFrameWnd;
    ASSERT_TRUE(frame->Create(nullptr, L"ribbon customise", WS_OVERLAPPEDWINDOW,
                              CRect(40, 40, 840, 440)));
    Manager manager;
    manager.bars->SetSite(frame);
    manager.bars->EnableDocking();
    auto* ribbon = static_cast<CUTKRibbonBar*>(
        manager.bars->Add(L"Ribbon", utkBarTop, RUNTIME_CLASS(CUTKRibbonBar)));
    ASSERT_NE(ribbon, nullptr);
    ASSERT_NE(ribbon->GetSafeHwnd(), nullptr);
    FillTestRibbon(ribbon);
    CUTKRibbonQuickAccessControls* quick = ribbon->GetQuickAccessControls();
    ASSERT_EQ(quick->GetCount(), 3);

    // Add: the menu for Cut, its add item executed as a click would.
    CUTKControl* cut = ribbon->GetControls()->FindControlById(Ids::kCut);
    {
        Held menu(ribbon->CreateQuickAccessCustomizeMenu(cut));
        ASSERT_NE(menu.bar, nullptr);
        CUTKControl* add = menu.bar->GetControls()->FindControlById(kRibbonIdQuickAccessAdd);
        ASSERT_NE(add, nullptr);
        add->OnExecute();
    }
    ASSERT_EQ(quick->GetCount(), 4);
    CUTKControl* copy = quick->GetAt(3);
    EXPECT_EQ(copy->GetID(), Ids::kCut);
    EXPECT_NE(copy, cut);
    EXPECT_EQ(copy->GetControlGroup(), nullptr);
    EXPECT_TRUE(copy->IsVisible());
    EXPECT_FALSE(copy->GetBeginGroup());
    EXPECT_EQ(copy->GetControls(), ribbon->GetControls());
    EXPECT_EQ(DescribeBarOrder(ribbon, 5), "3100 1001 3002 3003 1002 ");

    // A record of a control that is none of the ribbon's popups' is not read.
    CUTKControlButton stranger;
    stranger.SetID(kRibbonIdQuickAccessRemove);
    NMUTKCONTROL record{};
    record.pControl = &stranger;
    EXPECT_EQ(ribbon->SendMessage(kRibbonMsgExecute, kRibbonIdQuickAccessRemove,
                                  reinterpret_cast<LPARAM>(&record)),
              0);
    EXPECT_EQ(quick->GetCount(), 4);

    // Remove: the menu for the copy, its remove item.
    {
        Held menu(ribbon->CreateQuickAccessCustomizeMenu(copy));
        ASSERT_NE(menu.bar, nullptr);
        CUTKControl* remove = menu.bar->GetControls()->FindControlById(kRibbonIdQuickAccessRemove);
        ASSERT_NE(remove, nullptr);
        EXPECT_TRUE(remove->IsVisible());
        remove->OnExecute();
    }
    EXPECT_EQ(quick->GetCount(), 3);
    EXPECT_EQ(DescribeBarOrder(ribbon, 4), "3100 1001 3002 3003 ");
    EXPECT_EQ(ribbon->GetControls()->FindControl(0, Ids::kCut, FALSE, FALSE), cut);

    // Below and above come back to the bar as commands.
    ribbon->SendMessage(WM_COMMAND, kRibbonIdQuickAccessBelow, 0);
    EXPECT_TRUE(ribbon->IsQuickAccessBelow());
    ribbon->SendMessage(WM_COMMAND, kRibbonIdQuickAccessAboveAlias, 0);
    EXPECT_FALSE(ribbon->IsQuickAccessBelow());

    manager.bars->RemoveAll();
    frame->DestroyWindow();
}
