// The properties dialog's path field: shortened to fit, whole in its tip and its copy.
#include "player/shell/dialogs/PathField.h"

#include "WinNT_SP/Include_VS2005/TraceLog.h"
#include "WinNT_SP/Include_VS2005/ui/ClipboardText.h"
#include "platform/base/CSelectGuard.h"
#include "player/shell/dialogs/PathEllipsis.h"

#include <commctrl.h>

BEGIN_MESSAGE_MAP(PathField, CWnd)
    ON_MESSAGE(WM_COPY, OnCopy)
END_MESSAGE_MAP()

int PathField::TextWidth(const std::wstring& text)
{
    CClientDC dc(this);
    CSelectGuard font(dc.m_hDC,
                      reinterpret_cast<HGDIOBJ>(::SendMessageW(m_hWnd, WM_GETFONT, 0, 0)));
    SIZE size{};
    ::GetTextExtentPoint32W(dc.m_hDC, text.c_str(), static_cast<int>(text.size()), &size);
    return size.cx;
}

void PathField::ShowPath(const std::wstring& path)
{
    m_path = path;
    // The room the edit gives its text: its formatting rectangle, inside its margins.
    RECT room{};
    ::SendMessageW(m_hWnd, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&room));
    m_shown = ShortenPath(path, room.right - room.left,
                          [this](const std::wstring& text) { return TextWidth(text); });
    ::SetWindowTextW(m_hWnd, m_shown.c_str());
    if (!Shortened()) {
        return;
    }
    m_tip = ::CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                              WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT,
                              CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, ::GetParent(m_hWnd),
                              nullptr, nullptr, nullptr);
    if (m_tip == nullptr) {
        return;
    }
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = ::GetParent(m_hWnd);
    tool.uId = reinterpret_cast<UINT_PTR>(m_hWnd);
    tool.lpszText = const_cast<wchar_t*>(m_path.c_str());
    ::SendMessageW(m_tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    // A path wider than the screen's half breaks into lines.
    ::SendMessageW(m_tip, TTM_SETMAXTIPWIDTH, 0, ::GetSystemMetrics(SM_CXSCREEN) / 2);
}

LRESULT PathField::OnCopy(WPARAM, LPARAM)
{
    if (!Shortened()) {
        return Default();
    }
    // What the field shows is no path: the whole one is copied, whatever part is selected.
    const std::wstring error = CopyTextToClipboard(m_path);
    if (!error.empty()) {
        TraceLine(0, L"Properties: path not copied: %s", error.c_str());
    }
    return 0;
}
