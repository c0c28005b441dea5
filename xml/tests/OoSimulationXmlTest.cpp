// The VQXSimulation element: writing, reading back, and the reader's checks.
#include "design/object/OoDesign.h"
#include "foundation/text/LocalePunctuation.h"
#include "foundation/text/MessageIds.h"
#include "foundation/values/MissingValues.h"
#include "preferences/store/OoXmlMarkup.h"
#include "xml/simulation/OoSimulation.h"
#include "xml/simulation/SimulationPassword.h"
#include "testsupport/DesignBuilder.h"
#include "testsupport/MessageBoxRecorder.h"

#include <gtest/gtest.h>

#include <locale>
#include <string>
#include <vector>

namespace {

// The simulation written as the root element of a document.
std::string Written(const OoSimulation& simulation) {
  OoXmlMarkup doc;
  doc.AddElem("VQXSimulation");
  EXPECT_TRUE(simulation.WriteXml(doc));
  return doc.GetDoc();
}

bool ReadBack(OoSimulation& simulation, const std::string& text, const OoDesign* design = nullptr, bool quiet = false) {
  OoXmlMarkup doc(text);
  return simulation.ReadXml(doc, design, quiet);
}

// The names of the root's children, in order.
std::vector<std::string> ChildNames(const std::string& text) {
  OoXmlMarkup doc(text);
  std::vector<std::string> names;
  if (!doc.FindElem()) return names;
  while (doc.FindChildElem()) names.push_back(doc.GetChildTagName());
  return names;
}

OoSimulation TwoFactorSimulation() {
  OoSimulation s;
  s.SetFactorTypes({1, 0}, OoSortableArray<int>{2, 3});
  s.mName = "Yield run";
  s.mCreator = "tester";
  s.mWaitMilliseconds = 20;
  s.mResponseName = "Yield";
  s.mResponseUnits = "g";
  s.SetCoding(1, 0);
  s.mStdDev = 1.5;
  s.mVarianceRatio = 2.0;
  s.mSignificantDigits = 3;
  s.mLowBound = 0.0;
  s.mHighBound = 250.0;
  s.mTransformKind = 6;  // Power
  s.mTransformParam1 = 0.5;
  s.mTransformParam2 = 1.0;
  s.mPseudoData = {{0, 12.5}, {3, 7.0}};
  s.StoreEquationText("95 + 3.5A + {1,2}B");
  s.SetEquationMode(true);
  return s;
}

}  // namespace

TEST(OoSimulationXml, SimulateRoundTripsMemberForMemberWithTheHashedPassword) {
  OoSimulation s = TwoFactorSimulation();
  s.mPassword = "s3cret!";
  const std::string text = Written(s);
  EXPECT_EQ(text.find("s3cret!"), std::string::npos) << text;

  testsupport::MessageBoxRecorder boxes;
  OoSimulation back;
  ASSERT_TRUE(ReadBack(back, text)) << text;
  EXPECT_TRUE(boxes.Ids().empty());
  EXPECT_EQ(back.mName, "Yield run");
  EXPECT_EQ(back.mCreator, "tester");
  EXPECT_EQ(back.mWaitMilliseconds, 20);
  EXPECT_EQ(back.mFactorCount, 2);
  EXPECT_EQ(back.mFactorTypes, (std::vector<int>{1, 0}));
  EXPECT_EQ(back.mFactorLevels, (OoSortableArray<int>{2, 3}));
  EXPECT_EQ(back.mResponseName, "Yield");
  EXPECT_EQ(back.mResponseUnits, "g");
  EXPECT_EQ(back.mProcessCoding, 1);
  EXPECT_EQ(back.mMixtureCoding, 0);
  EXPECT_EQ(back.mEquationText, "95 + 3.5A + {1,2}B");
  // B categoric of 3 levels: {1,2}B is one summand per level column.
  EXPECT_EQ(back.mExpandedEquation, "95+3.5*A+1*B[1]+2*B[2]");
  EXPECT_EQ(back.mStdDev, 1.5);
  EXPECT_EQ(back.mVarianceRatio, 2.0);
  EXPECT_EQ(back.mSignificantDigits, 3);
  EXPECT_EQ(back.mLowBound, 0.0);
  EXPECT_EQ(back.mHighBound, 250.0);
  EXPECT_EQ(back.mTransformKind, 6);
  EXPECT_EQ(back.mTransformParam1, 0.5);
  EXPECT_EQ(back.mTransformParam2, 1.0);
  EXPECT_EQ(back.mPseudoData, (std::map<int, double>{{0, 12.5}, {3, 7.0}}));
  EXPECT_EQ(back.mMode, kSimulationNone);  // the reader sets no mode
  // Still locked, by the hash; written again, the same hash.
  ASSERT_TRUE(IsSimulationPasswordHash(back.mPassword)) << back.mPassword;
  back.SetEquationMode(true);
  EXPECT_EQ(Written(back), text);
}

