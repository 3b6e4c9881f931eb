// The about box (template 100): the program icon, the product name, the version line, the build
// year and a link to the product's web page. Its texts come from AboutTexts, a window-free
// function of the formats and the build date.
#pragma once

#include "WinNT_SP/Include_VS2005/SupportStrings.h"
#include "WinNT_SP/Include_VS2005/ui/LinkInter.h"
#include "platform/framework/Framework.h"
#include "platform/framework/window/FrameworkWindows.h"

#include <string>

constexpr UINT IDD_ABOUT = 100;
constexpr UINT IDC_ABOUT_PRODUCT = 1049;
constexpr UINT IDC_ABOUT_VERSION = 1051;
constexpr UINT IDC_ABOUT_YEAR = 1050;
constexpr UINT IDC_ABOUT_LINK = 1060;
constexpr UINT IDS_ABOUT_VERSION = 242;

constexpr wchar_t kProductVersion[] = L"1.0";
constexpr int kProductBuild = 1020;

struct AboutTextSet {
    std::wstring caption;  // "About %s" filled with the product
    std::wstring product;
    std::wstring version;  // the version format filled with version and build
    std::wstring year;     // the year text of the resource filled with the build year
};

// The last four characters of a build date such as "Jun 11 2010"; the whole text when shorter.
std::wstring BuildYearOf(const char* buildDate);
AboutTextSet AboutTexts(const std::wstring& captionFormat, const std::wstring& versionFormat,
                        const std::wstring& yearFormat, const char* buildDate);

class AboutDlg : public CDialog {
    DECLARE_DYNAMIC(AboutDlg)

public:
    AboutDlg();
    ~AboutDlg() override;

    CLinkInter m_link;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

private:
    CFont m_font;
};
