// The controls of the application menu: a button of its bottom row, the caption line over a
// list column, and the list's entries (numbered or not; a pinnable entry has a pin at its
// right end that toggles without running the command).
#pragma once

#include "toolkit/common/CUTKRef.h"
#include "toolkit/controls/CUTKControlButton.h"

#include <windows.h>

class CUTKImageManager;

class CUTKRibbonControlSystemPopupBarButton : public CUTKControlButton {
    DECLARE_SERIAL(CUTKRibbonControlSystemPopupBarButton)

public:
    CUTKRibbonControlSystemPopupBarButton();

    BOOL IsCustomPopupFace() const override;
    CSize GetSize(CDC* pDC) override;
    void Draw(CDC* pDC) override;
    CSize GetButtonSize() const override;
    CSize GetIconSize() const override;
    CUTKControl* Clone(BOOL recursive = FALSE) override;

protected:
    // The parent bar is the application menu.
    BOOL IsInSystemPopupBar() const;
};

class CUTKRibbonControlSystemPopupBarListCaption : public CUTKControl {
    DECLARE_SERIAL(CUTKRibbonControlSystemPopupBarListCaption)

public:
    static constexpr int kWidth = 300;
    static constexpr int kHeight = 27;

    CUTKRibbonControlSystemPopupBarListCaption();

    CSize GetSize(CDC* pDC) override;
    void Draw(CDC* pDC) override;
    CUTKControl* Clone(BOOL recursive = FALSE) override;
};

class CUTKRibbonControlSystemPopupBarListItem : public CUTKControlButton {
    DECLARE_SERIAL(CUTKRibbonControlSystemPopupBarListItem)

public:
    static constexpr int kWidth = 300;
    static constexpr int kHeight = 21;

    CUTKRibbonControlSystemPopupBarListItem();

    CSize GetSize(CDC* pDC) override;
    void Draw(CDC* pDC) override;
    CUTKControl* Clone(BOOL recursive = FALSE) override;

    BOOL IsNumbered() const { return m_bNumbered; }

    // Splits a numbered caption "&N rest" into its mnemonic part "&N" and the rest; any other
    // caption stays whole (prefix empty).
    static void SplitNumberedCaption(const CString& caption, CString& prefix, CString& rest);

protected:
    // The text and, when numbered, the number column, inside rcText.
    void DrawItemText(CDC* pDC, CRect rcText);

    BOOL m_bNumbered = FALSE;
};

class CUTKRibbonControlSystemPopupBarPinableListItem : public CUTKRibbonControlSystemPopupBarListItem {
    DECLARE_SERIAL(CUTKRibbonControlSystemPopupBarPinableListItem)

public:
    // The pin area: the rightmost pixels of the entry, full height.
    static constexpr int kPinAreaWidth = 28;
    // Selection state of an entry whose pin area is hot.
    static constexpr int kSelectedPin = 5;
    static constexpr int kPinImageWidth = 16;
    static constexpr UINT kPinBitmapId = 9619;
    static constexpr int kPinnedImage = 0;
    static constexpr int kUnpinnedImage = 1;

    CUTKRibbonControlSystemPopupBarPinableListItem();
    ~CUTKRibbonControlSystemPopupBarPinableListItem() override;

    void Draw(CDC* pDC) override;
    void OnLButtonUp(CPoint point) override;
    void OnMouseMove(CPoint point) override;
    BOOL SetSelected(int selected) override;
    CUTKControl* Clone(BOOL recursive = FALSE) override;

    CRect GetPinRect() const;
    CUTKImageManager* GetPinImages() const { return m_pPinImages; }

protected:
    CUTKRef<CUTKImageManager> m_pPinImages;
};
