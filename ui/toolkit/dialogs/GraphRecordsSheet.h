#pragma once
// The window form of the graph preferences sheet over a model graph's page
// records (the graph UI hook's EditGraphPreferenceRecords): one page per
// axis record, titled with the record's name ("Axis" without one), with
// the axis title text, the low and high ends (through the record's filter),
// the tick count and the number format; and, with a levels record, the
// "Contours" page: automatic levels, a list of up to 20 levels, or a
// start, a step and a count, in the levels' number format.
//
// The records change only when the user accepts and every entry reads:
// OK with an entry that does not read (an end that is no number, a high
// end not above the low one, ticks outside 2 to 50, a format that is no
// pattern, a count outside 1 to 20) keeps the sheet open on that entry.
//
// Control names, for tests: "axis<k>.label", "axis<k>.low", "axis<k>.high",
// "axis<k>.ticks", "axis<k>.format", and "levels.mode" (a radio box:
// automatic, list, start and step), "levels.list" (levels separated by ';'),
// "levels.start", "levels.step", "levels.count".
#include <vector>

class wxWindow;
class OoAxisSettings;
struct OoLevelSettings;

// The modal "Graph Preferences" sheet over the parent: true, with the
// records edited, when the user accepts; false, nothing changed, on cancel.
bool RunGraphRecordsSheet(wxWindow* parent, OoLevelSettings* levels, std::vector<OoAxisSettings>& axes);
