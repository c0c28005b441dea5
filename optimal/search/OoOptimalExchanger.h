#pragma once
// OoOptimalExchanger: the interface of every search algorithm of the optimal
// build. An exchanger improves a design held in a work matrix with respect to
// an optimality criterion: Run repeats improvement passes (Iterate) until a
// pass gains no more than a relative 1e-6, and AddPoints grows a design one
// point at a time.
//
// Values follow the criterion conventions: larger is better, and the invalid
// value (kInvalidCriterionValue) marks a failure, is passed on unchanged and
// is never divided. The scaled value of a design is its criterion value
// divided by the balance factor of the work matrix's level-balance tracker
// (1 while balancing is off).
//
// RunTrial is one trial of the multi-start search: a random initial design
// filled up to the run count by AddPoints, then improved by Run, all on
// private copies, so that trials on several threads share nothing they
// change.
#include "optimal/criteria/OoOptimalityCriterion.h"

#include <cstdint>
#include <memory>
#include <utility>

class OoBootstrap;
class OoWorkMatrix;

// Exchanger kinds (GetKind).
inline constexpr int kExchangerCoordinate = 1;
inline constexpr int kExchangerPoint = 2;
inline constexpr int kExchangerRound = 3;
inline constexpr int kExchangerBlock = 4;
inline constexpr int kExchangerCPStar = 5;

// The smallest relative gain of a pass (or an excursion) that lets the search
// go on.
inline constexpr double kRelativeGainToContinue = 1e-6;

// Restarts of each trial from its own best design by default; point
// exchange runs kPointRestarts, coordinate exchange over levels
// kCoordinateRestarts (its restarts move single coordinates and cost less).
inline constexpr int kDefaultRestarts = 100;
inline constexpr int kPointRestarts = 200;
inline constexpr int kCoordinateRestarts = 400;
// The most a restart perturbs, as a share of the free rows (at least 2 rows);
// each restart draws its count from 2 up to that. Point exchange moves up to
// a third: its excursions undo small moves too readily.
inline constexpr double kDefaultRestartShare = 0.2;
inline constexpr double kPointRestartShare = 1.0 / 3.0;
// The restarts are a search's budget, set for the default of 20 starts: a
// search of more starts shares the restarts of 20 among them (each start at
// least one), so that more starts cost little more than the default search's
// restarts and what the extra starts' own searches cost.
inline constexpr int kRestartBudgetStarts = 20;
// A trial of many restarts runs them in up to kMostTrialPieces independent
// pieces of at least kLeastPieceRestarts each (TrialPieceCount), each from
// its own initial design, so that the default search's 20 trials keep many
// workers busy to its end; the pieces' best design is the trial's.
inline constexpr int kMostTrialPieces = 4;
inline constexpr int kLeastPieceRestarts = 30;

class OoOptimalExchanger {
 public:
  virtual ~OoOptimalExchanger();

  // Improves the design until a pass gains too little, the loop limit is
  // reached or a cancel is requested; returns the value of the last finished
  // pass (the scaled starting value when no pass ran). Attaches the criterion
  // to the work matrix.
  virtual double Run(const std::shared_ptr<OoWorkMatrix>& work,
                     const std::shared_ptr<OoOptimalityCriterion>& criterion);
  // Adds count points, each chosen to help the criterion most; returns the
  // value of the result or the invalid value.
  virtual double AddPoints(OoWorkMatrix& work, int count, OoOptimalityCriterion& criterion) = 0;
  virtual int GetKind() const = 0;
  // Progress steps of adding n points.
  virtual int GetAddStepCount(int n) const { return n; }
  // Progress steps of n calls of Run: 0 when the loops are unlimited.
  virtual int GetRunStepCount(int n) const;
  virtual std::unique_ptr<OoOptimalExchanger> Clone() const = 0;
  // One improvement pass; returns the value after it.
  virtual double Iterate(OoWorkMatrix& work, OoOptimalityCriterion& criterion) = 0;

  // Moves the given number of rows after the fixed ones, chosen at random,
  // to random points of the exchanger's own space, so that a design
  // the passes cannot improve is moved off its local optimum; false (and
  // nothing changed) for an exchanger that has no such move.
  virtual bool Perturb(OoWorkMatrix& work, int rows);

