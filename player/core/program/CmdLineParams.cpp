// Parsing of the command line: the arguments are joined into one line again (quoting those with
// blanks or quotes), split with the program's list splitter, and checked item by item.
#include "player/core/program/CmdLineParams.h"

#include "WinNT_SP/Include_VS2005/ListText.h"
#include "WinNT_SP/Include_VS2005/MessageBoxLayer.h"
#include "WinNT_SP/Include_VS2005/SupportStrings.h"
#include "WinNT_SP/Include_VS2005/TextFormat.h"
#include "player/core/program/PlayerResource.h"

#include <shellapi.h>
#include <stdlib.h>

namespace {

// Turns the start arguments into an open request: a mode, a path and the in-player flag.
// ParseCommandLine fetches the process's arguments; Parse, on the one object TheCmdLine returns,
// joins them into a line, splits it again and takes the items in turn. The first bad item ends the
// parse, and the message then quotes a second rebuild of the line with URL passwords masked.
constexpr int kMaxItems = 32;
constexpr size_t kMaxItemChars = 1024;

// masked: each URL's password replaced, for the line a person or the trace log sees.
std::wstring RebuildLine(int argc, const wchar_t* const* argv, bool masked)
{
    std::wstring line;
    for (int i = 1; i < argc; ++i) {
        std::wstring shown = argv[i] != nullptr ? argv[i] : L"";
        if (masked) {
            shown = MaskURLPassword(shown, true);
        }
        const wchar_t* arg = shown.c_str();
        if (i > 1) {
            line += L' ';
        }
        // Quotes keep an argument with blanks, such as "C:\My talks\a.wmv", one item when Parse
        // splits the line.
        if (wcspbrk(arg, L" \"") != nullptr) {
            wchar_t doubled[2 * kMaxItemChars + 4];
            DoubleQuoteChars(doubled, sizeof doubled / sizeof doubled[0], arg);
            line += L'"';
            line += doubled;
            line += L'"';
        } else {
            line += arg;
        }
    }
    return line;
}

}  // namespace

// The fields are not reset first, so a second call on an object that already has a path refuses
// another one.
BOOL CmdLineParams::Parse(int argc, const wchar_t* const* argv, std::wstring* errorText)
{
    const std::wstring line = RebuildLine(argc, argv, false);
    if (line.empty()) {
        return TRUE;
    }
    ListTextItem items[kMaxItems];
    const int count = SplitListText(line.c_str(), L' ', L'"', kMaxItems, items);
    // A count above kMaxItems makes the line invalid before the loop can read past the array.
    bool valid = count <= kMaxItems;
    for (int i = 0; valid && i < count; ++i) {
        const ListTextItem& item = items[i];
        if (item.quoteState != 0 && item.quoteState != 1) {
            valid = false;
            break;
        }
        if (item.length == 0 || item.length > kMaxItemChars) {
            valid = false;
            break;
        }
        // The length check above makes text[0] valid, and the copy gives _wcsicmp the terminator
        // it needs.
        const std::wstring text(item.start, item.length);
        if (text[0] == L'/' || text[0] == L'-') {
            const wchar_t* name = text.c_str() + 1;
            if (_wcsicmp(name, L"InPlayer") == 0) {
                inPlayer = TRUE;
            } else if (_wcsicmp(name, L"P") == 0 || _wcsicmp(name, L"Play") == 0) {
                if (mode == kOpenAndPlay) {
                    valid = false;
                } else {
                    mode = kOpenAndPlay;
                }
            } else {
                valid = false;
            }
        } else if (!path.empty()) {
            valid = false;
        } else {
            // A path raises just kNothing, so "/P talk.wmv" and "talk.wmv /P" both end as
            // kOpenAndPlay.
            if (mode == kNothing) {
                mode = kOpen;
            }
            path = text;
        }
    }
    // This can be judged only after the loop, because the path may follow the switch.
    if (valid && mode == kOpenAndPlay && path.empty()) {
        valid = false;
    }
    if (!valid && errorText) {
        *errorText =
            LoadResText(IDS_BAD_COMMAND_LINE) + L"\"" + RebuildLine(argc, argv, true) + L"\".";
    }
    return valid ? TRUE : FALSE;
}

CmdLineParams& TheCmdLine()
{
    static CmdLineParams params;
    return params;
}

BOOL ParseCommandLine()
{
    int argc = 0;
    LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    // When the arguments cannot be split, the program still starts, with nothing to open.
    if (!argv) {
        return TRUE;
    }
    std::wstring error;
    const BOOL ok = TheCmdLine().Parse(argc, argv, &error);
    LocalFree(argv);
    if (!ok) {
        AppMessageBox(error.c_str());
    }
    return ok;
}
