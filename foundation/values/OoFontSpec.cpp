/*
 * Keeps a font as a face plus one set height, cell or character, and works out the other on
 * demand. The height getters go through MeasureFace, which asks the process-wide metrics hook for
 * the face's proportions, and they cache the result in m_measuredHeight until the face or a height
 * changes. At most one of the two set heights is non-zero; the constructor, the setters and
 * FromString keep it so. FillLogFont and the text form use the set heights and need no hook.
 */
#include "foundation/values/OoFontSpec.h"

#include "foundation/text/StringUtils.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <mutex>
#include <utility>

namespace {

std::mutex& HookMutex() {
  static std::mutex mutex;
  return mutex;
}

FontMetricsHook& Hook() {
  static FontMetricsHook hook;
  return hook;
}

// The hook is copied under the lock but called after its release, so a hook may itself call
// SetFontMetricsHook without a deadlock. The result is false too when the metrics do not add up to
// more than 0, which keeps GetCharHeight from dividing by zero.
bool MeasureFace(const std::string& face, std::uint16_t styleBits, OoFontMetrics& metrics) {
  FontMetricsHook hook;
  {
    std::lock_guard<std::mutex> lock(HookMutex());
    hook = Hook();
  }
  if (!hook) return false;
  metrics = hook(face, styleBits);
  return metrics.ascent + metrics.descent > 0;
}

}  // namespace

FontMetricsHook SetFontMetricsHook(FontMetricsHook hook) {
  std::lock_guard<std::mutex> lock(HookMutex());
  return std::exchange(Hook(), std::move(hook));
}

std::uint16_t OoFontSpec::StyleBitOfIndex(int index) {
  static constexpr std::uint16_t kBits[] = {0, kBold, kItalic, kStrikeOut, kUnderline, kSuperscript, kSubscript};
  return index >= 0 && index < 7 ? kBits[index] : 0;
}

OoFontSpec::OoFontSpec(std::string face, int size, bool sizeIsCellHeight)
    : m_face(std::move(face)), m_cellHeight(sizeIsCellHeight ? size : 0), m_charHeight(sizeIsCellHeight ? 0 : size) {}

OoFontSpec::OoFontSpec(const OoFontSpec& other)
    : m_face(other.m_face),
      m_cellHeight(other.m_cellHeight),
      m_charHeight(other.m_charHeight),
      m_escapement(other.m_escapement),
      m_styleBits(0),
      m_tabExpansion(other.m_tabExpansion),
      m_measuredHeight(other.m_measuredHeight) {}

OoFontSpec& OoFontSpec::operator=(const OoFontSpec& other) {
  m_face = other.m_face;
  m_cellHeight = other.m_cellHeight;
  m_charHeight = other.m_charHeight;
  m_escapement = other.m_escapement;
  m_styleBits = other.m_styleBits;
  m_measuredHeight = other.m_measuredHeight;
  return *this;
}

void OoFontSpec::SetFace(const std::string& face) {
  if (face == m_face) return;
  m_face = face;
  // The cached height came from the old face's metrics.
  m_measuredHeight = 0;
}

// Ascent and descent are rounded apart: character height 8 with ascent 0.93 and descent 0.3 gives
// 7 + 2 = 9, where rounding the sum 9.84 would give 10. A failed measurement returns 0 without
// caching it, so a hook installed later still takes effect.
int OoFontSpec::GetCellHeight() const {
  if (m_cellHeight != 0 || m_charHeight == 0) return m_cellHeight;
  if (m_measuredHeight != 0) return m_measuredHeight;
  OoFontMetrics metrics;
  if (!MeasureFace(m_face, m_styleBits, metrics)) return 0;
  const double em = std::abs(m_charHeight);
  m_measuredHeight = static_cast<int>(std::lround(em * metrics.ascent) + std::lround(em * metrics.descent));
  return m_measuredHeight;
}

