// The builder's exception; its throw helpers are the platform's (host/ and native/).
#include "toolkit/markup/object/CUTKMarkupBuilderException.h"

// Keeps error text in a fixed array inside the object and copies it out on request; both loops
// stop one place early, so the terminator fits.
CUTKMarkupBuilderException::CUTKMarkupBuilderException(const char16_t* message)
{
    std::size_t i = 0;
    for (; message != nullptr && message[i] != 0 && i < kMaxMessage; ++i) {
        m_message[i] = message[i];
    }
    m_message[i] = 0;
}

bool CUTKMarkupBuilderException::CopyMessageText(char16_t* buffer,
                                                 std::size_t length) const noexcept
{
    if (buffer == nullptr || length == 0) {
        return false;
    }
    std::size_t i = 0;
    // With length 4, "error" comes out as "err" and the terminator.
    for (; m_message[i] != 0 && i + 1 < length; ++i) {
        buffer[i] = m_message[i];
    }
    buffer[i] = 0;
    return true;
}
