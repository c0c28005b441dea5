#pragma once
// OoCatFactorDialog: the page of the block, categoric and discrete numeric
// factor edits (OoModifyFactor kinds 0, 1 and 3): the edit's template with
// its level grid (OoCatEdit) made over the placeholder static 114. OK is
// accepted only when every control was read and the edit agrees (its
// Validate with id 1). RunCatFactorDialog shows it in a frame with OK,
// Cancel and Help: "Edit Block Info" (help 5366) for the block factor,
// "Edit Factor Info" (5367 categoric, 5247 discrete) otherwise.
#include "ui/toolkit/dialogs/OoSmartView.h"

class OoCatEdit;
class OoModifyFactor;
class wxWindow;

// Row-heading width of the block factor's grid.
inline constexpr int kBlockRowHeaderWidth = 30;

class OoCatFactorDialog : public OoSmartView {
 public:
  explicit OoCatFactorDialog(OoModifyFactor& edit);
  ~OoCatFactorDialog() override;

  // The links, then the grid placed onto the placeholder, which is hidden.
  void AttachControls() override;
  // The grid's pending cell, every control read, the edit's Validate (1).
  bool CanAcceptOK() override;

  OoModifyFactor& GetEdit() const { return m_edit; }
  // Null until the controls are attached and after the window went.
  OoCatEdit* GetGrid() const;

 private:
  OoModifyFactor& m_edit;
};

// The frame's title and help topic for the edit's kind.
const char* CatFactorFrameTitle(const OoModifyFactor& edit);
int CatFactorFrameHelpId(const OoModifyFactor& edit);

// Shows the page modally over parent (null: the active window); answers the
// command that ended the frame (1 OK, 2 Cancel, -1 when it could not be made).
// The caller applies the edit after OK.
int RunCatFactorDialog(OoModifyFactor& edit, wxWindow* parent);
