// Saving and loading a ribbon bar: its three flags, then (customisable ribbons only) the menu
// bar's values, the system button and the tabs, then the quick access toolbar. A load is read
// into a ribbon of its own first and taken over only when all of it was read, so a damaged entry
// leaves tabs, groups, quick access and system button as they were.
#include "toolkit/ribbon/bar/CUTKRibbonBar.h"

#include "platform/framework/CException.h"
#include "toolkit/commandbars/CUTKCommandBarList.h"
#include "toolkit/common/CUTKPropExchange.h"
#include "toolkit/common/CUTKRef.h"
#include "toolkit/controls/CUTKControl.h"
#include "toolkit/controls/CUTKControls.h"
#include "toolkit/ribbon/popups/CUTKRibbonQuickAccessControls.h"

#include <utility>

void CUTKRibbonBar::DoPropExchange(CUTKPropExchange* pPX)
{
    if (pPX == nullptr) {
        return;
    }
    if (pPX->IsStoring()) {
        ExchangeState(pPX);
        return;
    }
    // Read aside; an exception leaves this ribbon untouched and goes to the caller.
    auto loaded = UTKAdoptRef(new CUTKRibbonBar);
    loaded->SetCommandBars(GetCommandBars());
    loaded->ExchangeState(pPX);
    // All of it was read: taken over as a merge is, then laid out for what it now holds.
    LockRedraw();
    Copy(loaded.Get(), FALSE);
    UnlockRedraw();
    RelayoutBar();
}

void CUTKRibbonBar::ExchangeState(CUTKPropExchange* pPX)
{
    const BOOL defFalse = FALSE;
    if (pPX->IsLoading()) {
        const auto* param =
            reinterpret_cast<const UTK_COMMANDBARS_PROPEXCHANGE_PARAM*>(pPX->m_dwData);
        if (param != nullptr && param->pCommandBars != nullptr) {
            SetCommandBars(param->pCommandBars);
        }
    }
    (void)pPX->ExchangeValue(L"ShowQuickAccessBelow", VT_BOOL, &m_bShowQuickAccessBelow,
                             &defFalse);
    if (pPX->m_nSchema > 18) {
        (void)pPX->ExchangeValue(L"Minimized", VT_BOOL, &m_bMinimized, &defFalse);
    }
    if (pPX->m_nSchema > 23) {
        (void)pPX->ExchangeValue(L"Customizable", VT_BOOL, &m_bCustomizable, &defFalse);
    }
    if (IsCustomizable()) {
        CUTKMenuBar::DoPropExchange(pPX);
        // The bar's own "Customizable" (default true) leaves the value out, and a storage by
        // name then drops the ribbon's (default false): it is exchanged once more after it.
        if (pPX->m_nSchema > 23) {
            (void)pPX->ExchangeValue(L"Customizable", VT_BOOL, &m_bCustomizable, &defFalse);
        }
        {
            const auto section = UTKAdoptRef(pPX->GetSection(L"SystemButton"));
            ExchangeSystemButton(section.Get());
        }
        const auto section = UTKAdoptRef(pPX->GetSection(L"Tabs"));
        ExchangeTabs(section.Get());
    }
    const auto section = UTKAdoptRef(pPX->GetSection(L"QuickAccessControls"));
    m_pQuickAccessControls->DoPropExchange(section.Get());
}

void CUTKRibbonBar::ExchangeSystemButton(CUTKPropExchange* pPX)
{
    const BOOL defTrue = TRUE;
    BOOL present = m_pSystemButton != nullptr;
    (void)pPX->ExchangeValue(L"SystemButton", VT_BOOL, &present, &defTrue);
    if (pPX->IsStoring()) {
        if (present) {
            CObject* object = m_pSystemButton;
            if (!pPX->ExchangeObjectInstance(object, SystemButtonClass())) {
                AfxThrowArchiveException(CArchiveException::badClass);
            }
            m_pSystemButton->DoPropExchange(pPX);
        }
        return;
    }
    if (!present) {
        return;
    }
    // The class is checked before anything is made; an unknown one refuses the whole load.
    CObject* object = nullptr;
    if (!pPX->ExchangeObjectInstance(object, SystemButtonClass()) || object == nullptr) {
        delete object;
        AfxThrowArchiveException(CArchiveException::badClass);
    }
    auto button = UTKAdoptRef(static_cast<CUTKControl*>(object));
    button->DoPropExchange(pPX);
    SetSystemButton(std::move(button));
}
