// The shell's toolkit subclasses without real input: creation by class name and the settings
// their constructors make, the player's bar set-up, the shortcut texts, the split of image
// strips, the pane toolbar's images, the mute images, the stored docking layout and the exact
// pane size.
#include "platform/framework/frame/FrameworkFrame.h"
#include "player/core/program/PlayerResource.h"
#include "player/core/settings/Sett.h"
#include "player/shell/frame/CQ_CommandBars.h"
#include "player/shell/frame/CQ_DialogBar.h"
#include "player/shell/frame/CQ_Helper.h"
#include "player/shell/frame/CQ_MenuBar.h"
#include "player/shell/frame/CQ_PopupBar.h"
#include "player/shell/frame/CQ_ToolBar.h"
#include "player/shell/frame/CQ_ToolTipContext.h"
#include "player/shell/frame/VideoOverlay.h"
#include "player/shell/keys/CQ_AccelTableShortcuts.h"
#include "player/shell/keys/CQ_ShortcutManager.h"
#include "player/shell/panes/CQ_DockingPaneLayout.h"
#include "player/shell/panes/CQ_DockingPaneManager.h"
#include "player/shell/panes/ToolBarEx.h"
#include "toolkit/commandbars/CUTKCommandBarsOptions.h"
#include "toolkit/common/CUTKImageManager.h"
#include "toolkit/common/CUTKImageManagerIcon.h"
#include "toolkit/dockingpane/CUTKDockingPane.h"

#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Dispatches the messages already waiting and returns as soon as the queue is empty. The limit of
// 200 ends the loop even when a window keeps producing messages, such as a paint that is never
// validated. It does not wait for messages that come later, so it suits layout work but not
// timers.
void Pump()
{
    MSG msg;
    for (int i = 0; i < 200 && ::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE); ++i) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}

// ---- creation by run-time class name ----

struct ClassCase {
    // The name is looked up as a string at run time, while the base is the class the created
    // object must derive from. A row therefore checks the registered name and the inheritance
    // together.
    const char* name;
    CRuntimeClass* base;
};

TEST(ShellSubclassClasses, EachIsCreatedByItsNameAndKnowsItsClass)
{
    const ClassCase cases[] = {
        {"CQ_CommandBars", RUNTIME_CLASS(CUTKCommandBars)},
        {"CQ_ToolTipContext", RUNTIME_CLASS(CCmdTarget)},
        {"CQ_ToolBar", RUNTIME_CLASS(CUTKToolBar)},
        {"CQ_MenuBar", RUNTIME_CLASS(CUTKMenuBar)},
        {"CQ_PopupBar", RUNTIME_CLASS(CUTKPopupBar)},
        {"CQ_DialogBar", RUNTIME_CLASS(CUTKDialogBar)},
        {"CQ_ShortcutManager", RUNTIME_CLASS(CCmdTarget)},
        {"CQ_DockingPaneLayout", RUNTIME_CLASS(CUTKDockingPaneLayout)},
        {"CQ_DockingPaneManager", RUNTIME_CLASS(CUTKDockingPaneManager)},
    };
    for (const ClassCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The lookup goes by the registered name alone, so a renamed class, or one without its
        // run-time class entry, gives null here. The assert stops the test before that null is
        // used.
        CRuntimeClass* cls = CRuntimeClass::FromName(c.name);
        ASSERT_NE(cls, nullptr);
        EXPECT_TRUE(cls->IsDerivedFrom(c.base));
        // Creation goes through the run-time class and so needs a constructor without arguments. A
        // class declared without dynamic creation yields null here even though its name was found.
        CObject* object = cls->CreateObject();
        ASSERT_NE(object, nullptr);
        // The created object must report its own name. A subclass that lacks its own run-time
        // class declaration would report its base's name instead, although the IsKindOf check
        // below would still pass.
        EXPECT_STREQ(object->GetRuntimeClass()->m_lpszClassName, c.name);
        EXPECT_TRUE(object->IsKindOf(c.base));
        // The bars and contexts are reference counted; the others are plain objects.
        if (auto* target = dynamic_cast<CCmdTarget*>(object)) {
            // A new command target starts with one reference, and dropping it deletes the object.
            // A plain delete would go round the count that the bars and contexts are managed by.
            target->InternalRelease();
        } else {
            delete object;
        }
    }
}

TEST(ShellSubclassClasses, ConstructorsFixTheBarsInPlace)
{
    // The bars are made on the heap because their life ends with InternalRelease, which deletes
    // the object at the last reference. A bar on the stack could not be ended that way.
    CQ_ToolBar* toolBar = new CQ_ToolBar();
    EXPECT_FALSE(toolBar->GetStyleBit22());
    // Toolbars start with 0x3F: a whole row of their own, no dock side, no floating.
    EXPECT_EQ(toolBar->GetFlags(), 0x60u);
    EXPECT_TRUE(toolBar->IsRelayoutPending());
    EXPECT_FALSE(toolBar->IsShowExpandButton());
    EXPECT_FALSE(toolBar->IsCloseable());
    toolBar->InternalRelease();

    CQ_MenuBar* menuBar = new CQ_MenuBar();
    EXPECT_FALSE(menuBar->GetStyleBit22());
    // The mask 0x5F leaves bit 0x20 and everything from 0x80 up out of the comparison. Flags of
    // 0x40 and 0x60 both pass, while any of the low five bits set, as in 0x41, fails.
    EXPECT_EQ(menuBar->GetFlags() & 0x5F, 0x40u);
    menuBar->InternalRelease();

    CQ_DialogBar* dialogBar = new CQ_DialogBar();
    EXPECT_EQ(dialogBar->GetBarID(), 200u);
    EXPECT_FALSE(dialogBar->GetStyleBit22());
    EXPECT_TRUE(dialogBar->IsRelayoutPending());
    EXPECT_FALSE(dialogBar->IsCloseable());
    EXPECT_FALSE(dialogBar->IsShowExpandButton());
    EXPECT_FALSE(dialogBar->IsCaptionVisible());
    EXPECT_FALSE(dialogBar->IsResizable());
    dialogBar->InternalRelease();
}

