#pragma once
// TOverlayRegion: the shaded part of the overlay graph where one criterion
// lies outside its limits: the polygons a shading pass gathered, filled in
// the region's colour as one path under the even-odd rule, so that where two
// pieces of the region overlap the plot stays unshaded on every drawing
// back end. The graph never picks a region.
#include "drawing/elements/OoGraphic.h"
#include "graphs/contour/OoPolygonList.h"

#include <string>

class TOverlayRegion : public OoGraphic {
 public:
  // Bounds (0, 0, 10000, 10000); the polygons copied.
  explicit TOverlayRegion(const OoPolygonList& polygons);
  ~TOverlayRegion() override;

  // No pen, the colour as brush, antialiasing off for the fill: every
  // polygon in one poly-polygon call. A failed call shows message 191.
  void Draw(OoDC& dc) override;
  // On an XY graph: "overlayRegion" holding one "polygon" per polygon, with
  // one "point" row per point of the graph's data values there.
  void Export(OoExportStream& stream) const override;
  bool Contains(const OoPoint&) const override { return false; }
  std::string GetTypeName() const override { return "Overlay Region"; }

  const OoPolygonList& GetPolygons() const { return m_polygons; }

 private:
  OoPolygonList m_polygons;
};
