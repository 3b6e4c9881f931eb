// The shortcut manager's table: one reference per entry, released when emptied or destroyed.
#include "toolkit/commandbars/CUTKShortcutManagerAccelTable.h"

#include "toolkit/common/CUTKRef.h"

// Keeps raw pointers in the base array and pairs each with one reference, taken in Add and given
// back in RemoveAll. The functions that replace the contents empty the table first and then go
// through Add, so entries are never shared between tables and each knows its own table's manager.
CUTKShortcutManagerAccelTable::CUTKShortcutManagerAccelTable(CUTKShortcutManager* manager)
    : m_pManager(manager)
{
}

CUTKShortcutManagerAccelTable::~CUTKShortcutManagerAccelTable()
{
    RemoveAll();
}

void CUTKShortcutManagerAccelTable::RemoveAll()
{
    for (INT_PTR i = 0; i < GetSize(); ++i) {
        GetAt(i)->InternalRelease();  // the table's reference
    }
    // The base call only drops the pointers, so the references have to be released before it.
    CPtrArray::RemoveAll();
}

CUTKShortcutManagerAccel* CUTKShortcutManagerAccelTable::Add(
    const UTK_SHORTCUTMANAGER_ACCEL& accel)
{
    auto entry = UTKAdoptRef(new CUTKShortcutManagerAccel(m_pManager, accel));
    CTypedPtrArray::Add(entry.Get());
    // The caller gets a borrowed pointer, valid while the entry stays in the table.
    return entry.Detach();  // the table's reference
}

void CUTKShortcutManagerAccelTable::CopyAccels(const ACCEL* accels, int count)
{
    RemoveAll();
    // A null array or a count of zero leaves the table empty.
    for (int i = 0; accels != nullptr && i < count; ++i) {
        Add(CUTKShortcutManagerAccel::FromAccel(accels[i]));
    }
}

void CUTKShortcutManagerAccelTable::CopyAccels(const UTK_SHORTCUTMANAGER_ACCEL* accels, int count)
{
    RemoveAll();
    for (int i = 0; accels != nullptr && i < count; ++i) {
        Add(accels[i]);
    }
}

void CUTKShortcutManagerAccelTable::Copy(const CUTKShortcutManagerAccelTable& source)
{
    // Without this test RemoveAll would empty the source before it is read.
    if (&source == this) {
        return;
    }
    RemoveAll();
    for (INT_PTR i = 0; i < source.GetSize(); ++i) {
        Add(source.GetAt(i)->m_accel);
    }
}

std::unique_ptr<UTK_SHORTCUTMANAGER_ACCEL[]> CUTKShortcutManagerAccelTable::CopyAccels(
    int& count) const
{
    count = GetCount();
    auto records = std::make_unique<UTK_SHORTCUTMANAGER_ACCEL[]>(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        records[i] = GetAt(i)->m_accel;
    }
    return records;
}
