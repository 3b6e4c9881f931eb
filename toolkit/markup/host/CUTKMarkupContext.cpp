// The markup context: construction with its defaults, parsing, the font cache, invalidation of
// the host window and the routing of the host's messages.
#include "toolkit/markup/host/CUTKMarkupContext.h"

#include "toolkit/common/CUTKResourceManager.h"
#include "toolkit/common/OSVersionInfo.h"
#include "toolkit/markup/builder/CUTKMarkupTreeBuilder.h"
#include "toolkit/markup/devices/CUTKMarkupGdiFont.h"
#include "toolkit/markup/devices/CUTKMarkupGdiPlusLoader.h"
#include "toolkit/markup/devices/CUTKMarkupGdiThemePainter.h"
#include "toolkit/markup/devices/MarkupDrawingOnDC.h"
#include "toolkit/markup/devices/MarkupWin32Rect.h"
#include "toolkit/markup/drawing/CUTKMarkupDrawingContext.h"
#include "toolkit/markup/elements/CUTKMarkupFrameworkElement.h"
#include "toolkit/markup/elements/CUTKMarkupKeyboardNavigation.h"
#include "toolkit/markup/elements/CUTKMarkupUIElement.h"
#include "toolkit/markup/host/CUTKMarkupPressLoop.h"
#include "toolkit/markup/host/CUTKMarkupToolTip.h"
#include "toolkit/markup/object/CUTKMarkupRoutedEvent.h"
#include "toolkit/markup/object/CUTKMarkupType.h"
#include "toolkit/markup/text/CUTKMarkupTextElement.h"

namespace {

// The non-client metrics without the padded border, which every system version accepts.
constexpr UINT kNonClientMetricsSize = 500;

// How many faces' drawn-shift tables a context keeps after their fonts are gone.
constexpr std::size_t kKeptShiftTables = 16;

// Fonts the cache shares: same height, weight, italic, quality and face name.
bool SameFace(const MarkupFontDescription& a, const MarkupFontDescription& b) noexcept
{
    // Used for the live fonts and for the kept shift tables alike, so both agree on what counts as
    // one face. A description that differs in any other field still matches.
    return a.height == b.height && a.weight == b.weight && a.italic == b.italic &&
           a.quality == b.quality &&
           MarkupSameFaceName(a, b);
}

}  // namespace

// ---- tooltip context ------------------------------------------------------------------------

CUTKMarkupContext::CTooltipContext::CTooltipContext(CUTKMarkupContext* owner)
    : m_pMarkupContext(owner)
{
}

INT_PTR CUTKMarkupContext::CTooltipContext::OnToolHitTest(CWnd* /*host*/, CPoint /*point*/,
                                                          TOOLINFO* record)
{
    // The host and the point are not needed, because the tool is found from the element under the
    // mouse. -1 tells the tooltip code that there is no tool.
    return m_pMarkupContext != nullptr ? m_pMarkupContext->OnToolHitTest(record) : -1;
}

// ---- construction --------------------------------------------------------------------------

CUTKMarkupContext::CUTKMarkupContext(HWND host) : m_hHost(host)
{
    // Zero-filled first, so a failed query leaves an empty font description instead of random
    // memory.
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = kNonClientMetricsSize;
    ::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, kNonClientMetricsSize, &metrics, 0);
    LOGFONTW font = metrics.lfMessageFont;
    // The system's message font supplies the face and size, but the character set comes from the
    // program's resources.
    font.lfCharSet = GetResourceManager()->GetFontCharset();
    SetDefaultFont(font);
    m_pNavigation = UTKAdoptRef(new CUTKMarkupKeyboardNavigation(this));
    m_pTooltipContext.Attach(new CTooltipContext(this));
    // The elements' tips are markup, shown by the markup window this context installs.
    CUTKMarkupToolTip::Install(m_pTooltipContext);
    m_pTooltipContext->SetStyle(CUTKToolTipContext::kindMarkup);
    // Taken whatever SetGdiPlusEnabled says later; the destructor gives it back.
    AddRefGdiPlus();
}

HDC CUTKMarkupContext::BorrowMeasureDC() noexcept
{
    // One DC cannot serve two measures at once, as each changes the selected font and other state.
    // CreateMeasureContext answers the null by making a separate context.
    if (m_bMeasureDCLent) {
        return nullptr;
    }
    // Made on first use and then kept until the destructor.
    if (m_hMeasureDC == nullptr) {
        m_hMeasureDC = ::CreateCompatibleDC(nullptr);
        if (m_hMeasureDC == nullptr) {
            return nullptr;
        }
    }
    // Whatever a measure selects or sets goes when the DC comes back.
    m_measureDCState = ::SaveDC(m_hMeasureDC);
    // Set only once a DC exists, so a failed creation does not leave the context marked as lent.
    m_bMeasureDCLent = true;
    return m_hMeasureDC;
}

