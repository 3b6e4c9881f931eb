// Galleries on real bar windows under a site that records every control notification: the live
// preview driven by posted mouse input and the bar's real hover timer (4112 and 4115 only after
// the delay, 4115 on the next item at once, 4113 on leaving, 4114 on a click), the keys through
// the bar's key handling (row wrap, Home and End, pages, Tab, Up and Down wrapping only when
// the gallery is alone in its bar) and as real keys through the bar's hook, the animated
// scroll on the real 40 ms timer with steps of at least one pixel, holding the small down
// button, a reduced gallery opening its popup like a popup button, the focus event of a
// keyboard selection, and the items read as children through oleacc.
#include "platform/framework/window/CWinApp.h"
#include "tests/toolkit/common/RealInput.h"
#include "toolkit/commandbars/CUTKCommandBar.h"
#include "toolkit/controls/CUTKControlAction.h"
#include "toolkit/controls/CUTKControlActions.h"
#include "toolkit/controls/CUTKControlButton.h"
#include "toolkit/controls/CUTKControlGallery.h"
#include "toolkit/controls/CUTKControlGalleryItems.h"
#include "toolkit/controls/CUTKControls.h"

#include <windows.h>
#include <oleacc.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

constexpr int kGalleryId = 700;

// Not oleacc's exported IID: the import library resolves that name to a code thunk.
const IID kIidAccessible = {
    0x618736E0, 0x3C3D, 0x11CF, {0x81, 0x0C, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71}};

struct ReleaseTarget {
    void operator()(CCmdTarget* target) const { target->InternalRelease(); }
};
template <typename T>
using Held = std::unique_ptr<T, ReleaseTarget>;

// Records the codes of every control notification (0x2862) it receives, in order.
class RecordingSite {
public:
    RecordingSite()
    {
        WNDCLASSW wc{};
        wc.lpfnWndProc = &RecordingSite::Proc;
        wc.hInstance = ::GetModuleHandleW(nullptr);
        wc.lpszClassName = L"OrvaneGallerySite";
        ::RegisterClassW(&wc);
        m_window = ::CreateWindowExW(0, wc.lpszClassName, L"site", WS_OVERLAPPEDWINDOW, 0, 0, 200,
                                     100, nullptr, nullptr, wc.hInstance, nullptr);
        ::SetWindowLongPtrW(m_window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    }
    ~RecordingSite() { ::DestroyWindow(m_window); }
    RecordingSite(const RecordingSite&) = delete;
    RecordingSite& operator=(const RecordingSite&) = delete;

    // The recorded codes without the selection-changed ones (4117), which come with every move.
    std::vector<int> Preview() const
    {
        std::vector<int> codes;
        for (int code : m_codes) {
            if (code != utkGallerySelChange) {
                codes.push_back(code);
            }
        }
        return codes;
    }

    HWND m_window = nullptr;
    std::vector<int> m_codes;

private:
    static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        auto* self = reinterpret_cast<RecordingSite*>(::GetWindowLongPtrW(hwnd, GWLP_USERDATA));
        if (self != nullptr && message == kUtkControlNotifyMessage && lParam != 0) {
            self->m_codes.push_back(static_cast<int>(reinterpret_cast<const NMHDR*>(lParam)->code));
            return 0;
        }
        return ::DefWindowProcW(hwnd, message, wParam, lParam);
    }
};

void Drain()
{
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message != WM_QUIT) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
    }
}

// Pumps messages until the condition holds or five seconds passed (then FALSE).
template <typename Condition>
bool PumpUntil(Condition condition)
{
    const DWORD start = ::GetTickCount();
    while (!condition()) {
        if (::GetTickCount() - start > 5000) {
            return false;
        }
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
        Drain();
    }
    return true;
}

