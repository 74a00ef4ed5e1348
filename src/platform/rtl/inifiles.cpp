#include "platform/rtl/inifiles.h"

#include "platform/rtl/atomic_file.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/fileutils.h"
#include "platform/rtl/strings.h"
#include "platform/rtl/sysutils.h"

#include <QSet>
#include <QStandardPaths>
#include <QStringDecoder>
#include <map>
#include <mutex>

// ---- TCustomIniFile ----------------------------------------------------------

int TCustomIniFile::ReadInteger(const QString &Section, const QString &Ident, int Default) const
{
    const QString s = ReadString(Section, Ident, QString()).trimmed();
    int v = 0, code = 0;
    if (s.isEmpty())
        return Default;
    Val(s, v, code);
    return code == 0 ? v : Default;
}

void TCustomIniFile::WriteInteger(const QString &Section, const QString &Ident, int Value)
{
    WriteString(Section, Ident, QString::number(Value));
}

bool TCustomIniFile::ReadBool(const QString &Section, const QString &Ident, bool Default) const
{
    return ReadInteger(Section, Ident, Default ? 1 : 0) != 0;
}

void TCustomIniFile::WriteBool(const QString &Section, const QString &Ident, bool Value)
{
    WriteString(Section, Ident, Value ? QStringLiteral("1") : QStringLiteral("0"));
}

double TCustomIniFile::ReadFloat(const QString &Section, const QString &Ident, double Default) const
{
    double v = 0;
    const QString s = ReadString(Section, Ident, QString()).trimmed();
    return (!s.isEmpty() && TryStrToFloat(s, v)) ? v : Default;
}

void TCustomIniFile::WriteFloat(const QString &Section, const QString &Ident, double Value)
{
    WriteString(Section, Ident, FloatToStr(Value));
}

bool TCustomIniFile::SectionExists(const QString &Section) const
{
    TStringList keys;
    ReadSection(Section, &keys);
    return keys.Count() > 0;
}

bool TCustomIniFile::ValueExists(const QString &Section, const QString &Ident) const
{
    TStringList keys;
    ReadSection(Section, &keys);
    return keys.IndexOf(Ident) >= 0;
}

// ---- TMemIniFile -------------------------------------------------------------

static bool SameName(const QString &a, const QString &b)
{
    return QString::compare(a, b, Qt::CaseInsensitive) == 0;
}

TMemIniFile::TMemIniFile(const QString &FileName) : TCustomIniFile(FileName)
{
    Load();
}

void TMemIniFile::Load()
{
    Clear();
    if (!FileExists(m_fileName))
        return;
    const QByteArray bytes = ReadFileBytes(m_fileName);
    QString text;
    if (DetectBOM(bytes) != TBomKind::None) {
        text = DecodeText(bytes, &Encoding);
        WriteBOM = true;
    } else {
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        text = utf8(bytes);
        Encoding = TEncoding::UTF8;
        WriteBOM = false;
        if (utf8.hasError()) {
            text = AnsiToString(bytes);
            Encoding = TEncoding::ANSI;
        }
    }
    SetText(text);
    m_modified = false;
}

void TMemIniFile::Clear()
{
    m_preamble.clear();
    m_sections.clear();
    m_sectionIndex.clear();
    m_modified = true;
}

size_t TMemIniFile::NameHash::operator()(QStringView Name) const noexcept
{
    // FNV-1a over the folded code points: names equal without regard to
    // case fold to the same code points, as QStringView::compare folds them.
    size_t h = 14695981039346656037ull;
    const qsizetype n = Name.size();
    for (qsizetype i = 0; i < n; ++i) {
        char32_t c = Name[i].unicode();
        if (c < 0x80) {
            if (c >= u'A' && c <= u'Z')
                c += 0x20;
        } else {
            if (QChar::isHighSurrogate(c) && i + 1 < n && Name[i + 1].isLowSurrogate())
                c = QChar::surrogateToUcs4(char16_t(c), Name[++i].unicode());
            c = QChar::toCaseFolded(c);
        }
        h = (h ^ c) * 1099511628211ull;
    }
    return h;
}

TMemIniFile::Section &TMemIniFile::AppendSection(const QString &Name)
{
    const QString name = Name.trimmed();
    m_sectionIndex.emplace(name, m_sections.size());
    m_sections.push_back(Section{name, {}});
    return m_sections.back();
}

