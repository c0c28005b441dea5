#pragma once
// OoSplitPlotFactorialEntry: the first page of a split-plot regular
// two-level build (page kind 11). Its header (5384) is the builder's own:
// total and hard-to-change factors, groups per replicate, runs,
// replicates, one block per replicate, the resolution and the group and
// factor generators. It has no grid; after every accepted change the first
// h factors (h the builder's hard-to-change count) are hard to change and
// the others easy.
#include "ui/views/build/entry/OoBaseFactorsEntry.h"

class OoSplitPlotFactorialEntry : public OoBaseFactorsEntry {
 public:
  OoSplitPlotFactorialEntry(wxWindow* parent, OoBuildContext& context, const OoEntryStyle& style, int templateId);

  void OnAttached() override;
  bool Validate(OoControlLinks& links, int what) override;

 protected:
  int ChooseHeaderTemplate() const override;
  void BindHeader() override {}
  void FillHeader() override {}

 private:
  void MarkHardToChange();
};
