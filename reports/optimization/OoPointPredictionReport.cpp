/*
 * Writes the predictions at one factor setting: the factor levels, then a row of estimates and
 * intervals per response, with a POE row where such a model applies, and last the footnotes. Write
 * runs these stages in order, and IsConfirmation switches the response columns from confidence and
 * tolerance limits to sample size, prediction limits and data mean. The design, analyses, settings
 * and setup are shared with the caller through pointers. The factor stage can change the levels in
 * the settings, so it has to run before the response stage reads them.
 */
#include "reports/optimization/OoPointPredictionReport.h"

#include "analysis/response/OoAnalysisData.h"
#include "design/object/OoDesign.h"
#include "factors/factor/FactorCodings.h"
#include "factors/factor/FactorLetters.h"
#include "factors/factor/FactorTypes.h"
#include "factors/factor/OoFactor.h"
#include "factors/response/OoResponse.h"
#include "factors/response/OoTransform.h"
#include "foundation/values/MissingValues.h"
#include "foundation/values/OoColor.h"
#include "foundation/values/OoValue.h"
#include "foundation/text/StringUtils.h"
#include "foundation/text/UnitsText.h"
#include "factors/factor/OoFactorSettings.h"
#include "model/functions/OoCompModel.h"
#include "model/functions/OoCompModelStdError.h"
#include "numerics/FitStatistics.h"
#include "optimization/OoPoeModel.h"
#include "design/tables/OoConfirmationDataTable.h"
#include "reports/optimization/Prediction.h"
#include "reports/optimization/PredictionSetup.h"
#include "preferences/groups/RunStatusStyle.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>

namespace {

// Vocabulary ids of the elements.
constexpr int kPointPredictionElement = 100;
constexpr int kFactorInfoElement = 101;
constexpr int kFactorHeadRow = 102;
constexpr int kFactorRow = 103;
constexpr int kFactorTotalRow = 104;
constexpr int kResponseInfoElement = 105;
constexpr int kResponseHeadRow = 106;
constexpr int kResponseRow = 107;
constexpr int kConfirmationReportElement = 509;
constexpr int kConfirmationHeaderElement = 510;
constexpr int kConfirmationInfoRow = 511;

// Data items.
constexpr int kFacAbbr = 74;
constexpr int kFacName = 125;
constexpr int kPredValue = 1280;
constexpr int kFacValue = 1281;
constexpr int kSeMean = 1282;
constexpr int kCiLow = 1284;
constexpr int kCiHigh = 1285;
constexpr int kResName = 1286;
constexpr int kPiLow = 1287;
constexpr int kPiHigh = 1288;
constexpr int kPredPoe = 1289;
constexpr int kPoeResName = 1290;
constexpr int kFacLow = 1291;
constexpr int kFacHigh = 1292;
constexpr int kFacSigma = 1293;
constexpr int kFacCoding = 1294;
constexpr int kBadPoint = 1295;
constexpr int kTiLow = 1296;
constexpr int kTiHigh = 1297;
constexpr int kTiPopulation = 1298;
constexpr int kPoeSeMean = 1299;
constexpr int kPoeCiLow = 1300;
constexpr int kPoeCiHigh = 1301;
constexpr int kPoeSePred = 1302;
constexpr int kPoePiLow = 1303;
constexpr int kPoePiHigh = 1304;
constexpr int kPoeTiLow = 1305;
constexpr int kPoeTiHigh = 1306;
constexpr int kPredStdDev = 1307;
constexpr int kIntervalBound = 1308;
constexpr int kConfidence = 1309;
constexpr int kRepsItem = 1310;
constexpr int kConfSEn = 1311;
constexpr int kRunItem = 1312;
constexpr int kObserved = 1313;
constexpr int kConfRunsMean = 1314;
constexpr int kCpkItem = 1315;
constexpr int kPredMedian = 1316;
constexpr int kPoeMedian = 1317;
constexpr int kTotalStdDev = 1318;
constexpr int kErrorDf = 1319;
constexpr int kPoePredValue = 1320;
// Carries the "N/A" that takes the place of a standard error on the original scale.
constexpr int kSeNotCalculated = 1321;
constexpr int kConfirmReps = 1328;
constexpr int kMixtureTotalLabel = 524;
constexpr int kMixTotal = 1798;

// A cell without an index, and an item named without one.
constexpr int kNoIndex = INT_MAX;
constexpr int kUnindexed = -1;

constexpr int kAlignLeft = 1;
constexpr int kAlignRight = 3;
constexpr int kStyleOff = 0;
constexpr int kBold = 1;
constexpr int kItalic = 2;
constexpr int kStrike = 3;
constexpr int kRed = 5;
constexpr int kBlack = 1;
constexpr int kEstimationML = 2;

// Factor levels within this much (absolute, in default units, and relative)
// of a range end still lie inside the design space.
constexpr double kRangeTolerance = 3e-4;
// A range narrower than this counts as a single level, and WriteFactorRow then moves the setting
// onto it.
constexpr double kDegenerateRange = 3e-12;

const OoFormat kAutomatic(OoFormat::kAutomatic);
const OoFormat kGeneral(OoFormat::kGeneral);

const char* const kTransformError = "Transform Error";
const char* const kNotAvailable = "N/A";

// The two tests are both true for a two-sided interval. A one-sided interval fails one of them,
// and the callers then write an empty cell so that later columns keep their place.
bool ShowsLow(int side) { return side != kPredictionUpperOnly; }
bool ShowsHigh(int side) { return side != kPredictionLowerOnly; }

// The ends are sorted first, so a range given high to low works too. A level is outside when it
// misses an end by more than the absolute tolerance and is not nearly equal to it either. For a
// range of 10 to 20, level 20.0002 is inside, since 20.0002 - 0.0003 does not exceed 20.
bool OutsideRange(double level, double low, double high) {
  const double lo = std::min(low, high);
  const double hi = std::max(low, high);
  const auto near = [](double a, double b) { return IsNearlyEqual(a, b, kRangeTolerance, true, kNearlyEqualFloor); };
  return (level + kRangeTolerance < lo && !near(level, lo)) || (level - kRangeTolerance > hi && !near(level, hi));
}

// The transformation's formula text of a transformed response, whatever the scale.
std::string DecoratedName(const OoResponse& response) {
  const OoTransform& t = response.GetTransform();
  return t.kind == kTransformNone ? response.name : t.FormatName(response.name, 1);
}

}  // namespace

