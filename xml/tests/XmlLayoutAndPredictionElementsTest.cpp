// The entries of the run sheet, summary, evaluation and constraints
// documents and of the optimization, coefficient-table, point-prediction and
// confirmation documents: declaration orders, repeated ids and shared names.
#include <gtest/gtest.h>

#include "xml/DtdExport.h"
#include "xml/OoXmlVocabulary.h"
#include "xml/tests/DtdText.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using dtdtext::DeclaredElements;

using Names = std::vector<std::string>;

}  // namespace

TEST(XmlLayoutAndPredictionElements, DeclarationOrderOfTheDocuments) {
  struct Case {
    int root;
    int documentType;
    Names declared;
  };
  const Case cases[] = {
      {135, 9, {"constraints", "constrDetail", "constrHead", "constrRow"}},
      {18, 1, {"designStatus", "dsnStatDetail", "dsnRow", "facStatDetail", "facRow", "resStatDetail", "resRow"}},
      {10, 2, {"columnInfoSheet", "infoHeader", "headRow", "infoTable", "infoRow"}},
      {116,
       10,
       {"optimizationReport", "optiConstraint", "optiConHead", "optiConFac", "optiConRes", "optiSolution",
        "optiSolHead", "facName", "resName", "optiSolRow", "solFacVal", "solResVal", "optiStartPoint", "optiStpHead",
        "startPt", "optiStpRow"}},
      {108,
       11,
       {"optimizationCriteria", "factorRanges", "headRow", "rangeRow", "constraints", "labelRow", "facRow", "resRow"}},
      {128, 5, {"graphicOptimization", "factorRanges", "facHead", "facRow", "responseRanges", "resHead", "resRow"}},
      {417, 14, {"coefTableLayout", "coefTableHeader", "coefTable", "coefTableResponse", "modelTerm"}},
  };
  for (const Case& c : cases) EXPECT_EQ(DeclaredElements(GetDtdText(c.root, c.documentType)), c.declared) << c.root;
}

TEST(XmlLayoutAndPredictionElements, RowDeclarations) {
  EXPECT_NE(
      GetDtdText(135, 9).find("<!ELEMENT constrRow (#PCDATA)> \n<!ATTLIST constrRow\n\tloLimit CDATA #IMPLIED\n"
                              "\tconstraint CDATA #IMPLIED\n\thiLimit CDATA #IMPLIED\n\ttotal CDATA #IMPLIED\n> \n"),
      std::string::npos);
  // Data item 69 is resUnits, both in the response row and as the factor row's
  // fourth attribute.
  const std::string summary = GetDtdText(18, 1);
  EXPECT_NE(summary.find("\tfacAbbr CDATA #IMPLIED\n\tfacName CDATA #IMPLIED\n\tfacUnits CDATA #IMPLIED\n"
                         "\tresUnits CDATA #IMPLIED\n"),
            std::string::npos);
  EXPECT_NE(summary.find("\tresAbbr CDATA #IMPLIED\n\tresponse CDATA #IMPLIED\n\tresUnits CDATA #IMPLIED\n"),
            std::string::npos);
  // Column captions as defaults, with allowed values on the limit and weight captions.
  const std::string criteria = GetDtdText(108, 11);
  EXPECT_NE(criteria.find("\tlowLim (Lower | Limit)  \"Lower\"\n"), std::string::npos);
  EXPECT_NE(criteria.find("\timportance CDATA \"Importance\"\n"), std::string::npos);
  EXPECT_NE(GetDtdText(116, 10).find("\timportance CDATA \"importance\"\n"), std::string::npos);
}

TEST(XmlLayoutAndPredictionElements, EvaluationDeclaresSharedChildrenOnce) {
  OoXmlVocabulary vocabulary;
  const OoXmlElementDef& table = vocabulary.GetElement(47);
  ASSERT_EQ(table.children.size(), 2u);
  for (const OoXmlChildDef& link : table.children) EXPECT_EQ(link.omittedIn, (std::vector<std::int32_t>{3}));

  const Names declared = DeclaredElements(GetDtdText(26, 3));
  for (const char* name : {"evalFDSHead", "evalFDSRow", "generatorBase", "generatorTerm"})
    EXPECT_EQ(std::count(declared.begin(), declared.end(), name), 1) << name;
  EXPECT_NE(GetDtdText(26, 3).find("<!ELEMENT evalCorrMatrix ( (evalCMHead*, evalCMRow*)*, evalFDSHead*, "
                                   "evalFDSRow*)> \n"),
            std::string::npos);
  // The start points of the solutions: declared once, the row's link skipped.
  const Names solutions = DeclaredElements(GetDtdText(116, 10));
  EXPECT_EQ(std::count(solutions.begin(), solutions.end(), "startPt"), 1);
  EXPECT_NE(GetDtdText(116, 10).find("<!ELEMENT optiStpRow (startPt*)> \n"), std::string::npos);
}

