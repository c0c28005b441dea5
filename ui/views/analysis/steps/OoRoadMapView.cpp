/*
 * Runs three pages of questions over one shared design-type descriptor and turns the answers into
 * a suggested design. DefineLinks computes the suggestions and ties the controls to descriptor
 * fields or to the page's own texts and flags, and Validate keeps dependent choices in step when a
 * control changes. On leaving, CommitPendingEdit refuses an incomplete page and CanLeave stores
 * the chosen suggestion. Storing relies on the rows that ComputeSuggestions filled earlier.
 */
#include "ui/views/analysis/steps/OoRoadMapView.h"

#include "design/object/OoDesignTypeDescriptor.h"
#include "document/study/OoDocument.h"
#include "ui/toolkit/controls/OoControlLinks.h"
#include "ui/toolkit/dialogs/OoSmartView.h"

#include <algorithm>

namespace {

constexpr int kFactorsPage = 0;
constexpr int kModelPage = 1;
constexpr int kDesignPage = 2;
constexpr int kMostCount = 15;
constexpr int kNonLinearIndex = 2;
constexpr int kDontKnowIndex = 3;
constexpr int kChosen = 1;

struct PageRow {
  int helpControl;
  const char* help;
  const char* incomplete;
};

// Indexed by page number, so the rows must stay in the order of kFactorsPage, kModelPage and
// kDesignPage.
constexpr PageRow kPages[] = {
    {249, "This help text is specific to Road Map Factors.", "You must have more than zero factors."},
    {256, "This help text is specific to Road Map Model.", "You must choose a model to continue."},
    {288, "This help text is specific to Road Map Design.", "You must choose a design to continue."},
};

// Clamping gives the nearest row for a page out of range instead of reading past the table: -1
// gives Factors, 7 gives Design.
const PageRow& Row(int page) { return kPages[std::clamp(page, 0, 2)]; }

// Builds "0|1|2" and so on up to 15. Entry i is the number i, so a position in the list and the
// count it stands for are the same.
std::string CountList() {
  std::string text;
  for (int i = 0; i <= kMostCount; ++i) text += (i > 0 ? "|" : "") + std::to_string(i);
  return text;
}

}  // namespace

int RoadMapHelpControl(int page) { return Row(page).helpControl; }
std::string RoadMapHelpText(int page) { return Row(page).help; }
std::string RoadMapIncompleteMessage(int page) { return Row(page).incomplete; }

// ---------------------------------------------------------------- the page

OoSmartRoadMap::OoSmartRoadMap(OoDesignTypeDescriptor& d, int pageIndex)
    : OoSmartObject(kRoadMapFirstTemplate + std::clamp(pageIndex, 0, 2)),
      descriptor(&d),
      countList(CountList()),
      page(std::clamp(pageIndex, 0, 2)),
      helpText(RoadMapHelpText(pageIndex)) {}

// DefineLinks calls this for each of the three pages, so linking any page puts the shared
// descriptor's choice back to the first suggestion.
void OoSmartRoadMap::ComputeSuggestions() {
  suggestions = SuggestRoadMapDesigns(*descriptor);
  // A result of kStudyNone keeps the study type the descriptor already has.
  descriptor->studyType = suggestions.studyType != kStudyNone ? suggestions.studyType : descriptor->studyType;
  const int count = static_cast<int>(suggestions.rows.size());
  // Slots past the count are written too, so texts from a longer earlier list do not linger. With
  // 2 suggestions, slots 0 and 1 are shown and the others are hidden and emptied.
  for (int i = 0; i < kMostRoadMapSuggestions; ++i) {
    const bool shown = i < count;
    rowShown[static_cast<std::size_t>(i)] = shown ? 1 : 0;
    names[static_cast<std::size_t>(i)] = shown ? suggestions.rows[static_cast<std::size_t>(i)].name : std::string();
    runTexts[static_cast<std::size_t>(i)] = shown ? suggestions.runTexts[static_cast<std::size_t>(i)] : std::string();
  }
  // The descriptor counts choices from 1 and uses 0 for none, while chosenRadio holds a control
  // id: choice 1 goes with radio 271.
  descriptor->catalogueChoice = count > 0 ? 1 : 0;
  chosenRadio = count > 0 ? kRoadMapFirstRadio : 0;
}

bool OoSmartRoadMap::CanLeavePage() const {
  if (descriptor->IsPageComplete(page)) return true;
  // Nothing to choose from: the page can be left without a design.
  return page == kDesignPage && suggestions.rows.empty();
}

