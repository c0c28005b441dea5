#pragma once
// OoBaseFactorOptions: "Set Base Factors" (template 5310), which factors of a
// regular two-level fraction are its base factors: one drop list of the
// factor letters per base factor (slots 1 to 9, combo boxes 311 to 319); the
// template's rows "Factor 10:" to "Factor 16:" stay hidden. The choice is
// written back only on OK and only when no factor is chosen twice.
#include "ui/toolkit/dialogs/OoSmartObject.h"

#include <array>
#include <string>
#include <vector>

class OoBaseFactorOptions : public OoSmartObject {
 public:
  static constexpr int kTemplate = 5310;
  static constexpr int kSlots = 9;
  static constexpr int kRows = 16;
  static constexpr int kFirstCombo = 311;
  static constexpr int kFirstLabel = 327;

  // The slots from the list (at most nine used), the choices the letters of
  // the factorCount factors.
  OoBaseFactorOptions(const std::vector<int>& baseFactors, int factorCount);

  void DefineLinks(OoControlLinks& links) override;
  bool Validate(OoControlLinks& links, int what) override;

  // The slots' factors into the list, unless a factor is chosen twice:
  // then message 97 is shown and the list is left; false.
  bool StoreInto(std::vector<int>& baseFactors) const;

  const std::string& GetChoices() const { return m_choices; }
  int GetSlotFactor(int slot) const { return m_factors[static_cast<std::size_t>(slot)]; }
  void SetSlotFactor(int slot, int factor) { m_factors[static_cast<std::size_t>(slot)] = factor; }
  bool IsSlotShown(int slot) const { return m_shown[static_cast<std::size_t>(slot)] != 0; }

 private:
  int m_baseCount = 0;
  int m_factorCount = 0;
  std::string m_choices;
  std::array<int, kSlots> m_shown{};
  std::array<int, kSlots> m_factors{};
};

// The window form of the builders' base-factor dialog: the dialog (OK,
// Cancel, Help), then the check and the list; true when the list changed.
bool RunBaseFactorOptionsWindow(int factorCount, std::vector<int>& baseFactors);
