/*
 * Fills a set of polygons as one region on the plot and writes the same polygons to an export
 * stream. Both paths read one flat point array together with a parallel array of polygon sizes, so
 * a polygon is known only by its size and by the sizes before it. Drawing passes both arrays on
 * whole, while exporting walks them polygon by polygon.
 */
#include "graphs/contour/TOverlayRegion.h"

#include "drawing/dc/OoDC.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/text/MessageIds.h"
#include "foundation/export/OoExportStream.h"

#include <span>

namespace {

// What the export tells the graph when it asks for data values.
constexpr int kExportValuesCode = -2;

}  // namespace

TOverlayRegion::TOverlayRegion(const OoPolygonList& polygons)
    : OoGraphic(OoRect{0, 0, 10000, 10000}), m_polygons(polygons) {}

TOverlayRegion::~TOverlayRegion() = default;

void TOverlayRegion::Draw(OoDC& dc) {
  DCImp& imp = dc.BackEnd();
  imp.SetPenColor(OoColor::None());
  imp.SetBrushColor(GetColor());
  imp.SetAntialias(false);
  const std::span<const OoPoint> points(m_polygons.data(), m_polygons.GetPointCount());
  const std::span<const int> sizes(m_polygons.GetPolygonSizes().data(), m_polygons.GetPolygonCount());
  if (!imp.PolyPolygon(points, sizes)) {
    QueueMessage(kMsgOverlaysNotDisplayed);
    ShowQueuedError();
  }
  // Reached after a failed fill too, so antialiasing is back on in either case.
  imp.SetAntialias(true);
}

void TOverlayRegion::Export(OoExportStream& stream) const {
  const OoGraphicOwner* graph = GetGraph();
  if (graph == nullptr || !graph->IsXYGraph()) return;
  stream.BeginElement("overlayRegion");
  std::size_t first = 0;
  for (std::size_t p = 0; p < m_polygons.GetPolygonCount(); ++p) {
    const auto count = static_cast<std::size_t>(m_polygons.GetPolygonSizes()[p]);
    stream.SetSectionElementName("polygon", false);
    stream.BeginSection();
    // Sizes of 4 and 3 give points 0 to 3 and then 4 to 6. The second bound stops the walk if the
    // sizes add up to more points than the list holds.
    for (std::size_t i = first; i < first + count && i < m_polygons.GetPointCount(); ++i) {
      stream.SetRowElementName("point", false);
      stream.BeginRow();
      for (const auto& [value, item] : graph->GetDataValuesAt(m_polygons[i], kExportValuesCode))
        stream.WriteNumberCell(value, item, -1, std::string(), false);
      stream.EndRow();
    }
    stream.EndSection();
    first += count;
  }
  stream.EndElement();
}
