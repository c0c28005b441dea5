#pragma once
// OoEffectsGraphWindow: the graph window of the effects view: one effects
// graph (half-normal, normal or Pareto, by the data's plot kind) made by
// CreateEffectsGraph over the view's graph data and model edit data. The
// window keeps the graph it made (the graph makers share it out) and takes
// it back from its holder before the holder goes; the view listens to the
// graph's points and hears the graph's broadcasts, the graph hears the
// view's (1012, 1003). Redrawing is switched off while the view lays it out
// again. Window thread only.
#include "ui/views/graphs/OoGraphWindow.h"

#include <memory>

class LBroadcaster;
class LListener;
class OoDesign;
class OoEffectsGraphBase;
class OoEffectsGraphData;
class OoModelEditData;

class OoEffectsGraphWindow : public OoGraphWindow {
 public:
  // view: hears the graph and is heard by it; may be null.
  OoEffectsGraphWindow(wxWindow* parent, OoDesign* design, std::shared_ptr<OoEffectsGraphData> data,
                       std::shared_ptr<OoModelEditData> selection, LBroadcaster* view, bool legend);
  ~OoEffectsGraphWindow() override;

  // Makes the graph (a message graph with the reason when it cannot be made).
  void OnAttached() override;
  bool RedrawsDuringRebuild() override { return false; }

  const std::shared_ptr<OoEffectsGraphBase>& GetEffectsGraph() const { return m_graph; }
  const std::shared_ptr<OoEffectsGraphData>& GetData() const { return m_data; }
  OoDesign* GetDesign() const { return m_design; }

 private:
  OoDesign* m_design = nullptr;
  std::shared_ptr<OoEffectsGraphData> m_data;
  std::shared_ptr<OoModelEditData> m_selection;
  LBroadcaster* m_view = nullptr;
  bool m_legend = false;
  std::shared_ptr<OoEffectsGraphBase> m_graph;
};
