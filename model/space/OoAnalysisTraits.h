#pragma once
// Analysis traits: the model rules of one design family for one design or
// response. Which factors take part, which model the design supports by
// default (the design model), the largest model order, which model orders
// exist and how their names read, and whether a model is acceptable.
//
// OoFactorialAnalysisTraits serves factorial designs (main effects and
// interactions of two-level or categoric factors); OoPolynomialAnalysisTraits
// every other family: response surface, mixture (Scheffe, Cox or slack
// variable) and combined designs, told apart by the model kind.
//
// A design owns one traits object, each response its own (made from the
// design's), the document's evaluation another. The design models are kept
// process-wide, one per family, together with the reference design model and
// the user-added term set (UserAddedTerms, the terms that the responses'
// models hold beyond the design model). Every traits object of a family sees
// the same design model.
//
// The process-wide models hold no lock: only the window thread, or the one job
// that runs under RunWithProgress while the window thread waits, may use the
// traits. Workers of the optimal-design search get copies of the models.
//
// Counts used below, over the traits' factors: held = factors held constant
// (ignored or heldConstant); components = mixture components (kind 2 or 3)
// not held; process factors = factors neither held nor components; N = all
// factors.
//
// A slack component of -1 means none; a negative index given to the
// constructor, the factory or SetSlackComponent is read as -1.
#include "foundation/values/OoChoiceList.h"
#include "foundation/values/OoMixtureGroup.h"
#include "model/terms/ModelCodes.h"
#include "model/terms/OoFactorKinds.h"
#include "model/functions/OoUserModel.h"

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

class OoDesign;
class OoFactorInfo;

using OoFactorInfoList = std::vector<std::shared_ptr<OoFactorInfo>>;

class OoAnalysisTraits {
 public:
  // No factors, a new empty stored design model, no cache, no groups, order
  // code -99.
  OoAnalysisTraits();
  // Every field copied: the factors and the stored design model are shared,
  // the groups deep-copied.
  OoAnalysisTraits(const OoAnalysisTraits& other) = default;
  OoAnalysisTraits& operator=(const OoAnalysisTraits&) = delete;
  virtual ~OoAnalysisTraits();

  // ================================================================ the family's rules
  virtual std::unique_ptr<OoAnalysisTraits> Clone() const = 0;
  // out := the design model of the stored order code (SetDesignModelOrder):
  // factorial: the intercept alone for -99 and 99, else the uniform model of
  // that order; polynomial: see the source. Terms of held factors are left out.
  virtual void BuildDesignModel(OoUserModel& out) const = 0;
  virtual bool IsFactorial() const = 0;
  // Factorial: the largest order whose full interaction model fits the term
  // limit (at least min(N - held, 2)), raised to the factorial cache's largest
  // degree. Polynomial: 4 for a single pure mixture, else 6.
  virtual int GetMaxModelOrder() const = 0;
  // Whether the model suits the traits (always, for the base and the factorial
  // family). A polynomial refusal also empties the polynomial cache.
  virtual bool AcceptsModel(const OoUserModel& model) const;
  // out := the model an order name stands for ("DesignModel", exact, gives the
  // stored design model; other names are matched ignoring case). False, with
  // out left alone, for a name that is no order of these traits.
  virtual bool ParseOrderName(OoUserModel& out, const std::string& name) const = 0;
  virtual void ClearSlackModel();
  // The design model: the stored design model when it is to be used and is
  // accepted; otherwise the family cache, built or completed as needed, with
  // the user-added terms merged in. Polynomial traits with a slack component
  // answer their completed slack model.
  virtual OoUserModel* GetDesignModel() const;
  // GetDesignModel, except that the stored design model needs at least two
  // terms and the slack component is not looked at. The argument is not read.
  virtual OoUserModel* GetDesignModelFor(const OoUserModel& model) const;
  virtual void SetDesignModel(const OoUserModel& model);
  // Base and polynomial: the reference design model; factorial: its cache.
  virtual OoUserModel* GetCachedModel() const;
  // Base and factorial: the groups are emptied; polynomial: copied.
  virtual void SetComponentGroups(const std::vector<OoMixtureGroup>& groups);
  virtual void SetHasFreeGroups(bool value) { m_hasFreeGroups = value; }
  virtual void SetDefinitiveScreening(bool value) { m_definitiveScreening = value; }
  virtual bool IsPolynomial() const = 0;
  virtual void SetSlackComponent(int index) = 0;
  virtual void SetCoxKind() = 0;
  virtual void ClearSlackComponent() = 0;
  virtual int GetSlackComponent() const = 0;
  // Polynomial: the component with the largest pseudo upper bound (held ones
  // included; a later one wins only when larger by 1e-8); -1 when no component
  // is active or none reaches 1e-8. Factorial: -1.
  virtual int GetDefaultSlackComponent() const = 0;
  // EModelKind: 3 for the factorial family.
  virtual int GetModelKind() const = 0;
  // model := the family's default design model (also stored in the family
  // cache; see the source for the orders chosen).
  virtual void BuildDefaultDesignModel(OoUserModel& model) const = 0;
  // Polynomial: a model of fewer than two terms, or one not accepted, is
  // replaced by the default design model (unless every factor is held).
  virtual void CompleteModel(OoUserModel& model) const = 0;

