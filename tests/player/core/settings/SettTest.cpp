// Settings store: defaults, loading valid, damaged, foreign and missing files, the ".bak" and
// ".bad" copies, transient failures, named texts, a save interrupted by killing the process, a
// clear password restored from an older backup, stored column widths out of bounds, and the
// message of a failed save.
#include "WinNT_SP/Include_VS2005/MessageBoxLayer.h"
#include "WinNT_SP/Include_VS2005/RecentLogText.h"
#include "WinNT_SP/Include_VS2005/SettingsPaths.h"
#include "WinNT_SP/Include_VS2005/SupportStrings.h"
#include "WinNT_SP/Include_VS2005/SystemErrorText.h"
#include "WinNT_SP/Include_VS2005/TraceLog.h"
#include "player/core/settings/NetworkingSettings.h"
#include "player/core/settings/PlayerCoreServices.h"
#include "player/core/settings/ProtectedCopy.h"
#include "player/core/settings/ProxyPassword.h"
#include "player/core/settings/Sett.h"
#include "tests/WinNT_SP/Include_VS2005/TempFolder.h"
#include "tests/player/core/settings/SecretForms.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

using orvane::test::ReadFileBytes;
using orvane::test::TempFolder;
using orvane::test::WriteFileBytes;

namespace {

struct RecordingPresenter final : IMessageBoxPresenter {
    std::vector<std::wstring> texts;
    int Show(const wchar_t*, const wchar_t* text, UINT, UINT, const wchar_t*,
             const MSGBOX_OPTIONS&) override
    {
        texts.emplace_back(text);
        return IDOK;
    }
};

class SettingsTest : public testing::Test {
protected:
    void SetUp() override
    {
        OverrideSettingsFolder(m_dir / L"Orvane Presentation Player");
        SetMessageBoxPresenter(&m_boxes);
        m_path = GetSettingsFilePath(false, nullptr);
    }
    void TearDown() override
    {
        SetMessageBoxPresenter(nullptr);
        OverrideSettingsFolder(L"");
    }
    bool Exists(const std::wstring& p)
    {
        return GetFileAttributesW(p.c_str()) != INVALID_FILE_ATTRIBUTES;
    }
    void WriteSettings(const std::wstring& path, const char* settingsXml)
    {
        CreateDirectoryW(GetFolderOf(path).c_str(), nullptr);
        WriteFileBytes(path, std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n") +
                                 settingsXml);
    }
    static std::wstring GetFolderOf(const std::wstring& p) { return p.substr(0, p.rfind(L'\\')); }

    TempFolder m_dir{L"sett"};
    RecordingPresenter m_boxes;
    std::wstring m_path;
};

}  // namespace

namespace {

// "Networking" as an older program stored the proxy: its password in clear.
std::string ClearProxyXml(const std::string& password)
{
    return "<Networking><Proxy><el><Protocol>HTTP</Protocol><ProxyType>manual</ProxyType>"
           "<Server>proxy.lan</Server><Port>3128</Port><ByPass></ByPass><UserName>m.weber"
           "</UserName><Password>" +
           password +
           "</Password></el><el><Protocol>RTSP</Protocol><ProxyType>auto</ProxyType><Server>"
           "</Server><Port>554</Port><ByPass></ByPass><UserName></UserName><Password></Password>"
           "</el></Proxy></Networking>";
}

std::wstring StoredProxyPassword(const Sett& s)
{
    PROXY_SETTINGS pair[2];
    ParseNetworkingSettings(s.Item(SETT_Networking).GetStringValue(), pair);
    return pair[0].password;
}

}  // namespace

TEST_F(SettingsTest, FirstRunCreatesTheFolderAndAppliesDefaults)
{
    Sett s;
    EXPECT_EQ(s.LoadWithRecovery(), L"");
    EXPECT_TRUE(Exists(GetFolderOf(m_path)));
    EXPECT_TRUE(m_boxes.texts.empty());
    EXPECT_FALSE(Exists(m_path));
    struct IntDefault {
        SettKey key;
        int value;
    };
    const IntDefault defaults[] = {
        {SETT_VideoViewMode, 3}, {SETT_VideoLast1PaneView, 0}, {SETT_VideoLast2PaneView, 3},
        {SETT_BMViewMode, 0},    {SETT_ClearTypeFonts, 1},     {SETT_ShowLevelPeaks, 1},
        {SETT_HKG_Multimed, 1},  {SETT_HKL_Multimed, 1},
    };
    for (const IntDefault d : defaults) {
        EXPECT_TRUE(s.Item(d.key).IsSet()) << s.Item(d.key).key;
        EXPECT_EQ(s.Item(d.key).GetInt(-1), d.value) << s.Item(d.key).key;
    }
    EXPECT_EQ(s.Item(SETT_PlayVol).GetDouble(0), 1.0);
    EXPECT_EQ(s.Item(SETT_SpeedPlayLast).GetDouble(0), 2.0);
    EXPECT_STREQ(s.Item(SETT_SpeedPlayList).GetStringValue(), L"0.35,0.5,0.7,1.5,2,3");
    EXPECT_FALSE(s.Item(SETT_PlayMute).IsSet());
}

TEST_F(SettingsTest, ValidFileLoadsAndNoSettingsChildIsEmpty)
{
    WriteSettings(m_path, "<QVRSettRoot Vers=\"9.9\"><Settings><PlayVol>0.8</PlayVol>"
                          "<LastUsedDir>C:\\a b</LastUsedDir></Settings></QVRSettRoot>");
    Sett s;
    EXPECT_EQ(s.Load(nullptr), L"");
    EXPECT_EQ(s.Item(SETT_PlayVol).GetDouble(0), 0.8);
    EXPECT_STREQ(s.Item(SETT_LastUsedDir).GetStringValue(), L"C:\\a b");

    WriteSettings(m_path, "<QVRSettRoot/>");
    Sett empty;
    SettLoadFailure failure = SettLoadFailure::Damaged;
    EXPECT_EQ(empty.Load(nullptr, &failure), L"");
    EXPECT_EQ(failure, SettLoadFailure::None);
    EXPECT_FALSE(empty.Root().IsPresent());
}

TEST_F(SettingsTest, ForeignRootIsSetAsideAndRewritten)
{
    WriteSettings(m_path, "<Other><Settings><PlayVol>0.5</PlayVol></Settings></Other>");
    Sett s;
    s.LoadWithRecovery();
    EXPECT_TRUE(Exists(m_path + L".bad"));
    ASSERT_EQ(m_boxes.texts.size(), 1u);
    EXPECT_NE(m_boxes.texts[0].find(L"will use default settings"), std::wstring::npos);
    EXPECT_FALSE(Exists(m_path + L".bak"));  // the recovery save makes no backup
    Sett again;
    EXPECT_EQ(again.Load(nullptr), L"");
    EXPECT_NE(ReadFileBytes(m_path).find("<QVRSettRoot Vers=\"1.0\">"), std::string::npos);
}

TEST_F(SettingsTest, DamagedFileIsRestoredFromTheBackup)
{
    WriteSettings(m_path, "<QVRSettRoot><Settings><PlayVol>0.5</PlayVol></Settings>");
    WriteSettings(m_path + L".bak",
                  "<QVRSettRoot><Settings><PlayVol>0.25</PlayVol></Settings></QVRSettRoot>");
    Sett s;
    s.LoadWithRecovery();
    ASSERT_EQ(m_boxes.texts.size(), 1u);
    EXPECT_NE(m_boxes.texts[0].find(L"will try to restore"), std::wstring::npos);
    EXPECT_EQ(s.Item(SETT_PlayVol).GetDouble(0), 0.25);
    EXPECT_TRUE(Exists(m_path + L".bad"));
    EXPECT_FALSE(Exists(m_path + L".bak.bad"));
    EXPECT_NE(ReadFileBytes(m_path + L".bak").find("0.25"), std::string::npos);
}

// The file damaged and its backup damaged too (the defaults), or holding a value that cannot
// be read (the backup's other settings restored, that one at its default): both copies kept,
// and the second message says which.
TEST_F(SettingsTest, DamagedFileWithADamagedBackup)
{
    const struct {
        const char* backup;
        std::wstring second;  // in the second message
        int playMute;         // -1: absent
    } cases[] = {
        {"<QVRSettRoot><Settings><PlayMute>1</PlayMute>", L"backup file", -1},
        {"<QVRSettRoot><Settings><PlayMute>1</PlayMute><PlayVol>x</PlayVol></Settings>"
         "</QVRSettRoot>",
         L"Settings file \"" + m_path + L".bak\" is invalid or corrupted: the value of the "
         L"setting \"PlayVol\" cannot be read.",
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.backup);
        for (const wchar_t* old : {L".bad", L".bak.bad"}) {
            DeleteFileW((m_path + old).c_str());
        }
        m_boxes.texts.clear();
        WriteSettings(m_path, "<QVRSettRoot><Settings>");
        WriteSettings(m_path + L".bak", c.backup);
        Sett s;
        s.LoadWithRecovery();
        EXPECT_TRUE(Exists(m_path + L".bad"));
        EXPECT_TRUE(Exists(m_path + L".bak.bad"));
        ASSERT_EQ(m_boxes.texts.size(), 2u);
        EXPECT_NE(m_boxes.texts[0].find(L"will try to restore"), std::wstring::npos);
        EXPECT_NE(m_boxes.texts[1].find(c.second), std::wstring::npos) << m_boxes.texts[1];
        EXPECT_EQ(s.Item(SETT_PlayMute).GetInt(-1), c.playMute);
        EXPECT_EQ(s.Item(SETT_PlayVol).GetDouble(0), 1.0);  // the default
    }
}

