// The titles the caption tests draw: a word in each of five scripts, and the same word with
// other letters of the same kinds in each place (consonant for consonant, a letter that joins
// alike for one in a joined script). Drawn with their letters the two differ; drawn in boxes,
// where no face has the script, they look alike.
#pragma once

namespace orvane::test {

struct CaptionTitle {
    const char* script;
    const wchar_t* text;
    const wchar_t* otherLetters;
};

inline constexpr CaptionTitle kCaptionTitles[] = {
    {"Latin", L"Notes Wg", L"Parts Kb"},
    {"Khmer", L"\u17AF\u1780\u179F\u17B6\u179A", L"\u17AF\u1794\u1798\u17B6\u179B"},
    {"Thai", L"\u0E40\u0E2D\u0E01\u0E2A\u0E32\u0E23", L"\u0E40\u0E21\u0E19\u0E27\u0E32\u0E14"},
    {"Devanagari", L"\u0926\u0938\u094D\u0924\u093E\u0935\u0947\u091C\u093C",
     L"\u0915\u0917\u094D\u092E\u093E\u0930\u0947\u0932\u093C"},
    {"Arabic", L"\u0645\u0633\u062A\u0646\u062F", L"\u0643\u0644\u0628\u064A\u0631"},
};

}  // namespace orvane::test
