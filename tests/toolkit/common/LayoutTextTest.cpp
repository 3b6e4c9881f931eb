// Texts as the layouts measure and draw them, as a table: short ones as they are, long ones
// (a damaged state's megabyte) cut to the limit with an ellipsis, never between the halves of a
// surrogate pair.
#include "toolkit/common/UTKLayoutText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

CString Repeated(const wchar_t* part, int times)
{
    CString text;
    for (int i = 0; i < times; ++i) {
        text += part;
    }
    return text;
}

}  // namespace

TEST(LayoutText, LongTextsAreCutToTheLimitWithAnEllipsis)
{
    const CString ellipsis(L"\x2026");
    const CString smile(L"\xD83D\xDE00");  // one character, two code units
    const struct {
        const char* what;
        CString text;
        int limit;
        CString laidOut;
    } rows[] = {
        {"empty", CString(), UTKLayoutText::kLineLimit, CString()},
        {"a caption", CString(L"&Paste"), UTKLayoutText::kLineLimit, CString(L"&Paste")},
        {"a line at the limit", Repeated(L"W", 256), UTKLayoutText::kLineLimit,
         Repeated(L"W", 256)},
        {"a line one past it", Repeated(L"W", 257), UTKLayoutText::kLineLimit,
         Repeated(L"W", 255) + ellipsis},
        {"a megabyte line", Repeated(L"W", 1 << 20), UTKLayoutText::kLineLimit,
         Repeated(L"W", 255) + ellipsis},
        {"a megabyte text", Repeated(L"Paste it. ", 1 << 17), UTKLayoutText::kTextLimit,
         Repeated(L"Paste it. ", 102) + CString(L"Pas") + ellipsis},
        {"a surrogate pair across the cut", Repeated(L"a", 254) + smile + CString(L"bc"),
         UTKLayoutText::kLineLimit, Repeated(L"a", 254) + ellipsis},
        {"a surrogate pair before the cut", Repeated(L"a", 253) + smile + CString(L"bc"),
         UTKLayoutText::kLineLimit, Repeated(L"a", 253) + smile + ellipsis},
        {"no limit", Repeated(L"W", 300), 0, Repeated(L"W", 300)},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        const CString laidOut = UTKLayoutText::Bounded(row.text, row.limit);
        EXPECT_EQ(laidOut.GetLength(), row.laidOut.GetLength());
        EXPECT_TRUE(laidOut == row.laidOut);
    }
    EXPECT_TRUE(UTKLayoutText::Line(Repeated(L"W", 300)) == Repeated(L"W", 255) + ellipsis);
    EXPECT_TRUE(UTKLayoutText::Text(Repeated(L"W", 1025)) == Repeated(L"W", 1023) + ellipsis);
}
