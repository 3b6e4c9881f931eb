// The recent-file list's entries for URLs: an entry shows the URL with its user info masked, and
// the user info itself is kept beside the list, protected for the user as the proxy password is,
// so that the entry still opens after a restart while no file or registry value holds it in
// clear.
#pragma once

#include <string>
#include <vector>

class CWinApp;

namespace RecentUrls {

// The entry the list shows and keeps for an opened URL.
std::wstring Entry(const std::wstring& url);
// The entry with what is kept for it put back in place of its mask: the user info, or the
// password of an entry an older version kept ("user:****@"); the entry itself when it has no
// mask to fill.
std::wstring WithSecret(const std::wstring& entry, const std::wstring& secret);

// Keeps the user info of an opened URL (none for a URL without one) under its entry, in the
// application's profile; the passwords of entries no longer in the list are dropped.
void Remember(CWinApp& app, const std::wstring& url, const std::vector<std::wstring>& entries);
// The URL an entry opens: with its user info back when it is kept and can be read here.
std::wstring Target(CWinApp& app, const std::wstring& entry);
// Drops what is kept for an entry that left the list.
void Forget(CWinApp& app, const std::wstring& entry);

}  // namespace RecentUrls
