// The builder's exception and the portable throw helpers.
#include "toolkit/markup/object/CUTKMarkupBuilderException.h"

#ifdef _WIN32
#include "platform/framework/CInvalidArgException.h"
#endif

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
    for (; m_message[i] != 0 && i + 1 < length; ++i) {
        buffer[i] = m_message[i];
    }
    buffer[i] = 0;
    return true;
}

#ifdef _WIN32
BOOL CUTKMarkupBuilderException::GetErrorMessage(LPTSTR error, UINT maxError,
                                                 PUINT helpContext) const
{
    return CopyMessage(MarkupWide(m_message), error, maxError, helpContext);
}
#endif

void MarkupThrowError(const char16_t* format, std::initializer_list<MarkupFormatArg> args)
{
    const std::u16string message = MarkupFormat(format, args);
    throw new CUTKMarkupBuilderException(message.c_str());
}

void MarkupThrowInvalidArgument()
{
#ifdef _WIN32
    AfxThrowInvalidArgException();
#else
    throw new CUTKMarkupInvalidArgumentException();
#endif
}