// A value the file holds in the wrong type (a word for a number, a text for a list or a
// record, a number out of its type's range, a key twice) costs that setting only: the others
// are read, the backup is not taken, the user is told which setting took its default and where
// the file as it was is kept, and the file is written again without it.
TEST_F(SettingsTest, ValueOfTheWrongTypeCostsThatSettingOnly)
{
    const struct {
        const char* bad;
        std::vector<std::wstring> names;
    } cases[] = {
        {"<PlayVol>loud</PlayVol>", {L"PlayVol"}},
        {"<VideoViewMode>two</VideoViewMode>", {L"VideoViewMode"}},
        {"<PaneBMCX>99999999999</PaneBMCX>", {L"PaneBMCX"}},
        {"<Shortcuts>plain</Shortcuts>", {L"Shortcuts"}},
        {"<WndStates>none</WndStates>", {L"WndStates"}},
        {"<WndStates><MainWnd><PosX>left</PosX><WndPls>1,2</WndPls></MainWnd></WndStates>",
         {L"WndStates/MainWnd/PosX"}},
        {"<PlayVol>0.5</PlayVol><PlayVol>0.6</PlayVol>", {L"PlayVol"}},
        {"<HKG_Use>yes</HKG_Use><PlayVol>1,5</PlayVol>", {L"HKG_Use", L"PlayVol"}},
    };
    const std::string kept = "<LastUsedDir>C:\\talks</LastUsedDir><PlayMute>1</PlayMute>"
                             "<FmtPresets><el><a>1</a></el><el><b>2</b></el></FmtPresets>";
    const std::string backup = "<QVRSettRoot><Settings><LastUsedDir>C:\\old</LastUsedDir>"
                               "</Settings></QVRSettRoot>";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bad);
        for (const wchar_t* old : {L".bad", L".2.bad", L".bak"}) {
            DeleteFileW((m_path + old).c_str());
        }
        m_boxes.texts.clear();
        const std::string file = "<QVRSettRoot Vers=\"1.0\"><Settings>" + std::string(c.bad) +
                                 kept + "</Settings></QVRSettRoot>";
        WriteSettings(m_path, file.c_str());
        WriteSettings(m_path + L".bak", backup.c_str());
        Sett s;
        ASSERT_EQ(s.LoadWithRecovery(), L"");

        EXPECT_STREQ(s.Item(SETT_LastUsedDir).GetStringValue(), L"C:\\talks");
        EXPECT_EQ(s.Item(SETT_PlayMute).GetInt(0), 1);
        ASSERT_EQ(s.Item(SETT_FmtPresets).ListCount(), 2u);
        EXPECT_STREQ(s.Item(SETT_FmtPresets).ListEntry(1)->GetStringValue(), L"(b=2)");
        EXPECT_EQ(s.Item(SETT_PlayVol).GetDouble(0), 1.0) << "the default";
        EXPECT_EQ(s.Item(SETT_VideoViewMode).GetInt(0), 3) << "the default";
        EXPECT_FALSE(s.Item(SETT_PaneBMCX).IsSet());
        EXPECT_FALSE(s.Item(SETT_Shortcuts).IsSet());
        EXPECT_FALSE(s.Item(SETT_HKG_Use).IsSet());
        EXPECT_FALSE(s.Item(SETT_MainWnd_PosX).IsSet());

        ASSERT_EQ(m_boxes.texts.size(), 1u);
        const std::wstring& box = m_boxes.texts[0];
        const std::string shown(box.begin(), box.end());
        EXPECT_EQ(box.rfind(L"Settings file \"" + m_path + L"\" is invalid or corrupted", 0), 0u)
            << shown;
        for (const std::wstring& name : c.names) {
            EXPECT_NE(box.find(L"\"" + name + L"\""), std::wstring::npos) << shown;
        }
        EXPECT_NE(box.find(c.names.size() == 1 ? L"uses its default value"
                                               : L"uses their default values"),
                  std::wstring::npos)
            << shown;
        EXPECT_NE(box.find(L"keeps all other settings"), std::wstring::npos) << shown;
        EXPECT_NE(box.find(L"A copy of the damaged file was kept as \"" + m_path + L".bad\""),
                  std::wstring::npos)
            << shown;
        for (const std::wstring& name : c.names) {
            EXPECT_NE(RecentLogText().Text().find(L"SETT file [" + m_path + L"]: " + name +
                                                  L" unreadable, default used"),
                      std::wstring::npos);
        }
        // Nothing is lost: the file as it was is kept, the backup is left, and the file holds
        // the settings that were read.
        EXPECT_EQ(ReadFileBytes(m_path + L".bad"),
                  "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n" + file);
        EXPECT_EQ(ReadFileBytes(m_path + L".bak"),
                  "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n" + backup);
        const std::string rewritten = ReadFileBytes(m_path);
        EXPECT_NE(rewritten.find("<LastUsedDir>C:\\talks</LastUsedDir>"), std::string::npos)
            << rewritten;
        EXPECT_EQ(rewritten.find(c.bad), std::string::npos) << "written again without it";
        m_boxes.texts.clear();
        Sett again;
        again.LoadWithRecovery();
        EXPECT_TRUE(m_boxes.texts.empty()) << "read without a word the next time";
        EXPECT_STREQ(again.Item(SETT_LastUsedDir).GetStringValue(), L"C:\\talks");
    }
}

// The copy kept of a damaged file holds no proxy password in clear: each is protected in it
// (and reads back with the user's key), or left out when the system cannot protect it now;
// every other byte of the copy is the file's. So too the copy of a damaged backup, and the
// copy of a file with a value of the wrong type; a password of an address is masked.
TEST_F(SettingsTest, CopyOfADamagedFileKeepsNoClearPassword)
{
    struct Case {
        const char* name;
        std::string file;     // the settings file (and "backup" the backup) as written
        std::string backup;   // none when empty
        const wchar_t* copy;      // appended to the file's path
        const char* region;       // the password as the file holds it
        const char* clear;        // what the copy must not hold
        const wchar_t* password;  // what the copy's protected form reads back; none: left out
        bool protectable;
    };
    const std::string head = "<QVRSettRoot Vers=\"1.0\"><Settings><PlayVol>0.4</PlayVol>";
    const Case cases[] = {
        {"cut after the proxy", head + ClearProxyXml("Kbad-7q2"), "", L".bad", "Kbad-7q2",
         "Kbad-7q2", L"Kbad-7q2", true},
        {"escaped", head + ClearProxyXml("Kx&amp;&lt;q&#x20AC;&#51;"), "", L".bad",
         "Kx&amp;&lt;q&#x20AC;&#51;", "Kx&amp;", L"Kx&<q\x20AC" L"3", true},
        {"in CDATA", head + ClearProxyXml("<![CDATA[Kc<d>9]]>"), "", L".bad",
         "<![CDATA[Kc<d>9]]>", "Kc<d>9", L"Kc<d>9", true},
        {"cut inside the password", head + "<Networking><Proxy><el><Password>Kcut-5r8", "",
         L".bad", "Kcut-5r8", "Kcut-5r8", L"Kcut-5r8", true},
        {"cannot be protected now", head + ClearProxyXml("Knop-3w1"), "", L".bad", "Knop-3w1",
         "Knop-3w1", nullptr, false},
        {"wrong type beside it",
         head + "<HKG_Use>yes</HKG_Use>" + ClearProxyXml("Kval-6t4") + "</Settings></QVRSettRoot>",
         "", L".bad", "Kval-6t4", "Kval-6t4", L"Kval-6t4", true},
        {"damaged backup", "<QVRSettRoot><Settings>", head + ClearProxyXml("Kbak-2z9"),
         L".bak.bad", "Kbak-2z9", "Kbak-2z9", L"Kbak-2z9", true},
        // A "/" in a password ends the host as an address is read, so a readable address's
        // password stands whole before its "@".
        {"address", head + "<RecentURLList><el>(URL=http://ann:Kurl-4@host/t.wmv)</el>", "",
         L".bad", "ann:Kurl-4", "Kurl", nullptr, true},
    };
    const ProxyPassword::CryptCalls unbound{false, nullptr, nullptr};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const wchar_t* old : {L".bad", L".bak", L".bak.bad"}) {
            DeleteFileW((m_path + old).c_str());
        }
        WriteSettings(m_path, c.file.c_str());
        if (!c.backup.empty()) {
            WriteSettings(m_path + L".bak", c.backup.c_str());
        }
        const std::string written =
            ReadFileBytes(c.backup.empty() ? m_path : m_path + L".bak");
        if (!c.protectable) {
            ProxyPassword::SetCryptCalls(&unbound);
        }
        Sett s;
        s.LoadWithRecovery();
        ProxyPassword::SetCryptCalls(nullptr);

        const std::string copy = ReadFileBytes(m_path + c.copy);
        ASSERT_FALSE(copy.empty());
        EXPECT_EQ(copy.find(c.clear), std::string::npos) << copy;
        // The bytes around the password as they were.
        const size_t at = written.find(c.region);
        ASSERT_NE(at, std::string::npos);
        const std::string before = written.substr(0, at);
        const std::string after = written.substr(at + std::strlen(c.region));
        if (c.password == nullptr && c.protectable) {
            EXPECT_EQ(copy, before + "****" + after);  // an address's password
            continue;
        }
        ASSERT_EQ(copy.compare(0, before.size(), before), 0) << copy;
        ASSERT_GE(copy.size(), before.size() + after.size());
        EXPECT_EQ(copy.substr(copy.size() - after.size()), after) << copy;
        const std::string stored =
            copy.substr(before.size(), copy.size() - before.size() - after.size());
        if (c.password == nullptr) {
            EXPECT_EQ(stored, "") << "left out";
            continue;
        }
        std::wstring password;
        EXPECT_EQ(ProxyPassword::Read(std::wstring(stored.begin(), stored.end()), &password),
                  ProxyPassword::StoredKind::kProtected)
            << stored;
        EXPECT_EQ(password, c.password);
    }
}

