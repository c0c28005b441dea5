// No cell editor opens on the run sheet that the user did not ask for: not
// when a study is opened from its file, nor when a message or a question box
// over the sheet closes, nor when the sheet is shown again after another
// node, nor after Finish of a build. The current cell is shown; the editor
// opens where the user goes (a click, a key), and what is typed there is
// what the cell holds and what the saved files keep.
#include "design/tables/OoDesignTable.h"
#include "document/files/DesignFiles.h"
#include "document/files/OoFileName.h"
#include "document/study/OoDocument.h"
#include "foundation/text/MessageCatalogue.h"
#include "ui/shell/app/CVQXApp.h"
#include "ui/shell/app/CVQXDoc.h"
#include "ui/shell/frame/CMainFrame.h"
#include "ui/shell/frame/CNodeView.h"
#include "ui/shell/frame/CVQXBuilderView.h"
#include "ui/shell/frame/CVQXView.h"
#include "ui/shell/frame/OoBrowserTree.h"
#include "ui/shell/tests/SentEvents.h"
#include "ui/shell/tests/gui/MainViewTestSupport.h"
#include "ui/shell/tests/gui/ProgramWindowClicks.h"
#include "ui/toolkit/controls/OoComboBox.h"
#include "ui/toolkit/controls/OoDropListBox.h"
#include "ui/toolkit/controls/OoEditText.h"
#include "ui/toolkit/controls/OoStaticText.h"
#include "ui/toolkit/custom/OoColorBox.h"
#include "ui/toolkit/dialogs/FileDialogs.h"
#include "ui/toolkit/dialogs/MessageDisplay.h"
#include "ui/toolkit/grid/OoCellCursor.h"
#include "ui/toolkit/grid/OoController.h"
#include "ui/toolkit/grid/OoGridEdit.h"
#include "ui/toolkit/tests/ToolkitTestSupport.h"
#include "ui/views/build/entry/OoBaseFactorsEntry.h"
#include "ui/views/build/entry/OoFactorEdit.h"
#include "ui/views/build/factorial/FactorialPages.h"
#include "ui/views/build/factorial/OoFactorialEntry.h"
#include "ui/views/build/factorial/OoFactorialGrid.h"
#include "ui/views/build/tests/BuildWindowClicks.h"
#include "ui/views/build/window/OoDesignBuildWindow.h"
#include "ui/views/design/OoDesignView.h"
#include "ui/views/design/runsheet/OoDesignLayout.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <cctype>
#include <functional>
#include <string>
#include <vector>