// A gallery on a bar window under the site; items 40 x 30, the scroll bar off unless asked.
struct GalleryBar {
    explicit GalleryBar(RecordingSite& site, int items, int type = utkBarTypePopup,
                        int position = utkBarPopup)
    {
        bar->SetType(type);
        bar->SetPosition(position);
        bar->CreateEx(0, AfxRegisterWndClass(0), L"gallery bar", WS_POPUP | WS_VISIBLE, 120, 120,
                      300, 200, site.m_window, nullptr);
        bar->GetControls()->InsertAt(gallery);
        collection->SetItemSize(CSize(40, 30));
        for (int i = 0; i < items; ++i) {
            CString caption;
            caption.Format(L"Item %d", i);
            collection->AddItem(100 + i, caption);
        }
        action->SetAttachedObject(collection.get());
        gallery->SetShowScrollBar(FALSE);
        gallery->SetAction(action);
        gallery->SetRect(CRect(10, 10, 110, 70));
        Drain();
    }
    ~GalleryBar()
    {
        gallery->SetAction(nullptr);
        if (bar->GetSafeHwnd() != nullptr) {
            bar->DestroyWindow();
        }
    }
    GalleryBar(const GalleryBar&) = delete;
    GalleryBar& operator=(const GalleryBar&) = delete;

    // Puts the real cursor on the point (the bar watches the mouse leave) and posts the message.
    void Post(UINT message, CPoint pt, WPARAM keys = 0) const
    {
        POINT screen = pt;
        ::ClientToScreen(bar->GetSafeHwnd(), &screen);
        ::SetCursorPos(screen.x, screen.y);
        ::PostMessageW(bar->GetSafeHwnd(), message, keys, MAKELPARAM(pt.x, pt.y));
    }
    // The centre of an item's visible rectangle in bar coordinates.
    CPoint ItemCentre(int index) const { return gallery->GetItemDrawRect(index).CenterPoint(); }

    Held<CUTKCommandBar> bar{new CUTKCommandBar()};
    Held<CUTKControlGalleryItems> collection{new CUTKControlGalleryItems()};
    Held<CUTKControlActions> actions{new CUTKControlActions(nullptr)};
    CUTKControlAction* action = actions->Add(kGalleryId);    // bound controls take its id
    CUTKControlGallery* gallery = new CUTKControlGallery();  // the bar's controls own it
};

// A bar standing for a gallery's popup: records the request and shows nothing.
class RecordingPopupBar : public CUTKCommandBar {
public:
    BOOL Popup(CUTKControl*, BOOL) override
    {
        ++m_popups;
        return TRUE;
    }
    int m_popups = 0;
};

}  // namespace

TEST(GalleryWindow, LivePreviewFollowsTheHoverTimerAndEndsOnLeaveAndClick)
{
    RecordingSite site;
    GalleryBar g(site, 5);

    g.Post(WM_MOUSEMOVE, g.ItemCentre(0));
    Drain();
    EXPECT_EQ(g.gallery->GetSelectedItem(), 0);
    // No preview before the hover delay.
    EXPECT_TRUE(site.Preview().empty());
    ASSERT_TRUE(PumpUntil([&] { return g.gallery->IsPreviewStarted(); }));

    EXPECT_EQ(site.Preview(), (std::vector<int>{utkGalleryPreviewStart, utkGalleryPreviewChange}));

    // The next item changes the preview at once.
    site.m_codes.clear();
    g.Post(WM_MOUSEMOVE, g.ItemCentre(1));
    Drain();
    EXPECT_EQ(g.gallery->GetSelectedItem(), 1);
    EXPECT_EQ(site.Preview(), (std::vector<int>{utkGalleryPreviewChange}));
    EXPECT_NE(std::find(site.m_codes.begin(), site.m_codes.end(), utkGallerySelChange),
              site.m_codes.end());

    // Leaving the gallery (to an empty part of the bar) ends it.
    site.m_codes.clear();
    g.Post(WM_MOUSEMOVE, CPoint(250, 150));
    Drain();
    EXPECT_EQ(site.Preview(), (std::vector<int>{utkGalleryPreviewChange, utkGalleryPreviewEnd}));
    EXPECT_FALSE(g.gallery->IsPreviewStarted());
    EXPECT_TRUE(g.gallery->IsSelectionHidden());

    // Back on an item, the preview starts again after the delay; a click commits it.
    site.m_codes.clear();
    g.Post(WM_MOUSEMOVE, g.ItemCentre(2));
    ASSERT_TRUE(PumpUntil([&] { return g.gallery->IsPreviewStarted(); }));
    site.m_codes.clear();
    g.Post(WM_LBUTTONDOWN, g.ItemCentre(2), MK_LBUTTON);
    Drain();
    EXPECT_TRUE(g.gallery->IsItemPressed());
    g.Post(WM_LBUTTONUP, g.ItemCentre(2));
    Drain();
    EXPECT_FALSE(g.gallery->IsItemPressed());
    EXPECT_FALSE(g.gallery->IsPreviewStarted());
    EXPECT_EQ(site.Preview(), (std::vector<int>{utkGalleryPreviewCommit, kUtkNotifyExecute}))
        << site.m_codes.size();
    EXPECT_EQ(g.gallery->GetSelectedItem(), 2);
}

