#pragma once
// OoDiscreteNumTable: the level table of a discrete numeric factor while its
// edit dialog is open: one column "Levels" with each level value as text, at
// least two rows (rows "1", "2" ...). A typed value must be a number that no
// other row holds (within 3e-12); anything else is refused with message 205
// and the cell keeps its value. Apply moves the pending levels into the
// factor, on a copy that replaces it only when the user agreed.
// Window-free: the edit dialog's grid shows it (OoCatEdit).
#include "foundation/values/OoStringArray.h"
#include "foundation/tables/OoTable.h"

#include <cstdint>
#include <string>

class OoFactor;

class OoDiscreteNumTable : public OoValueTable {
 public:
  // The factor's level names as the texts, max(names, 2) rows. The factor
  // is the design's own and must outlive the table.
  explicit OoDiscreteNumTable(OoFactor* factor);
  ~OoDiscreteNumTable() override;

  // Extends the level texts with empty ones up to count and writes the first
  // count into column 0 (the table must have count rows).
  void ResizeLevels(int count);

  // The rows' numbers become the factor's levels and range. Fewer levels
  // than before ask message 390 (OK keeps every run's actual value);
  // otherwise message 389 (Yes moves runs with their levels, No keeps their
  // actual values); Cancel changes nothing and answers false. Unchanged
  // levels change nothing. noResponseData adds the rebuild warning.
  bool Apply(bool noResponseData);

  const OoStringArray& GetLevelTexts() const { return m_levelTexts; }
  OoFactor* GetFactor() const { return m_factor; }

  // Root "levelTable", one "level" element per row.
  void Write(OoExportStream& stream, const OoRect& range) override;
  bool GetRowHeader(std::int32_t row, OoStringArray& lines) const override;
  bool GetColumnHeader(std::int32_t column, OoStringArray& lines) const override;
  // A number no other row nearly equals; 205 shown and false otherwise.
  bool SetCell(std::int32_t column, std::int32_t row, const OoValue& value) override;

 private:
  OoFactor* m_factor;
  OoStringArray m_levelTexts;
};

// The text added to the range questions when no response has data.
std::string NoResponseDataWarning(bool noResponseData);
