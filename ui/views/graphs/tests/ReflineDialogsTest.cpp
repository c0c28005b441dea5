// The reference-line editors on the screen, opened through the graph UI
// hook as a graph opens them: the "Reference Line" prompt, and the sheet
// "Reference line preferences" with the line page and the global page.
#include "ui/views/graphs/OoReflineDialogs.h"

#include "drawing/holder/GraphUiHook.h"
#include "factors/filters/OoFormatFilter.h"
#include "preferences/groups/OoFontPrefs.h"
#include "preferences/groups/OoGraphPrefs.h"
#include "preferences/groups/OoRefLineInfo.h"
#include "preferences/groups/OoReflineRecord.h"
#include "foundation/text/MessageIds.h"
#include "testsupport/KeptPictures.h"
#include "testsupport/MessageBoxRecorder.h"
#include "testsupport/process/RefusedPreferenceFile.h"
#include "testsupport/ScopedPreference.h"
#include "testsupport/TempConfigFolder.h"
#include "ui/toolkit/controls/PlainWindows.h"
#include "ui/toolkit/custom/OoColorBox.h"
#include "ui/toolkit/desktop/WindowGraphUiHook.h"
#include "ui/toolkit/tests/EscapeTheColorDialog.h"
#include "ui/toolkit/tests/ToolkitTestSupport.h"
#include "ui/toolkit/wx/WxPaint.h"
#include "ui/toolkit/wx/WxPeers.h"
#include "ui/views/graphs/tests/EditorDialogs.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/frame.h>
#include <wx/textctrl.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace {

using testsupport::ScopedPreference;

// Pictures go to the temporary folder (KeepPicture copies them to
// VQ10_KEEP_PICTURES when set); the fixture removes them.
std::string PngPath(const std::string& name) {
  // The path depends on the name alone, so TearDown can rebuild it to delete the picture a test
  // saved.
  return (std::filesystem::temp_directory_path() / ("vq10-refline-" + name + ".png")).string();
}

std::string TextOf(wxWindow* root, int id) {
  auto* edit = dynamic_cast<wxTextCtrl*>(FindControl(root, id));
  return edit != nullptr ? edit->GetValue().utf8_string() : std::string("<none>");
}

// A text typed over an edit, its focus then leaving, as a user does.
void Type(wxWindow* root, int id, const std::string& text) {
  auto* edit = dynamic_cast<wxTextCtrl*>(FindControl(root, id));
  // A failed ASSERT returns from this helper only; the caller's remaining steps still run.
  ASSERT_NE(edit, nullptr) << id;
  // ChangeValue sends no text event, unlike SetValue, so the one built below is the only one the
  // handlers get for this edit.
  edit->ChangeValue(wxString::FromUTF8(text));
  wxCommandEvent changed(wxEVT_TEXT, edit->GetId());
  changed.SetEventObject(edit);
  edit->GetEventHandler()->ProcessEvent(changed);
  // The focus does not really move here, so the leave event is handed to the edit directly, after
  // the text event as it would come from a user.
  wxFocusEvent leave(wxEVT_KILL_FOCUS, edit->GetId());
  leave.SetEventObject(edit);
  edit->GetEventHandler()->ProcessEvent(leave);
  // The condition never holds, so the call ends by its limit of 20; meanwhile whatever the two
  // events queued can be handled before the next step.
  PumpUntil([] { return false; }, 20);
}

void Toggle(wxWindow* root, int id) {
  auto* box = dynamic_cast<wxCheckBox*>(FindControl(root, id));
  ASSERT_NE(box, nullptr) << id;
  // SetValue on a check box sends no event, so the click is built by hand and must carry the new
  // state in its int, where a handler looks for it.
  box->SetValue(!box->GetValue());
  wxCommandEvent clicked(wxEVT_CHECKBOX, box->GetId());
  clicked.SetEventObject(box);
  clicked.SetInt(box->GetValue() ? 1 : 0);
  box->GetEventHandler()->ProcessEvent(clicked);
  PumpUntil([] { return false; }, 20);
}

