// The string grid's text editor: loading and placing over the current cell,
// character filters by editor kind, validation before a key leaves the cell
// or when the focus goes elsewhere, the cursor walk, lookup completion and
// the clipboard rules.

#include "grid/loominplaceedit.h"

#include "controls/celltext.h"
#include "grid/grideditors_p.h"
#include "grid/stringgrid_p.h"
#include "platform/ui/clipboard.h"
#include "grid/edit/editsession_p.h"

using namespace lwgrid;

namespace {

// The clipboard shortcuts (copy, paste, cut, undo) arrive as characters.
bool IsClipboardKey(char16_t c) { return c == 3 || c == 22 || c == 24 || c == 26; }

} // namespace

TLoomInplaceEdit::TLoomInplaceEdit(TComponent *AOwner) : TInplaceEdit(AOwner)
{
    FGrid = dynamic_cast<TLoomStringGrid *>(AOwner);
    FAltBack = false;
}

void TLoomInplaceEdit::SetVAlign(bool Value)
{
    FValign = Value;
    SetAlignment(Value ? taRightJustify : taLeftJustify);
}

void TLoomInplaceEdit::SetWordWrap(bool Value)
{
    if (FWordWrap == Value)
        return;
    FWordWrap = Value;
    if (HandleAllocated())
        RecreateWnd();
}

// ===========================================================================
// Window, loading and placing

void TLoomInplaceEdit::CreateParams(TCreateParams &Params)
{
    TInplaceEdit::CreateParams(Params);
    if (auto *g = dynamic_cast<TLoomStringGrid *>(Parent()))
        FGrid = g;
    if (FGrid)
        FWordWrap = FGrid->WordWrap();
    if (FValign)
        Params.Style |= ES_RIGHT;
    if (FGrid && FGrid->EditControl == edPassword)
        Params.Style = (Params.Style | ES_PASSWORD) & ~DWORD(ES_MULTILINE);
    if (FWordWrap)
        Params.Style &= ~DWORD(ES_AUTOHSCROLL);
    Params.Style |= ES_WANTRETURN;
    GotKey = false;
    Workmode = true;
}

void TLoomInplaceEdit::CreateWnd()
{
    TInplaceEdit::CreateWnd();
    if (!FGrid)
        return;
    SetPasswordChar(FGrid->EditControl == edPassword ? FGrid->PasswordChar : QChar());
    FLengthLimit = short(FGrid->EditSession()->EditLimit());
}

void TLoomInplaceEdit::UpdateContents()
{
    if (!FGrid) {
        TInplaceEdit::UpdateContents();
        return;
    }
    TGridEditSession *session = FGrid->EditSession();
    {
        TGridEditSession::TLoading loading(session);
        FColE = FGrid->Col();
        FRowE = FGrid->Row();
        // The kind may change from cell to cell: a password cell is single-line.
        SetPasswordChar(FGrid->EditControl == edPassword ? FGrid->PasswordChar : QChar());
        TInplaceEdit::UpdateContents();
    }
    session->NoteLoaded(Text());
    // The cell's own colour and font, as the special editors take them.
    const TColor color = session->CellLook(FGrid->Col(), FGrid->Row());
    SetColor(color == clNone ? FGrid->Color() : color);
    Font()->Assign(FGrid->Canvas()->Font());
    FGrid->GetEditorProp(FGrid->Col(), FGrid->Row(), nullptr);
}

void TLoomInplaceEdit::BoundsChanged()
{
    if (!FGrid || !HandleAllocated())
        return;
    TRect r = FGrid->CellRect(FGrid->Col(), FGrid->Row());
    if (r.IsEmpty())
        return;
    if (FGrid->BiDiMode() == bdRightToLeft)
        ++r.Left;
    SetBounds(r.Left, r.Top, std::max(1, r.Right - r.Left - 1), std::max(1, r.Bottom - r.Top - 1));
    TRect fr(3, 3, std::max(3, Width() - 2), Height());
    SendMessage(Handle(), EM_SETRECTNP, 0, LPARAM(&fr));
}

void TLoomInplaceEdit::Change()
{
    // The cell takes the text when the edit is validated or closed, not at
    // every keystroke.
    TCustomMaskEdit::Change();
    if (FGrid && !FGrid->EditSession()->Loading())
        Fire(FGrid->OnEditChange, FGrid, FGrid->Col(), FGrid->Row(), Text());
}

