/*
 * Declares the table of function pointers through which drawing code reaches cairo, Pango,
 * fontconfig and GLib, and the function that returns it. The library headers serve for types,
 * constants and prototypes: naming a function inside decltype does not use it, so the table itself
 * puts no link-time reference to the libraries into a program. A call reads like the plain C call
 * with Graphics() in front, as in Graphics().cairo_save(context). A direct cairo_save(context)
 * would still compile, but would bring back the need to link the library.
 */
#pragma once
// The drawing libraries (cairo, pango, fontconfig, GLib), opened when the
// first picture is drawn or text measured rather than linked: a script run
// that draws nothing never has the loader bind them and the dozens of
// libraries they bring. Every call into them goes through Graphics(),
// whose functions are looked up once, on the first call, from the
// libraries opened by so-name (foundation/io/OoSharedLibrary.h); that call
// throws std::runtime_error when one cannot be loaded. A program that links
// the libraries itself (the window program) gets the same copies.
#include <cairo-pdf.h>
#include <cairo-ps.h>
#include <cairo-svg.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>

// Each field bears the name of the library function it points to and takes its type from that
// function's prototype, so the compiler checks calls through the table against the library's own
// header. The leading :: in decltype(&::name) is needed because the field hides the global
// function of the same name inside the struct. A new function needs two edits: a field here and a
// Resolve line in GraphicsLibraries.cpp. With the field alone the pointer stays null, and calling
// through it is undefined.
struct GraphicsFunctions {
  // cairo
  decltype(&::cairo_arc) cairo_arc = nullptr;
  // Runs from the first angle towards smaller ones, where cairo_arc runs towards larger ones. As
  // cairo's y axis points down, that is counter-clockwise on the screen.
  decltype(&::cairo_arc_negative) cairo_arc_negative = nullptr;
  decltype(&::cairo_clip) cairo_clip = nullptr;
  decltype(&::cairo_clip_extents) cairo_clip_extents = nullptr;
  decltype(&::cairo_close_path) cairo_close_path = nullptr;
  // The context returned here carries one reference, and cairo_reference adds another; each has to
  // be given back by one cairo_destroy.
  decltype(&::cairo_create) cairo_create = nullptr;
  decltype(&::cairo_destroy) cairo_destroy = nullptr;
  decltype(&::cairo_fill) cairo_fill = nullptr;
  decltype(&::cairo_fill_preserve) cairo_fill_preserve = nullptr;
  decltype(&::cairo_font_options_create) cairo_font_options_create = nullptr;
  decltype(&::cairo_font_options_destroy) cairo_font_options_destroy = nullptr;
  decltype(&::cairo_font_options_set_hint_metrics) cairo_font_options_set_hint_metrics = nullptr;
  decltype(&::cairo_font_options_set_hint_style) cairo_font_options_set_hint_style = nullptr;
  decltype(&::cairo_get_current_point) cairo_get_current_point = nullptr;
  // The pointers returned by cairo_get_source and cairo_get_target are borrowed from the context.
  // Take a reference to keep one longer, and do not destroy one that was only looked at.
  decltype(&::cairo_get_source) cairo_get_source = nullptr;
  decltype(&::cairo_get_target) cairo_get_target = nullptr;
  decltype(&::cairo_has_current_point) cairo_has_current_point = nullptr;
  decltype(&::cairo_identity_matrix) cairo_identity_matrix = nullptr;
  decltype(&::cairo_image_surface_create) cairo_image_surface_create = nullptr;
  decltype(&::cairo_image_surface_create_from_png_stream) cairo_image_surface_create_from_png_stream = nullptr;
  // Gives direct access to the pixel bytes. Call cairo_surface_flush before touching them and
  // cairo_surface_mark_dirty after changing them, or cairo may work with stale contents.
  decltype(&::cairo_image_surface_get_data) cairo_image_surface_get_data = nullptr;
  decltype(&::cairo_image_surface_get_format) cairo_image_surface_get_format = nullptr;
  decltype(&::cairo_image_surface_get_height) cairo_image_surface_get_height = nullptr;
  // Rows may be padded, so the next row starts one stride further on, which need not be width
  // times bytes per pixel.
  decltype(&::cairo_image_surface_get_stride) cairo_image_surface_get_stride = nullptr;
  decltype(&::cairo_image_surface_get_width) cairo_image_surface_get_width = nullptr;
  decltype(&::cairo_line_to) cairo_line_to = nullptr;
  // Patch calls have a set order: begin, one move_to, the sides and corner colours, then end.
  // Calls outside a begun patch put the pattern into an error state.
  decltype(&::cairo_mesh_pattern_begin_patch) cairo_mesh_pattern_begin_patch = nullptr;
  decltype(&::cairo_mesh_pattern_end_patch) cairo_mesh_pattern_end_patch = nullptr;
  decltype(&::cairo_mesh_pattern_line_to) cairo_mesh_pattern_line_to = nullptr;
  decltype(&::cairo_mesh_pattern_move_to) cairo_mesh_pattern_move_to = nullptr;
  decltype(&::cairo_mesh_pattern_set_corner_color_rgb) cairo_mesh_pattern_set_corner_color_rgb = nullptr;
  decltype(&::cairo_move_to) cairo_move_to = nullptr;
  decltype(&::cairo_new_path) cairo_new_path = nullptr;
  decltype(&::cairo_new_sub_path) cairo_new_sub_path = nullptr;
  decltype(&::cairo_paint) cairo_paint = nullptr;
  decltype(&::cairo_pattern_add_color_stop_rgb) cairo_pattern_add_color_stop_rgb = nullptr;
  // The caller owns a created pattern. cairo_set_source takes its own reference, so the caller's
  // can be dropped as soon as the drawing is done.
  decltype(&::cairo_pattern_create_linear) cairo_pattern_create_linear = nullptr;
  decltype(&::cairo_pattern_create_mesh) cairo_pattern_create_mesh = nullptr;
  decltype(&::cairo_pattern_destroy) cairo_pattern_destroy = nullptr;
  decltype(&::cairo_pattern_set_filter) cairo_pattern_set_filter = nullptr;
  // The stream creators take a write callback and a closure, which cairo may use until the surface
  // is finished; whatever the closure points to has to live that long.
  decltype(&::cairo_pdf_surface_create_for_stream) cairo_pdf_surface_create_for_stream = nullptr;
  decltype(&::cairo_ps_surface_create_for_stream) cairo_ps_surface_create_for_stream = nullptr;
  decltype(&::cairo_ps_surface_set_eps) cairo_ps_surface_set_eps = nullptr;
  decltype(&::cairo_recording_surface_create) cairo_recording_surface_create = nullptr;
  decltype(&::cairo_rectangle) cairo_rectangle = nullptr;
  decltype(&::cairo_reference) cairo_reference = nullptr;
  decltype(&::cairo_restore) cairo_restore = nullptr;
  decltype(&::cairo_rotate) cairo_rotate = nullptr;
  decltype(&::cairo_save) cairo_save = nullptr;
  decltype(&::cairo_scale) cairo_scale = nullptr;
  decltype(&::cairo_set_antialias) cairo_set_antialias = nullptr;
  decltype(&::cairo_set_dash) cairo_set_dash = nullptr;
  decltype(&::cairo_set_fill_rule) cairo_set_fill_rule = nullptr;
  decltype(&::cairo_set_line_cap) cairo_set_line_cap = nullptr;
  decltype(&::cairo_set_line_join) cairo_set_line_join = nullptr;
  decltype(&::cairo_set_line_width) cairo_set_line_width = nullptr;
  decltype(&::cairo_set_operator) cairo_set_operator = nullptr;
  decltype(&::cairo_set_source) cairo_set_source = nullptr;
  decltype(&::cairo_set_source_rgb) cairo_set_source_rgb = nullptr;
  decltype(&::cairo_set_source_rgba) cairo_set_source_rgba = nullptr;
  decltype(&::cairo_set_source_surface) cairo_set_source_surface = nullptr;
  // Cairo's errors stick: after a failure the context ignores further drawing, so one check at the
  // end covers a whole series of calls.
  decltype(&::cairo_status) cairo_status = nullptr;
  decltype(&::cairo_status_to_string) cairo_status_to_string = nullptr;
  decltype(&::cairo_stroke) cairo_stroke = nullptr;
  decltype(&::cairo_stroke_preserve) cairo_stroke_preserve = nullptr;
  decltype(&::cairo_surface_destroy) cairo_surface_destroy = nullptr;
  decltype(&::cairo_surface_finish) cairo_surface_finish = nullptr;
  decltype(&::cairo_surface_flush) cairo_surface_flush = nullptr;
  decltype(&::cairo_surface_get_type) cairo_surface_get_type = nullptr;
  decltype(&::cairo_surface_mark_dirty) cairo_surface_mark_dirty = nullptr;
  decltype(&::cairo_surface_reference) cairo_surface_reference = nullptr;
  decltype(&::cairo_surface_status) cairo_surface_status = nullptr;
  decltype(&::cairo_surface_write_to_png) cairo_surface_write_to_png = nullptr;
  decltype(&::cairo_surface_write_to_png_stream) cairo_surface_write_to_png_stream = nullptr;
  decltype(&::cairo_svg_surface_create_for_stream) cairo_svg_surface_create_for_stream = nullptr;
  decltype(&::cairo_translate) cairo_translate = nullptr;
  // pango
  decltype(&::pango_attr_list_insert) pango_attr_list_insert = nullptr;
  decltype(&::pango_attr_list_new) pango_attr_list_new = nullptr;
  decltype(&::pango_attr_list_unref) pango_attr_list_unref = nullptr;
  decltype(&::pango_attr_strikethrough_new) pango_attr_strikethrough_new = nullptr;
  decltype(&::pango_context_get_matrix) pango_context_get_matrix = nullptr;
  decltype(&::pango_context_get_metrics) pango_context_get_metrics = nullptr;
  decltype(&::pango_context_set_matrix) pango_context_set_matrix = nullptr;
  decltype(&::pango_context_set_round_glyph_positions) pango_context_set_round_glyph_positions = nullptr;
  decltype(&::pango_font_description_free) pango_font_description_free = nullptr;
  decltype(&::pango_font_description_new) pango_font_description_new = nullptr;
  // The size is in Pango units, PANGO_SCALE to a device unit, not in points.
  decltype(&::pango_font_description_set_absolute_size) pango_font_description_set_absolute_size = nullptr;
  decltype(&::pango_font_description_set_family) pango_font_description_set_family = nullptr;
  decltype(&::pango_font_description_set_style) pango_font_description_set_style = nullptr;
  decltype(&::pango_font_description_set_weight) pango_font_description_set_weight = nullptr;
  decltype(&::pango_font_map_create_context) pango_font_map_create_context = nullptr;
  decltype(&::pango_font_metrics_get_ascent) pango_font_metrics_get_ascent = nullptr;
  decltype(&::pango_font_metrics_get_descent) pango_font_metrics_get_descent = nullptr;
  decltype(&::pango_font_metrics_get_height) pango_font_metrics_get_height = nullptr;
  decltype(&::pango_font_metrics_unref) pango_font_metrics_unref = nullptr;
  // A layout caches its result, so it has to be told when its context was changed behind its back.
  decltype(&::pango_layout_context_changed) pango_layout_context_changed = nullptr;
  decltype(&::pango_layout_get_baseline) pango_layout_get_baseline = nullptr;
  decltype(&::pango_layout_get_extents) pango_layout_get_extents = nullptr;
  decltype(&::pango_layout_get_font_description) pango_layout_get_font_description = nullptr;
  decltype(&::pango_layout_get_unknown_glyphs_count) pango_layout_get_unknown_glyphs_count = nullptr;
  decltype(&::pango_layout_new) pango_layout_new = nullptr;
  decltype(&::pango_layout_set_attributes) pango_layout_set_attributes = nullptr;
  decltype(&::pango_layout_set_font_description) pango_layout_set_font_description = nullptr;
  decltype(&::pango_layout_set_text) pango_layout_set_text = nullptr;
  // pangocairo
  decltype(&::pango_cairo_context_set_font_options) pango_cairo_context_set_font_options = nullptr;
  // The default font map belongs to Pango and must not be released by the caller.
  decltype(&::pango_cairo_font_map_get_default) pango_cairo_font_map_get_default = nullptr;
  decltype(&::pango_cairo_show_layout) pango_cairo_show_layout = nullptr;
  decltype(&::pango_cairo_update_layout) pango_cairo_update_layout = nullptr;
  // fontconfig
  decltype(&::FcFontList) FcFontList = nullptr;
  decltype(&::FcFontSetDestroy) FcFontSetDestroy = nullptr;
  // A variadic function: the list of names has to end with a null pointer.
  decltype(&::FcObjectSetBuild) FcObjectSetBuild = nullptr;
  decltype(&::FcObjectSetDestroy) FcObjectSetDestroy = nullptr;
  decltype(&::FcPatternAddBool) FcPatternAddBool = nullptr;
  decltype(&::FcPatternCreate) FcPatternCreate = nullptr;
  decltype(&::FcPatternDestroy) FcPatternDestroy = nullptr;
  // The string it yields belongs to the pattern and is gone once the pattern is destroyed.
  decltype(&::FcPatternGetString) FcPatternGetString = nullptr;
  // glib
  decltype(&::g_free) g_free = nullptr;
  // Returns a new string, to be released with g_free.
  decltype(&::g_utf8_make_valid) g_utf8_make_valid = nullptr;
  decltype(&::g_utf8_validate) g_utf8_validate = nullptr;
  // gobject
  decltype(&::g_object_unref) g_object_unref = nullptr;
};

// The functions, looked up on the first call.
const GraphicsFunctions& Graphics();
