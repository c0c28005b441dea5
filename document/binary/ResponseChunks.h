#pragma once
// The binary design files' response chunks (document/binary/OoChunkFile.h is the
// container): "DRMX" holds one chunk "R%03hd" per response, in this order:
//
//   "data" (run values), "name", "unit", "form" (number format bits), "sgma"
//   (standard deviation), "sgmd" (that of the last analysis), "rigr"
//   (ignored runs, only when there are some), "rsid" (id), "rtyp" (type),
//   "rdel" and "rsig" (power delta and sigma), "code" (calculation coding)
//   and "rnae" (hierarchy in actual units) except in format 6, "xfrm", "RMO6"
//   (the model, document/binary/ModelChunks.h), "RCXM" (the computational model's
//   terms), "RCXP" (the Cox reference mixture) and "rcps" (the curvature
//   flag) except in format 6, "sigo" (the user entered the standard
//   deviation), "poev" (the standard deviation again) and in format 8
//   "remt" (the estimation method, EEstimationMethod; 0 when absent) and
//   "rsim" (the response's simulation, SimulationLeafText; only when it has
//   one).
//
// "VQX5" response chunks hold "rtyp" and the older model "RMOD" in place of
// "code" to "poev"; newer ones may hold an equation text "rmeq", which no
// writer produces.
//
// "xfrm": the transformation, "xfid" (the kind code of MakeTransform),
// "arg1" and "arg2" (its first two parameters).
//
// A missing response chunk is XFileError -10; an ignored run outside the
// design's runs and a transformation kind that is none are -11. Run values
// fill the design's runs.
#include <string>
#include <vector>

class OoChunkFile;
class OoDesign;
class OoResponse;
struct OoChunkTag;
struct OoTransform;

void WriteTransform(OoChunkFile& file, const OoChunkTag& tag, const OoTransform& transform);
// The transformation made by MakeTransform from the chunk's leaves with the
// all-negative flag (the response's smallest and largest values below 0); an
// absent chunk leaves it as it was.
void ReadTransform(OoChunkFile& file, const OoChunkTag& tag, OoTransform& transform, bool allNegative);

// "data" to "rigr".
void WriteResponseBase(OoChunkFile& file, const OoResponse& response);
void ReadResponseBase(OoChunkFile& file, OoResponse& response, const OoDesign& design);

// The simulation "rsim" holds for the response: the VQXSimulation element of
// the XML design file (xml/XmlFactorSections.h), empty for an equation
// response, for a response without a simulation and for a text longer than
// a byte array holds (65,535 bytes).
std::string SimulationLeafText(const OoResponse& response);

void WriteResponse(OoChunkFile& file, const OoChunkTag& tag, const OoResponse& response);
// One response chunk. newerForm is false for "VQX5" files, whose older model
// gives the response's slack component. An equation text makes the response
// an equation response (document/binary/EquationResponse.h).
void ReadResponse(OoChunkFile& file, const OoChunkTag& tag, OoResponse& response, OoDesign& design, bool newerForm,
                  int& slack);

// "DRMX". More than 32767 responses throw std::length_error "Too many
// responses." before anything is written.
void WriteResponses(OoChunkFile& file, const OoDesign& design);
// Every response slot of the design (sized before) from "DRMX", a new
// response where a slot is empty; slacks receives each response's slack
// component of the older form (-1 else). A name that an earlier response
// bears gets " 2", " 3", ... (message 133).
void ReadResponses(OoChunkFile& file, OoDesign& design, bool newerForm, std::vector<int>& slacks);
