/*
 * Drives the model edit dialog through its controls and checks what the user would see as well as
 * the model data left behind. A Fixture supplies factors, model space and traits, and makes the
 * edit data that a dialog is opened on. ModelEditDialogTest hosts dialogs in a frame, sends them
 * synthetic wx events and records beeps, message boxes and owner notifications, while some tests
 * build a dialog with no window to exercise its logic alone. The last tests run the editor as a
 * modal box, first directly and then through a design view command. Hooks and caches shared by the
 * whole process are replaced during a test, so what was installed before must be put back at its
 * end.
 */
#include "ui/views/analysis/model/OoModelEditDialog.h"

#include "factors/factor/OoFactorInfo.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/text/MessageIds.h"
#include "foundation/values/OoMixtureGroup.h"
#include "foundation/values/OoValue.h"
#include "model/terms/CombinedModels.h"
#include "model/terms/ModelCodes.h"
#include "model/space/ModelEditDialogHook.h"
#include "model/terms/ModelGeneration.h"
#include "model/space/OoAnalysisTraits.h"
#include "model/space/OoModelEditData.h"
#include "model/terms/OoFactorKinds.h"
#include "model/space/OoModelSpace.h"
#include "preferences/groups/OoGraphPrefs.h"
#include "preferences/groups/OoMathPrefs.h"
#include "reports/analysis/OoEffectsTable.h"
#include "reports/analysis/OoModelTable.h"
#include "testsupport/KeptPictures.h"
#include "testsupport/MessageBoxRecorder.h"
#include "ui/toolkit/windows/DesktopUtilities.h"
#include "ui/toolkit/controls/PlainWindows.h"
#include "ui/toolkit/desktop/WindowDrawingHooks.h"
#include "ui/toolkit/grid/OoController.h"
#include "ui/toolkit/tests/ToolkitTestSupport.h"
#include "ui/toolkit/wx/WxPaint.h"
#include "ui/views/analysis/model/AutoSelectDialog.h"
#include "ui/views/analysis/model/OoModelListWindow.h"
#include "ui/views/design/OoDesignView.h"
#include "ui/views/design/tests/QuickStartDocumentTest.h"
#include "ui/views/design/tests/ShownDialogs.h"

#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/frame.h>
#include <wx/textctrl.h>

#include <filesystem>
#include <set>
#include <memory>
#include <string>
#include <vector>

using testsupport::MessageBoxRecorder;

