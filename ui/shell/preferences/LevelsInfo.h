#pragma once
// LevelsInfo: the "Contours" page (template 5255) of a contour graph's
// preference sheet. It edits how the contour lines are placed: automatic
// (a count of levels evenly inside the response's range), a manual list of
// up to 20 values, or incremental (start, step and count), and the number
// format of the levels and their labels. The sheet hands it the graph's
// record (OoLevelSettings); the page works on its own fields and writes
// them back into the record when it is applied, so Cancel leaves the record
// as it was. The response's minimum and maximum are shown, never edited.
//
// Start, step and count are enabled in incremental mode only, the 20 level
// edits in manual mode only. A changed start, step or count recomputes the
// levels shown; a count outside 0 to 20 is clamped with message 58 and a
// missing one becomes 5. A record whose mode is none of the three (no
// levels chosen yet) shows as automatic.
#include "foundation/values/MissingValues.h"
#include "foundation/values/OoFloatArray.h"
#include "foundation/values/OoFormat.h"
#include "drawing/scales/OoAxisSettings.h"
#include "ui/toolkit/dialogs/OoSmartPage.h"

#include <array>
#include <cstdint>
#include <string>

// Controls of template 5255.
inline constexpr int kLevelsAutoRadio = 101;
inline constexpr int kLevelsManualRadio = 102;
inline constexpr int kLevelsIncrementalRadio = 103;
inline constexpr int kLevelsFormatLabel = 100;
inline constexpr int kLevelsFormatCombo = 105;
inline constexpr int kLevelsStartEdit = 106;
inline constexpr int kLevelsStepEdit = 107;
inline constexpr int kLevelsCountEdit = 108;
inline constexpr int kLevelsMinimumStatic = 109;
inline constexpr int kLevelsMaximumStatic = 110;
inline constexpr int kLevelsFirstValueEdit = 201;
inline constexpr int kLevelsValueEdits = 20;
// CheckLevelFields: every field (start, step, count) in turn.
inline constexpr int kLevelsCheckAll = -1;

class LevelsInfo : public OoSmartPage {
 public:
  // The record edited (not owned; null edits an empty record of its own).
  explicit LevelsInfo(OoLevelSettings* record);

  void DefineLinks(OoControlLinks& links) override;
  // 0 the level edits from the record; 1 (OK, Apply) the incremental fields;
  // 101 to 103 the mode; 105 the format; 106 to 108 check and recompute.
  bool Validate(OoControlLinks& links, int what) override;
  // Checks, computes the levels and writes every field into the record.
  bool OnApply() override;
  bool IsModified() const override { return m_modified; }

  // In incremental mode: a missing start becomes the minimum, a missing
  // step (max - min) / n (n the count when 1 to 20, else 1), a missing
  // count 5; a count outside 0..20 is clamped with message 58. False when a
  // field stays missing or out of range. Any other mode passes.
  bool CheckLevelFields(OoControlLinks& links, int what);
  // Automatic and incremental modes: the level values from start and step
  // (automatic: count levels evenly inside the range), the rest missing; a
  // value within about 1.7e-6 of the largest in magnitude times zero
  // becomes exactly 0. Manual mode keeps the values typed.
  void ComputeLevels();

  // The fields, for the sheet and tests.
  std::int32_t mode = 101;
  std::int32_t count = 5;
  double start = kMissingValue;
  double step = kMissingValue;
  OoFormat format;
  double minimum = kMissingValue;
  double maximum = kMissingValue;
  std::array<double, kLevelsValueEdits> values{};
  std::string formatText;
  std::string formatLabel = "Format";
  std::int32_t startEnabled = 0;
  std::int32_t stepEnabled = 0;
  std::int32_t countEnabled = 0;
  std::int32_t listEnabled = 0;

 private:
  void SetEnableFlags();
  // The minimum and maximum as the statics show them, in the format.
  void ShowRange();

  OoLevelSettings m_empty;
  OoLevelSettings* m_record = nullptr;
  OoFloatArray m_levels;
  std::string m_formatItems;
  std::string m_minimumText;
  std::string m_maximumText;
  bool m_modified = false;
  bool m_countClamped = false;
};

// Enters the page's factory into the preference page table (the contours
// row; the record comes with the sheet's context).
void InstallContourLevelsPage();
