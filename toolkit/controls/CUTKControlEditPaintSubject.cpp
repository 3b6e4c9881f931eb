// What the themes read of an edit field beyond its control (IPaintedControl's field answers).
#include "toolkit/controls/CUTKControlEdit.h"

BOOL CUTKControlEdit::IsEditField() const
{
    return TRUE;
}

int CUTKControlEdit::GetFieldLabelWidth() const
{
    return GetLabelWidth();
}

BOOL CUTKControlEdit::HasFieldSpinButtons() const
{
    return IsSpinButtons();
}

CRect CUTKControlEdit::GetFieldSpinButtonsRect() const
{
    return GetSpinButtonsRect();
}

void CUTKControlEdit::DrawFieldIcon(CDC* pDC, CRect rc)
{
    DrawEditIcon(pDC, rc);
}