TEST(OoSimulationXml, EmptyPasswordStaysEmptyAndSavesAreIdentical) {
  const OoSimulation s = TwoFactorSimulation();
  const std::string text = Written(s);
  EXPECT_NE(text.find("<password />"), std::string::npos) << text;
  OoSimulation back;
  ASSERT_TRUE(ReadBack(back, text));
  EXPECT_EQ(back.mPassword, "");
  EXPECT_EQ(Written(s), text);
}

TEST(OoSimulationXml, ClearPasswordOfAnOlderFileStaysAsReadUntilWritten) {
  OoSimulation back;
  ASSERT_TRUE(ReadBack(back, "<VQXSimulation><password>old</password><equation>1</equation></VQXSimulation>"));
  EXPECT_EQ(back.mPassword, "old");
  back.SetEquationMode(true);
  const std::string text = Written(back);
  EXPECT_EQ(text.find(">old<"), std::string::npos) << text;
}

TEST(OoSimulationXml, ChildrenWrittenByMode) {
  OoSimulation s = TwoFactorSimulation();
  EXPECT_EQ(ChildNames(Written(s)),
            (std::vector<std::string>{"password", "wait", "factorInfo", "response", "processCoding", "mixtureCoding",
                                      "equation", "stdDev", "varianceRatio", "sigDig", "low", "high", "transform",
                                      "run", "run"}));
  // Zero noise, no variance ratio, no bounds, no transformation, no pseudo data.
  s.mStdDev = 0.0;
  s.mVarianceRatio = 0.0;
  s.mLowBound = kMissingValue;
  s.mHighBound = kMissingValue;
  s.mTransformKind = 0;
  s.mPseudoData.clear();
  EXPECT_EQ(ChildNames(Written(s)), (std::vector<std::string>{"password", "wait", "factorInfo", "response",
                                                              "processCoding", "mixtureCoding", "equation", "sigDig"}));
  s.SetEquationMode(false);
  EXPECT_EQ(ChildNames(Written(s)), (std::vector<std::string>{"processCoding", "mixtureCoding", "equation"}));
}

TEST(OoSimulationXml, EquationOnlyElementLeavesEveryOtherMemberAtItsDefault) {
  OoSimulation s;
  s.SetFactorTypes({1, 1}, OoSortableArray<int>{2, 2});
  s.SetCoding(0, 3);
  s.StoreEquationText("2AB");
  s.SetEquationMode(false);
  OoSimulation back;
  back.SetFactorTypes({1, 1}, OoSortableArray<int>{2, 2});
  ASSERT_TRUE(ReadBack(back, Written(s)));
  const OoSimulation defaults;
  EXPECT_EQ(back.mMixtureCoding, 3);  // "Real"
  EXPECT_EQ(back.mExpandedEquation, "2*A*B");
  EXPECT_EQ(back.mSignificantDigits, defaults.mSignificantDigits);
  EXPECT_EQ(back.mStdDev, defaults.mStdDev);
  EXPECT_EQ(back.mVarianceRatio, defaults.mVarianceRatio);
  EXPECT_TRUE(IsMissing(back.mLowBound));
  EXPECT_EQ(back.mTransformKind, 0);
  EXPECT_TRUE(back.mPseudoData.empty());
  EXPECT_EQ(back.mPassword, "");
}

TEST(OoSimulationXml, FactorTypesAndCodingsAsFilesWriteThem) {
  OoSimulation back;
  ASSERT_TRUE(ReadBack(back,
                       "<VQXSimulation><factorInfo><factor type=\"Categoric\" noOfLevels=\"4\"/>"
                       "<factor type=\"MODIFIED\"/><factor/><factor type=\"numeric\"/></factorInfo>"
                       "<processCoding>coded</processCoding><mixtureCoding>u_pseudo</mixtureCoding>"
                       "<equation></equation></VQXSimulation>"));
  EXPECT_EQ(back.mFactorCount, 4);
  // "numeric" in lower case is no label: no valid type.
  EXPECT_EQ(back.mFactorTypes, (std::vector<int>{0, 3, 1, -1}));
  EXPECT_EQ(back.mFactorLevels, (OoSortableArray<int>{4, 2, 2, 2}));
  EXPECT_EQ(back.mProcessCoding, 1);
  EXPECT_EQ(back.mMixtureCoding, 4);
}