namespace {

class StrayEditor : public ::testing::Test {
 public:
  StrayEditor() : started("vq10-stray-editor") {}

  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(started.Start(frame));
    pane = dynamic_cast<CVQXView*>(frame->GetMainPane());
    ASSERT_NE(pane, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return frame->GetWindow().GetWindow()->IsShownOnScreen() && Grid() != nullptr; }));
    FinishQueuedWork();
  }

  void TearDown() override {
    InstallBuilderView({});
    RemoveFactorialPages();
    if (frame != nullptr && frame->GetWindow().IsAlive()) {
      started.boxes.answer = 0;
      frame->GetWindow().Close();
      PumpUntil([this] { return !frame->GetWindow().IsAlive(); });
    }
    started.app.ExitInstance();
  }

  OoDesignView* View() const { return dynamic_cast<OoDesignView*>(pane->GetCurrentView()); }
  OoDesignLayout* Grid() const {
    OoDesignView* view = View();
    return view != nullptr ? dynamic_cast<OoDesignLayout*>(view->GetWindow()) : nullptr;
  }
  int ResponseColumn() const {
    const OoDesignTable& table = *View()->GetTable();
    for (int c = 0; c < table.GetExtent().columns; ++c)
      if (table.GetColumnKind(c) == kColumnResponse) return c;
    return -1;
  }
  double Cell(int row) const {
    OoValue value;
    View()->GetTable()->GetCell(ResponseColumn(), row, value);
    return value.ToDouble();
  }
  // Whether one of the grid's cell editors lies over the grid, where a
  // person sees it; a closed editor is parked outside.
  bool EditorShown() const {
    OoDesignLayout* grid = Grid();
    if (grid == nullptr) return false;
    const OoCellCursor& cursor = grid->GetCellCursor();
    for (OoWnd* editor : {static_cast<OoWnd*>(cursor.GetEditText()), static_cast<OoWnd*>(cursor.GetDropList()),
                          static_cast<OoWnd*>(cursor.GetComboBox()), static_cast<OoWnd*>(cursor.GetStaticText()),
                          static_cast<OoWnd*>(cursor.GetColorBox())}) {
      wxWindow* peer = editor != nullptr ? editor->GetPeer() : nullptr;
      if (peer != nullptr && peer->IsShown() && grid->GetPeer()->GetClientRect().Intersects(peer->GetRect()))
        return true;
    }
    return !cursor.IsHidden();
  }

  // The button of a box with that label ("&" marks left out), or null.
  static wxButton* ButtonLabelled(wxWindow* window, const std::string& label) {
    for (wxWindow* child : window->GetChildren()) {
      if (auto* button = dynamic_cast<wxButton*>(child);
          button != nullptr && wxStripMenuCodes(button->GetLabel()).utf8_string() == label)
        return button;
      if (wxButton* inner = ButtonLabelled(child, label)) return inner;
    }
    return nullptr;
  }

  // The program's own message box over the sheet (buttons of the kind given),
  // closed by pressing the button of that label.
  void BoxClosedBy(int buttonKind, const std::string& label) {
    const MessageDisplayHook recorder = InstallMessageDisplay();
    bool pressed = false;
    wxTheApp->CallAfter([&] {
      wxDialog* box = nullptr;
      PumpUntil([&] {
        for (wxWindow* window : wxTopLevelWindows)
          if (auto* shown = dynamic_cast<wxDialog*>(window); shown != nullptr && shown->IsModal()) box = shown;
        return box != nullptr && box->IsShownOnScreen();
      });
      if (box == nullptr) return;
      if (wxButton* button = ButtonLabelled(box, label)) {
        sent_events::Press(button);
        pressed = true;
      }
      if (box->IsModal()) box->EndModal(0);
    });
    OoMessageBoxRequest request;
    request.text = "The runs are sorted by their run order.";
    request.buttonKind = buttonKind;
    request.plainQuestion = buttonKind == 2;
    DisplayMessageBox(request);
    SetMessageDisplayHook(recorder);
    EXPECT_TRUE(pressed) << label;
    FinishQueuedWork();
  }

  // The Design node left for another node and shown again.
  void AnotherNodeAndBack() {
    OoBrowserTree* tree = frame->GetNodeView()->GetTree();
    ASSERT_NE(tree, nullptr);
    sent_events::ClickTreeRow(*tree, "Summary");
    ASSERT_EQ(Grid(), nullptr);
    sent_events::ClickTreeRow(*tree, "Design");
    ASSERT_TRUE(PumpUntil([&] { return Grid() != nullptr; }));
    FinishQueuedWork();
  }

  // New Design on the defaults (the open study not saved, its information
  // not kept): the regular two-level factorial of 3 factors in 8 runs
  // clicked in the fraction table, Continue pressed on each page (atFactors
  // runs on the factor page first), and Finish.
  // Another study and entry of the catalogue is chosen by its row instead.
  void BuildByFinish(const std::function<void(OoBaseFactorsEntry&)>& atFactors = {}, int study = kStudyFactorial,
                     const std::string& entry = "   Regular Two-Level", int answer = 0) {
    InstallFactorialPages();
    InstallBuilderView([](const OoDesignBuildRequest& request) -> OoPrintableWindow* {
      return CreateDesignBuildWindow(request.host, request.design, *request.descriptor,
                                     request.wizardResult != nullptr);
    });
    started.boxes.answer = answer;
    frame->GetWindow().SendCommand(kCmdFileNew);
    ASSERT_TRUE(PumpUntil([&] { return frame->IsBuilding(); }));
    auto* host = dynamic_cast<CVQXBuilderView*>(frame->GetBuilderHost());
    ASSERT_NE(host, nullptr);
    ASSERT_TRUE(PumpUntil([&] {
      auto* built = dynamic_cast<OoDesignBuildWindow*>(host->GetHostedWindow());
      return built != nullptr && built->GetCatalog() != nullptr;
    }));
    OoDesignBuildWindow& window = *dynamic_cast<OoDesignBuildWindow*>(host->GetHostedWindow());
    ASSERT_NO_FATAL_FAILURE(build_clicks::ChooseByClicks(window, study, entry));
    if (study == kStudyFactorial) {
      ASSERT_TRUE(PumpUntil([&] { return dynamic_cast<OoFactorialEntry*>(window.GetPage()) != nullptr; }));
      OoFactorialGrid* fractions = static_cast<OoFactorialEntry*>(window.GetPage())->GetGrid();
      const OoRect cell = fractions->Controller().GetLayout().GetCellRect(1, 1);
      build_clicks::Click(fractions->GetPeer(), wxPoint((cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2));
      ASSERT_TRUE(PumpUntil([&] { return window.GetContext().GetFactorCount() == 3; }));
    }
    bool factorsSeen = false;
    for (int step = 0; step < 8 && frame->IsBuilding(); ++step) {
      ASSERT_TRUE(PumpUntil([&] { return build_clicks::ContinueButton(window) != nullptr; }));
      FinishQueuedWork();
      if (auto* factors = dynamic_cast<OoBaseFactorsEntry*>(window.GetPage()); factors != nullptr && !factorsSeen) {
        factorsSeen = true;
        if (atFactors) {
          ASSERT_NO_FATAL_FAILURE(atFactors(*factors));
        }
      }
      sent_events::Press(build_clicks::ContinueButton(window));
      PumpUntil([&] { return !frame->IsBuilding(); }, 500);
    }
    ASSERT_FALSE(frame->IsBuilding()) << (started.boxes.Texts().empty() ? "" : started.boxes.Texts().back());
    ASSERT_TRUE(factorsSeen);
    ASSERT_TRUE(PumpUntil([&] { return Grid() != nullptr; }, 5000));
    FinishQueuedWork();
  }

  // File > Open of a study file, the study open before not saved.
  void Open(const std::string& path) {
    const FileDialogRunner previous = SetFileDialogRunner([&](const OoFileDialogRequest&) {
      OoFileDialogAnswer answer;
      answer.accepted = true;
      answer.path = path;
      return answer;
    });
    started.boxes.answer = 0;
    frame->GetWindow().SendCommand(kCmdFileOpen);
    SetFileDialogRunner(previous);
    ASSERT_TRUE(PumpUntil([&] { return Grid() != nullptr; }, 5000));
    FinishQueuedWork();
  }

  // A click on the row's response cell, the text typed and Enter.
  void TypeAt(int row, const std::string& text) {
    ASSERT_NO_FATAL_FAILURE(program_clicks::ClickCell(*Grid(), ResponseColumn(), row));
    TypeText(text);
    PressKey(WXK_RETURN);
  }

  QuickStartInProgram started;
  CMainFrame* frame = nullptr;
  CVQXView* pane = nullptr;
};

