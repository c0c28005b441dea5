/*
 * Checks how the build settings of a design travel from its dictionary into the buildInfo element
 * and from the element into a record. Make prepares a design and its dictionary, Set adds entries,
 * and Write returns what WriteBuildInfo put into the XML as plain lists. Read goes the other way
 * and parses a handwritten element with ReadBuildInfo, which also looks at the study and design
 * type, so the design has to be made first. The last test joins both directions and applies the
 * record to a second design.
 */
#include "design/object/OoDesign.h"
#include "design/object/OoDesignDictionary.h"
#include "foundation/values/MissingValues.h"
#include "model/terms/ModelCodes.h"
#include "model/space/OoAnalysisTraits.h"
#include "preferences/groups/OoMathPrefs.h"
#include "preferences/store/OoXmlMarkup.h"
#include "testsupport/DesignBuilder.h"
#include "design/object/OoBuildInfo.h"
#include "xml/XmlDesignSections.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

using Attributes = std::vector<std::pair<std::string, std::string>>;

// What WriteBuildInfo writes: the element's attributes in their order and
// each child as "tag attribute=value ...".
struct Written {
  // Kept as a list and not a map, because the tests compare the order of the attributes as well as
  // their values.
  Attributes attributes;
  std::vector<std::string> children;

  // The marker for an attribute that was not written differs from the empty text, which is what an
  // attribute with an empty value gives.
  std::string At(const std::string& name) const {
    for (const auto& [key, value] : attributes)
      if (key == name) return value;
    return "(absent)";
  }
};

// Writes into one document and parses its text into a second, so the result shows what a reader of
// the file would find and not the state of the writer.
Written Write(OoDesign& design) {
  OoXmlMarkup doc;
  doc.AddElem("VQXXMLDoc");
  WriteBuildInfo(design, doc);
  OoXmlMarkup text(doc.GetDoc());
  Written written;
  text.FindElem("VQXXMLDoc");
  EXPECT_TRUE(text.FindChildElem("buildInfo"));
  // Makes buildInfo the current element; the attribute calls and the child search below work on
  // the current element.
  text.IntoElem();
  // The name of an attribute past the last one is empty, which ends the loop.
  for (int n = 0; !text.GetAttribName(n).empty(); ++n)
    written.attributes.emplace_back(text.GetAttribName(n), text.GetAttrib(text.GetAttribName(n)));
  while (text.FindChildElem()) {
    std::string child = text.GetChildTagName();
    text.IntoElem();
    for (int n = 0; !text.GetAttribName(n).empty(); ++n)
      child += " " + text.GetAttribName(n) + "=" + text.GetAttrib(text.GetAttribName(n));
    // Goes back to buildInfo, so that the next FindChildElem looks for a sibling and not inside
    // this child.
    text.OutOfElem();
    written.children.push_back(child);
  }
  return written;
}

// Reads "<buildInfo" + inside + into a record made the way the document
// reader makes it.
OoBuildInfo Read(OoDesign& design, const std::string& inside) {
  // The caller's text has to close the tag: either attributes and "/>", or attributes, ">", the
  // children and "</buildInfo>".
  OoXmlMarkup doc("<VQXXMLDoc><buildInfo" + inside + "</VQXXMLDoc>");
  doc.FindElem("VQXXMLDoc");
  // ReadBuildInfo is called with buildInfo found as a child but not entered, so there is no
  // IntoElem here as there is in Write.
  EXPECT_TRUE(doc.FindChildElem("buildInfo"));
  OoBuildInfo info;
  EXPECT_TRUE(ReadBuildInfo(design, doc, info));
  return info;
}

// A design of the kind with its dictionary set to the same kind.
OoDesign& Make(OoDesign& design, int study, int type, int factors, int runs, int blocks = 1) {
  testsupport::DesignBuilder(design)
      .Study(study)
      .Type(type)
      .Numeric(factors)
      .Responses(1)
      .Runs(runs)
      .Blocks(blocks)
      .Build();
  // Comes after Build, since it passes on the randomization kind the built design holds. The
  // reference returned is the caller's own design.
  design.dictionary->SetDesignKind(study, type, design.randomizationKind);
  return design;
}

