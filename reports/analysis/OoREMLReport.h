#pragma once
// OoREMLReport: the ANOVA report of a response fitted as a mixed model, by
// REML or by ML (split-plot designs and other designs with restricted
// randomisation). It writes the response heading, the method titles, the
// convergence state of the variance-component estimation, the Type III tests
// of the fixed effects in their whole-plot and subplot groups (Kenward-Roger F
// tests for REML, likelihood-ratio chi-square tests for ML), the variance
// components with their confidence intervals, the likelihood-based fit
// statistics, the coefficients, the footnotes and the final equations; the
// annotated form adds the explanatory paragraphs of the annotated ANOVA report.
//
// Construction completes the missing p-values of the fixed-effect terms in
// the shared REML data; every write reads the stored state afresh.
#include "numerics/OoFTest.h"
#include "reports/analysis/OoBasicAnovaReport.h"

#include <map>
#include <memory>
#include <string>
#include <utility>

class OoREMLData;
struct OoRandomTerm;

class OoREMLReport : public OoBasicAnovaReport {
 public:
  // Group-test keys.
  static constexpr int kSubplotGroup = 0;
  static constexpr int kWholePlotGroup = 1;

  // results must hold REML regression data (std::invalid_argument otherwise).
  OoREMLReport(std::shared_ptr<AnovaResults> results, OoDesign* design, bool annotated);

  void Write(OoExportStream& stream, const OoRect& range) override;
  int GetColumnWidthPrefIndex() const override { return 1; }
  bool IsREMLReport() const override { return true; }
  void WriteCodedEquation() override;
  void WriteActualEquation(bool real) override;

  bool IsPerfectFit() const { return m_perfectFit; }
  bool AreGroupsAliased() const { return m_groupsAliased; }
  int GetGroupCount() const { return m_groupCount; }
  const std::string& GetSignificantTerms() const { return m_significantTerms; }
  // The group test of the key; an absent key is inserted with F and p missing.
  const OoFTest& GetGroupTest(int key) { return m_groupTests[key]; }
  // Whether the group tests hold the key with a numerator df above 0.
  bool HasGroupTerms(int key) const;

 private:
  void WriteMixedModelAnalysis(OoREMLData& data);
  void WriteConvergence(const OoREMLData& data);
  void WriteFixedEffects(const OoREMLData& data);
  void WriteVarianceComponents(const OoREMLData& data, bool fixedNotes);
  void WriteComponentRow(const OoRandomTerm& term, double alpha);
  void WriteLikelihoodStatistics(OoREMLData& data);
  void WriteStatisticRow(const std::string& label, int item, double value, const std::string& rightLabel, int rightItem,
                         double rightValue);
  void WriteGroupFTests(const OoRegressionTermList& terms, bool wholePlot);
  void WriteGroupChiSquareTests(const OoREMLData& data, bool wholePlot);
  void WriteCoefficients(const OoREMLData& data);
  void WriteTermCoefficients(const OoRegressionTerm& term, int index);
  // Two blanks and the term's name (the mixture label for a linear mixture
  // term), with the aliased-with-groups mark of a whole-plot term whose
  // column count plus 1 reaches the group count.
  std::string TermRowName(const OoRegressionTerm& term, bool wholePlot);
  // "Not defined" and the numerical-issues mark.
  std::string NotDefinedNote();

  std::shared_ptr<OoREMLData> m_data;
  bool m_annotated = false;
  bool m_perfectFit = true;
  bool m_groupsAliased = false;
  int m_groupCount = 0;
  std::map<int, OoFTest> m_groupTests;
  std::string m_significantTerms;
};

// The report of the analysis' mixed-model results; the caller owns it.
std::unique_ptr<OoREMLReport> CreateREMLReport(std::shared_ptr<AnovaResults> results, OoDesign* design, bool annotated);

// The chi-square interval of a residual variance v with standard error s at
// the significance level a: d = 2 (v / s)^2 degrees of freedom, limits
// d v / q(1 - a/2) and d v / q(a/2) with q the chi-square quantile with d df.
// A zero or missing quantile leaves its limit missing; both are missing when
// v or s is missing or s is not above 0.
std::pair<double, double> ResidualVarianceInterval(double v, double s, double a);
