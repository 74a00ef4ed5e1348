#pragma once

#include "platform/rtl/classes.h"
#include "platform/rtl/codepage.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

class TStrings;

// INI files of our own. Sections and keys keep the order of the file; names
// match without regard to case; blanks around names and values are dropped.
// Comment lines (';' or '#') stay where they are when the file is saved.
// Files are written with CR LF line ends through the atomic writer.
class TCustomIniFile : public TObject
{
public:
    LW_CLASSNAME(TCustomIniFile)
    explicit TCustomIniFile(const QString &FileName) : m_fileName(FileName) {}

    const QString &FileName() const { return m_fileName; }

    virtual QString ReadString(const QString &Section, const QString &Ident, const QString &Default) const = 0;
    virtual void WriteString(const QString &Section, const QString &Ident, const QString &Value) = 0;
    // A value that is not a decimal integer reads as Default.
    virtual int ReadInteger(const QString &Section, const QString &Ident, int Default) const;
    virtual void WriteInteger(const QString &Section, const QString &Ident, int Value);
    // Stored as "1" / "0"; any other integer but 0 reads true.
    bool ReadBool(const QString &Section, const QString &Ident, bool Default) const;
    void WriteBool(const QString &Section, const QString &Ident, bool Value);
    // With the FormatSettings decimal separator.
    double ReadFloat(const QString &Section, const QString &Ident, double Default) const;
    void WriteFloat(const QString &Section, const QString &Ident, double Value);

    // Key names of Section, in file order.
    virtual void ReadSection(const QString &Section, TStrings *Strings) const = 0;
    virtual void ReadSections(TStrings *Strings) const = 0;
    // "key=value" lines of Section.
    virtual void ReadSectionValues(const QString &Section, TStrings *Strings) const = 0;
    virtual void EraseSection(const QString &Section) = 0;
    virtual void DeleteKey(const QString &Section, const QString &Ident) = 0;
    virtual void UpdateFile() = 0;
    virtual bool SectionExists(const QString &Section) const;
    virtual bool ValueExists(const QString &Section, const QString &Ident) const;

protected:
    QString m_fileName;
};

// The whole file in memory: read when constructed (a missing file is an empty
// one; a file that exists but cannot be read raises EFOpenError), written by
// UpdateFile. Files with a BOM keep their encoding; other files are read as
// UTF-8 when they are valid UTF-8, else as Windows-1252, and written as UTF-8.
class TMemIniFile : public TCustomIniFile
{
public:
    LW_CLASSNAME(TMemIniFile)
    explicit TMemIniFile(const QString &FileName);

    QString ReadString(const QString &Section, const QString &Ident, const QString &Default) const override;
    void WriteString(const QString &Section, const QString &Ident, const QString &Value) override;
    void ReadSection(const QString &Section, TStrings *Strings) const override;
    void ReadSections(TStrings *Strings) const override;
    void ReadSectionValues(const QString &Section, TStrings *Strings) const override;
    void EraseSection(const QString &Section) override;
    void DeleteKey(const QString &Section, const QString &Ident) override;
    void UpdateFile() override;
    bool SectionExists(const QString &Section) const override;
    bool ValueExists(const QString &Section, const QString &Ident) const override;

    // Adds an empty section unless it exists.
    void AddSection(const QString &Section);
    void Clear();
    // The file's text, and replacing the contents from text.
    QString Text() const;
    void SetText(const QString &Text);
    void GetStrings(TStrings *List) const;
    void SetStrings(const TStrings *List);
    // Points at another file; Reload reads it.
    void Rename(const QString &FileName, bool Reload);
    bool Modified() const { return m_modified; }

    TEncoding Encoding = TEncoding::UTF8;
    bool WriteBOM = false;

protected:
    struct Line {
        QString key;   // empty for a comment or other kept line
        QString text;  // the value, or the whole kept line
    };
    struct Section {
        QString name;
        std::vector<Line> lines;
    };
    Section *FindSection(QStringView Name);
    const Section *FindSection(QStringView Name) const;
    Section &AppendSection(const QString &Name);
    static const Line *FindKey(const Section &S, const QString &Ident);
    void Load();
    void Written();  // after each change
    virtual void AfterChange() {}

    std::vector<Line> m_preamble;  // comments before the first section
    std::vector<Section> m_sections;
    // Section names match without regard to case: the index hashes and
    // compares folded characters, so a look-up makes no folded copy of the
    // name it is given.
    struct NameHash {
        using is_transparent = void;
        size_t operator()(QStringView Name) const noexcept;
    };
    struct NameEqual {
        using is_transparent = void;
        bool operator()(QStringView A, QStringView B) const noexcept
        {
            return A.compare(B, Qt::CaseInsensitive) == 0;
        }
    };
    std::unordered_map<QString, size_t, NameHash, NameEqual> m_sectionIndex; // name -> position in m_sections
    bool m_modified = false;
};

// Writes through: every change reaches the file at once.
class TIniFile : public TMemIniFile
{
public:
    LW_CLASSNAME(TIniFile)
    explicit TIniFile(const QString &FileName) : TMemIniFile(FileName) {}

protected:
    void AfterChange() override { UpdateFile(); }
};

