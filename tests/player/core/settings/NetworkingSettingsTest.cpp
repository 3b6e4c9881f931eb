// The networking settings: the "Networking" text read into the HTTP/RTSP pair (defaults,
// entries skipped one by one), written back with exactly two entries, the "Proxy" column text,
// each proxy type's runtime setting, the text as the trace shows it (no credentials), and the
// password kept protected: never in clear in the text, an older clear one still read and
// protected at load, one that cannot be unprotected dropped with one trace line.
#include "player/core/settings/NetworkingSettings.h"

#include "WinNT_SP/Include_VS2005/RecentLogText.h"
#include "player/core/settings/ProxyPassword.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One row of the parse table: a text and what the pair must hold after it is read. The RTSP server
// has no field and is not compared. The name goes into the failure messages, since one loop runs
// the rows.
struct ParseCase {
    const char* name;
    const wchar_t* text;
    // Types are given as plain numbers: direct reads as 0 and manual as 1, while 2 and 3 are the
    // defaults that HTTP and RTSP fall back to.
    int httpType;
    int rtspType;
    const wchar_t* httpServer;
    int httpPort;
    int rtspPort;
};

TEST(NetworkingSettings, ParseTable)
{
    // A refused entry is dropped whole: the RTSP row with ProxyType=browser and Port=8 ends with
    // type 3 and port 554, not 8. An accepted entry without a port gives 0, not its protocol's
    // default. When two entries name the same protocol, the later one also replaces the server and
    // port.
    const ParseCase cases[] = {
        {"empty", L"", 2, 3, L"", 80, 554},
        {"null", nullptr, 2, 3, L"", 80, 554},
        {"unreadable", L"(Proxy=((Protocol=HTTP", 2, 3, L"", 80, 554},
        {"rtsp browser refused", L"(Proxy=((Protocol=RTSP,ProxyType=browser,Port=8)))", 2, 3,
         L"", 80, 554},
        {"http auto refused", L"(Proxy=((Protocol=HTTP,ProxyType=auto,Port=8)))", 2, 3, L"", 80,
         554},
        {"any case", L"(Proxy=((Protocol=http,ProxyType=MANUAL,Server=gate,Port=3128)))", 1, 3,
         L"gate", 3128, 554},
        {"port unset is 0", L"(Proxy=((Protocol=HTTP,ProxyType=manual,Server=gate)))", 1, 3,
         L"gate", 0, 554},
        {"unknown protocol skipped",
         L"(Proxy=((Protocol=FTP,ProxyType=direct),(Protocol=RTSP,ProxyType=direct,Port=1)))",
         2, 0, L"", 80, 1},
        {"unknown type skipped", L"(Proxy=((Protocol=HTTP,ProxyType=socks,Port=1)))", 2, 3, L"",
         80, 554},
        {"later entry wins",
         L"(Proxy=((Protocol=HTTP,ProxyType=direct),(Protocol=HTTP,ProxyType=manual,"
         L"Server=b,Port=2)))",
         1, 3, L"b", 2, 554},
    };
    for (const ParseCase& c : cases) {
        PROXY_SETTINGS pair[2];
        // A leftover value from an earlier read: the rows that expect an empty server fail if the
        // parse only writes what it finds and does not reset the pair first.
        pair[0].server = L"stale";
        // True comes back for null and unreadable texts too, so a caller cannot tell from the
        // result whether the text was readable; the pair simply holds the defaults then.
        EXPECT_TRUE(ParseNetworkingSettings(c.text, pair)) << c.name;
        // The place in the pair fixes the protocol, 0 for HTTP and 1 for RTSP, whatever the text
        // named or left out.
        EXPECT_EQ(pair[0].protocol, 0) << c.name;
        EXPECT_EQ(pair[1].protocol, 1) << c.name;
        EXPECT_EQ(pair[0].proxyType, c.httpType) << c.name;
        EXPECT_EQ(pair[1].proxyType, c.rtspType) << c.name;
        EXPECT_EQ(pair[0].server, c.httpServer) << c.name;
        EXPECT_EQ(pair[0].port, c.httpPort) << c.name;
        EXPECT_EQ(pair[1].port, c.rtspPort) << c.name;
    }
}