void TLoomInplaceEdit::DblClick()
{
    TInplaceEdit::DblClick();
    if (FGrid)
        Fire(FGrid->OnDblClickCell, FGrid, FGrid->Row(), FGrid->Col());
}

LRESULT TLoomInplaceEdit::DialogCode()
{
    LRESULT r = TInplaceEdit::DialogCode();
    if (FGrid && FGrid->EditorWantsTab())
        r |= DLGC_WANTTAB;
    return r;
}

// ===========================================================================
// Focus

void TLoomInplaceEdit::DoEnter()
{
    TInplaceEdit::DoEnter();
    if (!FGrid)
        return;
    FGotFocus = true;
    FGrid->EditSession()->EndLoading();
    FLengthLimit = short(FGrid->EditSession()->EditLimit());
    SetMaxLength(FLengthLimit > 0 ? FLengthLimit : 0);
    if (!EditMask().isEmpty() && !FGrid->LButFlg && FGrid->Navigation()->ImproveMaskSel) {
        SetSelStart(0);
        SetSelLength(1);
        return;
    }
    if (!FGrid->Navigation()->EditSelectAll)
        Deselect();
}

void TLoomInplaceEdit::DoExit() { TInplaceEdit::DoExit(); }

void TLoomInplaceEdit::FocusLost(HWND NewFocus)
{
    if (!FGrid || (FGrid->ComponentState() & csDestroying))
        return;
    FGrid->EditSession()->ForgetStartChar();
    if (FGrid->LookupHistory && FGrid->LookupItems()->IndexOf(Text()) < 0)
        FGrid->LookupItems()->Add(Text());
    if (FAltBack)
        return;
    auto loadCell = [&] {
        TGridEditSession::TLoading loading(FGrid->EditSession());
        SetText(FGrid->CurrentCell());
    };
    const bool toGrid = FGrid->HandleAllocated() && NewFocus == FGrid->Handle();
    if (!toGrid && FGrid->EditMode()) {
        // A refused value does not stay in the cell once its editor is gone.
        if (!FGrid->ValidateCell(Text()))
            FGrid->RestoreCellText();
        loadCell();
        FGrid->HideInplaceEdit();
        FGrid->EditSession()->EditorLeft(FColE, FRowE);
    }
    if (FGotFocus) {
        FGotFocus = false;
        const int col = FColE >= 0 && FColE < FGrid->ColCount() ? FGrid->RealColIndex(FColE) : FColE;
        FGrid->EditingDone(col, FRowE);
    }
}

// ===========================================================================
// Keys

void TLoomInplaceEdit::Refuse(const QString &Typed, bool WalkOrUpDown, const QString &OldText)
{
    TGridEditSession *session = FGrid->EditSession();
    {
        TGridEditSession::TLoading loading(session);
        SetText(session->NewCellText());
    }
    if (FGrid->Navigation()->EditSelectAll) {
        SelectAll();
    } else {
        SetSelStart(WalkOrUpDown ? int(Typed.size()) : GetTextLen());
        SetSelLength(0);
    }
    if (WalkOrUpDown)
        Invalidate();
    session->Refused(OldText);
}

TGridEditorKeys TLoomInplaceEdit::EditorKeys() const
{
    TGridEditorKeys k;
    // With line feeds on Enter, Enter is the text's own key.
    const bool enterEnds = !FGrid->Navigation()->LineFeedOnEnter;
    k.Ends = gk::Escape | gk::Tab | (enterEnds ? gk::Enter : gk::None);
    k.Validates = gk::Tab | gk::Enter;
    k.CtrlOwnKeys = gk::Enter;
    k.Tab = TGridTabRule::OnlyWanted;
    // The grid's own key handling follows an accepted Enter and an Escape.
    k.OnEnter = TGridEditEnd::GoOn;
    k.OnEscape = TGridEditEnd::HideGoOn;
    k.PlainCheck = true;
    k.SettleWalk = true;
    k.WalkLeavesHidden = true;
    k.KeepsEnterUp = true;
    return k;
}

void TLoomInplaceEdit::BeforeValidate(uint16_t)
{
    FCheckText = Text();
    FCheckOld = FGrid->EditSession()->OldCellText();
}

