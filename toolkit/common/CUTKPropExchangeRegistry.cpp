/*
 * Maps a section to a registry key and its values to registry values: integers as DWORDs,
 * floating-point numbers and blobs as binary, strings, rectangles and sizes as text. Each
 * operation first goes through OpenStorage, which opens the key once and keeps the handle. A child
 * section uses its parent's open key as its own parent key, so that handle must stay open while
 * the child needs it. Loading checks the stored type before it accepts a value, and otherwise
 * turns to the default rule or fails.
 */
#include "toolkit/common/CUTKPropExchangeRegistry.h"

#include "toolkit/common/UTKValueText.h"

#include <cstdlib>
#include <cstring>
#include <vector>

IMPLEMENT_DYNAMIC(CUTKPropExchangeRegistry, CUTKPropExchange)

namespace {

// Both character types are 16 bits wide on Windows. The view only borrows the characters, so the
// CString must outlive it.
std::u16string_view View(const CString& text)
{
    return {reinterpret_cast<const char16_t*>(text.GetString()),
            static_cast<size_t>(text.GetLength())};
}

CString FromU16(const std::u16string& text)
{
    return CString(reinterpret_cast<const wchar_t*>(text.data()), static_cast<int>(text.size()));
}

// Registry strings are at most this long here; a bigger value is not one of ours.
constexpr DWORD kMaxStringBytes = 16u * 1024 * 1024;

}  // namespace

CUTKPropExchangeRegistry::CUTKPropExchangeRegistry(BOOL loading, HKEY parentKey,
                                                   LPCWSTR sectionName)
    : m_hParentKey(parentKey), m_strSectionName(sectionName ? sectionName : L"")
{
    m_bLoading = loading;
    // Without a key from the caller, the application's own registry key is used. The framework
    // leaves closing that one to its caller, hence the flag; a key passed in stays the caller's.
    if (m_hParentKey == nullptr) {
        CWinApp* app = AfxGetApp();
        m_hParentKey = app ? app->GetAppRegistryKey() : nullptr;
        m_bCloseParentKey = m_hParentKey != nullptr;
    }
}

// Has no fallback to the application key on purpose: if the parent section could not be opened,
// parentKey is null and the child must fail to open too, not read or write at the application's
// root.
CUTKPropExchangeRegistry::CUTKPropExchangeRegistry(ChildTag, BOOL loading, HKEY parentKey,
                                                   LPCWSTR sectionName)
    : m_hParentKey(parentKey), m_strSectionName(sectionName ? sectionName : L"")
{
    m_bLoading = loading;
}

CUTKPropExchangeRegistry::~CUTKPropExchangeRegistry()
{
    CloseSectionKey();
    if (m_bCloseParentKey && m_hParentKey != nullptr) {
        ::RegCloseKey(m_hParentKey);
    }
}

void CUTKPropExchangeRegistry::CloseSectionKey() noexcept
{
    if (m_hSectionKey != nullptr) {
        ::RegCloseKey(m_hSectionKey);
        m_hSectionKey = nullptr;
    }
}

BOOL CUTKPropExchangeRegistry::OpenStorage()
{
    if (m_hParentKey == nullptr) {
        return FALSE;
    }
    if (!m_bInitialized) {
        // Set before the attempt, so a key that fails to open is not tried again on each value;
        // EmptySection clears it.
        m_bInitialized = TRUE;
        HKEY key = nullptr;
        DWORD disposition = 0;
        // Loading goes through the creating call as well, so an absent key comes into being here.
        // The disposition is kept because SectionExists could not tell afterwards.
        if (::RegCreateKeyExW(m_hParentKey, m_strSectionName, 0, nullptr, 0,
                              m_bLoading ? KEY_READ : KEY_WRITE, nullptr, &key,
                              &disposition) == ERROR_SUCCESS) {
            m_hSectionKey = key;
            m_bKeyCreated = disposition == REG_CREATED_NEW_KEY;
        }
    }
    return m_hSectionKey != nullptr;
}

BOOL CUTKPropExchangeRegistry::QueryValue(LPCWSTR name, DWORD& type, DWORD& size) const
{
    type = REG_NONE;
    size = 0;
    // With a null buffer the call reports only the type and the size in bytes.
    return ::RegQueryValueExW(m_hSectionKey, name, nullptr, &type, nullptr, &size) ==
           ERROR_SUCCESS;
}