// Picks an entry of a drop-down list by its text.
void Choose(wxWindow* root, int id, const std::string& text) {
  wxWindow* window = FindControl(root, id);
  ASSERT_NE(window, nullptr) << id;
  if (auto* choice = dynamic_cast<wxChoice*>(window)) {
    // FindString ignores case unless asked otherwise. SetSelection sends no event, so the pick is
    // announced by hand with the index as its int.
    const int index = choice->FindString(wxString::FromUTF8(text));
    ASSERT_NE(index, wxNOT_FOUND) << text;
    choice->SetSelection(index);
    wxCommandEvent picked(wxEVT_CHOICE, choice->GetId());
    picked.SetEventObject(choice);
    picked.SetInt(index);
    choice->GetEventHandler()->ProcessEvent(picked);
  } else if (auto* combo = dynamic_cast<wxComboBox*>(window)) {
    const int index = combo->FindString(wxString::FromUTF8(text));
    ASSERT_NE(index, wxNOT_FOUND) << text;
    combo->SetSelection(index);
    wxCommandEvent picked(wxEVT_COMBOBOX, combo->GetId());
    picked.SetEventObject(combo);
    picked.SetInt(index);
    combo->GetEventHandler()->ProcessEvent(picked);
  } else {
    FAIL() << "no list " << id;
  }
  PumpUntil([] { return false; }, 20);
}

std::string SelectedText(wxWindow* root, int id) {
  wxWindow* window = FindControl(root, id);
  if (auto* choice = dynamic_cast<wxChoice*>(window)) return choice->GetStringSelection().utf8_string();
  if (auto* combo = dynamic_cast<wxComboBox*>(window)) return combo->GetValue().utf8_string();
  return "<none>";
}

// Once the box is up: runs the steps, then presses the named button.
void WhenShown(std::function<void(wxDialog*)> steps, const std::string& closeWith, const std::string& png = {}) {
  // CallAfter only queues the steps, and the dialog's own event loop runs them. WhenShown must
  // therefore be called before the call that opens the dialog, since that call does not return
  // until the dialog closes. For the same reason the steps may capture the test's locals by
  // reference.
  wxTheApp->CallAfter([steps = std::move(steps), closeWith, png] {
    wxDialog* box = ShownDialog();
    ASSERT_NE(box, nullptr);
    if (steps) steps(box);
    // Taken after the steps, so the picture shows the dialog as it stands just before it is
    // closed.
    if (!png.empty()) {
      EXPECT_TRUE(SaveWindowPng(*box, png));
      testsupport::KeepPicture(png);
    }
    // The name is the button's label as the dialog has it: "OK" and "Cancel" for the prompt, "&OK"
    // and "&Cancel" for the sheet.
    Click(FindButton(box, closeWith));
  });
}

