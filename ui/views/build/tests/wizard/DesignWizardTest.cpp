/*
 * Checks the design wizard on two levels. The first two tests fill a DesignChoices by hand and
 * pass it to BuildWizardResults, with no window involved; the later ones open the sheet through
 * RunDesignWizard and drive it with wx events built in code. There, RunWith installs a start hook
 * that queues the test's steps, the steps act on whichever page is active, and the outcome comes
 * back as an OoDesignWizardResult once the sheet has closed. The control helpers reach the sheet
 * through m_sheet, so they may be called only from within the steps.
 */
#include "builders/plans/WizardDesignOption.h"
#include "document/study/OoDesignWizardResult.h"
#include "testsupport/KeptPictures.h"
#include "ui/toolkit/windows/ControlAppearance.h"
#include "ui/toolkit/dialogs/OoPropertySheet.h"
#include "ui/toolkit/windows/OoWnd.h"
#include "ui/toolkit/tests/ToolkitTestSupport.h"
#include "ui/toolkit/wx/WxPaint.h"
#include "ui/views/build/wizard/DesignChoices.h"
#include "ui/views/build/wizard/DesignWizard.h"
#include "ui/views/build/wizard/DesignWizardPages.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/frame.h>
#include <wx/propdlg.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// ---------------------------------------------------------------- the result

struct ResultCase {
  // Streamed into the expectations, because all rows run through the same loop and a line number
  // alone would not tell which one failed.
  const char* name;
  // Answer indexes, as the rows use them: nature 0 is mixture, 1 factorial, 2 combined; purpose 0
  // is screening, 1 characterization, 2 optimization; hardToChange 0 is yes, 1 no; factorTypes 0
  // is numeric, 1 discrete, 2 categoric, 3 both. The mixture rows carry 2 for hardToChange, and
  // rows whose outcome doesn't turn on the factor types carry 4. Components is -1 outside
  // mixtures.
  int nature, purpose, hardToChange, factorTypes, components;
  WizardDesignOption option;
  // Expected: study, design type, split-plot kind, process, mixture and
  // second mixture order.
  int study, design, subtype, processOrder, mixtureOrder, secondOrder;
};

// The mixture order depends on purpose and component count together: 2, 3 and 5 components give 2,
// -3 and 2 for characterization, while 2, 4 and 5 give 3, -3 and 2 for optimization. The -3 goes
// with the special cubic model that the sheet names for 3 components. An order that a design kind
// doesn't set is expected as -99.
TEST(DesignWizardResults, AnswersGiveTheDesignKind) {
  const std::vector<ResultCase> cases{
      {"mixture characterization, 3", 0, 1, 2, 4, 3, {}, 2, 10, 0, -99, -3, -99},
      {"mixture characterization, 2", 0, 1, 2, 4, 2, {}, 2, 10, 0, -99, 2, -99},
      {"mixture characterization, 5", 0, 1, 2, 4, 5, {}, 2, 10, 0, -99, 2, -99},
      {"mixture screening", 0, 0, 2, 4, 6, {}, 2, 27, 0, -99, -99, -99},
      {"mixture optimization, 2", 0, 2, 2, 4, 2, {}, 2, 10, 0, -99, 3, -99},
      {"mixture optimization, 4", 0, 2, 2, 4, 4, {}, 2, 10, 0, -99, -3, -99},
      {"mixture optimization, 5", 0, 2, 2, 4, 5, {}, 2, 10, 0, -99, 2, -99},
      {"HTC optimization", 1, 2, 0, 4, -1, {}, 3, 10, 1, -99, -99, -99},
      {"HTC screening, numeric", 1, 0, 0, 0, -1, {}, 4, 2, 1, -99, -99, -99},
      {"HTC characterization, discrete", 1, 1, 0, 1, -1, {}, 3, 10, 1, -99, -99, -99},
      {"HTC screening, categoric", 1, 0, 0, 2, -1, {}, 4, 10, 1, -99, -99, -99},
      {"no HTC characterization, categoric", 1, 1, 1, 2, -1, {}, 4, 10, 0, -2, -99, -99},
      {"no HTC optimization, both", 1, 2, 1, 3, -1, {}, 3, 10, 0, 2, -99, -99},
      {"combined screening, HTC", 2, 0, 0, 4, -1, {}, 5, 10, 1, 1, 1, 1},
      {"combined characterization", 2, 1, 1, 4, -1, {}, 5, 10, 0, -2, 2, 2},
      {"combined optimization", 2, 2, 1, 4, -1, {}, 5, 10, 0, 2, 2, 2},
  };
  for (const ResultCase& c : cases) {
    // Both objects are new for each row, so a field that BuildWizardResults leaves alone shows its
    // default and not a value from the row before.
    auto choices = std::make_shared<DesignChoices>();
    choices->nature = c.nature;
    choices->purpose = c.purpose;
    choices->hardToChange = c.hardToChange;
    choices->factorTypes = c.factorTypes;
    choices->componentCount = c.components;
    auto results = std::make_shared<OoDesignWizardResult>();
    BuildWizardResults(choices, results);
    EXPECT_EQ(results->studyType, c.study) << c.name;
    EXPECT_EQ(results->designType, c.design) << c.name;
    EXPECT_EQ(results->subtype, c.subtype) << c.name;
    EXPECT_EQ(results->processModelOrder, c.processOrder) << c.name;
    EXPECT_EQ(results->mixtureModelOrder, c.mixtureOrder) << c.name;
    EXPECT_EQ(results->secondMixtureModelOrder, c.secondOrder) << c.name;
    EXPECT_EQ(results->componentCount, c.nature == 0 ? c.components : -1) << c.name;
    // No row combines nature 1 with no hard-to-change factors and all-numeric ones, the case where
    // a selected option supplies the run count, so it stays at -1.
    EXPECT_EQ(results->runCount, -1) << c.name;
  }
}

