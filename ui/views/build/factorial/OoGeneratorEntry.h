#pragma once
// OoGeneratorEntry: the page of the generators of a regular two-level
// fraction (page kind 12, template 5289). It shows the builder's factor
// generators ("E =" ... one per generated factor, at most 27) and block
// generators ("1 =" ..., at most 4), read-only until "Make generators
// editable" (1570) is ticked; "Set generators to defaults" (1572) and "Base
// Factors" (1573) go to the builder, which checks the generators when the
// page is left. The texts are edited in copies the page hands the builder
// at every change, so the builder's arrays may be rebuilt in between.
#include "ui/views/build/entry/OoBaseEntry.h"

#include <array>
#include <string>
#include <vector>

class OoInfoDialog;

// The labels of the generated factors: each factor of 0 .. total - 1 that is
// not a base factor, its letter and " =". The base factors are those of
// the list, else 0 .. base - 1.
std::vector<std::string> GeneratedFactorLabels(int total, int base, const std::vector<int>& baseFactors);
// "Use only the following factors when editing: " and the letters of the
// base factors (the list's, else factor i), each followed by a blank.
std::string GeneratorEditHint(int base, const std::vector<int>& baseFactors);

class OoGeneratorEntry : public OoBaseEntry {
 public:
  static constexpr int kTemplate = 5289;
  static constexpr int kMaxGenerators = 27;
  static constexpr int kMaxBlockGenerators = 4;
  static constexpr int kFirstGeneratorEdit = 1500;
  static constexpr int kFirstGeneratorLabel = 1533;
  static constexpr int kFirstBlockEdit = 1560;
  static constexpr int kFirstBlockLabel = 1564;
  static constexpr int kGeneratorGroup = 1568;
  static constexpr int kBlockGroup = 1569;
  static constexpr int kEditable = 1570;
  static constexpr int kWarning = 1571;
  static constexpr int kDefaults = 1572;
  static constexpr int kBaseFactors = 1573;
  static constexpr int kHint = 1578;

  OoGeneratorEntry(wxWindow* parent, OoBuildContext& context, const OoEntryStyle& style, int templateId);

  // The page, then the generator dialog bound to the page's fields.
  void OnAttached() override;
  void Layout() override;
  void SetInitialFocus() override;
  bool Validate(OoControlLinks& links, int what) override;

  OoInfoDialog* GetGeneratorDialog() const { return m_generatorDialog; }
  const std::vector<std::string>& GetLabels() const { return m_labels; }
  const std::string& GetHint() const { return m_hint; }

 protected:
  OoInterface* BuilderControls() override;

 private:
  void ReadBuilder();
  void MakeTexts();
  void Bind(OoControlLinks& links);
  // The page's copies into the builder's arrays, and back.
  void StoreTexts();
  void LoadTexts();

  OoInfoDialog* m_generatorDialog = nullptr;
  std::vector<std::string> m_labels;
  std::array<std::string, kMaxGenerators> m_generatorTexts;
  std::array<std::string, kMaxBlockGenerators> m_blockTexts;
  std::array<std::string, kMaxBlockGenerators> m_blockLabels;
  std::array<std::string, kMaxGenerators> m_labelTexts;
  int m_base = 0;
  int m_total = 0;
  int m_generators = 0;
  int m_blockGenerators = 0;
  int m_editable = 0;
  int m_baseEnabled = 1;
  int m_shown = 1;
  int m_hidden = 0;
  int m_generatorGroupShown = 0;
  int m_blockGroupShown = 0;
  std::string m_hint;
  std::string m_warning;
  std::string m_generatorTitle;
  std::string m_blockTitle;
};
