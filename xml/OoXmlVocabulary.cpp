#include "xml/OoXmlVocabulary.h"

#include <memory>

// ================================================================ element definitions

void OoXmlElementDef::AddAttribute(int id, const std::string& allowed, const std::string& defaultText, int type,
                                   int presence) {
  attributes.push_back(OoXmlAttributeDef{id, allowed, defaultText, type, presence});
}

void OoXmlElementDef::AddChild(int id, int multiplicity) { children.push_back(OoXmlChildDef{id, multiplicity, {}}); }

void OoXmlElementDef::OmitChild(int id, int documentType) {
  for (OoXmlChildDef& child : children) {
    if (child.id == id) {
      child.omittedIn.push_back(documentType);
      return;
    }
  }
}

// ================================================================ store

OoXmlVocabulary::OoXmlVocabulary() {
  DefineDataItems();
  DefineLayoutElements();
  DefineReportElements();
}

std::pair<OoXmlElementDef*, bool> OoXmlVocabulary::InsertElement(int id, const OoXmlElementDef& element) {
  auto [at, inserted] = m_elements.emplace(id, element);
  return {&at->second, inserted};
}

OoXmlElementDef& OoXmlVocabulary::GetElement(int id) { return m_elements[id]; }

std::string OoXmlVocabulary::GetName(int id) { return GetElement(id).name; }

std::vector<int> OoXmlVocabulary::FindIdsByName(const std::string& name) const {
  std::vector<int> ids;
  for (const auto& [id, element] : m_elements)
    if (element.name == name) ids.push_back(id);
  return ids;
}

const OoXmlDataItem* OoXmlVocabulary::FindDataItem(int id) const {
  auto found = m_dataItems.find(id);
  return found == m_dataItems.end() ? nullptr : &found->second;
}

std::string OoXmlVocabulary::GetDataItemKey(int id) const {
  const OoXmlDataItem* item = FindDataItem(id);
  return item ? item->key : "";
}

std::string OoXmlVocabulary::GetDataItemDescription(int id) const {
  const OoXmlDataItem* item = FindDataItem(id);
  return item ? item->description : "";
}

std::string OoXmlVocabulary::GetDataItemTag(int id) const {
  const OoXmlDataItem* item = FindDataItem(id);
  return item ? item->tag : "";
}

OoXmlVocabulary& GetXmlVocabulary() {
  static const std::unique_ptr<OoXmlVocabulary> vocabulary = std::make_unique<OoXmlVocabulary>();
  return *vocabulary;
}

std::string GetXmlName(int id) { return GetXmlVocabulary().GetName(id); }

// ================================================================ fillers

