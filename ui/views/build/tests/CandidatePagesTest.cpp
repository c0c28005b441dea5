// The optimal search options page in its sheet (thread track bar, range
// checks, defaults, what is written to the preferences), the candidate point
// pages (kinds switched on and off, the totals and pictures) and "Edit
// Candidates" around its candidate sheet, all worked through their controls.
#include "design/object/OoDesign.h"
#include "factors/vocabulary/EnumerationVocabularies.h"
#include "foundation/runtime/UnitTestMode.h"
#include "foundation/text/MessageCatalogue.h"
#include "optimal/candidates/AlgCandidateData.h"
#include "optimal/candidates/OoCandidateCounts.h"
#include "preferences/groups/OoMathPrefs.h"
#include "preferences/store/OoXMLPreferences.h"
#include "foundation/text/MessageIds.h"
#include "testsupport/DesignBuilder.h"
#include "testsupport/KeptPictures.h"
#include "testsupport/MessageBoxRecorder.h"
#include "ui/toolkit/controls/PlainWindows.h"
#include "ui/toolkit/custom/OoPictureCtl.h"
#include "ui/toolkit/dialogs/OoPropertySheet.h"
#include "ui/toolkit/tests/ToolkitTestSupport.h"
#include "ui/toolkit/windows/OoWnd.h"
#include "ui/toolkit/wx/WxPaint.h"
#include "ui/views/build/optimal/AlgCandidatePointsPage.h"
#include "ui/views/build/optimal/OoAlgOptions.h"
#include "ui/views/build/optimal/OoModifyCandidateLists.h"
#include "ui/views/design/tests/ShownDialogs.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/imagpng.h>
#include <wx/modalhook.h>
#include <wx/propdlg.h>
#include <wx/slider.h>
#include <wx/textctrl.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// The work the event just sent queued for right after it, and the desktop's
// events already waiting, dispatched.
void Pump() { FinishQueuedWork(); }

// A store that reads nothing and keeps what the table writes.
class RecordingStore : public OoPreferenceInterface {
 public:
  // Held through a shared_ptr by the fixture and by each store made from it, so a test can still
  // read the counts and values after the preference table has let its store go.
  struct Log {
    int writeAll = 0;
    int writeEntry = 0;
    // Last value written under each key; a second write of the same key replaces the first, so
    // repeated writes show only in the counters.
    std::map<std::string, double> written;
  };
  explicit RecordingStore(std::shared_ptr<Log> log) : m_log(std::move(log)) {}
  // The new store gets the same log, so writes through either one add to the same counters.
  std::unique_ptr<OoPreferenceInterface> CreateDefault() const override {
    return std::make_unique<RecordingStore>(m_log);
  }
  // Success is reported with the entries untouched, so a read brings in nothing and the table
  // keeps the values it had.
  bool ReadAll(std::vector<OoPrefEntry>&) override { return true; }
  bool ReadMachineDefaults(const std::string&, std::vector<OoPrefEntry>&) override { return true; }
  bool ReadEntry(OoPrefEntry&) override { return true; }
  bool WriteAll(std::vector<OoPrefEntry>& entries) override {
    ++m_log->writeAll;
    // With position 0, rfind can match only at the very start of the key, so this is a prefix
    // test: "OptimalLoops" is kept, while a key with "Optimal" further in or not at all is passed
    // over.
    for (const OoPrefEntry& e : entries)
      if (e.key.rfind("Optimal", 0) == 0) m_log->written[e.key] = e.current.ToDouble();
    return true;
  }
  // Only counted, its value is not kept. The tests expect this count to stay 0, which shows that
  // OK saves the table in one piece through WriteAll.
  bool WriteEntry(OoPrefEntry&) override {
    ++m_log->writeEntry;
    return true;
  }

 private:
  std::shared_ptr<Log> m_log;
};

// Every sheet or dialog that opens is handed to the action once it is on
// the screen; the action closes it.
class WhenShown : public wxModalDialogHook {
 public:
  // The hook is active from construction to destruction. The work queued in Enter captures this,
  // so the object has to outlive the modal call it watches; RunSheet does that by keeping it on
  // its stack around the call.
  explicit WhenShown(std::function<void(wxDialog*)> action) : m_action(std::move(action)) { Register(); }
  ~WhenShown() override { Unregister(); }

 protected:
  // wx calls this before the dialog's modal loop starts, when nothing is on the screen yet. The
  // action is therefore queued, and runs from inside that loop once the dialog can be worked like
  // a real one.
  int Enter(wxDialog* dialog) override {
    wxTheApp->CallAfter([this, dialog] {
      PumpUntil([dialog] { return dialog->IsShownOnScreen(); });
      Pump();
      m_action(dialog);
    });
    // wxID_NONE tells wx to go on and show the dialog; another value would be taken as the
    // dialog's result and it would never open.
    return wxID_NONE;
  }
  void Exit(wxDialog*) override {}

 private:
  std::function<void(wxDialog*)> m_action;
};

