// String-table texts of the support library and the printf-style formatting into strings.
#include "WinNT_SP/Include_VS2005/SupportStrings.h"

#include <windows.h>

#include <cstdarg>
#include <cwchar>
#include <vector>

namespace {

// Supplies message texts by id and fills printf-style templates with values. LoadResText asks the
// running module's string table first and falls back to kTexts, so a text found in the resources
// replaces the built-in one. FormatResString chains that lookup with FormatV, while
// FormatNewString hands FormatV a format given by the caller. FormatV does the formatting for both
// in a buffer that grows until the result fits. Nothing here changes shared state, and the strings
// come back by value.
struct BuiltIn {
    // Compared with the id given to LoadResText, and the same number the resource string table is
    // asked for.
    unsigned id;
    // Points to a string literal, which lives as long as the program, so nobody frees it.
    const wchar_t* text;
};

// The placeholders are a contract with the callers of FormatResString: number, order and type of
// the arguments must match, and a resource text with the same id must keep them too.
// IDS_DELETE_FILE_FAILED, for example, takes a wide string, an unsigned long and another wide
// string. The order of the entries is free because the lookup scans them all, but with a repeated
// id the first entry would win.
const BuiltIn kTexts[] = {
    {IDS_MIXER_NOT_FOUND,
     L"System mixer \"%s\" cannot be found. Most likely you have another mixer program that is "
     L"part of the software for your sound board. You should use this program instead of the "
     L"system mixer."},
    {IDS_CREATE_LOG_FILE_FAILED, L"Unable to create file \"%s\" - system error %lu (%s)"},
    {IDS_UNKNOWN_ERROR, L"Unknown error"},
    {IDS_SETTINGS_IS_FOLDER,
     L"Your settings cannot be read because \"%s\" is a folder, not the settings file: %s uses "
     L"the default settings this time and leaves the folder as it is, so changes to the settings "
     L"in this session will not be kept."},
    {IDS_XML_NODE_FAILED, L"Failed to create XML node \"%s\" from description: [%s]."},
    {IDS_SETTINGS_INVALID,
     L"The file \"%s\" does not appear to be a valid %s settings file or the file has been "
     L"corrupted."},
    {IDS_SETTINGS_RESTORE_BACKUP,
     L"Settings file \"%s\" is invalid or corrupted. %s will try to restore the Settings from "
     L"the backup file \"%s\"."},
    {IDS_SETTINGS_BACKUP_INVALID,
     L"Settings backup file \"%s\" is invalid or corrupted. %s will use default settings."},
    {IDS_SETTINGS_USE_DEFAULTS,
     L"Settings file \"%s\" is invalid or corrupted. %s will use default settings."},
    {IDS_DELETE_FILE_FAILED, L"Unable to delete the file \"%s\" - system error %lu (%s)."},
    {IDS_SYSTEM_ERROR, L"%s\r\n\r\nSystem error code: 0x%X\r\nFunction: %s."},
    {IDS_SYSTEM_ERROR_UNNAMED, L"%s\r\n\r\nSystem error code: 0x%X"},
    {IDS_ACCESS_DENIED_HINT,
     L"The operation may have failed because of specific system settings or special software "
     L"(like a firewall). You should verify your system settings (most likely, rights "
     L"management) and settings for such special software."},
    {IDS_CREATE_FOLDER_FAILED, L"Unable to create folder \"%s\" - system error %lu (%s)."},
    {IDS_BAD_REGISTRY_FORMAT, L"Invalid registry value format: %s."},
    {IDS_DLL_LOAD_FAILED, L"Failed to load Dynamic Link Library \"%s\".\nSystem error %lu (%s)."},
    {IDS_XML_PARSE_LINE, L"Parsing the file \"%s\" error %#x:\r\nLine %i: %s\r\n%s"},
    {IDS_XML_PARSE, L"Parsing the file \"%s\" error %#x:\r\n%s"},
    {IDS_SETTINGS_BAD_KEPT,
     L"A copy of the damaged file was kept as \"%s\"; copies kept at earlier starts are not "
     L"replaced."},
    {IDS_SETTINGS_NOT_SAVED,
     L"Your settings could not be saved to \"%s\".\r\n\r\nReason: %s\r\n\r\nThe changes made "
     L"to the settings in this session are lost. Nothing else is lost: %s"},
    {IDS_SETTINGS_NOT_WRITABLE,
     L"The folder or the file is read-only, or your Windows user may not write there."},
    {IDS_SETTINGS_EARLIER_KEPT,
     L"the file keeps the settings saved before, and the next start uses them."},
    {IDS_SETTINGS_NONE_EARLIER, L"the next start uses the default settings."},
    {IDS_SETTINGS_VALUE_RESET,
     L"Settings file \"%s\" is invalid or corrupted: the value of the setting \"%s\" cannot be "
     L"read. %s uses its default value instead and keeps all other settings."},
    {IDS_SETTINGS_VALUES_RESET,
     L"Settings file \"%s\" is invalid or corrupted: the values of the settings %s cannot be "
     L"read. %s uses their default values instead and keeps all other settings."},
    {IDS_SETTINGS_HELD,
     L"Your settings cannot be read from \"%s\" now (another program may be using the file): %s "
     L"uses the default settings this time and leaves the file as it is, so changes to the "
     L"settings in this session will not be kept."},
    // What a box says for an error that has only the system's words and codes.
    {IDS_ERROR_WITHOUT_WORDS,
     L"This could not be done because of an error. What the system reported is in the "
     L"details."},
    {IDS_SETTINGS_BAD_KEPT_PROTECTED,
     L"A copy of the file was kept as \"%s\", protected so that only your Windows user account "
     L"can read it back, because it may hold a password in clear; copies kept at earlier starts "
     L"are not replaced."},
    {IDS_SETTINGS_NOT_KEPT,
     L"No copy of the file could be kept, so it is left as it is, and changes to the settings "
     L"in this session will not be kept."},
    {IDS_SETTINGS_TOO_LARGE_BACKUP,
     L"Settings file \"%s\" is %s, larger than a settings file can be (%s), and was not read. "
     L"%s will try to restore the Settings from the backup file \"%s\"."},
    {IDS_SETTINGS_TOO_LARGE_DEFAULTS,
     L"Settings file \"%s\" is %s, larger than a settings file can be (%s), and was not read. "
     L"%s will use default settings."},
    {IDS_SETTINGS_BACKUP_IS_FOLDER,
     L"\"%s\", where the backup of the settings file is made before each save, is a folder, not "
     L"a file. Remove or rename that folder."},
    {IDS_FOLDER_FILE_IN_THE_WAY,
     L"Unable to create folder \"%s\": a file of that name is in the way. Remove or rename "
     L"that file."},
    {IDS_TRACE_NOT_STARTED,
     L"The trace of this run cannot be written, so it is not kept; %s runs on without it."},
    {IDS_ALL_FILES, L"All Files (*.*)"},
};

// Formats by trial: each pass writes into the buffer and, when the text does not fit, doubles the
// buffer and formats again from the start. The caller keeps ownership of args and ends it.
std::wstring FormatV(const wchar_t* format, va_list args)
{
    std::vector<wchar_t> buf(512);
    for (;;) {
        va_list copy;
        // Formatting uses up a va_list, so each pass reads its own copy and args stays at the
        // first argument for the next one.
        va_copy(copy, args);
        // The CRT's own formatter: %s is a wide string here, as everywhere in the program.
        const int n = _vsnwprintf(buf.data(), buf.size() - 1, format, copy);
        va_end(copy);
        // A negative result means the text was cut off or could not be formatted. A count equal to
        // the limit is also refused, since the formatter then leaves no terminator: with 512
        // elements the limit is 511, so 510 characters are accepted and 511 cause another pass.
        if (n >= 0 && static_cast<size_t>(n) < buf.size() - 1) {
            buf[static_cast<size_t>(n)] = 0;
            return std::wstring(buf.data(), static_cast<size_t>(n));
        }
        // Ends the growth for a text that never fits. The size 4194304 is not above the limit and
        // still doubles, so the last attempt has 8388608 elements, and its result is returned cut
        // off.
        if (buf.size() > (1u << 22)) {
            // A cut-off result may lack its terminator, and the string built next reads up to one.
            buf.back() = 0;
            return std::wstring(buf.data());
        }
        buf.resize(buf.size() * 2);
    }
}

}  // namespace

