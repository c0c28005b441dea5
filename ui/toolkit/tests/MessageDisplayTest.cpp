/*
 * Checks how message boxes choose their layout, ask, answer and explain themselves, from the pure
 * mapping functions up to real modal boxes on the screen. The fixture turns unit-test mode off,
 * installs the display hook and shows an owner frame, then undoes all this, because modes, queue,
 * hook and help viewer are state shared between tests. A modal call blocks its caller, so a case
 * first books an action with WhenShown, then queues a message and raises the box. The booked
 * action runs inside the box's own event loop, looks at its controls and must close it before the
 * call can return an answer.
 */
#include "ui/toolkit/dialogs/MessageDisplay.h"

#include "foundation/text/MessageCatalogue.h"
#include "foundation/text/MessageIds.h"
#include "foundation/runtime/ProgramInfo.h"
#include "foundation/runtime/UnitTestMode.h"
#include "preferences/groups/OoFontPrefs.h"
#include "testsupport/KeptPictures.h"
#include "testsupport/WalkList.h"
#include "testsupport/ScriptRunRecorder.h"
#include "ui/toolkit/dialogs/ErrorDisplay.h"
#include "ui/toolkit/dialogs/OoDialog.h"
#include "ui/toolkit/desktop/HelpTopics.h"
#include "ui/toolkit/controls/PlainWindows.h"
#include "ui/toolkit/tests/HelpWindowProbe.h"
#include "ui/toolkit/tests/ToolkitTestSupport.h"
#include "ui/toolkit/wx/WxPaint.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/statbmp.h>
#include <wx/textctrl.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

// Messages of the catalogue with the modes the cases need (set per test).
constexpr int kAsked = kMsgModelNotHierarchical;  // 36, "The model you have selected is not hierarchical! ..."
// Queued beside kAsked where a case needs a second waiting message.
constexpr int kOther = 120;

// The cell-height cases: per-line = 700 / 16 = 43; small up to 98 / 16 = 6
// lines, medium up to 210 / 16 = 13.
TEST(MessageTemplate, LinesAtCellHeight16) {
  struct Case {
    std::string text;
    bool box;
    int id;
  };
  // Exactly one full line at cell height 16, so one more character must start a second line.
  const std::string line(43, 'x');
  // Builds n short lines with a break between them and none at the end: lines(3) is "ab\nab\nab".
  auto lines = [&](int n) {
    std::string text;
    for (int i = 0; i < n; ++i) text += (i ? "\n" : "") + std::string("ab");
    return text;
  };
  // The line counts sit on both sides of each limit: 6 and 7 for small to medium, 13 and 14 for
  // medium to large. With box set, the same three sizes come from a second family of ids, 5344 to
  // 5346.
  const Case cases[] = {
      {line, false, 5281},      {line + "x", false, 5281},  // 44 characters: 2 lines
      {lines(6), false, 5281},  {lines(6), true, 5344},    {lines(7), false, 5341}, {lines(7), true, 5345},
      {lines(13), false, 5341}, {lines(14), false, 5342},  {lines(14), true, 5346}, {"a\r\nb", false, 5281},
  };
  for (const Case& c : cases)
    EXPECT_EQ(GetMessageTemplateForCellHeight(c.text, c.box, 16), c.id) << c.text.size() << " " << c.box;
  // 43 characters: run reaches 43, never above: 1 line; 44: the 44th breaks.
  // Seven 43-character runs (301 characters) make 7 lines, above 6: medium.
  EXPECT_EQ(GetMessageTemplateForCellHeight(std::string(6 * 43, 'x'), false, 16), 5281);
  // 264 characters are six full lines of 43 (258) and six characters over, which take a seventh
  // line.
  EXPECT_EQ(GetMessageTemplateForCellHeight(std::string(6 * 43 + 6, 'x'), false, 16), 5341);
  // "a\r\nb" is three lines: with a cell height of 32 (98 / 32 = 3) small, of 33 (98 / 33 = 2) not.
  EXPECT_EQ(GetMessageTemplateForCellHeight("a\r\nb", false, 32), 5281);
  EXPECT_EQ(GetMessageTemplateForCellHeight("a\r\nb", false, 33), 5341);
}

