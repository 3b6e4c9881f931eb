// CUTKFramePaintManager: the image painter's metrics, the frame region, the frame's icons and
// the caption text. The drawing of borders, caption and caption buttons is in
// CUTKFramePaintManagerDraw.cpp.
#include "toolkit/themes/CUTKFramePaintManager.h"

#include "platform/base/CSelectGuard.h"
#include "platform/framework/frame/AfxFrameDefs.h"
#include "platform/framework/frame/CFrameWnd.h"
#include "toolkit/common/CUTKOffice2007Image.h"
#include "toolkit/common/CUTKOffice2007Images.h"
#include "toolkit/common/CUTKResourceManager.h"
#include "toolkit/common/NonClientMetrics.h"
#include "toolkit/common/OSVersionInfo.h"
#include "toolkit/common/TextContrast.h"
#include "toolkit/themes/CUTKPaintManager.h"
#include "toolkit/common/text/UTKScriptText.h"

#include <algorithm>
#include <iterator>
#include <vector>

namespace {

// The icon queries wait this long for the frame's thread.
constexpr UINT kIconQueryTimeout = 100;

// Null means a failed send, a timeout or a window that answered with no icon. Callers treat these
// alike and go on to their next source.
HICON QueryIcon(HWND window, UINT message, WPARAM wParam)
{
    DWORD_PTR result = 0;
    if (::SendMessageTimeoutW(window, message, wParam, 0, SMTO_ABORTIFHUNG, kIconQueryTimeout,
                              &result) == 0) {
        return nullptr;
    }
    return reinterpret_cast<HICON>(result);
}

// The inactive half of the caption image, down its middle column between its fixed top and
// bottom rows (the part stretched behind the title): its darkest and lightest colours.
void ReadInactiveCaptionBack(CUTKOffice2007Image* caption, COLORREF (&back)[2])
{
    // Set first, so an early return, or a column without a readable pixel, leaves both colours
    // unknown.
    back[0] = back[1] = CLR_NONE;
    if (caption == nullptr || !caption->HasPixels()) {
        return;
    }
    // These rows match the top and bottom caption margins DrawFrame passes when it draws this
    // image. If one changes, the other must follow, or the sample includes rows that do not lie
    // behind the title.
    constexpr int kTopRows = 5;
    constexpr int kBottomRows = 3;
    // The image holds the active caption above the inactive one. A height of 60 gives halves of
    // 30, so the loop reads rows 35 to 56.
    const int half = caption->GetHeight() / 2;
    const int x = caption->GetWidth() / 2;
    // Ordered by their contrast against black, from 1 to 21.
    double darkest = 22;
    // Both start values lie outside the possible range, so the first readable pixel sets both
    // ends, and a column of one colour gives that colour twice.
    double lightest = 0;
    for (int y = half + kTopRows; y < 2 * half - kBottomRows; ++y) {
        const COLORREF color = caption->GetPixelColor(x, y);
        if (color == CLR_NONE) {
            continue;
        }
        const double luminance = UTKContrastRatio(color, RGB(0, 0, 0));
        if (luminance < darkest) {
            darkest = luminance;
            back[0] = color;
        }
        // A separate test, not an else: the first pixel has to count as darkest and lightest at
        // once.
        if (luminance > lightest) {
            lightest = luminance;
            back[1] = color;
        }
    }
}

}  // namespace

// Only stores the pointer. Colours stay CLR_NONE and the caption height 0 until RefreshMetrics
// runs.
CUTKFramePaintManager::CUTKFramePaintManager(CUTKPaintManager* owner) : m_pPaintManager(owner) {}

CUTKFramePaintManager::~CUTKFramePaintManager() = default;

