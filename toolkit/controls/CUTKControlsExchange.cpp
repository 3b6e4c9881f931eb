// CUTKControls' saved state: the "Control" items (class, then the control's keys), and the
// snapshot before customisation in "OriginalControls". A stored item without a control class
// ends the load with the framework's bad-class archive exception.
#include "toolkit/controls/CUTKControls.h"

#include "toolkit/common/CUTKPropExchange.h"
#include "toolkit/common/CUTKPropExchangeEnumerator.h"
#include "toolkit/common/CUTKRef.h"
#include "toolkit/controls/CUTKControl.h"
#include "toolkit/controls/CUTKOriginalControls.h"

namespace {

// More controls than any bar holds; a larger stored count is damage.
constexpr DWORD kMaxStoredControls = 65536;

}  // namespace

void CUTKControls::DoPropExchange(CUTKPropExchange* px)
{
    if (!px) {
        return;
    }
    const auto* param = reinterpret_cast<const UTK_COMMANDBARS_PROPEXCHANGE_PARAM*>(px->m_dwData);
    if (px->IsStoring()) {
        DWORD count = 0;
        for (INT_PTR i = 0; i < m_controls.GetSize(); ++i) {
            if (ShouldSerializeControl(m_controls[i])) {
                ++count;
            }
        }
        CUTKPropExchangeEnumerator enumerator(px, L"Control");
        POSITION pos = enumerator.GetPosition(count);
        for (INT_PTR i = 0; i < m_controls.GetSize() && pos; ++i) {
            CUTKControl* control = m_controls[i];
            if (!ShouldSerializeControl(control)) {
                continue;
            }
            const auto section = UTKAdoptRef(enumerator.GetNext(pos));
            CObject* object = control;
            if (!section->ExchangeObjectInstance(object, RUNTIME_CLASS(CUTKControl))) {
                AfxThrowArchiveException(CArchiveException::badClass);
            }
            control->DoPropExchange(section.Get());
        }
        BOOL original = param && param->bSaveOriginalControls && m_originalControls;
        (void)ExchangeBoolProp(px, L"OriginalControls", original, FALSE);
        if (original) {
            const auto section = UTKAdoptRef(px->GetSection(L"OriginalControls"));
            m_originalControls->DoPropExchange(section.Get());
        }
        BOOL customized = FALSE;
        (void)ExchangeBoolProp(px, L"CustomizedControls", customized, FALSE);
        return;
    }

    CUTKPropExchangeEnumerator enumerator(px, L"Control");
    POSITION pos = enumerator.GetPosition(0);
    // A count no bar reaches is damage: refused before anything is removed or made.
    if (enumerator.GetCount() > kMaxStoredControls) {
        AfxThrowArchiveException(CArchiveException::badIndex);
    }
    RemoveAll();
    while (pos) {
        const auto section = UTKAdoptRef(enumerator.GetNext(pos));
        // A count beyond the stored items is damage, not items of default values.
        if (!section->SectionExists()) {
            AfxThrowArchiveException(CArchiveException::badIndex);
        }
        CObject* object = nullptr;
        if (!section->ExchangeObjectInstance(object, RUNTIME_CLASS(CUTKControl)) || !object) {
            delete object;
            AfxThrowArchiveException(CArchiveException::badClass);
        }
        auto* control = static_cast<CUTKControl*>(object);
        // The collection is known while the keys are read, so the control finds its actions.
        control->m_controls = this;
        auto held = UTKAdoptRef(control);
        try {
            control->DoPropExchange(section.Get());
        } catch (...) {
            control->m_controls = nullptr;
            throw;
        }
        m_controls.Add(held);
    }
    RefreshIndexes();

    if (px->m_nSchema > 2) {
        BOOL original = FALSE;
        (void)ExchangeBoolProp(px, L"OriginalControls", original, FALSE);
        if (original) {
            auto* snapshot = new CUTKOriginalControls();
            snapshot->SetCommandBars(GetBarsSite());
            SetOriginalControls(UTKAdoptRef<CUTKControls>(snapshot));
            const auto section = UTKAdoptRef(px->GetSection(L"OriginalControls"));
            snapshot->DoPropExchange(section.Get());
        }
        BOOL customized = FALSE;
        (void)ExchangeBoolProp(px, L"CustomizedControls", customized, FALSE);
        if (customized) {
            const auto discarded = UTKAdoptRef(new CUTKControls());
            discarded->SetCommandBars(GetBarsSite());
            const auto section = UTKAdoptRef(px->GetSection(L"CustomizedControls"));
            discarded->DoPropExchange(section.Get());
        }
    }
}
