// CListBox wrapper: its runtime class (the rest is inline or shared, CItemBox.cpp).
#include "platform/framework/window/CListBox.h"

IMPLEMENT_DYNAMIC(CListBox, CWnd)
