// Saved state, copies and comparisons of buttons, popups and custom controls, without a
// window: round trips through the archive and the XML exchange (saved again byte for byte),
// defaults that write no key, the schema gates of the old "Style" and of "ControlId", a cut
// stream refused, a pending "CommandBarId" kept, popups sharing or cloning their bar, and a
// popup that cannot be dropped into its own bar.
#include "platform/base/CComPtr.h"
#include "tests/toolkit/common/ArchiveRoundTrip.h"
#include "toolkit/commandbars/CUTKCommandBar.h"
#include "toolkit/common/CUTKPropExchangeArchive.h"
#include "toolkit/common/CUTKPropExchangeXMLNode.h"
#include "toolkit/controls/CUTKControlButton.h"
#include "toolkit/controls/CUTKControlCustom.h"
#include "toolkit/controls/CUTKControlPopup.h"
#include "toolkit/controls/CUTKControls.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<BYTE>;
using orvane::test::Held;
using orvane::test::LoadArchiveBytes;
using orvane::test::LoadXml;
using orvane::test::Narrow;
using orvane::test::StoreArchiveBytes;
using orvane::test::StoreXml;

// One row per control kind. The tests loop over the rows, so a new kind gets the round-trip,
// default and cut-stream checks by adding a row here.
struct Kind {
    const char* name;
    // Makes a new, unfilled control on each call. The caller owns the result and hands it to a
    // Held. A load target has to come from the same row as the saved control.
    std::function<CUTKControl*()> fresh;
    // Gives the control values that differ from the defaults. It may cast down to the row's own
    // class, so pass it only a control made by the same row's fresh.
    std::function<void(CUTKControl*)> fill;
};

// The order matters: LoadedValuesAreTheSavedOnes picks the split popup as row 1 and the custom
// control as row 2. The ids must also keep starting with 50, because the round-trip test searches
// the XML for that prefix.
const Kind kKinds[] = {
    {"button", [] { return new CUTKControlButton(); },
     [](CUTKControl* c) {
         c->SetID(501);
         c->SetCaption(L"&Play");
         c->SetStyle(utkButtonIconAndCaption);
         c->SetExecuteOnPressInterval(100);
     }},
    {"split popup", [] { return CUTKControlPopup::CreateControlPopup(utkControlSplitButtonPopup); },
     [](CUTKControl* c) {
         c->SetID(502);
         c->SetCaption(L"Jump");
         // Set directly, with no bar attached, so the popup is saved with nothing but the id of a
         // bar still to be found.
         static_cast<CUTKControlPopup*>(c)->m_loadedBarId = 7;
     }},
    {"custom", [] { return new CUTKControlCustom(); },
     [](CUTKControl* c) {
         auto* custom = static_cast<CUTKControlCustom*>(c);
         custom->SetID(503);
         custom->m_borders = CRect(2, 1, 2, 1);
         custom->m_controlSize = CSize(100, 20);
         custom->m_verticalOptions = CUTKControlCustom::verticalHideWindow;
         custom->m_controlId = 77;
     }},
};

} // namespace

// Saves a filled control, loads it into a fresh one and saves that again. Comparing the two saves
// shows up a stored value that loading dropped, even if Compare does not look at that value.
TEST(ButtonState, RoundTripsThroughArchiveAndXmlByteForByte)
{
    for (const Kind& kind : kKinds) {
        Held<CUTKControl> original(kind.fresh());
        kind.fill(original.get());
        const Bytes first = StoreArchiveBytes(original.get(), 36);
        Held<CUTKControl> loaded(kind.fresh());
        // A failed load ends the whole test here, so the kinds after this one are not run. The
        // name in the message tells which kind stopped it.
        ASSERT_TRUE(LoadArchiveBytes(first, loaded.get(), 36)) << kind.name;
        EXPECT_EQ(StoreArchiveBytes(loaded.get(), 36), first) << kind.name;
        EXPECT_TRUE(loaded->Compare(original.get())) << kind.name;

        const std::wstring xml = StoreXml(original.get());
        // The ids 501, 502 and 503 all match this prefix, while the custom control's ControlId 77
        // and the popup's CommandBarId 7 do not. It also proves that the XML holds the control, so
        // the comparison below is not one of two empty texts.
        EXPECT_NE(xml.find(L"Id=\"50"), std::wstring::npos) << kind.name << ": " << Narrow(xml);
        Held<CUTKControl> fromXml(kind.fresh());
        ASSERT_TRUE(LoadXml(xml, fromXml.get(), 36));
        EXPECT_EQ(StoreXml(fromXml.get()), xml) << kind.name;
    }
}

