#pragma once
// One term of a fitted regression, seen through the model matrix X of its
// regression data: which columns of X belong to it, which of them are aliased
// (taken out as linearly dependent), and every per-term result of the fit.
//
// Column i of a term (0 .. column count - 1) is X source column
// firstColumn + i. Its estimable index is its position among X's selected
// columns, or -1 when it is aliased.
//
// X's columns are scaled to unit Euclidean norm before the fit: coefficients
// hold the coefficient of the scaled column, scales the norm of the unscaled
// column (1 until scaled), so that the coefficient in the units of the
// unscaled column is coefficients[i] / scales[i]. Standard errors are stored in
// unscaled units. A result that is not computed holds the missing value.
//
// The degrees of freedom of ss serve as the estimable count: they start at the
// column count and drop by one for every column marked aliased; whoever writes
// ss keeps them so. firstEstimable is -1 exactly when that count is 0.
//
// Terms are held by std::shared_ptr; other terms refer to one only through
// the weak references of their alias links.
#include "foundation/values/MissingValues.h"
#include "foundation/values/OoStringArray.h"
#include "model/terms/OoModelTerm.h"
#include "numerics/OoSumSquares.h"

#include <armadillo>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class OoRegressionTerm;

// One alias link of a column: the column of another term it is aliased with.
struct OoAliasLink {
  // The column in the other term.
  std::uint64_t column = 0;
  // The alias coefficient, in scaled units.
  double coefficient = 0.0;
  // The polynomial degree of the other term.
  std::int16_t degree = 0;
  std::weak_ptr<OoRegressionTerm> other;

  // The link's coefficient in unscaled units, x being the scale of the own
  // column: coefficient * x / (the other term's scale of column). Missing when
  // x is missing or below 3e-12, when the other term no longer exists or when
  // its scale is below 3e-12.
  double GetUnscaledCoefficient(double x) const;
};

// The status of a term in the model editor's effects list, kept in the term
// so that every table over the same effects shows it: in the model, forced,
// required by the design family, or left in the error. The list sets at most
// one of them.
struct OoTermRowFlags {
  bool model = false;
  bool forced = false;
  bool required = false;
  bool error = false;
};

class OoRegressionTerm {
 public:
  // No columns, flags clear, firstColumn 0, firstEstimable -1, ss (missing, 0);
  // the statistics as below.
  OoRegressionTerm() = default;
  // Takes over term, with count columns from X source column k: scales 1,
  // coefficients and standard errors missing, nothing aliased, no links;
  // firstEstimable k (-1 when count is 0); ss (missing, count); sequentialSS 0;
  // the other statistics missing; stratum 0; flags clear; no names, power
  // values or power matrix. A negative count: std::invalid_argument.
  OoRegressionTerm(OoModelTerm term, std::int64_t k, int count);
  // Copies every member but the power matrix: a copy has none, and an
  // assignment frees the target's (see PowerMatrix). Alias links refer to the
  // same other terms.
  OoRegressionTerm(const OoRegressionTerm& other) = default;
  OoRegressionTerm& operator=(const OoRegressionTerm& other) = default;
  OoRegressionTerm(OoRegressionTerm&& other) noexcept = default;
  OoRegressionTerm& operator=(OoRegressionTerm&& other) noexcept = default;
  ~OoRegressionTerm() = default;

  // An owned optional matrix that is not copied: a copy starts empty and a
  // copy assignment empties the target. Moves move it.
  class PowerMatrix : public std::unique_ptr<arma::mat> {
   public:
    PowerMatrix() = default;
    PowerMatrix(const PowerMatrix&) : std::unique_ptr<arma::mat>() {}
    PowerMatrix& operator=(const PowerMatrix& other) {
      if (&other != this) reset();
      return *this;
    }
    PowerMatrix(PowerMatrix&&) noexcept = default;
    PowerMatrix& operator=(PowerMatrix&&) noexcept = default;
    ~PowerMatrix() = default;
  };

