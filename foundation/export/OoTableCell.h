#pragma once
// OoTableCell: what a table hands to an export stream or a grid for one cell:
// its value, a display text that replaces the formatted number when not
// empty, and its format.
#include "foundation/values/OoValue.h"
#include "foundation/export/OoCellFormat.h"

#include <string>

struct OoTableCell {
  OoValue value;  // the short 0 until the table fills it
  std::string text;
  OoCellFormat format;
};
