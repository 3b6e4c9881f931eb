// Rich-text tooltips (the tooltip context's rich-edit kind) shown by real mouse input under
// Xvfb: RTF with bold text and a long plain text wrapped within the largest tip width. With
// ORVANE_SHOT_DIR set, the tips are written there as pictures.
#include "tests/player/shell/ShellSubclassTestShot.h"
#include "tests/toolkit/common/RealInput.h"
#include "tests/toolkit/common/TooltipTestHost.h"
#include "toolkit/common/CUTKToolTipContextKinds.h"

#include <windows.h>

#include <gtest/gtest.h>

using namespace orvane::test;

namespace {

void MovePointer(POINT p)
{
    realinput::SendMouseMove(p);
    PumpMessages(30);
}

class RichTip : public ::testing::Test {
protected:
    void TearDown() override
    {
        MovePointer(POINT{5, 5});
        m_host.context = nullptr;
    }
    // Shows the tip of one tool with the text; the tip window, or null when none showed.
    CUTKToolTipContext::CRichEditToolTip* Show(const wchar_t* text)
    {
        m_context.SetStyle(CUTKToolTipContext::kindRichEdit);
        if (!m_host.CreateHost(60, 60, 300, 120)) {
            return nullptr;
        }
        m_host.tools = {{1, {10, 10, 110, 60}, text}};
        m_host.context = &m_context;
        SetForegroundWindow(m_host.m_hWnd);
        MovePointer(POINT{5, 5});
        const POINT p = m_host.ScreenPoint(1);
        MovePointer(p);
        MovePointer(POINT{p.x + 2, p.y + 1});
        const DWORD start = GetTickCount();
        while (GetTickCount() - start < 8000) {
            CWnd* tip = m_context.GetToolTipWindow();
            if (tip != nullptr && IsWindowVisible(tip->m_hWnd)) {
                PumpMessages(100);
                return dynamic_cast<CUTKToolTipContext::CRichEditToolTip*>(tip);
            }
            PumpMessages(20);
        }
        return nullptr;
    }
    static RECT RectOf(CWnd* window)
    {
        RECT r{};
        GetWindowRect(window->m_hWnd, &r);
        return r;
    }
    // How many pixels of the rectangle on screen are dark (text), sampled every pixel.
    static int DarkPixels(const RECT& r)
    {
        const std::vector<DWORD> pixels = shelltest::ScreenPixels(r);
        int dark = 0;
        for (DWORD p : pixels) {
            const int sum = ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF);
            dark += sum < 3 * 128 ? 1 : 0;
        }
        return dark;
    }

    TestContext m_context;
    TipHost m_host;
};

}  // namespace

TEST_F(RichTip, BoldRtfShows)
{
    CUTKToolTipContext::CRichEditToolTip* tip =
        Show(L"{\\rtf1 Rich tips show \\b bold words\\b0  beside plain ones.}");
    ASSERT_NE(tip, nullptr) << "the rich tip shows";
    ASSERT_TRUE(tip->GetRenderer().HasTextServices());
    const RECT r = RectOf(tip);
    EXPECT_GT(r.right - r.left, 60);
    EXPECT_LT(r.bottom - r.top, 60) << "one line";
    EXPECT_GT(DarkPixels(r), 100) << "its text is drawn";
    shelltest::Shot(L"tooltip-rich-bold-rtf.bmp",
                    RECT{r.left - 4, r.top - 4, r.right + 4, r.bottom + 4});
}

TEST_F(RichTip, LongPlainTextWrapsWithinTheLargestWidth)
{
    const wchar_t text[] =
        L"A long plain tooltip text is wrapped by the rich-edit renderer within the largest "
        L"width a tip may take, so that it reads as a short paragraph of several lines.";
    m_context.SetMaxTipWidth(300);
    CUTKToolTipContext::CRichEditToolTip* tip = Show(text);
    ASSERT_NE(tip, nullptr);
    const RECT r = RectOf(tip);
    CClientDC dc(tip);
    CUTKRichRender& render = tip->GetRenderer();
    render.SetText(L"word");
    const SIZE word = render.GetTextExtent(&dc, 1000);
    EXPECT_LE(r.right - r.left, 300) << "no wider than the largest width";
    EXPECT_GE(r.bottom - r.top, 3 * word.cy) << "several lines";
    EXPECT_GT(DarkPixels(r), 300);
    shelltest::Shot(L"tooltip-rich-long-wrapped.bmp",
                    RECT{r.left - 4, r.top - 4, r.right + 4, r.bottom + 4});
}
