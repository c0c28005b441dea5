#include "builders/setup/OoSetupSplitPlotFactorial.h"

#include "builders/driver/BuildDriver.h"
#include "builders/driver/BuilderRegistry.h"
#include "builders/driver/OoBuildContext.h"
#include "builders/plans/OoTwoLevelPlan.h"
#include "design/catalogues/OoCannedGenerators.h"
#include "factors/vocabulary/DesignTypes.h"
#include "design/object/OoDesign.h"
#include "design/object/OoDesignDictionary.h"
#include "design/tables/OoFactorTable.h"
#include "factors/factor/FactorLetters.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/text/MessageIds.h"
#include "foundation/values/OoIndex.h"
#include "foundation/values/OoLink.h"
#include "foundation/values/OoValue.h"
#include "foundation/text/StatusText.h"
#include "foundation/text/StringUtils.h"
#include "model/space/OoAnalysisTraits.h"
#include "model/functions/OoUserModel.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <optional>

namespace {

// Default base factors and runs per replicate by total factor count.
constexpr int kDefaultBaseFactors[16] = {0, 1, 2, 3, 4, 4, 5, 6, 6, 7, 7, 7, 8, 8, 8, 8};

int DefaultRuns(int factors) {
  if (factors < 0 || factors > 15) return 0;
  return 1 << kDefaultBaseFactors[factors];
}
int DefaultBaseFactors(int factors) { return factors < 0 || factors > 15 ? factors : kDefaultBaseFactors[factors]; }

const char kTooManyRowsAdvice[] = "Reduce the number of replicates and/or center points.";
const char kAberrationHelp[] =
    "The default generators give a minimum aberration (the highest possible resolution) design. Editing the "
    "generators will change the aliasing patterns and may degrade the design's resolution  -- edit with care!";

// The bits of a word, its sign dropped.
std::uint32_t WordBits(OoFactorWord word) {
  const std::uint32_t bits = static_cast<std::uint32_t>(word);
  return (word < 0 ? 0u - bits : bits) & 0x7FFFFFFFu;
}

bool Contains(const std::vector<int>& list, int value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

// Pieces of a text between separators, empty pieces kept.
std::vector<std::string> SplitAt(const std::string& text, char separator) {
  std::vector<std::string> pieces;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find(separator, start);
    pieces.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) return pieces;
    start = end + 1;
  }
}

// "X=word" into {"X =", "word"}.
std::pair<std::string, std::string> SplitItem(const std::string& item) {
  const std::size_t eq = item.find('=');
  if (eq == std::string::npos) return {item + " =", std::string()};
  return {item.substr(0, eq) + " =", item.substr(eq + 1)};
}

std::string RomanNumeral(int value) {
  static const char* const kNumerals[] = {"",   "I",   "II",   "III", "IV", "V",   "VI",   "VII",   "VIII", "IX", "X",
                                          "XI", "XII", "XIII", "XIV", "XV", "XVI", "XVII", "XVIII", "XIX",  "XX"};
  if (value > 20) return "XX+";
  return kNumerals[std::max(value, 0)];
}

int ReadInt(const OoDesignDictionary& dictionary, int id, int index, bool& found) {
  OoValue value;
  found = dictionary.GetValue(id, value, index);
  return found ? value.ToInt() : 0;
}

OoSplitPlotGeneratorEntry Filter(int factors, int runs = -1, int hardToChange = -1) {
  OoSplitPlotGeneratorEntry filter = OoCannedGenerators::FilterTemplate();
  filter.factors = factors;
  filter.runs = runs;
  filter.wholePlotFactors = hardToChange;
  return filter;
}

}  // namespace

// ====================================================================== construction

std::unique_ptr<DesignBuilderInterface> OoSetupSplitPlotFactorial::Create(OoBuildContext& context,
                                                                          const BuilderCatalogRow&) {
  return std::make_unique<OoSetupSplitPlotFactorial>(&context);
}

OoSetupSplitPlotFactorial::OoSetupSplitPlotFactorial(OoBuildContext* context)
    : DesignBuilderInterface(context, kStudyFactorial, kDesignTwoLevelFactorial, true) {
  mCatalogName = "Regular Two-Level";
  mNamePrefix = "Split-Plot ";
  mMinFactorCount = kMinFactors;
  mMaxFactorCount = kMaxFactors;
  mMaxCategoricFactorCount = 0;
  mSplitPlotKind = kBuilderSplitPlot;

  std::vector<int> factorCounts;
  OoCannedGenerators().ListFactorCounts(OoCannedGenerators::FilterTemplate(), factorCounts);
  m_factorCountsText = JoinInts(factorCounts);
  int k = context != nullptr ? context->GetFactorCount() : 0;
  if (!Contains(factorCounts, k)) k = factorCounts.empty() ? kMinFactors : factorCounts.front();
  m_plan = std::make_unique<OoTwoLevelPlan>(k, k, 1, 1);
  m_subplotFactors = k - 1;
}

