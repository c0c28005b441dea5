#pragma once
// OoSimpleSampleEntry (page kind 18): the single page of a simple-sample
// design: the number of rows ("Rows:", 1247, "(2 to 100000)") and blocks
// (108) of template 5286, which the simple-sample builder binds. It is not
// the final page: a design in several blocks goes on to the block names.
//
// The response grid of the response page is to join it once the response
// page exists as a class of its own; until then the responses are those the
// build context holds.
#include "ui/views/build/OoBaseEntry.h"

inline constexpr int kSimpleSampleTemplate = 5286;
inline constexpr int kSimpleSampleHelp = 44101;

class OoSimpleSampleEntry : public OoBaseEntry {
 public:
  OoSimpleSampleEntry(wxWindow* parent, OoBuildContext& context, const OoEntryStyle& style);

  int GetHelpTopic() override { return kSimpleSampleHelp; }
  bool IsFinalPage() override { return false; }
};
