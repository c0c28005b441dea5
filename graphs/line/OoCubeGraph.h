#pragma once
// OoCubeGraph: the fitted response at the eight corners of the cube spanned
// by the three axis factors, every other factor held at its level. The cube
// is a fixed oblique drawing in the plot area: X1 to the right, X2 upwards,
// X3 up and to the right at half length. Each corner carries its predicted
// value, each axis its low and high end; the design runs whose points lie
// on the cube are markers coloured by run status that can be flagged,
// cleared or highlighted from the context menu. Graph method 10.
//
// Corner i has X1 high when bit 4 of i is set, X2 high by bit 2 and X3 high
// by bit 1; corner 1 (X3 high, the others low) is the hidden corner, whose
// three edges are dotted.
#include "foundation/values/OoZRArray.h"
#include "foundation/values/OoColor.h"
#include "foundation/values/OoFloatArray.h"
#include "graphs/xy/XYGraph.h"

#include <memory>
#include <string>
#include <vector>

class OoFn;
class OoGraphHolder;
class OoModelGraphData;

class OoCubeGraph : public XYGraph {
 public:
  // Builds the whole graph. The function is not owned: the caller keeps it
  // alive while the graph lives.
  OoCubeGraph(OoGraphHolder* holder, OoFn* response, std::shared_ptr<OoModelGraphData> data);
  ~OoCubeGraph() override;

  const OoFn* GetFunction() const { return m_response; }

  // The selected graphic is cleared, then the base handles the event; a
  // right press it leaves opens the context menu at the point.
  bool OnMouseEvent(const OoMouseEvent& event) override;
  // The header, the current marker's value and status, the factor lines.
  void BuildLegend() override;
  std::string GetName() const override { return "Cube Graph"; }
  // Propagation of error 10837; standard error 10823 with a response, 10852
  // without; every other kind 10806.
  int GetHelpId() const override;
  std::shared_ptr<OoModelGraphData> GetGraphData() const override { return GetModelData(); }
  // The base's reset, then the sheet on the three axis records ("X1 Axis",
  // "X2 Axis", "X3 Axis") with their titles; accepted: the records and
  // titles stored, then 1001.
  void EditGraphPreferences() override;
  // The base's commands; 3001 adds a flag at the menu's point, 3005 and
  // 3006 clear or highlight the runs there.
  bool OnCommand(int command) override;
  // The base's items, "Add flag" (3001) over a marker, the point items.
  void BuildContextMenu(std::vector<std::string>& texts, std::vector<int>& ids, const OoPoint& point) override;
  // The point the next command acts at (set by the context menu).
  void SetCommandPoint(const OoPoint& point) { m_commandPoint = point; }

  // Everything drawn: corners, scales, edges, titles, range and corner
  // labels, design points, point group and saved flags.
  void BuildContent();

  // The per-marker arrays, index-aligned with the graph data's marker lists
  // (points, values, run orders, rows).
  const OoFloatArray& GetPointXValues() const { return m_pointX; }
  const OoFloatArray& GetPointYValues() const { return m_pointY; }
  const OoSortableArray<int>& GetPointColorIds() const { return m_pointColorIds; }
  const OoZRArray<OoColor>& GetPointColors() const { return m_pointColors; }
  const OoSortableArray<bool>& GetPointHighlights() const { return m_pointHighlights; }
  // The predicted value of each corner (missing where the prediction failed).
  const std::vector<double>& GetCornerValues() const { return m_cornerValues; }

 private:
  void DrawFaceEdges(const int (&corners)[4], const int (&xs)[8], const int (&ys)[8]);
  void AddDesignPoints();

  OoFn* m_response = nullptr;
  OoFloatArray m_pointX;
  OoFloatArray m_pointY;
  OoSortableArray<int> m_pointColorIds;
  OoZRArray<OoColor> m_pointColors;
  OoSortableArray<bool> m_pointHighlights;
  std::vector<double> m_cornerValues;
  OoPoint m_commandPoint;
};

// A new cube graph; vqx::GraphError "Must have three axes to make Cube
// graph." unless exactly three factors are on axes, before anything is made.
OoCubeGraph* CreateCubeGraph(OoGraphHolder* holder, OoFn* response, const std::shared_ptr<OoModelGraphData>& data);
// Enters the cube graph into the model graph table (method 10).
void InstallCubeGraph();
