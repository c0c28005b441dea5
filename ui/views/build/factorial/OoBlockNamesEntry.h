#pragma once
// OoBlockNamesEntry: the page of the block names (page kind 15): a grid of
// one name per block on the build context's block-names table, which fills
// the page. The page is the last one of a simple-sample build (Finish).
// Continue checks that the names all differ (message 133).
#include "ui/views/build/entry/OoBaseEntry.h"

class OoGridEdit;

class OoBlockNamesEntry : public OoBaseEntry {
 public:
  static constexpr int kGridId = 101;

  // The context's block count becomes the builder's; its block factor is
  // the design's again.
  OoBlockNamesEntry(wxWindow* parent, OoBuildContext& context, const OoEntryStyle& style, int templateId);

  void OnAttached() override;
  void Layout() override;
  void SetInitialFocus() override;
  bool IsFinalPage() override { return m_final; }

  OoGridEdit* GetGrid() const { return m_grid; }

 private:
  bool m_final = false;
  OoGridEdit* m_grid = nullptr;
};
