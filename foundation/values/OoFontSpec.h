#pragma once
// OoFontSpec: the program's font record, a face and a size with an angle and
// style bits; OoFontChoice: the face and size that the preference pages edit.
//
// The record describes a font only. An unset height is measured through the
// font-metrics hook that the drawing layer installs (SetFontMetricsHook);
// without a hook it stays 0.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>

// A face's ascent and descent per unit of em size.
struct OoFontMetrics {
  double ascent = 0;
  double descent = 0;
};

// Measures a face in a style (the style bits of OoFontSpec).
using FontMetricsHook = std::function<OoFontMetrics(const std::string& face, std::uint16_t styleBits)>;
// Installs the hook (an empty one removes it) and answers the previous one.
FontMetricsHook SetFontMetricsHook(FontMetricsHook hook);

// A preference font choice: face name and size.
struct OoFontChoice {
  std::string face;
  int size = 0;

  OoFontChoice() = default;
  OoFontChoice(std::string faceName, int fontSize) : face(std::move(faceName)), size(fontSize) {}
  bool operator==(const OoFontChoice&) const = default;
};

// The plain description of a font that a record fills in: a pixel height
// (positive: the cell height; negative: the character height), weight 700
// bold or 400 normal, the three flags, the angle and a face of at most 31
// bytes. Fields not set stay 0.
struct OoLogFont {
  static constexpr int kNormalWeight = 400;
  static constexpr int kBoldWeight = 700;
  static constexpr std::size_t kFaceCapacity = 31;

  int height = 0;
  int weight = 0;
  bool italic = false;
  bool underline = false;
  bool strikeOut = false;
  int escapement = 0;
  int orientation = 0;
  std::string faceName;
};

class OoFontSpec {
 public:
  // Style bits; a style is named by the index the rich-text codes use
  // (0 reset, 1 bold, 2 italic, 3 strike-out, 4 underline, 5 superscript,
  // 6 subscript), and StyleBit gives its bit.
  enum StyleBit : std::uint16_t {
    kBold = 1,
    kItalic = 2,
    kStrikeOut = 4,
    kUnderline = 8,
    kSuperscript = 16,
    kSubscript = 32,
  };
  // The bit of a style index; 0 for index 0 and any index outside 0..6.
  static std::uint16_t StyleBitOfIndex(int index);

  // Face "System", character height 8.
  OoFontSpec() = default;
  // The size becomes the cell height when sizeIsCellHeight, else the
  // character height; the other height is 0, no style, no escapement.
  OoFontSpec(std::string face, int size, bool sizeIsCellHeight);
  // A copy starts without style bits: they are drawing state, not identity.
  // The tab expansion is copied.
  OoFontSpec(const OoFontSpec& other);
  // Assignment copies face, heights, escapement and style bits; the target
  // keeps its own tab expansion (a drawing context's text mode outlives the
  // fonts selected into it).
  OoFontSpec& operator=(const OoFontSpec& other);

  // The choice's face with its size as the cell height.
  static OoFontSpec FromFontChoice(const OoFontChoice& choice);

  // Same face (exact), heights and escapement; style bits are not compared.
  bool Equals(const OoFontSpec& other) const;

  const std::string& GetFace() const { return m_face; }
  void SetFace(const std::string& face);
  // The height set, else the one measured from the other through the
  // font-metrics hook and kept (0 without a hook or when neither is set):
  // the cell height is the ascent plus the descent, each rounded, at an em
  // of the character height; the character height is the cell height times
  // the em over (ascent + descent), truncated. Equals and ToString use the
  // heights set.
  int GetCellHeight() const;
  int GetCharHeight() const;
  int GetEscapement() const { return m_escapement; }
  std::uint16_t GetStyleBits() const { return m_styleBits; }
  bool HasStyle(StyleBit bit) const { return (m_styleBits & bit) != 0; }

  // Each height setter clears the other height.
  void SetCellHeight(int height);
  void SetCharHeight(int height);
  // Text angle in tenths of a degree, counter-clockwise.
  void SetEscapement(int tenthsOfDegree) { m_escapement = tenthsOfDegree; }
  void SetStyleBits(std::uint16_t bits) { m_styleBits = bits; }
  // Sets or clears the bit of a style index; index 0 with on clears every bit.
  void SetStyle(int index, bool on);
  // Non-zero switches text output to the multi-line routine that expands tabs
  // (0 by default). Not part of the font's identity: Equals ignores it.
  int GetTabExpansion() const { return m_tabExpansion; }
  void SetTabExpansion(int tabExpansion) { m_tabExpansion = tabExpansion; }

  // Starts from a cleared description: height = the cell height when set,
  // else minus the character height; weight, flags, both angles and the face
  // (cut to 31 bytes, not inside a UTF-8 sequence). Superscript and subscript
  // take height * 3 / 4 + 1, truncated toward zero (-12 gives -8).
  void FillLogFont(OoLogFont& logFont) const;

  // "face,size": the cell height when set, else the character height.
  std::string ToString() const;
  // Reads "face,size" (the face up to the first comma, at most 255 bytes,
  // then an integer). False, the record unchanged, unless both are there.
  // A negative size becomes the character height, any other the cell height.
  bool FromString(const std::string& text);

 private:
  std::string m_face = "System";
  int m_cellHeight = 0;
  int m_charHeight = 8;
  int m_escapement = 0;
  std::uint16_t m_styleBits = 0;
  int m_tabExpansion = 0;
  // The unset height once measured, 0 until then.
  mutable int m_measuredHeight = 0;
};
