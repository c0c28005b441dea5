/*
 * Turns ids into colours, marker codes and line styles, from a fixed series table, the drawing
 * colours and the preferences. A point's status becomes a negative id in GetPointStatusColorId,
 * which GetGraphColor resolves to a colour and GetMarkerShape passes on unchanged. No state is
 * kept here: special colours and band settings are read anew at each call.
 */
#include "drawing/elements/GraphColors.h"

#include "drawing/dc/DCImp.h"
#include "drawing/elements/OoGraphic.h"
#include "foundation/runtime/OoDrawingColors.h"
#include "preferences/groups/OoColorPrefs.h"
#include "preferences/groups/OoGraphPrefs.h"

#include <array>

namespace {

constexpr int kSeriesColorCount = 22;

// clang-format off
constexpr std::array<OoColor, kSeriesColorCount> kSeriesColors = {{
    {0, 0, 0},       {255, 0, 0},     {0, 160, 0},     {0, 0, 255},     {128, 128, 128}, {128, 0, 128},
    {0, 160, 160},   {255, 128, 0},   {160, 160, 0},   {96, 96, 96},    {255, 128, 128}, {0, 255, 0},
    {128, 128, 255}, {192, 192, 192}, {192, 128, 192}, {128, 192, 192}, {255, 192, 64},  {128, 0, 0},
    {0, 96, 0},      {0, 0, 128},     {255, 0, 255},   {0, 255, 255},
}};
// clang-format on

OoColor SpecialColor(int id) {
  const OoDrawingColors colors = GetDrawingColors();
  switch (id) {
    case kIgnoredPointColorId:
      return colors.ignoredPoint;
    case kMissingPointColorId:
      return colors.missingPoint;
    case kVerificationPointColorId:
      return colors.verificationPoint;
    case -1:
    case kDesignPointColorId:
      return colors.designPoint;
    default:
      return colors.subsurfaceTint;
  }
}

}  // namespace

OoColor GetGraphColor(int id, bool shifted) {
  if (id < 0) return SpecialColor(id);
  // Id 45 gives 45 % 22 = 1, the red row; negative ids have already left above.
  int row = id % kSeriesColorCount;
  if (shifted) {
    ++row;
    // Shifted id 21 reaches 22 and wraps to row 1, the row that shifted id 0 also gets.
    if (row == kSeriesColorCount) row = 1;
  }
  return kSeriesColors[static_cast<std::size_t>(row)];
}

int FindGraphColorIndex(const OoGraphic& graphic, bool shifted) {
  for (int id = 0; id < kSeriesColorCount; ++id) {
    // Going through GetGraphColor applies the same shift. Shifted ids 0 and 21 are both red, and
    // the ascending search answers 0.
    if (GetGraphColor(id, shifted) == graphic.GetColor()) return id;
  }
  return -1;
}

int GetPointStatusColorId(int status) {
  switch (status) {
    case 0:
      return kMissingPointColorId;
    case 1:
    case 3:
      return kDesignPointColorId;
    case 2:
      return kIgnoredPointColorId;
    case 4:
      return kVerificationPointColorId;
    default:
      return -1;
  }
}

int GetMarkerShape(int id) {
  switch (id) {
    case kVerificationPointColorId:
    case kMissingPointColorId:
    case kIgnoredPointColorId:
    case kDesignPointColorId:
      return id;
    default:
      // Id 9 gives shape 2. The remainder keeps the sign of a negative id, so -1 stays -1.
      return id % 7;
  }
}

OoColor GetIntervalColor(int kind, OoColor fallback) {
  switch (kind) {
    case kIntervalConfidence:
      return GetColorPrefs().GetColor(OoColorPrefs::kConfidenceBands);
    case kIntervalPrediction:
      return GetColorPrefs().GetColor(OoColorPrefs::kPredictionBands);
    case kIntervalTolerance:
      return GetColorPrefs().GetColor(OoColorPrefs::kToleranceBands);
    default:
      return fallback;
  }
}

int GetIntervalMarkerCode(int kind) {
  switch (kind) {
    case kIntervalConfidence:
      return -8;
    case kIntervalPrediction:
      return -6;
    case kIntervalTolerance:
      return -7;
    default:
      return -1;
  }
}

int GetIntervalLineStyle(int style) {
  if (!GetGraphPrefs().GetFlag(OoGraphPrefs::kDifferentLineStyles)) return kPenSolid;
  return style >= 1 && style <= 3 ? style : kPenSolid;
}
