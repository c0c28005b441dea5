#pragma once
// Checking a design file offered as the template of a simulation: its design
// must be the open one's (the same factors with their types, levels, ranges
// and run ranges, the same counts of responses, runs and blocks). Binary
// files (types 5 to 15) are read chunk by chunk without being loaded; every
// other file is an XML design document, loaded into a document of its own.
// The checks only read: the open design, the process-wide state and the
// global locale stay as they were. Every mismatch is shown to the user: the
// factor count and (XML) the response count by messages of their own, all
// else as one message 223 listing the lines found. Window thread only.
#include <string>
#include <vector>

class OoDesign;
class OoFileName;
class OoXmlMarkup;

// The template of that type (DetectFileType) matches the design. A binary
// file that cannot be read (cut short, damaged) shows message 156 "Can't
// read <path>. <why>" and gives false.
bool CheckDesignTemplate(const OoFileName& name, const OoDesign& design, int fileType);

// The XML design document at the name's path matches the design: its design
// information, mixtures, blocks, factors, responses, run ranges and group
// count. False after the message that says what differs.
bool ValidateXmlDesign(const OoFileName& name, const OoDesign& design);

// The blockInfo, factorInfo and responseInfo children of the root (the
// current element) against the design, the mixture groups of the document
// having groupSizes[0] and groupSizes[1] components (0 when absent). The
// lines go onto text. False on a mismatch and when a range line was written.
bool CheckXmlFactors(const OoDesign& design, OoXmlMarkup& doc, const std::vector<int>& groupSizes, std::string& text);

// The factor values of the run children that follow the current child
// against each numeric factor's range; the lines go onto text. False on a
// mismatch, and after "\nBad factor id: <id>." for a letter that names no
// factor of the design.
bool CheckXmlRunRanges(const OoDesign& design, OoXmlMarkup& doc, std::string& text);
