// Message maps: static tables that route window messages, commands and notifications to
// member functions. Each entry holds a non-capturing lambda that casts the target to the class
// whose map declares it and calls the handler directly, so no member-pointer casts are needed.
// Maps chain to the base class's map; CCmdTarget ends the chain.
#pragma once

#include "platform/framework/window/AfxWinBase.h"

#include <type_traits>

// One dispatch: the window message (or the routed command) and where the result goes.
struct AFX_MSGCALL {
    // For the ON_WM_CTLCOLOR entry this is the actual WM_CTLCOLORxxx message, from which the thunk
    // works out the control type, so it can differ from the entry's nMessage.
    UINT message = 0;
    // Kept at full width, as it may carry a handle, a pointer-sized timer ID or packed words; the
    // entry macros unpack it.
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    // Set for routed commands and notifications. The range and most _EX entries hand it to the
    // handler, which is how one function can serve several IDs.
    UINT nID = 0;
    // Signed, while the table stores its code as UINT. The two compare equal only after the same
    // conversion, because WM_NOTIFY codes are negative.
    int nCode = 0;
    // Untyped, so the entry kind decides the cast: AFX_NOTIFY for the notification entries, CCmdUI
    // for the update entries. A dispatch with the wrong kind of object here would be read as the
    // other type.
    void* pExtra = nullptr;
    // The value for the sender of the message, separate from the thunk's BOOL, which says whether
    // the message was handled. It stays 0 for void handlers unless their entry sets it to TRUE.
    LRESULT result = 0;
};

// Returns FALSE when the handler declines (the _EX forms, a null reflected brush), so that
// routing goes on.
using AFX_PMSG = BOOL (*)(CCmdTarget* target, AFX_MSGCALL& call);

// Tells a search of the table which fields of an entry to compare; the handler's argument types
// are settled inside the thunk and need no code here.
enum AfxSig : UINT {
    // Marks the entry that END_MESSAGE_MAP appends. A search must stop at it, since the table
    // stores no length.
    AfxSig_end = 0,
    AfxSig_msg,     // window message nMessage
    AfxSig_regmsg,  // registered window message held in *pnMessage
    AfxSig_cmd,     // routed through OnCmdMsg: nMessage/nCode/[nID, nLastID]
};

// The entry macros fill this aggregate by position. Reordering or inserting a field means changing
// the message, command, registered, colour-reflection and END_MESSAGE_MAP initializers together.
struct AFX_MSGMAP_ENTRY {
    // Left at 0 in registered-message entries, which are matched through pnMessage instead.
    UINT nMessage;
    // Holds notification codes converted to UINT, so NM_CLICK (-2) is stored as 0xFFFFFFFE.
    UINT nCode;
    // First ID of an inclusive range. An entry for one ID stores that ID here and in nLastID;
    // reflected entries store 0 in both.
    UINT nID;
    UINT nLastID;
    UINT nSig;
    // An address and not a value, because RegisterWindowMessage hands out the number at run time.
    // The table can be built before the variable is set, and the variable must live as long as the
    // table.
    const UINT* pnMessage;
    // The thunk that unpacks the call and runs the handler. It is null just in the terminator, so
    // check nSig before calling it.
    AFX_PMSG pfn;
};

// One link of the chain: a class's own entries, and the way to the map of its base class.
struct AFX_MSGMAP {
    // A function rather than a map pointer, since each table is a static inside its class's
    // GetThisMessageMap and comes into being when that function first runs.
    const AFX_MSGMAP* (*pfnGetBaseMap)();
    // Points at the first entry of an array that ends with AfxSig_end.
    const AFX_MSGMAP_ENTRY* lpEntries;
};

// WM_NOTIFY routing record (pExtra of OnCmdMsg for notification codes).
struct AFX_NOTIFY {
    // Where the handler writes the value to be returned to the control. Notification entries leave
    // AFX_MSGCALL::result alone, so this is the way out for that value.
    LRESULT* pResult;
    // The common header; a handler casts it to the larger structure that belongs to the
    // notification code.
    NMHDR* pNMHDR;
};

// Reflected WM_CTLCOLORxxx record (lParam of WM_REFLECT_BASE + WM_CTLCOLOR).
struct AFX_CTLCOLOR {
    HWND hWnd;
    HDC hDC;
    // Passed to the control's CtlColor as its second argument, next to the wrapped hDC.
    UINT nCtlType;
};

// Filled by the "is there a handler" probe of OnCmdMsg instead of calling the handler.
struct AFX_CMDHANDLERINFO {
    // The object whose map holds the entry; the entry alone does not say which object it would run
    // on.
    CCmdTarget* pTarget;
    // Points into a static table, so it is not to be freed.
    const AFX_MSGMAP_ENTRY* pEntry;
};

// The virtual GetMessageMap starts a search at the object's real class, while the static
// GetThisMessageMap lets a derived class's map name its base without an object. The macro leaves
// the access level at protected, so members declared after it need their own access specifier.
#define DECLARE_MESSAGE_MAP()                                   \
protected:                                                      \
    static const AFX_MSGMAP* GetThisMessageMap();               \
    const AFX_MSGMAP* GetMessageMap() const override;

// Opens the function body and the entry array and leaves both open until END_MESSAGE_MAP. What
// stands between the two must be array elements, and each entry macro brings its own trailing
// comma, so no semicolons belong there. ThisClass is the type that the thunks cast to;
// TheBaseClass is used by END_MESSAGE_MAP.
#define AFX_MSGMAP_BODY_BEGIN(theClass, baseClass)              \
    {                                                           \
        using ThisClass [[maybe_unused]] = theClass;            \
        using TheBaseClass = baseClass;                         \
        static const AFX_MSGMAP_ENTRY messageEntries_[] = {

// Defines both functions declared by DECLARE_MESSAGE_MAP. They are not inline, so a map belongs in
// one source file and not in a header. The thunks sit inside a member function of the class, which
// lets them call its protected and private handlers.
#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                              \
    const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); }      \
    const AFX_MSGMAP* theClass::GetThisMessageMap() AFX_MSGMAP_BODY_BEGIN(theClass, baseClass)

// For class templates: BEGIN_TEMPLATE_MESSAGE_MAP(CMyT, Base, Base).
#define BEGIN_TEMPLATE_MESSAGE_MAP(theClass, typeName, baseClass)                           \
    template <typename typeName>                                                            \
    const AFX_MSGMAP* theClass<typeName>::GetMessageMap() const                             \
    {                                                                                       \
        return GetThisMessageMap();                                                         \
    }                                                                                       \
    template <typename typeName>                                                            \
    const AFX_MSGMAP* theClass<typeName>::GetThisMessageMap()                               \
        AFX_MSGMAP_BODY_BEGIN(theClass<typeName>, baseClass)

// Adds the terminator, links the table to the base class and closes what BEGIN_MESSAGE_MAP opened.
// The chain follows the baseClass argument and not the real inheritance: naming CWnd in the map of
// a class derived from CDialog would skip CDialog's entries. Both objects are static, so the
// returned pointer stays valid.
#define END_MESSAGE_MAP()                                                                   \
    {0, 0, 0, 0, AfxSig_end, nullptr, nullptr}                                              \
    };                                                                                      \
    static const AFX_MSGMAP messageMap_ = {&TheBaseClass::GetThisMessageMap,               \
                                           &messageEntries_[0]};                            \
    return &messageMap_;                                                                    \
    }

