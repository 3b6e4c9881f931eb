// What the file and network splitters share: the filter lock, one output pin per stream made
// from the stream's profile entry (named after it and offering its media type), the pins found
// by index or stream number, and the filter's one reference to each pin.
#pragma once

#include "platform/base/CComPtr.h"
#include "platform/dshow/CBaseFilter.h"
#include "platform/dshow/CCritSec.h"
#include "video/splitter/CWMOutputPinBase.h"

#include <wmsdkidl.h>

#include <string>
#include <vector>

class CWMSplitterBase : public CBaseFilter {
public:
    int GetPinCount() override;
    CBasePin* GetPin(int n) override;
    // Flushes every pin and ends what is on its way, before the graph stops: the renderers
    // wait for their queued samples' times, and a stop would wait with them.
    virtual void HaltDelivery() = 0;

protected:
    // Made holding one reference, the creator's.
    CWMSplitterBase();
    ~CWMSplitterBase() override;

    // A new pin of the filter's kind, with no reference counted yet.
    virtual CWMOutputPinBase* NewPin(const wchar_t* name) = 0;
    // Adds the pin of a stream: named after it, offering its media type. Empty on success
    // (*made is the pin, no reference), else the failure text.
    std::wstring AddStreamPin(IWMStreamConfig* config, WORD streamNumber,
                              CWMOutputPinBase** made);
    CWMOutputPinBase* PinAt(int n) const;
    CWMOutputPinBase* PinOfStream(WORD stream) const;
    // Drops the filter's references; pins held by others keep this filter alive, so these are
    // the last ones once the filter goes.
    void ReleasePins();

    CCritSec m_filterLock;
    std::vector<CComPtr<CWMOutputPinBase>> m_pins;  // the filter's reference to each
};
