// The design model chosen on a build page through the steps that refresh the
// design from the pages: going back to the factors and on again, the response
// count changed, then Finish; the built study saved, reopened and saved again.
#include "builders/driver/OoBuildContext.h"
#include "design/object/OoDesign.h"
#include "design/object/OoDesignTypeDescriptor.h"
#include "document/files/XmlDesignDocument.h"
#include "factors/vocabulary/DesignTypes.h"
#include "document/files/OoFileName.h"
#include "model/functions/OoUserModel.h"
#include "model/space/ModelEditDialogHook.h"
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
#include <wx/textctrl.h>

#include <string>

using namespace optimal_setup;

namespace {

// The frame's rebuild the build window posts when a build is done.
constexpr std::uint32_t kDesignRebuilt = 10105;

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
    PumpUntil([&] { return window->GetPageIndex() != before && dynamic_cast<Page*>(window->GetPage()) != nullptr; });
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
  ASSERT_TRUE(PumpUntil([&mainFrame] { return mainFrame.Has(kDesignRebuilt, 0); }, 20000));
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
}

}  // namespace
