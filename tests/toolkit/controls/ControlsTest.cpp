// The control collection: its index/collection/parent invariant, the factory, type changes in
// place, keyboard order, look-ups, the snapshot before customisation, and the import of a real
// menu resource with a real site window answering 0x285E and 0x285F.
#include "toolkit/controls/CUTKControls.h"

#include "tests/toolkit/controls/ControlTestResource.h"
#include "tests/toolkit/controls/ControlTestSite.h"
#include "toolkit/commandbars/CUTKCommandBar.h"
#include "toolkit/commandbars/CUTKCommandBars.h"
#include "toolkit/commandbars/CUTKPopupBar.h"
#include "toolkit/common/CUTKPropExchangeArchive.h"
#include "toolkit/controls/CUTKControlButton.h"
#include "toolkit/controls/CUTKControlCheckBox.h"
#include "toolkit/controls/CUTKControlCustom.h"
#include "toolkit/controls/CUTKControlLabel.h"
#include "toolkit/controls/CUTKControlOleItems.h"
#include "toolkit/controls/CUTKControlPopup.h"
#include "toolkit/controls/CUTKControlRadioButton.h"
#include "toolkit/controls/CUTKControlRecentFileList.h"
#include "toolkit/controls/CUTKControlToolbars.h"
#include "toolkit/controls/CUTKControlWindowList.h"
#include "toolkit/controls/CUTKControlWorkspaceActions.h"
#include "toolkit/controls/CUTKControl.h"
#include "toolkit/controls/CUTKControlAction.h"
#include "toolkit/controls/CUTKControlActions.h"
#include "toolkit/controls/CUTKOriginalControls.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

using orvane::test::ControlTestSite;

// Checks the control collection on its own, under a bar, through an in-memory archive and against
// real menus. Held gives back one reference when it goes out of scope, so an object referenced
// elsewhere outlives it. ExpectInvariant is the shared check after structural changes, and
// StoreControls and LoadControls form a pair that must exchange the same things in the same order.
// In the MenuImport tests the bar reaches a ControlTestSite window through its command bars
// object, so AddMenuItem's messages arrive there and the tests steer the answers through the
// window's callbacks.
struct Release {
    void operator()(CCmdTarget* target) const { target->InternalRelease(); }
};
template <class T>
using Held = std::unique_ptr<T, Release>;

std::wstring W(const CString& text) { return std::wstring(text.GetString()); }

// Pass a null bar for a collection without a parent: each member's site must then lead to no bar.
// An empty collection passes without a single check.
void ExpectInvariant(const CUTKControls& controls, CUTKCommandBar* bar)
{
    for (int i = 0; i < controls.GetCount(); ++i) {
        CUTKControl* control = controls.GetAt(i);
        EXPECT_EQ(i, control->GetIndex());
        EXPECT_EQ(&controls, control->GetControls());
        EXPECT_EQ(bar, CUTKCommandBar::FromSite(control->GetParentSite()));
    }
}

TEST(Controls, InvariantAfterInsertRemoveAndReparent)
{
    Held<CUTKCommandBar> bar(new CUTKCommandBar());
    CUTKControls* controls = bar->GetControls();
    CUTKControl* a = controls->Add(utkControlButton, 1);
    CUTKControl* b = controls->Add(utkControlButton, 2);
    CUTKControl* c = controls->Add(utkControlButton, 3, L"", 0);     // before a
    CUTKControl* d = controls->Add(utkControlButton, 4, L"", 99);    // past the end: appended
    ASSERT_EQ(4, controls->GetCount());
    EXPECT_EQ(c, controls->GetAt(0));
    EXPECT_EQ(a, controls->GetAt(1));
    EXPECT_EQ(d, controls->GetAt(3));
    EXPECT_EQ(nullptr, controls->GetAt(4));
    EXPECT_EQ(nullptr, controls->GetAt(-1));
    ExpectInvariant(*controls, bar.get());

    // Remove lets go of the collection's reference, so this extra one keeps b alive while its
    // cleared links are read.
    b->InternalAddRef();
    controls->Remove(b);
    ExpectInvariant(*controls, bar.get());
    EXPECT_EQ(nullptr, b->GetControls());
    EXPECT_EQ(nullptr, CUTKCommandBar::FromSite(b->GetParentSite()));
    controls->Remove(b);  // no longer a member: ignored
    EXPECT_EQ(3, controls->GetCount());
    b->InternalRelease();

    // A change of parent must reach the members already in the collection, not only those added
    // later.
    controls->SetParent(nullptr);
    ExpectInvariant(*controls, nullptr);
    controls->SetParent(bar.get());
    ExpectInvariant(*controls, bar.get());
    // Three controls are left, at indices 0 to 2, so 7 is past the end and nothing is removed.
    controls->RemoveAt(7);
    EXPECT_EQ(3, controls->GetCount());
}

// Counts its destruction.
class CountedControl : public CUTKControl {
public:
    // The counter is written from the destructor, so it must outlive the control.
    explicit CountedControl(int* destroyed) : m_destroyed(destroyed) {}
    ~CountedControl() override { ++*m_destroyed; }

private:
    int* m_destroyed;
};

// Keeps the controls of one id through RemoveAll, as a ribbon keeps its own parts.
class KeepingControls : public CUTKControls {
public:
    static constexpr int kKeptId = 99;
    // The veto goes by id alone, so a control needs its id before RemoveAll runs. Other ids, such
    // as the button 5 used below, are removed as usual.
    BOOL IsRemoveVetoed(CUTKControl* control) override { return control->GetID() == kKeptId; }
};

