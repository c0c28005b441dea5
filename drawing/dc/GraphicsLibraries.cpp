/*
 * Binds the drawing libraries at run time and hands out one table of pointers into them. The first
 * call of Graphics() builds a GraphicsLibrarySet, whose constructor goes through six shared
 * libraries and fills the functions table, one Resolve call for each entry. Later calls return the
 * same table without another lookup. The set is never deleted, so the libraries and the pointers
 * into them last as long as the process.
 */
#include "drawing/dc/GraphicsLibraries.h"

#include "foundation/io/OoSharedLibrary.h"

namespace {

// Opens the libraries and takes every function from the one that defines it.
class GraphicsLibrarySet {
 public:
  // The initializer list builds the members in the order in which the class declares them, so all
  // six library objects exist before the first Resolve below runs. The functions table is declared
  // ahead of them and already holds its null defaults when the body starts to write into it. If
  // anything here throws, the members built so far are destroyed and nobody can see a half-filled
  // table, because Graphics() has not stored its pointer yet. The so-names are macros, so which
  // libraries are asked for is settled at compile time.
  GraphicsLibrarySet()
      : m_cairo(VQ10_CAIRO_SONAME),
        m_pango(VQ10_PANGO_SONAME),
        m_pangocairo(VQ10_PANGOCAIRO_SONAME),
        m_fontconfig(VQ10_FONTCONFIG_SONAME),
        m_glib(VQ10_GLIB_SONAME),
        m_gobject(VQ10_GOBJECT_SONAME) {
    // Each call pairs an exported name, as a string, with the field of the same name. The compiler
    // can't compare the two: "cairo_save" written beside functions.cairo_restore would build,
    // since both functions have the same type, and then the wrong function would run. Keep string
    // and field equal when adding a line.
    m_cairo.Resolve("cairo_arc", functions.cairo_arc);
    m_cairo.Resolve("cairo_arc_negative", functions.cairo_arc_negative);
    m_cairo.Resolve("cairo_clip", functions.cairo_clip);
    m_cairo.Resolve("cairo_clip_extents", functions.cairo_clip_extents);
    m_cairo.Resolve("cairo_close_path", functions.cairo_close_path);
    m_cairo.Resolve("cairo_create", functions.cairo_create);
    m_cairo.Resolve("cairo_destroy", functions.cairo_destroy);
    m_cairo.Resolve("cairo_fill", functions.cairo_fill);
    m_cairo.Resolve("cairo_fill_preserve", functions.cairo_fill_preserve);
    m_cairo.Resolve("cairo_font_options_create", functions.cairo_font_options_create);
    m_cairo.Resolve("cairo_font_options_destroy", functions.cairo_font_options_destroy);
    m_cairo.Resolve("cairo_font_options_set_hint_metrics", functions.cairo_font_options_set_hint_metrics);
    m_cairo.Resolve("cairo_font_options_set_hint_style", functions.cairo_font_options_set_hint_style);
    m_cairo.Resolve("cairo_get_current_point", functions.cairo_get_current_point);
    m_cairo.Resolve("cairo_get_source", functions.cairo_get_source);
    m_cairo.Resolve("cairo_get_target", functions.cairo_get_target);
    m_cairo.Resolve("cairo_has_current_point", functions.cairo_has_current_point);
    m_cairo.Resolve("cairo_identity_matrix", functions.cairo_identity_matrix);
    m_cairo.Resolve("cairo_image_surface_create", functions.cairo_image_surface_create);
    m_cairo.Resolve("cairo_image_surface_create_from_png_stream", functions.cairo_image_surface_create_from_png_stream);
    m_cairo.Resolve("cairo_image_surface_get_data", functions.cairo_image_surface_get_data);
    m_cairo.Resolve("cairo_image_surface_get_format", functions.cairo_image_surface_get_format);
    m_cairo.Resolve("cairo_image_surface_get_height", functions.cairo_image_surface_get_height);
    m_cairo.Resolve("cairo_image_surface_get_stride", functions.cairo_image_surface_get_stride);
    m_cairo.Resolve("cairo_image_surface_get_width", functions.cairo_image_surface_get_width);
    m_cairo.Resolve("cairo_line_to", functions.cairo_line_to);
    m_cairo.Resolve("cairo_mesh_pattern_begin_patch", functions.cairo_mesh_pattern_begin_patch);
    m_cairo.Resolve("cairo_mesh_pattern_end_patch", functions.cairo_mesh_pattern_end_patch);
    m_cairo.Resolve("cairo_mesh_pattern_line_to", functions.cairo_mesh_pattern_line_to);
    m_cairo.Resolve("cairo_mesh_pattern_move_to", functions.cairo_mesh_pattern_move_to);
    m_cairo.Resolve("cairo_mesh_pattern_set_corner_color_rgb", functions.cairo_mesh_pattern_set_corner_color_rgb);
    m_cairo.Resolve("cairo_move_to", functions.cairo_move_to);
    m_cairo.Resolve("cairo_new_path", functions.cairo_new_path);
    m_cairo.Resolve("cairo_new_sub_path", functions.cairo_new_sub_path);
    m_cairo.Resolve("cairo_paint", functions.cairo_paint);
    m_cairo.Resolve("cairo_pattern_add_color_stop_rgb", functions.cairo_pattern_add_color_stop_rgb);
    m_cairo.Resolve("cairo_pattern_create_linear", functions.cairo_pattern_create_linear);
    m_cairo.Resolve("cairo_pattern_create_mesh", functions.cairo_pattern_create_mesh);
    m_cairo.Resolve("cairo_pattern_destroy", functions.cairo_pattern_destroy);
    m_cairo.Resolve("cairo_pattern_set_filter", functions.cairo_pattern_set_filter);
    // Cairo exports the PDF, PostScript and SVG creators only when it was built with those
    // backends, so the library found at run time needs them as much as the headers did at compile
    // time.
    m_cairo.Resolve("cairo_pdf_surface_create_for_stream", functions.cairo_pdf_surface_create_for_stream);
    m_cairo.Resolve("cairo_ps_surface_create_for_stream", functions.cairo_ps_surface_create_for_stream);
    m_cairo.Resolve("cairo_ps_surface_set_eps", functions.cairo_ps_surface_set_eps);
    m_cairo.Resolve("cairo_recording_surface_create", functions.cairo_recording_surface_create);
    m_cairo.Resolve("cairo_rectangle", functions.cairo_rectangle);
    m_cairo.Resolve("cairo_reference", functions.cairo_reference);
    m_cairo.Resolve("cairo_restore", functions.cairo_restore);
    m_cairo.Resolve("cairo_rotate", functions.cairo_rotate);
    m_cairo.Resolve("cairo_save", functions.cairo_save);
    m_cairo.Resolve("cairo_scale", functions.cairo_scale);
    m_cairo.Resolve("cairo_set_antialias", functions.cairo_set_antialias);
    m_cairo.Resolve("cairo_set_dash", functions.cairo_set_dash);
    m_cairo.Resolve("cairo_set_fill_rule", functions.cairo_set_fill_rule);
    m_cairo.Resolve("cairo_set_line_cap", functions.cairo_set_line_cap);
    m_cairo.Resolve("cairo_set_line_join", functions.cairo_set_line_join);
    m_cairo.Resolve("cairo_set_line_width", functions.cairo_set_line_width);
    m_cairo.Resolve("cairo_set_operator", functions.cairo_set_operator);
    m_cairo.Resolve("cairo_set_source", functions.cairo_set_source);
    m_cairo.Resolve("cairo_set_source_rgb", functions.cairo_set_source_rgb);
    m_cairo.Resolve("cairo_set_source_rgba", functions.cairo_set_source_rgba);
    m_cairo.Resolve("cairo_set_source_surface", functions.cairo_set_source_surface);
    m_cairo.Resolve("cairo_status", functions.cairo_status);
    m_cairo.Resolve("cairo_status_to_string", functions.cairo_status_to_string);
    m_cairo.Resolve("cairo_stroke", functions.cairo_stroke);
    m_cairo.Resolve("cairo_stroke_preserve", functions.cairo_stroke_preserve);
    m_cairo.Resolve("cairo_surface_destroy", functions.cairo_surface_destroy);
    m_cairo.Resolve("cairo_surface_finish", functions.cairo_surface_finish);
    m_cairo.Resolve("cairo_surface_flush", functions.cairo_surface_flush);
    m_cairo.Resolve("cairo_surface_get_type", functions.cairo_surface_get_type);
    m_cairo.Resolve("cairo_surface_mark_dirty", functions.cairo_surface_mark_dirty);
    m_cairo.Resolve("cairo_surface_reference", functions.cairo_surface_reference);
    m_cairo.Resolve("cairo_surface_status", functions.cairo_surface_status);
    m_cairo.Resolve("cairo_surface_write_to_png", functions.cairo_surface_write_to_png);
    m_cairo.Resolve("cairo_surface_write_to_png_stream", functions.cairo_surface_write_to_png_stream);
    m_cairo.Resolve("cairo_svg_surface_create_for_stream", functions.cairo_svg_surface_create_for_stream);
    m_cairo.Resolve("cairo_translate", functions.cairo_translate);
    // The prefix pango_ alone does not tell which library to ask. Plain layout, font and attribute
    // functions are exported by the Pango library itself, while the names that begin with
    // pango_cairo_ come from a library of their own and are resolved through m_pangocairo.
    m_pango.Resolve("pango_attr_list_insert", functions.pango_attr_list_insert);
    m_pango.Resolve("pango_attr_list_new", functions.pango_attr_list_new);
    m_pango.Resolve("pango_attr_list_unref", functions.pango_attr_list_unref);
    m_pango.Resolve("pango_attr_strikethrough_new", functions.pango_attr_strikethrough_new);
    m_pango.Resolve("pango_context_get_matrix", functions.pango_context_get_matrix);
    m_pango.Resolve("pango_context_get_metrics", functions.pango_context_get_metrics);
    m_pango.Resolve("pango_context_set_matrix", functions.pango_context_set_matrix);
    m_pango.Resolve("pango_context_set_round_glyph_positions", functions.pango_context_set_round_glyph_positions);
    m_pango.Resolve("pango_font_description_free", functions.pango_font_description_free);
    m_pango.Resolve("pango_font_description_new", functions.pango_font_description_new);
    m_pango.Resolve("pango_font_description_set_absolute_size", functions.pango_font_description_set_absolute_size);
    m_pango.Resolve("pango_font_description_set_family", functions.pango_font_description_set_family);
    m_pango.Resolve("pango_font_description_set_style", functions.pango_font_description_set_style);
    m_pango.Resolve("pango_font_description_set_weight", functions.pango_font_description_set_weight);
    m_pango.Resolve("pango_font_map_create_context", functions.pango_font_map_create_context);
    m_pango.Resolve("pango_font_metrics_get_ascent", functions.pango_font_metrics_get_ascent);
    m_pango.Resolve("pango_font_metrics_get_descent", functions.pango_font_metrics_get_descent);
    m_pango.Resolve("pango_font_metrics_get_height", functions.pango_font_metrics_get_height);
    m_pango.Resolve("pango_font_metrics_unref", functions.pango_font_metrics_unref);
    m_pango.Resolve("pango_layout_context_changed", functions.pango_layout_context_changed);
    m_pango.Resolve("pango_layout_get_baseline", functions.pango_layout_get_baseline);
    m_pango.Resolve("pango_layout_get_extents", functions.pango_layout_get_extents);
    m_pango.Resolve("pango_layout_get_font_description", functions.pango_layout_get_font_description);
    m_pango.Resolve("pango_layout_get_unknown_glyphs_count", functions.pango_layout_get_unknown_glyphs_count);
    m_pango.Resolve("pango_layout_new", functions.pango_layout_new);
    m_pango.Resolve("pango_layout_set_attributes", functions.pango_layout_set_attributes);
    m_pango.Resolve("pango_layout_set_font_description", functions.pango_layout_set_font_description);
    m_pango.Resolve("pango_layout_set_text", functions.pango_layout_set_text);
    // These four join Pango's layouts to a cairo context. Asking m_pango for them would go to a
    // library that does not define them.
    m_pangocairo.Resolve("pango_cairo_context_set_font_options", functions.pango_cairo_context_set_font_options);
    m_pangocairo.Resolve("pango_cairo_font_map_get_default", functions.pango_cairo_font_map_get_default);
    m_pangocairo.Resolve("pango_cairo_show_layout", functions.pango_cairo_show_layout);
    m_pangocairo.Resolve("pango_cairo_update_layout", functions.pango_cairo_update_layout);
    m_fontconfig.Resolve("FcFontList", functions.FcFontList);
    m_fontconfig.Resolve("FcFontSetDestroy", functions.FcFontSetDestroy);
    m_fontconfig.Resolve("FcObjectSetBuild", functions.FcObjectSetBuild);
    m_fontconfig.Resolve("FcObjectSetDestroy", functions.FcObjectSetDestroy);
    m_fontconfig.Resolve("FcPatternAddBool", functions.FcPatternAddBool);
    m_fontconfig.Resolve("FcPatternCreate", functions.FcPatternCreate);
    m_fontconfig.Resolve("FcPatternDestroy", functions.FcPatternDestroy);
    m_fontconfig.Resolve("FcPatternGetString", functions.FcPatternGetString);
    // GLib's family is spread over two libraries: memory and UTF-8 helpers are taken from m_glib,
    // the reference counting of objects from m_gobject.
    m_glib.Resolve("g_free", functions.g_free);
    m_glib.Resolve("g_utf8_make_valid", functions.g_utf8_make_valid);
    m_glib.Resolve("g_utf8_validate", functions.g_utf8_validate);
    // Pango's contexts and layouts are GObjects, so this one function releases both kinds; there
    // is no separate free function for either of them in the table.
    m_gobject.Resolve("g_object_unref", functions.g_object_unref);
  }

