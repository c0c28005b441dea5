/*
 * Saves and restores a design's optimization goals, mixture groups and response traits as tagged
 * leaves of a chunk container. Writers walk the design and emit leaves in a fixed order, their
 * counts held in shorts; readers open the same tags, fall back on defaults and apply the checked
 * values to the design. Goals land on criteria rebuilt just before, so factors, responses and the
 * optimization object must exist before a read. The functions share the container's current chunk
 * and search mode, which is why closing chunks and restoring that mode matter.
 */
#include "document/binary/OptimizationChunks.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <stdexcept>

#include "design/object/OoDesign.h"
#include "document/binary/ChunkReaders.h"
#include "foundation/io/DeviceIO.h"
#include "document/binary/OoChunkFile.h"
#include "factors/factor/FactorCodings.h"
#include "factors/factor/FactorTypes.h"
#include "factors/factor/OoFactor.h"
#include "factors/response/OoResponse.h"
#include "foundation/values/MissingValues.h"
#include "foundation/values/OoMixtureGroup.h"
#include "foundation/text/StringUtils.h"
#include "model/terms/ModelCodes.h"
#include "model/space/OoAnalysisTraits.h"
#include "optimization/OoOptiCriterion.h"
#include "optimization/OoOptiGoal.h"
#include "optimization/OoOptimization.h"

namespace {

// The largest value of a 16-bit signed short, the type in which the counts are stored.
constexpr int kMaxRecords = 32767;

// The chunk stays open and takes the leaves written next, so the caller pairs this with
// CloseChunk; nested chunks are closed innermost first.
OoChunkEntry OpenForWrite(OoChunkFile& file, const OoChunkTag& tag) {
  OoChunkEntry chunk;
  chunk.tag = tag;
  file.OpenChunk(chunk);
  return chunk;
}

// Narrows without a range check. Counts of factors, responses and components are therefore
// compared with kMaxRecords before they come here.
std::int16_t AsShort(int value) { return static_cast<std::int16_t>(value); }

// The optimization's criterion of the kind and index; null when none.
const OoOptiCriterion* FindCriterion(const OoDesign& design, int kind, int index) {
  const std::shared_ptr<OoOptimization>& optimization = design.GetOptimization();
  if (!optimization) return nullptr;
  for (const OoOptiCriterion& criterion : optimization->GetCriteria())
    if (criterion.GetKind() == kind && criterion.GetIndex() == index) return &criterion;
  return nullptr;
}

// The limits of a factor's goal fitted to the factor: a categoric factor's
// within 0 and at least its coded high; a numeric one's snapped to the coded
// bounds when they lie within 3e-12 of them without being equal.
void FitGoalToFactor(const OoFactor& factor, OoOptiGoal& goal) {
  double low = goal.GetLimits().low;
  double high = goal.GetLimits().high;
  // A categoric goal's range may be widened upward but is cut at 0 below: with a coded high of 2,
  // limits of -1 and 1 become 0 and 2.
  if (factor.kind == kFactorCategoric) {
    goal.SetLimits(std::max(low, 0.0), std::max(high, factor.GetCodedHigh()));
    goal.SetNumeric(0);
    return;
  }
  goal.SetNumeric(1);
  const int coding = goal.GetCoding();
  const int stored = factor.GetDefaultCoding();
  // The comparison is made in the factor's default coding, the replacement in the goal's own. With
  // a bound of -1, a limit converting to -1 + 1e-12 is replaced by the bound converted back, while
  // one converting to exactly -1 is left alone and so gains no rounding from a second conversion.
  auto snap = [&](double& limit, double bound) {
    const double converted = factor.ConvertUnits(limit, coding, stored);
    if (converted != bound && IsNearlyEqual(converted, bound)) limit = factor.ConvertUnits(bound, stored, coding);
  };
  snap(low, factor.GetCodedLow());
  snap(high, factor.GetCodedHigh());
  goal.SetLimits(low, high);
}

// Keeps the container's search mode for the length of a read.
class ForwardSearchScope {
 public:
  // SetForwardSearch hands back the mode it replaces, and the destructor puts that mode back even
  // when a damaged chunk makes the read throw.
  explicit ForwardSearchScope(OoChunkFile& file) : m_file(file), m_previous(file.SetForwardSearch(true)) {}
  ~ForwardSearchScope() { m_file.SetForwardSearch(m_previous); }
  ForwardSearchScope(const ForwardSearchScope&) = delete;
  ForwardSearchScope& operator=(const ForwardSearchScope&) = delete;

