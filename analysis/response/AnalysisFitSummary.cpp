#include "analysis/response/AnalysisFitSummary.h"

#include "analysis/regression/Leverage.h"
#include "analysis/response/OoAnalysisData.h"
#include "analysis/regression/OoHouseDecomposition.h"
#include "analysis/regression/OoXRegressData.h"
#include "factors/vocabulary/DesignTypes.h"
#include "design/object/OoDesign.h"
#include "factors/factor/OoFactorInfo.h"
#include "factors/response/OoResponse.h"
#include "foundation/values/MissingValues.h"
#include "foundation/values/OoChoiceList.h"
#include "foundation/runtime/RunWithProgress.h"
#include "preferences/groups/OoMathPrefs.h"
#include "model/terms/CombinedModelSequences.h"
#include "model/terms/CombinedModels.h"
#include "model/space/OoAnalysisTraits.h"
#include "model/space/OoModelSpace.h"
#include "model/terms/ModelParts.h"
#include "model/terms/OoModelTerm.h"
#include "model/terms/OoTerm.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <deque>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <utility>

namespace {

constexpr double kZeroTolerance = 3e-12;
constexpr int kMaxColumns = 32766;
constexpr double kMaxMatrixBytes = 1024000000.0;

// ---------------------------------------------------------------- candidate list

// The candidate list under construction: every insertion goes to the front,
// so the list ends lowest order first. "If smaller" compares the term count
// with the model inserted last.
class OrderList {
 public:
  void Insert(const OoUserModel& model, int code) {
    m_list.emplace_front(model, code);
    m_last = model.GetTermCount();
  }
  // A model made for the list alone goes in without a copy.
  void Insert(OoUserModel&& model, int code) {
    m_last = model.GetTermCount();
    OoOrderedModel& entry = m_list.emplace_front();
    entry.model = std::move(model);
    entry.order = code;
  }
  bool InsertIfSmaller(const OoUserModel& model, int code, bool force = false) {
    if (!force && model.GetTermCount() >= m_last) return false;
    Insert(model, code);
    return true;
  }
  // The model loses its user-added terms of the order below |code| and goes
  // in again when that made it smaller.
  void DropLowerUserAdded(OoUserModel& model, int code) {
    model.RemoveUserTermsOfOrder(code);
    InsertIfSmaller(model, code);
  }
  void SetLast(int count) { m_last = count; }
  std::deque<OoOrderedModel>& Entries() { return m_list; }

