/*
 * Moves typed property values to and from storage, one call serving both directions as m_bLoading
 * decides. Blobs, class names, counts and schema numbers all reduce to ExchangeValue with a type
 * tag and an optional default. ValueToText and TextToValue supply the text form, and LoadFromText
 * adds a stricter check that marks damaged sections up the parent chain. Whole objects travel as a
 * blob: GetArchive opens a memory archive, the object serializes itself, and ReleaseArchive must
 * follow to store the bytes and free everything.
 */
#include "toolkit/common/CUTKPropExchange.h"

#include "toolkit/common/CUTKPropExchangeEnumerator.h"
#include "toolkit/common/UTKValueText.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <cwctype>
#include <vector>

IMPLEMENT_DYNAMIC(CUTKPropExchange, CCmdTarget)

namespace {

constexpr int kCurrentSchema = 36;
constexpr int kDefaultSchema = 32;

std::u16string_view View(const CString& text)
{
    // The cast relies on wchar_t being 16 bits, as it is on Windows. The view borrows the string's
    // buffer, so it must not outlive the string or a change to it.
    return {reinterpret_cast<const char16_t*>(text.GetString()),
            static_cast<size_t>(text.GetLength())};
}

CString FromU16(const std::u16string& text)
{
    return CString(reinterpret_cast<const wchar_t*>(text.data()), static_cast<int>(text.size()));
}

// Class names are 8-bit; a stored name is narrowed in the program's code page.
CStringA NarrowClassName(const CString& name)
{
    // The first call only measures. With an explicit length no terminator is counted, and an empty
    // name gives 0 and so an empty result.
    const int bytes = ::WideCharToMultiByte(CP_ACP, 0, name.GetString(), name.GetLength(),
                                            nullptr, 0, nullptr, nullptr);
    CStringA narrow;
    if (bytes > 0) {
        char* p = narrow.GetBufferSetLength(bytes);
        ::WideCharToMultiByte(CP_ACP, 0, name.GetString(), name.GetLength(), p, bytes, nullptr,
                              nullptr);
        narrow.ReleaseBuffer(bytes);
    }
    return narrow;
}

CString DateToText(const COleDateTime& date)
{
    // A null date becomes empty text, which keeps it apart from a date that cannot be expressed.
    if (date.GetStatus() == COleDateTime::null) {
        return CString();
    }
    UTKValueText::DateFields f;
    const int year = date.GetYear();
    const int month = date.GetMonth();
    const int day = date.GetDay();
    const int hour = date.GetHour();
    const int minute = date.GetMinute();
    const int second = date.GetSecond();
    // The getters return a negative number for a date they cannot split; without this test the
    // casts below would turn -1 into 65535.
    if (date.GetStatus() != COleDateTime::valid || year < 0 || month < 0 || day < 0 ||
        hour < 0 || minute < 0 || second < 0) {
        return L"Invalid DateTime";
    }
    f.year = static_cast<unsigned short>(year);
    f.month = static_cast<unsigned short>(month);
    f.day = static_cast<unsigned short>(day);
    f.hour = static_cast<unsigned short>(hour);
    f.minute = static_cast<unsigned short>(minute);
    f.second = static_cast<unsigned short>(second);
    // The whole part of m_dt counts days and the fraction is the time of day. 0.75 has no day, so
    // it is written as the time 18:00 alone; 2.25 has both parts, and 2.0 is a date without a
    // time.
    const double whole = std::trunc(date.m_dt);
    const bool timeOnly = whole == 0.0;
    const bool withTime = date.m_dt != whole;
    return FromU16(UTKValueText::FormatDate(f, withTime, timeOnly));
}

bool TextToDate(const CString& text, COleDateTime& date)
{
    UTKValueText::DateFields f;
    switch (UTKValueText::ParseDate(View(text), f)) {
    case UTKValueText::DateKind::Calendar: {
        COleDateTime parsed;
        // SetDateTime returns 0 for a valid date. Parsing into a local leaves the caller's date
        // unchanged when the calendar rejects the fields.
        if (parsed.SetDateTime(f.year, f.month, f.day, f.hour, f.minute, f.second) != 0 ||
            parsed.GetStatus() != COleDateTime::valid) {
            return false;
        }
        date = parsed;
        return true;
    }
    case UTKValueText::DateKind::TimeOfDay:
        // Builds the day fraction directly, leaving the day at zero: 18:00:00 is 64800 / 86400 =
        // 0.75, which DateToText again recognises as a time alone.
        date.m_dt = (f.hour * 3600.0 + f.minute * 60.0 + f.second) / 86400.0;
        date.m_status = COleDateTime::valid;
        return true;
    default:
        return false;
    }
}

CString FormatDouble(double value)
{
    wchar_t buffer[64];
    // "%g" keeps six significant digits, so 1234567.0 is written as 1.23457e+06.
    std::swprintf(buffer, 64, L"%g", value);
    return buffer;
}

}  // namespace

