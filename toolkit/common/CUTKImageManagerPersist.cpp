// Persistence of the image manager's icon sets through the property exchange. Loading builds
// the new sets aside and swaps them in only when everything read, so a damaged stream leaves
// the held icons as they were.
#include "toolkit/common/CUTKImageManager.h"

#include "toolkit/common/CUTKPropExchangeArchive.h"
#include "toolkit/common/CUTKPropExchangeEnumerator.h"
#include "imaging/ImageRecordFormats.h"
#include "toolkit/common/CUTKRef.h"

#include <utility>
#include <vector>

namespace {

// Passes the manager's icon sets through a property exchange as nested sections: each IconSet has
// an Id, a CheckSum and Icon sections, and each Icon a Width and its Data. ExchangeImages handles
// the whole map and ExchangeIconSet a single set, sharing LoadIconSet for reading and StoreIconSet
// for writing. The map owns one reference to each set, so a loaded set is detached into it and a
// displaced one is retired. Bad data surfaces as an archive exception.
constexpr wchar_t kCheckSum[] = L"CUTKImageManagerIcons";

// Drops the map's reference to a set, emptying it first: a holder that keeps the set keeps no
// icons of the images replaced.
void RetireIconSet(CUTKImageManagerIconSet* iconSet)
{
    iconSet->RemoveAll();
    iconSet->InternalRelease();  // the map's reference, taken out of the map by the caller
}

[[noreturn]] void ThrowDamaged()
{
    AfxThrowArchiveException(CArchiveException::badSchema);
}

}  // namespace

void CUTKImageManager::Serialize(CArchive& ar)
{
    CUTKPropExchangeArchive px(ar);
    // ExchangeImages chooses its branch by direction, so this is set before the call.
    px.m_bLoading = ar.IsLoading();
    ExchangeImages(&px);
}

// The set is returned with one reference, which the caller must take over.
CUTKImageManagerIconSet* CUTKImageManager::LoadIconSet(UINT id, CUTKPropExchange* px)
{
    // A set no one else holds yet: releasing it empties it as retiring would.
    auto iconSet = UTKAdoptRef(new CUTKImageManagerIconSet(id, this));
    CUTKPropExchangeEnumerator enumerator(px, L"Icon");
    POSITION pos = enumerator.GetPosition();
    while (pos != nullptr) {
        const auto section = UTKAdoptRef(enumerator.GetNext(pos));
        int width = 16;
        // The range is checked before the width becomes an unsigned map key, where -1 would turn
        // into a huge width.
        if (!ExchangeIntProp(section.Get(), L"Width", width) || width <= 0 ||
            width > orvane::kImageMaxDimension) {
            ThrowDamaged();
        }
        // The height of 15 is a starting value; loading the icon replaces it with the stored one.
        auto icon = UTKAdoptRef(new CUTKImageManagerIcon(id, width, 15, iconSet.Get()));
        if (!ExchangeSerializedObject(section.Get(), L"Data", icon.Get())) {
            ThrowDamaged();
        }
        // The icon's reference passes to the set. If a width occurs twice, SetAt releases the
        // earlier icon and the later one stays.
        iconSet->SetAt(width, icon.Detach());
    }
    return iconSet.Detach();
}

void CUTKImageManager::StoreIconSet(UINT id, CUTKPropExchange* px)
{
    CUTKImageManagerIconSet* iconSet = GetIconSet(id);
    CUTKPropExchangeEnumerator enumerator(px, L"Icon");
    auto* icons = iconSet != nullptr ? iconSet->GetIcons() : nullptr;
    // The count is passed when storing so that the enumerator knows how many sections to provide;
    // a command without a set stores none.
    POSITION pos = enumerator.GetPosition(icons != nullptr ? static_cast<DWORD>(icons->GetCount())
                                                           : 0);
    POSITION iconPos = icons != nullptr ? icons->GetStartPosition() : nullptr;
    while (pos != nullptr && iconPos != nullptr) {
        UINT key = 0;
        CUTKImageManagerIcon* icon = nullptr;
        icons->GetNextAssoc(iconPos, key, icon);
        const auto section = UTKAdoptRef(enumerator.GetNext(pos));
        int width = static_cast<int>(key);
        (void)ExchangeIntProp(section.Get(), L"Width", width);
        (void)ExchangeSerializedObject(section.Get(), L"Data", icon);
    }
}

