#include "drawing/dc/OoTextLayout.h"

#include "drawing/dc/GraphicsLibraries.h"
#include <pango/pangocairo.h>

#include <cmath>
#include <cstdlib>
#include <string>

namespace {

// The text as valid UTF-8: malformed bytes become U+FFFD.
std::string RepairedUtf8(std::string_view text) {
  if (Graphics().g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr)) return std::string(text);
  gchar* repaired = Graphics().g_utf8_make_valid(text.data(), static_cast<gssize>(text.size()));
  std::string result(repaired);
  Graphics().g_free(repaired);
  return result;
}

double FromPango(int units) { return static_cast<double>(units) / PANGO_SCALE; }

// Unhinted metrics and unrounded positions: measures scale with the font
// size and do not depend on the target's resolution.
PangoContext* MakeContext() {
  PangoContext* context = Graphics().pango_font_map_create_context(Graphics().pango_cairo_font_map_get_default());
  cairo_font_options_t* options = Graphics().cairo_font_options_create();
  Graphics().cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  Graphics().cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  Graphics().pango_cairo_context_set_font_options(context, options);
  Graphics().cairo_font_options_destroy(options);
  Graphics().pango_context_set_round_glyph_positions(context, FALSE);
  return context;
}

// The face, weight and slant of a font record at a size in the layout's units.
PangoFontDescription* MakeDescription(const OoFontSpec& font, double size) {
  PangoFontDescription* description = Graphics().pango_font_description_new();
  Graphics().pango_font_description_set_family(description, font.GetFace().c_str());
  Graphics().pango_font_description_set_weight(
      description, font.HasStyle(OoFontSpec::kBold) ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  Graphics().pango_font_description_set_style(
      description, font.HasStyle(OoFontSpec::kItalic) ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
  Graphics().pango_font_description_set_absolute_size(description, size * PANGO_SCALE);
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
  PangoLayout* layout = Graphics().pango_layout_new(context);
  PangoFontDescription* description = nullptr;

  ~Pango() {
    if (description != nullptr) Graphics().pango_font_description_free(description);
    Graphics().g_object_unref(layout);
    Graphics().g_object_unref(context);
  }

  // Back to the identity transformation after a Show.
  void MeasureUnscaled() {
    if (Graphics().pango_context_get_matrix(context) == nullptr) return;
    Graphics().pango_context_set_matrix(context, nullptr);
    Graphics().pango_layout_context_changed(layout);
  }
};

OoTextLayout::OoTextLayout() : m_pango(std::make_unique<Pango>()) {}

OoTextLayout::~OoTextLayout() = default;

void OoTextLayout::SetFont(const OoFontSpec& font) {
  if (m_pango->description != nullptr) Graphics().pango_font_description_free(m_pango->description);
  m_pango->description = MakeDescription(font, EmSizeOf(font));
  Graphics().pango_layout_set_font_description(m_pango->layout, m_pango->description);
  // A struck-out font draws its line through the text (an ignored run of the
  // run sheet); underlines are drawn by their callers as lines of their own.
  PangoAttrList* attributes = Graphics().pango_attr_list_new();
  if (font.HasStyle(OoFontSpec::kStrikeOut))
    Graphics().pango_attr_list_insert(attributes, Graphics().pango_attr_strikethrough_new(TRUE));
  Graphics().pango_layout_set_attributes(m_pango->layout, attributes);
  Graphics().pango_attr_list_unref(attributes);
}

void OoTextLayout::SetText(std::string_view text) {
  const std::string valid = RepairedUtf8(text);
  Graphics().pango_layout_set_text(m_pango->layout, valid.data(), static_cast<int>(valid.size()));
}

OoTextMeasure OoTextLayout::Measure() {
  m_pango->MeasureUnscaled();
  OoTextMeasure measure;
  PangoRectangle logical;
  Graphics().pango_layout_get_extents(m_pango->layout, nullptr, &logical);
  measure.width = FromPango(logical.width);
  measure.baseline = FromPango(Graphics().pango_layout_get_baseline(m_pango->layout));
  PangoFontMetrics* metrics = Graphics().pango_context_get_metrics(
      m_pango->context, Graphics().pango_layout_get_font_description(m_pango->layout), nullptr);
  measure.lineHeight = FromPango(Graphics().pango_font_metrics_get_height(metrics));
  measure.ascent = FromPango(Graphics().pango_font_metrics_get_ascent(metrics));
  measure.descent = FromPango(Graphics().pango_font_metrics_get_descent(metrics));
  Graphics().pango_font_metrics_unref(metrics);
  return measure;
}

int OoTextLayout::CountUnknownGlyphs() {
  m_pango->MeasureUnscaled();
  return Graphics().pango_layout_get_unknown_glyphs_count(m_pango->layout);
}

void OoTextLayout::Show(cairo_t* context) {
  Graphics().pango_cairo_update_layout(context, m_pango->layout);
  Graphics().pango_cairo_show_layout(context, m_pango->layout);
}

int OoTextLayout::CharHeightForCell(const OoFontSpec& font, int cellHeight) {
  if (cellHeight <= 0) return 0;
  // Measured at a large em, where the ratio of cell to em is exact enough.
  constexpr double kProbeEm = 1000.0;
  Pango probe;
  PangoFontDescription* description = MakeDescription(font, kProbeEm);
  PangoFontMetrics* metrics = Graphics().pango_context_get_metrics(probe.context, description, nullptr);
  const double cell =
      FromPango(Graphics().pango_font_metrics_get_ascent(metrics) + Graphics().pango_font_metrics_get_descent(metrics));
  Graphics().pango_font_metrics_unref(metrics);
  Graphics().pango_font_description_free(description);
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
  PangoFontMetrics* metrics = Graphics().pango_context_get_metrics(context, description, nullptr);
  const OoFontMetrics result{FromPango(Graphics().pango_font_metrics_get_ascent(metrics)) / kProbeEm,
                             FromPango(Graphics().pango_font_metrics_get_descent(metrics)) / kProbeEm};
  Graphics().pango_font_metrics_unref(metrics);
  Graphics().pango_font_description_free(description);
  Graphics().g_object_unref(context);
  return result;
}

}  // namespace
