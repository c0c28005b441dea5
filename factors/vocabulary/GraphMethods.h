#pragma once
// The graph methods of a model graph (names in GraphMethodNames, graphs/) and
// the exception of a mixture slice with no room left to draw. They sit below
// the graphs because the factor settings arrange their axes for a method.
#include <stdexcept>
#include <string>

// Graph methods (OoGraphMethod); names in GraphMethodNames (graphs/base/OoGraphData.h).
enum EGraphMethod : int {
  kGraphTrace = 0,
  kGraphPerturbation = 1,
  kGraphOneFactor = 2,
  kGraphAllFactors = 3,
  kGraphContour = 4,
  kGraphRealContour = 5,
  kGraphCombinedMix = 6,
  kGraph3D = 7,
  kGraph3DMixMix = 8,
  kGraph3DMixMixProc = 9,
  kGraphCube = 10,
  kGraphInteraction = 11,
  kGraphTwoFactorMix = 12,
  kGraphContourMixProc = 13,
  kGraphFDS = 14,
  kGraphPredVsActual = 15,
  kGraphSimpleSample = 16,
};

namespace vqx {
// A mixture slice with no room left to draw: the held components use up the
// whole total.
class VertexSpaceError : public std::runtime_error {
 public:
  explicit VertexSpaceError(const std::string& message) : std::runtime_error(message) {}
};
}  // namespace vqx
