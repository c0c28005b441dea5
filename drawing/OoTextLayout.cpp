#include "drawing/OoTextLayout.h"

#include <pango/pangocairo.h>

#include <cmath>
#include <cstdlib>
#include <string>

namespace {

// The text as valid UTF-8: malformed bytes become U+FFFD.
std::string RepairedUtf8(std::string_view text) {
  if (g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr)) return std::string(text);
  gchar* repaired = g_utf8_make_valid(text.data(), static_cast<gssize>(text.size()));
  std::string result(repaired);
  g_free(repaired);
  return result;
}

double FromPango(int units) { return static_cast<double>(units) / PANGO_SCALE; }

// Unhinted metrics and unrounded positions: measures scale with the font
// size and do not depend on the target's resolution.
PangoContext* MakeContext() {
  PangoContext* context = pango_font_map_create_context(pango_cairo_font_map_get_default());
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  pango_cairo_context_set_font_options(context, options);
  cairo_font_options_destroy(options);
  pango_context_set_round_glyph_positions(context, FALSE);
  return context;
}

// The face, weight and slant of a font record at a size in the layout's units.
PangoFontDescription* MakeDescription(const OoFontSpec& font, double size) {
  PangoFontDescription* description = pango_font_description_new();
  pango_font_description_set_family(description, font.GetFace().c_str());
  pango_font_description_set_weight(description,
                                    font.HasStyle(OoFontSpec::kBold) ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  pango_font_description_set_style(description,
                                   font.HasStyle(OoFontSpec::kItalic) ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
  pango_font_description_set_absolute_size(description, size * PANGO_SCALE);
  return description;
}

// The em size a font record asks for: its character height, else the one that
// fills its cell height.
double EmSizeOf(const OoFontSpec& font) {
  if (font.GetCharHeight() != 0) return std::abs(font.GetCharHeight());
  return OoTextLayout::CharHeightForCell(font, font.GetCellHeight());
}

// The ascent and descent of a face per unit of em, measured at a large em.
OoFontMetrics MeasureFaceMetrics(const std::string& face, std::uint16_t styleBits);

// Font records measure their unset heights with pango from the start, so
// the program without windows measures as the screen does.
[[maybe_unused]] const bool g_fontMetricsHookInstalled = [] {
  SetFontMetricsHook(MeasureFaceMetrics);
  return true;
}();

}  // namespace

struct OoTextLayout::Pango {
  PangoContext* context = MakeContext();
  PangoLayout* layout = pango_layout_new(context);
  PangoFontDescription* description = nullptr;

  ~Pango() {
    if (description != nullptr) pango_font_description_free(description);
    g_object_unref(layout);
    g_object_unref(context);
  }

  // Back to the identity transformation after a Show.
  void MeasureUnscaled() {
    if (pango_context_get_matrix(context) == nullptr) return;
    pango_context_set_matrix(context, nullptr);
    pango_layout_context_changed(layout);
  }
};

OoTextLayout::OoTextLayout() : m_pango(std::make_unique<Pango>()) {}

OoTextLayout::~OoTextLayout() = default;

void OoTextLayout::SetFont(const OoFontSpec& font) {
  if (m_pango->description != nullptr) pango_font_description_free(m_pango->description);
  m_pango->description = MakeDescription(font, EmSizeOf(font));
  pango_layout_set_font_description(m_pango->layout, m_pango->description);
}

void OoTextLayout::SetText(std::string_view text) {
  const std::string valid = RepairedUtf8(text);
  pango_layout_set_text(m_pango->layout, valid.data(), static_cast<int>(valid.size()));
}

OoTextMeasure OoTextLayout::Measure() {
  m_pango->MeasureUnscaled();
  OoTextMeasure measure;
  PangoRectangle logical;
  pango_layout_get_extents(m_pango->layout, nullptr, &logical);
  measure.width = FromPango(logical.width);
  measure.baseline = FromPango(pango_layout_get_baseline(m_pango->layout));
  PangoFontMetrics* metrics =
      pango_context_get_metrics(m_pango->context, pango_layout_get_font_description(m_pango->layout), nullptr);
  measure.lineHeight = FromPango(pango_font_metrics_get_height(metrics));
  measure.ascent = FromPango(pango_font_metrics_get_ascent(metrics));
  measure.descent = FromPango(pango_font_metrics_get_descent(metrics));
  pango_font_metrics_unref(metrics);
  return measure;
}

int OoTextLayout::CountUnknownGlyphs() {
  m_pango->MeasureUnscaled();
  return pango_layout_get_unknown_glyphs_count(m_pango->layout);
}

void OoTextLayout::Show(cairo_t* context) {
  pango_cairo_update_layout(context, m_pango->layout);
  pango_cairo_show_layout(context, m_pango->layout);
}

int OoTextLayout::CharHeightForCell(const OoFontSpec& font, int cellHeight) {
  if (cellHeight <= 0) return 0;
  // Measured at a large em, where the ratio of cell to em is exact enough.
  constexpr double kProbeEm = 1000.0;
  Pango probe;
  PangoFontDescription* description = MakeDescription(font, kProbeEm);
  PangoFontMetrics* metrics = pango_context_get_metrics(probe.context, description, nullptr);
  const double cell = FromPango(pango_font_metrics_get_ascent(metrics) + pango_font_metrics_get_descent(metrics));
  pango_font_metrics_unref(metrics);
  pango_font_description_free(description);
  if (cell <= 0) return cellHeight;
  return static_cast<int>(cellHeight * kProbeEm / cell);
}

namespace {

OoFontMetrics MeasureFaceMetrics(const std::string& face, std::uint16_t styleBits) {
  constexpr double kProbeEm = 1000.0;
  OoFontSpec font(face, 1, false);
  font.SetStyleBits(styleBits);
  PangoContext* context = MakeContext();
  PangoFontDescription* description = MakeDescription(font, kProbeEm);
  PangoFontMetrics* metrics = pango_context_get_metrics(context, description, nullptr);
  const OoFontMetrics result{FromPango(pango_font_metrics_get_ascent(metrics)) / kProbeEm,
                             FromPango(pango_font_metrics_get_descent(metrics)) / kProbeEm};
  pango_font_metrics_unref(metrics);
  pango_font_description_free(description);
  g_object_unref(context);
  return result;
}

}  // namespace
