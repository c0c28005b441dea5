#pragma once
// The binary design files' chunks of the optimization goals, the mixture
// groups and the responses' analysis traits (document/binary/OoChunkFile.h is the
// container).
//
// "OPTI" holds "MODL": "size" and one criterion chunk "M%03hd" per factor
// (held-constant ones included; kind 0, index the factor's) and, per
// response, its response, propagation-of-error and, from format 8 on,
// standard-error criteria (kinds 1, 2, 3, index the response id). A criterion
// chunk: "mtyp", "omid", "omfu" (1 for a default goal), "omui", "omin", then
// "omal" and "ompp" only for a goal that uses or shows an interval, then
// "goal", "gtyp", "gval", "glow", "ghig", "wgt1", "wgt2", "olow", "ohig",
// "impo", "fcod", "rsca" and "rest".
//
// The mixture-group form ("MCON", and each "m%03hd" of "RTRT") has no chunk
// per group: "size" (the group count), then per group "size", the pairs
// "mc%02hd" (component) and "mcof" (coefficient), "mtot", "mslk", "meqc" and
// "mord", the tags repeating from group to group; they are read strictly
// forward.
//
// "RTRT": per response "p%03hd" (factorial traits), "s%03hd" (slack
// component) and, from format 7 on, "t%03hd" (the traits' kind), "u%03hd"
// (the user's design model) and the groups "m%03hd".
//
// Readers refuse damaged chunks (document/binary/ChunkReaders.h): a bad count or a
// missing numbered criterion is XFileError -10; a kind, goal, coding or
// traits kind outside its codes, a component beyond the design's factors or
// more groups than mixture components is -11.
#include <vector>

class OoChunkFile;
class OoDesign;
class OoMixtureGroup;
class OoOptiGoal;
struct OoChunkTag;

// Format versions below 8 hold no standard-error criteria.
bool HasStdErrorCriteria(const OoChunkFile& file);

// "OPTI" of the design's optimization. More than 32767 factors throw
// std::length_error "Too many Factors.", more than 32767 responses (or
// criteria) "Too many responses.", before anything is written.
void WriteOptimization(OoChunkFile& file, const OoDesign& design);
// The criteria rebuilt with default goals, then each criterion chunk's goal
// set on its criterion; without "OPTI" the default goals stay.
void ReadOptimization(OoChunkFile& file, OoDesign& design);
// One criterion chunk: the goal of the optimization's criterion of that kind
// and index, or a default goal (omfu 1) when there is none.
void WriteCriterion(OoChunkFile& file, const OoChunkTag& tag, const OoDesign& design, int kind, int index);
// Fills the goal from the chunk's leaves; omal and ompp only when omin is not
// 0, so they keep what the goal held before. False when the chunk is absent.
bool ReadCriterion(OoChunkFile& file, const OoChunkTag& tag, int& kind, int& index, int& omfu, OoOptiGoal& goal);

// The groups whose drop flag is clear. A group of more than 32767 components
// throws std::length_error "Too many components.".
void WriteMixtureGroups(OoChunkFile& file, const OoChunkTag& tag, const std::vector<OoMixtureGroup>& groups);
// The chunk's groups, less those of total 0 or with the drop flag; an absent
// chunk leaves the list as it was.
void ReadMixtureGroups(OoChunkFile& file, const OoChunkTag& tag, std::vector<OoMixtureGroup>& groups,
                       const OoDesign& design);

// "RTRT" of every response. More than 32767 responses throw std::length_error
// "Too many responses." before anything is written.
void WriteResponseTraits(OoChunkFile& file, const OoDesign& design);
// Every response's traits from "RTRT"; without it, the design's default
// traits.
void ReadResponseTraits(OoChunkFile& file, OoDesign& design);
