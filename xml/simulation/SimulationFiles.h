#pragma once
// Simulation files: the XML simulation file (*.simx, read and written) and
// the legacy INI simulation file (*.sim, read only).
//
// Readers fill a fresh simulation; a failed read leaves it partly filled, so
// callers copy it into a response only on success. Every failure is shown as
// a catalogue message.
#include <string>

class OoDesign;
class OoSimulation;

// Fills the simulation (a fresh default one) from a simulation file: the XML
// reader when the file holds a VQXSimulation element at its top level or its
// extension is "xml", else the INI reader. The equation of an XML file is
// tried on the simulation's factors, or on the design's when the file lists
// none and a design is given. The path becomes the simulation's file path.
// False for an empty path and for every failure the readers report.
bool LoadSimulationFile(OoSimulation& simulation, const std::string& path, const OoDesign* design);

// Reads a legacy INI simulation file: the sections Simulation, Factor,
// Response, PseudoData, Transform and Model, each key with its default when
// absent. The file's terms ("coefficient,term" or a coefficient group with
// its factors) are joined into the equation. False, after message 112, for a
// file that cannot be read as INI, lacks the Creator key or asks for more
// factors than there are letters; after message 338 for a term without its
// closing brace; after 328, 329 or 338 for an equation the factors refuse.
// The mode is left for the caller to set.
bool LoadSimulationIniFile(OoSimulation& simulation, const std::string& path);
