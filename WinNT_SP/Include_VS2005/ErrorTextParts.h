// An error text as the engine writes it: a sentence for the user, then, after a blank line,
// the code, the failed call and the source line for whoever reads the trace. A message box
// shows the first part and keeps the second for its details.
#pragma once

#include <string>

struct ErrorTextParts {
    std::wstring words;  // what the box shows
    std::wstring codes;  // the code blocks, empty when the text has none
};

// Splits off every block of lines that begins with "System error code: " and goes on with
// "Function: " and "Line <n> in " lines, with the blank line before it, when the block names a
// source line (a system call's block without one names the file or device it worked on, which
// the user reads too, and stays). A text that would keep
// no words, or only the system's stand-in for a code it has no words for ("SysErr.0x..."),
// comes back whole with no codes, so that the box never shows less than the text says.
ErrorTextParts SplitErrorText(const std::wstring& text);
