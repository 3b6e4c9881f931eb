// CUTKMarkupFrameworkBuilderException: the builder's exception as Windows throws it, one of the
// framework's exceptions as well, so that a window procedure's handler reports its message
// and frees it like any other; the builder catches it by its markup base.
#pragma once

#include "platform/framework/CSimpleException.h"
#include "toolkit/markup/devices/MarkupWideText.h"
#include "toolkit/markup/object/CUTKMarkupBuilderException.h"

#include <windows.h>

class CUTKMarkupFrameworkBuilderException : public CSimpleException,
                                            public CUTKMarkupBuilderException {
public:
    explicit CUTKMarkupFrameworkBuilderException(const char16_t* message)
        : CUTKMarkupBuilderException(message)
    {
    }
    // Either catcher's Delete frees it the framework's way.
    void Delete() noexcept override { CException::Delete(); }
    BOOL GetErrorMessage(LPTSTR error, UINT maxError, PUINT helpContext = nullptr) const override
    {
        return CopyMessage(MarkupWide(GetMessageText()), error, maxError, helpContext);
    }
};
