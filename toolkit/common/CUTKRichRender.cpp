// The windowless rich-text renderer: the text host's answers, loading RTF or plain text by
// stream, and the width search over EN_REQUESTRESIZE.
#include "toolkit/common/CUTKRichRender.h"

#include <climits>
#include <cstring>
#include <cwchar>

// The import libraries declare these identifiers but define neither.
extern "C" const IID IID_ITextServices = {
    0x8d33f740, 0xcf58, 0x11ce, {0xa8, 0x9d, 0x00, 0xaa, 0x00, 0x6c, 0xad, 0xc5}};
extern "C" const IID IID_ITextHost = {
    0xc5bdd8d0, 0xd26e, 0x11ce, {0xa8, 0x9e, 0x00, 0xaa, 0x00, 0x6c, 0xad, 0xc5}};

namespace {

constexpr DWORD kCharFormatMask = CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_STRIKEOUT |
                                  CFM_SIZE | CFM_COLOR | CFM_FACE | CFM_CHARSET;
constexpr DWORD kParaFormatMask = PFM_STARTINDENT | PFM_RIGHTINDENT | PFM_OFFSET |
                                  PFM_ALIGNMENT | PFM_TABSTOPS | PFM_NUMBERING | PFM_RTLPARA |
                                  PFM_OFFSETINDENT;
constexpr DWORD kPropertyBits = TXTBIT_RICHTEXT | TXTBIT_MULTILINE | TXTBIT_WORDWRAP;
constexpr DWORD kMaxTextLength = 16777216;
// The non-client metrics without the padded border, which every system version accepts.
constexpr UINT kNonClientMetricsSize = 500;

using CreateTextServicesFn = HRESULT(WINAPI*)(IUnknown* outer, ITextHost* host,
                                              IUnknown** services);

DWORD CALLBACK ReadStream(DWORD_PTR cookie, LPBYTE buffer, LONG wanted, LONG* read)
{
    auto* file = reinterpret_cast<CMemFile*>(cookie);
    *read = wanted > 0 ? static_cast<LONG>(file->Read(buffer, static_cast<UINT>(wanted))) : 0;
    return 0;
}

// Streams bytes in with the given format; the count the text services report.
LRESULT StreamIn(ITextServices* services, const void* bytes, UINT count, WPARAM format)
{
    CMemFile file(static_cast<BYTE*>(const_cast<void*>(bytes)), count);
    EDITSTREAM stream{};
    stream.dwCookie = reinterpret_cast<DWORD_PTR>(&file);
    stream.pfnCallback = ReadStream;
    LRESULT result = 0;
    services->TxSendMessage(EM_STREAMIN, format, reinterpret_cast<LPARAM>(&stream), &result);
    return result;
}

}  // namespace

CUTKRichRender::CUTKRichRender()
{
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = kNonClientMetricsSize;
    ::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, kNonClientMetricsSize, &metrics, 0);
    const LOGFONTW& font = metrics.lfMessageFont;

    m_charFormat.cbSize = sizeof(m_charFormat);
    m_charFormat.dwMask = kCharFormatMask;
    if (HDC screen = ::GetDC(nullptr)) {
        m_charFormat.yHeight = -::MulDiv(font.lfHeight, 1440, ::GetDeviceCaps(screen, LOGPIXELSY));
        ::ReleaseDC(nullptr, screen);
    }
    m_charFormat.crTextColor = ::GetSysColor(COLOR_BTNTEXT);
    static_assert(sizeof(m_charFormat.szFaceName) == sizeof(font.lfFaceName));
    std::wmemcpy(m_charFormat.szFaceName, font.lfFaceName, LF_FACESIZE);
    m_charFormat.szFaceName[LF_FACESIZE - 1] = 0;

    m_paraFormat.cbSize = sizeof(m_paraFormat);
    m_paraFormat.dwMask = kParaFormatMask;
    m_paraFormat.wAlignment = PFA_LEFT;

    m_hLibrary = ::LoadLibraryW(L"RICHED20.dll");
    if (m_hLibrary == nullptr) {
        return;
    }
    auto create = reinterpret_cast<CreateTextServicesFn>(
        reinterpret_cast<void*>(::GetProcAddress(m_hLibrary, "CreateTextServices")));
    if (create == nullptr) {
        return;
    }
    IUnknown* unknown = nullptr;
    if (SUCCEEDED(create(nullptr, &m_xTextHost, &unknown)) && unknown != nullptr) {
        void* services = nullptr;
        if (SUCCEEDED(unknown->QueryInterface(IID_ITextServices, &services))) {
            m_pTextServices = static_cast<ITextServices*>(services);
        }
        unknown->Release();
    }
}

