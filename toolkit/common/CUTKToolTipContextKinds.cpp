// The context's tooltip kinds: the common-controls tooltip with the toolkit's window-from-point
// rule, the Luna look, rich text and HTML text.
#include "toolkit/common/CUTKToolTipContextKinds.h"

#include "platform/base/CSelectGuard.h"
#include "toolkit/common/CUTKColorManager.h"
#include "toolkit/common/CUTKDrawHelpers.h"
#include "toolkit/common/ModalDragWait.h"
#include "toolkit/common/TooltipLayout.h"

#include <cwchar>

// ---- common-controls tooltip -----------------------------------------------------------------

BEGIN_MESSAGE_MAP(CUTKToolTipContext::CStandardToolTip, CToolTipCtrl)
ON_MESSAGE(TTM_WINDOWFROMPOINT, OnWindowFromPoint)
END_MESSAGE_MAP()

LRESULT CUTKToolTipContext::CStandardToolTip::OnWindowFromPoint(WPARAM, LPARAM)
{
    // Only a child window is asked, and only an answer of exactly 1 changes the result. It then
    // moves up one level: a parent that is itself a child is not asked in turn.
    auto window = reinterpret_cast<HWND>(Default());
    if (window != nullptr && (::GetWindowLongW(window, GWL_STYLE) & WS_CHILD) &&
        ::SendMessageW(window, UTK_WM_TOOLTIPUSEPARENT, 0, 0) == 1) {
        window = ::GetParent(window);
    }
    return reinterpret_cast<LRESULT>(window);
}

// ---- Luna ------------------------------------------------------------------------------------

void CUTKToolTipContext::CLunaToolTip::DrawBackground(CDC* dc, TOOLITEM* /*tool*/, CRect rect)
{
    const int scheme = GetColorManager()->GetCurrentSystemTheme();
    // The range test depends on the numeric order of the scheme constants. Olive and silver get
    // their own frame colour; the other schemes in the range keep the dark blue one.
    if (scheme >= CUTKColorManager::schemeLunaBlue && scheme <= CUTKColorManager::schemeAero) {
        GetDrawHelpers()->GradientFill(dc, &rect, RGB(255, 212, 151), RGB(255, 242, 200), FALSE);
        COLORREF frame = RGB(0, 0, 128);
        if (scheme == CUTKColorManager::schemeLunaOlive) {
            frame = RGB(63, 93, 56);
        } else if (scheme == CUTKColorManager::schemeLunaSilver) {
            frame = RGB(75, 75, 111);
        }
        dc->Draw3dRect(&rect, frame, frame);
        return;
    }
    // Outside that range the gradient runs from the context's own tip colour to white, so
    // SetTipBkColor has an effect only here.
    GetDrawHelpers()->GradientFill(dc, &rect, GetContext()->GetTipBkColor(), RGB(255, 255, 255),
                                   FALSE);
    dc->Draw3dRect(&rect, RGB(0, 0, 0), RGB(0, 0, 0));
}

// ---- rich text -------------------------------------------------------------------------------

SIZE CUTKToolTipContext::CRichEditToolTip::CalcToolTipSize(TOOLITEM* tool)
{
    const CString text = GetToolText(tool);
    if (!m_richRender.HasTextServices() || text.IsEmpty()) {
        // ShowTool takes a size of 0 by 0 as nothing to show, so no tip appears without text
        // services or text.
        return SIZE{0, 0};
    }
    CUTKToolTipContext* context = GetContext();
    CHARFORMAT2W format{};
    format.cbSize = sizeof(format);
    // dwEffects stays zero while the mask names bold, italic, underline, strikeout and protected,
    // so these are switched off rather than left as they were.
    format.dwMask =
        CFM_COLOR | CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_STRIKEOUT | CFM_PROTECTED;
    format.crTextColor = context->GetTipTextColor();
    LOGFONTW font{};
    CClientDC dc(this);
    if (context->GetFont()->GetLogFont(&font) != 0) {
        // yHeight is in twips, 1440 to the inch, and a negative lfHeight is a character height in
        // pixels. With lfHeight -12 at 96 dpi this gives 12 * 1440 / 96 = 180 twips, or 9 points.
        format.yHeight = ::MulDiv(-font.lfHeight, 1440, dc.GetDeviceCaps(LOGPIXELSY));
        static_assert(sizeof(format.szFaceName) == sizeof(font.lfFaceName));
        std::wmemcpy(format.szFaceName, font.lfFaceName, LF_FACESIZE);
        format.szFaceName[LF_FACESIZE - 1] = 0;
        format.dwMask |= CFM_SIZE | CFM_FACE;
    }
    // The old text goes first and the default format is set before the new text, so that the new
    // text is loaded under this tip's font and colour.
    m_richRender.SetText(L"");
    m_richRender.SetDefaultCharFormat(&format);
    m_richRender.SetText(text);
    const RECT& margin = context->GetMargin();
    const int hm = margin.left + margin.right + 2 * TooltipLayout::kInnerSpace;
    const int vm = margin.top + margin.bottom + 2 * TooltipLayout::kInnerSpace;
    // Margins and inner space come off the width before measuring and are added to the result.
    // DrawContent insets by the same amounts, so the two must change together.
    const SIZE extent = m_richRender.GetTextExtent(&dc, GetMaxTipWidth() - hm);
    return SIZE{extent.cx + hm, extent.cy + vm};
}

