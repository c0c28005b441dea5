#pragma once
// A prediction whose POE-adjusted mean differs from the fit, for the graphs'
// notes of POE-adjusted predictions.
#include "foundation/values/OoFloatArray.h"
#include "foundation/values/OoZRArray.h"
#include "model/functions/OoCompModel.h"
#include "model/space/OoModelSpace.h"
#include "model/functions/OoUserModel.h"
#include "optimization/OoPoeModel.h"
#include "optimization/OoResponseModel.h"

#include <memory>
#include <vector>

namespace graphtest {

// y = A^2 over two factors, each with a variance of 0.01: the second-order
// shift 0.5 f_AA var(A) is not 0. The POE model reads the variances through a
// pointer, so the record keeps them as long as the prediction is used.
struct PoeShiftedSquare {
  OoFloatArray variances{0.01, 0.01};
  std::shared_ptr<OoResponseModel> prediction;
};

inline std::unique_ptr<PoeShiftedSquare> MakePoeShiftedSquare() {
  auto made = std::make_unique<PoeShiftedSquare>();
  const OoModelSpace space(std::vector<OoFactorInfo>(2, OoFactorInfo()));
  auto fitted = std::make_shared<OoCompModel>(space);
  fitted->SetModel(OoUserModel("Intercept A^2"));
  fitted->SetCoefficients(OoFloatArray{0.0, 1.0});
  auto poeModel = std::make_shared<OoPoeModel>();
  poeModel->SetModelSpace(space);
  poeModel->SetFactorVariances(&made->variances);
  poeModel->SetFactorMask(OoSortableArray<bool>{true, true});
  poeModel->SetResidualVariance(0.0);
  poeModel->SetResponseModel(*fitted);
  poeModel->BuildTerms();
  made->prediction = std::make_shared<OoResponseModel>();
  made->prediction->SetFittedModel(fitted);
  made->prediction->SetPoeModel(poeModel);
  made->prediction->SetVariance(0.0);
  return made;
}

}  // namespace graphtest