int OoFontSpec::GetCharHeight() const {
  if (m_charHeight != 0 || m_cellHeight == 0) return m_charHeight;
  if (m_measuredHeight != 0) return m_measuredHeight;
  OoFontMetrics metrics;
  if (!MeasureFace(m_face, m_styleBits, metrics)) return 0;
  // The guard keeps an exact quotient from truncating one below.
  constexpr double kGuard = 1e-9;
  m_measuredHeight = static_cast<int>(m_cellHeight / (metrics.ascent + metrics.descent) + kGuard);
  return m_measuredHeight;
}

OoFontSpec OoFontSpec::FromFontChoice(const OoFontChoice& choice) { return OoFontSpec(choice.face, choice.size, true); }

bool OoFontSpec::Equals(const OoFontSpec& other) const {
  return m_charHeight == other.m_charHeight && m_cellHeight == other.m_cellHeight &&
         m_escapement == other.m_escapement && m_face == other.m_face;
}

void OoFontSpec::SetCellHeight(int height) {
  if (height == m_cellHeight) return;
  m_cellHeight = height;
  m_charHeight = 0;
  m_measuredHeight = 0;
}

void OoFontSpec::SetCharHeight(int height) {
  if (height == m_charHeight) return;
  m_charHeight = height;
  m_cellHeight = 0;
  m_measuredHeight = 0;
}

void OoFontSpec::SetStyle(int index, bool on) {
  if (index == 0) {
    if (on) m_styleBits = 0;
    return;
  }
  // An unknown index yields bit 0, which leaves the style bits as they were for either value of
  // on.
  const std::uint16_t bit = StyleBitOfIndex(index);
  if (on) {
    m_styleBits = static_cast<std::uint16_t>(m_styleBits | bit);
  } else {
    m_styleBits = static_cast<std::uint16_t>(m_styleBits & ~bit);
  }
}

void OoFontSpec::FillLogFont(OoLogFont& logFont) const {
  logFont = OoLogFont{};
  logFont.height = m_cellHeight != 0 ? m_cellHeight : -m_charHeight;
  logFont.weight = HasStyle(kBold) ? OoLogFont::kBoldWeight : OoLogFont::kNormalWeight;
  logFont.italic = HasStyle(kItalic);
  logFont.underline = HasStyle(kUnderline);
  logFont.strikeOut = HasStyle(kStrikeOut);
  logFont.escapement = logFont.orientation = m_escapement;
  // The loop tests the first byte left out. With 30 ASCII bytes and then a two-byte character,
  // m_face[31] is a continuation byte, so the length drops from 31 to 30 and the whole character
  // goes.
  std::size_t length = std::min(m_face.size(), OoLogFont::kFaceCapacity);
  // Never end inside a multi-byte character.
  while (length < m_face.size() && length > 0 && (static_cast<unsigned char>(m_face[length]) & 0xC0) == 0x80) --length;
  logFont.faceName = m_face.substr(0, length);
  if (HasStyle(kSuperscript) || HasStyle(kSubscript)) logFont.height = logFont.height * 3 / 4 + 1;
}

std::string OoFontSpec::ToString() const {
  std::string text = FormatString("%s,%d", m_face.c_str(), m_cellHeight != 0 ? m_cellHeight : m_charHeight);
  if (text.size() > 255) text.resize(255);
  return text;
}

bool OoFontSpec::FromString(const std::string& text) {
  const std::size_t comma = text.find(',');
  // The face holds at least one character and at most 255.
  if (comma == std::string::npos || comma == 0 || comma > 255) return false;
  const char* start = text.c_str() + comma + 1;
  char* end = nullptr;
  // strtol reports overflow through errno but does not reset it, so an old ERANGE would look like
  // a failure here.
  errno = 0;
  const long size = std::strtol(start, &end, 10);
  // The int bounds matter where long has 64 bits. Text after the digits is ignored: "Mono,12pt"
  // reads as 12.
  if (end == start || errno == ERANGE || size < INT_MIN || size > INT_MAX) return false;
  // All checks are done by now, so a failed read has changed nothing. Angle, style bits and tab
  // expansion are kept.
  m_face = text.substr(0, comma);
  m_cellHeight = 0;
  m_charHeight = 0;
  m_measuredHeight = 0;
  if (size < 0) {
    m_charHeight = static_cast<int>(size);
  } else {
    m_cellHeight = static_cast<int>(size);
  }
  return true;
}
