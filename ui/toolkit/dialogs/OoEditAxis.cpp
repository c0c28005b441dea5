/*
 * Edits one axis record through working fields held in display units. The constructor turns the
 * record's range into display numbers, lower one first, and remembers whether the axis runs the
 * other way. DefineLinks ties the fields to the controls, Validate judges and corrects them after
 * a change, and OnApply converts them back. The record stays untouched until OnApply has read the
 * controls successfully, so leaving the page without applying costs nothing. With an end missing,
 * the title and end controls are hidden and the stored range and label are left as they were.
 */
#include "ui/toolkit/dialogs/OoEditAxis.h"

#include "design/object/OoDesign.h"
#include "factors/filters/OoFilterException.h"
#include "factors/filters/OoFormatFilter.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/text/MessageIds.h"
#include "foundation/values/MissingValues.h"
#include "foundation/text/StringUtils.h"
#include "drawing/scales/OoAxisSettings.h"
#include "ui/toolkit/controls/OoControlLinks.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Relative tolerance of a degenerate range, and how far it is widened.
constexpr double kDegenerateTolerance = 1e-6;
// Used as an absolute amount by the constructor and as a fraction by ApplyFormatText: around 200
// the first gives 199.99 and 200.01, the second 198 and 202.
constexpr double kDegenerateWidening = 0.01;

// The record's filter, or a plain number filter in the record's format.
OoRef<OoFilter> FilterOf(const OoAxisSettings& record) {
  // A filter made here is not kept in the record, so a format set on it would be lost; OnApply
  // therefore writes to record.format when the record has no filter.
  return record.filter ? record.filter : MakeFormatFilter(record.format);
}

// NaN is tested as well because every ordering comparison with it is false, so it would pass the
// checks for swapped or equal ends unnoticed.
bool AnyMissing(double a, double b) { return IsMissing(a) || IsMissing(b) || std::isnan(a) || std::isnan(b); }

}  // namespace

OoEditAxis::OoEditAxis(OoAxisSettings& record) : OoSmartPage(record.title, kAxisPageTemplate), m_record(record) {
  const OoRef<OoFilter> filter = FilterOf(record);
  // The missing marker bypasses the filter, so that it is still recognisable to AnyMissing
  // afterwards.
  m_low = IsMissing(record.range.low) ? kMissingValue : filter->ToDisplay(record.range.low);
  m_high = IsMissing(record.range.high) ? kMissingValue : filter->ToDisplay(record.range.high);
  if (!AnyMissing(m_low, m_high) && m_high < m_low) {
    // A record range of 0 to 10 behind a filter that negates shows as 0 and -10. The fields become
    // -10 and 0 with this flag set, and OnApply uses the flag to undo the swap.
    m_reversed = 1;
    std::swap(m_low, m_high);
  }
  m_title = record.label;
  m_defaultTitle = record.defaultLabel;
  m_ticks = record.tickCount;
  m_ticksShown = record.switchD ? 1 : 0;
  if (AnyMissing(m_low, m_high)) {
    m_lowShown = m_highShown = m_titleShown = 0;
  } else {
    m_titleShown = record.switchA ? 1 : 0;
    m_lowShown = record.switchB ? 1 : 0;
    m_highShown = record.switchC ? 1 : 0;
    // Ends this close leave no usable axis. A range of 5 to 5 becomes 4.99 to 5.01, and its 3
    // ticks can fall on both ends and the centre.
    if (IsNearlyEqual(m_low, m_high, kDegenerateTolerance)) {
      m_ticks = 3;
      const double centre = m_low;
      m_low = centre == 0.0 ? -kDegenerateWidening : centre - kDegenerateWidening;
      m_high = centre == 0.0 ? kDegenerateWidening : centre + kDegenerateWidening;
    }
  }
  // The default range's texts, the end shown lower first.
  double low = record.defaultRange.low;
  double high = record.defaultRange.high;
  if (m_reversed != 0 || (!AnyMissing(low, high) && filter->ToDisplay(high) < filter->ToDisplay(low)))
    std::swap(low, high);
  if (!IsMissing(low)) FormatByFilter(filter, m_defaultLowText, low);
  if (!IsMissing(high)) FormatByFilter(filter, m_defaultHighText, high);
  // A working copy: format changes stay in the page until OnApply hands them to the filter or the
  // record.
  m_format = filter->GetFormat();
  m_formatText = m_format.ToText();
}