// The round trip alone would pass if a value were wrong in the same way in both saves. Here the
// loaded values are checked against the literals set by the fill functions.
TEST(ButtonState, LoadedValuesAreTheSavedOnes)
{
    Held<CUTKControl> custom(kKinds[2].fresh());
    kKinds[2].fill(custom.get());
    Held<CUTKControlCustom> loaded(new CUTKControlCustom());
    ASSERT_TRUE(LoadArchiveBytes(StoreArchiveBytes(custom.get(), 36), loaded.get(), 36));
    EXPECT_EQ(loaded->GetBorders(), CRect(2, 1, 2, 1));
    EXPECT_EQ(loaded->GetControlSize(), CSize(100, 20));
    EXPECT_EQ(loaded->GetVerticalPositionOption(), CUTKControlCustom::verticalHideWindow);
    EXPECT_EQ(loaded->GetControlID(), 77);
    EXPECT_EQ(loaded->GetControl(), nullptr); // id 77 names no window: drawn as a button

    Held<CUTKControl> popup(kKinds[1].fresh());
    kKinds[1].fill(popup.get());
    Held<CUTKControlPopup> loadedPopup(new CUTKControlPopup());
    ASSERT_TRUE(LoadArchiveBytes(StoreArchiveBytes(popup.get(), 36), loadedPopup.get(), 36));
    // The id survives loading although no bar with it was supplied. It stays readable as pending,
    // and the popup has no bar, as the next check shows.
    EXPECT_EQ(loadedPopup->GetLoadedBarId(), 7u);
    EXPECT_EQ(CUTKCommandBar::FromSite(loadedPopup->GetCommandBarSite()), nullptr);
}

// The controls are used as fresh makes them, without fill, so each of the listed keys would have
// to come from a default value.
TEST(ButtonState, DefaultsWriteNoKey)
{
    for (const Kind& kind : kKinds) {
        Held<CUTKControl> control(kind.fresh());
        const std::wstring xml = StoreXml(control.get());
        // These are plain substring searches over the whole XML. The equals sign in the last one
        // keeps it from matching a longer key that merely begins with Style.
        for (const wchar_t* key : {L"CommandBarId", L"Borders", L"ControlSize", L"VerticalOptions",
                                   L"ControlId", L"Style="}) {
            EXPECT_EQ(xml.find(key), std::wstring::npos) << kind.name << ": " << Narrow(xml);
        }
    }
}

