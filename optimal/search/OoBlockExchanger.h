#pragma once
// The block exchangers: once the points of a design are chosen, they spread
// the runs over the blocks by swapping block labels, never points, so that the
// design with its block effects scores as well as it can under the criterion.
//   OoBlockExchanger       swaps the blocks of two runs, or in a split-plot
//                          work matrix of two whole groups; a run whose flag
//                          is set never changes block (nor does its group),
//                          and runs past the end of the flags are free.
//   PairedBlockExchanger   moves fold-over pairs of runs between blocks as
//                          units; a run without a partner has partner -1.
//
// Both work once through Run, each unit (run, group or pair) visited once in
// order, each time moved to the partner that helps most by more than the
// criterion tolerance (the first on ties). Swaps keep every block's size,
// except that moving a single run with a pair changes two sizes by one. A
// cancel returns -1.0 at once and keeps the swaps made so far.
#include "foundation/values/OoZRArray.h"
#include "optimal/search/OoOptimalExchanger.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class OoBlockExchanger : public OoOptimalExchanger {
 public:
  explicit OoBlockExchanger(OoSortableArray<bool> fixed) : m_fixed(std::move(fixed)) {}
  OoBlockExchanger(const OoBlockExchanger&) = default;

  // Without a criterion a D criterion of its own is used. The criterion is
  // attached to the work matrix before any swap. Ungrouped, a swap is priced
  // by BlockSwapValue against NoChangeValue; grouped, by the value of a copy
  // in which the two groups have exchanged blocks against the present
  // design's value. Returns the criterion's value of the final design, or
  // -1.0 when cancelled.
  double Run(const std::shared_ptr<OoWorkMatrix>& work,
             const std::shared_ptr<OoOptimalityCriterion>& criterion) override;
  // Not supported: the largest value.
  double AddPoints(OoWorkMatrix& work, int count, OoOptimalityCriterion& criterion) override;
  int GetKind() const override { return kExchangerBlock; }
  int GetAddStepCount(int /*n*/) const override { return 0; }
  // n squared.
  int GetRunStepCount(int n) const override;
  std::unique_ptr<OoOptimalExchanger> Clone() const override;
  // Not supported: the largest value.
  double Iterate(OoWorkMatrix& work, OoOptimalityCriterion& criterion) override;

  const OoSortableArray<bool>& GetFixed() const { return m_fixed; }
  bool IsFixedRow(int row) const;

 private:
  double RunOverRows(OoWorkMatrix& work, OoOptimalityCriterion& criterion) const;
  double RunOverGroups(OoWorkMatrix& work, OoOptimalityCriterion& criterion) const;

  OoSortableArray<bool> m_fixed;
};

class PairedBlockExchanger : public OoBlockExchanger {
 public:
  // A run and its partner (-1: none).
  using Pair = std::pair<std::int64_t, std::int64_t>;

  explicit PairedBlockExchanger(std::vector<Pair> pairs) : OoBlockExchanger({}), m_pairs(std::move(pairs)) {}
  PairedBlockExchanger(const PairedBlockExchanger&) = default;

  // For each pair in order, from the present design's value: the pair (c, d)
  // moves with the pair (h, g) of another block whose exchange scores best,
  // when that beats the present design by more than the tolerance: c and h
  // swap blocks, and d and g swap blocks (without d, g joins c's block). A
  // pair without a partner is never chosen. Without a criterion a D
  // criterion of its own is used.
  double Run(const std::shared_ptr<OoWorkMatrix>& work,
             const std::shared_ptr<OoOptimalityCriterion>& criterion) override;
  std::unique_ptr<OoOptimalExchanger> Clone() const override;

  const std::vector<Pair>& GetPairs() const { return m_pairs; }

 private:
  std::vector<Pair> m_pairs;
};

// Take the arrays over.
std::unique_ptr<OoBlockExchanger> MakeBlockExchanger(OoSortableArray<bool> fixed);
std::unique_ptr<PairedBlockExchanger> MakePairedBlockExchanger(std::vector<PairedBlockExchanger::Pair> pairs);
