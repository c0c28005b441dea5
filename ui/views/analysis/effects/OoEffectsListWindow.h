#pragma once
// OoEffectsListWindow: the numeric effects list of the effects view: the
// model edit dialog on template 1725 over the view's edit data, filled with
// the effects table of the view's stratum (or, for an analysis by expected
// mean squares, the effects' rows with the residual and pure-error rows).
// The dialog hears the view's broadcasts. Copy and Select All go to the
// dialog's grid. The window owns the dialog; the dialog's own window is its
// child. Window thread only.
#include "ui/toolkit/windows/OoPrintableWindow.h"

#include <memory>

class LBroadcaster;
class OoAnalysisData;
class OoModelEditData;
class OoModelEditDialog;

inline constexpr int kEffectsListPage = 1725;

class OoEffectsListWindow : public OoPrintableWindow {
 public:
  OoEffectsListWindow(wxWindow* parent, std::shared_ptr<OoAnalysisData> analysis, std::shared_ptr<OoModelEditData> data,
                      int stratum, int helpId, LBroadcaster* view);
  ~OoEffectsListWindow() override;

  // The dialog's window made as a child of this one, over the client area.
  void OnAttached() override;
  bool OnSize(const OoRect& clientRect) override;
  void OnViewCommand(int commandId) override;
  void OnUpdateViewCommand(wxUpdateUIEvent& update) override;

  OoModelEditDialog* GetDialog() const { return m_dialog; }

 private:
  OoModelEditDialog* m_dialog = nullptr;
  std::shared_ptr<OoAnalysisData> m_analysis;
  std::shared_ptr<OoModelEditData> m_data;
  int m_stratum = 5;
  LBroadcaster* m_view = nullptr;
};
