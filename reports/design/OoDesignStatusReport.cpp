/*
 * Writes a design's summary sheet to an export stream: detail rows, mixture structure, component
 * table, process factor table and response table, in that order. The constructor runs
 * BuildModelText, which stores the model descriptions, slack letters and center point count; Write
 * then reads those together with the live design. Write works out the column counts and sets the
 * element ids, and the helpers below it fill in rows through the inherited row and cell calls.
 * Cells go out strictly left to right, so a branch that leaves something out often has to write an
 * empty or filler cell to keep later cells under their headings.
 */
#include "reports/design/OoDesignStatusReport.h"

#include "factors/vocabulary/DesignTypes.h"
#include "design/object/OoDesign.h"
#include "design/object/OoDesignDictionary.h"
#include "factors/vocabulary/ChoiceVocabularies.h"
#include "factors/vocabulary/EnumerationVocabularies.h"
#include "factors/factor/FactorLetters.h"
#include "factors/factor/OoFactor.h"
#include "factors/response/OoPreanalysis.h"
#include "factors/response/OoResponse.h"
#include "foundation/values/MissingValues.h"
#include "foundation/values/OoChoiceList.h"
#include "foundation/values/OoMixtureGroup.h"
#include "foundation/values/OoVersion.h"
#include "foundation/text/StringUtils.h"
#include "model/space/OoAnalysisTraits.h"
#include "model/functions/OoUserModel.h"
#include "preferences/groups/OoMathPrefs.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