TEST(ShellSubclassClasses, CommandBarsHoldThePlayersContextWithoutNoPrefix)
{
    CQ_CommandBars* bars = new CQ_CommandBars();
    // The cast gives null when the bars hold the toolkit's own context, so the assert below proves
    // that constructing CQ_CommandBars is enough to put the player's context in place.
    auto* context = dynamic_cast<CQ_ToolTipContext*>(bars->GetToolTipContext());
    ASSERT_NE(context, nullptr);
    // With TTS_NOPREFIX set, a tip control would show ampersands as they are written. The bit has
    // to be clear for the control to treat them as prefix marks.
    EXPECT_EQ(context->GetToolTipStyle() & TTS_NOPREFIX, 0u);
    bars->InternalRelease();
}

// ---- the player's bar set-up ----

class FixedTexts : public IShortcutTexts {
public:
    // Only ID_FILE_OPEN has a text. Each other id gets an empty string, which CQ_ShortcutManager
    // reports as "no shortcut".
    std::wstring GetShortcutText(UINT id) override
    {
        ++calls;
        return id == ID_FILE_OPEN ? L"Ctrl+O" : L"";
    }
    int calls = 0;
};

TEST(InitPlayerCommandBars, SetsTheOptionsTheShortcutManagerAndTheBarClasses)
{
    // The bar classes are static members shared by the whole process. They are kept here and put
    // back at the end, otherwise later tests would create the player's menu and popup bars without
    // asking for them.
    CRuntimeClass* const menuClass = CUTKCommandBars::m_pMenuBarClass;
    CRuntimeClass* const popupClass = CUTKCommandBars::m_pPopupBarClass;
    // Null bars must be accepted, and the static menu class must stay as it was. The set-up
    // therefore changes the shared classes only when there are bars to set up.
    InitPlayerCommandBars(nullptr, nullptr);
    EXPECT_EQ(CUTKCommandBars::m_pMenuBarClass, menuClass);

    CQ_CommandBars* bars = new CQ_CommandBars();
    // The manager is remembered by address, so the comparison after the first set-up shows that
    // the very same object is still in place and not merely one of the same kind.
    CUTKShortcutManager* const toolkitManager = bars->GetShortcutManager();
    InitPlayerCommandBars(bars, nullptr);
    // Without the shortcut object the toolkit's manager stays.
    EXPECT_EQ(bars->GetShortcutManager(), toolkitManager);
    const CUTKCommandBarsOptions* options = bars->GetCommandBarsOptions();
    EXPECT_TRUE(options->bToolBarScreenTips);
    EXPECT_FALSE(options->bToolBarAccelTips);
    EXPECT_TRUE(options->bShowPopupBarToolTips);
    EXPECT_FALSE(options->bDisableCommandIfNoHandler);
    EXPECT_FALSE(options->bKeyboardTips);
    EXPECT_EQ(CUTKCommandBars::m_pMenuBarClass, RUNTIME_CLASS(CQ_MenuBar));
    EXPECT_EQ(CUTKCommandBars::m_pPopupBarClass, RUNTIME_CLASS(CQ_PopupBar));

    FixedTexts texts;
    // The second call on the same bars shows that the set-up can be repeated: the options are
    // already set, and this time the shortcut manager is exchanged for the player's.
    InitPlayerCommandBars(bars, &texts);
    auto* manager = dynamic_cast<CQ_ShortcutManager*>(bars->GetShortcutManager());
    ASSERT_NE(manager, nullptr);
    // The manager keeps the address it was given, so the text source has to outlive the bars. Here
    // the bars are released while texts is still in scope.
    EXPECT_EQ(manager->GetShortcutTexts(), &texts);
    bars->InternalRelease();
    CUTKCommandBars::m_pMenuBarClass = menuClass;
    CUTKCommandBars::m_pPopupBarClass = popupClass;
}

TEST(CQ_ShortcutManager, TextsComeFromThePlayersShortcuts)
{
    FixedTexts texts;
    CQ_ShortcutManager manager(nullptr, &texts);
    // The text starts with a value that no shortcut has, so the checks can tell a replaced text
    // from an untouched one.
    CString text = L"kept";
    EXPECT_TRUE(manager.GetShortcut(ID_FILE_OPEN, text));
    EXPECT_STREQ(text, L"Ctrl+O");
    // A command without a shortcut returns FALSE and clears the caller's text. This differs from
    // the manager without a shortcut object further down, which also returns FALSE but leaves the
    // text alone.
    EXPECT_FALSE(manager.GetShortcut(ID_FILE_PROP, text));
    EXPECT_STREQ(text, L"");

    // Without the shortcut object: no text, and the caller's text stays.
    CQ_ShortcutManager bare(nullptr, nullptr);
    text = L"kept";
    EXPECT_FALSE(bare.GetShortcut(ID_FILE_OPEN, text));
    EXPECT_STREQ(text, L"kept");
}