// A file that cannot be opened reads as the empty string, so two readings also compare equal when
// there was no file at either time.
std::string ReadConfig(const testsupport::TempConfigFolder& folder) {
  std::ifstream file((folder.ConfigFolder() / "vq10" / "vqx.conf").string());
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The members are built before SetUp and destroyed after TearDown, in reverse order. With the
// configuration folder declared first, both scoped preferences begin and end while it exists.
class ReflineDialogsTest : public testing::Test {
 protected:
  void SetUp() override {
    InstallWindowGraphUiHook();
    InstallReflineDialogs();
    m_frame = new wxFrame(nullptr, wxID_ANY, "graph", wxPoint(0, 0), wxDefaultSize);
    m_frame->SetClientSize(400, 300);
    m_frame->Show();
    PumpUntil([this] { return m_frame->IsShownOnScreen(); });
    // The stored font preference and the font in use are set separately, so both get the same
    // known value, size 16, and TearDown puts both back from this one saved choice. The save has
    // to come before the first change.
    m_savedFont = GetFontPrefs().GetFont(OoFontPrefs::kReflineFont);
    GetFontPrefs().SetFontSpec(OoFontPrefs::kReflineFont, OoFontChoice("Arial", 16));
    SetReflineFont(OoFontSpec("Arial", 16, true));
  }
  void TearDown() override {
    // A test that saves a picture under a new name must add that name here. Each test saves one at
    // most, so the other names usually have no file; remove takes that as no error, and the error
    // code keeps other failures from throwing.
    for (const char* name : {"Reference-Line-Prompt", "Reference-Line-Prefs", "Reference-Line-Prefs-Colour-Kept",
                             "Global-Reference-Line-Prefs"}) {
      std::error_code ignored;
      std::filesystem::remove(PngPath(name), ignored);
    }
    GetFontPrefs().SetFontSpec(OoFontPrefs::kReflineFont, m_savedFont);
    SetReflineFont(OoFontSpec::FromFontChoice(m_savedFont));
    // Destroy on a top-level window may put off the deletion, so the yield gives the event loop a
    // turn before the next test makes its own frame.
    m_frame->Destroy();
    wxYield();
  }

  // A vertical line at x = 1.25 (both ends), blue, medium, text 12.
  static OoReflineRecord VerticalLine() {
    OoReflineRecord line;
    line.type = OoReflineRecord::kVertical;
    line.pointX1 = 1.25;
    line.pointX2 = 1.25;
    line.pointY1 = 0.0;
    line.pointY2 = 10.0;
    line.color = OoColor(0, 0, 255);
    line.thickness = OoReflineRecord::kMedium;
    // Differs from the 16 of the reference-line font, so a test can tell the line's own size from
    // one taken over from a default or from the global page.
    line.fontHeight = 12;
    return line;
  }

  testsupport::TempConfigFolder m_config{"vq10-refline"};
  // Known starting values, off here and on below: one Toggle in a test turns unique colours from 0
  // to 1 and the prompt from 1 to 0.
  ScopedPreference m_unique{GetGraphPrefs(), OoGraphPrefs::kUseUniqueReflineColors, OoValue(0)};
  ScopedPreference m_prompt{GetGraphPrefs(), OoGraphPrefs::kPromptForReflineCoords, OoValue(1)};
  // Two decimals for x and one for y make the filters tell apart: 2.5 is "2.50" by this one and
  // would be "2.5" by the other.
  OoRef<OoFilter> m_xFilter = MakeFormatFilter(OoFormat(2, OoFormat::kFixed));
  OoRef<OoFilter> m_yFilter = MakeFormatFilter(OoFormat(1, OoFormat::kFixed));
  OoFontChoice m_savedFont;
  wxFrame* m_frame = nullptr;
};

TEST_F(ReflineDialogsTest, ThePromptShowsTheDrawnLineAndCancelAnswersNothing) {
  OoReflinePromptTexts texts;
  texts.x1 = m_xFilter->FormatValue(2.5);
  texts.x2 = texts.x1;
  texts.y1 = "0.0";
  texts.y2 = "10.0";
  std::string shown;
  // Joins the coordinate and the title, so one comparison checks both: "2.50" and "Reference Line"
  // give "2.50|Reference Line".
  WhenShown([&shown](wxDialog* box) { shown = TextOf(box, kReflineX1Edit) + "|" + box->GetTitle().utf8_string(); },
            "Cancel", PngPath("Reference-Line-Prompt"));
  EXPECT_FALSE(PromptReflineCoordinates(m_frame, kReflinePromptVertical, texts));
  EXPECT_EQ(shown, "2.50|Reference Line");

  WhenShown(
      [](wxDialog* box) {
        Type(box, kReflineX1Edit, "3.75");
        Type(box, kReflineLabelEdit, "Limit");
      },
      "OK");
  // The answer holds texts, not numbers: "3.75" comes back as typed, and y2, which the steps never
  // touch, comes back as the "10.0" passed in.
  const std::optional<OoReflinePromptTexts> answer = PromptReflineCoordinates(m_frame, kReflinePromptVertical, texts);
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->x1, "3.75");
  EXPECT_EQ(answer->label, "Limit");
  EXPECT_EQ(answer->y2, "10.0");
}

