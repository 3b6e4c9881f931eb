// Dialog bar on real windows: the hosted window inside the client borders (from the top border
// without a caption), the player's bottom bar (flags 66, no caption) across the frame, resizes
// under the minimum ignored, the sizing edges, the caption's active state following focus, and
// a bar list holding a dialog bar through an archive and an XML document.
#include "platform/framework/CArchive.h"
#include "platform/framework/CComPtr.h"
#include "platform/framework/CMemFile.h"
#include "platform/framework/frame/AfxFrameDefs.h"
#include "platform/framework/frame/CFrameWnd.h"
#include "toolkit/commandbars/CUTKCommandBarList.h"
#include "toolkit/commandbars/CUTKCommandBars.h"
#include "toolkit/commandbars/CUTKCommandBarsState.h"
#include "toolkit/commandbars/CUTKDialogBar.h"
#include "toolkit/commandbars/CUTKDockBar.h"
#include "toolkit/common/CUTKPropExchangeArchive.h"
#include "toolkit/common/CUTKPropExchangeXMLNode.h"
#include "toolkit/controls/CUTKControl.h"
#include "toolkit/controls/CUTKControls.h"

#include <windows.h>
#include <msxml2.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// A frame with a top and a bottom dock bar and one dialog bar, without a manager. The constructor
// stops before the bar has a window, so a test can set its size and caption first; Dock then
// creates the window, hosts an edit control in it and lays the frame out.
class DialogHost {
public:
    DialogHost()
    {
        m_frame = new CFrameWnd;
        m_frame->Create(nullptr, L"dialog bar host", WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_CLIPCHILDREN,
                        CRect(30, 30, 630, 430));
        const DWORD styles[2] = {CBRS_TOP, CBRS_BOTTOM};
        for (int i = 0; i < 2; ++i) {
            m_docks[i] = new CUTKDockBar;
            m_docks[i]->Create(m_frame, WS_CHILD | WS_VISIBLE | styles[i], 0xE81B + i);
        }
        m_bar = new CUTKDialogBar;
        m_bar->SetTitle(L"Panel");
    }
    ~DialogHost()
    {
        // The bar's window goes before its dock, and the docks are deleted while their parent, the
        // frame, still exists. The frame comes last and deletes itself.
        m_bar->DestroyWindow();
        m_bar->InternalRelease();
        for (CUTKDockBar* dock : m_docks)
            delete dock;
        m_frame->DestroyWindow();
    }
    DialogHost(const DialogHost&) = delete;
    DialogHost& operator=(const DialogHost&) = delete;

    // Docks the bar at a side (0 top, 1 bottom) with a child window of its own.
    void Dock(int position, DWORD flags)
    {
        m_bar->SetFlags(flags);
        m_bar->SetBarPosition(position);
        // ASSERT_TRUE needs a function that returns void, and on failure it leaves this helper
        // alone: the calling test goes on, with m_child still null.
        ASSERT_TRUE(m_bar->Create(m_docks[position], FALSE));
        // The size of 10 by 10 is a placeholder; once SetChild has made this the hosted window,
        // layout fits it between the bar's borders.
        m_child = ::CreateWindowExW(0, L"EDIT", L"hosted", WS_CHILD | WS_VISIBLE | WS_BORDER, 0, 0, 10, 10,
                                    m_bar->GetSafeHwnd(), nullptr, nullptr, nullptr);
        m_docks[position]->DockBar(m_bar, nullptr);
        // SetChild takes a CWnd, so the handle is wrapped for the call. Detach must follow before
        // child goes out of scope, because the CWnd destructor would destroy the window it is
        // attached to.
        CWnd child;
        child.Attach(m_child);
        m_bar->SetChild(&child);
        child.Detach();
        m_frame->RecalcLayout();
    }
    // Measured in the bar's client coordinates, so the offsets are the borders themselves: a left
    // of 3 means a border of 3.
    CRect ChildRect() const
    {
        CRect rc;
        ::GetWindowRect(m_child, &rc);
        ::MapWindowPoints(nullptr, m_bar->GetSafeHwnd(), reinterpret_cast<LPPOINT>(&rc), 2);
        return rc;
    }
    CRect BarRectInFrame() const
    {
        CRect rc;
        ::GetWindowRect(m_bar->GetSafeHwnd(), &rc);
        ::MapWindowPoints(nullptr, m_frame->GetSafeHwnd(), reinterpret_cast<LPPOINT>(&rc), 2);
        return rc;
    }