void TMemIniFile::SetText(const QString &Text)
{
    Clear();
    int cur = -1;
    auto keep = [&](Line &&l) {
        if (cur < 0)
            m_preamble.push_back(std::move(l));
        else
            m_sections[size_t(cur)].lines.push_back(std::move(l));
    };
    // Lines end at CR, LF or CR LF; blank lines are dropped, so each of the
    // three ends can simply close a line. The text is read in place: only
    // the names and values kept are copied.
    const QStringView all(Text);
    const qsizetype n = all.size();
    qsizetype start = 0;
    while (start < n) {
        qsizetype end = start;
        while (end < n && all[end] != u'\r' && all[end] != u'\n')
            ++end;
        const QStringView t = all.sliced(start, end - start).trimmed();
        start = end + 1;
        if (t.isEmpty())
            continue;
        if (t.startsWith(u';') || t.startsWith(u'#')) {
            keep(Line{QString(), t.toString()});
        } else if (t.startsWith(u'[')) {
            const qsizetype close = t.indexOf(u']');
            const QStringView name = (close > 0 ? t.sliced(1, close - 1) : t.sliced(1)).trimmed();
            // A section that appears twice is one section.
            const auto it = m_sectionIndex.find(name);
            if (it != m_sectionIndex.end()) {
                cur = int(it->second);
            } else {
                AppendSection(name.toString());
                cur = int(m_sections.size()) - 1;
            }
        } else {
            const qsizetype eq = t.indexOf(u'=');
            const QStringView key = eq > 0 ? t.first(eq).trimmed() : QStringView();
            if (key.isEmpty() || cur < 0)
                keep(Line{QString(), t.toString()});
            else
                keep(Line{key.toString(), t.sliced(eq + 1).trimmed().toString()});
        }
    }
    m_modified = true;
}

QString TMemIniFile::Text() const
{
    QString out;
    const QString crlf = QStringLiteral("\r\n");
    for (const Line &l : m_preamble)
        out += l.text + crlf;
    bool first = m_preamble.empty();
    for (const Section &s : m_sections) {
        if (!first)
            out += crlf;
        first = false;
        out += u'[' + s.name + u']' + crlf;
        for (const Line &l : s.lines)
            out += (l.key.isEmpty() ? l.text : l.key + u'=' + l.text) + crlf;
    }
    return out;
}

void TMemIniFile::GetStrings(TStrings *List) const
{
    List->SetText(Text());
}

void TMemIniFile::SetStrings(const TStrings *List)
{
    SetText(List->Text());
}

void TMemIniFile::Rename(const QString &FileName, bool Reload)
{
    m_fileName = FileName;
    if (Reload)
        Load();
}

TMemIniFile::Section *TMemIniFile::FindSection(QStringView Name)
{
    const auto it = m_sectionIndex.find(Name.trimmed());
    return it == m_sectionIndex.end() ? nullptr : &m_sections[it->second];
}

const TMemIniFile::Section *TMemIniFile::FindSection(QStringView Name) const
{
    return const_cast<TMemIniFile *>(this)->FindSection(Name);
}

const TMemIniFile::Line *TMemIniFile::FindKey(const Section &S, const QString &Ident)
{
    const QString id = Ident.trimmed();
    for (const Line &l : S.lines)
        if (!l.key.isEmpty() && SameName(l.key, id))
            return &l;
    return nullptr;
}

QString TMemIniFile::ReadString(const QString &Section, const QString &Ident, const QString &Default) const
{
    const auto *s = FindSection(Section);
    const Line *l = s ? FindKey(*s, Ident) : nullptr;
    return l ? l->text : Default;
}

void TMemIniFile::WriteString(const QString &Section, const QString &Ident, const QString &Value)
{
    // A line end inside a value would start a new line in the file.
    QString v = Value;
    v.replace(u'\r', u' ').replace(u'\n', u' ');
    AddSection(Section);
    auto *s = FindSection(Section);
    if (auto *l = const_cast<Line *>(FindKey(*s, Ident)))
        l->text = v.trimmed();
    else
        s->lines.push_back(Line{Ident.trimmed(), v.trimmed()});
    Written();
}

void TMemIniFile::AddSection(const QString &Section)
{
    if (!FindSection(Section))
        AppendSection(Section);
}