// The index picks one entry of a key that holds several, such as the base factors; -1 is for a key
// with a single value.
void Set(OoDesign& design, int key, const OoValue& value, int index = -1) {
  design.dictionary->SetValue(key, value, index);
}

// Every entry of the dictionary as "name=value".
std::vector<std::string> Entries(const OoDesign& design) {
  // The entries keep the dictionary's order, so comparing two of these lists compares the order
  // too.
  std::vector<std::string> entries;
  for (int i = 0; i < design.dictionary->GetCount(); ++i) {
    std::string name;
    OoValue value;
    design.dictionary->GetEntry(i, name, value);
    entries.push_back(name + "=" + value.ToString());
  }
  return entries;
}

}  // namespace

TEST(XmlBuildInfo, CentralCompositeCentrePoints) {
  using namespace DictKey;
  OoDesign one;
  Make(one, kStudyResponseSurface, kDesignCentralComposite, 2, 13);
  Set(one, kCCDCtrPerFacBlk, OoValue(0));
  Set(one, kCCDCtrPerAxialBlk, OoValue(4));
  const Written single = Write(one);
  // With one block the axial count is the whole count, 4 + (1 - 1) * 0 = 4, so no separate
  // attribute for the axial block is written.
  EXPECT_EQ(single.At("noOfCenterPoints"), "4");
  EXPECT_EQ(single.At("noOfCtrPerAxialBlk"), "(absent)");

  // Two blocks: 2 centre points in the axial block and 3 in the factorial
  // one make 2 + (2 - 1) * 3 = 5.
  OoDesign two;
  Make(two, kStudyResponseSurface, kDesignCentralComposite, 2, 13, 2);
  Set(two, kCCDCtrPerFacBlk, OoValue(3));
  Set(two, kCCDCtrPerAxialBlk, OoValue(2));
  const Written blocked = Write(two);
  EXPECT_EQ(blocked.At("noOfCenterPoints"), "5");
  EXPECT_EQ(blocked.At("noOfCtrPerAxialBlk"), "2");
}

TEST(XmlBuildInfo, CentralCompositeKeywords) {
  using namespace DictKey;
  OoDesign design;
  Make(design, kStudyResponseSurface, kDesignCentralComposite, 3, 20);
  // Type 2 with fraction 3 is written as one keyword, "8Fraction", where 8 is 2 to the power 3.
  // Reading the keyword has to set both members again.
  Set(design, kCCDType, OoValue(2));
  Set(design, kCCDFraction, OoValue(3));
  Set(design, kCCDAlphaType, OoValue(124));
  Set(design, kCCDAlphaUser, OoValue(1.5));
  Set(design, kCCDFacReps, OoValue(2));
  Set(design, kBlockCount, OoValue(1));
  const Written written = Write(design);
  // The whole list is compared, so this also shows that the block count set above adds no
  // attribute.
  EXPECT_EQ(written.attributes, (Attributes{{"CCDType", "8Fraction"},
                                            {"alphaType", "OrthogonalQuadratic"},
                                            {"alpha", "1.5"},
                                            {"noOfFactorialReps", "2"}}));

  // The alpha type is given in lower case and with a space, unlike the written
  // "OrthogonalQuadratic", and must still be found.
  const OoBuildInfo info = Read(design, " CCDType=\"8Fraction\" alphaType=\"orthogonal quadratic\"/>");
  EXPECT_EQ(info.ccdType, 2);
  EXPECT_EQ(info.ccdFraction, 3);
  EXPECT_EQ(info.alphaType, 124);
  EXPECT_EQ(Read(design, " CCDType=\"\"/>").ccdType, 1);  // what type 4 is written as
}

