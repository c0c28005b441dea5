#pragma once
// The design chunk "DESN" of the binary design files (document/binary/OoChunkFile.h
// is the container, document/binary/BinaryDesignFile.h the file around it): the
// counts and types, the per-run columns ("runr", "grpi", "dsid", "cpty" or
// "ptyp", "bpty", "igno", "nots"), the block factor, the design model and the two cached
// family models, the mixture settings, constraints, factors, responses and
// their analysis traits, the reference point "CTRD", the graph and
// confirmation settings, the optimization, the mixture groups and the build
// parameters.
//
// A design without runs (a build description) is read up to its responses
// and its build parameters ("DICT").
//
// Reading rebuilds the analysis set-up (mixture groups, cached models,
// analysis traits, dictionary) so that the design is ready for analysis.
// Every count the file holds is checked before it sizes anything: negative
// counts, or factor and response columns that cannot fit in the chunk, are
// XFileError -10; a study type outside 1 to 5, a design type outside 0 to 28
// or a row status outside 0 to 3 is -11. The per-run arrays fill at most the
// runs the run list holds.
//
// Files of version 7 and later carry the texts of their graphs: "grst", or
// when it is empty a dictionary of graph settings ("GRDI" after version
// 7.0.2, else "DICT" read a second time). Its reference lines go to the
// design's graph-settings store and the text becomes the program document's
// graph-settings text, which the loader keeps only when the load completes.
#include <functional>
#include <string>

class OoChunkFile;
class OoDesign;
class OoDictionary;

// Writes "DESN"; false (nothing written, the message shown) for a design
// without analysis traits (message 168), with mixture groups in format 6 or
// without factors in formats 6 and 7 (message 260). Features the format
// cannot hold are listed in message 337, asked, and the file is written: VQX6
// and VQX7 hold no whole plots ("grpi"), build point types ("bpty"), change
// classes ("frst"), estimation methods ("remt") or confirmation runs
// ("CNFD", after "dcoi"), which VQX8 writes. More
// than 32767 runs throw std::length_error "Too many runs." before "DESN" is
// opened.
bool WriteDesignChunks(OoChunkFile& file, OoDesign& design);
// The common reader of "VQX6" to "VQX8" files into an empty design.
void ReadDesignChunks(OoChunkFile& file, OoDesign& design);
// The reader of "VQX5" files.
void ReadDesignChunksVqx5(OoChunkFile& file, OoDesign& design);
// The model repairs that end the "VQX5" reader.
void FixVqx5Models(OoDesign& design);

// The graph-settings text of a file's graph-settings dictionary. The graph
// layer builds it and the program installs it at start-up; without one such a
// file brings its reference lines but no graph texts.
using GraphSettingsTextBuilder = std::function<std::string(const OoDictionary& dictionary, const OoDesign& design)>;
// Installs the builder (empty: none) and returns the previous one.
GraphSettingsTextBuilder SetGraphSettingsTextBuilder(GraphSettingsTextBuilder builder);

// "CTRD": "data", the reference point.
void WriteReferencePointChunk(OoChunkFile& file, const OoDesign& design);
// The point of "CTRD" when present; then the design checks and completes it.
void ReadReferencePointChunk(OoChunkFile& file, OoDesign& design);
