#pragma once
// What reading a design file changes of the process beyond the design it
// fills: the model caches (both family caches, the reference design model and
// the user-added term set), the factor-letter case and the file version. The
// keeper takes them on construction and puts them back on destruction unless
// the read succeeded (Keep), so that the open study answers as before after a
// failed read. Window thread only.
#include "factors/factor/FactorLetters.h"
#include "foundation/values/OoVersion.h"
#include "model/space/OoAnalysisTraits.h"

#include <utility>

class ProcessStateKeeper {
 public:
  ProcessStateKeeper()
      : m_models(SaveModelCaches()), m_letterCase(FactorLetterCase()), m_fileVersion(OoFileVersion()) {}
  ~ProcessStateKeeper() {
    if (m_kept) return;
    RestoreModelCaches(std::move(m_models));
    FactorLetterCase() = m_letterCase;
    OoFileVersion() = m_fileVersion;
  }
  ProcessStateKeeper(const ProcessStateKeeper&) = delete;
  ProcessStateKeeper& operator=(const ProcessStateKeeper&) = delete;

  // The read succeeded: what it set stays.
  void Keep() { m_kept = true; }

 private:
  OoModelCacheState m_models;
  OoFactorLetterCase m_letterCase;
  OoVersion m_fileVersion;
  bool m_kept = false;
};
