// The builder mixin: the design steps a builder performs on the design being
// built.
#include "builders/driver/OoDesignBuilder.h"

#include "builders/driver/BuildDriver.h"
#include "builders/driver/OoBuildContext.h"
#include "design/steps/DesignRandomization.h"
#include "design/object/OoDesign.h"
#include "design/object/OoDesignDictionary.h"
#include "design/tables/OoFactorTable.h"
#include "design/object/SpacePointTypes.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/text/MessageIds.h"
#include "foundation/text/StringUtils.h"
#include "model/space/OoAnalysisTraits.h"
#include "design/points/OoPointSet.h"

#include "foundation/values/MissingValues.h"
#include "foundation/runtime/OoTaskProgress.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <numeric>
#include <stdexcept>

namespace {

// Values below this magnitude are stored as 0.
constexpr double kZeroSnap = 3e-12;
// Randomization level of a block (RandomizeRuns).
constexpr int kBlockLevel = 3;

// Clears rounding residue: 1e-13 becomes 0, while 1e-11 is kept. Callers test for a missing value
// first and pass it on unchanged.
double SnapZero(double value) { return std::fabs(value) < kZeroSnap ? 0.0 : value; }

// The kind a factor takes in the point-type assignment: 1 numeric (a
// discrete categoric factor counts), 2 and 3 the mixtures; -1 no part.
int PointTypeKind(const OoFactor& factor) {
  if (factor.kind == kFactorCategoric) return factor.IsDiscrete() ? kFactorNumeric : -1;
  if (factor.kind == kFactorNumeric || IsMixtureType(factor.kind)) return factor.kind;
  return -1;
}

// The space of each factor kind in the point-type assignment: its factors,
// dimension (a group of q components spans q - 1), reference values and
// coded constraints over the kind's own coordinates.
struct KindSpaces {
  // The arrays are indexed by factor kind. Within one kind, the factor list fixes the coordinate
  // order that the reference values and the constraint coefficients follow, so position p means
  // the same factor in all three.
  std::array<std::vector<int>, 4> factors;
  std::array<int, 4> dimensions{};
  std::array<OoFloatArray, 4> referenceValues;
  std::array<std::vector<OoConstraint>, 4> constraints;
};

// Factors of kind -1 enter no list. A mixture of three components gets dimension 2, because the
// third share follows from the other two; three numeric factors get dimension 3.
void FindFactorsAndDimensions(const OoDesign& design, KindSpaces& spaces) {
  for (int i = 0; i < design.GetFactorCount(); ++i) {
    const int kind = PointTypeKind(*design.GetFactor(i));
    if (kind >= 0) spaces.factors[static_cast<std::size_t>(kind)].push_back(i);
  }
  for (int kind = 0; kind < 4; ++kind) {
    int d = static_cast<int>(spaces.factors[static_cast<std::size_t>(kind)].size());
    if (IsMixtureType(kind) && d > 0) --d;
    spaces.dimensions[static_cast<std::size_t>(kind)] = d;
  }
}

// Needs the factor lists to be filled. If the design returns a reference point shorter than its
// factor count, the values stay empty, and ClassifyByBoundaries then has nothing to compare with
// and leaves atReference true.
void FindReferenceValues(OoDesign& design, KindSpaces& spaces) {
  OoFloatArray reference;
  design.GetReferencePoint(reference, true);
  if (static_cast<int>(reference.size()) >= design.GetFactorCount())
    for (int kind = 0; kind < 4; ++kind)
      for (int f : spaces.factors[static_cast<std::size_t>(kind)])
        spaces.referenceValues[static_cast<std::size_t>(kind)].push_back(reference[static_cast<std::size_t>(f)]);
}

// The coded constraints split by kind, over the kind's own coordinates.
void SplitConstraintsByKind(OoDesign& design, KindSpaces& spaces) {
  const int factorCount = design.GetFactorCount();
  std::vector<OoConstraint> actual(design.GetConstraintList().begin(), design.GetConstraintList().end());
  // Outside a combined study the factor bounds join the list as constraints, so that a point at a
  // factor's low or high value counts as lying on a boundary.
  if (design.studyType != kStudyCombined) design.AddFactorBoundConstraints(actual, true, true);
  OoConstraintList coded;
  design.CodeConstraints(actual, coded);
  // The factor lists turned round: the kind of each factor, or -1 for one that takes no part.
  std::vector<int> kindOf(static_cast<std::size_t>(factorCount), -1);
  for (int kind = 0; kind < 4; ++kind)
    for (int f : spaces.factors[static_cast<std::size_t>(kind)]) kindOf[static_cast<std::size_t>(f)] = kind;
  for (const OoConstraint& c : coded) {
    // A mixture group's sum holds at every blend: it tells no points apart.
    if (c.mIsMajorComponent) continue;
    // Once per kind it involves: a face over several factors of a kind is
    // still one face (counting it per factor would make every point on it a
    // vertex).
    std::array<bool, 4> entered{};
    for (int f = 0; f < factorCount; ++f) {
      const int kind = kindOf[static_cast<std::size_t>(f)];
      // A coefficient within the zero tolerance does not involve its factor in the constraint.
      if (kind < 0 || std::fabs(c.GetCoefficient(f)) <= kZeroSnap) continue;
      if (entered[static_cast<std::size_t>(kind)]) continue;
      entered[static_cast<std::size_t>(kind)] = true;
      // The part starts as a copy to keep what the constraint holds besides its coefficients,
      // which are then rebuilt in the kind's own order. For numeric factors 0 and 2, coefficients
      // (1, 5, 2) become (1, 2).
      OoConstraint part = c;
      const auto& list = spaces.factors[static_cast<std::size_t>(kind)];
      part.assign(list.size(), 0.0);
      for (std::size_t p = 0; p < list.size(); ++p) part[p] = c.GetCoefficient(list[p]);
      spaces.constraints[static_cast<std::size_t>(kind)].push_back(part);
    }
  }
}

KindSpaces MakeKindSpaces(OoDesign& design) {
  KindSpaces spaces;
  // This step goes first, since the two after it walk the factor lists it fills.
  FindFactorsAndDimensions(design, spaces);
  FindReferenceValues(design, spaces);
  SplitConstraintsByKind(design, spaces);
  return spaces;
}

// The point type in each kind's space from the boundaries the point lies on.
std::map<int, int> ClassifyByBoundaries(const OoFloatArray& point, const KindSpaces& spaces) {
  constexpr std::array<int, 4> kVisitOrder{kFactorCategoric, kFactorMixture, kFactorMixture2, kFactorNumeric};
  std::map<int, int> types;
  for (int kind : kVisitOrder) {
    const int d = spaces.dimensions[static_cast<std::size_t>(kind)];
    // A kind without factors, or a mixture of a single component, has no space to classify in and
    // gets no entry in the result.
    if (d <= 0) continue;
    OoFloatArray x;
    for (int f : spaces.factors[static_cast<std::size_t>(kind)]) x.push_back(point[static_cast<std::size_t>(f)]);
    int active = 0;
    for (const OoConstraint& c : spaces.constraints[static_cast<std::size_t>(kind)])
      if (c.IsOnBoundary(x)) ++active;
    // The more boundaries meet at a point, the lower the dimension of the face it lies on. In a
    // cube of three numeric factors (d = 3) with bounds at -1 and 1, (1, 1, 1) touches three and
    // is a vertex, (1, 1, 0) touches two and is an edge point, (1, 0, 0) touches one and stays a
    // plane point. (0, 0, 0) touches none and is compared with the reference values.
    int type = kPointPlane;
    if (active >= d) {
      type = kPointVertex;
    } else if (active == d - 1) {
      type = kPointEdge;
    } else if (active == 0) {
      const OoFloatArray& ref = spaces.referenceValues[static_cast<std::size_t>(kind)];
      bool atReference = true;
      if (!ref.empty())
        for (std::size_t p = 0; p < x.size(); ++p)
          if (!IsNearlyEqual(x[p], ref[p])) atReference = false;
      type = atReference ? kPointCenter : kPointInterior;
    }
    types[kind] = type;
  }
  return types;
}

}  // namespace

