// The toolkit's error lines in the debug output.
#include "toolkit/common/UTKTrace.h"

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
