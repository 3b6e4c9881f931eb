// Command icons cut from the drawn strip, the clipboard copy of a text file, and batched child
// moves (also when the deferred batch fails).
#include "WinNT_SP/Include_VS2005/ui/ClipboardText.h"
#include "WinNT_SP/Include_VS2005/ui/IconManager.h"
#include "WinNT_SP/Include_VS2005/ui/ResourceBitmap.h"
#include "WinNT_SP/Include_VS2005/ui/SupportUiResource.h"
#include "tests/WinNT_SP/Include_VS2005/ui/UiTestApp.h"
#include "tests/WinNT_SP/Include_VS2005/ui/UiTestWindow.h"
#include "WinNT_SP/Include_VS2005/ui/WndSizeMove.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <cstdint>
#include <string>
#include <vector>

using namespace orvane::test;

namespace {

// Checks the icon manager, the clipboard copy and the batched window moves against real Windows
// objects. The icon tests render icons into a memory bitmap and compare pixels with a reference,
// either an image list's icon or one cut on the current thread. The clipboard tests write a
// temporary file, have it copied and read the formats back through ClipboardBytes. The move tests
// share a fixture with three child windows, whose final positions Check compares with the shifts
// that were queued.
std::string ClipboardBytes(UINT format)
{
    std::string bytes;
    if (!OpenClipboard(nullptr)) {
        // A clipboard that cannot be opened gives a marker text, so a failure looks different from
        // a format that holds no data.
        return "<busy>";
    }
    if (HANDLE data = GetClipboardData(format)) {
        // GlobalSize may exceed the size asked for at allocation, so the bytes can run on past the
        // terminator. Callers that compare text cut it at the first zero.
        const SIZE_T size = GlobalSize(data);
        const char* p = static_cast<const char*>(GlobalLock(data));
        bytes.assign(p, size);
        // The handle still belongs to the clipboard: it is unlocked but not freed.
        GlobalUnlock(data);
    }
    CloseClipboard();
    return bytes;
}

std::wstring ClipboardUnicode()
{
    const std::string bytes = ClipboardBytes(CF_UNICODETEXT);
    // This constructor stops at the first zero character, which drops the terminator and any
    // padding behind it.
    return std::wstring(reinterpret_cast<const wchar_t*>(bytes.data()));
}

std::wstring TempFileWith(const std::wstring& text)
{
    wchar_t dir[MAX_PATH];
    wchar_t path[MAX_PATH];
    GetTempPathW(MAX_PATH, dir);
    // With 0 as the unique number, this call also creates the file, so the open below has to
    // accept an existing one. The caller deletes it.
    GetTempFileNameW(dir, L"orv", 0, path);
    HANDLE h = CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD written = 0;
    // Raw UTF-16 goes out with neither a byte order mark nor a terminator, so the code under test
    // must supply the terminator itself.
    WriteFile(h, text.data(), static_cast<DWORD>(text.size() * sizeof(wchar_t)), &written,
              nullptr);
    CloseHandle(h);
    return path;
}

}  // namespace

TEST(IconManager, SlotsAndStrips)
{
    EnsureUiTestApp();
    IconManager icons;
    EXPECT_EQ(icons.GetIcon(26), nullptr);
    EXPECT_EQ(icons.GetIcon(1000), nullptr);
    HICON five = icons.GetIcon(5);
    ASSERT_NE(five, nullptr);
    // One load fills the whole strip.
    for (UINT i = 0; i <= 22; ++i) {
        EXPECT_NE(icons.GetIcon(i), nullptr) << i;
    }
    // The same handle comes back after the other slots were read: icons are kept, not cut again
    // for each request.
    EXPECT_EQ(icons.GetIcon(5), five);
    ICONINFO info;
    ASSERT_TRUE(GetIconInfo(five, &info));
    BITMAP bm;
    GetObjectW(info.hbmColor, sizeof(bm), &bm);
    EXPECT_EQ(bm.bmWidth, 22);
    EXPECT_EQ(bm.bmHeight, 22);
    // GetIconInfo hands out new copies of both bitmaps, which the caller must delete.
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    // The program's resources hold no second strip.
    EXPECT_EQ(icons.GetIcon(23), nullptr);
    EXPECT_EQ(icons.GetIcon(24), nullptr);
    // Slot 25 has an icon although 23 and 24 are empty, so an empty slot does not mark the end of
    // the used ones.
    EXPECT_NE(icons.GetIcon(25), nullptr);
    EXPECT_EQ(&TheIconManager(), &TheIconManager());
}