 private:
  OoChunkFile& m_file;
  bool m_previous;
};

// One group of the mixture-group form, its leaves read forward.
OoMixtureGroup ReadMixtureGroup(OoChunkFile& file, const OoChunkEntry& chunk, int factorCount) {
  // The leaves must be read in the order WriteMixtureGroups writes them. Their tags recur in the
  // next group, so a forward search that has passed a leaf of this group could find the next
  // group's instead.
  OoMixtureGroup group;
  const int count = ReadChildCount(file, chunk);
  group.components.resize(static_cast<std::size_t>(count));
  group.coefficients.resize(static_cast<std::size_t>(count));
  for (int k = 0; k < count; ++k) {
    std::int16_t component = 0;
    double coefficient = kMissingValue;
    file.ReadShort(NumberedTag("mc", k, 2), component, 0);
    file.ReadDouble("mcof", coefficient, kMissingValue);
    // Components are zero-based factor positions: with 4 factors, 0 to 3 pass. The check comes
    // before the value is stored as an index.
    CheckRange(component, 0, factorCount - 1);
    group.components[static_cast<std::size_t>(k)] = component;
    group.coefficients[static_cast<std::size_t>(k)] = coefficient;
  }
  std::int16_t slack = 0;
  std::int16_t dropped = 0;
  std::int32_t order = 1;
  file.ReadDouble("mtot", group.total, 0.0);
  // Without a stored value the first component is taken, or -1 for an empty group, which has no
  // first one. The range check below accepts -1 for that reason.
  file.ReadShort("mslk", slack, AsShort(count > 0 ? group.components[0] : -1));
  file.ReadShort("meqc", dropped, 0);
  file.ReadInt("mord", order, 1);
  CheckRange(slack, -1, factorCount - 1);
  group.majorComponent = slack;
  group.modelOrder = order;
  // Two conditions set the flag: a total that is 0 within the tolerance, or a nonzero meqc.
  // ReadMixtureGroups leaves out the groups that carry it.
  group.totalIsFactor = IsNearlyEqual(group.total, 0.0, kSqrtNearlyEqualTolerance, true) || dropped != 0;
  return group;
}

// The traits of a response, or of the design when the response has none.
const OoAnalysisTraits* TraitsToWrite(const OoDesign& design, const OoResponse& response) {
  return response.GetAnalysisTraits() != nullptr ? response.GetAnalysisTraits() : design.GetAnalysisTraits();
}

// The tag number is the response's position in the design, unlike the criterion chunks, which
// store the response id. Where neither the response nor the design has traits, the design's own
// family settings are written with a slack of -1.
void WriteTraitsOfResponse(OoChunkFile& file, const OoDesign& design, int i) {
  const OoAnalysisTraits* traits = TraitsToWrite(design, *design.GetResponse(i));
  const bool factorial = traits != nullptr ? traits->IsFactorial() : design.IsFactorialFamily();
  file.WriteShort(NumberedTag("p", i), factorial ? 1 : 0);
  file.WriteShort(NumberedTag("s", i), AsShort(traits != nullptr ? traits->GetSlackComponent() : -1));
  // Format 6 ends here; on reading, the kind then follows from the factorial leaf and the design's
  // family, and no groups are set.
  if (file.GetFormatVersion() == 6) return;
  file.WriteShort(NumberedTag("t", i),
                  AsShort(traits != nullptr ? traits->GetModelKind() : design.GetAnalysisFamily()));
  file.WriteShort(NumberedTag("u", i), traits != nullptr && traits->GetUseStoredDesignModel() ? 1 : 0);
  WriteMixtureGroups(file, NumberedTag("m", i),
                     traits != nullptr ? traits->GetComponentGroups() : std::vector<OoMixtureGroup>{});
}

void ReadTraitsOfResponse(OoChunkFile& file, OoDesign& design, int i) {
  std::int16_t factorial = 0;
  std::int16_t slack = -1;
  std::int16_t kind = 0;
  std::int16_t userModel = 0;
  file.ReadShort(NumberedTag("p", i), factorial, design.IsFactorialFamily() ? 1 : 0);
  file.ReadShort(NumberedTag("s", i), slack, -1);
  // The default depends on the factorial leaf, so that one has to be read first: with p at 1 and
  // no t leaf the kind is factorial, with p at 0 it is the design's family.
  file.ReadShort(NumberedTag("t", i), kind, AsShort(factorial != 0 ? kModelKindFactorial : design.GetAnalysisFamily()));
  file.ReadShort(NumberedTag("u", i), userModel, 0);
  CheckRange(kind, kModelKindPolynomial, kModelKindSlack);
  const int components = design.GetComponentCount(true);
  // An out-of-range slack is pulled into range instead of refused: with 3 components, -7 becomes
  // -1 and 5 becomes 2. With no components, 0 becomes -1, meaning none.
  if (slack < 0) slack = -1;
  if (slack >= components) slack = AsShort(components - 1);
  // The factorial leaf overrules a conflicting kind. With p at 0, a factorial kind turns
  // polynomial even if a slack is set; another kind turns into the slack kind when there is a
  // slack. With p nonzero the kind stays as read.
  if (factorial == 0) {
    if (kind == kModelKindFactorial)
      kind = kModelKindPolynomial;
    else if (slack != -1)
      kind = kModelKindSlack;
  }

  OoResponse& response = *design.GetResponse(i);
  // The traits object has to be set first, as the calls below go through response.traits.
  response.SetAnalysisTraits(*design.MakeAnalysisTraits(kind, slack));
  response.traits->SetUseStoredDesignModel(userModel != 0);
  std::vector<OoMixtureGroup> groups;
  ReadMixtureGroups(file, NumberedTag("m", i), groups, design);
  response.traits->SetComponentGroups(groups);
  // ReadMixtureGroups keeps just the groups whose flag is clear, so this is true exactly when the
  // list is not empty.
  response.traits->SetHasFreeGroups(
      std::any_of(groups.begin(), groups.end(), [](const OoMixtureGroup& g) { return !g.totalIsFactor; }));
}

}  // namespace

