#pragma once
// The colour of a matrix cell on the scale of the matrix grids: values from
// -1 to 1 run from the full negative colour through the neutral
// RGB(254, 254, 254) at 0 to the full positive colour. Pure white is never
// used (a white end colour becomes the neutral one), a missing value is
// neutral, and a value beyond -1 or 1 is black unless it equals the end
// within the program's relative tolerance.
#include "foundation/values/OoColor.h"
#include "foundation/values/OoValue.h"

// The neutral colour of the matrix scale.
inline constexpr OoColor kMatrixNeutralColor{254, 254, 254};

OoColor MatrixCellColor(OoColor positive, OoColor negative, const OoValue& value);
