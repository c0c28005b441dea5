#pragma once
// OoContourLevels: the contour levels of a contour or 3D graph for one
// response, response kind and scale, as the user left them: automatic, a
// list of levels (each with the interval it marks, if any), or a start, a
// step and a count. The model graph data keeps one record per
// ContourLevelKey, so switching the shown quantity or the scale brings back
// the levels chosen for it.
#include "foundation/values/MissingValues.h"
#include "foundation/values/OoFloatArray.h"
#include "foundation/values/OoFormat.h"
#include "foundation/values/OoZRArray.h"

#include <cstddef>
#include <cstdint>
#include <tuple>

// Level modes.
enum EContourLevelMode : std::int32_t {
  kContourLevelsAuto = 101,
  kContourLevelsManual = 102,
  kContourLevelsIncremental = 103,
};

class OoContourLevels : public OoFloatArray {
 public:
  // Appends a missing level marking no interval; the index of the new level.
  std::size_t AddLevel();

  // The flag of a slot, its interval code; 0 for a slot that is not there.
  int GetFlag(std::size_t slot) const { return slot < intervalTypes.size() ? intervalTypes[slot] : 0; }

  // One flag per slot, the interval a level marks (as read from a saved
  // list: 0 none, 1 "CI", 2 "PI", 3 "TI").
  OoSortableArray<int> intervalTypes;
  std::int32_t mode = kContourLevelsAuto;
  double start = kMissingValue;
  double step = kMissingValue;
  std::int32_t count = 5;
  OoFormat format;
  // The contours made from the record (a contour set counts each it adds).
  std::int32_t contoursMade = 0;
};

// The key of a record: the response kind (OoResponseKind), the response id
// (-1 for none) and the response scale mode (0 transformed, 1 original).
// Ordered by response id, then kind, then scale mode.
struct ContourLevelKey {
  std::int32_t kind = 0;
  std::int32_t responseId = -1;
  std::int32_t scaleMode = 1;

  bool operator<(const ContourLevelKey& other) const {
    return std::tie(responseId, kind, scaleMode) < std::tie(other.responseId, other.kind, other.scaleMode);
  }
  bool operator==(const ContourLevelKey& other) const = default;
};
