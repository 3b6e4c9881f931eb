// The access keys of every menu and dialog the program carries, read from QVP.exe as a data file
// as users get them. In one menu level, and in one dialog (a settings page together with the
// settings dialog it shows in), no two items share a key; an item underlines the key it answers
// to (one "&", before a letter or digit; a label's key goes to the control after it, which must
// be the field it names); and every labelled control a user may want has one: the buttons, boxes
// and options, and the label of every field that takes the focus. The buttons Enter and Escape
// press (OK, Cancel, the default button) are left without.
#include "tests/player/PlayerTestEnv.h"

#include <windows.h>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cstring>
#include <cwctype>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// The settings dialog and the pages it shows, one at a time, beside its own buttons; the
// Playback page holds the engine's page (QVPVideo.dll's dialog 198).
constexpr int kSettingsDialog = 157;
const std::set<int> kSettingsPages = {158, 159, 161, 163, 164};
constexpr int kPlaybackPage = 159;
constexpr int kEnginePage = 198;
// The forms inside the main window (control panel, bookmark and volume panes): no dialogs of
// their own; their keys would be the main window's.
const std::set<int> kMainWindowForms = {130, 132, 141};
// The message box, whose buttons and check box take their texts from its caller at run time.
constexpr int kMessageBox = 103;
// The bookmark pane's context menu, which the pane builds from these texts.
const std::vector<UINT> kBookmarkMenuTexts = {226, 59409, 59414, 59416, 59417, 59418, 59419, 59420};

struct Control {
    std::wstring kind;  // "button", "edit", "static", "listbox", "combobox" or the class name
    std::wstring text;
    DWORD style = 0;
    int id = 0;
};

struct Dialog {
    int id = 0;
    DWORD style = 0;
    std::vector<Control> controls;
};

// Reads the extended dialog template windres writes for DIALOGEX; false for another form.
bool ReadDialog(const BYTE* data, size_t size, Dialog* dialog)
{
    const BYTE* at = data;
    const BYTE* end = data + size;
    bool ok = true;
    const auto take = [&](void* out, size_t bytes) {
        if (at + bytes > end) {
            ok = false;
            std::memset(out, 0, bytes);
            return;
        }
        std::memcpy(out, at, bytes);
        at += bytes;
    };
    const auto word = [&] {
        WORD value = 0;
        take(&value, sizeof value);
        return value;
    };
    const auto dword = [&] {
        DWORD value = 0;
        take(&value, sizeof value);
        return value;
    };
    const auto text = [&] {
        std::wstring value;
        for (WORD c = word(); ok && c != 0; c = word()) {
            value += static_cast<wchar_t>(c);
        }
        return value;
    };
    // A name or an ordinal (0xFFFF and the number); an ordinal comes back as "#n".
    const auto nameOrOrdinal = [&] {
        WORD first = 0;
        if (at + 2 <= end) {
            std::memcpy(&first, at, 2);
        }
        if (first == 0xFFFF) {
            word();
            return L"#" + std::to_wstring(word());
        }
        return text();
    };
    const auto align = [&] { at = data + ((static_cast<size_t>(at - data) + 3) & ~size_t(3)); };

    if (word() != 1 || word() != 0xFFFF) {
        return false;
    }
    dword();  // help id
    dword();  // extended style
    dialog->style = dword();
    const WORD count = word();
    for (int i = 0; i < 4; ++i) {
        word();  // position and size
    }
    nameOrOrdinal();  // menu
    nameOrOrdinal();  // class
    text();           // caption
    if ((dialog->style & DS_SETFONT) != 0) {
        word();  // point size
        word();  // weight
        BYTE italicAndCharset[2];
        take(italicAndCharset, 2);
        text();  // typeface
    }
    for (WORD i = 0; ok && i < count; ++i) {
        align();
        Control control;
        dword();  // help id
        dword();  // extended style
        control.style = dword();
        for (int j = 0; j < 4; ++j) {
            word();
        }
        control.id = static_cast<int>(dword());
        const std::wstring kind = nameOrOrdinal();
        static const std::map<std::wstring, std::wstring> kOrdinals = {
            {L"#128", L"button"},   {L"#129", L"edit"},      {L"#130", L"static"},
            {L"#131", L"listbox"},  {L"#132", L"scrollbar"}, {L"#133", L"combobox"}};
        const auto known = kOrdinals.find(kind);
        control.kind = known != kOrdinals.end() ? known->second : kind;
        for (wchar_t& c : control.kind) {
            c = static_cast<wchar_t>(std::towlower(c));
        }
        control.text = nameOrOrdinal();
        const WORD extra = word();
        at += extra;
        dialog->controls.push_back(control);
    }
    return ok;
}

