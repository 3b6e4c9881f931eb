// A combo box's saved state with its list: archive and XML round trips byte for byte, the keys
// read on each side of their schema thresholds, a combo saved without "DropDown" loading
// editable, "Items" sections that are short, cut or damaged, and copies that keep the list and
// its choice.
#include "toolkit/controls/CUTKControlComboBox.h"

#include "tests/toolkit/common/ArchiveRoundTrip.h"
#include "toolkit/commandbars/CUTKCommandBarList.h"
#include "toolkit/commandbars/CUTKControlComboBoxList.h"
#include "toolkit/common/CUTKPropExchangeArchive.h"
#include "toolkit/common/CUTKPropExchangeXMLNode.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<BYTE>;
using orvane::test::Held;
using orvane::test::LoadArchiveBytesWith;
using orvane::test::LoadXmlWith;
using orvane::test::StoreArchiveBytesWith;
using orvane::test::StoreXmlWith;

// The combo's values, then its list in a section of its own (as the bar state keeps the list
// as a bar of its own).
void Exchange(CUTKPropExchange* px, CUTKControlComboBox* combo)
{
    // Storing and loading both run through this function, which keeps their order the same. An
    // archive is read strictly in sequence, so moving the list before the combo's own values on
    // one side only would misread everything after it.
    combo->DoPropExchange(px);
    Held<CUTKPropExchange> list(px->GetSection(L"List"));
    // Has to come before the list's exchange, which works through this section and not through px.
    list->InheritFrom(px);
    combo->GetListPopup()->DoPropExchange(list.get());
}

// The icon IDs, item count, edit style and text limit differ from what a new combo has, so a value
// lost on the way shows up as its default. The items include an empty string and characters that
// XML must escape. ExpectLikeFilled repeats these values, so the two must be changed together.
Held<CUTKControlComboBox> Filled()
{
    Held<CUTKControlComboBox> combo(new CUTKControlComboBox());
    combo->SetCaption(L"&Find");
    combo->SetComboStyle(1);
    combo->SetWidth(180);
    combo->SetEditHint(L"Search <here> & \"there\"");
    combo->SetAutoComplete(TRUE);
    combo->SetEditIconId(12);
    combo->SetDropDownItemCount(7);
    combo->SetEditStyle(ES_UPPERCASE);
    combo->SetTextLimit(40);
    combo->GetListPopup()->SetListIconId(300);
    for (const wchar_t* item : {L"Alpha", L"", L"Gamma <&>", L"Delta \"q\""}) {
        // The item just added is addressed as the last one, which holds because the list keeps the
        // order of insertion. The data value 77 is there to show that saving drops item data while
        // cloning keeps it.
        combo->AddString(item);
        combo->GetListPopup()->SendMessage(LB_SETITEMDATA, static_cast<WPARAM>(combo->GetCount() - 1),
                                            77);
    }
    return combo;
}

// Reads the texts in list order, so comparing two results checks order and count as well as
// content.
std::vector<CString> Items(CUTKControlComboBox* combo)
{
    std::vector<CString> items;
    for (int i = 0; i < combo->GetCount(); ++i) {
        CString text;
        combo->GetListPopup()->GetText(i, text);
        items.push_back(text);
    }
    return items;
}

// The archive keeps the schema it was written with; the XML, without a "Schema" value, was
// written at the current one.
Bytes StoreArchive(CUTKControlComboBox* combo)
{
    return StoreArchiveBytesWith([&](CUTKPropExchange* px) {
        // The schema goes in first, because the loader must know it before it decides which values
        // to read.
        px->ExchangeSchema();
        Exchange(px, combo);
    });
}

// Damaged bytes can end in a false result or in a thrown CException, so a caller that feeds such
// bytes must handle both.
bool LoadArchive(const Bytes& bytes, CUTKControlComboBox* combo)
{
    return LoadArchiveBytesWith(bytes, [&](CUTKPropExchange* px) {
        px->ExchangeSchema();
        Exchange(px, combo);
    });
}

std::wstring StoreXml(CUTKControlComboBox* combo)
{
    return StoreXmlWith([&](CUTKPropExchange* px) { Exchange(px, combo); });
}

::testing::AssertionResult LoadXml(const std::wstring& xml, CUTKControlComboBox* combo)
{
    return LoadXmlWith(xml, [&](CUTKPropExchange* px) {
        // A "Schema" attribute in the text still takes effect after this call: with Schema="5" the
        // hint is not read. Only text without one is taken as current.
        px->ExchangeLatestSchema();
        Exchange(px, combo);
    });
}

