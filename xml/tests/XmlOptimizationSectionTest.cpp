#include "design/object/OoDesign.h"
#include "factors/factor/FactorCodings.h"
#include "factors/response/OoTransform.h"
#include "foundation/text/MessageIds.h"
#include "foundation/values/MissingValues.h"
#include "optimization/OoOptiCriterion.h"
#include "optimization/OoOptiGoal.h"
#include "optimization/OoOptimization.h"
#include "preferences/groups/OoMathPrefs.h"
#include "preferences/store/OoXmlMarkup.h"
#include "testsupport/DesignBuilder.h"
#include "testsupport/MessageBoxRecorder.h"
#include "testsupport/ScriptRunRecorder.h"
#include "xml/XmlDesignSections.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

namespace {

// Attributes every criteria element of these tests shares after its
// modType, id and goal.
const std::string kPlain =
    " type=\"Numeric\" limitLow=\"1\" limitHigh=\"9\" weightLow=\"1\" weightHigh=\"1\" importance=\"3\""
    " coding=\"Coded\" scale=\"Original\"";

std::string Criteria(const std::string& kind, int id, const std::string& goal, const std::string& rest = kPlain,
                     const std::string& children = "") {
  return "<criteria modType=\"" + kind + "\" id=\"" + std::to_string(id) + "\" goal=\"" + goal + "\"" + rest + ">" +
         children + "</criteria>";
}

// A response criterion with a confidence or tolerance interval child.
std::string IntervalCriteria(const std::string& interval) {
  return Criteria("Response", 1, "Maximum", kPlain, interval);
}

// The math preferences the goals start from, and the display coding and
// scale the writer converts goals to (coded factors, original responses),
// set for the length of a test.
class XmlOptimization : public ::testing::Test {
 protected:
  void SetUp() override {
    m_alpha = GetMathPrefs().GetValue(OoMathPrefs::kSignificanceThreshold);
    m_proportion = GetMathPrefs().GetValue(OoMathPrefs::kToleranceLevel);
    GetMathPrefs().SetValue(OoMathPrefs::kSignificanceThreshold, OoValue(0.1));
    GetMathPrefs().SetValue(OoMathPrefs::kToleranceLevel, OoValue(0.95));
    m_coding = SetProcessDisplayCoding(kCodingCoded);
    m_scale = SetResponseScaleMode(kScaleOriginal);
  }
  void TearDown() override {
    GetMathPrefs().SetValue(OoMathPrefs::kSignificanceThreshold, m_alpha);
    GetMathPrefs().SetValue(OoMathPrefs::kToleranceLevel, m_proportion);
    SetProcessDisplayCoding(m_coding);
    SetResponseScaleMode(m_scale);
  }

  // Two numeric factors and two responses in a response-surface study.
  static OoDesign& Make(OoDesign& design) {
    testsupport::DesignBuilder(design).Study(kStudyResponseSurface).Numeric(2, 0.0, 10.0).Responses(2).Runs(4).Build();
    return design;
  }

  // Reads the section from "<VQXXMLDoc>" + children + "</VQXXMLDoc>"; the
  // document is left where the reader leaves it.
  static bool Read(OoDesign& design, OoXmlMarkup& doc, const std::string& children) {
    doc.SetDoc("<VQXXMLDoc>" + children + "</VQXXMLDoc>");
    doc.FindElem("VQXXMLDoc");
    return ReadXmlOptimization(design, doc);
  }
  static bool Read(OoDesign& design, const std::string& children) {
    OoXmlMarkup doc;
    return Read(design, doc, children);
  }

  // The goal as read onto the criterion of that kind and number.
  static const OoOptiGoal& GoalOf(OoDesign& design, int kind, int index) {
    for (const OoOptiCriterion& c : design.GetOptimization()->GetCriteria())
      if (c.GetKind() == kind && c.GetIndex() == index) return c.GetDisplayGoal();
    ADD_FAILURE() << "no criterion " << kind << "/" << index;
    static const OoOptiGoal none;
    return none;
  }

