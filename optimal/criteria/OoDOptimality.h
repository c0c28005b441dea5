#pragma once
// OoDOptimality: the D criterion, log det X'X, with exchanges priced by
// Fedorov's determinant ratios (no change = 1).
//
// A design with fewer rows than model columns is valued 2 x sum log|r_ii|
// over the factor of XX', which is twice log det(XX'); the search only
// compares such values among themselves.
//
// For the point exchange it also prices whole steps from kept products: a
// pass of row exchanges over an unchanged design from one product of M with
// all rows, and a DETMAX excursion before it is run (PreviewExcursion), so
// that the excursions that would lose, or take back just what they added,
// cost a few rank-one moves on copies instead of running and undoing them.
#include "optimal/criteria/OoQROptimality.h"

class OoDOptimality : public OoQROptimality {
 public:
  OoDOptimality() = default;
  OoDOptimality(const OoDOptimality&) = default;

  double Evaluate(const OoWorkMatrix& wm, bool refresh) override;
  // det(I + S G) over (x_a, x_b, y_a, y_b), G their matrix of d(u, v) and
  // S = diag(-1, -1, 1, 1): det(X'X after both replacements) / det(X'X).
  double TwoRowExchangeValue(const OoWorkMatrix& wm, int a, int b, const arma::vec& ya, const arma::vec& yb) override;
  double CoordinateChangeValue(const OoWorkMatrix& wm, double value, int row, int factor) override;
  double ExchangeValue(const OoWorkMatrix& wm, const OoCandidateWorkMatrix& cands, int row, int candidate,
                       int wholePlot) override;
  // d(x_i), the leverage of the row.
  double RemovalValue(const OoWorkMatrix& wm, int row) override;
  // d(y_j); invalid below the singularity guard.
  double AdditionValue(const OoWorkMatrix& wm, const OoCandidateWorkMatrix& cands, int candidate,
                       std::int64_t wholePlot) override;
  // d(x_i) of the rows from firstRow on at once, from M times their model
  // rows.
  void RemovalValues(const OoWorkMatrix& wm, int firstRow, std::vector<double>& values) override;
  // d(y_j) of every candidate at once, from M times the candidates' model
  // matrix; invalid below the singularity guard, as AdditionValue.
  void AdditionValues(const OoWorkMatrix& wm, const OoCandidateWorkMatrix& cands, std::vector<double>& values) override;
  // Fedorov's ratio of every candidate for the row from u = M x_i: d(x_i, y_j)
  // = y_j'u, with d(y_j) kept in additions (AdditionValues, when empty).
  // Candidates that differ from x_i in at most half the model columns (those
  // of a coordinate exchange: the terms of one factor) are priced from the
  // differences alone: with y_j = x_i + v_j, d(x_i, y_j) = d(x_i) + v_j'u and
  // d(y_j) = d(x_i) + 2 v_j'u + v_j'M v_j over the changed columns, u kept
  // from call to call while M and the row stay.
  void ExchangeValues(const OoWorkMatrix& wm, const OoCandidateWorkMatrix& cands, int row,
                      std::vector<double>& additions, std::vector<double>& values) override;
  // The scan of ExchangeValues in one loop over the candidates, from the
  // pass's cross values when they describe the row (see PassCross), else
  // from u = M x_i and C'u.
  int BestExchange(const OoWorkMatrix& wm, const OoCandidateWorkMatrix& cands, int row, const int* blocks, int block,
                   double threshold, std::vector<double>& additions, std::vector<double>& values,
                   double& value) override;
  double NoChangeValue() const override { return 1.0; }
  // Candidates priced from their differences with the row (see
  // ExchangeValues): the same values from the differences alone.
  bool PricesDifferences() const override;
  bool ExchangeValuesOfDifferences(const OoWorkMatrix& wm, int row, const arma::uword* changed, std::size_t m,
                                   const double* differences, std::size_t n, std::vector<double>& additions,
                                   std::vector<double>& values) override;
  bool LastPricedDifferences(const OoWorkMatrix& wm, const OoCandidateWorkMatrix& cands, int row,
                             std::vector<arma::uword>& changed, std::vector<double>& differences) const override;
  // Every full refresh forgets the candidates' kept variances.
  bool Refresh(const OoWorkMatrix& wm, bool force) override;
  // Added, removed and replaced rows move the candidates' kept variances by
  // the rank-one or rank-two change of M (products of one or two vectors
  // with the candidates instead of a new M times C).
  void OnRowAdded(const OoWorkMatrix& wm, const arma::vec& newRow) override;
  void OnRowRemoved(const OoWorkMatrix& wm, const arma::vec& oldRow, int row) override;
  void OnRowChanged(const OoWorkMatrix& wm, const arma::vec& newRow, const arma::vec& oldRow, int row) override;
  int GetKind() const override { return kCriterionD; }
  std::unique_ptr<OoOptimalityCriterion> Clone() const override;

