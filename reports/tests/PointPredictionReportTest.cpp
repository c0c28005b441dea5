// The point prediction and confirmation reports over a fitted face-centred
// central composite design, as the tab-delimited and XML exports write them.
// Reference values from R:
//   A <- c(-1, 1, -1, 1, -1, 1, 0, 0, 0, 0, 0); B <- c(-1, -1, 1, 1, 0, 0, -1, 1, 0, 0, 0)
//   y <- c(72, 72, 72, 72, 62, 62, 62, 62, 52, 53, 51)
//   fit <- lm(y ~ A + B + I(A*B) + I(A^2) + I(B^2))         # sigma^2 = 0.4 on 5 df
//   predict(fit, data.frame(A = 0.4, B = 0.2), se.fit = TRUE, interval = "confidence")
//   predict(fit, data.frame(A = 0.4, B = 0.2), interval = "prediction")
#include "reports/optimization/OoPointPredictionReport.h"

#include "analysis/response/OoAnalysisData.h"
#include "factors/vocabulary/DesignTypes.h"
#include "design/object/OoDesign.h"
#include "document/study/OoDocument.h"
#include "factors/response/OoResponse.h"
#include "factors/response/OoTransform.h"
#include "foundation/values/OoValue.h"
#include "factors/factor/OoFactorSettings.h"
#include "model/terms/ModelCodes.h"
#include "model/space/OoAnalysisTraits.h"
#include "model/functions/OoUserModel.h"
#include "preferences/groups/OoMathPrefs.h"
#include "design/tables/OoConfirmationDataTable.h"
#include "reports/optimization/PredictionSetup.h"
#include "testsupport/DesignBuilder.h"
#include "testsupport/MainFrameRecorder.h"
#include "testsupport/MemoryOutput.h"
#include "testsupport/MessageBoxRecorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Cells = std::vector<std::string>;
using testsupport::DesignBuilder;

std::vector<Cells> TabRows(OoReport& report) {
  std::vector<Cells> rows;
  for (const std::string& line : testsupport::SplitReportLines(testsupport::WriteTabText(report))) {
    Cells cells;
    std::istringstream in(line);
    for (std::string cell; std::getline(in, cell, '\t');) cells.push_back(cell);
    rows.push_back(cells);
  }
  return rows;
}

// The position of the first row whose first cell starts with the text; -1 when none.
int RowIndexOf(const std::vector<Cells>& rows, const std::string& first) {
  for (std::size_t r = 0; r < rows.size(); ++r)
    if (!rows[r].empty() && rows[r][0].rfind(first, 0) == 0) return static_cast<int>(r);
  return -1;
}

Cells RowOf(const std::vector<Cells>& rows, const std::string& first) {
  const int r = RowIndexOf(rows, first);
  return r < 0 ? Cells{} : rows[static_cast<std::size_t>(r)];
}

double Number(const Cells& row, std::size_t i) { return i < row.size() ? std::stod(row[i]) : -1e300; }

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

bool AnyCell(const std::vector<Cells>& rows, const std::string& text) {
  for (const Cells& row : rows)
    for (const std::string& cell : row)
      if (cell == text) return true;
  return false;
}

class PointPredictionReportTest : public ::testing::Test {
 protected:
  PointPredictionReportTest() {
    m_savedBound = GetMathPrefs().GetValue(OoMathPrefs::kIntervalBound);
    m_savedMode = GetResponseScaleMode();
  }
  ~PointPredictionReportTest() override {
    GetMathPrefs().SetValue(OoMathPrefs::kIntervalBound, m_savedBound);
    SetResponseScaleMode(m_savedMode);
  }

