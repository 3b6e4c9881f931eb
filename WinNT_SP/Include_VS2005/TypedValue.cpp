// Structure, buffers, lists, copying and comparison of typed values. Spans are walked by index
// over the contiguous item array; list storages are separate item arrays laid out as records.
#include "WinNT_SP/Include_VS2005/TypedValue.h"

#include <cstdlib>
#include <cstring>
#include <cwchar>

// Stores typed values as flat arrays of items, where a record is a header followed by its members
// and the header's size gives the length to walk. A list item owns a separate block laid out as
// header, entries and end marker. TV_SET says that a value is present and TV_OWNED that its buffer
// must be freed, and the two change independently. Items must go through an Init function before
// use, and the run methods read the item behind a span, so an array needs something there, such as
// an end marker. Copying and comparing walk two arrays in step and need the same layout in both.
void* AllocOrThrow(size_t bytes)
{
    // malloc(0) may return null, which would be taken for lack of memory, so at least one byte is
    // requested.
    void* p = std::malloc(bytes ? bytes : 1);
    if (!p) {
        throw CNoMemExc(bytes);
    }
    return p;
}

namespace {

// Lists are left out although they own memory too: their entries must be reset before the block is
// freed.
bool IsBufferType(uint8_t t)
{
    return t == TVT_STRING || t == TVT_TEXT || t == TVT_BINARY;
}

bool IsNumberType(uint8_t t)
{
    // A range test: the number types must keep adjoining values from TVT_INT32 to TVT_DOUBLE, with
    // no other type between them.
    return t >= TVT_INT32 && t <= TVT_DOUBLE;
}

// Reads the buffer whether or not TV_SET is on, unlike GetStringValue; ItemEquals needs this to
// compare an absent text with an empty one.
const wchar_t* BufferText(const TypedValue& v)
{
    const auto* p = static_cast<const wchar_t*>(v.Ptr());
    return p ? p : L"";
}

}  // namespace

// ---- structure ------------------------------------------------------------------------------

uint32_t TypedValue::Span() const
{
    if (type == TVT_RECORD) {
        return size;
    }
    // A list of records is followed by the template for its entries: a template of 4 items gives a
    // span of 5. The entries themselves lie in the storage and do not count.
    if (type == TVT_LIST && elemType == TVT_RECORD) {
        return 1 + this[1].size;
    }
    return 1;
}

// Tells whether two neighbouring items are repeats of one member. Records count as repeats only
// when both are nested, and a missing key matches only another missing key.
bool TypedValue::SameMember(const TypedValue& a, const TypedValue& b)
{
    if (a.type != b.type || a.type == TVT_END) {
        return false;
    }
    if (a.type == TVT_RECORD && (!(a.flags & TV_NESTED) || !(b.flags & TV_NESTED))) {
        return false;
    }
    if (!a.key || !b.key) {
        return a.key == b.key;
    }
    return std::wcscmp(a.key, b.key) == 0;
}

// True when a repeat follows, so it also holds in the middle of a run, but not on its last item.
bool TypedValue::IsRunStart() const
{
    return SameMember(*this, this[Span()]);
}

uint32_t TypedValue::RunCount() const
{
    const uint32_t s = Span();
    uint32_t n = 1;
    // Steps by the first item's span, so all repeats must be equally long. With a span of 3 and
    // repeats at 0, 3 and 6, the test at 9 fails and the result is 3.
    while (SameMember(*this, this[n * s])) {
        ++n;
    }
    return n;
}

uint32_t TypedValue::RunSpan() const
{
    return Span() * RunCount();
}

// One present item makes the whole span present. A list with entries is judged by looking into its
// storage, so two unset entries leave it absent even though the list item itself is set.
bool TypedValue::IsPresent() const
{
    const uint32_t span = Span();
    for (uint32_t i = 0; i < span; ++i) {
        const TypedValue& it = this[i];
        if (!(it.flags & TV_SET)) {
            continue;
        }
        if (it.type == TVT_LIST) {
            // A set list without entries is a list the user emptied: present, unlike a list
            // whose entries are all absent.
            const TypedValue* st = it.Storage();
            if (it.ListCount() == 0 || (st && st->IsPresent())) {
                return true;
            }
            continue;
        }
        return true;
    }
    return false;
}

