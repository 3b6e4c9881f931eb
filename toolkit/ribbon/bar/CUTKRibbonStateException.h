// The archive exception a ribbon raises when it refuses loaded state: still the framework's
// archive exception with its cause, and it says what is wrong ("a control's command 4242 is
// none of the ribbon's") as its error message, for the caller to show.
#pragma once

#include "platform/framework/CArchiveException.h"
#include "platform/framework/CStringT.h"

class CUTKRibbonStateException : public CArchiveException {
    DECLARE_DYNAMIC(CUTKRibbonStateException)
public:
    CUTKRibbonStateException(int cause, LPCWSTR reason);

    // The reason, as the message of the refusal.
    BOOL GetErrorMessage(LPTSTR error, UINT maxError, PUINT helpContext = nullptr) const override;
    const CString& GetReason() const noexcept { return m_reason; }

    // A reading failure's reason by its cause, when the reader said no more than that.
    static CString DescribeCause(int cause);

private:
    CString m_reason;
};

[[noreturn]] void UTKThrowRibbonStateException(int cause, LPCWSTR reason);
