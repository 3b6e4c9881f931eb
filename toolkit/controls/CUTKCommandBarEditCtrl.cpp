// The command-bar edit window base: rich-edit creation with the plain "EDIT" fallback, text
// access in both kinds, the clipboard commands and their enable rule, key forwarding while the
// bar owns the keyboard, the character format, and the window messages every field shares.
#include "toolkit/controls/CUTKCommandBarEditCtrl.h"

#include "toolkit/themes/CUTKPaintManager.h"

#include <cstring>
#include <vector>

IMPLEMENT_DYNAMIC(CUTKCommandBarEditCtrl, CEdit)

BEGIN_MESSAGE_MAP(CUTKCommandBarEditCtrl, CEdit)
    ON_WM_PAINT()
    ON_WM_KILLFOCUS()
    ON_WM_LBUTTONDBLCLK()
    ON_MESSAGE(WM_SETFONT, OnSetFontMessage)
    ON_MESSAGE(WM_IME_STARTCOMPOSITION, OnImeStartComposition)
    ON_MESSAGE(WM_IME_ENDCOMPOSITION, OnImeEndComposition)
    ON_WM_CONTEXTMENU()
    ON_MESSAGE(CUTKCommandBarEditCtrl::kTipFromParentQuery, OnTipFromParentQuery)
    ON_WM_CTLCOLOR_REFLECT()
END_MESSAGE_MAP()

namespace {

// Owns the loaded library for the life of the process.
struct RichEditLibraryHolder {
    UTKRichEditLibrary library;

    RichEditLibraryHolder()
    {
        library.module = ::LoadLibraryW(L"RICHED20.DLL");
        if (library.module != nullptr) {
            library.className = L"RichEdit20W";
            library.version2 = TRUE;
            return;
        }
        library.module = ::LoadLibraryW(L"RICHED32.DLL");
        library.className = L"RICHEDIT";
        library.version2 = FALSE;
    }
    ~RichEditLibraryHolder()
    {
        if (library.module != nullptr) {
            ::FreeLibrary(library.module);
        }
    }
    RichEditLibraryHolder(const RichEditLibraryHolder&) = delete;
    RichEditLibraryHolder& operator=(const RichEditLibraryHolder&) = delete;
};

BOOL IsKeyDown(int key) { return (::GetKeyState(key) & 0x8000) != 0; }

} // namespace

const UTKRichEditLibrary& CUTKCommandBarEditCtrl::GetRichEditLibrary()
{
    static RichEditLibraryHolder holder;
    return holder.library;
}

CUTKCommandBarEditCtrl::~CUTKCommandBarEditCtrl()
{
    if (m_hWnd != nullptr && ::IsWindow(m_hWnd)) {
        DestroyWindow();
    }
    if (m_backBrush != nullptr) {
        ::DeleteObject(m_backBrush);
    }
}

BOOL CUTKCommandBarEditCtrl::CreateEdit(DWORD style, CWnd* parent)
{
    const UTKRichEditLibrary& library = GetRichEditLibrary();
    const CRect empty(0, 0, 0, 0);
    m_formatSent = FALSE;
    m_marginsZero = FALSE;
    if (library.module == nullptr) {
        return CWnd::CreateEx(0, L"EDIT", L"", style, empty, parent, 0);
    }
    if (!CWnd::CreateEx(0, library.className, L"", style, empty, parent, 0)) {
        return FALSE;
    }
    SendMessage(EM_SETEVENTMASK, 0, ENM_CHANGE);
    SendMessage(EM_SETTEXTMODE, TM_PLAINTEXT | TM_SINGLELEVELUNDO);
    return TRUE;
}

