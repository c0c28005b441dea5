// Elements of the design document, scripts, candidate points, preferences
// and simulations.
#include "factors/vocabulary/ChoiceVocabularies.h"
#include "factors/vocabulary/EnumerationVocabularies.h"
#include "xml/OoXmlVocabulary.h"
#include "xml/XmlVocabularyRows.h"

#include <span>
#include <string>
#include <utility>

namespace {

using namespace xmlrows;

// clang-format off
constexpr const char* kStudyTypeValues = "Mixture|Factorial|ResponseSurface|Combined";
constexpr const char* kStudySubTypeValues = "Randomized|SplitPlot";
constexpr const char* kMixtureIds = "1|2";
constexpr const char* kTrueFalse = "true | false";
constexpr const char* kFacCodingPrefValues = "Actual | Coded";
constexpr const char* kCompCodingPrefValues = "Actual | Real | Pseudo";
constexpr const char* kFactorTypes = "Numeric | Categoric | Mixture";
constexpr const char* kContrastsValues = "Nominal | Ordinal";
constexpr const char* kConstraintTypes = "Inequality | Equality | Subtotal | Normal";
constexpr const char* kResponseKinds = "Normal | Equation";
constexpr const char* kResponseTypeValues = "Continuous | Proportion";
constexpr const char* kRowStatusValues = "Normal | Ignored | RowHilited";
constexpr const char* kModelTypeValues = "Polynomial | Factorial | Scheffe | Cox | Slack";
constexpr const char* kCalcTypeValues = "CodedCalc | RealCalc | ActualCalc";
constexpr const char* kEstimateMethodValues = "REML | ML | EMS";
constexpr const char* kEstimatePValMethodValues = "KR | LLR | SS";
constexpr const char* kBaseModelValues =
    "Modified | Mean | Linear | LinearSquared | 2FI | Quadratic | SpecialCubic | Cubic | SpecialQuartic";
constexpr const char* kSelectionMethodValues = "Backward | Forward | Stepwise";
constexpr const char* kSelectionCalcTypes = "Pseudo | Real | Actual";
constexpr const char* kBoundValues = "Lower | Upper";
constexpr const char* kModTypeValues = "Factor | Response | POE | StdErr";
constexpr const char* kGoalValues = "None | Maximum | Minimum | Target | InRange | ExactlyEqual | Cpk";
constexpr const char* kCriterionTypes = "Numeric | Categoric";
constexpr const char* kHideOnReportValues = "0 | 1";
constexpr const char* kImportanceValues = "1 | 2 | 3 | 4 | 5";
constexpr const char* kCodingValues = "Actual | Coded | Pseudo | Real | U_Pseudo";
constexpr const char* kScaleValues = "Transform | Original";
constexpr const char* kCapitalTrueFalse = "True | False";
constexpr const char* kIntervalTypes = "Confidence | Prediction | Tolerance";
constexpr const char* kAlphaTypeValues =
    "Rotatable | Spherical | OrthogonalBlocks | OrthogonalQuadratic | Practical | FaceCentered | Other";
constexpr const char* kCCDTypeValues =
    "Full | Small | MinRunResV | 2Fraction | 4Fraction | 8Fraction | 16Fraction | 32Fraction | 64Fraction | "
    "128Fraction | 256Fraction | 512Fraction | 1024Fraction | 2048Fraction | 4096Fraction";
constexpr const char* kProcessOrderValues = "MainEffects | Linear | 2FI | 3FI | Quadratic | Cubic";
constexpr const char* kMixOrderValues = "Linear | LinearSquared | Quadratic | SpecialCubic | Cubic | SpecialQuartic";
constexpr const char* kOptimalityValues =
    "DOptimal | AOptimal | IVOptimal | IOptimal | Distance | ModDistance | DDETMAX | DVS | DGreedyVS";
constexpr const char* kDimensionValues = "X1 | X2 | X3 | X4 | Y1";
constexpr const char* kErrorTypeValues = "Pred | Diff | Tolerance";

// The design document below VQXXMLDoc, the older vqx7XmlDoc root and the
// graph-state fragments the graph views keep inside guiState. The attribute
// names changes (410) and noOfGroups .. noOfCenterGroups (512 .. 514), the
// confirmationData element (628) and the script element (347) are entries
// made elsewhere.
const EntryRow kDesignEntries[] = {
    {139, "VQXXMLDoc", kElement, kText, kPcdata},
    {140, "name", kAttributeName, kText, kCdata},
    {141, "creator", kAttributeName, kText, kCdata},
    {142, "version", kAttributeName, kText, kCdata},
    {143, "designInfo", kElement, kText, kPcdata},
    {144, "studyType", kAttributeName, kText, kCdata},
    {145, "studySubType", kAttributeName, kText, kCdata},
    {146, "designType", kAttributeName, kText, kCdata},
    {147, "noOfRuns", kAttributeName, kText, kCdata},
    {148, "noOfFactors", kAttributeName, kText, kCdata},
    {149, "blockCount", kAttributeName, kInteger, kPcdata},
    {150, "noOfResponses", kAttributeName, kText, kCdata},
    {151, "designNotes", kElement, kText, kPcdata},
    {152, "wizardAnswerPath", kElement, kText, kPcdata},
    {153, "mixtureInfo", kElement, kText, kPcdata},
    {154, "mixTotal", kAttributeName, kText, kCdata},
    {155, "mixUnit", kAttributeName, kText, kCdata},
    {156, "slack", kAttributeName, kText, kCdata},
    {157, "groupInfo", kElement, kText, kPcdata},
    {158, "ignored", kAttributeName, kText, kCdata},
    {159, "blockInfo", kElement, kText, kPcdata},
    {160, "ignored", kAttributeName, kText, kCdata},
    {161, "block", kElement, kText, kPcdata},
    {162, "code", kAttributeName, kText, kCdata},
    {163, "name", kAttributeName, kText, kCdata},
    {168, "factorInfo", kElement, kText, kPcdata},
    {169, "facCodingPref", kAttributeName, kText, kCdata},
    {170, "compCodingPref", kAttributeName, kText, kCdata},
    {171, "factor", kElement, kText, kPcdata},
    {172, "guiState", kElement, kText, kPcdata},
    {173, "designLayout", kElement, kText, kPcdata},
    {174, "visibleColumns", kElement, kText, kPcdata},
    {175, "column", kElement, kText, kPcdata},
    {176, "width", kElement, kInteger, kPcdata},
    {177, "type", kAttributeName, kText, kPcdata},
    {178, "id", kAttributeName, kText, kPcdata},
    {179, "id", kAttributeName, kText, kCdata},
    {180, "name", kAttributeName, kText, kCdata},
    {181, "unit", kAttributeName, kText, kCdata},
    {182, "type", kAttributeName, kText, kCdata},
    {183, "ignored", kAttributeName, kText, kCdata},
    {184, "numeric", kElement, kText, kPcdata},
    {185, "format", kAttributeName, kText, kCdata},
    {186, "low", kAttributeName, kText, kCdata},
    {187, "high", kAttributeName, kText, kCdata},
    {188, "stdDev", kAttributeName, kText, kCdata},
    {189, "categoric", kElement, kText, kPcdata},
    {190, "noOfLevels", kAttributeName, kText, kCdata},
    {191, "level", kElement, kText, kPcdata},
    {192, "code", kAttributeName, kText, kCdata},
    {193, "name", kAttributeName, kText, kCdata},
    {194, "contrasts", kAttributeName, kText, kCdata},
    {195, "contrast", kElement, kText, kPcdata},
    {196, "mixture", kElement, kText, kPcdata},
    {200, "bound", kAttributeName, kText, kCdata},
    {202, "constraintInfo", kElement, kText, kPcdata},
    {203, "constraint", kElement, kText, kPcdata},
    {204, "id", kAttributeName, kText, kCdata},
    {205, "type", kAttributeName, kText, kCdata},
    {206, "lowLimit", kAttributeName, kText, kCdata},
    {207, "highLimit", kAttributeName, kText, kCdata},
    {209, "coTerm", kElement, kText, kPcdata},
    {210, "id", kAttributeName, kText, kCdata},
    {216, "responseInfo", kElement, kText, kPcdata},
    {217, "response", kElement, kText, kPcdata},
    {218, "id", kAttributeName, kText, kCdata},
    {219, "name", kAttributeName, kText, kCdata},
    {220, "unit", kAttributeName, kText, kCdata},
    {221, "type", kAttributeName, kText, kCdata},
    {222, "modelBase", kAttributeName, kText, kCdata},
    {223, "stdDevSource", kAttributeName, kText, kCdata},
    {224, "stdDev", kAttributeName, kText, kCdata},
    {225, "format", kAttributeName, kText, kCdata},
    {227, "designModel", kElement, kText, kPcdata},
    {228, "terms", kAttributeName, kText, kCdata},
    {229, "designTerm", kElement, kText, kPcdata},
    {230, "id", kAttributeName, kText, kCdata},
    {231, "coef", kAttributeName, kText, kCdata},
    {232, "term", kAttributeName, kText, kCdata},
    {233, "run", kElement, kText, kPcdata},
    {234, "facCoded", kElement, kText, kPcdata},
    {235, "facActual", kElement, kText, kPcdata},
    {236, "stdNo", kAttributeName, kText, kCdata},
    {237, "dsnId", kAttributeName, kText, kCdata},
    {238, "runNo", kAttributeName, kText, kCdata},
    {239, "runName", kAttributeName, kText, kCdata},
    {240, "blockNo", kAttributeName, kText, kCdata},
    {241, "blockName", kAttributeName, kText, kCdata},
    {242, "pointId", kAttributeName, kText, kCdata},
    {243, "pointName", kAttributeName, kText, kCdata},
    {244, "buildPointId", kAttributeName, kText, kCdata},
    {245, "buildPointName", kAttributeName, kText, kCdata},
    {246, "note", kAttributeName, kText, kCdata},
    {247, "rowStatus", kAttributeName, kText, kCdata},
    {249, "id", kElement, kText, kCdata},
    {250, "resVal", kElement, kText, kPcdata},
    {251, "id", kAttributeName, kText, kCdata},
    {252, "ignored", kAttributeName, kText, kCdata},
    {253, "compModel", kElement, kText, kPcdata},
    {254, "responseModel", kElement, kText, kPcdata},
    {256, "id", kAttributeName, kText, kCdata},
    {257, "estimateMethod", kAttributeName, kText, kCdata},
    {258, "estimatePValMethod", kAttributeName, kText, kCdata},
    {259, "transform", kElement, kText, kPcdata},
    {261, "name", kAttributeName, kText, kCdata},
    {262, "arg", kElement, kReal, kPcdata},
    {263, "id", kElement, kInteger, kCdata},
    {264, "modelSelection", kElement, kText, kPcdata},
    {265, "baseModel", kAttributeName, kText, kCdata},
    {266, "selectionMethod", kAttributeName, kText, kCdata},
    {267, "selectionCriteria", kAttributeName, kText, kCdata},
    {268, "alphaIn", kAttributeName, kText, kCdata},
    {269, "alphaOut", kAttributeName, kText, kCdata},
    {270, "modelType", kAttributeName, kText, kCdata},
    {271, "slack", kAttributeName, kInteger, kCdata},
    {272, "hierarchicalActual", kAttributeName, kText, kCdata},
    {273, "calcType", kAttributeName, kText, kCdata},
    {274, "terms", kAttributeName, kText, kCdata},
    {275, "userAdded", kAttributeName, kText, kCdata},
    {276, "equationTerm", kElement, kText, kPcdata},
    {277, "id", kAttributeName, kText, kCdata},
    {278, "coef", kAttributeName, kText, kCdata},
    {279, "term", kAttributeName, kText, kCdata},
    {280, "optimization", kElement, kText, kPcdata},
    {281, "models", kAttributeName, kText, kCdata},
    {282, "bound", kAttributeName, kText, kCdata},
    {283, "criteria", kElement, kText, kPcdata},
    {284, "modType", kAttributeName, kText, kCdata},
    {285, "id", kAttributeName, kText, kCdata},
    {286, "goal", kAttributeName, kText, kCdata},
    {287, "type", kAttributeName, kText, kCdata},
    {288, "target", kAttributeName, kText, kCdata},
    {289, "hideOnReport", kAttributeName, kText, kCdata},
    {290, "limitLow", kAttributeName, kText, kCdata},
    {291, "limitHigh", kAttributeName, kText, kCdata},
    {292, "weightLow", kAttributeName, kText, kCdata},
    {293, "weightHigh", kAttributeName, kText, kCdata},
    {294, "overlayLow", kAttributeName, kText, kCdata},
    {295, "overlayHigh", kAttributeName, kText, kCdata},
    {296, "importance", kAttributeName, kText, kCdata},
    {297, "coding", kAttributeName, kText, kCdata},
    {298, "scale", kAttributeName, kText, kCdata},
    {299, "useInterval", kAttributeName, kText, kCdata},
    {300, "restrictDiscrete", kAttributeName, kText, kCdata},
    {301, "showInterval", kAttributeName, kText, kCdata},
    {302, "interval", kElement, kText, kPcdata},
    {303, "type", kAttributeName, kText, kCdata},
    {304, "signficanceThreshold", kElement, kText, kPcdata},
    {305, "toleranceProportion", kElement, kText, kPcdata},
    {306, "CpkLimitLow", kAttributeName, kText, kCdata},
    {307, "CpkLimitHigh", kAttributeName, kText, kCdata},
    {308, "buildInfo", kElement, kText, kPcdata},
    {309, "noOfFullFactors", kAttributeName, kInteger, kCdata},
    {310, "noOfBaseFactors", kAttributeName, kInteger, kCdata},
    {311, "noOfCenterPoints", kAttributeName, kInteger, kCdata},
    {312, "noOfFactorialReps", kAttributeName, kInteger, kCdata},
    {313, "baseFactors", kAttributeName, kText, kCdata},
    {314, "factorGenerator", kElement, kText, kPcdata},
    {315, "factor", kAttributeName, kText, kCdata},
    {316, "generator", kAttributeName, kText, kCdata},
    {317, "blockGenerator", kElement, kText, kPcdata},
    {318, "block", kAttributeName, kText, kCdata},
    {319, "generator", kAttributeName, kText, kCdata},
    {320, "groupGenerator", kElement, kText, kPcdata},
    {321, "group", kAttributeName, kText, kCdata},
    {322, "generator", kAttributeName, kText, kCdata},
    {323, "extraMinResIVRuns", kAttributeName, kText, kCdata},
    {324, "processOrder", kAttributeName, kText, kCdata},
    {325, "noOfLackOfFit", kAttributeName, kText, kCdata},
    {326, "noOfReplicates", kAttributeName, kInteger, kCdata},
    {327, "coordinateExchange", kAttributeName, kText, kCdata},
    {328, "alpha", kAttributeName, kReal, kCdata},
    {329, "noOfAxialReplicates", kAttributeName, kInteger, kCdata},
    {330, "CCDType", kAttributeName, kText, kCdata},
    {331, "alphaType", kAttributeName, kText, kCdata},
    {332, "noOfCtrPerAxialBlk", kAttributeName, kInteger, kCdata},
    {333, "augmentDesign", kAttributeName, kText, kCdata},
    {334, "includeAxialCB", kAttributeName, kText, kCdata},
    {335, "includeCentroids", kAttributeName, kText, kCdata},
    {337, "rows", kAttributeName, kInteger, kCdata},
    {338, "candidatePoint", kElement, kText, kPcdata},
    {339, "pointType", kAttributeName, kText, kCdata},
    {340, "forceCategoricBalance", kAttributeName, kText, kCdata},
    {342, "noOfFactors", kAttributeName, kText, kCdata},
    {343, "id", kAttributeName, kText, kCdata},
    {344, "mixOrder", kAttributeName, kText, kCdata},
    {345, "mix2Order", kAttributeName, kText, kCdata},
    {362, "codedPoint", kElement, kText, kPcdata},
    {365, "realValue", kElement, kText, kPcdata},
    {366, "codedValue", kElement, kText, kPcdata},
    {378, "key", kElement, kText, kPcdata},
    {379, "operator", kElement, kText, kPcdata},
    {380, "value", kElement, kText, kPcdata},
    {381, "index", kElement, kInteger, kPcdata},
    {402, "delta", kAttributeName, kText, kCdata},
    {403, "sigma", kAttributeName, kText, kCdata},
    {404, "propSamplesPerRun", kAttributeName, kText, kCdata},
    {405, "propDelta", kAttributeName, kText, kCdata},
    {406, "propGrandMean", kAttributeName, kText, kCdata},
    {407, "propRunVarPerc", kAttributeName, kText, kCdata},
    {408, "ResponseType", kAttributeName, kText, kCdata},
    {414, "noOfModelPoints", kAttributeName, kInteger, kCdata},
    {416, "optimality", kAttributeName, kText, kCdata},
    {430, "axesInfo", kElement, kText, kPcdata},
    {431, "axis", kElement, kText, kPcdata},
    {432, "dimension", kAttributeName, kText, kPcdata},
    {433, "name", kAttributeName, kText, kPcdata},
    {434, "index", kAttributeName, kText, kPcdata},
    {435, "transformed", kAttributeName, kText, kPcdata},
    {436, "graph", kElement, kText, kPcdata},
    {437, "method", kAttributeName, kInteger, kPcdata},
    {438, "allResponses", kAttributeName, kInteger, kPcdata},
    {439, "refLineData", kElement, kText, kPcdata},
    {440, "refLines", kElement, kText, kPcdata},
    {441, "refLine", kElement, kText, kPcdata},
    {442, "type", kAttributeName, kText, kPcdata},
    {443, "label", kElement, kText, kPcdata},
    {444, "pointX1", kElement, kText, kPcdata},
    {445, "pointY1", kElement, kText, kPcdata},
    {446, "pointX2", kElement, kText, kPcdata},
    {447, "pointY2", kElement, kText, kPcdata},
    {448, "axisX", kElement, kText, kPcdata},
    {449, "axisY", kElement, kText, kPcdata},
    {450, "guideX1", kElement, kText, kPcdata},
    {451, "guideY1", kElement, kText, kPcdata},
    {452, "guideX2", kElement, kText, kPcdata},
    {453, "guideY2", kElement, kText, kPcdata},
    {454, "guideString1", kElement, kText, kPcdata},
    {455, "guideString2", kElement, kText, kPcdata},
    {456, "guideRect1", kElement, kText, kPcdata},
    {457, "guideRect2", kElement, kText, kPcdata},
    {458, "left", kElement, kText, kPcdata},
    {459, "right", kElement, kText, kPcdata},
    {460, "top", kElement, kText, kPcdata},
    {461, "bottom", kElement, kText, kPcdata},
    {462, "labelRect", kElement, kText, kPcdata},
    {463, "labelX", kElement, kText, kPcdata},
    {464, "labelY", kElement, kText, kPcdata},
    {465, "thickness", kAttributeName, kText, kPcdata},
    {466, "fontHeight", kElement, kText, kPcdata},
    {467, "lineId", kElement, kText, kPcdata},
    {468, "color", kElement, kText, kPcdata},
    {469, "red", kElement, kText, kPcdata},
    {470, "green", kElement, kText, kPcdata},
    {471, "blue", kElement, kText, kPcdata},
    {472, "sigma", kElement, kReal, kCdata},
    {473, "alpha", kElement, kReal, kCdata},
    {474, "varianceScale", kElement, kReal, kCdata},
    {475, "population", kElement, kReal, kCdata},
    {476, "delta", kElement, kReal, kCdata},
    {477, "errorType", kAttributeName, kText, kCdata},
    {478, "vqx7XmlDoc", kElement, kText, kPcdata},
    {482, "pointExchange", kAttributeName, kText, kCdata},
    {483, "candMethodUsed", kAttributeName, kText, kCdata},
    {484, "buildTime", kAttributeName, kReal, kCdata},
    {485, "modelPointTypeUsed", kAttributeName, kText, kCdata},
    {486, "failedAttempts", kAttributeName, kInteger, kCdata},
    {491, "factorSpace", kElement, kText, kPcdata},
    {515, "runCount", kAttributeName, kInteger, kPcdata},
    {516, "wpFactors", kAttributeName, kText, kPcdata},
    {517, "wpFullFactors", kAttributeName, kReal, kPcdata},
    {540, "groupId", kAttributeName, kText, kPcdata},
    {541, "subgroupId", kAttributeName, kText, kPcdata},
    {558, "graphSettings", kElement, kText, kPcdata},
    {562, "graphArea", kElement, kText, kPcdata},
    {563, "name", kAttributeName, kText, kPcdata},
    {564, "index", kAttributeName, kInteger, kPcdata},
    {565, "axis", kElement, kText, kPcdata},
    {566, "type", kAttributeName, kText, kPcdata},
    {567, "index", kAttributeName, kInteger, kPcdata},
    {568, "transformed", kAttributeName, kText, kPcdata},
    {569, "high", kElement, kReal, kPcdata},
    {570, "low", kElement, kReal, kPcdata},
    {571, "ticks", kElement, kInteger, kPcdata},
    {572, "format", kElement, kText, kPcdata},
    {573, "gradient", kElement, kText, kPcdata},
    {574, "type", kAttributeName, kText, kPcdata},
    {575, "index", kAttributeName, kText, kPcdata},
    {576, "transformed", kAttributeName, kText, kPcdata},
    {577, "gradientHigh", kElement, kText, kPcdata},
    {578, "gradientLow", kElement, kText, kPcdata},
    {579, "colorBy", kElement, kText, kPcdata},
    {580, "type", kElement, kText, kPcdata},
    {581, "index", kAttributeName, kInteger, kPcdata},
    {582, "space", kElement, kText, kPcdata},
    {583, "axis", kElement, kText, kPcdata},
    {584, "index", kAttributeName, kInteger, kPcdata},
    {585, "contours", kElement, kText, kPcdata},
    {586, "mode", kAttributeName, kText, kPcdata},
    {587, "start", kAttributeName, kReal, kPcdata},
    {588, "step", kAttributeName, kReal, kPcdata},
    {589, "numLevels", kAttributeName, kInteger, kPcdata},
    {590, "format", kElement, kText, kPcdata},
    {591, "contourLevel", kElement, kReal, kPcdata},
    {592, "intervalType", kElement, kText, kPcdata},
    {593, "flag", kElement, kText, kPcdata},
    {594, "size", kElement, kText, kPcdata},
    {595, "smallSize", kElement, kText, kPcdata},
    {596, "type", kElement, kText, kPcdata},
    {597, "Response", kElement, kText, kPcdata},
    {598, "CILow", kElement, kText, kPcdata},
    {599, "CIHigh", kElement, kText, kPcdata},
    {600, "PILow", kElement, kText, kPcdata},
    {601, "PIHigh", kElement, kText, kPcdata},
    {602, "TILow", kElement, kText, kPcdata},
    {603, "TIHigh", kElement, kText, kPcdata},
    {604, "SEMean", kElement, kText, kPcdata},
    {605, "SEPred", kElement, kText, kPcdata},
    {606, "Factor1", kElement, kText, kPcdata},
    {607, "Factor2", kElement, kText, kPcdata},
    {608, "Factor3", kElement, kText, kPcdata},
    {609, "Moved", kElement, kText, kPcdata},
    {610, "flagRect", kElement, kText, kPcdata},
    {611, "flagRectLeft", kElement, kText, kPcdata},
    {612, "flagRectTop", kElement, kText, kPcdata},
    {613, "flagRectRight", kElement, kText, kPcdata},
    {614, "flagRectBottom", kElement, kText, kPcdata},
    {615, "flagRectPoint", kElement, kText, kPcdata},
    {616, "flagRectPointX", kElement, kText, kPcdata},
    {617, "flagRectPointY", kElement, kText, kPcdata},
    {618, "Default", kElement, kText, kPcdata},
    {619, "defaultFlagRect", kElement, kText, kPcdata},
    {620, "defaultFlagRectLeft", kElement, kText, kPcdata},
    {621, "defaultFlagRectTop", kElement, kText, kPcdata},
    {622, "defaultFlagRectRight", kElement, kText, kPcdata},
    {623, "defaultFlagRectBottom", kElement, kText, kPcdata},
    {624, "defaultFlagRectPoint", kElement, kText, kPcdata},
    {625, "defaultFlagRectPointX", kElement, kText, kPcdata},
    {626, "defaultFlagRectPointY", kElement, kText, kPcdata},
    {627, "varianceRatio", kAttributeName, kText, kPcdata},
};

// Child links in document order; a group is a run of placeholder links
// opening it, separating its alternatives and closing it, and the mark of the
// placeholder after the closing one belongs to the whole group.
const LinkRow kDesignLinks[] = {
    {139, 347, kOptional},  // VQXXMLDoc: script?
    {139, 143, kOnce},  // VQXXMLDoc: designInfo
    {139, 153, kAny},  // VQXXMLDoc: mixtureInfo*
    {139, 157, kOptional},  // VQXXMLDoc: groupInfo?
    {139, 159, kOptional},  // VQXXMLDoc: blockInfo?
    {139, 168, kOnce},  // VQXXMLDoc: factorInfo
    {139, 202, kOptional},  // VQXXMLDoc: constraintInfo?
    {139, 216, kOptional},  // VQXXMLDoc: responseInfo?
    {139, 172, kOnce},  // VQXXMLDoc: guiState
    {139, 227, kOptional},  // VQXXMLDoc: designModel?
    {139, 233, kAny},  // VQXXMLDoc: run*
    {139, 254, kAny},  // VQXXMLDoc: responseModel*
    {139, 280, kOptional},  // VQXXMLDoc: optimization?
    {139, 628, kOptional},  // VQXXMLDoc: confirmationData?
    {139, 308, kOptional},  // VQXXMLDoc: buildInfo?
    {143, 151, kAny},  // designInfo: designNotes*
    {143, 152, kAny},  // designInfo: wizardAnswerPath*
    {159, 161, kOneOrMore},  // blockInfo: block+
    {168, 171, kOneOrMore},  // factorInfo: factor+
    {171, kGroupMark, kGroupOpen},  // factor: (
    {171, 184, kOnce},  // factor: numeric
    {171, kGroupMark, kGroupBar},  // factor: |
    {171, 189, kOnce},  // factor: categoric
    {171, kGroupMark, kGroupBar},  // factor: |
    {171, 196, kOnce},  // factor: mixture
    {171, kGroupMark, kGroupClose},  // factor: )
    {172, 173, kOnce},  // guiState: designLayout
    {172, 558, kOptional},  // guiState: graphSettings?
    {173, 174, kOnce},  // designLayout: visibleColumns
    {174, 175, kOneOrMore},  // visibleColumns: column+
    {175, 176, kOnce},  // column: width
    {189, 191, kOneOrMore},  // categoric: level+
    {191, 195, kAny},  // level: contrast*
    {202, 203, kAny},  // constraintInfo: constraint*
    {203, 209, kAny},  // constraint: coTerm*
    {216, 217, kAny},  // responseInfo: response*
    {227, 229, kAny},  // designModel: designTerm*
    {233, kGroupMark, kGroupOpen},  // run: (
    {233, 234, kAny},  // run: facCoded*
    {233, 235, kAny},  // run: facActual*
    {233, kGroupMark, kGroupClose},  // run: )
    {233, kGroupMark, kOptional},  // run: the group is optional
    {233, 250, kAny},  // run: resVal*
    {253, 276, kAny},  // compModel: equationTerm*
    {254, 259, kOptional},  // responseModel: transform?
    {254, 264, kOptional},  // responseModel: modelSelection?
    {254, 253, kAny},  // responseModel: compModel*
    {259, 262, kAny},  // transform: arg*
    {280, 283, kAny},  // optimization: criteria*
    {283, 302, kOptional},  // criteria: interval?
    {302, 304, kOptional},  // interval: signficanceThreshold?
    {302, 305, kOptional},  // interval: toleranceProportion?
    {308, 314, kAny},  // buildInfo: factorGenerator*
    {308, 317, kAny},  // buildInfo: blockGenerator*
    {308, 320, kAny},  // buildInfo: groupGenerator*
    {308, 338, kAny},  // buildInfo: candidatePoint*
    {362, 365, kAny},  // codedPoint: realValue*
    {362, 366, kAny},  // codedPoint: codedValue*
    {362, 378, kOptional},  // codedPoint: key?
    {362, 379, kOptional},  // codedPoint: operator?
    {362, 380, kOptional},  // codedPoint: value?
    {362, 381, kOptional},  // codedPoint: index?
    {436, 472, kOptional},  // graph: sigma?
    {436, 473, kOptional},  // graph: alpha?
    {436, 474, kOptional},  // graph: varianceScale?
    {436, 475, kOptional},  // graph: population?
    {436, 476, kAny},  // graph: delta*
    {439, 430, kOnce},  // refLineData: axesInfo
    {440, 441, kAny},  // refLines: refLine*
    {441, 442, kOnce},  // refLine: type
    {441, 444, kOnce},  // refLine: pointX1
    {441, 446, kOnce},  // refLine: pointX2
    {441, 445, kOnce},  // refLine: pointY1
    {441, 447, kOnce},  // refLine: pointY2
    {441, 448, kOnce},  // refLine: axisX
    {441, 449, kOnce},  // refLine: axisY
    {441, 450, kOnce},  // refLine: guideX1
    {441, 451, kOnce},  // refLine: guideY1
    {441, 452, kOnce},  // refLine: guideX2
    {441, 453, kOnce},  // refLine: guideY2
    {441, 443, kOnce},  // refLine: label
    {441, 463, kOnce},  // refLine: labelX
    {441, 464, kOnce},  // refLine: labelY
    {441, 465, kOnce},  // refLine: thickness
    {441, 466, kOnce},  // refLine: fontHeight
    {441, 467, kOnce},  // refLine: lineId
    {441, 454, kOnce},  // refLine: guideString1
    {441, 455, kOnce},  // refLine: guideString2
    {441, 456, kOnce},  // refLine: guideRect1
    {441, 457, kOnce},  // refLine: guideRect2
    {441, 462, kOnce},  // refLine: labelRect
    {441, 468, kOnce},  // refLine: color
    {456, 458, kOnce},  // guideRect1: left
    {456, 459, kOnce},  // guideRect1: right
    {456, 460, kOnce},  // guideRect1: top
    {456, 461, kOnce},  // guideRect1: bottom
    {457, 458, kOnce},  // guideRect2: left
    {457, 459, kOnce},  // guideRect2: right
    {457, 460, kOnce},  // guideRect2: top
    {457, 461, kOnce},  // guideRect2: bottom
    {462, 458, kOnce},  // labelRect: left
    {462, 459, kOnce},  // labelRect: right
    {462, 460, kOnce},  // labelRect: top
    {462, 461, kOnce},  // labelRect: bottom
    {468, 469, kOnce},  // color: red
    {468, 470, kOnce},  // color: green
    {468, 471, kOnce},  // color: blue
    {478, 347, kOptional},  // vqx7XmlDoc: script?
    {478, 143, kOnce},  // vqx7XmlDoc: designInfo
    {478, 153, kAny},  // vqx7XmlDoc: mixtureInfo*
    {478, 157, kOptional},  // vqx7XmlDoc: groupInfo?
    {478, 159, kOptional},  // vqx7XmlDoc: blockInfo?
    {478, 168, kOnce},  // vqx7XmlDoc: factorInfo
    {478, 202, kOptional},  // vqx7XmlDoc: constraintInfo?
    {478, 216, kOptional},  // vqx7XmlDoc: responseInfo?
    {478, 227, kOptional},  // vqx7XmlDoc: designModel?
    {478, 233, kAny},  // vqx7XmlDoc: run*
    {478, 254, kAny},  // vqx7XmlDoc: responseModel*
    {478, 280, kOptional},  // vqx7XmlDoc: optimization?
    {478, 308, kOptional},  // vqx7XmlDoc: buildInfo?
    {558, 562, kAny},  // graphSettings: graphArea*
    {562, 437, kAny},  // graphArea: method*
    {562, 438, kAny},  // graphArea: allResponses*
    {562, 579, kOptional},  // graphArea: colorBy?
    {562, 585, kOptional},  // graphArea: contours?
    {562, 582, kOptional},  // graphArea: space?
    {565, 569, kOptional},  // axis: high?
    {565, 570, kOptional},  // axis: low?
    {565, 571, kOptional},  // axis: ticks?
    {565, 572, kOptional},  // axis: format?
    {573, 577, kOptional},  // gradient: gradientHigh?
    {573, 578, kOptional},  // gradient: gradientLow?
    {582, 362, kOnce},  // space: codedPoint
    {582, 583, kOneOrMore},  // space: axis+
    {585, 590, kOptional},  // contours: format?
    {585, 591, kAny},  // contours: contourLevel*
    {593, 362, kOnce},  // flag: codedPoint
    {593, 610, kOnce},  // flag: flagRect
    {593, 615, kOnce},  // flag: flagRectPoint
    {593, 619, kOnce},  // flag: defaultFlagRect
    {593, 624, kOnce},  // flag: defaultFlagRectPoint
    {610, 611, kAny},  // flagRect: flagRectLeft*
    {610, 612, kAny},  // flagRect: flagRectTop*
    {610, 613, kAny},  // flagRect: flagRectRight*
    {610, 614, kAny},  // flagRect: flagRectBottom*
    {615, 616, kAny},  // flagRectPoint: flagRectPointX*
    {615, 617, kAny},  // flagRectPoint: flagRectPointY*
    {619, 620, kAny},  // defaultFlagRect: defaultFlagRectLeft*
    {619, 621, kAny},  // defaultFlagRect: defaultFlagRectTop*
    {619, 622, kAny},  // defaultFlagRect: defaultFlagRectRight*
    {619, 623, kAny},  // defaultFlagRect: defaultFlagRectBottom*
    {624, 625, kAny},  // defaultFlagRectPoint: defaultFlagRectPointX*
    {624, 626, kAny},  // defaultFlagRectPoint: defaultFlagRectPointY*
};
// clang-format on

// Scripts, the older and newer preference files, the candidate-point file
// and the simulation settings. The preference-group elements 519 to 537 are
// named from the groups table (DefinePreferenceDocument); the shared names of
// the design document (response, responseModel, modelSelection, transform,
// codedPoint, estimateMethod, stdNo and the response and factor attribute
// names) are its entries.
// clang-format off
const EntryRow kSettingsEntries[] = {
    {346, "VQXXMLScript", kElement, kText, kPcdata},
    {347, "script", kElement, kText, kPcdata},
    {348, "status", kAttributeName, kText, kCdata},
    {349, "logFile", kAttributeName, kText, kCdata},
    {350, "scriptLine", kElement, kText, kPcdata},
    {351, "command", kAttributeName, kText, kCdata},
    {352, "integerArg", kAttributeName, kText, kCdata},
    {353, "stringArg", kAttributeName, kText, kCdata},
    {354, "python", kElement, kText, kCdata},
    {356, "scriptData", kElement, kText, kPcdata},
    {357, "responseIndex", kElement, kText, kPcdata},
    {359, "stringData", kElement, kText, kPcdata},
    {360, "fileNameData", kElement, kText, kPcdata},
    {361, "fileName", kElement, kText, kPcdata},
    {363, "actualPoint", kElement, kText, kPcdata},
    {367, "levelValue", kElement, kText, kPcdata},
    {369, "inputFileNameData", kElement, kText, kPcdata},
    {370, "outputFileNameData", kElement, kText, kPcdata},
    {371, "inputFileName", kElement, kText, kPcdata},
    {372, "outputFileName", kElement, kText, kPcdata},
    {373, "runIndex", kElement, kInteger, kPcdata},
    {374, "stdIndex", kElement, kInteger, kPcdata},
    {375, "rowStatus", kElement, kInteger, kPcdata},
    {376, "solutionIndex", kElement, kText, kPcdata},
    {377, "filter", kElement, kText, kPcdata},
    {382, "model", kElement, kText, kPcdata},
    {401, "powerAlpha", kElement, kText, kPcdata},
    {415, "analysisType", kElement, kText, kPcdata},
    {479, "vqx7XmlScript", kElement, kText, kPcdata},
    {480, "preference", kElement, kText, kPcdata},
    {481, "preferenceReport", kElement, kText, kPcdata},
    {487, "exitOnFinish", kAttributeName, kText, kCdata},
    {488, "stopOnError", kAttributeName, kText, kCdata},
    {489, "useTransformedScale", kElement, kText, kPcdata},
    {490, "adjustForCurvature", kElement, kText, kPcdata},
    {494, "CNDXMLDoc", kElement, kText, kPcdata},
    {495, "coding", kElement, kText, kPcdata},
    {496, "noOfCandidates", kElement, kInteger, kPcdata},
    {497, "header", kElement, kText, kPcdata},
    {498, "noOfFactors", kElement, kInteger, kPcdata},
    {499, "factor", kElement, kText, kPcdata},
    {500, "type", kAttributeName, kText, kCdata},
    {501, "high", kElement, kReal, kPcdata},
    {502, "low", kElement, kReal, kPcdata},
    {503, "level", kElement, kReal, kPcdata},
    {504, "candidate", kElement, kText, kPcdata},
    {505, "id", kAttributeName, kInteger, kPcdata},
    {506, "facValue", kElement, kReal, kPcdata},
    {507, "id", kAttributeName, kText, kPcdata},
    {508, "originalFileLocation", kElement, kText, kPcdata},
    {518, "VQXPreferenceDoc", kElement, kText, kPcdata},
    {539, "key", kElement, kText, kPcdata},
    {542, "alpha", kElement, kReal, kPcdata},
    {543, "intervalBound", kElement, kText, kPcdata},
    {544, "confirmationRuns", kElement, kInteger, kPcdata},
    {545, "VQXSimulation", kElement, kText, kPcdata},
    {546, "password", kElement, kText, kCdata},
    {547, "wait", kElement, kInteger, kCdata},
    {548, "equation", kElement, kText, kCdata},
    {549, "stdDev", kElement, kReal, kCdata},
    {550, "varianceRatio", kElement, kReal, kCdata},
    {551, "sigDig", kElement, kInteger, kCdata},
    {552, "run", kElement, kReal, kCdata},
    {553, "response", kElement, kReal, kCdata},
    {554, "processCoding", kElement, kText, kCdata},
    {555, "mixtureCoding", kElement, kText, kCdata},
    {556, "factorInfo", kElement, kReal, kPcdata},
    {557, "factor", kElement, kReal, kCdata},
    {559, "label", kElement, kText, kPcdata},
    {560, "type", kAttributeName, kText, kPcdata},
    {561, "index", kAttributeName, kInteger, kPcdata},
};

const LinkRow kSettingsLinks[] = {
    {346, 347, kOnce},  // VQXXMLScript: script
    {347, 350, kAny},  // script: scriptLine*
    {347, 354, kAny},  // script: python*
    {350, 356, kAny},  // scriptLine: scriptData*
    {356, 357, kOptional},  // scriptData: responseIndex?
    {356, 359, kOptional},  // scriptData: stringData?
    {356, 360, kOptional},  // scriptData: fileNameData?
    {356, 370, kOptional},  // scriptData: outputFileNameData?
    {356, 369, kOptional},  // scriptData: inputFileNameData?
    {356, 361, kOptional},  // scriptData: fileName?
    {356, 372, kOptional},  // scriptData: outputFileName?
    {356, 371, kOptional},  // scriptData: inputFileName?
    {356, 362, kAny},  // scriptData: codedPoint*
    {356, 363, kAny},  // scriptData: actualPoint*
    {356, 264, kOptional},  // scriptData: modelSelection?
    {356, 254, kOptional},  // scriptData: responseModel?
    {356, 217, kOptional},  // scriptData: response?
    {356, 401, kOptional},  // scriptData: powerAlpha?
    {356, 415, kOptional},  // scriptData: analysisType?
    {356, 490, kOptional},  // scriptData: adjustForCurvature?
    {356, 542, kOptional},  // scriptData: alpha?
    {356, 543, kOptional},  // scriptData: intervalBound?
    {356, 544, kOptional},  // scriptData: confirmationRuns?
    {356, 373, kOptional},  // scriptData: runIndex?
    {356, 374, kOptional},  // scriptData: stdIndex?
    {356, 375, kOptional},  // scriptData: rowStatus?
    {356, 489, kOptional},  // scriptData: useTransformedScale?
    {356, 550, kOptional},  // scriptData: varianceRatio?
    {356, 382, kOptional},  // scriptData: model?
    {356, 257, kOptional},  // scriptData: estimateMethod?
    {363, 367, kAny},  // actualPoint: levelValue*
    {479, 347, kOnce},  // vqx7XmlScript: script
    {481, 480, kOneOrMore},  // preferenceReport: preference+
    {494, 497, kOptional},  // CNDXMLDoc: header?
    {494, 499, kAny},  // CNDXMLDoc: factor*
    {494, 504, kAny},  // CNDXMLDoc: candidate*
    {497, 508, kOptional},  // header: originalFileLocation?
    {497, 495, kOnce},  // header: coding
    {497, 496, kOnce},  // header: noOfCandidates
    {497, 498, kOnce},  // header: noOfFactors
    {499, 501, kOptional},  // factor: high?
    {499, 502, kOptional},  // factor: low?
    {499, 503, kAny},  // factor: level*
    {504, 506, kOneOrMore},  // candidate: facValue+
    {518, 519, kOptional},  // VQXPreferenceDoc: misc?
    {518, 534, kOptional},  // VQXPreferenceDoc: reports?
    {518, 535, kOptional},  // VQXPreferenceDoc: test?
    {518, 520, kOptional},  // VQXPreferenceDoc: mathDisplay?
    {518, 521, kOptional},  // VQXPreferenceDoc: mathAnalysis?
    {518, 522, kOptional},  // VQXPreferenceDoc: reml?
    {518, 528, kOptional},  // VQXPreferenceDoc: evaluation?
    {518, 529, kOptional},  // VQXPreferenceDoc: optimization?
    {518, 530, kOptional},  // VQXPreferenceDoc: optimal?
    {518, 523, kOptional},  // VQXPreferenceDoc: allGraphs?
    {518, 524, kOptional},  // VQXPreferenceDoc: xyGraphs?
    {518, 525, kOptional},  // VQXPreferenceDoc: surfaceGraphs?
    {518, 526, kOptional},  // VQXPreferenceDoc: font?
    {518, 527, kOptional},  // VQXPreferenceDoc: color?
    {518, 531, kOptional},  // VQXPreferenceDoc: browser?
    {518, 533, kOptional},  // VQXPreferenceDoc: help?
    {518, 532, kOptional},  // VQXPreferenceDoc: varTran?
    {518, 537, kOptional},  // VQXPreferenceDoc: graphColumnMatrix?
    {518, 536, kOptional},  // VQXPreferenceDoc: customerData?
    {545, 546, kOptional},  // VQXSimulation: password?
    {545, 547, kOptional},  // VQXSimulation: wait?
    {545, 554, kOptional},  // VQXSimulation: processCoding?
    {545, 555, kOptional},  // VQXSimulation: mixtureCoding?
    {545, 548, kOnce},  // VQXSimulation: equation
    {545, 549, kOnce},  // VQXSimulation: stdDev
    {545, 550, kOptional},  // VQXSimulation: varianceRatio?
    {545, 551, kOptional},  // VQXSimulation: sigDig?
    {545, 502, kOptional},  // VQXSimulation: low?
    {545, 501, kOptional},  // VQXSimulation: high?
    {545, 259, kOptional},  // VQXSimulation: transform?
    {545, 552, kAny},  // VQXSimulation: run*
    {545, 553, kOptional},  // VQXSimulation: response?
    {545, 556, kOptional},  // VQXSimulation: factorInfo?
    {556, 557, kOptional},  // factorInfo: factor?
    {556, 559, kAny},  // factorInfo: label*
};

const OmissionRow kSettingsOmissions[] = {
    {356, 264, 12},  // scriptData: modelSelection
    {356, 264, 13},  // scriptData: modelSelection
    {356, 254, 12},  // scriptData: responseModel
    {356, 217, 12},  // scriptData: response
};

const AttributeRow kSettingsAttributes[] = {
    {346, 140, kImplied, "", ""},  // VQXXMLScript name
    {346, 141, kImplied, "", ""},  // VQXXMLScript creator
    {346, 142, kImplied, "", ""},  // VQXXMLScript version
    {347, 348, kNoPresence, "OFF", "ON | OFF"},  // script status
    {347, 349, kImplied, "", ""},  // script logFile
    {347, 487, kImplied, "", ""},  // script exitOnFinish
    {347, 488, kImplied, "", ""},  // script stopOnError
    {350, 351, kRequired, "", ""},  // scriptLine command
    {350, 352, kImplied, "", ""},  // scriptLine integerArg
    {350, 353, kImplied, "", ""},  // scriptLine stringArg
    {480, Item(2048), kImplied, "", ""},  // preference name
    {480, Item(2049), kImplied, "", ""},  // preference area
    {480, 539, kImplied, "", ""},  // preference key
    {499, 507, kRequired, "", ""},  // factor id
    {499, 500, kRequired, "", ""},  // factor type
    {504, 505, kRequired, "", ""},  // candidate id
    {552, 236, kRequired, "", ""},  // run stdNo
    {553, 219, kImplied, "", ""},  // response name
    {553, 220, kImplied, "", ""},  // response unit
    {557, 182, kImplied, "", ""},  // factor type
    {557, 190, kImplied, "", ""},  // factor noOfLevels
    {559, 560, kRequired, "", ""},  // label type
    {559, 561, kImplied, "", ""},  // label index
};
// clang-format on

// The group element ids with the groups-table position that names each, in
// filling order; positions 7, 15, 21 and 22 have no element.
constexpr std::pair<int, int> kPreferenceGroupElements[] = {
    {519, 0},  {520, 1},  {521, 2},  {522, 3},  {523, 4},  {524, 5},  {525, 6},  {526, 8},  {527, 9}, {528, 10},
    {529, 11}, {530, 12}, {531, 13}, {532, 14}, {533, 16}, {534, 17}, {537, 18}, {535, 19}, {536, 20}};

constexpr int kPreferenceElement = 480;
constexpr int kPreferencesDocumentType = 18;

void DefinePreferenceGroups(OoXmlVocabulary& vocabulary, std::span<const OoPreferenceGroup> groups) {
  for (const auto& [id, position] : kPreferenceGroupElements) {
    OoXmlElementDef& group = *vocabulary
                                  .InsertElement(id, OoXmlElementDef(GetPreferenceGroupNameChecked(groups, position),
                                                                     kElement, kText, kPcdata))
                                  .first;
    if (!vocabulary.HoldsStructure()) continue;
    group.AddChild(kPreferenceElement, kOneOrMore);
    // The Preferences DTD declares preference once, under misc.
    if (id != 519) group.OmitChild(kPreferenceElement, kPreferencesDocumentType);
  }
}

void DefineScriptsAndSettings(OoXmlVocabulary& vocabulary, std::span<const OoPreferenceGroup> groups) {
  InsertEntries(vocabulary, kSettingsEntries);
  DefinePreferenceGroups(vocabulary, groups);
  for (int item : {2048, 2049})
    vocabulary.InsertElement(Item(item),
                             OoXmlElementDef(vocabulary.GetDataItemTag(item), kAttributeName, kText, kCdata));
  AddLinks(vocabulary, kSettingsLinks);
  OmitLinks(vocabulary, kSettingsOmissions);
  AddAttributes(vocabulary, kSettingsAttributes);
}

void DefineDesignDocument(OoXmlVocabulary& vocabulary) {
  InsertEntries(vocabulary, kDesignEntries);
  AddLinks(vocabulary, kDesignLinks);

  const std::string designTypes = JoinDesignTypeCodes();
  const std::string columnKinds = JoinColumnKindKeywords();
  // clang-format off
  const AttributeRow attributes[] = {
      {139, 140, kImplied, "", ""},  // VQXXMLDoc name
      {139, 141, kImplied, "", ""},  // VQXXMLDoc creator
      {139, 142, kImplied, "", ""},  // VQXXMLDoc version
      {143, 144, kNoPresence, "ResponseSurface", kStudyTypeValues},  // designInfo studyType
      {143, 145, kNoPresence, "Randomized", kStudySubTypeValues},  // designInfo studySubType
      {143, 146, kNoPresence, "Dummy", designTypes.c_str()},  // designInfo designType
      {143, 147, kImplied, "", ""},  // designInfo noOfRuns
      {143, 148, kRequired, "", ""},  // designInfo noOfFactors
      {143, 150, kRequired, "", ""},  // designInfo noOfResponses
      {153, 343, kRequired, "", kMixtureIds},  // mixtureInfo id
      {153, 342, kRequired, "", ""},  // mixtureInfo noOfFactors
      {153, 154, kRequired, "", ""},  // mixtureInfo mixTotal
      {153, 155, kImplied, "", ""},  // mixtureInfo mixUnit
      {153, 156, kImplied, "", ""},  // mixtureInfo slack
      {157, 158, kNoPresence, "false", kTrueFalse},  // groupInfo ignored
      {159, 160, kNoPresence, "false", kTrueFalse},  // blockInfo ignored
      {161, 162, kRequired, "", ""},  // block code
      {161, 163, kRequired, "", ""},  // block name
      {168, 169, kNoPresence, "Actual", kFacCodingPrefValues},  // factorInfo facCodingPref
      {168, 170, kNoPresence, "Actual", kCompCodingPrefValues},  // factorInfo compCodingPref
      {171, 179, kRequired, "", ""},  // factor id
      {171, 180, kImplied, "", ""},  // factor name
      {171, 181, kImplied, "", ""},  // factor unit
      {171, 183, kImplied, "false", kTrueFalse},  // factor ignored
      {171, 182, kImplied, "", kFactorTypes},  // factor type
      {171, 410, kImplied, "", ""},  // factor changes
      {175, 178, kImplied, "", ""},  // column id
      {175, 177, kNoPresence, "unknown", columnKinds.c_str()},  // column type
      {184, 185, kImplied, "", ""},  // numeric format
      {184, 186, kImplied, "", ""},  // numeric low
      {184, 187, kImplied, "", ""},  // numeric high
      {184, 188, kImplied, "", ""},  // numeric stdDev
      {189, 190, kImplied, "", ""},  // categoric noOfLevels
      {189, 194, kNoPresence, "Nominal", kContrastsValues},  // categoric contrasts
      {191, 192, kImplied, "", ""},  // level code
      {191, 193, kImplied, "", ""},  // level name
      {196, 185, kImplied, "", ""},  // mixture format
      {196, 186, kImplied, "", ""},  // mixture low
      {196, 187, kImplied, "", ""},  // mixture high
      {196, 200, kImplied, "", ""},  // mixture bound
      {196, 188, kImplied, "", ""},  // mixture stdDev
      {203, 204, kRequired, "", ""},  // constraint id
      {203, 205, kNoPresence, "Inequality", kConstraintTypes},  // constraint type
      {203, 206, kNoPresence, "Missing", ""},  // constraint lowLimit
      {203, 207, kNoPresence, "Missing", ""},  // constraint highLimit
      {209, 210, kRequired, "", ""},  // coTerm id
      {217, 218, kRequired, "", ""},  // response id
      {217, 219, kImplied, "", ""},  // response name
      {217, 220, kImplied, "", ""},  // response unit
      {217, 221, kNoPresence, "Normal", kResponseKinds},  // response type
      {217, 222, kImplied, "", ""},  // response modelBase
      {217, 223, kImplied, "", ""},  // response stdDevSource
      {217, 224, kImplied, "", ""},  // response stdDev
      {217, 225, kImplied, "", ""},  // response format
      {217, 402, kImplied, "", ""},  // response delta
      {217, 403, kImplied, "", ""},  // response sigma
      {217, 404, kImplied, "", ""},  // response propSamplesPerRun
      {217, 405, kImplied, "", ""},  // response propDelta
      {217, 406, kImplied, "", ""},  // response propGrandMean
      {217, 407, kImplied, "", ""},  // response propRunVarPerc
      {217, 408, kImplied, "Continuous", kResponseTypeValues},  // response ResponseType
      {227, 228, kRequired, "", ""},  // designModel terms
      {229, 230, kRequired, "", ""},  // designTerm id
      {229, 275, kImplied, "", ""},  // designTerm userAdded
      {229, 231, kRequired, "", ""},  // designTerm coef
      {229, 232, kRequired, "", ""},  // designTerm term
      {233, 236, kRequired, "", ""},  // run stdNo
      {233, 237, kRequired, "", ""},  // run dsnId
      {233, 238, kImplied, "", ""},  // run runNo
      {233, 239, kImplied, "", ""},  // run runName
      {233, 240, kImplied, "", ""},  // run blockNo
      {233, 241, kImplied, "", ""},  // run blockName
      {233, 242, kImplied, "", ""},  // run pointId
      {233, 243, kImplied, "", ""},  // run pointName
      {233, 244, kImplied, "", ""},  // run buildPointId
      {233, 245, kImplied, "", ""},  // run buildPointName
      {233, 246, kImplied, "", ""},  // run note
      {233, 247, kNoPresence, "Normal", kRowStatusValues},  // run rowStatus
      {233, 540, kImplied, "", ""},  // run groupId
      {233, 541, kImplied, "", ""},  // run subgroupId
      {234, 249, kImplied, "", ""},  // facCoded id
      {235, 249, kImplied, "", ""},  // facActual id
      {250, 251, kImplied, "", ""},  // resVal id
      {250, 252, kImplied, "", ""},  // resVal ignored
      {253, 270, kNoPresence, "Polynomial", kModelTypeValues},  // compModel modelType
      {253, 271, kImplied, "", ""},  // compModel slack
      {253, 272, kNoPresence, "false", kTrueFalse},  // compModel hierarchicalActual
      {253, 273, kNoPresence, "CodedCalc", kCalcTypeValues},  // compModel calcType
      {253, 274, kRequired, "", ""},  // compModel terms
      {254, 251, kRequired, "", ""},  // responseModel id
      {254, 257, kImplied, "REML", kEstimateMethodValues},  // responseModel estimateMethod
      {254, 258, kImplied, "SS", kEstimatePValMethodValues},  // responseModel estimatePValMethod
      {259, 263, kRequired, "", ""},  // transform id
      {259, 261, kRequired, "", ""},  // transform name
      {262, 263, kRequired, "", ""},  // arg id
      {264, 265, kNoPresence, "Linear", kBaseModelValues},  // modelSelection baseModel
      {264, 266, kRequired, "", kSelectionMethodValues},  // modelSelection selectionMethod
      {264, 268, kImplied, "", ""},  // modelSelection alphaIn
      {264, 269, kImplied, "", ""},  // modelSelection alphaOut
      {264, 270, kImplied, "", kModelTypeValues},  // modelSelection modelType
      {264, 271, kImplied, "", ""},  // modelSelection slack
      {264, 273, kImplied, "", kSelectionCalcTypes},  // modelSelection calcType
      {264, 274, kImplied, "", ""},  // modelSelection terms
      {264, 275, kImplied, "", ""},  // modelSelection userAdded
      {276, 277, kRequired, "", ""},  // equationTerm id
      {276, 275, kImplied, "", ""},  // equationTerm userAdded
      {276, 278, kRequired, "", ""},  // equationTerm coef
      {276, 279, kRequired, "", ""},  // equationTerm term
      {280, 281, kRequired, "", ""},  // optimization models
      {280, 282, kNoPresence, "Lower", kBoundValues},  // optimization bound
      {283, 284, kRequired, "", kModTypeValues},  // criteria modType
      {283, 285, kRequired, "", ""},  // criteria id
      {283, 286, kRequired, "", kGoalValues},  // criteria goal
      {283, 287, kRequired, "", kCriterionTypes},  // criteria type
      {283, 288, kImplied, "", ""},  // criteria target
      {283, 289, kImplied, "0", kHideOnReportValues},  // criteria hideOnReport
      {283, 290, kImplied, "", ""},  // criteria limitLow
      {283, 291, kImplied, "", ""},  // criteria limitHigh
      {283, 292, kImplied, "", ""},  // criteria weightLow
      {283, 293, kImplied, "", ""},  // criteria weightHigh
      {283, 294, kImplied, "Missing", ""},  // criteria overlayLow
      {283, 295, kImplied, "Missing", ""},  // criteria overlayHigh
      {283, 296, kNoPresence, "3", kImportanceValues},  // criteria importance
      {283, 297, kRequired, "", kCodingValues},  // criteria coding
      {283, 298, kRequired, "", kScaleValues},  // criteria scale
      {283, 306, kImplied, "", ""},  // criteria CpkLimitLow
      {283, 307, kImplied, "", ""},  // criteria CpkLimitHigh
      {283, 300, kImplied, "", kTrueFalse},  // criteria restrictDiscrete
      {302, 299, kRequired, "", kCapitalTrueFalse},  // interval useInterval
      {302, 301, kRequired, "", kCapitalTrueFalse},  // interval showInterval
      {302, 303, kRequired, "", kIntervalTypes},  // interval type
      {308, 311, kNoPresence, "0", ""},  // buildInfo noOfCenterPoints
      {308, 309, kImplied, "", ""},  // buildInfo noOfFullFactors
      {308, 310, kImplied, "", ""},  // buildInfo noOfBaseFactors
      {308, 313, kImplied, "", ""},  // buildInfo baseFactors
      {308, 312, kNoPresence, "1", ""},  // buildInfo noOfFactorialReps
      {308, 329, kImplied, "", ""},  // buildInfo noOfAxialReplicates
      {308, 332, kImplied, "", ""},  // buildInfo noOfCtrPerAxialBlk
      {308, 326, kImplied, "", ""},  // buildInfo noOfReplicates
      {308, 325, kImplied, "", ""},  // buildInfo noOfLackOfFit
      {308, 340, kImplied, "", kTrueFalse},  // buildInfo forceCategoricBalance
      {308, 331, kImplied, "", kAlphaTypeValues},  // buildInfo alphaType
      {308, 328, kImplied, "", ""},  // buildInfo alpha
      {308, 330, kImplied, "", kCCDTypeValues},  // buildInfo CCDType
      {308, 337, kImplied, "", ""},  // buildInfo rows
      {308, 323, kImplied, "", kTrueFalse},  // buildInfo extraMinResIVRuns
      {308, 327, kImplied, "", kTrueFalse},  // buildInfo coordinateExchange
      {308, 482, kImplied, "", kTrueFalse},  // buildInfo pointExchange
      {308, 333, kImplied, "", kTrueFalse},  // buildInfo augmentDesign
      {308, 334, kImplied, "", kTrueFalse},  // buildInfo includeAxialCB
      {308, 335, kImplied, "", kTrueFalse},  // buildInfo includeCentroids
      {308, 324, kImplied, "", kProcessOrderValues},  // buildInfo processOrder
      {308, 344, kImplied, "", kMixOrderValues},  // buildInfo mixOrder
      {308, 345, kImplied, "", kMixOrderValues},  // buildInfo mix2Order
      {308, 414, kImplied, "", ""},  // buildInfo noOfModelPoints
      {308, 416, kImplied, "", kOptimalityValues},  // buildInfo optimality
      {308, 483, kImplied, "", ""},  // buildInfo candMethodUsed
      {308, 485, kImplied, "", ""},  // buildInfo modelPointTypeUsed
      {308, 486, kImplied, "0", ""},  // buildInfo failedAttempts
      {308, 484, kImplied, "0", ""},  // buildInfo buildTime
      {308, 515, kImplied, "0", ""},  // buildInfo runCount
      {308, 149, kImplied, "0", ""},  // buildInfo blockCount
      {308, 516, kImplied, "0", ""},  // buildInfo wpFactors
      {308, 517, kImplied, "0", ""},  // buildInfo wpFullFactors
      {308, 512, kImplied, "1", ""},  // buildInfo noOfGroups
      {308, 513, kImplied, "1", ""},  // buildInfo noOfSubgroups
      {308, 514, kImplied, "0", ""},  // buildInfo noOfCenterGroups
      {308, 627, kImplied, "1", ""},  // buildInfo varianceRatio
      {314, 315, kImplied, "", ""},  // factorGenerator factor
      {314, 316, kImplied, "", ""},  // factorGenerator generator
      {317, 318, kImplied, "", ""},  // blockGenerator block
      {317, 319, kImplied, "", ""},  // blockGenerator generator
      {320, 321, kImplied, "", ""},  // groupGenerator group
      {320, 322, kImplied, "", ""},  // groupGenerator generator
      {338, 339, kRequired, "", ""},  // candidatePoint pointType
      {338, 491, kRequired, "", ""},  // candidatePoint factorSpace
      {431, 432, kRequired, "", kDimensionValues},  // axis dimension
      {431, 433, kNoPresence, "", ""},  // axis name
      {431, 434, kNoPresence, "", ""},  // axis index
      {431, 435, kNoPresence, "", kTrueFalse},  // axis transformed
      {436, 437, kRequired, "", ""},  // graph method
      {436, 438, kRequired, "", ""},  // graph allResponses
      {476, 477, kRequired, "", kErrorTypeValues},  // delta errorType
      {478, 140, kImplied, "", ""},  // vqx7XmlDoc name
      {478, 141, kImplied, "", ""},  // vqx7XmlDoc creator
      {478, 142, kImplied, "", ""},  // vqx7XmlDoc version
      {562, 563, kRequired, "", ""},  // graphArea name
      {562, 564, kImplied, "", ""},  // graphArea index
      {565, 566, kRequired, "", ""},  // axis type
      {565, 567, kImplied, "", ""},  // axis index
      {565, 568, kImplied, "", ""},  // axis transformed
      {573, 574, kImplied, "", ""},  // gradient type
      {573, 575, kImplied, "", ""},  // gradient index
      {573, 576, kImplied, "", ""},  // gradient transformed
      {579, 581, kImplied, "", ""},  // colorBy index
      {579, 580, kImplied, "", ""},  // colorBy type
      {583, 584, kRequired, "", ""},  // axis index
      {585, 586, kRequired, "", ""},  // contours mode
      {585, 587, kImplied, "", ""},  // contours start
      {585, 588, kImplied, "", ""},  // contours step
      {585, 589, kImplied, "", ""},  // contours numLevels
      {585, 566, kRequired, "", ""},  // contours type
      {585, 567, kImplied, "", ""},  // contours index
      {585, 568, kImplied, "", ""},  // contours transformed
      {591, 592, kImplied, "", ""},  // contourLevel intervalType
      {593, 594, kRequired, "", ""},  // flag size
      {593, 595, kRequired, "", ""},  // flag smallSize
      {593, 596, kRequired, "", ""},  // flag type
      {593, 597, kRequired, "", ""},  // flag Response
      {593, 598, kRequired, "", ""},  // flag CILow
      {593, 599, kRequired, "", ""},  // flag CIHigh
      {593, 600, kRequired, "", ""},  // flag PILow
      {593, 601, kRequired, "", ""},  // flag PIHigh
      {593, 602, kRequired, "", ""},  // flag TILow
      {593, 603, kRequired, "", ""},  // flag TIHigh
      {593, 604, kRequired, "", ""},  // flag SEMean
      {593, 605, kRequired, "", ""},  // flag SEPred
      {593, 606, kRequired, "", ""},  // flag Factor1
      {593, 607, kRequired, "", ""},  // flag Factor2
      {593, 608, kRequired, "", ""},  // flag Factor3
      {593, 609, kRequired, "", ""},  // flag Moved
      {593, 618, kRequired, "", ""},  // flag Default
  };
  // clang-format on
  AddAttributes(vocabulary, attributes);
}

}  // namespace

void OoXmlVocabulary::DefineDocumentElements(std::span<const OoPreferenceGroup> preferenceGroups) {
  DefineDesignDocument(*this);
  DefineScriptsAndSettings(*this, preferenceGroups);
}
