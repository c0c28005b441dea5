#pragma once
// OoTaguchiFactorsEntry: the factor page of a Taguchi orthogonal array (page
// kind 9). Its header (5287) chooses the array by its designation (106);
// the factor count follows the array's columns, and an array that does not
// have the current count gives way to the first one that has.
#include "ui/views/build/entry/OoBaseFactorsEntry.h"

class OoTaguchiFactorsEntry : public OoBaseFactorsEntry {
 public:
  static constexpr int kDesignation = 106;

  OoTaguchiFactorsEntry(wxWindow* parent, OoBuildContext& context, const OoEntryStyle& style, int templateId);

  void OnAttached() override;
  // The builder first takes the designation, then the header has the focus.
  void SetInitialFocus() override;
  bool Validate(OoControlLinks& links, int what) override;

  const std::string& GetDesignationText() const { return m_designation; }

 protected:
  int ChooseHeaderTemplate() const override;
  void BindHeader() override;
  void FillHeader() override;

 private:
  std::string m_designation;
};