 private:
  std::deque<OoOrderedModel> m_list;
  int m_last = INT_MAX;
};

bool IsPureCube(const OoModelTerm& term) { return term.GetDegree() == 3 && term.GetFactorCount() == 1; }

// Removes the terms of degree 3 in one factor; true when some went.
bool RemovePureCubes(OoUserModel& model) {
  const auto before = model.terms.size();
  std::erase_if(model.terms, IsPureCube);
  return model.terms.size() != before;
}

OoModelTerm PureSquare(int factor) {
  OoTerm monomial;
  monomial.SetExponent(factor, 2);
  return OoModelTerm(monomial);
}

OoUserModel Truncated(OoUserModel model, int order) {
  model.TruncateToOrder(order, true);
  return model;
}

// ---------------------------------------------------------------- one fit

struct CandidateFit {
  bool fitted = false;
  bool aliased = false;
  bool blockAliased = false;
  bool leveragesValid = false;
  double press = kMissingValue;
  OoSumSquares residual;
  OoUserModel estimable;
};

// The model with its intercept, when it has one (or when asked to add it), first.
OoUserModel WithInterceptFirst(const OoUserModel& model, bool add) {
  const bool intercept = add || std::any_of(model.terms.begin(), model.terms.end(),
                                            [](const OoModelTerm& term) { return term.IsIntercept(); });
  OoUserModel out;
  if (intercept) out.AddTerm(OoModelTerm::OfKind(kTermIntercept));
  // The model's own intercepts equal the one put first and go as repeats;
  // every other term is copied once, in its order.
  out.AddTermsFrom(model);
  return out;
}

// How many columns past the runs the head of a wide model holds (see
// FitCandidate).
constexpr int kHeadMargin = 16;

// Aliasing of the candidate's terms, the first count of the regression
// data's (the intercept, the block term, then the model terms in order).
void MarkAliasing(const OoXRegressData& data, int count, CandidateFit& fit) {
  std::vector<OoModelTerm> estimable;
  estimable.reserve(static_cast<std::size_t>(std::clamp(count, 0, static_cast<int>(data.terms.size()))));
  for (int t = 0; t < count && t < static_cast<int>(data.terms.size()); ++t) {
    const OoRegressionTerm& term = *data.terms[static_cast<std::size_t>(t)];
    bool aliased = false;
    for (int i = 0; i < term.GetColumnCount(true) && !aliased; ++i) aliased = term.IsAliased(i);
    const int kind = term.term.GetKind();
    if (!aliased) {
      if (kind != kTermBlock) estimable.push_back(term.term);
    } else if (kind == kTermBlock) {
      fit.blockAliased = true;
    } else {
      fit.aliased = true;
    }
  }
  fit.estimable.AddTermsFrom(std::move(estimable));
}

// Least squares of the model, which has its intercept (when it has one)
// first, over the block columns when blocks is set: aliasing, residual and
// PRESS. fullRank is set when the estimable columns fill every run.
CandidateFit FitModel(const OoFitSummaryInput& input, OoModelSpace& space, const OoUserModel& model, bool intercept,
                      bool blocks, int blockCount, bool& fullRank) {
  CandidateFit fit;
  const int n = static_cast<int>(input.response.size());
  OoMatrix termColumns;
  space.BuildModelColumns(input.points, model, termColumns, 0);
  OoMatrix matrix;
  matrix.Resize(0, static_cast<std::uint64_t>(n));
  if (intercept) matrix.AppendColumn(OoFloatArray(static_cast<std::size_t>(n), 1.0));
  if (blocks) matrix.AppendColumns(input.blockColumns);
  matrix.AppendColumns(termColumns);

  const TermColumnCountScope keepCounts{TermColumnCounts()};
  auto data = std::make_shared<OoXRegressData>(&input.response);
  data->BuildTerms(model, matrix, space, kModelColumnsTerms | (blocks ? kModelColumnsBlocks : 0), 0, blockCount);
  data->NormalizeColumns();
  auto decomposition = CreateHouseDecomposition(data, false);
  ApplyHouseDecomposition(*decomposition, data);
  fullRank = data->X.GetPositionCount() == static_cast<std::uint64_t>(n);

  MarkAliasing(*data, static_cast<int>(data->terms.size()), fit);

  data->ComputeResiduals();
  const OoFloatArray leverage = BuildLeverageData(data->rInverse, data->X.ToMatrix(), false);
  fit.leveragesValid = leverage.size() == static_cast<std::size_t>(n) &&
                       std::none_of(leverage.begin(), leverage.end(), [](double h) { return IsMissing(h); });
  if (fit.leveragesValid) {
    double press = 0.0;
    for (int r = 0; r < n; ++r) {
      const double h = leverage[static_cast<std::size_t>(r)];
      const double e = data->residuals[static_cast<std::size_t>(r)];
      if (h > 1.0 - std::sqrt(kZeroTolerance) || IsMissing(e)) {
        press = kMissingValue;
        break;
      }
      press += (e / (1.0 - h)) * (e / (1.0 - h));
    }
    fit.press = press;
  }
  fit.residual = data->residual;
  fit.fitted = true;
  return fit;
}

// The number of leading terms of a model wider than the runs that hold at
// least kHeadMargin columns more than the runs (with the intercept and block
// columns); the term count when the model is not that wide or a later term
// has no column (such a term would count as estimable).
int HeadTermCount(const OoModelSpace& space, const OoUserModel& model, int n, int blockCount, bool intercept) {
  const int count = model.GetTermCount();
  long long columns = blockCount + (intercept ? 1 : 0);
  int head = 0;
  while (head < count && columns < n + kHeadMargin) {
    const OoModelTerm& term = model.GetTerm(head++);
    if (!term.IsIntercept()) columns += space.GetTermColumnCount(term);
  }
  for (int k = head; k < count; ++k)
    if (space.GetTermColumnCount(model.GetTerm(k)) == 0) return count;
  return head;
}

// The last head fitted to full rank, for the next candidate whose head is
// the same terms (the nested candidates of a saturating design share theirs).
struct HeadFit {
  bool held = false;
  OoUserModel head;
  CandidateFit fit;
};

// The first count terms of a and of b the same, in the same order, kinds and
// coefficients alike (term equality alone looks at the monomials only); false
// when either holds fewer.
bool SameLeadingTerms(const OoUserModel& a, const OoUserModel& b, int count) {
  if (count > a.GetTermCount() || count > b.GetTermCount()) return false;
  for (int k = 0; k < count; ++k) {
    const OoModelTerm& x = a.GetTerm(k);
    const OoModelTerm& y = b.GetTerm(k);
    if (!(x == y) || x.GetKind() != y.GetKind() || x.GetStoredKind() != y.GetStoredKind() ||
        x.GetCoefficient() != y.GetCoefficient())
      return false;
  }
  return true;
}

// Least squares of the model (its intercept first, then the block columns
// when the block df is above 0): aliasing, residual and PRESS. A Scheffe
// mixture model has no intercept: its components sum to a constant. Not
// fitted when the model's columns exceed the limits.
//
// A model with more columns than runs is fitted first over its head: once
// the estimable columns fill every run, the factorization takes every later
// column out as aliased whatever its values, so the head's fit is the
// model's, with the terms after the head aliased. A head that falls short
// leaves the fit to the whole model. With last, a head the same as the last
// one fitted to full rank takes that fit again.
CandidateFit FitOrderedCandidate(const OoFitSummaryInput& input, OoModelSpace& space, const OoUserModel& model,
                                 HeadFit* last) {
  const bool intercept = !model.IsEmpty() && model.GetTerm(0).IsIntercept();
  const int n = static_cast<int>(input.response.size());
  const bool blocks = input.blockSS.df > 0 && input.blockColumns.GetColumnCount() > 0;
  const int blockCount = blocks ? static_cast<int>(input.blockColumns.GetColumnCount()) : 0;
  const int columns = space.CountModelColumns(model, kAllChangeClasses);
  if (n <= 0 || columns + blockCount > FitSummaryColumnLimit(n)) return CandidateFit();

  bool fullRank = false;
  if (columns + blockCount > n + kHeadMargin) {
    const int head = HeadTermCount(space, model, n, blockCount, intercept);
    if (head < model.GetTermCount()) {
      // A head the same as the last one's is taken again without a copy.
      if (last != nullptr && last->held && last->head.GetTermCount() == head &&
          SameLeadingTerms(last->head, model, head))
        return last->fit;
      OoUserModel front;
      front.terms.assign(model.terms.begin(), model.terms.begin() + head);
      CandidateFit fit = FitModel(input, space, front, intercept, blocks, blockCount, fullRank);
      if (fullRank) {
        fit.aliased = true;
        if (last != nullptr) *last = HeadFit{true, std::move(front), fit};
        return fit;
      }
    }
  }
  return FitModel(input, space, model, intercept, blocks, blockCount, fullRank);
}

// FitOrderedCandidate of the candidate with its intercept put first.
CandidateFit FitCandidate(const OoFitSummaryInput& input, OoModelSpace& space, const OoUserModel& candidate) {
  return FitOrderedCandidate(input, space, WithInterceptFirst(candidate, false), nullptr);
}

// Each of the first rows candidates with its intercept first, made once for
// the nested fits and the rows' own fits (a wide candidate holds hundreds of
// terms).
std::vector<OoUserModel> InterceptFirstModels(const std::vector<OoOrderedModel>& candidates, int rows) {
  std::vector<OoUserModel> ordered;
  ordered.reserve(static_cast<std::size_t>(rows));
  for (int c = 0; c < rows; ++c)
    ordered.push_back(WithInterceptFirst(candidates[static_cast<std::size_t>(c)].model, false));
  return ordered;
}

// ---------------------------------------------------------------- nested candidates

// The candidates that lead the widest one (the same terms in the same order,
// the same columns), fitted from one factorization of the widest. The columns
// are factored in order without pivoting, so the factorization of a leading
// model is the first steps of the widest one's: its aliased columns, its
// residual sum of squares (the tail of the transformed response after its
// last position) and its R are those steps'. Its leverages and fitted values
// are the row sums of Q^2 and Q Q'y over its positions, the first columns of
// the widest one's thin Q.
class NestedFits {
 public:
  // ordered: the candidates with their intercepts first (InterceptFirstModels).
  NestedFits(const OoFitSummaryInput& input, OoModelSpace& space, const std::vector<OoOrderedModel>& candidates,
             const std::vector<OoUserModel>& ordered, int rows) {
    const int n = static_cast<int>(input.response.size());
    const bool blocks = input.blockSS.df > 0 && input.blockColumns.GetColumnCount() > 0;
    m_blockCount = blocks ? static_cast<int>(input.blockColumns.GetColumnCount()) : 0;
    CountCandidateColumns(space, ordered, rows, n);
    const int widest = WidestCandidate(candidates, rows, n);
    if (widest < 0) return;
    m_top = ordered[static_cast<std::size_t>(widest)];
    m_intercept = !m_top.IsEmpty() && m_top.GetTerm(0).IsIntercept();
    ExtendTopToHead(ordered, rows);
    space.BuildModelColumns(input.points, m_top, m_topColumns, 0);
    m_fits.resize(static_cast<std::size_t>(rows));
    std::vector<int> leading;
    std::vector<int> heads;
    for (int c = 0; c < rows; ++c) {
      const OoUserModel& model = ordered[static_cast<std::size_t>(c)];
      if (HasTopAsHead(model, c))
        heads.push_back(c);
      else if (LeadsTop(model, c))
        leading.push_back(c);
    }
    if (!heads.empty()) m_columnCounts[m_top.GetTermCount()] = static_cast<int>(m_topColumns.GetColumnCount());
    if (leading.size() + heads.size() < 2) return;
    std::stable_sort(leading.begin(), leading.end(), [&](int a, int b) {
      return candidates[static_cast<std::size_t>(a)].model.GetTermCount() <
             candidates[static_cast<std::size_t>(b)].model.GetTermCount();
    });
    FitAll(input, space, ordered, leading, heads, blocks);
  }

  // The fit of row c when it is one of the nested candidates; null otherwise.
  const CandidateFit* Find(int c) const {
    const auto slot = static_cast<std::size_t>(c);
    return slot < m_fits.size() && m_fits[slot].fitted ? &m_fits[slot] : nullptr;
  }

 private:
  // Each candidate's column count (with the block columns) and wide head
  // (WideHeadTermCount), counted once for the choices below.
  void CountCandidateColumns(const OoModelSpace& space, const std::vector<OoUserModel>& ordered, int rows, int n) {
    m_candidateColumns.resize(static_cast<std::size_t>(rows));
    m_wideHeads.resize(static_cast<std::size_t>(rows));
    for (int c = 0; c < rows; ++c) {
      const auto slot = static_cast<std::size_t>(c);
      m_candidateColumns[slot] = space.CountModelColumns(ordered[slot], kAllChangeClasses) + m_blockCount;
      m_wideHeads[slot] = WideHeadTermCount(space, ordered[slot], m_candidateColumns[slot], n);
    }
  }