// The response column of the sheet's rows as numbers, from a design file.
std::vector<double> ResponsesIn(const std::string& path) {
  OoDocument document;
  EXPECT_TRUE(LoadDocumentFile(document, OoFileName(path), 0)) << path;
  OoDesignTable table;
  EXPECT_TRUE(document.SetUpDesignTable(table));
  std::vector<double> values;
  for (int c = 0; c < table.GetExtent().columns && values.empty(); ++c) {
    if (table.GetColumnKind(c) != kColumnResponse) continue;
    for (int row = 0; row < table.GetExtent().rows; ++row) {
      OoValue value;
      table.GetCell(c, row, value);
      values.push_back(value.ToDouble());
    }
  }
  return values;
}

struct Way {
  const char* name;
  std::function<void(StrayEditor&)> act;
};

// Every way in that is no user's act on a cell leaves the sheet without an
// open editor; a click on a response cell then opens one, and the value
// typed there with Enter is the cell's. The values typed after the last open
// come back from the saved file, saved again as XML and as binary.
TEST_F(StrayEditor, NoEditorOpensThatTheUserDidNotAskForAndTypingStillStoresTheTypedValue) {
  const std::string file = (started.folder / "factorial-runs.vqpx").string();
  const std::vector<Way> ways = {
      {"the study opened from its file", [](StrayEditor&) {}},
      {"a message box over the sheet closed by OK", [](StrayEditor& t) { t.BoxClosedBy(-1, "OK"); }},
      {"a question box over the sheet answered No", [](StrayEditor& t) { t.BoxClosedBy(2, "No"); }},
      {"another node and back", [](StrayEditor& t) { t.AnotherNodeAndBack(); }},
      {"Finish of a build", [](StrayEditor& t) { t.BuildByFinish(); }},
      {"the study opened again by File > Open", [file](StrayEditor& t) { t.Open(file); }},
  };
  std::vector<double> typedSinceOpen;
  for (std::size_t i = 0; i < ways.size(); ++i) {
    SCOPED_TRACE(ways[i].name);
    ASSERT_NO_FATAL_FAILURE(ways[i].act(*this));
    if (std::string(ways[i].name).find("opened") != std::string::npos) typedSinceOpen.clear();
    EXPECT_FALSE(EditorShown()) << ways[i].name;
    // Two boxes over the fresh sheet come first, with nothing clicked.
    if (i == 0 || i == 1) continue;
    const int row = static_cast<int>(i);
    const int typed = 11 * (row + 1);
    ASSERT_NO_FATAL_FAILURE(TypeAt(row, std::to_string(typed)));
    EXPECT_EQ(Cell(row), typed) << ways[i].name;
    typedSinceOpen.push_back(typed);
    EXPECT_TRUE(EditorShown()) << "the cell below, gone to by Enter";
  }
  ASSERT_EQ(typedSinceOpen.size(), 1u);

  // One more value after the last open; both are in the saved file.
  ASSERT_NO_FATAL_FAILURE(TypeAt(7, "12.5"));
  frame->GetWindow().SendCommand(kCmdFileSave);
  FinishQueuedWork();
  std::vector<double> saved = ResponsesIn(file);
  ASSERT_EQ(saved.size(), 8u);
  EXPECT_EQ(saved[5], 66);
  EXPECT_EQ(saved[7], 12.5);
  OoDocument reopened;
  ASSERT_TRUE(LoadDocumentFile(reopened, OoFileName(file), 0));
  const std::string again = (started.folder / "again.vqpx").string();
  const std::string binary = (started.folder / "again.vq8").string();
  ASSERT_TRUE(SaveDocumentFile(reopened, OoFileName(again)));
  ASSERT_TRUE(SaveDocumentFile(reopened, OoFileName(binary)));
  EXPECT_EQ(ResponsesIn(again), saved);
  EXPECT_EQ(ResponsesIn(binary), saved);

  // A last value typed and taken back by Ctrl+Z: the cell holds its value.
  const double kept = Cell(6);
  ASSERT_NO_FATAL_FAILURE(TypeAt(6, "99"));
  ASSERT_EQ(Cell(6), 99);
  {
    DispatchedEvents released(wxEVT_KEY_UP, 'Z');
    wxUIActionSimulator().Char('z', wxMOD_CONTROL);
    PumpUntil([&released] { return released.count > 0; });
    FinishQueuedWork();
  }
  EXPECT_EQ(Cell(6), kept);
}