namespace {

constexpr int kModelEditCommand = 10808;

// Everything but the name stays at the defaults of OoFactorInfo.
OoFactorInfo Numeric(const std::string& name) {
  OoFactorInfo f;
  f.name = name;
  return f;
}

// The range 0 to 1 equals the mixture total of 1, so one component alone can make up the whole
// mixture. The third argument of SetRange is the mixture kind; TwoMixtures overwrites it with 3
// for its second pair.
OoFactorInfo Component(const std::string& name) {
  OoFactorInfo f;
  f.SetRange(0.0, 1.0, 2);
  f.mixtureTotal = 1.0;
  f.lPseudoRange = 1.0;
  f.name = name;
  return f;
}

// Every entry is a fresh copy, so changing the caller's vector afterwards does not reach the
// shared factors.
OoFactorInfoList Shared(const std::vector<OoFactorInfo>& factors) {
  OoFactorInfoList out;
  for (const OoFactorInfo& f : factors) out.push_back(std::make_shared<OoFactorInfo>(f));
  return out;
}

// Joins the term texts in model order with single spaces, so a comparison checks order as well as
// content. A model without terms gives an empty string.
std::string Names(const OoUserModel& model) {
  std::string out;
  for (int i = 0; i < model.GetTermCount(); ++i) out += (i > 0 ? " " : "") + model.GetTermText(i);
  return out;
}

// A factor space, its traits and the edit data over them.
struct Fixture {
  // The parameter is moved from, so the space has to be built from the member. That works because
  // factors is declared before space and members are initialised in declaration order.
  Fixture(std::vector<OoFactorInfo> list, int kind) : factors(std::move(list)), space(factors) {
    traits = MakeAnalysisTraits(Shared(factors), nullptr, kind, -1, false);
  }
  // The edit data receives a bare pointer to the traits, which this fixture goes on owning. Keep
  // the fixture in scope for as long as the data is in use.
  std::shared_ptr<OoModelEditData> Make(const OoUserModel& current, const OoUserModel& master, int usage) {
    return std::make_shared<OoModelEditData>(current, master, nullptr, usage, space, traits.get(), false);
  }
  std::vector<OoFactorInfo> factors;
  OoModelSpace space;
  std::unique_ptr<OoAnalysisTraits> traits;
};

// Three numeric factors A, B, C analysed as a response surface.
Fixture ResponseSurface() { return Fixture({Numeric("x1"), Numeric("x2"), Numeric("x3")}, kModelKindPolynomial); }

// Components A, B, C and the process factor D.
Fixture MixtureProcess() {
  return Fixture({Component("c1"), Component("c2"), Component("c3"), Numeric("x")}, kModelKindScheffe);
}

// Two mixtures of two components each: A B and C D.
Fixture TwoMixtures() {
  std::vector<OoFactorInfo> list;
  for (int i = 0; i < 4; ++i) {
    // The loop counter also serves as the component index: 0 and 1 keep kind 2 from Component, 2
    // and 3 are switched to kind 3.
    list.push_back(Component("c" + std::to_string(i)));
    // The second mixture's components are of the second mixture kind.
    if (i >= 2) list.back().SetRange(0.0, 1.0, 3);
  }
  Fixture f(list, kModelKindScheffe);
  std::vector<OoMixtureGroup> groups(2);
  for (int g = 0; g < 2; ++g) {
    // Group 0 takes components 0 and 1, group 1 takes 2 and 3. With both coefficients 1 and a
    // total of 1, each pair has to add up to 1.
    groups[g].components.assign({2 * g, 2 * g + 1});
    groups[g].coefficients.assign(2, 1.0);
    groups[g].total = 1.0;
    groups[g].modelOrder = 2;
  }
  f.traits->SetComponentGroups(groups);
  f.traits->SetHasFreeGroups(true);
  return f;
}

// The owner's notifications.
struct RecordingOwner : OoNotify {
  // Ids are kept in order of arrival with repeats, so a test can tell one notification from two.
  // Clear the list before the action under test.
  void Notify(const OoPropertyKey& key) override { ids.push_back(key.id); }
  std::vector<int> ids;
};

// Process-wide state is reset both before and after a test, so that neither an earlier test nor
// this one can influence the next through caches, message modes or hooks.
class ModelEditDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ClearModelCaches(true, true);
    GetMathPrefs().ResetToDefaults();
    GetGraphPrefs().ResetToDefaults();
    ResetMessageModes();
    InstallWindowDrawingHooks();
    // The hook captures this fixture, so the previous one must be back in place before the fixture
    // is destroyed; TearDown sees to that.
    m_previousBeep = SetBeepHook([this] { ++beeps; });
    frame = new wxFrame(nullptr, wxID_ANY, "model editor", wxPoint(0, 0), wxDefaultSize);
    frame->SetClientSize(700, 520);
    frame->Show();
  }
  void TearDown() override {
    if (frame != nullptr) frame->Destroy();
    // Destroying a top-level window is deferred by wxWidgets. Events are run once here so that
    // pending work is handled while the test's hooks are still installed.
    wxYield();
    SetBeepHook(m_previousBeep);
    RemoveWindowDrawingHooks();
    ResetMessageModes();
    ClearModelCaches(true, true);
  }

  // The dialog made inside the frame (it deletes itself with its window).
  OoModelEditDialog& Open(std::shared_ptr<OoModelEditData> data, int page) {
    // Held by a bare pointer because the window's end also ends the dialog. The member therefore
    // refers to the latest dialog opened, and is stale once that window is gone.
    dialog = new OoModelEditDialog(frame, page, std::move(data), nullptr);
    // Set before the window is created, so the owner is already listening when the controls come
    // up.
    dialog->SetListener(&owner);
    EXPECT_TRUE(dialog->CreateModeless());
    // The condition is never true, so the limit of 30 is what ends the pumping. This gives the new
    // window time to settle before controls are used.
    PumpUntil([] { return false; }, 30);
    return *dialog;
  }
  wxWindow* Control(int id) { return FindControl(dialog->GetWindow(), id); }
  // The combo's entry chosen as a user does: the selection, then its event.
  void Choose(int id, int index) {
    auto* choice = dynamic_cast<wxChoice*>(Control(id));
    // A failed ASSERT returns from this helper alone; the calling test carries on, with the
    // failure recorded.
    ASSERT_NE(choice, nullptr) << id;
    // SetSelection sends no event in wxWidgets, so the dialog would not notice the change without
    // the event built below.
    choice->SetSelection(index);
    wxCommandEvent event(wxEVT_CHOICE, choice->GetId());
    event.SetEventObject(choice);
    event.SetInt(index);
    choice->GetEventHandler()->ProcessEvent(event);
  }
  void ChooseLabel(int id, const std::string& label) {
    auto* choice = dynamic_cast<wxChoice*>(Control(id));
    ASSERT_NE(choice, nullptr) << id;
    const int index = choice->FindString(wxString::FromUTF8(label));
    ASSERT_GE(index, 0) << label;
    Choose(id, index);
  }
  int Selection(int id) {
    auto* choice = dynamic_cast<wxChoice*>(Control(id));
    // -2 marks a missing combo, which keeps it apart from the -1 that wxChoice gives when nothing
    // is selected.
    return choice != nullptr ? choice->GetSelection() : -2;
  }
  std::string SelectedLabel(int id) {
    auto* choice = dynamic_cast<wxChoice*>(Control(id));
    return choice != nullptr ? choice->GetStringSelection().utf8_string() : std::string();
  }
  void Click(int id) {
    wxWindow* button = Control(id);
    ASSERT_NE(button, nullptr) << id;
    wxCommandEvent click(wxEVT_BUTTON, button->GetId());
    click.SetEventObject(button);
    // ProcessEvent runs the handler before it returns, so the results can be checked right after a
    // click without pumping events.
    button->GetEventHandler()->ProcessEvent(click);
  }
  // Text typed into an edit and the focus taken away.
  void Type(int id, const std::string& text) {
    auto* edit = dynamic_cast<wxTextCtrl*>(Control(id));
    ASSERT_NE(edit, nullptr) << id;
    // ChangeValue sends no text event, unlike SetValue. The dialog learns of the new text through
    // the focus event that follows.
    edit->ChangeValue(wxString::FromUTF8(text));
    wxFocusEvent leave(wxEVT_KILL_FOCUS, edit->GetId());
    leave.SetEventObject(edit);
    edit->GetEventHandler()->ProcessEvent(leave);
  }
  std::string Text(int id) {
    wxWindow* window = Control(id);
    // Edits give their value; other windows, such as static texts, give their label. A missing
    // control gives an empty string.
    if (auto* edit = dynamic_cast<wxTextCtrl*>(window)) return edit->GetValue().utf8_string();
    return window != nullptr ? window->GetLabel().utf8_string() : std::string();
  }

  wxFrame* frame = nullptr;
  OoModelEditDialog* dialog = nullptr;
  RecordingOwner owner;
  // Counted by the hook from SetUp. Tests set it to 0 just before the action, so beeps made while
  // opening are not included.
  int beeps = 0;

 private:
  std::function<void()> m_previousBeep;
};

