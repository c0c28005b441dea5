/*
 * Builds the ANOVA report of a fitted response and a shorter report without fit statistics or
 * equations, both on one shared base. The constructor derives the study flags, factor labels,
 * colours, alias list and note texts that the later writing steps rely on. Each report's Write
 * opens the document and its first section through BeginAnovaReport, adds its own parts and
 * finishes with EndAnovaReport. Menu and copy requests for a cell run Write again on a probing
 * stream to learn which equation lies there, so what the user sees and what the queries answer
 * come from the same code.
 */
#include "reports/analysis/OoBasicAnovaReport.h"

#include "analysis/regression/OoRegressionTerm.h"
#include "design/object/OoDesign.h"
#include "factors/vocabulary/ChoiceVocabularies.h"
#include "factors/factor/FactorCodings.h"
#include "factors/factor/FactorLetters.h"
#include "factors/factor/FactorTypes.h"
#include "factors/factor/OoFactor.h"
#include "factors/response/OoPreanalysis.h"
#include "factors/response/OoResponse.h"
#include "factors/response/OoTransform.h"
#include "foundation/values/MissingValues.h"
#include "foundation/runtime/OoTaskProgress.h"
#include "numerics/OoFTest.h"
#include "preferences/groups/OoColorPrefs.h"
#include "preferences/groups/OoMathPrefs.h"
#include "reports/streams/OoReportStreams.h"

#include <boost/format.hpp>

#include <algorithm>
#include <climits>
#include <optional>

namespace {

constexpr int kBlack = 1;
constexpr int kRed = 5;
constexpr int kEquationsMark = 3333;
constexpr int kCodingAttribute = 92;

// Document, section and row elements.
constexpr int kAnovaReportElement = 63;
constexpr int kReportTypeAttribute = 64;
constexpr int kAnovaSectionElement = 65;
constexpr int kTreatmentMeansElement = 90;
constexpr int kPopOutMark = 3426;

// Categoric subtypes of the block factor whose coefficients are not listed.
bool ListsBlockCoefficients(const OoDesign* design) {
  // With no design or no block factor there is nothing to suppress, so the answer is true.
  // Subtypes -1 and 2 turn the listing off.
  const OoFactor* block = design ? design->GetBlockFactor() : nullptr;
  if (block == nullptr) return true;
  return block->subtype != -1 && block->subtype != 2;
}

// Fills the missing p-values of the polynomial, linear-mixture and curvature
// terms from their sums of squares against the residual.
void FillMissingPValues(AnovaResults& results) {
  // Without residual degrees of freedom there is no error mean square to test against, so the
  // p-values stay missing.
  if (results.residual.df <= 0) return;
  const double errorMeanSquare = results.residual.MeanSquare();
  for (const auto& term : results.anovaRows) {
    const int kind = term->GetTerm().GetKind();
    if (kind != kTermPolynomial && kind != kTermLinearMixture && kind != kTermCurvature) continue;
    const int df = term->GetColumnCount(false);
    // P-values already present are kept, which makes a second pass over the same results harmless.
    // The df check also protects the division below.
    if (!IsMissing(term->pValue) || df <= 0) continue;
    const double ss = IsMissing(term->ss.ss) ? 0.0 : term->ss.ss;
    // A missing sum of squares counts as 0 and gives F = 0. For example, ss = 12 on 2 df against
    // an error mean square of 3 passes the mean squares 6 and 3, a ratio of 2.
    term->SetPValue(MakeFTest(ss / df, errorMeanSquare, df, results.residual.df).p);
  }
}

}  // namespace

// ---------------------------------------------------------------- construction

