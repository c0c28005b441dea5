#pragma once
// OoUserModel: a model, the ordered list of terms that a regression fits, a
// design is built for and graphs and reports show. A plain value, copied freely.
//
// The order of the terms is part of the value: two models with the same terms
// in another order are unequal. Equality compares the terms position by
// position with term equality (same monomials; kinds and coefficients are not
// compared); squaresAdded is not compared.
//
// squaresAdded is set only on a model generated with the squared terms of the
// partial quadratic mixture addition; TruncateToOrder reads it.
//
// The adding operations keep the terms unique. Generators that write the
// vector directly are responsible for that themselves.
//
// OoOrderedModel pairs a model with a model order code (0 mean, 1 linear,
// 2 quadratic, ... 6, -1 Linear+Squared, -2 2FI or Partial Quadratic,
// -3 Special Cubic, -4 Special Quartic, 99 Modified).
#include "model/terms/OoModelTerm.h"

#include "foundation/values/OoFloatArray.h"
#include "foundation/values/OoIndex.h"
#include "foundation/values/OoStringArray.h"

#include <memory>
#include <string>
#include <vector>

class OoAnalysisTraits;
class OoFactorInfo;

class OoUserModel {
 public:
  // No terms, squaresAdded false.
  OoUserModel() = default;
  // Parses a term-list text: pieces split at blanks, "+", ",", tabs and
  // newlines; a piece that opens a parenthesis without closing it is joined
  // with the following pieces up to the one that closes it; a piece that does
  // not parse is skipped, a term already present is not added again. With
  // sort the terms are sorted stably afterwards; otherwise they keep the text's
  // order.
  explicit OoUserModel(const std::string& text, bool sort = false);

  bool operator==(const OoUserModel& other) const { return terms == other.terms; }
  bool operator!=(const OoUserModel& other) const { return !(*this == other); }

  int GetTermCount() const { return static_cast<int>(terms.size()); }
  bool IsEmpty() const { return terms.empty(); }
  const OoModelTerm& GetTerm(int i) const { return terms.at(static_cast<std::size_t>(i)); }
  OoModelTerm& GetTerm(int i) { return terms.at(static_cast<std::size_t>(i)); }

  // ---------------------------------------------------------------- adding, finding, removing

  // Appends the term unless an equal one is present; with sum, an equal term
  // present takes the new term's coefficient added to its own.
  void AddTerm(const OoModelTerm& term, bool sum = false);
  // Appends, in other's order, every term of other not yet present. No sorting.
  void AddTermsFrom(const OoUserModel& other);
  // The same from a list whose terms are moved in (those already present
  // stay in the list).
  void AddTermsFrom(std::vector<OoModelTerm>&& list);
  // Appends every listed term not yet present, then sorts stably.
  void AddMissingTerms(const std::vector<OoModelTerm>& list);
  // Every coefficient 1.
  void ResetCoefficients();
  bool Contains(const OoModelTerm& term) const { return IndexOf(term) >= 0; }
  // Removes the terms that use factor i; the rest keep their order.
  void RemoveTermsWithFactor(int i);
  // No terms, squaresAdded false.
  void Clear();

  // ---------------------------------------------------------------- queries

  // out sized to the term count, element i the coefficient of term i.
  void GetCoefficients(OoFloatArray& out) const;
  // The display text of term i (TermKindName with factor letters;
  // withCoefficient writes each monomial's own coefficient in front of it).
  std::string GetTermText(int i, bool withCoefficient = false) const;
  OoStringArray GetTermTexts(bool withCoefficient = false) const;
  // Largest exponent of factor i over all terms; 0 for an empty model.
  short GetMaxExponentOf(int i) const;
  // Largest term degree, user-added terms skipped unless includeUserAdded;
  // 0 for an empty model, -1 when every term was skipped.
  int GetMaxDegree(bool includeUserAdded) const;
  // Smallest OoModelTerm::GetMinDegree (99 for a term without monomials);
  // 0 for an empty model.
  int GetMinDegree() const;
  // Some term has a negative exponent.
  bool HasInverseTerms() const;
  bool UsesFactor(int i) const;
  // Some user-added term is in the model.
  bool IntersectsCombinedModel() const;
  // Index of the first equal term; -1 when none.
  int IndexOf(const OoModelTerm& term) const;

  // ---------------------------------------------------------------- edits

  // The coefficient of term i becomes values[i], for the terms the array covers.
  void SetCoefficients(const IRealArray& values);
  // Erases the first equal term, if any.
  void RemoveTerm(const OoModelTerm& term);
  // Removes, walking other from its last term to its first, every term of
  // other that this model holds.
  void RemoveTerms(const OoUserModel& other);
  // Appends, in other's order, its terms not yet present; sorts stably
  // afterwards unless other is empty.
  void Merge(const OoUserModel& other);
  // Into place by the term order: an equal term met first takes the new term
  // added into it (OoModelTerm::Add); otherwise the term goes before the first
  // term it precedes, or at the end.
  void InsertSorted(const OoModelTerm& term);
  // Adds term into the first present term that is like it (IsLikeTerm over
  // factorCount factors); otherwise appends it and sorts stably.
  void AddLikeTerm(const OoModelTerm& term, int factorCount);
  // A new factor at position i in every term (later factors move up).
  void InsertFactor(int i);
  // Erases the terms that use factor i, then position i from every term
  // (later factors move down).
  void RemoveFactor(int i);
  // Erases the terms holding a flagged monomial.
  void RemoveFlaggedTerms();
  // For d < 99, when the largest degree exceeds d: erases the terms of degree
  // above d. Returns the number erased.
  int RemoveAboveDegree(int d);
  // Erases the terms that are not in the order (OoModelTerm::IsInOrder),
  // keeping user-added terms with keepUserAdded. Nothing happens when the
  // model is empty, or its largest degree is within order and squaresAdded is
  // false. Returns the number erased.
  int TruncateToOrder(int order, bool keepUserAdded);
  // Erases the terms in order |a| - 1; returns the number erased.
  int RemoveTermsOfOrder(int a);
  // Erases the user-added terms in order |a| - 1; returns the number erased.
  int RemoveUserTermsOfOrder(int a);
  // Stable sort by the term order.
  void SortTerms();
  // Sorts stably as if factor j were factor permutation[j]: renumbers the
  // factors, sorts, renumbers back. Nothing happens unless permutation holds
  // every index 0..n-1 once.
  void SortByFactorOrder(const OoIndex& permutation);

