/*
 * Turns the restriction levels of a design into the random-effects matrix Z and the list of random
 * terms that describes its columns. Labels come from the design tree, one vector per level, and
 * become 0/1 columns through BuildIncidenceMatrix and term records through BuildRandomTermList.
 * Both walk the levels from the highest index down and take their widths from GroupCount, and the
 * label builders keep that order too, so columns, terms and names line up. Level 0 is left free
 * because stratum 0 marks the residual term.
 */
#include "analysis/mixed/RandomEffectsDesign.h"

#include "analysis/mixed/OoREMLData.h"
#include "analysis/mixed/OoRandomTerm.h"
#include "design/object/OoDesign.h"
#include "design/steps/OoRestrictedNode.h"
#include "factors/vocabulary/ChoiceVocabularies.h"
#include "foundation/values/MissingValues.h"
#include "foundation/values/OoFormat.h"
#include "numerics/OoMatrix.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <vector>

namespace {

// The labels of the flagged levels from 1 up, as the tree gives them.
OoLevelLabels FlattenFlaggedLevels(const OoLevelFlags& flags, const OoRestrictedNode& tree) {
  // The index is the level itself; entry 0 and unflagged levels stay empty, which GroupCount turns
  // into zero columns.
  OoLevelLabels labels(flags.size());
  for (std::size_t level = 1; level < flags.size(); ++level)
    if (flags[level]) tree.FlattenToIndex(labels[level], static_cast<int>(level));
  return labels;
}

void AppendLevelLabels(std::vector<std::string>& out, const std::string& name, std::uint64_t count) {
  const OoFormat whole = [] {
    OoFormat format;
    format.Parse("0");
    return format;
  }();
  for (std::uint64_t k = 1; k <= count; ++k) out.push_back(name + " " + whole.Format(static_cast<double>(k)));
}

// Z as the run-by-group incidence the column classification reads.
OoGroupIncidence ToGroupIncidence(const arma::Mat<std::int16_t>& Z) {
  OoGroupIncidence groups(Z.n_rows, std::vector<std::int16_t>(Z.n_cols));
  for (arma::uword r = 0; r < Z.n_rows; ++r)
    for (arma::uword c = 0; c < Z.n_cols; ++c) groups[r][c] = Z(r, c);
  return groups;
}

}  // namespace

std::string RestrictionLevelName(int level) {
  const std::map<int, std::string> names = GroupLevelNames(false);
  const auto found = names.find(level);
  return found == names.end() ? std::string() : found->second;
}

void BuildRandomStructure(OoREMLData& data, const OoLevelFlags& flags, const OoRestrictedNode& tree) {
  OoLevelLabels labels = FlattenFlaggedLevels(flags, tree);
  // Z gets one column per label up to the largest, so gaps are closed first to avoid columns of
  // zeros.
  for (OoIndex& level : labels)
    if (!level.empty()) RenumberLabels(level);
  BuildRandomTerms(data, labels);
}

void RenumberLabels(OoIndex& labels) {
  // Each label from 0 up becomes the number of distinct such labels below it
  // (a negative label stays): the work is the labels', whatever their size.
  std::vector<int> present;
  for (int label : labels)
    if (label >= 0) present.push_back(label);
  std::sort(present.begin(), present.end());
  present.erase(std::unique(present.begin(), present.end()), present.end());
  // The position in the sorted distinct labels is the new label: 2, 5, 5, 9 becomes 0, 1, 1, 2,
  // which needs 3 columns and not 10.
  for (int& label : labels)
    if (label >= 0) label = static_cast<int>(std::lower_bound(present.begin(), present.end(), label) - present.begin());
}

void BuildRandomTerms(OoREMLData& data, const OoLevelLabels& labels) {
  std::vector<int> counts;
  counts.reserve(labels.size());
  for (const OoIndex& level : labels) counts.push_back(GroupCount(level));
  BuildRandomTermList(data, BuildIncidenceMatrix(labels), counts);
}

// The count is the largest label plus one, not the number of distinct labels: 0, 2, 2 gives 3.
// Empty input, or input with only missing or negative labels, gives 0.
int GroupCount(const OoIndex& labels) {
  if (labels.empty()) return 0;
  std::int64_t largest = std::numeric_limits<std::int64_t>::min();
  for (int label : labels)
    if (label != kMissingInt) largest = std::max<std::int64_t>(largest, label);
  if (largest == std::numeric_limits<std::int64_t>::min()) return 0;
  // The sum is taken in 64 bits because the largest int plus one would overflow an int.
  const std::int64_t count = largest + 1;
  if (count > 2147483646 || count < 0) return 0;
  return static_cast<int>(count);
}

arma::Mat<std::int16_t> BuildIncidenceMatrix(const OoLevelLabels& labels) {
  if (labels.empty()) return {};
  std::vector<int> counts;
  std::int64_t q = 0;
  std::size_t n = 0;
  for (const OoIndex& level : labels) {
    counts.push_back(GroupCount(level));
    q += counts.back();
    // The longest level sets the row count; rows past the end of a shorter level stay zero in its
    // columns.
    n = std::max(n, level.size());
  }
  arma::Mat<std::int16_t> Z(n, static_cast<arma::uword>(q), arma::fill::zeros);
  std::int64_t offset = 0;
  // If level 2 has 2 groups and level 1 has 6, level 2 takes columns 0 and 1 and level 1 takes
  // columns 2 to 7. BuildRandomTermList must walk in the same order for firstColumn to be right.
  for (std::size_t i = labels.size(); i-- > 0;) {
    const OoIndex& level = labels[i];
    if (level.empty()) continue;
    for (std::size_t r = 0; r < level.size(); ++r) {
      const int label = level[r];
      // A negative label sets no entry, so that run belongs to no group of this level.
      if (label >= 0 && label < q) Z(r, static_cast<arma::uword>(offset + label)) = 1;
    }
    offset += counts[i];
  }
  return Z;
}