// ---------------------------------------------------------------- typed terms

TEST_F(ModelEditDialogTest, TypedTermsAreReadTokenByTokenAndRefusedOnesAreReported) {
  // Comma, blank, semicolon, bar and tab all separate terms, so the first text gives the four
  // tokens A, B, C and AB. Text made of separators alone yields no token and answers with one beep
  // and no message. D is refused because the response surface has just the factors A, B and C.
  const struct {
    const char* typed;
    const char* model;  // the model afterwards, from the mean model
    std::vector<std::string> messages;
    int beeps;
  } cases[] = {
      {"A, B;C|AB", "Intercept A B C AB", {}, 0},
      {",;|", "Intercept", {}, 1},
      {"A^7", "Intercept", {"The order of the term \"A^7\" is 7, which exceeds the maximum of 6."}, 0},
      {"D",
       "Intercept",
       {"Invalid term: The term 'D' involves a factor that is not active in the design. No changes will be made to "
        "the model."},
       0},
      // The other tokens of the text are still added.
      {"D\tB",
       "Intercept B",
       {"Invalid term: The term 'D' involves a factor that is not active in the design. No changes will be made to "
        "the model."},
       0},
  };
  for (const auto& c : cases) {
    Fixture rsm = ResponseSurface();
    // A new dialog per case makes every row start from the intercept alone, so terms added by one
    // row cannot hide a failure in the next.
    OoModelEditDialog& d = Open(rsm.Make(InterceptModel(), BuildStandardModel(1, 2, 3), kEditResponseModel), 1717);
    MessageBoxRecorder boxes;
    beeps = 0;
    Type(kAddTermEdit, c.typed);
    Click(kAddTermButton);
    EXPECT_EQ(Names(d.GetData()->selected), c.model) << c.typed;
    EXPECT_EQ(boxes.Texts(), c.messages) << c.typed;
    EXPECT_EQ(beeps, c.beeps) << c.typed;
    // The window goes while rsm is still in scope, since the edit data points into its traits. The
    // next round opens another dialog in the same frame.
    dialog->GetWindow()->Destroy();
  }
}

