/*
 * Turns the client rectangle and label size into the outlines, label boxes and list place that
 * both painting and hit testing use, so what is drawn and what is clicked agree. CatalogTabSize
 * feeds the other measures, the label box is cut from the tab outline by vertex index, and
 * CatalogTabAt runs the polygon test over the same outlines. No state is kept between calls.
 */
#include "ui/views/build/window/CatalogLayout.h"

#include "factors/vocabulary/DesignTypes.h"

#include <algorithm>

namespace {

// The gap between a label and its tab's edges, each way.
constexpr int kTabMargin = 14;
// The chamfer of an ear's corners.
constexpr int kChamfer = 7;

}  // namespace

OoSize CatalogTabSize(const OoSize& label) { return OoSize{label.width + kTabMargin, label.height + kTabMargin}; }

CatalogTabOutline CatalogTabPolygon(const OoRect& client, const OoSize& label, int tab) {
  const OoSize size = CatalogTabSize(label);
  // With client {0, 0, 200, 400} and a 100 by 30 tab, tab 0 has x 160, top 0, body 30, bottom 310
  // and left 60; tab 3 has x 190, top 90, body 120, bottom 400 and left 90.
  const int x = client.right - 40 + 10 * tab;
  const int top = client.top + tab * size.height;
  const int body = client.top + (tab + 1) * size.height;
  const int bottom = client.bottom - (kCatalogFrontTab - tab) * size.height;
  const int left = x - size.width + client.left;
  return {OoPoint{client.left, bottom},
          OoPoint{client.left, body},
          OoPoint{left, body},
          OoPoint{left, top + kChamfer},
          OoPoint{left + kChamfer, top},
          OoPoint{x - kChamfer, top},
          OoPoint{x, top + kChamfer},
          OoPoint{x, body},
          OoPoint{x, body},
          OoPoint{x, bottom},
          OoPoint{client.left, bottom}};
}

OoRect CatalogLabelBox(const OoRect& client, const OoSize& label, int tab) {
  const CatalogTabOutline outline = CatalogTabPolygon(client, label, tab);
  // Vertices 3 and 7 are opposite corners of the ear below its chamfers, so the vertex order of
  // CatalogTabPolygon must not change without these indices.
  const OoPoint& a = outline[3];
  const OoPoint& b = outline[7];
  return OoRect{std::min(a.x, b.x) + 1, std::min(a.y, b.y) + 1, std::max(a.x, b.x) - 1, std::max(a.y, b.y) - 1};
}

OoRect CatalogListRect(const OoRect& client, const OoSize& label) {
  const OoSize size = CatalogTabSize(label);
  return OoRect{client.left + 7, client.top + 3 * size.height + 55, client.right - 25, client.bottom - 15};
}

std::array<int, kCatalogTabCount> CatalogTabStudies(int currentStudy) {
  // Each row is the same cycle, rotated: tab 0 holds the family after the current one, tab 2 the
  // one before it.
  switch (currentStudy) {
    case kStudyMixture:
      return {kStudyResponseSurface, kStudyFactorial, kStudyCombined, kStudyMixture};
    case kStudyResponseSurface:
      return {kStudyFactorial, kStudyCombined, kStudyMixture, kStudyResponseSurface};
    case kStudyFactorial:
      return {kStudyCombined, kStudyMixture, kStudyResponseSurface, kStudyFactorial};
    case kStudyCombined:
      return {kStudyMixture, kStudyResponseSurface, kStudyFactorial, kStudyCombined};
    default:
      return {kStudyFactorial, kStudyFactorial, kStudyFactorial, kStudyFactorial};
  }
}

std::string CatalogStudyLabel(int studyType) {
  switch (studyType) {
    case kStudyMixture:
      return "Mixture";
    case kStudyResponseSurface:
      return "Response Surface";
    case kStudyFactorial:
      return "Factorial";
    case kStudyCombined:
      return "Combined";
    default:
      return "Unknown";
  }
}

bool PolygonContains(const CatalogTabOutline& outline, const OoPoint& point) {
  // A ray to the right crosses the outline an odd number of times from
  // inside; each edge counts once, its upper end excluded.
  bool inside = false;
  const std::size_t n = outline.size();
  for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
    const OoPoint& a = outline[i];
    const OoPoint& b = outline[j];
    // Skips edges that do not cross the point's height. Level and zero-length edges, such as the
    // one between the equal vertices 7 and 8, fall out here too, so the division below never has a
    // zero divisor.
    if ((a.y > point.y) == (b.y > point.y)) continue;
    const double crossing =
        a.x + static_cast<double>(point.y - a.y) * static_cast<double>(b.x - a.x) / static_cast<double>(b.y - a.y);
    if (point.x < crossing) inside = !inside;
  }
  return inside;
}

int CatalogTabAt(const OoRect& client, const OoSize& label, const OoPoint& point) {
  // The outlines overlap, so the search runs from front to back, the reverse of the painting
  // order, and finds the tab the user sees.
  for (int tab = kCatalogFrontTab; tab >= 0; --tab)
    if (PolygonContains(CatalogTabPolygon(client, label, tab), point)) return tab;
  return -1;
}
