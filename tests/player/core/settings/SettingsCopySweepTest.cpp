// The copy kept of a damaged settings file, swept: a file an older version wrote (the proxy
// password in clear, an address with its user info in the Open URL list), in each encoding,
// with 1 to 4 random bytes changed, thousands of times. The oracle: no byte sequence of either
// secret, in UTF-8 or UTF-16 of either byte order, as written or with XML's escapes, is in the
// copy; and a copy kept protected reads back as the damaged file's bytes. The program never read
// the file's good copy: it knows no secret it could look for. Then whole starts on such files:
// no secret in any file they write, nor in the trace. Both again with one byte of each class
// that markup and text read apart at each place, the starts judged on every setting too.
#include "WinNT_SP/Include_VS2005/MessageBoxLayer.h"
#include "WinNT_SP/Include_VS2005/RecentLogText.h"
#include "WinNT_SP/Include_VS2005/SettingsPaths.h"
#include "player/core/settings/ProtectedCopy.h"
#include "player/core/settings/ProxyPassword.h"
#include "player/core/settings/Sett.h"
#include "tests/WinNT_SP/Include_VS2005/TempFolder.h"
#include "tests/player/core/settings/SecretForms.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

const wchar_t kProxySecret[] = L"Herbst-2019-Kq";
const wchar_t kAddressSecret[] = L"Kurl-77Zx";

using settingstest::SecretForms;
using settingstest::Utf16;
using settingstest::Utf8;

enum class Form { kUtf8, kUtf8Mark, kUtf16Le, kUtf16LeMark, kUtf16BeMark };

std::string Encoded(const std::wstring& text, Form form)
{
    switch (form) {
    case Form::kUtf8:
        return Utf8(text);
    case Form::kUtf8Mark:
        return "\xEF\xBB\xBF" + Utf8(text);
    case Form::kUtf16Le:
        return Utf16(text, true);
    case Form::kUtf16LeMark:
        return "\xFF\xFE" + Utf16(text, true);
    case Form::kUtf16BeMark:
        return "\xFE\xFF" + Utf16(text, false);
    }
    return std::string();
}

// The settings file an older version wrote, as text.
std::wstring OlderSettingsText(const orvane::test::TempFolder& folder)
{
    Sett seed;
    seed.ApplyDefaults();
    seed.Item(SETT_LastUsedDir).SetStringValue(L"C:\\Talks\\2026");
    seed.Item(SETT_Networking)
        .SetStringValue((std::wstring(L"(Proxy=((Protocol=HTTP,ProxyType=manual,Server=proxy.lan,"
                                      L"Port=3128,ByPass=,UserName=m.weber,Password=") +
                         kProxySecret +
                         L"),(Protocol=RTSP,ProxyType=auto,Server=,Port=554,ByPass=,UserName=,"
                         L"Password=)))")
                            .c_str());
    TypedValue& urls = seed.Item(SETT_RecentURLList);
    urls.SetListSize(2);
    urls.ListEntry(0)->SetStringValue(
        (std::wstring(L"(URL=http://ann:") + kAddressSecret + L"@media.example/talk.wmv)").c_str());
    urls.ListEntry(1)->SetStringValue(L"(URL=http://media.example/other.wmv)");
    seed.Item(SETT_MainWnd_PosX).SetInt(40);
    const std::wstring path = folder / L"older.xml";
    EXPECT_EQ(seed.Save(path.c_str(), true), L"");
    const std::string bytes = orvane::test::ReadFileBytes(path);
    return std::wstring(bytes.begin(), bytes.end());  // ASCII
}

// The bytes with 1 to 4 of them changed, each to any other value.
std::string Damaged(std::string bytes, std::mt19937& rng)
{
    const int changes = 1 + static_cast<int>(rng() % 4);
    for (int k = 0; k < changes; ++k) {
        const size_t at = rng() % bytes.size();
        bytes[at] = static_cast<char>(bytes[at] ^ (1 + rng() % 255));
    }
    return bytes;
}

