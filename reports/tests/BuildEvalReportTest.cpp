// The build evaluation report: header, aliases, generators, defining
// contrasts and word lengths, as the tab-delimited export writes them.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/evaluation/OoBuildAliasLists.h"
#include "analysis/regression/OoHouseDecomposition.h"
#include "analysis/regression/OoTermAliasLinks.h"
#include "analysis/regression/OoXRegressData.h"
#include "factors/vocabulary/DesignTypes.h"
#include "design/object/OoDesign.h"
#include "model/terms/ModelCodes.h"
#include "model/space/OoAnalysisTraits.h"
#include "model/terms/OoModelTerm.h"
#include "model/functions/OoUserModel.h"
#include "reports/evaluation/OoBuildEvalReport.h"
#include "reports/streams/OoDelimitedStream.h"
#include "testsupport/DesignBuilder.h"
#include "testsupport/MemoryOutput.h"
#include "xml/OoXmlStream.h"

namespace {

using TermList = std::vector<std::shared_ptr<OoRegressionTerm>>;

// Regression terms of the 2^(4-1) fraction D = ABC for the two-factor
// interaction model, with their alias links.
TermList HalfFractionTerms() {
  // Static storage keeps this empty response alive after the function returns, since its address
  // goes into the regression data that the returned terms come from.
  static const OoFloatArray kNoResponse;
  const char* names[] = {"A", "B", "C", "D", "AB", "AC", "AD", "BC", "BD", "CD"};
  arma::mat x(8, 11);
  for (int run = 0; run < 8; ++run) {
    // The three low bits of the run number give the levels of A, B and C, so eight runs cover
    // every combination. Run 3 is binary 011: a = 1, b = 1, c = -1 and d = -1. Because d = abc and
    // each square is 1, cd equals ab in each run, which is what makes AB and CD aliases.
    const double a = (run & 1) ? 1 : -1, b = (run & 2) ? 1 : -1, c = (run & 4) ? 1 : -1, d = a * b * c;
    // The order must follow names, with the intercept's column of ones put in front. Columns AB
    // and CD, AC and BD, AD and BC are identical pairs, so only eight of the eleven columns are
    // independent.
    const double row[] = {1, a, b, c, d, a * b, a * c, a * d, b * c, b * d, c * d};
    for (int k = 0; k < 11; ++k) x(run, k) = row[k];
  }
  auto data = std::make_shared<OoXRegressData>(&kNoResponse);
  data->X = OoColumnIndexedMatrix(x);
  data->terms.push_back(std::make_shared<OoRegressionTerm>(OoModelTerm::OfKind(kTermIntercept), 0, 1));
  // Term k takes matrix column k + 1 because column 0 belongs to the intercept; AB is names[4] and
  // so uses column 5.
  for (int k = 0; k < 10; ++k)
    data->terms.push_back(std::make_shared<OoRegressionTerm>(OoModelTerm(names[k]), k + 1, 1));
  // The steps build on each other: the columns are normalized, then decomposed, then the
  // decomposition is applied to the same data, and only then are the alias links made from it.
  data->NormalizeColumns();
  auto decomposition = CreateHouseDecomposition(data, false);
  ApplyHouseDecomposition(*decomposition, data);
  OoTermAliasLinks(data).LinkAliases();
  // Copying the shared pointers keeps the terms alive once the local data pointer is gone.
  return TermList(data->terms.begin(), data->terms.end());
}

// The factors are default-constructed and get no names here, yet the expected texts show the
// letters A, B, C and so on.
std::vector<OoFactorInfo> Factors(int n) { return std::vector<OoFactorInfo>(static_cast<std::size_t>(n)); }

using testsupport::HasLine;

std::vector<std::string> Lines(const std::string& text) { return testsupport::SplitReportLines(text); }

std::string WriteTab(OoReport& report) { return testsupport::WriteTabText(report); }

std::string WriteXml(OoReport& report) { return testsupport::WriteXmlText(report); }

// A missing line gives lines.size(), so the ASSERT_LT checks on the result stop a test before it
// indexes past the end.
std::size_t IndexOf(const std::vector<std::string>& lines, const std::string& line) {
  return static_cast<std::size_t>(std::find(lines.begin(), lines.end(), line) - lines.begin());
}

}  // namespace

