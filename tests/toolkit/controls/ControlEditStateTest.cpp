// Edit controls without a window: the spin arithmetic (steps by held time, the next multiple,
// saturation at the int limits, reading the field), the character-format size by rich-edit
// version, the hint and text rules, copies, and saved state through the archive and the XML
// exchange with the schema gates of each key.
#include "platform/base/CComPtr.h"
#include "tests/toolkit/common/ArchiveRoundTrip.h"
#include "toolkit/common/CUTKPropExchangeArchive.h"
#include "toolkit/common/CUTKPropExchangeXMLNode.h"
#include "toolkit/controls/CUTKCommandBarEditCtrl.h"
#include "toolkit/controls/CUTKControlAction.h"
#include "toolkit/controls/CUTKControlActions.h"
#include "toolkit/controls/CUTKControlComboBox.h"
#include "toolkit/controls/CUTKControlEdit.h"
#include "toolkit/controls/CUTKControlEditSpin.h"

#include <windows.h>
#include <richedit.h>

#include <gtest/gtest.h>

#include <climits>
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

// Moves the properties away from their defaults, so that a value lost in a copy or a load shows
// up. The hint has 7 characters against a text limit of 5 and must still come back whole.
void Fill(CUTKControlEdit* edit)
{
    edit->SetID(601);
    edit->SetCaption(L"Speed");
    edit->SetHasLabel(TRUE);
    edit->SetWidth(140);
    edit->SetReadOnly(TRUE);
    edit->SetEditHint(L"percent");
    edit->EnableShellAutoComplete(0x10000000);
    edit->SetEditStyle(ES_NUMBER);
    edit->ShowSpinButtons(TRUE);
    edit->SetTextLimit(5);
}

} // namespace

TEST(ControlEditSpin, StepGrowsWithTheTimeTheButtonIsHeld)
{
    // The times sit on both sides of each change: 2047 ms still steps by 1 and 2048 by 5, 5119 by
    // 5 and 5120 by 20. The largest DWORD must stay at 20 rather than wrap to a small step.
    const struct {
        DWORD elapsed;
        int step;
    } cases[] = {{0, 1},     {1023, 1}, {2047, 1}, {2048, 5},    {3000, 5},
                 {5119, 5},  {5120, 20}, {60000, 20}, {0xFFFFFFFFu, 20}};
    for (const auto& c : cases) {
        EXPECT_EQ(CUTKControlEditSpin::StepForElapsed(c.elapsed), c.step) << c.elapsed << " ms";
    }
}

TEST(ControlEditSpin, ValueMovesToTheNextMultipleOfTheStepAndSaturates)
{
    // A step goes to the next multiple in its direction, not by a fixed amount: 7 up by 5 is 10,
    // -3 up is 0 and down is -5. INT_MAX - 2 is itself a multiple of 5, so the next one would
    // overflow and the result stops at INT_MAX. INT_MAX down by 20 lands on 2147483640, which is
    // INT_MAX - 7.
    const struct {
        int value;
        int step;
        int direction;
        int expected;
    } cases[] = {
        {7, 5, +1, 10},   {10, 5, +1, 15},  {7, 5, -1, 5},    {5, 5, -1, 0},
        {0, 1, +1, 1},    {0, 1, -1, -1},   {-3, 5, +1, 0},   {-3, 5, -1, -5},
        {-10, 20, -1, -20}, {41, 20, +1, 60}, {7, 5, 0, 7},
        {INT_MAX, 1, +1, INT_MAX}, {INT_MAX - 2, 5, +1, INT_MAX}, {INT_MIN, 1, -1, INT_MIN},
        {INT_MIN + 3, 20, -1, INT_MIN}, {INT_MAX, 20, -1, INT_MAX - 7},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CUTKControlEditSpin::Apply(c.value, c.step, c.direction), c.expected)
            << c.value << " by " << c.step << " x " << c.direction;
    }
    EXPECT_EQ(CUTKControlEditSpin::Delta(20, -1), -20);
    EXPECT_EQ(CUTKControlEditSpin::Delta(5, 0), 0);
}

TEST(ControlEditSpin, FieldTextReadsAsAClampedNumber)
{
    // Leading blanks and a sign are accepted and reading stops at the first character that is no
    // digit, so 12px is 12; text without a number is 0. 2147483648 is one past INT_MAX and is held
    // there, while -2147483648 is INT_MIN exactly.
    const struct {
        const wchar_t* text;
        int value;
    } cases[] = {
        {L"", 0},           {L"abc", 0},          {L"42", 42},      {L"  -17", -17},
        {L"+8", 8},         {L"12px", 12},        {L"-", 0},        {L"2147483647", INT_MAX},
        {L"2147483648", INT_MAX}, {L"99999999999999999999999", INT_MAX},
        {L"-2147483648", INT_MIN}, {L"-99999999999999999999", INT_MIN},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CUTKControlEditSpin::ParseValue(c.text), c.value) << Narrow(c.text);
    }
    EXPECT_EQ(CUTKControlEditSpin::ParseValue(nullptr), 0);
}