// Bytes as a failure shows them: ASCII as it is, others escaped.
std::string Shown(const std::string& bytes, size_t from, size_t count)
{
    std::string out;
    for (size_t i = from; i < bytes.size() && i < from + count; ++i) {
        const unsigned char c = static_cast<unsigned char>(bytes[i]);
        if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
            out += escaped;
        }
    }
    return out;
}

// The copy the store keeps of the bytes, by a program that never read the file's good copy (a
// fresh settings object knows no secret).
std::string KeptCopy(const std::string& damaged, bool* protectedForm)
{
    Sett settings;
    std::string copy = damaged;
    EXPECT_TRUE(settings.KeptCopyBytes(&copy, protectedForm));
    return copy;
}

TEST(SettingsCopySweep, NoSecretInAnyCopyOfAnOlderFileWithRandomBytesChanged)
{
    orvane::test::TempFolder folder(L"copysweep");
    OverrideSettingsFolder(folder.Path());
    const std::wstring text = OlderSettingsText(folder);
    ASSERT_NE(text.find(kProxySecret), std::wstring::npos);
    std::vector<std::string> forms = SecretForms(kProxySecret);
    for (const std::string& form : SecretForms(kAddressSecret)) {
        forms.push_back(form);
    }
    struct Family {
        const char* name;
        std::vector<Form> forms;
        int copies = 0;
        int keeping = 0;
        int protectedCopies = 0;
    } families[] = {{"UTF-8", {Form::kUtf8, Form::kUtf8Mark}},
                    {"UTF-16", {Form::kUtf16LeMark, Form::kUtf16Le, Form::kUtf16BeMark}}};
    std::mt19937 rng(0x5EC2E7u);
    for (Family& family : families) {
        for (int i = 0; i < 3000; ++i) {
            const Form form = family.forms[static_cast<size_t>(i) % family.forms.size()];
            const std::string damaged = Damaged(Encoded(text, form), rng);
            bool protectedForm = false;
            const std::string copy = KeptCopy(damaged, &protectedForm);
            ++family.copies;
            family.protectedCopies += protectedForm ? 1 : 0;
            for (const std::string& secret : forms) {
                const size_t at = copy.find(secret);
                if (at != std::string::npos) {
                    ++family.keeping;
                    ADD_FAILURE() << family.name << " copy " << i << " keeps a secret: "
                                  << Shown(copy, at < 120 ? 0 : at - 120, 240);
                    break;
                }
            }
            // Nothing of the file is lost: a protected copy reads back as its bytes.
            std::string back;
            if (protectedForm && (!ProtectedCopy::Read(copy, &back) || back != damaged)) {
                ADD_FAILURE() << family.name << " copy " << i << " does not read back";
            }
        }
        std::printf("settings copy sweep: %s: %d of %d copies keep a secret (%d kept "
                    "protected)\n",
                    family.name, family.keeping, family.copies, family.protectedCopies);
    }
    OverrideSettingsFolder(L"");
}

// Every class of byte that markup and text read apart ("<", ">", "&", a quote, a tab, CR, LF,
// NUL, a high byte).
const char kByteClasses[] = {'<', '>', '&', '"', '\t', '\r', '\n', '\0', '\xC3'};

// The system's data protection, stood in for by the test's own while the byte sweeps run: they
// make tens of thousands of copies and hundreds of starts, each of which protects the clear
// password, and the system takes milliseconds for each under Wine (six minutes for the copies
// beside a loaded suite). The blob holds no byte of what it seals as written and reads back as
// it; the random sweep and the random starts keep the system's own.
BOOL WINAPI SealForTheSweep(DATA_BLOB* in, LPCWSTR, DATA_BLOB*, PVOID, CRYPTPROTECT_PROMPTSTRUCT*,
                            DWORD, DATA_BLOB* out)
{
    out->cbData = in->cbData + 4;
    out->pbData = static_cast<BYTE*>(LocalAlloc(LMEM_FIXED, out->cbData));
    if (out->pbData == nullptr) {
        return FALSE;
    }
    std::memcpy(out->pbData, "SWPT", 4);
    for (DWORD i = 0; i < in->cbData; ++i) {
        out->pbData[4 + i] = static_cast<BYTE>(in->pbData[i] ^ 0xA5);
    }
    return TRUE;
}

