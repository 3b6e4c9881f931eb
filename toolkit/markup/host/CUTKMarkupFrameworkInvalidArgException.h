// CUTKMarkupFrameworkInvalidArgException: the markup objects' invalid-argument exception as
// Windows throws it: the framework's own, which the window procedures and the framework's
// callers expect, and the markup one, which the builder and the objects' users catch.
#pragma once

#include "platform/framework/CInvalidArgException.h"
#include "toolkit/markup/object/CUTKMarkupBuilderException.h"

#include <windows.h>

class CUTKMarkupFrameworkInvalidArgException : public CInvalidArgException,
                                               public CUTKMarkupInvalidArgumentException {
public:
    // Either catcher's Delete frees it the framework's way.
    void Delete() noexcept override { CException::Delete(); }
};
