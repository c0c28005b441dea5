/*
 * Answers questions about the factors a model is built on and about how its terms spread over the
 * columns of the model matrix. Factor data comes from the bound design when there is one,
 * otherwise from a shared read-only list, and GetFactor makes that choice for the methods that
 * read a single factor. The column methods share one layout (intercept, blocks, groups placed
 * before, terms, groups placed after), so results are comparable only when they were asked for
 * with the same flags and counts. A space without a design serves factor questions, but whatever
 * needs the block factor throws.
 */
#include "model/space/OoModelSpace.h"

#include "design/object/OoDesign.h"
#include "factors/response/OoPreanalysis.h"
#include "factors/factor/FactorLetters.h"
#include "factors/factor/OoFactor.h"
#include "factors/factor/OoFactorInfo.h"
#include "foundation/values/MissingValues.h"
#include "foundation/text/StringUtils.h"
#include "model/terms/OoFactorKinds.h"
#include "model/terms/OoModelTerm.h"
#include "model/functions/OoUserModel.h"
#include "preferences/groups/OoMathPrefs.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <stdexcept>

namespace {

// Below this sum of inverse corrections ConvertPoint treats the offset as absent and leaves the
// converted values unscaled.
constexpr double kSmallValue = 3e-12;

void ThrowNullDesign() { throw std::runtime_error("Null design."); }

// The term is the intercept: one monomial, every exponent zero.
bool IsInterceptTerm(const OoModelTerm& term) {
  return term.GetMonomialCount() == 1 && term.GetMonomials().begin()->IsConstant();
}

// The model has no terms or its first term is the intercept.
bool StartsWithIntercept(const OoUserModel& model) { return model.IsEmpty() || IsInterceptTerm(model.GetTerm(0)); }

}  // namespace

// ---------------------------------------------------------------- shape

int OoModelMatrixShape::GetColumnCount() const {
  // A start column of -1 marks a part as absent. The group count enters only when its start is
  // set, while the model and block counts are added as they stand.
  int count = interceptColumn != -1 ? 1 : 0;
  if (firstGroupColumn != -1) count += groupColumnCount;
  return count + modelColumnCount + blockColumnCount;
}

// ---------------------------------------------------------------- construction

OoModelSpace::OoModelSpace() = default;

// An empty list leaves m_factors null, so HasFactors answers false and GetFactorCount 0, the same
// as for a default-constructed space.
OoModelSpace::OoModelSpace(const std::vector<OoFactorInfo>& factors) {
  if (!factors.empty()) m_factors = std::make_shared<const std::vector<OoFactorInfo>>(factors);
}

// A bound space answers every factor question from the design: it keeps no
// copies (one per factor, made and freed with every space, was most of what
// the optimization's criteria cost to build).
OoModelSpace::OoModelSpace(OoDesign* design) : m_design(design) {}

OoModelSpace::OoModelSpace(const OoModelSpace& other) { Assign(other); }

OoModelSpace& OoModelSpace::operator=(const OoModelSpace& other) {
  Assign(other);
  return *this;
}

OoModelSpace::~OoModelSpace() = default;

void OoModelSpace::Assign(const OoModelSpace& other) {
  if (&other == this) return;
  // The copies are shared, not made again: a reader binds one space into
  // every model of every response, and a categoric factor may name
  // thousands of levels.
  m_design = other.m_design;
  // Sharing works because the list is const: no space can change the factors another one reads. A
  // bound space shares the design itself, so a later change to that design shows in both copies.
  m_factors = other.m_factors;
}

// ---------------------------------------------------------------- factors

const OoFactorInfo& OoModelSpace::GetFactor(int i) const {
  // The design wins over the list. The index counts held factors too and is not checked here: it
  // must lie in 0 to GetFactorCount(true) - 1, which also rules out a call on a space without
  // factors.
  if (m_design != nullptr) return m_design->GetFactor(i)->Definition();
  return (*m_factors)[static_cast<std::size_t>(i)];
}