// For the sheet's own buttons, found by their wx ids such as wxID_OK. ASSERT_NE returns from this
// helper alone, so after a missing button the test is marked failed but the caller's next steps
// still run.
void PressWx(wxDialog* box, int wxId) {
  wxWindow* button = box->FindWindow(wxId);
  ASSERT_NE(button, nullptr);
  wxCommandEvent click(wxEVT_BUTTON, button->GetId());
  click.SetEventObject(button);
  button->GetEventHandler()->ProcessEvent(click);
  Pump();
}

std::string TextOf(wxWindow* root, int id) {
  wxWindow* window = FindControl(root, id);
  // A missing control gives a readable text instead of a crash, so a comparison fails with a clear
  // message. Number cannot parse that text, and std::stod throws.
  if (window == nullptr) return "(no control)";
  // An edit's content is its value, not its label, so it is asked for first; check boxes, static
  // texts and the rest answer with their label.
  if (auto* edit = dynamic_cast<wxTextCtrl*>(window)) return edit->GetValue().utf8_string();
  return window->GetLabel().utf8_string();
}

// A check box clicked: its state flips and its page hears of it.
void Click(wxWindow* root, int id) {
  // The cast gives null both for an absent control and for one that is no check box, so the one
  // check below covers both.
  auto* check = dynamic_cast<wxCheckBox*>(FindControl(root, id));
  ASSERT_NE(check, nullptr) << id;
  // Setting the value from code sends no event, so the event is built by hand. The state is
  // flipped first so that a handler sees the new state whether it asks the control or reads the
  // event's number.
  check->SetValue(!check->GetValue());
  wxCommandEvent event(wxEVT_CHECKBOX, check->GetId());
  event.SetEventObject(check);
  event.SetInt(check->GetValue() ? 1 : 0);
  check->GetEventHandler()->ProcessEvent(event);
  Pump();
}

// Presses a button of the page (not of the frame).
void PressControl(wxWindow* root, int id) {
  // FindControl takes the program's control ids, unlike PressWx, which looks up the wx id
  // directly.
  wxWindow* button = FindControl(root, id);
  ASSERT_NE(button, nullptr) << id;
  wxCommandEvent click(wxEVT_BUTTON, button->GetId());
  click.SetEventObject(button);
  button->GetEventHandler()->ProcessEvent(click);
  Pump();
}

// The number an edit shows.
double Number(wxWindow* root, int id) { return std::stod(TextOf(root, id)); }

// Null when there is no slider under that id. MoveSlider checks for this; the tests that read the
// range or position use the result directly.
wxSlider* SliderOf(wxWindow* root) { return dynamic_cast<wxSlider*>(FindControl(root, kAlgThreadSlider)); }

void MoveSlider(wxWindow* root, int position) {
  wxSlider* slider = SliderOf(root);
  ASSERT_NE(slider, nullptr);
  // The position is in place before the event goes out, and the event carries the same number, so
  // the page's handler reads one consistent value from either source.
  slider->SetValue(position);
  wxCommandEvent moved(wxEVT_SLIDER, slider->GetId());
  moved.SetEventObject(slider);
  moved.SetInt(position);
  slider->GetEventHandler()->ProcessEvent(moved);
  Pump();
}

// A picture's path in a folder of this run, under the name it is kept by.
std::string KeptPath(const std::string& name) {
  // The process id in the folder name keeps runs that go on at the same time from overwriting each
  // other's pictures. The folder is made on first use, and finding it there already is no error.
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("vq10-candidate-pages-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  return (folder / (name + ".png")).string();
}

// Pixels inside the control's rectangle that differ from its first pixel
// in a picture of the top-level window.
int MarkedPixels(const std::string& png, wxWindow* top, wxWindow* control) {
  // wxImage loads only formats whose handler is registered. The check keeps a second call from
  // adding the handler again; wxImage owns it once added.
  if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr) wxImage::AddHandler(new wxPNGHandler);
  wxImage image;
  // -1 means the picture could not be read, as opposed to 0 for a control of one single colour.
  // Both fail the tests' "more than 100" checks.
  if (!image.LoadFile(wxString::FromUTF8(png), wxBITMAP_TYPE_PNG)) return -1;
  const wxPoint origin = top->GetClientAreaOrigin();
  // The control may sit several windows deep, so its place is taken from screen coordinates,
  // turned into the top window's client coordinates, and shifted by the client area's origin.
  const wxPoint at = top->ScreenToClient(control->GetScreenPosition()) + origin;
  const wxSize size = control->GetSize();
  // The control's top left pixel stands for the background; whatever differs from it in any
  // channel counts as drawn.
  const unsigned char r0 = image.GetRed(at.x, at.y);
  const unsigned char g0 = image.GetGreen(at.x, at.y);
  const unsigned char b0 = image.GetBlue(at.x, at.y);
  int marked = 0;
  // Both loops also stop at the picture's edge, so a control that reaches beyond the window is
  // counted only as far as it is visible in the picture.
  for (int y = at.y; y < at.y + size.y && y < image.GetHeight(); ++y)
    for (int x = at.x; x < at.x + size.x && x < image.GetWidth(); ++x)
      if (image.GetRed(x, y) != r0 || image.GetGreen(x, y) != g0 || image.GetBlue(x, y) != b0) ++marked;
  return marked;
}