// ---- Per-user settings store in place of the registry -----------------------

LW_EXCEPTION_CLASS(ERegistryException, Exception);

using HKEY = uintptr_t;
inline constexpr HKEY HKEY_CLASSES_ROOT = 0x80000000u;
inline constexpr HKEY HKEY_CURRENT_USER = 0x80000001u;
inline constexpr HKEY HKEY_LOCAL_MACHINE = 0x80000002u;

enum TRegDataType { rdUnknown, rdString, rdExpandString, rdInteger, rdBinary };

inline constexpr unsigned KEY_READ = 0x20019;
inline constexpr unsigned KEY_WRITE = 0x20006;
inline constexpr unsigned KEY_ALL_ACCESS = 0xF003F;

// Keys are paths like "Software\Company\Program" (backslashes, no case);
// each key is a section of an INI file and its values are "name=type:data"
// lines. HKEY_CURRENT_USER lives in the user's configuration folder
// ($XDG_CONFIG_HOME/loomwright/registry.ini); HKEY_LOCAL_MACHINE is read-only
// and empty unless a test points it at a file. Every change is written at once.
//
// Errors follow the platform's texts: reading a missing or differently typed
// value raises ERegistryException "Failed to get data for '%s'" or "Invalid
// data type for '%s'"; writing without an open, writable key raises "Failed
// to set data for '%s'". ReadString of a missing value gives "".
class TRegistry : public TObject
{
public:
    LW_CLASSNAME(TRegistry)
    explicit TRegistry(unsigned AAccess = KEY_ALL_ACCESS) : m_access(AAccess) {}

    HKEY RootKey() const { return m_root; }
    void SetRootKey(HKEY Value);
    QString CurrentPath() const { return m_current; }
    bool HasOpenKey() const { return m_open; }

    // A key not starting with '\' is relative to the open key.
    bool OpenKey(const QString &Key, bool CanCreate);
    bool OpenKeyReadOnly(const QString &Key);
    void CloseKey();
    bool KeyExists(const QString &Key) const;
    bool CreateKey(const QString &Key);
    bool DeleteKey(const QString &Key);  // with its sub-keys
    void GetKeyNames(TStrings *Strings) const;
    void GetValueNames(TStrings *Strings) const;
    bool HasSubKeys() const;

    bool ValueExists(const QString &Name) const;
    TRegDataType GetDataType(const QString &Name) const;
    bool DeleteValue(const QString &Name);
    QString ReadString(const QString &Name) const;
    int ReadInteger(const QString &Name) const;
    bool ReadBool(const QString &Name) const { return ReadInteger(Name) != 0; }
    void WriteString(const QString &Name, const QString &Value);
    void WriteInteger(const QString &Name, int Value);
    void WriteBool(const QString &Name, bool Value) { WriteInteger(Name, Value ? 1 : 0); }

    // Where the stores live; tests point them at a temporary folder. An empty
    // name gives back the default.
    static void SetUserStoreFile(const QString &FileName);
    static QString UserStoreFile();
    static void SetMachineStoreFile(const QString &FileName);
    static QString MachineStoreFile();

private:
    QString StoreFile() const;
    bool Writable() const;
    QString Resolve(const QString &Key) const;
    QString RawValue(const QString &Name, bool *Found) const;
    void SetRaw(const QString &Name, const QString &Raw);

    HKEY m_root = HKEY_CURRENT_USER;
    unsigned m_access;
    QString m_current;
    bool m_open = false;
    bool m_readOnly = false;
};

// Change notification for the store: Callback runs, on the thread that made
// the change, after every change this process makes to Key or a key below it
// (values written or deleted, keys created or deleted). Changes made by other
// programs to the file are not seen. Returns a handle for RegRemoveChangeWatch.
int RegWatchChanges(HKEY Root, const QString &Key, std::function<void()> Callback);
void RegRemoveChangeWatch(int Handle);

// An INI-file view of a registry key: sections are sub-keys of FileName under
// HKEY_CURRENT_USER.
class TRegistryIniFile : public TCustomIniFile
{
public:
    LW_CLASSNAME(TRegistryIniFile)
    explicit TRegistryIniFile(const QString &FileName) : TCustomIniFile(FileName) {}

    QString ReadString(const QString &Section, const QString &Ident, const QString &Default) const override;
    void WriteString(const QString &Section, const QString &Ident, const QString &Value) override;
    int ReadInteger(const QString &Section, const QString &Ident, int Default) const override;
    void WriteInteger(const QString &Section, const QString &Ident, int Value) override;
    void ReadSection(const QString &Section, TStrings *Strings) const override;
    void ReadSections(TStrings *Strings) const override;
    void ReadSectionValues(const QString &Section, TStrings *Strings) const override;
    void EraseSection(const QString &Section) override;
    void DeleteKey(const QString &Section, const QString &Ident) override;
    void UpdateFile() override {}
    bool SectionExists(const QString &Section) const override;
    bool ValueExists(const QString &Section, const QString &Ident) const override;

private:
    QString KeyOf(const QString &Section) const;
};