TEST(ControlEditSpin, StepsWithoutAWindowGoThroughTheFieldText)
{
    Held<CUTKControlEdit> edit(new CUTKControlEdit());
    const struct {
        const wchar_t* text;
        int step;
        int direction;
        const wchar_t* expected;
    } cases[] = {
        {L"7", 5, +1, L"10"},           {L"", 1, +1, L"1"},    {L"x", 1, -1, L"-1"},
        {L"2147483647", 1, +1, L"2147483647"}, {L"-2147483648", 20, -1, L"-2147483648"},
    };
    for (const auto& c : cases) {
        edit->SetEditText(c.text);
        // Reads the text as a number, moves it and writes the result back as text: 7 by 5 becomes
        // 10, and x counts as 0, so one step down gives -1. At the limits the text stays as it is.
        edit->OnSpin(c.step, c.direction);
        EXPECT_EQ(std::wstring(edit->GetEditText().GetString()), c.expected) << Narrow(c.text);
    }
}

TEST(ControlEditRichEdit, CharacterFormatSizeFollowsTheLibraryVersion)
{
    // Version 2 takes the long record; the first version's record stops before the extras.
    EXPECT_EQ(CUTKCommandBarEditCtrl::CharFormatSizeFor(TRUE), sizeof(CHARFORMAT2W));
    EXPECT_EQ(CUTKCommandBarEditCtrl::CharFormatSizeFor(FALSE), sizeof(CHARFORMATW));
    // Literal byte counts as well, because the two checks above would still agree if the
    // structures themselves were laid out differently.
    EXPECT_EQ(CUTKCommandBarEditCtrl::CharFormatSizeFor(TRUE), 116u);
    EXPECT_EQ(CUTKCommandBarEditCtrl::CharFormatSizeFor(FALSE), 92u);
    const UTKRichEditLibrary& library = CUTKCommandBarEditCtrl::GetRichEditLibrary();
    // Under Wine this variable can switch a DLL off. With riched20 disabled the library must
    // report no module; otherwise it must have loaded version 2 and name that version's window
    // class.
    const char* overrides = std::getenv("WINEDLLOVERRIDES");
    if (overrides != nullptr && std::string(overrides).find("riched20=d") != std::string::npos) {
        EXPECT_EQ(library.module, nullptr);
    } else {
        ASSERT_NE(library.module, nullptr);
        EXPECT_TRUE(library.version2);
        EXPECT_EQ(std::wstring(library.className), L"RichEdit20W");
    }
}

TEST(ControlEditText, HintIsShownForEmptyTextAndNeverReturned)
{
    Held<CUTKControlEdit> edit(new CUTKControlEdit());
    EXPECT_EQ(edit->GetType(), utkControlEdit);
    // The default width; the schema test below expects the same 100 when its Width key is not
    // read.
    EXPECT_EQ(edit->GetWidth(), 100);
    edit->SetEditHint(L"Search");
    EXPECT_TRUE(edit->IsHintShown());
    EXPECT_EQ(edit->GetEditText(), CString());
    edit->SetEditText(L"abc");
    EXPECT_FALSE(edit->IsHintShown());
    EXPECT_EQ(edit->GetEditText(), CString(L"abc"));
    edit->SetEditText(L"");
    EXPECT_TRUE(edit->IsHintShown());
    // A new hint replaces the shown one; a field with text keeps its text.
    edit->SetEditHint(L"Find");
    EXPECT_TRUE(edit->IsHintShown());
    EXPECT_EQ(edit->GetEditText(), CString());
    edit->SetEditText(L"xyz");
    edit->SetEditHint(L"Other");
    EXPECT_EQ(edit->GetEditText(), CString(L"xyz"));
    // With the hint cleared first, the emptied field has nothing to show in place of text.
    edit->SetEditHint(L"");
    edit->SetEditText(L"");
    EXPECT_FALSE(edit->IsHintShown());
}