// Copies values out of the current image set into fields, so it has to run again after the set
// changes. The colours are read on every call, the font only when it asks for a refresh.
void CUTKFramePaintManager::RefreshMetrics()
{
    // The system's caption height, but at least 17 pixels.
    m_nFrameCaptionHeight = std::max(::GetSystemMetrics(SM_CYCAPTION), 17);

    CUTKOffice2007Images* images = GetOffice2007Images();
    static const LPCWSTR kActive[4] = {L"BorderActive0", L"BorderActive1", L"BorderActive2",
                                       L"BorderActive3"};
    static const LPCWSTR kInactive[4] = {L"BorderInactive0", L"BorderInactive1", L"BorderInactive2",
                                         L"BorderInactive3"};
    for (int i = 0; i < 4; ++i) {
        // CLR_NONE is passed as the fallback, and FillRect skips that colour, so a border column
        // without a colour is simply not painted.
        m_clrFrameBorderActive[i] = images->GetImageColor(L"Window", kActive[i], CLR_NONE);
        m_clrFrameBorderInactive[i] = images->GetImageColor(L"Window", kInactive[i], CLR_NONE);
    }
    m_clrFrameCaptionTextActiveTitle =
        images->GetImageColor(L"Window", L"CaptionTextActiveTitle", CLR_NONE);
    m_clrFrameCaptionTextInActive =
        images->GetImageColor(L"Window", L"CaptionTextInActive", CLR_NONE);
    m_clrFrameCaptionTextActive = images->GetImageColor(L"Window", L"CaptionTextActive", CLR_NONE);
    m_bFlatFrame = images->GetImageInt(L"Window", L"FlatFrame", 0);
    ReadInactiveCaptionBack(images->LoadFile(L"FRAMETOPCENTER"), m_clrFrameCaptionInactiveBack);

    if (!m_fontFrameCaption.NeedsRefresh()) {
        return;
    }
    // Starts from the system's caption font and overrides single properties. The weight is forced
    // to normal, even where the system's caption font is bold.
    NonClientMetrics metrics;
    LOGFONT logFont = metrics.lfCaptionFont;
    logFont.lfWeight = FW_NORMAL;
    if (m_pPaintManager != nullptr && m_pPaintManager->m_bClearTypeTextQuality &&
        GetOSVersionInfo()->IsWinXPOrGreater()) {
        logFont.lfQuality = CLEARTYPE_QUALITY;
    }
    // The preferred face is checked against the installed fonts again before use; otherwise the
    // system's caption face stays. The copy is cut to fit LF_FACESIZE, terminator included.
    if (m_pPaintManager != nullptr && m_pPaintManager->m_bPreferredFaceFound &&
        CUTKPaintManager::FontExists(m_pPaintManager->m_strPreferredFace)) {
        ::lstrcpynW(logFont.lfFaceName, m_pPaintManager->m_strPreferredFace, LF_FACESIZE);
    }
    // Tiny caption fonts read badly: 11 pixels at least.
    if (logFont.lfHeight > -11 && logFont.lfHeight < 0) {
        // A height of -9 becomes -11. Heights of -11 and beyond, zero and positive cell heights
        // are left as they are.
        logFont.lfHeight = -11;
    }
    logFont.lfCharSet = GetResourceManager()->GetFontCharset();
    m_fontFrameCaption.SetStandardFont(&logFont);
}