// What the cells of one response row share.
struct OoPointPredictionReport::RowContext {
  int index = 0;
  const OoResponse* response = nullptr;
  // Puts the row in italics and adds the footnote mark for an entered standard deviation.
  bool userStdDev = false;
  // True when the response has a transform and the report is on the original scale. Standard
  // errors then print as "N/A".
  bool transformedOriginal = false;
  // Whether groups vary for this one response. It brings in the error degrees of freedom and
  // suppresses the POE row.
  bool groupsVary = false;
  OoFormat format;
  // A copy of the setting's levels, taken after the factor section has had its chance to adjust
  // them.
  OoFloatArray point;
};

// Defines the footnotes up front, so that marks can be requested while rows are being written and
// the texts printed at the end. The split-plot and transformed flags are also settled here and are
// not refreshed by Write, so they describe the design as it was at construction.
OoPointPredictionReport::OoPointPredictionReport(OoDesign& design, const OoAnalysisList& analyses,
                                                 OoFactorSettings& settings, PredictionSetup& setup, bool cpk)
    : m_design(&design), m_analyses(&analyses), m_settings(&settings), m_setup(&setup), m_cpk(cpk) {
  const int black = kBlack;
  m_notes.AddNote(kNoteOriginalScaleSE, "Standard error (SE) not calculated on original scale. See help for details.",
                  true, "", black, -1);
  m_notes.AddNote(kNoteUserStdDev, "Values reported are for user entered response standard deviation.", true, "", black,
                  -1);
  m_notes.AddNote(kNoteMedian,
                  "For transformed responses the predicted mean and median may differ on the original scale. See "
                  "help for details.",
                  true, "", black, -1);
  m_notes.AddNote(kNoteMaximumLikelihood,
                  "Intervals are not available when using maximum likelihood analysis. Refit with REML if needed.",
                  true, "", black, -1);
  m_notes.AddNote(kNoteMissingVarianceComponent,
                  "Intervals are not available due to at least one missing variance components.", true, "", black, -1);
  m_notes.AddNote(kNoteCurvature, "Model has been adjusted for curvature.", true, "", black, -1);
  // The index -1 names no particular response. WriteResponseRow asks the same question again with
  // the index of its own response, and the answers may differ.
  m_splitPlot = design.IsGroupVaried(-1);
  for (int i = 0; i < design.GetResponseCount(); ++i) {
    // One transformed response is enough to set the flag, so the search stops at the first.
    if (design.GetResponse(i)->GetTransform().kind != kTransformNone) {
      m_transformed = true;
      break;
    }
  }
}

OoPointPredictionReport::~OoPointPredictionReport() = default;

// Kept apart from the notes of the constructor because the data mean column belongs to the
// confirmation report, whose constructor calls this after the shared notes are defined.
void OoPointPredictionReport::AddDataMeanNote() {
  m_notes.AddNote(kNoteDataMean,
                  "For transformed responses the data mean is calculated on the transformed scale. See help for "
                  "details.",
                  true, "", kBlack, -1);
}

// The analyses are matched to the responses by position. A negative index or one past the end
// gives null, as index 2 does in a list of two, so the caller has to test the result.
const OoAnalysisData* OoPointPredictionReport::GetAnalysisOf(int responseIndex) const {
  if (responseIndex < 0 || static_cast<std::size_t>(responseIndex) >= m_analyses->size()) return nullptr;
  return (*m_analyses)[static_cast<std::size_t>(responseIndex)].get();
}

void OoPointPredictionReport::Write(OoExportStream& stream, const OoRect& range) {
  const bool xml = stream.IsXmlStream();
  // The notes must know the kind of stream before any row is written, because the headings and
  // labels ask them for marks along the way.
  m_notes.SetOutputMode(!xml, stream.SupportsRichText());
  const OoDesign& design = *m_design;
  const bool mixture = design.HasMixtureComponents();
  // When no factor is numeric, the factor table leaves out its standard deviation heading.
  const bool allCategoric = design.CountFactorsOfType(kFactorCategoric, false, true) == design.GetFactorCount(true);

  ClearRowMarks();
  stream.ClearAttributes();
  stream.SetDocumentElement(IsConfirmation() ? kConfirmationReportElement : kPointPredictionElement);
  BeginReport(stream, range);
  SetAlignment(kAlignLeft);
  // This comes before the side, the alpha values and the sample size are read from the setup
  // below.
  m_setup->LoadMathDefaults();
  // This width holds for the confirmation header and the factor table. WriteResponseTable sets its
  // own.
  const int columns = m_setup->side == kPredictionTwoSided ? 7 : 6;
  SetColumnCount(columns);
  if (IsConfirmation()) WriteConfirmationHeader(columns, xml);
  // Must run before the feasibility test and the response table, since WriteFactorRow may replace
  // a level in the settings that both of them read.
  const bool outside = WriteFactorSection(mixture, allCategoric);

  stream.SetSectionElement(kResponseInfoElement);
  BeginSection();
  // A point outside the factor ranges is still predicted, with a warning above the table. A point
  // that breaks the constraints gets the error line instead of a table.
  if (design.IsPointFeasible(m_settings->levels)) {
    if (outside) {
      SetStyle(kBold, true);
      WriteLine("*** WARNING - One or more factor value(s) is outside of the design space.", kBadPoint, kUnindexed);
      SetStyle(kBold, false);
    }
    WriteResponseTable(xml);
    stream.SetRowElement(kNoRowElement);
    // Without the warning line a row is skipped here instead, so the report takes up the same
    // number of rows in both cases.
    if (!outside) NextRow();
    if (!xml) {
      // These two notes speak about transformed responses on the original scale, so they are
      // switched at each write to follow the current scale mode. XML output carries neither note
      // lines nor marks.
      const bool original = GetResponseScaleMode() == 1 && m_transformed;
      m_notes.SetNoteEnabled(kNoteOriginalScaleSE, original);
      m_notes.SetNoteEnabled(kNoteDataMean, original);
      WriteNoteLines();
    }
  } else {
    NextRow();
    SetStyle(kBold, true);
    WriteLine("*** ERROR - Point violates constraints", kBadPoint, kUnindexed);
    SetStyle(kBold, false);
    NextRow();
  }
  EndSection();
  EndReport();
}