void OoEditAxis::DefaultEnds(double& low, double& high) const {
  const OoRef<OoFilter> filter = FilterOf(m_record);
  const OoFloatRange& range = m_record.defaultRange;
  low = IsMissing(range.low) ? kMissingValue : filter->ToDisplay(range.low);
  high = IsMissing(range.high) ? kMissingValue : filter->ToDisplay(range.high);
  if (m_reversed != 0 || (!AnyMissing(low, high) && high < low)) std::swap(low, high);
}

std::string OoEditAxis::AxisName() const { return m_record.title; }

void OoEditAxis::DefineLinks(OoControlLinks& links) {
  // The flag links are added whether or not the controls show, since they are what hides them. The
  // value links follow only for visible controls, so a hidden edit takes no part in reading or
  // writing its field. The links are given the addresses of this page's fields.
  links.Add({OoPropertyKey(kAxisTitleLabel, "show"), OoLink(&m_titleShown)});
  links.Add({OoPropertyKey(kAxisTitleEdit, "show"), OoLink(&m_titleShown)});
  if (m_titleShown != 0) {
    links.Add({OoPropertyKey(kAxisTitleLabel, "titl"), OoLink(&m_titleLabel)});
    links.Add({OoPropertyKey(kAxisTitleEdit), OoLink(&m_title)});
  }
  for (const int id : {kAxisLowLabel, kAxisLowEdit, kAxisLowDefault})
    links.Add({OoPropertyKey(id, "show"), OoLink(&m_lowShown)});
  if (m_lowShown != 0) {
    links.Add({OoPropertyKey(kAxisLowLabel, "titl"), OoLink(&m_lowLabel)});
    links.Add({OoPropertyKey(kAxisLowEdit, "form"), OoLink(&m_formatText)});
    links.Add({OoPropertyKey(kAxisLowEdit), OoLink(&m_low)});
    links.Add({OoPropertyKey(kAxisLowDefault, "titl"), OoLink(&m_defaultLowText)});
  }
  for (const int id : {kAxisHighLabel, kAxisHighEdit, kAxisHighDefault})
    links.Add({OoPropertyKey(id, "show"), OoLink(&m_highShown)});
  if (m_highShown != 0) {
    links.Add({OoPropertyKey(kAxisHighLabel, "titl"), OoLink(&m_highLabel)});
    links.Add({OoPropertyKey(kAxisHighEdit, "form"), OoLink(&m_formatText)});
    links.Add({OoPropertyKey(kAxisHighEdit), OoLink(&m_high)});
    links.Add({OoPropertyKey(kAxisHighDefault, "titl"), OoLink(&m_defaultHighText)});
  }
  links.Add({OoPropertyKey(kAxisTicksLabel, "show"), OoLink(&m_ticksShown)});
  links.Add({OoPropertyKey(kAxisTicksEdit, "show"), OoLink(&m_ticksShown)});
  if (m_ticksShown != 0) links.Add({OoPropertyKey(kAxisTicksEdit), OoLink(&m_ticks)});
  links.Add({OoPropertyKey(kAxisFormatCombo, "list"), OoLink(&m_formatChoices)});
  links.Add({OoPropertyKey(kAxisFormatCombo, "stng"), OoLink(&m_formatText)});
}

void OoEditAxis::PutDefaults() {
  // Changes the fields alone; Validate writes them to the controls afterwards.
  m_title = m_defaultTitle;
  DefaultEnds(m_low, m_high);
  m_ticks = m_record.defaultTickCount;
  // Taken from the record and not from its filter, because OnApply may already have given the
  // filter an edited format.
  m_format = m_record.format;
  m_formatText = m_format.ToText();
}