  // The written section: its own attributes and those of each criteria
  // element, with its interval as "type use show | child=text ..." or empty.
  struct Written {
    std::map<std::string, std::string> section;
    std::vector<std::map<std::string, std::string>> criteria;
    std::vector<std::string> intervals;
  };
  static std::map<std::string, std::string> ChildAttributes(const OoXmlMarkup& doc,
                                                            std::initializer_list<const char*> names) {
    std::map<std::string, std::string> attributes;
    for (const char* name : names)
      if (!doc.GetChildAttrib(name).empty()) attributes[name] = doc.GetChildAttrib(name);
    return attributes;
  }
  static std::string IntervalOf(OoXmlMarkup& doc) {
    doc.IntoElem();
    std::string text;
    if (doc.FindChildElem("interval")) {
      text = doc.GetChildAttrib("type") + " " + doc.GetChildAttrib("useInterval") + " " +
             doc.GetChildAttrib("showInterval") + " |";
      doc.IntoElem();
      while (doc.FindChildElem()) text += " " + doc.GetChildTagName() + "=" + doc.GetChildData();
      doc.OutOfElem();
    }
    doc.OutOfElem();
    return text;
  }
  static Written Write(OoDesign& design) {
    OoXmlMarkup doc;
    doc.AddElem("VQXXMLDoc");
    WriteXmlOptimization(design, doc);
    OoXmlMarkup text(doc.GetDoc());
    Written written;
    text.FindElem("VQXXMLDoc");
    EXPECT_TRUE(text.FindChildElem("optimization"));
    written.section = ChildAttributes(text, {"models", "bound"});
    text.IntoElem();
    while (text.FindChildElem("criteria")) {
      written.criteria.push_back(
          ChildAttributes(text, {"modType", "id", "goal", "type", "target", "hideOnReport", "limitLow", "limitHigh",
                                 "weightLow", "weightHigh", "overlayLow", "overlayHigh", "importance", "coding",
                                 "scale", "CpkLimitLow", "CpkLimitHigh", "restrictDiscrete"}));
      written.intervals.push_back(IntervalOf(text));
    }
    return written;
  }

  // A factor goal's value in actual units.
  static double Actual(const OoDesign& design, int factor, const OoOptiGoal& goal, double value) {
    return design.GetFactor(factor)->ConvertUnits(value, goal.GetCoding(), kCodingActual);
  }

 private:
  OoValue m_alpha;
  OoValue m_proportion;
  int m_coding = kCodingCoded;
  int m_scale = kScaleOriginal;
};

}  // namespace

TEST_F(XmlOptimization, WithoutTheSectionTheGoalsStay) {
  OoDesign design;
  Make(design);
  ASSERT_TRUE(Read(design, Criteria("Factor", 1, "Maximum")));  // no optimization: nothing read
  design.GetOptimization()->RebuildCriteria(true);
  OoOptiGoal maximize;
  maximize.SetKind(kGoalMaximize);
  ASSERT_TRUE(design.GetOptimization()->SetCriterionActive(kCriterionFactor, 0, false, maximize));
  EXPECT_TRUE(Read(design, "<responseModel/>"));
  EXPECT_EQ(GoalOf(design, kCriterionFactor, 0).GetKind(), kGoalMaximize);
  // An empty section resets every goal: a factor's to "in range".
  EXPECT_TRUE(Read(design, "<optimization models=\"0\"/>"));
  EXPECT_EQ(GoalOf(design, kCriterionFactor, 0).GetKind(), kGoalInRange);
  EXPECT_EQ(design.GetOptimization()->GetCriteria().size(), 2u + 2u * 3u);
}

TEST_F(XmlOptimization, GoalNamesAndTheirOtherSpellings) {
  const struct {
    const char* goal;
    int kind;
    const char* written;
  } cases[] = {{"Maximum", 1, "Maximum"},    {"Maximize", 1, "Maximum"},
               {"Max", 1, "Maximum"},        {"Min", 2, "Minimum"},
               {"Target", 3, "Target"},      {"InRange", 4, "InRange"},
               {"Equal", 5, "ExactlyEqual"}, {"ExactlyEqual", 5, "ExactlyEqual"},
               {"None", 0, "None"}};
  for (const auto& c : cases) {
    OoDesign design;
    Make(design);
    ASSERT_TRUE(Read(design, "<optimization>" + Criteria("Factor", 2, c.goal) + "</optimization>"));
    EXPECT_EQ(GoalOf(design, kCriterionFactor, 1).GetKind(), c.kind) << c.goal;
    const Written written = Write(design);
    ASSERT_GE(written.criteria.size(), 2u);
    EXPECT_EQ(written.criteria[1].at("goal"), c.written) << c.goal;
  }
}