BOOL WINAPI UnsealForTheSweep(DATA_BLOB* in, LPWSTR*, DATA_BLOB*, PVOID,
                              CRYPTPROTECT_PROMPTSTRUCT*, DWORD, DATA_BLOB* out)
{
    if (in->cbData < 4 || std::memcmp(in->pbData, "SWPT", 4) != 0) {
        SetLastError(ERROR_INVALID_DATA);
        return FALSE;
    }
    out->cbData = in->cbData - 4;
    out->pbData = static_cast<BYTE*>(LocalAlloc(LMEM_FIXED, out->cbData + 1));
    if (out->pbData == nullptr) {
        return FALSE;
    }
    for (DWORD i = 0; i < out->cbData; ++i) {
        out->pbData[i] = static_cast<BYTE>(in->pbData[4 + i] ^ 0xA5);
    }
    return TRUE;
}

class SweepProtection {
public:
    SweepProtection() { ProxyPassword::SetCryptCalls(&m_calls); }
    ~SweepProtection() { ProxyPassword::SetCryptCalls(nullptr); }
    SweepProtection(const SweepProtection&) = delete;
    SweepProtection& operator=(const SweepProtection&) = delete;

private:
    const ProxyPassword::CryptCalls m_calls{true, SealForTheSweep, UnsealForTheSweep};
};

// Where the elements that hold an address or a password stand in the text (from the "<" of the
// start tag to the ">" of the end tag).
std::vector<std::pair<size_t, size_t>> SecretElements(const std::wstring& text)
{
    std::vector<std::pair<size_t, size_t>> spans;
    for (const wchar_t* name : {L"Networking", L"RecentURLList"}) {
        const size_t from = text.find(L"<" + std::wstring(name) + L">");
        const std::wstring endTag = L"</" + std::wstring(name) + L">";
        const size_t to = text.find(endTag, from);
        EXPECT_NE(to, std::wstring::npos) << "no " << std::string(name, name + wcslen(name));
        spans.emplace_back(from, to + endTag.size());
    }
    return spans;
}

// The byte of the file in the form that holds the character at place (the low byte of a
// little-endian unit, after the mark).
size_t ByteOfPlace(size_t place, Form form)
{
    return form == Form::kUtf8 ? place : 2 + 2 * place;
}

// Each class of byte at every place of the older file, in UTF-8 and in UTF-16: no secret in
// any copy.
TEST(SettingsCopySweep, NoSecretInAnyCopyWithAnyByteAtAnyPlace)
{
    orvane::test::TempFolder folder(L"bytesweep");
    OverrideSettingsFolder(folder.Path());
    const std::wstring text = OlderSettingsText(folder);
    const SweepProtection protection;
    std::vector<std::string> forms = SecretForms(kProxySecret);
    for (const std::string& form : SecretForms(kAddressSecret)) {
        forms.push_back(form);
    }
    for (const Form form : {Form::kUtf8, Form::kUtf16LeMark}) {
        const std::string whole = Encoded(text, form);
        int copies = 0;
        int keeping = 0;
        int protectedCopies = 0;
        for (size_t place = 0; place < text.size(); ++place) {
            const size_t at = ByteOfPlace(place, form);
            for (const char byte : kByteClasses) {
                if (whole[at] == byte) {
                    continue;
                }
                std::string damaged = whole;
                damaged[at] = byte;
                bool protectedForm = false;
                const std::string copy = KeptCopy(damaged, &protectedForm);
                ++copies;
                protectedCopies += protectedForm ? 1 : 0;
                for (const std::string& secret : forms) {
                    const size_t found = copy.find(secret);
                    if (found != std::string::npos) {
                        if (++keeping <= 20) {
                            ADD_FAILURE() << "a byte " << int(byte) << " at " << at
                                          << " keeps a secret: "
                                          << Shown(copy, found < 120 ? 0 : found - 120, 240);
                        }
                        break;
                    }
                }
            }
        }
        std::printf("settings byte sweep: %s: %d of %d copies keep a secret (%d kept protected)\n",
                    form == Form::kUtf8 ? "UTF-8" : "UTF-16", keeping, copies, protectedCopies);
        EXPECT_EQ(keeping, 0);
    }
    OverrideSettingsFolder(L"");
}

