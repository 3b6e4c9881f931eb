// CUTKCommandBarEditCtrl: the edit window of every command-bar text field (edit controls and
// editable combo boxes). It is a rich edit in plain-text mode when a rich-edit library loads and
// a plain "EDIT" window otherwise, answers the clipboard commands, shows its own three-item
// context menu as a popup bar, and keeps its pixels opaque when drawn into a glass caption.
#pragma once

#include "platform/framework/window/CEdit.h"
#include "platform/framework/window/CDC.h"

#include <windows.h>
#include <richedit.h>

class CUTKControl;

// The process's rich-edit library: loaded on first use, freed at exit.
struct UTKRichEditLibrary {
    HMODULE module = nullptr;
    LPCWSTR className = L"EDIT";
    BOOL version2 = FALSE;
};

class CUTKCommandBarEditCtrl : public CEdit {
    DECLARE_DYNAMIC(CUTKCommandBarEditCtrl)

public:
    // The window message the tooltip sends to ask whether a child's tips come from its parent.
    static constexpr UINT kTipFromParentQuery = 0x2A48;
    // Record sizes of the character format by rich-edit version.
    static constexpr UINT kCharFormatSize2 = 116;
    static constexpr UINT kCharFormatSize1 = 92;

    CUTKCommandBarEditCtrl() = default;
    ~CUTKCommandBarEditCtrl() override;

    // Shows the Cut/Copy/Paste popup at a client point of this window; FALSE when no menu was
    // shown (the Cut string is missing).
    virtual BOOL ShowContextMenu(CUTKControl* owner, CPoint point);
    // Creates the window (no text, empty rectangle, id 0) as a child of parent.
    virtual BOOL CreateEdit(DWORD style, CWnd* parent);

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    // The window's text (empty without a window).
    CString GetText() const;
    void GetText(CString& text) const { text = GetText(); }
    // Replaces the text without the owner taking it for typing.
    void SetTextQuiet(LPCWSTR text);
    // Hands editing keys (clipboard shortcuts, Backspace, navigation and Delete) to the window
    // while the bar owns the keyboard; TRUE when the window took the key.
    BOOL ForwardEditKey(UINT key, LPARAM keyData);
    // Sends the owner's character format and back colour to the window.
    void ApplyCharFormat();
    // Sets both margins to 0 (a new font gives the window its own margins again).
    void SetZeroMargins();

    // Whether each clipboard command applies now (selection, styles, clipboard content).
    BOOL IsCommandEnabled(UINT id) const;

    BOOL IsComposing() const { return m_composing; }
    BOOL IsQuiet() const { return m_quiet; }
    void SetOpaqueAlpha(BOOL opaque) { m_opaqueAlpha = opaque; }
    BOOL IsOpaqueAlpha() const { return m_opaqueAlpha; }

    // The process-wide library record (loads it on first call).
    static const UTKRichEditLibrary& GetRichEditLibrary();
    // Size the character-format record gets for a library version.
    static UINT CharFormatSizeFor(BOOL version2) { return version2 ? kCharFormatSize2 : kCharFormatSize1; }

protected:
    // The owner fills the character-format record; FALSE when there is no owner.
    virtual BOOL FillCharFormat(CHARFORMAT2W& format);
    // The bar the window lives in through its owner (or null).
    virtual CUTKControl* GetOwnerControl() const { return nullptr; }

    void OnPaint();
    void OnKillFocus(CWnd* pNewWnd);
    void OnLButtonDblClk(UINT nFlags, CPoint point);
    LRESULT OnSetFontMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnImeStartComposition(WPARAM wParam, LPARAM lParam);
    LRESULT OnImeEndComposition(WPARAM wParam, LPARAM lParam);
    void OnContextMenu(CWnd* pWnd, CPoint point);
    LRESULT OnTipFromParentQuery(WPARAM wParam, LPARAM lParam);
    // A plain edit gets the owner's colours here (a rich edit takes the character format).
    HBRUSH CtlColor(CDC* pDC, UINT nCtlColor);
    DECLARE_MESSAGE_MAP()

    HBRUSH m_backBrush = nullptr;
    COLORREF m_backBrushColor = CLR_INVALID;

    BOOL m_composing = FALSE;
    BOOL m_opaqueAlpha = FALSE;
    BOOL m_quiet = FALSE;
    // The character format last sent to this window, valid while m_formatSent is set.
    CHARFORMAT2W m_sentFormat{};
    BOOL m_formatSent = FALSE;
    BOOL m_marginsZero = FALSE;
};
