#pragma once
// CCDAugmentationInfo: the settings of the augmentation of a two-level
// factorial to a central composite design ("Factorial Design Augmentation",
// template 5225): the centre runs to add (600), the runs per axial point
// (601), the block of the new runs (1074: the design's blocks, then "new
// block"), and alpha (610 to 616) among the values computed from the runs
// already there. RunCCDAugmentation shows it and augments the design.
#include "ui/toolkit/dialogs/OoSmartObject.h"

#include <string>

class OoDesign;

inline constexpr int kCCDAugmentationTemplate = 5225;
// Controls of the dialog.
inline constexpr int kAugmentCenterPoints = 600;
inline constexpr int kAugmentAxialRuns = 601;
inline constexpr int kAugmentAdditionalRuns = 603;
inline constexpr int kAugmentPracticalText = 604;
inline constexpr int kAugmentQuadraticText = 605;
inline constexpr int kAugmentRotatableText = 606;
inline constexpr int kAugmentBlocksText = 607;
inline constexpr int kAugmentSphericalText = 608;
inline constexpr int kAugmentOtherValue = 609;
inline constexpr int kAlphaOther = 610;
inline constexpr int kAlphaPracticalChoice = 611;
inline constexpr int kAlphaQuadraticChoice = 612;
inline constexpr int kAlphaRotatableChoice = 613;
inline constexpr int kAlphaBlocksChoice = 614;
inline constexpr int kAlphaSphericalChoice = 615;
inline constexpr int kAlphaFaceChoice = 616;
inline constexpr int kAugmentCenterCaption = 617;
inline constexpr int kAugmentBlockList = 1074;

class CCDAugmentationInfo : public OoSmartObject {
 public:
  explicit CCDAugmentationInfo(OoDesign& design);

  bool Validate(OoControlLinks& links, int what) override;
  void DefineLinks(OoControlLinks& links) override;

  // The default of the added centre points for the runs per axial point:
  // 2k (sqrt(F / r) (C / F + 1) / k - 1), truncated, at least 2 (F counts
  // as at least 1; a result that is no finite number gives 2).
  int DefaultCenterPoints() const;
  // The five alphas from the runs (factorial, centre and 2kr axial) and the
  // added centre points; with warn, message 136 counts the runs that are
  // neither factorial nor centre runs.
  void ComputeAugmentAlphas(const OoDesign& design, int axialRuns, int addedCenters, bool warn);

  // The alpha of the choice; the Other value for 610.
  double ChosenAlpha() const;

  // Counted runs: within 0.01 of +-1 in every factor (coded units), of 0.
  int factorialRuns = 0;
  int centerRuns = 0;
  int otherRuns = 0;
  int factorCount = 0;
  int blockCount = 0;

  std::string centerCaption;
  int addedCenters = 2;
  int axialRuns = 1;
  int previousAxialRuns = 1;
  int additionalRuns = 0;
  int alphaChoice = kAlphaRotatableChoice;
  int blocksEnabled = 0;
  std::string otherText;
  double otherAlpha;
  double practical;
  double quadratic;
  double rotatable;
  double orthogonalBlocks;
  double spherical;
  std::string alphaTexts[5];
  int chosenBlock = 0;
  std::string blockList;

 private:
  void CountRuns(const OoDesign& design);
  void ShowAlphas();

  OoDesign& m_design;
};

// The dialog, then AugmentToCCD with its settings and the check of the
// augmented model (message 185 when it is aliased); false when cancelled.
bool RunCCDAugmentation(OoDesign& design);