// With nature 1, hardToChange 1 and factorTypes 0, the design comes from the looked-up option
// instead of being fixed by the answers. An expected -1 stands where the option brings no value of
// that kind, such as a CCD type for the optimal design.
TEST(DesignWizardResults, AllNumericCopiesTheSelectedOption) {
  struct Case {
    // Runs the user can afford, not the runs expected: a budget of 30 still gives a 28-run design.
    int budget;
    // study, design, factors, full factors, runs, replicates, centre points,
    // lack-of-fit points, CCD type, CCD fraction
    int expected[10];
  };
  const std::vector<Case> cases{
      // 5 factors, 30 runs: the 28-run optimal design (4 replicates, 3 lack-of-fit points).
      {30, {3, 10, 5, 5, 28, 4, -1, 3, -1, -1}},
      // 5 factors, 32 runs: the half-fraction central composite design.
      {32, {3, 7, 5, 5, 32, -1, -1, -1, 2, 1}},
      // 5 factors, 50 runs: the full central composite design.
      {50, {3, 7, 5, 5, 50, -1, -1, -1, 1, 0}},
  };
  for (const Case& c : cases) {
    auto choices = std::make_shared<DesignChoices>();
    choices->nature = 1;
    choices->purpose = 2;
    choices->hardToChange = 1;
    choices->factorTypes = 0;
    choices->selectedOption = LookupOptimizationDesign(5, c.budget);
    choices->answerPath = {"Optimization", "Factorial / RSM"};
    auto r = std::make_shared<OoDesignWizardResult>();
    BuildWizardResults(choices, r);
    // Must keep the order of Case::expected, as the loop below compares the two by index. A field
    // added to one array belongs at the same place in the other, with both sizes and the loop
    // bound raised.
    const int actual[10] = {r->studyType, r->designType,     r->numericFactorCount, r->fullFactorCount,
                            r->runCount,  r->replicateCount, r->centerPointCount,   r->lackOfFitCount,
                            r->ccdType,   r->ccdFraction};
    for (int i = 0; i < 10; ++i) EXPECT_EQ(actual[i], c.expected[i]) << c.budget << " field " << i;
    EXPECT_EQ(r->subtype, 0);
    EXPECT_EQ(r->processModelOrder, -99);
    // The path is joined with two blanks on either side of the sign and nothing after the last
    // answer, unlike the sheet's tracker label, which ends in one.
    EXPECT_EQ(r->choicesText, "Optimization  >  Factorial / RSM");
  }
  // A factorial option hands on its base factors; a resolution IV one its extra-runs flag.
  auto choices = std::make_shared<DesignChoices>();
  choices->nature = 1;
  choices->hardToChange = 1;
  choices->factorTypes = 0;
  // A two-level design on 4 base factors takes 16 runs, and 4 centre points bring it to 20, the
  // whole budget. That is why the full factor count expected below is 4 although 5 factors were
  // asked for.
  choices->selectedOption = LookupCharacterizationDesign(5, 20);  // base 4, 4 centre points
  auto r = std::make_shared<OoDesignWizardResult>();
  BuildWizardResults(choices, r);
  EXPECT_EQ(r->studyType, 4);
  EXPECT_EQ(r->designType, 2);
  EXPECT_EQ(r->fullFactorCount, 4);
  EXPECT_EQ(r->centerPointCount, 4);
  // The same choices and result objects are used again, so the second build has to overwrite what
  // the first one left: the full factor count goes from 4 to 9.
  choices->selectedOption = LookupScreeningDesign(9, 20);  // 20 = 2 * 9 + 2: flag 1
  BuildWizardResults(choices, r);
  EXPECT_EQ(r->designType, 23);
  EXPECT_EQ(r->extraRuns, 1);
  EXPECT_EQ(r->fullFactorCount, 9);
}