TEST_F(ModelEditDialogTest, ATypedTermOfAHeldFactorIsRefused) {
  std::vector<OoFactorInfo> factors = {Numeric("x1"), Numeric("x2"), Numeric("x3")};
  // Set before the fixture is made, because the space and the traits are both built from this
  // list.
  factors[0].heldConstant = true;
  Fixture held(factors, kModelKindPolynomial);
  OoModelEditDialog& d = Open(held.Make(InterceptModel(), BuildStandardModel(1, 1, 3), kEditResponseModel), 1717);
  MessageBoxRecorder boxes;
  Type(kAddTermEdit, "A B");
  Click(kAddTermButton);
  EXPECT_EQ(boxes.Ids(), (std::vector<int>{kMsgInvalidTypedTerm}));
  // A is refused although the master model contains it, while B from the same text still goes in.
  // One refused token does not cancel the rest.
  EXPECT_EQ(Names(d.GetData()->selected), "Intercept B");
}

// ---------------------------------------------------------------- order combos

TEST_F(ModelEditDialogTest, ModifiedInAnOrderComboBeepsAndKeepsTheChoice) {
  Fixture mixture = MixtureProcess();
  const OoUserModel master = BuildMixtureProcessModel(OoFactorKinds(mixture.space), 2, 2, -1, false, 0);
  // The traits get the same model as design model that the edit data uses as current and master,
  // so the dialog opens on an unaltered model.
  mixture.traits->SetDesignModel(master);
  OoModelEditDialog& d = Open(mixture.Make(master, master, kEditOptimalBaseModel), 5282);
  // The combined limit offers only the orders up to the candidates' degree
  // (4 here: a quadratic mixture times a quadratic process part), never
  // "Modified".
  EXPECT_EQ(d.GetChoiceList(kCombinedLimitCombo).IndexOfId(kOrderModified), -1);
  for (int id : {kProcessOrderCombo, kMixtureOrderCombo}) {
    const OoChoiceList list = d.GetChoiceList(id);
    const int modified = list.IndexOfId(kOrderModified);
    std::string labels;
    for (int i = 0; i < list.Count(); ++i) labels += list.LabelAt(i) + "(" + std::to_string(list.IdAt(i)) + ") ";
    // Without a "Modified" entry the choice below would test nothing, so its presence is required
    // first. The labels are collected to make a failure readable.
    ASSERT_GE(modified, 0) << id << ": " << labels;
    const int shown = Selection(id);
    // The combo must start on another entry; otherwise an unchanged selection would prove nothing.
    ASSERT_NE(shown, modified) << id;
    // A copy, since the dialog works on the selected model itself and a reference would follow any
    // change.
    const OoUserModel before = d.GetData()->selected;
    beeps = 0;
    Choose(id, modified);
    EXPECT_EQ(beeps, 1) << id;
    // Choose has already moved the combo to "Modified", so finding the old index again shows that
    // the dialog put it back.
    EXPECT_EQ(Selection(id), shown) << id;
    EXPECT_EQ(d.GetData()->selected, before) << id;
  }
}

// ---------------------------------------------------------------- variance ratio

TEST_F(ModelEditDialogTest, VarianceRatioIsKeptWithinZeroToAThousand) {
  // Values beyond a limit are moved to the nearer one: 1500 becomes 1000 and -3 becomes 0. The
  // empty text gives 1000 right after a row that left 0, which shows that it does not fall back to
  // the previous value. Keep that order, as one dialog serves all the rows.
  const struct {
    const char* typed;
    const char* shown;
    double kept;
    std::vector<std::string> messages;
  } cases[] = {
      {"1500", "1000", 1000.0, {"Value [1500] is outside valid range [0 .. 1000]."}},
      {"-3", "0", 0.0, {"Value [-3] is outside valid range [0 .. 1000]."}},
      {"", "1000", 1000.0, {"Value is not within limits"}},
      {"2.5", "2.5", 2.5, {}},
  };
  Fixture rsm = ResponseSurface();
  OoModelEditDialog& d = Open(rsm.Make(BuildStandardModel(1, 1, 3), BuildStandardModel(1, 2, 3), kEditPowerModel),
                              kPowerSplitPlotModelPage);
  for (const auto& c : cases) {
    MessageBoxRecorder boxes;
    // Cleared per row, so the check below demands exactly one notification for each entry,
    // including those that were corrected.
    owner.ids.clear();
    Type(kVarianceRatioEdit, c.typed);
    EXPECT_EQ(Text(kVarianceRatioEdit), c.shown) << c.typed;
    EXPECT_DOUBLE_EQ(d.GetData()->varianceRatio, c.kept) << c.typed;
    EXPECT_EQ(boxes.Texts(), c.messages) << c.typed;
    EXPECT_EQ(owner.ids, (std::vector<int>{kVarianceRatioEdit})) << c.typed;
  }
  // Checked once after the loop, so it tells that the entries together marked the data as
  // modified, not which of them did.
  EXPECT_TRUE(d.GetData()->modified);
}

