// The sentence and the codes of the program's error texts: the engine's failed call with its
// source line, two errors one after the other, and texts that keep everything in the box: a
// system call's failure, which names its file, and texts without a sentence of their own.
#include "WinNT_SP/Include_VS2005/ErrorTextParts.h"

#include <gtest/gtest.h>

namespace {

struct SplitCase {
    const char* name;
    const wchar_t* text;
    const wchar_t* words;
    const wchar_t* codes;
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
     L"Access is denied.\r\n\r\nSystem error code: 0x5\r\nFunction: CreateFile(a.xml).",
     L"Access is denied.\r\n\r\nSystem error code: 0x5\r\nFunction: CreateFile(a.xml).", L""},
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
    {"CodesAlone", L"System error code: 0x5\r\nFunction: Open ()\r\nLine 3 in d.cpp",
     L"System error code: 0x5\r\nFunction: Open ()\r\nLine 3 in d.cpp", L""},
    {"NoWordsForTheCode",
     L"SysErr.0xC00D1234\r\n\r\nSystem error code: 0xC00D1234\r\nLine 5 in e.cpp",
     L"SysErr.0xC00D1234\r\n\r\nSystem error code: 0xC00D1234\r\nLine 5 in e.cpp", L""},
    {"Empty", L"", L"", L""},
};

class SplitErrorTextCases : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitErrorTextCases, WordsAndCodes)
{
    const SplitCase& c = GetParam();
    const ErrorTextParts parts = SplitErrorText(c.text);
    EXPECT_EQ(parts.words, c.words);
    EXPECT_EQ(parts.codes, c.codes);
}

INSTANTIATE_TEST_SUITE_P(Texts, SplitErrorTextCases, testing::ValuesIn(kSplitCases),
                         [](const testing::TestParamInfo<SplitCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
