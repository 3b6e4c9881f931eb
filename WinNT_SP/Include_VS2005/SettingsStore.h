// A settings file: one typed-value record loaded from and saved to XML under the settings
// semaphore, with recovery from damaged files (".bad" copies, the ".bak" backup, defaults).
// The record's items (its schema) and the defaults belong to the program that derives from it.
#pragma once

#include "WinNT_SP/Include_VS2005/TypedValue.h"

#include <windows.h>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

// Outcome of a load beyond its error text.
enum class SettLoadFailure {
    None,
    Damaged,    // the file was read and found invalid: set aside and recovered
    TooLarge,   // larger than a settings file can be: not read, set aside and recovered
    Transient,  // lock, COM, sharing or I/O: the file is left alone
};

// Writes the copy of a damaged file piece by piece in a form only its user reads back (the
// schema's: the store itself has nothing to protect).
class CopyProtection {
public:
    virtual ~CopyProtection() = default;
    // The copy's head; false when the system cannot protect it now.
    virtual bool Start(std::string* text) = 0;
    // The text that follows for the next piece of the file's bytes (last: the file ends with
    // it); false on a failure.
    virtual bool Piece(const char* data, size_t size, bool last, std::string* text) = 0;
};

// What a failed save could not write, and why.
struct SettSaveFailure {
    std::wstring file;    // the file being written
    DWORD code = 0;       // the system's error code; 0 when the failure has none
    std::wstring folder;  // a folder that stands where the file or its backup goes
};

// The message a user gets when the settings of the session could not be saved: where, why,
// that the session's changes are lost and that nothing else is (the file keeps the settings
// saved before, or the next start uses the defaults).
std::wstring SettingsNotSavedMessage(const SettSaveFailure& failure, const std::wstring& error);

class SettingsStore {
public:
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    TypedValue& Root() { return m_items[0]; }
    const TypedValue& Root() const { return m_items[0]; }

    // Reads the file (the settings file under the semaphore when path is null). A setting
    // whose value cannot be read (a number that is none, given twice) is left to its default,
    // the rest is read, and its name goes to unreadable ("Record/Key" inside a record).
    std::wstring Load(const wchar_t* path, SettLoadFailure* failure = nullptr,
                      std::vector<std::wstring>* unreadable = nullptr);
    // The start-up load with recovery and messages, then the defaults (before the file is
    // written again after a recovery, or after settings that could not be read took their
    // defaults; and at once when the defaults took a secret in clear out of the file as read);
    // always returns empty.
    std::wstring LoadWithRecovery();
    virtual void ApplyDefaults() {}
    // The values the schema keeps as texts of their own, as a load read them: one that cannot
    // be read there takes its default and its name ("Outer/Inner") joins unreadable.
    virtual void ReadInnerValues(std::vector<std::wstring>* /*unreadable*/) {}
    // A text about the file (a load error quoting a line of it) as the trace may hold it: what
    // the file must not give away taken out. The schema knows what that is.
    virtual std::wstring TextForReport(const std::wstring& text) const { return text; }
    // The bytes of a damaged file as the copy set aside keeps them in clear: what must not be
    // kept so protected or taken out. False when that cannot be made sure of: the copy is then
    // kept only protected (ProtectCopy). The schema knows what that is.
    virtual bool ProtectSecretsInCopy(std::string* /*bytes*/) { return true; }
    // What writes a copy kept protected; none: the bytes are kept as they are.
    virtual std::unique_ptr<CopyProtection> ProtectCopy() const { return nullptr; }
    // The copy of a damaged file's bytes, held whole, as it is kept: in clear with what must not
    // stay so taken out, or the file's bytes protected whole (protectedForm). False when no copy
    // can be kept now.
    bool KeptCopyBytes(std::string* bytes, bool* protectedForm);
    // Writes the settings (to the settings file when path is null or names it). After a
    // start-up load that failed for a transient reason the settings file is not written, and
    // that is no error: the user was told at the start.
    std::wstring Save(const wchar_t* path, bool noBackup, SettSaveFailure* failure = nullptr);
    void CopyFrom(const SettingsStore& other);

    // True after a start-up load that failed for a transient reason: the file on disk may
    // still hold the user's settings, so no save of the session writes over it.
    bool LoadFailedTransiently() const { return m_transientLoadFailure; }
    // True after a start-up load that found a folder under the settings file's name: the user
    // was told then, and nothing can be saved there.
    bool FileIsFolder() const { return m_fileIsFolder; }

    // The file as loaded holds what must not be kept (a secret in clear): the next save of the
    // settings file (the one after a recovery too) makes its ".bak" from the new text instead
    // of copying the old file or leaving it.
    void ReplaceBackupAtNextSave() { m_replaceBackup = true; }

protected:
    // itemCount items, declared by the derived class (item 0 the root record's header).
    // rootName is the document's root element (static text); each save writes the settings
    // version into the string item versionItem and the root's "Vers" attribute.
    SettingsStore(int itemCount, const wchar_t* rootName, int versionItem);
    virtual ~SettingsStore();

    TypedValue& At(int index) { return m_items[index]; }
    const TypedValue& At(int index) const { return m_items[index]; }

private:
    struct KeptCopy {
        std::wstring path;  // empty when none was kept
        bool protectedForm = false;
    };
    // Copies a damaged file aside as KeptCopyBytes keeps it, a file too large to hold whole
    // piece by piece, protected.
    KeptCopy CopyAside(const std::wstring& from);
    // The file was found damaged (or too large to read): set aside, the backup tried, the user
    // told. When no copy of it could be kept it is left as it is, and no save of the session
    // writes over it.
    void RecoverDamaged(const std::wstring& path, const std::wstring& error, bool tooLarge);
    // A file whose settings were read but for the unreadable ones: traced, copied aside, and
    // the user told which settings took their defaults (the file left as it is when no copy
    // could be kept).
    void TellUnreadable(const std::wstring& file, const std::vector<std::wstring>& names);

    std::unique_ptr<TypedValue[]> m_items;
    const wchar_t* m_rootName;
    int m_versionItem;
    bool m_transientLoadFailure = false;
    bool m_fileIsFolder = false;
    bool m_replaceBackup = false;
};
