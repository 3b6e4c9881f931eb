// CUTKControl's saved state: its keys in a fixed order, each gated by the exchange's schema,
// defaults left out where the storage allows. Stored id lists are bounded on loading, and a
// damaged custom icon in a keyed storage loses only the icon.
#include "toolkit/controls/CUTKControl.h"

#include "toolkit/common/CUTKImageManager.h"
#include "toolkit/common/CUTKPropExchange.h"
#include "toolkit/common/CUTKRef.h"
#include "toolkit/controls/CUTKControlAction.h"
#include "toolkit/controls/CUTKControls.h"

namespace {

// More document templates than any program has; a larger stored count is damage.
constexpr int kMaxStoredTemplates = 1024;

}  // namespace

// Writes a map as a section holding Count and the items Id0, Id1 and so on: keys 129 and 130 give
// a Count of 2 and two items, in whatever order the map yields them. The map's values are not
// stored; each loaded key gets TRUE.
void CUTKControl::ExchangeTemplateMap(CUTKPropExchange* px, LPCWSTR name,
                                      CMap<UINT, UINT, BOOL, BOOL>& map)
{
    const auto section = UTKAdoptRef(px->GetSection(name));
    // Without a section the map keeps its contents, in either direction.
    if (!section) {
        return;
    }
    if (px->IsStoring()) {
        int count = static_cast<int>(map.GetCount());
        (void)ExchangeIntPropDefault(section.Get(), L"Count", count, 0);
        int index = 0;
        UINT key = 0;
        BOOL value = FALSE;
        for (POSITION pos = map.GetStartPosition(); pos; ++index) {
            // Moves pos on and turns it null after the last entry, which ends the loop; index just
            // numbers the item names.
            map.GetNextAssoc(pos, key, value);
            CString keyName;
            keyName.Format(L"Id%i", index);
            int id = static_cast<int>(key);
            (void)ExchangeIntProp(section.Get(), keyName, id);
        }
        return;
    }
    // Cleared once the section is known to exist, so a load replaces the old list and does not add
    // to it.
    map.RemoveAll();
    int count = 0;
    (void)ExchangeIntPropDefault(section.Get(), L"Count", count, 0);
    // Checked before the loop, so a damaged count cannot drive it: 1024 passes, while 1025 or -1
    // throws and leaves the map empty.
    if (count < 0 || count > kMaxStoredTemplates) {
        AfxThrowArchiveException(CArchiveException::badIndex);
    }
    for (int index = 0; index < count; ++index) {
        CString keyName;
        keyName.Format(L"Id%i", index);
        int id = 0;
        if (!ExchangeIntProp(section.Get(), keyName, id)) {
            break;  // a missing item ends the list; what was read stays
        }
        // A key stored twice ends up as one entry.
        map.SetAt(static_cast<UINT>(id), TRUE);
    }
}