void CUTKImageManager::ReplaceIconSet(UINT id, CUTKImageManagerIconSet* iconSet)
{
    // The old set is retired before SetAt overwrites the pointer, since the map's reference could
    // not be released afterwards.
    if (CUTKImageManagerIconSet* old = GetIconSet(id)) {
        RetireIconSet(old);
    }
    m_mapImages.SetAt(id, iconSet);
}

void CUTKImageManager::ExchangeIconSet(UINT id, CUTKPropExchange* px)
{
    if (px == nullptr) {
        return;
    }
    if (id > m_nMaxCommand) {
        m_nMaxCommand = id;
    }
    // Both the preset value and the default are the expected text, so a section without the entry
    // passes and only a different text is refused. The marker is a fixed string, not computed from
    // the icons.
    CString checkSum = kCheckSum;
    (void)ExchangeStringPropDefault(px, L"CheckSum", checkSum, kCheckSum);
    if (px->IsLoading()) {
        if (checkSum != kCheckSum) {
            AfxThrowArchiveException(CArchiveException::badClass);
        }
        // LoadIconSet finishes before ReplaceIconSet starts, so an exception while reading leaves
        // the held set in place.
        ReplaceIconSet(id, LoadIconSet(id, px));
        return;
    }
    StoreIconSet(id, px);
}

void CUTKImageManager::ExchangeImages(CUTKPropExchange* px)
{
    if (px == nullptr) {
        return;
    }
    CUTKPropExchangeEnumerator enumerator(px, L"IconSet");
    if (px->IsStoring()) {
        POSITION pos = enumerator.GetPosition(static_cast<DWORD>(m_mapImages.GetCount()));
        POSITION setPos = m_mapImages.GetStartPosition();
        while (pos != nullptr && setPos != nullptr) {
            UINT id = 0;
            CUTKImageManagerIconSet* iconSet = nullptr;
            m_mapImages.GetNextAssoc(setPos, id, iconSet);
            const auto section = UTKAdoptRef(enumerator.GetNext(pos));
            // The id travels as a signed int and is cast back on loading: 4294967295 is stored as
            // -1 and returns unchanged.
            int value = static_cast<int>(id);
            (void)ExchangeIntProp(section.Get(), L"Id", value);
            ExchangeIconSet(id, section.Get());
        }
        return;
    }
    // Everything is read aside first; the held sets are replaced only at the end.
    std::vector<std::pair<UINT, CUTKRef<CUTKImageManagerIconSet>>> loaded;
    // The loop raises the highest command id as it reads, so the old value is kept for the catch
    // block to restore.
    const UINT maxCommand = m_nMaxCommand;
    try {
        POSITION pos = enumerator.GetPosition();
        while (pos != nullptr) {
            const auto section = UTKAdoptRef(enumerator.GetNext(pos));
            int value = 0;
            if (!ExchangeIntProp(section.Get(), L"Id", value)) {
                ThrowDamaged();
            }
            const auto id = static_cast<UINT>(value);
            if (id > m_nMaxCommand) {
                m_nMaxCommand = id;
            }
            // The same test as in ExchangeIconSet, which cannot be called here because it would
            // put each set into the map at once.
            CString checkSum = kCheckSum;
            (void)ExchangeStringPropDefault(section.Get(), L"CheckSum", checkSum, kCheckSum);
            if (checkSum != kCheckSum) {
                AfxThrowArchiveException(CArchiveException::badClass);
            }
            // The vector owns each finished set until the swap, so an exception in a later section
            // releases them all.
            loaded.emplace_back(id, UTKAdoptRef(LoadIconSet(id, section.Get())));
        }
    } catch (...) {
        m_nMaxCommand = maxCommand;
        throw;
    }
    // Reading is over at this point. Retired pointers stay in the map until RemoveAll, so nothing
    // may look up a set in between.
    POSITION setPos = m_mapImages.GetStartPosition();
    while (setPos != nullptr) {
        UINT id = 0;
        CUTKImageManagerIconSet* iconSet = nullptr;
        m_mapImages.GetNextAssoc(setPos, id, iconSet);
        RetireIconSet(iconSet);
    }
    m_mapImages.RemoveAll();
    for (auto& [id, iconSet] : loaded) {
        // The map was just emptied, so a set found here came from an earlier section with the same
        // id. Ids 5, 7, 5 end as two sets, with the last 5 kept.
        if (CUTKImageManagerIconSet* duplicate = GetIconSet(id)) {
            RetireIconSet(duplicate);
        }
        m_mapImages.SetAt(id, iconSet.Detach());
    }
}
