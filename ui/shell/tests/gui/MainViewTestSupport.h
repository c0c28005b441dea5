#pragma once
// Shared pieces of the main view's window tests: the main view over an empty
// process document in a frame of its own, and the design views entered into
// the view factory.
#include "document/OoDocument.h"
#include "document/OoNodeTree.h"
#include "factors/OoNodeId.h"
#include "preferences/OoPreferenceGroups.h"
#include "ui/shell/CVQXDoc.h"
#include "ui/shell/CVQXView.h"
#include "ui/shell/NodeViewFactory.h"
#include "ui/toolkit/WindowDrawingHooks.h"
#include "ui/views/design/DesignViews.h"

#include <wx/app.h>
#include <wx/frame.h>

#include <map>
#include <memory>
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

// The design views entered into the view factory for the length of a test,
// as the program's window main enters them; the creators before come back.
class RegisteredDesignViews {
 public:
  RegisteredDesignViews() {
    RegisterDesignViews([this](int kind, OoDesignViewCreator creator) {
      OoDesignViewCreator previous = RegisterViewCreator(kind, std::move(creator));
      m_previous.emplace(kind, previous);
      return previous;
    });
  }
  ~RegisteredDesignViews() {
    for (auto& [kind, creator] : m_previous) RegisterViewCreator(kind, creator);
  }
  RegisteredDesignViews(const RegisteredDesignViews&) = delete;
  RegisteredDesignViews& operator=(const RegisteredDesignViews&) = delete;

 private:
  std::map<int, OoDesignViewCreator> m_previous;
};