TEST(OoSimulationXml, EquationErrorsShowTheirMessagesEvenWhenQuiet) {
  OoDesign design;
  testsupport::DesignBuilder(design).Numeric(3).Responses(1).Build();
  const struct {
    const char* equation;
    int message;
    std::string text;
  } cases[] = {
      {"1 + 2F", kMsgSimulationUnknownFactor,
       "This simulation contains factor \"F\", which doesn't exist in this design."},
      {"{1,2}A", kMsgSimulationTermMismatch,
       "This simulation contains the term \"{1,2}A\", which doesn't match the factors in this design."},
      {"A[x]", kMsgPlainText, "Found non-integer inside brackets in 'A[x]'"},
  };
  for (const auto& c : cases) {
    testsupport::MessageBoxRecorder boxes;
    OoSimulation s;
    s.SetFactorTypes({1, 1, 1}, OoSortableArray<int>{2, 2, 2});
    const std::string text = std::string("<VQXSimulation><equation>") + c.equation + "</equation></VQXSimulation>";
    EXPECT_FALSE(ReadBack(s, text, &design, true)) << c.equation;
    EXPECT_EQ(boxes.Ids(), std::vector<int>{c.message}) << c.equation;
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{c.text}) << c.equation;
  }
}

TEST(OoSimulationXml, AnEquationIsCheckedOnTheFactorsItIsReadWith) {
  // The same equation text read again and again with other factors: each
  // read judges it on its own factors, whatever an earlier read of the same
  // text found. Factor type 1 is numeric (one column), 0 categoric (a
  // column fewer than its levels).
  const struct {
    std::vector<int> types;
    std::vector<int> levels;
    const char* equation;
    std::vector<int> messages;  // none: the equation is taken
  } cases[] = {
      {{1, 1}, {2, 2}, "A + B", {}},    {{1}, {2}, "A + B", {kMsgSimulationUnknownFactor}},
      {{1, 1}, {2, 2}, "A + B", {}},    {{1}, {2}, "A + B", {kMsgSimulationUnknownFactor}},
      {{1, 0}, {2, 3}, "A + B[2]", {}}, {{1, 0}, {2, 2}, "A + B[2]", {kMsgSimulationTermMismatch}},
      {{1, 0}, {2, 3}, "A + B[2]", {}}, {{1, 1}, {2, 3}, "A + B[2]", {kMsgSimulationTermMismatch}},
      {{1, 0}, {2, 4}, "A + B[3]", {}}, {{1, 0}, {2, 4}, "A + B[4]", {kMsgSimulationTermMismatch}},
      {{1, 0}, {2, 5}, "A + B[4]", {}},
  };
  for (int pass = 0; pass < 2; ++pass) {
    for (const auto& c : cases) {
      testsupport::MessageBoxRecorder boxes;
      OoSimulation s;
      OoSortableArray<int> levels;
      for (const int count : c.levels) levels.push_back(count);
      s.SetFactorTypes(c.types, levels);
      const std::string text = std::string("<VQXSimulation><equation>") + c.equation + "</equation></VQXSimulation>";
      const std::string what = std::string(c.equation) + " on " + std::to_string(c.types.size()) + " factors";
      EXPECT_EQ(ReadBack(s, text, nullptr, true), c.messages.empty()) << what;
      EXPECT_EQ(boxes.Ids(), c.messages) << what;
    }
  }
}

TEST(OoSimulationXml, MoreEquationsThanAreKeptAreEachJudgedOnTheirOwnTextAgain) {
  // Forty equations on one numeric factor, read twice in turn: more than the
  // checks' outcomes kept, so the second pass meets replaced ones. "A + k" is
  // taken; "A + k + F" names a factor the simulation does not have.
  for (int pass = 0; pass < 2; ++pass) {
    for (int k = 0; k < 40; ++k) {
      const bool good = k % 2 == 0;
      const std::string equation = "A + " + std::to_string(k) + (good ? "" : " + F");
      testsupport::MessageBoxRecorder boxes;
      OoSimulation s;
      s.SetFactorTypes({1}, OoSortableArray<int>{2});
      EXPECT_EQ(ReadBack(s, "<VQXSimulation><equation>" + equation + "</equation></VQXSimulation>", nullptr, true),
                good)
          << equation << ", pass " << pass;
      EXPECT_EQ(boxes.Ids(), good ? std::vector<int>{} : std::vector<int>{kMsgSimulationUnknownFactor}) << equation;
    }
  }
}