// ============================================================== BeginBuild

bool OoDesignBuilder::BeginBuild(OoBuildContext& context) {
  // The design comes from the context and is kept in mDesign, which the other builder methods
  // dereference without a check; a context without a design ends the build here.
  mDesign = context.CtxGetDesign();
  if (mDesign == nullptr) return false;
  const int total = context.GetTotalFactorCount();

  // The categoric level counts (and names) of the design as it was.
  std::vector<int> levelCounts;
  std::vector<OoStringArray> levelNames;
  // The design is resized to total factors below, so just the factors that exist both before and
  // after are noted.
  const int noted = std::min(mDesign->GetFactorCount(), total);
  for (int i = 0; i < noted; ++i) {
    const OoFactor& f = *mDesign->GetFactor(i);
    const bool categoric = f.kind == kFactorCategoric;
    // The 0 keeps the position of a non-categoric factor, so that the index still matches the
    // factor; the restoring loop skips it.
    levelCounts.push_back(categoric ? f.GetLevelCount() : 0);
    OoStringArray names;
    if (categoric)
      for (int l = 0; l < f.levels.Count(); ++l) names.push_back(f.levels.LabelAt(l));
    levelNames.push_back(names);
  }

  // From here on the old factors are gone, which is why the level counts and names were copied
  // above.
  mDesign->Clear();
  mDesign->SetSize(total, context.CtxGetResponseCount());
  context.SetBuilderSetUp(true);

  DesignBuilderInterface& builder = context.FindBuilder();
  if (builder.AllFactorsCategoric()) {
    // A builder that takes categoric factors throughout gets the user's levels back. Factors that
    // were not categoric, or had fewer than two levels, stay as SetSize made them.
    for (int i = 0; i < static_cast<int>(levelCounts.size()); ++i)
      if (levelCounts[static_cast<std::size_t>(i)] > 1)
        mDesign->GetFactor(i)->MakeCategoricNamed(levelCounts[static_cast<std::size_t>(i)],
                                                  levelNames[static_cast<std::size_t>(i)]);
  } else {
    // Here the noted levels are not used: numeric factors start from the coded range -1 to 1 and
    // categoric ones from two levels.
    for (int i = 0; i < mDesign->GetFactorCount(); ++i) {
      OoFactor& f = *mDesign->GetFactor(i);
      if (f.kind == kFactorNumeric)
        f.SetNumericRange(-1.0, 1.0);
      else if (f.kind == kFactorCategoric)
        f.MakeTwoLevelCategoric();
    }
    // A context may have no factor table; the layout step is then left out. The kinds now visible
    // are collected first, so that the new layout shows the same ones.
    if (OoFactorTable* table = context.GetFactorTable()) {
      std::map<int, int> shown;
      for (int kind = kFactorCategoric; kind <= kFactorMixture2; ++kind)
        if (table->IsKindShown(kind)) shown[kind] = 1;
      table->SetLayout(builder.AcceptsCategoricFactors() ? kFactorTableMixedRange : kFactorTableKinds, shown,
                       table->HasChangeColumn());
    }
  }
  return BuildDesign(context);
}