// Writes one line with the interval side, the confidence and the sample size. Page output gets
// label cells such as "Confidence = " between the values, while XML gets the bare values under
// their item ids.
void OoPointPredictionReport::WriteConfirmationHeader(int columns, bool xml) {
  OoExportStream& stream = *GetStream();
  stream.SetSectionElement(kConfirmationHeaderElement);
  BeginSection();
  SetStyle(kBold, true);
  WriteSpanningText("Confirmation Report", columns, -1, kUnindexed);
  SetStyle(kBold, false);
  stream.SetRowElement(kConfirmationInfoRow);
  if (IsRowVisible()) {
    BeginRow();
    const int side = m_setup->side;
    // A side that is neither lower-only nor upper-only reads as "Two-sided".
    const char* sideText = side == kPredictionLowerOnly   ? "Lower"
                           : side == kPredictionUpperOnly ? "Upper"
                                                          : "Two-sided";
    SetStyle(kBold, true);
    SetAlignment(kAlignRight);
    WriteText(sideText, kIntervalBound, kUnindexed);
    SetAlignment(kAlignLeft);
    if (!xml) {
      if (side == kPredictionLowerOnly || side == kPredictionUpperOnly) WriteText(" Bound", -1, kUnindexed);
      WriteEmptyCell();
      SetAlignment(kAlignRight);
      WriteText("Confidence = ", kConfidence, kUnindexed);
      SetAlignment(kAlignLeft);
    }
    WriteText(ConfidencePercentText(m_setup->confirmationAlpha), kConfidence, kUnindexed);
    if (!xml) {
      SetAlignment(kAlignRight);
      WriteText("n = ", kRepsItem, kUnindexed);
      SetAlignment(kAlignLeft);
    }
    // This is the sample size from the setup. A response with its own confirmation values shows
    // their count in its row instead, so the two numbers can differ.
    WriteInteger(m_setup->n, kRepsItem, kUnindexed);
    SetStyle(kBold, false);
    EndRow();
  }
  NextRow();
  EndSection();
}

// Returns true when at least one factor level lies outside its range, which Write turns into the
// warning above the response table. With no factors it writes no section, returns false and still
// closes the table.
bool OoPointPredictionReport::WriteFactorSection(bool mixture, bool allCategoric) {
  OoExportStream& stream = *GetStream();
  bool outside = false;
  const int factors = m_design->GetFactorCount(true);
  if (factors > 0) {
    stream.SetSectionElement(kFactorInfoElement);
    BeginSection();
    stream.SetRowElement(kFactorHeadRow);
    if (IsRowVisible()) {
      BeginRow();
      SetAlignment(kAlignLeft);
      SetStyle(kBold, true);
      WriteText(mixture ? "Component" : "Factor", kFacAbbr, kNoIndex);
      WriteText("Name", kFacName, kNoIndex);
      SetAlignment(kAlignRight);
      WriteText("Level", kFacValue, kNoIndex);
      WriteText("Low Level", kFacLow, kNoIndex);
      WriteText("High Level", kFacHigh, kNoIndex);
      if (!allCategoric) WriteText("Std. Dev.", kFacSigma, kNoIndex);
      WriteText("Coding", kFacCoding, kNoIndex);
      SetStyle(kBold, false);
      EndRow();
    }
    stream.SetRowElement(kFactorRow);
    // WriteFactorRow adds to this by reference, one component at a time, in display units. The
    // total row is written after the loop for that reason.
    double mixtureTotal = 0.0;
    // The call stands on the left of the || on purpose. With the operands swapped, the first
    // outside factor would short-circuit the rest, and their rows, total and level adjustments
    // would be lost.
    for (int i = 0; i < factors; ++i) outside = WriteFactorRow(i, mixture, allCategoric, mixtureTotal) || outside;
    if (mixture) {
      stream.SetRowElement(kFactorTotalRow);
      if (IsRowVisible()) {
        BeginRow();
        WriteEmptyCell();
        SetAlignment(kAlignRight);
        WriteText(" Total = ", kMixtureTotalLabel, kNoIndex);
        SetNumberFormat(kAutomatic);
        WriteNumber(mixtureTotal, kMixTotal, kUnindexed);
        EndRow();
      }
    }
    EndSection();
  }
  EndTable();
  return outside;
}

