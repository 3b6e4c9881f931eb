// The recent URLs' passwords: one profile value per entry, named by the entry (its password
// masked) and holding the password's protected text.
#include "player/core/presentation/RecentUrls.h"

#include "WinNT_SP/Include_VS2005/TextFormat.h"
#include "WinNT_SP/Include_VS2005/TraceLog.h"
#include "platform/framework/window/CWinApp.h"
#include "player/core/settings/ProxyPassword.h"

#include <algorithm>
#include <utility>

namespace {

// Beside the framework's "Recent File List", which it rewrites whole at each save.
const wchar_t kSection[] = L"Recent URL Passwords";

// The kept values of the entries that are still in the list.
std::vector<std::pair<std::wstring, std::wstring>> KeptFor(
    CWinApp& app, const std::vector<std::wstring>& entries)
{
    std::vector<std::pair<std::wstring, std::wstring>> kept;
    for (const std::wstring& entry : entries) {
        if (entry.empty()) {
            continue;
        }
        const CString stored = app.GetProfileString(kSection, entry.c_str(), L"");
        if (!stored.IsEmpty()) {
            kept.emplace_back(entry, static_cast<LPCTSTR>(stored));
        }
    }
    return kept;
}

void WriteAll(CWinApp& app, const std::vector<std::pair<std::wstring, std::wstring>>& kept)
{
    app.WriteProfileString(kSection, nullptr, nullptr);
    for (const auto& [entry, stored] : kept) {
        app.WriteProfileString(kSection, entry.c_str(), stored.c_str());
    }
}

}  // namespace

namespace RecentUrls {

std::wstring Entry(const std::wstring& url) { return MaskURLPassword(url, true); }

std::wstring WithSecret(const std::wstring& entry, const std::wstring& secret)
{
    size_t begin = 0;
    size_t at = 0;
    if (!FindURLUserInfo(entry, 0, &begin, &at)) {
        return entry;
    }
    const std::wstring shown = entry.substr(begin, at - begin);
    if (shown == L"****") {
        return entry.substr(0, begin) + secret + entry.substr(at);
    }
    // An entry an older version kept showed the user name and kept the password alone.
    constexpr wchar_t kOlderMask[] = L":****";
    constexpr size_t kOlderMaskChars = 5;
    if (shown.size() > kOlderMaskChars &&
        shown.compare(shown.size() - kOlderMaskChars, kOlderMaskChars, kOlderMask) == 0) {
        return entry.substr(0, at - 4) + secret + entry.substr(at);
    }
    return entry;
}

void Remember(CWinApp& app, const std::wstring& url, const std::vector<std::wstring>& entries)
{
    auto kept = KeptFor(app, entries);
    const std::wstring entry = Entry(url);
    std::erase_if(kept, [&entry](const auto& item) { return item.first == entry; });
    size_t begin = 0;
    size_t at = 0;
    if (FindURLUserInfo(url, 0, &begin, &at) && at > begin) {
        std::wstring stored;
        if (ProxyPassword::Protect(url.substr(begin, at - begin), &stored)) {
            kept.emplace_back(entry, stored);
        } else {
            // Not kept in clear: the entry opens without it and the server says so.
            TraceLine(0, L"Recent URL: password not kept");
        }
    }
    WriteAll(app, kept);
}

std::wstring Target(CWinApp& app, const std::wstring& entry)
{
    const CString stored = app.GetProfileString(kSection, entry.c_str(), L"");
    if (stored.IsEmpty()) {
        return entry;
    }
    std::wstring password;
    const ProxyPassword::StoredKind kind =
        ProxyPassword::Read(static_cast<LPCTSTR>(stored), &password);
    // Only a protected text is ever written here: a clear one is not taken.
    if (kind != ProxyPassword::StoredKind::kProtected) {
        TraceLine(0, L"Recent URL: password not readable");
        return entry;
    }
    return WithSecret(entry, password);
}

void Forget(CWinApp& app, const std::wstring& entry)
{
    app.WriteProfileString(kSection, entry.c_str(), nullptr);
}

}  // namespace RecentUrls
