#include "controls/filestringlist.h"

void TFileStringList::Reset()
{
    fp = 0;
    cache.clear();
}

void TFileStringList::ReadLn(QString &s)
{
    s = Get(fp); // raises past the end, leaving the cursor where it was
    ++fp;
}

void TFileStringList::Write(const QString &s)
{
    cache += s;
}

void TFileStringList::WriteLn(const QString &s)
{
    Add(cache + s);
    cache.clear();
}
