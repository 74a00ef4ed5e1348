#pragma once

#include <QStringList>

// Enumerations shared by the grid code. Their ordinals are stored (form
// values, grid streams, visual-property files), so the order is fixed.

// The kind of in-cell editor (ordinals 0..42).
enum TEditorType : unsigned char {
    edNormal,
    edSpinEdit,
    edComboEdit,
    edComboList,
    edEditBtn,
    edCheckBox,
    edDateEdit,
    edDateEditUpDown,
    edTimeEdit,
    edButton,
    edDataCheckBox,
    edNumeric,
    edPositiveNumeric,
    edFloat,
    edCapital,
    edMixedCase,
    edPassword,
    edUnitEditBtn,
    edLowerCase,
    edUpperCase,
    edFloatSpinEdit,
    edTimeSpinEdit,
    edDateSpinEdit,
    edNumericEditBtn,
    edFloatEditBtn,
    edCustom,
    edRichEdit,
    edNone,
    edDateTimeEdit,
    edValidChars,
    edTrackbarDropDown,
    edMemoDropDown,
    edCalculatorDropDown,
    edTimePickerDropDown,
    edDetailDropDown,
    edGridDropDown,
    edColorPickerDropDown,
    edImagePickerDropDown,
    edLoomGridDropDown,
    edPositiveFloat,
    edNumericUnitEditBtn,
    edFloatUnitEditBtn,
    edMaskEditBtn,
};
// The editor kinds by name, in ordinal order (component streams write them so).
const QStringList &EditorTypeNames();

// A column's comparison style when sorting (ordinals 0..19).
enum TSortStyle : unsigned char {
    ssAutomatic,
    ssAlphabetic,
    ssNumeric,
    ssDate,
    ssAlphaNoCase,
    ssAlphaCase,
    ssShortDateEU,
    ssShortDateUS,
    ssCustom,
    ssFinancial,
    ssAnsiAlphaCase,
    ssAnsiAlphaNoCase,
    ssRaw,
    ssHTML,
    ssImages,
    ssCheckBox,
    ssDateTime,
    ssTime,
    ssAlphaNumeric,
    ssAlphaNumericNoCase,
};

// The sides of a cell that get a border; a set of them is a bit mask.
enum TCellBorder : unsigned char { cbTop, cbLeft, cbRight, cbBottom };
using TCellBorders = unsigned;
constexpr TCellBorders CellBorderBit(TCellBorder b) { return 1u << unsigned(b); }

enum TVAlignment : unsigned char { vtaTop, vtaCenter, vtaBottom };

enum TCellGradientDirection : unsigned char { GradientVertical, GradientHorizontal };
