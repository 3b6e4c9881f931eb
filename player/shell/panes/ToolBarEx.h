// ToolBarEx: a toolbar that a pane form creates in the place of a placeholder control, with
// 32-bit images from a PNG or bitmap resource (square images as high as the strip).
#pragma once

#include "platform/framework/CArray.h"
#include "platform/framework/frame/CToolBar.h"
#include "platform/framework/window/CImageList.h"

#include <windows.h>

class ToolBarEx : public CToolBar {
    DECLARE_DYNAMIC(ToolBarEx)

public:
    ToolBarEx();
    ~ToolBarEx() override;

    // Creates the bar over the placeholder's top-left corner at the bar's own size, loads the
    // buttons and the images, and hides the placeholder.
    BOOL CreateInPlace(CWnd* parent, CWnd* placeholder, UINT toolBarId, UINT imageId);
    // The images of the strip resource; FALSE (images unchanged) for a missing resource, a
    // strip with no height or width, or a failed image list.
    BOOL SetImages(UINT imageId);

    // Command ids whose buttons get the drop-down style (the panes leave it empty).
    CArray<UINT, UINT> m_dropDownIds;

    // Images a strip of that size holds (0 for a strip with no height).
    static int ImageCountOfStrip(int width, int height);

protected:
    void OnMouseMove(UINT flags, CPoint point);

    DECLARE_MESSAGE_MAP()

private:
    // The bar's tips show over an inactive window too; set as the mouse first comes over the bar.
    void StyleTips();

    CImageList m_images;
    bool m_tipsStyled = false;
};
