#pragma once
// The colours and marker shapes of graph series, design-point states and
// interval bands.
//
// A series id of 0 or above picks a row of the 22-row series colour table by
// id modulo 22. Negative ids are the design-point states: -1 and -2 design
// point, -11 ignored, -12 missing, -13 verification, any other id below -2
// the subsurface tint; their colours are the colour preferences that the
// colour table's Load copies into the drawing colours (OoDrawingColors).
#include "foundation/values/OoColor.h"
#include "factors/vocabulary/EnumerationVocabularies.h"

class OoGraphic;

// Special colour ids, which double as marker codes (OoDC::DrawMarker).
inline constexpr int kDesignPointColorId = -2;
inline constexpr int kIgnoredPointColorId = -11;
inline constexpr int kMissingPointColorId = -12;
inline constexpr int kVerificationPointColorId = -13;

// Interval band kinds (kIntervalConfidence, kIntervalPrediction,
// kIntervalTolerance of EIntervalType); anything else is none.

// The colour of a series or special id; shifted moves a series one row down
// the table, row 22 wrapping to row 1 (so the shifted row never is black).
OoColor GetGraphColor(int id, bool shifted = false);
// The smallest series id 0..21 whose colour is the graphic's; -1 when none.
int FindGraphColorIndex(const OoGraphic& graphic, bool shifted = false);
// The special colour id of a design point's display status: 0 missing -12,
// 1 normal -2, 2 ignored -11, 3 highlighted -2, 4 verification -13, any
// other -1.
int GetPointStatusColorId(int status);
// The marker shape of a series: the special ids -13, -12, -11 and -2 as they
// are, any other id modulo 7.
int GetMarkerShape(int id);

// The band colour preference of an interval kind (ConfidenceBands,
// PredictionBands, ToleranceBands), the fallback for any other kind.
OoColor GetIntervalColor(int kind, OoColor fallback);
// The legend sample code of an interval kind: 1 -8, 2 -6, 3 -7, else -1.
int GetIntervalMarkerCode(int kind);
// The pen style of an interval band's line: solid (0) unless the graph
// preference DifferentLineStyles is on; then 1, 2 or 3 for those styles and
// solid for any other.
int GetIntervalLineStyle(int style);
