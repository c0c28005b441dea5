#pragma once
// OoDiagnosticsWindow: the graph window of a response's Diagnostics view. It
// shows the diagnostic graph of the shown type of the response's
// diagnostics data (a message graph with the reason when it cannot be
// made), remembers the type as its page's choice, and replaces the graph as
// a pending one, after the event that caused it, when a point is clicked
// (1000: the point becomes the highlighted one) or the view changed (1001);
// a moved guide line (1008) is kept in the data.
#include "ui/views/graphs/OoGraphWindow.h"

#include <memory>

class OoDiagGraphData;
class OoGraph;

class OoDiagnosticsWindow : public OoGraphWindow {
 public:
  OoDiagnosticsWindow(wxWindow* parent, std::shared_ptr<OoDiagGraphData> data);

  void OnAttached() override;
  void OnMessage(std::uint16_t id, void* parameter) override;

  // Shows the graph of the type (0 to 14), or, for a type above 14, the
  // graph the active page remembers.
  void MakeGraph(int type);
  // The help topic of a diagnostics graph type: the book's page of that
  // graph; the case statistics report the Diagnostics topic's help id.
  static int HelpIdOfType(int type);
  // The topic of the graph shown now (the shown type changes while the
  // window stays).
  int GetHelpId() override;

 protected:
  // The diagnostic graph of the data's shown type (null for the case
  // statistics); throws vqx::GraphError with the reason it cannot be made.
  virtual OoGraph* CreateGraph();

 private:
  // CreateGraph, or the message graph of the reason it failed.
  OoGraph* NewGraph();
  void SaveGuideLine();

  std::shared_ptr<OoDiagGraphData> m_data;
};
