#pragma once
// OoEvalModelView: the design evaluation's "Model" node (view kind 29). The
// model to evaluate is chosen in the model editor (an OoModelEditDialog in an
// OoModelWindow, usage 1): besides the orders and the term list it offers
// the response whose power inputs are used ("Design Only" for the power
// preferences), the ignored order of a factorial design, the mixture coding,
// the variance ratio of a split-plot design and the buttons "Op&tions..."
// (the evaluation options sheet) and "Power Options...".
//
// Nothing is evaluated here: leaving the node stores the chosen model,
// ignored terms, traits, coding and power inputs in the document's
// evaluation and releases its results (dropping the cached results and
// graphs views), so that those views compute them again when shown. Window
// thread only.
#include "analysis/power/OoResponsePowerSpec.h"
#include "model/functions/OoUserModel.h"
#include "ui/views/analysis/model/OoResponseModelView.h"

#include <memory>
#include <string>

class OoDocument;
class OoEvaluationData;

inline constexpr int kEvaluationModelViewKind = 29;
// The templates of the evaluation's model page.
inline constexpr int kEvalModelMixturePage = 1718;
inline constexpr int kEvalModelEqualityPage = 1745;
inline constexpr int kEvalModelGroupsPage = 1731;
inline constexpr int kEvalModelPage = 1716;
inline constexpr int kEvalModelCategoricPage = 181;
// The response choice of the power preferences.
inline constexpr int kDesignOnlyChoice = -1;

class OoEvalModelView : public OoModelView {
 public:
  explicit OoEvalModelView(OoDocument& document);
  ~OoEvalModelView() override;

  OoPrintableWindow* CreateWindow() override;
  // Refused (message 1, the first node shown again) without usable design
  // rows; results made under other significance thresholds are made again.
  bool CanCreateWindow(std::string& reason) override;
  void HandleCommand(const OoPropertyKey& key) override;
  bool NeedsRefreshAfter(const OoPropertyKey& key) override;
  // The hierarchy check of the chosen model (message 36).
  bool CommitPendingEdit(bool ask) override;
  // Stores the choices in the evaluation; an empty model keeps the user on
  // the node (message 49).
  bool CanClose() override;
  // Whether the page changed what the study's file keeps: a typed variance
  // ratio or the mixture groups' orders. The model, ignored terms, response,
  // coding and power inputs chosen here belong to the evaluation, which the
  // file does not keep.
  bool EditsDocument() override { return m_storedChange; }

  // The power inputs follow the edit data's response choice; the inputs of
  // "Design Only" are written to the power preferences.
  void SyncPowerSpec();

  int GetResponseChoice() const { return m_responseChoice; }
  int GetMixtureCoding() const { return m_mixtureCoding; }
  const OoResponsePowerSpec& GetPowerInputs() const { return m_powerInputs; }
  const OoUserModel& GetCandidateList() const { return m_candidates; }

 private:
  OoEvaluationData& Evaluation() const;
  // The power inputs of the design's response at that position.
  void LoadPowerSpecFromResponse(int position);
  // Drops the cached results and graphs views and releases the results.
  void ReleaseResults(bool graphsToo);
  void RunEvaluationOptions();
  void RunPowerOptions();
  void StoreVarianceRatio();

  OoDocument& m_document;
  OoUserModel m_candidates;
  int m_responseChoice = kDesignOnlyChoice;
  int m_mixtureCoding = 0;
  OoResponsePowerSpec m_powerInputs;
  bool m_storedChange = false;
};

// The template of the evaluation's model page for the document's design:
// with mixture components 1718 (no mixture groups), 1745 (every group with
// an equality component) or 1731; else 1716 with a numeric factor, 181 when
// every factor is categoric.
int ChooseEvalModelTemplate(const OoDocument& document);

// The view factory's entry for view kind 29.
OoView* NewEvalModelView(OoDocument& document);