  // The factors by which det X'X changes when the row is removed (1 - d(x_i))
  // or the candidate added (1 + d(y_j)).
  // The change of log det X'X that a DETMAX excursion of the given depth
  // would make without level balancing: up to depth additions of the
  // candidate of largest variance (the first of ties, as the exchanger
  // takes it), then as many removals of the free row of smallest variance,
  // worked on copies of M and of the candidates' variances, the design left
  // as it is; returns says whether the removals take exactly the added
  // rows (or nothing is added), so that the excursion would end where it
  // began. False when it cannot tell (M or the kept variances not current,
  // a change near singular); the caller then runs the excursion.
  bool PreviewExcursion(const OoWorkMatrix& wm, const OoCandidateWorkMatrix& cands, int depth, double& change,
                        bool& returns);
  double RemovalRatio(const OoWorkMatrix& wm, int row);
  double AdditionRatio(const OoWorkMatrix& wm, const OoCandidateWorkMatrix& cands, int candidate,
                       std::int64_t wholePlot);

 private:
  // Whether M is current for the design (refreshed if need be; no when the
  // refresh fails now or failed before at this version) and, unless the
  // design is aliased, has the length of its model rows.
  bool DispersionIsCurrent(const OoWorkMatrix& wm);
  // Whether M is current for the design and matches the candidates' model
  // rows: false fills values with the invalid value when the refresh fails
  // or M does not fit the design, and leaves them empty when the candidates'
  // rows have another length (the callers then price pair by pair); true
  // leaves values as they were, for the caller to overwrite entry by entry.
  bool DispersionFor(const OoWorkMatrix& wm, const OoCandidateWorkMatrix& cands, std::vector<double>& values);
  // Makes the kept variances describe the design and candidates (computing
  // them afresh unless they do), after a successful DispersionFor with at
  // least one candidate.
  void MakeVariancesCurrent(const OoWorkMatrix& wm, const OoCandidateWorkMatrix& cands);