TEST_F(XmlOptimization, AnUnknownNameEndsTheSectionWithItsLogLine) {
  const struct {
    const char* third;
    const char* line;
  } cases[] = {
      {"<criteria modType=\"Factor\" id=\"1\" goal=\"maximize\" type=\"Numeric\" coding=\"Coded\"/>",
       "\nError: Unrecognizable goal 'maximize' in optimization criteria id 1. Optimization critera not loaded."},
      {"<criteria modType=\"Slack\" id=\"1\" goal=\"Maximum\" type=\"Numeric\" coding=\"Coded\"/>",
       "\nError: Unrecognizable modType 'Slack' in optimization criteria id 1. Optimization critera not loaded."},
      {"<criteria modType=\"Factor\" id=\"1\" goal=\"Maximum\" type=\"Discrete\" coding=\"Coded\"/>",
       "\nError: Unrecognizable type 'Discrete' in optimization criteria id 1. Optimization critera not loaded."},
      {"<criteria modType=\"Factor\" id=\"1\" goal=\"Maximum\" type=\"Numeric\"/>",
       "\nError: Unrecognizable coding '' in optimization criteria id 1. Optimization critera not loaded."},
  };
  for (const auto& c : cases) {
    testsupport::ScriptRunRecorder script;
    OoDesign design;
    Make(design);
    OoXmlMarkup doc;
    // The first two criteria are installed, the one after the error is not.
    ASSERT_TRUE(Read(design, doc,
                     "<optimization>" + Criteria("Response", 1, "Minimum") + Criteria("Response", 2, "Target") +
                         c.third + Criteria("Factor", 2, "Maximum") + "</optimization><buildInfo/>"));
    EXPECT_EQ(script.lines, std::vector<std::string>{c.line});
    EXPECT_EQ(GoalOf(design, kCriterionResponse, 0).GetKind(), kGoalMinimize);
    EXPECT_EQ(GoalOf(design, kCriterionResponse, 1).GetKind(), kGoalTarget);
    // The factors keep the default goal of the rebuild, "in range".
    EXPECT_EQ(GoalOf(design, kCriterionFactor, 0).GetKind(), kGoalInRange);
    EXPECT_EQ(GoalOf(design, kCriterionFactor, 1).GetKind(), kGoalInRange);
    // The sections after it are still found.
    EXPECT_TRUE(doc.FindChildElem("buildInfo"));
  }
}

TEST_F(XmlOptimization, KindTypeCodingAndScaleInAnyCase) {
  testsupport::ScriptRunRecorder script;
  OoDesign design;
  Make(design);
  ASSERT_TRUE(
      Read(design,
           "<optimization>" +
               Criteria("factor", 1, "Target", " type=\"NUMERIC\" target=\"4\" coding=\"actual\" scale=\"original\"") +
               Criteria("RESPONSE", 1, "Maximum", " type=\"numeric\" coding=\"CODED\" scale=\"TRANSFORM\"") +
               Criteria("stderr", 2, "Minimum", " type=\"numeric\" coding=\"coded\" scale=\"Sideways\"") +
               "</optimization>"));
  // The factor's target, given in actual units, is kept in the criterion's own coding.
  const OoOptiGoal& target = GoalOf(design, kCriterionFactor, 0);
  EXPECT_EQ(target.GetKind(), kGoalTarget);
  EXPECT_NEAR(Actual(design, 0, target, target.GetTargetValue()), 4.0, 1e-12);
  EXPECT_EQ(GoalOf(design, kCriterionResponse, 0).UsesOriginalScale(), 0);
  // An unknown scale is logged and read as the original scale; reading goes on.
  EXPECT_EQ(GoalOf(design, kCriterionStdError, 1).UsesOriginalScale(), 1);
  EXPECT_EQ(GoalOf(design, kCriterionStdError, 1).GetKind(), kGoalMinimize);
  EXPECT_EQ(script.lines, std::vector<std::string>{"\nError: Unrecognizable scale 'Sideways' in optimization criteria "
                                                   "id 2. Defaulting to original scale."});
}