  // The candidate with the most terms whose columns fit the runs and the
  // column limit; -1 when none does.
  int WidestCandidate(const std::vector<OoOrderedModel>& candidates, int rows, int n) const {
    int widest = -1;
    int terms = -1;
    for (int c = 0; c < rows; ++c) {
      const OoUserModel& model = candidates[static_cast<std::size_t>(c)].model;
      const int columns = m_candidateColumns[static_cast<std::size_t>(c)];
      if (n <= 0 || columns > n || columns > FitSummaryColumnLimit(n)) continue;
      if (model.GetTermCount() > terms) {
        widest = c;
        terms = model.GetTermCount();
      }
    }
    return widest;
  }

  // A candidate wider than the runs that FitOrderedCandidate fits over its
  // head (HeadTermCount); 0 when it is not one, else its head's term count.
  // columns: the model's column count with the block columns.
  int WideHeadTermCount(const OoModelSpace& space, const OoUserModel& model, int columns, int n) const {
    if (n <= 0 || columns > FitSummaryColumnLimit(n) || columns <= n + kHeadMargin) return 0;
    const bool intercept = !model.IsEmpty() && model.GetTerm(0).IsIntercept();
    const int head = HeadTermCount(space, model, n, m_blockCount, intercept);
    return head < model.GetTermCount() ? head : 0;
  }

  // The model's first count terms are the top's terms.
  bool StartsWithTop(const OoUserModel& model, int count) const {
    if (count < m_top.GetTermCount() || count > model.GetTermCount()) return false;
    return SameLeadingTerms(model, m_top, m_top.GetTermCount());
  }

  // The top becomes the head of the first wide candidate whose head the top
  // leads: the wide candidates whose heads fill the runs then come from the
  // same factorization as the nested ones, as the factorization of a head
  // that fills the runs is the fit of its whole model.
  void ExtendTopToHead(const std::vector<OoUserModel>& ordered, int rows) {
    for (int c = 0; c < rows; ++c) {
      const OoUserModel& model = ordered[static_cast<std::size_t>(c)];
      const int head = m_wideHeads[static_cast<std::size_t>(c)];
      if (head == 0 || !StartsWithTop(model, head)) continue;
      m_top.terms.assign(model.terms.begin(), model.terms.begin() + head);
      return;
    }
  }

  // The model, candidate c, is wide and its head is the top's terms.
  bool HasTopAsHead(const OoUserModel& model, int c) const {
    const int head = m_wideHeads[static_cast<std::size_t>(c)];
    return head == m_top.GetTermCount() && StartsWithTop(model, head);
  }

  // The model, candidate c, has its terms (its intercept first) leading the
  // widest one's and its columns are the widest one's first columns. Built in
  // coded units, a term's columns depend on its own factors and the points
  // alone, so a model whose terms lead the top's has the top's first columns,
  // as many as it counts; a NaN among them never compares equal, and such a
  // model is fitted on its own.
  bool LeadsTop(const OoUserModel& model, int c) {
    if (model.GetTermCount() == 0 || model.GetTermCount() > m_top.GetTermCount()) return false;
    if (!SameLeadingTerms(m_top, model, model.GetTermCount())) return false;
    const int intercept = model.GetTerm(0).IsIntercept() ? 1 : 0;
    const int columns = std::max(m_candidateColumns[static_cast<std::size_t>(c)] - m_blockCount - intercept, 0);
    if (static_cast<std::uint64_t>(columns) > m_topColumns.GetColumnCount()) return false;
    const std::uint64_t count = m_topColumns.GetRowCount() * static_cast<std::uint64_t>(columns);
    for (std::uint64_t k = 0; k < count; ++k)
      if (std::isnan(m_topColumns[k])) return false;
    m_columnCounts[model.GetTermCount()] = columns;
    return true;
  }

  // The leading candidates in order of their term counts, then the wide
  // candidates whose head is the top: these only when the top fills the runs
  // (their fits are then aliased; else FitOrderedCandidate fits them whole).
  void FitAll(const OoFitSummaryInput& input, OoModelSpace& space, const std::vector<OoUserModel>& ordered,
              const std::vector<int>& leading, const std::vector<int>& heads, bool blocks) {
    const int n = static_cast<int>(input.response.size());
    OoMatrix matrix;
    matrix.Resize(0, static_cast<std::uint64_t>(n));
    if (m_intercept) matrix.AppendColumn(OoFloatArray(static_cast<std::size_t>(n), 1.0));
    if (blocks) matrix.AppendColumns(input.blockColumns);
    matrix.AppendColumns(m_topColumns);

    const TermColumnCountScope keepCounts{TermColumnCounts()};
    auto data = std::make_shared<OoXRegressData>(&input.response);
    data->BuildTerms(m_top, matrix, space, kModelColumnsTerms | (blocks ? kModelColumnsBlocks : 0), 0, m_blockCount);
    data->NormalizeColumns();
    auto decomposition = CreateHouseDecomposition(data, true);
    // The nested fits read the residual sums, Q'y, Q and the aliasing only.
    ApplyHouseAliasing(*decomposition, *data);
    const std::vector<double> residualSS = decomposition->GetPositionResidualSS();
    const std::vector<double> qty = decomposition->GetTransformedResponse();
    const arma::mat q = decomposition->GetThinQ();

    // Leverages and fitted values grown column by column, each candidate
    // taking them at its last position.
    std::vector<double> leverage(static_cast<std::size_t>(n), 0.0);
    std::vector<double> fitted(static_cast<std::size_t>(n), 0.0);
    std::uint64_t done = 0;
    std::vector<int> rows = leading;
    rows.insert(rows.end(), heads.begin(), heads.end());
    for (const int c : rows) {
      const bool head = std::find(heads.begin(), heads.end(), c) != heads.end();
      const int terms = head ? m_top.GetTermCount() : ordered[static_cast<std::size_t>(c)].GetTermCount();
      const std::uint64_t boundary =
          static_cast<std::uint64_t>((m_intercept ? 1 : 0) + m_blockCount + m_columnCounts[terms]);
      std::uint64_t positions = 0;
      for (std::uint64_t s = 0; s < boundary && s < data->X.GetSourceColumnCount(); ++s)
        if (data->X.GetPosition(s) != -1) ++positions;
      if (positions == 0 || positions > q.n_cols || positions > residualSS.size()) continue;
      if (head && positions != static_cast<std::uint64_t>(n)) continue;
      for (; done < positions; ++done) {
        const double* column = q.colptr(done);
        for (int r = 0; r < n; ++r) {
          const auto slot = static_cast<std::size_t>(r);
          leverage[slot] += column[r] * column[r];
          fitted[slot] += column[r] * qty[done];
        }
      }
      CandidateFit& fit = m_fits[static_cast<std::size_t>(c)];
      MarkAliasing(*data, terms + (blocks ? 1 : 0), fit);
      fit.residual = OoSumSquares(residualSS[positions - 1], n - static_cast<int>(positions));
      SetPress(input.response, leverage, fitted, fit);
      if (head) fit.aliased = true;
      fit.fitted = true;
    }
  }

  static void SetPress(const OoFloatArray& response, const std::vector<double>& leverage,
                       const std::vector<double>& fitted, CandidateFit& fit) {
    const double ceiling = 1.0 + std::sqrt(kZeroTolerance);
    fit.leveragesValid = std::all_of(leverage.begin(), leverage.end(), [&](double h) { return h <= ceiling; });
    if (!fit.leveragesValid) return;
    double press = 0.0;
    for (std::size_t r = 0; r < leverage.size(); ++r) {
      const double h = leverage[r];
      const double e = response[r] - fitted[r];
      if (h > 1.0 - std::sqrt(kZeroTolerance) || IsMissing(response[r])) {
        press = kMissingValue;
        break;
      }
      press += (e / (1.0 - h)) * (e / (1.0 - h));
    }
    fit.press = press;
  }

