#pragma once
// OoDesignTypeDescriptor: what kind of design to build. The document, the
// design wizard and the design-build window pass it between them: the factor
// counts by kind, the model orders, the study and design type and a few counts.
// It can be filled from an existing design, and a few design types are folded
// into the families under which the wizard offers them.
#include <array>
#include <cstdint>

class OoDesign;

struct OoDesignTypeDescriptor {
  std::int32_t numericCount = 0;
  std::int32_t categoricCount = 0;
  // Components of the first and of the second mixture group.
  std::array<std::int32_t, 2> componentCounts{0, 0};
  std::int32_t reservedCount = 0;
  // The four choices of the wizard's second page (the road map's first model
  // group: linear, two-factor interactions, non-linear, don't know).
  std::array<std::int32_t, 4> pageOneChoices{0, 0, 0, 0};
  // The road map's answers: some categoric factor has more than two levels;
  // the second (process) model group's four choices; the chosen suggestion's
  // three design parameters (-99 none); and the two design-chosen flags set
  // when its Design page is left.
  std::int32_t moreThanTwoLevels = 0;
  std::array<std::int32_t, 4> secondGroupChoices{0, 0, 0, 0};
  std::array<std::int32_t, 3> designParameters{-99, -99, -99};
  std::array<std::int32_t, 2> designChosen{0, 0};
  // Further fields the design wizard keeps.
  std::array<std::int32_t, 4> wizardFields{0, 0, 0, 0};
  // The wizard's chosen catalogue entry (1 to 8; 0 none).
  std::int32_t catalogueChoice = 0;
  std::int32_t slackComponent = -1;
  std::int32_t studyType = 0;
  // The design's randomization kind: 0 randomized, 1 split-plot.
  std::int32_t splitPlotKind = 0;
  // Design type after RemapDesignType, and the subtype (a position in the
  // family's list after the remap).
  std::int32_t designType = 0;
  std::int32_t designSubtype = 0;
  // Model order codes of the process part and of the two mixture groups.
  std::int32_t processModelOrder = 1;
  std::array<std::int32_t, 2> mixtureModelOrders{1, 1};
  std::int32_t factorCount = 0;
  std::int32_t runCount = 0;
  std::int32_t responseCount = 0;
  std::int32_t blockCount = 1;
  // The record holds a choice (filled from a design, or a catalogue choice).
  std::uint8_t hasChoice = 0;
  // The record was filled from a design.
  std::uint8_t filledFromDesign = 0;

  // Page 0: some numeric, categoric or first-group component count is at least
  // 1; page 1: a page-one choice is not 0; page 2: the catalogue choice lies in
  // 1 to 8; any other page is complete.
  bool IsPageComplete(int page) const;
};

// Empties the descriptor (the values above).
void InitDesignTypeDescriptor(OoDesignTypeDescriptor& descriptor);

// Folds the design type into its wizard family: Pentagonal (5), Hexagonal (6),
// three-level factorial (9) and Hybrid (17) become 24, the subtype the type's
// position in the list 9, 17, 5, 6; simplex (13) and non-simplex (18) screening
// become 27; definitive screening (26) stays and sets the study type to 3
// (response surface). Other types are left alone.
void RemapDesignType(OoDesignTypeDescriptor& descriptor);

// Fills the descriptor from a design: factor counts by kind (held factors
// included, discrete numeric categoric factors as categoric), the mixture
// groups' component counts and model orders, the order code of the design
// model's process part (Quadratic for a description without a model), the
// study, randomization and design type (remapped), the run, response and
// block counts; marks the record as holding a choice filled from a design.
// Returns true.
bool ComputeFactorCounts(OoDesignTypeDescriptor& descriptor, const OoDesign& design);