CUTKPropExchange::CUTKPropExchange() : m_nSchema(kCurrentSchema)
{
}

CUTKPropExchange::~CUTKPropExchange() = default;

// Byte counts for the memcpy and memcmp calls below, which ask only for types whose value is plain
// bytes. VT_BOOL is 4 because the variable is a Win32 BOOL, not a 2-byte VARIANT_BOOL.
UINT CUTKPropExchange::GetSizeOfVarType(VARTYPE type) noexcept
{
    switch (type) {
    case VT_I2: return 2;
    case VT_I4: return 4;
    case VT_R4: return 4;
    case VT_R8: return 8;
    case VT_CY: return 8;
    case VT_DATE: return 12;
    case VT_BSTR: return sizeof(BSTR);
    case VT_BOOL: return 4;
    case VT_VARIANT: return sizeof(VARIANT);
    case VT_UI1: return 1;
    case VT_UTK_RECT: return 16;
    case VT_UTK_SIZE: return 8;
    default: return 0;
    }
}

// Makes this exchange a child section. The settings are copied once, so later changes in the
// parent do not reach the child, while the kept parent link is the path MarkUnreadable climbs.
void CUTKPropExchange::InheritFrom(CUTKPropExchange* parent)
{
    m_bChildSection = TRUE;
    if (parent == nullptr) {
        return;
    }
    m_parentSection = UTKHoldRef(parent);
    m_nSchema = parent->m_nSchema;
    m_dwData = parent->m_dwData;
    m_bEmptySection = parent->m_bEmptySection;
    m_bUseDefaultOnLoad = parent->m_bUseDefaultOnLoad;
    m_bUseDefaultOnSave = parent->m_bUseDefaultOnSave;
}

// The shape of defaultValue depends on the type: for both string types it is the text pointer
// itself, while value points to the BSTR or CString variable. For the other types both point to a
// variable of the same kind.
BOOL CUTKPropExchange::IsEqualDefault(VARTYPE type, const void* value,
                                      const void* defaultValue) const
{
    // Without a default nothing can equal it, so the value is never taken for one.
    if (defaultValue == nullptr) {
        return FALSE;
    }
    switch (type) {
    case VT_I2:
    case VT_I4:
    case VT_R4:
    case VT_R8:
    case VT_CY:
    case VT_BOOL:
    case VT_UI1:
    case VT_UTK_RECT:
    case VT_UTK_SIZE:
        // The comparison is bitwise, so for floating-point types 0.0 and -0.0 count as different.
        return std::memcmp(value, defaultValue, GetSizeOfVarType(type)) == 0;
    case VT_DATE: {
        const auto& a = *static_cast<const COleDateTime*>(value);
        const auto& b = *static_cast<const COleDateTime*>(defaultValue);
        if (a.GetStatus() != b.GetStatus()) {
            return FALSE;
        }
        // Two null dates are equal whatever m_dt holds, valid ones compare by m_dt, and two
        // invalid dates are never equal.
        return (a.GetStatus() == COleDateTime::valid && a.m_dt == b.m_dt) ||
               a.GetStatus() == COleDateTime::null;
    }
    case VT_BSTR: {
        const BSTR text = *static_cast<const BSTR*>(value);
        // A null BSTR counts as empty text, as is usual for BSTRs.
        return std::wcscmp(text ? text : L"", static_cast<LPCWSTR>(defaultValue)) == 0;
    }
    case VT_UTK_STRING:
        return std::wcscmp(static_cast<const CString*>(value)->GetString(),
                           static_cast<LPCWSTR>(defaultValue)) == 0;
    case VT_VARIANT:
        return COleVariant(*static_cast<const VARIANT*>(value)) ==
               *static_cast<const VARIANT*>(defaultValue);
    default:
        return FALSE;
    }
}