TEST_F(XmlOptimization, UnmatchedCriteriaAreDroppedSilently) {
  testsupport::MessageBoxRecorder boxes;
  testsupport::ScriptRunRecorder script;
  OoDesign design;
  Make(design);
  ASSERT_TRUE(Read(design, "<optimization>" + Criteria("Factor", 7, "Maximum") +
                               "<criteria modType=\"Factor\" goal=\"Maximum\"" + kPlain + "/>" +
                               Criteria("Factor", 1, "Minimum") + "</optimization>"));
  EXPECT_EQ(GoalOf(design, kCriterionFactor, 0).GetKind(), kGoalMinimize);
  EXPECT_EQ(GoalOf(design, kCriterionFactor, 1).GetKind(), kGoalInRange);
  EXPECT_TRUE(script.lines.empty());
  EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(XmlOptimization, ImportanceOutsideOneToFiveKeepsTheDefault) {
  const struct {
    const char* attribute;
    int stored;
  } cases[] = {{" importance=\"1\"", 0}, {" importance=\"5\"", 4}, {"", 2},
               {" importance=\"0\"", 2}, {" importance=\"6\"", 2}, {" importance=\"x\"", 2}};
  for (const auto& c : cases) {
    OoDesign design;
    Make(design);
    ASSERT_TRUE(
        Read(design, "<optimization>" +
                         Criteria("Response", 1, "Maximum",
                                  std::string(" type=\"Numeric\" coding=\"Coded\" scale=\"Original\"") + c.attribute) +
                         "</optimization>"));
    EXPECT_EQ(GoalOf(design, kCriterionResponse, 0).GetImportance(), c.stored) << c.attribute;
  }
}

TEST_F(XmlOptimization, IntervalFlagsOnlyFromTheExactTrue) {
  OoDesign design;
  Make(design);
  ASSERT_TRUE(Read(design, "<optimization>" +
                               IntervalCriteria("<interval type=\"Confidence\" useInterval=\"True\" "
                                                "showInterval=\"true\"><signficanceThreshold>0.2"
                                                "</signficanceThreshold></interval>") +
                               "</optimization>"));
  const OoOptiGoal& goal = GoalOf(design, kCriterionResponse, 0);
  EXPECT_EQ(goal.GetIntervalType(), 1);
  EXPECT_EQ(goal.GetIntervalFlag(), 0);
  EXPECT_EQ(goal.GetSecondIntervalFlag(), 1);
  EXPECT_DOUBLE_EQ(goal.GetAlpha(), 0.2);
  EXPECT_DOUBLE_EQ(goal.GetToleranceProportion(), 0.95);  // no child: the preference
}

TEST_F(XmlOptimization, IntervalNumbersOutsideTheirRangesKeepThePreferences) {
  const struct {
    const char* children;
    double alpha;
    double proportion;
    const char* message;
  } cases[] = {
      {"<signficanceThreshold>0.5</signficanceThreshold><toleranceProportion>0.9999</toleranceProportion>", 0.5, 0.9999,
       ""},
      // The proportion written before alpha is still read.
      {"<toleranceProportion>0.5</toleranceProportion><signficanceThreshold>0.0001</signficanceThreshold>", 0.0001, 0.5,
       ""},
      {"<signficanceThreshold>0.6</signficanceThreshold>", 0.1, 0.95,
       "Failed to load \nInvalid significance threshold (alpha) for optimization criteria response id 1. Value [0.6] "
       "is outside valid range [0.0001 .. 0.5]. Using default (significance threshold = 0.10)."},
      {"<signficanceThreshold>0.05</signficanceThreshold><toleranceProportion>1</toleranceProportion>", 0.05, 0.95,
       "Failed to load \nInvalid tolerance proportion for optimization criteria response id 1. Value [1] is outside "
       "valid range [0.0001 .. 0.9999]. Using default (proportion = 0.95)."},
  };
  for (const auto& c : cases) {
    testsupport::MessageBoxRecorder boxes;
    OoDesign design;
    Make(design);
    ASSERT_TRUE(Read(design, "<optimization>" +
                                 IntervalCriteria(std::string("<interval type=\"Tolerance\" useInterval=\"true\" "
                                                              "showInterval=\"false\">") +
                                                  c.children + "</interval>") +
                                 "</optimization>"));
    const OoOptiGoal& goal = GoalOf(design, kCriterionResponse, 0);
    EXPECT_EQ(goal.GetIntervalType(), 3) << c.children;
    EXPECT_EQ(goal.GetIntervalFlag(), 1) << c.children;
    EXPECT_DOUBLE_EQ(goal.GetAlpha(), c.alpha) << c.children;
    EXPECT_DOUBLE_EQ(goal.GetToleranceProportion(), c.proportion) << c.children;
    if (*c.message == '\0') {
      EXPECT_TRUE(boxes.boxes.empty()) << c.children;
    } else {
      EXPECT_EQ(boxes.Ids(), std::vector<int>{kMsgFailedToLoad}) << c.children;
      EXPECT_EQ(boxes.Texts(), std::vector<std::string>{c.message});
    }
  }
}

TEST_F(XmlOptimization, AnUnknownIntervalTypeKeepsTheDefaults) {
  testsupport::MessageBoxRecorder boxes;
  OoDesign design;
  Make(design);
  ASSERT_TRUE(Read(design, "<optimization>" +
                               IntervalCriteria("<interval type=\"confidence\" useInterval=\"true\" "
                                                "showInterval=\"true\"/>") +
                               Criteria("Factor", 1, "Minimum") + "</optimization>"));
  const OoOptiGoal& goal = GoalOf(design, kCriterionResponse, 0);
  EXPECT_EQ(goal.GetKind(), kGoalMaximize);
  EXPECT_EQ(goal.GetIntervalType(), 0);
  EXPECT_EQ(goal.GetIntervalFlag(), 0);
  EXPECT_EQ(GoalOf(design, kCriterionFactor, 0).GetKind(), kGoalMinimize);
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Failed to load \nUnrecognizable interval type 'confidence' in "
                                                    "optimization criteria response id 1. Intervals won't be used in "
                                                    "optimization."});
}

