#pragma once
// The graph texts of the older binary design files, kept there in a
// dictionary of named values, as the "graphSettings" text the XML design
// files carry: one "label" per key the dictionary holds, directly in
// "graphSettings", so that every graph data of the design reads them.
#include <string>

class OoDesign;
class OoDictionary;

// Keys and labels: the name of each factor i the design does not hold
// constant ("factor", i + 1), "Desirability" ("response", 0), the name of
// response i counted from 1 ("response", i), "GraphMethod_" + each graph
// method's name ("title", the method), "factorSub", "responseSub" and
// "predictedSub" ("subTitle", 0 to 2), the diagnostics graph names 0 to 13
// ("title", 18 + the number); in that order, without an XML declaration.
std::string ConvertLegacyGraphSettings(const OoDictionary& dictionary, const OoDesign& design);
