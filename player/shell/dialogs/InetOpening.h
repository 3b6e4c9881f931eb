// The modal dialog shown while a URL opens (template 173): it asks the presentation's owner to
// begin the open, shows the runtime's progress in a status box and a coloured details log, and
// ends with an opened stream for the caller to take, an error text, or a cancellation.
#pragma once

#include "WinNT_SP/Include_VS2005/ui/RichEditCtrlEx.h"
#include "platform/framework/Framework.h"
#include "platform/framework/window/FrameworkWindows.h"
#include "player/core/document/PresentationOwner.h"
#include "player/core/network/AddressOpening.h"

#include <memory>
#include <string>

constexpr UINT IDD_INET_OPENING = 173;
constexpr UINT IDC_INET_URL = 1253;
constexpr UINT IDC_INET_STATUS = 2217;
constexpr UINT IDC_INET_DETAILS = 2216;
constexpr UINT IDC_INET_DETAILS_LABEL = 2237;
constexpr UINT IDC_INET_DETAILS_BUTTON = 2235;
constexpr UINT WM_INET_READER_STATUS = WM_USER + 1;
constexpr UINT WM_INET_START_OPEN = WM_USER + 2;

// Colours of the dialog's lines.
constexpr COLORREF kInetUrlColor = RGB(128, 0, 128);
constexpr COLORREF kInetErrorColor = RGB(128, 0, 0);
constexpr COLORREF kInetSuccessColor = RGB(0, 128, 0);
constexpr COLORREF kInetHeaderColor = RGB(0, 0, 128);
constexpr COLORREF kInetPlainColor = RGB(0, 0, 0);

// The text on one line for the status box: each line break, with the blanks around it, becomes
// one blank; none is left at either end.
std::wstring InetOneLineText(const std::wstring& text);

class InetOpening : public CDialog {
public:
    // The owner makes the reader, which reports to the owner's controller from its start.
    explicit InetOpening(CPresentationOwner& owner, CWnd* parent = nullptr);
    ~InetOpening() override;

    // Runs the dialog for the URL: empty after a successful open (the opening stays for the
    // caller to take), the error text after a failed one, "*" when cancelled.
    std::wstring OpenURL(const std::wstring& url);

    // True when the status box shows the failure of the open: the user has read it there.
    bool StatusShowsError() const { return m_statusShowsError; }
    // The failure's whole text (its code and call too), for the trace; empty without one.
    const std::wstring& ResultDetail() const { return m_resultDetail; }

    // The open under way or done (null: none, or it failed).
    IAddressOpening* Opening() const { return m_opening.get(); }
    std::unique_ptr<IAddressOpening> TakeOpening() { return std::move(m_opening); }

    BOOL m_closeWhenOpened = FALSE;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    LRESULT OnStartOpen(WPARAM, LPARAM);
    LRESULT OnReaderStatus(WPARAM, LPARAM);
    void OnDetails();
    DECLARE_MESSAGE_MAP()

private:
    void SetStatusText(const std::wstring& text, int kind);
    void ApplyDetailsState();
    void BeginClosing();
    void FreeReader();
    void SetButtonText(UINT stringId);

    CPresentationOwner& m_owner;
    std::unique_ptr<IAddressOpening> m_opening;
    CRichEditCtrlEx m_details;
    BOOL m_finished = FALSE;
    std::wstring m_displayUrl;
    std::wstring m_urlToOpen;
    std::wstring m_result;
    std::wstring m_resultDetail;
    int m_detailsHeight = 0;
    bool m_statusShowsError = false;
    CRichEditCtrlEx m_status;
};