TEST(ButtonState, SchemaGates)
{
    // One XML text loaded under one schema number, with the field to read back and the value it
    // should then have.
    struct Case {
        const char* name;
        std::function<CUTKControl*()> fresh;
        int schema;
        const wchar_t* xml;
        // Reads the field under test from the loaded control. The reader has to fit the row's
        // class: controlId casts to the custom control and is valid only for the custom rows.
        std::function<int(CUTKControl*)> read;
        int expected;
    };
    auto style = [](CUTKControl* c) { return c->m_style; };
    auto controlId = [](CUTKControl* c) { return static_cast<CUTKControlCustom*>(c)->m_controlId; };
    auto button = [] { return static_cast<CUTKControl*>(new CUTKControlButton()); };
    auto popup = [] { return static_cast<CUTKControl*>(CUTKControlPopup::CreateControlPopup(2)); };
    auto custom = [] { return static_cast<CUTKControl*>(new CUTKControlCustom()); };
    // Neighbouring schemas pin down where a gate opens. The popup ignores Style=3 at 4 and reads
    // it at 5; the custom control ignores ControlId=77 at 5 and reads it at 6. An expected 0 means
    // the key was passed over and the fresh control kept its own value. The button has no such
    // lower gate at 4.
    const Case cases[] = {
        {"button, old Style at 4", button, 4, L"<Control CompactMode=\"1\" Style=\"3\"/>", style, 3},
        {"button, old Style at 17", button, 17, L"<Control CompactMode=\"1\" Style=\"3\"/>", style, 3},
        {"popup, Style before 5", popup, 4, L"<Control CompactMode=\"1\" Style=\"3\"/>", style, 0},
        {"popup, Style at 5", popup, 5, L"<Control CompactMode=\"1\" Style=\"3\"/>", style, 3},
        {"popup, Style at 17", popup, 17, L"<Control CompactMode=\"1\" Style=\"3\"/>", style, 3},
        {"custom, ControlId at 5", custom, 5, L"<Control CompactMode=\"1\" ControlId=\"77\"/>", controlId, 0},
        {"custom, ControlId at 6", custom, 6, L"<Control CompactMode=\"1\" ControlId=\"77\"/>", controlId, 77},
    };
    for (const Case& c : cases) {
        Held<CUTKControl> control(c.fresh());
        // Loading has to succeed in the ignored cases too: a closed gate skips the key and does
        // not fail the load.
        ASSERT_TRUE(LoadXml(c.xml, control.get(), c.schema));
        EXPECT_EQ(c.read(control.get()), c.expected) << c.name;
    }
}

TEST(ButtonState, CutStreamIsRefusedAtEveryByte)
{
    for (const Kind& kind : kKinds) {
        Held<CUTKControl> original(kind.fresh());
        kind.fill(original.get());
        const Bytes bytes = StoreArchiveBytes(original.get(), 36);
        // Guards against a nearly empty save, which would leave the loop below with hardly a cut
        // to try.
        ASSERT_GT(bytes.size(), 8u);
        // Runs from an empty stream up to one byte short of the full one. The full length is left
        // out because that load succeeds, as the round-trip test shows.
        for (size_t cut = 0; cut < bytes.size(); ++cut) {
            const Bytes part(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(cut));
            // A new target for each cut, so values from an earlier partial load cannot influence
            // the next one.
            Held<CUTKControl> loaded(kind.fresh());
            EXPECT_FALSE(LoadArchiveBytes(part, loaded.get(), 36))
                << kind.name << " cut at " << cut;
        }
    }
}

