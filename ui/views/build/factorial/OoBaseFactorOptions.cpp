/*
 * Copies a list of base factors into fixed slots, lets drop lists edit the slots, and copies them
 * back after a check for duplicates. The caller's list is read at construction and written only at
 * the end of StoreInto, so Cancel or a refused choice leaves it as it was. Factors are held as
 * zero-based indexes, which are also the positions in the choice list.
 */
#include "ui/views/build/factorial/OoBaseFactorOptions.h"

#include "factors/factor/FactorLetters.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/text/MessageIds.h"
#include "foundation/values/OoValue.h"
#include "ui/toolkit/controls/OoControlLinks.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr const char* kTitle = "Set Base Factors";
// OK, Cancel and Help.
constexpr int kButtonSet = 3;

}  // namespace

OoBaseFactorOptions::OoBaseFactorOptions(const std::vector<int>& baseFactors, int factorCount)
    : OoSmartObject(kTitle, kTemplate), m_factorCount(std::max(0, factorCount)) {
  m_baseCount = static_cast<int>(baseFactors.size());
  // Letters are joined with bars and no bar at the ends: three factors give three letters and two
  // bars. A negative count was raised to 0 and gives an empty string.
  for (int i = 0; i < m_factorCount; ++i)
    m_choices += (i > 0 ? "|" : "") + FactorLetterToString(FactorLetterFromIndex(i));
  // With four base factors, slots 0 to 3 are shown and filled; slots 4 to 8 are hidden and hold 0.
  for (int n = 0; n < kSlots; ++n) {
    const bool shown = n < m_baseCount;
    m_shown[static_cast<std::size_t>(n)] = shown ? 1 : 0;
    m_factors[static_cast<std::size_t>(n)] = shown ? baseFactors[static_cast<std::size_t>(n)] : 0;
  }
}

void OoBaseFactorOptions::DefineLinks(OoControlLinks& links) {
  for (int n = 0; n < kSlots; ++n) {
    const auto slot = static_cast<std::size_t>(n);
    links.Add({OoPropertyKey(kFirstCombo + n, "list"), OoLink(&m_choices)});
    // Combo box and label share one flag, so a row appears or disappears as a whole.
    links.Add({OoPropertyKey(kFirstCombo + n, "show"), OoLink(&m_shown[slot])});
    links.Add({OoPropertyKey(kFirstLabel + n, "show"), OoLink(&m_shown[slot])});
    links.Add({OoPropertyKey(kFirstCombo + n), OoLink(&m_factors[slot])});
  }
}

bool OoBaseFactorOptions::Validate(OoControlLinks& links, int what) {
  if (what != 0) return true;
  // The rows the dialog never uses.
  OoTransfer* target = links.GetTarget();
  if (target == nullptr) return true;
  // These rows have no slot to link to, so they are hidden directly: combo boxes 320 to 326 and
  // labels 336 to 342.
  for (int n = kSlots; n < kRows; ++n) {
    target->SetValue(OoPropertyKey(kFirstCombo + n, "show"), OoValue(0));
    target->SetValue(OoPropertyKey(kFirstLabel + n, "show"), OoValue(0));
  }
  return true;
}

bool OoBaseFactorOptions::StoreInto(std::vector<int>& baseFactors) const {
  const int used = std::min(m_baseCount, static_cast<int>(kSlots));
  // Compares each pair of used slots and stops at the first match. Slots holding 1, 0, 1 are
  // reported as Factor 1 and Factor 3, with the letter of index 1. Hidden slots are left out, as
  // their zeros would otherwise clash.
  for (int i = 0; i < used; ++i)
    for (int j = i + 1; j < used; ++j) {
      const int factor = m_factors[static_cast<std::size_t>(i)];
      if (factor != m_factors[static_cast<std::size_t>(j)]) continue;
      char text[96];
      std::snprintf(text, sizeof text, "Factor %d and Factor %d cannot both be ", i + 1, j + 1);
      QueueMessage(kMsgPlainText, std::string(text) + FactorLetterToString(FactorLetterFromIndex(factor)) + ".");
      ShowQueuedError();
      return false;
    }
  baseFactors.assign(m_factors.begin(), m_factors.begin() + used);
  return true;
}

bool RunBaseFactorOptionsWindow(int factorCount, std::vector<int>& baseFactors) {
  OoBaseFactorOptions dialog(baseFactors, factorCount);
  if (dialog.DoModal(kButtonSet) != 1) return false;
  return dialog.StoreInto(baseFactors);
}
