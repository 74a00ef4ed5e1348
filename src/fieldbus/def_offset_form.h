#pragma once

// The offsets of the DeviceNet slaves (converter type 10): every input and
// output byte of every slave of "DNETM_Net.xml" placed at a byte of the
// exchange area, or at none, in "DNETM_DefOff.xml". One slave is shown at a
// time, its input bytes on one page and its output bytes on the other; an
// output offset used twice is refused.
//
// What the two files hold that the form cannot (a count or offset that is not
// one, a missing element) is reported with the file and the element when the
// form opens, and OK asks before it replaces the offsets; so it does when
// offsets of bytes or slaves no longer in the network would be dropped. An
// offsets file that is no XML at all is never replaced.

#include "fieldbus/dnet_offsets.h"
#include "tables/access_form.h"
#include "platform/ui/forms.h"

#include <array>
#include <utility>

class TLabel;
class TPanel;
class TSplitter;
class TLbButton;
class TLoomPageControl;
class TLoomTabSheet;
class TXMLDocument;
class ZAzoRadoroDero;

class TFDefOffset : public TForm
{
public:
    explicit TFDefOffset(TComponent *AOwner);
    ~TFDefOffset() override;
    LW_CLASSNAME(TFDefOffset)

    TPanel *P_Title = nullptr;
    TLabel *L_SW_Code = nullptr;
    TLabel *L_SW_Desc = nullptr;
    TPanel *Panel1 = nullptr;
    TLabel *Label1 = nullptr;
    ZAzoRadoroDero *ACG_DN_Slaves = nullptr;
    TSplitter *Splitter1 = nullptr;
    TPanel *Panel3 = nullptr;
    TLabel *Label2 = nullptr;
    TLabel *Label3 = nullptr;
    TLoomPageControl *PageControl1 = nullptr;
    TLoomTabSheet *TabSheet1 = nullptr;
    TLoomTabSheet *TabSheet2 = nullptr;
    ZAzoRadoroDero *ACG_ByteIN = nullptr;
    ZAzoRadoroDero *ACG_ByteOUT = nullptr;
    TPanel *P_Button = nullptr;
    TLbButton *Btn_OK = nullptr;
    TLbButton *Btn_Cancel = nullptr;
    TXMLDocument *XML1 = nullptr;

    std::vector<TSlave_DN> List_Slaves_DN;
    int Slave_Before_Select = -1; // the slave the byte tables show
    int MAX_BYTE_IN = DNet_Area;
    int MAX_BYTE_OUT = DNet_Area;
    // Per exchange-area byte: the address and output byte that use it (-1, -1: free).
    std::array<std::pair<int, int>, DNet_Area> Check_Byte_Offset{};

    void FormCreate(TObject *Sender);
    void FormShow(TObject *Sender);
    void Set_Lang();
    void Select_First();
    void ACG_DN_SlavesClick(TObject *Sender);
    void Update_Slave_DN();
    bool Save_Data_ByteIN_ByteOUT();
    void Reset_Array_Check();
    bool Check_Data();
    void bitbtn1Click(TObject *Sender);

    // What the last load reported (empty when both files were read whole).
    QString Load_Message() const { return m_report.Message; }

private:
    TLoad_Report m_report;
    QString m_offsets_unread; // why the offsets file there could not be read at all: it is kept
};

extern TFDefOffset *FDefOffset;