// ---- handler signatures ---------------------------------------------------------------------
// A handler must be declared exactly as its entry passes the message: no argument or result may
// merely convert (an OnTimer(unsigned) where the message passes UINT_PTR would lose the upper
// half of a 64-bit timer id). Each entry checks its handler at compile time.
template <class Sig, class MemberPointer>
struct AfxHandlerIs : std::false_type {};
// Matches when the pointed-to function type is Sig itself. For Sig = void(UINT), a handler
// void(int) falls to the false case above, and so does one that is const or noexcept, as both are
// part of the function type. Class is left open, so a handler inherited from a base is accepted.
template <class Sig, class Class>
struct AfxHandlerIs<Sig, Sig Class::*> : std::true_type {};
// Declared without a body, so anything other than a pointer to member fails to compile.
template <class MemberPointer>
struct AfxHandlerSig;
// Strips the class from the pointer type. void (CMyWnd::*)(UINT, int, int) and void
// (CWnd::*)(UINT, int, int) both give void(UINT, int, int), which makes handlers of different
// classes comparable.
template <class Sig, class Class>
struct AfxHandlerSig<Sig Class::*> {
    using type = Sig;
};
// Expands to a static_assert without its semicolon, so it can stand as the first statement of a
// thunk and costs nothing at run time. An overloaded handler name does not compile here, because
// decltype cannot choose among the overloads.
#define AFX_SIG(fn, ...)                                                                    \
    static_assert(AfxHandlerIs<__VA_ARGS__, decltype(&ThisClass::fn)>::value,               \
                  "the handler " #fn " must be declared exactly as " #__VA_ARGS__)
// Window-message handlers are declared as CWnd declares its own.
#define AFX_SIG_CWND(fn)                                                                    \
    static_assert(std::is_same_v<AfxHandlerSig<decltype(&ThisClass::fn)>::type,            \
                                 AfxHandlerSig<decltype(&CWnd::fn)>::type>,                 \
                  "the handler " #fn " must be declared exactly as CWnd declares it")

// ---- building blocks ------------------------------------------------------------------------
#define AFX_THUNK(body)                                                                     \
    [](CCmdTarget* t_, AFX_MSGCALL& c_) -> BOOL {                                           \
        auto* p_ = static_cast<ThisClass*>(t_);                                             \
        (void)p_;                                                                           \
        (void)c_;                                                                           \
        body;                                                                               \
        return TRUE;                                                                        \
    }
// For handlers that may decline: their own result becomes the thunk's, and FALSE lets routing go
// on to other handlers. The check is a separate parameter because it is a statement, while expr
// has to be an expression. Unlike AFX_THUNK, nothing here stores a message result.
#define AFX_THUNK_EX(check, expr)                                                       \
    [](CCmdTarget* t_, AFX_MSGCALL& c_) -> BOOL {                                           \
        check;                                                                              \
        auto* p_ = static_cast<ThisClass*>(t_);                                             \
        (void)c_;                                                                           \
        return (expr) ? TRUE : FALSE;                                                       \
    }
// Entry matched by message number alone. The thunk returns TRUE after the body, so the message
// counts as handled even when the handler is void; a handler that wants default processing has to
// call its base version or Default() itself.
#define AFX_MSG_ENTRY(msg, body) {(msg), 0, 0, 0, AfxSig_msg, nullptr, AFX_THUNK(body)},
// Entry matched by message, code and ID range. The casts are needed because braces reject
// narrowing, and many codes are negative constants.
#define AFX_CMD_ENTRY(msg, code, id, idLast, thunk)                                         \
    {(msg), static_cast<UINT>(code), static_cast<UINT>(id), static_cast<UINT>(idLast),      \
     AfxSig_cmd, nullptr, thunk},

// This and the shorthands after it name the thunk's parameter c_, so they work inside a thunk body
// and nowhere else.
#define AFX_WP c_.wParam
#define AFX_LP c_.lParam
// The cast to short restores the sign. A low word of 0xFFF6 is 65526 as a WORD but -10 as a
// coordinate, which occurs on a monitor left of the primary one or while the mouse is captured.
#define AFX_X static_cast<short>(LOWORD(c_.lParam))
// Same sign rule as AFX_X, for the high word.
#define AFX_Y static_cast<short>(HIWORD(c_.lParam))
// Whether the point is in client or screen coordinates depends on the message; no conversion is
// done here.
#define AFX_PT CPoint(AFX_X, AFX_Y)
// Takes a WPARAM or an LPARAM, whichever of them carries the window handle in the message at hand.
#define AFX_WND(h) CWnd::FromHandle(reinterpret_cast<HWND>(h))
// Expands to two arguments, header first and result pointer second, which is the reverse of the
// field order in AFX_NOTIFY. It relies on pExtra pointing at such a record.
#define AFX_NOTIFY_ARGS                                                                     \
    static_cast<AFX_NOTIFY*>(c_.pExtra)->pNMHDR, static_cast<AFX_NOTIFY*>(c_.pExtra)->pResult

// ---- general messages -----------------------------------------------------------------------
#define ON_MESSAGE(message, memberFxn)                                                      \
    AFX_MSG_ENTRY(message, AFX_SIG(memberFxn, LRESULT(WPARAM, LPARAM));                     \
                           c_.result = p_->memberFxn(c_.wParam, c_.lParam))
// Takes a variable, not a number, because the entry stores its address. The handler has the
// ON_MESSAGE signature and its result is returned in the same way.
#define ON_REGISTERED_MESSAGE(nMessageVariable, memberFxn)                                  \
    {0, 0, 0, 0, AfxSig_regmsg, &(nMessageVariable),                                        \
     AFX_THUNK(AFX_SIG(memberFxn, LRESULT(WPARAM, LPARAM));                                 \
               c_.result = p_->memberFxn(c_.wParam, c_.lParam))},
// The handler returns void: a message posted to a thread has no sender waiting for an answer, so
// result stays 0.
#define ON_THREAD_MESSAGE(message, memberFxn)                                               \
    AFX_MSG_ENTRY(message, AFX_SIG(memberFxn, void(WPARAM, LPARAM));                        \
                           p_->memberFxn(c_.wParam, c_.lParam))
// Combines the by-address matching of ON_REGISTERED_MESSAGE with the void handler of
// ON_THREAD_MESSAGE.
#define ON_REGISTERED_THREAD_MESSAGE(nMessageVariable, memberFxn)                           \
    {0, 0, 0, 0, AfxSig_regmsg, &(nMessageVariable),                                        \
     AFX_THUNK(AFX_SIG(memberFxn, void(WPARAM, LPARAM)); p_->memberFxn(c_.wParam, c_.lParam))},

// ---- commands -------------------------------------------------------------------------------
#define ON_COMMAND(id, memberFxn)                                                           \
    AFX_CMD_ENTRY(WM_COMMAND, CN_COMMAND, id, id,                                           \
                  AFX_THUNK(AFX_SIG(memberFxn, void());                                     \
                            p_->memberFxn()))
// The handler receives the command ID and returns FALSE to let the command travel on, for instance
// to a handler further up the chain.
#define ON_COMMAND_EX(id, memberFxn)                                                        \
    AFX_CMD_ENTRY(WM_COMMAND, CN_COMMAND, id, id,                                           \
                  AFX_THUNK_EX(AFX_SIG(memberFxn, BOOL(UINT)),                         \
                                   p_->memberFxn(c_.nID)))
// Both ends belong to the range. With IDs 100 to 103, choosing 102 calls the handler with 102, and
// subtracting the first ID gives index 2. The IDs must therefore be consecutive.
#define ON_COMMAND_RANGE(id, idLast, memberFxn)                                             \
    AFX_CMD_ENTRY(WM_COMMAND, CN_COMMAND, id, idLast,                                       \
                  AFX_THUNK(AFX_SIG(memberFxn, void(UINT));                                 \
                            p_->memberFxn(c_.nID)))
// Range form of ON_COMMAND_EX; returning FALSE passes on just the command at hand, so a handler
// can accept some IDs of the range and decline others.
#define ON_COMMAND_EX_RANGE(id, idLast, memberFxn)                                          \
    AFX_CMD_ENTRY(WM_COMMAND, CN_COMMAND, id, idLast,                                       \
                  AFX_THUNK_EX(AFX_SIG(memberFxn, BOOL(UINT)),                         \
                                   p_->memberFxn(c_.nID)))
// Shares WM_COMMAND with ON_COMMAND and differs in its code, so a map can hold a command entry and
// an update entry for the same ID without a clash. The handler reports its decision through the
// CCmdUI object.
#define ON_UPDATE_COMMAND_UI(id, memberFxn)                                                 \
    AFX_CMD_ENTRY(WM_COMMAND, CN_UPDATE_COMMAND_UI, id, id,                                 \
                  AFX_THUNK(AFX_SIG(memberFxn, void(CCmdUI*));                              \
                            p_->memberFxn(static_cast<CCmdUI*>(c_.pExtra))))
// The handler is given the CCmdUI object but not c_.nID, so it has to learn from that object which
// item of the range is being updated.
#define ON_UPDATE_COMMAND_UI_RANGE(id, idLast, memberFxn)                                   \
    AFX_CMD_ENTRY(WM_COMMAND, CN_UPDATE_COMMAND_UI, id, idLast,                             \
                  AFX_THUNK(AFX_SIG(memberFxn, void(CCmdUI*));                              \
                            p_->memberFxn(static_cast<CCmdUI*>(c_.pExtra))))

// ---- control notifications (WM_COMMAND from a child) ----------------------------------------
#define ON_CONTROL(code, id, memberFxn)                                                     \
    AFX_CMD_ENTRY(WM_COMMAND, code, id, id, AFX_THUNK(AFX_SIG(memberFxn, void()); p_->memberFxn()))
// One code for a run of control IDs. The handler gets the ID but not the code, so two codes need
// two entries with separate handlers if they must be told apart.
#define ON_CONTROL_RANGE(code, id, idLast, memberFxn)                                       \
    AFX_CMD_ENTRY(WM_COMMAND, code, id, idLast,                                             \
                  AFX_THUNK(AFX_SIG(memberFxn, void(UINT));                                 \
                            p_->memberFxn(c_.nID)))
// Goes into the map of the control itself, not of its parent. The added WM_REFLECT_BASE keeps the
// entry apart from WM_COMMAND messages that the control receives from its own children. No ID is
// needed, since the control is the sender.
#define ON_CONTROL_REFLECT(code, memberFxn)                                                 \
    AFX_CMD_ENTRY(WM_REFLECT_BASE + WM_COMMAND, code, 0, 0,                                 \
                  AFX_THUNK(AFX_SIG(memberFxn, void());                                     \
                            p_->memberFxn()))
// Reflected form that can decline: FALSE lets routing go on, so that the parent may still get the
// notification.
#define ON_CONTROL_REFLECT_EX(code, memberFxn)                                              \
    AFX_CMD_ENTRY(WM_REFLECT_BASE + WM_COMMAND, code, 0, 0,                                 \
                  AFX_THUNK_EX(AFX_SIG(memberFxn, BOOL()),                             \
                                   p_->memberFxn()))

// The wrappers from here on fix the code and leave the ID to the caller. Codes repeat among
// control classes (BN_CLICKED and STN_CLICKED are both 0), so it is the ID that picks out the
// control.
#define ON_BN_CLICKED(id, memberFxn) ON_CONTROL(BN_CLICKED, id, memberFxn)
// A button sends double-click and focus codes in general just when it has the BS_NOTIFY style;
// without it this handler may never run.
#define ON_BN_DOUBLECLICKED(id, memberFxn) ON_CONTROL(BN_DOUBLECLICKED, id, memberFxn)
#define ON_BN_SETFOCUS(id, memberFxn) ON_CONTROL(BN_SETFOCUS, id, memberFxn)
#define ON_BN_KILLFOCUS(id, memberFxn) ON_CONTROL(BN_KILLFOCUS, id, memberFxn)
// Sent after the edit control has redrawn its text. Setting the text inside the handler can send
// the code again, so guard against recursion.
#define ON_EN_CHANGE(id, memberFxn) ON_CONTROL(EN_CHANGE, id, memberFxn)
// Sent before the altered text is drawn, which makes it the place to resize the control to fit.
#define ON_EN_UPDATE(id, memberFxn) ON_CONTROL(EN_UPDATE, id, memberFxn)
#define ON_EN_SETFOCUS(id, memberFxn) ON_CONTROL(EN_SETFOCUS, id, memberFxn)
#define ON_EN_KILLFOCUS(id, memberFxn) ON_CONTROL(EN_KILLFOCUS, id, memberFxn)
// Reports that an insertion was cut short by the text limit.
#define ON_EN_MAXTEXT(id, memberFxn) ON_CONTROL(EN_MAXTEXT, id, memberFxn)
#define ON_EN_HSCROLL(id, memberFxn) ON_CONTROL(EN_HSCROLL, id, memberFxn)
#define ON_EN_VSCROLL(id, memberFxn) ON_CONTROL(EN_VSCROLL, id, memberFxn)
#define ON_EN_ERRSPACE(id, memberFxn) ON_CONTROL(EN_ERRSPACE, id, memberFxn)
// Follows a choice made by the user; selecting an item from code with CB_SETCURSEL does not send
// it.
#define ON_CBN_SELCHANGE(id, memberFxn) ON_CONTROL(CBN_SELCHANGE, id, memberFxn)
// Concerns typing in the edit part, so a CBS_DROPDOWNLIST combo box, which has none, does not send
// it.
#define ON_CBN_EDITCHANGE(id, memberFxn) ON_CONTROL(CBN_EDITCHANGE, id, memberFxn)
#define ON_CBN_EDITUPDATE(id, memberFxn) ON_CONTROL(CBN_EDITUPDATE, id, memberFxn)
#define ON_CBN_DROPDOWN(id, memberFxn) ON_CONTROL(CBN_DROPDOWN, id, memberFxn)
#define ON_CBN_CLOSEUP(id, memberFxn) ON_CONTROL(CBN_CLOSEUP, id, memberFxn)
// Tells that the choice in the list was accepted; ON_CBN_SELENDCANCEL is its counterpart for a
// choice that was abandoned.
#define ON_CBN_SELENDOK(id, memberFxn) ON_CONTROL(CBN_SELENDOK, id, memberFxn)
#define ON_CBN_SELENDCANCEL(id, memberFxn) ON_CONTROL(CBN_SELENDCANCEL, id, memberFxn)
#define ON_CBN_SETFOCUS(id, memberFxn) ON_CONTROL(CBN_SETFOCUS, id, memberFxn)
#define ON_CBN_KILLFOCUS(id, memberFxn) ON_CONTROL(CBN_KILLFOCUS, id, memberFxn)
#define ON_CBN_DBLCLK(id, memberFxn) ON_CONTROL(CBN_DBLCLK, id, memberFxn)
// List boxes send their selection and double-click codes if they have the LBS_NOTIFY style.
#define ON_LBN_SELCHANGE(id, memberFxn) ON_CONTROL(LBN_SELCHANGE, id, memberFxn)
#define ON_LBN_DBLCLK(id, memberFxn) ON_CONTROL(LBN_DBLCLK, id, memberFxn)
#define ON_LBN_SELCANCEL(id, memberFxn) ON_CONTROL(LBN_SELCANCEL, id, memberFxn)
#define ON_LBN_SETFOCUS(id, memberFxn) ON_CONTROL(LBN_SETFOCUS, id, memberFxn)
#define ON_LBN_KILLFOCUS(id, memberFxn) ON_CONTROL(LBN_KILLFOCUS, id, memberFxn)
// Static controls need the SS_NOTIFY style to report clicks, and an ID of their own: the common
// IDC_STATIC cannot tell one from another.
#define ON_STN_CLICKED(id, memberFxn) ON_CONTROL(STN_CLICKED, id, memberFxn)
#define ON_STN_DBLCLK(id, memberFxn) ON_CONTROL(STN_DBLCLK, id, memberFxn)

// ---- WM_NOTIFY ------------------------------------------------------------------------------
#define ON_NOTIFY(code, id, memberFxn)                                                      \
    AFX_CMD_ENTRY(WM_NOTIFY, code, id, id,                                                  \
                  AFX_THUNK(AFX_SIG(memberFxn, void(NMHDR*, LRESULT*));                     \
                            p_->memberFxn(AFX_NOTIFY_ARGS)))
// The ID comes before the two notification arguments, so this handler cannot be shared with
// ON_NOTIFY, whose signature has no ID.
#define ON_NOTIFY_RANGE(code, id, idLast, memberFxn)                                        \
    AFX_CMD_ENTRY(WM_NOTIFY, code, id, idLast,                                              \
                  AFX_THUNK(AFX_SIG(memberFxn, void(UINT, NMHDR*, LRESULT*));               \
                            p_->memberFxn(c_.nID, AFX_NOTIFY_ARGS)))
// The handler gets the ID even though the entry names a single one, so the same function also fits
// ON_NOTIFY_EX_RANGE. FALSE lets routing go on.
#define ON_NOTIFY_EX(code, id, memberFxn)                                                   \
    AFX_CMD_ENTRY(WM_NOTIFY, code, id, id,                                                  \
                  AFX_THUNK_EX(AFX_SIG(memberFxn, BOOL(UINT, NMHDR*, LRESULT*)),       \
                                   p_->memberFxn(c_.nID, AFX_NOTIFY_ARGS)))
// A handler that declines should leave *pResult for the next one to set, since both write through
// the same pointer.
#define ON_NOTIFY_EX_RANGE(code, id, idLast, memberFxn)                                     \
    AFX_CMD_ENTRY(WM_NOTIFY, code, id, idLast,                                              \
                  AFX_THUNK_EX(AFX_SIG(memberFxn, BOOL(UINT, NMHDR*, LRESULT*)),       \
                                   p_->memberFxn(c_.nID, AFX_NOTIFY_ARGS)))
// Lets a control handle its own WM_NOTIFY codes. The plain form counts as handled; use the _EX
// form when the parent should be able to see the code too.
#define ON_NOTIFY_REFLECT(code, memberFxn)                                                  \
    AFX_CMD_ENTRY(WM_REFLECT_BASE + WM_NOTIFY, code, 0, 0,                                  \
                  AFX_THUNK(AFX_SIG(memberFxn, void(NMHDR*, LRESULT*));                     \
                            p_->memberFxn(AFX_NOTIFY_ARGS)))
// Has no ID parameter, unlike ON_NOTIFY_EX, because the control is itself the sender.
#define ON_NOTIFY_REFLECT_EX(code, memberFxn)                                               \
    AFX_CMD_ENTRY(WM_REFLECT_BASE + WM_NOTIFY, code, 0, 0,                                  \
                  AFX_THUNK_EX(AFX_SIG(memberFxn, BOOL(NMHDR*, LRESULT*)),             \
                                   p_->memberFxn(AFX_NOTIFY_ARGS)))

// ---- reflected window messages --------------------------------------------------------------
#define ON_WM_CTLCOLOR_REFLECT()                                                            \
    {WM_REFLECT_BASE + WM_CTLCOLOR, 0, 0, 0, AfxSig_msg, nullptr,                           \
     [](CCmdTarget* t_, AFX_MSGCALL& c_) -> BOOL {  AFX_SIG(CtlColor, HBRUSH(CDC*, UINT));  \
                                                                                            \
         auto* cc_ = reinterpret_cast<AFX_CTLCOLOR*>(c_.lParam);                            \
         HBRUSH br_ = static_cast<ThisClass*>(t_)->CtlColor(CDC::FromHandle(cc_->hDC),      \
                                                            cc_->nCtlType);                 \
         c_.result = reinterpret_cast<LRESULT>(br_);                                        \
         return br_ != nullptr;                                                             \
     }},
// Reached when CWnd::OnDrawItem of the parent reflects the message. DrawItem is void, so TRUE is
// stored here to tell that the item was drawn.
#define ON_WM_DRAWITEM_REFLECT()                                                            \
    AFX_MSG_ENTRY(WM_REFLECT_BASE + WM_DRAWITEM,                                            \
                  AFX_SIG(DrawItem, void(LPDRAWITEMSTRUCT));                                \
                                                                                            \
                  p_->DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(AFX_LP)); c_.result = TRUE)
// MeasureItem answers by writing the size into the structure, which belongs to the sender. The
// parent finds the control by its ID for this message, so the control needs an ID that is unique
// in its parent.
#define ON_WM_MEASUREITEM_REFLECT()                                                         \
    AFX_MSG_ENTRY(WM_REFLECT_BASE + WM_MEASUREITEM,                                         \
                  AFX_SIG(MeasureItem, void(LPMEASUREITEMSTRUCT));                          \
                                                                                            \
                  p_->MeasureItem(reinterpret_cast<LPMEASUREITEMSTRUCT>(AFX_LP));           \
                  c_.result = TRUE)
// The low word is the scroll code and the high word the position. The position has 16 bits, so
// 70000 arrives as 4464; for larger ranges ask GetScrollInfo. The thunk returns TRUE, so the
// parent's OnHScroll stops after reflecting.
#define ON_WM_HSCROLL_REFLECT()                                                             \
    AFX_MSG_ENTRY(WM_REFLECT_BASE + WM_HSCROLL, AFX_SIG(HScroll, void(UINT, UINT));         \
                      p_->HScroll(LOWORD(AFX_WP), HIWORD(AFX_WP)))
// Vertical twin of ON_WM_HSCROLL_REFLECT, with the same 16-bit position.
#define ON_WM_VSCROLL_REFLECT()                                                             \
    AFX_MSG_ENTRY(WM_REFLECT_BASE + WM_VSCROLL, AFX_SIG(VScroll, void(UINT, UINT));         \
                      p_->VScroll(LOWORD(AFX_WP), HIWORD(AFX_WP)))

// ---- window messages ------------------------------------------------------------------------
#define ON_WM_CREATE()                                                                      \
    AFX_MSG_ENTRY(WM_CREATE, AFX_SIG_CWND(OnCreate);                                        \
                        c_.result = p_->OnCreate(reinterpret_cast<LPCREATESTRUCT>(AFX_LP)))
// The result decides whether creation goes on: FALSE ends it, so an override normally returns what
// the base returned.
#define ON_WM_NCCREATE()                                                                    \
    AFX_MSG_ENTRY(WM_NCCREATE,                                                              \
                  AFX_SIG_CWND(OnNcCreate);                                                 \
                                                                                            \
                  c_.result = p_->OnNcCreate(reinterpret_cast<LPCREATESTRUCT>(AFX_LP)))
// Child windows still exist while this handler runs, so it is the place to read from them or
// detach them.
#define ON_WM_DESTROY() AFX_MSG_ENTRY(WM_DESTROY, AFX_SIG_CWND(OnDestroy); p_->OnDestroy())
// The last message a window receives; the handle is of no use once it has been processed.
#define ON_WM_NCDESTROY() AFX_MSG_ENTRY(WM_NCDESTROY, AFX_SIG_CWND(OnNcDestroy); p_->OnNcDestroy())
#define ON_WM_CLOSE() AFX_MSG_ENTRY(WM_CLOSE, AFX_SIG_CWND(OnClose); p_->OnClose())
#define ON_WM_SIZE()                                                                        \
    AFX_MSG_ENTRY(WM_SIZE, AFX_SIG_CWND(OnSize);                                            \
                           p_->OnSize(static_cast<UINT>(AFX_WP), AFX_X, AFX_Y))
// The position is signed: an lParam of 0x0014FFF6 gives x = -10 and y = 20.
#define ON_WM_MOVE() AFX_MSG_ENTRY(WM_MOVE, AFX_SIG_CWND(OnMove); p_->OnMove(AFX_X, AFX_Y))
// The rectangle is the sender's own, in screen coordinates, and the handler adjusts the drag by
// editing it in place. TRUE is stored after each call, so the handler need not report whether it
// made a change.
#define ON_WM_SIZING()                                                                      \
    AFX_MSG_ENTRY(WM_SIZING, AFX_SIG_CWND(OnSizing);                                        \
                             p_->OnSizing(static_cast<UINT>(AFX_WP),                        \
                                          reinterpret_cast<LPRECT>(AFX_LP));               \
                  c_.result = TRUE)
// Works like ON_WM_SIZING: edit the rectangle in place, and TRUE is returned for it.
#define ON_WM_MOVING()                                                                      \
    AFX_MSG_ENTRY(WM_MOVING, AFX_SIG_CWND(OnMoving);                                        \
                             p_->OnMoving(static_cast<UINT>(AFX_WP),                        \
                                          reinterpret_cast<LPRECT>(AFX_LP));               \
                  c_.result = TRUE)
#define ON_WM_ENTERSIZEMOVE() AFX_MSG_ENTRY(WM_ENTERSIZEMOVE, AFX_SIG_CWND(OnEnterSizeMove); \
                      p_->OnEnterSizeMove())