void CUTKMarkupContext::ReturnMeasureDC(HDC dc) noexcept
{
    // Ignores a foreign DC and a second return, so the saved state is restored once per loan.
    if (dc != m_hMeasureDC || !m_bMeasureDCLent) {
        return;
    }
    // SaveDC returns 0 when it fails, and then there is no state to go back to.
    if (m_measureDCState != 0) {
        ::RestoreDC(m_hMeasureDC, m_measureDCState);
    }
    m_bMeasureDCLent = false;
}

CUTKMarkupContext::~CUTKMarkupContext()
{
    if (m_hMeasureDC != nullptr) {
        ::DeleteDC(m_hMeasureDC);
    }
    m_pMouseOver = nullptr;
    m_pNavigation.Reset();
    delete m_pHandlerTable;
    // The fonts belong to the elements holding them; they only leave the cache.
    for (CUTKMarkupFont* font = m_pFontHead; font != nullptr;) {
        // Read before Detach, so that the walk does not depend on the font's links afterwards.
        CUTKMarkupFont* next = font->GetNext();
        font->Detach();
        font = next;
    }
    m_pFontHead = m_pFontTail = nullptr;
    m_pTooltipContext.Reset();
    ReleaseGdiPlus();
}

// ---- parsing -------------------------------------------------------------------------------

void CUTKMarkupContext::ForgetMouseState()
{
    m_pMouseOver = nullptr;
    m_pRootUnderMouse = nullptr;
    if (m_pCapture != nullptr) {
        // Cleared before ReleaseCapture, which sends WM_CAPTURECHANGED to the window before it
        // returns. If the host routes that message back into OnWndMsg, the context already has no
        // capture element.
        m_pCapture = nullptr;
        ::ReleaseCapture();
    }
}

void CUTKMarkupContext::OnParseStart()
{
    ForgetMouseState();
}

CUTKMarkupUIElement* CUTKMarkupContext::ParseElement(const char16_t* text)
{
    auto root = UTKAdoptRef(CUTKMarkupTreeBuilder::ParseText(this, text));
    // A root of another kind is dropped: the smart pointer releases it on return and the caller
    // gets null.
    if (root && !root->IsKindOf(CUTKMarkupUIElement::GetClassType())) {
        return nullptr;
    }
    // Detach passes the root's one reference to the caller, who has to release it.
    return static_cast<CUTKMarkupUIElement*>(root.Detach());
}

void CUTKMarkupContext::FinalizeMarkupObject(CUTKMarkupObject* element)
{
    // The three roles are tested separately because one element can hold several of them at once.
    // They are plain pointers, so any left set would dangle once the element is gone.
    if (element == m_pMouseOver) {
        m_pMouseOver = nullptr;
    }
    if (element == m_pRootUnderMouse) {
        m_pRootUnderMouse = nullptr;
    }
    if (element == m_pCapture) {
        // Cleared before the release for the same reason as in ForgetMouseState: the resulting
        // message must not find the dying element.
        m_pCapture = nullptr;
        ::ReleaseCapture();
    }
    CUTKMarkupContextBase::FinalizeMarkupObject(element);
}

CUTKMarkupDelegate* CUTKMarkupContext::FindDelegate(const char16_t* /*name*/) const
{
    return nullptr;
}

void CUTKMarkupContext::FocusElement(CUTKMarkupInputElement* element)
{
    m_pNavigation->Focus(element);
}

CUTKMarkupDrawingContext* CUTKMarkupContext::CreateMeasureContext()
{
    if (HDC dc = BorrowMeasureDC()) {
        std::unique_ptr<CUTKMarkupDrawingContext> drawing = MarkupCreateDrawingContext(this, dc);
        // The DC comes back when the drawing context is destroyed. The callback holds a plain
        // this, so the drawing context must not outlive the markup context. The caller owns the
        // returned object.
        drawing->SetOnDestroy([this, dc] { ReturnMeasureDC(dc); });
        return drawing.release();
    }
    // Reached both when the memory DC is already lent and when it could not be created.
    return MarkupCreateScreenDrawingContext(this).release();
}

std::unique_ptr<CUTKMarkupThemePainter> CUTKMarkupContext::CreateThemePainter()
{
    return std::make_unique<CUTKMarkupGdiThemePainter>();
}

std::unique_ptr<IUTKMarkupPressLoop> CUTKMarkupContext::CreatePressLoop(unsigned timerId)
{
    // IsWindow also covers a host handle that is still stored although its window has been
    // destroyed.
    if (m_hHost == nullptr || !::IsWindow(m_hHost)) {
        return nullptr;
    }
    return std::make_unique<CUTKMarkupPressLoop>(m_hHost, timerId);
}