namespace {

// Element ids.
constexpr int kDesignStatusElement = 18;
constexpr int kDetailSectionElement = 19;
constexpr int kDetailRowElement = 20;
constexpr int kFactorSectionElement = 21;
constexpr int kFactorRowElement = 22;
constexpr int kResponseSectionElement = 24;
constexpr int kResponseRowElement = 25;

// Data items of the detail rows.
constexpr int kFileVersionItem = 63;
constexpr int kStudyTypeItem = 64;
constexpr int kStudySubTypeItem = 98;
constexpr int kDesignTypeItem = 80;
constexpr int kCandMethodItem = 97;
constexpr int kRowCountItem = 79;
constexpr int kModelOrderItem = 67;
constexpr int kBlockCountItem = 65;
constexpr int kBuildTimeItem = 1879;
constexpr int kSlackValueItem = 78;
constexpr int kCenterPointItem = 66;
constexpr int kGroupCountItem = 1888;
// Data items of the factor rows.
constexpr int kFactorAbbrItem = 74;
constexpr int kFactorNameItem = 125;
constexpr int kFactorUnitsItem = 572;
// Same value as kNoItem, so the Change column, header and rows alike, carries no data item of its
// own.
constexpr int kFactorChangeItem = -1;
constexpr int kFactorTypeItem = 75;
constexpr int kFactorSubtypeItem = 85;
constexpr int kActualMinItem = 518;
constexpr int kActualMaxItem = 519;
constexpr int kCodedLowItem = 522;
constexpr int kCodedHighItem = 523;
constexpr int kFactorMeanItem = 83;
constexpr int kFactorStdDevItem = 84;
constexpr int kFactorTransformItem = 82;
constexpr int kFirstLevelItem = 76;
constexpr int kLastLevelItem = 77;
constexpr int kLevelCountItem = 81;
constexpr int kMixtureTotalLabelItem = 524;
constexpr int kMixtureTotalItem = 525;
constexpr int kPseudoCodingItem = 748;
// Data items of the response rows.
constexpr int kResponseAbbrItem = 68;
constexpr int kResponseNameItem = 570;
constexpr int kResponseUnitsItem = 69;
constexpr int kObservationsItem = 70;
constexpr int kResponseMinItem = 71;
constexpr int kResponseMaxItem = 72;
constexpr int kResponseMeanItem = 87;
constexpr int kResponseStdDevItem = 88;
constexpr int kResponseRatioItem = 89;
constexpr int kResponseTransformItem = 577;
constexpr int kResponseModelItem = 73;
constexpr int kResponseSlackItem = 86;

constexpr int kNoItem = -1;
// Index for cells that belong to no one factor or response. Table headers mostly pass -1 instead,
// and factor and response rows pass their zero-based position k.
constexpr int kNoIndex = INT_MAX;
constexpr int kBold = 1;
constexpr int kItalic = 2;
// This and the next constant are compared with the design's designType; kIOptimal below is
// compared with the criterion stored under DictKey::kOptimalType, which is a separate numbering.
constexpr int kOptimalDesign = 10;
constexpr int kDOptimalSplitPlot = 18;
constexpr int kIOptimal = 4;

std::string Letter(int index) { return FactorLetterToString(FactorLetterFromIndex(index)); }

const OoFormat kAutomatic = OoFormat(OoFormat::kAutomatic);

// The build parameter, when the design's dictionary holds it.
bool BuildParameter(const OoDesign& design, int key, OoValue& value) {
  // A design without a dictionary answers false and leaves value as it was, so callers test the
  // result before they read the value.
  return design.dictionary != nullptr && design.dictionary->GetValue(key, value, -1);
}

// The exchange algorithm named in the summary: the one the build recorded,
// else the one the exchange switches imply.
int ExchangeMethod(const OoDesign& design) {
  OoValue value;
  if (BuildParameter(design, DictKey::kBuildCandMethod, value)) return value.ToInt();
  OoValue coordinate;
  // With no recorded method the two switches decide: no coordinate entry gives 0, coordinate off
  // gives 2 whatever the point switch says, both on gives 0, and coordinate on with point off or
  // absent gives 1.
  if (!BuildParameter(design, DictKey::kOptCoordExch, coordinate)) return 0;
  OoValue point;
  // The lookup comes first in the condition, so point is converted to a number only after it has
  // been filled.
  const bool pointOn = BuildParameter(design, DictKey::kOptPointExch, point) && point.ToInt() != 0;
  if (coordinate.ToInt() == 0) return 2;
  return pointOn ? 0 : 1;
}

// The non-missing values of the factor's runs.
std::vector<double> StoredValues(const OoFactor& factor) {
  // The values stay on the factor's stored scale; WriteFactorRow converts them with
  // DefaultToActual before showing them. The result may be shorter than the run list, so positions
  // in it are not run numbers.
  std::vector<double> values;
  for (double x : factor.RunValues())
    if (!IsMissing(x)) values.push_back(x);
  return values;
}

// sqrt(max(0, sum of squared deviations / (n - 1))).
double SampleStdDev(const std::vector<double>& values, double mean) {
  // Needs at least two values: one makes the divisor zero, and for none the unsigned size minus
  // one wraps to a huge number. Both callers check the count first. For 2, 4, 6 with mean 4 the
  // squares sum to 8, 8 / 2 = 4, and the result is 2.
  double sum = 0.0;
  for (double x : values) sum += (x - mean) * (x - mean);
  return std::sqrt(std::max(0.0, sum / static_cast<double>(values.size() - 1)));
}

// The list must not be empty, or the division is 0 / 0; callers write a filler text in that case
// instead of calling this.
double Mean(const std::vector<double>& values) {
  double sum = 0.0;
  for (double x : values) sum += x;
  return sum / static_cast<double>(values.size());
}

// The response's values in the runs its analysis uses; every run's value when
// the response has no analysis record.
std::vector<double> UsedResponseValues(const OoDesign& design, int k) {
  const OoResponse& response = *design.GetResponse(k);
  const OoFloatArray& runs = response.RunValues();
  std::vector<double> values;
  // The analysis record is looked up by the response's own index field, not by the position k.
  const OoPreanalysis* record = design.GetPreanalysis(response.index);
  const auto add = [&](int run) {
    // A run number outside the stored values, or a run whose value is missing, is passed over. The
    // result can therefore be shorter than GetUsedRunCount, and its size is what the Obs column
    // shows.
    if (run >= 0 && static_cast<std::size_t>(run) < runs.size() && !IsMissing(runs[static_cast<std::size_t>(run)]))
      values.push_back(runs[static_cast<std::size_t>(run)]);
  };
  if (record != nullptr) {
    for (int j = 0; j < record->GetUsedRunCount(); ++j) add(record->GetUsedRun(j));
  } else {
    for (int run = 0; run < static_cast<int>(runs.size()); ++run) add(run);
  }
  return values;
}

// A reduced model's description in its short form: "Reduced Quadratic" reads
// "RQuadratic".
std::string ShortModelText(std::string text) {
  const std::string reduced = "Reduced ";
  // Text standing before the word is dropped along with it, and a description without the word
  // comes back unchanged.
  const std::size_t at = text.find(reduced);
  if (at != std::string::npos) text = "R" + text.substr(at + reduced.size());
  return text;
}

// The coefficient of an equality group's equation: "+" or "-" for a
// magnitude of 1, else the number with "+" in front when it is not negative.
std::string EqualityCoefficient(double coefficient, const OoFormat& format) {
  // Magnitudes within 1e-6 of 1 lose their digit, so 1.0000001 gives "+". Otherwise 2.5 gives
  // "+2.5" and -0.5 gives "-0.5", where the minus sign comes from the formatted number itself.
  if (std::fabs(coefficient - 1.0) <= 1e-6) return "+";
  if (std::fabs(coefficient + 1.0) <= 1e-6) return "-";
  std::string text;
  format.FormatValue(coefficient, text);
  return coefficient >= 0.0 ? "+" + text : text;
}

}  // namespace

// Keeps the address of the design and does not copy it, so the design must outlive the report.
OoDesignStatusReport::OoDesignStatusReport(const OoDesign& design) : m_design(&design) { BuildModelText(); }

OoDesignStatusReport::~OoDesignStatusReport() = default;