// The hint rules with a bound action, the same for the edit and the editable combo: an action
// without an edit hint leaves the empty field blank (its caption, tooltip and description never
// show there); the action's hint shows through until the field has its own.
template <class Field>
void ExpectActionHintRules(Field* field)
{
    Held<CUTKControlActions> actions(new CUTKControlActions(nullptr));
    CUTKControlAction* action = actions->Add(7001);
    action->SetCaption(L"Find what");
    action->SetTooltip(L"Find a word");
    action->SetDescription(L"Finds the word in the text");
    field->SetAction(action);
    field->SetEditText(L"");
    EXPECT_EQ(field->GetEditHint(), CString());
    EXPECT_FALSE(field->IsHintShown());
    EXPECT_EQ(field->GetEditText(), CString());

    // Each row changes one thing and keeps the state of the rows before. While the field's own
    // hint is Own, changing the action's hint to Changed has no visible effect; emptying the own
    // hint later lets Changed through. With the text abc the effective hint still follows the
    // action but is not shown.
    struct Step {
        const wchar_t* actionHint;  // null: left as it is
        const wchar_t* ownHint;     // null: left as it is
        const wchar_t* text;        // null: left as it is
        const wchar_t* hint;        // the effective hint
        BOOL shown;
        const wchar_t* editText;
    } const steps[] = {
        {L"Type a word", nullptr, nullptr, L"Type a word", TRUE, L""},
        {L"Any word", nullptr, nullptr, L"Any word", TRUE, L""},
        {nullptr, L"Own", nullptr, L"Own", TRUE, L""},
        {L"Changed", nullptr, nullptr, L"Own", TRUE, L""},
        {nullptr, L"New", nullptr, L"New", TRUE, L""},  // the action's never stands in between
        {nullptr, L"", nullptr, L"Changed", TRUE, L""},
        {nullptr, nullptr, L"abc", L"Changed", FALSE, L"abc"},
        {L"Other", nullptr, nullptr, L"Other", FALSE, L"abc"},
        {nullptr, nullptr, L"", L"Other", TRUE, L""},
        {L"", nullptr, nullptr, L"", FALSE, L""},
    };
    for (const Step& step : steps) {
        if (step.actionHint != nullptr) {
            action->SetEditHint(step.actionHint);
        }
        if (step.ownHint != nullptr) {
            field->SetEditHint(step.ownHint);
        }
        if (step.text != nullptr) {
            field->SetEditText(step.text);
        }
        SCOPED_TRACE(Narrow(std::wstring(step.hint)) + " / " + Narrow(step.editText));
        EXPECT_EQ(field->GetEditHint(), CString(step.hint));
        EXPECT_EQ(field->IsHintShown(), step.shown);
        EXPECT_EQ(field->GetEditText(), CString(step.editText));
    }
    // The field belongs to the caller and outlives the actions held here, so it is unbound before
    // they go.
    field->SetAction(nullptr);
}

TEST(ControlEditText, ActionHintShowsThroughAndAnActionWithoutOneLeavesTheFieldBlank)
{
    Held<CUTKControlEdit> edit(new CUTKControlEdit());
    ExpectActionHintRules(edit.get());
    Held<CUTKControlComboBox> combo(new CUTKControlComboBox());
    // Makes the combo editable first, since the hint rules are about a field that takes text.
    combo->SetDropDown(TRUE);
    ExpectActionHintRules(combo.get());
}

TEST(ControlEditText, CopyAndCloneCarryEveryProperty)
{
    Held<CUTKControlEdit> edit(new CUTKControlEdit());
    Fill(edit.get());
    edit->SetEditText(L"25");
    Held<CUTKControl> clone(edit->Clone());
    // Clone returns the base type; the cast fails if the copy was made as a plain control.
    auto* copy = dynamic_cast<CUTKControlEdit*>(clone.get());
    ASSERT_NE(copy, nullptr);
    // Compare is not enough by itself, since it could pass over a property; the getters below
    // check the values against what Fill set.
    EXPECT_TRUE(copy->Compare(edit.get()));
    EXPECT_EQ(copy->GetEditText(), CString(L"25"));
    EXPECT_EQ(copy->GetEditHint(), CString(L"percent"));
    EXPECT_TRUE(copy->GetHasLabel());
    EXPECT_TRUE(copy->IsReadOnly());
    EXPECT_EQ(copy->GetShellAutoCompleteFlags(), 0x10000000);
    EXPECT_EQ(copy->GetEditStyle(), ES_NUMBER);
    EXPECT_TRUE(copy->IsSpinButtons());
    EXPECT_EQ(copy->GetTextLimit(), 5);
    EXPECT_EQ(copy->GetWidth(), 140);
    Held<CUTKControl> button(new CUTKControl());
    EXPECT_FALSE(edit->Compare(button.get()));
}

