// A damaged settings file's copy in protected form (see ProtectedCopy.h). bcrypt is bound at
// the first such copy: most starts make none. The bytes run through one AES-CBC chain from the
// head's vector, padded at their end, so the pieces a copy is written in do not show in it.
#include "player/core/settings/ProtectedCopy.h"

#include "WinNT_SP/Include_VS2005/DynLoadFuncs.h"
#include "WinNT_SP/Include_VS2005/TraceLog.h"
#include "platform/base/Base64.h"
#include "player/core/settings/ProxyPassword.h"

#include <windows.h>
#include <bcrypt.h>

#include <algorithm>
#include <cstring>

namespace {

DynLoadFuncs g_open("BCryptOpenAlgorithmProvider", L"bcrypt.dll", DLF_FIRST);
DynLoadFuncs g_setProperty("BCryptSetProperty", L"bcrypt.dll", DLF_MIDDLE);
DynLoadFuncs g_makeKey("BCryptGenerateSymmetricKey", L"bcrypt.dll", DLF_MIDDLE);
DynLoadFuncs g_encrypt("BCryptEncrypt", L"bcrypt.dll", DLF_MIDDLE);
DynLoadFuncs g_decrypt("BCryptDecrypt", L"bcrypt.dll", DLF_MIDDLE);
DynLoadFuncs g_random("BCryptGenRandom", L"bcrypt.dll", DLF_MIDDLE);
DynLoadFuncs g_dropKey("BCryptDestroyKey", L"bcrypt.dll", DLF_MIDDLE);
DynLoadFuncs g_close("BCryptCloseAlgorithmProvider", L"bcrypt.dll", DLF_LAST);

bool BindBcrypt()
{
    return g_open.BindOnce(L"Protected copy");
}

// Ties the copy's key to its use (ProxyPassword::ProtectBytes).
const char kKeyUse[] = "Orvane Presentation Player settings copy";
const char kKeyLine[] = "key=";
const char kVectorLine[] = "iv=";
constexpr size_t kKeyBytes = 32;
constexpr size_t kBlock = 16;
// 57 bytes make a base64 line of 76 characters.
constexpr size_t kLineBytes = 57;

// One line of the copy (without its CR LF) from at; at moves past it. False at the text's end.
bool NextLine(const std::string& text, size_t* at, std::string* line)
{
    if (*at >= text.size()) {
        return false;
    }
    const size_t end = text.find('\n', *at);
    const size_t stop = end == std::string::npos ? text.size() : end;
    line->assign(text, *at, stop - *at);
    if (!line->empty() && line->back() == '\r') {
        line->pop_back();
    }
    *at = end == std::string::npos ? text.size() : end + 1;
    return true;
}

void AppendLines(const std::string& bytes, size_t whole, std::string* text)
{
    for (size_t i = 0; i < whole; i += kLineBytes) {
        AppendBase64(bytes.data() + i, std::min(kLineBytes, whole - i), text);
        text->append("\r\n");
    }
}

}  // namespace

namespace ProtectedCopy {

const char kHead[] =
    "Orvane Presentation Player: a damaged settings file that may hold a password in clear, "
    "kept protected. Only the Windows user who kept it can read it back, on this computer.";

// The AES key and the chain's vector, with the provider they were made by.
class Cipher {
public:
    BCRYPT_ALG_HANDLE algorithm = nullptr;
    BCRYPT_KEY_HANDLE key = nullptr;
    UCHAR vector[kBlock] = {};

    ~Cipher()
    {
        if (key != nullptr) {
            g_dropKey.As<decltype(&BCryptDestroyKey)>()(key);
        }
        if (algorithm != nullptr) {
            g_close.As<decltype(&BCryptCloseAlgorithmProvider)>()(algorithm, 0);
        }
    }

    // A provider of AES in CBC mode and a key from keyBytes; false when bcrypt has none.
    bool Make(const UCHAR* keyBytes)
    {
        if (!BindBcrypt()) {
            return false;
        }
        static const wchar_t kChain[] = BCRYPT_CHAIN_MODE_CBC;
        NTSTATUS status = g_open.As<decltype(&BCryptOpenAlgorithmProvider)>()(
            &algorithm, BCRYPT_AES_ALGORITHM, nullptr, 0);
        if (BCRYPT_SUCCESS(status)) {
            status = g_setProperty.As<decltype(&BCryptSetProperty)>()(
                algorithm, BCRYPT_CHAINING_MODE,
                reinterpret_cast<PUCHAR>(const_cast<wchar_t*>(kChain)), sizeof kChain, 0);
        }
        if (BCRYPT_SUCCESS(status)) {
            status = g_makeKey.As<decltype(&BCryptGenerateSymmetricKey)>()(
                algorithm, &key, nullptr, 0, const_cast<UCHAR*>(keyBytes), kKeyBytes, 0);
        }
        if (!BCRYPT_SUCCESS(status)) {
            TraceLine(0, L"Protected copy: no AES cipher (0x%08X)", static_cast<unsigned>(status));
            return false;
        }
        return true;
    }

