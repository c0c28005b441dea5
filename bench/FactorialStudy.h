#pragma once
// An unreplicated two-level full factorial of 2^factors runs as a factorial
// study, its response a few main effects on simulated noise, with the model
// of main effects and two-factor interactions set. Shared by the benchmarks
// that analyse it in the process and through the program.
#include "design/object/OoDesign.h"
#include "factors/factor/FactorTypes.h"
#include "factors/response/OoResponse.h"
#include "factors/vocabulary/DesignTypes.h"
#include "model/functions/OoUserModel.h"
#include "model/space/OoAnalysisTraits.h"
#include "numerics/ThreadRng.h"

#include <string>

namespace bench {

inline std::string TwoFactorInteractionModel(int factors) {
  std::string model = "Intercept";
  for (int i = 0; i < factors; ++i) model += std::string(" ") + static_cast<char>('A' + i);
  for (int i = 0; i < factors; ++i)
    for (int j = i + 1; j < factors; ++j)
      model += std::string(" ") + static_cast<char>('A' + i) + static_cast<char>('A' + j);
  return model;
}

inline void FillFactorial(OoDesign& d, int factors) {
  const int runs = 1 << factors;
  d.studyType = kStudyFactorial;
  d.SetSize(factors, 1);
  d.SetRunCount(runs);
  for (int i = 0; i < factors; ++i) d.GetFactor(i)->SetRange(-1.0, 1.0, kFactorNumeric);
  SeedThreadRng(31);
  for (int r = 0; r < runs; ++r) {
    double y = 50.0 + RandomUniform01(1.0);
    for (int i = 0; i < factors; ++i) {
      const double x = (r & (1 << i)) != 0 ? 1.0 : -1.0;
      (*d.GetFactor(i))[static_cast<std::size_t>(r)] = x;
      y += (i % 3 == 0 ? 2.0 : 0.0) * x;
    }
    (*d.GetResponse(0))[static_cast<std::size_t>(r)] = y;
  }
  d.SetBlockCount(1);
  const OoUserModel model(TwoFactorInteractionModel(factors));
  d.SetUserModel(model);
  OoResponse& response = *d.GetResponse(0);
  response.curvature = false;
  response.SetAnalysisTraits(*d.MakeAnalysisTraits(kModelKindFactorial, -1));
  response.SetModel(model);
  d.PrepareAllAnalyses();
}

}  // namespace bench
