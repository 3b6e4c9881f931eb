// CUTKCommandBarsOptions: the keyboard-cues mode and its effect on the owning command bars,
// and the exchange of the options with archives and the profile.
#include "toolkit/commandbars/CUTKCommandBarsOptions.h"

#include "platform/framework/CArchive.h"
#include "toolkit/commandbars/CUTKCommandBars.h"
#include "toolkit/common/CUTKPropExchange.h"
#include "toolkit/common/CUTKPropExchangeArchive.h"
#include "toolkit/common/CUTKRef.h"
#include "toolkit/themes/CUTKPaintManager.h"

// As in MFC's map, 10 is the number of entries allocated at a time and 17 the number of buckets;
// FALSE puts off the bucket table until the first id is stored.
CUTKCommandBarsOptions::CUTKCommandBarsOptions() : mapHiddenCommands(10), mapUsedCommands(10)
{
    mapHiddenCommands.InitHashTable(17, FALSE);
    mapUsedCommands.InitHashTable(17, FALSE);
}

// Keeps the mode and passes its effect to the command bars, if there are any. Mode 0 gives visible
// cues, mode 1 hidden ones, mode 2 depends on the system; any other value acts like 0.
void CUTKCommandBarsOptions::SetShowKeyboardCues(int mode)
{
    keyboardCuesShow = mode;
    if (pCommandBars == nullptr)
        return;
    BOOL visible = mode != 1;
    BOOL hiddenUntilAlt = FALSE;
    BOOL systemCues = TRUE;
    // A failed query counts as cues switched on. Only a clear no from the system hides them until
    // Alt, giving visible FALSE and hiddenUntilAlt TRUE.
    if (mode == 2 && ::SystemParametersInfoW(SPI_GETKEYBOARDCUES, 0, &systemCues, 0) && !systemCues) {
        hiddenUntilAlt = TRUE;
        visible = FALSE;
    }
    pCommandBars->SetKeyboardCuesState(visible, hiddenUntilAlt);
}

// One path serves both directions: the exchange stands over the archive, and DoPropExchange does
// not need two versions.
void CUTKCommandBarsOptions::Serialize(CArchive& ar)
{
    CUTKPropExchangeArchive px(ar);
    DoPropExchange(&px, FALSE);
}

// In the section form only the ids are stored, and each one read is set to TRUE. Binary storage
// takes the map as one object instead.
void CUTKCommandBarsOptions::ExchangeCommandSet(CUTKPropExchange* pPX, LPCWSTR name,
                                                CUTKCommandSet& set)
{
    if (pPX->StoresBinary()) {
        (void)ExchangeSerializedObject(pPX, name, &set);
        return;
    }
    const auto section = UTKAdoptRef(pPX->GetSection(name));
    if (section == nullptr)
        return;
    // Items are read only while present: a damaged count reads no further than the data.
    section->UseDefaultOnLoad(FALSE);
    section->UseDefaultOnSave(FALSE);
    wchar_t itemName[32];
    if (section->IsStoring()) {
        int count = static_cast<int>(set.GetCount());
        (void)ExchangeIntProp(section, L"Count", count);
        int index = 0;
        // The index rises with every entry, so the names have no gaps, which loading relies on.
        // The set with ids 100 and 205 becomes Count 2, Item0 and Item1, in the map's own order.
        for (POSITION pos = set.GetStartPosition(); pos != nullptr; ++index) {
            UINT id = 0;
            BOOL value = FALSE;
            set.GetNextAssoc(pos, id, value);
            int item = static_cast<int>(id);
            ::wsprintfW(itemName, L"Item%i", index);
            (void)ExchangeIntProp(section, itemName, item);
        }
    } else {
        // Emptied before the count is read, so a section without one leaves an empty set rather
        // than the old ids.
        set.RemoveAll();
        int count = 0;
        if (ExchangeIntProp(section, L"Count", count)) {
            for (int i = 0; i < count; ++i) {
                int item = 0;
                ::wsprintfW(itemName, L"Item%i", i);
                // With a Count of 5 but only Item0 and Item1 present, the loop ends at i = 2 with
                // two ids.
                if (!ExchangeIntProp(section, itemName, item))
                    break;
                set.SetAt(static_cast<UINT>(item), TRUE);
            }
        }
    }
}

