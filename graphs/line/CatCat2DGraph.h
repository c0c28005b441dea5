#pragma once
// CatCat2DGraph: the two-dimensional model graph of two categoric axis
// factors. In place of contour lines it shows a grid of cells, one per
// combination of a level of the x factor with a level of the y factor, each
// labelled with the model's prediction there while the other factors stay at
// their current settings. Both axes are discrete scales (level i at tick i);
// design points can be drawn over the grid. The contour creation makes it
// for the axes kind of two categoric factors; it answers to "Contour".
#include "graphs/xy/XYGraph.h"

#include <memory>
#include <string>

class OoFn;
class OoGraphHolder;
class OoModelGraphData;

class CatCat2DGraph : public XYGraph {
 public:
  // Builds the whole graph: border, titles, scales, grid lines, design
  // points and the cell labels. The model is not owned.
  CatCat2DGraph(OoGraphHolder* holder, const OoFn* model, std::shared_ptr<OoModelGraphData> data);

  // OoGraph's handling first; then a left press in the plot sends 1000 with
  // no point (-1), a right press there opens the graph's context menu.
  bool OnMouseEvent(const OoMouseEvent& event) override;
  void BuildLegend() override;
  std::string GetName() const override { return "Contour"; }
  // By response kind: standard error 10829 (10859 without a response),
  // propagation of error 10843, every other kind 10813.
  int GetHelpId() const override;
  std::shared_ptr<OoModelGraphData> GetGraphData() const override { return GetModelData(); }
  // The base's part, the graph preferences sheet, then 1001.
  void EditGraphPreferences() override;

  // The number of cell labels made (levels of x times levels of y).
  int GetCellCount() const { return m_cellCount; }

 private:
  void MakeScales(int xFactor, int yFactor);
  void AddDesignPoints(int xFactor, int yFactor);
  void AddCellValues(int xFactor, int yFactor);

  const OoFn* m_model = nullptr;
  int m_cellCount = 0;
};

// A new two-categoric-factor graph; null when it cannot be allocated.
CatCat2DGraph* CreateCatCat2DGraph(OoGraphHolder* holder, const OoFn* model,
                                   const std::shared_ptr<OoModelGraphData>& data);