// Ctrl+Z and Ctrl+Y, pressed with the focus in the editor below the cell
// Enter stored, show the cursor on the cell they changed with no editor over
// it, and the keys go to the sheet: digits typed at once, with no click,
// replace that cell's value and Enter stores them. The values typed last come
// back from the saved file, saved again as binary and reopened.
TEST_F(StrayEditor, TypingStraightAfterUndoOrRedoReplacesTheCellTheyChanged) {
  const std::string file = (started.folder / "factorial-runs.vqpx").string();
  auto control = [](char key) {
    DispatchedEvents released(wxEVT_KEY_UP, std::toupper(static_cast<unsigned char>(key)));
    wxUIActionSimulator().Char(key, wxMOD_CONTROL);
    PumpUntil([&released] { return released.count > 0; });
    FinishQueuedWork();
  };
  struct Step {
    const char* name;
    int row;
    bool redo;
  };
  for (const Step& step : {Step{"Ctrl+Z", 2, false}, Step{"Ctrl+Y", 4, true}}) {
    SCOPED_TRACE(step.name);
    const double kept = Cell(step.row);
    ASSERT_NO_FATAL_FAILURE(TypeAt(step.row, "77"));
    ASSERT_EQ(Cell(step.row), 77);
    control('z');
    ASSERT_EQ(Cell(step.row), kept);
    if (step.redo) {
      control('y');
      ASSERT_EQ(Cell(step.row), 77);
    }
    const OoGridCell current = Grid()->Controller().GetCurrentCell();
    EXPECT_EQ(current.column, ResponseColumn());
    EXPECT_EQ(current.row, step.row);
    EXPECT_TRUE(Grid()->Controller().IsCursorShown()) << "the cursor stayed hidden";
    EXPECT_TRUE(Grid()->GetCellCursor().IsHidden()) << "an editor opened by itself";
    TypeText("55");
    PressKey(WXK_RETURN);
    EXPECT_EQ(Cell(step.row), 55);
  }

  frame->GetWindow().SendCommand(kCmdFileSave);
  FinishQueuedWork();
  const std::vector<double> saved = ResponsesIn(file);
  ASSERT_EQ(saved.size(), 8u);
  EXPECT_EQ(saved[2], 55);
  EXPECT_EQ(saved[4], 55);
  OoDocument reopened;
  ASSERT_TRUE(LoadDocumentFile(reopened, OoFileName(file), 0));
  const std::string binary = (started.folder / "undone.vq8").string();
  const std::string again = (started.folder / "undone-again.vqpx").string();
  ASSERT_TRUE(SaveDocumentFile(reopened, OoFileName(binary)));
  OoDocument fromBinary;
  ASSERT_TRUE(LoadDocumentFile(fromBinary, OoFileName(binary), 0));
  ASSERT_TRUE(SaveDocumentFile(fromBinary, OoFileName(again)));
  EXPECT_EQ(ResponsesIn(binary), saved);
  EXPECT_EQ(ResponsesIn(again), saved);
}

