// The presentation properties: its texts as a table of facts (kbit/s rounding, sizes grouped,
// "N/A" and "-" for what is unknown or absent, a masked URL), and the dialog in process with
// real keys: read-only tags limited to 255 characters, the focus on OK, and OK and Enter ending
// it with the cancel result exactly like Escape.
#include "player/core/playback/WMTag.h"
#include "player/shell/dialogs/FilePropDlg.h"
#include "player/shell/dialogs/PathEllipsis.h"
#include "tests/player/shell/OpenDialogTestHelpers.h"
#include "tests/player/shell/ProgramSession.h"
#include "tests/player/shell/ShellDialogs.h"
#include "tests/player/shell/ShellSubclassTestShot.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cwchar>
#include <functional>
#include <string>

namespace {

using shelltest::Press;

constexpr wchar_t kTitle[] = L"Presentation properties";
const std::wstring kNA = L"N/A";

TEST(FilePropTexts, KbitPerSecondRoundsHalfDown)
{
    const struct {
        double bits;
        int kbit;
    } cases[] = {
        {0, 0},          {499, 0},       {500, 0},       {501, 1},     {1500, 1},
        {1501, 2},       {2500, 2},      {2501, 3},      {-1500, -1},  {-2501, -3},
        {128000, 128},   {999999, 1000}, {3.2e9, 3200000},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(KbitPerSecond(c.bits), c.kbit) << c.bits << " bit/s";
    }
}

// Every character one unit wide, so widths read as lengths.
int Chars(const std::wstring& text) { return static_cast<int>(text.size()); }

TEST(PathEllipsis, KeepsTheNameWithTheRootAndTheNearestFolders)
{
    const std::wstring path = L"C:\\Users\\dana\\Talks 2026\\Spring term\\lecture 12.wmv";
    const struct {
        int width;
        const wchar_t* shown;
    } cases[] = {
        {60, L"C:\\Users\\dana\\Talks 2026\\Spring term\\lecture 12.wmv"},  // fits
        {51, L"C:\\Users\\dana\\Talks 2026\\Spring term\\lecture 12.wmv"},
        {50, L"C:\\\u2026\\dana\\Talks 2026\\Spring term\\lecture 12.wmv"},
        {40, L"C:\\Users\\\u2026\\Spring term\\lecture 12.wmv"},
        {30, L"C:\\Users\\dana\\\u2026\\lecture 12.wmv"},
        {20, L"C:\\\u2026\\lecture 12.wmv"},
        {16, L"\u2026\\lecture 12.wmv"},
        {15, L"\u2026lecture 12.wmv"},
        {5, L"\u2026.wmv"},
        {1, L"\u2026"},
        {0, L"\u2026"},
    };
    for (const auto& c : cases) {
        const std::wstring shown = ShortenPath(path, c.width, Chars);
        EXPECT_EQ(shown, c.shown) << c.width;
        if (c.width > 0) {
            EXPECT_LE(Chars(shown), c.width) << c.width;
        }
    }
    // An address keeps its host; a share its server; a name without folders its end.
    EXPECT_EQ(ShortenPath(L"https://media.example.org/talks/2026/spring/lecture.wmv", 40, Chars),
              L"https://media.example.org/\u2026/lecture.wmv");
    EXPECT_EQ(ShortenPath(L"\\\\archive\\talks\\2026\\spring\\lecture.wmv", 30, Chars),
              L"\\\\archive\\\u2026\\spring\\lecture.wmv");
    EXPECT_EQ(ShortenPath(L"a-very-long-presentation-name.wmv", 12, Chars), L"\u2026on-name.wmv");
    EXPECT_EQ(ShortenPath(L"", 10, Chars), L"");
}

TEST(FilePropTexts, NetworkStream)
{
    const struct {
        const char* name;
        double duration;
        uint64_t size;
        double streamRate;
        const wchar_t* fileDuration;
        const wchar_t* fileSize;
        const wchar_t* bitRate;
    } cases[] = {
        // Size over duration: 1 250 000 bytes in 20 s are 500 000 bit/s.
        {"size and duration", 20, 1250000, 96000, L"20.0", L"1 250 000", L"500"},
        // A known size with a zero duration: the streams' summed rate.
        {"zero duration", 0, 1250000, 2501, L"N/A", L"1 250 000", L"3"},
        // Times round half down too: 95.25 s is 1:35.2.
        {"no size", 95.25, 0, 1500, L"1:35.2", L"N/A", L"1"},
        {"live", 0, 0, 0, L"N/A", L"N/A", L"0"},
    };
    for (const auto& c : cases) {
        FilePropFacts facts;
        NetworkFacts stream;
        stream.url = L"http://127.0.0.1:8080/talk.wmv";
        stream.duration = c.duration;
        stream.size = c.size;
        stream.bitrate = c.streamRate;
        facts.kind = stream;
        facts.formats[StreamIndex(StreamKind::Audio)] = L"Audio 1; 64 kbit/s";
        facts.formats[StreamIndex(StreamKind::Camera)] = L"Video 1; 320x240";
        const FilePropTextSet texts = FilePropTexts(facts, kNA);
        EXPECT_EQ(texts.fullPath, stream.url) << c.name;
        EXPECT_EQ(texts.fileDate, kNA) << c.name;
        EXPECT_EQ(texts.currentDuration, kNA) << c.name;
        EXPECT_EQ(texts.fileDuration, c.fileDuration) << c.name;
        EXPECT_EQ(texts.fileSize, c.fileSize) << c.name;
        EXPECT_EQ(texts.bitRate, c.bitRate) << c.name;
        EXPECT_EQ(texts.formats[0], L"Audio 1; 64 kbit/s") << c.name;
        EXPECT_EQ(texts.formats[1], L"Video 1; 320x240") << c.name;
        EXPECT_EQ(texts.formats[2], L"-") << c.name << ": no screen stream";
    }
}

TEST(FilePropTexts, StreamPasswordIsMasked)
{
    FilePropFacts facts;
    NetworkFacts stream;
    const struct {
        const wchar_t* url;
        const wchar_t* shown;
    } cases[] = {
        {L"http://ann:s3cret@127.0.0.1:8080/talk.wmv", L"http://****@127.0.0.1:8080/talk.wmv"},
        {L"http://ann@127.0.0.1/talk.wmv", L"http://****@127.0.0.1/talk.wmv"},
        {L"http://bob@corp.example:s3cret@127.0.0.1/talk.wmv", L"http://****@127.0.0.1/talk.wmv"},
        {L"http://127.0.0.1/a:b@c.wmv", L"http://127.0.0.1/a:b@c.wmv"},
    };
    for (const auto& c : cases) {
        stream.url = c.url;
        facts.kind = stream;
        EXPECT_EQ(FilePropTexts(facts, kNA).fullPath, c.shown);
    }
}

TEST(FilePropTexts, PresentationFile)
{
    const struct {
        const char* name;
        const wchar_t* path;
        double mainDuration;
        uint64_t size;
        const wchar_t* sizeText;
        const wchar_t* dateText;
        const wchar_t* fileDuration;
        const wchar_t* bitRate;
    } cases[] = {
        // 312 500 bytes over 10 s: 250 000 bit/s.
        {"file", L"C:\\talks\\a.wmv", 10, 312500, L"312 500", L"Monday, 1 June 2026, 10:00:00",
         L"10.0", L"250"},
        // 1 500 and 2 501 bit/s: 187.5 and 312.625 bytes a second.
        {"1500 bit/s", L"C:\\a.wmv", 8, 1500, L"1 500", L"d", L"8.0", L"1"},
        {"2501 bit/s", L"C:\\a.wmv", 8, 2501, L"2 501", L"d", L"8.0", L"3"},
        // The presentation's own blocks last nothing: no rate at all.
        {"zero own duration", L"C:\\a.wmv", 0, 4000, L"4 000", L"d", L"0.0", L""},
        // The file query found nothing: what it gave (nothing), and no rate of 0.
        {"file gone", L"C:\\gone.wmv", 10, 0, L"", L"", L"10.0", L""},
        {"no path", L"", 10, 4000, L"4 000", L"d", L"N/A", L"N/A"},
    };
    for (const auto& c : cases) {
        FilePropFacts facts;
        FileFacts file;
        file.path = c.path;
        file.shownDuration = 61.26;
        file.mainDuration = c.mainDuration;
        file.size = c.size;
        file.sizeText = c.sizeText;
        file.dateText = c.dateText;
        facts.kind = file;
        facts.formats[StreamIndex(StreamKind::Audio)] = L"A; B";
        facts.formats[StreamIndex(StreamKind::Screen)] = L"S; T";
        const FilePropTextSet texts = FilePropTexts(facts, kNA);
        EXPECT_EQ(texts.fullPath, c.path) << c.name;
        EXPECT_EQ(texts.bitRate, c.bitRate) << c.name;
        EXPECT_EQ(texts.fileDuration, c.fileDuration) << c.name;
        EXPECT_EQ(texts.currentDuration, L"1:01.3") << c.name;
        if (*c.path != 0) {
            EXPECT_EQ(texts.fileSize, c.sizeText) << c.name;
            EXPECT_EQ(texts.fileDate, c.dateText) << c.name;
        } else {
            EXPECT_EQ(texts.fileSize, kNA) << c.name;
            EXPECT_EQ(texts.fileDate, kNA) << c.name;
        }
        EXPECT_EQ(texts.formats[0], L"A; B") << c.name;
        EXPECT_EQ(texts.formats[1], L"-") << c.name << ": no camera stream";
        EXPECT_EQ(texts.formats[2], L"S; T") << c.name;
    }
}

std::wstring TextOf(HWND window)
{
    wchar_t text[1024] = {};
    ::GetWindowTextW(window, text, 1024);
    return text;
}

std::wstring Item(HWND dialog, int id) { return TextOf(::GetDlgItem(dialog, id)); }

INT_PTR RunDialog(FilePropDlg& dialog, const std::function<void(HWND)>& drive)
{
    return shelltest::RunModal(kTitle, [&] { return dialog.DoModal(); }, drive);
}

void WaitClosed() { shelltest::WaitGone(kTitle, 3000); }

WMTag SampleTags()
{
    WMTag tags;
    wcscpy(tags.m_block.text[kTagTitle], L"Quarterly talk");
    wcscpy(tags.m_block.text[kTagArtist], L"Ann Example");
    wcscpy(tags.m_block.text[kTagAlbum], L"Talks 2026");
    wcscpy(tags.m_block.text[kTagYear], L"2026");
    wcscpy(tags.m_block.text[kTagComment], L"First line\r\nSecond line");
    return tags;
}

struct Seen {
    std::wstring tags[5];
    bool readOnly[5] = {};
    LRESULT limit = 0;
    std::wstring info[9];
    bool focusOnOk = false;
};

Seen Look(HWND dialog)
{
    Seen seen;
    const int tagIds[] = {1215, 1216, 1217, 1218, 1219};
    for (int i = 0; i < 5; ++i) {
        seen.tags[i] = Item(dialog, tagIds[i]);
        seen.readOnly[i] = (::GetWindowLongW(::GetDlgItem(dialog, tagIds[i]), GWL_STYLE) &
                            ES_READONLY) != 0;
    }
    seen.limit = ::SendDlgItemMessageW(dialog, 1215, EM_GETLIMITTEXT, 0, 0);
    const int infoIds[] = {1034, 1252, 1257, 1259, 1253, 1254, 1258, 1261, 1264};
    for (int i = 0; i < 9; ++i) {
        seen.info[i] = Item(dialog, infoIds[i]);
    }
    seen.focusOnOk = ::GetDlgItem(dialog, IDOK) == [&] {
        GUITHREADINFO info{sizeof info};
        ::GetGUIThreadInfo(::GetWindowThreadProcessId(dialog, nullptr), &info);
        return info.hwndFocus;
    }();
    return seen;
}

TEST(FilePropDialog, ShowsTagsReadOnlyAndOkEndsAsCancel)
{
    const WMTag tags = SampleTags();
    const struct {
        const char* how;
        WORD key;
    } closings[] = {{"Enter on OK", VK_RETURN}, {"space on OK", VK_SPACE}, {"Escape", VK_ESCAPE}};
    for (const auto& closing : closings) {
        FilePropDlg dialog;
        dialog.m_sourceTags = &tags;
        Seen seen;
        std::wstring titleAfterTyping;
        const INT_PTR result = RunDialog(dialog, [&](HWND window) {
            seen = Look(window);
            if (closing.key == VK_RETURN) {
                RECT rc{};
                ::GetWindowRect(window, &rc);
                shelltest::Shot(L"shell-properties-no-file.bmp", rc);
            }
            // Typing into a tag changes nothing.
            ::SendMessageW(window, WM_NEXTDLGCTL,
                           reinterpret_cast<WPARAM>(::GetDlgItem(window, 1215)), TRUE);
            ::Sleep(200);
            Press('X');
            titleAfterTyping = Item(window, 1215);
            ::SendMessageW(window, WM_NEXTDLGCTL,
                           reinterpret_cast<WPARAM>(::GetDlgItem(window, IDOK)), TRUE);
            ::Sleep(200);
            Press(closing.key);
            WaitClosed();
        });
        EXPECT_EQ(result, IDCANCEL) << closing.how;
        EXPECT_EQ(seen.tags[0], L"Quarterly talk");
        EXPECT_EQ(seen.tags[1], L"Ann Example");
        EXPECT_EQ(seen.tags[2], L"Talks 2026");
        EXPECT_EQ(seen.tags[3], L"2026");
        EXPECT_EQ(seen.tags[4], L"First line\r\nSecond line");
        for (bool readOnly : seen.readOnly) {
            EXPECT_TRUE(readOnly);
        }
        EXPECT_EQ(seen.limit, 255);
        EXPECT_TRUE(seen.focusOnOk) << "the focus starts on OK";
        EXPECT_EQ(titleAfterTyping, L"Quarterly talk");
        // Neither a file nor a stream: nothing is known.
        EXPECT_EQ(seen.info[0], L"");
        EXPECT_EQ(seen.info[1], L"-");
        EXPECT_EQ(seen.info[2], L"-");
        EXPECT_EQ(seen.info[3], L"-");
        for (int i = 4; i < 8; ++i) {
            EXPECT_EQ(seen.info[i], L"N/A") << i;
        }
        EXPECT_EQ(seen.info[8], L"0.0");
        // The source record stays the caller's.
        EXPECT_STREQ(tags.Text(kTagTitle), L"Quarterly talk");
    }
}

TEST(FilePropDialog, ClickOnOkEndsAsCancel)
{
    const WMTag tags = SampleTags();
    FilePropDlg dialog;
    dialog.m_sourceTags = &tags;
    const INT_PTR result = RunDialog(dialog, [&](HWND window) {
        RECT rc{};
        ::GetWindowRect(::GetDlgItem(window, IDOK), &rc);
        shelltest::Click(POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2});
        WaitClosed();
    });
    EXPECT_EQ(result, IDCANCEL);
}

}  // namespace