// The key namer handed to CQ_AccelTableShortcuts. It writes the modifiers in a fixed order and the
// key as a decimal code, so expected texts do not depend on the keyboard layout: Ctrl+Shift+B, key
// 0x42, becomes "C+S+66". The Alt flag is not written, and the tables here do not use it.
std::wstring NamedKeys(UINT vk, UINT flags)
{
    std::wstring text;
    if (flags & FCONTROL) {
        text += L"C+";
    }
    if (flags & FSHIFT) {
        text += L"S+";
    }
    text += std::to_wstring(vk);
    return text;
}

TEST(CQ_AccelTableShortcuts, KeysOfACommandSortedByValueAndJoined)
{
    // The order is mixed on purpose for the sorting check. ID_FILE_OPEN has O with flags 9, B with
    // flags 13, B with flags 1, and O with flags 9 again. Sorted by key and then flags, with the
    // repeat dropped, that gives 66, C+S+66 and C+79.
    const ACCEL table[] = {
        {FVIRTKEY | FCONTROL, 'O', ID_FILE_OPEN},
        {FVIRTKEY, VK_F7, ID_OPTIONS_VOLUME_MUTE},
        {FVIRTKEY | FCONTROL | FSHIFT, 'B', ID_FILE_OPEN},
        {FVIRTKEY, 'B', ID_FILE_OPEN},
        {FVIRTKEY | FCONTROL, 'O', ID_FILE_OPEN},
    };
    const struct {
        UINT command;
        const wchar_t* text;
    } cases[] = {
        // 'B' (0x42) sorts before 'O'; plain B (flags 1) before Ctrl+Shift+B (flags 0x0D);
        // the doubled entry counts once.
        {ID_FILE_OPEN, L"66, C+S+66, C+79"},
        {ID_OPTIONS_VOLUME_MUTE, L"118"},
        {ID_FILE_PROP, L""},
    };
    for (const auto& c : cases) {
        // The table is passed with its length, 5, and has no end mark. A command that occurs in no
        // entry must give an empty text.
        EXPECT_EQ(CQ_AccelTableShortcuts::TextOfCommand(table, 5, c.command, &NamedKeys), c.text);
    }

    // Over a real table handle, which the frame may replace at any time.
    HACCEL handle = ::CreateAcceleratorTableW(const_cast<ACCEL*>(table), 5);
    ASSERT_NE(handle, nullptr);
    // The object gets the address of the handle variable, not the handle itself. It can then
    // follow a table that is exchanged later, but the variable has to live as long as the object
    // does.
    CQ_AccelTableShortcuts texts(&handle, &NamedKeys);
    EXPECT_EQ(texts.GetShortcutText(ID_OPTIONS_VOLUME_MUTE), L"118");
    ::DestroyAcceleratorTable(handle);
    // Destroying the table does not change the variable, which would go on holding a dead handle.
    // Setting it to null is what tells the object that there is no table, and the text then
    // becomes empty.
    handle = nullptr;
    EXPECT_EQ(texts.GetShortcutText(ID_OPTIONS_VOLUME_MUTE), L"");
}

// ---- image strips ----

// A 32-bit DIB whose pixel (x, y) holds x + 1000 * y, top row first in y whatever the
// orientation of its rows in memory.
HBITMAP MakeNumberedBitmap(int width, int height, bool topDown)
{
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    // A negative height in the header makes a DIB whose first row in memory is the top one; a
    // positive height stores the bottom row first.
    info.bmiHeader.biHeight = topDown ? -height : height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap == nullptr) {
        return nullptr;
    }
    // At 32 bits a pixel each row is a whole number of DWORDs, so rows have no padding and row *
    // width + x finds the pixel directly.
    auto* pixels = static_cast<DWORD*>(bits);
    for (int y = 0; y < height; ++y) {
        // In a bottom-up bitmap the top row is the last in memory: with a height of 16, y = 0 goes
        // to row 15 and y = 15 to row 0.
        const int row = topDown ? y : height - 1 - y;
        for (int x = 0; x < width; ++x) {
            // The widths used are far below 1000, so each value names exactly one position. Pixel
            // (5, 2) holds 2005, and a shifted column or a swapped row shows up as a wrong number.
            pixels[row * width + x] = static_cast<DWORD>(x + 1000 * y);
        }
    }
    // The caller owns the bitmap and has to delete it.
    return bitmap;
}

// Pixels of a bitmap, top row first.
std::vector<DWORD> ReadTopDown(HBITMAP bitmap, int* width, int* height)
{
    BITMAP header{};
    ::GetObjectW(bitmap, sizeof(header), &header);
    *width = header.bmWidth;
    *height = header.bmHeight < 0 ? -header.bmHeight : header.bmHeight;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = *width;
    // The negative height makes GetDIBits deliver the top row first however the bitmap stores its
    // rows, so the results for both orientations can be compared in the same way.
    info.bmiHeader.biHeight = -*height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    // One DWORD for each pixel is exactly what GetDIBits writes at 32 bits, since such rows need
    // no padding.
    std::vector<DWORD> pixels(static_cast<size_t>(*width) * static_cast<size_t>(*height));
    HDC dc = ::CreateCompatibleDC(nullptr);
    ::GetDIBits(dc, bitmap, 0, static_cast<UINT>(*height), pixels.data(), &info, DIB_RGB_COLORS);
    ::DeleteDC(dc);
    return pixels;
}