TEST(XmlLayoutAndPredictionElements, RepeatedAndSharedIds) {
  OoXmlVocabulary vocabulary;
  EXPECT_EQ(vocabulary.FindIdsByName("headRow"), (std::vector<int>{6, 14, 110}));
  EXPECT_EQ(vocabulary.FindIdsByName("dsnRow"), (std::vector<int>{9, 20}));
  EXPECT_EQ(vocabulary.FindIdsByName("facName"), (std::vector<int>{10369, 10815, 11780, 11794, 12036}));
  EXPECT_EQ(vocabulary.FindIdsByName("facRow"), (std::vector<int>{22, 114, 131}));
  // Inserted a second time as real, refused: both stay text.
  for (int id : {11562, 11563}) {
    EXPECT_EQ(vocabulary.GetElement(id).valueType, 0) << id;
    EXPECT_EQ(vocabulary.GetElement(id).contentKind, 2) << id;
  }
  EXPECT_EQ(vocabulary.GetElement(11542).valueType, 1);    // tiPopulation
  EXPECT_EQ(vocabulary.GetElement(630).valueType, 2);      // numRuns
  EXPECT_EQ(vocabulary.GetElement(12131).valueType, 1);    // olsGLSEquiv
  EXPECT_EQ(vocabulary.GetElement(11335).contentKind, 0);  // total
  EXPECT_EQ(vocabulary.GetName(71688), "termCoef");
  // The correlation matrix carries three data items as child elements.
  for (int id : {12058, 12059, 12097}) EXPECT_EQ(vocabulary.GetElement(id).isAttribute, 0) << id;
}

TEST(XmlLayoutAndPredictionElements, ConfirmationDataInTheDesignDocument) {
  const std::string design = GetDtdText(139, 12);
  EXPECT_NE(design.find("<!ELEMENT confirmationData (runData*)> \n<!ATTLIST confirmationData\n"
                        "\talpha CDATA #IMPLIED\n\tintervalBound CDATA #IMPLIED\n> \n"),
            std::string::npos);
  EXPECT_NE(design.find("<!ELEMENT factorData (codedValue*, actualValue*)> \n"), std::string::npos);
  // The coefficient and p-value of a term are attributes there, never declared.
  const Names coefficients = DeclaredElements(GetDtdText(417, 14));
  EXPECT_EQ(std::count(coefficients.begin(), coefficients.end(), "coefficient"), 0);
}

TEST(XmlLayoutAndPredictionElements, NoDocumentHasANamelessDeclaration) {
  for (const OoDtdTarget& target : GetDtdTargetTable()) {
    const std::string dtd = GetDtdText(target.rootId, target.documentType);
    EXPECT_EQ(dtd.find("<!ELEMENT  ("), std::string::npos) << target.documentName;
    EXPECT_EQ(dtd.find("\t\n"), std::string::npos) << target.documentName;  // an attribute without a name
  }
}

namespace {

// The ids of a few names, answered by the walk of the first lookups and by
// the index of the later ones, in a vocabulary built as the program's is.
TEST(XmlLayoutAndPredictionElements, WalkAndIndexAnswerTheSameIds) {
  struct Case {
    const char* name;
    std::vector<int> ids;
  };
  const std::vector<Case> cases = {
      {"headRow", {6, 14, 110}},
      {"dsnRow", {9, 20}},
      {"facName", {10369, 10815, 11780, 11794, 12036}},
      {"term", {232, 279, 644, 646, 648, 650, 652, 10934}},
      {"", {}},
      {"noSuchElementName", {}},
  };
  OoXmlVocabulary vocabulary(EVocabularyBuild::kNamesFirst);
  for (int round = 0; round * static_cast<int>(cases.size()) < 2 * OoXmlVocabulary::kLookupsBeforeIndex; ++round) {
    for (const Case& c : cases) EXPECT_EQ(vocabulary.FindIdsByName(c.name), c.ids) << c.name << " round " << round;
  }
  // An entry added after the index was made is found.
  vocabulary.InsertElement(30000, OoXmlElementDef("dsnRow", 0, 0, 0));
  EXPECT_EQ(vocabulary.FindIdsByName("dsnRow"), (std::vector<int>{9, 20, 30000}));
}

}  // namespace
