#pragma once
// OoSetupSplitPlotFactorial: the builder of the catalogue entry "Regular
// Two-Level" under the split-plot kind of the factorial study: regular
// two-level fractional factorials in which the first w factors are hard to
// change (whole-plot factors, set once per group of runs) and the others
// vary within a group.
//
// The user picks the total factor count k, the runs per replicate R, the
// hard-to-change count w and the fraction of the whole-plot factorial (the
// number q of whole-plot generators); the builder takes the matching row of
// the split-plot generator catalogue (OoCannedGenerators), shows its
// generators, lets the user choose between the row's grouping alternatives
// (an extra group word splits every whole plot in two) and warns when the
// hard-to-change effects cannot be tested. The owned OoTwoLevelPlan lays out
// and writes the runs; the build driver numbers the groups afterwards and
// splits them by the group words through MapRun.
//
// Entry page controls: the three count lists (2181 factors, 2179 runs, 2183
// hard-to-change factors) carry the text joined by "|" as "list" and the
// chosen count itself as "stng"; the fraction (2187) and groups-per-replicate
// (2186) lists carry the chosen index as "stng". Generator rows 1500 + i
// (labels 1533 + i) and group-word rows 1581 + i (labels 1585 + i) carry
// their texts as value, "show" and "enab".
#include "builders/driver/DesignBuilderInterface.h"
#include "builders/driver/OoDesignBuilder.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

class OoTwoLevelPlan;
struct BuilderCatalogRow;

class OoSetupSplitPlotFactorial : public DesignBuilderInterface, public OoDesignBuilder {
 public:
  // Entry page controls.
  static constexpr int kControlRuns = 2179;
  static constexpr int kControlFactors = 2181;
  static constexpr int kControlHardToChange = 2183;
  static constexpr int kControlGroups = 2186;
  static constexpr int kControlFraction = 2187;
  static constexpr int kControlFractionText = 2188;
  static constexpr int kControlReplicates = 2190;
  static constexpr int kControlSummary = 2191;
  static constexpr int kControlResolution = 2193;
  static constexpr int kControlFractionLabel = 2194;
  static constexpr int kControlBlockPerReplicate = 2196;
  static constexpr int kControlWholePlots = 2202;
  static constexpr int kControlWarning = 2171;
  static constexpr int kControlSuggestion = 2184;
  static constexpr int kControlFirstGenerator = 1500;
  static constexpr int kControlLastGenerator = 1526;
  static constexpr int kControlFirstGeneratorLabel = 1533;
  static constexpr int kControlGeneratorTitle = 1568;
  static constexpr int kControlEditable = 1570;
  static constexpr int kControlAberrationHelp = 1571;
  static constexpr int kControlDefaults = 1572;
  static constexpr int kControlBaseFactorHelp = 1578;
  static constexpr int kControlGroupTitle = 1580;
  static constexpr int kControlFirstGroupWord = 1581;
  static constexpr int kControlFirstGroupLabel = 1585;

  static constexpr int kGeneratorRows = 27;
  static constexpr int kGroupWordRows = 4;
  static constexpr int kMinFactors = 3;
  static constexpr int kMaxFactors = 15;
  static constexpr long long kMaxRows = 100000;

  // Resolution colours (0xBBGGRR).
  static constexpr int kColourFull = 0xFFFFFF;
  static constexpr int kColourHigh = 0x00C000;
  static constexpr int kColourResIV = 0x00FFFF;
  static constexpr int kColourLow = 0x0000FF;

  static std::unique_ptr<DesignBuilderInterface> Create(OoBuildContext& context, const BuilderCatalogRow& row);

  explicit OoSetupSplitPlotFactorial(OoBuildContext* context);
  ~OoSetupSplitPlotFactorial() override;

  // ------------------------------------------------------------ builder interface
  void BindControls(OoInterface& page) override;
  // The entry page's change handler; always true.
  bool ValidateEntries(OoInterface& page, int controlId) override;
  // The Replicates field while it is typed in: a count in [1, 999] gives the
  // blocks, the summary's groups and runs and the warning at once; the field
  // keeps the user's text.
  void UpdateIfValid(OoInterface& page, int controlId) override;
  // The plan takes the context's factor count, then the choice chain runs,
  // the generators are parsed and the plan recomputes its blocks.
  void UpdateDerived() override;
  void Build() override;
  std::string GetDesignDescription() const override;
  // The source note of the applied catalogue row; empty after a generator edit.
  std::string GetExtraName() const override { return m_sourceNote; }
  void OnPageChange(int page, OoBuildContext& context) override;
  PageIds GetPageIds(int page) const override;
  void LoadSettings(const OoDesignDictionary& dictionary) override;
  void SaveSettings(OoDesignDictionary& dictionary) const override;
  bool AcceptsCategoricFactors() const override { return false; }
  bool AllFactorsCategoric() const override { return false; }
  bool CrossesCategoricFactors() const override { return false; }
  bool KeepsBuiltDesign() const override { return true; }
  bool RandomizesRuns() const override { return true; }
  // G, the number of groups each whole plot is split into (0 without group words).
  int GetGroupCount() const override { return m_groupMultiplier; }
  // group x G + the group-word bits of the run.
  int MapRun(int run, int group) const override;
  // Page 0: the generator parse (message 166 on failure); other pages true.
  bool HasNextPage(int page) override;
  int GetFractionFactorCount() const override;
  int GetFractionValueB() const override;
  int GetFractionValueC() const override;
  int GetBlockCount() const override;
  int GetHardToChangeCount() const override { return m_hardToChange; }
  const FractionList* GetFractionList1() const override;
  OoStringArray* GetFractionList2() override;
  const FractionList* GetFractionList3() const override;
  OoStringArray* GetFractionList4() override;
  OoStringArray* GetFractionList5() override { return &m_groupWords; }
  const FractionList* GetFractionList6() const override;
  const FractionList* GetFractionList7() const override;

