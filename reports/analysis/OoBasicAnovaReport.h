#pragma once
// OoBasicAnovaReport: the ANOVA report of an analysed response: the response
// header, the analysis-of-variance table (with the comparison of the
// curvature-adjusted and unadjusted models when a factorial design has centre
// points), the fit statistics, the coefficient estimates and the final
// equations or treatment means. The base holds the data and writes every
// section, so the mixed-model and annotated reports reuse the writers;
// OoAnovaReport writes the report of a design with factors, and
// OoSimpleSampleReport that of a design without factors (a simple sample).
//
// The report reads its results afresh at every write, so it may be written
// several times (to measure, to hit-test, to export); the results must not
// change in between.
#include "analysis/response/AnovaResults.h"
#include "foundation/values/OoColor.h"
#include "foundation/values/OoFormat.h"
#include "reports/evaluation/OoAliasList.h"
#include "reports/streams/OoFootnoteList.h"
#include "reports/streams/OoReport.h"

#include <memory>
#include <string>
#include <vector>

class OoDesign;
class OoRegressionTerm;
class OoResponse;
struct OoTransform;

// What the equations of a study are written in: the coding of its
// components in the coded equation (kCodingLPseudo, kCodingUPseudo,
// kCodingReal or kCodingActual; -1 without components), and whether it has
// numeric and categoric factors.
struct OoEquationWords {
  int componentCoding = -1;
  bool numeric = false;
  bool categoric = false;
};

class OoBasicAnovaReport : public OoReport {
 public:
  // Footnote keys.
  enum ENote : int {
    kNoteLinearMixture = 0,
    kNoteWholePlotResidual = 1,
    kNoteNegativeF = 2,
    kNoteTermAliasedWithGroups = 3,
    kNoteTermsAliasedWithGroups = 4,
    kNoteStdErrorsMissing = 5,
  };

  // The items of one ANOVA term row: name, sum of squares, df, mean square, F
  // and p-value.
  struct TermRowItems {
    int name;
    int ss;
    int df;
    int meanSquare;
    int f;
    int p;
  };

  // results: the model in use; alternate: the other curvature model of the
  // same response, or empty. Missing p-values of the terms are filled from
  // their sums of squares when the results carry no regression data.
  OoBasicAnovaReport(std::shared_ptr<AnovaResults> results, OoDesign* design, std::shared_ptr<AnovaResults> alternate);
  ~OoBasicAnovaReport() override;

  int GetColumnWidthPrefIndex() const override { return 0; }
  virtual bool IsREMLReport() const { return false; }

  // "POPUP_EDIT_MODEL_MENU" over an equation whose model may be edited from
  // the report, else "POPUP_EDIT_MENU".
  std::string GetContextMenuName(std::int32_t column, std::int32_t row) override;
  // The equation under the cell, for the clipboard or a pop-up: kind 2 its
  // SpreadsheetML workbook (titled, with a note for a transformed response),
  // kind 1 nothing, any other kind its plain text. Outside the equations and
  // in a pseudo-coded region the coded equation, under that region's title.
  std::string GetNote(std::int32_t column, std::int32_t row, int kind) override;
  // The coding of the equation under the cell: -2 the Cox equation, 0 actual,
  // 1 coded, 2 L_Pseudo, 3 real, 4 U_Pseudo; -1 outside the equations.
  int EquationRegionAt(std::int32_t column, std::int32_t row);
  // Whether the actual (real false) or real equation would be printed.
  bool IsEquationEditable(bool real) const;
  bool IsBlockedByHierarchy(bool real) const;
  bool HasTooManyCategoricEquations() const;

  const std::vector<std::string>& GetFactorLabels() const { return m_factorLabels; }
  bool HasFactors() const { return m_hasFactors; }
  bool HasOneCategoricFactor() const { return m_oneCategoricFactor; }
  bool AreBlockCoefficientsListed() const { return m_blockCoefficientsListed; }

