// What the document checks before the numerical optimization views open.
#include "design/object/OoDesign.h"
#include "document/study/OoDocument.h"
#include "factors/factor/OoFactor.h"
#include "factors/response/OoPreanalysis.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/text/MessageIds.h"
#include "optimization/OoOptimization.h"

namespace {

constexpr const char* kMethodName = "Numerical Optimization";

}  // namespace

// The checks form one chain, so a failure queues only the first message that applies, and the scan
// for fitted responses runs only once the factors and runs have passed. The reason is filled for
// too few runs or no fit, and stays empty when the factors stop the check.
bool OoDocument::CanOptimize(std::string& reason) {
  reason.clear();
  OoDesign& design = *m_design;
  const int factors = design.GetFactorCount(true);
  int varying = 0;
  for (int i = 0; i < factors; ++i)
    if (!design.GetFactor(i)->IsHeldConstant()) ++varying;
  bool ready = true;
  const OoPreanalysis* runs = design.GetPreanalysisDesignLevel();
  if (factors == 0) {
    QueueMessage(kMsgNoFactors, kMethodName);
    ready = false;
  } else if (varying == 0) {
    QueueMessage(kMsgAllFactorsConstant, kMethodName);
    ready = false;
  } else if (runs == nullptr || runs->GetUsedRunCount() < 2) {
    reason = "Need at least two design points (without missing values).";
    QueueMessage(kMsgNoDataToAnalyze);
    ready = false;
  } else {
    int fitted = 0;
    const std::shared_ptr<OoOptimization>& optimization = design.GetOptimization();
    for (int r = 0; r < design.GetResponseCount(); ++r) {
      const int id = design.GetResponseId(r);
      // GetAnalysisState asserts that an analysis exists, so the null test has to come first.
      // State 3 is a ready model; a response that is not counted gets its range refreshed instead,
      // provided the design has an optimization.
      if (GetAnalysisById(id) != nullptr && GetAnalysisState(id) == 3)
        ++fitted;
      else if (optimization)
        optimization->UpdateResponseRange(id);
    }
    if (fitted == 0) {
      reason = "You must analyze a response before using numerical optimization.";
      QueueMessage(kMsgAnalyzeBeforeOptimization, "numerical");
      ready = false;
    }
  }
  if (!ready) {
    ShowQueuedError();
    PostShowFirstView(false);
  }
  return ready;
}