// The collection takes over the reference it is given and lets it go exactly once, however
// the control leaves; a control kept through RemoveAll goes with the collection.
TEST(Controls, TheCollectionReleasesItsReferenceOnceHoweverAControlLeaves)
{
    struct Way {
        const char* name;
        int id;
        // Takes the holder itself by reference, so that a way can also release the whole
        // collection and leave the holder empty.
        void (*leave)(Held<CUTKControls>& controls, CUTKControl* control);
    };
    const Way ways[] = {
        {"Remove", 1, [](Held<CUTKControls>& c, CUTKControl* control) { c->Remove(control); }},
        {"RemoveAt", 1,
         [](Held<CUTKControls>& c, CUTKControl* control) { c->RemoveAt(control->GetIndex()); }},
        {"RemoveAll", 1, [](Held<CUTKControls>& c, CUTKControl*) { c->RemoveAll(); }},
        {"the collection released", 1, [](Held<CUTKControls>& c, CUTKControl*) { c.reset(); }},
        {"kept through RemoveAll, then the collection released", KeepingControls::kKeptId,
         [](Held<CUTKControls>& c, CUTKControl* control) {
             c->RemoveAll();
             EXPECT_EQ(c.get(), control->GetControls());
             // The veto keeps the control a member, so two references are expected: the
             // collection's and the one the test added. The reset that follows must give up the
             // first of them.
             EXPECT_EQ(2, control->m_dwRef) << "still the collection's";
             c.reset();
         }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        int destroyed = 0;
        Held<CUTKControls> controls(new KeepingControls());
        controls->Add(utkControlButton, 5);
        auto* control = new CountedControl(&destroyed);
        // Set before the control leaves, because the veto looks at the id: 1 lets RemoveAll take
        // the control, 99 keeps it.
        control->SetID(way.id);
        EXPECT_EQ(control, controls->InsertAt(control, 0));  // takes the creation reference
        EXPECT_EQ(1, control->m_dwRef);
        // Without this reference the control would be destroyed inside leave, and the checks after
        // it would read freed memory.
        control->InternalAddRef();  // the test's, to look at the control afterwards
        way.leave(controls, control);
        EXPECT_EQ(0, destroyed);
        EXPECT_EQ(nullptr, control->GetControls());
        // InternalRelease returns the count that remains. Zero shows that the collection released
        // exactly once: had it not released at all, 1 would be left, and a second release would
        // have destroyed the control earlier.
        EXPECT_EQ(0u, control->InternalRelease()) << "only the test's reference was left";
        EXPECT_EQ(1, destroyed);
    }
}

TEST(Controls, FactoryRefusesUnknownTypes)
{
    CUTKControls controls;
    // The accepted types run from 1 to 11, so 0 and 12 are the nearest values outside. A refused
    // type returns null and adds nothing, which the count of 0 confirms.
    EXPECT_EQ(nullptr, controls.Add(0, 1));
    EXPECT_EQ(nullptr, controls.Add(12, 1));
    EXPECT_EQ(nullptr, controls.Add(-3, 1));
    EXPECT_EQ(0, controls.GetCount());
    for (int type = 1; type <= 11; ++type) {
        CUTKControl* control = controls.Add(type, 100 + type);
        ASSERT_NE(nullptr, control) << type;
        EXPECT_EQ(type, control->GetType());
        EXPECT_TRUE(control->IsKindOf(RUNTIME_CLASS(CUTKControl)));
    }
}

// One call of the factory and the exact class expected from it; temporary is passed on to Add
// because it can change the class for the same id.
struct ClassCase {
    int type;
    int id;
    BOOL temporary;
    CRuntimeClass* cls;
};

TEST(Controls, FactoryMakesTheClassOfEachTypeAndSpecialId)
{
    const ClassCase cases[] = {
        {utkControlButton, 5, FALSE, RUNTIME_CLASS(CUTKControlButton)},
        {utkControlPopup, 0, FALSE, RUNTIME_CLASS(CUTKControlPopup)},
        {utkControlButtonPopup, 0, FALSE, RUNTIME_CLASS(CUTKControlPopup)},
        {utkControlSplitButtonPopup, 0, FALSE, RUNTIME_CLASS(CUTKControlPopup)},
        {utkControlCustom, 6, FALSE, RUNTIME_CLASS(CUTKControlCustom)},
        {utkControlLabel, 7, FALSE, RUNTIME_CLASS(CUTKControlLabel)},
        {utkControlCheckBox, 8, FALSE, RUNTIME_CLASS(CUTKControlCheckBox)},
        {utkControlRadioButton, 9, FALSE, RUNTIME_CLASS(CUTKControlRadioButton)},
        {utkControlButton, 35000, FALSE, RUNTIME_CLASS(CUTKControlWindowList)},
        {utkControlButton, 35002, FALSE, RUNTIME_CLASS(CUTKControlWorkspaceActions)},
        {utkControlButton, 0xE800, FALSE, RUNTIME_CLASS(CUTKControlToolbars)},
        {utkControlButton, 35003, FALSE, RUNTIME_CLASS(CUTKControlRecentFileList)},
        {utkControlButton, 35003, TRUE, RUNTIME_CLASS(CUTKControlButton)},
    };
    // For a button the id can decide the class: 5 gives a plain button, 35000 a window list. The
    // last two cases differ only in the temporary flag, which turns 35003 from a recent file list
    // into a plain button.
    Held<CUTKCommandBar> bar(new CUTKCommandBar());
    for (const ClassCase& c : cases) {
        CUTKControl* control = bar->GetControls()->Add(c.type, c.id, L"", -1, c.temporary);
        ASSERT_NE(nullptr, control) << c.type << " " << c.id;
        // Compares the name of the exact class. IsKindOf would also accept a derived class and so
        // miss a wrong choice between a base and its subclass.
        EXPECT_STREQ(c.cls->m_lpszClassName, control->GetRuntimeClass()->m_lpszClassName)
            << c.type << " " << c.id;
        EXPECT_EQ(c.type, control->GetType());
        if (c.type >= utkControlPopup && c.type <= utkControlSplitButtonPopup) {
            // The factory must attach a popup bar to these types at once, even though this bar has
            // no command bars object set.
            CUTKCommandBar* popupBar = CUTKCommandBar::FromSite(control->GetCommandBarSite());
            ASSERT_NE(nullptr, popupBar);
            EXPECT_TRUE(popupBar->IsKindOf(RUNTIME_CLASS(CUTKPopupBar)));
        }
    }
}

TEST(Controls, CopyRaisesTheWidthToTheMinimum)
{
    class Narrowest : public CUTKControl {
    public:
        int GetCustomizeMinWidth() const override { return 30; }
    };
    Held<CUTKControl> source(new CUTKControl());
    source->SetWidth(10);
    Held<Narrowest> copy(new Narrowest());
    // The copy's own minimum applies: the source's 10 is below 30 and is raised to 30, while the
    // later 50 is above it and is taken over unchanged.
    copy->Copy(source.get());
    EXPECT_EQ(30, copy->GetWidth());
    source->SetWidth(50);
    copy->Copy(source.get());
    EXPECT_EQ(50, copy->GetWidth());
}

TEST(Controls, ADragThatDropsNowhereDeletesAndHandsTheGroupMarkOn)
{
    struct Case {
        int dragged;
        DWORD effect;
        int remaining;
        bool secondGroup;  // begin-group mark of the control now at index 1
        bool firstGroup;   // ... at index 0
    };
    const Case cases[] = {
        {1, DROPEFFECT_NONE, 2, true, false},  // the mark moves to the control after it
        {1, DROPEFFECT_MOVE, 2, true, false},
        {1, DROPEFFECT_COPY, 3, true, false},  // a copy leaves the source in place
        {0, DROPEFFECT_NONE, 2, false, false}, // the new first control loses its mark
    };
    // With controls 1, 2 and 3 and the mark on 2, removing 2 leaves 1 and 3 with the mark now on
    // 3. Removing 1 instead makes the marked 2 the first control, which drops its mark, and 3 at
    // index 1 does not inherit it.
    for (const Case& c : cases) {
        Held<CUTKCommandBar> bar(new CUTKCommandBar());
        CUTKControls* controls = bar->GetControls();
        controls->Add(utkControlButton, 1);
        controls->Add(utkControlButton, 2)->SetBeginGroup(TRUE);
        controls->Add(utkControlButton, 3);
        if (c.dragged == 0) {
            controls->GetAt(0)->SetBeginGroup(FALSE);
            controls->GetAt(1)->SetBeginGroup(TRUE);
        }
        // No pointer to the dragged control is kept across this call, since the effects NONE and
        // MOVE both take it out of the collection. What is left is read by index.
        controls->GetAt(c.dragged)->ApplyCustomizeDragResult(c.effect);
        ASSERT_EQ(c.remaining, controls->GetCount()) << c.effect;
        EXPECT_EQ(c.firstGroup, controls->GetAt(0)->GetBeginGroup() != FALSE) << c.effect;
        EXPECT_EQ(c.secondGroup, controls->GetAt(1)->GetBeginGroup() != FALSE) << c.effect;
        ExpectInvariant(*controls, bar.get());
    }
}

TEST(Controls, TheControlAnswersIAccessibleAndItsRedrawQuery)
{
    Held<CUTKControl> control(new CUTKControl());
    control->SetCaption(L"&Name");
    IAccessible* accessible = nullptr;
    // ExternalQueryInterface returns a DWORD, hence the cast of S_OK. On success the caller owns a
    // reference on the interface and has to release it.
    ASSERT_EQ(static_cast<DWORD>(S_OK),
              control->ExternalQueryInterface(&IID_IAccessible, reinterpret_cast<void**>(&accessible)));
    ASSERT_NE(nullptr, accessible);
    VARIANT self;
    ::VariantInit(&self);
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR name = nullptr;
    EXPECT_EQ(S_OK, accessible->get_accName(self, &name));
    // The accessible name leaves out the ampersand that marks the mnemonic in the caption.
    EXPECT_EQ(std::wstring(L"Name"), std::wstring(name));
    ::SysFreeString(name);
    accessible->Release();
    // With the code -2 the first argument selects the question: 1 is answered with TRUE and 2 with
    // FALSE. Both pointers may be null here.
    EXPECT_TRUE(control->OnCmdMsg(1, -2, nullptr, nullptr));
    EXPECT_FALSE(control->OnCmdMsg(2, -2, nullptr, nullptr));
}

using Bytes = std::vector<BYTE>;

// Writes the collection to memory and returns the bytes. The param travels in m_dwData, which is
// set before the first exchange, and the schema is written ahead of the controls because
// LoadControls reads it first.
Bytes StoreControls(CUTKControls* controls, UTK_COMMANDBARS_PROPEXCHANGE_PARAM* param)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        CUTKPropExchangeArchive px(ar);
        px.m_dwData = reinterpret_cast<DWORD_PTR>(param);
        px.ExchangeSchema();
        controls->DoPropExchange(&px);
        // Closing flushes what the archive still buffers into the file; the length and the data
        // are only complete after that.
        ar.Close();
    }
    // Read before Detach, which hands the buffer over and leaves the file empty.
    const UINT length = static_cast<UINT>(file.GetLength());
    BYTE* data = file.Detach();
    Bytes bytes(data, data + length);
    // CMemFile allocates its buffer with the C runtime by default, so the detached block is given
    // back with free, not delete.
    std::free(data);
    return bytes;
}