BOOL CALLBACK CollectId(HMODULE, LPCWSTR, LPWSTR name, LONG_PTR param)
{
    if (IS_INTRESOURCE(name)) {
        reinterpret_cast<std::vector<int>*>(param)->push_back(
            static_cast<int>(reinterpret_cast<ULONG_PTR>(name)));
    }
    return TRUE;
}

class AccessKeys : public testing::Test {
protected:
    void SetUp() override
    {
        m_program = LoadLibraryExW((playertest::BinDir() + L"\\QVP.exe").c_str(), nullptr,
                                   LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
        ASSERT_NE(m_program, nullptr);
        m_engine = LoadLibraryExW((playertest::BinDir() + L"\\QVPVideo.dll").c_str(), nullptr,
                                  LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
        ASSERT_NE(m_engine, nullptr);
    }
    void TearDown() override
    {
        for (HMODULE module : {m_program, m_engine}) {
            if (module != nullptr) {
                FreeLibrary(module);
            }
        }
    }

    std::vector<int> Ids(LPCWSTR type) const
    {
        std::vector<int> ids;
        EnumResourceNamesW(m_program, type, CollectId, reinterpret_cast<LONG_PTR>(&ids));
        return ids;
    }

    Dialog LoadDialog(int id, HMODULE module = nullptr) const
    {
        module = module != nullptr ? module : m_program;
        Dialog dialog;
        dialog.id = id;
        HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(id), RT_DIALOG);
        HGLOBAL loaded = found != nullptr ? LoadResource(module, found) : nullptr;
        const auto* bytes =
            static_cast<const BYTE*>(loaded != nullptr ? LockResource(loaded) : nullptr);
        EXPECT_TRUE(bytes != nullptr && ReadDialog(bytes, SizeofResource(module, found), &dialog))
            << "dialog " << id << " is no extended template";
        return dialog;
    }

    std::wstring String(UINT id) const
    {
        wchar_t text[512] = {};
        LoadStringW(m_program, id, text, 512);
        return text;
    }

    HMODULE m_program = nullptr;
    HMODULE m_engine = nullptr;
};

std::string Utf8(const std::wstring& text)
{
    std::string out;
    for (wchar_t c : text) {
        out += c < 0x80 ? static_cast<char>(c) : '?';
    }
    return out;
}

// The key an item's text underlines ("&&" is an ampersand), 0 for none; a text that underlines
// more than one letter, or something that is no letter or digit, is reported.
wchar_t KeyOf(const std::wstring& text, const std::string& where)
{
    std::vector<wchar_t> keys;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != L'&') {
            continue;
        }
        if (i + 1 < text.size() && text[i + 1] == L'&') {
            ++i;
            continue;
        }
        keys.push_back(i + 1 < text.size() ? text[i + 1] : L'\0');
    }
    if (keys.empty()) {
        return 0;
    }
    EXPECT_EQ(keys.size(), 1u) << where << ": \"" << Utf8(text)
                               << "\" underlines one letter and answers to another";
    const wchar_t key = keys.front();
    EXPECT_TRUE(std::iswalnum(key)) << where << ": \"" << Utf8(text)
                                    << "\" underlines no letter";
    return static_cast<wchar_t>(std::towlower(key));
}

