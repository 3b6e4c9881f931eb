// The source's output pins sorted into the camera, screen and sound slots.
#include "video/graph/SourcePins.h"

#include "video/formats/DXVideoFunc.h"
#include "video/graph/GraphWiring.h"
#include "video/report/EngineGlobals.h"
#include "video/report/EngineText.h"
#include "video/splitter/CWMOutputPinBase.h"
#include "video/splitter/CWMSplitterBase.h"

#include <uuids.h>

int SourcePins::VideoSlot(WORD streamNumber, bool screenSlotFree)
{
    if (streamNumber == 2) {
        return 0;
    }
    // Two videos with different stream numbers never share a slot: streams 1 and 3 go to slots 1
    // and 0, and streams 1 and 2 do the same in either order.
    return screenSlotFree ? 1 : 0;
}

// The video and sound counts and the slots are added to, not reset, so each sort needs a fresh
// object. After a failure the pins placed before it stay in their slots.
bool SourcePins::Sort(CWMSplitterBase* source, Failure* failure)
{
    int inputs = 0;
    HRESULT hr = GraphWiring::CountPins(source, &inputs, &m_outputs);
    if (FAILED(hr)) {
        *failure = {L"CountFilterPins", hr, L""};
        return false;
    }
    if (m_outputs > 3) {
        LOG_INFO(FormatText(L"OutPins=%i", m_outputs));
    }
    for (int i = 0; i < m_outputs; ++i) {
        CComPtr<IPin> pin;
        hr = GraphWiring::GetPin(i, source, &pin);
        // A success code without a pin is reported as E_POINTER, so the failure never carries a
        // success code.
        if (FAILED(hr) || pin == nullptr) {
            *failure = {L"GraphWiring::GetPin", FAILED(hr) ? hr : E_POINTER, FormatText(L"%i", i)};
            return false;
        }
        CMediaType type;
        hr = GraphWiring::GetPreferredMediaType(pin, type);
        if (FAILED(hr)) {
            *failure = {L"GetFirstMediaType", hr, FormatText(L"%i", i)};
            return false;
        }
        // The cast is unchecked and relies on the splitter's output pins all deriving from
        // CWMOutputPinBase.
        Place(pin, type, static_cast<CWMOutputPinBase*>(pin.p)->StreamNumber());
    }
    return true;
}

void SourcePins::Place(IPin* pin, const CMediaType& type, WORD streamNumber)
{
    if (type.majortype == MEDIATYPE_Video) {
        // The count tested here also includes streams that got no slot, so once two videos are
        // placed a later one cannot replace either of them.
        if (m_videos >= 2) {
            LOG_UNEXPECTED(FormatText(L"Video Stream: %i", m_videos));
        } else {
            Slot& slot = m_video[VideoSlot(streamNumber, m_video[1].pin == nullptr)];
            slot.pin = pin;
            slot.type = type;
        }
        ++m_videos;
    } else if (type.majortype == MEDIATYPE_Audio) {
        if (m_sounds >= 1) {
            LOG_UNEXPECTED(FormatText(L"Audio Stream: %i", m_sounds));
        } else {
            m_sound.pin = pin;
            m_sound.type = type;
        }
        ++m_sounds;
    } else {
        wchar_t major[64];
        wchar_t sub[64];
        wchar_t format[64];
        DXVideoFunc::GuidText(type.majortype, major);
        DXVideoFunc::GuidText(type.subtype, sub);
        DXVideoFunc::GuidText(type.formattype, format);
        LOG_INFO(FormatText(L"Un.Stream[%i]: Majortype=%s, Subtype=%s, Formattype=%s",
                            static_cast<int>(streamNumber), major, sub, format));
    }
}
