/*
 * Draws ticks and labels that split the rectangle's height into equal bands, one for each label.
 */
#include "graphs/optimization/OoCategoryScale.h"

#include "drawing/dc/OoDC.h"
#include "foundation/runtime/DisplayMetrics.h"
#include "foundation/values/OoFontSpec.h"
#include "preferences/groups/OoFontPrefs.h"

OoCategoryScale::OoCategoryScale(const OoStringArray& labels, const OoRect& rect)
    : OoGraphic(rect), m_labels(labels), m_rect(rect) {}

OoCategoryScale::~OoCategoryScale() = default;

void OoCategoryScale::Draw(OoDC& dc) {
  const int n = static_cast<int>(m_labels.size());
  // The early return also keeps a zero n out of the divisions below.
  if (n == 0) return;
  dc.BackEnd().SetPenColor(GetColor());
  OoFontSpec font = GetScaleFont();
  const int workHeight = GetDesktopWorkAreaSize().height;
  if (workHeight > 0) font.SetCellHeight(font.GetCellHeight() * (10000 / workHeight));
  dc.SetFont(font);
  dc.SetTextAlign(kAlignRight, kAlignMiddle);
  const int height = m_rect.bottom - m_rect.top - 1;
  const int half = height / (2 * n);
  const int x0 = m_rect.right - kTickLength - 1;
  for (int i = 0; i < n; ++i) {
    // Multiplying before dividing keeps rounding from adding up: a height of 1000 and 3 labels
    // give ticks at 0, 333 and 666, with each label 166 further down.
    const int y = m_rect.top + height * i / n;
    dc.DrawLine(x0, y, m_rect.right - 1, y);
    dc.TextOut(m_labels[static_cast<std::size_t>(i)], OoPoint{x0, y + half});
  }
  dc.DrawLine(x0, m_rect.bottom - 1, m_rect.right - 1, m_rect.bottom - 1);
}