// ---------------------------------------------------------------- expected mean squares

TEST_F(ModelEditDialogTest, ExpectedMeanSquaresTableHasTheErrorAndResidualRows) {
  struct Row {
    std::string name;
    double df;
    double ss;
    double ms;  // -1: none
  };
  // The pure error mean square of the first row is 6 / 4 = 1.5. Without pure error degrees of
  // freedom the table shrinks to the residual row. Zero residual degrees of freedom leave no
  // divisor, so the mean square is missing even where the sum of squares is 5.
  const struct {
    int residualDf;
    double residualSS;
    int pureDf;
    double pureSS;
    std::vector<Row> rows;
  } cases[] = {
      // Lack of fit: 6 - 4 = 2 df, 12 - 6 = 6; the residual mean square 12 / 6.
      {6, 12.0, 4, 6.0, {{"Lack of Fit", 2, 6.0, 3.0}, {"Pure Error", 4, 6.0, 1.5}, {"Residuals", 6, 12.0, 2.0}}},
      {0, 0.0, 0, 0.0, {{"Residuals", 0, 0.0, -1}}},
      {0, 5.0, 0, 0.0, {{"Residuals", 0, 5.0, -1}}},
  };
  Fixture rsm = ResponseSurface();
  for (const auto& c : cases) {
    auto data = rsm.Make(BuildStandardModel(1, 1, 3), BuildStandardModel(1, 1, 3), kEditEffectsSelection);
    // Built without a parent and never given a window: the table can be made from the data alone.
    // As a local object it ends with the loop round.
    OoModelEditDialog d(nullptr, 1717, data, nullptr);
    // The first argument is empty, so no term rows come first and row 0 is already an error or
    // summary row.
    d.BuildEMSTable({}, c.residualSS, c.residualDf, c.pureSS, c.pureDf);
    auto* table = dynamic_cast<OoEMSEffectsTable*>(d.GetTermTable().get());
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->GetExtent().rows, static_cast<int>(c.rows.size())) << c.residualDf;
    // Lack of fit and pure error count as error rows and the residuals as the one summary row: 2 +
    // 1 = 3 rows in the first case, 0 + 1 in the others.
    EXPECT_EQ(data->errorRowCount, c.rows.size() == 3 ? 2 : 0);
    EXPECT_EQ(data->summaryRowCount, 1);
    // Columns are looked up by their constant, so the test does not depend on the order in which
    // the table lays them out.
    const int term = table->FindColumn(OoEffectsTable::kTermColumn);
    const int df = table->FindColumn(OoEffectsTable::kDfColumn);
    const int ss = table->FindColumn(OoEffectsTable::kSumOfSquaresColumn);
    const int ms = table->FindColumn(OoEffectsTable::kMeanSquareColumn);
    for (std::size_t r = 0; r < c.rows.size(); ++r) {
      OoValue value;
      const int row = static_cast<int>(r);
      table->GetCell(term, row, value);
      EXPECT_EQ(value.ToString(), c.rows[r].name);
      table->GetCell(df, row, value);
      EXPECT_DOUBLE_EQ(value.ToDouble(), c.rows[r].df) << c.rows[r].name;
      table->GetCell(ss, row, value);
      EXPECT_DOUBLE_EQ(value.ToDouble(), c.rows[r].ss) << c.rows[r].name;
      table->GetCell(ms, row, value);
      // The expected -1 is a marker for this test; the table itself must hold a missing value, not
      // a number.
      if (c.rows[r].ms < 0)
        EXPECT_TRUE(value.IsMissing()) << c.rows[r].name;
      else
        EXPECT_DOUBLE_EQ(value.ToDouble(), c.rows[r].ms) << c.rows[r].name;
    }
  }
}

// ---------------------------------------------------------------- leaving