BOOL CUTKPropExchange::IsSamePropValue(VARTYPE type, const void* value,
                                       const void* defaultValue) const
{
    return m_bUseDefaultOnSave && IsEqualDefault(type, value, defaultValue);
}

// Puts the default into value when defaults apply on load. With no default, or with
// m_bUseDefaultOnLoad off, it returns FALSE and leaves the variable as it was.
BOOL CUTKPropExchange::CopyPropValue(VARTYPE type, void* value, const void* defaultValue)
{
    if (!m_bUseDefaultOnLoad || defaultValue == nullptr) {
        return FALSE;
    }
    switch (type) {
    case VT_I2:
    case VT_I4:
    case VT_R4:
    case VT_R8:
    case VT_CY:
    case VT_BOOL:
    case VT_UI1:
    case VT_UTK_RECT:
    case VT_UTK_SIZE:
        std::memcpy(value, defaultValue, GetSizeOfVarType(type));
        return TRUE;
    case VT_DATE:
        *static_cast<COleDateTime*>(value) = *static_cast<const COleDateTime*>(defaultValue);
        return TRUE;
    case VT_BSTR: {
        // The caller owns whatever the variable held; it receives a new string.
        const BSTR copy = ::SysAllocString(static_cast<LPCWSTR>(defaultValue));
        if (copy == nullptr) {
            return FALSE;
        }
        *static_cast<BSTR*>(value) = copy;
        return TRUE;
    }
    case VT_UTK_STRING:
        *static_cast<CString*>(value) = static_cast<LPCWSTR>(defaultValue);
        return TRUE;
    // VariantCopy clears its destination first, so the variable must already hold an initialised
    // VARIANT.
    case VT_VARIANT:
        // The system's copy takes a non-const source it does not change.
        return SUCCEEDED(::VariantCopy(static_cast<VARIANT*>(value),
                                       const_cast<VARIANT*>(static_cast<const VARIANT*>(
                                           defaultValue))));
    default:
        return FALSE;
    }
}

// Lists the same types that ValueToText and TextToValue handle; a type added to one must be added
// to all three. VT_CY and VT_BSTR have no text form here.
BOOL CUTKPropExchange::HasTextForm(VARTYPE type) noexcept
{
    switch (type) {
    case VT_I2:
    case VT_I4:
    case VT_R4:
    case VT_R8:
    case VT_DATE:
    case VT_BOOL:
    case VT_VARIANT:
    case VT_UI1:
    case VT_UTK_STRING:
    case VT_UTK_RECT:
    case VT_UTK_SIZE: return TRUE;
    default: return FALSE;
    }
}

