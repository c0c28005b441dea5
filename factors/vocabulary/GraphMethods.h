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

// Whether a model graph view offers the graph method for m mixture
// components and p process factors (the factors that can move).
constexpr bool IsGraphTypeAllowed(int m, int p, int method) {
  switch (method) {
    case kGraphTrace:
    case kGraphRealContour:
      return m > 2;
    case kGraphPerturbation:
    case kGraphAllFactors:
    case kGraphInteraction:
      return p > 1;
    case kGraphOneFactor:
      return p > 0;
    case kGraphContour:
    case kGraph3D:
      return p > 1 || m > 2;
    case kGraphCombinedMix:
    case kGraph3DMixMix:
      return m > 3;
    case kGraph3DMixMixProc:
    case kGraphContourMixProc:
      return m > 1 && p > 0;
    case kGraphCube:
      return p > 2;
    case kGraphTwoFactorMix:
      return m > 1;
    case kGraphPredVsActual:
      return true;
    case kGraphSimpleSample:
      return m == 0 && p == 0;
    default:
      return false;
  }
}

namespace vqx {
// A mixture slice with no room left to draw: the held components use up the
// whole total.
class VertexSpaceError : public std::runtime_error {
 public:
  explicit VertexSpaceError(const std::string& message) : std::runtime_error(message) {}
};
}  // namespace vqx
