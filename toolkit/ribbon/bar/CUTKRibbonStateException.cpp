// The refusal of loaded ribbon state with its reason (CUTKRibbonStateException.h).
#include "toolkit/ribbon/bar/CUTKRibbonStateException.h"

// Carries a refusal's reason text alongside the archive cause, so handlers of the base archive
// exception still catch it and read the text through GetErrorMessage.
IMPLEMENT_DYNAMIC(CUTKRibbonStateException, CArchiveException)

CUTKRibbonStateException::CUTKRibbonStateException(int cause, LPCWSTR reason)
    : CArchiveException(cause), m_reason(reason)
{
}

BOOL CUTKRibbonStateException::GetErrorMessage(LPTSTR error, UINT maxError,
                                               PUINT helpContext) const
{
    return CopyMessage(m_reason, error, maxError, helpContext);
}

CString CUTKRibbonStateException::DescribeCause(int cause)
{
    // Causes without a case of their own share the general text, so every cause yields a string.
    switch (cause) {
    case badClass:
        return L"an entry of a class it cannot hold";
    case badIndex:
        return L"a count or a value out of its range";
    case endOfFile:
        return L"it ends early";
    default:
        return L"it cannot be read";
    }
}

void UTKThrowRibbonStateException(int cause, LPCWSTR reason)
{
    // Thrown as a pointer to a heap object, so handlers catch by pointer and must release it.
    throw new CUTKRibbonStateException(cause, reason);
}
