// The walk over the dialogs with a Help button: every help id such a dialog
// asks for (its template's, or the one it sets) stands in the popup book with
// the dialog's own page, which says what the dialog sets and leads to the
// full topic of its task; none falls back to the default topic. A dialog
// opened as a person opens it shows that page on Help.
#include "builders/plans/OoCCDSettings.h"
#include "testsupport/DesignBuilder.h"
#include "testsupport/KeptPictures.h"
#include "testsupport/ProcessTempFolder.h"
#include "ui/shell/preferences/OoEditFlag.h"
#include "ui/shell/preferences/OoEdit3DGraphPrefs.h"
#include "ui/shell/preferences/OoEditAdvMathPrefs.h"
#include "ui/shell/preferences/OoEditColorFontPrefs.h"
#include "ui/shell/preferences/OoEditDisplayPrefs.h"
#include "ui/shell/preferences/OoEditGenGraphPrefs.h"
#include "ui/shell/preferences/OoEditGraphEffectsPrefs.h"
#include "ui/shell/preferences/OoEditGraphSpecPrefs.h"
#include "ui/shell/preferences/OoEditMathPrefs.h"
#include "ui/shell/preferences/OoEditMiscPrefs.h"
#include "ui/shell/preferences/OoEditPathPrefs.h"
#include "ui/shell/preferences/OoEvalOptions.h"
#include "ui/shell/preferences/OoOptimizeOptions.h"
#include "ui/shell/preferences/PreferenceSheets.h"
#include "ui/shell/preferences/ComputationAndFilePages.h"
#include "ui/shell/preferences/GraphPreferencePages.h"
#include "ui/shell/preferences/LevelsInfo.h"
#include "ui/shell/preferences/OoInterLines.h"
#include "drawing/scales/OoAxisSettings.h"
#include "ui/toolkit/desktop/HelpTopics.h"
#include "ui/toolkit/dialogs/FileDialogs.h"
#include "ui/toolkit/dialogs/OoEditAxis.h"
#include "ui/toolkit/dialogs/OoFrameDialog.h"
#include "ui/toolkit/tests/HelpWindowProbe.h"
#include "ui/toolkit/tests/ToolkitTestSupport.h"
#include "ui/toolkit/wx/WxPaint.h"
#include "ui/views/analysis/evaluation/OoFDSChoices.h"
#include "ui/views/analysis/model/AutoSelectDialog.h"
#include "ui/views/analysis/matrices/OoMatrixElementSelection.h"
#include "ui/views/build/optimal/AlgCandidatePointsPage.h"
#include "ui/views/build/wizard/DesignWizard.h"
#include "ui/views/build/wizard/DesignWizardPages.h"
#include "ui/views/build/optimal/OoAlgOptions.h"
#include "ui/views/build/evaluation/OoEvalPowerOptionsDialog.h"
#include "ui/views/build/optimal/OoModifyCandidateLists.h"
#include "ui/views/build/evaluation/OoPowerOptionsDialog.h"
#include "ui/views/build/constraints/OoConstraintPage.h"
#include "ui/views/build/entry/OoResponseEntry.h"
#include "ui/views/build/factorial/OoBaseFactorOptions.h"
#include "ui/views/build/factorial/OoCCDOptionsDialog.h"
#include "ui/views/build/optimal/OoOptimalAlgSetup.h"
#include "ui/views/design/dialogs/AddBlocksSetup.h"
#include "ui/views/design/dialogs/AddCenterpointsSetup.h"
#include "ui/views/design/dialogs/OoCombineSetup.h"
#include "ui/views/design/dialogs/OoModifyFactor.h"
#include "ui/views/design/dialogs/OoModifyResponse.h"
#include "ui/views/design/dialogs/OoRandomizeSetup.h"
#include "ui/views/design/dialogs/OoReplicateDialog.h"
#include "ui/views/design/dialogs/OoRestrictedGroupSetup.h"
#include "ui/views/design/dialogs/OoRunProbSetup.h"
#include "ui/views/design/tests/ShownDialogs.h"
#include "ui/views/graphs/OoEditLegend.h"
#include "ui/views/graphs/OoReflineDialogs.h"
#include "ui/views/graphs/TEditableContourReal.h"
#include "ui/views/graphs/TEditableString.h"
#include "ui/views/optimization/OoConfirmChoices.h"
#include "ui/views/simulation/SimulationWizard.h"
#include "xml/simulation/OoSimulation.h"
#include "ui/views/simulation/SimulationWizardPages.h"

