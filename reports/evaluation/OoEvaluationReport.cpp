/*
 * Writes the evaluation of a finished design from results the caller owns. The constructor fixes
 * what will be shown: it reads the preferences, adds the footnotes, sorts the points and collects
 * the alias list. Write then goes through header, alias section, degrees of freedom, standard
 * errors, matrix measures and the design-space table, with a short path of its own for an empty
 * model. The alias section is opened in Write but closed in the helper that fills it.
 */
#include "reports/evaluation/OoEvaluationReport.h"

#include "factors/vocabulary/DesignTypes.h"
#include "factors/vocabulary/EnumerationVocabularies.h"
#include "factors/factor/FactorCodings.h"
#include "factors/factor/FactorLetters.h"
#include "foundation/text/StringUtils.h"
#include "model/terms/OoModelTerm.h"
#include "preferences/groups/OoMathPrefs.h"

#include <boost/format.hpp>

#include <algorithm>
#include <climits>

namespace {

constexpr int kEvaluationReportElement = 26;
constexpr int kEvalHeaderElement = 27;
constexpr int kEvalAliasListElement = 30;
constexpr int kMixCodingItem = 527;
constexpr int kSlackVarItem = 1799;
constexpr int kModelNameItem = 1843;
constexpr int kFactorsItem = 1844;
constexpr int kEndOfReportMark = 3426;
constexpr int kSpacerCells = 8;
constexpr int kNoIndex = INT_MAX;

// A flag is on when it reads as a non-zero integer.
bool PrefOn(const OoMathPrefs& prefs, std::size_t index) {
  // A missing preference reads as kMissingInt, which is itself non-zero, so without the second
  // test an unset flag would count as on.
  const int value = prefs.GetInt(index);
  return value != 0 && value != kMissingInt;
}

std::string Letter(int factor) { return FactorLetterToString(FactorLetterFromIndex(factor)); }

}  // namespace

// The preferences are read once, here, so changing them later does not alter a report that already
// exists. With null results the constructor stops after the flags and notes; Write dereferences
// m_results and may be called only on a report that was given results.
OoEvaluationReport::OoEvaluationReport(OoEvaluationResults* results) : m_results(results) {
  const OoMathPrefs& prefs = GetMathPrefs();
  m_showAliasList = PrefOn(prefs, OoMathPrefs::kShowEvalAliasList);
  m_showPower = PrefOn(prefs, OoMathPrefs::kShowEvalPower);
  m_showLeverage = PrefOn(prefs, OoMathPrefs::kShowEvalLeverage);
  m_showMatrixMeasures = PrefOn(prefs, OoMathPrefs::kShowEvalMatrixMeasure);
  m_showFdsTable = PrefOn(prefs, OoMathPrefs::kShowFDSTableInReport);
  m_leverageSortKey = ParsePointSortKind(prefs.GetText(OoMathPrefs::kSortEvalLeverageBy));
  m_fdsRows = prefs.GetInt(OoMathPrefs::kFDSBins);
  m_notes.AddNote(0, "Basis Std. Dev. = 1.0", true, std::string(), 1, -1);
  m_notes.AddNote(1, "Approximate DF used for power calculations.", true, std::string(), 1, -1);
  m_notes.AddNote(2, "Includes group variance.", true, std::string(), 1, -1);
  m_notes.AddNote(
      3, (boost::format("%s terms cannot be tested for significance with the current design.") % "Whole-plot").str(),
      true, std::string(), 1, -1);
  if (m_results == nullptr) return;
  AttachAnchorCell(&m_results->anchorCell);
  // This reorders the caller's own results, so other readers of the same object see the new order
  // too. It is skipped when leverages are not shown.
  if (m_showLeverage) m_results->SortPointOrder(m_leverageSortKey);
  // Counts from 1 to 32767 are collected. With 0 the list stays empty, and from 32768 on it is
  // never built and WriteAliasNotes prints a message instead. Both places must test the same
  // limit. The list reflects the terms as they stand now, since Write does not collect it again.
  if (m_results->aliasLinkCount >= 1 && m_results->aliasLinkCount < kTooManyAliases)
    m_aliasList =
        CollectAliasList(m_results->terms, static_cast<int>(kLineWidth), true, true, m_results->blockSubtypeFlag);
}

OoEvaluationReport::~OoEvaluationReport() = default;