  int m_blockCount = 0;
  bool m_intercept = false;
  OoUserModel m_top;
  OoMatrix m_topColumns;
  // The column count of each leading model, by its term count.
  std::map<int, int> m_columnCounts;
  // Each candidate's column count with the block columns, and its wide head.
  std::vector<int> m_candidateColumns;
  std::vector<int> m_wideHeads;
  std::vector<CandidateFit> m_fits;
};

// ---------------------------------------------------------------- suggestion

bool NameHas(const OoFitSummaryRow& row, const char* text) { return row.name.find(text) != std::string::npos; }

// The aliased flag of the last "Quadratic" row, and whether the last
// Linear+Squared step is significant.
bool CheckPartialQuadratic(OoFitSummaryResults& results) {
  bool significant = false;
  for (int i = 0; i < results.rowCount; ++i) {
    const OoFitSummaryRow& row = results.rows[static_cast<std::size_t>(i)];
    if (NameHas(row, "Quadratic")) results.quadraticAliased = row.aliased;
    if (NameHas(row, "Linear+Squared") && row.sequential.df > 0 && row.residual.df > 0) {
      const OoFTest test = MakeFTest(row.sequential.ss / row.sequential.df, row.residual.ss / row.residual.df,
                                     row.sequential.df, row.residual.df);
      significant = !IsMissing(test.p) && test.p < 0.05;
    }
  }
  return significant;
}

// The model the response takes when it had none.
OoUserModel SuggestedModel(const OoFitSummaryInput& input, const std::vector<OoOrderedModel>& candidates,
                           OoFitSummaryResults& results, bool linearSquaredSignificant) {
  int predicted = results.bestByPredicted;
  int adjusted = results.bestByAdjusted;
  if (predicted < 0) predicted = adjusted;
  if (adjusted < 0) adjusted = predicted;
  const int higher = std::max(predicted, adjusted);
  const int lower = std::min(predicted, adjusted);
  if (higher < 0) {
    // The mean model; the intercept alone when there is no candidate.
    OoUserModel mean = candidates.empty() ? OoUserModel() : WithInterceptFirst(candidates.front().model, true);
    mean.TruncateToOrder(0, false);
    if (mean.IsEmpty()) mean.AddTerm(OoModelTerm::OfKind(kTermIntercept));
    return mean;
  }
  if (results.designModelRecommended) return input.designOwnModel;
  const int p = candidates[static_cast<std::size_t>(higher)].order;
  const int q = candidates[static_cast<std::size_t>(lower)].order;
  if (results.linearSquaredListed && !results.quadraticAliased && (linearSquaredSignificant || p == -1 || q == -1) &&
      std::abs(p) <= 2 && std::abs(q) <= 2) {
    results.partialQuadraticRecommended = true;
    results.reduceModel = true;
  }
  return candidates[static_cast<std::size_t>(higher)].model;
}

// The design's own model as an extra row when it is a reduced model.
void FitDesignModelRow(const OoFitSummaryInput& input, OoModelSpace& space, OoFitSummaryResults& results) {
  const std::string description = input.designOwnModel.GetDescription(*input.traits);
  if (description.find("Reduced") == std::string::npos) return;
  const CandidateFit fit = FitCandidate(input, space, input.designOwnModel);
  if (!fit.fitted) return;
  results.designModelRow.aliased = fit.aliased;
  if (fit.aliased) return;
  OoSumSquares model = results.correctedTotal;
  model.Subtract(fit.residual);
  model.Subtract(results.blockSS);
  const int code = input.designOwnModel.GetOrderCode(*input.traits);
  OoFitSummaryRow& row = results.SetDesignModelRow(model, fit.press, description, {code, 0, 0});
  row.leveragesValid = fit.leveragesValid;
}

// The set-up shared by both kinds of design: mixture total, study type and totals.
void StartFitSummary(const OoFitSummaryInput& input, OoFitSummaryResults& results) {
  results.mixtureTotal = input.designHasMixture ? input.mixtureTotal : 0.0;
  results.studyType = input.studyType;
  results.suggestedSlackComponent = -1;
  ComputeFitSummaryTotals(input.response, results);
  results.blockSS = input.blockSS;
  results.pureError = input.pureError;
}

// The active mixture component with the widest range; -1 when none.
int WidestComponent(const OoModelSpace& space) {
  int widest = -1;
  double range = 0.0;
  for (int i = 0; i < space.GetFactorCount(true); ++i) {
    const OoFactorInfo& f = space.GetFactor(i);
    if (!f.IsMixture() || space.IsFactorHeld(i)) continue;
    if (widest < 0 || f.high - f.low > range) {
      widest = i;
      range = f.high - f.low;
    }
  }
  return widest;
}

}  // namespace

int FitSummaryColumnLimit(int runCount) {
  if (runCount <= 0) return kMaxColumns;
  const double limit = std::floor(kMaxMatrixBytes / (8.0 * runCount));
  return static_cast<int>(std::min<double>(kMaxColumns, limit));
}

void ComputeFitSummaryTotals(const OoFloatArray& values, OoFitSummaryResults& results) {
  const auto n = static_cast<std::int32_t>(values.size());
  double sum = 0.0;
  double squares = 0.0;
  for (double y : values) {
    sum += y;
    squares += y * y;
  }
  const double mean = n > 0 ? sum / n : 0.0;
  double corrected = 0.0;
  for (double y : values) corrected += (y - mean) * (y - mean);
  results.correctedTotal = OoSumSquares(corrected, n - 1);
  results.meanSS = OoSumSquares(squares - corrected, 1);
  results.total = OoSumSquares(squares, n);
}

std::vector<OoOrderedModel> BuildOrderSequence(const OoAnalysisTraits& traits, const OoModelSpace& space,
                                               const OoUserModel& designModel, const OoUserModel& designOwnModel,
                                               bool designHasMixture, bool allowPQMTerms,
                                               OoFitSummaryResults& results) {
  const int b = traits.CountMixtureComponents(false);
  const bool pure = b == traits.GetFactorCount(false);
  const bool scheffe = traits.GetSlackComponent() == -1;
  const bool mixture = designHasMixture;
  const bool groups = traits.HasComponentGroups();
  OrderList list;

  OoUserModel C = designModel.IsEmpty() && traits.GetDesignModel() != nullptr ? *traits.GetDesignModel() : designModel;
  if (space.GetFactorCount(false) > 0 && space.GetFactorKind(0, true) == 2) C.RemoveFlaggedTerms();
  const OoUserModel F = C;

  // A single mixture is classified as a mixture part, everything else as a process part.
  const bool mixtureClassification = b > 0 && !groups;
  int d = F.ClassifyOrder(traits, mixtureClassification ? 0 : 1);
  if (d == kOrderModified) d = F.GetMaxDegree(true);
  const int mag = std::abs(d);

  if (mixtureClassification) {
    const int components = space.CountFactorsOfKind(2, true);
    for (int i = 0; i < components; ++i) {
      const OoModelTerm square = PureSquare(i);
      if (!IsInCombinedModel(square)) C.RemoveTerm(square);
    }
    C.SortTerms();
  }

  if (mag <= 6) {
    bool cubesRemoved = false;
    if (d == 6) {
      // A sixth-order model is listed once, whether or not the mixture has a slack component.
      OoUserModel sixth = F;
      list.Insert(sixth, 6);
      if (sixth.IntersectsCombinedModel()) list.DropLowerUserAdded(sixth, 6);
      if (b == 0) {
        C.TruncateToOrder(5, true);
        list.Insert(C, 5);
        if (C.IntersectsCombinedModel()) list.DropLowerUserAdded(C, 5);
      }
    } else if (d == 5) {
      OoUserModel fifth = F;
      list.Insert(fifth, 5);
      if (fifth.IntersectsCombinedModel()) list.DropLowerUserAdded(fifth, 5);
    } else if (d == 4) {
      if (mixture && scheffe) {
        C = F;
        cubesRemoved = RemovePureCubes(C);
        list.Insert(cubesRemoved ? C : F, 4);
      } else {
        list.Insert(F, 4);
      }
    }
    if (d == 5 || d == 6) {
      C.TruncateToOrder(4, true);
      if (mixture && scheffe && !C.IsEmpty()) cubesRemoved = RemovePureCubes(C) || cubesRemoved;
      list.Insert(C, 4);
      if (C.IntersectsCombinedModel()) list.DropLowerUserAdded(C, 4);
    }
    if (mag >= 4 && mixture && scheffe && b >= 3 && pure) {
      list.Insert(Truncated(C, -4), -4);
      C = F;
    } else if (cubesRemoved) {
      C = F;
    }
  }

  const int s0 = C.GetTermCount();
  C.TruncateToOrder(3, true);
  if (mag > 2)
    list.Insert(C, 3);
  else
    list.SetLast(s0);
  if (C.IntersectsCombinedModel()) list.DropLowerUserAdded(C, 3);

  if (mixture && scheffe && b > 2 && pure) {
    C.TruncateToOrder(-3, true);
    list.InsertIfSmaller(C, -3);
  }

  C.TruncateToOrder(2, true);
  list.InsertIfSmaller(C, 2, d == 2);
  if (C.IntersectsCombinedModel()) list.DropLowerUserAdded(C, 2);

  if ((!mixture || (!scheffe && b > 2)) && space.GetFactorCount(false) > 1) {
    if (!groups) C.TruncateToOrder(-2, true);
    // Each listed model takes in C and every model before it, so that each
    // contains every lower one.
    OoUserModel running = C;
    for (OoOrderedModel& entry : list.Entries()) {
      running.Merge(entry.model);
      // running now holds every term of the entry: as many terms means the
      // same terms, and the merge would only sort.
      if (running.GetTermCount() == entry.model.GetTermCount())
        entry.model.SortTerms();
      else
        entry.model.Merge(running);
    }
    list.InsertIfSmaller(C, -2, d == -2);
  }

  if (mixture && allowPQMTerms) {
    results.designModelOrder = designOwnModel.GetOrderCode(traits);
    if (scheffe && b > 3) {
      OoUserModel squared = Truncated(designModel, -1);
      if (squared.GetTermCount() >= 2) {
        list.Insert(std::move(squared), -1);
        results.linearSquaredListed = true;
      }
    }
  }

  C.TruncateToOrder(1, true);
  if (C.GetTermCount() >= 2) list.InsertIfSmaller(C, 1);

  return {std::make_move_iterator(list.Entries().begin()), std::make_move_iterator(list.Entries().end())};
}

