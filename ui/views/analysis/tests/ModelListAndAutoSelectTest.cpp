// The model editor's term list (its term commands, menus, keys and mouse)
// and the automatic model selection dialog (its lists, alphas, the run on
// its own task with cancel, Accept and Cancel, and a real selection).
#include "ui/views/analysis/model/AutoSelectDialog.h"
#include "ui/views/analysis/model/OoModelEditDialog.h"
#include "ui/views/analysis/model/OoModelListWindow.h"

#include "analysis/response/OoAnalysisData.h"
#include "design/object/OoDesign.h"
#include "factors/factor/OoFactorInfo.h"
#include "factors/response/OoResponse.h"
#include "factors/vocabulary/DesignTypes.h"
#include "foundation/runtime/RunWithProgress.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/text/MessageIds.h"
#include "foundation/values/MissingValues.h"
#include "model/space/OoAnalysisTraits.h"
#include "model/space/OoModelEditData.h"
#include "model/space/OoModelSpace.h"
#include "model/terms/ModelCodes.h"
#include "model/terms/ModelGeneration.h"
#include "model/terms/OoModelTerm.h"
#include "numerics/OoSumSquares.h"
#include "preferences/groups/OoMathPrefs.h"
#include "reports/analysis/OoEffectsTable.h"
#include "reports/analysis/OoModelTable.h"
#include "testsupport/DesignBuilder.h"
#include "testsupport/KeptPictures.h"
#include "testsupport/MessageBoxRecorder.h"
#include "testsupport/RecordingProgress.h"
#include "testsupport/TempConfigFolder.h"
#include "ui/toolkit/dialogs/OoFrameDialog.h"
#include "ui/toolkit/grid/OoController.h"
#include "ui/toolkit/menus/OoPopupMenu.h"
#include "ui/toolkit/tests/ToolkitTestSupport.h"
#include "ui/toolkit/windows/DesktopUtilities.h"
#include "ui/toolkit/windows/OoWnd.h"
#include "ui/toolkit/wx/WxPaint.h"
#include "ui/views/design/tests/ShownDialogs.h"

#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using testsupport::MessageBoxRecorder;

namespace {

// Sets the name and nothing else, so the factor's type, levels and units stay at the defaults of
// OoFactorInfo; the spaces below count on those defaults describing a plain numeric factor.
OoFactorInfo Numeric(const std::string& name) {
  OoFactorInfo f;
  f.name = name;
  return f;
}

// Copies each factor into a shared object of its own, so the traits built from this list do not
// alias the vector that Space holds by value.
OoFactorInfoList Shared(const std::vector<OoFactorInfo>& factors) {
  OoFactorInfoList out;
  for (const OoFactorInfo& f : factors) out.push_back(std::make_shared<OoFactorInfo>(f));
  return out;
}

// Joins the term texts with single blanks, in model order and with none at the ends, so an empty
// model gives "". Comparing the result therefore checks the order of the terms as well as their
// presence: a term taken out and brought in again is expected at the end.
std::string Names(const OoUserModel& model) {
  std::string out;
  for (int i = 0; i < model.GetTermCount(); ++i) out += (i > 0 ? " " : "") + model.GetTermText(i);
  return out;
}

// Numeric factors, their traits and the edit data over them.
struct Space {
  // The factors are called x1, x2 and so on, while the tests address terms by the letters A, B,
  // ... of the factors' positions. The kind passed here picks the model rules the traits apply.
  Space(int count, int kind) {
    for (int i = 0; i < count; ++i) factors.push_back(Numeric("x" + std::to_string(i + 1)));
    space = std::make_unique<OoModelSpace>(factors);
    traits = MakeAnalysisTraits(Shared(factors), nullptr, kind, -1, false);
  }
  // Hands over the traits as a raw pointer that this Space goes on owning. Keep the Space alive
  // for as long as the edit data is in use; the tests declare it before the data so that it is
  // destroyed after it.
  std::shared_ptr<OoModelEditData> Make(const OoUserModel& current, const OoUserModel& master, int usage) {
    return std::make_shared<OoModelEditData>(current, master, nullptr, usage, *space, traits.get(), false);
  }
  std::vector<OoFactorInfo> factors;
  std::unique_ptr<OoModelSpace> space;
  std::unique_ptr<OoAnalysisTraits> traits;
};

// The messages the list sends.
struct Recorder : LListener {
  // Writes each message as text so that a test can compare ids, order and rows in one vector. The
  // row message carries a pointer to an int, which is read here at once; a null parameter is
  // skipped, and other ids leave no trace.
  void OnMessage(std::uint16_t id, void* parameter) override {
    if (id == kMsgTermListOrdersChanged) messages.push_back("1003");
    if (id == kMsgTermListRowChanged && parameter != nullptr)
      messages.push_back("1013:" + std::to_string(*static_cast<int*>(parameter)));
  }
  std::vector<std::string> messages;
};

wxWindow* ControlIn(wxWindow* root, int id) { return FindControl(root, id); }

// A click on the button of that id anywhere below root.
void ClickButton(wxWindow* root, int id) {
  // ProcessEvent runs the handler before it returns, so when the button opens a modal dialog this
  // call comes back after that dialog has closed. The ASSERT leaves this helper alone: the calling
  // test goes on after a missing button.
  wxWindow* button = FindControl(root, id);
  ASSERT_NE(button, nullptr) << id;
  wxCommandEvent click(wxEVT_BUTTON, button->GetId());
  click.SetEventObject(button);
  button->GetEventHandler()->ProcessEvent(click);
}

// Feeds a key-down and a key-up straight to the window's handler, without a character event. The
// modifiers are set on the key-down and not on the key-up, so a handler that looks at Control or
// Shift on release sees them as not pressed.
void SendKey(wxWindow* window, int wxKey, bool control = false, bool shift = false) {
  window->SetFocus();
  wxKeyEvent down(wxEVT_KEY_DOWN);
  down.m_keyCode = wxKey;
  down.m_controlDown = control;
  down.m_shiftDown = shift;
  down.SetEventObject(window);
  window->GetEventHandler()->ProcessEvent(down);
  wxKeyEvent up(wxEVT_KEY_UP);
  up.m_keyCode = wxKey;
  up.SetEventObject(window);
  window->GetEventHandler()->ProcessEvent(up);
}

class ModelListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Caches, preferences and message modes outlive a single test, so they are reset before it;
    // otherwise an earlier test's "don't ask again" mode or changed preference could decide the
    // result here.
    ClearModelCaches(true, true);
    GetMathPrefs().ResetToDefaults();
    ResetMessageModes();
    // The hook captures this fixture, so the previous one is kept and put back in TearDown. Left
    // installed, it would count into a destroyed object.
    m_previousBeep = SetBeepHook([this] { ++beeps; });
    frame = new wxFrame(nullptr, wxID_ANY, "term list", wxPoint(0, 0), wxDefaultSize);
    frame->SetClientSize(420, 700);
    frame->Show();
  }
  void TearDown() override {
    // Destroying a top-level wx window queues its deletion instead of doing it on the spot. The
    // yield gives the event loop a turn while the recorder, the table and the beep hook still
    // exist for anything the closing windows call.
    frame->Destroy();
    wxYield();
    SetBeepHook(m_previousBeep);
    ResetMessageModes();
    ClearModelCaches(true, true);
  }
  // The list over the data's table inside the frame.
  OoModelListWindow& Open(std::shared_ptr<OoModelEditData> data, std::shared_ptr<OoModelTable> given = nullptr) {
    // A test that needs more than plain term rows, such as aliases, passes its own table; it is
    // resized and refilled here like a new one.
    table = given != nullptr ? given : std::make_shared<OoModelTable>();
    // One row for each candidate term of the master model, then the error rows, then the summary
    // rows. A test that wants a summary row must set summaryRowCount before calling Open, because
    // the table is sized here.
    const int rows = data->master.GetTermCount() + data->errorRowCount + data->summaryRowCount;
    table->Resize(2, rows);
    OoEffectsTable::SetFromTerm(*table, *data, -1);
    list = new OoModelListWindow(frame, data, table, &recorder);
    EXPECT_NE(list->CreateWnd(nullptr), 0);
    list->SetBounds(OoRect{0, 0, 420, 700}, true);
    // Takes the place of showing a popup, which would wait for a user. It walks the menu from
    // position 1 until a command id of 0 marks the end, keeps the ids in menus, and returns
    // menuAnswer as the command chosen.
    list->SetMenuTracker([this](OoPopupMenu& menu, const OoPoint&) {
      std::vector<int> ids;
      for (int i = 1; menu.GetCommandAt(i) != 0; ++i) ids.push_back(menu.GetCommandAt(i));
      menus.push_back(ids);
      return menuAnswer;
    });
    // The condition is never true, so this simply runs events until the time limit is reached and
    // lets the list finish its layout before CellCentre asks for cell rectangles.
    PumpUntil([] { return false; }, 30);
    return *list;
  }
  // Goes through the list's own layout, so the point stays right when row heights or column widths
  // change. It needs a list from Open, with its layout done.
  wxPoint CellCentre(int column, int row) {
    const OoRect cell = list->layout->GetCellRect(column, row);
    return wxPoint((cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2);
  }
  // Clicks in column 1. Each press is followed by its release; a double-click is sent as the
  // double-click event and a release, without the first press that real input would bring, so a
  // test that depends on the cursor being on the row clicks it once beforehand.
  void Click(int row, wxEventType type = wxEVT_LEFT_DOWN, bool shift = false) {
    const wxPoint at = CellCentre(1, row);
    SendMouse(list->GetPeer(), type, at.x, at.y, shift);
    if (type == wxEVT_LEFT_DOWN || type == wxEVT_LEFT_DCLICK)
      SendMouse(list->GetPeer(), wxEVT_LEFT_UP, at.x, at.y, shift);
    if (type == wxEVT_RIGHT_DOWN) SendMouse(list->GetPeer(), wxEVT_RIGHT_UP, at.x, at.y, shift);
  }

  wxFrame* frame = nullptr;
  // Set by Open. A test that opens several lists in a loop destroys each one and sets this back to
  // null, since the helpers above dereference it without a check.
  OoModelListWindow* list = nullptr;
  std::shared_ptr<OoModelTable> table;
  Recorder recorder;
  std::vector<std::vector<int>> menus;
  // The command that the tracker from Open reports as chosen; 0 stands for a menu closed without a
  // choice.
  int menuAnswer = 0;
  int beeps = 0;

 private:
  std::function<void()> m_previousBeep;
};