  // The face-centred design in A and B with y = 52 + 10A^2 + 10B^2 at the
  // outer runs and 52, 53, 51 at the centre, fitted with the full quadratic;
  // transform is given to the response before the fit.
  void BuildFittedDesign(int transformKind = kTransformNone) {
    OoDesign& design = m_document.GetDesign();
    DesignBuilder(design)
        .Study(kStudyResponseSurface)
        .Type(kDesignCentralComposite)
        .Numeric(2)
        .Responses(1)
        .Rows({{-1, -1}, {1, -1}, {-1, 1}, {1, 1}, {-1, 0}, {1, 0}, {0, -1}, {0, 1}, {0, 0}, {0, 0}, {0, 0}})
        .ResponseValues(0, {72, 72, 72, 72, 62, 62, 62, 62, 52, 53, 51})
        .Build();
    design.SetAnalysisTraits(design.MakeAnalysisTraits(kModelKindPolynomial, -1));
    OoResponse& response = *design.GetResponse(0);
    response.name = "Y";
    response.SetAnalysisTraits(*design.GetAnalysisTraits());
    if (transformKind != kTransformNone) {
      OoTransform t;
      MakeTransform(t, transformKind, false, 0.0, 0.0);
      response.SetTransform(t);
    }
    response.SetModel(OoUserModel("Intercept A B AB A^2 B^2"));
    design.PrepareAllAnalyses();
    m_document.RebuildAnalyses(false, false);
    design.InitFactorSettings(m_settings);
    m_settings.SetLevels(OoFloatArray{0.4, 0.2});
  }

  // 53.5, 54.5 and 55 observed at the settings, as the confirmation view stores them.
  void StoreConfirmationRuns() {
    OoDesign& design = m_document.GetDesign();
    design.SyncConfirmationResponses();
    OoConfirmationDataTable& table = *design.GetConfirmationTable();
    table.SetRowCount(3);
    table.SelectPoint(m_settings);
    const double values[] = {53.5, 54.5, 55.0};
    for (int r = 0; r < 3; ++r) table.SetCell(0, r, OoValue(values[r]));
    table.StoreCurrentData();
  }

  std::unique_ptr<OoPointPredictionReport> Prediction(bool cpk = false) {
    return CreatePointPredictionReport(m_document.GetDesign(), m_document.GetAnalyses(), m_settings, m_setup, cpk);
  }
  std::unique_ptr<OoConfirmationReport> Confirmation() {
    return CreateConfirmationReport(m_document.GetDesign(), m_document.GetAnalyses(), m_settings, m_setup);
  }

  testsupport::MainFrameRecorder m_frame;
  testsupport::MessageBoxRecorder m_boxes;
  OoDocument m_document;
  OoFactorSettings m_settings;
  PredictionSetup m_setup;
  OoValue m_savedBound;
  int m_savedMode = 1;
};

}  // namespace

TEST_F(PointPredictionReportTest, PredictionAtAPointAgainstPredictLm) {
  BuildFittedDesign();
  GetMathPrefs().SetValue(OoMathPrefs::kIntervalBound, OoValue("Two-sided"));
  auto report = Prediction();
  const std::vector<Cells> rows = TabRows(*report);
  const Cells y = RowOf(rows, "Y");
  // Response, Mean, Median, Observed, Std Dev, SE Mean, CI low, CI high, TI low, TI high.
  ASSERT_GE(y.size(), 8U) << testsupport::WriteTabText(*report);
  EXPECT_NEAR(Number(y, 1), 54.0, 1e-4);      // fit: 54
  EXPECT_NEAR(Number(y, 2), 54.0, 1e-4);      // no transformation: the median is the mean
  EXPECT_EQ(y[3], "-");                       // not a design run
  EXPECT_NEAR(Number(y, 4), 0.632456, 1e-5);  // sqrt(0.4)
  EXPECT_NEAR(Number(y, 5), 0.3126, 1e-4);    // se.fit
  EXPECT_NEAR(Number(y, 6), 53.1964, 1e-4);   // lwr, confidence
  EXPECT_NEAR(Number(y, 7), 54.8036, 1e-4);   // upr, confidence
  // The headings name the confidence.
  EXPECT_TRUE(AnyCell(rows, "95% CI low"));
  EXPECT_TRUE(AnyCell(rows, "Observed"));
  EXPECT_EQ(RowIndexOf(rows, "*** WARNING"), -1);
}