// Takes a snapshot: a model or slack component changed later does not show until this runs again.
// It clears its results first, so it can be repeated without piling up old entries.
void OoDesignStatusReport::BuildModelText() {
  const OoDesign& design = *m_design;
  m_designModelText.clear();
  if (design.GetAnalysisTraits() != nullptr)
    m_designModelText = design.GetUserModel().GetDescription(*design.GetAnalysisTraits());
  const OoPreanalysis* designLevel = design.GetPreanalysisDesignLevel();
  // Stays 0 unless the design is of the factorial family and has a design-level record.
  // WriteDetailRows shows the number for factorial designs, so one lacking that record shows 0.
  m_centerPointCount = design.IsFactorialFamily() && designLevel != nullptr ? designLevel->centerPointCount : 0;
  m_responseModelTexts.clear();
  m_slackLetters.clear();
  m_slack = false;
  // Both lists get one entry per response, an empty one where there is no model or slack, so that
  // position k in them matches response k.
  for (int k = 0; k < design.GetResponseCount(); ++k) {
    const OoResponse& response = *design.GetResponse(k);
    const OoAnalysisTraits* traits = response.GetAnalysisTraits();
    std::string text;
    std::string slack;
    if (traits != nullptr) {
      text = ShortModelText(response.GetModel().GetDescription(*traits));
      // A slack component of -1 means none. One response with a slack component is enough to
      // switch the Slack column on for the whole response table.
      if (traits->GetSlackComponent() != -1) {
        m_slack = true;
        slack = Letter(traits->GetSlackComponent());
      }
    }
    m_responseModelTexts.push_back(text);
    m_slackLetters.push_back(slack);
  }
}

// Bold is off after the call even if the caller had switched it on, so a caller that wants bold to
// go on must set it again.
void OoDesignStatusReport::WriteLabel(const std::string& text, int id, int index) {
  SetStyle(kBold, true);
  WriteText(text, id, index);
  SetStyle(kBold, false);
}

// Rows that depend on the design test that condition before IsRowVisible, so visibility is asked
// only for rows the design really has. The build time is used only when withBuildTime is true;
// otherwise it may be the missing value.
void OoDesignStatusReport::WriteDetailRows(bool withBuildTime, double buildTime) {
  const OoDesign& design = *m_design;
  const OoVersion& version = OoFileVersion();
  if (version.major != 0 && IsRowVisible()) {
    BeginRow();
    WriteLabel("File Version", kNoItem, kNoIndex);
    WriteText(FormatString("%d.%d.%d.%d", version.major, version.minor, version.revision, version.internal),
              kFileVersionItem, kNoIndex);
    EndRow();
  }
  if (!design.wizardAnswerPath.empty() && IsRowVisible()) {
    BeginRow();
    WriteLabel("Design Wizard", kNoItem, kNoIndex);
    WriteText(design.wizardAnswerPath, kNoItem, kNoIndex);
    EndRow();
  }
  if (IsRowVisible()) {
    BeginRow();
    WriteLabel("Study Type", kNoItem, kNoIndex);
    WriteRichText(StudyTypeName(design.studyType), kStudyTypeItem, kNoIndex);
    WriteEmptyCell();
    WriteLabel("Subtype", kNoItem, kNoIndex);
    WriteRichText(RestrictionName(design.randomizationKind), kStudySubTypeItem, kNoIndex);
    EndRow();
  }
  if (IsRowVisible()) {
    BeginRow();
    WriteLabel("Design Type", kNoItem, kNoIndex);
    // Each of the three branches writes exactly two cells, the type and then the exchange
    // algorithm or an empty cell. With the label before them, "Runs" lands in the fourth column
    // and the count in the fifth. A new branch must also write two.
    if (design.designType == kOptimalDesign) {
      std::string text = DesignTypeName(kOptimalDesign);
      bool italic = false;
      OoValue value;
      // Without a recorded criterion the text stays the plain name of the design type, in upright
      // letters.
      if (BuildParameter(design, DictKey::kOptimalType, value)) {
        const int criterion = value.ToInt();
        text = OptimalityCriterionName(criterion);
        OoValue modelPoints;
        // Italic needs the I-optimal criterion and a model point setting that is present and zero;
        // if the setting is absent the name stays upright.
        italic = criterion == kIOptimal && BuildParameter(design, DictKey::kBuildModelPoint, modelPoints) &&
                 modelPoints.ToInt() == 0;
      }
      if (italic) SetStyle(kItalic, true);
      WriteRichText(text, kDesignTypeItem, kNoIndex);
      if (italic) SetStyle(kItalic, false);
      WriteRichText(ExchangeAlgorithmName(ExchangeMethod(design)), kCandMethodItem, kNoIndex);
    } else if (design.designType == kDOptimalSplitPlot) {
      WriteRichText("D-optimal " + DesignTypeName(kDOptimalSplitPlot), kDesignTypeItem, kNoIndex);
      WriteEmptyCell();
    } else {
      WriteText(DesignTypeName(design.designType), kDesignTypeItem, kNoIndex);
      WriteEmptyCell();
    }
    WriteLabel("Runs", kNoItem, kNoIndex);
    WriteInteger(design.GetRunCount(), kRowCountItem, kNoIndex);
    EndRow();
  }
  if (IsRowVisible()) {
    BeginRow();
    WriteLabel("Design Model", kNoItem, kNoIndex);
    WriteRichText(m_designModelText, kModelOrderItem, kNoIndex);
    WriteEmptyCell();
    WriteLabel("Blocks", kNoItem, kNoIndex);
    // A count of 0 or 1 means the runs are not split, so words take the place of the number.
    if (design.GetBlockCount() <= 1)
      WriteText("No Blocks", kBlockCountItem, kNoIndex);
    else
      WriteInteger(design.GetBlockCount(), kBlockCountItem, kNoIndex);
    // These two cells are the sixth and seventh of the row, which is why Write asks for 7 columns
    // instead of 5 when a build time is shown.
    if (withBuildTime) {
      WriteLabel("Build Time (ms)", kNoItem, kNoIndex);
      WriteNumber(buildTime, kBuildTimeItem, kNoIndex);
    }
    const OoAnalysisTraits* traits = design.GetAnalysisTraits();
    if (traits != nullptr && traits->GetSlackComponent() != -1) {
      WriteEmptyCell();
      WriteText("Slack = " + Letter(traits->GetSlackComponent()), kSlackValueItem, kNoIndex);
    }
    EndRow();
  }
  const bool factorial = design.IsFactorialFamily();
  const int maxGroup = design.GetMaxGroup();
  // Center points and groups share one row, written when either applies. Without the factorial
  // part, the Groups label starts in the first column.
  if ((factorial || maxGroup > 0) && IsRowVisible()) {
    BeginRow();
    if (factorial) {
      WriteLabel("Center Points", kNoItem, kNoIndex);
      WriteInteger(m_centerPointCount, kCenterPointItem, kNoIndex);
      WriteEmptyCell();
    }
    if (maxGroup > 0) {
      WriteLabel("Groups", kNoItem, kNoIndex);
      // The design gives the highest group number counted from zero, so a maximum of 3 is shown as
      // 4 groups. A maximum of 0 counts as ungrouped and writes nothing.
      WriteRichText(std::to_string(maxGroup + 1), kGroupCountItem, kNoIndex);
    }
    EndRow();
  }
}

