// CUTKMarkupBuilderException: the one exception of a markup build, carrying a message of at
// most 255 characters. Objects raise it while the builder drives them; the builder turns the
// first one into its error text. Thrown by pointer and freed with Delete. The throw helpers
// are the platform's: on Windows (host/) they throw the framework's exceptions, so that a
// window procedure's handler reports them too; natively (native/) the plain classes here.
#pragma once

#include "toolkit/markup/object/MarkupCore.h"

class CUTKMarkupExceptionBase {
public:
    CUTKMarkupExceptionBase() noexcept = default;
    CUTKMarkupExceptionBase(const CUTKMarkupExceptionBase&) = delete;
    CUTKMarkupExceptionBase& operator=(const CUTKMarkupExceptionBase&) = delete;
    virtual ~CUTKMarkupExceptionBase() = default;
    virtual void Delete() noexcept { delete this; }
};

class CUTKMarkupBuilderException : public CUTKMarkupExceptionBase {
public:
    static constexpr std::size_t kMaxMessage = 255;

    // Keeps the first 255 characters of the message.
    explicit CUTKMarkupBuilderException(const char16_t* message);

    const char16_t* GetMessageText() const noexcept { return m_message; }
    // Copies the message into the buffer, truncated to its length (terminator included);
    // false for a null or empty buffer.
    bool CopyMessageText(char16_t* buffer, std::size_t length) const noexcept;

private:
    char16_t m_message[kMaxMessage + 1] = {};
};

class CUTKMarkupInvalidArgumentException : public CUTKMarkupExceptionBase {};

// Throws the builder's exception with the formatted message.
[[noreturn]] void MarkupThrowError(const char16_t* format,
                                   std::initializer_list<MarkupFormatArg> args = {});

// Throws the platform's invalid-argument exception (the framework's on Windows, natively a
// CUTKMarkupInvalidArgumentException).
[[noreturn]] void MarkupThrowInvalidArgument();

// Called only inside a catch-all handler: whether the exception in flight is another of the
// platform's simple exceptions (the framework's on Windows; natively none), which a build ends
// on like its own errors. When it is, it has been freed.
bool MarkupFreeCaughtSimpleException() noexcept;