bool TypedValue::IsRunPresent() const
{
    if (!IsRunStart()) {
        return IsPresent();
    }
    const uint32_t s = Span();
    const uint32_t n = RunCount();
    for (uint32_t i = 0; i < n; ++i) {
        if (this[i * s].IsPresent()) {
            return true;
        }
    }
    return false;
}

// ---- buffers --------------------------------------------------------------------------------

void TypedValue::Reset()
{
    const uint32_t span = Span();
    for (uint32_t i = span; i-- > 0;) {
        this[i].Clear();
    }
}

// A number keeps its old data and loses only TV_SET; ItemEquals with flag 2 still looks at that
// data.
void TypedValue::Clear()
{
    FreeBuffer();
    flags &= ~TV_SET;
}

void TypedValue::FreeBuffer()
{
    if (!(flags & TV_OWNED)) {
        return;
    }
    if (type == TVT_LIST) {
        TypedValue* st = Storage();
        if (st) {
            // Entries can own buffers and lists of their own, so they are released before the
            // block that holds them.
            st->Reset();
            std::free(st);
        }
        data = 0;
        size = 0;
    } else if (type == TVT_RECORD) {
        // size is left alone here, because in a record it is the span that the walks depend on.
        std::free(Ptr());
        data = 0;
    } else if (IsBufferType(type)) {
        std::free(Ptr());
        data = 0;
        size = 0;
    }
    flags &= ~TV_OWNED;
}

void TypedValue::EnsureBuffer(uint32_t bytes)
{
    if (bytes == 0) {
        FreeBuffer();
        return;
    }
    // A large enough buffer is reused and size keeps the larger value, so for texts it is a
    // capacity, not a length.
    if ((flags & TV_OWNED) && Ptr() && size >= bytes) {
        return;
    }
    // Allocated before the old buffer is freed, so a thrown CNoMemExc leaves the item as it was.
    // The old contents are not carried over.
    void* p = AllocOrThrow(bytes);
    FreeBuffer();
    SetPtr(p);
    flags |= TV_OWNED;
    size = bytes;
}

// Leaves TV_SET to the caller. Empty text needs no buffer, but an owned one is kept and gets just
// the terminator.
void TypedValue::SetString(const wchar_t* text)
{
    if (!text) {
        text = L"";
    }
    const size_t len = std::wcslen(text);
    if (len > 0 || (flags & TV_OWNED)) {
        const uint32_t bytes = static_cast<uint32_t>(sizeof(wchar_t) * (len + 1));
        if (static_cast<const void*>(text) == Ptr()) {
            return;  // already our own text
        }
        EnsureBuffer(bytes);
        std::memcpy(Ptr(), text, bytes);
    } else {
        FreeBuffer();
    }
}

void TypedValue::SetBinary(uint32_t length, const void* bytes)
{
    EnsureBuffer(length);
    // EnsureBuffer may have kept a larger size. Binary data has no terminator, so size must be the
    // exact length: 8 bytes put into a buffer of 20 give size 8.
    size = length;
    if (length) {
        std::memcpy(Ptr(), bytes, length);
    }
}

// ---- lists ----------------------------------------------------------------------------------

uint32_t TypedValue::EntrySpan() const
{
    return elemType == TVT_RECORD ? this[1].size : 1;
}

uint32_t TypedValue::ListCount() const
{
    const TypedValue* st = Storage();
    // The test for 2, the header and the end marker, also keeps the unsigned subtraction below
    // from wrapping. Three entries of span 4 give a storage size of 14, and (14 - 2) / 4 = 3.
    if (!(flags & TV_SET) || !st || st->size < 2) {
        return 0;
    }
    return (st->size - 2) / EntrySpan();
}

TypedValue* TypedValue::ListEntry(uint32_t index) const
{
    // The 1 skips the storage header. Nothing is checked: storage must exist and index must be
    // below the entry count.
    return Storage() + 1 + index * EntrySpan();
}

