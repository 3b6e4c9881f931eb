// The byte sequences a secret may stand as in a file (UTF-8 and UTF-16 of either byte order, as
// written and with XML's escapes), and where in a folder's files one of them stands: the oracle
// of the settings tests that no file written keeps a password.
#pragma once

#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

namespace settingstest {

inline std::string Utf8(const std::wstring& text)
{
    const int n = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                      nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<size_t>(n > 0 ? n : 0), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), bytes.data(), n,
                        nullptr, nullptr);
    return bytes;
}

inline std::string Utf16(const std::wstring& text, bool little)
{
    std::string bytes;
    for (const wchar_t c : text) {
        const char low = static_cast<char>(c & 0xFF);
        const char high = static_cast<char>((c >> 8) & 0xFF);
        bytes += little ? low : high;
        bytes += little ? high : low;
    }
    return bytes;
}

inline std::wstring XmlEscaped(const std::wstring& text)
{
    std::wstring out;
    for (const wchar_t c : text) {
        switch (c) {
        case L'&': out += L"&amp;"; break;
        case L'<': out += L"&lt;"; break;
        case L'>': out += L"&gt;"; break;
        case L'"': out += L"&quot;"; break;
        case L'\'': out += L"&apos;"; break;
        default: out += c; break;
        }
    }
    return out;
}

inline std::vector<std::string> SecretForms(const std::wstring& secret)
{
    std::vector<std::string> forms;
    for (const std::wstring& text : {secret, XmlEscaped(secret)}) {
        forms.push_back(Utf8(text));
        forms.push_back(Utf16(text, true));
        forms.push_back(Utf16(text, false));
    }
    return forms;
}

// The first form of any secret in bytes; empty when none stands there.
inline std::string FirstSecretIn(const std::string& bytes, const std::vector<std::wstring>& secrets)
{
    for (const std::wstring& secret : secrets) {
        for (const std::string& form : SecretForms(secret)) {
            if (bytes.find(form) != std::string::npos) {
                return std::string(secret.begin(), secret.end());
            }
        }
    }
    return std::string();
}

// The files of a folder (not its subfolders) and their bytes.
inline std::vector<std::pair<std::wstring, std::string>> FolderFiles(const std::wstring& folder)
{
    std::vector<std::pair<std::wstring, std::string>> files;
    WIN32_FIND_DATAW found;
    HANDLE h = FindFirstFileW((folder + L"\\*").c_str(), &found);
    if (h == INVALID_HANDLE_VALUE) {
        return files;
    }
    do {
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
            continue;
        }
        const std::wstring path = folder + L"\\" + found.cFileName;
        std::string bytes;
        HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                  OPEN_EXISTING, 0, nullptr);
        if (file != INVALID_HANDLE_VALUE) {
            char buffer[65536];
            DWORD read = 0;
            while (ReadFile(file, buffer, sizeof buffer, &read, nullptr) && read > 0) {
                bytes.append(buffer, read);
            }
            CloseHandle(file);
        }
        files.emplace_back(found.cFileName, std::move(bytes));
    } while (FindNextFileW(h, &found));
    FindClose(h);
    return files;
}

// The first file of the folder a start wrote (its bytes none of those the test wrote there)
// that holds a form of a secret, said as "<file> keeps <secret>"; empty when none does.
inline std::string WrittenFileKeepingASecret(const std::wstring& folder,
                                             const std::vector<std::wstring>& secrets,
                                             const std::vector<std::string>& notWritten)
{
    for (const auto& [name, bytes] : FolderFiles(folder)) {
        if (std::find(notWritten.begin(), notWritten.end(), bytes) != notWritten.end()) {
            continue;
        }
        const std::string secret = FirstSecretIn(bytes, secrets);
        if (!secret.empty()) {
            return std::string(name.begin(), name.end()) + " keeps " + secret;
        }
    }
    return std::string();
}

}  // namespace settingstest