void ExpectLikeFilled(CUTKControlComboBox* loaded)
{
    // Worth its own check, because a combo whose "DropDown" value is missing loads as editable.
    EXPECT_FALSE(loaded->GetDropDown());
    EXPECT_EQ(1, loaded->GetComboStyle());
    EXPECT_EQ(180, loaded->GetWidth());
    EXPECT_EQ(CString(L"Search <here> & \"there\""), loaded->GetEditHint());
    EXPECT_TRUE(loaded->GetAutoComplete());
    EXPECT_EQ(12, loaded->GetEditIconId());
    EXPECT_EQ(7, loaded->GetDropDownItemCount());
    EXPECT_EQ(ES_UPPERCASE, loaded->GetEditStyle());
    EXPECT_EQ(40, loaded->GetTextLimit());
    EXPECT_EQ(300, loaded->GetListPopup()->GetListIconId());
    const std::vector<CString> expected = {L"Alpha", L"", L"Gamma <&>", L"Delta \"q\""};
    EXPECT_EQ(expected, Items(loaded));
    // Item data are not saved.
    EXPECT_EQ(0, loaded->GetListPopup()->SendMessage(LB_GETITEMDATA, 0, 0));
}

TEST(ControlComboExchange, ArchiveRoundTripIsByteForByte)
{
    auto stored = Filled();
    const Bytes first = StoreArchive(stored.get());
    Held<CUTKControlComboBox> loaded(new CUTKControlComboBox());
    ASSERT_TRUE(LoadArchive(first, loaded.get()));
    ExpectLikeFilled(loaded.get());
    EXPECT_TRUE(loaded->Compare(stored.get()));
    // Storing the loaded combo again also catches differences in saved values that no getter above
    // looks at.
    EXPECT_EQ(first, StoreArchive(loaded.get()));
}

TEST(ControlComboExchange, XmlRoundTripIsTheSameText)
{
    auto stored = Filled();
    const std::wstring first = StoreXml(stored.get());
    // Item numbers start at 0, so Item2 is the third text. This looks at the stored form itself,
    // because a round trip alone would also pass if both directions skipped the escaping in the
    // same way.
    EXPECT_NE(std::wstring::npos, first.find(L"Item2=\"Gamma &lt;&amp;&gt;\"")) << first;
    Held<CUTKControlComboBox> loaded(new CUTKControlComboBox());
    ASSERT_TRUE(LoadXml(first, loaded.get()));
    ExpectLikeFilled(loaded.get());
    EXPECT_EQ(first, StoreXml(loaded.get()));
}

// Tries each length from 0 to one byte short of the whole. The list is the last thing in the
// archive, so none of these holds it complete, and the items already in the combo may be replaced
// only once all the new ones have been read.
TEST(ControlComboExchange, ACutArchiveLeavesTheListAsItWas)
{
    auto stored = Filled();
    const Bytes bytes = StoreArchive(stored.get());
    // Guards against an almost empty archive, with which the loop would prove very little.
    ASSERT_GT(bytes.size(), 40u);
    for (size_t cut = 0; cut < bytes.size(); ++cut) {
        const Bytes shortened(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(cut));
        Held<CUTKControlComboBox> loaded(new CUTKControlComboBox());
        loaded->AddString(L"Kept");
        bool refused = false;
        try {
            refused = !LoadArchive(shortened, loaded.get());
        } catch (CException* e) {
            // The exception is caught by pointer, so the handler has to free it, and CException is
            // freed with its own Delete.
            e->Delete();
            refused = true;
        }
        EXPECT_TRUE(refused) << "cut at " << cut;
        EXPECT_EQ(std::vector<CString>{L"Kept"}, Items(loaded.get())) << "cut at " << cut;
    }
}

