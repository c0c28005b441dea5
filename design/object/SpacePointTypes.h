#pragma once
// Space point types: where a run sits in the design space. A run keeps a map
// from space kind (a factor kind: 0 categoric, also the key of a factorial
// study's classification; 1 process; 2 and 3 the two mixtures) to one of the
// codes below. OoDesign::GetSpacePointTypes classifies standard designs; the
// builders store the map of every other design.
#include "foundation/OoFloatArray.h"

// ESpacePointType codes; a blend of m components at 1/m each (4 <= m < q) is
// kPointBlendBase + m.
using ESpacePointType = int;
inline constexpr ESpacePointType kPointUnclassified = -1;
inline constexpr ESpacePointType kPointVertex = 0;
inline constexpr ESpacePointType kPointCentEdge = 1;
inline constexpr ESpacePointType kPointThirdEdge = 2;
inline constexpr ESpacePointType kPointTripBlend = 3;
inline constexpr ESpacePointType kPointPlaneCent = 4;
inline constexpr ESpacePointType kPointAxialCB = 5;
inline constexpr ESpacePointType kPointInterior = 6;
inline constexpr ESpacePointType kPointCenter = 7;
inline constexpr ESpacePointType kPointEdge = 8;
inline constexpr ESpacePointType kPointPlane = 9;
inline constexpr ESpacePointType kPointAxial = 10;
inline constexpr ESpacePointType kPointFactorial = 11;
inline constexpr ESpacePointType kPointIBFact = 12;
inline constexpr ESpacePointType kPointBlendBase = 100;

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