std::wstring LoadResText(unsigned id)
{
    const wchar_t* res = nullptr;
    // With a buffer size of 0, LoadStringW copies nothing: it stores a pointer to the read-only
    // resource text in res and returns its length, hence the cast.
    const int n = LoadStringW(GetModuleHandleW(nullptr), id, reinterpret_cast<wchar_t*>(&res), 0);
    if (n > 0 && res) {
        // The length must be passed because strings in a resource table are not normally
        // terminated by a zero.
        return std::wstring(res, static_cast<size_t>(n));
    }
    // Reached when the module has no such string, or an empty one, as both give a length of 0.
    for (const BuiltIn& t : kTexts) {
        if (t.id == id) {
            return t.text;
        }
    }
    // An unknown id gives an empty text, which FormatResString then formats to an empty result.
    return std::wstring();
}

// The arguments are not checked against the format, so a std::wstring must be passed through
// c_str().
std::wstring FormatNewString(const wchar_t* format, ...)
{
    va_list args;
    va_start(args, format);
    std::wstring s = FormatV(format, args);
    va_end(args);
    return s;
}

std::wstring FormatResString(unsigned id, ...)
{
    // The local copy keeps the format alive while FormatV reads it through c_str().
    const std::wstring format = LoadResText(id);
    va_list args;
    va_start(args, id);
    std::wstring s = FormatV(format.c_str(), args);
    va_end(args);
    return s;
}