// ---------------------------------------------------------------- term operations

TEST_F(ModelListTest, TermOperationsFollowTheirChecks) {
  // Intercept A B C AB AC BC A^2 B^2 C^2 under response-surface rules; under
  // factorial rules (Intercept A B C AB AC BC ABC) the intercept is required
  // by the family.
  enum Op { kError, kModel, kForce, kExclude, kToggle };
  // Each case starts from a model and its forced and excluded lists, runs one command on one term,
  // and gives all three lists afterwards. The first two cases pin that the lists may overlap:
  // forcing the excluded B puts it in the model and leaves it in the excluded list, and excluding
  // the forced B takes it out of the model and leaves it forced.
  const struct {
    const char* what;
    const char* model;
    const char* forced;
    const char* excluded;
    const char* term;
    Op op;
    int answer;  // to message 48
    // What the command returns: whether it changed anything. A command that finds nothing to do,
    // such as Model on a term that is already in the model, returns false without a beep or a
    // message.
    bool accepted;
    const char* modelAfter;
    const char* forcedAfter;
    const char* excludedAfter;
    std::vector<int> messages;
    // One beep marks a refusal because the family requires the term. Declining message 48 is also
    // refused, but silently, because the user has just answered.
    int beeps;
  } cases[] = {
      {"force an excluded term", "Intercept A", "", "B", "B", kForce, 1, true, "Intercept A B", "B", "B", {}, 0},
      {"exclude a forced term", "Intercept A B", "B", "", "B", kExclude, 1, true, "Intercept A", "B", "B", {}, 0},
      {"error on a required term",
       "Intercept A B",
       "",
       "",
       "Intercept",
       kError,
       1,
       false,
       "Intercept A B",
       "",
       "",
       {},
       1},
      {"exclude a required term",
       "Intercept A B",
       "",
       "",
       "Intercept",
       kExclude,
       1,
       false,
       "Intercept A B",
       "",
       "",
       {},
       1},
      {"toggle a required term",
       "Intercept A B",
       "",
       "",
       "Intercept",
       kToggle,
       1,
       false,
       "Intercept A B",
       "",
       "",
       {},
       1},
      {"the intercept, declined",
       "Intercept A B",
       "",
       "",
       "Intercept",
       kError,
       0,
       false,
       "Intercept A B",
       "",
       "",
       {48},
       0},
      {"the intercept, taken out", "Intercept A B", "", "", "Intercept", kError, 1, true, "A B", "", "", {48}, 0},
      {"model on a model term", "Intercept A B", "", "", "B", kModel, 1, false, "Intercept A B", "", "", {}, 0},
      {"model on a forced term unforces it",
       "Intercept A B",
       "B",
       "",
       "B",
       kModel,
       1,
       true,
       "Intercept A B",
       "",
       "",
       {},
       0},
      {"model takes a term out of the excluded list",
       "Intercept A",
       "",
       "C",
       "C",
       kModel,
       1,
       true,
       "Intercept A C",
       "",
       "",
       {},
       0},
      {"error on a term in none of the lists",
       "Intercept A",
       "",
       "",
       "C",
       kError,
       1,
       false,
       "Intercept A",
       "",
       "",
       {},
       0},
      {"error on an excluded term", "Intercept A", "", "C", "C", kError, 1, true, "Intercept A", "", "", {}, 0},
      {"force a forced model term", "Intercept A B", "B", "", "B", kForce, 1, false, "Intercept A B", "B", "", {}, 0},
      {"toggle a forced term unforces it",
       "Intercept A B",
       "B",
       "",
       "B",
       kToggle,
       1,
       true,
       "Intercept A B",
       "",
       "",
       {},
       0},
  };
  for (const auto& c : cases) {
    // The wording of a case picks its rules: those with "required" in their description run under
    // the factorial rules, where the intercept may not leave. Renaming a case can therefore change
    // what it tests.
    const bool factorial = std::string(c.what).find("required") != std::string::npos;
    Space s(3, factorial ? kModelKindFactorial : kModelKindPolynomial);
    // With three factors the first call gives 1 + 3 + 3 + 1 = 8 candidates, up to ABC, and the
    // second 1 + 3 + 3 + 3 = 10, with the squares in place of ABC.
    const OoUserModel master = factorial ? BuildStandardModel(1, 3, 3) : BuildStandardModel(1, 2, 3);
    auto data = s.Make(OoUserModel(c.model), master, kEditResponseModel);
    // The starting lists are written to the edit data directly, before the window exists, so none
    // of the window's own checks, beeps or messages take part in the set-up.
    if (*c.forced != '\0') data->ForceTerm(OoModelTerm(c.forced));
    if (*c.excluded != '\0') data->AddToSecondList(OoModelTerm(c.excluded));
    // The window is never created on screen and has no parent, listener or filled table. The term
    // commands work on the edit data, which is all these cases look at.
    OoModelListWindow window(nullptr, data, std::make_shared<OoModelTable>(), nullptr);
    // Rows stand for the candidates of the master model and not for the current model, so a term
    // such as C has a row even when it is in none of the three lists.
    const int row = window.FindTermRow(c.term);
    ASSERT_GE(row, 0) << c.what;
    // Answers message boxes while it is in scope and records their ids. Being local to the loop
    // body, it starts empty for every case.
    MessageBoxRecorder boxes(c.answer);
    beeps = 0;
    bool accepted = false;
    switch (c.op) {
      case kError:
        accepted = window.SetTermError(row);
        break;
      case kModel:
        accepted = window.SetTermModel(row, true);
        break;
      case kForce:
        accepted = window.ForceTerm(row);
        break;
      case kExclude:
        accepted = window.ExcludeTerm(row, true);
        break;
      case kToggle:
        accepted = window.ToggleTerm(row, true);
        break;
    }
    EXPECT_EQ(accepted, c.accepted) << c.what;
    EXPECT_EQ(Names(data->selected), c.modelAfter) << c.what;
    EXPECT_EQ(Names(data->forced), c.forcedAfter) << c.what;
    EXPECT_EQ(Names(data->secondList), c.excludedAfter) << c.what;
    EXPECT_EQ(boxes.Ids(), c.messages) << c.what;
    EXPECT_EQ(beeps, c.beeps) << c.what;
  }
}

