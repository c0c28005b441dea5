#pragma once
// A tool page with a column of push buttons, one per choice. Buttons
// without a gap flag touch; a gap is the page's top margin. {3406, 0} set
// to a command id marks that choice's button as the current one; the
// buttons' clicks reach the page's listener as their command ids.
#include "foundation/values/OoRect.h"
#include "foundation/values/OoSize.h"
#include "ui/toolkit/palettes/OoToolbox.h"
#include "ui/toolkit/palettes/OoViewChoiceList.h"

#include <vector>

// The current choice of a button page.
inline constexpr int kCurrentChoiceKey = 3406;
// The pop-out choice of a page.
inline constexpr int kPopOutChoiceId = 3426;
// The icon of a choice whose own icon is missing.
inline constexpr int kFallbackChoiceIcon = 6300;

class OoButtonDialog : public OoToolDialog {
 public:
  explicit OoButtonDialog(wxWindow* parent);

  // Lays the buttons out from the choices (before the page window exists).
  void BuildButtons();
  void AttachControls() override;

  bool HasKey(const OoPropertyKey& key) override;
  bool SetValue(const OoPropertyKey& key, const OoValue& value) override;

  const OoViewChoiceList& GetChoices() const { return m_choices; }
  OoSize GetButtonSize() const { return m_buttonSize; }
  OoSize GetPageSize() const { return m_pageSize; }
  // The laid-out rectangle of choice i.
  const OoRect& GetButtonRect(int i) const { return m_buttonRects[static_cast<std::size_t>(i)]; }
  // The button of choice i (null before the page window exists).
  OoWnd* GetButton(int i) const;
  int GetCurrentIndex() const { return m_currentIndex; }
  bool ShowsIcons() const { return m_showIcons; }
  // The icon resource each button shows (0 without icons).
  const std::vector<int>& GetShownIcons() const { return m_icons; }

 protected:
  OoViewChoiceList& Choices() { return m_choices; }
  void SetCurrentIndex(int index) { m_currentIndex = index; }
  // Gives the current choice's button the focus again (not the pop-out's).
  void RestoreCurrentButton();

 private:
  OoSize m_buttonSize{80, 20};
  OoViewChoiceList m_choices;
  std::vector<OoWnd*> m_buttons;
  std::vector<OoRect> m_buttonRects;
  int m_currentIndex = -1;
  bool m_showIcons;
  int m_iconWidth = 30;
  int m_minButtonHeight = 20;
  std::vector<int> m_icons;
  OoSize m_pageSize{0, 0};
};
