// The fitted model of a study of two multi-level categoric factors, saved by
// the built program: the file holds every coefficient of every term, one per
// contrast, and the saved equation predicts the cell means of the fit.
#include "design/object/OoDesign.h"
#include "document/files/OoFileName.h"
#include "document/files/XmlDesignDocument.h"
#include "factors/response/OoResponse.h"
#include "factors/vocabulary/DesignTypes.h"
#include "testsupport/DesignBuilder.h"
#include "ui/shell/tests/ProgramFixture.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace {

using program_test::ProgramTest;

std::string Line(const std::string& command, const std::string& stringArg = "", int integerArg = -1) {
  std::string line = "<scriptLine command=\"" + command + "\"";
  if (!stringArg.empty()) line += " stringArg=\"" + stringArg + "\"";
  if (integerArg >= 0) line += " integerArg=\"" + std::to_string(integerArg) + "\"";
  return line + "/>\n";
}

// Cell means by hand: 10 + the effect of A's level + the effect of B's, and
// in the second case an interaction of its own in each cell.
constexpr double kEffectsA[] = {0.0, 3.0, -1.0};
constexpr double kEffectsB[] = {0.0, 2.0, 5.0, -4.0};
constexpr double kInteraction[3][4] = {{1.5, -2.0, 0.0, 4.0}, {-3.0, 0.5, 2.5, -1.0}, {0.0, 6.0, -2.5, 1.0}};

double CellMean(int a, int b, bool interacting) {
  return 10.0 + kEffectsA[a] + kEffectsB[b] + (interacting ? kInteraction[a][b] : 0.0);
}

// The nominal (sum-to-zero) contrasts of level k of a factor of levels
// levels: the unit vector of k below the last level, all -1 at the last.
std::vector<double> NominalContrasts(int k, int levels) {
  std::vector<double> row(static_cast<std::size_t>(levels - 1), k == levels - 1 ? -1.0 : 0.0);
  if (k < levels - 1) row[static_cast<std::size_t>(k)] = 1.0;
  return row;
}

double Dot(const std::vector<double>& x, const std::vector<double>& y) {
  double sum = 0.0;
  for (std::size_t i = 0; i < x.size(); ++i) sum += x[i] * y[i];
  return sum;
}

// The model's equation read from the file: the intercept, A's coefficients
// by A's contrasts, B's by B's, and AB's by the products of the two, A's
// contrast column varying fastest (as R orders them).
double SavedPrediction(const std::map<std::string, std::vector<double>>& coefficients, int a, int b) {
  const std::vector<double> ca = NominalContrasts(a, 3);
  const std::vector<double> cb = NominalContrasts(b, 4);
  std::vector<double> products;
  for (const double y : cb)
    for (const double x : ca) products.push_back(x * y);
  return coefficients.at("Intercept")[0] + Dot(ca, coefficients.at("A")) + Dot(cb, coefficients.at("B")) +
         Dot(products, coefficients.at("AB"));
}

}  // namespace

class CategoricModelFileTest : public ProgramTest, public ::testing::WithParamInterface<bool> {};

TEST_P(CategoricModelFileTest, SavedModelOfCategoricFactorsPredictsTheCellMeans) {
  const bool interacting = GetParam();
  // A (3 levels) x B (4 levels), each cell twice at its mean +- 0.5.
  std::vector<std::vector<double>> rows;
  std::vector<double> values;
  for (int copy = 0; copy < 2; ++copy)
    for (int a = 0; a < 3; ++a)
      for (int b = 0; b < 4; ++b) {
        rows.push_back({static_cast<double>(a), static_cast<double>(b)});
        values.push_back(CellMean(a, b, interacting) + (copy == 0 ? 0.5 : -0.5));
      }
  OoDesign design;
  testsupport::DesignBuilder(design)
      .Study(kStudyFactorial)
      .Type(kDesignFullFactorial)
      .Categoric(1, 3)
      .Categoric(1, 4)
      .Responses(1)
      .Rows(rows)
      .ResponseValues(0, values)
      .Build();
  design.GetResponse(0)->SetName("Y");
  ASSERT_TRUE(SaveXmlDocument(design, OoFileName(PathOf("cells.vqpx").string())));
  WriteScript("fit.xml",
              Line("OpenDesignFile", "cells.vqpx") + Line("SetResponseModel", "A+B+AB") +
                  Line("ResponseAnalysisSelectionType", "Manual") + Line("AnalyzeResponse", "", 1) +
                  Line("ExportDesign", "fitted.vqpx") + Line("EndSession"),
              "stopOnError=\"true\"");
  const testsupport::ProgramRun run = Vq10({"-ut", "fit.xml"});
  ASSERT_EQ(run.exitStatus, 0) << run.err << ReadFile("script.log");
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_file(PathOf("fitted.vqpx").c_str(), pugi::parse_default | pugi::parse_doctype));
  // The coefficients of each term in file order, one per contrast column.
  std::map<std::string, std::vector<double>> coefficients;
  for (const pugi::xpath_node& node : doc.select_nodes("//compModel/equationTerm[@coef]"))
    coefficients[node.node().attribute("term").value()].push_back(node.node().attribute("coef").as_double(NAN));
  ASSERT_EQ(coefficients["Intercept"].size(), 1u);
  ASSERT_EQ(coefficients["A"].size(), 2u);
  ASSERT_EQ(coefficients["B"].size(), 3u);
  ASSERT_EQ(coefficients["AB"].size(), 6u);
  EXPECT_EQ(doc.select_nodes("//compModel/equationTerm[@coef]").size(), 12u);
  // Additive cell means give 0; the interacting ones the coefficients of R's
  // fit, lm(y ~ A*B, contrasts = list(A = "contr.sum", B = "contr.sum")):
  // A1:B1, A2:B1, A1:B2, A2:B2, A1:B3, A2:B3.
  const std::vector<double> interaction =
      interacting ? std::vector<double>{1.708333333333338,  -1.666666666666670, -3.791666666666668,
                                        -0.166666666666666, -0.291666666666670, 3.333333333333335}
                  : std::vector<double>(6, 0.0);
  for (std::size_t i = 0; i < interaction.size(); ++i) EXPECT_NEAR(coefficients["AB"][i], interaction[i], 1e-9) << i;
  for (int a = 0; a < 3; ++a)
    for (int b = 0; b < 4; ++b)
      EXPECT_NEAR(SavedPrediction(coefficients, a, b), CellMean(a, b, interacting), 1e-9)
          << "A level " << a << ", B level " << b;
}

INSTANTIATE_TEST_SUITE_P(CellMeans, CategoricModelFileTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? std::string("Interacting") : std::string("Additive");
                         });
