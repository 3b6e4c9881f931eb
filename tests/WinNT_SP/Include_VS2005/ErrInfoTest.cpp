// Error records: filling, cutting, file-name part and the text lookup chain.
#include "WinNT_SP/Include_VS2005/ErrInfo.h"

#include "WinNT_SP/Include_VS2005/SystemErrorText.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cwctype>
#include <string>

TEST(ErrInfo, SetFillsKindCodeAndSystemText)
{
    ERR_INFO info;
    SetErrInfo(&info, ERROR_FILE_NOT_FOUND, L"LoadLibrary", L"x.dll", L"src\\lib\\Bind.cpp", 259,
               1, L"x.dll");
    EXPECT_EQ(info.kind, ERRK_SYSTEM);
    EXPECT_EQ(info.code, 2u);
    EXPECT_STREQ(info.function, L"LoadLibrary");
    EXPECT_STREQ(info.object, L"x.dll");
    // The wording depends on the system's language, so the test asks only that there is a text and
    // that it is not the SysErr fallback.
    EXPECT_STRNE(info.text, L"");
    EXPECT_EQ(std::wstring(info.text).find(L"SysErr"), std::wstring::npos);
    EXPECT_STREQ(info.FileName(), L"Bind.cpp");
    EXPECT_EQ(info.notes[0].value, 1u);
    EXPECT_STREQ(info.notes[0].text, L"x.dll");
    // The call carries one note, which goes into the first slot; the slots after it must read as
    // zero and not hold leftovers.
    EXPECT_EQ(info.notes[1].value, 0u);
}

// The name is what follows the last backslash. When nothing follows it, as in "dir\", the whole
// string is given instead of an empty name.
TEST(ErrInfo, FileNamePart)
{
    struct Case {
        const wchar_t* source;
        const wchar_t* fileName;
    };
    const Case cases[] = {
        {L"a\\b\\c.cpp", L"c.cpp"}, {L"plain.cpp", L"plain.cpp"}, {L"dir\\", L"dir\\"}};
    for (const Case& c : cases) {
        ERR_INFO info;
        SetErrInfo(&info, 0, L"f", nullptr, c.source, 1, 0, nullptr);
        EXPECT_STREQ(info.FileName(), c.fileName);
        // Records are copied by plain assignment, so whatever FileName relies on has to stay valid
        // in the copy.
        ERR_INFO copy = info;
        EXPECT_STREQ(copy.FileName(), c.fileName);
    }
}

// The function keeps at most 63 characters and the object 255; longer texts lose their end and the
// call still succeeds. Here 80 becomes 63 and 300 becomes 255.
TEST(ErrInfo, LongTextsAreCut)
{
    ERR_INFO info;
    const std::wstring fn(80, L'f');
    const std::wstring obj(300, L'o');
    SetErrInfo(&info, 5, fn.c_str(), obj.c_str(), L"x.cpp", 1, 0, nullptr);
    EXPECT_EQ(std::wstring(info.function), fn.substr(0, 63));
    EXPECT_EQ(std::wstring(info.object).size(), 255u);
}

// Callers that want no details pass null, as DynLoadFuncs::Load allows, so the three functions
// must accept it. Reaching the end without a crash is the whole check.
TEST(ErrInfo, NullRecordIsIgnored)
{
    SetErrInfo(nullptr, 5, L"f", nullptr, L"x.cpp", 1, 0, nullptr);
    ClearErrInfo(nullptr);
    GetErrorText(nullptr);
    SUCCEED();
}

TEST(ErrInfo, UnknownCodeFallsBackToSysErr)
{
    ERR_INFO info;
    SetErrInfo(&info, 0xA0BB1234, L"f", nullptr, L"x.cpp", 1, 0, nullptr);
    // When the lookup finds nothing, the text is the code itself in upper-case hex, so a record is
    // never left without a text.
    EXPECT_STREQ(info.text, L"SysErr.0xA0BB1234");
}

TEST(ErrInfo, WindowsMediaFacilityWithoutATextGoesOn)
{
    // Not in the Windows Media libraries: the lookup continues and ends in the fallback.
    ERR_INFO info;
    SetErrInfo(&info, 0xC00DFFF7, L"f", nullptr, L"x.cpp", 1, 0, nullptr);
    EXPECT_STRNE(info.text, L"");
}

TEST(ErrInfo, WinInetCodesUseItsTable)
{
    // Both values are one error: the low word of 0x80072EE7 is 0x2EE7 = 12007, and the rest is the
    // HRESULT wrapping of a Win32 code.
    for (DWORD code : {DWORD(0x80072EE7), DWORD(12007)}) {
        ERR_INFO info;
        SetErrInfo(&info, code, L"f", nullptr, L"x.cpp", 1, 0, nullptr);
        EXPECT_STRNE(info.text, L"") << code;
        // With position 0, rfind can match only at the start, so this asks whether the text begins
        // with SysErr.
        EXPECT_EQ(std::wstring(info.text).rfind(L"SysErr", 0), std::wstring::npos)
            << std::hex << code << " " << std::wstring(info.text).size();
    }
}