// Here the list item's size is the capacity in items, while the storage header's size is the
// number in use. With keep, the old entries and their end marker stay for InsertListEntry to
// shift; without it, they are reset first, so that clearing the block loses no buffers.
void TypedValue::ReserveList(uint32_t count, bool keep)
{
    const uint32_t s = EntrySpan();
    const uint32_t needed = count * s + 2;
    TypedValue* st = Storage();
    uint32_t preserved = 0;
    if (keep && (flags & TV_SET) && st) {
        preserved = st->size;
    } else if (st) {
        st->Reset();
    }
    if (count == 0) {
        // The block stays allocated for later use; without TV_SET, ListCount gives 0.
        flags &= ~TV_SET;
        return;
    }
    if (!st || size < needed) {
        // Rounds the needed items up to a multiple of 64: 20 entries of span 3 need 62 and get 64,
        // 21 need 65 and get 128.
        const uint32_t cap = (count * s + 65) / 64 * 64;
        auto* fresh = static_cast<TypedValue*>(AllocOrThrow(size_t(cap) * sizeof(TypedValue)));
        if (st) {
            // A bitwise move: ownership of the entries' buffers passes to the new block, so the
            // old one is freed without a Reset.
            std::memcpy(static_cast<void*>(fresh), st, size_t(preserved) * sizeof(TypedValue));
            std::free(st);
        }
        st = fresh;
        SetPtr(st);
        flags |= TV_OWNED;
        size = cap;
    }
    std::memset(static_cast<void*>(st + preserved), 0,
                size_t(size - preserved) * sizeof(TypedValue));
    st->type = TVT_RECORD;
    st->size = needed;
    st[needed - 1].type = TVT_END;
}

// Replaces all entries with fresh, unset ones. A count of 0 makes the list absent, not emptied.
void TypedValue::SetListSize(uint32_t count)
{
    ReserveList(count, false);
    if (count == 0) {
        return;
    }
    const uint32_t s = EntrySpan();
    for (uint32_t i = 0; i < count; ++i) {
        TypedValue* e = ListEntry(i);
        if (s == 1) {
            e->type = elemType;
            e->key = key;
        } else {
            // A fresh copy of the declaration's template; templates never own buffers, and the
            // copy is stripped of ownership anyway so an entry can never share one.
            std::memcpy(static_cast<void*>(e), this + 1, size_t(s) * sizeof(TypedValue));
            for (uint32_t k = 0; k < s; ++k) {
                // Entries start out unset and without ownership. Numbers keep the template's data,
                // while buffers and lists lose their pointer and size.
                e[k].flags &= TV_NESTED;
                if (IsBufferType(e[k].type) || e[k].type == TVT_LIST) {
                    e[k].data = 0;
                    e[k].size = 0;
                }
            }
        }
    }
    flags |= TV_SET;
}

// Shifts by a single item, so it suits lists whose entries are one item long. index may equal the
// entry count, which appends.
void TypedValue::InsertListEntry(uint32_t index)
{
    const uint32_t n = ListCount();
    ReserveList(n + 1, true);
    flags |= TV_SET;
    TypedValue* st = Storage();
    // Entries from index on, and the old end marker, move up by one.
    std::memmove(static_cast<void*>(st + 2 + index), st + 1 + index,
                 size_t(n - index + 1) * sizeof(TypedValue));
    // Needed for a list that was empty: the item just moved was then a zeroed slot, and it
    // overwrote the marker ReserveList had set.
    st[n + 2].type = TVT_END;
    TypedValue* e = st + 1 + index;
    // After the move this slot still holds a bitwise copy of its neighbour. Clearing it keeps one
    // buffer from having two owners.
    std::memset(static_cast<void*>(e), 0, sizeof(TypedValue));
    e->type = elemType;
    e->key = key;
}

void TypedValue::RemoveListEntries(uint32_t index, uint32_t count)
{
    const uint32_t n = ListCount();
    if (count == 0) {
        return;
    }
    // A count covering the whole list clears it, whatever index is. Below that, index + count must
    // not exceed n.
    if (count >= n) {
        SetListSize(0);
        return;
    }
    const uint32_t s = EntrySpan();
    for (uint32_t i = 0; i < count; ++i) {
        ListEntry(index + i)->Reset();
    }
    TypedValue* st = Storage();
    // With 5 entries of span 2, index 1 and count 2, from is 7 and to is 3. The 5 items moved are
    // two entries and the end marker, and the new size is 8.
    const uint32_t from = 1 + (index + count) * s;
    const uint32_t to = 1 + index * s;
    const uint32_t moved = st->size - from;  // later entries and the end marker
    std::memmove(static_cast<void*>(st + to), st + from, size_t(moved) * sizeof(TypedValue));
    const uint32_t newSize = (n - count) * s + 2;
    // The slots behind the new end still hold copies of moved items with the same pointers, so
    // they are wiped.
    std::memset(static_cast<void*>(st + newSize), 0,
                size_t(st->size - newSize) * sizeof(TypedValue));
    st->size = newSize;
}