TEST(NetworkingSettings, FormatWritesBothEntriesAndReadsBackTheSame)
{
    PROXY_SETTINGS pair[2];
    // Starts from the defaults so that the RTSP entry is complete as well; the lines below change
    // the HTTP entry only.
    NetworkingSettings::SetDefaults(pair);
    pair[0].proxyType = NetworkingSettings::kManual;
    pair[0].server = L"gate.example";
    pair[0].port = 3128;
    pair[0].bypass = L"<local>;10.*";
    pair[0].userName = L"ann";
    // The comma and brackets are characters the text's own syntax uses, so a password written
    // there raw could end its entry early. It has to come back whole.
    pair[0].password = L"s3cret, with (brackets)";
    const std::wstring text = FormatNetworkingSettings(pair);
    // Both searches give the same position only if the first entry written is the HTTP one.
    EXPECT_EQ(text.find(L"Protocol=HTTP"), text.find(L"Protocol="));
    EXPECT_NE(text.find(L"Protocol=RTSP"), std::wstring::npos);
    PROXY_SETTINGS back[2];
    ASSERT_TRUE(ParseNetworkingSettings(text.c_str(), back));
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(back[i].proxyType, pair[i].proxyType) << i;
        EXPECT_EQ(back[i].server, pair[i].server) << i;
        EXPECT_EQ(back[i].port, pair[i].port) << i;
        EXPECT_EQ(back[i].bypass, pair[i].bypass) << i;
        EXPECT_EQ(back[i].userName, pair[i].userName) << i;
        EXPECT_EQ(back[i].password, pair[i].password) << i;
    }
    // The defaults' text is what "not changed" compares against.
    PROXY_SETTINGS defaults[2];
    // The two pairs are compared through their formatted text, as a caller looking for a change
    // would do it. No password is set in either, so no protected value takes part in the
    // comparison.
    NetworkingSettings::SetDefaults(defaults);
    PROXY_SETTINGS parsed[2];
    ParseNetworkingSettings(L"", parsed);
    EXPECT_EQ(FormatNetworkingSettings(parsed), FormatNetworkingSettings(defaults));
}

TEST(NetworkingSettings, ProxyTypeRuntimeSettingAndColumnText)
{
    // One table serves both directions: the type must map to the runtime setting and the runtime
    // setting back to the same type, so a mapping changed on one side only fails here.
    const struct {
        int type;
        WMT_PROXY_SETTINGS runtime;
        const wchar_t* column;
    } cases[] = {
        {NetworkingSettings::kDirect, WMT_PROXY_SETTING_NONE, L"None"},
        {NetworkingSettings::kManual, WMT_PROXY_SETTING_MANUAL, L"Custom - :0"},
        {NetworkingSettings::kBrowser, WMT_PROXY_SETTING_BROWSER, L"Browser"},
        {NetworkingSettings::kAuto, WMT_PROXY_SETTING_AUTO, L"Auto"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NetworkingSettings::RuntimeSetting(c.type), c.runtime) << c.type;
        EXPECT_EQ(NetworkingSettings::ProxyTypeOf(c.runtime), c.type) << c.type;
        PROXY_SETTINGS s;
        s.proxyType = c.type;
        // A blank server and port 0 are set for all four types. Only the manual one shows them, as
        // "Custom - :0"; the other three column texts do not depend on them.
        s.server.clear();
        s.port = 0;
        EXPECT_EQ(ProxyDescriptionText(s), c.column) << c.type;
    }
    PROXY_SETTINGS manual;
    manual.proxyType = NetworkingSettings::kManual;
    manual.server = L"gate";
    manual.port = 8080;
    EXPECT_EQ(ProxyDescriptionText(manual), L"Custom - gate:8080");
    // 9 is none of the four types. The server and port are still set from above, yet the column
    // text must be empty and not "Custom - gate:8080".
    manual.proxyType = 9;
    EXPECT_EQ(ProxyDescriptionText(manual), L"");
}

size_t CountOf(const std::wstring& text, const std::wstring& part)
{
    // Each search resumes one character after the last match began, not after its end, so
    // overlapping matches count: "aa" stands three times in "aaaa". The parts searched for in
    // these tests cannot overlap themselves, so their counts are plain occurrences.
    size_t n = 0;
    for (size_t at = text.find(part); at != std::wstring::npos; at = text.find(part, at + 1)) {
        ++n;
    }
    return n;
}