void LoadControls(const Bytes& bytes, CUTKControls* controls,
                  UTK_COMMANDBARS_PROPEXCHANGE_PARAM* param)
{
    // The file works directly on the caller's bytes and does not take ownership, so they must stay
    // alive for the whole load. The cast only serves the constructor's signature, as a loading
    // archive does not write.
    CMemFile file(const_cast<BYTE*>(bytes.data()), static_cast<UINT>(bytes.size()));
    CArchive ar(&file, CArchive::load);
    CUTKPropExchangeArchive px(ar);
    px.m_dwData = reinterpret_cast<DWORD_PTR>(param);
    px.ExchangeSchema();
    // An exception from a damaged stream passes through to the caller, while the destructors clean
    // up the archive and the file.
    controls->DoPropExchange(&px);
}

TEST(Controls, SavedControlsRoundTripWithTheirClassesAndSnapshot)
{
    UTK_COMMANDBARS_PROPEXCHANGE_PARAM param;
    CUTKControls stored;
    // The binary state stores each control by its class (serializable classes only).
    stored.AddControl(new CUTKControl(), 11)->SetCaption(L"One");
    stored.AddControl(new CUTKControl(), 12)->SetCaption(L"Two");
    stored.AddControl(new CUTKControl(), 13)->SetBeginGroup(TRUE);
    stored.AddControl(new CUTKControl(), 14, L"", -1, TRUE);  // temporary: not saved
    // Taken before the caption changes, so the stored state holds two versions of the first
    // control: "One" in the snapshot and "Changed" in the collection. That difference is what
    // makes the loaded collection report a change.
    stored.CreateOriginalControls();
    stored.GetAt(0)->SetCaption(L"Changed");
    const Bytes first = StoreControls(&stored, &param);
    CUTKControls loaded;
    LoadControls(first, &loaded, &param);
    ASSERT_EQ(3, loaded.GetCount());
    EXPECT_TRUE(loaded.GetAt(2)->GetBeginGroup());
    EXPECT_TRUE(loaded.Compare(&stored));
    ASSERT_NE(nullptr, loaded.GetOriginalControls());
    EXPECT_TRUE(loaded.IsChanged());
    EXPECT_EQ(L"One", W(loaded.GetOriginalControls()->GetAt(0)->GetCaption()));
    ExpectInvariant(loaded, nullptr);
    // Storing the loaded collection must give the same bytes again, which would reveal a loss that
    // Compare does not look at.
    EXPECT_EQ(first, StoreControls(&loaded, &param));

    // A stream cut anywhere is refused with the framework's exception; nothing leaks past it.
    for (size_t cut = 0; cut < first.size(); cut += 7) {
        // The lengths tried are 0, 7, 14 and so on, each below the full size, so an empty stream
        // is covered and the complete one is not among them.
        const Bytes shortened(first.begin(), first.begin() + static_cast<std::ptrdiff_t>(cut));
        CUTKControls damaged;
        bool refused = false;
        try {
            LoadControls(shortened, &damaged, &param);
        } catch (CException* e) {
            // Framework exceptions are thrown by pointer, and whoever catches one without passing
            // it on has to delete it.
            e->Delete();
            refused = true;
        }
        EXPECT_TRUE(refused) << "cut at " << cut;
    }
}