TEST(GalleryWindow, PressedItemDraggedAwayIsReportedOnce)
{
    RecordingSite site;
    GalleryBar g(site, 5, utkBarTypeNormal, utkBarFloating);
    const CPoint start = g.ItemCentre(0);
    g.bar->SetTrackingMode(TRUE, FALSE, FALSE);
    g.Post(WM_MOUSEMOVE, start);
    g.Post(WM_LBUTTONDOWN, start, MK_LBUTTON);
    Drain();
    ASSERT_TRUE(g.gallery->IsItemPressed());
    site.m_codes.clear();
    g.Post(WM_MOUSEMOVE, start + CPoint(3, 3), MK_LBUTTON);  // within four pixels
    g.Post(WM_MOUSEMOVE, start + CPoint(5, 0), MK_LBUTTON);  // past them
    g.Post(WM_MOUSEMOVE, start + CPoint(8, 0), MK_LBUTTON);  // reported once only
    Drain();
    EXPECT_EQ(std::count(site.m_codes.begin(), site.m_codes.end(), utkGalleryPreviewDrag), 1);
    g.bar->SetTrackingMode(FALSE);
}

TEST(GalleryWindow, KeysThroughTheBar)
{
    // Rows of two: 0 1 | 2 3 | 4 5 | 6, the area 60 high (two rows).
    struct Step {
        UINT key;
        int expected;
    };
    struct Case {
        const char* name;
        bool alone;
        int start;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {"right wraps in its row", true, 0, {{VK_RIGHT, 1}, {VK_RIGHT, 0}, {VK_LEFT, 1}}},
        {"down and up by column", true, 1, {{VK_DOWN, 3}, {VK_DOWN, 5}, {VK_UP, 3}}},
        {"down wraps when alone", true, 6, {{VK_DOWN, 0}, {VK_UP, 6}}},
        {"home and end", true, 3, {{VK_END, 6}, {VK_HOME, 0}}},
        {"pages", true, 0, {{VK_NEXT, 3}, {VK_NEXT, 5}, {VK_PRIOR, 2}}},
        {"tab", true, 4, {{VK_TAB, 5}, {VK_TAB, 6}}},
        {"down leaves to the next control", false, 6, {{VK_DOWN, 6}}},
    };
    for (const Case& c : cases) {
        RecordingSite site;
        GalleryBar g(site, 7, utkBarTypeNormal, utkBarFloating);
        if (!c.alone) {
            auto* button = new CUTKControlButton();
            g.bar->GetControls()->InsertAt(button);
            button->SetID(701);
            button->SetCaption(L"After");
            button->SetRect(CRect(120, 10, 180, 32));
        }
        g.bar->SetTrackingMode(TRUE, FALSE, TRUE);
        g.bar->SetSelected(0, utkSelectKeyboard);
        ASSERT_TRUE(g.gallery->IsFocused()) << c.name;
        EXPECT_EQ(g.gallery->GetSelectedItem(), 0) << c.name;  // keyboard entry: the first item
        g.gallery->SetSelectedItem(c.start);
        for (const Step& step : c.steps) {
            g.bar->OnHookKeyDown(step.key, 0);
            Drain();
            EXPECT_EQ(g.gallery->GetSelectedItem(), step.expected) << c.name << " key " << step.key;
        }
        if (!c.alone) {
            // Nothing below and another control in the bar: the key is left to the bar.
            g.bar->SetSelected(0, utkSelectKeyboard);
            g.gallery->SetSelectedItem(6);
            EXPECT_FALSE(g.gallery->OnHookKeyDown(VK_DOWN, 0)) << c.name;
            EXPECT_EQ(g.gallery->GetSelectedItem(), 6) << c.name;
        }
        // Keyboard selections keep the item in view.
        const CRect visible = g.gallery->GetItemDrawRect(g.gallery->GetSelectedItem());
        EXPECT_GE(visible.top, g.gallery->GetItemsRect().top) << c.name;
        EXPECT_LE(visible.bottom, g.gallery->GetItemsRect().bottom) << c.name;
        g.bar->SetTrackingMode(FALSE);
        Drain();
    }
}

