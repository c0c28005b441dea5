#pragma once
// OoAlgOptions: the "Optimal Design Options" page (template 5347), the
// settings of the optimal search: random starts, worker threads (a track bar
// from 1 to the hardware threads), the coordinate-exchange start and stop
// distances and the point-exchange loops and excursion size. It edits the
// math preferences, never the design: the page loads them when it is made
// and writes them back (seven entries, one save) only when it is applied.
// The optimal setup shows it in its own sheet "Optimal Build Options"; the
// program's preference sheet lists it as "Optimal Build".
#include "ui/toolkit/dialogs/OoSmartPage.h"

#include <functional>
#include <string>

inline constexpr int kAlgOptionsPageTemplate = 5347;
// Controls of template 5347.
inline constexpr int kAlgExcursionEdit = 2002;
inline constexpr int kAlgRandomStartsEdit = 2003;
inline constexpr int kAlgExcursionRange = 2017;
inline constexpr int kAlgRandomStartsRange = 2020;
inline constexpr int kAlgThreadSlider = 2021;
inline constexpr int kAlgThreadText = 2022;
inline constexpr int kAlgLoopsRange = 2153;
inline constexpr int kAlgLoopsEdit = 2154;
inline constexpr int kAlgConvergenceCheck = 2155;
inline constexpr int kAlgStartEdit = 2156;
inline constexpr int kAlgStopEdit = 2157;
inline constexpr int kAlgStopRange = 2163;
inline constexpr int kAlgStartRange = 2164;
inline constexpr int kAlgDefaultsButton = 1157;

// The ranges the page keeps.
inline constexpr int kAlgRandomStartsLow = 1;
inline constexpr int kAlgRandomStartsHigh = 999999;
inline constexpr int kAlgLoopsLow = 0;
inline constexpr int kAlgLoopsHigh = 100;
inline constexpr int kAlgExcursionLow = 1;
inline constexpr int kAlgExcursionHigh = 10;
inline constexpr double kAlgStartLow = 0.1;
inline constexpr double kAlgStartHigh = 1.0;
inline constexpr double kAlgStopLow = 0.002;
// The track bar's top when the platform reports no thread count.
inline constexpr int kAlgUnknownThreadsTop = 8;

class OoPreferences;
class wxWindow;

class OoAlgOptions : public OoSmartPage {
 public:
  // save: how the math table is saved (its own Save when empty). A failed
  // save is reported by the page at once.
  explicit OoAlgOptions(std::function<bool(OoPreferences&)> save = {});

  void DefineLinks(OoControlLinks& links) override;
  bool Validate(OoControlLinks& links, int what) override;
  // Reads and checks every control; on success saves, clears the modified
  // mark and applies. False (the sheet stays open) when a control is refused
  // or the save failed.
  bool OnApply() override;
  // The fields are stored by OnApply only.
  bool OnOK() override { return true; }
  bool IsModified() const override { return m_modified; }

  // Reloads the math preferences from their store and takes their values.
  void LoadFromPreferences();
  // The seven entries into the math preferences, then one save; a file that
  // could not be written is reported (its path and the system's reason) and
  // the answer is false.
  bool SaveToPreferences();
  // "Single Threaded" for one thread, else the count.
  void UpdateThreadText();

  // Where the page learns the hardware thread count (0: unknown); the
  // platform's by default, an empty function restores it.
  static void SetHardwareThreadSource(std::function<int()> source);
  static int HardwareThreads();

  // The fields, in order.
  int excursionSize = 5;
  int randomStarts = 20;
  int threadCount = 1;
  int maxLoops = 30;
  int runUntilConvergence = 0;
  int maxLoopsEnabled = 1;
  double startDistance = 0.8;
  double stopDistance = 0.02;
  std::string randomStartsRange;
  std::string threadText;
  std::string startRange;
  std::string stopRange;
  std::string loopsRange;
  std::string excursionRange;

 private:
  void SetDefaults();
  std::function<bool(OoPreferences&)> m_save;
  bool m_modified = false;
};

// The optimal setup's sheet "Optimal Build Options" (tabs 100 wide) with one
// options page over parent (null: the active window or the main frame);
// true when the page was applied.
bool RunOptimalBuildOptions(wxWindow* parent);