TEST(OoBuildEvalReport, HalfFractionAliasesGeneratorAndContrast) {
  OoBuildEvalReport::Entry entry;
  entry.terms = HalfFractionTerms();
  entry.aliasOrderId = 2;
  // The first number is the generated factor and the rest form its word, counted from 1: 4 is D,
  // and 1, 2, 3 are ABC.
  entry.factorGenerators = {OoSortableArray<int>{4, 1, 2, 3}};   // D = ABC
  entry.definingContrasts = {OoSortableArray<int>{1, 2, 3, 4}};  // I = ABCD
  std::unique_ptr<OoBuildEvalReport> report(CreateBuildEvalReport(entry, Factors(4), "2FI", false));
  EXPECT_EQ(report->GetColumnWidthPrefIndex(), 14);
  EXPECT_EQ(report->GetAliasOrderLabel(), "2FI");

  const std::vector<std::string> lines = Lines(WriteTab(*report));
  EXPECT_TRUE(HasLine(lines, "             4 Factors: A, B, C, D"));
  EXPECT_TRUE(HasLine(lines, "             Design Matrix Evaluation for Factorial 2FI Model"));
  EXPECT_TRUE(HasLine(lines, "             Aliases above 2FI are not shown"));
  EXPECT_TRUE(HasLine(lines, "     Factorial Effects Aliases"));
  EXPECT_TRUE(HasLine(lines, "[Est. Terms]    Aliased Terms"));
  // Each pair shows up once, under the term that comes first in the model: AB stands before CD, so
  // the row is [AB].
  EXPECT_TRUE(HasLine(lines, "     [AB] = AB + CD"));
  EXPECT_TRUE(HasLine(lines, "     [AC] = AC + BD"));
  EXPECT_TRUE(HasLine(lines, "     [AD] = AD + BC"));
  EXPECT_TRUE(HasLine(lines, "     Factor Generator"));
  EXPECT_TRUE(HasLine(lines, "     D = ABC"));
  EXPECT_TRUE(HasLine(lines, "     Factorial Effects Defining Contrast"));
  EXPECT_TRUE(HasLine(lines, "     I = ABCD"));
  // Word lengths 1 to 4; only the one word of length 4.
  const std::size_t head = IndexOf(lines, "     Defining Contrast Word Lengths");
  ASSERT_LT(head + 2, lines.size());
  // The header runs up to the number of factors, here four.
  EXPECT_EQ(lines[head + 1], "1\t2\t3\t4");
  EXPECT_EQ(lines[head + 2], "0\t0\t0\t1");
  // No block generators: no block word lengths.
  EXPECT_FALSE(HasLine(lines, "     Block Word Lengths"));
}