// ============================================================== point types

void OoDesignBuilder::AssignPointTypesSimple() {
  OoFloatArray point;
  for (int row = 0; row < mDesign->GetRunCount(); ++row) {
    mDesign->GetRunPoint(point, row);
    // The point is classified as a whole and stored under the mixture kind alone; any other kinds
    // get no entry.
    mDesign->GetRun(row).SetPointTypes({{kFactorMixture, ClassifyMixturePoint(point)}});
  }
}

// Looks each run up in the known points first and falls back on the boundaries. Returns false if
// the user cancels; the rows handled until then keep the ids and types already written.
bool AssignPointTypes(OoDesignBuilder& builder, const OoPointSet& knownPoints, int firstRow) {
  OoDesign& design = *builder.GetDesign();
  // Built once for all rows: the loop writes design ids and point types, not the factors or
  // constraints the spaces are made from.
  const KindSpaces spaces = MakeKindSpaces(design);

  // Every row from the first, while the display goes on.
  const int rows = design.GetRunCount();
  OoTaskProgressUI progress(static_cast<double>(std::max(firstRow, 0)), static_cast<double>(std::max(rows, 1)), true);
  progress.SetText("Assigning Point Types");
  OoFloatArray point;
  for (int row = std::max(firstRow, 0); row < rows; ++row) {
    if (!progress.SetValue(row) || progress.IsCancelled()) return false;
    design.GetRunPoint(point, row);
    std::map<int, int> types;
    const int known = knownPoints.FindPoint(point);
    if (known >= 0)
      types = knownPoints.FindPointTypes(point);
    else
      types = {{knownPoints.GetSpaceKind(), kPointUnclassified}};
    // The first entry decides for the whole map: if it is unclassified, all kinds are worked out
    // afresh from the boundaries.
    if (types.empty() || types.begin()->second == kPointUnclassified) types = ClassifyByBoundaries(point, spaces);
    // Reached when no kind has a space, as in a design of plain categoric factors, so that the run
    // still gets an entry.
    if (types.empty()) types = {{0, kPointUnclassified}};
    builder.SetDesignId(row, design.FindRunWithPoint(point, row));
    builder.SetSpacePointTypes(row, types);
  }
  return true;
}

