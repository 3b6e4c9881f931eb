// What the window system answers for the markup core on Windows (host/, devices/), answered
// plainly for the native build: the core's own exceptions and the classic system colours.
#include "toolkit/markup/object/CUTKMarkupBuilderException.h"
#include "toolkit/markup/object/MarkupConverters.h"

#include <string>

void MarkupThrowError(const char16_t* format, std::initializer_list<MarkupFormatArg> args)
{
    const std::u16string message = MarkupFormat(format, args);
    throw new CUTKMarkupBuilderException(message.c_str());
}

void MarkupThrowInvalidArgument()
{
    throw new CUTKMarkupInvalidArgumentException();
}

bool MarkupFreeCaughtSimpleException() noexcept
{
    // Nothing else throws the core's kind of exception here.
    return false;
}

MarkupColor MarkupGetSystemColor(int index)
{
    // The classic Windows scheme, 0x00BBGGRR, indexes 0 to 30.
    static const MarkupColor kClassic[31] = {
        0xC8C8C8, 0x000000, 0x6A240A, 0x808080, 0xC8D0D4, 0xFFFFFF, 0x000000, 0x000000,
        0x000000, 0xFFFFFF, 0xC8D0D4, 0xC8D0D4, 0x808080, 0x6A240A, 0xFFFFFF, 0xC8D0D4,
        0x808080, 0x808080, 0x000000, 0xC8D0D4, 0xFFFFFF, 0x404040, 0xC8D0D4, 0x000000,
        0xE1FFFF, 0xB5B5B5, 0x800000, 0xF0CAA6, 0xC0C0C0, 0xFF9933, 0xF0F0F0,
    };
    return index >= 0 && index < 31 ? kClassic[index] : 0;
}