// With all false the held-constant factors are left out of the count, but the indexes do not close
// up. With three factors of which the second is held, the answer is 2 while the free ones are
// still 0 and 2, so loops over factors must use GetFactorCount(true).
int OoModelSpace::GetFactorCount(bool all) const {
  if (m_design != nullptr) return m_design->GetFactorCount(all);
  if (m_factors == nullptr) return 0;
  if (all) return static_cast<int>(m_factors->size());
  return static_cast<int>(
      std::count_if(m_factors->begin(), m_factors->end(), [](const OoFactorInfo& f) { return !f.IsHeldConstant(); }));
}

int OoModelSpace::GetFactorKind(int i, bool discreteAsNumeric) const { return GetFactor(i).GetType(discreteAsNumeric); }

bool OoModelSpace::IsFactorHeld(int i) const { return GetFactor(i).IsHeldConstant(); }

// A bound space answers true without asking the design how many factors it has.
bool OoModelSpace::HasFactors() const { return m_design != nullptr || m_factors != nullptr; }

// Held factors are counted as well, unlike in CountMixtureComponents with all false.
int OoModelSpace::CountFactorsOfKind(int kind, bool discreteAsNumeric) const {
  int count = 0;
  const int n = GetFactorCount(true);
  for (int i = 0; i < n; ++i)
    if (GetFactorKind(i, discreteAsNumeric) == kind) ++count;
  return count;
}

int OoModelSpace::CountMixtureComponents(bool all) const {
  int count = 0;
  const int n = GetFactorCount(true);
  for (int i = 0; i < n; ++i) {
    const OoFactorInfo& f = GetFactor(i);
    if (f.IsMixture() && (all || !f.IsHeldConstant())) ++count;
  }
  return count;
}

OoSortableArray<bool> OoModelSpace::GetFactorKindMask(int kind) const {
  const int n = GetFactorCount(true);
  OoSortableArray<bool> mask(static_cast<std::size_t>(n), false);
  // The mask has one entry per factor, held ones included, so it can be indexed with the same
  // numbers as GetFactor.
  for (int i = 0; i < n; ++i) mask[static_cast<std::size_t>(i)] = GetFactorKind(i, true) == kind;
  return mask;
}

OoFactor* OoModelSpace::GetBlockFactor() const {
  if (m_design == nullptr) ThrowNullDesign();
  return m_design->GetBlockFactor();
}

OoSortableArray<int> OoModelSpace::GetHardToChangeFactors() const {
  OoSortableArray<int> out;
  const int n = GetFactorCount(true);
  for (int i = 0; i < n; ++i)
    if (GetFactor(i).changeClass == kChangeClassHard) out.push_back(i);
  return out;
}

int OoModelSpace::GetDegreesOfFreedom(int i) const { return GetFactor(i).GetDegreesOfFreedom(false); }

// ---------------------------------------------------------------- units

OoFloatArray& OoModelSpace::ConvertPoint(OoFloatArray& out, const OoFloatArray& point, const OoUnitsSpec& target,
                                         const OoUnitsSpec* source) const {
  // Clearing before reading means out and point must be different arrays; passing one array as
  // both would empty the input.
  out.clear();
  if (point.empty()) return out;
  // Values past the last factor are copied by the assign below but never converted, and a point
  // shorter than the factor list is converted as far as it goes.
  const std::size_t n = std::min(point.size(), static_cast<std::size_t>(GetFactorCount(true)));
  out.assign(point.begin(), point.end());
  double correctionSum = 0.0;
  for (std::size_t i = 0; i < n; ++i) {
    const OoFactorInfo& f = GetFactor(static_cast<int>(i));
    correctionSum += f.inverseCorrection;
    int to = 0;
    int from = 0;
    if (f.IsMixture()) {
      to = target.mixtureCoding;
      // "Pseudo" in the source means the component's own pseudo coding.
      if (source == nullptr || source->mixtureCoding == kCodingLPseudo || source->mixtureCoding == kCodingUPseudo)
        from = f.GetDefaultCoding();
      else
        from = source->mixtureCoding;
    } else if (f.kind == kFactorCategoric) {
      to = target.categoricCoding;
      // Without a source specification the value is taken to be in the factor's own default
      // coding, here and for numeric factors.
      from = source != nullptr ? source->categoricCoding : f.GetDefaultCoding();
    } else {
      to = target.numericCoding;
      from = source != nullptr ? source->numericCoding : f.GetDefaultCoding();
    }
    out[i] = f.ConvertUnits(point[i], from, to);
  }
  // Scaling needs a second pass because each value is divided by the sum over the converted
  // factors. With two components whose corrections are 0.1 each, 0.3 and 0.7 become 0.4 / 1.2 and
  // 0.8 / 1.2, about 0.333 and 0.667, which still add up to 1. Missing values stay missing.
  if (target.offset && correctionSum >= kSmallValue) {
    for (std::size_t i = 0; i < n; ++i) {
      if (IsMissing(out[i])) continue;
      out[i] = (GetFactor(static_cast<int>(i)).inverseCorrection + out[i]) / (correctionSum + 1.0);
    }
  }
  return out;
}

