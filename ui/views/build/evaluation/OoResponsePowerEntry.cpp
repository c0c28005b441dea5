/*
 * The report is built while the page is constructed and put into a grid only when the page is
 * attached.
 */
#include "ui/views/build/evaluation/OoResponsePowerEntry.h"

#include "reports/evaluation/OoResponsePowerReport.h"
#include "script/ScriptDesignCommands.h"

#include <stdexcept>

OoResponsePowerEntry::OoResponsePowerEntry(wxWindow* parent, OoBuildContext& context, const OoEntryStyle& style,
                                           int templateId)
    : OoReportEntry(parent, context, style, templateId) {
  Spec().text = "OoResponsePowerEntry";
  // Built before any window work, so a missing report ends the construction and the caller never
  // receives a page.
  m_report = OoResponsePowerSetup::BuildReport(context);
  if (m_report == nullptr) throw std::runtime_error("Couldn't create power report!");
}

OoResponsePowerEntry::~OoResponsePowerEntry() = default;

void OoResponsePowerEntry::OnAttached() { AttachReport(m_report, "OoResponsePowerEntry"); }