CString CUTKCommandBarEditCtrl::GetText() const
{
    if (m_hWnd == nullptr || !::IsWindow(m_hWnd)) {
        return CString();
    }
    const UTKRichEditLibrary& library = GetRichEditLibrary();
    if (library.module != nullptr && library.version2) {
        GETTEXTLENGTHEX lengthQuery{};
        lengthQuery.flags = GTL_DEFAULT;
        lengthQuery.codepage = 1200;
        const LRESULT length =
            SendMessage(EM_GETTEXTLENGTHEX, reinterpret_cast<WPARAM>(&lengthQuery));
        if (length <= 0) {
            return CString();
        }
        std::vector<wchar_t> buffer(static_cast<size_t>(length) + 1, L'\0');
        GETTEXTEX query{};
        query.cb = static_cast<DWORD>(2 * length + 2);
        query.flags = GT_DEFAULT;
        query.codepage = 1200;
        SendMessage(EM_GETTEXTEX, reinterpret_cast<WPARAM>(&query),
                    reinterpret_cast<LPARAM>(buffer.data()));
        buffer.back() = L'\0';
        return CString(buffer.data());
    }
    CString text;
    GetWindowText(text);
    return text;
}

void CUTKCommandBarEditCtrl::SetTextQuiet(LPCWSTR text)
{
    if (m_hWnd == nullptr) {
        return;
    }
    m_quiet = TRUE;
    SetWindowText(L"");
    m_quiet = FALSE;
    SetWindowText(text != nullptr ? text : L"");
}

BOOL CUTKCommandBarEditCtrl::ForwardEditKey(UINT key, LPARAM keyData)
{
    if (m_hWnd == nullptr) {
        return FALSE;
    }
    const BOOL clipboardKey =
        (key == 'C' || key == 'V' || key == 'X' || key == 'Z') && IsKeyDown(VK_CONTROL);
    const BOOL editKey = key == VK_BACK || (key >= VK_PRIOR && key <= VK_DELETE);
    if (!clipboardKey && !editKey) {
        return FALSE;
    }
    MSG msg{};
    msg.hwnd = m_hWnd;
    msg.message = WM_KEYDOWN;
    msg.wParam = key;
    msg.lParam = keyData;
    msg.time = ::GetMessageTime();
    msg.pt.x = 0;
    msg.pt.y = 0;
    return ::IsDialogMessageW(m_hWnd, &msg);
}

BOOL CUTKCommandBarEditCtrl::FillCharFormat(CHARFORMAT2W& /*format*/) { return FALSE; }

void CUTKCommandBarEditCtrl::ApplyCharFormat()
{
    if (m_hWnd == nullptr) {
        return;
    }
    CHARFORMAT2W format{};
    if (!FillCharFormat(format)) {
        return;
    }
    format.cbSize = CharFormatSizeFor(GetRichEditLibrary().version2);
    // Every change of the text re-applies the format: a rich edit reformats all its text for
    // each record, so one equal to the last sent is left out.
    if (m_formatSent && std::memcmp(&format, &m_sentFormat, sizeof(format)) == 0) {
        return;
    }
    m_sentFormat = format;
    m_formatSent = TRUE;
    if (GetRichEditLibrary().module == nullptr) {
        // A plain edit takes its colours from the reflected colour message instead.
        Invalidate(FALSE);
        return;
    }
    SendMessage(EM_SETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&format));
    SendMessage(EM_SETBKGNDCOLOR, 0, static_cast<LPARAM>(format.crBackColor));
}

LRESULT CUTKCommandBarEditCtrl::OnSetFontMessage(WPARAM, LPARAM)
{
    // A new font resets the rich edit's default format, colours included, and the margins.
    m_formatSent = FALSE;
    m_marginsZero = FALSE;
    return Default();
}

void CUTKCommandBarEditCtrl::SetZeroMargins()
{
    if (m_hWnd == nullptr || m_marginsZero) {
        return;
    }
    SendMessage(EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, 0);
    m_marginsZero = TRUE;
}

