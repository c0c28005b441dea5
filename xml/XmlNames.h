#pragma once
// Names of XML elements made from display texts, the attribute name of a
// data item, and the readers of attribute values found by vocabulary id.
//
// The readers never fail: an unreadable number is the missing value of its
// type (2147483647, 1.797693e308), an unreadable boolean false.
#include <cstdint>
#include <string>

class OoXmlMarkup;

// Keeps ASCII letters, digits and blanks; lowers the first character; joins
// the blank-separated words with the first letter of every later word raised:
// "Point Prediction" gives "pointPrediction", " CI Low" gives "CILow". A
// name that would begin with a digit, which XML forbids, gets a leading "_":
// "3D Mix-Mix" gives "_3DMixMix".
std::string MakeXmlName(const std::string& text);
// "<" + MakeXmlName(text) + attributes (after a blank unless they begin with
// one) + ">"; "" when the name is empty.
std::string MakeXmlStartTag(const std::string& text, const std::string& attributes);
// The tag of the data item: the attribute name of a cell that carries it;
// "" for -1 and for ids that name no data item.
std::string GetXmlItemName(int dataItem);

// True for "true" in any case and for a whole integer above 0; false for
// anything else, the empty text and blanks included.
bool ParseXmlBool(const std::string& text);
// The attribute named by the vocabulary id, of the current element (child
// false) or of its current child element (child true). An absent attribute
// reads as "".
bool ReadXmlBool(const OoXmlMarkup& doc, int id, bool child);
// Whether the current element carries the attribute named by the vocabulary
// id; false for an id without a name.
bool HasXmlAttribute(const OoXmlMarkup& doc, int id);
std::int32_t ReadXmlInt(const OoXmlMarkup& doc, int id, bool child);
// The integer of an attribute's text as ReadXmlInt reads it.
std::int32_t ParseXmlInt(std::string text);
// "Missing" in any case reads as the missing real.
double ReadXmlDouble(const OoXmlMarkup& doc, int id, bool child);