BOOL CUTKPropExchangeRegistry::ReadString(LPCWSTR name, CString& text) const
{
    DWORD type = 0;
    DWORD size = 0;
    if (!QueryValue(name, type, size) || type != REG_SZ || size > kMaxStringBytes) {
        return FALSE;
    }
    // Room for a terminator the stored value may lack.
    std::vector<wchar_t> buffer(size / sizeof(wchar_t) + 1, L'\0');
    // The value may change between the two queries: one that has grown fails with too little room,
    // and the type is checked again. A size of 10 bytes gives 6 characters of buffer, the last of
    // them kept as the terminator.
    DWORD read = size;
    if (::RegQueryValueExW(m_hSectionKey, name, nullptr, &type,
                           reinterpret_cast<BYTE*>(buffer.data()), &read) != ERROR_SUCCESS ||
        type != REG_SZ) {
        return FALSE;
    }
    buffer.back() = L'\0';
    text = buffer.data();
    return TRUE;
}

BOOL CUTKPropExchangeRegistry::ExchangeValue(LPCWSTR name, VARTYPE type, void* value,
                                             const void* defaultValue)
{
    if (!m_bLoading) {
        if (!OpenStorage()) {
            return FALSE;
        }
        if (IsSamePropValue(type, value, defaultValue)) {
            // In a section known to be empty there is no older value to delete, which saves a
            // registry call per default.
            if (!m_bEmptySection) {
                ::RegDeleteValueW(m_hSectionKey, name);
            }
            return TRUE;
        }
        switch (type) {
        case VT_I2:
        case VT_I4:
        case VT_BOOL:
        case VT_UI1: {
            // The upper bytes stay zero, without sign extension: a short of -1 is stored as
            // 0x0000FFFF. Loading relies on this when it looks for bits above the type's width.
            DWORD widened = 0;
            std::memcpy(&widened, value, GetSizeOfVarType(type));
            return ::RegSetValueExW(m_hSectionKey, name, 0, REG_DWORD,
                                    reinterpret_cast<const BYTE*>(&widened),
                                    sizeof widened) == ERROR_SUCCESS;
        }
        case VT_R4:
        case VT_R8:
            // The raw bytes are stored, 4 for a float and 8 for a double. Loading compares this
            // size, so one is not taken for the other.
            return ::RegSetValueExW(m_hSectionKey, name, 0, REG_BINARY,
                                    static_cast<const BYTE*>(value),
                                    GetSizeOfVarType(type)) == ERROR_SUCCESS;
        case VT_UTK_STRING:
        case VT_UTK_RECT:
        case VT_UTK_SIZE: {
            CString text;
            if (type == VT_UTK_STRING) {
                text = *static_cast<const CString*>(value);
            } else {
                text = FromU16(UTKValueText::FormatInts(static_cast<const int32_t*>(value),
                                                        type == VT_UTK_RECT ? 4 : 2));
            }
            // The size is in bytes and includes the terminator: "abc" takes 8.
            return ::RegSetValueExW(m_hSectionKey, name, 0, REG_SZ,
                                    reinterpret_cast<const BYTE*>(text.GetString()),
                                    (text.GetLength() + 1) * sizeof(wchar_t)) == ERROR_SUCCESS;
        }
        default:
            return FALSE;
        }
    }

    switch (type) {
    case VT_I2:
    case VT_I4:
    case VT_BOOL:
    case VT_UI1: {
        if (!OpenStorage()) {
            return CopyPropValue(type, value, defaultValue);
        }
        DWORD stored = 0;
        DWORD size = sizeof stored;
        DWORD kind = 0;
        const LSTATUS status = ::RegQueryValueExW(m_hSectionKey, name, nullptr, &kind,
                                                  reinterpret_cast<BYTE*>(&stored), &size);
        // A missing value takes the default without a mark. One longer than four bytes comes back
        // as ERROR_MORE_DATA, which proves that something is stored under the name.
        if (status != ERROR_SUCCESS || kind != REG_DWORD || size != sizeof stored) {
            // A value of that name that is no number (a text, a longer binary) is damage.
            if (status == ERROR_SUCCESS || status == ERROR_MORE_DATA) {
                MarkUnreadable();
            }
            return CopyPropValue(type, value, defaultValue);
        }
        // Written zero-filled: a 16-bit or byte value above its width was not written so.
        const DWORD width = GetSizeOfVarType(type);
        // The width test comes first because shifting a 32-bit number by 32 is undefined. A stored
        // 0x1FF for a byte leaves 1 after the shift, so it is marked, yet still loads as 0xFF.
        if (width < sizeof stored && (stored >> (8 * width)) != 0) {
            MarkUnreadable();
        }
        std::memcpy(value, &stored, width);
        return TRUE;
    }
    case VT_R4:
    case VT_R8: {
        if (!OpenStorage()) {
            return CopyPropValue(type, value, defaultValue);
        }
        BYTE stored[8] = {};
        DWORD size = sizeof stored;
        DWORD kind = 0;
        if (::RegQueryValueExW(m_hSectionKey, name, nullptr, &kind, stored, &size) !=
                ERROR_SUCCESS ||
            kind != REG_BINARY || size != GetSizeOfVarType(type)) {
            return CopyPropValue(type, value, defaultValue);
        }
        std::memcpy(value, stored, size);
        return TRUE;
    }
    case VT_UTK_STRING:
    case VT_UTK_RECT:
    case VT_UTK_SIZE: {
        CString text;
        if (!OpenStorage() || !ReadString(name, text)) {
            return CopyPropValue(type, value, defaultValue);
        }
        if (type == VT_UTK_STRING) {
            *static_cast<CString*>(value) = text;
            return TRUE;
        }
        // An inexact text is marked but not refused here: if ScanInts still gets the full count of
        // numbers from it, they are used.
        if (!IsExactText(type, text)) {
            MarkUnreadable();
        }
        const int count = type == VT_UTK_RECT ? 4 : 2;
        // The numbers are collected here first, so a rectangle text that yields only three leaves
        // the caller's fields to the default rule.
        int32_t fields[4] = {};
        if (UTKValueText::ScanInts(View(text), fields, count) != count) {
            return CopyPropValue(type, value, defaultValue);
        }
        std::memcpy(value, fields, sizeof(int32_t) * count);
        return TRUE;
    }
    default:
        return FALSE;
    }
}