void TLoomInplaceEdit::Settled(bool Accepted, uint16_t What)
{
    const QString settled = FGrid->EditSession()->NewCellText();
    if (Accepted) {
        if (What != gk::Enter || Text() != settled)
            SetText(settled);
        return;
    }
    if (What == gk::LeftRight) {
        Refuse(Text(), true, FGrid->EditSession()->OldCellText());
        return;
    }
    Refuse(FCheckText, false, FCheckOld);
    if (What == gk::Enter)
        FEnterRefused = true; // the Enter character that follows is spent
}

void TLoomInplaceEdit::Revert()
{
    const QString cache = FGrid->EditSession()->CellCache();
    {
        TGridEditSession::TLoading loading(FGrid->EditSession());
        SetText(cache);
    }
    // A paste wrote the cell at once: the cell gets its text back too.
    if (FGrid->CurrentCell() != cache)
        FGrid->RestoreCellText();
}

bool TLoomInplaceEdit::CaretAtEdge(bool AtEnd)
{
    if (SelLength() != 0)
        return false;
    if (AtEnd)
        return GetTextLen() == FOldSelStart && CaretPosition() == GetTextLen();
    return CaretPosition() == 0 && FSelKeyDown == 0;
}

bool TLoomInplaceEdit::KeyDownMessage(WORD Key, TShiftState Shift)
{
    FOldSelStart = CaretPosition();
    TNavigation *nav = FGrid->Navigation();
    const bool multiline = FGrid->WordWrap() || FGrid->MultilineCells;
    if (FGrid->EditSession()->EditorKeyDown(*this, Key, Shift))
        return Key != 0;
    if (Key == 'A' && (Shift & ssCtrl) && GetKeyState(VK_RMENU) >= 0) {
        SelectAll();
        return false;
    }
    if (Key == VK_RETURN && (Shift & ssCtrl) && !(nav->AllowCtrlEnter && multiline))
        return false;

    const QString t = Text();
    const QString o = FGrid->EditSession()->OldCellText();
    const bool noMods = !(Shift & (ssShift | ssCtrl | ssAlt));
    const bool atStart = CaretPosition() == 0 && SelLength() == 0;
    const bool atEnd = CaretPosition() == GetTextLen() && SelLength() == 0;
    if (((Key == VK_LEFT && atStart) || (Key == VK_RIGHT && atEnd)) && (Shift & ssShift) && nav->CursorWalkEditor) {
        FGrid->EditSession()->Validating([&] { FGrid->SetCurrentCellEditText(t); });
        if (FGrid->ValidateCell(t)) {
            SetText(FGrid->EditSession()->NewCellText());
            FGrid->HideInplaceEdit();
            if (FGrid->CanFocus())
                FGrid->SetFocus();
        } else {
            Refuse(t, true, o);
        }
        return false;
    }
    const int line = LineFromChar(CaretPosition());
    if ((Key == VK_UP && line == 0) || (Key == VK_DOWN && line >= LineCount() - 1)) {
        if (Key == VK_UP || Key == VK_DOWN) {
            FGrid->EditSession()->Validating([&] { FGrid->SetCurrentCellEditText(t); });
            if (!FGrid->ValidateCell(t)) {
                Refuse(t, true, o);
                return false;
            }
            SetText(FGrid->EditSession()->NewCellText());
            FMovePending = true;
            // Down from the editor on the last row appends, as Down on the grid does.
            if (Key == VK_DOWN && nav->AppendOnArrowDown && FGrid->IsLastDataRow())
                FGrid->AutoAppendRow();
        }
        return true;
    }
    if (Key == VK_HOME && noMods) {
        SetSelStart(0);
        SetSelLength(0);
        return false;
    }
    if (Key == VK_END && noMods) {
        SetSelStart(GetTextLen());
        SetSelLength(0);
        return false;
    }
    if (Key == VK_RETURN && (Shift & ssCtrl) && nav->LineFeedOnEnter) {
        SetSelText(QStringLiteral("\r\n"));
        return false;
    }
    return true;
}

