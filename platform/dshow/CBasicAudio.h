// Base of a filter's IBasicAudio: the IDispatch part, without type information (scripting
// clients are not served), so that the filter writes only the volume and the balance.
#pragma once

#include <windows.h>
#include <control.h>

class CBasicAudio : public IBasicAudio {
public:
    // IDispatch: no type information.
    STDMETHODIMP GetTypeInfoCount(UINT* pctinfo) override;
    STDMETHODIMP GetTypeInfo(UINT itinfo, LCID lcid, ITypeInfo** pptinfo) override;
    STDMETHODIMP GetIDsOfNames(REFIID riid, LPOLESTR* rgszNames, UINT cNames, LCID lcid,
                               DISPID* rgdispid) override;
    STDMETHODIMP Invoke(DISPID dispidMember, REFIID riid, LCID lcid, WORD wFlags,
                        DISPPARAMS* pdispparams, VARIANT* pvarResult, EXCEPINFO* pexcepinfo,
                        UINT* puArgErr) override;

protected:
    ~CBasicAudio() = default;
};