void TMemIniFile::ReadSection(const QString &Section, TStrings *Strings) const
{
    Strings->BeginUpdate();
    Strings->Clear();
    if (const auto *s = FindSection(Section))
        for (const Line &l : s->lines)
            if (!l.key.isEmpty())
                Strings->Add(l.key);
    Strings->EndUpdate();
}

void TMemIniFile::ReadSections(TStrings *Strings) const
{
    Strings->BeginUpdate();
    Strings->Clear();
    for (const Section &s : m_sections)
        Strings->Add(s.name);
    Strings->EndUpdate();
}

void TMemIniFile::ReadSectionValues(const QString &Section, TStrings *Strings) const
{
    Strings->BeginUpdate();
    Strings->Clear();
    if (const auto *s = FindSection(Section))
        for (const Line &l : s->lines)
            if (!l.key.isEmpty())
                Strings->Add(l.key + u'=' + l.text);
    Strings->EndUpdate();
}

void TMemIniFile::EraseSection(const QString &Section)
{
    const auto it = m_sectionIndex.find(QStringView(Section).trimmed());
    if (it == m_sectionIndex.end())
        return;
    const size_t at = it->second;
    m_sections.erase(m_sections.begin() + qsizetype(at));
    m_sectionIndex.erase(it);
    for (auto &i : m_sectionIndex)
        if (i.second > at)
            --i.second;
    Written();
}

void TMemIniFile::DeleteKey(const QString &Section, const QString &Ident)
{
    auto *s = FindSection(Section);
    if (!s)
        return;
    for (auto it = s->lines.begin(); it != s->lines.end(); ++it)
        if (!it->key.isEmpty() && SameName(it->key, Ident.trimmed())) {
            s->lines.erase(it);
            Written();
            return;
        }
}

bool TMemIniFile::SectionExists(const QString &Section) const
{
    return FindSection(Section) != nullptr;
}

bool TMemIniFile::ValueExists(const QString &Section, const QString &Ident) const
{
    const auto *s = FindSection(Section);
    return s && FindKey(*s, Ident);
}

void TMemIniFile::UpdateFile()
{
    AtomicWriteFile(m_fileName, EncodeText(Text(), Encoding, WriteBOM));
    m_modified = false;
}

void TMemIniFile::Written()
{
    m_modified = true;
    AfterChange();
}

// ---- TRegistry ---------------------------------------------------------------

static QString g_userStore;
static QString g_machineStore;
// Read-modify-write of the store file, so two threads never lose a change.
static std::recursive_mutex g_storeLock;

struct ChangeWatch {
    HKEY root;
    QString key;
    std::function<void()> callback;
};
static std::mutex g_watchLock;
static std::map<int, ChangeWatch> g_watches;
static int g_nextWatch = 1;

int RegWatchChanges(HKEY Root, const QString &Key, std::function<void()> Callback)
{
    std::lock_guard<std::mutex> lock(g_watchLock);
    const int h = g_nextWatch++;
    g_watches[h] = ChangeWatch{Root, Key.split(u'\\', Qt::SkipEmptyParts).join(u'\\'), std::move(Callback)};
    return h;
}

void RegRemoveChangeWatch(int Handle)
{
    std::lock_guard<std::mutex> lock(g_watchLock);
    g_watches.erase(Handle);
}

static void NotifyChange(HKEY Root, const QString &Path)
{
    std::vector<std::function<void()>> calls;
    {
        std::lock_guard<std::mutex> lock(g_watchLock);
        for (const auto &[h, w] : g_watches)
            if (w.root == Root && (w.key.isEmpty() || QString::compare(Path, w.key, Qt::CaseInsensitive) == 0 ||
                                   Path.startsWith(w.key + u'\\', Qt::CaseInsensitive)))
                calls.push_back(w.callback);
    }
    for (const auto &c : calls)
        c();
}

void TRegistry::SetUserStoreFile(const QString &FileName) { g_userStore = FileName; }
void TRegistry::SetMachineStoreFile(const QString &FileName) { g_machineStore = FileName; }

QString TRegistry::UserStoreFile()
{
    if (!g_userStore.isEmpty())
        return g_userStore;
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/loomwright/registry.ini");
}

QString TRegistry::MachineStoreFile() { return g_machineStore; }

static QString RegError(const char *Msg, const QString &Name)
{
    return QString::fromLatin1(Msg).arg(Name);
}

// The default value of a key has the empty name; the file calls it "@".
static QString StoredName(const QString &Name) { return Name.isEmpty() ? QStringLiteral("@") : Name; }

