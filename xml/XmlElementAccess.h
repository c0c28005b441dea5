#pragma once
// The program's element and attribute operations on an OoXmlMarkup document,
// each one cursor operation by element or attribute name; none throws.
#include <string>

#include "preferences/OoXmlMarkup.h"

bool XmlFindElem(OoXmlMarkup& doc, const std::string& name);
bool XmlFindChildElem(OoXmlMarkup& doc, const std::string& name);
// "" when absent.
std::string XmlGetAttrib(const OoXmlMarkup& doc, const std::string& name);
std::string XmlGetChildAttrib(const OoXmlMarkup& doc, const std::string& name);
bool XmlSetAttrib(OoXmlMarkup& doc, const std::string& name, const std::string& text);
bool XmlSetChildAttrib(OoXmlMarkup& doc, const std::string& name, const std::string& text);
// The value written with "%d".
bool XmlSetChildAttribInt(OoXmlMarkup& doc, const std::string& name, int value);
bool XmlAddElem(OoXmlMarkup& doc, const std::string& name, const std::string& text);
bool XmlAddChildElem(OoXmlMarkup& doc, const std::string& name);
bool XmlAddChildElemText(OoXmlMarkup& doc, const std::string& name, const std::string& text);

// The text of a real number in XML: "Missing" for the missing value and its
// negation; otherwise "%.15G" when precision <= 0, else "%.*G" with precision
// significant digits.
std::string FormatXmlNumber(double value, int precision = 0);
