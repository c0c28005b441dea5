// The design-build window and its pages: the page factory's table and the
// help topics, the window in a frame on the display stepping a fake
// builder's pages to Finish through posted page notifications, abandoning on
// the first page, the settings that drop numeric factors, and the catalogue
// driving the window by list clicks and tab clicks.
#include "ui/views/build/window/OoDesignBuildWindow.h"

#include "builders/driver/DesignBuilderInterface.h"
#include "builders/driver/OoBuildContext.h"
#include "factors/vocabulary/DesignTypes.h"
#include "design/object/OoDesign.h"
#include "design/object/OoDesignTypeDescriptor.h"
#include "design/tables/OoFactorTable.h"
#include "design/tables/OoResponseTable.h"
#include "factors/factor/FactorCodings.h"
#include "factors/factor/FactorTypes.h"
#include "foundation/text/MessageIds.h"
#include "model/terms/ModelGeneration.h"
#include "foundation/values/OoValue.h"
#include "foundation/runtime/RunWithProgress.h"
#include "preferences/store/OoPreferenceGroups.h"
#include "testsupport/DesignBuilder.h"
#include "testsupport/KeptPictures.h"
#include "testsupport/MainFrameRecorder.h"
#include "testsupport/MessageBoxRecorder.h"
#include "ui/toolkit/controls/OoListBox.h"
#include "ui/toolkit/windows/ToolkitMessages.h"
#include "ui/toolkit/tests/ToolkitTestSupport.h"
#include "ui/toolkit/wx/WxPaint.h"
#include "ui/views/build/tests/BuildWindowClicks.h"
#include "ui/views/build/window/CatalogLayout.h"
#include "ui/views/build/entry/EntryPageFactory.h"
#include "ui/views/build/entry/OoBaseEntry.h"
#include "ui/views/build/entry/OoFactorsEntry.h"
#include "ui/views/build/window/OoCatalogWindow.h"
#include "ui/views/build/entry/OoInfoDialog.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// A builder of the Factorial family listed last, with the pages it is given;
// its build makes four runs.
class FakeBuilder : public DesignBuilderInterface {
 public:
  FakeBuilder(OoBuildContext* context, std::vector<PageIds> pages, int designType, bool splitPlot = false)
      : DesignBuilderInterface(context, kStudyFactorial, designType, true), m_pages(std::move(pages)) {
    mCatalogName = "Fake";
    if (splitPlot) SetSplitPlotKind(kBuilderSplitPlot);
  }
  void BindControls(OoInterface&) override {}
  void UpdateDerived() override {}
  void Build() override {
    ++builds;
    if (OoDesign* design = GetContext()->CtxGetDesign()) design->SetRunCount(4);
  }
  void OnPageChange(int, OoBuildContext&) override {}
  PageIds GetPageIds(int page) const override {
    return page < static_cast<int>(m_pages.size()) ? m_pages[static_cast<std::size_t>(page)] : PageIds{19, 0};
  }
  void LoadSettings(const OoDesignDictionary&) override {}
  void SaveSettings(OoDesignDictionary&) const override {}
  int builds = 0;

 private:
  std::vector<PageIds> m_pages;
};

// A response-surface builder whose build gives the eight runs of the 2^3
// factorial with the full quadratic model.
class CubeBuilder : public FakeBuilder {
 public:
  CubeBuilder(OoBuildContext* context, int designType, int study) : FakeBuilder(context, {}, designType) {
    mStudyType = study;
    mCatalogName = "Cube";
  }
  void Build() override {
    ++builds;
    OoDesign& design = *GetContext()->CtxGetDesign();
    std::vector<std::vector<double>> rows;
    for (int run = 0; run < 8; ++run)
      rows.push_back({run & 1 ? 1.0 : -1.0, run & 2 ? 1.0 : -1.0, run & 4 ? 1.0 : -1.0});
    testsupport::DesignBuilder(design).Study(mStudyType).Type(mDesignType).Rows(rows).Responses(1).Build();
    design.SetUserModel(BuildStandardModel(OoDesign::AnalysisFamilyOfStudy(kStudyResponseSurface), 2, 3));
  }
};

// A page of a kind the page issues make, standing in for them: the response
// page (16) is the last.
class TestPage : public OoBaseEntry {
 public:
  TestPage(wxWindow* parent, OoBuildContext& context, const OoEntryStyle& style, int templateId, bool final)
      : OoBaseEntry(parent, context, style, templateId), m_final(final) {}
  bool IsFinalPage() override { return m_final; }