#define ON_WM_EXITSIZEMOVE() AFX_MSG_ENTRY(WM_EXITSIZEMOVE, AFX_SIG_CWND(OnExitSizeMove);   \
                      p_->OnExitSizeMove())
// The ID keeps its pointer width, so a pointer used as a timer ID survives on 64-bit Windows.
#define ON_WM_TIMER() AFX_MSG_ENTRY(WM_TIMER, AFX_SIG_CWND(OnTimer);                        \
                      p_->OnTimer(static_cast<UINT_PTR>(AFX_WP)))
#define ON_WM_PAINT() AFX_MSG_ENTRY(WM_PAINT, AFX_SIG_CWND(OnPaint); p_->OnPaint())
// The update region in wParam is not passed on; a handler that needs it has to take the message
// through ON_MESSAGE.
#define ON_WM_NCPAINT() AFX_MSG_ENTRY(WM_NCPAINT, AFX_SIG_CWND(OnNcPaint); p_->OnNcPaint())
// The device context belongs to the system for the length of the message, so the handler must not
// release it. Its BOOL becomes the result, where nonzero means erased.
#define ON_WM_ERASEBKGND()                                                                  \
    AFX_MSG_ENTRY(WM_ERASEBKGND,                                                            \
                  AFX_SIG_CWND(OnEraseBkgnd);                                               \
                                                                                            \
                  c_.result = p_->OnEraseBkgnd(CDC::FromHandle(reinterpret_cast<HDC>(AFX_WP))))
