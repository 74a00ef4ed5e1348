#pragma once

// What the frame tables of the J1939 and NMEA 2000 converters share: one
// grid of frames whose rows stand under the root of their file, numbered
// rows, the form's texts from one run of text numbers, and the budget of
// exchange-area bytes the frames share, checked row by row.

#include "tables/access_form.h"

#include <functional>

// The most bytes of a message of the transport protocol.
inline constexpr int TP_Message_Bytes = 1785;

class TFrame_Table_Form : public TAccess_Form
{
public:
    LW_CLASSNAME(TFrame_Table_Form)

    ZAzoRadoroDero *sga = nullptr;
    const int Frames_Max;

    void Set_Lang() override;

protected:
    // First_Text is the caption; the description, then the captions of the
    // buttons (OK, Cancel, Delete Row, Insert Row, Copy Row, Paste Row as
    // the form has them) and, with copy and paste, their hints follow it.
    TFrame_Table_Form(TComponent *AOwner, TProjectFileRole Role, int Type, int Client_Width, int Frames,
                      std::vector<TAccess_Column> Columns, int Key_Col, int First_Text, bool Copy_Paste);

    // Called at every show, once the file is in the grid.
    virtual void Shown() {}
    // Each row element of the file just loaded with the grid row it filled.
    void For_Loaded_Rows(const std::function<void(const IXMLNode &Node, int Row)> &Do) const;

    // The cell as a number under its column's reading; -1 when it is not one.
    int Int(int Col, int Row) const { return Tables.front().Cell_Int(Col, Row); }
    // The check box is ticked: "Y" exactly.
    bool Is_Y(int Col, int Row) const;
    bool Blank(int Col, int Row) const;
    static bool In(int Value, int Min, int Max) { return Value >= Min && Value <= Max; }
    // Rows the checks and the file take: before the first row with a blank key.
    int Used_Rows() const { return Tables.front().Used_Rows(); }
    // Shows the row's error with reason Text (and Tail after it); false.
    bool Fail(int Row, int Text, const QString &Tail = {});
    // Adds a row's bytes to Sum; past Limit, shows Text followed by the
    // limit (no row: the total is at fault) and returns false.
    bool Add_Bytes(int &Sum, int Bytes, int Limit, int Text);
    // The part of a multi-frame message a row takes: Start_Col's byte in
    // 0..Max (else Start_Text), Count_Col's count at least 0 and ending
    // within Max (else End_Text). Bytes := the count. False after the error.
    bool Message_Part(int Row, int Start_Col, int Count_Col, int Max, int Start_Text, int End_Text, int &Bytes);
    // After the rows' checks: nothing typed may be left out of the file. The
    // row that ends the table, when it holds more than its blank key, fails
    // with Key_Text (the key's range); a row below it is refused as in every
    // table. True when neither is there.
    bool Check_Table_End(int Key_Text);

private:
    void FormCreate(TObject *Sender);
    void FormShow(TObject *Sender);
    const int m_width;
    const int m_first_text;
};
