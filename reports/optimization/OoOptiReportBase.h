#pragma once
// OoOptiReportBase: what the three optimization reports share: the
// optimization they show, the criterion rows of the numerical criteria
// (names, goals, limits, weights and importance) with their two header rows,
// the factor-range rows with their head, and the texts of factor values and
// level names.
#include "reports/streams/OoReport.h"

#include <functional>
#include <memory>
#include <string>

class OoFactor;
class OoFactorInfo;
class OoOptiCriterion;
class OoOptimization;
struct OoOptiFactorRange;

class OoOptiReportBase : public OoReport {
 public:
  // Writes a factor range's cells: the factor's index, the factor, its range.
  using FactorRangeWriter = std::function<void(int, const OoFactor&, const OoOptiFactorRange&)>;

  // Index "none" of a cell, and the index of the solution report's summary columns.
  static constexpr int kNoIndex = -1;
  static constexpr int kMaxIndex = 2147483647;
  static constexpr int kMinIndexPlusOne = -2147483647;
  // Style codes and alignments of OoReport.
  static constexpr int kBold = 1;
  static constexpr int kItalic = 2;
  static constexpr int kUnderline = 4;
  static constexpr int kAlignLeft = 1;
  static constexpr int kAlignRight = 3;

  explicit OoOptiReportBase(std::shared_ptr<OoOptimization> optimization);
  ~OoOptiReportBase() override;

  const std::shared_ptr<OoOptimization>& GetOptimization() const { return m_optimization; }

 protected:
  // The two header rows over the criterion rows: "Lower"/"Upper" above
  // "Limit" and "Weight", then "Name", "Goal", ..., "Importance". The name
  // of the second row is left-aligned when nameLeft, else right-aligned.
  void WriteCriterionHeader(bool nameLeft);
  // One row per numerical criterion (those the report lists), factor
  // criteria with factorRow as their row element and the others with
  // responseRow. With setupForm the limits are written smaller first and
  // only the weights the goal uses; otherwise lower and upper limits and
  // both weights.
  void WriteCriterionRows(int factorRow, int responseRow, bool setupForm);
  // The head row over the factor ranges: "Name" (data item nameItem), "Low"
  // and "High".
  void WriteFactorRangeHead(int nameItem);
  // One row per factor the optimization holds a range for: the factor's name
  // (data item nameItem, index the factor's), then the cells writeRange
  // writes for the factor and its range.
  void WriteFactorRangeRows(int nameItem, const FactorRangeWriter& writeRange);

  // A factor's value (working units) as a display text: the level name of a
  // categoric factor, else the value in the factor's global display coding
  // as "%.14g".
  static std::string FactorValueText(const OoFactorInfo& factor, double value);
  // The value converted from the factor's default coding to its global display coding.
  static double ToDisplayCoding(const OoFactorInfo& factor, double value);
  // The display filter's text of a value.
  static std::string FilterText(const OoFactorInfo& factor, double value);

 private:
  std::shared_ptr<OoOptimization> m_optimization;
};
