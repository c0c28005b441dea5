#pragma once
// The road map: three guide pages (node kinds 32 Factors, 33 Model, 34
// Design) that choose a kind of design from the kinds of variables and the
// expected model. Their answers live in the document's design-type
// descriptor, which a design build reads; the three pages are views of the
// same descriptor. A page that is not complete keeps the user on it with
// its message in the help text; a Design page that lists no design (more
// than seven factors, three or more mixture components) may be left with no
// design chosen.
#include "ui/toolkit/windows/OoPrintableWindow.h"
#include "ui/toolkit/dialogs/OoSmartObject.h"
#include "ui/toolkit/windows/OoView.h"
#include "ui/views/analysis/steps/OoSmartPageWindow.h"
#include "ui/views/analysis/steps/RoadMapSuggestions.h"

#include <array>
#include <string>

class OoDocument;
struct OoDesignTypeDescriptor;

inline constexpr int kRoadMapFactorsKind = 32;
inline constexpr int kRoadMapModelKind = 33;
inline constexpr int kRoadMapDesignKind = 34;
inline constexpr int kRoadMapFirstTemplate = 5297;
// Controls of the pages.
inline constexpr int kRoadMapNumericCombo = 241;
inline constexpr int kRoadMapCategoricCombo = 243;
inline constexpr int kRoadMapMixtureCombo = 245;
inline constexpr int kRoadMapMoreLevels = 247;
inline constexpr int kRoadMapFirstLinear = 252;
inline constexpr int kRoadMapFirstDontKnow = 255;
inline constexpr int kRoadMapSecondLinear = 258;
inline constexpr int kRoadMapSecondDontKnow = 262;
inline constexpr int kRoadMapFirstRadio = 271;
inline constexpr int kRoadMapFirstRunText = 279;

// The help text control and texts of a page (0 Factors, 1 Model, 2 Design).
int RoadMapHelpControl(int page);
std::string RoadMapHelpText(int page);
std::string RoadMapIncompleteMessage(int page);

class OoSmartRoadMap : public OoSmartObject {
 public:
  OoSmartRoadMap(OoDesignTypeDescriptor& descriptor, int page);

  bool Validate(OoControlLinks& links, int what) override;
  void DefineLinks(OoControlLinks& links) override;

  // The suggestions for the descriptor now, with the rows' texts and shown
  // flags; the chosen design becomes the first (none without suggestions).
  void ComputeSuggestions();
  // Whether the user may leave the page: complete, or a Design page with
  // nothing to choose from.
  bool CanLeavePage() const;
  // On the Design page: the chosen suggestion into the descriptor.
  void StoreChosenDesign();

  OoDesignTypeDescriptor* descriptor;
  std::string countList;
  int page;
  int showMoreLevels = 0;
  int showSecondGroup = 0;
  std::array<int, 2> nonLinearEnabled{1, 1};
  std::array<int, kMostRoadMapSuggestions> rowShown{};
  std::array<std::string, kMostRoadMapSuggestions> names;
  std::array<std::string, kMostRoadMapSuggestions> runTexts;
  int chosenRadio = 0;
  std::string helpText;
  std::array<std::string, 2> groupTitles;
  OoRoadMapSuggestions suggestions;

 private:
  void SetUpModelPage();
  // "Don't know" set exactly when none of the other three is, or clearing the
  // three when it is set (dontKnowChanged).
  static void KeepDontKnow(std::array<std::int32_t, 4>& group, bool dontKnowChanged);
};

class OoRoadMapWindow : public OoSmartPageWindow {
 public:
  OoRoadMapWindow(wxWindow* parent, OoSmartRoadMap& page);

  bool CanLeave() override;
  bool EditsDocument() override { return false; }
  bool HasPendingEdit() override { return true; }
  bool CommitPendingEdit(bool ask) override;

 private:
  OoSmartRoadMap& m_page;
};

class OoRoadMapView : public OoView {
 public:
  OoRoadMapView(OoDocument& document, int page);
  OoPrintableWindow* CreateWindow() override;
  OoSmartRoadMap& GetPage() { return m_page; }

 private:
  OoDocument& m_document;
  OoSmartRoadMap m_page;
};

// The view of a road map page (0 Factors, 1 Model, 2 Design).
OoView* NewRoadMapView(OoDocument& document, int page);