TEST_F(PointPredictionReportTest, ConfirmationRunsAgainstPredictLm) {
  BuildFittedDesign();
  GetMathPrefs().SetValue(OoMathPrefs::kIntervalBound, OoValue("Two-sided"));
  // R, one future run: se.pred = sqrt(0.4 + 0.3126^2) = 0.7055, PI 52.1865 to
  // 55.8135 (predict(fit, ..., interval = "prediction")).
  {
    auto report = Confirmation();
    const Cells y = RowOf(TabRows(*report), "Y");
    ASSERT_GE(y.size(), 10U);
    EXPECT_EQ(y[5], "1");
    EXPECT_NEAR(Number(y, 6), 0.7055, 1e-4);
    EXPECT_NEAR(Number(y, 7), 52.1865, 1e-4);
    EXPECT_EQ(y[8], "");  // no confirmation data at the point
    EXPECT_NEAR(Number(y, 9), 55.8135, 1e-4);
  }
  // The mean of three runs: se = sqrt(0.4 / 3 + 0.3126^2) = 0.4807, and
  // 54 -/+ qt(0.975, 5) * 0.4807 = 52.7643 to 55.2357.
  StoreConfirmationRuns();
  auto report = Confirmation();
  const std::vector<Cells> rows = TabRows(*report);
  const Cells y = RowOf(rows, "Y");
  ASSERT_GE(y.size(), 10U) << testsupport::WriteTabText(*report);
  EXPECT_EQ(y[5], "3");
  EXPECT_NEAR(Number(y, 6), 0.4807, 1e-4);
  EXPECT_NEAR(Number(y, 7), 52.7643, 1e-4);
  EXPECT_NEAR(Number(y, 8), 54.3333, 1e-4);  // (53.5 + 54.5 + 55) / 3
  EXPECT_NEAR(Number(y, 9), 55.2357, 1e-4);
  EXPECT_TRUE(AnyCell(rows, "Confirmation Report"));
  EXPECT_TRUE(AnyCell(rows, "Two-sided"));
  EXPECT_TRUE(AnyCell(rows, "95%"));
  EXPECT_TRUE(AnyCell(rows, "95% PI low"));
}

TEST_F(PointPredictionReportTest, ALowerBoundLeavesTheHighEndsEmpty) {
  BuildFittedDesign();
  GetMathPrefs().SetValue(OoMathPrefs::kIntervalBound, OoValue("Low"));
  auto prediction = Prediction();
  const Cells y = RowOf(TabRows(*prediction), "Y");
  ASSERT_GE(y.size(), 9U);
  EXPECT_FALSE(y[6].empty());  // CI low
  EXPECT_TRUE(y[7].empty());   // CI high
  EXPECT_FALSE(y[8].empty());  // TI low
  EXPECT_TRUE(y.size() < 10U || y[9].empty());

  auto confirmation = Confirmation();
  const std::vector<Cells> rows = TabRows(*confirmation);
  EXPECT_TRUE(AnyCell(rows, "Lower"));
  EXPECT_TRUE(AnyCell(rows, " Bound"));
  const Cells c = RowOf(rows, "Y");
  ASSERT_GE(c.size(), 8U);
  EXPECT_FALSE(c[7].empty());  // PI low
  EXPECT_TRUE(c.size() < 10U || c[9].empty());
}

TEST_F(PointPredictionReportTest, AFeasiblePointOutsideTheRangesWarnsWithoutTheEmptyRow) {
  BuildFittedDesign();
  std::vector<Cells> rows = TabRows(*Prediction());
  int y = RowIndexOf(rows, "Y");
  ASSERT_GE(y, 0);
  // Inside: an empty row after the table, then the notes' empty line.
  ASSERT_GT(rows.size(), static_cast<std::size_t>(y + 3));
  EXPECT_TRUE(rows[static_cast<std::size_t>(y + 1)].empty());
  EXPECT_TRUE(rows[static_cast<std::size_t>(y + 2)].empty());

  // 1.0002 coded lies within 3e-4 of the range; 1.5 does not.
  m_settings.SetLevels(OoFloatArray{1.0002, 0.0});
  EXPECT_EQ(RowIndexOf(TabRows(*Prediction()), "*** WARNING"), -1);
  m_settings.SetLevels(OoFloatArray{1.5, 0.0});
  rows = TabRows(*Prediction());
  EXPECT_GE(RowIndexOf(rows, "*** WARNING - One or more factor value(s) is outside of the design space."), 0);
  y = RowIndexOf(rows, "Y");
  ASSERT_GT(rows.size(), static_cast<std::size_t>(y + 2));
  EXPECT_TRUE(rows[static_cast<std::size_t>(y + 1)].empty());
  EXPECT_FALSE(rows[static_cast<std::size_t>(y + 2)].empty());  // the first note line
}

