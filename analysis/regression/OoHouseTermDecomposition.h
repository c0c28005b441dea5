#pragma once
// The Householder decomposition with term-level editing: all columns of one
// regression term are dropped from the model or put back at once, and a
// column set can be remembered and returned to. The selectors, the best-subset
// search and the partial sums of squares fit their trial models this way,
// bracketing each trial with SaveColumnMap ... RestoreColumns.
//
// A term's columns are X source columns (OoRegressionTerm::GetFirstColumn),
// so the decomposition must be built on the X of the regression data that
// holds the term; a term whose columns X does not hold (measured without
// columns) is left alone by every edit.
#include "analysis/regression/OoHouseDecomposition.h"

#include <cstdint>
#include <memory>
#include <vector>

class OoRegressionTerm;

class OoHouseTermDecomposition : public OoHouseDecomposition {
 public:
  explicit OoHouseTermDecomposition(const OoColumnIndexedMatrix& x);
  // With the response y as the first extra column; no sequential sums of
  // squares are recorded.
  OoHouseTermDecomposition(const OoColumnIndexedMatrix& x, const IRealArray& y);
  ~OoHouseTermDecomposition() override = default;

  // Also notes that extra columns were added.
  void AddExtraColumns(const arma::mat& m) override;

  // Takes every selected column of the term out of the model; with
  // keepAsExtra every column of the term (selected or not) is first appended
  // as an extra column, so that ComputeTermSS gives, after the response, the
  // residual sums of squares of the term's columns on the remaining model.
  // True when a column was taken out.
  bool DropTermColumns(const std::shared_ptr<OoRegressionTerm>& term, bool keepAsExtra);
  // Selects again every column of the term that is not marked aliased; for a
  // term whose columns are out of the model. True when a column was selected.
  bool AddTermColumns(const std::shared_ptr<OoRegressionTerm>& term);
  // Remembers the current model column set.
  void SaveColumnMap();
  // Returns to the remembered column set. Once extra columns were added after
  // a save, every extra column goes for good (the response too): clients that
  // keep dropped columns as extras build the decomposition without response.
  void RestoreColumns();

  // Follows the regression data's X the decomposition was built on after X
  // grew and lost columns: the source columns X added since become model
  // columns at the end, and every model column X no longer selects is taken
  // out (marked aliased as in X). Positions factored before keep their
  // factorization; the new columns and the response get the same reflections
  // in the same order as in a fresh decomposition of X, so the numbers are
  // those of one, at the cost of the new columns alone.
  void FollowGrownMatrix(const OoColumnIndexedMatrix& x);

  // Q'v: the reflections of the factored model positions applied to v (one
  // value per row), in order. Factor first.
  arma::vec ApplyModelReflections(arma::vec v) const;

  bool IsSaved() const { return m_saved; }
  bool ExtrasAdded() const { return m_extrasAdded; }

 private:
  void RemoveExtraColumns();
  void AppendModelSourceColumns(const OoColumnIndexedMatrix& x);
  void DropColumnsNotSelectedIn(const OoColumnIndexedMatrix& x);

  bool m_saved = false;
  std::vector<std::int64_t> m_savedMap;
  bool m_extrasAdded = false;
};
