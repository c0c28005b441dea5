#pragma once
// The checks of the families that lay out empty rows for data the user pastes
// in (the simple sample and the historical-data families): the row count as
// it is typed, on leaving the entry page and before a build (a count not
// entered yet is the missing integer), and the question about factor ranges
// left at their defaults.
//
// A refused row count queues its catalogue message and shows it as an error:
//   0                    message 157 with the hint to fill the Rows field;
//   1 or less            message 35;
//   above 100000         message 118 with the count, 100000 and no advice.
class OoBuildContext;
class OoFloatArray;
class OoInterface;

inline constexpr int kMinEntryRows = 2;
inline constexpr int kMaxEntryRows = 100000;

// A typed count: 2 to 100000 and the missing integer (an empty field, left
// to the page check) pass; any other count shows its message and is clamped
// into 2..100000, and the answer is false.
bool CheckRowCountEntry(int& rows);
// Leaving the entry page: a count not entered shows message 157 with the
// hint; false then.
bool CheckRowCountEntered(int rows);
// Before a build: the count must lie in 2..100000; a missing count counts as
// 0. Otherwise its message is shown and the answer is false; the count is
// left alone.
bool CheckRowCountForBuild(int rows);

// Every factor still has low -1 and high +1 (tolerant comparison, relative
// 3e-12 with the standard floor); false without factors.
bool HasDefaultRanges(const OoFloatArray& lows, const OoFloatArray& highs);
// With default ranges asks message 188 with Yes and No: Yes (edit them) keeps
// the page, false; No goes on. True without default ranges.
bool CheckDefaultRanges(const OoFloatArray& lows, const OoFloatArray& highs);

// The entry page of the historical-data builders. A click on the constraints
// button (editConstraintsId) opens the constraint editor over the context;
// a change of the rows entry (rowsId) is read into rows and checked as typed,
// the clamped count written back when refused. Always true.
bool ValidateRowsPageEntry(OoInterface& page, int controlId, int editConstraintsId, int rowsId, int& rows,
                           OoBuildContext* context);
// Leaving that page: the count entered, then, over the factors of the kind,
// the question about ranges left at their defaults. True without a context
// or factor table.
bool CanLeaveRowsPage(int rows, OoBuildContext* context, int factorKind);