  // ---------------------------------------------------------------- columns
  // all: the column count; otherwise the estimable count.
  int GetColumnCount(bool all) const;
  // i = -1: whether any column is aliased; otherwise whether column i is.
  bool IsAliased(int i) const;
  // The X source column of column i.
  std::uint64_t GetFirstColumn(int i) const { return firstColumn + static_cast<std::uint64_t>(i); }
  // -1 for an aliased column; else firstEstimable plus the number of
  // non-aliased columns before i.
  std::int64_t GetEstimableColumn(int i) const;
  // Kind 4 always, kind 0 (the intercept) when withIntercept.
  bool IsModelTerm(bool withIntercept) const;
  bool IsLinearMixture() const { return linearMixture; }
  const OoModelTerm& GetTerm() const { return term; }

  // ---------------------------------------------------------------- results
  // Missing beyond the columns and for an aliased column. Otherwise the stored
  // coefficient, or with unscaled the coefficient divided by the column's
  // scale (missing when the scale is below 3e-12).
  double GetCoefficient(int i, bool unscaled) const;
  void SetCoefficient(int i, double value) { coefficients[static_cast<std::size_t>(i)] = value; }
  // Missing beyond the columns and for an aliased column.
  double GetStdError(int i) const;
  double GetColumnScale(int i) const { return scales[static_cast<std::size_t>(i)]; }
  double GetSequentialSS() const { return sequentialSS; }
  void SetDeltaDeviance(double value) { deltaDeviance = value; }
  void SetPValue(double value) { pValue = value; }
  // Marks column i aliased: the estimable count drops by one, and firstEstimable
  // becomes -1 when it reaches 0. An aliased column is left as it is. Other
  // terms' estimable indices are the regression data's to shift.
  void MarkAliased(int i);
  void FreePowerMatrix() { powerMatrix.reset(); }

  // ---------------------------------------------------------------- alias links
  void AddAliasLink(int i, OoAliasLink link);
  // A copy of column i's links.
  std::vector<OoAliasLink> GetAliasLinks(int i) const { return aliasLinks[static_cast<std::size_t>(i)]; }
  // Links over all columns.
  unsigned CountAliasLinks() const;

  // ---------------------------------------------------------------- name
  // The display name of column index (or of the whole term for -1):
  // "Intercept"; "Curvature" or "Ctr Pt " with the column's name or number;
  // the column's block name, "Block" or "Block [n]"; "Linear Mixture"; the
  // factor-letter text of a polynomial term, with "-" and the factor's name
  // for a main effect when useNames; "Unknown" for another kind.
  std::string GetName(bool useNames, int index) const;
  // The name the reports and the selection log use: GetName(true, -1).
  std::string GetFullName() const { return GetName(true, -1); }

  std::uint64_t firstColumn = 0;
  std::int64_t firstEstimable = -1;
  // The linear blending term of one mixture component in a model without
  // intercept, tested and shown as a contrast.
  bool linearMixture = false;
  // In the current model.
  bool included = false;
  // Stays in every model tried by selection.
  bool forced = false;
  std::vector<double> scales;
  std::vector<double> coefficients;
  std::vector<double> stdErrors;
  std::vector<bool> aliasedColumns;
  OoModelTerm term;
  OoSumSquares ss{kMissingValue, 0};
  // The Type I sum of squares.
  double sequentialSS = 0.0;
  double vif = kMissingValue;
  // The VIF of the design evaluation.
  double secondVif = kMissingValue;
  double effect = kMissingValue;
  double tValue = kMissingValue;
  double pValue = kMissingValue;
  // Power in percent, one value per effect size.
  std::vector<double> powers;
  // The categoric contrast matrix of the term for power.
  PowerMatrix powerMatrix;
  // The mixed-model F value and its denominator degrees of freedom.
  double fValue = kMissingValue;
  double denominatorDf = kMissingValue;
  // The error stratum that tests the term in a split-plot fit: 1 whole plot,
  // 0 otherwise.
  std::int32_t stratum = 0;
  // Display names: the factor's name at 0 for a main effect; one per column
  // for block and centre-point terms when supplied.
  OoStringArray names;
  // One list per column.
  std::vector<std::vector<OoAliasLink>> aliasLinks;
  // The likelihood-ratio statistic of the term.
  double deltaDeviance = kMissingValue;
  // Written by the effects table from the model editor (not by the fits,
  // and apart from the selection's forced flag above).
  OoTermRowFlags rowFlags;
};
