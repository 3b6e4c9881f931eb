// The opening progress dialog. Everything here runs on the user-interface thread; the reader's
// threads reach it only through the posted status message.
#include "player/shell/dialogs/InetOpening.h"

#include "WinNT_SP/Include_VS2005/SupportStrings.h"
#include "WinNT_SP/Include_VS2005/TraceLog.h"
#include "WinNT_SP/Include_VS2005/WindowHelpers.h"
#include "player/core/playback/PlaybackController.h"
#include "player/core/presentation/UrlCheck.h"
#include "player/core/program/PlayerResource.h"
#include "player/core/settings/Sett.h"

namespace {

// Carries one attempt to open a network address through a modal dialog and hands its outcome back
// as text. OpenURL starts the modal loop, OnInitDialog posts a start message, and OnStartOpen
// obtains the opening object, which then reports by posting status messages to the window.
// OnReaderStatus takes the queued items, logs them in the details box and settles success or
// failure in m_result. The opening object lives in m_opening, which FreeReader empties, so
// handlers test it for null before use.
constexpr int kLastNone = -2;
constexpr int kLastFailed = -1;
constexpr int kLastOpened = 1;

// The details are hidden unless the setting is present and holds exactly 1.
bool DetailsShown()
{
    const TypedValue& item = AppSettings().Item(SETT_InetOpenDet);
    return item.IsPresent() && item.GetInt(0) == 1;
}

bool IsBlank(wchar_t c) { return c == L' ' || c == L'\t'; }

bool IsBreak(wchar_t c) { return c == L'\r' || c == L'\n'; }

}  // namespace

// Folds each run of line breaks, with the blanks around it, into one space: "Bad \r\n  host\r\n"
// becomes "Bad host". Blanks that touch no line break are kept as they are.
std::wstring InetOneLineText(const std::wstring& text)
{
    std::wstring out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        if (!IsBreak(text[i])) {
            out.push_back(text[i++]);
            continue;
        }
        // Blanks in front of the break were already copied, so they are taken back out here.
        while (!out.empty() && IsBlank(out.back())) {
            out.pop_back();
        }
        while (i < text.size() && (IsBreak(text[i]) || IsBlank(text[i]))) {
            ++i;
        }
        // No space is added when the break opens or ends the text.
        if (!out.empty() && i < text.size()) {
            out.push_back(L' ');
        }
    }
    return out;
}

BEGIN_MESSAGE_MAP(InetOpening, CDialog)
    ON_MESSAGE(WM_INET_START_OPEN, OnStartOpen)
    ON_MESSAGE(WM_INET_READER_STATUS, OnReaderStatus)
    ON_BN_CLICKED(IDC_INET_DETAILS_BUTTON, OnDetails)
    ON_BN_CLICKED(3, OnHelp)
END_MESSAGE_MAP()

InetOpening::InetOpening(CPresentationOwner& owner, CWnd* parent)
    : CDialog(IDD_INET_OPENING, parent), m_owner(owner)
{
    // The rich edit window class must be registered before DoModal creates the dialog, or controls
    // of that class could not be created.
    AfxInitRichEdit2();
}

InetOpening::~InetOpening() { FreeReader(); }

void InetOpening::FreeReader()
{
    // Closes the stream and waits (bounded) for the reader's thread.
    m_opening.reset();
}

// After IDOK the result is the error text, or empty when no error was recorded. Any other ending,
// such as an interrupted open, gives "*", so callers have to tell that mark from an error message.
std::wstring InetOpening::OpenURL(const std::wstring& url)
{
    m_displayUrl = url;
    return DoModal() == IDOK ? m_result : std::wstring(L"*");
}

void InetOpening::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_INET_DETAILS, m_details);
    DDX_Control(pDX, IDC_INET_STATUS, m_status);
}

BOOL InetOpening::OnInitDialog()
{
    // The base call runs DoDataExchange, which binds m_details and m_status; SetStatusText below
    // needs them bound.
    CDialog::OnInitDialog();
    ::SetDlgItemTextW(m_hWnd, IDC_INET_URL, UrlCheck::MaskURLPassword(m_displayUrl).c_str());
    m_urlToOpen = m_displayUrl;
    SetStatusText(LoadResText(IDS_INET_OPENING), 0);
    // The template is laid out with the details visible, so only the hidden state needs applying.
    // Applying the shown state here would make the window taller by the details height once more.
    if (!DetailsShown()) {
        ApplyDetailsState();
    }
    ::PostMessageW(m_hWnd, WM_INET_START_OPEN, 0, 0);
    ::SetWindowTextW(m_hWnd, LoadResText(IDS_INET_OPENING_TITLE).c_str());
    return TRUE;
}

