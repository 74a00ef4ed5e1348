#pragma once

// The types every drop-down edit and its pop-up share: where the pop-up
// opens, the kinds of typed input, the selection colour styles, the label
// places, and the event signatures of the family.

#include "controls/editors/lsgcombo.h" // TLabelPosition, shared with the other attached labels
#include "controls/pagecontrol.h"      // TGradientDirection
#include "controls/theme.h"            // TRAZStyle
#include "platform/ui/canvas.h"

#include <QString>
#include <functional>

class TObject;

// Ordinals are stored with forms: the orders are fixed.
enum TDropPosition : unsigned char { dpAuto, dpDown, dpUp };

enum TSelectionColorStyle : unsigned char { scCustom, scOffice2007, scWindowsVista, scWindows7 };

enum TDropDownEditType : unsigned char {
    etString, etNumeric, etFloat, etUppercase, etMixedCase, etLowerCase, etPassword, etMoney, etRange, etHex,
    etAlphaNumeric, etValidChars
};

// The look of the pop-up's drop-down button.
enum TButtonStyle : unsigned char { bsButton, bsDropDown };

using TDropDownEvent = std::function<void(TObject *Sender, bool &AcceptDrop)>;
using TDropUpEvent = std::function<void(TObject *Sender, bool Cancelled)>;
using TDropDownButtonItemClick = std::function<void(TObject *Sender, int ButtonIndex)>;
using TDrawBackGroundEvent = std::function<void(TObject *Sender, TCanvas *ACanvas, TRect ARect)>;
using TGetTextEvent = std::function<void(TObject *Sender, QString &Text)>;
using TClipboardEvent = std::function<void(TObject *Sender, const QString &Value, bool &Allow)>;

// The pop-up's smallest size.
constexpr int DropDownMinWidth = 80;
constexpr int DropDownMinHeight = 50;
