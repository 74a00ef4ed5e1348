#pragma once

// The string grid as an HTML table: one style class per distinct cell look,
// one table row per grid row, merged cells as spans, links for web and mail
// addresses, cell pictures as JPEG files in an "images" folder beside the
// page. The grid's HTMLSettings steer the layout; with XHTML the text is
// well-formed lower-case XHTML.

#include <QString>

class TLoomStringGrid;

// The HTML text. PictureDir (forward slashes, ending in "/") is the folder
// whose "images" folder takes the pictures; empty: "images" in the current
// directory. Picture numbers continue after the highest "img<n>.jpg" the
// folder already holds, so pictures an earlier page shows stay. A folder
// that cannot be made raises ELoomGridError "Cannot create <folder>images".
QString SaveToHTMLString(TLoomStringGrid *Grid, const QString &PictureDir = QString());

// The text between the HTMLSettings' header and footer files' lines, written
// as UTF-16LE with its byte-order mark (Unicode) or as ASCII with every other
// character as a character reference; Append keeps the lines the file
// already has (a file that cannot be read adds none). OpenAfter (or
// AutoPreview) shows the file with the desktop's viewer. A header or footer
// file that cannot be read raises EFOpenError; a file that cannot be written
// raises ELoomGridError "Cannot Create file ".
void SaveToHTML(TLoomStringGrid *Grid, const QString &FileName, bool Unicode = false, bool OpenAfter = false);
void AppendToHTML(TLoomStringGrid *Grid, const QString &FileName, bool Unicode = false, bool OpenAfter = false);

// The whole grid as an HTML table on the clipboard: as "HTML Format" (and
// text/html for other programs) and, with its clipboard header, as text.
// Pictures go to "images" in the current directory.
void CopyToClipBoardAsHTML(TLoomStringGrid *Grid);
