/*
 * Moves candidate terms in and out of a selection by their index in the candidate list, deciding
 * membership by comparing terms, so the selection survives a reordering of the candidates.
 */
#include "model/terms/ModelSelector.h"

#include <utility>

ModelSelector::ModelSelector(const OoUserModel& current, const OoUserModel& masterTerms, const OoUserModel& design)
    : selected(current), master(masterTerms), designModel(design) {}

ModelSelector::~ModelSelector() = default;

void ModelSelector::ToggleMasterTerm(int i) {
  if (i < 0 || i >= master.GetTermCount()) return;
  // The reference points into master, which neither branch changes.
  const OoModelTerm& term = master.GetTerm(i);
  if (selected.Contains(term))
    selected.RemoveTerm(term);
  else
    selected.InsertSorted(term);
}

bool ModelSelector::IsMasterTermSelected(int i) const {
  if (i < 0 || i >= master.GetTermCount()) return false;
  return selected.Contains(master.GetTerm(i));
}

void ModelSelector::SwapMasterTerms(int i, int j) {
  const int n = master.GetTermCount();
  if (i < 0 || j < 0 || i >= n || j >= n) return;
  // An index kept from before the swap now names the other term.
  std::swap(master.terms[static_cast<std::size_t>(i)], master.terms[static_cast<std::size_t>(j)]);
}