  // The candidates' variances d(y_j) for one work matrix at one version and
  // one candidate content stamp, with a copy of the candidates' model matrix
  // (a candidate matrix that is gone is never read); copies start empty. Kept only up to kMaxKeptEntries model-matrix
  // entries; after kMaxFollowed rank-one moves they are computed afresh, so that rounding does not build up.
  struct CandidateVariances {
    CandidateVariances() = default;
    CandidateVariances(const CandidateVariances&) {}
    CandidateVariances& operator=(const CandidateVariances&) {
      Clear();
      return *this;
    }
    void Clear() { cands = nullptr; }
    const OoWorkMatrix* wm = nullptr;
    const OoCandidateWorkMatrix* cands = nullptr;
    std::uint64_t stamp = 0;
    OoVersion version = 0;
    int followed = 0;
    arma::mat C;
    arma::rowvec d;
  };
  static constexpr int kMaxFollowed = 64;
  static constexpr arma::uword kMaxKeptEntries = 1u << 20;
  // Whether the kept variances describe the design just before the change
  // being notified.
  bool FollowsChange(const OoWorkMatrix& wm) const;
  // What the kept products can follow through a row's addition or removal,
  // asked before M moves: the kept variances when they describe the design
  // just before it, the pass's cross values when they do too with no
  // replacement waiting. The row's products and the previews are forgotten,
  // and the pass's cross values when they cannot follow.
  struct RankOneFollowing {
    bool variances = false;
    bool pass = false;
  };
  RankOneFollowing BeginRankOne(const OoWorkMatrix& wm);
  // Moves the kept variances by the change of M that adding (sign 1) or
  // removing (sign -1) the model row x made, from the new M: with g = M x
  // and t = x'g, d(y) falls by (g'y)^2 / (1 - t) on an addition and rises
  // by (g'y)^2 / (1 + t) on a removal. The pass's cross values follow too
  // when they can (row: the added or removed row); what cannot follow is
  // forgotten.
  void FollowRankOne(const OoWorkMatrix& wm, const arma::vec& x, int sign, int row, const RankOneFollowing& following);
  // Whether the pass's cross values describe the design just before the
  // change being notified, over the kept variances' candidates.
  bool PassFollowsChange(const OoWorkMatrix& wm) const;
  // Whether the pass's row variances d(x_k) describe the design as it is now
  // (no move waiting), one for each of its rows.
  bool PassDescribesDesign(const OoWorkMatrix& wm) const;

  // The exchange values of candidates that differ from the row in few model
  // columns (see ExchangeValues); false, with nothing written, when they
  // differ in more than half of them or the shapes do not fit.
  bool ExchangeValuesFromDifferences(const OoWorkMatrix& wm, const OoCandidateWorkMatrix& cands, int row,
                                     std::vector<double>& additions, std::vector<double>& values);
  // Makes m_row describe the row (u = M x and d(x)); false when the row or M
  // does not fit.
  bool RowDispersionFor(const OoWorkMatrix& wm, int row);
  // Exchange and addition values of n candidates from their differences
  // with m_row's row over the m changed columns (m per candidate, candidate
  // after candidate).
  void PriceDifferences(const arma::uword* changed, std::size_t m, const double* differences, std::size_t n,
                        std::vector<double>& additions, std::vector<double>& values);

  // u = M x and d(x) of one row, for one work matrix at one version; every
  // refresh and notified change forgets it, and copies start empty.
  struct RowDispersion {
    RowDispersion() = default;
    RowDispersion(const RowDispersion&) {}
    RowDispersion& operator=(const RowDispersion&) {
      Clear();
      return *this;
    }
    // Forgets the design; u stays (OnRowChanged reads it after a Clear).
    void Clear() { wm = nullptr; }
    const OoWorkMatrix* wm = nullptr;
    OoVersion version = 0;
    int row = -1;
    arma::vec u;
    double d = 0.0;
    // The candidate store whose base row (at that stamp) was found equal to
    // the row's model row in every entry: its candidates then differ from
    // the row only where the store rewrote them.
    const void* nearStore = nullptr;
    OoVersion nearStamp = 0;
    // The candidates (and their content stamp) last priced from their
    // differences with the row: changed and difference describe them.
    const OoCandidateWorkMatrix* pricedCands = nullptr;
    std::uint64_t pricedStamp = 0;
    // Scratch of the changed columns: their indexes and the offsets of
    // their columns in M, u over them, every candidate's differences.
    std::vector<arma::uword> changed;
    std::vector<arma::uword> offsets;
    std::vector<double> uChanged;
    std::vector<double> difference;
  };

