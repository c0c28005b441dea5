#pragma once
// The program's document and the process-wide state a design read touches,
// back as a fresh program has them: for tests that open and save design files.
#include "document/study/OoDocument.h"
#include "factors/factor/FactorLetters.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/values/OoVersion.h"
#include "model/space/OoAnalysisTraits.h"

namespace document_test {

inline void ResetProgramDocument() {
  GetDocument().Clear();
  GetDocument().GetNodeTree().Rebuild(GetDocument(), false);
  ResetViewColumnSettings(GetDocument().GetColumnSettings());
  ClearModelCaches(true, true);
  ResetFactorLetterCase();
  OoFileVersion() = OoVersion{};
  // A message shown once is shown again.
  ResetMessageModes();
}

}  // namespace document_test