void TLoomInplaceEdit::KeyDown(WORD &Key, TShiftState Shift)
{
    FSelKeyDown = CaretPosition();
    if (Key == VK_BACK || Key == VK_DELETE)
        Workmode = false;
    else if (Key != VK_RETURN && Key != VK_UP && Key != VK_DOWN)
        Workmode = true;
    if (!FGrid) {
        TInplaceEdit::KeyDown(Key, Shift);
        return;
    }
    FGrid->InplaceKeyDown(Key, Shift);
    if (Key == 0)
        return;
    if (Key == VK_RETURN && !FGrid->Navigation()->AllowCtrlEnter && (FGrid->WordWrap() || FGrid->MultilineCells))
        FGrid->EditSession()->StopTyping();
    // Between the lines of a wrapped text the caret moves; the grid is not told.
    const int line = LineFromChar(CaretPosition());
    if ((Key == VK_UP && line > 0) || (Key == VK_DOWN && line < LineCount() - 1)) {
        TCustomMaskEdit::KeyDown(Key, Shift);
        return;
    }
    TInplaceEdit::KeyDown(Key, Shift);
}

void TLoomInplaceEdit::FilterChar(TKeyChar &Key, bool Keypad)
{
    TLoomStringGrid *g = FGrid;
    const QChar ds = FormatSettings.DecimalSeparator;
    const QChar ts = FormatSettings.ThousandSeparator;
    if (g->ExcelStyleDecimalSeparator && Key == u'.' && Keypad)
        Key = ds.unicode();
    if (Key == 1) {
        Key = 0;
        return;
    }
    if (Key == 10 && !(g->Navigation()->AllowCtrlEnter && (g->WordWrap() || g->MultilineCells))) {
        Key = 0;
        return;
    }
    if (FLengthLimit > 0 && GetTextLen() >= FLengthLimit && SelLength() == 0 && Key != 8 && Key != 27 &&
        Key != 13 && !IsClipboardKey(Key)) {
        Key = 0;
        return;
    }
    if (IsClipboardKey(Key))
        return;
    const QString text = Text();
    auto beep = [&] {
        Key = 0;
        MessageBeep(0);
    };
    const char16_t k = Key;
    switch (g->EditControl) {
    case edNumeric:
        if (IsEditKey(k) || IsDigit(k))
            break;
        if (k == u'-' && !text.contains(u'-') && SelStart() == 0)
            break;
        beep();
        break;
    case edPositiveNumeric:
        if (!IsEditKey(k) && !IsDigit(k))
            beep();
        break;
    case edFloat:
    case edPositiveFloat: {
        if (IsEditKey(k) || IsDigit(k))
            break;
        const QChar c(k);
        if (c == ds) {
            const QString outside = text.left(SelStart()) + text.mid(SelStart() + SelLength());
            if (outside.contains(ds))
                Key = 0;
            break;
        }
        if (c == ts) {
            Key = 0;
            break;
        }
        if (c == u'-') {
            if (g->EditControl == edPositiveFloat) {
                if (!CtrlHeld())
                    Key = 0;
                break;
            }
            const bool first = SelStart() == 0 && !text.contains(u'-');
            if (!first && !SelText().contains(u'-'))
                beep();
            break;
        }
        if (c == u',' || c == u'.')
            break;
        if (!CtrlHeld())
            beep();
        break;
    }
    case edCapital:
    case edUpperCase:
        Key = QChar(k).toUpper().unicode();
        break;
    case edLowerCase:
        Key = QChar(k).toLower().unicode();
        break;
    case edMixedCase:
        FProperCasePending = k >= 32;
        break;
    case edValidChars:
        if (k == 8 || k == 13)
            break;
        if (!g->ValidChars.isEmpty() ? !g->ValidChars.contains(QChar(k)) : (k > 255 || !g->ValidCharSet.test(k)))
            beep();
        break;
    default:
        break;
    }
}

void TLoomInplaceEdit::KeyPress(TKeyChar &Key)
{
    if (!FGrid) {
        TInplaceEdit::KeyPress(Key);
        return;
    }
    TNavigation *nav = FGrid->Navigation();
    if (Key == 13 && nav->LineFeedOnEnter) {
        switch (FGrid->EditControl) {
        case edNormal: case edCapital: case edMixedCase: case edLowerCase: case edUpperCase: case edValidChars:
            SetSelText(QStringLiteral("\r\n"));
            Key = 0;
            return;
        default:
            break;
        }
    }
    FilterChar(Key, FKeypadChar);
    if (Key == 0)
        return;
    if (Key == 13 && !nav->LineFeedOnEnter && !FGrid->ValidateCell(Text())) {
        {
            TGridEditSession::TLoading loading(FGrid->EditSession());
            SetText(FGrid->CurrentCell());
        }
        Key = 0;
        return;
    }
    TInplaceEdit::KeyPress(Key);
}

