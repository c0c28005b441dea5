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
// With linearMixtureName (a mixture's), a linear-mixture row is listed under
// that name in place of the linear blending terms it tests together.
std::string ListSignificantTerms(const OoRegressionTermList& terms, const OoSumSquares& residual, bool reml,
                                 const std::string& linearMixtureName = std::string());
std::pair<std::string, std::string> AnovaNoteModelF(double f, double p);
std::vector<std::string> AnovaNoteTermPValues(const std::string& terms, const std::string& caption);
std::vector<std::string> AnovaNotePredRSquared(double predicted, double adjusted);
// The paragraph under the coded equation: of factors coded -1 to +1, without
// arguments; with words, the one that fits the study (components, categoric
// contrasts), the same for numeric factors alone.
std::vector<std::string> AnovaNoteCodedEquation();
std::vector<std::string> AnovaNoteCodedEquation(const OoEquationWords& words);
// The paragraph under the actual equation: of factors, without arguments;
// with words of a study with components, of components in real (real) or
// actual units.
std::vector<std::string> AnovaNoteActualEquation();
std::vector<std::string> AnovaNoteActualEquation(const OoEquationWords& words, bool real);
std::vector<std::string> AnovaNoteNextSteps();
