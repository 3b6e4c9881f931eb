// IBasicAudio's IDispatch part (see CBasicAudio.h).
#include "platform/dshow/CBasicAudio.h"

// Answers IDispatch without type information: the count is zero and the other three calls return
// E_NOTIMPL, so a late-bound caller finds no names to call.
STDMETHODIMP CBasicAudio::GetTypeInfoCount(UINT* pctinfo)
{
    if (pctinfo == nullptr) {
        return E_POINTER;
    }
    *pctinfo = 0;
    return S_OK;
}

STDMETHODIMP CBasicAudio::GetTypeInfo(UINT, LCID, ITypeInfo** pptinfo)
{
    // Cleared before failing, so the caller is not left with a stray pointer.
    if (pptinfo != nullptr) {
        *pptinfo = nullptr;
    }
    return E_NOTIMPL;
}

STDMETHODIMP CBasicAudio::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*)
{
    return E_NOTIMPL;
}

STDMETHODIMP CBasicAudio::Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*,
                                 UINT*)
{
    return E_NOTIMPL;
}
