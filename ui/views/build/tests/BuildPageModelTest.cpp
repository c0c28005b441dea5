// The design model chosen on a build page through the steps that refresh the
// design from the pages: going back to the factors and on again, the response
// count changed, then Finish; the built study saved, reopened and saved again.
#include "builders/driver/OoBuildContext.h"
#include "design/object/OoDesign.h"
#include "design/object/OoDesignTypeDescriptor.h"
#include "document/files/XmlDesignDocument.h"
#include "document/files/DesignFiles.h"
#include "document/files/OoFileName.h"
#include "document/study/OoDocument.h"
#include "factors/factor/FactorTypes.h"
#include "factors/factor/OoFactor.h"
#include "factors/vocabulary/DesignTypes.h"
#include "model/functions/OoUserModel.h"
#include "model/space/ModelEditDialogHook.h"
#include "model/space/OoAnalysisTraits.h"
#include "model/space/OoModelEditData.h"
#include "model/terms/ModelGeneration.h"
#include "optimal/candidates/AlgCandidateData.h"
#include "preferences/store/OoPreferenceGroups.h"
#include "testsupport/FileContents.h"
#include "testsupport/MainFrameRecorder.h"
#include "testsupport/MessageBoxRecorder.h"
#include "ui/toolkit/tests/ToolkitTestSupport.h"
#include "ui/toolkit/windows/OoWnd.h"
#include "ui/views/build/entry/OoBaseEntry.h"
#include "ui/views/build/entry/OoInfoDialog.h"
#include "ui/views/build/entry/OoResponseEntry.h"
#include "ui/views/build/optimal/OoAlgorithmicEntry.h"
#include "ui/views/build/optimal/OoOptimalAlgSetup.h"
#include "ui/views/build/window/OoDesignBuildWindow.h"
#include "ui/views/design/tests/ShownDialogs.h"

#include <gtest/gtest.h>
#include <wx/combobox.h>
#include <wx/frame.h>
#include <wx/panel.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace optimal_setup;

