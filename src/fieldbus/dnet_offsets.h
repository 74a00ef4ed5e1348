#pragma once

// The DeviceNet slaves as the offset form holds them, and the files they come
// from and go to: the slave list "DNETM_Net.xml" (the slaves in order, each
// with its address and byte counts) and the offsets "DNETM_DefOff.xml" (per
// slave, by position, one "Nodo_DNET" with a "ByteIN" and a "ByteOUT" list of
// one row per byte: the exchange-area byte "0" .. "5999" or "None", and a
// mnemonic).
//
// Kept apart from the form: the XML document and the grids both name a
// TNodeType.

#include <QString>
#include <QStringList>
#include <cstdint>
#include <initializer_list>
#include <vector>

class TComponent;
class TXMLDocument;
struct TLoad_Report;

// The form's document object (here, where the document's header may be included).
TXMLDocument *Make_XML_Document(TComponent *Owner);

// The converter whose slaves these are.
inline constexpr int DNet_Converter_Type = 10;

// The network table's rows: slaves past them are left out.
inline constexpr int DNet_Slaves_Max = 64;

// The exchange area the offsets address: bytes 0 .. DNet_Area - 1.
inline constexpr int DNet_Area = 6000;
inline const QString DNet_None = QStringLiteral("None");

// A string list of one entry per byte of a slave, kept compact: at the
// network's limits the form holds 256 lists of 65535 entries, most of them
// all "None" or all empty. Entries equal to the list's filler take no room
// until another entry is set; after that a byte number of the area written
// as the drop-down writes it takes four bytes, and any other text is kept as
// it is. Reading an entry gives its text, as a string list would.
class TDNet_Texts
{
public:
    TDNet_Texts() = default;
    // Count entries, each Filler.
    TDNet_Texts(qsizetype Count, const QString &Filler);
    // The entries Texts (the filler empty).
    TDNet_Texts(std::initializer_list<QString> Texts);

    qsizetype size() const { return m_size; }
    bool isEmpty() const { return m_size == 0; }
    const QString &operator[](qsizetype Index) const;
    void Set(qsizetype Index, const QString &Text);
    // Entry Index becomes the text of exchange-area byte Byte (0 .. DNet_Area - 1).
    void Set_Byte(qsizetype Index, int Byte);

private:
    void Make_Codes();
    void Drop_Other(uint32_t Code);

    qsizetype m_size = 0;
    QString m_filler;
    // Per entry: 0 the filler, 1 .. DNet_Area a byte (its number plus one),
    // above that a text of m_others. Empty while every entry is the filler.
    std::vector<uint32_t> m_codes;
    std::vector<QString> m_others;
};

struct TSlave_DN
{
    uint8_t ID = 0;
    uint16_t ByteIN = 0;
    uint16_t ByteOUT = 0;
    TDNet_Texts SL_ByteIN, SL_ByteIN_M;   // per input byte: offset text, mnemonic
    TDNet_Texts SL_ByteOUT, SL_ByteOUT_M; // per output byte
    QStringList Net_Texts;                // "ID", "NB_IN", "NB_OUT", "Mnemonic" as the file holds them
};

// The exchange-area byte of an offset text; -1 for "None"; -2 for any text
// that is neither "None" nor a byte of the area.
int DNet_Offset(const QString &Text);

// The slaves of the network file at Path, every byte "None" with no mnemonic;
// rows past the table's DNet_Slaves_Max are left out and reported.
std::vector<TSlave_DN> Load_Slave_DN(TXMLDocument &XML, const QString &Path, TLoad_Report &Report);
// The offsets of the file at Path into Slaves, by position, read a piece at a
// time (the file at the network's limits is some 270 MB). When the file is no
// XML it can read at all, every byte stays "None" and the result is the fault
// as reported (empty otherwise): such a file is never to be replaced by what
// the form shows.
QString Load_Offset_Slave_DN(const QString &Path, std::vector<TSlave_DN> &Slaves, TLoad_Report &Report);
// Writes the offsets of every slave to Path (with the version comment of
// converter type 10), as the document would write them, piece by piece and
// atomically: the file is never held whole in memory, and a failed write
// leaves the old file.
void Save_Offset_Slave_DN(const QString &Path, const std::vector<TSlave_DN> &Slaves);
