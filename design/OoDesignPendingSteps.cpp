// Design steps that other parts of the design object fill in: the
// per-response preanalysis, the space point types of standard designs and the
// simulation check. Until they land these keep what the design already holds.
#include "design/OoDesign.h"

void OoDesign::PrepareAnalysis(int id, const OoSortableArray<bool>* consideredFactors) {
  (void)consideredFactors;
  OoPreanalysis* record = designPreanalysis.get();
  if (id >= 0) {
    const int i = GetResponseIndex(id);
    if (i < 0 || static_cast<std::size_t>(i) >= preanalyses->size()) return;
    record = &(*preanalyses)[static_cast<std::size_t>(i)];
  }
  record->responseId = id < 0 ? -1 : id;
  record->studyType = studyType;
  record->randomizationKind = randomizationKind;
}

void OoDesign::GetSpacePointTypes(std::map<int, int>& out, int run) const {
  out = runs.at(static_cast<std::size_t>(run)).GetPointTypes();
}

bool OoDesign::SimulationMatchesDesign(const OoResponseInfo& response) const {
  (void)response;
  return true;
}
