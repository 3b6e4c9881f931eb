// The registry and INI storages, checked with plain Win32 reads: value types and texts, the
// default rule with and without the emptied flag, child sections and emptying.
#include "tests/WinNT_SP/Include_VS2005/TempFolder.h"
#include "tests/toolkit/common/ExchangeTestStorage.h"
#include "tests/toolkit/common/ExchangeTestTree.h"
#include "toolkit/common/CUTKPropExchangeEnumerator.h"
#include "toolkit/common/CUTKPropExchangeIniFile.h"
#include "toolkit/common/CUTKPropExchangeRegistry.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

namespace {

using orvane::test::IniSections;
using orvane::test::IniText;
using orvane::test::TempFolder;
using orvane::test::TestRegistryKey;

// Exchanges are released, never deleted.
struct Release {
    // Gives back the one reference the holder owns; other holders of the exchange keep theirs.
    void operator()(CUTKPropExchange* px) const { px->InternalRelease(); }
};
// Owns one reference to an exchange. It also takes what GetSection and the enumerator's GetNext
// return, since those come with a reference the caller must release.
template <class T>
using Held = std::unique_ptr<T, Release>;

// The bytes are taken in memory order, lowest first: {5, 0, 0, 0} gives 5. Data shorter than four
// bytes leaves the upper ones zero, and longer data is cut at four.
DWORD AsDword(const std::vector<BYTE>& data)
{
    DWORD v = 0;
    std::memcpy(&v, data.data(), std::min<size_t>(data.size(), 4));
    return v;
}

// The length comes from the byte count, not from a terminator, so a stored terminating zero stays
// in the result and can be checked.
std::wstring AsString(const std::vector<BYTE>& data)
{
    return std::wstring(reinterpret_cast<const wchar_t*>(data.data()),
                        data.size() / sizeof(wchar_t));
}

// Stores one value of each kind the named storages hold.
void StoreKinds(CUTKPropExchange* px)
{
    // The values are picked to show how each kind is kept: -1 as a short tells 16-bit from 32-bit
    // storage, -5 needs the full sign, and the text has a line break and a backslash, which the
    // INI file must escape.
    BYTE b = 200;
    short s = -1;
    int i = -5;
    BOOL flag = TRUE;
    CString text = L"x\ny\\z";
    CRect rect(1, 2, 3, 4);
    CSize size(5, 6);
    float f = 1.5f;
    double d = 2.25;
    BYTE blob[] = {0x01, 0x3C, 0xFF};
    // The blob function takes pointer and length by reference because loading replaces both; when
    // storing, it reads the caller's own buffer.
    BYTE* data = blob;
    DWORD length = sizeof blob;
    ASSERT_TRUE(ExchangeByteProp(px, L"Byte", b, 0));
    ASSERT_TRUE(ExchangeShortProp(px, L"Short", s, 0));
    ASSERT_TRUE(ExchangeIntPropDefault(px, L"Int", i, 0));
    ASSERT_TRUE(ExchangeBoolProp(px, L"Bool", flag, FALSE));
    ASSERT_TRUE(ExchangeStringProp(px, L"Text", text));
    ASSERT_TRUE(ExchangeRectProp(px, L"Rect", rect, CRect()));
    ASSERT_TRUE(ExchangeSizeProp(px, L"Size", size, CSize()));
    ASSERT_TRUE(px->ExchangeValue(L"Float", VT_R4, &f, nullptr));
    ASSERT_TRUE(px->ExchangeValue(L"Double", VT_R8, &d, nullptr));
    ASSERT_TRUE(ExchangeBlobProp(px, L"Blob", data, length));
    // Neither storage takes a currency value, and the refusal must leave nothing behind under the
    // name; the INI case checks that.
    CY cy = {};
    EXPECT_FALSE(px->ExchangeValue(L"Currency", VT_CY, &cy, nullptr));
}

// The counterpart of StoreKinds, under the same names. Every variable starts with a value other
// than the stored one, so a load that reports success without writing fails the comparisons.
void ExpectKindsBack(CUTKPropExchange* px)
{
    BYTE b = 0;
    short s = 0;
    int i = 0;
    BOOL flag = FALSE;
    CString text;
    CRect rect;
    CSize size;
    float f = 0;
    double d = 0;
    BYTE* data = nullptr;
    DWORD length = 0;
    EXPECT_TRUE(ExchangeByteProp(px, L"Byte", b, 0));
    EXPECT_TRUE(ExchangeShortProp(px, L"Short", s, 0));
    EXPECT_TRUE(ExchangeIntPropDefault(px, L"Int", i, 0));
    EXPECT_TRUE(ExchangeBoolProp(px, L"Bool", flag, FALSE));
    EXPECT_TRUE(ExchangeStringProp(px, L"Text", text));
    EXPECT_TRUE(ExchangeRectProp(px, L"Rect", rect, CRect()));
    EXPECT_TRUE(ExchangeSizeProp(px, L"Size", size, CSize()));
    EXPECT_TRUE(px->ExchangeValue(L"Float", VT_R4, &f, nullptr));
    EXPECT_TRUE(px->ExchangeValue(L"Double", VT_R8, &d, nullptr));
    // A failure ends the check here, since the comparison below needs the buffer; the length is
    // asserted for the same reason, as memcmp reads three bytes.
    ASSERT_TRUE(ExchangeBlobProp(px, L"Blob", data, length));
    EXPECT_EQ(200, b);
    EXPECT_EQ(-1, s);
    EXPECT_EQ(-5, i);
    EXPECT_EQ(TRUE, flag);
    EXPECT_STREQ(L"x\ny\\z", text.GetString());
    EXPECT_TRUE(rect == CRect(1, 2, 3, 4));
    EXPECT_TRUE(size == CSize(5, 6));
    EXPECT_EQ(1.5f, f);
    EXPECT_EQ(2.25, d);
    ASSERT_EQ(3u, length);
    EXPECT_EQ(0, std::memcmp(data, "\x01\x3C\xFF", 3));
    // A loaded blob belongs to the caller and is given back with free, not delete.
    std::free(data);
}

TEST(RegistryExchange, ValueTypesAsRegistryValues)
{
    TestRegistryKey key(L"kinds");
    {
        // FALSE makes an exchange that stores, TRUE one that loads. The block releases the storing
        // exchange before the values are read with plain registry calls.
        Held<CUTKPropExchangeRegistry> px(new CUTKPropExchangeRegistry(FALSE, key.Key(), L"S"));
        StoreKinds(px.get());
    }
    // Bytes are listed lowest first. The short -1 is widened without its sign to 0x0000FFFF, while
    // the int -5 becomes 0xFFFFFFFB. Float 1.5 is 0x3FC00000 and double 2.25 is
    // 0x4002000000000000, both kept as raw binary.
    const struct {
        const wchar_t* name;
        DWORD type;
        std::vector<BYTE> bytes;
    } expected[] = {
        {L"Byte", REG_DWORD, {200, 0, 0, 0}},
        {L"Short", REG_DWORD, {0xFF, 0xFF, 0, 0}},
        {L"Int", REG_DWORD, {0xFB, 0xFF, 0xFF, 0xFF}},
        {L"Bool", REG_DWORD, {1, 0, 0, 0}},
        {L"Float", REG_BINARY, {0x00, 0x00, 0xC0, 0x3F}},
        {L"Double", REG_BINARY, {0, 0, 0, 0, 0, 0, 0x02, 0x40}},
        {L"Blob", REG_BINARY, {0x01, 0x3C, 0xFF}},
    };
    for (const auto& e : expected) {
        DWORD type = 0;
        std::vector<BYTE> data;
        ASSERT_TRUE(key.Query(L"S", e.name, &type, &data)) << e.name;
        EXPECT_EQ(e.type, type) << e.name;
        EXPECT_EQ(e.bytes, data) << e.name;
    }
    // Rectangles and sizes are kept as readable lists of numbers. The text is stored as it is,
    // with its line break and single backslash; the escapes belong to the INI storage alone.
    const struct {
        const wchar_t* name;
        const wchar_t* text;
    } strings[] = {{L"Text", L"x\ny\\z"}, {L"Rect", L"1, 2, 3, 4"}, {L"Size", L"5, 6"}};
    for (const auto& e : strings) {
        DWORD type = 0;
        std::vector<BYTE> data;
        ASSERT_TRUE(key.Query(L"S", e.name, &type, &data)) << e.name;
        EXPECT_EQ(DWORD(REG_SZ), type);
        // Stored with its terminating zero.
        EXPECT_EQ(std::wstring(e.text) + L'\0', AsString(data));
    }
    // A new exchange on the same key, so the values must come from the registry and not from
    // anything the storing one kept.
    Held<CUTKPropExchangeRegistry> px(new CUTKPropExchangeRegistry(TRUE, key.Key(), L"S"));
    ExpectKindsBack(px.get());
}

TEST(RegistryExchange, ValuesOfAnotherTypeOrFormCountAsMissing)
{
    TestRegistryKey key(L"types");
    // Sizes are in bytes and include the terminator: "5" and its zero are two characters of two
    // bytes, so 4.
    key.Set(L"S", L"IntAsText", REG_SZ, L"5", 4);
    const DWORD seven = 7;
    key.Set(L"S", L"TextAsDword", REG_DWORD, &seven, 4);
    key.Set(L"S", L"ShortRect", REG_SZ, L"1, 2", 10);
    // A string stored without its terminator still reads as a terminated string.
    key.Set(L"S", L"Unterminated", REG_SZ, L"abcd", 8);
    // Six bytes: two letters and the terminator. The text is not taken as binary data although the
    // name exists.
    key.Set(L"S", L"BlobAsText", REG_SZ, L"AB", 6);
    Held<CUTKPropExchangeRegistry> px(new CUTKPropExchangeRegistry(TRUE, key.Key(), L"S"));
    int i = 0;
    // A value of the wrong type is treated as if the name were absent: the default 42 is given and
    // the call succeeds, and the text "5" is not converted.
    EXPECT_TRUE(ExchangeIntPropDefault(px.get(), L"IntAsText", i, 42));
    EXPECT_EQ(42, i);
    CString text;
    EXPECT_TRUE(ExchangeStringPropDefault(px.get(), L"TextAsDword", text, L"dflt"));
    EXPECT_STREQ(L"dflt", text.GetString());
    CRect rect;
    // Two numbers where four are needed: the whole default is taken, with no mix of read and
    // default sides.
    EXPECT_TRUE(ExchangeRectProp(px.get(), L"ShortRect", rect, CRect(9, 9, 9, 9)));
    EXPECT_TRUE(rect == CRect(9, 9, 9, 9));
    EXPECT_TRUE(ExchangeStringProp(px.get(), L"Unterminated", text));
    EXPECT_STREQ(L"abcd", text.GetString());
    BYTE* data = nullptr;
    DWORD size = 0;
    // A blob has no default to fall back on, so a value of another type makes the call fail, and
    // no buffer is handed out.
    EXPECT_FALSE(ExchangeBlobProp(px.get(), L"BlobAsText", data, size));
    EXPECT_EQ(nullptr, data);
    int untouched = 3;
    // The form without a default reports a missing value as false and leaves the variable alone,
    // so callers may set their own value beforehand.
    EXPECT_FALSE(ExchangeIntProp(px.get(), L"Missing", untouched));
    EXPECT_EQ(3, untouched);
    // With defaults switched off, the 8 passed below is ignored and the call acts like the form
    // without a default.
    px->UseDefaultOnLoad(FALSE);
    EXPECT_FALSE(ExchangeIntPropDefault(px.get(), L"Missing", untouched, 8));
    EXPECT_EQ(3, untouched);
}

// The registry keeps numbers as numbers: a value of the name that is none (a text, a longer
// binary, a 16-bit value past 16 bits) is read as before and marks the exchange; a missing one
// and one of the right kind mark nothing.
TEST(RegistryExchange, AValueOfAnotherKindOrWidthMarksTheExchange)
{
    TestRegistryKey key(L"unreadable");
    // The lowest value that no longer fits in 16 bits; it is a valid DWORD, so only the asked
    // width makes it unreadable.
    const DWORD big = 0x10000;
    const DWORD seven = 7;
    // Twice the four bytes of the number it is read as.
    const BYTE eight[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    key.Set(L"S", L"IntAsText", REG_SZ, L"5", 4);
    key.Set(L"S", L"IntAsLongBinary", REG_BINARY, eight, 8);
    key.Set(L"S", L"WideShort", REG_DWORD, &big, 4);
    key.Set(L"S", L"Int", REG_DWORD, &seven, 4);
    // The size is 26: twelve characters and the terminator, two bytes each. It has four numbers
    // like the good rectangle, but the first is written in hexadecimal, which the rectangle's form
    // does not allow.
    key.Set(L"S", L"HexRect", REG_SZ, L"0x1, 2, 3, 4", 26);
    key.Set(L"S", L"Rect", REG_SZ, L"1, 2, 3, 4", 22);
    const struct {
        const wchar_t* name;
        VARTYPE type;
        bool unreadable;
    } rows[] = {
        {L"Missing", VT_I4, false},        {L"Int", VT_I4, false},
        {L"Rect", VT_UTK_RECT, false},     {L"IntAsText", VT_I4, true},
        {L"IntAsLongBinary", VT_I4, true}, {L"WideShort", VT_I2, true},
        {L"HexRect", VT_UTK_RECT, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(::testing::Message() << row.name);
        // A new exchange for each row, so that a mark set by one row cannot be taken for the next
        // one's.
        Held<CUTKPropExchangeRegistry> px(new CUTKPropExchangeRegistry(TRUE, key.Key(), L"S"));
        // Large enough for the widest kind in the table, a rectangle of four 32-bit numbers.
        BYTE value[16] = {};
        (void)px->ExchangeValue(row.name, row.type, value, nullptr);
        // Only the mark is compared. The call's own result is dropped because a missing value and
        // an unreadable one may both fail, and the mark is what tells them apart.
        EXPECT_EQ(row.unreadable, px->HasUnreadableValue() != FALSE);
    }
}

TEST(RegistryExchange, DefaultDeletesUnlessEmptied)
{
    TestRegistryKey key(L"defaults");
    const DWORD five = 5;
    key.Set(L"S", L"Count", REG_DWORD, &five, 4);
    DWORD type = 0;
    std::vector<BYTE> data;
    {
        Held<CUTKPropExchangeRegistry> px(new CUTKPropExchangeRegistry(FALSE, key.Key(), L"S"));
        int count = 0;
        // Storing a value equal to its default removes the name, so the 5 set above is gone and a
        // later load finds nothing stale.
        EXPECT_TRUE(ExchangeIntPropDefault(px.get(), L"Count", count, 0));
        EXPECT_FALSE(key.Query(L"S", L"Count", &type, &data));

        // Deletes the section's key and changes how this exchange treats defaults from now on:
        // with the section emptied there is nothing old to remove, so equal values are skipped
        // without a delete.
        px->EmptySection();
        EXPECT_FALSE(key.HasSubkey(L"S"));
        int other = 1;
        // 1 differs from the default 0, so it is written, and the deleted key is made again.
        EXPECT_TRUE(ExchangeIntPropDefault(px.get(), L"Other", other, 0));
        // Put there behind the exchange's back to make the skipped delete visible: storing the
        // default 0 next must leave this 5 in place.
        key.Set(L"S", L"Count", REG_DWORD, &five, 4);
        EXPECT_TRUE(ExchangeIntPropDefault(px.get(), L"Count", count, 0));
    }
    ASSERT_TRUE(key.Query(L"S", L"Count", &type, &data));
    EXPECT_EQ(5u, AsDword(data));
    ASSERT_TRUE(key.Query(L"S", L"Other", &type, &data));
    EXPECT_EQ(1u, AsDword(data));
}

TEST(RegistryExchange, ChildSectionsAreSubkeysAndEmptyingKeepsNamesakes)
{
    TestRegistryKey key(L"children");
    const DWORD one = 1;
    // A neighbour whose name begins with the section's, to catch an emptying that goes by prefix.
    key.Set(L"LayoutOld", L"Keep", REG_DWORD, &one, 4);
    {
        Held<CUTKPropExchangeRegistry> px(
            new CUTKPropExchangeRegistry(FALSE, key.Key(), L"Layout"));
        // The holders are destroyed in reverse order, so each child section is released before its
        // parent.
        Held<CUTKPropExchange> bar(px->GetSection(L"Bar0"));
        Held<CUTKPropExchange> sub(bar->GetSection(L"Sub"));
        int v = 4;
        // Only the innermost section stores a value; the keys above it must come into being along
        // the way.
        ASSERT_TRUE(ExchangeIntProp(sub.get(), L"V", v));
    }
    DWORD type = 0;
    std::vector<BYTE> data;
    ASSERT_TRUE(key.Query(L"Layout\\Bar0\\Sub", L"V", &type, &data));
    EXPECT_EQ(4u, AsDword(data));
    {
        Held<CUTKPropExchangeRegistry> px(
            new CUTKPropExchangeRegistry(FALSE, key.Key(), L"Layout"));
        px->EmptySection();
    }
    // The section went with all below it, Bar0 and Sub included, though nothing was stored in
    // Layout itself.
    EXPECT_FALSE(key.HasSubkey(L"Layout"));
    EXPECT_TRUE(key.Query(L"LayoutOld", L"Keep", &type, &data));

    // A section without a name is the parent key itself: emptying it deletes nothing.
    key.Set(L"", L"Top", REG_DWORD, &one, 4);
    {
        Held<CUTKPropExchangeRegistry> px(new CUTKPropExchangeRegistry(FALSE, key.Key(), L""));
        px->EmptySection();
    }
    EXPECT_TRUE(key.Query(L"", L"Top", &type, &data));
    EXPECT_TRUE(key.HasSubkey(L"LayoutOld"));
}

TEST(RegistryExchange, WithoutAParentKeyUsesTheApplicationsKey)
{
    // The process id keeps test processes running side by side out of each other's keys.
    const std::wstring company = L"OrvaneTests-app-" + std::to_wstring(::GetCurrentProcessId());
    {
        // The exchange is given no parent key and finds this object as the running application. It
        // lives only in this block, so the last check below runs without one.
        CWinApp app(L"ExchangeTest");
        // Heap copies made with _wcsdup, because MFC's CWinApp frees these names itself; a literal
        // or the string's own buffer must not be put here.
        app.m_pszRegistryKey = _wcsdup(company.c_str());
        app.m_pszProfileName = _wcsdup(L"Profile");
        Held<CUTKPropExchangeRegistry> px(new CUTKPropExchangeRegistry(FALSE, nullptr, L"S"));
        int v = 9;
        ASSERT_TRUE(ExchangeIntProp(px.get(), L"V", v));
    }
    // The place is built from the application's names: Software, the registry key name, the
    // profile name, then the section.
    const std::wstring path = L"Software\\" + company;
    DWORD v = 0;
    DWORD size = sizeof v;
    EXPECT_EQ(ERROR_SUCCESS, ::RegGetValueW(HKEY_CURRENT_USER, (path + L"\\Profile\\S").c_str(),
                                            L"V", RRF_RT_REG_DWORD, nullptr, &v, &size));
    EXPECT_EQ(9u, v);
    ::RegDeleteTreeW(HKEY_CURRENT_USER, path.c_str());
    ::RegDeleteKeyW(HKEY_CURRENT_USER, path.c_str());
    // Without an application nothing opens.
    Held<CUTKPropExchangeRegistry> px(new CUTKPropExchangeRegistry(FALSE, nullptr, L"S"));
    int v2 = 1;
    // The failure must be reported as false, with no key to write to; storing is tried, not just
    // opening.
    EXPECT_FALSE(ExchangeIntProp(px.get(), L"V", v2));
}

TEST(RegistryExchange, WholeTreeRoundTrips)
{
    TestRegistryKey key(L"tree");
    orvane::test::ExchangeTree stored = orvane::test::ExchangeTree::Sample();
    // The registry storage does not take currency, so these kinds are left out. The loading tree
    // below needs the same switches, since one function walks both.
    stored.withCurrency = stored.withDate = stored.withVariant = false;
    {
        Held<CUTKPropExchangeRegistry> px(new CUTKPropExchangeRegistry(FALSE, key.Key(), L"T"));
        ASSERT_TRUE(orvane::test::ExchangeWholeTree(px.get(), stored));
    }
    orvane::test::ExchangeTree loaded;
    loaded.withCurrency = loaded.withDate = loaded.withVariant = false;
    // The storing exchange has been released by now; this one starts from the key alone.
    Held<CUTKPropExchangeRegistry> px(new CUTKPropExchangeRegistry(TRUE, key.Key(), L"T"));
    ASSERT_TRUE(orvane::test::ExchangeWholeTree(px.get(), loaded));
    orvane::test::ExpectSameTree(stored, loaded);
}

TEST(IniExchange, ValueTypesAsTexts)
{
    TempFolder dir(L"ini-kinds");
    const std::wstring file = dir / L"kinds.ini";
    {
        Held<CUTKPropExchangeIniFile> px(new CUTKPropExchangeIniFile(FALSE, nullptr, L"S"));
        // Names the file to work on. It must come before the first value, or the exchange would
        // open a temporary file of its own.
        px->AssignFile(file.c_str());
        StoreKinds(px.get());
        // The arguments are year, month, day: the sixth of November. Midnight counts as no time,
        // so the text has a date part only.
        COleDateTime date(2010, 11, 6, 0, 0, 0);
        ASSERT_TRUE(px->ExchangeValue(L"Day", VT_DATE, &date, nullptr));
        date.SetDateTime(2010, 11, 6, 12, 30, 0);
        ASSERT_TRUE(px->ExchangeValue(L"When", VT_DATE, &date, nullptr));
        // Sets a time with no day, which is stored without a date part.
        date.SetTime(12, 30, 0);
        ASSERT_TRUE(px->ExchangeValue(L"Time", VT_DATE, &date, nullptr));
        // A variant is stored as the text of its value, and its type is not kept.
        COleVariant number(static_cast<long>(12));
        ASSERT_TRUE(px->ExchangeValue(L"Variant", VT_VARIANT, static_cast<VARIANT*>(&number),
                                      nullptr));
    }
    // The short -1 is written unsigned, as 65535. Each blob byte is two letters from A for 0 to P
    // for 15, low half first: 0x01 is BA, 0x3C is MD, 0xFF is PP. Dates are written year, day,
    // month, so the sixth of November reads 2010-06-11.
    const struct {
        const wchar_t* key;
        const wchar_t* text;
    } expected[] = {
        {L"Byte", L"200"},         {L"Short", L"65535"},
        {L"Int", L"-5"},           {L"Bool", L"1"},
        {L"Text", L"x\\ny\\\\z"},  {L"Rect", L"1, 2, 3, 4"},
        {L"Size", L"5, 6"},        {L"Float", L"1.5"},
        {L"Double", L"2.25"},      {L"Blob", L"BAMDPP"},
        {L"Day", L"2010-06-11"},   {L"When", L"2010-06-11T12:30:00"},
        {L"Time", L"12:30:00"},    {L"Variant", L"12"},
        {L"Currency", L"<missing>"},
    };
    for (const auto& e : expected) {
        EXPECT_EQ(std::wstring(e.text), IniText(file, L"S", e.key)) << e.key;
    }
    Held<CUTKPropExchangeIniFile> px(new CUTKPropExchangeIniFile(TRUE, nullptr, L"S"));
    px->AssignFile(file.c_str());
    ExpectKindsBack(px.get());
    COleDateTime date;
    ASSERT_TRUE(px->ExchangeValue(L"When", VT_DATE, &date, nullptr));
    // The day and month must be read in the order they were written; swapped, this would be the
    // eleventh of June.
    EXPECT_TRUE(date == COleDateTime(2010, 11, 6, 12, 30, 0));
    COleVariant variant;
    ASSERT_TRUE(px->ExchangeValue(L"Variant", VT_VARIANT, static_cast<VARIANT*>(&variant),
                                  nullptr));
    // The number 12 comes back as the text "12", since the file does not say what type the variant
    // had.
    EXPECT_TRUE(variant == COleVariant(L"12"));
}

TEST(IniExchange, TextsReadBack)
{
    TempFolder dir(L"ini-texts");
    const std::wstring file = dir / L"texts.ini";
    // Far longer than a buffer of usual fixed size, so a reader that does not grow its buffer
    // would cut it.
    const std::wstring longText(20000, L'w');
    const struct {
        const wchar_t* key;
        std::wstring text;
    } written[] = {
        {L"Time", L"12:30"},      {L"BadDate", L"noon"},   {L"Empty", L""},
        {L"ShortRect", L"1, 2"},  {L"Escapes", L"a\\\\b\\tc\\q"},
        {L"OddBlob", L"ABC"},     {L"BadBlob", L"AZ"},     {L"Long", longText},
        {L"BigShort", L"70000"},
    };
    for (const auto& w : written) {
        // Written with the plain Win32 call, past the exchange, so that texts it would not produce
        // itself can be tried.
        ASSERT_TRUE(::WritePrivateProfileStringW(L"S", w.key, w.text.c_str(), file.c_str()));
    }
    Held<CUTKPropExchangeIniFile> px(new CUTKPropExchangeIniFile(TRUE, nullptr, L"S"));
    px->AssignFile(file.c_str());
    // Starts at another date, so that a load which changes only the time would leave day 5 behind.
    COleDateTime date(5.0);
    ASSERT_TRUE(px->ExchangeValue(L"Time", VT_DATE, &date, nullptr));
    // A time alone is a fraction of day zero: 12:30 is 45000 seconds of 86400, about 0.5208.
    EXPECT_DOUBLE_EQ((12 * 3600 + 30 * 60) / 86400.0, date.m_dt);
    const COleDateTime dflt(7.0);
    // A text that is no date fails even though a default is given, unlike the short rectangle
    // below, which is replaced by its default.
    EXPECT_FALSE(px->ExchangeValue(L"BadDate", VT_DATE, &date, &dflt));
    int i = 0;
    EXPECT_TRUE(ExchangeIntPropDefault(px.get(), L"Empty", i, 11));
    EXPECT_EQ(11, i);
    CRect rect;
    EXPECT_TRUE(ExchangeRectProp(px.get(), L"ShortRect", rect, CRect(1, 1, 1, 1)));
    EXPECT_TRUE(rect == CRect(1, 1, 1, 1));
    CString text;
    ASSERT_TRUE(ExchangeStringProp(px.get(), L"Escapes", text));
    // The doubled backslash becomes one and \t becomes a tab, while \q, which is no known escape,
    // keeps its backslash.
    EXPECT_STREQ(L"a\\b\tc\\q", text.GetString());
    ASSERT_TRUE(ExchangeStringProp(px.get(), L"Long", text));
    EXPECT_EQ(20000, text.GetLength());
    BYTE* data = nullptr;
    DWORD size = 0;
    // Three ways to have no blob: an odd number of letters, which leaves half a byte, a letter
    // past P, and no entry. None of them may leave a buffer, as nobody would free it.
    EXPECT_FALSE(ExchangeBlobProp(px.get(), L"OddBlob", data, size));
    EXPECT_FALSE(ExchangeBlobProp(px.get(), L"BadBlob", data, size));
    EXPECT_FALSE(ExchangeBlobProp(px.get(), L"MissingBlob", data, size));
    EXPECT_EQ(nullptr, data);
    short s = 0;
    ASSERT_TRUE(ExchangeShortProp(px.get(), L"BigShort", s, 0));
    // Only the low 16 bits are kept: 70000 - 65536 = 4464.
    EXPECT_EQ(static_cast<short>(70000 & 0xFFFF), s);
}

TEST(IniExchange, DefaultDeletesOnlyInAnAssignedFile)
{
    TempFolder dir(L"ini-defaults");
    const std::wstring file = dir / L"d.ini";
    ::WritePrivateProfileStringW(L"S", L"Count", L"5", file.c_str());
    {
        Held<CUTKPropExchangeIniFile> px(new CUTKPropExchangeIniFile(FALSE, nullptr, L"S"));
        px->AssignFile(file.c_str());
        int count = 0;
        // Equal to its default, so the entry is removed from the file, as in the registry.
        EXPECT_TRUE(ExchangeIntPropDefault(px.get(), L"Count", count, 0));
        // An empty blob is a value equal to its default.
        ::WritePrivateProfileStringW(L"S", L"Blob", L"AA", file.c_str());
        BYTE* none = nullptr;
        DWORD zero = 0;
        // A null pointer with length zero is valid input when storing; the old entry is removed,
        // not left as it was.
        EXPECT_TRUE(ExchangeBlobProp(px.get(), L"Blob", none, zero));
    }
    EXPECT_EQ(L"<missing>", IniText(file, L"S", L"Count"));
    EXPECT_EQ(L"<missing>", IniText(file, L"S", L"Blob"));

    std::wstring tempFile;
    {
        // No file is assigned, so opening the storage makes a temporary one, which this exchange
        // owns.
        Held<CUTKPropExchangeIniFile> px(new CUTKPropExchangeIniFile(FALSE, nullptr, L"S"));
        ASSERT_TRUE(px->OpenStorage());
        // Copied into a string outside the block, because the path is needed after the exchange is
        // gone.
        tempFile = px->GetFilePath().GetString();
        ::WritePrivateProfileStringW(L"S", L"Count", L"5", tempFile.c_str());
        int count = 0;
        EXPECT_TRUE(ExchangeIntPropDefault(px.get(), L"Count", count, 0));
        // In its own temporary file the exchange removes nothing: the default is skipped and the 5
        // set from outside stays.
        EXPECT_EQ(L"5", IniText(tempFile, L"S", L"Count"));
        {
            // The child works in the parent's file but does not own it; its release at the end of
            // this block must not delete the file under the parent.
            Held<CUTKPropExchange> child(px->GetSection(L"Child"));
            int v = 1;
            ASSERT_TRUE(ExchangeIntProp(child.get(), L"V", v));
        }
        // The child section leaves the temporary file alone.
        EXPECT_NE(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesW(tempFile.c_str()));
        // Child sections are not nested in the file: they are sections of their own, named by the
        // full path with backslashes.
        EXPECT_EQ(L"1", IniText(tempFile, L"S\\Child", L"V"));
    }
    // The file goes with the exchange that made it.
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesW(tempFile.c_str()));
}

TEST(IniExchange, ChildSectionsAndEmptyingKeepsNamesakes)
{
    TempFolder dir(L"ini-children");
    const std::wstring file = dir / L"c.ini";
    ::WritePrivateProfileStringW(L"LayoutOld", L"Keep", L"1", file.c_str());
    ::WritePrivateProfileStringW(L"Layout2", L"Keep", L"1", file.c_str());
    {
        Held<CUTKPropExchangeIniFile> px(new CUTKPropExchangeIniFile(FALSE, nullptr, L"Layout"));
        px->AssignFile(file.c_str());
        int v = 1;
        ASSERT_TRUE(ExchangeIntProp(px.get(), L"V", v));
        Held<CUTKPropExchange> bar(px->GetSection(L"Bar0"));
        // The cast is needed because GetSection returns the base type, while the section name
        // belongs to the INI exchange.
        EXPECT_STREQ(L"Layout\\Bar0",
                     static_cast<CUTKPropExchangeIniFile*>(bar.get())->GetSectionName());
        ASSERT_TRUE(ExchangeIntProp(bar.get(), L"V", v));
        Held<CUTKPropExchange> sub(bar->GetSection(L"Sub"));
        ASSERT_TRUE(ExchangeIntProp(sub.get(), L"V", v));
    }
    // The order is that of the first write: the two neighbours from above, then each section as
    // its first value was stored. The comparison is exact, so an extra section would fail too.
    EXPECT_EQ((std::vector<std::wstring>{L"LayoutOld", L"Layout2", L"Layout", L"Layout\\Bar0",
                                         L"Layout\\Bar0\\Sub"}),
              IniSections(file));
    {
        Held<CUTKPropExchangeIniFile> px(new CUTKPropExchangeIniFile(FALSE, nullptr, L"Layout"));
        px->AssignFile(file.c_str());
        px->EmptySection();
    }
    // Emptying must find the children by name, as the file has no nesting. Layout\Bar0 and its
    // child go, while Layout2 and LayoutOld, which share the beginning but have no backslash after
    // it, stay.
    EXPECT_EQ((std::vector<std::wstring>{L"LayoutOld", L"Layout2"}), IniSections(file));
}

TEST(IniExchange, NumberedSectionsSchemaClassesAndObjects)
{
    TempFolder dir(L"ini-misc");
    const std::wstring file = dir / L"m.ini";
    ::WritePrivateProfileStringW(L"R", L"Class", L"CNoSuchClass", file.c_str());
    ::WritePrivateProfileStringW(L"R\\Other", L"Class", L"CTreeOther", file.c_str());
    Held<CUTKPropExchangeIniFile> px(new CUTKPropExchangeIniFile(TRUE, nullptr, L"R"));
    px->AssignFile(file.c_str());
    // The file holds no schema, so the numbers checked here come from the loading calls themselves
    // and not from a stored value.
    px->ExchangeSchema();
    EXPECT_EQ(32, px->m_nSchema);
    px->ExchangeLatestSchema();
    EXPECT_EQ(36, px->m_nSchema);

    CRuntimeClass* cls = nullptr;
    // A stored name that matches no class is an error, and the class passed as default does not
    // cover it. A missing entry, as in the next call, does take that default.
    EXPECT_FALSE(ExchangeClassProp(px.get(), L"Class", cls, RUNTIME_CLASS(CObject)));
    EXPECT_TRUE(ExchangeClassProp(px.get(), L"NoClass", cls, RUNTIME_CLASS(CObject)));
    EXPECT_EQ(RUNTIME_CLASS(CObject), cls);

    // A class outside the expected one is refused before anything is created.
    const int before = CTreeItem::Instances();
    Held<CUTKPropExchange> other(px->GetSection(L"Other"));
    CObject* object = nullptr;
    // The section names CTreeOther where a CTreeItem is expected. The pointer must stay null, so
    // that the caller has nothing to delete.
    EXPECT_FALSE(other->ExchangeObjectInstance(object, RUNTIME_CLASS(CTreeItem)));
    EXPECT_EQ(nullptr, object);
    EXPECT_EQ(before, CTreeItem::Instances());

    // Taken before Count is written below, so the number of items is read when the walk starts,
    // not when the enumerator is made.
    CUTKPropExchangeEnumerator* items = px->GetEnumerator(L"Bar");
    ::WritePrivateProfileStringW(L"R", L"Count", L"2", file.c_str());
    POSITION pos = items->GetPosition();
    std::vector<CString> names;
    while (pos != nullptr) {
        // GetNext moves the position on, to null after the last item, and returns a section that
        // must be released.
        Held<CUTKPropExchange> item(items->GetNext(pos));
        names.push_back(static_cast<CUTKPropExchangeIniFile*>(item.get())->GetSectionName());
    }
    // Unlike the exchanges, the enumerator is not counted and is deleted by the caller.
    delete items;
    // A count of 2 gives numbers 0 and 1 after the prefix. Neither section is in the file: the
    // walk goes by the count and does not look for them.
    ASSERT_EQ(2u, names.size());
    EXPECT_STREQ(L"R\\Bar0", names[0]);
    EXPECT_STREQ(L"R\\Bar1", names[1]);
}

TEST(ExchangeFunctions, WithoutAnExchangeNothingHappens)
{
    BYTE b = 1;
    short s = 2;
    int i = 3;
    BOOL flag = TRUE;
    CString text = L"kept";
    CSize size(4, 5);
    CRect rect(6, 7, 8, 9);
    CRuntimeClass* cls = RUNTIME_CLASS(CObject);
    BYTE* data = nullptr;
    // A length that does not match the null pointer: the blob call must neither read the buffer
    // nor reset the length.
    DWORD length = 7;
    CTreeItem item;
    // The free functions accept a null exchange and return false, so callers need no check of
    // their own.
    EXPECT_FALSE(ExchangeByteProp(nullptr, L"B", b, 0));
    EXPECT_FALSE(ExchangeShortProp(nullptr, L"S", s, 0));
    EXPECT_FALSE(ExchangeIntProp(nullptr, L"I", i));
    EXPECT_FALSE(ExchangeIntPropDefault(nullptr, L"I", i, 0));
    EXPECT_FALSE(ExchangeBoolProp(nullptr, L"F", flag, FALSE));
    EXPECT_FALSE(ExchangeStringProp(nullptr, L"T", text));
    EXPECT_FALSE(ExchangeStringPropDefault(nullptr, L"T", text, L""));
    EXPECT_FALSE(ExchangeSizeProp(nullptr, L"Z", size, CSize()));
    EXPECT_FALSE(ExchangeRectProp(nullptr, L"R", rect, CRect()));
    EXPECT_FALSE(ExchangeClassProp(nullptr, L"C", cls, nullptr));
    EXPECT_FALSE(ExchangeBlobProp(nullptr, L"D", data, length));
    EXPECT_FALSE(ExchangeSerializedObject(nullptr, L"O", &item));
    // The variables hold values other than the defaults passed above, so applying a default by
    // mistake would show: b would be 0 instead of 1.
    EXPECT_EQ(1, b);
    EXPECT_EQ(3, i);
    EXPECT_STREQ(L"kept", text.GetString());
    EXPECT_EQ(RUNTIME_CLASS(CObject), cls);
    EXPECT_EQ(7u, length);
}

TEST(IniExchange, SerializedObjectMissingOrDamaged)
{
    TempFolder dir(L"ini-serialized");
    const std::wstring file = dir / L"s.ini";
    // Three bytes where the object's four are expected: the archive ends early.
    ::WritePrivateProfileStringW(L"S", L"Short", L"BACADA", file.c_str());
    Held<CUTKPropExchangeIniFile> px(new CUTKPropExchangeIniFile(TRUE, nullptr, L"S"));
    px->AssignFile(file.c_str());
    CTreeItem item;
    item.m_value = 5;
    EXPECT_FALSE(ExchangeSerializedObject(px.get(), L"Missing", &item));
    // Running out of bytes must come back as false; the archive's error may not leave the call as
    // an exception.
    EXPECT_FALSE(ExchangeSerializedObject(px.get(), L"Short", &item));
    // Without an entry there is no archive at all, not an empty one.
    EXPECT_EQ(nullptr, px->GetArchive(L"Missing"));
}

TEST(IniExchange, WholeTreeRoundTrips)
{
    TempFolder dir(L"ini-tree");
    const std::wstring file = dir / L"t.ini";
    orvane::test::ExchangeTree stored = orvane::test::ExchangeTree::Sample();
    // Only currency is left out here: the INI storage also takes dates and variants, which the
    // registry case switches off.
    stored.withCurrency = false;
    {
        Held<CUTKPropExchangeIniFile> px(new CUTKPropExchangeIniFile(FALSE, nullptr, L"T"));
        px->AssignFile(file.c_str());
        ASSERT_TRUE(orvane::test::ExchangeWholeTree(px.get(), stored));
    }
    orvane::test::ExchangeTree loaded;
    loaded.withCurrency = false;
    // Reads the file anew, so each value must survive its way through text, nested sections and
    // objects included.
    Held<CUTKPropExchangeIniFile> px(new CUTKPropExchangeIniFile(TRUE, nullptr, L"T"));
    px->AssignFile(file.c_str());
    ASSERT_TRUE(orvane::test::ExchangeWholeTree(px.get(), loaded));
    orvane::test::ExpectSameTree(stored, loaded);
}

}  // namespace