TEST(GalleryWindow, RealKeysReachTheGalleryThroughTheBarsHook)
{
    RecordingSite site;
    ::ShowWindow(site.m_window, SW_SHOW);
    ::SetForegroundWindow(site.m_window);
    ::SetFocus(site.m_window);
    GalleryBar g(site, 7, utkBarTypeNormal, utkBarFloating);
    g.bar->SetTrackingMode(TRUE, FALSE, TRUE);
    g.bar->SetSelected(0, utkSelectKeyboard);
    ASSERT_TRUE(g.gallery->IsFocused());
    struct Step {
        WORD key;
        int expected;
    };
    const Step steps[] = {{VK_RIGHT, 1}, {VK_DOWN, 3}, {VK_RIGHT, 2}, {VK_END, 6},
                          {VK_DOWN, 0},  {VK_UP, 6},   {VK_HOME, 0}};
    for (const Step& step : steps) {
        orvane::test::realinput::Key(step.key);
        PumpUntil([&] { return g.gallery->GetSelectedItem() == step.expected; });
        EXPECT_EQ(g.gallery->GetSelectedItem(), step.expected) << "key " << step.key;
    }
    g.bar->SetTrackingMode(FALSE);
    Drain();
}

namespace {

// Records the offset change of every animation step.
class StepRecordingGallery : public CUTKControlGallery {
public:
    void DoAnimate() override
    {
        const int before = GetScrollOffset();
        CUTKControlGallery::DoAnimate();
        m_steps.push_back(GetScrollOffset() - before);
    }
    void SetRepeatPeriod(int period) { m_autoRepeatPeriod = period; }
    std::vector<int> m_steps;
};

}  // namespace

