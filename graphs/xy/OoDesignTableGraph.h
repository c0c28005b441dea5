#pragma once
// OoDesignTableGraph: the scatter graph of the graph-columns view. Any
// column of the run sheet (a design column such as std order, run order,
// block or row status, a factor or a response) against any other, the
// markers coloured by a third column. To the scatter graph it adds the link
// to the design: axis titles from the column names (with units), the marker
// colours with the special colours of ignored and verification runs, the
// runs' highlight state, the highlight operations behind the point commands
// and the rubber band, and a legend that explains the colouring.
//
// Marker i stands for the run at row plotRows[i] of the scatter data.
// Ignored and verification runs are never highlighted or cleared.
//
// CreateDesignTableGraph fills the scatter data's per-plot arrays from the
// design (what the view does before it makes the graph) and makes the graph.
#include "drawing/scales/OoAxisSettings.h"
#include "factors/filters/OoFilter.h"
#include "foundation/values/OoFloatRange.h"
#include "foundation/values/OoRef.h"
#include "graphs/xy/OoScatterGraph.h"

#include <memory>
#include <string>

class OoDesign;

class OoDesignTableGraph : public OoScatterGraph {
 public:
  // The scatter graph, then the axis titles, the marker colours and colour
  // ids and the highlight flags of the design's runs. The design is not
  // owned; the view keeps it alive.
  OoDesignTableGraph(OoGraphHolder* holder, std::shared_ptr<XYScatterGraphData> data, OoDesign* design,
                     OoRefLineInfo& lines);
  ~OoDesignTableGraph() override;

  // The program line, the correlation and LOESS lines, how the points are
  // coloured (with the current run's value of the colour column), the notes
  // on held factors, the current run's status and its lines.
  void BuildLegend() override;
  bool IsPointHighlighted(int marker) const override;
  // Not for an ignored or a verification run.
  bool CanHighlightPoint(int marker) const override;
  void TogglePointHighlight(int marker) override;
  void SetPointHighlight(int marker, bool on) override;

  OoDesign* GetDesign() const { return m_design; }
  // The run row of a marker; -1 outside the data's rows or the design's runs.
  int RowOf(int marker) const;

 private:
  void AddAxisTitles();
  void ApplyRunColors();
  std::string ColumnTitle(int column) const;
  void AddColorSection();
  // The colour lines of a design column; the current run's value as text.
  std::string AddDesignColumnLines(int kind, int row);
  void AddFactorColorLines(int column, int row);
  void AddResponseColorLines(int column, int row);
  // High and low of the colour range through the filter, or one empty line
  // when the range has no width.
  void AddRangeLines(const OoRef<OoFilter>& filter);
  void AddHeldFactorNotes();
  void AddDesignPointLine();

  OoDesign* m_design;
};

// The remembered axis settings of a column for the range of its values: a
// factor's or a response's record, else the design column's.
OoAxisSettings GraphColumnAxisSettings(XYScatterGraphData& data, int column, const OoFloatRange& range,
                                       const OoDesign& design);

// Fills the data's values, rows, run orders, correlation and axis records
// for its x and y columns from every run of the design, then makes the
// graph. Null without data or design.
std::unique_ptr<OoDesignTableGraph> CreateDesignTableGraph(OoGraphHolder* holder,
                                                           const std::shared_ptr<XYScatterGraphData>& data,
                                                           OoDesign* design, OoRefLineInfo& lines);
// The same over the design's own graph-columns data (OoDesign::
// GetGraphColumnsData, made on first request), which the graph then shares
// with the view.
std::unique_ptr<OoDesignTableGraph> CreateDesignTableGraph(OoGraphHolder* holder, OoDesign& design,
                                                           OoRefLineInfo& lines);