  // ================================================================ traits from traits
  // New traits of the model kind with these traits' factors, stored design
  // model and definitive-screening flag, and their component groups (has free
  // groups set when some group's flag is clear).
  std::unique_ptr<OoAnalysisTraits> MakeAnalysisTraits(int kind, int slack) const;

  // ================================================================ queries
  // N, or N - held unless all.
  int GetFactorCount(bool all) const;
  // Appends every factor's kind (discrete counted as numeric) and held flag.
  void GetFactorKinds(OoFactorKinds& out) const;
  OoFactorKinds GetFactorKinds() const;
  int CountMixtureComponents(bool includeHeld) const;
  int CountCategoricFactors(bool includeHeld) const;
  int CountNumericFactors(bool includeHeld) const;
  // Factors that are neither components nor (unless includeHeld) held.
  int CountProcessFactors(bool includeHeld) const;
  // Some active factor is categoric and every active factor is categoric or a
  // component.
  bool HasCategoricProcessOnly() const;
  // Some factor has change class 1 (hard to change).
  bool HasHardToChangeFactors() const;
  // out := a copy of GetDesignModelFor's model, unless out is the family cache
  // itself and holds terms.
  void GetDesignModel(OoUserModel& out) const;
  // The full interaction model of order k over the process factors stays
  // below the limit min(term limit + 1, 2048), lowered to the factorial
  // cache's term count when that holds terms.
  bool CanFitFactorialOrder(int k) const;
  // Number of terms of the standard model of order code k: part b = 1 the
  // process part (d numeric, e categoric factors), b = 0 the mixture part over
  // c components (the component groups counted in); -1 for any other b.
  int StandardTermCount(int k, int b, int c, int d, int e) const;

  // Rebuilds the family cache and the user-added term set from the stored
  // design model and the models of the design's responses (defined with the
  // design, design/object/DesignAdapters.cpp).
  void BuildCombinedModelCache(const OoDesign& design);
  // The same from a list of response models: the user-added set becomes the
  // terms, intercept excluded, that the stored design model and the listed
  // models hold beyond the family's default design model; the family cache
  // takes them in.
  void BuildCombinedModelCache(const std::vector<const OoUserModel*>& responseModels);

  // ================================================================ fields
  const OoFactorInfoList& GetFactors() const { return m_factors; }
  void SetFactors(const OoFactorInfoList& factors) { m_factors = factors; }
  const std::shared_ptr<OoUserModel>& GetStoredDesignModel() const { return m_storedDesignModel; }
  // Null is replaced by a new empty model.
  void SetStoredDesignModel(std::shared_ptr<OoUserModel> model);
  bool GetUseStoredDesignModel() const { return m_useStoredDesignModel; }
  void SetUseStoredDesignModel(bool value) { m_useStoredDesignModel = value; }
  int GetDesignModelOrder() const { return m_designModelOrder; }
  void SetDesignModelOrder(int code) { m_designModelOrder = code; }
  const std::vector<OoMixtureGroup>& GetComponentGroups() const { return m_groups; }
  bool HasComponentGroups() const { return !m_groups.empty(); }
  bool HasFreeGroups() const { return m_hasFreeGroups; }
  bool IsDefinitiveScreening() const { return m_definitiveScreening; }
  int GetTermLimit() const { return m_termLimit; }
  void SetTermLimit(int limit) { m_termLimit = limit; }
  // The family cache these traits use (not owned).
  OoUserModel* GetFamilyCache() const { return m_cache; }