// The choice is checked against the current rows before it serves as an index, and choice 3 reads
// rows[2]. A choice out of range clears catalogueChoice and both designChosen flags but leaves the
// run count, type and parameters as they were.
void OoSmartRoadMap::StoreChosenDesign() {
  if (page != kDesignPage) return;
  const int chosen = descriptor->catalogueChoice;
  if (chosen < 1 || chosen > static_cast<int>(suggestions.rows.size())) {
    descriptor->catalogueChoice = 0;
    descriptor->designChosen = {0, 0};
    return;
  }
  const OoRoadMapSuggestion& row = suggestions.rows[static_cast<std::size_t>(chosen - 1)];
  descriptor->runCount = row.runs;
  descriptor->designType = row.designId;
  descriptor->designParameters = row.parameters;
  descriptor->designChosen = {kChosen, kChosen};
}

// Without mixture components there is one group, titled by whether a numeric factor exists. With
// components the first group is the mixture model, and the second appears only when there are
// process factors too. For example, 3 components and 2 categoric factors show both groups, with
// the second's nonlinear choice disabled because it needs a numeric factor.
void OoSmartRoadMap::SetUpModelPage() {
  OoDesignTypeDescriptor& d = *descriptor;
  d.pageOneChoices[0] = 1;
  const bool process = d.numericCount > 0 || d.categoricCount > 0;
  if (d.componentCounts[0] <= 0) {
    showSecondGroup = 0;
    const bool numeric = d.numericCount > 0;
    groupTitles[0] = numeric ? "Process Model" : "Factorial Model";
    nonLinearEnabled[0] = numeric ? 1 : 0;
    groupTitles[1].clear();
    return;
  }
  groupTitles[0] = "Mixture Model";
  nonLinearEnabled[0] = 1;
  if (process) {
    showSecondGroup = 1;
    groupTitles[1] = "Process Model";
    d.secondGroupChoices[0] = 1;
    nonLinearEnabled[1] = d.numericCount > 0 ? 1 : 0;
  } else {
    showSecondGroup = 0;
    groupTitles[1].clear();
  }
}

// Leaves a group with at least one flag set. Clearing the last model choice turns {0, 1, 0, 0}
// into {0, 0, 0, 1}; clearing "don't know" after that gives {1, 0, 0, 0}.
void OoSmartRoadMap::KeepDontKnow(std::array<std::int32_t, 4>& group, bool dontKnowChanged) {
  if (!dontKnowChanged) {
    group[kDontKnowIndex] = (group[0] == 0 && group[1] == 0 && group[kNonLinearIndex] == 0) ? 1 : 0;
    return;
  }
  if (group[kDontKnowIndex] != 0) {
    group[0] = group[1] = group[kNonLinearIndex] = 0;
  } else {
    group[0] = 1;
  }
}

// A zero prepares the derived flags and writes all controls; another value is the id of the
// control to react to. The result is true in both cases, because completeness is checked in
// CommitPendingEdit.
bool OoSmartRoadMap::Validate(OoControlLinks& links, int what) {
  OoDesignTypeDescriptor& d = *descriptor;
  if (what == 0) {
    if (page == kModelPage) SetUpModelPage();
    showMoreLevels = d.categoricCount >= 1 ? 1 : 0;
    links.WriteControls(-1);
    return true;
  }
  bool resetHelp = true;
  if (what == kRoadMapCategoricCombo) {
    showMoreLevels = d.categoricCount >= 1 ? 1 : 0;
  } else if (what >= kRoadMapFirstLinear && what < kRoadMapFirstDontKnow) {
    KeepDontKnow(d.pageOneChoices, false);
  } else if (what == kRoadMapFirstDontKnow) {
    KeepDontKnow(d.pageOneChoices, true);
  } else if (what >= kRoadMapSecondLinear && what < kRoadMapSecondLinear + 3) {
    KeepDontKnow(d.secondGroupChoices, false);
  } else if (what == kRoadMapSecondDontKnow) {
    KeepDontKnow(d.secondGroupChoices, true);
  } else if (what >= kRoadMapFirstRadio && what < kRoadMapFirstRadio + kMostRoadMapSuggestions) {
    // Radio 271 gives 1 and radio 273 gives 3, the choice that StoreChosenDesign looks up.
    d.catalogueChoice = what - (kRoadMapFirstRadio - 1);
  } else if (what != kRoadMapNumericCombo && what != kRoadMapMixtureCombo) {
    resetHelp = false;
  }
  // Puts the ordinary help back over a message that CommitPendingEdit may have left there.
  if (resetHelp) helpText = RoadMapHelpText(page);
  return true;
}