  // ---------------------------------------------------------------- sections
  // Response header, ignored runs and the slack note.
  void WriteHeader();
  // The curvature summary when both curvature models have residual df, then
  // the ANOVA table of the results in use.
  void WriteAnovaSection(bool significanceWords);
  void WriteAnovaTable(const AnovaResults& results, bool significanceWords);
  void WriteAnovaTermRow(const OoRegressionTerm& term, const std::string& source, int index,
                         const AnovaResults& results, const TermRowItems& items);
  void WriteFitStatistics();
  void WriteSampleStatistics();
  // Coefficient estimates with their intervals and VIFs, the aliased-model
  // warning and, for mixtures, the effect tables.
  void WriteCoefficients();
  // The equation sections: Cox, coded, real and actual, as they apply.
  void WriteFinalEquations();
  virtual void WriteCodedEquation();
  virtual void WriteActualEquation(bool real);
  virtual void WriteRealEquation() { WriteActualEquation(true); }
  void WriteCoxEquation();
  void WriteEquationTable(const OoAnovaTableData& table, bool real, int interceptIndex);
  // The Cox equation of the results as a table over the design's factors.
  OoAnovaTableData CoxEquationTable() const;
  // The title of the equation in a coding: -2 Cox, 0 actual, 1 coded, 3 real.
  std::string EquationTitle(int coding) const;
  // Treatment means of a one-factor design and every pairwise difference,
  // tested against the residual mean square x.
  void WriteTreatmentMeans(double x);
  // Mixture designs: the Cox parameter estimates with their base point, the
  // constraint-region bounded component effects along the Piepel, Cox and
  // orthogonal directions, and the range-adjusted effects.
  void WriteCoxEstimates();
  void WriteComponentEffects();
  void WriteAdjustedComponentEffects();
  // Chooses which of the three mixture tables apply and writes them.
  void WriteMixtureEffectTables();

 protected:
  // What the study's equations are written in, for the paragraphs under them.
  OoEquationWords EquationWords() const;
  // The opening both reports share: footnotes, row marks, the document and
  // "anova" section elements, the header and the ANOVA table.
  void BeginAnovaReport(OoExportStream& stream, const OoRect& range);
  // The closing both share: a blank row, the pop-out mark, the report's end.
  void EndAnovaReport();
  // The adjusted (A) and unadjusted (U) results of the curvature summary.
  const AnovaResults& AdjustedResults() const;
  const AnovaResults& UnadjustedResults() const;
  const OoColor& AlternateColor() const;
  const OoColor& ResultsColor() const;
  // The analysed response; null when the design no longer has it.
  OoResponse* GetAnalysedResponse() const;
  void WriteIgnoredRuns();
  // The bold heading row over the adjusted and the unadjusted model's columns
  // (an empty cell between them with words), the latter's "Model" written as
  // unadjustedModel (its leading blanks align it).
  void WriteModelColumnsHeading(bool words, const std::string& unadjustedModel);
  // A heading over a column pair: its text and data items for the adjusted
  // and the unadjusted model.
  struct PairedHeading {
    const char* text;
    int adjustedId;
    int unadjustedId;
  };
  // Two headings for the adjusted model in its colour, then (after an empty
  // cell with words) the same two for the unadjusted model in its colour.
  void WritePairedHeadingCells(bool words, const PairedHeading& first, const PairedHeading& second);
  void WriteCurvatureSummary(bool words);
  void WriteCurvatureAdvice(double pModelA, double pCurvature, double pLackA, double pModelU, double pLackU);
  void WriteModelSummary(bool words);
  void WriteSummaryTermRow(const OoRegressionTerm& adjusted, const OoRegressionTerm* unadjusted, int column, int index,
                           bool words);
  void WriteSummaryCoefficients(const OoRegressionTerm& term, int column, int coefficientItem, int pItem, int index);
  void WriteCurvatureModelTables(bool words);
  std::string AnovaTitle(const AnovaResults& results) const;
  void WriteLeverageWarning(const std::string& title);
  // The heading of a warning that leverages cannot be calculated and its line
  // on the rank of the hat matrix.
  void WriteHatMatrixRankHeading();
  // A mixture model whose leverages cannot be calculated is better fitted as
  // a slack model: the design names no slack component.
  bool SuggestsSlackModel() const;
  void WriteMixtureComposition(const AnovaResults& results);
  void WriteErrorRows(const AnovaResults& results, bool words, double threshold);
  void WriteFitStatisticsRow(const std::string& leftLabel, int leftItem, double leftValue, int leftValueItem,
                             const std::string& rightLabel, int rightItem, double rightValue, int rightValueItem,
                             const OoFormat* rightFormat);
  // The user's standard deviation, when the response has one.
  void WriteUserStdDevRow();
  // Opens the coefficient-of-variation row: its label and value (s over the
  // mean), an empty cell, and the right-hand label, ready for its value.
  void BeginVariationRow(double s, double mean, const char* rightLabel, int rightItem);