  // ------------------------------------------------------------ the family's own
  OoTwoLevelPlan& GetPlan() const { return *m_plan; }
  int GetRunsPerReplicate() const { return m_runsPerReplicate; }
  int GetWholePlotGenerators() const { return m_wholePlotGenerators; }
  int GetSubplotGenerators() const { return m_subplotGenerators; }
  int GetWholePlotsPerReplicate() const { return m_wholePlots; }
  int GetChosenAlternative() const { return m_alternative; }
  const std::string& GetAppliedName() const { return m_appliedName; }
  const std::string& GetFractionsText() const { return m_fractionsText; }
  const std::string& GetGroupsText() const { return m_groupsText; }
  const std::string& GetGeneratorText(int row) const { return m_generatorTexts[row]; }
  const std::string& GetGeneratorLabel(int row) const { return m_generatorLabels[row]; }
  bool IsGeneratorShown(int row) const { return m_generatorShown[row] != 0; }
  const std::string& GetGroupWordText(int row) const { return m_groupTexts[row]; }
  bool IsGroupWordShown(int row) const { return m_groupShown[row] != 0; }
  bool AreGeneratorControlsShown() const { return m_generatorAreaShown != 0; }
  const std::string& GetBaseFactorHelp() const { return m_baseFactorHelp; }
  const std::string& GetSummary() const { return m_summary; }
  const std::string& GetWarning() const { return m_warning; }
  const std::string& GetSuggestion() const { return m_suggestion; }
  bool IsWarningShown() const { return m_warningShown != 0; }
  const std::string& GetResolutionText() const { return m_resolutionText; }
  int GetResolutionColour() const { return m_resolutionColour; }
  const std::string& GetFractionLabel() const { return m_fractionLabel; }
  // The group-word bits of every run of the last build.
  const std::vector<int>& GetGroupBits() const { return m_groupBits; }

 private:
  struct Alternative {
    OoStringArray generatorLabels;
    OoStringArray generatorTexts;
    OoStringArray groupLabels;
    OoStringArray groupTexts;
  };

  int FactorCount() const;
  // The choice chain.
  void ChooseRunCount();
  void ChooseHardToChange();
  void ListFractions();
  void ApplyCatalogueDesign();
  // The catalogue design when the chosen row is not the one applied;
  // otherwise the resolution again.
  void ApplyChosenDesign();
  void ApplyAlternative();
  void UpdateResolution();
  void UpdateSummary();
  void UpdateWarning();
  // Generator texts into the plan's words; on success the group words are
  // collected. False (message 166 shown) on a bad text.
  bool ParseGenerators();
  // The block count of the replicates, then the summary.
  void ApplyBlockStructure();
  // Every control value written to the page.
  void Publish(OoInterface& page) const;
  // The controls that follow from the replicate count: the blocks check box,
  // the summary and the warning.
  void PublishCounts(OoInterface& page) const;
  void SetGeneratorControlsShown();

  std::unique_ptr<OoTwoLevelPlan> m_plan;

  // Settings.
  int m_runsPerReplicate = 0;
  int m_hardToChange = 1;
  int m_wholePlotBase = 1;
  int m_wholePlotGenerators = 0;
  int m_blockPerReplicate = 1;
  int m_editable = 0;

  // Derived counts.
  int m_wholePlots = 2;
  int m_subplotFactors = 0;
  int m_subplotBase = 0;
  int m_subplotGenerators = 0;
  int m_groupMultiplier = 0;

  // Catalogue choice.
  std::vector<std::string> m_designNames;
  int m_fractionIndex = -1;
  std::string m_appliedName;
  int m_extra = 0;
  std::string m_sourceNote;
  std::vector<Alternative> m_alternatives;
  int m_alternative = -1;

  // Edit rows.
  std::array<std::string, kGeneratorRows> m_generatorLabels;
  std::array<std::string, kGeneratorRows> m_generatorTexts;
  std::array<int, kGeneratorRows> m_generatorShown{};
  std::array<std::string, kGroupWordRows> m_groupLabels;
  std::array<std::string, kGroupWordRows> m_groupTexts;
  std::array<int, kGroupWordRows> m_groupShown{};

  std::vector<int> m_wholePlotBasePositions;
  OoStringArray m_savedGroupWords;
  int m_savedGroupCount = -1;
  // The group words of the last parse (or of the settings).
  OoStringArray m_groupWords;
  std::vector<int> m_groupBits;

  // Display texts and flags.
  std::string m_factorCountsText;
  std::string m_runCountsText;
  std::string m_hardCountsText;
  std::string m_fractionsText;
  std::string m_singleFractionText;
  int m_fractionListShown = 0;
  std::string m_groupsText;
  std::string m_wholePlotsText;
  std::string m_fractionLabel;
  std::string m_resolutionText;
  int m_resolutionColour = kColourFull;
  int m_resolutionShown = 0;
  std::string m_summary;
  std::string m_warning;
  std::string m_suggestion;
  int m_warningShown = 0;
  std::string m_aberrationHelp;
  std::string m_baseFactorHelp;
  std::string m_generatorTitle = "Factor Generator";
  std::string m_groupTitle = "Group Generator";
  int m_generatorTitleShown = 0;
  int m_groupTitleShown = 0;
  int m_generatorAreaShown = 0;

  int m_page = 0;
};
