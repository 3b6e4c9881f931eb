// IUTKControlGroup: the group a control of a ribbon belongs to, as the controls and the paint
// themes see it. The ribbon's groups implement it; a control holds it without owning it.
#pragma once

#include <windows.h>

class IUTKControlGroup {
public:
    // Whether the group's controls are drawn as one joined strip.
    virtual BOOL IsControlsGrouping() const = 0;
    // Whether the group is shown.
    virtual BOOL IsGroupVisible() const = 0;

protected:
    ~IUTKControlGroup() = default;
};
