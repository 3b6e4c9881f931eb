// The sentence and the codes of the program's error texts: the engine's failed call with its
// source line, two errors one after the other, and texts that keep everything in the box: a
// system call's failure, which names its file, and texts without codes. A text whose only
// words are the system's for its code (an engine call that failed with "Invalid parameter.")
// says the plain sentence, the system's words going to the details with the codes.
#include "WinNT_SP/Include_VS2005/ErrorTextParts.h"
#include "WinNT_SP/Include_VS2005/SupportStrings.h"
#include "WinNT_SP/Include_VS2005/SystemErrorText.h"

#include <gtest/gtest.h>

#include <cwchar>

namespace {

// The system's words for a few codes, as the lookup gives them (with the line end).
std::wstring FakeSystemText(DWORD code)
{
    switch (code) {
    case 0x80070057: return L"Invalid parameter.\r\n";
    case 5: return L"Access is denied.\r\n";
    case 1: return L"Incorrect function.\r\n";
    default: {
        wchar_t text[32];
        swprintf(text, 32, L"SysErr.0x%08X", static_cast<unsigned>(code));
        return text;
    }
    }
}

const std::wstring kPlain = LoadResText(IDS_ERROR_WITHOUT_WORDS);

struct SplitCase {
    const char* name;
    std::wstring text;
    std::wstring words;
    std::wstring codes;
    bool added = false;
};

const SplitCase kSplitCases[] = {
    {"EngineCall",
     L"The file ends early or its data is damaged.\r\n\r\nSystem error code: 0xC00D002F\r\n"
     L"Function: OnStatus (WMT_ERROR)\r\nLine 603 in CWMFSplitterFlt.cpp",
     L"The file ends early or its data is damaged.",
     L"System error code: 0xC00D002F\r\nFunction: OnStatus (WMT_ERROR)\r\nLine 603 in "
     L"CWMFSplitterFlt.cpp"},
    // A system call's failure names the file it worked on: all of it stays.
    {"SystemCall",
     L"Could not open the list.\r\n\r\nAccess is denied.\r\n\r\nSystem error code: 0x5\r\n"
     L"Function: CreateFile(a.xml).",
     L"Could not open the list.\r\n\r\nAccess is denied.\r\n\r\nSystem error code: 0x5\r\n"
     L"Function: CreateFile(a.xml).",
     L""},
    // ... and with only the system's words before it, the plain sentence comes first.
    {"BareSystemCall",
     L"Access is denied.\r\n\r\nSystem error code: 0x5\r\nFunction: CreateFile(a.xml).",
     kPlain + L"\r\n\r\nAccess is denied.\r\n\r\nSystem error code: 0x5\r\nFunction: "
              L"CreateFile(a.xml).",
     L"", true},
    // Words after the codes stay words.
    {"WordsAfter",
     L"Cut.\r\n\r\nSystem error code: 0x1\r\nFunction: Read ()\r\nLine 9 in r.cpp\r\n\r\n"
     L"Try another copy.",
     L"Cut.\r\n\r\nTry another copy.",
     L"System error code: 0x1\r\nFunction: Read ()\r\nLine 9 in r.cpp"},
    // Two errors that came before the first was shown, joined by a line end.
    {"TwoErrors",
     L"First.\r\n\r\nSystem error code: 0x1\r\nLine 7 in a.cpp\r\nSecond.\r\n\r\nSystem "
     L"error code: 0x2\r\nFunction: Play ()\r\nLine 8 in b.cpp",
     L"First.\r\nSecond.",
     L"System error code: 0x1\r\nLine 7 in a.cpp\r\n\r\nSystem error code: 0x2\r\nFunction: "
     L"Play ()\r\nLine 8 in b.cpp"},
    {"BareLineFeeds", L"Cut.\n\nSystem error code: 0x3\nFunction: Read ()\nLine 2 in c.cpp",
     L"Cut.", L"System error code: 0x3\r\nFunction: Read ()\r\nLine 2 in c.cpp"},
    // Lines that only look like code lines stay with the words.
    {"NoCodes", L"Parsing failed:\r\nLine 4: bad tag\r\nFunction: none",
     L"Parsing failed:\r\nLine 4: bad tag\r\nFunction: none", L""},
    // The engine's failed call whose only words are the system's: the plain sentence shows,
    // the system's words lead the details.
    {"OnlyTheSystemsWords",
     L"Invalid parameter.\r\n\r\nSystem error code: 0x80070057\r\nFunction: AddFilterByCLSID "
     L"(Null)\r\nLine 693 in IVideoReader.cpp",
     kPlain,
     L"Invalid parameter.\r\n\r\nSystem error code: 0x80070057\r\nFunction: AddFilterByCLSID "
     L"(Null)\r\nLine 693 in IVideoReader.cpp",
     true},
    // A sentence of the program's own before them keeps its place.
    {"SentenceThenTheSystemsWords",
     L"The sound cannot be played.\r\n\r\nInvalid parameter.\r\n\r\nSystem error code: "
     L"0x80070057\r\nLine 9 in r.cpp",
     L"The sound cannot be played.",
     L"Invalid parameter.\r\n\r\nSystem error code: 0x80070057\r\nLine 9 in r.cpp"},
    // Words that are the system's for another code are the program's.
    {"AnotherCodesWords",
     L"Invalid parameter.\r\n\r\nSystem error code: 0x1\r\nLine 9 in r.cpp",
     L"Invalid parameter.", L"System error code: 0x1\r\nLine 9 in r.cpp"},
    {"OneOfTwoBare",
     L"First.\r\n\r\nSystem error code: 0x1\r\nLine 7 in a.cpp\r\nInvalid parameter.\r\n\r\n"
     L"System error code: 0x80070057\r\nLine 8 in b.cpp",
     L"First.",
     L"System error code: 0x1\r\nLine 7 in a.cpp\r\n\r\nInvalid parameter.\r\n\r\nSystem error "
     L"code: 0x80070057\r\nLine 8 in b.cpp"},
    {"CodesAlone", L"System error code: 0x5\r\nFunction: Open ()\r\nLine 3 in d.cpp", kPlain,
     L"System error code: 0x5\r\nFunction: Open ()\r\nLine 3 in d.cpp", true},
    {"NoWordsForTheCode",
     L"SysErr.0xC00D1234\r\n\r\nSystem error code: 0xC00D1234\r\nLine 5 in e.cpp", kPlain,
     L"SysErr.0xC00D1234\r\n\r\nSystem error code: 0xC00D1234\r\nLine 5 in e.cpp", true},
    {"Empty", L"", L"", L""},
};

class SplitErrorTextCases : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitErrorTextCases, WordsAndCodes)
{
    const SplitCase& c = GetParam();
    const ErrorTextParts parts = SplitErrorText(c.text, FakeSystemText);
    EXPECT_EQ(parts.words, c.words);
    EXPECT_EQ(parts.codes, c.codes);
    EXPECT_EQ(parts.sentenceAdded, c.added);
}

INSTANTIATE_TEST_SUITE_P(Texts, SplitErrorTextCases, testing::ValuesIn(kSplitCases),
                         [](const testing::TestParamInfo<SplitCase>& info) {
                             return std::string(info.param.name);
                         });

// The system's own words for the code, as the engine's failed call carries them (without
// their line end): no sentence of the program's.
TEST(SplitErrorText, TheSystemsOwnWordsAreNoSentence)
{
    std::wstring system = GetSystemErrorText(static_cast<DWORD>(E_INVALIDARG));
    while (!system.empty() && (system.back() == L'\r' || system.back() == L'\n' ||
                               system.back() == L' ')) {
        system.pop_back();
    }
    ASSERT_FALSE(system.empty());
    const std::wstring codes = L"System error code: 0x80070057\r\nFunction: Play ()\r\nLine 4 "
                               L"in r.cpp";
    const ErrorTextParts parts = SplitErrorText(system + L"\r\n\r\n" + codes);
    EXPECT_EQ(parts.words, kPlain);
    EXPECT_EQ(parts.codes, system + L"\r\n\r\n" + codes);
    EXPECT_FALSE(kPlain.empty());
}

}  // namespace