TEST(Controls, ToolkitIdsTakeTheirTextsFromResourcesNotActions)
{
    Held<CUTKCommandBars> bars(new CUTKCommandBars());
    // Actions are enabled, and the collection is tied to the command bars, before a control is
    // added, because Add is where the action gets bound.
    bars->EnableActions();
    CUTKControls controls;
    controls.SetCommandBars(bars.get());
    CUTKControl* toolkit = controls.Add(utkControlButton, IDS_TOOLKIT_COMMAND);
    // The toolkit's id 9150 gets no action even though actions are enabled. The look-up in the
    // command bars shows that none was created on the side either.
    EXPECT_EQ(nullptr, toolkit->GetAction());
    EXPECT_EQ(nullptr, bars->FindAction(IDS_TOOLKIT_COMMAND));
    EXPECT_EQ(L"Toolkit tip", W(toolkit->GetTooltip()));
    CUTKControl* bound = controls.Add(utkControlButton, IDS_FOUR_PARTS);
    ASSERT_NE(nullptr, bound->GetAction());
    EXPECT_EQ(bars->FindAction(IDS_FOUR_PARTS), bound->GetAction());
    EXPECT_EQ(L"&Open...", W(bound->GetCaption()));
    // A second control of the id shares the action.
    CUTKControl* again = controls.Add(utkControlButton, IDS_FOUR_PARTS);
    EXPECT_EQ(bound->GetAction(), again->GetAction());
    // The controls go first, so that none is still bound to an action when the actions are
    // removed.
    controls.RemoveAll();
    bars->GetActions()->RemoveAll();
}

