#pragma once

// Shared ground of the editor tests: forms that are freed after each test,
// fixed separators and formats, and a counter of beeps.

#include "support/gui_kit.h"

#include "platform/rtl/dateutils.h"
#include "platform/rtl/sysutils.h"

#include <vector>

namespace lwtest {

class EditorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Application->ResetTerminated();
        m_saved = FormatSettings;
        SetUSFormatSettings();
        // Day first, a 24-hour clock.
        FormatSettings.ShortDateFormat = QStringLiteral("dd/mm/yyyy");
        FormatSettings.DateSeparator = u'/';
        FormatSettings.LongTimeFormat = QStringLiteral("h:nn:ss");
        FormatSettings.ShortTimeFormat = QStringLiteral("h:nn");
        FormatSettings.TimeSeparator = u':';
    }
    void TearDown() override
    {
        SetManualTimerClock(false);
        for (TCustomForm *f : m_forms)
            delete f;
        m_forms.clear();
        ProcessMessages();
        FormatSettings = m_saved;
        Application->ResetTerminated();
    }
    TForm *NewForm(int cw = 320, int ch = 120)
    {
        auto *f = new TForm(nullptr);
        f->SetBorderStyle(bsSingle);
        f->SetClientSize(cw, ch);
        m_forms.push_back(f);
        return f;
    }
    // Beeps since the last call.
    unsigned Beeps()
    {
        const unsigned now = MessageBeepCount();
        const unsigned d = now - m_beeps;
        m_beeps = now;
        return d;
    }

private:
    std::vector<TCustomForm *> m_forms;
    TFormatSettings m_saved;
    unsigned m_beeps = MessageBeepCount();
};

} // namespace lwtest
