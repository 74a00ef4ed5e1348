// The wireless scan: configuration mode, the radio module's set-up (Telit AT
// commands or RadioCrafts byte strings), listening, key programming, closing.
// One call runs one step; even steps send, the odd step after waits.

#include "mbus/scan_decode.h"

using namespace mbus_scan;

namespace {
const char Enable_Config[] = "Morvik_Enable_Configuration_Mode";
const char Config_Enabled[] = "\n\rConfiguration_Mode Enabled!\n\r";
const char Type_Radio[] = "Morvik_Type_Radio_Module";
const char Telit[] = "\n\rTELIT\n\r";
const char RadioCrafts[] = "\n\rRADIOCRAFTS\n\r";
const char Disable_Config[] = "Morvik_Disable_Configuration_Mode";
const char Config_Disabled[] = "\n\rConfiguration_Mode Disabled!\n\r";
const char Telit_OK[] = "OK\r";

bool N_Mode(int32_t Mode)
{
    return Mode == 15 || Mode == 17;
}

// The Telit set-up: the command of each even step and the step after its "OK\r".
struct TTelit_Step
{
    int Step;
    const char *Command; // nullptr: built from the mode or the channel
    int Next, Next_N;    // Next_N for the modes N1 and N2
};
const TTelit_Step Telit_Setup[] = {
    {100, "+++", 102, 102},         {102, "ATR\r", 104, 104},       {104, nullptr, 106, 106},
    {106, "ATS401=0\r", 108, 108},  {108, "ATS402=191\r", 110, 110}, {110, nullptr, 112, 114},
    {112, "ATS421=0\r", 114, 114},  {114, "ATS422=3\r", 116, 116},  {116, "ATS430=5\r", 118, 118},
    {118, "ATS431=5\r", 120, 120},  {120, "ATS440=0\r", 122, 122},  {122, "ATS441=0\r", 124, 126},
    {124, "ATS442=0\r", 126, 126},  {126, "ATS452=0\r", 128, 128},  {128, "ATS453=0\r", 130, 132},
    {130, "ATS454=0\r", 132, 132},
};

const TTelit_Step *Find_Telit(int Step)
{
    for (const TTelit_Step &S : Telit_Setup)
        if (S.Step == Step)
            return &S;
    return nullptr;
}

} // namespace

// Every refusal comes before anything changes: a key entered while another
// is asked for or being programmed neither redirects that programming nor
// uses a key-table position. The programming works from a copy of the
// meter's identity and key taken here. The key is only asked for: the
// scanner thread takes it in its listening step, after its own test for a
// stop, so a stop asked for at any time wins.
bool TMBusScanDecode::Insert_Wireless_Key(int32_t Index, const std::array<uint8_t, 16> &Key, TKey_Refusal *Why)
{
    auto Refuse = [Why](TKey_Refusal R) {
        if (Why)
            *Why = R;
        return false;
    };
    std::lock_guard Guard(Step_Lock);
    std::lock_guard List_Guard(Wireless_Slave_List.Lock);
    const int Step = Step_Scan;
    const bool Wireless = MBusType == mtWireless && FInScan;
    if (Wireless && !FStopScan && !FAbortScan && (Key_Asked || Programming_Key(Step)))
        return Refuse(kfBusy);
    if (Index < 0 || Index >= Wireless_Slave_List.Count() || !Wireless ||
        (Step != Step_Telit_Listening && Step != Step_RadioCrafts_Listening) || FStopScan || FAbortScan)
        return Refuse(kfNot_Listening);
    TSlave_wMBus *M = Wireless_Slave_List[Index];
    int32_t Position = M->RadioCrafts_Ind_Tab_Decript;
    if (RadioModule == rmRadioCrafts && Position <= 0) {
        if (Index_RadioCrafts_Position_Used > RadioCrafts_Key_Positions)
            return Refuse(kfNo_Position);
        Position = Index_RadioCrafts_Position_Used++;
        M->RadioCrafts_Ind_Tab_Decript = Position;
    }
    Wireless_Key = Key;
    Wireless_Key_Index = Index;
    M->Enable_Key = true;
    M->Key = Key;
    Key_Target = {M->ALA_Manufacturer, M->ALA_Address, M->ALA_Version, M->ALA_DeviceType, Position, Key};
    Key_Asked = true;
    if (Why)
        *Why = kfNone;
    return true;
}