TEST(SplitBitmapInTwo, HalvesKeepTheirPixelsAndRowOrder)
{
    // The sizes cover the smallest strip that can be split, even and odd widths, and heights that
    // are not powers of two.
    const struct {
        int width;
        int height;
    } sizes[] = {{2, 1}, {3, 1}, {32, 16}, {33, 16}, {17, 5}, {64, 7}};
    for (const auto& size : sizes) {
        for (bool topDown : {true, false}) {
            SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height) +
                         (topDown ? " top-down" : " bottom-up"));
            HBITMAP source = MakeNumberedBitmap(size.width, size.height, topDown);
            ASSERT_NE(source, nullptr);
            // The split hands over two new bitmaps which belong to the caller. They are deleted
            // apart from the source, which the split leaves intact.
            HBITMAP halves[2] = {nullptr, nullptr};
            ASSERT_TRUE(SplitBitmapInTwo(source, halves));
            // Integer division gives the width of each half: 33 becomes 16. For side 1 the pixel
            // (0, 2) then has to hold 0 + 16 + 2000 = 2016.
            const int half = size.width / 2;
            for (int side = 0; side < 2; ++side) {
                int w = 0;
                int h = 0;
                const std::vector<DWORD> pixels = ReadTopDown(halves[side], &w, &h);
                ASSERT_EQ(w, half);
                ASSERT_EQ(h, size.height);
                for (int y = 0; y < h; ++y) {
                    for (int x = 0; x < w; ++x) {
                        // An odd width's last column belongs to neither half.
                        ASSERT_EQ(pixels[static_cast<size_t>(y * w + x)],
                                  static_cast<DWORD>(x + side * half + 1000 * y))
                            << "side " << side << " at " << x << "," << y;
                    }
                }
                ::DeleteObject(halves[side]);
            }
            ::DeleteObject(source);
        }
    }
}

TEST(SplitBitmapInTwo, RefusesWhatCannotBeSplit)
{
    // Both places start with a value that is not null, so the checks after the first call prove
    // that a refused split clears them instead of leaving old handles behind.
    HBITMAP halves[2] = {reinterpret_cast<HBITMAP>(1), reinterpret_cast<HBITMAP>(1)};
    EXPECT_FALSE(SplitBitmapInTwo(nullptr, halves));
    EXPECT_EQ(halves[0], nullptr);
    EXPECT_EQ(halves[1], nullptr);
    // A strip one pixel wide has 1 / 2 = 0 columns for each half, so there is nothing to split
    // although the bitmap itself is valid.
    HBITMAP narrow = MakeNumberedBitmap(1, 4, true);
    EXPECT_FALSE(SplitBitmapInTwo(narrow, halves));
    EXPECT_EQ(halves[0], nullptr);
    // A missing output array has to be refused as well, without writing through the null pointer.
    EXPECT_FALSE(SplitBitmapInTwo(narrow, nullptr));
    ::DeleteObject(narrow);
}

TEST(SetMuteButtonImages, NormalAndCheckedPicturesFromTheStrip)
{
    // A null image manager is accepted and nothing is done, so this call only has to return.
    SetMuteButtonImages(nullptr);
    CUTKImageManager manager;
    // Images kept apart, not in a shared resource, so their pixels can be compared.
    manager.m_bUseResources = FALSE;
    SetMuteButtonImages(&manager);
    CUTKImageManagerIcon* icon = manager.GetImage(ID_MUTE_COMMAND, 16);
    ASSERT_NE(icon, nullptr);
    // Both handles are references to images held by the icon, and the icon came from the manager,
    // so the local manager has to stay alive while the pixels are compared.
    IconImageHandle& normal = icon->GetIcon();
    IconImageHandle& checked = icon->GetCheckedIcon();
    ASSERT_FALSE(normal.IsEmpty());
    ASSERT_FALSE(checked.IsEmpty());
    EXPECT_EQ(normal.GetExtent(), CSize(16, 16));
    EXPECT_EQ(checked.GetExtent(), CSize(16, 16));
    const BYTE* a = normal.GetBits();
    const BYTE* b = checked.GetBits();
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    // The muted picture carries a red cross where the sound waves are.
    EXPECT_NE(std::memcmp(a, b, 16 * 16 * 4), 0);
}

TEST(ShellBars, MainToolBarIconsAreCutOnePerCommand)
{
    CUTKImageManager manager;
    manager.m_bUseResources = FALSE;
    ASSERT_TRUE(manager.SetIconsFromToolBar(IDR_MAINFRAME, 131, 0));
    const UINT ids[] = {ID_FILE_NEW,        ID_FILE_OPEN,     ID_FILE_OPEN_URL,
                        ID_FILE_PROP,       ID_VIEW_VIDEO,    ID_VIEW_BM_VISIBLE,
                        ID_VIEW_SHOW_VOL,   ID_PLAY_GO_JUMP,  ID_OPTIONS_SETTINGS};
    // The pixels are copied out of the icons, which lets whole pictures be compared by value after
    // the loop.
    std::vector<std::vector<BYTE>> pictures;
    for (UINT id : ids) {
        SCOPED_TRACE(id);
        CUTKImageManagerIcon* icon = manager.GetImage(id, 16);
        ASSERT_NE(icon, nullptr);
        IconImageHandle& image = icon->GetIcon();
        ASSERT_EQ(image.GetExtent(), CSize(16, 16));
        const BYTE* bits = image.GetBits();
        ASSERT_NE(bits, nullptr);
        // A picture of 16 by 16 pixels at 4 bytes each takes 1024 bytes. The size check above has
        // to come first, because a smaller image would be read past its end.
        pictures.emplace_back(bits, bits + 16 * 16 * 4);
    }
    // Nine different pictures: no command got a separator's blank cell or a neighbour's.
    for (size_t a = 0; a < pictures.size(); ++a) {
        // Starting at a + 1 compares each pair once and no picture with itself: nine pictures make
        // 36 comparisons.
        for (size_t b = a + 1; b < pictures.size(); ++b) {
            EXPECT_NE(pictures[a], pictures[b]) << a << " and " << b;
        }
        EXPECT_NE(pictures[a], std::vector<BYTE>(16 * 16 * 4, 0)) << a << " is blank";
    }
}

