// The source's output pins sorted into the graph's slots, one rule for the file and the network
// source: a video by its stream number (stream 2 is the camera, another the screen while that
// slot is free, else the camera), a third video only traced; of two sound streams the first
// keeps the sound slot (the source switched the second off, so its pin never carries a sample);
// a stream of any other kind only traced.
#pragma once

#include "platform/base/CComPtr.h"
#include "platform/dshow/CMediaType.h"

#include <windows.h>

#include <strmif.h>

#include <string>

class CWMSplitterBase;

class SourcePins {
public:
    struct Slot {
        CComPtr<IPin> pin;  // NULL: the slot is empty
        CMediaType type;    // the pin's preferred type
    };
    // The call that failed, for the owner to report in its own way.
    struct Failure {
        const wchar_t* call = L"";
        HRESULT code = S_OK;
        std::wstring detail;
    };

    // Sorts the source's output pins; false with the failure when one cannot be asked.
    bool Sort(CWMSplitterBase* source, Failure* failure);
    // Places one pin of the source (its preferred type, its stream number), in the source's
    // order.
    void Place(IPin* pin, const CMediaType& type, WORD streamNumber);

    // The slot (0 camera, 1 screen) for a video stream number, given whether slot 1 is free.
    static int VideoSlot(WORD streamNumber, bool screenSlotFree);

    const Slot& Video(int slot) const { return m_video[slot]; }
    const Slot& Sound() const { return m_sound; }
    // The source's output pins; the video and sound streams it has (slotted or not).
    int Outputs() const { return m_outputs; }
    int Videos() const { return m_videos; }
    int Sounds() const { return m_sounds; }

private:
    Slot m_video[2];
    Slot m_sound;
    int m_outputs = 0;
    int m_videos = 0;
    int m_sounds = 0;
};