bool TMBusScanDecode::Programming_Key(int Step)
{
    return (Step >= First_Telit_Key_Step && Step <= Last_Telit_Key_Step) ||
           (Step >= First_RadioCrafts_Key_Step && Step <= Last_RadioCrafts_Key_Step) || Step == Step_Telit_Resume ||
           Step == Step_Telit_Resume + 1;
}

// A key programming that fails costs the key, not the session: the meters
// heard so far stay, and the module goes back to listening (the Telit is
// told to leave its command mode, the RadioCrafts its configuration).
void TMBusScanDecode::Await_Key_Answer(bool Expected, int Next)
{
    if (Answer_Arrived && Expected) {
        Step_Scan = Next;
        return;
    }
    if (!Answer_Arrived && !TimeOut_Elapsed())
        return;
    FKey_Failures += 1;
    Step_Scan = RadioModule == rmTelit ? Step_Telit_Resume : 318;
}

void TMBusScanDecode::Scan_Decode_Wireless()
{
    if (FAbortScan || FStopScan) {
        Step_Scan = Step_Wireless_Closing;
        // A key still waiting is dropped with the scan.
        Key_Asked = false;
    }
    const int Step = Step_Scan;
    const bool Ethernet = Select_Hardware == shEthernet;

    // The common waiting rule; Expected tells whether the answer is right.
    // While a key is programmed only the module's own replies count (a
    // telegram still on its way is no answer), and a wrong one or none
    // gives up the key alone.
    const bool Keying = Programming_Key(Step);
    auto Wait = [&](bool Expected, int Next) {
        if (Keying)
            Await_Key_Answer(Expected, Next);
        else
            Await_Answer(Expected, Next, Step_Wireless_Closing);
    };
    // An answer of any kind, or the end of the wait, leads on.
    auto Any = [&](int Next) {
        if (Answer_Arrived || TimeOut_Elapsed())
            Step_Scan = Next;
    };
    auto Text = [&](const QString &Cmd, int Extra = 1000) {
        if (!Ethernet)
            return false;
        TimeOut_Calc = Add_TimeOut + Extra;
        Send_Command(Cmd, Port_Wireless);
        if (Keying)
            Expect(akReply);
        Step_Scan = Step + 1;
        return true;
    };
    auto Bytes = [&](int Extra) {
        TimeOut_Calc = Add_TimeOut + Extra;
        Send_Command(Port_Wireless);
        if (Keying)
            Expect(akReply);
        Step_Scan = Step + 1;
    };
    const bool Prompt = Decoder.Ans_Len == 1 && Decoder.Ans_Array[0] == 0x3E;
    const bool First_Prompt = Decoder.Ans_Len >= 1 && Decoder.Ans_Array[0] == 0x3E;
    const bool OK = Answer_Is(Telit_OK);

    const TKey_Target &Meter = Key_Target;

    switch (Step) {
    // ---- opening ------------------------------------------------------------
    case 0:
        Wireless_Receive_Message = false;
        FResult = 1;
        Text(QString::fromLatin1(Enable_Config));
        break;
    case 1: Wait(Answer_Is(Config_Enabled), 2); break;
    case 2:
        FResult = 1;
        Text(QString::fromLatin1(Type_Radio));
        break;
    case 3:
        if (Answer_Arrived && Answer_Is(Telit)) {
            RadioModule = rmTelit;
            Wait(true, 100);
        } else if (Answer_Arrived && Answer_Is(RadioCrafts)) {
            RadioModule = rmRadioCrafts;
            Wait(true, 300);
        } else {
            Wait(false, 0);
        }
        break;

    // ---- Telit set-up, listening and key programming ------------------------
    case 104: Text(QStringLiteral("ATS400=%1\r").arg(wMBusMode)); break;
    case 110: Text(QStringLiteral("ATS420=%1\r").arg(wMBusRadioChannel)); break;
    case 132: Text(QStringLiteral("ATO\r")); break;
    case 133:
        Wait(OK, Step_Telit_Listening);
        if (Step_Scan == Step_Telit_Listening) {
            Wireless_Receive_Message = true;
            FListened = true;
        }
        break;
    case Step_Telit_Listening:
        if (Key_Asked) {
            Key_Asked = false;
            Step_Scan = 200;
        }
        break;
    case 200:
        Wireless_Receive_Message = false;
        Text(QStringLiteral("+++"));
        break;
    case 201: Wait(OK, 202); break;
    case 202: Text(QStringLiteral("ATS461=%1\r").arg(Meter.Manufacturer & 0xFF)); break;
    case 204: Text(QStringLiteral("ATS462=%1\r").arg(Meter.Manufacturer >> 8)); break;
    case 206: case 208: case 210: case 212: {
        const int Byte = (Step - 206) / 2;
        Text(QStringLiteral("ATS%1=%2\r").arg(463 + Byte).arg((uint32_t(Meter.Address) >> (8 * Byte)) & 0xFF));
        break;
    }
    case 214: Text(QStringLiteral("ATS467=%1\r").arg(Meter.Version)); break;
    case 216: Text(QStringLiteral("ATS468=%1\r").arg(Meter.Device_Type)); break;
    case 217:
        Wait(OK, 218);
        if (Step_Scan == 218)
            Index_Key_Send = 0;
        break;
    case 218:
        Text(QStringLiteral("ATS%1=%2\r").arg(470 + Index_Key_Send).arg(Meter.Key[size_t(Index_Key_Send & 15)]));
        break;
    case 219:
        Wait(OK, 218);
        if (Step_Scan == 218) {
            Index_Key_Send += 1;
            if (Index_Key_Send >= 16)
                Step_Scan = 220;
        }
        break;
    case 220: Text(QStringLiteral("ATS460=5\r")); break;
    // The closing ATO of a programming is one of its steps: a telegram the
    // module forwards before its "OK" is no answer to it.
    case 221: Wait(OK, Step_Telit_Resume); break;
    case Step_Telit_Resume: Text(QStringLiteral("ATO\r")); break;
    case Step_Telit_Resume + 1:
        // Back to listening whatever the module replies: it listens unless
        // it is lost, and then the meters heard so far are still worth
        // saving.
        if (Answer_Arrived || TimeOut_Elapsed()) {
            Index_Key_Send = 0;
            Wireless_Receive_Message = true;
            Step_Scan = Step_Telit_Listening;
        }
        break;

    // ---- RadioCrafts set-up and listening -----------------------------------
    case 300:
        if (!Ethernet)
            break;
        Build_Byte(0x00);
        Index_RadioCrafts_Position_Used = 1;
        Bytes(1000);
        break;
    case 301: Wait(Prompt, 302); break;
    case 302: if (Ethernet) { Build_Byte('0'); Bytes(1000); } break;
    case 303: Wait(Decoder.Ans_Len == 257 && Decoder.Ans_Array[256] == 0x3E, 304); break;
    case 304: if (Ethernet) { Build_Byte('M'); Bytes(1000); } break;
    case 305: Wait(Prompt, 306); break;
    case 306: if (Ethernet) { Build_RC_Config(); Bytes(500); } break;
    case 307: Any(308); break;
    case 308: if (Ethernet) { Build_Byte(0xFF); Bytes(1000); } break;
    case 309:
        Wait(Prompt, 310);
        if (Step_Scan == 310)
            Index_RadioCrafts_Erase_Position = 0;
        break;
    case 310:
        if (Index_RadioCrafts_Erase_Position >= 63)
            Step_Scan = 318;
        else if (Ethernet) {
            Build_Byte('B');
            Bytes(1000);
        }
        break;
    case 311: Wait(Prompt, 313); break;
    case 313:
        if (Index_RadioCrafts_Erase_Position >= 64) {
            Step_Scan = 318;
        } else {
            Index_RadioCrafts_Erase_Position += 1;
            Step_Scan = 314;
        }
        break;
    case 314: if (Ethernet) { Build_Byte(uint8_t(Index_RadioCrafts_Erase_Position)); Bytes(100); } break;
    case 315: Any(316); break;
    case 316: if (Ethernet) { Build_RC_Clear_Key(); Bytes(1000); } break;
    case 317: Wait(First_Prompt, 310); break;
    case 318: if (Ethernet) { Build_Byte('X'); Bytes(1000); } break;
    case 319:
        Wireless_Receive_Message = true;
        FListened = true;
        Step_Scan = Step_RadioCrafts_Listening;
        break;
    case Step_RadioCrafts_Listening:
        if (Key_Asked) {
            Key_Asked = false;
            Step_Scan = 400;
        }
        break;

    // ---- RadioCrafts key programming ----------------------------------------
    case 400:
        if (!Ethernet)
            break;
        Wireless_Receive_Message = false;
        Build_Byte(0x00);
        Bytes(1000);
        break;
    case 401: Wait(Prompt, 402); break;
    case 402: if (Ethernet) { Build_Byte('B'); Bytes(1000); } break;
    case 403: Wait(Prompt, 404); break;
    case 404: case 410: case 416:
        if (Ethernet) {
            Build_Byte(uint8_t(Meter.Position));
            Bytes(100);
        }
        break;
    case 405: Any(406); break;
    case 406: if (Ethernet) { Build_RC_Meter_Ident(); Bytes(1000); } break;
    case 407: Wait(First_Prompt, 408); break;
    case 408: if (Ethernet) { Build_Byte('K'); Bytes(1000); } break;
    case 409: Wait(Prompt, 410); break;
    case 411: Any(412); break;
    case 412: if (Ethernet) { Build_RC_Key(); Bytes(1000); } break;
    case 413: Wait(First_Prompt, 414); break;
    case 414: if (Ethernet) { Build_Byte('A'); Bytes(1000); } break;
    case 415: Wait(Prompt, 416); break;
    case 417: Any(418); break;
    case 418:
        if (Ethernet) {
            Req_Array = {0x00, 0x40};
            Bytes(1000);
        }
        break;
    case 419: Wait(Prompt, 318); break;

    // ---- closing ------------------------------------------------------------
    case Step_Wireless_Closing:
        // The converter's answer to the closing command is an answer, not a
        // telegram: taken as one it was dropped, and every stop while
        // listening ran through all tries and their waits.
        Wireless_Receive_Message = false;
        Count_Disable_Analyzer = 0;
        FAbortScan = false;
        FStopScan = false;
        Step_Scan = 501;
        break;
    case 501:
        if (!Ethernet || Count_Disable_Analyzer >= Disable_Tries) {
            Step_Scan = Step_Wireless_End;
        } else {
            Count_Disable_Analyzer += 1;
            TimeOut_Calc = Config_TimeOut();
            Send_Command(Disable_Config, Port_Wireless);
            // Only the converter's confirmation ends the tries early.
            Expect(akText, Config_Disabled);
            Step_Scan = 502;
        }
        break;
    case 502:
        if (Answer_Arrived)
            Step_Scan = Step_Wireless_End;
        else if (TimeOut_Elapsed())
            Step_Scan = 501;
        break;
    case Step_Wireless_End:
        End_Link();
        if (!SaveXMLFile.isEmpty())
            Save_Wireless_XML_File_DLL();
        FInScan = false;
        break;

    default:
        if (const TTelit_Step *S = Find_Telit(Step)) {
            Text(S->Command ? QString::fromLatin1(S->Command) : QString());
        } else if (const TTelit_Step *W = Find_Telit(Step - 1)) {
            Wait(OK, N_Mode(wMBusMode) ? W->Next_N : W->Next);
        } else if (Step >= 203 && Step <= 215 && Step % 2 == 1) {
            // The waits of the meter's identity, 203-215.
            Wait(OK, Step + 1);
        }
        break;
    }
}