// Draws into the caller's device context, which may be a bitmap or a printer; BeginPaint has no
// place here. The second argument holds the PRF_ flags.
#define ON_WM_PRINTCLIENT()                                                                 \
    AFX_MSG_ENTRY(WM_PRINTCLIENT,                                                           \
                  AFX_SIG_CWND(OnPrintClient);                                              \
                                                                                            \
                  p_->OnPrintClient(CDC::FromHandle(reinterpret_cast<HDC>(AFX_WP)),         \
                                    static_cast<UINT>(AFX_LP)))
#define ON_WM_SYSCOLORCHANGE() AFX_MSG_ENTRY(WM_SYSCOLORCHANGE, AFX_SIG_CWND(OnSysColorChange); \
                      p_->OnSysColorChange())
// The section name in lParam can be null, so test the pointer before comparing strings.
#define ON_WM_SETTINGCHANGE()                                                               \
    AFX_MSG_ENTRY(WM_SETTINGCHANGE, AFX_SIG_CWND(OnSettingChange);                          \
                      p_->OnSettingChange(static_cast<UINT>(AFX_WP),                        \
                                                        reinterpret_cast<LPCTSTR>(AFX_LP)))
#define ON_WM_FONTCHANGE() AFX_MSG_ENTRY(WM_FONTCHANGE, AFX_SIG_CWND(OnFontChange);         \
                      p_->OnFontChange())
