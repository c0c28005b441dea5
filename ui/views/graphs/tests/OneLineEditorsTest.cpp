// The one-line text editors (the label editor 5253 and the prompted editor
// 5252) and the contour level editor 5254: what each shows when it opens,
// "Default", OK and Cancel, and the graph UI hook's window forms of
// EditGraphLabel, EditPlainGraphText and EditContourLevel once the window
// program's editors are entered.
#include "ui/views/graphs/TEditableContourReal.h"
#include "ui/views/graphs/TEditableString.h"

#include "drawing/holder/GraphUiHook.h"
#include "factors/filters/OoFilter.h"
#include "ui/toolkit/controls/PlainWindows.h"
#include "ui/toolkit/desktop/WindowGraphUiHook.h"
#include "ui/toolkit/tests/ToolkitTestSupport.h"
#include "ui/toolkit/wx/WxPaint.h"
#include "ui/views/graphs/tests/EditorDialogs.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace {

namespace fs = std::filesystem;

// The PNG of a dialog: in VQ10_KEEP_PICTURES when set, else a temporary file
// removed after the check.
std::string PngPath(const std::string& name) {
  const char* keep = std::getenv("VQ10_KEEP_PICTURES");
  if (keep != nullptr) return (fs::path(keep) / (name + ".png")).string();
  return (fs::temp_directory_path() / ("vq10-" + name + "-" + std::to_string(::getpid()) + ".png")).string();
}

void DropPng(const std::string& path) {
  EXPECT_TRUE(fs::exists(path)) << path;
  if (std::getenv("VQ10_KEEP_PICTURES") == nullptr) fs::remove(path);
}

// What the user saw before acting.
struct Seen {
  std::string title;
  std::string boxText;
  std::string prompt;
  bool multiLine = true;
  bool defaultButton = false;
};

// Once the editor is up: records what edit `editId` (and the prompt 993)
// shows, runs the steps and closes with the named button.
void WhenShown(Seen& seen, int editId, std::function<void(wxDialog*, wxTextCtrl*)> steps, const std::string& closeWith,
               const std::string& png = std::string()) {
  wxTheApp->CallAfter([&seen, editId, steps = std::move(steps), closeWith, png] {
    wxDialog* box = ShownDialog();
    ASSERT_NE(box, nullptr);
    seen.title = box->GetTitle().utf8_string();
    auto* edit = dynamic_cast<wxTextCtrl*>(FindControl(box, editId));
    if (wxWindow* label = FindControl(box, kPromptedTextLabel)) seen.prompt = label->GetLabel().utf8_string();
    wxWindow* defaultButton = FindControl(box, kTextDefaultButton);
    seen.defaultButton = defaultButton != nullptr && defaultButton->GetLabel().utf8_string() == "Default";
    if (edit == nullptr) {
      Click(FindButton(box, "Cancel"));
      FAIL() << "no edit " << editId;
    }
    seen.boxText = edit->GetValue().utf8_string();
    seen.multiLine = edit->IsMultiLine();
    if (!png.empty()) {
      EXPECT_TRUE(SaveWindowPng(*box, png));
    }
    if (steps) steps(box, edit);
    Click(FindButton(box, closeWith));
  });
}

class OneLineEditorsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_frame = new wxFrame(nullptr, wxID_ANY, "graph", wxPoint(0, 0), wxDefaultSize);
    m_frame->SetClientSize(400, 300);
    m_frame->Show();
    PumpUntil([this] { return m_frame->IsShownOnScreen(); });
  }
  void TearDown() override {
    m_frame->Destroy();
    wxYield();
  }

  wxFrame* m_frame = nullptr;
};

