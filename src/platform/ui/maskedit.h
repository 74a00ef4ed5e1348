#pragma once

#include "platform/ui/edits.h"

#include <vector>

// The masked edit. An edit mask has up to three fields separated by ";":
// the mask itself, whether the literals are kept in Text ("0": no; anything
// else or nothing: yes) and the character that shows an empty position
// (default "_"). In the mask:
//   L letter, l optional letter; A letter or digit, a optional; C any
//   character, c optional; 0 digit, 9 optional digit; # optional digit or
//   sign; > upper case from here, < lower case, <> no case change; \ the next
//   character is a literal; : and / the locale's time and date separators;
//   _ a blank literal; ! optional positions left empty are leading blanks of
//   Text (without it, trailing); every other character is a literal.
// The window holds EditText: the literals at their places and the blank
// character where nothing was typed. Typing overwrites one position and moves
// to the next one that takes input; Backspace and Delete blank a position.
// Text is EditText with blanks as spaces, without the literals when the
// mask says so (then trimmed of the optional blanks).

LW_EXCEPTION_CLASS(EDBEditError, Exception);

class TCustomMaskEdit : public TCustomEdit
{
public:
    explicit TCustomMaskEdit(TComponent *AOwner = nullptr);
    LW_CLASSNAME(TCustomMaskEdit)

    QString EditMask() const { return m_mask; }
    void SetEditMask(const QString &v);
    bool IsMasked() const { return !m_items.empty(); }
    // The text as the window shows it (literals and blank characters).
    QString EditText() const { return EditBuffer(); }
    void SetEditText(const QString &v);
    QChar MaskBlank() const { return m_blank; }
    bool MaskSavesLiterals() const { return m_saveLiterals; }
    // Raises EDBEditError when a required position is empty (only after
    // the user changed the text); the caret goes to that position.
    virtual void ValidateEdit();
    // True when every required position holds a character; Pos is the
    // first one that does not.
    bool Validate(const QString &Value, int &Pos) const;
    // Puts back the text the edit had when it got the focus.
    void Reset();

protected:
    QString GetText() const override;
    void SetTextValue(const QString &v) override;
    bool EditKeyDown(WORD Key, TShiftState Shift) override;
    void EditChar(QChar Ch, LPARAM KeyData) override;
    void DefaultHandler(TMessage &Message) override;
    void DoEnter() override;
    void DoExit() override;

private:
    struct Item
    {
        bool Literal = true;
        QChar Ch;          // the literal, or the input class letter
        int Case = 0;      // 1 upper, -1 lower
    };
    void ParseMask(const QString &mask);
    QString EmptyEditText() const;
    QString FormatText(const QString &value) const; // Text -> EditText
    QString Positional(const QString &v) const;     // EditText laid place by place
    bool Fits(const Item &it, QChar &c) const;
    static bool Required(const Item &it);
    int NextInput(int pos) const;
    int PrevInput(int pos) const;
    // Blanks the input positions in [from, to); returns the new text.
    QString Blanked(const QString &text, int from, int to) const;
    // Types the characters at the caret as the user would; false if none fit.
    bool PutChars(const QString &s);
    void Commit(const QString &text, int caret);

    QString m_mask;
    std::vector<Item> m_items;
    bool m_saveLiterals = true;
    bool m_leadingBlanks = false;
    QChar m_blank = u'_';
    QChar m_oldBlank = u'_';
    QString m_oldText;
};

class TMaskEdit : public TCustomMaskEdit
{
public:
    explicit TMaskEdit(TComponent *AOwner = nullptr) : TCustomMaskEdit(AOwner) {}
    LW_CLASSNAME(TMaskEdit)
};
