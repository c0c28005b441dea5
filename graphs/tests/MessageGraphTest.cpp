// The message graph: the title and up to two lines of the message, centred.
#include "graphs/base/MessageGraph.h"

#include "drawing/elements/OoLabel.h"
#include "graphs/tests/GraphTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

struct Line {
  std::string text;
  OoPoint anchor;
};

// Collects the labels in the graph's order and checks on the way the format they all share, so
// each test that calls it covers alignment, font, rotation and size too. A graphic that is no
// label fails the test and is then skipped, because the cast gives null for it.
std::vector<Line> Lines(const MessageGraph& graph) {
  std::vector<Line> lines;
  for (const auto& graphic : graph.GetGraphics()) {
    auto label = std::dynamic_pointer_cast<OoLabel>(graphic);
    EXPECT_TRUE(label) << "only labels";
    if (!label) continue;
    const OoLabelText& text = label->GetLabelText();
    EXPECT_EQ(text.GetHorizontalAlign(), 2);
    EXPECT_EQ(text.GetVerticalAlign(), 4);
    EXPECT_EQ(text.GetTextElement(), 16);
    EXPECT_EQ(text.GetFontChoice(), 1);
    EXPECT_EQ(text.GetRotation(), 0);
    EXPECT_DOUBLE_EQ(text.GetSizeFactor(), 1.0);
    lines.push_back({label->GetString(), text.GetAnchor()});
  }
  return lines;
}

TEST(MessageGraph, MessageFormSplitsAtTheFirstSentence) {
  struct Case {
    std::string message;
    std::vector<std::string> lines;  // after the title
  };
  const Case cases[] = {
      {"Box-Cox plot only applies to Power Law Transforms. It is not applicable for Logit Transform.",
       {"Box-Cox plot only applies to Power Law Transforms.", "It is not applicable for Logit Transform."}},
      {"Box-Cox was not calculated.", {"Box-Cox was not calculated."}},
      {"", {}},
      {"One. Two. Three.", {"One.", "Two"}},  // the third sentence is not shown
  };
  // The y of the title, the first and the second message line; x is 5500 for each. Three values
  // are enough because at most two lines follow the title.
  const int ys[] = {2000, 3000, 4000};
  for (const Case& c : cases) {
    graphtest::TestHolder holder;
    MessageGraph graph(&holder, "Unable to create graph.", c.message);
    const std::vector<Line> lines = Lines(graph);
    // The title adds one to the expected count. This must be an ASSERT, since the loops below
    // index both lists and ys by it.
    ASSERT_EQ(lines.size(), c.lines.size() + 1) << c.message;
    EXPECT_EQ(lines[0].text, "Unable to create graph.");
    for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i].anchor, (OoPoint{5500, ys[i]}));
    for (std::size_t i = 0; i < c.lines.size(); ++i) EXPECT_EQ(lines[i + 1].text, c.lines[i]) << c.message;
  }
}

TEST(MessageGraph, PlainFormLeavesOutEmptyLines) {
  graphtest::TestHolder holder;
  const MessageGraph one(&holder, "Only line", "", "");
  ASSERT_EQ(Lines(one).size(), 1u);
  EXPECT_EQ(one.GetName(), "Message Graph");

  // The empty second line makes no label but keeps its place: the third stays at y = 4000 and does
  // not move up to 3000. Its text is not split after the first sentence either, unlike in the
  // message form.
  const MessageGraph gap(&holder, "First", "", "Third. Kept whole.");
  const std::vector<Line> lines = Lines(gap);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1].text, "Third. Kept whole.");
  EXPECT_EQ(lines[1].anchor, (OoPoint{5500, 4000}));
  // A message graph has neither an x scale nor a point group, so code that asks a graph for them
  // has to allow for null.
  EXPECT_FALSE(gap.GetXScale());
  EXPECT_FALSE(gap.GetPointGroup());
}

}  // namespace