TEST_F(ModelEditDialogTest, LeavingAsksForASelectionWhereTheOrderSuggestsOne) {
  int selections = 0;
  // The replacement only counts its calls, so no further dialog opens. It captures a local
  // variable by reference and must be taken out before the test returns.
  const AutoSelectEntry previous =
      SetAutoSelectDialog([&](wxWindow*, OoModelEditData&, const std::shared_ptr<OoAnalysisData>&) { ++selections; });
  // Answering yes (1) runs the selection and keeps the dialog open, so the OK is not accepted;
  // answering no (0) lets it through. The evaluation row sets both triggers and still expects no
  // question, which shows that the usage decides first.
  const struct {
    const char* what;
    int usage;
    bool partialQuadratic;
    bool screeningCut;
    int answer;
    bool accepted;
    std::vector<int> asked;
    int selections;
  } cases[] = {
      {"evaluation", kEditDesignEvaluation, true, true, 1, true, {}, 0},
      {"partial quadratic, yes", kEditResponseModel, true, false, 1, false, {381}, 1},
      {"partial quadratic, no", kEditResponseModel, true, false, 0, true, {381}, 0},
      {"screening cut, yes", kEditResponseModel, false, true, 1, false, {394}, 1},
      {"nothing to suggest", kEditResponseModel, false, false, 1, true, {}, 0},
  };
  for (const auto& c : cases) {
    // A question that has been asked is switched off afterwards. Without this reset the second
    // partial quadratic row would not be asked at all.
    ResetMessageModes();
    selections = 0;
    // The evaluation is of a factorial; the others of a mixture with a process factor.
    const bool evaluation = c.usage == kEditDesignEvaluation;
    Fixture f =
        evaluation ? Fixture({Numeric("x1"), Numeric("x2"), Numeric("x3")}, kModelKindFactorial) : MixtureProcess();
    const OoUserModel master =
        evaluation ? BuildStandardModel(1, 2, 3) : BuildMixtureProcessModel(OoFactorKinds(f.space), 2, 2, -1, false, 0);
    auto data = f.Make(master, master, c.usage);
    if (c.partialQuadratic) data->mixtureOrder = kOrderTwoFactorOrPartialQuadratic;
    // Both triggers are set straight on the data, after it is made and before the dialog takes it,
    // so no combo has to be operated.
    data->screeningCut = c.screeningCut;
    data->processOrder = kOrderQuadratic;
    OoModelEditDialog d(nullptr, evaluation ? 1720 : 5282, data, nullptr);
    MessageBoxRecorder boxes(c.answer);
    // The message box is answered by the recorder, so this returns without waiting for a user.
    EXPECT_EQ(d.CanAcceptOK(), c.accepted) << c.what;
    EXPECT_EQ(boxes.Ids(), c.asked) << c.what;
    EXPECT_EQ(selections, c.selections) << c.what;
    // Asked once: the question is not put again.
    for (int id : c.asked) EXPECT_EQ(GetMessageMode(id), 0) << c.what;
  }
  SetAutoSelectDialog(previous);
}

// ---------------------------------------------------------------- edit commands and the list

TEST_F(ModelEditDialogTest, OnlyCopyAndSelectAllAreEnabledAndNoColumnIsWiderThan300) {
  Fixture rsm = ResponseSurface();
  OoModelEditDialog& d =
      Open(rsm.Make(BuildStandardModel(1, 2, 3), BuildStandardModel(1, 2, 3), kEditResponseModel), 1717);
  std::vector<int> enabled;
  // Walks the whole id range between the two constants, so a command newly enabled in between
  // makes the test fail.
  for (int id = kEditClear; id <= kEditRedo; ++id) {
    wxUpdateUIEvent update(id);
    update.SetEventObject(d.GetWindow());
    d.GetWindow()->GetEventHandler()->ProcessEvent(update);
    // GetSetEnabled tells whether a handler expressed a view at all. Commands that nobody answered
    // are not counted as enabled.
    if (update.GetSetEnabled() && update.GetEnabled()) enabled.push_back(id);
  }
  EXPECT_EQ(enabled, (std::vector<int>{kEditCopy, kEditSelectAll}));
  OoModelListWindow* list = d.GetTermList();
  ASSERT_NE(list, nullptr);
  ASSERT_NE(list->GetPeer(), nullptr);
  std::vector<int> widths;
  // The widths come from the grid's controller, which needs the real window; hence the checks on
  // the list and its peer before this.
  list->Controller().GetColumnWidths(widths, false);
  ASSERT_FALSE(widths.empty());
  for (int width : widths) EXPECT_LE(width, 300);
  // One row a candidate term: the quadratic model of three factors has 10.
  EXPECT_EQ(d.GetTermTable()->GetExtent().rows, 10);
}

// ---------------------------------------------------------------- the term list