bool HasStdErrorCriteria(const OoChunkFile& file) { return file.GetFormatVersion() >= 8; }

// ---------------------------------------------------------------- optimization

void WriteCriterion(OoChunkFile& file, const OoChunkTag& tag, const OoDesign& design, int kind, int index) {
  // A missing criterion still gets a complete chunk, filled from a default goal, so the numbering
  // and the count in "size" hold without gaps.
  const OoOptiCriterion* criterion = FindCriterion(design, kind, index);
  const OoOptiGoal defaultGoal;
  const OoOptiGoal& goal = criterion != nullptr ? criterion->GetDisplayGoal() : defaultGoal;
  OpenForWrite(file, tag);
  file.WriteShort("mtyp", AsShort(kind));
  file.WriteShort("omid", AsShort(index));
  file.WriteShort("omfu", criterion != nullptr ? 0 : 1);
  if (goal.UsesInterval() || goal.GetSecondIntervalFlag() != 0) {
    file.WriteShort("omui", goal.UsesInterval() ? 1 : 0);
    file.WriteShort("omin", AsShort(goal.GetIntervalType()));
    file.WriteDouble("omal", goal.GetAlpha());
    file.WriteDouble("ompp", goal.GetToleranceProportion());
  } else {
    // The 0 in omin tells ReadCriterion to skip omal and ompp, which are not written in this
    // branch.
    file.WriteShort("omui", 0);
    file.WriteShort("omin", 0);
  }
  file.WriteShort("goal", AsShort(goal.GetKind()));
  file.WriteShort("gtyp", AsShort(goal.IsNumeric()));
  file.WriteDouble("gval", goal.GetGoalValue());
  file.WriteDouble("glow", goal.GetLimits().low);
  file.WriteDouble("ghig", goal.GetLimits().high);
  file.WriteDouble("wgt1", goal.GetWeights().first);
  file.WriteDouble("wgt2", goal.GetWeights().second);
  file.WriteDouble("olow", goal.GetOverlayLimits().low);
  file.WriteDouble("ohig", goal.GetOverlayLimits().high);
  file.WriteShort("impo", AsShort(goal.GetImportance()));
  file.WriteShort("fcod", AsShort(goal.GetCoding()));
  file.WriteShort("rsca", AsShort(goal.UsesOriginalScale()));
  file.WriteBool("rest", goal.GetRestrictDiscrete());
  file.CloseChunk();
}