TEST(NetworkingSettings, FormatHoldsTwoEntriesHttpFirstWhateverWasRead)
{
    // The texts read hold no entry, one RTSP entry, and three entries with RTSP first and HTTP
    // twice. The last one shows that neither the order nor the number of entries read carries over
    // to what is written.
    const wchar_t* const texts[] = {
        L"",
        L"(Proxy=((Protocol=RTSP,ProxyType=direct,Port=1)))",
        L"(Proxy=((Protocol=RTSP,ProxyType=manual,Server=r,Port=2),(Protocol=HTTP,"
        L"ProxyType=direct),(Protocol=HTTP,ProxyType=manual,Server=h,Port=3)))",
    };
    for (const wchar_t* text : texts) {
        PROXY_SETTINGS pair[2];
        ParseNetworkingSettings(text, pair);
        const std::wstring formatted = FormatNetworkingSettings(pair);
        EXPECT_EQ(CountOf(formatted, L"Protocol="), 2u) << formatted;
        const size_t http = formatted.find(L"Protocol=HTTP");
        const size_t rtsp = formatted.find(L"Protocol=RTSP");
        // Both positions are asserted before they are compared, because npos is the largest size_t
        // and a missing RTSP entry would otherwise pass as standing after HTTP.
        ASSERT_NE(http, std::wstring::npos) << formatted;
        ASSERT_NE(rtsp, std::wstring::npos) << formatted;
        EXPECT_LT(http, rtsp) << formatted;
    }
}

TEST(NetworkingSettings, TraceTextHoldsNoCredentials)
{
    PROXY_SETTINGS pair[2];
    NetworkingSettings::SetDefaults(pair);
    pair[0].proxyType = NetworkingSettings::kManual;
    pair[0].server = L"gate";
    pair[0].port = 3128;
    pair[0].userName = L"annUser";
    pair[0].password = L"pw-Secret9";
    // The RTSP proxy has a password but no user name, so the masking must decide for each field by
    // itself whether there is anything to hide.
    pair[1].userName = L"";
    pair[1].password = L"rtspSecret";
    const std::wstring stored = FormatNetworkingSettings(pair);
    // Taking three characters off the end removes closing brackets, which makes the text
    // unreadable while the user name still stands in it. Such a text cannot be masked field by
    // field, so a fixed phrase is shown in its place.
    const std::wstring cut = stored.substr(0, stored.size() - 3);
    // The rows borrow their pointers from stored and cut, so both strings must stay alive and
    // unchanged until the loop is done.
    const struct {
        const char* name;
        const wchar_t* text;
        const wchar_t* expected;  // null: only the checks below
    } cases[] = {
        {"null", nullptr, L""},
        {"empty", L"", L""},
        {"readable", stored.c_str(), nullptr},
        {"unreadable", cut.c_str(), L"(unreadable, not shown)"},
    };
    for (const auto& c : cases) {
        const std::wstring shown = NetworkingTextForTrace(c.text);
        if (c.expected != nullptr) {
            EXPECT_EQ(shown, c.expected) << c.name;
        }
        // Checked for every row, also where the expected text is given, so a later row with no
        // expected text is still covered.
        for (const wchar_t* secret : {L"annUser", L"pw-Secret9", L"rtspSecret"}) {
            EXPECT_EQ(shown.find(secret), std::wstring::npos) << c.name;
        }
    }
    // The masked text still reads: servers and ports stay, non-empty credentials become "***",
    // an empty user name stays empty.
    PROXY_SETTINGS shown[2];
    // The mask "***" has no "dpapi:" in front, so the parse takes it as a clear password and hands
    // it back as it stands. That makes the masked fields easy to compare.
    ParseNetworkingSettings(NetworkingTextForTrace(stored.c_str()).c_str(), shown);
    EXPECT_EQ(shown[0].server, L"gate");
    EXPECT_EQ(shown[0].port, 3128);
    EXPECT_EQ(shown[0].userName, L"***");
    EXPECT_EQ(shown[0].password, L"***");
    EXPECT_EQ(shown[1].userName, L"");
    EXPECT_EQ(shown[1].password, L"***");
}