// ---- copy and compare -----------------------------------------------------------------------

void TypedValue::CopyFrom(const TypedValue& source)
{
    const uint32_t span = Span();
    for (uint32_t i = span; i-- > 0;) {
        this[i].CopyItem((&source)[i]);
    }
}

void TypedValue::CopyItem(const TypedValue& src)
{
    // TV_OWNED stays as it is here, since it describes this item's own buffer and not the
    // source's.
    flags = static_cast<uint8_t>((flags & ~TV_SET) | (src.flags & TV_SET));
    if (!(src.flags & TV_SET)) {
        if (type == TVT_LIST) {
            ReserveList(0, false);
        } else if (type == TVT_STRING || type == TVT_TEXT) {
            SetString(nullptr);
        } else {
            FreeBuffer();
        }
        return;
    }
    switch (type) {
    case TVT_LIST: {
        const TypedValue* sst = src.Storage();
        const uint32_t n = sst ? (sst->size - 2) / src.EntrySpan() : 0;
        if (n == 0) {
            // An emptied list stays emptied, not absent; no old storage may count as entries.
            FreeBuffer();
            flags |= TV_SET;
            break;
        }
        // Builds the entries from this list's own template, then copies item by item into them, so
        // nested texts and lists get buffers of their own.
        SetListSize(n);
        Storage()->CopyFrom(*sst);
        break;
    }
    case TVT_INT32:
    case TVT_INT64:
    case TVT_FLOAT:
    case TVT_DOUBLE:
        data = src.data;
        // 64-bit numbers take up data and size together, so both are copied.
        size = src.size;
        break;
    case TVT_STRING:
    case TVT_TEXT:
        SetString(static_cast<const wchar_t*>(src.Ptr()));
        break;
    case TVT_BINARY:
        SetBinary(src.size, src.Ptr());
        break;
    default:
        break;
    }
}

// Keys and types are not compared; record headers and end markers count as equal.
bool TypedValue::IsEqual(const TypedValue& other, unsigned cmpFlags) const
{
    const uint32_t span = Span();
    for (uint32_t i = span; i-- > 0;) {
        if (!this[i].ItemEquals((&other)[i], cmpFlags)) {
            return false;
        }
    }
    return true;
}

bool TypedValue::ItemEquals(const TypedValue& other, unsigned cmpFlags) const
{
    if (type == TVT_RECORD || type == TVT_END) {
        return true;
    }
    // A list is judged by its contents, so one whose entries are all absent equals an unset list.
    const bool a = (type == TVT_LIST) ? IsPresent() : IsSet();
    const bool b = (other.type == TVT_LIST) ? other.IsPresent() : other.IsSet();
    if (!a && !b) {
        return true;
    }
    if (a != b) {
        // With flag 1 an absent text equals an empty one: without a buffer it reads as L"", which
        // matches "" but not "a".
        if ((cmpFlags & 1) && (type == TVT_STRING || type == TVT_TEXT)) {
            return std::wcscmp(BufferText(*this), BufferText(other)) == 0;
        }
        // With flag 2 an absent number is compared by its stored bits. They are 0 after an Init
        // function, so it equals a set 0.
        if ((cmpFlags & 2) && IsNumberType(type)) {
            if (type == TVT_INT32 || type == TVT_FLOAT) {
                return data == other.data;
            }
            return data == other.data && size == other.size;
        }
        return false;
    }
    switch (type) {
    case TVT_LIST: {
        if (ListCount() == 0 || other.ListCount() == 0) {
            return ListCount() == other.ListCount();
        }
        const TypedValue* x = Storage();
        const TypedValue* y = other.Storage();
        // Sizes are compared first because IsEqual walks the span of x alone. The 0 means that the
        // flags' tolerance does not reach inside lists.
        return x->size == y->size && x->IsEqual(*y, 0);
    }
    case TVT_INT32:
        return data == other.data;
    case TVT_INT64:
        return data == other.data && size == other.size;
    case TVT_FLOAT:
        // Compared as numbers, not bits: 0.0 equals -0.0, and a NaN differs even from its own
        // copy.
        return GetFloat(0) == other.GetFloat(0);
    case TVT_DOUBLE:
        return GetDouble(0) == other.GetDouble(0);
    case TVT_BINARY:
        // Empty data may have no pointer, so memcmp is skipped for size 0.
        return size == other.size && (size == 0 || std::memcmp(Ptr(), other.Ptr(), size) == 0);
    case TVT_STRING:
    case TVT_TEXT:
        return std::wcscmp(BufferText(*this), BufferText(other)) == 0;
    default:
        return true;
    }
}

