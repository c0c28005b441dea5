#pragma once
// Space point types: where a run sits in the design space. A run keeps a map
// from space kind (a factor kind: 0 categoric, also the key of a factorial
// study's classification; 1 process; 2 and 3 the two mixtures) to one of the
// codes below. OoDesign::GetSpacePointTypes classifies standard designs; the
// builders store the map of every other design.
#include "foundation/values/OoFloatArray.h"

#include <cstdint>

// Space point type codes; a blend of m components at 1/m each (4 <= m < q)
// is kPointBlendBase + m. The point-type maps of runs and files hold them as
// plain int32.
enum ESpacePointType : std::int32_t {
  kPointUnclassified = -1,
  kPointVertex = 0,
  kPointCentEdge = 1,
  kPointThirdEdge = 2,
  kPointTripBlend = 3,
  kPointPlaneCent = 4,
  kPointAxialCB = 5,
  kPointInterior = 6,
  kPointCenter = 7,
  kPointEdge = 8,
  kPointPlane = 9,
  kPointAxial = 10,
  kPointFactorial = 11,
  kPointIBFact = 12,
  kPointBlendBase = 100,
};

// Mixture blend fractions and Box-Behnken levels match within this relative
// tolerance.
inline constexpr double kBlendTolerance = 0.001;

// The point type of q component proportions (relative 0.001): all equal 7;
// one at 1: 0; two at 1/2: 1; three at 1/3: 3; m at 1/m (4 <= m < q): 100 + m;
// one at 1/3 and one at 2/3: 2; one at (q + 1)/(2q) and q - 1 at 1/(2q): 5;
// otherwise -1.
ESpacePointType ClassifyMixturePoint(const OoFloatArray& point);
// Exactly m coordinates equal 1/m (relative 0.001); an empty point is an
// equal blend of 0 components only.
bool IsEqualBlend(const OoFloatArray& point, int m);
