#pragma once
// The script commands that write point predictions and confirmations:
// ExportPointPrediction and ExportConfirmation write one report per point
// named by the arguments, ExportAMTPoints a table of both at points derived
// from the design's runs.
//
// Points of the prediction commands, in this order: every codedPoint with
// one value per factor; every actualPoint with one level text per factor
// (read in actual units, then checked against the coded limit); the runs of
// runIndex (0-based run order) and stdIndex (0-based standard order), or
// every run in run order when either says "all"; the optimization's
// solutions of solutionIndex (the search runs first when it has none); and,
// when none of these gave a point, the design's reference point. A point
// with a missing value or the wrong size is logged ("\nCannot predict bad
// point.", "confirm" in confirm mode) and skipped. Window thread only.
#include <string>

class OoScriptArgs;

// Writes a point prediction report (a confirmation report when confirm)
// for every usable point to the fileName target, through the export frame
// of script/ScriptExportCommands.h. In confirm mode alpha (when given),
// confirmationRuns (when at least 1) and intervalBound (when not "None")
// replace the prediction's confirmation alpha, n and side, and before each
// report the confirmation table takes the response columns and the stored
// data of the point. An actualPoint with an unknown categoric level or a
// value past the coded limit fails the command before the target is opened.
// True when at least one point was written.
bool WritePredictionReports(const OoScriptArgs& args, bool confirm);

bool ExportPointPrediction(int integerArgument, std::string argumentText);
bool ExportConfirmation(int integerArgument, std::string argumentText);
// XML whatever the extension: an amtReport element holding the point
// prediction reports, then the confirmation reports, at the computed
// reference point and, for each factor in turn, the lowest and the highest
// value its runs take with the other factors at the stored reference point.
// A mixture end that cannot be completed falls back to the first run that
// takes it, or is left out. False with message 168 on a file error.
bool ExportAMTPoints(int integerArgument, std::string argumentText);