TEST_F(ReflineDialogsTest, TheLinePageSetsBothEndsOfAVerticalLineAndPlacesANewLabel) {
  OoRefLineInfo lines;
  OoReflineRecord line = VerticalLine();
  // With 4.0 here and 1.25 at the first end, finding 2.5 at both ends afterwards shows that the
  // one x edit of the vertical page wrote both.
  line.pointX2 = 4.0;  // whatever the second end was
  std::string opened;
  WhenShown(
      [&opened](wxDialog* box) {
        opened = TextOf(box, kReflineX1Edit);
        Type(box, kReflineX1Edit, "2.5");
        Type(box, kReflineLabelEdit, "Target");
      },
      "&OK", PngPath("Reference-Line-Prefs"));
  // The record is changed in place; the result only reports what else happened, and it is empty on
  // Cancel.
  const std::optional<OoReflineSheetResult> result =
      EditReflinePreferences(m_frame, kReflineVerticalPage, line, lines, m_xFilter.Get(), m_yFilter.Get());
  ASSERT_TRUE(result);
  EXPECT_EQ(opened, "1.25");
  EXPECT_DOUBLE_EQ(line.pointX1, 2.5);
  EXPECT_DOUBLE_EQ(line.pointX2, 2.5);
  EXPECT_EQ(line.label, "Target");
  // VerticalLine sets no label, so "Target" is a first label and needs a place; a line that
  // already had one answers false, as the next test shows.
  EXPECT_TRUE(result->placeMainLabel);
  EXPECT_FALSE(result->uniqueColorsChanged);
  // Untouched: colour, thickness, text size.
  EXPECT_EQ(line.color, OoColor(0, 0, 255));
  EXPECT_EQ(line.thickness, OoReflineRecord::kMedium);
  EXPECT_EQ(line.fontHeight, 12);
}

TEST_F(ReflineDialogsTest, AnEmptyCoordinateKeepsTheLinesOwnValue) {
  OoRefLineInfo lines;
  OoReflineRecord line = VerticalLine();
  line.label = "Old";
  // An empty edit is not read as zero: both ends must still be 1.25 after OK.
  WhenShown([](wxDialog* box) { Type(box, kReflineX1Edit, ""); }, "&OK");
  const std::optional<OoReflineSheetResult> result =
      EditReflinePreferences(m_frame, kReflineVerticalPage, line, lines, m_xFilter.Get(), m_yFilter.Get());
  ASSERT_TRUE(result);
  EXPECT_DOUBLE_EQ(line.pointX1, 1.25);
  EXPECT_DOUBLE_EQ(line.pointX2, 1.25);
  EXPECT_FALSE(result->placeMainLabel);  // it had a label
}

TEST_F(ReflineDialogsTest, DefaultsGiveThinTheOpeningColourAndTheShippedSize) {
  OoRefLineInfo lines;
  OoReflineRecord line = VerticalLine();
  std::string sizeAfter;
  WhenShown(
      [&sizeAfter](wxDialog* box) {
        // The sheet has two pages, so the lookups start from the parent of a control known to be
        // on the line page and cannot reach a control of the global page.
        wxWindow* page = FindControl(box, kReflineLabelEdit)->GetParent();
        // Picking 20 first moves the size away from both 12 and 16, so the 16 read after the click
        // can only come from the Defaults button.
        Choose(page, kReflineTextSizeList, "20");
        Click(FindControl(page, kReflineDefaultsButton));
        sizeAfter = SelectedText(page, kReflineTextSizeList);
      },
      "&OK");
  ASSERT_TRUE(EditReflinePreferences(m_frame, kReflineVerticalPage, line, lines, m_xFilter.Get(), m_yFilter.Get()));
  EXPECT_EQ(sizeAfter, "16");
  EXPECT_EQ(line.thickness, OoReflineRecord::kThin);
  EXPECT_EQ(line.color, OoColor(0, 0, 255));
  EXPECT_EQ(line.fontHeight, 16);
}