// Describes the shape as a stack of rectangles from top to bottom and turns them into a region in
// one call. A null frame is accepted and gives round top corners with a square bottom.
HRGN CUTKFramePaintManager::GetFrameRegion(IUTKSkinFrame* frame, int width, int height)
{
    // The corner rows need 4 pixels on each side; smaller frames keep their rectangle.
    if (width < 8 || height < 8) {
        return nullptr;
    }
    HWND window = frame != nullptr ? frame->GetFrameWindow() : nullptr;
    if (window != nullptr && (::GetWindowLongW(window, GWL_STYLE) & WS_MAXIMIZE) != 0) {
        return nullptr;
    }
    const int w = width;
    const int h = height;
    // From row 0 down the sides are cut by 4, 2, 1 and 1 pixels, then the full width follows. At a
    // width of 100, row 0 covers x = 4 to 95. The last 4 rows are left out here and added below in
    // one of two shapes.
    std::vector<RECT> rects = {
        {4, 0, w - 4, 1}, {2, 1, w - 2, 2}, {1, 2, w - 1, 3}, {1, 3, w - 1, 4}, {0, 4, w, h - 4},
    };
    // The bottom mirrors the top, with cuts of 1, 1, 2 and 4. It needs a border of at least 4
    // pixels, the same limit at which DrawFrame paints its bottom corner images.
    if (frame != nullptr && frame->HasSkinnedStatusBar(nullptr) &&
        frame->GetFrameBorderWidth() > 3) {
        rects.push_back({1, h - 4, w - 1, h - 2});
        rects.push_back({2, h - 2, w - 2, h - 1});
        rects.push_back({4, h - 1, w - 4, h});
    } else {
        rects.push_back({0, h - 4, w, h});
    }

    // ExtCreateRegion expects the header and the rectangles in one block. Six rectangles take 32 +
    // 6 * 16 = 128 bytes, eight take 160.
    std::vector<BYTE> buffer(sizeof(RGNDATAHEADER) + rects.size() * sizeof(RECT));
    auto* data = reinterpret_cast<RGNDATA*>(buffer.data());
    data->rdh.dwSize = sizeof(RGNDATAHEADER);
    data->rdh.iType = RDH_RECTANGLES;
    data->rdh.nCount = static_cast<DWORD>(rects.size());
    data->rdh.nRgnSize = static_cast<DWORD>(rects.size() * sizeof(RECT));
    data->rdh.rcBound = {0, 0, w, h};
    std::copy(rects.begin(), rects.end(), reinterpret_cast<RECT*>(data->Buffer));
    return ::ExtCreateRegion(nullptr, static_cast<DWORD>(buffer.size()), data);
}

COLORREF CUTKFramePaintManager::GetInactiveCaptionTextShown() const noexcept
{
    const COLORREF text = m_clrFrameCaptionTextInActive;
    // Without an inactive colour there is nothing to adjust; DrawCaptionText skips text in
    // CLR_NONE.
    if (text == CLR_NONE) {
        return text;
    }
    COLORREF background[2];
    size_t count = 0;
    // Packs the known colours at the front, as only the first count entries are passed on.
    for (const COLORREF color : m_clrFrameCaptionInactiveBack) {
        if (color != CLR_NONE) {
            background[count++] = color;
        }
    }
    // Without an active colour the text colour is its own target, so it has nowhere to move.
    const COLORREF towards =
        m_clrFrameCaptionTextActive != CLR_NONE ? m_clrFrameCaptionTextActive : text;
    return UTKReadableTextColour(text, towards, background, count, kUTKReadableContrast);
}

