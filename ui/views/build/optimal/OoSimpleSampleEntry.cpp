/*
 * Passes its template number to the response page's constructor, then sets the spec text.
 */
#include "ui/views/build/optimal/OoSimpleSampleEntry.h"

OoSimpleSampleEntry::OoSimpleSampleEntry(wxWindow* parent, OoBuildContext& context, const OoEntryStyle& style)
    : OoResponseEntry(parent, context, style, kSimpleSampleTemplate) {
  Spec().text = "OoSimpleSampleEntry";
}
