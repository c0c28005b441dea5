// The data items: every quantity a report cell or a document carries.
#include "xml/OoXmlVocabulary.h"

// Fills the vocabulary with the data items of the design layout, numbered 112 to 140 without a
// gap. A row joins the item's number, its key, a readable description and its short tag, so a
// column's heading, unit and value are separate items: 125 is facName, 126 facUnit and 127 factor.
// Item numbers overlap the element ids of the document tables, where 139 is VQXXMLDoc but here
// buildType; those tables therefore wrap an item number in Item().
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
  // Rows go in by table order, from 112 to 140, and a row added to the table is registered with no
  // change here. The table is static, so the references passed on stay valid after this method
  // returns.
  for (const OoXmlDataItem& item : kLayoutItems) InsertDataItem(item);
}
