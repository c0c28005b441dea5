/*
 * Works out contour levels from a range, a start, a step and a count, and moves them between a
 * record and the controls. The constructor copies the record into the page's fields, Validate
 * reacts to the controls by checking fields and recomputing, and OnApply reads the controls,
 * recomputes and writes the record. The links hold pointers to the fields, so changed values reach
 * the window when the links write the controls. An unused slot of the level list is marked by the
 * missing value.
 */
#include "ui/shell/preferences/LevelsInfo.h"

#include "foundation/text/MessageCatalogue.h"
#include "foundation/values/MissingValues.h"
#include "graphs/contour/OoContourLevels.h"
#include "ui/shell/preferences/PreferenceSheets.h"
#include "ui/toolkit/controls/OoControlLinks.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

constexpr int kMaxLevels = kLevelsValueEdits;
constexpr int kCountWhenMissing = 5;
// A level whose magnitude relative to the largest is below this is a
// floating-point remainder of 0.
const double kZeroRatio = std::sqrt(3e-12);

bool IsLevelMode(std::int32_t mode) {
  return mode == kContourLevelsAuto || mode == kContourLevelsManual || mode == kContourLevelsIncremental;
}

}  // namespace

LevelsInfo::LevelsInfo(OoLevelSettings* record)
    : OoSmartPage("Contours", kContourLevelsTemplate),
      m_record(record != nullptr ? record : &m_empty),
      m_formatItems(OoFormat::ListedFormatItems()) {
  m_levels = m_record->levels;
  minimum = m_record->minimum;
  maximum = m_record->maximum;
  mode = IsLevelMode(m_record->mode) ? m_record->mode : kContourLevelsAuto;
  start = m_record->start;
  step = m_record->step;
  count = m_record->count;
  format = m_record->format;
  formatText = format.ToText();
  ShowRange();
  values.fill(0.0);
  // A record without start or step gets levels that divide the range evenly and leave out both
  // ends: minimum 0, maximum 12 and count 5 give step 2 and start 2, so the levels run 2, 4, 6, 8,
  // 10.
  if ((IsMissing(start) || IsMissing(step)) && !IsMissing(minimum) && !IsMissing(maximum) && count != kMissingInt) {
    step = (maximum - minimum) / (count + 1);
    start = minimum + step;
  }
}

// Must run again after a change of format, since the statics are linked to these texts and not to
// the numbers.
void LevelsInfo::ShowRange() {
  m_minimumText = format.Format(minimum);
  m_maximumText = format.Format(maximum);
}

void LevelsInfo::SetEnableFlags() {
  const std::int32_t incremental = mode == kContourLevelsIncremental ? 1 : 0;
  startEnabled = incremental;
  stepEnabled = incremental;
  countEnabled = incremental;
  listEnabled = mode == kContourLevelsManual ? 1 : 0;
}

void LevelsInfo::DefineLinks(OoControlLinks& links) {
  for (const int id : {kLevelsAutoRadio, kLevelsManualRadio, kLevelsIncrementalRadio})
    links.Add({OoPropertyKey(id), OoLink(&mode)});
  links.Add({OoPropertyKey(kLevelsStartEdit, "form"), OoLink(&formatText)});
  links.Add({OoPropertyKey(kLevelsStartEdit), OoLink(&start)});
  links.Add({OoPropertyKey(kLevelsStartEdit, "enab"), OoLink(&startEnabled)});
  links.Add({OoPropertyKey(kLevelsStepEdit, "form"), OoLink(&formatText)});
  links.Add({OoPropertyKey(kLevelsStepEdit), OoLink(&step)});
  links.Add({OoPropertyKey(kLevelsStepEdit, "enab"), OoLink(&stepEnabled)});
  links.Add({OoPropertyKey(kLevelsCountEdit), OoLink(&count)});
  links.Add({OoPropertyKey(kLevelsCountEdit, "enab"), OoLink(&countEnabled)});
  links.Add({OoPropertyKey(kLevelsMinimumStatic), OoLink(&m_minimumText)});
  links.Add({OoPropertyKey(kLevelsMaximumStatic), OoLink(&m_maximumText)});
  for (int i = 0; i < kMaxLevels; ++i) {
    const int id = kLevelsFirstValueEdit + i;
    links.Add({OoPropertyKey(id, "form"), OoLink(&formatText)});
    links.Add({OoPropertyKey(id), OoLink(&values[static_cast<std::size_t>(i)])});
    links.Add({OoPropertyKey(id, "enab"), OoLink(&listEnabled)});
  }
  links.Add({OoPropertyKey(kLevelsFormatLabel, "titl"), OoLink(&formatLabel)});
  links.Add({OoPropertyKey(kLevelsFormatCombo, "list"), OoLink(&m_formatItems)});
  links.Add({OoPropertyKey(kLevelsFormatCombo, "stng"), OoLink(&formatText)});
}

