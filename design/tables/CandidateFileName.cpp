/*
 * Builds a default candidate file name from the factors and passes save and open requests to
 * whichever dialog functions are installed. Each hook is one program-wide slot, so a setter
 * affects all later requests.
 */
#include "design/tables/CandidateFileName.h"

#include <utility>

// A numeric factor, a mixture component and a three-level categoric give "3Fac(PxMxC3).cndx".
std::string MakeCandidateFileName(const std::vector<OoFactorInfo>& factors) {
  if (factors.empty()) return "My Candidates.cndx";
  std::string name = std::to_string(factors.size()) + "Fac(";
  for (std::size_t i = 0; i < factors.size(); ++i) {
    const OoFactorInfo& factor = factors[i];
    if (i > 0) name += "x";
    if (factor.kind == kFactorNumeric)
      name += "P";
    else if (factor.IsMixture())
      name += "M";
    else
      name += "C" + std::to_string(factor.GetLevelCount());
  }
  return name + ").cndx";
}

namespace {
// A function-local static is built on first use, so a hook can be installed even during static
// initialization.
CandidateFileDialogHook& DialogHook() {
  static CandidateFileDialogHook hook;
  return hook;
}
}  // namespace

CandidateFileDialogHook SetCandidateFileDialogHook(CandidateFileDialogHook hook) {
  CandidateFileDialogHook previous = std::move(DialogHook());
  DialogHook() = std::move(hook);
  return previous;
}

bool AskCandidateFileName(const std::string& defaultName, std::string& chosenPath) {
  const CandidateFileDialogHook& hook = DialogHook();
  // Calling an empty std::function would throw, so no dialog counts as a cancel.
  if (!hook) return false;
  return hook(defaultName, chosenPath);
}

namespace {
CandidateFileOpenHook& OpenHook() {
  static CandidateFileOpenHook hook;
  return hook;
}
}  // namespace

CandidateFileOpenHook SetCandidateFileOpenHook(CandidateFileOpenHook hook) {
  CandidateFileOpenHook previous = std::move(OpenHook());
  OpenHook() = std::move(hook);
  return previous;
}

bool AskCandidateFileToOpen(std::string& chosenPath) {
  const CandidateFileOpenHook& hook = OpenHook();
  if (!hook) return false;
  return hook(chosenPath);
}