 private:
  bool m_final;
};

// Makers for the kinds of a test, taken out again at its end.
class ScopedPageMakers {
 public:
  explicit ScopedPageMakers(std::vector<int> kinds) : m_kinds(std::move(kinds)) {
    for (int kind : m_kinds)
      m_previous.push_back(SetEntryPageMaker(
          kind, [kind](wxWindow* parent, OoBuildContext& context, const OoEntryStyle& style, int templateId) {
            return new TestPage(parent, context, style, templateId, kind == 16);
          }));
  }
  ~ScopedPageMakers() {
    for (std::size_t k = 0; k < m_kinds.size(); ++k) SetEntryPageMaker(m_kinds[k], m_previous[k]);
  }
  ScopedPageMakers(const ScopedPageMakers&) = delete;
  ScopedPageMakers& operator=(const ScopedPageMakers&) = delete;

 private:
  std::vector<int> m_kinds;
  std::vector<EntryPageMaker> m_previous;
};

// ---------------------------------------------------------------- tables

class PageTablesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InitAllPreferences();
    context = std::make_unique<OoBuildContext>(&design, descriptor, false);
    split = &static_cast<FakeBuilder&>(context->AddBuilder(
        std::make_unique<FakeBuilder>(context.get(), std::vector<DesignBuilderInterface::PageIds>{}, 2, true)));
    plain = &static_cast<FakeBuilder&>(context->AddBuilder(
        std::make_unique<FakeBuilder>(context.get(), std::vector<DesignBuilderInterface::PageIds>{}, 2)));
  }
  OoDesign design;
  OoDesignTypeDescriptor descriptor;
  std::unique_ptr<OoBuildContext> context;
  FakeBuilder* split = nullptr;
  FakeBuilder* plain = nullptr;
};

TEST_F(PageTablesTest, EachKindHasItsFactorLayoutAndHelp) {
  context->SetCurrentBuilder(plain);
  context->studyType = kStudyResponseSurface;
  EntryPageLayout layout = EntryPageLayoutOf(3, *context);
  EXPECT_EQ(layout.mode, 0);
  EXPECT_EQ(layout.kinds, (std::set<int>{0}));
  EXPECT_EQ(EntryPageHelpId(3, 0, *context), 30102);
  layout = EntryPageLayoutOf(5, *context);
  EXPECT_EQ(layout.mode, 5);
  EXPECT_EQ(layout.kinds, (std::set<int>{0, 1}));
  context->currentComponentGroup = 1;
  EXPECT_EQ(EntryPageLayoutOf(6, *context).kinds, (std::set<int>{3}));
  EXPECT_FALSE(EntryPageLayoutOf(9, *context).splitPlotColumn);
  EXPECT_EQ(EntryPageLayoutOf(8, *context).mode, -1);
  EXPECT_EQ(EntryPageHelpId(0, 5217, *context), 21802);
  EXPECT_EQ(EntryPageHelpId(0, 5425, *context), -1);
  struct Case {
    int kind, designType;
    bool splitPlot;
    int help;
  };
  const Case cases[] = {
      {7, 2, true, 43104},    {7, 2, false, 40205},  {10, 5, true, 52101}, {10, 14, false, 51101},
      {10, 21, false, 51111}, {10, 5, false, 50101}, {13, 2, true, 43106}, {17, 2, false, 3},
  };
  for (const Case& c : cases) {
    context->SetCurrentBuilder(c.splitPlot ? split : plain);
    context->designType = c.designType;
    EXPECT_EQ(EntryPageHelpId(c.kind, 0, *context), c.help) << c.kind << " " << c.designType;
  }
  // A template on kind 7: the page's own topic.
  EXPECT_EQ(EntryPageHelpId(7, 5210, *context), -1);
}