    CFrameWnd* m_frame = nullptr;
    CUTKDockBar* m_docks[2] = {};
    CUTKDialogBar* m_bar = nullptr;
    HWND m_child = nullptr;
};

} // namespace

TEST(DialogBar, Defaults)
{
    CUTKDialogBar bar;
    EXPECT_TRUE(bar.IsDialogBar());
    EXPECT_TRUE(bar.IsCaptionVisible());
    EXPECT_TRUE(bar.IsResizable());
    EXPECT_EQ(bar.GetMinimumSize(), CSize(50, 50));
    EXPECT_EQ(bar.GetDockingClientSize(), CSize(200, 200));
    EXPECT_EQ(bar.GetFloatingClientSize(), CSize(200, 200));
    // The caption height is worked out by layout, and none has run yet, so it is 0 although the
    // caption counts as visible.
    EXPECT_EQ(bar.GetCaptionHeight(), 0);
    EXPECT_FALSE(bar.IsActive());
    EXPECT_NE(bar.GetCaptionPopupBar(), nullptr);
    EXPECT_EQ(bar.GetCaptionPopupBar()->GetPopupFlags(), 2u);
}

TEST(DialogBar, PlayerBottomBarWithoutCaptionSpansTheFrame)
{
    DialogHost host;
    host.m_bar->SetCaptionVisible(FALSE);
    // The width of 300 does not show in the result: flags 66 are 0x42 and contain bit 0x40, which
    // stretches the bar across its row. The height of 40 does count.
    host.m_bar->SetSize(300, 40);
    host.Dock(1, 66);
    CRect client;
    host.m_frame->GetClientRect(&client);
    // 46 is the client height of 40 plus a border of 3 above and below. The child's bottom of 43,
    // checked further down, is the top border plus the 40.
    EXPECT_EQ(host.BarRectInFrame(), CRect(0, client.bottom - 46, client.right, client.bottom));
    EXPECT_EQ(host.m_bar->GetCaptionHeight(), 0);
    // The child starts at the top border and fills the client less the borders.
    EXPECT_EQ(host.ChildRect(), CRect(3, 3, client.right - 3, 43));

    // After the frame is resized too.
    host.m_frame->SetWindowPos(nullptr, 0, 0, 500, 360, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    host.m_frame->RecalcLayout();
    host.m_frame->GetClientRect(&client);
    EXPECT_EQ(host.BarRectInFrame(), CRect(0, client.bottom - 46, client.right, client.bottom));
    EXPECT_EQ(host.ChildRect(), CRect(3, 3, client.right - 3, 43));
}

TEST(DialogBar, CaptionStripAboveTheChild)
{
    DialogHost host;
    host.m_bar->SetSize(240, 60);
    // 0x3F leaves out bit 0x40, so the bar keeps its own width instead of filling the row.
    host.Dock(0, 0x3F);
    const int caption = host.m_bar->GetCaptionHeight();
    EXPECT_GT(caption, 3);
    CRect borders;
    host.m_bar->GetClientBorders(borders);
    EXPECT_EQ(borders, CRect(3, caption, 3, 3));
    // The window is the client size plus the borders, so the child gets exactly that size.
    EXPECT_EQ(host.BarRectInFrame().Size(), CSize(246, 60 + caption + 3));
    // The child is 240 by 60, the size set above: its right edge of 243 is the left border of 3
    // plus 240, and its top is the caption height.
    EXPECT_EQ(host.ChildRect(), CRect(3, caption, 243, caption + 60));

    // The caption control spans to the hide button, which sits at the right of the caption.
    CUTKControls* controls = host.m_bar->GetControls();
    CUTKControl* hide = nullptr;
    CUTKControl* title = nullptr;
    for (int i = 0; i < controls->GetCount(); ++i) {
        if (controls->GetAt(i)->GetID() == CUTKToolBar::kHideButtonId)
            hide = controls->GetAt(i);
        if (controls->GetAt(i)->GetID() == CUTKDialogBar::kCaptionPopupId)
            title = controls->GetAt(i);
    }
    ASSERT_NE(hide, nullptr);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(hide->GetRect().Size(), CSize(16, 16));
    EXPECT_EQ(hide->GetRect().right, 246 - 3);
    EXPECT_EQ(title->GetRect().right, hide->GetRect().left);
    // No caption was set, so the bar's title is shown; the text given to SetCaption below replaces
    // it.
    EXPECT_EQ(CString(title->GetCaption()), CString(L"Panel"));
    EXPECT_FALSE(static_cast<CUTKDialogBar::CControlCaptionPopup*>(title)->HasPopup())
        << "an empty caption popup shows no triangle";
    EXPECT_TRUE(title->SetPopuped(TRUE)) << "and opening it does nothing, successfully";

    // Not closeable: the hide button goes and the caption spans to the right border.
    host.m_bar->SetCloseable(FALSE);
    host.m_bar->SetCaption(L"Hosted panel");
    host.m_bar->CalcDockingLayout(32000, LM_HORZ | LM_HORZDOCK);
    EXPECT_FALSE(hide->IsVisible());
    // With the button hidden, the title reaches the right border at 243. Before, it ended at the
    // button's left edge, 243 - 16 = 227.
    EXPECT_EQ(title->GetRect().right, 246 - 3);
    EXPECT_EQ(CString(title->GetCaption()), CString(L"Hosted panel"));
}

TEST(DialogBar, ResizesBelowTheMinimumIgnored)
{
    DialogHost host;
    host.m_bar->SetBarPosition(utkBarFloating);
    ASSERT_TRUE(host.m_bar->Create(host.m_frame, TRUE));
    // The caption height is 0 until a layout has run, so the lambda runs one first; the height
    // goes into the expected sizes below.
    const int caption = [&] {
        host.m_bar->CalcDynamicLayout(-1, LM_HORZ | LM_COMMIT);
        return host.m_bar->GetCaptionHeight();
    }();
    host.m_bar->OnResize(100, 100, 400, 300, HTBOTTOMRIGHT);
    const CSize floating = host.m_bar->GetFloatingClientSize();
    // The client size is the window less its borders: 300 - 3 - 3 gives 294, and the height of 200
    // loses the caption and the bottom border.
    EXPECT_EQ(floating, CSize(300 - 6, 200 - caption - 3));
    CRect window;
    host.m_bar->GetWindowRect(&window);
    EXPECT_EQ(window, CRect(100, 100, 400, 300)) << "the size it was given, no drift";

    // The minimum of 50 by 50 is held against the window, not its client area. 149 - 100 is 49,
    // one short, and is refused; 150 - 100 is exactly 50 and is applied.
    struct Case {
        CRect rc;
        BOOL applied;
    } cases[] = {
        {CRect(100, 100, 149, 300), FALSE},
        {CRect(100, 100, 400, 149), FALSE},
        {CRect(100, 100, 150, 150), TRUE},
        {CRect(100, 100, 10, 10), FALSE},  // inverted
    };
    for (const Case& c : cases) {
        // Puts the bar back to 300 by 200 before the case, so a refused resize shows as that
        // rectangle and the cases do not depend on their order.
        host.m_bar->OnResize(100, 100, 400, 300, HTBOTTOMRIGHT);
        host.m_bar->OnResize(c.rc.left, c.rc.top, c.rc.right, c.rc.bottom, HTBOTTOMRIGHT);
        host.m_bar->GetWindowRect(&window);
        EXPECT_EQ(window, c.applied ? c.rc : CRect(100, 100, 400, 300)) << c.rc.right << "x" << c.rc.bottom;
    }

    // Docked, the edge decides which client size changes.
    DialogHost docked;
    docked.m_bar->SetSize(200, 80);
    docked.Dock(0, 0x3F);
    // HTRIGHT takes just the width, 300 - 6 = 294. The rectangle's height of 120 is left out, so
    // the client stays 80 high.
    docked.m_bar->OnResize(0, 0, 300, 120, HTRIGHT);
    EXPECT_EQ(docked.m_bar->GetDockingClientSize(), CSize(294, 80));
    const int dockedCaption = docked.m_bar->GetCaptionHeight();
    // HTBOTTOM takes just the height, and the width of 294 from the step before stays.
    docked.m_bar->OnResize(0, 0, 300, 150, HTBOTTOM);
    EXPECT_EQ(docked.m_bar->GetDockingClientSize(), CSize(294, 150 - dockedCaption - 3));
    docked.m_bar->OnResize(0, 0, 40, 150, HTRIGHT);
    EXPECT_EQ(docked.m_bar->GetDockingClientSize().cx, 294);
}

TEST(DialogBar, SizingEdgesByPosition)
{
    const CRect window(100, 100, 300, 200);
    // Floating, the bar can be sized at its four edges and four corners. Docked, it is the edge
    // facing into the frame, and for a top bar the right end too unless flag 0x40 stretches it.
    // The points near an edge lie 1 or 2 pixels inside it; a result of 0 means no sizing there.
    struct Case {
        int position;
        DWORD flags;
        CPoint pt;
        int want;
    } cases[] = {
        {utkBarFloating, 0, {101, 101}, HTTOPLEFT},
        {utkBarFloating, 0, {200, 101}, HTTOP},
        {utkBarFloating, 0, {298, 101}, HTTOPRIGHT},
        {utkBarFloating, 0, {101, 198}, HTBOTTOMLEFT},
        {utkBarFloating, 0, {200, 198}, HTBOTTOM},
        {utkBarFloating, 0, {298, 198}, HTBOTTOMRIGHT},
        {utkBarFloating, 0, {101, 150}, HTLEFT},
        {utkBarFloating, 0, {298, 150}, HTRIGHT},
        {utkBarFloating, 0, {200, 150}, 0},
        {utkBarBottom, 0, {200, 102}, HTTOP},
        {utkBarBottom, 0, {200, 198}, 0},
        {utkBarTop, 0, {200, 198}, HTBOTTOM},
        {utkBarTop, 0, {298, 150}, HTRIGHT},
        {utkBarTop, 0x40, {298, 150}, 0},   // stretched across its row
        {utkBarBottom, 0x40, {298, 150}, 0},
        {utkBarRight, 0, {101, 150}, HTLEFT},
        {utkBarRight, 0x40, {200, 198}, 0}, // stretched down its column
        {utkBarLeft, 0, {298, 150}, HTRIGHT},
        {utkBarLeft, 0, {200, 150}, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CUTKDialogBar::ResizeHitTest(window, c.pt, c.position, c.flags), c.want)
            << c.position << " " << c.flags << " " << c.pt.x << "," << c.pt.y;
}

TEST(DialogBar, FocusInsideMarksTheCaptionActive)
{
    DialogHost host;
    host.Dock(0, 0x3F);
    HWND outside = ::CreateWindowExW(0, L"EDIT", L"outside", WS_CHILD | WS_VISIBLE, 400, 300, 80, 20,
                                     host.m_frame->GetSafeHwnd(), nullptr, nullptr, nullptr);
    HWND combo = ::CreateWindowExW(0, L"COMBOBOX", L"", WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, 3, 30,
                                   100, 120, host.m_bar->GetSafeHwnd(), nullptr, nullptr, nullptr);
    ::SetForegroundWindow(host.m_frame->GetSafeHwnd());

    ::SetFocus(host.m_child);
    // The active state is brought up to date in the idle pass and not when the focus moves, so an
    // OnIdleUpdate follows each SetFocus.
    host.m_bar->OnIdleUpdate(TRUE, 0);
    EXPECT_TRUE(host.m_bar->IsActive());
    ::SetFocus(outside);
    host.m_bar->OnIdleUpdate(TRUE, 0);
    EXPECT_FALSE(host.m_bar->IsActive());
    ::SetFocus(combo);
    host.m_bar->OnIdleUpdate(TRUE, 0);
    EXPECT_TRUE(host.m_bar->IsActive());

    // The rule itself: a window owned by (or, without an owner, a child of) a window inside.
    HWND bar = host.m_bar->GetSafeHwnd();
    EXPECT_TRUE(CUTKDialogBar::IsFocusInside(bar, bar));
    EXPECT_TRUE(CUTKDialogBar::IsFocusInside(bar, host.m_child));
    EXPECT_FALSE(CUTKDialogBar::IsFocusInside(bar, outside));
    EXPECT_FALSE(CUTKDialogBar::IsFocusInside(bar, nullptr));
    HWND owned = ::CreateWindowExW(WS_EX_TOOLWINDOW, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, bar, nullptr,
                                   nullptr, nullptr);
    // A popup's owner is the top-level window above the one given: the frame, which is not
    // inside the bar.
    EXPECT_FALSE(CUTKDialogBar::IsFocusInside(bar, owned));
    ::DestroyWindow(owned);
    ::DestroyWindow(combo);
    ::DestroyWindow(outside);
}

namespace {

struct ReleaseExchange {
    // An exchange is reference counted, so the unique_ptr gives back its reference here and does
    // not delete the object itself.
    void operator()(CUTKPropExchange* px) const { px->InternalRelease(); }
};
using HeldExchange = std::unique_ptr<CUTKPropExchange, ReleaseExchange>;

// A windowless manager holding a user's dialog bar (with a caption button) and a toolbar.
CUTKCommandBars* MakeDialogBarManager()
{
    auto* bars = new CUTKCommandBars;
    auto* dialogBar = static_cast<CUTKDialogBar*>(RUNTIME_CLASS(CUTKDialogBar)->CreateObject());
    dialogBar->SetCommandBars(bars);
    dialogBar->SetBarID(410);
    // The ampersand is a special character in XML; the title has to come back unchanged from both
    // storages.
    dialogBar->SetTitle(L"Panel & more");
    dialogBar->SetBuiltIn(FALSE);
    dialogBar->GetControls()->Add(utkControlButton, 4101)->SetCaption(L"&Pin");
    bars->Add(static_cast<CUTKCommandBar*>(dialogBar));
    // Add took a reference for the array, so the creation reference can go and the bar now lives
    // as long as the manager keeps it.
    dialogBar->InternalRelease();

    auto* toolBar = static_cast<CUTKToolBar*>(RUNTIME_CLASS(CUTKToolBar)->CreateObject());
    toolBar->SetCommandBars(bars);
    toolBar->SetBarID(411);
    toolBar->SetTitle(L"Beside");
    toolBar->SetBuiltIn(FALSE);
    toolBar->GetControls()->Add(utkControlButton, 4111)->SetCaption(L"&Go");
    bars->Add(static_cast<CUTKCommandBar*>(toolBar));
    toolBar->InternalRelease();
    return bars;
}

// One storage: opened for saving or loading, closed after, and what it holds.
struct ListStorage {
    const char* name;
    std::function<CUTKPropExchange*(BOOL loading)> open;
    // To be called after the exchange is released, since it may take away the archive the exchange
    // works on.
    std::function<void()> close;
    std::function<std::string()> bytes;
};

// Saves in two steps: the manager's bars are collected in a list, and the list is written through
// the exchange. LoadList goes the other way, filling a list first and then giving it to the
// manager.
BOOL SaveList(CUTKCommandBars* bars, ListStorage& storage)
{
    UTK_COMMANDBARS_PROPEXCHANGE_PARAM param;
    param.bSaveOnlyCustomized = FALSE;
    param.pCommandBars = bars;
    CUTKCommandBarList list(bars);
    bars->GenerateCommandBarList(&list, &param);
    BOOL saved;
    {
        // The braces release the exchange before close destroys the archive it refers to.
        HeldExchange px(storage.open(FALSE));
        // The exchange carries a bare pointer to param, so param is declared outside the block and
        // outlives it.
        px->m_dwData = reinterpret_cast<DWORD_PTR>(&param);
        saved = bars->SaveCommandBarList(px.get(), &list);
    }
    storage.close();
    return saved;
}

BOOL LoadList(CUTKCommandBars* bars, ListStorage& storage)
{
    UTK_COMMANDBARS_PROPEXCHANGE_PARAM param;
    param.bSaveOnlyCustomized = TRUE;
    param.bLoadSilent = TRUE;
    param.pCommandBars = bars;
    CUTKCommandBarList list(bars);
    BOOL loaded;
    {
        HeldExchange px(storage.open(TRUE));
        px->m_dwData = reinterpret_cast<DWORD_PTR>(&param);
        loaded = bars->LoadCommandBarList(px.get(), &list);
    }
    // Closed before the result is looked at, so a failed load does not leave the storage open.
    storage.close();
    if (!loaded)
        return FALSE;
    CString problem;
    EXPECT_TRUE(CheckCommandBarList(bars, &list, &problem)) << problem.GetString();
    bars->RestoreCommandBarList(&list, TRUE);
    return TRUE;
}

}  // namespace

// For both storages: save one manager, load into a new one, compare, then save the new one and
// expect the same bytes. The second save catches what the single checks do not look at, such as a
// changed order of the bars.
TEST(DialogBar, BarListWithADialogBarRoundTripsThroughArchiveAndXml)
{
    // Kept for the end: CoUninitialize has to balance a successful call, S_FALSE included, and
    // must not follow a failed one.
    const HRESULT com = ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);

    std::unique_ptr<CMemFile> file;
    std::unique_ptr<CArchive> archive;
    std::vector<BYTE> archived;
    ListStorage archiveStorage{
        "archive",
        [&](BOOL loading) -> CUTKPropExchange* {
            if (loading) {
                // The file reads straight from the vector's memory without owning it, so archived
                // must not change until close.
                file = std::make_unique<CMemFile>(archived.data(), static_cast<UINT>(archived.size()));
                archive = std::make_unique<CArchive>(file.get(), CArchive::load);
            } else {
                file = std::make_unique<CMemFile>();
                archive = std::make_unique<CArchive>(file.get(), CArchive::store);
            }
            return new CUTKPropExchangeArchive(*archive);
        },
        [&]() {
            if (archive->IsStoring()) {
                // Close flushes what the archive still buffers; a length taken before it could be
                // short.
                archive->Close();
                const UINT length = static_cast<UINT>(file->GetLength());
                // Detach hands the file's memory to the caller. CMemFile allocates it with the
                // malloc family, so std::free is the match.
                BYTE* data = file->Detach();
                archived.assign(data, data + length);
                std::free(data);
            } else {
                archive->Abort();
            }
            archive.reset();
            file.reset();
        },
        [&]() { return std::string(archived.begin(), archived.end()); }};

    const CLSID domDocument = {
        0x2933BF90, 0x7B36, 0x11D2, {0xB2, 0x0E, 0x00, 0xC0, 0x4F, 0x98, 0x3E, 0x60}};
    // Kept between the calls, because a load reads the very document that the save before it
    // filled.
    CComPtr<IXMLDOMDocument> doc;
    ListStorage xmlStorage{
        "XML",
        [&](BOOL loading) -> CUTKPropExchange* {
            // A save starts with a new document, so bars from an earlier save are not left in it.
            // The old one is released first because CoCreateInstance writes over the pointer
            // without releasing it.
            if (!loading) {
                doc.Release();
                ::CoCreateInstance(domDocument, nullptr, CLSCTX_INPROC_SERVER, IID_IXMLDOMDocument,
                                   reinterpret_cast<void**>(&doc));
            }
            CComPtr<IXMLDOMNode> node;
            doc->QueryInterface(IID_IXMLDOMNode, reinterpret_cast<void**>(&node));
            return new CUTKPropExchangeXMLNode(loading, node, L"Bars");
        },
        [] {},
        [&]() {
            BSTR xml = nullptr;
            doc->get_xml(&xml);
            std::wstring text = xml != nullptr ? xml : L"";
            ::SysFreeString(xml);
            return std::string(text.begin(), text.end());
        }};

    for (ListStorage* storage : {&archiveStorage, &xmlStorage}) {
        CUTKCommandBars* source = MakeDialogBarManager();
        ASSERT_TRUE(SaveList(source, *storage)) << storage->name;
        // Copied now, because the second save below replaces what the storage holds.
        const std::string first = storage->bytes();
        ASSERT_FALSE(first.empty()) << storage->name;
        EXPECT_NE(first.find("CUTKDialogBar"), std::string::npos) << storage->name;

        CUTKCommandBars* fresh = new CUTKCommandBars;
        ASSERT_TRUE(LoadList(fresh, *storage)) << storage->name;
        CUTKToolBar* panel = fresh->FindCommandBar(410);
        ASSERT_NE(panel, nullptr) << storage->name;
        EXPECT_TRUE(panel->IsKindOf(RUNTIME_CLASS(CUTKDialogBar))) << storage->name;
        EXPECT_TRUE(panel->IsDialogBar());
        EXPECT_EQ(CString(L"Panel & more"), panel->GetTitle()) << storage->name;
        // The comparison needs the controls of the original bar, so source is released at the end
        // of the pass and not right after saving.
        EXPECT_TRUE(panel->GetControls()->Compare(source->FindCommandBar(410)->GetControls()))
            << storage->name;
        CUTKToolBar* beside = fresh->FindCommandBar(411);
        ASSERT_NE(beside, nullptr) << storage->name;
        EXPECT_FALSE(beside->IsKindOf(RUNTIME_CLASS(CUTKDialogBar)));

        // What was loaded saves the same bytes again.
        ASSERT_TRUE(SaveList(fresh, *storage)) << storage->name;
        EXPECT_EQ(storage->bytes(), first) << storage->name;
        fresh->InternalRelease();
        source->InternalRelease();
    }
    // The document has to go before CoUninitialize; the smart pointer's own destructor would run
    // after it.
    doc.Release();
    if (SUCCEEDED(com))
        ::CoUninitialize();
}
