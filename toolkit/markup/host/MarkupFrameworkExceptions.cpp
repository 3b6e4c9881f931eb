// The markup core's throw helpers on Windows: they throw the framework's exceptions (with the
// markup bases the core catches), and a build ends on the framework's simple exceptions that
// other code throws under it.
#include "platform/framework/CSimpleException.h"
#include "toolkit/markup/host/CUTKMarkupFrameworkBuilderException.h"
#include "toolkit/markup/host/CUTKMarkupFrameworkInvalidArgException.h"
#include "toolkit/markup/object/CUTKMarkupBuilderException.h"

#include <windows.h>

#include <string>

void MarkupThrowError(const char16_t* format, std::initializer_list<MarkupFormatArg> args)
{
    const std::u16string message = MarkupFormat(format, args);
    throw new CUTKMarkupFrameworkBuilderException(message.c_str());
}

void MarkupThrowInvalidArgument()
{
    throw new CUTKMarkupFrameworkInvalidArgException;
}

bool MarkupFreeCaughtSimpleException() noexcept
{
    try {
        throw;
    } catch (CSimpleException* e) {
        e->Delete();
        return true;
    } catch (...) {
        return false;
    }
}
