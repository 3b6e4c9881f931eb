// A settings file read in the units of its encoding, and the readings of its text that the
// kept copy (SettingsFileCopy.h) and the check of its markup (SettingsMarkupCheck.h) share: a
// byte each for markup in ASCII (UTF-8 or another), a 16-bit unit each for UTF-16 of either
// byte order, so that what is not changed is written back exactly as it was.
#pragma once

#include <cstddef>
#include <string>

namespace SettingsFileUnits {

enum class Encoding { kBytes, kUtf16Le, kUtf16Be };

// The file as the units of its encoding.
struct FileUnits {
    Encoding encoding = Encoding::kBytes;
    std::string mark;   // the byte-order mark, kept as it was
    std::wstring text;  // the units after it
    std::string rest;   // an odd last byte of a UTF-16 file
};

// The units of a file's bytes: the encoding by its byte-order mark, or, without one, by how its
// first character stands in 16 bits.
FileUnits Decode(const std::string& bytes);
std::string Encode(const FileUnits& file);
// Units of the file as text: bytes read as UTF-8 (false for bytes that are none; lenient reads
// them as the settings load does), 16-bit units as they are.
bool UnitsAsText(const std::wstring& units, Encoding encoding, bool lenient, std::wstring* text);
// Text as units of the file's encoding: UTF-8 bytes, or the 16-bit units themselves.
std::wstring TextAsUnits(const std::wstring& text, Encoding encoding);
bool StartsAt(const std::wstring& text, size_t at, const wchar_t* what);
bool SameNameIgnoringCase(const std::wstring& name, const wchar_t* wanted);
// An element name that stands for a password: "Password" in any case, with or without a prefix.
bool IsPasswordName(const std::wstring& name);
// An element's text as the XML reader gives it: CDATA sections as they are, comments left out,
// character and the five named references replaced; false for one that is not XML.
bool XmlTextDecoded(const std::wstring& raw, std::wstring* out);

}  // namespace SettingsFileUnits