TEST(ControlEditState, RoundTripsThroughArchiveAndXmlByteForByte)
{
    Held<CUTKControlEdit> original(new CUTKControlEdit());
    Fill(original.get());
    // Schema 36 lies above the highest gate in the schema test, 34, so the gated keys are all read
    // back. Equal bytes after store, load and store show that no stored value is lost or changed
    // on the way.
    const Bytes first = StoreArchiveBytes(original.get(), 36);
    Held<CUTKControlEdit> loaded(new CUTKControlEdit());
    ASSERT_TRUE(LoadArchiveBytes(first, loaded.get(), 36));
    EXPECT_EQ(StoreArchiveBytes(loaded.get(), 36), first);
    EXPECT_TRUE(loaded->Compare(original.get()));
    EXPECT_EQ(loaded->GetEditHint(), CString(L"percent"));
    EXPECT_TRUE(loaded->IsSpinButtons());
    EXPECT_EQ(loaded->GetTextLimit(), 5);
    EXPECT_EQ(loaded->GetShellAutoCompleteFlags(), 0x10000000);

    const std::wstring xml = StoreXml(original.get());
    // The numbers appear in decimal: 268435456 is 0x10000000 and 8192 is ES_NUMBER.
    for (const wchar_t* key : {L"HasLabel=\"1\"", L"Width=\"140\"", L"ReadOnly=\"1\"",
                               L"EditHint=\"percent\"", L"ShellAutoCompleteFlags=\"268435456\"",
                               L"EditStyle=\"8192\"", L"ShowSpinButtons=\"1\"", L"TextLimit=\"5\""}) {
        EXPECT_NE(xml.find(key), std::wstring::npos) << Narrow(key) << " in " << Narrow(xml);
    }
    Held<CUTKControlEdit> fromXml(new CUTKControlEdit());
    ASSERT_TRUE(LoadXml(xml, fromXml.get(), 36));
    EXPECT_EQ(StoreXml(fromXml.get()), xml);
    // Ties the two formats together: a control read from XML stores the same archive bytes as the
    // original.
    EXPECT_EQ(StoreArchiveBytes(fromXml.get(), 36), first);
}

TEST(ControlEditState, CutStreamIsRefusedAtEveryByte)
{
    Held<CUTKControlEdit> original(new CUTKControlEdit());
    Fill(original.get());
    const Bytes bytes = StoreArchiveBytes(original.get(), 36);
    // Runs from an empty stream to one byte short of the full one; the complete stream is left out
    // because it must load. Each cut gets a new control, so nothing loaded from an earlier part
    // can affect a later one.
    for (size_t cut = 0; cut < bytes.size(); ++cut) {
        const Bytes part(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(cut));
        Held<CUTKControlEdit> loaded(new CUTKControlEdit());
        EXPECT_FALSE(LoadArchiveBytes(part, loaded.get(), 36)) << "cut at " << cut;
    }
}

TEST(ControlEditState, EachKeyLoadsOnlyAboveItsSchema)
{
    // The members loaded and untouched are the two results read may give: the one for the
    // attribute's value, or the one for a new control, which is 100 for the width and 0 for the
    // rest.
    struct Key {
        const wchar_t* attribute;
        int gate;  // read when the schema is above this
        std::function<int(CUTKControlEdit*)> read;
        int loaded;
        int untouched;
    };
    const Key keys[] = {
        {L"HasLabel=\"1\"", 5, [](CUTKControlEdit* e) { return e->GetHasLabel(); }, 1, 0},
        {L"Width=\"77\"", 5, [](CUTKControlEdit* e) { return e->GetWidth(); }, 77, 100},
        {L"ReadOnly=\"1\"", 7, [](CUTKControlEdit* e) { return e->IsReadOnly(); }, 1, 0},
        {L"EditHint=\"hint\"", 8,
         [](CUTKControlEdit* e) { return e->GetEditHint() == L"hint" ? 1 : 0; }, 1, 0},
        {L"ShellAutoCompleteFlags=\"3\"", 8,
         [](CUTKControlEdit* e) { return e->GetShellAutoCompleteFlags(); }, 3, 0},
        {L"EditStyle=\"32\"", 16, [](CUTKControlEdit* e) { return e->GetEditStyle(); }, 32, 0},
        {L"ShowSpinButtons=\"1\"", 18, [](CUTKControlEdit* e) { return e->IsSpinButtons(); }, 1, 0},
        {L"TextLimit=\"9\"", 34, [](CUTKControlEdit* e) { return e->GetTextLimit(); }, 9, 0},
    };
    // Each key on both sides of its own gate and of the gates of the others (23 gates none).
    for (const Key& key : keys) {
        for (int schema : {5, 6, 7, 8, 9, 16, 17, 18, 19, 23, 24, 34, 35}) {
            const std::wstring xml = L"<Control CompactMode=\"1\" Type=\"6\" " +
                                     std::wstring(key.attribute) + L"/>";
            Held<CUTKControlEdit> edit(new CUTKControlEdit());
            // The load must succeed on both sides of the gate; a key the schema does not yet have
            // is passed over, not refused.
            ASSERT_TRUE(LoadXml(xml, edit.get(), schema));
            // The gate itself is excluded: EditHint has gate 8, so schema 8 leaves the hint unread
            // and schema 9 reads it.
            EXPECT_EQ(key.read(edit.get()), schema > key.gate ? key.loaded : key.untouched)
                << Narrow(key.attribute) << " at schema " << schema;
        }
    }
}