// Writes one factor's row and returns whether its level is out of range. The steps that change
// state, adding to the mixture total and replacing the level, come before the visibility test, so
// the result is the same when the row is scrolled out of view. A factor the settings do not hold
// is skipped and counts as inside.
bool OoPointPredictionReport::WriteFactorRow(int i, bool mixture, bool allCategoric, double& mixtureTotal) {
  const OoFactor& f = *m_design->GetFactor(i);
  OoFactorSettings& settings = *m_settings;
  const auto s = static_cast<std::size_t>(i);
  if (s >= settings.GetFactorCount()) return false;
  double level = settings.GetFactorLevel(s);
  // Levels are held in the factor's default coding, so they are converted before being summed. The
  // total is then in the units shown in the Level column.
  if (f.IsMixture()) mixtureTotal += f.DefaultToDisplay(level);
  const OoFloatRange range = settings.GetFactorRange(s);
  const double low = range.low;
  const double high = range.high;
  // A factor without a range stands at its one level (the run selection is kept).
  if (!mixture && high - low < kDegenerateRange && !IsMissing(low)) {
    settings.levels[s] = low;
    level = low;
  }
  const bool categoric = f.IsCategoric();
  // A categoric factor at exactly -2.0 is exempt from the range test. Without the exemption it
  // would raise the warning whenever its range does not reach that value.
  const bool outside = !(categoric && level == -2.0) && OutsideRange(level, low, high);

  if (IsRowVisible()) {
    BeginRow();
    SetAlignment(kAlignLeft);
    WriteText(FactorLetterToString(FactorLetterFromIndex(i)), kFacAbbr, i);
    WriteText(f.name, kFacName, i);
    SetAlignment(kAlignRight);
    // A factor held constant shows its level in the low and high columns as well, in place of its
    // range.
    const bool held = f.IsHeldConstant();
    if (!categoric) {
      SetNumberFormat(kAutomatic);
      // Level, low and high are all in the default coding and go through this one conversion, so
      // the three cells stay comparable.
      const auto display = [&f](double x) { return f.ConvertUnits(x, f.GetDefaultCoding(), f.GetDisplayCoding()); };
      WriteNumber(display(level), kFacValue, i);
      WriteNumber(display(held ? level : low), kFacLow, i);
      WriteNumber(display(held ? level : high), kFacHigh, i);
    } else {
      // The settings' own filter for the factor is preferred. When the list is too short or the
      // entry is null, the factor makes one, so the levels can still be turned into text.
      const OoRef<OoFilter> filter =
          s < settings.filters.size() && settings.filters[s] ? settings.filters[s] : f.MakeFilter();
      std::string text;
      WriteText(FormatByFilter(filter, text, level), kFacValue, i);
      WriteText(FormatByFilter(filter, text, held ? level : low), kFacLow, i);
      WriteText(FormatByFilter(filter, text, held ? level : high), kFacHigh, i);
    }
    if (!allCategoric) {
      if (!categoric) {
        WriteNumber(f.stdDev, kFacSigma, i);
        WriteText(CodingName(f.GetDisplayCoding()), kFacCoding, kNoIndex);
      } else {
        WriteText(kNotAvailable, kFacSigma, i);
        WriteText("Actual", kFacCoding, kNoIndex);
      }
    }
    EndRow();
  }
  return outside;
}

// Returns the selected run's number, counted from 1, if the settings still stand exactly on that
// run, and 0 otherwise. Callers use 0 to mean that there is no observation to show.
int OoPointPredictionReport::FindSettingsRun() const {
  const int r = m_settings->GetSelectedRun();
  if (!m_settings->runSelected || r < 1 || r > m_design->GetRunCount()) return 0;
  // r counts in run order; the run's row may stand elsewhere.
  const int row = m_design->GetStdOrderOfRun(r - 1);
  if (row < 0) return 0;
  OoFloatArray point;
  m_design->GetRunPoint(point, row);
  const OoFloatArray& levels = m_settings->levels;
  // Equal sizes are required before the loop, which indexes both arrays with the same i. The
  // comparison in the loop is exact, so changing any level by hand, however little, detaches the
  // setting from the run.
  if (point.size() != levels.size()) return 0;
  for (std::size_t i = 0; i < point.size(); ++i)
    if (point[i] != levels[i]) return 0;
  return r;
}

// Writes two heading rows, then one or two rows per response. The matching run is found once here
// and handed down, so the headings and the observed cells agree on it.
void OoPointPredictionReport::WriteResponseTable(bool xml) {
  OoExportStream& stream = *GetStream();
  const bool confirmation = IsConfirmation();
  const bool hasFactors = m_design->GetFactorCount(true) > 0;
  SetColumnCount(9 + (confirmation ? 0 : 2) + (hasFactors ? 1 : 0) - (m_cpk ? 0 : 1));
  const int run = FindSettingsRun();
  // run counts in run order; its flag and values sit in the run's row.
  const bool verification = run >= 1 && m_design->IsVerificationRun(m_design->GetStdOrderOfRun(run - 1), -1);

  // This upper heading row completes the lower one: "Predicted" stands above "Mean", for example.
  // XML leaves it out and gets the run number in the lower heading row instead.
  if (!xml && IsRowVisible()) {
    BeginRow();
    SetStyle(kBold, true);
    SetAlignment(kAlignLeft);
    if (run >= 1)
      WriteText(std::string(verification ? "Verification" : "") + " Run " + FormatString("%ld", static_cast<long>(run)),
                kRunItem, kUnindexed);
    else
      WriteEmptyCell();
    SetAlignment(kAlignRight);
    WriteText("Predicted", -1, kUnindexed);
    WriteText("Predicted", -1, kUnindexed);
    if (hasFactors) WriteEmptyCell();
    // In a split-plot design the lower headings "Std Dev" and "df" read together with these as
    // "Total Std Dev" and "Error df".
    if (m_splitPlot)
      WriteText("Total", -1, kUnindexed);
    else
      WriteEmptyCell();
    WriteEmptyCell();
    if (confirmation) WriteEmptyCell();
    if (m_splitPlot) WriteText("Error", -1, kUnindexed);
    if (!confirmation) {
      // The first half is aligned right and the second left, so that two neighbouring cells read
      // as one phrase, "CI for Mean", across the low and high columns. The population heading does
      // the same over the tolerance limits.
      SetAlignment(kAlignRight);
      WriteText("CI for", -1, kUnindexed);
      SetAlignment(kAlignLeft);
      WriteText("Mean", -1, kUnindexed);
      SetAlignment(kAlignRight);
      WriteText(PercentText(m_setup->toleranceProportion) + " of", -1, kUnindexed);
      SetAlignment(kAlignLeft);
      WriteText("Population", -1, kUnindexed);
    }
    SetStyle(kBold, false);
    EndRow();
  }
  WriteResponseHeader(xml, run, verification);
  stream.SetRowElement(kResponseRow);
  // Hidden responses are passed on too. WriteResponseRow decides about visibility for each of the
  // rows it may write.
  for (int i = 0; i < m_design->GetResponseCount(); ++i) WriteResponseRow(i, xml, run, verification);
  EndTable();
}

