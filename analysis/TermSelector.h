#pragma once
// The criterion term selectors: for every eligible term a candidate model is
// refitted and one number compared, AICc or BIC of a least-squares fit
// (InfoCriteriaTermSelectorOLS). One Select call makes at most one change of
// the model. As with the p-value selector, the model lives in the terms'
// `included` and `forced` flags and the decomposition holds exactly the
// columns of the terms in the model.
#include "analysis/StepwiseTermSelector.h"
#include "model/OoUserModel.h"

#include <memory>
#include <string>
#include <vector>

class OoModelSpace;

class TermSelector : public StepwiseTermSelector {
 public:
  // criterionCode: 0 Kenward-Roger p-value, 1 AICc, 2 BIC. space: the model
  // space candidate data are built in (not owned; outlives the selector).
  TermSelector(std::shared_ptr<OoHouseTermDecomposition> decomposition, OoModelSpace* space, bool backward,
               int criterionCode);
  ~TermSelector() override;

  // Compares every eligible term against the current model's value (the bar)
  // and makes the best change, if any; removeAll is ignored. A candidate whose
  // fit fails keeps a missing value, larger than every other value.
  std::vector<OoSelectionStep> Select(const SelectionLogCallback& log, int degree, bool removeAll,
                                      const std::shared_ptr<OoTaskProgress>& progress) override;
  // Backward: every term without an aliased column enters the model; forward:
  // the decomposition drops the ordinary model terms out of the model.
  void Initialize() override;
  int GetTermCount() const override { return static_cast<int>(GetRegressionData()->terms.size()); }
  int CountEligibleTerms(int degree, bool exactDegree) const override {
    return CountEligible(GetRegressionData()->terms, degree, exactDegree);
  }
  void ResetCache() override {}
  bool IsBackward() const override { return m_backward; }
  bool ContinueStepwise() const override { return false; }

  // Fills the step's value for the candidate model; a failure is a
  // std::runtime_error or a missing value.
  virtual void FitCandidate(OoSelectionStep& step, const OoUserModel& model,
                            const std::shared_ptr<OoTaskProgress>& progress, const SelectionLogCallback& log) = 0;
  // Fills the value a candidate must beat.
  virtual void EvaluateCurrent(OoSelectionStep& step, const OoUserModel& model,
                               const std::shared_ptr<OoTaskProgress>& progress, const SelectionLogCallback& log) = 0;
  virtual std::shared_ptr<OoXRegressData> GetRegressionData() const = 0;

  int GetCriterionCode() const { return m_criterionCode; }

 protected:
  // The Kenward-Roger selector adds a term forward and keeps the model (and
  // its columns) backward; the information-criterion selectors drop the term
  // from the candidate model either way.
  bool IsKenwardRoger() const { return m_criterionCode == 0; }
  // The candidate wins over the best so far: smaller, or larger for the
  // Kenward-Roger p-value backward; equal values never win.
  bool Beats(double candidate, double best) const;

  OoModelSpace* m_space = nullptr;
  bool m_backward = false;
  int m_criterionCode = 1;
};

// AICc or BIC of a least-squares fit over the decomposition's current columns.
class InfoCriteriaTermSelectorOLS : public TermSelector {
 public:
  // Backward for method 2 (Backward), forward otherwise; BIC for criterion 2, else AICc.
  InfoCriteriaTermSelectorOLS(std::shared_ptr<OoHouseTermDecomposition> decomposition,
                              std::shared_ptr<OoXRegressData> data, OoModelSpace* space, int method, int criterion);
  ~InfoCriteriaTermSelectorOLS() override;

  // A copy of the data rebuilt for the model over the decomposition's selected
  // columns and decomposed; the criterion from its log-likelihood with k the
  // selected X columns and n the runs.
  void FitCandidate(OoSelectionStep& step, const OoUserModel& model, const std::shared_ptr<OoTaskProgress>& progress,
                    const SelectionLogCallback& log) override;
  void EvaluateCurrent(OoSelectionStep& step, const OoUserModel& model,
                       const std::shared_ptr<OoTaskProgress>& progress, const SelectionLogCallback& log) override {
    FitCandidate(step, model, progress, log);
  }
  std::shared_ptr<OoXRegressData> GetRegressionData() const override { return m_data; }

 private:
  std::shared_ptr<OoXRegressData> m_data;
};

// An information-criterion selector over a new decomposition of the data's X and response.
std::shared_ptr<InfoCriteriaTermSelectorOLS> MakeInfoCriteriaTermSelectorOLS(const std::shared_ptr<OoXRegressData>& data,
                                                                             OoModelSpace* space, int method,
                                                                             int criterion);
