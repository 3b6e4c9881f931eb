// The faces a font face is linked to (UTKFontLinks.h).
#include "toolkit/common/text/UTKFontLinks.h"

#include "platform/framework/CCriticalSection.h"
#include "platform/framework/CSingleLock.h"

#include <algorithm>
#include <cwctype>
#include <map>

namespace {

// Answers which font faces the system links to a given face, reading them from the registry once
// and keeping them for the life of the process. FacesFor folds the name to lower case and looks it
// up in a shared table under that table's lock; on a miss ReadFaces fetches the raw value and
// Parse cuts it into names. Parse touches no shared state, so it can be called alone.
constexpr wchar_t kSystemLinkKey[] =
    L"Software\\Microsoft\\Windows NT\\CurrentVersion\\FontLink\\SystemLink";
// A value larger than this is no list of fonts.
constexpr DWORD kValueLimit = 64 * 1024;

std::wstring Trimmed(const std::wstring& text)
{
    const size_t first = text.find_first_not_of(L" \t");
    if (first == std::wstring::npos) {
        return std::wstring();
    }
    const size_t last = text.find_last_not_of(L" \t");
    return text.substr(first, last - first + 1);
}

bool SameFace(const std::wstring& a, const std::wstring& b)
{
    return ::CompareStringOrdinal(a.c_str(), static_cast<int>(a.size()), b.c_str(),
                                  static_cast<int>(b.size()), TRUE) == CSTR_EQUAL;
}

// A missing key or value, another type, or an empty or oversized value all give an empty list, the
// same as a face with no links.
std::vector<std::wstring> ReadFaces(const std::wstring& face)
{
    HKEY key = nullptr;
    if (::RegOpenKeyExW(HKEY_LOCAL_MACHINE, kSystemLinkKey, 0, KEY_QUERY_VALUE, &key) !=
        ERROR_SUCCESS) {
        return {};
    }
    DWORD type = 0;
    DWORD bytes = 0;
    std::vector<std::wstring> faces;
    if (::RegQueryValueExW(key, face.c_str(), nullptr, &type, nullptr, &bytes) == ERROR_SUCCESS &&
        type == REG_MULTI_SZ && bytes > 0 && bytes <= kValueLimit) {
        // The extra element covers the division rounding down: 5 bytes give 2 + 1 characters, room
        // for 6 bytes.
        std::vector<wchar_t> value(bytes / sizeof(wchar_t) + 1, L'\0');
        if (::RegQueryValueExW(key, face.c_str(), nullptr, &type,
                               reinterpret_cast<BYTE*>(value.data()), &bytes) == ERROR_SUCCESS) {
            faces = UTKFontLinks::Parse(value.data(), bytes / sizeof(wchar_t));
        }
    }
    ::RegCloseKey(key);
    return faces;
}

// The faces read so far, by the face's name in lower case.
struct LinkTable {
    CCriticalSection lock;
    std::map<std::wstring, std::vector<std::wstring>> faces;
};

LinkTable& Table()
{
    static LinkTable table;
    return table;
}

}  // namespace

std::vector<std::wstring> UTKFontLinks::Parse(const wchar_t* entries, size_t length)
{
    std::vector<std::wstring> faces;
    if (entries == nullptr) {
        return faces;
    }
    size_t start = 0;
    while (start < length) {
        size_t end = start;
        while (end < length && entries[end] != L'\0') {
            ++end;
        }
        const std::wstring entry(entries + start, end - start);
        // Moves past the terminator before the checks below, so that each continue still advances
        // the loop.
        start = end + 1;
        // "file,face" or "file,face,scaling,scaling": the face is the second field.
        const size_t comma = entry.find(L',');
        if (comma == std::wstring::npos) {
            continue;
        }
        const size_t next = entry.find(L',', comma + 1);
        // For "a.ttc,Face,128,96" comma is 5 and next is 10, so 4 characters from index 6 give
        // "Face".
        const std::wstring face = Trimmed(entry.substr(
            comma + 1, next == std::wstring::npos ? std::wstring::npos : next - comma - 1));
        // LF_FACESIZE counts the terminating null, so a LOGFONT holds at most 31 characters of a
        // name.
        if (face.empty() || face.size() >= LF_FACESIZE) {
            continue;
        }
        const bool known = std::any_of(faces.begin(), faces.end(), [&face](const std::wstring& f) {
            return SameFace(f, face);
        });
        if (!known) {
            faces.push_back(face);
        }
    }
    return faces;
}

std::vector<std::wstring> UTKFontLinks::FacesFor(const std::wstring& face)
{
    LinkTable& table = Table();
    std::wstring key = face;
    std::transform(key.begin(), key.end(), key.begin(),
                   [](wchar_t c) { return static_cast<wchar_t>(std::towlower(c)); });
    // Held through the registry read and the copying of the result, so a second thread asking for
    // the same face waits and then finds it.
    CSingleLock hold(&table.lock, TRUE);
    auto found = table.faces.find(key);
    if (found == table.faces.end()) {
        // An empty list is stored too, so a face without links is not looked up again.
        found = table.faces.emplace(key, ReadFaces(face)).first;
    }
    return found->second;
}