bool LevelsInfo::Validate(OoControlLinks& links, int what) {
  switch (what) {
    case 0:
      SetEnableFlags();
      // Fills every slot, so a list of 3 levels leaves slots 3 to 19 missing; levels past the
      // twentieth are not shown.
      for (int i = 0; i < kMaxLevels; ++i) {
        const auto slot = static_cast<std::size_t>(i);
        values[slot] = slot < m_levels.size() ? m_levels[slot] : kMissingValue;
      }
      return true;
    case 1:
      return CheckLevelFields(links, kLevelsCheckAll);
    case kLevelsAutoRadio:
    case kLevelsManualRadio:
    case kLevelsIncrementalRadio:
      // The id itself is stored as the mode, so the kContourLevels constants must equal the radio
      // ids 101 to 103.
      mode = what;
      SetEnableFlags();
      m_modified = true;
      return true;
    case kLevelsFormatCombo:
      format.Parse(formatText);
      formatText = format.ToText();
      ShowRange();
      m_modified = true;
      return true;
    case kLevelsStartEdit:
    case kLevelsStepEdit:
    case kLevelsCountEdit: {
      // A count clamped to 0..20 was refused with message 58 already; it is
      // kept (a refusal would put the entered count back).
      m_countClamped = false;
      const bool valid = CheckLevelFields(links, what) || m_countClamped;
      // The levels are computed even after a failed check, which keeps the list in step with
      // whatever start, step and count now hold.
      ComputeLevels();
      if (valid) m_modified = true;
      return valid;
    }
    default:
      m_modified = true;
      return true;
  }
}

bool LevelsInfo::CheckLevelFields(OoControlLinks& links, int what) {
  if (mode != kContourLevelsIncremental) return true;
  const bool all = what == kLevelsCheckAll;
  if (all || what == kLevelsStartEdit) {
    if (IsMissing(start)) start = m_record->minimum;
    if (IsMissing(start)) return false;
  }
  if (all || what == kLevelsStepEdit) {
    if (IsMissing(step) && !IsMissing(m_record->minimum) && !IsMissing(m_record->maximum)) {
      // Here the range is divided by n and not by n + 1 as in automatic mode: 0 to 12 with count 5
      // gives 2.4. A count outside 1 to 20 is taken as 1, which also rules out a division by zero.
      const int n = count >= 1 && count <= kMaxLevels ? count : 1;
      step = (m_record->maximum - m_record->minimum) / n;
    }
    if (IsMissing(step)) return false;
  }
  if (all || what == kLevelsCountEdit) {
    if (count == kMissingInt) {
      count = kCountWhenMissing;
      return true;
    }
    int checked = count;
    const bool inRange = CheckIntInRange(links, checked, 0, kMaxLevels);
    count = checked;
    if (!inRange) {
      // Tells Validate that the field was corrected, so the edit is accepted there; when all
      // fields are checked, the false below still refuses.
      m_countClamped = true;
      // The check wrote the fields before the count took the held value.
      links.WriteControls(kLevelsCountEdit);
      return false;
    }
  }
  return true;
}

void LevelsInfo::ComputeLevels() {
  if (mode != kContourLevelsAuto && mode != kContourLevelsIncremental) return;
  const int shown = std::clamp(count == kMissingInt ? 0 : count, 0, kMaxLevels);
  if (mode == kContourLevelsAuto && !IsMissing(minimum) && !IsMissing(maximum)) {
    step = (maximum - minimum) / (count + 1);
    start = minimum + step;
  }
  const bool known = !IsMissing(start) && !IsMissing(step);
  for (int i = 0; i < kMaxLevels; ++i)
    values[static_cast<std::size_t>(i)] = known && i < shown ? start + i * step : kMissingValue;
  double largest = 0.0;
  for (int i = 0; i < shown; ++i) {
    const double v = values[static_cast<std::size_t>(i)];
    if (!IsMissing(v)) largest = std::max(largest, std::fabs(v));
  }
  if (largest <= 0.0) return;
  // A start of -0.3 and a step of 0.1 give about 5.6e-17 for the fourth level; divided by the
  // largest, about 0.3, that is far below the limit and becomes 0.
  for (int i = 0; i < shown; ++i) {
    double& v = values[static_cast<std::size_t>(i)];
    if (!IsMissing(v) && std::fabs(v) / largest < kZeroRatio) v = 0.0;
  }
}

bool LevelsInfo::OnApply() {
  // The record is untouched until the controls have been read without error; a failed read shows
  // its message and ends here.
  if (!links.ReadControls()) {
    ShowQueuedErrorOver(GetWindow());
    return false;
  }
  ComputeLevels();
  // Missing slots are dropped and the rest close up: 1, blank, 3 typed in the manual list gives
  // two levels and, in that mode, a count of 2.
  OoFloatArray levels;
  for (const double v : values)
    if (!IsMissing(v)) levels.push_back(v);
  m_record->levels = levels;
  m_record->minimum = minimum;
  m_record->maximum = maximum;
  m_record->mode = mode;
  m_record->start = start;
  m_record->step = step;
  // The record's count is the number of its levels in the manual list.
  m_record->count = mode == kContourLevelsManual ? static_cast<std::int32_t>(levels.size()) : count;
  m_record->format = format;
  m_levels = levels;
  m_modified = false;
  return OoSmartPage::OnApply();
}

void InstallContourLevelsPage() {
  // A context without a record still gives a page: the constructor then edits its own empty one.
  SetPreferencePageFactory(kContourLevelsTemplate, [](const PreferencePageContext& context) {
    return std::make_unique<LevelsInfo>(static_cast<OoLevelSettings*>(context.record));
  });
}
