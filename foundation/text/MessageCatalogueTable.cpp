// The message catalogue: one row per message id, 0 to 407.
// Generated from the message table; edit with care, the texts are exact.
// Unlisted ids are reserved: empty text, mode 6.
#include "foundation/text/MessageCatalogue.h"

namespace vqx::detail {

// Row position and id agree throughout (row 5 holds id 5), so a new text belongs in its reserved
// row, not in an inserted one. The bound of 408 makes a surplus row a compile error, but a dropped
// row still compiles and leaves a zeroed last row with a null text. Each text is a printf format
// whose conversions must match, in order and type, what callers pass to QueueMessage, because the
// variadic call checks neither: %ld in row 162 needs a long, while %s in row 371 takes its run
// counts as strings. A literal percent sign is doubled, as in row 281.
extern const MessageCatalogueRow kMessageCatalogue[kMessageCount] = {
    {0, 2, "No String"},
    {1, 3,
     "Could not analyze because the response column and/or a factor column doesn't "
     "have any data. Please enter data in the response column and/or the empty "
     "factor column."},
    {2, 2,
     "Could not complete your request because of a system error. Please contact "
     "Korvane (SUPPORT_EMAIL) and report the problem"},
    {3, 2,
     "Could not analyze the design because the run order is invalid (non-continuous "
     "or doesn't start at 1). Please choose \"Randomize Design\" from the \"Design\" "
     "menu or manually correct the problem."},
    {4, 3,
     "Could not delete row(s).\n\nYou must leave at least one row in the design "
     "window.\n\nYou must select (or have highlighted) only the row(s) that you "
     "wish to delete."},
    {5, 6, "Are you sure you want to delete %s?"},
    {6, 2, "Could not add the term \"%s\" because it is already in the model."},
    {7, 2,
     "Could not add the term \"%s\" to the model because it is not appropriate "
     "for a factorial design model. Only single factors and products of single "
     "factors are acceptable."},
    {8, 2,
     "Could not add the term \"%s\" to the model because it contains a letter "
     "which does not correspond to a factor in the design."},
    {9, 3,
     "Could not apply the ArcSine Square Root transformation because the response "
     "values must lie within the range of 0 to 1.\n\nFor %s the range is %.2f "
     "to %.2f."},
    {10, 3,
     "Could not apply this transformation because the response values must be "
     "either all negative or all positive."},
    {11, 3,
     "Could not apply the %s transformation because some of the response values "
     "are less than or equal to zero."},
    {12, 2,
     "Could not apply the %s transformation because the results would be infinitely "
     "large or small."},
    {13, 2,
     "Could not apply the %s transformation because the smallest response value "
     "of %.2f is less than zero."},
    {14, 2, "Could not switch to run order because of an unknown problem."},
    {15, 2,
     "Could not paste from the clipboard because the data dimensions are larger "
     "than the selected destination."},
    {16, 2,
     "Could not generate simulated response values because factor %s cannot be "
     "recognized. Please enter low and high values closer to those specified in "
     "class material."},
    {17, 2,
     "Could not generate simulated response values because factor %s cannot be "
     "recognized. Please be sure that names for the low and high levels match "
     "those in specified class material."},
    {18, 6, ""},
    {19, 6, ""},
    {20, 3,
     "The file format you have selected was created for an old version of PROGRAM_NAME. "
     "If it is saved, it will written in the PROGRAM_NAME 7.0 file format."},
    {21, 2,
     "The report is too large to totally display in a window. However, as much "
     "as possible will be displayed."},
    {22, 2,
     "%s\nSome values in the response and/or factor column[s] are missing and/or "
     "ignored.\nDo you want to continue?"},
    {23, 3, "Block Error!\n\nBlock %s does not exist.\nDo you want to add another block?"},
    {24, 3, "Minimum value missing for factor/component %s"},
    {25, 3, "Maximum value missing for factor/component %s"},
    {26, 3, "Minimum value for component %s cannot be negative."},
    {27, 3, "Minimum value for factor/component %s must be less than the maximum."},
    {28, 3,
     "The sum of the component lower bounds equals or exceeds the total. Increase "
     "the total or reduce at least one of the lower bounds."},
    {29, 3,
     "The total equals or exceeds the sum of the component upper bounds. Decrease "
     "the total or increase at least one of the upper bounds."},
    {30, 3, "Ranges will be adjusted to meet constraints.\n%s"},
    {31, 3,
     "Because of the particular bounds you have selected, or constraints you may "
     "have entered, your mixture space is no longer a simplex.\n\nWould you like "
     "to switch to an optimal design to continue with your current ranges and "
     "constraints?\n\nYes=Go to optimal mixture.\n\nNo=Stay at simplex."},
    {32, 3, "Replicates value is not within limits%s."},
    {33, 3, "Center points value is not within limits%s."},
    {34, 3, "CCD Alpha value must be in the range %.2f - %.2f"},
    {35, 3, "Value is not within limits"},
    {36, 3,
     "The model you have selected is not hierarchical!\n\nWould you like the hierarchy "
     "corrected automatically?"},
    {37, 2,
     "Optimal Bootstrap Scheffe Mixture Model has %hd valid design model terms "
     "instead of the %hd requested!\n\nPlease restart using a Slack Mixture model."},
    {38, 3,
     "Optimal selection has failed, try a lower order model  There are %hd valid "
     "design model terms instead of the %hd requested!\n\nDo you want to continue "
     "with this aliased model?"},
    {39, 3, "Pure distance design has failed, try modified distance"},
    {40, 3,
     "%s Model is aliased! You will have %hd valid design model terms of the %hd "
     "requested!\n\nDo you want to continue with this aliased model?"},
    {41, 3, "%s Model is aliased!\n\nDo you want to continue with this aliased model?"},
    {42, 3,
     "For the power transform, the exponent Lambda = %.2f is out of range. The "
     "valid range is 0.01 <= |Lambda| <= 3.0."},
    {43, 3,
     "The hierarchical model you selected has terms that are aliased with one "
     "another. The least squares parameter estimates for aliased models will not "
     "be unique and the resulting contour plots will be misleading."},
    {44, 3, "The upper limit must be greater than the lower limit."},
    {45, 3, "Minimum for %s must be a number."},
    {46, 3, "Maximum for %s must be a number."},
    {47, 3, "%s value must be a positive value < 1"},
    {48, 4,
     "You are removing the intercept from the coded model. This is not the same "
     "as setting the actual equation intercept equal to zero. Please read the "
     "Help message for details. Do you want to continue with this model?"},
    {49, 3,
     "You have chosen a Model that is empty! Please reselect a Model by selecting "
     "at least one term."},
    {50, 3,
     "The %s algorithm has chosen a Model that is empty! Please reselect another "
     "Model!"},
    {51, 3,
     "For this logit transformation, the lower limit must be less than %.2f (the "
     "minimum response observed)."},
    {52, 3,
     "For this logit transformation, the upper limit must be greater than %.2f "
     "(the maximum response observed)."},
    {53, 3,
     "Could not apply the %s transformation because the smallest response value "
     "%.2f plus the constant, K of %.2f is less than zero.\n\nPlease adjust the "
     "constant value, or use a different transformation."},
    {54, 2,
     "Could not analyze because the response %s has little or no variation. The "
     "smallest response value is %.2f, and the largest response value is %.2f."},
    {55, 3, "Number of factors must be in the range of %d to %d."},
    {56, 3, "Value must be numeric."},
    {57, 3, "Value must be an integer."},
    {58, 3, "Value [%d] is outside valid range [%d .. %d]."},
    {59, 3, "Value [%g] is outside valid range [%g .. %g]."},
    {60, 3, "You must enter an axis. Valid axes for this factor are %s."},
    {61, 3, "Value [%g] is outside valid range [%g .. %g] for factor %s."},
    {62, 2, "Value cannot be changed."},
    {63, 2, ""},
    {64, 2, ""},
    {65, 3, "This simulation requires %d factors while the design has %d factors."},
    {66, 3,
     "This response has data from another source. If you continue, it will be "
     "overwritten.\n\nDo you wish to continue?"},
    {67, 3,
     "%s cells for response %s already have data. Do you want to replace all of "
     "the data?"},
    {68, 3, "The upper limit must be greater than the lower limit."},
    {69, 3,
     "For this mixture experiment, the component sum for run %d is not equal to "
     "the mixture total, %.3f.\n\nPlease edit the design data."},
    {70, 3,
     "The component sum for run %d is zero when it should equal the mixture total, "
     "%.3f. If you are reading in a candidate set, you may have fewer rows in "
     "the file than indicated by the row total at the top of the file.\n\nPlease "
     "edit the design data."},
    {71, 3, "Optimization Weight must be in the range of 0.1 to 10.0"},
    {72, 3,
     "The candidate file %s requires %d factors while the design has %d matching "
     "factors."},
    {73, 3,
     "The candidate point set is inadequate for the selected model. Either change "
     "the model, expand the candidate set, or change the constraints, if present."},
    {74, 3,
     "The candidate set you requested consists of %d points which exceeds the "
     "maximum allowed of %d points. You will need to reduce the number of factors "
     "and/or levels."},
    {75, 3,
     "Requested replicates cannot be added to this design.\nYou must choose a "
     "different block to add replicates to or select at least 1 model or lack-of-fit "
     "point."},
    {76, 2,
     "Design points chosen so far are inadequate for the selected model. Aliased "
     "terms will result.\n\nFix design by adding points until OK?"},
    {77, 3, "Destination must be one of the source components."},
    {78, 3, "More than one source component must be selected."},
    {79, 3, "Cannot combine all components."},
    {80, 4,
     "This design has Multiple Linear Constraints.\n\nCombining components or "
     "deleting a factor may cause one or more multi-linear constraints to be deleted.\n"
     "\nDo you want to continue with this action?\n\nYes=Continue. No = Cancel."},
    {81, 3,
     "Value [%.2f] is outside valid range for coded values [%.2f .. %.2f]. Are "
     "you sure this value is correct?  If it is, you must change the maximum coded "
     "value entry in the preferences dialog."},
    {82, 3, "Alpha In must be less than or equal to Alpha Out."},
    {83, 3,
     "Not all values pasted were valid.\nThere were %d values not pasted.\n\nIf "
     "you want to undo the operation, use the Edit menu or press Ctrl + Z."},
    {84, 3, "Could not paste %dR x %dC table into %dR x %dC area."},
    {85, 2, "No significant terms detected. You may want to look for some on your own."},
    {86, 6, ""},
    {87, 3, "Run %d does not meet design constraint %hd."},
    {88, 4, "Are you sure you want to delete %s?"},
    {89, 6, "Are you sure you want to delete factor %s?"},
    {90, 3,
     "Multiple Linear Constraints incompatible with new factor count. Deleting "
     "all %d multi-linear constraints."},
    {91, 3,
     "Factor lows and highs were recalculated because allowable coded ranges were "
     "violated.]The problem may be the result of entering values in the wrong "
     "scale (e.g., actual values entered instead of coded values)."},
    {92, 2,
     "Mixture design has component %s aliased.\n\nPlease recreate a new design "
     "or fix the design by combining this component with any other component."},
    {93, 3,
     "Modified distance design has failed, try a lower order model. There are "
     "%hd valid distance design points instead of the %hd requested!"},
    {94, 3, "Bad constraint: Couldn't parse term '%s'. %s"},
    {95, 3,
     "Maximum value for component %s greater than Mixture Total.\n\nPlease change "
     "this value or the Total."},
    {96, 2,
     "You need to go back to the previous screen to reenter the Low and High values "
     "for the Factors. Otherwise you will create a file with coded Factor values "
     "outside the valid range."},
    {97, 3, "%s"},
    {98, 2,
     "For a Mixture experiment, the sum of components was not equal to the Mixture "
     "Total. The value of the Mixture Total was changed to  %.2f."},
    {99, 3,
     "The Evaluation report for this design has already been calculated.\nDo you "
     "want to recalculate it?\n\nYes=Recalculate. No=Continue to next Screen"},
    {100, 2, "That block name is in use. Please choose a different block name."},
    {101, 2, "Selected order for augmentation is less than original model order."},
    {102, 3,
     "Switching the current mixture coding for Analysis from %s to Real.\n\nA "
     "Cox model requires that Real coding must be used for Mixture Components."},
    {103, 3, "Low value for factor %s must be different from the High value."},
    {104, 4,
     "Could not generate simulated response values for all points in the design. "
     "Do you want to continue with this response?\n\nYes=Continue. No=Cancel."},
    {105, 3, "For constraints, the value for the %s limit must be numeric."},
    {106, 3, "You have chosen an empty model! No response data will be generated."},
    {107, 4,
     "For this candidate based design, point selection has reduced the range of "
     "factor/component %s to %.3g from %.3g. Do you want to continue building "
     "this design?\n\nYes=Continue. No=Cancel."},
    {108, 3,
     "Changing a numeric factor (one that is continuous rather than discrete) "
     "to categorical will result in loss of information."},
    {109, 3,
     "Changing a true categoric factor (non-numeric) to numeric can lead to misleading "
     "and unrealistic models."},
    {110, 3,
     "Changing a response from Factorial to Polynomial will add higher order terms "
     "to the model."},
    {111, 3,
     "Changing a response from Polynomial to Factorial will remove higher order "
     "terms from the model and reduce the model's flexibility."},
    {112, 3,
     "Can't read this simulation file, %s. It may be from an earlier version of "
     "PROGRAM_NAME or some other source."},
    {113, 3, "There must be at least 1 process or 1 categoric factor to build a %s design."},
    {114, 3,
     "For a model term list with inverse powers, all calculations will be done "
     "in Actual."},
    {115, 3, "For factor %s, a positive constant of %s will be added to the values"},
    {116, 3,
     "Invalid term: The term '%s' involves a factor that is not active in the "
     "design. No changes will be made to the model."},
    {117, 3, "For categoric factor %s, the levels must all be different."},
    {118, 3,
     "Cannot create a design with %u rows. The maximum number of rows is %d.\n"
     "\n%s"},
    {119, 2,
     "The initial model chosen for Backward Elimination has no Residual df. Manually "
     "reduce the model before attempting Backward Elimination, or try Stepwise "
     "Regression."},
    {120, 3,
     "Value [%d] is outside valid range for the categorical coded values [%d .. "
     "%d] for factor %d."},
    {121, 3,
     "Factor %d in the candidate file \"%s\", is %s while the design calls for "
     "%s."},
    {122, 3, "Low value for factor %s must be less than the high value.%s"},
    {123, 3,
     "When changing the Slack value, the User-defined terms in the model term "
     "list will disappear."},
    {124, 4,
     "Cannot save files with the extension %s. %s currently saves files only in "
     "a binary format.\n\nDo you want to save as a %s file?\n\nYes=Continue. No=Cancel."},
    {125, 3,
     "Cannot have all factors/components set equal to a constant value in Numerical "
     "optimization.\n\nPlease set at least one factor Goal or two component Goals "
     "to something other than 'is equal to'."},
    {126, 3,
     "The sum of the components set equal to a constant value in Numerical optimization "
     "is greater than or equal to the Mixture Total.\n\nPlease set at least one "
     "of the Goals to something other than 'is equal to' or reduce one or more "
     "of the Goal values."},
    {127, 3,
     "The size of the regression matrix [%d] chosen for this calculation is greater "
     "than the maximum value of %d.\n\nPlease choose a smaller model."},
    {128, 4,
     "If you delete or ignore these rows you will have only one level of factor/component "
     "%hd. Do you want to delete/ignore these rows?\n\nYes=Continue. No=Cancel."},
    {129, 3, "The factor/component %s is aliased. Cannot set value."},
    {130, 3,
     "The number of potential model terms, %d, for the current model exceeds computational "
     "limits.\n\nPlease choose a smaller model with %d terms or less."},
    {131, 3,
     "The number of potential model terms for the %s exceed computational limits. "
     "The remaining model will be %s. Higher interaction terms will be discarded."},
    {132, 3,
     "Selected a categoric factor as axis in contour graph. Do you want to switch "
     "to a One Factor Graph?\n\nYes=Change Graph Type. No=Continue with Contour "
     "Graph"},
    {133, 3, "This design already has a %s. The names must all be different."},
    {134, 3,
     "This design point, run %d, has failed one or more constraints. Do you want "
     "this point automatically adjusted to satisfy those constraints?"},
    {135, 3,
     "Can't create Optimal design as no candidates were found! The candidate set "
     "is empty."},
    {136, 3,
     "%d points were found that were neither center points nor factorial points. "
     "Calculated Alpha values will be approximate."},
    {137, 3,
     "The number of coefficients in '{%s}' do not match the degrees of freedom "
     "in the corresponding term."},
    {138, 3,
     "Ignoring term \"%s\". The term has %d coefficients when it should have %d. "
     "The number of coefficients needs to be one less than the product of levels "
     "for the term."},
    {139, 3,
     "This is a normal response. Do you wish to replace it with an Equation Only "
     "response?"},
    {140, 3, "Cannot delete a factor when it is involved in a multi-linear constraint."},
    {141, 3,
     "WARNING -- Hierarchy checking has been disabled. We recommend that you turn "
     "it back on so that you will be warned of non-hierarchical models.\n\nDo "
     "you want to turn hierarchy checking on?"},
    {142, 3,
     "%s\n\nThe 'hat' matrix used in leverage calculation is not full rank for "
     "the selected model. That is, one or more of the factors is a linear combination "
     "of the other factors. One or more of the leverages cannot be calculated."},
    {143, 3,
     "A combined design with a mean order will not be built. Please select another "
     "order."},
    {144, 3,
     "This design contains aliased terms.\n\nDo you want to switch to the View, "
     "Effects List in order to select them?\n\nYes=Switch to View, Effects List\n"
     "\nNo=Continue with current selected Model"},
    {145, 3, "The model already contains the term \"%s\"."},
    {146, 4, "%s"},
    {147, 3, "Model not analyzed."},
    {148, 3, "Please specify a response model."},
    {149, 3, "Cannot accept value.\nIt is invalid because [%s] transformation is selected."},
    {150, 3, "Upper limit must be set to some value for a target goal."},
    {151, 3, "Lower limit must be set to some value for a target goal."},
    {152, 3, "Cannot do graphical optimization if all factors are categorical."},
    {153, 3, "You must analyze a response before using %s optimization."},
    {154, 3,
     "You must have at least 3 mixture components\nor at least 2 numeric process "
     "factors\nor (for combined designs only) at least 1\nnumeric process factor "
     "to do graphical optimization."},
    {155, 3, "Too many levels in categoric factor %s.\nCannot have more than %d levels."},
    {156, 3, "Can't read %s. %s"},
    {157, 3, "There are no rows in the design.%s"},
    {158, 3, "Augmentation Failed\n\n%s"},
    {159, 3,
     "Foldover completed.\n\nBe sure to use Design Evaluation to check aliasing "
     "and power prior to performing the additional runs.\n\nGo to Design Evaluation "
     "now?"},
    {160, 3, "Can't go to the next page.\n\n%s"},
    {161, 3,
     "Numeric factors found in a design that supports only categoric factors!\n"
     "\nThe data from these factors will not be in the new design."},
    {162, 3,
     "Design too large!\n\nThere will be %ld factorial candidates.\nThe maximum "
     "allowed is %ld."},
    {163, 3,
     "Long Task\n\nAre you sure you want to do this?\nThis will take a long time\n"
     "%s"},
    {164, 3, "Can't create candidate based points for %s design.\n\n%s"},
    {165, 3,
     "%sYou will have %ld center points per block instead of the requested %ld.\n"
     "\nDo you want to continue?"},
    {166, 3, "The following fields contain errors:\n\n%s\n\n%s"},
    {167, 3, "Cannot load canned design for %s."},
    {168, 3, "Can't write to %s. %s"},
    {169, 3,
     "For the power transform, the exponent Lambda is too close to zero. A log "
     "transform corresponds to a power transform with Lambda = 0."},
    {170, 3,
     "Block generators do not define a unique contrast. Edit contrast again, or "
     "click on 'Set generators to defaults.'"},
    {171, 3,
     "Center points not possible.\n\nYou have requested %ld center points and "
     "have chosen all categoric factors for your design.\nYou must have at least "
     "one numeric factor to have center points.\nIf you build this design, there "
     "will be no center points.\nDo you wish to continue?"},
    {172, 3, "Inconsistent constraint: '%s'.%s"},
    {173, 4,
     "You have not selected any factors for the model! The model will contain "
     "only the mean. Do you want to continue?\n\nYes=Proceed with mean-only model "
     " No=Select another model"},
    {174, 3,
     "For this candidate based design, canceling point selection may cause you "
     "to lose some or all of your design data.\nDo you want to stop building this "
     "design?\n\nYes=Stop build. No=Continue build."},
    {175, 3, "The target goal must be between the lower limit and the upper limit."},
    {176, 3, "Invalid Password!"},
    {177, 3, "Data has changed, do you want to save %s?"},
    {178, 3,
     "Simulation failed due to observation count mismatch.\n\nExpected %d observations, "
     "but found %d in the design layout."},
    {179, 4,
     "Simulation has a different response name [%s] from the one selected [%s].\n"
     "\nDo you want to replace the current response name and simulate the missing "
     "data?\n\nYes=Replace response name. No=Cancel."},
    {180, 3,
     "There must be less than %d total mixture components and process and categoric "
     "factors when building a Mixture-Process-Categorical design.\nThere are %d "
     "total components and factors selected."},
    {181, 3,
     "Value is not within limits. Contour line for %g would not appear on this "
     "graph."},
    {182, 3,
     "The Slack Value of %s is incompatible with new component count.\nThe Slack "
     "value was changed to %s."},
    {183, 3,
     "The size of the model [%d] chosen for this calculation is greater than the "
     "maximum value of %d.\n\nPlease choose a smaller model."},
    {184, 3, "Offset from base must be between 0 and 50."},
    {185, 3,
     "%s %s augmented design model is aliased! You will have %hd valid design "
     "model terms of the %hd requested!\n\nContinuing with the Aliased model."},
    {186, 3,
     "For categoric factor %s,\nsome of the levels are missing because rows have "
     "ignored.\n\nStopping Design Augmentation\n\nEither undo the ignore status\n"
     "or delete the ignored rows from the design!"},
    {187, 3,
     "Use U_Pseudo coding?\n\nAdvantage: For the component ranges entered using "
     "upper bounded values (U_Pseudo) gives a larger design space than lower bounded "
     "values (L_Pseudo).\n\nDisadvantage: Using U_Pseudo values makes the high "
     "level of a component zero and the low level one. U_Pseudo values 'flip' "
     "your mixture space over: i.e., the low value is at the vertex and the high "
     "value is at the base of the simplex.\n\nDo you want to use U_Pseudo coding?"},
    {188, 5,
     "Factor Lows and Highs have not been changed from the default.\n\nDo you "
     "want to edit them now?\n\nYes=Edit. No=Continue."},
    {189, 3,
     "Factor Level names have not been changed from the default.\n\nDo you want "
     "to edit them now?\n\nYes=Edit. No=Continue."},
    {190, 3,
     "There are %d Invariant mixture components. There must be at least two non-invariant "
     "Mixture Components.\nThere are %d Mixture components in this design."},
    {191, 3,
     "Unable to display overlays properly. Try changing the graph resolution to "
     "Normal."},
    {192, 3,
     "For a Linear model, the amount of memory [%d MB] for the regression matrix "
     "will be greater than the maximum value of %d MB.\n\nPROGRAM_NAME will not "
     "allow a smaller model."},
    {193, 6, "Are you sure you want to delete responses %s to %s?"},
    {194, 6, "Are you sure you want to delete factors %s to %s?"},
    {195, 7,
     "Categoric contrasts do not match actual number of levels present. Adjusting "
     "contrasts for:\n%s"},
    {196, 4,
     "The data set only contains one level for factor %s. Should this factor be "
     "ignored?\n\nYes=Continue. No=Cancel."},
    {197, 4,
     "There is not enough statistical power to adequately check for curvature "
     "with only %d center points. We recommend adding 4-5 center points to a design.\n"
     "\nDo you want to continue with this number of center points?\n\nYes=Continue. "
     "No=Cancel."},
    {198, 4,
     "There are not enough runs in this design to estimate the interaction term.\n"
     "\nDo you want to continue with this design?\n\nYes=Continue. No=Cancel."},
    {199, 2,
     "For this design, %s must be at least 2-3 standard deviations in size to "
     "be detected. Evaluate power for the expected number of effects.\n\nDo you "
     "want to continue with this design?\n\nYes=Continue. No=Cancel."},
    {200, 3, "Do you want to put the new runs into a new block?"},
    {201, 3, "The target value for component %s does not meet one or more constraints"},
    {202, 3, "Cannot combine components from different mixtures."},
    {203, 3, "Cannot combine equality components with ordinary components."},
    {204, 3, "Cannot combine all components of a major component."},
    {205, 6, "Levels for factor %s must be unique numeric values."},
    {206, 3,
     "Please enter a lower and upper limit for the logit transformation. These "
     "limits should represent actual process limitations. The lower limit must "
     "be less than the minimum response observed and the upper limit must be greater "
     "than the maximum."},
    {207, 3,
     "The Sum of Squares type [%s] is not the default for this analysis, the default "
     "is [%s].\nAre you sure you want to use [%s]?\n\nYes=Continue with current "
     "Sum of Squares type. No=Change to default Sum of Squares type."},
    {208, 3,
     "There must be at least one set of mixture components and another set of "
     "mixture components or 1 process or 1 categoric factor to build a combined "
     "design."},
    {209, 3, "The contrasts for %s are invalid. %s"},
    {210, 3,
     "The design has only one level of factor/component %s.\nThis aliased factor "
     "should not be used in any model,\nunless the factor and/or its data are "
     "edited in the design layout."},
    {211, 2,
     "The columns of the contrast matrix for factor/component %s must be orthonormal.\n"
     "This will change some calculated values, such as the Regression Coefficients "
     "and the Power!\nDo you want to continue with these contrasts?\n\nYes=Continue. "
     "No=Cancel."},
    {212, 3, "%s value for %s must be %s than the %s value (%.2f)."},
    {213, 3, "You must choose both a factor to fold on and a factor level to retain."},
    {214, 4,
     "Are you sure you want to use the same factor to define the subset that you "
     "are folding on?\n\nYes=Proceed. No=Choose a different factor."},
    {215, 3,
     "There are no levels selected to display on the %s.\n\nYou must choose at "
     "least one level for each axis."},
    {216, 3,
     "To convert to numeric, categoric factor levels must be unique numeric values.\n"
     "\nUse Edit info to change the factor levels names to numeric values, then "
     "make the factor numeric."},
    {217, 3,
     "Augment blocks completed.\n\nBe sure to use Design Evaluation to check the "
     "model, aliasing and pure error prior to continuing with the new blocked "
     "design.\n\nGo to Design Evaluation now?"},
    {218, 3,
     "Center points not possible.\n\nYou have requested too many center points "
     "because there are too many categoric levels in your design.\nThe total number "
     "of runs would be %ld.\nYou can have only %hd runs in a design."},
    {219, 3,
     "There are too many candidate points to calculate. Switch to a Coordinate "
     "Exchange based design or reduce the candidate set to less than %d."},
    {220, 3, "You must select at least 1 model or lack-of-fit point."},
    {221, 6, "You need at least %d model points %s."},
    {222, 4,
     "Warning: Selecting \"Analyze only Design Model\" will eliminate the alias "
     "structure. Use this option only if you have created a custom design to estimate "
     "specific model terms.\n\nDo you want to use only the design model when analyzing?\n"
     "\nYes=Use only design model. No=Use default model."},
    {223, 3,
     "Cannot run simulation. The following design information does not match:\n"
     "%s"},
    {224, 3,
     "Is E a factor in '%s'?\n\nYes=Interpret E as a factor,\nNo=Interpret E as "
     "exponential notation"},
    {225, 3,
     "Found %d invalid candidate points. There are %d valid points remaining.\n"
     "%s"},
    {226, 3,
     "Cannot create Model Graphs when have all factors/components set equal to "
     "a constant value or a single level."},
    {227, 3, "Cannot create %s when all factors/components are set to a constant value."},
    {228, 3,
     "High value for %s must be less than the low value for upper bounded Pseudo "
     "values."},
    {229, 3, "The XML input describes an unbuildable design, turning off batch mode."},
    {230, 3,
     "Switching to Scheffe model. The current mixture model for Analysis is Cox.\n"
     "\n%s coding requires that the model type must be changed for Mixture Components."},
    {231, 3, "Cannot analyze response. %s"},
    {232, 3, "Error in help file.\n\n%s"},
    {233, 3, "Note: This design is not orthogonal.\n\n%s\n\nClick \"Help\" for more information."},
    {234, 3,
     "Because of changes to the design, the equation only model for response %d "
     "has been deleted.\nSwitching to a normal response."},
    {235, 6, "Ranges must be adjusted due to total constraint.\n%s"},
    {236, 4,
     "Ranges can be adjusted to meet constraints.\n%s\nDo you want to continue "
     "building this design with the new ranges?\n\nYes=Continue. No=Use old ranges."},
    {237, 3,
     "The design has been augmented.\n\nAs the Design Model has changed, you may "
     "want to use Design Evaluation to review the new design.\n\nGo to Design "
     "Evaluation now?"},
    {238, 6, ""},
    {239, 6, ""},
    {240, 6, ""},
    {241, 6, ""},
    {242, 6, ""},
    {243, 6, ""},
    {244, 6, ""},
    {245, 6, ""},
    {246, 6, ""},
    {247, 6, ""},
    {248, 6, ""},
    {249, 6, ""},
    {250, 6, ""},
    {251, 6, ""},
    {252, 6, ""},
    {253, 6, ""},
    {254, 6, ""},
    {255, 6, ""},
    {256, 6, ""},
    {257, 6, ""},
    {258, 6, ""},
    {259, 3, "The number of replicates exceeds maximum design size.\nSelect fewer replicates."},
    {260, 3, "This design type is not supported with the %s file format. %s"},
    {261, 6, "The image failed to save:\n\n%s"},
    {262, 3,
     "Because a non-hierarchical model has been selected the coded model predictions "
     "are unlikely to match the actual model predictions. Would you like to only "
     "show the coded model on the ANOVA?\n\nYes = Only show the coded model. (recommended)\n"
     "No = Include the non-hierarchical actual model."},
    {263, 3,
     "Unable to parse ratio constraint: '%s'.\n\nRatio constraints must be in "
     "one of the following forms:\n\n(A+B...)/C\n(A+B...)/(C+D...)\nA/(B+C...)"},
    {264, 3,
     "One of the rows, run %d, has failed one or more constraints so it must be "
     "ignored."},
    {265, 6,
     "In order to export to a postscript file, a postscript printer driver must "
     "be installed. Install now?"},
    {266, 6, "Unable to find a valid bootstrap."},
    {267, 3,
     "Unable to find more than %d valid points for FDS after %d tries. Do you "
     "want to keep trying?\n\nYes=Continue. No=Quit."},
    {268, 3, "Will calculate FDS values using %d points."},
    {269, 3, "Unable to calculate FDS.%s"},
    {270, 6,
     "Couldn't find the true factor/component ranges because %s. Your factor/component "
     "ranges may or may not accurately describe your design space."},
    {271, 6,
     "Couldn't find %s after %d attempts. Your design may not contain any valid "
     "space. Do you want to continue searching?"},
    {272, 3,
     "Signal/noise ratio [%g] for response %s is outside valid range.\n\nValid "
     "range for Signal/Noise ratio is [%g .. %g]."},
    {273, 3, "Candidate set is too large for Point Exchange, switching to Coordinate Exchange."},
    {274, 3,
     "Could not apply the %s transformation because the smallest response value "
     "%.2f plus the constant, K of %.2f is less than or equal to zero.\n\nPlease "
     "adjust the constant value, or use a different transformation."},
    {275, 3, "Value [%g] is too small. It must be larger than %g."},
    {276, 3, "Value [%g] is too large. It must be smaller than %g."},
    {277, 6, "%s"},
    {278, 3,
     "Do you want to adjust the actual values to match the current coded levels?\n"
     "\nYes=Change actual values.\n\nNo=Keep currently displayed actual values "
     "and adjust coded values.\n\nFor more details, click the help button below.%s"},
    {279, 3,
     "The number of runs requested (%d) will exceed computational limits.\n\nPlease "
     "choose a smaller model, or fewer than %d total runs."},
    {280, 3,
     "Choosing Actual coding for the analysis is not generally recommended. Do "
     "you want to use Actual coding?"},
    {281, 3,
     "Forcing balance resulted in a %.2f%% loss in the %s criteria. Do you want "
     "to proceed with the balanced design?"},
    {282, 3, "Unable to balance final design."},
    {283, 3, "Replicates may be lost in order to maintain categoric balance."},
    {284, 3,
     "Do you want to reset the candidate points and lose points read in from a "
     "list?\n\nYes=Reset and lose entered points.\n\nNo=Keep entered points."},
    {285, 3,
     "Levels for factor %s must be strictly increasing. Do you wish to reorder "
     "the entries?\n\nYes=Entries sorted in ascending order.\n\nNo=Reenter levels."},
    {286, 3, "Design dictionary reconstructed, missing keys were:\n\n%s"},
    {287, 3, "Invalid design dictionary key:\n\n%s%s"},
    {288, 3, "The XML file is not well formed. %s"},
    {289, 3,
     "The Value [%g] does not match any of the discrete levels. Do you wish to "
     "use the new value?\n\nYes=Use new value. No=revert to old value."},
    {290, 3,
     "Do you want to reset all preferences in all areas to their default values? "
     " \n\nYes=Reset all. No=Leave unchanged"},
    {291, 3,
     "Removing the lack of fit points may reduce the ability to detect the presence "
     "of a higher order model, especially if there are no extra model points."},
    {292, 3,
     "There are not enough empty %s to block.\n\nThere must be one more empty "
     "%s than additional blocks."},
    {293, 6,
     "This operating system is not compatible with %s.\n\nPress OK to exit the "
     "program now."},
    {294, 3, "These settings do not create a new constraint."},
    {295, 3,
     "The selected points are inadequate for estimating the model. Do you want "
     "to continue?"},
    {296, 3,
     "The factor table has categoric factors inserted between numeric factors. "
     "Multiple Linear Constraints are not allowed."},
    {297, 3,
     "Are you sure you want to reset the coding to be centered around zero (average "
     "actual value corresponds to coded 0)?"},
    {298, 3, "Are you sure you want to switch to %s coding?"},
    {299, 3,
     "Center points for discrete numeric factors may not match up with a discrete "
     "level.\n\nDo you want to continue?"},
    {300, 3, "The order of the term \"%s\" is %d, which exceeds the maximum of %d."},
    {301, 3, "The term \"%s\" contains the slack variable %s."},
    {302, 7,
     "A standard deviation has been entered for this response and a transformation "
     "has been selected. The entered standard deviation must be in the same scale "
     "as the transformation to provide the correct interval estimates. See the "
     "Help topic for more details."},
    {303, 3, "Can't undo transformation %s. The range %g to %g %s."},
    {304, 3, "Can't apply transformation %s. The range %g to %g %s."},
    {305, 3, "There is insufficient header information in the given XML file."},
    {306, 3, "Cannot Ignore a factor when it is involved in a multi-linear constraint."},
    {307, 6, "Are you sure you want to ignore factors %s to %s?"},
    {308, 6, "Are you sure you want to ignore %s %s?"},
    {309, 3, "Cannot create %s when there are no factors."},
    {310, 3, "Groups are already assigned. Do you want to replace all of the groups?"},
    {311, 3,
     "The candidate point set is inadequate for the selected model, switching "
     "to Coordinate Exchange."},
    {312, 3,
     "Switching to U_Pseudo coding. The high level of each component will be coded "
     "zero and the low level one. U_Pseudo values 'flip' your mixture space over: "
     "i.e., the low value is at the vertex and the high value is at the base of "
     "the simplex."},
    {313, 3, "Failed to save %s"},
    {314, 3, "Expected header %s, not found."},
    {315, 3,
     "Your high and low values do not match the candidate file, this may affect "
     "the model."},
    {316, 3, "Failed to load %s"},
    {317, 3, "You must have at least one factor set to 'Easy' in the change column."},
    {318, 3,
     "You are changing the value of a hard to change factor. It will be moved "
     "to a valid group."},
    {319, 3, "Ignoring unrecognized element <%s> in %s."},
    {320, 3, "No model fit well.\nBest model was %d with error of %f."},
    {321, 3,
     "Some or all factors appear to have numeric levels. An optimal or user-defined "
     "response surface design using discrete numeric factors may be a better choice."},
    {322, 3, "Could not find associated DTD for %s"},
    {323, 3,
     "Command requires destination. try <scriptLine command=\"ExportDTD\" integerArg=\"1\" "
     "stringArg=\"C:\\Users\\location,all\">"},
    {324, 3, "Invalid preference document"},
    {325, 6, "Export Failed: %s"},
    {326, 6, "Variance ratio must be between %g and %g."},
    {327, 6, "Significant digits must be greater than 0."},
    {328, 6, "This simulation contains factor \"%s\", which doesn't exist in this design."},
    {329, 6,
     "This simulation contains the term \"%s\", which doesn't match the factors "
     "in this design."},
    {330, 3, "Do you want to abandon this new design?\n\nYes=Quit  No=Continue."},
    {331, 6,
     "You need at least %d groups to test all the Hard to Change terms. This design "
     "will only provide coefficient estimates. Would you like to increase the "
     "number of groups?"},
    {332, 3, "Invalid LOESS bandwidth, must be between 0 and 1."},
    {333, 6, ""},
    {334, 3, "Lack-of-fit points will not be added to the design."},
    {335, 2, "Export Pending: The previous attempt to use this feature has not completed."},
    {336, 3,
     "Due to the large candidate set, Point Exchange may take an extremely long "
     "time. Do you want to switch to Coordinate Exchange?"},
    {337, 3,
     "The following features are not supported in the %s format:\n\n%s\n\n Information "
     "may be lost. To avoid this message, save as a .vqpx file."},
    {338, 3, "The file %s was not well formed: %s"},
    {339, 3,
     "The design contains only Easy to Change factors. Split-Plot designs need "
     "at least one Hard to Change factor."},
    {340, 3,
     "The design contains groups that have only one run. You may not be able to "
     "estimate all the terms in the model.\n\nConsider a fully randomized design."},
    {341, 3,
     "Reminder: Factor settings should be reset between groups even if the levels "
     "are the same."},
    {342, 6, "Unrecognized graph name: '%s'"},
    {343, 6, "Exporting graph type '%s' is not currently supported."},
    {344, 6,
     "Can't display a %s graph with a categoric factor as an axis. Switching to "
     "%s graph."},
    {345, 6, "Unable to create graph. %s"},
    {346, 3,
     "A standard deviation has been entered for this response and a transformation "
     "has been selected. The entered standard deviation must be in the same scale "
     "as the transformation to provide the correct interval estimates. See the "
     "Help topic for more details."},
    {347, 3,
     "E will be interpreted as factor in '%s'. Please see the help for more information.\n"
     "\n"},
    {348, 6,
     "Cannot perform simulation when one or more factors are ignored. \n\nRestore "
     "ignored factors to enable simulations."},
    {349, 6, ""},
    {350, 3,
     "The file %s was created using version %s which may contain features that "
     "are not present in version %s."},
    {351, 3, "Factor %s does not contain a %s level."},
    {352, 3, "Factor %s levels do not match the number of levels in the candidate file."},
    {353, 3, "The .cndx format currently supports only Actual coding."},
    {354, 6,
     "Data in the response column will remain, but the equation that generated "
     "it will be deleted for this response.\n\nClear the simulation equation?"},
    {355, 6,
     "Confirmation data has been entered for a response. This will remove all "
     "confirmation data.\n\nClear confirmation data?"},
    {356, 6,
     "Not enough memory to calculate the Point Exchange candidates. Switching "
     "to Coordinate Exchange."},
    {357, 6,
     "The simplex check has been cancelled. Proceeding as if the design space "
     "is not a simplex. This may increase the time required to build the design "
     "if it is actually a simplex."},
    {358, 6, ""},
    {359, 6, ""},
    {360, 6, ""},
    {361, 3, "Due to non-orthogonality in the design the effects graphs cannot be calculated."},
    {362, 6, ""},
    {363, 6, ""},
    {364, 6, ""},
    {365, 6, ""},
    {366, 6, ""},
    {367, 6, ""},
    {368, 6, ""},
    {369, 6, ""},
    {370, 6,
     "Having too few groups may lead to computational difficulties. For this design "
     "it is recommended that you have at least %d groups. Would you like to increase "
     "the number of groups?"},
    {371, 6,
     "Augmentation failed:\n\nSearch failed to find requested number of runs. "
     "Found %s runs, but %s runs were requested.\n\nTry adding more groups."},
    {372, 6,
     "WARNING -- The XML tag <%s...> at line %d is not recognized.\n\nPlease check "
     "the case and spelling of XML tags in the script."},
    {373, 6,
     "Model reduction has resulted in at least one undefined p-value. Do you want "
     "to continue with the available p-values?"},
    {374, 6,
     "Mixture component lows and highs will be adjusted to sum to the mixture "
     "total in all cases.\n%s"},
    {375, 3, "You are about to clear all constraints from the table.\nAre you sure?"},
    {376, 3, "For the current value of %s(%g), %s(%g) must be strictly in the range (%g,%g)."},
    {377, 3, "%s [%g] is outside valid exclusive interval (%g, %g)."},
    {378, 3,
     "%s has detected that your system number format is different from the default "
     "format. Would you like to switch to your localized number format?\n\nExample:\n"
     "\nYes = \"%s\"\nNo = \"%s\"\n\nThis can be changed later in the preferences."},
    {379, 2,
     "Warning: These graphs will only be an approximation. Are you sure you want "
     "to continue?"},
    {380, 6,
     "In order to do automatic model selection you must add two or more terms "
     "to the model to select from."},
    {381, 7,
     "Due to aliasing in the quadratic mixture effects, it is recommended that "
     "you do an automatic model selection when using the Partial Quadratic order. "
     "Do you want to do that now?"},
    {382, 6,
     "There was an error assigning blocks. Try reducing the number of blocks or "
     "the size of your design."},
    {383, 6,
     "Out of memory. Try dividing your design into more groups (i.e. fewer runs "
     "per group), or reducing the number of overall runs."},
    {384, 6,
     "Ran out of memory while calculating the split-plot variance-covariance matrix. "
     "Results that rely on this matrix will not be available (e.g. leverage)."},
    {385, 6, "Out of memory.%s"},
    {386, 6,
     "Switching to Coordinate Exchange. The Point Exchange algorithm does not "
     "support constraints that involve both Hard to Change and Easy to Change "
     "factors."},
    {387, 6,
     "The group order is not sequential. Do you want to automatically renumber "
     "the groups so they are sequential? This operation can be undone."},
    {388, 3,
     "Not enough vertices. You must have at least one vertex for each component "
     "(%d)."},
    {389, 3,
     "Do you want to adjust the actual values to match the current discrete levels?\n"
     "\nYes=Change actual values and coded values.\n\nNo=Keep currently displayed "
     "actual values and adjust coded values.\n\nFor more details, click the help "
     "button below.%s"},
    {390, 3,
     "The number of discrete levels has been reduced. The existing runs actual "
     "settings will NOT be updated to reflect this change. Coded settings will "
     "be updated if the lowest or highest value were changed.\n\nFuture runs will "
     "be restricted to the new discrete limits.\n\nClick the Help button below "
     "for more details.%s"},
    {391, 3,
     "Normal effect values inaccurate!\n\nNormal effects for terms %s have very "
     "small p-values making their estimates larger than can be accurately represented. "
     "Effects this large may obscure smaller, significant effects. Numerical selection "
     "recommended."},
    {392, 3,
     "The file has been modified outside of the program. Do you want to reload "
     "it? Any existing changes will be overwritten."},
    {393, 3, "%s runs will not be considered when augmenting this design."},
    {394, 7,
     "Due to aliasing in the quadratic effect, it is recommended that you do an "
     "automatic selection. Do you want to do that now?"},
    {395, 3,
     "Automatic selection is unavailable for a Cox model. Switch to Scheffe or "
     "Slack."},
    {396, 6, "Standard deviation must be greater than 0."},
    {397, 6,
     "The optimization search algorithm is stuck. Do you want to restart the search?\n"
     "\nClick Yes to restart the search. If the search gets stuck again, the criteria "
     "will need to be relaxed.\n\nClick No to stop searching. Go to the criteria "
     "and relax the settings or set less important goals to None."},
    {398, 3, "Either the lower or upper limit must be specified."},
    {399, 3, "Both the lower and upper limits must be specified."},
    {400, 6, ""},
    {401, 3,
     "The number of responses in the simulation file does not match the number "
     "of responses in your design."},
    {402, 6, ""},
    {403, 6, ""},
    {404, 3,
     "3D graphs for All Responses are not available.\n\nPlease choose a single "
     "response from the \"Response:\" drop-down list at the top of the screen."},
    {405, 6, "This export is not available in this version."},
    {406, 6,
     "No update service is set, so updates cannot be checked. An administrator can set the "
     "service's address as UpdateServiceAddress in the customerData preferences."},
    {407, 6, "The print job failed."},
};

}  // namespace vqx::detail
