#pragma once
// Vocabularies kept as lists and maps: the keywords of the run-sheet columns.
// Every call builds a new map.
#include <map>
#include <string>

// Run-sheet column kind -> keyword: 0 "stdorder", 1 "designid", 2 "block",
// 3 "group", 4 "runorder", 5 "buildpointtype", 6 "pointtype", 7 "rowstatus",
// 8 "notes", 9 "factor", 10 "response", 11 "unknown", 12 "subgroup".
std::map<int, std::string> ColumnKindMap();
// Keyword -> column kind: the keywords above, and "run" for 4 as well.
std::map<std::string, int> ParseColumnKind();
