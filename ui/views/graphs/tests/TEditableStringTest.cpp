// The text editors: the several-lines editor shown over a window with the
// caller's text, "Default" putting the caller's default text back, OK
// answering the edited text and Cancel none, also when reached through the
// graph UI hook's EditGraphText as the window program enters it.
#include "ui/views/graphs/TEditableString.h"

#include "drawing/holder/GraphUiHook.h"
#include "ui/toolkit/controls/OoControlLinks.h"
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
#include <wx/textctrl.h>
#include <wx/toplevel.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace {

namespace fs = std::filesystem;

// What the user saw in the editor before acting on it.
struct Seen {
  std::string title;
  std::string boxText;
  bool multiLine = false;
  bool defaultButton = false;
};

// Once the editor is up: records what it shows, runs the user's steps on
// its edit and closes it with the named button.
void WhenShown(Seen& seen, std::function<void(wxDialog*, wxTextCtrl*)> steps, const std::string& closeWith,
               const std::string& png = std::string()) {
  wxTheApp->CallAfter([&seen, steps = std::move(steps), closeWith, png] {
    wxDialog* box = ShownDialog();
    ASSERT_NE(box, nullptr);
    seen.title = box->GetTitle().utf8_string();
    auto* edit = dynamic_cast<wxTextCtrl*>(FindControl(box, kSeveralLinesTextEdit));
    wxWindow* defaultButton = FindControl(box, kTextDefaultButton);
    seen.defaultButton = defaultButton != nullptr && defaultButton->GetLabel().utf8_string() == "Default";
    if (edit == nullptr) {
      Click(FindButton(box, "Cancel"));
      FAIL() << "no several-lines edit 995";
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

class TextEditorTest : public ::testing::Test {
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

  // The graph text editor as the graph holder, the diagnostic graphs and the
  // run sheet open it.
  std::optional<std::string> Edit(const std::string& text, const std::string& defaultText) {
    return TEditableString(text, defaultText, kEditGraphTextTemplate, "Edit Text").Edit(m_frame);
  }

  wxFrame* m_frame = nullptr;
};

TEST_F(TextEditorTest, ShowsTheTextOnSeveralLinesAndOkAnswersItEdited) {
  // Two lines in, a third typed: OK answers all three as typed; the box
  // opened on the caller's text exactly, under "Edit Text" with "Default".
  Seen seen;
  const char* keep = std::getenv("VQ10_KEEP_PICTURES");
  const std::string png =
      keep != nullptr
          ? (fs::path(keep) / "Edit-Text.png").string()
          : (fs::temp_directory_path() / ("vq10-Edit-Text-" + std::to_string(::getpid()) + ".png")).string();
  WhenShown(
      seen, [](wxDialog*, wxTextCtrl* edit) { edit->SetValue("Run late\nsecond shift\nthird line"); }, "OK", png);
  const std::optional<std::string> answer = Edit("Run late\nsecond shift", "Run late\nsecond shift");
  EXPECT_EQ(seen.title, "Edit Text");
  EXPECT_EQ(seen.boxText, "Run late\nsecond shift");
  EXPECT_TRUE(seen.multiLine);
  EXPECT_TRUE(seen.defaultButton);
  ASSERT_TRUE(answer.has_value());
  EXPECT_EQ(*answer, "Run late\nsecond shift\nthird line");
  EXPECT_TRUE(fs::exists(png));
  if (keep == nullptr) fs::remove(png);
}

TEST_F(TextEditorTest, DefaultPutsTheDefaultTextBackIntoTheBox) {
  // The user types over the text, presses "Default": the box shows the
  // default again and OK answers it, not the typed text nor the opening one.
  Seen seen;
  std::string afterDefault;
  WhenShown(
      seen,
      [&afterDefault](wxDialog* box, wxTextCtrl* edit) {
        edit->SetValue("typed over");
        Click(FindControl(box, kTextDefaultButton));
        afterDefault = edit->GetValue().utf8_string();
      },
      "OK");
  const std::optional<std::string> answer = Edit("Opening text", "Graph title");
  EXPECT_EQ(seen.boxText, "Opening text");
  EXPECT_EQ(afterDefault, "Graph title");
  ASSERT_TRUE(answer.has_value());
  EXPECT_EQ(*answer, "Graph title");
}

TEST_F(TextEditorTest, CancelAnswersNoneEvenAfterAnEdit) {
  Seen seen;
  WhenShown(
      seen, [](wxDialog*, wxTextCtrl* edit) { edit->SetValue("never kept"); }, "Cancel");
  EXPECT_FALSE(Edit("kept", "kept").has_value());
  EXPECT_EQ(seen.boxText, "kept");
}

TEST_F(TextEditorTest, EmptyTextAndEmptyDefault) {
  // An empty comment opens an empty box; "Default" with an empty default
  // empties a typed text; OK answers the empty text (not none).
  Seen seen;
  WhenShown(
      seen,
      [](wxDialog* box, wxTextCtrl* edit) {
        edit->SetValue("x");
        Click(FindControl(box, kTextDefaultButton));
      },
      "OK");
  const std::optional<std::string> answer = Edit("", "");
  EXPECT_EQ(seen.boxText, "");
  ASSERT_TRUE(answer.has_value());
  EXPECT_EQ(*answer, "");
}

TEST_F(TextEditorTest, GraphUiHookOpensTheEditorOnceInstalled) {
  // Entered as the window program enters it, the hook's EditGraphText is
  // this editor: the box has edit 995 and "Default"; "Default" gives the
  // default the caller passed; Cancel answers none.
  InstallWindowGraphUiHook();
  InstallGraphTextEditor();
  Seen seen;
  WhenShown(
      seen, [](wxDialog* box, wxTextCtrl*) { Click(FindControl(box, kTextDefaultButton)); }, "OK");
  const std::optional<std::string> answer = EditGraphText(m_frame, "Response 1", "R1");
  Seen cancelled;
  WhenShown(cancelled, nullptr, "Cancel");
  const std::optional<std::string> none = EditGraphText(m_frame, "Response 1", "R1");
  SetGraphTextEditor({});
  RemoveWindowGraphUiHook();
  EXPECT_EQ(seen.title, "Edit Text");
  EXPECT_EQ(seen.boxText, "Response 1");
  EXPECT_TRUE(seen.defaultButton);
  ASSERT_TRUE(answer.has_value());
  EXPECT_EQ(*answer, "R1");
  EXPECT_FALSE(none.has_value());
}

TEST(TEditableStringLinks, DefaultButtonAloneChangesTheText) {
  // Validate without a window: 1182 puts the default text in; any other
  // control and the OK check (1) keep the text; every text is valid.
  struct Case {
    int what;
    const char* expected;
  };
  const Case cases[] = {
      {kTextDefaultButton, "default"}, {0, "edited"}, {1, "edited"}, {kSeveralLinesTextEdit, "edited"}};
  for (const Case& c : cases) {
    TEditableString editor("edited", "default", kEditGraphTextTemplate, "Edit Text");
    OoControlLinks links;
    EXPECT_TRUE(editor.Validate(links, c.what)) << c.what;
    EXPECT_EQ(editor.text, c.expected) << c.what;
  }
  // The template decides the form: 5403 several lines, 5252 prompted, others one line.
  EXPECT_TRUE(TEditableString("", "", kEditGraphTextTemplate, "t").severalLines);
  EXPECT_FALSE(TEditableString("", "", kEditGraphTextTemplate, "t").prompted);
  EXPECT_TRUE(TEditableString("", "", kPromptedTextTemplate, "t", "|value| >").prompted);
  EXPECT_FALSE(TEditableString("", "", 5253, "t").severalLines);
  EXPECT_FALSE(TEditableString("", "", 5253, "t").prompted);
}

}  // namespace
