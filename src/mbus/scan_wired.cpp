// The wired scan: analyzer mode, line settings, primary or secondary search,
// closing. One call runs one step.

#include "mbus/scan_decode.h"

using namespace mbus_scan;

namespace {
const char Enable_Analyzer[] = "Morvik_Enable_Analyzer_Mode";
const char Analyzer_Enabled[] = "\n\rAnalyzer_Mode Enabled!\n\r";
const char Line_Done[] = "\n\rDone!";
const char Disable_Analyzer[] = "Morvik_Disable_Analyzer_Mode";
const char Analyzer_Disabled[] = "\n\rAnalyzer_Mode Disabled!\n\r";
} // namespace

// Decodes a valid long frame into the current slave; Last tells whether the
// slave's records are complete or Cut_After frames have been read.
// Num_Frame_Read counts the frames decoded.
bool TMBusScanDecode::Wired_Decode_Answer(bool &Last)
{
    bool Complete = true;
    const int32_t Index = Decoder.Read_RSP_UD_Header(Num_Frame_Read == 0 ? -1 : Index_Device, Complete);
    if (Index < 0)
        return false;
    Index_Device = Index;
    Num_Frame_Read += 1;
    Last = Complete || Num_Frame_Read >= Cut_After;
    return true;
}

void TMBusScanDecode::Scan_Decode()
{
    if (FAbortScan)
        Step_Scan = Step_Wired_Closing;
    const int Search_Step = ScanType == saPrimaryAddress ? 2 : 100;
    const int Step = Step_Scan;

    switch (Step) {
    // ---- opening ------------------------------------------------------------
    case 0:
        Enable_Send_In_Last_Step = false;
        FResult = 1;
        if (Select_Hardware == shSerial) {
            Step_Scan = Search_Step;
        } else {
            TimeOut_Calc = Config_TimeOut();
            Send_Command(Enable_Analyzer, Converter_Port);
            Step_Scan = 1;
        }
        break;
    case 1:
        if (Answer_Arrived && Answer_Is(Analyzer_Enabled))
            ID_Dev_Primary = -1;
        Await_Answer(Answer_Is(Analyzer_Enabled), 300, Step_Wired_Closing);
        break;
    case 300:
        FResult = 1;
        if (Select_Hardware == shSerial) {
            Step_Scan = Search_Step;
        } else {
            TimeOut_Calc = Config_TimeOut();
            Build_Set_MBus_Line();
            Send_Command(Converter_Port);
            Step_Scan = 301;
        }
        break;
    case 301:
        Await_Answer(Answer_Is(Line_Done), Search_Step, Step_Wired_Closing);
        break;

    // ---- primary search -----------------------------------------------------
    case 2:
        TimeOut_Calc = Short_TimeOut();
        ID_Dev_Primary = -1;
        Call_Slave_List(1, 0, 0, 1);
        Build_SND_NKE(0xFF);
        Request_After(Primary_Pause, 3);
        break;
    case 3:
        if (Answer_Arrived || TimeOut_Elapsed())
            Step_Scan = 4;
        break;
    case 4:
        TimeOut_Calc = Short_TimeOut();
        Num_Frame_Read = 0;
        ID_Dev_Primary += 1;
        if (ID_Dev_Primary > Last_Primary || FStopScan) {
            Type_To_Send_In_Last_Step = 1;
            Enable_Send_In_Last_Step = true;
            FResult = 1;
            Step_Scan = 200;
        } else {
            Step_Scan = App_Reset ? 5 : SND_NKE ? 7 : 9;
        }
        break;
    case 5:
        Build_App_Reset(uint8_t(ID_Dev_Primary));
        Request_After(Primary_Pause, 6);
        Expect(akE5);
        break;
    case 6:
        if (Is_E5() || TimeOut_Elapsed())
            Step_Scan = SND_NKE ? 7 : 9;
        break;
    case 7:
        Build_SND_NKE(uint8_t(ID_Dev_Primary));
        Request_After(Primary_Pause, 8);
        Expect(akE5);
        break;
    case 8:
        if (Is_E5() || TimeOut_Elapsed())
            Step_Scan = 9;
        break;
    case 9:
        TimeOut_Calc = Long_TimeOut();
        Build_REQ_UD2(uint8_t(ID_Dev_Primary), Num_Frame_Read);
        Request_After(Primary_Pause, 10);
        Expect_RSP_UD(uint8_t(ID_Dev_Primary));
        break;
    case 10:
        // Only the polled meter's frame is an answer. A meter counts as
        // found once one of its frames was read, so the progress and the
        // slave list always agree.
        ID_Dev_Found = false;
        if (Answer_Arrived) {
            bool Last = false;
            if (Wired_Decode_Answer(Last)) {
                if (Last) {
                    ID_Dev_Found = true;
                    Call_Slave_List(2, ID_Dev_Primary, 1, 1);
                    Step_Scan = 4;
                } else {
                    Step_Scan = 9;
                }
            } else {
                Call_Slave_List(2, ID_Dev_Primary, Num_Frame_Read > 0 ? 1 : 0, 1);
                Step_Scan = 4;
            }
        } else if (TimeOut_Elapsed()) {
            Call_Slave_List(2, ID_Dev_Primary, Num_Frame_Read > 0 ? 1 : 0, 1);
            Step_Scan = 4;
        }
        break;

    // ---- secondary search ---------------------------------------------------
    case 100:
        TimeOut_Calc = Short_TimeOut();
        Phase_Scan_Sec_Add = 1;
        Call_Slave_List(1, 0, 0, 2);
        Phase_Scan_Sec_Add = 2;
        Step_Scan = SND_NKE ? 101 : App_Reset ? 103 : 105;
        break;
    case 101:
        Build_SND_NKE(0xFD);
        Request_After(Secondary_Pause, 102);
        Expect(akE5);
        break;
    case 102:
        if (Is_E5() || TimeOut_Elapsed())
            Step_Scan = App_Reset ? 103 : 105;
        break;
    case 103:
        Build_App_Reset(0xFF);
        Request_After(Secondary_Pause, 104);
        Expect(akE5);
        break;
    case 104:
        if (Is_E5() || TimeOut_Elapsed())
            Step_Scan = 105;
        break;
    case 105:
        Build_SND_NKE(0xFF);
        Request_After(Secondary_Pause, 106);
        break;
    case 106:
        if (Answer_Arrived || TimeOut_Elapsed())
            Step_Scan = 107;
        break;
    case 107:
        for (int K = 0; K < 8; ++K)
            Digit(K) = -1;
        Step_Scan = 108;
        break;
    case 124:
        TimeOut_Calc = Long_TimeOut();
        Build_REQ_UD2(0xFD, Num_Frame_Read);
        Request_After(Secondary_Pause, 125);
        Expect_RSP_UD(0xFD);
        break;
    case 125: {
        // Only the selected meter's frame is an answer; a meter with a frame
        // read is reported found even when a later frame does not come.
        ID_Dev_Found = false;
        bool Found = false;
        if (Answer_Arrived) {
            bool Last = false;
            if (Wired_Decode_Answer(Last)) {
                if (!Last) {
                    Step_Scan = 124;
                    break;
                }
                Found = true;
            } else {
                Found = Num_Frame_Read > 0;
            }
        } else if (TimeOut_Elapsed()) {
            Found = Num_Frame_Read > 0;
        } else {
            break;
        }
        TimeOut_Calc = Short_TimeOut();
        Step_Scan = Sec_Add_Next_Step;
        if (Found) {
            ID_Dev_Found = true;
            int32_t N = 0;
            {
                std::lock_guard Guard(Wired_Slave_List.Lock);
                if (Index_Device >= 0 && Index_Device < Wired_Slave_List.Count()) {
                    bool Ok = false;
                    N = int32_t(Wired_Slave_List[Index_Device]->Secondary_Addresss.toUInt(&Ok, 16));
                    if (!Ok)
                        N = 0;
                }
            }
            Call_Slave_List(2, N, 1, 2);
        }
        break;
    }

    // ---- closing ------------------------------------------------------------
    case 200:
        Count_Disable_Analyzer = 0;
        FAbortScan = false;
        Step_Scan = 201;
        break;
    case 201:
        if (Select_Hardware == shSerial || Count_Disable_Analyzer >= Disable_Tries) {
            Step_Scan = 203;
        } else {
            Count_Disable_Analyzer += 1;
            TimeOut_Calc = Config_TimeOut();
            Send_Command(Disable_Analyzer, Converter_Port);
            // A stray datagram (a late meter's answer) is no refusal: the
            // next try waits for the time-out.
            Expect(akText, Analyzer_Disabled);
            Step_Scan = 202;
        }
        break;
    case 202:
        if (Answer_Arrived)
            Step_Scan = 203;
        else if (TimeOut_Elapsed())
            Step_Scan = 201;
        break;
    case 203:
        // The report and the end call come before InScan clears, so an
        // owner that sees the end sees all of it.
        End_Link();
        if (!SaveXMLFile.isEmpty())
            Save_XML_File_DLL();
        if (Enable_Send_In_Last_Step)
            Call_Slave_List(3, 0, 0, int32_t(Type_To_Send_In_Last_Step));
        FInScan = false;
        break;

    default:
        // The digit steps 108 + 2k and their waits 109 + 2k.
        if (Step >= 108 && Step <= 123) {
            const int K = (Step - 108) / 2;
            const int Digit_Step = 108 + 2 * K;
            if (Step == Digit_Step) {
                if (FStopScan) {
                    Step_Scan = 200;
                    break;
                }
                Digit(K) += 1;
                for (int J = K + 1; J < 8; ++J)
                    Digit(J) = -1;
                if (Digit(K) >= 10) {
                    if (K == 0) {
                        Phase_Scan_Sec_Add = 3;
                        Type_To_Send_In_Last_Step = 2;
                        Enable_Send_In_Last_Step = true;
                        Step_Scan = 200;
                    } else {
                        Step_Scan = 108 + 2 * (K - 1);
                    }
                    break;
                }
                Pause(Secondary_Pause);
                Build_Select_Secondary();
                Send_Command(Converter_Port);
                Step_Scan = Digit_Step + 1;
            } else {
                if (TimeOut_Elapsed())
                    Step_Scan = Digit_Step;
                if (Answer_Arrived) {
                    if (Is_E5()) {
                        Num_Frame_Read = 0;
                        Sec_Add_Next_Step = Digit_Step;
                        Step_Scan = 124;
                    } else if (Is_No_Slave()) {
                        Step_Scan = Digit_Step;
                    } else {
                        Step_Scan = K < 7 ? 108 + 2 * (K + 1) : 122;
                    }
                }
            }
        }
        break;
    }
}
