// The candidate computation of a candidate set: generation through
// OoCandidateSpace, the counts per kind, the limits and the fall-backs to
// coordinate exchange, and the centre of the candidate region.
#include "optimal/candidates/AlgCandidateData.h"

#include "factors/vocabulary/EnumerationVocabularies.h"
#include "foundation/runtime/CancelException.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/text/MessageIds.h"
#include "foundation/runtime/OoTaskProgress.h"
#include "optimal/candidates/OoCandidateSpace.h"

#include <boost/format.hpp>

#include <algorithm>
#include <climits>
#include <map>
#include <new>
#include <set>
#include <stdexcept>
#include <string>

namespace {

// The largest number of categoric level combinations.
constexpr std::int64_t kMaxLevelCombinations = 2454267026;

// Level combinations (categoric and discrete numeric factors) that no
// candidate set can hold.
bool HasTooManyLevelCombinations(const std::vector<OoFactorInfo>& factors) {
  std::int64_t combinations = 1;
  bool anyCategoric = false;
  for (const OoFactorInfo& f : factors) {
    if (CandidateSpaceKind(f) != kFactorCategoric) continue;
    anyCategoric = true;
    combinations *= std::max(f.GetLevelCount(), 0);
    if (combinations > static_cast<std::int64_t>(UINT32_MAX)) break;
  }
  return anyCategoric && (combinations > static_cast<std::int64_t>(UINT32_MAX) || combinations > kMaxLevelCombinations);
}

OoCandidateRequest RequestChosenKinds(const AlgCandidateData& set) {
  OoCandidateRequest request;
  for (const OoCandidateKinds& space : set.spaces) {
    std::set<int>& kinds = request[space.spaceType];
    for (int k = 0; k < kCandidateKindCount; ++k)
      if (space.IsKindOn(k)) kinds.insert(k);
  }
  return request;
}

// Generates the candidates; false when an optimal search fell back to
// coordinate exchange instead. Other errors pass on when the search is not
// optimal or passErrors is set; a cancel always passes on.
bool GenerateOrFallBack(AlgCandidateData& set, OoCandidateSpace& generator, OoTaskProgressUI& progress,
                        bool passErrors) {
  const bool optimal = set.IsOptimalSearch();
  try {
    generator.GenerateCandidates(RequestChosenKinds(set), &progress);
  } catch (const CancelException&) {
    // A cancel stops the work and nothing else: the set keeps its search,
    // its points and its counts, and the caller stays where it was.
    throw;
  } catch (const std::length_error&) {
    if (!optimal || passErrors) throw;
    set.SwitchToCoordinateExchange(true, -1);
    return false;
  } catch (const std::bad_alloc&) {
    if (optimal && !passErrors) {
      set.SwitchToCoordinateExchange(true, kMsgNoMemorySwitch);
      return false;
    }
    throw std::runtime_error(
        "Not enough memory to calculate the selected points. Try reducing the set of points or the size of your "
        "design.");
  }
  return true;
}

void StoreCountsPerKind(AlgCandidateData& set, const OoCandidateSpace& generator) {
  for (OoCandidateKinds& space : set.spaces) {
    const std::map<int, int> counts = generator.GetPointCounts(space.spaceType);
    for (int k = 0; k < kCandidateKindCount; ++k) {
      const auto found = counts.find(k);
      space.countPerKind[static_cast<std::size_t>(k)] = found != counts.end() ? found->second : 0;
    }
  }
}

// The generated points become the set's points; the points the constraints
// removed are reported.
void TakeGeneratedPoints(AlgCandidateData& set, OoCandidateSpace& generator, OoTaskProgressUI& progress) {
  *set.points = generator.CombineCandidateSets(&progress);
  set.removedCount = generator.GetRemovedCount();
  set.centroid.clear();
  for (OoCandidateKinds& space : set.spaces) space.dirty = false;
  if (set.removedCount > 0) {
    QueueMessage(kMsgInvalidCandidatePoints, set.removedCount, static_cast<int>(set.points->Size()),
                 "\nThe removed points were outside of the constraints.");
    ShowQueuedMessageOver(nullptr, -1, std::string(), {});
  }
  set.StoreChosenKinds();
}

}  // namespace

bool ComputeCandidatePoints(AlgCandidateData& set, bool fallBack, bool passErrors) {
  if (!set.NeedsCandidates()) return false;
  set.removedCount = 0;
  OoTaskProgressUI progress(true);
  progress.SetText("Compute Candidate Points...\n\nCreating generator\nTo quit, hit Cancel.");

  if (HasTooManyLevelCombinations(set.factors)) {
    set.SwitchToCoordinateExchange(true, -1);
    return false;
  }
  const bool optimal = set.IsOptimalSearch();
  OoCandidateSpace generator(set.factors, set.constraints);
  if (!GenerateOrFallBack(set, generator, progress, passErrors)) return false;
  StoreCountsPerKind(set, generator);
  set.ComputeCandidateTotals();

  const std::int64_t total = set.candidateTotal;
  if (total <= kMaxSearchCandidates && (optimal || total <= kMaxRunCandidates)) {
    TakeGeneratedPoints(set, generator, progress);
    return true;
  }
  if (!optimal) {
    const std::string text =
        boost::str(boost::format("The number of candidates (%1%) exceeds the maximum size of the design (%2%). Try "
                                 "reducing the set of points or the number of factors in your design.") %
                   total % kMaxRunCandidates);
    set.ResetReadPoints(false);
    throw std::length_error(text);
  }
  // Too many candidates for an optimal search: the old points stay, and the
  // build goes on with coordinate exchange rather than searching them.
  if (fallBack) set.SwitchToCoordinateExchange(true, -1);
  return false;
}

bool ComputeCandidatePointsSafe(AlgCandidateData& set) {
  try {
    ComputeCandidatePoints(set, false, false);
  } catch (const CancelException&) {
    // The user stopped it: nothing failed, the set is as it was.
    return false;
  } catch (const std::exception& e) {
    QueueMessage(kMsgCandidatePointsFailed, StudyTypeName(set.studyType), std::string(e.what()));
    ShowQueuedError();
    return false;
  }
  return true;
}

bool AlgCandidateData::Compute() {
  if (!NeedsCandidates()) return true;
  return ComputeCandidatePoints(*this, true, false);
}

OoFloatArray AlgCandidateData::GetCentroid() {
  if (centroid.empty()) {
    if (points->IsEmpty()) {
      OoCandidateSpace space(factors, constraints);
      centroid = space.ComputeCentroid();
    } else {
      centroid = points->Centroid();
    }
  }
  return centroid;
}