// Each test starts with default preferences, a recording store and a made-up thread count, all of
// them installed in global places that the destructor puts back. Tests open the sheet through
// RunSheet and then look at m_log and m_boxes.
class OptionsPageTest : public ::testing::Test {
 protected:
  OptionsPageTest() : m_log(std::make_shared<RecordingStore::Log>()) {
    SetUnitTestMode(false);
    OoMathPrefs& math = GetMathPrefs();
    math.ResetToDefaults();
    math.SetStore(std::make_unique<RecordingStore>(m_log));
    // The lambda reads m_hardware when it is called, not now, so a test can change the count
    // between two sheets.
    OoAlgOptions::SetHardwareThreadSource([this] { return m_hardware; });
  }
  ~OptionsPageTest() override {
    // The installed source captures this fixture, so it has to be taken out before the fixture is
    // gone.
    OoAlgOptions::SetHardwareThreadSource({});
    GetMathPrefs().SetStore(nullptr);
    // A test that presses OK changes the shared preferences; without this reset its values would
    // be the starting values of the next test.
    GetMathPrefs().ResetToDefaults();
    ResetMessageModes();
    ClearMessageQueue();
  }
  // Runs the setup's sheet; the action gets the sheet and its page and
  // closes it. 1 when the page was applied, else 2.
  int RunSheet(const std::function<void(wxDialog*)>& action) {
    // Stays empty if no dialog opens, so the title check below also fails when the action never
    // ran.
    std::string title;
    WhenShown hook([&](wxDialog* box) {
      title = box->GetTitle().utf8_string();
      action(box);
    });
    // This blocks until the sheet is closed, so each action has to end by pressing a button that
    // closes it.
    const bool applied = RunOptimalBuildOptions(nullptr);
    EXPECT_EQ(title, "Optimal Build Options");
    return applied ? 1 : 2;
  }

  int m_hardware = 6;
  std::shared_ptr<RecordingStore::Log> m_log;
  // Collects the message boxes raised while a test runs. It is one recorder for the whole test, so
  // a loop over cases must clear it between them.
  testsupport::MessageBoxRecorder m_boxes;
};

// ---------------------------------------------------------------- options

TEST_F(OptionsPageTest, TheTrackBarRunsToTheHardwareThreads) {
  struct Case {
    int hardware;
    int top;
  };
  // 0: the platform reports no count, the bar runs to 8.
  for (const Case c : {Case{6, 6}, Case{0, 8}}) {
    m_hardware = c.hardware;
    // Starting values no slider would give, so the checks fail if the action is never reached.
    int low = -1;
    int high = -1;
    std::string single;
    RunSheet([&](wxDialog* box) {
      low = SliderOf(box)->GetMin();
      high = SliderOf(box)->GetMax();
      // Position 1 is shown in words, higher positions as the number itself, so both forms are
      // read.
      MoveSlider(box, 1);
      single = TextOf(box, kAlgThreadText);
      MoveSlider(box, 3);
      EXPECT_EQ(TextOf(box, kAlgThreadText), "3");
      PressWx(box, wxID_CANCEL);
    });
    EXPECT_EQ(low, 1) << c.hardware;
    EXPECT_EQ(high, c.top) << c.hardware;
    EXPECT_EQ(single, "Single Threaded");
  }
}

TEST_F(OptionsPageTest, OutOfRangeValuesTakeTheBound) {
  struct Case {
    int control;
    std::string typed;
    std::string shown;
    // In these cases a value with a bound on one side only is reported with 59, one with a lower
    // and an upper limit with 58.
    int message;
  };
  const Case cases[] = {
      {kAlgStartEdit, "1.5", "1", 59},       // start <= 1.000
      {kAlgStopEdit, "0.001", "0.002", 59},  // stop >= 0.002
      {kAlgExcursionEdit, "11", "10", 58},   // 1 - 10
      {kAlgRandomStartsEdit, "0", "1", 58},  // 1 - 999999
  };
  for (const Case& c : cases) {
    // Without this the ids of earlier cases would still be in the list, and the check for exactly
    // one message would fail from the second case on.
    m_boxes.Clear();
    std::string shown;
    RunSheet([&](wxDialog* box) {
      TypeInto(box, c.control, c.typed);
      shown = TextOf(box, c.control);
      PressWx(box, wxID_CANCEL);
    });
    EXPECT_EQ(m_boxes.Ids(), std::vector<int>{c.message}) << c.typed;
    // Compared as numbers, so the decimals the edit chooses to show do not matter: "1" and "1.000"
    // are equal here.
    EXPECT_EQ(std::stod(shown), std::stod(c.shown)) << c.typed;
  }
}

