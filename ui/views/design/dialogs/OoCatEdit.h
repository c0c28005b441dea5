#pragma once
// OoCatEdit: the level grid of the factor edit dialogs (control 210, window
// "OoCatEdit", both scroll bars, editing on) over the edit's level table:
// the discrete table for a discrete numeric factor, else the categoric one.
// Level names are always editable; contrast cells only while "Edit nominal
// contrasts" or "Edit ordinal contrasts" is chosen. The grid registers
// itself with its edit as the edit's level grid and leaves it when it goes.
#include "ui/toolkit/grid/OoGridEdit.h"

#include <cstdint>

class OoModifyFactor;

inline constexpr int kCatEditId = 210;
inline constexpr const char* kCatEditName = "OoCatEdit";
// WS_VSCROLL | WS_HSCROLL.
inline constexpr std::uint32_t kCatEditScrollStyles = 0x300000u;

class OoCatEdit : public OoGridEdit {
 public:
  OoCatEdit(wxWindow* parent, OoModifyFactor& edit);
  ~OoCatEdit() override;

  // 1 (read-only) for a contrast cell while contrasts are not editable, else
  // 0 (text edit).
  int CanEditCell(const OoGridCell& cell) override;
  // Text editing in column 0, and everywhere while contrasts are editable;
  // static text otherwise.
  void BeginCellEdit(const OoGridCell& cell) override;
  void OnDestroy() override;

  // Every column columnWidth wide (0 leaves them), the first firstWidth;
  // nothing is saved.
  void SetLevelColumnWidths(int columnWidth, int firstWidth);
  // The edit went first: the grid no longer reaches it.
  void ForgetEdit() { m_edit = nullptr; }

 private:
  bool AreContrastsEditable() const;

  OoModifyFactor* m_edit;
};
