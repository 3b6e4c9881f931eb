// CUTKPaintManager: the theme factory and the process-wide theme. The process-wide pointer
// holds the one reference its object was created with; installing another theme releases it,
// and the process releases the last one among its static destructors.
#include "toolkit/themes/CUTKPaintManager.h"

#include "toolkit/common/CUTKRef.h"
#include "toolkit/themes/CUTKDefaultTheme.h"
#include "toolkit/themes/CUTKNativeXPTheme.h"
#include "toolkit/themes/CUTKOffice2003Theme.h"
#include "toolkit/themes/CUTKOffice2007Theme.h"
#include "toolkit/themes/CUTKOfficeTheme.h"
#include "toolkit/themes/CUTKRibbonTheme.h"
#include "toolkit/themes/CUTKVisualStudio2008Theme.h"
#include "toolkit/themes/CUTKWhidbeyTheme.h"

namespace {

// Released when the program's statics are destroyed.
CUTKRef<CUTKPaintManager> g_globalPaintManager;

}  // namespace

CUTKPaintManager* CUTKPaintManager::CreateTheme(int theme)
{
    CUTKPaintManager* created = nullptr;
    switch (theme) {
    case utkThemeNativeXP:
        created = new CUTKNativeXPTheme();
        break;
    case utkThemeOffice:
        created = new CUTKOfficeTheme();
        break;
    case utkThemeOffice2003:
        created = new CUTKOffice2003Theme();
        break;
    case utkThemeWhidbey:
        created = new CUTKWhidbeyTheme();
        break;
    case utkThemeVisualStudio2008:
        created = new CUTKVisualStudio2008Theme();
        break;
    case utkThemeOffice2007:
        created = new CUTKOffice2007Theme();
        break;
    case utkThemeRibbon:
        created = new CUTKRibbonTheme();
        break;
    default:
        // The Default theme, and unknown numbers as the Default theme with the number recorded.
        created = new CUTKDefaultTheme();
        break;
    }
    created->m_nThemeNumber = theme;
    return created;
}

void CUTKPaintManager::SetTheme(int theme)
{
    SetCustomTheme(CreateTheme(theme));
    if (g_globalPaintManager != nullptr) {
        g_globalPaintManager->m_nThemeNumber = theme;
    }
}

void CUTKPaintManager::SetCustomTheme(CUTKPaintManager* pTheme)
{
    // Installing the installed object again must not free it first: it is only refreshed.
    if (pTheme != nullptr && pTheme == g_globalPaintManager) {
        pTheme->RefreshMetrics();
        return;
    }
    g_globalPaintManager.Attach(pTheme);  // the caller's reference
    if (pTheme != nullptr) {
        pTheme->m_nThemeNumber = utkThemeCustom;
        pTheme->RefreshMetrics();
    }
}

void CUTKPaintManager::Done()
{
    g_globalPaintManager.Reset();
}

CUTKPaintManager* CUTKPaintManager::GetGlobalPaintManager()
{
    if (g_globalPaintManager == nullptr) {
        SetTheme(utkThemeDefault);
    }
    return g_globalPaintManager;
}

CUTKPaintManager* CUTKPaintManager::PeekGlobalPaintManager() noexcept
{
    return g_globalPaintManager;
}