TEST_F(ModelListTest, AChangeSendsTheOrderMessageOnlyWhenTheOrderChangedThenTheRow) {
  Space s(3, kModelKindPolynomial);
  const OoUserModel master = BuildStandardModel(1, 2, 3);
  auto data = s.Make(master, master, kEditResponseModel);
  OoModelListWindow& window = Open(data);
  // Quadratic; taking out AB leaves an order no choice names, and taking out
  // AC keeps it so.
  const int ab = window.FindTermRow("AB");
  const int ac = window.FindTermRow("AC");
  EXPECT_TRUE(window.SetTermError(ab));
  EXPECT_TRUE(window.SetTermError(ac));
  // Taking out AB changes the order shown, so the order message goes first and the row message
  // after it. Taking out AC leaves the order as it was, so its row message comes alone.
  EXPECT_EQ(recorder.messages,
            (std::vector<std::string>{"1003", "1013:" + std::to_string(ab), "1013:" + std::to_string(ac)}));
  // A refused command sends nothing.
  recorder.messages.clear();
  // AB is by now neither in the model nor in another list, so Error has nothing to change and is
  // refused.
  EXPECT_FALSE(window.SetTermError(ab));
  EXPECT_TRUE(recorder.messages.empty());
}

// ---------------------------------------------------------------- the curvature row and summary rows

TEST_F(ModelListTest, TheCurvatureRowAnswersSpaceDeleteAndDoubleClickButNotInsert) {
  Space s(2, kModelKindFactorial);
  OoUserModel master("Intercept+A+B+AB");
  // The curvature term is added by its kind, as the last candidate of the master model. The
  // current model starts without it, so the flag is off before the first step below.
  master.AddTerm(OoModelTerm::OfKind(kTermCurvature));
  auto data = s.Make(OoUserModel("Intercept+A+B"), master, kEditResponseModel);
  data->summaryRowCount = 1;
  OoModelListWindow& window = Open(data);
  // The row is looked up by kind, as the curvature row is not an ordinary term row. The search
  // covers the candidate rows and stops short of the summary row, whose index equals the term
  // count.
  int curvature = -1;
  for (int row = 0; row < data->master.GetTermCount(); ++row)
    if (window.GetRowKind(row) == kTermRowCurvature) curvature = row;
  ASSERT_GE(curvature, 0);
  const int summary = data->master.GetTermCount();
  EXPECT_EQ(window.GetRowKind(summary), kTermRowSecondExtra);
  // Keys act on the row under the cursor, so the cursor has to be on the curvature row before the
  // key steps run.
  Click(curvature);
  ASSERT_EQ(window.Controller().GetCurrentCell().row, curvature);
  // The steps build on each other: the flag each one leaves is the starting state of the next.
  // Reordering or removing a step changes what the later ones must expect.
  const struct {
    const char* what;
    int key;  // 0: a double-click
    bool flagAfter;
  } steps[] = {
      {"space", WXK_SPACE, true}, {"insert", WXK_INSERT, true},      {"delete", WXK_DELETE, false},
      {"double-click", 0, true},  {"space again", WXK_SPACE, false},
  };
  for (const auto& step : steps) {
    if (step.key != 0)
      SendKey(list->GetPeer(), step.key);
    else
      Click(curvature, wxEVT_LEFT_DCLICK);
    EXPECT_EQ(data->HasCurvatureTerm(), step.flagAfter) << step.what;
  }
  // Neither the curvature row nor a summary row has a menu.
  menuAnswer = kTermCommandError;
  // The tracker from Open adds to menus whenever a menu is tracked, so an empty vector after both
  // clicks shows that neither row opened one.
  Click(curvature, wxEVT_RIGHT_DOWN);
  Click(summary, wxEVT_RIGHT_DOWN);
  EXPECT_TRUE(menus.empty());
  EXPECT_EQ(Names(data->selected), "Intercept A B");
  // A term row has one.
  Click(window.FindTermRow("AB"), wxEVT_RIGHT_DOWN);
  EXPECT_EQ(menus, (std::vector<std::vector<int>>{{kTermCommandModel, kTermCommandError, kTermCommandForce}}));
}

// ---------------------------------------------------------------- menus and batches

TEST_F(ModelListTest, EachUsageOffersItsOwnTermMenu) {
  // Select/Clear for foldover factors and a design's base model, Model/Error/
  // Exclude for an evaluation, Model/Error/Force for the others.
  const struct {
    int usage;
    std::vector<std::string> texts;
    std::vector<int> ids;
  } cases[] = {
      {kEditFoldoverFactors, {"&Select", "&Clear"}, {kTermCommandModel, kTermCommandError}},
      {kEditDesignBaseModel, {"&Select", "&Clear"}, {kTermCommandModel, kTermCommandError}},
      {kEditDesignEvaluation,
       {"&Model", "&Error", "E&xclude"},
       {kTermCommandModel, kTermCommandError, kTermCommandExclude}},
      {kEditResponseModel, {"&Model", "&Error", "&Force"}, {kTermCommandModel, kTermCommandError, kTermCommandForce}},
  };
  for (const auto& c : cases) {
    Space s(2, kModelKindFactorial);
    OoModelListWindow& window = Open(s.Make(OoUserModel("Intercept+A+B"), OoUserModel("Intercept+A+B+AB"), c.usage));
    std::vector<std::string> texts;
    std::vector<int> ids;
    // Replaces the tracker from Open in order to read the labels too. Command positions count from
    // 1 and wx menu items from 0, hence the i - 1. It returns 0, so no command runs and the model
    // stays as it is.
    window.SetMenuTracker([&](OoPopupMenu& menu, const OoPoint&) {
      for (int i = 1; menu.GetCommandAt(i) != 0; ++i) {
        ids.push_back(menu.GetCommandAt(i));
        texts.push_back(
            menu.GetPopup()->FindItemByPosition(static_cast<std::size_t>(i - 1))->GetItemLabel().ToStdString());
      }
      return 0;
    });
    Click(window.FindTermRow("AB"), wxEVT_RIGHT_DOWN);
    EXPECT_EQ(texts, c.texts) << c.usage;
    EXPECT_EQ(ids, c.ids) << c.usage;
    // The window goes before the local vectors that its tracker refers to, and the next pass opens
    // a new list in the same frame. The reference must not be used after this line.
    window.Destroy();
    list = nullptr;
  }
}

