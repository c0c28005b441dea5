/*
 * Runs the contrast search on a design by turning it into the two inputs the search needs: a short
 * description of its factors and a matrix of their values in the used runs. The overloads and
 * GetResolution build both afresh on each call and pass the same preanalysis record on, because
 * the search matches matrix columns to that record's runs.
 */
#include "design/steps/DesignContrasts.h"

#include "design/object/OoDesign.h"
#include "factors/response/OoPreanalysis.h"
#include "factors/factor/FactorValueMatrix.h"
#include "numerics/OoMatrix.h"

OoContrastSearchDesign ContrastSearchDesignOf(const OoDesign& design) {
  OoContrastSearchDesign search;
  search.factorial = design.IsFactorialFamily();
  search.designType = design.designType;
  const int count = design.GetFactorCount(true);
  search.categoric.reserve(static_cast<std::size_t>(count));
  search.degreesOfFreedom.reserve(static_cast<std::size_t>(count));
  // Both lists are filled in step, so entry i of each describes factor i.
  for (int i = 0; i < count; ++i) {
    const OoFactor* factor = design.GetFactor(i);
    search.categoric.push_back(factor->IsCategoric());
    search.degreesOfFreedom.push_back(factor->GetDegreesOfFreedom(false));
  }
  return search;
}

OoMatrix ContrastFactorMatrix(const OoDesign& design, const OoPreanalysis& preanalysis) {
  // The used-run count is kept as the number of columns even with no factors, so a block matrix
  // for the same runs still passes the column-count check of the blocking search.
  if (design.factors.empty()) return OoMatrix(static_cast<std::uint64_t>(preanalysis.GetUsedRunCount()), 0);
  return BuildFactorValueMatrix(design.factors, &preanalysis, false, false);
}

void CalcDefiningContrasts(OoFactorWordList& words, const OoDesign& design, const OoPreanalysis& preanalysis,
                           std::int64_t expected, OoTaskProgress* progress) {
  CalcDefiningContrasts(words, ContrastSearchDesignOf(design), ContrastFactorMatrix(design, preanalysis), preanalysis,
                        expected, progress);
}

void CalcBlockingContrasts(OoZRArray<OoStringArray>& texts, const OoDesign& design, const OoPreanalysis& preanalysis,
                           std::int64_t expected, const OoMatrix& blockMatrix, OoTaskProgress* progress) {
  CalcBlockingContrasts(texts, ContrastSearchDesignOf(design), ContrastFactorMatrix(design, preanalysis), preanalysis,
                        expected, blockMatrix, progress);
}

// ---------------------------------------------------------------- OoDesign

int OoDesign::GetResolution() const {
  // A copy, so the search reads a record no later edit can change.
  const OoPreanalysis record = *designPreanalysis;
  return ComputeResolution(ContrastSearchDesignOf(*this), ContrastFactorMatrix(*this, record), record, GetBlockCount());
}
