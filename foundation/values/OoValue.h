#pragma once
// OoValue: the small tagged value that carries table cells, preference values
// and control values. It holds a 16-bit integer, a 32-bit integer, a double or
// a text and converts between the four kinds on request.
//
// Every kind has a missing marker (kMissingShort, kMissingInt, kMissingValue,
// the empty text) and every conversion maps one marker onto the other. No
// conversion throws: unreadable text gives the target's marker, a number out of
// the target's range gives 0, and both raise the per-thread conversion-error
// flag (ConversionFailed).
#include "foundation/values/MissingValues.h"

#include <cstdint>
#include <string>

// Kinds of an OoValue; the numbers are stored in files and must not change.
enum EValueKind : int {
  kValueShort = 0,
  kValueInt = 1,
  kValueDouble = 2,
  kValueText = 3,
};

// One conversion of the table: source points at a short, int, double or
// std::string as the row kind says, target at one of the column kind.
using OoValueConversion = void (*)(const void* source, void* target);

// The 4 x 4 table of conversions, row = source kind, column = target kind.
// Every conversion between kinds in the program goes through it.
extern const OoValueConversion kValueConversions[4][4];

// Converts through the table; kinds must be 0..3.
void ConvertValue(int sourceKind, const void* source, int targetKind, void* target);

// The outcome of the most recent conversion made on the calling thread.
bool ConversionFailed();

class OoLink;

class OoValue {
 public:
  OoValue() = default;
  OoValue(std::int16_t x);
  OoValue(std::int32_t x);
  OoValue(double x);
  OoValue(const char* text);
  OoValue(const std::string& text);
  OoValue(std::string&& text);  // takes the text over; the source is left empty
  // The linked variable's content, of the link's kind (defined in OoLink.cpp).
  explicit OoValue(const OoLink& link);
  OoValue(const OoValue& other) = default;
  OoValue(OoValue&& other) noexcept = default;

  // Takes the other's kind and copies its payload (number kinds) or its text
  // (text kind) through the identity conversion, which clears the flag.
  OoValue& operator=(const OoValue& other);
  OoValue& operator=(OoValue&& other) noexcept;
  // Number assignments set kind and payload and leave the text member alone.
  OoValue& operator=(std::int16_t x);
  OoValue& operator=(std::int32_t x);
  OoValue& operator=(double x);
  OoValue& operator=(const char* text);
  OoValue& operator=(const std::string& text);
  OoValue& operator=(std::string&& text);

  int Kind() const { return m_kind; }
  // The text member (meaningful for the text kind only).
  const std::string& Text() const { return m_text; }

  std::int16_t ToShort() const;
  std::int32_t ToInt() const;
  double ToDouble() const;
  std::string ToString() const;

  // Perform the conversion, discard the result and tell whether the flag stayed clear.
  bool ConvertsToShort() const;
  bool ConvertsToInt() const;
  bool ConvertsToDouble() const;

  bool IsMissing() const;
  // Stores the marker of the value's own kind; the kind does not change.
  void SetMissing();

  // Converts other to this value's kind and compares; for number kinds the
  // result is false when that conversion raised the flag. Not symmetric:
  // int 5 equals double 5.7 but double 5.7 does not equal int 5.
  bool operator==(const OoValue& other) const;
  // Same conversion, then < (or byte-order text comparison); the flag is not consulted.
  bool operator<(const OoValue& other) const;

  // Converts other to this kind and adds it in place: integers add (a short
  // wraps within 16 bits), doubles add, texts append. Markers count as numbers.
  void Add(const OoValue& other);

 private:
  // Writes other converted to this value's kind into a payload/text pair.
  void ConvertOther(const OoValue& other, void* payload, std::string* text) const;
  const void* Source() const;

  std::int32_t m_kind = kValueShort;
  union Payload {
    std::int16_t s;
    std::int32_t i;
    double d;
  } m_payload{};
  std::string m_text;
};