// ============================================================== crossing

bool OoDesignBuilder::CrossWithCategoricFactors(int n, const std::vector<OoStringArray>& levels,
                                                const OoStringArray& names, const OoStringArray& units) {
  // Appends n categoric factors and repeats the existing runs for each combination of their
  // levels. A false return does not undo the inserted factors.
  if (n <= 0) return true;
  OoDesign& design = *mDesign;
  const int oldFactors = design.GetFactorCount();
  std::vector<int> counts;
  for (int j = 0; j < n; ++j) {
    // There must be a level list for each of the n factors, or at() throws; names and units may be
    // shorter, and the factors beyond their end keep the defaults.
    const OoStringArray& list = levels.at(static_cast<std::size_t>(j));
    const int f = design.GetFactorCount();
    design.InsertFactors(f, 1);
    OoFactor& factor = *design.GetFactor(f);
    if (static_cast<std::size_t>(j) < names.size()) factor.name = names[static_cast<std::size_t>(j)];
    if (static_cast<std::size_t>(j) < units.size()) factor.units = units[static_cast<std::size_t>(j)];
    factor.MakeCategoricNamed(static_cast<int>(list.size()), list);
    // The existing runs take level 0 of each new factor, which makes them combination 0 of the
    // crossing.
    factor.RunValues().assign(static_cast<std::size_t>(design.GetRunCount()), 0.0);
    counts.push_back(static_cast<int>(list.size()));
  }
  design.PrepareAllAnalyses();

  // Checking after each factor keeps the product within 64 bits: it is at most INT_MAX before the
  // next int count is multiplied in. This exit shows no message.
  long long product = 1;
  for (int c : counts) {
    product *= std::max(c, 0);
    if (product > INT_MAX) return false;
  }
  const long long r = design.GetRunCount();
  // Both operands fit in an int, so the 64-bit product cannot overflow.
  const long long total = r * product;
  if (total > kMaxCrossedRows) {
    QueueMessage(kMsgTooManyRows, static_cast<unsigned>(std::min<long long>(total, UINT_MAX)),
                 static_cast<int>(kMaxCrossedRows), "Reduce the number of Factorial Factors and/or Levels.");
    ShowQueuedError();
    return false;
  }
  // One combination is already in place. An empty level list makes the product 0 and ends here
  // too, which also keeps the modulo below from dividing by zero.
  if (product <= 1 || r == 0) return true;

  // With r = 8 runs and 6 combinations, 40 rows are added behind the first 8.
  design.InsertRuns(static_cast<int>(r), static_cast<int>(total - r), false);
  OoFactor& block = *design.GetBlockFactor();
  for (long long combination = 1; combination < product; ++combination) {
    const long long start = combination * r;
    for (long long i = 0; i < r; ++i) {
      const auto from = static_cast<std::size_t>(i);
      const auto to = static_cast<std::size_t>(start + i);
      for (int f = 0; f < oldFactors; ++f) {
        OoFloatArray& values = design.GetFactor(f)->RunValues();
        // A missing value is copied as it is, and the zero snap is applied to real values alone.
        values[to] = IsMissing(values[from]) ? values[from] : SnapZero(values[from]);
      }
      // Copies stay in the block of their source run; the size test covers a block column with no
      // entry for the row.
      if (block.RunValues().size() > to) block.RunValues()[to] = block.RunValues()[from];
    }
    // The combination number is read as a number with mixed bases, the first new factor changing
    // fastest. With counts 2 and 3, combination 5 gives 5 % 2 = 1, leaves 5 / 2 = 2, and 2 % 3 =
    // 2: levels 1 and 2 for the whole copy.
    long long rest = combination;
    for (int j = 0; j < n; ++j) {
      const int level = static_cast<int>(rest % counts[static_cast<std::size_t>(j)]);
      rest /= counts[static_cast<std::size_t>(j)];
      OoFloatArray& values = design.GetFactor(oldFactors + j)->RunValues();
      for (long long i = 0; i < r; ++i) values[static_cast<std::size_t>(start + i)] = level;
    }
  }
  return true;
}