// Spreads one value per factor over slots of out, where a categoric factor takes one slot per
// degree of freedom. With a numeric factor, a categoric one of 2 degrees of freedom and another
// numeric one, the slots are 0, then 1 and 2, then 3. Nothing here sizes out, so the caller must
// provide enough elements.
void OoModelSpace::ToModelUnits(const IRealArray& point, IRealArray& out) const {
  const int n = GetFactorCount(true);
  std::size_t p = 0;
  for (int i = 0; i < n; ++i) {
    const OoFactorInfo& f = GetFactor(i);
    const double x = point.ValueAt(static_cast<std::size_t>(i));
    if (f.IsHeldConstant()) {
      // A held factor keeps its slot, so later factors do not shift, but the slot is not written:
      // whatever the caller left there stays.
      ++p;
    } else if (f.IsCategoric()) {
      const int df = f.GetDegreesOfFreedom(false);
      // A missing value or -2.0 gets level -1, which fails the range test below and leaves zero in
      // every contrast slot of the factor. A level the contrast matrix has no column for ends the
      // same way.
      const int level = (x == -2.0 || IsMissing(x)) ? -1 : f.LevelOfRunValue(x);
      const bool inMatrix = level >= 0 && static_cast<std::uint64_t>(level) < f.contrasts->GetColumnCount();
      for (int k = 0; k < df; ++k, ++p) {
        double v = 0.0;
        // The matrix is read as level first, contrast second: levels are its columns and contrasts
        // its rows.
        if (inMatrix && static_cast<std::uint64_t>(k) < f.contrasts->GetRowCount()) v = f.contrasts->Get(level, k);
        *out.ElementPtr(p) = v;
      }
    } else {
      *out.ElementPtr(p++) = x;
    }
  }
}

void DefaultUnitsForModel(OoUnitsSpec& out, const OoUserModel& model, int unitsMode, const OoDesign* design) {
  // The reset gives the fields not set below, such as the categoric coding, their default values
  // whatever out held before.
  out = OoUnitsSpec();
  out.offset = model.HasInverseTerms();
  int lastComponentCoding = kCodingCoded;
  if (design != nullptr) {
    // The loop runs to the end, so the last mixture component decides the coding. Without a design
    // or without components it stays coded; the result is used only when the mode is neither 1 nor
    // 2.
    const int n = design->GetFactorCount(true);
    for (int i = 0; i < n; ++i)
      if (design->GetFactor(i)->IsMixture()) lastComponentCoding = design->GetFactor(i)->GetDefaultCoding();
  }
  if (unitsMode == 2) {
    out.numericCoding = kCodingActual;
    out.mixtureCoding = kCodingActual;
  } else if (unitsMode == 1) {
    out.numericCoding = kCodingActual;
    out.mixtureCoding = kCodingReal;
  } else {
    out.numericCoding = kCodingCoded;
    out.mixtureCoding = lastComponentCoding;
  }
}

// ---------------------------------------------------------------- columns

