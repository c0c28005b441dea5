#pragma once
// OoBuildInfo: the design-build settings that an XML design document carries
// in its buildInfo element. The document reader makes one before reading,
// fills it from the element's attributes and children, and hands it to
// OoDesign::ApplyBuildInfo, which turns it into build-parameter dictionary
// keys for the design's kind.
//
// Fields are named after the attributes that fill them; each starts with the
// value the reader takes when its attribute is absent.
#include "factors/vocabulary/DesignTypes.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

struct OoBuildInfo {
  // Copied from the design when reading starts.
  int studyType = kStudyResponseSurface;
  int designType = kDesignOptimal;

  int noOfCenterPoints = 0;
  int noOfFullFactors = 0;
  int noOfFactorialReps = 1;
  int noOfAxialReplicates = 0;
  int noOfCtrPerAxialBlk = 0;
  int noOfReplicates = 0;
  int noOfLackOfFit = 0;
  int noOfModelPoints = 0;
  bool forceCategoricBalance = false;

  // Central composite: alpha kind (CCDAlphaType; 123 is a user value given in
  // alpha), alpha, core kind (CCDCoreKind) and, for a fraction, its exponent.
  int alphaType = 121;
  double alpha = 0.0;
  int ccdType = 1;
  int ccdFraction = 0;

  int rows = 0;
  bool extraMinResIVRuns = true;
  bool coordinateExchange = true;
  bool pointExchange = true;
  bool augmentDesign = true;
  bool includeAxialCB = true;
  bool includeCentroids = true;
  int noOfVerticesDesired = 0;

  // Model order codes; -99 is no order. A description may store no order:
  // the flags say whether processOrder and mixOrder were read, so that a
  // build from it takes its family's own order rather than these defaults.
  int processOrder = 1;
  int mixOrder = 2;
  int mix2Order = -99;
  bool processOrderRead = false;
  bool mixOrderRead = false;

  int optimality = 0;
  int candMethodUsed = 0;
  int modelPointTypeUsed = 0;
  int failedAttempts = 0;
  double buildTime = 0.0;
  double varianceRatio = 1.0;

  int noOfGroups = 0;
  int noOfSubgroups = 0;
  int noOfCenterGroups = 0;

  // Not read from the document.
  int blockCount = 1;

  // Base factors (factor indices); factor and block generators (signed factor
  // words); group generators as stored text.
  std::vector<std::int32_t> baseFactors;
  std::vector<std::int32_t> factorGenerators;
  std::vector<std::int32_t> blockGenerators;
  std::vector<std::string> groupGenerators;

  // Factor space (0 categoric, 1 numeric, 2 mixture, 3 second mixture) -> the
  // candidate point types (ESpacePointType) the build used there.
  std::map<int, std::vector<int>> candidatePointTypes;
};