TEST(MessageTemplate, TheControlFontsCellHeightCounts) {
  // A reference to the shared control font: assigning to it changes what GetMessageTemplate
  // measures with, so the copy taken next has to be put back at the end. The checks are EXPECT and
  // not ASSERT, so a failure still reaches that last line.
  OoFontSpec& font = GetControlFont();
  const OoFontSpec before = font;
  font = OoFontSpec("Arial", 16, true);
  EXPECT_EQ(GetMessageTemplate(std::string(6 * 43 + 6, 'x'), false), 5341);
  EXPECT_EQ(GetMessageTemplate(std::string(6 * 43, 'x'), true), 5344);
  font = before;
}

TEST(MessageDisplayKinds, ButtonKindsAndAnswers) {
  // The kinds 0 to 3 are what the ask functions take; the result is the button set that
  // AnswerOfCommand gets as its second argument. A kind outside the known ones, such as 9, gets
  // the same set as kind 0.
  EXPECT_EQ(FrameButtonSetOf(-1), 0);
  EXPECT_EQ(FrameButtonSetOf(0), 1);
  EXPECT_EQ(FrameButtonSetOf(1), 3);
  EXPECT_EQ(FrameButtonSetOf(2), 4);
  EXPECT_EQ(FrameButtonSetOf(3), 5);
  EXPECT_EQ(FrameButtonSetOf(4), -1);
  EXPECT_EQ(FrameButtonSetOf(9), 1);
  // The first argument is the pressed button's command: 1 OK, 2 Cancel, 6 Yes, 7 No. Cancel
  // depends on the set: in set 5, which has a No of its own, it gives -1 so that the two stay
  // apart, while in set 3 it is the plain 0.
  EXPECT_EQ(AnswerOfCommand(1, 3), 1);
  EXPECT_EQ(AnswerOfCommand(6, 5), 1);
  EXPECT_EQ(AnswerOfCommand(7, 5), 0);
  EXPECT_EQ(AnswerOfCommand(2, 5), -1);
  EXPECT_EQ(AnswerOfCommand(2, 3), 0);
  EXPECT_EQ(AnswerOfCommand(-1, 1), 0);
}

TEST(PlainMessageBox, ScriptedAnswers) {
  // While the recorder lives a script counts as running, so these calls return at once with no box
  // and no WhenShown is needed.
  testsupport::ScriptRunRecorder script;
  EXPECT_EQ(ShowMessageBox("q", 4, 0, -1), 6);
  EXPECT_EQ(ShowMessageBox("q", 3, 0, -1), 6);
  EXPECT_EQ(ShowMessageBox("q", 2, 0, -1), 5);
  EXPECT_EQ(ShowMessageBox("q", 0, 0, -1), 1);
  EXPECT_EQ(ShowMessageBox("q", 1, 0, -1), 1);
  // The added 0x20 changes the answer: a bare 4 gives 6 above, but 0x24 gives 2.
  EXPECT_EQ(ShowMessageBox("q", 0x24, 0, -1), 2);  // Yes/No with the question icon
  EXPECT_EQ(ShowMessageBox("q", 5, 0, -1), 2);
  EXPECT_EQ(ShowMessageBox("Use previous design info?", 4, 0, 6), 6);
  // Unlike the queued messages, which log their text and answer during a script, the plain box
  // leaves no line.
  EXPECT_TRUE(script.lines.empty());
}

// The modal box on the screen, once it shows.
wxDialog* ShownBox() {
  // Stays null if no modal box appears before PumpUntil gives up; WhenShown checks for that.
  wxDialog* found = nullptr;
  PumpUntil([&found] {
    for (wxWindow* window : wxTopLevelWindows) {
      auto* box = dynamic_cast<wxDialog*>(window);
      if (box != nullptr && box->IsModal() && box->IsShownOnScreen()) found = box;
    }
    return found != nullptr;
  });
  // The condition is never true, so this just pumps events for a short while and lets the new box
  // finish its layout and painting before a test touches it.
  PumpUntil([] { return false; }, 30);
  return found;
}