// A build page's factor table (New Design on the defaults, the study open
// before not saved) opens with its first cell current and no editor over
// it; what a person types at once replaces that cell's name; the run sheet
// Finish opens has no editor either.
TEST_F(StrayEditor, TypingAtOnceOnANewFactorTableReplacesTheFirstCellsName) {
  ASSERT_NO_FATAL_FAILURE(BuildByFinish([](OoBaseFactorsEntry& page) {
    OoFactorEdit* grid = page.GetFactorGrid();
    ASSERT_NE(grid, nullptr);
    const OoGridCell first = grid->Controller().GetCurrentCell();
    EXPECT_TRUE(grid->GetCellCursor().IsHidden()) << "the page opened with an editor";
    ASSERT_TRUE(PumpUntil([&] { return grid->GetPeer()->HasFocus(); }, 2000));
    TypeText("Heat");
    PressKey(WXK_TAB);
    OoValue name;
    grid->GetTable()->GetCell(first.column, first.row, name);
    EXPECT_EQ(name.ToString(), "Heat");
  }));
  EXPECT_FALSE(EditorShown()) << "the run sheet after Finish";
  EXPECT_EQ(GetDocument().GetDesign().GetFactorCount(), 3);
}

}  // namespace

// The factor names of a design file.
std::vector<std::string> FactorNamesIn(const std::string& path) {
  OoDocument document;
  EXPECT_TRUE(LoadDocumentFile(document, OoFileName(path), 0)) << path;
  std::vector<std::string> names;
  for (int f = 0; f < document.GetDesign().GetFactorCount(); ++f)
    names.push_back(document.GetDesign().GetFactor(f)->name);
  return names;
}