namespace {

// What a factor adds to a term's column count.
struct FactorColumns {
  // Held constant, or of no degree of freedom: the factor writes no column.
  int df = 0;
  // A categoric factor of more than one contrast multiplies the columns.
  bool multiplies = false;
};

FactorColumns ColumnsOf(const OoFactorInfo& f) {
  if (f.IsHeldConstant()) return {};
  // A categoric factor with a single degree of freedom behaves like a numeric one: it makes the
  // term exist but does not multiply its columns.
  const int df = f.GetDegreesOfFreedom(false);
  return {df, f.kind == kFactorCategoric && df > 1};
}

// The columns of a term that is not the intercept, factor i's part from
// factorColumns(i), over the first factorCount factors.
template <typename Columns>
int CountTermColumns(const OoModelTerm& term, int factorCount, Columns&& factorColumns) {
  // Factors past every monomial's exponents are not in the term.
  int widest = 0;
  for (const OoTerm& m : term.GetMonomials()) widest = std::max(widest, m.GetExponentCount());
  const int n = std::min(factorCount, widest);
  bool anyColumn = false;
  // Starting at 1 makes the count a product: a term of two categoric factors with 3 and 2 degrees
  // of freedom and a numeric one has 3 * 2 * 1 = 6 columns. Clamping to INT_MAX after each step
  // keeps the next product within 64 bits.
  long long count = 1;
  const auto add = [&](int i) {
    const FactorColumns f = factorColumns(i);
    if (f.df > 0) anyColumn = true;
    if (f.multiplies) count = std::min<long long>(count * f.df, INT_MAX);
  };
  // A non-zero exponent in some monomial, an inverse power included: the
  // factor is used, as TermColumnsAt writes it.
  if (term.GetMonomialCount() == 1) {
    // A single monomial needs no test per factor, as its non-zero exponents are exactly the
    // factors used. With several monomials UsesFactor is asked once per factor, so a factor
    // occurring in two of them multiplies only once.
    term.GetMonomials().begin()->ForEachNonZeroExponent([&](std::size_t i, short) {
      if (static_cast<int>(i) < n) add(static_cast<int>(i));
    });
  } else {
    for (int i = 0; i < n; ++i)
      if (term.UsesFactor(i)) add(i);
  }
  // A term whose factors are all held has no column at all; one free factor beside held ones is
  // enough to keep it.
  return anyColumn ? static_cast<int>(count) : 0;
}

}  // namespace

// The intercept must be caught first: it uses no factor, and CountTermColumns would answer 0 for
// it.
int OoModelSpace::GetTermColumnCount(const OoModelTerm& term) const {
  if (IsInterceptTerm(term)) return 1;
  return CountTermColumns(term, GetFactorCount(true), [this](int i) { return ColumnsOf(GetFactor(i)); });
}

int OoModelSpace::CountModelColumns(const OoUserModel& model, int changeClass) const {
  const OoUserModel* counted = &model;
  OoUserModel projected;
  // Classes 4 and 5 count the model as given. Another class first reduces each term to its factors
  // of that class, by zeroing the other exponents on a copy, so the caller's model is unchanged.
  if (changeClass != 4 && changeClass != 5) {
    const int n = GetFactorCount(true);
    for (const OoModelTerm& term : model.terms) {
      OoModelTerm t;
      for (const OoTerm& m : term.GetMonomials()) {
        OoTerm p = m;
        for (int i = 0; i < p.GetExponentCount(); ++i)
          if (i >= n || GetFactor(i).changeClass != changeClass) p.SetExponent(i, 0);
        t.AddMonomial(p);
      }
      // A term without monomials has no exponents to carry over, so its stored kind is what keeps
      // it distinct in the projected model.
      if (term.GetMonomialCount() == 0) t.SetStoredKind(term.GetStoredKind());
      projected.InsertSorted(t);
    }
    counted = &projected;
  }
  // Each factor's part looked up once for all the terms.
  const int n = GetFactorCount(true);
  std::vector<FactorColumns> factorColumns(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) factorColumns[static_cast<std::size_t>(i)] = ColumnsOf(GetFactor(i));
  const auto columnsOf = [&factorColumns](int i) { return factorColumns[static_cast<std::size_t>(i)]; };
  long long total = 0;
  for (const OoModelTerm& term : counted->terms) {
    total += IsInterceptTerm(term) ? 1 : CountTermColumns(term, n, columnsOf);
    // The total saturates instead of wrapping, so a caller comparing it with a limit sees a huge
    // model as too large, not as negative.
    if (total > INT_MAX) return INT_MAX;
  }
  return static_cast<int>(total);
}

