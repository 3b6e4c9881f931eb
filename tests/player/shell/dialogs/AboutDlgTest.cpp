// The about box: its strings as a function of the formats and the build date (the year is the
// date's last four characters), and the dialog in process: caption, icon, product, version
// line, the year line filled from the build date, the home page link, and OK closing it.
#include "BuildDate.h"
#include "WinNT_SP/Include_VS2005/SupportStrings.h"
#include "player/shell/commands/CommandIds.h"
#include "player/shell/dialogs/AboutDlg.h"
#include "tests/player/shell/OpenDialogTestHelpers.h"
#include "tests/player/shell/ProgramSession.h"
#include "tests/player/shell/ShellDialogs.h"
#include "tests/player/shell/ShellSubclassTestShot.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <cwctype>
#include <string>

namespace {

using shelltest::Press;

// Tests the about box at two levels. The text functions are called directly with literal formats
// and dates; the dialog is then run modally, with a callback that copies what the controls hold
// into locals and presses Enter. The checks on it follow once the modal run has returned and the
// windows are gone.
constexpr wchar_t kTitle[] = L"About Orvane Presentation Player";

TEST(AboutTexts, BuildYearIsTheLastFourCharactersOfTheDate)
{
    // In an 11-character date the year starts at index 7. A text of four characters or fewer comes
    // back whole, such as "26", and both an empty and a null date give an empty year.
    const struct {
        const char* date;
        const wchar_t* year;
    } cases[] = {
        {"Jun 11 2010", L"2010"}, {"Dec  1 2026", L"2026"}, {"Jan 31 1999", L"1999"},
        {"2031", L"2031"},        {"26", L"26"},            {"", L""},
        {nullptr, L""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BuildYearOf(c.date), c.year) << (c.date ? c.date : "(null)");
    }
}

TEST(AboutTexts, FormatsFilledWithProductVersionAndYear)
{
    const AboutTextSet texts =
        AboutTexts(L"About %s", L"Version %s (build %i)", L"Copyright (C) %s Orvane",
                   "Jun 11 2010");
    EXPECT_EQ(texts.caption, L"About Orvane Presentation Player");
    EXPECT_EQ(texts.product, L"Orvane Presentation Player");
    EXPECT_EQ(texts.version, L"Version 1.0 (build 1020)");
    EXPECT_EQ(texts.year, L"Copyright (C) 2010 Orvane");
    // A year line without a format keeps its text.
    EXPECT_EQ(AboutTexts(L"About", L"v", L"Plain line", "Jun 11 2010").year, L"Plain line");
}

std::wstring TextOf(HWND window)
{
    wchar_t text[512] = {};
    ::GetWindowTextW(window, text, 512);
    return text;
}

TEST(AboutDialog, ShowsItsTextsIconAndLinkAndOkCloses)
{
    AboutDlg dialog;
    bool found = false;
    std::wstring caption, product, version, year, link;
    HICON icon = nullptr;
    LOGFONTW productFont{};
    bool linkReadOnly = false;
    // The first callable blocks in DoModal; the second gets the box's window in the meantime and
    // ends the run by pressing Enter.
    const INT_PTR result = shelltest::RunModal(
        kTitle, [&] { return dialog.DoModal(); },
        [&](HWND window) {
            found = true;
            caption = TextOf(window);
            product = TextOf(::GetDlgItem(window, IDC_ABOUT_PRODUCT));
            version = TextOf(::GetDlgItem(window, IDC_ABOUT_VERSION));
            year = TextOf(::GetDlgItem(window, IDC_ABOUT_YEAR));
            link = TextOf(::GetDlgItem(window, IDC_ABOUT_LINK));
            linkReadOnly = (::GetWindowLongW(::GetDlgItem(window, IDC_ABOUT_LINK), GWL_STYLE) &
                            ES_READONLY) != 0;
            for (HWND child = ::GetWindow(window, GW_CHILD); child;
                 child = ::GetWindow(child, GW_HWNDNEXT)) {
                // The icon control is recognised by its static type, not by an ID; the mask drops
                // other style bits such as WS_CHILD.
                if ((::GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON) {
                    icon = reinterpret_cast<HICON>(::SendMessageW(child, STM_GETICON, 0, 0));
                }
            }
            // The font's description is kept rather than its handle, for the checks made after the
            // box has closed.
            HFONT font = reinterpret_cast<HFONT>(
                ::SendDlgItemMessageW(window, IDC_ABOUT_PRODUCT, WM_GETFONT, 0, 0));
            ::GetObjectW(font, sizeof productFont, &productFont);
            RECT rc{};
            ::GetWindowRect(window, &rc);
            shelltest::Shot(L"shell-about.bmp", rc);
            Press(VK_RETURN);
            shelltest::WaitGone(kTitle, 3000);
        });
    ASSERT_TRUE(found) << "the about box never showed";
    EXPECT_EQ(result, IDOK) << "Enter presses OK";
    EXPECT_EQ(caption, kTitle);
    EXPECT_EQ(product, L"Orvane Presentation Player");
    EXPECT_EQ(version, L"Version 1.0 (build 1020)");
    // The year of this build: four digits in place of the format's "%s".
    ASSERT_EQ(year.size(), std::wstring(L"Copyright (C) 2026 Orvane").size()) << year.c_str();
    // The prefix is 14 characters long, so the year fills indexes 14 to 17. The length check above
    // has to stay an ASSERT: on a shorter text the indexing below could run past the end.
    EXPECT_EQ(year.substr(0, 14), L"Copyright (C) ");
    for (int i = 14; i < 18; ++i) {
        EXPECT_TRUE(std::iswdigit(year[static_cast<size_t>(i)])) << year.c_str();
    }
    // Three letters, a blank, two places for the day, a blank and four digits make 11 characters,
    // with the year in the last four that BuildYearOf takes.
    EXPECT_EQ(std::strlen(ORVANE_BUILD_DATE), 11u)
        << "spelt as the compiler's date: " << ORVANE_BUILD_DATE;
    EXPECT_EQ(year.substr(14, 4), BuildYearOf(ORVANE_BUILD_DATE)) << "the year of the build";
    EXPECT_NE(icon, nullptr) << "the program icon is shown";
    EXPECT_STREQ(productFont.lfFaceName, L"Microsoft Sans Serif");
    EXPECT_EQ(productFont.lfWeight, FW_NORMAL);
    // The link shows and opens the home page that Help > Home page opens.
    const std::wstring homePage = LoadResText(IDS_HOMEPAGE_URL);
    EXPECT_EQ(homePage, L"https://www.orvane.example/player/");
    EXPECT_EQ(link, homePage);
    // The dialog object outlives its window, so the link's target can still be read here, apart
    // from the text it showed.
    EXPECT_EQ(dialog.m_link.m_url, homePage);
    EXPECT_TRUE(dialog.m_link.m_useBrowser);
    EXPECT_TRUE(linkReadOnly);
}

}  // namespace