// The links are given addresses of fields in the page and the descriptor, so both must stay in
// place while the links are in use.
void OoSmartRoadMap::DefineLinks(OoControlLinks& links) {
  OoDesignTypeDescriptor& d = *descriptor;
  ComputeSuggestions();
  links.Add({OoPropertyKey(RoadMapHelpControl(page)), OoLink(&helpText)});
  switch (page) {
    case kFactorsPage:
      for (const int id : {kRoadMapNumericCombo, kRoadMapCategoricCombo, kRoadMapMixtureCombo})
        links.Add({OoPropertyKey(id, "list"), OoLink(&countList)});
      links.Add({OoPropertyKey(kRoadMapNumericCombo), OoLink(&d.numericCount)});
      links.Add({OoPropertyKey(kRoadMapCategoricCombo), OoLink(&d.categoricCount)});
      links.Add({OoPropertyKey(kRoadMapMixtureCombo), OoLink(&d.componentCounts[0])});
      links.Add({OoPropertyKey(kRoadMapMoreLevels), OoLink(&d.moreThanTwoLevels)});
      links.Add({OoPropertyKey(kRoadMapMoreLevels, "show"), OoLink(&showMoreLevels)});
      break;
    case kModelPage:
      links.Add({OoPropertyKey(251), OoLink(&groupTitles[0])});
      for (int i = 0; i < 4; ++i)
        links.Add({OoPropertyKey(kRoadMapFirstLinear + i), OoLink(&d.pageOneChoices[static_cast<std::size_t>(i)])});
      links.Add({OoPropertyKey(254, "enab"), OoLink(&nonLinearEnabled[0])});
      links.Add({OoPropertyKey(257), OoLink(&groupTitles[1])});
      for (int i = 0; i < 4; ++i) {
        // The second group's ids are not consecutive: 258, 259 and 260, then 262 for "don't know".
        const int id = i < 3 ? kRoadMapSecondLinear + i : kRoadMapSecondDontKnow;
        links.Add({OoPropertyKey(id), OoLink(&d.secondGroupChoices[static_cast<std::size_t>(i)])});
      }
      links.Add({OoPropertyKey(260, "enab"), OoLink(&nonLinearEnabled[1])});
      for (const int id : {257, 258, 259, 260, 262}) links.Add({OoPropertyKey(id, "show"), OoLink(&showSecondGroup)});
      break;
    default:
      for (int i = 0; i < kMostRoadMapSuggestions; ++i) {
        const auto at = static_cast<std::size_t>(i);
        links.Add({OoPropertyKey(kRoadMapFirstRadio + i, "titl"), OoLink(&names[at])});
        // The radios share one value, the id of the selected button, or 0 when there are no
        // suggestions.
        links.Add({OoPropertyKey(kRoadMapFirstRadio + i), OoLink(&chosenRadio)});
        links.Add({OoPropertyKey(kRoadMapFirstRadio + i, "show"), OoLink(&rowShown[at])});
        links.Add({OoPropertyKey(kRoadMapFirstRunText + i), OoLink(&runTexts[at])});
        links.Add({OoPropertyKey(kRoadMapFirstRunText + i, "show"), OoLink(&rowShown[at])});
      }
      break;
  }
}

// ---------------------------------------------------------------- the window

OoRoadMapWindow::OoRoadMapWindow(wxWindow* parent, OoSmartRoadMap& page)
    : OoSmartPageWindow(parent, "OoRoadMapWindow", page, page.dialogId), m_page(page) {}

bool OoRoadMapWindow::CanLeave() {
  m_page.StoreChosenDesign();
  return true;
}

// The refusal shows in the page itself: the message replaces helpText and the controls are
// updated. Without a dialog the page is still refused, only nothing is redrawn.
bool OoRoadMapWindow::CommitPendingEdit(bool) {
  if (m_page.CanLeavePage()) return true;
  m_page.helpText = RoadMapIncompleteMessage(m_page.page);
  if (OoSmartView* view = GetPageView()) view->UpdateControl(-1);
  return false;
}

// ---------------------------------------------------------------- the view

OoRoadMapView::OoRoadMapView(OoDocument& document, int page)
    : m_document(document), m_page(document.GetDesignTypeDescriptor(), page) {}

// The window works on the view's own m_page by reference, so the view must outlive it.
OoPrintableWindow* OoRoadMapView::CreateWindow() { return new OoRoadMapWindow(GetHostPane(), m_page); }

OoView* NewRoadMapView(OoDocument& document, int page) { return new OoRoadMapView(document, page); }
