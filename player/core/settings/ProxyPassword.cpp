// The proxy password's protected form (see ProxyPassword.h): crypt32 bound at the first use,
// the blob tied to its use by an entropy of its own and kept as base64 text. A blob refused as
// another user's or computer's, or as damaged, reads as unreadable; any other refusal, or no
// crypt32 at all, as unavailable, so that the caller keeps the stored text for a later start.
#include "player/core/settings/ProxyPassword.h"

#include "WinNT_SP/Include_VS2005/DynLoadFuncs.h"
#include "WinNT_SP/Include_VS2005/TraceLog.h"

#include <windows.h>
#include <wincrypt.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Bound on the first stored password: loading crypt32 at every start costs start-up time under
// Wine, and most users keep no proxy password.
DynLoadFuncs g_protect("CryptProtectData", L"crypt32.dll", DLF_FIRST);
DynLoadFuncs g_unprotect("CryptUnprotectData", L"crypt32.dll", DLF_MIDDLE);
DynLoadFuncs g_toText("CryptBinaryToStringW", L"crypt32.dll", DLF_MIDDLE);
DynLoadFuncs g_fromText("CryptStringToBinaryW", L"crypt32.dll", DLF_LAST);
bool BindCrypt32()
{
    return g_protect.BindOnce(L"Proxy password");
}

const ProxyPassword::CryptCalls* g_calls = nullptr;

using ProtectFn = decltype(&CryptProtectData);
using UnprotectFn = decltype(&CryptUnprotectData);
using ToTextFn = decltype(&CryptBinaryToStringW);
using FromTextFn = decltype(&CryptStringToBinaryW);

const wchar_t* const kPrefix = ProxyPassword::kStoredPrefix;
constexpr size_t kPrefixChars = sizeof ProxyPassword::kStoredPrefix / sizeof(wchar_t) - 1;

// Ties the blobs to their use: another program's protected data, or this one's of another use,
// does not read back.
const char kPasswordUse[] = "Orvane Presentation Player proxy password";

DATA_BLOB EntropyBlob(const char* use)
{
    DATA_BLOB entropy{};
    entropy.cbData = static_cast<DWORD>(std::strlen(use));
    entropy.pbData = reinterpret_cast<BYTE*>(const_cast<char*>(use));
    return entropy;
}

bool Bound()
{
    // The base64 calls stay crypt32's.
    return g_calls != nullptr ? g_calls->bound && BindCrypt32() : BindCrypt32();
}

ProtectFn ProtectCall()
{
    return g_calls != nullptr ? g_calls->protect : g_protect.As<ProtectFn>();
}

UnprotectFn UnprotectCall()
{
    return g_calls != nullptr ? g_calls->unprotect : g_unprotect.As<UnprotectFn>();
}

// The refusals that mean the blob will never read here: another user's or computer's key, or
// data that is not (or no longer) a blob of this use.
bool NeverReadable(DWORD error)
{
    return error == ERROR_INVALID_DATA || error == static_cast<DWORD>(NTE_BAD_KEY_STATE) ||
           error == static_cast<DWORD>(NTE_BAD_DATA);
}

void Wipe(void* data, size_t bytes)
{
    if (data != nullptr && bytes > 0) {
        SecureZeroMemory(data, bytes);
    }
}

}  // namespace