TEST_F(ModelListTest, RightClickSelectsAnUnselectedRowAloneAndBatchesOfMoreThan24ShowProgress) {
  // Six factors, quadratic: 1 + 6 + 15 + 6 = 28 candidates.
  Space s(6, kModelKindPolynomial);
  const OoUserModel master = BuildStandardModel(1, 2, 6);
  ASSERT_EQ(master.GetTermCount(), 28);
  // One count on either side of the threshold: 25 flagged rows are more than
  // kTermProgressThreshold and show progress, while 24 are not and run without it.
  for (const int flagged : {25, 24}) {
    auto data = s.Make(master, master, kEditResponseModel);
    OoModelListWindow& window = Open(data);
    std::vector<std::shared_ptr<testsupport::RecordingProgress>> made;
    // Keeps every progress object the list asks for, so the number made can be checked along with
    // the text and the calls each received.
    window.SetProgressMaker([&made] {
      made.push_back(std::make_shared<testsupport::RecordingProgress>());
      return made.back();
    });
    // Rows 1 ... flagged by a press and a Shift press.
    Click(1);
    Click(flagged, wxEVT_LEFT_DOWN, true);
    int count = 0;
    for (bool f : window.GetRowFlags()) count += f ? 1 : 0;
    ASSERT_EQ(count, flagged);
    // A right click inside the selection: Error on every flagged row.
    menuAnswer = kTermCommandError;
    // Row 3 lies inside the flagged range, so the right click keeps the selection and the command
    // goes to all of it. Of the 28 terms, 3 stay after 25 flagged rows and 4 after 24.
    Click(3, wxEVT_RIGHT_DOWN);
    EXPECT_EQ(data->selected.GetTermCount(), 28 - flagged) << flagged;
    if (flagged > kTermProgressThreshold) {
      ASSERT_EQ(made.size(), 1u);
      EXPECT_EQ(made[0]->texts, (std::vector<std::string>{"Changing selection models for 25 terms."}));
      EXPECT_EQ(made[0]->calls, 25);
    } else {
      EXPECT_TRUE(made.empty());
    }
    // A right click on an unselected row makes it the only flagged row.
    menuAnswer = kTermCommandModel;
    // Two rows past the selection is 27 or 26. Row 27 is the last candidate of the 28, so a larger
    // flagged count would need a smaller step here.
    const int outside = flagged + 2;
    Click(outside, wxEVT_RIGHT_DOWN);
    count = 0;
    for (bool f : window.GetRowFlags()) count += f ? 1 : 0;
    EXPECT_EQ(count, 1) << flagged;
    EXPECT_TRUE(window.GetRowFlags()[static_cast<std::size_t>(outside)]);
    EXPECT_EQ(window.Controller().GetCurrentCell().row, outside);
    window.Destroy();
    list = nullptr;
  }
}

TEST_F(ModelListTest, MenusFollowTheOwner) {
  const struct {
    int usage;
    int menu;
  } cases[] = {
      {kEditFoldoverFactors, kTermMenuSelect},   {kEditDesignBaseModel, kTermMenuSelect},
      {kEditDesignEvaluation, kTermMenuExclude}, {kEditResponseModel, kTermMenuForce},
      {kEditOptimalBaseModel, kTermMenuForce},   {kEditEffectsSelection, kTermMenuForce},
  };
  Space s(2, kModelKindPolynomial);
  for (const auto& c : cases) {
    // The menu id follows from the usage in the edit data, so the window is neither created nor
    // filled here.
    OoModelListWindow window(nullptr, s.Make(OoUserModel("Intercept+A"), OoUserModel("Intercept+A+B"), c.usage),
                             std::make_shared<OoModelTable>(), nullptr);
    EXPECT_EQ(window.GetTermMenuId(), c.menu) << c.usage;
  }
}

TEST_F(ModelListTest, SwitchAliasBringsTheAliasInAndTakesTheTermOut) {
  // Four factors; in the effects list AB is aliased with CD and with a label
  // no row shows.
  const struct {
    int chosen;  // the alias item
    const char* modelAfter;
    int beeps;
  } cases[] = {
      {2001, "Intercept A B C D CD", 0},
      {2002, "Intercept A B C D AB", 1},
  };
  for (const auto& c : cases) {
    Space s(4, kModelKindFactorial);
    const OoUserModel master = BuildStandardModel(1, 2, 4);
    auto data = s.Make(OoUserModel("Intercept+A+B+C+D+AB"), master, kEditEffectsSelection);
    auto effects = std::make_shared<OoEffectsTable>();
    // The alias labels become extra menu items in this order: 2001 is CD, which has a row, and
    // 2002 is BCDE, which cannot have one because the design stops at factor D.
    const OoEffectsTable::AliasMap aliases{{OoModelTerm("AB"), {"CD", "BCDE"}}};
    // The table gets no effect rows of its own; it is there for the alias map, which the list
    // consults when it builds the menu for AB.
    effects->FillRows({}, OoSumSquares(0.0, 0), &aliases, true);
    OoModelListWindow& window = Open(data, effects);
    beeps = 0;
    menuAnswer = c.chosen;
    Click(window.FindTermRow("AB"), wxEVT_RIGHT_DOWN);
    ASSERT_EQ(menus.size(), 1u);
    EXPECT_EQ(menus[0], (std::vector<int>{kTermCommandModel, kTermCommandError, kTermCommandForce, 2001, 2002}));
    // Choosing CD takes AB out and adds CD at the end of the model. Choosing BCDE finds no row to
    // bring in, so the model keeps AB and the list beeps once.
    EXPECT_EQ(Names(data->selected), c.modelAfter) << c.chosen;
    EXPECT_EQ(beeps, c.beeps) << c.chosen;
    // The check above expects a single menu, so what this pass recorded must not carry over to the
    // next.
    menus.clear();
    window.Destroy();
    list = nullptr;
  }
}

// ---------------------------------------------------------------- keys

TEST_F(ModelListTest, SpaceTogglesTheCursorRowAndForAnEvaluationMovesTermsToTheExcludedList) {
  const struct {
    int usage;
    const char* excludedAfter;
  } cases[] = {
      {kEditResponseModel, ""},
      {kEditDesignEvaluation, "AB"},
  };
  for (const auto& c : cases) {
    Space s(2, kModelKindPolynomial);
    const OoUserModel master("Intercept+A+B+AB");
    auto data = s.Make(master, master, c.usage);
    OoModelListWindow& window = Open(data);
    const int ab = window.FindTermRow("AB");
    Click(ab);
    // AB leaves the model in both usages. For an evaluation it also enters the excluded list, and
    // the second press must then both restore it to the model and clear it from that list.
    SendKey(list->GetPeer(), WXK_SPACE);
    EXPECT_EQ(Names(data->selected), "Intercept A B") << c.usage;
    EXPECT_EQ(Names(data->secondList), c.excludedAfter) << c.usage;
    SendKey(list->GetPeer(), WXK_SPACE);
    EXPECT_EQ(Names(data->selected), "Intercept A B AB") << c.usage;
    EXPECT_EQ(Names(data->secondList), "") << c.usage;
    window.Destroy();
    list = nullptr;
  }
}

TEST_F(ModelListTest, ACoxResponseModelRefusesEveryKeyAndIgnoresTheMouse) {
  Space s(2, kModelKindPolynomial);
  const OoUserModel master("Intercept+A+B+AB");
  auto data = s.Make(master, master, kEditResponseModel);
  // The edit data is made as usual and turned into a Cox model before the list opens over it, so
  // the refusals come from the model kind and not from the terms.
  data->modelKind = kModelKindCox;
  Open(data);
  beeps = 0;
  SendKey(list->GetPeer(), WXK_SPACE);
  SendKey(list->GetPeer(), WXK_DELETE);
  // Row 3 is AB, after Intercept, A and B. The double-click is ignored without a sound, so the two
  // beeps counted below belong to the two keys.
  Click(3, wxEVT_LEFT_DCLICK);
  EXPECT_EQ(beeps, 2);
  EXPECT_EQ(Names(data->selected), "Intercept A B AB");
}

// ====================================================================== automatic selection

// The replicated 2^2: A, B at -1 and 1 in standard order twice, with
// y = 10, 18, 12, 22, 11, 17, 13, 21.
std::shared_ptr<OoAnalysisData> Replicated22(OoDesign& d) {
  std::vector<std::vector<double>> rows;
  // A changes with every run and B with every second one: (-1,-1), (1,-1), (-1,1), (1,1) for r = 0
  // to 3, and the same again for r = 4 to 7. The response values must stay in this order.
  for (int r = 0; r < 8; ++r) rows.push_back({r % 2 == 0 ? -1.0 : 1.0, (r / 2) % 2 == 0 ? -1.0 : 1.0});
  testsupport::DesignBuilder(d)
      .Study(kStudyFactorial)
      .Rows(rows)
      .Responses(1)
      .ResponseValues(0, {10, 18, 12, 22, 11, 17, 13, 21})
      .Build();
  OoResponse& response = *d.GetResponse(0);
  // The curvature flag and the factorial traits are set before the analyses are prepared, so that
  // the preparation works with them.
  response.curvature = false;
  response.SetAnalysisTraits(*d.MakeAnalysisTraits(kModelKindFactorial, -1));
  d.PrepareAllAnalyses();
  // The analysis data keeps a plain pointer to the design, so the design must outlive it.
  return std::make_shared<OoAnalysisData>(&d, 0);
}

class AutoSelectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ClearModelCaches(true, true);
    GetMathPrefs().ResetToDefaults();
    ResetMessageModes();
    analysis = Replicated22(design);
  }
  void TearDown() override {
    ResetMessageModes();
    ClearModelCaches(true, true);
  }
  // A fresh response's edit data: no selection settings yet. The
  // response-surface one is quadratic (Intercept A B AB A^2 B^2).
  std::shared_ptr<OoModelEditData> Data(int kind = kModelKindFactorial, const char* model = "Intercept+A+B+AB") {
    // Replaces the Space of any earlier call, and with it the traits the earlier edit data points
    // to. Use the data from the latest call and drop the older one.
    space = std::make_unique<Space>(2, kind);
    const OoUserModel master =
        kind == kModelKindFactorial ? OoUserModel("Intercept+A+B+AB") : BuildStandardModel(1, 2, 2);
    // The model argument counts for the factorial kind alone; the response-surface data starts
    // with its full quadratic master model.
    auto data = space->Make(kind == kModelKindFactorial ? OoUserModel(model) : master, master, kEditResponseModel);
    // Default choices have the method kManual. With no earlier selection on the response, the
    // dialog takes its starting criterion and method from the remembered preferences, which the
    // tests set beforehand.
    data->SetSelectionSettings(OoStepwiseChoices());
    return data;
  }
  // Runs the frame; while it is shown, action sees it, then the frame is
  // closed with the button of that id unless the action closed it.
  int RunFrame(OoModelEditData& data, const std::function<void(AutoSelectDialog&, OoFrameDialog&)>& action,
               int closeWith, const AutoSelectionRun& run = {}) {
    // Blocks until the frame closes and returns the id of the button that closed it: 1 for Accept,
    // 2 for Cancel. Everything captured by reference, action included, therefore stays valid while
    // the handler runs.
    return RunAutoSelectFrame(nullptr, data, analysis, [&](AutoSelectDialog& dialog, OoFrameDialog& frame) {
      // An empty run leaves the dialog's real selection in place; a test that passes one replaces
      // the computation and keeps the dialog around it.
      if (run) dialog.SetSelectionRun(run);
      frame.SetShownHandler([&, closeWith](OoFrameDialog& shown) {
        wxWindow* box = shown.GetWindow();
        // Waits until the box is really on screen and then runs events a little longer, so that
        // controls have their final size and visibility when the action looks at them or saves a
        // picture.
        PumpUntil([box] { return box->IsShownOnScreen(); });
        PumpUntil([] { return false; }, 30);
        action(dialog, shown);
        if (shown.GetWindow() != nullptr) Press(shown.GetWindow(), closeWith);
      });
    });
  }
  static std::string Labels(const OoChoiceList& list) {
    std::string out;
    for (int i = 0; i < list.Count(); ++i) out += (i > 0 ? "|" : "") + list.LabelAt(i);
    return out;
  }
  // Setting the selection of a wxChoice from code sends no event, so the choice event is built and
  // sent by hand. Without it the label would change but the dialog would not react.
  static void Choose(wxWindow* root, int id, const std::string& label) {
    auto* choice = dynamic_cast<wxChoice*>(ControlIn(root, id));
    ASSERT_NE(choice, nullptr) << id;
    const int index = choice->FindString(wxString::FromUTF8(label));
    ASSERT_GE(index, 0) << label;
    choice->SetSelection(index);
    wxCommandEvent event(wxEVT_CHOICE, choice->GetId());
    event.SetEventObject(choice);
    event.SetInt(index);
    choice->GetEventHandler()->ProcessEvent(event);
  }
  static std::string LogText(wxWindow* root) {
    auto* edit = dynamic_cast<wxTextCtrl*>(ControlIn(root, kAutoSelectLogBox));
    return edit != nullptr ? edit->GetValue().utf8_string() : std::string();
  }
  // Strips the line ends at the back first, so that a log ending in a line break gives its last
  // real line: "a\nb\n" gives "b". Text without a break is returned whole, and empty text gives
  // "".
  static std::string LastLine(const std::string& text) {
    std::string body = text;
    while (!body.empty() && (body.back() == '\n' || body.back() == '\r')) body.pop_back();
    const std::size_t at = body.rfind('\n');
    return at == std::string::npos ? body : body.substr(at + 1);
  }

  testsupport::TempConfigFolder config;
  // Declared before the analysis data that points to it: members are destroyed in reverse order,
  // so the analysis goes first.
  OoDesign design;
  std::shared_ptr<OoAnalysisData> analysis;
  std::unique_ptr<Space> space;
};

TEST_F(AutoSelectTest, TheMethodsOfferedFollowTheCriterionTheREMLFlagAndTheOrder) {
  // What marks the fit as REML: nothing, the effect terms' strata, the flag
  // the model step sets for a mixed-model analysis.
  enum Reml { kLeastSquares, kEffectStrata, kModelStepFlag };
  const struct {
    const char* what;
    // In the cases that choose p-values the remembered criterion is a different one, so the choice
    // really changes the list and the methods must be offered anew.
    const char* criterion;  // chosen in the list; null: as opened
    Reml reml;
    bool twoFactorOrder;
    int rememberedCriterion;
    const char* criteria;
    const char* methods;
    const char* shownCriterion;
    // Null where the case does not pin the method that ends up selected; only the methods offered
    // are compared then.
    const char* shownMethod;
  } cases[] = {
      {"p-values", "p-values", kLeastSquares, false, 1, "p-values|AICc|BIC|Adj R-Squared", "Backward|Stepwise|Forward",
       "p-values", nullptr},
      {"AICc", "AICc", kLeastSquares, false, 1, "p-values|AICc|BIC|Adj R-Squared", "Backward|Forward", "AICc", nullptr},
      {"BIC", "BIC", kLeastSquares, false, 1, "p-values|AICc|BIC|Adj R-Squared", "Backward|Forward", "BIC", nullptr},
      {"adjusted R-squared", "Adj R-Squared", kLeastSquares, false, 1, "p-values|AICc|BIC|Adj R-Squared",
       "All Hierarchical", "Adj R-Squared", "All Hierarchical"},
      // A remembered adjusted R-squared under REML turns into AICc forward.
      {"REML", nullptr, kEffectStrata, false, 3, "p-values|AICc|BIC", "Backward|Forward", "AICc", "Forward"},
      // The model step's REML flag alone: a mixed-model fit before any effects.
      {"REML flag", nullptr, kModelStepFlag, false, 3, "p-values|AICc|BIC", "Backward|Forward", "AICc", "Forward"},
      {"2FI", "p-values", kLeastSquares, true, 1, "p-values|AICc|BIC|Adj R-Squared", "Stepwise|Forward", "p-values",
       nullptr},
  };
  for (const auto& c : cases) {
    // The dialog reads the remembered criterion when it opens, so this has to be set before
    // RunFrame.
    GetMathPrefs().SetValue(OoMathPrefs::kLastCriterion, OoValue(static_cast<std::int32_t>(c.rememberedCriterion)));
    // The polynomial rules offer Stepwise; the factorial ones would not.
    auto data = Data(kModelKindPolynomial);
    // Puts A in a group of its own, which is what makes the dialog treat the fit as REML. Adjusted
    // R-squared is then not offered, and a remembered 3 has to fall back to AICc.
    if (c.reml == kEffectStrata) data->SetGroupNames({{OoModelTerm("A"), 1}});
    if (c.reml == kModelStepFlag) data->ownerFlag1 = 1;
    if (c.twoFactorOrder) {
      data->hasProcessFactors = true;
      data->processOrder = kOrderTwoFactorOrPartialQuadratic;
    }
    std::string methods;
    std::string criteria;
    std::string shownCriterion;
    std::string shownMethod;
    RunFrame(
        *data,
        [&](AutoSelectDialog& dialog, OoFrameDialog& frame) {
          // The lists exist only while the frame is open, so the choice and all the reading happen
          // inside the action; the results are copied out and checked after the frame has closed.
          if (c.criterion != nullptr) Choose(frame.GetWindow(), kAutoSelectCriterionList, c.criterion);
          methods = Labels(dialog.GetMethodList());
          criteria = Labels(dialog.GetCriterionList());
          auto* list = dynamic_cast<wxChoice*>(ControlIn(frame.GetWindow(), kAutoSelectMethodList));
          auto* crit = dynamic_cast<wxChoice*>(ControlIn(frame.GetWindow(), kAutoSelectCriterionList));
          if (list != nullptr) shownMethod = list->GetStringSelection().utf8_string();
          if (crit != nullptr) shownCriterion = crit->GetStringSelection().utf8_string();
        },
        2);
    EXPECT_EQ(criteria, c.criteria) << c.what;
    EXPECT_EQ(methods, c.methods) << c.what;
    EXPECT_EQ(shownCriterion, c.shownCriterion) << c.what;
    if (c.shownMethod != nullptr) {
      EXPECT_EQ(shownMethod, c.shownMethod) << c.what;
    }
  }
}