TEST(GalleryWindow, AnimatedScrollOnTheRealTimerStepsAtLeastOnePixel)
{
    struct Case {
        int period;  // the scroll bar's auto-repeat period
        int lines;   // line-down requests
    };
    const Case cases[] = {{50, 1}, {400, 1}, {50, 3}, {400, 2}};
    for (const Case& c : cases) {
        RecordingSite site;
        GalleryBar g(site, 0);
        // Replace the plain gallery by one that records its steps, with the small buttons.
        auto* gallery = new StepRecordingGallery();
        g.bar->GetControls()->InsertAt(gallery);
        for (int i = 0; i < 40; ++i) {
            g.collection->AddItem(i, L"x");
        }
        Held<RecordingPopupBar> popup(new RecordingPopupBar());
        gallery->SetCommandBar(popup.get());
        gallery->SetAction(g.action);
        gallery->SetRect(CRect(10, 80, 126, 140));
        gallery->SetRepeatPeriod(c.period);
        for (int i = 0; i < c.lines; ++i) {
            gallery->DoScroll(SB_LINEDOWN, 0);
        }
        EXPECT_TRUE(gallery->IsAnimating());
        EXPECT_EQ(gallery->GetScrollTarget(), 30 * c.lines);
        ASSERT_TRUE(PumpUntil([&] { return !gallery->IsAnimating(); })) << c.period;
        EXPECT_EQ(gallery->GetScrollOffset(), 30 * c.lines);
        // More than the one step taken at once: the timer ran.
        EXPECT_GT(gallery->m_steps.size(), 2u) << c.period;
        for (int step : gallery->m_steps) {
            EXPECT_GE(step, 1) << c.period;
        }
        // A third of the distance when the repeat is fast, an eighth before.
        EXPECT_EQ(gallery->m_steps.front(), c.period <= 200 ? 10 : 3) << c.period;
        gallery->SetAction(nullptr);
        gallery->SetCommandBar(nullptr);
    }
}

namespace {

struct ReleaseRequest {
    HWND bar;
    LPARAM point;
};

// Lets the left button go over the bar 1.2 s after it was pressed.
DWORD WINAPI ReleaseLater(LPVOID param)
{
    auto* request = static_cast<ReleaseRequest*>(param);
    ::Sleep(1200);
    ::PostMessageW(request->bar, WM_LBUTTONUP, 0, request->point);
    return 0;
}

}  // namespace

TEST(GalleryWindow, HoldingTheDownButtonScrollsSmoothly)
{
    RecordingSite site;
    GalleryBar g(site, 0);
    auto* gallery = new StepRecordingGallery();
    g.bar->GetControls()->InsertAt(gallery);
    for (int i = 0; i < 40; ++i) {
        g.collection->AddItem(i, L"x");
    }
    Held<RecordingPopupBar> popup(new RecordingPopupBar());
    gallery->SetCommandBar(popup.get());
    gallery->SetAction(g.action);
    gallery->SetRect(CRect(130, 10, 246, 190));
    const UTK_SCROLLBAR_POSINFO& s = gallery->GetScrollBarPosInfo();
    const CPoint down((s.rc.left + s.rc.right) / 2, (s.pxDownArrow + s.pxPopup) / 2);
    ASSERT_EQ(gallery->HitScrollBar(down), UTK_HTSCROLLDOWN);

    // Real cursor on the button (the repeat checks it), pressed, released 1.2 s later by
    // another thread; the scroll bar's loop runs inside the press.
    POINT screen = down;
    ::ClientToScreen(g.bar->GetSafeHwnd(), &screen);
    ::SetCursorPos(screen.x, screen.y);
    ReleaseRequest release{g.bar->GetSafeHwnd(), MAKELPARAM(down.x, down.y)};
    HANDLE releaser = ::CreateThread(nullptr, 0, &ReleaseLater, &release, 0, nullptr);
    ASSERT_NE(releaser, nullptr);
    g.Post(WM_LBUTTONDOWN, down, MK_LBUTTON);
    Drain();
    ::WaitForSingleObject(releaser, 5000);
    ::CloseHandle(releaser);
    ASSERT_TRUE(PumpUntil([&] { return !gallery->IsAnimating(); }));

    // Several lines, in steps of at least a pixel, slow at first and faster once the
    // repeat runs at its fast period.
    EXPECT_GT(gallery->GetScrollOffset(), 3 * 30);
    EXPECT_EQ(gallery->GetScrollOffset() % 30, 0);
    ASSERT_GT(gallery->m_steps.size(), 5u);
    int largest = 0;
    for (int step : gallery->m_steps) {
        EXPECT_GE(step, 1);
        largest = std::max(largest, step);
    }
    EXPECT_EQ(gallery->m_steps.front(), 30 / 8);
    EXPECT_GT(largest, 30 / 8);
    EXPECT_EQ(::GetCapture(), nullptr);
    gallery->SetAction(nullptr);
    gallery->SetCommandBar(nullptr);
}