// Without an alphaType the type follows from the alpha: a value other than 0 gives 123, while
// none, 0 or "Missing" gives 121. A type that is named wins, as in the last case, and the alpha of
// 1.5 is kept beside it.
TEST(XmlBuildInfo, AlphaTypeFromTheAlpha) {
  OoDesign design;
  Make(design, kStudyResponseSurface, kDesignCentralComposite, 2, 13);
  const struct {
    const char* attributes;
    int type;
    double alpha;
  } cases[] = {{" alpha=\"1.5\"", 123, 1.5},
               {"", 121, 0.0},
               {" alpha=\"0\"", 121, 0.0},
               {" alpha=\"Missing\"", 121, 0.0},
               {" alpha=\"1.5\" alphaType=\"Rotatable\"", 121, 1.5}};
  for (const auto& c : cases) {
    const OoBuildInfo info = Read(design, std::string(c.attributes) + "/>");
    EXPECT_EQ(info.alphaType, c.type) << c.attributes;
    EXPECT_DOUBLE_EQ(info.alpha, c.alpha) << c.attributes;
  }
}

// With no attribute at all, the study and design type come from the design passed in and the rest
// are the reader's defaults. Changing one of them changes what older or shorter files mean.
TEST(XmlBuildInfo, DefaultsOfAnEmptyElement) {
  OoDesign design;
  Make(design, kStudyResponseSurface, kDesignOptimal, 2, 10);
  const OoBuildInfo info = Read(design, "/>");
  EXPECT_EQ(info.studyType, kStudyResponseSurface);
  EXPECT_EQ(info.designType, kDesignOptimal);
  EXPECT_EQ(info.noOfCenterPoints, 0);
  EXPECT_EQ(info.noOfFactorialReps, 1);
  EXPECT_EQ(info.noOfReplicates, 0);
  EXPECT_TRUE(info.pointExchange);
  EXPECT_TRUE(info.extraMinResIVRuns);
  EXPECT_FALSE(info.forceCategoricBalance);
  EXPECT_EQ(info.processOrder, 1);
  EXPECT_EQ(info.mixOrder, 2);
  EXPECT_EQ(info.mix2Order, -99);
  EXPECT_EQ(info.optimality, 0);
  EXPECT_DOUBLE_EQ(info.buildTime, 0.0);
  // Compared with the preference and not with a number, because the default follows the user's
  // setting. The INI reader of simulations differs here: it takes 0.
  EXPECT_DOUBLE_EQ(info.varianceRatio, GetMathPrefs().GetDouble(OoMathPrefs::kDefaultVarianceRatio));
  EXPECT_TRUE(info.candidatePointTypes.empty());
}

// In a factorial study a missing noOfReplicates is taken from noOfFactorialReps, so 3 gives 3, but
// a stated 2 stays 2. With neither attribute the result is 0, although noOfFactorialReps itself
// defaults to 1. Other studies do not copy the value.
TEST(XmlBuildInfo, ReplicatesFollowTheFactorialRepsOfAFactorialStudy) {
  OoDesign factorial;
  Make(factorial, kStudyFactorial, kDesignTwoLevelFactorial, 3, 8);
  EXPECT_EQ(Read(factorial, " noOfFactorialReps=\"3\"/>").noOfReplicates, 3);
  EXPECT_EQ(Read(factorial, " noOfFactorialReps=\"3\" noOfReplicates=\"2\"/>").noOfReplicates, 2);
  EXPECT_EQ(Read(factorial, "/>").noOfReplicates, 0);
  OoDesign surface;
  Make(surface, kStudyResponseSurface, kDesignCentralComposite, 2, 13);
  EXPECT_EQ(Read(surface, " noOfFactorialReps=\"3\"/>").noOfReplicates, 0);
}