int OoModelSpace::GetBlockDf(const OoPreanalysis& runs) const {
  if (m_design == nullptr) ThrowNullDesign();
  const OoFactor* block = m_design->GetBlockFactor();
  // When every run is used, no block level can have dropped out and the block factor's own figure
  // holds. Otherwise the unused levels are dropped from a copy, which leaves the design's block
  // factor intact.
  if (runs.GetUsedRunCount() == m_design->GetRunCount()) return block->GetDegreesOfFreedom(false);
  OoFactor copy(*block);
  copy.DropUnusedLevels(runs, false, false);
  return copy.GetDegreesOfFreedom(false);
}

// Lays the parts out from left to right, with c as the next free column. An intercept, 2 block
// columns, 3 model columns and 4 group columns placed after start at 0, 1, 3 and 6.
void OoModelSpace::GetModelMatrixShape(OoModelMatrixShape& out, const OoUserModel& model, int flags, int blockColumns,
                                       int groupCount, int modelColumns) const {
  out = OoModelMatrixShape();
  const bool e = StartsWithIntercept(model);
  int c = 0;
  if ((flags & kModelColumnsTerms) && e) {
    out.interceptColumn = 0;
    c = 1;
  }
  int b = blockColumns;
  // The lookup happens before the flags are tested, so a space without a design must be given a
  // block count other than -1 even when no block columns are wanted.
  if (b == -1) b = GetBlockFactor()->GetDegreesOfFreedom(false);
  if ((flags & kModelColumnsBlocks) && b > 0) {
    out.firstBlockColumn = c;
    out.blockColumnCount = b;
    c += b;
  }
  if ((flags & kModelColumnsGroupsBefore) && groupCount > 0) {
    out.firstGroupColumn = c;
    out.groupColumnCount = groupCount;
    c += groupCount;
  }
  if (flags & kModelColumnsTerms) {
    out.firstModelColumn = c;
    // A count handed in must leave out the intercept, as the one computed here does; it saves
    // counting the model again.
    out.modelColumnCount = modelColumns != -1 ? modelColumns : CountModelColumns(model, 4) - (e ? 1 : 0);
    if (out.modelColumnCount == 0) out.firstModelColumn = -1;
    c += out.modelColumnCount;
  }
  if ((flags & kModelColumnsGroupsAfter) && groupCount != -1) {
    out.firstGroupColumn = c;
    out.groupColumnCount = groupCount;
  }
}

// Gives the first column of each term, then normally one closing entry with the end of the last
// term. An intercept, 2 block columns and terms of 1 and 3 columns give 0, 3, 4, 7. Groups placed
// after the terms move no start and are not considered.
OoIndex OoModelSpace::GetTermColumnStarts(const OoUserModel& model, int flags, int blockColumns, int groupCount) const {
  OoIndex out;
  if (model.IsEmpty()) return out;
  int d = 0;
  int first = 0;
  if (IsInterceptTerm(model.GetTerm(0))) {
    out.push_back(0);
    d = 1;
    first = 1;
  }
  if (flags & kModelColumnsBlocks) {
    int b = blockColumns;
    if (b == -1) b = GetBlockFactor()->GetDegreesOfFreedom(false);
    if (b > 0) d += b;
  }
  if ((flags & kModelColumnsGroupsBefore) && groupCount > 0) d += groupCount;
  for (int i = first; i < model.GetTermCount(); ++i) {
    out.push_back(d);
    d += GetTermColumnCount(model.GetTerm(i));
  }
  // When the last term has no columns its start already equals the end and no closing entry is
  // added, so the size is not always the term count plus one. The list cannot be empty here, as a
  // model with terms has pushed at least one start.
  if (out.back() != d) out.push_back(d);
  return out;
}

int OoModelSpace::GetTermFirstColumn(const OoUserModel& model, const OoModelTerm& term, int flags, int blockColumns,
                                     int groupCount) const {
  if (model.IsEmpty()) return -1;
  const int index = model.IndexOf(term);
  if (index < 0) return -1;
  const OoIndex starts = GetTermColumnStarts(model, flags, blockColumns, groupCount);
  // A term without columns still gets a position, that of whatever follows it; -1 means the model
  // does not contain the term.
  return static_cast<std::size_t>(index) < starts.size() ? starts[static_cast<std::size_t>(index)] : -1;
}