// Brings two-level columns to one coding: categoric factors to 0 and 1, the others to -1 and 1.
// Design ids must be set before, because a 0 in a run with id 0 is taken for a centre value and
// kept. A second pass changes nothing more.
void OoDesignBuilder::NormalizeTwoLevelCodes() {
  OoDesign& design = *mDesign;
  for (int f = 0; f < design.GetFactorCount(); ++f) {
    OoFactor& factor = *design.GetFactor(f);
    OoFloatArray& values = factor.RunValues();
    const bool categoric = factor.kind == kFactorCategoric;
    for (int row = 0; row < design.GetRunCount() && static_cast<std::size_t>(row) < values.size(); ++row) {
      double& v = values[static_cast<std::size_t>(row)];
      if (categoric) {
        if (v == -1.0) v = 0.0;
      } else if (v == 0.0 && design.GetDesignId(row) != 0) {
        v = -1.0;
      }
    }
  }
}

// Blocks are counted from 0, so the old count is the index of the new block: with two blocks, 0
// and 1, it returns 2.
int OoDesignBuilder::AddBlock() {
  const int before = mDesign->GetBlockCount();
  mDesign->SetBlockCount(before + 1);
  return before;
}

// Sets the study type and brings the analysis traits of the design and its responses into line
// with it. Slack component and mixture groups are read from the design here, so they should be set
// first.
void OoDesignBuilder::SetStudyType(int studyType, int splitPlotKind) {
  OoDesign& design = *mDesign;
  design.studyType = studyType;
  design.randomizationKind = splitPlotKind;
  const int kind = studyType == kStudyFactorial         ? kModelKindFactorial
                   : studyType == kStudyResponseSurface ? kModelKindPolynomial
                                                        : kModelKindScheffe;
  std::shared_ptr<OoAnalysisTraits> traits = design.MakeAnalysisTraits(kind, design.slackComponent);
  traits->SetComponentGroups(design.GetMixtureGroups());
  const int factorCount = traits->GetFactorCount(true);
  // The models of the factors the design had before name terms of factors it
  // may no longer have: the cached design models go, and each such response
  // starts again from the default model of the factors it has now.
  const auto factorsChanged = [factorCount](const OoAnalysisTraits* own) {
    return own != nullptr && own->GetFactorCount(true) != factorCount;
  };
  // Runs before the next loop, which gives the responses new traits and so removes the difference
  // this test looks for.
  for (int i = 0; i < design.GetResponseCount(); ++i)
    if (factorsChanged(design.GetResponse(i)->GetAnalysisTraits())) ClearModelCaches(false, false, false);
  for (int i = 0; i < design.GetResponseCount(); ++i) {
    OoResponse& response = *design.GetResponse(i);
    const OoAnalysisTraits* own = response.GetAnalysisTraits();
    // Noted before the traits are replaced, because the model reset below still depends on it.
    const bool changed = factorsChanged(own);
    // A response without traits gets them here but keeps its models, since factorsChanged is false
    // for a null pointer.
    if (own == nullptr || own->GetModelKind() != traits->GetModelKind() || changed)
      response.SetAnalysisTraitsOfKind(*traits, kind);
    if (changed) response.ResetModels();
  }
  design.SetAnalysisTraits(traits);
}

// ============================================================== forwarding

void OoDesignBuilder::SetSize(int factors, int responses) { mDesign->SetSize(factors, responses); }
void OoDesignBuilder::SetRunCount(int n) { mDesign->SetRunCount(n); }

void OoDesignBuilder::RemoveBlock(int block) {
  // The last remaining block is kept, whatever index is passed.
  if (mDesign->GetBlockCount() == 1) return;
  mDesign->RemoveBlock(block);
}

void OoDesignBuilder::InsertResponses(int index, int count) { mDesign->InsertResponses(index, count, true); }
void OoDesignBuilder::RemoveResponses(int index, int count) { mDesign->DeleteResponses(index, count, false); }
void OoDesignBuilder::InsertRuns(int index, int count) { mDesign->InsertRuns(index, count, true); }
void OoDesignBuilder::RemoveRuns(int index, int count) { mDesign->DeleteRuns(index, count); }
int OoDesignBuilder::GetFactorCount() const { return mDesign->GetFactorCount(); }
int OoDesignBuilder::GetRunCount() const { return mDesign->GetRunCount(); }

