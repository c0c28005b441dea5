#include "factors/vocabulary/ChoiceVocabularies.h"

#include "factors/factor/FactorLetters.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

namespace {

using Entries = std::initializer_list<std::pair<int, const char*>>;

OoChoiceList ListOf(Entries entries) {
  OoChoiceList list;
  for (const auto& [id, label] : entries) list.Add(id, label);
  return list;
}

void Replace(OoChoiceList& list, Entries entries) {
  list.Clear();
  for (const auto& [id, label] : entries) list.Add(id, label);
}

}  // namespace

// ------------------------------------------------------------------ maps

std::map<int, std::string> ColumnKindMap() {
  return {
      {0, "stdorder"},       {1, "designid"},  {2, "block"},     {3, "group"}, {4, "runorder"},
      {5, "buildpointtype"}, {6, "pointtype"}, {7, "rowstatus"}, {8, "notes"}, {9, "factor"},
      {10, "response"},      {11, "unknown"},  {12, "subgroup"},
  };
}

std::map<std::string, int> ParseColumnKind() {
  std::map<std::string, int> kinds;
  for (const auto& [kind, keyword] : ColumnKindMap()) kinds.emplace(keyword, kind);
  kinds.emplace("run", 4);
  return kinds;
}

std::string JoinColumnKindKeywords() {
  std::string joined;
  for (const auto& [keyword, kind] : ParseColumnKind()) {
    if (!joined.empty()) joined += '|';
    joined += keyword;
  }
  return joined;
}

std::map<int, std::string> FactorSubtypeMap() {
  return {{0, "Nominal"}, {-1, "Nominal"}, {1, "Ordinal"}, {2, "Ordinal"}, {-99, "Discrete"}};
}

std::map<int, std::string> CodingMap() {
  return {{-2, "Default"}, {-1, "Error"}, {0, "Actual"}, {1, "Coded"}, {2, "L_Pseudo"}, {3, "Real"}, {4, "U_Pseudo"}};
}

std::map<int, std::string> GroupLevelNames(bool withSubgroups) {
  if (withSubgroups) return {{1, "Subgroup"}, {2, "Group"}, {3, "Block"}};
  return {{1, "Group"}, {3, "Block"}};
}

// ------------------------------------------------------------------ fixed choice lists

OoChoiceList PolynomialOrderChoices() {
  return ListOf({{99, "Modified"},
                 {100, "Design Model"},
                 {0, "Mean"},
                 {1, "Linear"},
                 {-2, "2FI"},
                 {2, "Quadratic"},
                 {3, "Cubic"},
                 {4, "Quartic"},
                 {5, "Fifth"},
                 {6, "Sixth"}});
}

OoChoiceList MixtureOrderChoices(bool withPartialQuadratic) {
  OoChoiceList list = ListOf({{99, "Modified"},
                              {100, "Design Model"},
                              {0, "Mean"},
                              {1, "Linear"},
                              {-1, "Linear+Squared"},
                              {2, "Quadratic"},
                              {-2, "Partial Quadratic"},
                              {-3, "Special Cubic"},
                              {3, "Cubic"},
                              {-4, "Special Quartic"},
                              {4, "Quartic"}});
  if (!withPartialQuadratic) list.RemoveId(-2);
  return list;
}

OoChoiceList FactorialOrderChoices(int highestOrder) {
  OoChoiceList list = ListOf({{99, "Modified"},
                              {100, "Design Model"},
                              {0, "Mean"},
                              {1, "Main effects"},
                              {2, "2FI"},
                              {3, "3FI"},
                              {4, "4FI"},
                              {5, "5FI"},
                              {6, "6FI"},
                              {7, "7FI"},
                              {8, "8FI"},
                              {9, "9FI"},
                              {10, "10FI"},
                              {11, "11FI"},
                              {12, "12FI"},
                              {13, "13FI"}});
  // Only the interaction orders go; Modified (99) and Design Model (100) stay.
  for (int id = std::max(highestOrder + 1, 0); id <= 13; ++id) list.RemoveId(id);
  return list;
}

