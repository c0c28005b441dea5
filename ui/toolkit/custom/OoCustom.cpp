/*
 * Gives self-drawn controls a table of tagged properties, each linked to a member variable, and
 * presets them from the window text. Constructors fill the table through AddProperty; attaching
 * parses the text and sends each assignment through the virtual SetValue, so a derived class's own
 * handling of a tag applies to presets as well. Sets and gets look for "font" first, then the
 * table, then a base class.
 */
#include "ui/toolkit/custom/OoCustom.h"

#include "foundation/values/OoValue.h"
#include "preferences/groups/OoFontPrefs.h"
#include "ui/toolkit/desktop/ResourceLoaders.h"
#include "ui/toolkit/windows/ToolkitMessages.h"

#include <wx/cursor.h>
#include <wx/window.h>

namespace {

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsAsciiLetterOrDigit(char c) { return IsAsciiLetter(c) || (c >= '0' && c <= '9'); }

// Four characters as a property tag, the first in the low byte.
std::int32_t PackTag(const std::string& text, std::size_t at) {
  // Built from the last character down: "titl" becomes 0x6C746974. The cast to unsigned char stops
  // a byte above 0x7F from spreading its sign over the others. The caller makes sure that four
  // characters are there.
  std::uint32_t packed = 0;
  for (int k = 3; k >= 0; --k) packed = (packed << 8) | static_cast<unsigned char>(text[at + k]);
  return static_cast<std::int32_t>(packed);
}

// At most limit bytes, not cut inside a UTF-8 sequence.
std::string CutText(std::string text, std::size_t limit) {
  if (text.size() <= limit) return text;
  // text[length] is the first byte dropped; while it is a UTF-8 continuation byte, the cut moves
  // back. With limit 4, "abc" followed by a two-byte character is cut to "abc", not in the middle
  // of that character.
  std::size_t length = limit;
  while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0u) == 0x80u) --length;
  text.resize(length);
  return text;
}

// Reads a value from text[i] on; false when a quote was left open.
bool ReadPresetValue(const std::string& text, std::size_t& i, std::string& value) {
  const std::size_t n = text.size();
  if (i < n && text[i] == '\'') {
    const std::size_t close = text.find('\'', i + 1);
    if (close == std::string::npos) {
      // Moving to the end also stops ParseCustomText, so assignments after the open quote are
      // lost, while those already read are kept.
      i = n;
      return false;
    }
    value = text.substr(i + 1, close - i - 1);
    i = close + 1;
    return true;
  }
  while (i < n && text[i] != ' ') {
    if (text[i] == '\\') {
      // Only a quote is taken together with its backslash; any other character goes through the
      // loop again. So a\b gives "ab", but a backslash before a space does not keep the space,
      // which still ends the value.
      ++i;
      if (i < n && text[i] == '\'') value += text[i++];
      continue;
    }
    value += text[i++];
  }
  return true;
}

}  // namespace

std::vector<OoCustomPreset> ParseCustomText(const std::string& text) {
  std::vector<OoCustomPreset> presets;
  const std::size_t n = text.size();
  std::size_t i = 0;
  while (i < n) {
    if (!IsAsciiLetterOrDigit(text[i])) {
      ++i;
      continue;
    }
    // A name: a tag of four characters from a letter on, else tag 0.
    std::int32_t tag = 0;
    // Only the first four characters count, and the rest up to the equals sign is skipped:
    // "title=Hi" sets "titl". A name that starts with a digit gets tag 0, the control's value.
    if (IsAsciiLetter(text[i]) && i + 4 <= n) {
      tag = PackTag(text, i);
      i += 4;
    }
    while (i < n && text[i] != '=') ++i;
    if (i >= n) break;
    ++i;
    std::string value;
    // An empty value still counts as an assignment, so a preset can clear a title.
    if (ReadPresetValue(text, i, value)) presets.push_back({tag, CutText(std::move(value), OoCustom::kMaxPresetValue)});
  }
  return presets;
}