  // ---------------------------------------------------------------- models from models

  // The terms of other that this model lacks, each once, sorted stably.
  OoUserModel TermsNotIn(const OoUserModel& other) const;
  // TermsNotIn of each model in turn (an empty model for a null one), this
  // model's terms hashed once for all of them.
  std::vector<OoUserModel> TermsNotInEach(const std::vector<const OoUserModel*>& others) const;
  // out = this model with polynomial p substituted for factor i, gathered
  // monomial by monomial into like terms over factorCount factors, sorted
  // stably. out may be this model.
  void SubstituteFactor(const OoModelTerm& p, int i, OoUserModel& out, int factorCount) const;

  // ---------------------------------------------------------------- order codes and descriptions
  // (defined in ModelOrderCodes.cpp)
  //
  // Codes: -99 empty, 0 mean, 1 linear (main effects), 2 quadratic (2FI for
  // factorial traits), 3..6 cubic..sixth, -1 Linear+Squared, -2 2FI or Partial
  // Quadratic, -3 Special Cubic, -4 Special Quartic, 99 Modified (no standard
  // model, or inverse terms), 100 Design Model.

  // The standard order this model is, judged over the traits' factors.
  int GetOrderCode(const OoAnalysisTraits& traits) const;
  // The order of one part: a = 1 the process part, 0 the mixture part.
  int ClassifyOrder(const OoAnalysisTraits& traits, int a) const;
  // ClassifyOrder of the model's part a, with reduced set when the part lacks
  // terms of that order's standard model and extra when it holds more. Inverse
  // terms give 99 and leave both flags alone.
  int ClassifyOrderDetailed(const OoAnalysisTraits& traits, int a, bool& reduced, bool& extra) const;
  // The order of component group j's part; 99 without groups, for a flagged
  // group or past the last group; the part's largest degree when it matches no
  // standard order.
  int GetGroupOrderCode(const OoAnalysisTraits& traits, int group, bool& reduced) const;
  // One-line description: "No model chosen", an order label (with "Reduced "
  // or " + Extra Terms"), "<mixture> x <process>", "Order n", "(... + User
  // Added Terms)" or "(... + InverseTerms)".
  std::string GetDescription(const OoAnalysisTraits& traits) const;

  // ---------------------------------------------------------------- hierarchy
  // (defined in ModelHierarchy.cpp)
  //
  // Checks that every lower-order parent of each term is in the model, with the
  // relaxations of mixture, combined, slack and grouped designs. The model is
  // not changed: each missing parent is appended once to output (not cleared
  // first), which ends sorted with every coefficient 1. The intercept is never
  // demanded. True when nothing is missing.
  //
  // factors: the design's factors in factor order (components first in a
  // combined design); slack: the traits name a slack component; factorial: the
  // traits are factorial; groupCount: the component groups with a clear flag
  // and no slack component (0 without groups).
  bool EnforceHierarchy(OoUserModel& output, const std::vector<std::shared_ptr<OoFactorInfo>>& factors, bool slack,
                        bool factorial, int groupCount) const;
  bool EnforceHierarchy(OoUserModel& output, const std::vector<OoFactorInfo>& factors, bool slack, bool factorial,
                        int groupCount) const;
  // The same with the factors given by their kinds (EFactorType codes).
  bool EnforceHierarchy(OoUserModel& output, const std::vector<int>& kinds, bool slack, bool factorial,
                        int groupCount) const;

  // ---------------------------------------------------------------- computed models
  // (defined in OoUserModelFn.cpp)

  // Removes term i; later terms move down by one. std::out_of_range for an
  // index outside the terms.
  void EraseTerm(int i);

  bool squaresAdded = false;
  std::vector<OoModelTerm> terms;
};

// The orders of the model's free component groups joined with " x " into text
// (replaced); reduced is set when some group's part is reduced. Returns the
// group order code of largest magnitude (the first on ties, 0 when no group is free).
int GroupsOrderDescription(const OoUserModel& model, std::string& text, const OoAnalysisTraits& traits, bool& reduced);

// The terms of a that are equivalent under the term order to a term of b (of
// the same kind and, for polynomial terms, the same monomials), in the order
// of a sorted; squaresAdded false.
OoUserModel IntersectModels(const OoUserModel& a, const OoUserModel& b);

// A model with its order code.
struct OoOrderedModel {
  OoOrderedModel() = default;
  OoOrderedModel(const OoUserModel& m, int code) : model(m), order(code) {}

  OoUserModel model;
  int order = 0;
};
