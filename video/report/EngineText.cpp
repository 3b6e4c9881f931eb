// Engine-wide text helpers: bounded formatting, GUID texts, the string table, system error
// texts and the call-failure text.
#include "video/report/EngineText.h"

#include "WinNT_SP/Include_VS2005/SystemErrorText.h"
#include "WinNT_SP/Include_VS2005/TraceScope.h"

#include <cstdarg>
#include <cstdio>
#include <cwchar>

#include <dshow.h>

namespace {

// Turns format strings, GUIDs, string ids, source paths and result codes into text. The fixed-size
// formatters and FormatText all end in FormatBufV, which alone does the cutting and terminating.
// The call-failure text joins the pieces: it looks up the system's words for the code, trims its
// inputs and fills entry 196 of the table through FormatText. Table entries are found by id, so
// their order is free, but the placeholders of an entry must keep matching the arguments its
// callers pass.
struct StringEntry {
    UINT id;
    const wchar_t* text;
};

// The engine's string table.
constexpr StringEntry kStrings[] = {
    {196, L"%s\r\n\r\nSystem error code: 0x%X\r\nFunction: %s (%s)\r\nLine %u in %s"},
    {197, L"The file \"%s\" may be corrupted or it may have an invalid video format."},
    {198, L"Unable to read file \"%s\".\r\nSystem error code: 0x%X"},
    {201, L"Invalid video format: unsupported AM_MEDIA_TYPE::format type (%s)."},
    {202, L"Invalid video size: %i*%i"},
    {203, L"Invalid audio format: unsupported AM_MEDIA_TYPE::format type (%s)."},
    {206, L"Video codec for general use in encoding complex video (for slow-performance PC)."},
    {207, L"Video codec for general use in encoding complex video (for slow-performance PC)."},
    {208, L"Video codec for general use in encoding complex video."},
    {209, L"Video codec optimized for encoding sequential screenshots. This codec is not as good "
          L"as the Windows Media 9 Screen codec."},
    {210, L"Video codec optimized for encoding sequential screenshots."},
    {212, L"Default Monitor"},
    {213, L"Automatically select"},
    {214, L"The sound track of \"%s\" cannot be played: its format is damaged or of a kind "
          L"this computer cannot decode. The presentation plays without sound."},
    {215, L"\"%s\" cannot be played: its sound track's format is damaged or of a kind this "
          L"computer cannot decode, and it has no video."},
    // The same for a presentation read over the network, which the engine knows by no name.
    {216, L"The sound track of this presentation cannot be played: its format is damaged or of "
          L"a kind this computer cannot decode. The presentation plays without sound."},
    {217, L"This presentation cannot be played: its sound track's format is damaged or of a "
          L"kind this computer cannot decode, and it has no video."},
    {218, L"The %s video of \"%s\" cannot be shown: the file holds none of its pictures. The "
          L"presentation plays without it."},
    {221, L"The %s video of \"%s\" cannot be shown: its format is damaged (the picture size it "
          L"gives cannot be right). The presentation plays without it."},
    {222, L"The %s video of \"%s\" cannot be shown: its format is damaged. The presentation "
          L"plays without it."},
    {223, L"The %s video of \"%s\" cannot be shown: its pictures are not of the format its "
          L"header names, and no decoder takes them. The presentation plays without it."},
    {224, L"The sound track of \"%s\" cannot be played: its format is damaged. The "
          L"presentation plays without sound."},
    {225, L"The sound track of \"%s\" cannot be played: the file holds none of its sound. The "
          L"presentation plays without sound."},
    {226, L"The presentation \"%s\" cannot be played because its data is damaged."},
    {227, L"No sound device could be opened: the presentation plays without sound."},
    {228, L"The sound device was lost while playing: the presentation plays on without sound."},
    {229, L"The sound device does not play in real time: the presentation keeps its own pace, "
          L"and its sound may break up."},
    {219, L"camera"},
    {220, L"screen"},
};

}  // namespace