// ---------------------------------------------------------------- the sheet

// Blanks and line breaks as one blank: the labels wrap to their width.
std::string Words(const std::string& text) {
  // Extraction with >> skips leading, trailing and repeated white space, so "\nRuns:  28" becomes
  // "Runs: 28" and a text of blanks becomes empty. Expected texts with line breaks go through here
  // as well, so both sides are folded alike.
  std::istringstream in(text);
  std::string word, out;
  while (in >> word) out += (out.empty() ? "" : " ") + word;
  return out;
}

// Holds an owner window for the length of one test, runs the wizard, and offers helpers that read
// and operate the active page. Lookups return null or a plain negative for a missing control,
// while the helpers that act on one assert that it exists.
class DesignWizardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_frame = new wxFrame(nullptr, wxID_ANY, "Owner", wxPoint(0, 0), wxSize(600, 500));
    m_frame->Show();
    PumpUntil([this] { return m_frame->IsShownOnScreen(); });
  }
  void TearDown() override {
    // The hook's lambda captures this fixture, so it must be gone before the fixture is.
    SetDesignWizardStartHook(nullptr);
    m_frame->Destroy();
    // The condition never holds, so this pumps events until the limit runs out. wxWidgets puts off
    // deleting a destroyed top-level window until the event loop gets to it.
    PumpUntil([] { return false; }, 50);
  }
  // Runs the wizard; the steps run once its sheet shows.
  std::shared_ptr<OoDesignWizardResult> RunWith(std::function<void()> steps) {
    // RunDesignWizard doesn't return until the sheet is done, so the steps have to be queued from
    // inside it. The box may not exist yet when the hook is called, hence CallAfter followed by a
    // wait for a visible box.
    SetDesignWizardStartHook([this, steps](OoPropertySheet& sheet) {
      m_sheet = &sheet;
      wxTheApp->CallAfter([this, steps] {
        PumpUntil([this] { return m_sheet->GetBox() != nullptr && m_sheet->GetBox()->IsShownOnScreen(); });
        steps();
        // A failed ASSERT returns from the steps alone and would leave the sheet open, with
        // RunDesignWizard waiting for good. Cancelling here ends such a run; the conditions are
        // for sheets that the steps closed themselves.
        if (m_sheet->GetBox() != nullptr && m_sheet->GetBox()->IsModal()) m_sheet->GetBox()->EndModal(wxID_CANCEL);
      });
    });
    auto result = RunDesignWizard();
    m_sheet = nullptr;
    return result;
  }
  // Looked up anew on each call, because a press of Next or Back changes the active page. The cast
  // is to a reference, so a page of another type throws std::bad_cast.
  OoBuildBasePage& Active() { return dynamic_cast<OoBuildBasePage&>(m_sheet->GetPage(m_sheet->GetActiveIndex())); }
  int ActiveTemplate() { return Active().GetTemplateId(); }
  wxWindow* Control(int id) {
    OoWnd* control = Active().FindControl(id);
    return control != nullptr ? control->GetPeer() : nullptr;
  }
  std::string Label(int id) {
    auto* label = dynamic_cast<wxStaticText*>(Control(id));
    return label != nullptr ? Words(label->GetLabel().utf8_string()) : "<none>";
  }
  // A missing button also counts as not checked.
  bool Checked(int id) {
    auto* radio = dynamic_cast<wxRadioButton*>(Control(id));
    return radio != nullptr && radio->GetValue();
  }
  bool Shown(int id) { return Control(id) != nullptr && Control(id)->IsShown(); }
  // Next, Back, Finish and Cancel belong to the box around the pages, so they are searched there
  // by wx id and not through the active page.
  wxWindow* Button(int id) { return m_sheet->GetBox()->FindWindow(id); }
  // Shown and enabled together. Where a test needs to tell a greyed button from a hidden one, it
  // asks the button directly.
  bool Offered(int id) { return Button(id) != nullptr && Button(id)->IsShown() && Button(id)->IsEnabled(); }
  // Hands the click straight to the event handler, which a disabled button doesn't prevent. A test
  // can therefore check that the sheet itself ignores Finish while it is greyed.
  void Press(int id) {
    wxWindow* button = Button(id);
    ASSERT_NE(button, nullptr) << id;
    wxCommandEvent click(wxEVT_BUTTON, id);
    click.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(click);
    FinishQueuedWork();
  }
  // SetValue changes the radio button without sending an event, so the page would not notice the
  // choice unless the event is sent by hand.
  void Choose(int radioId) {
    auto* radio = dynamic_cast<wxRadioButton*>(Control(radioId));
    ASSERT_NE(radio, nullptr) << radioId;
    radio->SetValue(true);
    // Uses the window's own wx id, since radioId is the id by which the page finds its control.
    wxCommandEvent event(wxEVT_RADIOBUTTON, radio->GetId());
    event.SetEventObject(radio);
    event.SetInt(1);
    radio->GetEventHandler()->ProcessEvent(event);
    FinishQueuedWork();
  }
  // Takes the position in the list, not the number shown: in a list starting at 2, index 3 stands
  // for 5. As with radio buttons, SetSelection sends no event by itself.
  void Select(int listId, int index) {
    auto* list = dynamic_cast<wxChoice*>(Control(listId));
    ASSERT_NE(list, nullptr) << listId;
    list->SetSelection(index);
    wxCommandEvent event(wxEVT_CHOICE, list->GetId());
    event.SetEventObject(list);
    event.SetInt(index);
    list->GetEventHandler()->ProcessEvent(event);
    FinishQueuedWork();
  }
  // Pumps events for a while first so that pending painting is done. The picture isn't compared
  // with anything; the assertion covers only that it could be saved.
  void Picture(const std::string& name) {
    PumpUntil([] { return false; }, 150);
    const std::string path = (m_folder.Path() / name).string();
    ASSERT_TRUE(SaveWindowPng(*m_sheet->GetBox(), path));
    testsupport::KeepPicture(path);
  }

  ScratchFolder m_folder{"design-wizard"};
  wxFrame* m_frame = nullptr;
  // Borrowed from the start hook, and null outside a run.
  OoPropertySheet* m_sheet = nullptr;
};

