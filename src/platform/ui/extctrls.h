#pragma once

// Containers and decorations: group box, panel, shape, bevel and image. All
// paint through their canvas.

#include "platform/ui/controls.h"

#include <memory>

class TPicture;

// A frame with a caption at its top edge that holds other controls.
class TCustomGroupBox : public TCustomControl
{
public:
    explicit TCustomGroupBox(TComponent *AOwner = nullptr);
    LW_CLASSNAME(TCustomGroupBox)

protected:
    void AdjustClientRect(TRect &Rect) override;
    void Dispatch(TMessage &Message) override;
    void Paint() override;
};

class TGroupBox : public TCustomGroupBox
{
public:
    explicit TGroupBox(TComponent *AOwner = nullptr) : TCustomGroupBox(AOwner) {}
    LW_CLASSNAME(TGroupBox)
};

// A panel: a raised (BevelOuter) and optionally a second (BevelInner) bevel
// of BevelWidth pixels, BorderWidth pixels between them, and the caption in
// the middle. The bevels and the border narrow the area aligned children use.
// BevelInner and BevelOuter are the window's own fields; set them before the
// panel is shown or call Invalidate and Realign after.
class TCustomPanel : public TCustomControl
{
public:
    explicit TCustomPanel(TComponent *AOwner = nullptr);
    LW_CLASSNAME(TCustomPanel)

    int BevelWidth() const { return m_bevelWidth; }
    void SetBevelWidth(int v);
    void SetBevelInner(TBevelCut v);
    void SetBevelOuter(TBevelCut v);
    TAlignment Alignment() const { return m_alignment; }
    void SetAlignment(TAlignment v);
    TVerticalAlignment VerticalAlignment() const { return m_verticalAlignment; }
    void SetVerticalAlignment(TVerticalAlignment v);
    bool ShowCaption() const { return m_showCaption; }
    void SetShowCaption(bool v);
    // bsSingle draws a one-pixel frame outside the bevels.
    TBorderStyle BorderStyle() const { return m_borderStyle; }
    void SetBorderStyle(TBorderStyle v);
    bool ParentBackground = false; // kept for form code; it changes nothing here
    bool FullRepaint = true;
    // Runs after the panel painted its face, so code can draw over it.
    TNotifyEvent OnPaint;

protected:
    void AdjustClientRect(TRect &Rect) override;
    void Dispatch(TMessage &Message) override;
    void Paint() override;

private:
    int m_bevelWidth = 1;
    TAlignment m_alignment = taCenter;
    TVerticalAlignment m_verticalAlignment = taVerticalCenter;
    bool m_showCaption = true;
    TBorderStyle m_borderStyle = bsNone;
};

class TPanel : public TCustomPanel
{
public:
    explicit TPanel(TComponent *AOwner = nullptr) : TCustomPanel(AOwner) {}
    LW_CLASSNAME(TPanel)
};

enum TShapeType { stRectangle, stSquare, stRoundRect, stRoundSquare, stEllipse, stCircle };

// A windowless shape drawn with its Pen and Brush.
class TShape : public TGraphicControl
{
public:
    explicit TShape(TComponent *AOwner = nullptr);
    ~TShape() override;
    LW_CLASSNAME(TShape)

    TShapeType Shape() const { return m_shape; }
    void SetShape(TShapeType v);
    TPen *Pen() { return m_pen.get(); }
    TBrush *Brush() { return m_brush.get(); }
    void SetPen(TPen *v) { m_pen->Assign(v); }
    void SetBrush(TBrush *v) { m_brush->Assign(v); }
    void Paint() override;

private:
    std::unique_ptr<TPen> m_pen;
    std::unique_ptr<TBrush> m_brush;
    TShapeType m_shape = stRectangle;
};

enum TBevelShape { bsBox, bsFrame, bsTopLine, bsBottomLine, bsLeftLine, bsRightLine, bsSpacer };
enum TBevelStyle { bsLowered, bsRaised };

// A windowless 3D line or frame.
class TBevel : public TGraphicControl
{
public:
    explicit TBevel(TComponent *AOwner = nullptr);
    LW_CLASSNAME(TBevel)

    TBevelShape Shape() const { return m_shape; }
    void SetShape(TBevelShape v);
    TBevelStyle Style() const { return m_style; }
    void SetStyle(TBevelStyle v);
    void Paint() override;

private:
    TBevelShape m_shape = bsBox;
    TBevelStyle m_style = bsLowered;
};

// A windowless picture. Stretch scales the picture to the control
// (Proportional keeps its aspect and never enlarges a smaller picture);
// Center centres it; Transparent draws the picture's transparent colour as
// see-through.
class TImage : public TGraphicControl
{
public:
    explicit TImage(TComponent *AOwner = nullptr);
    ~TImage() override;
    LW_CLASSNAME(TImage)

    TPicture *Picture() { return m_picture.get(); }
    void SetPicture(TPicture *v);
    bool Stretch() const { return m_stretch; }
    void SetStretch(bool v);
    bool Center() const { return m_center; }
    void SetCenter(bool v);
    bool Proportional() const { return m_proportional; }
    void SetProportional(bool v);
    bool Transparent() const { return m_transparent; }
    void SetTransparent(bool v);
    bool AutoSize() const { return m_autoSize; }
    void SetAutoSize(bool v);
    // Where the picture lands in the control's client coordinates.
    TRect DestRect() const;
    void Paint() override;

private:
    void PictureChanged();

    std::unique_ptr<TPicture> m_picture;
    bool m_stretch = false;
    bool m_center = false;
    bool m_proportional = false;
    bool m_transparent = false;
    bool m_autoSize = false;
};