namespace {

// The frame's rebuild the build window posts when a build is done.
constexpr std::uint32_t kDesignRebuilt = 10105;
// The combined build's pages before its optimal setup (the counts, two
// mixtures, the process factors), and at most after it (the candidates, the
// responses).
constexpr int kPagesBeforeTheSetup = 4;
constexpr int kPagesAfterTheSetup = 3;
// The longest a page change or a build may take on a loaded machine (the
// waits end as soon as it is done).
constexpr int kLongestStepMs = 120000;
// A mixture group's cubic order.
constexpr int kCubicOrder = 3;

// A click on a button, sent to the button.
void PressButton(wxWindow* button) {
  ASSERT_NE(button, nullptr);
  wxCommandEvent click(wxEVT_BUTTON, button->GetId());
  click.SetEventObject(button);
  button->GetEventHandler()->ProcessEvent(click);
}

// The file's design model element, as written.
std::string DesignModelElement(const std::string& text) {
  const std::size_t start = text.find("<designModel");
  const std::size_t end = text.find("</designModel>");
  if (start == std::string::npos || end == std::string::npos) return "(no design model)";
  return text.substr(start, end - start);
}

// The design saved as the program's document in the binary form, read back,
// saved and read back again; the bytes of the two files the read documents
// wrote (the first file comes from the bare design, without the analyses a
// read document prepares). The design read last is the document's.
std::pair<std::string, std::string> BinaryRoundTrips(const OoDesign& design, const ScratchFolder& folder) {
  OoDesign& target = GetDocument().GetDesign();
  target.Assign(design);
  target.SetUserModel(design.GetUserModel());
  if (const OoAnalysisTraits* traits = design.GetAnalysisTraits())
    target.SetAnalysisTraits(std::shared_ptr<OoAnalysisTraits>(traits->Clone()));
  std::vector<std::string> written;
  for (const char* name : {"built.vq8", "again.vq8", "third.vq8"}) {
    const std::string path = (folder.Path() / name).string();
    EXPECT_TRUE(SaveDocumentFile(GetDocument(), OoFileName(path))) << name;
    EXPECT_TRUE(LoadDocumentFile(GetDocument(), OoFileName(path), kFileUnknown)) << name;
    written.push_back(testsupport::ReadFileBytes(path));
  }
  return {written[1], written[2]};
}

// A combined build's second mixture size and whether the model editor was
// visited (and left with OK, the model unchanged).
struct CombinedCase {
  int secondGroup;
  bool editorVisited;
};

// The same run count and, run by run, the same stored values of every factor.
bool SameRuns(const OoDesign& a, const OoDesign& b) {
  if (a.GetRunCount() != b.GetRunCount() || a.GetFactorCount() != b.GetFactorCount()) return false;
  for (int f = 0; f < a.GetFactorCount(); ++f)
    for (int run = 0; run < a.GetRunCount(); ++run)
      if (std::abs(a.GetFactor(f)->RunValues()[run] - b.GetFactor(f)->RunValues()[run]) > 1e-9) return false;
  return true;
}

class BuildPageModelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InitAllPreferences();
    frame = new wxFrame(nullptr, wxID_ANY, "build", wxPoint(20, 20), wxSize(820, 640));
    panel = new wxPanel(frame, wxID_ANY, wxPoint(0, 0), wxSize(820, 640));
    frame->Show();
    ASSERT_TRUE(PumpUntil([this] { return frame->IsShownOnScreen(); }));
  }
  void TearDown() override {
    SetModelEditDialog(previousEditor);
    GetDocument().Clear();
    frame->Destroy();
    PumpUntil([] { return wxTopLevelWindows.IsEmpty(); });
  }
  void Open(const OoDesignTypeDescriptor& settings) {
    window = CreateDesignBuildWindow(panel, &design, settings, false);
    OoWindowSpec spec = window->GetSpec();
    spec.id = 101;
    spec.rect = OoRect{0, 0, 800, 600};
    ASSERT_EQ(window->CreateWnd(&spec), 1);
    ASSERT_TRUE(PumpUntil([this] { return window->GetPage() != nullptr; }));
  }
  // The page's own button (Continue, Back) pressed; then the page that
  // follows awaited.
  template <class Page>
  Page* PressPageButton(int id) {
    OoWnd* button = window->GetPage()->FindChild(id);
    EXPECT_NE(button, nullptr) << id;
    if (button == nullptr) return nullptr;
    const int before = window->GetPageIndex();
    PressButton(button->GetPeer());
    PumpUntil([&] { return window->GetPageIndex() != before && dynamic_cast<Page*>(window->GetPage()) != nullptr; },
              kLongestStepMs);
    return dynamic_cast<Page*>(window->GetPage());
  }
  // The model the editor hands back when "Edit model..." is pressed.
  void ChooseInEditor(const OoUserModel& chosen) {
    previousEditor = SetModelEditDialog([chosen](OoModelEditData& data, int, const std::string&, int) {
      data.selected = chosen;
      return true;
    });
  }
  static wxWindow* SetupWindow(OoAlgorithmicEntry& page) { return page.GetSetupDialog()->GetWindow(); }
  static std::string ModelText(OoAlgorithmicEntry& page) {
    wxWindow* text = FindControl(SetupWindow(page), kModelText);
    return text != nullptr ? text->GetLabel().utf8_string() : "(no text)";
  }
  // The response count typed into the Responses box and the box left.
  static void TypeResponseCount(OoResponseEntry& page, const std::string& count) {
    auto* combo = dynamic_cast<wxComboBox*>(FindControl(page.GetPanel()->GetWindow(), OoResponseEntry::kCountCombo));
    ASSERT_NE(combo, nullptr);
    combo->SetValue(wxString::FromUTF8(count));
    wxFocusEvent leave(wxEVT_KILL_FOCUS, combo->GetId());
    leave.SetEventObject(combo);
    combo->GetEventHandler()->ProcessEvent(leave);
    PumpUntil([] { return false; }, 50);
  }

  OoDesign design;
  wxFrame* frame = nullptr;
  wxPanel* panel = nullptr;
  OoDesignBuildWindow* window = nullptr;
  ModelEditDialog previousEditor;
  void BuildCombinedAndCheck(const CombinedCase& c);
  // An optimal combined design of two mixtures (three components and
  // secondGroup more), both quadratic, and one quadratic process factor,
  // opened and continued through the counts, the two mixtures and the
  // process factor to the setup page (nullptr if it never came).
  OoAlgorithmicEntry* OpenCombinedAtTheSetup(int secondGroup) {
    OoDesignTypeDescriptor settings;
    settings.hasChoice = 1;
    settings.studyType = kStudyCombined;
    settings.designType = kDesignOptimal;
    settings.componentCounts = {3, secondGroup};
    settings.numericCount = 1;
    settings.processModelOrder = 2;
    settings.mixtureModelOrders = {2, 2};
    Open(settings);
    if (HasFatalFailure()) return nullptr;
    OoAlgorithmicEntry* algorithm = nullptr;
    for (int page = 0; page < kPagesBeforeTheSetup && algorithm == nullptr; ++page)
      algorithm = dynamic_cast<OoAlgorithmicEntry*>(PressPageButton<OoBaseEntry>(OoBaseEntry::kContinueId));
    return algorithm;
  }
  // Continue pressed from the optimal setup on until the build is done.
  void FinishFromTheSetup(testsupport::MainFrameRecorder& mainFrame) {
    mainFrame.Clear();
    for (int page = 0; page < kPagesAfterTheSetup && !mainFrame.Has(kDesignRebuilt, 0); ++page) {
      OoWnd* next = window->GetPage()->FindChild(OoBaseEntry::kContinueId);
      ASSERT_NE(next, nullptr);
      const int before = window->GetPageIndex();
      PressButton(next->GetPeer());
      PumpUntil(
          [&] {
            return mainFrame.Has(kDesignRebuilt, 0) ||
                   (window->GetPageIndex() != before && window->GetPage() != nullptr);
          },
          kLongestStepMs);
    }
    ASSERT_TRUE(PumpUntil([&mainFrame] { return mainFrame.Has(kDesignRebuilt, 0); }, kLongestStepMs));
  }
};

