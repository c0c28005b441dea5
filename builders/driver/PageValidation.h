#pragma once
// The checks a build context runs before the design-build window lets the
// user leave a page: the definition tables (factors, block names, responses),
// the candidate points and the factor counts of a combined design. A false
// result keeps the user on the page; the reason has been shown or queued.
class OoBuildContext;

// By the page kind of the family's page: 1 to 7, 9 and 10 the factor pages,
// 14 the candidate points, 15 the block names, 16 the responses; any other
// page passes.
bool ValidatePage(OoBuildContext& context, int pageKind);

// The split-plot change classes, then the page of the study (or of the
// current combined page).
bool ValidateFactorPage(OoBuildContext& context);
// The factor table's own validation.
bool ValidateCategoricPage(OoBuildContext& context);
// The actual ranges of the numeric factors (false when they changed), then
// the factor table's validation.
bool ValidateProcessPage(OoBuildContext& context);
// The factor table's validation; for the simplex families the simplex test
// (message 31, whose Yes switches to the optimal mixture family; false either
// way); the actual ranges of the current component group; the coding choice.
bool ValidateMixturePage(OoBuildContext& context);
// Factor counts of a combined design within the family's limits (message 55)
// and at least two kinds of factors (message 208).
bool CheckCombinedCounts(OoBuildContext& context);
// The candidate set can estimate the model (messages 73 and 295).
bool CheckCandidatePoints(OoBuildContext& context);
// Distinct block names (message 133).
bool CheckBlockNames(OoBuildContext& context);
// Distinct response names (message 133) and signal/noise ratios within
// [0.001, 10] (message 272).
bool CheckResponseEntries(OoBuildContext& context);