void TLoomInplaceEdit::KeyUp(WORD &Key, TShiftState Shift)
{
    if (FGrid)
        FGrid->EditSession()->FormulaEditing(Text().startsWith(u'='));
    if (FGrid && FGrid->EditSession()->EditorKeyUp(*this, Key, Shift))
        return;
    TInplaceEdit::KeyUp(Key, Shift);
    if (Key != 0)
        LookupComplete();
    SizeToText();
}

void TLoomInplaceEdit::SizeToText()
{
    // Sized to the editor's text, not the cell's: the cell takes the text
    // only when the edit ends. The column only grows here: a shorter text
    // never takes width from the other rows' cells.
    if (!FGrid || !Visible())
        return;
    TSizeWhileTyping *s = FGrid->SizeWhileTyping();
    if (!s->Width && !(s->Height && FGrid->WordWrap()))
        return;
    TCanvas *c = FGrid->Canvas();
    c->Font()->Assign(Font());
    const int col = FGrid->Col(), row = FGrid->Row();
    const int frameX = FGrid->XYOffsetTotalX() + 2 * FGrid->GridLineWidth() + 6; // the editor's own margins
    if (s->Width) {
        int widest = 0;
        for (const QString &line : Text().split(QLatin1Char('\n')))
            widest = std::max(widest, c->TextWidth(line));
        const int need = ClampToLimits(widest + frameX, FGrid->MinColWidth, FGrid->MaxColWidth);
        if (need > FGrid->ColWidths(col))
            FGrid->SetColWidths(col, need);
    }
    if (s->Height && FGrid->WordWrap()) {
        TColumnSize *cs = FGrid->ColumnSize();
        const bool synch = cs->SynchWithGrid;
        cs->SynchWithGrid = false;
        TRect r(0, 0, std::max(1, FGrid->ColWidths(col) - frameX), 0);
        c->DrawText(Text().isEmpty() ? QStringLiteral(" ") : Text(), r, DT_CALCRECT | DT_WORDBREAK | DT_LEFT);
        const int need = ClampToLimits(r.Height() + FGrid->XYOffsetTotalY() + 2 * FGrid->GridLineWidth() + 4,
                                       FGrid->MinRowHeight, FGrid->MaxRowHeight);
        if (need > FGrid->RowHeights(row))
            FGrid->SetRowHeights(row, need);
        cs->SynchWithGrid = synch;
        Fire(FGrid->OnEndRowSize, FGrid, row);
    }
}

void TLoomInplaceEdit::LookupComplete()
{
    if (!FGrid || !Workmode || SelLength() != 0 || !FGrid->Lookup || FGrid->LookupItems()->Count() == 0)
        return;
    QString prefix = Text().left(CaretPosition());
    if (prefix.isEmpty())
        return;
    const bool cs = FGrid->LookupCaseSensitive;
    if (!cs)
        prefix = prefix.toUpper();
    for (int i = 0; i < FGrid->LookupItems()->Count(); ++i) {
        const QString item = FGrid->LookupItems()->Strings(i);
        if ((cs ? item : item.toUpper()).startsWith(prefix)) {
            const int caret = int(prefix.size());
            SetText(item);
            SetSelStart(caret);
            SetSelLength(int(item.size()) - caret);
            GotKey = false;
            return;
        }
    }
}

// ===========================================================================
// Clipboard

void TLoomInplaceEdit::ClipboardCopyCut(UINT Msg, TMessage &Message)
{
    bool allow = true;
    QString s = SelText();
    if (FGrid)
        Fire(Msg == WM_CUT ? FGrid->OnClipboardCut : FGrid->OnClipboardCopy, this, s, allow);
    if (allow)
        TInplaceEdit::WndProc(Message);
}