namespace ProxyPassword {

namespace {

bool ProtectBlob(const BYTE* data, size_t size, const char* use, std::wstring* stored)
{
    stored->clear();
    if (size == 0) {
        return true;
    }
    DATA_BLOB clear{};
    clear.cbData = static_cast<DWORD>(size);
    clear.pbData = const_cast<BYTE*>(data);
    DATA_BLOB entropy = EntropyBlob(use);
    DATA_BLOB sealed{};
    if (!Bound()) {
        TraceLine(0, L"%hs not protected: crypt32 not at hand", use);
        return false;
    }
    if (!ProtectCall()(&clear, nullptr, &entropy, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN,
                       &sealed)) {
        TraceLine(0, L"%hs not protected (error %u)", use, GetLastError());
        return false;
    }
    std::wstring& text = *stored;
    DWORD chars = 0;
    const DWORD flags = CRYPT_STRING_BASE64 | CRYPT_STRING_NOCRLF;
    const ToTextFn toText = g_toText.As<ToTextFn>();
    if (toText(sealed.pbData, sealed.cbData, flags, nullptr, &chars) && chars > 0) {
        std::vector<wchar_t> base64(chars);
        if (toText(sealed.pbData, sealed.cbData, flags, base64.data(), &chars)) {
            text.assign(kPrefix);
            text.append(base64.data(), chars);
        }
    }
    LocalFree(sealed.pbData);
    if (text.empty()) {
        TraceLine(0, L"%hs not encoded", use);
        return false;
    }
    return true;
}

// The clear bytes of a stored text that begins with the prefix, handed to `take` while they
// are at hand (wiped afterwards).
template <class Take>
StoredKind ReadBlob(const std::wstring& stored, const char* use, Take take)
{
    const wchar_t* base64 = stored.c_str() + kPrefixChars;
    const DWORD base64Chars = static_cast<DWORD>(stored.size() - kPrefixChars);
    DWORD bytes = 0;
    if (base64Chars == 0) {
        return StoredKind::kUnreadable;
    }
    if (!Bound()) {
        return StoredKind::kUnavailable;
    }
    const FromTextFn fromText = g_fromText.As<FromTextFn>();
    if (!fromText(base64, base64Chars, CRYPT_STRING_BASE64, nullptr, &bytes, nullptr, nullptr) ||
        bytes == 0) {
        return StoredKind::kUnreadable;
    }
    std::vector<BYTE> blob(bytes);
    if (!fromText(base64, base64Chars, CRYPT_STRING_BASE64, blob.data(), &bytes, nullptr,
                  nullptr)) {
        return StoredKind::kUnreadable;
    }
    DATA_BLOB sealed{};
    sealed.cbData = bytes;
    sealed.pbData = blob.data();
    DATA_BLOB entropy = EntropyBlob(use);
    DATA_BLOB clear{};
    if (!UnprotectCall()(&sealed, nullptr, &entropy, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN,
                         &clear)) {
        const DWORD error = GetLastError();
        if (NeverReadable(error)) {
            return StoredKind::kUnreadable;
        }
        TraceLine(0, L"%hs not unprotected now (error %u): kept", use, error);
        return StoredKind::kUnavailable;
    }
    const bool taken = take(clear.pbData, clear.cbData);
    Wipe(clear.pbData, clear.cbData);
    LocalFree(clear.pbData);
    return taken ? StoredKind::kProtected : StoredKind::kUnreadable;
}

bool HasPrefix(const std::wstring& stored)
{
    return stored.compare(0, kPrefixChars, kPrefix) == 0;
}

}  // namespace

bool Protect(const std::wstring& password, std::wstring* stored)
{
    return ProtectBlob(reinterpret_cast<const BYTE*>(password.data()),
                       password.size() * sizeof(wchar_t), kPasswordUse, stored);
}

StoredKind Read(const std::wstring& stored, std::wstring* password)
{
    password->clear();
    if (stored.empty()) {
        return StoredKind::kEmpty;
    }
    if (!HasPrefix(stored)) {
        *password = stored;
        return StoredKind::kClear;
    }
    return ReadBlob(stored, kPasswordUse, [password](const BYTE* data, DWORD size) {
        if (size % sizeof(wchar_t) != 0 || size == 0) {
            return false;
        }
        password->assign(reinterpret_cast<const wchar_t*>(data), size / sizeof(wchar_t));
        return true;
    });
}

bool ProtectBytes(const std::string& bytes, const char* use, std::wstring* stored)
{
    return ProtectBlob(reinterpret_cast<const BYTE*>(bytes.data()), bytes.size(), use, stored);
}

StoredKind ReadBytes(const std::wstring& stored, const char* use, std::string* bytes)
{
    bytes->clear();
    if (!HasPrefix(stored)) {
        return StoredKind::kUnreadable;
    }
    return ReadBlob(stored, use, [bytes](const BYTE* data, DWORD size) {
        bytes->assign(reinterpret_cast<const char*>(data), size);
        return size > 0;
    });
}

void SetCryptCalls(const CryptCalls* calls)
{
    g_calls = calls;
}

}  // namespace ProxyPassword
