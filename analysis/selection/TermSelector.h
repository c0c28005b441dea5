#pragma once
// The criterion term selectors: for every eligible term a candidate model is
// refitted and one number compared: AICc or BIC of a least-squares fit
// (InfoCriteriaTermSelectorOLS) or of a mixed-model fit by maximum likelihood
// (InfoCriteriaTermSelectorML), or the Kenward-Roger p-value of the term in a
// mixed model (KRTermSelector). One Select call makes at most one change of
// the model. As with the p-value selector, the model lives in the terms'
// `included` and `forced` flags and the decomposition holds exactly the
// columns of the terms in the model.
#include "analysis/selection/StepwiseTermSelector.h"
#include "model/functions/OoUserModel.h"

#include <memory>
#include <string>
#include <vector>

class OoModelSpace;
class OoREMLData;
struct OoREML;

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
  void EvaluateCurrent(OoSelectionStep& step, const OoUserModel& model, const std::shared_ptr<OoTaskProgress>& progress,
                       const SelectionLogCallback& log) override {
    FitCandidate(step, model, progress, log);
  }
  std::shared_ptr<OoXRegressData> GetRegressionData() const override { return m_data; }

 private:
  std::shared_ptr<OoXRegressData> m_data;
};

// An information-criterion selector over a new decomposition of the data's X and response.
std::shared_ptr<InfoCriteriaTermSelectorOLS> MakeInfoCriteriaTermSelectorOLS(
    const std::shared_ptr<OoXRegressData>& data, OoModelSpace* space, int method, int criterion);

// Shared by the mixed-model selectors: the candidate data and its estimation.
class MixedModelTermSelector : public TermSelector {
 public:
  MixedModelTermSelector(std::shared_ptr<OoHouseTermDecomposition> decomposition, std::shared_ptr<OoREMLData> data,
                         OoModelSpace* space, bool backward, int criterionCode);
  ~MixedModelTermSelector() override;
  std::shared_ptr<OoXRegressData> GetRegressionData() const override;

 protected:
  // A copy of the data rebuilt for the model over the decomposition's selected
  // columns, its variance components estimated (reevaluate as the estimation
  // takes it). A failed estimation is logged ("Failed to estimate variance
  // components.", the error on a suppressed line, the program log) and thrown
  // again as std::runtime_error "Variance component estimation failed: " and
  // its text; one that did not converge is noted on a suppressed line.
  std::shared_ptr<OoREMLData> FitMixedModel(const OoUserModel& model, bool reevaluate, const SelectionLogCallback& log,
                                            OoREML& reml) const;

  std::shared_ptr<OoREMLData> m_data;
};

// AICc or BIC of a maximum-likelihood mixed-model fit (the data estimates by ML).
class InfoCriteriaTermSelectorML : public MixedModelTermSelector {
 public:
  InfoCriteriaTermSelectorML(std::shared_ptr<OoHouseTermDecomposition> decomposition, std::shared_ptr<OoREMLData> data,
                             OoModelSpace* space, int method, int criterion);
  ~InfoCriteriaTermSelectorML() override;

  void FitCandidate(OoSelectionStep& step, const OoUserModel& model, const std::shared_ptr<OoTaskProgress>& progress,
                    const SelectionLogCallback& log) override;
  void EvaluateCurrent(OoSelectionStep& step, const OoUserModel& model, const std::shared_ptr<OoTaskProgress>& progress,
                       const SelectionLogCallback& log) override {
    FitCandidate(step, model, progress, log);
  }
};

// The Kenward-Roger p-value of the term in the REML fit of the candidate
// model: forward the smallest below alpha in enters; backward (alpha out set)
// the largest above alpha out leaves, a term whose fit failed first of all.
class KRTermSelector : public MixedModelTermSelector {
 public:
  KRTermSelector(std::shared_ptr<OoHouseTermDecomposition> decomposition, std::shared_ptr<OoREMLData> data,
                 OoModelSpace* space, double alphaIn, double alphaOut);
  ~KRTermSelector() override;

  void FitCandidate(OoSelectionStep& step, const OoUserModel& model, const std::shared_ptr<OoTaskProgress>& progress,
                    const SelectionLogCallback& log) override;
  // The bar is the alpha of the direction.
  void EvaluateCurrent(OoSelectionStep& step, const OoUserModel& model, const std::shared_ptr<OoTaskProgress>& progress,
                       const SelectionLogCallback& log) override;

 private:
  double m_alphaIn;
  double m_alphaOut;
};

std::shared_ptr<InfoCriteriaTermSelectorML> MakeInfoCriteriaTermSelectorML(const std::shared_ptr<OoREMLData>& data,
                                                                           OoModelSpace* space, int method,
                                                                           int criterion);
std::shared_ptr<KRTermSelector> MakeKRTermSelector(const std::shared_ptr<OoREMLData>& data, OoModelSpace* space,
                                                   double alphaIn, double alphaOut);
