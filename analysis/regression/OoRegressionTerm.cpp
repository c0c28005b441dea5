/*
 * Answers questions about one regression term from its per-column vectors, which the constructor
 * sizes alike so that one column index fits them all. MarkAliased changes the alias flag and ss.df
 * together, and the column queries then derive positions and counts from those two. The result
 * getters hide whatever is stored for an aliased column, so nothing has to be erased when a column
 * is dropped.
 */
#include "analysis/regression/OoRegressionTerm.h"

#include <boost/format.hpp>

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace {

// Scales and alias coefficients below this are taken as zero.
constexpr double kNegligibleScale = 3e-12;

// The entry of names at index when there is a non-empty one.
const std::string* NameAt(const OoStringArray& names, int index) {
  // A negative index, as passed for the whole term, has to be turned away before the cast, which
  // would make it a huge unsigned number.
  if (index < 0 || static_cast<std::size_t>(index) >= names.size()) return nullptr;
  const std::string& name = names[static_cast<std::size_t>(index)];
  return name.empty() ? nullptr : &name;
}

}  // namespace

// With coefficient 0.5, an own scale of 6 and a scale of 3 in the other term, the result is 0.5 *
// 6 / 3 = 1.
double OoAliasLink::GetUnscaledCoefficient(double x) const {
  if (IsMissing(x) || x < kNegligibleScale) return kMissingValue;
  const std::shared_ptr<OoRegressionTerm> target = other.lock();
  if (!target || column >= target->scales.size()) return kMissingValue;
  const double otherScale = target->scales[column];
  if (otherScale < kNegligibleScale) return kMissingValue;
  return coefficient * x / otherScale;
}

OoRegressionTerm::OoRegressionTerm(OoModelTerm modelTerm, std::int64_t k, int count)
    : firstColumn(static_cast<std::uint64_t>(k)), firstEstimable(count > 0 ? k : -1), term(std::move(modelTerm)) {
  // Has to come before the cast below, which would turn -1 into a huge size for the vectors.
  if (count < 0) throw std::invalid_argument("A regression term can't have a negative column count.");
  const auto n = static_cast<std::size_t>(count);
  scales.assign(n, 1.0);
  coefficients.assign(n, kMissingValue);
  stdErrors.assign(n, kMissingValue);
  aliasedColumns.assign(n, false);
  aliasLinks.resize(n);
  ss = OoSumSquares(kMissingValue, count);
}

int OoRegressionTerm::GetColumnCount(bool all) const { return all ? static_cast<int>(aliasedColumns.size()) : ss.df; }

bool OoRegressionTerm::IsAliased(int i) const {
  // ss.df falls with each aliased column, so comparing it with the column count answers this
  // without a scan; a term without columns counts as not aliased.
  if (i < 0) return ss.df != static_cast<int>(aliasedColumns.size());
  return aliasedColumns[static_cast<std::size_t>(i)];
}

std::int64_t OoRegressionTerm::GetEstimableColumn(int i) const {
  if (aliasedColumns[static_cast<std::size_t>(i)]) return -1;
  // With flags false, true, false and firstEstimable 4, column 2 has one estimable column before
  // it and gets 5.
  const auto before = std::count(aliasedColumns.begin(), aliasedColumns.begin() + i, false);
  return firstEstimable + before;
}

bool OoRegressionTerm::IsModelTerm(bool withIntercept) const {
  const int kind = term.GetKind();
  return kind == kTermPolynomial || (withIntercept && kind == kTermIntercept);
}

double OoRegressionTerm::GetCoefficient(int i, bool unscaled) const {
  if (i < 0 || static_cast<std::size_t>(i) >= coefficients.size()) return kMissingValue;
  const auto c = static_cast<std::size_t>(i);
  if (aliasedColumns[c]) return kMissingValue;
  if (!unscaled) return coefficients[c];
  // A missing coefficient stays missing whatever the scale.
  if (IsMissing(coefficients[c]) || scales[c] < kNegligibleScale) return kMissingValue;
  return coefficients[c] / scales[c];
}

double OoRegressionTerm::GetStdError(int i) const {
  if (i < 0 || static_cast<std::size_t>(i) >= stdErrors.size()) return kMissingValue;
  const auto c = static_cast<std::size_t>(i);
  return aliasedColumns[c] ? kMissingValue : stdErrors[c];
}

void OoRegressionTerm::MarkAliased(int i) {
  const auto c = static_cast<std::size_t>(i);
  // Without this a column marked twice would lower ss.df twice.
  if (aliasedColumns[c]) return;
  aliasedColumns[c] = true;
  --ss.df;
  if (ss.df == 0) firstEstimable = -1;
}

void OoRegressionTerm::AddAliasLink(int i, OoAliasLink link) {
  aliasLinks[static_cast<std::size_t>(i)].push_back(std::move(link));
}

unsigned OoRegressionTerm::CountAliasLinks() const {
  std::size_t count = 0;
  for (const std::vector<OoAliasLink>& links : aliasLinks) count += links.size();
  return static_cast<unsigned>(count);
}

std::string OoRegressionTerm::GetName(bool useNames, int index) const {
  switch (term.GetKind()) {
    case kTermIntercept:
      return "Intercept";
    case kTermCurvature: {
      if (index < 0) return "Curvature";
      const std::string* name = useNames ? NameAt(names, index) : nullptr;
      if (name) return "Ctr Pt " + *name;
      // Indices start at 0 and shown numbers at 1, so index 1 without a name gives "Ctr Pt 2".
      return (boost::format("%s%d") % "Ctr Pt " % (index + 1)).str();
    }
    case kTermBlock: {
      const std::string* name = useNames ? NameAt(names, index) : nullptr;
      if (name) return *name;
      if (index < 0) return "Block";
      return (boost::format("Block [%d]") % (index + 1)).str();
    }
    case kTermLinearMixture:
      return "Linear Mixture";
    case kTermPolynomial: {
      std::string name = TermKindName(term, false, OoStringArray(), index);
      const std::string* factorName = useNames ? NameAt(names, 0) : nullptr;
      // A main effect whose letter text is A and whose factor is named Temp becomes "A-Temp".
      if (factorName && term.IsMainEffect()) name += "-" + *factorName;
      return name;
    }
    default:
      return "Unknown";
  }
}