TEST(OoSimulationXml, AnEquationIsCheckedInTheChosenNumberPunctuation) {
  // "A + 1,5" is the expansion of the file's "A + 1.5" under a decimal comma,
  // where it is A plus one and a half; under a decimal point the comma
  // separates nothing and the check refuses the text. Each read is judged in
  // the punctuation it is made in, whatever a read before it found.
  const std::locale comma(std::locale::classic(), new vqx::LocalePunctuation(',', '.', 0));
  const std::locale saved = GetChosenLocale();
  for (int pass = 0; pass < 2; ++pass) {
    for (const bool decimalComma : {false, true}) {
      SetChosenLocale(decimalComma ? comma : std::locale::classic());
      testsupport::MessageBoxRecorder boxes;
      OoSimulation s;
      s.SetFactorTypes({1}, OoSortableArray<int>{2});
      const char* equation = decimalComma ? "min(A, 1.5)" : "min(A; 1,5)";
      const bool read = ReadBack(s, std::string("<VQXSimulation><equation>") + equation + "</equation></VQXSimulation>",
                                 nullptr, true);
      EXPECT_EQ(s.mExpandedEquation, "min(A;1,5)") << equation;
      EXPECT_EQ(read, decimalComma) << equation;
      EXPECT_EQ(boxes.Ids().empty(), decimalComma) << equation;
    }
  }
  SetChosenLocale(saved);
}

TEST(OoSimulationXml, WithoutFactorsTheDesignsFactorsCheckTheEquation) {
  OoDesign design;
  testsupport::DesignBuilder(design).Numeric(2).Responses(1).Build();
  testsupport::MessageBoxRecorder boxes;
  OoSimulation s;
  EXPECT_TRUE(ReadBack(s, "<VQXSimulation><equation>A + B</equation></VQXSimulation>", &design));
  EXPECT_FALSE(ReadBack(s, "<VQXSimulation><equation>A + C</equation></VQXSimulation>", &design));
  EXPECT_EQ(boxes.Ids(), std::vector<int>{kMsgSimulationUnknownFactor});
}

TEST(OoSimulationXml, MissingElementUnknownChildrenAndTooManyFactors) {
  testsupport::MessageBoxRecorder boxes;
  OoSimulation s;
  EXPECT_FALSE(ReadBack(s, "<other/>", nullptr, true));
  EXPECT_TRUE(boxes.Ids().empty());
  EXPECT_FALSE(ReadBack(s, "<other/>"));
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Failed to load simulation. Not a valid simulation file."});

  boxes.Clear();
  const std::string unknown = "<VQXSimulation><bogusThing/><equation>1</equation></VQXSimulation>";
  EXPECT_TRUE(ReadBack(s, unknown, nullptr, true));
  EXPECT_TRUE(boxes.Ids().empty());
  EXPECT_TRUE(ReadBack(s, unknown));
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Ignoring unrecognized element <bogusThing> in <scriptData>."});

  // The letters end with the 75th factor.
  boxes.Clear();
  std::string many = "<VQXSimulation><factorInfo>";
  for (int i = 0; i < 76; ++i) many += "<factor/>";
  many += "</factorInfo><equation>1</equation></VQXSimulation>";
  EXPECT_FALSE(ReadBack(s, many, nullptr, true));
  EXPECT_EQ(boxes.Ids(), std::vector<int>{kMsgFailedToLoad});
  EXPECT_LE(s.mFactorCount, 75);

  // The equation is tried on a factor of each categoric level count, so a
  // count that is unreadable (the missing integer) or beyond the 999 levels a
  // factor may have refuses the file before anything is built for it; a
  // numeric factor's count sizes nothing.
  struct LevelCase {
    const char* type;
    const char* levels;
    bool read;
  };
  const LevelCase levelCases[] = {
      {"Categoric", "abc", false},        {"Categoric", "1000", false},    {"Categoric", "-1", false},
      {"Categoric", "2147483647", false}, {"Categoric", "999", true},      {"Categoric", "3", true},
      {"Numeric", "abc", true},           {"Numeric", "2147483647", true},
  };
  for (const LevelCase& c : levelCases) {
    SCOPED_TRACE(std::string(c.type) + " " + c.levels);
    boxes.Clear();
    OoSimulation fresh;
    const std::string text = std::string("<VQXSimulation><factorInfo><factor type=\"") + c.type + "\" noOfLevels=\"" +
                             c.levels + "\"/></factorInfo><equation>1 + A</equation></VQXSimulation>";
    EXPECT_EQ(ReadBack(fresh, text, nullptr, true), c.read);
    if (c.read) {
      EXPECT_TRUE(boxes.Ids().empty());
    } else {
      EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Failed to load simulation. A categoric factor's number of "
                                                        "levels is not between 0 and 999."});
    }
  }
}
