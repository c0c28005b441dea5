#pragma once
// OoCustom: the base of the controls the program draws itself (gauges,
// rotation dials, colour boxes, font samples, pictures). In a dialog template
// such a control is an "XCUSTOM" item whose text starts with a four-letter
// tag that picks the class; the rest of the text presets properties
// (ParseCustomText), set when the window is attached.
//
// Properties, {tag, 0}: "titl" the title, "font" the font as "face,size",
// the colours "txco" text, "faco" face, "shco" shadow, "hico" highlight,
// "bkco" background (32-bit colour values), and whatever a kind binds with
// AddProperty. Setting a bound property stores it and repaints the control.
// Other sets are OoWnd's ("enab", "show", "focu"); other gets pass through
// to a child window with that id.
#include "foundation/values/OoColor.h"
#include "foundation/values/OoFontSpec.h"
#include "foundation/values/OoLink.h"
#include "ui/toolkit/windows/OoWindow.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class wxCursor;

// One preset assignment: the tag (0 when the name was no tag) and its value.
struct OoCustomPreset {
  std::int32_t tag = 0;
  std::string value;

  bool operator==(const OoCustomPreset&) const = default;
};

// Reads the assignments of a preset text (the text after the four-letter
// tag): name=value pairs, the name a four-letter tag; a value is unquoted
// (up to the next space; a backslash is dropped and makes a following single
// quote an ordinary character) or in single quotes (spaces and backslashes
// belong to it; a quote left open drops the value). Other characters between
// assignments are skipped. A value keeps at most 511 characters; the rest is
// cut off.
std::vector<OoCustomPreset> ParseCustomText(const std::string& text);

class OoCustom : public OoWindow {
 public:
  // The longest preset value kept.
  static constexpr std::size_t kMaxPresetValue = 511;
  // The longest window text read for presets.
  static constexpr std::size_t kMaxPresetText = 1023;

  OoCustom(wxWindow* parent, int controlId, const std::string& windowName = {});
  ~OoCustom() override;

  // Presets the properties from the window text.
  void OnAttached() override;
  // Repaints the whole control; false.
  bool OnSize(const OoRect& clientRect) override;

  // Tells the parent the control changed (MsgControlChanged, the control id
  // and lParam); true when the parent answers non-zero, false without one.
  bool NotifyParent(long lParam);
  // Binds the property {tag, 0} to a variable of the kind. True.
  bool AddProperty(std::int32_t tag, const OoLink& link);
  // Shows cursor resource id over the control from now on (the previous
  // one is dropped); the default cursor when there is none.
  void SetCursorResource(int cursorId);

  bool SetValue(const OoPropertyKey& key, const OoValue& value) override;
  bool GetValue(const OoPropertyKey& key, OoValue& value) override;
  // {0, 0}, {"font", 0}, then every bound key but those two, in binding
  // order.
  bool GetKeys(std::vector<OoPropertyKey>& keys) override;

  const std::string& GetTitle() const { return m_title; }
  const OoFontSpec& GetFont() const { return m_font; }
  OoColor GetTextColor() const { return OoColor::FromInt(m_textColor); }
  OoColor GetFaceColor() const { return OoColor::FromInt(m_faceColor); }
  OoColor GetShadowColor() const { return OoColor::FromInt(m_shadowColor); }
  OoColor GetHighlightColor() const { return OoColor::FromInt(m_highlightColor); }
  OoColor GetBackColor() const { return OoColor::FromInt(m_backColor); }
  // How often a bound property repainted the control (tests).
  int GetRepaintCount() const { return m_repaints; }

 protected:
  std::string& Title() { return m_title; }
  OoFontSpec& Font() { return m_font; }
  void SetColors(OoColor text, OoColor face, OoColor shadow, OoColor highlight);
  // Invalidates the whole window with its background.
  void Repaint();

 private:
  std::unique_ptr<wxCursor> m_cursor;
  std::string m_title;
  OoFontSpec m_font;
  std::vector<OoPropertyKey> m_keys;
  std::vector<OoLink> m_links;
  std::int32_t m_textColor = 0;
  std::int32_t m_faceColor = 0;
  std::int32_t m_shadowColor = 0;
  std::int32_t m_highlightColor = 0;
  std::int32_t m_backColor = 0;
  int m_repaints = 0;
};
