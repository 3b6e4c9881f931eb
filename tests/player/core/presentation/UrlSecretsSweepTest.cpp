// Every form of an address with a password, swept: schemes, what follows the scheme's colon,
// user names, and passwords made from a table of characters (digits first or not, then a mark
// an address may hold unencoded: "/", "#", "?", "@", a tab, a line end...). The oracle: no text
// the player makes of an address (the masked address its title, dialogs and trace show, the
// check's refusal, the recent-file entry, the Open URL list's entry, the path a mistyped
// address becomes, the command line's message) holds any part of the password; and an address
// the check lets through is read with the host and password it was typed with.
#include "WinNT_SP/Include_VS2005/FileSystem.h"
#include "WinNT_SP/Include_VS2005/TextFormat.h"
#include "player/core/presentation/RecentUrls.h"
#include "player/core/presentation/UrlCheck.h"
#include "player/core/program/CmdLineParams.h"
#include "tests/support/AddressForms.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

std::string Narrow(const std::wstring& text)
{
    std::string out;
    for (const wchar_t c : text) {
        out += c >= 0x20 && c < 0x7F ? static_cast<char>(c) : '?';
    }
    return out;
}

std::wstring Replaced(std::wstring text, const std::wstring& what, const std::wstring& by)
{
    for (size_t at = text.find(what); at != std::wstring::npos;
         at = text.find(what, at + by.size())) {
        text.replace(at, what.size(), by);
    }
    return text;
}

TEST(UrlSecretsSweep, NoTextOfAnAddressHoldsItsPassword)
{
    const wchar_t* const schemes[] = {L"http", L"HTTPS", L"mms", L"rtsp", L"vexohttp", L"VexoMms"};
    const wchar_t* const joints[] = {L"://", L":\\\\", L":/", L":"};
    const wchar_t* const users[] = {L"ann", L"u16", L"bob@corp.example", L"CORP\\alice"};
    const wchar_t* const digits[] = {L"", L"7", L"20245", L"123456"};
    const wchar_t* const marks[] = {L"",   L"/",  L"#", L"?",  L"@",   L":",  L"\t",
                                    L"\n", L"\r", L" ", L"\\", L"%2F", L"\"", L"&"};
    const wchar_t* const places[] = {L"host.example/t.wmv", L"host.example:8080/t.wmv?id=3"};
    int addresses = 0;
    int giveAway = 0;
    int wrongHost = 0;
    for (const wchar_t* scheme : schemes) {
        for (const wchar_t* joint : joints) {
            for (const wchar_t* user : users) {
                for (const wchar_t* number : digits) {
                    for (const wchar_t* mark : marks) {
                        for (const wchar_t* place : places) {
                            ++addresses;
                            const std::wstring tail = L"Rw" + std::to_wstring(addresses) + L"Zq";
                            const std::wstring password = number + std::wstring(mark) + tail;
                            const std::wstring url = scheme + std::wstring(joint) + user + L":" +
                                                     password + L"@" + place;
                            std::vector<std::wstring> secrets = {tail, password};
                            if (std::wcslen(number) >= 5) {
                                secrets.emplace_back(number);
                            }
                            // What the program makes of the address.
                            std::vector<std::pair<const char*, std::wstring>> texts;
                            const std::wstring shown = UrlCheck::MaskURLPassword(url);
                            texts.emplace_back("the address shown and traced", shown);
                            const std::wstring refusal = UrlCheck::CheckURL(url);
                            texts.emplace_back("the refusal", refusal);
                            const bool plain =
                                password.find_first_of(L"/?#@") == std::wstring::npos;
                            if (refusal.empty()) {
                                texts.emplace_back("the title",
                                                   UrlCheck::GetURLFileName(shown, false) + L" (" +
                                                       shown + L")");
                                texts.emplace_back("the recent file", RecentUrls::Entry(url));
                                texts.emplace_back("the Open URL list",
                                                   UrlCheck::WithoutURLUserInfo(url));
                                UrlCheck::UrlParts parts;
                                const bool read = UrlCheck::ParseUrl(url, true, &parts);
                                if (plain && (!read || parts.host != L"host.example" ||
                                              parts.password !=
                                                  Replaced(password, L"%2F", L"/"))) {
                                    ++wrongHost;
                                    ADD_FAILURE() << Narrow(url) << " is read with host "
                                                  << Narrow(parts.host);
                                }
                            }
                            if (!UrlCheck::NamesURL(url) && !UrlCheck::IsSupportedURL(url)) {
                                texts.emplace_back(
                                    "the missing file",
                                    UrlCheck::MaskURLPassword(GetFullFilePath(url.c_str())));
                            }
                            const wchar_t* const argv[] = {L"QVP.exe", url.c_str(), L"/bad"};
                            CmdLineParams line;
                            std::wstring lineError;
                            line.Parse(3, argv, &lineError);
                            texts.emplace_back("the command line's message", lineError);
                            bool given = false;
                            for (const auto& [where, text] : texts) {
                                for (const std::wstring& secret : secrets) {
                                    if (!given && text.find(secret) != std::wstring::npos) {
                                        given = true;
                                        ADD_FAILURE() << where << " of " << Narrow(url) << " holds "
                                                      << Narrow(secret) << ": " << Narrow(text);
                                    }
                                }
                            }
                            giveAway += given ? 1 : 0;
                        }
                    }
                }
            }
        }
    }
    std::printf("address sweep: %d of %d addresses give a password away, %d are read with "
                "another host or password\n",
                giveAway, addresses, wrongHost);
}