// Names the columns in the order in which WriteResponseRow fills them, so a column added, dropped
// or moved here has to change there as well. The footnote marks are joined to the headings for
// page output and left out of XML.
void OoPointPredictionReport::WriteResponseHeader(bool xml, int run, bool verification) {
  OoExportStream& stream = *GetStream();
  const bool confirmation = IsConfirmation();
  // Set before the visibility test, so the flag is current even when the heading row is out of
  // view.
  m_dataMeanNote = m_transformed && GetResponseScaleMode() == 1;
  std::string dataMean = "Data Mean";
  if (m_dataMeanNote && !xml) dataMean = NameWithUnits(dataMean, m_notes.GetMark(kNoteDataMean));
  std::string median = "Median";
  if (!xml) median = NameWithUnits(median, m_notes.GetMark(kNoteMedian));
  stream.SetRowElement(kResponseHeadRow);
  if (!IsRowVisible()) return;
  BeginRow();
  if (xml && run >= 1) WriteInteger(run, kRunItem, kUnindexed);
  // The confirmation report has its own alpha. WriteResponseRow makes the same choice before it
  // computes, which keeps the percentage in the heading true for the limits below it.
  const std::string confidence = ConfidencePercentText(confirmation ? m_setup->confirmationAlpha : m_setup->alpha);
  SetStyle(kBold, true);
  SetAlignment(kAlignLeft);
  WriteText("Response", kResName, kNoIndex);
  SetAlignment(kAlignRight);
  WriteText("Mean", kPredValue, kUnindexed);
  WriteRichText(median, kPredMedian, kUnindexed);
  // Brackets mark the observed value of a verification run. XML gets no heading for this column.
  if (m_design->GetFactorCount(true) > 0 && !xml) WriteText(verification ? "[Observed]" : "Observed", -1, kUnindexed);
  WriteText("Std Dev", m_splitPlot ? kTotalStdDev : kPredStdDev, kUnindexed);
  if (confirmation) {
    WriteText("n", kConfirmReps, kUnindexed);
    WriteText("SE Pred", kConfSEn, kUnindexed);
    if (m_splitPlot) WriteText("df", kErrorDf, kUnindexed);
    WriteText(confidence + " PI low", kPiLow, kUnindexed);
    // The data mean sits between the two prediction limits it is compared with.
    WriteRichText(dataMean, kConfRunsMean, kUnindexed);
    WriteText(confidence + " PI high", kPiHigh, kUnindexed);
  } else {
    WriteText("SE Mean", kSeMean, kUnindexed);
    if (m_splitPlot) WriteText("df", kErrorDf, kUnindexed);
    WriteText(confidence + " CI low", kCiLow, kUnindexed);
    WriteText(confidence + " CI high", kCiHigh, kUnindexed);
    WriteText(confidence + " TI low", kTiLow, kUnindexed);
    WriteText(confidence + " TI high", kTiHigh, kUnindexed);
    // Page output shows this proportion in the upper heading row, which XML does not have, so XML
    // gets it here as a number.
    if (xml) WriteNumber(m_setup->toleranceProportion, kTiPopulation, kUnindexed);
    if (m_cpk) WriteText("Cpk", kCpkItem, kUnindexed);
  }
  SetStyle(kBold, false);
  EndRow();
}

// Writes the row of a response without a valid model. A confirmation report still shows how many
// values were entered and their mean, since neither needs a model.
void OoPointPredictionReport::WriteNotAnalysedRow(int i, const OoResponse& response, const std::string& name) {
  if (!IsRowVisible()) return;
  BeginRow();
  SetAlignment(kAlignLeft);
  SetStyle(kStyleOff, true);
  WriteRichText(name, kResName, i);
  WriteText("not analyzed", -1, kUnindexed);
  const OoConfirmationDataTable* table = m_design->GetConfirmationTable().get();
  // Stays 0 for a point prediction report or when there is no confirmation table, and the row then
  // ends after "not analyzed".
  const int count = IsConfirmation() && table != nullptr ? table->CountValues(i) : 0;
  if (count > 0) {
    SetAlignment(kAlignRight);
    // With the name, "not analyzed" and these three cells written, the count lands in the sixth
    // column, under "n" when the design has factors.
    for (int k = 0; k < 3; ++k) WriteEmptyCell();
    SetNumberFormat(kGeneral);
    WriteInteger(count, kConfirmReps, i);
    SetNumberFormat(kAutomatic);
    // Passes over the standard error and the low limit, plus the df column in a split-plot design,
    // to reach the data mean.
    for (int k = 0; k < (m_splitPlot ? 3 : 2); ++k) WriteEmptyCell();
    // With no prediction there are no limits, so the mean is not tested against any and keeps the
    // normal colour.
    WriteDataMean(i, response, nullptr, GetStream()->IsXmlStream());
  }
  EndRow();
}

