/*
 * Turns a point's record into one status line. StatusText walks the record's rows twice, first for
 * the values of kind 0 and then for the labelled rows of kinds 12 and 1, and UpdateText shows the
 * result. Both constructors leave m_record non-null, which StatusText relies on.
 */
#include "drawing/elements/PointData.h"

#include "factors/filters/OoFilter.h"
#include "factors/filters/OoFormatFilter.h"
#include "foundation/text/StatusText.h"
#include "drawing/elements/OoFlagInfo.h"
#include "preferences/groups/OoMathPrefs.h"

#include <utility>
#include <vector>

namespace {

// Response values shown; more are marked " ...".
constexpr std::size_t kMaxValues = 10;

std::string FormatRowValue(const OoFlagRow& row) {
  // A row without a filter of its own is formatted by a default one.
  const OoRef<OoFilter> filter = row.filter ? row.filter : MakeFormatFilter();
  return filter->FormatValue(row.value);
}

}  // namespace

PointData::PointData() : m_record(MakeSharedFlagInfo()) {}

PointData::PointData(std::shared_ptr<OoFlagInfo> record) : m_record(std::move(record)) {
  if (!m_record) m_record = MakeSharedFlagInfo();
}

PointData::~PointData() = default;

std::string PointData::StatusText() const {
  std::vector<std::string> values;
  std::size_t counted = 0;
  const OoFlagRow* first = nullptr;
  for (const auto& [key, row] : m_record->rows) {
    if (key.kind != 0) continue;
    // Counting goes on past the ten values kept, so that twelve such rows show ten values and the
    // " ..." mark.
    ++counted;
    if (values.size() < kMaxValues) {
      if (first == nullptr) first = &row;
      values.push_back(FormatRowValue(row));
    }
  }
  std::string text;
  if (values.size() >= 2) {
    text = "Predictions: ";
  } else if (values.size() == 1) {
    // A single value is named after its row's label; a label not listed here is shown as a mean's
    // variance or standard error, depending on the preference.
    if (first->label == "Desirability")
      text = "Desirability: ";
    else if (first->label == "POE")
      text = "POE: ";
    else if (first->label == "Prediction")
      text = "Prediction: ";
    else
      text = GetMathPrefs().GetFlag(OoMathPrefs::kUseVarianceForEvaluation) ? "Var Mean: " : "SE Mean: ";
  }
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (i > 0) text += ' ';
    text += values[i];
  }
  if (counted > values.size()) text += " ...";
  for (const auto& [key, row] : m_record->rows) {
    if (key.kind == 12 || key.kind == 1) text += "  " + row.label + ": " + FormatRowValue(row);
  }
  return text;
}

void PointData::UpdateText(const OoRect& rect) {
  SetBounds(rect);
  SetStatusText(StatusText());
}