BOOL CUTKPropExchange::ValueToText(VARTYPE type, const void* value, CString& text)
{
    switch (type) {
    case VT_I2:
    case VT_I4:
    case VT_BOOL:
    case VT_UI1: {
        // Zero-filled to 32 bits: a 16-bit -1 is written as 65535.
        uint32_t widened = 0;
        // Copies only the type's own bytes into the low end of the zeroed integer, which relies on
        // little-endian order.
        std::memcpy(&widened, value, GetSizeOfVarType(type));
        text = FromU16(UTKValueText::FormatLong(static_cast<int32_t>(widened)));
        return TRUE;
    }
    case VT_R4:
        text = FormatDouble(static_cast<double>(*static_cast<const float*>(value)));
        return TRUE;
    case VT_R8:
        text = FormatDouble(*static_cast<const double*>(value));
        return TRUE;
    case VT_DATE:
        text = DateToText(*static_cast<const COleDateTime*>(value));
        return TRUE;
    case VT_VARIANT: {
        const VARIANT* variant = static_cast<const VARIANT*>(value);
        // A date inside a variant gets the same text as VT_DATE instead of the system's
        // conversion, so TextToValue can recognise it as a date on the way back.
        if (variant->vt == VT_DATE) {
            text = DateToText(COleDateTime(variant->date));
            return TRUE;
        }
        VARIANT converted;
        ::VariantInit(&converted);
        if (FAILED(::VariantChangeTypeEx(&converted, const_cast<VARIANT*>(variant), 0, 0,
                                        VT_BSTR))) {
            return FALSE;
        }
        // Taking the length from SysStringLen keeps embedded nulls and gives empty text for a null
        // BSTR. The copy must be made before VariantClear frees the string.
        text = CString(converted.bstrVal, static_cast<int>(::SysStringLen(converted.bstrVal)));
        ::VariantClear(&converted);
        return TRUE;
    }
    case VT_UTK_STRING:
        text = FromU16(UTKValueText::Escape(View(*static_cast<const CString*>(value))));
        return TRUE;
    case VT_UTK_RECT:
        text = FromU16(UTKValueText::FormatInts(static_cast<const int32_t*>(value), 4));
        return TRUE;
    case VT_UTK_SIZE:
        text = FromU16(UTKValueText::FormatInts(static_cast<const int32_t*>(value), 2));
        return TRUE;
    default:
        return FALSE;
    }
}

// Converts text into the variable. Fail means the text is unusable, while UseDefault asks
// LoadFromText to fall back on the default; in both cases value has not been written.
CUTKPropExchange::TextResult CUTKPropExchange::TextToValue(VARTYPE type, const CString& text,
                                                           void* value)
{
    switch (type) {
    case VT_I2:
    case VT_I4:
    case VT_UI1: {
        // A number that is no number ("twelve") is damage, not a zero.
        int32_t parsed = 0;
        if (!UTKValueText::TryParseLong(View(text), parsed)) {
            return TextResult::Fail;
        }
        // Only the low bytes are kept: a parsed 65535 becomes -1 in a 16-bit variable, undoing the
        // zero fill in ValueToText, and a parsed 300 becomes 44 in a BYTE.
        std::memcpy(value, &parsed, GetSizeOfVarType(type));
        return TextResult::Ok;
    }
    case VT_BOOL: {
        // Unlike the integers above, this conversion has no failure result; text that is no exact
        // number is noticed only by IsExactText.
        const int32_t parsed = UTKValueText::ParseLong(View(text));
        std::memcpy(value, &parsed, GetSizeOfVarType(type));
        return TextResult::Ok;
    }
    // wcstod gives 0 for text that does not start with a number, and this still counts as Ok;
    // IsExactText is what reports such text.
    case VT_R4:
        *static_cast<float*>(value) = static_cast<float>(std::wcstod(text.GetString(), nullptr));
        return TextResult::Ok;
    case VT_R8:
        *static_cast<double*>(value) = std::wcstod(text.GetString(), nullptr);
        return TextResult::Ok;
    case VT_DATE: {
        COleDateTime date;
        if (!TextToDate(text, date)) {
            return TextResult::Fail;
        }
        *static_cast<COleDateTime*>(value) = date;
        return TextResult::Ok;
    }
    case VT_VARIANT: {
        COleVariant result;
        COleDateTime date;
        // The text carries no type, so whatever parses as a date becomes a date variant and
        // everything else a string. A variant that held another type before saving therefore does
        // not get that type back.
        if (TextToDate(text, date)) {
            result = date;
        } else {
            result = text;
        }
        // The variable must hold an initialised VARIANT, since its old content is cleared. Detach
        // hands the new content over, so the destructor of result does not free it.
        VARIANT* variant = static_cast<VARIANT*>(value);
        ::VariantClear(variant);
        *variant = result.Detach();
        return TextResult::Ok;
    }
    case VT_UTK_STRING:
        if (text.Find(L'\\') < 0) {
            *static_cast<CString*>(value) = text;
        } else {
            *static_cast<CString*>(value) = FromU16(UTKValueText::Unescape(View(text)));
        }
        return TextResult::Ok;
    case VT_UTK_RECT:
    case VT_UTK_SIZE: {
        const int count = type == VT_UTK_RECT ? 4 : 2;
        int32_t values[4] = {};
        // Numbers are scanned into a local array, so a list that is too short leaves the variable
        // untouched instead of half filled.
        if (UTKValueText::ScanInts(View(text), values, count) != count) {
            return TextResult::UseDefault;
        }
        std::memcpy(value, values, sizeof(int32_t) * count);
        return TextResult::Ok;
    }
    default:
        return TextResult::Fail;
    }
}

