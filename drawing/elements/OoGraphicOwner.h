#pragma once
// OoGraphicOwner: what a graphic asks of the graph that owns it. The graphs
// live above the drawing layer; the graph base implements this interface, so
// graphics reach their graph without knowing its class.
#include "foundation/values/OoColor.h"
#include "foundation/values/OoPoint.h"
#include "foundation/values/OoRect.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

class OoDC;
class OoFlagInfo;
class OoGraphic;
class OoGraphHolder;
class TScale;
class XYGraph;
struct OoMouseEvent;

class OoGraphicOwner {
 public:
  OoGraphicOwner() = default;
  OoGraphicOwner(const OoGraphicOwner&) = delete;
  OoGraphicOwner& operator=(const OoGraphicOwner&) = delete;
  virtual ~OoGraphicOwner();

  // The logical rectangle data are plotted in.
  virtual OoRect GetPlotArea() const = 0;
  // The holder of the graph's pane; null when the graph draws straight into
  // a drawing context.
  virtual OoGraphHolder* GetHolder() const = 0;
  // A drawing context on the graph's part of its window, for drawing during
  // mouse handling; null when there is none (no holder, or a graph that
  // cannot make one).
  virtual std::unique_ptr<OoDC> CreateDragDC() = 0;
  virtual OoColor GetBackgroundColor() const = 0;
  // Asks for the logical rectangle to be repainted.
  virtual void InvalidateArea(const OoRect& area) = 0;
  // Moves the graphic to the end of the drawing list (drawn last, picked
  // first), or towards its start; nothing when the list does not hold it.
  virtual void BringToFront(OoGraphic* graphic) = 0;
  virtual void SendToBack(OoGraphic* graphic) = 0;
  // Whether the graph is an XY graph, and the graph as one (null when not).
  virtual bool IsXYGraph() const = 0;
  virtual XYGraph* GetXYGraph() = 0;
  virtual const XYGraph* GetXYGraph() const = 0;
  // A right press on one of the graph's scales.
  virtual void OnScaleRightClick(const OoMouseEvent& event) = 0;
  // 1 when the graph fills its whole cell (the all-responses grid).
  virtual int GetFullArea() const = 0;
  // The graph method copied from the graph data; -1 for a graph without one.
  virtual int GetGraphMethod() const = 0;

  // The graph text elements that labels show and the user edits: the
  // default text of an element with its two arguments (empty for a graph
  // without data), storing the user's text (nothing without data), and the
  // element's name in exports (empty when it has none).
  virtual std::string GetDefaultElementText(int element, int a, int b) const;
  virtual void SetElementText(int element, const std::string& text, int a, int b);
  virtual std::string GetTextElementName(int element) const;
  // The horizontal axis of an XY graph; null when the graph has none yet.
  virtual const TScale* GetHorizontalScale() const;
  // Draws the whole graph on the context (a graphic that ends a drag has
  // its graph redraw itself); nothing in a graph that cannot.
  virtual void DrawGraph(OoDC& dc);
  // Takes the flag record out of the graph data's flag list (nothing when
  // the list does not hold it, or the graph has no data).
  virtual void RemoveFlag(const std::shared_ptr<OoFlagInfo>& flag);
  // Takes the graphic out of the graph's list (nothing when it is not in
  // it). The graphic may be released by the call.
  virtual void RemoveGraphicByPointer(const OoGraphic* graphic);
  // The data values at a logical point as (value, data item id) pairs, for
  // exports; the code tells the graph who asks (-2: a curve's export).
  // Empty in a graph without data values.
  virtual std::vector<std::pair<double, int>> GetDataValuesAt(const OoPoint& point, int code) const;
  // The same at a point given by its axis values (x and y as the graph's
  // scales read them), for a graphic that knows where a value was computed
  // more exactly than a logical point can say.
  virtual std::vector<std::pair<double, int>> GetDataValuesAtAxisValues(double x, double y, int code) const;
  // The value an export writes for a data value of the horizontal
  // (vertical) axis: as the axis shows it on a graph whose axes show their
  // factors in another coding (actual units, say), so that every column of
  // one export is in the graph's coding; unchanged elsewhere.
  virtual double ToShownX(double value) const;
  virtual double ToShownY(double value) const;
};