// Strings are stored quoted with \\, \r and \n escaped, so blanks at either
// end and line ends survive the INI format.
static QString EscapeString(const QString &S)
{
    QString out = QStringLiteral("sz:\"");
    for (QChar c : S) {
        if (c == u'\\')
            out += QStringLiteral("\\\\");
        else if (c == u'\r')
            out += QStringLiteral("\\r");
        else if (c == u'\n')
            out += QStringLiteral("\\n");
        else
            out += c;
    }
    return out + u'"';
}

static QString UnescapeString(const QString &Raw)
{
    QString body = Raw.mid(3);
    if (body.size() >= 2 && body.startsWith(u'"') && body.endsWith(u'"'))
        body = body.mid(1, body.size() - 2);
    QString out;
    for (qsizetype i = 0; i < body.size(); ++i) {
        if (body[i] == u'\\' && i + 1 < body.size()) {
            const QChar n = body[++i];
            out += n == u'r' ? QChar(u'\r') : n == u'n' ? QChar(u'\n') : n;
        } else {
            out += body[i];
        }
    }
    return out;
}

static TRegDataType TypeOf(const QString &Raw)
{
    if (Raw.startsWith(QLatin1String("dword:")))
        return rdInteger;
    return rdString;  // "sz:" or a hand-written plain text
}

static QString NormalizeKey(const QString &Key)
{
    return Key.split(u'\\', Qt::SkipEmptyParts).join(u'\\');
}

void TRegistry::SetRootKey(HKEY Value)
{
    if (Value == m_root)
        return;
    CloseKey();
    m_root = Value;
}

QString TRegistry::StoreFile() const
{
    if (m_root == HKEY_CURRENT_USER)
        return UserStoreFile();
    if (m_root == HKEY_LOCAL_MACHINE)
        return MachineStoreFile();
    return QString();
}

bool TRegistry::Writable() const
{
    return m_root == HKEY_CURRENT_USER && (m_access & (KEY_WRITE & 0xFFFF)) != 0;
}

QString TRegistry::Resolve(const QString &Key) const
{
    if (Key.startsWith(u'\\') || !m_open || m_current.isEmpty())
        return NormalizeKey(Key);
    return NormalizeKey(m_current + u'\\' + Key);
}

static bool KeyInStore(const TMemIniFile &ini, const QString &Path)
{
    if (Path.isEmpty() || ini.SectionExists(Path))
        return true;
    TStringList sections;
    ini.ReadSections(&sections);
    const QString prefix = Path + u'\\';
    for (int i = 0; i < sections.Count(); ++i)
        if (sections[i].startsWith(prefix, Qt::CaseInsensitive))
            return true;
    return false;
}

static void SaveStore(TMemIniFile &ini)
{
    ForceDirectories(ExtractFileDir(ini.FileName()));
    ini.UpdateFile();
}

bool TRegistry::OpenKey(const QString &Key, bool CanCreate)
{
    const QString path = Resolve(Key);
    std::unique_lock<std::recursive_mutex> lock(g_storeLock);
    TMemIniFile ini(StoreFile());
    if (!KeyInStore(ini, path)) {
        if (!CanCreate || !Writable())
            return false;
        ini.AddSection(path);
        try {
            SaveStore(ini);
        } catch (const Exception &) {
            return false;
        }
        lock.unlock();
        NotifyChange(m_root, path);
    }
    m_current = path;
    m_open = true;
    m_readOnly = !Writable();
    return true;
}

bool TRegistry::OpenKeyReadOnly(const QString &Key)
{
    const QString path = Resolve(Key);
    if (!KeyInStore(TMemIniFile(StoreFile()), path))
        return false;
    m_current = path;
    m_open = true;
    m_readOnly = true;
    return true;
}

void TRegistry::CloseKey()
{
    m_open = false;
    m_readOnly = false;
    m_current.clear();
}

bool TRegistry::KeyExists(const QString &Key) const
{
    return KeyInStore(TMemIniFile(StoreFile()), Resolve(Key));
}

bool TRegistry::CreateKey(const QString &Key)
{
    const QString path = Resolve(Key);
    if (!Writable() || path.isEmpty())
        return false;
    {
        std::lock_guard<std::recursive_mutex> lock(g_storeLock);
        TMemIniFile ini(StoreFile());
        if (KeyInStore(ini, path))
            return true;
        ini.AddSection(path);
        try {
            SaveStore(ini);
        } catch (const Exception &) {
            return false;
        }
    }
    NotifyChange(m_root, path);
    return true;
}

