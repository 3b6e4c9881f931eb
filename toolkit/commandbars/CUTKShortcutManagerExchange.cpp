// Storing the shortcut table: the profile ("Accelerators", "AcceleratorsVersion") and the
// property exchange (a blob of records for binary storages, "Shortcut" sections with "Key"
// texts for the others). Stored data is checked before it replaces the table: a damaged
// blob or an impossible count leaves the table as it was.
#include "toolkit/commandbars/CUTKShortcutManager.h"

#include "platform/framework/window/CWinApp.h"
#include "toolkit/common/CUTKPropExchange.h"
#include "toolkit/common/CUTKPropExchangeEnumerator.h"
#include "toolkit/common/CUTKRef.h"

#include <windows.h>

#include <cstring>
#include <memory>
#include <vector>

namespace {

// Moves the shortcut table between memory and storage, in a current form and an older one. Profile
// data and binary exchange blobs both load through LoadStoredAccels, which checks the size and
// decodes the bytes; text storages are read entry by entry through ParseShortcut. Each loading
// path collects its records in a local vector and hands them to the table as its last step, so a
// load that gives up early changes nothing.
constexpr LPCWSTR kAccelerators = L"Accelerators";
constexpr LPCWSTR kAcceleratorsVersion = L"AcceleratorsVersion";
// Storages with a schema below this hold the older form: 6-byte ACCEL records, or "Accel" sections
// with numeric fields.
constexpr int kFirstShortcutSchema = 33;

// Little-endian reads, so the stored form does not depend on the structure's layout.
WORD ReadWord(const BYTE* p)
{
    // The low byte comes first: 0x34, 0x12 gives 0x1234.
    return static_cast<WORD>(p[0] | (p[1] << 8));
}

int ReadInt(const BYTE* p)
{
    // The bytes are widened to DWORD so that shifting a high byte of 0x80 or more does not run
    // into the sign bit of an int. FF FF FF FF reads as -1.
    return static_cast<int>(static_cast<DWORD>(p[0]) | (static_cast<DWORD>(p[1]) << 8) |
                            (static_cast<DWORD>(p[2]) << 16) | (static_cast<DWORD>(p[3]) << 24));
}

} // namespace

BOOL CUTKShortcutManager::LoadStoredAccels(const BYTE* data, DWORD size, int version)
{
    const DWORD recordSize = version == 0 ? sizeof(ACCEL) : sizeof(UTK_SHORTCUTMANAGER_ACCEL);
    if (version != 0 && version != 1) {
        return FALSE;
    }
    // The size must fit the record form: 30 bytes are five old records, but are refused as version
    // 1 because 30 is not a multiple of 12. Size 0 is valid even with null data and leads to an
    // empty table.
    if (size % recordSize != 0 || size / recordSize > static_cast<DWORD>(kMaxStoredAccels) ||
        (size != 0 && data == nullptr)) {
        return FALSE;
    }
    const int count = static_cast<int>(size / recordSize);
    std::vector<UTK_SHORTCUTMANAGER_ACCEL> records(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        const BYTE* p = data + static_cast<size_t>(i) * recordSize;
        UTK_SHORTCUTMANAGER_ACCEL& record = records[static_cast<size_t>(i)];
        record = UTK_SHORTCUTMANAGER_ACCEL{};
        if (version == 0) {
            // An ACCEL has its flags at offset 0, a padding byte, the key at 2 and the command at
            // 4. The single keystroke goes into key[0]; key[1] stays zero, meaning no chord.
            record.key[0].fVirt = p[0];
            record.key[0].key = ReadWord(p + 2);
            record.cmd = ReadWord(p + 4);
        } else {
            record.cmd = ReadInt(p);
            record.key[0].fVirt = p[4];
            record.key[0].pad = p[5];
            record.key[0].key = ReadWord(p + 6);
            record.key[1].fVirt = p[8];
            record.key[1].pad = p[9];
            record.key[1].key = ReadWord(p + 10);
        }
    }
    GetAccelTable()->CopyAccels(records.data(), count);
    return TRUE;
}

void CUTKShortcutManager::SaveShortcuts(LPCTSTR section)
{
    CWinApp* app = AfxGetApp();
    if (!m_pOriginalAccelTable || app == nullptr || section == nullptr) {
        return;
    }
    int count = 0;
    std::unique_ptr<UTK_SHORTCUTMANAGER_ACCEL[]> records = GetAccelTable()->CopyAccels(count);
    app->WriteProfileBinary(section, kAccelerators, reinterpret_cast<LPBYTE>(records.get()),
                            static_cast<UINT>(count) * sizeof(UTK_SHORTCUTMANAGER_ACCEL));
    // LoadShortcuts takes a missing version as 0. Without this value two saved records, 24 bytes,
    // would pass its size check as four 6-byte ones.
    app->WriteProfileInt(section, kAcceleratorsVersion, 1);
}