TEST_F(DesignWizardTest, OptimizationOfFiveNumericFactorsEndsInTheGoalDesign) {
  auto result = RunWith([this] {
    ASSERT_EQ(ActiveTemplate(), kWizardPurposeTemplate);
    EXPECT_EQ(Label(kWizardQuestion), "What is the purpose of your design of experiment (DOE)?");
    EXPECT_FALSE(Offered(wxID_FORWARD));
    // Nothing shows chosen before the user chooses.
    for (int id : {kWizardScreening, kWizardCharacterization, kWizardOptimization}) EXPECT_FALSE(Checked(id)) << id;
    Choose(kWizardOptimization);
    const std::string opening =
        Words("Optimization:\n\n• Requires the most runs per factor, but will give you the most");
    EXPECT_EQ(Label(kWizardInfo).substr(0, opening.size()), opening);
    EXPECT_TRUE(Offered(wxID_FORWARD));
    Press(wxID_FORWARD);
    ASSERT_EQ(ActiveTemplate(), kWizardNatureTemplate);
    EXPECT_EQ(Label(kWizardTracker), "Optimization >");
    EXPECT_FALSE(Offered(wxID_FORWARD));
    EXPECT_TRUE(Offered(wxID_BACKWARD));
    Choose(kWizardFactorialRsm);
    Press(wxID_FORWARD);
    ASSERT_EQ(ActiveTemplate(), kWizardRestrictionTemplate);
    Choose(kWizardHtcNo);
    EXPECT_TRUE(Offered(wxID_FORWARD));
    Press(wxID_FORWARD);
    ASSERT_EQ(ActiveTemplate(), kWizardFactorTypesTemplate);
    // Back and forward again: one "No HTC".
    Press(wxID_BACKWARD);
    ASSERT_EQ(ActiveTemplate(), kWizardRestrictionTemplate);
    // Next is pressed without choosing again, so the page must have kept its answer, and the
    // tracker must not list it twice.
    Press(wxID_FORWARD);
    ASSERT_EQ(ActiveTemplate(), kWizardFactorTypesTemplate);
    EXPECT_EQ(Label(kWizardTracker), "Optimization > Factorial / RSM > No HTC >");
    Choose(kWizardAllNumeric);
    Press(wxID_FORWARD);
    ASSERT_EQ(ActiveTemplate(), kWizardRunsTemplate);
    // Finish is visible on this last page but greyed until a design is chosen, so the two states
    // are checked apart.
    EXPECT_TRUE(Button(wxID_OK)->IsShown());
    EXPECT_FALSE(Button(wxID_OK)->IsEnabled());
    EXPECT_EQ(Label(kWizardInfo), Words("\nSelect the number of factors your design will have, then the number of "
                                        "runs your budget will allow you to perform."));
    EXPECT_EQ(Label(kWizardRecommendedCaption), "Option 1: Recommended based on your chosen goal (Optimization)");
    // 5 factors (entry 3 of 2..30), 20 runs (entry 12 of 8..512).
    Select(kWizardCountList, 3);
    Select(kWizardRunList, 12);
    // 20 runs are too few for the 28-run goal design but enough for the factorial with 16 + 4
    // runs, so the page offers both and warns about each.
    EXPECT_EQ(Label(kWizardInfo), Words("\nResponse Surface Optimal Design with 3 Lack of Fit points and 4 "
                                        "Replicates.\nRuns: 28"));
    EXPECT_EQ(Label(kWizardOverBudget), Words("This recommended design requires more runs than you have entered."));
    EXPECT_TRUE(Shown(kWizardAlternativeInfo));
    EXPECT_EQ(Label(kWizardAlternativeInfo),
              Words("\nRegular Two-Level Factorial Design with 4 additional Center Points.\nRuns: 20"));
    EXPECT_EQ(Label(kWizardInsufficient), "This alternative design is insufficient for optimization.");
    EXPECT_FALSE(Button(wxID_OK)->IsEnabled());
    EXPECT_FALSE(Checked(kWizardRecommendedButton));
    EXPECT_FALSE(Checked(kWizardAlternativeButton));
    // The goals' icons: optimization over option 1, characterization over option 2.
    EXPECT_TRUE(IsControlShown(Active().FindControl(kWizardIcon)));
    EXPECT_TRUE(IsControlShown(Active().FindControl(kWizardAlternativeIcon)));
    Picture("design-wizard-runs-two-options.png");
    // The alternative chosen, then a budget of 30 makes both the same: none stays chosen.
    Choose(kWizardAlternativeButton);
    EXPECT_TRUE(Offered(wxID_OK));
    // Entry 22 is 8 + 22 = 30 runs, enough for the 28-run design. The second option goes away, and
    // the choice made on it must not pass over to the first.
    Select(kWizardRunList, 22);
    EXPECT_FALSE(Shown(kWizardAlternativeInfo));
    EXPECT_FALSE(Shown(kWizardAlternativeButton));
    EXPECT_FALSE(IsControlShown(Active().FindControl(kWizardAlternativeIcon)));
    EXPECT_FALSE(Checked(kWizardRecommendedButton));
    EXPECT_EQ(Label(kWizardOverBudget), "");
    EXPECT_FALSE(Button(wxID_OK)->IsEnabled());
    // Finish while disabled does nothing.
    Press(wxID_OK);
    // Still having a box shows that the press did not close the sheet.
    ASSERT_NE(m_sheet->GetBox(), nullptr);
    Choose(kWizardRecommendedButton);
    EXPECT_TRUE(Offered(wxID_OK));
    Press(wxID_OK);
  });
  // The same design as in the 30-run case of AllNumericCopiesTheSelectedOption, this time reached
  // through the pages. The text at the end records the budget of 30, not the 28 runs of the
  // design.
  EXPECT_EQ(result->studyType, 3);
  EXPECT_EQ(result->designType, 10);
  EXPECT_EQ(result->numericFactorCount, 5);
  EXPECT_EQ(result->runCount, 28);
  EXPECT_EQ(result->replicateCount, 4);
  EXPECT_EQ(result->lackOfFitCount, 3);
  EXPECT_EQ(result->choicesText,
            "Optimization  >  Factorial / RSM  >  No HTC  >  All Numeric  >  5 factors, 30 runs, goal design");
}

