#pragma once
// OoCellFormat: the appearance of a table or report cell as an export stream
// keeps it: number format, style bits, alignment, editor kind, colours, the
// four side flags of the screen grid and the markup flag. A plain record,
// copied by value.
#include <array>
#include <cstdint>

class OoCellFormat {
 public:
  // The number format "General" (style 17 in the high byte of the 16-bit
  // display-format code, digits unused).
  static constexpr std::uint16_t kGeneralNumberFormat = 17 * 256;
  // Default background: the interface colour of a button highlight (white on
  // a standard desktop); colours are 0x00BBGGRR.
  static constexpr std::uint32_t kDefaultBackColor = 0xFFFFFF;
  // Default edge colour: the window-text colour (black).
  static constexpr std::uint32_t kDefaultEdgeColor = 0x000000;
  static constexpr std::uint32_t kBlack = 0x000000;

  // Style bits of the rich-text codes 1 to 7 (code 0 has no bit).
  static constexpr std::uint8_t kStyleBold = 1;
  static constexpr std::uint8_t kStyleItalic = 2;
  static constexpr std::uint8_t kStyleStrikeOut = 4;
  static constexpr std::uint8_t kStyleUnderline = 8;
  static constexpr std::uint8_t kStyleSuperscript = 16;
  static constexpr std::uint8_t kStyleSubscript = 32;
  static constexpr std::uint8_t kStyleMarkup = 128;

  // Horizontal alignments of the low nibble of the alignment byte.
  static constexpr int kAlignLeft = 1;
  static constexpr int kAlignCenter = 2;
  static constexpr int kAlignRight = 3;

  // Number format of the display-format code (low byte digits, high byte style).
  std::uint16_t GetNumberFormat() const { return m_numberFormat; }
  void SetNumberFormat(std::uint16_t format) { m_numberFormat = format; }

  std::uint8_t GetStyle() const { return m_style; }
  // Code 0 clears every style bit; any other code sets its bit, and clears it
  // again when on is false.
  void SetStyle(int code, bool on);
  // The style bit of a rich-text code: 1, 2, 4, ... 32 for codes 1 to 6, 128
  // for code 7, 0 for code 0 and any other.
  static std::uint8_t StyleBit(int code);

  int GetAlignment() const { return m_alignment & 0x0F; }
  // Sets the low nibble (0 to 15) and keeps the border style.
  void SetAlignment(int alignment) { m_alignment = static_cast<std::uint8_t>((m_alignment & 0xF0) | (alignment & 0x0F)); }
  // Border style of the high nibble, read by the screen grid only.
  int GetSecondNibble() const { return m_alignment >> 4; }
  void SetSecondNibble(int value) { m_alignment = static_cast<std::uint8_t>((m_alignment & 0x0F) | ((value & 0x0F) << 4)); }

  // Editor kind of the grid's cell editor: 0 edit box, 1 read-only text,
  // 2 list of choices, 3 list of choices with a missing entry first.
  std::uint8_t GetFlag() const { return m_editKind; }
  void SetFlag(std::uint8_t kind) { m_editKind = kind; }

  std::uint32_t GetBackColor() const { return m_backColor; }
  void SetBackColor(std::uint32_t color) { m_backColor = color; }
  std::uint32_t GetShadeColor() const { return m_shadeColor; }
  void SetShadeColor(std::uint32_t color) { m_shadeColor = color; }
  std::uint32_t GetTextColor() const { return m_textColor; }
  void SetTextColor(std::uint32_t color) { m_textColor = color; }
  std::uint32_t GetEdgeColor() const { return m_edgeColor; }
  void SetEdgeColor(std::uint32_t color) { m_edgeColor = color; }

  // The four side flags (one byte each, packed low byte first).
  const std::array<std::uint8_t, 4>& GetSides() const { return m_sides; }
  void SetCellFlags(std::uint32_t flags);

  bool GetMarkup() const { return m_markup; }
  void SetMarkup(bool markup) { m_markup = markup; }

  int GetReserved() const { return m_reserved; }
  void SetReserved(int value) { m_reserved = value; }

  // Number format in bits 0-15, style in bits 16-23, alignment byte in 24-31.
  std::uint32_t GetFormatWord() const;
  void SetFormatWord(std::uint32_t word);

  // The shade that goes with a background: red - 20, blue - 20 as green,
  // green - 10 as blue, each kept to 8 bits.
  static constexpr std::uint32_t DefaultShadeFor(std::uint32_t back);

  bool operator==(const OoCellFormat&) const = default;

 private:
  std::uint16_t m_numberFormat = kGeneralNumberFormat;
  std::uint8_t m_style = 0;
  std::uint8_t m_alignment = kAlignLeft;
  std::uint8_t m_editKind = 0;
  std::uint32_t m_backColor = kDefaultBackColor;
  std::uint32_t m_shadeColor = DefaultShadeFor(kDefaultBackColor);
  std::uint32_t m_textColor = kBlack;
  std::uint32_t m_edgeColor = kDefaultEdgeColor;
  std::array<std::uint8_t, 4> m_sides{1, 1, 1, 1};
  bool m_markup = false;
  int m_reserved = 0;
};

inline std::uint8_t OoCellFormat::StyleBit(int code)
{
  if (code >= 1 && code <= 6)
    return static_cast<std::uint8_t>(1u << (code - 1));
  return code == 7 ? kStyleMarkup : 0;
}

inline void OoCellFormat::SetStyle(int code, bool on)
{
  if (code == 0) {
    m_style = 0;
    return;
  }
  const std::uint8_t bit = StyleBit(code);
  m_style = static_cast<std::uint8_t>(on ? (m_style | bit) : (m_style & ~bit));
}

inline void OoCellFormat::SetCellFlags(std::uint32_t flags)
{
  for (int i = 0; i < 4; ++i)
    m_sides[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(flags >> (8 * i));
}

inline std::uint32_t OoCellFormat::GetFormatWord() const
{
  return static_cast<std::uint32_t>(m_numberFormat) | (static_cast<std::uint32_t>(m_style) << 16) |
         (static_cast<std::uint32_t>(m_alignment) << 24);
}

inline void OoCellFormat::SetFormatWord(std::uint32_t word)
{
  m_numberFormat = static_cast<std::uint16_t>(word & 0xFFFF);
  m_style = static_cast<std::uint8_t>((word >> 16) & 0xFF);
  m_alignment = static_cast<std::uint8_t>(word >> 24);
}

constexpr std::uint32_t OoCellFormat::DefaultShadeFor(std::uint32_t back)
{
  const std::uint32_t red = (back & 0xFF) - 20;
  const std::uint32_t green = ((back >> 8) & 0xFF);
  const std::uint32_t blue = ((back >> 16) & 0xFF) - 20;
  // The shade swaps blue into the green channel and green (less 10) into blue.
  return (red & 0xFF) | ((blue & 0xFF) << 8) | (((green - 10) & 0xFF) << 16);
}
