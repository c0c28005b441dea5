#pragma once
// The point exchangers: they move points between a list of candidate points
// and the design.
//   OoOptimalPointExchanger  greedy addition: each added point is the
//                            candidate of largest addition value; candidates
//                            stay in the list, so a point can be replicated.
//   OoDETMAXExchanger        improvement by excursions: add the k best
//                            candidates, then delete the k least useful rows,
//                            for k = 1, 2, ... while the design gains; an
//                            excursion that loses is undone.
//   OoLeverageExchanger      adds replicates of the design's own points with
//                            the highest addition value (for D, the highest
//                            leverage); only ever used through AddPoints.
//
// Searches scan in order and keep the first best element: a later one
// replaces it only when better by more than the criterion tolerance (3e-12).
// The candidate work matrix is shared by every clone and only read; the
// owner makes its model rows current before trials share it.
#include "foundation/values/OoFloatArray.h"
#include "optimal/search/OoOptimalExchanger.h"

#include <cstdint>
#include <memory>
#include <vector>

class OoCandidateWorkMatrix;

class OoOptimalPointExchanger : public OoOptimalExchanger {
 public:
  // Every call adds at most count points, each with its candidate's block;
  // returns the scaled value, or the invalid value at once on a cancel.
  double AddPoints(OoWorkMatrix& work, int count, OoOptimalityCriterion& criterion) override;
  int GetKind() const override { return kExchangerPoint; }
  const OoCandidateWorkMatrix* GetCandidates() const { return m_candidates; }

 protected:
  // The candidates are not owned; computes their model rows, so that trials
  // may share them.
  explicit OoOptimalPointExchanger(const OoCandidateWorkMatrix* candidates);
  OoOptimalPointExchanger(const OoOptimalPointExchanger&) = default;

  const OoCandidateWorkMatrix* m_candidates = nullptr;
};

class OoDETMAXExchanger : public OoOptimalPointExchanger {
 public:
  // Maximum excursion depth from the math preference OptimalExchanges.
  explicit OoDETMAXExchanger(const OoCandidateWorkMatrix* candidates);
  OoDETMAXExchanger(const OoDETMAXExchanger&) = default;

  std::unique_ptr<OoOptimalExchanger> Clone() const override;
  // Excursions from depth 1 on. An excursion that gains more than a
  // relative 1e-6 is kept and the next one starts again at depth 1; one that
  // does not is undone when it lost more than 3e-12 and the next one goes one
  // step deeper. After a failed excursion of the maximum depth the rows are
  // exchanged with the candidates (ExchangeRows); when that gains, the
  // excursions start again at depth 1, otherwise the pass ends. A pass also
  // ends after as many gains as the design has free rows.
  // So a design that one add-one, delete-one step cannot improve still gets
  // the deeper excursions. With the single-chain form (SetSingleChain) the
  // depth grows only while each excursion gains and the pass ends at the
  // first one that does not (undoing it when it lost). Returns the scaled
  // value.
  double Iterate(OoWorkMatrix& work, OoOptimalityCriterion& criterion) override;

  // The candidate whose addition helps most, -1 when none helps. With
  // balance first, a candidate that improves the balance wins over any that
  // does not; otherwise gains are divided by the balance factor after the
  // addition.
  int FindBestAddition(OoWorkMatrix& work, OoOptimalityCriterion& criterion) const;
  // The row after the fixed rows whose removal loses least, -1 when none.
  int FindBestDeletion(OoWorkMatrix& work, OoOptimalityCriterion& criterion) const;
  // Adds up to depth best candidates (default block), then deletes as many
  // best rows, remembering what it did for UndoExcursion. When no row can be
  // deleted, the rows still in excess are removed from the end.
  void Excursion(OoWorkMatrix& work, OoOptimalityCriterion& criterion, int depth);
  // Removes the rows the last excursion added and still holds and adds back
  // the points it deleted: the design's contents are restored, its row order
  // is not.
  void UndoExcursion(OoWorkMatrix& work);
  // One pass of row exchanges: each row after the fixed ones is replaced by
  // the candidate of its block that improves the design most, when one does
  // (the exchange value above the criterion's no-change value). Nothing
  // while level balancing is on, when the design has whole plots, or when
  // free rows x candidates exceeds 50000 (the pass would then cost more than
  // it finds in the time of a trial). True when a row changed.
  bool ExchangeRows(OoWorkMatrix& work, OoOptimalityCriterion& criterion) const;

  // Each chosen row becomes a random candidate of its block.
  bool Perturb(OoWorkMatrix& work, int rows) override;

  int GetMaxDepth() const { return m_maxDepth; }
  void SetMaxDepth(int depth) { m_maxDepth = depth; }
  bool IsSingleChain() const { return m_singleChain; }
  void SetSingleChain(bool on) { m_singleChain = on; }
  const std::vector<std::int64_t>& GetAddedRows() const { return m_addedRows; }
  const std::vector<OoFloatArray>& GetRemovedPoints() const { return m_removedPoints; }

 private:
  int m_maxDepth = 5;
  bool m_singleChain = false;
  std::vector<std::int64_t> m_addedRows;
  std::vector<OoFloatArray> m_removedPoints;
};

class OoLeverageExchanger : public OoDETMAXExchanger {
 public:
  // blockFilter: only design points of that block are replicated; negative
  // means every block.
  explicit OoLeverageExchanger(int blockFilter);
  OoLeverageExchanger(const OoLeverageExchanger&) = default;

  std::unique_ptr<OoOptimalExchanger> Clone() const override;
  // Point exchange over candidates made from the design's own rows (fixed
  // rows included) of the filtered block.
  double AddPoints(OoWorkMatrix& work, int count, OoOptimalityCriterion& criterion) override;
  int GetBlockFilter() const { return m_blockFilter; }

 private:
  int m_blockFilter;
};