// Each answer page: its question, the info before an answer and the info of
// each answer as the user picks it; then the page's answer for going on.
TEST_F(DesignWizardTest, EveryAnswerPageShowsItsQuestionAndEachAnswersInfo) {
  struct PageCase {
    int templateId;
    const char* question;
    // Only the opening is compared, so the rest of the text may change without touching this
    // table.
    const char* unanswered;
    std::vector<std::pair<int, const char*>> answers;  // button, opening of its info
    // This answer decides which page comes next, so it has to lead to the template of the
    // following row, and that of the last row to the runs page.
    int goOn;
  };
  // In the order in which the wizard reaches the pages. The restriction page keeps the same info
  // whatever is answered, so its three texts are equal.
  const std::vector<PageCase> pages{
      {kWizardPurposeTemplate,
       "What is the purpose of your design of experiment (DOE)?",
       "Ultimately, your goal is to discover the optimal factors settings.",
       {{kWizardScreening, "Screening: • Requires the fewest runs"},
        {kWizardOptimization, "Optimization: • Requires the most runs"},
        {kWizardCharacterization, "Characterization: • Requires more runs per factor than screening"}},
       kWizardCharacterization},
      {kWizardNatureTemplate,
       "What type of design do you need?",
       "Select an option to see more details and guidance.",
       {{kWizardMixture, "Mixture: • For components in a formulation"},
        {kWizardCombined, "Combined: • Combination of the two choices above"},
        {kWizardFactorialRsm, "Factorial / RSM: • For continuous numeric or categoric"}},
       kWizardFactorialRsm},
      {kWizardRestrictionTemplate,
       "Do you have any hard-to-change (HTC) factors that cannot be easily randomized?",
       "• An example of a HTC factor is oven temperature;",
       {{kWizardHtcYes, "• An example of a HTC factor is oven temperature;"},
        {kWizardHtcNo, "• An example of a HTC factor is oven temperature;"}},
       kWizardHtcNo},
      {kWizardFactorTypesTemplate,
       "Do you have numeric or categoric factors?",
       "Select an option to see more details and guidance.",
       {{kWizardNumericDiscrete, "All Numeric with Discrete: • Use if all factors are numerical, but"},
        {kWizardAllCategoric, "All Categoric: • Use if all factors have levels"},
        {kWizardNumericCategoric, "Both Numeric and Categoric: • Use if there are both"},
        {kWizardAllNumeric, "All Numeric: • Use if all factors are numerical."}},
       kWizardAllNumeric},
  };
  auto result = RunWith([this, &pages] {
    for (const PageCase& page : pages) {
      ASSERT_EQ(ActiveTemplate(), page.templateId);
      EXPECT_EQ(Label(kWizardQuestion), page.question) << page.templateId;
      const std::string unanswered = Words(page.unanswered);
      EXPECT_EQ(Label(kWizardInfo).substr(0, unanswered.size()), unanswered) << page.templateId;
      for (const auto& [button, opening] : page.answers) {
        Choose(button);
        EXPECT_TRUE(Checked(button)) << button;
        const std::string info = Words(opening);
        EXPECT_EQ(Label(kWizardInfo).substr(0, info.size()), info) << button;
      }
      // In every row this is also the answer tried last, so it is chosen twice in a row. The
      // tracker checked after the loop must still name it once, and none of the other answers
      // tried.
      Choose(page.goOn);
      Press(wxID_FORWARD);
    }
    ASSERT_EQ(ActiveTemplate(), kWizardRunsTemplate);
    EXPECT_EQ(Label(kWizardTracker), "Characterization > Factorial / RSM > No HTC > All Numeric >");
    Press(wxID_CANCEL);
  });
  // Cancel discards the answers given on all four pages.
  EXPECT_EQ(result->studyType, 0);
}

