#pragma once
// Names of space point types and of run statuses as the run sheet, the
// reports and the design files show them.
#include "foundation/values/OoChoiceList.h"

#include <map>
#include <string>

// Name of a space point type code: -1 "Unknown", 0 "Vertex", 1 "CentEdge",
// 2 "ThirdEdge", 3 "TripBlend", 4 "PlaneCent", 5 "AxialCB", 6 "Interior",
// 7 "Center", 8 "Edge", 9 "Plane", 10 "Axial", 11 "Factorial", 12 "IBFact",
// 104..200 "%d Blend" (code - 100); any other code "Unknown".
std::string SpacePointTypeName(int code);
// The code of a point-type name as the candidate settings write it: the whole
// text, lower-cased, against the names and their long forms ("vertices",
// "centers of edges", "axial check blends", "overall centroid", "star" ...);
// "<n> blend" gives n + 100; any other text -1.
int ParseSpacePointType(const std::string& text);
// Text of a run's point-type map (space kind -> code): an empty map names -1;
// one entry names its type; otherwise the mixture kinds (above 1, in kind
// order), then the process kind 1, joined by " x "; kind 0 is never named.
std::string FormatPointTypeSet(const std::map<int, int>& pointTypes);
// Empties the list and adds the row statuses 0..3: "Normal", "Ignored",
// "Highlighted", "Verification".
void GetRowStatusNames(OoChoiceList& out);
// How a message names a factor by its level code: 0 "a numeric factor",
// 1 "a mixture component", n "a n level categoric factor".
std::string FactorKindPhrase(int levelCode);
