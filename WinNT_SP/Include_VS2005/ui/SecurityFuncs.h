// The security functions of the diagnostic dump, bound at run time from Advapi32.dll: the main
// set as one table and CheckTokenMembership on its own, each with its binding result.
#pragma once

#include "WinNT_SP/Include_VS2005/DynLoadFuncs.h"
#include "WinNT_SP/Include_VS2005/ErrInfo.h"

#include <windows.h>
#include <aclapi.h>

// Holds typed access to a set of Advapi32 functions that are looked up at run time, so a missing
// one shows up as an error record instead of stopping the program from loading. The constructor
// binds the main set through its first record and CheckTokenMembership through its own, each
// filling a separate ERR_INFO. Users construct one object, ask BindError, and call through the
// accessors only when it returns null. BindError covers both bindings, so a failure of either one
// stops every dump that checks it. The pointer types must match the system's signatures exactly,
// since As<> takes the type on the caller's word.
class SecurityFuncs {
public:
    SecurityFuncs();  // binds both tables
    ~SecurityFuncs();
    // The records unlink themselves when destroyed, so each set of them belongs to exactly one
    // object.
    SecurityFuncs(const SecurityFuncs&) = delete;
    SecurityFuncs& operator=(const SecurityFuncs&) = delete;

    // The error of the main set when it did not bind, else of CheckTokenMembership, else null.
    const ERR_INFO* BindError() const;

    using GetNamedSecurityInfoFn = DWORD(WINAPI*)(LPCWSTR, SE_OBJECT_TYPE, SECURITY_INFORMATION,
                                                  PSID*, PSID*, PACL*, PACL*,
                                                  PSECURITY_DESCRIPTOR*);
    using SetNamedSecurityInfoFn = DWORD(WINAPI*)(LPWSTR, SE_OBJECT_TYPE, SECURITY_INFORMATION,
                                                  PSID, PSID, PACL, PACL);
    using GetSecurityDescriptorControlFn = BOOL(WINAPI*)(PSECURITY_DESCRIPTOR,
                                                         PSECURITY_DESCRIPTOR_CONTROL, LPDWORD);
    using OpenProcessTokenFn = BOOL(WINAPI*)(HANDLE, DWORD, PHANDLE);
    using GetTokenInformationFn = BOOL(WINAPI*)(HANDLE, TOKEN_INFORMATION_CLASS, LPVOID, DWORD,
                                                PDWORD);
    using AllocateAndInitializeSidFn = BOOL(WINAPI*)(PSID_IDENTIFIER_AUTHORITY, BYTE, DWORD,
                                                     DWORD, DWORD, DWORD, DWORD, DWORD, DWORD,
                                                     DWORD, PSID*);
    using FreeSidFn = PVOID(WINAPI*)(PSID);
    using EqualSidFn = BOOL(WINAPI*)(PSID, PSID);
    using GetAceFn = BOOL(WINAPI*)(PACL, DWORD, LPVOID*);
    using LookupAccountSidFn = BOOL(WINAPI*)(LPCWSTR, PSID, LPWSTR, LPDWORD, LPWSTR, LPDWORD,
                                             PSID_NAME_USE);
    using CheckTokenMembershipFn = BOOL(WINAPI*)(HANDLE, PSID, PBOOL);

    // Returns the pointer without calling it, hence the two pairs of parentheses at the call site:
    // funcs.GetNamedSecurityInfoW()(...). The accessors carry the API names so that such calls
    // read like direct ones.
    GetNamedSecurityInfoFn GetNamedSecurityInfoW() const
    {
        return m_getNamedSecurityInfo.As<GetNamedSecurityInfoFn>();
    }
    GetSecurityDescriptorControlFn GetSecurityDescriptorControl() const
    {
        return m_getSecurityDescriptorControl.As<GetSecurityDescriptorControlFn>();
    }
    OpenProcessTokenFn OpenProcessToken() const
    {
        return m_openProcessToken.As<OpenProcessTokenFn>();
    }
    GetTokenInformationFn GetTokenInformation() const
    {
        return m_getTokenInformation.As<GetTokenInformationFn>();
    }
    AllocateAndInitializeSidFn AllocateAndInitializeSid() const
    {
        return m_allocateAndInitializeSid.As<AllocateAndInitializeSidFn>();
    }
    FreeSidFn FreeSid() const { return m_freeSid.As<FreeSidFn>(); }
    GetAceFn GetAce() const { return m_getAce.As<GetAceFn>(); }
    LookupAccountSidFn LookupAccountSidW() const
    {
        return m_lookupAccountSid.As<LookupAccountSidFn>();
    }
    CheckTokenMembershipFn CheckTokenMembership() const
    {
        return m_checkTokenMembership.As<CheckTokenMembershipFn>();
    }

    // A kind of ERRK_EMPTY after construction means that the binding succeeded; BindError tests
    // exactly this.
    ERR_INFO m_mainError;
    ERR_INFO m_checkError;

private:
    // The order matters: members are constructed from top to bottom and destroyed in reverse. The
    // constructor calls Load on this record alone for the whole main set, so a further function
    // belongs between the DLF_FIRST and DLF_LAST records, marked DLF_MIDDLE.
    DynLoadFuncs m_getNamedSecurityInfo{"GetNamedSecurityInfoW", L"Advapi32.dll", DLF_FIRST};
    DynLoadFuncs m_setNamedSecurityInfo{"SetNamedSecurityInfoW", L"Advapi32.dll", DLF_MIDDLE};
    DynLoadFuncs m_getSecurityDescriptorControl{"GetSecurityDescriptorControl", L"Advapi32.dll",
                                                DLF_MIDDLE};
    DynLoadFuncs m_openProcessToken{"OpenProcessToken", L"Advapi32.dll", DLF_MIDDLE};
    DynLoadFuncs m_getTokenInformation{"GetTokenInformation", L"Advapi32.dll", DLF_MIDDLE};
    DynLoadFuncs m_allocateAndInitializeSid{"AllocateAndInitializeSid", L"Advapi32.dll",
                                            DLF_MIDDLE};
    DynLoadFuncs m_freeSid{"FreeSid", L"Advapi32.dll", DLF_MIDDLE};
    DynLoadFuncs m_equalSid{"EqualSid", L"Advapi32.dll", DLF_MIDDLE};
    DynLoadFuncs m_getAce{"GetAce", L"Advapi32.dll", DLF_MIDDLE};
    DynLoadFuncs m_lookupAccountSid{"LookupAccountSidW", L"Advapi32.dll", DLF_LAST};
    // Stands outside the main set with its own Load call, so its failure is recorded in
    // m_checkError and leaves m_mainError untouched.
    DynLoadFuncs m_checkTokenMembership{"CheckTokenMembership", L"Advapi32.dll", DLF_SINGLE};
};
