#pragma once
// OoStepwiseChoices: what an automatic model selection runs: the method, the
// criterion, the alphas to enter and to exit (missing when unset) and four
// switches. A plain value: the analysis of a response, the response's stored
// settings, the model editor and the selection dialog each hold a copy.
#include "foundation/values/MissingValues.h"

#include <vector>

struct OoStepwiseChoices {
  // Method codes.
  static constexpr int kManual = 0;
  static constexpr int kForward = 1;
  static constexpr int kBackward = 2;
  static constexpr int kStepwise = 3;
  static constexpr int kAllHierarchical = 4;
  // Criterion codes.
  static constexpr int kPValue = 0;
  static constexpr int kAICc = 1;
  static constexpr int kBIC = 2;
  static constexpr int kAdjRSquared = 3;

  int method = kManual;
  int criterion = kAICc;
  double alphaIn = kMissingValue;
  double alphaOut = kMissingValue;
  // Select degree by degree.
  bool byDegree = true;
  // The p-value selector tests terms by type II sums of squares.
  bool useTypeIISS = false;
  // The log callback shows the verbose lines.
  bool fullSelectionLog = false;
  // The least-squares data builder's curvature-term option.
  bool includeCurvature = false;

  bool operator==(const OoStepwiseChoices&) const = default;

  // "Manual", "Forward", "Backward", "Stepwise", "All Hierarchical"; empty
  // for another code.
  static const char* GetMethodName(int code) {
    static const char* const kNames[] = {"Manual", "Forward", "Backward", "Stepwise", "All Hierarchical"};
    return code >= kManual && code <= kAllHierarchical ? kNames[code] : "";
  }
  // The method codes in the order of the choice list, All Hierarchical last
  // unless left out.
  static std::vector<int> GetMethodChoices(bool withAllHierarchical) {
    std::vector<int> codes{kManual, kBackward, kStepwise, kForward};
    if (withAllHierarchical) codes.push_back(kAllHierarchical);
    return codes;
  }
  // "p-value" ("p-values" in the plural form of the list), "AICc", "BIC",
  // "Adj R-Squared"; empty for another code.
  static const char* GetCriterionName(int code, bool plural) {
    if (code == kPValue) return plural ? "p-values" : "p-value";
    static const char* const kNames[] = {"AICc", "BIC", "Adj R-Squared"};
    return code >= kAICc && code <= kAdjRSquared ? kNames[code - 1] : "";
  }
};
