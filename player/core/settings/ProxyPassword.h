// The proxy password as the settings file keeps it: protected for the user with the system's
// data protection, so that neither the file, its backup nor a copy sent along with a problem
// report gives it away. Older files hold it in clear; those are still read.
#pragma once

#include <windows.h>
#include <wincrypt.h>

#include <string>

namespace ProxyPassword {

enum class StoredKind {
    kEmpty,
    kClear,       // an older file's text as typed
    kProtected,   // read back
    kUnreadable,  // protected by another user or on another computer, or damaged
    kUnavailable, // not read now (no crypt32, or a passing refusal): to be kept as it is
};

// What the stored text of a protected password begins with.
constexpr wchar_t kStoredPrefix[] = L"dpapi:";

// The stored text of a password: "dpapi:" and the base64 of the protected blob; empty for an
// empty password. False, with stored empty, when the system cannot protect it now (traced).
bool Protect(const std::wstring& password, std::wstring* stored);
// What a stored text holds; password receives the password (empty unless kClear or kProtected).
StoredKind Read(const std::wstring& stored, std::wstring* password);

// Other bytes protected the same way for another use, tied to it by its own name (a blob of one
// use does not read back as another's): the stored text as Protect gives it; false, with stored
// empty, when the system cannot protect them now.
bool ProtectBytes(const std::string& bytes, const char* use, std::wstring* stored);
// The bytes of such a stored text: kProtected with them read back, else kUnreadable or
// kUnavailable as Read tells them (a text without the prefix is kUnreadable here).
StoredKind ReadBytes(const std::wstring& stored, const char* use, std::string* bytes);

// The system's calls the protection goes through, put in place of crypt32's by tests to drive
// its failures; bound false stands for crypt32 not loading. Null restores crypt32's.
struct CryptCalls {
    bool bound;
    decltype(&CryptProtectData) protect;
    decltype(&CryptUnprotectData) unprotect;
};
void SetCryptCalls(const CryptCalls* calls);

}  // namespace ProxyPassword