// Searches depth first and returns the first match, or null. The id is the one ControlIdOf
// reports, which need not be the wx id; that is why Press and Tick put GetId() into the events
// they send.
wxWindow* Find(wxWindow* root, int id) {
  for (wxWindow* child : root->GetChildren()) {
    if (ControlIdOf(child) == id && child->GetParent() == root) return child;
    if (wxWindow* inner = Find(child, id)) return inner;
  }
  return nullptr;
}

// Sends the click straight to the button's handler, which has run by the time this returns. A
// missing button fails the test, but the ASSERT leaves only this helper, not the action that
// called it.
void Press(wxDialog* box, int id) {
  wxWindow* button = Find(box, id);
  ASSERT_NE(button, nullptr) << id;
  wxCommandEvent click(wxEVT_BUTTON, button->GetId());
  click.SetEventObject(button);
  button->GetEventHandler()->ProcessEvent(click);
}

void Tick(wxDialog* box) {
  auto* check = dynamic_cast<wxCheckBox*>(Find(box, 1070));
  ASSERT_NE(check, nullptr);
  // SetValue changes the check box without sending an event, so the toggle is sent by hand below,
  // with 1 as its value to mean checked.
  check->SetValue(true);
  wxCommandEvent toggled(wxEVT_CHECKBOX, check->GetId());
  toggled.SetEventObject(check);
  toggled.SetInt(1);
  check->GetEventHandler()->ProcessEvent(toggled);
}

class MessageDisplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The mode is saved first and then switched off, since in unit-test mode messages are dropped
    // without a box and the cases here would have nothing to press.
    m_wasUnitTest = IsUnitTestMode();
    SetUnitTestMode(false);
    m_previous = InstallMessageDisplay();
    // A message left by an earlier test could otherwise be shown in place of the one a case
    // queues.
    ClearMessageQueue();
    m_frame = new wxFrame(nullptr, wxID_ANY, "Owner", wxPoint(0, 0), wxSize(600, 500));
    m_frame->Show();
    PumpUntil([this] { return m_frame->IsShownOnScreen(); });
    m_frame->Raise();
  }
  void TearDown() override {
    // Messages and remembered answers outlive the fixture, so both are cleared before the previous
    // hook and mode come back.
    ClearMessageQueue();
    ResetMessageModes();
    SetMessageDisplayHook(m_previous);
    SetUnitTestMode(m_wasUnitTest);
    // Destroy only marks the frame for deletion; the pumping after it lets the event loop really
    // delete it before the next test opens its own.
    m_frame->Destroy();
    PumpUntil([] { return false; }, 50);
  }
  // Answers the next box with what the action does to it.
  void WhenShown(std::function<void(wxDialog*)> action) {
    // Must be called before the box is raised: the call is held until an event loop runs, which is
    // the modal box's own. The action is copied, but what it captures by reference has to live
    // until the box closes; the tests ensure this by raising the box in the same scope. An action
    // that leaves the box open keeps the raising call from returning.
    wxTheApp->CallAfter([action] {
      wxDialog* box = ShownBox();
      ASSERT_NE(box, nullptr);
      action(box);
    });
  }
  bool m_wasUnitTest = false;
  MessageDisplayHook m_previous;
  wxFrame* m_frame = nullptr;
};

