// The candidate set and its candidate-points file: reading a file into the
// candidate points and validating them, and writing the current points.
#include "optimal/candidates/AlgCandidateData.h"

#include "design/object/OoDesign.h"
#include "design/tables/CandidateFileName.h"
#include "factors/vocabulary/EnumerationVocabularies.h"
#include "factors/factor/FactorCodings.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/text/MessageIds.h"
#include "foundation/values/MissingValues.h"
#include "foundation/text/StringUtils.h"
#include "design/points/CandidatePointsFile.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <limits>
#include <string>
#include <vector>

namespace {

// Why a read point is removed; the order is that of the message's lines.
enum BadPointKind { kBadCoding, kBadCategoricCoding, kBadMixSum, kOutsideConstraints, kBadPointKinds };

// Indexed by BadPointKind, so the order must match the enumeration. Each pattern takes exactly one
// int, as FormatCount passes one.
const char* const kBadPointLines[kBadPointKinds] = {
    "\nBad coding points: %d",
    "\nBad categoric coding points: %d",
    "\nBad mix sum points: %d",
    "\nPoints outside constraints: %d",
};

std::string FormatCount(const char* pattern, int n) {
  char text[64];
  std::snprintf(text, sizeof text, pattern, n);
  return text;
}

// The first factor whose value is unusable decides the point's kind; -1
// when every value is usable.
int BadCodingKind(const std::vector<OoFactorInfo>& factors, const OoFloatArray& point) {
  for (std::size_t j = 0; j < factors.size(); ++j) {
    const OoFactorInfo& factor = factors[j];
    // A point shorter than the factor list reads as missing and so counts as bad coding. The
    // mixture sum in ValidateReadPoints relies on this when it indexes the point directly.
    const double x = j < point.size() ? point[j] : kMissingValue;
    if (IsMissing(x)) return kBadCoding;
    if (factor.IsCategoric()) {
      // Categoric codes start at 0: with 3 levels, 2 is accepted and 3 is refused.
      if (x < 0.0 || x >= static_cast<double>(factor.GetLevelCount())) return kBadCategoricCoding;
    } else if (!CheckCodedLimit(x, false)) {
      return kBadCoding;
    }
  }
  return -1;
}

}  // namespace

// Reads straight into the set's points and marks them as read from a file only after validation
// succeeds. A failed read or validation shows the message queued on the way.
bool AlgCandidateData::LoadCandidateFile() {
  std::string path;
  if (!AskCandidateFileToOpen(path)) return false;
  bool read = false;
  if (ReadCandidateFile(*points, path, factors) && ValidateReadPoints(*points)) {
    readFromFile = true;
    AfterFileRead();
    read = true;
  } else {
    ShowQueuedError();
  }
  // Cleared on failure too, because the points may have changed by then; GetCentroid recomputes an
  // empty centroid on demand.
  centroid.clear();
  if (!readFromFile && !points->IsEmpty()) SumPointCounts();
  return read;
}

// Switches the set to the points just read. The algorithm is chosen before RefreshChoices, and the
// per-space figures are reset because points from a file are not split by kind.
void AlgCandidateData::AfterFileRead() {
  if (coordinateExchangeAvailable != 0 && pointExchangeAvailable != 0) chosenAlgorithm = kAlgorithmPoint;
  counts->pointExchangeRuns = 1;
  RefreshChoices();
  for (OoCandidateKinds& space : spaces) {
    space.categoricCombinations = 0;
    space.chosenSum = 0;
    space.editable = 0;
    space.hasCategoric = 0;
    space.countsShown = 1;
    space.totalLabel = "Points read from file:";
  }
  SumPointCounts();
  candidateTotal = static_cast<int>(std::min<std::size_t>(points->Size(), std::numeric_limits<int>::max()));
  // The first space carries the whole total, since the points read are not assigned to spaces.
  if (!spaces.empty()) spaces.front().total = candidateTotal;
  candidatesPresent = 1;
  algorithmText = algorithmDescriptions[GetAlgorithm()];
}

