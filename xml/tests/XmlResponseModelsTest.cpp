// The response models of the XML design document: estimation method,
// transformation, selection settings and model of each response, the
// equation of an equation response, and the round trip of a whole design
// through a file.
#include "design/object/OoDesign.h"
#include "document/files/OoFileName.h"
#include "document/files/XmlDesignDocument.h"
#include "factors/vocabulary/EnumerationVocabularies.h"
#include "factors/factor/FactorCodings.h"
#include "factors/factor/FactorTypes.h"
#include "factors/response/OoResponse.h"
#include "factors/response/OoStepwiseChoices.h"
#include "factors/response/OoTransform.h"
#include "foundation/values/MissingValues.h"
#include "foundation/values/OoMixtureGroup.h"
#include "foundation/values/OoValue.h"
#include "foundation/values/OoVersion.h"
#include "model/terms/CombinedModels.h"
#include "model/terms/ModelCodes.h"
#include "model/space/OoAnalysisTraits.h"
#include "model/functions/OoCompModel.h"
#include "model/space/OoModelSpace.h"
#include "model/terms/OoModelTerm.h"
#include "model/functions/OoUserModel.h"
#include "model/functions/OoPredictionEvaluator.h"
#include "preferences/store/OoXmlMarkup.h"
#include "xml/simulation/OoSimulation.h"
#include "testsupport/DesignBuilder.h"
#include "testsupport/MessageBoxRecorder.h"
#include "testsupport/TempConfigFolder.h"
#include "xml/XmlDesignSections.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The all-zero version. The curvature cases below expect a model read under it to come out with
// the curvature flag on even when the file lists no Curvature term.
constexpr OoVersion kUnversioned{0, 0, 0, 0};
// The default of ReadModels, so a test that names no version is read under the rule that a listed
// Curvature term alone turns the curvature flag on.
constexpr OoVersion kCurrent{10, 0, 7, 0};

// The display codings and the file version put back after each test.
class XmlResponseModelsTest : public ::testing::Test {
 protected:
  // OoFileVersion() hands out a reference to state shared by the whole process, and ReadModels
  // overwrites it. The copy taken here lets TearDown undo that, so a test's result does not depend
  // on which test ran before it.
  void SetUp() override { m_version = OoFileVersion(); }
  // Unlike the file version, the two display codings are not saved beforehand: they go to actual
  // units whatever they were when the test began.
  void TearDown() override {
    OoFileVersion() = m_version;
    SetProcessDisplayCoding(kCodingActual);
    SetMixtureDisplayCoding(kCodingActual);
  }

 private:
  OoVersion m_version;
};

// Traits of the model kind for the design and each of its responses, and the
// responses' models bound to the design's factors.
void GiveTraits(OoDesign& design, int kind) {
  // This has to come before the loop, which hands each response the object that
  // design.GetAnalysisTraits() returns at that moment. The kind set here also decides which
  // modelType names a response accepts later: Factorial is refused on polynomial traits, for
  // example.
  design.SetAnalysisTraits(design.MakeAnalysisTraits(kind, -1));
  std::vector<OoFactorInfo> factors;
  design.GetFactorInfos(factors, true);
  const OoModelSpace space(factors);
  for (int i = 0; i < design.GetResponseCount(); ++i) {
    design.GetResponse(i)->SetAnalysisTraits(*design.GetAnalysisTraits());
    design.GetResponse(i)->BindModelSpace(&space);
  }
}

// The response models given, read from a document of that version (what the
// loader leaves in the file version).
void ReadModels(OoDesign& design, const std::string& models, const OoVersion& version = kCurrent) {
  // ReadXmlResponseModels has no version parameter, so the version must be in place in the
  // process-wide variable before the call below.
  OoFileVersion() = version;
  OoXmlMarkup doc("<VQXXMLDoc>" + models + "</VQXXMLDoc>");
  // The reader is handed the document positioned on its root element and looks for the
  // responseModel elements from there.
  doc.FindElem("VQXXMLDoc");
  // A fatal assertion in a helper returns from the helper alone. If the read fails, the calling
  // test is marked as failed but still runs its remaining expectations.
  ASSERT_TRUE(ReadXmlResponseModels(design, doc));
}

// The result holds nothing but the root and what WriteXmlResponseModels adds to it, so a test can
// search the text for an element, or for its absence, without other sections getting in the way.
std::string WriteModels(OoDesign& design) {
  OoXmlMarkup doc;
  doc.AddElem("VQXXMLDoc");
  WriteXmlResponseModels(design, doc);
  return doc.GetDoc();
}

// Keeps the model's own order, so comparing the result with a list checks the sorting as well as
// the set of terms.
std::vector<std::string> TermTexts(const OoUserModel& model) {
  std::vector<std::string> texts;
  for (int t = 0; t < model.GetTermCount(); ++t) texts.push_back(model.GetTermText(t));
  return texts;
}

// A run without a value comes back as the number that IsMissing recognises; the file round trip
// relies on this to tell missing values from measured ones.
double ValueAt(const OoResponse& response, int run) {
  OoValue value;
  response.GetRunValue(run, value);
  return value.ToDouble();
}

