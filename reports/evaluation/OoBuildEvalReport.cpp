/*
 * Prints a design's alias lists, generators and word tables from data fixed at construction. The
 * constructor turns the entry's terms into a finished alias list and copies its words, so Write
 * works from members alone and can run again for another stream or range. MakeBuildEvalEntry fills
 * an entry from alias lists, and CreateBuildEvalReport turns that entry into a report.
 */
#include "reports/evaluation/OoBuildEvalReport.h"

#include "analysis/evaluation/OoBuildAliasLists.h"
#include "factors/vocabulary/ChoiceVocabularies.h"
#include "model/terms/OoTerm.h"
#include "preferences/groups/OoColorPrefs.h"

#include <boost/format.hpp>

namespace {
constexpr int kEvaluationReportElement = 26;
constexpr int kEvalAliasListElement = 30;
constexpr int kHighestAliasOrder = 4;
constexpr int kSpacerCells = 8;
constexpr int kDesignModelOrderId = 100;
}  // namespace

OoBuildEvalReport::OoBuildEvalReport(const Entry& entry, std::vector<OoFactorInfo> factors, std::string modelName,
                                     bool plackettBurman)
    : m_factors(std::move(factors)),
      m_plackettBurman(plackettBurman),
      m_modelName(std::move(modelName)),
      m_aliasOrderLabel(FactorialOrderChoices(kHighestAliasOrder).LabelForId(entry.aliasOrderId)),
      m_seeText(entry.seeText),
      m_definingContrasts(entry.definingContrasts),
      m_factorGenerators(entry.factorGenerators),
      m_blockGenerators(entry.blockGenerators),
      m_groupGenerators(entry.groupGenerators) {
  // The terms are named with this design's factors (a categoric factor's columns numbered), never with the table
  // the last analysis of another study left.
  OoZRArray<int> columnCounts;
  // The parameter was moved into m_factors and must not be read here. One count is pushed per
  // factor in list order, 0 for a factor that is not categoric, so that a position in the list
  // still identifies its factor.
  for (const OoFactorInfo& factor : m_factors)
    columnCounts.push_back(factor.IsCategoric() ? factor.GetDegreesOfFreedom(false) : 0);
  // The scope has to be a named object: an unnamed temporary would be destroyed at the end of this
  // statement, before CollectAliasList runs.
  const TermColumnCountScope naming(std::move(columnCounts));
  m_aliasList = CollectAliasList(entry.terms, static_cast<int>(kLineWidth), true, true, true);
}

OoBuildEvalReport::~OoBuildEvalReport() = default;

void OoBuildEvalReport::Write(OoExportStream& stream, const OoRect& range) {
  ClearRowMarks();
  ResetReportColor();
  // Read at each write, so a changed colour preference shows the next time the report is written.
  m_noteColor = GetColorPrefs().GetColor(OoColorPrefs::kHighlitedTextColor);
  stream.SetDocumentElement(kEvaluationReportElement);
  BeginReport(stream, range);
  const bool xml = stream.IsXmlStream();
  const int factorCount = static_cast<int>(m_factors.size());

  WriteEvaluationHeader(m_factors, m_modelName, m_aliasOrderLabel, "Factorial", false, false);
  if (IsRowVisible()) {
    BeginRow();
    for (int i = 0; i < kSpacerCells; ++i) WriteEmptyCell();
    EndRow();
  }

  stream.SetSectionElement(kEvalAliasListElement);
  BeginSection();
  SetColumnCount(1);
  if (m_aliasList.IsEmpty()) {
    SetBold();
    WriteLine((boost::format(" No aliases found for %s Model") % m_modelName).str(), -1, -1);
    NextRow();
  } else {
    WriteAliasSection(xml, true, m_plackettBurman, false, 0);
  }
  stream.SetSectionElement(kEvalAliasListElement);
  EndTable();
  EndSection();

  WriteGeneratorSection(xml, m_factorGenerators, m_blockGenerators, m_groupGenerators);
  WriteDefiningContrasts(xml, m_definingContrasts, factorCount);
  WriteBlockWordLengths(xml, m_blockGenerators, factorCount);
  if (!m_seeText.empty()) WriteLine("See " + m_seeText, -1, -1);
  EndReport();
}

OoBuildEvalReport* CreateBuildEvalReport(const OoBuildEvalReport::Entry& entry,
                                         const std::vector<OoFactorInfo>& factors, const std::string& modelName,
                                         bool plackettBurman) {
  return new OoBuildEvalReport(entry, factors, modelName, plackettBurman);
}

OoBuildEvalReport::Entry MakeBuildEvalEntry(const OoBuildAliasLists& lists) {
  OoBuildEvalReport::Entry entry;
  entry.terms = lists.terms;
  // Degrees 1 to 4 double as choice ids: a degree of 3 gives id 3, while 0 or 5 falls back to 100.
  // The constructor looks the id up in choices built with the same limit, so the two uses of
  // kHighestAliasOrder must stay together.
  const bool interactionOrder = lists.aliasDegree >= 1 && lists.aliasDegree <= kHighestAliasOrder;
  entry.aliasOrderId = interactionOrder ? lists.aliasDegree : kDesignModelOrderId;
  entry.definingContrasts = lists.definingWords;
  entry.factorGenerators = lists.generatorWords;
  entry.blockGenerators = lists.blockAliasTexts;
  return entry;
}