TEST(GalleryWindow, ReducedGalleryOpensItsPopupLikeAPopupButton)
{
    RecordingSite site;
    GalleryBar g(site, 5, utkBarTypeNormal, utkBarTop);
    Held<RecordingPopupBar> galleryPopup(new RecordingPopupBar());
    g.gallery->SetCommandBar(galleryPopup.get());
    g.gallery->SetCaption(L"Styles");

    // Inline, a press on an item presses it and opens nothing.
    g.Post(WM_LBUTTONDOWN, g.ItemCentre(1), MK_LBUTTON);
    Drain();
    EXPECT_EQ(galleryPopup->m_popups, 0);
    EXPECT_TRUE(g.gallery->IsItemPressed());
    g.Post(WM_LBUTTONUP, CPoint(250, 150));
    g.bar->SetPopuped(-1);
    g.bar->SetTrackingMode(FALSE);
    Drain();

    g.gallery->SetReducedStyle(4);
    g.gallery->SetRect(CRect(10, 10, 60, 32));
    auto* popup = CUTKControlPopup::CreateControlPopup(utkControlButtonPopup);
    g.bar->GetControls()->InsertAt(popup);
    Held<RecordingPopupBar> popupBar(new RecordingPopupBar());
    popup->SetCommandBar(popupBar.get());
    popup->SetCaption(L"Styles");
    popup->SetRect(CRect(70, 10, 120, 32));

    for (CUTKControl* control :
         {static_cast<CUTKControl*>(g.gallery), static_cast<CUTKControl*>(popup)}) {
        g.Post(WM_LBUTTONDOWN, control->GetRect().CenterPoint(), MK_LBUTTON);
        Drain();
        g.Post(WM_LBUTTONUP, control->GetRect().CenterPoint());
        Drain();
        g.bar->SetPopuped(-1);
        g.bar->SetTrackingMode(FALSE);
        Drain();
    }
    EXPECT_EQ(galleryPopup->m_popups, 1);
    EXPECT_EQ(popupBar->m_popups, 1);
    EXPECT_EQ(std::count(site.m_codes.begin(), site.m_codes.end(), kUtkNotifyExecute), 0);
    g.gallery->SetCommandBar(nullptr);
    popup->SetCommandBar(nullptr);
}

namespace {

struct FocusEvent {
    HWND window;
    LONG object;
    LONG child;
};
std::vector<FocusEvent> g_focusEvents;

void CALLBACK OnFocusEvent(HWINEVENTHOOK, DWORD, HWND window, LONG object, LONG child, DWORD, DWORD)
{
    g_focusEvents.push_back({window, object, child});
}

}  // namespace

