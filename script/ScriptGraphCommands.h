#pragma once
// The script command that exports one named model graph, made without a
// window: ExportGraph (fileName, graph or stringData, graphArea,
// responseIndex, model for the evaluation graphs).
//
// The graph name is the graph argument, else stringData, else "twocompmix"
// on a design with mixture components and "interaction" on any other; the
// view kind comes from the name and the graphArea (GetGraphViewKind). A
// target whose extension exports a table (tsv, txt, csv, html, xml) gets the
// graph's data in the stream of that extension, written to a temporary file
// beside it and put in its place only when the graph was made; any other
// target gets the picture. A file error shows message 168 ("Can't write to
// %s. %s"), any other failure to make the graph message 345 ("Unable to
// create graph. %s"); both fail the command. Window thread only.
#include <string>

class OoDesign;
class OoScriptArgs;

// The graph name the command's arguments and the design give.
std::string ScriptGraphName(const OoScriptArgs& args, const OoDesign& design);

bool ExportGraph(int integerArgument, std::string argumentText);
