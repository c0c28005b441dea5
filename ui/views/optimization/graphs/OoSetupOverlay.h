#pragma once
// OoSetupOverlay: the set-up behind the graphical optimization's Criteria
// node (dialog 5251). It shows one criterion of the optimization's overlay
// criteria at a time (responses, their propagation of error and standard
// error with a usable model): its overlay limits, the band the overlay graph
// keeps, and for a response whose intervals are offered the one-sided
// interval drawn at each limit with its alpha and proportion.
//
// The controls edit a display record, a copy of the criterion's goal in the
// units the user sees. Every accepted change goes into the criterion at once.
// The repairs a check makes (limits put in order, alpha and proportion kept
// in range) stay in the record, and the dialog shows them after the change.
// Interval settings are shared with the numerical search: a change of them on
// a criterion the search judges by its interval marks the solutions out of
// date, and leaving the window clears the search-done flag.
#include "foundation/values/OoStringArray.h"
#include "optimization/OoOptiGoal.h"
#include "ui/toolkit/dialogs/OoSmartObject.h"

#include <memory>
#include <string>

class OoDesign;
class OoOptiCriterion;
class OoOptimization;

inline constexpr int kOverlaySetupDialog = 5251;

// Controls of dialog 5251.
enum EOverlaySetupControl : int {
  kOverlayCriteriaList = 101,
  kOverlayTitle = 102,
  kOverlayLowerLimit = 108,
  kOverlayUpperLimit = 109,
  kOverlayRampPlace = 113,
  kOverlayFootnote = 1086,
  kOverlayToleranceRadio = 1097,
  kOverlayConfidenceRadio = 1229,
  kOverlayPredictionRadio = 1230,
  kOverlayAlphaEdit = 1304,
  kOverlayAlphaLabel = 1305,
  kOverlayProportionEdit = 1306,
  kOverlayProportionLabel = 1307,
  kOverlayShowInterval = 1310,
};

// The alpha and proportion ranges of the one-sided intervals.
inline constexpr double kOverlayAlphaLow = 0.0001;
inline constexpr double kOverlayAlphaHigh = 0.5;
inline constexpr double kOverlayProportionLow = 0.0001;
inline constexpr double kOverlayProportionHigh = 0.9999;

class OoSetupOverlay : public OoSmartObject {
 public:
  // Over the design's optimization; the criteria are read at reason 0.
  OoSetupOverlay(std::shared_ptr<OoOptimization> optimization, const OoDesign* design);

  bool Validate(OoControlLinks& links, int reason) override;
  void DefineLinks(OoControlLinks& links) override;

  // The reversed pair (both set, low >= high) put right against the data
  // range: a low above the data's high becomes the data's low, a high below
  // the data's low the data's high, and a pair still not increasing is
  // exchanged.
  static OoFloatRange CorrectReversedLimits(const OoFloatRange& limits, const OoFloatRange& data);

  // The record's goal into the members the controls show, and back.
  void ShowGoal();
  void TakeControlValues();
  // The record's goal into the selected criterion.
  void StoreGoal();

  OoOptiDisplayRecord& GetDisplayRecord() { return m_record; }
  const std::shared_ptr<OoOptimization>& GetOptimization() const { return m_optimization; }
  int GetSelectedIndex() const { return m_selected; }
  const std::string& GetTitle() const { return m_title; }
  const std::string& GetListText() const { return m_listText; }
  bool IsChanged() const { return m_changed != 0; }
  void SetChanged(bool on) { m_changed = on ? 1 : 0; }
  bool AreSolutionsOutdated() const { return m_outdated != 0; }
  void SetSolutionsOutdated(bool on) { m_outdated = on ? 1 : 0; }
  bool ShowsFootnote() const { return m_footnoteShown != 0; }
  bool ShowsIntervalBox() const { return m_intervalBoxShown != 0; }
  bool ShowsAlpha() const { return m_alphaShown != 0; }
  bool ShowsProportion() const { return m_proportionShown != 0; }

 private:
  OoOptiCriterion* Selected();
  OoOptiCriterion* Held();
  void Fill(const OoOptiCriterion& criterion);
  void UpdateVisibility();
  // The selected criterion's search judges it by its interval.
  void MarkOutdatedWhenSearched();

  OoOptiDisplayRecord m_record;
  std::string m_title;
  std::shared_ptr<OoOptimization> m_optimization;
  const OoDesign* m_design = nullptr;
  std::string m_listText;
  OoStringArray m_names;
  int m_selected = 0;
  int m_held = -1;
  int m_formatBits = OoFormat::kGeneralBits;
  int m_changed = 0;
  int m_outdated = 0;
  int m_footnoteShown = 0;
  std::string m_footnote = "^ Adjusted for curvature";
  int m_responseCount = 0;
  int m_intervalBoxShown = 0;
  int m_alphaShown = 0;
  int m_proportionShown = 0;
  // The goal fields the controls edit.
  double m_low = kMissingValue;
  double m_high = kMissingValue;
  int m_showInterval = 0;
  int m_radio = kIntervalControlConfidence;
  double m_alpha = 0.05;
  double m_proportion = 0.99;
};