void WriteOptimization(OoChunkFile& file, const OoDesign& design) {
  const int factors = design.GetFactorCount(true);
  const int responses = design.GetResponseCount();
  // These two checks also bound the sum below: at most 4 * 32767 = 131068, which cannot overflow a
  // 32-bit int.
  if (factors > kMaxRecords) throw std::length_error("Too many Factors.");
  if (responses > kMaxRecords) throw std::length_error("Too many responses.");
  const int perResponse = HasStdErrorCriteria(file) ? 3 : 2;
  // The count is a short: more criteria could not be read back.
  if (factors + perResponse * responses > kMaxRecords) throw std::length_error("Too many responses.");
  OpenForWrite(file, "OPTI");
  OpenForWrite(file, "MODL");
  file.WriteShort("size", AsShort(factors + perResponse * responses));
  // One running number covers all criteria. With 4 factors, 2 responses and 3 criteria per
  // response, factors take 0 to 3, the first response 4 to 6 and the second 7 to 9, so "size" is
  // 13 for the 4 + 3 * 2 = 10 chunks only if miscounted; it is 10.
  int n = 0;
  for (int i = 0; i < factors; ++i) WriteCriterion(file, NumberedTag("M", n++), design, kCriterionFactor, i);
  for (int r = 0; r < responses; ++r) {
    const int id = design.GetResponseId(r);
    WriteCriterion(file, NumberedTag("M", n++), design, kCriterionResponse, id);
    WriteCriterion(file, NumberedTag("M", n++), design, kCriterionPoe, id);
    if (perResponse == 3) WriteCriterion(file, NumberedTag("M", n++), design, kCriterionStdError, id);
  }
  file.CloseChunk();
  file.CloseChunk();
}

// The kind, index and omfu are assigned after the range checks, so a throw there leaves them as
// they were. The goal's interval settings are set earlier and may already have changed.
bool ReadCriterion(OoChunkFile& file, const OoChunkTag& tag, int& kind, int& index, int& omfu, OoOptiGoal& goal) {
  OoChunkEntry chunk;
  chunk.tag = tag;
  if (!file.OpenChunk(chunk)) return false;
  // In order: mtyp, omid, omfu, omui, omin. The -1 for a missing omid makes ReadOptimization use
  // the chunk's position as the index.
  std::int16_t shorts[5] = {0, -1, 0, 0, 0};
  file.ReadShort("mtyp", shorts[0], 0);
  file.ReadShort("omid", shorts[1], -1);
  file.ReadShort("omfu", shorts[2], 0);
  file.ReadShort("omui", shorts[3], 0);
  file.ReadShort("omin", shorts[4], 0);
  goal.SetIntervalFlag(shorts[3]);
  goal.SetIntervalType(shorts[4]);
  // The second flag follows from the interval type, not from omui: with omui 0 and omin 2 it is 1,
  // and WriteCriterion then writes the interval leaves again.
  goal.SetSecondIntervalFlag(shorts[4] != 0 ? 1 : 0);
  if (shorts[4] != 0) {
    double alpha = 0.0;
    double proportion = 0.0;
    file.ReadDouble("omal", alpha);
    file.ReadDouble("ompp", proportion);
    goal.SetAlpha(alpha);
    goal.SetToleranceProportion(proportion);
  }
  std::int16_t goalKind = 0;
  std::int16_t numeric = 0;
  double values[7] = {};
  file.ReadShort("goal", goalKind);
  file.ReadShort("gtyp", numeric);
  file.ReadDouble("gval", values[0]);
  file.ReadDouble("glow", values[1]);
  file.ReadDouble("ghig", values[2]);
  file.ReadDouble("wgt1", values[3]);
  file.ReadDouble("wgt2", values[4]);
  file.ReadDouble("olow", values[5]);
  file.ReadDouble("ohig", values[6]);
  std::int16_t importance = 0;
  std::int16_t coding = 1;
  std::int16_t scale = 1;
  bool restrict = false;
  file.ReadShort("impo", importance);
  file.ReadShort("fcod", coding, 1);
  file.ReadShort("rsca", scale, 1);
  file.ReadBool("rest", restrict);
  file.CloseChunk();

  CheckRange(shorts[0], kCriterionFactor, kCriterionInterval);
  CheckRange(goalKind, kGoalNone, kGoalCpk);
  CheckRange(coding, kCodingActual, kCodingCount - 1);
  kind = shorts[0];
  index = shorts[1];
  omfu = shorts[2];
  goal.SetKind(goalKind);
  goal.SetNumeric(numeric);
  goal.SetTargetValue(values[0]);
  goal.SetLimits(values[1], values[2]);
  goal.SetWeights(values[3], values[4]);
  goal.SetOverlayLimits(values[5], values[6]);
  goal.SetImportance(importance);
  goal.SetCoding(coding);
  goal.SetScale(scale);
  goal.SetRestrictDiscrete(restrict);
  return true;
}

