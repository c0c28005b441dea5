#pragma once
// The appearance of a run's cells by its display status (0 missing, 1 normal,
// 2 ignored, 3 highlighted, 4 verification), shared by the run-sheet export
// and the reports that list runs.
class OoExportStream;

// 2: strike-through on; 3: italic on and the highlighted-text colour
// preference; 4: bold on and the verification-point colour preference;
// 0 and 1 change nothing.
void ApplyRunStatusStyle(OoExportStream& stream, int displayStatus);
