#pragma once
// OoModelTable: the two-column term table of the model editor, one row per
// candidate term of the model being edited: column 0 the row's status code,
// column 1 the term's name. It is brought up to date from the model edit data
// (OoEffectsTable::SetFromTerm) and writes its status column as words.
//
// Status codes of a row: 0 in the edit data's second list (left in the
// error), 1 selected, 2 required by the design family, 3 not selected,
// 5 forced, 6 aliased (not estimable), -1 none (a row past the end or a
// summary row). OoTermTable, between this table and the effects table, adds
// nothing.
#include "foundation/tables/OoTable.h"

#include <cstdint>
#include <string>

class ModelSelector;
class OoExportStream;
class OoModelEditData;
class OoUserModel;

// Row status codes of the model and effects tables.
inline constexpr int kTermStatusError = 0;
inline constexpr int kTermStatusSelected = 1;
inline constexpr int kTermStatusRequired = 2;
inline constexpr int kTermStatusNotSelected = 3;
inline constexpr int kTermStatusForced = 5;
inline constexpr int kTermStatusAliased = 6;
inline constexpr int kTermStatusNone = -1;

// Word codes of the status words.
inline constexpr int kStatusWordIgnore = 1701;
inline constexpr int kStatusWordChosen = 1702;
inline constexpr int kStatusWordRequire = 1703;
inline constexpr int kStatusWordForce = 1704;
inline constexpr int kStatusWordAliased = 1706;
inline constexpr int kStatusWordError = 7778;
inline constexpr int kStatusWordEvaluationError = 7779;
inline constexpr int kStatusWordModel = 7780;
inline constexpr int kNoStatusWord = -1;

class OoModelTable : public OoValueTable {
 public:
  OoModelTable() = default;
  ~OoModelTable() override;

  // Number format automatic, right aligned, in the table-text colour (user
  // interface colour 8), on colour 9 for a row without status; the cell's
  // data item from GetCellDataItem. Column 0 the row's status word (an empty
  // text cell without one), column 1 the name centred as markup with its
  // exponents superscript, other columns the value (the aliases column left
  // aligned in colour 13).
  void WriteCell(OoExportStream& stream, std::int32_t column, std::int32_t row) override;

  // Looks each term of the list up among the edit data's candidates, going on
  // from the previous match (and round from the first candidate), and gives a
  // found term's row the code in column 0.
  virtual void MarkTerms(const OoModelEditData& data, const OoUserModel& terms, int code);
  // The status and name of one row of the candidates (status 3 alone for a
  // row past them): forced 5; else in the required model 2; else in the
  // second list 5 when it holds forced terms, 0 otherwise; else selected 1;
  // else 6 when the estimable list holds terms but not this one; else 3.
  virtual void UpdateRow(const OoModelEditData& data, const OoUserModel& required, std::int32_t row);
  // Every candidate's row named, with status 3 (6 when the estimable list
  // holds terms), then marked in turn (later marks win): the estimable list
  // 3, the selected terms 1, the second list 5 or 0, the required model 2,
  // the forced terms 5.
  virtual void UpdateAllRows(const OoModelEditData& data, const OoUserModel& required);
  // -1 outside the cells, else column 0 as an integer.
  virtual int GetRowStatus(std::int32_t row) const;

  // The word code of a status for the edit data's kind (kEdit... purpose
  // code) and its forced-list flag; kNoStatusWord when the status has none.
  static int StatusCodeFor(int status, int modelKind, bool forcedList);
  // The text of a word code; empty for kNoStatusWord and unknown codes.
  static std::string StatusWord(int code);
  // The text of candidate i: factor letters, or with withNames and a main
  // effect the selector's factor label ("A-Temperature").
  static std::string GetTermName(const ModelSelector& data, int i, bool withNames);

  // The purpose code and forced-list flag of the edit data that last updated
  // the table (0 and false before).
  int GetModelKind() const { return m_modelKind; }
  bool IsForcedList() const { return m_forcedList; }
  void SetModelKind(int kind) { m_modelKind = kind; }
  void SetForcedList(bool forced) { m_forcedList = forced; }

 private:
  int m_modelKind = 0;
  bool m_forcedList = false;
};

class OoTermTable : public OoModelTable {
 public:
  OoTermTable() = default;
  ~OoTermTable() override;
};