// No default applies to blobs: a missing value or one of another type gives FALSE and leaves data
// and size alone. Null data is stored as a zero-length value, which loads back as TRUE with size
// 0.
BOOL CUTKPropExchangeRegistry::ExchangeBlob(LPCWSTR name, BYTE*& data, DWORD& size)
{
    if (!OpenStorage()) {
        return FALSE;
    }
    if (!m_bLoading) {
        return ::RegSetValueExW(m_hSectionKey, name, 0, REG_BINARY, data,
                                data ? size : 0) == ERROR_SUCCESS;
    }
    DWORD kind = 0;
    DWORD stored = 0;
    if (!QueryValue(name, kind, stored) || kind != REG_BINARY) {
        return FALSE;
    }
    if (data == nullptr) {
        if (stored == 0) {
            size = 0;
            return TRUE;
        }
        BYTE* buffer = static_cast<BYTE*>(std::malloc(stored));
        if (buffer == nullptr) {
            return FALSE;
        }
        // The value is read a second time after its size was asked. If it has grown meanwhile the
        // call fails and the buffer is freed; if it has shrunk, size receives the smaller length.
        DWORD read = stored;
        if (::RegQueryValueExW(m_hSectionKey, name, nullptr, &kind, buffer, &read) !=
                ERROR_SUCCESS ||
            kind != REG_BINARY) {
            std::free(buffer);
            return FALSE;
        }
        data = buffer;
        size = read;
        return TRUE;
    }
    // Here size is the room in the caller's buffer on entry and becomes the length read on
    // success. A blob of 12 bytes does not fit a size of 8, and nothing is copied.
    if (stored > size) {
        return FALSE;
    }
    DWORD read = size;
    if (::RegQueryValueExW(m_hSectionKey, name, nullptr, &kind, data, &read) != ERROR_SUCCESS ||
        kind != REG_BINARY) {
        return FALSE;
    }
    size = read;
    return TRUE;
}

// Opening comes first because the child takes this section's key handle as its parent key at
// construction.
CUTKPropExchange* CUTKPropExchangeRegistry::CreateSection(LPCWSTR name)
{
    (void)OpenStorage();
    auto* section = new CUTKPropExchangeRegistry(ChildTag{}, m_bLoading, m_hSectionKey, name);
    section->InheritFrom(this);
    return section;
}

BOOL CUTKPropExchangeRegistry::SectionExists()
{
    if (!m_bLoading) {
        return TRUE;
    }
    // Opening creates an absent key, so success alone proves nothing; a key that this section had
    // to create was not stored before.
    return OpenStorage() && !m_bKeyCreated;
}

// Closes the section's key, deletes it with its subkeys, and lets the next OpenStorage create it
// afresh. Children made earlier still hold the closed handle, so create child sections after this
// call.
void CUTKPropExchangeRegistry::EmptySection()
{
    m_bEmptySection = TRUE;
    CloseSectionKey();
    // An unnamed section is the parent key itself, which is not deleted.
    if (m_hParentKey != nullptr && !m_strSectionName.IsEmpty()) {
        ::RegDeleteTreeW(m_hParentKey, m_strSectionName);
    }
    m_bInitialized = FALSE;
}

BOOL CUTKPropExchangeRegistry::StoresBinary()
{
    return TRUE;
}

BOOL CUTKPropExchangeRegistry::CanOmitValues()
{
    // A value is looked up by name, so one left out is noticed on loading and replaced by its
    // default.
    return TRUE;
}
