/*
 * Grows the level list and its interval flags in step.
 */
#include "graphs/contour/OoContourLevels.h"

std::size_t OoContourLevels::AddLevel() {
  push_back(kMissingValue);
  intervalTypes.push_back(0);
  return size() - 1;
}