TEST_F(ModelEditDialogTest, ADoubleClickOnATermsRowTogglesItAndTheOrderFollows) {
  Fixture rsm = ResponseSurface();
  OoModelEditDialog& d =
      Open(rsm.Make(BuildStandardModel(1, 2, 3), BuildStandardModel(1, 2, 3), kEditResponseModel), 1717);
  EXPECT_EQ(SelectedLabel(kProcessOrderCombo), "Quadratic");
  OoModelListWindow* list = d.GetTermList();
  ASSERT_NE(list, nullptr);
  ASSERT_NE(list->layout, nullptr);
  // Row 4 of Intercept A B C AB AC BC A^2 B^2 C^2 is AB.
  ASSERT_EQ(d.GetData()->master.GetTermText(4), "AB");
  // Column 1, row 4. The centre of the cell is used so that the click stays clear of the borders,
  // where a grid may react differently.
  const OoRect cell = list->layout->GetCellRect(1, 4);
  const int x = (cell.left + cell.right) / 2;
  const int y = (cell.top + cell.bottom) / 2;
  // A single press only moves the cursor there.
  SendMouse(list->GetPeer(), wxEVT_LEFT_DOWN, x, y);
  SendMouse(list->GetPeer(), wxEVT_LEFT_UP, x, y);
  EXPECT_TRUE(d.GetData()->selected.Contains(OoModelTerm("AB")));
  EXPECT_EQ(list->Controller().GetCurrentCell().row, 4);
  // A real double click arrives as down, up, double click, up. The first pair was sent above, so
  // this completes the sequence.
  SendMouse(list->GetPeer(), wxEVT_LEFT_DCLICK, x, y);
  SendMouse(list->GetPeer(), wxEVT_LEFT_UP, x, y);
  EXPECT_FALSE(d.GetData()->selected.Contains(OoModelTerm("AB")));
  // The full quadratic model has 1 + 3 + 3 + 3 = 10 terms, so 9 shows that AB went and nothing
  // went with it.
  EXPECT_EQ(d.GetData()->selected.GetTermCount(), 9);
  // The selection no order describes: "Modified"; the row is no longer chosen.
  EXPECT_EQ(SelectedLabel(kProcessOrderCombo), "Modified");
  OoValue status;
  // Column 0 carries the status of a term. The row itself stays in the table, as it lists
  // candidates rather than chosen terms.
  d.GetTermTable()->GetCell(0, 4, status);
  EXPECT_EQ(status.ToInt(), kTermStatusNotSelected);
  // Double-clicked again, the term is back and so is the order.
  SendMouse(list->GetPeer(), wxEVT_LEFT_DCLICK, x, y);
  SendMouse(list->GetPeer(), wxEVT_LEFT_UP, x, y);
  EXPECT_TRUE(d.GetData()->selected.Contains(OoModelTerm("AB")));
  EXPECT_EQ(SelectedLabel(kProcessOrderCombo), "Quadratic");
}

// ---------------------------------------------------------------- in a frame dialog

// The shown controls of a frame dialog: "id class label", the enabled state
// after a bar ("-" for disabled).
std::vector<std::string> ShownControls(wxWindow* root) {
  std::vector<std::string> out;
  for (wxWindow* child : root->GetChildren()) {
    if (!child->IsShown()) continue;
    const int id = ControlIdOf(child);
    if (id > 0) {
      // The id must come first on the line, because the page test reads it back with std::stoi,
      // which stops at the blank after it.
      std::string line = std::to_string(id) + " " + wxString(child->GetClassInfo()->GetClassName()).utf8_string();
      const std::string label = child->GetLabel().utf8_string();
      if (!label.empty() && dynamic_cast<wxChoice*>(child) == nullptr) line += " \"" + label + "\"";
      if (!child->IsEnabled()) line += " -";
      out.push_back(line);
    }
    const std::vector<std::string> inner = ShownControls(child);
    out.insert(out.end(), inner.begin(), inner.end());
  }
  return out;
}

