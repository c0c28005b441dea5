#include "graphs/effects/OoPureErrorPointGroup.h"

#include "drawing/dc/DCImp.h"
#include "drawing/dc/OoDC.h"

#include <array>

OoPureErrorPointGroup::OoPureErrorPointGroup(const OoRect& plotArea) : OoPointGroup(plotArea) {
  SetPrefColor(false, kNoPrefColor);
  SetColor(OoColor(0, 192, 0));
}

OoPureErrorPointGroup::~OoPureErrorPointGroup() = default;

std::string OoPureErrorPointGroup::GetTypeName() const { return "Pure Error Point Group"; }

std::string OoPureErrorPointGroup::ExportRowName(int) const { return "pureErrorPoint"; }

void OoPureErrorPointGroup::Draw(OoDC& dc) {
  DCImp& imp = dc.BackEnd();
  imp.SetBrushColor(GetColor());
  for (int i = 0; i < GetPointCount(); ++i) {
    // A point without a place has an empty box and draws nothing.
    const OoRect b = GetPointBox(i);
    if (b.IsEmpty()) continue;
    // The triangle stands on the box's bottom widened by 20 and peaks 20
    // above its top.
    const std::array<OoPoint, 3> corners = {
        {{b.left - 20, b.bottom + 20},
         {b.right + 20, b.bottom + 20},
         {(b.right - b.left + 40) / 2 + b.left - 20, (b.bottom - b.top + 20) / 8 + b.top - 20}}};
    imp.Polygon(corners);
  }
}
