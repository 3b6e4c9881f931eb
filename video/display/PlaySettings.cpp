// Playback settings: reading, checking, normalising and writing their text.
#include "video/display/PlaySettings.h"

#include "WinNT_SP/Include_VS2005/TraceScope.h"

#include "video/report/EngineGlobals.h"
#include "video/report/EngineText.h"
#include "WinNT_SP/Include_VS2005/TypedValue.h"

namespace {

constexpr int32_t kSettingsVersion = 10000;
constexpr int kRendererCount = 3;

// The record is a flat array whose order matters: header at index 0, version 1, the two renderer
// values 2 and 3, the two monitor names 4 and 5, the end marker at 6, so kCount is 7. Pack and
// Unpack turn it into text and back through the header element.
struct PlaySettingsSchema {
    enum { kHeader, kVersion, kAutoRender, kVideoRender, kCamMonitor, kScrMonitor, kEnd,
           kCount };
    TypedValue v[kCount];

    PlaySettingsSchema()
    {
        InitIntValue(v[kVersion], L"PlaySettingsVer");
        InitIntValue(v[kAutoRender], L"AutoRender");
        InitIntValue(v[kVideoRender], L"VideoRender");
        InitStringValue(v[kCamMonitor], L"CamMonitor");
        InitStringValue(v[kScrMonitor], L"ScrMonitor");
        InitEndMarker(v[kEnd]);
        InitRecordHeader(v[kHeader], nullptr, kCount, false);
    }
    ~PlaySettingsSchema() { v[kHeader].Reset(); }
    PlaySettingsSchema(const PlaySettingsSchema&) = delete;
    PlaySettingsSchema& operator=(const PlaySettingsSchema&) = delete;
};

}  // namespace

void PlaySettings::SetDefaults()
{
    TRACE_FUNCTION();
    m_values = PlaySettingsValues();
}

// Values and text are reset together. Pack calls Validate, which can call back here, but the
// recursion ends because the defaults pass its checks: renderer 0 lies within 0 to 2 and both
// names are empty.
void PlaySettings::ResetToDefaults()
{
    TRACE_FUNCTION();
    SetDefaults();
    Pack();
}

// Judges the values as they stand, so a monitor name equal to the automatic entry counts as a
// change until Validate has cleared it.
BOOL PlaySettings::IsDefault() const
{
    TRACE_FUNCTION();
    return m_values.AutoRender != 0 && m_values.VideoRender == 0 &&
           m_values.CamMonitor.empty() && m_values.ScrMonitor.empty();
}

// One bad field discards all four settings, not just itself: VideoRender 3, for example, also
// drops both monitor names. A name of exactly 256 characters still passes.
void PlaySettings::Validate()
{
    TRACE_FUNCTION();
    if (m_values.VideoRender < 0 || m_values.VideoRender >= kRendererCount) {
        LOG_UNEXPECTED(FormatText(L"Render Idx=%i", m_values.VideoRender));
        ResetToDefaults();
        return;
    }
    if (m_values.CamMonitor.size() > kMaxMonitorName) {
        LOG_UNEXPECTED(L"CamMonitorName");
        ResetToDefaults();
        return;
    }
    if (m_values.ScrMonitor.size() > kMaxMonitorName) {
        LOG_UNEXPECTED(L"ScrMonitorName");
        ResetToDefaults();
        return;
    }
    // The automatic entry's wording is stored as an empty name, the form the defaults and
    // IsDefault use.
    const std::wstring automatic = EngineString(213);
    if (m_values.CamMonitor == automatic) {
        m_values.CamMonitor.clear();
    }
    if (m_values.ScrMonitor == automatic) {
        m_values.ScrMonitor.clear();
    }
}

void PlaySettings::Pack()
{
    TRACE_FUNCTION();
    Validate();
    try {
        PlaySettingsSchema s;
        s.v[PlaySettingsSchema::kVersion].SetInt(kSettingsVersion);
        s.v[PlaySettingsSchema::kAutoRender].SetInt(m_values.AutoRender != 0 ? 1 : 0);
        s.v[PlaySettingsSchema::kVideoRender].SetInt(m_values.VideoRender);
        // Relies on the enum keeping the three integer fields adjacent, indices 1 to 3; a field
        // inserted between them would be marked as set too.
        for (int i = PlaySettingsSchema::kVersion; i <= PlaySettingsSchema::kVideoRender; ++i) {
            s.v[i].MarkSet();
        }
        s.v[PlaySettingsSchema::kCamMonitor].SetStringValue(m_values.CamMonitor.c_str());
        s.v[PlaySettingsSchema::kScrMonitor].SetStringValue(m_values.ScrMonitor.c_str());
        const wchar_t* text = s.v[PlaySettingsSchema::kHeader].ToText(1);
        // Without a result the previous text is kept, as it is when memory runs out.
        if (text) {
            m_text = text;
        }
    } catch (const std::bad_alloc&) {
        // The previous text stays.
    }
}

// Reads m_text into m_values without range checks; those run later, when GetText, GetValues or
// Pack calls Validate.
void PlaySettings::Unpack()
{
    TRACE_FUNCTION();
    try {
        PlaySettingsSchema s;
        const int result = s.v[PlaySettingsSchema::kHeader].Parse(m_text.c_str());
        if (result < 0) {
            LOG_UNEXPECTED_HR(E_FAIL, m_text);
            ResetToDefaults();
            return;
        }
        const TypedValue& version = s.v[PlaySettingsSchema::kVersion];
        // A version from 1 upwards is accepted, not just the 10000 that Pack writes.
        if (!version.IsSet() || version.GetInt(0) < 1) {
            LOG_UNEXPECTED_HR(E_FAIL, L"Inv.ver: " + m_text);
            ResetToDefaults();
            return;
        }
        m_values.AutoRender = s.v[PlaySettingsSchema::kAutoRender].GetInt(0);
        m_values.VideoRender = s.v[PlaySettingsSchema::kVideoRender].GetInt(0);
        const TypedValue& cam = s.v[PlaySettingsSchema::kCamMonitor];
        const TypedValue& scr = s.v[PlaySettingsSchema::kScrMonitor];
        m_values.CamMonitor = cam.IsSet() ? cam.GetStringValue() : L"";
        m_values.ScrMonitor = scr.IsSet() ? scr.GetStringValue() : L"";
    } catch (const std::bad_alloc&) {
        ResetToDefaults();
    }
}

// Null and empty text both mean the defaults, and m_text then holds their packed form rather than
// staying empty.
void PlaySettings::SetText(const wchar_t* text)
{
    TRACE_FUNCTION();
    if (!text || !*text) {
        ResetToDefaults();
        return;
    }
    m_text = text;
    Unpack();
}

void PlaySettings::GetText(std::wstring& out)
{
    TRACE_FUNCTION();
    Validate();
    out = m_text;
}

// Validates first, so bad values that came in through Unpack are replaced before a caller sees
// them.
void PlaySettings::GetValues(PlaySettingsValues* out)
{
    TRACE_FUNCTION();
    if (!out) {
        return;
    }
    Validate();
    CopyValues(&m_values, out);
}

void PlaySettings::SetValues(const PlaySettingsValues& values)
{
    TRACE_FUNCTION();
    CopyValues(&values, &m_values);
    Pack();
}

void PlaySettings::CopyValues(const PlaySettingsValues* source, PlaySettingsValues* destination)
{
    TRACE_FUNCTION();
    if (source && destination && source != destination) {
        *destination = *source;
    }
}