TEST_F(OneLineEditorsTest, LabelEditorShowsOneLineAndDefaultGivesTheGraphsText) {
  // A graph title "Std Error of Design" whose own default is "Response 1":
  // the box opens on the title on one line under the caller's title;
  // "Default" after typing puts "Response 1" in and OK answers it.
  Seen seen;
  std::string afterDefault;
  const std::string png = PngPath("Edit-Label");
  WhenShown(
      seen, kOneLineTextEdit,
      [&afterDefault](wxDialog* box, wxTextCtrl* edit) {
        edit->SetValue("typed");
        Click(FindControl(box, kTextDefaultButton));
        afterDefault = edit->GetValue().utf8_string();
      },
      "OK", png);
  std::string text = "Std Error of Design";
  EXPECT_TRUE(EditGraphLabelWithTitle(m_frame, text, "Response 1", "Edit Text"));
  EXPECT_EQ(seen.title, "Edit Text");
  EXPECT_EQ(seen.boxText, "Std Error of Design");
  EXPECT_FALSE(seen.multiLine);
  EXPECT_TRUE(seen.defaultButton);
  EXPECT_EQ(afterDefault, "Response 1");
  EXPECT_EQ(text, "Response 1");
  DropPng(png);
}

TEST_F(OneLineEditorsTest, CancelLeavesTheCallersTextAsItWas) {
  // Typing and then Cancel: false, the caller's variable untouched, for both
  // one-line forms.
  Seen label;
  WhenShown(
      label, kOneLineTextEdit, [](wxDialog*, wxTextCtrl* edit) { edit->SetValue("never kept"); }, "Cancel");
  std::string text = "kept";
  EXPECT_FALSE(EditGraphLabelWithTitle(m_frame, text, "", "Axis"));
  EXPECT_EQ(text, "kept");
  EXPECT_EQ(label.title, "Axis");

  Seen prompted;
  WhenShown(
      prompted, kPromptedTextEdit, [](wxDialog*, wxTextCtrl* edit) { edit->SetValue("9"); }, "Cancel");
  std::string threshold = "0.5";
  EXPECT_FALSE(EditTextWithPrompt(m_frame, threshold, "", "Highlight Threshold", "|value| >"));
  EXPECT_EQ(threshold, "0.5");
}

TEST_F(OneLineEditorsTest, PromptedEditorShowsThePromptAndAnEmptyDefault) {
  // The matrix grid's threshold: caption "Highlight Threshold", prompt
  // "|value| >", the current threshold "0.5"; "Default" (the empty text)
  // empties the box and OK answers "" (the threshold is then removed).
  Seen seen;
  std::string afterDefault = "unset";
  const std::string png = PngPath("Highlight-Threshold");
  WhenShown(
      seen, kPromptedTextEdit,
      [&afterDefault](wxDialog* box, wxTextCtrl* edit) {
        Click(FindControl(box, kTextDefaultButton));
        afterDefault = edit->GetValue().utf8_string();
      },
      "OK", png);
  std::string threshold = "0.5";
  EXPECT_TRUE(EditTextWithPrompt(m_frame, threshold, "", "Highlight Threshold", "|value| >"));
  EXPECT_EQ(seen.title, "Highlight Threshold");
  EXPECT_EQ(seen.prompt, "|value| >");
  EXPECT_EQ(seen.boxText, "0.5");
  EXPECT_FALSE(seen.multiLine);
  EXPECT_TRUE(seen.defaultButton);
  EXPECT_EQ(afterDefault, "");
  EXPECT_EQ(threshold, "");
  DropPng(png);

  // Typed and confirmed: the typed text.
  Seen typed;
  WhenShown(
      typed, kPromptedTextEdit, [](wxDialog*, wxTextCtrl* edit) { edit->SetValue("1.25"); }, "OK");
  EXPECT_TRUE(EditTextWithPrompt(m_frame, threshold, "", "Highlight Threshold", "|value| >"));
  EXPECT_EQ(typed.boxText, "");
  EXPECT_EQ(threshold, "1.25");
}

