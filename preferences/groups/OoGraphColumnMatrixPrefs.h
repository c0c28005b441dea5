#pragma once
// OoGraphColumnMatrixPrefs: which kinds of columns the column matrix of the
// design evaluation shows (group "graphColumnMatrix"). Each entry is an int
// used as 1 (shown) or 0; the evaluation views set it when the user shows or
// hides that kind.
#include "preferences/store/OoPreferences.h"

#include <cstddef>
#include <memory>

class OoGraphColumnMatrixPrefs;

// The one graph-column table, built at its defaults on the first call.
OoGraphColumnMatrixPrefs& GetGraphColumnMatrixPrefs();

class OoGraphColumnMatrixPrefs : public OoPreferences {
 public:
  enum Index : std::size_t {
    kStdOrder = 0,
    kRun = 1,
    kBlock = 2,
    kGroup = 3,
    kDesignID = 4,
    kSpaceType = 5,
    kBuildType = 6,
    kFactors = 7,
    kResponses = 8,
    kEntryCount = 9,
  };

  explicit OoGraphColumnMatrixPrefs(std::unique_ptr<OoPreferenceInterface> store = nullptr);

  // Shows or hides the column kind at the index (GetFlag reads it): stored in memory as int 1 or 0.
  void SetShown(Index index, bool shown) { SetValue(index, OoValue(shown ? 1 : 0)); }
};
