#pragma once
// The road map's suggested designs: from the counts of numeric, categoric
// and mixture factors and the expected model (the design-type descriptor),
// the study type and up to eight designs with their run counts, taken from
// six fixed tables (two-level factorials, response surfaces, multilevel
// categoric factors, linear and non-linear mixtures, mixture-process).
#include "factors/vocabulary/DesignTypes.h"

#include <array>
#include <string>
#include <vector>

struct OoDesignTypeDescriptor;

// One row of a table: the factor count it is for, its runs, the three design
// parameters (-99 none), the design id and its name.
struct OoRoadMapSuggestion {
  int factors = 0;
  int runs = 0;
  std::array<int, 3> parameters{-99, -99, -99};
  int designId = 0;
  std::string name;
};

// The most designs a Design page lists.
inline constexpr int kMostRoadMapSuggestions = 8;

struct OoRoadMapSuggestions {
  // Mixture, response surface, factorial or combined; none with no factors.
  int studyType = kStudyNone;
  std::vector<OoRoadMapSuggestion> rows;
  // "%d runs" per row ("10 runs" for the mixture-process rows).
  std::vector<std::string> runTexts;
};

OoRoadMapSuggestions SuggestRoadMapDesigns(const OoDesignTypeDescriptor& descriptor);
