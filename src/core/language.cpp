#include "core/language.h"

#include "platform/rtl/atomic_file.h"
#include "platform/rtl/codepage.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/sysutils.h"
#include "core/language_texts.h"
#include "core/projects.h"
#include "core/shared_state.h"

#include <QDir>
#include <QFileInfo>

#include <string>

QStringList Language_List;
int Language_Count = 0;


namespace {

constexpr char16_t Pilcrow = u'\u00B6';
const QString Free_Text = QStringLiteral(" ");

const TDefault_Text *Find_Default(int N)
{
    // Binary search: the table is sorted by number.
    int Lo = 0, Hi = Default_Text_Count - 1;
    while (Lo <= Hi) {
        const int Mid = (Lo + Hi) / 2;
        if (Default_Texts[Mid].Number == N)
            return &Default_Texts[Mid];
        if (Default_Texts[Mid].Number < N)
            Lo = Mid + 1;
        else
            Hi = Mid - 1;
    }
    return nullptr;
}

// The built-in texts live as long as the program: a string that refers to
// them costs no copy (a start makes 2600 of them).
QString Default_String(const char16_t *Text)
{
    return QString::fromRawData(reinterpret_cast<const QChar *>(Text), qsizetype(std::char_traits<char16_t>::length(Text)));
}

void Append_Defaults(int From, int To)
{
    // One pass over the sorted table; numbers it does not hold are free.
    int I = 0;
    while (I < Default_Text_Count && Default_Texts[I].Number < From)
        ++I;
    for (int N = From; N <= To; ++N) {
        if (I < Default_Text_Count && Default_Texts[I].Number == N) {
            Language_List.append(Default_String(Default_Texts[I].Text));
            ++I;
        } else {
            Language_List.append(Free_Text);
        }
    }
}

void Apply_Line(const QString &Raw)
{
    const QString Line = Trim(Raw);
    if (!Line.startsWith(QLatin1String("STR")))
        return;
    // The number stands between "STR" and the character before the first "="
    // (the blank of "STR12 = x"); so "STR12=x" names text 1.
    const qsizetype Eq = Line.indexOf(u'=');
    if (Eq < 0)
        return;
    const qsizetype Count = Eq - 4;
    if (Count <= 0)
        return;
    int Number = 0;
    if (!TryStrToInt(Trim(Line.mid(3, Count)), Number))
        return;
    if (Number < 0 || Number >= Language_Count || Number >= Language_List.size())
        return;
    QString Text = Trim(Line.mid(Eq + 1));
    if (Text.isEmpty())
        return;
    const qsizetype Comment = Text.indexOf(QLatin1String("/#/"));
    if (Comment >= 0) {
        Text = Trim(Text.left(Comment));
        if (Text.isEmpty())
            return;
    }
    // Pilcrows keep blanks at either end: "¶ BACnet ¶" is " BACnet ".
    if (Text.front() == QChar(Pilcrow))
        Text.remove(0, 1);
    const qsizetype End = Text.indexOf(QChar(Pilcrow));
    if (End >= 0)
        Text.truncate(End);
    Language_List[Number] = Text;
}

} // namespace

QString Lang(int N)
{
    if (N < 0 || N >= Language_List.size())
        return QString();
    return Language_List.at(N);
}

QString Default_Language_Text(int N)
{
    if (N < 0 || N >= Language_Text_Count)
        return QString();
    const TDefault_Text *T = Find_Default(N);
    return T ? Default_String(T->Text) : Free_Text;
}

void Fill_Default_Language()
{
    Language_List.clear();
    Language_List.reserve(Language_Text_Count);
    Append_Defaults(0, 1399);
}

void Fill_Default_Language_2()
{
    Append_Defaults(1400, Language_Text_Count - 1);
    Language_Count = Language_Text_Count;
}

void Apply_Language_Lines(const QStringList &Lines)
{
    for (const QString &L : Lines)
        Apply_Line(L);
}

void Apply_Language_Bytes(const QByteArray &Bytes) { Apply_Language_Lines(SplitLines(DecodeText(Bytes))); }

void Read_Language_File(const QString &Path) { Apply_Language_Lines(ReadTextFileLines(Path)); }

QString Language_File_Path(const QString &Name)
{
    const QString Exact = Join_Path(Language_Dir, Name + QStringLiteral(".lng"));
    if (QFileInfo(Exact).isFile() || Name.isEmpty())
        return Exact;
    // The list of languages matches ".lng" in any case, so "Italiano.LNG" is
    // offered as "Italiano": load that file.
    const QDir Dir(Language_Dir);
    for (const QString &Entry : Dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name))
        if (Entry.size() == Name.size() + 4 && Entry.startsWith(Name) &&
            Entry.endsWith(QLatin1String(".lng"), Qt::CaseInsensitive))
            return Join_Path(Language_Dir, Entry);
    return Exact;
}

QByteArray English_Language_File()
{
    QString Text;
    Text.reserve(Default_Text_Count * 40);
    Text += QChar(0xFEFF);
    for (int I = 0; I < Default_Text_Count; ++I) {
        const QString S = Default_String(Default_Texts[I].Text);
        if (S.trimmed().isEmpty())
            continue;
        // Pilcrows keep the blanks at either end of a text.
        Text += QStringLiteral("STR%1 = ").arg(Default_Texts[I].Number) + QChar(Pilcrow) + S + QChar(Pilcrow) +
                QStringLiteral("\r\n");
    }
    return Text.toUtf8();
}

void Ensure_English_Language_File()
{
    if (Language_Dir.isEmpty() || !QFileInfo(Language_Dir).isDir())
        return;
    const QString Path = Language_File_Path(QStringLiteral("English"));
    if (QFileInfo::exists(Path))
        return;
    try {
        AtomicWriteFile(Path, English_Language_File());
    } catch (const Exception &) {
        // A read-only program folder: the built-in texts serve without it.
    }
}

bool Language_Name_Allowed(const QString &Name) { return Name.isEmpty() || Is_Safe_Entry_Name(Name); }

bool Load_Language(QString *Failure)
{
    Fill_Default_Language();
    Fill_Default_Language_2();
    QString Path = Language_File_Path(Language_Name);
    if (!Language_Name_Allowed(Language_Name) || !QFileInfo(Path).isFile()) {
        Language_Name = QStringLiteral("English");
        Path = Language_File_Path(Language_Name);
        if (!QFileInfo(Path).isFile())
            return true;
    }
    // Read the file whole before applying it, so a failed read leaves the
    // built-in texts untouched.
    QStringList Lines;
    try {
        Lines = ReadTextFileLines(Path);
    } catch (const Exception &E) {
        if (Failure)
            *Failure = Path + QLatin1Char('\n') + E.Message;
        return false;
    }
    Apply_Language_Lines(Lines);
    return true;
}