TEST_F(XmlOptimization, CpkPairOnlyOnACpkGoal) {
  OoDesign design;
  Make(design);
  const std::string cpk = kPlain + " CpkLimitLow=\"0.5\" CpkLimitHigh=\"2\"";
  ASSERT_TRUE(Read(design, "<optimization>" + Criteria("Response", 1, "Cpk", cpk) +
                               Criteria("Response", 2, "Maximum", cpk) + "</optimization>"));
  EXPECT_DOUBLE_EQ(GoalOf(design, kCriterionResponse, 0).CpkLimits().low, 0.5);
  EXPECT_DOUBLE_EQ(GoalOf(design, kCriterionResponse, 0).CpkLimits().high, 2.0);
  EXPECT_DOUBLE_EQ(GoalOf(design, kCriterionResponse, 1).CpkLimits().low, 0.0);
  EXPECT_DOUBLE_EQ(GoalOf(design, kCriterionResponse, 1).CpkLimits().high, 1.5);
}

TEST_F(XmlOptimization, ACategoricTargetWithoutANumberIsLevelZero) {
  OoDesign design;
  testsupport::DesignBuilder(design).Study(kStudyFactorial).Categoric(1, 3).Numeric(1).Responses(1).Runs(3).Build();
  const std::string rest = " type=\"Categoric\" coding=\"Coded\" scale=\"Original\"";
  ASSERT_TRUE(
      Read(design, "<optimization>" + Criteria("Factor", 1, "Target", rest + " target=\"2.7\"") + "</optimization>"));
  EXPECT_EQ(GoalOf(design, kCriterionFactor, 0).GetTargetLevel(), 2);  // truncated
  for (const char* target : {"", " target=\"Missing\"", " target=\"abc\""}) {
    ASSERT_TRUE(Read(design, "<optimization>" + Criteria("Factor", 1, "Target", rest + target) + "</optimization>"));
    EXPECT_EQ(GoalOf(design, kCriterionFactor, 0).GetTargetLevel(), 0) << target;
  }
}