// What a start leaves the user: every setting's value as text, and the boxes it showed.
struct StartResult {
    std::vector<std::wstring> values;  // by SettKey; "(absent)" for one not set
    std::vector<std::wstring> told;
};

std::wstring ValueText(const TypedValue& item)
{
    if (!item.IsSet()) {
        return L"(absent)";
    }
    switch (item.type) {
    case TVT_INT32:
        return std::to_wstring(item.GetInt(0));
    case TVT_DOUBLE: {
        wchar_t number[40];
        std::swprintf(number, 40, L"%.17g", item.GetDouble(0));
        return number;
    }
    case TVT_STRING:
    case TVT_TEXT:
        return item.GetStringValue();
    case TVT_LIST: {
        std::wstring entries = L"[";
        for (uint32_t i = 0; i < item.ListCount(); ++i) {
            entries += std::wstring(i > 0 ? L"|" : L"") + item.ListEntry(i)->GetStringValue();
        }
        return entries + L"]";
    }
    default:
        return L"(type " + std::to_wstring(item.type) + L")";
    }
}

// The element of the file a setting is read from: its own, or the record that holds it.
std::wstring ElementOf(Sett& settings, int key)
{
    if (key > SETT_WndStates && key < SETT_WndStates_End) {
        return L"WndStates";
    }
    return settings.Item(static_cast<SettKey>(key)).key;
}

// Whether a key names a setting (not a record's head or end).
bool IsSetting(Sett& settings, int key)
{
    const uint8_t type = settings.Item(static_cast<SettKey>(key)).type;
    return type != TVT_RECORD && type != TVT_END;
}

struct BoxesTold final : IMessageBoxPresenter {
    std::vector<std::wstring> texts;
    int Show(const wchar_t*, const wchar_t* text, UINT, UINT, const wchar_t*,
             const MSGBOX_OPTIONS&) override
    {
        texts.emplace_back(text ? text : L"");
        return IDOK;
    }
};

// A start on the settings folder holding the file (and the backup, when given): what the
// settings hold after it.
StartResult Start(const std::wstring& path, const std::string& file, const std::string* backup,
                  BoxesTold* boxes)
{
    const std::wstring folder = path.substr(0, path.rfind(L'\\'));
    for (const auto& [name, bytes] : settingstest::FolderFiles(folder)) {
        DeleteFileW((folder + L"\\" + name).c_str());
    }
    if (!file.empty()) {
        orvane::test::WriteFileBytes(path, file);
    }
    if (backup != nullptr) {
        orvane::test::WriteFileBytes(path + L".bak", *backup);
    }
    boxes->texts.clear();
    RecentLogText().Clear();
    StartResult result;
    Sett settings;
    settings.LoadWithRecovery();
    for (int key = SETT_QVRSettVers; key < SETT_End; ++key) {
        result.values.push_back(IsSetting(settings, key)
                                    ? ValueText(settings.Item(static_cast<SettKey>(key)))
                                    : std::wstring());
    }
    result.told = boxes->texts;
    return result;
}

bool ToldThat(const StartResult& result, const wchar_t* words)
{
    return std::any_of(result.told.begin(), result.told.end(), [words](const std::wstring& text) {
        return text.find(words) != std::wstring::npos;
    });
}

