/*
 * Fixes the alignment, text element and font of a graph's warning label, and leaves the position,
 * text, rotation and size to the caller.
 */
#include "graphs/base/MakeSharedLabel.h"

#include "drawing/dc/DCImp.h"
#include "drawing/elements/OoLabel.h"
#include "graphs/base/OoGraphData.h"

namespace {

constexpr int kLabelFont = 1;

}  // namespace

std::shared_ptr<OoLabel> MakeSharedLabel(const OoPoint& position, const std::string& text, int rotation,
                                         double sizeFactor) {
  return std::make_shared<OoLabel>(position, text, rotation, sizeFactor, kAlignCenter, kTextWarning, kAlignTop,
                                   kLabelFont);
}
