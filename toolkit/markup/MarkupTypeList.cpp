// Every markup class, entered into the type registry before the first lookup. Naming each
// class here also keeps its object file (and so its type) in every program that links the
// markup library. A new markup class adds one line.
#include "toolkit/markup/CUTKMarkupType.h"

#include "toolkit/markup/CUTKMarkupBool.h"
#include "toolkit/markup/CUTKMarkupBuilder.h"
#include "toolkit/markup/CUTKMarkupCollection.h"
#include "toolkit/markup/CUTKMarkupColor.h"
#include "toolkit/markup/CUTKMarkupDependencyProperty.h"
#include "toolkit/markup/CUTKMarkupDouble.h"
#include "toolkit/markup/CUTKMarkupEnum.h"
#include "toolkit/markup/CUTKMarkupInputElement.h"
#include "toolkit/markup/CUTKMarkupInt.h"
#include "toolkit/markup/CUTKMarkupResourceDictionary.h"
#include "toolkit/markup/CUTKMarkupSetter.h"
#include "toolkit/markup/CUTKMarkupString.h"
#include "toolkit/markup/CUTKMarkupStyle.h"
#include "toolkit/markup/CUTKMarkupThickness.h"
#include "toolkit/markup/CUTKMarkupTrigger.h"

void MarkupEnsureTypeList()
{
    static const bool entered = [] {
        CUTKMarkupType* (*const types[])() = {
            &CUTKMarkupObject::GetClassType,
            &CUTKMarkupType::GetClassType,
            &CUTKMarkupDependencyProperty::GetClassType,
            &CUTKMarkupString::GetClassType,
            &CUTKMarkupInt::GetClassType,
            &CUTKMarkupDouble::GetClassType,
            &CUTKMarkupEnum::GetClassType,
            &CUTKMarkupBool::GetClassType,
            &CUTKMarkupColor::GetClassType,
            &CUTKMarkupThickness::GetClassType,
            &CUTKMarkupCollection::GetClassType,
            &CUTKMarkupInputElement::GetClassType,
            &CUTKMarkupResourceDictionary::GetClassType,
            &CUTKMarkupSetter::GetClassType,
            &CUTKMarkupSetterColection::GetClassType,
            &CUTKMarkupTrigger::GetClassType,
            &CUTKMarkupTriggerCollection::GetClassType,
            &CUTKMarkupStyle::GetClassType,
            &CUTKMarkupObjectProperty::GetClassType,
            &CUTKMarkupColorKey::GetClassType,
            &CUTKMarkupBrushKey::GetClassType,
        };
        for (auto type : types) {
            type();
        }
        return true;
    }();
    (void)entered;
}
