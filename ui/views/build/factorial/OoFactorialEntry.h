#pragma once
// OoFactorialEntry: the first page of a regular two-level factorial (page
// kind 8, template 5209: replicates 204, blocks 108, centre points per block
// 110, "Show Generators" 238). Above the builder's dialog sits the table of
// fractions (OoFactorialGrid) under the band "Number of Factors", with
// "Runs" turned upright at its left. The grid's cursor is the builder's
// factor and base-factor count: a move sets both and rewrites the dialog;
// a double click on a cell, or Enter, continues.
#include "ui/views/build/entry/OoBaseEntry.h"

class OoFactorialGrid;

class OoFactorialEntry : public OoBaseEntry {
 public:
  static constexpr int kTemplate = 5209;
  // The grid's current cell changed (from its controller).
  static constexpr int kCellChanged = 3854;
  static constexpr int kKeyRunCount = 105;
  static constexpr int kKeyBaseFactors = 101;
  static constexpr int kReplicates = 204;
  static constexpr int kBlocks = 108;

  OoFactorialEntry(wxWindow* parent, OoBuildContext& context, const OoEntryStyle& style, int templateId);

  // The page, then the grid; the builder's counts again, and the cursor on
  // the builder's factor and base-factor count.
  void OnAttached() override;
  void Layout() override;
  void Draw(OoDC& dc) override;
  // 3854: the cell's counts go to the builder; other keys as on every page.
  void Notify(const OoPropertyKey& key) override;
  // The grid repaints when the builder's block generators changed.
  bool Validate(OoControlLinks& links, int what) override;

  OoFactorialGrid* GetGrid() const { return m_grid; }

 private:
  void TakeCellCounts();

  OoFactorialGrid* m_grid = nullptr;
};