void InetOpening::SetButtonText(UINT stringId)
{
    ::SetDlgItemTextW(m_hWnd, IDOK, LoadResText(stringId).c_str());
}

// Runs from the posted message, thus after OnInitDialog has returned. An earlier opening is
// released before a new one begins, and the log gets the masked address while the open itself uses
// the real one.
LRESULT InetOpening::OnStartOpen(WPARAM, LPARAM)
{
    FreeReader();
    m_finished = FALSE;
    m_details.AppendColoredText(
        kInetUrlColor,
        FormatResString(IDS_INET_URL_LINE, UrlCheck::MaskURLPassword(m_urlToOpen).c_str())
            .c_str(),
        TRUE);
    std::wstring error;
    m_opening = m_owner.BeginAddressOpen(UrlCheck::MapPrivateScheme(m_urlToOpen), m_hWnd,
                                         WM_INET_READER_STATUS, &error);
    // An error text here means the open failed at once. The dialog stays up, and since m_opening
    // is now empty, OK ends it with IDOK and OpenURL returns this error.
    if (!error.empty()) {
        FreeReader();
        m_result = error;
        m_resultDetail = error;
        m_details.AppendColoredText(kInetErrorColor, error.c_str(), TRUE);
        m_finished = TRUE;
        m_owner.Playback().TellOpenFailure(error);
    } else {
        // While the open runs, the OK button serves to interrupt it; OnOK turns the press into a
        // cancel.
        SetButtonText(IDS_INET_INTERRUPT);
    }
    return 0;
}

LRESULT InetOpening::OnReaderStatus(WPARAM, LPARAM)
{
    // Status messages posted before FreeReader may still arrive after the opening object has gone.
    if (m_opening == nullptr) {
        return 0;
    }
    std::vector<INET_STATUS_INFO> items;
    m_opening->TakeStatusItems(&items);
    std::wstring statusText;
    // Remembers which kind of outcome statusText holds. A further text of the same kind is
    // appended, one of the other kind replaces it, so two errors in one batch show together but an
    // error after a success stands alone.
    int lastKind = kLastNone;
    bool failed = false;
    bool done = false;
    for (const INET_STATUS_INFO& item : items) {
        std::wstring detail;
        COLORREF color = kInetPlainColor;
        bool itemDone = false;
        switch (item.kind) {
        case kInetStatus:
            TraceLine(0, L"Inet WMA stat: Code=%u, Msg=%s", static_cast<unsigned>(item.code),
                      item.text.c_str());
            detail = item.text + L"\r\n";
            break;
        case kInetEndOfFile:
            TraceLine(0, L"Backgr.rec. finished");
            detail = LoadResText(IDS_INET_END_OF_STREAM);
            itemDone = true;
            break;
        case kInetOpened:
            TraceLine(0, L"Inet opened");
            detail = LoadResText(IDS_INET_OPEN_SUCCESS);
            itemDone = true;
            color = kInetSuccessColor;
            statusText = lastKind == kLastOpened ? statusText + detail : detail;
            lastKind = kLastOpened;
            break;
        case kInetError: {
            const std::wstring full = item.detail.empty() ? item.text : item.detail;
            TraceLine(0, L"Inet (err): %s", full.c_str());
            // The runtime's error and the open's outcome often say the same: said once.
            if (item.text == m_result) {
                // With detail left empty no second log line is written, yet the item still counts
                // as a failed outcome.
                failed = true;
                itemDone = true;
                break;
            }
            m_result = item.text;
            m_resultDetail = full;
            // Only the displayed line is flattened; m_result keeps the text with its line breaks,
            // so the comparison above still matches a repeated error.
            const std::wstring oneLine = InetOneLineText(item.text);
            detail = FormatResString(IDS_INET_ERROR_LINE, oneLine.c_str());
            failed = true;
            itemDone = true;
            color = kInetErrorColor;
            statusText = lastKind == kLastFailed ? statusText + detail : detail;
            lastKind = kLastFailed;
            break;
        }
        default: break;
        }
        if (itemDone) {
            done = true;
            if (m_opening->WaitOpened()) {
                for (const std::wstring& line : m_opening->HeaderLines()) {
                    m_details.AppendColoredText(
                        kInetHeaderColor,
                        FormatResString(IDS_INET_HEADER_LINE, line.c_str()).c_str(), TRUE);
                }
                // Success text is added only while no error is recorded. It goes into detail too,
                // so the log line written below carries it after the header lines.
                if (m_result.empty()) {
                    detail += LoadResText(IDS_INET_CONTENT_TYPE);
                    statusText = detail;
                    lastKind = kLastOpened;
                }
            }
        }
        if (!detail.empty()) {
            m_details.AppendColoredText(color, detail.c_str(), TRUE);
        }
    }
    // The outcome is handled after the loop because the loop still uses m_opening, which a failure
    // releases. A failure leaves the dialog open to show the error, whereas a success may close it
    // at once and keeps the opening object.
    if (done) {
        m_finished = TRUE;
        SetButtonText(IDS_INET_CLOSE);
        if (failed) {
            // The status line says it now, while this box says it too.
            m_owner.Playback().TellOpenFailure(m_result);
            FreeReader();
        } else if (m_closeWhenOpened) {
            EndDialog(IDOK);
            return 0;
        }
    }
    // Only a batch with an outcome rewrites the status box: the announcements of items that an
    // earlier batch already took come in empty and must not wipe the outcome.
    if (m_finished && done) {
        // Text is appended to the status box, so the old text has to be cleared first.
        m_status.ClearText();
        SetStatusText(statusText, lastKind);
        m_statusShowsError = lastKind == kLastFailed;
    }
    return 0;
}