void OoEvaluationReport::Write(OoExportStream& stream, const OoRect& range) {
  ClearRowMarks();
  ResetReportColor();
  const OoEvaluationResults& results = *m_results;
  // Set before BeginReport so that IsAnnotated already answers for this write in everything called
  // below.
  m_annotated = results.annotate;
  // Both conditions are needed: a model without a matrix but with a total of 0 degrees of freedom
  // still takes the normal path, and only a negative total without a matrix is treated as empty.
  const bool emptyModel = !results.HasModelMatrix() && results.totalModelDf < 0;
  const bool xml = stream.IsXmlStream();

  stream.SetDocumentElement(kEvaluationReportElement);
  BeginReport(stream, range);
  if (!emptyModel)
    WriteEvaluationHeader(results.factors, results.modelDescription, std::string(), results.studyTypeName,
                          results.HasInvalidLeverage(), results.slackComponent >= 0);
  if (!xml && IsRowVisible()) {
    BeginRow();
    for (int i = 0; i < kSpacerCells; ++i) WriteEmptyCell();
    EndRow();
  }
  if (emptyModel) {
    stream.SetSectionElement(kEvalHeaderElement);
    BeginSection();
    SetBold();
    WriteLine("             Design Matrix Evaluation for an empty model is not possible.", -1, -1);
    NextRow();
    // This path leaves early, so it must close its section and the report itself; the closing
    // calls further down are not reached.
    EndSection();
    EndReport();
    return;
  }

  stream.SetSectionElement(kEvalAliasListElement);
  BeginSection();
  SetColumnCount(1);
  // Either branch ends the section begun above: WriteAliasNotes and WriteAliasedTermCount both
  // finish with EndSection. The contrasts and word lengths are therefore written after the section
  // has ended but before EndTable, and an EndSection added here would be one too many.
  if (m_showAliasList) {
    WriteAliasNotes(xml);
    const int factorCount = static_cast<int>(results.factors.size());
    WriteDefiningContrasts(xml, results.definingWords, factorCount);
    WriteBlockWordLengths(xml, results.blockAliases, factorCount);
  } else {
    WriteAliasedTermCount();
  }
  EndTable();

  WriteDegreesOfFreedom();
  WriteStandardErrors(xml);
  if (m_showLeverage || m_showMatrixMeasures) WriteMatrixMeasures(xml);
  // The preference alone is not enough: a row count of zero or less, or results without a stored
  // curve, leaves the table out.
  if (m_showFdsTable && m_fdsRows > 0 && !results.fds.valueFractions.empty()) WriteFdsTable(xml);

  if (!IsPopOut()) AddRowMark(kEndOfReportMark);
  EndReport();
}

void OoEvaluationReport::WriteAliasedTermLines() {
  SetBold();
  // WriteAliasNotes calls this on the number of alias links, not of aliased terms, so the term
  // count can be 0 here. The sentence with the count is then dropped and the one about omitted
  // terms still appears.
  if (m_results->aliasedTermCount != 0)
    WriteLine((boost::format(" There are %ld aliased terms found in the %s Model.") %
               static_cast<long>(m_results->aliasedTermCount) % m_results->modelDescription)
                  .str(),
              -1, -1);
  WriteLine("Design Matrix Evaluation Performed Omitting Aliased Terms", -1, -1);
  NextRow();
}

void OoEvaluationReport::WriteAliasedTermCount() {
  if (m_results->aliasedTermCount != 0) WriteAliasedTermLines();
  GetStream()->SetSectionElement(kEvalAliasListElement);
  EndSection();
}

