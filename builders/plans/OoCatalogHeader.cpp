/*
 * Implements a catalogue entry that stands among real design builders but has no entries, settings
 * or runs of its own. The constructor stores the title and group kind in base-class fields, and
 * the group kind later selects the text returned as the design description. The page, validation
 * and settings overrides are empty or return constants, so driver code can call them on a heading
 * as on any other builder. Build leaves the design alone and at most queues a message.
 */
#include "builders/plans/OoCatalogHeader.h"

#include "foundation/text/MessageCatalogue.h"
#include "foundation/text/MessageIds.h"

OoCatalogHeader::OoCatalogHeader(OoBuildContext* context, std::int32_t studyType, const std::string& title,
                                 std::int32_t groupKind)
    : DesignBuilderInterface(context, studyType, 0, true) {
  mIsCatalogHeader = true;
  mCatalogName = title;
  mSplitPlotKind = groupKind;
}

OoCatalogHeader::~OoCatalogHeader() = default;

void OoCatalogHeader::BindControls(OoInterface&) {}

// Accepts every control id, since a heading has no entry that could be refused.
bool OoCatalogHeader::ValidateEntries(OoInterface&, int) { return true; }

void OoCatalogHeader::UpdateDerived() {}

void OoCatalogHeader::Build() {
  // Outside a script the call is silent; the message is queued here, not shown.
  if (IsScriptRunning()) QueueMessage(kMsgPlainText, "Unrecognized design type.");
}

std::string OoCatalogHeader::GetDesignDescription() const {
  // The kind set by the constructor picks the text, so a new group needs its own case here or its
  // description stays empty.
  switch (GetSplitPlotKind()) {
    case kBuilderRandomized:
      return "Randomized designs are intended to be run in random order. Use these designs if you can change "
             "the settings of your process between each run. Click on the light-bulb for more descriptions of "
             "each design.";
    case kBuilderSplitPlot:
      return "Split-Plot designs are used when one or more factors cannot be changed between each run. Use these "
             "designs if you have a factor in your process that is difficult to change and must be held at a "
             "constant setting while the other factors change. Check the Help system for more information.";
    case kBuilderSupersaturated:
      return "The default design model is quadratic for response surface designs. Supersaturated designs have "
             "fewer rows in the design than terms in the design model. The extra step of choosing a subset of the "
             "full design model must be taken before analysis. Terms in any subset model may be partially or "
             "completely aliased with terms in the design model. Model selection is more difficult for this "
             "reason.";
    default:
      return std::string();
  }
}

void OoCatalogHeader::OnPageChange(int, OoBuildContext&) {}

DesignBuilderInterface::PageIds OoCatalogHeader::GetPageIds(int) const { return {kBuildPageDialog, 5425}; }

void OoCatalogHeader::LoadSettings(const OoDesignDictionary&) {}

void OoCatalogHeader::SaveSettings(OoDesignDictionary&) const {}

bool OoCatalogHeader::HasNextPage(int) { return false; }

bool OoCatalogHeader::IsCatalogHeader() const { return true; }
