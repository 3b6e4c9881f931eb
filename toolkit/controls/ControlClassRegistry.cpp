// ControlClassRegistry: kinds of control mapped to their run-time classes.
#include "toolkit/controls/ControlClassRegistry.h"

#include "toolkit/common/CUTKRef.h"
#include "toolkit/controls/CUTKControl.h"

#include "toolkit/controls/CUTKControlButton.h"
#include "toolkit/controls/CUTKControlCheckBox.h"
#include "toolkit/controls/CUTKControlComboBox.h"
#include "toolkit/controls/CUTKControlCustom.h"
#include "toolkit/controls/CUTKControlGallery.h"
#include "toolkit/controls/CUTKControlLabel.h"
#include "toolkit/controls/CUTKControlOleItems.h"
#include "toolkit/controls/CUTKControlPopup.h"
#include "toolkit/controls/CUTKControlRadioButton.h"
#include "toolkit/controls/CUTKControlRecentFileList.h"
#include "toolkit/controls/CUTKControlToolbars.h"
#include "toolkit/controls/CUTKControlWindowList.h"
#include "toolkit/controls/CUTKControlWorkspaceActions.h"

namespace {

// Naming a class through RUNTIME_CLASS makes the linker keep it, while the lookup by name in the
// default branch can come back null. Create has to cope with both.
CRuntimeClass* ClassOf(ControlClassRegistry::Kind kind)
{
    using K = ControlClassRegistry::Kind;
    switch (kind) {
    case K::Button: return RUNTIME_CLASS(CUTKControlButton);
    case K::Popup: return RUNTIME_CLASS(CUTKControlPopup);
    case K::Custom: return RUNTIME_CLASS(CUTKControlCustom);
    case K::ComboBox: return RUNTIME_CLASS(CUTKControlComboBox);
    case K::Gallery: return RUNTIME_CLASS(CUTKControlGallery);
    case K::Label: return RUNTIME_CLASS(CUTKControlLabel);
    case K::CheckBox: return RUNTIME_CLASS(CUTKControlCheckBox);
    case K::RadioButton: return RUNTIME_CLASS(CUTKControlRadioButton);
    case K::WindowList: return RUNTIME_CLASS(CUTKControlWindowList);
    case K::WorkspaceActions: return RUNTIME_CLASS(CUTKControlWorkspaceActions);
    case K::ToolbarList: return RUNTIME_CLASS(CUTKControlToolbars);
    case K::RecentFileList: return RUNTIME_CLASS(CUTKControlRecentFileList);
    case K::OleItems: return RUNTIME_CLASS(CUTKControlOleItems);
    default:
        // Classes not built yet (combo box, edit) are found by name once linked in.
        return CRuntimeClass::FromName(ControlClassRegistry::ClassName(kind));
    }
}

// The kind to try when a class is not there (yet): placeholders are buttons, buttons and the
// rest fall back to the plain control.
ControlClassRegistry::Kind FallbackOf(ControlClassRegistry::Kind kind)
{
    using K = ControlClassRegistry::Kind;
    // Fallbacks form short chains that end in None, for example WindowList, Button, None. A new
    // entry must not lead back to an earlier kind, or the loop in Create would not end.
    switch (kind) {
    case K::WindowList:
    case K::WorkspaceActions:
    case K::ToolbarList:
    case K::RecentFileList:
    case K::OleItems:
        return K::Button;
    default:
        return K::None;
    }
}

}  // namespace

// These strings must match the run-time class names letter for letter, since ClassOf searches by
// them. Kind and class names can differ: ToolbarList stands for CUTKControlToolbars.
const char* ControlClassRegistry::ClassName(Kind kind)
{
    switch (kind) {
    case Kind::Button: return "CUTKControlButton";
    case Kind::Popup: return "CUTKControlPopup";
    case Kind::ComboBox: return "CUTKControlComboBox";
    case Kind::Edit: return "CUTKControlEdit";
    case Kind::Custom: return "CUTKControlCustom";
    case Kind::Label: return "CUTKControlLabel";
    case Kind::CheckBox: return "CUTKControlCheckBox";
    case Kind::Gallery: return "CUTKControlGallery";
    case Kind::RadioButton: return "CUTKControlRadioButton";
    case Kind::WindowList: return "CUTKControlWindowList";
    case Kind::WorkspaceActions: return "CUTKControlWorkspaceActions";
    case Kind::ToolbarList: return "CUTKControlToolbars";
    case Kind::RecentFileList: return "CUTKControlRecentFileList";
    case Kind::OleItems: return "CUTKControlOleItems";
    default: return "";
    }
}

// Tries the kind and then its fallbacks until a usable class turns up. None skips the loop and
// gives null; another kind with no class found ends as a plain CUTKControl.
CUTKControl* ControlClassRegistry::Create(Kind kind)
{
    for (Kind k = kind; k != Kind::None; k = FallbackOf(k)) {
        if (CRuntimeClass* cls = ClassOf(k)) {
            // The static_cast below is unchecked, so this test is what makes it valid. A class of
            // that name outside the control family is passed over and the next fallback is tried.
            if (!cls->IsDerivedFrom(RUNTIME_CLASS(CUTKControl))) {
                continue;
            }
            // The result of CreateObject is final: if it yields null, the caller gets null and no
            // further fallback is tried.
            return static_cast<CUTKControl*>(cls->CreateObject());
        }
    }
    // Nothing of the kind is linked in: a plain control stands for it.
    return kind == Kind::None ? nullptr : new CUTKControl();
}

IUTKControlSite* ControlClassRegistry::AsCommandBar(CObject* object)
{
    // A cast across the class hierarchy, resolved at run time, because CObject and the site
    // interface are separate types here. A null object gives null.
    return dynamic_cast<IUTKControlSite*>(object);
}

void ControlClassRegistry::AttachPopupBar(CUTKControl* control, IUTKControlSite* bar)
{
    // Holding the reference here releases it on every way out, including for a control that is no
    // popup or is null. The release comes after SetCommandBar has taken its own reference, so the
    // bar is not destroyed in between.
    const auto held = UTKAdoptRef(bar);  // the caller's reference
    if (auto* popup = dynamic_cast<CUTKControlPopup*>(control)) {
        popup->SetCommandBar(bar);  // takes its own reference
    }
}