TEST_F(DesignWizardTest, MixtureComponentsFollowThePurpose) {
  auto result = RunWith([this] {
    Choose(kWizardCharacterization);
    Press(wxID_FORWARD);
    Choose(kWizardMixture);
    Press(wxID_FORWARD);
    ASSERT_EQ(ActiveTemplate(), kWizardComponentsTemplate);
    // The lower bound depends on the purpose: 2 here, 6 once the purpose is screening.
    EXPECT_EQ(Label(kWizardRangeText), "components (2 to 24)");
    EXPECT_FALSE(Button(wxID_OK)->IsEnabled());
    EXPECT_EQ(Label(kWizardInfo), "Select the number of components your design will have.");
    // 3 components (entry 1 of 2..24): 3 + 3 + 1 special cubic terms + 10 runs.
    Select(kWizardCountList, 1);
    EXPECT_EQ(Label(kWizardInfo), Words("\nMixture Optimal Design with Special Cubic model order.\nRuns: 17"));
    EXPECT_TRUE(Offered(wxID_OK));
    EXPECT_TRUE(IsControlShown(Active().FindControl(kWizardIcon)));
    Picture("design-wizard-components.png");
    // Back to the purpose, screening instead: the count is cleared.
    Press(wxID_BACKWARD);
    Press(wxID_BACKWARD);
    ASSERT_EQ(ActiveTemplate(), kWizardPurposeTemplate);
    Choose(kWizardScreening);
    Press(wxID_FORWARD);
    // The mixture answer is still in place on the nature page, so Next works without choosing it
    // again.
    Press(wxID_FORWARD);
    ASSERT_EQ(ActiveTemplate(), kWizardComponentsTemplate);
    EXPECT_EQ(Label(kWizardRangeText), "components (6 to 24)");
    // An index kept from before would change its meaning with the list: entry 1 was 3 components
    // in 2..24 but is 7 in 6..24.
    EXPECT_EQ(dynamic_cast<wxChoice*>(Control(kWizardCountList))->GetSelection(), wxNOT_FOUND);
    EXPECT_FALSE(Button(wxID_OK)->IsEnabled());
    // 6 components (entry 0 of 6..24): 3 * 6 + 5 runs.
    Select(kWizardCountList, 0);
    EXPECT_EQ(Label(kWizardInfo), Words("\nMixture Screening Design.\nRuns: 23"));
    EXPECT_EQ(Label(kWizardTracker), "Screening > Mixture >");
    Press(wxID_CANCEL);
  });
  EXPECT_EQ(result->studyType, 0);
  EXPECT_EQ(result->designType, 0);
  EXPECT_EQ(result->choicesText, "");
}

// With hard-to-change factors the optimization design is settled without asking for factor types
// or runs, so the restriction page becomes the last one and Finish takes the place of Next.
TEST_F(DesignWizardTest, HardToChangeOptimizationFinishesAtOnce) {
  auto result = RunWith([this] {
    Choose(kWizardOptimization);
    Press(wxID_FORWARD);
    Choose(kWizardFactorialRsm);
    Press(wxID_FORWARD);
    // Before an answer it is still open whether this page is the last, so Finish must not be
    // available yet.
    EXPECT_FALSE(Offered(wxID_OK));
    Choose(kWizardHtcYes);
    EXPECT_TRUE(Offered(wxID_OK));
    EXPECT_FALSE(Button(wxID_FORWARD)->IsShown());
    Press(wxID_OK);
  });
  // The same values as the "HTC optimization" row of the results table, where subtype 1 is the
  // split-plot kind.
  EXPECT_EQ(result->studyType, 3);
  EXPECT_EQ(result->designType, 10);
  EXPECT_EQ(result->subtype, 1);
  EXPECT_EQ(result->choicesText, "Optimization  >  Factorial / RSM  >  HTC");
}

}  // namespace
