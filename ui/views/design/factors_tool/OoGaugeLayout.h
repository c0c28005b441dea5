#pragma once
// OoGaugeLayout: where the factors tool's "Gauges" page puts its controls.
// The page is a grid of equal slots, one per factor in factor order and two
// more for the value field and the term selector; a mixture-process study
// groups the gauges in boxes (each mixture group, then "Process"). The layout
// is computed from the counts and the measured sizes only, so that it can be
// checked without a display.
#include "foundation/values/OoRect.h"
#include "foundation/values/OoSize.h"

#include <string>
#include <vector>

// One box of gauges: its caption and how many factors it holds.
struct OoGaugeGroup {
  std::string caption;
  int size = 0;
};

// What the layout is computed from.
struct OoGaugeLayoutInput {
  int factorCount = 0;
  // Empty for an ungrouped page.
  std::vector<OoGaugeGroup> groups;
  bool hasGraphData = false;
  // The mixture groups of the study (0 without components).
  int mixtureGroupCount = 0;
};

// The measured sizes: a one-line text box in the sheet font (its width is
// that of "Average Width"), the height of "Mixture" in the control font and
// the width of "Term" in the tool font.
struct OoGaugeMeasures {
  int textBoxWidth = 0;
  int textBoxHeight = 0;
  int captionHeight = 0;
  int termLabelWidth = 0;
};

struct OoGaugeBox {
  std::string caption;
  OoRect rect;
};

struct OoGaugeLayout {
  static constexpr int kMinimumSlotWidth = 104;
  static constexpr int kTopBarHeight = 26;

  int slotWidth = 0;
  int slotHeight = 0;
  int rowPitch = 0;
  int columnPitch = 0;
  int margin = 0;
  // The top of the first row of gauges.
  int gaugeTop = 0;
  int rows = 0;
  int columns = 0;
  // The gauges of each column.
  std::vector<int> columnCounts;
  // Per factor: its slot's column, row and rectangle.
  std::vector<int> gaugeColumns;
  std::vector<int> gaugeRows;
  std::vector<OoRect> gauges;
  std::vector<OoGaugeBox> boxes;
  // The slot of the value field and of the term selector.
  int valueColumn = 0;
  int valueRow = 0;
  int termColumn = 0;
  int termRow = 0;
  // The value edit and level list (slot height + 2).
  OoRect valueRect;
  OoRect termLabelRect;
  OoRect termListRect;
  OoSize page;
};

OoGaugeLayout LayOutGauges(const OoGaugeLayoutInput& input, const OoGaugeMeasures& measures);
