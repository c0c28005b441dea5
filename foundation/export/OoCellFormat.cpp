#include "foundation/export/OoCellFormat.h"

namespace {

constexpr int kUiButtonHighlight = 0;
constexpr int kUiWindowText = 8;
constexpr int kStandardBlack = 1;

}  // namespace

OoCellFormat::OoCellFormat()
    : m_backColor(UiElementColor(kUiButtonHighlight)),
      m_shadeColor(DefaultShadeFor(m_backColor)),
      m_textColor(StandardColor(kStandardBlack)),
      m_edgeColor(UiElementColor(kUiWindowText)) {
  // m_numberFormat: the default format is "General" as parsed from its name.
}

std::uint8_t OoCellFormat::StyleBit(int code) {
  if (code >= 1 && code <= 6) return static_cast<std::uint8_t>(1u << (code - 1));
  return code == 7 ? kStyleMarkup : 0;
}

void OoCellFormat::SetStyle(int code, bool on) {
  if (code == 0) {
    m_style = 0;
    return;
  }
  const std::uint8_t bit = StyleBit(code);
  m_style = static_cast<std::uint8_t>(on ? (m_style | bit) : (m_style & ~bit));
}

void OoCellFormat::SetCellFlags(std::uint32_t flags) {
  for (std::size_t i = 0; i < 4; ++i) m_sides[i] = static_cast<std::uint8_t>(flags >> (8 * i));
}

std::uint32_t OoCellFormat::GetFormatWord() const {
  return static_cast<std::uint32_t>(m_numberFormat.GetBits()) | (static_cast<std::uint32_t>(m_style) << 16) |
         (static_cast<std::uint32_t>(m_alignment) << 24);
}

void OoCellFormat::SetFormatWord(std::uint32_t word) {
  m_numberFormat = OoFormat::FromBits(static_cast<std::uint16_t>(word & 0xFFFF));
  m_style = static_cast<std::uint8_t>((word >> 16) & 0xFF);
  m_alignment = static_cast<std::uint8_t>(word >> 24);
}

OoColor OoCellFormat::DefaultShadeFor(const OoColor& back) {
  const auto cut = [](int channel) { return static_cast<std::uint8_t>(channel & 0xFF); };
  return OoColor(cut(back.Red() - 20), cut(back.Blue() - 20), cut(back.Green() - 10));
}