void OoDesignStatusReport::WriteMixtureStructure() {
  const OoDesign& design = *m_design;
  const bool process = design.HasProcessFactors();
  // A plain mixture design, with neither groups nor process factors, has no structure to explain
  // and writes nothing here.
  if (!design.HasMixtureGroups() && !(design.HasMixtureComponents() && process)) return;
  SetColumnCount(10);
  SetStyle(kBold, true);
  std::vector<const OoMixtureGroup*> ordinary;
  std::vector<const OoMixtureGroup*> equality;
  // Groups whose total is itself a factor are shown as equations further down; the rest are listed
  // with a total and their components.
  for (const OoMixtureGroup& group : design.GetMixtureGroups())
    (group.totalIsFactor ? equality : ordinary).push_back(&group);
  const auto letters = [](const OoSortableArray<int>& components) {
    std::string text;
    for (int c : components) text += " " + Letter(c);
    return text;
  };
  if (!ordinary.empty()) {
    if (IsRowVisible()) {
      BeginRow();
      SetAlignment(OoCellFormat::kAlignRight);
      WriteText("Mixtures", kNoItem, kNoIndex);
      SetAlignment(OoCellFormat::kAlignCenter);
      WriteText("Total", kNoItem, kNoIndex);
      SetAlignment(OoCellFormat::kAlignLeft);
      WriteText("Components", kNoItem, kNoIndex);
      EndRow();
    }
    for (std::size_t g = 0; g < ordinary.size(); ++g) {
      if (!IsRowVisible()) continue;
      BeginRow();
      SetAlignment(OoCellFormat::kAlignRight);
      // The number is the position among the ordinary groups, so equality groups do not use one
      // up. It comes from the loop index, so a row that is skipped as not visible still keeps its
      // number.
      WriteText(FormatString("Mixture %d", static_cast<int>(g) + 1), kNoItem, kNoIndex);
      SetAlignment(OoCellFormat::kAlignCenter);
      WriteNumber(ordinary[g]->total, kNoItem, kNoIndex);
      SetAlignment(OoCellFormat::kAlignLeft);
      WriteRichText(letters(ordinary[g]->components), kNoItem, kNoIndex);
      EndRow();
    }
  } else if (process && IsRowVisible()) {
    // With no ordinary group to list, the components are named as one mixture, to stand against
    // the process factors in the next row.
    BeginRow();
    SetAlignment(OoCellFormat::kAlignRight);
    WriteText("Mixture ", kNoItem, kNoIndex);
    SetAlignment(OoCellFormat::kAlignLeft);
    WriteText("Components", kNoItem, kNoIndex);
    std::string text;
    for (int i = 0; i < design.GetComponentCount(true); ++i) text += " " + Letter(i);
    WriteRichText(text, kNoItem, kNoIndex);
    EndRow();
  }
  if (process && IsRowVisible()) {
    BeginRow();
    SetAlignment(OoCellFormat::kAlignRight);
    WriteText("Process ", kNoItem, kNoIndex);
    SetAlignment(OoCellFormat::kAlignLeft);
    WriteText("Factors", kNoItem, kNoIndex);
    std::string text;
    // Relies on the mixture components coming first in the factor order. With 3 components among 5
    // factors, indexes 0 to 2 are listed as the mixture and 3 and 4 as process factors.
    for (int i = design.GetComponentCount(true); i < design.GetFactorCount(); ++i) text += " " + Letter(i);
    WriteRichText(text, kNoItem, kNoIndex);
    EndRow();
  }
  NextRow();
  if (!equality.empty()) {
    const OoFormatSettings settings = GetFormatSettings();
    // Coefficients are shown with 3 significant digits unless the settings force exponential form,
    // in which case the forced precision is used.
    const OoFormat format(static_cast<std::uint8_t>(settings.forceExponential ? settings.forcedPrecision : 3),
                          OoFormat::kSignificant);
    SetNumberFormat(format);
    WriteLine("Mixture Equality Component Design", kNoItem, kNoIndex);
    if (IsRowVisible()) {
      BeginRow();
      SetAlignment(OoCellFormat::kAlignRight);
      WriteText("Fixed", kNoItem, kNoIndex);
      WriteEmptyCell();
      EndRow();
    }
    if (IsRowVisible()) {
      BeginRow();
      SetAlignment(OoCellFormat::kAlignRight);
      WriteText("Component", kNoItem, kNoIndex);
      WriteText("Components", kNoItem, kNoIndex);
      EndRow();
    }
    for (const OoMixtureGroup* group : equality) {
      if (!IsRowVisible()) continue;
      std::string equation;
      for (std::size_t i = 0; i < group->components.size(); ++i) {
        const int component = group->components[i];
        // A component without a stored coefficient counts with 1. The major component is left out
        // because it stands alone in the first cell as the other side of the equation, and terms
        // within 1e-6 of zero are dropped.
        const double coefficient = i < group->coefficients.size() ? group->coefficients[i] : 1.0;
        if (component == group->majorComponent || std::fabs(coefficient) <= 1e-6) continue;
        // For components B, C and D with coefficients 1, -1 and 2.5 the text grows to "+ B - C
        // +2.5 D ".
        equation += EqualityCoefficient(coefficient, format) + " " + Letter(component) + " ";
      }
      BeginRow();
      WriteText(Letter(group->majorComponent), kNoItem, kNoIndex);
      WriteText(equation, kNoItem, kNoIndex);
      EndRow();
    }
    SetStyle(kBold, true);
    NextRow();
  }
  EndTable();
}