// ---- the pane toolbar ----

TEST(ToolBarEx, ImagesOfAStripAreSquaresAsHighAsTheStrip)
{
    // The count is the width divided by the height, rounded down: 64 / 16 is 4, and 15 / 16 is 0
    // because not even one square fits. A zero height must not lead to a division, and a negative
    // one has to give 0, not -4.
    const struct {
        int width;
        int height;
        int count;
    } cases[] = {{64, 16, 4}, {32, 16, 2}, {16, 16, 1}, {15, 16, 0}, {64, 0, 0}, {0, 16, 0},
                 {64, -16, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(ToolBarEx::ImageCountOfStrip(c.width, c.height), c.count)
            << c.width << "x" << c.height;
    }
}

// A pane frame with the placeholder a pane bar is made in place of.
class ToolBarExInPlace : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A frame window deletes its object when its window is destroyed, so it has to come from
        // the heap and is never deleted by the fixture.
        frame = new CFrameWnd();
        ASSERT_TRUE(
            frame->Create(nullptr, L"pane", WS_OVERLAPPEDWINDOW, CRect(50, 50, 450, 350)));
        ASSERT_TRUE(placeholder.Create(L"STATIC", L"", WS_CHILD | WS_VISIBLE,
                                       CRect(20, 30, 40, 40), frame, 1849));
    }
    void TearDown() override
    {
        // A test may already have closed the frame, so its window is destroyed only if it still
        // exists. The bars are locals of the tests and are gone before this runs.
        if (frame->GetSafeHwnd() != nullptr) {
            frame->DestroyWindow();
        }
    }
    CFrameWnd* frame = nullptr;  // deletes itself with its window
    CWnd placeholder;
};

TEST_F(ToolBarExInPlace, TakesThePlaceholdersCornerAndItsImages)
{
    ToolBarEx bar;
    ASSERT_TRUE(bar.CreateInPlace(frame, &placeholder, 142, 144));
    EXPECT_FALSE(placeholder.IsWindowVisible());
    CRect rc;
    bar.GetWindowRect(&rc);
    // GetWindowRect answers in screen coordinates, while the placeholder was placed in those of
    // the frame's client area. Only after this conversion can the corner be compared with (20,
    // 30).
    frame->ScreenToClient(&rc);
    EXPECT_EQ(rc.TopLeft(), CPoint(20, 30));
    auto list = reinterpret_cast<HIMAGELIST>(bar.SendMessage(TB_GETIMAGELIST));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(ImageList_GetImageCount(list), 2);
    // A missing strip leaves the images as they are.
    EXPECT_FALSE(bar.SetImages(4321));
    // The same handle proves that the failed call neither replaced nor dropped the list that was
    // already set.
    EXPECT_EQ(reinterpret_cast<HIMAGELIST>(bar.SendMessage(TB_GETIMAGELIST)), list);
    EXPECT_TRUE(bar.SetImages(150));
    // The list is asked for again because the successful call may have installed a new one. A
    // count of 1, not 3, shows that the new strip replaces the earlier two images and is not added
    // to them.
    list = reinterpret_cast<HIMAGELIST>(bar.SendMessage(TB_GETIMAGELIST));
    EXPECT_EQ(ImageList_GetImageCount(list), 1);
}

// A named callback, not a lambda: the 32-bit build needs the system's calling convention.
BOOL CALLBACK CountTipWindow(HWND window, LPARAM counted)
{
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    // Window class names do not depend on upper or lower case, so they are compared without regard
    // to it.
    if (lstrcmpiW(name, TOOLTIPS_CLASSW) == 0) {
        ++*reinterpret_cast<int*>(counted);
    }
    // TRUE keeps the enumeration going; FALSE would stop it at the first window and spoil the
    // count.
    return TRUE;
}

// Tip windows of this thread.
int ThreadTipWindows()
{
    int count = 0;
    // The enumeration visits the thread's windows that are not children, which includes tip
    // windows as they are popups. The address of the counter travels through the LPARAM and is
    // used only during this call.
    EnumThreadWindows(GetCurrentThreadId(), CountTipWindow, reinterpret_cast<LPARAM>(&count));
    return count;
}

TEST_F(ToolBarExInPlace, TipsMadeAsTheMouseComesAndShownOverAnInactiveWindow)
{
    // Tips left by other windows of the thread are counted beforehand, so only the difference made
    // by the new bar matters.
    const int before = ThreadTipWindows();
    ToolBarEx bar;
    ASSERT_TRUE(bar.CreateInPlace(frame, &placeholder, 142, 144));
    // Making the bar makes no top-level tip window of its own (one more window the start-up
    // would wait for).
    EXPECT_EQ(ThreadTipWindows(), before);
    // The message is sent straight to the bar, so it is handled before the call returns and needs
    // no real pointer over the window.
    bar.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(3, 3));
    auto tips = reinterpret_cast<HWND>(bar.SendMessage(TB_GETTOOLTIPS));
    ASSERT_NE(tips, nullptr);
    // TTS_ALWAYSTIP is the style that lets a tip appear while the window owning the tool is
    // inactive.
    EXPECT_NE(GetWindowLongW(tips, GWL_STYLE) & TTS_ALWAYSTIP, 0);
    // A later move leaves the tips as they are.
    bar.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    EXPECT_EQ(reinterpret_cast<HWND>(bar.SendMessage(TB_GETTOOLTIPS)), tips);
}

// ---- video overlays ----