OoSetupSplitPlotFactorial::~OoSetupSplitPlotFactorial() = default;

std::string OoSetupSplitPlotFactorial::GetDesignDescription() const {
  return FormatString(
      "Design for %d to %d total factors and 1 to 13 hard-to-change factors where each factor is set to 2 levels. "
      "Useful for estimating main effects and interactions. Fractional factorials can be used for screening many "
      "factors to find the significant few.",
      kMinFactors, kMaxFactors);
}

int OoSetupSplitPlotFactorial::FactorCount() const { return m_plan->GetFactorCount(); }

// ====================================================================== the choice chain

void OoSetupSplitPlotFactorial::ChooseRunCount() {
  std::vector<int> runs;
  OoCannedGenerators().ListRunCounts(Filter(FactorCount()), runs);
  m_runCountsText = JoinInts(runs);
  if (Contains(runs, m_runsPerReplicate)) return;
  const int fallback = DefaultRuns(FactorCount());
  m_runsPerReplicate = Contains(runs, fallback) ? fallback : (runs.empty() ? 0 : runs.front());
}

void OoSetupSplitPlotFactorial::ChooseHardToChange() {
  std::vector<int> counts;
  OoCannedGenerators().ListWholePlotFactorCounts(Filter(FactorCount(), m_runsPerReplicate), counts);
  m_hardCountsText = JoinInts(counts);
  if (Contains(counts, m_hardToChange)) return;
  m_hardToChange = counts.empty() ? 0 : counts.front();
}

void OoSetupSplitPlotFactorial::ListFractions() {
  const OoSplitPlotGeneratorEntry filter = Filter(FactorCount(), m_runsPerReplicate, m_hardToChange);
  std::vector<std::string> names;
  std::vector<int> generatorCounts;
  OoCannedGenerators().ListDesignNames(filter, names);
  OoCannedGenerators().ListWholePlotGeneratorCounts(filter, generatorCounts);
  m_designNames = names;
  if (names.empty()) return;
  OoStringArray texts;
  int chosen = -1;
  for (std::size_t i = 0; i < generatorCounts.size(); ++i) {
    const int count = generatorCounts[i];
    texts.push_back(count == 0 ? std::string("Full factorial") : FormatString("1/%d fraction", 1 << count));
    if (count == m_wholePlotGenerators) chosen = static_cast<int>(i);
  }
  m_fractionsText = texts.JoinBar();
  m_fractionIndex = chosen < 0 || chosen >= static_cast<int>(names.size()) ? 0 : chosen;
  m_singleFractionText = names.size() == 1 ? m_fractionsText : std::string();
  m_fractionListShown = names.size() >= 2 ? 1 : 0;
}