// ---- fonts ---------------------------------------------------------------------------------

LOGFONTW CUTKMarkupContext::GetDefaultFont() const noexcept
{
    return CUTKMarkupGdiFont::ToLogFont(m_defaultDescription);
}

void CUTKMarkupContext::SetDefaultFont(const LOGFONTW& font) noexcept
{
    m_defaultDescription = CUTKMarkupGdiFont::FromLogFont(font);
}

void CUTKMarkupContext::SetDefaultFontDescription(const MarkupFontDescription& font) noexcept
{
    m_defaultDescription = font;
}

CUTKMarkupFont* CUTKMarkupContext::GetFont(const MarkupFontDescription& font)
{
    // A live font of the same face is shared. Otherwise a new one is made, taking over the shift
    // table of an earlier font of that face if one is still kept.
    for (CUTKMarkupFont* cached = m_pFontHead; cached != nullptr; cached = cached->GetNext()) {
        if (SameFace(cached->GetDescription(), font)) {
            // The caller gets a reference of its own; the cache holds none. The base's
            // GetFont stays raw: its room is below the font's and cannot hold one.
            return UTKHoldRef(cached).Detach();  // raw: the object room cannot see the font
        }
    }
    std::shared_ptr<CUTKMarkupFont::DrawnShifts> shifts;
    for (auto kept = m_keptShifts.begin(); kept != m_keptShifts.end(); ++kept) {
        if (SameFace(kept->font, font)) {
            shifts = kept->shifts;
            // Taken out here and added again at the back below, which keeps the list ordered from
            // the oldest use to the newest.
            m_keptShifts.erase(kept);
            break;
        }
    }
    if (shifts == nullptr) {
        shifts = CUTKMarkupFont::MakeUnknownShifts();
    }
    // Each call adds at most one entry, so testing for equality is enough to hold the list at 16.
    // After a table was reused, its entry has just left the list and nothing else is pushed out.
    if (m_keptShifts.size() == kKeptShiftTables) {
        m_keptShifts.erase(m_keptShifts.begin());
    }
    // Stores its own share of the table before the pointer is moved into the font, so the table
    // survives when the font goes.
    m_keptShifts.push_back(KeptShifts{font, shifts});
    LOGFONTW logFont = CUTKMarkupGdiFont::ToLogFont(font);
    // Before XP a run's font quality is not asked for: the default font's stands.
    if (!GetOSVersionInfo()->IsVersionAtLeast(5, 1)) {
        // Only GDI's form changes; the font is still given the description as requested, including
        // its quality.
        logFont.lfQuality = m_defaultDescription.quality;
    }
    auto* made = new CUTKMarkupGdiFont(this, font, logFont, std::move(shifts));
    // Appended at the tail. The list holds no reference, so a font must leave through RemoveFont
    // before its memory goes.
    if (m_pFontTail != nullptr) {
        m_pFontTail->SetNext(made);
    } else {
        m_pFontHead = made;
    }
    m_pFontTail = made;
    return made;
}

void CUTKMarkupContext::RemoveFont(CUTKMarkupFont* font) noexcept
{
    CUTKMarkupFont* previous = nullptr;
    // previous trails one step behind f, as the list is linked forward only. A font that is not in
    // the list changes nothing.
    for (CUTKMarkupFont* f = m_pFontHead; f != nullptr; previous = f, f = f->GetNext()) {
        if (f != font) {
            continue;
        }
        if (previous != nullptr) {
            previous->SetNext(f->GetNext());
        } else {
            m_pFontHead = f->GetNext();
        }
        if (m_pFontTail == f) {
            // When the only font is removed, previous is null, so head and tail both become null.
            m_pFontTail = previous;
        }
        return;
    }
}

// ---- invalidation --------------------------------------------------------------------------

RECT CUTKMarkupContext::GetClientBoundingRect(CUTKMarkupObject* object)
{
    RECT result = {0, 0, 0, 0};
    CUTKMarkupVisual* visual = nullptr;
    if (object != nullptr && object->IsKindOf(CUTKMarkupVisual::GetClassType())) {
        visual = static_cast<CUTKMarkupVisual*>(object);
    } else if (object != nullptr) {
        // Text elements take the rectangle of the framework element they sit in.
        if (object->IsKindOf(CUTKMarkupFrameworkContentElement::GetClassType())) {
            // The nearest framework element among the logical ancestors is used. The cast to a
            // visual relies on framework elements deriving from CUTKMarkupVisual.
            CUTKMarkupType* frameworkType = CUTKMarkupFrameworkElement::GetClassType();
            for (CUTKMarkupObject* p = object->GetLogicalParent(); p != nullptr;
                 p = p->GetLogicalParent()) {
                if (p->IsKindOf(frameworkType)) {
                    visual = static_cast<CUTKMarkupVisual*>(p);
                    break;
                }
            }
        }
    }
    if (visual == nullptr) {
        return result;
    }
    MarkupRect rect = visual->GetBounds();
    // The bounds are in the visual's own coordinates, and each offset moves them into those of the
    // next parent. Bounds (0, 0, 50, 20) with offset (10, 5), in a root with offset (100, 40),
    // give (110, 45, 160, 65).
    for (CUTKMarkupVisual* v = visual; v != nullptr; v = v->GetVisualParent()) {
        rect = MarkupOffsetRect(rect, v->GetVisualOffset().x, v->GetVisualOffset().y);
    }
    return MarkupToRect(rect);
}