// The inverse of GetTermColumnStarts: one entry per matrix column, holding the term's index or -1
// for a block or group column. The example of 2 block columns and terms of 1 and 3 columns gives
// 0, -1, -1, 1, 2, 2, 2.
OoIndex OoModelSpace::GetColumnTermIndex(const OoUserModel& model, int flags, int blockColumns, int groupCount) const {
  OoIndex out;
  if (model.IsEmpty()) return out;
  int first = 0;
  if (IsInterceptTerm(model.GetTerm(0))) {
    out.push_back(0);
    first = 1;
  }
  int b = blockColumns;
  // Looked up whatever the flags say, so -1 requires a bound design here as well.
  if (b == -1) b = GetBlockFactor()->GetDegreesOfFreedom(false);
  if (flags & kModelColumnsBlocks)
    for (int k = 0; k < b; ++k) out.push_back(-1);
  if ((flags & kModelColumnsGroupsBefore) && groupCount > 0)
    for (int k = 0; k < groupCount; ++k) out.push_back(-1);
  for (int i = first; i < model.GetTermCount(); ++i) {
    const int k = GetTermColumnCount(model.GetTerm(i));
    for (int j = 0; j < k; ++j) out.push_back(i);
  }
  if ((flags & kModelColumnsGroupsAfter) && groupCount > 0)
    for (int k = 0; k < groupCount; ++k) out.push_back(-1);
  return out;
}

std::vector<std::string> OoModelSpace::GetColumnNames(const OoUserModel& model, bool withNames,
                                                      bool mainEffectsWithNames) const {
  std::vector<std::string> out;
  const int n = CountModelColumns(model, 4);
  // More columns than terms means some term spans several, and the names are then made per column,
  // without regard to withNames. Otherwise there is one name per term.
  if (model.GetTermCount() < n) {
    const OoIndex termIndex = GetColumnTermIndex(model, 0, -1, -1);
    const OoIndex starts = GetTermColumnStarts(model, 0, -1, -1);
    for (std::size_t i = 0; i < termIndex.size(); ++i) {
      const int t = termIndex[i];
      if (t < 0) continue;
      // Both lists were built with flags 0, so their positions agree and the difference is the
      // column's place within its term: column 5 of a term starting at 3 is its number 2.
      const int column = static_cast<int>(i) - starts[static_cast<std::size_t>(t)];
      out.push_back(TermKindName(model.GetTerm(t), false, OoStringArray(), column));
    }
    return out;
  }
  OoStringArray names;
  if (withNames) {
    const int count = GetFactorCount(true);
    // An unnamed factor is called by its letter, as the term rows call it.
    for (int i = 0; i < count; ++i)
      names.push_back(GetFactor(i).name.empty() ? FactorLetterToString(FactorLetterFromIndex(i)) : GetFactor(i).name);
  }
  for (const OoModelTerm& term : model.terms) {
    if (!withNames) {
      out.push_back(TermKindName(term));
    } else if (mainEffectsWithNames && term.GetMonomialCount() == 1 && term.GetDegree() == 1) {
      const int i = term.GetLastFactor();
      out.push_back(FactorLetterToString(FactorLetterFromIndex(i)) + " - " + GetFactor(i).name);
    } else {
      out.push_back(TermKindName(term, false, names));
    }
  }
  return out;
}

// Names each combination of levels of the categoric factors the model uses; factors of 2 and 3
// levels give 6 names.
std::vector<std::string> OoModelSpace::GetCategoricCombinationNames(const OoUserModel& model) const {
  const int n = GetFactorCount(true);
  std::string letters;
  OoZRArray<int> counts(static_cast<std::size_t>(n), 0);
  long long product = 1;
  for (int i = 0; i < n; ++i) {
    const OoFactorInfo& f = GetFactor(i);
    if (model.UsesFactor(i) && f.IsCategoric()) {
      letters += FactorLetterToString(FactorLetterFromIndex(i));
      counts[static_cast<std::size_t>(i)] = f.GetLevelCount();
      // The lower bound of 1 keeps a factor without levels from turning the product, and with it
      // the whole list, into nothing.
      product *= std::max(f.GetLevelCount(), 1);
    }
  }
  if (product == 1) return {"1"};
  std::vector<std::string> out;
  const OoModelTerm term(letters);
  // Must stay alive through the loop: the names are made while the level counts are in force, with
  // j selecting the combination.
  TermColumnCountScope scope(counts);
  for (long long j = 0; j < product; ++j)
    out.push_back(TermKindName(term, false, OoStringArray(), static_cast<int>(j)));
  return out;
}

