/*
 * Maps a run's display status to style and text colour settings on an export stream.
 */
#include "preferences/groups/RunStatusStyle.h"

#include "preferences/groups/OoColorPrefs.h"
#include "foundation/export/OoExportStream.h"

namespace {
constexpr int kStyleCodeBold = 1;
constexpr int kStyleCodeItalic = 2;
constexpr int kStyleCodeStrikeOut = 3;
}  // namespace

// Only switches styles on, so the caller must restore the stream before writing cells of another
// status. Status 2 leaves the text colour alone.
void ApplyRunStatusStyle(OoExportStream& stream, int displayStatus) {
  switch (displayStatus) {
    case 2:
      stream.SetStyle(kStyleCodeStrikeOut, true);
      break;
    case 3:
      stream.SetStyle(kStyleCodeItalic, true);
      stream.SetTextColor(GetColorPrefs().GetColor(OoColorPrefs::kHighlitedTextColor));
      break;
    case 4:
      stream.SetStyle(kStyleCodeBold, true);
      stream.SetTextColor(GetColorPrefs().GetColor(OoColorPrefs::kVerificationPointColor));
      break;
    default:
      break;
  }
}