TEST_F(AutoSelectTest, TheAlphaEditsFollowTheMethod) {
  const struct {
    const char* method;
    bool alphaIn;
    bool alphaOut;
    const char* alphaInLabel;
    const char* alphaOutLabel;
    // Backward has one edit, which takes the top row at 5 to 25. Stepwise shows both, so alpha out
    // moves down one row to 30 to 50, below alpha in. With a single edit the label is plain
    // "Alpha:", whichever of the two it is.
    OoRect alphaOutRect;
    const char* alphaInText;
    const char* alphaOutText;
  } cases[] = {
      // A fresh response: alpha in 0.1 (the preference), alpha out unset.
      {"Forward", true, false, "Alpha:", "", {}, "0.1", ""},
      // A change of method alone leaves the alphas as they are.
      {"Backward", false, true, "", "Alpha:", OoRect{237, 5, 317, 25}, "0.1", ""},
      {"Stepwise", true, true, "Alpha in:", "Alpha out:", OoRect{237, 30, 317, 50}, "0.1", ""},
  };
  for (const auto& c : cases) {
    // A choice in the dialog is remembered: each case starts from Forward.
    GetMathPrefs().SetValue(OoMathPrefs::kLastCriterion, OoValue(static_cast<std::int32_t>(0)));
    // As remembered selection, 1 is Forward; the tests below use 2 for Backward and 3 for
    // Stepwise. Criterion 0 is p-values, the one criterion that works with alphas.
    GetMathPrefs().SetValue(OoMathPrefs::kLastSelection, OoValue(static_cast<std::int32_t>(1)));
    auto data = Data(kModelKindPolynomial);
    std::string picture;
    RunFrame(
        *data,
        [&](AutoSelectDialog& dialog, OoFrameDialog& frame) {
          wxWindow* box = frame.GetWindow();
          // Forward is where the dialog starts.
          if (std::string(c.method) != "Forward") Choose(box, kAutoSelectMethodList, c.method);
          EXPECT_EQ(ControlIn(box, kAutoSelectAlphaInEdit)->IsShown(), c.alphaIn) << c.method;
          EXPECT_EQ(ControlIn(box, kAutoSelectAlphaOutEdit)->IsShown(), c.alphaOut) << c.method;
          if (c.alphaIn) {
            EXPECT_EQ(ControlIn(box, kAutoSelectAlphaInLabel)->GetLabel().utf8_string(), c.alphaInLabel);
            EXPECT_EQ(ControlIn(box, kAutoSelectAlphaInLabel)->IsShown(), true);
          }
          if (c.alphaOut) {
            EXPECT_EQ(ControlIn(box, kAutoSelectAlphaOutLabel)->GetLabel().utf8_string(), c.alphaOutLabel);
            EXPECT_EQ(dialog.GetControlRect(kAutoSelectAlphaOutEdit), c.alphaOutRect) << c.method;
          }
          // The texts are read whether or not the edit is visible: a hidden edit keeps its value,
          // so switching the method must not clear or fill either one.
          EXPECT_EQ(dynamic_cast<wxTextCtrl*>(ControlIn(box, kAutoSelectAlphaInEdit))->GetValue().utf8_string(),
                    c.alphaInText)
              << c.method;
          EXPECT_EQ(dynamic_cast<wxTextCtrl*>(ControlIn(box, kAutoSelectAlphaOutEdit))->GetValue().utf8_string(),
                    c.alphaOutText)
              << c.method;
          if (std::string(c.method) == "Stepwise") {
            PumpUntil([] { return false; }, 50);
            picture = (std::filesystem::temp_directory_path() / "vq10-auto-select-stepwise.png").string();
            EXPECT_TRUE(SaveWindowPng(*box, picture));
            testsupport::KeepPicture(picture);
          }
        },
        2);
  }
}

