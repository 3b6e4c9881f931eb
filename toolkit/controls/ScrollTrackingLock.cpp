// The lock count of the thread's popup tracker, held while a scroll bar is tracked.
#include "toolkit/controls/ScrollTrackingLock.h"

#include "toolkit/controls/IUTKControlSite.h"


ScrollTrackingLock::ScrollTrackingLock()
{
    UTKControlInput().LockTracking();
}

ScrollTrackingLock::~ScrollTrackingLock()
{
    UTKControlInput().UnlockTracking();
}