void CUTKFramePaintManager::DrawCaptionText(CDC* pDC, CRect rc, HWND frame, BOOL bActive)
{
    if (pDC == nullptr || frame == nullptr) {
        return;
    }
    // The reported length leaves out the terminating null, hence the extra character in the
    // buffer. The text can change before it is fetched, so the string is built from the count
    // actually read.
    const int length = ::GetWindowTextLengthW(frame);
    CString text;
    if (length > 0) {
        std::vector<wchar_t> buffer(static_cast<size_t>(length) + 1);
        const int read = ::GetWindowTextW(frame, buffer.data(), length + 1);
        text = CString(buffer.data(), std::max(read, 0));
    }
    if (text.IsEmpty()) {
        return;
    }
    const COLORREF textColor =
        bActive ? m_clrFrameCaptionTextActive : GetInactiveCaptionTextShown();
    const HDC dc = pDC->m_hDC;
    // Selected before any measuring, because the title's position is computed from the document
    // part's width in this font.
    CSelectGuard font(dc, m_fontFrameCaption.m_hObject);
    const int oldMode = ::SetBkMode(dc, TRANSPARENT);
    const COLORREF oldColor = ::GetTextColor(dc);
    const UINT flags = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX;

    // A part without a colour is skipped, but the code below still advances by its width, so the
    // title keeps its place.
    auto drawPart = [&](const CString& part, CRect& where, COLORREF clr) {
        if (clr == CLR_NONE) {
            return;
        }
        ::SetTextColor(dc, clr);
        UTKScriptText::Draw(dc, part, part.GetLength(), &where, flags);
    };

    // A frame that puts the document before its title ("Doc - App") shows the title apart.
    CString title;
    const LONG style = ::GetWindowLongW(frame, GWL_STYLE);
    const LONG exStyle = ::GetWindowLongW(frame, GWL_EXSTYLE);
    if ((style & FWS_PREFIXTITLE) != 0 && (exStyle & WS_EX_LAYOUTRTL) == 0) {
        // FromHandlePermanent creates no temporary wrapper: a window without a lasting framework
        // object yields null and its text is drawn in one piece.
        CFrameWnd* frameWnd = DYNAMIC_DOWNCAST(CFrameWnd, CWnd::FromHandlePermanent(frame));
        if (frameWnd != nullptr && frameWnd->GetActiveDocument() != nullptr) {
            title = frameWnd->m_strTitle;
        }
    }
    const int titleLength = title.GetLength();
    // The split is made only if the text is longer than the title and ends with it. "Doc - App"
    // with the title "App" gives "Doc - " and "App"; a window text that does not fit this pattern
    // is drawn whole.
    if (titleLength > 0 && text.GetLength() > titleLength && text.Right(titleLength) == title) {
        const CString document = text.Left(text.GetLength() - titleLength);
        drawPart(document, rc, textColor);
        SIZE extent{0, 0};
        ::GetTextExtentPoint32W(dc, document, document.GetLength(), &extent);
        // The title starts 2 pixels after the document part: from a left edge of 10 and a width of
        // 60 it moves to 72. With fewer than 6 pixels left it is not drawn.
        rc.left += extent.cx + 2;
        if (rc.left < rc.right - 5) {
            // On an inactive frame both parts use the same colour, so the title does not stand
            // out.
            drawPart(title, rc, bActive ? m_clrFrameCaptionTextActiveTitle : textColor);
        }
    } else {
        drawPart(text, rc, textColor);
    }
    ::SetTextColor(dc, oldColor);
    ::SetBkMode(dc, oldMode);
}

// Returns the first icon found. Two of the sources are messages, so a window that does not answer
// can use up the timeout twice.
HICON CUTKFramePaintManager::GetFrameSmallIcon(HWND frame)
{
    if (frame == nullptr) {
        return nullptr;
    }
    const LONG style = ::GetWindowLongW(frame, GWL_STYLE);
    const LONG exStyle = ::GetWindowLongW(frame, GWL_EXSTYLE);
    if ((exStyle & WS_EX_TOOLWINDOW) != 0 || (style & WS_SYSMENU) == 0) {
        return nullptr;
    }
    if (HICON icon = QueryIcon(frame, WM_GETICON, ICON_SMALL)) {
        return icon;
    }
    if (HICON icon = reinterpret_cast<HICON>(::GetClassLongPtrW(frame, GCLP_HICONSM))) {
        return icon;
    }
    // Dialog-framed windows show no icon of their own.
    if ((style & (WS_DLGFRAME | WS_BORDER)) == WS_DLGFRAME ||
        (exStyle & WS_EX_DLGMODALFRAME) != 0) {
        return nullptr;
    }
    if (HICON icon = QueryIcon(frame, WM_QUERYDRAGICON, 0)) {
        return icon;
    }
    // A shared system icon, which nobody has to destroy.
    return ::LoadIconW(nullptr, IDI_WINLOGO);
}

// Does no style tests and has no system fallback, so null is possible for a valid window too, when
// neither it nor its class has a large icon.
HICON CUTKFramePaintManager::GetFrameLargeIcon(HWND frame)
{
    if (frame == nullptr) {
        return nullptr;
    }
    if (HICON icon = QueryIcon(frame, WM_GETICON, ICON_BIG)) {
        return icon;
    }
    return reinterpret_cast<HICON>(::GetClassLongPtrW(frame, GCLP_HICON));
}
