// UTKTraceError: the toolkit's error lines, in the debug output ("<who>: <what>"), where a
// debugger or the test's catcher reads them. For faults of the program's own set-up that have a
// fallback, so that the fallback is not silent.
#pragma once

void UTKTraceError(const wchar_t* who, const wchar_t* what) noexcept;
