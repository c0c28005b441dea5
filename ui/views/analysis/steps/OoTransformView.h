#pragma once
// The transformation step of a response (node kind 22): one page on which
// the user chooses the response transformation with its parameters and the
// coding the analysis runs in, beside a picture of the transformation and
// the observed range of the response with the ratio of its ends as advice.
// Nothing is applied while the user edits: leaving the node applies the
// page (CanClose), invalidating the analysis's results and discarding the
// cached views of the response's other steps. Every showing reloads the
// page from the analysis, so a choice that was not applied is dropped.
#include "foundation/values/OoChoiceList.h"
#include "ui/toolkit/windows/OoPrintableWindow.h"
#include "ui/toolkit/dialogs/OoSmartObject.h"
#include "ui/toolkit/windows/OoView.h"
#include "ui/views/analysis/steps/OoSmartPageWindow.h"

#include <memory>
#include <string>

class OoAnalysisData;
class OoDocument;
class OoNodeId;
class OoTransform;

inline constexpr int kTransformViewKind = 22;
inline constexpr int kTransformPageTemplate = 5238;
inline constexpr int kTransformWindowHelpId = 12201;
// The page's controls.
inline constexpr int kTransformFirstRadio = 35000;
inline constexpr int kTransformLastRadio = 35008;
inline constexpr int kTransformFirstEdit = 103;
inline constexpr int kTransformSecondEdit = 104;
inline constexpr int kTransformFirstLabel = 105;
inline constexpr int kTransformSecondLabel = 106;
inline constexpr int kTransformCodingCombo = 5327;
inline constexpr int kTransformCodingLabel = 5328;
inline constexpr int kTransformPicture = 102;
inline constexpr int kTransformRangeText = 1800;
inline constexpr int kTransformAdviceText = 1900;
// The equation pictures: image 1000 + kind.
inline constexpr int kTransformFirstPicture = 1000;

int TransformKindFromControlId(int controlId);
int ControlIdFromTransformKind(int kind);

// The observed range's text ("Response ranges from 2 to 30.\nRatio of max to
// min is 15"), numbers in the General format.
std::string TransformRangeText(double low, double high);
// The ratio of the larger end to the smaller: high / low above 0, |low| /
// |high| below 0, missing when the range holds 0 or an end is missing.
double TransformRangeRatio(double low, double high);

// The values of the page.
class OoSmartTransform : public OoSmartObject {
 public:
  // hasMixture: the design has mixture components not held constant.
  OoSmartTransform(std::shared_ptr<OoAnalysisData> analysis, bool hasMixture);

  bool Validate(OoControlLinks& links, int what) override;
  void DefineLinks(OoControlLinks& links) override;

  // The analysis's transformation into the page.
  void LoadFromTransform(const OoTransform& transform);
  // The codings offered; a coding not among them becomes 0.
  void BuildCodingList(int coding);
  // The range and advice texts from the response's observed range.
  void ComputeRangeTexts();
  // The kind's picture, labels, defaults and shown parameters.
  void DeriveFromKind();
  // The page's transformation, with the negative flag of all-negative data.
  OoTransform MakePageTransform() const;
  // Emptied parameters that are shown take their defaults.
  void FillDefaults();

  int kind = 0;
  int selectedRadio = kTransformFirstRadio;
  double firstParameter = 0.0;
  int firstShown = 0;
  double secondParameter = 0.0;
  int secondShown = 0;
  double firstDefault = 0.0;
  double secondDefault = 0.0;
  int pictureId = kTransformFirstPicture;
  std::string firstLabel;
  std::string secondLabel;
  std::string rangeText;
  std::string adviceText;
  double rangeLow;
  double rangeHigh;
  bool hasMixture = false;
  OoChoiceList codings;
  std::string codingListText;
  int codingIndex = 0;
  int coding = 0;
  std::string codingLabel = "Coding for Analysis: ";
  int showCoding = 1;
  int modelKind = -1;
  std::shared_ptr<OoAnalysisData> analysis;

 private:
  void OnCodingChosen();
  void OnTransformChosen(int newKind);
  std::string m_numberFormat = "0.000";
};

// The window of the page: the smart view of template 5238 over the page.
class OoTransformWindow : public OoSmartPageWindow {
 public:
  OoTransformWindow(wxWindow* parent, OoSmartTransform& page);

  int GetHelpId() override { return kTransformWindowHelpId; }
};

class OoTransformView : public OoView {
 public:
  OoTransformView(OoDocument& document, OoNodeId id);

  OoPrintableWindow* CreateWindow() override;
  bool CanCreateWindow(std::string& reason) override;
  bool HasPendingEdit() override;
  bool CommitPendingEdit(bool ask) override;
  bool CanClose() override;
  void ShowToolboxes(bool flag) override;
  std::string GetHelpMessage(int index) override;

  OoSmartTransform& GetPage() { return m_page; }
  const std::shared_ptr<OoAnalysisData>& GetAnalysis() const { return m_analysis; }

 private:
  void ReloadPage();

  OoDocument& m_document;
  std::shared_ptr<OoAnalysisData> m_analysis;
  OoSmartTransform m_page;
};

OoView* NewTransformView(OoDocument& document, OoNodeId id);
