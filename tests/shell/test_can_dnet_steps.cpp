// The steps of the CAN, DeviceNet, NMEA 2000 and J1939 models open their
// table forms, made at start-up, on the project's files.

#include "shell_windows_fixture.h"

#include "fieldbus/can_frames_form.h"
#include "fieldbus/can_info_form.h"
#include "fieldbus/def_offset_form.h"
#include "fieldbus/dnet_form.h"
#include "fieldbus/j1939_frames_form.h"
#include "fieldbus/nmea_frames_form.h"

TEST_F(ShellWindows, FieldbusStepsOpenTheirTables)
{
    ASSERT_TRUE(ForceDirectories(P("PROJECTS/Line")));
    Write("Loomwright.xml", "<Conf_Settings><lastproj><projectname>Line</projectname></lastproj><lastipadd>"
                           "<ipaddress>10.1.1.1</ipaddress></lastipadd></Conf_Settings>");
    Write("PROJECTS/Line/CAN_Rec_Frames.xml", "<PROFINET_to_Receive_CAN><Receive_Frames>"
                                              "<row Cob_Id=\"0x12\" Type=\"2.0A (11 bits)\" Dimension=\"2\" "
                                              "TimeOut=\"0\" Mnemonic=\"\"/></Receive_Frames></PROFINET_to_Receive_CAN>");
    Write("PROJECTS/Line/DNETM_Net.xml", "<DNET_Net><row ID=\"3\" NB_IN=\"1\" NB_OUT=\"2\" Mnemonic=\"\"/></DNET_Net>");
    Write("PROJECTS/Line/J1939_Rec_Frames.xml", "<Receive_J1939><row DP=\"0\" PGN=\"0xFEF1\" SA=\"3\"/></Receive_J1939>");
    Write("PROJECTS/Line/NMEA_Send_Frames.xml", "<Receive_NMEA_2000><row Priority=\"2\" PGN=\"127250\"/></Receive_NMEA_2000>");
    const struct
    {
        int Type;
        const char *Button;
        std::function<TCustomForm *()> Form;
        std::function<void()> Check; // what the form shows of the project
    } Steps[] = {
        {7, "Btn_CAN_Rec_Frame", [] { return FCAN_Rec_Frames; },
         [] { EXPECT_EQ(FCAN_Rec_Frames->Tables.front().Cell_Int(1, 1), 0x12); }},
        {7, "Btn_CAN_Send_Frame", [] { return FCAN_Send_Frame; }, [] {}},
        {7, "Btn_CAN_Rec_Info", [] { return F_Rec_Info; },
         [] { EXPECT_EQ(F_Rec_Info->ListBox1->Items()->Strings(0), "0x12"); }},
        {7, "Btn_CAN_Send_Info", [] { return F_Sen_Info; }, [] {}},
        {10, "Btn_DNet_Net", [] { return FDNet; }, [] { EXPECT_EQ(FDNet->Tables.front().Cell_Int(3, 1), 2); }},
        {10, "Btn_DNet_Offset", [] { return FDefOffset; },
         [] {
             ASSERT_EQ(FDefOffset->List_Slaves_DN.size(), 1u);
             EXPECT_EQ(FDefOffset->List_Slaves_DN[0].ByteOUT, 2);
             EXPECT_EQ(FDefOffset->Slave_Before_Select, 0);
         }},
        {13, "Btn_NMEA_Rec_Frame", [] { return FReceiveNMEA; }, [] {}},
        {13, "Btn_NMEA_Send_Frame", [] { return FTransmitNMEA; },
         [] { EXPECT_EQ(FTransmitNMEA->Tables.front().Cell_Int(2, 1), 127250); }},
        {15, "Btn_J1939_Rec_Frame", [] { return FReceiveJ1939; },
         [] { EXPECT_EQ(FReceiveJ1939->Tables.front().Cell_Int(2, 1), 0xFEF1); }},
        {15, "Btn_J1939_Send_Frame", [] { return FTransmitJ1939; }, [] {}},
    };
    int Started = 0;
    for (const auto &S : Steps) {
        SCOPED_TRACE(S.Button);
        if (S.Type != Started) {
            if (Started)
                TearDown();
            Start(S.Type);
            Started = S.Type;
        }
        TCustomForm *F = S.Form();
        ASSERT_TRUE(F) << "made at start";
        WhenModal(F, [F, Check = S.Check] {
            Check();
            F->SetModalResult(mrCancel);
        });
        lwtest::Click(FLoomwrightFirmWare->Button(S.Button));
        EXPECT_TRUE(Unbuilt_Log().isEmpty()) << qPrintable(Unbuilt_Log().join(", "));
        EXPECT_EQ(Boxes->Count(), 0);
    }
}
