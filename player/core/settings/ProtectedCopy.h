// A copy of a damaged settings file kept in protected form, for a file that may hold a password
// no one can find in it: a line that says what it is, a key of its own protected for the user
// as the proxy password is (ProxyPassword.h), and the file's bytes encrypted with that key (AES
// through the system's bcrypt: the system's data protection alone takes a minute for 100 MB
// under Wine) as base64 lines. Only the user who kept it reads it back, on this computer.
#pragma once

#include "WinNT_SP/Include_VS2005/SettingsStore.h"

#include <cstddef>
#include <memory>
#include <string>

namespace ProtectedCopy {

// The copy's first line.
extern const char kHead[];

// The key and the chain of a copy's cipher.
class Cipher;

// Writes a copy piece by piece: Start, then Piece for each piece of the file in order, the
// last one saying so.
class Writer final : public CopyProtection {
public:
    Writer();
    ~Writer() override;
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    // The copy's head with a new key; false when the system cannot protect it now (traced).
    bool Start(std::string* text) override;
    // The text that follows for the next piece of the file's bytes (last: the file ends with
    // it); false when the cipher failed (traced).
    bool Piece(const char* data, size_t size, bool last, std::string* text) override;

private:
    std::unique_ptr<Cipher> m_cipher;
    std::string m_plainRest;   // less than a block, waiting for the next piece
    std::string m_cipherRest;  // less than a line, waiting for the next piece
};

// The file's bytes a copy holds; false for a text that is no such copy or does not read back
// here (another user's or computer's, or damaged).
bool Read(const std::string& copy, std::string* bytes);

}  // namespace ProtectedCopy