// Draws whatever text CalcToolTipSize loaded last; the tool is not read, so measuring must come
// before painting.
void CUTKToolTipContext::CRichEditToolTip::DrawContent(CDC* dc, TOOLITEM* /*tool*/, CRect rect)
{
    const RECT& margin = GetContext()->GetMargin();
    const int inner = TooltipLayout::kInnerSpace;
    CRect content(rect.left + margin.left + inner, rect.top + margin.top + inner,
                  rect.right - margin.right - inner, rect.bottom - margin.bottom - inner);
    m_richRender.DrawText(dc, &content);
}

// ---- HTML ------------------------------------------------------------------------------------

CUTKToolTipContext::CHTMLToolTip::CHTMLToolTip(CUTKToolTipContext* context)
    : CUTKToolTipContextToolTip(context)
{
    AfxEnableControlContainer();
}

CUTKToolTipContext::CHTMLToolTip::~CHTMLToolTip() = default;

BOOL CUTKToolTipContext::CHTMLToolTip::CreateBrowser()
{
    // The framework here hosts no OLE controls (and Wine runs without a browser engine), so
    // the web browser control cannot be sited in the tip.
    return FALSE;
}

SIZE CUTKToolTipContext::CHTMLToolTip::CalcToolTipSize(TOOLITEM* tool)
{
    if (!m_bBrowserTried) {
        // Set before the attempt, so a failed creation is not repeated for later tips of this
        // window.
        m_bBrowserTried = TRUE;
        m_bBrowserReady = CreateBrowser();
    }
    // Decided while measuring and read again by DrawContent, so a tip is painted the same way it
    // was measured.
    m_bPlainFallback = !m_bBrowserReady;
    if (m_bPlainFallback) {
        return CalcPlainSize(tool);
    }
    // A browser that came up shows nothing until its document can be measured.
    return SIZE{0, 0};
}

void CUTKToolTipContext::CHTMLToolTip::DrawContent(CDC* dc, TOOLITEM* tool, CRect rect)
{
    if (m_bPlainFallback) {
        DrawPlainContent(dc, tool, rect);
    }
}

int CUTKToolTipContext::CHTMLToolTip::FindNarrowestWidth(
    int maxWidth, int fullHeight, const std::function<int(int width, int* height)>& measure)
{
    int lo = 0;
    // Twice maxWidth makes the first probe exactly maxWidth. Suppose maxWidth is 200 and the text
    // needs an extra line below 120: the probes run 200, 99, 149, 124, 111, 117, 120, 118, 119 and
    // the result is 120.
    int hi = 2 * maxWidth;
    int best = maxWidth;
    while (lo <= hi) {
        const int mid = lo + (hi - lo) / 2;
        int height = 0;
        const int scrollWidth = measure(mid, &height);
        if (scrollWidth > mid) {
            if (height <= fullHeight) {
                // The content cannot shrink to mid, yet its height is right, so its own scroll
                // width is the answer. A probe of 99 that reports 130 ends the search with 130.
                // The result may exceed maxWidth when the content is wider than that.
                return scrollWidth;
            }
            lo = mid + 1;
        } else if (height > fullHeight) {
            lo = mid + 1;
        } else {
            hi = mid - 1;
            best = mid;
        }
    }
    // Still maxWidth when no probe fitted.
    return best;
}

BOOL CUTKToolTipContext::CHTMLToolTip::WaitUntilReady(const std::function<BOOL()>& ready,
                                                      DWORD timeoutMs,
                                                      const std::function<DWORD()>& clock)
{
    const DWORD start = clock();
    BOOL isReady = FALSE;
    ModalLoop loop;
    loop.onTurn = [&] {
        isReady = ready();
        // The unsigned difference stays right when the clock wraps: from 0xFFFFFFF0 to 0x10 is 32
        // ms. Readiness is tested before the time, so content that is ready on the last turn still
        // counts.
        return !isReady && clock() - start < timeoutMs;
    };
    loop.waitMs = 10;
    loop.translate = true;
    // A quit request ends the wait (the application is ending) and is left to its own loop.
    (void)loop.Run();
    // A wait ended by a quit request before readiness gives FALSE, just like a timeout.
    return isReady;
}
