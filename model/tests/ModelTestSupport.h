#pragma once
// Small helpers shared by the model tests.
#include "factors/factor/OoFactorInfo.h"
#include "model/terms/OoFactorKinds.h"
#include "model/functions/OoUserModel.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace model_test {

// Factor definitions for model spaces: numeric (coded -1 to 1), nominal
// categoric with the given number of levels, mixture component.
inline OoFactorInfo Numeric() { return OoFactorInfo(); }

inline OoFactorInfo Categoric(int levels) {
  OoFactorInfo f;
  f.MakeCategoric(levels, true);
  return f;
}

inline OoFactorInfo Component() {
  OoFactorInfo f;
  f.kind = kFactorMixture;
  return f;
}

// The model's term texts joined by single blanks, in model order.
inline std::string Names(const OoUserModel& model) {
  std::string out;
  for (int i = 0; i < model.GetTermCount(); ++i) {
    if (i) out += ' ';
    out += model.GetTermText(i);
  }
  return out;
}

// Factor kinds in order; the factors at the listed positions are held.
inline OoFactorKinds Kinds(std::initializer_list<int> kinds, std::vector<int> held = {}) {
  OoFactorKinds out;
  int i = 0;
  for (int k : kinds) {
    bool h = false;
    for (int x : held) h = h || x == i;
    out.AddKind(k, h);
    ++i;
  }
  return out;
}

}  // namespace model_test