void OoSetupSplitPlotFactorial::ApplyCatalogueDesign() {
  const int k = FactorCount();
  // 1. The full factorial of k factors until a row says otherwise.
  if (mContext != nullptr) mContext->SetFactorCount(k);
  m_plan->SetGeneratorCount(0);
  m_wholePlotGenerators = 0;
  m_subplotGenerators = 0;
  m_extra = 0;
  m_alternatives.clear();

  // 2. The chosen row.
  OoCannedGenerators lookup;
  const bool found = m_fractionIndex >= 0 && m_fractionIndex < static_cast<int>(m_designNames.size()) &&
                     lookup.Load(m_designNames[static_cast<std::size_t>(m_fractionIndex)]);
  if (found) {
    // 3. Its generators and grouping alternatives.
    const OoSplitPlotGeneratorEntry& row = lookup.GetEntry();
    m_appliedName = row.name;
    m_generatorLabels.fill(std::string());
    m_generatorTexts.fill(std::string());
    m_wholePlotGenerators = row.wholePlotGenerators;
    const std::string text = row.generators;
    if (!text.empty()) {
      m_wholePlotGenerators = row.wholePlotGenerators;
      m_subplotGenerators = row.subplotGenerators;
      const int generators = m_wholePlotGenerators + m_subplotGenerators;
      m_plan->SetGeneratorCount(generators);
      m_extra = row.extra;
      // A row without generators keeps the plain design as alternative 0.
      if (generators == 0) m_alternatives.emplace_back();
      for (const std::string& piece : SplitAt(text, '|')) {
        Alternative alternative;
        std::string groupPart = piece;
        if (generators >= 1) {
          const std::size_t semicolon = piece.find(';');
          const std::string generatorPart = piece.substr(0, semicolon);
          groupPart = semicolon == std::string::npos ? std::string() : piece.substr(semicolon + 1);
          const std::vector<std::string> items = SplitAt(generatorPart, ',');
          for (int i = 0; i < generators && i < static_cast<int>(items.size()); ++i) {
            const auto [label, word] = SplitItem(items[static_cast<std::size_t>(i)]);
            alternative.generatorLabels.push_back(label);
            alternative.generatorTexts.push_back(word);
          }
        }
        if (!groupPart.empty()) {
          for (const std::string& item : SplitAt(groupPart, ',')) {
            const auto [label, word] = SplitItem(item);
            alternative.groupLabels.push_back(label);
            alternative.groupTexts.push_back(word);
          }
        }
        m_alternatives.push_back(alternative);
      }
      if (m_savedGroupCount >= 0)
        for (std::size_t i = 0; i < m_alternatives.size(); ++i)
          if (static_cast<int>(m_alternatives[i].groupTexts.size()) == m_savedGroupCount)
            m_alternative = static_cast<int>(i);
    }
    // 4. Nothing saved: the grouping alternative when the row offers one.
    if (m_savedGroupCount < 1) {
      m_alternative = m_extra == 1 && m_savedGroupCount != 0 ? 1 : 0;
      m_savedGroupCount = -1;
    }
    // 5. Titles and shown rows.
    const int generators = m_wholePlotGenerators + m_subplotGenerators;
    m_generatorTitle = generators > 1 ? "Factor Generators" : "Factor Generator";
    m_generatorTitleShown = generators > 0 ? 1 : 0;
    for (int i = 0; i < kGeneratorRows; ++i) m_generatorShown[i] = i < generators ? 1 : 0;
  } else {
    // 6. The full factorial; nothing remembered.
    m_appliedName.clear();
    m_sourceNote.clear();
    m_generatorTitleShown = 0;
    m_generatorShown.fill(0);
  }
  if (m_alternatives.empty()) m_alternatives.emplace_back();
  // A saved count that matches no alternative keeps the previous choice, or
  // the plain design when that is not one of this row's.
  if (m_alternative < 0 || m_alternative >= static_cast<int>(m_alternatives.size())) m_alternative = 0;

  // 7. The derived counts.
  m_wholePlotBase = m_hardToChange - m_wholePlotGenerators;
  m_subplotFactors = k - m_hardToChange;
  m_subplotBase = m_plan->GetBaseFactorCount() - m_wholePlotBase;
  m_subplotGenerators = m_subplotFactors - m_subplotBase;
  m_wholePlots = m_wholePlotBase >= 0 && m_wholePlotBase < 31 ? 1 << m_wholePlotBase : 0;
  m_wholePlotsText = std::to_string(m_wholePlots);
  std::vector<int> groups;
  for (const Alternative& alternative : m_alternatives)
    groups.push_back((1 << std::min<int>(static_cast<int>(alternative.groupTexts.size()), 16)) * m_wholePlots);
  m_groupsText = JoinInts(groups);

  // 8. The split-plot layout.
  m_wholePlotBasePositions =
      m_plan->AssignSplitPlotPositions(m_hardToChange, m_wholePlotBase, m_wholePlotGenerators, m_subplotBase);

  // 9. The source note.
  if (found) m_sourceNote = lookup.GetEntry().sourceNote;

  // 10. Help texts.
  m_aberrationHelp = kAberrationHelp;
  m_baseFactorHelp = "Use only the following factors when editing:";
  for (int i = 0; i < m_plan->GetBaseFactorCount(); ++i)
    m_baseFactorHelp +=
        " " + FactorLetterWithCase(FactorLetterFromIndex(m_plan->GetBaseFactor(i)), i < m_wholePlotBase ? 1 : 0);

  // 11. The chosen grouping.
  ApplyAlternative();
}

void OoSetupSplitPlotFactorial::ApplyAlternative() {
  if (m_alternative < 0 || m_alternative >= static_cast<int>(m_alternatives.size())) m_alternative = 0;
  const Alternative empty;
  const Alternative& chosen = m_alternatives.empty() ? empty : m_alternatives[static_cast<std::size_t>(m_alternative)];
  // 1. Its generators.
  for (std::size_t i = 0; i < chosen.generatorTexts.size() && i < static_cast<std::size_t>(kGeneratorRows); ++i) {
    m_generatorLabels[i] = chosen.generatorLabels[i];
    m_generatorTexts[i] = chosen.generatorTexts[i];
  }
  // 2. Its group words.
  m_groupLabels.fill(std::string());
  m_groupTexts.fill(std::string());
  const int g = std::min<int>(static_cast<int>(chosen.groupTexts.size()), kGroupWordRows);
  for (int i = 0; i < g; ++i) {
    m_groupLabels[i] = chosen.groupLabels[static_cast<std::size_t>(i)];
    m_groupTexts[i] = chosen.groupTexts[static_cast<std::size_t>(i)];
  }
  m_groupTitle = g > 1 ? "Group Generators" : "Group Generator";
  m_groupTitleShown = g > 0 ? 1 : 0;
  for (int i = 0; i < kGroupWordRows; ++i) m_groupShown[i] = g > i ? 1 : 0;
  // 3. The group multiplier.
  m_groupMultiplier = g >= 1 ? 1 << g : 0;
  // 4. The help and edit controls.
  SetGeneratorControlsShown();
  // 5. Saved words back into their rows.
  if (!m_savedGroupWords.empty() && static_cast<int>(m_savedGroupWords.size()) == g) {
    for (int i = 0; i < g; ++i) m_groupTexts[i] = m_savedGroupWords[static_cast<std::size_t>(i)];
    m_savedGroupWords.clear();
  }
  // 6. The texts that follow.
  UpdateResolution();
  UpdateSummary();
}

