#include "fieldbus/dnet_offsets.h"

#include "core/project_schema.h"
#include "platform/os/xmldoc.h"
#include "platform/rtl/sysutils.h"
#include "tables/access_form.h"

namespace {


// The element children of a node, in order.
std::vector<IXMLNode> Elements(const IXMLNode &Parent)
{
    std::vector<IXMLNode> L;
    for (const IXMLNode N : Parent.ChildNodes())
        if (N.NodeType() == ntElement)
            L.push_back(N);
    return L;
}

IXMLNode Root_Of(TXMLDocument &XML, const QString &Path)
{
    XML.LoadFromFile(Path);
    const IXMLNode Root = XML.DocumentElement();
    if (!Root)
        throw EConvertError(QStringLiteral("the file holds no element"));
    return Root;
}

// Whether a byte row holds anything a user set: an offset or a mnemonic.
bool Holds_Data(const IXMLNode &Row)
{
    namespace D = Schema::DNET_DefOff;
    return Row.AttributeDef(D::Offset.Key(), DNet_None) != DNet_None || !Row.AttributeDef(D::Mnemonic.Key(), {}).isEmpty();
}

} // namespace

TXMLDocument *Make_XML_Document(TComponent *Owner) { return new TXMLDocument(Owner); }

int DNet_Offset(const QString &Text)
{
    if (Text == DNet_None)
        return -1;
    int32_t V = -1;
    if (!Read_Int(Text, Schema::DNET_DefOff::Offset.Reading, V) || V < 0 || V >= DNet_Area)
        return -2;
    return V;
}

std::vector<TSlave_DN> Load_Slave_DN(TXMLDocument &XML, const QString &Path, TLoad_Report &Report)
{
    namespace N = Schema::DNET_Net;
    std::vector<TSlave_DN> Slaves;
    QString Bad;
    try {
        const IXMLNode Root = Root_Of(XML, Path);
        for (const IXMLNode &Row : Elements(Root)) {
            TSlave_DN S;
            for (const TSchema_Attr *A : {&N::ID, &N::NB_IN, &N::NB_OUT, &N::Mnemonic})
                S.Net_Texts << Row.AttributeDef(A->Key(), QString());
            // A count that is not one would drop or invent the slave's bytes.
            auto Count = [&](const TSchema_Attr &A, int Max) {
                int32_t V = 0;
                if (Read_Int(Row.AttributeDef(A.Key(), QString()), A.Reading, V) && V >= 0 && V <= Max)
                    return V;
                if (Bad.isEmpty())
                    Bad = QStringLiteral("%1, row %2: \"%3\" is not a number from 0 to %4")
                              .arg(QLatin1String(File_Schema(TProjectFileRole::DNETM_Net)->Root))
                              .arg(Slaves.size() + 1)
                              .arg(A.Key())
                              .arg(Max);
                return 0;
            };
            S.ID = uint8_t(Count(N::ID, 255));
            S.ByteIN = uint16_t(Count(N::NB_IN, 65535));
            S.ByteOUT = uint16_t(Count(N::NB_OUT, 65535));
            S.SL_ByteIN = QStringList(S.ByteIN, DNet_None);
            S.SL_ByteIN_M = QStringList(S.ByteIN, QString());
            S.SL_ByteOUT = QStringList(S.ByteOUT, DNet_None);
            S.SL_ByteOUT_M = QStringList(S.ByteOUT, QString());
            Slaves.push_back(std::move(S));
        }
    } catch (const Exception &E) {
        Bad = E.Message;
    }
    if (!Bad.isEmpty())
        Report.Fault(Path, Bad);
    return Slaves;
}

void Load_Offset_Slave_DN(TXMLDocument &XML, const QString &Path, std::vector<TSlave_DN> &Slaves,
                          TLoad_Report &Report)
{
    namespace D = Schema::DNET_DefOff;
    const TSchema_Rows &Node = File_Schema(TProjectFileRole::DNETM_DefOff)->Only_Rows();
    QString Bad;
    bool Dropped = false;
    try {
        const std::vector<IXMLNode> Nodes = Elements(Root_Of(XML, Path));
        for (size_t n = 0; n < Nodes.size(); ++n) {
            for (size_t Side = 0; Side < 2; ++Side) {
                const QString List = QString::fromLatin1(Node.Children[Side].List);
                const IXMLNode Bytes = Nodes[n].ChildNodes().FindNode(List);
                if (n >= Slaves.size()) {
                    // A slave no longer in the network: its offsets go at the next OK.
                    if (Bytes)
                        for (const IXMLNode &Row : Elements(Bytes))
                            Dropped = Dropped || Holds_Data(Row);
                    continue;
                }
                const QString Where = QStringLiteral("%1 %2, %3").arg(QLatin1String(Node.Row)).arg(n + 1).arg(List);
                if (!Bytes) {
                    if (Bad.isEmpty())
                        Bad = Where + QStringLiteral(": the element is missing");
                    continue;
                }
                TSlave_DN &S = Slaves[n];
                QStringList &Offsets = Side == 0 ? S.SL_ByteIN : S.SL_ByteOUT;
                QStringList &Mnemonics = Side == 0 ? S.SL_ByteIN_M : S.SL_ByteOUT_M;
                const std::vector<IXMLNode> Rows = Elements(Bytes);
                for (size_t i = 0; i < Rows.size(); ++i) {
                    if (i >= size_t(Offsets.size())) {
                        // Bytes beyond the slave's count, now lower than when they were set.
                        Dropped = Dropped || Holds_Data(Rows[i]);
                        continue;
                    }
                    const std::optional<QString> Offset = Rows[i].Attribute(D::Offset.Key());
                    Mnemonics[qsizetype(i)] = Rows[i].AttributeDef(D::Mnemonic.Key(), QString());
                    // Never an index outside the area: such a byte stays "None".
                    if (Offset && DNet_Offset(*Offset) != -2)
                        Offsets[qsizetype(i)] = *Offset;
                    else if (Bad.isEmpty())
                        Bad = Where + QStringLiteral(", row %1: ").arg(i + 1) +
                              (Offset ? QStringLiteral("the offset \"%1\" is neither None nor a byte from 0 to %2")
                                            .arg(*Offset)
                                            .arg(DNet_Area - 1)
                                      : QStringLiteral("the attribute \"%1\" is missing").arg(D::Offset.Key()));
                }
            }
        }
    } catch (const Exception &E) {
        Bad = E.Message;
    }
    if (!Bad.isEmpty())
        Report.Fault(Path, Bad);
    else if (Dropped)
        Report.Ask(TLoad_Report::Rows_Dropped);
}

