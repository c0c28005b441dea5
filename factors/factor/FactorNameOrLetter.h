#pragma once
// The name a message gives a factor or a component: its own name, or its
// letter when the name is blank (a component built without a name).
#include "factors/factor/FactorLetters.h"
#include "foundation/text/StringUtils.h"

#include <string>

inline std::string FactorNameOrLetter(const std::string& name, int index) {
  return Trim(name).empty() ? FactorLetterToString(FactorLetterFromIndex(index)) : name;
}