BOOL CUTKCommandBarEditCtrl::IsCommandEnabled(UINT id) const
{
    if (m_hWnd == nullptr) {
        return FALSE;
    }
    int start = 0;
    int end = 0;
    GetSel(start, end);
    const BOOL selection = start != end;
    const BOOL writable = (GetStyle() & (ES_READONLY | WS_DISABLED)) == 0;
    switch (id) {
    case ID_EDIT_COPY:
        return selection;
    case ID_EDIT_CUT:
        return selection && writable;
    case ID_EDIT_PASTE:
        return writable && ::IsClipboardFormatAvailable(CF_TEXT);
    default:
        return FALSE;
    }
}

BOOL CUTKCommandBarEditCtrl::OnCmdMsg(UINT nID, int nCode, void* pExtra,
                                      AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (nID == ID_EDIT_COPY || nID == ID_EDIT_CUT || nID == ID_EDIT_PASTE) {
        if (nCode == CN_UPDATE_COMMAND_UI) {
            if (pHandlerInfo == nullptr && pExtra != nullptr) {
                static_cast<CCmdUI*>(pExtra)->Enable(IsCommandEnabled(nID));
            }
            return TRUE;
        }
        if (nCode == CN_COMMAND) {
            if (pHandlerInfo == nullptr) {
                SendMessage(nID == ID_EDIT_COPY ? WM_COPY : nID == ID_EDIT_CUT ? WM_CUT : WM_PASTE);
            }
            return TRUE;
        }
    }
    return CEdit::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CUTKCommandBarEditCtrl::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam);
    if (lParam == 0 && (id == ID_EDIT_COPY || id == ID_EDIT_CUT || id == ID_EDIT_PASTE)) {
        return OnCmdMsg(id, CN_COMMAND, nullptr, nullptr);
    }
    return CEdit::OnCommand(wParam, lParam);
}

void CUTKCommandBarEditCtrl::OnPaint()
{
    Default();
    if (m_opaqueAlpha) {
        CClientDC dc(this);
        CRect client;
        GetClientRect(&client);
        CUTKPaintManager::SetRectAlphaOpaque(&dc, client);
    }
}

void CUTKCommandBarEditCtrl::OnKillFocus(CWnd* /*pNewWnd*/)
{
    Default();
    m_composing = FALSE;
}

void CUTKCommandBarEditCtrl::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    // Two quick clicks around an Escape or a click elsewhere arrive as a double click on a
    // field without the focus; the plain edit window selects a word then and leaves the focus
    // where it is, so the second click is handled as the press that enters the field.
    if (::GetFocus() != m_hWnd) {
        SendMessage(WM_LBUTTONDOWN, nFlags, MAKELPARAM(point.x, point.y));
        return;
    }
    Default();
}

LRESULT CUTKCommandBarEditCtrl::OnImeStartComposition(WPARAM, LPARAM)
{
    const LRESULT result = Default();
    m_composing = TRUE;
    return result;
}

LRESULT CUTKCommandBarEditCtrl::OnImeEndComposition(WPARAM, LPARAM)
{
    const LRESULT result = Default();
    m_composing = FALSE;
    return result;
}

void CUTKCommandBarEditCtrl::OnContextMenu(CWnd* /*pWnd*/, CPoint /*point*/)
{
    // The field shows its own menu on the right button; the system's edit menu never appears.
}

LRESULT CUTKCommandBarEditCtrl::OnTipFromParentQuery(WPARAM, LPARAM) { return 1; }

HBRUSH CUTKCommandBarEditCtrl::CtlColor(CDC* pDC, UINT /*nCtlColor*/)
{
    CHARFORMAT2W format{};
    if (pDC == nullptr || !FillCharFormat(format)) {
        return nullptr;
    }
    if (m_backBrush == nullptr || m_backBrushColor != format.crBackColor) {
        if (m_backBrush != nullptr) {
            ::DeleteObject(m_backBrush);
        }
        m_backBrush = ::CreateSolidBrush(format.crBackColor);
        m_backBrushColor = format.crBackColor;
    }
    pDC->SetTextColor(format.crTextColor);
    pDC->SetBkColor(format.crBackColor);
    return m_backBrush;
}