#include <gtest/gtest.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/html/helpdata.h>
#include <wx/popupwin.h>
#include <wx/radiobut.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

fs::path HelpFolder() { return fs::path(VQ10_TEST_DATA) / ".." / ".." / ".." / ".." / "resources" / "help"; }

// A dialog with a Help button, the help id its Help asks for and its page.
struct DialogRow {
  const char* dialog;
  int helpId;
  const char* page;
};

const DialogRow kDialogs[] = {
    {"CCD Options (one block)", OoCCDOptionsDialog::kOneBlockTemplate, "dialog-ccd-options.html"},
    {"CCD Options (blocks)", OoCCDOptionsDialog::kBlockedTemplate, "dialog-ccd-options.html"},
    {"CCD Options (hard-to-change factors)", OoCCDOptionsDialog::kSplitPlotTemplate, "dialog-ccd-options.html"},
    {"Base Factors", OoBaseFactorOptions::kTemplate, "dialog-base-factors.html"},
    {"Optimal Design Setup", kOptimalSetupTemplate, "dialog-optimal-setup.html"},
    {"Optimal Design Setup (user-defined)", kUserDefinedSetupTemplate, "dialog-optimal-setup.html"},
    {"Optimal Design Setup (hard-to-change factors)", kSplitPlotSetupHelp, "dialog-optimal-setup.html"},
    {"Edit Candidates", kEditCandidatesTemplate, "dialog-edit-candidates.html"},
    {"Constraint Tool", kConstraintToolHelpId, "dialog-constraint-tool.html"},
    {"Add Center Points", kCenterPointsDialog, "dialog-add-center-points.html"},
    {"Number of Replicates", kReplicateDialog, "dialog-replicates.html"},
    {"Blocks", kBlocksDialog, "dialog-add-blocks.html"},
    {"Blocks (hard-to-change factors)", kBlocksDialogHardToChange, "dialog-add-blocks.html"},
    {"Run Order", kRunOrderDialog, "dialog-run-order.html"},
    {"Response", kResponseDialog, "dialog-response.html"},
    {"Edit Factor Info (numeric)", kNumericFactorDialog, "dialog-numeric-factor.html"},
    {"Edit Component Info", kComponentDialog, "dialog-component.html"},
    {"Edit Factor Info (discrete)", kDiscreteFactorDialog, "dialog-discrete-factor.html"},
    {"Edit Factor Info (categoric)", kCategoricInfoHelpId, "dialog-categoric-factor.html"},
    {"Edit Block Info", kBlockInfoHelpId, "dialog-block-factor.html"},
    {"Combine Components", kCombineDialog, "dialog-combine-components.html"},
    {"Randomize (blocks)", kRandomizeDialog, "dialog-randomize.html"},
    {"Randomize (groups)", kRestrictedDialog, "dialog-randomize.html"},
    {"Randomize (groups and blocks)", kRestrictedDialogBlocks, "dialog-randomize.html"},
    {"Contour Level", kContourLevelTemplate, "dialog-contour-level.html"},
    {"Edit Legend", kEditLegendTemplate, "dialog-edit-legend.html"},
    {"Reference Line (horizontal)", kReflinePromptHorizontal, "dialog-reference-line.html"},
    {"Reference Line (segment)", kReflinePromptSegment, "dialog-reference-line.html"},
    {"Reference Line (vertical)", kReflinePromptVertical, "dialog-reference-line.html"},
    {"Edit Text (several lines)", kEditGraphTextTemplate, "dialog-edit-text.html"},
    {"Edit Text (prompted)", kPromptedTextTemplate, "dialog-edit-text.html"},
    {"Edit Text (graph label)", kGraphLabelTemplate, "dialog-edit-text.html"},
    {"Edit Flags", kEditFlagTemplate, "dialog-edit-flags.html"},
    {"Auto Select Options", kAutoSelectOptionsTemplate, "dialog-auto-select-options.html"},
    {"Select Rows & Columns", kElementSelectionTemplate, "dialog-select-rows-columns.html"},
    {"Confirmation Tool", kConfirmChoicesTemplate, "dialog-confirmation-tool.html"},
    {"FDS Graph palette", kFdsChoicesTemplate, "dialog-fds-graph.html"},
    {"Model for Power Evaluation", OoResponseEntry::kPowerModelPage, "dialog-model-terms.html"},
    {"Model for Power Evaluation (variance ratio)", OoResponseEntry::kSplitPlotPowerModelPage,
     "dialog-model-terms.html"},
    {"Model terms (blocks)", kBlocksModelHelp, "dialog-model-terms.html"},
    {"Model terms (base model)", kBaseModelHelp, "dialog-model-terms.html"},
    {"Foldover factors", 1722, "dialog-model-terms.html"},
    // The smart pages shown inside property sheets and wizards: F1 on a page
    // asks for its template id.
    {"All Graphs page", kGenGraphPageTemplate, "page-all-graphs.html"},
    {"Display page", kDisplayPageTemplate, "page-display.html"},
    {"Fonts and Colors page", kColorFontPageTemplate, "page-fonts-colors.html"},
    {"Advanced page", kMiscPageTemplate, "page-advanced.html"},
    {"Axis page", kAxisPageTemplate, "page-axis.html"},
    {"Optimization Options page", kOptimizePageTemplate, "page-optimization-options.html"},
    {"Analysis page", kMathPageTemplate, "page-analysis.html"},
    {"Contours page", kContourLevelsTemplate, "page-contours.html"},
    {"Constraints page", kConstraintPageTemplate, "page-constraints.html"},
    {"Constraints page (mixture constraints)", kMixtureConstraintHelpId, "page-constraints.html"},
    {"Interaction Lines page", kInterLinesTemplate, "page-interaction-lines.html"},
    {"Evaluation Options page", kEvalPageTemplate, "page-evaluation-options.html"},
    {"Candidate Points page", kCandidatePageTemplate, "page-candidate-points.html"},
    {"XY Graphs page", kGraphSpecPageTemplate, "page-xy-graphs.html"},
    {"Surface Graphs page", k3DGraphPageTemplate, "page-surface-graphs.html"},
    {"Effects Graphs page", kGraphEffectsPageTemplate, "page-effects-graphs.html"},
    {"Optimal Design Options page", kAlgOptionsPageTemplate, "page-optimal-options.html"},
    {"Global Reference Line Preferences page", kReflineGlobalPage, "page-reference-lines.html"},
    {"Line Preferences page (segment)", kReflineSegmentPage, "page-reference-line.html"},
    {"Line Preferences page (vertical)", kReflineVerticalPage, "page-reference-line.html"},
    {"Line Preferences page (horizontal)", kReflineHorizontalPage, "page-reference-line.html"},
    {"Pathnames page", kPathPageTemplate, "page-pathnames.html"},
    {"Advanced Analysis page", kAdvMathPageTemplate, "page-advanced-analysis.html"},
    {"Power Options page", kPowerOptionsTemplate, "page-power-options.html"},
    {"Evaluation Power Options page", kEvalPowerOptionsTemplate, "page-power-options.html"},
    {"Design Wizard: purpose", kWizardPurposeTemplate, "page-design-wizard.html"},
    {"Design Wizard: nature", kWizardNatureTemplate, "page-design-wizard.html"},
    {"Design Wizard: components", kWizardComponentsTemplate, "page-design-wizard.html"},
    {"Design Wizard: restriction", kWizardRestrictionTemplate, "page-design-wizard.html"},
    {"Design Wizard: factor types", kWizardFactorTypesTemplate, "page-design-wizard.html"},
    {"Design Wizard: runs", kWizardRunsTemplate, "page-design-wizard.html"},
    {"Simulation: choice", kSimChoiceTemplate, "page-simulation.html"},
    {"Simulation: edit choice", kSimEditChoiceTemplate, "page-simulation.html"},
    {"Simulation: factors", kSimFactorsTemplate, "page-simulation.html"},
    {"Simulation: equation", kSimEquationTemplate, "page-simulation.html"},
    {"Simulation: data", kSimDataTemplate, "page-simulation.html"},
    {"Simulation: transformation", kSimTransformTemplate, "page-simulation.html"},
    {"Simulation: save", kSimSaveTemplate, "page-simulation.html"},
};

