// The edit control's window: all of it is the text field's shared window.
#include "toolkit/controls/CUTKControlEditCtrl.h"

IMPLEMENT_DYNAMIC(CUTKControlEditCtrl, CUTKCommandBarEditCtrl)
