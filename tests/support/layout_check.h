#pragma once

// The layout of a window as a user sees it: every visible control inside its
// parent's client area, no two visible siblings on top of each other, every
// caption whole at the control's font (a grid's header captions as its
// painter lays them out, a drop list's items in the list's width), and the
// window within a desktop of the screen's work area. Each fault names the
// window, the control and the rectangles.

#include <QString>
#include <QStringList>

class TWinControl;
class TCustomForm;

namespace lwtest {

// The desktop of the private X server the tests run on.
inline constexpr int Desktop_Width = 1280;
inline constexpr int Desktop_Height = 1024;
// The smallest screen the program supports, less a 40-pixel panel.
inline constexpr int Small_Width = 1024;
inline constexpr int Small_Height = 768 - 40;

// The work area of the given size while it lives (windows keep inside it),
// the tests' own desktop after.
class TWorkAreaOf
{
public:
    TWorkAreaOf(int Width, int Height);
    ~TWorkAreaOf();
    TWorkAreaOf(const TWorkAreaOf &) = delete;
    TWorkAreaOf &operator=(const TWorkAreaOf &) = delete;
};

// Where the window places controls on top of each other on purpose:
// "Parent/First|Second" (either order); "Parent" is the parent's name, or
// "*" for any parent. Outside: "Parent/Control" for a control the window
// leaves outside its parent's area on purpose. Every window's title (the
// software code over the description) is allowed without being named.
struct TLayoutAllowance
{
    QStringList Overlaps;
    QStringList Outside;
};

// The faults of the window as it stands (the page shown, the mode chosen),
// one line each; Where names the window's layout in them.
QStringList LayoutFaults(TCustomForm *Form, const QString &Where, const TLayoutAllowance &Allowed = {});

// The faults of the splitters of the window at both limits: a pane's grid
// that does not keep its header and one row in sight.
QStringList SplitterFaults(TCustomForm *Form, const QString &Where);

// The same for every page of every page control of the window in turn
// (each one's first page shown again after); the page joins Where.
QStringList LayoutFaultsOfEveryPage(TCustomForm *Form, const QString &Where, const TLayoutAllowance &Allowed = {});

} // namespace lwtest
