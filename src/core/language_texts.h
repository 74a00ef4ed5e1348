#pragma once

// The built-in English texts, kept as data in language_texts.cpp: number and
// text of every entry that is not free, in increasing number order.
struct TDefault_Text
{
    int Number;
    const char16_t *Text;
};

extern const TDefault_Text Default_Texts[];
extern const int Default_Text_Count;
