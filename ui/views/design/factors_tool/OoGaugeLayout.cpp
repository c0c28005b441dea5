#include "ui/views/design/factors_tool/OoGaugeLayout.h"

#include <algorithm>

namespace {

int CeilDiv(int a, int b) { return b > 0 ? (a + b - 1) / b : 0; }

// The slot sizes and pitches of step one.
void SizeSlots(OoGaugeLayout& out, const OoGaugeMeasures& m, bool grouped) {
  out.slotWidth = std::max(OoGaugeLayout::kMinimumSlotWidth, m.textBoxWidth);
  out.slotHeight = m.textBoxHeight;
  out.rowPitch = out.slotHeight + 3;
  out.columnPitch = out.slotWidth + (grouped ? 4 : 3);
  out.margin = grouped ? 4 : 3;
  out.gaugeTop = OoGaugeLayout::kTopBarHeight + (grouped ? m.captionHeight + 3 : 0);
}

// Ungrouped: balanced columns of 8 (16 for many factors) slots.
void FillColumns(OoGaugeLayout& out, int factors) {
  const int slots = factors + 2;
  int rows = slots / 8 >= 5 ? 16 : 8;
  const int columns = CeilDiv(slots, rows);
  rows = CeilDiv(slots, columns);
  out.rows = rows;
  out.columns = columns;
  out.columnCounts.assign(static_cast<std::size_t>(columns), 0);
  for (int i = 0; i < factors; ++i) {
    const int column = i / rows;
    out.gaugeColumns.push_back(column);
    out.gaugeRows.push_back(i % rows);
    ++out.columnCounts[static_cast<std::size_t>(column)];
  }
}

// Grouped: each group takes whole columns; with three or more groups a
// group that fits in one column joins the previous column while that keeps
// a free slot. Answers, per factor, whether it starts its group within a
// column that already holds gauges of an earlier group.
std::vector<bool> FillGroupColumns(OoGaugeLayout& out, const std::vector<OoGaugeGroup>& groups, int factors) {
  int largest = 0;
  for (const OoGaugeGroup& g : groups) largest = std::max(largest, g.size);
  const int rows = std::max(1, std::min(largest, largest >= 40 ? 16 : 8));
  std::vector<bool> joins;
  bool first = true;
  for (const OoGaugeGroup& g : groups) {
    if (g.size <= 0) continue;
    const bool join = !first && groups.size() >= 3 && g.size <= rows && !out.columnCounts.empty() &&
                      out.columnCounts.back() + g.size <= rows - 1;
    first = false;
    if (join) {
      const int column = static_cast<int>(out.columnCounts.size()) - 1;
      for (int k = 0; k < g.size; ++k) {
        out.gaugeColumns.push_back(column);
        out.gaugeRows.push_back(out.columnCounts.back());
        joins.push_back(k == 0);
        ++out.columnCounts.back();
      }
      continue;
    }
    for (int k = 0; k < g.size; ++k) {
      if (k % rows == 0) out.columnCounts.push_back(0);
      out.gaugeColumns.push_back(static_cast<int>(out.columnCounts.size()) - 1);
      out.gaugeRows.push_back(out.columnCounts.back());
      joins.push_back(false);
      ++out.columnCounts.back();
    }
  }
  // Factors beyond the groups' sizes (none when the sizes add up) go on in new columns.
  for (int i = static_cast<int>(out.gaugeColumns.size()); i < factors; ++i) {
    if (out.columnCounts.empty() || out.columnCounts.back() >= rows) out.columnCounts.push_back(0);
    out.gaugeColumns.push_back(static_cast<int>(out.columnCounts.size()) - 1);
    out.gaugeRows.push_back(out.columnCounts.back());
    joins.push_back(false);
    ++out.columnCounts.back();
  }
  out.gaugeColumns.resize(static_cast<std::size_t>(factors));
  out.gaugeRows.resize(static_cast<std::size_t>(factors));
  joins.resize(static_cast<std::size_t>(factors));
  out.columns = std::max(1, static_cast<int>(out.columnCounts.size()));
  out.columnCounts.resize(static_cast<std::size_t>(out.columns), 0);
  out.rows = rows;
  if (out.columns * out.rows < factors + 2) ++out.rows;
  return joins;
}

OoRect SlotRect(const OoGaugeLayout& out, int column, int row, int shift) {
  const int left = out.margin + column * out.columnPitch;
  const int top = out.gaugeTop + row * out.rowPitch + shift;
  return OoRect{left, top, left + out.slotWidth, top + out.slotHeight};
}

// The gauges' rectangles; in a grouped layout a group that starts inside a
// column moves down with the rest of that column by a caption and a top bar.
void PlaceGauges(OoGaugeLayout& out, const std::vector<bool>& joins, int captionHeight) {
  std::vector<int> shifts(static_cast<std::size_t>(out.columns), 0);
  for (std::size_t i = 0; i < out.gaugeColumns.size(); ++i) {
    const int column = out.gaugeColumns[i];
    if (i < joins.size() && joins[i]) shifts[static_cast<std::size_t>(column)] += captionHeight + 3 + 26;
    out.gauges.push_back(SlotRect(out, column, out.gaugeRows[i], shifts[static_cast<std::size_t>(column)]));
  }
}

void PlaceBoxes(OoGaugeLayout& out, const std::vector<OoGaugeGroup>& groups, int captionHeight) {
  int first = 0;
  for (const OoGaugeGroup& g : groups) {
    if (g.size <= 0) continue;
    const int last = std::min(first + g.size, static_cast<int>(out.gauges.size())) - 1;
    if (last < first) break;
    const OoRect& a = out.gauges[static_cast<std::size_t>(first)];
    const OoRect& b = out.gauges[static_cast<std::size_t>(last)];
    OoRect box{a.left - out.margin / 2, a.top - (captionHeight + 3), b.right + out.margin / 2, b.bottom + 3};
    if (box.left > box.right) std::swap(box.left, box.right);
    if (box.top > box.bottom) std::swap(box.top, box.bottom);
    out.boxes.push_back({g.caption, box});
    first += g.size;
  }
}

// The value field takes the first free row of the first column that is not
// full, the term selector the next free slot after it.
void PlaceValueAndTerm(OoGaugeLayout& out, const OoGaugeMeasures& m) {
  std::vector<int> used = out.columnCounts;
  auto takeFree = [&](int from, int& column, int& row) {
    for (int c = from; c < static_cast<int>(used.size()); ++c)
      if (used[static_cast<std::size_t>(c)] < out.rows) {
        column = c;
        row = used[static_cast<std::size_t>(c)]++;
        return;
      }
    // No free slot left: a column of its own.
    used.push_back(1);
    column = static_cast<int>(used.size()) - 1;
    row = 0;
    out.columns = static_cast<int>(used.size());
  };
  takeFree(0, out.valueColumn, out.valueRow);
  takeFree(out.valueColumn, out.termColumn, out.termRow);
  const OoRect value = SlotRect(out, out.valueColumn, out.valueRow, 0);
  out.valueRect = OoRect{value.left, value.top, value.right, value.top + out.slotHeight + 2};
  const OoRect term = SlotRect(out, out.termColumn, out.termRow, 0);
  out.termLabelRect = OoRect{term.left, term.top, term.left + m.termLabelWidth, term.bottom};
  out.termListRect = OoRect{term.left + m.termLabelWidth + 4, term.top, term.right, term.top + out.slotHeight + 2};
}

}  // namespace

OoGaugeLayout LayOutGauges(const OoGaugeLayoutInput& input, const OoGaugeMeasures& measures) {
  OoGaugeLayout out;
  const int factors = std::max(0, input.factorCount);
  const bool grouped = !input.groups.empty();
  SizeSlots(out, measures, grouped);
  std::vector<bool> joins;
  if (grouped)
    joins = FillGroupColumns(out, input.groups, factors);
  else
    FillColumns(out, factors);
  PlaceGauges(out, joins, measures.captionHeight);
  if (grouped) PlaceBoxes(out, input.groups, measures.captionHeight);
  PlaceValueAndTerm(out, measures);
  out.page.width = out.columns * out.columnPitch + out.margin;
  out.page.height = out.rows * out.rowPitch;
  if (grouped) out.page.height += 3;
  if (input.hasGraphData && input.mixtureGroupCount <= 1) out.page.height += out.rowPitch;
  out.page.height +=
      input.mixtureGroupCount > 0 ? out.gaugeTop * input.mixtureGroupCount : OoGaugeLayout::kTopBarHeight;
  return out;
}