void InetOpening::SetStatusText(const std::wstring& text, int kind)
{
    m_status.SetNextTextBold();
    const COLORREF color = kind == kLastOpened   ? kInetSuccessColor
                           : kind == kLastFailed ? kInetErrorColor
                                                 : kInetPlainColor;
    m_status.AppendColoredText(color, text.c_str(), FALSE);
}

// A press during a running open becomes a cancel, and OpenURL then returns "*". Otherwise the
// dialog ends with IDOK and OpenURL returns m_result, which may be an error.
void InetOpening::OnOK()
{
    TraceLine(0, L"InetOpening interr. OK");
    if (m_opening != nullptr && m_opening->IsRunning()) {
        OnCancel();
        return;
    }
    BeginClosing();
    EndDialog(IDOK);
}

void InetOpening::OnCancel()
{
    TraceLine(0, L"InetOpening interr. Cancel");
    // The closing state has to be shown before FreeReader, which can block this thread while it
    // waits for the reader.
    BeginClosing();
    FreeReader();
    EndDialog(IDCANCEL);
}

void InetOpening::BeginClosing()
{
    // With no opening object there is nothing to wait for, so the button stays as it is.
    if (m_opening == nullptr) {
        return;
    }
    CWaitCursor wait;
    // The button is disabled against a second press, and the window is painted at once because no
    // paint message is handled during the wait that follows in OnCancel.
    SetButtonText(IDS_INET_CLOSING);
    ::EnableWindow(::GetDlgItem(m_hWnd, IDOK), FALSE);
    ::UpdateWindow(m_hWnd);
}

void InetOpening::OnDetails()
{
    TypedValue& item = AppSettings().Item(SETT_InetOpenDet);
    // The stored setting is flipped first, since ApplyDetailsState reads the new state from it. A
    // setting not yet present counts as hidden, so the first press stores 1.
    item.SetInt(DetailsShown() ? 0 : 1);
    item.MarkSet();
    ApplyDetailsState();
}

// Changes the window height relative to its present size, so it may run only when the state really
// changes; a second call with the same state would shrink or grow the window again.
void InetOpening::ApplyDetailsState()
{
    HWND label = ::GetDlgItem(m_hWnd, IDC_INET_DETAILS_LABEL);
    HWND log = ::GetDlgItem(m_hWnd, IDC_INET_DETAILS);
    // Measured once, from the top of the label to the bottom of the log, so hiding and showing use
    // the same amount: a label top at 300 and a log bottom at 480 give 180, taken off and later
    // added back.
    if (m_detailsHeight == 0) {
        RECT labelRect = {};
        RECT logRect = {};
        ::GetWindowRect(label, &labelRect);
        ::GetWindowRect(log, &logRect);
        m_detailsHeight = logRect.bottom - labelRect.top;
    }
    const bool shown = DetailsShown();
    ::SetDlgItemTextW(m_hWnd, IDC_INET_DETAILS_BUTTON, shown ? L"<< &Details" : L">> &Details");
    ::ShowWindow(label, shown ? SW_SHOW : SW_HIDE);
    ::ShowWindow(log, shown ? SW_SHOW : SW_HIDE);
    MoveWindowBy(m_hWnd, 0, 0, 0, shown ? m_detailsHeight : -m_detailsHeight);
}