TEST_F(ReflineDialogsTest, ACancelledColourDialogKeepsTheColour) {
  // "Color..." opens the desktop's colour dialog over the line's blue;
  // Escape closes it: the box still shows blue, and OK keeps blue.
  OoRefLineInfo lines;
  OoReflineRecord line = VerticalLine();
  std::string dialogTitle;
  OoColor boxBefore;
  OoColor boxAfter;
  WhenShown(
      [&](wxDialog* box) {
        wxWindow* page = FindControl(box, kReflineLabelEdit)->GetParent();
        wxWindow* colorBox = FindControl(page, kReflineColorBox);
        // A failed check leaves only these steps; WhenShown still presses "&OK" afterwards, so the
        // sheet closes and the test does not hang.
        ASSERT_NE(colorBox, nullptr);
        auto* peer = dynamic_cast<WxWindowPeer*>(colorBox);
        ASSERT_NE(peer, nullptr);
        const auto shownColor = [peer] {
          auto* filled = dynamic_cast<OoColorBox*>(peer->GetObject());
          // The fallback is a colour other than blue, so a peer without a colour box fails the
          // comparisons below instead of passing them.
          return filled != nullptr ? filled->GetColor() : OoColor(1, 2, 3);
        };
        boxBefore = shownColor();
        {
          // Must exist before the click, because the click does not return until the colour dialog
          // is closed; the title is copied out before the scope ends.
          EscapeTheColorDialog escape;
          Click(FindControl(page, kReflineColorButton));
          dialogTitle = escape.title;
        }
        boxAfter = shownColor();
      },
      "&OK", PngPath("Reference-Line-Prefs-Colour-Kept"));
  ASSERT_TRUE(EditReflinePreferences(m_frame, kReflineVerticalPage, line, lines, m_xFilter.Get(), m_yFilter.Get()));
  EXPECT_EQ(dialogTitle, "Color of Reference Line");
  EXPECT_EQ(boxBefore, OoColor(0, 0, 255));
  EXPECT_EQ(boxAfter, OoColor(0, 0, 255));
  EXPECT_EQ(line.color, OoColor(0, 0, 255));
}

TEST_F(ReflineDialogsTest, TheGlobalPageStoresTheFontOnEveryLineAndTellsOfUniqueColours) {
  OoRefLineInfo lines;
  lines.AddLine(VerticalLine());
  lines.AddLine(VerticalLine());
  // The lines start at sizes 12 and 9, so 16 on both shows that OK reached every line and not just
  // the one being edited.
  lines.GetLine(1).fontHeight = 9;
  OoReflineRecord line = lines.GetLine(0);
  WhenShown(
      [](wxDialog* box) {
        wxWindow* page = FindControl(box, kReflineFaceList)->GetParent();
        // Only the face is picked. The size stays at the 16 from SetUp, which is why the stored
        // text becomes "16 Liberation Sans".
        Choose(page, kReflineFaceList, "Liberation Sans");
        Toggle(page, kReflineUniqueColorsCheck);
      },
      "&OK", PngPath("Global-Reference-Line-Prefs"));
  const std::optional<OoReflineSheetResult> result =
      EditReflinePreferences(m_frame, kReflineVerticalPage, line, lines, m_xFilter.Get(), m_yFilter.Get());
  ASSERT_TRUE(result);
  EXPECT_TRUE(result->uniqueColorsChanged);
  EXPECT_EQ(GetGraphPrefs().GetInt(OoGraphPrefs::kUseUniqueReflineColors), 1);
  for (int i = 0; i < lines.GetLineCount(); ++i) EXPECT_EQ(lines.GetLine(i).fontHeight, 16) << i;
  EXPECT_EQ(GetReflineFont().GetFace(), "Liberation Sans");
  EXPECT_EQ(GetFontPrefs().GetText(OoFontPrefs::kReflineFont), "16 Liberation Sans");
}