OoChoiceList RsmOrderChoices() { return ListOf({{1, "Linear"}, {2, "Quadratic"}, {3, "Cubic"}}); }

OoChoiceList RsmDesignNames() {
  return ListOf({{9, "3-Level Factorial"}, {17, "Hybrid"}, {5, "Pentagonal"}, {6, "Hexagonal"}});
}

OoChoiceList IntervalColumnNames() { return ListOf({{0, "Mean"}, {1, "Pred"}, {2, "Diff"}, {3, "Tolerance"}}); }

OoChoiceList SidednessNames() { return ListOf({{0, "Two-Sided"}, {1, "One-Sided"}}); }

OoChoiceList CodingNamesForFactor() {
  const std::map<int, std::string> names = CodingMap();
  OoChoiceList list;
  list.Add(0, names.at(0));
  list.Add(1, names.at(1));
  return list;
}

// ------------------------------------------------------------------ lists that replace the list's content

void FactorTypeDisplayNames(OoChoiceList& list, bool twoMixtures) {
  if (twoMixtures)
    Replace(list, {{0, "Categoric"}, {1, "Numeric"}, {2, "Mixture 1"}, {3, "Mixture 2"}});
  else
    Replace(list, {{0, "Categoric"}, {1, "Numeric"}, {2, "Mixture"}});
}

void FactorTypeShortNames(OoChoiceList& list) {
  Replace(list, {{0, "Categoric"}, {1, "Numeric"}, {2, "Mixture"}, {3, "Mixture 2"}});
}

void GetSelectionCriterionNames(OoChoiceList& list, bool plural) {
  Replace(list, {{0, plural ? "p-values" : "p-value"}, {1, "AICc"}, {2, "BIC"}, {3, "Adj R-Squared"}});
}

void SelectionMethodNames(OoChoiceList& list, bool withAllHierarchical) {
  Replace(list, {{0, "Manual"}, {2, "Backward"}, {3, "Stepwise"}, {1, "Forward"}, {4, "All Hierarchical"}});
  if (!withAllHierarchical) list.RemoveId(4);
}

void MixtureAnalysisCodingNames(OoChoiceList& list) { Replace(list, {{0, "Pseudo"}, {1, "Real"}, {2, "Actual"}}); }

void ActualCodedNames(OoChoiceList& list) { Replace(list, {{0, "Coded"}, {2, "Actual"}}); }

// ------------------------------------------------------------------ lists that append

void BlockLabels(OoChoiceList& list, int n) {
  for (int i = 0; i < n; ++i) list.Add(i, "Block " + std::to_string(i + 1));
}

// ------------------------------------------------------------------ lists from an argument

OoChoiceList GetCodingNames(int mixtureCoding) {
  const std::map<int, std::string> names = CodingMap();
  OoChoiceList list;
  for (int id : {0, 3, 2, 4}) list.Add(id, names.at(id));
  if (mixtureCoding == -2) return list;
  if (mixtureCoding == 2) {
    list.RemoveId(4);
  } else if (mixtureCoding == 4) {
    list.RemoveId(2);
  } else {
    list.RemoveId(4);
    list.Add(2, "Pseudo");
  }
  return list;
}

OoChoiceList GetModelKindNames(int selector) {
  static constexpr const char* kNames[] = {"", "Polynomial", "Scheffe", "Factorial", "Cox", "Slack"};
  std::vector<int> ids;
  switch (selector) {
    case 5:
      ids = {1, 2, 3, 4, 5};
      break;
    case 0:
      ids = {1, 3};
      break;
    case 1:
      ids = {2};
      break;
    case 2:
      ids = {2, 4};
      break;
    case 3:
      ids = {2, 5};
      break;
    default:
      ids = {2, 4, 5};
      break;
  }
  OoChoiceList list;
  for (int id : ids) list.Add(id, kNames[id]);
  return list;
}

OoChoiceList ComponentPrefixText(const std::vector<int>& indices, bool invariant) {
  const std::string prefix = invariant ? "Invariant - " : "Slack - ";
  OoChoiceList list;
  for (int i : indices) list.Add(i, prefix + FactorLetterToString(FactorLetterFromIndex(i)));
  return list;
}