// Mixes the accepted spellings: keywords in any case, and "false", "1" and "TRUE" for the flags.
// The flags pointExchange and forceCategoricBalance are given the opposite of their defaults, so a
// skipped attribute would show.
TEST(XmlBuildInfo, KeywordAttributes) {
  OoDesign design;
  Make(design, kStudyResponseSurface, kDesignOptimal, 2, 10);
  const OoBuildInfo info = Read(design,
                                " optimality=\"IV-Optimal\" modelPointTypeUsed=\"moddistance\""
                                " candMethodUsed=\"point exchange\" pointExchange=\"false\" coordinateExchange=\"1\""
                                " forceCategoricBalance=\"TRUE\" processOrder=\"Quadratic\" buildTime=\"2.5\""
                                " varianceRatio=\"4\" noOfGroups=\"3\" failedAttempts=\"2\"/>");
  EXPECT_EQ(info.optimality, 4);
  EXPECT_EQ(info.modelPointTypeUsed, 2);
  EXPECT_EQ(info.candMethodUsed, 2);
  EXPECT_FALSE(info.pointExchange);
  EXPECT_TRUE(info.coordinateExchange);
  EXPECT_TRUE(info.forceCategoricBalance);
  EXPECT_EQ(info.processOrder, 2);
  EXPECT_DOUBLE_EQ(info.buildTime, 2.5);
  EXPECT_DOUBLE_EQ(info.varianceRatio, 4.0);
  EXPECT_EQ(info.noOfGroups, 3);
  EXPECT_EQ(info.failedAttempts, 2);
}

TEST(XmlBuildInfo, OptimalSettingsAreWrittenByName) {
  using namespace DictKey;
  OoDesign design;
  Make(design, kStudyResponseSurface, kDesignOptimal, 2, 10);
  // The words for the process order depend on the kind of model. Order 2 is "Quadratic" with these
  // polynomial traits, while the factorial test below reads 2 from "2FI".
  design.SetAnalysisTraits(design.MakeAnalysisTraits(kModelKindPolynomial, -1));
  Set(design, kCenterPointCount, OoValue(2));
  Set(design, kOptCoordExch, OoValue(1));
  Set(design, kOptPointExch, OoValue(0));
  // This criterion does not survive a round trip: 2 is written as "Distance", and the check at the
  // end reads that name as 1.
  Set(design, kOptimalType, OoValue(2));
  Set(design, kBuildCandMethod, OoValue(2));
  Set(design, kBuildModelPoint, OoValue(3));
  // A count of 0 failed attempts is left out of the element, so the list below has no attribute
  // for it.
  Set(design, kFailedBuildAttempts, OoValue(0));
  Set(design, kProcessModelOrder, OoValue(2));
  Set(design, kBuildTime, OoValue(1.25));
  const Written written = Write(design);
  EXPECT_EQ(written.attributes, (Attributes{{"noOfCenterPoints", "2"},
                                            {"coordinateExchange", "true"},
                                            {"pointExchange", "false"},
                                            {"optimality", "Distance"},
                                            {"candMethodUsed", "Point Exchange"},
                                            {"modelPointTypeUsed", "AOptimal"},
                                            {"processOrder", "Quadratic"},
                                            {"buildTime", "1.25"}}));
  // The modified distance is written as the distance criterion.
  EXPECT_EQ(Read(design, " optimality=\"Distance\"/>").optimality, 1);
}

// The design type is optimal as above, but with factorial traits order 1 becomes "Maineffects".
// The name has to be read back to the same 1 by a design with those traits.
TEST(XmlBuildInfo, FactorialProcessOrderReadsBack) {
  using namespace DictKey;
  OoDesign design;
  Make(design, kStudyFactorial, kDesignOptimal, 3, 8);
  design.SetAnalysisTraits(design.MakeAnalysisTraits(kModelKindFactorial, -1));
  Set(design, kProcessModelOrder, OoValue(1));
  EXPECT_EQ(Write(design).At("processOrder"), "Maineffects");
  EXPECT_EQ(Read(design, " processOrder=\"Maineffects\"/>").processOrder, 1);
  EXPECT_EQ(Read(design, " processOrder=\"2FI\"/>").processOrder, 2);
}

