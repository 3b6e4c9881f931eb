// The copy of a damaged settings file as it is kept for good: no proxy password in clear and no
// address's user info in it, whatever the file's encoding and however its elements are written,
// and the rest as it was, byte for byte; or, where that cannot be made sure of, a copy only its
// user reads back (ProtectedCopy.h).
#pragma once

#include <string>
#include <vector>

namespace SettingsFileCopy {

// The file's bytes (UTF-8 with or without a byte-order mark, UTF-16 of either byte order with or
// without one, or any other encoding that writes its markup in ASCII; damaged or cut anywhere)
// with each "Password" element's text held in clear protected (ProxyPassword.h), or left out
// when it cannot be read as text or the system cannot protect it now, and the user info of every
// address masked ("****"). Where the system's XML reader reads the result and still finds an
// address (written so that no text pattern sees it: a character reference for the "@"), the copy
// is the reader's document with it masked. Then every known secret, and every password and user
// info read in the file (added to found), is blanked wherever its bytes stand, in any of those
// encodings, as written or escaped.
// True when the result may be kept in clear: its markup reads whole (cut short at most), so no
// password can stand in it unread, and no secret too short to blank stands in it. False: the
// copy is kept only protected.
bool ProtectSecrets(std::string* bytes, const std::vector<std::wstring>& known,
                    std::vector<std::wstring>* found);
// A piece of a settings file's text (a line a parse error quotes) read as the copy's check
// reads a file: true when a password may stand in it where no masking by element finds it.
bool MayHideSecret(const std::wstring& text);

}  // namespace SettingsFileCopy