// Whole starts on the older file with one byte of each class at a seeded sample of places (half
// of them in the elements that hold an address or a password), in UTF-8 and UTF-16, with and
// without a backup (an older save: other values). The oracle, on the whole of what the start
// leaves: no secret in any byte it writes (the copy, the file written again, the backup) nor in
// the trace; and every setting whose element the byte did not touch keeps its value as the
// undamaged file gives it, unless the start said the file could not be read at all, and then
// every setting is the backup's as it gives them, or, without one, as the defaults (or the part
// read before the fault) give them.
TEST(SettingsCopySweep, AStartFromAFileWithAnyByteAtAnyPlaceKeepsNoSecretAndEverySettingIntact)
{
    orvane::test::TempFolder folder(L"bytestarts");
    OverrideSettingsFolder(folder.Path());
    const std::wstring text = OlderSettingsText(folder);
    std::wstring older = text;
    older.replace(older.find(L"C:\\Talks\\2026"), 13, L"C:\\Talks\\2025");
    older.replace(older.find(L"<PlayVol>1</PlayVol>"), 20, L"<PlayVol>0.5</PlayVol>");
    ASSERT_NE(older, text);
    const SweepProtection protection;
    BoxesTold boxes;
    SetMessageBoxPresenter(&boxes);
    const std::wstring path = GetSettingsFilePath(true, nullptr);
    const std::wstring settingsFolder = path.substr(0, path.rfind(L'\\'));
    const std::vector<std::wstring> secrets = {kProxySecret, kAddressSecret};
    const std::vector<std::pair<size_t, size_t>> spans = SecretElements(text);
    Sett schema;
    // Where each element of the file stands, by the name of the element a setting is read from.
    const auto touched = [&text](const std::wstring& element, size_t place) {
        const size_t from = text.find(L"<" + element + L">");
        const size_t to = text.find(L"</" + element + L">", from);
        return from != std::wstring::npos && place >= from && place < to + element.size() + 3;
    };
    std::mt19937 rng(0x5E771u);
    int starts = 0;
    int keeping = 0;
    int losing = 0;
    int restoredStarts = 0;
    int resetStarts = 0;
    for (const Form form : {Form::kUtf8, Form::kUtf16LeMark}) {
        const std::string whole = Encoded(text, form);
        const std::string backup = Encoded(older, form);
        const StartResult asRead = Start(path, whole, nullptr, &boxes);
        const StartResult backupAsRead = Start(path, backup, nullptr, &boxes);
        const StartResult defaults = Start(path, std::string(), nullptr, &boxes);
        ASSERT_TRUE(asRead.told.empty() && backupAsRead.told.empty());
        ASSERT_NE(asRead.values, backupAsRead.values);
        for (const bool withBackup : {false, true}) {
            for (int i = 0; i < 100; ++i) {
                const std::pair<size_t, size_t>& span = spans[rng() % spans.size()];
                const size_t place = i % 2 == 0 ? span.first + rng() % (span.second - span.first)
                                                : rng() % text.size();
                const char byte = kByteClasses[rng() % sizeof kByteClasses];
                std::string damaged = whole;
                damaged[ByteOfPlace(place, form)] = byte;
                const StartResult result =
                    Start(path, damaged, withBackup ? &backup : nullptr, &boxes);
                ++starts;
                const size_t shownFrom = std::max<size_t>(ByteOfPlace(place, form), 24) - 24;
                const std::string where = std::string(form == Form::kUtf8 ? "UTF-8" : "UTF-16") +
                                          (withBackup ? " with a backup" : "") + ", a byte " +
                                          std::to_string(int(byte)) + " at " +
                                          std::to_string(place) + " (" +
                                          Shown(damaged, shownFrom, 48) + "): ";
                const std::string inFile = settingstest::WrittenFileKeepingASecret(
                    settingsFolder, secrets, {damaged, withBackup ? backup : damaged});
                bool kept = !inFile.empty();
                if (kept) {
                    ADD_FAILURE() << where << inFile;
                }
                const std::wstring trace = RecentLogText().Text();
                for (const std::wstring& secret : secrets) {
                    if (trace.find(secret) != std::wstring::npos && !kept) {
                        kept = true;
                        ADD_FAILURE() << where << "the trace keeps a secret";
                    }
                }
                keeping += kept ? 1 : 0;
                const bool restored = ToldThat(result, L"restore the Settings from the backup");
                const bool reset = ToldThat(result, L"will use default settings");
                restoredStarts += restored ? 1 : 0;
                resetStarts += reset ? 1 : 0;
                bool lost = false;
                for (int key = SETT_QVRSettVers; key < SETT_End; ++key) {
                    const size_t k = static_cast<size_t>(key - SETT_QVRSettVers);
                    if (!IsSetting(schema, key) || touched(ElementOf(schema, key), place)) {
                        continue;
                    }
                    const std::wstring& got = result.values[k];
                    const std::wstring& wanted =
                        restored ? backupAsRead.values[k] : asRead.values[k];
                    const bool right = got == wanted || (reset && got == defaults.values[k]);
                    if (!right && !lost) {
                        lost = true;
                        const wchar_t* name = schema.Item(static_cast<SettKey>(key)).key;
                        ADD_FAILURE() << where << std::string(name, name + wcslen(name))
                                      << " is " << std::string(got.begin(), got.end())
                                      << ", not " << std::string(wanted.begin(), wanted.end());
                    }
                }
                losing += lost ? 1 : 0;
            }
        }
    }
    std::printf("settings byte starts: %d of %d keep a secret, %d lose an intact setting; "
                "refused whole, said so: %d restore the backup, %d take the defaults\n",
                keeping, starts, losing, restoredStarts, resetStarts);
    SetMessageBoxPresenter(nullptr);
    OverrideSettingsFolder(L"");
}