// A response-surface optimal design of three factors starts from the
// quadratic (10 terms); the full cubic chosen instead (choose(6, 3) = 20
// terms) stays chosen on the page when the person goes back to the factors
// and on again, and when the response count changes; the built design
// carries it, and so does its file read back.
TEST_F(BuildPageModelTest, TheChosenModelOutlastsTheRefreshesAndTheBuild) {
  testsupport::MessageBoxRecorder boxes;
  testsupport::MainFrameRecorder mainFrame;
  OoDesignTypeDescriptor settings;
  settings.hasChoice = 1;
  settings.studyType = kStudyResponseSurface;
  settings.designType = kDesignOptimal;
  settings.numericCount = 3;
  settings.processModelOrder = 2;
  Open(settings);
  const int family = OoDesign::AnalysisFamilyOfStudy(kStudyResponseSurface);
  const OoUserModel cubic = BuildStandardModel(family, 3, 3);
  ASSERT_EQ(cubic.GetTermCount(), 20);

  OoAlgorithmicEntry* algorithm = PressPageButton<OoAlgorithmicEntry>(OoBaseEntry::kContinueId);
  ASSERT_NE(algorithm, nullptr);
  const std::string quadraticText = ModelText(*algorithm);
  ChooseInEditor(cubic);
  PressButton(FindControl(SetupWindow(*algorithm), kEditModel));
  const std::string cubicText = ModelText(*algorithm);
  EXPECT_NE(cubicText, quadraticText);
  ASSERT_NE(window->GetContext().CtxGetCandidateData(), nullptr);
  EXPECT_TRUE(window->GetContext().CtxGetModel() == cubic);

  // Back to the factors and on again.
  ASSERT_EQ(PressPageButton<OoBaseEntry>(OoBaseEntry::kBackId) != nullptr, true);
  EXPECT_EQ(window->GetPageIndex(), 0);
  algorithm = PressPageButton<OoAlgorithmicEntry>(OoBaseEntry::kContinueId);
  ASSERT_NE(algorithm, nullptr);
  EXPECT_EQ(ModelText(*algorithm), cubicText);
  EXPECT_TRUE(window->GetContext().CtxGetModel() == cubic);

  // On to the responses, two of them, back to the setup and on again.
  OoResponseEntry* responses = PressPageButton<OoResponseEntry>(OoBaseEntry::kContinueId);
  ASSERT_NE(responses, nullptr);
  TypeResponseCount(*responses, "2");
  algorithm = PressPageButton<OoAlgorithmicEntry>(OoBaseEntry::kBackId);
  ASSERT_NE(algorithm, nullptr);
  EXPECT_EQ(ModelText(*algorithm), cubicText);
  responses = PressPageButton<OoResponseEntry>(OoBaseEntry::kContinueId);
  ASSERT_NE(responses, nullptr);

  // Finish builds.
  mainFrame.Clear();
  OoWnd* finish = responses->FindChild(OoBaseEntry::kContinueId);
  ASSERT_NE(finish, nullptr);
  PressButton(finish->GetPeer());
  ASSERT_TRUE(PumpUntil([&mainFrame] { return mainFrame.Has(kDesignRebuilt, 0); }, kLongestStepMs));
  ASSERT_GT(design.GetRunCount(), 0);
  EXPECT_EQ(design.GetResponseCount(), 2);
  EXPECT_TRUE(design.GetUserModel() == cubic) << design.GetUserModel().GetTermCount();

  // Saved, reopened and saved again: the same model, written the same.
  const ScratchFolder folder("build-page-model");
  const std::string first = (folder.Path() / "built.vqpx").string();
  const std::string second = (folder.Path() / "again.vqpx").string();
  ASSERT_TRUE(SaveXmlDocument(design, OoFileName(first)));
  OoDesign reopened;
  ASSERT_TRUE(ReadXmlDocumentFile(reopened, OoFileName(first)));
  EXPECT_TRUE(reopened.GetUserModel() == cubic) << reopened.GetUserModel().GetTermCount();
  ASSERT_TRUE(SaveXmlDocument(reopened, OoFileName(second)));
  OoDesign again;
  ASSERT_TRUE(ReadXmlDocumentFile(again, OoFileName(second)));
  EXPECT_TRUE(again.GetUserModel() == cubic) << again.GetUserModel().GetTermCount();
  EXPECT_EQ(DesignModelElement(testsupport::ReadFileBytes(second)),
            DesignModelElement(testsupport::ReadFileBytes(first)));
  EXPECT_NE(DesignModelElement(testsupport::ReadFileBytes(first)).find("<designModel terms=\"20\">"),
            std::string::npos);

  // The same in the binary form, written again byte for byte.
  const auto [binarySecond, binaryThird] = BinaryRoundTrips(design, folder);
  const OoDesign& fromBinary = GetDocument().GetDesign();
  EXPECT_TRUE(fromBinary.GetUserModel() == cubic) << fromBinary.GetUserModel().GetTermCount();
  EXPECT_EQ(fromBinary.GetResponseCount(), 2);
  EXPECT_EQ(binaryThird, binarySecond);
}

