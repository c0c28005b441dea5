/*
 * Draws the effects of a probability plot as markers, lets a press switch their terms in a
 * selection, and writes notes about that selection. Which terms are selected is known to the
 * ModelSelector alone: a press changes it there and broadcasts, and Draw asks it again for each
 * point it draws. While going through the points, Draw gathers whether there are points, selected
 * terms and a selected largest effect, and DrawNotes chooses what to write from these. The two
 * hint flags are shared by all groups of the process, so drawing one plot can end the hint for
 * another.
 */
#include "graphs/effects/TLabeledPointGroup.h"

#include "drawing/dc/DCImp.h"
#include "drawing/dc/OoDC.h"
#include "foundation/values/OoFontSpec.h"
#include "graphs/base/OoGraph.h"
#include "model/terms/ModelSelector.h"
#include "preferences/groups/OoColorPrefs.h"
#include "preferences/groups/OoFontPrefs.h"
#include "preferences/groups/OoGraphPrefs.h"
#include "reports/analysis/OoModelTable.h"
#include "foundation/export/OoExportStream.h"

#include <cmath>
#include <cstdio>
#include <utility>

namespace {

// Data item of the exported term name.
constexpr int kItemName = 145;
// Marker code of the square.
constexpr int kSquareMarker = 0;

// The selection hint of the labelled groups, for the whole run.
bool g_hintEnabled = true;
bool g_hintShown = false;

OoRect Widened(const OoRect& r, int n) { return {r.left - n, r.top - n, r.right + n, r.bottom + n}; }

OoFontSpec TermFont() {
  const OoFontSpec& label = GetLabelFont();
  OoFontSpec font = label;
  // Multiplying before dividing keeps the fraction: a height of 12 gives 3600 / 16 = 225, while 12
  // / 16 first would give 0.
  font.SetCharHeight(label.GetCharHeight() * 300 / 16);
  return font;
}

}  // namespace

TLabeledPointGroup::TLabeledPointGroup(const OoRect& plotArea, std::shared_ptr<ModelSelector> terms)
    : OoPointGroup(plotArea), m_terms(std::move(terms)) {
  SetPrefColor(true, OoColorPrefs::kPositiveEffectColor);
  SetHighlightColor(GetColorPrefs().GetColor(OoColorPrefs::kTermInModelColor));
}

TLabeledPointGroup::~TLabeledPointGroup() = default;

std::string TLabeledPointGroup::GetTypeName() const { return "Labeled Point Group"; }

bool TLabeledPointGroup::IsSelectionHintEnabled() { return g_hintEnabled; }

bool TLabeledPointGroup::WasSelectionHintShown() { return g_hintShown; }

void TLabeledPointGroup::ResetSelectionHint() {
  g_hintEnabled = true;
  g_hintShown = false;
}

void TLabeledPointGroup::ToggleTerm(int i) {
  if (m_terms) m_terms->ToggleMasterTerm(i);
}

std::string TLabeledPointGroup::GetTermName(int i) const {
  return m_terms ? OoModelTable::GetTermName(*m_terms, i, true) : std::string();
}

bool TLabeledPointGroup::OnMouse(const OoMouseEvent& event) {
  if (event.kind != kMouseLeftPress) return false;
  ToggleTerm(NextPointAt(event.point));
  // Sent after the toggle, so that a receiver asking the selector finds the new selection.
  Broadcast(kGraphMsgEffectsSelection, nullptr);
  Invalidate();
  return true;
}

std::string TLabeledPointGroup::ExportRowName(int) const { return "labeledPoint"; }

void TLabeledPointGroup::ExportCells(OoExportStream& stream, int i) const {
  stream.WriteTextCell(GetTermName(i), kItemName, -1);
  OoPointGroup::ExportCells(stream, i);
}