// Throws std::out_of_range for a row beyond the block column. The finite test also matters for the
// cast, as converting an infinity to int is undefined.
int OoDesignBuilder::GetRunBlock(int row) const {
  const double value = mDesign->GetBlockFactor()->RunValues().at(static_cast<std::size_t>(row));
  // A run whose block is not set lies in no block.
  if (IsMissing(value) || !std::isfinite(value)) return -1;
  return static_cast<int>(value);
}

// The design must hold a dictionary, for the pointer is dereferenced directly.
OoDesignDictionary& OoDesignBuilder::GetDictionary() const { return *mDesign->dictionary; }
double OoDesignBuilder::GetFactorHigh(int factor) const { return mDesign->GetFactor(factor)->high; }
double OoDesignBuilder::GetFactorLow(int factor) const { return mDesign->GetFactor(factor)->low; }
// Changes the stored bound alone; run values already in the column are not recoded.
void OoDesignBuilder::SetFactorHigh(int factor, double value) { mDesign->GetFactor(factor)->high = value; }
void OoDesignBuilder::SetFactorLow(int factor, double value) { mDesign->GetFactor(factor)->low = value; }
bool OoDesignBuilder::IsFactorHeldConstant(int factor) const { return mDesign->GetFactor(factor)->IsHeldConstant(); }
bool OoDesignBuilder::IsFactorCategoric(int factor) const {
  return mDesign->GetFactor(factor)->kind == kFactorCategoric;
}

double OoDesignBuilder::GetFactorValue(int factor, int row) const {
  return mDesign->GetFactor(factor)->RunValues().at(static_cast<std::size_t>(row));
}

void OoDesignBuilder::SetFactorValue(int factor, int row, double value) {
  // Mind the argument order: the builder takes factor then row, the design takes row then factor.
  mDesign->SetFactorValue(row, factor, IsMissing(value) ? value : SnapZero(value), true, true);
}

const std::vector<OoMixtureGroup>& OoDesignBuilder::GetMixtureGroups() const { return mDesign->GetMixtureGroups(); }
void OoDesignBuilder::SetMixtureGroups(const std::vector<OoMixtureGroup>& groups) { mDesign->SetMixtureGroups(groups); }
void OoDesignBuilder::SetMixtureTotal(double total) { mDesign->mixtureTotal = total; }

// Clears the total at the first component of each group. With groups of 3 and 2 components that
// means indices 0 and 3, counting the components group after group; without groups, index 0 stands
// for the single mixture.
void OoDesignBuilder::SetComponentTotals() {
  const std::vector<OoMixtureGroup>& groups = mDesign->GetMixtureGroups();
  if (groups.empty()) {
    mDesign->SetComponentTotal(0, kMissingValue);
    return;
  }
  int before = 0;
  // The loop runs over a copy, so that it stays valid even if setting a total alters the design's
  // own group list.
  const std::vector<OoMixtureGroup> copy = groups;
  for (const OoMixtureGroup& group : copy) {
    mDesign->SetComponentTotal(before, kMissingValue);
    before += static_cast<int>(group.components.size());
  }
}

// Stored in two places: the current traits, if there are any, and the design, from which
// SetStudyType reads it when it makes new traits.
void OoDesignBuilder::SetSlackComponent(int index) {
  if (OoAnalysisTraits* traits = mDesign->GetAnalysisTraits()) traits->SetSlackComponent(index);
  mDesign->slackComponent = index;
}

void OoDesignBuilder::SetDesignType(int type) { mDesign->designType = type; }

void OoDesignBuilder::SetDesignConstraints(const std::vector<OoConstraint>& list) { mDesign->SetConstraints(list); }
void OoDesignBuilder::SetReferencePoint(const OoFloatArray& point) { mDesign->SetReferencePoint(point); }
void OoDesignBuilder::SetModel(const OoUserModel& model) { mDesign->SetUserModel(model); }
void OoDesignBuilder::SetBlockCount(int n) { mDesign->SetBlockCount(n); }
void OoDesignBuilder::SetRunBlock(int row, int block) { mDesign->SetRunBlock(row, block); }
void OoDesignBuilder::SetRunGroup(int row, int group) { mDesign->SetRunGroup(row, group); }
void OoDesignBuilder::SetDesignId(int row, int id) { mDesign->SetDesignId(row, id); }
void OoDesignBuilder::SetBuildPointType(int row, int type) { mDesign->SetBuildPointType(row, type); }