#define ON_WM_TIMECHANGE() AFX_MSG_ENTRY(WM_TIMECHANGE, AFX_SIG_CWND(OnTimeChange);         \
                      p_->OnTimeChange())
// Width and height are read as unsigned words, unlike the signed AFX_X and AFX_Y, since a
// resolution has no sign. The first argument is the colour depth in bits per pixel.
#define ON_WM_DISPLAYCHANGE()                                                               \
    AFX_MSG_ENTRY(WM_DISPLAYCHANGE,                                                         \
                  AFX_SIG_CWND(OnDisplayChange);                                            \
                                                                                            \
                  p_->OnDisplayChange(static_cast<UINT>(AFX_WP), LOWORD(AFX_LP),            \
                                      HIWORD(AFX_LP)))
#define ON_WM_THEMECHANGED() AFX_MSG_ENTRY(WM_THEMECHANGED, AFX_SIG_CWND(OnThemeChanged);   \
                      c_.result = p_->OnThemeChanged())
// The window argument is the one under the cursor, which may be a child of the window that gets
// this message. Returning TRUE keeps the cursor that the handler has set; otherwise default
// processing may replace it.
#define ON_WM_SETCURSOR()                                                                   \
    AFX_MSG_ENTRY(WM_SETCURSOR, AFX_SIG_CWND(OnSetCursor);                                  \
                      c_.result = p_->OnSetCursor(AFX_WND(AFX_WP), LOWORD(AFX_LP),          \
                                                            HIWORD(AFX_LP)))
// The window argument is the top-level parent of the window being clicked. The result is an MA_
// code that decides whether to activate and whether to discard the click.
#define ON_WM_MOUSEACTIVATE()                                                               \
    AFX_MSG_ENTRY(WM_MOUSEACTIVATE,                                                         \
                  AFX_SIG_CWND(OnMouseActivate);                                            \
                                                                                            \
                  c_.result = p_->OnMouseActivate(AFX_WND(AFX_WP), LOWORD(AFX_LP),          \
                                                  HIWORD(AFX_LP)))
// wParam holds the MK_ key and button flags and the point is in client coordinates. The result
// stays 0, the usual answer for a processed mouse message.
#define AFX_MOUSE_ENTRY(msg, fn)                                                            \
    AFX_MSG_ENTRY(msg, AFX_SIG_CWND(fn); p_->fn(static_cast<UINT>(AFX_WP), AFX_PT))
#define ON_WM_MOUSEMOVE() AFX_MOUSE_ENTRY(WM_MOUSEMOVE, OnMouseMove)
#define ON_WM_LBUTTONDOWN() AFX_MOUSE_ENTRY(WM_LBUTTONDOWN, OnLButtonDown)
#define ON_WM_LBUTTONUP() AFX_MOUSE_ENTRY(WM_LBUTTONUP, OnLButtonUp)
#define ON_WM_LBUTTONDBLCLK() AFX_MOUSE_ENTRY(WM_LBUTTONDBLCLK, OnLButtonDblClk)
#define ON_WM_RBUTTONDOWN() AFX_MOUSE_ENTRY(WM_RBUTTONDOWN, OnRButtonDown)
#define ON_WM_RBUTTONUP() AFX_MOUSE_ENTRY(WM_RBUTTONUP, OnRButtonUp)
#define ON_WM_RBUTTONDBLCLK() AFX_MOUSE_ENTRY(WM_RBUTTONDBLCLK, OnRButtonDblClk)
#define ON_WM_MBUTTONDOWN() AFX_MOUSE_ENTRY(WM_MBUTTONDOWN, OnMButtonDown)
#define ON_WM_MBUTTONUP() AFX_MOUSE_ENTRY(WM_MBUTTONUP, OnMButtonUp)
#define ON_WM_MBUTTONDBLCLK() AFX_MOUSE_ENTRY(WM_MBUTTONDBLCLK, OnMButtonDblClk)
// Hover and leave messages come after a TrackMouseEvent request and end that request, so a window
// that wants another must ask again.
#define ON_WM_MOUSEHOVER() AFX_MOUSE_ENTRY(WM_MOUSEHOVER, OnMouseHover)
// Carries neither flags nor a point, so a handler that needs the position has to call
// GetCursorPos.
#define ON_WM_MOUSELEAVE() AFX_MSG_ENTRY(WM_MOUSELEAVE, AFX_SIG_CWND(OnMouseLeave);         \
                      p_->OnMouseLeave())
#define ON_WM_NCMOUSELEAVE() AFX_MSG_ENTRY(WM_NCMOUSELEAVE, AFX_SIG_CWND(OnNcMouseLeave);   \
                      p_->OnNcMouseLeave())
// wParam packs two values: 0x00020008 gives the key flags 0x0008 (MK_CONTROL) and button 2
// (XBUTTON2). Unlike the other mouse buttons, a handled X-button message must return TRUE, which
// is stored here because the handlers are void.
#define AFX_XBUTTON_ENTRY(msg, fn)                                                          \
    AFX_MSG_ENTRY(msg, AFX_SIG_CWND(fn);                                                    \
                       p_->fn(GET_KEYSTATE_WPARAM(AFX_WP), GET_XBUTTON_WPARAM(AFX_WP),      \
                              AFX_PT);                                                      \
                  c_.result = TRUE)
#define ON_WM_XBUTTONDOWN() AFX_XBUTTON_ENTRY(WM_XBUTTONDOWN, OnXButtonDown)
#define ON_WM_XBUTTONUP() AFX_XBUTTON_ENTRY(WM_XBUTTONUP, OnXButtonUp)
#define ON_WM_XBUTTONDBLCLK() AFX_XBUTTON_ENTRY(WM_XBUTTONDBLCLK, OnXButtonDblClk)
// The high word is a signed distance: 0xFF88 is 65416 as a WORD but -120 as a short, one notch
// toward the user. The point is in screen coordinates, so convert it before comparing it with
// client positions.
#define ON_WM_MOUSEWHEEL()                                                                  \
    AFX_MSG_ENTRY(WM_MOUSEWHEEL,                                                            \
                  AFX_SIG_CWND(OnMouseWheel);                                               \
                                                                                            \
                  c_.result = p_->OnMouseWheel(LOWORD(AFX_WP),                              \
                                               static_cast<short>(HIWORD(AFX_WP)), AFX_PT))
// Same unpacking as ON_WM_MOUSEWHEEL, with positive values meaning a tilt to the right. The
// handler is void, so result stays 0.
#define ON_WM_MOUSEHWHEEL()                                                                 \
    AFX_MSG_ENTRY(WM_MOUSEHWHEEL,                                                           \
                  AFX_SIG_CWND(OnMouseHWheel);                                              \
                                                                                            \
                  p_->OnMouseHWheel(LOWORD(AFX_WP), static_cast<short>(HIWORD(AFX_WP)),     \
                                    AFX_PT))
// Looks like AFX_MOUSE_ENTRY, but the arguments mean something else: wParam is a hit-test code
// such as HTCAPTION, not key flags, and the point is in screen coordinates.
#define AFX_NCMOUSE_ENTRY(msg, fn)                                                          \
    AFX_MSG_ENTRY(msg, AFX_SIG_CWND(fn); p_->fn(static_cast<UINT>(AFX_WP), AFX_PT))
