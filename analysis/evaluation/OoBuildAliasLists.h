#pragma once
// OoBuildAliasLists: the alias structure the design wizard shows for a design
// before it is built: the alias links of the design's model terms with the
// higher-order terms of the design model, and for a regular two-level
// fraction its defining relation, generators and the aliases of its block
// contrasts. The build context owns one.
#include "analysis/regression/OoXRegressData.h"
#include "foundation/values/OoStringArray.h"
#include "foundation/values/OoZRArray.h"

#include <memory>
#include <string>
#include <vector>

class OoDesign;
class OoRegressionTerm;
class OoUserModel;

class OoBuildAliasLists {
 public:
  // Values from the builder of the design: factorMap remaps positions to
  // factors (empty: none), blockGenerators and generators are factor words
  // over position bits, the fraction has 2^baseFactorCount runs per
  // replicate, blockCount is the builder's block count.
  OoBuildAliasLists(OoDesign* design, const OoZRArray<int>& factorMap, const OoZRArray<int>& blockGenerators,
                    const OoZRArray<int>& generators, const OoStringArray& names, int nameCount, int baseFactorCount,
                    int blockCount, const std::string& extraName);
  ~OoBuildAliasLists();

  // The alias degree for a maximum degree of 0 (the math preference): 3,
  // except -2 for a minimum-run resolution V design of more than 13 factors,
  // a Plackett-Burman design of more than 15 factors and a Taguchi design.
  static int DefaultAliasDegree(int designType, int factorCount);

  // Words of the defining relation, each the list of its 1-based factor
  // numbers (the first negated for a negative word), shortest first.
  OoZRArray<OoSortableArray<int>> definingWords;
  // One word per generated factor: its own number, then its generator's.
  OoZRArray<OoSortableArray<int>> generatorWords;
  // Per block word: its text, then the sorted texts of its products with the
  // defining words.
  OoZRArray<OoStringArray> blockAliasTexts;
  OoStringArray names;
  int nameCount = 0;
  std::string extraName;
  std::vector<std::shared_ptr<OoRegressionTerm>> terms;
  std::shared_ptr<OoXRegressData> aliasData;
  std::shared_ptr<OoXRegressData> modelData;
  int maxAliasDegree = 0;
  int aliasDegree = 0;
  OoDesign* design = nullptr;
  OoZRArray<int> factorMap;
  OoZRArray<int> blockGenerators;
  OoZRArray<int> generators;
  int baseFactorCount = 0;
  int blockCount = 0;

 private:
  void BuildAliasLinks(const OoUserModel& aliasModel);
  void BuildFractionStructure();
};

// The alias model of a build evaluation: the design model of the design's
// traits for its model, truncated to the alias degree, without the terms of
// the design's model; its last terms removed while the two models together
// need more than 16382 columns, or more than 1024000000 / (8 runs).
void BuildAliasModel(const OoDesign& design, int aliasDegree, OoUserModel& out);