TEST_F(MessageDisplayTest, AModeFourMessageIsAskedAgainAfterNoButNotAfterYes) {
  SetMessageMode(kAsked, 4);
  bool hadBox = false;
  WhenShown([&](wxDialog* box) {
    hadBox = Find(box, 1070) != nullptr;
    Tick(box);
    Press(box, 7);
  });
  QueueMessage(kAsked);
  EXPECT_EQ(AskQueuedMessageOver(m_frame, 2), 0);
  EXPECT_TRUE(hadBox);
  // Although ticked, the No leaves mode 4 in place, so the next ask shows a box again. The ticked
  // Yes below stores 1, which then serves as the answer with no box.
  EXPECT_EQ(GetMessageMode(kAsked), 4);

  WhenShown([&](wxDialog* box) {
    Tick(box);
    Press(box, 6);
  });
  QueueMessage(kAsked);
  EXPECT_EQ(AskQueuedMessageOver(m_frame, 2), 1);
  EXPECT_EQ(GetMessageMode(kAsked), 1);
  // No box now: a box would wait for ever (the test's limit ends it).
  QueueMessage(kAsked);
  EXPECT_EQ(AskQueuedMessageOver(m_frame, 2), 1);
}

TEST_F(MessageDisplayTest, AModeSevenMessageRemembersItsFirstAnswerUnticked) {
  SetMessageMode(kAsked, 7);
  WhenShown([](wxDialog* box) { Press(box, 7); });
  QueueMessage(kAsked);
  EXPECT_EQ(AskQueuedMessageOver(m_frame, 2), 0);
  // The answer itself becomes the mode: No is 0. The second ask has no action booked, so it can
  // return only if no box comes up.
  EXPECT_EQ(GetMessageMode(kAsked), 0);
  QueueMessage(kAsked);
  EXPECT_EQ(AskQueuedMessageOver(m_frame, 2), 0);
}

TEST_F(MessageDisplayTest, CancelOfYesNoCancelIsMinusOneAndNotRemembered) {
  SetMessageMode(kAsked, 7);
  std::vector<int> buttons;
  std::string title;
  WhenShown([&](wxDialog* box) {
    // Probes the ids in rising order, so the collected list can be compared directly. Kind 3
    // yields Cancel, Yes, No and Help (2, 6, 7, 9) and no OK.
    for (int id : {1, 2, 6, 7, 9})
      if (Find(box, id) != nullptr) buttons.push_back(id);
    title = box->GetTitle().utf8_string();
    Press(box, 2);
  });
  QueueMessage(kAsked);
  EXPECT_EQ(AskQueuedMessageOver(m_frame, 3), -1);
  EXPECT_EQ(buttons, (std::vector<int>{2, 6, 7, 9}));
  EXPECT_EQ(title, "Warning");
  // Mode 7 keeps a Yes or No at once, but a Cancel is no answer to keep, so the message will be
  // asked again.
  EXPECT_EQ(GetMessageMode(kAsked), 7);
}

TEST_F(MessageDisplayTest, AnErrorBoxAnswersOneOnOkAndShowsTheLowestIdFirst) {
  std::string text;
  std::vector<int> buttons;
  WhenShown([&](wxDialog* box) {
    text = GetPlainWindowText(Find(box, 1071));
    for (int id : {1, 2, 6, 7, 9})
      if (Find(box, id) != nullptr) buttons.push_back(id);
    EXPECT_EQ(box->GetTitle(), "Error");
    EXPECT_EQ(Find(box, 1070), nullptr);
    Press(box, 1);
  });
  QueueMessage(kMsgValueOutOfRange, 12, 1, 10);
  // Queued second yet shown first: the queue is served by message id, not by arrival.
  QueueMessage(kMsgValueNotWithinLimits);
  EXPECT_EQ(ShowQueuedErrorOver(m_frame), 1);
  EXPECT_EQ(text, "Value is not within limits");
  EXPECT_EQ(buttons, (std::vector<int>{1, 9}));
  // One box takes one message from the queue; the other waits for the next call.
  EXPECT_EQ(QueuedMessageCount(), 1u);

  // Closing the box without a button answers 0, and its message is still used up.
  WhenShown([](wxDialog* box) { box->Close(); });
  EXPECT_EQ(ShowQueuedErrorOver(m_frame), 0);
  EXPECT_EQ(QueuedMessageCount(), 0u);
}

