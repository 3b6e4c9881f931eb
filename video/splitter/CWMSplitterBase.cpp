// The splitters' common part: the pins of their streams.
#include "video/splitter/CWMSplitterBase.h"

#include "video/formats/DXVideoFunc.h"
#include "video/report/EngineText.h"

#include <cwchar>
#include <new>

// Keeps the output pins in m_pins, in the order they were added, and finds them by index or stream
// number. AddStreamPin reads a stream's name, has the derived class make the pin through NewPin,
// gives it type and number, and appends it only once all of that has succeeded. Teardown drops the
// references again.
CWMSplitterBase::CWMSplitterBase() : CBaseFilter(nullptr, nullptr, &m_filterLock, GUID_NULL)
{
    NonDelegatingAddRef();
}

CWMSplitterBase::~CWMSplitterBase()
{
    ReleasePins();
}

void CWMSplitterBase::ReleasePins()
{
    std::vector<CComPtr<CWMOutputPinBase>> pins;
    // The list is emptied before the pins are released, so code that runs during a release finds
    // no pins rather than a half-cleared list.
    pins.swap(m_pins);
    pins.clear();
}

int CWMSplitterBase::GetPinCount()
{
    return static_cast<int>(m_pins.size());
}

CBasePin* CWMSplitterBase::GetPin(int n)
{
    return PinAt(n);
}

CWMOutputPinBase* CWMSplitterBase::PinAt(int n) const
{
    if (n < 0 || n >= static_cast<int>(m_pins.size())) {
        return nullptr;
    }
    return m_pins[static_cast<size_t>(n)];
}

CWMOutputPinBase* CWMSplitterBase::PinOfStream(WORD stream) const
{
    for (CWMOutputPinBase* pin : m_pins) {
        if (pin->StreamNumber() == stream) {
            return pin;
        }
    }
    return nullptr;
}

std::wstring CWMSplitterBase::AddStreamPin(IWMStreamConfig* config, WORD streamNumber,
                                           CWMOutputPinBase** made)
{
    *made = nullptr;
    WORD chars = 0;
    // Asks for the length only. A failure leaves chars at 0 and shows up in the second call. A
    // name of 5 letters gives 6 with its terminator, a buffer of 7, and is trimmed back to 5
    // below.
    config->GetStreamName(nullptr, &chars);
    std::wstring name(static_cast<size_t>(chars) + 1, L'\0');
    WORD got = static_cast<WORD>(name.size());
    HRESULT hr = config->GetStreamName(name.data(), &got);
    if (FAILED(hr)) {
        return CALL_FAILURE(L"GetStreamName", hr,
                            FormatText(L"St=%i", static_cast<int>(streamNumber)).c_str());
    }
    name.resize(wcsnlen(name.c_str(), name.size()));
    CWMOutputPinBase* created = NewPin(name.c_str());
    if (created == nullptr) {
        return CALL_FAILURE(L"new", E_OUTOFMEMORY,
                            FormatText(L"Pin, St=%i", static_cast<int>(streamNumber)).c_str());
    }
    created->NonDelegatingAddRef();  // the filter's reference
    CComPtr<CWMOutputPinBase> pin;
    // Attach counts no second reference, which would make the pin hold the filter. On an early
    // return the count falls to 0 and the pin deletes itself.
    pin.Attach(created);
    std::wstring error;
    CMediaType type;
    DXVideoFunc::MediaTypeFromProps(config, error, type);
    if (!error.empty()) {
        return error;
    }
    hr = pin->SetStreamMediaType(type);
    if (FAILED(hr)) {
        return CALL_FAILURE(L"CMediaType::Set", hr,
                            FormatText(L"St=%i", static_cast<int>(streamNumber)).c_str());
    }
    pin->SetStreamNumber(streamNumber);
    try {
        m_pins.push_back(std::move(pin));
    } catch (const std::bad_alloc&) {
        return CALL_FAILURE(L"new", E_OUTOFMEMORY, L"pins");
    }
    // Lets pin enumerators already handed out notice that the set of pins has changed.
    IncrementPinVersion();
    *made = created;
    return std::wstring();
}