  // A paragraph of explanation in the annotation colour followed by an empty
  // row, then the body colour (red with red, else black); nothing at all for
  // no lines.
  void WriteAnnotation(const std::vector<std::string>& lines, bool red);
  // The largest magnitude of the stored coefficients of the estimable
  // columns; missing when there is none.
  double LargestCoefficient() const;
  // c, or 0 when it is negligible against the largest coefficient.
  double ZeroNegligible(double c, double largest) const;
  void WriteEquationResponse(int item);
  // The values, base point values per row, each right aligned in the signed
  // automatic format; item and index -1 unless item is given (then the index
  // is the value's position).
  void WriteBasePointRows(const OoFloatArray& values, int item);
  // The base point converted into the given mixture coding.
  OoFloatArray ConvertBasePoint(const OoFloatArray& point, int mixtureCoding) const;
  std::string LogitEquationText() const;

  std::shared_ptr<AnovaResults> m_results;
  std::shared_ptr<AnovaResults> m_alternate;
  OoDesign* m_design = nullptr;
  OoAliasList m_aliasList;
  bool m_hasMixture = false;
  bool m_mixtureProcess = false;
  bool m_hasFactors = false;
  bool m_oneCategoricFactor = false;
  int m_coefficientDigits = 0;
  OoFormat m_format;
  std::vector<std::string> m_factorLabels;
  int m_basePointValuesPerRow = 6;
  bool m_blockCoefficientsListed = true;
  bool m_useAdjustedModel = false;
  OoColor m_adjustedColor;
  OoColor m_unadjustedColor;
  OoFootnoteList m_notes;
};

// The report of a design with factors.
class OoAnovaReport : public OoBasicAnovaReport {
 public:
  OoAnovaReport(std::shared_ptr<AnovaResults> results, OoDesign* design, std::shared_ptr<AnovaResults> alternate);
  void Write(OoExportStream& stream, const OoRect& range) override;
};

// The report of a design without factors: a mean and its statistics.
class OoSimpleSampleReport : public OoBasicAnovaReport {
 public:
  OoSimpleSampleReport(std::shared_ptr<AnovaResults> results, OoDesign* design);
  void Write(OoExportStream& stream, const OoRect& range) override;
};

std::unique_ptr<OoAnovaReport> CreateAnovaReport(std::shared_ptr<AnovaResults> results, OoDesign* design,
                                                 std::shared_ptr<AnovaResults> alternate);
std::unique_ptr<OoSimpleSampleReport> CreateSimpleSampleReport(std::shared_ptr<AnovaResults> results, OoDesign* design);

// The source name of the linear-mixture row: "Linear Mixture", or for mixture
// groups one "Linear"/"Mean" per free group joined by " x ", then "Mixture".
std::string MixtureModelName(const std::vector<OoMixtureGroup>& groups);