namespace {

enum class Encoding { kUtf8, kUtf8Mark, kUtf16Le, kUtf16LeMark, kUtf16BeMark };

// ASCII text as a file in the encoding.
std::string EncodedAs(const std::string& text, Encoding encoding)
{
    switch (encoding) {
    case Encoding::kUtf8: return text;
    case Encoding::kUtf8Mark: return "\xEF\xBB\xBF" + text;
    default: break;
    }
    std::string bytes = encoding == Encoding::kUtf16LeMark   ? "\xFF\xFE"
                        : encoding == Encoding::kUtf16BeMark ? "\xFE\xFF"
                                                             : "";
    for (const char c : text) {
        if (encoding == Encoding::kUtf16BeMark) {
            bytes += '\0';
            bytes += c;
        } else {
            bytes += c;
            bytes += '\0';
        }
    }
    return bytes;
}

// A file's bytes in the encoding, back as text (false when they are not in it).
bool DecodedAs(const std::string& bytes, Encoding encoding, std::wstring* text)
{
    text->clear();
    const bool utf16 = encoding != Encoding::kUtf8 && encoding != Encoding::kUtf8Mark;
    const std::string mark = EncodedAs("", encoding);
    if (bytes.compare(0, mark.size(), mark) != 0) {
        return false;
    }
    if (!utf16) {
        const std::string body = bytes.substr(mark.size());
        text->assign(body.begin(), body.end());
        return true;
    }
    if ((bytes.size() - mark.size()) % 2 != 0) {
        return false;
    }
    for (size_t i = mark.size(); i + 1 < bytes.size(); i += 2) {
        const unsigned char first = static_cast<unsigned char>(bytes[i]);
        const unsigned char second = static_cast<unsigned char>(bytes[i + 1]);
        text->push_back(static_cast<wchar_t>(encoding == Encoding::kUtf16BeMark
                                                 ? (first << 8) | second
                                                 : first | (second << 8)));
    }
    return true;
}

// The text with its declaration saying UTF-8 (a document the XML reader takes as it is).
std::string Utf8Declared(std::string text)
{
    const size_t at = text.find("UTF-16");
    return at == std::string::npos ? text : text.replace(at, 6, "UTF-8");
}

}  // namespace

// The copy kept of a damaged file holds no proxy password in clear and no address's user info,
// whatever the file's encoding (UTF-16 of either byte order, with or without a byte-order mark,
// or UTF-8 behind one) and however the password element is written (blanks kept, attributes,
// a prefix, any case, a comment inside); it stays in the file's encoding, each password
// protected reads back as the file held it, and what comes before it is the file's. An address
// whose "@" is a character reference is masked too (the system's XML reader finds it).
TEST_F(SettingsTest, CopyOfADamagedFileInAnyEncodingKeepsNoClearPassword)
{
    const std::string head = "<?xml version=\"1.0\" encoding=\"UTF-16\"?>\r\n<QVRSettRoot "
                             "Vers=\"1.0\"><Settings><PlayVol>0.4</PlayVol><Networking><Proxy><el>"
                             "<Protocol>HTTP</Protocol><Port>8</Port><UserName>m.weber</UserName>";
    const struct {
        const char* name;
        Encoding encoding;
        std::string file;  // cut short after it, or a value of the wrong type in it
        std::vector<std::string> clear;  // what the copy must not hold
        const wchar_t* password;  // what the protected form reads back; none: no element
    } cases[] = {
        {"UTF-16 with a mark", Encoding::kUtf16LeMark, head + "<Password>K16m-1a</Password>",
         {"K16m-1a"}, L"K16m-1a"},
        {"UTF-16 without a mark", Encoding::kUtf16Le, head + "<Password>K16n-2b</Password>",
         {"K16n-2b"}, L"K16n-2b"},
        {"UTF-16 big-endian", Encoding::kUtf16BeMark, head + "<Password>K16b-3c</Password>",
         {"K16b-3c"}, L"K16b-3c"},
        {"UTF-8 with a mark", Encoding::kUtf8Mark, head + "<Password>K8m-4d</Password>",
         {"K8m-4d"}, L"K8m-4d"},
        {"blanks kept", Encoding::kUtf8,
         head + "<Password xml:space=\"preserve\">  Kpre-5e </Password>", {"Kpre-5e"},
         L"  Kpre-5e "},
        {"blanks kept in UTF-16", Encoding::kUtf16LeMark,
         head + "<Password xml:space='preserve'>Kpre-6f</Password>", {"Kpre-6f"}, L"Kpre-6f"},
        {"blanks in the tags", Encoding::kUtf8, head + "<Password\r\n >Ksp-7g</Password >",
         {"Ksp-7g"}, L"Ksp-7g"},
        {"a prefix", Encoding::kUtf8,
         head + "<p:Password xmlns:p=\"urn:x\">Kns-8h</p:Password>", {"Kns-8h"}, L"Kns-8h"},
        {"another case", Encoding::kUtf8, head + "<PASSWORD>Kcase-9i</PASSWORD>", {"Kcase-9i"},
         L"Kcase-9i"},
        {"a comment inside", Encoding::kUtf8,
         head + "<Password>Kcm1<!-- typed twice -->Kcm2</Password>", {"Kcm1", "Kcm2"},
         L"Kcm1Kcm2"},
        {"an address in UTF-16", Encoding::kUtf16LeMark,
         head + "</el></Proxy></Networking><RecentURLList><el>(URL=http://bob@corp.example:"
                "Kaddr-1j@host/t.wmv)</el>",
         {"Kaddr-1j", "bob@corp"}, nullptr},
        {"an address with a reference", Encoding::kUtf8,
         Utf8Declared(head) +
             "</el></Proxy></Networking><HKG_Use>yes</HKG_Use><RecentURLList><el>"
             "(URL=http://ann:Kref-2k&#64;host/t.wmv)</el></RecentURLList></Settings>"
             "</QVRSettRoot>",
         {"Kref-2k"}, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const wchar_t* old : {L".bad", L".bak"}) {
            DeleteFileW((m_path + old).c_str());
        }
        CreateDirectoryW(GetFolderOf(m_path).c_str(), nullptr);
        const std::string written = EncodedAs(c.file, c.encoding);
        WriteFileBytes(m_path, written);
        Sett s;
        s.LoadWithRecovery();

        const std::string copyBytes = ReadFileBytes(m_path + L".bad");
        ASSERT_FALSE(copyBytes.empty());
        std::wstring copy;
        ASSERT_TRUE(DecodedAs(copyBytes, c.encoding, &copy)) << "kept in the file's encoding";
        const std::string shown(copy.begin(), copy.end());
        for (const std::string& clear : c.clear) {
            EXPECT_EQ(copy.find(std::wstring(clear.begin(), clear.end())), std::wstring::npos)
                << shown;
            EXPECT_EQ(copyBytes.find(clear), std::string::npos);
            EXPECT_EQ(copyBytes.find(EncodedAs(clear, Encoding::kUtf16Le)), std::string::npos);
        }
        if (c.password == nullptr) {
            EXPECT_NE(copy.find(L"(URL=http://****@host/t.wmv)"), std::wstring::npos) << shown;
            continue;
        }
        // Before the password: the file's, as it was.
        const std::wstring file(c.file.begin(), c.file.end());
        EXPECT_EQ(copy.compare(0, head.size(), file, 0, head.size()), 0) << shown;
        const size_t stored = copy.find(L"dpapi:");
        ASSERT_NE(stored, std::wstring::npos) << shown;
        std::wstring password;
        EXPECT_EQ(ProxyPassword::Read(copy.substr(stored, copy.find(L'<', stored) - stored),
                                      &password),
                  ProxyPassword::StoredKind::kProtected)
            << shown;
        EXPECT_EQ(password, c.password);
    }
}

// Damage that hides a password from every reading of the file's elements: a tag changed, a
// blank in it, the password inside a child element of a cut file, a raw "<" in it, a UTF-16
// file that lost a byte or its byte-order mark's first byte, a UTF-8 file whose second byte is
// 0. (One that lost its whole mark is well formed and loads.) A copy is
// kept and named each time, and no file the start writes (the copy, the settings written again,
// the backup) holds any part of the password, in any encoding.
TEST_F(SettingsTest, CopyOfAFileDamagedWhereNoReadingFindsThePasswordKeepsItNowhere)
{
    const std::string head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<QVRSettRoot "
                             "Vers=\"1.0\"><Settings><PlayVol>0.4</PlayVol><Networking><Proxy><el>"
                             "<Protocol>HTTP</Protocol><Port>8</Port><UserName>m.weber</UserName>";
    const std::string tail = "</el></Proxy></Networking></Settings></QVRSettRoot>";
    const auto cut = [](std::string bytes, size_t at) { return bytes.erase(at, 1); };
    const auto utf16 = [](const std::string& text, bool little, bool mark) {
        const std::wstring wide(text.begin(), text.end());
        return (mark ? std::string(little ? "\xFF\xFE" : "\xFE\xFF") : std::string()) +
               settingstest::Utf16(wide, little);
    };
    const std::string tagged = head + "<Password>Kw4-hid7Q</Password>" + tail;
    const struct {
        const char* name;
        std::string file;
        std::vector<std::wstring> parts;  // of the password, each kept nowhere
    } cases[] = {
        {"a letter of the tag changed", head + "<Passwxrd>Kw1-tag7Q</Password>" + tail,
         {L"Kw1-tag7Q"}},
        {"a blank in the tag", head + "< Password>Kw2-gap7Q</Password>" + tail, {L"Kw2-gap7Q"}},
        {"in a child element of a cut file", head + "<Password><x>Kw3-kid7Q", {L"Kw3-kid7Q"}},
        {"a raw < in it", head + "<Password>Kw5-lt<Zq9-rest</Password>" + tail,
         {L"Kw5-lt", L"Zq9-rest"}},
        {"UTF-16 that lost a byte", cut(utf16(tagged, true, true), 31), {L"Kw4-hid7Q"}},
        {"UTF-16 big-endian that lost a byte", cut(utf16(tagged, false, true), 40),
         {L"Kw4-hid7Q"}},
        {"UTF-16 that lost its byte-order mark's first byte", utf16(tagged, true, true).substr(1),
         {L"Kw4-hid7Q"}},
        {"UTF-8 whose second byte is 0", std::string(tagged).replace(1, 1, 1, '\0'),
         {L"Kw4-hid7Q"}},
    };
    const std::wstring folder = GetFolderOf(m_path);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        orvane::test::TempFolder::Remove(folder);
        CreateDirectoryW(folder.c_str(), nullptr);
        WriteFileBytes(m_path, c.file);
        m_boxes.texts.clear();
        Sett s;
        s.LoadWithRecovery();
        ASSERT_EQ(m_boxes.texts.size(), 1u);
        EXPECT_NE(m_boxes.texts[0].find(L"kept as \"" + m_path + L".bad\""), std::wstring::npos)
            << std::string(m_boxes.texts[0].begin(), m_boxes.texts[0].end());
        ASSERT_TRUE(Exists(m_path + L".bad"));
        for (const auto& [name, bytes] : settingstest::FolderFiles(folder)) {
            EXPECT_EQ(settingstest::FirstSecretIn(bytes, c.parts), "")
                << std::string(name.begin(), name.end()) << " keeps the password";
        }
        // Kept protected where no reading can tell where the password stands: the file's bytes
        // read back, for this user only.
        const std::string copy = ReadFileBytes(m_path + L".bad");
        std::string back;
        if (ProtectedCopy::Read(copy, &back)) {
            EXPECT_TRUE(back == c.file) << "the file's bytes, whole";
        } else {
            EXPECT_NE(copy.rfind(ProtectedCopy::kHead, 0), 0u) << "a protected copy reads back";
        }
    }
}

