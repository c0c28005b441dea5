/*
 * Appends readable lines to the file an environment variable names, and writes nothing when none
 * is named. AddBoxToWalkList joins the running GoogleTest case, the box text and HelpPageSummary
 * into one line and passes it to AddWalkListLine, which does the writing. The variable is looked
 * up again on each call.
 */
#include "testsupport/WalkList.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <mutex>
#include <utility>

namespace testsupport {

namespace {

// A variable that is set but empty counts as not set.
const char* ListFile() {
  const char* file = std::getenv("VQ10_WALK_LIST");
  return file != nullptr && *file != '\0' ? file : nullptr;
}

std::mutex& ListMutex() {
  static std::mutex mutex;
  return mutex;
}

}  // namespace

bool WalkListWanted() { return ListFile() != nullptr; }

std::string HelpPageSummary(const std::string& htmlFile) {
  std::ifstream in(htmlFile);
  const std::string html((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Gives the text between the first open mark and the next close mark: empty without the open
  // mark, the rest of the page without the close mark.
  const auto between = [&html](const std::string& open, const std::string& close) {
    const std::size_t at = html.find(open);
    if (at == std::string::npos) return std::string();
    const std::size_t end = html.find(close, at + open.size());
    return html.substr(at + open.size(), end == std::string::npos ? std::string::npos : end - at - open.size());
  };
  std::string text;
  bool inTag = false;
  // Drops the tags and turns line ends into spaces, so the summary stays on one line.
  for (const char c : between("<p>", "</p>")) {
    if (c == '<') inTag = true;
    if (!inTag) text += c == '\n' ? ' ' : c;
    if (c == '>') inTag = false;
  }
  const std::pair<const char*, const char*> entities[] = {
      {"&amp;", "&"},       {"&lt;", "<"},          {"&gt;", ">"},         {"&quot;", "\""},      {"&#x27;", "'"},
      {"&#39;", "'"},       {"&nbsp;", " "},        {"&radic;", "\u221a"}, {"&minus;", "\u2212"}, {"&times;", "\u00d7"},
      {"&rarr;", "\u2192"}, {"&ndash;", "\u2013"},  {"&mdash;", "\u2014"}, {"&le;", "\u2264"},    {"&ge;", "\u2265"},
      {"&deg;", "\u00b0"},  {"&plusmn;", "\u00b1"}, {"&middot;", "\u00b7"}};
  for (const auto& [entity, plain] : entities) {
    const std::string name = entity;
    // The search goes on after the character just put in, so one entity is not decoded twice by
    // its own pass: "&amp;amp;" ends as "&amp;".
    for (std::size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + 1))
      text.replace(at, name.size(), plain);
  }
  const std::string title = between("<title>", "</title>");
  std::size_t stop = text.find(". ");
  // A first sentence no longer than the title is taken for the heading, and the cut moves to the
  // next one. With title "Zoom" and text "Zoom. Makes it larger. More." the first stop is 4,
  // within 4 + 1, so the text kept is "Zoom. Makes it larger."
  if (stop != std::string::npos && stop <= title.size() + 1) stop = text.find(". ", stop + 2);
  if (stop != std::string::npos) text.resize(stop + 1);
  return title + " | " + text;
}

void AddWalkListLine(const std::string& line) {
  const char* file = ListFile();
  if (file == nullptr) return;
  // Held while the file is opened, written and closed: out is destroyed before lock, so lines from
  // two threads never mix.
  std::lock_guard lock(ListMutex());
  std::ofstream out(file, std::ios::app);
  out << line << "\n";
}

void AddBoxToWalkList(const std::string& text, int topic, const std::string& pageFile) {
  if (!WalkListWanted()) return;
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  // GoogleTest has no current test outside a running one. For a parameterised case only the part
  // after the last slash is kept: "All/Walk.Opens/zoom" becomes "zoom".
  std::string where = test != nullptr ? std::string(test->test_suite_name()) + "." + test->name() : "(no test)";
  // A case of a table of cases goes by the case's name, as its walk names it.
  if (test != nullptr && test->value_param() != nullptr) where = where.substr(where.rfind('/') + 1);
  AddWalkListLine(where + " > box \"" + text.substr(0, text.find('\n')) + "\" | Help | " + std::to_string(topic) +
                  " | " + (pageFile.empty() ? std::string("no page in the popup book") : HelpPageSummary(pageFile)));
}

}  // namespace testsupport
