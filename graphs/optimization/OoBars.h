#pragma once
// OoBars: one graphic holding all the bars of a graph. The desirability bar
// graph draws them horizontally over a gridded panel, one bar per criterion
// and the combined value last, each value a fraction 0..1 of the panel's
// width; the Pareto chart of effects draws them vertically, one per term,
// each value a fraction of the inner height, and toggles a term in the model
// when its bar is pressed. A missing value ends the bars: it and every bar
// after it are not drawn.
//
// Desirability mode: selected is the "active" flag, second the "goal" flag;
// inner is the rectangle less the margin at the sides and one pitch at top
// and bottom. Pareto mode: selected is "term in the model", second "effect
// is positive"; inner is the rectangle less the offset at top and bottom.
#include "drawing/elements/OoGraphic.h"
#include "foundation/tables/LBroadcaster.h"
#include "foundation/values/OoFloatArray.h"
#include "foundation/values/OoIndex.h"
#include "foundation/values/OoStringArray.h"
#include "foundation/values/OoZRArray.h"

#include <memory>

class ModelSelector;

class OoBars : public OoGraphic, public LBroadcaster {
 public:
  // Desirability form: colour OutsideConstraintsColor, highlight
  // HighlightedPointColor, fill HighlightedLineColor, background
  // BarGraphBackgroundColor; no selector.
  OoBars(const OoFloatArray& values, const OoSortableArray<bool>& active, const OoSortableArray<bool>& goal,
         const OoRect& rect, int count, int pitch, int margin);
  // Pareto form: colour PositiveEffectColor, fill NegativeEffectColor,
  // highlight TermInModelColor, background BarGraphBackgroundColor; margin 0.
  // The owner fills the term index afterwards.
  OoBars(const OoFloatArray& values, const OoStringArray& labels, const OoSortableArray<bool>& inModel,
         const OoSortableArray<bool>& positive, const OoRect& rect, int count, int pitch,
         std::shared_ptr<ModelSelector> selector, int offset, double maximum);
  ~OoBars() override;

  // Desirability mode: the gridded panel, then each bar with its value to
  // its right. Pareto mode: each bar, a term in the model marked inside it
  // and labelled above it, the label kept inside the graphic.
  void Draw(OoDC& dc) override;
  // With a selector, a left press on a bar toggles its term, flips its flag
  // and broadcasts 1003; anything else is not taken.
  bool OnMouse(const OoMouseEvent& event) override;
  // Whether the point lies in any bar's box.
  bool Contains(const OoPoint& point) const override;
  // With a selector: so that its graph hands it the presses on its bars.
  bool IsSelectable() const override { return m_selector != nullptr; }
  std::string GetTypeName() const override { return "Bars"; }

  // The box of bar i; (-1, -1, -1, -1) for a missing value. A desirability
  // bar is at least one unit wide.
  OoRect GetBarRect(int i) const;
  OoColor GetBarColor(int i) const;
  // The first bar below count whose box holds the point, else -1.
  int BarAt(const OoPoint& point) const;
  // Toggles the term of bar i in the selector (when there is one) and flips
  // its flag; no broadcast.
  void ToggleBar(int i);

  const OoRect& GetInner() const { return m_inner; }
  const OoFloatArray& GetValues() const { return m_values; }
  const OoSortableArray<bool>& GetSelected() const { return m_selected; }
  const OoSortableArray<bool>& GetSecond() const { return m_second; }
  OoIndex& TermIndex() { return m_termIndex; }
  bool IsHorizontal() const { return m_horizontal; }
  int GetCount() const { return m_count; }
  int GetPitch() const { return m_pitch; }
  OoColor GetHighlightColor() const { return m_highlightColor; }
  OoColor GetBackgroundColor() const { return m_backgroundColor; }
  double GetMaximum() const { return m_maximum; }

 private:
  void ComputeInner();
  int BarCount() const;

  OoColor m_highlightColor;
  OoColor m_backgroundColor;
  OoRect m_inner;
  OoFloatArray m_values;
  OoSortableArray<bool> m_selected;
  std::shared_ptr<ModelSelector> m_selector;
  OoIndex m_termIndex;
  OoStringArray m_labels;
  OoSortableArray<bool> m_second;
  OoRect m_rect;
  int m_count = 0;
  int m_pitch = 0;
  int m_margin = 0;
  bool m_horizontal = true;
  bool m_raised = false;
  int m_offset = 0;
  double m_maximum = 1.0;
};
