// The tooltip registry.
#include "ui/toolkit/controls/TooltipTexts.h"

#include <gtest/gtest.h>

#include <cstring>

// Two checks complement each other: the sample pins exact texts by id, and the count over a whole
// id range notices an entry added or lost outside the sample.
TEST(TooltipTexts, EveryIdFindsItsTextAndOthersNone) {
  FillTooltipTexts();
  EXPECT_EQ(TooltipMaxWidth(), 600);
  // An unknown id answers with an empty text, which is how the counting loop below tells
  // registered ids from the rest.
  EXPECT_EQ(GetTooltipText(12345), "");
  struct Case {
    int id;
    const char* text;
  };
  // 5389 and 208 carry the same text, one of the pairs counted below.
  const Case cases[] = {
      {1330, "Jump to run"},
      {5389, "The number of times your hard to change factor settings can change"},
      {208, "The number of times your hard to change factor settings can change"},
      {209, "Additional groups will improve the estimate of the variance components"},
      {2011, "The ratio of whole-plot variance to subplot variance"},
      {1015, "Add a term to the model. Can be a list of terms separated by comma or space."},
      {3426, "Open View in New Window"},
      {220, "The minimum number of model points required to build the design."},
      {207, "Points at the center of the design space."},
      {124, "Forces Type II (Classical) Sums of Squares when calculating p-values during automatic selection."},
      {1034,
       "Effects calculation was disabled due to the size of the design. Click here to calculate effects graphs for "
       "graphical model selection."},
      {1258, "Calculate signal-to-noise ratio for both continuous and proportion response types."},
  };
  for (const Case& entry : cases) EXPECT_EQ(GetTooltipText(entry.id), entry.text) << entry.id;
  // Ten pairs of ids and fourteen single ones.
  int found = 0;
  // Only ids from 0 to 39999 are probed, so an entry beyond that range would not be counted.
  for (int id = 0; id < 40000; ++id)
    if (!GetTooltipText(id).empty()) ++found;
  // 10 * 2 + 14 = 34; a tooltip added or dropped within the range changes this number.
  EXPECT_EQ(found, 34);
}

TEST(TooltipTexts, AKeptTextStaysUntilTheNextOne) {
  const char* first = KeepTooltipText("Jump to run");
  EXPECT_STREQ(first, "Jump to run");
  // From here on the test no longer reads the first pointer, since a kept text is expected to last
  // only until the next call.
  const char* second = KeepTooltipText("Clear Selection");
  EXPECT_STREQ(second, "Clear Selection");
}