// Tells whether the whole text is a well-formed value of the type. It is stricter than TextToValue
// and changes no variable; its answer only decides whether LoadFromText marks the section.
BOOL CUTKPropExchange::IsExactText(VARTYPE type, const CString& text)
{
    int64_t number = 0;
    switch (type) {
    case VT_I2:
        // A 16-bit -1 is written zero-filled, as 65535.
        return UTKValueText::ParseExactLong(View(text), INT16_MIN, UINT16_MAX, number);
    case VT_I4:
    case VT_BOOL:
        return UTKValueText::ParseExactLong(View(text), INT32_MIN, INT32_MAX, number);
    case VT_UI1:
        return UTKValueText::ParseExactLong(View(text), 0, UINT8_MAX, number);
    case VT_R4:
    case VT_R8: {
        // wcstod skips leading white space, and for empty text the end test below would succeed,
        // so both are refused here.
        if (text.IsEmpty() || std::iswspace(text[0])) {
            return FALSE;
        }
        wchar_t* end = nullptr;
        (void)std::wcstod(text.GetString(), &end);
        // The number must use up all the text: "1.5" passes, while "1.5x" stops at the x and
        // fails.
        return end == text.GetString() + text.GetLength();
    }
    case VT_UTK_RECT:
    case VT_UTK_SIZE: {
        int32_t values[4] = {};
        return UTKValueText::ParseExactInts(View(text), values, type == VT_UTK_RECT ? 4 : 2);
    }
    // The remaining types have no exact numeric form to check; a bad date shows up as Fail in
    // TextToValue.
    default:
        return TRUE;
    }
}

void CUTKPropExchange::MarkUnreadable(LPCWSTR reason)
{
    // Climbs to the outermost section, so damage deep inside can be seen at the top. Each section
    // keeps the first reason it was given, and a null reason sets only the flag.
    for (CUTKPropExchange* section = this; section != nullptr;
         section = section->m_parentSection.Get()) {
        section->m_bUnreadable = TRUE;
        if (reason != nullptr && section->m_strUnreadableReason.IsEmpty()) {
            section->m_strUnreadableReason = reason;
        }
    }
}

BOOL CUTKPropExchange::LoadFromText(VARTYPE type, const CString& text, void* value,
                                    const void* defaultValue)
{
    if (!IsExactText(type, text)) {
        MarkUnreadable();
    }
    switch (TextToValue(type, text, value)) {
    case TextResult::Ok: return TRUE;
    case TextResult::UseDefault: return CopyPropValue(type, value, defaultValue);
    default: return FALSE;
    }
}