TEST(ButtonState, PopupCopiesShareOrCloneTheirBar)
{
    Held<CUTKControlPopup> popup(CUTKControlPopup::CreateControlPopup(utkControlButtonPopup));
    auto* bar = new CUTKCommandBar();
    bar->SetBarID(9);
    auto* item = new CUTKControlButton();
    bar->GetControls()->InsertAt(item);
    item->SetID(42);
    popup->SetCommandBar(bar);
    // Gives up the test's own reference; from here the popup's reference keeps the bar alive. The
    // raw pointer is used below just to tell whether a copy has the same bar.
    bar->InternalRelease();

    // FALSE shares the bar: the copy's site leads back to the very same object. TRUE, further
    // down, gives the copy a bar of its own.
    Held<CUTKControl> shared(popup->Clone(FALSE));
    auto* sharedPopup = dynamic_cast<CUTKControlPopup*>(shared.get());
    ASSERT_NE(sharedPopup, nullptr);
    EXPECT_EQ(sharedPopup->GetType(), utkControlButtonPopup);
    EXPECT_EQ(CUTKCommandBar::FromSite(sharedPopup->GetCommandBarSite()), bar);

    Held<CUTKControl> deep(popup->Clone(TRUE));
    auto* deepPopup = dynamic_cast<CUTKControlPopup*>(deep.get());
    ASSERT_NE(deepPopup, nullptr);
    ASSERT_NE(CUTKCommandBar::FromSite(deepPopup->GetCommandBarSite()), nullptr);
    EXPECT_NE(CUTKCommandBar::FromSite(deepPopup->GetCommandBarSite()), bar);
    // Equal although the bars are two objects, so the comparison goes by content and not by
    // pointer. Changing the copied item's id from 42 to 43 then makes the popups differ.
    EXPECT_TRUE(deepPopup->Compare(popup.get()));

    // Comparing looks into both bars.
    CUTKCommandBar::FromSite(deepPopup->GetCommandBarSite())->GetControls()->GetAt(0)->SetID(43);
    EXPECT_FALSE(deepPopup->Compare(popup.get()));
    Held<CUTKControlButton> plain(new CUTKControlButton());
    // Same id and type as the popup, so neither of these can be the reason for the mismatch; what
    // remains different is the class and what it holds.
    plain->SetID(popup->GetID());
    plain->SetType(popup->GetType());
    EXPECT_FALSE(popup->Compare(plain.get()));

    // The shared bar outlives the first popup that releases it.
    popup.reset();
    EXPECT_EQ(CUTKCommandBar::FromSite(sharedPopup->GetCommandBarSite())->GetBarID(), 9u);
}

// The bar the popup opens is refused, while an unrelated bar and no bar at all are both accepted.
TEST(ButtonState, PopupIsNoDropTargetForItsOwnBar)
{
    Held<CUTKControlPopup> popup(CUTKControlPopup::CreateControlPopup(utkControlPopup));
    auto* bar = new CUTKCommandBar();
    popup->SetCommandBar(bar);
    auto* other = new CUTKCommandBar();
    DWORD effect = 0;
    EXPECT_FALSE(popup->IsCustomizeDragOverAvail(bar, CPoint(0, 0), effect));
    EXPECT_TRUE(popup->IsCustomizeDragOverAvail(other, CPoint(0, 0), effect));
    EXPECT_TRUE(popup->IsCustomizeDragOverAvail(nullptr, CPoint(0, 0), effect));
    // Releases the references the test got from new. The popup still has its own on the first bar
    // until it goes at the end of the scope.
    bar->InternalRelease();
    other->InternalRelease();
}

TEST(ButtonState, CustomControlCopiesShareTheWindowAndStartUnmovable)
{
    Held<CUTKControlCustom> custom(new CUTKControlCustom());
    // An exact match, not a bit test: a new custom control starts with this flag and no other.
    EXPECT_EQ(custom->GetFlags(), static_cast<DWORD>(utkFlagNoMovable));
    EXPECT_EQ(custom->GetType(), utkControlCustom);
    HWND window = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 30, 10, nullptr, nullptr,
                                    ::GetModuleHandleW(nullptr), nullptr);
    custom->SetControl(window);
    // The size is taken from the window when it is attached. A plain popup-style window has no
    // frame, so it is the 30 by 10 it was created with.
    EXPECT_EQ(custom->GetControlSize(), CSize(30, 10));
    custom->SetBorders(1, 2, 3, 4);
    Held<CUTKControl> copy(custom->Clone(FALSE));
    auto* copied = dynamic_cast<CUTKControlCustom*>(copy.get());
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->GetControl(), window);
    EXPECT_EQ(copied->GetBorders(), CRect(1, 2, 3, 4));
    // The borders are added around the window's size: 30 + 1 + 3 = 34 wide and 10 + 2 + 4 = 16
    // high.
    EXPECT_EQ(copied->GetSize(nullptr), CSize(34, 16));
    // Both controls share the window handle, so both are released before the window is destroyed.
    copy.reset();
    custom.reset();
    ::DestroyWindow(window);
}
