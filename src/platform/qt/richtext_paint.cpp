// Formatted text laid out and drawn with Qt's text document: the rich edit's
// painting and the size its content needs.

#include "platform/ui/canvas_p.h"
#include "platform/ui/richedit.h"
#include "platform/ui/richtext_p.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <cmath>

namespace {

QTextCharFormat ToQtFormat(const TRichCharFormat &F, TFont *DefaultFont, TColor TextColor)
{
    TFont font;
    font.Assign(DefaultFont);
    RichFormatToFont(F, &font);
    QTextCharFormat q;
    q.setFont(font.ToQFont());
    const TColor color = TextColor != clNone ? TextColor : F.Color != clNone ? F.Color : DefaultFont->Color();
    q.setForeground(ColorToQColor(color));
    if (F.BackColor != clNone)
        q.setBackground(ColorToQColor(F.BackColor));
    if (F.Script == rsSuperscript || F.Offset > 0)
        q.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    else if (F.Script == rsSubscript || F.Offset < 0)
        q.setVerticalAlignment(QTextCharFormat::AlignSubScript);
    return q;
}

// The document of Doc; Pos maps each character index (and the end) to its
// place in the Qt document, where a line break is one character.
void Build(QTextDocument &Q, const TRichDocument &Doc, TFont *DefaultFont, TColor TextColor, bool Wrap,
           std::vector<int> *Pos)
{
    Q.setUndoRedoEnabled(false);
    Q.setDocumentMargin(0);
    Q.setDefaultFont(DefaultFont->ToQFont());
    QTextOption opt = Q.defaultTextOption();
    opt.setWrapMode(Wrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    {
        TFont f;
        f.Assign(DefaultFont);
        const QFontMetricsF fm(f.ToQFont());
        opt.setTabStopDistance(std::max(1.0, fm.averageCharWidth() * 8));
    }
    Q.setDefaultTextOption(opt);
    QTextCursor cur(&Q);
    const int n = int(std::min(size_t(Doc.Text.size()), Doc.Formats.size()));
    if (Pos)
        Pos->assign(size_t(Doc.Text.size()) + 1, 0);
    int qpos = 0;
    int i = 0;
    QTextCharFormat first = ToQtFormat(n > 0 ? Doc.Formats[0] : TRichCharFormat(), DefaultFont, TextColor);
    cur.setBlockCharFormat(first);
    cur.setCharFormat(first);
    while (i < n) {
        const QChar c = Doc.Text.at(i);
        if (c == u'\r' || c == u'\n') {
            const int len = (c == u'\r' && i + 1 < n && Doc.Text.at(i + 1) == u'\n') ? 2 : 1;
            for (int k = 0; k < len; ++k)
                if (Pos)
                    (*Pos)[size_t(i + k)] = qpos;
            cur.insertBlock(QTextBlockFormat(), ToQtFormat(Doc.Formats[size_t(i)], DefaultFont, TextColor));
            ++qpos;
            i += len;
            continue;
        }
        // A run of one format up to the next line break.
        int j = i;
        while (j < n && Doc.Text.at(j) != u'\r' && Doc.Text.at(j) != u'\n' && Doc.Formats[size_t(j)] == Doc.Formats[size_t(i)])
            ++j;
        for (int k = i; k < j; ++k)
            if (Pos)
                (*Pos)[size_t(k)] = qpos + (k - i);
        cur.insertText(Doc.Text.mid(i, j - i), ToQtFormat(Doc.Formats[size_t(i)], DefaultFont, TextColor));
        qpos += j - i;
        i = j;
    }
    if (Pos)
        for (size_t k = size_t(n); k < Pos->size(); ++k)
            (*Pos)[k] = qpos;
}

} // namespace

TSize RichTextExtent(const TRichDocument &Doc, TFont *DefaultFont, int Width)
{
    QTextDocument q;
    Build(q, Doc, DefaultFont, clNone, Width > 0, nullptr);
    if (Width > 0)
        q.setTextWidth(Width);
    const QSizeF s = q.size();
    const int w = Width > 0 ? Width : int(std::ceil(q.idealWidth()));
    return TSize(w, int(std::ceil(s.height())));
}

void PaintRichText(TCanvas *ACanvas, const TRichDocument &Doc, TFont *DefaultFont, const TRichPaintParams &P)
{
    if (P.Rect.Right <= P.Rect.Left || P.Rect.Bottom <= P.Rect.Top)
        return;
    QTextDocument q;
    std::vector<int> pos;
    Build(q, Doc, DefaultFont, P.TextColor, P.WordWrap, &pos);
    if (P.WordWrap)
        q.setTextWidth(P.Rect.Width());
    TCanvasPainter painter(ACanvas);
    if (!painter)
        return;
    painter->setClipRect(QRect(P.Rect.Left, P.Rect.Top, P.Rect.Width(), P.Rect.Height()), Qt::IntersectClip);
    painter->translate(P.Rect.Left, P.Rect.Top - P.ScrollY);
    QAbstractTextDocumentLayout::PaintContext ctx;
    ctx.palette.setColor(QPalette::Text, ColorToQColor(P.TextColor != clNone ? P.TextColor : DefaultFont->Color()));
    ctx.clip = QRectF(0, P.ScrollY, P.Rect.Width(), P.Rect.Height());
    auto at = [&](int i) { return pos[size_t(std::clamp(i, 0, int(pos.size()) - 1))]; };
    if (P.SelLength > 0) {
        QAbstractTextDocumentLayout::Selection sel;
        sel.cursor = QTextCursor(&q);
        sel.cursor.setPosition(at(P.SelStart));
        sel.cursor.setPosition(at(P.SelStart + P.SelLength), QTextCursor::KeepAnchor);
        sel.format.setBackground(ColorToQColor(clHighlight));
        sel.format.setForeground(ColorToQColor(clHighlightText));
        ctx.selections.append(sel);
    }
    ctx.cursorPosition = P.Caret >= 0 ? at(P.Caret) : -1;
    q.documentLayout()->draw(&*painter, ctx);
}
