#pragma once
// The sections of the XML design document below the frame (document/
// XmlDesignDocument.h), each read and written by its own operations in the
// document's order. Every reader continues the cursor where the one before it
// left it: the root is the current element and the section elements are
// searched as its children, forward only.
#include "design/points/PointTypeMaps.h"

#include <functional>
#include <set>
#include <vector>

class OoConfirmationDataTable;
class OoDesign;
class OoResponse;
class OoXmlMarkup;
struct OoBuildInfo;
struct OoTransform;

// groupInfo, blockInfo, factorInfo, constraintInfo and responseInfo, in that
// order; the child position ends on the last of them found. groupSizes holds
// the component count of each mixtureInfo read. False when the design cannot
// be read from them.
bool ReadXmlFactorsAndResponses(OoDesign& design, OoXmlMarkup& doc, const std::vector<int>& groupSizes);
// A categoric factor whose list names fewer levels than it counts throws
// std::runtime_error with the reason (LevelListFault) before it is written.
void WriteXmlFactorsAndResponses(OoDesign& design, OoXmlMarkup& doc);

// The designModel child after the current child; true when one was read.
bool ReadXmlDesignModel(OoDesign& design, OoXmlMarkup& doc);
void WriteXmlDesignModel(OoDesign& design, OoXmlMarkup& doc);

// The run children that follow; true when the runs were read. A run without
// a block number is in the first block.
bool ReadXmlRuns(OoDesign& design, OoXmlMarkup& doc);
void WriteXmlRuns(OoDesign& design, OoXmlMarkup& doc);

// The responseModel children that follow, at most one per response, each
// applied to the response its id names (else to the one at its position);
// equation responses are then simulated. True: what cannot be read leaves the
// response as it was.
bool ReadXmlResponseModels(OoDesign& design, OoXmlMarkup& doc);
// One responseModel per response that is not simulated from an equation.
void WriteXmlResponseModels(OoDesign& design, OoXmlMarkup& doc);
// The estimation method a split-plot study's response is saved with: the
// response's own, or while it has none and hard-to-change factors are in
// use, the design's default; 0 for none.
int WrittenEstimationMethod(const OoDesign& design, const OoResponse& response);
// The point types of a run from the packed code a design file holds (the
// XML pointId, the binary "ptyp" or "cpty"): with two mixtures and process
// factors the process part stands in the third byte; -1 (and a missing code)
// is a run without point types.
OoPointTypeMap PointTypesOfFileCode(int code, const std::set<int>& kinds);
// The parts of one responseModel (the current element): the modelType (and
// slack) attributes of the current child, for the design's factors and the
// response's traits; the modelSelection child; the compModel child, which
// gives the response its model, its curvature flag, the equation of an
// equation response and the transformation. Each false when the element is
// absent or its model type is refused (the response then keeps its state).
bool ReadXmlModelType(OoXmlMarkup& doc, const OoDesign& design, OoResponse& response);
bool ReadXmlModelSelection(OoXmlMarkup& doc, const OoDesign& design, OoResponse& response);
bool ReadXmlCompModel(OoXmlMarkup& doc, const OoDesign& design, OoResponse& response, const OoTransform& transform);

// The optimization child that follows: the criteria are rebuilt with default
// goals and each criteria element's goal is installed on its criterion.
// Without one the criteria stay as they are. Always true: a name it does not
// know ends the section with a line in the script log, an interval setting
// out of range shows message 316, and the goals read before stay.
bool ReadXmlOptimization(OoDesign& design, OoXmlMarkup& doc);
void WriteXmlOptimization(OoDesign& design, OoXmlMarkup& doc);

// The value in the factor's default coding of a value in actual units, by
// factor position.
using ConfirmationActualToCoded = std::function<double(int factor, double actual)>;

// The confirmationData child that follows, into the table, whose data sets it
// replaces; factor settings given as actual values go through actualToCoded.
// Without one the table keeps its alpha and side and holds no data set.
// numRuns that is unreadable, negative or above 100000 is ignored: the rows
// are then as long as the values read.
void ReadConfirmationDataXml(OoConfirmationDataTable& table, OoXmlMarkup& doc,
                             const ConfirmationActualToCoded& actualToCoded);
// Nothing unless the table has cells or data sets, an alpha or a one-sided
// interval.
// Numbers keep 15 significant digits; a missing observation is an empty
// responseValue.
void WriteConfirmationDataXml(const OoConfirmationDataTable& table, OoXmlMarkup& doc);

// The buildInfo element found as the current child, into the record (absent
// attributes keep the record's defaults). Always true.
bool ReadBuildInfo(OoDesign& design, OoXmlMarkup& doc, OoBuildInfo& info);
void WriteBuildInfo(OoDesign& design, OoXmlMarkup& doc);

// The script element among the root's children (the root is the current
// element); applies its settings and queues its lines on the script runner.
// While no script runs, the document's script is read only when the question
// of script/XmlScriptFiles.h allows it. True when the script builds the
// design of the document it stands in. Defined with the script files
// (script/XmlScriptFiles.cpp).
bool ReadXmlScript(OoXmlMarkup& doc);

// When a script runs: stops it and shows message 229 ("The XML input
// describes an unbuildable design, turning off batch mode."); otherwise
// nothing.
void StopBatchForUnbuildableDesign();