// The cells written here must match those of WriteFactorRow for the same flags: components drops
// Subtype, hardToChange adds Change, and numericColumns adds the coded values, mean and standard
// deviation. XML streams get no heading row.
void OoDesignStatusReport::WriteFactorHeader(OoExportStream& stream, bool components, bool numericColumns,
                                             bool hardToChange) {
  if (stream.IsXmlStream() || !IsRowVisible()) return;
  BeginRow();
  SetAlignment(OoCellFormat::kAlignLeft);
  SetStyle(kBold, true);
  WriteText(components ? "Component" : "Factor", kFactorAbbrItem, -1);
  WriteText("Name", kFactorNameItem, -1);
  WriteText("Units", kFactorUnitsItem, -1);
  if (hardToChange) WriteText("Change", kFactorChangeItem, -1);
  WriteText("Type", kFactorTypeItem, -1);
  if (!components) WriteText("Subtype", kFactorSubtypeItem, -1);
  WriteText("Minimum", kActualMinItem, -1);
  WriteText("Maximum", kActualMaxItem, -1);
  if (numericColumns) {
    SetAlignment(OoCellFormat::kAlignRight);
    WriteText("Coded ", kCodedLowItem, -1);
    SetAlignment(OoCellFormat::kAlignLeft);
    WriteText("Values", kCodedHighItem, -1);
    WriteText("Mean", kFactorMeanItem, -1);
    WriteText("Std. Dev.", kFactorStdDevItem, -1);
  }
  SetStyle(kBold, false);
  EndRow();
}