void OoSetupSplitPlotFactorial::SetGeneratorControlsShown() {
  m_generatorAreaShown = m_wholePlotGenerators + m_subplotGenerators > 0 || m_groupMultiplier > 0 ? 1 : 0;
}

void OoSetupSplitPlotFactorial::UpdateResolution() {
  const int k = m_plan->GetFactorCount();
  const int base = m_plan->GetBaseFactorCount();
  const int generators = std::clamp(k - base, 0, kGeneratorRows);
  const std::vector<int>& positions = m_plan->GetBasePositions();
  std::vector<int> list = positions;
  if (static_cast<int>(list.size()) != base) {
    list.resize(static_cast<std::size_t>(std::max(base, 0)));
    for (int i = 0; i < base; ++i) list[static_cast<std::size_t>(i)] = i;
  }
  std::vector<std::uint32_t> words;
  for (int i = 0; i < generators; ++i) words.push_back(WordBits(ParseFactorWordQuiet(base, list, m_generatorTexts[i])));
  // The shortest word of the defining relation: each generator word with its
  // generated factor, over every product of generators.
  int resolution = k + 1;
  if (!words.empty() && words.size() < 24) {
    for (std::uint32_t mask = 1; mask < (1u << words.size()); ++mask) {
      std::uint32_t product = 0;
      for (std::size_t g = 0; g < words.size(); ++g)
        if (mask >> g & 1) product ^= words[g];
      resolution = std::min(resolution, std::popcount(product) + std::popcount(mask));
    }
  }
  m_resolutionShown = 1;
  if (resolution > k) {
    m_resolutionText = "Full";
    m_resolutionColour = kColourFull;
    m_fractionLabel = "Full factorial";
  } else {
    m_resolutionText = "Res " + RomanNumeral(resolution);
    m_resolutionColour = resolution >= 5 ? kColourHigh : resolution == 4 ? kColourResIV : kColourLow;
    m_fractionLabel = FormatString("1/%d fraction", 1 << std::min(m_plan->GetGeneratorCount(), 30));
  }
}

void OoSetupSplitPlotFactorial::UpdateSummary() {
  const int r = m_plan->GetReplicateCount();
  const int blocks = m_plan->GetBlockCount();
  const int groups = m_groupMultiplier == 0 ? m_wholePlots : m_groupMultiplier * m_wholePlots;
  const long long runs = static_cast<long long>(r) * m_runsPerReplicate;
  if (r > 1 && blocks > 1)
    m_summary = FormatString("%d blocks, %d groups, %lld runs", blocks, r * groups, runs);
  else
    m_summary = FormatString("No blocks, %d groups, %lld runs", r * groups, runs);
}

void OoSetupSplitPlotFactorial::UpdateWarning() {
  const int r = m_plan->GetReplicateCount();
  const int groups = m_groupMultiplier == 0 ? m_wholePlots : m_groupMultiplier * m_wholePlots;
  const bool warn = m_hardToChange >= r * groups - 1 || (r <= 1 && m_hardToChange == 2 && m_groupMultiplier == 0);
  m_warningShown = warn ? 1 : 0;
  if (!m_sourceNote.empty() && m_alternative <= 0)
    SetStatusText(m_sourceNote);
  else
    SetStatusText(kIdleStatusTextId);
  if (!warn) {
    m_warning.clear();
    m_suggestion.clear();
    return;
  }
  m_warning = m_hardToChange > 1 ? "Warning: Cannot test all hard-to-change factors and interactions."
                                 : "Warning: Cannot test hard-to-change factor.";
  m_warning += " Computational difficulties may also be encountered.";
  if (m_extra == 1 || m_fractionIndex > 0)
    m_suggestion = "Consider increasing the number of groups.";
  else if (m_plan->GetGeneratorCount() == 0)
    m_suggestion = "Consider increasing the number of replicates.";
  else
    m_suggestion = "Consider increasing the number of runs.";
}

void OoSetupSplitPlotFactorial::ApplyChosenDesign() {
  const bool chosenIsNew = m_fractionIndex < 0 || m_fractionIndex >= static_cast<int>(m_designNames.size()) ||
                           m_appliedName.empty() ||
                           m_designNames[static_cast<std::size_t>(m_fractionIndex)] != m_appliedName;
  if (!m_designNames.empty() && chosenIsNew) {
    ApplyCatalogueDesign();
    return;
  }
  UpdateResolution();
  if (mContext != nullptr && mContext->GetFactorCount() != FactorCount()) mContext->SetFactorCount(FactorCount());
}

