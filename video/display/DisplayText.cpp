// Display texts: the strings only the display shows, and the renderer names.
#include "video/display/DisplayText.h"

#include "video/report/EngineText.h"

namespace {

// Answers text lookups from constant tables, handing out pointers to literals that callers must
// not free. DisplayString scans its own table first and passes an id it does not find to
// EngineString, so an entry here wins over one with the same id there.
struct DisplayEntry {
    UINT id;
    const wchar_t* text;
};

constexpr DisplayEntry kDisplayStrings[] = {
    {199, L"Cannot open the file because no codec for the %s video format is installed on "
          L"your system."},
    {200, L"QVR is not compatible with your graphics card."},
    {250, L"Cannot open the file because the format of its %s video is damaged: the picture "
          L"size it gives cannot be right."},
    {214, L"Cannot load the Video Renderer filter (%s). \r\n\nPlease go to "
          L"Options->Settings->Playback, and either select a different renderer, or select "
          L"\"Automatically select\"."},
    {245, L"&Full screen"},
    {246, L"Show only video from &Camera"},
    {247, L"Show only video from &Screen"},
    {248, L"Show Camera &up, Screen down"},
    {249, L"Show Camera &left, Screen right"},
};

// Indexed by RendererKind, so the order must follow that enum: 1 gives VMR9.
constexpr const wchar_t* kRendererNames[kRendererCount] = {L"EVR", L"VMR9", L"VMR7"};

}  // namespace

const wchar_t* RendererName(int kind)
{
    // Both bounds are checked before indexing, so -1 or 3 gives an empty string, not null.
    return kind >= 0 && kind < kRendererCount ? kRendererNames[kind] : L"";
}

const wchar_t* DisplayString(UINT id)
{
    for (const DisplayEntry& entry : kDisplayStrings) {
        if (entry.id == id) {
            return entry.text;
        }
    }
    return EngineString(id);
}
