#pragma once
// The point selectors of the initial designs: which candidate points an
// OoBootstrap puts into its work matrix until the design reaches full rank.
//
// OoGramSchmidtSelector keeps an orthonormal basis Q (p x k) of the model
// rows added so far and takes a candidate only when its model row adds a new
// direction (the squared residual |x - Q Q'x|^2 exceeds 3e-12).
// OoRestrictRandomSelector does the same for designs in whole plots: it fills
// open whole plots with candidates whose hard-to-change settings match, and
// starts a new whole plot only from a candidate group with at least two
// available candidates whose whole-plot part of the model row also adds a new
// direction, while fewer whole plots have been started than the model has
// whole-plot columns.
//
// A selector belongs to its bootstrap's current initial design and holds the
// work matrix, the candidates (may be absent) and the bootstrap without
// owning them. Every chosen entry is added through the bootstrap, which calls
// AddToBasis with the new row's model row.
#include <armadillo>

#include <cstdint>
#include <memory>
#include <vector>

class OoBootstrap;
class OoCandidateWorkMatrix;
class OoWorkMatrix;

class OoBootstrapPointSelector {
 public:
  OoBootstrapPointSelector(OoWorkMatrix& matrix, OoCandidateWorkMatrix* candidates, OoBootstrap* bootstrap)
      : m_matrix(matrix), m_candidates(candidates), m_bootstrap(bootstrap) {}
  virtual ~OoBootstrapPointSelector() = default;
  OoBootstrapPointSelector(const OoBootstrapPointSelector&) = delete;
  OoBootstrapPointSelector& operator=(const OoBootstrapPointSelector&) = delete;

  // Adds entries of points one at a time, each time the available one whose
  // model row raises the rank most, until min(entries, p) were added or none
  // raises the rank. Returns the number added, -1 when cancelled.
  virtual std::int32_t SelectInitialPoints(OoCandidateWorkMatrix& points) = 0;
  // Nothing to prepare for a start without fixed points: true.
  virtual bool StartWithoutCandidates() = 0;
  // An available candidate that raises the rank; -1 when none will do.
  virtual std::int64_t NextPoint() = 0;
  virtual bool IncreasesRank(const arma::vec& modelRow) const = 0;
  // Records the model row of a row just added to the work matrix.
  virtual void AddToBasis(const arma::vec& modelRow) = 0;

 protected:
  OoWorkMatrix& m_matrix;
  OoCandidateWorkMatrix* m_candidates;
  OoBootstrap* m_bootstrap;
};

class OoGramSchmidtSelector : public OoBootstrapPointSelector {
 public:
  // Rank tests below this squared residual fail.
  static constexpr double kRankTolerance = 3e-12;

  OoGramSchmidtSelector(OoWorkMatrix& matrix, OoCandidateWorkMatrix* candidates, OoBootstrap* bootstrap);

  std::int32_t SelectInitialPoints(OoCandidateWorkMatrix& points) override;
  bool StartWithoutCandidates() override { return true; }
  // Draws available candidates at random; every candidate that does not
  // raise the rank is marked unavailable, so repeated calls end.
  std::int64_t NextPoint() override;
  bool IncreasesRank(const arma::vec& modelRow) const override;
  // Appends the normalised residual to the basis; a residual whose squared
  // length is at most 3e-12 adds no direction and is skipped.
  void AddToBasis(const arma::vec& modelRow) override;

  // |x - Q Q'x|^2, |x|^2 while the basis is empty.
  double ResidualNormSquared(const arma::vec& modelRow) const;
  arma::uword GetBasisSize() const { return m_basis.n_cols; }

 private:
  arma::mat m_basis;
};

class OoRestrictRandomSelector : public OoGramSchmidtSelector {
 public:
  // Failed attempts at a whole-plot point, per candidate group, before
  // NextPoint gives up.
  static constexpr std::uint64_t kAttemptsPerGroup = 100;

  OoRestrictRandomSelector(OoWorkMatrix& matrix, OoCandidateWorkMatrix* candidates, OoBootstrap* bootstrap);

  std::int64_t NextPoint() override;
  void AddToBasis(const arma::vec& modelRow) override;

  // The entries of the model row at the whole-plot columns, in order.
  arma::vec WholePlotPart(const arma::vec& modelRow) const;
  const std::vector<arma::uword>& GetWholePlotColumns() const { return m_wholePlotColumns; }
  std::uint64_t GetWholePlotsStarted() const { return m_wholePlotsStarted; }
  std::uint64_t GetAttempts() const { return m_attempts; }

 private:
  // A candidate group with at least two available candidates that matches an
  // open whole plot of the work matrix (tried in random order); -1 when none.
  int FindGroupForOpenPlot() const;

  std::vector<arma::uword> m_wholePlotColumns;
  std::uint64_t m_wholePlotsStarted = 0;
  std::uint64_t m_attempts = 0;
  std::unique_ptr<OoGramSchmidtSelector> m_wholePlotSelector;
};