void OoDesignBuilder::SetSpacePointTypes(int row, const std::map<int, int>& types) {
  // A bad row is stopped here, before GetRun is asked for it.
  if (row < 0 || row >= mDesign->GetRunCount()) throw std::out_of_range("invalid vector<T> subscript");
  mDesign->GetRun(row).SetPointTypes(types);
}

void OoDesignBuilder::GetSpacePointTypes(std::map<int, int>& out, int row) const {
  mDesign->GetSpacePointTypes(out, row);
}

int OoDesignBuilder::FindRunWithPoint(const OoFloatArray& point, int rows) const {
  return mDesign->FindRunWithPoint(point, rows);
}

void OoDesignBuilder::CheckMixtureConstraints() { mDesign->CheckMixtureConstraints(); }
void OoDesignBuilder::PrepareAllAnalyses() { mDesign->PrepareAllAnalyses(); }
// The leading :: selects the free function; the plain name would find this member and not fit the
// arguments. The same goes for AssignDesignIds.
void OoDesignBuilder::RandomizeRuns(int block) { ::RandomizeRuns(*mDesign, block, kBlockLevel); }
void OoDesignBuilder::AssignDesignIds() { ::AssignDesignIds(*mDesign); }

// Renumbers the run order so that blocks follow one another, keeping the order within each block;
// the rows themselves do not move. Rows in blocks 1, 0, 1, 0 with run orders 0, 1, 2, 3 end with
// orders 2, 0, 3, 1.
void OoDesignBuilder::SortRunsByBlock() {
  OoDesign& design = *mDesign;
  const int n = design.GetRunCount();
  std::vector<int> rows(static_cast<std::size_t>(n));
  std::iota(rows.begin(), rows.end(), 0);
  const OoFloatArray& blocks = design.GetBlockFactor()->RunValues();
  // A run with no block value sorts along with block 0.
  auto blockOf = [&](int row) {
    return static_cast<std::size_t>(row) < blocks.size() && !IsMissing(blocks[static_cast<std::size_t>(row)])
               ? blocks[static_cast<std::size_t>(row)]
               : 0.0;
  };
  std::stable_sort(rows.begin(), rows.end(), [&](int a, int b) {
    if (blockOf(a) != blockOf(b)) return blockOf(a) < blockOf(b);
    return design.GetRunOrder(a) < design.GetRunOrder(b);
  });
  // Written after the sort has finished, because the comparison reads the run orders that change
  // here.
  for (int k = 0; k < n; ++k) design.SetRunOrder(rows[static_cast<std::size_t>(k)], k);
}

// ============================================================== centre runs

int AddCenterRuns(OoDesignBuilder& builder, int row, int blocks, int perBlock, int combinations, bool markCenter,
                  OoTaskProgress* progress) {
  // The cast comes first so that the multiplication is done in double and cannot overflow an int.
  const double total = static_cast<double>(combinations) * blocks * perBlock;
  const std::map<int, int> center = {{0, kPointCenter}};
  int written = 0;
  for (int b = 0; b < blocks; ++b) {
    for (int point = 0; point < perBlock; ++point) {
      // Rows are filled, not inserted: the caller must have made room, and writing stops at the
      // last run even if points are left over.
      for (int w = 0; w < combinations && row < builder.GetRunCount(); ++w) {
        // Progress is given as a fraction from 0 upwards, so the caller's progress object should
        // span 0 to 1.
        if (progress != nullptr) progress->SetValue(written++ / total);
        // Id 0 marks a centre run, which is what makes NormalizeTwoLevelCodes leave its zeros
        // alone.
        builder.SetDesignId(row, 0);
        builder.SetRunBlock(row, b);
        int categoric = 0;
        for (int f = 0; f < builder.GetFactorCount(); ++f) {
          // Each categoric factor takes one bit of w, the first one the lowest. With two such
          // factors, w = 2 gives levels 0 and 1, and four combinations cover all pairs of two
          // levels.
          if (builder.IsFactorCategoric(f))
            builder.SetFactorValue(f, row, ((w >> categoric++) & 1) ? 1.0 : 0.0);
          else
            builder.SetFactorValue(f, row, 0.0);
        }
        if (markCenter) builder.SetSpacePointTypes(row, center);
        ++row;
      }
    }
  }
  // The row after the last one written, so that a caller can go on filling from there.
  return row;
}