// One byte turned into a "<", a tab or a line end in or beside a recent address that holds its
// user info in clear (as an older version wrote it), in UTF-8 and UTF-16, with and without a
// good backup (whose addresses lose their passwords when read, so that no secret is known when
// the copy is made): no file the start writes holds the password, nor a part of it (a file
// that loads is left as it is until the exit's save).
TEST_F(SettingsTest, CopyOfAFileDamagedInOrBesideAnAddressKeepsItsPasswordNowhere)
{
    const std::string entry = "(URL=http://ann:Kaddr-77Zqx9@media.example/talk.wmv)";
    const std::string before = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<QVRSettRoot "
                               "Vers=\"1.0\"><Settings><PlayVol>0.4</PlayVol><RecentURLList><el>";
    const std::string after = "</el><el>(URL=http://media.example/other.wmv)</el></RecentURLList>"
                              "<LastUsedDir>C:\\Talks</LastUsedDir></Settings></QVRSettRoot>";
    const std::string whole = before + entry + after;
    const std::vector<std::wstring> parts = {L"Kaddr-77Zqx9", L"Kaddr", L"77Zqx9"};
    // Where in the entry the byte changes: before the scheme, the scheme's colon, a slash,
    // the colon before the password, the password's "-", the "@", the slash after the host.
    const size_t places[] = {entry.find("http") - 1, entry.find(':'), entry.find("//") + 1,
                             entry.find(":K"), entry.find('-'), entry.find('@'),
                             entry.find("/talk")};
    const std::wstring folder = GetFolderOf(m_path);
    int keeping = 0;
    int starts = 0;
    for (const bool backup : {false, true}) {
        for (const Encoding encoding : {Encoding::kUtf8, Encoding::kUtf16LeMark}) {
            for (const size_t place : places) {
                for (const char byte : {'<', '\t', '\n'}) {
                    std::string damaged = whole;
                    damaged[before.size() + place] = byte;
                    SCOPED_TRACE(std::string(backup ? "with a backup, " : "") +
                                 (encoding == Encoding::kUtf8 ? "UTF-8: " : "UTF-16: ") +
                                 damaged.substr(before.size(), entry.size()));
                    orvane::test::TempFolder::Remove(folder);
                    CreateDirectoryW(folder.c_str(), nullptr);
                    const std::string written = EncodedAs(damaged, encoding);
                    WriteFileBytes(m_path, written);
                    const std::string backupBytes = EncodedAs(whole, encoding);
                    if (backup) {
                        WriteFileBytes(m_path + L".bak", backupBytes);
                    }
                    {
                        Sett s;
                        s.LoadWithRecovery();
                    }
                    ++starts;
                    // What the start did not write (a file that loads is left as it is until
                    // the exit's save, and so is its backup) is not judged.
                    const std::string kept = settingstest::WrittenFileKeepingASecret(
                        folder, parts, {written, backup ? backupBytes : written});
                    if (!kept.empty()) {
                        ADD_FAILURE() << kept;
                    }
                    keeping += kept.empty() ? 0 : 1;
                }
            }
        }
    }
    std::printf("damaged addresses: %d of %d starts keep the password in a file\n", keeping,
                starts);
}

