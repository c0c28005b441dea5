#pragma once
// Names of XML elements made from display texts, and the attribute name of a
// data item.
#include <string>

// Keeps ASCII letters, digits and blanks; lowers the first character; joins
// the blank-separated words with the first letter of every later word raised:
// "Point Prediction" gives "pointPrediction", " CI Low" gives "CILow".
std::string MakeXmlName(const std::string& text);
// "<" + MakeXmlName(text) + attributes (after a blank unless they begin with
// one) + ">"; "" when the name is empty.
std::string MakeXmlStartTag(const std::string& text, const std::string& attributes);
// The tag of the data item: the attribute name of a cell that carries it;
// "" for -1 and for ids that name no data item.
std::string GetXmlItemName(int dataItem);