TEST(Controls, SetControlTypeKeepsPopupsAndReplacesOthersInPlace)
{
    Held<CUTKCommandBar> bar(new CUTKCommandBar());
    CUTKControls* controls = bar->GetControls();
    controls->Add(utkControlButton, 1);
    CUTKControl* popup = controls->Add(utkControlPopup, 0);
    controls->Add(utkControlButton, 3);
    // One popup type can become another without a new object: the same pointer comes back and only
    // the type differs.
    EXPECT_EQ(popup, controls->SetControlType(1, utkControlSplitButtonPopup));
    EXPECT_EQ(utkControlSplitButtonPopup, popup->GetType());

    CUTKControl* button = controls->GetAt(0);
    button->SetCaption(L"Was a button");
    button->SetBeginGroup(TRUE);
    // A button cannot turn into a popup in place, so a new control takes over its index, caption,
    // group mark and id.
    CUTKControl* replaced = controls->SetControlType(0, utkControlPopup);
    ASSERT_NE(nullptr, replaced);
    // Only the addresses are compared. The collection has let go of the old button, so it must not
    // be used through this pointer any more.
    EXPECT_NE(button, replaced);
    EXPECT_EQ(3, controls->GetCount());
    EXPECT_EQ(replaced, controls->GetAt(0));
    EXPECT_EQ(utkControlPopup, replaced->GetType());
    EXPECT_EQ(L"Was a button", W(replaced->GetCaption()));
    EXPECT_TRUE(replaced->GetBeginGroup());
    EXPECT_EQ(1, replaced->GetID());
    ExpectInvariant(*controls, bar.get());

    // With three controls, 3 is the first index past the end. Bad indices, like a control of
    // another collection below, give null and leave this collection as it was.
    EXPECT_EQ(nullptr, controls->SetControlType(3, utkControlButton));
    EXPECT_EQ(nullptr, controls->SetControlType(-1, utkControlButton));
    CUTKControls other;
    CUTKControl* stranger = other.Add(utkControlButton, 9);
    EXPECT_EQ(nullptr, controls->SetControlType(stranger, utkControlPopup));
    EXPECT_EQ(3, controls->GetCount());
}

// A start of -1 stands outside the row: going forward the search begins at the first control,
// going backward at the last.
struct NextCase {
    int start;
    int step;
    BOOL keyboard;
    int expected;
};

TEST(Controls, GetNextWrapsOnceAndSkipsWhatItMust)
{
    CUTKControls controls;
    for (int i = 0; i < 5; ++i) {
        controls.Add(utkControlButton, i + 1);
    }
    // This leaves 0, 3 and 4 as keyboard stops; 1 is hidden, and 2 is skipped only when the
    // keyboard flag is set.
    controls.GetAt(1)->SetHideFlags(utkHideGeneric);
    controls.GetAt(2)->SetFlags(utkFlagSkipFocus);
    controls.GetAt(3)->SetHideFlags(utkHideDynamic);  // ignored by the mask
    const NextCase cases[] = {
        {-1, 1, TRUE, 0},  {0, 1, TRUE, 3},  {3, 1, TRUE, 4},  {4, 1, TRUE, 0},
        {0, 1, FALSE, 2},  {-1, -1, TRUE, 4}, {0, -1, TRUE, 4}, {3, -1, TRUE, 0},
        {2, 0, TRUE, 2},
    };
    // Forward from 0, the keyboard search passes 1 and 2 and stops at 3, while the other search
    // stops at 2. Backward from 3 it passes 2 and 1 and reaches 0. A step of 0 returns the start
    // unchecked, even 2, which skips focus.
    for (const NextCase& c : cases) {
        EXPECT_EQ(c.expected, controls.GetNext(c.start, c.step, c.keyboard))
            << c.start << " step " << c.step << " keyboard " << c.keyboard;
    }
    controls.GetAt(4)->SetTemporary(TRUE);
    // The last argument also skips temporary controls: after 3 comes the temporary 4, so the
    // search wraps round to 0.
    EXPECT_EQ(0, controls.GetNext(3, 1, TRUE, TRUE));
}

TEST(Controls, GetNextOnAllHiddenControls)
{
    CUTKControls empty;
    EXPECT_EQ(-1, empty.GetNext(-1, 1));
    CUTKControls controls;
    for (int i = 0; i < 4; ++i) {
        controls.Add(utkControlButton, i + 1)->SetHideFlags(utkHideGeneric);
    }
    EXPECT_EQ(-1, controls.GetNext(-1, 1));
    EXPECT_EQ(-1, controls.GetNext(-1, -1));
    // When nothing else is visible the search comes back to its start and returns it, although it
    // is hidden too. A caller must not take a result equal to the start as proof of a visible
    // control.
    EXPECT_EQ(2, controls.GetNext(2, 1));
    EXPECT_EQ(2, controls.GetNext(2, -1));
    // Hidden only until the popup expands: visible when not strict.
    controls.GetAt(1)->SetHideFlags(utkHideExpand);
    EXPECT_EQ(1, controls.GetNext(-1, 1, TRUE, FALSE, FALSE));
    // The last argument is the strict one: with TRUE, a control hidden until expansion counts as
    // hidden like the others, and nothing is found.
    EXPECT_EQ(-1, controls.GetNext(-1, 1, TRUE, FALSE, TRUE));
}