// A settings file as well formed as the program writes it, in every encoding the markup may
// declare or a byte-order mark show: every setting loads. Both sides: UTF-16 cut inside a unit
// is damaged.
TEST_F(SettingsTest, AWellFormedFileLoadsInEveryEncoding)
{
    const std::string body = "<QVRSettRoot Vers=\"1.0\"><Settings><PlayVol>0.4</PlayVol>"
                             "<LastUsedDir>C:\\Talks\\2026</LastUsedDir><BMViewMode>2"
                             "</BMViewMode></Settings></QVRSettRoot>";
    const std::string utf16 = "<?xml version=\"1.0\" encoding=\"UTF-16\"?>\r\n" + body;
    const struct {
        const char* name;
        std::string bytes;
        const wchar_t* dir;
    } cases[] = {
        {"UTF-16 little-endian with a mark", EncodedAs(utf16, Encoding::kUtf16LeMark),
         L"C:\\Talks\\2026"},
        {"UTF-16 little-endian without a mark", EncodedAs(utf16, Encoding::kUtf16Le),
         L"C:\\Talks\\2026"},
        {"UTF-16 big-endian with a mark", EncodedAs(utf16, Encoding::kUtf16BeMark),
         L"C:\\Talks\\2026"},
        {"UTF-16 big-endian without a mark",
         EncodedAs(utf16, Encoding::kUtf16BeMark).substr(2), L"C:\\Talks\\2026"},
        {"UTF-8 with a mark", EncodedAs("<?xml version=\"1.0\"?>" + body, Encoding::kUtf8Mark),
         L"C:\\Talks\\2026"},
        {"ISO-8859-1 declared",
         "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>" +
             std::string(body).replace(body.find("Talks"), 5, "Vortr\xE4ge"),
         L"C:\\Vortr\u00e4ge\\2026"},
        {"windows-1252 declared",
         "<?xml version='1.0' encoding='windows-1252'?>" +
             std::string(body).replace(body.find("Talks"), 5, "Vortr\xE4ge"),
         L"C:\\Vortr\u00e4ge\\2026"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CreateDirectoryW(GetFolderOf(m_path).c_str(), nullptr);
        WriteFileBytes(m_path, c.bytes);
        Sett s;
        SettLoadFailure failure = SettLoadFailure::Damaged;
        std::vector<std::wstring> unreadable;
        const std::wstring error = s.Load(nullptr, &failure, &unreadable);
        EXPECT_EQ(error, L"") << std::string(error.begin(), error.end());
        EXPECT_EQ(failure, SettLoadFailure::None);
        EXPECT_TRUE(unreadable.empty());
        EXPECT_EQ(s.Item(SETT_PlayVol).GetDouble(0), 0.4);
        EXPECT_STREQ(s.Item(SETT_LastUsedDir).GetStringValue(), c.dir);
        EXPECT_EQ(s.Item(SETT_BMViewMode).GetInt(0), 2);
    }
    WriteFileBytes(m_path, EncodedAs(utf16, Encoding::kUtf16LeMark) + "<");
    Sett cut;
    SettLoadFailure failure = SettLoadFailure::None;
    EXPECT_NE(cut.Load(nullptr, &failure), L"");
    EXPECT_EQ(failure, SettLoadFailure::Damaged);
}

// A settings file whose root holds an element that is not "Settings" (one letter of it
// changed): a file the program does not take. It is kept as a copy and told once, not read as
// an empty file and its settings written over at the exit; a root with no element stays an
// empty file, read without a word.
TEST_F(SettingsTest, ARootWithoutItsSettingsIsKeptAndTold)
{
    WriteSettings(m_path, "<QVRSettRoot Vers=\"1.0\"><Settinxs><PlayVol>0.4</PlayVol>"
                          "<LastUsedDir>C:\\talks</LastUsedDir></Settinxs></QVRSettRoot>");
    const std::string written = ReadFileBytes(m_path);
    Sett s;
    s.LoadWithRecovery();
    ASSERT_EQ(m_boxes.texts.size(), 1u);
    const std::string shown(m_boxes.texts[0].begin(), m_boxes.texts[0].end());
    EXPECT_NE(m_boxes.texts[0].find(L"Settings file \"" + m_path + L"\" is invalid or corrupted"),
              std::wstring::npos)
        << shown;
    EXPECT_NE(m_boxes.texts[0].find(L"kept as \"" + m_path + L".bad\""), std::wstring::npos)
        << shown;
    EXPECT_EQ(ReadFileBytes(m_path + L".bad"), written);
    for (const char* empty :
         {"<QVRSettRoot Vers=\"1.0\"/>", "<QVRSettRoot Vers=\"1.0\"></QVRSettRoot>"}) {
        SCOPED_TRACE(empty);
        DeleteFileW((m_path + L".bad").c_str());
        WriteSettings(m_path, empty);
        m_boxes.texts.clear();
        Sett none;
        none.LoadWithRecovery();
        EXPECT_TRUE(m_boxes.texts.empty());
        EXPECT_FALSE(Exists(m_path + L".bad"));
    }
}

// A folder under the backup's name: the save's message says that this folder is in the way,
// where, and what to do; not "access denied" and the read-only hint of a system error.
TEST_F(SettingsTest, AFolderWhereTheBackupGoesIsNamedWhenTheSaveFails)
{
    Sett s;
    ASSERT_EQ(s.Save(nullptr, false), L"");
    const std::wstring backup = m_path + L".bak";
    DeleteFileW(backup.c_str());
    ASSERT_TRUE(CreateDirectoryW(backup.c_str(), nullptr));
    SettSaveFailure failure;
    const std::wstring error = s.Save(nullptr, false, &failure);
    ASSERT_NE(error, L"");
    const std::wstring message = SettingsNotSavedMessage(failure, error);
    const std::string shown(message.begin(), message.end());
    EXPECT_EQ(message.rfind(L"Your settings could not be saved to \"" + m_path + L"\".", 0), 0u)
        << shown;
    EXPECT_NE(message.find(L"Reason: \"" + backup + L"\", where the backup of the settings file "
                           L"is made before each save, is a folder, not a file. Remove or rename "
                           L"that folder."),
              std::wstring::npos)
        << shown;
    EXPECT_NE(message.find(L"Nothing else is lost: the file keeps the settings saved before"),
              std::wstring::npos)
        << shown;
    for (const wchar_t* wrong : {L"read-only", L"ccess denied", L"System error code"}) {
        EXPECT_EQ(message.find(wrong), std::wstring::npos) << shown;
    }
    RemoveDirectoryW(backup.c_str());
}

TEST_F(SettingsTest, EachDamagedStartKeepsItsCopyAndSaysWhere)
{
    // Each start that finds the file damaged keeps a copy beside it and names it; a later
    // damaged start keeps its own copy and leaves the earlier ones as they were.
    const struct {
        const char* file;
        const char* backup;  // none when null
        const wchar_t* copy;  // appended to the file's path
        const wchar_t* backupCopy;
    } starts[] = {
        {"<QVRSettRoot><Settings><PlayVol>first</PlayVol>", nullptr, L".bad", nullptr},
        {"<QVRSettRoot><Settings><PlayVol>second</PlayVol>",
         "<QVRSettRoot><Settings><PlayMute>1</PlayMute><PlayVol>x</PlayVol>", L".2.bad",
         L".bak.bad"},
        {"<QVRSettRoot><Settings><PlayVol>third</PlayVol>", nullptr, L".3.bad", nullptr},
    };
    for (const auto& start : starts) {
        SCOPED_TRACE(start.file);
        WriteSettings(m_path, start.file);
        DeleteFileW((m_path + L".bak").c_str());
        if (start.backup != nullptr) {
            WriteSettings(m_path + L".bak", start.backup);
        }
        m_boxes.texts.clear();
        Sett s;
        s.LoadWithRecovery();
        ASSERT_EQ(m_boxes.texts.size(), start.backup != nullptr ? 2u : 1u);
        const std::wstring kept =
            L"A copy of the damaged file was kept as \"" + m_path + start.copy + L"\"";
        EXPECT_NE(m_boxes.texts[0].find(kept), std::wstring::npos) << m_boxes.texts[0];
        EXPECT_NE(ReadFileBytes(m_path + start.copy).find(start.file), std::string::npos);
        if (start.backup != nullptr) {
            const std::wstring backupKept = L"kept as \"" + m_path + start.backupCopy + L"\"";
            EXPECT_NE(m_boxes.texts[1].find(backupKept), std::wstring::npos) << m_boxes.texts[1];
            EXPECT_NE(ReadFileBytes(m_path + start.backupCopy).find(start.backup),
                      std::string::npos);
        }
    }
    // The first start's copy is still the first file.
    EXPECT_NE(ReadFileBytes(m_path + L".bad").find(starts[0].file), std::string::npos);
    EXPECT_NE(ReadFileBytes(m_path + L".2.bad").find(starts[1].file), std::string::npos);
}

// The settings file cannot be read at start for a reason that passes (another program holds
// it, or a folder has its name): one box says so in a sentence, the codes stay in the trace its
// details show, and from then on no save of the settings file writes over it, whatever changed
// in the session, nor makes a backup; the next start reads the user's settings again. Other
// files are still written.
TEST_F(SettingsTest, FileNotReadAtStartIsNeverWrittenOver)
{
    const char* xml = "<QVRSettRoot><Settings><PlayVol>0.3</PlayVol></Settings></QVRSettRoot>";
    const struct {
        const char* name;
        DWORD access;  // the other program's handle, shared with none (none for a folder)
        bool folder;
        const wchar_t* said;  // how the box begins (the path follows)
    } cases[] = {
        {"being read by another program", GENERIC_READ, false,
         L"Your settings cannot be read from \""},
        {"being written by another program", GENERIC_WRITE, false,
         L"Your settings cannot be read from \""},
        {"a folder in its place", 0, true, L"Your settings cannot be read because \""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DeleteFileW((m_path + L".bak").c_str());
        DeleteFileW(m_path.c_str());
        RemoveDirectoryW(m_path.c_str());
        m_boxes.texts.clear();
        std::string before;
        HANDLE held = INVALID_HANDLE_VALUE;
        if (c.folder) {
            CreateDirectoryW(GetFolderOf(m_path).c_str(), nullptr);
            ASSERT_TRUE(CreateDirectoryW(m_path.c_str(), nullptr));
        } else {
            WriteSettings(m_path, xml);
            before = ReadFileBytes(m_path);
            held = CreateFileW(m_path.c_str(), c.access, 0, nullptr, OPEN_EXISTING, 0, nullptr);
            ASSERT_NE(held, INVALID_HANDLE_VALUE);
        }
        Sett s;
        ASSERT_EQ(s.LoadWithRecovery(), L"");
        if (held != INVALID_HANDLE_VALUE) {
            CloseHandle(held);
        }
        EXPECT_TRUE(s.LoadFailedTransiently());
        EXPECT_FALSE(Exists(m_path + L".bad"));
        ASSERT_EQ(m_boxes.texts.size(), 1u);
        const std::wstring& box = m_boxes.texts[0];
        const std::string shown(box.begin(), box.end());
        EXPECT_EQ(box.rfind(c.said + m_path + L"\"", 0), 0u) << shown;
        EXPECT_EQ(box.find(L"\r"), std::wstring::npos) << "one sentence: " << shown;
        EXPECT_NE(box.find(L"uses the default settings this time"), std::wstring::npos) << shown;
        EXPECT_NE(box.find(L"changes to the settings in this session will not be kept"),
                  std::wstring::npos)
            << shown;
        for (const wchar_t* developer : {L"System error code", L"Function:", L"CreateFile",
                                         L"0x20", L"firewall"}) {
            EXPECT_EQ(box.find(developer), std::wstring::npos) << shown;
        }
        EXPECT_NE(RecentLogText().Text().find(L"SETT file [" + m_path + L"] not read: "),
                  std::wstring::npos)
            << "the codes, for the box's details";

        // The session changes a setting; every save of the settings file leaves it alone.
        s.Item(SETT_PlayVol).SetDouble(0.9);
        EXPECT_EQ(s.Save(nullptr, false), L"");
        EXPECT_EQ(s.Save(m_path.c_str(), true), L"");
        EXPECT_EQ(s.Save(m_path.c_str(), false), L"");
        EXPECT_EQ(m_boxes.texts.size(), 1u) << "no second box";
        EXPECT_NE(RecentLogText().Text().find(L"SETT file [" + m_path + L"] not written"),
                  std::wstring::npos);
        EXPECT_FALSE(Exists(m_path + L".bak"));
        EXPECT_FALSE(Exists(m_path + L".tmp"));
        if (c.folder) {
            const DWORD attributes = GetFileAttributesW(m_path.c_str());
            EXPECT_TRUE(attributes != INVALID_FILE_ATTRIBUTES &&
                        (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
                << "the folder is left";
        } else {
            EXPECT_EQ(ReadFileBytes(m_path), before) << "the user's file as it was";
            Sett next;
            ASSERT_EQ(next.Load(nullptr), L"");
            EXPECT_EQ(next.Item(SETT_PlayVol).GetDouble(0), 0.3) << "read at the next start";
        }
        // Another file is still written from the session's settings.
        const std::wstring other = m_dir / L"other.xml";
        ASSERT_EQ(s.Save(other.c_str(), false), L"");
        EXPECT_NE(ReadFileBytes(other).find("<PlayVol>0.9</PlayVol>"), std::string::npos);
        DeleteFileW(other.c_str());
    }
    RemoveDirectoryW(m_path.c_str());
}

TEST_F(SettingsTest, SaveKeepsABackupOnlyForTheSettingsFile)
{
    Sett s;
    s.Item(SETT_PlayVol).SetDouble(0.5);
    ASSERT_EQ(s.Save(nullptr, false), L"");
    EXPECT_FALSE(Exists(m_path + L".bak"));
    s.Item(SETT_PlayVol).SetDouble(0.6);
    ASSERT_EQ(s.Save(nullptr, false), L"");
    EXPECT_NE(ReadFileBytes(m_path + L".bak").find("0.5"), std::string::npos);
    const std::wstring other = m_dir / L"other.xml";
    ASSERT_EQ(s.Save(other.c_str(), false), L"");
    ASSERT_EQ(s.Save(other.c_str(), false), L"");
    EXPECT_FALSE(Exists(other + L".bak"));
    ASSERT_EQ(s.Save(m_path.c_str(), true), L"");
    EXPECT_NE(ReadFileBytes(m_path + L".bak").find("0.5"), std::string::npos);
}


// A settings file an older version wrote (not damaged), the proxy password in clear, and its
// backup alike: both are written again at start with the password protected, not at the exit, and nothing else
// changes (no message, every setting as it was, the password itself kept).
TEST_F(SettingsTest, OlderFileWithAClearPasswordIsProtectedAtStart)
{
    const std::string older = "<QVRSettRoot Vers=\"1.0\"><Settings><PlayVol>0.4</PlayVol>" +
                              ClearProxyXml("Herbst-2019") + "</Settings></QVRSettRoot>";
    WriteSettings(m_path, older.c_str());
    WriteSettings(m_path + L".bak", older.c_str());
    Sett s;
    ASSERT_EQ(s.LoadWithRecovery(), L"");
    EXPECT_TRUE(m_boxes.texts.empty());
    EXPECT_EQ(StoredProxyPassword(s), L"Herbst-2019");
    for (const std::wstring& path : {m_path, m_path + L".bak"}) {
        const std::string bytes = ReadFileBytes(path);
        EXPECT_EQ(bytes.find("Herbst-2019"), std::string::npos) << bytes;
        EXPECT_NE(bytes.find(">dpapi:"), std::string::npos) << bytes;
        EXPECT_NE(bytes.find("<PlayVol>0.4</PlayVol>"), std::string::npos) << bytes;
        EXPECT_NE(bytes.find("<UserName>m.weber</UserName>"), std::string::npos) << bytes;
    }
    Sett back;
    ASSERT_EQ(back.Load(nullptr), L"");
    EXPECT_EQ(StoredProxyPassword(back), L"Herbst-2019");
    EXPECT_FALSE(Exists(m_path + L".bad"));
}

// An older run kept the Open URL list's addresses with their user name and password: from the
// start they are kept without them, in the file and its backup; the addresses stay.
TEST_F(SettingsTest, OlderFileWithAnAddressUserInfoLosesItAtStart)
{
    const std::string older =
        "<QVRSettRoot Vers=\"1.0\"><Settings><PlayVol>0.4</PlayVol><RecentURLList>"
        "<el><URL>http://ann:Kurl-41Zq@media.example/talk.wmv</URL></el>"
        "<el><URL>vexohttp://bob@corp.example:Kurl-42Zq@media.example</URL></el>"
        "<el><URL>http://media.example/other.wmv</URL></el></RecentURLList></Settings>"
        "</QVRSettRoot>";
    WriteSettings(m_path, older.c_str());
    WriteSettings(m_path + L".bak", older.c_str());
    Sett s;
    ASSERT_EQ(s.LoadWithRecovery(), L"");
    EXPECT_TRUE(m_boxes.texts.empty());
    for (const std::wstring& path : {m_path, m_path + L".bak"}) {
        const std::string bytes = ReadFileBytes(path);
        EXPECT_EQ(
            settingstest::FirstSecretIn(bytes, {L"Kurl-41Zq", L"Kurl-42Zq", L"ann:", L"bob@"}), "")
            << bytes;
        for (const char* kept : {"<URL>http://media.example/talk.wmv</URL>",
                                 "<URL>vexohttp://media.example</URL>",
                                 "<URL>http://media.example/other.wmv</URL>"}) {
            EXPECT_NE(bytes.find(kept), std::string::npos) << bytes;
        }
    }
    EXPECT_FALSE(Exists(m_path + L".bad"));
}

// The save at start fails (a folder in place of its temporary file): traced, the program goes
// on, and the next save protects the password and backs up the new text; only that save.
TEST_F(SettingsTest, SaveThatProtectsAClearProxyPasswordBacksUpTheNewText)
{
    WriteSettings(m_path, ("<QVRSettRoot Vers=\"1.0\"><Settings><PlayVol>0.4</PlayVol>" +
                           ClearProxyXml("Herbst-2019") + "</Settings></QVRSettRoot>")
                              .c_str());
    const std::wstring blocker = m_path + L".tmp";
    ASSERT_TRUE(CreateDirectoryW(blocker.c_str(), nullptr));
    Sett s;
    ASSERT_EQ(s.LoadWithRecovery(), L"");
    RemoveDirectoryW(blocker.c_str());
    EXPECT_TRUE(m_boxes.texts.empty()) << "the exit's save tells a failure";
    EXPECT_NE(RecentLogText().Text().find(L"not rewritten at start"), std::wstring::npos);
    EXPECT_NE(ReadFileBytes(m_path).find("Herbst-2019"), std::string::npos);

    ASSERT_EQ(s.Save(nullptr, false), L"");
    for (const std::wstring& path : {m_path, m_path + L".bak"}) {
        const std::string bytes = ReadFileBytes(path);
        EXPECT_EQ(bytes.find("Herbst-2019"), std::string::npos) << bytes;
        EXPECT_NE(bytes.find(">dpapi:"), std::string::npos) << bytes;
    }
    // Only that save: the next one backs up the file as it was.
    s.Item(SETT_PlayVol).SetDouble(0.7);
    ASSERT_EQ(s.Save(nullptr, false), L"");
    EXPECT_NE(ReadFileBytes(m_path).find("0.7"), std::string::npos);
    EXPECT_NE(ReadFileBytes(m_path + L".bak").find("0.4"), std::string::npos);
}

// A damaged file restored from a backup an older version wrote, its proxy password in clear:
// the password is protected before the file is written again, and the backup is made again
// from the new text, so no file beside the settings holds it in clear while the player runs.
TEST_F(SettingsTest, RestoreFromAnOlderBackupLeavesNoClearPasswordInAnyFile)
{
    const char kSecret[] = "Herbst-2019-bak";
    WriteSettings(m_path, "<QVRSettRoot><Settings><PlayVol>0.5</PlayVol>");
    WriteSettings(m_path + L".bak",
                  (std::string("<QVRSettRoot Vers=\"1.0\"><Settings><PlayVol>0.4</PlayVol>"
                               "<Networking><Proxy><el><Protocol>HTTP</Protocol><ProxyType>manual"
                               "</ProxyType><Server>proxy.lan</Server><Port>3128</Port><UserName>"
                               "m.weber</UserName><Password>") +
                   kSecret + "</Password></el></Proxy></Networking></Settings></QVRSettRoot>")
                      .c_str());
    Sett s;
    ASSERT_EQ(s.LoadWithRecovery(), L"");
    ASSERT_EQ(m_boxes.texts.size(), 1u);
    EXPECT_NE(m_boxes.texts[0].find(L"will try to restore"), std::wstring::npos);
    EXPECT_EQ(s.Item(SETT_PlayVol).GetDouble(0), 0.4);
    PROXY_SETTINGS pair[2];
    ParseNetworkingSettings(s.Item(SETT_Networking).GetStringValue(), pair);
    EXPECT_EQ(pair[0].password, L"Herbst-2019-bak") << "the password itself is kept";
    WIN32_FIND_DATAW found;
    const std::wstring folder = GetFolderOf(m_path);
    HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &found);
    ASSERT_NE(search, INVALID_HANDLE_VALUE);
    int files = 0;
    do {
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            continue;
        }
        ++files;
        const std::wstring name = found.cFileName;
        const std::string bytes = ReadFileBytes(folder + L"\\" + name);
        EXPECT_EQ(bytes.find(kSecret), std::string::npos)
            << "in clear in " << std::string(name.begin(), name.end()) << ": " << bytes;
    } while (FindNextFileW(search, &found));
    FindClose(search);
    EXPECT_GE(files, 3) << "the file, its backup and the damaged copy";
    for (const std::wstring& path : {m_path, m_path + L".bak"}) {
        const std::string bytes = ReadFileBytes(path);
        EXPECT_NE(bytes.find(">dpapi:"), std::string::npos) << bytes;
        EXPECT_NE(bytes.find("<PlayVol>0.4</PlayVol>"), std::string::npos) << bytes;
    }
}

// A load error quoting the line the parser stopped at, as the system's XML parser on Windows
// writes it (Wine's gives no line): traced and shown without the proxy's user name or the
// password, in clear or protected.
TEST_F(SettingsTest, LoadErrorQuotingAProxyLineIsTracedWithoutItsSecrets)
{
    struct Case {
        const wchar_t* line;
        const wchar_t* shown;
    };
    const Case cases[] = {
        {L"          <Password>dpapi:AQAAANCMnd8BFdERjHoAwE", L"          <Password>***"},
        {L"<UserName>m.weber.cut</UserName><Password>Herbst-2019</Password>",
         L"<UserName>***</UserName><Password>***</Password>"},
        {L"Password=dpapi:AQAAANCMnd8BFdERjHoAwE\\Q,UserName=x", L"Password=dpapi:***,UserName=x"},
        {L"<UserName></UserName><Server>proxy.lan</Server>",
         L"<UserName></UserName><Server>proxy.lan</Server>"},
        // Damaged where no masking by element finds the password: the line is left out.
        {L"          <Passwxrd>Herbst-2019</Password>", L"(not shown: it may hold a password)"},
        {L"          < Password>Herbst-2019</Password>", L"(not shown: it may hold a password)"},
        {L"<Password>Kw5-lt<Zq9-rest</Password>", L"(not shown: it may hold a password)"},
    };
    Sett s;
    for (const Case& c : cases) {
        const std::wstring error = FormatResString(IDS_XML_PARSE_LINE, m_path.c_str(),
                                                   0xC00CE55Fu, 7, c.line, L"Unexpected end.");
        const std::wstring expected = FormatResString(IDS_XML_PARSE_LINE, m_path.c_str(),
                                                      0xC00CE55Fu, 7, c.shown, L"Unexpected end.");
        EXPECT_EQ(s.TextForReport(error), expected) << std::string(error.begin(), error.end());
    }
}

// The bookmark list's stored widths: one wider than all the screens side by side is traced
// and replaced by 0 (its column's default) at load, so it is not saved back.
TEST_F(SettingsTest, ColumnWidthWiderThanTheScreensTakesItsDefault)
{
    const int widest = GetSystemMetrics(SM_CXVIRTUALSCREEN);
    ASSERT_GT(widest, 0);
    const std::wstring atEdge = L"30,69," + std::to_wstring(widest);
    const std::wstring beyond = L"30,69," + std::to_wstring(widest + 1);
    struct Case {
        std::wstring stored;
        std::wstring loaded;
    };
    const Case cases[] = {
        {L"99999999,69,60", L"0,69,60"},
        {L"30,99999999999,60", L"30,0,60"},
        {beyond, L"30,69,0"},
        {atEdge, atEdge},
        {L"30,69,60", L"30,69,60"},
        {L"99999999,60", L"99999999,60"},  // not three widths: the list takes its defaults
    };
    for (const Case& c : cases) {
        const std::string stored(c.stored.begin(), c.stored.end());
        SCOPED_TRACE(stored);
        WriteSettings(m_path, ("<QVRSettRoot Vers=\"1.0\"><Settings><WndStates><BMWnd><Cols>" +
                               stored + "</Cols></BMWnd></WndStates></Settings></QVRSettRoot>")
                                  .c_str());
        Sett s;
        s.LoadWithRecovery();
        EXPECT_EQ(GetWndStateText(s.Item(SETT_BMWnd), L"Cols"), c.loaded);
        const bool traced = RecentLogText().Text().find(L"SETT BMWnd Cols=" + c.stored +
                                                        L" wider than the screens") !=
                            std::wstring::npos;
        EXPECT_EQ(traced, c.loaded != c.stored);
        ASSERT_EQ(s.Save(nullptr, false), L"");
        const std::string saved = ReadFileBytes(m_path);
        const std::string loaded(c.loaded.begin(), c.loaded.end());
        EXPECT_NE(saved.find("<Cols>" + loaded + "</Cols>"), std::string::npos) << saved;
    }
}

// The message of a save that failed: where, why in the user's words, that the session's
// changes are lost and nothing else; none of the calls, codes or hints the trace keeps.
TEST_F(SettingsTest, FailedSaveSaysWhereWhyAndWhatIsLost)
{
    for (const bool earlier : {true, false}) {
        SCOPED_TRACE(earlier ? "a file saved before" : "no file yet");
        DeleteFileW(m_path.c_str());
        Sett s;
        if (earlier) {
            ASSERT_EQ(s.Save(nullptr, false), L"");
        }
        // A folder in place of the save's temporary file: the system refuses the write.
        const std::wstring blocker = m_path + L".tmp";
        CreateDirectoryW(GetFolderOf(m_path).c_str(), nullptr);
        ASSERT_TRUE(CreateDirectoryW(blocker.c_str(), nullptr));
        SettSaveFailure failure;
        const std::wstring error = s.Save(nullptr, !earlier, &failure);
        RemoveDirectoryW(blocker.c_str());
        ASSERT_NE(error, L"");
        EXPECT_EQ(failure.file, m_path);
        EXPECT_EQ(failure.code, DWORD(ERROR_ACCESS_DENIED));
        const std::wstring message = SettingsNotSavedMessage(failure, error);
        const std::string shown(message.begin(), message.end());
        EXPECT_EQ(message.rfind(L"Your settings could not be saved to \"" + m_path + L"\".", 0),
                  0u)
            << shown;
        EXPECT_NE(message.find(L"Reason: " + GetSystemErrorText(ERROR_ACCESS_DENIED)
                                                 .substr(0, 6)),
                  std::wstring::npos)
            << shown;
        EXPECT_NE(message.find(L"read-only"), std::wstring::npos) << shown;
        EXPECT_NE(message.find(L"changes made to the settings in this session are lost"),
                  std::wstring::npos)
            << shown;
        EXPECT_NE(message.find(earlier ? L"Nothing else is lost: the file keeps the settings "
                                         L"saved before"
                                       : L"Nothing else is lost: the next start uses the "
                                         L"default settings"),
                  std::wstring::npos)
            << shown;
        for (const wchar_t* developer : {L"System error code", L"Function:", L"CreateFile",
                                         L".tmp", L"firewall", L"0x5"}) {
            EXPECT_EQ(message.find(developer), std::wstring::npos) << shown;
        }
    }
}

TEST_F(SettingsTest, EveryKeyRoundTrips)
{
    Sett s;
    for (int k = SETT_QVRSettVers; k < SETT_End; ++k) {
        TypedValue& item = s.Item(SettKey(k));
        switch (item.type) {
        case TVT_INT32: item.SetInt(k * 3 - 50); break;
        case TVT_DOUBLE: item.SetDouble(k / 7.0); break;
        case TVT_STRING:
            item.SetStringValue((L"v " + std::to_wstring(k) + L",(x)=\\").c_str());
            break;
        case TVT_TEXT: item.SetStringValue(L"(a=1,b=(2,3))"); break;
        case TVT_LIST:
            item.SetListSize(3);
            for (uint32_t i = 0; i < 3; ++i) {
                item.ListEntry(i)->SetStringValue((L"(n=" + std::to_wstring(i) + L")").c_str());
            }
            break;
        default: break;
        }
    }
    const std::wstring path = m_dir / L"all.xml";
    ASSERT_EQ(s.Save(path.c_str(), true), L"");
    Sett back;
    ASSERT_EQ(back.Load(path.c_str()), L"");
    // Doubles go through 15 digits: compare the text forms.
    EXPECT_STREQ(back.Root().ToText(0), s.Root().ToText(0));
}

TEST_F(SettingsTest, StringsKeepSpacesLineEndsAndMarkup)
{
    struct Case {
        const wchar_t* value;
        const wchar_t* back;  // what a load gives
    };
    const Case cases[] = {
        {L"a b", L"a b"},
        {L"one\r\ntwo", L"one\r\ntwo"},
        {L"lone\nfeed", L"lone\r\nfeed"},  // a lone LF comes back as CR LF
        {L"<&>\"'", L"<&>\"'"},
        {L" ", L" "},
        {L"\x00e9\x4e2d", L"\x00e9\x4e2d"},
    };
    const std::wstring path = m_dir / L"strings.xml";
    for (const Case& c : cases) {
        Sett s;
        s.Item(SETT_LastUsedDir).SetStringValue(c.value);
        ASSERT_EQ(s.Save(path.c_str(), true), L"");
        Sett back;
        ASSERT_EQ(back.Load(path.c_str()), L"");
        EXPECT_STREQ(back.Item(SETT_LastUsedDir).GetStringValue(), c.back);
    }
    Sett empty;
    empty.Item(SETT_LastUsedDir).SetStringValue(L"");
    ASSERT_EQ(empty.Save(path.c_str(), true), L"");
    Sett back;
    ASSERT_EQ(back.Load(path.c_str()), L"");
    EXPECT_FALSE(back.Item(SETT_LastUsedDir).IsSet());  // present-empty is saved as absent
}

// A list the user emptied comes back emptied from the file; one never set stays absent, which
// is what lets its owner take the defaults.
TEST_F(SettingsTest, EmptiedListsComeBackEmptied)
{
    const std::wstring path = m_dir / L"lists.xml";
    Sett s;
    s.Item(SETT_GlobalHotkeys).MarkSet();
    s.Item(SETT_Shortcuts).MarkSet();
    ASSERT_EQ(s.Save(path.c_str(), true), L"");
    const std::string xml = ReadFileBytes(path);
    EXPECT_NE(xml.find("<GlobalHotkeys></GlobalHotkeys>"), std::string::npos) << xml;
    EXPECT_EQ(xml.find("RecentURLList"), std::string::npos) << xml;
    Sett back;
    ASSERT_EQ(back.Load(path.c_str()), L"");
    for (SettKey key : {SETT_GlobalHotkeys, SETT_Shortcuts}) {
        EXPECT_TRUE(back.Item(key).IsSet()) << key;
        EXPECT_EQ(back.Item(key).ListCount(), 0u) << key;
    }
    EXPECT_FALSE(back.Item(SETT_RecentURLList).IsSet());
    EXPECT_FALSE(back.Item(SETT_FmtPresets).IsSet());
}

TEST_F(SettingsTest, SpeedPlayLastRules)
{
    struct Case {
        bool set;
        double value;
        double expected;
    };
    for (const Case c : {Case{true, 1.0, 2.0}, Case{true, 0.5, 0.5}, Case{true, 0.1, 2.0},
                         Case{true, 3.5, 2.0}, Case{true, 3.0, 3.0}, Case{false, 0, 2.0},
                         Case{true, 1.0004, 2.0}}) {
        Sett s;
        if (c.set) {
            s.Item(SETT_SpeedPlayLast).SetDouble(c.value);
        }
        s.ApplyDefaults();
        EXPECT_EQ(s.Item(SETT_SpeedPlayLast).GetDouble(0), c.expected) << c.value;
    }
}

TEST_F(SettingsTest, ViewModeDefaultsOnlyWhenItIsAbsent)
{
    Sett s;
    s.Item(SETT_VideoViewMode).SetInt(1);
    s.ApplyDefaults();
    EXPECT_FALSE(s.Item(SETT_VideoLast2PaneView).IsSet());
    Sett t;
    t.Item(SETT_VideoLast2PaneView).SetInt(7);
    t.ApplyDefaults();
    EXPECT_EQ(t.Item(SETT_VideoLast2PaneView).GetInt(0), 3);
}

// Every number the file holds either stands for one of a few choices, and a value outside them
// falls back to the default at load and is not saved back, or is a free number (sizes,
// positions, the dialog's page, which the dialog clamps).
TEST_F(SettingsTest, EnumeratedNumbersOutOfRangeFallBackToTheirDefaults)
{
    struct Choices {
        SettKey key;
        int low;
        int high;
        int fallback;  // -1: left absent, the reading code's default
    };
    const Choices kChoices[] = {
        {SETT_EditAllowNonKey, 0, 1, -1},  {SETT_MinimizeToTray, 0, 1, -1},
        {SETT_HighPriority, 0, 1, -1},     {SETT_FileFiltInd, 0, 2, -1},
        {SETT_InetOpenDet, 0, 1, -1},      {SETT_DownNoScriptStream, 0, 1, -1},
        {SETT_PlayMute, 0, 1, -1},         {SETT_BMSelForPos, 0, 1, -1},
        {SETT_VideoViewMode, 0, 3, 3},     {SETT_VideoLast1PaneView, 0, 1, -1},
        {SETT_VideoLast2PaneView, 2, 3, -1}, {SETT_BMViewMode, 0, 3, 0},
        {SETT_HKG_ShowAll, 0, 1, -1},      {SETT_HKG_Use, 0, 1, -1},
        {SETT_HKG_Multimed, 0, 1, 1},      {SETT_HKL_Multimed, 0, 1, 1},
        {SETT_ClearTypeFonts, 0, 1, 1},    {SETT_ShowLevelPeaks, 0, 1, 1},
    };
    const SettKey kFreeNumbers[] = {SETT_SettingsTab, SETT_PaneVideoCX, SETT_PaneVideoCY,
                                    SETT_PaneBMCX, SETT_PaneBMCY};
    Sett schema;
    for (int k = SETT_QVRSettVers; k < SETT_WndStates; ++k) {
        if (schema.Item(SettKey(k)).type != TVT_INT32) {
            continue;
        }
        int listed = 0;
        for (const Choices& c : kChoices) {
            listed += c.key == k;
        }
        for (const SettKey free : kFreeNumbers) {
            listed += free == k;
        }
        EXPECT_EQ(listed, 1) << "every number is classified once: " << schema.Item(SettKey(k)).key;
    }

    for (const Choices& c : kChoices) {
        const std::wstring wname = schema.Item(c.key).key;
        const std::string name(wname.begin(), wname.end());
        // The view mode's default also resets the last layouts; they stay put otherwise.
        const std::string others = c.key == SETT_VideoViewMode
                                       ? ""
                                       : "<VideoViewMode>1</VideoViewMode>";
        for (const int value : {c.low - 1, c.high + 1, -99, INT32_MIN, INT32_MAX, c.low, c.high}) {
            SCOPED_TRACE(name + "=" + std::to_string(value));
            const bool inRange = value >= c.low && value <= c.high;
            const std::string element =
                "<" + name + ">" + std::to_string(value) + "</" + name + ">";
            WriteSettings(m_path, ("<QVRSettRoot Vers=\"1.0\"><Settings>" + others + element +
                                   "</Settings></QVRSettRoot>")
                                      .c_str());
            Sett s;
            s.LoadWithRecovery();
            EXPECT_TRUE(m_boxes.texts.empty());
            const TypedValue& item = s.Item(c.key);
            if (inRange) {
                EXPECT_EQ(item.GetInt(-1000), value);
            } else if (c.fallback < 0) {
                EXPECT_FALSE(item.IsSet());
            } else {
                EXPECT_EQ(item.GetInt(-1000), c.fallback);
            }
            ASSERT_EQ(s.Save(nullptr, false), L"");
            const std::string saved = ReadFileBytes(m_path);
            EXPECT_EQ(saved.find(element) != std::string::npos, inRange) << saved;
        }
    }
}

TEST_F(SettingsTest, NamedTexts)
{
    Sett s;
    TypedValue& list = s.Item(SETT_CQ_DockingLayouts);
    SetNamedText(list, L"Other", L"(x=1)");
    SetNamedText(list, L"Main", L"(layout=(a,b))");
    EXPECT_EQ(list.ListCount(), 2u);
    EXPECT_EQ(GetMainLayoutText(list), L"(layout=(a,b))");
    SetNamedText(list, L"Main", L"(layout=c)");
    EXPECT_EQ(list.ListCount(), 2u);
    EXPECT_EQ(GetMainLayoutText(list), L"(layout=c)");
    SetNamedText(list, L"Main", L"");
    EXPECT_EQ(list.ListCount(), 1u);
    EXPECT_EQ(GetMainLayoutText(list), L"");

    SetWndStateText(s.Item(SETT_MainWnd), L"WndPls", L"1280,1024,M,1,2,3,4");
    SetWndStateText(s.Item(SETT_MainWnd), L"PosX", L"5");
    EXPECT_EQ(GetWndStateText(s.Item(SETT_MainWnd), L"WndPls"), L"1280,1024,M,1,2,3,4");
    EXPECT_EQ(GetWndStateText(s.Item(SETT_MainWnd), L"PosX"), L"");
    EXPECT_FALSE(s.Item(SETT_MainWnd_PosX).IsSet());
    EXPECT_STREQ(s.Root().ToText(0),
                 L"(WndStates=(MainWnd=(WndPls=1280\\M1024\\MM\\M1\\M2\\M3\\M4)),"
                 L"CQ_DockingLayouts=((Name=Other,Descr=(x=1))))");
}

// Runs only as the child of the interrupted-save test, which asks for it by name (disabled: no
// run of the program takes it by itself): saves the settings again and again until the parent
// kills the process.
TEST(SettingsChild, DISABLED_SavesInALoop)
{
    wchar_t path[MAX_PATH];
    if (!GetEnvironmentVariableW(L"ORVANE_SAVE_CHILD_PATH", path, MAX_PATH)) {
        GTEST_SKIP() << "child process only";
    }
    Sett s;
    s.Item(SETT_RecentURLList).SetListSize(2000);
    for (uint32_t i = 0; i < 2000; ++i) {
        s.Item(SETT_RecentURLList).ListEntry(i)->SetStringValue(L"http://host/some/long/path.wmv");
    }
    for (int i = 0;; ++i) {
        s.Item(SETT_PlayVol).SetDouble(i % 100 / 100.0);
        s.Save(path, false);
    }
}

TEST_F(SettingsTest, SaveKilledMidWriteLeavesALoadableFile)
{
    const std::wstring path = m_dir / L"killed.xml";
    wchar_t exe[MAX_PATH];
    GetModuleFileNameW(nullptr, exe, MAX_PATH);
    SetEnvironmentVariableW(L"ORVANE_SAVE_CHILD_PATH", path.c_str());
    for (DWORD delay : {400u, 557u, 731u}) {
        std::wstring cmd = std::wstring(L"\"") + exe +
                           L"\" --gtest_also_run_disabled_tests --gtest_filter=SettingsChild.*";
        STARTUPINFOW si = {};
        si.cb = sizeof si;
        PROCESS_INFORMATION pi = {};
        ASSERT_TRUE(CreateProcessW(nullptr, cmd.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                   nullptr, &si, &pi));
        for (int i = 0; i < 100 && !Exists(path); ++i) {
            Sleep(50);
        }
        Sleep(delay);
        TerminateProcess(pi.hProcess, 1);
        WaitForSingleObject(pi.hProcess, 5000);
        CloseHandle(pi.hThread);
        CloseHandle(pi.hProcess);
        Sett back;
        ASSERT_EQ(back.Load(path.c_str()), L"") << delay;
        EXPECT_EQ(back.Item(SETT_RecentURLList).ListCount(), 2000u);
    }
    SetEnvironmentVariableW(L"ORVANE_SAVE_CHILD_PATH", nullptr);
}

// A well-formed settings file of 120 MiB: said in words to be larger than a settings file can
// be, with its size and the limit, once; kept as a copy (protected, so its size costs no check
// for secrets) rather than written over with no copy; the defaults take its place.
TEST_F(SettingsTest, AFileOverTheLimitIsToldBySizeAndKept)
{
    const std::string head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                             "<QVRSettRoot Vers=\"1.0\"><Settings><PlayVol>0.4</PlayVol>" +
                             ClearProxyXml("Kbig-120m");
    std::string file = head + "<LastUsedDir>" + std::string((120u << 20) - head.size() - 70, 'x') +
                       "</LastUsedDir></Settings></QVRSettRoot>\r\n";
    CreateDirectoryW(GetFolderOf(m_path).c_str(), nullptr);
    WriteFileBytes(m_path, file);
    Sett s;
    s.LoadWithRecovery();
    ASSERT_EQ(m_boxes.texts.size(), 1u);
    const std::string shown(m_boxes.texts[0].begin(), m_boxes.texts[0].end());
    EXPECT_EQ(m_boxes.texts[0].rfind(L"Settings file \"" + m_path + L"\" is 120 MB, larger than "
                                     L"a settings file can be (50 MB), and was not read. ",
                                     0),
              0u)
        << shown;
    EXPECT_EQ(m_boxes.texts[0].find(L"invalid or corrupted"), std::wstring::npos) << shown;
    EXPECT_NE(m_boxes.texts[0].find(L"kept as \"" + m_path + L".bad\""), std::wstring::npos)
        << shown;
    const std::string copy = ReadFileBytes(m_path + L".bad");
    EXPECT_EQ(settingstest::FirstSecretIn(copy, {L"Kbig-120m"}), "");
    std::string back;
    ASSERT_TRUE(ProtectedCopy::Read(copy, &back));
    EXPECT_TRUE(back == file) << "the file's bytes, whole";
    EXPECT_LT(ReadFileBytes(m_path).size(), 1u << 20) << "the defaults took its place";
    EXPECT_EQ(s.Item(SETT_PlayVol).GetDouble(0), 1.0);
}

// A settings file far larger than one can be (60 MB, the proxy's password in clear at its
// start) is replaced by the defaults as any damaged file is, and is kept beside it as every
// damaged file is: whole, protected (its size allows no check for secrets: it reads back only
// for this user, as the file's bytes), and named in the box.
TEST_F(SettingsTest, AFileTooLargeToReadIsKeptAsEveryDamagedFileIs)
{
    const std::string head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                             "<QVRSettRoot Vers=\"1.0\"><Settings><PlayVol>0.4</PlayVol>" +
                             ClearProxyXml("Kbig-8m3");
    const std::string tail = "</Settings></QVRSettRoot>\r\n";
    std::string file = head + "<LastUsedDir>" + std::string(60u << 20, 'x') + "</LastUsedDir>" +
                       tail;
    CreateDirectoryW(GetFolderOf(m_path).c_str(), nullptr);
    WriteFileBytes(m_path, file);
    Sett s;
    s.LoadWithRecovery();
    ASSERT_EQ(m_boxes.texts.size(), 1u);
    EXPECT_NE(m_boxes.texts[0].find(L"A copy of the file was kept as \"" + m_path +
                                    L".bad\", protected"),
              std::wstring::npos)
        << m_boxes.texts[0];
    const std::string copy = ReadFileBytes(m_path + L".bad");
    EXPECT_EQ(copy.find("Kbig-8m3"), std::string::npos) << "no password in clear";
    std::string back;
    ASSERT_TRUE(ProtectedCopy::Read(copy, &back));
    EXPECT_TRUE(back == file) << "the file's bytes, whole";
    // The defaults took the file's place.
    EXPECT_LT(ReadFileBytes(m_path).size(), 1u << 20);
    EXPECT_EQ(s.Item(SETT_PlayVol).GetDouble(0), 1.0);
}