TEST(GalleryWindow, KeyboardSelectionRaisesTheFocusEventForTheItem)
{
    RecordingSite site;
    GalleryBar g(site, 5);
    g_focusEvents.clear();
    HWINEVENTHOOK hook =
        ::SetWinEventHook(EVENT_OBJECT_FOCUS, EVENT_OBJECT_FOCUS, nullptr, OnFocusEvent,
                          ::GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
    ASSERT_NE(hook, nullptr);
    g.gallery->SetSelectedItem(3);
    auto seen = [] {
        return std::any_of(g_focusEvents.begin(), g_focusEvents.end(),
                           [](const FocusEvent& e) { return e.object == kGalleryId; });
    };
    PumpUntil(seen);
    ::UnhookWinEvent(hook);
    ASSERT_TRUE(seen());
    for (const FocusEvent& e : g_focusEvents) {
        if (e.object == kGalleryId) {
            EXPECT_EQ(e.window, g.bar->GetSafeHwnd());
            EXPECT_EQ(e.child, 4);
        }
    }
}

TEST(GalleryWindow, ItemsAreChildrenThroughOleacc)
{
    RecordingSite site;
    GalleryBar g(site, 5);
    ::CoInitialize(nullptr);
    // The bar's client object, then the gallery as its first child.
    IAccessible* barAcc = nullptr;
    ASSERT_EQ(g.bar->AccessibleObjectFromWindow(g.bar->GetSafeHwnd(),
                                                static_cast<DWORD>(OBJID_CLIENT), kIidAccessible,
                                                reinterpret_cast<void**>(&barAcc)),
              S_OK);
    ASSERT_NE(barAcc, nullptr);
    VARIANT first;
    ::VariantInit(&first);
    first.vt = VT_I4;
    first.lVal = 1;
    IDispatch* dispatch = nullptr;
    ASSERT_EQ(barAcc->get_accChild(first, &dispatch), S_OK);
    ASSERT_NE(dispatch, nullptr);
    IAccessible* acc = nullptr;
    ASSERT_EQ(dispatch->QueryInterface(kIidAccessible, reinterpret_cast<void**>(&acc)), S_OK);
    dispatch->Release();
    barAcc->Release();
    long count = 0;
    ASSERT_EQ(acc->get_accChildCount(&count), S_OK);
    EXPECT_EQ(count, 5);
    // Bound at run time: oleacc's import library would replace the toolkit's IAccessible id.
    HMODULE oleacc = ::LoadLibraryW(L"oleacc.dll");
    ASSERT_NE(oleacc, nullptr);
    using ChildrenFn = HRESULT(WINAPI*)(IAccessible*, LONG, LONG, VARIANT*, LONG*);
    auto children_of = reinterpret_cast<ChildrenFn>(
        reinterpret_cast<void*>(::GetProcAddress(oleacc, "AccessibleChildren")));
    ASSERT_NE(children_of, nullptr);
    std::vector<VARIANT> children(static_cast<size_t>(count) + 2);
    long obtained = 0;
    ASSERT_TRUE(SUCCEEDED(children_of(acc, 0, count + 2, children.data(), &obtained)));
    ASSERT_EQ(obtained, 5);
    for (long i = 0; i < obtained; ++i) {
        const VARIANT& child = children[static_cast<size_t>(i)];
        ASSERT_EQ(child.vt, VT_I4);
        EXPECT_EQ(child.lVal, i + 1);
        BSTR name = nullptr;
        ASSERT_EQ(acc->get_accName(child, &name), S_OK);
        CString expected;
        expected.Format(L"Item %ld", i);
        EXPECT_STREQ(name, expected.GetString());
        ::SysFreeString(name);
        VARIANT role;
        ASSERT_EQ(acc->get_accRole(child, &role), S_OK);
        EXPECT_EQ(role.lVal, ROLE_SYSTEM_LISTITEM);
    }
    // Location and hit test in screen coordinates, the second row's first item.
    VARIANT third;
    ::VariantInit(&third);
    third.vt = VT_I4;
    third.lVal = 3;
    long x = 0, y = 0, cx = 0, cy = 0;
    ASSERT_EQ(acc->accLocation(&x, &y, &cx, &cy, third), S_OK);
    CRect expected = g.gallery->GetItemDrawRect(2);
    ::MapWindowPoints(g.bar->GetSafeHwnd(), HWND_DESKTOP, reinterpret_cast<POINT*>(&expected), 2);
    EXPECT_EQ(CRect(x, y, x + cx, y + cy), expected);
    VARIANT hit;
    ::VariantInit(&hit);
    ASSERT_EQ(acc->accHitTest(x + 5, y + 5, &hit), S_OK);
    EXPECT_EQ(hit.vt, VT_I4);
    EXPECT_EQ(hit.lVal, 3);
    // Selecting a child selects the item.
    ASSERT_EQ(acc->accSelect(SELFLAG_TAKEFOCUS, third), S_OK);
    EXPECT_EQ(g.gallery->GetSelectedItem(), 2);
    acc->Release();
    ::FreeLibrary(oleacc);
    ::CoUninitialize();
}
