#pragma once
// Term selectors of the automatic model selection. A selector owns one
// Householder term decomposition of one regression data and decides, one
// Select call at a time, which term of that data enters or leaves the model.
//
// The model lives in the regression terms: a term is in it when its
// `included` flag (the one selection sets and clears) or its `forced` flag
// (intercept, blocks, linear mixture terms and the terms the user forced in)
// is set. The decomposition mirrors that state by holding exactly the X
// columns of the terms in the model, so that a candidate is tried by adding or
// dropping its columns between SaveColumnMap and RestoreColumns.
//
// StepwiseTermSelector is the base of every selector; OLSPValueSelector tests
// each candidate with a partial F test from the residual sums of squares of
// the decomposition with and without the term, and runs forward selection
// (alpha in only), backward elimination (alpha out only) or stepwise selection
// (both, alternating direction from call to call).
//
// One computation owns a selector; the terms' flags it sets are the result and
// outlive it.
#include "analysis/regression/OoHouseTermDecomposition.h"
#include "analysis/selection/OoStepwiseResults.h"
#include "analysis/regression/OoXRegressData.h"
#include "numerics/OoSumSquares.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class OoTaskProgress;

// A line of the selection log: (text, verbose, suppressed). A verbose line is
// shown only in the full selection log; a suppressed line is never shown.
using SelectionLogCallback = std::function<void(const std::string& text, bool verbose, bool suppressed)>;

class StepwiseTermSelector {
 public:
  explicit StepwiseTermSelector(std::shared_ptr<OoHouseTermDecomposition> decomposition);
  StepwiseTermSelector(const StepwiseTermSelector&) = delete;
  StepwiseTermSelector& operator=(const StepwiseTermSelector&) = delete;
  virtual ~StepwiseTermSelector();

  // The steps made by this call, in order: empty when no term qualified or
  // the progress object (may be null) reported a cancel. removeAll lets a
  // backward p-value call remove every term that qualifies.
  virtual std::vector<OoSelectionStep> Select(const SelectionLogCallback& log, int degree, bool removeAll,
                                              const std::shared_ptr<OoTaskProgress>& progress) = 0;
  // Called once before the first Select: the decomposition takes the starting model.
  virtual void Initialize() = 0;
  virtual int GetTermCount() const = 0;
  // The terms Select may consider at the degree (exactly at it with exactDegree).
  virtual int CountEligibleTerms(int degree, bool exactDegree) const = 0;
  // Forgets the statistics cached between calls.
  virtual void ResetCache() = 0;
  virtual bool IsByDegree() const { return m_byDegree; }
  virtual bool IsBackward() const = 0;
  // A stepwise run has more to do.
  virtual bool ContinueStepwise() const = 0;

  void SetByDegree(bool byDegree) { m_byDegree = byDegree; }
  OoHouseTermDecomposition& GetDecomposition() const { return *m_decomposition; }

  // An ordinary model term that is not forced, out of the model forward and
  // in it backward; by degree, at the degree (exactDegree), at it or below
  // forward (every degree above 5), at it or above backward (every degree
  // below 1).
  bool IsEligible(const OoRegressionTerm& term, int degree, bool exactDegree) const;
  int CountEligible(const OoRegressionTermList& terms, int degree, bool exactDegree) const;
  // The degree part of the search line: " at degree 2 and higher", " at all degrees", ...
  std::string DegreePhrase(int degree) const;
  // Drops the term's columns from the decomposition (not kept as extras), or
  // adds its estimable columns; whether a column moved.
  bool ToggleTermColumns(const std::shared_ptr<OoRegressionTerm>& term, bool drop);
  // The hierarchy partners of a tested term among the other ordinary model
  // terms: forward, its proper parents out of the model (their columns
  // added); backward, the terms in the model it is a proper parent of (their
  // columns dropped). Their full names, in term order.
  std::vector<std::string> CollectHierarchyTerms(const OoRegressionTermList& terms,
                                                 const std::shared_ptr<OoRegressionTerm>& term);

 protected:
  std::shared_ptr<OoHouseTermDecomposition> m_decomposition;
  bool m_byDegree = false;
};

// Selection on p-values of partial F tests over a least-squares decomposition.
class OLSPValueSelector : public StepwiseTermSelector {
 public:
  // alphaIn missing: backward elimination; alphaOut missing: forward
  // selection; both set: stepwise, starting forward. total: the sum of
  // squares the model and residual sums are taken from. useTypeIISS moves a
  // term's hierarchy partners with it while it is tested; startFromCurrent
  // starts a backward run from the terms in the model instead of every
  // unaliased term; allowZeroResidualDf lets a forward candidate be tested
  // when the larger model leaves no residual degrees of freedom.
  OLSPValueSelector(std::shared_ptr<OoHouseTermDecomposition> decomposition, std::shared_ptr<OoXRegressData> data,
                    double alphaIn, double alphaOut, const OoSumSquares& total, bool useTypeIISS, bool startFromCurrent,
                    bool allowZeroResidualDf);
  ~OLSPValueSelector() override;

  std::vector<OoSelectionStep> Select(const SelectionLogCallback& log, int degree, bool removeAll,
                                      const std::shared_ptr<OoTaskProgress>& progress) override;
  void Initialize() override;
  int GetTermCount() const override { return static_cast<int>(m_data->terms.size()); }
  int CountEligibleTerms(int degree, bool exactDegree) const override {
    return CountEligible(m_data->terms, degree, exactDegree);
  }
  void ResetCache() override;
  bool IsByDegree() const override { return m_byDegree && !IsStepwise(); }
  bool IsBackward() const override { return m_backward; }
  bool ContinueStepwise() const override { return IsStepwise() && (m_backward || m_addedInLastForward); }

 private:
  struct Candidate {
    OoSelectionStep step;
    std::shared_ptr<OoRegressionTerm> term;
  };

  bool IsStepwise() const;
  // The residual of the decomposition's current column set.
  OoSumSquares ResidualOfCurrent();
  OoSumSquares ModelOf(const OoSumSquares& residual) const;
  // The candidate step of one eligible term, or false when it cannot be
  // tested (aliased); the decomposition is back at its columns either way.
  bool TestTerm(const std::shared_ptr<OoRegressionTerm>& term, const SelectionLogCallback& log, Candidate& out);
  // The index of the best candidate, -1 when none beats the threshold.
  int ChooseBest(const std::vector<Candidate>& candidates) const;
  void ApplyStep(const Candidate& chosen, const SelectionLogCallback& log);

  OoSumSquares m_modelSS;
  OoSumSquares m_residual;
  bool m_allowZeroResidualDf = false;
  bool m_startFromCurrent = false;
  bool m_useTypeIISS = false;
  double m_alphaIn;
  double m_alphaOut;
  OoSumSquares m_totalSS;
  bool m_backward = false;
  bool m_addedInLastForward = false;
  std::shared_ptr<OoXRegressData> m_data;
};

// A p-value selector over a new decomposition of the data's X and response.
std::shared_ptr<OLSPValueSelector> MakeOLSPValueSelector(const std::shared_ptr<OoXRegressData>& data, double alphaIn,
                                                         double alphaOut, const OoSumSquares& total, bool useTypeIISS,
                                                         bool startFromCurrent, bool allowZeroResidualDf);