TEST(Controls, LookUpsByTypeIdPointAndVisibility)
{
    CUTKControls controls;
    CUTKControl* a = controls.Add(utkControlButton, 10);
    CUTKControl* b = controls.Add(utkControlLabel, 20);
    CUTKControl* c = controls.Add(utkControlButton, 20);
    a->SetRect(CRect(0, 0, 10, 10));
    b->SetRect(CRect(10, 0, 20, 10));
    // Overlaps b between x 10 and 20, so the point (15, 5) lies in both. The hit test must pass
    // over b, which is hidden, although it comes first.
    c->SetRect(CRect(10, 0, 30, 10));
    b->SetHideFlags(utkHideWrap);
    // The look-up by id returns the first match and does not care that b is hidden.
    EXPECT_EQ(b, controls.FindControlById(20));
    // The arguments are type, id, visible only and recursive. Type 0 matches every type and id -1
    // every id, so both c searches avoid b in different ways: by its type here, by its visibility
    // in the next line.
    EXPECT_EQ(c, controls.FindControl(utkControlButton, 20, FALSE, FALSE));
    EXPECT_EQ(c, controls.FindControl(0, 20, TRUE, FALSE));
    EXPECT_EQ(a, controls.FindControl(0, -1, FALSE, FALSE));
    EXPECT_EQ(nullptr, controls.FindControl(utkControlEdit, -1, FALSE, FALSE));
    EXPECT_EQ(c, controls.HitTest(CPoint(15, 5)));
    EXPECT_EQ(nullptr, controls.HitTest(CPoint(35, 5)));
    EXPECT_EQ(2, controls.GetVisibleCount(TRUE));
    EXPECT_EQ(3, controls.GetVisibleCount(FALSE));
    // The index counts only the controls that pass the filter: with b left out, c moves up from 2
    // to 1.
    EXPECT_EQ(c, controls.GetVisibleAt(1, TRUE));
    EXPECT_EQ(b, controls.GetVisibleAt(1, FALSE));
    EXPECT_EQ(nullptr, controls.GetVisibleAt(3, FALSE));
}

TEST(Controls, SnapshotTellsWhetherTheBarWasChanged)
{
    CUTKControls controls;
    // Without a snapshot there is nothing to compare with, and the answer is TRUE, even for an
    // empty collection.
    EXPECT_TRUE(controls.IsChanged());
    controls.Add(utkControlButton, 1);
    controls.Add(utkControlButton, 2);
    controls.Add(utkControlButton, 3, L"", -1, TRUE);  // temporary: never compared
    CUTKControls* original = controls.CreateOriginalControls();
    ASSERT_NE(nullptr, original);
    EXPECT_TRUE(original->IsOriginalControls());
    EXPECT_TRUE(original->IsKindOf(RUNTIME_CLASS(CUTKOriginalControls)));
    EXPECT_EQ(2, original->GetCount());
    EXPECT_FALSE(controls.IsChanged());
    controls.GetAt(0)->SetCaption(L"Renamed");
    EXPECT_TRUE(controls.IsChanged());
    // Putting the old caption back makes the collection unchanged again, so the answer comes from
    // comparing contents and not from a flag set by edits.
    controls.GetAt(0)->SetCaption(L"");
    EXPECT_FALSE(controls.IsChanged());
    controls.Add(utkControlButton, 4, L"", -1, TRUE);
    EXPECT_FALSE(controls.IsChanged());
    controls.Add(utkControlButton, 5);
    EXPECT_TRUE(controls.IsChanged());
    // The order is now 1, 2, 3, 4, 5 by id, with 3 and 4 temporary, so index 4 is the control that
    // caused the difference.
    controls.RemoveAt(4);
    EXPECT_FALSE(controls.IsChanged());
    // Reordered.
    CUTKControl* first = controls.GetAt(0);
    // Remove gives up the collection's reference, and InsertAt then takes over this one, so the
    // test has nothing left to release.
    first->InternalAddRef();
    controls.Remove(first);
    // The saved controls now stand in the order 2, 1 instead of 1, 2. Their contents are the same,
    // so the order alone counts as a change.
    controls.InsertAt(first, 1);
    EXPECT_TRUE(controls.IsChanged());

    Held<CUTKControls> duplicate(controls.Duplicate());
    ASSERT_NE(nullptr, duplicate);
    EXPECT_EQ(2, duplicate->GetCount());  // the temporaries stay behind
    EXPECT_TRUE(duplicate->Compare(&controls));
    // The duplicate brings its own copy of the snapshot along, so it can tell whether it was
    // changed without the source.
    ASSERT_NE(nullptr, duplicate->GetOriginalControls());
    EXPECT_TRUE(duplicate->GetOriginalControls()->Compare(original));
}

// ---- menu import with a real site ----

class MenuImport : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_menu = ::LoadMenuW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDR_IMPORT_MENU));
        ASSERT_NE(nullptr, m_menu);
        // The submenu belongs to m_menu and is destroyed with it, so TearDown destroys only
        // m_menu.
        m_file = ::GetSubMenu(m_menu, 0);
        ASSERT_TRUE(::SetMenuDefaultItem(m_file, 3, TRUE));
        m_bars.reset(new CUTKCommandBars());
        // Set before any import, because the import messages go to this site.
        m_bars->SetSite(m_site.Wnd());
        m_bar.reset(new CUTKCommandBar());
        m_bar->SetCommandBars(m_bars.get());
    }
    void TearDown() override
    {
        // The bar goes before the command bars object it was attached to.
        m_bar.reset();
        m_bars.reset();
        ::DestroyMenu(m_menu);
    }

    // Declared first, so it is destroyed last and the site window outlives the objects that send
    // to it.
    ControlTestSite m_site;
    Held<CUTKCommandBars> m_bars;
    Held<CUTKCommandBar> m_bar;
    HMENU m_menu = nullptr;
    HMENU m_file = nullptr;
};

