#pragma once
// OoBarGraph: the desirability bar graph of the numerical optimization
// results: one horizontal bar per criterion and the combined value last,
// over a value axis from the range's low to high end and beside a category
// scale of the criterion names. It has no legend and takes no messages; a
// right press opens the graph's context menu.
#include "foundation/values/OoFloatArray.h"
#include "foundation/values/OoFloatRange.h"
#include "foundation/values/OoStringArray.h"
#include "foundation/values/OoZRArray.h"
#include "graphs/xy/XYGraph.h"

#include <memory>
#include <string>

class OoBars;
class OoCategoryScale;
class TScale;

class OoBarGraph : public XYGraph {
 public:
  // Grid divisions plus one of the bar panel.
  static constexpr int kScaleValues = 5;

  // The bar pitch is the plot height over the number of values plus two
  // (one free pitch above and below the bars).
  OoBarGraph(OoGraphHolder* holder, const std::string& title, const OoFloatArray& values, OoFloatRange range,
             const OoStringArray& labels, const OoSortableArray<bool>& active, const OoSortableArray<bool>& goal);
  ~OoBarGraph() override;

  std::string GetName() const override { return "Desirability"; }
  std::shared_ptr<OoModelGraphData> GetGraphData() const override { return nullptr; }
  // Only a right press: the context menu, its choice to OnCommand; taken.
  bool OnMouseEvent(const OoMouseEvent& event) override;
  void BuildLegend() override {}

  int GetPitch() const { return m_pitch; }
  const std::shared_ptr<OoBars>& GetBars() const { return m_bars; }
  const std::shared_ptr<TScale>& GetValueAxis() const { return m_axis; }
  const std::shared_ptr<OoCategoryScale>& GetCategoryScale() const { return m_categories; }

 private:
  OoFloatArray m_values;
  OoStringArray m_labels;
  OoSortableArray<bool> m_active;
  int m_pitch = 0;
  std::shared_ptr<OoBars> m_bars;
  std::shared_ptr<TScale> m_axis;
  std::shared_ptr<OoCategoryScale> m_categories;
};