TEST_F(OptionsPageTest, TheStopDistanceFollowsALowerStart) {
  double startAfter = 0.0;
  // The stop distance after each of the three situations, in order: 0.6 against a start of 0.5
  // becomes 0.5; 0.4 is pulled down to 0.3 with the start; 0.3 stays when the start rises to 0.9.
  std::vector<double> stops;
  std::string png = KeptPath("optimal-build-options");
  RunSheet([&](wxDialog* box) {
    EXPECT_EQ(TextOf(box, kAlgRandomStartsRange), "1 - 999999");
    EXPECT_EQ(TextOf(box, kAlgStartRange), "<= 1.000");
    EXPECT_EQ(TextOf(box, kAlgStopRange), ">= 0.002");
    EXPECT_EQ(TextOf(box, kAlgLoopsRange), "0 - 100");
    EXPECT_EQ(TextOf(box, kAlgExcursionRange), "1 - 10");
    TypeInto(box, kAlgStartEdit, "0.5");
    TypeInto(box, kAlgStopEdit, "0.6");  // above the start: the start
    stops.push_back(Number(box, kAlgStopEdit));
    TypeInto(box, kAlgStopEdit, "0.4");
    TypeInto(box, kAlgStartEdit, "0.3");  // below the stop: the stop follows
    stops.push_back(Number(box, kAlgStopEdit));
    TypeInto(box, kAlgStartEdit, "0.9");  // raising the start leaves it
    stops.push_back(Number(box, kAlgStopEdit));
    EXPECT_EQ(std::stod(TextOf(box, kAlgStopEdit)), 0.3);
    TypeInto(box, kAlgStartEdit, "1.5");
    startAfter = Number(box, kAlgStartEdit);
    ASSERT_TRUE(SaveWindowPng(*box, png));
    testsupport::KeepPicture(png);
    PressWx(box, wxID_CANCEL);
  });
  EXPECT_EQ(stops, (std::vector<double>{0.5, 0.3, 0.3}));
  EXPECT_EQ(startAfter, 1.0);
  // One 59 belongs to the start of 1.5, as in the range test. That leaves a single message for the
  // two times the stop was adjusted, so one of those adjustments is made silently.
  EXPECT_EQ(m_boxes.Ids(), (std::vector<int>{59, 59}));
  std::filesystem::remove(png);
}

TEST_F(OptionsPageTest, DefaultsTakeOneThreadLessThanTheHardware) {
  struct Case {
    int hardware;
    int threads;
  };
  // With 6 hardware threads the default is 6 - 1 = 5. With no count reported the bar's fallback of
  // 8 takes its place, giving 8 - 1 = 7.
  for (const Case c : {Case{6, 5}, Case{0, 7}}) {
    m_hardware = c.hardware;
    std::vector<std::string> texts;
    int finalThreads = 0;
    std::string threadText;
    int convergence = -1;
    double start = 0.0;
    double stop = 0.0;
    int loops = 0;
    RunSheet([&](wxDialog* box) {
      // Every setting is first moved away from its default, so a Defaults button that skipped one
      // of them would be caught.
      TypeInto(box, kAlgExcursionEdit, "2");
      TypeInto(box, kAlgRandomStartsEdit, "7");
      TypeInto(box, kAlgLoopsEdit, "4");
      TypeInto(box, kAlgStartEdit, "0.5");
      TypeInto(box, kAlgStopEdit, "0.1");
      // Switching this on also disables the loops edit, so Defaults has to do more than clear the
      // box: the edit must be usable again, which loops records below.
      Click(box, kAlgConvergenceCheck);
      MoveSlider(box, 2);
      PressControl(box, kAlgDefaultsButton);
      for (int id : {kAlgExcursionEdit, kAlgRandomStartsEdit, kAlgLoopsEdit}) texts.push_back(TextOf(box, id));
      finalThreads = SliderOf(box)->GetValue();
      threadText = TextOf(box, kAlgThreadText);
      convergence = dynamic_cast<wxCheckBox*>(FindControl(box, kAlgConvergenceCheck))->GetValue() ? 1 : 0;
      start = Number(box, kAlgStartEdit);
      stop = Number(box, kAlgStopEdit);
      loops = FindControl(box, kAlgLoopsEdit)->IsEnabled() ? 1 : 0;
      PressWx(box, wxID_CANCEL);
    });
    EXPECT_EQ(texts, (std::vector<std::string>{"5", "20", "30"}));
    EXPECT_EQ(finalThreads, c.threads);  // not the automatic 2147483647
    EXPECT_EQ(threadText, std::to_string(c.threads));
    EXPECT_EQ(convergence, 0);
    EXPECT_EQ(loops, 1);
    EXPECT_EQ(start, 0.8);
    EXPECT_EQ(stop, 0.02);
  }
}

TEST_F(OptionsPageTest, RunUntilConvergenceDisablesMaxLoops) {
  // Both flags start at the opposite of what is expected, so the test cannot pass without its
  // action having run.
  bool enabledBefore = false;
  bool enabledAfter = true;
  std::string loops;
  RunSheet([&](wxDialog* box) {
    enabledBefore = FindControl(box, kAlgLoopsEdit)->IsEnabled();
    Click(box, kAlgConvergenceCheck);
    enabledAfter = FindControl(box, kAlgLoopsEdit)->IsEnabled();
    loops = TextOf(box, kAlgLoopsEdit);
    PressWx(box, wxID_CANCEL);
  });
  EXPECT_TRUE(enabledBefore);
  EXPECT_FALSE(enabledAfter);
  // The edit is only disabled; its number stays and is not blanked.
  EXPECT_EQ(loops, "30");
}

