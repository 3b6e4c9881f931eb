// A text static control that shows a text of any script (ScriptTextStatic.h).
#include "player/shell/controlpanel/ScriptTextStatic.h"

#include "WinNT_SP/Include_VS2005/WindowHelpers.h"
#include "platform/base/CSelectGuard.h"
#include "platform/framework/window/CPaintDC.h"
#include "toolkit/common/text/UTKScriptText.h"

#include <string>

// Chooses, each time the text is shown, between the system's own drawing and the script drawing.
// Painting, printing and setting the text each ask NeedsScripts first; a plain text goes to
// Default, any other to Paint, which takes its flags from TextFormat. Nothing is cached: text,
// font and styles are read from the window each time, so a change of one of them needs no notice
// here.
IMPLEMENT_DYNAMIC(ScriptTextStatic, CStatic)

BEGIN_MESSAGE_MAP(ScriptTextStatic, CStatic)
    ON_WM_PAINT()
    ON_MESSAGE(WM_PRINTCLIENT, OnPrintClient)
    ON_MESSAGE(WM_SETTEXT, OnSetText)
END_MESSAGE_MAP()

UINT ScriptTextStatic::TextFormat(DWORD style)
{
    UINT format = 0;
    // The type is one value in the low bits and not a set of flags, so it is masked and compared
    // whole. SS_LEFT is zero and lands in the default case.
    switch (style & SS_TYPEMASK) {
    case SS_CENTER: format = DT_CENTER | DT_EXPANDTABS | DT_WORDBREAK; break;
    case SS_RIGHT: format = DT_RIGHT | DT_EXPANDTABS | DT_WORDBREAK; break;
    case SS_LEFTNOWORDWRAP: format = DT_LEFT | DT_EXPANDTABS; break;
    case SS_SIMPLE: format = DT_LEFT | DT_SINGLELINE; break;
    default: format = DT_LEFT | DT_EXPANDTABS | DT_WORDBREAK; break;
    }
    if ((style & SS_NOPREFIX) != 0) {
        format |= DT_NOPREFIX;
    }
    // A simple static is a single plain line, so the centring, edit-control and ellipsis styles
    // below are not applied to it.
    if ((style & SS_TYPEMASK) == SS_SIMPLE) {
        return format;
    }
    if ((style & SS_CENTERIMAGE) != 0) {
        format |= DT_SINGLELINE | DT_VCENTER;
    }
    if ((style & SS_EDITCONTROL) != 0) {
        format |= DT_EDITCONTROL;
    }
    switch (style & SS_ELLIPSISMASK) {
    case SS_ENDELLIPSIS: format |= DT_SINGLELINE | DT_END_ELLIPSIS; break;
    case SS_PATHELLIPSIS: format |= DT_SINGLELINE | DT_PATH_ELLIPSIS; break;
    case SS_WORDELLIPSIS: format |= DT_SINGLELINE | DT_WORD_ELLIPSIS; break;
    default: break;
    }
    // Word breaking contradicts a single line, so it is taken out last, whichever style asked for
    // the single line. SS_CENTER with SS_ENDELLIPSIS ends as centred, tabs expanded, single line
    // and end ellipsis.
    if ((format & DT_SINGLELINE) != 0) {
        format &= ~static_cast<UINT>(DT_WORDBREAK);
    }
    return format;
}

// The answer depends on the font as well as the text, so the static's font is selected into the DC
// while the text is checked.
bool ScriptTextStatic::NeedsScripts(HDC dc)
{
    const std::wstring text = GetWindowTextString(m_hWnd);
    CSelectGuard font(dc, reinterpret_cast<HGDIOBJ>(SendMessage(WM_GETFONT)));
    return UTKScriptText::NeedsScripts(dc, text.c_str(), static_cast<int>(text.size()));
}

void ScriptTextStatic::OnPaint()
{
    // The check uses a DC of its own because CPaintDC would validate the update region, and
    // Default would then find nothing left to paint.
    HDC probe = ::GetDC(m_hWnd);
    const bool scripts = probe != nullptr && NeedsScripts(probe);
    if (probe != nullptr) {
        ::ReleaseDC(m_hWnd, probe);
    }
    if (!scripts) {
        Default();
        return;
    }
    CPaintDC dc(this);
    Paint(dc.m_hDC);
}

LRESULT ScriptTextStatic::OnSetText(WPARAM, LPARAM)
{
    // The system's static draws a new text at once, without a paint message: a text it draws
    // as boxes is drawn again here.
    const LRESULT result = Default();
    // Asked only after Default has stored the new text, since NeedsScripts reads the text back
    // from the window.
    HDC probe = ::GetDC(m_hWnd);
    const bool scripts = probe != nullptr && NeedsScripts(probe);
    if (probe != nullptr) {
        ::ReleaseDC(m_hWnd, probe);
    }
    if (scripts) {
        ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    }
    return result;
}

LRESULT ScriptTextStatic::OnPrintClient(WPARAM wParam, LPARAM)
{
    const auto dc = reinterpret_cast<HDC>(wParam);
    // The caller supplies the DC here, so neither a probe DC nor a paint DC is needed.
    if (dc == nullptr || !NeedsScripts(dc)) {
        return Default();
    }
    Paint(dc);
    return 0;
}

void ScriptTextStatic::Paint(HDC dc)
{
    RECT client{};
    ::GetClientRect(m_hWnd, &client);
    const std::wstring text = GetWindowTextString(m_hWnd);
    // The parent's colours and the ones set below must not stay behind in a DC that belongs to the
    // caller, as in printing.
    const int savedState = ::SaveDC(dc);
    // The parent colours a static's text and background, as it does for the system's.
    HWND parent = ::GetParent(m_hWnd);
    auto brush = parent != nullptr
                     ? reinterpret_cast<HBRUSH>(::SendMessageW(parent, WM_CTLCOLORSTATIC,
                                                               reinterpret_cast<WPARAM>(dc),
                                                               reinterpret_cast<LPARAM>(m_hWnd)))
                     : nullptr;
    // Without a brush from the parent, background and text colours are set together so that they
    // match.
    if (brush == nullptr) {
        brush = ::GetSysColorBrush(COLOR_BTNFACE);
        ::SetTextColor(dc, ::GetSysColor(COLOR_WINDOWTEXT));
        ::SetBkColor(dc, ::GetSysColor(COLOR_BTNFACE));
    }
    ::FillRect(dc, &client, brush);
    // Comes after the parent has set its colours, so that grey wins for a disabled static.
    if (!IsWindowEnabled()) {
        ::SetTextColor(dc, ::GetSysColor(COLOR_GRAYTEXT));
    }
    CSelectGuard font(dc, reinterpret_cast<HGDIOBJ>(SendMessage(WM_GETFONT)));
    UTKScriptText::Draw(dc, text.c_str(), static_cast<int>(text.size()), &client,
                        TextFormat(GetStyle()));
    ::RestoreDC(dc, savedState);
}
