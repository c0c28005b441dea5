#pragma once
// OoEquationBuilder: turns the fitted model of one response into the
// equations the rest of the program evaluates and the reports print: the
// computational model in actual units and, for mixtures, with the components
// as real proportions of their total, and the coefficient tables of the
// response's ANOVA results.
//
// The analysis makes one on the stack for one response and drops it after
// one build. It writes its tables and flags into the shared ANOVA results.
//
// The conversions here work by algebra: every fitted (coded or pseudo)
// variable x_i is replaced by the linear function of the actual value that
// defines it, P_i = a_i x_i + b_i, the products are expanded and equal terms
// merged. With (s, o) = GetCodingScaleOffset(fitted coding, Actual), so that
// actual = s fitted + o, a_i = 1 / s and b_i = -o / s. The second form uses
// Q_i = c_i x_i + d_i from the fitted coding to Real for a component and
// P_i for a process factor. Categoric factors are never replaced: their
// columns are contrasts, and a term of D columns is carried as D parallel
// models, the k-th holding the term with its (k + 1)-th column's coefficient.
#include "factors/filters/OoFn.h"
#include "factors/response/OoPreanalysis.h"
#include "foundation/values/OoFloatArray.h"

#include <armadillo>
#include <memory>

class AnovaResults;
class OoAnalysisTraits;
class OoCompModel;
class OoDesign;
class OoFactor;
class OoMatrix;
class OoModelSpace;
class OoResponseInfo;
class OoUserModel;

class OoEquationBuilder {
 public:
  // Keeps the design (not owned; it must outlive the builder), the response
  // index, the results and the group-columns flag, copies the response's
  // preanalysis record and starts with an empty R^-1 matrix.
  OoEquationBuilder(OoDesign& design, unsigned responseIndex, std::shared_ptr<AnovaResults> results, bool groupColumns);

  // ---------------------------------------------------------------- accessors
  OoDesign& GetDesign() const { return *m_design; }
  const std::shared_ptr<AnovaResults>& GetResults() const { return m_results; }
  const OoPreanalysis& GetPreanalysis() const { return m_preanalysis; }
  unsigned GetResponseIndex() const { return m_responseIndex; }
  // The refit's model matrix carries the preanalysis group columns.
  bool UsesGroupColumns() const { return m_groupColumns; }
  const OoResponseInfo& GetResponse() const;
  // The response's computational model (the fitted model, in the units of
  // the fit) and its term list.
  const OoCompModel& GetResponseCompModel() const;
  const OoUserModel& GetResponseModel() const;
  // The response's analysis traits, or the design's when the response has none.
  const OoAnalysisTraits* GetAnalysisTraits() const;
  // The traits' design model has a term with a negative exponent; the value
  // is the offset flag of the units of the equations.
  bool UsesComponentOffsets() const;
  // The unscaled R^-1 of the last refit that made a second form; empty otherwise.
  const arma::mat& GetRInverse() const { return m_rInverse; }
  void KeepRInverse(const arma::mat& rInverse) { m_rInverse = rInverse; }

  // ---------------------------------------------------------------- building
  // Fills result with the equation model of the response and the results'
  // equation tables: one set (BuildSingleSet) without categoric factors in
  // the model, else one per combination of their levels
  // (BuildCategoricSets). values: the response column of the fit, in the
  // preanalysis's used runs; blockFactor: the analysis's block factor (null
  // without blocks). An empty result means no actual equation: a model that
  // is not hierarchical (unless the response asks for the non-hierarchical
  // actual model), an aliased fitted term, or an equation that could not be
  // made to reproduce the fitted model.
  void Build(OoCompModel& result, const OoFloatArray& values, const OoFactor* blockFactor);
  void BuildSingleSet(OoCompModel& result, bool perLevel, const OoFloatArray& values, const OoFactor* blockFactor);
  void BuildCategoricSets(OoCompModel& result, bool perLevel, const OoFloatArray& values, const OoFactor* blockFactor);

  // ---------------------------------------------------------------- refits
  // Least-squares fit of terms to y on the model matrix x (one OoMatrix column
  // per model column, one row per used run) built with flags: new regression
  // data with the preanalysis group count and the results' block column
  // count, columns scaled, decomposed. coefficients: one per X column in
  // term order, 0 for an aliased column, else the unscaled coefficient;
  // rInverse: the unscaled R^-1. True when every run's leverage is known.
  // With the points x was built from (one OoMatrix column per factor, one
  // row per used run, in the stored coding) and numeric factors in actual
  // units, an ill-conditioned fit has its coefficients solved again in
  // extended precision, the columns of the numeric monomials formed there
  // from the points.
  bool FitEquation(const OoUserModel& terms, const OoMatrix& x, const OoModelSpace& space, const OoFloatArray& y,
                   int flags, OoFloatArray& coefficients, arma::mat& rInverse, const OoMatrix* points = nullptr) const;
  // The alias coefficients of the extra terms of extended (designModel
  // followed by the extra terms; designColumns model columns belong to
  // designModel) on the estimable columns of designModel, over the points
  // (one OoMatrix column per factor, one row per point) in columnMode:
  // column k holds extra column k, element l its coefficient on design
  // column l in unscaled units (0 for an aliased design column). Empty when
  // the solve fails.
  OoMatrix SolveTermAliases(const OoUserModel& designModel, int designColumns, const OoUserModel& extended,
                            const OoMatrix& points, int columnMode) const;
  // The equation of model at fixed categoric levels (levelPoint: one value
  // per factor, the level index for a categoric factor): every term that
  // uses a categoric factor becomes its numeric part with coefficient
  // sum_k coefficient_k v_k over its D columns (v the contrast values of the
  // levels), merged into an equal term; sorted. std::runtime_error "Model is
  // empty." when a term's categoric part is empty.
  static OoUserModel SubstituteCategoricLevels(const OoCompModel& model, const OoFloatArray& levelPoint);

  // ---------------------------------------------------------------- conversions
  // Rebuilds actual (actual units) and second (components in Real coding)
  // from the response's computational model by substitution of the factors
  // in used. Both are invalidated first and the results' two refit-leverage
  // flags cleared. Without a used component the second model stays empty.
  // A model fitted in actual units (analysis coding 2) is copied. Intercept
  // and zero terms that only the expansion brought in are removed; every
  // coefficient below 3e-12 times the largest (when it is positive) becomes 0.
  void ConvertBySubstitution(OoCompModel& actual, OoCompModel& second, const OoFactorBits& used);
  // Rebuilds the results' actual and second (Real) tables by converting the
  // response's computational model table-wise, then folds the mixture terms
  // back into Scheffe form (a created intercept into the linear blends; for
  // cubic mixtures also the squares, and pairs x_u^2 x_v, x_u x_v^2 with
  // opposite coefficients into x_u x_v (x_u - x_v) when the fitted model has
  // that term). out is invalidated first and then takes the second table's
  // equation for designs with components, the actual one otherwise.
  void ConvertByTable(OoCompModel& out, bool perLevel);

 private:
  OoDesign* m_design;
  std::shared_ptr<AnovaResults> m_results;
  OoPreanalysis m_preanalysis;
  bool m_groupColumns;
  unsigned m_responseIndex;
  arma::mat m_rInverse;
};

// With min and max the smallest and largest non-missing coefficients: when
// both exist and max is positive, every coefficient with |c| / max < 3e-12
// becomes 0. An all-negative list is left alone.
void ZeroNegligibleCoefficients(OoFloatArray& coefficients);