 protected:
  // Base rules of GetDesignModel / GetDesignModelFor.
  OoUserModel* DesignModelFromCache(bool needTwoTerms) const;

  OoUserModel* m_cache = nullptr;
  int m_termLimit = 0;
  std::vector<OoMixtureGroup> m_groups;
  bool m_hasFreeGroups = false;
  bool m_definitiveScreening = false;
  int m_designModelOrder = kOrderEmpty;
  bool m_useStoredDesignModel = false;
  std::shared_ptr<OoUserModel> m_storedDesignModel;
  OoFactorInfoList m_factors;
};

class OoFactorialAnalysisTraits : public OoAnalysisTraits {
 public:
  // Cache: the factorial cache; term limit 100000.
  OoFactorialAnalysisTraits();
  OoFactorialAnalysisTraits(const OoFactorialAnalysisTraits& other) = default;

  using OoAnalysisTraits::GetDesignModel;

  std::unique_ptr<OoAnalysisTraits> Clone() const override;
  void BuildDesignModel(OoUserModel& out) const override;
  bool IsFactorial() const override { return true; }
  int GetMaxModelOrder() const override;
  bool ParseOrderName(OoUserModel& out, const std::string& name) const override;
  void SetDesignModel(const OoUserModel& model) override;
  OoUserModel* GetCachedModel() const override;
  void SetComponentGroups(const std::vector<OoMixtureGroup>& groups) override;
  bool IsPolynomial() const override { return false; }
  void SetSlackComponent(int) override {}
  void SetCoxKind() override {}
  void ClearSlackComponent() override {}
  int GetSlackComponent() const override { return -1; }
  int GetDefaultSlackComponent() const override { return -1; }
  int GetModelKind() const override { return kModelKindFactorial; }
  void BuildDefaultDesignModel(OoUserModel& model) const override;
  void CompleteModel(OoUserModel&) const override {}

  // Every factor as categoric (kind 0) with its held flag.
  OoFactorKinds GetFactorialKinds() const;
};

class OoPolynomialAnalysisTraits : public OoAnalysisTraits {
 public:
  // Cache: the polynomial cache; an empty slack model.
  OoPolynomialAnalysisTraits(int kind, int slack);
  OoPolynomialAnalysisTraits(const OoPolynomialAnalysisTraits& other) = default;

  using OoAnalysisTraits::GetDesignModel;

  std::unique_ptr<OoAnalysisTraits> Clone() const override;
  void BuildDesignModel(OoUserModel& out) const override;
  bool IsFactorial() const override { return false; }
  int GetMaxModelOrder() const override;
  bool AcceptsModel(const OoUserModel& model) const override;
  bool ParseOrderName(OoUserModel& out, const std::string& name) const override;
  void ClearSlackModel() override { m_slackModel.Clear(); }
  OoUserModel* GetDesignModel() const override;
  void SetDesignModel(const OoUserModel& model) override;
  void SetComponentGroups(const std::vector<OoMixtureGroup>& groups) override;
  bool IsPolynomial() const override { return true; }
  // Any index other than -1 makes the kind Slack and rebuilds the slack model
  // (the polynomial cache follows); -1 clears it and makes the kind Scheffe.
  void SetSlackComponent(int index) override;
  void SetCoxKind() override { m_modelKind = kModelKindCox; }
  void ClearSlackComponent() override { SetSlackComponent(-1); }
  int GetSlackComponent() const override { return m_slackComponent; }
  int GetDefaultSlackComponent() const override;
  int GetModelKind() const override { return m_modelKind; }
  void BuildDefaultDesignModel(OoUserModel& model) const override;
  void CompleteModel(OoUserModel& model) const override;

