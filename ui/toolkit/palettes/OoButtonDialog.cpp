/*
 * Lays out a column of equal buttons from the choice list, creates them when the page window is
 * attached, and tracks which one is current. Fill the choices first, then call BuildButtons, then
 * AttachControls, which reads the rectangles by choice index without checking. Buttons, icons and
 * rectangles share that index, so a choice keeps its slot even if its button could not be created.
 */
#include "ui/toolkit/palettes/OoButtonDialog.h"

#include "foundation/values/OoValue.h"
#include "preferences/groups/OoFontPrefs.h"
#include "preferences/groups/OoGeneralPrefs.h"
#include "ui/toolkit/desktop/FontRecords.h"
#include "ui/toolkit/desktop/ResourceLoaders.h"

#include <wx/button.h>
#include <wx/icon.h>
#include <wx/window.h>

#include <algorithm>

namespace {

constexpr std::uint32_t kButtonLeftStyle = 0x0100u;

}  // namespace

OoButtonDialog::OoButtonDialog(wxWindow* parent)
    : OoToolDialog(parent, kToolPageTemplate),
      m_showIcons(GetGeneralPrefs().GetInt(OoGeneralPrefs::kShowButtonIcons) != 0) {
  SetMargins(5, 5, 5, 5);
}

void OoButtonDialog::BuildButtons() {
  const OoFontSpec& pageFont = GetControlFont();
  // Starts from the stored size, 80 x 20 at first, which is therefore the least size. The result
  // is stored back, so a further call would start from the enlarged one.
  OoSize size = m_buttonSize;
  for (int i = 0; i < m_choices.Count(); ++i) {
    const OoSize label = MeasureTextLines(pageFont, {m_choices.GetLabel(i)});
    size.width = std::max(size.width, label.width);
    size.height = std::max(size.height, label.height);
  }
  size.width += m_showIcons ? m_iconWidth : 10;
  size.height = std::max(size.height, m_minButtonHeight);
  m_buttonSize = size;
  m_buttonRects.clear();
  int gaps = 1;
  for (int i = 0; i < m_choices.Count(); ++i) {
    if (m_choices.HasGapBefore(i)) ++gaps;
    // With margins of 5, buttons 20 high and a gap before the third choice, the tops are 5, 25 and
    // 50: the first two touch, the third stands 5 lower. The page height is then 3 * 20 + 2 * 5 +
    // 5 = 75.
    const int top = i * size.height + gaps * margins[1];
    m_buttonRects.push_back(OoRect{margins[0], top, margins[0] + size.width, top + size.height});
  }
  m_pageSize =
      OoSize{margins[0] + size.width + margins[2], m_choices.Count() * size.height + gaps * margins[1] + margins[3]};
}

void OoButtonDialog::AttachControls() {
  // The base runs first, as the page window is needed as the buttons' parent.
  OoToolDialog::AttachControls();
  wxWindow* page = GetWindow();
  if (page == nullptr) return;
  page->SetSize(m_pageSize.width, m_pageSize.height);
  m_buttons.clear();
  m_icons.clear();
  OoControlFactory& factory = OoDialogControlFactory::Instance(this);
  for (int i = 0; i < m_choices.Count(); ++i) {
    OoWnd* button = factory.CreateButton(page, m_choices.GetCommandId(i), " " + m_choices.GetLabel(i));
    OoWindowSpec spec = button->GetSpec();
    spec.id = m_choices.GetCommandId(i);
    spec.rect = m_buttonRects[static_cast<std::size_t>(i)];
    if (m_showIcons) spec.style |= kButtonLeftStyle;
    if (button->CreateWnd(&spec) == 0) {
      // The failed button is not entered in controls, so it is deleted here. The null and the 0
      // keep later choices at their own index.
      delete button;
      m_buttons.push_back(nullptr);
      m_icons.push_back(0);
      continue;
    }
    button->GetPeer()->SetFont(page->GetFont());
    m_buttons.push_back(button);
    controls.push_back(button);
    int shown = 0;
    if (m_showIcons) {
      shown = m_choices.GetValue(i);
      wxIcon icon = LoadIconResource(shown);
      if (!icon.IsOk()) {
        // Recorded as shown even if the fallback icon fails to load too; the button then has only
        // its text.
        shown = kFallbackChoiceIcon;
        icon = LoadIconResource(shown);
      }
      if (auto* native = dynamic_cast<wxButton*>(button->GetPeer()); native != nullptr && icon.IsOk()) {
        native->SetBitmap(icon, wxLEFT);
      }
    }
    m_icons.push_back(shown);
  }
}

OoWnd* OoButtonDialog::GetButton(int i) const {
  // Answers null for a negative index, so SetValue can pass on IndexOf's result for an unknown id.
  if (i < 0 || i >= static_cast<int>(m_buttons.size())) return nullptr;
  return m_buttons[static_cast<std::size_t>(i)];
}

bool OoButtonDialog::HasKey(const OoPropertyKey& key) {
  return key.id == kCurrentChoiceKey || m_choices.IndexOf(key.id) >= 0;
}

bool OoButtonDialog::SetValue(const OoPropertyKey& key, const OoValue& value) {
  if (key.id == kCurrentChoiceKey && key.tag == 0) {
    // The value carries a command id, not an index. Before the buttons exist none is marked, but
    // the current index is still set.
    const int index = m_choices.IndexOf(value.ToInt());
    if (index < 0) return false;
    for (int i = 0; i < m_choices.Count(); ++i)
      if (OoWnd* button = GetButton(i))
        button->SetValue(OoPropertyKey(0, 0), OoValue(static_cast<std::int32_t>(i == index)));
    // The pop-out button is marked like the others but does not become current, so
    // RestoreCurrentButton goes back to the choice made before it.
    if (m_choices.GetCommandId(index) != kPopOutChoiceId) m_currentIndex = index;
    return true;
  }
  // The value names the choice by command id and the key's tag carries the state handed to its
  // button.
  if (key.id == PropertyTag("enab")) {
    OoWnd* button = GetButton(m_choices.IndexOf(value.ToInt()));
    if (button == nullptr) return false;
    button->SetValue(OoPropertyKey("enab"), OoValue(static_cast<std::int32_t>(key.tag)));
    return true;
  }
  return false;
}

void OoButtonDialog::RestoreCurrentButton() {
  if (m_currentIndex < 0 || m_currentIndex >= m_choices.Count()) return;
  if (m_choices.GetCommandId(m_currentIndex) == kPopOutChoiceId) return;
  if (OoWnd* button = GetButton(m_currentIndex); button != nullptr && button->GetPeer() != nullptr)
    button->GetPeer()->SetFocus();
}
