// CUTKCommandBars: the user's options under "<profile>-Options", in the registry when the
// application has a registry key, else in its profile (INI) file.
#include "toolkit/commandbars/CUTKCommandBars.h"

#include "toolkit/commandbars/CUTKCommandBarsOptions.h"
#include "toolkit/commandbars/CUTKCommandBarsState.h"
#include "toolkit/common/CUTKPropExchange.h"
#include "toolkit/common/CUTKRef.h"

namespace {

// Section names live in a 256-character buffer: longer profile names are cut, not overrun.
constexpr int kSectionChars = 256;

}  // namespace

CString CUTKCommandBars::FormatOptionsSection(LPCTSTR lpszProfileName)
{
    CString section;
    section.Format(L"%s-Options", lpszProfileName != nullptr ? lpszProfileName : L"");
    if (section.GetLength() > kSectionChars - 1)
        section = section.Left(kSectionChars - 1);
    return section;
}

void CUTKCommandBars::SaveOptions(LPCTSTR lpszProfileName)
{
    // The same storage as the bar state: an INI exchange must be given the application's
    // profile file, or it works in a temporary file that nobody reads back.
    const auto px = UTKAdoptRef(OpenStateSection(FALSE, FormatOptionsSection(lpszProfileName)));
    if (px == nullptr)
        return;
    px->EmptySection();
    m_pOptions->DoPropExchange(px, TRUE);
}

void CUTKCommandBars::LoadOptions(LPCTSTR lpszProfileName)
{
    const auto px = UTKAdoptRef(OpenStateSection(TRUE, FormatOptionsSection(lpszProfileName)));
    if (px == nullptr)
        return;
    m_pOptions->DoPropExchange(px, TRUE);
}