TEST_F(PageTablesTest, HelpTopicsFollowTheDesignAndTheStudy) {
  struct Case {
    int study, designType, part;
    bool splitPlot;
    int topic;
  };
  const Case cases[] = {
      {2, 10, 0, false, 21001},                            // optimal mixture
      {3, 10, 0, true, 33201},                             // optimal split-plot response surface
      {3, 10, 0, false, 31001}, {5, 10, 3, false, 50103},  // combined, third part
      {5, 10, 3, true, 52103},  {5, 10, 5, true, 52101},  {5, 10, 2, false, 50102},
      {4, 0, 0, false, 40001},  // the factorial header
      {4, 0, 0, true, 43001},   {3, 0, 0, false, 0},      {4, 1, 0, false, 40101},
      {3, 1, 0, false, 30101},  {2, 14, 0, false, 21402}, {4, 26, 0, false, 33203},
  };
  for (const Case& c : cases) {
    context->SetCurrentBuilder(c.splitPlot ? split : plain);
    context->studyType = c.study;
    context->designType = c.designType;
    context->SetCurrentCombinedPage(c.part);
    EXPECT_EQ(BaseEntryHelpTopic(*context), c.topic) << c.study << " " << c.designType << " " << c.part;
  }
  // The factor pages answer first for their designs.
  context->SetCurrentBuilder(split);
  context->studyType = kStudyFactorial;
  context->SetCurrentCombinedPage(0);
  context->designType = 2;
  EXPECT_EQ(FactorPageHelpTopic(*context), 43104);
  context->designType = 10;
  EXPECT_EQ(FactorPageHelpTopic(*context), 43103);
  context->SetCurrentBuilder(plain);
  EXPECT_EQ(FactorPageHelpTopic(*context), 41001);
}

TEST_F(PageTablesTest, KindsWithoutAPageOrAMaker) {
  OoEntryStyle style = MakeEntryStyle();
  context->SetCurrentBuilder(plain);
  // 19 finishes; a kind nobody made is not available.
  EXPECT_EQ(MakeEntryPage(19, 0, nullptr, *context, style), nullptr);
  EXPECT_EQ(MakeEntryPage(25, 0, nullptr, *context, style), nullptr);
  try {
    MakeEntryPage(8, 5209, nullptr, *context, style);
    ADD_FAILURE() << "no exception";
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "Page kind 8 is not available.");
  }
  // The power page needs a response with a delta and a sigma: a continuous
  // row has both by its defaults (2 and 1), a proportion row no sigma. With
  // only proportion rows there is no power page, and no maker is asked.
  OoResponseTable& responses = *context->GetResponseTable();
  responses.SetResponseCount(2);
  EXPECT_TRUE(HasPowerInputs(*context));
  EXPECT_THROW(MakeEntryPage(17, 0, nullptr, *context, style), std::runtime_error);
  responses.SetResponseType(0, OoValue("Proportion"));
  responses.SetResponseType(1, OoValue("Proportion"));
  EXPECT_FALSE(HasPowerInputs(*context));
  EXPECT_EQ(MakeEntryPage(17, 0, nullptr, *context, style), nullptr);
}

// ---------------------------------------------------------------- the window

// The frame of the tests, counting the requests to minimize it.
class BuildFrame : public wxFrame {
 public:
  BuildFrame() : wxFrame(nullptr, wxID_ANY, "build", wxPoint(20, 20), wxSize(820, 640)) {}
  void Iconize(bool iconize) override {
    if (iconize) ++minimized;
  }
  int minimized = 0;
};

class BuildWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InitAllPreferences();
    frame = new BuildFrame;
    panel = new wxPanel(frame, wxID_ANY, wxPoint(0, 0), wxSize(820, 640));
    frame->Show();
    ASSERT_TRUE(PumpUntil([this] { return frame->IsShownOnScreen(); }));
  }
  void TearDown() override {
    frame->Destroy();
    PumpUntil([] { return wxTopLevelWindows.IsEmpty(); });
  }
  // The window of a build over the design, 800 by 600; its first page shown.
  void Open(const OoDesignTypeDescriptor& settings, std::function<void(OoBuildContext&)> before = {}) {
    window = CreateDesignBuildWindow(panel, &design, settings, false);
    if (before) before(window->GetContext());
    OoWindowSpec spec = window->GetSpec();
    spec.id = 101;
    spec.rect = OoRect{0, 0, 800, 600};
    ASSERT_EQ(window->CreateWnd(&spec), 1);
    // A builder's own first page, or the catalogue the window stays on.
    ASSERT_TRUE(PumpUntil([this] {
      return window->GetPage() != nullptr ||
             (window->GetCatalog() != nullptr && window->GetCatalog()->GetPeer()->IsShownOnScreen());
    }));
    FinishQueuedWork();
  }
  void Post(OoWnd& target, int code) { PostWindowMessage(target.GetPeer(), MsgControlChanged, code, 0); }
  std::string Title(int id) const {
    OoValue text;
    window->GetPage()->GetValue(OoPropertyKey(id, "titl"), text);
    return text.ToString();
  }
  // Selects the item of the catalogue's list as a click does.
  void ChooseItem(int item) {
    window->GetCatalog()->SetSelection(item);
    Post(*window->GetCatalog(), OoCatalogWindow::kListId);
    FinishQueuedWork();
  }

  OoDesign design;
  BuildFrame* frame = nullptr;
  wxPanel* panel = nullptr;
  OoDesignBuildWindow* window = nullptr;
};