// Two numeric factors over 0 .. 10 and polynomial traits.
void MakeProcessDesign(OoDesign& design, int responses) {
  // The rows are in coded units: the four corners and the centre. Over 0 .. 10 a coded c is 5 + 5c
  // in actual units, so the row (1, -1) stands for A = 10, B = 0. The equation tests take their
  // expected values from this table.
  testsupport::DesignBuilder(design)
      .Study(kStudyResponseSurface)
      .Numeric(2, 0.0, 10.0)
      .Responses(responses)
      .Rows({{-1.0, -1.0}, {1.0, -1.0}, {-1.0, 1.0}, {1.0, 1.0}, {0.0, 0.0}})
      .Build();
  for (int i = 0; i < responses; ++i) design.GetResponse(i)->SetName("R" + std::to_string(i + 1));
  GiveTraits(design, kModelKindPolynomial);
}

}  // namespace

TEST_F(XmlResponseModelsTest, ModelTermsReadBackWithCoefficientOneAndSorted) {
  OoDesign design;
  MakeProcessDesign(design, 1);
  OoResponse& response = *design.GetResponse(0);
  // Starts from the other setting, so that kCalcActual further down can only have come from the
  // calcType attribute.
  response.calcType = kCalcCoded;
  // The terms attribute says 3 while four terms follow, and all four are expected back, so the
  // count does not limit the reading. The last one has no coef and is kept too.
  ReadModels(design,
             "<responseModel id=\"1\"><compModel modelType=\"Polynomial\" calcType=\"ActualCalc\" "
             "hierarchicalActual=\"true\" terms=\"3\">"
             "<equationTerm id=\"0\" coef=\"4\" term=\"AB\"/><equationTerm id=\"1\" coef=\"-2\" term=\"B\"/>"
             "<equationTerm id=\"2\" coef=\"3\" term=\"Intercept\"/><equationTerm id=\"3\" term=\"A\"/>"
             "</compModel></responseModel>");
  // The file order is AB, B, Intercept, A; the model comes back with the intercept first, then the
  // main effects, then the interaction.
  EXPECT_EQ(TermTexts(response.GetModel()), (std::vector<std::string>{"Intercept", "A", "B", "AB"}));
  // The coefficients 4, -2 and 3 of the file do not reach the terms of the model: a term of a
  // response model is an entry with coefficient 1, whatever was fitted.
  for (int t = 0; t < response.GetModel().GetTermCount(); ++t)
    EXPECT_EQ(response.GetModel().GetTerm(t).GetCoefficient(), 1.0) << t;
  EXPECT_TRUE(response.hasModel);
  EXPECT_EQ(response.calcType, kCalcActual);
  EXPECT_TRUE(response.hierarchicalActual);
  // Five runs with values missing: 0 - 4 terms - 1 is below 0.
  EXPECT_EQ(response.GetEvaluator()->residualDf, 0.0);
}

// The counterpart of the check at the end of the test above: there the difference would be -5 and
// is held at 0, here it is positive and comes through as it is.
TEST_F(XmlResponseModelsTest, ResidualDegreesAreTheValuesLessTheTermsLessOne) {
  OoDesign design;
  MakeProcessDesign(design, 1);
  // Fills all five runs. The degrees of freedom count values, not runs, so without this line the
  // result would be 0 as in the test above.
  for (int r = 0; r < 5; ++r) design.GetResponse(0)->SetRunValue(r, OoValue(r + 1.0));
  ReadModels(design,
             "<responseModel id=\"1\"><compModel modelType=\"Polynomial\">"
             "<equationTerm coef=\"1\" term=\"Intercept\"/><equationTerm coef=\"1\" term=\"A\"/>"
             "</compModel></responseModel>");
  // 5 values - 2 terms - 1.
  EXPECT_EQ(design.GetResponse(0)->GetEvaluator()->residualDf, 2.0);
}

// A Cox model type overrides the calcType attribute: ActualCalc, CodedCalc, RealCalc and an empty
// text all have to end in kCalcReal. The traits start as Scheffe, so the first pass also shows
// that the file changes the model kind.
TEST_F(XmlResponseModelsTest, CoxModelsAreCalculatedInRealUnits) {
  OoDesign design;
  testsupport::DesignBuilder(design).Study(kStudyMixture).Mixture(3).MixtureTotal(1.0).Responses(1).Build();
  GiveTraits(design, kModelKindScheffe);
  for (const char* calcType : {"ActualCalc", "CodedCalc", "RealCalc", ""}) {
    design.GetResponse(0)->traits->SetSlackComponent(-1);
    // The response is used again in each pass and the one before left kCalcReal in it. Without
    // this reset the later passes would succeed even if the read did nothing.
    design.GetResponse(0)->calcType = kCalcActual;
    ReadModels(design, std::string("<responseModel id=\"1\"><compModel modelType=\"Cox\" calcType=\"") + calcType +
                           "\"><equationTerm coef=\"1\" term=\"A\"/></compModel></responseModel>");
    EXPECT_EQ(design.GetResponse(0)->traits->GetModelKind(), kModelKindCox) << calcType;
    EXPECT_EQ(design.GetResponse(0)->calcType, kCalcReal) << calcType;
  }
}

