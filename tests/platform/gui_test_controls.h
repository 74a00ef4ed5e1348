#pragma once

// Small controls for the GUI platform tests: a painted push button with
// Default/Cancel handling, a painted box that logs its messages, and two
// windowless controls (a text label and a frame).

#include "platform/ui/application.h"
#include "platform/ui/controls.h"
#include "platform/ui/forms.h"
#include "support/gui_kit.h"

#include <QString>
#include <QStringList>
#include <vector>

// Logs the messages a window procedure sees.
struct MessageLog
{
    std::vector<TMessage> Messages;
    QStringList Events;
    int Count(UINT msg) const
    {
        int n = 0;
        for (const TMessage &m : Messages)
            if (m.Msg == msg)
                ++n;
        return n;
    }
    const TMessage *Last(UINT msg) const
    {
        for (auto it = Messages.rbegin(); it != Messages.rend(); ++it)
            if (it->Msg == msg)
                return &*it;
        return nullptr;
    }
};

// A push button as the program's owner-drawn buttons behave: Enter reaches
// the Default button and Escape the Cancel button through CM_DIALOGKEY; an
// "&" accelerator clicks it through CM_DIALOGCHAR; a click sets the form's
// ModalResult; it takes the focus on mouse-down.
class TTestButton : public TCustomControl
{
public:
    explicit TTestButton(TComponent *AOwner) : TCustomControl(AOwner)
    {
        SetTabStop(true);
        SetBounds(0, 0, 75, 25);
    }
    QString ClassName() const override { return QStringLiteral("TTestButton"); }
    bool Default = false;
    bool Cancel = false;
    TModalResult ModalResult = mrNone;
    int Clicks = 0;

    void Click() override
    {
        ++Clicks;
        if (TCustomForm *f = GetParentForm(this))
            if (ModalResult != mrNone)
                f->SetModalResult(ModalResult);
        TCustomControl::Click();
    }

protected:
    void Dispatch(TMessage &m) override
    {
        switch (m.Msg) {
        case CM_DIALOGKEY:
            if (((WORD(m.WParam) == VK_RETURN && Default) || (WORD(m.WParam) == VK_ESCAPE && Cancel)) &&
                IsEnabledInTree() && Visible()) {
                Click();
                m.Result = 1;
                return;
            }
            m.Result = 0;
            return;
        case CM_DIALOGCHAR: {
            const int i = Caption().indexOf(QLatin1Char('&'));
            if (i >= 0 && i + 1 < Caption().size() &&
                Caption().at(i + 1).toUpper() == QChar(char16_t(m.WParam)).toUpper() && Enabled()) {
                Click();
                m.Result = 1;
                return;
            }
            m.Result = 0;
            return;
        }
        default:
            TCustomControl::Dispatch(m);
        }
    }
    void MouseDown(TMouseButton b, TShiftState s, int x, int y) override
    {
        if (CanFocus() && !Focused())
            SetFocus();
        TCustomControl::MouseDown(b, s, x, y);
    }
    void Paint() override
    {
        TCanvas *c = Canvas();
        TRect r = ClientRect();
        c->Brush()->SetColor(clBtnFace);
        c->FillRect(r);
        DrawEdge(c->Handle(), &r, EDGE_RAISED, BF_RECT);
        c->Brush()->SetStyle(bsClear);
        QString t = Caption();
        c->DrawText(t, r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
};

// A painted control that logs what its window procedure sees.
class TLogBox : public TCustomControl
{
public:
    explicit TLogBox(TComponent *AOwner, MessageLog *log = nullptr) : TCustomControl(AOwner), Log(log)
    {
        SetTabStop(true);
        SetBounds(0, 0, 60, 40);
    }
    QString ClassName() const override { return QStringLiteral("TLogBox"); }
    MessageLog *Log;
    LRESULT DlgCode = 0;
    TColor Fill = clWhite;
    int Paints = 0;

    std::function<void(TMessage &)> OnMessage;
    void WndProc(TMessage &m) override
    {
        if (Log)
            Log->Messages.push_back(m);
        if (OnMessage)
            OnMessage(m);
        TCustomControl::WndProc(m);
    }

protected:
    LRESULT DialogCode() override { return DlgCode; }
    void Paint() override
    {
        ++Paints;
        TCanvas *c = Canvas();
        c->Brush()->SetColor(Fill);
        c->Pen()->SetColor(clNavy);
        c->Rectangle(ClientRect());
        c->Brush()->SetColor(clRed);
        c->Ellipse(10, 8, ClientWidth() - 10, ClientHeight() - 8);
    }
};

// A windowless text label.
class TTestLabel : public TGraphicControl
{
public:
    explicit TTestLabel(TComponent *AOwner) : TGraphicControl(AOwner) { SetBounds(0, 0, 80, 16); }
    QString ClassName() const override { return QStringLiteral("TTestLabel"); }

protected:
    void Paint() override
    {
        TCanvas *c = Canvas();
        c->Font()->Assign(Font());
        c->Brush()->SetStyle(bsClear);
        TRect r = ClientRect();
        QString t = Caption();
        c->DrawText(t, r, DT_LEFT | DT_SINGLELINE | DT_NOPREFIX);
    }
};

// A windowless frame: a 1-pixel rectangle in the pen colour.
class TTestFrame : public TGraphicControl
{
public:
    explicit TTestFrame(TComponent *AOwner) : TGraphicControl(AOwner) { SetBounds(0, 0, 50, 50); }
    QString ClassName() const override { return QStringLiteral("TTestFrame"); }
    TColor PenColor = clGray;
    int Paints = 0;

protected:
    void Paint() override
    {
        ++Paints;
        TCanvas *c = Canvas();
        c->Pen()->SetColor(PenColor);
        c->Brush()->SetStyle(bsClear);
        c->Rectangle(ClientRect());
    }
};

// Gives each test a clean platform state: no forms left over, a message-box
// recorder in place.
class GuiTest : public ::testing::Test
{
protected:
    void SetUp() override { Application->ResetTerminated(); }
    void TearDown() override
    {
        for (TCustomForm *f : Forms)
            delete f;
        Forms.clear();
        lwtest::ProcessMessages();
        Application->SetMainForm(nullptr);
        Application->ResetTerminated();
    }
    template <class T = TForm> T *NewForm(int cw = 300, int ch = 200)
    {
        T *f = new T(nullptr);
        f->SetBorderStyle(bsSingle);
        f->SetClientSize(cw, ch);
        Forms.push_back(f);
        return f;
    }
    std::vector<TCustomForm *> Forms;
    lwtest::ScopedMessageBoxes Boxes;
};
