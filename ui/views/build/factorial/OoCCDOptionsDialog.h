#pragma once
// OoCCDOptionsDialog: "CCD Options", the replication, centre points and alpha
// of a central composite design, on the builder's copy of its settings.
// Template 5226 for one block, 5227 for a blocked design (centre points per
// factorial and per axial block, the orthogonal-blocks alpha), 5237 with
// hard-to-change factors (the whole-plot groups and "Defaults"). The alpha
// values of the kinds are shown in the coded number format; a kind without
// a value cannot be chosen. Every accepted change recounts the runs and
// applies the alpha kind. RunCCDOptionsDialogWindow is the window form of
// the builders' RunCCDOptionsDialog.
#include "builders/plans/OoCCDSettings.h"
#include "ui/toolkit/dialogs/OoSmartObject.h"

#include <string>

class OoCCDOptionsDialog : public OoSmartObject {
 public:
  static constexpr int kOneBlockTemplate = 5226;
  static constexpr int kBlockedTemplate = 5227;
  static constexpr int kSplitPlotTemplate = 5237;

  static constexpr int kFactorialReps = 116;
  static constexpr int kFactorialBlockCenters = 117;
  static constexpr int kAxialReps = 118;
  static constexpr int kCenters = 119;
  static constexpr int kFaceCentred = 120;
  static constexpr int kRotatable = 121;
  static constexpr int kOrthogonalBlocks = 122;
  static constexpr int kOther = 123;
  static constexpr int kOrthogonalQuadratic = 124;
  static constexpr int kSpherical = 125;
  static constexpr int kPractical = 126;
  static constexpr int kQuadraticValue = 150;
  static constexpr int kRotatableValue = 151;
  static constexpr int kBlocksValue = 152;
  static constexpr int kOtherValue = 153;
  static constexpr int kSphericalValue = 155;
  static constexpr int kPracticalValue = 156;
  static constexpr int kRunCount = 160;
  static constexpr int kHTCAxialRuns = 740;
  static constexpr int kCenterGroups = 741;
  static constexpr int kCentersPerGroup = 742;
  static constexpr int kDefaults = 1157;

  // The template follows the design: hard-to-change factors, else blocks.
  OoCCDOptionsDialog(OoCCDSettings& settings, int hardCount, int easyCount);

  static int TemplateFor(const OoCCDSettings& settings, int hardCount);

  void DefineLinks(OoControlLinks& links) override;
  bool Validate(OoControlLinks& links, int what) override;

  bool IsOtherChosen() const { return m_otherChosen != 0; }
  // The enabled flags of the kinds rotatable, spherical, orthogonal blocks,
  // orthogonal quadratic and practical.
  bool IsKindEnabled(int kind) const;

 private:
  bool Refuse(int message, const char* range);
  void Recount();
  void ShowAlphas();

  OoCCDSettings& m_settings;
  int m_hard;
  int m_easy;
  int m_rotatableEnabled = 1;
  int m_sphericalEnabled = 1;
  int m_blocksEnabled = 1;
  int m_quadraticEnabled = 1;
  int m_practicalEnabled = 1;
  int m_otherChosen = 0;
  std::string m_rotatableText;
  std::string m_sphericalText;
  std::string m_blocksText;
  std::string m_quadraticText;
  std::string m_practicalText;
};

// The dialog over the settings (OK, Cancel, Help); true on OK. The settings
// are the caller's copy: they hold what the dialog left even on Cancel.
bool RunCCDOptionsDialogWindow(OoCCDSettings& settings, int hardCount, int easyCount);