bool RunFitSummaryRows(const OoFitSummaryInput& input, const std::vector<OoOrderedModel>& candidates,
                       OoFitSummaryResults& results, const FitSummaryStop& stop) {
  const OoAnalysisTraits& traits = *input.traits;
  OoModelSpace space(*input.space);
  OoChoiceList names;
  GetModelOrderNames(names, traits, 4);
  const bool slack = traits.GetSlackComponent() != -1;

  OoSumSquares previous = results.blockSS;  // Q: model sum of squares of the row compared against
  OoSumSquares cumulative;                  // R: model sum of squares after blocks so far
  const int rows = std::min<int>(static_cast<int>(candidates.size()), OoFitSummaryResults::kMaxRows);
  HeadFit lastHead;
  const std::vector<OoUserModel> ordered = InterceptFirstModels(candidates, rows);
  const NestedFits nested(input, space, candidates, ordered, rows);
  for (int c = 0; c < rows; ++c) {
    const OoOrderedModel& candidate = candidates[static_cast<std::size_t>(c)];
    int code = candidate.order;
    std::string name;
    if (names.HasId(code)) {
      name = names.LabelForId(code);
      if (candidate.model.IntersectsCombinedModel()) name += " + UAT";
    } else {
      name = "User Added Terms";
      code = kOrderModified;
    }
    const bool specialQuarticRule = input.designHasMixture && candidate.model.GetMaxDegree(true) > 3 && !slack;

    SetProgressMessage("Calculating Fit Summary " + name);
    SetProgressFraction(static_cast<double>(c + 2) / (rows + 2));
    if (stop(c)) return true;

    const CandidateFit* shared = nested.Find(c);
    const CandidateFit fit = shared != nullptr
                                 ? *shared
                                 : FitOrderedCandidate(input, space, ordered[static_cast<std::size_t>(c)], &lastHead);
    OoSumSquares sequential;
    OoSumSquares specialQuarticModel;
    const bool specialQuartic = specialQuarticRule && name.find("Special Quartic") != std::string::npos;
    if (fit.fitted) {
      results.blockAliased = results.blockAliased || fit.blockAliased;
      results.estimableTerms.Merge(fit.estimable);
      sequential = results.correctedTotal;
      sequential.Subtract(fit.residual);
      if (specialQuartic && c >= 2) {
        // Tested against Quadratic: the two rows before it leave the running sum.
        specialQuarticModel = sequential;
        sequential.Subtract(results.blockSS);
        cumulative.Subtract(results.rows[static_cast<std::size_t>(c - 1)].sequential);
        cumulative.Subtract(results.rows[static_cast<std::size_t>(c - 2)].sequential);
        sequential.Subtract(cumulative);
      } else {
        sequential.Subtract(previous);
      }
      if (results.total.ss != 0.0 && std::fabs(sequential.ss) / results.total.ss < kZeroTolerance) sequential.ss = 0.0;
    }
    OoFitSummaryRow* row =
        results.AddRow(sequential, cumulative, fit.fitted ? fit.press : kMissingValue, name, {code, 0, 0});
    if (row == nullptr) break;
    row->aliased = fit.aliased;
    row->leveragesValid = fit.fitted && fit.leveragesValid;
    if (!fit.fitted) {
      // Refused by the column limit: nothing is known of it.
      row->rSquared = row->adjustedRSquared = row->predictedRSquared = kMissingValue;
      continue;
    }
    cumulative.Add(sequential);
    if (specialQuartic && c >= 2) {
      previous = specialQuarticModel;
    } else if (results.linearSquaredListed && name.find("Linear+Squared") != std::string::npos) {
      cumulative.Subtract(sequential);  // the next order is tested against Linear
    } else {
      previous.Add(sequential);
    }
  }
  return false;
}

bool ComputeFitSummary(const OoFitSummaryInput& input, OoFitSummaryResults& results, OoUserModel& suggested,
                       bool& cancelled, const FitSummaryStop& stop) {
  StartFitSummary(input, results);

  const std::vector<OoOrderedModel> candidates =
      BuildOrderSequence(*input.traits, *input.space, input.designModel, input.designOwnModel, input.designHasMixture,
                         input.allowPQMTerms, results);

  const FitSummaryStop shouldStop = stop ? stop : [](int) { return IsCancelRequested(); };
  cancelled = false;
  RunWithProgress("Calculating Fit Summary", true, false,
                  [&]() { cancelled = RunFitSummaryRows(input, candidates, results, shouldStop); });
  cancelled = cancelled || IsCancelRequested();
  SetCancelRequested(false);

  OoModelSpace space(*input.space);
  FitDesignModelRow(input, space, results);
  const bool linearSquaredSignificant = results.linearSquaredListed && CheckPartialQuadratic(results);
  results.Suggest();
  if (!input.responseHasModel) suggested = SuggestedModel(input, candidates, results, linearSquaredSignificant);
  return true;
}

// ---------------------------------------------------------------- combined designs