TEST_F(OneLineEditorsTest, ContourLevelEditorShowsTheLevelInGeneralFormat) {
  // The General format is %G, six significant digits: 12.345678 shows as
  // "12.3457", -3 as "-3". OK with the box untouched keeps the exact level
  // (not the six digits shown); "7.25" typed and OK gives 7.25; Cancel
  // keeps the level.
  struct Case {
    double level;
    const char* shown;
    const char* typed;  // null: closed as opened
    const char* closeWith;
    bool answer;
    double after;
  };
  const Case cases[] = {
      {12.345678, "12.3457", "7.25", "OK", true, 7.25},
      {12.345678, "12.3457", nullptr, "OK", true, 12.345678},
      {-3.0, "-3", "100", "Cancel", false, -3.0},
  };
  for (const Case& c : cases) {
    Seen seen;
    const char* typed = c.typed;
    WhenShown(
        seen, kContourLevelEdit,
        [typed](wxDialog*, wxTextCtrl* edit) {
          if (typed != nullptr) edit->SetValue(typed);
        },
        c.closeWith);
    double level = c.level;
    EXPECT_EQ(EditContourLevel(m_frame, level), c.answer) << c.shown;
    EXPECT_EQ(seen.title, "Contour Level");
    EXPECT_EQ(seen.boxText, c.shown);
    EXPECT_DOUBLE_EQ(level, c.after) << c.shown;
  }
}

TEST_F(OneLineEditorsTest, HookWindowFormsOnceTheProgramsEditorsAreEntered) {
  // As the window program enters them: a label of one line opens the
  // one-line editor 5253 ("Default" gives the graph's default); a label of
  // two lines the several-lines editor 5403 so no line is lost; a run
  // comment (EditPlainGraphText) opens 5403 with "Default" giving back the
  // opening comment; a contour level opens 5254 and answers the value.
  InstallWindowGraphUiHook();
  InstallGraphTextEditor();
  const std::string png = PngPath("Contour-Level");

  Seen label;
  WhenShown(
      label, kOneLineTextEdit, [](wxDialog* box, wxTextCtrl*) { Click(FindControl(box, kTextDefaultButton)); }, "OK");
  const std::optional<std::string> labelAnswer = EditGraphLabel(m_frame, "My title", "Response 1");

  Seen twoLines;
  WhenShown(twoLines, kSeveralLinesTextEdit, nullptr, "OK");
  const std::optional<std::string> twoLinesAnswer = EditGraphLabel(m_frame, "first\nsecond", "Response 1");

  Seen comment;
  std::string commentAfterDefault;
  WhenShown(
      comment, kSeveralLinesTextEdit,
      [&commentAfterDefault](wxDialog* box, wxTextCtrl* edit) {
        edit->SetValue("typed over");
        Click(FindControl(box, kTextDefaultButton));
        commentAfterDefault = edit->GetValue().utf8_string();
        edit->SetValue("late start");
      },
      "OK");
  const std::optional<std::string> commentAnswer = EditPlainGraphText(m_frame, "odd run");

  Seen level;
  WhenShown(
      level, kContourLevelEdit, [](wxDialog*, wxTextCtrl* edit) { edit->SetValue("42.5"); }, "OK", png);
  const std::optional<double> levelAnswer = EditContourLevel(m_frame, 40.0, OoRef<OoFilter>());

  SetGraphTextEditor({});
  SetGraphLabelEditor({});
  SetContourLevelEditor({});
  RemoveWindowGraphUiHook();

  EXPECT_EQ(label.title, "Edit Text");
  EXPECT_FALSE(label.multiLine);
  EXPECT_EQ(label.boxText, "My title");
  ASSERT_TRUE(labelAnswer.has_value());
  EXPECT_EQ(*labelAnswer, "Response 1");

  EXPECT_TRUE(twoLines.multiLine);
  EXPECT_EQ(twoLines.boxText, "first\nsecond");
  ASSERT_TRUE(twoLinesAnswer.has_value());
  EXPECT_EQ(*twoLinesAnswer, "first\nsecond");

  EXPECT_EQ(comment.title, "Edit Text");
  EXPECT_EQ(comment.boxText, "odd run");
  EXPECT_EQ(commentAfterDefault, "odd run");
  ASSERT_TRUE(commentAnswer.has_value());
  EXPECT_EQ(*commentAnswer, "late start");

  EXPECT_EQ(level.title, "Contour Level");
  EXPECT_EQ(level.boxText, "40");
  ASSERT_TRUE(levelAnswer.has_value());
  EXPECT_DOUBLE_EQ(*levelAnswer, 42.5);
  DropPng(png);
}

}  // namespace