CUTKRichRender::~CUTKRichRender()
{
    // The text services' code lives in the library: they go first.
    if (m_pTextServices != nullptr) {
        m_pTextServices->Release();
        m_pTextServices = nullptr;
    }
    if (m_hLibrary != nullptr) {
        ::FreeLibrary(m_hLibrary);
    }
}

LPUNKNOWN CUTKRichRender::GetInterfaceHook(const void* iid)
{
    const IID& riid = *static_cast<const IID*>(iid);
    if (IsEqualIID(riid, IID_ITextHost) || IsEqualIID(riid, IID_IUnknown)) {
        return &m_xTextHost;
    }
    return CCmdTarget::GetInterfaceHook(iid);
}

void CUTKRichRender::SetDefaultCharFormat(const CHARFORMATW* format)
{
    if (format == nullptr) {
        return;
    }
    // Only the plain character format is kept, whatever size the caller's is, so the size
    // field must say so: the text services read as many bytes as it claims.
    const UINT given = format->cbSize < sizeof(m_charFormat) ? format->cbSize
                                                              : sizeof(m_charFormat);
    std::memcpy(&m_charFormat, format, given);
    m_charFormat.cbSize = sizeof(m_charFormat);
    if (m_pTextServices != nullptr) {
        LRESULT result = 0;
        m_pTextServices->TxSendMessage(EM_SETCHARFORMAT, SCF_DEFAULT,
                                       reinterpret_cast<LPARAM>(&m_charFormat), &result);
    }
}

LRESULT CUTKRichRender::SetText(LPCWSTR text)
{
    if (m_pTextServices == nullptr) {
        return 0;
    }
    if (text == nullptr || text[0] == 0) {
        m_pTextServices->TxSetText(L"");
        return 0;
    }
    if (text[0] == L'{') {
        const CStringA rtf(text);
        const LRESULT read = StreamIn(m_pTextServices, rtf.GetString(),
                                      static_cast<UINT>(rtf.GetLength()), SF_RTF);
        if (read > 0) {
            return read;
        }
    }
    const size_t length = std::wcslen(text);
    return StreamIn(m_pTextServices, text, static_cast<UINT>(length * sizeof(wchar_t)),
                    SF_TEXT | SF_UNICODE);
}

void CUTKRichRender::FormatAtWidth(HDC dc, int width)
{
    const RECTL bounds = {0, 0, width, 1};
    RECT update = {0, 0, 0, 0};
    m_pTextServices->TxDraw(DVASPECT_CONTENT, 0, nullptr, nullptr, dc, nullptr, &bounds, nullptr,
                            &update, nullptr, 0, TXTVIEW_INACTIVE);
    // The text services report a size only when it changed since their last report, so a
    // probe at a width formatted before would leave the size of another width: ask always.
    LRESULT result = 0;
    m_pTextServices->TxSendMessage(EM_REQUESTRESIZE, 0, 0, &result);
}