// Predicts one response at the current levels and writes its row, then its POE row if there is
// one. The column order follows WriteResponseHeader, and values that do not apply leave empty
// cells so that the ones after them stay under their headings.
void OoPointPredictionReport::WriteResponseRow(int i, bool xml, int run, bool verification) {
  const OoResponse& response = *m_design->GetResponse(i);
  const int mode = GetResponseScaleMode();
  const bool transformed = response.GetTransform().kind != kTransformNone;
  const bool original = mode == 1;
  // In mode 0 the name is shown with its transform's formula. The other modes use the plain name.
  const std::string name = mode == 0 ? FormatTransformedName(response.GetTransform(), response.name, 1) : response.name;
  if (response.GetCompModel() == nullptr || !response.GetCompModel()->IsValid()) {
    WriteNotAnalysedRow(i, response, name);
    return;
  }

  // Worked on as a copy, because the sample size and alpha set below hold for this response alone
  // and must not reach the next one or the shared setup.
  PredictionSetup setup = *m_setup;
  if (IsConfirmation()) {
    const OoConfirmationDataTable* table = m_design->GetConfirmationTable().get();
    const int count = table != nullptr ? table->CountValues(i) : 0;
    // The number of values entered for this response overrides the general sample size. With a
    // setup of 5 and three values in the table, the prediction is made for n = 3.
    if (count > 0) setup.n = count;
    setup.alpha = setup.confirmationAlpha;
  }
  RowContext row;
  row.index = i;
  row.response = &response;
  row.userStdDev = response.stdDevEntered;
  row.transformedOriginal = transformed && original;
  row.groupsVary = m_design->IsGroupVaried(response.index);
  row.format = response.GetNumberFormat(mode);
  row.point = m_settings->levels;
  // Computed even when the row is hidden, because the POE row after it needs the prediction and
  // may be visible.
  const auto p = ComputePrediction(response, row.point, setup, m_cpk);
  const auto& v = p->values;

  std::string label = name;
  if (!xml) {
    if (row.userStdDev) label = NameWithUnits(label, m_notes.GetMark(kNoteUserStdDev));
    if (row.transformedOriginal) label = NameWithUnits(label, m_notes.GetMark(kNoteOriginalScaleSE));
    const OoAnalysisData* analysis = GetAnalysisOf(i);
    // At most one of these two reasons for absent intervals is marked, with maximum likelihood
    // taking precedence over a missing variance component.
    if (response.GetEstimationMethod() == kEstimationML)
      label = NameWithUnits(label, m_notes.GetMark(kNoteMaximumLikelihood));
    else if (analysis != nullptr && analysis->HasMissingVarianceComponent())
      label = NameWithUnits(label, m_notes.GetMark(kNoteMissingVarianceComponent));
    if (response.IsResponseModelReady()) label = NameWithUnits(label, m_notes.GetMark(kNoteCurvature));
  }

  if (IsRowVisible()) {
    BeginRow();
    SetStyle(kStyleOff, true);
    SetAlignment(kAlignRight);
    if (row.userStdDev) SetStyle(kItalic, true);
    WriteRichText(label, kResName, i);
    SetStyle(kStyleOff, true);
    SetNumberFormat(kAutomatic);
    // A missing value still takes up a cell, otherwise the rest of the row would shift to the
    // left.
    if (IsMissing(v[kPredictedMean]))
      WriteEmptyCell();
    else
      WriteFormattedNumber(v[kPredictedMean], &row.format, kPredValue, i);
    if (IsMissing(v[kPredictedMedian]))
      WriteEmptyCell();
    else
      WriteFormattedNumber(v[kPredictedMedian], &row.format, kPredMedian, i);
    if (m_design->GetFactorCount(true) > 0) WriteObserved(row, *p, run, verification, xml);
    if (row.userStdDev) SetStyle(kItalic, true);

    // Errors and intervals need a response that is not simulated, a valid standard error model and
    // a median that could be predicted.
    const bool standardErrors = !response.IsSimulated() && response.GetStdErrorModel() != nullptr &&
                                response.GetStdErrorModel()->IsValid() && !IsMissing(v[kPredictedMedian]);
    const int side = setup.side;
    if (standardErrors) {
      if (p->meanAvailable)
        WriteNumber(v[kPredictedStdDev], m_splitPlot ? kTotalStdDev : kPredStdDev, i);
      else
        WriteEmptyCell();
      // Three cases: a df value when groups vary for this response, an empty cell when they vary
      // only elsewhere in the design, and no cell when the table has no df column.
      const auto writeDf = [&]() {
        if (row.groupsVary)
          WriteNumber(response.GetStdErrorModel()->GetRowStatistic(row.point), kErrorDf, i);
        else if (m_splitPlot)
          WriteEmptyCell();
      };
      // Stands in for the standard error and, in a split-plot design, for the df cell after it, so
      // it replaces both writes of the normal branch.
      const auto writeNotCalculated = [&]() {
        WriteText(kNotAvailable, kSeNotCalculated, i);
        if (m_splitPlot) WriteEmptyCell();
      };
      if (IsConfirmation()) {
        SetNumberFormat(kGeneral);
        WriteInteger(setup.n, kConfirmReps, i);
        if (row.transformedOriginal) {
          writeNotCalculated();
        } else {
          SetNumberFormat(kAutomatic);
          WriteNumber(v[kStdErrorPrediction], kConfSEn, i);
          writeDf();
        }
        if (ShowsLow(side))
          WriteValueOrError(v[kPredictionLow], kPiLow, i, xml);
        else
          WriteEmptyCell();
        // The prediction is passed along so that the mean can be coloured against this row's own
        // limits.
        WriteDataMean(i, response, p.get(), xml);
        if (ShowsHigh(side))
          WriteValueOrError(v[kPredictionHigh], kPiHigh, i, xml);
        else
          WriteEmptyCell();
      } else {
        if (row.transformedOriginal) {
          writeNotCalculated();
        } else {
          WriteNumber(v[kStdErrorMean], kSeMean, i);
          writeDf();
        }
        SetAlignment(kAlignRight);
        // The confidence limits concern the mean and are left empty when it is not available. The
        // tolerance limits below do not depend on that flag.
        if (p->meanAvailable) {
          if (ShowsLow(side))
            WriteValueOrError(v[kConfidenceLow], kCiLow, i, xml);
          else
            WriteEmptyCell();
          if (ShowsHigh(side))
            WriteValueOrError(v[kConfidenceHigh], kCiHigh, i, xml);
          else
            WriteEmptyCell();
        } else {
          WriteEmptyCell();
          WriteEmptyCell();
        }
        if (ShowsLow(side))
          WriteValueOrError(v[kToleranceLow], kTiLow, i, xml);
        else
          WriteEmptyCell();
        if (ShowsHigh(side))
          WriteValueOrError(v[kToleranceHigh], kTiHigh, i, xml);
        else
          WriteEmptyCell();
      }
    }
    if (m_cpk) {
      SetAlignment(kAlignRight);
      WriteNumber(v[kPredictedCpk], kCpkItem, i);
    }
    if (row.userStdDev) SetStyle(kStyleOff, true);
    EndRow();
  }

  // The POE row follows directly and receives the response's own setup, so both rows are based on
  // the same sample size and alpha.
  const std::shared_ptr<OoPoeModel>& poe = response.GetPoeModel();
  if (poe != nullptr && poe->IsValid() && !row.groupsVary) WritePoeRow(row, *p, setup);
}

