#pragma once
// TLabeledPointGroup: the effects of a normal or half-normal plot. Point i
// is master term i of the effects graph's term selection (a ModelSelector
// shared with the view): a selected term is drawn as a ringed square with
// its name beside it, any other as a filled square; positive effects (sign
// mask true) in the group colour, negative ones in the fill colour. A left
// press toggles the term under the pointer and sends 1003.
//
// Below the points the group writes the plot's warnings (graph preference
// ShowGraphWarnings): no terms to plot, the largest effect not selected, and
// while nothing is selected the hint to select significant terms. The hint
// is process-wide: once a term has been selected after it was shown, it
// stays off for the rest of the run.
#include "foundation/values/OoZRArray.h"
#include "graphs/xy/OoPointGroup.h"

#include <memory>
#include <string>

class ModelSelector;

class TLabeledPointGroup : public OoPointGroup {
 public:
  // Group colour preference 14 PositiveEffectColor, highlight colour
  // preference 13 TermInModelColor.
  TLabeledPointGroup(const OoRect& plotArea, std::shared_ptr<ModelSelector> terms);
  ~TLabeledPointGroup() override;

  void Draw(OoDC& dc) override;
  // Left press: toggles the term at the pointer, sends 1003 and repaints.
  bool OnMouse(const OoMouseEvent& event) override;
  std::string GetTypeName() const override;

  // The term source's toggle of master term i.
  void ToggleTerm(int i);
  // The name of term i with factor names; empty without a term source.
  std::string GetTermName(int i) const;

  // A copy of the flags, one per point: true where the effect is positive or
  // zero (drawn in the group colour), false where negative (the fill colour).
  void SetSignFlags(const OoSortableArray<bool>& flags) { m_signMask = flags; }
  const OoSortableArray<bool>& GetSignMask() const { return m_signMask; }
  // The index of the largest effect (OoEffectsGraphData::GetLargestEffect);
  // -1 for none.
  void SetLargestEffect(int i) { m_largestEffect = i; }
  int GetLargestEffect() const { return m_largestEffect; }
  const std::shared_ptr<ModelSelector>& GetTermSource() const { return m_terms; }

  // The process-wide selection hint: enabled until a term is selected after
  // it was shown. Reset puts both flags back as at start-up (a new run).
  static bool IsSelectionHintEnabled();
  static bool WasSelectionHintShown();
  static void ResetSelectionHint();

 protected:
  std::string ExportRowName(int i) const override;
  void ExportCells(OoExportStream& stream, int i) const override;

 private:
  // The warnings and the hint below the points.
  void DrawNotes(OoDC& dc, bool anyPoint, bool anySelected, bool largestSelected, int termFontHeight);

  std::shared_ptr<ModelSelector> m_terms;
  OoSortableArray<bool> m_signMask;
  int m_largestEffect = -1;
};