void CUTKControl::DoPropExchange(CUTKPropExchange* px)
{
    if (!px) {
        return;
    }
    // Each later group below is gated by this number, so an older state skips the keys it never
    // had and the members keep their values.
    const int schema = px->m_nSchema;
    const BOOL loading = px->IsLoading();

    // Type and id say what the control is: one that cannot be read is damaged state.
    if (!ExchangeIntPropDefault(px, L"Type", m_controlType, utkControlButton) ||
        !ExchangeIntPropDefault(px, L"Id", m_id, -1)) {
        // A failure while storing is passed over; while loading, the exception stops the rest of
        // the control from being read.
        if (loading) {
            AfxThrowArchiveException(CArchiveException::badIndex);
        }
    }
    if (loading && !m_action) {
        // Bound before the texts are read, so the texts stored with the control stay its own.
        IUTKControlBarsSite* bars = GetBarsSite();
        // Needs the id exchanged above. With no bars site or no matching action the control stays
        // unbound, and one that already has an action keeps it.
        if (CUTKControlAction* action = bars ? bars->FindAction(m_id) : nullptr) {
            SetAction(action);
        }
    }
    (void)ExchangeIntPropDefault(px, L"IconId", m_iconId, 0);
    (void)ExchangeBoolProp(px, L"BeginGroup", m_beginGroup, FALSE);
    int tag = static_cast<int>(m_tag);
    (void)ExchangeIntPropDefault(px, L"Tag", tag, 0);
    // The tag travels as an int, so its low 32 bits are what survives. Going through UINT stops
    // sign extension: on a 64-bit build a stored -1 comes back as 0xFFFFFFFF and not as all ones.
    m_tag = static_cast<DWORD_PTR>(static_cast<UINT>(tag));
    int flags = static_cast<int>(m_flags);
    (void)ExchangeIntPropDefault(px, L"Flags", flags, 0);
    m_flags = static_cast<DWORD>(flags);
    int hideFlags = static_cast<int>(m_hideFlags);
    (void)ExchangeIntPropDefault(px, L"HideFlags", hideFlags, 0);
    m_hideFlags = static_cast<DWORD>(hideFlags);
    (void)ExchangeStringPropDefault(px, L"Caption", m_caption, L"");
    (void)ExchangeStringPropDefault(px, L"ShortcutText", m_shortcutText, L"");
    (void)ExchangeStringPropDefault(px, L"TooltipText", m_tooltipText, L"");
    (void)ExchangeStringPropDefault(px, L"DescriptionText", m_descriptionText, L"");
    (void)ExchangeStringPropDefault(px, L"Parameter", m_parameter, L"");
    (void)ExchangeIntPropDefault(px, L"CustomIconId", m_customIconId, 0);
    (void)ExchangeStringPropDefault(px, L"CustomCaption", m_customCaption, L"");
    if (schema > 1) {
        (void)ExchangeStringPropDefault(px, L"Category", m_category, L"");
    }
    // Depends on CustomIconId having been exchanged above; with 0 or less no icon section is
    // touched.
    if (m_customIconId > 0) {
        const auto section = UTKAdoptRef(px->GetSection(L"CustomIcon"));
        CUTKImageManager* images = GetImageManager();
        if (section && images) {
            // Storage that cannot omit values has no keys by which to find the following ones
            // after a failed read, so there the exception goes on to the caller.
            if (!loading || !px->CanOmitValues()) {
                images->ExchangeIconSet(static_cast<UINT>(m_customIconId), section.Get());
            } else {
                // Keyed storage: a damaged icon section costs the icon, not the control.
                try {
                    images->ExchangeIconSet(static_cast<UINT>(m_customIconId), section.Get());
                } catch (CException* e) {
                    e->Delete();
                    // With the id back at 0 the control no longer refers to an icon that was not
                    // fully read.
                    m_customIconId = 0;
                }
            }
        }
    }
    if (schema > 3) {
        // An empty map is left out just when storing to storage that can omit values. Other
        // storage gets its section even when empty, so that loading, which asks for it each time,
        // finds it in its place.
        if (loading || !px->CanOmitValues() || m_templatesExcluded.GetCount() > 0) {
            ExchangeTemplateMap(px, L"DocTemplatesExcluded", m_templatesExcluded);
        }
        if (loading || !px->CanOmitValues() || m_templatesAssigned.GetCount() > 0) {
            ExchangeTemplateMap(px, L"DocTemplatesAssigned", m_templatesAssigned);
        }
        (void)ExchangeBoolProp(px, L"DefaultItem", m_defaultItem, FALSE);
    }
    if (schema > 6) {
        (void)ExchangeBoolProp(px, L"CloseSubMenuOnClick", m_closeSubMenuOnClick, TRUE);
    }
    if (schema > 7) {
        (void)ExchangeIntPropDefault(px, L"CustomStyle", m_customStyle, -1);
        // States from schema 8 to 17 may hold 0 where -1 is now the default: a 0 from schema 17
        // becomes -1, and a 0 from schema 18 stays 0.
        if (loading && schema < 18 && m_customStyle == 0) {
            m_customStyle = -1;
        }
    }
    if (schema > 16) {
        (void)ExchangeIntPropDefault(px, L"HelpId", m_helpId, 0);
    }
    if (schema > 17) {
        (void)ExchangeIntPropDefault(px, L"Style", m_style, 0);
    }
    if (schema > 18) {
        (void)ExchangeIntPropDefault(px, L"Width", m_width, 0);
        (void)ExchangeIntPropDefault(px, L"Height", m_height, 0);
        (void)ExchangeIntPropDefault(px, L"ExecuteOnPressInterval", m_executeOnPressInterval, 0);
    }
    if (schema > 22) {
        (void)ExchangeStringPropDefault(px, L"ShortcutTextAuto", m_shortcutTextAuto, L"");
    }
    if (schema > 23) {
        (void)ExchangeStringPropDefault(px, L"KeyboardTip", m_keyboardTip, L"");
    }
    if (schema > 25) {
        (void)ExchangeSizeProp(px, L"IconSize", m_iconSize, CSize(0, 0));
    }

    // The exchange wrote the caption straight into its member, so the change is announced here,
    // after the base values are in. A derived class that calls this first, as the edit control
    // does, has not yet loaded its own values at this point.
    if (loading) {
        OnCaptionChanged();
    }
}