void OoXmlVocabulary::DefineDataItems() {
  // The design-layout block: the run sheet's headings, columns and counts.
  static const OoXmlDataItem kLayoutItems[] = {
      {112, "diL_HEADING_TYPE", "DSN_LAYOUT: Heading Type", "type"},
      {113, "diL_FACTOR_COUNT", "DSN_LAYOUT: Factor Count", "factors"},
      {114, "diL_RESPONSE_COUNT", "DSN_LAYOUT: Response Count", "responses"},
      {115, "diL_STD_ORD_NAME", "DSN_LAYOUT: Std order Name", "stdName"},
      {116, "diL_STD_ORD", "DSN_LAYOUT: Std order", "std"},
      {117, "diL_DSN_ID_NAME", "DSN_LAYOUT: Design ID Name", "idName"},
      {118, "diL_DSN_ID", "DSN_LAYOUT: Design ID", "id"},
      {119, "diL_RUN_ORD_NAME", "DSN_LAYOUT: Std / Run order Name", "runName"},
      {120, "diL_RUN_ORD", "DSN_LAYOUT: Std / Run order", "run"},
      {121, "diL_BLOCK_ID_NAME", "DSN_LAYOUT: Block ID Name", "blockName"},
      {122, "diL_BLOCK_ID", "DSN_LAYOUT: Block ID", "block"},
      {123, "diL_PT_TYPE_NAME", "DSN_LAYOUT: Point Type Name", "spaceTypeName"},
      {124, "diL_PT_TYPE", "DSN_LAYOUT: Space Point Type", "pointType"},
      {125, "diL_FACTOR_NAME", "DSN_LAYOUT: Factor Level Name", "facName"},
      {126, "diL_FACTOR_UNIT", "DSN_LAYOUT: Factor Level Unit", "facUnit"},
      {127, "diL_FACTOR", "DSN_LAYOUT: Factor Level", "factor"},
      {128, "diL_RESPONSE_NAME", "DSN_LAYOUT: Response Value Name", "resName"},
      {129, "diL_RESPONSE_UNIT", "DSN_LAYOUT: Response Value Unit", "resUnit"},
      {130, "diL_RESPONSE", "DSN_LAYOUT: Response Value", "response"},
      {131, "diL_COMMENTS_NAME", "DSN_LAYOUT: Comments Name", "commentsName"},
      {132, "diL_COMMENTS", "DSN_LAYOUT: Comments", "comments"},
      {133, "diL_GROUP_NAME", "DSN_LAYOUT: Group Name", "groupName"},
      {134, "diL_GROUP_ID", "DSN_LAYOUT: Group ID", "groupId"},
      {135, "diL_SUBGROUP_NAME", "DSN_LAYOUT: Subgroup Name", "subgroupID"},
      {136, "diL_SUBGROUP_ID", "DSN_LAYOUT: Subgroup ID", "subgroupName"},
      {137, "diL_ROW_STATUS", "DSN_LAYOUT: Row Status", "rowStatus"},
      {138, "diL_ROW_STATUS_NAME", "DSN_LAYOUT: Row Status Name", "rowStatusName"},
      {139, "diL_BUILD_TYPE", "DSN_LAYOUT: Build Point Type", "buildType"},
      {140, "dil_BUILD_TYPE_NAME", "DSN_LAYOUT: Build Point Type Name", "buildTypeName"},
  };
  for (const OoXmlDataItem& item : kLayoutItems) InsertDataItem(item);
}

void OoXmlVocabulary::DefineLayoutElements() {
  constexpr int kText = 0, kAttributeName = 1;
  constexpr int kCdata = 1, kImplied = 0;
  constexpr int kOnce = 0, kOneOrMore = 2;
  // The design table (run sheet) document.
  InsertElement(2, OoXmlElementDef("designLayout", 0, kText, 0));
  GetElement(2).AddChild(3, kOnce);
  GetElement(2).AddChild(7, kOnce);
  InsertElement(3, OoXmlElementDef("designHeader", 0, kText, 0));
  GetElement(3).AddChild(6, kOneOrMore);
  GetElement(3).AddAttribute(4, "", "", kCdata, kImplied);
  GetElement(3).AddAttribute(5, "", "", kCdata, kImplied);
  InsertElement(4, OoXmlElementDef("designFactors", kAttributeName, kText, 1));
  InsertElement(5, OoXmlElementDef("designResponses", kAttributeName, kText, 1));
  InsertElement(6, OoXmlElementDef("headRow", 0, kText, 2));
  InsertElement(7, OoXmlElementDef("designTable", 0, kText, 0));
  GetElement(7).AddChild(9, kOneOrMore);
  GetElement(7).AddAttribute(8, "", "", kCdata, kImplied);
  InsertElement(8, OoXmlElementDef("factorCoding", kAttributeName, kText, 1));
  InsertElement(9, OoXmlElementDef("dsnRow", 0, kText, 0));
  InsertElement(DataItemAttributeId(125), OoXmlElementDef(GetDataItemTag(125), kAttributeName, kText, 1));
}

void OoXmlVocabulary::DefineReportElements() {
  InsertElement(64, OoXmlElementDef("reportType", 1, 0, 1));
}