namespace {

// The pixels of icon drawn normally on a face of colour face, then drawn disabled beside it.
std::vector<uint32_t> IconPixels(HICON icon, COLORREF face)
{
    // Two cells of 24 by 24 pixels, each with room for a 22 pixel icon: normal at x = 0, disabled
    // at x = 24.
    constexpr int kWidth = 48;
    constexpr int kHeight = 24;
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = kWidth;
    // A negative height makes the rows run from the top down. At 32 bits a pixel the rows have no
    // padding, so the image is one run of 48 * 24 = 1152 values.
    info.bmiHeader.biHeight = -kHeight;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP target = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, target);
    HBRUSH brush = CreateSolidBrush(face);
    RECT all = {0, 0, kWidth, kHeight};
    FillRect(dc, &all, brush);
    DeleteObject(brush);
    // Zero width and height without DI_DEFAULTSIZE draw the icon in its own size, so no scaling
    // blurs the comparison.
    DrawIconEx(dc, 0, 0, icon, 0, 0, 0, nullptr, DI_NORMAL);
    DrawStateW(dc, nullptr, nullptr, reinterpret_cast<LPARAM>(icon), 0, 24, 0, 0, 0,
               DST_ICON | DSS_DISABLED);
    // GDI may still hold drawing calls in its batch; they must finish before the bits are read
    // directly.
    GdiFlush();
    const auto* first = static_cast<const uint32_t*>(bits);
    // Copied now because the bits go away with the bitmap deleted below.
    std::vector<uint32_t> pixels(first, first + kWidth * kHeight);
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(target);
    return pixels;
}

}  // namespace

// The strip's icons are cut without an image list: each must draw, normal and disabled, as the
// same cell taken out of an image list keyed on the strip's grey.
TEST(IconManager, StripIconsDrawAsTheImageListsIconsDo)
{
    EnsureUiTestApp();
    IconManager icons;
    BOOL alpha = FALSE;
    HBITMAP strip = LoadResourceBitmap(IDB_COMMAND_STRIP, &alpha);
    ASSERT_NE(strip, nullptr);
    EXPECT_FALSE(alpha);
    HIMAGELIST list = ImageList_Create(22, 22, ILC_COLOR32 | ILC_MASK, 23, 0);
    ASSERT_NE(list, nullptr);
    ASSERT_GE(ImageList_AddMasked(list, strip, RGB(0xC0, 0xC0, 0xC0)), 0);
    // The image list has its own copy of the pixels, so the strip can go.
    DeleteObject(strip);
    // The list derives the count from the strip's width: 23 cells of 22 pixels take 506.
    ASSERT_EQ(ImageList_GetImageCount(list), 23);
    for (int i = 0; i < 23; ++i) {
        HICON expected = ImageList_GetIcon(list, i, ILD_NORMAL);
        HICON cut = icons.GetIcon(static_cast<UINT>(i));
        ASSERT_NE(expected, nullptr);
        ASSERT_NE(cut, nullptr);
        // Two backgrounds show mask errors that could blend into a single one.
        for (COLORREF face : {RGB(255, 255, 255), RGB(0x12, 0x80, 0xE0)}) {
            EXPECT_EQ(IconPixels(cut, face), IconPixels(expected, face)) << "cell " << i;
        }
        // ImageList_GetIcon creates an icon for the caller to destroy; the one from the manager is
        // left alone.
        DestroyIcon(expected);
    }
    ImageList_Destroy(list);
}

// The start-up cuts the strip on a worker that ends long before the icons are shown: they must
// outlive the thread that made them and draw as icons made on the thread that shows them.
namespace {

DWORD WINAPI AskForFirstIcon(void* manager)
{
    // The answer travels as the thread's exit code, since gtest's fatal assertions would only
    // leave this function.
    return static_cast<IconManager*>(manager)->GetIcon(0) != nullptr ? 1 : 0;
}

}  // namespace

TEST(IconManager, IconsCutOnAWorkerOutliveIt)
{
    EnsureUiTestApp();
    IconManager shared;
    HANDLE worker = CreateThread(nullptr, 0, AskForFirstIcon, &shared, 0, nullptr);
    ASSERT_NE(worker, nullptr);
    // The worker must have ended before the icons are examined, or the test would not show that
    // they outlive it.
    ASSERT_EQ(WaitForSingleObject(worker, 10000), WAIT_OBJECT_0);
    DWORD found = 0;
    GetExitCodeThread(worker, &found);
    CloseHandle(worker);
    EXPECT_EQ(found, 1u);
    // A second manager, filled on this thread, supplies the reference icons.
    IconManager local;
    for (UINT i = 0; i <= 22; ++i) {
        HICON cut = shared.GetIcon(i);
        ASSERT_NE(cut, nullptr) << i;
        ICONINFO info = {};
        ASSERT_TRUE(GetIconInfo(cut, &info)) << "cell " << i << " went with its thread";
        DeleteObject(info.hbmColor);
        DeleteObject(info.hbmMask);
        EXPECT_EQ(IconPixels(cut, RGB(0x12, 0x80, 0xE0)),
                  IconPixels(local.GetIcon(i), RGB(0x12, 0x80, 0xE0)))
            << "cell " << i;
    }
}

