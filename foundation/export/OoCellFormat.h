#pragma once
// OoCellFormat: the appearance of a table or report cell as an export stream
// keeps it: number format, style bits, alignment, editor kind, colours, the
// four side flags of the screen grid and the markup flag. A plain record,
// copied by value.
#include "foundation/values/OoColor.h"
#include "foundation/values/OoFormat.h"

#include <array>
#include <cstdint>

class OoCellFormat {
 public:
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

  // Number format "General", no style, left aligned; background the button
  // highlight colour with its shade, black text, window-text edges, all four
  // sides drawn.
  OoCellFormat();

  const OoFormat& GetNumberFormat() const { return m_numberFormat; }
  void SetNumberFormat(const OoFormat& format) { m_numberFormat = format; }

  std::uint8_t GetStyle() const { return m_style; }
  // Code 0 clears every style bit; any other code sets its bit, and clears it
  // again when on is false.
  void SetStyle(int code, bool on);
  // The style bit of a rich-text code: 1, 2, 4, ... 32 for codes 1 to 6, 128
  // for code 7, 0 for code 0 and any other.
  static std::uint8_t StyleBit(int code);

  int GetAlignment() const { return m_alignment & 0x0F; }
  // Sets the low nibble (0 to 15) and keeps the border style.
  void SetAlignment(int alignment) {
    m_alignment = static_cast<std::uint8_t>((m_alignment & 0xF0) | (alignment & 0x0F));
  }
  // Border style of the high nibble, read by the screen grid only.
  int GetSecondNibble() const { return m_alignment >> 4; }
  void SetSecondNibble(int value) {
    m_alignment = static_cast<std::uint8_t>((m_alignment & 0x0F) | ((value & 0x0F) << 4));
  }

  // Editor kind of the grid's cell editor: 0 edit box, 1 read-only text,
  // 2 list of choices, 3 list of choices with a missing entry first.
  std::uint8_t GetFlag() const { return m_editKind; }
  void SetFlag(std::uint8_t kind) { m_editKind = kind; }

  const OoColor& GetBackColor() const { return m_backColor; }
  void SetBackColor(const OoColor& color) { m_backColor = color; }
  const OoColor& GetShadeColor() const { return m_shadeColor; }
  void SetShadeColor(const OoColor& color) { m_shadeColor = color; }
  const OoColor& GetTextColor() const { return m_textColor; }
  void SetTextColor(const OoColor& color) { m_textColor = color; }
  const OoColor& GetEdgeColor() const { return m_edgeColor; }
  void SetEdgeColor(const OoColor& color) { m_edgeColor = color; }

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

  // The default shade of a background: red - 20, then blue - 20 as the green
  // channel and green - 10 as the blue channel, each cut to 8 bits.
  static OoColor DefaultShadeFor(const OoColor& back);

  bool operator==(const OoCellFormat&) const = default;

 private:
  OoFormat m_numberFormat;
  std::uint8_t m_style = 0;
  std::uint8_t m_alignment = kAlignLeft;
  std::uint8_t m_editKind = 0;
  OoColor m_backColor;
  OoColor m_shadeColor;
  OoColor m_textColor;
  OoColor m_edgeColor;
  std::array<std::uint8_t, 4> m_sides{1, 1, 1, 1};
  bool m_markup = false;
  int m_reserved = 0;
};