TEST(OoBuildEvalReport, NoAliasesNegativeGeneratorsBlocksAndSeeText) {
  OoBuildEvalReport::Entry entry;
  entry.aliasOrderId = 100;  // Design Model
  entry.factorGenerators = {OoSortableArray<int>{5, 1, -2, 4}};
  // The second block is empty on purpose: it must print no row, while the third keeps its own
  // number, [3].
  entry.blockGenerators = {OoStringArray{"AB", "ABCDE", "CD"}, OoStringArray{}, OoStringArray{"AC", "-BDE"}};
  entry.groupGenerators = {"ABC"};
  entry.seeText = "Help";
  std::unique_ptr<OoBuildEvalReport> report(CreateBuildEvalReport(entry, Factors(5), "Main effects", false));
  const std::vector<std::string> lines = Lines(WriteTab(*report));
  EXPECT_TRUE(HasLine(lines, " No aliases found for Main effects Model"));
  EXPECT_TRUE(HasLine(lines, "             Aliases above Design Model are not shown"));
  EXPECT_TRUE(HasLine(lines, "     E = -ABD"));  // one minus, whichever element carries it
  EXPECT_TRUE(HasLine(lines, "     Block Generator - These Effects are lost to Blocks."));
  EXPECT_TRUE(HasLine(lines, "     [1] = AB"));  // the listing stops at the five-letter effect
  // The sign of -BDE becomes the joining minus, in place of the usual plus.
  EXPECT_TRUE(HasLine(lines, "     [3] = AC - BDE"));
  EXPECT_FALSE(HasLine(lines, "     [2] = "));
  EXPECT_TRUE(HasLine(lines, "     1 = ABC"));
  // Block word lengths of AB, ABCDE, CD, AC and -BDE: two of 2... and so on.
  const std::size_t head = IndexOf(lines, "     Block Word Lengths");
  ASSERT_LT(head + 2, lines.size());
  EXPECT_EQ(lines[head + 1], "1\t2\t3\t4\t5");
  // AB, CD and AC give three words of length 2, BDE gives one of length 3 with its minus not
  // counted, and ABCDE gives one of length 5. CD counts here although the listing above leaves it
  // out.
  EXPECT_EQ(lines[head + 2], "0\t3\t1\t0\t1");
  EXPECT_EQ(lines.back(), "See Help");

  // The XML rows still hold the five-letter effect, but not what follows it.
  const std::string xml = WriteXml(*report);
  EXPECT_NE(xml.find("ABCDE"), std::string::npos);
  // A bare search for CD would match inside ABCDE, so the effect is sought as a whole element text
  // and, next, as a whole quoted value.
  EXPECT_EQ(xml.find(">CD<"), std::string::npos);
  EXPECT_EQ(xml.find("\"CD\""), std::string::npos);
}

TEST(OoBuildEvalReport, MoreThan63ContrastsAreNotListed) {
  OoBuildEvalReport::Entry entry;
  // The 64 words are all the same; duplicates are neither merged nor dropped, so the length 6
  // column must show 64.
  for (int k = 0; k < 64; ++k) entry.definingContrasts.push_back(OoSortableArray<int>{1, 2, 3, 4, 5, 6});
  std::unique_ptr<OoBuildEvalReport> report(CreateBuildEvalReport(entry, Factors(8), "2FI", false));
  std::vector<std::string> lines = Lines(WriteTab(*report));
  EXPECT_TRUE(HasLine(lines, "There are greater than 63 defining contrasts, the list will not be printed"));
  EXPECT_FALSE(HasLine(lines, "     I = ABCDEF = ABCDEF"));
  const std::size_t head = IndexOf(lines, "     Defining Contrast Word Lengths");
  // Five lines follow the heading: header and counts for lengths 1 to 7, an empty row, then header
  // and counts for length 8.
  ASSERT_LT(head + 5, lines.size());
  EXPECT_EQ(lines[head + 1], "1\t2\t3\t4\t5\t6\t7");
  EXPECT_EQ(lines[head + 2], "0\t0\t0\t0\t0\t64\t0");
  EXPECT_EQ(lines[head + 4], "8");  // the second table after an empty row
  EXPECT_EQ(lines[head + 5], "0");

  entry.definingContrasts.pop_back();  // 63 are listed
  report.reset(CreateBuildEvalReport(entry, Factors(8), "2FI", false));
  lines = Lines(WriteTab(*report));
  EXPECT_FALSE(HasLine(lines, "There are greater than 63 defining contrasts, the list will not be printed"));
  // Seven words make a line of 69 characters and the eighth brings it to 78, the first length
  // above 75, so the line breaks there.
  EXPECT_TRUE(HasLine(lines, "     I = ABCDEF = ABCDEF = ABCDEF = ABCDEF = ABCDEF = ABCDEF = ABCDEF = ABCDEF"));
}

TEST(OoBasicEvalReport, WordLengthTablesHoldSevenLengths) {
  // The count is the number of lengths divided by seven, rounded up: 14 still fills two tables, 15
  // needs a third.
  EXPECT_EQ(OoBasicEvalReport::WordLengthBlockCount(7), 1);
  EXPECT_EQ(OoBasicEvalReport::WordLengthBlockCount(8), 2);
  EXPECT_EQ(OoBasicEvalReport::WordLengthBlockCount(14), 2);
  EXPECT_EQ(OoBasicEvalReport::WordLengthBlockCount(15), 3);
}