void OoEvaluationReport::WriteAliasNotes(bool xml) {
  const OoEvaluationResults& results = *m_results;
  const std::string& modelName = results.modelDescription;
  if (results.modelReduced) {
    SetBold();
    WriteLine("Error Model reduced in size from selection as the size was too large", -1, -1);
    WriteLine("  and some aliases not calculated.", -1, -1);
    NextRow();
  }
  // Three outcomes follow: a list to print, an empty list with its reason, or too many links to
  // list. The list was collected under the same limit, so a count at or above it must not reach
  // the IsEmpty test, where it would be reported as no aliases.
  if (results.aliasLinkCount < kTooManyAliases) {
    if (m_aliasList.IsEmpty()) {
      // An empty list does not prove that nothing is aliased. If a term other than the intercept
      // is marked as aliased, the message says that not all terms were estimated instead of
      // claiming that there are no aliases. Null entries in the term list are passed over.
      const bool someAliased = std::any_of(results.terms.begin(), results.terms.end(), [](const auto& term) {
        return term && term->GetTerm().GetKind() != kTermIntercept && term->IsAliased(-1);
      });
      if (someAliased) {
        WriteLine(" The model is too large. Not all terms were estimated.", kModelNameItem, kNoIndex);
      } else {
        SetBold();
        WriteLine((boost::format(" No aliases found for %s Model") % modelName).str(), kModelNameItem, kNoIndex);
      }
      NextRow();
    } else {
      WriteAliasSection(xml, results.isFactorialTraits, results.designType == kDesignPlackettBurman, true,
                        results.totalModelDf);
    }
  } else {
    SetBold();
    WriteLine((boost::format(" Too many [>= %ld ] aliases found for %s Model.  Alias report not shown.") %
               static_cast<long>(results.aliasLinkCount) % modelName)
                  .str(),
              kFactorsItem, kNoIndex);
    NextRow();
  }
  // This also follows the message about too many aliases, as the terms were omitted from the
  // evaluation in that case as well.
  if (results.aliasLinkCount > 0) WriteAliasedTermLines();
  if (!results.untestableWholePlotTerms.empty()) {
    SetBold();
    WriteLine("Groups are aliased with the following terms:", -1, -1);
    SetPlain();
    std::string joined;
    // The separator goes before every name but the first, so two terms A and B give "A, B" on a
    // single line.
    for (std::size_t i = 0; i < results.untestableWholePlotTerms.size(); ++i)
      joined += (i == 0 ? "" : ", ") + results.untestableWholePlotTerms[i];
    WriteLine("  " + joined, -1, -1);
    NextRow();
  }
  if (IsAnnotated()) {
    SetNoteColorOn();
    WriteLine("   Aliases are calculated based on your response selection,", -1, -1);
    WriteLine("     taking into account missing data points, if necessary.", -1, -1);
    WriteLine("     Watch for aliases among terms you need to estimate.", -1, -1);
    RestoreTextColor();
    NextRow();
  }
  GetStream()->SetSectionElement(kEvalAliasListElement);
  EndSection();
}

// ---------------------------------------------------------------- mixture coding

std::string OoEvaluationReport::MixtureCodingText() const {
  // Only unit 0 depends on the pseudo coding; 1 and 2 have fixed names, and any other value gives
  // an empty text.
  switch (m_results->mixtureUnits) {
    case 0:
      return CodingName(m_results->pseudoCoding);
    case 1:
      return "Real";
    case 2:
      return "Actual";
    default:
      return std::string();
  }
}

