#pragma once
// The program's element and attribute operations on an OoXmlMarkup document,
// each one cursor operation on the element or attribute named by an XML
// vocabulary id (GetXmlName turns the id into the name at the call; an id
// without an entry names nothing) or by the name itself; none throws. The
// number text of every XML writer, FormatXmlNumber, is the foundation's
// (foundation/text/StringUtils.h), so that the workbook export below the XML layer
// writes numbers the same way.
//
// Values in XML: reals by FormatXmlNumber and ReadXmlDouble ("Missing" in any
// case is the missing value), integers "%d" and ReadXmlInt (absent or
// unreadable: 2147483647), booleans "true"/"false" and ReadXmlBool; every
// operation that reads or writes a whole document does so under the "C"
// number format.
#include <string>
#include <vector>

#include "foundation/text/StringUtils.h"
#include "preferences/store/OoXmlMarkup.h"

bool XmlFindElem(OoXmlMarkup& doc, int id);
bool XmlFindChildElem(OoXmlMarkup& doc, int id);
// "" when absent.
std::string XmlGetAttrib(const OoXmlMarkup& doc, int id);
std::string XmlGetChildAttrib(const OoXmlMarkup& doc, int id);
bool XmlSetAttrib(OoXmlMarkup& doc, int id, const std::string& text);
bool XmlSetChildAttrib(OoXmlMarkup& doc, int id, const std::string& text);
// The value written with "%d", on the current element (child).
bool XmlSetIntAttrib(OoXmlMarkup& doc, int id, int value);
bool XmlSetChildAttribInt(OoXmlMarkup& doc, int id, int value);
bool XmlAddElem(OoXmlMarkup& doc, int id, const std::string& text);
bool XmlAddChildElem(OoXmlMarkup& doc, int id);
bool XmlAddChildElemText(OoXmlMarkup& doc, int id, const std::string& text);

// The same operations by element or attribute name.
bool XmlFindElem(OoXmlMarkup& doc, const std::string& name);
bool XmlFindChildElem(OoXmlMarkup& doc, const std::string& name);
std::string XmlGetAttrib(const OoXmlMarkup& doc, const std::string& name);
std::string XmlGetChildAttrib(const OoXmlMarkup& doc, const std::string& name);
bool XmlSetAttrib(OoXmlMarkup& doc, const std::string& name, const std::string& text);
bool XmlSetChildAttrib(OoXmlMarkup& doc, const std::string& name, const std::string& text);
bool XmlSetChildAttribInt(OoXmlMarkup& doc, const std::string& name, int value);
bool XmlAddElem(OoXmlMarkup& doc, const std::string& name, const std::string& text);
bool XmlAddChildElem(OoXmlMarkup& doc, const std::string& name);
bool XmlAddChildElemText(OoXmlMarkup& doc, const std::string& name, const std::string& text);

// The text of the current element (child), references decoded; "" without
// one or for an element with child elements.
std::string XmlGetData(const OoXmlMarkup& doc);
std::string XmlGetChildData(const OoXmlMarkup& doc);

// Every vocabulary id whose name is the text exactly (case-sensitive),
// ascending; empty when none.
std::vector<int> FindXmlIdsByName(const std::string& name);
// Whether some vocabulary id has the name: !FindXmlIdsByName(name).empty(),
// without making the list.
bool IsXmlName(const std::string& name);