bool OoSetupSplitPlotFactorial::ParseGenerators() {
  // The rows of the generators; none when every one is empty, which the plan
  // reports as empty generator strings.
  OoStringArray texts;
  const int generators = std::clamp(m_plan->GetGeneratorCount(), 0, kGeneratorRows);
  for (int i = 0; i < generators; ++i) texts.push_back(m_generatorTexts[i]);
  if (std::all_of(texts.begin(), texts.end(), [](const std::string& t) { return t.empty(); })) texts.clear();
  if (!m_plan->ParseSplitPlotGenerators(m_wholePlotBase, m_wholePlotGenerators, m_wholePlotBasePositions, texts))
    return false;
  m_plan->SetGeneratorTexts(texts);
  m_groupWords.clear();
  for (const std::string& word : m_groupTexts)
    if (!word.empty()) m_groupWords.push_back(word);
  return true;
}

// ====================================================================== entry page

void OoSetupSplitPlotFactorial::Publish(OoInterface& page) const {
  page.SetValue(OoPropertyKey(kControlFactors, "list"), OoValue(m_factorCountsText));
  page.SetValue(OoPropertyKey(kControlFactors, "stng"), OoValue(FactorCount()));
  page.SetValue(OoPropertyKey(kControlRuns, "list"), OoValue(m_runCountsText));
  page.SetValue(OoPropertyKey(kControlRuns, "stng"), OoValue(m_runsPerReplicate));
  page.SetValue(OoPropertyKey(kControlHardToChange, "list"), OoValue(m_hardCountsText));
  page.SetValue(OoPropertyKey(kControlHardToChange, "stng"), OoValue(m_hardToChange));
  page.SetValue(OoPropertyKey(kControlFraction, "list"), OoValue(m_fractionsText));
  page.SetValue(OoPropertyKey(kControlFraction), OoValue(m_fractionIndex));
  page.SetValue(OoPropertyKey(kControlFraction, "show"), OoValue(m_fractionListShown));
  page.SetValue(OoPropertyKey(kControlFractionText), OoValue(m_singleFractionText));
  page.SetValue(OoPropertyKey(kControlFractionText, "show"), OoValue(m_fractionListShown != 0 ? 0 : 1));
  page.SetValue(OoPropertyKey(kControlGroups, "list"), OoValue(m_groupsText));
  page.SetValue(OoPropertyKey(kControlGroups), OoValue(m_alternative));
  page.SetValue(OoPropertyKey(kControlGroups, "show"), OoValue(m_extra == 1 ? 1 : 0));
  page.SetValue(OoPropertyKey(kControlWholePlots), OoValue(m_wholePlotsText));
  page.SetValue(OoPropertyKey(kControlWholePlots, "show"), OoValue(m_extra == 1 ? 0 : 1));
  page.SetValue(OoPropertyKey(kControlReplicates), OoValue(m_plan->GetReplicateCount()));
  page.SetValue(OoPropertyKey(kControlBlockPerReplicate), OoValue(m_blockPerReplicate));
  page.SetValue(OoPropertyKey(kControlResolution, "titl"), OoValue(m_resolutionText));
  page.SetValue(OoPropertyKey(kControlResolution), OoValue(m_resolutionColour));
  page.SetValue(OoPropertyKey(kControlResolution, "show"), OoValue(m_resolutionShown));
  page.SetValue(OoPropertyKey(kControlFractionLabel), OoValue(m_fractionLabel));
  for (int i = 0; i < kGeneratorRows; ++i) {
    page.SetValue(OoPropertyKey(kControlFirstGenerator + i), OoValue(m_generatorTexts[i]));
    page.SetValue(OoPropertyKey(kControlFirstGenerator + i, "show"), OoValue(m_generatorShown[i]));
    page.SetValue(OoPropertyKey(kControlFirstGenerator + i, "enab"), OoValue(m_editable));
    page.SetValue(OoPropertyKey(kControlFirstGeneratorLabel + i), OoValue(m_generatorLabels[i]));
    page.SetValue(OoPropertyKey(kControlFirstGeneratorLabel + i, "show"), OoValue(m_generatorShown[i]));
  }
  for (int i = 0; i < kGroupWordRows; ++i) {
    page.SetValue(OoPropertyKey(kControlFirstGroupWord + i), OoValue(m_groupTexts[i]));
    page.SetValue(OoPropertyKey(kControlFirstGroupWord + i, "show"), OoValue(m_groupShown[i]));
    page.SetValue(OoPropertyKey(kControlFirstGroupWord + i, "enab"), OoValue(m_editable));
    page.SetValue(OoPropertyKey(kControlFirstGroupLabel + i), OoValue(m_groupLabels[i]));
    page.SetValue(OoPropertyKey(kControlFirstGroupLabel + i, "show"), OoValue(m_groupShown[i]));
  }
  page.SetValue(OoPropertyKey(kControlGeneratorTitle), OoValue(m_generatorTitle));
  page.SetValue(OoPropertyKey(kControlGeneratorTitle, "show"), OoValue(m_generatorTitleShown));
  page.SetValue(OoPropertyKey(kControlGroupTitle), OoValue(m_groupTitle));
  page.SetValue(OoPropertyKey(kControlGroupTitle, "show"), OoValue(m_groupTitleShown));
  page.SetValue(OoPropertyKey(kControlEditable), OoValue(m_editable));
  page.SetValue(OoPropertyKey(kControlEditable, "show"), OoValue(m_generatorAreaShown));
  page.SetValue(OoPropertyKey(kControlDefaults, "enab"), OoValue(m_editable));
  page.SetValue(OoPropertyKey(kControlDefaults, "show"), OoValue(m_generatorAreaShown));
  page.SetValue(OoPropertyKey(kControlAberrationHelp), OoValue(m_aberrationHelp));
  page.SetValue(OoPropertyKey(kControlAberrationHelp, "show"), OoValue(m_generatorAreaShown));
  page.SetValue(OoPropertyKey(kControlBaseFactorHelp), OoValue(m_baseFactorHelp));
  page.SetValue(OoPropertyKey(kControlBaseFactorHelp, "show"), OoValue(m_generatorAreaShown));
  PublishCounts(page);
}

