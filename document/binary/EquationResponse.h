#pragma once
// An equation response of a binary design file: the file keeps only the
// equation's text, not the units it was written in, so the units are found
// by evaluating the equation at a run whose value is known.
#include <string>

class OoChunkFile;
class OoDesign;
class OoResponse;

// Nothing for an empty text. Otherwise the response becomes an equation
// response: a simulation in equation mode over the design's factors with the
// response's name and units and the text. Its coding pair (numeric, mixture)
// is the first of (coded, the first factor's pseudo coding), (actual, real),
// (coded, real), (actual, L-pseudo) under which the equation reproduces the
// value of the first run that holds one other than 0 within 3e-4 relative;
// (actual, actual) when none does or no run holds such a value. An equation
// the factors refuse leaves the response as the reader made it, with a line
// in the log.
void InstallEquationResponse(OoChunkFile& file, OoResponse& response, OoDesign& design, const std::string& text);
