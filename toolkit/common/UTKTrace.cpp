// The toolkit's error lines in the debug output: one line "<who>: error: <what>" per fault,
// written so that running out of memory for the text still leaves a line, since the callers
// are fallbacks that must not be silent.
#include "toolkit/common/UTKTrace.h"

#include "platform/framework/FrameworkDefs.h"

#include <windows.h>

#include <string>

void UTKTraceError(const wchar_t* who, const wchar_t* what) noexcept
{
    try {
        std::wstring line = who != nullptr ? who : L"toolkit";
        line += L": error: ";
        line += what != nullptr ? what : L"";
        line += L'\n';
        ::OutputDebugStringW(line.c_str());
    } catch (...) {
        ::OutputDebugStringW(L"toolkit: error (no memory for its text)\n");
    }
}

void UTKTraceErrorAndAssert(const wchar_t* who, const wchar_t* what) noexcept
{
    UTKTraceError(who, what);
    ASSERT(!"toolkit start step skipped");
}