OoBasicAnovaReport::OoBasicAnovaReport(std::shared_ptr<AnovaResults> results, OoDesign* design,
                                       std::shared_ptr<AnovaResults> alternate)
    : m_results(std::move(results)),
      m_alternate(std::move(alternate)),
      m_design(design),
      m_format(OoFormat::FromBits(0x1200)) {
  OoWaitCursor wait;
  const int counted = m_design ? m_design->GetFactorCount(false) : 0;
  m_hasMixture = m_design && m_design->HasMixtureComponents();
  // True when some counted factors are not components: 3 components among 5 factors is a
  // mixture-process study, 3 among 3 is a pure mixture.
  m_mixtureProcess = m_hasMixture && m_design->GetComponentCount(false) < counted;
  m_hasFactors = counted > 0;
  // The test counted == 1 comes first and also guards the pointer, since counted is 0 when there
  // is no design.
  m_oneCategoricFactor = counted == 1 && m_design->CountFactorsOfType(kFactorCategoric, true, false) == 1;
  const int allFactors = m_design ? m_design->GetFactorCount(true) : 0;
  for (int i = 0; i < allFactors; ++i)
    m_factorLabels.push_back(FactorLetterToString(FactorLetterFromIndex(i)) + "-" + m_design->GetFactor(i)->name);
  m_blockCoefficientsListed = ListsBlockCoefficients(m_design);

  m_useAdjustedModel = GetMathPrefs().GetInt(OoMathPrefs::kUseAdjustedModel) != 0;
  const OoColor highlight = GetColorPrefs().GetColor(OoColorPrefs::kHighlitedTextColor);
  // The two colours swap with the preference: the model the user prefers is printed in black and
  // the other one in the highlight colour.
  m_adjustedColor = m_useAdjustedModel ? StandardColor(kBlack) : highlight;
  m_unadjustedColor = m_useAdjustedModel ? highlight : StandardColor(kBlack);

  // Needs m_blockCoefficientsListed, so that flag has to be set before this call.
  m_aliasList = CollectAliasList(m_results->anovaRows, 85, false, true, m_blockCoefficientsListed);
  // Only results without regression data are completed here. The p-values are written into the
  // shared results objects, so every other holder of them sees the filled values too.
  if (m_results->GetRegressionData() == nullptr) {
    FillMissingPValues(*m_results);
    if (m_alternate) FillMissingPValues(*m_alternate);
  }

  m_notes.AddNote(kNoteLinearMixture, "Inference for linear mixtures uses Type I sums of squares.", true, "", kBlack,
                  560);
  m_notes.AddNote(kNoteWholePlotResidual, "Whole plot inference is done using residual error.", true, "", kBlack, -1);
  m_notes.AddNote(kNoteNegativeF,
                  "Unable to compute test statistic due to numerical issues. Reduce your model or augment the design.",
                  true, "", kRed, 764);
  m_notes.AddNote(kNoteTermAliasedWithGroups, "Term aliased with groups.", true, "", kRed, -1);
  m_notes.AddNote(kNoteTermsAliasedWithGroups,
                  "One or more terms are aliased with the groups. Remove aliased terms or augment the design.", true,
                  "", kRed, -1);
  m_notes.AddNote(kNoteStdErrorsMissing, "One or more standard errors couldn't be calculated.", true, "", kRed, -1);
}

OoBasicAnovaReport::~OoBasicAnovaReport() = default;

OoResponse* OoBasicAnovaReport::GetAnalysedResponse() const {
  return m_design ? m_design->FindResponseById(m_results->responseId) : nullptr;
}

// m_results holds the model chosen by the preference and m_alternate the other one, so which of
// them is the adjusted one depends on m_useAdjustedModel. Without an alternate, this and
// UnadjustedResults both return m_results.
const AnovaResults& OoBasicAnovaReport::AdjustedResults() const {
  return m_useAdjustedModel || !m_alternate ? *m_results : *m_alternate;
}

const AnovaResults& OoBasicAnovaReport::UnadjustedResults() const {
  return m_useAdjustedModel && m_alternate ? *m_alternate : *m_results;
}

// With the colours set in the constructor this is black under either preference, and
// AlternateColor is the highlight colour.
const OoColor& OoBasicAnovaReport::ResultsColor() const {
  return m_useAdjustedModel ? m_adjustedColor : m_unadjustedColor;
}

const OoColor& OoBasicAnovaReport::AlternateColor() const {
  return m_useAdjustedModel ? m_unadjustedColor : m_adjustedColor;
}

// ---------------------------------------------------------------- equation queries

int OoBasicAnovaReport::EquationRegionAt(std::int32_t column, std::int32_t row) {
  // The row mark is a cheap test that avoids a full probing run for cells outside the equations.
  // The marks come from an earlier Write, so the report must have been written once before.
  if (GetRowMarkAt(row) != kEquationsMark) return -1;
  OoIdentifierStream probe(column, row);
  // Write is virtual, so the probe follows the layout of the actual report class. The range covers
  // just the one cell asked about.
  Write(probe, OoRect{column, row, column + 1, row + 1});
  const std::string coding = probe.GetAttribute(kCodingAttribute, false);
  if (coding == "Cox") return -2;
  // Negative codes are skipped because -1 and -2 are this method's own answers for no equation and
  // for the Cox equation.
  for (const auto& [code, name] : CodingMap())
    if (code >= 0 && name == coding) return code;
  return -1;
}

