#pragma once
// MessageGraph: what a view shows in a graph pane when the graph it asked for
// cannot be drawn: up to three lines of centred text and nothing else (no
// scales, points or legend entries). The diagnostics view shows the reason a
// graph was refused under the title "Unable to create graph.".
//
// The text lives in the labels of the graphic list; the graph is built whole
// by its constructor and never rebuilt.
#include "graphs/xy/XYGraph.h"

#include <memory>
#include <string>

class MessageGraph : public XYGraph {
 public:
  // The three lines as given; an empty second or third line is left out.
  MessageGraph(OoGraphHolder* holder, std::string line1, std::string line2, std::string line3);
  // The title on the first line; the message split at its first ". ": the
  // first sentence (its full stop restored) on the second line, the second
  // on the third, any further sentences dropped. A message without ". "
  // stands whole on the second line.
  MessageGraph(OoGraphHolder* holder, std::string title, std::string message);

  std::string GetName() const override { return "Message Graph"; }
  std::shared_ptr<OoModelGraphData> GetGraphData() const override { return nullptr; }

  // The second and third lines of a message, as the message form splits it.
  static void SplitMessage(const std::string& message, std::string& line2, std::string& line3);

 private:
  void AddLines(const std::string& line1, const std::string& line2, const std::string& line3);
};