void OoSetupSplitPlotFactorial::PublishCounts(OoInterface& page) const {
  page.SetValue(OoPropertyKey(kControlBlockPerReplicate, "enab"), OoValue(m_plan->GetReplicateCount() > 1 ? 1 : 0));
  page.SetValue(OoPropertyKey(kControlSummary), OoValue(m_summary));
  page.SetValue(OoPropertyKey(kControlWarning), OoValue(m_warning));
  page.SetValue(OoPropertyKey(kControlWarning, "show"), OoValue(m_warningShown));
  page.SetValue(OoPropertyKey(kControlSuggestion), OoValue(m_suggestion));
  page.SetValue(OoPropertyKey(kControlSuggestion, "show"), OoValue(m_warningShown));
}

void OoSetupSplitPlotFactorial::BindControls(OoInterface& page) { Publish(page); }

bool OoSetupSplitPlotFactorial::ValidateEntries(OoInterface& page, int controlId) {
  OoValue value;
  // The counts' lists are read by their text, the fraction and the group
  // alternatives by their index.
  const auto readSetting = [&](int control, int& member) {
    if (page.GetValue(OoPropertyKey(control, "stng"), value)) member = value.ToInt();
  };
  const auto readIndex = [&](int control, int& member) {
    if (page.GetValue(OoPropertyKey(control), value)) member = value.ToInt();
  };
  bool runsChanged = false;
  bool blocksChanged = false;
  if (controlId == 0) {
    ChooseRunCount();
    runsChanged = true;
  } else if (controlId == kControlRuns) {
    readSetting(kControlRuns, m_runsPerReplicate);
    runsChanged = true;
  } else if ((controlId >= kControlFirstGenerator && controlId <= kControlLastGenerator) ||
             controlId == kControlEditable) {
    if (controlId == kControlEditable) {
      if (page.GetValue(OoPropertyKey(kControlEditable), value)) m_editable = value.ToInt() != 0 ? 1 : 0;
    } else if (page.GetValue(OoPropertyKey(controlId), value)) {
      m_generatorTexts[controlId - kControlFirstGenerator] = value.ToString();
    }
    m_sourceNote.clear();
  } else if (controlId >= kControlFirstGroupWord && controlId < kControlFirstGroupWord + kGroupWordRows) {
    // The edited word is kept; nothing follows from it.
    if (page.GetValue(OoPropertyKey(controlId), value))
      m_groupTexts[controlId - kControlFirstGroupWord] = value.ToString();
  } else if (controlId == kControlDefaults) {
    ApplyCatalogueDesign();
  } else if (controlId == kControlFraction) {
    readIndex(kControlFraction, m_fractionIndex);
    ApplyCatalogueDesign();
  } else if (controlId == kControlFactors) {
    int k = FactorCount();
    readSetting(kControlFactors, k);
    m_runsPerReplicate = DefaultRuns(k);
    m_plan->SetFactorCounts(k, std::min(DefaultBaseFactors(k), k));
    ChooseRunCount();
    ChooseHardToChange();
    ListFractions();
    ApplyCatalogueDesign();
  } else if (controlId == kControlHardToChange) {
    readSetting(kControlHardToChange, m_hardToChange);
    ListFractions();
    ApplyCatalogueDesign();
  } else if (controlId == kControlGroups) {
    readIndex(kControlGroups, m_alternative);
    ApplyAlternative();
  } else if (controlId == kControlReplicates) {
    if (page.GetValue(OoPropertyKey(kControlReplicates), value)) {
      const int entered = value.ToInt();
      m_plan->SetReplicates(entered);
      if (m_plan->GetReplicateCount() != entered)
        page.SetValue(OoPropertyKey(kControlReplicates), OoValue(m_plan->GetReplicateCount()));
    }
    blocksChanged = true;
  } else if (controlId == kControlBlockPerReplicate) {
    if (page.GetValue(OoPropertyKey(kControlBlockPerReplicate), value))
      m_blockPerReplicate = value.ToInt() != 0 ? 1 : 0;
    blocksChanged = true;
  }

  if (runsChanged) {
    ChooseHardToChange();
    ListFractions();
    ApplyChosenDesign();
    UpdateSummary();
  }
  if (blocksChanged) ApplyBlockStructure();
  UpdateWarning();
  Publish(page);
  return true;
}