#define ON_WM_NCMOUSEMOVE() AFX_NCMOUSE_ENTRY(WM_NCMOUSEMOVE, OnNcMouseMove)
#define ON_WM_NCMOUSEHOVER() AFX_NCMOUSE_ENTRY(WM_NCMOUSEHOVER, OnNcMouseHover)
#define ON_WM_NCLBUTTONDOWN() AFX_NCMOUSE_ENTRY(WM_NCLBUTTONDOWN, OnNcLButtonDown)
#define ON_WM_NCLBUTTONUP() AFX_NCMOUSE_ENTRY(WM_NCLBUTTONUP, OnNcLButtonUp)
#define ON_WM_NCLBUTTONDBLCLK() AFX_NCMOUSE_ENTRY(WM_NCLBUTTONDBLCLK, OnNcLButtonDblClk)
#define ON_WM_NCRBUTTONDOWN() AFX_NCMOUSE_ENTRY(WM_NCRBUTTONDOWN, OnNcRButtonDown)
#define ON_WM_NCRBUTTONUP() AFX_NCMOUSE_ENTRY(WM_NCRBUTTONUP, OnNcRButtonUp)
#define ON_WM_NCRBUTTONDBLCLK() AFX_NCMOUSE_ENTRY(WM_NCRBUTTONDBLCLK, OnNcRButtonDblClk)
#define ON_WM_NCMBUTTONDOWN() AFX_NCMOUSE_ENTRY(WM_NCMBUTTONDOWN, OnNcMButtonDown)
#define ON_WM_NCMBUTTONUP() AFX_NCMOUSE_ENTRY(WM_NCMBUTTONUP, OnNcMButtonUp)
#define ON_WM_NCMBUTTONDBLCLK() AFX_NCMOUSE_ENTRY(WM_NCMBUTTONDBLCLK, OnNcMButtonDblClk)
// The point is in screen coordinates. The returned code steers which mouse messages follow:
// HTCAPTION on a client area, for example, lets the user drag the window by it.
#define ON_WM_NCHITTEST() AFX_MSG_ENTRY(WM_NCHITTEST, AFX_SIG_CWND(OnNcHitTest);            \
                      c_.result = p_->OnNcHitTest(AFX_PT))
// The pointer cast holds in full just when the first argument is TRUE. When it is FALSE, lParam
// points at a single RECT, which lines up with rgrc[0], so the handler must not read past that
// element.
#define ON_WM_NCCALCSIZE()                                                                  \
    AFX_MSG_ENTRY(WM_NCCALCSIZE,                                                            \
                  AFX_SIG_CWND(OnNcCalcSize);                                               \
                                                                                            \
                  p_->OnNcCalcSize(static_cast<BOOL>(AFX_WP),                               \
                                   reinterpret_cast<NCCALCSIZE_PARAMS*>(AFX_LP)))
// When the title bar is about to turn inactive, returning FALSE prevents the change.
#define ON_WM_NCACTIVATE()                                                                  \
    AFX_MSG_ENTRY(WM_NCACTIVATE, AFX_SIG_CWND(OnNcActivate);                                \
                      c_.result = p_->OnNcActivate(static_cast<BOOL>(AFX_WP)))
// The low word of lParam is the repeat count and the high word the key flags. 0xC01E0001 gives a
// count of 1 and flags 0xC01E: scan code 0x1E, key previously down (0x4000) and being released
// (0x8000). For the character entries wParam is a character, not a virtual key.
#define AFX_KEY_ENTRY(msg, fn)                                                              \
    AFX_MSG_ENTRY(msg, AFX_SIG_CWND(fn);                                                    \
                       p_->fn(static_cast<UINT>(AFX_WP), LOWORD(AFX_LP), HIWORD(AFX_LP)))
#define ON_WM_KEYDOWN() AFX_KEY_ENTRY(WM_KEYDOWN, OnKeyDown)
#define ON_WM_KEYUP() AFX_KEY_ENTRY(WM_KEYUP, OnKeyUp)
#define ON_WM_SYSKEYDOWN() AFX_KEY_ENTRY(WM_SYSKEYDOWN, OnSysKeyDown)
#define ON_WM_SYSKEYUP() AFX_KEY_ENTRY(WM_SYSKEYUP, OnSysKeyUp)
#define ON_WM_CHAR() AFX_KEY_ENTRY(WM_CHAR, OnChar)
#define ON_WM_SYSCHAR() AFX_KEY_ENTRY(WM_SYSCHAR, OnSysChar)
// The words of lParam differ from those of a key message: the low one holds modifiers and the high
// one the virtual key. 0x00700002 is MOD_CONTROL with VK_F1. wParam is the ID given to
// RegisterHotKey.
#define ON_WM_HOTKEY()                                                                      \
    AFX_MSG_ENTRY(WM_HOTKEY, AFX_SIG_CWND(OnHotKey);                                        \
                             p_->OnHotKey(static_cast<UINT>(AFX_WP), LOWORD(AFX_LP),        \
                                          HIWORD(AFX_LP)))
// The DLGC_ flags returned tell the dialog manager which keys it should leave to the control.
#define ON_WM_GETDLGCODE() AFX_MSG_ENTRY(WM_GETDLGCODE, AFX_SIG_CWND(OnGetDlgCode);         \
                      c_.result = p_->OnGetDlgCode())
// The argument stands for the window that is losing the focus. wParam can be 0, so the handler
// should be ready for no window.
#define ON_WM_SETFOCUS() AFX_MSG_ENTRY(WM_SETFOCUS, AFX_SIG_CWND(OnSetFocus);               \
                      p_->OnSetFocus(AFX_WND(AFX_WP)))
// Here the argument is the window that gains the focus, the opposite of ON_WM_SETFOCUS.
#define ON_WM_KILLFOCUS() AFX_MSG_ENTRY(WM_KILLFOCUS, AFX_SIG_CWND(OnKillFocus);            \
                      p_->OnKillFocus(AFX_WND(AFX_WP)))
// wParam holds the state in its low word and the minimized flag in its high word, so 0x00010001
// means active but minimized. The other window is in lParam, not in wParam as with the focus
// messages.
#define ON_WM_ACTIVATE()                                                                    \
    AFX_MSG_ENTRY(WM_ACTIVATE, AFX_SIG_CWND(OnActivate);                                    \
                      p_->OnActivate(LOWORD(AFX_WP), AFX_WND(AFX_LP),                       \
                                              static_cast<BOOL>(HIWORD(AFX_WP))))
// The second argument is a thread ID of the other application, not a window.
#define ON_WM_ACTIVATEAPP()                                                                 \
    AFX_MSG_ENTRY(WM_ACTIVATEAPP, AFX_SIG_CWND(OnActivateApp);                              \
                      p_->OnActivateApp(static_cast<BOOL>(AFX_WP),                          \
                                                    static_cast<DWORD>(AFX_LP)))
#define ON_WM_CHILDACTIVATE() AFX_MSG_ENTRY(WM_CHILDACTIVATE, AFX_SIG_CWND(OnChildActivate); \
                      p_->OnChildActivate())
#define ON_WM_ENABLE() AFX_MSG_ENTRY(WM_ENABLE, AFX_SIG_CWND(OnEnable);                     \
                      p_->OnEnable(static_cast<BOOL>(AFX_WP)))
// The status is 0 when a call to ShowWindow caused the message; other values name causes such as a
// parent being minimized.
#define ON_WM_SHOWWINDOW()                                                                  \
    AFX_MSG_ENTRY(WM_SHOWWINDOW,                                                            \
                  AFX_SIG_CWND(OnShowWindow);                                               \
                                                                                            \
                  p_->OnShowWindow(static_cast<BOOL>(AFX_WP), static_cast<UINT>(AFX_LP)))
// The handler may edit the structure to change the coming position or size, as the system reads it
// back afterwards.
#define ON_WM_WINDOWPOSCHANGING()                                                           \
    AFX_MSG_ENTRY(WM_WINDOWPOSCHANGING,                                                     \
                  AFX_SIG_CWND(OnWindowPosChanging);                                        \
                                                                                            \
                  p_->OnWindowPosChanging(reinterpret_cast<WINDOWPOS*>(AFX_LP)))
