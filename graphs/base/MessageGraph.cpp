/*
 * Both constructors end in AddLines, which puts one label per line at fixed heights; the message
 * form first divides its text with SplitMessage.
 */
#include "graphs/base/MessageGraph.h"

#include "drawing/elements/OoLabel.h"
#include "foundation/values/OoStringArray.h"

#include <utility>

namespace {

constexpr int kMessageTextElement = 16;

}  // namespace

MessageGraph::MessageGraph(OoGraphHolder* holder, std::string line1, std::string line2, std::string line3)
    : XYGraph(holder) {
  AddLines(line1, line2, line3);
}

MessageGraph::MessageGraph(OoGraphHolder* holder, std::string title, std::string message) : XYGraph(holder) {
  std::string line2;
  std::string line3;
  SplitMessage(message, line2, line3);
  AddLines(title, line2, line3);
}

void MessageGraph::SplitMessage(const std::string& message, std::string& line2, std::string& line3) {
  const OoStringArray pieces(message, ". ");
  if (pieces.size() >= 2) {
    // "No data. Model is empty." gives "No data." and "Model is empty."; the separator is lost in
    // the split, so only the first piece needs its full stop back.
    line2 = pieces[0] + ".";
    line3 = pieces[1];
  } else {
    line2 = message;
    line3.clear();
  }
}

void MessageGraph::AddLines(const std::string& line1, const std::string& line2, const std::string& line3) {
  const auto add = [this](const std::string& text, int y) {
    AddGraphic(
        std::make_shared<OoLabel>(OoPoint{5500, y}, text, 0, 1.0, kAlignCenter, kMessageTextElement, kAlignTop, 1),
        false);
  };
  // The first label is added even for empty text. Heights do not close up: without a second line,
  // the third still stands at 4000.
  add(line1, 2000);
  if (!line2.empty()) add(line2, 3000);
  if (!line3.empty()) add(line3, 4000);
}