void OoSetupSplitPlotFactorial::ApplyBlockStructure() {
  m_plan->SetBlockCount(m_blockPerReplicate != 0 ? m_plan->GetReplicateCount() : 1);
  UpdateSummary();
}

void OoSetupSplitPlotFactorial::UpdateIfValid(OoInterface& page, int controlId) {
  if (controlId != kControlReplicates) return;
  const std::optional<int> entered = TypedCount(page, kControlReplicates, 1, OoTwoLevelPlan::kMaxReplicates);
  if (!entered || *entered == m_plan->GetReplicateCount()) return;
  m_plan->SetReplicates(*entered);
  ApplyBlockStructure();
  UpdateWarning();
  PublishCounts(page);
}

void OoSetupSplitPlotFactorial::UpdateDerived() {
  const int k = mContext != nullptr ? mContext->GetFactorCount() : FactorCount();
  const int base = std::clamp(m_plan->GetBaseFactorCount(), 0, std::max(k, 0));
  if (k >= OoTwoLevelPlan::kMinFactors && k <= OoTwoLevelPlan::kMaxFactors) m_plan->SetFactorCounts(k, base);
  ChooseRunCount();
  ChooseHardToChange();
  ListFractions();
  // The design already applied keeps its generators as the user left them.
  ApplyChosenDesign();
  ParseGenerators();
  m_plan->UpdateBlockStructure();
  UpdateSummary();
  UpdateWarning();
}

// ====================================================================== pages

DesignBuilderInterface::PageIds OoSetupSplitPlotFactorial::GetPageIds(int page) const {
  if (page > 0 && m_plan->GetGeneratorCount() == 0) ++page;
  const bool blocked = m_plan->GetBlockCount() > 1;
  switch (page) {
    case 0:
      return {kBuildPageSplitPlotFactorial, -1};
    case 1:
      return {kBuildPageEvaluation, -1};
    case 2:
      return {kBuildPageFactorialFactors, 0};
    default:
      return PagesAfterFactors(page - 3, blocked);
  }
}

void OoSetupSplitPlotFactorial::OnPageChange(int page, OoBuildContext& context) {
  if (mDesign == nullptr) mDesign = context.CtxGetDesign();
  const int previous = m_page;
  m_page = page;
  if (page > 0 && m_plan->GetGeneratorCount() == 0) {
    ++m_page;
    // The skipped evaluation page would have started the build.
    if (page == 1 && previous == 0) BeginBuild(context);
  }
  const bool blocked = m_plan->GetBlockCount() > 1;
  if (m_page == 0) {
    ClearModelCaches(true, true);
    ClearBuildEvaluation(context);
  } else if (m_page == 2) {
    ClearBuildEvaluation(context);
  } else if (m_page == (blocked ? 5 : 4)) {
    if (mDesign == nullptr) return;
    if (OoFactorTable* table = context.GetFactorTable()) table->LoadDesignFactors(*mDesign);
    NormalizeTwoLevelCodes();
    PrepareAllAnalyses();
  }
}

bool OoSetupSplitPlotFactorial::HasNextPage(int page) { return page == 0 ? ParseGenerators() : true; }

// ====================================================================== build

int OoSetupSplitPlotFactorial::MapRun(int run, int group) const {
  const int bits =
      run >= 0 && run < static_cast<int>(m_groupBits.size()) ? m_groupBits[static_cast<std::size_t>(run)] : 0;
  return group * m_groupMultiplier + bits;
}

void OoSetupSplitPlotFactorial::Build() {
  // 1. The context's design.
  if (mContext != nullptr && mContext->CtxGetDesign() != nullptr) mDesign = mContext->CtxGetDesign();
  if (mDesign == nullptr) return;
  // 2. A design built already keeps its runs.
  if (mContext != nullptr && mContext->CtxIsDesignBuilt()) {
    if (IsScriptRunning()) NormalizeTwoLevelCodes();
    return;
  }
  // A factor count no catalogue row serves (a script's description).
  const int k = FactorCount();
  if (k < kMinFactors || k > kMaxFactors || m_designNames.empty() || k != GetFactorCount()) {
    QueueMessage(kMsgFactorCountOutOfRange, kMinFactors, kMaxFactors);
    ShowQueuedError();
    SetRunCount(0);
    return;
  }
  // 3. The row limit.
  const long long rows = static_cast<long long>(m_plan->GetReplicateCount()) * m_runsPerReplicate;
  if (rows > kMaxRows || m_plan->GetRunCount() > kMaxRows) {
    QueueMessage(kMsgTooManyRows, static_cast<unsigned>(rows), static_cast<int>(kMaxRows), kTooManyRowsAdvice);
    ShowQueuedError();
    SetRunCount(0);
    return;
  }
  // 4. Type, runs and blocks.
  SetDesignType(kDesignTwoLevelFactorial);
  SetRunCount(m_plan->GetRunCount());
  SetBlockCount(std::max(m_plan->GetBlockCount(), 1));
  // 5. The group words.
  OoStringArray groupWords;
  for (const std::string& word : m_groupTexts)
    if (!word.empty()) groupWords.push_back(word);
  // 6. and 7. The runs and their group-word bits.
  m_plan->BuildSplitPlotMatrix(*mDesign);
  m_plan->ComputeGroupNumbers(groupWords, m_groupBits);
  // 8. Into the design.
  m_plan->CopyToDesign(*this);
  NormalizeTwoLevelCodes();
  // 9. The design model.
  const std::optional<OoUserModel> model = m_plan->BuildDesignModel(*mDesign, mDesign->GetUserModel().GetTermCount());
  if (model) SetModel(*model);
}

