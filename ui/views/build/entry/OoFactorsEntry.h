#pragma once
// OoFactorsEntry: the factor page of most builds (page kinds 1 to 7): the
// count header, the factor grid (OoFactorEdit) and the builder's dialog
// below it. A split-plot build starts with its first factor of the
// builder's main kind hard to change when none of its kinds is. For the
// central composite builder the grid follows the builder's alpha and range
// entry: the options (113), the type (115) and the factor count may change
// the alpha, and the entry buttons (291, 292) convert the ranges between the
// +/-1 and the +/-alpha levels; every other builder enters the +/-1 levels.
#include "ui/views/build/entry/OoBaseFactorsEntry.h"

class OoFactorsEntry : public OoBaseFactorsEntry {
 public:
  static constexpr int kOptionsButton = 113;
  static constexpr int kTypeCombo = 115;
  static constexpr int kEntryAsLevels = 291;
  static constexpr int kEntryAsAlphas = 292;

  // categoricPage: the page of the categoric factors of a study that is
  // not factorial (its counts are shown, not edited).
  OoFactorsEntry(wxWindow* parent, OoBuildContext& context, const OoEntryStyle& style, int templateId,
                 bool categoricPage);

  // The grid, then the page.
  void OnAttached() override;
  bool Validate(OoControlLinks& links, int what) override;

 private:
  bool IsCentralComposite() const;
  // The factor table's range entry and alpha from the builder.
  void TakeRangeMode();
};