// Numeric and categoric factors share the columns: actual range, coded values, mean and deviation
// for the first; first level, last level and level count for the second.
void OoDesignStatusReport::WriteFactorRow(int k, bool components, bool numericColumns, bool hardToChange) {
  const OoDesign& design = *m_design;
  const OoFactor& f = *design.GetFactor(k);
  if (!IsRowVisible()) return;
  BeginRow();
  SetNumberFormat(kAutomatic);
  SetStyle(0, true);
  SetAlignment(OoCellFormat::kAlignLeft);
  WriteText(Letter(k), kFactorAbbrItem, k);
  WriteText(f.name, kFactorNameItem, k);
  WriteText(f.units, kFactorUnitsItem, k);
  if (hardToChange) WriteText(HardnessName(f.changeClass), kFactorChangeItem, k);
  OoChoiceList typeNames;
  FactorTypeDisplayNames(typeNames, design.HasMixtureGroups());
  WriteText(typeNames.LabelForId(f.GetType(true)), kFactorTypeItem, k);
  const bool categoric = f.IsCategoric();
  if (!components) {
    if (categoric)
      WriteText(f.subtype >= kSubtypeOrdinal ? "Ordinal" : "Nominal", kFactorSubtypeItem, k);
    else
      WriteText(f.IsDiscrete() ? "Discrete" : "Continuous", kFactorSubtypeItem, k);
  }
  const std::vector<double> values = StoredValues(f);
  if (!categoric) {
    const OoFormat format = f.GetNumberFormat(false);
    SetNumberFormat(format);
    // Both limits start as missing so that the first value sets them, whatever its size. A factor
    // with no values passes the missing value on to WriteNumber.
    double low = kMissingValue;
    double high = kMissingValue;
    for (double x : values) {
      // Each value is converted before it is compared, so minimum and maximum stay right even
      // where the conversion reverses the order.
      const double actual = f.DefaultToActual(x);
      if (IsMissing(low) || actual < low) low = actual;
      if (IsMissing(high) || actual > high) high = actual;
    }
    WriteNumber(low, kActualMinItem, k);
    WriteNumber(high, kActualMaxItem, k);
    const OoFormat coded = OoMathPrefs::GetCodedFormat();
    // Pairs a coded value with the actual one it stands for: coded -1 at an actual 10 reads
    // "-1=10". The left side uses the preferences' coded format, the right side the factor's own.
    const auto codedText = [&](double codedValue) {
      std::string left;
      std::string right;
      coded.FormatValue(codedValue, left);
      format.FormatValue(f.DefaultToActual(codedValue), right);
      return FormatString("%s=%s", left.c_str(), right.c_str());
    };
    WriteText(codedText(f.GetCodedLow()), kCodedLowItem, k);
    WriteText(codedText(f.GetCodedHigh()), kCodedHighItem, k);
  } else {
    // A position outside the level list gives an empty name, so a factor without levels still
    // fills both cells.
    const auto levelName = [&f](int position) {
      if (position < 0 || position >= static_cast<int>(f.levels.Count())) return std::string();
      return f.GetLevelName(f.GetLevelId(position));
    };
    WriteText(levelName(0), kFirstLevelItem, k);
    WriteText(levelName(f.GetDegreesOfFreedom(true)), kLastLevelItem, k);
    // The blanks stand under the two coded columns, so the level count falls under Mean and Std.
    // Dev. A table with no numeric factor has no such columns and needs no blanks.
    if (numericColumns) {
      WriteText(std::string(), kNoItem, kNoIndex);
      WriteText(std::string(), kNoItem, kNoIndex);
    }
  }
  if (f.transform.kind != kTransformNone) {
    WriteLabel("Transform:", kFactorTransformItem, -1);
    WriteText(f.transform.GetName(), kFactorTransformItem, k);
  }
  if (!categoric) {
    if (values.size() < 2) {
      for (int i = 0; i < 3; ++i) WriteText("No Data", kNoItem, kNoIndex);
    } else {
      // The mean is converted and the deviations are taken from converted values, so both figures
      // are in actual units and not on the stored scale.
      const double mean = f.DefaultToActual(Mean(values));
      std::vector<double> actual;
      for (double x : values) actual.push_back(f.DefaultToActual(x));
      WriteNumber(mean, kFactorMeanItem, k);
      WriteNumber(SampleStdDev(actual, mean), kFactorStdDevItem, k);
    }
  } else {
    WriteLabel("Levels:", kNoItem, kNoIndex);
    // The degrees of freedom are one less than the number of levels, and above they serve as the
    // position of the last level: with three levels, position 2 and a count of 3.
    WriteInteger(f.GetDegreesOfFreedom(true) + 1, kLevelCountItem, k);
  }
  if (f.IsHeldConstant()) WriteText("Ignored", kNoItem, kNoIndex);
  EndRow();
}