TEST_F(XmlResponseModelsTest, RefusedModelTypeSkipsTheWholeCompModel) {
  OoDesign design;
  MakeProcessDesign(design, 1);
  OoResponse& response = *design.GetResponse(0);
  // A model that differs from the one in the file, which lists B. Finding A afterwards proves that
  // the terms of the refused element were not taken.
  response.SetModel(OoUserModel("A"));
  // Together with kUnversioned below this catches a partial skip: an accepted model read without a
  // version would have its curvature flag turned on, so a flag still false means that step was
  // passed over as well.
  response.curvature = false;
  const struct {
    const char* label;
    const char* modelType;
  } cases[] = {
      {"factorial on polynomial traits", "Factorial"},
      {"mixture kind without components", "Scheffe"},
      {"no name", ""},
      {"unknown name", "Quadratic"},
  };
  // One response serves all four cases. That works because each case must leave it exactly as it
  // was; a case that changed something would make the ones after it fail too.
  for (const auto& c : cases) {
    ReadModels(design,
               std::string("<responseModel id=\"1\"><compModel modelType=\"") + c.modelType +
                   "\" calcType=\"ActualCalc\" hierarchicalActual=\"true\"><equationTerm coef=\"1\" term=\"B\"/>"
                   "</compModel></responseModel>",
               kUnversioned);
    EXPECT_EQ(TermTexts(response.GetModel()), std::vector<std::string>{"A"}) << c.label;
    // The element asks for ActualCalc and for hierarchicalActual, so coded and false mean that its
    // attributes were skipped along with its terms.
    EXPECT_EQ(response.calcType, kCalcCoded) << c.label;
    EXPECT_FALSE(response.hierarchicalActual) << c.label;
    EXPECT_FALSE(response.curvature) << c.label;
  }
}

TEST_F(XmlResponseModelsTest, CurvatureFlagFromTheVersionOrTheCurvatureTerm) {
  const struct {
    const char* label;
    OoVersion version;
    bool listed;
    bool expected;
  } cases[] = {
      {"no version, not listed", kUnversioned, false, true},
      {"older, listed", {10, 0, 5, 9}, true, true},
      {"10.0.6.0, not listed", {10, 0, 6, 0}, false, false},
      {"current, not listed", kCurrent, false, false},
      {"current, listed", kCurrent, true, true},
  };
  for (const auto& c : cases) {
    OoDesign design;
    MakeProcessDesign(design, 1);
    // Starts each case from the opposite of what it expects, so a read that leaves the flag alone
    // fails in every row of the table.
    design.GetResponse(0)->curvature = !c.expected;
    // The term is written without a coef, just as the writer puts it out: it is a marker for the
    // flag, not a fitted term.
    const std::string curvature = c.listed ? "<equationTerm id=\"1\" term=\"Curvature\"/>" : "";
    ReadModels(design,
               "<responseModel id=\"1\"><compModel modelType=\"Polynomial\"><equationTerm id=\"0\" coef=\"1\" "
               "term=\"A\"/>" +
                   curvature + "</compModel></responseModel>",
               c.version);
    EXPECT_EQ(design.GetResponse(0)->curvature, c.expected) << c.label;
    // The curvature term is never one of the model's.
    EXPECT_EQ(TermTexts(design.GetResponse(0)->GetModel()), std::vector<std::string>{"A"}) << c.label;
  }
}

TEST_F(XmlResponseModelsTest, EquationResponseGetsItsEquationAndItsValues) {
  testsupport::MessageBoxRecorder boxes;
  OoDesign design;
  MakeProcessDesign(design, 2);
  // Must come before the read. The reader goes by the response type: for an equation response the
  // listed terms become the text of a simulation, and the runs are then filled from that equation.
  design.GetResponse(1)->SetResponseType(kResponseEquation);
  // The single element names response 2, which is index 1 in the design. Response 1 gets no
  // element and must stay a measured response.
  ReadModels(design,
             "<responseModel id=\"2\"><compModel modelType=\"Polynomial\">"
             "<equationTerm coef=\"2.5\" term=\"A\"/><equationTerm coef=\"-1\" term=\"B\"/>"
             "</compModel></responseModel>");
  const OoResponse& response = *design.GetResponse(1);
  ASSERT_TRUE(response.IsSimulated());
  // Built as "+2.5A -1B"; the simulation keeps it without the leading plus.
  EXPECT_EQ(response.GetSimulation()->mEquationText, "2.5A -1B");
  // The equation in actual units: rows (-1, -1), (1, -1), (-1, 1), (1, 1),
  // (0, 0) coded are A, B = (0, 0), (10, 0), (0, 10), (10, 10), (5, 5).
  const double expected[] = {0.0, 25.0, -10.0, 15.0, 7.5};
  // Run 3 as an example: A = 10 and B = 10 give 2.5 * 10 - 1 * 10 = 15. Had the coded values 1 and
  // 1 been put into the equation, the result would be 1.5.
  for (int r = 0; r < 5; ++r) EXPECT_DOUBLE_EQ(ValueAt(response, r), expected[r]) << r;
  // The recorder collects the ids of message boxes; an empty list means that the equation was
  // parsed and evaluated without a complaint.
  EXPECT_TRUE(boxes.Ids().empty());
  // The measured response has no equation.
  EXPECT_FALSE(design.GetResponse(0)->IsSimulated());
}

