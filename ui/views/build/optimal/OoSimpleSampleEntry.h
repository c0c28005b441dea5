#pragma once
// OoSimpleSampleEntry (page kind 18): the single page of a simple-sample
// design. At its top the number of rows ("Rows:", 1247, "(2 to 100000)")
// and blocks (108) of template 5286, which the simple-sample builder binds
// and checks; below them the response page's own parts: the Responses box
// (157) of the plain panel and the grid of response names and units, which
// Tab reaches after the box. A simple sample has no power inputs, so the
// grid keeps its Name and Units widths.
//
// It is not the final page: a design in several blocks goes on to the
// block names.
#include "ui/views/build/entry/OoResponseEntry.h"

inline constexpr int kSimpleSampleTemplate = 5286;
inline constexpr int kSimpleSampleHelp = 44101;

class OoSimpleSampleEntry : public OoResponseEntry {
 public:
  OoSimpleSampleEntry(wxWindow* parent, OoBuildContext& context, const OoEntryStyle& style);

  int GetHelpTopic() override { return kSimpleSampleHelp; }
  bool IsFinalPage() override { return false; }

 protected:
  // The rows and blocks lead the page, above the responses.
  bool DialogOnTop() const override { return true; }
};