// Blobs travel as encoded text. On load a null data pointer asks for a malloc buffer that the
// caller must release with free; otherwise size gives the capacity of the caller's buffer. On
// success size becomes the true length.
BOOL CUTKPropExchange::ExchangeBlob(LPCWSTR name, BYTE*& data, DWORD& size)
{
    if (!m_bLoading) {
        CString text = FromU16(UTKValueText::EncodeBlob(data, data ? size : 0));
        return ExchangeValue(name, VT_UTK_STRING, &text, L"");
    }
    CString text;
    if (!ExchangeValue(name, VT_UTK_STRING, &text, nullptr)) {
        return FALSE;
    }
    std::vector<uint8_t> bytes;
    if (!UTKValueText::DecodeBlob(View(text), bytes)) {
        return FALSE;
    }
    const DWORD length = static_cast<DWORD>(bytes.size());
    if (data == nullptr) {
        // An empty blob allocates nothing: data stays null, size becomes 0 and the call still
        // succeeds.
        if (length != 0) {
            data = static_cast<BYTE*>(std::malloc(length));
            if (data == nullptr) {
                return FALSE;
            }
            std::memcpy(data, bytes.data(), length);
        }
    } else {
        // A blob longer than the buffer is refused whole, with neither the buffer nor size
        // changed.
        if (length > size) {
            return FALSE;
        }
        std::memcpy(data, bytes.data(), length);
    }
    size = length;
    return TRUE;
}

// Stores a class by name and finds it again by that name on load. No class is written as an empty
// name.
BOOL CUTKPropExchange::ExchangeRuntimeClass(LPCWSTR name, CRuntimeClass*& runtimeClass,
                                            CRuntimeClass* defaultClass)
{
    if (!m_bLoading) {
        CString className(runtimeClass ? runtimeClass->m_lpszClassName : "");
        CString defaultName(defaultClass ? defaultClass->m_lpszClassName : "");
        // Without a default class a null default is passed, so IsEqualDefault cannot match and the
        // empty name is not taken for a default.
        return ExchangeValue(name, VT_UTK_STRING, &className,
                             defaultClass ? defaultName.GetString() : nullptr);
    }
    CString className;
    if (!ExchangeValue(name, VT_UTK_STRING, &className, nullptr)) {
        // A name that cannot be read is no error but selects the default class, which may be null;
        // ExchangeObjectInstance therefore tests for null as well as for FALSE.
        runtimeClass = defaultClass;
        return TRUE;
    }
    CRuntimeClass* found = CRuntimeClass::FromName(NarrowClassName(className).GetString());
    if (found == nullptr) {
        return FALSE;
    }
    runtimeClass = found;
    return TRUE;
}

// Handles only the object's class, under "Class", not its contents. Loading creates a new instance
// for the caller to own and overwrites the pointer without deleting what it pointed to.
BOOL CUTKPropExchange::ExchangeObjectInstance(CObject*& object, CRuntimeClass* expectedClass)
{
    if (!m_bLoading) {
        CRuntimeClass* runtimeClass = object ? object->GetRuntimeClass() : nullptr;
        (void)ExchangeRuntimeClass(L"Class", runtimeClass, expectedClass);
        return TRUE;
    }
    CRuntimeClass* runtimeClass = nullptr;
    if (!ExchangeRuntimeClass(L"Class", runtimeClass, expectedClass) || runtimeClass == nullptr) {
        return FALSE;
    }
    // Checked before anything is created: a refused class leaves nothing behind.
    if (expectedClass != nullptr && !runtimeClass->IsDerivedFrom(expectedClass)) {
        return FALSE;
    }
    // CreateObject returns null for a class without dynamic creation; object is then null and the
    // result FALSE.
    CObject* created = runtimeClass->CreateObject();
    object = created;
    return created != nullptr;
}

// Opens a memory archive for the blob called name. Each archive returned must go to ReleaseArchive
// with the same name, since the blob is written only there when storing.
CArchive* CUTKPropExchange::GetArchive(LPCWSTR name)
{
    if (m_bLoading) {
        BYTE* data = nullptr;
        DWORD size = 0;
        // A missing blob and an empty one both give no archive. data may still be null here, which
        // free accepts.
        if (!ExchangeBlob(name, data, size) || size == 0) {
            std::free(data);
            return nullptr;
        }
        // A CMemFile built on an existing buffer does not free it, so ReleaseArchive takes the
        // buffer back and frees it.
        CMemFile* file = new CMemFile(data, size);
        return new CArchive(file, CArchive::load, 4096);
    }
    CMemFile* file = new CMemFile(1024);
    return new CArchive(file, CArchive::store, 4096);
}

