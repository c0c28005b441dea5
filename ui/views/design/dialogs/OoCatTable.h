#pragma once
// OoCatTable: the level table of a categoric factor or of the block factor
// while its edit dialog is open. Row j is level j: column 0 its name (text),
// columns 1 .. n - 1 its contrast coefficients (doubles). Each row remembers
// the level id it came from, so that Apply renames existing levels and adds
// new ones. The table holds the pending levels only: the factor changes in
// Apply, on a copy that replaces the factor only when every check passed.
//
// Headings: rows "1", "2" ...; columns "Name", then "[c]" for the block
// factor or the factor letter and "[c]" (B[1], B[2] ...) for any other. The
// grid keeps its column widths under the general preference kCatTable.
// Window-free: the edit dialog's grid shows it (OoCatEdit).
#include "foundation/tables/OoTable.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class OoFactor;
class OoMatrix;

// The tolerance under which two ordinal level numbers count as one.
inline constexpr double kLevelNumberTolerance = 3e-12;

class OoCatTable : public OoValueTable {
 public:
  // Over a categoric factor (kind 0): names by ascending id, as many levels
  // as the smaller of the level count and the ids, the factor's contrasts or,
  // when they do not fit that count, the nominal defaults. Any other factor
  // leaves the table empty. The factor is the design's own and must outlive
  // the table.
  OoCatTable(OoFactor* factor, bool block);
  ~OoCatTable() override;

  // Names and default contrasts for count levels. Rows kept take their
  // present names and ids; new rows are named "Block n" (block factor),
  // "Level n of C" (nominal) or a number continuing the last two (ordinal).
  // An ordinal rebuild needs names that are unique numbers: otherwise
  // message 205 is shown, the table stays as it was and the answer is false.
  bool RebuildLevels(int count);

  // The pending levels into the factor: renames, additions and removals of
  // levels, the contrast matrix, the run values of removed levels made
  // missing. Duplicate names (117) and contrasts that fail the check (209)
  // are shown and leave the factor unchanged (false). A matrix that differs
  // from the defaults turns the contrast kind into the edited one.
  bool Apply();

  // The categoric subtype the table builds: 0 nominal defaults, -1 nominal
  // edited, 1 ordinal defaults, 2 ordinal edited.
  int GetContrastKind() const { return m_contrastKind; }
  void SetContrastKind(int kind) { m_contrastKind = kind; }
  bool IsBlock() const { return m_block; }
  OoFactor* GetFactor() const { return m_factor; }
  const std::vector<int>& GetRowLevelIds() const { return m_rowLevelIds; }
  void ClearRowLevelIds() { m_rowLevelIds.clear(); }
  void SetRowLevelIds(std::vector<int> ids) { m_rowLevelIds = std::move(ids); }
  std::int32_t GetRowCount() const { return GetExtent().rows; }
  // The name in row i (empty outside the table).
  std::string GetLevelName(std::int32_t row) const;

  // Root "catTable", one "contrast" element per row.
  void Write(OoExportStream& stream, const OoRect& range) override;
  bool GetRowHeader(std::int32_t row, OoStringArray& lines) const override;
  bool GetColumnHeader(std::int32_t column, OoStringArray& lines) const override;
  int GetColumnWidthPrefIndex() const override;

 private:
  // The factor's letter ("" for the block factor).
  std::string FactorLetter() const;
  // The names and contrasts of the rows: row i gets names[ids[i]] and
  // contrast row i of the matrix (levels by contrasts).
  void FillRows(const std::vector<std::string>& names, const std::vector<int>& ids, const OoMatrix& contrasts);

  OoFactor* m_factor;
  std::vector<int> m_rowLevelIds;
  bool m_block;
  int m_contrastKind;
};

// A level name read as a number: false for an empty text, a blank one or one
// that is not a number.
bool LevelNameAsNumber(const std::string& text, double& out);
// The nominal default contrasts of count levels (levels by contrasts); for
// the block factor's two levels the contrast reads +1, -1.
OoMatrix DefaultNominalContrasts(int count, bool block);
// One row of a level table: a row element of the name with the cells of
// columns first to end - 1 (the first aligned left); on an XML stream each
// cell is a child element named after its column heading.
void WriteLevelRow(OoExportStream& stream, const OoTable& table, std::int32_t row, std::int32_t first, std::int32_t end,
                   const std::string& rowName);
// Two-level contrasts that read -1, +1 (within the square root of 3e-12)
// become +1, -1.
void FlipTwoLevelContrast(OoMatrix& contrasts);