TEST_F(OptionsPageTest, CancelWritesNothingAndOkWritesTheSevenEntriesOnce) {
  EXPECT_EQ(RunSheet([](wxDialog* box) {
              TypeInto(box, kAlgExcursionEdit, "3");
              PressWx(box, wxID_CANCEL);
            }),
            2);
  EXPECT_EQ(m_log->writeAll, 0);
  EXPECT_EQ(m_log->writeEntry, 0);
  // Cancel must leave the values in memory alone too, not just the store: the 3 typed above is
  // dropped and the default 5 remains.
  EXPECT_EQ(GetMathPrefs().GetInt(OoMathPrefs::kOptimalExchanges), 5);

  EXPECT_EQ(RunSheet([](wxDialog* box) {
              TypeInto(box, kAlgExcursionEdit, "3");
              PressWx(box, wxID_OK);
            }),
            1);
  // All seven values arrive in a single write of the table.
  EXPECT_EQ(m_log->writeAll, 1);
  EXPECT_EQ(m_log->writeEntry, 0);
  // The defaults but the excursion; the threads the page showed (6 - 1).
  const std::map<std::string, double> expected = {
      {"OptimalExchanges", 3},     {"OptimalRandBoot", 20},     {"OptimalThreads", 5},       {"OptimalLoops", 30},
      {"OptimalLoopsInfinite", 0}, {"OptimalAdjustStart", 0.8}, {"OptimalAdjustStop", 0.02},
  };
  for (const auto& [key, value] : expected) {
    // Checked first because at() throws on a missing key. Keys beyond the seven listed would not
    // be noticed by this loop.
    ASSERT_TRUE(m_log->written.count(key)) << key;
    EXPECT_DOUBLE_EQ(m_log->written.at(key), value) << key;
  }
}

// A preference file that cannot be written (its folder is a plain file) is
// said in plain words, its path and the system's reason, and the sheet stays
// open with what was typed.
TEST_F(OptionsPageTest, APreferenceFileThatCannotBeWrittenIsSaidAndTheSheetStaysOpen) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "vq10-alg-options-unwritable";
  // The folder's name is fixed, so remains of an interrupted run are cleared before it is built
  // again.
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  const std::filesystem::path plainFile = folder / "plain-file";
  // The temporary stream is closed at the end of this statement, so the file is on disk before the
  // store's path runs through it.
  std::ofstream(plainFile) << "x";
  const std::string path = (plainFile / "vqx.conf").string();
  // Takes the place of the fixture's recording store for this test, so m_log sees nothing here;
  // the fixture's destructor removes this one as well.
  GetMathPrefs().SetStore(std::make_unique<OoXMLPreferences>(path));
  bool openAfterOk = false;
  std::string typedAfterOk;
  const int result = RunSheet([&](wxDialog* box) {
    TypeInto(box, kAlgExcursionEdit, "3");
    PressWx(box, wxID_OK);
    Pump();
    openAfterOk = box->IsShown();
    typedAfterOk = TextOf(box, kAlgExcursionEdit);
    // The failed OK leaves the sheet open, so Cancel is needed to end the modal call, and that is
    // why the result is 2.
    PressWx(box, wxID_CANCEL);
  });
  EXPECT_EQ(result, 2);
  EXPECT_TRUE(openAfterOk);
  EXPECT_EQ(typedAfterOk, "3");
  EXPECT_EQ(m_boxes.Ids(), std::vector<int>{kMsgCannotWrite});
  ASSERT_EQ(m_boxes.Texts().size(), 1u);
  EXPECT_EQ(m_boxes.Texts()[0], "Can't write to " + path + ". Not a directory");  // strerror(ENOTDIR)
  std::filesystem::remove_all(folder);
}

// ---------------------------------------------------------------- candidate pages

std::vector<OoFactorInfo> FactorsOf(const OoDesign& d) {
  std::vector<OoFactorInfo> out;
  d.GetFactorInfos(out, false);
  return out;
}

// A design of q mixture components from 0 to 1 (a full simplex).
void MakeSimplex(OoDesign& d, int q) {
  d.SetSize(q, 1);
  // Each component may reach 1 by itself, so the region's corners are the pure blends: for q = 3
  // these are the 3 vertices counted in the simplex case below.
  for (int i = 0; i < q; ++i) {
    OoFactor* f = d.GetFactor(i);
    f->kind = kFactorMixture;
    f->low = 0.0;
    f->high = 1.0;
    f->SetMixtureScales(1.0, 1.0, 1.0);
  }
}

// Gives the page tests a real frame on the screen to embed a page in. Unit test mode is on by
// default here; the tests that want to record message boxes switch it off themselves before making
// their recorder.
class CandidatePageTest : public ::testing::Test {
 protected:
  CandidatePageTest() {
    SetUnitTestMode(true);
    m_frame = new wxFrame(nullptr, wxID_ANY, "candidates", wxPoint(20, 20), wxSize(700, 500));
    m_frame->Show();
    Pump();
  }
  ~CandidatePageTest() override {
    // A wx top-level window is closed with Destroy, which may put off the actual deletion. The
    // Pump after it lets that happen while the sheets and pages still exist, since members are
    // destroyed only after this body.
    m_frame->Destroy();
    Pump();
    SetUnitTestMode(false);
    ResetMessageModes();
    ClearMessageQueue();
  }
  // The group's page shown in an embedded sheet in the frame.
  wxWindow* ShowPage(AlgCandidateData& data, OoCandidateKinds& group) {
    // The sheet receives the page by reference, so the fixture keeps both alive until the test
    // ends. After a call, the back of each list is the page and sheet just made.
    m_pages.push_back(std::make_shared<AlgCandidatePointsPage>(group, data));
    m_sheets.push_back(std::make_unique<OoPropertySheet>("", nullptr));
    m_sheets.back()->AddPage(*m_pages.back());
    wxWindow* book = m_sheets.back()->CreateEmbedded(m_frame);
    book->Show();
    Pump();
    return book;
  }

