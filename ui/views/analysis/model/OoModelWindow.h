#pragma once
// OoModelWindow: the window of the model steps (a response's model, the
// design evaluation's model): its whole client area is one OoModelEditDialog
// over the view's edit data. Leaving asks the dialog (CanAcceptOK); the
// focused choice is committed before the window is deactivated; the edit
// data's modified flag is the pending edit. The window owns the dialog; the
// dialog's own window is its child. Window thread only.
#include "ui/toolkit/windows/OoPrintableWindow.h"

#include <memory>
#include <string>

class OoAnalysisData;
class OoModelEditData;
class OoModelEditDialog;

inline constexpr int kResponseModelHelpId = 12801;
inline constexpr int kEvaluationModelHelpId = 12901;

class OoModelWindow : public OoPrintableWindow {
 public:
  OoModelWindow(wxWindow* parent, int templateId, std::shared_ptr<OoModelEditData> data,
                std::shared_ptr<OoAnalysisData> analysis, const std::string& name);
  ~OoModelWindow() override;

  // The dialog's window made as a child of this one, over the client area.
  void OnAttached() override;
  bool CanLeave() override;
  bool OnSize(const OoRect& clientRect) override;
  void OnViewCommand(int commandId) override;
  void OnUpdateViewCommand(wxUpdateUIEvent& update) override;
  bool CanDeactivate(bool flag) override;
  bool HasPendingEdit() override;
  bool EditsDocument() override { return true; }

  // The hosted dialog (null once it went with its window).
  OoModelEditDialog* GetDialog() const { return m_dialog; }

 private:
  OoModelEditDialog* m_dialog = nullptr;
  std::shared_ptr<OoModelEditData> m_data;
};