TEST(ClipboardCopy, TextInAllThreeFormats)
{
    EnsureUiTestApp();
    const std::wstring text = L"00:01.5 Intro\r\n02:10.0 Caf\u00e9 chapter";
    const std::wstring path = TempFileWith(text);
    CFile file(path.c_str(), CFile::modeRead);
    EXPECT_EQ(CopyFileTextToClipboard(file), L"");
    // The file must be closed first, as an open handle without delete sharing makes DeleteFileW
    // fail.
    file.Close();
    DeleteFileW(path.c_str());
    EXPECT_EQ(ClipboardUnicode(), text);
    const std::string ansi = ClipboardBytes(CF_TEXT);
    // The expected byte E9 holds for ANSI code pages such as 1252. The space after it ends the hex
    // escape, which would otherwise take in further hex digits.
    EXPECT_EQ(std::string(ansi.c_str()), "00:01.5 Intro\r\n02:10.0 Caf\xe9 chapter");
    // Only presence is checked, because the byte for the accented letter depends on the OEM code
    // page.
    EXPECT_FALSE(ClipboardBytes(CF_OEMTEXT).empty());
}

TEST(ClipboardCopy, EmptyFileGivesEmptyTexts)
{
    EnsureUiTestApp();
    const std::wstring path = TempFileWith(L"");
    CFile file(path.c_str(), CFile::modeRead);
    EXPECT_EQ(CopyFileTextToClipboard(file), L"");
    file.Close();
    DeleteFileW(path.c_str());
    EXPECT_EQ(ClipboardUnicode(), L"");
    EXPECT_EQ(std::string(ClipboardBytes(CF_TEXT).c_str()), "");
    EXPECT_EQ(std::string(ClipboardBytes(CF_OEMTEXT).c_str()), "");
}

class BatchMoves : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_host = CreateHostWindow(L"Moves", 300, 200);
        for (int i = 0; i < 3; ++i) {
            // The middle child is created hidden, so the moves are also checked on a window that
            // is not visible.
            m_children[i] = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | (i == 1 ? 0 : WS_VISIBLE),
                                            10, 10 + 30 * i, 50, 20, m_host, nullptr,
                                            GetModuleHandleW(nullptr), nullptr);
        }
    }
    // Destroying the host destroys its children too.
    void TearDown() override { DestroyWindow(m_host); }
    RECT Where(int i)
    {
        RECT rc;
        GetWindowRect(m_children[i], &rc);
        // Treats the rectangle as two points and maps them from screen to host coordinates, the
        // system in which the children were placed.
        MapWindowPoints(nullptr, m_host, reinterpret_cast<POINT*>(&rc), 2);
        return rc;
    }
    void Check()
    {
        for (int i = 0; i < 3; ++i) {
            const RECT rc = Where(i);
            // Child 2, for example, was shifted by 15 and widened by 6: left 25, width 56, top
            // still 70.
            EXPECT_EQ(rc.left, 10 + 5 * (i + 1)) << i;
            EXPECT_EQ(rc.right - rc.left, 50 + 2 * (i + 1)) << i;
            EXPECT_EQ(rc.top, 10 + 30 * i) << i;
        }
    }
    HWND m_host = nullptr;
    HWND m_children[3] = {};
};

TEST_F(BatchMoves, AppliedWhenTheBatchEnds)
{
    {
        // The inner block matters: the moves are applied when this object is destroyed, before
        // Check runs.
        WndSizeMove moves;
        for (int i = 0; i < 3; ++i) {
            moves.AddShift(m_children[i], 5 * (i + 1), 2 * (i + 1));
        }
        EXPECT_EQ(moves.Count(), 3u);
        EXPECT_EQ(Where(0).left, 10);
    }
    Check();
}

TEST_F(BatchMoves, FailedDeferStillMovesEveryWindow)
{
    WndSizeMove moves;
    for (int i = 0; i < 3; ++i) {
        moves.AddShift(m_children[i], 5 * (i + 1), 2 * (i + 1));
    }
    // The failure comes partway through the batch. A failed DeferWindowPos means the whole batch
    // has to be abandoned, so windows deferred before it must be moved in some other way as well.
    moves.m_failDeferAt = 2;
    moves.Apply();
    // The queue must be empty after Apply, leaving nothing for the destructor to apply again.
    EXPECT_EQ(moves.Count(), 0u);
    Check();
}