bool OoBasicAnovaReport::IsBlockedByHierarchy(bool real) const {
  // Analysis coding 2 means the model was fitted in actual units; such a fit, like a hierarchical
  // model, is never blocked.
  const bool actualAnalysis = m_results->analysisCoding == 2;
  if (m_results->hierarchical != 0 || actualAnalysis) return false;
  if (real) return true;
  // For the actual equation the response's own flag can lift the block; without a response the
  // equation stays blocked.
  const OoResponse* response = GetAnalysedResponse();
  return !(response && response->hierarchicalActual);
}

bool OoBasicAnovaReport::HasTooManyCategoricEquations() const {
  // The limit itself is still allowed: with a maximum of 10, 10 combinations pass and 11 are too
  // many. Without categoric factors the count is ignored.
  return m_results->categoricFactorCount > 0 &&
         m_results->combinationCount > GetMathPrefs().GetInt(OoMathPrefs::kMaxCategoricalEqns);
}

bool OoBasicAnovaReport::IsEquationEditable(bool real) const {
  // A model with an aliased term can be edited only in the units it was fitted in: coding 1 for
  // the real equation, coding 2 for the actual one.
  const bool inOwnCoding = real ? m_results->analysisCoding == 1 : m_results->analysisCoding == 2;
  const bool aliased = m_results->aliasedTerm != 0;
  return m_results->equationsAgree != 0 && (!aliased || inOwnCoding) && !IsBlockedByHierarchy(real) &&
         !HasTooManyCategoricEquations();
}

std::string OoBasicAnovaReport::GetContextMenuName(std::int32_t column, std::int32_t row) {
  static const std::string kEdit = "POPUP_EDIT_MENU";
  static const std::string kEditModel = "POPUP_EDIT_MODEL_MENU";
  const int region = EquationRegionAt(column, row);
  // Regions 0 and 3 are the actual and real equations, which must pass IsEquationEditable. Region
  // 1 depends on the analysis flag, and the rest, Cox (-2) included, get the model menu.
  switch (region) {
    case -1:
      return kEdit;
    case 0:
    case 3:
      return IsEquationEditable(region == 3) ? kEditModel : kEdit;
    case 1:
      return m_results->analysisFlag == 1 ? kEdit : kEditModel;
    default:
      return kEditModel;
  }
}

std::string OoBasicAnovaReport::GetNote(std::int32_t column, std::int32_t row, int kind) {
  const int region = EquationRegionAt(column, row);
  const std::string title = EquationTitle(region);
  const OoTransform& transform = m_results->transform;
  const std::string note =
      transform.kind == kTransformNone
          ? std::string()
          : (boost::format("Note that all results are for the transformed response using %s scale.") %
             transform.GetName())
                .str();
  // Holds the Cox table for the rest of the method, since table may point into it until the final
  // conversion. A region with no table of its own falls back to the fitted equation.
  std::optional<OoAnovaTableData> cox;
  const OoAnovaTableData* table = &m_results->fittedEquation;
  if (region == -2 && m_results->coxEquation != nullptr && m_design != nullptr) {
    cox.emplace(CoxEquationTable());
    table = &*cox;
  } else if (region == 3) {
    table = &m_results->GetRealEquation();
  } else if (region == 0) {
    table = &m_results->GetActualEquation();
  }
  // Kind 2 gives spreadsheet XML with title and transform note, kind 1 an empty string, and any
  // other kind plain text without title or note.
  if (kind == 2) return table->ToSpreadsheetXml(title, note);
  if (kind == 1) return std::string();
  return table->ToText();
}

// ---------------------------------------------------------------- the two reports

OoAnovaReport::OoAnovaReport(std::shared_ptr<AnovaResults> results, OoDesign* design,
                             std::shared_ptr<AnovaResults> alternate)
    : OoBasicAnovaReport(std::move(results), design, std::move(alternate)) {}

namespace {

// The document element and its report type.
void OpenAnovaReport(OoExportStream& stream) {
  stream.ClearAttributes();
  stream.SetDocumentElement(kAnovaReportElement);
  stream.AddAttribute(kReportTypeAttribute, "Detailed");
}

}  // namespace