// Does the work for every formatter here. A null buffer or a size of zero is returned untouched.
// The argument list is used up by the call, so a caller may only va_end it afterwards.
wchar_t* FormatBufV(wchar_t* buffer, size_t chars, const wchar_t* format, va_list args)
{
    TRACE_FUNCTION();
    if (!buffer || chars == 0) {
        return buffer;
    }
    // Terminated before formatting, so a null format yields an empty text and not the buffer's old
    // content.
    buffer[0] = L'\0';
    if (format) {
        // The C runtime's own formatter: MS semantics for %s, %S, %hs and %I64d.
        _vsnwprintf(buffer, chars - 1, format, args);
    }
    // _vsnwprintf writes no terminator when the text fills the room it was given. One place is
    // therefore held back and closed here: a 16-character buffer keeps at most 15 characters, with
    // the terminator in buffer[15].
    buffer[chars - 1] = L'\0';
    return buffer;
}

// For buffers whose size the type does not carry; chars counts characters, not bytes, so sizeof of
// a wide buffer would be twice too large.
wchar_t* FormatBufN(wchar_t* buffer, size_t chars, const wchar_t* format, ...)
{
    TRACE_FUNCTION();
    va_list args;
    va_start(args, format);
    FormatBufV(buffer, chars, format, args);
    va_end(args);
    return buffer;
}

// Taking the array by reference makes the compiler reject a buffer of another size, so the
// constant passed below cannot disagree with it. The smaller siblings work the same way; when
// changing one, change both numbers together.
wchar_t* FormatBuf4096(wchar_t (&buffer)[4096], const wchar_t* format, ...)
{
    TRACE_FUNCTION();
    va_list args;
    va_start(args, format);
    FormatBufV(buffer, 4096, format, args);
    va_end(args);
    return buffer;
}

wchar_t* FormatBuf256(wchar_t (&buffer)[256], const wchar_t* format, ...)
{
    TRACE_FUNCTION();
    va_list args;
    va_start(args, format);
    FormatBufV(buffer, 256, format, args);
    va_end(args);
    return buffer;
}

wchar_t* FormatBuf128(wchar_t (&buffer)[128], const wchar_t* format, ...)
{
    TRACE_FUNCTION();
    va_list args;
    va_start(args, format);
    FormatBufV(buffer, 128, format, args);
    va_end(args);
    return buffer;
}

wchar_t* FormatBuf64(wchar_t (&buffer)[64], const wchar_t* format, ...)
{
    TRACE_FUNCTION();
    va_list args;
    va_start(args, format);
    FormatBufV(buffer, 64, format, args);
    va_end(args);
    return buffer;
}

// The smallest of the family: a text of 20 characters loses its last five.
wchar_t* FormatBuf16(wchar_t (&buffer)[16], const wchar_t* format, ...)
{
    TRACE_FUNCTION();
    va_list args;
    va_start(args, format);
    FormatBufV(buffer, 16, format, args);
    va_end(args);
    return buffer;
}

std::wstring FormatText(const wchar_t* format, ...)
{
    TRACE_FUNCTION();
    // A stack buffer of 8 KB, copied into the returned string before it goes away. Text beyond
    // 4095 characters is cut without notice to the caller.
    wchar_t buffer[4096];
    va_list args;
    va_start(args, format);
    FormatBufV(buffer, 4096, format, args);
    va_end(args);
    return buffer;
}

wchar_t* FormatGuidText(const GUID& g, wchar_t (&buffer)[36])
{
    TRACE_FUNCTION();
    // Data4 is written in one run and there are no braces, so this is not the registry form of a
    // GUID. MEDIATYPE_Video gives 73646976-0000-0010-800000AA00389B71. The count is 8+1+4+1+4+1+16
    // = 35, which with the terminator fills the buffer exactly: one more character in the format
    // would cut the last digit.
    FormatBufN(buffer, 36, L"%08X-%04X-%04X-%02X%02X%02X%02X%02X%02X%02X%02X",
               static_cast<unsigned>(g.Data1), g.Data2, g.Data3, g.Data4[0], g.Data4[1],
               g.Data4[2], g.Data4[3], g.Data4[4], g.Data4[5], g.Data4[6], g.Data4[7]);
    return buffer;
}