namespace {

// The combination of row c: one order index per part.
std::vector<int> CombinationOf(int c, const std::vector<int>& strides, const std::vector<int>& sizes) {
  std::vector<int> index(sizes.size(), 0);
  for (std::size_t k = 0; k < sizes.size(); ++k) index[k] = (c / strides[k]) % sizes[k];
  return index;
}

// "[" mixture labels joined by " * " "]", then " * " and the process label.
std::string CombinationName(const OoFitSummaryParts& parts, const std::vector<int>& index) {
  std::string name = "[";
  for (int k = 0; k < parts.mixtureParts; ++k) {
    if (k > 0) name += " * ";
    name += parts.labels[static_cast<std::size_t>(k)][static_cast<std::size_t>(index[static_cast<std::size_t>(k)])];
  }
  name += "]";
  if (parts.processPart) {
    const std::size_t last = parts.labels.size() - 1;
    name += " * " + parts.labels[last][static_cast<std::size_t>(index[last])];
  }
  return name;
}

OoUserModel CombinationModel(const OoFitSummaryParts& parts, const std::vector<int>& index) {
  OoUserModel model = parts.models[0][static_cast<std::size_t>(index[0])].model;
  for (std::size_t k = 1; k < parts.models.size(); ++k)
    model = BuildCombinedModel(model, parts.models[k][static_cast<std::size_t>(index[k])].model, parts.orderLimit);
  return model;
}

// The row of the combination whose mixture parts are Linear and whose process
// part is Mean; row 0 when there is none.
int MeanCombinationRow(const OoFitSummaryParts& parts, const std::vector<int>& strides, int rows) {
  int row = 0;
  for (std::size_t k = 0; k < parts.models.size(); ++k) {
    const bool process = parts.processPart && k + 1 == parts.models.size();
    const int wanted = process ? kOrderMean : kOrderLinear;
    int found = -1;
    for (std::size_t i = 0; i < parts.models[k].size() && found < 0; ++i)
      if (parts.models[k][i].order == wanted) found = static_cast<int>(i);
    if (found < 0) return 0;
    row += found * strides[k];
  }
  return row < rows ? row : 0;
}

}  // namespace

bool RunCombinedFitSummaryRows(const OoFitSummaryInput& input, const OoFitSummaryParts& parts,
                               OoFitSummaryResults& results, const FitSummaryStop& stop) {
  OoModelSpace space(*input.space);
  const int partCount = static_cast<int>(parts.models.size());
  std::vector<int> sizes;
  for (const auto& list : parts.models) sizes.push_back(static_cast<int>(list.size()));
  std::vector<int> strides(sizes.size(), 1);
  long long combinations = partCount > 0 ? 1 : 0;
  for (int k = partCount - 1; k >= 0; --k) {
    const auto slot = static_cast<std::size_t>(k);
    strides[slot] = static_cast<int>(std::min<long long>(combinations, INT_MAX));
    combinations *= sizes[slot];
  }
  results.partStrides = strides;
  // Only the first rows the record holds are listed and fitted.
  const int rows = static_cast<int>(std::min<long long>(combinations, OoFitSummaryResults::kMaxRows));
  const int n = static_cast<int>(input.response.size());

  for (int c = 0; c < rows; ++c) {
    const std::vector<int> index = CombinationOf(c, strides, sizes);
    const int count = partCount - (index.back() == 0 ? 1 : 0);
    // Saturated: every lower neighbour of the first count parts already
    // leaves no degree of freedom for a lack of fit.
    int neighbour = -1;
    bool saturated = count > 0;
    for (int k = 0; k < count && saturated; ++k) {
      const int d = c - strides[static_cast<std::size_t>(k)];
      saturated = d >= 0 && results.pureError.df + results.rows[static_cast<std::size_t>(d)].sequential.df + 1 >= n;
      neighbour = d;
    }
    const std::string name = CombinationName(parts, index);
    std::array<std::int32_t, 3> codes{0, 0, 0};
    OoStringArray labels;
    for (int k = 0; k < partCount; ++k) {
      const auto slot = static_cast<std::size_t>(k);
      if (k < 3) codes[slot] = parts.models[slot][static_cast<std::size_t>(index[slot])].order;
      labels.push_back(parts.labels[slot][static_cast<std::size_t>(index[slot])]);
    }

    SetProgressMessage("Calculating Fit Summary " + name);
    SetProgressFraction(static_cast<double>(c + 2) / (rows + 2));
    if (stop(c)) return true;

    OoFitSummaryRow* row = nullptr;
    if (saturated) {
      const OoFitSummaryRow& below = results.rows[static_cast<std::size_t>(neighbour)];
      const OoSumSquares sequential = below.sequential;
      const double press = below.press;
      const bool valid = below.leveragesValid;
      row = results.AddRow(sequential, OoSumSquares(), press, name, codes);
      if (row == nullptr) break;
      row->aliased = true;
      row->leveragesValid = valid;
    } else {
      const CandidateFit fit = FitCandidate(input, space, CombinationModel(parts, index));
      OoSumSquares sequential;
      if (fit.fitted) {
        results.blockAliased = results.blockAliased || fit.blockAliased;
        results.estimableTerms.Merge(fit.estimable);
        sequential = results.correctedTotal;
        sequential.Subtract(fit.residual);
        sequential.Subtract(results.blockSS);
        if (results.total.ss != 0.0 && std::fabs(sequential.ss) / results.total.ss < kZeroTolerance)
          sequential.ss = 0.0;
      }
      row = results.AddRow(sequential, OoSumSquares(), fit.fitted ? fit.press : kMissingValue, name, codes);
      if (row == nullptr) break;
      row->aliased = fit.aliased;
      row->leveragesValid = fit.fitted && fit.leveragesValid;
      if (!fit.fitted) row->rSquared = row->adjustedRSquared = row->predictedRSquared = kMissingValue;
    }
    row->partNames = labels;
    results.ComputePartTests(row->residual);
  }
  return false;
}

bool ComputeCombinedFitSummary(const OoFitSummaryInput& input, const OoFitSummaryParts& parts,
                               OoFitSummaryResults& results, OoUserModel& suggested, std::vector<int>& groupOrders,
                               bool& cancelled, const FitSummaryStop& stop) {
  groupOrders.clear();
  StartFitSummary(input, results);
  results.mixtureProcess = parts.processPart && parts.mixtureParts > 0;
  results.multipleMixtures = parts.mixtureParts > 1;
  const FitSummaryStop shouldStop = stop ? stop : [](int) { return IsCancelRequested(); };
  cancelled = false;
  RunWithProgress("Calculating Fit Summary", true, false,
                  [&]() { cancelled = RunCombinedFitSummaryRows(input, parts, results, shouldStop); });
  cancelled = cancelled || IsCancelRequested();
  SetCancelRequested(false);

  OoModelSpace space(*input.space);
  FitDesignModelRow(input, space, results);
  results.SuggestCombined();

  std::vector<int> sizes;
  for (const auto& list : parts.models) sizes.push_back(static_cast<int>(list.size()));
  if (!input.responseHasModel && !parts.models.empty()) {
    int predicted = results.bestByPredicted;
    int adjusted = results.bestByAdjusted;
    if (predicted < 0) predicted = adjusted;
    if (adjusted < 0) adjusted = predicted;
    int row = std::max(predicted, adjusted);
    const int groups = parts.mixtureParts > 1 ? std::min(parts.mixtureParts, 2) : 0;
    if (row < 0) {
      results.bestByAdjusted = 0;
      row = MeanCombinationRow(parts, results.partStrides, std::max(results.rowCount, 1));
      groupOrders.assign(static_cast<std::size_t>(groups), kOrderLinear);
      suggested = CombinationModel(parts, CombinationOf(row, results.partStrides, sizes));
    } else if (results.designModelRecommended) {
      suggested = input.designOwnModel;
    } else {
      const std::vector<int> index = CombinationOf(row, results.partStrides, sizes);
      for (int k = 0; k < groups; ++k)
        groupOrders.push_back(
            parts.models[static_cast<std::size_t>(k)][static_cast<std::size_t>(index[static_cast<std::size_t>(k)])]
                .order);
      suggested = CombinationModel(parts, index);
    }
  }
  // A mixture-process suggestion among the rows whose mixture parts are at
  // their first order: the widest component becomes the suggested slack component.
  if (results.mixtureProcess && input.traits->GetSlackComponent() == -1 && !sizes.empty()) {
    const int firstRows = sizes.back();
    if (results.bestByPredicted < firstRows || results.bestByAdjusted < firstRows)
      results.suggestedSlackComponent = WidestComponent(*input.space);
  }
  return true;
}

