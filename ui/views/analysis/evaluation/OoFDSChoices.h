#pragma once
// OoFDSChoices: the options of a design evaluation's fraction-of-design-space
// graph as the "FDS" page (template 5383) edits them: the error type (Mean,
// Pred, Diff, Tolerance) and sidedness, s, d, alpha and the tolerance
// proportion P, or in variance mode the scale factor. It writes into the
// settings of the FDS data it shares with the view, the window and the
// graph; each error type keeps its own d. A value out of range is replaced
// (s, d and scale by 1, alpha and P by the nearer limit) with the message
// that says why; a change marks the choices changed, and the page then tells
// its target so that the view rebuilds the graph.
#include "ui/toolkit/dialogs/OoSmartObject.h"
#include "ui/views/graphs/OoSmartToolPage.h"

#include <memory>
#include <string>

class FDSGraphData;

inline constexpr int kFdsChoicesTemplate = 5383;
inline constexpr int kFdsErrorType = 1760;
inline constexpr int kFdsSidedness = 1901;
inline constexpr int kFdsDeltaEdit = 1766;
inline constexpr int kFdsDeltaLabel = 1765;
inline constexpr int kFdsSigmaEdit = 1764;
inline constexpr int kFdsSigmaLabel = 1763;
inline constexpr int kFdsAlphaEdit = 1770;
inline constexpr int kFdsAlphaLabel = 1771;
inline constexpr int kFdsPopulationEdit = 1772;
inline constexpr int kFdsPopulationLabel = 1773;
inline constexpr int kFdsScaleEdit = 1768;
inline constexpr int kFdsScaleLabel = 1767;
inline constexpr int kFdsHelpButton = 1769;

class OoFDSChoices : public OoSmartObject {
 public:
  explicit OoFDSChoices(std::shared_ptr<FDSGraphData> fds);
  ~OoFDSChoices() override;

  // Always accepts; see the header comment.
  bool Validate(OoControlLinks& links, int what) override;
  void DefineLinks(OoControlLinks& links) override;

  std::shared_ptr<FDSGraphData> fdsData;
  double s = 1.0;
  double alpha = 0.0;
  double scale = 1.0;
  double population = 0.0;
  int errorType = 0;
  std::string errorTypeList;
  int sidedness = 0;
  std::string sidednessList;
  bool changed = false;
  int sidednessEnabled = 1;
  int populationEnabled = 1;

 private:
  // A positive value, tested between the open bounds; true when it changed
  // from the stored one.
  bool CheckPositive(OoControlLinks& links, double& value, double stored);
  void FinishValidation();
};

// The "FDS" page: a change the choices accept goes on to the page's
// listener (the palette's view) only when it changed a setting; the focus
// stays where it was.
class OoFDSChoicesDlg : public OoSmartToolPage {
 public:
  OoFDSChoicesDlg(OoFDSChoices& choices, wxWindow* parent);

 protected:
  void PassOn(const OoPropertyKey& key) override;

 private:
  OoFDSChoices& m_choices;
};

// A new "FDS" page over the choices in the parent.
OoFDSChoicesDlg* NewFDSChoicesDialog(OoFDSChoices& choices, wxWindow* parent);