void TLabeledPointGroup::Draw(OoDC& dc) {
  DCImp& imp = dc.BackEnd();
  const OoColor group = GetColor();
  imp.SetBrushColor(group);
  const std::size_t count = static_cast<std::size_t>(GetPointCount());
  // A mask of the wrong length is replaced by all true. This keeps the lookups below in range and
  // shows every effect in the group colour until SetSignFlags gives one flag per point.
  if (m_signMask.size() != count) m_signMask.assign(count, true);

  const OoFontSpec termFont = TermFont();
  dc.SetFont(termFont);
  const int rightEdge = GetGraph() ? GetGraph()->GetPlotArea().right : GetBounds().right;
  bool anyPoint = false;
  bool anySelected = false;
  bool largestSelected = false;
  for (int i = 0; i < GetPointCount(); ++i) {
    // A missing point counts for none of the notes, even when its term is selected.
    if (IsPointMissing(i)) continue;
    anyPoint = true;
    const OoColor c = m_signMask[static_cast<std::size_t>(i)] ? group : GetFillColor();
    imp.SetBrushColor(c);
    const OoRect box = GetPointBox(i);
    if (m_terms && m_terms->IsMasterTermSelected(i)) {
      anySelected = true;
      // The outer square reaches 25 beyond the box and the inner one stops 15 inside it, which
      // leaves a ring 40 wide. The inner one must come second or it would be covered.
      dc.DrawMarker(kSquareMarker, c, Widened(box, 25));
      dc.DrawMarker(kSquareMarker, GetHighlightColor(), Widened(box, -15));
      dc.SetFont(termFont);
      dc.SetTextAlign(kAlignLeft, kAlignTop);
      const std::string name = GetTermName(i);
      const int width = imp.GetTextExtent(name).width;
      OoPoint anchor{box.right + GetMarkerHalfSize() + 25, box.top - 25};
      // A name that would run past the plot's right edge ends at it, below the point.
      if (anchor.x + width > rightEdge) {
        // With the edge at 5000, a name 400 wide starting at 4700 would reach 5100, so its right
        // end is put at 5000.
        anchor = {rightEdge, box.bottom + 25};
        dc.SetTextAlign(kAlignRight, kAlignTop);
      }
      dc.TextOut(name, anchor);
      imp.SetBrushColor(group);
      if (i == m_largestEffect) largestSelected = true;
    } else {
      imp.FillRect(box, c);
    }
  }
  DrawNotes(dc, anyPoint, anySelected, largestSelected, termFont.GetCharHeight());
}

void TLabeledPointGroup::DrawNotes(OoDC& dc, bool anyPoint, bool anySelected, bool largestSelected,
                                   int termFontHeight) {
  if (!GetGraphPrefs().GetFlag(OoGraphPrefs::kShowGraphWarnings)) return;
  DCImp& imp = dc.BackEnd();
  const OoRect& bounds = GetBounds();
  const OoPoint anchor{bounds.left + 600, bounds.top + 500};
  dc.SetTextAlign(kAlignLeft, kAlignTop);
  const auto warn = [&](const char* text) {
    const OoColor previous = imp.SetTextColor(StandardColor(5));
    dc.TextOut(text, anchor);
    imp.SetTextColor(previous);
  };
  if (!anyPoint) {
    warn("Warning! No unaliased terms to plot.");
    return;
  }
  if (!anySelected) {
    if (!g_hintEnabled) return;
    dc.TextOut("Select significant terms - see Tips", anchor);
    OoFontSpec small = TermFont();
    small.SetCharHeight(termFontHeight * 2 / 3);
    dc.SetFont(small);
    const int percent = static_cast<int>(std::floor(GetGraphPrefs().GetDouble(OoGraphPrefs::kPercentFitToLine) + 0.5));
    char text[64];
    std::snprintf(text, sizeof text, "Line defaults to fit smallest %d%% of effects", percent);
    dc.TextOut(text, OoPoint{bounds.left + 600, bounds.bottom - 500});
    g_hintShown = true;
    return;
  }
  // Reached only with a term selected: a hint drawn earlier has done its work and is not drawn
  // again until ResetSelectionHint.
  if (g_hintShown) g_hintEnabled = false;
  if (!largestSelected && m_largestEffect >= 0) warn("Warning! Largest effect not selected.");
}