// Help and F1 open the message's popup topic, 0x30000 + id, and the box stays.
class PopupViewer : public OoHelpViewer {
 public:
  // The viewer reports success for each request and no last error, so the box sees help that works
  // while only the popup topics are recorded.
  bool DisplayTopic(int) override { return true; }
  bool DisplayContents() override { return true; }
  bool DisplayPopup(int topic) override {
    popups.push_back(topic);
    return true;
  }
  bool GetLastError(int&, std::string&) override { return false; }
  std::vector<int> popups;
};

TEST_F(MessageDisplayTest, HelpAndF1OpenTheMessagesPopupTopic) {
  PopupViewer viewer;
  // The viewer lives on this test's stack, so the former one has to be set again before the test
  // ends.
  OoHelpViewer* before = SetHelpViewer(&viewer);
  WhenShown([](wxDialog* box) {
    Press(box, 9);
    // The key goes to the box as a char hook, the event wx offers to the top-level window before
    // the focused control sees the key. OK is pressed last, which also shows that neither help
    // request closed the box.
    wxKeyEvent f1(wxEVT_CHAR_HOOK);
    f1.m_keyCode = WXK_F1;
    box->GetEventHandler()->ProcessEvent(f1);
    Press(box, 1);
  });
  QueueMessage(kMsgValueNotWithinLimits);
  EXPECT_EQ(ShowQueuedErrorOver(m_frame), 1);
  SetHelpViewer(before);
  // 0x30000 + 35 = 196608 + 35.
  EXPECT_EQ(viewer.popups, (std::vector<int>{196643, 196643}));
}

TEST_F(MessageDisplayTest, WhileAScriptRunsNoBoxShowsAndTheAnswersAreLogged) {
  testsupport::ScriptRunRecorder script;
  SetMessageMode(kAsked, 6);
  QueueMessage(kAsked);
  EXPECT_EQ(AskQueuedMessage(2), 1);
  ASSERT_EQ(script.lines.size(), 2u);
  // The logged line starts with the title the box would have had, and the answer follows as a line
  // of its own.
  EXPECT_EQ(script.lines[0], "Warning: " + GetMessageText(kAsked));
  EXPECT_EQ(script.lines[1], "Answered: Yes");
  SetMessageMode(kAsked, 0);
  QueueMessage(kAsked);
  EXPECT_EQ(AskQueuedMessage(2), 0);
  EXPECT_EQ(script.lines.back(), "Answered: No");

  script.lines.clear();
  // Unit-test mode wins over the running script: both messages pass with neither a box nor a line
  // in the log.
  SetUnitTestMode(true);
  QueueMessage(kAsked);
  QueueMessage(kOther);
  AskQueuedMessage(2);
  ShowQueuedError();
  EXPECT_TRUE(script.lines.empty());
}