class Books {
 public:
  Books() {
    EXPECT_TRUE(full.AddBook(wxString::FromUTF8((HelpFolder() / "Master.hhp").string())));
    EXPECT_TRUE(popups.AddBook(wxString::FromUTF8((HelpFolder() / kPopupBookName).string())));
  }
  bool ListsPage(const std::string& page) {
    const wxHtmlHelpDataItems& items = full.GetContentsArray();
    for (size_t index = 0; index < items.size(); ++index)
      if (items[index].page.utf8_string() == page) return true;
    return false;
  }
  wxHtmlHelpData full;
  wxHtmlHelpData popups;
};

std::string FileText(const fs::path& file) {
  std::ifstream in(file);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The book pages a page links to.
std::set<std::string> LinksOf(const std::string& text) {
  std::set<std::string> links;
  for (std::size_t at = text.find("href=\""); at != std::string::npos; at = text.find("href=\"", at + 1))
    links.insert(text.substr(at + 6, text.find('"', at + 6) - at - 6));
  return links;
}

}  // namespace

// Each dialog's help id leads to its own page, which links to a full topic
// of the book.
TEST(HelpDialogWalk, EveryDialogsHelpIdHasItsOwnPopupLeadingToItsTask) {
  Books books;
  std::vector<HelpPress> listed;
  for (const DialogRow& row : kDialogs) {
    const wxString page = books.popups.FindPageById(row.helpId);
    EXPECT_TRUE(page.EndsWith(row.page)) << row.dialog << " (" << row.helpId << "): " << page;
    const std::string text = FileText(HelpFolder() / row.page);
    bool leadsToATask = false;
    for (const std::string& link : LinksOf(text)) leadsToATask = leadsToATask || books.ListsPage(link);
    EXPECT_TRUE(leadsToATask) << row.page;
    listed.push_back({std::string("HelpDialogWalk help ids > ") + row.dialog, "help id", {row.helpId}});
  }
  AddToWalkList(listed, books.popups);
}