TEST_F(BuildWindowTest, AFakeBuilderIsSteppedToFinish) {
  testsupport::MessageBoxRecorder boxes;
  testsupport::MainFrameRecorder mainFrame;
  const ScopedPageMakers makers({1, 16});
  FakeBuilder* fake = nullptr;
  Open(OoDesignTypeDescriptor{}, [&fake](OoBuildContext& context) {
    fake = &static_cast<FakeBuilder&>(context.AddBuilder(std::make_unique<FakeBuilder>(
        &context, std::vector<DesignBuilderInterface::PageIds>{{1, 0}, {16, 0}, {19, 0}}, 99)));
  });
  ASSERT_NE(fake, nullptr);
  // The fake is the last factorial entry, after "Simple Sample".
  ASSERT_EQ(window->GetCatalog()->GetItemTexts().back(), "   Fake");
  ChooseItem(14);
  ASSERT_EQ(window->GetContext().GetCurrentBuilder(), fake);
  ASSERT_NE(window->GetPage(), nullptr);
  EXPECT_EQ(window->GetPageIndex(), 0);
  EXPECT_EQ(Title(OoBaseEntry::kBackId), "Cancel");
  EXPECT_EQ(Title(OoBaseEntry::kContinueId), "Continue >>");
  // Continue: the response page, the last.
  Post(*window->GetPage(), OoBaseEntry::kContinueId);
  ASSERT_TRUE(PumpUntil([this] { return window->GetPageIndex() == 1 && window->GetPage() != nullptr; }));
  EXPECT_EQ(Title(OoBaseEntry::kBackId), "<< Back");
  EXPECT_EQ(Title(OoBaseEntry::kContinueId), "Finish");
  EXPECT_FALSE(window->GetCatalog()->IsPaneEnabled());
  // Finish: one build, the frame's rebuild posted.
  mainFrame.Clear();
  Post(*window->GetPage(), OoBaseEntry::kContinueId);
  ASSERT_TRUE(PumpUntil([&mainFrame] { return !mainFrame.messages.empty(); }));
  EXPECT_EQ(fake->builds, 1);
  EXPECT_EQ(mainFrame.Codes().back(), 10105u);
  EXPECT_EQ(design.GetRunCount(), 4);
}

TEST_F(BuildWindowTest, CancelOnTheFirstPageAbandonsEscapeAsksFirst) {
  testsupport::MessageBoxRecorder boxes(0);  // No
  testsupport::MainFrameRecorder mainFrame;
  Open(OoDesignTypeDescriptor{});
  // The Factorial header's blank page.
  ChooseItem(0);
  ASSERT_NE(window->GetPage(), nullptr);
  EXPECT_EQ(window->GetPage()->GetTemplateId(), 5425);
  boxes.Clear();
  mainFrame.Clear();
  // Escape: the question, answered No: nothing changes.
  Post(*window->GetPage(), OoBaseEntry::kEscapeId);
  PumpUntil([&boxes] { return !boxes.boxes.empty(); });
  ASSERT_EQ(boxes.Ids(), (std::vector<int>{kMsgAbandonNewDesign}));
  EXPECT_EQ(boxes.Texts()[0].rfind("Do you want to abandon this new design?", 0), 0u);
  EXPECT_FALSE(mainFrame.Has(10105, 0));
  EXPECT_NE(window->GetPage(), nullptr);
  // Cancel: at once, without a question; the codings go back to actual.
  design.SetRunCount(3);
  const int process = SetProcessDisplayCoding(kCodingCoded);
  const int mixture = SetMixtureDisplayCoding(kCodingUPseudo);
  boxes.Clear();
  Post(*window->GetPage(), OoBaseEntry::kBackId);
  ASSERT_TRUE(PumpUntil([&mainFrame] { return !mainFrame.messages.empty(); }));
  EXPECT_TRUE(boxes.boxes.empty());
  EXPECT_EQ(mainFrame.Codes().back(), 10105u);
  EXPECT_EQ(design.GetRunCount(), 0);
  EXPECT_EQ(GetProcessDisplayCoding(), kCodingActual);
  EXPECT_EQ(GetMixtureDisplayCoding(), kCodingActual);
  SetProcessDisplayCoding(process);
  SetMixtureDisplayCoding(mixture);
}