bool TRegistry::DeleteKey(const QString &Key)
{
    const QString path = Resolve(Key);
    if (!Writable() || path.isEmpty())
        return false;
    {
        std::lock_guard<std::recursive_mutex> lock(g_storeLock);
        TMemIniFile ini(StoreFile());
        TStringList sections;
        ini.ReadSections(&sections);
        bool any = false;
        for (int i = 0; i < sections.Count(); ++i)
            if (SameName(sections[i], path) || sections[i].startsWith(path + u'\\', Qt::CaseInsensitive)) {
                ini.EraseSection(sections[i]);
                any = true;
            }
        if (!any)
            return false;
        try {
            SaveStore(ini);
        } catch (const Exception &) {
            return false;
        }
    }
    NotifyChange(m_root, path);
    if (m_open && (SameName(m_current, path) || m_current.startsWith(path + u'\\', Qt::CaseInsensitive)))
        CloseKey();
    return true;
}

void TRegistry::GetKeyNames(TStrings *Strings) const
{
    TStringList sections;
    TMemIniFile(StoreFile()).ReadSections(&sections);
    const QString prefix = m_current.isEmpty() ? QString() : m_current + u'\\';
    QSet<QString> seen;
    Strings->BeginUpdate();
    Strings->Clear();
    for (int i = 0; i < sections.Count(); ++i) {
        const QString s = sections[i];
        if (!prefix.isEmpty() && !s.startsWith(prefix, Qt::CaseInsensitive))
            continue;
        const QString child = s.mid(prefix.size()).section(u'\\', 0, 0);
        if (!child.isEmpty() && !seen.contains(child.toCaseFolded())) {
            seen.insert(child.toCaseFolded());
            Strings->Add(child);
        }
    }
    Strings->EndUpdate();
}

void TRegistry::GetValueNames(TStrings *Strings) const
{
    Strings->BeginUpdate();
    Strings->Clear();
    if (m_open) {
        TStringList names;
        TMemIniFile(StoreFile()).ReadSection(m_current, &names);
        for (int i = 0; i < names.Count(); ++i)
            Strings->Add(names[i] == QLatin1String("@") ? QString() : names[i]);
    }
    Strings->EndUpdate();
}

bool TRegistry::HasSubKeys() const
{
    TStringList names;
    GetKeyNames(&names);
    return names.Count() > 0;
}

QString TRegistry::RawValue(const QString &Name, bool *Found) const
{
    *Found = false;
    if (!m_open)
        return QString();
    TMemIniFile ini(StoreFile());
    if (!ini.ValueExists(m_current, StoredName(Name)))
        return QString();
    *Found = true;
    return ini.ReadString(m_current, StoredName(Name), QString());
}

bool TRegistry::ValueExists(const QString &Name) const
{
    bool found;
    RawValue(Name, &found);
    return found;
}

TRegDataType TRegistry::GetDataType(const QString &Name) const
{
    bool found;
    const QString raw = RawValue(Name, &found);
    return found ? TypeOf(raw) : rdUnknown;
}

QString TRegistry::ReadString(const QString &Name) const
{
    bool found;
    const QString raw = RawValue(Name, &found);
    if (!found)
        return QString();
    if (TypeOf(raw) != rdString)
        throw ERegistryException(RegError("Invalid data type for '%1'", Name));
    return raw.startsWith(QLatin1String("sz:")) ? UnescapeString(raw) : raw;
}

int TRegistry::ReadInteger(const QString &Name) const
{
    bool found;
    const QString raw = RawValue(Name, &found);
    if (!found)
        throw ERegistryException(RegError("Failed to get data for '%1'", Name));
    bool ok = false;
    const int v = raw.mid(6).trimmed().toInt(&ok);
    if (TypeOf(raw) != rdInteger || !ok)
        throw ERegistryException(RegError("Invalid data type for '%1'", Name));
    return v;
}

void TRegistry::SetRaw(const QString &Name, const QString &Raw)
{
    if (!m_open || m_readOnly || !Writable())
        throw ERegistryException(RegError("Failed to set data for '%1'", Name));
    {
        std::lock_guard<std::recursive_mutex> lock(g_storeLock);
        TMemIniFile ini(StoreFile());
        ini.WriteString(m_current, StoredName(Name), Raw);
        try {
            SaveStore(ini);
        } catch (const Exception &) {
            throw ERegistryException(RegError("Failed to set data for '%1'", Name));
        }
    }
    NotifyChange(m_root, m_current);
}

