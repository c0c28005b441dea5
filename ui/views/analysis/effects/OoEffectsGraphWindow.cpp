/*
 * Builds one effects graph when the window is attached and joins it to the view in both
 * directions: the maker is given the view as a listener, and the graph is added to the view's own
 * listeners. If the maker throws, a message graph is set in its place and m_graph stays empty, so
 * the destructor has nothing to undo.
 */
#include "ui/views/analysis/effects/OoEffectsGraphWindow.h"

#include "graphs/base/OoGraphData.h"
#include "foundation/tables/LBroadcaster.h"
#include "graphs/base/MessageGraph.h"
#include "graphs/effects/CreateEffectsGraph.h"
#include "graphs/effects/OoEffectsGraphBase.h"
#include "graphs/effects/OoEffectsGraphData.h"
#include "model/space/OoModelEditData.h"
#include "ui/views/graphs/OoModelGraphWindow.h"
#include "ui/views/graphs/OoWindowGraphHolder.h"

#include <utility>

OoEffectsGraphWindow::OoEffectsGraphWindow(wxWindow* parent, OoDesign* design, std::shared_ptr<OoEffectsGraphData> data,
                                           std::shared_ptr<OoModelEditData> selection, LBroadcaster* view, bool legend)
    : OoGraphWindow(parent, "OoEffectsGraphWindow"),
      m_design(design),
      m_data(std::move(data)),
      m_selection(std::move(selection)),
      m_view(view),
      m_legend(legend) {}

OoEffectsGraphWindow::~OoEffectsGraphWindow() {
  if (m_graph != nullptr) {
    // The view and the holder were both given the graph as a raw pointer, so both let go of it
    // before this window drops its share.
    if (m_view != nullptr) m_view->RemoveListener(m_graph.get());
    if (GetHolder() != nullptr) GetHolder()->ReleaseGraphs();
    m_graph.reset();
  }
}

void OoEffectsGraphWindow::OnAttached() {
  OoGraphWindow::OnAttached();
  if (GetHolder() == nullptr || m_data == nullptr) return;
  GetHolder()->SetLegendVisible(m_legend);
  try {
    m_graph = CreateEffectsGraph(GetHolder(), m_data, m_selection, dynamic_cast<LListener*>(m_view));
  } catch (const vqx::GraphError& error) {
    SetGraph(new MessageGraph(GetHolder(), kGraphFailedTitle, error.what()));
    return;
  }
  if (m_view != nullptr) m_view->AddListener(m_graph.get());
  SetGraph(m_graph.get());
}
