#pragma once
// OoRootWindow: the comments page of the root node once the design has runs
// (window name "OoRootWindow", help topic 2002): the controls of dialog
// resource 5265, the label "Design comments..." over a multi-line edit field
// (id 101) that holds the design's notes. Leaving the page stores the field's text as the notes; until then
// a text that differs from them is a pending edit. The edit commands act on
// the field; the page prints the text (OoRootPrintout).
#include "ui/toolkit/windows/OoPrintableWindow.h"

#include <string>

class OoDocument;

inline constexpr int kRootWindowTemplate = 5265;
inline constexpr int kRootCommentsEditId = 101;
inline constexpr int kRootCommentsLabelId = 100;
inline constexpr int kRootWindowHelpTopic = 2002;
inline constexpr const char* kRootCommentsLabel = "Design comments...";

class OoRootWindow : public OoPrintableWindow {
 public:
  OoRootWindow(wxWindow* parent, OoDocument& document);

  void OnAttached() override;
  bool OnSize(const OoRect& clientRect) override;
  bool HasPendingEdit() override;
  bool CanLeave() override;
  OoPrintout* CreatePrintout(OoPrintInfo* info) override;
  bool CanPrint() override { return true; }
  bool PrintsPages() override { return true; }
  void OnViewCommand(int commandId) override;
  void OnUpdateViewCommand(wxUpdateUIEvent& update) override;

  // Whether an edit command may run now (the table of the field's states).
  bool IsEditCommandEnabled(int commandId);
  // The field's text; empty without the field.
  std::string GetCommentText() const;
  void SetCommentText(const std::string& text);
  OoWnd* GetEdit() const { return m_edit; }

 private:
  // The label and field made in code, when the resource is missing.
  void MakeControls();

  OoDocument& m_document;
  // Owned by its window.
  OoWnd* m_edit = nullptr;
};