SIZE CUTKRichRender::GetTextExtent(CDC* dc, int width)
{
    if (m_pTextServices == nullptr || dc == nullptr) {
        return SIZE{0, 0};
    }
    LRESULT result = 0;
    m_pTextServices->TxSendMessage(EM_SETEVENTMASK, 0, ENM_REQUESTRESIZE, &result);
    m_requestedSize = SIZE{0, 0};

    // The narrowest width not above the given one at which the text is no taller than at
    // the given width itself (the first probe). A negative width formats at 0; the search
    // bound (twice the width) must not overflow.
    width = width < 0 ? 0 : width > INT_MAX / 2 ? INT_MAX / 2 : width;
    int lo = 0;
    int hi = 2 * width;
    int firstHeight = 0;
    int formatWidth = 0;
    do {
        const int mid = lo + (hi - lo) / 2;
        formatWidth = mid;
        FormatAtWidth(dc->m_hDC, mid);
        if (firstHeight == 0) {
            firstHeight = m_requestedSize.cy;
        }
        if (m_requestedSize.cy > firstHeight) {
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    } while (lo < hi);
    if (m_requestedSize.cy > firstHeight) {
        formatWidth = hi + 1;
        FormatAtWidth(dc->m_hDC, formatWidth);
    }
    // Some text services request only the widest line, not the width they wrapped at; drawn
    // that narrow, the text would wrap once more and lose its last line.
    SIZE extent = m_requestedSize;
    if (extent.cx < formatWidth) {
        extent.cx = formatWidth;
    }
    return extent;
}

void CUTKRichRender::DrawText(CDC* dc, const RECT* rect)
{
    if (m_pTextServices == nullptr || dc == nullptr || rect == nullptr) {
        return;
    }
    const RECTL bounds = {rect->left, rect->top, rect->right, rect->bottom};
    m_pTextServices->TxDraw(DVASPECT_CONTENT, 0, nullptr, nullptr, dc->m_hDC, nullptr, &bounds,
                            nullptr, nullptr, nullptr, 0, TXTVIEW_INACTIVE);
}

// ---- text host ---------------------------------------------------------------------------------

HRESULT STDMETHODCALLTYPE CUTKRichRender::XTextHost::QueryInterface(REFIID riid, void** object)
{
    return static_cast<HRESULT>(m_pOwner->InternalQueryInterface(&riid, object));
}

HRESULT CUTKRichRender::XTextHost::TxGetClientRect(LPRECT rect)
{
    // The host has no window and so no client area; some text services still read the
    // rectangle for their resize request, so it must not be left undefined.
    if (rect != nullptr) {
        ::SetRectEmpty(rect);
    }
    return E_FAIL;
}

HRESULT CUTKRichRender::XTextHost::TxGetViewInset(LPRECT rect)
{
    if (rect != nullptr) {
        ::SetRectEmpty(rect);
    }
    return S_OK;
}

HRESULT CUTKRichRender::XTextHost::TxGetCharFormat(const CHARFORMATW** format)
{
    *format = &m_pOwner->m_charFormat;
    return S_OK;
}

HRESULT CUTKRichRender::XTextHost::TxGetParaFormat(const PARAFORMAT** format)
{
    *format = &m_pOwner->m_paraFormat;
    return S_OK;
}

HRESULT CUTKRichRender::XTextHost::TxGetBackStyle(TXTBACKSTYLE* style)
{
    *style = TXTBACK_TRANSPARENT;
    return S_OK;
}

HRESULT CUTKRichRender::XTextHost::TxGetMaxLength(DWORD* length)
{
    *length = kMaxTextLength;
    return S_OK;
}

HRESULT CUTKRichRender::XTextHost::TxGetScrollBars(DWORD* scrollBars)
{
    *scrollBars = 0;
    return S_OK;
}

HRESULT CUTKRichRender::XTextHost::TxGetAcceleratorPos(LONG* position)
{
    *position = -1;
    return S_OK;
}

HRESULT CUTKRichRender::XTextHost::TxGetPropertyBits(DWORD mask, DWORD* bits)
{
    *bits = mask & kPropertyBits;
    return S_OK;
}

HRESULT CUTKRichRender::XTextHost::TxNotify(DWORD notification, void* data)
{
    if (notification == EN_REQUESTRESIZE && data != nullptr) {
        const RECT& rect = static_cast<const REQRESIZE*>(data)->rc;
        m_pOwner->m_requestedSize = SIZE{rect.right - rect.left, rect.bottom - rect.top};
    }
    return S_OK;
}

HRESULT CUTKRichRender::XTextHost::TxGetSelectionBarWidth(LONG* width)
{
    *width = 0;
    return S_OK;
}
