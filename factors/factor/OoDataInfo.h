#pragma once
// OoDataInfo: what factor and response definitions have in common: name,
// units, standard deviation, position in the design and four change flags.
//
// Change flags: the first marks that the definition's values changed (run
// edits set the first two together); the views, the document and the design
// edits set, clear and test them. Turning flag 1, 2 or 3 on while flag 1 is
// still clear tells the main frame that the document is modified (message
// 1037); flag 4 never notifies.
#include <cstdint>
#include <string>

class OoDataInfo {
 public:
  OoDataInfo() = default;
  OoDataInfo(const OoDataInfo& other) = default;
  // Copies name, units, both standard deviations, the index and the flags.
  OoDataInfo& operator=(const OoDataInfo& other) = default;
  virtual ~OoDataInfo() = default;

  // Stores stdDev; a response definition overrides it.
  virtual void SetStdDev(double value) { stdDev = value; }

  // Flag 1..4 to value. For flags 1..3, a true value while changeFlag1 is
  // still false first posts PostSetModified(true). Other flag numbers are
  // ignored.
  void SetChangeFlag(int flag, bool value);
  // The flag's value; false for a number outside 1..4.
  bool GetChangeFlag(int flag) const;

  std::string name;
  std::string units;
  // Standard deviation of the factor setting or of the response.
  double stdDev = 0.0;
  // A second standard deviation the binary files carry (a response's: its last fit's).
  double storedStdDev = 0.0;
  // Position in the design, -1 until the design numbers it; a factor's letter
  // derives from it.
  std::int32_t index = -1;
  bool changeFlag1 = false;
  bool changeFlag2 = false;
  bool changeFlag3 = false;
  bool changeFlag4 = false;
};