// A positive count is only an upper limit, and the first missing item ends the list. With a count
// of 3 and no Item1, only "a" loads although Item2 is present; a count of 100000 ends after the
// two that exist. A negative count does not keep the items from being read.
TEST(ControlComboExchange, ItemsStopAtTheFirstMissingOneWhateverTheCount)
{
    struct Case {
        const wchar_t* items;
        std::vector<CString> expected;
    } const cases[] = {
        {L"<Items Count=\"3\" Item0=\"a\" Item1=\"b\" Item2=\"c\"/>", {L"a", L"b", L"c"}},
        {L"<Items Count=\"100000\" Item0=\"a\" Item1=\"b\"/>", {L"a", L"b"}},
        {L"<Items Count=\"3\" Item0=\"a\" Item2=\"c\"/>", {L"a"}},
        {L"<Items Count=\"1\" Item0=\"a\" Item1=\"b\"/>", {L"a"}},
        {L"<Items Count=\"-5\" Item0=\"a\"/>", {L"a"}},
        {L"<Items Count=\"2\"/>", {}},
    };
    for (const Case& c : cases) {
        const std::wstring xml = std::wstring(L"<Control CompactMode=\"1\"><List CompactMode=\"1\">") +
                                 c.items + L"</List></Control>";
        Held<CUTKControlComboBox> loaded(new CUTKControlComboBox());
        ASSERT_TRUE(LoadXml(xml, loaded.get()));
        // Narrowed so that a failure message shows the case as text.
        EXPECT_EQ(c.expected, Items(loaded.get())) << CStringA(c.items).GetString();
    }
}

// A new combo is list-only, yet a missing "DropDown" means editable. The writer follows the same
// rule: it leaves the value out for an editable combo and writes "0" for a list-only one.
TEST(ControlComboExchange, WithoutDropDownValueTheComboLoadsEditable)
{
    Held<CUTKControlComboBox> editable(new CUTKControlComboBox());
    editable->SetDropDown(TRUE);
    const std::wstring xml = StoreXml(editable.get());
    EXPECT_EQ(std::wstring::npos, xml.find(L"DropDown")) << xml;
    Held<CUTKControlComboBox> loaded(new CUTKControlComboBox());
    // Makes sure that the TRUE seen after loading comes from the load and not from the
    // constructor.
    ASSERT_FALSE(loaded->GetDropDown());
    ASSERT_TRUE(LoadXml(L"<Control CompactMode=\"1\"/>", loaded.get()));
    EXPECT_TRUE(loaded->GetDropDown());
    // Becoming editable through loading must also create the edit control, not just set the flag.
    EXPECT_NE(nullptr, loaded->GetEditCtrl());
    // A plain list combo says so.
    Held<CUTKControlComboBox> plain(new CUTKControlComboBox());
    EXPECT_NE(std::wstring::npos, StoreXml(plain.get()).find(L"DropDown=\"0\""));
}

// The schemas come in pairs around each threshold, such as 8 and 9 or 34 and 35, so moving a limit
// by one fails a case. The XML carries all the keys every time; a key that is too new for its
// schema must be ignored and leave the default.
TEST(ControlComboExchange, EachKeyIsReadOnlyAboveItsSchema)
{
    struct Case {
        int schema;
        bool hint;       // with ShellAutoCompleteFlags, AutoComplete, EditIconId, rows: above 8
        bool editStyle;  // above 16
        bool iconId;     // the list's ListIconId: above 23
        bool textLimit;  // above 34
    } const cases[] = {
        {5, false, false, false, false},  {8, false, false, false, false},
        {9, true, false, false, false},   {16, true, false, false, false},
        {17, true, true, false, false},   {18, true, true, false, false},
        {23, true, true, false, false},   {24, true, true, true, false},
        {34, true, true, true, false},    {35, true, true, true, true},
    };
    for (const Case& c : cases) {
        const std::wstring schema = std::to_wstring(c.schema);
        const std::wstring xml =
            L"<Control CompactMode=\"1\" Schema=\"" + schema +
            L"\" DropDown=\"0\" ComboStyle=\"1\" Width=\"90\" EditHint=\"H\" AutoComplete=\"1\""
            L" EditIconId=\"4\" DropDownItemCount=\"5\" EditStyle=\"8\" TextLimit=\"9\">"
            L"<List CompactMode=\"1\" Schema=\"" + schema + L"\" ListIconId=\"33\"/></Control>";
        Held<CUTKControlComboBox> combo(new CUTKControlComboBox());
        ASSERT_TRUE(LoadXml(xml, combo.get()));
        // The style and the width have no threshold among these cases and load even at schema 5.
        EXPECT_EQ(1, combo->GetComboStyle()) << c.schema;
        EXPECT_EQ(90, combo->GetWidth()) << c.schema;
        EXPECT_EQ(c.hint, combo->GetEditHint() == L"H") << c.schema;
        EXPECT_EQ(c.hint, combo->GetAutoComplete() != FALSE) << c.schema;
        EXPECT_EQ(c.hint ? 4 : 0, combo->GetEditIconId()) << c.schema;
        // Below its threshold the row count stays at 12, a new combo's default, and the list's
        // icon further down stays at -1.
        EXPECT_EQ(c.hint ? 5 : 12, combo->GetDropDownItemCount()) << c.schema;
        EXPECT_EQ(c.editStyle ? 8 : 0, combo->GetEditStyle()) << c.schema;
        EXPECT_EQ(c.iconId ? 33 : -1, combo->GetListPopup()->GetListIconId()) << c.schema;
        EXPECT_EQ(c.textLimit ? 9 : 0, combo->GetTextLimit()) << c.schema;
    }
}

