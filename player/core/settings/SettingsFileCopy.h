// The copy of a damaged settings file as it is kept for good: no proxy password in clear and no
// address's user info in it, whatever the file's encoding and however its elements are written,
// and the rest as it was, byte for byte.
#pragma once

#include <string>

namespace SettingsFileCopy {

// The file's bytes (UTF-8 with or without a byte-order mark, UTF-16 of either byte order with or
// without one, or any other encoding that writes its markup in ASCII; damaged or cut anywhere)
// with each "Password" element's text held in clear protected (ProxyPassword.h), or left out
// when it cannot be read as text or the system cannot protect it now, and the user info of every
// address masked ("****"). Where the system's XML reader reads the result and still finds either
// (written so that no text pattern sees it: a character reference for the "@"), the copy is the
// reader's document with those protected and masked. True when the bytes changed.
bool ProtectSecrets(std::string* bytes);

}  // namespace SettingsFileCopy