// Saving and loading run through the same calls, so the order and the conditions are part of the
// archive format. Moving a value or changing a condition alters what existing archives are read
// as.
void CUTKCommandBarsOptions::DoPropExchange(CUTKPropExchange* pPX, BOOL bUserOptionsOnly)
{
    // Every value is written, and a missing one leaves its field as it is.
    pPX->UseDefaultOnLoad(FALSE);
    pPX->UseDefaultOnSave(FALSE);

    int schema = kSchema;
    // Storage without a schema is taken as current, so no group is skipped. Saving uses kSchema
    // (36) and thus writes every group the mode allows.
    if (!ExchangeIntPropDefault(pPX, L"Schema", schema, kSchema))
        schema = kSchema;

    (void)ExchangeBoolProp(pPX, L"AlwaysShowFullMenus", bAlwaysShowFullMenus, TRUE);
    (void)ExchangeBoolProp(pPX, L"ShowFullAfterDelay", bShowFullAfterDelay, TRUE);
    (void)ExchangeBoolProp(pPX, L"ToolBarScreenTips", bToolBarScreenTips, TRUE);
    (void)ExchangeBoolProp(pPX, L"ToolBarAccelTips", bToolBarAccelTips, FALSE);
    (void)ExchangeBoolProp(pPX, L"LargeIcons", bLargeIcons, FALSE);

    // An empty set is left out only when saving to storage that can omit values. Elsewhere it must
    // be written, because loading asks for it regardless.
    if (schema > 7 && (pPX->IsLoading() || !pPX->CanOmitValues() || !mapUsedCommands.IsEmpty()))
        ExchangeCommandSet(pPX, L"UsedCommands", mapUsedCommands);
    if (schema > 7 || bUserOptionsOnly)
        (void)ExchangeIntPropDefault(pPX, L"Animation", animationType, 0);
    if (bUserOptionsOnly)
        return;

    (void)ExchangeBoolProp(pPX, L"SyncFloatingBars", bSyncFloatingBars, TRUE);
    (void)ExchangeBoolProp(pPX, L"ShowExpandButtonAlways", bShowExpandButtonAlways, TRUE);
    (void)ExchangeSizeProp(pPX, L"IconsSize", szIcons, CSize(0, 0));
    (void)ExchangeSizeProp(pPX, L"LargeIconsSize", szLargeIcons, CSize(0, 0));
    if (schema > 7 && (pPX->IsLoading() || !pPX->CanOmitValues() || !mapHiddenCommands.IsEmpty()))
        ExchangeCommandSet(pPX, L"HiddenCommands", mapHiddenCommands);

    // The icon switches live in the paint manager, not in this object. Without command bars the
    // global one is used, so loading then changes it for all its users.
    CUTKPaintManager* paintManager = pCommandBars != nullptr
                                         ? pCommandBars->GetPaintManager()
                                         : CUTKPaintManager::GetGlobalPaintManager();
    UTK_ICONS_INFO scratch;
    // With no paint manager the values pass through a scratch copy, which keeps the sequence of
    // the exchange unchanged.
    UTK_ICONS_INFO* icons = paintManager != nullptr ? paintManager->GetIconDrawOptions() : &scratch;
    (void)ExchangeBoolProp(pPX, L"IconsWithShadow", icons->bIconsWithShadow, FALSE);
    (void)ExchangeBoolProp(pPX, L"UseDisabledIcons", icons->bUseDisabledIcons, TRUE);
    (void)ExchangeBoolProp(pPX, L"UseFadedIcons", icons->bUseFadedIcons, TRUE);

    if (schema > 7) {
        // Written a second time: archives of this schema carry both twice.
        (void)ExchangeBoolProp(pPX, L"SyncFloatingBars", bSyncFloatingBars, TRUE);
        (void)ExchangeBoolProp(pPX, L"ShowExpandButtonAlways", bShowExpandButtonAlways, TRUE);
        (void)ExchangeBoolProp(pPX, L"DblClickFloat", bDblClickFloat, FALSE);
        (void)ExchangeBoolProp(pPX, L"ShowTextBelowIcons", bShowTextBelowIcons, FALSE);
        (void)ExchangeBoolProp(pPX, L"AltDragCustomization", bAltDragCustomization, TRUE);
        (void)ExchangeBoolProp(pPX, L"AutoHideUnusedPopups", bAutoHideUnusedPopups, TRUE);
        (void)ExchangeSizeProp(pPX, L"PopupIconsSize", szPopupIcons, CSize(0, 0));
    }
    if (schema > 8) {
        (void)ExchangeIntPropDefault(pPX, L"KeyboardCuesUse", keyboardCuesUse, 1);
        // A copy is exchanged so that a loaded mode goes through SetShowKeyboardCues and reaches
        // the command bars too. If the value is missing, the present mode is applied again.
        int cues = keyboardCuesShow;
        (void)ExchangeIntPropDefault(pPX, L"KeyboardCuesShow", cues, 0);
        if (pPX->IsLoading())
            SetShowKeyboardCues(cues);
    }
}
