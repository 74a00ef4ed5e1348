#pragma once

// Small steps several units of the run-time library share.

#include <QChar>

// Runs Body between Target's BeginUpdate and EndUpdate; EndUpdate runs when
// Body throws too.
template <class T, class F> void With_Update(T &Target, F &&Body)
{
    Target.BeginUpdate();
    try {
        Body();
    } catch (...) {
        Target.EndUpdate();
        throw;
    }
    Target.EndUpdate();
}

// Text in quotes ("..." or '...') of a format pattern is literal: true when
// C opens, closes or stands inside a quote, which Quote keeps track of.
inline bool In_Format_Quote(QChar C, QChar &Quote)
{
    if (!Quote.isNull()) {
        if (C == Quote)
            Quote = QChar();
        return true;
    }
    if (C == u'"' || C == u'\'') {
        Quote = C;
        return true;
    }
    return false;
}