void TLoomInplaceEdit::Paste()
{
    TLoomStringGrid *g = FGrid;
    bool allow = Clipboard()->HasFormat(CF_TEXT) || Clipboard()->HasFormat(CF_UNICODETEXT);
    QString s = allow ? Clipboard()->AsText() : QString();
    Fire(g->OnClipboardPaste, this, allow);
    if (allow)
        Fire(g->OnClipboardBeforePasteCell, this, g->Col(), g->Row(), s, allow);
    if (!allow)
        return;
    const int selStart = SelStart(), selLength = SelLength();
    if (FLengthLimit < 1 || s.size() <= FLengthLimit) {
        if (s.endsWith(QStringLiteral("\r\n")) && s.indexOf(QStringLiteral("\r\n")) == s.size() - 2)
            s.chop(2);
        const QString t = Text();
        QString n = t.left(selStart) + s + t.mid(selStart + selLength);
        if (FLengthLimit < 1 || n.size() <= FLengthLimit) {
            bool take = true;
            switch (g->EditControl) {
            case edNumeric:
            case edPositiveNumeric:
                take = NumberTextKind(n) == 0 && !(g->EditControl == edPositiveNumeric && n.contains(u'-'));
                break;
            case edFloat:
            case edPositiveFloat:
                take = NumberTextKind(n) < 2 && !(g->EditControl == edPositiveFloat && n.contains(u'-'));
                break;
            case edMixedCase: n = ToProperCase(n); break;
            case edLowerCase: n = n.toLower(); break;
            case edUpperCase: n = n.toUpper(); break;
            case edValidChars:
                for (QChar c : n)
                    take = take && g->ValidChars.contains(c);
                break;
            default: break;
            }
            if (take) {
                SetText(n);
                if (selLength > 0) {
                    SetSelStart(selStart);
                    SetSelLength(int(s.size()));
                } else {
                    SetSelStart(selStart + int(s.size()));
                    SetSelLength(0);
                }
            }
        }
    }
    g->SetCurrentCellEditText(Text());
    Fire(g->OnClipboardAfterPasteCell, this, g->Col(), g->Row(), Text());
}

// ===========================================================================
// Messages

void TLoomInplaceEdit::WndProc(TMessage &Message)
{
    if (!FGrid) {
        TInplaceEdit::WndProc(Message);
        return;
    }
    switch (Message.Msg) {
    case WM_KEYDOWN: {
        FGrid->InplaceKeyMessage(Message);
        if (!KeyDownMessage(WORD(Message.WParam), KeyboardStateToShiftState() & (ssShift | ssCtrl | ssAlt))) {
            Message.Result = 0;
            return;
        }
        FMovePending = FMovePending && (Message.WParam == VK_UP || Message.WParam == VK_DOWN);
        const bool move = FMovePending;
        FMovePending = false;
        TInplaceEdit::WndProc(Message);
        if (move && FGrid->MouseActions()->DisjunctRowSelect()) {
            FGrid->ClearRowSelect();
            FGrid->SetRowSelect(FGrid->Row(), true);
        }
        return;
    }
    case WM_SYSKEYDOWN:
        if (Message.WParam == VK_BACK)
            FAltBack = true;
        break;
    case WM_SYSKEYUP:
        if (Message.WParam == VK_BACK)
            FAltBack = false;
        break;
    case WM_CHAR: {
        if (FEnterRefused) {
            FEnterRefused = false;
            if (Message.WParam == 13)
                return;
        }
        FKeypadChar = (Message.LParam & KF_KEYPAD_BIT22) != 0;
        TInplaceEdit::WndProc(Message);
        FKeypadChar = false;
        if (FProperCasePending) {
            FProperCasePending = false;
            const int caret = CaretPosition();
            SetText(ToProperCase(Text()));
            SetSelStart(std::min(caret, GetTextLen()));
            SetSelLength(0);
        }
        // A cell filled to the editor's length moves on by itself.
        TNavigation *nav = FGrid->Navigation();
        if (nav->AdvanceAuto() && nav->AdvanceOnEnter && FGrid->MaxEditLength > 0 &&
            GetTextLen() == FGrid->MaxEditLength && SelLength() == 0 && CaretPosition() == GetTextLen() &&
            Message.WParam >= 32) {
            TKeyChar enter = 13;
            FGrid->EditSession()->PassKeyPress(enter);
        }
        return;
    }
    case WM_KILLFOCUS: {
        const HWND next = HWND(Message.WParam);
        TInplaceEdit::WndProc(Message);
        FocusLost(next);
        return;
    }
    case WM_PASTE:
        Paste();
        return;
    case WM_COPY:
    case WM_CUT:
        ClipboardCopyCut(Message.Msg, Message);
        return;
    default:
        break;
    }
    TInplaceEdit::WndProc(Message);
}
