// The proxy password as the settings file keeps it: protected for the user with the system's
// data protection, so that neither the file, its backup nor a copy sent along with a problem
// report gives it away. Older files hold it in clear; those are still read.
#pragma once

#include <string>

namespace ProxyPassword {

enum class StoredKind {
    kEmpty,
    kClear,       // an older file's text as typed
    kProtected,   // read back
    kUnreadable,  // protected by another user or on another computer, or damaged
};

// The stored text of a password: "dpapi:" and the base64 of the protected blob; empty for an
// empty password, and when the system refuses to protect it (traced).
std::wstring Protect(const std::wstring& password);
// What a stored text holds; password receives the password (empty unless kClear or kProtected).
StoredKind Read(const std::wstring& stored, std::wstring* password);

}  // namespace ProxyPassword