TEST_F(BuildWindowTest, AnOptimalFactorialTakesOnlyTheCategoricFactors) {
  testsupport::MessageBoxRecorder boxes;
  OoDesignTypeDescriptor settings;
  settings.hasChoice = 1;
  settings.studyType = kStudyFactorial;
  settings.designType = kDesignOptimal;
  settings.numericCount = 3;
  settings.categoricCount = 2;
  window = CreateDesignBuildWindow(panel, &design, settings, false);
  ASSERT_EQ(boxes.Ids(), (std::vector<int>{kMsgNumericFactorsDropped}));
  EXPECT_EQ(window->GetInitialSelection().factorCount, 2);
  EXPECT_TRUE(window->GetContext().CtxGetModel().IsEmpty());
  delete window;
  window = nullptr;
}

TEST_F(BuildWindowTest, TheCatalogueChoosesTheBuilder) {
  testsupport::MessageBoxRecorder boxes;
  Open(OoDesignTypeDescriptor{});
  // A list click on "Randomized": the blank page with Continue off (the real
  // button), design type 0.
  OoCatalogWindow* catalog = window->GetCatalog();
  OoRect item;
  ASSERT_TRUE(catalog->GetList()->GetItemRect(0, item));
  wxUIActionSimulator input;
  frame->Raise();
  MovePointer(input,
              catalog->GetList()->GetPeer()->ClientToScreen(wxPoint(item.left + 20, (item.top + item.bottom) / 2)));
  input.MouseClick();
  ASSERT_TRUE(PumpUntil([this] { return window->GetPage() != nullptr && window->GetPage()->GetTemplateId() == 5425; }));
  EXPECT_EQ(window->GetContext().designType, 0);
  wxWindow* next = window->GetPage()->FindChild(OoBaseEntry::kContinueId)->GetPeer();
  EXPECT_FALSE(next->IsEnabled());
  const std::string png = (std::filesystem::temp_directory_path() / "vq10-build-window-header.png").string();
  PumpUntil([] { return false; }, 150);
  ASSERT_TRUE(SaveWindowPng(*frame, png));
  testsupport::KeepPicture(png);
  // A click on the Factorial tab: the header gives way to "Regular
  // Two-Level".
  const OoSize size = catalog->GetClientSize();
  const OoRect box = CatalogLabelBox(OoRect{0, 0, size.width, size.height}, catalog->GetLabelSize(), 3);
  MovePointer(input,
              catalog->GetPeer()->ClientToScreen(wxPoint((box.left + box.right) / 2, (box.top + box.bottom) / 2)));
  input.MouseClick();
  ASSERT_TRUE(PumpUntil([this] { return window->GetContext().designType == 2; }));
  EXPECT_EQ(catalog->GetSelection(), 1);
  EXPECT_EQ(catalog->GetItemTexts()[1], "   Regular Two-Level");
}

// Ctrl+Up and Ctrl+Down reach the window as 1433 and 1434 (the shell posts
// them): the catalogue's selection walks and the builder follows. Command
// 10106 minimizes the frame.
TEST_F(BuildWindowTest, TheCatalogueKeysWalkTheListOnTheFirstPage) {
  testsupport::MessageBoxRecorder boxes;
  Open(OoDesignTypeDescriptor{});
  OoCatalogWindow* catalog = window->GetCatalog();
  ChooseItem(1);
  ASSERT_EQ(window->GetContext().designType, kDesignTwoLevelFactorial);
  struct Step {
    int key;
    int item;
  };
  // Factorial lists "Randomized", "   Regular Two-Level", "   Min-Run
  // Characterize" ... : down to the third, up to the second again.
  for (const Step& step : {Step{1434, 2}, Step{1433, 1}, Step{1434, 2}}) {
    Post(*window, step.key);
    ASSERT_TRUE(PumpUntil([&] { return catalog->GetSelection() == step.item; })) << step.key;
    EXPECT_EQ(window->GetContext().GetCurrentBuilder()->GetCatalogName(),
              catalog->GetItemTexts()[static_cast<std::size_t>(step.item)].substr(3));
  }
  const int typeOnTheList = window->GetContext().designType;
  EXPECT_NE(typeOnTheList, kDesignTwoLevelFactorial);
  EXPECT_EQ(frame->minimized, 0);
  PostWindowMessage(window->GetPeer(), MsgCommand, 10106, 0);
  ASSERT_TRUE(PumpUntil([this] { return frame->minimized == 1; }));
}