// ====================================================================== settings

void OoSetupSplitPlotFactorial::LoadSettings(const OoDesignDictionary& dictionary) {
  using namespace DictKey;
  m_savedGroupCount = -1;
  bool hasRuns = false;
  bool hasHard = false;
  bool hasBase = false;
  const int runs = ReadInt(dictionary, kRunCount, -1, hasRuns);
  const int hard = ReadInt(dictionary, kWPFactors, -1, hasHard);
  const int hardBase = ReadInt(dictionary, kWPFullFactors, -1, hasBase);
  m_plan->LoadSettings(dictionary);
  if (!hasRuns || !hasHard || !hasBase) return;
  m_runsPerReplicate = runs;
  m_hardToChange = hard;
  m_wholePlotBase = hardBase;
  m_wholePlotGenerators = hard - hardBase;
  const int r = m_plan->GetReplicateCount();
  m_blockPerReplicate = r < 2 || m_plan->GetBlockCount() == r ? 1 : 0;
  bool found = false;
  const int count = ReadInt(dictionary, kFacGroupGens, -1, found);
  m_savedGroupCount = found ? std::max(count, 0) : 0;
  m_savedGroupWords.clear();
  for (int i = 0; i < m_savedGroupCount; ++i) {
    OoValue value;
    if (!dictionary.GetValue(kFacGroupGen, value, i)) {
      m_savedGroupWords.clear();
      break;
    }
    m_savedGroupWords.push_back(value.ToString());
  }
  m_groupWords = m_savedGroupWords;
}

void OoSetupSplitPlotFactorial::SaveSettings(OoDesignDictionary& dictionary) const {
  using namespace DictKey;
  m_plan->SaveSettings(dictionary);
  // A split-plot factorial has no centre points; the count is kept as the
  // regular two-level builder keeps its own, so that the file's build
  // settings read back to what was written.
  dictionary.SetValue(kCenterPointCount, OoValue(0), -1);
  dictionary.SetValue(kRunCount, OoValue(m_runsPerReplicate), -1);
  dictionary.SetValue(kWPFactors, OoValue(m_hardToChange), -1);
  dictionary.SetValue(kWPFullFactors, OoValue(m_wholePlotBase), -1);
  if (!m_groupWords.empty()) {
    dictionary.SetValue(kFacGroupGens, OoValue(static_cast<int>(m_groupWords.size())), -1);
    for (std::size_t i = 0; i < m_groupWords.size(); ++i)
      dictionary.SetValue(kFacGroupGen, OoValue(m_groupWords[i]), static_cast<int>(i));
  }
}

// ====================================================================== fraction values

int OoSetupSplitPlotFactorial::GetFractionFactorCount() const { return m_plan->GetBaseFactorCount(); }
int OoSetupSplitPlotFactorial::GetFractionValueB() const { return m_plan->GetReplicateCount(); }
int OoSetupSplitPlotFactorial::GetFractionValueC() const { return m_plan->GetBlockGeneratorCount(); }
int OoSetupSplitPlotFactorial::GetBlockCount() const { return m_plan->GetBlockCount(); }

const DesignBuilderInterface::FractionList* OoSetupSplitPlotFactorial::GetFractionList1() const {
  return &m_plan->GetGeneratorWords();
}
OoStringArray* OoSetupSplitPlotFactorial::GetFractionList2() { return &m_plan->GetGeneratorTexts(); }
const DesignBuilderInterface::FractionList* OoSetupSplitPlotFactorial::GetFractionList3() const {
  return &m_plan->GetBlockGeneratorWords();
}
OoStringArray* OoSetupSplitPlotFactorial::GetFractionList4() { return &m_plan->GetBlockGeneratorTexts(); }
const DesignBuilderInterface::FractionList* OoSetupSplitPlotFactorial::GetFractionList6() const {
  return &m_plan->GetAllPositions();
}
const DesignBuilderInterface::FractionList* OoSetupSplitPlotFactorial::GetFractionList7() const {
  return &m_plan->GetBasePositions();
}