void CUTKMarkupContext::OnInvalidateVisual(CUTKMarkupObject* element)
{
    if (m_hHost == nullptr) {
        return;
    }
    // For an object without a visual the rectangle is empty and nothing gets repainted, yet the
    // host still receives the message. SendMessageW returns only after the host has handled it, so
    // host code runs inside this call.
    const RECT rect = GetClientBoundingRect(element);
    ::InvalidateRect(m_hHost, &rect, FALSE);
    ::SendMessageW(m_hHost, kMarkupInvalidatedMessage, 0, 0);
}

void CUTKMarkupContext::OnInvalidateArrange(CUTKMarkupObject* /*element*/)
{
    // With a host, the null rectangle below invalidates the whole client area, since a new layout
    // can move any element.
    if (m_hHost == nullptr) {
        return;
    }
    ::InvalidateRect(m_hHost, nullptr, FALSE);
    ::SendMessageW(m_hHost, kMarkupInvalidatedMessage, 0, 0);
}

// ---- messages ------------------------------------------------------------------------------

BOOL CUTKMarkupContext::OnWndMsg(CUTKMarkupUIElement* root, UINT message, WPARAM wParam,
                                 LPARAM lParam, LRESULT* result)
{
    if (m_hHost == nullptr) {
        return FALSE;
    }
    if (root == nullptr) {
        // The tree is gone but the mouse was still over it, so the mouse-over state is cleared
        // before the message is declined.
        if (m_pRootUnderMouse != nullptr) {
            SetMouseOver(nullptr, -1, -1);
        }
        return FALSE;
    }
    CWnd* host = CWnd::FromHandle(m_hHost);
    BOOL handled = FALSE;
    // These three messages update the mouse state but are reported as not handled, so the host
    // goes on with its own processing.
    switch (message) {
    case WM_MOUSEMOVE:
        // The coordinates are signed, as the mouse can be left of or above the client area during
        // a capture: a low word of 0xFFF6 means -10, not 65526. The tree is updated before the
        // tooltip filter runs, because the tool hit test looks at the element under the mouse.
        HandleMouseMove(root, static_cast<short>(LOWORD(lParam)),
                        static_cast<short>(HIWORD(lParam)));
        m_pTooltipContext->FilterToolTipMessage(host, message, wParam, lParam);
        return FALSE;
    case WM_DESTROY:
        SetMouseOver(nullptr, -1, -1);
        return FALSE;
    case WM_MOUSELEAVE:
        // Cleared before the filter, so that the tooltip code no longer finds a tool.
        SetMouseOver(nullptr, -1, -1);
        m_pTooltipContext->FilterToolTipMessage(host, message, wParam, lParam);
        return FALSE;
    default:
        break;
    }
    // The range covers the button and wheel messages; moves have returned above. The tooltip sees
    // them before the tree acts on them.
    if (message >= WM_MOUSEMOVE && message <= WM_MOUSEWHEEL) {
        m_pTooltipContext->FilterToolTipMessage(host, message, wParam, lParam);
    }
    switch (message) {
    case WM_SETCURSOR:
        // For WM_SETCURSOR the result 1 set below tells Windows that the cursor has been chosen
        // and stops further processing.
        handled = HandleSetCursor();
        break;
    case WM_MOUSEWHEEL:
        handled = HandleMouseWheel(GET_WHEEL_DELTA_WPARAM(wParam));
        break;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_LBUTTONDBLCLK:
        handled = HandleMouseUpDown(message, wParam, lParam);
        break;
    case WM_CAPTURECHANGED:
        // Leaves handled false, so the host also gets to see the lost capture.
        OnCaptureChanged();
        break;
    case WM_KEYDOWN:
        handled = m_pNavigation->OnKeyDown(static_cast<int>(wParam)) ? TRUE : FALSE;
        break;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        handled = m_pNavigation->OnFocusChange(message == WM_SETFOCUS) ? TRUE : FALSE;
        break;
    default:
        break;
    }
    // An unhandled message leaves *result as the caller set it.
    if (handled && result != nullptr) {
        *result = 1;
    }
    return handled;
}
