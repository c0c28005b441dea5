#pragma once
// The XML vocabulary ids of the script documents: the script files, the
// script element of a design document and the argument documents of the
// commands. The names themselves come only from the vocabulary (GetXmlName).

namespace script_xml {

// Script files and the script element.
inline constexpr int kScriptRoot = 346;       // VQXXMLScript
inline constexpr int kScript = 347;           // script
inline constexpr int kStatus = 348;           // status
inline constexpr int kLogFile = 349;          // logFile
inline constexpr int kScriptLine = 350;       // scriptLine
inline constexpr int kCommand = 351;          // command
inline constexpr int kIntegerArg = 352;       // integerArg
inline constexpr int kStringArg = 353;        // stringArg
inline constexpr int kPython = 354;           // python
inline constexpr int kOlderScriptRoot = 479;  // vqx7XmlScript
inline constexpr int kExitOnFinish = 487;     // exitOnFinish
inline constexpr int kStopOnError = 488;      // stopOnError

// Argument documents.
inline constexpr int kArgList = 355;             // VQXXMLCmdArgList
inline constexpr int kScriptData = 356;          // scriptData
inline constexpr int kResponseIndex = 357;       // responseIndex
inline constexpr int kStringData = 359;          // stringData
inline constexpr int kFileNameData = 360;        // fileNameData
inline constexpr int kFileName = 361;            // fileName
inline constexpr int kCodedPoint = 362;          // codedPoint
inline constexpr int kActualPoint = 363;         // actualPoint
inline constexpr int kRealValue = 365;           // realValue
inline constexpr int kCodedValue = 366;          // codedValue
inline constexpr int kLevelValue = 367;          // levelValue
inline constexpr int kInputFileNameData = 369;   // inputFileNameData
inline constexpr int kOutputFileNameData = 370;  // outputFileNameData
inline constexpr int kInputFileName = 371;       // inputFileName
inline constexpr int kOutputFileName = 372;      // outputFileName
inline constexpr int kRunIndex = 373;            // runIndex
inline constexpr int kStdIndex = 374;            // stdIndex
inline constexpr int kRowStatus = 375;           // rowStatus
inline constexpr int kSolutionIndex = 376;       // solutionIndex
inline constexpr int kFilter = 377;              // filter
inline constexpr int kFilterKey = 378;           // key
inline constexpr int kFilterOperator = 379;      // operator
inline constexpr int kFilterValue = 380;         // value
inline constexpr int kFilterIndex = 381;         // index
inline constexpr int kModel = 382;               // model
inline constexpr int kPowerAlpha = 401;          // powerAlpha
inline constexpr int kAnalysisType = 415;        // analysisType
inline constexpr int kGraph = 436;               // graph
inline constexpr int kUseTransformedScale = 489;
inline constexpr int kAdjustForCurvature = 490;
inline constexpr int kAlertOnSuccess = 493;
inline constexpr int kAlpha = 542;
inline constexpr int kIntervalBound = 543;
inline constexpr int kConfirmationRuns = 544;
inline constexpr int kSimulation = 545;        // VQXSimulation
inline constexpr int kVarianceRatioArg = 550;  // varianceRatio
inline constexpr int kGraphArea = 562;
inline constexpr int kEstimateMethod = 257;
inline constexpr int kModelSelection = 264;
inline constexpr int kResponse = 217;
inline constexpr int kCriteria = 283;

// Attributes of modelSelection.
inline constexpr int kBaseModel = 265;
inline constexpr int kSelectionMethod = 266;
inline constexpr int kSelectionCriteria = 267;
inline constexpr int kAlphaIn = 268;
inline constexpr int kAlphaOut = 269;
inline constexpr int kModelType = 270;
inline constexpr int kCalcType = 273;

// Attributes of criteria.
inline constexpr int kCriterionModType = 284;
inline constexpr int kCriterionId = 285;
inline constexpr int kCriterionGoal = 286;
inline constexpr int kCriterionType = 287;
inline constexpr int kCriterionTarget = 288;
inline constexpr int kCriterionLimitLow = 290;
inline constexpr int kCriterionLimitHigh = 291;
inline constexpr int kCriterionWeightLow = 292;
inline constexpr int kCriterionWeightHigh = 293;
inline constexpr int kCriterionOverlayLow = 294;
inline constexpr int kCriterionOverlayHigh = 295;
inline constexpr int kCriterionImportance = 296;
inline constexpr int kCriterionCoding = 297;
inline constexpr int kCriterionScale = 298;

// Attributes of response.
inline constexpr int kResponseId = 218;
inline constexpr int kDelta = 402;
inline constexpr int kSigma = 403;
inline constexpr int kPropSamplesPerRun = 404;
inline constexpr int kPropDelta = 405;
inline constexpr int kPropGrandMean = 406;
inline constexpr int kPropRunVarPerc = 407;
inline constexpr int kResponseType = 408;

// The argument element of a command that takes none.
inline constexpr int kNoElement = 10244;

}  // namespace script_xml