// Each page has its template's size; the long text lies in the scrolling edit.
TEST_F(MessageDisplayTest, ThePagesOfShortLongAndCheckedBoxes) {
  // The heights follow from the text and the kind: 3 lines fit the small error page (100), 30
  // lines need the large one (240), and a question with its check box is a little taller than the
  // small page (115).
  struct Case {
    int lines;
    bool question;
    int height;  // the template's height in dialog units
    const char* page;
  };
  const Case cases[] = {{3, false, 100, "error-3"}, {30, false, 240, "error-30"}, {3, true, 115, "question"}};
  for (const Case& c : cases) {
    std::string text;
    for (int i = 0; i < c.lines; ++i) text += (i ? "\n" : "") + std::string("Line ") + std::to_string(i + 1);
    wxSize page, expected;
    bool inEdit = false;
    std::string shown;
    bool saved = false;
    WhenShown([&](wxDialog* box) {
      wxWindow* message = Find(box, 1071);
      ASSERT_NE(message, nullptr);
      wxWindow* panel = message->GetParent();
      page = panel->GetSize();
      // Converted with the panel's own font, so the expected pixel size holds whatever font or
      // scaling the desktop uses.
      expected = panel->ConvertDialogToPixels(wxSize(200, c.height));
      inEdit = dynamic_cast<wxTextCtrl*>(message) != nullptr;
      shown = GetPlainWindowText(message);
      const std::string png =
          (std::filesystem::temp_directory_path() / (std::string("vq10-box-") + c.page + ".png")).string();
      saved = SaveWindowPng(*box, png);
      // With the variable set, its value is the start of the path for a copy of each picture; the
      // copy has to be made before the temporary file is removed.
      if (const char* keep = std::getenv("VQ10_KEEP_SCREENSHOT")) {
        std::filesystem::copy_file(png, std::string(keep) + "-" + c.page + ".png",
                                   std::filesystem::copy_options::overwrite_existing);
      }
      std::filesystem::remove(png);
      Press(box, c.question ? 7 : 1);
    });
    QueueMessage(kMsgPlainText, text);
    if (c.question) {
      // A mode that still asks is needed here, since a remembered answer would return without
      // showing the page.
      SetMessageMode(kMsgPlainText, 3);
      AskQueuedMessageOver(m_frame, 2);
    } else {
      ShowQueuedErrorOver(m_frame);
    }
    EXPECT_TRUE(saved) << c.page;
    EXPECT_EQ(page, expected) << c.page;
    EXPECT_EQ(inEdit, c.lines == 30) << c.page;
    EXPECT_EQ(shown, text) << c.page;
  }
}

// With the program's own book, a box's Help shows a popup over the
// program's window that says why the box comes and what its answers do:
// the catalogue's messages and the questions of plain text alike, never the
// message again.
TEST_F(MessageDisplayTest, HelpShowsTheBoxsOwnPopupFromTheProgramsBook) {
  const ScopedResourceFolder resources(VQ10_TEST_DATA "/../../../../resources");
  wxWindow* topBefore = wxTheApp->GetTopWindow();
  // The help popup is placed over the program's top window, so the owner frame takes that part
  // until the old one is set again at the end.
  wxTheApp->SetTopWindow(m_frame);
  struct Case {
    const char* box;
    std::function<void()> raise;
    const char* words;
  };
  // Each raise blocks until its box is answered, so what the booked action stores can be read
  // right after it returns.
  const Case cases[] = {
      {"value not within limits",
       [this] {
         QueueMessage(kMsgValueNotWithinLimits);
         ShowQueuedErrorOver(m_frame);
       },
       "Value not within limits. The value typed in the field"},
      {"minimum missing",
       [this] {
         QueueMessage(kMsgMinimumMissing, "A");
         ShowQueuedErrorOver(m_frame);
       },
       "Type the minimum in the factor's Low cell"},
      {"XML not well formed",
       [this] {
         QueueMessage(kMsgXmlNotWellFormed, "Load aborted.");
         ShowQueuedErrorOver(m_frame);
       },
       "nothing was loaded"},
      {"reset factors between groups",
       [] {
         QueueMessage(kMsgResetBetweenGroups);
         AskQueuedMessage(0);
       },
       "Reset them at the start of every group"},
      {"delete a response",
       [] {
         QueueMessage(kMsgConfirmDeleteResponse, "response R1");
         AskQueuedMessage(2);
       },
       "Yes deletes the response. No leaves the design as it was."},
      {"save changes", [] { AskPlainQuestion("Save changes to Untitled?", 3); },
       "Cancel stops, and the design stays open as it is."},
      {"use previous design info", [] { AskPlainQuestion("Use previous design info?", 2); },
       "Yes fills the design-build pages with the open design's factors"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.box);
    std::string shown;
    WhenShown([&shown, &c](wxDialog* box) {
      Press(box, 9);
      wxHtmlWindow* page = nullptr;
      // The assignment inside the condition keeps the page found. If none appears before the
      // pumping ends, page is null, shown stays empty and the word check fails, but the box is
      // still closed.
      PumpUntil([&page] { return (page = AnyShownPopupPage()) != nullptr; });
      if (page != nullptr) {
        shown = page->ToText().utf8_string();
        // In the list of what the walks visit: the box and the page its Help
        // showed.
        const std::string opened = page->GetOpenedPage().utf8_string();
        testsupport::AddWalkListLine("MessageDisplayTest > box \"" + std::string(c.box) + "\" | Help | " +
                                     std::filesystem::path(opened).filename().string() + " | " +
                                     testsupport::HelpPageSummary(opened));
        const std::string png =
            (std::filesystem::temp_directory_path() / ("message-popup-" + std::string(c.box) + ".png")).string();
        if (SaveWindowPng(*page->GetParent(), png)) testsupport::KeepPicture(png);
        // Gone as a click elsewhere takes it down.
        static_cast<wxPopupTransientWindow*>(page->GetParent())->Dismiss();
      }
      // OK, or No where the box asks.
      Press(box, Find(box, 1) != nullptr ? 1 : 7);
    });
    c.raise();
    EXPECT_NE(shown.find(c.words), std::string::npos) << shown;
    // These words belong to a page made from the message's text, so finding them means the book's
    // own page was not used.
    EXPECT_EQ(shown.find("The message says"), std::string::npos) << shown;
  }
  wxTheApp->SetTopWindow(topBefore);
  CloseHelpViewer();
  PumpUntil([] { return false; }, 50);
}