void TRegistry::WriteString(const QString &Name, const QString &Value)
{
    SetRaw(Name, EscapeString(Value));
}

void TRegistry::WriteInteger(const QString &Name, int Value)
{
    SetRaw(Name, QStringLiteral("dword:") + QString::number(Value));
}

bool TRegistry::DeleteValue(const QString &Name)
{
    if (!m_open || m_readOnly || !Writable())
        return false;
    {
        std::lock_guard<std::recursive_mutex> lock(g_storeLock);
        TMemIniFile ini(StoreFile());
        if (!ini.ValueExists(m_current, StoredName(Name)))
            return false;
        ini.DeleteKey(m_current, StoredName(Name));
        try {
            SaveStore(ini);
        } catch (const Exception &) {
            return false;
        }
    }
    NotifyChange(m_root, m_current);
    return true;
}

// ---- TRegistryIniFile --------------------------------------------------------

QString TRegistryIniFile::KeyOf(const QString &Section) const
{
    return m_fileName + u'\\' + Section;
}

QString TRegistryIniFile::ReadString(const QString &Section, const QString &Ident, const QString &Default) const
{
    TRegistry r(KEY_READ);
    if (!r.OpenKeyReadOnly(KeyOf(Section)) || !r.ValueExists(Ident))
        return Default;
    if (r.GetDataType(Ident) == rdInteger)
        return QString::number(r.ReadInteger(Ident));
    return r.ReadString(Ident);
}

void TRegistryIniFile::WriteString(const QString &Section, const QString &Ident, const QString &Value)
{
    TRegistry r;
    if (!r.OpenKey(KeyOf(Section), true))
        throw ERegistryException(RegError("Failed to set data for '%1'", Ident));
    r.WriteString(Ident, Value);
}

int TRegistryIniFile::ReadInteger(const QString &Section, const QString &Ident, int Default) const
{
    TRegistry r(KEY_READ);
    if (!r.OpenKeyReadOnly(KeyOf(Section)) || !r.ValueExists(Ident))
        return Default;
    if (r.GetDataType(Ident) == rdInteger)
        return r.ReadInteger(Ident);
    return TCustomIniFile::ReadInteger(Section, Ident, Default);
}

void TRegistryIniFile::WriteInteger(const QString &Section, const QString &Ident, int Value)
{
    TRegistry r;
    if (!r.OpenKey(KeyOf(Section), true))
        throw ERegistryException(RegError("Failed to set data for '%1'", Ident));
    r.WriteInteger(Ident, Value);
}

void TRegistryIniFile::ReadSection(const QString &Section, TStrings *Strings) const
{
    TRegistry r(KEY_READ);
    if (r.OpenKeyReadOnly(KeyOf(Section)))
        r.GetValueNames(Strings);
    else
        Strings->Clear();
}

void TRegistryIniFile::ReadSections(TStrings *Strings) const
{
    TRegistry r(KEY_READ);
    if (r.OpenKeyReadOnly(m_fileName))
        r.GetKeyNames(Strings);
    else
        Strings->Clear();
}

void TRegistryIniFile::ReadSectionValues(const QString &Section, TStrings *Strings) const
{
    TStringList names;
    ReadSection(Section, &names);
    Strings->BeginUpdate();
    Strings->Clear();
    for (int i = 0; i < names.Count(); ++i)
        Strings->Add(names[i] + u'=' + ReadString(Section, names[i], QString()));
    Strings->EndUpdate();
}

void TRegistryIniFile::EraseSection(const QString &Section)
{
    TRegistry r;
    r.DeleteKey(KeyOf(Section));
}

void TRegistryIniFile::DeleteKey(const QString &Section, const QString &Ident)
{
    TRegistry r;
    if (r.OpenKey(KeyOf(Section), false))
        r.DeleteValue(Ident);
}

bool TRegistryIniFile::SectionExists(const QString &Section) const
{
    return TRegistry(KEY_READ).KeyExists(KeyOf(Section));
}

bool TRegistryIniFile::ValueExists(const QString &Section, const QString &Ident) const
{
    TRegistry r(KEY_READ);
    return r.OpenKeyReadOnly(KeyOf(Section)) && r.ValueExists(Ident);
}
