// CUTKMarkupBuilderException: the one exception of a markup build, carrying a message of at
// most 255 characters. Objects raise it while the builder drives them; the builder turns the
// first one into its error text. On Windows it is one of the framework's exceptions (thrown by
// pointer, freed with Delete); natively it sits on a small base with the same contract.
#pragma once

#include "toolkit/markup/object/MarkupCore.h"

#ifdef _WIN32
#include "platform/framework/CSimpleException.h"
using CUTKMarkupExceptionBase = CSimpleException;
#else
class CUTKMarkupExceptionBase {
public:
    CUTKMarkupExceptionBase() noexcept = default;
    CUTKMarkupExceptionBase(const CUTKMarkupExceptionBase&) = delete;
    CUTKMarkupExceptionBase& operator=(const CUTKMarkupExceptionBase&) = delete;
    virtual ~CUTKMarkupExceptionBase() = default;
    void Delete() noexcept { delete this; }
};
#endif

class CUTKMarkupBuilderException : public CUTKMarkupExceptionBase {
public:
    static constexpr std::size_t kMaxMessage = 255;

    // Keeps the first 255 characters of the message.
    explicit CUTKMarkupBuilderException(const char16_t* message);

    const char16_t* GetMessageText() const noexcept { return m_message; }
    // Copies the message into the buffer, truncated to its length (terminator included);
    // false for a null or empty buffer.
    bool CopyMessageText(char16_t* buffer, std::size_t length) const noexcept;
#ifdef _WIN32
    BOOL GetErrorMessage(LPTSTR error, UINT maxError, PUINT helpContext = nullptr) const override;
#endif

private:
    char16_t m_message[kMaxMessage + 1] = {};
};

// Throws the builder's exception with the formatted message.
[[noreturn]] void MarkupThrowError(const char16_t* format,
                                   std::initializer_list<MarkupFormatArg> args = {});

// Throws the framework's invalid-argument exception (natively a
// CUTKMarkupInvalidArgumentException).
[[noreturn]] void MarkupThrowInvalidArgument();

#ifndef _WIN32
class CUTKMarkupInvalidArgumentException : public CUTKMarkupExceptionBase {};
#endif