// Moves, sizes, shows and hides of one window seen by the thread.
struct PlacementCounter {
    // A hook procedure gets no pointer to an object, so the watched window and the count are
    // static. Only one counter may therefore exist at a time, which the scopes in the test below
    // keep to.
    static inline HWND watched = nullptr;
    static inline int changes = 0;
    static LRESULT CALLBACK Hook(int code, WPARAM wp, LPARAM lp)
    {
        const auto* call = reinterpret_cast<const CWPSTRUCT*>(lp);
        // The code is checked first, because lp points to a CWPSTRUCT only for HC_ACTION. The hook
        // sees sent messages before the window does, so a change is counted as it is requested.
        if (code == HC_ACTION && call->hwnd == watched && call->message == WM_WINDOWPOSCHANGING) {
            const auto* pos = reinterpret_cast<const WINDOWPOS*>(call->lParam);
            // A request counts if it may move or size the window, meaning that at least one of the
            // two "no" flags is missing, or if it shows or hides it. A pure change of stacking
            // order, with both flags set and neither show nor hide, is not counted.
            if ((pos->flags & (SWP_NOMOVE | SWP_NOSIZE)) != (SWP_NOMOVE | SWP_NOSIZE) ||
                (pos->flags & (SWP_SHOWWINDOW | SWP_HIDEWINDOW)) != 0) {
                ++changes;
            }
        }
        // The call is passed on to the next hook whatever was counted, so the counter only
        // observes.
        return CallNextHookEx(nullptr, code, wp, lp);
    }
    // The hook is limited to this thread, which is why no module handle is needed. Constructing a
    // counter also sets the shared count back to zero, so each scope starts afresh.
    explicit PlacementCounter(HWND window)
        : hook(SetWindowsHookExW(WH_CALLWNDPROC, Hook, nullptr, GetCurrentThreadId()))
    {
        watched = window;
        changes = 0;
    }
    ~PlacementCounter() { UnhookWindowsHookEx(hook); }
    // A copy would remove the same hook a second time in its destructor.
    PlacementCounter(const PlacementCounter&) = delete;
    PlacementCounter& operator=(const PlacementCounter&) = delete;
    HHOOK hook;
};