OoCustom::OoCustom(wxWindow* parent, int controlId, const std::string& windowName)
    : OoWindow(parent, nullptr, windowName), m_font(GetControlFont()) {
  Spec().className = "XCUSTOM";
  Spec().id = controlId;
  SetColors(OoColor(0, 0, 0), UiElementColor(1), UiElementColor(2), UiElementColor(0));
  m_backColor = UiElementColor(5).ToInt();
  // These come before a derived constructor's bindings, and lookups stop at the first match, so
  // binding one of these tags again would have no effect here.
  AddProperty(PropertyTag("titl"), OoLink(&m_title));
  AddProperty(PropertyTag("txco"), OoLink(&m_textColor));
  AddProperty(PropertyTag("faco"), OoLink(&m_faceColor));
  AddProperty(PropertyTag("shco"), OoLink(&m_shadowColor));
  AddProperty(PropertyTag("hico"), OoLink(&m_highlightColor));
  AddProperty(PropertyTag("bkco"), OoLink(&m_backColor));
}

OoCustom::~OoCustom() = default;

void OoCustom::SetColors(OoColor text, OoColor face, OoColor shadow, OoColor highlight) {
  m_textColor = text.ToInt();
  m_faceColor = face.ToInt();
  m_shadowColor = shadow.ToInt();
  m_highlightColor = highlight.ToInt();
}

void OoCustom::OnAttached() {
  const std::string text = CutText(GetSpec().text, kMaxPresetText);
  // The first four characters are the class tag, so a text no longer than that holds no presets.
  // "clbx titl='My box' txco=255" sets "titl" to "My box", then "txco" to "255", in text order.
  if (text.size() <= 4) return;
  for (const OoCustomPreset& preset : ParseCustomText(text.substr(4)))
    SetValue(OoPropertyKey(preset.tag, 0), OoValue(preset.value));
}

bool OoCustom::OnSize(const OoRect&) {
  Repaint();
  return false;
}

void OoCustom::Repaint() {
  // Before a window exists there is nothing to refresh, and the count stays as it is.
  if (GetPeer() == nullptr) return;
  GetPeer()->Refresh(true);
  ++m_repaints;
}

bool OoCustom::NotifyParent(long lParam) {
  // A parent that is not an OoWindow counts as no parent, since it could not take the message.
  auto* parent = dynamic_cast<OoWindow*>(OoWnd::FromPeer(GetParentWindow()));
  if (parent == nullptr) return false;
  return parent->HandleMessage(MsgControlChanged, GetControlId(), lParam) != 0;
}

bool OoCustom::AddProperty(std::int32_t tag, const OoLink& link) {
  // The two vectors run in parallel: a key and its link share an index, so entries must be added
  // to both together.
  m_keys.push_back(OoPropertyKey(tag, 0));
  m_links.push_back(link);
  return true;
}

void OoCustom::SetCursorResource(int cursorId) {
  // Dropped before the load, so an id without a cursor falls back to the default instead of
  // keeping the old one.
  m_cursor.reset();
  wxCursor cursor = LoadCursorResource(cursorId);
  if (cursor.IsOk()) m_cursor = std::make_unique<wxCursor>(cursor);
  if (GetPeer() != nullptr) GetPeer()->SetCursor(m_cursor ? *m_cursor : wxNullCursor);
}

bool OoCustom::SetValue(const OoPropertyKey& key, const OoValue& value) {
  // The font has no link in the table: it is read from and written as text by the font object, and
  // here the result of that reading is the answer.
  if (key.tag == 0 && key.id == PropertyTag("font")) return m_font.FromString(value.ToString());
  if (key.tag == 0) {
    for (std::size_t i = 0; i < m_keys.size(); ++i) {
      if (m_keys[i] != key) continue;
      m_links[i].Store(value);
      Repaint();
      return true;
    }
  }
  return OoWnd::SetValue(key, value);
}

bool OoCustom::GetValue(const OoPropertyKey& key, OoValue& value) {
  if (key.tag == 0 && key.id == PropertyTag("font")) {
    value = m_font.ToString();
    return true;
  }
  if (key.tag == 0) {
    for (std::size_t i = 0; i < m_keys.size(); ++i) {
      if (m_keys[i] != key) continue;
      value = m_links[i].GetValue();
      return true;
    }
  }
  return OoWindow::GetValue(key, value);
}

bool OoCustom::GetKeys(std::vector<OoPropertyKey>& keys) {
  // The value key is listed even when a kind binds nothing to it. The filter below keeps it from
  // appearing twice for kinds that do bind tag 0, such as the colour box.
  keys = {OoPropertyKey(0, 0), OoPropertyKey(PropertyTag("font"), 0)};
  for (const OoPropertyKey& key : m_keys)
    if (key.id != 0 && key.id != PropertyTag("font")) keys.push_back(key);
  return true;
}
