// A control's selection and hover in a tracking bar window: keyboard selection closes another
// control's open popup, mouse selection leaves it open, and hovering over a control closes it.
#include "toolkit/controls/CUTKControl.h"

#include "toolkit/commandbars/CUTKCommandBar.h"
#include "toolkit/controls/CUTKControls.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The fixture opens a recording popup at index 0 of a real bar window, next to a plain button at
// index 1, and each test then calls one control's selection or hover method directly instead of
// sending input. The outcome is read from the popup's own flag and, in the tests that act on the
// button, also from the bar's popuped index, where -1 means that none is open.
struct Release {
    void operator()(CCmdTarget* target) const { target->InternalRelease(); }
};
template <class T>
using Held = std::unique_ptr<T, Release>;

// Stands for a popup control: opening always works and is only recorded.
class FakePopup : public CUTKControl {
public:
    BOOL SetPopuped(BOOL popuped) override
    {
        open = popuped;
        return TRUE;
    }
    BOOL IsPopupOpen() const override { return open; }
    BOOL open = FALSE;
};

class ControlTracking : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_bar.reset(new CUTKCommandBar());
        ASSERT_TRUE(m_bar->CreateEx(0, AfxRegisterWndClass(0), L"tracking", WS_POPUP, 40, 40,
                                    300, 40, nullptr, nullptr));
        ::ShowWindow(m_bar->GetSafeHwnd(), SW_SHOWNOACTIVATE);
        m_popup = new FakePopup();
        m_bar->GetControls()->AddControl(m_popup, 10);
        m_popup->SetRect(CRect(0, 0, 40, 22));
        m_button = m_bar->GetControls()->Add(utkControlButton, 11);
        m_button->SetRect(CRect(40, 0, 80, 22));
        // Opening goes through the bar, so its popuped index and the popup's flag start out in
        // agreement.
        ASSERT_TRUE(m_bar->SetPopuped(0));
        ASSERT_TRUE(m_popup->open);
    }
    void TearDown() override
    {
        // The popup is closed and tracking ended while the window still exists; the bar's
        // reference goes last.
        m_bar->SetPopuped(-1);
        m_bar->SetTrackingMode(FALSE);
        m_bar->DestroyWindow();
        m_bar.reset();
    }

    Held<CUTKCommandBar> m_bar;
    FakePopup* m_popup = nullptr;
    CUTKControl* m_button = nullptr;
};

TEST_F(ControlTracking, KeyboardSelectionClosesAnotherControlsPopup)
{
    EXPECT_TRUE(m_button->SetSelected(utkSelectedKeyboard));
    EXPECT_FALSE(m_popup->open);
    EXPECT_EQ(-1, m_bar->GetPopupedIndex());
}

TEST_F(ControlTracking, MouseSelectionLeavesThePopupOpen)
{
    EXPECT_TRUE(m_button->SetSelected(utkSelectedMouse));
    EXPECT_TRUE(m_popup->open);
    EXPECT_EQ(0, m_bar->GetPopupedIndex());
}

TEST_F(ControlTracking, KeyboardSelectionOfThePopupItselfKeepsItOpen)
{
    // Deselects first, so that the keyboard selection below starts from an unselected control.
    m_popup->SetSelected(utkSelectedNone);
    EXPECT_TRUE(m_popup->SetSelected(utkSelectedKeyboardAlt));
    EXPECT_TRUE(m_popup->open);
}

TEST_F(ControlTracking, HoverClosesTheOpenPopup)
{
    m_button->OnMouseHover();
    EXPECT_FALSE(m_popup->open);
    EXPECT_EQ(-1, m_bar->GetPopupedIndex());
}

}  // namespace