BOOL CUTKShortcutManager::LoadShortcuts(LPCTSTR section)
{
    CWinApp* app = AfxGetApp();
    if (!m_pOriginalAccelTable || app == nullptr || section == nullptr) {
        return FALSE;
    }
    const int version = static_cast<int>(app->GetProfileInt(section, kAcceleratorsVersion, 0));
    if (version != 0 && version != 1) {
        return FALSE;
    }
    LPBYTE data = nullptr;
    UINT size = 0;
    if (!app->GetProfileBinary(section, kAccelerators, &data, &size)) {
        return FALSE; // no stored table: the current one stays
    }
    // GetProfileBinary hands over a buffer the caller must delete. It can go on return, since
    // LoadStoredAccels copies what it needs.
    const std::unique_ptr<BYTE[]> owned(data);
    return LoadStoredAccels(data, size, version);
}

void CUTKShortcutManager::DoPropExchange(CUTKPropExchange* px)
{
    if (px == nullptr) {
        return;
    }
    // Must come first, because the schema number decides below which form is read.
    px->ExchangeSchema();
    CUTKShortcutManagerAccelTable* table = GetAccelTable();

    if (px->IsStoring()) {
        int count = 0;
        std::unique_ptr<UTK_SHORTCUTMANAGER_ACCEL[]> records = table->CopyAccels(count);
        if (px->StoresBinary()) {
            // The count goes ahead of the blob because loading needs it to size its buffer.
            px->WriteCount(static_cast<DWORD>(count));
            (void)px->WriteBlob(L"Data", reinterpret_cast<BYTE*>(records.get()),
                                static_cast<DWORD>(count) * sizeof(UTK_SHORTCUTMANAGER_ACCEL));
            return;
        }
        std::unique_ptr<CUTKPropExchangeEnumerator> enumerator(px->GetEnumerator(L"Shortcut"));
        POSITION pos = enumerator->GetPosition(static_cast<DWORD>(count));
        for (int i = 0; i < count && pos != nullptr; ++i) {
            const auto entry = UTKAdoptRef(enumerator->GetNext(pos));
            int cmd = records[i].cmd;
            // Uses table names only, so the text can be parsed again under another keyboard
            // layout.
            CString key = FormatAccelForStorage(records[i]);
            (void)ExchangeIntPropDefault(entry.Get(), L"Id", cmd, 0);
            (void)ExchangeStringProp(entry.Get(), L"Key", key); // always written
        }
        return;
    }

    // Loading: everything is read and checked first, then it replaces the table.
    const BOOL oldForm = px->m_nSchema < kFirstShortcutSchema;
    std::vector<UTK_SHORTCUTMANAGER_ACCEL> records;
    if (px->StoresBinary()) {
        const DWORD count = px->ReadCount();
        // Tested before the multiplication and the allocation: at most 4096 * 12 = 49152 bytes are
        // requested.
        if (count > static_cast<DWORD>(kMaxStoredAccels)) {
            return;
        }
        const DWORD recordSize = oldForm ? sizeof(ACCEL) : sizeof(UTK_SHORTCUTMANAGER_ACCEL);
        const DWORD size = count * recordSize;
        std::vector<BYTE> data(size);
        if (size != 0 && px->ReadBlob(L"Data", data.data(), size) != size) {
            return; // shorter than its count says: damaged
        }
        if (!LoadStoredAccels(data.data(), size, oldForm ? 0 : 1)) {
            return;
        }
        return;
    }
    std::unique_ptr<CUTKPropExchangeEnumerator> enumerator(
        px->GetEnumerator(oldForm ? L"Accel" : L"Shortcut"));
    POSITION pos = enumerator->GetPosition();
    if (enumerator->GetCount() > static_cast<DWORD>(kMaxStoredAccels)) {
        return;
    }
    while (pos != nullptr) {
        const auto entry = UTKAdoptRef(enumerator->GetNext(pos));
        // A missing entry abandons the whole load and keeps the old table, whereas a text that
        // does not parse costs only its own entry.
        if (!entry) {
            return;
        }
        UTK_SHORTCUTMANAGER_ACCEL record{};
        if (oldForm) {
            short id = 0;
            BYTE virt = 0;
            short key = 0;
            (void)ExchangeShortProp(entry.Get(), L"Id", id, 0);
            (void)ExchangeByteProp(entry.Get(), L"virt", virt, 0);
            (void)ExchangeShortProp(entry.Get(), L"key", key, 0);
            // The id was stored as a signed short; the cast restores the unsigned command, so
            // -7936 becomes 57600.
            record.cmd = static_cast<WORD>(id);
            record.key[0].fVirt = virt;
            record.key[0].key = static_cast<WORD>(key);
        } else {
            int cmd = 0;
            CString key;
            (void)ExchangeIntPropDefault(entry.Get(), L"Id", cmd, 0);
            (void)ExchangeStringPropDefault(entry.Get(), L"Key", key, L"");
            if (!ParseShortcut(key, record)) {
                continue; // a text that does not parse is dropped
            }
            record.cmd = cmd;
        }
        records.push_back(record);
    }
    // Reached with no records as well, for example when no text parsed; the table is then emptied.
    table->CopyAccels(records.data(), static_cast<int>(records.size()));
}
