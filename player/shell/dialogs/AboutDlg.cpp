// The about box. The caption and the year line of the template are formats; the version line is
// string 242. The link shows the home page of the string table, the one the Help menu opens.
#include "player/shell/dialogs/AboutDlg.h"

#include "BuildDate.h"
#include "WinNT_SP/Include_VS2005/FrameHelpers.h"
#include "WinNT_SP/Include_VS2005/SupportStrings.h"
#include "player/core/settings/Sett.h"
#include "player/shell/commands/CommandIds.h"

#include <cstring>

// Builds the box's texts from formats and puts them in place of those formats. OnInitDialog reads
// the caption and year formats from the dialog itself and the version format from the string
// table, passes them through AboutTexts, and writes the results back to the same controls.
// AboutTexts touches no window and takes the year from BuildYearOf. The link is bound by
// DoDataExchange before OnInitDialog uses it.
std::wstring BuildYearOf(const char* buildDate)
{
    if (buildDate == nullptr) {
        return std::wstring();
    }
    const size_t length = std::strlen(buildDate);
    // "Jun 11 2010" has 11 characters, so the year starts at offset 7.
    const char* year = length > 4 ? buildDate + length - 4 : buildDate;
    return std::wstring(year, year + std::strlen(year));
}

AboutTextSet AboutTexts(const std::wstring& captionFormat, const std::wstring& versionFormat,
                        const std::wstring& yearFormat, const char* buildDate)
{
    AboutTextSet texts;
    texts.caption = FormatNewString(captionFormat.c_str(), kProductName);
    texts.product = kProductName;
    texts.version = FormatNewString(versionFormat.c_str(), kProductVersion, kProductBuild);
    // The temporary year string lives until the end of this statement, so its pointer stays valid
    // during the call.
    texts.year = FormatNewString(yearFormat.c_str(), BuildYearOf(buildDate).c_str());
    return texts;
}

IMPLEMENT_DYNAMIC(AboutDlg, CDialog)

AboutDlg::AboutDlg() : CDialog(IDD_ABOUT, nullptr) {}

AboutDlg::~AboutDlg() = default;

void AboutDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_ABOUT_LINK, m_link);
}

BOOL AboutDlg::OnInitDialog()
{
    // Runs the data exchange that attaches m_link; the calls on the link below depend on it.
    CDialog::OnInitDialog();
    CString caption;
    GetWindowText(caption);
    // Zeroed, so a control without text gives an empty format. This must be read before the
    // finished year text overwrites it.
    wchar_t yearFormat[256] = {};
    ::GetDlgItemTextW(m_hWnd, IDC_ABOUT_YEAR, yearFormat, 256);
    const AboutTextSet texts = AboutTexts(static_cast<const wchar_t*>(caption),
                                          LoadResText(IDS_ABOUT_VERSION), yearFormat, ORVANE_BUILD_DATE);
    SetWindowText(texts.caption.c_str());

    // The controls keep only the font's handle, so the font is a member that lives as long as the
    // dialog. If it cannot be made, the template's font stays.
    if (CreateUiFont(m_font, L"Microsoft Sans Serif", FW_NORMAL, UiFontsClearType())) {
        for (UINT id : {IDC_ABOUT_PRODUCT, IDC_ABOUT_VERSION, IDC_ABOUT_YEAR}) {
            ::SendDlgItemMessageW(m_hWnd, static_cast<int>(id), WM_SETFONT,
                                  reinterpret_cast<WPARAM>(m_font.GetSafeHandle()), TRUE);
        }
    }
    ::SetDlgItemTextW(m_hWnd, IDC_ABOUT_PRODUCT, texts.product.c_str());
    ::SetDlgItemTextW(m_hWnd, IDC_ABOUT_VERSION, texts.version.c_str());
    ::SetDlgItemTextW(m_hWnd, IDC_ABOUT_YEAR, texts.year.c_str());

    m_link.SetHomePageLink();
    // One address for the program: the link opens what Help > Home page opens.
    const std::wstring homePage = LoadResText(IDS_HOMEPAGE_URL);
    // Comes after SetHomePageLink so that the string table's address replaces what that call set.
    // An empty string leaves the link as it was.
    if (!homePage.empty()) {
        m_link.m_url = homePage;
        m_link.SetWindowText(homePage.c_str());
    }
    return TRUE;
}