TEST(NetworkingSettings, UnreadableTextIsTracedWithoutItsCredentials)
{
    // The text breaks off inside the password, so the manual type, server and port before the
    // break must not be used either.
    const wchar_t* text =
        L"(Proxy=((Protocol=HTTP,ProxyType=manual,Server=gate,Port=8,UserName=annUser,"
        L"Password=pw-Secret9";
    // The log is shared by the whole test program; clearing it makes sure that a line found below
    // comes from this parse.
    RecentLogText().Clear();
    PROXY_SETTINGS pair[2];
    EXPECT_TRUE(ParseNetworkingSettings(text, pair));
    // The HTTP default, not the manual type that stood readable before the break.
    EXPECT_EQ(pair[0].proxyType, NetworkingSettings::kBrowser);
    const std::wstring log = RecentLogText().Text();
    EXPECT_NE(log.find(L"Inv.NetDescr: "), std::wstring::npos) << log;
    EXPECT_EQ(log.find(L"annUser"), std::wstring::npos) << log;
    EXPECT_EQ(log.find(L"pw-Secret9"), std::wstring::npos) << log;
    // A readable text is not traced by the parse.
    RecentLogText().Clear();
    // The pair holds the defaults by now. Its text is complete before the parse starts to
    // overwrite the same pair, so using it on both sides is fine.
    ParseNetworkingSettings(FormatNetworkingSettings(pair).c_str(), pair);
    EXPECT_EQ(RecentLogText().Text().find(L"Inv.NetDescr"), std::wstring::npos);
}

std::wstring HttpProxyText(const std::wstring& storedPassword)
{
    // The stored value goes in as it is, clear or "dpapi:...", with no escaping, so a caller must
    // pass one without commas or brackets. The RTSP entry has the default type and port and no
    // password, which leaves the HTTP password as the only one in the text.
    return L"(Proxy=((Protocol=HTTP,ProxyType=manual,Server=gate,Port=8,ByPass=,UserName=ann,"
           L"Password=" +
           storedPassword + L"),(Protocol=RTSP,ProxyType=auto,Server=,Port=554,ByPass=,"
                            L"UserName=,Password=)))";
}

// The stored value ("dpapi:...") the HTTP entry's password is written as, or empty when the
// formatted text holds none.
std::wstring SealedPassword(const std::wstring& password)
{
    PROXY_SETTINGS pair[2];
    NetworkingSettings::SetDefaults(pair);
    // Only the HTTP entry gets a password, so the first "dpapi:" in the text can only be its own.
    pair[0].password = password;
    const std::wstring text = FormatNetworkingSettings(pair);
    const size_t start = text.find(L"dpapi:");
    if (start == std::wstring::npos) {
        return std::wstring();
    }
    // Base64 has no closing bracket, so the first one after the start ends the value:
    // "Password=dpapi:QUJD),(" gives "dpapi:QUJD".
    return text.substr(start, text.find(L')', start) - start);
}

TEST(NetworkingSettings, PasswordIsStoredProtectedAndReadBack)
{
    // The passwords cover plain characters, spaces, the text's own separators and a letter outside
    // ASCII, since each must survive protection and the way back.
    for (const wchar_t* password :
         {L"pw-Secret9", L"Pass word 2!", L"s3cret, with (brackets) = \x00e9"}) {
        PROXY_SETTINGS pair[2];
        NetworkingSettings::SetDefaults(pair);
        pair[0].proxyType = NetworkingSettings::kManual;
        pair[0].password = password;
        const std::wstring text = FormatNetworkingSettings(pair);
        EXPECT_EQ(text.find(password), std::wstring::npos) << text;
        EXPECT_NE(text.find(L"Password=dpapi:"), std::wstring::npos) << text;
        PROXY_SETTINGS back[2];
        ParseNetworkingSettings(text.c_str(), back);
        EXPECT_EQ(back[0].password, password);
        EXPECT_EQ(back[1].password, L"");
        // Read and written again unchanged, the text stays the same (the settings dialog
        // compares texts to see a change).
        EXPECT_EQ(FormatNetworkingSettings(back), text);
        // The load step must leave a protected value alone and say so with false. Windows' data
        // protection gives a different blob on each call, so protecting the same password anew
        // would make the text look changed.
        std::wstring again = text;
        EXPECT_FALSE(ProtectNetworkingPasswords(&again));
        EXPECT_EQ(again, text);
    }
}

