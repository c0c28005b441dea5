#pragma once
// OoSpaceToolDialog: the base of the factors tool's pages ("Gauges" and
// "Sheet"). It binds the factor settings of one model graph, the design and
// the graph data (shared; may be empty, then every use of it is skipped and
// the graph method counts as -1), and owns the top bar: the "Default" button
// (1313) and the run list (1330), which sets every held value to a design
// run's point. Changes are reported to the listener (the view) as 5277,
// preceded by 5276 after "Default".
#include "ui/toolkit/palettes/OoToolbox.h"

#include <memory>
#include <string>

class OoDesign;
class OoFactorSettings;
class OoModelGraphData;
class OoWnd;

// The factors tool's keys.
inline constexpr int kSpaceToolDefaultButton = 1313;
inline constexpr int kSpaceToolRunList = 1330;
inline constexpr int kSpaceToolChangedKey = 5277;
inline constexpr int kSpaceToolResetKey = 5276;
inline constexpr int kSpaceToolRefreshKey = 200000;
// The item of the run list that names no run.
inline constexpr const char* kNoRunText = "Run #";

// "Default" on the settings: held values from the defaults (the trace
// reference on a trace graph), axis ranges (-1, 1) or (0, 1) for mixture
// components, the recency order reset, and the graph data's part of the reset.
void ResetFactorSettings(OoFactorSettings& settings, OoModelGraphData* graphData);

class OoSpaceToolDialog : public OoToolDialog {
 public:
  static constexpr int kTopBarHeight = 26;
  // The run list's place in the top bar; it widens to its items.
  static constexpr int kRunListLeft = 53;
  static constexpr int kRunListRight = 107;

  OoSpaceToolDialog(wxWindow* parent, OoFactorSettings& settings, OoDesign& design,
                    std::shared_ptr<OoModelGraphData> graphData);

  void AttachControls() override;
  // 1001, 1004 and 200000 refresh the run list, 1313 is "Default", 1330 a run choice.
  void Notify(const OoPropertyKey& key) override;

  // "Run #" and the labels of the runs the graph shows, in run order, joined by "|".
  std::string BuildRunList() const;
  // The label of the run with run order n - 1 while every held value is that
  // run's value; else "Run #".
  std::string CurrentRunText(int runNumber) const;
  void RefreshRunList();
  // Sizes the run list to its items, never narrower than its place.
  void FitRunList();
  // The width the top bar needs: the run list's right edge and a margin.
  int GetTopBarWidth() const;
  void ApplyRun();
  void ApplyDefault();

  // The run list's text (the control's when it exists).
  std::string GetRunText() const;
  void SetRunText(const std::string& text);
  const std::string& GetRunListItems() const { return m_runListItems; }
  bool IsApplyingRun() const { return m_applyingRun; }

  OoFactorSettings& GetFactorSettings() const { return m_settings; }
  OoDesign& GetDesign() const { return m_design; }
  const std::shared_ptr<OoModelGraphData>& GetGraphData() const { return m_graphData; }

 protected:
  // Sends the key to the view.
  void Report(int key);

 private:
  OoFactorSettings& m_settings;
  std::shared_ptr<OoModelGraphData> m_graphData;
  OoDesign& m_design;
  int m_topBarHeight = kTopBarHeight;
  OoWnd* m_runList = nullptr;
  OoWnd* m_defaultButton = nullptr;
  bool m_applyingRun = false;
  std::string m_runListItems;
  std::string m_runText = kNoRunText;
};