TEST(ControlComboExchange, ARestoredListBarBecomesTheCombosList)
{
    // Bar state keeps the list as a bar of its own, linked by "CommandBarId".
    Held<CUTKControlComboBoxList> saved(new CUTKControlComboBoxList());
    saved->SetBarID(7);
    saved->AddString(L"Kept");
    CUTKCommandBarList bars(nullptr);
    bars.Add(UTKHoldRef<CUTKCommandBar>(saved.get()));
    Held<CUTKControlComboBox> combo(new CUTKControlComboBox());
    ASSERT_TRUE(
        LoadXml(L"<Control CompactMode=\"1\" CommandBarId=\"7\" DropDown=\"0\"/>", combo.get()));
    // The loaded combo has only the number 7 to go by. This call finds the bar with that ID among
    // the restored ones and puts it in the place of the combo's own list.
    combo->RestoreCommandBarList(&bars);
    ASSERT_EQ(saved.get(), combo->GetListPopup());
    // The link must work in both directions, so the list has to name this combo as its owner too.
    EXPECT_EQ(combo.get(), saved->GetOwnerCombo());
    EXPECT_EQ(1, combo->GetCount());
    // Choosing an item and reading its text shows that the combo really works on the restored
    // list.
    combo->SetCurSel(0);
    EXPECT_EQ(CString(L"Kept"), combo->GetText());
    bars.RemoveAll();
}

TEST(ControlComboExchange, CopiesAndClonesCarryTheListAndItsItems)
{
    auto source = Filled();
    Held<CUTKControl> clone(source->Clone(TRUE));
    auto* combo = dynamic_cast<CUTKControlComboBox*>(clone.get());
    ASSERT_NE(nullptr, combo);
    // The clone needs a list of its own. With a shared one, adding an item to either combo would
    // change both.
    ASSERT_NE(source->GetListPopup(), combo->GetListPopup());
    EXPECT_EQ(Items(source.get()), Items(combo));
    // Item data travels with a clone, although it is not written when the combo is saved.
    EXPECT_EQ(77, combo->GetListPopup()->SendMessage(LB_GETITEMDATA, 3, 0));
    EXPECT_EQ(7, combo->GetDropDownItemCount());
    // The new list must point to the clone and not to the combo it was copied from.
    EXPECT_EQ(combo, combo->GetListPopup()->GetOwnerCombo());
    EXPECT_TRUE(combo->Compare(source.get()));
}

TEST(ControlComboExchange, CopiesAndClonesShowTheSourcesChoice)
{
    // A list-only box shows its choice; a copy (a ribbon group's popup, a loaded ribbon's box)
    // that showed nothing would look emptied.
    for (const BOOL dropDown : {FALSE, TRUE}) {
        SCOPED_TRACE(dropDown ? "editable" : "list only");
        auto source = Filled();
        source->SetDropDown(dropDown);
        source->SetCurSel(2);
        ASSERT_EQ(CString(L"Gamma <&>"), source->GetListText());
        Held<CUTKControl> clone(source->Clone(TRUE));
        auto* combo = dynamic_cast<CUTKControlComboBox*>(clone.get());
        ASSERT_NE(nullptr, combo);
        EXPECT_EQ(2, combo->GetCurSel());
        EXPECT_EQ(source->GetListText(), combo->GetListText());
        Held<CUTKControlComboBox> copy(new CUTKControlComboBox());
        // The target already has an item and a choice of its own, so Copy has to replace both. If
        // the old choice survived, the index would still be 0 instead of 2.
        copy->AddString(L"Other");
        copy->SetCurSel(0);
        copy->Copy(source.get(), TRUE);
        EXPECT_EQ(2, copy->GetCurSel());
        EXPECT_EQ(source->GetListText(), copy->GetListText());
    }
}

} // namespace
