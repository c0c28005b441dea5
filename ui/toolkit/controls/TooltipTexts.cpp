/*
 * Maps control and command ids to tooltip texts, seeding a map from a constant table and letting
 * callers add or replace single entries. The fill assigns over what is there, so a text set
 * earlier for an id in the table is replaced, while one set after the fill stays until the fill
 * runs again. Ids outside the table keep their texts through every fill.
 */
#include "ui/toolkit/controls/TooltipTexts.h"

#include <map>

namespace {

// A row can give one text to two ids: {5389, 208} becomes two separate registry entries with equal
// strings.
struct TooltipRow {
  int ids[2];
  const char* text;
};

// An id of 0 in the second column: the text has one id.
constexpr TooltipRow kTooltips[] = {
    {{5389, 208}, "The number of times your hard to change factor settings can change"},
    {{5390, 209}, "Additional groups will improve the estimate of the variance components"},
    {{310, 0}, "Forces all categoric levels to be present in equal amounts"},
    {{1313, 0}, "Default Factor Settings"},
    {{1330, 0}, "Jump to run"},
    {{2114, 0}, "Clear Selection"},
    {{2115, 0}, "Clear Highlighted Points"},
    {{1901, 0}, "Switch between one-sided and two-sided t-tests"},
    {{2000, 2011}, "The ratio of whole-plot variance to subplot variance"},
    {{1016, 1015}, "Add a term to the model. Can be a list of terms separated by comma or space."},
    {{32684, 3426}, "Open View in New Window"},
    {{219, 220}, "The minimum number of model points required to build the design."},
    {{214, 200}, "Additional points to support the model."},
    {{215, 203}, "Points to make the design more robust to terms not in the design model."},
    {{216, 204}, "Replicates of the optimally selected points."},
    {{618, 207}, "Points at the center of the design space."},
    {{378, 0}, "Automatically assign factors in a model term to an axis on the graph."},
    {{2096, 0}, "The maximum likelihood algorithm will use this many digits when checking for convergence."},
    {{2097, 0}, "The maximum likelihood algorithm will halt when this number of iterations has been reached."},
    {{124, 0}, "Forces Type II (Classical) Sums of Squares when calculating p-values during automatic selection."},
    {{125, 0}, "Entire degrees will be tested at once, rather than one term at a time."},
    {{5332, 0}, "Prints additional information to the selection log."},
    {{1034, 0},
     "Effects calculation was disabled due to the size of the design. Click here to calculate effects graphs for "
     "graphical model selection."},
    {{1258, 0}, "Calculate signal-to-noise ratio for both continuous and proportion response types."},
};

// Built on the first call, so it is ready even for a caller that runs during static
// initialisation.
std::map<int, std::string>& Registry() {
  static std::map<int, std::string> registry;
  return registry;
}

// Only the fill changes this; storing a single text beforehand leaves it at 0.
int g_maxWidth = 0;

}  // namespace

void FillTooltipTexts() {
  // Without the test for 0, each row with a single id would also write its text under id 0.
  for (const TooltipRow& row : kTooltips)
    for (const int id : row.ids)
      if (id != 0) Registry()[id] = row.text;
  g_maxWidth = kTooltipMaxWidth;
}

int TooltipMaxWidth() { return g_maxWidth; }

void SetTooltipText(int id, const std::string& text) { Registry()[id] = text; }

// Uses find because operator[] would add an empty entry for every unknown id asked about.
std::string GetTooltipText(int id) {
  const auto found = Registry().find(id);
  return found == Registry().end() ? std::string() : found->second;
}

// The static string outlives the call, which a caller that holds only the pointer depends on.
const char* KeepTooltipText(const std::string& text) {
  static std::string kept;
  kept = text;
  return kept.c_str();
}