void OoEvaluationReport::WriteComponentCoding(bool hasProcessFactors) {
  const OoEvaluationResults& results = *m_results;
  const std::vector<OoFactorInfo>& factors = results.factors;
  SetColumnCount(3);
  // The count serves as a boundary between factor indexes below: 0 to n-1 are taken as mixture
  // components and n onwards as process factors. This holds only while the components stand first
  // in the list. With 3 components among 5 factors, the components are 0, 1, 2 and the process
  // factors 3, 4.
  const int n = static_cast<int>(
      std::count_if(factors.begin(), factors.end(), [](const OoFactorInfo& f) { return f.IsMixture(); }));

  SetBold();
  WriteSpanningText((boost::format(" *** Mixture Component Coding is %s. ***") % MixtureCodingText()).str(), 3,
                    kMixCodingItem, -1);
  NextRow();
  if (results.slackComponent >= 0)
    WriteSpanningText(
        (boost::format(" *** Component %s is the Slack Variable. ***") % Letter(results.slackComponent)).str(), 3,
        kSlackVarItem, kNoIndex);

  if (hasProcessFactors || !results.mixtureGroups.empty()) {
    int equalityGroups = 0;
    int mixtures = 0;
    // Names are kept by group index, while the numbering counts only groups whose total is not a
    // factor. For mixture, equality, mixture the names become "Mixture 1", an empty text and
    // "Mixture 2", with mixtures at 2 and equalityGroups at 1.
    std::vector<std::string> names(results.mixtureGroups.size());
    for (std::size_t g = 0; g < results.mixtureGroups.size(); ++g) {
      if (results.mixtureGroups[g].totalIsFactor)
        ++equalityGroups;
      else
        names[g] = "Mixture " + std::to_string(++mixtures);
    }
    SetBold();
    // Equality groups alone, without process factors, skip this block and go straight to the
    // equality table.
    if (mixtures > 0 || hasProcessFactors) {
      SetAlignment(OoCellFormat::kAlignRight);
      SetBold();
      if (mixtures > 0) {
        SetAlignment(OoCellFormat::kAlignLeft);
        WriteSpanningText("Combined Mixtures Design", 3, -1, -1);
        if (IsRowVisible()) {
          BeginRow();
          SetAlignment(OoCellFormat::kAlignRight);
          WriteText("Mixtures", -1, -1);
          SetAlignment(OoCellFormat::kAlignCenter);
          WriteText("Total", -1, -1);
          SetAlignment(OoCellFormat::kAlignLeft);
          WriteText("Components", -1, -1);
          EndRow();
        }
        const OoFormat general;
        for (std::size_t g = 0; g < results.mixtureGroups.size(); ++g) {
          const OoMixtureGroup& group = results.mixtureGroups[g];
          // Equality groups are left out here because they have a table of their own below.
          // Visibility is asked again for each row, as a skipped row must have neither BeginRow
          // nor EndRow.
          if (group.totalIsFactor || !IsRowVisible()) continue;
          BeginRow();
          SetAlignment(OoCellFormat::kAlignRight);
          WriteText(names[g], -1, -1);
          SetAlignment(OoCellFormat::kAlignCenter);
          WriteFormattedNumber(group.total, &general, -1, -1);
          SetAlignment(OoCellFormat::kAlignLeft);
          WriteRichText(SpacedFactorLetters(group.components), -1, -1);
          EndRow();
        }
      } else if (IsRowVisible()) {
        // Without mixture groups to list, the components are shown as one mixture holding all n of
        // them.
        std::vector<int> components(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i) components[static_cast<std::size_t>(i)] = i;
        WriteFactorLettersRow("Mixture ", "Components", components);
      }
      if (hasProcessFactors && IsRowVisible()) {
        std::vector<int> process;
        for (int i = n; i < static_cast<int>(factors.size()); ++i) process.push_back(i);
        WriteFactorLettersRow("Process ", "Factors", process);
      }
      NextRow();
    }
    if (equalityGroups > 0) {
      const OoMathPrefs& prefs = GetMathPrefs();
      // Three digits are used unless exponents are forced, when the precision comes from the
      // preferences.
      const int digits = prefs.GetFlag(OoMathPrefs::kForceExponential) ? OoMathPrefs::GetForcedPrecision(prefs) : 3;
      const OoFormat format(static_cast<std::uint8_t>(digits), OoFormat::kGeneral);
      WriteSpanningText("Mixture Equality Component Design", 3, -1, -1);
      SetBold();
      if (IsRowVisible()) {
        // The heading takes two rows, so that "Fixed" stands above "Component" in the first column
        // and the second column stays blank above "Components".
        BeginRow();
        SetAlignment(OoCellFormat::kAlignRight);
        WriteText("Fixed", -1, -1);
        WriteEmptyCell();
        EndRow();
      }
      if (IsRowVisible()) {
        BeginRow();
        SetAlignment(OoCellFormat::kAlignRight);
        WriteText("Component", -1, -1);
        SetAlignment(OoCellFormat::kAlignLeft);
        WriteText("Components", -1, -1);
        EndRow();
      }
      SetPlain();
      for (const OoMixtureGroup& group : results.mixtureGroups) {
        if (!group.totalIsFactor || !IsRowVisible()) continue;
        const std::string text = EqualityComponentsText(group, format);
        BeginRow();
        SetAlignment(OoCellFormat::kAlignRight);
        WriteText(Letter(group.majorComponent), -1, -1);
        SetAlignment(OoCellFormat::kAlignLeft);
        WriteText(text, -1, -1);
        EndRow();
      }
      SetBold();
      NextRow();
    }
  }
  // Reached on every path, also when there are neither groups nor process factors and only the
  // coding lines were written.
  EndTable();
}

OoEvaluationReport* CreateEvaluationReport(OoEvaluationResults* results) { return new OoEvaluationReport(results); }
