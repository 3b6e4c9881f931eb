// CUTKMarkupDefinitionBase and its two kinds, CUTKMarkupColumnDefinition and
// CUTKMarkupRowDefinition: one column or row of a grid, its user length, minimum and maximum
// (properties of their own), and the working sizes the grid's layout keeps on it.
#pragma once

#include "toolkit/markup/object/CUTKMarkupObject.h"

class CUTKMarkupGridLength;

class CUTKMarkupDefinitionBase : public CUTKMarkupObject {
    MARKUP_DECLARE_TYPE()
public:
    // Layout types, as bits: a cell ORs those of the definitions it spans.
    enum LayoutType { LayoutNone = 0, LayoutPixel = 1, LayoutAuto = 2, LayoutStar = 4 };

    CUTKMarkupDefinitionBase() noexcept = default;

    bool IsColumn() const noexcept { return m_bIsColumn; }
    // Width or Height; the default one star when unset.
    const CUTKMarkupGridLength* GetUserLength() const;
    // MinWidth or MinHeight (0 unset), MaxWidth or MaxHeight (2147483647 unset); a negative
    // value counts as 0.
    int GetUserMinSize() const;
    int GetUserMaxSize() const;

    // Working state of the grid's layout (see CUTKMarkupGrid).
    int m_minSize = 0;
    int m_layoutType = LayoutNone;
    double m_measureSize = 0.0;
    double m_workSize = 0.0;
    int m_finalOffset = 0;

    // minSize only grows.
    void UpdateMinSize(int value) noexcept
    {
        if (value > m_minSize) {
            m_minSize = value;
        }
    }
    // minSize for Auto, else the larger of minSize and measureSize.
    double GetPreferredSize() const noexcept
    {
        if (m_layoutType == LayoutAuto) {
            return m_minSize;
        }
        return m_measureSize > m_minSize ? m_measureSize : m_minSize;
    }

protected:
    explicit CUTKMarkupDefinitionBase(bool isColumn) noexcept : m_bIsColumn(isColumn) {}

private:
    bool m_bIsColumn = false;
};

class CUTKMarkupColumnDefinition : public CUTKMarkupDefinitionBase {
    MARKUP_DECLARE_TYPE()
public:
    CUTKMarkupColumnDefinition() noexcept : CUTKMarkupDefinitionBase(true) {}

    static void RegisterProperties();
    static CUTKMarkupDependencyProperty* s_widthProperty;
    static CUTKMarkupDependencyProperty* s_minWidthProperty;
    static CUTKMarkupDependencyProperty* s_maxWidthProperty;
};

class CUTKMarkupRowDefinition : public CUTKMarkupDefinitionBase {
    MARKUP_DECLARE_TYPE()
public:
    CUTKMarkupRowDefinition() noexcept : CUTKMarkupDefinitionBase(false) {}

    static void RegisterProperties();
    static CUTKMarkupDependencyProperty* s_heightProperty;
    static CUTKMarkupDependencyProperty* s_minHeightProperty;
    static CUTKMarkupDependencyProperty* s_maxHeightProperty;
};