namespace {

// A text that the document writer would write as it stands: no character it
// escapes or replaces.
bool Plain_Value(const QString &Text)
{
    for (const QChar C : Text) {
        const char16_t U = C.unicode();
        if (U < 0x20 || U == 0x7F || (U >= 0x80 && U <= 0x9F) || U == u'&' || U == u'<' || U == u'>' || U == u'"' ||
            U >= 0xFFFE || C.isSurrogate())
            return false;
    }
    return true;
}

// Appends Value as an attribute value, escaped as the document writer
// escapes it. The rare text that needs escaping goes through a one-element
// document, so the file stays byte for byte what the document would write.
void Append_Value(QByteArray &Out, const QString &Value)
{
    // Most texts are short and plain ASCII ("None", a byte number, a name):
    // copied a character at a time, without a conversion of their own.
    const qsizetype Start = Out.size();
    bool Ascii = true;
    for (const QChar C : Value) {
        const char16_t U = C.unicode();
        if (U < 0x20 || U > 0x7E || U == u'&' || U == u'<' || U == u'>' || U == u'"') {
            Ascii = false;
            break;
        }
        Out.append(char(U));
    }
    if (Ascii)
        return;
    Out.truncate(Start);
    if (Plain_Value(Value)) {
        Out += Value.toUtf8();
        return;
    }
    TXMLDocument Doc;
    Doc.AddChild(QStringLiteral("r")).SetAttribute(QStringLiteral("a"), Value);
    const QByteArray Bytes = Doc.SaveToBytes(); // <r a="..."/>
    Out += Bytes.mid(6, Bytes.size() - 6 - 3);
}

} // namespace

void Save_Offset_Slave_DN(const QString &Path, const std::vector<TSlave_DN> &Slaves)
{
    // 64 slaves of 65535 bytes each make a file of some hundred megabytes:
    // it is written as it is made, a piece at a time, never held whole.
    namespace D = Schema::DNET_DefOff;
    const TFile_Schema &F = *File_Schema(TProjectFileRole::DNETM_DefOff);
    const TSchema_Rows &Node = F.Only_Rows();
    const QByteArray Root = QByteArray(F.Root), Nodo = QByteArray(Node.Row);
    const QByteArray Offset_Key = " " + D::Offset.Key().toLatin1() + "=\"";
    const QByteArray Mnemonic_Key = "\" " + D::Mnemonic.Key().toLatin1() + "=\"";
    constexpr qsizetype Piece = 1 << 20;
    TAtomicFileWriter File(Path);
    QByteArray Out;
    Out.reserve(Piece + 4096);
    auto Flush = [&](bool Always) {
        if (Always || Out.size() >= Piece) {
            File.Write(Out);
            Out.resize(0); // keeps its room for the next piece
        }
    };
    Out += '<' + Root + (Slaves.empty() ? "/>" : ">");
    for (const TSlave_DN &S : Slaves) {
        Out += '<' + Nodo + '>';
        for (size_t Side = 0; Side < 2; ++Side) {
            const QByteArray List = QByteArray(Node.Children[Side].List);
            const QByteArray Row = '<' + QByteArray(Node.Children[Side].Row) + Offset_Key;
            const QStringList &Offsets = Side == 0 ? S.SL_ByteIN : S.SL_ByteOUT;
            const QStringList &Mnemonics = Side == 0 ? S.SL_ByteIN_M : S.SL_ByteOUT_M;
            if (Offsets.isEmpty()) {
                Out += '<' + List + "/>";
                continue;
            }
            Out += '<' + List + '>';
            for (qsizetype i = 0; i < Offsets.size(); ++i) {
                Out += Row;
                Append_Value(Out, Offsets[i]);
                Out += Mnemonic_Key;
                Append_Value(Out, i < Mnemonics.size() ? Mnemonics[i] : QString());
                Out += "\"/>";
                Flush(false);
            }
            Out += "</" + List + '>';
        }
        Out += "</" + Nodo + '>';
    }
    if (!Slaves.empty())
        Out += "</" + Root + '>';
    Out += "<!--SW_VERSION = " + Schema_Version(F, DNet_Converter_Type).toUtf8() + "-->";
    Flush(true);
    File.Commit();
}
