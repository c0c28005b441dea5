/*
 * Ends fast drawing and finds the projector for the 3D graphics.
 */
#include "graphs/surface3d/TGraphic3D.h"

#include "graphs/surface3d/OoSurfaceProjector.h"

TGraphic3D::~TGraphic3D() = default;

void TGraphic3D::EndFastDraw() {
  // Cleared before RefreshDetail, because overrides read IsFast to choose their detail, as the
  // contour lines do.
  m_fast = false;
  RefreshDetail();
}

OoSurfaceProjector* TGraphic3D::GetProjector() const { return dynamic_cast<OoSurfaceProjector*>(GetGraph()); }