    // The chain over size bytes (a whole number of blocks unless padded): cipher text or clear
    // text appended to out, the vector moved on to the chain's last cipher block.
    bool Run(bool encrypt, const UCHAR* data, size_t size, bool padded, std::string* out)
    {
        if (size == 0 && !padded) {
            return true;
        }
        UCHAR next[kBlock];
        if (!encrypt) {
            std::memcpy(next, data + size - kBlock, kBlock);
        }
        const size_t at = out->size();
        out->resize(at + size + kBlock);
        ULONG written = 0;
        UCHAR vector[kBlock];
        std::memcpy(vector, this->vector, kBlock);
        const auto call = encrypt ? g_encrypt.As<decltype(&BCryptEncrypt)>()
                                  : g_decrypt.As<decltype(&BCryptDecrypt)>();
        const NTSTATUS status =
            call(key, const_cast<UCHAR*>(data), static_cast<ULONG>(size), nullptr, vector, kBlock,
                 reinterpret_cast<UCHAR*>(out->data() + at), static_cast<ULONG>(size + kBlock),
                 &written, padded ? BCRYPT_BLOCK_PADDING : 0);
        if (!BCRYPT_SUCCESS(status)) {
            out->resize(at);
            TraceLine(0, L"Protected copy: the cipher failed (0x%08X)",
                      static_cast<unsigned>(status));
            return false;
        }
        out->resize(at + written);
        // Kept by hand: whether the call moves the vector on differs between systems.
        std::memcpy(this->vector,
                    encrypt ? reinterpret_cast<const UCHAR*>(out->data() + out->size() - kBlock)
                            : next,
                    kBlock);
        return true;
    }
};

Writer::Writer() = default;

Writer::~Writer()
{
    if (!m_plainRest.empty()) {
        SecureZeroMemory(m_plainRest.data(), m_plainRest.size());
    }
}

bool Writer::Start(std::string* text)
{
    text->clear();
    UCHAR key[kKeyBytes];
    auto cipher = std::make_unique<Cipher>();
    bool made = BindBcrypt() &&
                BCRYPT_SUCCESS(g_random.As<decltype(&BCryptGenRandom)>()(
                    nullptr, key, kKeyBytes, BCRYPT_USE_SYSTEM_PREFERRED_RNG)) &&
                BCRYPT_SUCCESS(g_random.As<decltype(&BCryptGenRandom)>()(
                    nullptr, cipher->vector, kBlock, BCRYPT_USE_SYSTEM_PREFERRED_RNG)) &&
                cipher->Make(key);
    std::wstring stored;
    if (made) {
        made = ProxyPassword::ProtectBytes(std::string(reinterpret_cast<char*>(key), kKeyBytes),
                                           kKeyUse, &stored);
    }
    SecureZeroMemory(key, sizeof key);
    if (!made) {
        return false;
    }
    text->append(kHead).append("\r\n").append(kKeyLine);
    text->append(stored.begin(), stored.end());  // "dpapi:" and base64: ASCII
    text->append("\r\n").append(kVectorLine);
    AppendBase64(cipher->vector, kBlock, text);
    text->append("\r\n");
    m_cipher = std::move(cipher);
    return true;
}

bool Writer::Piece(const char* data, size_t size, bool last, std::string* text)
{
    text->clear();
    if (!m_cipher) {
        return false;
    }
    m_plainRest.append(data, size);
    const size_t whole = last ? m_plainRest.size() : m_plainRest.size() / kBlock * kBlock;
    const bool run = m_cipher->Run(true, reinterpret_cast<const UCHAR*>(m_plainRest.data()), whole,
                                   last, &m_cipherRest);
    SecureZeroMemory(m_plainRest.data(), whole);
    m_plainRest.erase(0, whole);
    if (!run) {
        return false;
    }
    const size_t lines = last ? m_cipherRest.size() : m_cipherRest.size() / kLineBytes * kLineBytes;
    AppendLines(m_cipherRest, lines, text);
    m_cipherRest.erase(0, lines);
    return true;
}

bool Read(const std::string& copy, std::string* bytes)
{
    bytes->clear();
    size_t at = 0;
    std::string line;
    if (!NextLine(copy, &at, &line) || line != kHead || !NextLine(copy, &at, &line) ||
        line.compare(0, std::strlen(kKeyLine), kKeyLine) != 0) {
        return false;
    }
    std::string key;
    const std::wstring stored(line.begin() + std::strlen(kKeyLine), line.end());
    if (ProxyPassword::ReadBytes(stored, kKeyUse, &key) != ProxyPassword::StoredKind::kProtected ||
        key.size() != kKeyBytes) {
        return false;
    }
    Cipher cipher;
    std::string vector;
    const bool made = cipher.Make(reinterpret_cast<const UCHAR*>(key.data()));
    SecureZeroMemory(key.data(), key.size());
    if (!made || !NextLine(copy, &at, &line) ||
        line.compare(0, std::strlen(kVectorLine), kVectorLine) != 0 ||
        !AppendFromBase64(line.data() + std::strlen(kVectorLine),
                          line.size() - std::strlen(kVectorLine), &vector) ||
        vector.size() != kBlock) {
        return false;
    }
    std::memcpy(cipher.vector, vector.data(), kBlock);
    std::string sealed;
    while (NextLine(copy, &at, &line)) {
        if (!AppendFromBase64(line.data(), line.size(), &sealed)) {
            return false;
        }
    }
    if (sealed.empty() || sealed.size() % kBlock != 0) {
        return false;
    }
    return cipher.Run(false, reinterpret_cast<const UCHAR*>(sealed.data()), sealed.size(), true,
                      bytes);
}

}  // namespace ProtectedCopy
