#pragma once
// OoGraphic: the base of every visible element of a graph (scales, guide
// lines, curves, labels, error bars, flags, point groups, contours). A graph
// holds its graphics by shared pointer in one ordered list, draws them in
// list order, asks them whether a logical point hits them, routes mouse
// events to them and exports them.
//
// A graphic has a line colour, a fill colour, an optional bond to a colour
// preference, and bounds in the 10000 × 10000 logical graph space (left <=
// right and top <= bottom always) that serve as hit box and repaint area. It
// reaches its graph through OoGraphicOwner; it never owns the graph.
//
// The virtual operations are declared in a fixed order that every graphic
// keeps.
#include "drawing/elements/OoGraphicOwner.h"
#include "drawing/elements/OoMouseEvent.h"
#include "foundation/values/OoColor.h"
#include "foundation/values/OoPoint.h"
#include "foundation/values/OoRect.h"

#include <cstdint>
#include <memory>
#include <string>

class OoDC;
class OoExportStream;
class OoGraphHolder;
class XYGraph;

class OoGraphic {
 public:
  // The colour id of a graphic bound to no colour preference.
  static constexpr int kNoPrefColor = 49;

  // Bounds (0, 0, 1, 1).
  OoGraphic();
  // The bounds, with reversed ends swapped.
  explicit OoGraphic(const OoRect& bounds);
  OoGraphic(const OoGraphic&) = default;
  OoGraphic& operator=(const OoGraphic&) = default;

  virtual ~OoGraphic();
  // Draws the graphic; the base draws nothing.
  virtual void Draw(OoDC& dc);
  // Writes the graphic's data; the base writes nothing.
  virtual void Export(OoExportStream& stream) const;
  // Whether the graphic takes the pointer at the point (its overriders set
  // the cursor and may highlight themselves); false in the base.
  virtual bool OnHover(const OoPoint& point);
  // Whether the graphic handled the event; false in the base.
  virtual bool OnMouse(const OoMouseEvent& event);
  // Keeps the graphic's points inside the graph's plot area; nothing in the
  // base.
  virtual void ClipToPlotArea();
  // Has the graph draw this graphic last (picked first), or move it towards
  // the start of its list; nothing without a graph.
  virtual void BringToFront();
  virtual void SendToBack();
  // Measures the graphic again; nothing in the base.
  virtual void UpdateBounds();
  virtual void SetGraph(OoGraphicOwner* graph);
  virtual void SetColor(OoColor color);
  virtual void SetFillColor(OoColor color);
  virtual bool UsesPrefColor() const;
  // Stores both; with use set and an id other than kNoPrefColor the colour
  // becomes the colour preference's current value (SetColor).
  virtual void SetPrefColor(bool use, int id);
  // The graph when it is an XY graph, else null.
  virtual XYGraph* GetXYGraph();
  virtual const XYGraph* GetXYGraph() const;
  // Half-open: left <= x < right and top <= y < bottom of the bounds.
  virtual bool Contains(const OoPoint& point) const;
  virtual bool IsSelectable() const;
  virtual bool KeepsSelection() const;
  virtual void SetKeepsSelection(bool keeps);
  // Whether the graph keeps the graphic behind the others when it sends one
  // to the back; false in the base.
  virtual bool IsBackground() const;
  // The pointer left the graphic; nothing in the base.
  virtual void EndHover();
  // Asks the graph to repaint the bounds; false (nothing asked) without one.
  virtual bool Invalidate();
  virtual std::string GetTypeName() const;
  // What Export writes into a string stream.
  virtual std::string GetInfoText() const;

  // The graph's plot rectangle; std::runtime_error "Unknown graph error."
  // when the graphic has no graph or the graph is no XY graph.
  OoRect GetPlotArea() const;
  // The graph's holder; null without a graph.
  OoGraphHolder* GetHolder() const;
  // A drawing context of the graph for drawing during mouse handling; null
  // without a graph or when the graph has none to give.
  std::unique_ptr<OoDC> CreateGraphDC() const;
  // Deletes a drawing context made by CreateGraphDC (nothing when null).
  static void DeleteClientDC(std::unique_ptr<OoDC>& dc);
  // The graph's background colour; black without a graph.
  OoColor GetGraphBackground() const;

  OoGraphicOwner* GetGraph() const { return m_graph; }
  OoColor GetColor() const { return m_color; }
  OoColor GetFillColor() const { return m_fillColor; }
  int GetPrefColorId() const { return m_prefColorId; }
  bool IsPickable() const { return m_pickable; }
  void SetPickable(bool pickable) { m_pickable = pickable; }
  const OoRect& GetBounds() const { return m_bounds; }
  // The bounds, with reversed ends swapped.
  void SetBounds(const OoRect& bounds);
  // A state byte the graphic's graph keeps on it; 0 after construction.
  std::uint8_t GetStateFlag() const { return m_stateFlag; }
  void SetStateFlag(std::uint8_t flag) { m_stateFlag = flag; }

 private:
  OoColor m_color;
  OoColor m_fillColor;
  bool m_usesPrefColor = false;
  int m_prefColorId = kNoPrefColor;
  // Lets the line-like graphics' Contains answer for the element.
  bool m_pickable = false;
  bool m_keepsSelection = false;
  OoGraphicOwner* m_graph = nullptr;
  OoRect m_bounds{0, 0, 1, 1};
  std::uint8_t m_stateFlag = 0;
};