TEST_F(XmlResponseModelsTest, EquationSignsAndTheInterceptAlone) {
  OoDesign design;
  MakeProcessDesign(design, 1);
  design.GetResponse(0)->SetResponseType(kResponseEquation);
  // Covers what the equation text does with special terms: a negative first term, a zero
  // coefficient, a missing coefficient and an intercept that does not come first.
  ReadModels(design,
             "<responseModel id=\"1\"><compModel modelType=\"Polynomial\">"
             "<equationTerm coef=\"-0.5\" term=\"B\"/><equationTerm coef=\"0\" term=\"AB\"/>"
             "<equationTerm coef=\"Missing\" term=\"A\"/><equationTerm coef=\"10\" term=\"Intercept\"/>"
             "</compModel></responseModel>");
  const OoResponse& response = *design.GetResponse(0);
  ASSERT_TRUE(response.IsSimulated());
  // Unlike the terms of a model, those of an equation keep the file order. AB stays although its
  // coefficient is 0, A is dropped because its coefficient is missing, and the intercept is
  // reduced to its bare number.
  EXPECT_EQ(response.GetSimulation()->mEquationText, "-0.5B +0AB +10");
  // 10 - 0.5 B at B = 0, 0, 10, 10, 5.
  const double expected[] = {10.0, 10.0, 5.0, 5.0, 7.5};
  for (int r = 0; r < 5; ++r) EXPECT_DOUBLE_EQ(ValueAt(response, r), expected[r]) << r;
}

// OLS is recognised in any of the three spellings tried. A text that is no known method gives 3,
// the same as REML, whereas a missing attribute gives 0.
TEST_F(XmlResponseModelsTest, EstimationMethodTexts) {
  const struct {
    const char* attribute;  // nullptr: none
    int expected;
  } cases[] = {{"ML", 2},
               {"REML", 3},
               {"EMS", 4},
               {"OLS", kEstimationOls},
               {"ols", kEstimationOls},
               {"Ols", kEstimationOls},
               {"least squares", 3},
               {nullptr, 0}};
  for (const auto& c : cases) {
    OoDesign design;
    MakeProcessDesign(design, 1);
    // A method other than 0 to begin with, so the last case shows that an element without the
    // attribute clears the method instead of keeping it.
    design.GetResponse(0)->SetEstimationMethod(4);
    const std::string attribute = c.attribute ? std::string(" estimateMethod=\"") + c.attribute + "\"" : "";
    // The method is an attribute of responseModel itself, so it is read even though the element
    // has no compModel inside.
    ReadModels(design, "<responseModel id=\"1\"" + attribute + "/>");
    EXPECT_EQ(design.GetResponse(0)->GetEstimationMethod(), c.expected) << (c.attribute ? c.attribute : "none");
  }
}

TEST_F(XmlResponseModelsTest, TransformationWithAtMostTwoParameters) {
  OoDesign design;
  MakeProcessDesign(design, 3);
  // The first transform has one arg too many: 0.5 and 2 become the two parameters and the 7 is
  // passed over. The second has one arg, which goes to parameter1. The third has an id and a name
  // that match no transformation and ends as none.
  ReadModels(design,
             "<responseModel id=\"1\"><transform id=\"6\" name=\"Power\"><arg id=\"1\">0.5</arg><arg id=\"2\">2</arg>"
             "<arg id=\"3\">7</arg></transform></responseModel>"
             "<responseModel id=\"2\"><transform id=\"2\" name=\"Natural Log\"><arg id=\"1\">1.5</arg></transform>"
             "</responseModel>"
             "<responseModel id=\"3\"><transform id=\"42\" name=\"Unknown\"/></responseModel>");
  const OoTransform& power = design.GetResponse(0)->GetTransform();
  EXPECT_EQ(power.kind, kTransformPower);
  EXPECT_EQ(power.parameter1, 0.5);
  EXPECT_EQ(power.parameter2, 2.0);
  const OoTransform& log = design.GetResponse(1)->GetTransform();
  EXPECT_EQ(log.kind, kTransformNaturalLog);
  EXPECT_EQ(log.parameter1, 1.5);
  EXPECT_EQ(design.GetResponse(2)->GetTransform().kind, kTransformNone);
  // None of them lists a fitted model: the transformations are the
  // responses' all the same.
}

TEST_F(XmlResponseModelsTest, InverseOfNegativeDataTakesTheNegativeInverseTest) {
  // The Inverse's test of transformed values: positive ones are refused (7)
  // for negative data, negative ones (6) otherwise.
  OoTransform positiveData;
  // The third argument tells whether the data are negative. Two reference transformations are
  // made, one for each setting, and the loop compares what was read with the fitting one by its
  // answer to CheckInverseDomain.
  MakeTransform(positiveData, kTransformInverse, false, 0.0, 0.0);
  OoTransform negativeData;
  MakeTransform(negativeData, kTransformInverse, true, 0.0, 0.0);
  // A guard for the test itself: if both references answered alike at 0.5, the comparisons in the
  // loop would hold whatever the reader did.
  ASSERT_NE(positiveData.CheckInverseDomain(0.5), negativeData.CheckInverseDomain(0.5));
  const struct {
    std::vector<double> values;
    bool negative;
  } cases[] = {
      {{-1.0, -2.0, -3.0, -0.5, -4.0}, true},
      {{-1.0, -2.0, 3.0, -0.5, -4.0}, false},
      {{1.0, 2.0, 3.0, 0.5, 4.0}, false},
  };
  for (const auto& c : cases) {
    OoDesign design;
    MakeProcessDesign(design, 1);
    // The values must be in the response before the read, because the reader looks at them to
    // choose the sign of the Inverse. The second case, with 3 among negative values, shows that a
    // single positive one makes the data count as not negative.
    for (int r = 0; r < 5; ++r) design.GetResponse(0)->SetRunValue(r, OoValue(c.values[static_cast<std::size_t>(r)]));
    ReadModels(design,
               "<responseModel id=\"1\"><transform id=\"5\" name=\"Inverse\"><arg>0</arg></transform>"
               "</responseModel>");
    const OoTransform& expected = c.negative ? negativeData : positiveData;
    EXPECT_EQ(design.GetResponse(0)->GetTransform().CheckInverseDomain(0.5), expected.CheckInverseDomain(0.5))
        << c.negative;
  }
}