// Writes the measured value of the matching run in the scale of the report, styled by the run's
// status, or a dash when the setting matches no run.
void OoPointPredictionReport::WriteObserved(const RowContext& row, const Prediction& p, int run, bool verification,
                                            bool xml) {
  if (run < 1) {
    WriteText("-", xml ? -1 : kObserved, xml ? kUnindexed : row.index);
    return;
  }
  const OoResponse& response = *row.response;
  // The row of the run (run counts in run order).
  const int r = m_design->GetStdOrderOfRun(run - 1);
  OoValue value;
  response.GetRunValue(r, value);
  double y = value.ToDouble();
  const OoTransform& transform = response.GetTransform();
  // Run values are stored untransformed, so they are transformed unless the report is on the
  // original scale. A value that the transform's domain check rejects becomes missing instead of
  // being passed to Transform.
  if (GetResponseScaleMode() != 1 && transform.kind != kTransformNone && !IsMissing(y))
    y = transform.CheckDomain(y, y) == 0 ? transform.Transform(y) : kMissingValue;
  OoExportStream& stream = *GetStream();
  ApplyRunStatusStyle(stream, m_design->GetRunDisplayStatus(r, response.index));
  if (response.IsRunIgnored(r)) SetStyle(kStrike, true);
  const double low = p.values[kPredictionLow];
  const double high = p.values[kPredictionHigh];
  // Only verification runs are judged against the prediction limits, each limit on its own. With
  // limits 40 and 60, a value of 63 turns red. With the low limit missing, 20 does not.
  if (verification && !IsMissing(y) && ((!IsMissing(low) && y < low) || (!IsMissing(high) && y > high)))
    SetTextColor(StandardColor(kRed));
  WriteNumber(y, kObserved, row.index);
  // The run status may have set several styles, so each one is switched off by name. This also
  // ends the italics of an entered standard deviation, which the caller turns on again after this
  // cell.
  SetStyle(kStrike, false);
  SetStyle(kBold, false);
  SetTextColor(StandardColor(kBlack));
  SetStyle(kItalic, false);
}

// Writes the propagation of error row beneath its response, with the same columns and with item
// ids of its own for most cells. It builds on the prediction already made for the response.
void OoPointPredictionReport::WritePoeRow(const RowContext& row, const Prediction& p, const PredictionSetup& setup) {
  const OoResponse& response = *row.response;
  const bool xml = GetStream()->IsXmlStream();
  // ComputePoePrediction gets its own copy, leaving the setup that the mean row used unchanged.
  PredictionSetup poeSetup = setup;
  const auto q = ComputePoePrediction(response, false, row.point, p, poeSetup, m_cpk);
  const auto& v = q->values;
  std::string label = DecoratedName(response) + " (POE)";
  if (!xml && row.userStdDev) label = NameWithUnits(label, m_notes.GetMark(kNoteUserStdDev));
  if (!IsRowVisible()) return;
  const int i = row.index;
  const int side = setup.side;
  // These two helpers keep the column when the interval side hides a limit, by writing an empty
  // cell in its place.
  const auto byLow = [&](double value, int id) {
    if (ShowsLow(side))
      WriteValueOrError(value, id, i, xml);
    else
      WriteEmptyCell();
  };
  const auto byHigh = [&](double value, int id) {
    if (ShowsHigh(side))
      WriteValueOrError(value, id, i, xml);
    else
      WriteEmptyCell();
  };
  BeginRow();
  SetStyle(kBold, true);
  SetAlignment(kAlignRight);
  if (row.userStdDev) SetStyle(kItalic, true);
  WriteRichText(label, kPoeResName, 0);
  SetStyle(kStyleOff, true);
  SetNumberFormat(response.format);
  SetAlignment(kAlignRight);
  // The mean needs both a value and an available POE, whereas the median is judged by its value
  // alone.
  if (IsMissing(v[kPredictedMean]) || !q->poeAvailable)
    WriteEmptyCell();
  else
    WriteFormattedNumber(v[kPredictedMean], &row.format, kPoePredValue, i);
  if (IsMissing(v[kPredictedMedian]))
    WriteEmptyCell();
  else
    WriteFormattedNumber(v[kPredictedMedian], &row.format, kPoeMedian, i);
  WriteText("-", -1, kUnindexed);
  if (row.userStdDev) SetStyle(kItalic, true);
  if (q->meanAvailable)
    WriteNumber(v[kPredictedStdDev], kPredPoe, 0);
  else
    WriteEmptyCell();
  if (!IsConfirmation()) {
    if (row.transformedOriginal)
      WriteText(kNotAvailable, kSeNotCalculated, i);
    else
      WriteNumber(v[kStdErrorMean], kPoeSeMean, i);
    // The confidence limits require both the mean and the POE. The tolerance limits after them
    // require just the POE.
    if (q->meanAvailable && q->poeAvailable) {
      byLow(v[kConfidenceLow], kPoeCiLow);
      byHigh(v[kConfidenceHigh], kPoeCiHigh);
    } else {
      WriteEmptyCell();
      WriteEmptyCell();
    }
    if (q->poeAvailable) {
      byLow(v[kToleranceLow], kPoeTiLow);
      byHigh(v[kToleranceHigh], kPoeTiHigh);
    }
  } else {
    SetNumberFormat(kGeneral);
    // The sample size is taken from the response's prediction, not worked out again.
    WriteInteger(p.setup.n, kConfirmReps, i);
    SetNumberFormat(kAutomatic);
    if (row.transformedOriginal)
      WriteText(kNotAvailable, kSeNotCalculated, i);
    else
      WriteNumber(v[kStdErrorPrediction], kPoeSePred, i);
    if (q->poeAvailable) {
      byLow(v[kPredictionLow], kPoePiLow);
      // There is no data mean for the POE, so its column between the two limits stays empty.
      WriteEmptyCell();
      byHigh(v[kPredictionHigh], kPoePiHigh);
    } else {
      WriteEmptyCell();
    }
  }
  if (m_cpk) WriteNumber(v[kPredictedCpk], kCpkItem, i);
  if (row.userStdDev) SetStyle(kStyleOff, true);
  EndRow();
}