TEST(VideoOverlay, FollowsItsTargetAndIsNotMovedWhenAlreadyInPlace)
{
    if (!VideoOverlay::Needed()) {
        GTEST_SKIP() << "overlays are made under Wine only";
    }
    CWnd frame;
    ASSERT_TRUE(frame.CreateEx(0, AfxRegisterWndClass(0), L"overlay host",
                               WS_OVERLAPPEDWINDOW | WS_VISIBLE, 60, 60, 400, 300, nullptr,
                               nullptr));
    CWnd target;
    ASSERT_TRUE(target.Create(L"STATIC", L"", WS_CHILD | WS_VISIBLE, CRect(10, 10, 110, 90),
                              &frame, 1));
    VideoOverlay overlay;
    ASSERT_TRUE(overlay.Attach(&target));
    // The rectangle the overlay has to cover: the target's client area in screen coordinates. It
    // is worked out at each call, so it follows the target through the steps.
    auto targetRect = [&target] {
        CRect rc;
        target.GetClientRect(&rc);
        target.ClientToScreen(&rc);
        return rc;
    };
    VideoOverlay::PlaceAll(frame.m_hWnd);
    CRect placed;
    overlay.GetWindowRect(&placed);
    EXPECT_TRUE(overlay.IsWindowVisible());
    EXPECT_EQ(placed, targetRect());
    {
        // Another layout that leaves the target where it is leaves the video alone.
        const PlacementCounter counter(overlay.m_hWnd);
        VideoOverlay::PlaceAll(frame.m_hWnd);
        VideoOverlay::PlaceAll(frame.m_hWnd);
        EXPECT_EQ(PlacementCounter::changes, 0);
    }
    struct Step {
        CRect place;  // of the target in the frame; empty: hidden
        bool shown;
    };
    // Going from one step to the next, the target moves and grows, hides in place, shows in place,
    // then moves and shrinks. Each step needs exactly one change of the overlay, including the two
    // whose rectangle stays the same.
    const Step steps[] = {{CRect(30, 20, 150, 120), true},
                          {CRect(30, 20, 150, 120), false},
                          {CRect(30, 20, 150, 120), true},
                          {CRect(5, 5, 45, 35), true}};
    for (const Step& step : steps) {
        target.SetWindowPos(nullptr, step.place.left, step.place.top, step.place.Width(),
                            step.place.Height(),
                            SWP_NOZORDER | SWP_NOACTIVATE |
                                (step.shown ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
        // The counter starts after the target has been moved, so it sees only what PlaceAll does
        // to the overlay.
        const PlacementCounter counter(overlay.m_hWnd);
        VideoOverlay::PlaceAll(frame.m_hWnd);
        EXPECT_EQ(PlacementCounter::changes, 1) << step.place.left << " " << step.shown;
        EXPECT_EQ(overlay.IsWindowVisible() != FALSE, step.shown);
        // The position matters only while the overlay is shown; for a hidden one just the
        // visibility is checked.
        if (step.shown) {
            overlay.GetWindowRect(&placed);
            EXPECT_EQ(placed, targetRect());
        }
    }
    // The overlay lets go of its target before the frame, and the target with it, is destroyed.
    overlay.Detach();
    frame.DestroyWindow();
}

// ---- docking: stored layout and exact pane size ----

class DockHost : public CFrameWnd {
public:
    BOOL CreateHost()
    {
        if (!Create(nullptr, L"dock host", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                    CRect(40, 40, 840, 640))) {
            return FALSE;
        }
        // AFX_IDW_PANE_FIRST is the id under which a frame finds the view that fills the space
        // left over by its bars.
        if (!m_view.CreateEx(0, L"STATIC", L"view", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10),
                             this, AFX_IDW_PANE_FIRST)) {
            return FALSE;
        }
        if (!m_manager.InstallDockingPanes(this)) {
            return FALSE;
        }
        m_manager.SetTheme(3);
        ShowWindow(SW_SHOWNORMAL);
        for (int id : {4000, 4001, 4002}) {
            // The pane windows are created hidden, and the id minus 4000 gives the place in
            // m_windows: 4002 uses m_windows[2].
            m_windows[id - 4000].Create(L"STATIC", L"pane", WS_CHILD, CRect(0, 0, 10, 10), this,
                                        static_cast<UINT>(id));
        }
        m_manager.CreatePane(4001, CRect(0, 0, 200, 120), 1);
        m_manager.CreatePane(4002, CRect(0, 0, 200, 100), 3);
        m_manager.CreatePane(4000, CRect(0, 0, 180, 200), 1);
        AttachWindows();
        return TRUE;
    }
    // What the player's frame does when a pane asks for its window: a layout just taken has
    // panes without windows.
    void AttachWindows()
    {
        for (int id : {4000, 4001, 4002}) {
            CUTKDockingPane* pane = m_manager.FindPane(id);
            // A pane may be absent from a layout or may still have its window. Only panes that
            // exist without one get it, so the function can be called again after each SetLayout.
            if (pane != nullptr && !pane->HasWindow()) {
                pane->Attach(&m_windows[id - 4000]);
            }
        }
        // The frame is laid out first, then the panes within it, and last the waiting messages are
        // handled. Rectangles read after this call are the settled ones.
        RecalcLayout();
        m_manager.RecalcFrameLayout(nullptr, FALSE);
        Pump();
    }
    void Destroy()
    {
        // The docking manager goes before the frame on which its panes are installed.
        m_manager.DestroyWindow();
        DestroyWindow();
    }
    CRect PaneWindowRect(int id)
    {
        CRect rc;
        m_windows[id - 4000].GetWindowRect(&rc);
        return rc;
    }

    CQ_DockingPaneManager m_manager;
    CWnd m_view;
    CWnd m_windows[3];

protected:
    // The host lives on the test's stack: a frame's own end deletes it, this one must not.
    void PostNcDestroy() override {}
};

TEST(DockingLayout, SavedEntryComesBackAndADamagedOneIsRefusedWhole)
{
    // This is a reference into the application's settings, not a copy. The list is emptied here
    // and again at the end so that no layout passes from one test to another.
    TypedValue& layouts = AppSettings().Item(SETT_CQ_DockingLayouts);
    layouts.SetListSize(0);
    DockHost host;
    ASSERT_TRUE(host.CreateHost());

    // Nothing stored: nothing read, the panes keep their places.
    {
        CQ_DockingPaneLayout layout(&host.m_manager);
        EXPECT_FALSE(LoadMainDockingLayout(&layout, layouts));
    }
    // An entry with another name must not be taken for the main layout, even when it is the only
    // one there.
    SetNamedText(layouts, L"Other", L"(x)");
    {
        CQ_DockingPaneLayout layout(&host.m_manager);
        EXPECT_FALSE(LoadMainDockingLayout(&layout, layouts));
    }

    // Saving appends the entry "Main" beside the other one.
    {
        CQ_DockingPaneLayout layout(&host.m_manager);
        host.m_manager.GetLayout(&layout);
        SaveMainDockingLayout(&layout, layouts);
    }
    // Saving has added one entry and kept "Other", so a save does not clear the list.
    EXPECT_EQ(layouts.ListCount(), 2u);
    const std::wstring saved = GetMainLayoutText(layouts);
    ASSERT_FALSE(saved.empty());
    // Setting SHELL_TEST_DUMP prints the stored text to the error output, for looking at the
    // format by hand; the test result does not depend on it.
    if (std::getenv("SHELL_TEST_DUMP")) {
        std::fwprintf(stderr, L"%ls\n", saved.c_str());
    }
    EXPECT_EQ(saved.front(), L'(');

    // The volume pane closed; the stored layout brings it back where it was.
    const CRect volumeBefore = host.PaneWindowRect(4002);
    host.m_manager.ClosePane(4002);
    Pump();
    // This makes sure the pane was really closed. Otherwise its return below could be explained by
    // the close having had no effect.
    ASSERT_TRUE(host.m_manager.FindPane(4002)->IsClosed());
    {
        CQ_DockingPaneLayout layout(&host.m_manager);
        ASSERT_TRUE(LoadMainDockingLayout(&layout, layouts));
        host.m_manager.SetLayout(&layout);
    }
    // Panes brought back by the layout need their windows before anything can be measured, since
    // PaneWindowRect reads the attached window and not the pane.
    host.AttachWindows();
    ASSERT_FALSE(host.m_manager.FindPane(4002)->IsClosed());
    const CRect volumeAfter = host.PaneWindowRect(4002);
    EXPECT_EQ(volumeAfter, volumeBefore)
        << volumeAfter.left << "," << volumeAfter.top << "," << volumeAfter.right << ","
        << volumeAfter.bottom << " vs " << volumeBefore.left << "," << volumeBefore.top << ","
        << volumeBefore.right << "," << volumeBefore.bottom;

    // Saved again, the text is the same: nothing is lost on the way through the settings.
    {
        CQ_DockingPaneLayout layout(&host.m_manager);
        host.m_manager.GetLayout(&layout);
        SaveMainDockingLayout(&layout, layouts);
    }
    EXPECT_EQ(GetMainLayoutText(layouts), saved);

    // Damaged entries: cut short, not a text form, a pane id changed into a duplicate.
    std::wstring duplicate = saved;
    // The id is searched for as plain text and its first occurrence is exchanged. The result still
    // has the form of a layout and its full length, but names pane 4000 twice.
    const size_t at = duplicate.find(L"4002");
    ASSERT_NE(at, std::wstring::npos);
    duplicate.replace(at, 4, L"4000");
    const std::wstring damaged[] = {saved.substr(0, saved.size() / 2), L"not a layout",
                                    duplicate};
    for (const std::wstring& text : damaged) {
        // At most 40 characters of the damaged text go into the trace, enough to tell the cases
        // apart without filling the log with a whole layout.
        SCOPED_TRACE(std::string(text.begin(), text.begin() + std::min<size_t>(text.size(), 40)));
        SetNamedText(layouts, L"Main", text.c_str());
        CQ_DockingPaneLayout layout(&host.m_manager);
        EXPECT_FALSE(LoadMainDockingLayout(&layout, layouts));
        // A refused layout must also report itself as invalid, so nothing read before the error
        // can be taken for a usable layout.
        EXPECT_FALSE(layout.IsValid());
    }
    host.Destroy();
    layouts.SetListSize(0);
}

TEST(DockingLayout, ALayoutOfPanesThePlayerHasNotIsRefusedAndNotSavedBack)
{
    TypedValue& layouts = AppSettings().Item(SETT_CQ_DockingLayouts);
    layouts.SetListSize(0);
    // The player's own layout, as every exit stores it.
    std::wstring own;
    {
        // Each host lives in its own block, so the first is destroyed before the next creates
        // panes with the same ids.
        DockHost host;
        ASSERT_TRUE(host.CreateHost());
        CQ_DockingPaneLayout layout(&host.m_manager);
        host.m_manager.GetLayout(&layout);
        SaveMainDockingLayout(&layout, layouts);
        own = GetMainLayoutText(layouts);
        host.Destroy();
    }
    // A valid layout that also holds 300 panes the player never makes (made here by a host
    // that has them).
    std::wstring foreign;
    {
        DockHost host;
        ASSERT_TRUE(host.CreateHost());
        for (int id = 5000; id < 5300; ++id) {
            // 1 + id % 3 spreads the panes over the values 1 to 3: 5000 gives 3, 5001 gives 1 and
            // 5002 gives 2.
            host.m_manager.CreatePane(id, CRect(0, 0, 100, 100), 1 + id % 3);
        }
        CQ_DockingPaneLayout layout(&host.m_manager);
        host.m_manager.GetLayout(&layout);
        SaveMainDockingLayout(&layout, layouts);
        foreign = GetMainLayoutText(layouts);
        host.Destroy();
    }
    // This guards the test itself: a layout of 303 panes has to be far longer than one of three.
    // If the extra panes had not been stored, the refusal below would prove nothing.
    ASSERT_GT(foreign.size(), own.size() * 20);
    // The player's frame: the stored layout is refused whole, the panes keep their places, and
    // the exit stores the player's own layout, not the foreign one again.
    DockHost host;
    ASSERT_TRUE(host.CreateHost());
    {
        CQ_DockingPaneLayout layout(&host.m_manager);
        // The settings still hold the text with the extra panes, because the second save replaced
        // the first one under the same name.
        EXPECT_FALSE(LoadMainDockingLayout(&layout, layouts));
        EXPECT_FALSE(layout.IsValid());
    }
    {
        CQ_DockingPaneLayout layout(&host.m_manager);
        host.m_manager.GetLayout(&layout);
        SaveMainDockingLayout(&layout, layouts);
    }
    // The text was taken from a different host built by the same steps, so equality shows that the
    // refused load left no trace in this one.
    EXPECT_EQ(GetMainLayoutText(layouts), own);
    // Refusing the layout must not create any of its panes in the manager either.
    EXPECT_EQ(host.m_manager.FindPane(5000), nullptr);
    host.Destroy();
    layouts.SetListSize(0);
}

TEST(SetPaneSize, ExactSizeEvenAgainstTheLimitsWhichComeBack)
{
    DockHost host;
    ASSERT_TRUE(host.CreateHost());
    CUTKDockingPane* pane = host.m_manager.FindPane(4000);
    ASSERT_NE(pane, nullptr);
    // The user's limits forbid the width asked for.
    pane->m_ptMinTrackSize = CPoint(260, 0);
    pane->m_ptMaxTrackSize = CPoint(400, 32000);
    // The width of 150 lies below the minimum of 260, so it can be reached only if the limits are
    // set aside while the pane is sized. The checks that follow make sure both limits are back
    // afterwards.
    CQ_DockingPaneManager::SetPaneSize(&host.m_manager, pane, 150, 200);
    Pump();
    EXPECT_EQ(host.PaneWindowRect(4000).Width(), 150);
    EXPECT_EQ(pane->m_ptMinTrackSize, CPoint(260, 0));
    EXPECT_EQ(pane->m_ptMaxTrackSize, CPoint(400, 32000));
    // The second size grows the pane from 150 to 230, which is still below the minimum, so the
    // exact width is tested in both directions.
    CQ_DockingPaneManager::SetPaneSize(&host.m_manager, pane, 230, 200);
    Pump();
    EXPECT_EQ(host.PaneWindowRect(4000).Width(), 230);
    // A null pane changes nothing.
    CQ_DockingPaneManager::SetPaneSize(&host.m_manager, nullptr, 10, 10);
    EXPECT_EQ(host.PaneWindowRect(4000).Width(), 230);
    host.Destroy();
}

}  // namespace