// A combined design of two mixtures (A B C and D E) and a process factor:
// both mixtures start quadratic (order 2). The first mixture's order set to
// cubic (3) in the base model's editor stays cubic when the person goes back
// to the process factor and on again; the built design's first group and
// its build settings carry it, and so does its file, saved, reopened and
// saved again as XML.
TEST_F(BuildPageModelTest, AMixtureOrderChosenInTheEditorOutlastsTheRefreshAndTheBuild) {
  testsupport::MessageBoxRecorder boxes;
  testsupport::MainFrameRecorder mainFrame;
  OoAlgorithmicEntry* algorithm = OpenCombinedAtTheSetup(2);
  ASSERT_NE(algorithm, nullptr);
  ASSERT_EQ(design.GetMixtureGroups().size(), 2u);
  EXPECT_EQ(design.GetMixtureGroups()[0].modelOrder, 2);

  previousEditor = SetModelEditDialog([](OoModelEditData& data, int, const std::string&, int) {
    std::vector<OoMixtureGroup> groups = data.GetTraits()->GetComponentGroups();
    if (groups.empty()) return false;
    groups[0].modelOrder = kCubicOrder;
    data.GetTraits()->SetComponentGroups(groups);
    return true;
  });
  PressButton(FindControl(SetupWindow(*algorithm), kEditModel));
  EXPECT_EQ(design.GetMixtureGroups()[0].modelOrder, kCubicOrder);

  // Back to the process factor and on again.
  ASSERT_NE(PressPageButton<OoBaseEntry>(OoBaseEntry::kBackId), nullptr);
  algorithm = PressPageButton<OoAlgorithmicEntry>(OoBaseEntry::kContinueId);
  ASSERT_NE(algorithm, nullptr);
  ASSERT_EQ(design.GetMixtureGroups().size(), 2u);
  EXPECT_EQ(design.GetMixtureGroups()[0].modelOrder, kCubicOrder);
  EXPECT_EQ(design.GetMixtureGroups()[1].modelOrder, 2);

  // On to Finish.
  ASSERT_NO_FATAL_FAILURE(FinishFromTheSetup(mainFrame));
  ASSERT_GT(design.GetRunCount(), 0);
  ASSERT_EQ(design.GetMixtureGroups().size(), 2u);
  EXPECT_EQ(design.GetMixtureGroups()[0].modelOrder, kCubicOrder);

  const ScratchFolder folder("build-page-order");
  const std::string first = (folder.Path() / "built.vqpx").string();
  const std::string second = (folder.Path() / "again.vqpx").string();
  ASSERT_TRUE(SaveXmlDocument(design, OoFileName(first)));
  const std::string written = testsupport::ReadFileBytes(first);
  EXPECT_NE(written.find("mixOrder=\"Cubic\" mix2Order=\"Quadratic\""), std::string::npos);
  OoDesign reopened;
  ASSERT_TRUE(ReadXmlDocumentFile(reopened, OoFileName(first)));
  ASSERT_TRUE(SaveXmlDocument(reopened, OoFileName(second)));
  EXPECT_NE(testsupport::ReadFileBytes(second).find("mixOrder=\"Cubic\" mix2Order=\"Quadratic\""), std::string::npos);
  EXPECT_EQ(DesignModelElement(testsupport::ReadFileBytes(second)), DesignModelElement(written));
}