// By now the change has been made, so the structure is for reading. Without the base call, WM_SIZE
// and WM_MOVE do not follow.
#define ON_WM_WINDOWPOSCHANGED()                                                            \
    AFX_MSG_ENTRY(WM_WINDOWPOSCHANGED,                                                      \
                  AFX_SIG_CWND(OnWindowPosChanged);                                         \
                                                                                            \
                  p_->OnWindowPosChanged(reinterpret_cast<WINDOWPOS*>(AFX_LP)))
// The cast to int brings back the sign of the index: GWL_STYLE is -16 and GWL_EXSTYLE is -20, and
// this argument tells which set of styles the structure describes.
#define ON_WM_STYLECHANGED()                                                                \
    AFX_MSG_ENTRY(WM_STYLECHANGED, AFX_SIG_CWND(OnStyleChanged);                            \
                      p_->OnStyleChanged(static_cast<int>(AFX_WP),                          \
                                                      reinterpret_cast<LPSTYLESTRUCT>(AFX_LP)))
// Comes before the change, so editing styleNew in the structure alters what gets applied.
#define ON_WM_STYLECHANGING()                                                               \
    AFX_MSG_ENTRY(WM_STYLECHANGING,                                                         \
                  AFX_SIG_CWND(OnStyleChanging);                                            \
                                                                                            \
                  p_->OnStyleChanging(static_cast<int>(AFX_WP),                             \
                                      reinterpret_cast<LPSTYLESTRUCT>(AFX_LP)))
// The structure arrives filled with defaults, so a handler need set just the limits it cares
// about. It can arrive before WM_CREATE, so members set up in OnCreate may not be ready.
#define ON_WM_GETMINMAXINFO()                                                               \
    AFX_MSG_ENTRY(WM_GETMINMAXINFO,                                                         \
                  AFX_SIG_CWND(OnGetMinMaxInfo);                                            \
                                                                                            \
                  p_->OnGetMinMaxInfo(reinterpret_cast<MINMAXINFO*>(AFX_LP)))
// The system uses the low four bits of the command itself, so mask them off before comparing:
// 0xF012 & 0xFFF0 gives 0xF010, which is SC_MOVE.
#define ON_WM_SYSCOMMAND()                                                                  \
    AFX_MSG_ENTRY(WM_SYSCOMMAND, AFX_SIG_CWND(OnSysCommand);                                \
                      p_->OnSysCommand(static_cast<UINT>(AFX_WP), AFX_LP))
// The message behind this entry is WM_HELP, despite the macro's name. The result is TRUE when help
// was given.
#define ON_WM_HELPINFO()                                                                    \
    AFX_MSG_ENTRY(WM_HELP, AFX_SIG_CWND(OnHelpInfo);                                        \
                           c_.result = p_->OnHelpInfo(reinterpret_cast<HELPINFO*>(AFX_LP)))
// Screen coordinates. When the menu is asked for from the keyboard, lParam is -1; both words are
// 0xFFFF, so the signed casts give the point (-1, -1), and the handler has to pick a position
// itself.
#define ON_WM_CONTEXTMENU()                                                                 \
    AFX_MSG_ENTRY(WM_CONTEXTMENU, AFX_SIG_CWND(OnContextMenu);                              \
                      p_->OnContextMenu(AFX_WND(AFX_WP), AFX_PT))
#define ON_WM_INITMENU()                                                                    \
    AFX_MSG_ENTRY(WM_INITMENU, AFX_SIG_CWND(OnInitMenu);                                    \
                        p_->OnInitMenu(CMenu::FromHandle(reinterpret_cast<HMENU>(AFX_WP))))
// The low word of lParam is the position of the popup in its parent menu, and a nonzero high word
// marks the window menu, which is usually left alone.
#define ON_WM_INITMENUPOPUP()                                                               \
    AFX_MSG_ENTRY(WM_INITMENUPOPUP,                                                         \
                  AFX_SIG_CWND(OnInitMenuPopup);                                            \
                                                                                            \
                  p_->OnInitMenuPopup(CMenu::FromHandle(reinterpret_cast<HMENU>(AFX_WP)),   \
                                      LOWORD(AFX_LP), static_cast<BOOL>(HIWORD(AFX_LP))))
// lParam is passed on undivided; the menu's kind sits in its high word, so MF_SYSMENU appears as
// 0x20000000.
#define ON_WM_UNINITMENUPOPUP()                                                             \
    AFX_MSG_ENTRY(WM_UNINITMENUPOPUP,                                                       \
                  AFX_SIG_CWND(OnUnInitMenuPopup);                                          \
                                                                                            \
                  p_->OnUnInitMenuPopup(CMenu::FromHandle(reinterpret_cast<HMENU>(AFX_WP)), \
                                        static_cast<UINT>(AFX_LP)))
// The low word is a command ID for an ordinary item but a position for one that opens a popup, as
// the flags tell. Flags of 0xFFFF with a null menu mean that the menu has closed.
#define ON_WM_MENUSELECT()                                                                  \
    AFX_MSG_ENTRY(WM_MENUSELECT, AFX_SIG_CWND(OnMenuSelect);                                \
                      p_->OnMenuSelect(LOWORD(AFX_WP), HIWORD(AFX_WP),                      \
                                                  reinterpret_cast<HMENU>(AFX_LP)))
// The result packs two values: an MNC_ action in the high word and, where the action needs one, an
// item position in the low word.
#define ON_WM_MENUCHAR()                                                                    \
    AFX_MSG_ENTRY(WM_MENUCHAR,                                                              \
                  AFX_SIG_CWND(OnMenuChar);                                                 \
                                                                                            \
                  c_.result = p_->OnMenuChar(LOWORD(AFX_WP), HIWORD(AFX_WP),                \
                                             CMenu::FromHandle(reinterpret_cast<HMENU>(AFX_LP))))
// The argument is TRUE for a shortcut menu opened by TrackPopupMenu and FALSE for a menu bar.
#define ON_WM_ENTERMENULOOP()                                                               \
    AFX_MSG_ENTRY(WM_ENTERMENULOOP, AFX_SIG_CWND(OnEnterMenuLoop);                          \
                      p_->OnEnterMenuLoop(static_cast<BOOL>(AFX_WP)))
#define ON_WM_EXITMENULOOP()                                                                \
    AFX_MSG_ENTRY(WM_EXITMENULOOP, AFX_SIG_CWND(OnExitMenuLoop);                            \
                      p_->OnExitMenuLoop(static_cast<BOOL>(AFX_WP)))
// The argument is the window gaining the capture. Calling ReleaseCapture also sends this message,
// so cleanup placed here covers both a normal end and a lost drag.
#define ON_WM_CAPTURECHANGED()                                                              \
    AFX_MSG_ENTRY(WM_CAPTURECHANGED, AFX_SIG_CWND(OnCaptureChanged);                        \
                      p_->OnCaptureChanged(AFX_WND(AFX_LP)))
#define ON_WM_CANCELMODE() AFX_MSG_ENTRY(WM_CANCELMODE, AFX_SIG_CWND(OnCancelMode);         \
                      p_->OnCancelMode())
// A trackbar sends this message too, so the object behind the CScrollBar pointer may be of another
// class; CWnd::OnHScroll turns it back into a CWnd before use. lParam is 0 when the window's own
// scroll bar moved.
#define ON_WM_HSCROLL()                                                                     \
    AFX_MSG_ENTRY(WM_HSCROLL, AFX_SIG_CWND(OnHScroll);                                      \
                              p_->OnHScroll(LOWORD(AFX_WP), HIWORD(AFX_WP),                 \
                                            reinterpret_cast<CScrollBar*>(AFX_WND(AFX_LP))))
// The position is the high word of wParam, limited to 16 bits, and has a meaning just for the
// thumb codes.
#define ON_WM_VSCROLL()                                                                     \
    AFX_MSG_ENTRY(WM_VSCROLL, AFX_SIG_CWND(OnVScroll);                                      \
                              p_->OnVScroll(LOWORD(AFX_WP), HIWORD(AFX_WP),                 \
                                            reinterpret_cast<CScrollBar*>(AFX_WND(AFX_LP))))
// wParam is the control's ID, or 0 for a menu. TRUE is returned whether the handler drew the item,
// reflected it to the control or left it to Default().
#define ON_WM_DRAWITEM()                                                                    \
    AFX_MSG_ENTRY(WM_DRAWITEM, AFX_SIG_CWND(OnDrawItem);                                    \
                      p_->OnDrawItem(static_cast<int>(AFX_WP),                              \
                                              reinterpret_cast<LPDRAWITEMSTRUCT>(AFX_LP));  \
                  c_.result = TRUE)