// Write calls this twice, first for components and then for the others. Mixture factors are
// skipped in the second pass, and a pass with nothing to show returns before writing a header.
void OoDesignStatusReport::WriteFactorTable(OoExportStream& stream, const OoRect&, bool components) {
  const OoDesign& design = *m_design;
  const bool hardToChange = design.HasHardToChangeFactors(0);
  if (!components) {
    const bool numeric = design.HasFactorOfType(kFactorNumeric);
    if (!numeric && !design.HasFactorOfType(kFactorCategoric)) return;
    WriteFactorHeader(stream, false, numeric, hardToChange);
    for (int k = 0; k < design.GetFactorCount(); ++k)
      if (!design.GetFactor(k)->IsMixture()) WriteFactorRow(k, false, numeric, hardToChange);
    NextRow();
    return;
  }
  if (!design.HasMixtureComponents()) return;
  // Each mixture kind gets a table of its own with header, total and coding line; a kind without
  // members is skipped.
  for (int type : {kFactorMixture, kFactorMixture2}) {
    std::vector<int> members;
    for (int k = 0; k < design.GetFactorCount(); ++k)
      if (design.GetFactor(k)->kind == type) members.push_back(k);
    if (members.empty()) continue;
    WriteFactorHeader(stream, true, true, hardToChange);
    for (int k : members) WriteFactorRow(k, true, true, hardToChange);
    if (IsRowVisible()) {
      BeginRow();
      for (int i = 0; i < 4; ++i) WriteText(std::string(), kNoItem, kNoIndex);
      WriteText("Total =", kMixtureTotalLabelItem, -1);
      SetNumberFormat(kAutomatic);
      SetStyle(0, true);
      // The factor kind gives the group index: kFactorMixture is group 0, and the other kind is
      // its distance from that constant.
      const int group = type - kFactorMixture;
      // The group's own total is used when the design has that group; otherwise the total of the
      // whole design applies.
      const double total = design.HasMixtureGroups() && group < static_cast<int>(design.GetMixtureGroups().size())
                               ? design.GetMixtureGroup(group).total
                               : design.GetMixtureTotal();
      WriteNumber(total, kMixtureTotalItem, -1);
      SetAlignment(OoCellFormat::kAlignLeft);
      SetStyle(kBold, true);
      // The coding is read from the first member and stands for the whole table.
      WriteRichText(design.GetFactor(members.front())->lPseudo ? "L_Pseudo Coding" : "U_Pseudo Coding",
                    kPseudoCodingItem, -1);
      SetStyle(kBold, false);
      EndRow();
    }
    NextRow();
  }
}

// The statistics cover the runs used by the response's analysis, as UsedResponseValues picks them,
// so leaving a run out of the analysis changes this row.
void OoDesignStatusReport::WriteResponseRow(int k) {
  const OoDesign& design = *m_design;
  const OoResponse& r = *design.GetResponse(k);
  if (!IsRowVisible()) return;
  const std::vector<double> values = UsedResponseValues(design, k);
  const std::size_t n = values.size();
  BeginRow();
  SetAlignment(OoCellFormat::kAlignLeft);
  SetStyle(0, true);
  SetNumberFormat(r.GetNumberFormat(1));
  // The label counts from 1 while the index passed with the cell counts from 0, so response 0
  // reads "R1".
  WriteText(FormatString("%c%d", 'R', k + 1), kResponseAbbrItem, k);
  WriteText(r.name, kResponseNameItem, k);
  WriteText(r.units, kResponseUnitsItem, k);
  WriteInteger(static_cast<long>(n), kObservationsItem, k);
  const OoAnalysisTraits* traits = r.GetAnalysisTraits();
  // A response without analysis traits is shown as "Polynomial".
  WriteText(traits != nullptr && traits->IsFactorial() ? "Factorial" : "Polynomial", kNoItem, kNoIndex);
  // The five fillers take the places of minimum, maximum, mean, standard deviation and ratio, so
  // the transform and model still fall under their headings.
  if (n == 0) {
    WriteText("No Data", kNoItem, kNoIndex);
    WriteText("No Data", kNoItem, kNoIndex);
    WriteText("No Data", kNoItem, kNoIndex);
    WriteText("No Data", kNoItem, kNoIndex);
    WriteText("N/A", kNoItem, kNoIndex);
  } else {
    const double low = *std::min_element(values.begin(), values.end());
    const double high = *std::max_element(values.begin(), values.end());
    WriteNumber(low, kResponseMinItem, k);
    WriteNumber(high, kResponseMaxItem, k);
    // Minimum and maximum keep the response's own format; the mean, deviation and ratio after them
    // use the general one.
    SetNumberFormat(OoFormat::General());
    const double mean = Mean(values);
    WriteNumber(mean, kResponseMeanItem, k);
    // One value has a mean but no sample deviation, and SampleStdDev would divide by zero.
    if (n < 2)
      WriteText("N/A", kResponseStdDevItem, k);
    else
      WriteNumber(SampleStdDev(values, mean), kResponseStdDevItem, k);
    // The ratio needs all values on one side of zero. A range of 2 to 50 gives 25, and -50 to -2
    // also gives 25 from the magnitudes; a range that touches or crosses zero gives "N/A", which
    // also keeps zero out of the divisor.
    if (low > 0.0) {
      WriteNumber(high / low, kResponseRatioItem, k);
    } else if (high < 0.0) {
      const double a = std::fabs(low);
      const double b = std::fabs(high);
      WriteNumber(std::max(a, b) / std::min(a, b), kResponseRatioItem, k);
    } else {
      WriteText("N/A", kResponseRatioItem, k);
    }
  }
  WriteText(r.GetTransform().GetName(), kResponseTransformItem, k);
  // The texts were stored by BuildModelText, so a response added to the design since then has no
  // entry and gets an empty cell; the slack letters below are checked in the same way.
  WriteRichText(static_cast<std::size_t>(k) < m_responseModelTexts.size() ? m_responseModelTexts[k] : std::string(),
                kResponseModelItem, k);
  if (m_slack) {
    SetAlignment(OoCellFormat::kAlignCenter);
    WriteText(static_cast<std::size_t>(k) < m_slackLetters.size() ? m_slackLetters[k] : std::string(),
              kResponseSlackItem, k);
  }
  EndRow();
}

