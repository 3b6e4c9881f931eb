// An error text as the engine writes it: a sentence for the user, then, after a blank line,
// the code, the failed call and the source line for whoever reads the trace. A message box
// shows the first part and keeps the second for its details.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

struct ErrorTextParts {
    std::wstring words;  // what the box shows
    std::wstring codes;  // the code blocks, empty when the text has none
    // The text had no words of its own (only the system's text of a code, or codes alone):
    // `words` is the plain sentence the program says for such an error.
    bool sentenceAdded = false;
};

// The system's generic words for a code (GetGenericSystemErrorText: its own message table's
// or DirectShow's; the Windows Media message library's are written for the user and are no
// such words), empty when it has none.
using SystemTextLookup = std::function<std::wstring(DWORD code)>;

// Splits off every block of lines that begins with "System error code: " and goes on with
// "Function: " and "Line <n> in " lines, with the blank line before it, when the block names a
// source line (a system call's block without one names the file or device it worked on, which
// the user reads too, and stays). A paragraph just before a block that is nothing but the
// system's generic words for the block's code (or the lookup's stand-in, "SysErr.0x...") is no
// sentence of the program's: it goes with its block. A text left with no words of its own says the plain
// sentence (IDS_ERROR_WITHOUT_WORDS) instead, ahead of what stays; everything else is kept.
ErrorTextParts SplitErrorText(const std::wstring& text);
ErrorTextParts SplitErrorText(const std::wstring& text, const SystemTextLookup& lookup);