namespace {

void RemoveIds(OoChoiceList& list, std::initializer_list<int> ids) {
  for (int id : ids) list.RemoveId(id);
}

// The order names of the one mixture: no quartic orders; Mean first without
// a slack component, no orders above cubic with one.
OoChoiceList SingleMixtureOrderNames(const OoAnalysisTraits& traits, bool allowPQMTerms) {
  const int components = traits.CountMixtureComponents(false);
  OoChoiceList names;
  GetModelOrderNames(names, traits, allowPQMTerms && components >= 4 ? 4 : 0);
  RemoveIds(names, {4, -4});
  if (traits.GetSlackComponent() != -1) {
    RemoveIds(names, {6, 5, 4});
    return names;
  }
  names.RemoveId(0);
  OoChoiceList withMean;
  withMean.Add("Mean", 0);
  for (int i = 0; i < names.Count(); ++i) withMean.Add(names.LabelAt(i), names.IdAt(i));
  return withMean;
}

// The order of the design model's part over group j's components, judged as
// a mixture of its own.
int GroupPartOrder(const OoAnalysisTraits& traits, const OoUserModel& designModel, const OoMixtureGroup& group, int j) {
  const OoUserModel part = ExtractGroupModelPart(traits.GetFactorKinds(), false, designModel, group, j);
  return part.ClassifyOrder(*GroupMixtureTraits(traits, group, j), 0);
}

// The order names of every mixture group not skipped: those of the group as
// a mixture of its own, without quartic orders (nor Special Cubic below
// three components), cut to the highest group order D of the design model.
std::vector<OoChoiceList> GroupOrderNames(const OoAnalysisTraits& traits, const OoUserModel& designModel,
                                          bool allowPQMTerms, int& largestOrder) {
  const std::vector<OoMixtureGroup>& groups = traits.GetComponentGroups();
  largestOrder = 1;
  for (int j = 0; j < static_cast<int>(groups.size()); ++j) {
    const OoMixtureGroup& group = groups[static_cast<std::size_t>(j)];
    if (group.totalIsFactor) continue;
    const int code = GroupPartOrder(traits, designModel, group, j);
    if (code != kOrderModified && code != kOrderEmpty && std::abs(code) > std::abs(largestOrder)) largestOrder = code;
  }
  std::vector<OoChoiceList> lists;
  for (int j = 0; j < static_cast<int>(groups.size()); ++j) {
    const OoMixtureGroup& group = groups[static_cast<std::size_t>(j)];
    if (group.totalIsFactor) continue;
    const std::unique_ptr<OoAnalysisTraits> own = GroupMixtureTraits(traits, group, j);
    const int active = own->CountMixtureComponents(false);
    OoChoiceList names;
    GetModelOrderNames(names, *own, allowPQMTerms && active > 3 ? 6 : 2);
    RemoveIds(names, {4, -4});
    if (active < 3) names.RemoveId(-3);
    switch (largestOrder) {
      case -3:
        RemoveIds(names, {3});
        break;
      case -2:
      case -1:
        RemoveIds(names, {2, -3, 3});
        break;
      case 1:
        RemoveIds(names, {-1, -2, 2, -3, 3});
        break;
      case 2:
        RemoveIds(names, {-3, 3});
        break;
      default:
        break;
    }
    lists.push_back(names);
  }
  return lists;
}

// The process orders up to cubic; beside mixture groups cut to the order of
// the design model's process part.
OoChoiceList ProcessOrderNames(const OoAnalysisTraits& traits, const OoUserModel& designModel, bool groups) {
  OoChoiceList names;
  if (traits.CountNumericFactors(false) > 0)
    GetPolynomialOrderNames(names, traits, false);
  else
    GetFactorialOrderNames(names, traits, false);
  RemoveIds(names, {6, 5, 4});
  if (groups) {
    const OoUserModel part =
        ExtractGroupsModelPart(traits.GetFactorKinds(), 1, designModel, traits.GetComponentGroups());
    const int x = part.ClassifyOrder(traits, 1);
    if (x == -2) RemoveIds(names, {2, 3});
    if (x == 1) RemoveIds(names, {-2, 2, 3});
    if (x == 2) RemoveIds(names, {3});
  }
  return names;
}

}  // namespace

OoFitSummaryParts BuildFitSummaryParts(const OoAnalysisTraits& traits, const OoUserModel& designModel,
                                       bool allowPQMTerms) {
  const OoFactorKinds kinds = traits.GetFactorKinds();
  const int slack = traits.GetSlackComponent();
  const std::vector<OoMixtureGroup>& groups = traits.GetComponentGroups();
  const bool multiple =
      std::any_of(groups.begin(), groups.end(), [](const OoMixtureGroup& g) { return !g.totalIsFactor; });
  const bool process = traits.CountProcessFactors(false) > 0;

  int mixtureOrder = 1;
  std::vector<OoChoiceList> choices;
  if (multiple)
    choices = GroupOrderNames(traits, designModel, allowPQMTerms, mixtureOrder);
  else
    choices.push_back(SingleMixtureOrderNames(traits, allowPQMTerms));
  const int mixtureParts = static_cast<int>(choices.size());
  OoChoiceList processNames = ProcessOrderNames(traits, designModel, multiple);

  OoFitSummaryParts parts;
  const int highest = designModel.GetMaxDegree(true);
  parts.orderLimit = std::min(multiple ? 3 * (mixtureParts + (process ? 1 : 0)) : 6, highest);
  if (parts.orderLimit < 6) {
    // Orders above the design model's parts are not offered.
    const int r = multiple ? mixtureOrder : ExtractModelPart(kinds, 0, designModel, slack).ClassifyOrder(traits, 0);
    if (r != 3) {
      for (OoChoiceList& names : choices) {
        if (std::abs(r) <= 3) names.RemoveId(3);
        if (std::abs(r) < 3 && slack == -1) names.RemoveId(-3);
        if (r < 2) names.RemoveId(2);
      }
    }
    if (process) {
      const OoUserModel part = multiple ? ExtractGroupsModelPart(kinds, 1, designModel, groups)
                                        : ExtractModelPart(kinds, 1, designModel, slack);
      const int x = part.ClassifyOrder(traits, 1);
      if (x < 3) processNames.RemoveId(3);
      if (x <= 1) {
        processNames.RemoveId(2);
        if (std::abs(x) < 2) processNames.RemoveId(-2);
        if (std::abs(x) < 1) processNames.RemoveId(1);
      }
    }
  }
  if (process) choices.push_back(processNames);

  std::vector<std::vector<OoOrderedModel>> sequences;
  BuildCombinedModelSequences(kinds, traits, sequences, choices, designModel);
  for (std::size_t k = 0; k < sequences.size() && k < choices.size(); ++k) {
    std::vector<OoOrderedModel> kept;
    std::vector<std::string> labels;
    for (const OoOrderedModel& entry : sequences[k]) {
      if (entry.order != kOrderMean && !choices[k].HasId(entry.order)) continue;
      kept.push_back(entry);
      labels.push_back(entry.order == kOrderMean ? "Mean" : choices[k].LabelForId(entry.order));
    }
    parts.models.push_back(std::move(kept));
    parts.labels.push_back(std::move(labels));
  }
  parts.mixtureParts = std::min<int>(mixtureParts, static_cast<int>(parts.models.size()));
  parts.processPart = process && static_cast<int>(parts.models.size()) > mixtureParts;
  return parts;
}

// ---------------------------------------------------------------- the analysis

