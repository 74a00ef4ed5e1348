#include "controls/gridtypes.h"

const QStringList &EditorTypeNames()
{
    static const QStringList n = {
        "edNormal", "edSpinEdit", "edComboEdit", "edComboList", "edEditBtn", "edCheckBox", "edDateEdit",
        "edDateEditUpDown", "edTimeEdit", "edButton", "edDataCheckBox", "edNumeric", "edPositiveNumeric",
        "edFloat", "edCapital", "edMixedCase", "edPassword", "edUnitEditBtn", "edLowerCase", "edUpperCase",
        "edFloatSpinEdit", "edTimeSpinEdit", "edDateSpinEdit", "edNumericEditBtn", "edFloatEditBtn", "edCustom",
        "edRichEdit", "edNone", "edDateTimeEdit", "edValidChars", "edTrackbarDropDown", "edMemoDropDown",
        "edCalculatorDropDown", "edTimePickerDropDown", "edDetailDropDown", "edGridDropDown",
        "edColorPickerDropDown", "edImagePickerDropDown", "edLoomGridDropDown", "edPositiveFloat",
        "edNumericUnitEditBtn", "edFloatUnitEditBtn", "edMaskEditBtn"};
    return n;
}