// The popup a box's Help shows goes with the box: once the box is closed,
// by its button or by its close box, no popup is left over the program's
// window.
TEST_F(MessageDisplayTest, TheHelpPopupGoesWhenItsBoxCloses) {
  const ScopedResourceFolder resources(VQ10_TEST_DATA "/../../../../resources");
  wxWindow* topBefore = wxTheApp->GetTopWindow();
  wxTheApp->SetTopWindow(m_frame);
  struct Case {
    const char* how;
    std::function<void(wxDialog*)> close;
  };
  const Case cases[] = {{"OK", [](wxDialog* box) { Press(box, 1); }},
                        {"close box", [](wxDialog* box) { box->Close(); }}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    // A popup left from the case before would satisfy the wait below at once and prove nothing
    // about this box.
    ASSERT_EQ(AnyShownPopupPage(), nullptr);
    bool shown = false;
    WhenShown([&shown, &c](wxDialog* box) {
      Press(box, 9);
      shown = PumpUntil([] { return AnyShownPopupPage() != nullptr; });
      if (shown) {
        // Gives the popup time to paint before its picture is taken.
        PumpUntil([] { return false; }, 100);
        const std::string png = (std::filesystem::temp_directory_path() / "message-popup-over-its-box.png").string();
        if (SaveWindowPng(*AnyShownPopupPage()->GetParent(), png)) testsupport::KeepPicture(png);
      }
      // The popup is still open at this point, unlike in the test above, so its going can come
      // only from the box closing.
      c.close(box);
    });
    QueueMessage(kMsgPowerLambdaNearZero);
    ShowQueuedErrorOver(m_frame);
    EXPECT_TRUE(shown);
    // The popup may go a little after the box's call has returned, so its absence is waited for
    // and not checked at once.
    EXPECT_TRUE(PumpUntil([] { return AnyShownPopupPage() == nullptr; }, 1000));
  }
  wxTheApp->SetTopWindow(topBefore);
  CloseHelpViewer();
  PumpUntil([] { return false; }, 50);
}

}  // namespace

