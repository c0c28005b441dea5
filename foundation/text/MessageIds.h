#pragma once
// Names of the catalogue messages the code queues, so that a call reads
// QueueMessage(kMsgFactorOutOfRange, ...) rather than QueueMessage(61, ...).
//
// Each name says what its message says; the comment above it quotes the start
// of the catalogue text (line breaks shown as spaces).  The ids index the
// catalogue in foundation/text/MessageCatalogueTable.cpp.  The test
// foundation/tests/MessageIdsTest.cpp holds the opening words of every row
// named here and fails when a row does not start with them, or when a name
// here has no words there: to queue a message no code has used yet, add its
// name here and its opening words there.

// "No String"; id 0 also stands for no message at all
inline constexpr int kMsgNoString = 0;
// "Could not analyze because the response column and/or a factor column doesn't have any data. ..."
inline constexpr int kMsgNoDataToAnalyze = 1;
// "Could not complete your request because of a system error. Please contact Korvane (SUPPORT_EMAIL) and report..."
inline constexpr int kMsgSystemError = 2;
// "Could not delete row(s).\n\nYou must leave at least one row in the design window. ..."
inline constexpr int kMsgMustKeepOneRow = 4;
// "Are you sure you want to delete %s?" (one response)
inline constexpr int kMsgConfirmDeleteResponse = 5;
// "Could not add the term \"%s\" to the model because it contains a letter which does not correspond to a..."
inline constexpr int kMsgTermLetterNotAFactor = 8;
// "Could not apply the ArcSine Square Root transformation because the response values must lie within the range..."
inline constexpr int kMsgArcSinSqrtRange = 9;
// "Could not apply this transformation because the response values must be either all negative or all positive."
inline constexpr int kMsgInverseMixedSigns = 10;
// "Could not apply the %s transformation because some of the response values are less than or equal to zero."
inline constexpr int kMsgTransformNonPositive = 11;
// "Block Error!\n\nBlock %s does not exist.\nDo you want to add another block?"
inline constexpr int kMsgBlockDoesNotExist = 23;
// "Minimum value missing for factor/component %s"
inline constexpr int kMsgMinimumMissing = 24;
// "Maximum value missing for factor/component %s"
inline constexpr int kMsgMaximumMissing = 25;
// "Minimum value for component %s cannot be negative."
inline constexpr int kMsgComponentMinimumNegative = 26;
// "Minimum value for factor/component %s must be less than the maximum."
inline constexpr int kMsgMinimumNotBelowMaximum = 27;
// "The sum of the component lower bounds equals or exceeds the total. Increase the total or reduce at least one of..."
inline constexpr int kMsgLowerBoundsReachTotal = 28;
// "The total equals or exceeds the sum of the component upper bounds. Decrease the total or increase at least one..."
inline constexpr int kMsgTotalReachesUpperBounds = 29;
// "Ranges will be adjusted to meet constraints. %s"
inline constexpr int kMsgRangesWillBeAdjusted = 30;
// "Because of the particular bounds you have selected, or constraints you may have entered, your mixture space is..."
inline constexpr int kMsgMixtureNotSimplex = 31;
// "Replicates value is not within limits%s."
inline constexpr int kMsgReplicatesOutOfRange = 32;
// "CCD Alpha value must be in the range %.2f - %.2f"
inline constexpr int kMsgCCDAlphaOutOfRange = 34;
// "Value is not within limits"
inline constexpr int kMsgValueNotWithinLimits = 35;
// "The model you have selected is not hierarchical! Would you like the hierarchy corrected automatically?"
inline constexpr int kMsgModelNotHierarchical = 36;
// "Center points value is not within limits%s."
inline constexpr int kMsgCenterPointsOutOfRange = 33;
// "For the power transform, the exponent Lambda = %.2f is out of range. The valid range is 0.01 <= |Lambda| <= 3.0."
inline constexpr int kMsgPowerLambdaOutOfRange = 42;
// "The hierarchical model you selected has terms that are aliased with one another..."
inline constexpr int kMsgHierarchyAliased = 43;
// "%s Model is aliased! You will have %hd valid design model terms of the %hd requested!..."
inline constexpr int kMsgDesignModelAliased = 40;
// "%s Model is aliased!\n\nDo you want to continue with this aliased model?"
inline constexpr int kMsgUserModelAliased = 41;
// "Can't go to the next page.\n\n%s"
inline constexpr int kMsgCannotGoToNextPage = 160;
// "Numeric factors found in a design that supports only categoric factors!..."
inline constexpr int kMsgNumericFactorsDropped = 161;
// "Do you want to abandon this new design?\n\nYes=Quit  No=Continue."
inline constexpr int kMsgAbandonNewDesign = 330;
// "The upper limit must be greater than the lower limit."
inline constexpr int kMsgConstraintHighNotAboveLow = 44;
// "Multiple Linear Constraints incompatible with new factor count. Deleting all %d multi-linear constraints."
inline constexpr int kMsgConstraintsDroppedForCount = 90;
// "The Slack Value of %s is incompatible with new component count.\nThe Slack value was changed to %s."
inline constexpr int kMsgSlackComponentMoved = 182;
// "Minimum for %s must be a number."
inline constexpr int kMsgMinimumNotNumber = 45;
// "Maximum for %s must be a number."
inline constexpr int kMsgMaximumNotNumber = 46;
// "You are removing the intercept from the coded model. This is not the same as setting the actual equation..."
inline constexpr int kMsgRemovingCodedIntercept = 48;
// "You have chosen a Model that is empty! Please reselect a Model by selecting at least one term."
inline constexpr int kMsgEmptyModelChosen = 49;
// "For this logit transformation, the lower limit must be less than %.2f (the minimum response observed)."
inline constexpr int kMsgLogitLowerLimit = 51;
// "For this logit transformation, the upper limit must be greater than %.2f (the maximum response observed)."
inline constexpr int kMsgLogitUpperLimit = 52;
// "Could not apply the %s transformation because the smallest response value %.2f plus the constant, K of %.2f is less
// than zero..."
inline constexpr int kMsgTransformConstantBelowZero = 53;
// "Number of factors must be in the range of %d to %d."
inline constexpr int kMsgFactorCountOutOfRange = 55;
// "Value must be numeric."
inline constexpr int kMsgValueNotNumeric = 56;
// "Value must be an integer."
inline constexpr int kMsgValueNotInteger = 57;
// "Value [%d] is outside valid range [%d .. %d]."
inline constexpr int kMsgValueOutOfRange = 58;
// "Value [%g] is outside valid range [%g .. %g]."
inline constexpr int kMsgRealValueOutOfRange = 59;
// "You must enter an axis. Valid axes for this factor are %s."
inline constexpr int kMsgAxisNotValid = 60;
// "Value [%g] is outside valid range [%g .. %g] for factor %s."
inline constexpr int kMsgFactorOutOfRange = 61;
// "This simulation requires %d factors while the design has %d factors."
inline constexpr int kMsgSimulationFactorCount = 65;
// "%s cells for response %s already have data. Do you want to replace all of the data?"
inline constexpr int kMsgReplaceResponseData = 67;
// "The upper limit must be greater than the lower limit."
inline constexpr int kMsgUpperNotAboveLower = 68;
// "For this mixture experiment, the component sum for run %d is not equal to the mixture total, %.3f. Please edit..."
inline constexpr int kMsgComponentSumNotTotal = 69;
// "Optimization Weight must be in the range of 0.1 to 10.0"
inline constexpr int kMsgOptimizationWeightRange = 71;
// "The candidate file %s requires %d factors while the design has %d matching factors."
inline constexpr int kMsgCandidateFactorCount = 72;
// "The candidate point set is inadequate for the selected model. Either change the model, expand the candidate..."
inline constexpr int kMsgCandidatesInadequate = 73;
// "Requested replicates cannot be added to this design. You must choose a different block to add replicates to or..."
inline constexpr int kMsgReplicatesRefused = 75;
// "Destination must be one of the source components."
inline constexpr int kMsgCombineDestinationNotSource = 77;
// "More than one source component must be selected."
inline constexpr int kMsgCombineNeedsTwoSources = 78;
// "Cannot combine all components."
inline constexpr int kMsgCombineAllComponents = 79;
// "This design has Multiple Linear Constraints.\n\nCombining components or deleting a factor may cause one or..."
inline constexpr int kMsgConfirmCombineWithConstraints = 80;
// "Value [%.2f] is outside valid range for coded values [%.2f .. %.2f]. Are you sure this value is correct? If it..."
inline constexpr int kMsgCodedValueOutOfRange = 81;
// "Alpha In must be less than or equal to Alpha Out."
inline constexpr int kMsgAlphaInAboveAlphaOut = 82;
// "Not all values pasted were valid. There were %d values not pasted. If you want to undo the operation, use the..."
inline constexpr int kMsgPasteValuesRefused = 83;
// "Could not paste %dR x %dC table into %dR x %dC area."
inline constexpr int kMsgPasteShapeMismatch = 84;
// "Run %d does not meet design constraint %hd."
inline constexpr int kMsgRunBreaksConstraint = 87;
// "Are you sure you want to delete %s?"
inline constexpr int kMsgConfirmDeleteRows = 88;
// "Are you sure you want to delete factor %s?"
inline constexpr int kMsgConfirmDeleteFactor = 89;
// "Bad constraint: Couldn't parse term '%s'. %s"
inline constexpr int kMsgBadConstraintTerm = 94;
// "Maximum value for component %s greater than Mixture Total. Please change this value or the Total."
inline constexpr int kMsgComponentMaximumAboveTotal = 95;
// "%s"
inline constexpr int kMsgPlainText = 97;
// "Switching the current mixture coding for Analysis from %s to Real.\n\nA Cox model requires that Real coding..."
inline constexpr int kMsgCoxNeedsRealCoding = 102;
// "Low value for factor %s must be different from the High value."
inline constexpr int kMsgLowEqualsHigh = 103;
// "Could not generate simulated response values for all points in the design. Do you want to continue with..."
inline constexpr int kMsgSimulationIncomplete = 104;
// "For constraints, the value for the %s limit must be numeric."
inline constexpr int kMsgConstraintLimitNotNumeric = 105;
// "Changing a numeric factor (one that is continuous rather than discrete) to categorical will result in loss of
// information."
inline constexpr int kMsgConfirmMakeCategoric = 108;
// "Changing a true categoric factor (non-numeric) to numeric can lead to misleading and unrealistic models."
inline constexpr int kMsgConfirmMakeNumeric = 109;
// "Changing a response from Factorial to Polynomial will add higher order terms to the model."
inline constexpr int kMsgFactorialToPolynomial = 110;
// "Changing a response from Polynomial to Factorial will remove higher order terms from the model and reduce the..."
inline constexpr int kMsgPolynomialToFactorial = 111;
// "Can't read this simulation file, %s. It may be from an earlier version of PROGRAM_NAME or some other source."
inline constexpr int kMsgSimulationFileUnreadable = 112;
// "There must be at least 1 process or 1 categoric factor to build a %s design."
inline constexpr int kMsgNoProcessOrCategoricFactor = 113;
// "For a model term list with inverse powers, all calculations will be done in Actual."
inline constexpr int kMsgInversePowersInActual = 114;
// "For factor %s, a positive constant of %s will be added to the values"
inline constexpr int kMsgPositiveConstantAdded = 115;
// "Invalid term: The term '%s' involves a factor that is not active in the design. No changes will be made..."
inline constexpr int kMsgInvalidTypedTerm = 116;
// "For categoric factor %s, the levels must all be different."
inline constexpr int kMsgCategoricLevelsNotDistinct = 117;
// "Cannot create a design with %u rows. The maximum number of rows is %d. %s"
inline constexpr int kMsgTooManyRows = 118;
// "Factor %d in the candidate file \"%s\", is %s while the design calls for %s."
inline constexpr int kMsgCandidateFactorKind = 121;
// "Low value for factor %s must be less than the high value.%s"
inline constexpr int kMsgLowNotBelowHigh = 122;
// "When changing the Slack value, the User-defined terms in the model term list will disappear."
inline constexpr int kMsgSlackChangeDropsTerms = 123;
// "Cannot save files with the extension %s. %s currently saves files only in a binary format. ... save as a %s file?"
inline constexpr int kMsgUnknownSaveExtension = 124;
// "The sum of the components set equal to a constant value in Numerical optimization is greater than or equal to..."
inline constexpr int kMsgFixedComponentsReachTotal = 126;
// "The size of the regression matrix [%d] chosen for this calculation is greater than the maximum value of %d..."
inline constexpr int kMsgRegressionMatrixTooLarge = 127;
// "If you delete or ignore these rows you will have only one level of factor/component %hd. Do you want to..."
inline constexpr int kMsgOnlyOneLevelLeft = 128;
// "The factor/component %s is aliased. Cannot set value."
inline constexpr int kMsgFactorAliased = 129;
// "The number of potential model terms, %d, for the current model exceeds computational limits..."
inline constexpr int kMsgTooManyModelTerms = 130;
// "The number of potential model terms for the %s exceed computational limits. The remaining model will be %s..."
inline constexpr int kMsgTermsBeyondLimits = 131;
// "This design already has a %s. The names must all be different."
inline constexpr int kMsgDuplicateName = 133;
// "This design point, run %d, has failed one or more constraints. Do you want this point automatically adjusted..."
inline constexpr int kMsgPointFailsConstraints = 134;
// "%d points were found that were neither center points nor factorial points. Calculated Alpha values will be..."
inline constexpr int kMsgApproximateAlphas = 136;
// "The number of coefficients in '{%s}' do not match the degrees of freedom in the corresponding term."
inline constexpr int kMsgCoefficientCountMismatch = 137;
// "Cannot delete a factor when it is involved in a multi-linear constraint."
inline constexpr int kMsgFactorInMultiLinearConstraint = 140;
// "WARNING -- Hierarchy checking has been disabled. ... Do you want to turn hierarchy checking on?"
inline constexpr int kMsgHierarchyCheckOff = 141;
// "%s\n\nThe 'hat' matrix used in leverage calculation is not full rank for the selected model..."
inline constexpr int kMsgHatMatrixNotFullRank = 142;
// "A combined design with a mean order will not be built. Please select another order."
inline constexpr int kMsgCombinedMeanOrder = 143;
// "This design contains aliased terms.\n\nDo you want to switch to the View, Effects List..."
inline constexpr int kMsgDesignHasAliasedTerms = 144;
// "%s": a plain text shown as a warning ("Missing response values.")
inline constexpr int kMsgMissingResponseValues = 146;
// "Model not analyzed."
inline constexpr int kMsgModelNotAnalyzed = 147;
// "Please specify a response model."
inline constexpr int kMsgSpecifyResponseModel = 148;
// "Cannot accept value.\nIt is invalid because [%s] transformation is selected."
inline constexpr int kMsgTransformInvalidValue = 149;
// "Upper limit must be set to some value for a target goal."
inline constexpr int kMsgUpperLimitRequired = 150;
// "Lower limit must be set to some value for a target goal."
inline constexpr int kMsgLowerLimitRequired = 151;
// "Cannot do graphical optimization if all factors are categorical."
inline constexpr int kMsgGraphicalAllCategoric = 152;
// "You must analyze a response before using %s optimization."
inline constexpr int kMsgAnalyzeBeforeOptimization = 153;
// "You must have at least 3 mixture components\nor at least 2 numeric process factors\nor (for combined..."
inline constexpr int kMsgGraphicalTooFewFactors = 154;
// "Too many levels in categoric factor %s. Cannot have more than %d levels."
inline constexpr int kMsgTooManyLevels = 155;
// "Can't read %s. %s"
inline constexpr int kMsgCannotRead = 156;
// "There are no rows in the design.%s"
inline constexpr int kMsgNoDesignRows = 157;
// "Augmentation Failed\n\n%s"
inline constexpr int kMsgAugmentationFailed = 158;
// "Foldover completed.\n\nBe sure to use Design Evaluation to check aliasing and power prior to performing..."
inline constexpr int kMsgFoldoverCompleted = 159;
// "Can't create candidate based points for %s design. %s"
inline constexpr int kMsgCandidatePointsFailed = 164;
// "%sYou will have %ld center points per block instead of the requested %ld. Do you want to continue?"
inline constexpr int kMsgCenterPointsPerBlock = 165;
// "The following fields contain errors: %s %s"
inline constexpr int kMsgFieldErrors = 166;
// "Cannot load canned design for %s."
inline constexpr int kMsgCannotLoadCannedDesign = 167;
// "Can't write to %s. %s"
inline constexpr int kMsgCannotWrite = 168;
// "For the power transform, the exponent Lambda is too close to zero. A log transform corresponds to..."
inline constexpr int kMsgPowerLambdaNearZero = 169;
// "Block generators do not define a unique contrast. Edit contrast again, or click on 'Set generators to defaults.'"
inline constexpr int kMsgBlockGeneratorsNotUnique = 170;
// "Center points not possible. You have requested %ld center points and have chosen all categoric factors for your..."
inline constexpr int kMsgCenterPointsAllCategoric = 171;
// "Inconsistent constraint: '%s'.%s"
inline constexpr int kMsgInconsistentConstraint = 172;
// "You have not selected any factors for the model! The model will contain only the mean..."
inline constexpr int kMsgMeanOnlyModel = 173;
// "The target goal must be between the lower limit and the upper limit."
inline constexpr int kMsgTargetBetweenLimits = 175;
// "Simulation has a different response name [%s] from the one selected [%s].\n\nDo you want to replace ..."
inline constexpr int kMsgSimulationResponseName = 179;
// "There must be less than %d total mixture components and process and categoric factors when building a
// Mixture-Process-Categorical design.\nThere are %d total components and factors selected."
inline constexpr int kMsgTooManyCombinedFactors = 180;
// "Value is not within limits. Contour line for %g would not appear on this graph."
inline constexpr int kMsgContourValueOutOfLimits = 181;
// "Offset from base must be between 0 and 50."
inline constexpr int kMsgAxisOffsetOutOfRange = 184;
// "%s %s augmented design model is aliased! You will have %hd valid design model terms of the %hd..."
inline constexpr int kMsgAugmentedModelAliased = 185;
// "For categoric factor %s,\nsome of the levels are missing because rows have ignored..."
inline constexpr int kMsgCategoricLevelsIgnored = 186;
// "Use U_Pseudo coding? Advantage: For the component ranges entered using upper bounded values (U_Pseudo) gives a..."
inline constexpr int kMsgAskUPseudoCoding = 187;
// "Factor Lows and Highs have not been changed from the default.\n\nDo you want to edit them now?..."
inline constexpr int kMsgDefaultFactorRanges = 188;
// "There are %d Invariant mixture components. There must be at least two non-invariant Mixture Components. There..."
inline constexpr int kMsgTooFewVaryingComponents = 190;
// "Unable to display overlays properly. Try changing the graph resolution to Normal."
inline constexpr int kMsgOverlaysNotDisplayed = 191;
// "Are you sure you want to delete responses %s to %s?"
inline constexpr int kMsgConfirmDeleteResponses = 193;
// "Are you sure you want to delete factors %s to %s?"
inline constexpr int kMsgConfirmDeleteFactors = 194;
// "Categoric contrasts do not match actual number of levels present. Adjusting contrasts for: %s"
inline constexpr int kMsgContrastsAdjusted = 195;
// "The data set only contains one level for factor %s. Should this factor be ignored? Yes=Continue. No=Cancel."
inline constexpr int kMsgOnlyOneLevelInData = 196;
// "There is not enough statistical power to adequately check for curvature with only %d center points. We..."
inline constexpr int kMsgFewCenterPoints = 197;
// "There are not enough runs in this design to estimate the interaction term. Do you want to continue with this..."
inline constexpr int kMsgTooFewRunsForInteraction = 198;
// "The target value for component %s does not meet one or more constraints"
inline constexpr int kMsgComponentTargetConstraints = 201;
// "Cannot combine components from different mixtures."
inline constexpr int kMsgCombineDifferentMixtures = 202;
// "Cannot combine equality components with ordinary components."
inline constexpr int kMsgCombineEqualityWithOrdinary = 203;
// "Cannot combine all components of a major component."
inline constexpr int kMsgCombineWholeMajorComponent = 204;
// "Levels for factor %s must be unique numeric values."
inline constexpr int kMsgLevelsNotUniqueNumbers = 205;
// "Please enter a lower and upper limit for the logit transformation. These limits should represent..."
inline constexpr int kMsgLogitLimitsMissing = 206;
// "The Sum of Squares type [%s] is not the default for this analysis..."
inline constexpr int kMsgSSTypeNotDefault = 207;
// "There must be at least one set of mixture components and another set of mixture components or 1 process or 1..."
inline constexpr int kMsgCombinedNeedsTwoSets = 208;
// "The contrasts for %s are invalid. %s"
inline constexpr int kMsgInvalidContrasts = 209;
// "The design has only one level of factor/component %s. ..."
inline constexpr int kMsgSingleLevelFactor = 210;
// "%s value for %s must be %s than the %s value (%.2f)."
inline constexpr int kMsgAxisEndsOutOfOrder = 212;
// "You must choose both a factor to fold on and a factor level to retain."
inline constexpr int kMsgSemifoldNeedsBoth = 213;
// "Are you sure you want to use the same factor to define the subset that you are folding on?..."
inline constexpr int kMsgSemifoldSameFactor = 214;
// "There are no levels selected to display on the %s. ..."
inline constexpr int kMsgNoLevelsSelected = 215;
// "To convert to numeric, categoric factor levels must be unique numeric values...."
inline constexpr int kMsgCategoricLevelsNotNumeric = 216;
// "Augment blocks completed.\n\nBe sure to use Design Evaluation to check the model, aliasing and..."
inline constexpr int kMsgAugmentBlocksDone = 217;
// "The size of the model [%d] chosen for this calculation is greater than the maximum value of %d. ..."
inline constexpr int kMsgModelTooLarge = 183;
// "The design has been augmented. As the Design Model has changed, you may want to use Design Evaluation..."
inline constexpr int kMsgAugmentedModelChanged = 237;
// "The number of runs requested (%d) will exceed computational limits. ..."
inline constexpr int kMsgRunsExceedLimits = 279;
// "Replicates may be lost in order to maintain categoric balance."
inline constexpr int kMsgReplicatesLostForBalance = 283;
// "Removing the lack of fit points may reduce the ability to detect the presence of a higher order model, ..."
inline constexpr int kMsgRemovingLackOfFit = 291;
// "Center points not possible. You have requested too many center points because there are too many categoric..."
inline constexpr int kMsgTooManyCenterPoints = 218;
// "You must select at least 1 model or lack-of-fit point."
inline constexpr int kMsgNeedModelPoint = 220;
// "Warning: Selecting \"Analyze only Design Model\" will eliminate the alias structure. Use this option only if..."
inline constexpr int kMsgAnalyzeOnlyDesignModel = 222;
// "Cannot run simulation. The following design information does not match:\n%s"
inline constexpr int kMsgTemplateMismatch = 223;
// "Is E a factor in '%s'? Yes=Interpret E as a factor, No=Interpret E as exponential notation"
inline constexpr int kMsgIsEAFactor = 224;
// "Found %d invalid candidate points. There are %d valid points remaining. %s"
inline constexpr int kMsgInvalidCandidatePoints = 225;
// "Cannot create %s when all factors/components are set to a constant value."
inline constexpr int kMsgAllFactorsConstant = 227;
// "The XML input describes an unbuildable design, turning off batch mode."
inline constexpr int kMsgUnbuildableDesignBatchOff = 229;
// "Switching to Scheffe model. The current mixture model for Analysis is Cox.  %s coding requires ..."
inline constexpr int kMsgCodingNeedsScheffe = 230;
// "Cannot analyze response. %s"
inline constexpr int kMsgCannotAnalyzeResponse = 231;
// "Note: This design is not orthogonal.\n\n%s\n\nClick \"Help\" for more information."
inline constexpr int kMsgDesignNotOrthogonal = 233;
// "Because of changes to the design, the equation only model for response %d has been deleted. Switching to a..."
inline constexpr int kMsgEquationModelDeleted = 234;
// "Ranges must be adjusted due to total constraint. %s"
inline constexpr int kMsgRangesMustBeAdjusted = 235;
// "Ranges can be adjusted to meet constraints. %s Do you want to continue building this design with the new..."
inline constexpr int kMsgRangesCanBeAdjusted = 236;
// "This design type is not supported with the %s file format. %s"
inline constexpr int kMsgFileFormatUnsupported = 260;
// "The image failed to save:  %s"
inline constexpr int kMsgImageSaveFailed = 261;
// "Because a non-hierarchical model has been selected the coded model predictions are unlikely to match the..."
inline constexpr int kMsgShowCodedModelOnly = 262;
// "Unable to parse ratio constraint: '%s'. Ratio constraints must be in one of the following forms: (A+B...)/C..."
inline constexpr int kMsgBadRatioConstraint = 263;
// "One of the rows, run %d, has failed one or more constraints so it must be ignored."
inline constexpr int kMsgRowMustStayIgnored = 264;
// "Unable to find more than %d valid points for FDS after %d tries. Do you want to keep trying?..."
inline constexpr int kMsgFdsTooManyRejected = 267;
// "Unable to calculate FDS.%s"
inline constexpr int kMsgFdsFailed = 269;
// "Couldn't find the true factor/component ranges because %s. Your factor/component ranges may or may not..."
inline constexpr int kMsgTrueRangesNotFound = 270;
// "Signal/noise ratio [%g] for response %s is outside valid range. Valid range for Signal/Noise ratio is [%g .. %g]."
inline constexpr int kMsgSignalToNoiseOutOfRange = 272;
// "Candidate set is too large for Point Exchange, switching to Coordinate Exchange."
inline constexpr int kMsgCandidateSetTooLarge = 273;
// "Could not apply the %s transformation because the smallest response value %.2f plus the constant, K of %.2f is less
// than or equal to zero..."
inline constexpr int kMsgPowerConstantNotPositive = 274;
// "Value [%g] is too small. It must be larger than %g."
inline constexpr int kMsgValueTooSmall = 275;
// "Value [%g] is too large. It must be smaller than %g."
inline constexpr int kMsgValueTooLarge = 276;
// "%s" (a failed program update: download, cancel or digest mismatch)
inline constexpr int kMsgUpdateFailed = 277;
// "Do you want to adjust the actual values to match the current coded levels?  Yes=Change actual values. ..."
inline constexpr int kMsgAdjustToCodedLevels = 278;
// "Choosing Actual coding for the analysis is not generally recommended. Do you want to use Actual coding?"
inline constexpr int kMsgAskActualCoding = 280;
// "Forcing balance resulted in a %.2f%% loss in the %s criteria. Do you want to proceed with the balanced..."
inline constexpr int kMsgBalanceLoss = 281;
// "Unable to balance final design."
inline constexpr int kMsgCannotBalance = 282;
// "Do you want to reset the candidate points and lose points read in from a list? Yes=Reset and lose entered..."
inline constexpr int kMsgResetReadPoints = 284;
// "Levels for factor %s must be strictly increasing. Do you wish to reorder the entries? Yes=Entries sorted in..."
inline constexpr int kMsgLevelsNotIncreasing = 285;
// "Design dictionary reconstructed, missing keys were: %s"
inline constexpr int kMsgDictionaryRebuilt = 286;
// "Invalid design dictionary key: %s%s"
inline constexpr int kMsgBadDictionaryKey = 287;
// "The XML file is not well formed. %s"
inline constexpr int kMsgXmlNotWellFormed = 288;
// "The Value [%g] does not match any of the discrete levels. Do you wish to use the new value? Yes=Use new value..."
inline constexpr int kMsgNotADiscreteLevel = 289;
// "There are not enough empty %s to block.\n\nThere must be one more empty %s than additional blocks."
inline constexpr int kMsgNotEnoughEmptyUnits = 292;
// "These settings do not create a new constraint."
inline constexpr int kMsgNoNewConstraint = 294;
// "The selected points are inadequate for estimating the model. Do you want to continue?"
inline constexpr int kMsgSelectedPointsInadequate = 295;
// "The factor table has categoric factors inserted between numeric factors. Multiple Linear Constraints are not..."
inline constexpr int kMsgCategoricBetweenNumeric = 296;
// "Are you sure you want to reset the coding to be centered around zero (average actual value corresponds to coded 0)?"
inline constexpr int kMsgConfirmRecodeFactors = 297;
// "Are you sure you want to switch to %s coding?"
inline constexpr int kMsgConfirmSwitchPseudoCoding = 298;
// "Center points for discrete numeric factors may not match up with a discrete level. Do you want to continue?"
inline constexpr int kMsgCenterPointsOffDiscreteLevels = 299;
// "The order of the term "%s" is %d, which exceeds the maximum of %d."
inline constexpr int kMsgTermOrderTooHigh = 300;
// "The term "%s" contains the slack variable %s."
inline constexpr int kMsgTermHasSlack = 301;
// "A standard deviation has been entered for this response and a transformation has been selected. ..."
// (asked once until the message modes are reset; 346 has the same text)
inline constexpr int kMsgStdDevWithTransformChosen = 302;
// "There is insufficient header information in the given XML file."
inline constexpr int kMsgInsufficientXmlHeader = 305;
// "Cannot Ignore a factor when it is involved in a multi-linear constraint."
inline constexpr int kMsgIgnoredFactorInMultiLinearConstraint = 306;
// "Are you sure you want to ignore factors %s to %s?"
inline constexpr int kMsgConfirmIgnoreFactors = 307;
// "Are you sure you want to ignore %s %s?"
inline constexpr int kMsgConfirmIgnore = 308;
// "Cannot create %s when there are no factors."
inline constexpr int kMsgNoFactors = 309;
// "Groups are already assigned. Do you want to replace all of the groups?"
inline constexpr int kMsgReplaceGroups = 310;
// "The candidate point set is inadequate for the selected model, switching to Coordinate Exchange."
inline constexpr int kMsgCandidatesInadequateSwitch = 311;
// "Switching to U_Pseudo coding. The high level of each component will be coded zero and the low level one..."
inline constexpr int kMsgSwitchingToUPseudo = 312;
// "Failed to save %s"
inline constexpr int kMsgFailedToSave = 313;
// "Expected header %s, not found."
inline constexpr int kMsgExpectedHeader = 314;
// "Your high and low values do not match the candidate file, this may affect the model."
inline constexpr int kMsgCandidateRangesDiffer = 315;
// "Failed to load %s"
inline constexpr int kMsgFailedToLoad = 316;
// "You must have at least one factor set to 'Easy' in the change column."
inline constexpr int kMsgNoEasyFactor = 317;
// "Ignoring unrecognized element <%s> in %s."
inline constexpr int kMsgUnrecognizedElement = 319;
// "You are changing the value of a hard to change factor. It will be moved to a valid group."
inline constexpr int kMsgHardFactorChanged = 318;
// "Some or all factors appear to have numeric levels. An optimal or user-defined response surface design using..."
inline constexpr int kMsgLevelsLookNumeric = 321;
// "Could not find associated DTD for %s"
inline constexpr int kMsgDtdNotFound = 322;
// "Command requires destination. try <scriptLine command="ExportDTD" integerArg="1" stringArg="C:\Users\location,all">"
inline constexpr int kMsgDtdNeedsDestination = 323;
// "Invalid preference document"
inline constexpr int kMsgInvalidPreferenceDocument = 324;
// "Export Failed: %s"
inline constexpr int kMsgExportFailed = 325;
// "Variance ratio must be between %g and %g."
inline constexpr int kMsgVarianceRatioRange = 326;
// "Significant digits must be greater than 0."
inline constexpr int kMsgSignificantDigitsPositive = 327;
// "This simulation contains factor \"%s\", which doesn't exist in this design."
inline constexpr int kMsgSimulationUnknownFactor = 328;
// "This simulation contains the term \"%s\", which doesn't match the factors in this design."
inline constexpr int kMsgSimulationTermMismatch = 329;
// "You need at least %d groups to test all the Hard to Change terms. This design will only provide coefficient..."
inline constexpr int kMsgTooFewGroupsForHardTerms = 331;
// "Lack-of-fit points will not be added to the design."
inline constexpr int kMsgNoLackOfFitPoints = 334;
// "Due to the large candidate set, Point Exchange may take an extremely long time. Do you want to switch to..."
inline constexpr int kMsgAskSwitchLargeSet = 336;
// "The following features are not supported in the %s format:\n\n%s\n\n Information may be lost. To avoid..."
inline constexpr int kMsgFeaturesNotSupported = 337;
// "The file %s was not well formed: %s"
inline constexpr int kMsgFileNotWellFormed = 338;
// "The design contains only Easy to Change factors. Split-Plot designs need at least one Hard to Change factor."
inline constexpr int kMsgNoHardFactor = 339;
// "The design contains groups that have only one run. You may not be able to estimate all the terms in the model..."
inline constexpr int kMsgSingleRunGroups = 340;
// "Reminder: Factor settings should be reset between groups even if the levels are the same."
inline constexpr int kMsgResetBetweenGroups = 341;
// "Unrecognized graph name: '%s'"
inline constexpr int kMsgUnrecognizedGraphName = 342;
// "Exporting graph type '%s' is not currently supported."
inline constexpr int kMsgGraphExportUnsupported = 343;
// "Unable to create graph. %s"
inline constexpr int kMsgUnableToCreateGraph = 345;
// "A standard deviation has been entered for this response and a transformation has been selected. The entered..."
inline constexpr int kMsgEnteredStdDevWithTransform = 346;
// "E will be interpreted as factor in '%s'. Please see the help for more information.\n\n"
inline constexpr int kMsgExponentReadAsFactor = 347;
// "The file %s was created using version %s which may contain features that are not present in version %s."
inline constexpr int kMsgNewerFileVersion = 350;
// "Factor %s does not contain a %s level."
inline constexpr int kMsgCandidateLevelUnknown = 351;
// "Factor %s levels do not match the number of levels in the candidate file."
inline constexpr int kMsgCandidateLevelCount = 352;
// "The .cndx format currently supports only Actual coding."
inline constexpr int kMsgCandidateCodingNotActual = 353;
// "Data in the response column will remain, but the equation that generated it will be deleted for this..."
inline constexpr int kMsgClearSimulationEquation = 354;
// "Confirmation data has been entered for a response. This will remove all confirmation data...."
inline constexpr int kMsgClearConfirmationData = 355;
// "Not enough memory to calculate the Point Exchange candidates. Switching to Coordinate Exchange."
inline constexpr int kMsgNoMemorySwitch = 356;
// "The simplex check has been cancelled. Proceeding as if the design space is not a simplex. This may increase..."
inline constexpr int kMsgSimplexCheckCancelled = 357;
// "Due to non-orthogonality in the design the effects graphs cannot be calculated."
inline constexpr int kMsgEffectsGraphsNotOrthogonal = 361;
// "Having too few groups may lead to computational difficulties. For this design it is recommended that you have..."
inline constexpr int kMsgTooFewGroups = 370;
// "Augmentation failed:\n\nSearch failed to find requested number of runs. Found %s runs, but %s runs were..."
inline constexpr int kMsgTooFewRunsFound = 371;
// "WARNING -- The XML tag <%s...> at line %d is not recognized.\n\nPlease check the case and spelling of..."
inline constexpr int kMsgUnrecognizedScriptTag = 372;
// "Mixture component lows and highs will be adjusted to sum to the mixture total in all cases. %s"
inline constexpr int kMsgMixtureLimitsAdjusted = 374;
// "You are about to clear all constraints from the table.\nAre you sure?"
inline constexpr int kMsgConfirmClearConstraints = 375;
// "For the current value of %s(%g), %s(%g) must be strictly in the range (%g,%g)."
inline constexpr int kMsgDependentValueOutOfRange = 376;
// "%s [%g] is outside valid exclusive interval (%g, %g)."
inline constexpr int kMsgValueOutsideExclusiveInterval = 377;
// "%s has detected that your system number format is different from the default format. Would you like to switch..."
inline constexpr int kMsgSwitchNumberFormat = 378;
// "In order to do automatic model selection you must add two or more terms to the model to select from."
inline constexpr int kMsgAutoSelectNeedsTerms = 380;
// "Due to aliasing in the quadratic mixture effects, it is recommended that you do an automatic model..."
inline constexpr int kMsgPartialQuadraticSuggestsSelection = 381;
// "There was an error assigning blocks. Try reducing the number of blocks or the size of your design."
inline constexpr int kMsgBlockAssignmentFailed = 382;
// "Out of memory. Try dividing your design into more groups (i.e. fewer runs per group), or reducing the..."
inline constexpr int kMsgOutOfMemoryFewerRunsPerGroup = 383;
// "Ran out of memory while calculating the split-plot variance-covariance matrix. Results that rely on this..."
inline constexpr int kMsgSplitPlotVMatrixOutOfMemory = 384;
// "Out of memory.%s"
inline constexpr int kMsgOutOfMemory = 385;
// "Switching to Coordinate Exchange. The Point Exchange algorithm does not support constraints that involve both..."
inline constexpr int kMsgMixedChangeClassesSwitch = 386;
// "The group order is not sequential. Do you want to automatically renumber the groups so they are sequential?..."
inline constexpr int kMsgGroupOrderNotSequential = 387;
// "Not enough vertices. You must have at least one vertex for each component (%d)."
inline constexpr int kMsgTooFewVertices = 388;
// "Do you want to adjust the actual values to match the current discrete levels?  Yes=Change actual values and..."
inline constexpr int kMsgAdjustToDiscreteLevels = 389;
// "The number of discrete levels has been reduced. The existing runs actual settings will NOT be updated to..."
inline constexpr int kMsgDiscreteLevelsReduced = 390;
// "Normal effect values inaccurate!\n\nNormal effects for terms %s have very small p-values making their..."
inline constexpr int kMsgNormalEffectsInaccurate = 391;
// "%s runs will not be considered when augmenting this design."
inline constexpr int kMsgRunsNotConsideredInAugment = 393;
// "Due to aliasing in the quadratic effect, it is recommended that you do an automatic selection. Do you..."
inline constexpr int kMsgScreeningQuadraticSuggestsSelection = 394;
// "Automatic selection is unavailable for a Cox model. Switch to Scheffe or Slack."
inline constexpr int kMsgAutoSelectNotForCox = 395;
// "Standard deviation must be greater than 0."
inline constexpr int kMsgStdDevPositive = 396;
// "The optimization search algorithm is stuck. Do you want to restart the search? Click Yes to restart the search..."
inline constexpr int kMsgSearchStuck = 397;
// "Either the lower or upper limit must be specified."
inline constexpr int kMsgEitherLimitRequired = 398;
// "Both the lower and upper limits must be specified."
inline constexpr int kMsgBothLimitsRequired = 399;
// "The number of responses in the simulation file does not match the number of responses in your design."
inline constexpr int kMsgSimulationResponseCount = 401;
// "3D graphs for All Responses are not available.\n\nPlease choose a single response from the..."
inline constexpr int kMsgNo3DForAllResponses = 404;
// "This export is not available in this version."
inline constexpr int kMsgOfficeExportUnavailable = 405;
// "No update service is set, so updates cannot be checked. An administrator can set the service's address..."
inline constexpr int kMsgNoUpdateService = 406;
// "The print job failed."
inline constexpr int kMsgPrintJobFailed = 407;
