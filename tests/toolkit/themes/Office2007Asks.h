// What every reader of the Office 2007 image set asks of an image: its name (families
// expanded), the state count it cuts the image into, the sizing margins it draws with and
// whether it keys on magenta. Transcribed from the drawing code's side: the Office 2007 theme,
// its gallery, slider and progress painters, the frame painter, the ribbon theme and ribbon
// paint manager, the tab appearances and colour sets, and the tooltips.
#pragma once

#include <iterator>
#include <string>
#include <vector>

namespace orvane::test {

struct Office2007Margins {
    int left, top, right, bottom;
};

// The workspace's top image stretches its last column: a left margin of the width less one.
inline constexpr int kWidthLessOne = -1;

// One ask. "%s" stands for each context-tab colour, in "FRAMECAPTION%s..." for each caption
// button part, and "%i" for each caption glyph size. key: the reader draws with the magenta
// key (an image only such readers ask for may be a 24-bit bitmap without alpha).
struct Office2007Ask {
    const char* name;
    int states;
    Office2007Margins margins;
    bool key;
    Office2007Margins MarginsFor(int width) const
    {
        Office2007Margins m = margins;
        if (m.left == kWidthLessOne) {
            m.left = width - 1;
        }
        return m;
    }
};

inline constexpr Office2007Margins kNoMargins = {0, 0, 0, 0};
constexpr Office2007Margins AllMargins(int n) { return {n, n, n, n}; }

// The first ask of a name gives the margins the probe set shades by.
inline const Office2007Ask kOffice2007Asks[] = {
    {"FRAMECAPTIONCLOSE17", 5, kNoMargins, true},
    {"WORKSPACETOPLEFT", 1, {kWidthLessOne, 0, 0, 0}, false},
    {"CONTROLGALLERYUP", 5, kNoMargins, true},
    {"CONTROLGALLERYDOWN", 5, kNoMargins, true},
    {"CONTROLGALLERYPOPUP", 5, kNoMargins, true},
    {"CONTROLGALLERYSCROLLARROWGLYPHS", 16, kNoMargins, true},
    {"CONTROLGALLERYSCROLLVERTICALLIGHT", 2, {1, 0, 1, 0}, false},
    {"CONTROLGALLERYSCROLLVERTICALDARK", 2, {1, 0, 1, 0}, false},
    {"CONTROLGALLERYSCROLLHORIZONTALLIGHT", 2, {0, 1, 0, 1}, false},
    {"CONTROLGALLERYSCROLLHORIZONTALDARK", 2, {0, 1, 0, 1}, false},
    {"CONTROLGALLERYSCROLLARROWSVERTICALLIGHT", 4, AllMargins(3), true},
    {"CONTROLGALLERYSCROLLARROWSVERTICALDARK", 4, AllMargins(3), true},
    {"CONTROLGALLERYSCROLLARROWSHORIZONTALLIGHT", 4, AllMargins(3), true},
    {"CONTROLGALLERYSCROLLARROWSHORIZONTALDARK", 4, AllMargins(3), true},
    {"CONTROLGALLERYSCROLLTHUMBVERTICAL", 3, AllMargins(5), true},
    {"CONTROLGALLERYSCROLLTHUMBHORIZONTAL", 3, AllMargins(5), true},
    {"CONTROLGALLERYSCROLLTHUMBGRIPPERVERTICAL", 3, kNoMargins, true},
    {"CONTROLGALLERYSCROLLTHUMBGRIPPERHORIZONTAL", 3, kNoMargins, true},
    {"SLIDERTRACK", 1, kNoMargins, false},
    {"SLIDERTICK", 1, kNoMargins, true},
    {"SLIDERUP", 3, kNoMargins, true},
    {"SLIDERDOWN", 3, kNoMargins, true},
    {"SLIDERTHUMB", 3, kNoMargins, true},
    {"PROGRESSTRACK", 1, AllMargins(2), true},
    {"PROGRESSCHUNK", 1, AllMargins(2), true},
    {"PROGRESSCHUNK", 1, {0, 2, 0, 2}, true},  // the end cap
    {"FRAMETOPLEFT", 2, {0, 5, 0, 3}, true},
    {"FRAMETOPLEFT", 2, {0, 5, 0, 3}, false},
    {"FRAMETOPCENTER", 2, {0, 5, 0, 3}, false},
    {"FRAMETOPCENTER", 2, kNoMargins, false},  // the top rows beside a ribbon caption
    {"FRAMETOPRIGHT", 2, {0, 5, 0, 3}, false},
    {"FRAMEBOTTOMLEFT", 2, kNoMargins, true},
    {"FRAMEBOTTOMRIGHT", 2, kNoMargins, true},
    {"STATUSBARLIGHT", 1, kNoMargins, false},
    {"STATUSBARDARK", 1, kNoMargins, false},
    {"FRAMECAPTIONBUTTON", 2, AllMargins(3), true},
    {"FRAMECAPTION%sBUTTON", 2, AllMargins(3), true},
    {"FRAMECAPTION%s%i", 5, kNoMargins, true},
    {"TOOLBARBUTTONS22", 4, AllMargins(8), false},
    {"TOOLBARBUTTONS50", 4, AllMargins(8), false},
    {"TOOLBARBUTTONSSPLIT22", 6, AllMargins(2), true},
    {"TOOLBARBUTTONSSPLIT50", 6, AllMargins(2), true},
    {"TOOLBARBUTTONSSPLITDROPDOWN22", 5, AllMargins(2), true},
    {"TOOLBARBUTTONSSPLITDROPDOWN50", 5, AllMargins(2), true},
    // Joined groups: one more state at the top of each strip.
    {"TOOLBARBUTTONSSPECIALSPLITLEFT", 7, AllMargins(2), true},
    {"TOOLBARBUTTONSSPECIALSPLITCENTER", 7, AllMargins(2), true},
    {"TOOLBARBUTTONSSPECIALSPLITDROPDOWNRIGHT", 6, AllMargins(2), true},
    {"TOOLBARBUTTONSSPECIALSPLITDROPDOWNCENTER", 6, AllMargins(2), true},
    {"TOOLBARBUTTONSCOMBODROPDOWN", 5, AllMargins(2), false},
    {"TOOLBARBUTTONSPINARROWSVERTICAL", 10, kNoMargins, true},
    {"TOOLBARBUTTONSPINARROWGLYPHS", 16, kNoMargins, true},
    {"TOOLBARBUTTONCHECKBOX", 12, kNoMargins, false},
    {"TOOLBARBUTTONRADIOBUTTON", 8, kNoMargins, false},
    {"TOOLBARBUTTONDROPDOWNGLYPH", 4, kNoMargins, true},
    {"TOOLBAREXPANDBUTTONHORIZONTAL", 3, AllMargins(3), true},
    {"TOOLBAREXPANDBUTTONVERTICAL", 3, AllMargins(3), true},
    {"TOOLBARFACEHORIZONTAL", 1, AllMargins(5), false},
    {"TOOLBARFACEVERTICAL", 1, AllMargins(5), false},
    {"POPUPBARFRAME", 1, AllMargins(4), false},
    {"MOREPOPUPBARFRAME", 1, AllMargins(4), false},
    {"POPUPBARRESIZEGRIPPERFACE", 1, AllMargins(1), true},
    {"POPUPBARRESIZEGRIPPERHEIGHT", 1, kNoMargins, true},
    {"POPUPBARRESIZEGRIPPERWIDTH", 1, kNoMargins, true},
    {"MENUCHECKEDITEM", 2, AllMargins(2), false},
    {"MENUCHECKEDITEMMARK", 4, kNoMargins, true},
    {"MENUSELECTEDITEM22", 1, AllMargins(4), false},
    {"MENUSELECTEDITEM54", 1, AllMargins(4), false},
    {"MENUSELECTEDDISABLEDITEM22", 1, AllMargins(4), false},
    {"MENUSELECTEDDISABLEDITEM54", 1, AllMargins(4), false},
    {"MENUSPLITITEM", 3, AllMargins(2), true},
    {"MENUSPLITDROPDOWN", 3, AllMargins(2), true},
    {"MENUPOPUPGLYPH", 2, kNoMargins, true},
    {"STATUSBARDEVIDER", 1, kNoMargins, false},
    {"STATUSBARSEPARATOR", 1, {0, 2, 0, 2}, false},
    {"STATUSBARGRIPPER", 1, kNoMargins, true},
    {"STATUSBARSWITCHES", 6, AllMargins(2), true},
    {"TOOLTIPFRAME", 1, AllMargins(3), true},
    {"TABCONTROLPAGE", 1, AllMargins(8), false},
    {"RIBBONTAB", 6, AllMargins(5), true},
    {"ACCESSTAB", 4, {5, 10, 22, 10}, true},
    {"RIBBONTABBACKGROUNDDWM", 1, {10, 0, 10, 0}, false},
    {"RIBBONQUICKACCESSFRAME", 1, AllMargins(3), false},
    {"RIBBONOPTIONBUTTON", 4, {3, 2, 2, 2}, true},
    {"RIBBONQUICKACCESSAREA", 1, {16, 3, 16, 3}, false},
    {"RIBBONQUICKACCESSAREADWM", 1, {16, 3, 16, 3}, false},
    {"SYSTEMICONSEPARATOR", 1, kNoMargins, false},
    {"RIBBONQUICKACCESSBUTTON", 4, AllMargins(2), true},
    {"RIBBONQUICKACCESSMORE", 4, AllMargins(2), true},
    {"RIBBONGROUPSSCROLLLEFT", 3, {4, 6, 3, 6}, true},
    {"RIBBONGROUPSSCROLLRIGHT", 3, {4, 6, 3, 6}, true},
    {"RIBBONGROUPSSCROLLLEFTGLYPH", 3, kNoMargins, true},
    {"RIBBONGROUPSSCROLLRIGHTGLYPH", 3, kNoMargins, true},
    {"RIBBONSYSTEMMENUBUTTON", 2, AllMargins(2), true},
    {"FRAMESYSTEMBUTTON", 3, kNoMargins, false},
    {"FRAMESYSTEMBUTTON52", 3, kNoMargins, false},
    {"FILEBUTTON", 3, AllMargins(3), false},
    {"RIBBONTABSEPARATOR", 1, kNoMargins, false},
    {"CONTEXTTABSEPARATOR", 1, kNoMargins, false},
    {"RIBBONGROUPS", 1, AllMargins(8), false},
    {"RIBBONGROUPCLIENT", 2, AllMargins(5), false},
    {"RIBBONGROUPCAPTION", 2, AllMargins(5), false},
    {"CONTEXTTABGROUPCLIENT", 2, AllMargins(5), false},
    {"CONTEXTTABGROUPCAPTION", 2, AllMargins(5), false},
    {"RIBBONGROUPSEPARATOR", 1, kNoMargins, false},
    {"RIBBONGROUPPOPUPBACKGROUND", 1, AllMargins(8), false},
    {"RIBBONGROUPQUICKACCESS", 3, AllMargins(2), true},
    {"RIBBONGROUPBUTTON", 3, AllMargins(5), false},
    {"RIBBONGROUPBUTTONICON", 1, kNoMargins, false},
    {"RIBBONSYSTEMMENU", 1, {6, 18, 6, 29}, false},  // the application menu's borders
    {"TOOLBARBUTTONSSPECIALSINGLE", 5, AllMargins(2), true},
    {"TOOLBARBUTTONSSPECIALLEFT", 5, AllMargins(2), true},
    {"TOOLBARBUTTONSSPECIALRIGHT", 5, AllMargins(2), true},
    {"TOOLBARBUTTONSSPECIALCENTER", 5, AllMargins(2), true},
    // Under 70 pixels high a contextual tab is a strip of 3 states (5 from 70 up).
    {"CONTEXTTAB%s", 3, AllMargins(5), false},
    {"CONTEXTTAB%sBACKGROUND", 1, AllMargins(2), false},
    {"CONTEXTTAB%sHEADER", 1, {2, 4, 2, 2}, false},
    {"CONTEXTTAB%sCLIENT", 1, AllMargins(8), false},
    {"CONTEXTTAB%sGROUPCLIENT", 2, AllMargins(5), false},
    {"CONTEXTTAB%sGROUPBUTTON", 3, AllMargins(5), false},
    {"CONTEXTTAB%sGROUPPOPUPBACKGROUND", 1, AllMargins(8), false},
};

inline const char* const kContextColours[] = {"BLUE", "YELLOW", "GREEN", "RED", "PURPLE", "CYAN",
                                       "ORANGE"};
inline const char* const kCaptionParts[] = {"CLOSE", "MINIMIZE", "MAXIMIZE", "RESTORE"};
inline const int kCaptionGlyphSizes[] = {13, 17, 23};

struct NamedOffice2007Ask {
    std::string name;
    Office2007Ask ask;
};

inline std::vector<NamedOffice2007Ask> ExpandedOffice2007Asks()
{
    std::vector<NamedOffice2007Ask> out;
    for (const Office2007Ask& ask : kOffice2007Asks) {
        const std::string name = ask.name;
        const size_t pos = name.find("%s");
        if (pos == std::string::npos) {
            out.push_back({name, ask});
        } else if (name.find("%i") != std::string::npos) {
            for (const char* part : kCaptionParts) {
                for (int size : kCaptionGlyphSizes) {
                    out.push_back({"FRAMECAPTION" + std::string(part) + std::to_string(size), ask});
                }
            }
        } else {
            const bool caption = name.rfind("FRAMECAPTION", 0) == 0;
            for (const char* word : caption ? std::vector<const char*>(std::begin(kCaptionParts),
                                                                       std::end(kCaptionParts))
                                            : std::vector<const char*>(std::begin(kContextColours),
                                                                       std::end(kContextColours))) {
                out.push_back({name.substr(0, pos) + word + name.substr(pos + 2), ask});
            }
        }
    }
    return out;
}

}  // namespace orvane::test
