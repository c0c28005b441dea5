#pragma once
// OoAppPrefs: the settings of the program shell that survive from one run to
// the next: the main window's placement, the length of the recent-file list,
// the navigation tree width, the tab size and the name proposed for a new
// design. Group "browser"; the entries have no labels.
//
// The window rectangle and the two positions are kept as texts of decimal
// integers separated by blanks ("left top right bottom", "x y").
#include "foundation/values/OoPoint.h"
#include "foundation/values/OoRect.h"
#include "preferences/store/OoPreferences.h"

#include <cstddef>
#include <memory>
#include <string>

class OoAppPrefs;

// The one application table, built at its defaults on the first call.
OoAppPrefs& GetAppPrefs();

// The text forms of a rectangle and a point: the numbers in order, separated
// by single blanks. Reading takes the numbers separated by any white space,
// stops at the first text that is not a number, and gives 0 for every number
// not read.
OoRect TextToRect(const std::string& text);
OoPoint TextToPoint(const std::string& text);
std::string RectToText(const OoRect& rect);
std::string PointToText(const OoPoint& point);

class OoAppPrefs : public OoPreferences {
 public:
  enum Index : std::size_t {
    kBrowserFrame = 0,        // normal rectangle of the main window
    kBrowserShowCommand = 1,  // 1 normal, 2 minimized, 3 maximized
    kBrowserMinimized = 2,    // icon position when minimized
    kBrowserMaximized = 3,    // window position when maximized
    kMaxMRUCount = 4,         // recent files listed, 0..24
    kTreeWidth = 5,           // navigation tree width, pixels
    kTabWidth = 6,            // minimum tab width, pixels
    kTabHeight = 7,           // tab height, pixels
    kDefaultDocName = 8,      // file name of a new design
    kEntryCount = 9,
  };
  // The name a new design gets, and what replaces an unusable entered name.
  static constexpr const char* kDefaultDocumentName = "MyDesign.vqpx";

  explicit OoAppPrefs(std::unique_ptr<OoPreferenceInterface> store = nullptr);

  OoRect GetBrowserFrame() const;
  OoPoint GetBrowserMinimized() const;
  OoPoint GetBrowserMaximized() const;
  // Set the current texts in memory; the caller saves.
  void SetBrowserFrame(const OoRect& rect);
  void SetBrowserMinimized(const OoPoint& point);
  void SetBrowserMaximized(const OoPoint& point);

  int GetBrowserShowCommand() const { return GetInt(kBrowserShowCommand); }
  void SetBrowserShowCommand(int command) { SetValue(kBrowserShowCommand, OoValue(command)); }
  int GetMaxMRUCount() const { return GetInt(kMaxMRUCount); }
  void SetMaxMRUCount(int count) { SetValue(kMaxMRUCount, OoValue(count)); }
  int GetTreeWidth() const { return GetInt(kTreeWidth); }
  void SetTreeWidth(int width) { SetValue(kTreeWidth, OoValue(width)); }
  int GetTabWidth() const { return GetInt(kTabWidth); }
  int GetTabHeight() const { return GetInt(kTabHeight); }
  std::string GetDefaultDocName() const { return GetText(kDefaultDocName); }
  // An empty name or one holding a path separator is replaced by
  // kDefaultDocumentName, so the entry is always a bare file name.
  void SetDefaultDocName(const std::string& name);
};