TEST(XmlBuildInfo, MixtureOrdersAndCandidatePoints) {
  using namespace DictKey;
  OoDesign design;
  // Built by hand because Make adds numeric factors only, and a combined study needs mixture
  // factors as well.
  testsupport::DesignBuilder(design)
      .Study(kStudyCombined)
      .Type(kDesignOptimal)
      .Mixture(3)
      .Numeric(1)
      .Responses(1)
      .Runs(10)
      .Build();
  design.dictionary->SetDesignKind(kStudyCombined, kDesignOptimal, 0);
  // One key holds both mixture orders: index 0 is written as mixOrder and index 1 as mix2Order.
  Set(design, kMixModelOrder, OoValue(-3), 0);
  Set(design, kMixModelOrder, OoValue(-1), 1);
  // The candidate types are a list of codes, each followed by a comma, with one list for each
  // factor space: index 1 is numeric and 2 is mixture. Three codes here give two children, so a
  // code need not have an element of its own.
  Set(design, kUseCandidateType, OoValue("0,7,9,"), 1);
  Set(design, kUseCandidateType, OoValue("5,"), 2);
  const Written written = Write(design);
  EXPECT_EQ(written.At("mixOrder"), "SpecialCubic");
  EXPECT_EQ(written.At("mix2Order"), "LinearSquared");
  EXPECT_EQ(written.children, (std::vector<std::string>{"candidatePoint pointType=vertex factorSpace=numeric",
                                                        "candidatePoint pointType=center factorSpace=numeric",
                                                        "candidatePoint pointType=axialcb factorSpace=mixture"}));
}

TEST(XmlBuildInfo, CandidatePointsOnlyForPointExchangeOrUserDefinedDesigns) {
  const std::string points =
      "><candidatePoint pointType=\"vertex\" factorSpace=\"numeric\"/>"
      "<candidatePoint pointType=\"thirds of edges\" factorSpace=\"Numeric\"/>"
      "<candidatePoint pointType=\"nowhere\" factorSpace=\"numeric\"/>"
      "<candidatePoint pointType=\"vertex\" factorSpace=\"numeric\"/></buildInfo>";
  // Key 1 is the numeric space. "vertex" is 0 and "thirds of edges" is 2, "nowhere" is dropped
  // without an error, and the second vertex is kept, which gives 0, 2, 0.
  const std::map<int, std::vector<int>> read = {{1, {0, 2, 0}}};
  OoDesign optimal;
  Make(optimal, kStudyResponseSurface, kDesignOptimal, 2, 10);
  // The flag pointExchange is absent here and defaults to true, so the points are read. Set to
  // false it drops them for an optimal design, while a user defined design reads them regardless.
  EXPECT_EQ(Read(optimal, points).candidatePointTypes, read);
  EXPECT_TRUE(Read(optimal, " pointExchange=\"false\"" + points).candidatePointTypes.empty());
  OoDesign user;
  Make(user, kStudyResponseSurface, kDesignUserDefined, 2, 10);
  EXPECT_EQ(Read(user, " pointExchange=\"false\"" + points).candidatePointTypes, read);
}