  // The cross values d(x_i, y_j) of every row with every candidate (column i
  // of e) and the rows' variances d(x_i), made by one product when a pass of
  // row exchanges asks for its first free row, and read for the later rows
  // while the design stays as it was (a pass that changes nothing, the usual
  // last pass, then costs one matrix product instead of one per row). A
  // replaced row moves them by the rank-two change of M while the kept
  // variances follow it (two numbers per candidate and row instead of a
  // product with M), so that the later rows of the pass and the next pass
  // find them made. An added or removed row moves them by the rank-one
  // change of M (one number per candidate and row) when no replacement
  // waits; a refresh of a changed design forgets them; copies start empty.
  // The moves wait until a scan reads the values (up to kMaxPendingMoves of
  // them): the replacements of a restart's perturbation, which the
  // excursions after it mostly forget unread, then cost nothing. Applied in
  // order, each to the rows that no later move replaces, they give the
  // values of moving at once to the bit.
  struct PendingMove {
    int row = -1;
    double k00 = 0.0;
    double k01 = 0.0;
    double k11 = 0.0;
    double dyy = 0.0;
    arma::vec a;
    arma::vec b;
    arma::rowvec wa;
    arma::rowvec wb;
  };
  struct PassCross {
    PassCross() = default;
    PassCross(const PassCross&) {}
    PassCross& operator=(const PassCross&) {
      Clear();
      return *this;
    }
    void Clear() {
      wm = nullptr;
      pending = 0;
    }
    const OoWorkMatrix* wm = nullptr;
    const OoCandidateWorkMatrix* cands = nullptr;
    std::uint64_t stamp = 0;
    OoVersion version = 0;
    arma::uword columns = 0;
    arma::mat e;
    std::vector<double> d;
    // moves[0, pending) wait, oldest first; the vectors keep their memory.
    std::vector<PendingMove> moves;
    std::size_t pending = 0;
  };
  static constexpr std::size_t kMaxPendingMoves = 16;
  // Applies the waiting moves to the pass's values over the design's model
  // rows as they are now.
  void ApplyPendingMoves(const arma::mat& X);
  // The pass's cross values for the row, made when the row is the first free
  // one; null when they do not describe this design and candidates.
  const PassCross* CrossForRow(const OoWorkMatrix& wm, const OoCandidateWorkMatrix& cands, int row);

  // The additions of the excursions previewed at one design version: the
  // excursions of depth 1, 2, ... begin with the same additions, so each
  // depth adds one to those of the one before. M and the candidates'
  // variances after the additions (the variances' move by the last addition
  // waits for the next one), the design's model rows followed by the added
  // ones, their variances, and the log det gained. Copies start empty.
  struct PreviewScratch {
    PreviewScratch() = default;
    PreviewScratch(const PreviewScratch&) {}
    PreviewScratch& operator=(const PreviewScratch&) {
      Clear();
      return *this;
    }
    void Clear() { wm = nullptr; }
    const OoWorkMatrix* wm = nullptr;
    const OoCandidateWorkMatrix* cands = nullptr;
    std::uint64_t stamp = 0;
    OoVersion version = 0;
    arma::uword designRows = 0;
    arma::uword added = 0;
    bool exhausted = false;
    bool pending = false;
    double pendingT = 0.0;
    double gain = 0.0;
    arma::mat M;
    arma::rowvec d;
    arma::mat rows;
    arma::rowvec leverage;
    arma::vec g;
    arma::rowvec w;
    // The removals' own copies.
    arma::mat removalM;
    arma::rowvec removalLeverage;
    arma::vec removalG;
    arma::rowvec q;
    std::vector<char> alive;
    std::vector<double> values;
  };
  // The most additions previewed (the deepest excursion the preferences
  // allow).
  static constexpr arma::uword kPreviewRows = 10;
  // Adds to the previewed additions up to depth of them; false when one
  // would be near singular.
  bool PreviewAdditions(const OoWorkMatrix& wm, const OoCandidateWorkMatrix& cands, int depth);

  // u = M x_i and C'u of BestExchange.
  arma::vec m_rowProduct;
  arma::vec m_rowCross;
  // The products that following a change makes (M y, M x and their products
  // with the candidates), kept so that a change takes no allocation.
  struct ChangeProducts {
    arma::vec a;
    arma::vec b;
    arma::rowvec wa;
    arma::rowvec wb;
  };
  ChangeProducts m_change;
  double m_value = kInvalidCriterionValue;
  PreviewScratch m_preview;
  CandidateVariances m_variances;
  RowDispersion m_row;
  PassCross m_pass;
};
