// CUTKMarkupBool: true or false, as the two shared objects; from text "True" or "False",
// ignoring case.
#pragma once

#include "toolkit/markup/object/CUTKMarkupObject.h"

class CUTKMarkupBool : public CUTKMarkupObject {
    MARKUP_DECLARE_TYPE()
public:
    explicit CUTKMarkupBool(bool value = false) noexcept : m_value(value ? 1 : 0) {}
    // The shared objects, with a reference added for the caller.
    static CUTKMarkupBool* CreateTrueValue();
    static CUTKMarkupBool* CreateFalseValue();
    static CUTKMarkupBool* CreateValue(bool value)
    {
        return value ? CreateTrueValue() : CreateFalseValue();
    }
    bool GetValue() const noexcept { return m_value != 0; }

    std::size_t GetHashCode() const override { return static_cast<std::size_t>(m_value); }
    bool IsEqual(const CUTKMarkupObject* other) const override;
    CUTKMarkupObject* ConvertFrom(CUTKMarkupBuilder* builder, CUTKMarkupObject* value) override;

private:
    int m_value;
};
