#pragma once
// OoAnovaHighlightsReport: the annotated ANOVA report: the sections of the
// ANOVA report with explanatory paragraphs between them (what the model,
// curvature and lack-of-fit tests, the R-squared values, the adequate
// precision and the term p-values mean for this fit, how to read the two
// equations, and what to do next). The paragraph builders are free functions
// that the mixed-model report shares.
#include "reports/analysis/OoBasicAnovaReport.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

class OoAnovaHighlightsReport : public OoBasicAnovaReport {
 public:
  OoAnovaHighlightsReport(std::shared_ptr<AnovaResults> results, OoDesign* design,
                          std::shared_ptr<AnovaResults> unadjusted);

  void Write(OoExportStream& stream, const OoRect& range) override;
  void WriteCodedEquation() override;
  void WriteActualEquation(bool real) override;

  const std::string& GetSignificantTerms() const { return m_significantTerms; }

 private:
  bool RedText() const { return m_results->leverageFailure != 0; }
  void WriteTwoWaysParagraph();
  void WriteTestParagraphs(double alpha);

  std::string m_significantTerms;
};

std::unique_ptr<OoAnovaHighlightsReport> CreateAnovaHighlightsReport(std::shared_ptr<AnovaResults> results,
                                                                     OoDesign* design,
                                                                     std::shared_ptr<AnovaResults> unadjusted);

// The model terms with p strictly below the significance threshold, joined by
// ", " (powers as superscript markup); empty without residual df. With reml
// the terms' own F tests are used, else F = (SS / df) / residual mean square.
std::string ListSignificantTerms(const OoRegressionTermList& terms, const OoSumSquares& residual, bool reml);
std::pair<std::string, std::string> AnovaNoteModelF(double f, double p);
std::vector<std::string> AnovaNoteTermPValues(const std::string& terms, const std::string& caption);
std::vector<std::string> AnovaNotePredRSquared(double predicted, double adjusted);
std::vector<std::string> AnovaNoteCodedEquation();
std::vector<std::string> AnovaNoteActualEquation();
std::vector<std::string> AnovaNoteNextSteps();
