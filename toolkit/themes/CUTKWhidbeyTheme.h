// CUTKWhidbeyTheme: theme 4, the Office 2003 theme with light, warm grey bars, solid highlight
// colours and single-line separators. Its colours follow the colour manager's Windows XP
// scheme, not the paint manager's scheme selection (which it sets to none, so the Office 2003
// refresh applies no scheme row of its own).
#pragma once

#include "toolkit/themes/CUTKOffice2003Theme.h"

class CUTKWhidbeyTheme : public CUTKOffice2003Theme {
    DECLARE_DYNAMIC(CUTKWhidbeyTheme)

public:
    CUTKWhidbeyTheme();
    ~CUTKWhidbeyTheme() override = default;

    void RefreshMetrics() override;
    int GetBaseTheme() override { return utkThemeWhidbey; }

protected:
    // The colour manager's MixColors of two colour indexes of this paint manager.
    COLORREF MixIndexes(int a, int b, int weight) const;
};
