// Studies of other kinds than the fitted factorial, opened from their files
// in the running program: a visit of every node and tab, with nothing
// typed, leaves each study unchanged, and a Save then writes the fitted
// standard deviations the file was opened with.
#include "design/object/OoDesign.h"
#include "document/files/OoFileName.h"
#include "document/files/XmlDesignDocument.h"
#include "document/study/OoDocument.h"
#include "factors/factor/FactorTypes.h"
#include "factors/response/OoResponse.h"
#include "factors/vocabulary/DesignTypes.h"
#include "testsupport/DesignBuilder.h"
#include "testsupport/FileContents.h"
#include "ui/shell/app/CVQXApp.h"
#include "ui/shell/app/CVQXDoc.h"
#include "ui/shell/frame/CMainFrame.h"
#include "ui/shell/frame/CNodeView.h"
#include "ui/shell/frame/CVQXView.h"
#include "ui/shell/frame/OoBrowserTree.h"
#include "ui/shell/tests/SentEvents.h"
#include "ui/shell/tests/gui/MainViewTestSupport.h"
#include "ui/toolkit/tests/ToolkitTestSupport.h"
#include "ui/toolkit/windows/OoFrameWindow.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Six whole plots of two runs, the hard-to-change A = -1, +1, ... by plot,
// B = -1 then +1 within: fitted by REML, A + B + AB, its residual standard
// deviation is 0.793725 (R, nlme: lme(y ~ A*B, random = ~1|wp)).
void WriteSplitPlotStudy(const fs::path& path) {
  std::vector<std::vector<double>> rows;
  for (int r = 0; r < 12; ++r) rows.push_back({(r / 2) % 2 == 0 ? -1.0 : 1.0, r % 2 == 0 ? -1.0 : 1.0});
  OoDesign design;
  testsupport::DesignBuilder(design)
      .Study(kStudyFactorial)
      .Rows(rows)
      .Responses(1)
      .ResponseValues(0, {10.2, 12.9, 14.1, 15.8, 11.5, 13.6, 13.2, 15.9, 9.8, 12.1, 14.9, 17.0})
      .Blocks(1)
      .Build();
  design.randomizationKind = kSplitPlotRuns;
  design.GetFactor(0)->changeClass = kChangeClassHard;
  for (int r = 0; r < 12; ++r) design.SetRunGroup(r, r / 2);
  design.GetResponse(0)->SetName("Y");
  ASSERT_TRUE(SaveXmlDocument(design, OoFileName(path.string())));
}

// A three-component simplex lattice {3, 2} with its centroid, fitted by the
// linear mixture model A + B + C. R: lm(y ~ 0 + A + B + C) over the seven
// blends gives the coefficients 74/7, 88/7, 102/7 and the residual sum of
// squares 12/7 on 4 degrees of freedom: s = sqrt(3/7) = 0.654654.
void WriteMixtureStudy(const fs::path& path) {
  const double third = 1.0 / 3.0;
  OoDesign design;
  testsupport::DesignBuilder(design)
      .Study(kStudyMixture)
      .Type(kDesignHistoricalData)
      .Mixture(3)
      .Responses(1)
      .Rows({{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0.5, 0.5, 0}, {0.5, 0, 0.5}, {0, 0.5, 0.5}, {third, third, third}})
      .ResponseValues(0, {10, 12, 14, 12, 13, 14, 13})
      .Build();
  design.GetResponse(0)->SetName("Y");
  ASSERT_TRUE(SaveXmlDocument(design, OoFileName(path.string())));
}

// The response's standard deviation as the file keeps it.
std::string SavedStdDev(const fs::path& path) {
  pugi::xml_document file;
  EXPECT_TRUE(file.load_file(path.c_str(), pugi::parse_default | pugi::parse_doctype)) << path;
  return file.document_element().child("responseInfo").child("response").attribute("stdDev").value();
}

// The file without the views' layout and graph state, which a visit leaves.
std::string WithoutGuiState(const std::string& file) {
  const std::size_t from = file.find("<guiState>");
  const std::size_t to = file.find("</guiState>");
  if (from == std::string::npos || to == std::string::npos) return file;
  return file.substr(0, from) + file.substr(to + std::string("</guiState>").size());
}

struct StudyCase {
  const char* name;
  void (*write)(const fs::path&);
  const char* model;
  double stdDev;
};

class LookingChangesNothing : public ::testing::TestWithParam<StudyCase> {
 protected:
  LookingChangesNothing() : started("vq10-looking") {}

  void TearDown() override {
    if (frame != nullptr && frame->GetWindow().IsAlive()) {
      started.boxes.answer = 0;
      frame->GetWindow().Close();
      PumpUntil([this] { return !frame->GetWindow().IsAlive(); });
    }
    started.app.ExitInstance();
  }