// ---- typed access ---------------------------------------------------------------------------

void TypedValue::SetInt(int32_t v)
{
    data = static_cast<uint32_t>(v);
    flags |= TV_SET;
}

void TypedValue::SetInt64(int64_t v)
{
    SetRaw64(v);
    flags |= TV_SET;
}

float TypedValue::GetFloat(float def) const
{
    if (!IsSet()) {
        return def;
    }
    const uint32_t bits = Low32();
    float f;
    // Copying the bits avoids reading an integer through a float pointer, which the language does
    // not allow.
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

void TypedValue::SetFloat(float v)
{
    uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    data = bits;
    flags |= TV_SET;
}

double TypedValue::GetDouble(double def) const
{
    if (!IsSet()) {
        return def;
    }
    const int64_t raw = Raw64();
    double d;
    std::memcpy(&d, &raw, sizeof d);
    return d;
}

void TypedValue::SetDouble(double v)
{
    int64_t raw;
    std::memcpy(&raw, &v, sizeof raw);
    SetRaw64(raw);
    flags |= TV_SET;
}

// Returns no null pointer. The text belongs to the item and is valid until the item is changed or
// cleared.
const wchar_t* TypedValue::GetStringValue() const
{
    if (!IsSet() || !Ptr()) {
        return L"";
    }
    return static_cast<const wchar_t*>(Ptr());
}

void TypedValue::SetStringValue(const wchar_t* text)
{
    SetString(text);
    // Set after the text, so null or empty text becomes a present, empty value and not an absent
    // one.
    flags |= TV_SET;
}

// ---- declarations ---------------------------------------------------------------------------

namespace {

void InitItem(TypedValue& item, uint8_t letter, const wchar_t* key)
{
    // Overwrites without freeing, so the item must not own a buffer. The key is kept as a pointer
    // and has to outlive the item.
    std::memset(static_cast<void*>(&item), 0, sizeof item);
    item.type = letter;
    item.key = key;
}

}  // namespace

void InitIntValue(TypedValue& item, const wchar_t* key) { InitItem(item, TVT_INT32, key); }
void InitInt64Value(TypedValue& item, const wchar_t* key) { InitItem(item, TVT_INT64, key); }
void InitDoubleValue(TypedValue& item, const wchar_t* key) { InitItem(item, TVT_DOUBLE, key); }
void InitStringValue(TypedValue& item, const wchar_t* key) { InitItem(item, TVT_STRING, key); }
void InitBinaryValue(TypedValue& item, const wchar_t* key) { InitItem(item, TVT_BINARY, key); }

void InitTextValue(TypedValue& item, const wchar_t* key)
{
    InitItem(item, TVT_STRING, key);
    item.type = TVT_TEXT;
}

void InitListValue(TypedValue& item, const wchar_t* key)
{
    InitItem(item, TVT_LIST, key);
    // Entries are single texts by default. For entries that are records, elemType must be
    // TVT_RECORD and the template must follow this item directly.
    item.elemType = TVT_TEXT;
}

void InitEndMarker(TypedValue& item) { InitItem(item, TVT_END, nullptr); }

void InitRecordHeader(TypedValue& header, const wchar_t* key, uint32_t count, bool nested)
{
    InitItem(header, TVT_RECORD, key);
    header.flags = nested ? TV_NESTED : 0;
    // count includes the header itself, because Span returns it unchanged: a record with three
    // single-item members has count 4.
    header.size = count;
}