  // The step that ends every Run of some exchangers (the rounding of the
  // coordinate exchangers); the restarts of a trial turn it off while they
  // run and finish their last design once (FinishRun). Nothing by default.
  virtual void SetFinishEveryRun(bool /*on*/) {}
  virtual void FinishRun(const std::shared_ptr<OoWorkMatrix>& /*work*/,
                         const std::shared_ptr<OoOptimalityCriterion>& /*criterion*/) {}

  bool IsLoopUnlimited() const { return m_loopUnlimited; }
  // Restarts of a trial from its own best design (RunTrial): 0 runs the
  // trial's search once.
  int GetRestarts() const { return m_restarts; }
  void SetRestarts(int restarts) { m_restarts = restarts; }
  // The share of its restarts a trial runs (1 by default); see
  // kRestartBudgetStarts.
  double GetRestartBudgetShare() const { return m_restartBudgetShare; }
  void SetRestartBudgetShare(double share) { m_restartBudgetShare = share; }
  // Whether a trial whose restarts stop gaining begins a new chain from a
  // fresh initial design (RunTrial); point and coordinate exchange do.
  bool StartsFreshChains() const { return m_freshChains; }
  void SetFreshChains(bool on) { m_freshChains = on; }
  double GetRestartShare() const { return m_restartShare; }
  void SetRestartShare(double share) { m_restartShare = share; }
  int GetLoopLimit() const { return m_loopLimit; }
  void SetLoops(int limit, bool unlimited) {
    m_loopLimit = limit;
    m_loopUnlimited = unlimited;
  }

 protected:
  // The loop settings from the math preferences OptimalLoops and
  // OptimalLoopsInfinite.
  OoOptimalExchanger();
  // Copies the loop settings; reads nothing.
  OoOptimalExchanger(const OoOptimalExchanger&) = default;
  OoOptimalExchanger& operator=(const OoOptimalExchanger&) = default;

 private:
  bool m_loopUnlimited = false;
  int m_loopLimit = 30;
  int m_restarts = kDefaultRestarts;
  double m_restartShare = kDefaultRestartShare;
  double m_restartBudgetShare = 1.0;
  bool m_freshChains = false;
};

// The criterion value of the design (refresh forces a full recomputation),
// divided by the balance factor unless raw; the invalid value unchanged.
double EvaluateScaled(const OoWorkMatrix& work, OoOptimalityCriterion& criterion, bool raw, bool refresh);

// One trial: on a copy of the template (its fixed rows kept) and clones of
// the bootstrap, exchanger and criterion, a random initial design, then
// AddPoints one at a time up to fixed rows + runCount rows, then Run. Then,
// for the D criterion, without whole plots and unless the loop limit forbids
// every pass, the exchanger's restarts (fewer beyond 50000 free rows x model
// columns^2): Perturb 2 up to GetRestartShare of the free rows and Run again
// (finishing only the last design, SetFinishEveryRun), going
// on from the result unless it is worse than the chain's best so far
// (beyond a relative 3e-12), else from the design before. An exchanger that
// StartsFreshChains begins a new chain from a fresh initial design (made as
// the first, counted as 8 restarts) after max(10, free rows - model columns)
// restarts without a gain; the trial ends with the best design of all its
// chains. With balanceCycle the
// copy's balance weight moves on (0 -> 0.5, 0.5 -> 1, any other -> 0) and
// the value is returned unscaled. Returns (invalid, none) when the
// bootstrap fails, (invalid, design) when the design stays short.
// As one of pieces (see TrialPieceCount) the trial runs its share of the
// restarts: (restarts - (pieces - 1) x 8) / pieces, at least 1, each
// piece's own initial design counted as a fresh chain's.
std::pair<double, std::shared_ptr<OoWorkMatrix>> RunTrial(const OoWorkMatrix& templateMatrix,
                                                          const OoBootstrap& bootstrap,
                                                          const OoOptimalExchanger& exchanger,
                                                          const OoOptimalityCriterion& criterion, int runCount,
                                                          bool balanceCycle, int pieces = 1);

// The restarts a whole trial of the search runs under a criterion of that
// kind, on a design of free rows after the fixed ones and that many model
// columns, with or without whole plots (groups); 0 where it runs none.
int TrialRestartCount(const OoOptimalExchanger& search, int criterionKind, bool groups, int free,
                      std::uint64_t columns);
// The pieces such a trial runs in: its restarts over kLeastPieceRestarts,
// from 1 up to kMostTrialPieces.
int TrialPieceCount(const OoOptimalExchanger& search, int criterionKind, bool groups, int free, std::uint64_t columns);
