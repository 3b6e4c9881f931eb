// Words too wide for the system's message box are cut in their middle with an ellipsis; the
// rest of the text stays as it is. Widths here are 10 pixels a character, except where a case
// says otherwise.
#include "WinNT_SP/Include_VS2005/MessageTextFit.h"

#include <gtest/gtest.h>

#include <string>

namespace {

int TenPerChar(const std::wstring& text) { return static_cast<int>(text.size()) * 10; }

TEST(MessageTextFit, WideWordsAreCutInTheMiddleAndTheRestIsKept)
{
    struct Case {
        const wchar_t* text;
        int maxWidth;
        const wchar_t* shown;
    };
    const Case cases[] = {
        {L"short words stay", 50, L"short words stay"},
        {L"abcdefghij", 100, L"abcdefghij"},
        // 11 characters into 100 pixels: 9 kept, 5 before and 4 after the ellipsis.
        {L"abcdefghijk", 100, L"abcde\x2026hijk"},
        {L"Invalid line:\r\n\"http://h/aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaazz\".", 120,
         L"Invalid line:\r\n\"http:\x2026" L"azz\"."},
        {L"a\tverylongword b", 60, L"a\tver\x2026rd b"},
        // Nothing fits: one character stays on each side.
        {L"abcdefgh", 10, L"a\x2026h"},
        {L"", 10, L""},
        {L"abc", 10, L"abc"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CutWideWords(c.text, c.maxWidth, TenPerChar), c.shown) << c.text;
    }
}

TEST(MessageTextFit, EveryCutWordFitsAndKeepsAsMuchAsFits)
{
    // Wide letters count double, as a proportional font would.
    const TextWidthFn width = [](const std::wstring& text) {
        int sum = 0;
        for (wchar_t c : text) {
            sum += (c == L'W' || c == L'M') ? 14 : 7;
        }
        return sum;
    };
    const std::wstring word = std::wstring(300, L'i') + std::wstring(300, L'W');
    for (int maxWidth : {100, 333, 1000, 4000}) {
        const std::wstring shown = CutWideWords(word, maxWidth, width);
        EXPECT_LE(width(shown), maxWidth) << maxWidth;
        const size_t cut = shown.find(L'\x2026');
        ASSERT_NE(cut, std::wstring::npos) << maxWidth;
        EXPECT_EQ(shown.substr(0, cut), word.substr(0, cut)) << maxWidth;
        const std::wstring tail = shown.substr(cut + 1);
        EXPECT_EQ(tail, word.substr(word.size() - tail.size())) << maxWidth;
        // One more character would not fit.
        const size_t kept = shown.size() - 1;
        const size_t head = (kept + 2) / 2;
        const std::wstring longer =
            word.substr(0, head) + L'\x2026' + word.substr(word.size() - (kept + 1 - head));
        EXPECT_GT(width(longer), maxWidth) << maxWidth;
    }
}

TEST(MessageTextFit, SurrogatePairsAreNeverSplit)
{
    // Eleven clefs (U+1D11E), two units each.
    std::wstring word;
    for (int i = 0; i < 11; ++i) {
        word += L"\xD834\xDD1E";
    }
    for (int maxWidth = 30; maxWidth <= 200; maxWidth += 10) {
        const std::wstring shown = CutWideWords(word, maxWidth, TenPerChar);
        for (size_t i = 0; i < shown.size(); ++i) {
            const wchar_t c = shown[i];
            if (c >= 0xD800 && c <= 0xDBFF) {
                ASSERT_LT(i + 1, shown.size()) << maxWidth;
                EXPECT_TRUE(shown[i + 1] >= 0xDC00 && shown[i + 1] <= 0xDFFF) << maxWidth;
                ++i;
            } else {
                EXPECT_FALSE(c >= 0xDC00 && c <= 0xDFFF) << maxWidth << " at " << i;
            }
        }
    }
}

}  // namespace
