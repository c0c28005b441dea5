// Draws the program's icon with cairo: a rounded blue tile with a cube of a
// two-level design, its eight runs as orange points (the four of a square at
// the smallest sizes, where a cube would blur). Writes, under the folder given
// as the argument, icon-128.png (32 x 32, the frame's icon resource),
// icon-128-<size>.png for the other sizes the desktop asks for, and
// desktop/vq10.svg (the scalable form). Built and run by
// scripts/make-program-icon; the output is the same on every run.
#include <cairo-svg.h>
#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <string>

namespace {

constexpr int kSizes[] = {16, 24, 32, 48, 64, 128, 256};
constexpr int kFrameIconSize = 32;
constexpr int kSquareOnlyBelow = 32;
constexpr double kScalableSize = 256.0;

void RoundedTile(cairo_t* cr, double size) {
  const double margin = size / 16.0;
  const double radius = size * 0.18;
  const double left = margin, top = margin, right = size - margin, bottom = size - margin;
  cairo_new_sub_path(cr);
  cairo_arc(cr, right - radius, top + radius, radius, -M_PI / 2, 0);
  cairo_arc(cr, right - radius, bottom - radius, radius, 0, M_PI / 2);
  cairo_arc(cr, left + radius, bottom - radius, radius, M_PI / 2, M_PI);
  cairo_arc(cr, left + radius, top + radius, radius, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
  cairo_pattern_t* ground = cairo_pattern_create_linear(0, top, 0, bottom);
  cairo_pattern_add_color_stop_rgb(ground, 0, 0x2a / 255.0, 0x6f / 255.0, 0xa8 / 255.0);
  cairo_pattern_add_color_stop_rgb(ground, 1, 0x13 / 255.0, 0x3b / 255.0, 0x5e / 255.0);
  cairo_set_source(cr, ground);
  cairo_fill(cr);
  cairo_pattern_destroy(ground);
}

void Edge(cairo_t* cr, double x0, double y0, double x1, double y1) {
  cairo_move_to(cr, x0, y0);
  cairo_line_to(cr, x1, y1);
}

void Point(cairo_t* cr, double x, double y, double radius) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, x, y, radius, 0, 2 * M_PI);
}

// The design's cube (or square): white edges, orange runs.
void Design(cairo_t* cr, double size) {
  const bool square = size < kSquareOnlyBelow;
  const double low = size * (square ? 0.30 : 0.24);
  const double high = size * (square ? 0.70 : 0.62);
  const double depth = square ? 0.0 : size * 0.14;
  const double front[4][2] = {{low, low + depth}, {high, low + depth}, {high, high + depth}, {low, high + depth}};
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_set_line_width(cr, std::fmax(1.0, size / 24.0));
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  for (int i = 0; i < 4; ++i) Edge(cr, front[i][0], front[i][1], front[(i + 1) % 4][0], front[(i + 1) % 4][1]);
  if (!square) {
    for (int i = 0; i < 4; ++i) {
      Edge(cr, front[i][0] + depth, front[i][1] - depth, front[(i + 1) % 4][0] + depth, front[(i + 1) % 4][1] - depth);
      Edge(cr, front[i][0], front[i][1], front[i][0] + depth, front[i][1] - depth);
    }
  }
  cairo_stroke(cr);
  const double radius = size * (square ? 0.10 : 0.065);
  for (int i = 0; i < 4; ++i) {
    Point(cr, front[i][0], front[i][1], radius);
    if (!square) Point(cr, front[i][0] + depth, front[i][1] - depth, radius);
  }
  cairo_set_source_rgb(cr, 0xf5 / 255.0, 0xa6 / 255.0, 0x23 / 255.0);
  cairo_fill(cr);
}

void Draw(cairo_t* cr, double size) {
  RoundedTile(cr, size);
  Design(cr, size);
}

bool WritePng(int size, const std::string& path) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
  cairo_t* cr = cairo_create(surface);
  Draw(cr, size);
  cairo_destroy(cr);
  const bool written = cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  return written;
}

bool WriteSvg(const std::string& path) {
  cairo_surface_t* surface = cairo_svg_surface_create(path.c_str(), kScalableSize, kScalableSize);
  cairo_t* cr = cairo_create(surface);
  Draw(cr, kScalableSize);
  cairo_destroy(cr);
  cairo_surface_finish(surface);
  const bool written = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  return written;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: program-icon <resources folder>\n");
    return 2;
  }
  const std::string folder = argv[1];
  bool good = true;
  for (const int size : kSizes) {
    const std::string name = size == kFrameIconSize ? "icon-128.png" : "icon-128-" + std::to_string(size) + ".png";
    good = WritePng(size, folder + "/" + name) && good;
  }
  good = WriteSvg(folder + "/desktop/vq10.svg") && good;
  return good ? 0 : 1;
}