bool OoModelSpace::TrimModelToFit(OoUserModel& model, int columnLimit, int termLimit, std::int64_t byteLimit,
                                  std::int64_t rowCount) const {
  const int entryCount = model.GetTermCount();
  // Sorting decides which terms go, since both cuts take from the end. The model stays sorted even
  // when nothing is removed and the answer is false.
  model.SortTerms();
  if (termLimit > 0 && termLimit < model.GetTermCount()) model.terms.resize(static_cast<std::size_t>(termLimit));
  if (columnLimit > 0 || byteLimit > 0) {
    const std::int64_t f = CountModelColumns(model, 4);
    std::int64_t g = 0;
    if (columnLimit >= 1) g = std::max<std::int64_t>(f - columnLimit, 0);
    if (byteLimit > 0 && rowCount > 0) {
      // Sized at 8 bytes per value, on the columns left after the column limit has taken its
      // share, so the two excesses add up without counting a column twice.
      const std::int64_t bytes = (f - g) * rowCount * 8;
      if (bytes > byteLimit) g += std::max<std::int64_t>((bytes - byteLimit) / (rowCount * 8), 0);
    }
    if (g > 0) {
      std::int64_t removed = 0;
      // Terms go whole, until more than g columns are gone. The extra one makes up for the
      // rounding down above: 10 columns of 10 rows take 800 bytes, a limit of 500 gives g = 300 /
      // 80 = 3, and removing 4 one-column terms leaves 480 bytes.
      while (!model.terms.empty() && removed <= g) {
        removed += GetTermColumnCount(model.terms.back());
        model.terms.pop_back();
      }
    }
  }
  return model.GetTermCount() != entryCount;
}

bool OoModelSpace::UseCategoricSSType2(const OoUserModel& model) const {
  const int n = GetFactorCount(true);
  for (int i = 0; i < n; ++i) {
    const OoFactorInfo& f = GetFactor(i);
    // One used categoric factor with more than one degree of freedom is enough to make the
    // categoric preference decide; two-level categoric factors leave the choice to the numeric
    // one.
    if (f.kind == kFactorCategoric && f.GetDegreesOfFreedom(false) > 1 && model.UsesFactor(i))
      return OoMathPrefs::GetCategoricSSType() == 2;
  }
  return OoMathPrefs::GetNumericSSType() == 2;
}

// ---------------------------------------------------------------- terms and factor kinds

bool OoModelTerm::HasOneFactorPerKind(const OoModelSpace& space) const {
  if (GetMonomialCount() > 1 || GetMaxExponent() > 1) return false;
  const int last = GetLastFactor();
  if (last >= space.GetFactorCount(true)) return false;
  // The test looks at the term's last factor alone, so a term ending in a factor that is not of a
  // mixture type is refused whatever comes before it.
  if (!IsMixtureType(space.GetFactor(last).kind)) return false;
  bool seen[4] = {false, false, false, false};
  for (int i = 0; i <= last; ++i) {
    if (!UsesFactor(i)) continue;
    const int kind = space.GetFactorKind(i, true);
    // Kinds outside 0 to 3 have no entry in seen, so repeating one of them does not refuse the
    // term.
    if (kind < 0 || kind > 3) continue;
    if (seen[kind]) return false;
    seen[kind] = true;
  }
  return true;
}

OoFactorKinds::OoFactorKinds(const OoModelSpace& space) {
  const int n = space.GetFactorCount(true);
  // Held factors are passed on with their flag instead of being skipped, so the additions follow
  // the full factor order.
  for (int i = 0; i < n; ++i) AddKind(space.GetFactorKind(i, true), space.IsFactorHeld(i));
}