TEST_F(XmlResponseModelsTest, SlackModelTypeTakesOnlyAComponentOfTheDesign) {
  const struct {
    const char* slack;  // nullptr: no attribute
    int kind;
    int component;
  } cases[] = {{"1", kModelKindSlack, 1},
               {"5", kModelKindScheffe, -1},
               {"-1", kModelKindScheffe, -1},
               {nullptr, kModelKindScheffe, -1}};
  // The attribute is a zero-based component index: with three components 0 .. 2 are possible, so 1
  // is taken while 5 and -1 are not. Without a usable index the traits stay Scheffe with component
  // -1 instead of becoming a slack model.
  for (const auto& c : cases) {
    // A new design for every case, since the first one leaves slack traits behind and the others
    // expect to see Scheffe.
    OoDesign design;
    testsupport::DesignBuilder(design).Study(kStudyMixture).Mixture(3).MixtureTotal(1.0).Responses(1).Build();
    GiveTraits(design, kModelKindScheffe);
    const std::string slack = c.slack ? std::string(" slack=\"") + c.slack + "\"" : "";
    ReadModels(design, "<responseModel id=\"1\"><compModel modelType=\"Slack\"" + slack +
                           "><equationTerm coef=\"1\" term=\"A\"/></compModel></responseModel>");
    const OoAnalysisTraits& traits = *design.GetResponse(0)->traits;
    EXPECT_EQ(traits.GetModelKind(), c.kind) << (c.slack ? c.slack : "none");
    EXPECT_EQ(traits.GetSlackComponent(), c.component) << (c.slack ? c.slack : "none");
  }
}

TEST_F(XmlResponseModelsTest, MixtureGroupsTakeTheOrderOfTheirPartOfTheModel) {
  OoDesign design;
  testsupport::DesignBuilder(design)
      .Study(kStudyMixture)
      .Kinds({kFactorMixture, kFactorMixture, kFactorMixture, kFactorMixture2, kFactorMixture2, kFactorMixture2})
      .Responses(2)
      .Build();
  // Two free groups {A, B, C} and {D, E, F}, read from a file with order 2.
  OoMixtureGroup first;
  first.components = {0, 1, 2};
  first.total = 1.0;
  first.modelOrder = 2;
  // Copies the total and the order of the first group, so the two differ in their components alone
  // until the order of the second is changed further down.
  OoMixtureGroup second = first;
  second.components = {3, 4, 5};
  design.GetMixtureGroups() = {first, second};
  GiveTraits(design, kModelKindScheffe);
  for (int i = 0; i < 2; ++i) {
    // Each response gets its own groups, both with order 2, before the read. The orders checked at
    // the end therefore have to be worked out by the reader from the terms.
    design.GetResponse(i)->traits->SetComponentGroups({first, second});
    design.GetResponse(i)->traits->SetHasFreeGroups(true);
  }
  // Response 1: the quadratic model of the first group crossed with the
  // linear one of the second, 6 x 3 terms. Response 2: no terms.
  second.modelOrder = 1;
  // The quadratic part is A, B, C, AB, AC, BC and the linear part D, E, F, which makes 6 x 3 = 18
  // products. The order 1 given to the second group just before reaches this model alone: the
  // groups stored in the design and the responses are copies made earlier and still say 2.
  const OoUserModel model =
      BuildMixtureGroupModel(design.GetResponse(0)->traits->GetFactorKinds(), {first, second}, 0, false, false);
  ASSERT_EQ(model.GetTermCount(), 18);
  std::string terms;
  // The term texts are taken from the built model, so the file spells each product the way the
  // model does and the test does not depend on how products of two mixtures are written.
  for (int t = 0; t < model.GetTermCount(); ++t)
    terms += "<equationTerm coef=\"1\" term=\"" + model.GetTermText(t) + "\"/>";
  ReadModels(design, "<responseModel id=\"1\"><compModel modelType=\"Scheffe\">" + terms +
                         "</compModel></responseModel>"
                         "<responseModel id=\"2\"><compModel modelType=\"Scheffe\"/></responseModel>");
  const auto& fitted = design.GetResponse(0)->traits->GetComponentGroups();
  ASSERT_EQ(fitted.size(), 2u);
  EXPECT_EQ(fitted[0].modelOrder, kOrderQuadratic);
  EXPECT_EQ(fitted[1].modelOrder, kOrderLinear);
  // The second response's compModel is accepted but lists no terms, so there is nothing to derive
  // an order from. Its groups lose the order 2 they started with and fall back to the design
  // model.
  const auto& unfitted = design.GetResponse(1)->traits->GetComponentGroups();
  ASSERT_EQ(unfitted.size(), 2u);
  EXPECT_EQ(unfitted[0].modelOrder, kOrderDesignModel);
  EXPECT_EQ(unfitted[1].modelOrder, kOrderDesignModel);
}