TEST_F(MenuImport, ItemsBecomeControlsAndTheSiteHearsOfEach)
{
    CUTKControls* controls = m_bar->GetControls();
    CUTKControl* open = controls->AddMenuItem(m_file, 0);
    ASSERT_NE(nullptr, open);
    EXPECT_EQ(ID_MENU_OPEN, open->GetID());
    EXPECT_EQ(utkControlButton, open->GetType());
    EXPECT_EQ(L"&Open", W(open->GetCaption()));
    // The item's text is split at the tab: the part before it becomes the caption, the part after
    // it the shortcut.
    EXPECT_EQ(L"Ctrl+O", W(open->GetShortcutText()));

    EXPECT_EQ(nullptr, controls->AddMenuItem(m_file, 1));  // 0xFF00
    EXPECT_EQ(1, controls->GetCount());

    CUTKControl* recent = controls->AddMenuItem(m_file, 2);
    ASSERT_NE(nullptr, recent);
    EXPECT_EQ(1234, recent->GetID());
    EXPECT_EQ(utkControlPopup, recent->GetType());
    EXPECT_EQ(L"&Recent", W(recent->GetCaption()));

    CUTKControl* defaultItem = controls->AddMenuItem(m_file, 3);
    ASSERT_NE(nullptr, defaultItem);
    EXPECT_TRUE(defaultItem->GetDefaultItem());
    EXPECT_FALSE(open->GetDefaultItem());

    // A tab with nothing after it, and a number too long to be an id, leave the text whole.
    CUTKControl* tabFirst = controls->AddMenuItem(m_file, 5);
    ASSERT_NE(nullptr, tabFirst);
    EXPECT_EQ(0, tabFirst->GetID());
    CUTKControl* tooLong = controls->AddMenuItem(m_file, 6);
    ASSERT_NE(nullptr, tooLong);
    EXPECT_EQ(0, tooLong->GetID());
    EXPECT_EQ(L"Too long", W(tooLong->GetCaption()).substr(0, 8));

    // Every import was offered (0x285E) and announced (0x285F) with the new control: the five
    // items above (0xFF00 is skipped before anything is sent) and the one item each of the
    // three submenus that the popup bars import.
    int offered = 0;
    int announced = 0;
    for (const auto& n : m_site.received) {
        if (n.message == kUtkCreateControlMessage) {
            ++offered;
        } else if (n.message == kUtkControlCreatedMessage) {
            ++announced;
            // Only the announcement must carry a control. In the offer, pControl is the field that
            // a site may fill with one of its own.
            EXPECT_NE(nullptr, n.control);
        }
    }
    EXPECT_EQ(8, offered);
    EXPECT_EQ(8, announced);
    ExpectInvariant(*controls, m_bar.get());
}

TEST_F(MenuImport, TheSiteRewritesOrReplacesTheItem)
{
    // A nonzero answer tells the import to use the changed record. Other items get 0 and are
    // imported from the menu as they stand.
    m_site.onCreateControl = [](CreateControlNotify* record) -> LRESULT {
        if (record->nID == ID_MENU_SITE_REPLACED) {
            record->strCaption = L"From the site";
            record->controlType = utkControlLabel;
            record->buttonStyle = 2;
            return 1;
        }
        return 0;
    };
    CUTKControls* controls = m_bar->GetControls();
    CUTKControl* rewritten = controls->AddMenuItem(m_file, 4);
    ASSERT_NE(nullptr, rewritten);
    EXPECT_EQ(utkControlLabel, rewritten->GetType());
    EXPECT_EQ(L"From the site", W(rewritten->GetCaption()));
    EXPECT_EQ(2, rewritten->GetStyle());

    // A control of the site's own is used as it is.
    CUTKControl* own = new CUTKControl();
    own->SetType(utkControlCheckBox);
    m_site.onCreateControl = [own](CreateControlNotify* record) -> LRESULT {
        record->pControl = own;
        return 1;
    };
    // The type set by the site survives, so the offered button type does not overwrite it, but the
    // caption is still filled in from the menu item.
    EXPECT_EQ(own, controls->AddMenuItem(m_file, 0));
    EXPECT_EQ(utkControlCheckBox, own->GetType());
    EXPECT_EQ(L"&Open", W(own->GetCaption()));

    // Something that is not a control is not used: the item is imported as usual.
    CUTKControls notAControl;
    m_site.onCreateControl = [&notAControl](CreateControlNotify* record) -> LRESULT {
        // A collection is a CObject but no control. Going through CObject first gives an address
        // at which the import can ask for the run-time class and turn the object down.
        record->pControl = reinterpret_cast<CUTKControl*>(static_cast<CObject*>(&notAControl));
        return 1;
    };
    CUTKControl* imported = controls->AddMenuItem(m_file, 0);
    ASSERT_NE(nullptr, imported);
    EXPECT_NE(reinterpret_cast<void*>(&notAControl), reinterpret_cast<void*>(imported));
    EXPECT_EQ(ID_MENU_OPEN, imported->GetID());
}