// Two mixtures (three components and two or three more, each group summing
// to 1) and a process factor from -1 to 1, the quadratic orders left as
// they are, the model editor visited and left with OK or not visited: the
// design holds the components first and the process factor last, every run
// meets its constraints without a message, and the study saved as XML and
// in the binary form reads back with the same runs.
void BuildPageModelTest::BuildCombinedAndCheck(const CombinedCase& c) {
  testsupport::MessageBoxRecorder boxes;
  testsupport::MainFrameRecorder mainFrame;
  OoAlgorithmicEntry* algorithm = OpenCombinedAtTheSetup(c.secondGroup);
  ASSERT_NE(algorithm, nullptr);
  if (c.editorVisited) {
    previousEditor = SetModelEditDialog([](OoModelEditData&, int, const std::string&, int) { return true; });
    PressButton(FindControl(SetupWindow(*algorithm), kEditModel));
  }
  ASSERT_NO_FATAL_FAILURE(FinishFromTheSetup(mainFrame));
  EXPECT_TRUE(boxes.Texts().empty()) << testing::PrintToString(boxes.Texts());
  ASSERT_GT(design.GetRunCount(), 0);

  const int components = 3 + c.secondGroup;
  ASSERT_EQ(design.GetFactorCount(), components + 1);
  for (int i = 0; i < components; ++i)
    EXPECT_EQ(design.GetFactor(i)->kind, i < 3 ? kFactorMixture : kFactorMixture2) << i;
  const OoFactor& process = *design.GetFactor(components);
  EXPECT_EQ(process.kind, kFactorNumeric);
  EXPECT_EQ(process.low, -1.0);
  EXPECT_EQ(process.high, 1.0);
  OoFloatArray point;
  for (int run = 0; run < design.GetRunCount(); ++run) {
    design.GetRunPoint(point, run);
    EXPECT_TRUE(design.IsPointFeasible(point)) << run;
  }

  const ScratchFolder folder("build-page-combined");
  const std::string xml = (folder.Path() / "built.vqpx").string();
  ASSERT_TRUE(SaveXmlDocument(design, OoFileName(xml)));
  OoDesign reopened;
  ASSERT_TRUE(ReadXmlDocumentFile(reopened, OoFileName(xml)));
  EXPECT_TRUE(SameRuns(reopened, design));
  const std::string again = (folder.Path() / "again.vqpx").string();
  const std::string third = (folder.Path() / "third.vqpx").string();
  ASSERT_TRUE(SaveXmlDocument(reopened, OoFileName(again)));
  OoDesign readAgain;
  ASSERT_TRUE(ReadXmlDocumentFile(readAgain, OoFileName(again)));
  EXPECT_TRUE(SameRuns(readAgain, design));
  ASSERT_TRUE(SaveXmlDocument(readAgain, OoFileName(third)));
  // The files differ only in the name each records of itself.
  std::string expected = testsupport::ReadFileBytes(again);
  const std::string ownName = "name=\"again.vqpx\"";
  ASSERT_NE(expected.find(ownName), std::string::npos);
  expected.replace(expected.find(ownName), ownName.size(), "name=\"third.vqpx\"");
  EXPECT_EQ(testsupport::ReadFileBytes(third), expected);
  const auto [binarySecond, binaryThird] = BinaryRoundTrips(design, folder);
  EXPECT_EQ(binaryThird, binarySecond);
  EXPECT_TRUE(SameRuns(GetDocument().GetDesign(), design));
}

TEST_F(BuildPageModelTest, ACombinedBuildOfThreeAndTwoComponentsMeetsItsConstraintsAndSaves) {
  BuildCombinedAndCheck({2, false});
}

TEST_F(BuildPageModelTest, ACombinedBuildOfThreeAndThreeComponentsBuildsAfterTheEditorLeftUnchanged) {
  BuildCombinedAndCheck({3, true});
}

}  // namespace