// No dialog page stands without a dialog: every dialog-*.html and page-*.html
// page of the help folder is a row of the walk.
TEST(HelpDialogWalk, EveryDialogPageOfTheBookBelongsToADialogOfTheWalk) {
  std::set<std::string> pages;
  for (const DialogRow& row : kDialogs) pages.insert(row.page);
  int seen = 0;
  for (const auto& entry : fs::directory_iterator(HelpFolder())) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("dialog-", 0) != 0 && name.rfind("page-", 0) != 0) continue;
    ++seen;
    EXPECT_TRUE(pages.count(name)) << name;
  }
  EXPECT_EQ(seen, static_cast<int>(pages.size()));
}

// Contour Level, opened as a double click on a contour line opens it: its
// Help shows its popup over the program's window, with the link to the model
// graphs' topic.
TEST(HelpDialogWalk, TheHelpButtonOfADialogShowsItsPopup) {
  const ScopedResourceFolder resources((HelpFolder() / "..").string());
  auto* owner = new wxFrame(nullptr, wxID_ANY, "owner", wxPoint(0, 0), wxSize(500, 400));
  owner->Show();
  PumpUntil([owner] { return owner->IsShownOnScreen(); });
  wxWindow* topBefore = wxTheApp->GetTopWindow();
  wxTheApp->SetTopWindow(owner);
  std::string shown;
  bool linksToTheTopic = false;
  {
    ShownDialogs dialogs([&](wxDialog* dialog) {
      Press(dialog, kFrameHelpButtonId);
      wxHtmlWindow* page = nullptr;
      PumpUntil([&page] { return (page = AnyShownPopupPage()) != nullptr; });
      if (page == nullptr) return;
      shown = page->ToText().utf8_string();
      linksToTheTopic = FindLinkCell(page->GetInternalRepresentation(), "topic-5001.html") != nullptr;
      const std::string png = testsupport::ProcessTempPath("help-dialog-contour-level-popup.png").string();
      if (SaveWindowPng(*page->GetParent(), png)) testsupport::KeepPicture(png);
      static_cast<wxPopupTransientWindow*>(page->GetParent())->Dismiss();
    });
    double level = 12.5;
    EXPECT_FALSE(EditContourLevel(owner, level));
    EXPECT_EQ(dialogs.shown, 1);
  }
  EXPECT_NE(shown.find("Contour Level changes the value of the contour line"), std::string::npos) << shown;
  EXPECT_TRUE(linksToTheTopic);
  wxTheApp->SetTopWindow(topBefore);
  CloseHelpViewer();
  owner->Destroy();
  PumpUntil([] { return false; }, 50);
}