// A selection of the test's own: it logs a plain line and a detail line
// from its own thread, makes steps adding terms until it has made stopAt,
// then waits for the cancel and answers the steps made so far.
AutoSelectionRun CancellableRun(int stopAt, std::atomic<bool>& waiting) {
  // Holds the flag by reference, so the caller's atomic must outlive the run. The number of steps
  // is at most 3, the length of the term array below.
  return [stopAt, &waiting](const std::pair<OoUserModel, OoUserModel>&, OoStepwiseChoices,
                            const std::shared_ptr<OoAnalysisData>&, const SelectionLogCallback& log,
                            std::shared_ptr<OoTaskProgress> progress) {
    OoStepwiseResults results;
    OoUserModel model("Intercept");
    const char* const terms[] = {"A", "B", "AB"};
    // The second argument marks a detail line, which appears when the full log is on. The third
    // marks a line that must not reach the log box in either mode.
    log("Selecting...", false, false);
    log("detail line", true, false);
    log("never shown", false, true);
    for (int i = 0; i < stopAt; ++i) {
      OoSelectionStep step;
      step.added = true;
      step.term = OoModelTerm(terms[i]);
      step.name = terms[i];
      results.steps.push_back(step);
      model.AddTerm(step.term);
      log(std::string("Step ") + std::to_string(i + 1), false, false);
    }
    // Raised after the last step has been logged, so a cancel that waits for this flag always
    // finds all the steps made.
    waiting = true;
    // The wait is bounded at 500 sleeps of 10 ms, about five seconds, so a cancel that never
    // arrives ends in failed checks and not in a test that hangs.
    for (int i = 0; i < 500 && !progress->IsCancelled(); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return std::make_pair(model, results);
  };
}

TEST_F(AutoSelectTest, ACancelledRunKeepsWhatItChoseUntilAcceptOrCancel) {
  const struct {
    int steps;
    bool fullLog;
    int closeWith;  // 1 Accept, 2 Cancel
    // The count leaves out the intercept: the model Intercept A B AB is reported as 3 terms, and
    // one step as "1 term" in the singular.
    const char* lastLine;
    const char* modelAfter;
  } cases[] = {
      {1, false, 1, "Click \"Accept\" to save the model selected so far (1 term).", "Intercept A"},
      {3, true, 1, "Click \"Accept\" to save the model selected so far (3 terms).", "Intercept A B AB"},
      {3, false, 2, "Click \"Accept\" to save the model selected so far (3 terms).", "Intercept A"},
  };
  for (const auto& c : cases) {
    GetMathPrefs().SetValue(OoMathPrefs::kFullSelectionLog, OoValue(static_cast<std::int32_t>(c.fullLog ? 1 : 0)));
    GetMathPrefs().SetValue(OoMathPrefs::kLastCriterion, OoValue(static_cast<std::int32_t>(0)));
    GetMathPrefs().SetValue(OoMathPrefs::kLastSelection, OoValue(static_cast<std::int32_t>(1)));
    auto data = Data(kModelKindFactorial, "Intercept+A");
    // The analysis is shared by all cases of this test. Without the reset, the steps accepted in
    // an earlier case would still be there when the Cancel case expects an empty log.
    analysis->GetSelectionLog().Reset();
    std::atomic<bool> waiting{false};
    std::string log;
    std::string buttonAfter;
    bool runningDuring = false;
    bool cancelEnabledDuring = false;
    // The three flags start at the opposite of what is expected, so the test fails if the timer
    // never gets to look at the running dialog.
    bool startEnabledDuring = true;
    const int result = RunFrame(
        *data,
        [&](AutoSelectDialog&, OoFrameDialog& frame) {
          wxTimer timer;
          // Pressing Start does not return until the run has ended, so the cancel has to come from
          // a timer event handled during the run. The flag is lowered before the press so that
          // later ticks do nothing.
          timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
            if (!waiting) return;
            waiting = false;
            runningDuring = IsJobRunning();
            startEnabledDuring = frame.GetButton(0)->GetPeer()->IsEnabled();
            cancelEnabledDuring = frame.GetButton(1)->GetPeer()->IsEnabled();
            // While a run is going, button 2 cancels the run and the frame stays open. The same
            // button closes the frame once no run is going, as closeWith does in the last case.
            Press(frame.GetWindow(), 2);
          });
          timer.Start(20);
          Press(frame.GetWindow(), 1);
          timer.Stop();
          log = LogText(frame.GetWindow());
          buttonAfter = frame.GetButton(0)->GetPeer()->GetLabel().utf8_string();
        },
        c.closeWith, CancellableRun(c.steps, waiting));
    EXPECT_EQ(result, c.closeWith) << c.steps;
    EXPECT_TRUE(runningDuring);
    EXPECT_FALSE(startEnabledDuring);
    EXPECT_TRUE(cancelEnabledDuring);
    EXPECT_FALSE(IsJobRunning());
    EXPECT_EQ(buttonAfter, "Accept");
    const std::string last = LastLine(log);
    // rfind with position 0 tests the start of the text: the line must begin with the cancel
    // notice, and the hint about Accept follows on the same line.
    EXPECT_EQ(last.rfind("Selection cancelled. ", 0), 0u) << log;
    EXPECT_NE(last.find(c.lastLine), std::string::npos) << log;
    EXPECT_NE(log.find("Step 1\n"), std::string::npos) << log;
    EXPECT_EQ(log.find("detail line") != std::string::npos, c.fullLog) << log;
    EXPECT_EQ(log.find("never shown"), std::string::npos) << log;
    EXPECT_EQ(Names(data->selected), c.modelAfter) << c.steps;
    // Accept stores the steps, the starting terms and the choices used. Cancel leaves the log
    // empty, the settings at kManual and the model at its starting Intercept A, even though the
    // run had chosen three terms.
    if (c.closeWith == 1) {
      EXPECT_EQ(analysis->GetSelectionLog().steps.size(), static_cast<std::size_t>(c.steps));
      EXPECT_EQ(analysis->GetSelectionLog().startingTerms.size(), 2u);  // Intercept and A
      EXPECT_EQ(data->GetSelectionSettings().method, OoStepwiseChoices::kForward);
      EXPECT_EQ(analysis->GetSelectionSettings().method, OoStepwiseChoices::kForward);
      EXPECT_EQ(analysis->GetSelectionSettings().criterion, OoStepwiseChoices::kPValue);
    } else {
      EXPECT_TRUE(analysis->GetSelectionLog().steps.empty());
      EXPECT_EQ(data->GetSelectionSettings().method, OoStepwiseChoices::kManual);
    }
  }
}

TEST_F(AutoSelectTest, OptionsUnderREMLOfferNoTypeIIAndDefaultsRestoreThePreferences) {
  GetMathPrefs().SetValue(OoMathPrefs::kUseTypeIISS, OoValue(static_cast<std::int32_t>(1)));
  GetMathPrefs().SetValue(OoMathPrefs::kSelectByDegree, OoValue(static_cast<std::int32_t>(0)));
  GetMathPrefs().SetValue(OoMathPrefs::kFullSelectionLog, OoValue(static_cast<std::int32_t>(1)));
  auto data = Data(kModelKindPolynomial);
  // Groups make the fit REML, under which the Type II box must be disabled and show off, although
  // the preference set above is on.
  data->SetGroupNames({{OoModelTerm("A"), 1}});
  struct Checks {
    bool typeIIEnabled, typeII, byDegree, fullLog;
  };
  // Reads the check state through the toolkit's control and not through the wx peer. A control
  // that cannot be found, or gives no value, counts as off.
  const auto read = [](wxWindow* box) {
    auto checked = [box](int id) {
      OoWnd* control = OoWnd::FromPeer(FindControl(box, id));
      OoValue value;
      return control != nullptr && control->GetValue(OoPropertyKey(0, 0), value) && value.ToInt() != 0;
    };
    return Checks{FindControl(box, kAutoSelectTypeIICheck)->IsEnabled(), checked(kAutoSelectTypeIICheck),
                  checked(kAutoSelectByDegreeCheck), checked(kAutoSelectFullLogCheck)};
  };
  Checks opened{};
  Checks defaults{};
  std::string title;
  RunFrame(
      *data,
      [&](AutoSelectDialog&, OoFrameDialog& frame) {
        // Has to exist before the click below, because that click opens the options box and
        // returns only when it has closed. The callback runs while the box is open, and the box is
        // then closed with button 1.
        ShownDialogs options([&](wxDialog* box) {
          title = box->GetTitle().utf8_string();
          opened = read(box);
          const std::string png = (std::filesystem::temp_directory_path() / "vq10-auto-select-options.png").string();
          EXPECT_TRUE(SaveWindowPng(*box, png));
          testsupport::KeepPicture(png);
          ClickButton(box, kAutoSelectDefaultsButton);
          PumpUntil([] { return false; }, 20);
          defaults = read(box);
        });
        options.closeWith = 1;
        ClickButton(frame.GetWindow(), kAutoSelectOptionsButton);
      },
      2);
  EXPECT_EQ(title, "Auto Select Options");
  EXPECT_FALSE(opened.typeIIEnabled);
  EXPECT_FALSE(opened.typeII);
  EXPECT_FALSE(opened.byDegree);
  EXPECT_TRUE(opened.fullLog);
  // The defaults: select by degree on, the full log off; Type II untouched.
  EXPECT_TRUE(defaults.byDegree);
  EXPECT_FALSE(defaults.fullLog);
  EXPECT_FALSE(defaults.typeII);
  // The values set by Defaults reach the preferences when the box closes. The Type II preference
  // stays on although its disabled box showed off: the box's state is not written back for it.
  EXPECT_TRUE(GetMathPrefs().GetFlag(OoMathPrefs::kSelectByDegree));
  EXPECT_FALSE(GetMathPrefs().GetFlag(OoMathPrefs::kFullSelectionLog));
  EXPECT_TRUE(GetMathPrefs().GetFlag(OoMathPrefs::kUseTypeIISS));
}