  wxFrame* m_frame = nullptr;
  std::vector<std::shared_ptr<AlgCandidatePointsPage>> m_pages;
  // Declared after the pages, so the sheets are destroyed before the pages they hold.
  std::vector<std::unique_ptr<OoPropertySheet>> m_sheets;
};

TEST_F(CandidatePageTest, AKindSwitchedAdjustsTheShownTotal) {
  OoDesign d;
  testsupport::DesignBuilder(d).Kinds({1, 1}).Responses(1).Build();
  OoCandidateCounts counts;
  AlgCandidateData data(FactorsOf(d), &counts, 3, &d, false);
  OoCandidateKinds& group = data.spaces.at(0);
  group.editable = 1;
  group.countsShown = 1;
  group.hasCategoric = 0;
  group.SetAllKinds(true);
  // Indexed by kind. The counts add up to 25, deliberately not the total of 20 set next: the page
  // must subtract the switched kind's 4 from the total it has, giving 16, while a fresh sum would
  // give 21.
  group.countPerKind = {4, 4, 8, 0, 4, 4, 0, 1};
  data.candidateTotal = 20;
  data.removedCount = 3;
  // Cleared after the setup, so that finding both flags set at the end can only come from the
  // clicks.
  group.dirty = false;
  group.userEdited = false;
  wxWindow* book = ShowPage(data, group);
  EXPECT_EQ(TextOf(book, kCandidateTotal), "20");
  EXPECT_EQ(TextOf(book, kCandidateRemoved), "(3 removed)");
  // Centers of edges (4) off, then on: 20 - 4 = 16, then 20.
  Click(book, kCandidateFirstSwitch + 1);
  EXPECT_EQ(TextOf(book, kCandidateTotal), "16");
  EXPECT_FALSE(FindControl(book, kCandidateFirstCount + 1)->IsEnabled());
  EXPECT_TRUE(m_pages.back()->IsModified());
  Click(book, kCandidateFirstSwitch + 1);
  EXPECT_EQ(TextOf(book, kCandidateTotal), "20");
  EXPECT_TRUE(group.IsKindOn(1));
  EXPECT_EQ(group.switchPerKind[1], 126);
  // The note about removed points belonged to the earlier result and goes away once a kind is
  // switched, even though the total is back at 20.
  EXPECT_EQ(TextOf(book, kCandidateRemoved), "");
  EXPECT_TRUE(group.dirty);
  EXPECT_TRUE(group.userEdited);
}

TEST_F(CandidatePageTest, WithCategoricLevelsTheSubtotalScalesTheTotal) {
  struct Case {
    int oldSubtotal;
    std::string subtotal;
    std::string total;
  };
  // Data total 40; Axial check points (5) switched on: 10 + 5 = 15 and
  // 15 x 40 / 10 = 60; from a subtotal of 0 the total is 0.
  for (const Case& c : {Case{10, "15", "60"}, Case{0, "5", "0"}}) {
    OoDesign d;
    testsupport::DesignBuilder(d).Kinds({1, 1, 0}, {3}).Responses(1).Build();
    OoCandidateCounts counts;
    AlgCandidateData data(FactorsOf(d), &counts, 3, &d, false);
    OoCandidateKinds& group = data.spaces.at(0);
    group.editable = 1;
    group.countsShown = 1;
    group.hasCategoric = 1;
    group.SetAllKinds(true);
    // Off to begin with, so that the single click below switches it on.
    group.SetKind(5, false);
    group.countPerKind = {4, 0, 0, 0, 0, 5, 0, 1};
    // Set apart from the counts, whose switched-on kinds add up to only 5. The expected 15 is this
    // 10 plus 5, so the subtotal is adjusted from the stored sum, not added up anew.
    group.chosenSum = c.oldSubtotal;
    data.candidateTotal = 40;
    wxWindow* book = ShowPage(data, group);
    Click(book, kCandidateFirstSwitch + 5);
    EXPECT_EQ(TextOf(book, kCandidateSubtotal), c.subtotal);
    EXPECT_EQ(TextOf(book, kCandidateTotal), c.total);
    EXPECT_TRUE(FindControl(book, kCandidateCategoric)->IsShown());
  }
}