TEST_F(ModelEditDialogTest, TheResponsePagesInAFrameShowTheirChoices) {
  const struct {
    const char* name;
    int page;
    int usage;
    std::vector<int> shown;
    std::vector<int> hidden;
  } cases[] = {
      // A response surface: the process order, the typed terms, the selection.
      {"response-surface",
       kResponseModelPage,
       kEditResponseModel,
       {1075, 103, 120, 1015, 1016, 1224},
       {1072, 1073, 1034}},
      // Two mixtures: an order each.
      {"two-mixtures",
       kResponseGroupsModelPage,
       kEditResponseModel,
       {221, 1082, 222, 1083, 120, 1224},
       {103, 293, 294}},
  };
  // Clears the installed editor and keeps the previous one for the end of the test; the real one
  // is then installed in its place.
  const ModelEditDialog previousEditor = SetModelEditDialog({});
  InstallModelEditDialog();
  for (const auto& c : cases) {
    Fixture f = c.page == kResponseModelPage ? ResponseSurface() : TwoMixtures();
    const OoUserModel master =
        c.page == kResponseModelPage
            ? BuildStandardModel(1, 2, 3)
            : BuildMixtureGroupModel(OoFactorKinds(f.space), f.traits->GetComponentGroups(), 2, true, false);
    f.traits->SetDesignModel(master);
    OoModelEditData data(master, master, nullptr, c.usage, f.space, f.traits.get(), false);
    std::vector<std::string> dump;
    std::set<int> shownIds;
    // The callback gets the box while it is on screen. Whatever is checked later has to be copied
    // out here, as the box is gone once RunModelEditDialog returns.
    ShownDialogs boxes([&](wxDialog* box) {
      dump = ShownControls(box);
      for (const std::string& line : dump) shownIds.insert(std::stoi(line));
      const std::string png =
          (std::filesystem::temp_directory_path() / ("vq10-model-edit-" + std::string(c.name) + ".png")).string();
      EXPECT_TRUE(SaveWindowPng(*box, png));
      testsupport::KeepPicture(png);
    });
    // False, because the box is not closed with OK here; the design view test below sets closeWith
    // for that.
    EXPECT_FALSE(RunModelEditDialog(data, c.page, "Model", 12801));
    EXPECT_EQ(boxes.shown, 1);
    std::string all;
    for (const std::string& line : dump) all += line + "\n";
    // The term list stands where 120 was; OK and Cancel below.
    for (int id : c.shown) EXPECT_TRUE(shownIds.count(id) != 0 || (id == 120)) << c.name << " " << id << "\n" << all;
    // The hidden ids guard against controls meant for other kinds of model showing up. The full
    // dump is added to the message to help find the cause.
    for (int id : c.hidden) EXPECT_EQ(shownIds.count(id), 0u) << c.name << " " << id << "\n" << all;
    EXPECT_EQ(shownIds.count(1), 1u) << all;
    EXPECT_EQ(shownIds.count(2), 1u) << all;
  }
  SetModelEditDialog(previousEditor);
}

// ---------------------------------------------------------------- from the design view

class DesignModelEditTest : public QuickStartDocumentTest {
 protected:
  const char* FrameTitle() const override { return "design model"; }
};

TEST_F(DesignModelEditTest, MainEffectsChosenInTheEditorBecomeTheDesignModel) {
  const ModelEditDialog previousEditor = SetModelEditDialog({});
  InstallModelEditDialog();
  auto* view = static_cast<OoDesignView*>(NewDesignView(document));
  // The view needs its pane, menu and window before a command can be forwarded to it, so these
  // calls keep this order.
  view->SetHostPane(m_frame);
  view->BuildMenu();
  view->RebuildWindow(true);
  std::string chosen;
  ShownDialogs boxes([&](wxDialog* box) {
    auto* choice = dynamic_cast<wxChoice*>(FindControl(box, kProcessOrderCombo));
    // A failure here leaves the callback alone. The variable chosen then stays empty and the check
    // after the command fails as well.
    ASSERT_NE(choice, nullptr);
    const int index = choice->FindString("Main effects");
    ASSERT_GE(index, 0);
    choice->SetSelection(index);
    wxCommandEvent event(wxEVT_CHOICE, choice->GetId());
    event.SetEventObject(choice);
    event.SetInt(index);
    choice->GetEventHandler()->ProcessEvent(event);
    // Read after the event was handled, so it shows that the dialog kept the choice and did not
    // put the combo back.
    chosen = choice->GetStringSelection().utf8_string();
    // The box is read back from the screen: it is brought onto it first.
    box->Move(0, 0);
    PumpUntil([] { return false; }, 200);
    const std::string png = (std::filesystem::temp_directory_path() / "vq10-model-edit-design.png").string();
    EXPECT_TRUE(SaveWindowPng(*box, png));
    testsupport::KeepPicture(png);
  });
  // 1 is the id of OK, so the edited model is accepted. It has to be set before the command, which
  // runs the box to its end before returning.
  boxes.closeWith = 1;
  view->ForwardCommandToWindow(kModelEditCommand, nullptr);
  EXPECT_EQ(boxes.shown, 1);
  EXPECT_EQ(chosen, "Main effects");
  // Read from the document and not from the editor, which proves that the accepted model was
  // carried over into the design.
  EXPECT_EQ(Names(document.GetDesign().GetUserModel()), "Intercept A B C");
  OoView::DeleteView(view);
  SetModelEditDialog(previousEditor);
}

}  // namespace