TEST_F(AutoSelectTest, StepwiseWithAlphaInAboveAlphaOutIsRefused) {
  GetMathPrefs().SetValue(OoMathPrefs::kLastCriterion, OoValue(static_cast<std::int32_t>(0)));
  GetMathPrefs().SetValue(OoMathPrefs::kLastSelection, OoValue(static_cast<std::int32_t>(3)));
  auto data = Data(kModelKindPolynomial);
  int runs = 0;
  MessageBoxRecorder boxes;
  RunFrame(
      *data,
      [&](AutoSelectDialog& dialog, OoFrameDialog& frame) {
        // 0.3 to enter and 0.2 to leave is refused for Stepwise: a term with a p-value of 0.25
        // would qualify to come in and at once to go out, so the steps might never settle.
        TypeInto(frame.GetWindow(), kAutoSelectAlphaInEdit, "0.3");
        TypeInto(frame.GetWindow(), kAutoSelectAlphaOutEdit, "0.2");
        Press(frame.GetWindow(), 1);
        EXPECT_TRUE(dialog.IsStartMode());
      },
      2,
      [&runs](const std::pair<OoUserModel, OoUserModel>& models, OoStepwiseChoices,
              const std::shared_ptr<OoAnalysisData>&, const SelectionLogCallback&, std::shared_ptr<OoTaskProgress>) {
        // Counts calls to prove that the refusal comes before any run is started.
        ++runs;
        return std::make_pair(models.first, OoStepwiseResults());
      });
  EXPECT_EQ(boxes.Ids(), (std::vector<int>{kMsgAlphaInAboveAlphaOut}));
  EXPECT_EQ(runs, 0);
}

TEST_F(AutoSelectTest, ARunThatFailsShowsItsErrorAndKeepsTheModel) {
  GetMathPrefs().SetValue(OoMathPrefs::kLastCriterion, OoValue(static_cast<std::int32_t>(0)));
  GetMathPrefs().SetValue(OoMathPrefs::kLastSelection, OoValue(static_cast<std::int32_t>(2)));
  auto data = Data();
  MessageBoxRecorder boxes;
  std::string log;
  bool startMode = false;
  std::string button;
  RunFrame(
      *data,
      [&](AutoSelectDialog& dialog, OoFrameDialog& frame) {
        // Returns after the run has failed and the dialog has handled it, so the log, mode and
        // button text read next are the final ones.
        Press(frame.GetWindow(), 1);
        log = LogText(frame.GetWindow());
        startMode = dialog.IsStartMode();
        button = frame.GetButton(0)->GetPeer()->GetLabel().utf8_string();
      },
      2,
      [](const std::pair<OoUserModel, OoUserModel>&, OoStepwiseChoices, const std::shared_ptr<OoAnalysisData>&,
         const SelectionLogCallback&, std::shared_ptr<OoTaskProgress>) -> std::pair<OoUserModel, OoStepwiseResults> {
        // Thrown from inside the run; its text must arrive unchanged in one message box and in the
        // log, and the dialog must go back to Start mode with the model untouched. The lambda
        // names its return type because a body that only throws would deduce void.
        throw std::runtime_error("The regression could not be solved.");
      });
  EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{"The regression could not be solved."}));
  EXPECT_NE(log.find("The regression could not be solved."), std::string::npos);
  EXPECT_TRUE(startMode);
  EXPECT_EQ(button, "Start");
  EXPECT_FALSE(IsJobRunning());
  EXPECT_EQ(Names(data->selected), "Intercept A B AB");
}

// Backward on p-values over the replicated 2^2. From R,
// anova(lm(y ~ A*B)): p(A) = 8.9e-05, p(B) = 0.0039, p(AB) = 0.116; after AB
// leaves, drop1(lm(y ~ A + B), test = "F"): p(A) = 5.5e-05, p(B) = 0.0051.
TEST_F(AutoSelectTest, BackwardOnPValuesDropsABAtAlpha01AndKeepsItAt02) {
  // Worked from the data: the AB effect is 1, so its sum of squares is 2; the pairs of runs differ
  // by 1 each, giving a residual of 2 on 4 degrees of freedom and F = 2 / 0.5 = 4, p = 0.116. That
  // is above 0.1, so AB leaves, and A and B stay with p-values far below it. It is under 0.2, so
  // nothing leaves there.
  const struct {
    const char* alpha;
    const char* modelAfter;
  } cases[] = {
      {"0.1", "Intercept A B"},
      {"0.2", "Intercept A B AB"},
  };
  GetMathPrefs().SetValue(OoMathPrefs::kLastCriterion, OoValue(static_cast<std::int32_t>(0)));
  GetMathPrefs().SetValue(OoMathPrefs::kLastSelection, OoValue(static_cast<std::int32_t>(2)));
  for (const auto& c : cases) {
    // Fresh edit data for each alpha, with the full model and no selection settings, so the second
    // case does not start from the first one's result.
    auto data = Data();
    std::string log;
    const int result = RunFrame(
        *data,
        [&](AutoSelectDialog&, OoFrameDialog& frame) {
          TypeInto(frame.GetWindow(), kAutoSelectAlphaOutEdit, c.alpha);
          // No run was passed, so this starts the real selection and returns when it has finished.
          // Button 1 is then Accept, which RunFrame presses to close the frame.
          Press(frame.GetWindow(), 1);
          log = LogText(frame.GetWindow());
          if (std::string(c.alpha) == "0.1") {
            const std::string png = (std::filesystem::temp_directory_path() / "vq10-auto-select-backward.png").string();
            EXPECT_TRUE(SaveWindowPng(*frame.GetWindow(), png));
            testsupport::KeepPicture(png);
          }
        },
        1);
    EXPECT_EQ(result, 1) << c.alpha;
    EXPECT_EQ(Names(data->selected), c.modelAfter) << c.alpha << "\n" << log;
    EXPECT_EQ(LastLine(log).rfind("Finished! Elapsed Time:", 0), 0u) << log;
    EXPECT_EQ(log.rfind("When selecting your model algorithmically", 0), 0u) << log;
    EXPECT_DOUBLE_EQ(analysis->GetSelectionSettings().alphaOut, std::stod(c.alpha));
  }
}

// ---------------------------------------------------------------- from the editor

TEST_F(AutoSelectTest, TheEditorsAutoSelectButtonOpensTheDialogAndItsResultReachesTheList) {
  // Clears the registered entry and keeps what was there, so that the install call sets up the
  // real dialog and the end of the test can restore the earlier state.
  const AutoSelectEntry previous = SetAutoSelectDialog({});
  InstallAutoSelectDialog();
  GetMathPrefs().SetValue(OoMathPrefs::kLastCriterion, OoValue(static_cast<std::int32_t>(0)));
  GetMathPrefs().SetValue(OoMathPrefs::kLastSelection, OoValue(static_cast<std::int32_t>(2)));
  auto data = Data();
  auto* frame = new wxFrame(nullptr, wxID_ANY, "model editor", wxPoint(0, 0), wxDefaultSize);
  frame->SetClientSize(700, 520);
  frame->Show();
  auto* editor = new OoModelEditDialog(frame, kResponseModelPage, data, analysis);
  ASSERT_TRUE(editor->CreateModeless());
  PumpUntil([] { return false; }, 30);
  std::string title;
  // The callback presses Start and comes back when the selection is done. By then button 1 means
  // Accept, so closing the box with 1 takes the result over into the editor's data.
  ShownDialogs boxes([&](wxDialog* box) {
    title = box->GetTitle().utf8_string();
    Press(box, 1);  // Start: alpha out 0.1
  });
  boxes.closeWith = 1;  // Accept
  wxWindow* button = FindControl(editor->GetWindow(), kAutoSelectButton);
  ASSERT_NE(button, nullptr);
  wxCommandEvent click(wxEVT_BUTTON, button->GetId());
  click.SetEventObject(button);
  // The dialog runs to its end inside this call, so the title, the model and the table can be
  // checked straight afterwards.
  button->GetEventHandler()->ProcessEvent(click);
  EXPECT_EQ(boxes.shown, 1);
  EXPECT_EQ(title, "Automatic Model Selection");
  EXPECT_EQ(Names(data->selected), "Intercept A B");
  // The list shows AB out of the model now.
  const int ab = editor->GetTermList()->FindTermRow("AB");
  // Column 0 of the term table holds the status. Reading it there shows that the editor refreshed
  // its list after Accept, beyond the change in the edit data.
  OoValue status;
  editor->GetTermTable()->GetCell(0, ab, status);
  EXPECT_EQ(status.ToInt(), kTermStatusNotSelected);
  frame->Destroy();
  wxYield();
  SetAutoSelectDialog(previous);
}

}  // namespace
