#pragma once
// ModelSelector: the term lists of a model choice: the chosen terms, the
// candidate terms they are chosen from, the family's design model and a
// reference list; candidate terms are toggled in and out of the choice by
// their index in the candidate list. The effects graphs and the model editor
// share one selector with their view.
#include "foundation/values/OoStringArray.h"
#include "model/functions/OoUserModel.h"

#include <cstdint>
#include <map>

class ModelSelector {
 public:
  // selected, master and designModel are copies of the three models; the
  // reference list and the effect terms are empty.
  ModelSelector(const OoUserModel& current, const OoUserModel& masterTerms, const OoUserModel& design);
  ModelSelector(const ModelSelector&) = default;
  ModelSelector& operator=(const ModelSelector&) = default;
  virtual ~ModelSelector();

  // Candidate term i leaves selected when it is there, else goes in at its
  // sorted place. Nothing for an index outside the candidate list.
  virtual void ToggleMasterTerm(int i);

  bool IsSelected(const OoModelTerm& term) const { return selected.Contains(term); }
  // Candidate term i is selected; false for an index outside the candidates.
  bool IsMasterTermSelected(int i) const;
  // Candidate terms i and j trade places; nothing when either is outside
  // the candidate list.
  void SwapMasterTerms(int i, int j);
  // Applies the selector's stored selection rule again; true when that
  // changed the number of selected terms. The base keeps no rule: false.
  virtual bool RefreshSelection() { return false; }

  // The chosen terms.
  OoUserModel selected;
  // A further list the owner may set (the terms of a fit); the model table
  // marks the candidates missing from it when it holds terms.
  OoUserModel reference;
  // The candidate terms ("master term list").
  OoUserModel master;
  // The design model of the family.
  OoUserModel designModel;
  // One display label per factor: its letter, or "letter-name".
  OoStringArray factorLabels;
  // Which group code of effectTerms ResetToDesignModelForGroup clears; 5 none.
  std::int32_t groupFilter = 5;
  // The terms of the response's effects with their group codes.
  std::map<OoModelTerm, std::int32_t> effectTerms;
};