// The handler answers by filling in the structure. For a control of fixed item height this can
// come while the control is still being created, before any wrapper is attached to it.
#define ON_WM_MEASUREITEM()                                                                 \
    AFX_MSG_ENTRY(WM_MEASUREITEM,                                                           \
                  AFX_SIG_CWND(OnMeasureItem);                                              \
                                                                                            \
                  p_->OnMeasureItem(static_cast<int>(AFX_WP),                               \
                                    reinterpret_cast<LPMEASUREITEMSTRUCT>(AFX_LP));         \
                  c_.result = TRUE)
// Gives the owner the chance to free data tied to the item; the structure still holds the item
// data.
#define ON_WM_DELETEITEM()                                                                  \
    AFX_MSG_ENTRY(WM_DELETEITEM, AFX_SIG_CWND(OnDeleteItem);                                \
                      p_->OnDeleteItem(static_cast<int>(AFX_WP),                            \
                                                  reinterpret_cast<LPDELETEITEMSTRUCT>(AFX_LP)); \
                  c_.result = TRUE)
// The handler's -1, 0 or 1 is widened with its sign into the result, so the sort order of the two
// items survives.
#define ON_WM_COMPAREITEM()                                                                 \
    AFX_MSG_ENTRY(WM_COMPAREITEM,                                                           \
                  AFX_SIG_CWND(OnCompareItem);                                              \
                                                                                            \
                  c_.result = p_->OnCompareItem(static_cast<int>(AFX_WP),                   \
                                                reinterpret_cast<LPCOMPAREITEMSTRUCT>(AFX_LP)))
// All WM_CTLCOLORxxx messages arrive under the one entry.
#define ON_WM_CTLCOLOR()                                                                    \
    AFX_MSG_ENTRY(WM_CTLCOLOR,                                                              \
                  AFX_SIG_CWND(OnCtlColor);                                                 \
                                                                                            \
                  c_.result = reinterpret_cast<LRESULT>(p_->OnCtlColor(                     \
                      CDC::FromHandle(reinterpret_cast<HDC>(AFX_WP)), AFX_WND(AFX_LP),      \
                      c_.message - WM_CTLCOLORMSGBOX)))
// Neither parameter is unpacked, since the meaning of lParam depends on the event in the low word
// of wParam; CWnd::OnParentNotify does that test.
#define ON_WM_PARENTNOTIFY()                                                                \
    AFX_MSG_ENTRY(WM_PARENTNOTIFY, AFX_SIG_CWND(OnParentNotify);                            \
                      p_->OnParentNotify(static_cast<UINT>(AFX_WP), AFX_LP))
// The handler takes over the drop handle and has to release it with DragFinish.
#define ON_WM_DROPFILES()                                                                   \
    AFX_MSG_ENTRY(WM_DROPFILES, AFX_SIG_CWND(OnDropFiles);                                  \
                      p_->OnDropFiles(reinterpret_cast<HDROP>(AFX_WP)))
// The data can be read just while the handler runs, so copy whatever is needed later. The
// structure is not the receiver's to change or free.
#define ON_WM_COPYDATA()                                                                    \
    AFX_MSG_ENTRY(WM_COPYDATA,                                                              \
                  AFX_SIG_CWND(OnCopyData);                                                 \
                                                                                            \
                  c_.result = p_->OnCopyData(AFX_WND(AFX_WP),                               \
                                             reinterpret_cast<COPYDATASTRUCT*>(AFX_LP)))
// The first argument tells whether a dialog or a menu is idle, and the window is the dialog or the
// owner of the menu.
#define ON_WM_ENTERIDLE()                                                                   \
    AFX_MSG_ENTRY(WM_ENTERIDLE, AFX_SIG_CWND(OnEnterIdle);                                  \
                      p_->OnEnterIdle(static_cast<UINT>(AFX_WP), AFX_WND(AFX_LP)))
// FALSE objects to the end of the session; the real end is announced by ON_WM_ENDSESSION, so final
// cleanup belongs there.
#define ON_WM_QUERYENDSESSION()                                                             \
    AFX_MSG_ENTRY(WM_QUERYENDSESSION, AFX_SIG_CWND(OnQueryEndSession);                      \
                      c_.result = p_->OnQueryEndSession())
// The argument is FALSE when the session goes on after all, so test it before shutting anything
// down.
#define ON_WM_ENDSESSION()                                                                  \
    AFX_MSG_ENTRY(WM_ENDSESSION, AFX_SIG_CWND(OnEndSession);                                \
                      p_->OnEndSession(static_cast<BOOL>(AFX_WP)))
#define ON_WM_QUERYDRAGICON()                                                               \
    AFX_MSG_ENTRY(WM_QUERYDRAGICON, AFX_SIG_CWND(OnQueryDragIcon);                          \
                              c_.result = reinterpret_cast<LRESULT>(p_->OnQueryDragIcon()))
// The argument is the window that caused the change. A handler that realizes a palette must first
// check that it is not this window, or it would answer itself in a loop.
#define ON_WM_PALETTECHANGED()                                                              \
    AFX_MSG_ENTRY(WM_PALETTECHANGED, AFX_SIG_CWND(OnPaletteChanged);                        \
                      p_->OnPaletteChanged(AFX_WND(AFX_WP)))
#define ON_WM_QUERYNEWPALETTE()                                                             \
    AFX_MSG_ENTRY(WM_QUERYNEWPALETTE, AFX_SIG_CWND(OnQueryNewPalette);                      \
                      c_.result = p_->OnQueryNewPalette())
// The second argument keeps pointer width because for some events it is the address of a
// DEV_BROADCAST_HDR, and for others it is 0.
#define ON_WM_DEVICECHANGE()                                                                \
    AFX_MSG_ENTRY(WM_DEVICECHANGE, AFX_SIG_CWND(OnDeviceChange);                            \
                      c_.result = p_->OnDeviceChange(static_cast<UINT>(AFX_WP),             \
                                                                  static_cast<DWORD_PTR>(AFX_LP)))
// lParam is passed whole, as some events use it as a pointer to a settings structure.
#define ON_WM_POWERBROADCAST()                                                              \
    AFX_MSG_ENTRY(WM_POWERBROADCAST,                                                        \
                  AFX_SIG_CWND(OnPowerBroadcast);                                           \
                                                                                            \
                  c_.result = p_->OnPowerBroadcast(static_cast<UINT>(AFX_WP), AFX_LP))
// The high word of lParam mixes command and device, which the helper macros separate: 0x80010008
// gives command 1 (browser back), device 0x8000 (mouse) and key state 0x0008 (MK_CONTROL). TRUE is
// stored for each call, so the sender takes the command as processed.
#define ON_WM_APPCOMMAND()                                                                  \
    AFX_MSG_ENTRY(WM_APPCOMMAND,                                                            \
                  AFX_SIG_CWND(OnAppCommand);                                               \
                                                                                            \
                  p_->OnAppCommand(AFX_WND(AFX_WP), GET_APPCOMMAND_LPARAM(AFX_LP),          \
                                   GET_DEVICE_LPARAM(AFX_LP), GET_KEYSTATE_LPARAM(AFX_LP)); \
                  c_.result = TRUE)
// The low word is the action and the high word the affected cues: 0x00030002 is UIS_CLEAR for both
// the focus and the accelerator cues, which makes them visible. The message travels up toward the
// top-level window.
#define ON_WM_CHANGEUISTATE()                                                               \
    AFX_MSG_ENTRY(WM_CHANGEUISTATE, AFX_SIG_CWND(OnChangeUIState);                          \
                      p_->OnChangeUIState(LOWORD(AFX_WP), HIWORD(AFX_WP)))
// Same layout as ON_WM_CHANGEUISTATE, but this one travels down from the top-level window to its
// children.
#define ON_WM_UPDATEUISTATE()                                                               \
    AFX_MSG_ENTRY(WM_UPDATEUISTATE, AFX_SIG_CWND(OnUpdateUIState);                          \
                      p_->OnUpdateUIState(LOWORD(AFX_WP), HIWORD(AFX_WP)))
// Arrives for windows registered with WTSRegisterSessionNotification. The first argument is the
// event, such as a lock or unlock, and the second the session ID.
#define ON_WM_WTSSESSION_CHANGE()                                                           \
    AFX_MSG_ENTRY(WM_WTSSESSION_CHANGE, AFX_SIG_CWND(OnSessionChange);                      \
                      p_->OnSessionChange(static_cast<UINT>(AFX_WP),                        \
                                                            static_cast<UINT>(AFX_LP)))