// The page a popup topic opens is a dialog's or a page's own (dialog-*.html,
// page-*.html) and leads to a full topic of the book.
bool OwnPageLeadingToATask(const wxString& file, Books& books) {
  const std::string name = wxFileName(file).GetFullName().utf8_string();
  if (name.rfind("dialog-", 0) != 0 && name.rfind("page-", 0) != 0) return false;
  for (const std::string& link : LinksOf(FileText(file.utf8_string())))
    if (books.ListsPage(link)) return true;
  return false;
}

// The walk over the dialogs and property sheets opened as a person opens
// them (from the graph texts, the build options, the Edit menu's
// preferences, the evaluation and optimization options and the graphs'
// preferences, the Design Wizard, the Simulation Wizard by its "simulate"
// choice and the random model, no file chooser opening): in each, its Help
// button (every box that is not a sheet has one) and F1, and in a sheet F1
// on each of its pages made shown by its tab (a wizard's by Next), ask for a
// popup topic of the book of its own (the dialog's or the page's, leading to
// its task), never the default tip nor a number the book lacks.
TEST(HelpDialogWalk, HelpAndF1InEveryDialogOpenedShowItsOwnPopup) {
  const ScopedResourceFolder resources((HelpFolder() / "..").string());
  Books books;
  auto* owner = new wxFrame(nullptr, wxID_ANY, "owner", wxPoint(0, 0), wxSize(500, 400));
  owner->Show();
  PumpUntil([owner] { return owner->IsShownOnScreen(); });
  wxWindow* topBefore = wxTheApp->GetTopWindow();
  wxTheApp->SetTopWindow(owner);
  // The pages the window program enters into the sheets at its start.
  InstallComputationAndFilePages();
  InstallGraphPreferencePages();
  InstallContourLevelsPage();
  InstallInterLinesPage();
  struct Opening {
    const char* dialog;
    std::function<void()> open;
    // The least number of pages whose F1 is pressed (0: not a sheet).
    int pages = 0;
    // What a person does on a wizard's page before Next (empty: nothing).
    std::function<bool(wxWindow*)> act = {};
  };
  std::string text = "Label";
  double level = 12.5;
  std::vector<int> baseFactors = {0, 1, 2};
  OoCCDSettings ccd;
  bool normal = true;
  bool arcsine = false;
  bool logit = false;
  OoResponsePowerSpec power;
  power.SetContinuousSNR(vqx::ContinuousSNR(2, 1));
  OoAxisSettings axis;
  axis.title = "X1 Axis";
  OoLevelSettings levels;
  OoInterLineChoices lines;
  lines.title = "X Axis Lines";
  // The Simulation wizard for the response of a design, gone through by its
  // "simulate" choice, which leads through the pages without a file, with
  // the random model as the equation.
  OoDesign simulated;
  testsupport::DesignBuilder(simulated).Numeric(2).Responses(1).Runs(4).Build();
  OoSimulation simulation;
  const auto simulate = [](wxWindow* page) {
    if (auto* choice = dynamic_cast<wxRadioButton*>(FindControl(page, kSimSimulateButton))) {
      ClickChoice(choice);
      return true;
    }
    if (wxWindow* random = FindControl(page, kSimRandomModelButton)) {
      wxCommandEvent click(wxEVT_BUTTON, random->GetId());
      click.SetEventObject(random);
      random->GetEventHandler()->ProcessEvent(click);
      return true;
    }
    return false;
  };
  // A file chooser asked for during the walk is answered as cancelled, and
  // noted.
  std::vector<std::string> fileDialogs;
  const FileDialogRunner runnerBefore = SetFileDialogRunner([&fileDialogs](const OoFileDialogRequest& request) {
    fileDialogs.push_back(request.title);
    return OoFileDialogAnswer{};
  });
  const Opening openings[] = {
      {"Contour Level", [&] { EditContourLevel(owner, level); }},
      {"Edit Text (graph label)", [&] { EditGraphLabelWithTitle(owner, text, "Default", "Axis Title"); }},
      {"Edit Text (prompted)", [&] { EditTextWithPrompt(owner, text, "Default", "Name", "Type the name:"); }},
      {"Base Factors", [&] { RunBaseFactorOptionsWindow(4, baseFactors); }},
      {"CCD Options", [&] { RunCCDOptionsDialogWindow(ccd, 0, 3); }},
      {"Preferences", [&] { ShowPreferencesSheet(owner); }, 8},
      {"Evaluation Options", [&] { ShowEvaluationOptions(false); }, 1},
      {"Optimization Options", [&] { ShowOptimizationOptions(); }, 1},
      {"Graph Preferences", [&] { ShowGraphPreferencesSheet(&levels, {&axis}, &lines, owner, false); }, 6},
      {"Surface Graph Preferences", [&] { ShowGraphPreferencesSheet(nullptr, {&axis}, nullptr, owner, true); }, 4},
      {"Effects Graph Preferences", [&] { ShowEffectsGraphPreferences(owner, &axis); }, 5},
      {"Power Options (build)", [&] { RunBuildPowerOptions(owner, normal, arcsine, logit); }, 1},
      {"Power Options (evaluation)", [&] { RunEvalPowerOptions(owner, power, "R1", true); }, 1},
      {"Optimal Build Options", [&] { RunOptimalBuildOptions(owner); }, 1},
      {"Design Wizard", [&] { RunDesignWizard(); }, 3},
      {"Simulation Wizard", [&] { RunSimulationWizardDialog(&simulated, simulation, 0); }, 5, simulate},
  };
  std::vector<HelpPress> listed;
  for (const Opening& opening : openings) {
    SCOPED_TRACE(opening.dialog);
    RecordingHelpViewer viewer;
    std::vector<HelpPress> presses;
    {
      ShownDialogs dialogs([&](wxDialog* dialog) {
        presses = AskEveryHelpOf(
            dialog, viewer, kFrameHelpButtonId,
            std::string("HelpDialogWalk > ") + opening.dialog + " \"" + dialog->GetTitle().utf8_string() + "\"",
            opening.act);
      });
      opening.open();
      EXPECT_EQ(dialogs.shown, 1);
    }
    int pages = 0;
    for (const HelpPress& press : presses) {
      pages += press.where.find(" > ", 18) != std::string::npos ? 1 : 0;
      ASSERT_EQ(press.topics.size(), 1u) << press.where << ": " << press.pressed;
      const int topic = press.topics.front();
      EXPECT_NE(topic, GetPopupHelpTopic(0)) << press.where << ": the default tip";
      const wxString page = books.popups.FindPageById(topic);
      EXPECT_FALSE(page.empty()) << press.where << ": " << press.pressed << ", topic " << topic;
      if (!page.empty()) {
        EXPECT_TRUE(OwnPageLeadingToATask(page, books))
            << press.where << ": " << press.pressed << ", topic " << topic << " shows " << page;
      }
      std::cout << "[ dialog ] " << press.where << ": " << press.pressed << " -> " << wxFileName(page).GetFullName()
                << "\n";
    }
    EXPECT_FALSE(presses.empty()) << "no Help and no F1";
    EXPECT_GE(pages, opening.pages) << "pages";
    EXPECT_TRUE(fileDialogs.empty()) << "a file chooser opened: " << fileDialogs.front();
    fileDialogs.clear();
    // A box of its own (not a sheet) offers its help on a button too.
    if (opening.pages == 0) {
      bool help = false;
      for (const HelpPress& press : presses) help = help || press.pressed == "Help";
      EXPECT_TRUE(help) << "no Help button";
    }
    listed.insert(listed.end(), presses.begin(), presses.end());
  }
  SetFileDialogRunner(runnerBefore);
  AddToWalkList(listed, books.popups);
  for (const PreferencePageRow& row : PreferencePageTable())
    if (row.templateId != kDisplayPrefsTemplate) SetPreferencePageFactory(row.templateId, {});
  wxTheApp->SetTopWindow(topBefore);
  owner->Destroy();
  PumpUntil([] { return false; }, 50);
}