TEST_F(XmlOptimization, PseudoIsTheCodingOfTheSectionsBound) {
  // Three components from 0 to 1 of a total of 1: the L-pseudo value x is the
  // actual x, the U-pseudo value x the actual 1 - 2x. The limits 0.2 and 0.4
  // are actual 0.2 to 0.4 in L-pseudo and 0.2 to 0.6 in U-pseudo.
  const struct {
    const char* bound;
    const char* coding;
    double high;
  } cases[] = {{" bound=\"Upper\"", "Pseudo", 0.6},
               {" bound=\"Lower\"", "Pseudo", 0.4},
               {"", "pseudo", 0.4},
               {" bound=\"Lower\"", "U_Pseudo", 0.6},
               {" bound=\"Upper\"", "L_PSEUDO", 0.4}};
  for (const auto& c : cases) {
    OoDesign design;
    testsupport::DesignBuilder(design).Study(kStudyMixture).Mixture(3).MixtureTotal(1.0).Responses(1).Runs(3).Build();
    ASSERT_TRUE(
        Read(design, std::string("<optimization") + c.bound + ">" +
                         Criteria("Factor", 1, "InRange",
                                  std::string(" type=\"Numeric\" limitLow=\"0.2\" limitHigh=\"0.4\" coding=\"") +
                                      c.coding + "\" scale=\"Original\"") +
                         "</optimization>"));
    const OoOptiGoal& goal = GoalOf(design, kCriterionFactor, 0);
    const double a = Actual(design, 0, goal, goal.GetLimits().low);
    const double b = Actual(design, 0, goal, goal.GetLimits().high);
    EXPECT_NEAR(std::min(a, b), 0.2, 1e-12) << c.bound << c.coding;
    EXPECT_NEAR(std::max(a, b), c.high, 1e-12) << c.bound << c.coding;
  }
}

TEST_F(XmlOptimization, WrittenCriteriaInOrder) {
  OoDesign design;
  Make(design);
  OoOptimization& optimization = *design.GetOptimization();
  optimization.RebuildCriteria(true);
  OoOptiGoal minimize;
  minimize.SetKind(kGoalMinimize);
  minimize.SetLimits(2.0, 8.0);
  minimize.SetWeights(0.5, 3.0);
  minimize.SetImportance(4);
  minimize.SetScale(kScaleOriginal);
  minimize.SetHideOnReport(1);
  ASSERT_TRUE(optimization.SetCriterionActive(kCriterionResponse, design.GetResponseId(1), false, minimize));
  const Written written = Write(design);
  const int listed = optimization.CountCriteria(kFilterListed);
  EXPECT_EQ(written.section, (std::map<std::string, std::string>{{"models", std::to_string(listed)}}));
  ASSERT_EQ(static_cast<int>(written.criteria.size()), listed);
  // Factors first, then the responses' criteria.
  EXPECT_EQ(written.criteria[0].at("modType"), "Factor");
  EXPECT_EQ(written.criteria[1].at("id"), "2");
  std::size_t second = 0;
  while (second < written.criteria.size() &&
         !(written.criteria[second].at("modType") == "Response" && written.criteria[second].at("id") == "2"))
    ++second;
  const std::map<std::string, std::string> expected = {{"modType", "Response"},   {"id", "2"},
                                                       {"goal", "Minimum"},       {"type", "Numeric"},
                                                       {"target", "2"},           {"hideOnReport", "true"},
                                                       {"limitLow", "2"},         {"limitHigh", "8"},
                                                       {"weightLow", "0.5"},      {"weightHigh", "3"},
                                                       {"overlayLow", "Missing"}, {"overlayHigh", "Missing"},
                                                       {"importance", "5"},       {"coding", "Coded"},
                                                       {"scale", "Original"}};
  ASSERT_LT(second, written.criteria.size());
  EXPECT_EQ(written.criteria[second], expected);
  EXPECT_EQ(written.intervals[second], "");
}

TEST_F(XmlOptimization, ACategoricFactorsCriterionIsWrittenCategoric) {
  OoDesign design;
  testsupport::DesignBuilder(design).Study(kStudyFactorial).Categoric(1, 3).Numeric(1).Responses(1).Runs(3).Build();
  design.GetOptimization()->RebuildCriteria(true);
  const Written written = Write(design);
  ASSERT_GE(written.criteria.size(), 2u);
  EXPECT_EQ(written.criteria[0].at("type"), "Categoric");
  EXPECT_EQ(written.criteria[1].at("type"), "Numeric");
  EXPECT_EQ(written.section.count("bound"), 0u);  // no components
}