// The new format; two different ends that would show as one text within
// the tolerance are pulled 1 % apart.
void OoEditAxis::ApplyFormatText() {
  if (m_formatText == "General")
    m_format.SetGeneral();
  else
    m_format.Parse(m_formatText);
  // Reading the text back replaces what was typed with the format's own spelling, which the combo
  // box then shows.
  m_formatText = m_format.ToText();
  if (AnyMissing(m_low, m_high) || m_format.Format(m_low) != m_format.Format(m_high)) return;
  // Relative to the larger end: for 1000 and 1000.0005 it is about 0.001, so the difference of
  // 0.0005 counts as none and the ends become 990 and 1010. Ends that merely look alike because of
  // few decimals differ by more and are kept.
  const double tolerance = std::max(std::fabs(m_low), std::fabs(m_high)) * kDegenerateTolerance;
  if (std::fabs(m_high - m_low) > tolerance) return;
  const double centre = m_low;
  // The magnitude keeps the step positive, so a negative centre still gives low below high: -200
  // becomes -202 and -198.
  const double step = std::fabs(centre) * kDegenerateWidening;
  m_low = centre == 0.0 ? -kDegenerateWidening : centre - step;
  m_high = centre == 0.0 ? kDegenerateWidening : centre + step;
}

bool OoEditAxis::Validate(OoControlLinks& links, int what) {
  if (what == kAxisDefaultsButton) {
    PutDefaults();
    // No return here: the fields just put back go through the checks below like typed ones.
    links.WriteControls(-1);
  }
  if (what == kAxisFormatCombo) {
    ApplyFormatText();
    links.WriteControls(-1);
  }
  if (what == 0) return true;
  const OoRef<OoFilter> filter = FilterOf(m_record);
  const bool endsShown = m_lowShown != 0 || m_highShown != 0;
  if (endsShown && AnyMissing(m_low, m_high)) {
    m_low = IsMissing(m_record.range.low) ? kMissingValue : filter->ToDisplay(m_record.range.low);
    // Negated so that a NaN high end also counts as out of order and is replaced. A high end that
    // still lies above the restored low is kept.
    if (!(m_low < m_high) && !IsMissing(m_record.range.high)) m_high = filter->ToDisplay(m_record.range.high);
    links.WriteControls(-1);
    QueueMessage(kMsgValueNotNumeric);
    return false;
  }
  // Order is judged for the whole page only. While single fields change, low may pass high for a
  // moment, as when 0 to 10 is retyped as 20 to 30.
  if (what == 1 && endsShown) {
    if (m_high <= m_low) {
      if (m_lowShown != 0)
        QueueMessage(kMsgAxisEndsOutOfOrder, "Low", AxisName(), "less", "high", m_high);
      else
        QueueMessage(kMsgAxisEndsOutOfOrder, "High", AxisName(), "greater", "low", m_low);
      return false;
    }
    try {
      // Called for its exception alone; the converted pair is dropped, and OnApply converts again
      // when it stores.
      filter->FromDisplayPair(OoFloatRange(m_low, m_high));
    } catch (const OoFilterException& e) {
      QueueMessage(kMsgPlainText, std::string(e.what()));
      return false;
    }
  }
  // Ticks outside 2..99 become the nearest bound, shown with message 58. On
  // the edit itself that bound is kept (a refusal would put the typed count
  // back); OK is refused once, so the corrected count is seen before it is stored.
  if ((what == kAxisTicksEdit || what == 1) && m_ticksShown != 0 && !CheckIntInRange(links, m_ticks, 2, 99))
    return what == kAxisTicksEdit;
  return true;
}

bool OoEditAxis::OnApply() {
  if (!links.ReadControls()) {
    ShowQueuedErrorOver(GetWindow());
    return false;
  }
  const OoRef<OoFilter> filter = FilterOf(m_record);
  if (m_lowShown != 0 || m_highShown != 0) {
    // The ends trade places again for a reversed axis, so fields of -10 and 0 behind a negating
    // filter are stored as 0 and 10.
    const double low = filter->FromDisplay(m_reversed != 0 ? m_high : m_low);
    const double high = filter->FromDisplay(m_reversed != 0 ? m_low : m_high);
    m_record.range = OoFloatRange(low, high);
  }
  m_record.tickCount = m_ticks;
  // The format given with the filter stays the record's default.
  if (m_record.filter)
    m_record.filter->SetFormat(m_format);
  else
    m_record.format = m_format;
  if (m_titleShown != 0) m_record.label = m_title;
  return OoSmartPage::OnApply();
}
