#pragma once
// Shared pieces of the main view's window tests: the main view over an empty
// process document in a frame of its own, the design views entered into the
// view factory, and the program's window main started on the quick-start
// factorial.
#include "document/study/OoDocument.h"
#include "document/study/OoNodeTree.h"
#include "graphs/contour/ContourGraph.h"
#include "graphs/line/OoCubeGraph.h"
#include "graphs/line/ResponseLineGraphKinds.h"
#include "factors/vocabulary/OoNodeId.h"
#include "preferences/store/OoPreferenceGroups.h"
#include "testsupport/MessageBoxRecorder.h"
#include "testsupport/ProgramRun.h"
#include "testsupport/TempConfigFolder.h"
#include "ui/shell/frame/CMainFrame.h"
#include "ui/shell/app/CVQXApp.h"
#include "ui/shell/app/CVQXDoc.h"
#include "ui/shell/frame/CVQXView.h"
#include "ui/shell/frame/NodeViewFactory.h"
#include "ui/shell/OoCommandLineInfo.h"
#include "ui/shell/app/OoDocTemplate.h"
#include "ui/toolkit/desktop/WindowDrawingHooks.h"
#include "ui/toolkit/tests/ToolkitTestSupport.h"
#include "ui/views/design/DesignViews.h"
#include "ui/views/graphs/GraphViews.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/prntbase.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>

// The main view of a CVQXDoc filling a frame's client area, with the test's
// node view factory in place of the program's. Open starts it; the
// destructor takes it down, puts the factory back and empties the process
// document again. Declare it after every member its factory uses.
class MainViewWindow {
 public:
  MainViewWindow() = default;
  MainViewWindow(const MainViewWindow&) = delete;
  MainViewWindow& operator=(const MainViewWindow&) = delete;
  ~MainViewWindow() {
    if (frame == nullptr) return;
    document->SetCurrentView(nullptr);
    document->SetMainView(nullptr);
    view.reset();
    document.reset();
    SetNodeViewFactory(m_previousFactory);
    frame->Destroy();
    wxYield();
    RemoveWindowDrawingHooks();
    GetDocument().Clear();
    GetDocument().GetNodeTree().Clear();
  }

  // Preferences read, drawing hooks in, the process document emptied, and a
  // frame of that client size shown with the main view over all of it.
  void Open(const char* title, int width, int height, OoNodeViewFactory factory) {
    InitAllPreferences();
    InstallWindowDrawingHooks();
    GetDocument().Clear();
    GetDocument().GetNodeTree().Clear();
    frame = new wxFrame(nullptr, wxID_ANY, title, wxPoint(0, 0), wxDefaultSize);
    frame->SetClientSize(width, height);
    frame->Show();
    m_previousFactory = SetNodeViewFactory(std::move(factory));
    document = std::make_unique<CVQXDoc>();
    view = std::make_unique<CVQXView>(frame, *document, 1, OoRect{0, 0, width, height});
    document->SetMainView(view.get());
  }

  // Makes the node current and shows it as the document does.
  bool Show(int kind, int index) {
    OoNodeTree& tree = GetDocument().GetNodeTree();
    if (!tree.SelectNode(kind, index)) return false;
    OoNodeId id(tree.GetCurrentNodeId());
    return view->ShowNodeView(id, true);
  }

  wxFrame* frame = nullptr;
  std::unique_ptr<CVQXDoc> document;
  std::unique_ptr<CVQXView> view;

 private:
  OoNodeViewFactory m_previousFactory;
};

// Views of a room entered into the view factory for the length of a test,
// as the program's window main enters them; the creators before come back.
template <void (*Register)(const OoViewRegistrar&)>
class RegisteredViews {
 public:
  RegisteredViews() {
    Register([this](int kind, OoDesignViewCreator creator) {
      OoDesignViewCreator previous = RegisterViewCreator(kind, std::move(creator));
      m_previous.emplace(kind, previous);
      return previous;
    });
  }
  ~RegisteredViews() {
    for (auto& [kind, creator] : m_previous) RegisterViewCreator(kind, creator);
  }
  RegisteredViews(const RegisteredViews&) = delete;
  RegisteredViews& operator=(const RegisteredViews&) = delete;

 private:
  std::map<int, OoDesignViewCreator> m_previous;
};
using RegisteredDesignViews = RegisteredViews<RegisterDesignViews>;
using RegisteredGraphViews = RegisteredViews<RegisterGraphViews>;

// The quick-start example run by the headless program in a fresh
// configuration folder, and the program's window main started on the
// factorial it exports, with the design and graph views entered and message boxes
// answered 1 (OK) until a test says otherwise. The test ends it with
// app.ExitInstance().
class QuickStartInProgram {
 public:
  // prefix: the start of the configuration folder's name.
  explicit QuickStartInProgram(const std::string& prefix) : config(prefix), folder(config.Root().string()) {}

  // Runs the example and starts the program on "factorial-runs.vqpx", its
  // main frame 1000 x 700; frame is the program's main frame.
  void Start(CMainFrame*& frame) { Start(frame, "quickstart.xml", "factorial-runs.vqpx"); }
  // The same with another script, copied beside the example's files first
  // (a path to a file elsewhere), and the design file it writes.
  void Start(CMainFrame*& frame, const std::string& script, const std::string& file) {
    namespace fs = std::filesystem;
    for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(VQ10_EXAMPLES) / "quickstart"))
      fs::copy_file(entry.path(), folder / entry.path().filename());
    const fs::path scriptPath(script);
    if (scriptPath.has_parent_path()) fs::copy_file(scriptPath, folder / scriptPath.filename());
    const testsupport::ProgramRun run =
        testsupport::RunProgram(VQ10_PROGRAM, {"-randoff", scriptPath.filename().string()}, folder);
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    const std::string path = (folder / file).string();
    // The graph families the program enters at its start.
    InstallContourGraph();
    InstallResponseLineGraphs();
    InstallCubeGraph();
    ASSERT_TRUE(fs::exists(path));
    FillProgramDocTemplate(program);
    OoCommandLineInfo info;
    std::string error;
    const char* argv[] = {"vq10", "-nosplash", path.c_str()};
    ASSERT_TRUE(info.Parse(3, argv, error)) << error;
    ASSERT_TRUE(app.InitInstance(info, program));
    frame = GetMainFrame();
    ASSERT_NE(frame, nullptr);
    frame->GetWindow().GetWindow()->SetSize(0, 0, 1000, 700);
  }

  testsupport::TempConfigFolder config;
  const std::filesystem::path folder;
  RegisteredDesignViews views;
  RegisteredGraphViews graphViews;
  OoDocTemplate program;
  CVQXApp app;
  testsupport::MessageBoxRecorder boxes{1};
};

// The print preview the program shows, once it is up (three seconds at most);
// null without one.
inline wxPreviewFrame* ShownPrintPreview() {
  wxPreviewFrame* preview = nullptr;
  PumpUntil(
      [&] {
        for (wxWindow* window : wxTopLevelWindows)
          if (auto* shown = dynamic_cast<wxPreviewFrame*>(window); shown != nullptr && shown->IsShownOnScreen())
            preview = shown;
        return preview != nullptr;
      },
      3000);
  return preview;
}