TEST(NetworkingSettings, LoadedPasswordsAreBroughtUpToDate)
{
    const std::wstring sealed = SealedPassword(L"pw-Secret9");
    ASSERT_FALSE(sealed.empty());
    // The same blob with one byte changed, as another user's or computer's would fail.
    std::wstring damaged = sealed;
    // Swaps one character near the middle for a different one: an A becomes B, anything else
    // becomes A. Both are base64 letters, so the value still decodes and it is the unprotecting
    // that fails.
    damaged[damaged.size() / 2] = damaged[damaged.size() / 2] == L'A' ? L'B' : L'A';
    // A rewrite comes with a trace line where a password is lost. The older clear password is the
    // exception: it is rewritten in protected form and nothing is traced. The protected and the
    // empty one are left untouched.
    const struct {
        const char* name;
        std::wstring stored;
        const wchar_t* password;  // what the parse gives
        bool changed;             // rewritten at load
        bool traced;              // one line in the trace
    } cases[] = {
        {"older clear", L"pw-Old7", L"pw-Old7", true, false},
        {"protected", sealed, L"pw-Secret9", false, false},
        {"empty", L"", L"", false, false},
        {"another user's", damaged, L"", true, true},
        {"not base64", L"dpapi:%%%", L"", true, true},
        {"nothing protected", L"dpapi:", L"", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::wstring text = HttpProxyText(c.stored);
        PROXY_SETTINGS read[2];
        RecentLogText().Clear();
        ParseNetworkingSettings(text.c_str(), read);
        // A password that cannot be unprotected reads as empty, and the rest of its entry stays in
        // use.
        EXPECT_EQ(read[0].password, c.password);
        EXPECT_EQ(read[0].server, L"gate");

        std::wstring loaded = text;
        // Cleared a second time so that the count below takes in only the lines of the load step,
        // not those of the parse above.
        RecentLogText().Clear();
        EXPECT_EQ(ProtectNetworkingPasswords(&loaded), c.changed);
        const std::wstring log = RecentLogText().Text();
        EXPECT_EQ(CountOf(log, L"cannot be read"), c.traced ? 1u : 0u) << log;
        // An empty string is found at position 0 of any text, so the search would fail for the row
        // that stores nothing. The same holds for the empty passwords further down.
        if (!c.stored.empty()) {
            EXPECT_EQ(log.find(c.stored), std::wstring::npos) << "the value is never shown";
        }
        if (std::wstring(c.password).size() > 0) {
            EXPECT_EQ(loaded.find(c.password), std::wstring::npos) << loaded;
        }
        // Read again after the load: the same password, no more trace lines.
        PROXY_SETTINGS after[2];
        // The load step has taken the unreadable value out of the text, so reading the result must
        // add no further line about it.
        RecentLogText().Clear();
        ParseNetworkingSettings(loaded.c_str(), after);
        EXPECT_EQ(after[0].password, c.password);
        EXPECT_EQ(after[0].server, L"gate");
        EXPECT_EQ(after[0].userName, L"ann");
        EXPECT_EQ(RecentLogText().Text().find(L"cannot be read"), std::wstring::npos);
    }
}

// A loaded text holding a value of the wrong type costs that value only: its name comes back,
// it takes its default (a port its protocol's), and the rest of the proxy stays, its clear
// password among it, so that the load can protect it. A text read whole is left as it is; one
// that is no list of proxies at all is emptied (its password with it).
TEST(NetworkingSettings, AValueThatCannotBeReadCostsThatValueOnly)
{
    // Two bad ports give the name "Proxy/Port" once, not twice. A port written twice counts as
    // unreadable: neither 1 nor 2 is taken, but 80. 99999999999 is a number but does not fit a
    // 32-bit int, so it falls back to 554.
    const struct {
        const char* name;
        std::wstring text;
        // What the repair must hand back. No names means that nothing was touched; one empty name
        // stands for the text as a whole, which is then emptied.
        std::vector<std::wstring> names;
        int httpPort;  // after the repair
        int rtspPort;
        const wchar_t* password;  // the HTTP proxy's, read in clear after the repair
    } cases[] = {
        {"port a word",
         L"(Proxy=((Protocol=HTTP,ProxyType=manual,Server=gate,Port=eighty,ByPass=,UserName=ann,"
         L"Password=pw-Clear5),(Protocol=RTSP,ProxyType=auto,Server=,Port=554,ByPass=,UserName=,"
         L"Password=)))",
         {L"Proxy/Port"}, 80, 554, L"pw-Clear5"},
        {"both ports",
         L"(Proxy=((Protocol=HTTP,ProxyType=manual,Server=gate,Port=8x,UserName=ann,"
         L"Password=pw-Clear6),(Protocol=RTSP,ProxyType=manual,Server=gate,Port=99999999999)))",
         {L"Proxy/Port"}, 80, 554, L"pw-Clear6"},
        {"port twice",
         L"(Proxy=((Protocol=HTTP,ProxyType=manual,Server=gate,Port=1,Port=2,UserName=ann,"
         L"Password=pw-Clear7)))",
         {L"Proxy/Port"}, 80, 554, L"pw-Clear7"},
        {"read whole", HttpProxyText(L"pw-Clear8"), {}, 8, 554, L"pw-Clear8"},
        {"no list", L"(Proxy=((Protocol=HTTP,Password=pw-Clear9", {L""}, 80, 554, L""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::wstring text = c.text;
        EXPECT_EQ(RepairNetworkingText(&text), c.names);
        if (c.names.empty()) {
            EXPECT_EQ(text, c.text) << "left as it is";
        }
        PROXY_SETTINGS pair[2];
        // Cleared after the repair, so that only what the parse itself writes is looked at.
        RecentLogText().Clear();
        ParseNetworkingSettings(text.c_str(), pair);
        EXPECT_EQ(RecentLogText().Text().find(L"Inv.NetDescr"), std::wstring::npos)
            << "read whole now";
        EXPECT_EQ(pair[0].port, c.httpPort);
        EXPECT_EQ(pair[1].port, c.rtspPort);
        EXPECT_EQ(pair[0].password, c.password);
        // The row that is no list has lost its whole text, so it has no server, user name or
        // password left to check or protect.
        if (*c.password != 0) {
            EXPECT_EQ(pair[0].server, L"gate");
            EXPECT_EQ(pair[0].userName, L"ann");
            EXPECT_EQ(pair[0].proxyType, NetworkingSettings::kManual);
            // The load protects it next.
            bool clearReplaced = false;
            // Two separate answers: the result says that the text changed, the second argument
            // that a clear password was replaced by a protected one.
            EXPECT_TRUE(ProtectNetworkingPasswords(&text, &clearReplaced));
            EXPECT_TRUE(clearReplaced);
            EXPECT_EQ(text.find(c.password), std::wstring::npos) << text.c_str();
        }
    }
}

// Stand-ins for the system's protection: refusing as a passing failure does, or as a blob of
// another user's key does.
BOOL WINAPI ProtectRefused(DATA_BLOB*, LPCWSTR, DATA_BLOB*, PVOID, CRYPTPROTECT_PROMPTSTRUCT*,
                           DWORD, DATA_BLOB*)
{
    // This error does not say that the password is bad, so a clear one must stay in the text for a
    // later load to protect.
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return FALSE;
}

BOOL WINAPI UnprotectBusy(DATA_BLOB*, LPWSTR*, DATA_BLOB*, PVOID, CRYPTPROTECT_PROMPTSTRUCT*,
                          DWORD, DATA_BLOB*)
{
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return FALSE;
}

// The error means that the key cannot open this blob, so waiting would not help and the password
// is dropped. The code is a signed HRESULT, hence the cast to the DWORD that SetLastError takes.
BOOL WINAPI UnprotectForeignKey(DATA_BLOB*, LPWSTR*, DATA_BLOB*, PVOID,
                                CRYPTPROTECT_PROMPTSTRUCT*, DWORD, DATA_BLOB*)
{
    SetLastError(static_cast<DWORD>(NTE_BAD_KEY_STATE));
    return FALSE;
}

// Damaged data is final as well: the blob will not become readable later, so the password is
// dropped.
BOOL WINAPI UnprotectBadData(DATA_BLOB*, LPWSTR*, DATA_BLOB*, PVOID, CRYPTPROTECT_PROMPTSTRUCT*,
                             DWORD, DATA_BLOB*)
{
    SetLastError(ERROR_INVALID_DATA);
    return FALSE;
}

struct ScopedCryptCalls {
    explicit ScopedCryptCalls(const ProxyPassword::CryptCalls* calls)
    {
        ProxyPassword::SetCryptCalls(calls);
    }
    ~ScopedCryptCalls() { ProxyPassword::SetCryptCalls(nullptr); }
    ScopedCryptCalls(const ScopedCryptCalls&) = delete;
    ScopedCryptCalls& operator=(const ScopedCryptCalls&) = delete;
};

TEST(NetworkingSettings, PasswordIsKeptWhileItCannotBeProtectedOrUnprotected)
{
    const std::wstring sealed = SealedPassword(L"pw-Secret9");
    ASSERT_FALSE(sealed.empty());

    // The two functions are null here, so the rows using it also show that neither is called when
    // crypt32 is marked as absent.
    const ProxyPassword::CryptCalls noCrypt32{false, nullptr, nullptr};
    const ProxyPassword::CryptCalls protectRefused{true, &ProtectRefused, &UnprotectBusy};
    const ProxyPassword::CryptCalls foreignKey{true, &ProtectRefused, &UnprotectForeignKey};
    const ProxyPassword::CryptCalls badData{true, &ProtectRefused, &UnprotectBadData};
    // Only the two final errors drop a password. In the other four rows the text must come back
    // unchanged, even where that leaves a clear password in it, because the user would otherwise
    // lose it to a passing failure.
    const struct {
        const char* name;
        const ProxyPassword::CryptCalls* calls;
        std::wstring stored;
        bool dropped;  // the text loses the password (one trace line), else stays as it is
    } cases[] = {
        {"clear, no crypt32", &noCrypt32, L"pw-Old7", false},
        {"clear, protection refused", &protectRefused, L"pw-Old7", false},
        {"protected, no crypt32", &noCrypt32, sealed, false},
        {"protected, refused for now", &protectRefused, sealed, false},
        {"protected, another user's key", &foreignKey, sealed, true},
        {"protected, bad data", &badData, sealed, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Ends with each pass of the loop, so the next row starts from the system's calls.
        const ScopedCryptCalls calls(c.calls);
        const std::wstring text = HttpProxyText(c.stored);
        std::wstring loaded = text;
        // Starts as the opposite of what is expected, so the check below fails if the load step
        // never writes it.
        bool clearReplaced = true;
        RecentLogText().Clear();
        // Protecting is refused or absent in all six rows, so dropping the password is the only
        // change that can be reported.
        EXPECT_EQ(ProtectNetworkingPasswords(&loaded, &clearReplaced), c.dropped);
        EXPECT_FALSE(clearReplaced) << "the backup is kept";
        const std::wstring log = RecentLogText().Text();
        EXPECT_EQ(CountOf(log, L"cannot be read"), c.dropped ? 1u : 0u) << log;
        EXPECT_EQ(log.find(L"pw-Old7"), std::wstring::npos) << log;
        if (c.dropped) {
            EXPECT_EQ(loaded.find(L"dpapi:"), std::wstring::npos) << loaded;
            // Only the password goes; the user name beside it stays.
            EXPECT_NE(loaded.find(L"UserName=ann"), std::wstring::npos) << loaded;
        } else {
            EXPECT_EQ(loaded, text);
        }
        // A password typed while the system cannot protect it is not written in clear.
        PROXY_SETTINGS typed[2];
        NetworkingSettings::SetDefaults(typed);
        typed[0].password = L"pw-Typed3";
        const std::wstring written = FormatNetworkingSettings(typed);
        EXPECT_EQ(written.find(L"pw-Typed3"), std::wstring::npos) << written;
    }
    // With the system's protection back, the clear one is protected and the backup replaced.
    std::wstring loaded = HttpProxyText(L"pw-Old7");
    bool clearReplaced = false;
    EXPECT_TRUE(ProtectNetworkingPasswords(&loaded, &clearReplaced));
    EXPECT_TRUE(clearReplaced);
    EXPECT_EQ(loaded.find(L"pw-Old7"), std::wstring::npos) << loaded;
}

}  // namespace
