// The raster back end under a graph's load: line segments and filled
// polygons into a double buffer of 1600 × 1200 over a client area, in the
// graphs' logical square.
#include "drawing/dc/MFCDC.h"
#include "drawing/dc/OoClientDC.h"
#include "drawing/dc/OoMemoryDC.h"

#include <benchmark/benchmark.h>

#include <array>

namespace {

constexpr int kWidth = 1600;
constexpr int kHeight = 1200;

// Stretches 10000 logical units over 1600 by 1200 pixels, so one unit is 0.16 pixel across and
// 0.12 pixel down.
void MapGraphSquare(OoDC& dc) {
  DCImp& back = dc.BackEnd();
  back.SetMapMode(1);
  back.SetWindow({0, 0, 10000, 10000});
  back.SetViewport({0, 0, kWidth, kHeight});
}

}  // namespace

static void BM_MemoryDCSegments(benchmark::State& state) {
  OoClientDC client(OoSize{kWidth, kHeight});
  MapGraphSquare(client);
  for (auto _ : state) {
    // The buffer is made and destroyed inside the timed loop, so its cost counts, and the pen has
    // to be set anew for each one.
    OoMemoryDC buffer(client, {0, 0, 10000, 10000});
    DCImp& back = buffer.BackEnd();
    back.SetPenColor(OoColor(0, 0, 160));
    for (int i = 0; i < 10000; ++i) {
      // The remainders scatter the ends over the square: i = 300 draws from (1100, 7300) to (6300,
      // 6000).
      back.MoveTo((i * 37) % 10000, (i * 91) % 10000);
      back.LineTo((i * 53 + 400) % 10000, (i * 17 + 900) % 10000);
    }
  }
  state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_MemoryDCSegments)->Unit(benchmark::kMillisecond);

static void BM_MemoryDCPolygons(benchmark::State& state) {
  OoClientDC client(OoSize{kWidth, kHeight});
  MapGraphSquare(client);
  for (auto _ : state) {
    OoMemoryDC buffer(client, {0, 0, 10000, 10000});
    DCImp& back = buffer.BackEnd();
    back.SetPenColor(OoColor(0, 0, 0));
    for (int i = 0; i < 1000; ++i) {
      // The red part changes with each i, so no two polygons in a row share a brush colour.
      back.SetBrushColor(OoColor(static_cast<std::uint8_t>(i % 256), 128, 64));
      // Staying below 9000 keeps x + 800 and y + 900 inside the square; only x - 100 can cross the
      // left edge, as at i = 0.
      const int x = (i * 97) % 9000;
      const int y = (i * 61) % 9000;
      const std::array<OoPoint, 5> points{
          {{x, y}, {x + 600, y + 100}, {x + 800, y + 700}, {x + 300, y + 900}, {x - 100, y + 400}}};
      back.Polygon(points);
    }
  }
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_MemoryDCPolygons)->Unit(benchmark::kMillisecond);