// Removes unusable points and counts them by reason. When the removals empty the set it returns
// false with the message still queued, and LoadCandidateFile shows it.
bool AlgCandidateData::ValidateReadPoints(OoPointSet& set) {
  bool hasMixture = false;
  bool hasProcess = false;
  bool firstMixture = false;
  bool secondMixture = false;
  std::size_t lengthWithoutCategoric = 0;
  for (const OoFactorInfo& factor : factors) {
    if (factor.IsMixture()) hasMixture = true;
    if (factor.kind == kFactorMixture) firstMixture = true;
    if (factor.kind == kFactorMixture2) secondMixture = true;
    if (!factor.IsMixture()) hasProcess = true;
    if (!factor.IsCategoric()) ++lengthWithoutCategoric;
  }
  // The components of each mixture sum to 1, so a point with both mixtures must reach 2: 0.2 + 0.3
  // + 0.5 and 0.6 + 0.4.
  const double mixtureSpaces = (firstMixture ? 1.0 : 0.0) + (secondMixture ? 1.0 : 0.0);

  // The constraints and the components' bounds in the candidates' coding.
  OoConstraintList coded;
  if ((HasConstraints() || hasMixture) && design != nullptr) {
    // The component bounds go into a copy, so the set's own constraints stay as the user gave
    // them.
    std::vector<OoConstraint> actual(constraints.begin(), constraints.end());
    design->AddComponentBoundConstraints(actual);
    design->CodeConstraints(actual, coded);
  }

  int counted[kBadPointKinds] = {};
  int removed = 0;
  // Runs from the back so that removing point i does not shift the points still to be checked. The
  // test before the decrement ends the unsigned loop at 0.
  for (std::size_t i = set.Size(); i-- > 0;) {
    const OoFloatArray& point = set.GetPoint(i);
    int kind = BadCodingKind(factors, point);
    if (kind < 0 && hasMixture) {
      double sum = 0.0;
      for (std::size_t j = 0; j < factors.size(); ++j)
        if (factors[j].IsMixture()) sum += point[j];
      if (!IsNearlyEqual(sum, mixtureSpaces, kSqrtNearlyEqualTolerance, true, kNearlyEqualFloor)) kind = kBadMixSum;
    }
    if (kind < 0) {
      for (const OoConstraint& constraint : coded) {
        if (!constraint.IsSatisfied(point, lengthWithoutCategoric)) {
          kind = kOutsideConstraints;
          break;
        }
      }
    }
    // The checks run in order and the first failure decides, so a removed point is counted under
    // one reason only and the counts add up to the number removed.
    if (kind < 0) continue;
    ++counted[kind];
    ++removed;
    set.RemovePoint(i);
  }

  if (removed > 0) {
    std::string lines;
    for (int kind = 0; kind < kBadPointKinds; ++kind)
      if (counted[kind] != 0) lines += FormatCount(kBadPointLines[kind], counted[kind]);
    QueueMessage(kMsgInvalidCandidatePoints, removed, static_cast<int>(set.Size()), lines);
    if (set.IsEmpty()) return false;
    ShowQueuedMessageOver(nullptr, -1, std::string(), {});
  }
  removedCount = removed;
  if (hasMixture) SetMixtureDisplayCoding(mixtureLowerPseudo ? kCodingLPseudo : kCodingUPseudo);
  if (hasProcess) SetProcessDisplayCoding(kCodingCoded);
  return true;
}

bool AlgCandidateData::WriteCandidateFile() {
  std::string path;
  if (!AskCandidateFileName(MakeCandidateFileName(factors), path)) return false;
  try {
    // Passing errors on makes a failed generation arrive in the handler below, before the file is
    // touched, instead of switching the search to coordinate exchange. When the set needs no
    // candidates the call returns at once and the current points are written.
    ComputeCandidatePoints(*this, false, true);
  } catch (const std::exception& e) {
    QueueMessage(kMsgCandidatePointsFailed, StudyTypeName(studyType),
                 std::string(e.what()) + "\nFile " + path + " will not be written to.");
    ShowQueuedError();
    return false;
  }
  return WriteCandidatePointSet(*points, path, factors);
}