  const OoUserModel& GetSlackModel() const { return m_slackModel; }

 private:
  int m_slackComponent = -1;
  // The design model while a slack component is set; kept up to date by
  // GetDesignModel, hence mutable.
  mutable OoUserModel m_slackModel;
  int m_modelKind = kModelKindPolynomial;
};

// ================================================================ factory

// Kind 3: factorial traits with the definitive-screening flag; any other kind:
// polynomial traits of that kind and slack component. The factors are shared,
// the stored design model set (a new empty one for null), no groups.
std::unique_ptr<OoAnalysisTraits> MakeAnalysisTraits(const OoFactorInfoList& factors,
                                                     std::shared_ptr<OoUserModel> storedDesignModel, int kind,
                                                     int slack, bool definitiveScreening);

// Traits of a single mixture standing for component group j of traits: one
// component per active member (kind 2 for the first group, 3 for the others),
// range 0 to the group total (1 when the total is missing or not positive),
// no groups, the group's slack component among them.
std::unique_ptr<OoAnalysisTraits> GroupMixtureTraits(const OoAnalysisTraits& traits, const OoMixtureGroup& group,
                                                     int j);

// ================================================================ process-wide models

OoUserModel& FactorialModelCache();
OoUserModel& PolynomialModelCache();
// The first polynomial design model set or built since it was last cleared.
OoUserModel& ReferenceDesignModel();
// Empties both family caches, the user-added term set and the reference model
// when asked, then the generated-model cache unless clearGenerated is false
// (its models depend on nothing but their keys: factor kinds, orders, slack
// and flags).
void ClearModelCaches(bool clearReference, bool clearUserAdded, bool clearGenerated = true);

// The process-wide models a design-file read replaces: both family caches,
// the reference design model and the user-added term set.
struct OoModelCacheState {
  OoUserModel factorial;
  OoUserModel polynomial;
  OoUserModel reference;
  std::set<OoModelTerm> userAdded;
};
OoModelCacheState SaveModelCaches();
// Puts the saved models back (moved in) and empties the generated-model
// cache, which is rebuilt from them on demand: a failed read leaves behind
// none of the models it made (the fuzz targets' leak check runs an input
// again, heap scan and all, when it leaves more allocations than it found).
void RestoreModelCaches(OoModelCacheState state);

// ================================================================ order choice lists of the traits
// list is replaced. flags: bit 1 keeps 99 "Modified" and 100 "Design Model",
// bit 2 keeps 0 "Mean" (mixtures), bit 4 keeps -1 "Linear+Squared", bit 8
// offers -2 "Partial Quadratic" (not for Cox models).

// The factorial list for factorial traits (flag bit 1), the mixture list when
// there are components (all flags), else the polynomial list (flag bit 1).
void GetModelOrderNames(OoChoiceList& list, const OoAnalysisTraits& traits, int flags);
// FactorialOrderChoices up to min(process factors, GetMaxModelOrder).
void GetFactorialOrderNames(OoChoiceList& list, const OoAnalysisTraits& traits, bool withSpecial);
// PolynomialOrderChoices; no "2FI" over a single process factor.
void GetPolynomialOrderNames(OoChoiceList& list, const OoAnalysisTraits& traits, bool withSpecial);
// MixtureOrderChoices without a slack component (no special orders when two
// free components remain), PolynomialOrderChoices with one.
void MixtureOrderNames(OoChoiceList& list, const OoAnalysisTraits& traits, int flags);
// The higher-order choices of a combined design: 99 Modified, 2 Quadratic ..
// 6 Sixth (no Quadratic beside process factors or groups), the ids above
// highestId removed; empty without components, or for a single pure mixture.
OoChoiceList HigherOrderChoices(const OoAnalysisTraits& traits, int highestId);

// "Factorial", "Response Surface", "Mixture", "Slack Mixture", "Combined
// Mixtures", "Combined Mixtures and Process" or "Combined".
std::string AnalysisStudyTypeName(const OoAnalysisTraits& traits);
