#pragma once

// Horizontal alignment of a control's text (stored as its ordinal).
enum TAlignment : unsigned char { taLeftJustify, taRightJustify, taCenter };