void CUTKPropExchange::ReleaseArchive(LPCWSTR name, CArchive* archive)
{
    if (archive == nullptr) {
        return;
    }
    CFile* file = archive->GetFile();
    // An archive over another kind of file did not come from GetArchive and is left untouched.
    if (file == nullptr || !file->IsKindOf(RUNTIME_CLASS(CMemFile))) {
        return;
    }
    CMemFile* memFile = static_cast<CMemFile*>(file);
    BYTE* buffer = nullptr;
    if (m_bLoading) {
        buffer = memFile->Detach();
    } else {
        try {
            // Flush must come first: it moves the archive's buffered bytes into the file, and only
            // then is the file position the full size. After Detach the buffer belongs to this
            // function.
            archive->Flush();
            DWORD size = static_cast<DWORD>(memFile->GetPosition());
            buffer = memFile->Detach();
            (void)ExchangeBlob(name, buffer, size);
        } catch (CException* e) {
            e->Delete();
            buffer = memFile->Detach();
        }
    }
    // Abort cuts the archive off from its file, so deleting the archive later does not try to
    // flush into a file that is already gone.
    archive->Abort();
    memFile->Close();
    delete memFile;
    // Plain free fits both directions: a loaded buffer came from malloc in ExchangeBlob, and
    // CMemFile by default allocates with the same C run-time functions.
    std::free(buffer);
    delete archive;
}

BOOL CUTKPropExchange::SectionExists()
{
    return TRUE;
}

void CUTKPropExchange::EmptySection()
{
    m_bEmptySection = TRUE;
}

void CUTKPropExchange::WriteCount(DWORD count)
{
    const DWORD none = 0;
    (void)ExchangeValue(L"Count", VT_I4, &count, &none);
}

// count starts at 0, so an entry that is missing and leaves it alone reads as no items.
DWORD CUTKPropExchange::ReadCount()
{
    DWORD count = 0;
    const DWORD none = 0;
    (void)ExchangeValue(L"Count", VT_I4, &count, &none);
    return count;
}

BOOL CUTKPropExchange::WriteBlob(LPCWSTR name, BYTE* data, DWORD size)
{
    // Works on copies because ExchangeBlob takes references. Call it only while storing:
    // ExchangeBlob goes by m_bLoading, not by which wrapper was used.
    BYTE* p = data;
    DWORD n = size;
    return ExchangeBlob(name, p, n);
}

DWORD CUTKPropExchange::ReadBlob(LPCWSTR name, BYTE* buffer, DWORD size)
{
    // A null pointer would make ExchangeBlob allocate a buffer that nobody here frees. The result
    // 0 can mean an empty blob, a failed read or one larger than size.
    if (buffer == nullptr) {
        return 0;
    }
    BYTE* p = buffer;
    DWORD n = size;
    return ExchangeBlob(name, p, n) ? n : 0;
}

BOOL CUTKPropExchange::CanOmitValues()
{
    return TRUE;
}

BOOL CUTKPropExchange::StoresBinary()
{
    return FALSE;
}

BOOL CUTKPropExchange::OpenStorage()
{
    m_bInitialized = TRUE;
    return TRUE;
}

CUTKPropExchangeEnumerator* CUTKPropExchange::GetEnumerator(LPCWSTR itemName)
{
    return new CUTKPropExchangeEnumerator(this, itemName);
}

void CUTKPropExchange::ExchangeSchema()
{
    // A new exchange starts at 36, which differs from this default of 32, so IsSamePropValue does
    // not take its number for the default.
    const int schema = kDefaultSchema;
    (void)ExchangeValue(L"Schema", VT_I4, &m_nSchema, &schema);
}

void CUTKPropExchange::ExchangeLatestSchema()
{
    // Uses the same "Schema" entry with 36 as the default, so an exchange still at 36 does match
    // it when defaults apply on save.
    const int schema = kCurrentSchema;
    (void)ExchangeValue(L"Schema", VT_I4, &m_nSchema, &schema);
}

