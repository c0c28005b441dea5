/*
 * Turns an array of fractions into bar boxes, draws them and maps a mouse press back to a bar. The
 * constructor used fixes the orientation, and drawing and hit testing share the geometry of
 * GetBarRect. A press runs through OnMouse, BarAt and ToggleBar before listeners are told. The
 * flag, label and term arrays are indexed by bar number like the values, and lookups in them check
 * their bounds.
 */
#include "graphs/optimization/OoBars.h"

#include "drawing/dc/OoDC.h"
#include "foundation/runtime/DisplayMetrics.h"
#include "foundation/values/MissingValues.h"
#include "foundation/values/OoFontSpec.h"
#include "foundation/values/OoValue.h"
#include "model/terms/ModelSelector.h"
#include "preferences/groups/OoColorPrefs.h"
#include "preferences/groups/OoFontPrefs.h"

#include <utility>

namespace {

// The graph message "effects selection changed".
constexpr std::uint16_t kEffectsSelectionMessage = 1003;

OoColor PrefColor(std::size_t id) { return GetColorPrefs().GetColor(id); }

// The scale font sized for the logical space: its cell height times 10000
// over the work area's height, the division first.
OoFontSpec BarFont() {
  OoFontSpec font = GetScaleFont();
  const int height = GetDesktopWorkAreaSize().height;
  // The quotient is a whole number: a work area 1080 high gives 9, so a cell height of 12 becomes
  // 108. A height of 0 leaves the font unscaled instead of dividing by zero.
  if (height > 0) font.SetCellHeight(font.GetCellHeight() * (10000 / height));
  return font;
}

// An index outside the array counts as an unset flag, so a flag array may be shorter than the
// values.
bool Flag(const OoSortableArray<bool>& flags, int i) {
  return i >= 0 && static_cast<std::size_t>(i) < flags.size() && flags[static_cast<std::size_t>(i)];
}

// The right and bottom edges are excluded, so the (-1, -1, -1, -1) box of a missing value holds no
// point, not even (-1, -1).
bool InBox(const OoRect& r, const OoPoint& p) {
  return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

}  // namespace

OoBars::OoBars(const OoFloatArray& values, const OoSortableArray<bool>& active, const OoSortableArray<bool>& goal,
               const OoRect& rect, int count, int pitch, int margin)
    : OoGraphic(rect),
      m_highlightColor(PrefColor(OoColorPrefs::kHighlightedPointColor)),
      m_backgroundColor(PrefColor(OoColorPrefs::kBarGraphBackgroundColor)),
      m_values(values),
      m_selected(active),
      m_second(goal),
      m_rect(rect),
      m_count(count),
      m_pitch(pitch),
      m_margin(margin),
      m_horizontal(true) {
  SetColor(PrefColor(OoColorPrefs::kOutsideConstraintsColor));
  SetFillColor(PrefColor(OoColorPrefs::kHighlightedLineColor));
  ComputeInner();
}

OoBars::OoBars(const OoFloatArray& values, const OoStringArray& labels, const OoSortableArray<bool>& inModel,
               const OoSortableArray<bool>& positive, const OoRect& rect, int count, int pitch,
               std::shared_ptr<ModelSelector> selector, int offset, double maximum)
    : OoGraphic(rect),
      m_highlightColor(PrefColor(OoColorPrefs::kTermInModelColor)),
      m_backgroundColor(PrefColor(OoColorPrefs::kBarGraphBackgroundColor)),
      m_values(values),
      m_selected(inModel),
      m_selector(std::move(selector)),
      m_labels(labels),
      m_second(positive),
      m_rect(rect),
      m_count(count),
      m_pitch(pitch),
      m_margin(0),
      m_horizontal(false),
      m_offset(offset),
      m_maximum(maximum) {
  SetColor(PrefColor(OoColorPrefs::kPositiveEffectColor));
  SetFillColor(PrefColor(OoColorPrefs::kNegativeEffectColor));
  ComputeInner();
}

OoBars::~OoBars() = default;

void OoBars::ComputeInner() {
  if (m_horizontal) {
    m_inner = OoRect{m_rect.left + m_margin, m_rect.top + m_pitch, m_rect.right - m_margin, m_rect.bottom - m_pitch};
  } else {
    m_inner = OoRect{m_rect.left, m_rect.top + m_offset, m_rect.right, m_rect.bottom - m_offset};
  }
}

int OoBars::BarCount() const { return static_cast<int>(m_values.size()); }

OoRect OoBars::GetBarRect(int i) const {
  if (i < 0 || i >= BarCount() || IsMissing(m_values[static_cast<std::size_t>(i)])) return OoRect{-1, -1, -1, -1};
  const double value = m_values[static_cast<std::size_t>(i)];
  OoRect box;
  if (m_horizontal) {
    box.left = m_inner.left;
    // A bar fills the middle half of its pitch. With inner.top 1500, pitch 1000 and i = 2 the box
    // runs from 3750 to 4250, leaving a quarter pitch free on both sides.
    box.top = m_inner.top + i * m_pitch + m_pitch / 4;
    box.right = box.left + static_cast<int>((m_inner.right - m_inner.left) * value);
    box.bottom = box.top + m_pitch / 2;
    // A value of 0 still shows a sliver of a bar.
    if (box.right <= box.left) box.right = box.left + 1;
  } else {
    int n = BarCount();
    // n bars have n - 1 gaps between their centres; a single bar uses 1 to avoid dividing by zero.
    // Width 10000, offset 500 and 10 bars give a step of 1000, with centres from 500 to 9500 past
    // the left edge.
    n = n < 2 ? 1 : n - 1;
    const int step = (m_rect.right - 2 * m_offset - m_rect.left) / n;
    const int x = i * step + m_inner.left + m_offset - m_pitch / 4;
    box.left = x;
    box.right = x + m_pitch / 2;
    box.bottom = m_inner.bottom;
    // The top edge has the smaller y, so the value is turned round: with inner from 1000 to 9000,
    // a value of 0.75 puts the top at 3000 and a value of 1 puts it at 1000.
    box.top = static_cast<int>((1.0 - value) * (m_inner.bottom - m_inner.top) + m_inner.top);
  }
  return box;
}

// Unselected horizontal bars take the graphic's colour, selected ones the highlight or the fill
// colour by the second flag. Vertical bars are coloured by the second flag alone; their selection
// reaches DrawBar as a separate argument.
OoColor OoBars::GetBarColor(int i) const {
  if (m_horizontal) {
    if (Flag(m_selected, i)) return Flag(m_second, i) ? m_highlightColor : GetFillColor();
    return GetColor();
  }
  return Flag(m_second, i) ? GetColor() : GetFillColor();
}

void OoBars::Draw(OoDC& dc) {
  ComputeInner();
  if (m_horizontal) dc.FillGridPanel(m_inner, m_backgroundColor, m_count - 1);
  dc.SetFont(BarFont());
  for (int i = 0; i < BarCount(); ++i) {
    if (IsMissing(m_values[static_cast<std::size_t>(i)])) break;
    const OoRect box = GetBarRect(i);
    const bool selected = Flag(m_selected, i);
    dc.DrawBar(box, GetBarColor(i), m_highlightColor, m_horizontal, selected);
    if (m_horizontal) {
      dc.SetTextAlign(kAlignLeft, kAlignMiddle);
      dc.TextOut(OoValue(m_values[static_cast<std::size_t>(i)]).ToString(),
                 OoPoint{box.right + 100, box.top + (box.bottom - box.top) / 2});
    } else if (selected && static_cast<std::size_t>(i) < m_labels.size()) {
      const std::string& label = m_labels[static_cast<std::size_t>(i)];
      const int width = box.right - box.left;
      const int centre = box.left + width / 2;
      const int y = box.top - width / 2;
      const int textWidth = dc.BackEnd().GetTextExtent(label).width;
      const int halfBlank = dc.BackEnd().GetTextExtent(" ").width / 2;
      // The test reserves the full text width on either side of the centre. With the left edge at
      // 0, a centre at 500 and a width of 600, the difference is -100 and the label is aligned to
      // the left edge.
      if (centre - textWidth < m_rect.left) {
        dc.SetTextAlign(kAlignLeft, kAlignBottom);
        dc.TextOut(label, OoPoint{m_rect.left + halfBlank, y});
      } else if (centre + textWidth > m_rect.right) {
        dc.SetTextAlign(kAlignRight, kAlignBottom);
        dc.TextOut(label, OoPoint{m_rect.right - halfBlank, y});
      } else {
        dc.SetTextAlign(kAlignCenter, kAlignBottom);
        dc.TextOut(label, OoPoint{centre, y});
      }
    }
  }
  dc.SetFont(OoFontSpec());
}

bool OoBars::OnMouse(const OoMouseEvent& event) {
  if (!m_selector || event.kind != kMouseLeftPress) return false;
  const int i = BarAt(event.point);
  if (i < 0) return false;
  // The flag and the model change before the broadcast, so listeners that read them see the new
  // selection.
  ToggleBar(i);
  Broadcast(kEffectsSelectionMessage, nullptr);
  return true;
}

bool OoBars::Contains(const OoPoint& point) const { return BarAt(point) >= 0; }

int OoBars::BarAt(const OoPoint& point) const {
  const int n = std::min(m_count, BarCount());
  for (int i = 0; i < n; ++i) {
    if (InBox(GetBarRect(i), point)) return i;
  }
  return -1;
}

void OoBars::ToggleBar(int i) {
  if (i < 0 || static_cast<std::size_t>(i) >= m_selected.size()) return;
  // A bar with no entry in the term index still flips its flag; the selector is left alone.
  if (m_selector && static_cast<std::size_t>(i) < m_termIndex.size()) {
    m_selector->ToggleMasterTerm(m_termIndex[static_cast<std::size_t>(i)]);
  }
  m_selected[static_cast<std::size_t>(i)] = !m_selected[static_cast<std::size_t>(i)];
}
