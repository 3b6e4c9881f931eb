// A settings file: one typed-value record loaded from and saved to XML under the settings
// semaphore, with recovery from damaged files (".bad" copies, the ".bak" backup, defaults).
// The record's items (its schema) and the defaults belong to the program that derives from it.
#pragma once

#include "WinNT_SP/Include_VS2005/TypedValue.h"

#include <memory>
#include <string>

// Outcome of a load beyond its error text.
enum class SettLoadFailure {
    None,
    Damaged,    // the file was read and found invalid: set aside and recovered
    Transient,  // lock, COM, sharing or I/O: the file is left alone
};

class SettingsStore {
public:
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    TypedValue& Root() { return m_items[0]; }
    const TypedValue& Root() const { return m_items[0]; }

    // Reads the file (the settings file under the semaphore when path is null).
    std::wstring Load(const wchar_t* path, SettLoadFailure* failure = nullptr);
    // The start-up load with recovery and messages, then the defaults; always returns empty.
    std::wstring LoadWithRecovery();
    virtual void ApplyDefaults() {}
    std::wstring Save(const wchar_t* path, bool noBackup);
    void CopyFrom(const SettingsStore& other);

    // True after a start-up load that failed for a transient reason: the file on disk still
    // holds the user's settings, so the exit save should not replace it with defaults.
    bool LoadFailedTransiently() const { return m_transientLoadFailure; }

    // The file as loaded holds what must not be kept (a secret in clear): the next save of the
    // settings file makes its ".bak" from the new text instead of copying the old file.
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
    std::unique_ptr<TypedValue[]> m_items;
    const wchar_t* m_rootName;
    int m_versionItem;
    bool m_transientLoadFailure = false;
    bool m_replaceBackup = false;
};
