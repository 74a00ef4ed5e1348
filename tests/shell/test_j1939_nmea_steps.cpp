// The steps of the J1939 and NMEA 2000 models open their frame tables, made
// at start-up, on the project's files.

#include "shell_windows_fixture.h"

#include "fieldbus/j1939_frames_form.h"
#include "fieldbus/nmea_frames_form.h"

TEST_F(ShellWindows, J1939AndNMEAStepsOpenTheirTables)
{
    ASSERT_TRUE(ForceDirectories(P("PROJECTS/Line")));
    Write("Loomwright.xml", "<Conf_Settings><lastproj><projectname>Line</projectname></lastproj><lastipadd>"
                           "<ipaddress>10.1.1.1</ipaddress></lastipadd></Conf_Settings>");
    Write("PROJECTS/Line/J1939_Rec_Frames.xml", "<Receive_J1939><row DP=\"0\" PGN=\"0xFEF1\" SA=\"3\"/></Receive_J1939>");
    Write("PROJECTS/Line/NMEA_Send_Frames.xml", "<Receive_NMEA_2000><row Priority=\"2\" PGN=\"127250\"/></Receive_NMEA_2000>");
    const struct
    {
        int Type;
        const char *Button;
        std::function<TFrame_Table_Form *()> Form;
        std::function<void(TFrame_Table_Form *)> Check; // what the form shows of the project
    } Steps[] = {
        {15, "Btn_J1939_Rec_Frame", [] { return FReceiveJ1939; },
         [](TFrame_Table_Form *F) { EXPECT_EQ(F->Tables.front().Cell_Int(2, 1), 0xFEF1); }},
        {15, "Btn_J1939_Send_Frame", [] { return FTransmitJ1939; }, [](TFrame_Table_Form *) {}},
        {13, "Btn_NMEA_Rec_Frame", [] { return FReceiveNMEA; }, [](TFrame_Table_Form *) {}},
        {13, "Btn_NMEA_Send_Frame", [] { return FTransmitNMEA; },
         [](TFrame_Table_Form *F) { EXPECT_EQ(F->Tables.front().Cell_Int(2, 1), 127250); }},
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
        TFrame_Table_Form *F = S.Form();
        ASSERT_TRUE(F) << "made at start";
        WhenModal(F, [F, Check = S.Check] {
            Check(F);
            F->SetModalResult(mrCancel);
        });
        lwtest::Click(FLoomwrightFirmWare->Button(S.Button));
        EXPECT_TRUE(Unbuilt_Log().isEmpty()) << qPrintable(Unbuilt_Log().join(", "));
        EXPECT_EQ(Boxes->Count(), 0);
    }
}