// What the player shows of an address: the masked address (dialogs, trace, status line), the
// title made of it, the recent-file entry and the Open URL list's entry.
std::vector<std::pair<const char*, std::wstring>> ShownTexts(const std::wstring& url)
{
    const std::wstring shown = UrlCheck::MaskURLPassword(url);
    return {{"the address shown and traced", shown},
            {"the check's message", UrlCheck::CheckURL(url)},
            {"the title", UrlCheck::GetURLFileName(shown, false) + L" (" + shown + L")"},
            {"the recent file", RecentUrls::Entry(url)},
            {"the Open URL list", UrlCheck::WithoutURLUserInfo(url)}};
}

// Every valid form is let through and read as RFC 3986 names it: scheme, host (an IPv6 one
// bracketed), port, user name and password decoded as UTF-8, path and query with every "@"
// and ":" they hold; its password is shown nowhere; the scheme and, without user info, the host
// are shown as typed, and where nothing after the authority could be a password the whole
// address but the user info is, with its file name decoded.
TEST(UrlSecretsSweep, EveryValidAddressIsReadAsItNamesAndKeepsItsPassword)
{
    int refused = 0;
    int misread = 0;
    int secretShown = 0;
    const std::vector<orvane::test::AddressForm> forms = orvane::test::ValidAddressForms();
    for (const orvane::test::AddressForm& form : forms) {
        SCOPED_TRACE(Narrow(form.url));
        const std::wstring& url = form.url;
        if (!UrlCheck::CheckURL(url).empty() || !UrlCheck::IsSupportedURL(url) ||
            !UrlCheck::NamesURL(url)) {
            ++refused;
            ADD_FAILURE() << "refused: " << Narrow(UrlCheck::CheckURL(url));
            continue;
        }
        UrlCheck::UrlParts parts;
        const bool read = UrlCheck::ParseUrl(url, true, &parts);
        if (!read || parts.scheme != form.scheme || parts.host != form.host.name ||
            parts.port != form.host.port || parts.user != form.user.user ||
            parts.password != form.user.password || parts.path != form.path.decoded) {
            ++misread;
            ADD_FAILURE() << "read as host " << Narrow(parts.host) << " port " << parts.port
                          << " path " << Narrow(parts.path) << " user " << Narrow(parts.user);
        }
        const std::wstring shown = UrlCheck::MaskURLPassword(url);
        bool given = false;
        for (const auto& [where, text] : ShownTexts(url)) {
            for (const std::wstring& secret : {form.user.password, form.user.passwordWritten}) {
                if (!secret.empty() && text.find(secret) != std::wstring::npos && !given) {
                    given = true;
                    ADD_FAILURE() << where << " holds the password: " << Narrow(text);
                }
            }
        }
        secretShown += given ? 1 : 0;
        EXPECT_EQ(shown.rfind(form.scheme + L"://", 0), 0u) << Narrow(shown);
        const bool atAfter = form.path.written.find(L'@') != std::wstring::npos;
        if (form.user.written.empty()) {
            EXPECT_EQ(shown.rfind(form.scheme + L"://" + form.host.name, 0), 0u) << Narrow(shown);
        }
        if (!atAfter) {
            const std::wstring expected =
                form.scheme + L"://" + (form.user.written.empty() ? L"" : L"****@") +
                form.host.written + form.path.written;
            EXPECT_EQ(shown, expected);
            EXPECT_EQ(UrlCheck::GetURLFileName(shown, false),
                      form.path.name.empty() ? form.host.name : form.path.name);
        }
        // What the recent-file list keeps beside its entry fills the mask again.
        size_t begin = 0;
        size_t end = 0;
        if (FindURLUserInfo(url, 0, &begin, &end, true)) {
            EXPECT_EQ(RecentUrls::WithSecret(RecentUrls::Entry(url), url.substr(begin, end - begin)),
                      url);
        }
    }
    std::printf("valid address sweep: %d forms, %d refused, %d read otherwise than RFC 3986 "
                "names them, %d with a password shown\n",
                static_cast<int>(forms.size()), refused, misread, secretShown);
}

// A password typed with an unencoded "/", "?", "#" or "@": read as the address it is, or
// refused in words that say how to write it, never in any text with a piece of it.
TEST(UrlSecretsSweep, AnUnclearPasswordIsShownNowhere)
{
    const std::wstring told = L"cannot be opened because it is unclear where its password ends";
    int shownCount = 0;
    int refusedOtherwise = 0;
    const std::vector<orvane::test::UnclearForm> forms = orvane::test::UnclearAddressForms();
    for (const orvane::test::UnclearForm& form : forms) {
        SCOPED_TRACE(Narrow(form.url));
        bool given = false;
        const std::wstring shown = UrlCheck::MaskURLPassword(form.url);
        EXPECT_EQ(shown.rfind(form.scheme + L"://", 0), 0u) << Narrow(shown);
        for (const auto& [where, text] : ShownTexts(form.url)) {
            for (const std::wstring& part : form.secretParts) {
                if (text.find(part) != std::wstring::npos && !given) {
                    given = true;
                    ADD_FAILURE() << where << " holds " << Narrow(part) << ": " << Narrow(text);
                }
            }
        }
        shownCount += given ? 1 : 0;
        const std::wstring refusal = UrlCheck::CheckURL(form.url);
        if (!refusal.empty() && refusal.find(told) == std::wstring::npos) {
            ++refusedOtherwise;
            ADD_FAILURE() << "refused as " << Narrow(refusal);
        }
        EXPECT_TRUE(UrlCheck::NamesURL(form.url));
    }
    std::printf("unclear address sweep: %d forms, %d with a piece of the password shown, %d "
                "refused in other words\n",
                static_cast<int>(forms.size()), shownCount, refusedOtherwise);
}

}  // namespace