// Shows a missing limit as a red "Transform Error" on page output and then restores the colour.
// XML receives the missing value itself under its item id, so readers of the data do not meet a
// text where a number belongs.
void OoPointPredictionReport::WriteValueOrError(double value, int id, int index, bool xml) {
  if (IsMissing(value) && !xml) {
    SetStyle(kItalic, true);
    SetTextColor(StandardColor(kRed));
    WriteText(kTransformError, -1, kUnindexed);
    SetTextColor(StandardColor(kBlack));
    SetStyle(kStyleOff, true);
    return;
  }
  WriteNumber(value, id, index);
}

// Writes the mean of the confirmation values in one cell, whatever the outcome: a number, an error
// text or nothing. The prediction may be null, and then no limits are tested.
void OoPointPredictionReport::WriteDataMean(int i, const OoResponse& response, const Prediction* p, bool xml) {
  const OoConfirmationDataTable* table = m_design->GetConfirmationTable().get();
  // The values were measured at one particular setting. If the levels have moved away from it,
  // their mean says nothing about the current point and the cell stays empty.
  if (table == nullptr || !table->MatchesCurrentPoint(m_settings->levels)) {
    WriteEmptyCell();
    return;
  }
  bool domainError = false;
  double mean = table->DataMean(i, response.GetTransform(), domainError);
  // The averaging is done on the transformed scale and the result converted back, which is not the
  // plain average. Under a base 10 logarithm, 10 and 1000 average to 2 and come back as 100, not
  // 505.
  if (GetResponseScaleMode() == 1 && !IsMissing(mean)) mean = response.GetTransform().Untransform(mean);
  if (IsMissing(mean)) {
    // A mean missing because of the transform's domain is reported as an error. One that is
    // missing for another reason, such as no values, leaves an empty cell.
    if (domainError && !xml) {
      SetStyle(kItalic, true);
      SetTextColor(StandardColor(kRed));
      WriteText(kTransformError, -1, kUnindexed);
      SetTextColor(StandardColor(kBlack));
      SetStyle(kStyleOff, true);
    } else {
      WriteEmptyCell();
    }
    return;
  }
  const double low = p != nullptr ? p->values[kPredictionLow] : kMissingValue;
  const double high = p != nullptr ? p->values[kPredictionHigh] : kMissingValue;
  // Each limit is tested only if it is present. With limits 40 and 60, a mean of 38 turns red.
  // With the high limit alone, it does not.
  const bool outside = (!IsMissing(low) && mean < low) || (!IsMissing(high) && mean > high);
  if (outside) SetTextColor(StandardColor(kRed));
  WriteNumber(mean, kConfRunsMean, i);
  SetTextColor(StandardColor(kBlack));
}

// Prints the enabled notes after an empty line, each in its own colour, and returns to black. If
// seven notes are defined and three are printed, four rows are skipped at the end, so the height
// does not depend on which notes apply.
void OoPointPredictionReport::WriteNoteLines() {
  std::vector<OoFootnoteLine> lines;
  m_notes.CollectNotes(lines);
  WriteLine(std::string(), -1, kUnindexed);
  for (const OoFootnoteLine& line : lines) {
    SetTextColor(StandardColor(line.colour));
    WriteLine(line.text, line.dataItemId, kUnindexed);
  }
  SetTextColor(StandardColor(kBlack));
  // The report keeps one line per defined note, printed or not.
  for (std::size_t k = lines.size(); k < m_notes.GetNoteCount(); ++k) NextRow();
}

// The Cpk option is fixed to off here, so a confirmation report has neither the Cpk column nor its
// calculation.
OoConfirmationReport::OoConfirmationReport(OoDesign& design, const OoAnalysisList& analyses, OoFactorSettings& settings,
                                           PredictionSetup& setup)
    : OoPointPredictionReport(design, analyses, settings, setup, false) {
  AddDataMeanNote();
}

// The caller owns the report, but the objects passed in are referenced and not copied. They must
// outlive it, and changes made to them show up at the next write.
std::unique_ptr<OoPointPredictionReport> CreatePointPredictionReport(OoDesign& design, const OoAnalysisList& analyses,
                                                                     OoFactorSettings& settings, PredictionSetup& setup,
                                                                     bool cpk) {
  return std::make_unique<OoPointPredictionReport>(design, analyses, settings, setup, cpk);
}

// The same lifetime rule holds here. The report also writes into the settings when a factor has a
// single possible level, so they cannot be const.
std::unique_ptr<OoConfirmationReport> CreateConfirmationReport(OoDesign& design, const OoAnalysisList& analyses,
                                                               OoFactorSettings& settings, PredictionSetup& setup) {
  return std::make_unique<OoConfirmationReport>(design, analyses, settings, setup);
}
