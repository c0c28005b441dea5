#include "drawing/dc/TextMeasurement.h"

#include "document/study/OoDocument.h"
#include "preferences/groups/OoFontPrefs.h"

#include <gtest/gtest.h>

namespace {

// Restores the text-box hook installed before.
class MeasuredTextBoxScope {
 public:
  MeasuredTextBoxScope() : m_previous(InstallMeasuredTextBoxSize()) {}
  ~MeasuredTextBoxScope() { SetTextBoxSizeHook(m_previous); }
  MeasuredTextBoxScope(const MeasuredTextBoxScope&) = delete;
  MeasuredTextBoxScope& operator=(const MeasuredTextBoxScope&) = delete;

 private:
  TextBoxSizeHook m_previous;
};

// Liberation Sans (Arial's metrics): line height (1854 + 434 + 67) / 2048 of
// the em, so 2355 × 20 / 2048 = 22.998 at an em of 20.
TEST(TextMeasurement, MeasuresInPixelsOfTheFont) {
  const OoSize size = MeasureTextInFont("Average Width", OoFontSpec("Arial", 20, false));
  EXPECT_EQ(size.height, 22);
  EXPECT_GT(size.width, 100);
  EXPECT_EQ(MeasureTextInFont("", OoFontSpec("Arial", 20, false)).width, 0);
}

TEST(TextMeasurement, TextBoxFollowsTheSheetFont) {
  const OoSize extent = MeasureTextInFont("Average Width", GetSheetFont());
  ASSERT_GT(extent.width, 0);
  const MeasuredTextBoxScope measured;
  const OoTextBoxSize box = GetTextBoxSize(3);
  EXPECT_EQ(box.width, extent.width);
  EXPECT_EQ(box.height, 3 * extent.height + 8);
  EXPECT_EQ(GetDefaultColumnWidth(), extent.width);
  // No lines: the margin alone, not one line.
  EXPECT_EQ(GetTextBoxSize(0).height, 8);
  EXPECT_EQ(GetTextBoxSize(0).width, extent.width);
}

}  // namespace