TEST_F(XmlResponseModelsTest, TargetByIdOrPositionAndAtMostOnePerResponse) {
  OoDesign design;
  MakeProcessDesign(design, 2);
  // The first names response 2; the second names none, so it is response 2
  // by its position; a third element finds no response left to read it.
  ReadModels(design,
             "<responseModel id=\"2\"><transform id=\"5\" name=\"Inverse\"><arg>0</arg></transform></responseModel>"
             "<responseModel id=\"9\"><transform id=\"1\" name=\"Square Root\"><arg>0</arg></transform>"
             "</responseModel>"
             "<responseModel id=\"1\"><transform id=\"2\" name=\"Natural Log\"><arg>0</arg></transform>"
             "</responseModel>");
  // The third element names this response, yet its Natural Log does not arrive: with two responses
  // in the design, two elements are read.
  EXPECT_EQ(design.GetResponse(0)->GetTransform().kind, kTransformNone);
  // The second element overwrites what the first one set. Its id 9 fits no response, so its
  // position, the second, picks the target, and Square Root replaces Inverse.
  EXPECT_EQ(design.GetResponse(1)->GetTransform().kind, kTransformSquareRoot);
}

TEST_F(XmlResponseModelsTest, ModelSelectionSettings) {
  OoDesign design;
  testsupport::DesignBuilder(design).Study(kStudyFactorial).Numeric(3).Responses(1).Runs(8).Build();
  GiveTraits(design, kModelKindFactorial);
  OoResponse& response = *design.GetResponse(0);
  // A value to be cleared: the first element has no alphaIn, and the check below expects the
  // setting to be missing afterwards rather than still 0.1.
  response.SetAlphaIn(0.1);
  // The base model is given by name and built by the reader: main effects of three factors are
  // Intercept, A, B and C. The calcType text here is "actual", not the "ActualCalc" that a
  // compModel uses.
  ReadModels(design,
             "<responseModel id=\"1\"><modelSelection modelType=\"Factorial\" baseModel=\"maineffects\" "
             "selectionMethod=\"Backward\" selectionCriteria=\"BIC\" alphaOut=\"0.05\" calcType=\"actual\"/>"
             "</responseModel>");
  EXPECT_EQ(TermTexts(response.GetModel()), (std::vector<std::string>{"Intercept", "A", "B", "C"}));
  EXPECT_EQ(response.GetSelectionSettings().method, OoStepwiseChoices::kBackward);
  EXPECT_EQ(response.GetSelectionSettings().criterion, OoStepwiseChoices::kBIC);
  EXPECT_TRUE(IsMissing(response.GetSelectionSettings().alphaIn));
  EXPECT_EQ(response.GetSelectionSettings().alphaOut, 0.05);
  EXPECT_EQ(response.calcType, kCalcActual);

  // Names that are not the lists' leave the settings alone; a refused model
  // type the whole element.
  ReadModels(design,
             "<responseModel id=\"1\"><modelSelection modelType=\"Factorial\" selectionMethod=\"backward\" "
             "selectionCriteria=\"bic\" alphaIn=\"0.2\"/></responseModel>");
  EXPECT_EQ(response.GetSelectionSettings().method, OoStepwiseChoices::kBackward);
  EXPECT_EQ(response.GetSelectionSettings().criterion, OoStepwiseChoices::kBIC);
  EXPECT_EQ(response.GetSelectionSettings().alphaIn, 0.2);
  // The second element has no calcType. That puts the response back to coded instead of keeping
  // the actual setting of the first read.
  EXPECT_EQ(response.calcType, kCalcCoded);
  ReadModels(design,
             "<responseModel id=\"1\"><modelSelection modelType=\"Polynomial\" selectionMethod=\"Forward\" "
             "alphaIn=\"0.3\"/></responseModel>");
  // The traits are factorial, so a Polynomial selection is refused as a whole: neither Forward nor
  // the alphaIn of 0.3, both valid by themselves, gets through.
  EXPECT_EQ(response.GetSelectionSettings().method, OoStepwiseChoices::kBackward);
  EXPECT_EQ(response.GetSelectionSettings().alphaIn, 0.2);
}

TEST_F(XmlResponseModelsTest, ModelOnAFactorTheDesignCannotTakeIsEmptied) {
  OoDesign design;
  MakeProcessDesign(design, 2);
  // Holding B constant takes it out of the model, which makes AB of the second response unusable.
  // The first response fails for another reason: a design of two factors has no C.
  design.GetFactor(1)->heldConstant = true;
  ReadModels(design,
             "<responseModel id=\"1\"><compModel modelType=\"Polynomial\"><equationTerm coef=\"1\" term=\"A\"/>"
             "<equationTerm coef=\"1\" term=\"C\"/></compModel></responseModel>"
             "<responseModel id=\"2\"><compModel modelType=\"Polynomial\"><equationTerm coef=\"1\" term=\"AB\"/>"
             "</compModel></responseModel>");
  // One unusable term empties the whole model. The A listed next to C would be fine by itself but
  // is not kept as a smaller model.
  EXPECT_FALSE(design.GetResponse(0)->hasModel);
  EXPECT_FALSE(design.GetResponse(1)->hasModel);
}