// This and the following free functions pick the type tag that fits the variable and return FALSE,
// with the variable untouched, when px is null.
BOOL ExchangeByteProp(CUTKPropExchange* px, LPCWSTR name, BYTE& value, BYTE defaultValue)
{
    return px ? px->ExchangeValue(name, VT_UI1, &value, &defaultValue) : FALSE;
}

BOOL ExchangeShortProp(CUTKPropExchange* px, LPCWSTR name, short& value, short defaultValue)
{
    return px ? px->ExchangeValue(name, VT_I2, &value, &defaultValue) : FALSE;
}

BOOL ExchangeIntProp(CUTKPropExchange* px, LPCWSTR name, int& value)
{
    // A null default means there is nothing to fall back on when loading and nothing to match when
    // saving.
    return px ? px->ExchangeValue(name, VT_I4, &value, nullptr) : FALSE;
}

BOOL ExchangeIntPropDefault(CUTKPropExchange* px, LPCWSTR name, int& value, int defaultValue)
{
    return px ? px->ExchangeValue(name, VT_I4, &value, &defaultValue) : FALSE;
}

BOOL ExchangeBoolProp(CUTKPropExchange* px, LPCWSTR name, BOOL& value, BOOL defaultValue)
{
    return px ? px->ExchangeValue(name, VT_BOOL, &value, &defaultValue) : FALSE;
}

BOOL ExchangeStringProp(CUTKPropExchange* px, LPCWSTR name, CString& value)
{
    return px ? px->ExchangeValue(name, VT_UTK_STRING, &value, nullptr) : FALSE;
}

BOOL ExchangeStringPropDefault(CUTKPropExchange* px, LPCWSTR name, CString& value,
                               LPCWSTR defaultText)
{
    // The text pointer itself is passed, not its address, as IsEqualDefault and CopyPropValue
    // expect for strings; a null defaultText means no default.
    return px ? px->ExchangeValue(name, VT_UTK_STRING, &value, defaultText) : FALSE;
}

BOOL ExchangeSizeProp(CUTKPropExchange* px, LPCWSTR name, CSize& value, CSize defaultValue)
{
    return px ? px->ExchangeValue(name, VT_UTK_SIZE, &value, &defaultValue) : FALSE;
}

BOOL ExchangeRectProp(CUTKPropExchange* px, LPCWSTR name, CRect& value, CRect defaultValue)
{
    return px ? px->ExchangeValue(name, VT_UTK_RECT, &value, &defaultValue) : FALSE;
}

BOOL ExchangeClassProp(CUTKPropExchange* px, LPCWSTR name, CRuntimeClass*& runtimeClass,
                       CRuntimeClass* defaultClass)
{
    return px ? px->ExchangeRuntimeClass(name, runtimeClass, defaultClass) : FALSE;
}

BOOL ExchangeBlobProp(CUTKPropExchange* px, LPCWSTR name, BYTE*& data, DWORD& size)
{
    return px ? px->ExchangeBlob(name, data, size) : FALSE;
}

// Stores or loads an object through its own Serialize, with the archive's direction following px.
// FALSE on load can mean no data was found, or that Serialize stopped midway and left the object
// partly filled.
BOOL ExchangeSerializedObject(CUTKPropExchange* px, LPCWSTR name, CObject* object)
{
    if (px == nullptr || object == nullptr) {
        return FALSE;
    }
    CArchive* archive = px->GetArchive(name);
    if (archive == nullptr) {
        return FALSE;
    }
    BOOL ok = FALSE;
    try {
        object->Serialize(*archive);
        ok = TRUE;
    } catch (CArchiveException* e) {
        e->Delete();
    } catch (COleException* e) {
        e->Delete();
    } catch (...) {
        // Other exceptions go on to the caller, but the archive, its file and the buffer are
        // released first.
        px->ReleaseArchive(name, archive);
        throw;
    }
    px->ReleaseArchive(name, archive);
    return ok;
}