TEST_F(MenuImport, ASubmenuBecomesAPopupWithItsBar)
{
    CUTKControl* recent = m_bar->GetControls()->AddMenuItem(m_file, 2);
    ASSERT_NE(nullptr, recent);
    CUTKCommandBar* popupBar = CUTKCommandBar::FromSite(recent->GetCommandBarSite());
    ASSERT_NE(nullptr, popupBar);
    EXPECT_TRUE(popupBar->IsKindOf(RUNTIME_CLASS(CUTKPopupBar)));
    // The bar's title is the item's caption without the ampersand.
    EXPECT_EQ(L"Recent", W(popupBar->GetTitle()));
    ASSERT_EQ(1, popupBar->GetControls()->GetCount());
    CUTKControl* inner = popupBar->GetControls()->GetAt(0);
    EXPECT_EQ(ID_MENU_RECENT_ONE, inner->GetID());
    // A recursive search looks into the popup's bar before the next control.
    EXPECT_EQ(inner, m_bar->GetControls()->FindControl(0, ID_MENU_RECENT_ONE, FALSE, TRUE));
    // The last argument switches the recursion. Without it only the bar's own controls are
    // searched, and the inner item is not found.
    EXPECT_EQ(nullptr, m_bar->GetControls()->FindControl(0, ID_MENU_RECENT_ONE, FALSE, FALSE));
}

TEST_F(MenuImport, ABarFromTheSiteIsUsedOnlyWhenItIsACommandBar)
{
    CUTKPopupBar* siteBar = CUTKPopupBar::CreatePopupBar(m_bars.get());
    CUTKControls notABar;
    CObject* answer = siteBar;
    // Captures answer by reference, so that assigning to it later changes what the same handler
    // offers for the second import.
    m_site.onCreateBar = [&answer](CreateBarNotify* record) -> LRESULT {
        EXPECT_TRUE(record->bPopupBar);
        EXPECT_EQ(std::wstring(L"Recent"), std::wstring(record->strCaption));
        record->pCommandBar = reinterpret_cast<CUTKCommandBar*>(answer);
        return 1;
    };
    CUTKControl* recent = m_bar->GetControls()->AddMenuItem(m_file, 2);
    EXPECT_EQ(siteBar, CUTKCommandBar::FromSite(recent->GetCommandBarSite()));

    answer = &notABar;
    CUTKControl* other = m_bar->GetControls()->AddMenuItem(m_file, 2);
    CUTKCommandBar* otherBar = CUTKCommandBar::FromSite(other->GetCommandBarSite());
    ASSERT_NE(nullptr, otherBar);
    // The refused object is replaced by a popup bar of the import's own, so the submenu still gets
    // a bar to fill.
    EXPECT_NE(reinterpret_cast<void*>(&notABar), reinterpret_cast<void*>(otherBar));
    EXPECT_TRUE(otherBar->IsKindOf(RUNTIME_CLASS(CUTKPopupBar)));
}

TEST_F(MenuImport, PlaceholderIdsGiveTheirClasses)
{
    struct Case {
        UINT id;
        const wchar_t* text;
        CRuntimeClass* cls;
    };
    // The same id 0xE210 gives two classes, so there the text decides as well. For 35003 the way
    // in matters: the factory makes a recent file list of it, a menu item stays a plain button,
    // and in menus 0xE110 gives the list.
    const Case cases[] = {
        {0xE210, L"<<OLE VERBS GO HERE>>", RUNTIME_CLASS(CUTKControlOleItems)},
        {0xE210, L"Object", RUNTIME_CLASS(CUTKControlButton)},
        {0xE110, L"Recent File", RUNTIME_CLASS(CUTKControlRecentFileList)},
        {35000, L"Windows", RUNTIME_CLASS(CUTKControlWindowList)},
        {35002, L"Workspace", RUNTIME_CLASS(CUTKControlWorkspaceActions)},
        {0xE800, L"Toolbars", RUNTIME_CLASS(CUTKControlToolbars)},
        {35003, L"Not a placeholder from a menu", RUNTIME_CLASS(CUTKControlButton)},
    };
    HMENU menu = ::CreatePopupMenu();
    for (const Case& c : cases) {
        ::AppendMenuW(menu, MF_STRING, c.id, c.text);
    }
    for (int i = 0; i < static_cast<int>(std::size(cases)); ++i) {
        // The items were appended in the order of the cases, so i is both the position in the menu
        // and the index of the case.
        CUTKControl* control = m_bar->GetControls()->AddMenuItem(menu, i);
        ASSERT_NE(nullptr, control) << i;
        EXPECT_STREQ(cases[i].cls->m_lpszClassName, control->GetRuntimeClass()->m_lpszClassName)
            << i;
        EXPECT_EQ(static_cast<int>(cases[i].id), control->GetID());
    }
    ::DestroyMenu(menu);
}

TEST_F(MenuImport, PopupOfTheFactoryTakesItsCaptionFromTheMenuResource)
{
    CUTKControls* controls = m_bar->GetControls();
    // Here the id names a menu resource: no menu handle is passed, and the popup finds its caption
    // through the id alone.
    CUTKControl* popup = controls->Add(utkControlPopup, IDR_POPUP_MENU);
    ASSERT_NE(nullptr, popup);
    EXPECT_EQ(L"&Tools", W(popup->GetCaption()));
    EXPECT_EQ(utkControlPopup, popup->GetType());
}

}  // namespace