TEST_F(CandidatePageTest, ThePictureFollowsTheKindAndTheGroup) {
  // For mixture and process groups the picture moves with the kind: 1009 + 5 = 1014 and 1017 + 5 =
  // 1022. A categoric group has one picture, 1032, whichever kind is switched.
  struct Case {
    std::vector<int> kinds;
    std::vector<int> levels;
    int first;
    int afterKind5;
  };
  const Case cases[] = {
      {{2, 2, 2}, {}, 1009, 1014},   // a mixture group
      {{1, 1}, {}, 1017, 1022},      // a process group
      {{0, 0}, {2, 3}, 1032, 1032},  // a categoric group
  };
  for (const Case& c : cases) {
    OoDesign d;
    testsupport::DesignBuilder(d).Kinds(c.kinds, c.levels).MixtureTotal(1.0).Responses(1).Build();
    OoCandidateCounts counts;
    std::unique_ptr<AlgCandidateData> data =
        c.kinds[0] == 0 ? std::make_unique<CategoricalCandidateData>(FactorsOf(d), &counts, 4, &d, false)
                        : std::make_unique<AlgCandidateData>(FactorsOf(d), &counts, c.kinds[0] == 2 ? 2 : 3, &d, false);
    OoCandidateKinds& group = data->spaces.at(0);
    group.editable = 1;  // the switches shown, whatever the group
    wxWindow* book = ShowPage(*data, group);
    // FindControl returns the wx window; FromPeer leads back to the toolkit object behind it,
    // which knows the picture's resource number.
    auto* picture = dynamic_cast<OoPictureCtl*>(OoWnd::FromPeer(FindControl(book, kCandidatePicture)));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->GetResourceId(), c.first) << c.first;
    Click(book, kCandidateFirstSwitch + 5);
    EXPECT_EQ(picture->GetResourceId(), c.afterKind5) << c.first;
    EXPECT_TRUE(picture->HasPicture()) << c.first;
    if (c.first == kProcessKindPicture) {
      // Axial check points of a cube.
      const std::string png = KeptPath("candidate-page-process");
      m_frame->Raise();
      book->Raise();
      // Once the picture has been drawn.
      PumpUntil([&] { return SaveWindowPng(*m_frame, png) && MarkedPixels(png, m_frame, picture->GetPeer()) > 100; });
      // The wait above may run out without the picture having appeared, so the window is saved and
      // measured once more and these checks decide.
      ASSERT_TRUE(SaveWindowPng(*m_frame, png));
      EXPECT_GT(MarkedPixels(png, m_frame, picture->GetPeer()), 100);
      testsupport::KeepPicture(png);
      std::filesystem::remove(png);
    }
    // The cases share one frame, so this page is hidden to keep it from covering the next one.
    book->Hide();
  }
}

// ---------------------------------------------------------------- Edit Candidates

TEST_F(CandidatePageTest, EditCandidatesCalculatesThePointsOfASmallRegion) {
  struct Case {
    const char* name;
    bool simplex;
    // V, COE, ACB, OC and the total before and after Centers of edges.
    std::vector<std::string> before;
    std::vector<std::string> after;
  };
  const Case cases[] = {
      // Three components: 3 vertices, 3 axial check blends (2/3, 1/6, 1/6)
      // and the centroid make 7; the 3 edge centres (1/2, 1/2, 0) 10.
      {"simplex", true, {"3", "0", "3", "1", "7"}, {"3", "3", "3", "1", "10"}},
      // Two factors on [-1, 1]: 4 corners, 4 axial check points
      // (+-1/2, +-1/2) and the centre make 9; the 4 edge centres 13.
      {"square", false, {"4", "0", "4", "1", "9"}, {"4", "4", "4", "1", "13"}},
  };
  for (const Case& c : cases) {
    OoDesign d;
    if (c.simplex)
      MakeSimplex(d, 3);
    else
      testsupport::DesignBuilder(d).Kinds({1, 1}).Responses(1).Build();
    OoCandidateCounts counts;  // D optimal, linear: vertices, axial check blends, centroid
    counts.optimalityCriterion = 0;
    AlgCandidateData data(FactorsOf(d), &counts, c.simplex ? 2 : 3, &d, false);
    data.SetModel(nullptr);
    // Calculated before the dialog opens, so the first set of numbers read from the page comes
    // from a real calculation.
    ASSERT_TRUE(data.Compute());
    OoPropertySheet sheet("", nullptr);
    std::vector<std::shared_ptr<AlgCandidatePointsPage>> pages;
    AddCandidatePages(data, sheet, pages);
    // A region with a single group of factors gets a single page.
    ASSERT_EQ(sheet.GetPageCount(), 1);
    EXPECT_EQ(sheet.GetPageTitle(0), "Candidate Points");
    OoModifyCandidateLists edit(data, sheet);
    std::vector<std::string> before;
    std::vector<std::string> after;
    int marked = -1;
    bool resetEnabled = true;
    bool writeEnabled = false;
    const std::string png = KeptPath(std::string("edit-candidates-") + c.name);
    // Has to exist before DoModal, which does not return while the dialog is open; the action
    // fills the lists that are compared afterwards.
    ShownDialogs shown([&](wxDialog* box) {
      // The ids are in the order of the expected lists: V, COE, ACB, OC, then the total.
      for (int id : {141, 142, 146, 148, kCandidateTotal}) before.push_back(TextOf(box, id));
      resetEnabled = FindControl(box, kCandidateResetButton)->IsEnabled();
      writeEnabled = FindControl(box, kCandidateWriteButton)->IsEnabled();
      Click(box, kCandidateFirstSwitch + 1);
      // The switch alone only adjusts the shown total. Calculate makes the points, which is when
      // the edge centres' count goes from 0 to 3 or 4.
      PressControl(box, kCandidateCalculateButton);
      for (int id : {141, 142, 146, 148, kCandidateTotal}) after.push_back(TextOf(box, id));
      ASSERT_TRUE(SaveWindowPng(*box, png));
      marked = MarkedPixels(png, box, FindControl(box, kCandidatePicture));
      testsupport::KeepPicture(png);
    });
    edit.DoModal(3);
    Pump();
    EXPECT_EQ(before, c.before) << c.name;
    EXPECT_EQ(after, c.after) << c.name;
    EXPECT_EQ(std::to_string(data.candidateTotal), c.after.back()) << c.name;
    // The points really stored are counted as well, so a total that is right on the page but not
    // matched by the list would fail.
    EXPECT_EQ(std::to_string(data.GetPointCount()), c.after.back()) << c.name;
    EXPECT_FALSE(resetEnabled) << c.name;  // nothing read from a file
    EXPECT_TRUE(writeEnabled) << c.name;
    EXPECT_GT(marked, 100) << c.name;  // the picture is drawn
    std::filesystem::remove(png);
  }
}

