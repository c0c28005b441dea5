#pragma once
// The "Model" step of a response's analysis (view kind 28): the response's
// model chosen in the model editor (OoModelEditDialog in an OoModelWindow).
// Nothing reaches the analysis while the user edits; leaving the node checks
// the chosen model (empty model, size limits, inverse powers, hierarchy),
// stores it in the response and runs the analysis again, so that the steps
// after it see the new model.
//
// OoModelView is the common base of the model steps; OoResponseModelView
// the response's. Window thread only.
#include "factors/factor/OoFactorSettings.h"
#include "model/functions/OoUserModel.h"
#include "ui/toolkit/windows/OoView.h"

#include <memory>
#include <string>

class OoAnalysisData;
class OoDocument;
class OoModelEditData;
class OoFactorsToolbox;
class OoModelWindow;
class OoResponse;

inline constexpr int kResponseModelViewKind = 28;
// The estimation-method items of the view's "&Analysis" menu.
inline constexpr int kEstimationMethodKey = 6019;
inline constexpr int kEstimationREMLCommand = 6020;
inline constexpr int kEstimationMLCommand = 6021;
inline constexpr int kEstimationREML = 3;
inline constexpr int kEstimationML = 2;
// The base-point commands of a Cox model.
inline constexpr int kShowBasePointCommand = 6001;
inline constexpr int kFactorsToolCommand = 32010;
inline constexpr int kBasePointSheetKey = 5277;
// The most model-matrix columns a response's model may need.
inline constexpr int kMaxModelColumns = 32766;

class OoModelView : public OoView {
 public:
  OoModelView(int templateId, const OoUserModel& model);
  ~OoModelView() override;

  bool CanCreateWindow(std::string& reason) override;

  int GetTemplateId() const { return m_templateId; }
  const std::shared_ptr<OoModelEditData>& GetEditData() const { return m_editData; }
  OoModelWindow* GetModelWindow() const;

 protected:
  int m_templateId = 0;
  std::shared_ptr<OoModelEditData> m_editData;
  OoUserModel m_modelAtBuild;
  OoUserModel m_secondListAtBuild;
  bool m_inverseTerms = false;
};

class OoResponseModelView : public OoModelView {
 public:
  OoResponseModelView(OoDocument& document, int responseId);
  ~OoResponseModelView() override;

  // The analysis may be shown: refused, with the reason, without usable
  // data, for a response simulated from an equation, or when the fit fails.
  bool CanCreateWindow(std::string& reason) override;
  OoPrintableWindow* CreateWindow() override;
  void HandleCommand(const OoPropertyKey& key) override;
  bool NeedsRefreshAfter(const OoPropertyKey& key) override;
  bool HasPendingEdit() override;
  bool CommitPendingEdit(bool ask) override;
  bool CanClose() override;
  void HideToolboxes() override;
  void AddViewMenuItems(OoMenu& menu) override;
  // The "&Analysis" menu of a mixed-model analysis: the estimation method.
  void CreateExtraMenu() override;
  // The "Factors Tool" over the base point of a Cox model (pure mixtures).
  void CreateToolboxes() override;
  void LinkValues() override;
  std::string GetHelpMessage(int id) override;

  // Stores the dialog's choices in the response and runs the analysis.
  void ApplyModel();
  // A term with an inverse power of a factor whose smaller limit is at
  // most 0: the factor gets a positive constant (message 115).
  void CheckInverseTermShift();

  std::shared_ptr<OoAnalysisData> GetAnalysis() const;
  int GetResponseId() const { return m_responseId; }
  bool IsBasePointAllowed() const { return m_basePointAllowed; }
  bool IsScreeningTruncated() const { return m_screeningTruncated; }
  OoFactorSettings& GetFactorSettings() { return m_factorSettings; }
  int GetShowBasePoint() const { return m_showBasePoint; }

 private:
  OoResponse* Response() const;
  // The factor settings' point differs from the response's reference point.
  bool BasePointMoved() const;
  OoFloatArray BasePoint() const;
  // A mixture's design model (no groups, no slack variable) loses its
  // intercept.
  void RemoveMixtureIntercept();

  OoDocument& m_document;
  int m_responseId = 0;
  int m_showBasePoint = 0;
  bool m_basePointAllowed = false;
  bool m_fitResetSeen = false;
  bool m_screeningTruncated = false;
  int m_slackVariable = -1;
  OoFactorSettings m_factorSettings;
  OoFactorsToolbox* m_factorsToolbox = nullptr;
};

// The template of a response's model page for its design: 1717 without
// mixture components, 1719 with them, 1730 with mixture groups.
int ResponseModelPageFor(const OoDocument& document);

// A model of that many model-matrix columns over that many observations
// can be fitted; otherwise message 127 (more than 32766 columns) or 130
// (observations x columns x 8 bytes above 1,024,000,000) is shown.
bool ModelSizeAllowed(int columns, double observations);

// The view factory's entry for view kind 28.
OoView* NewResponseModelView(OoDocument& document, int nodeIndex);

// Fills the menu with the estimation methods under key 6019: "&Restricted
// Maximum Likelihood" (3, with " (small designs)" and " RECOMMENDED" for a
// recommended 3 when ML is allowed) and, when allowed, "&Maximum Likelihood
// (large designs)" (2, " RECOMMENDED" for 2); the chosen one is the
// response's method, or the recommended one for 0; 3 when ML is not allowed.
void BuildEstimationMethodMenu(OoMenu& menu, int responseMethod, int recommended, bool allowed);