// Records key for item, failing when the menu level or dialog already has it.
void Claim(std::map<wchar_t, std::wstring>* taken, wchar_t key, const std::wstring& item,
           const std::string& where)
{
    if (key == 0) {
        return;
    }
    const auto [at, added] = taken->emplace(key, item);
    EXPECT_TRUE(added) << where << ": \"" << Utf8(item) << "\" and \"" << Utf8(at->second)
                       << "\" share the key " << static_cast<char>(key);
}

void CheckMenuLevel(HMENU menu, const std::string& where)
{
    std::map<wchar_t, std::wstring> taken;
    const int count = GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        wchar_t buffer[256] = {};
        MENUITEMINFOW info{};
        info.cbSize = sizeof info;
        info.fMask = MIIM_STRING | MIIM_SUBMENU | MIIM_FTYPE;
        info.dwTypeData = buffer;
        info.cch = 256;
        ASSERT_TRUE(GetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &info));
        std::wstring text = buffer;
        text = text.substr(0, text.find(L'\t'));
        Claim(&taken, KeyOf(text, where), text, where);
        if (info.hSubMenu != nullptr) {
            CheckMenuLevel(info.hSubMenu, where + " > " + Utf8(text));
        }
    }
}

bool IsButton(const Control& c, DWORD kind) { return c.kind == L"button" && (c.style & 0xF) == kind; }

bool IsTextStatic(const Control& c)
{
    const DWORD type = c.style & SS_TYPEMASK;
    return c.kind == L"static" && !c.text.empty() && (c.style & SS_NOPREFIX) == 0 &&
           (type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT || type == SS_LEFTNOWORDWRAP ||
            type == SS_SIMPLE);
}

// A field a label's key can give the focus to.
bool TakesFocus(const Control& c)
{
    if ((c.style & WS_DISABLED) != 0) {
        return false;
    }
    if (c.kind == L"edit" || c.kind == L"combobox" || c.kind == L"listbox") {
        return (c.style & WS_TABSTOP) != 0;
    }
    return c.kind != L"button" && c.kind != L"static" && c.kind != L"scrollbar" &&
           c.kind != L"msctls_updown32" && (c.style & WS_TABSTOP) != 0;
}

// The controls a user presses or ticks by name: every button but the ones Enter and Escape press.
bool IsNamedButton(const Control& c)
{
    // A button that shows a picture is named by its tip.
    if ((c.style & (BS_ICON | BS_BITMAP)) != 0) {
        return false;
    }
    if (c.kind != L"button" || c.text.empty() || IsButton(c, BS_GROUPBOX) ||
        IsButton(c, BS_DEFPUSHBUTTON) || c.id == IDOK || c.id == IDCANCEL) {
        return false;
    }
    const DWORD kind = c.style & 0xF;
    return kind == BS_PUSHBUTTON || kind == BS_CHECKBOX || kind == BS_AUTOCHECKBOX ||
           kind == BS_RADIOBUTTON || kind == BS_AUTORADIOBUTTON || kind == BS_3STATE ||
           kind == BS_AUTO3STATE;
}

// The rules for one window's controls (a dialog, or the settings dialog with one page in it).
void CheckControls(const std::vector<Control>& controls, const std::string& where)
{
    std::map<wchar_t, std::wstring> taken;
    for (size_t i = 0; i < controls.size(); ++i) {
        const Control& c = controls[i];
        const bool label = IsTextStatic(c);
        if (!label && c.kind != L"button") {
            continue;
        }
        const wchar_t key = KeyOf(c.text, where);
        Claim(&taken, key, c.text, where);
        const bool labelsAField = label && i + 1 < controls.size() && TakesFocus(controls[i + 1]);
        if (IsButton(c, BS_GROUPBOX)) {
            EXPECT_EQ(key, 0) << where << ": the frame \"" << Utf8(c.text)
                              << "\" would give its key to whatever comes first in it";
        } else if (label && key != 0) {
            EXPECT_TRUE(labelsAField) << where << ": the label \"" << Utf8(c.text)
                                      << "\" is not followed by the field it names, which its "
                                         "key would not reach";
        }
        if (IsNamedButton(c) || labelsAField) {
            EXPECT_NE(key, 0) << where << ": \"" << Utf8(c.text) << "\" has no access key";
        }
    }
}

