// Keyboard navigation: its properties and the input it lets pass.
#include "toolkit/markup/elements/CUTKMarkupKeyboardNavigation.h"

#include "toolkit/markup/object/CUTKMarkupBool.h"
#include "toolkit/markup/object/CUTKMarkupDependencyProperty.h"
#include "toolkit/markup/object/CUTKMarkupEnum.h"
#include "toolkit/markup/object/CUTKMarkupInt.h"
#include "toolkit/markup/object/CUTKMarkupString.h"
#include "toolkit/markup/object/CUTKMarkupType.h"

// Declares three attached properties for focus order and turns the markup text of TabNavigation
// into an enum value. The converter is handed over with the property's metadata at registration.
// The input and focus methods are inert: they keep no state and report nothing as handled.
MARKUP_IMPLEMENT_TYPE(CUTKMarkupKeyboardNavigation, CUTKMarkupObject, u"KeyboardNavigation",
                      &CUTKMarkupKeyboardNavigation::RegisterProperties)

CUTKMarkupDependencyProperty* CUTKMarkupKeyboardNavigation::s_isTabStopProperty = nullptr;
CUTKMarkupDependencyProperty* CUTKMarkupKeyboardNavigation::s_tabNavigationProperty = nullptr;
CUTKMarkupDependencyProperty* CUTKMarkupKeyboardNavigation::s_tabIndexProperty = nullptr;

void CUTKMarkupKeyboardNavigation::RegisterProperties()
{
    using Metadata = CUTKMarkupPropertyMetadata;
    // An element that sets nothing reads as a tab stop.
    s_isTabStopProperty = CUTKMarkupDependencyProperty::RegisterAttached(
        u"IsTabStop", CUTKMarkupBool::GetClassType(), GetClassType(),
        new Metadata(CUTKMarkupBool::CreateTrueValue(), 0));
    // There is no default object here, so a reader must expect null for an element that sets no
    // mode.
    s_tabNavigationProperty = CUTKMarkupDependencyProperty::RegisterAttached(
        u"TabNavigation", CUTKMarkupEnum::GetClassType(), GetClassType(),
        new Metadata(nullptr, &ConvertTabNavigation, 0));
    // An element without an index reads kMarkupUnbounded.
    s_tabIndexProperty = CUTKMarkupDependencyProperty::RegisterAttached(
        u"TabIndex", CUTKMarkupInt::GetClassType(), GetClassType(),
        new Metadata(new CUTKMarkupInt(kMarkupUnbounded), 0));
}

// The result is the position of the name in the list, so "cycle" gives 2. A value that is not a
// string, or an unknown name, gives null and raises no error here.
CUTKMarkupObject* CUTKMarkupKeyboardNavigation::ConvertTabNavigation(
    CUTKMarkupBuilder* /*builder*/, CUTKMarkupObject* value)
{
    auto* text = MarkupCast<CUTKMarkupString>(value);
    if (text == nullptr) {
        return nullptr;
    }
    // The order fixes the enum values, and the loop bound must change along with the list.
    static const char* const kNames[] = {"Continue", "Once", "Cycle", "None", "Contained", "Local"};
    for (int i = 0; i < 6; ++i) {
        if (MarkupStrEqualNoCase(text->GetText(), static_cast<std::size_t>(text->GetLength()),
                                 kNames[i])) {
            return CUTKMarkupEnum::CreateValue(i);
        }
    }
    return nullptr;
}

bool CUTKMarkupKeyboardNavigation::OnKeyDown(int /*virtualKey*/)
{
    return false;
}

bool CUTKMarkupKeyboardNavigation::OnFocusChange(bool /*gained*/)
{
    return false;
}

void CUTKMarkupKeyboardNavigation::Focus(CUTKMarkupInputElement* /*element*/) {}