// The Internet codes of a secure connection that failed, as the network reader gives them: in
// the runtime's message library's sentences (what it means for the user), never WinINet's
// (which name a certificate field).
TEST(ErrInfo, SecureConnectionFailuresReadAsWords)
{
    // The last three rows repeat earlier errors as plain numbers: 0x2F05 is 12037, 0x2F06 is 12038
    // and 0x2F0D is 12045. Both forms must reach the same sentence.
    const struct {
        DWORD code;
        const wchar_t* word;
    } cases[] = {
        {0x80072F05, L"has expired or is not valid yet"},
        {0x80072F06, L"made out to another name"},
        {0x80072F08, L"not secure"},
        {0x80072F0D, L"not issued by an authority"},
        {0x80072F7D, L"secure handshake"},
        {0x80072F89, L"not valid for a secure connection"},
        {0x80072F8A, L"has been revoked"},
        {12037, L"has expired or is not valid yet"},
        {12038, L"made out to another name"},
        {12045, L"not issued by an authority"},
    };
    for (const auto& c : cases) {
        ERR_INFO info;
        SetErrInfo(&info, c.code, L"f", nullptr, L"x.cpp", 1, 0, nullptr);
        std::wstring text = info.text;
        EXPECT_EQ(text.rfind(L"SysErr", 0), std::wstring::npos) << std::hex << c.code;
        // The text is lowered before the search so that a word at the start of a sentence also
        // matches; the words in the table must therefore be in lower case.
        for (wchar_t& ch : text) {
            ch = static_cast<wchar_t>(towlower(ch));
        }
        EXPECT_NE(text.find(c.word), std::wstring::npos) << std::hex << c.code << ": " << info.text;
    }
}

TEST(ErrInfo, OtherKindsKeepTheirText)
{
    ERR_INFO info;
    ClearErrInfo(&info);
    info.kind = ERRK_FORMAT;
    wcscpy(info.text, L"keep");
    // The lookup by code applies to system errors only. For another kind the text was written by
    // whoever filled the record, and it must not be overwritten.
    GetErrorText(&info);
    EXPECT_STREQ(info.text, L"keep");
}

// The Windows Media result codes that the reader, the network reader and the engine give the
// player, as the user reads them: words first, from the runtime's message library, also while
// DirectShow is loaded (under Wine its error text only restates the code).
TEST(ErrInfo, WindowsMediaCodesReadAsWords)
{
    // Opened as data only to learn whether it is installed: one clear message then replaces a
    // mismatch for each code. It is released at once, so the lookup has to open it by itself.
    HMODULE library = LoadLibraryExW(L"WMERROR.DLL", nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(library, nullptr) << "the runtime's message library is not installed";
    FreeLibrary(library);
    // Held until after the last case, because the order of the lookup matters only while
    // DirectShow is in the process.
    HMODULE quartz = LoadLibraryW(L"quartz.dll");
    ASSERT_NE(quartz, nullptr);
    const struct {
        DWORD code;
        const wchar_t* words;
    } cases[] = {
        {0xC00D001A, L"The file was not found on the server"},
        {0xC00D0BB8, L"This is not a Windows Media file"},
        {0xC00D0013, L"The server did not answer in time."},
        {0xC00D2EE0, L"The address uses a protocol that cannot be played here"},
        {0xC00D2EF6, L"The proxy server refused the user name or password."},
        {0xC00D0015, L"The connection ended before all the data had arrived"},
        {0xC00D002F, L"The file ends early or its data is damaged."},
        {0xC00D0035, L"The server was not found."},
        {0xC00D0029, L"The connection to the server could not be made"},
        {0xC00D2F06, L"The server did not accept the connection in time."},
        {0xC00D2EFB, L"The server refused the user name or password."},
        {0xC00D001C, L"The file name or the address is not valid."},
        {0xC00D0028, L"The server did not send the file"},
        {0xC00D07F0, L"The item was not found in the file's header."},
    };
    for (const auto& c : cases) {
        const std::wstring shown = FormatSystemError(c.code, L"IWMReader::Open(url)");
        // The words must open the text; finding them somewhere after the code would not do.
        EXPECT_EQ(shown.rfind(c.words, 0), 0u) << std::hex << c.code << ": " << shown;
        // Builds the code line as the user sees it, in upper-case hex without padding; eight
        // digits and the terminator fit easily into the 16 characters.
        const std::wstring code = L"System error code: 0x" + [&] {
            wchar_t hex[16] = {};
            swprintf(hex, 16, L"%X", static_cast<unsigned>(c.code));
            return std::wstring(hex);
        }();
        // The details are set off from the words by one blank line, and the function line ends
        // with a full stop.
        EXPECT_NE(shown.find(L"\r\n\r\n" + code + L"\r\nFunction: IWMReader::Open(url)."),
                  std::wstring::npos)
            << shown;
    }
    FreeLibrary(quartz);
}

// The code is recognised whatever the case of its hex digits, but it must be the same code: a text
// naming ...2e says something other than ...2f. An ordinary sentence is kept.
TEST(ErrInfo, DirectShowTextThatRestatesTheCodeIsNone)
{
    EXPECT_TRUE(RestatesCode(L"Error: 0xc00d002f", 0xC00D002F));
    EXPECT_TRUE(RestatesCode(L"Error: 0xC00D002F", 0xC00D002F));
    EXPECT_FALSE(RestatesCode(L"Error: 0xc00d002e", 0xC00D002F));
    EXPECT_FALSE(RestatesCode(L"No combination of filters could be found.", 0x80040217));
}
