#pragma once

#include "platform/rtl/classes.h"
#include "platform/ui/messages.h"

#include <QByteArray>
#include <QString>
#include <vector>

// The clipboard of the platform over the system clipboard (QClipboard).
//
// Formats are numbered as the platform numbers them: CF_TEXT (1, 8-bit text
// in the ANSI code page with a closing zero byte), CF_UNICODETEXT (13, UTF-16
// with a closing zero character), and registered formats from 0xC000 on
// (RegisterClipboardFormat: the same name, compared without case, gives the
// same number for the life of the program). The text formats are the system's
// plain text; "HTML Format" is also offered to other programs as text/html
// (the part between StartHTML and EndHTML of its header) and "Rich Text
// Format" as text/rtf. Every other registered format is a private format
// whose bytes come back exactly as they were put.
//
// Outside Open/Close each Set call replaces the clipboard's whole content.
// Between Open and Close the first Set (or Clear) empties the clipboard and
// later Sets add formats; Close hands the collected formats to the system at
// once. Open and Close nest.

enum : UINT {
    CF_TEXT = 1,
    CF_BITMAP = 2,
    CF_OEMTEXT = 7,
    CF_UNICODETEXT = 13,
    CF_HDROP = 15,
    CF_LOCALE = 16,
};

UINT RegisterClipboardFormat(const QString &Name);
// The name a registered format was registered with (empty for others).
QString GetClipboardFormatName(UINT Format);

class TClipboard : public TPersistent
{
public:
    LW_CLASSNAME(TClipboard)
    TClipboard() = default;

    void Open();
    void Close();
    bool IsOpen() const { return m_openCount > 0; }
    void Clear();

    bool HasFormat(UINT Format) const;
    // The formats on the clipboard, in the order they were put (those
    // offered by other programs: text, HTML and RTF when present).
    std::vector<UINT> Formats() const;
    int FormatCount() const { return int(Formats().size()); }

    QString AsText() const;
    void SetAsText(const QString &Value);
    // HTML as text/html; the "HTML Format" bytes are built from it (UTF-8
    // with the platform's header) when a reader asks for them.
    QString AsHtml() const;
    void SetAsHtml(const QString &Html);
    // "Rich Text Format" bytes as put (8-bit RTF).
    QByteArray AsRtf() const;
    void SetAsRtf(const QByteArray &Rtf);

    // The bytes of any format, as SetClipboardData and GetClipboardData move
    // them (empty when the format is absent).
    QByteArray GetAsHandle(UINT Format) const;
    void SetAsHandle(UINT Format, const QByteArray &Data);

private:
    void Adding();
    void Commit();
    struct Item
    {
        UINT Format;
        QByteArray Data;
    };
    int m_openCount = 0;
    bool m_emptied = false;
    std::vector<Item> m_pending;
};

// The application's clipboard object.
TClipboard *Clipboard();

// The platform's clipboard calls, for code that uses them directly.
bool OpenClipboard(HWND Owner);
bool CloseClipboard();
bool EmptyClipboard();
bool SetClipboardData(UINT Format, const QByteArray &Data);
QByteArray GetClipboardData(UINT Format);
bool IsClipboardFormatAvailable(UINT Format);

// The CF_HTML text for an HTML document or fragment: the header with
// Version, StartHTML, EndHTML, StartFragment and EndFragment byte offsets,
// then the HTML with the fragment marked by comments when it has none.
QByteArray BuildCfHtml(const QString &Html);
// The HTML between StartHTML and EndHTML of a CF_HTML text (the whole text
// when it has no such header).
QString HtmlFromCfHtml(const QByteArray &CfHtml);