struct NamedBuild {
  const char* name;
  int study;
  const char* entry;
};

// A name typed on a build page's factor table after a click on the first
// factor's name cell, stored by Enter, is the built factor's name: in the
// design Finish makes and in the saved file, reopened and saved again as XML
// and as binary. The two-level factorial makes its design on the factor
// page, before the name is typed.
TEST_F(StrayEditor, ANameTypedOnTheFactorTableIsTheBuiltFactorsName) {
  const std::vector<NamedBuild> builds = {
      {"the two-level factorial of 3 factors in 8 runs", kStudyFactorial, "   Regular Two-Level"},
      {"the central composite", kStudyResponseSurface, "   Central Composite"},
      {"the simplex lattice's components", kStudyMixture, "   Simplex Lattice"},
  };
  for (const NamedBuild& build : builds) {
    SCOPED_TRACE(build.name);
    ASSERT_NO_FATAL_FAILURE(BuildByFinish(
        [](OoBaseFactorsEntry& page) {
          OoFactorEdit* grid = page.GetFactorGrid();
          ASSERT_NE(grid, nullptr);
          const OoGridCell first = grid->Controller().GetCurrentCell();
          const OoRect cell = grid->Controller().GetLayout().GetCellRect(first.column, first.row);
          build_clicks::Click(grid->GetPeer(), wxPoint((cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2));
          ASSERT_TRUE(PumpUntil([&] { return !grid->GetCellCursor().IsHidden(); }, 2000));
          TypeText("Heat");
          PressKey(WXK_RETURN);
          OoValue name;
          grid->GetTable()->GetCell(first.column, first.row, name);
          ASSERT_EQ(name.ToString(), "Heat");
        },
        build.study, build.entry));
    const OoDesign& design = GetDocument().GetDesign();
    ASSERT_GE(design.GetFactorCount(), 2);
    EXPECT_EQ(design.GetFactor(0)->name, "Heat");
    EXPECT_EQ(design.GetFactor(1)->name, "B");

    const std::string file = (started.folder / "named.vqpx").string();
    const std::string binary = (started.folder / "named.vq8").string();
    const std::string again = (started.folder / "named-again.vqpx").string();
    ASSERT_TRUE(SaveDocumentFile(GetDocument(), OoFileName(file)));
    ASSERT_TRUE(SaveDocumentFile(GetDocument(), OoFileName(binary)));
    const std::vector<std::string> names = FactorNamesIn(file);
    ASSERT_GE(names.size(), 2u);
    EXPECT_EQ(names[0], "Heat");
    EXPECT_EQ(names[1], "B");
    EXPECT_EQ(FactorNamesIn(binary), names);
    OoDocument reopened;
    ASSERT_TRUE(LoadDocumentFile(reopened, OoFileName(binary), 0));
    ASSERT_TRUE(SaveDocumentFile(reopened, OoFileName(again)));
    EXPECT_EQ(FactorNamesIn(again), names);
  }
}

// New Design answered Yes to "Use previous design info?" on the study the
// program opens with, whose factors carry no names of their own: Continue
// on the factor page goes on to Finish without a box about the names.
TEST_F(StrayEditor, NewDesignKeepingThePreviousInfoBuildsPastTheFactorPage) {
  ASSERT_NO_FATAL_FAILURE(BuildByFinish({}, kStudyFactorial, "   Regular Two-Level", 1));
  for (const std::string& text : started.boxes.Texts())
    EXPECT_EQ(text.find("The names must all be different"), std::string::npos) << text;
  EXPECT_EQ(GetDocument().GetDesign().GetFactorCount(), 3);
}
