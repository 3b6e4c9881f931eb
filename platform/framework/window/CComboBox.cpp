// CComboBox wrapper: its runtime class (the rest is inline or shared, CItemBox.cpp).
#include "platform/framework/window/CComboBox.h"

IMPLEMENT_DYNAMIC(CComboBox, CWnd)