// The eight runs of the 2^3 factorial give the quadratic model's ten
// columns a rank of 7: the squares are all the intercept's column (R:
// qr(model.matrix(~(A+B+C)^2+I(A^2)+I(B^2)+I(C^2), expand.grid(A=c(-1,1),
// B=c(-1,1), C=c(-1,1))))$rank is 7).
TEST_F(BuildWindowTest, AnAliasedModelIsOfferedAfterTheBuild) {
  testsupport::MainFrameRecorder mainFrame;
  struct Case {
    int study;
    int designType;
    int answer;
    int messageId;  // 0: no check, no box
    int runsAfter;
  };
  const Case cases[] = {
      {kStudyResponseSurface, 24, 0, kMsgDesignModelAliased, 0},  // No: the design goes
      {kStudyResponseSurface, 24, 1, kMsgDesignModelAliased, 8},  // Yes: the design stays
      {kStudyFactorial, 24, 0, 0, 8},  // a factorial design other than an optimal one is not checked
  };
  for (const Case& c : cases) {
    testsupport::MessageBoxRecorder boxes(c.answer);
    design.Clear();
    CubeBuilder* cube = nullptr;
    Open(OoDesignTypeDescriptor{}, [&cube, &c](OoBuildContext& context) {
      cube = &static_cast<CubeBuilder&>(
          context.AddBuilder(std::make_unique<CubeBuilder>(&context, c.designType, c.study)));
    });
    boxes.Clear();
    mainFrame.Clear();
    // The cube's entry, last of Response Surface: its pages end at once, so
    // choosing it builds.
    window->GetCatalog()->SelectStudyType(c.study);
    ASSERT_EQ(window->GetCatalog()->GetItemTexts().back(), "   Cube");
    ChooseItem(static_cast<int>(window->GetCatalog()->GetItemTexts().size()) - 1);
    ASSERT_TRUE(PumpUntil([&mainFrame] { return mainFrame.Has(10105, 0); }));
    EXPECT_EQ(cube->builds, 1);
    EXPECT_FALSE(IsCancelRequested());
    if (c.messageId == 0) {
      EXPECT_TRUE(boxes.boxes.empty());
    } else {
      ASSERT_EQ(boxes.Ids(), (std::vector<int>{c.messageId})) << c.designType;
      EXPECT_NE(
          boxes.Texts()[0].find(" Model is aliased! You will have 7 valid design model terms of the 10 requested!"),
          std::string::npos)
          << boxes.Texts()[0];
    }
    EXPECT_EQ(design.GetRunCount(), c.runsAfter);
    window->Destroy();
    window = nullptr;
    FinishQueuedWork();
  }
}

// A cancel of the rank check (asked for while the job runs inline, as a
// job started under another does) leaves no exception to the handler: no
// question, the design as built, the frame rebuilt.
TEST_F(BuildWindowTest, ACancelledRankCheckKeepsTheDesignAsBuilt) {
  testsupport::MainFrameRecorder mainFrame;
  testsupport::MessageBoxRecorder boxes(0);  // No, had the question come
  CubeBuilder* cube = nullptr;
  Open(OoDesignTypeDescriptor{}, [&cube](OoBuildContext& context) {
    cube = &static_cast<CubeBuilder&>(
        context.AddBuilder(std::make_unique<CubeBuilder>(&context, 24, kStudyResponseSurface)));
  });
  window->GetCatalog()->SelectStudyType(kStudyResponseSurface);
  boxes.Clear();
  mainFrame.Clear();
  const bool wasRunning = SetJobRunning(true);
  SetCancelRequested(true);
  ChooseItem(static_cast<int>(window->GetCatalog()->GetItemTexts().size()) - 1);
  const bool rebuilt = PumpUntil([&mainFrame] { return mainFrame.Has(10105, 0); });
  SetJobRunning(wasRunning);
  EXPECT_TRUE(rebuilt);
  EXPECT_EQ(cube->builds, 1);
  EXPECT_TRUE(boxes.boxes.empty()) << boxes.Texts().front();
  EXPECT_EQ(design.GetRunCount(), 8);
  EXPECT_FALSE(IsCancelRequested());
}