// The plain question (the save question) on the screen: the program's name as
// its title, the desktop's question icon left of the text, which does not run
// under it, no check box; No answers 0.
TEST_F(MessageDisplayTest, ThePlainQuestionShowsTheQuestionIconAndNoCheckBox) {
  std::string title;
  // Starts as true, the failing value, so the test cannot pass if the action never ran.
  bool checkBox = true;
  bool iconShown = false;
  wxRect icon, message;
  int darkInIcon = 0;
  WhenShown([&](wxDialog* box) {
    title = box->GetTitle().utf8_string();
    checkBox = Find(box, 1070) != nullptr;
    auto* image = dynamic_cast<wxStaticBitmap*>(box->FindWindow(kQuestionIconControl));
    if (image == nullptr) {
      // The box is answered before FAIL, which leaves the action at once; otherwise the question
      // would stay open and the call below would not return.
      Press(box, 7);
      FAIL() << "no icon";
    }
    iconShown = image->IsShownOnScreen() && image->GetBitmap().IsOk();
    icon = image->GetScreenRect();
    wxWindow* text = Find(box, kMessageTextControl);
    ASSERT_NE(text, nullptr);
    message = text->GetScreenRect();
    const std::string png = (std::filesystem::temp_directory_path() / "vq10-plain-question.png").string();
    ASSERT_TRUE(SaveWindowPng(*box, png));
    testsupport::KeepPicture(png);
    // The icon is drawn: its square is not one plain colour.
    const wxPoint at = box->ScreenToClient(icon.GetTopLeft());
    // The icon's top left pixel stands for the background; pixels that differ from it are counted,
    // whether dark or light.
    const OoColor corner = PngPixel(png, at.x, at.y);
    for (int y = 0; y < icon.height; ++y)
      for (int x = 0; x < icon.width; ++x)
        if (PngPixel(png, at.x + x, at.y + y) != corner) ++darkInIcon;
    std::filesystem::remove(png);
    Press(box, 7);
  });
  EXPECT_EQ(AskPlainQuestion("Save changes to Untitled?", 3), 0);
  EXPECT_EQ(title, ProductName());
  EXPECT_FALSE(checkBox);
  EXPECT_TRUE(iconShown);
  EXPECT_GE(icon.width, 16);
  // More than a tenth of the square has to differ: for a 32 by 32 icon, 1024 / 10 = 102, so at
  // least 103 pixels.
  EXPECT_GT(darkInIcon, icon.width * icon.height / 10);
  // Both rectangles were taken in screen coordinates, so they can be compared although the
  // controls may have different parents.
  EXPECT_FALSE(icon.Intersects(message));
}

// A box raised with no owner while the active window is closing (a worker's
// completion or a timer firing as a palette closes) is owned by a window that
// stays: the closing one is deleted while the box shows and the box lives on.
TEST_F(MessageDisplayTest, ABoxRaisedAsTheActiveWindowClosesIsOwnedByAWindowThatStays) {
  auto* palette = new wxFrame(m_frame, wxID_ANY, "Palette", wxPoint(40, 40), wxSize(300, 200),
                              wxDEFAULT_FRAME_STYLE | wxFRAME_FLOAT_ON_PARENT);
  auto* field = new wxTextCtrl(palette, wxID_ANY, "");
  palette->Show();
  PumpUntil([palette] { return palette->IsShownOnScreen(); });
  palette->Raise();
  field->SetFocus();
  // The case means something only if the palette is the active window, the one a box without an
  // owner would otherwise pick.
  PumpUntil([palette] { return GetActiveOrMainWindow() == palette; });
  ASSERT_EQ(GetActiveOrMainWindow(), palette);

  wxWindow* owner = nullptr;
  bool paletteGoneWhileShown = false;
  WhenShown([&](wxDialog* box) {
    owner = box->GetParent();
    // After Destroy the pointer may be stale, so it is only compared with the list's entries and
    // never followed.
    PumpUntil([palette] { return !wxTopLevelWindows.Member(palette); });
    paletteGoneWhileShown = !wxTopLevelWindows.Member(palette);
    Press(box, 1);
  });
  // A frame's Destroy is deferred: the palette still exists when the box is raised and is deleted
  // in the box's event loop. Were it the owner, the box would be deleted along with it.
  palette->Destroy();
  QueueMessage(kMsgValueNotWithinLimits);
  EXPECT_EQ(ShowQueuedErrorOver(nullptr), 1);
  // The null owner is resolved to the palette's parent, which outlives the box.
  EXPECT_EQ(owner, m_frame);
  EXPECT_TRUE(paletteGoneWhileShown);
}