void ReadOptimization(OoChunkFile& file, OoDesign& design) {
  // The design must already have an optimization object; the pointer is dereferenced unchecked.
  // Rebuilding comes before the chunk is looked for, so the early returns leave default goals
  // behind.
  OoOptimization& optimization = *design.GetOptimization();
  optimization.RebuildCriteria(true);
  OoChunkEntry opti;
  opti.tag = "OPTI";
  if (!file.OpenChunk(opti)) return;
  OoChunkEntry modl;
  modl.tag = "MODL";
  if (!file.OpenChunk(modl)) {
    file.CloseChunk();
    return;
  }
  const int factors = design.GetFactorCount(true);
  const int responses = design.GetResponseCount();
  const int expected = factors + (HasStdErrorCriteria(file) ? 3 : 2) * responses;
  const int count = ReadChildCount(file, modl);
  // A match means one chunk for each factor, held-constant ones included. For 3 factors and 2
  // responses, format 8 expects 3 + 3 * 2 = 9 chunks and earlier formats 3 + 2 * 2 = 7.
  const bool countsMatch = count == expected;

  // One goal serves every chunk: one without an interval keeps the alpha and
  // proportion of the chunk before it.
  OoOptiGoal goal;
  int position = 0;
  int skipped = 0;
  int lastKind = kCriterionFactor;
  for (int i = 0; i < count; ++i, ++position) {
    int kind = 0;
    int index = 0;
    int omfu = 0;
    if (!ReadCriterion(file, NumberedTag("M", i), kind, index, omfu, goal)) throw XFileError(XFileError::kReadError);
    // A change of kind restarts the position at 0. For the leading run of factor chunks the
    // position therefore equals i and can serve to look up the factor.
    if (i == 0)
      lastKind = kind;
    else if (kind != lastKind)
      position = 0;
    if (index < 0) index = position;
    if (kind == kCriterionFactor) {
      // Factor criteria go by position: a chunk past the factors has none.
      if (position >= factors) continue;
      const OoFactor& factor = *design.GetFactor(position);
      // When the counts differ, a chunk at a held-constant factor's position is passed over and
      // later factor indexes move up by the number passed: after one such factor, a stored index
      // of 1 becomes 2. When they match, goals of held-constant factors are set like the others.
      if (factor.IsHeldConstant()) {
        ++skipped;
        if (!countsMatch) continue;
      } else if (!countsMatch) {
        index += skipped;
      }
      FitGoalToFactor(factor, goal);
    }
    // The kind to compare with moves on only when the criterion was set.
    if (optimization.SetCriterionActive(kind, index, omfu != 0, goal)) lastKind = kind;
  }
  file.CloseChunk();
  file.CloseChunk();
}

