// The system colours the markup core's converters and controls ask for, from the window
// system's current scheme.
#include "toolkit/markup/object/MarkupConverters.h"

#include <windows.h>

MarkupColor MarkupGetSystemColor(int index)
{
    return static_cast<MarkupColor>(::GetSysColor(index));
}
