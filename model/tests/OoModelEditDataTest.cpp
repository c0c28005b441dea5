/*
 * Exercises OoModelEditData, the state behind the editing of a model's terms: the selection, the
 * candidate list (master), forced terms, a second list, order codes, and the choices offered for
 * them. A test builds a Space or GroupedSpace, makes edit data over its model space and traits,
 * calls setters or edits fields, and then compares term names, codes, return values, status texts
 * and recorded message boxes. The edit data gets the traits as a raw pointer and may write to
 * them, so the space has to outlive it. Preferences, model caches and the set of user-added terms
 * live outside the edit data, which is why the fixture resets shared state around a test.
 */
#include "model/space/OoModelEditData.h"

#include "factors/response/OoStepwiseChoices.h"
#include "factors/factor/OoFactorInfo.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/text/StatusText.h"
#include "model/terms/CombinedModels.h"
#include "model/terms/ModelGeneration.h"
#include "model/terms/ModelParts.h"
#include "model/space/OoAnalysisTraits.h"
#include "model/space/OoModelSpace.h"
#include "model/tests/ModelTestSupport.h"
#include "preferences/groups/OoGraphPrefs.h"
#include "preferences/groups/OoMathPrefs.h"
#include "testsupport/MessageBoxRecorder.h"
#include "testsupport/StatusTextRecorder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using testsupport::MessageBoxRecorder;
using testsupport::StatusTextRecorder;

namespace {

using model_test::Names;

// Sets the name alone; range and mixture fields keep their defaults, which is what makes the
// factor count as a process factor in these tests.
OoFactorInfo NumericFactor(const std::string& name) {
  OoFactorInfo f;
  f.name = name;
  return f;
}

// A mixture component running from 0 to 1 in a mixture with total 1. The third SetRange argument
// is 2 for the first mixture; GroupedSpace overrides it with 3 to put components into a second
// one.
OoFactorInfo ComponentFactor(const std::string& name) {
  OoFactorInfo f;
  f.SetRange(0.0, 1.0, 2);
  f.mixtureTotal = 1.0;
  f.lPseudoRange = 1.0;
  f.name = name;
  return f;
}

// components mixture components first, then numeric factors.
std::vector<OoFactorInfo> MakeFactors(int components, int numeric) {
  std::vector<OoFactorInfo> list;
  // Components are pushed before numeric factors, so they take the first indexes and the first
  // letters: with 3 components and 1 numeric factor, A B C are the mixture and D is the process
  // factor. The model strings in the tests rely on this order.
  for (int i = 0; i < components; ++i) list.push_back(ComponentFactor("comp" + std::to_string(i)));
  for (int i = 0; i < numeric; ++i) list.push_back(NumericFactor("x" + std::to_string(i)));
  return list;
}

// Copies each factor into its own shared object, so the traits do not share storage with the
// vector passed in; a later change to that vector does not reach them.
OoFactorInfoList Shared(const std::vector<OoFactorInfo>& factors) {
  OoFactorInfoList out;
  for (const OoFactorInfo& f : factors) out.push_back(std::make_shared<OoFactorInfo>(f));
  return out;
}

// Keeps the order of the list, so a comparison with a literal vector checks the sequence of the
// entries as well as which ones are present.
std::vector<int> IdsOf(const OoChoiceList& list) {
  std::vector<int> out;
  for (int i = 0; i < list.Count(); ++i) out.push_back(list.IdAt(i));
  return out;
}

// A factor space with its traits; the edit data is built over them.
struct Space {
  // A slack of -1 means that no component is the slack; 0 would make A the slack component.
  Space(int components, int numeric, int kind, int slack = -1)
      : factors(MakeFactors(components, numeric)),
        space(factors),
        traits(MakeAnalysisTraits(Shared(factors), nullptr, kind, slack, false)) {}

  // The traits go in as a raw pointer and stay owned by this Space. In the tests the Space is
  // declared before the edit data, so it is destroyed after it. A null designRef means that there
  // is no design model to offer in the order lists.
  std::unique_ptr<OoModelEditData> Make(const OoUserModel& current, const OoUserModel& master, int purpose,
                                        const OoUserModel* designRef = nullptr) {
    return std::make_unique<OoModelEditData>(current, master, designRef, purpose, space, traits.get(), false);
  }

  // The declaration order matters: members are initialized in this order, and both space and
  // traits are built from factors.
  std::vector<OoFactorInfo> factors;
  OoModelSpace space;
  std::unique_ptr<OoAnalysisTraits> traits;
};

// Records status bar texts and message boxes, and gives the tests a clean start for state that
// lives outside the edit data. Assertions on UserAddedTerms(), such as empty or size 1, hold only
// if no earlier test has left terms behind.
class ModelEditData : public ::testing::Test {
 protected:
  // Clears before the test as well as after it, so leftovers from another suite in the same
  // process cannot change a result. Preferences go back to their defaults here, which lets a test
  // set them without undoing it.
  void SetUp() override {
    ClearModelCaches(true, true);
    GetMathPrefs().ResetToDefaults();
    GetGraphPrefs().ResetToDefaults();
    ClearMessageQueue();
    ResetMessageModes();
  }
  void TearDown() override {
    ClearMessageQueue();
    ResetMessageModes();
    ClearModelCaches(true, true);
  }