TEST_F(PointPredictionReportTest, TheXmlFormHasNoNotesNoObservedAndAttributesForTheRunAndProportion) {
  BuildFittedDesign();
  GetMathPrefs().SetValue(OoMathPrefs::kIntervalBound, OoValue("Two-sided"));
  // The settings on run 1 (-1, -1).
  m_settings.SetLevels(OoFloatArray{-1.0, -1.0});
  m_settings.SetSelectedRun(1);
  auto report = Prediction();
  const std::string xml = testsupport::WriteXmlText(*report);
  EXPECT_TRUE(Contains(xml, "<pointPrediction")) << xml;
  EXPECT_FALSE(Contains(xml, "Observed"));
  EXPECT_FALSE(Contains(xml, "Predicted"));
  EXPECT_FALSE(Contains(xml, "See help"));
  const std::size_t head = xml.find("<resHead");
  ASSERT_NE(head, std::string::npos);
  const std::string tag = xml.substr(head, xml.find('>', head) - head);
  EXPECT_TRUE(Contains(tag, "run=\"1\"")) << tag;
  EXPECT_TRUE(Contains(tag, "tiPopulation=\"0.99\"")) << tag;
  // The observed value of the run.
  EXPECT_TRUE(Contains(xml, "observed=\"72\"")) << xml;

  // On the tab form the run labels the table.
  const std::vector<Cells> rows = TabRows(*report);
  EXPECT_TRUE(AnyCell(rows, " Run 1"));
  EXPECT_NEAR(Number(RowOf(rows, "Y"), 3), 72.0, 1e-12);
}

// Run and standard order differ: row 0 (-1, -1; y = 72, a verification
// run) is run 5, row 4 (-1, 0; y = 62) run 1. With the settings on run 5 the
// report reads that run's row: its flag and its observed 72.
TEST_F(PointPredictionReportTest, TheSelectedRunIsReadFromItsOwnRow) {
  BuildFittedDesign();
  OoDesign& design = m_document.GetDesign();
  design.SetRunOrder(0, 4);
  design.SetRunOrder(4, 0);
  design.GetRun(0).rowStatus = kRowVerification;
  m_settings.SetLevels(OoFloatArray{-1.0, -1.0});
  m_settings.SetSelectedRun(5);
  auto report = Prediction();
  const std::string xml = testsupport::WriteXmlText(*report);
  EXPECT_TRUE(Contains(xml, "observed=\"72\"")) << xml;
  const std::vector<Cells> rows = TabRows(*report);
  EXPECT_TRUE(AnyCell(rows, "Verification Run 5"));
  EXPECT_NEAR(Number(RowOf(rows, "Y"), 3), 72.0, 1e-12);
}

TEST_F(PointPredictionReportTest, ATransformedResponseOnTheOriginalScaleHasNoStandardErrors) {
  BuildFittedDesign(kTransformSquareRoot);
  SetResponseScaleMode(1);
  auto report = Confirmation();
  const std::vector<Cells> rows = TabRows(*report);
  const Cells y = RowOf(rows, "Y");
  ASSERT_GE(y.size(), 7U) << testsupport::WriteTabText(*report);
  EXPECT_EQ(y[6], "N/A");
  const std::string text = testsupport::WriteTabText(*report);
  EXPECT_TRUE(Contains(text, "Standard error (SE) not calculated on original scale. See help for details."));
  EXPECT_TRUE(Contains(text, "For transformed responses the data mean is calculated on the transformed scale."));

  // On the transformed scale the errors are there and the two notes are not.
  SetResponseScaleMode(0);
  const std::string transformed = testsupport::WriteTabText(*report);
  EXPECT_FALSE(Contains(transformed, "Standard error (SE) not calculated"));
  EXPECT_FALSE(Contains(transformed, "the data mean is calculated"));
  EXPECT_FALSE(AnyCell(TabRows(*report), "N/A"));
}

TEST_F(PointPredictionReportTest, AllCategoricFactorsHaveNoStandardDeviationHeading) {
  OoDesign& design = m_document.GetDesign();
  DesignBuilder(design).Categoric(2, 3).Responses(1).Runs(9).Build();
  design.InitFactorSettings(m_settings);
  auto report = Prediction();
  const std::vector<Cells> rows = TabRows(*report);
  const Cells head = RowOf(rows, "Factor");
  ASSERT_FALSE(head.empty()) << testsupport::WriteTabText(*report);
  EXPECT_EQ(std::count(head.begin(), head.end(), "Std. Dev."), 0);
  EXPECT_EQ(std::count(head.begin(), head.end(), "Coding"), 1);
  EXPECT_FALSE(AnyCell(rows, "Actual"));
  // The response is not analysed.
  EXPECT_TRUE(AnyCell(rows, "not analyzed"));
}