  // The study written, fitted by the case's model by script and saved as
  // fitted.vqpx, which the program opens.
  void Start(const StudyCase& study) {
    const fs::path scripts = started.folder / "scripts";
    fs::create_directories(scripts);
    ASSERT_NO_FATAL_FAILURE(study.write(started.folder / "study.vqpx"));
    testsupport::WriteFileBytes(
        (scripts / "fit.xml").string(),
        std::string("<?xml version=\"1.0\"?>\n<VQXXMLScript>\n<script logFile=\"fit.log\" stopOnError=\"true\">\n"

                    "<scriptLine command=\"OpenDesignFile\" stringArg=\"study.vqpx\"/>\n"
                    "<scriptLine command=\"SetResponseModel\" stringArg=\"") +
            study.model +
            "\"/>\n"
            "<scriptLine command=\"ResponseAnalysisSelectionType\" stringArg=\"Manual\"/>\n"
            "<scriptLine command=\"AnalyzeResponse\" integerArg=\"1\"/>\n"
            "<scriptLine command=\"ExportDesign\" stringArg=\"fitted.vqpx\"/>\n"
            "<scriptLine command=\"EndSession\"/>\n</script>\n</VQXXMLScript>\n");
    ASSERT_NO_FATAL_FAILURE(started.Start(frame, (scripts / "fit.xml").string(), "fitted.vqpx"));
    top = frame->GetWindow().GetWindow();
    pane = dynamic_cast<CVQXView*>(frame->GetMainPane());
    ASSERT_NE(pane, nullptr);
    tree = frame->GetNodeView()->GetTree();
    ASSERT_NE(tree, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return top->IsShownOnScreen() && pane->GetCurrentView() != nullptr; }));
    FinishQueuedWork();
  }

  QuickStartInProgram started;
  CMainFrame* frame = nullptr;
  wxWindow* top = nullptr;
  CVQXView* pane = nullptr;
  OoBrowserTree* tree = nullptr;
};

}  // namespace

// Every node from the first response's on, each tab of its strip clicked,
// then the Design node: unchanged each time; a Save keeps the fitted
// standard deviation, and the program closes without asking.
TEST_P(LookingChangesNothing, AVisitOfEveryViewLeavesTheStudyUnchangedAndItsFit) {
  const StudyCase& study = GetParam();
  ASSERT_NO_FATAL_FAILURE(Start(study));
  const fs::path opened = started.folder / "fitted.vqpx";
  const std::string fitted = SavedStdDev(opened);
  const std::string original = testsupport::ReadFileBytes(opened.string());
  ASSERT_NEAR(std::strtod(fitted.c_str(), nullptr), study.stdDev, 1e-5) << "stdDev=\"" << fitted << "\"";
  ASSERT_FALSE(started.app.GetDocument()->IsModified());
  const int first = sent_events::TreeRow(*tree, "Evaluation");
  ASSERT_GE(first, 0);
  const int rows = static_cast<int>(tree->GetNodes().size());
  for (int row = first; row < rows; ++row) {
    const std::string text = tree->GetNodes()[static_cast<std::size_t>(row)].text;
    sent_events::ClickTreeRow(*tree, row);
    for (const auto& title : pane->GetTabTitles()) {
      sent_events::ClickTab(*pane, title);
      EXPECT_FALSE(started.app.GetDocument()->IsModified()) << text << " " << title;
    }
    EXPECT_FALSE(started.app.GetDocument()->IsModified()) << text;
  }
  sent_events::ClickTreeRow(*tree, "Design");
  EXPECT_FALSE(started.app.GetDocument()->IsModified());
  frame->GetWindow().SendCommand(kCmdFileSave);
  FinishQueuedWork();
  EXPECT_EQ(SavedStdDev(opened), fitted);
  EXPECT_EQ(WithoutGuiState(testsupport::ReadFileBytes(opened.string())), WithoutGuiState(original));
  started.boxes.Clear();
  started.boxes.answer = -1;
  frame->GetWindow().Close();
  PumpUntil([this] { return !frame->GetWindow().IsAlive(); });
  EXPECT_EQ(started.boxes.Texts(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Studies, LookingChangesNothing,
                         ::testing::Values(StudyCase{"SplitPlot", WriteSplitPlotStudy, "A+B+AB", 0.793725},
                                           StudyCase{"Mixture", WriteMixtureStudy, "A+B+C", 0.654654}),
                         [](const ::testing::TestParamInfo<StudyCase>& info) { return std::string(info.param.name); });
