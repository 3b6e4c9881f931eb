// The markup templates of the ribbon system theme: constant texts parsed anew at every use.
// The colours are references to the system colours, so the faces follow the colour scheme.
// The quick-access path is a format of 14 integers (CUTKRibbonSystemTheme::FormatQuickAccessPath).
#pragma once

#include <windows.h>

namespace ribbonmarkup {

extern const wchar_t kTabHotMarkup[];
extern const wchar_t kTabSelectedMarkup[];
extern const wchar_t kTabSelectedHotMarkup[];
extern const wchar_t kTabSelectedFocusedMarkup[];
extern const wchar_t kGroupsBackgroundMarkup[];
extern const wchar_t kGroupFrameMarkup[];
extern const wchar_t kGroupCaptionMarkup[];
extern const wchar_t kGroupHotFrameMarkup[];
extern const wchar_t kGroupCaptionHotMarkup[];
extern const wchar_t kGroupHotInnerMarkup[];
extern const wchar_t kGroupButtonMarkup[];
extern const wchar_t kGroupButtonHotMarkup[];
extern const wchar_t kGroupButtonPopupMarkup[];
extern const wchar_t kButtonFaceMarkup[];
extern const wchar_t kButtonFaceHotMarkup[];
extern const wchar_t kSegmentLeftMarkup[];
extern const wchar_t kSegmentRightMarkup[];
extern const wchar_t kSegmentCenterMarkup[];
extern const wchar_t kScrollLeftMarkup[];
extern const wchar_t kScrollRightMarkup[];
extern const wchar_t kSystemPopupMarkup[];
extern const wchar_t kSystemButtonMarkup[];
extern const wchar_t kSystemButtonHotMarkup[];
extern const wchar_t kSystemButtonPressedMarkup[];
extern const wchar_t kCaptionActiveMarkup[];
extern const wchar_t kCaptionInactiveMarkup[];
extern const wchar_t kQuickAccessPathFormat[];

struct NamedTemplate {
    const wchar_t* name;
    const wchar_t* text;
};

// Every template by name, the path format last.
extern const NamedTemplate kAllTemplates[27];

}  // namespace ribbonmarkup