TEST_F(XmlResponseModelsTest, ResponseWithoutAModelElementKeepsItsState) {
  OoDesign design;
  MakeProcessDesign(design, 2);
  design.GetResponse(1)->SetModel(OoUserModel("A B"));
  design.GetResponse(1)->SetEstimationMethod(2);
  // One element for two responses. The second response has no element, so nothing of it may be
  // touched; an element without attributes would have set its estimation method to 0.
  ReadModels(design, "<responseModel id=\"1\"/>");
  EXPECT_EQ(TermTexts(design.GetResponse(1)->GetModel()), (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(design.GetResponse(1)->GetEstimationMethod(), 2);
}

TEST_F(XmlResponseModelsTest, WriterSkipsEquationResponsesAndListsTheFittedModel) {
  OoDesign design;
  MakeProcessDesign(design, 3);
  // A split-plot design is what makes the writer put out estimateMethod at all; the end of the
  // test switches back to randomized runs and expects the attribute to be gone.
  design.randomizationKind = kSplitPlotRuns;
  design.GetFactor(0)->changeClass = 1;
  OoResponse& fitted = *design.GetResponse(0);
  OoTransform log;
  MakeTransform(log, kTransformBase10Log, false, 2.0, 0.0);
  fitted.SetTransform(log);
  fitted.SetEstimationMethod(kEstimationOls);
  fitted.GetCompModel()->SetModel(OoUserModel("Intercept A AB"));
  // Coefficients belong to the terms by position, so the model has to be set first: 1.5 for the
  // intercept, -2 for A and 0.25 for AB. The ids 1 and 2 searched for below are these positions.
  fitted.GetCompModel()->SetCoefficients(OoFloatArray{1.5, -2.0, 0.25});
  // The writer adds this as one more equationTerm after the fitted ones, with id 3 and no coef,
  // while the terms attribute of the compModel stays at 3.
  fitted.curvature = true;
  // The user-added terms are shared by the process, not kept in the design. They must be filled
  // before the write and are emptied right after it, ahead of the checks, so no other test sees AB
  // marked.
  UserAddedTerms().insert(OoModelTerm("AB"));
  // Response 2 is fitted by nothing and has no method: the design's default
  // (REML for a small problem) is written for it.
  OoSimulation equation;
  equation.SetEquationMode(false);
  equation.StoreEquationText("A + B");
  // Having a simulation is what makes this an equation response, and the writer then leaves out
  // its responseModel element entirely.
  design.GetResponse(2)->SetSimulation(equation);
  design.PrepareAllAnalyses();
  const std::string text = WriteModels(design);
  UserAddedTerms().clear();

  EXPECT_NE(text.find("<responseModel id=\"1\" estimateMethod=\"OLS\">"), std::string::npos) << text;
  // The search text spans the line break and the indentation on purpose: it proves that the arg
  // with 2 belongs to this transform and not to some other element.
  EXPECT_NE(text.find("<transform id=\"3\" name=\"Base 10 Log\">\n      <arg id=\"1\">2</arg>"), std::string::npos)
      << text;
  EXPECT_NE(text.find("<compModel modelType=\"Polynomial\" calcType=\"CodedCalc\" hierarchicalActual=\"false\" "
                      "terms=\"3\">"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("<equationTerm id=\"1\" coef=\"-2\" term=\"A\" />"), std::string::npos) << text;
  EXPECT_NE(text.find("<equationTerm id=\"2\" userAdded=\"Yes\" coef=\"0.25\" term=\"AB\" />"), std::string::npos)
      << text;
  EXPECT_NE(text.find("<equationTerm id=\"3\" term=\"Curvature\" />"), std::string::npos) << text;
  EXPECT_NE(text.find("<responseModel id=\"2\" estimateMethod=\"REML\">\n    <transform id=\"0\" name=\"None\" />"),
            std::string::npos)
      << text;
  EXPECT_EQ(text.find("<responseModel id=\"3\""), std::string::npos) << text;
  EXPECT_EQ(text.find("modelSelection"), std::string::npos) << text;

  // Not split-plot: no method at all.
  design.randomizationKind = kRandomizedRuns;
  EXPECT_EQ(WriteModels(design).find("estimateMethod"), std::string::npos);
}

TEST_F(XmlResponseModelsTest, DesignRoundTripsThroughAFile) {
  testsupport::TempConfigFolder folder("vq10-response-models");
  testsupport::MessageBoxRecorder boxes;
  OoDesign design;
  // Rows in coded units; blocks, groups, an ignored run, a missing value.
  testsupport::DesignBuilder(design)
      .Study(kStudyResponseSurface)
      .Type(kDesignOptimal)
      .Numeric(2, 0.0, 10.0)
      .Responses(3)
      .Rows({{-1.0, -1.0}, {1.0, -1.0}, {-1.0, 1.0}, {1.0, 1.0}, {0.0, 0.0}, {0.0, 0.0}})
      .ResponseValues(0, {1.0, 2.0, 3.0, 4.5, kMissingValue, 2.5})
      .ResponseValues(1, {10.0, 20.0, 30.0, 40.0, 25.0, 26.0})
      .Blocks(2)
      .Build();
  GiveTraits(design, kModelKindPolynomial);
  // The runs 0 .. 2 stay in the first block and 3 .. 5 move to the second, whose level is 1. The
  // groups in the next line pair the runs differently, 0, 0, 1, 1, 2, 2, so a mix-up of the two
  // columns would show.
  for (int r = 3; r < 6; ++r) (*design.GetBlockFactor())[static_cast<std::size_t>(r)] = 1;
  for (int r = 0; r < 6; ++r) design.GetRun(r).group = r / 2;
  design.SetUserModel(OoUserModel("A B AB"));
  // Run 3 has the value 4.5 and run 4 is the one without a value, so being ignored and being
  // missing are checked on different runs.
  design.GetResponse(0)->IgnoreRun(3);
  const struct {
    int kind;
    double first;
    double second;
    const char* model;
  } fits[] = {{kTransformNaturalLog, 1.0, 0.0, "Intercept A B"}, {kTransformPower, 0.5, 2.0, "Intercept A B A^2"}};
  for (int i = 0; i < 2; ++i) {
    OoResponse& response = *design.GetResponse(i);
    OoTransform transform;
    MakeTransform(transform, fits[i].kind, false, fits[i].first, fits[i].second);
    response.SetTransform(transform);
    response.GetCompModel()->SetModel(OoUserModel(fits[i].model));
    // One coefficient for each term, so the array must be sized after SetModel. The number itself
    // does not matter: the file carries 1.5, but the models read back have coefficients of 1 and
    // are compared on that basis.
    OoFloatArray coefficients(static_cast<std::size_t>(response.GetCompModel()->GetModel().GetTermCount()), 1.5);
    response.GetCompModel()->SetCoefficients(coefficients);
  }
  // The third response takes its values from an equation in actual units;
  // it has no response model in the file.
  for (int i = 0; i < 3; ++i) design.GetResponse(i)->SetName("R" + std::to_string(i + 1));
  OoSimulation equation;
  equation.SetEquationMode(false);
  equation.SetFactorTypes({kFactorNumeric, kFactorNumeric}, OoSortableArray<int>{2, 2});
  equation.StoreEquationText("2A + B");
  design.GetResponse(2)->SetSimulation(equation);
  const OoFileName name((folder.Root() / "models.vqpx").string());
  ASSERT_TRUE(SaveXmlDocument(design, name));

  OoDesign back;
  ASSERT_TRUE(ReadXmlDocumentFile(back, name));
  EXPECT_TRUE(boxes.Ids().empty());
  // The counts are fatal checks because the loops below index runs and responses of the design
  // that was read.
  ASSERT_EQ(back.GetRunCount(), 6);
  ASSERT_EQ(back.GetResponseCount(), 3);
  EXPECT_EQ(back.GetUserModel(), design.GetUserModel());
  for (int r = 0; r < 6; ++r) {
    EXPECT_EQ(back.GetRun(r).group, design.GetRun(r).group) << r;
    EXPECT_EQ((*back.GetBlockFactor())[static_cast<std::size_t>(r)], (*design.GetBlockFactor())[r]) << r;
    // Compared without a tolerance: the coded values have to survive the way through the text of
    // the file exactly.
    for (int f = 0; f < 2; ++f) EXPECT_EQ((*back.GetFactor(f))[r], (*design.GetFactor(f))[r]) << r << f;
    for (int i = 0; i < 2; ++i) {
      const double value = ValueAt(*design.GetResponse(i), r);
      if (IsMissing(value))
        EXPECT_TRUE(IsMissing(ValueAt(*back.GetResponse(i), r))) << r;
      else
        EXPECT_EQ(ValueAt(*back.GetResponse(i), r), value) << r << i;
    }
  }
  EXPECT_TRUE(back.GetResponse(0)->IsRunIgnored(3));
  // The neighbouring run shows that the ignored mark landed on run 3 alone and was not spread or
  // shifted by one.
  EXPECT_FALSE(back.GetResponse(0)->IsRunIgnored(2));
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(back.GetResponse(i)->GetTransform(), design.GetResponse(i)->GetTransform()) << i;
    EXPECT_EQ(back.GetResponse(i)->GetModel(), OoUserModel(fits[i].model)) << i;
    EXPECT_TRUE(back.GetResponse(i)->curvature) << i;
  }
  // 2A + B at A, B = (0, 0), (10, 0), (0, 10), (10, 10), (5, 5), (5, 5).
  ASSERT_TRUE(back.GetResponse(2)->IsSimulated());
  const double simulated[] = {0.0, 20.0, 10.0, 30.0, 15.0, 15.0};
  // No values were given to this response when the design was built, so these numbers come from
  // its equation: run 3 is 2 * 10 + 10 = 30, and the two centre runs both give 2 * 5 + 5 = 15.
  for (int r = 0; r < 6; ++r) EXPECT_DOUBLE_EQ(ValueAt(*back.GetResponse(2), r), simulated[r]) << r;
}