// A builder whose build leaves no runs.
class EmptyBuilder : public FakeBuilder {
 public:
  EmptyBuilder(OoBuildContext* context, int designType) : FakeBuilder(context, {}, designType) {}
  void Build() override { ++builds; }
};

TEST_F(BuildWindowTest, HistoricalDataWithoutRunsStillGoesBackToTheShell) {
  testsupport::MessageBoxRecorder boxes;
  testsupport::MainFrameRecorder mainFrame;
  EmptyBuilder* empty = nullptr;
  Open(OoDesignTypeDescriptor{}, [&empty](OoBuildContext& context) {
    empty = &static_cast<EmptyBuilder&>(
        context.AddBuilder(std::make_unique<EmptyBuilder>(&context, kDesignHistoricalData)));
  });
  mainFrame.Clear();
  ChooseItem(14);
  ASSERT_TRUE(PumpUntil([&mainFrame] { return mainFrame.Has(10105, 0); }));
  EXPECT_EQ(empty->builds, 1);
  EXPECT_EQ(design.GetRunCount(), 0);
}

TEST_F(BuildWindowTest, LeavingASplitPlotBuilderMakesEveryFactorEasyToChange) {
  testsupport::MessageBoxRecorder boxes;
  Open(OoDesignTypeDescriptor{}, [](OoBuildContext& context) { context.SetFactorCount(3); });
  OoFactorTable& table = *window->GetContext().GetFactorTable();
  // The split-plot "   Regular Two-Level", one factor hard to change there.
  ChooseItem(10);
  ASSERT_EQ(window->GetContext().splitPlotKind, 1);
  ASSERT_GE(table.SetChangeClassOfNth(0, kChangeClassHard, kFactorNumeric), 0);
  ASSERT_TRUE(table.HasHardFactor({kFactorNumeric}));
  // The randomized one: every factor easy again.
  ChooseItem(1);
  EXPECT_EQ(window->GetContext().splitPlotKind, 0);
  EXPECT_FALSE(table.HasHardFactor({kFactorCategoric, kFactorNumeric}));
}

// The builders' own pages of kind 0: each template's controls are there for
// the builder to bind, and the page lays the dialog out above its buttons.
TEST_F(BuildWindowTest, TheBuildersOwnPagesHoldTheirControls) {
  testsupport::MessageBoxRecorder boxes;
  Open(OoDesignTypeDescriptor{});
  struct Case {
    int templateId;
    std::vector<int> controls;
  };
  const Case cases[] = {
      {5279, {1020, 1021, 1022, 108, 1024, 1579, 1589}}, {5215, {146, 210, 108, 3272, 3273, 3274, 204, 160}},
      {1732, {146, 204, 160, 1082, 1083, 1084}},         {5216, {180, 181, 182, 200, 3275, 3276, 108, 3273, 183, 184}},
      {5217, {180, 200, 108, 3273, 183, 184}},
  };
  for (const Case& c : cases) {
    OoBaseEntry* page = MakeEntryPage(0, c.templateId, window->GetPeer(), window->GetContext(), window->GetStyle());
    ASSERT_NE(page, nullptr) << c.templateId;
    page->SetBounds(OoRect{0, 0, 600, 400}, true);
    ASSERT_NE(page->GetDialog(), nullptr) << c.templateId;
    for (int id : c.controls) EXPECT_NE(page->GetDialog()->FindControl(id), nullptr) << c.templateId << " " << id;
    // The dialog sits on the buttons' row, left of nothing else.
    const OoRect dialog = WindowRectInParent(*OoWnd::FromPeer(page->GetDialog()->GetWindow()));
    const OoRect button = WindowRectInParent(*page->FindChild(OoBaseEntry::kContinueId));
    EXPECT_EQ(dialog.bottom, page->GetContentRect().bottom + dialog.Height()) << c.templateId;
    EXPECT_LE(dialog.bottom, button.top) << c.templateId;
    page->Destroy();
  }
  EXPECT_EQ(boxes.Ids(), (std::vector<int>{kMsgCannotGoToNextPage}));  // the two-level factorial's page kind 8
}