// Returns a pointer to a literal, so the caller must not free it and may keep it. If an id stood
// twice in the table, the first entry would win.
const wchar_t* EngineString(UINT id)
{
    TRACE_FUNCTION();
    for (const StringEntry& entry : kStrings) {
        if (entry.id == id) {
            return entry.text;
        }
    }
    // Not null, so the result can go straight into a formatter; an unknown id used as a format
    // gives an empty text.
    return L"";
}

std::wstring SourceFileTitle(const char* path)
{
    TRACE_FUNCTION();
    if (!path) {
        return std::wstring();
    }
    // Moves to just behind each separator, so it ends at the last component. Both slash kinds
    // count, since __FILE__ may hold either; a path that ends in a separator gives an empty title.
    const char* name = path;
    for (const char* p = path; *p; ++p) {
        if (*p == '\\' || *p == '/') {
            name = p + 1;
        }
    }
    std::wstring title;
    for (const char* p = name; *p; ++p) {
        // Going through unsigned char keeps bytes from 0x80 up from being sign-extended: 0xE9
        // becomes U+00E9, not U+FFE9. Bytes are widened one by one, not decoded by a code page.
        title += static_cast<wchar_t>(static_cast<unsigned char>(*p));
    }
    // Only the last dot counts: "video/report/EngineText.cpp" gives "EngineText", and "a.b.cpp"
    // gives "a.b".
    const size_t dot = title.rfind(L'.');
    if (dot != std::wstring::npos) {
        title.resize(dot);
    }
    return title;
}

std::wstring SystemErrorText(HRESULT code)
{
    TRACE_FUNCTION();
    // The support library's lookup: the system, DirectShow, the Windows Media message
    // libraries and WinINet, in that order.
    return GetSystemErrorText(static_cast<DWORD>(code));
}

// Null function, detail or file become empty texts, so a caller may leave out what it does not
// know.
std::wstring FormatCallFailure(const wchar_t* function, HRESULT code, const wchar_t* detail,
                               const char* file, unsigned line)
{
    TRACE_FUNCTION();
    // The function name and the detail are copied and cut to 63 and 255 characters, so a long
    // detail, such as a path, cannot crowd the line and file out of the 4096-character result.
    std::wstring name = function ? function : L"";
    if (name.size() > 63) {
        name.resize(63);
    }
    std::wstring info = detail ? detail : L"";
    if (info.size() > 255) {
        info.resize(255);
    }
    std::wstring fileName;
    if (file) {
        // The file name keeps its extension here, unlike in SourceFileTitle: the same path gives
        // "EngineText.cpp".
        const char* base = file;
        for (const char* p = file; *p; ++p) {
            if (*p == '\\' || *p == '/') {
                base = p + 1;
            }
        }
        for (const char* p = base; *p; ++p) {
            fileName += static_cast<wchar_t>(static_cast<unsigned char>(*p));
        }
    }
    std::wstring system = SystemErrorText(code);
    // System messages usually end in a line break, and entry 196 puts its own blank line after the
    // text. "Access is denied." followed by CR LF is cut back to the sentence.
    while (!system.empty() && (system.back() == L'\r' || system.back() == L'\n' ||
                               system.back() == L' ')) {
        system.pop_back();
    }
    // The arguments must follow entry 196 in order and type: text, code, function, detail, line,
    // file. The compiler cannot check them, because the format is looked up at run time.
    return FormatText(EngineString(196), system.c_str(), static_cast<unsigned>(code),
                      name.c_str(), info.c_str(), line, fileName.c_str());
}

// Passes the place on unchanged; the path in file_name() is shortened to its last component by
// FormatCallFailure.
std::wstring FormatCallFailureAt(const wchar_t* function, HRESULT code, const std::wstring& detail,
                                 const std::source_location& where)
{
    return FormatCallFailure(function, code, detail.c_str(), where.file_name(), where.line());
}
