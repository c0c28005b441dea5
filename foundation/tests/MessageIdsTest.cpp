/*
 * Checks the named message ids against the catalogue by way of a hand-kept table that pairs each
 * name with the opening words of its message. One test follows an id to its row and compares the
 * opening, one rejects two names with the same id, and one reads the header as text to compare its
 * set of names with the table's. They depend on each other: the opening test covers just the names
 * listed, and the header test is what shows that none was left out. A new id therefore needs a
 * header line and a table row.
 */
#include "foundation/text/MessageIds.h"

#include "foundation/text/MessageCatalogue.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Ties a constant to the words its message must begin with. All three tests walk the table of
// these entries from start to end, and none relies on its order; the order merely decides which of
// two clashing names is reported as the first holder of an id.
struct NamedMessage {
  int id;
  // Spelled exactly as the constant, because the header test compares it with names cut out of the
  // header's text, and the failure messages print it.
  const char* name;
  // Raw catalogue characters, so a conversion is written as it stands in the row: "%s" here means
  // a percent sign and an s, not an argument. It has to be non-empty, since an empty opening would
  // match whatever row the id points to. A change to the start of a message's text needs the same
  // change here.
  const char* opening;  // how the catalogue row's text must start
};

// The first use of the argument gives the id's value, the second, with #, its spelling, so the two
// cannot drift apart: MESSAGE_ROW(kMsgNoString, "No String") becomes { kMsgNoString,
// "kMsgNoString", "No String" }. Renaming or removing a constant in the header stops this table
// from compiling until its row follows. The macro is undefined again right after the table.
#define MESSAGE_ROW(constant, opening) \
  NamedMessage { constant, #constant, opening }

// Every name in MessageIds.h with the opening words of its message, copied
// from the message texts themselves (not from the ids).  Each opening is long
// enough that no other row starts with it, except kMsgPlainText and
// kMsgMissingResponseValues, whose whole text is "%s".
const std::vector<NamedMessage> kNamedMessages = {
    MESSAGE_ROW(kMsgNoString, "No String"),
    MESSAGE_ROW(kMsgNoDataToAnalyze, "Could not analyze because the response column and/or a factor"),
    MESSAGE_ROW(kMsgCodingNeedsScheffe, "Switching to Scheffe model. The current mixture model"),
    MESSAGE_ROW(kMsgAskActualCoding, "Choosing Actual coding for the analysis is not generally"),
    MESSAGE_ROW(kMsgStdDevWithTransformChosen, "A standard deviation has been entered for this"),
    MESSAGE_ROW(kMsgSystemError, "Could not complete your request because"),
    MESSAGE_ROW(kMsgArcSinSqrtRange, "Could not apply the ArcSine Square Root"),
    MESSAGE_ROW(kMsgInverseMixedSigns, "Could not apply this transformation because the response values must be"),
    MESSAGE_ROW(kMsgTransformNonPositive, "Could not apply the %s transformation because some"),
    MESSAGE_ROW(kMsgMinimumMissing, "Minimum value missing for factor/component"),
    MESSAGE_ROW(kMsgMaximumMissing, "Maximum value missing for factor/component"),
    MESSAGE_ROW(kMsgComponentMinimumNegative, "Minimum value for component %s cannot be"),
    MESSAGE_ROW(kMsgMinimumNotBelowMaximum, "Minimum value for factor/component %s must"),
    MESSAGE_ROW(kMsgLowerBoundsReachTotal, "The sum of the component lower bounds equals"),
    MESSAGE_ROW(kMsgTotalReachesUpperBounds, "The total equals or exceeds the sum of the"),
    MESSAGE_ROW(kMsgRangesWillBeAdjusted, "Ranges will be adjusted to meet constraints.\n%s"),
    MESSAGE_ROW(kMsgMixtureNotSimplex, "Because of the particular bounds you have"),
    MESSAGE_ROW(kMsgPowerLambdaOutOfRange, "For the power transform, the exponent Lambda ="),
    MESSAGE_ROW(kMsgDesignModelAliased, "%s Model is aliased! You will have %hd valid design"),
    MESSAGE_ROW(kMsgConstraintHighNotAboveLow, "The upper limit must be greater than the lower limit."),
    MESSAGE_ROW(kMsgMinimumNotNumber, "Minimum for %s must be a number."),
    MESSAGE_ROW(kMsgMaximumNotNumber, "Maximum for %s must be a number."),
    MESSAGE_ROW(kMsgRemovingCodedIntercept, "You are removing the intercept from the coded model."),
    MESSAGE_ROW(kMsgEmptyModelChosen, "You have chosen a Model that is empty!"),
    MESSAGE_ROW(kMsgLogitLowerLimit, "For this logit transformation, the lower limit"),
    MESSAGE_ROW(kMsgLogitUpperLimit, "For this logit transformation, the upper limit"),
    MESSAGE_ROW(kMsgTransformConstantBelowZero, "Could not apply the %s transformation because the smallest"),
    MESSAGE_ROW(kMsgFactorCountOutOfRange, "Number of factors must be in the range of"),
    MESSAGE_ROW(kMsgValueNotNumeric, "Value must be numeric."),
    MESSAGE_ROW(kMsgValueOutOfRange, "Value [%d] is outside valid range [%d .."),
    MESSAGE_ROW(kMsgRealValueOutOfRange, "Value [%g] is outside valid range [%g .."),
    MESSAGE_ROW(kMsgAxisNotValid, "You must enter an axis. Valid axes for this"),
    MESSAGE_ROW(kMsgOptimizationWeightRange, "Optimization Weight must be in the range"),
    MESSAGE_ROW(kMsgTransformInvalidValue, "Cannot accept value.\nIt is invalid because"),
    MESSAGE_ROW(kMsgUpperLimitRequired, "Upper limit must be set to some value"),
    MESSAGE_ROW(kMsgLowerLimitRequired, "Lower limit must be set to some value"),
    MESSAGE_ROW(kMsgGraphicalAllCategoric, "Cannot do graphical optimization if all factors"),
    MESSAGE_ROW(kMsgAnalyzeBeforeOptimization, "You must analyze a response before using %s"),
    MESSAGE_ROW(kMsgGraphicalTooFewFactors, "You must have at least 3 mixture components\nor at least 2"),
    MESSAGE_ROW(kMsgNo3DForAllResponses, "3D graphs for All Responses are not available."),
    MESSAGE_ROW(kMsgTargetBetweenLimits, "The target goal must be between the lower limit"),
    MESSAGE_ROW(kMsgComponentTargetConstraints, "The target value for component %s does not meet"),
    MESSAGE_ROW(kMsgAllFactorsConstant, "Cannot create %s when all factors/components"),
    MESSAGE_ROW(kMsgValueTooSmall, "Value [%g] is too small. It must be larger than %g."),
    MESSAGE_ROW(kMsgValueTooLarge, "Value [%g] is too large. It must be smaller than %g."),
    MESSAGE_ROW(kMsgNoFactors, "Cannot create %s when there are no factors."),
    MESSAGE_ROW(kMsgFeaturesNotSupported, "The following features are not supported in the %s format"),
    MESSAGE_ROW(kMsgFactorOutOfRange, "Value [%g] is outside valid range [%g .. %g] for"),
    MESSAGE_ROW(kMsgSimulationFactorCount, "This simulation requires %d factors while the design has"),
    MESSAGE_ROW(kMsgUpperNotAboveLower, "The upper limit must be greater than the lower"),
    MESSAGE_ROW(kMsgComponentSumNotTotal, "For this mixture experiment, the component"),
    MESSAGE_ROW(kMsgCandidatesInadequate, "The candidate point set is inadequate for the selected model."),
    MESSAGE_ROW(kMsgReplicatesRefused, "Requested replicates cannot be added to"),
    MESSAGE_ROW(kMsgCombineDestinationNotSource, "Destination must be one of the source"),
    MESSAGE_ROW(kMsgCombineNeedsTwoSources, "More than one source component must be"),
    MESSAGE_ROW(kMsgCombineAllComponents, "Cannot combine all components."),
    MESSAGE_ROW(kMsgConfirmCombineWithConstraints, "This design has Multiple Linear Constraints."),
    MESSAGE_ROW(kMsgCodedValueOutOfRange, "Value [%.2f] is outside valid range for"),
    MESSAGE_ROW(kMsgAlphaInAboveAlphaOut, "Alpha In must be less than or equal to Alpha Out."),
    MESSAGE_ROW(kMsgPasteValuesRefused, "Not all values pasted were valid.\nThere"),
    MESSAGE_ROW(kMsgPasteShapeMismatch, "Could not paste %dR x %dC table into %dR"),
    MESSAGE_ROW(kMsgRunBreaksConstraint, "Run %d does not meet design constraint %hd."),
    MESSAGE_ROW(kMsgBadConstraintTerm, "Bad constraint: Couldn't parse term '%s'."),
    MESSAGE_ROW(kMsgComponentMaximumAboveTotal, "Maximum value for component %s greater than"),
    MESSAGE_ROW(kMsgPlainText, "%s"),
    MESSAGE_ROW(kMsgCoxNeedsRealCoding, "Switching the current mixture coding for Analysis"),
    MESSAGE_ROW(kMsgLowEqualsHigh, "Low value for factor %s must be different"),
    MESSAGE_ROW(kMsgApproximateAlphas, "%d points were found that were neither center points"),
    MESSAGE_ROW(kMsgConstraintLimitNotNumeric, "For constraints, the value for the %s limit"),
    MESSAGE_ROW(kMsgSimulationIncomplete, "Could not generate simulated response values"),
    MESSAGE_ROW(kMsgFactorialToPolynomial, "Changing a response from Factorial to Polynomial"),
    MESSAGE_ROW(kMsgPolynomialToFactorial, "Changing a response from Polynomial to Factorial"),
    MESSAGE_ROW(kMsgSimulationFileUnreadable, "Can't read this simulation file, %s."),
    MESSAGE_ROW(kMsgNoProcessOrCategoricFactor, "There must be at least 1 process or 1 categoric factor"),
    MESSAGE_ROW(kMsgInversePowersInActual, "For a model term list with inverse powers,"),
    MESSAGE_ROW(kMsgPositiveConstantAdded, "For factor %s, a positive constant of %s"),
    MESSAGE_ROW(kMsgInvalidTypedTerm, "Invalid term: The term '%s' involves a factor"),
    MESSAGE_ROW(kMsgCategoricLevelsNotDistinct, "For categoric factor %s, the levels must"),
    MESSAGE_ROW(kMsgCenterPointsOutOfRange, "Center points value is not within limits"),
    MESSAGE_ROW(kMsgFactorInMultiLinearConstraint, "Cannot delete a factor when it is involved"),
    MESSAGE_ROW(kMsgHierarchyCheckOff, "WARNING -- Hierarchy checking has been disabled."),
    MESSAGE_ROW(kMsgMissingResponseValues, "%s"),
    MESSAGE_ROW(kMsgModelNotAnalyzed, "Model not analyzed."),
    MESSAGE_ROW(kMsgSpecifyResponseModel, "Please specify a response model."),
    MESSAGE_ROW(kMsgAugmentationFailed, "Augmentation Failed\n\n%s"),
    MESSAGE_ROW(kMsgPowerLambdaNearZero, "For the power transform, the exponent Lambda is too close"),
    MESSAGE_ROW(kMsgAugmentedModelAliased, "%s %s augmented design model is aliased!"),
    MESSAGE_ROW(kMsgFoldoverCompleted, "Foldover completed.\n\nBe sure to use Design Evaluation"),
    MESSAGE_ROW(kMsgSemifoldNeedsBoth, "You must choose both a factor to fold on"),
    MESSAGE_ROW(kMsgSemifoldSameFactor, "Are you sure you want to use the same factor"),
    MESSAGE_ROW(kMsgCategoricLevelsIgnored, "For categoric factor %s,\nsome of the levels are missing"),
    MESSAGE_ROW(kMsgFewCenterPoints, "There is not enough statistical power to adequately check"),
    MESSAGE_ROW(kMsgTooFewRunsForInteraction, "There are not enough runs in this design to estimate"),
    MESSAGE_ROW(kMsgReplicatesOutOfRange, "Replicates value is not within limits"),
    MESSAGE_ROW(kMsgCCDAlphaOutOfRange, "CCD Alpha value must be in the range"),
    MESSAGE_ROW(kMsgValueNotWithinLimits, "Value is not within limits"),
    MESSAGE_ROW(kMsgModelNotHierarchical, "The model you have selected is not hierarchical!"),
    MESSAGE_ROW(kMsgFieldErrors, "The following fields contain errors:"),
    MESSAGE_ROW(kMsgCannotLoadCannedDesign, "Cannot load canned design for %s."),
    MESSAGE_ROW(kMsgBlockGeneratorsNotUnique, "Block generators do not define a unique contrast."),
    MESSAGE_ROW(kMsgTooManyRows, "Cannot create a design with %u rows. The"),
    MESSAGE_ROW(kMsgModelTooLarge, "The size of the model [%d] chosen for"),
    MESSAGE_ROW(kMsgAugmentedModelChanged, "The design has been augmented."),
    MESSAGE_ROW(kMsgRunsExceedLimits, "The number of runs requested (%d) will"),
    MESSAGE_ROW(kMsgReplicatesLostForBalance, "Replicates may be lost in order to"),
    MESSAGE_ROW(kMsgRemovingLackOfFit, "Removing the lack of fit points may"),
    MESSAGE_ROW(kMsgMustKeepOneRow, "Could not delete row(s).\n\nYou must leave at least one row"),
    MESSAGE_ROW(kMsgConfirmDeleteRows, "Are you sure you want to delete %s?"),
    MESSAGE_ROW(kMsgConfirmDeleteFactor, "Are you sure you want to delete factor %s?"),
    MESSAGE_ROW(kMsgConfirmMakeCategoric, "Changing a numeric factor (one that is continuous rather tha"),
    MESSAGE_ROW(kMsgConfirmMakeNumeric, "Changing a true categoric factor (non-numeric) to numeric ca"),
    MESSAGE_ROW(kMsgConfirmRecodeFactors, "Are you sure you want to reset the coding to be centered aro"),
    MESSAGE_ROW(kMsgConfirmSwitchPseudoCoding, "Are you sure you want to switch to %s coding?"),
    MESSAGE_ROW(kMsgConfirmIgnoreFactors, "Are you sure you want to ignore factors %s to %s?"),
    MESSAGE_ROW(kMsgConfirmDeleteFactors, "Are you sure you want to delete factors %s to %s?"),
    MESSAGE_ROW(kMsgRowMustStayIgnored, "One of the rows, run %d, has failed one or more constraints"),
    MESSAGE_ROW(kMsgConfirmIgnore, "Are you sure you want to ignore %s %s?"),
    MESSAGE_ROW(kMsgReplaceGroups, "Groups are already assigned. Do you want to replace all"),
    MESSAGE_ROW(kMsgLowNotBelowHigh, "Low value for factor %s must be less than"),
    MESSAGE_ROW(kMsgSlackChangeDropsTerms, "When changing the Slack value, the User-defined"),
    MESSAGE_ROW(kMsgUnknownSaveExtension, "Cannot save files with the extension %s."),
    MESSAGE_ROW(kMsgFixedComponentsReachTotal, "The sum of the components set equal to a"),
    MESSAGE_ROW(kMsgRegressionMatrixTooLarge, "The size of the regression matrix [%d] chosen"),
    MESSAGE_ROW(kMsgOnlyOneLevelLeft, "If you delete or ignore these rows you will"),
    MESSAGE_ROW(kMsgFactorAliased, "The factor/component %s is aliased. Cannot"),
    MESSAGE_ROW(kMsgTooManyModelTerms, "The number of potential model terms, %d, for"),
    MESSAGE_ROW(kMsgTermsBeyondLimits, "The number of potential model terms for"),
    MESSAGE_ROW(kMsgDuplicateName, "This design already has a %s. The names"),
    MESSAGE_ROW(kMsgHatMatrixNotFullRank, "%s\n\nThe 'hat' matrix used in leverage calculation"),
    MESSAGE_ROW(kMsgTooManyLevels, "Too many levels in categoric factor"),
    MESSAGE_ROW(kMsgNoDesignRows, "There are no rows in the design.%s"),
    MESSAGE_ROW(kMsgDefaultFactorRanges, "Factor Lows and Highs have not been changed from the default."),
    MESSAGE_ROW(kMsgCandidatePointsFailed, "Can't create candidate based points for"),
    MESSAGE_ROW(kMsgCenterPointsPerBlock, "%sYou will have %ld center points per block"),
    MESSAGE_ROW(kMsgCannotRead, "Can't read %s. %s"),
    MESSAGE_ROW(kMsgCannotWrite, "Can't write to %s. %s"),
    MESSAGE_ROW(kMsgCenterPointsAllCategoric, "Center points not possible.\n\nYou have requested %ld"),
    MESSAGE_ROW(kMsgInconsistentConstraint, "Inconsistent constraint: '%s'.%s"),
    MESSAGE_ROW(kMsgCombinedMeanOrder, "A combined design with a mean order will not be built."),
    MESSAGE_ROW(kMsgTooManyCombinedFactors, "There must be less than %d total mixture components and process"),
    MESSAGE_ROW(kMsgAskUPseudoCoding, "Use U_Pseudo coding?\n\nAdvantage: For the"),
    MESSAGE_ROW(kMsgTooFewVaryingComponents, "There are %d Invariant mixture components."),
    MESSAGE_ROW(kMsgContourValueOutOfLimits, "Value is not within limits. Contour line for %g"),
    MESSAGE_ROW(kMsgAxisOffsetOutOfRange, "Offset from base must be between 0 and 50."),
    MESSAGE_ROW(kMsgOverlaysNotDisplayed, "Unable to display overlays properly."),
    MESSAGE_ROW(kMsgContrastsAdjusted, "Categoric contrasts do not match actual"),
    MESSAGE_ROW(kMsgOnlyOneLevelInData, "The data set only contains one level for"),
    MESSAGE_ROW(kMsgCombineDifferentMixtures, "Cannot combine components from different"),
    MESSAGE_ROW(kMsgCombineEqualityWithOrdinary, "Cannot combine equality components with"),
    MESSAGE_ROW(kMsgCombineWholeMajorComponent, "Cannot combine all components of a major"),
    MESSAGE_ROW(kMsgLevelsNotUniqueNumbers, "Levels for factor %s must be unique numeric"),
    MESSAGE_ROW(kMsgLogitLimitsMissing, "Please enter a lower and upper limit for the logit"),
    MESSAGE_ROW(kMsgSSTypeNotDefault, "The Sum of Squares type [%s] is not the default"),
    MESSAGE_ROW(kMsgCombinedNeedsTwoSets, "There must be at least one set of mixture"),
    MESSAGE_ROW(kMsgInvalidContrasts, "The contrasts for %s are invalid."),
    MESSAGE_ROW(kMsgSingleLevelFactor, "The design has only one level of factor/component %s."),
    MESSAGE_ROW(kMsgAxisEndsOutOfOrder, "%s value for %s must be %s than the %s value"),
    MESSAGE_ROW(kMsgNoLevelsSelected, "There are no levels selected to display on the %s."),
    MESSAGE_ROW(kMsgCategoricLevelsNotNumeric, "To convert to numeric, categoric factor levels"),
    MESSAGE_ROW(kMsgAugmentBlocksDone, "Augment blocks completed."),
    MESSAGE_ROW(kMsgTooManyCenterPoints, "Center points not possible.\n\nYou have requested too"),
    MESSAGE_ROW(kMsgNeedModelPoint, "You must select at least 1 model or lack-of-fit"),
    MESSAGE_ROW(kMsgAnalyzeOnlyDesignModel, "Warning: Selecting \"Analyze only Design Model\" will"),
    MESSAGE_ROW(kMsgTemplateMismatch, "Cannot run simulation. The following design information does not match:"),
    MESSAGE_ROW(kMsgIsEAFactor, "Is E a factor in '%s'?\n\nYes=Interpret"),
    MESSAGE_ROW(kMsgInvalidCandidatePoints, "Found %d invalid candidate points. There"),
    MESSAGE_ROW(kMsgUnbuildableDesignBatchOff, "The XML input describes an unbuildable design"),
    MESSAGE_ROW(kMsgCannotAnalyzeResponse, "Cannot analyze response. %s"),
    MESSAGE_ROW(kMsgEquationModelDeleted, "Because of changes to the design, the equation"),
    MESSAGE_ROW(kMsgRangesMustBeAdjusted, "Ranges must be adjusted due to total constraint.\n%s"),
    MESSAGE_ROW(kMsgRangesCanBeAdjusted, "Ranges can be adjusted to meet constraints.\n%s\nDo"),
    MESSAGE_ROW(kMsgShowCodedModelOnly, "Because a non-hierarchical model has been selected the coded"),
    MESSAGE_ROW(kMsgHierarchyAliased, "The hierarchical model you selected has terms that are aliased"),
    MESSAGE_ROW(kMsgDesignHasAliasedTerms, "This design contains aliased terms.\n\nDo you want to switch"),
    MESSAGE_ROW(kMsgMeanOnlyModel, "You have not selected any factors for the model! The model will"),
    MESSAGE_ROW(kMsgDesignNotOrthogonal, "Note: This design is not orthogonal.\n\n%s\n\nClick"),
    MESSAGE_ROW(kMsgBadRatioConstraint, "Unable to parse ratio constraint: '%s'.\n\nRatio"),
    MESSAGE_ROW(kMsgFdsTooManyRejected, "Unable to find more than %d valid points for FDS"),
    MESSAGE_ROW(kMsgFdsFailed, "Unable to calculate FDS."),
    MESSAGE_ROW(kMsgTrueRangesNotFound, "Couldn't find the true factor/component"),
    MESSAGE_ROW(kMsgSignalToNoiseOutOfRange, "Signal/noise ratio [%g] for response %s"),
    MESSAGE_ROW(kMsgCandidateSetTooLarge, "Candidate set is too large for Point Exchange,"),
    MESSAGE_ROW(kMsgPowerConstantNotPositive, "Could not apply the %s transformation because the smallest"),
    MESSAGE_ROW(kMsgUpdateFailed, "%s"),
    MESSAGE_ROW(kMsgUserModelAliased, "%s Model is aliased!\n\nDo you want to continue"),
    MESSAGE_ROW(kMsgCannotGoToNextPage, "Can't go to the next page."),
    MESSAGE_ROW(kMsgNumericFactorsDropped, "Numeric factors found in a design that supports only categoric"),
    MESSAGE_ROW(kMsgAbandonNewDesign, "Do you want to abandon this new design?"),
    MESSAGE_ROW(kMsgConstraintsDroppedForCount, "Multiple Linear Constraints incompatible with new factor count."),
    MESSAGE_ROW(kMsgSlackComponentMoved, "The Slack Value of %s is incompatible with new component count."),
    MESSAGE_ROW(kMsgAdjustToCodedLevels, "Do you want to adjust the actual values to match the current coded"),
    MESSAGE_ROW(kMsgBalanceLoss, "Forcing balance resulted in a %.2f%% loss"),
    MESSAGE_ROW(kMsgCannotBalance, "Unable to balance final design."),
    MESSAGE_ROW(kMsgResetReadPoints, "Do you want to reset the candidate points"),
    MESSAGE_ROW(kMsgLevelsNotIncreasing, "Levels for factor %s must be strictly increasing."),
    MESSAGE_ROW(kMsgDictionaryRebuilt, "Design dictionary reconstructed, missing"),
    MESSAGE_ROW(kMsgBadDictionaryKey, "Invalid design dictionary key:\n\n%s%s"),
    MESSAGE_ROW(kMsgXmlNotWellFormed, "The XML file is not well formed."),
    MESSAGE_ROW(kMsgNotEnoughEmptyUnits, "There are not enough empty %s to block."),
    MESSAGE_ROW(kMsgNoNewConstraint, "These settings do not create a new constraint."),
    MESSAGE_ROW(kMsgNotADiscreteLevel, "The Value [%g] does not match any of the"),
    MESSAGE_ROW(kMsgSelectedPointsInadequate, "The selected points are inadequate for estimating"),
    MESSAGE_ROW(kMsgCategoricBetweenNumeric, "The factor table has categoric factors inserted"),
    MESSAGE_ROW(kMsgCenterPointsOffDiscreteLevels, "Center points for discrete numeric factors"),
    MESSAGE_ROW(kMsgTermOrderTooHigh, "The order of the term \"%s\" is %d"),
    MESSAGE_ROW(kMsgTermHasSlack, "The term \"%s\" contains the slack variable"),
    MESSAGE_ROW(kMsgIgnoredFactorInMultiLinearConstraint, "Cannot Ignore a factor when it is involved"),
    MESSAGE_ROW(kMsgCandidatesInadequateSwitch, "The candidate point set is inadequate for the selected model,"),
    MESSAGE_ROW(kMsgSwitchingToUPseudo, "Switching to U_Pseudo coding. The high level"),
    MESSAGE_ROW(kMsgFileFormatUnsupported, "This design type is not supported with the %s file format."),
    MESSAGE_ROW(kMsgImageSaveFailed, "The image failed to save:\n\n%s"),
    MESSAGE_ROW(kMsgUnrecognizedGraphName, "Unrecognized graph name: '%s'"),
    MESSAGE_ROW(kMsgGraphExportUnsupported, "Exporting graph type '%s' is not currently supported."),
    MESSAGE_ROW(kMsgUnableToCreateGraph, "Unable to create graph. %s"),
    MESSAGE_ROW(kMsgFailedToSave, "Failed to save %s"),
    MESSAGE_ROW(kMsgTermLetterNotAFactor, "Could not add the term \"%s\" to the model because it contains a letter"),
    MESSAGE_ROW(kMsgCoefficientCountMismatch, "The number of coefficients in '{%s}' do not match"),
    MESSAGE_ROW(kMsgVarianceRatioRange, "Variance ratio must be between"),
    MESSAGE_ROW(kMsgSignificantDigitsPositive, "Significant digits must be greater than 0."),
    MESSAGE_ROW(kMsgExponentReadAsFactor, "E will be interpreted as factor in"),
    MESSAGE_ROW(kMsgStdDevPositive, "Standard deviation must be greater than 0."),
    MESSAGE_ROW(kMsgNewerFileVersion, "The file %s was created using version %s which may contain"),
    MESSAGE_ROW(kMsgExpectedHeader, "Expected header %s, not found."),
    MESSAGE_ROW(kMsgCandidateFactorCount, "The candidate file %s requires %d factors"),
    MESSAGE_ROW(kMsgCandidateFactorKind, "Factor %d in the candidate file"),
    MESSAGE_ROW(kMsgInsufficientXmlHeader, "There is insufficient header information"),
    MESSAGE_ROW(kMsgCandidateRangesDiffer, "Your high and low values do not match the candidate file"),
    MESSAGE_ROW(kMsgCandidateLevelUnknown, "Factor %s does not contain a %s level."),
    MESSAGE_ROW(kMsgCandidateLevelCount, "Factor %s levels do not match the number of levels"),
    MESSAGE_ROW(kMsgCandidateCodingNotActual, "The .cndx format currently supports only Actual coding."),
    MESSAGE_ROW(kMsgFailedToLoad, "Failed to load %s"),
    MESSAGE_ROW(kMsgNoEasyFactor, "You must have at least one factor set to"),
    MESSAGE_ROW(kMsgUnrecognizedElement, "Ignoring unrecognized element <%s> in %s."),
    MESSAGE_ROW(kMsgHardFactorChanged, "You are changing the value of a hard to"),
    MESSAGE_ROW(kMsgLevelsLookNumeric, "Some or all factors appear to have numeric"),
    MESSAGE_ROW(kMsgDtdNotFound, "Could not find associated DTD for %s"),
    MESSAGE_ROW(kMsgDtdNeedsDestination, "Command requires destination. try <scriptLine"),
    MESSAGE_ROW(kMsgInvalidPreferenceDocument, "Invalid preference document"),
    MESSAGE_ROW(kMsgExportFailed, "Export Failed: %s"),
    MESSAGE_ROW(kMsgSimulationUnknownFactor, "This simulation contains factor \"%s\""),
    MESSAGE_ROW(kMsgSimulationTermMismatch, "This simulation contains the term \"%s\""),
    MESSAGE_ROW(kMsgTooFewGroupsForHardTerms, "You need at least %d groups to test all"),
    MESSAGE_ROW(kMsgNoLackOfFitPoints, "Lack-of-fit points will not be added to the design."),
    MESSAGE_ROW(kMsgAskSwitchLargeSet, "Due to the large candidate set, Point Exchange"),
    MESSAGE_ROW(kMsgFileNotWellFormed, "The file %s was not well formed: %s"),
    MESSAGE_ROW(kMsgNoHardFactor, "The design contains only Easy to Change"),
    MESSAGE_ROW(kMsgSingleRunGroups, "The design contains groups that have only"),
    MESSAGE_ROW(kMsgResetBetweenGroups, "Reminder: Factor settings should be reset"),
    MESSAGE_ROW(kMsgEnteredStdDevWithTransform, "A standard deviation has been entered for this"),
    MESSAGE_ROW(kMsgClearConfirmationData, "Confirmation data has been entered for a response."),
    MESSAGE_ROW(kMsgNoMemorySwitch, "Not enough memory to calculate the Point"),
    MESSAGE_ROW(kMsgSimplexCheckCancelled, "The simplex check has been cancelled."),
    MESSAGE_ROW(kMsgEffectsGraphsNotOrthogonal, "Due to non-orthogonality in the design"),
    MESSAGE_ROW(kMsgTooFewGroups, "Having too few groups may lead to computational"),
    MESSAGE_ROW(kMsgTooFewRunsFound, "Augmentation failed:"),
    MESSAGE_ROW(kMsgUnrecognizedScriptTag, "WARNING -- The XML tag <%s...> at line %d"),
    MESSAGE_ROW(kMsgMixtureLimitsAdjusted, "Mixture component lows and highs will be"),
    MESSAGE_ROW(kMsgConfirmClearConstraints, "You are about to clear all constraints from the table."),
    MESSAGE_ROW(kMsgDependentValueOutOfRange, "For the current value of %s(%g), %s(%g)"),
    MESSAGE_ROW(kMsgValueOutsideExclusiveInterval, "%s [%g] is outside valid exclusive interval"),
    MESSAGE_ROW(kMsgSwitchNumberFormat, "%s has detected that your system number"),
    MESSAGE_ROW(kMsgAutoSelectNeedsTerms, "In order to do automatic model selection"),
    MESSAGE_ROW(kMsgPartialQuadraticSuggestsSelection, "Due to aliasing in the quadratic mixture effects"),
    MESSAGE_ROW(kMsgBlockAssignmentFailed, "There was an error assigning blocks."),
    MESSAGE_ROW(kMsgOutOfMemoryFewerRunsPerGroup, "Out of memory. Try dividing your design"),
    MESSAGE_ROW(kMsgSplitPlotVMatrixOutOfMemory, "Ran out of memory while calculating the split-plot"),
    MESSAGE_ROW(kMsgOutOfMemory, "Out of memory.%s"),
    MESSAGE_ROW(kMsgMixedChangeClassesSwitch, "Switching to Coordinate Exchange. The Point"),
    MESSAGE_ROW(kMsgGroupOrderNotSequential, "The group order is not sequential."),
    MESSAGE_ROW(kMsgTooFewVertices, "Not enough vertices. You must have at least"),
    MESSAGE_ROW(kMsgAdjustToDiscreteLevels, "Do you want to adjust the actual values to match the current discrete"),
    MESSAGE_ROW(kMsgDiscreteLevelsReduced, "The number of discrete levels has been reduced."),
    MESSAGE_ROW(kMsgNormalEffectsInaccurate, "Normal effect values inaccurate!\n\nNormal effects for terms %s"),
    MESSAGE_ROW(kMsgRunsNotConsideredInAugment, "%s runs will not be considered when augmenting"),
    MESSAGE_ROW(kMsgScreeningQuadraticSuggestsSelection, "Due to aliasing in the quadratic effect, it is"),
    MESSAGE_ROW(kMsgAutoSelectNotForCox, "Automatic selection is unavailable for a Cox model."),
    MESSAGE_ROW(kMsgSearchStuck, "The optimization search algorithm is stuck."),
    MESSAGE_ROW(kMsgEitherLimitRequired, "Either the lower or upper limit must be"),
    MESSAGE_ROW(kMsgBothLimitsRequired, "Both the lower and upper limits must be"),
    MESSAGE_ROW(kMsgSimulationResponseCount, "The number of responses in the simulation file does not match"),
    MESSAGE_ROW(kMsgOfficeExportUnavailable, "This export is not available in this version."),
    MESSAGE_ROW(kMsgNoUpdateService, "No update service is set, so updates cannot be checked."),
    MESSAGE_ROW(kMsgPrintJobFailed, "The print job failed."),
    MESSAGE_ROW(kMsgBlockDoesNotExist, "Block Error!\n\nBlock %s does not exist."),
    MESSAGE_ROW(kMsgValueNotInteger, "Value must be an integer."),
    MESSAGE_ROW(kMsgPointFailsConstraints, "This design point, run %d, has failed one or more constraints."),
    MESSAGE_ROW(kMsgConfirmDeleteResponse, "Are you sure you want to delete %s?"),
    MESSAGE_ROW(kMsgReplaceResponseData, "%s cells for response %s already have data. Do you want"),
    MESSAGE_ROW(kMsgSimulationResponseName, "Simulation has a different response name [%s] from the one"),
    MESSAGE_ROW(kMsgConfirmDeleteResponses, "Are you sure you want to delete responses %s to %s?"),
    MESSAGE_ROW(kMsgClearSimulationEquation, "Data in the response column will remain, but the equation"),
};

#undef MESSAGE_ROW

// MessageIds.h, in the text room of the folder these tests check.
std::string MessageIdsHeaderPath() {
  // Begins as the test data folder and is cut back to the folder that holds both tests and text.
  // Taking /work/foundation/tests/data as an example, the 27 characters lose the 11 of the suffix,
  // leaving /work/foundation, and the result is /work/foundation/text/MessageIds.h.
  std::string path = VQ10_TEST_DATA;
  const std::string testData = "/tests/data";
  // The length test must come first. Sizes are unsigned, so for a path shorter than the suffix the
  // subtraction would wrap to a huge position, and compare would throw std::out_of_range. A path
  // that does not end in exactly this suffix is kept whole.
  if (path.size() >= testData.size() && path.compare(path.size() - testData.size(), testData.size(), testData) == 0)
    path.resize(path.size() - testData.size());
  // Nothing here checks that the file exists; the test that opens it does so and prints this path
  // when it cannot.
  return path + "/text/MessageIds.h";
}

// Catches a constant that points at the wrong row, for instance after rows were moved and the ids
// were not. It reads the table directly instead of calling GetMessageText, which replaces product
// tokens and answers an id outside the catalogue with the text of row 0, so a bad id would be
// reported through an unrelated text.
TEST(MessageIds, EveryNameOpensItsCatalogueRow) {
  for (const NamedMessage& message : kNamedMessages) {
    // Both bounds are asserted, not expected, because the id is used as an index straight
    // afterwards and a value out of range would read past the table. The price is that a bad id
    // ends the test there, and the names after it are not checked in that run.
    ASSERT_GE(message.id, 0) << message.name;
    // The upper bound is exclusive: with kMessageCount rows the last usable index is kMessageCount
    // - 1.
    ASSERT_LT(message.id, kMessageCount) << message.name;
    const vqx::detail::MessageCatalogueRow& row = vqx::detail::kMessageCatalogue[message.id];
    // Checks the table itself: a row inserted or dropped without renumbering shifts the rows after
    // it, and index and id then disagree. Reported on its own, this tells a shifted table from a
    // wrong constant, which would fail just the opening check below.
    EXPECT_EQ(row.id, message.id) << message.name;
    // Compares a prefix, so the rest of a message can be reworded without touching this table. The
    // match is exact in case, spaces and line breaks: an opening holding \n\n needs both in the
    // row. On failure the id, the expected opening and the whole row text are printed, which is
    // usually enough to see whether the id or the wording moved.
    EXPECT_TRUE(std::string_view(row.text).starts_with(message.opening))
        << message.name << " = " << message.id << " should open with \"" << message.opening << "\" but the row reads \""
        << row.text << "\"";
  }
}

// Needed beside the opening test, which looks at one name at a time: two names whose openings are
// both "%s" would pass there even if they had the same id. It also rejects a constant listed twice
// in the table, something the header test cannot notice because its sets merge duplicates.
TEST(MessageIds, NoTwoNamesShareARow) {
  // Keyed by id, with the first name that claimed it as the value.
  std::map<int, std::string> names;
  for (const NamedMessage& message : kNamedMessages) {
    // When the id is already present, emplace leaves the stored entry alone and returns an
    // iterator to it with inserted false. So if two names both had id 12, at->second would be the
    // earlier one and message.name the later, and the failure text can give both. A third name
    // with that id would be reported against the first again.
    const auto [at, inserted] = names.emplace(message.id, message.name);
    EXPECT_TRUE(inserted) << message.name << " and " << at->second << " are both " << message.id;
  }
}

// A name added to the header without its opening words here would go
// unchecked, so the header's names and this table's must be the same.
TEST(MessageIds, EveryNameInTheHeaderIsChecked) {
  std::ifstream file(MessageIdsHeaderPath());
  // Ends the test with the path that was tried. Without this stop an unreadable file would look
  // like an empty header, and each name in the table would be reported as undeclared, hiding the
  // real cause.
  ASSERT_TRUE(file) << MessageIdsHeaderPath();
  std::stringstream text;
  text << file.rdbuf();
  // Held in a named string because the regex iterators below point into it for the whole loop.
  // Calling text.str() in the loop itself would give them the ends of two separate temporaries.
  const std::string header = text.str();

  // A set on both sides makes the comparison independent of the order in which header and table
  // list the names.
  std::set<std::string> declared;
  // Matches one exact shape: single spaces, a kMsg name, and a plain decimal number followed
  // directly by the semicolon. A line such as inline constexpr int kMsgExample = 12; gives
  // kMsgExample as group 1. An id written as an expression, a negative number or with aligned
  // spacing does not match, so new ids have to keep this form to be seen here. The number is not
  // used in this test; the table takes the values from the compiled constants.
  const std::regex declaration(R"(inline constexpr int (kMsg\w+) = (\d+);)");
  // A default-constructed iterator marks the end, and the loop steps from match to match through
  // the header. The iterator keeps a pointer to the regex, which is why declaration is a named
  // object that outlives the loop. Group 0 would be the whole declaration, so group 1 is copied to
  // get the bare name.
  for (std::sregex_iterator it(header.begin(), header.end(), declaration), end; it != end; ++it)
    declared.insert((*it)[1].str());

  std::set<std::string> checked;
  // These strings come from the # in MESSAGE_ROW, so they carry the same spelling as the header
  // and can be compared directly.
  for (const NamedMessage& message : kNamedMessages) checked.insert(message.name);

  // With nothing declared, the first loop below would pass without checking a single name. This
  // line reports the empty result directly, for example when the header's declarations take a form
  // the pattern does not match.
  EXPECT_FALSE(declared.empty());
  // Header to table: a constant added to the header alone still compiles and passes the other two
  // tests, because they walk the table, so this loop is what makes the missing row visible. EXPECT
  // lets it go on and list the missing names in one run.
  for (const std::string& name : declared) EXPECT_TRUE(checked.count(name)) << name << " has no opening words here";
  // Table to header: a name that exists nowhere would already fail to compile inside MESSAGE_ROW.
  // What is left for this loop is a constant that compiles but is declared in another file, or
  // written in the header in a form the pattern does not recognise.
  for (const std::string& name : checked) EXPECT_TRUE(declared.count(name)) << name << " is not declared in the header";
}

}  // namespace
