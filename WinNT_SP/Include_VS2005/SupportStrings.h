// Texts of the support library's string-table ids. A text in the program's resources wins; the
// built-in copy keeps the library usable from tests and tools that carry no string table.
#pragma once

#include <string>

constexpr wchar_t kProductName[] = L"Orvane Presentation Player";

enum SupportStringId : unsigned {
    IDS_MIXER_NOT_FOUND = 56,
    IDS_CREATE_LOG_FILE_FAILED = 154,
    IDS_UNKNOWN_ERROR = 158,
    IDS_SETTINGS_IS_FOLDER = 166,
    IDS_XML_NODE_FAILED = 168,
    IDS_SETTINGS_INVALID = 169,
    IDS_SETTINGS_RESTORE_BACKUP = 170,
    IDS_SETTINGS_BACKUP_INVALID = 171,
    IDS_SETTINGS_USE_DEFAULTS = 172,
    IDS_DELETE_FILE_FAILED = 173,
    IDS_SYSTEM_ERROR = 174,
    IDS_ACCESS_DENIED_HINT = 175,
    IDS_CREATE_FOLDER_FAILED = 176,
    IDS_BAD_REGISTRY_FORMAT = 177,
    IDS_DLL_LOAD_FAILED = 178,
    IDS_XML_PARSE_LINE = 180,
    IDS_XML_PARSE = 181,
    IDS_SETTINGS_BAD_KEPT = 182,
    IDS_SYSTEM_ERROR_UNNAMED = 183,
    IDS_SETTINGS_NOT_SAVED = 184,
    IDS_SETTINGS_NOT_WRITABLE = 185,
    IDS_SETTINGS_EARLIER_KEPT = 186,
    IDS_SETTINGS_NONE_EARLIER = 187,
    IDS_SETTINGS_VALUE_RESET = 188,
    IDS_SETTINGS_VALUES_RESET = 189,
    IDS_SETTINGS_HELD = 190,
    IDS_ERROR_WITHOUT_WORDS = 191,
    IDS_SETTINGS_BAD_KEPT_PROTECTED = 192,
    IDS_SETTINGS_NOT_KEPT = 193,
    IDS_SETTINGS_TOO_LARGE_BACKUP = 194,
    IDS_SETTINGS_TOO_LARGE_DEFAULTS = 206,
    IDS_SETTINGS_BACKUP_IS_FOLDER = 214,
    IDS_FOLDER_FILE_IN_THE_WAY = 215,
    IDS_TRACE_NOT_STARTED = 225,
    IDS_ALL_FILES = 61442,
};

std::wstring LoadResText(unsigned id);

// printf-style formatting into a new string; %s takes a wide string (MS semantics).
std::wstring FormatNewString(const wchar_t* format, ...);
std::wstring FormatResString(unsigned id, ...);