arma::Mat<std::int16_t> BuildIncidenceMatrixFromTree(const OoLevelFlags& flags, const OoRestrictedNode& tree) {
  // Labels are used without renumbering, so a gap leaves a zero column. GroupLevelLabels counts
  // the same way and therefore names the same columns.
  return BuildIncidenceMatrix(FlattenFlaggedLevels(flags, tree));
}

// Terms are appended, so data.randomTerms should be empty on entry. The index into counts becomes
// the stratum, which is why entry 0 must hold no groups.
void BuildRandomTermList(OoREMLData& data, const arma::Mat<std::int16_t>& Z, const std::vector<int>& counts) {
  data.randomStructure = std::make_shared<arma::Mat<std::int16_t>>(Z);
  std::uint64_t first = 0;
  for (std::size_t i = counts.size(); i-- > 0;) {
    if (counts[i] <= 0) continue;
    const auto count = static_cast<std::uint64_t>(counts[i]);
    auto term = std::make_shared<OoRandomTerm>(first, count, static_cast<std::int32_t>(i),
                                               RestrictionLevelName(static_cast<int>(i)));
    // When the counts ask for more columns than Z has, the term is still listed but its structure
    // stays empty.
    if (first + count <= Z.n_cols) term->BuildStructure(Z.cols(first, first + count - 1));
    data.randomTerms.push_back(std::move(term));
    first += count;
  }
  auto residual = std::make_shared<OoRandomTerm>(Z.n_cols, 1, 0, "Residual");
  // A data without responses (design evaluation) takes its run count from Z.
  const std::uint64_t n = data.response.empty() ? Z.n_rows : data.response.size();
  residual->structure = block_mat::Uniform(1, n, 1.0);
  // The residual has to be last: BuildREMLContext passes its count as a trailing 0, and Initialize
  // takes the number of random blocks as the list size minus one.
  data.randomTerms.push_back(std::move(residual));
}

bool HasContiguousColumns(const arma::Mat<std::int16_t>& Z) {
  for (arma::uword c = 0; c < Z.n_cols; ++c) {
    bool started = false;
    bool ended = false;
    for (arma::uword r = 0; r < Z.n_rows; ++r) {
      if (Z(r, c) != 0) {
        // A second run of nonzero entries fails the column: 1, 1, 0, 1 stops at its last row. A
        // column of zeros passes, so BuildStructure checks separately that the rows are covered.
        if (ended) return false;
        started = true;
      } else if (started) {
        ended = true;
      }
    }
  }
  return true;
}

// Needs Z and the terms' firstEstimable to be set. Terms without an estimable column keep their
// stratum.
bool AssignStrata(OoREMLData& data, int blockColumns) {
  const std::vector<int> codes =
      ClassifyColumnsByGroup(data.X.ToMatrix(), ToGroupIncidence(*data.randomStructure), blockColumns + 1);
  bool mixed = false;
  for (const auto& term : data.terms) {
    const std::int64_t e = term->firstEstimable;
    if (e < 0 || static_cast<std::size_t>(e) >= codes.size()) continue;
    int f = codes[static_cast<std::size_t>(e)];
    const int count = term->GetColumnCount(false);
    for (int c = 1; c < count; ++c) {
      const std::size_t at = static_cast<std::size_t>(e + c);
      // A term's columns are read as consecutive from e and compared with the first. Codes 1, 1, 2
      // give f = 5, so the stratum becomes 0 and the function returns true. A first code that is
      // already 5 also gives stratum 0, but does not by itself set the result.
      if (at < codes.size() && codes[at] != codes[static_cast<std::size_t>(e)]) {
        f = 5;
        mixed = true;
      }
    }
    term->stratum = f == 5 ? 0 : f;
  }
  return mixed;
}

std::vector<std::string> RandomLevelLabels(const std::vector<std::shared_ptr<OoRandomTerm>>& terms) {
  std::vector<std::string> out;
  // Terms are stored in Z column order, so label j names column j of Z and entry j of the random
  // effects.
  for (const auto& term : terms)
    if (term->stratum != 0) AppendLevelLabels(out, term->name, term->levelCount);
  return out;
}

std::vector<std::string> GroupLevelLabels(const OoLevelFlags& flags, const OoRestrictedNode& tree) {
  const OoLevelLabels labels = FlattenFlaggedLevels(flags, tree);
  std::vector<std::string> out;
  // Counting down to level 1 follows the column order of BuildIncidenceMatrix.
  for (std::size_t level = labels.size(); level-- > 1;) {
    const int count = GroupCount(labels[level]);
    if (count > 0) AppendLevelLabels(out, RestrictionLevelName(static_cast<int>(level)), count);
  }
  return out;
}

OoLevelFlags RestrictionLevelFlags(const OoDesign& design, bool blockColumns) {
  OoLevelFlags levels(kBlockRestrictionLevel + 1, false);
  for (int i = 0; i < design.GetFactorCount(true); ++i) {
    const int level = design.GetFactor(i)->changeClass;
    // Classes outside the range are ignored. Flag 0 may be set, but FlattenFlaggedLevels starts at
    // 1 and does not read it.
    if (level >= 0 && level <= kBlockRestrictionLevel) levels[static_cast<std::size_t>(level)] = true;
  }
  if (blockColumns) levels[kBlockRestrictionLevel] = true;
  return levels;
}