// A preference file that cannot be written: each OK of the sheet tells it
// once, with the file's path, for the graph and font choices together; the
// lines and the reference-line font still take what was chosen.
TEST_F(ReflineDialogsTest, AGlobalChoiceThePreferenceFileRefusesIsToldAtEachOkAndStillTaken) {
  OoRefLineInfo lines;
  lines.AddLine(VerticalLine());
  OoReflineRecord line = lines.GetLine(0);
  testsupport::MessageBoxRecorder boxes;
  // Covers both preference groups, because each pass below changes one value in each: the font
  // face and the unique colours flag.
  const testsupport::RefusedPreferenceFile refused(m_config.Root().string(), {&GetGraphPrefs(), &GetFontPrefs()});
  for (const char* face : {"Liberation Sans", "Liberation Serif"}) {
    WhenShown(
        [face](wxDialog* box) {
          wxWindow* page = FindControl(box, kReflineFaceList)->GetParent();
          Choose(page, kReflineFaceList, face);
          Toggle(page, kReflineUniqueColorsCheck);
        },
        "&OK");
    ASSERT_TRUE(EditReflinePreferences(m_frame, kReflineVerticalPage, line, lines, m_xFilter.Get(), m_yFilter.Get()));
    EXPECT_EQ(GetReflineFont().GetFace(), face);
    EXPECT_EQ(GetFontPrefs().GetText(OoFontPrefs::kReflineFont), std::string("16 ") + face);
  }
  // Two passes with two changed groups each give two messages, not four: one for each OK.
  EXPECT_EQ(boxes.Ids(), (std::vector<int>{kMsgCannotWrite, kMsgCannotWrite}));
  // Searching backwards from position 0 can match only at the start, so this checks that the
  // message begins with the path; the rest of its text is left open.
  for (const std::string& text : boxes.Texts())
    EXPECT_EQ(text.rfind("Can't write to " + refused.Path() + ". ", 0), 0u) << text;
  EXPECT_EQ(GetGraphPrefs().GetInt(OoGraphPrefs::kUseUniqueReflineColors), 0);  // toggled twice
  EXPECT_EQ(lines.GetLine(0).fontHeight, 16);
  refused.Allow();
  // No steps at all: with writing allowed again, a plain OK leaves a file at the path and adds no
  // third message.
  WhenShown({}, "&OK");
  ASSERT_TRUE(EditReflinePreferences(m_frame, kReflineVerticalPage, line, lines, m_xFilter.Get(), m_yFilter.Get()));
  EXPECT_TRUE(std::filesystem::is_regular_file(refused.Path()));
  EXPECT_EQ(boxes.Ids().size(), 2u);
}

TEST_F(ReflineDialogsTest, CancelChangesNeitherTheLineNorThePreferences) {
  OoRefLineInfo lines;
  lines.AddLine(VerticalLine());
  OoReflineRecord line = VerticalLine();
  // Read before the sheet opens, so the comparison at the end would notice a write of any
  // preference, not just of the two toggled here.
  const std::string configBefore = ReadConfig(m_config);
  WhenShown(
      [](wxDialog* box) {
        Type(box, kReflineX1Edit, "7");
        wxWindow* global = FindControl(box, kReflineFaceList)->GetParent();
        Toggle(global, kReflineUniqueColorsCheck);
        Toggle(global, kReflinePromptCheck);
      },
      "&Cancel");
  // All three edits differ from the starting values (7 against 1.25, 1 against 0, 0 against 1), so
  // any of them surviving Cancel would show in the checks below.
  EXPECT_FALSE(EditReflinePreferences(m_frame, kReflineVerticalPage, line, lines, m_xFilter.Get(), m_yFilter.Get()));
  EXPECT_DOUBLE_EQ(line.pointX1, 1.25);
  EXPECT_EQ(GetGraphPrefs().GetInt(OoGraphPrefs::kUseUniqueReflineColors), 0);
  EXPECT_EQ(GetGraphPrefs().GetInt(OoGraphPrefs::kPromptForReflineCoords), 1);
  EXPECT_EQ(ReadConfig(m_config), configBefore);
  EXPECT_EQ(GetFontPrefs().GetText(OoFontPrefs::kReflineFont), "16 Arial");
}

}  // namespace