void OoAnalysisData::ComputeFitSummaryTotals(OoFloatArray& values, OoSumSquares& blockSS) {
  m_design->GetResponseValues(values, m_responseId, m_preanalysis);
  ::ComputeFitSummaryTotals(values, *m_fitSummary);
  double ss = 0.0;
  int df = 0;
  OoStringArray blockNames;
  OoSortableArray<std::int16_t> runsPerBlock;
  m_design->ComputeBlockSS(m_preanalysis, ss, df, values, blockNames, runsPerBlock);
  blockSS = OoSumSquares(ss, df);
  m_fitSummary->blockSS = blockSS;
  OoDesign::PureError pureError;
  m_design->ComputePureError(pureError, m_preanalysis, values);
  m_pureErrorSS = OoSumSquares(pureError.sumOfSquares, pureError.degreesOfFreedom);
  m_fitSummary->pureError = m_pureErrorSS;
}

namespace {

bool IsScheffeWithoutIntercept(const OoAnalysisTraits& traits) { return traits.GetSlackComponent() == -1; }

// The design model the candidates are cut from. A combined design whose
// traits follow the family's model gets it regenerated when a mixture group
// has no order yet or the mixture part is the mean; the design's own model
// (without intercept for a Scheffe mixture) is merged in; a design model too
// wide for the runs is trimmed in the traits (the copy returned is not).
OoUserModel PrepareDesignModel(OoDesign& design, OoAnalysisTraits& traits, const OoModelSpace& space,
                               bool multipleMixtures, bool mixtureProcess, int runCount) {
  OoUserModel copy;
  traits.GetDesignModel(copy);
  const bool custom = traits.GetUseStoredDesignModel();
  const auto storeDesignModel = [&](const OoUserModel& model) {
    traits.SetDesignModel(model);
    if (OoAnalysisTraits* designTraits = design.GetAnalysisTraits(); designTraits != nullptr && designTraits != &traits)
      designTraits->SetDesignModel(model);
  };
  if ((multipleMixtures || mixtureProcess) && !custom) {
    bool regenerate = false;
    if (multipleMixtures) {
      for (const OoMixtureGroup& group : traits.GetComponentGroups())
        regenerate = regenerate || (!group.totalIsFactor && group.modelOrder == 0);
    } else {
      const OoUserModel mixturePart = ExtractModelPart(traits.GetFactorKinds(), 0, copy, traits.GetSlackComponent());
      regenerate = mixturePart.ClassifyOrder(traits, 0) == kOrderMean;
    }
    if (regenerate) {
      ClearModelCaches(false, false);
      OoUserModel rebuilt;
      if (const OoUserModel* model = traits.GetDesignModel()) rebuilt = *model;
      storeDesignModel(rebuilt);
      copy = rebuilt;
    }
  }
  if (design.slackComponent == traits.GetSlackComponent() && design.designType != kDesignHistoricalData) {
    OoUserModel& own = design.GetUserModel();
    if (space.CountMixtureComponents(false) > 0 && IsScheffeWithoutIntercept(traits)) {
      for (int i = own.GetTermCount() - 1; i >= 0; --i)
        if (own.GetTerm(i).IsIntercept()) own.EraseTerm(i);
    }
    if (!custom) {
      const int before = copy.GetTermCount();
      copy.Merge(own);
      if (copy.GetTermCount() > before) storeDesignModel(copy);
    }
  }
  int columns = space.CountModelColumns(copy, kAllChangeClasses);
  if (columns == 0) {
    ClearModelCaches(false, false);
    if (const OoUserModel* model = traits.GetDesignModel())
      columns = space.CountModelColumns(*model, kAllChangeClasses);
  }
  if (columns > FitSummaryColumnLimit(runCount)) {
    if (OoUserModel* model = traits.GetDesignModel()) {
      OoUserModel trimmed = *model;
      space.TrimModelToFit(trimmed, kMaxColumns, 0, static_cast<std::int64_t>(kMaxMatrixBytes), runCount);
      storeDesignModel(trimmed);
    }
  }
  return copy;
}

// The mixture groups of the traits, the first ones not skipped taking the
// given order codes.
void SetGroupOrders(OoAnalysisTraits& traits, const std::vector<int>& orders) {
  std::vector<OoMixtureGroup> groups = traits.GetComponentGroups();
  std::size_t k = 0;
  for (OoMixtureGroup& group : groups) {
    if (group.totalIsFactor) continue;
    if (k == orders.size()) break;
    group.modelOrder = orders[k++];
  }
  traits.SetComponentGroups(groups);
}

}  // namespace

bool OoAnalysisData::ComputeFitSummary() {
  // A computation that throws leaves no half-made results behind: they would
  // be shown, and their pure error used, as if they were complete.
  struct DropUnlessDone {
    std::shared_ptr<OoFitSummaryResults>& results;
    bool done = false;
    ~DropUnlessDone() {
      if (!done) results.reset();
    }
  } guard{m_fitSummary};
  m_fitSummary = std::make_shared<OoFitSummaryResults>();
  OoFitSummaryResults& results = *m_fitSummary;
  results.analysis = this;
  OoResponse* response = Response();
  if (response->traits == nullptr) throw std::runtime_error("No model specified.");
  OoAnalysisTraits& traits = *response->traits;

  OoFitSummaryInput input;
  const OoModelSpace space(m_design);
  const int components = space.CountMixtureComponents(false);
  const int active = space.GetFactorCount(false);
  input.space = &space;
  input.traits = &traits;
  input.designHasMixture = components > 0;
  input.mixtureTotal = m_design->GetMixtureTotal();
  input.studyType = m_design->studyType;
  input.allowPQMTerms = OoMathPrefs::GetAllowPQMTerms() != 0;
  input.responseHasModel = response->hasModel;
  results.mixtureProcess = components > 0 && components < active;
  if (results.mixtureProcess) {
    int categoric = 0;
    for (int i = 0; i < space.GetFactorCount(true); ++i)
      if (!space.IsFactorHeld(i) && space.GetFactorKind(i, true) == 0) ++categoric;
    results.numericProcessFactors = categoric + components < active;
  }
  for (const OoMixtureGroup& group : m_design->GetMixtureGroups())
    if (!group.totalIsFactor) results.multipleMixtures = true;

  ComputeFitSummaryTotals(input.response, input.blockSS);
  if (input.response.empty()) throw std::runtime_error("No response data.");
  input.pureError = m_pureErrorSS;
  // One column per run there; the fits take one column per factor.
  m_design->GetFactorMatrix(input.points, m_preanalysis, false);
  input.points.TransposeInPlace();
  if (input.blockSS.df > 0) space.BuildBlockColumns(m_preanalysis, input.blockColumns, m_blockFactor, false);
  input.designModel = PrepareDesignModel(*m_design, traits, space, results.multipleMixtures, results.mixtureProcess,
                                         static_cast<int>(input.response.size()));
  input.designOwnModel = m_design->GetUserModel();
  if (traits.GetDesignModel() != nullptr && traits.GetDesignModel()->HasInverseTerms())
    response->calcType = 2;
  else if (traits.GetModelKind() == kModelKindCox)
    response->calcType = 1;
  results.modelCodingMode = response->calcType;
  results.mixtureCoding = m_design->GetMixtureDefaultCoding();

  OoUserModel suggested;
  if (results.mixtureProcess || results.multipleMixtures) {
    const OoFitSummaryParts parts = BuildFitSummaryParts(traits, input.designModel, input.allowPQMTerms);
    std::vector<int> groupOrders;
    ComputeCombinedFitSummary(input, parts, results, suggested, groupOrders, m_fitSummaryCancelled);
    results.multipleMixtures = results.multipleMixtures || parts.mixtureParts > 1;
    if (!groupOrders.empty()) SetGroupOrders(traits, groupOrders);
  } else {
    ::ComputeFitSummary(input, results, suggested, m_fitSummaryCancelled);
  }
  if (!response->hasModel && !suggested.IsEmpty()) response->SetModel(suggested);
  guard.done = true;
  return true;
}
