// Every form of an address with a password, swept: schemes, what follows the scheme's colon,
// user names, and passwords made from a table of characters (digits first or not, then a mark
// an address may hold unencoded: "/", "#", "?", "@", a tab, a line end...). The oracle: no text
// the player makes of an address (the masked address its title, dialogs and trace show, the
// check's refusal, the recent-file entry, the Open URL list's entry, the path a mistyped
// address becomes, the command line's message) holds any part of the password; and an address
// the check lets through is read with the host and password it was typed with.
#include "WinNT_SP/Include_VS2005/FileSystem.h"
#include "player/core/presentation/RecentUrls.h"
#include "player/core/presentation/UrlCheck.h"
#include "player/core/program/CmdLineParams.h"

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
                            if (refusal.empty()) {
                                texts.emplace_back("the title",
                                                   UrlCheck::GetURLFileName(shown, false) + L" (" +
                                                       shown + L")");
                                texts.emplace_back("the recent file", RecentUrls::Entry(url));
                                texts.emplace_back("the Open URL list",
                                                   UrlCheck::WithoutURLUserInfo(url));
                                UrlCheck::UrlParts parts;
                                const bool read = UrlCheck::ParseUrl(url, true, &parts);
                                if (!read || parts.host != L"host.example" ||
                                    parts.password != Replaced(password, L"%2F", L"/")) {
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

}  // namespace
