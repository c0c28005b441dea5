#pragma once
// Alias links between the columns of regression terms. Every candidate
// column is regressed on the estimable model columns; where the coefficient
// of a model column exceeds 3e-4 in magnitude, the two columns are linked both
// ways (OoRegressionTerm::AddAliasLink). The candidates are the model's own
// columns, followed by the columns of a second regression data (extra terms
// fitted separately) when one is given.
//
// Made on the stack for one computation, after the model's decomposition has
// marked its aliased columns. Coefficients are those of the scaled columns.
// A model without aliased columns and without a second data can link
// nothing (each column is its own regression), however close its columns
// are: the regression is not made.
#include "analysis/regression/OoXRegressData.h"

#include <armadillo>

#include <memory>

class OoTermAliasLinks {
 public:
  // A second data's terms have their first columns shifted by the main data's
  // source column count, so that they address the joined column matrix; they
  // keep that shift.
  explicit OoTermAliasLinks(const std::shared_ptr<OoXRegressData>& data,
                            const std::shared_ptr<OoXRegressData>& second = nullptr);

  // Adds the links to the terms; a regression that fails adds none.
  void LinkAliases();

  // Above this magnitude an alias coefficient makes a link.
  static constexpr double kLinkThreshold = 3e-4;

 private:
  // The regression is of every column of the main data, then every column of
  // the second, on the main data's estimable columns.
  std::shared_ptr<OoXRegressData> m_data;
  std::shared_ptr<OoXRegressData> m_second;
  OoRegressionTermList m_modelTerms;
  OoRegressionTermList m_candidateTerms;
};

// A copy of every column of the data's X, selected or not.
arma::mat GetRegressionMatrix(const OoXRegressData& data);