// Leaves the ANOVA section open so that the caller can add its statistics to it; each caller must
// then call EndSection itself. Row marks are cleared first because Write runs repeatedly on the
// same object, for probing as well as for display.
void OoBasicAnovaReport::BeginAnovaReport(OoExportStream& stream, const OoRect& range) {
  m_notes.SetOutputMode(!stream.IsXmlStream(), stream.SupportsRichText());
  ClearRowMarks();
  OpenAnovaReport(stream);
  BeginReport(stream, range);
  SetNumberFormat(m_format);
  stream.ClearAttributes();
  stream.SetSectionElement(kAnovaSectionElement);
  BeginSection();

  WriteHeader();
  WriteAnovaSection(false);
  NextRow();
}

void OoBasicAnovaReport::EndAnovaReport() {
  NextRow();
  if (!IsPopOut()) AddRowMark(kPopOutMark);
  EndReport();
}

void OoAnovaReport::Write(OoExportStream& stream, const OoRect& range) {
  BeginAnovaReport(stream, range);
  WriteFitStatistics();
  EndSection();
  EndTable();
  NextRow();
  WriteCoefficients();
  NextRow();
  const AnovaResults& r = *m_results;
  // A single categoric factor with treatments gets a table of treatment means in place of
  // equations. If the last ANOVA row has no columns, neither is written.
  if (m_oneCategoricFactor && !r.treatments.empty()) {
    const double x = r.residual.MeanSquare();
    if (!r.anovaRows.empty() && r.anovaRows.back()->GetColumnCount(true) > 0) {
      GetStream()->SetSectionElement(kTreatmentMeansElement);
      BeginSection();
      WriteTreatmentMeans(x);
      EndSection();
    }
  } else {
    WriteFinalEquations();
  }

  EndAnovaReport();
}

// Passing no alternate makes the adjusted and unadjusted results the same object.
OoSimpleSampleReport::OoSimpleSampleReport(std::shared_ptr<AnovaResults> results, OoDesign* design)
    : OoBasicAnovaReport(std::move(results), design, nullptr) {}

void OoSimpleSampleReport::Write(OoExportStream& stream, const OoRect& range) {
  BeginAnovaReport(stream, range);
  WriteSampleStatistics();
  EndSection();
  NextRow();
  WriteCoefficients();

  EndAnovaReport();
}

std::unique_ptr<OoAnovaReport> CreateAnovaReport(std::shared_ptr<AnovaResults> results, OoDesign* design,
                                                 std::shared_ptr<AnovaResults> alternate) {
  return std::make_unique<OoAnovaReport>(std::move(results), design, std::move(alternate));
}

std::unique_ptr<OoSimpleSampleReport> CreateSimpleSampleReport(std::shared_ptr<AnovaResults> results,
                                                               OoDesign* design) {
  return std::make_unique<OoSimpleSampleReport>(std::move(results), design);
}

OoEquationWords OoBasicAnovaReport::EquationWords() const {
  OoEquationWords words;
  if (m_hasMixture) {
    const int coding = m_results->analysisCoding;
    // Coding 1 is real and 2 is actual; any other coding takes the pseudo coding stored with the
    // results.
    words.componentCoding = coding == 1 ? kCodingReal : coding == 2 ? kCodingActual : m_results->pseudoCoding;
  }
  // In a pure mixture the numeric and categoric words keep their defaults, as there are no process
  // factors to describe.
  if (m_design != nullptr && (!m_hasMixture || m_mixtureProcess)) {
    words.numeric = m_design->CountFactorsOfType(kFactorNumeric, true, false) > 0;
    words.categoric = m_design->CountFactorsOfType(kFactorCategoric, true, false) > 0;
  }
  return words;
}

std::string MixtureModelName(const std::vector<OoMixtureGroup>& groups) {
  if (groups.empty()) return "Linear Mixture";
  std::string name;
  for (const OoMixtureGroup& group : groups) {
    // Groups whose total is a factor add nothing to the name; if all are skipped the result is
    // just "Mixture".
    if (group.totalIsFactor) continue;
    if (!name.empty()) name += "x ";
    // Each part ends in a space, so the pieces join without further separators: groups of order 1
    // and 0 give "Linear x Mean Mixture". Any order other than 0 is named Linear.
    name += group.modelOrder == 0 ? "Mean " : "Linear ";
  }
  return name + "Mixture";
}