// ---------------------------------------------------------------- mixture groups

void WriteMixtureGroups(OoChunkFile& file, const OoChunkTag& tag, const std::vector<OoMixtureGroup>& groups) {
  OpenForWrite(file, tag);
  // The count precedes the groups, so it is taken in a pass of its own with the same test as the
  // loop: of 3 groups with one flagged, "size" is 2.
  const auto kept =
      std::count_if(groups.begin(), groups.end(), [](const OoMixtureGroup& g) { return !g.totalIsFactor; });
  file.WriteShort("size", AsShort(static_cast<int>(kept)));
  for (const OoMixtureGroup& group : groups) {
    if (group.totalIsFactor) continue;
    if (group.components.size() > static_cast<std::size_t>(kMaxRecords))
      throw std::length_error("Too many components.");
    file.WriteShort("size", AsShort(static_cast<int>(group.components.size())));
    for (std::size_t k = 0; k < group.components.size(); ++k) {
      file.WriteShort(NumberedTag("mc", static_cast<int>(k), 2), AsShort(group.components[k]));
      // The coefficient list may be shorter than the component list: with 3 components and 2
      // coefficients, the third is written as 1.
      file.WriteDouble("mcof", k < group.coefficients.size() ? group.coefficients[k] : 1.0);
    }
    file.WriteDouble("mtot", group.total);
    file.WriteShort("mslk", AsShort(group.majorComponent));
    // Flagged groups were skipped above, so the drop flag of a written group is 0.
    file.WriteShort("meqc", 0);
    file.WriteInt("mord", group.modelOrder);
  }
  file.CloseChunk();
}

void ReadMixtureGroups(OoChunkFile& file, const OoChunkTag& tag, std::vector<OoMixtureGroup>& groups,
                       const OoDesign& design) {
  OoChunkEntry chunk;
  chunk.tag = tag;
  if (!file.OpenChunk(chunk)) return;
  // Forward search has to be on before the first "size" is read: that one is the group count, and
  // the later leaves of the same tag are component counts.
  const ForwardSearchScope forward(file);
  std::int16_t count = 0;
  file.ReadShort("size", count);
  if (count < 0) throw XFileError(XFileError::kReadError);
  if (count > design.GetComponentCount(true)) throw XFileError(XFileError::kRangeError);
  CheckChildCount(file, chunk, count);
  const int factorCount = design.GetFactorCount(true);
  // Groups collect in a local list that replaces the caller's at the end, so a throw midway leaves
  // the caller's list unchanged. The result can be shorter than the stored count, as flagged
  // groups are read through and left out.
  std::vector<OoMixtureGroup> read;
  for (int g = 0; g < count; ++g) {
    OoMixtureGroup group = ReadMixtureGroup(file, chunk, factorCount);
    if (!group.totalIsFactor) read.push_back(std::move(group));
  }
  groups = std::move(read);
  file.CloseChunk();
}

// ---------------------------------------------------------------- response traits

void WriteResponseTraits(OoChunkFile& file, const OoDesign& design) {
  if (design.GetResponseCount() > kMaxRecords) throw std::length_error("Too many responses.");
  OpenForWrite(file, "RTRT");
  for (int i = 0; i < design.GetResponseCount(); ++i) WriteTraitsOfResponse(file, design, i);
  file.CloseChunk();
}

void ReadResponseTraits(OoChunkFile& file, OoDesign& design) {
  OoChunkEntry chunk;
  chunk.tag = "RTRT";
  if (!file.OpenChunk(chunk)) {
    for (int i = 0; i < design.GetResponseCount(); ++i)
      design.GetResponse(i)->SetAnalysisTraits(*design.MakeAnalysisTraits(design.GetAnalysisFamily(), -1));
    return;
  }
  // The chunk holds no response count, so the design's count drives the loop, and a response
  // without leaves gets the defaults.
  for (int i = 0; i < design.GetResponseCount(); ++i) ReadTraitsOfResponse(file, design, i);
  file.CloseChunk();
}