// The whole start on such files: every file the start writes (the copy, the settings written
// again with the defaults, the backup; a file that loads is left as it is until the exit) and
// the trace it writes (whose text every message's details show) hold no byte sequence of either
// secret.
TEST(SettingsCopySweep, NoSecretInAnyFileAStartWritesFromADamagedOlderFile)
{
    orvane::test::TempFolder folder(L"startsweep");
    OverrideSettingsFolder(folder.Path());
    const std::wstring text = OlderSettingsText(folder);
    struct QuietBoxes final : IMessageBoxPresenter {
        int Show(const wchar_t*, const wchar_t*, UINT, UINT, const wchar_t*,
                 const MSGBOX_OPTIONS&) override
        {
            return IDOK;
        }
    } boxes;
    SetMessageBoxPresenter(&boxes);
    const std::wstring path = GetSettingsFilePath(true, nullptr);
    const std::wstring settingsFolder = path.substr(0, path.rfind(L'\\'));
    const std::vector<std::wstring> secrets = {kProxySecret, kAddressSecret};
    std::mt19937 rng(0x57A27u);
    int starts = 0;
    int keeping = 0;
    for (int i = 0; i < 400; ++i) {
        const Form form = i % 2 == 0 ? Form::kUtf8 : Form::kUtf16LeMark;
        orvane::test::TempFolder::Remove(settingsFolder);
        CreateDirectoryW(settingsFolder.c_str(), nullptr);
        const std::string written = Damaged(Encoded(text, form), rng);
        orvane::test::WriteFileBytes(path, written);
        RecentLogText().Clear();
        {
            Sett settings;
            settings.LoadWithRecovery();
        }
        ++starts;
        // A file that loads is left as it is until the exit's save writes it again.
        const std::string inFile =
            settingstest::WrittenFileKeepingASecret(settingsFolder, secrets, {written});
        bool kept = !inFile.empty();
        if (kept) {
            ADD_FAILURE() << "start " << i << ": " << inFile;
        }
        const std::wstring trace = RecentLogText().Text();
        for (const std::wstring& secret : secrets) {
            const size_t at = trace.find(secret);
            if (at != std::wstring::npos && !kept) {
                kept = true;
                const std::wstring line = trace.substr(at < 100 ? 0 : at - 100, 200);
                ADD_FAILURE() << "start " << i << ": the trace keeps a secret: "
                              << std::string(line.begin(), line.end());
            }
        }
        keeping += kept ? 1 : 0;
    }
    std::printf("settings start sweep: %d of %d starts keep a secret in a file or the trace\n",
                keeping, starts);
    SetMessageBoxPresenter(nullptr);
    OverrideSettingsFolder(L"");
}

}  // namespace
