/*
 * Keeps a user's term selection in step with a master list: callers name a term by its master
 * index, and membership is decided by looking that term up in the selection.
 */
#include "model/ModelSelector.h"

ModelSelector::ModelSelector(const OoUserModel& current, const OoUserModel& masterTerms, const OoUserModel& design)
    : selected(current), master(masterTerms), designModel(design) {}

ModelSelector::~ModelSelector() = default;

void ModelSelector::ToggleMasterTerm(int i) {
  // A bad index is ignored, leaving the selection unchanged.
  if (i < 0 || i >= master.GetTermCount()) return;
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
