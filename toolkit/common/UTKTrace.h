// UTKTraceError: the toolkit's error lines, in the debug output ("<who>: error: <what>"), where a
// debugger or the test's catcher reads them. For faults of the program's own set-up that have a
// fallback, so that the fallback is not silent.
#pragma once

void UTKTraceError(const wchar_t* who, const wchar_t* what) noexcept;

// The same line, then an assertion in a debug build: for a program that skipped a step of its
// start, which a developer should stop at, while a release build goes on with the fallback.
void UTKTraceErrorAndAssert(const wchar_t* who, const wchar_t* what) noexcept;
