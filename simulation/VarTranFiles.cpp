/*
 * Turns a design into model text by giving the writer freshly loaded settings, the open document's
 * title and a lookup into that document's analyses, then saves it. The text is complete before the
 * device is written to. Device errors end in a shown message and false, while other exceptions
 * reach the caller.
 */
#include "simulation/VarTranFiles.h"

#include "analysis/response/AnovaResults.h"
#include "analysis/response/OoAnalysisData.h"
#include "design/object/OoDesign.h"
#include "document/binary/FileIO.h"
#include "document/study/OoDocument.h"
#include "foundation/io/DeviceIO.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/text/MessageIds.h"
#include "preferences/groups/OoVarTranPrefs.h"
#include "simulation/VarTranWriter.h"

#include <cstdint>
#include <limits>
#include <memory>

namespace {

// The fit of the document's analysis of response position k of the design.
std::shared_ptr<const AnovaResults> DocumentFit(const OoDesign& design, int k) {
  const int id = design.GetResponseId(k);
  // The design matches by address, so a copy of it finds no fit; the response matches by id, not
  // position, and the first analysis found wins.
  for (const std::shared_ptr<OoAnalysisData>& analysis : GetDocument().GetAnalyses())
    if (analysis != nullptr && analysis->GetDesign() == &design && analysis->GetResponseId() == id)
      return analysis->GetAnovaResults();
  return nullptr;
}

}  // namespace

std::string WriteVarTranModel(const OoDesign& design) {
  OoVarTranPrefs& prefs = GetVarTranPrefs();
  prefs.Load();
  VarTranWriter writer(design, prefs.GetInt(OoVarTranPrefs::kVtPrecision),
                       prefs.GetInt(OoVarTranPrefs::kVtMaxSymbolLength));
  return writer.Write(GetDocument().GetTitle(), [&design](int k) { return DocumentFit(design, k); });
}

bool ExportVarTranFile(OoDesign& design, FileIO& device) {
  const std::string text = WriteVarTranModel(design);
  try {
    // The write takes a 32-bit length, so a longer text joins the failure path below before the
    // cast could change its size.
    if (text.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
      throw XFileError(XFileError::kWriteError);
    device.Write(text.data(), static_cast<std::int32_t>(text.size()));
    device.Close();
  } catch (const XFileError&) {
    // Closed here, so that nobody reports the same failure again.
    try {
      device.Close();
    } catch (const XFileError&) {
    }
    QueueMessage(kMsgFailedToSave, device.GetPathName());
    ShowQueuedError();
    return false;
  }
  return true;
}
