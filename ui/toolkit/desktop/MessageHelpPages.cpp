#include "ui/toolkit/desktop/MessageHelpPages.h"

#include "foundation/text/MessageCatalogue.h"
#include "foundation/text/MessageIds.h"
#include "foundation/text/StringUtils.h"

#include <regex>

namespace {

// A topic of the book and the words of a message that send the reader
// there; the first row whose word the message holds wins.
struct ReadOnRow {
  const char* word;
  const char* page;
  const char* title;
};

constexpr ReadOnRow kReadOnRows[] = {
    {"transform", "topic-12201.html", "Transform"},
    {"lambda", "topic-12201.html", "Transform"},
    {"script", "topic-2020.html", "Running a script"},
    {"optimi", "topic-6001.html", "Optimization"},
    {"desirab", "topic-11401.html", "Numerical Optimization Criteria"},
    {"goal", "topic-11401.html", "Numerical Optimization Criteria"},
    {"graph", "topic-5001.html", "Model Graphs"},
    {"contour", "topic-5001.html", "Model Graphs"},
    {"leverage", "topic-6504.html", "Diagnostics"},
    {"residual", "topic-6504.html", "Diagnostics"},
    {"alias", "topic-12801.html", "Model"},
    {"hierarch", "topic-12801.html", "Model"},
    {"model", "topic-12801.html", "Model"},
    {"analy", "topic-4001.html", "Analysing a response"},
    {"response", "topic-4001.html", "Analysing a response"},
    {"row", "topic-6513.html", "Run sheet"},
    {"paste", "topic-6513.html", "Run sheet"},
    {"factor", "topic-2004.html", "Building a design"},
    {"component", "topic-2004.html", "Building a design"},
    {"design", "topic-2004.html", "Building a design"},
    {"block", "topic-2004.html", "Building a design"},
    {"constraint", "topic-2004.html", "Building a design"},
    {"replicate", "topic-2004.html", "Building a design"},
    {"center point", "topic-2004.html", "Building a design"},
};

// Where a message names none of the words: the window and its views.
constexpr ReadOnRow kReadOnDefault = {"", "topic-2016.html", "Window and views"};

const ReadOnRow& ReadOnRowOf(const std::string& messageText) {
  const std::string lower = ToLower(messageText);
  for (const ReadOnRow& row : kReadOnRows)
    if (lower.find(row.word) != std::string::npos) return row;
  return kReadOnDefault;
}

// The message as the box shows it, with an ellipsis where the box puts a
// name or a number in, as HTML: line breaks kept.
std::string MessageAsHtml(const std::string& text) {
  static const std::regex kPlaceholder("%[-+ #0]*[0-9]*(\\.[0-9]+)?(hh|h|ll|l)?[sdifgeucx]");
  std::string shown = std::regex_replace(text, kPlaceholder, "...");
  ReplaceAll(shown, "%%", "%");
  shown = EscapeMarkupText(shown);
  ReplaceAll(shown, "\n", "<br>");
  return shown;
}

}  // namespace

std::string MessageReadOnPage(const std::string& messageText) { return ReadOnRowOf(messageText).page; }

std::string GeneratedMessagePage(int topic) {
  const int id = topic - kMessageHelpTopicBase;
  if (id <= kMsgNoString || id >= kMessageCount) return {};
  const std::string text = GetMessageText(id);
  if (text.empty()) return {};
  const ReadOnRow& readOn = ReadOnRowOf(text);
  return "<html><head><title>Message " + std::to_string(id) +
         "</title></head><body>\n<p><b>The message says:</b></p>\n<p>" + MessageAsHtml(text) +
         "</p>\n<p>Read on under <a href=\"" + readOn.page + "\">" + readOn.title + "</a>.</p>\n</body></html>\n";
}