TEST_F(XmlOptimization, BoundOfTheFirstComponent) {
  for (bool lower : {true, false}) {
    OoDesign design;
    testsupport::DesignBuilder(design).Study(kStudyMixture).Mixture(3).MixtureTotal(1.0).Responses(1).Runs(3).Build();
    design.GetFactor(0)->lPseudo = lower;
    design.GetOptimization()->RebuildCriteria(true);
    EXPECT_EQ(Write(design).section.at("bound"), lower ? "Lower" : "Upper");
  }
}

TEST_F(XmlOptimization, IntervalWrittenOnlyWhenUsedOrShown) {
  const struct {
    int goal;
    int type;
    int use;
    int show;
    const char* interval;
  } cases[] = {
      {kGoalMaximize, 3, 1, 0, "Tolerance true false | signficanceThreshold=0.05 toleranceProportion=0.99"},
      {kGoalMaximize, 1, 0, 1, "Confidence false true | signficanceThreshold=0.05"},
      {kGoalCpk, 2, 1, 0, ""},  // the use flag means nothing on a Cpk goal
      {kGoalCpk, 2, 1, 1, "Prediction false true | signficanceThreshold=0.05"},
      {kGoalMaximize, 0, 1, 1, ""},
  };
  for (const auto& c : cases) {
    OoDesign design;
    Make(design);
    OoOptimization& optimization = *design.GetOptimization();
    optimization.RebuildCriteria(true);
    OoOptiGoal goal;
    goal.SetKind(c.goal);
    goal.SetLimits(1.0, 3.0);
    goal.SetIntervalType(c.type);
    goal.SetIntervalFlag(c.use);
    goal.SetSecondIntervalFlag(c.show);
    goal.SetAlpha(0.05);
    goal.SetToleranceProportion(0.99);
    ASSERT_TRUE(optimization.SetCriterionActive(kCriterionResponse, design.GetResponseId(0), false, goal));
    const Written written = Write(design);
    ASSERT_GE(written.intervals.size(), 3u);
    ASSERT_EQ(written.criteria[2].at("modType"), "Response");
    EXPECT_EQ(written.intervals[2], c.interval) << c.goal << " " << c.type;
  }
}

TEST_F(XmlOptimization, GoalsReadBackAsWritten) {
  OoDesign design;
  Make(design);
  OoOptimization& optimization = *design.GetOptimization();
  optimization.RebuildCriteria(true);
  OoOptiGoal target;
  target.SetKind(kGoalTarget);
  target.SetLimits(1.0, 9.0);
  target.SetTargetValue(4.5);
  target.SetWeights(2.0, 0.25);
  target.SetImportance(0);
  target.SetScale(kScaleOriginal);
  target.SetIntervalType(3);
  target.SetIntervalFlag(1);
  target.SetAlpha(0.02);
  target.SetToleranceProportion(0.9);
  ASSERT_TRUE(optimization.SetCriterionActive(kCriterionResponse, design.GetResponseId(1), false, target));

  OoXmlMarkup doc;
  doc.AddElem("VQXXMLDoc");
  WriteXmlOptimization(design, doc);
  OoDesign copy;
  Make(copy);
  ASSERT_TRUE(Read(copy, doc.GetDoc().substr(doc.GetDoc().find("<optimization"),
                                             doc.GetDoc().find("</VQXXMLDoc>") - doc.GetDoc().find("<optimization"))));
  const OoOptiGoal& read = GoalOf(copy, kCriterionResponse, copy.GetResponseId(1));
  EXPECT_TRUE(read.Equals(GoalOf(design, kCriterionResponse, design.GetResponseId(1))));
  EXPECT_DOUBLE_EQ(read.GetTargetValue(), 4.5);
  EXPECT_DOUBLE_EQ(read.GetAlpha(), 0.02);
  EXPECT_DOUBLE_EQ(read.GetToleranceProportion(), 0.9);
}