TEST_F(AccessKeys, EveryMenuLevelUnderlinesTheKeyItAnswersToOnce)
{
    const std::vector<int> menus = Ids(RT_MENU);
    ASSERT_GE(menus.size(), 4u) << "the main, video, bookmark and tray menus";
    for (int id : menus) {
        HMENU menu = LoadMenuW(m_program, MAKEINTRESOURCEW(id));
        ASSERT_NE(menu, nullptr) << id;
        CheckMenuLevel(menu, "menu " + std::to_string(id));
        DestroyMenu(menu);
    }
    // The bookmark pane's context menu, made of texts.
    std::map<wchar_t, std::wstring> taken;
    for (UINT id : kBookmarkMenuTexts) {
        const std::wstring text = String(id);
        ASSERT_FALSE(text.empty()) << id;
        const wchar_t key = KeyOf(text, "the bookmark pane's menu");
        EXPECT_NE(key, 0) << Utf8(text);
        Claim(&taken, key, text, "the bookmark pane's menu");
    }
}

TEST_F(AccessKeys, EveryDialogGivesEachNamedControlAKeyOfItsOwn)
{
    std::map<int, Dialog> dialogs;
    for (int id : Ids(RT_DIALOG)) {
        dialogs[id] = LoadDialog(id);
    }
    ASSERT_EQ(dialogs.count(kSettingsDialog), 1u);
    int checked = 0;
    for (const auto& [id, dialog] : dialogs) {
        const std::string where = "dialog " + std::to_string(id);
        if (id == kMessageBox) {
            continue;
        }
        if ((dialog.style & WS_CHILD) == 0) {
            CheckControls(dialog.controls, where);
            ++checked;
        } else if (kSettingsPages.count(id) != 0) {
            std::vector<Control> shown = dialogs[kSettingsDialog].controls;
            shown.insert(shown.end(), dialog.controls.begin(), dialog.controls.end());
            if (id == kPlaybackPage) {
                const Dialog engine = LoadDialog(kEnginePage, m_engine);
                shown.insert(shown.end(), engine.controls.begin(), engine.controls.end());
            }
            CheckControls(shown, where + " in the settings dialog");
            ++checked;
        } else {
            EXPECT_EQ(kMainWindowForms.count(id), 1u)
                << where << " is a child dialog of no known window: a new settings page?";
        }
    }
    EXPECT_GE(checked, 14) << "the dialogs and settings pages";
}

// The rules themselves: what they catch and what they let through.
TEST(AccessKeyRules, CatchSharedMissingAndMisplacedKeysAndLetTheRightOnesThrough)
{
    const auto button = [](const wchar_t* text, int id = 1000) {
        return Control{L"button", text, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, id};
    };
    const Control label{L"static", L"&Name:", WS_VISIBLE | SS_LEFT, -1};
    const Control field{L"edit", L"", WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL, 1001};
    const Control ok{L"button", L"OK", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, IDOK};
    const Control note{L"static", L"Type a name.", WS_VISIBLE | SS_LEFT, -1};
    const struct {
        const char* name;
        std::vector<Control> controls;
        int failures;
    } cases[] = {
        {"a label before its field, a button, OK", {label, field, button(L"&Browse"), ok}, 0},
        {"a note before OK needs no key", {note, ok}, 0},
        {"two share a key", {label, field, button(L"&New")}, 1},
        {"a button without a key", {label, field, button(L"Browse")}, 1},
        {"a label without a key", {Control{L"static", L"Name:", WS_VISIBLE, -1}, field}, 1},
        {"a label after its field", {field, label, ok}, 1},
        {"two underlines", {button(L"&Bro&wse")}, 1},
        {"an underlined blank", {button(L"& Browse")}, 1},
    };
    for (const auto& c : cases) {
        testing::TestPartResultArray results;
        {
            testing::ScopedFakeTestPartResultReporter reporter(
                testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD,
                &results);
            CheckControls(c.controls, c.name);
        }
        EXPECT_EQ(results.size(), c.failures) << c.name;
    }
}

}  // namespace
