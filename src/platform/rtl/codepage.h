#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Text encodings of the files the program reads and writes.
//
// ANSI is Windows-1252 and OEM is code page 850, whatever the machine's locale,
// so files move between installations unchanged. The five bytes Windows-1252
// leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) decode to the C1 controls of
// the same number and encode back, as the Windows converter does, so loading
// and saving a file never alters a byte. Characters a single-byte page cannot
// hold are written as '?'.
enum class TEncoding {
    ANSI,             // Windows-1252, no BOM
    OEM,              // code page 850, no BOM
    ASCII,            // 7-bit; anything else becomes '?'
    UTF8,             // BOM EF BB BF when a BOM is written
    Unicode,          // UTF-16 little-endian, BOM FF FE
    BigEndianUnicode, // UTF-16 big-endian, BOM FE FF
};

enum class TBomKind { None, UTF8, UTF16LE, UTF16BE };

// The BOM at the start of Bytes, and its length in bytes (0 for None).
TBomKind DetectBOM(const QByteArray &Bytes, int *BomLength = nullptr);

// Single-byte tables. Bytes below 0x80 are ASCII in both pages.
char16_t AnsiToUnicode(unsigned char b);
char16_t OemToUnicode(unsigned char b);
bool AnsiByteDefined(unsigned char b); // false for the five bytes 1252 leaves open
// The byte for a character, or -1 when the page has none.
int UnicodeToAnsi(char16_t c);
int UnicodeToOem(char16_t c);

QString AnsiToString(const QByteArray &Bytes);
QByteArray StringToAnsi(const QString &S);
QString OemToString(const QByteArray &Bytes);
QByteArray StringToOem(const QString &S);

// Decodes Bytes: a BOM decides the encoding (and is dropped), otherwise the
// bytes are Windows-1252. Detected receives the encoding used. Broken UTF-8 and
// a dangling odd byte of UTF-16 become U+FFFD; decoding never fails.
QString DecodeText(const QByteArray &Bytes, TEncoding *Detected = nullptr);
// Decodes Bytes as Encoding; a leading BOM of that encoding is dropped.
QString DecodeBytes(const QByteArray &Bytes, TEncoding Encoding);
// Encodes S, with the encoding's BOM in front when WithBOM (only the Unicode
// encodings have one).
QByteArray EncodeText(const QString &S, TEncoding Encoding, bool WithBOM = false);
QByteArray Preamble(TEncoding Encoding);

// Splits text into lines ended by CR LF, LF or CR. A line end at the very end
// does not start another, empty line: "a\r\nb\r\n" gives two lines.
QStringList SplitLines(const QString &Text);

// The lines of a text file, decoded as DecodeText does. Raises EFOpenError
// "Cannot open file \"name\". reason" when the file cannot be opened, and
// EReadError "Cannot read file \"name\". reason" when reading it fails.
QStringList ReadTextFileLines(const QString &FileName, TEncoding *Detected = nullptr);
// The whole file as bytes; raises as above.
QByteArray ReadFileBytes(const QString &FileName);