  // Public because Graphics() returns a reference straight to it. The pointers inside lead into
  // the libraries held by the members below and would dangle if those were ever unloaded. A field
  // of GraphicsFunctions that has no Resolve line in the constructor keeps its null value, and
  // nothing reports that until someone calls through it.
  GraphicsFunctions functions;

 private:
  // The library objects are members rather than locals of the constructor, so they live exactly as
  // long as the table that depends on them. The order of these declarations, not the order of the
  // initializer list, decides which one is built first.
  OoSharedLibrary m_cairo;
  OoSharedLibrary m_pango;
  OoSharedLibrary m_pangocairo;
  OoSharedLibrary m_fontconfig;
  OoSharedLibrary m_glib;
  OoSharedLibrary m_gobject;
};

}  // namespace

// The static local is initialised once even if several threads make the first call together: the
// others wait until the constructor is done. If the constructor throws, the static counts as
// uninitialised, so the exception reaches the caller and the next call tries again from the start.
// Once it has succeeded, a call costs little more than a check and a pointer read, so code can
// write Graphics() at each use.
const GraphicsFunctions& Graphics() {
  // Opened once and kept to the end of the process.
  static const GraphicsLibrarySet* const libraries = new GraphicsLibrarySet();
  // The reference stays valid to the end of the process, so a caller may keep it. Because the
  // static is a plain pointer with no destructor to run at exit, destructors of other static
  // objects can still draw or release cairo objects through the table.
  return libraries->functions;
}