TEST_F(CandidatePageTest, ResetAnsweredNoKeepsThePointsRead) {
  // The fixture switched unit test mode on; here the question has to be asked so that the recorder
  // can answer it.
  SetUnitTestMode(false);
  testsupport::MessageBoxRecorder boxes(0);  // No
  OoDesign d;
  testsupport::DesignBuilder(d).Kinds({1, 1}).Responses(1).Build();
  OoCandidateCounts counts;
  AlgCandidateData data(FactorsOf(d), &counts, 3, &d, false);
  data.AddCandidatePoint(OoFloatArray{1.0, 1.0}, {{1, 0}});
  data.readFromFile = true;  // as a list read in leaves it
  data.AfterFileRead();
  // Makes sure the follow-up step has kept the mark; otherwise the dialog would open in its
  // ordinary state and the test would prove nothing.
  ASSERT_TRUE(data.readFromFile);
  OoPropertySheet sheet("", nullptr);
  std::vector<std::shared_ptr<AlgCandidatePointsPage>> pages;
  AddCandidatePages(data, sheet, pages);
  OoModifyCandidateLists edit(data, sheet);
  bool open = false;
  bool resetEnabled = false;
  bool calculateEnabled = true;
  std::string label;
  ShownDialogs shown([&](wxDialog* box) {
    resetEnabled = FindControl(box, kCandidateResetButton)->IsEnabled();
    calculateEnabled = FindControl(box, kCandidateCalculateButton)->IsEnabled();
    label = TextOf(box, kCandidateTotalLabel);
    PressControl(box, kCandidateResetButton);
    open = box->IsShown();
  });
  edit.DoModal(3);
  Pump();
  EXPECT_TRUE(resetEnabled);
  // While the points come from a file, Calculate is off and Reset is on, the reverse of a
  // calculated list.
  EXPECT_FALSE(calculateEnabled);
  EXPECT_EQ(label, "Points read from file:");
  EXPECT_EQ(boxes.Ids(), std::vector<int>{284});
  EXPECT_TRUE(open);
  EXPECT_TRUE(data.readFromFile);
  // The one point added above is still there, so the refusal left the list as well as the mark
  // untouched.
  EXPECT_EQ(data.GetPointCount(), 1u);
}

TEST_F(CandidatePageTest, ACalculationThatFailsKeepsTheDialogOpen) {
  SetUnitTestMode(false);
  testsupport::MessageBoxRecorder boxes;
  // Two numeric factors crossed with 200 x 200 categoric levels: 160000
  // candidates for a set whose candidates are its runs (at most 100000).
  OoDesign d;
  d.SetSize(4, 1);
  for (int i = 0; i < 2; ++i) d.GetFactor(i)->SetRange(-1.0, 1.0, kFactorNumeric);
  for (int i = 2; i < 4; ++i) d.GetFactor(i)->MakeCategoric(200, true);
  OoCandidateCounts counts;
  // Only kind 0 is chosen, for which the two numeric factors give 4 points: 4 x 200 x 200 =
  // 160000.
  counts.kindsPerType = {{}, {0}, {}, {}};
  UserDefinedCandidateData data(FactorsOf(d), &counts, 3, &d);
  data.SetModel(nullptr);
  OoPropertySheet sheet("", nullptr);
  std::vector<std::shared_ptr<AlgCandidatePointsPage>> pages;
  AddCandidatePages(data, sheet, pages);
  OoModifyCandidateLists edit(data, sheet);
  bool open = false;
  ShownDialogs shown([&](wxDialog* box) {
    // Nothing was calculated beforehand, so this press is the first attempt, and its failure is
    // reported while the dialog is up.
    PressControl(box, kCandidateCalculateButton);
    open = box->IsShown();
  });
  edit.DoModal(3);
  Pump();
  EXPECT_EQ(boxes.Ids(), std::vector<int>{164});
  // The dialog stays up after the message, so the choice of kinds can be changed and tried again.
  EXPECT_TRUE(open);
}

}  // namespace
