#pragma once
// OoContourSetOwner: what a contour set asks of the contour graph it lies on:
// moving a contour to a new level and refreshing after the change, the
// graph's list of contour levels, and whether a label may take a place. The
// contour graphs implement it next to their graph base; a set on any other
// graph (the 3D graph's floor contours) finds none and offers no edits.
#include "foundation/values/OoRect.h"

#include <climits>
#include <cstddef>

class OoFloatArray;
class TContour;

class OoContourSetOwner {
 public:
  // The index that stands for a level not in the list.
  static constexpr int kNoLevel = INT_MAX;

  OoContourSetOwner() = default;
  OoContourSetOwner(const OoContourSetOwner&) = delete;
  OoContourSetOwner& operator=(const OoContourSetOwner&) = delete;
  virtual ~OoContourSetOwner() = default;

  // Traces the contour again at the level (display units as the user typed
  // it); false, with the contour left as it was, when the level lies
  // outside the function's range on the graph.
  virtual bool SetContourLevel(TContour& contour, double level) = 0;
  // After a contour was given a new level.
  virtual void AfterContourLevelChange() = 0;
  // The graph's contour levels; null when it keeps none.
  virtual OoFloatArray* GetContourLevelList() = 0;
  // Whether a contour label may take the logical rectangle (see
  // TContourSet::IsLabelPlaceFree for the contour graphs' rule).
  virtual bool CanPlaceLabel(const OoRect& rect) const = 0;
  // The position of the level in the level list, matched exactly; kNoLevel
  // when it is not there (or there is no list).
  virtual int FindContourLevelIndex(double level);
  // Takes the level at the index out of the level list (nothing when the
  // index is not in it); a graph whose list carries more per level removes
  // that too.
  virtual void EraseContourLevel(std::size_t index);
  // A contour of the graph's function was deleted by the user; nothing here.
  virtual void AfterContourDeleted(const TContour& /*contour*/) {}
};
