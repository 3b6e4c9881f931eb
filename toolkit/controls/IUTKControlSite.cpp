// The controls' way to the services the command bars install: forwarded to what is installed.
// A program that never installed them is faulty: each ask says so in the trace and answers
// from a stand-in that does nothing, so that the program goes on.
#include "toolkit/controls/IUTKControlSite.h"

#include "toolkit/common/UTKTrace.h"

namespace {

// Gives the controls free functions that reach the command bars' services through one installed
// pointer. Each function asks UTKControlServices, which answers with the installed object or,
// while the pointer is null, traces an error and answers with a static NoServices. The three
// classes here are that fallback: their calls change nothing and answer null or 0. The pointer is
// read anew on each call, so installing takes effect at the next one, and it should happen before
// controls first ask.
class NoInput final : public IUTKControlInput {
public:
    void LockTracking() override {}
    void UnlockTracking() override {}
    int GetLockCount() const override { return 0; }
    void SendTrackLost() override {}
    void AddTrustedWindow(HWND) override {}
    void RemoveTrustedWindow(HWND) override {}
    void HookKeyboard(CUTKHookManagerHookAble*) override {}
    void UnhookKeyboard(CUTKHookManagerHookAble*) override {}
    void TakeKeyInHand() override {}
};

// Callers have to accept a null list and a menu result of 0 from here, just as they would when
// nothing was created or chosen.
class NoTextFieldBars final : public IUTKTextFieldBars {
public:
    IUTKControlSite* CreateComboList(CUTKControlComboBox*, BOOL) override { return nullptr; }
    UINT TrackFieldMenu(IUTKControlBarsSite*, const UTKMenuCommand*, int, UINT, CPoint,
                        CWnd*) override
    {
        return 0;
    }
};

class NoServices final : public IUTKControlServices {
public:
    // Input and TextFieldBars return references and so cannot answer null; the two do-nothing
    // members below give them real objects that live as long as this one.
    IUTKControlInput& Input() override { return m_input; }
    IUTKTextFieldBars& TextFieldBars() override { return m_textFieldBars; }
    IUTKControlSite* CreatePopupBar(IUTKControlBarsSite*) override { return nullptr; }
    IUTKControlSite* FindListedBar(CUTKCommandBarList*, UINT) override { return nullptr; }
    IUTKControlSite* CloneBar(IUTKControlSite*, BOOL) override { return nullptr; }
    // nextId is left as it came in, so a caller's numbering does not advance.
    void GenerateBarList(IUTKControlSite*, DWORD&, CUTKCommandBarList*, void*) override {}
    void RestoreBarList(IUTKControlSite*, CUTKCommandBarList*) override {}
    IUTKControlBarsSite* FindFrameBarsSite(CWnd*) override { return nullptr; }
    CUTKControlComboBoxPopupBar* ComboPopupOf(IUTKControlSite*) override { return nullptr; }
    CUTKControlComboBoxList* ComboListOf(IUTKControlSite*) override { return nullptr; }

private:
    NoInput m_input;
    NoTextFieldBars m_textFieldBars;
};

// Returns a reference to the pointer itself, so the same accessor serves for reading and for
// installing. Being a local static that starts as null, it can be used even from other files'
// static initialisers.
IUTKControlServices*& InstalledServices()
{
    static IUTKControlServices* services = nullptr;
    return services;
}

}  // namespace

IUTKControlServices& UTKControlServices()
{
    // Static because a reference to it is returned and must stay valid after the call.
    static NoServices none;
    IUTKControlServices* services = InstalledServices();
    if (services == nullptr) {
        // Reported on every ask, not just the first, so one missing installation can fill the
        // trace with repeated entries.
        UTKTraceErrorAndAssert(L"UTK controls",
                               L"a control asked for the command bars' services, which are not "
                               L"installed (UTKInstallCommandBars at start)");
        return none;
    }
    return *services;
}

// Only the pointer is stored: the caller keeps ownership and must keep the object alive while it
// is installed. A previous object is replaced without being deleted, and null brings the
// do-nothing services back.
void UTKInstallControlServices(IUTKControlServices* services) { InstalledServices() = services; }

// Looked up per call, so a LockTracking and its later UnlockTracking, as in ControlTextEntry's
// TakeBarFocus and ReturnBarFocus, reach the same object only if the services were not exchanged
// in between.
IUTKControlInput& UTKControlInput() { return UTKControlServices().Input(); }

IUTKTextFieldBars& UTKTextFieldBars() { return UTKControlServices().TextFieldBars(); }

IUTKControlSite* UTKCreatePopupBar(IUTKControlBarsSite* bars)
{
    // Null when no services are installed, so the result needs a check before use; the same holds
    // for the find and clone functions below.
    return UTKControlServices().CreatePopupBar(bars);
}

IUTKControlSite* UTKFindListedBar(CUTKCommandBarList* list, UINT barId)
{
    return UTKControlServices().FindListedBar(list, barId);
}

IUTKControlSite* UTKCloneBar(IUTKControlSite* bar, BOOL recursive)
{
    return UTKControlServices().CloneBar(bar, recursive);
}

void UTKGenerateBarList(IUTKControlSite* bar, DWORD& nextId, CUTKCommandBarList* list,
                        void* param)
{
    // nextId is passed on by reference, so the installed services can advance the caller's counter
    // directly.
    UTKControlServices().GenerateBarList(bar, nextId, list, param);
}

void UTKRestoreBarList(IUTKControlSite* bar, CUTKCommandBarList* list)
{
    UTKControlServices().RestoreBarList(bar, list);
}

IUTKControlBarsSite* UTKFindFrameBarsSite(CWnd* frame)
{
    return UTKControlServices().FindFrameBarsSite(frame);
}