// After the components, the Simplex Lattice, Simplex Centroid and Screening
// entries go on to their own page on their dialog: a plain page, no factor
// table (a numeric-factor page would lay the table out for numeric factors).
TEST_F(BuildWindowTest, TheMixtureBuildersSecondPageIsTheirOwn) {
  testsupport::MessageBoxRecorder boxes;
  Open(OoDesignTypeDescriptor{});
  const std::pair<const char*, int> cases[] = {
      {"   Simplex Lattice", 5215}, {"   Simplex Centroid", 5215}, {"   Screening", 5216}};
  for (const auto& [entry, templateId] : cases) {
    window->GetCatalog()->SelectStudyType(kStudyMixture);
    const std::vector<std::string> items = window->GetCatalog()->GetItemTexts();
    const auto at = std::find(items.begin(), items.end(), entry);
    ASSERT_NE(at, items.end()) << entry;
    ChooseItem(static_cast<int>(at - items.begin()));
    ASSERT_TRUE(PumpUntil([this] { return dynamic_cast<OoFactorsEntry*>(window->GetPage()) != nullptr; })) << entry;
    Post(*window->GetPage(), OoBaseEntry::kContinueId);
    ASSERT_TRUE(PumpUntil([&] {
      return window->GetPage() != nullptr && window->GetPage()->GetTemplateId() == templateId;
    })) << entry;
    EXPECT_EQ(dynamic_cast<OoBaseFactorsEntry*>(window->GetPage()), nullptr) << entry;
    ASSERT_NE(window->GetPage()->GetDialog(), nullptr) << entry;
    EXPECT_NE(window->GetPage()->GetDialog()->FindControl(108), nullptr) << entry;
    if (templateId == 5216) {
      const std::string png = (std::filesystem::temp_directory_path() / "vq10-mixture-screening-entry.png").string();
      PumpUntil([] { return false; }, 150);
      ASSERT_TRUE(SaveWindowPng(*frame, png));
      testsupport::KeepPicture(png);
    }
    // Back to the components' page for the next entry.
    Post(*window->GetPage(), OoBaseEntry::kBackId);
    ASSERT_TRUE(PumpUntil([this] { return dynamic_cast<OoFactorsEntry*>(window->GetPage()) != nullptr; })) << entry;
  }
  EXPECT_EQ(boxes.Ids(), (std::vector<int>{kMsgCannotGoToNextPage}));  // the two-level factorial's page kind 8
}

TEST_F(BuildWindowTest, ReturnStaysInTheEmbeddedDialogEscapeAsksToAbandon) {
  testsupport::MessageBoxRecorder boxes(0);  // No
  // A first page of the builder's own with the one-line edit template.
  Open(OoDesignTypeDescriptor{}, [](OoBuildContext& context) {
    context.AddBuilder(
        std::make_unique<FakeBuilder>(&context, std::vector<DesignBuilderInterface::PageIds>{{0, 5253}}, 98));
  });
  ChooseItem(14);
  OoBaseEntry* page = window->GetPage();
  ASSERT_NE(page, nullptr);
  ASSERT_EQ(page->GetTemplateId(), 5253);
  ASSERT_NE(page->GetDialog(), nullptr);
  OoWnd* edit = page->GetDialog()->FindControl(996);
  ASSERT_NE(edit, nullptr);
  boxes.Clear();
  wxUIActionSimulator input;
  frame->Raise();
  MovePointer(input, edit->GetPeer()->ClientToScreen(wxPoint(5, 5)));
  edit->SetFocus();
  ASSERT_TRUE(PumpUntil([edit] { return wxWindow::FindFocus() == edit->GetPeer(); }));
  PressKey(WXK_RETURN);
  EXPECT_EQ(window->GetPage(), page);
  EXPECT_NE(page->GetDialog()->GetWindow(), nullptr);
  EXPECT_TRUE(boxes.boxes.empty());
  edit->SetFocus();
  ASSERT_TRUE(PumpUntil([edit] { return wxWindow::FindFocus() == edit->GetPeer(); }));
  input.Char(WXK_ESCAPE);
  ASSERT_TRUE(PumpUntil([&boxes] { return !boxes.boxes.empty(); }));
  EXPECT_EQ(boxes.Ids(), (std::vector<int>{kMsgAbandonNewDesign}));
  EXPECT_EQ(window->GetPage(), page);
}

}  // namespace