TEST(XmlBuildInfo, GeneratorsOnlyWithFullFactors) {
  OoDesign design;
  Make(design, kStudyFactorial, kDesignTwoLevelFactorial, 5, 16);
  const std::string generators =
      "><factorGenerator generator=\"ABC\"/><blockGenerator generator=\"-AB\"/>"
      "<groupGenerator generator=\"CD\"/></buildInfo>";
  // There is no noOfFullFactors attribute here, so the generator elements are passed over although
  // they are well formed.
  const OoBuildInfo none = Read(design, generators);
  EXPECT_TRUE(none.factorGenerators.empty());
  EXPECT_TRUE(none.groupGenerators.empty());

  // Over the base factors A to D, ABC is positions 0, 1 and 2: 7; -AB is -3.
  const OoBuildInfo letters = Read(design, " noOfFullFactors=\"4\" baseFactors=\"ABCD\"" + generators);
  EXPECT_EQ(letters.baseFactors, (std::vector<std::int32_t>{0, 1, 2, 3}));
  // Each letter adds 2 to the power of its position: ABC is 1 + 2 + 4 = 7, and -AB is 1 + 2 with
  // the sign in front, -3. Group generators are not coded this way and stay text.
  EXPECT_EQ(letters.factorGenerators, std::vector<std::int32_t>{7});
  EXPECT_EQ(letters.blockGenerators, std::vector<std::int32_t>{-3});
  EXPECT_EQ(letters.groupGenerators, std::vector<std::string>{"CD"});

  // Over B to E, BCD is positions 0 to 2 and A no base factor (0).
  const OoBuildInfo shifted = Read(design,
                                   " noOfFullFactors=\"4\" baseFactors=\"BCDE\"><factorGenerator generator=\"BCD\"/>"
                                   "<factorGenerator generator=\"ABC\"/></buildInfo>");
  // A generator with a letter outside the base factors becomes 0 as a whole but keeps its entry,
  // so the generators after it would not move up.
  EXPECT_EQ(shifted.factorGenerators, (std::vector<std::int32_t>{7, 0}));

  // Three base factors for four full factors, or a list cut short by a
  // character that is no letter: no base list, the letters are factors.
  for (const char* list : {"BCD", "BCDE4", "4"}) {
    const OoBuildInfo cut =
        Read(design, " noOfFullFactors=\"4\" baseFactors=\"" + std::string(list) + "\"" + generators);
    EXPECT_TRUE(cut.baseFactors.empty()) << list;
    // Without a base list A, B and C stand for the factors 0, 1 and 2, so ABC is 7 again and the
    // generator is not lost.
    EXPECT_EQ(cut.factorGenerators, std::vector<std::int32_t>{7}) << list;
  }
}

TEST(XmlBuildInfo, HalfFractionOfFiveFactorsRoundTrips) {
  using namespace DictKey;
  // 2^(5-1) with E = ABCD and 4 centre points: base factors A to D, the
  // generator ABCD over their positions 0 to 3 (15).
  OoDesign built;
  // Half of the 2^5 = 32 combinations is 16 runs, and the 4 centre points make 20.
  Make(built, kStudyFactorial, kDesignTwoLevelFactorial, 5, 20);
  Set(built, kCenterPointCount, OoValue(4));
  Set(built, kReplicateCount, OoValue(1));
  Set(built, kBuildTime, OoValue(0.25));
  Set(built, kFacFullFactors, OoValue(4));
  Set(built, kFacBaseFactors, OoValue(4));
  // Four indexed entries to match the count of 4 set just before; the factors 0 to 3 are written
  // as the letters A to D.
  for (int i = 0; i < 4; ++i) Set(built, kFacBaseFactor, OoValue(i), i);
  Set(built, kFacFactorGens, OoValue(1));
  // All four base factors take part: 1 + 2 + 4 + 8 = 15, which is written as ABCD.
  Set(built, kFacFactorGen, OoValue(15), 0);

  const Written written = Write(built);
  EXPECT_EQ(written.At("baseFactors"), "ABCD");
  EXPECT_EQ(written.At("noOfCenterPoints"), "4");
  EXPECT_EQ(written.children, std::vector<std::string>{"factorGenerator generator=ABCD"});

  // Writes once more, because Write returns only lists and ReadBuildInfo needs a document standing
  // at the element.
  OoXmlMarkup doc;
  doc.AddElem("VQXXMLDoc");
  WriteBuildInfo(built, doc);
  OoXmlMarkup text(doc.GetDoc());
  text.FindElem("VQXXMLDoc");
  ASSERT_TRUE(text.FindChildElem("buildInfo"));
  // A new design of the same kind, whose dictionary has none of the entries set above; what it
  // holds in the end comes from the element.
  OoDesign read;
  Make(read, kStudyFactorial, kDesignTwoLevelFactorial, 5, 20);
  OoBuildInfo info;
  ASSERT_TRUE(ReadBuildInfo(read, text, info));
  // Reading only fills the record. This step carries it into the dictionary of the design.
  ASSERT_TRUE(read.ApplyBuildInfo(info));
  EXPECT_EQ(Entries(read), Entries(built));
  // The 11 entries are those set above: centre points, replicates, build time, full factors, the
  // base factor count and its 4 factors, the generator count and its 1 generator. The number rules
  // out that two empty lists were found equal.
  EXPECT_EQ(Entries(read).size(), 11u);
}