  StatusTextRecorder statusBar;
  // Refers into statusBar, so it must stay declared after it. The newest text is status.back().
  std::vector<std::string>& status = statusBar.texts;
  MessageBoxRecorder messages;
};

// ---------------------------------------------------------------- construction and status

TEST_F(ModelEditData, ConstructionShowsTheCountAndDestructionTheIdleText) {
  // With full names off the labels are bare letters; the test after this one turns the preference
  // on and gets "A-x0".
  GetGraphPrefs().SetValue(OoGraphPrefs::kShowFullFactorNames, OoValue(std::int32_t{0}));
  Space s(0, 3, kModelKindPolynomial);
  // The arguments are the kind of standard model, the order and the number of factors. Order 2 in
  // three factors gives 1 intercept + 3 main effects + 3 interactions + 3 squares = 10 terms, a
  // count that many tests below rely on.
  const OoUserModel quadratic = BuildStandardModel(1, 2, 3);
  {
    // The inner scope ends the life of the edit data before the last check, because it is the
    // destructor that puts the idle text back.
    auto data = s.Make(OoUserModel("1 A B C AB AC BC"), quadratic, kEditResponseModel);
    ASSERT_FALSE(status.empty());
    EXPECT_EQ(status.back(), "7 terms selected");
    EXPECT_EQ(Names(data->selected), "Intercept A B C AB AC BC");
    EXPECT_EQ(data->master.GetTermCount(), 10);
    EXPECT_TRUE(data->reference.IsEmpty());
    // 5 is the filter value that stands for no group restriction; ResetToTheDesignModel below
    // shows it acting on the terms of every group.
    EXPECT_EQ(data->groupFilter, 5);
    EXPECT_EQ(data->factorCount, 3);
    EXPECT_EQ(data->activeFactorCount, 3);
    EXPECT_FALSE(data->isMixture);
    EXPECT_TRUE(data->hasProcessFactors);
    EXPECT_FALSE(data->isFactorial);
    EXPECT_EQ(data->modelKind, kModelKindPolynomial);
    // 99 is the "Modified" code. As a highest degree it sets no limit, so nothing is cut from the
    // selection.
    EXPECT_EQ(data->maxOrder, 99);
    EXPECT_EQ(data->GetMixtureCoding(), 2);
    // The negative code tells interactions without squares from a full quadratic, which would read
    // 2.
    EXPECT_EQ(data->processOrder, -2);  // 2FI
    const OoStepwiseChoices settings = data->GetSelectionSettings();
    EXPECT_EQ(settings.method, OoStepwiseChoices::kManual);
    EXPECT_EQ(settings.criterion, OoStepwiseChoices::kAICc);
    EXPECT_DOUBLE_EQ(settings.alphaIn, OoMathPrefs::GetAlphaStepwise());
    EXPECT_DOUBLE_EQ(settings.alphaOut, OoMathPrefs::GetAlphaStepwise());
    EXPECT_DOUBLE_EQ(data->varianceRatio, GetMathPrefs().GetDouble(OoMathPrefs::kDefaultVarianceRatio));
    EXPECT_EQ(data->factorLabels.Join(","), "A,B,C");
  }
  EXPECT_EQ(status.back(), "For Help, press F1");
}

TEST_F(ModelEditData, FactorLabelsCarryNamesWithTheGraphPreference) {
  GetGraphPrefs().SetValue(OoGraphPrefs::kShowFullFactorNames, OoValue(std::int32_t{1}));
  Space s(0, 2, kModelKindPolynomial);
  auto data = s.Make(OoUserModel("1 A B"), OoUserModel("1 A B"), kEditResponseModel);
  EXPECT_EQ(data->factorLabels.Join(","), "A-x0,B-x1");
}

TEST_F(ModelEditData, HighestDegreeFollowsTheCandidatesForBuildsOfCombinedDesigns) {
  Space s(3, 1, kModelKindScheffe);
  // Components A B C crossed with process factor D. The highest total degree is 3, from ABD, ACD
  // and BCD, and that is the limit expected for the two base model purposes.
  const OoUserModel master("A B C AD BD CD AB AC BC ABD ACD BCD", true);
  struct Case {
    int purpose;
    int want;
  };
  for (const Case& c : {Case{kEditOptimalBaseModel, 3}, Case{kEditDesignBaseModel, 3}, Case{kEditResponseModel, 99},
                        Case{kEditDesignEvaluation, 99}}) {
    auto data = s.Make(master, master, c.purpose);
    EXPECT_EQ(data->maxOrder, c.want) << "purpose " << c.purpose;
  }
  // Without a process factor the design is not a combined one, so even a base model purpose keeps
  // the unlimited 99.
  Space pure(3, 0, kModelKindScheffe);
  auto data = pure.Make(OoUserModel("A B C"), OoUserModel("A B C AB AC BC"), kEditOptimalBaseModel);
  EXPECT_EQ(data->maxOrder, 99);
}

// ---------------------------------------------------------------- term edits

TEST_F(ModelEditData, ToggleOfAForcedTermUnforcesIt) {
  Space s(0, 3, kModelKindPolynomial);
  const OoUserModel quadratic = BuildStandardModel(1, 2, 3);
  auto data = s.Make(quadratic, quadratic, kEditResponseModel);
  const int ab = data->master.IndexOf(OoModelTerm("AB"));
  ASSERT_GE(ab, 0);
  data->ForceTerm(OoModelTerm("AB"));
  EXPECT_TRUE(data->IsForced(OoModelTerm("AB")));
  // Cleared by hand because the edits above may have set it; the check below then proves that the
  // toggle itself marks the data as modified.
  data->modified = false;

  // Deselecting also drops the forced state; otherwise AB would be forced while absent from the
  // model. The count goes from 10 to 9.
  data->ToggleMasterTerm(ab);
  EXPECT_FALSE(data->IsSelected(OoModelTerm("AB")));
  EXPECT_FALSE(data->IsForced(OoModelTerm("AB")));
  EXPECT_FALSE(data->IsMasterTermSelected(ab));
  EXPECT_TRUE(data->modified);
  EXPECT_EQ(status.back(), "9 terms selected");

  // Selecting the term again does not bring the forced state back: the toggle restores membership
  // only.
  data->ToggleMasterTerm(ab);
  EXPECT_TRUE(data->IsSelected(OoModelTerm("AB")));
  EXPECT_FALSE(data->IsForced(OoModelTerm("AB")));
  EXPECT_EQ(Names(data->selected), Names(quadratic));  // back at its sorted place

  // Valid indexes into the candidates run from 0 to 9 here. One below and one past the end answer
  // false instead of reading outside the list.
  EXPECT_FALSE(data->IsMasterTermSelected(-1));
  EXPECT_FALSE(data->IsMasterTermSelected(10));
  data->ToggleMasterTerm(10);  // outside the candidates: nothing
  EXPECT_EQ(data->selected.GetTermCount(), 10);
}

TEST_F(ModelEditData, SelectorBaseTogglesWithoutForcedList) {
  ModelSelector selector(OoUserModel("1 A"), OoUserModel("1 A B AB"), OoUserModel("1 A B"));
  // Indexes refer to the candidates "1 A B AB", not to the selection: 3 adds AB and 0 removes the
  // intercept, which leaves "A AB".
  selector.ToggleMasterTerm(3);
  selector.ToggleMasterTerm(0);
  EXPECT_EQ(Names(selector.selected), "A AB");
  EXPECT_TRUE(selector.IsMasterTermSelected(1));
  EXPECT_FALSE(selector.IsMasterTermSelected(2));
  EXPECT_EQ(Names(selector.designModel), "Intercept A B");
}

TEST_F(ModelEditData, TermListEdits) {
  Space s(0, 3, kModelKindPolynomial);
  const OoUserModel quadratic = BuildStandardModel(1, 2, 3);
  auto data = s.Make(OoUserModel("1 A"), quadratic, kEditDesignEvaluation);
  data->AddTerm(OoModelTerm("B"));
  data->AddTermSummed(OoModelTerm("A^2"));
  // A is selected already, so this adds no duplicate; the list below grows by B and A^2 only.
  data->AddTermSummed(OoModelTerm("A"));
  EXPECT_EQ(Names(data->selected), "Intercept A B A^2");
  data->RemoveTerm(OoModelTerm("A^2"));
  data->AddTerm(OoModelTerm("AB"));
  EXPECT_EQ(Names(data->selected), "Intercept A B AB");

  // C^2 goes in before C, yet the list reads "C C^2": this call puts a term at its sorted place.
  data->AddToSecondList(OoModelTerm("C^2"));
  data->AddToSecondList(OoModelTerm("C"));
  EXPECT_EQ(Names(data->secondList), "C C^2");
  EXPECT_EQ(data->secondOrder, 99);
  // Both values are set by hand so that the quiet call's effects show. It appends BC unsorted at
  // the end and turns the order code into 99, but leaves the modified flag alone.
  data->secondOrder = 3;
  data->modified = false;
  data->AddToSecondListQuiet(OoModelTerm("BC"));
  EXPECT_EQ(Names(data->secondList), "C C^2 BC");
  EXPECT_EQ(data->secondOrder, 99);
  EXPECT_FALSE(data->modified);
  data->SortSecondList();
  EXPECT_EQ(Names(data->secondList), "C BC C^2");
  data->RemoveFromSecondList(OoModelTerm("C"));
  EXPECT_TRUE(data->IsInSecondList(OoModelTerm("BC")));
  EXPECT_FALSE(data->IsInSecondList(OoModelTerm("C")));

  // The first argument enters the reference list and the second leaves it. After the first call A
  // is in; after the second B is in and A is out.
  data->ReplaceReferenceTerm(OoModelTerm("A"), OoModelTerm("B"));
  data->ReplaceReferenceTerm(OoModelTerm("B"), OoModelTerm("A"));
  EXPECT_TRUE(data->IsReferenceTerm(OoModelTerm("B")));
  EXPECT_FALSE(data->IsReferenceTerm(OoModelTerm("A")));
  // A term replaced by itself stays.
  data->ReplaceReferenceTerm(OoModelTerm("B"), OoModelTerm("B"));
  EXPECT_TRUE(data->IsReferenceTerm(OoModelTerm("B")));
}

TEST_F(ModelEditData, ResetToTheDesignModel) {
  Space s(0, 2, kModelKindPolynomial);
  const OoUserModel quadratic = BuildStandardModel(1, 2, 2);
  auto data = s.Make(OoUserModel("1 A B AB"), quadratic, kEditResponseModel);
  data->designModel = OoUserModel("1 A B");
  EXPECT_TRUE(data->ResetToDesignModel());
  EXPECT_EQ(Names(data->selected), "Intercept A B");
  // The selection equals the design model by now, so the reset reports no change.
  EXPECT_FALSE(data->ResetToDesignModel());

  // With a group filter only the group's terms outside the design model go.
  data->selected = OoUserModel("1 A B AB A^2 B^2");
  std::map<OoModelTerm, std::int32_t> groups{{OoModelTerm("A"), 1}, {OoModelTerm("AB"), 1}, {OoModelTerm("A^2"), 2}};
  data->SetGroupNames(groups);
  EXPECT_TRUE(data->hasEffectTerms);
  // Group 1 holds A and AB. A is in the design model and stays; AB is not and goes. A^2 belongs to
  // group 2 and B^2 to no group, so both stay although they lie outside the design model.
  data->groupFilter = 1;
  EXPECT_TRUE(data->ResetToDesignModelForGroup());
  EXPECT_EQ(Names(data->selected), "Intercept A B A^2 B^2");
  EXPECT_FALSE(data->ResetToDesignModelForGroup());
  // Without a group restriction the call acts like the full reset, and the remaining A^2 and B^2
  // go too.
  data->groupFilter = 5;
  EXPECT_TRUE(data->ResetToDesignModelForGroup());
  EXPECT_EQ(Names(data->selected), "Intercept A B");
}

TEST_F(ModelEditData, AddTermCheckedRefusesTheSlackComponent) {
  // The last argument makes component 0, shown as A, the slack; the models below therefore use
  // only B and C.
  Space s(3, 0, kModelKindSlack, 0);
  auto data = s.Make(OoUserModel("1 B C"), OoUserModel("1 B C BC B^2 C^2", true), kEditResponseModel);
  // Copies taken before the call, to prove that a refused term leaves the selection and the
  // candidates as they were.
  const OoUserModel selected = data->selected;
  const OoUserModel master = data->master;
  data->modified = false;
  EXPECT_FALSE(data->AddTermChecked(OoModelTerm("AB")));
  ASSERT_EQ(messages.boxes.size(), 1u);
  EXPECT_EQ(messages.boxes[0].id, 301);
  EXPECT_EQ(messages.boxes[0].text, "The term \"AB\" contains the slack variable A.");
  EXPECT_EQ(data->selected, selected);
  EXPECT_EQ(data->master, master);
  EXPECT_TRUE(UserAddedTerms().empty());
  EXPECT_FALSE(data->modified);
}

TEST_F(ModelEditData, AddTermCheckedWarnsOnceAboutInversePowers) {
  Space s(0, 2, kModelKindPolynomial);
  auto data = s.Make(OoUserModel("1 A B"), OoUserModel("1 A B AB"), kEditResponseModel);
  OoTerm inverse;
  // Sets exponent -1 on factor 0, giving the inverse of A. No candidate has a negative power yet,
  // which is the condition for message 114.
  inverse.SetExponent(0, -1);
  const OoModelTerm term(inverse);
  EXPECT_TRUE(data->AddTermChecked(term));
  ASSERT_EQ(messages.boxes.size(), 1u);
  EXPECT_EQ(messages.boxes[0].id, 114);
  EXPECT_TRUE(data->master.Contains(term));
  EXPECT_TRUE(data->selected.Contains(term));
  EXPECT_TRUE(IsInCombinedModel(term));
  // The three starting terms plus the inverse.
  EXPECT_EQ(status.back(), "4 terms selected");

  // A second inverse term: the candidates hold one already.
  OoTerm other;
  other.SetExponent(1, -1);
  EXPECT_TRUE(data->AddTermChecked(OoModelTerm(other)));
  EXPECT_EQ(messages.boxes.size(), 1u);

  // A term in all three lists changes nothing.
  data->modified = false;
  EXPECT_TRUE(data->AddTermChecked(term));
  EXPECT_FALSE(data->modified);

  // A new ordinary term grows the candidates, the user-added set and the selection.
  EXPECT_TRUE(data->AddTermChecked(OoModelTerm("A^2")));
  EXPECT_TRUE(data->master.Contains(OoModelTerm("A^2")));
  EXPECT_TRUE(data->selected.Contains(OoModelTerm("A^2")));
  EXPECT_TRUE(IsInCombinedModel(OoModelTerm("A^2")));
  EXPECT_TRUE(data->modified);
}

TEST_F(ModelEditData, AddTermCheckedOfACandidateLeavesTheUserAddedSetAlone) {
  Space s(0, 2, kModelKindPolynomial);
  auto data = s.Make(OoUserModel("1 A B"), OoUserModel("1 A B AB"), kEditResponseModel);
  // AB is a candidate of the standard model: it is chosen, not made user-added.
  EXPECT_TRUE(data->AddTermChecked(OoModelTerm("AB")));
  EXPECT_EQ(Names(data->selected), "Intercept A B AB");
  EXPECT_EQ(Names(data->master), "Intercept A B AB");
  EXPECT_TRUE(UserAddedTerms().empty());

  // A user-added term missing from the candidates joins them.
  UserAddedTerms().insert(OoModelTerm("A^2"));
  EXPECT_TRUE(data->AddTermChecked(OoModelTerm("A^2")));
  EXPECT_TRUE(data->master.Contains(OoModelTerm("A^2")));
  EXPECT_TRUE(data->selected.Contains(OoModelTerm("A^2")));
  EXPECT_EQ(UserAddedTerms().size(), 1u);
}

TEST_F(ModelEditData, TrimMasterDropsUnusedTermsAboveTheUsefulDegree) {
  Space s(0, 2, kModelKindPolynomial);
  // Three terms have degree 7. A^7 survives because it is selected, B^7 because the next line
  // makes it user-added, and A^3B^4 goes because it is neither. B is unused as well, but its
  // degree is low enough to stay.
  auto data = s.Make(OoUserModel("1 A A^7"), OoUserModel("1 A B A^7 B^7 A^3B^4"), kEditResponseModel);
  UserAddedTerms().insert(OoModelTerm("B^7"));
  data->TrimMaster();
  EXPECT_EQ(Names(data->master), "Intercept A B A^7 B^7");
}

// ---------------------------------------------------------------- selection settings

TEST_F(ModelEditData, ManualSelectionMovesForcedTermsIntoTheModel) {
  Space s(0, 3, kModelKindPolynomial);
  const OoUserModel quadratic = BuildStandardModel(1, 2, 3);
  auto data = s.Make(OoUserModel("1 A B C"), quadratic, kEditResponseModel);
  EXPECT_TRUE(data->SetSelectionMethod(OoStepwiseChoices::kForward));
  EXPECT_FALSE(data->SetSelectionMethod(OoStepwiseChoices::kForward));
  data->ForceTerm(OoModelTerm("AB"));
  data->ForceTerm(OoModelTerm("A^2"));
  EXPECT_EQ(data->forced.GetTermCount(), 2);

  // The settings come back by value, so editing this copy has no effect until SetSelectionSettings
  // stores it.
  OoStepwiseChoices changed = data->GetSelectionSettings();
  changed.alphaIn = 0.05;
  data->SetSelectionSettings(changed);
  // Manual selection has no use for a forced list: it is emptied and its terms end up in the
  // selection, turning "1 A B C" into "1 A B C AB A^2". The switch also puts alphaIn back to the
  // preference value, so the 0.05 stored above is lost.
  EXPECT_TRUE(data->SetSelectionMethod(OoStepwiseChoices::kManual));
  EXPECT_TRUE(data->forced.IsEmpty());
  EXPECT_EQ(Names(data->selected), "Intercept A B C AB A^2");
  EXPECT_EQ(data->GetSelectionMethod(), OoStepwiseChoices::kManual);
  EXPECT_DOUBLE_EQ(data->GetSelectionSettings().alphaIn, OoMathPrefs::GetAlphaStepwise());

  data->modified = false;
  EXPECT_TRUE(data->SetSelectionCriterion(OoStepwiseChoices::kBIC));
  EXPECT_FALSE(data->SetSelectionCriterion(OoStepwiseChoices::kBIC));
  EXPECT_TRUE(data->modified);
  EXPECT_EQ(data->GetSelectionCriterion(), OoStepwiseChoices::kBIC);

  // The flag is not part of the stored settings object that was passed in; it shows up as
  // includeCurvature when the settings are read.
  data->ownerFlag2 = 1;
  EXPECT_TRUE(data->GetSelectionSettings().includeCurvature);
}

TEST_F(ModelEditData, StoredChoicesAnswerFalseWhenUnchanged) {
  Space s(0, 2, kModelKindPolynomial);
  auto data = s.Make(OoUserModel("1 A B"), OoUserModel("1 A B AB"), kEditResponseModel);
  EXPECT_TRUE(data->SetEstimationMethod(3));
  EXPECT_FALSE(data->SetEstimationMethod(3));
  EXPECT_EQ(data->GetEstimationMethod(), 3);
  EXPECT_TRUE(data->SetOwnerChoice(4));
  EXPECT_FALSE(data->SetOwnerChoice(4));
  EXPECT_FALSE(data->SetMixtureCoding(2));  // no components
  EXPECT_EQ(data->GetMixtureCoding(), 2);
}

// ---------------------------------------------------------------- order choices

TEST_F(ModelEditData, HighestDegreeCutsTheSelection) {
  Space s(0, 3, kModelKindPolynomial);
  const OoUserModel cubic = BuildStandardModel(1, 3, 3);
  auto data = s.Make(cubic, cubic, kEditResponseModel);
  EXPECT_TRUE(data->SetMaxOrder(99) == false);  // already 99
  // Terms above degree 2 leave the cubic, which gives the 10 quadratic terms, and the process
  // order code is worked out again to match what is left.
  EXPECT_TRUE(data->SetMaxOrder(2));
  EXPECT_EQ(data->selected.GetTermCount(), 10);
  EXPECT_EQ(data->selected.GetMaxDegree(true), 2);
  EXPECT_EQ(data->processOrder, 2);
  EXPECT_FALSE(data->SetMaxOrder(2));
  // The cubic is put back by hand, so the comparison below shows that lifting the limit to 99
  // takes nothing away.
  data->selected = cubic;
  EXPECT_TRUE(data->SetMaxOrder(99));
  EXPECT_EQ(data->selected, cubic);
}

TEST_F(ModelEditData, ProcessOrderCutsAndRestoresTheCandidates) {
  Space s(0, 3, kModelKindPolynomial);
  const OoUserModel quadratic = BuildStandardModel(1, 2, 3);
  auto data = s.Make(quadratic, quadratic, kEditResponseModel);
  EXPECT_EQ(data->processOrder, 2);
  EXPECT_TRUE(data->SetProcessOrder(1));
  EXPECT_EQ(Names(data->selected), "Intercept A B C");
  EXPECT_EQ(status.back(), "4 terms selected");
  EXPECT_FALSE(data->SetProcessOrder(1));
  // Lowering the order cut only the selection. The candidates still hold the quadratic terms, so
  // raising the order can bring them back.
  EXPECT_TRUE(data->SetProcessOrder(2));
  EXPECT_EQ(data->selected.GetTermCount(), 10);
  EXPECT_EQ(data->selected, quadratic);
  // "Modified" is stored and changes nothing.
  EXPECT_FALSE(data->SetProcessOrder(99));
  EXPECT_EQ(data->processOrder, 99);
  EXPECT_EQ(data->selected, quadratic);
}

TEST_F(ModelEditData, ForcedTermsStayInResponseModels) {
  Space s(0, 3, kModelKindPolynomial);
  const OoUserModel quadratic = BuildStandardModel(1, 2, 3);
  auto data = s.Make(quadratic, quadratic, kEditResponseModel);
  data->ForceTerm(OoModelTerm("AB"));
  // Order 1 would leave "Intercept A B C". AB has degree 2 but is forced, so it survives the cut.
  EXPECT_TRUE(data->SetProcessOrder(1));
  EXPECT_EQ(Names(data->selected), "Intercept A B C AB");
}

TEST_F(ModelEditData, MixtureOrderOfAScheffeModel) {
  Space s(3, 0, kModelKindScheffe);
  const OoUserModel cubic = BuildStandardModel(2, 3, 3);
  auto data = s.Make(cubic, cubic, kEditResponseModel);
  EXPECT_EQ(data->mixtureOrder, 3);
  EXPECT_TRUE(data->SetMixtureOrder(1));
  EXPECT_EQ(Names(data->selected), "A B C");
  EXPECT_EQ(data->mixtureOrder, 1);
  // -3 is the special cubic: three linear terms, three pairs and ABC, 7 in total. The full cubic
  // has the code 3 and holds further terms of degree 3.
  EXPECT_TRUE(data->SetMixtureOrder(-3));
  EXPECT_EQ(Names(data->selected), "A B C AB AC BC ABC");
  EXPECT_EQ(data->selected.GetTermCount(), 7);
  EXPECT_FALSE(data->SetMixtureOrder(-3));
  // The second argument makes the call run again for a code that is already set; it answers true
  // although the terms stay the same.
  EXPECT_TRUE(data->SetMixtureOrder(-3, true));
  EXPECT_EQ(data->selected.GetTermCount(), 7);
  EXPECT_FALSE(data->SetMixtureOrder(99));
  EXPECT_EQ(data->selected.GetTermCount(), 7);
}

TEST_F(ModelEditData, MeanMixtureOrderAndBack) {
  Space s(3, 0, kModelKindScheffe);
  const OoUserModel quadratic = BuildStandardModel(2, 2, 3);
  // The traits get the design model before the edit data is made. Order 0 shrinks the candidates
  // too, down to the intercept, so the way back to the quadratic cannot come from the candidate
  // list itself.
  s.traits->SetDesignModel(quadratic);
  auto data = s.Make(quadratic, quadratic, kEditResponseModel);
  EXPECT_TRUE(data->SetMixtureOrder(0));
  EXPECT_EQ(Names(data->selected), "Intercept");
  EXPECT_EQ(Names(data->master), "Intercept");
  EXPECT_TRUE(data->SetMixtureOrder(2));
  EXPECT_EQ(data->selected, quadratic);
  EXPECT_EQ(data->master, quadratic);
}

TEST_F(ModelEditData, MixtureOrderOfACombinedModelKeepsTheProcessPart) {
  Space s(3, 1, kModelKindScheffe);
  const OoUserModel master("A B C AD BD CD AB AC BC ABD ACD BCD", true);
  s.traits->SetDesignModel(master);
  auto data = s.Make(master, master, kEditResponseModel);
  // The mixture order counts only the component part of a term. AD has total degree 2 but mixture
  // degree 1, so it stays, while AB and ABD have mixture degree 2 and go.
  EXPECT_TRUE(data->SetMixtureOrder(1));
  EXPECT_EQ(Names(data->selected), "A B C AD BD CD");
  EXPECT_TRUE(data->SetMixtureOrder(2));
  EXPECT_EQ(data->selected, master);
}

TEST_F(ModelEditData, ProcessOrderOfACombinedModelKeepsTheMixturePart) {
  Space s(3, 1, kModelKindScheffe);
  const OoUserModel master("A B C AD BD CD AB AC BC ABD ACD BCD", true);
  s.traits->SetDesignModel(master);
  auto data = s.Make(master, master, kEditResponseModel);
  // The two codes are judged separately: D appears at most to the first power, and at most two
  // components appear together.
  EXPECT_EQ(data->processOrder, 1);
  EXPECT_EQ(data->mixtureOrder, 2);
  // Process order 0 removes each term that contains D, 6 of the 12, and leaves the mixture
  // quadratic alone.
  EXPECT_TRUE(data->SetProcessOrder(0));
  EXPECT_EQ(Names(data->selected), "A B C AB AC BC");
  EXPECT_TRUE(data->SetProcessOrder(1));
  EXPECT_EQ(data->selected, master);
}

TEST_F(ModelEditData, SecondListOfAFactorialEvaluation) {
  Space s(0, 3, kModelKindFactorial);
  const OoUserModel full("1 A B C AB AC BC ABC");
  auto data = s.Make(full, full, kEditDesignEvaluation);
  // The second order is the lowest degree that goes to the second list. With 3 only ABC moves out
  // of the selection, 8 - 1 = 7 terms; with 2 the three pairs move as well.
  EXPECT_TRUE(data->SetSecondOrder(3));
  EXPECT_EQ(Names(data->secondList), "ABC");
  EXPECT_FALSE(data->selected.Contains(OoModelTerm("ABC")));
  EXPECT_EQ(data->selected.GetTermCount(), 7);
  EXPECT_FALSE(data->SetSecondOrder(3));
  EXPECT_TRUE(data->SetSecondOrder(2));
  EXPECT_EQ(Names(data->secondList), "AB AC BC ABC");
  EXPECT_EQ(Names(data->selected), "Intercept A B C");
  // -99 is the code for "None": the second list is emptied.
  EXPECT_TRUE(data->SetSecondOrder(-99));
  EXPECT_TRUE(data->secondList.IsEmpty());
  EXPECT_EQ(data->secondOrder, -99);
}

TEST_F(ModelEditData, SyncSecondListFollowsTheSelection) {
  Space s(0, 2, kModelKindPolynomial);
  const OoUserModel quadratic = BuildStandardModel(1, 2, 2);
  auto data = s.Make(OoUserModel("1 A B"), quadratic, kEditDesignEvaluation);
  // A is selected, so it must leave the second list. A^2 and B^2 are unselected candidates of
  // degree 2 or more, so they join AB.
  data->secondList = OoUserModel("A AB");
  data->secondOrder = 2;
  data->SyncSecondList();
  EXPECT_EQ(Names(data->secondList), "AB A^2 B^2");
  EXPECT_EQ(data->secondOrder, 2);

  // Judged from "None", the candidates of every degree count: some are chosen.
  data->secondOrder = -99;
  data->SyncSecondList();
  EXPECT_EQ(data->secondOrder, 99);

  // The candidates outside the mean model: the list starts at degree 1.
  data->selected = OoUserModel("1");
  // Assigning to selected does not refresh the order codes, so they are brought up to date before
  // the sync. The assertion makes sure that the selection really reads as the mean model.
  data->UpdateOrderCodes();
  ASSERT_EQ(data->processOrder, 0);
  data->secondList.Clear();
  data->SyncSecondList();
  EXPECT_EQ(Names(data->secondList), "A B AB A^2 B^2");
  EXPECT_EQ(data->secondOrder, 1);

  // Everything chosen: nothing left for the second list, shown as "None".
  data->selected = BuildStandardModel(1, 2, 2);
  data->SyncSecondList();
  EXPECT_TRUE(data->secondList.IsEmpty());
  EXPECT_EQ(data->secondOrder, -99);
}

// ---------------------------------------------------------------- component groups

OoMixtureGroup Group(std::initializer_list<int> components, int order) {
  OoMixtureGroup g;
  g.components.assign(components.begin(), components.end());
  // One coefficient of 1 per component with a total of 1 says that the components of the group add
  // up to 1. Both vectors need the same length.
  g.coefficients.assign(components.size(), 1.0);
  g.total = 1.0;
  g.modelOrder = order;
  return g;
}

// Two mixtures of three components each (A B C and D E F).
struct GroupedSpace {
  // Factors are filled in the body, so space and traits can only be built after the loop. The
  // groups refer to factors by index and are set on the finished traits.
  GroupedSpace() {
    for (int i = 0; i < 6; ++i) {
      OoFactorInfo f = ComponentFactor("comp" + std::to_string(i));
      // The first three components keep the 2 from ComponentFactor; the other three get 3 and so
      // form the second mixture.
      if (i >= 3) f.SetRange(0.0, 1.0, 3);
      factors.push_back(f);
    }
    space = OoModelSpace(factors);
    traits = MakeAnalysisTraits(Shared(factors), nullptr, kModelKindScheffe, -1, false);
    traits->SetComponentGroups({Group({0, 1, 2}, 2), Group({3, 4, 5}, 2)});
    traits->SetHasFreeGroups(true);
  }
  std::vector<OoFactorInfo> factors;
  OoModelSpace space;
  std::unique_ptr<OoAnalysisTraits> traits;
};

TEST_F(ModelEditData, GroupOrdersRebuildTheCrossedModel) {
  GroupedSpace g;
  const OoUserModel quadratic =
      BuildMixtureGroupModel(OoFactorKinds(g.space), g.traits->GetComponentGroups(), 2, true, false);
  // A quadratic in three components has 3 + 3 = 6 terms, and crossing the two mixtures gives 6 x 6
  // = 36.
  ASSERT_EQ(quadratic.GetTermCount(), 36);
  g.traits->SetDesignModel(quadratic);
  auto data = std::make_unique<OoModelEditData>(quadratic, quadratic, nullptr, kEditResponseModel, g.space,
                                                g.traits.get(), false);
  EXPECT_EQ(data->groupOrders, (std::vector<std::int32_t>{2, 2}));
  // Three calls that change nothing: the order the group already has, the "Modified" code, and
  // group index 2 where only 0 and 1 exist.
  EXPECT_FALSE(data->SetGroupOrder(0, 2));
  EXPECT_FALSE(data->SetGroupOrder(0, 99));
  EXPECT_FALSE(data->SetGroupOrder(2, 1));

  EXPECT_TRUE(data->SetGroupOrder(0, 1));
  EXPECT_EQ(data->selected.GetTermCount(), 18);  // 3 x 6
  EXPECT_EQ(data->groupOrders, (std::vector<std::int32_t>{1, 2}));
  // The new order is also written to the component groups held by the traits, not just to
  // groupOrders.
  EXPECT_EQ(g.traits->GetComponentGroups()[0].modelOrder, 1);

  // "Mean" for the first mixture: its components leave the candidates and the labels.
  EXPECT_TRUE(data->SetGroupOrder(0, 0));
  EXPECT_EQ(Names(data->selected), "D E F DE DF EF");
  EXPECT_FALSE(data->master.UsesFactor(0));
  EXPECT_EQ(data->factorLabels.size(), 3u);
  EXPECT_EQ(data->groupOrders[0], 0);

  // Back to quadratic: the candidates, the labels and the model return.
  EXPECT_TRUE(data->SetGroupOrder(0, 2));
  EXPECT_EQ(data->master, quadratic);
  EXPECT_EQ(data->factorLabels.size(), 6u);
  EXPECT_EQ(data->selected.GetTermCount(), 36);
  EXPECT_EQ(data->groupOrders, (std::vector<std::int32_t>{2, 2}));
  // With several mixtures a single mixture order has no meaning, so that list is empty and there
  // is one list per group instead. Entry 100, the design model, is absent because the edit data
  // was made with a null design reference.
  EXPECT_TRUE(data->GetMixtureOrderChoices().IsEmpty());
  const std::vector<OoChoiceList> lists = data->GetGroupOrderChoices();
  ASSERT_EQ(lists.size(), 2u);
  EXPECT_TRUE(lists[0].HasId(0));
  EXPECT_TRUE(lists[0].HasId(3));
  EXPECT_FALSE(lists[0].HasId(100));
  EXPECT_TRUE(data->GetSlackChoices().IsEmpty());
}

// ---------------------------------------------------------------- order lists

TEST_F(ModelEditData, DesignModelEntryNeedsAnOwnerAndADesignModel) {
  Space s(3, 2, kModelKindScheffe);
  const OoUserModel master = BuildMixtureProcessModel(OoFactorKinds(s.space), 2, 2, -1, false, 0);
  s.traits->SetDesignModel(master);
  // Declared ahead of the edit data that receives their addresses. An empty model must act just
  // like a null pointer: neither makes the design model entry appear.
  const OoUserModel empty;
  const OoUserModel design = master;

  // Gathers the mixture, process and higher order lists and the lists of the groups, so that the
  // entry is looked for in each place where an order is offered.
  auto lists = [](const OoModelEditData& d) {
    std::vector<OoChoiceList> all{d.GetMixtureOrderChoices(), d.GetProcessOrderChoices(), d.GetHigherOrderChoices()};
    for (const OoChoiceList& g : d.GetGroupOrderChoices()) all.push_back(g);
    return all;
  };
  auto hasDesignModel = [&](const OoModelEditData& d) {
    for (const OoChoiceList& l : lists(d))
      if (l.HasId(100)) return true;
    return false;
  };

  for (int purpose : {1, 2, 3, 5, 6, 7}) {
    auto none = s.Make(master, master, purpose, nullptr);
    EXPECT_FALSE(hasDesignModel(*none)) << "purpose " << purpose;
    auto emptyRef = s.Make(master, master, purpose, &empty);
    EXPECT_FALSE(hasDesignModel(*emptyRef)) << "purpose " << purpose;
    auto withRef = s.Make(master, master, purpose, &design);
    // The entry needs both a design model with terms and one of these three purposes; for the
    // others a filled reference makes no difference.
    const bool offered = purpose == 1 || purpose == 2 || purpose == 7;
    EXPECT_EQ(hasDesignModel(*withRef), offered) << "purpose " << purpose;
    if (offered) {
      EXPECT_TRUE(withRef->GetProcessOrderChoices().HasId(100));
    }
  }
}

TEST_F(ModelEditData, NoMeanRemovesTheMeanFromTheOrderLists) {
  Space s(0, 3, kModelKindPolynomial);
  const OoUserModel cubic = BuildStandardModel(1, 3, 3);
  auto data = s.Make(cubic, cubic, kEditPowerModel);
  EXPECT_TRUE(data->GetProcessOrderChoices().HasId(0));
  // The lists are built on each call, so setting the plain field is enough to change the next one.
  data->noMean = true;
  EXPECT_FALSE(data->GetProcessOrderChoices().HasId(0));
  // Three numeric factors with a cubic candidate list: up to the cubic.
  EXPECT_EQ(IdsOf(data->GetProcessOrderChoices()), (std::vector<int>{99, 1, -2, 2, 3}));
}

TEST_F(ModelEditData, SelectionMethodChoices) {
  Space s(0, 2, kModelKindPolynomial);
  auto data = s.Make(OoUserModel("1 A B"), OoUserModel("1 A B AB"), kEditResponseModel);
  EXPECT_EQ(IdsOf(data->GetSelectionMethodChoices()), (std::vector<int>{0, 2, 3, 1, 4}));
  // Naming a group for a term shortens the list from five methods to three: ids 3 and 4 are no
  // longer offered.
  data->SetGroupNames({{OoModelTerm("A"), 1}});
  EXPECT_EQ(IdsOf(data->GetSelectionMethodChoices()), (std::vector<int>{0, 2, 1}));
  // The groups are still set here, so an active Cox model outranks them and leaves a single
  // method.
  data->coxActive = true;
  EXPECT_EQ(IdsOf(data->GetSelectionMethodChoices()), (std::vector<int>{0}));
}

TEST_F(ModelEditData, CodingAndSlackChoicesOfAMixture) {
  Space s(3, 1, kModelKindScheffe);
  const OoUserModel master("A B C AD BD CD", true);
  auto data = s.Make(master, master, kEditDesignEvaluation);
  EXPECT_EQ(data->defaultCoding, 2);
  EXPECT_EQ(data->GetMixtureCoding(), 2);
  const OoChoiceList coding = data->GetCodingChoices();
  ASSERT_GT(coding.Count(), 0);
  // The default coding comes first in the list. The setter accepts another value here, since the
  // space has components.
  EXPECT_EQ(coding.IdAt(0), 2);
  EXPECT_TRUE(data->SetMixtureCoding(0));
  EXPECT_EQ(data->GetMixtureCoding(), 0);
  const OoChoiceList slack = data->GetSlackChoices();
  // The ids are component indexes, so the process factor D is not offered, and index 1 is labelled
  // with its letter B.
  EXPECT_EQ(IdsOf(slack), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(slack.LabelAt(1), "Slack - B");
  EXPECT_TRUE(data->GetAliasOrderChoices().IsEmpty());
}

TEST_F(ModelEditData, AliasOrderChoicesOfAFactorialEvaluation) {
  Space s(0, 3, kModelKindFactorial);
  const OoUserModel full("1 A B C AB AC BC ABC");
  auto data = s.Make(full, full, kEditDesignEvaluation);
  const OoChoiceList list = data->GetAliasOrderChoices();
  // "Modified" comes first, then the degrees found in the model, 1 to 3, and "None" with its code
  // -99 last.
  EXPECT_EQ(IdsOf(list), (std::vector<int>{99, 1, 2, 3, -99}));
  EXPECT_EQ(list.LabelAt(list.Count() - 1), "None");
  EXPECT_EQ(IdsOf(data->GetModelKindChoices()), (std::vector<int>{1, 3}));
  // Same space and model, other purpose: a response model is offered one kind where the evaluation
  // was offered two.
  auto response = s.Make(full, full, kEditResponseModel);
  EXPECT_EQ(IdsOf(response->GetModelKindChoices()), (std::vector<int>{3}));
}

// ---------------------------------------------------------------- model kind and slack

TEST_F(ModelEditData, CoxKindBuildsTheScheffeAndPolynomialModels) {
  Space s(3, 0, kModelKindScheffe);
  const OoUserModel quadratic = BuildStandardModel(2, 2, 3);
  s.traits->SetDesignModel(quadratic);
  auto data = s.Make(quadratic, quadratic, kEditResponseModel);
  EXPECT_FALSE(data->SetModelKind(kModelKindScheffe));
  EXPECT_TRUE(data->SetModelKind(kModelKindCox));
  EXPECT_TRUE(data->coxActive);
  EXPECT_EQ(data->mixtureOrder, 2);
  // The second list serves another use here: it holds the polynomial quadratic with its intercept
  // beside the Scheffe terms, and secondOrder gives the order of that polynomial.
  EXPECT_EQ(data->secondList, BuildStandardModel(1, 2, 3));
  EXPECT_EQ(data->secondOrder, 2);
  EXPECT_EQ(data->GetTraits()->GetModelKind(), kModelKindCox);
  EXPECT_EQ(data->GetSelectionMethod(), OoStepwiseChoices::kManual);
  EXPECT_TRUE(messages.boxes.empty());
}

TEST_F(ModelEditData, LeavingUserTermsBehindAsksMessage123) {
  Space s(3, 0, kModelKindScheffe);
  const OoUserModel quadratic = BuildStandardModel(2, 2, 3);
  s.traits->SetDesignModel(quadratic);
  auto data = s.Make(quadratic, quadratic, kEditResponseModel);
  // A^2 is not among the Scheffe quadratic candidates, so adding it makes it user-added. It is no
  // inverse power, so no message appears yet and the single box counted below comes from the
  // change of kind.
  EXPECT_TRUE(data->AddTermChecked(OoModelTerm("A^2")));
  EXPECT_TRUE(data->SetModelKind(kModelKindSlack));
  ASSERT_EQ(messages.boxes.size(), 1u);
  EXPECT_EQ(messages.boxes[0].id, 123);
  EXPECT_TRUE(UserAddedTerms().empty());
}

TEST_F(ModelEditData, PolynomialKindReplacesTheTraits) {
  Space s(0, 3, kModelKindPolynomial);
  const OoUserModel quadratic = BuildStandardModel(1, 2, 3);
  auto data = s.Make(quadratic, quadratic, kEditResponseModel);
  EXPECT_TRUE(data->SetModelKind(kModelKindFactorial));
  EXPECT_TRUE(data->isFactorial);
  EXPECT_TRUE(data->GetTraits()->IsFactorial());
  // The edit data now works with another traits object than the one it was given, so a pointer
  // obtained before a change of kind must be fetched again.
  EXPECT_NE(data->GetTraits(), s.traits.get());
  // The factorial candidates lack the squares, which leave the selection.
  EXPECT_FALSE(data->selected.Contains(OoModelTerm("A^2")));
  EXPECT_TRUE(data->selected.Contains(OoModelTerm("AB")));
  EXPECT_TRUE(data->secondList.IsEmpty());
}

TEST_F(ModelEditData, SlackComponentRebuildsTheCandidates) {
  Space s(3, 0, kModelKindScheffe);
  const OoUserModel quadratic = BuildStandardModel(2, 2, 3);
  s.traits->SetDesignModel(quadratic);
  auto data = s.Make(quadratic, quadratic, kEditResponseModel);
  EXPECT_FALSE(data->SetSlackComponent(-1));
  // Naming A as slack takes it out of both the candidates and the selection, because the rebuilt
  // model is written in the other components only.
  EXPECT_TRUE(data->SetSlackComponent(0));
  EXPECT_TRUE(data->HasSlackComponent());
  EXPECT_EQ(data->GetTraits()->GetSlackComponent(), 0);
  EXPECT_FALSE(data->master.UsesFactor(0));
  EXPECT_FALSE(data->selected.UsesFactor(0));
  EXPECT_LE(data->master.GetMaxDegree(true), 2);
  EXPECT_FALSE(data->SetSlackComponent(0));
  // A term on the slack component is now refused.
  EXPECT_FALSE(data->AddTermChecked(OoModelTerm("A")));
}

TEST_F(ModelEditData, SlackComponentCapsTheCandidateColumns) {
  // Two categoric factors of 200 levels: their interaction alone has 199 x 199
  // columns, more than the candidate list may hold.
  std::vector<OoFactorInfo> factors = MakeFactors(3, 0);
  // The two factors take indexes 3 and 4, so the terms call them D and E.
  for (int i = 0; i < 2; ++i) {
    OoFactorInfo f;
    f.MakeCategoric(200, true);
    factors.push_back(f);
  }
  const OoModelSpace space(factors);
  auto traits = MakeAnalysisTraits(Shared(factors), nullptr, kModelKindScheffe, -1, false);
  const OoUserModel start("A B C AB AC BC AD BD CD AE BE CE ABC", true);
  OoModelEditData data(start, start, nullptr, kEditResponseModel, space, traits.get(), false);
  // Builds the list as it would be without the cap, cut to degree 3 like the starting model. The
  // two assertions after it prove that DE would be present and the limit exceeded; without them
  // the test could pass with nothing to cap.
  OoUserModel uncapped = BuildDefaultModel(OoFactorKinds(space), 0);
  uncapped.TruncateToOrder(3, false);
  ASSERT_TRUE(uncapped.Contains(OoModelTerm("DE")));
  ASSERT_GT(space.CountModelColumns(uncapped, kAllChangeClasses), kMaxCandidateColumns);
  EXPECT_TRUE(data.SetSlackComponent(0));
  EXPECT_FALSE(data.master.UsesFactor(0));
  // DE alone would need 199 x 199 = 39601 columns. BD needs far fewer, so it can stay when DE has
  // to go.
  EXPECT_LE(space.CountModelColumns(data.master, kAllChangeClasses), kMaxCandidateColumns);
  EXPECT_FALSE(data.master.Contains(OoModelTerm("DE")));
  // Component-by-process pairs and main effects are spared.
  EXPECT_TRUE(data.master.Contains(OoModelTerm("BD")));
  EXPECT_TRUE(data.master.Contains(OoModelTerm("D")));
  // The capped list is also stored as the design model of the traits passed in, so both hold the
  // same candidates.
  EXPECT_EQ(*traits->GetDesignModel(), data.master);
}

}  // namespace
