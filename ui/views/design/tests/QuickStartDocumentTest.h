#pragma once
// The fixtures of the run sheet's window tests: the quick-start example run
// once per suite by the headless program in a fresh configuration folder, its
// exported factorial (eight runs, factors A, B, C, response Y) read into a
// document for every test, and a frame shown for the windows under test.
#include "design/tables/OoDesignTable.h"
#include "document/files/DesignFiles.h"
#include "document/study/OoDocument.h"
#include "document/files/OoFileName.h"
#include "foundation/values/OoValue.h"
#include "testsupport/ProgramRun.h"
#include "testsupport/TempConfigFolder.h"
#include "ui/toolkit/desktop/WindowDrawingHooks.h"
#include "ui/views/design/runsheet/OoDesignLayout.h"
#include "ui/views/design/runsheet/OoRunSheetSettings.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/frame.h>

#include <filesystem>
#include <memory>
#include <vector>

// The quick-start factorial in a document, and a 900 x 600 frame on the
// screen titled by FrameTitle. A fixture that extends SetUp calls this one
// first and stops on its fatal failure.
class QuickStartDocumentTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    namespace fs = std::filesystem;
    s_config = new testsupport::TempConfigFolder("vq10-run-sheet");
    const fs::path folder(s_config->Root().string());
    for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(VQ10_EXAMPLES) / "quickstart"))
      fs::copy_file(entry.path(), folder / entry.path().filename());
    s_run = testsupport::RunProgram(VQ10_PROGRAM, {"-randoff", "quickstart.xml"}, folder);
    s_runs = folder / "factorial-runs.vqpx";
  }
  static void TearDownTestSuite() {
    delete s_config;
    s_config = nullptr;
  }

  void SetUp() override {
    ASSERT_EQ(s_run.exitStatus, 0) << s_run.err;
    InstallWindowDrawingHooks();
    ASSERT_TRUE(LoadDocumentFile(document, OoFileName(s_runs.string()), 0));
    m_frame = new wxFrame(nullptr, wxID_ANY, FrameTitle(), wxPoint(0, 0), wxDefaultSize);
    m_frame->SetClientSize(900, 600);
    m_frame->Show();
  }
  void TearDown() override {
    if (m_frame != nullptr) m_frame->Destroy();
    wxYield();
    RemoveWindowDrawingHooks();
  }

  virtual const char* FrameTitle() const { return "run sheet"; }

  static inline testsupport::TempConfigFolder* s_config = nullptr;
  static inline testsupport::ProgramRun s_run;
  static inline std::filesystem::path s_runs;

  OoDocument document;
  wxFrame* m_frame = nullptr;
};

// A run sheet's grid over the document's table, in the frame.
class RunSheetTest : public QuickStartDocumentTest {
 protected:
  void SetUp() override {
    QuickStartDocumentTest::SetUp();
    if (HasFatalFailure()) return;
    ResetTable();
  }

  // The table set up from the document's design again.
  void ResetTable() {
    table = std::make_shared<OoDesignTable>();
    ASSERT_TRUE(document.SetUpDesignTable(*table));
  }
  // The grid made and placed in the frame's top left 800 x 500 pixels.
  OoDesignLayout* Make(bool popOut = false) {
    auto* grid = new OoDesignLayout(m_frame, document, table, nullptr, settings, popOut);
    grid->CreateWnd(nullptr);
    grid->SetBounds(OoRect{0, 0, 800, 500}, true);
    return grid;
  }

  std::shared_ptr<OoDesignTable> table;
  OoRunSheetSettings settings;
};

// The run sheet with the lead columns Std and Run.
class StdRunSheetTest : public RunSheetTest {
 protected:
  void SetUp() override {
    RunSheetTest::SetUp();
    if (HasFatalFailure()) return;
    ShowStdAndRun();
  }

  // The table set up from the document's design again, with Std and Run.
  void ResetStdRunTable() {
    ResetTable();
    ShowStdAndRun();
  }
  // The document takes the design; the table is set up from it again with
  // the lead columns Std and Run.
  void UseDesign(const OoDesign& design) {
    document.GetDesign().Assign(design);
    ResetStdRunTable();
  }
  // The column's cells as numbers, top to bottom.
  std::vector<double> Column(int column) const {
    std::vector<double> values;
    for (int row = 0; row < table->GetExtent().rows; ++row) {
      OoValue v;
      table->GetCell(column, row, v);
      values.push_back(v.ToDouble());
    }
    return values;
  }

 private:
  void ShowStdAndRun() { table->SetColumnSelection({kColumnStdOrder, kColumnRunOrder}, true); }
};