// The heading row is written with no row element set, and the response element is set just before
// the loop, so it applies to the data rows.
void OoDesignStatusReport::WriteResponseTable(OoExportStream& stream) {
  const OoDesign& design = *m_design;
  stream.SetSectionElement(kResponseSectionElement);
  BeginSection();
  SetColumnCount(12);
  stream.SetRowElement(kNoRowElement);
  if (IsRowVisible()) {
    BeginRow();
    SetStyle(kBold, true);
    SetAlignment(OoCellFormat::kAlignLeft);
    WriteText("Response", kResponseAbbrItem, -1);
    WriteText("Name", kResponseNameItem, -1);
    WriteText("Units", kResponseUnitsItem, -1);
    WriteText("Obs", kObservationsItem, -1);
    WriteText("Analysis", kResponseMinItem, -1);
    WriteText("Minimum", kResponseMinItem, -1);
    WriteText("Maximum", kResponseMaxItem, -1);
    WriteText("Mean", kResponseMeanItem, -1);
    WriteText("Std. Dev.", kResponseStdDevItem, -1);
    WriteText("Ratio", kResponseRatioItem, -1);
    WriteText("Trans", kResponseTransformItem, -1);
    WriteText("Model", kResponseModelItem, -1);
    if (m_slack) WriteText("Slack", kResponseSlackItem, -1);
    SetStyle(kBold, false);
    EndRow();
  }
  stream.SetRowElement(kResponseRowElement);
  for (int k = 0; k < design.GetResponseCount(); ++k) WriteResponseRow(k);
  EndTable();
  EndSection();
}

// The element ids are set on the stream before the report, section or rows they apply to are
// begun, and each section is closed before the next starts. That order must be kept when a part is
// added.
void OoDesignStatusReport::Write(OoExportStream& stream, const OoRect& range) {
  const OoDesign& design = *m_design;
  OoValue buildTimeValue;
  const bool hasBuildTime = BuildParameter(design, DictKey::kBuildTime, buildTimeValue);
  const double buildTime = hasBuildTime ? buildTimeValue.ToDouble() : kMissingValue;
  // The time is shown only when it was recorded, is not missing and is above zero.
  const bool withBuildTime = hasBuildTime && !IsMissing(buildTime) && buildTime > 0.0;
  const int columns = withBuildTime ? 7 : 5;

  ClearRowMarks();
  stream.SetDocumentElement(kDesignStatusElement);
  BeginReport(stream, range);
  stream.SetSectionElement(kDetailSectionElement);
  BeginSection();
  SetColumnCount(columns);
  stream.SetRowElement(kNoRowElement);
  SetNumberFormat(kAutomatic);
  SetStyle(kBold, true);
  WriteSpanningText("Design Summary", columns, kNoItem, kNoIndex);
  SetStyle(kBold, false);
  NextRow();
  stream.SetRowElement(kDetailRowElement);
  WriteDetailRows(withBuildTime, buildTime);
  EndTable();
  NextRow();
  WriteMixtureStructure();
  EndSection();

  // WriteFactorTable asks the design the same question again. The two answers must agree, since
  // this one sets the column count and the other decides whether the Change cells are written.
  const bool hardToChange = design.HasHardToChangeFactors(0);
  stream.SetSectionElement(kFactorSectionElement);
  BeginSection();
  // Components have ten headed columns, without Subtype, and one more for the "Ignored" mark of a
  // held-constant factor, which makes 11; the Change column makes it 12.
  SetColumnCount(hardToChange ? 12 : 11);
  stream.SetRowElement(kFactorRowElement);
  WriteFactorTable(stream, range, true);
  EndTable();
  // One more than for components, because process factors also show their Subtype.
  SetColumnCount(hardToChange ? 13 : 12);
  stream.SetRowElement(kFactorRowElement);
  WriteFactorTable(stream, range, false);
  EndTable();
  EndSection();
  NextRow();

  WriteResponseTable(stream);
  EndReport();
}