TEST(OoBuildEvalReport, LongFactorListAndTitleWrap) {
  OoBuildEvalReport::Entry entry;
  std::unique_ptr<OoBuildEvalReport> report(
      CreateBuildEvalReport(entry, Factors(30), "Model With A Long Name Beyond The Seventy Fifth Column", false));
  const std::vector<std::string> lines = Lines(WriteTab(*report));
  // 24 characters, then three per factor: longer than 75 after the 18th (S).
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[0], "             30 Factors: A, B, C, D, E, F, G, H, J, K, L, M, N, O, P, Q, R, S,");
  EXPECT_EQ(lines[1].substr(0, 16), "              T,");
  const std::string title =
      "             Design Matrix Evaluation for Factorial Model With A Long Name Beyond The Seventy Fifth Column "
      "Model";
  // The break falls on the first space at or after index 75. That is index 81, just behind
  // "Beyond", so the first line is 81 characters long; the space is dropped and the rest, from
  // "The", gets the 13-space indent again.
  const std::size_t space = title.find(' ', 75);
  EXPECT_TRUE(HasLine(lines, title.substr(0, space)));
  EXPECT_TRUE(HasLine(lines, "             " + title.substr(space + 1)));
}

TEST(OoBuildEvalReport, EntryOfABuildEvaluation) {
  // The 2^(4-1) fraction D = ABC built from its runs, its 2FI model checked
  // against the design model through four-factor interactions: AB = CD,
  // AC = BD, AD = BC; the generator D = ABC and the contrast I = ABCD come
  // from the fraction structure, the alias degree 3 is the default's.
  OoDesign design;
  std::vector<std::vector<double>> rows;
  for (int run = 0; run < 8; ++run) {
    const double a = (run & 1) ? 1 : -1, b = (run & 2) ? 1 : -1, c = (run & 4) ? 1 : -1;
    rows.push_back({a, b, c, a * b * c});
  }
  testsupport::DesignBuilder(design).Type(kDesignTwoLevelFactorial).Rows(rows).Build();
  std::shared_ptr<OoAnalysisTraits> traits = design.MakeAnalysisTraits(kModelKindFactorial, -1);
  // The design model is set on the traits before they are handed to the design. It holds BC, BD
  // and CD, which the user model below lacks, so they can appear as aliases of its terms.
  traits->SetDesignModel(OoUserModel("Intercept A B C D AB AC AD BC BD CD ABC ABD ACD BCD ABCD"));
  design.SetAnalysisTraits(traits);
  // These eight terms are as many as eight runs can estimate.
  design.SetUserModel(OoUserModel("Intercept A B C D AB AC AD"));
  // The mask 0b111 has the bits of the first three factors set, matching the word ABC that
  // generates D.
  const OoBuildAliasLists lists(&design, {}, {}, {0b111}, {}, 0, 3, 1, "");

  const OoBuildEvalReport::Entry entry = MakeBuildEvalEntry(lists);
  EXPECT_EQ(entry.aliasOrderId, 3);
  std::unique_ptr<OoBuildEvalReport> report(CreateBuildEvalReport(entry, Factors(4), "2FI", false));
  // The label follows the entry's alias order, not the model name "2FI" passed to the report.
  EXPECT_EQ(report->GetAliasOrderLabel(), "3FI");
  const std::vector<std::string> lines = Lines(WriteTab(*report));
  EXPECT_TRUE(HasLine(lines, "     [AB] = AB + CD"));
  EXPECT_TRUE(HasLine(lines, "     [AC] = AC + BD"));
  EXPECT_TRUE(HasLine(lines, "     [AD] = AD + BC"));
  EXPECT_TRUE(HasLine(lines, "     D = ABC"));
  EXPECT_TRUE(HasLine(lines, "     I = ABCD"));
}
