// CUTKRichRender: measures and draws rich text (RTF) or plain Unicode text without a window,
// through the rich-edit library's windowless text services. The renderer is the text host:
// transparent, multi-line, word-wrapping, read-only, without caret, scroll bars or window.
// Where RICHED20.dll or its text services cannot be had, every text is empty, measures (0, 0)
// and draws nothing.
#pragma once

#include "platform/framework/Framework.h"
#include "platform/framework/window/FrameworkWindows.h"

#include <windows.h>

#include <richedit.h>
#include <textserv.h>

class CUTKRichRender : public CCmdTarget {
public:
    CUTKRichRender();
    ~CUTKRichRender() override;
    CUTKRichRender(const CUTKRichRender&) = delete;
    CUTKRichRender& operator=(const CUTKRichRender&) = delete;

    // Whether text can be set, measured and drawn at all.
    BOOL HasTextServices() const noexcept { return m_pTextServices != nullptr; }
    // Loads the text: RTF when it starts with "{" and reads as RTF, else plain Unicode.
    // Returns the count the stream-in reports (0 for a null or empty text).
    LRESULT SetText(LPCWSTR text);
    // Keeps a copy of the format as the host's default character format and applies it.
    void SetDefaultCharFormat(const CHARFORMATW* format);
    const CHARFORMATW& GetDefaultCharFormat() const noexcept { return m_charFormat; }
    // The size the text needs wrapped within width: no wider than width, and no taller than
    // it is at that width. (0, 0) without text services.
    SIZE GetTextExtent(CDC* dc, int width);
    void DrawText(CDC* dc, const RECT* rect);

protected:
    LPUNKNOWN GetInterfaceHook(const void* iid) override;

private:
    // The text host the text services call back; it lives inside the renderer, so it does not
    // count references. The Tx methods keep the header's calling convention (thiscall on
    // 32-bit x86), which is how the rich-edit library calls them.
    class XTextHost : public ITextHost {
    public:
        explicit XTextHost(CUTKRichRender* owner) noexcept : m_pOwner(owner) {}

        HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override;
        ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
        ULONG STDMETHODCALLTYPE Release() override { return 1; }

        HDC TxGetDC() override { return nullptr; }
        INT TxReleaseDC(HDC) override { return 0; }
        WINBOOL TxShowScrollBar(INT, WINBOOL) override { return FALSE; }
        WINBOOL TxEnableScrollBar(INT, INT) override { return FALSE; }
        WINBOOL TxSetScrollRange(INT, LONG, INT, WINBOOL) override { return FALSE; }
        WINBOOL TxSetScrollPos(INT, INT, WINBOOL) override { return FALSE; }
        void TxInvalidateRect(LPCRECT, WINBOOL) override {}
        void TxViewChange(WINBOOL) override {}
        WINBOOL TxCreateCaret(HBITMAP, INT, INT) override { return FALSE; }
        WINBOOL TxShowCaret(WINBOOL) override { return FALSE; }
        WINBOOL TxSetCaretPos(INT, INT) override { return FALSE; }
        WINBOOL TxSetTimer(UINT, UINT) override { return FALSE; }
        void TxKillTimer(UINT) override {}
        void TxScrollWindowEx(INT, INT, LPCRECT, LPCRECT, HRGN, LPRECT, UINT) override {}
        void TxSetCapture(WINBOOL) override {}
        void TxSetFocus() override {}
        void TxSetCursor(HCURSOR, WINBOOL) override {}
        WINBOOL TxScreenToClient(LPPOINT) override { return FALSE; }
        WINBOOL TxClientToScreen(LPPOINT) override { return FALSE; }
        HRESULT TxActivate(LONG*) override { return E_FAIL; }
        HRESULT TxDeactivate(LONG) override { return E_FAIL; }
        HRESULT TxGetClientRect(LPRECT rect) override;
        HRESULT TxGetViewInset(LPRECT rect) override;
        HRESULT TxGetCharFormat(const CHARFORMATW** format) override;
        HRESULT TxGetParaFormat(const PARAFORMAT** format) override;
        COLORREF TxGetSysColor(int index) override { return ::GetSysColor(index); }
        HRESULT TxGetBackStyle(TXTBACKSTYLE* style) override;
        HRESULT TxGetMaxLength(DWORD* length) override;
        HRESULT TxGetScrollBars(DWORD* scrollBars) override;
        HRESULT TxGetPasswordChar(TCHAR*) override { return S_FALSE; }
        HRESULT TxGetAcceleratorPos(LONG* position) override;
        HRESULT TxGetExtent(LPSIZEL) override { return E_NOTIMPL; }
        HRESULT OnTxCharFormatChange(const CHARFORMATW*) override { return E_FAIL; }
        HRESULT OnTxParaFormatChange(const PARAFORMAT*) override { return E_FAIL; }
        HRESULT TxGetPropertyBits(DWORD mask, DWORD* bits) override;
        HRESULT TxNotify(DWORD notification, void* data) override;
        HIMC TxImmGetContext() override { return nullptr; }
        void TxImmReleaseContext(HIMC) override {}
        HRESULT TxGetSelectionBarWidth(LONG* width) override;

    private:
        CUTKRichRender* m_pOwner;
    };

    // Formats the text at width without painting; the text services report the size they
    // need through EN_REQUESTRESIZE.
    void FormatAtWidth(HDC dc, int width);

    XTextHost m_xTextHost{this};
    ITextServices* m_pTextServices = nullptr;  // one reference, released before the library
    CHARFORMATW m_charFormat{};
    PARAFORMAT2 m_paraFormat{};
    HMODULE m_hLibrary = nullptr;
    SIZE m_requestedSize{0, 0};
};
