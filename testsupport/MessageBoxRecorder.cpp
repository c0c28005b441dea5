#include "testsupport/MessageBoxRecorder.h"

#include "foundation/text/MessageIds.h"
#include "testsupport/WalkList.h"

#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

namespace testsupport {

namespace {

std::string HelpFolder() { return VQ10_SOURCE_DIR "/resources/help/"; }

std::string FileText(const std::string& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The popup book's pages by their topic numbers.
const std::map<int, std::string>& PopupPages() {
  static const std::map<int, std::string> pages = [] {
    static const std::regex kItem(R"re(name="Local" value="([^"]+)"><param name="ID" value="(\d+)")re");
    const std::string book = FileText(HelpFolder() + "Popups.hhc");
    std::map<int, std::string> found;
    for (std::sregex_iterator at(book.begin(), book.end(), kItem), end; at != end; ++at)
      found.emplace(std::stoi((*at)[2].str()), (*at)[1].str());
    return found;
  }();
  return pages;
}

// The words of a text in lower case, tags and entities left out.
std::set<std::string> WordsOf(const std::string& text) {
  static const std::regex kTag("<[^>]*>|&[a-z]+;");
  const std::string plain = std::regex_replace(text, kTag, " ");
  std::set<std::string> words;
  std::string word;
  for (const char letter : plain + " ") {
    if (std::isalnum(static_cast<unsigned char>(letter)) != 0) {
      word += static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
    } else if (!word.empty()) {
      words.insert(word);
      word.clear();
    }
  }
  return words;
}

// A box with a Help button opens a popup of its own: a page of the popup
// book that says more than the box (why it comes, what its answers do),
// never the message again nor the page made from it. Boxes of no catalogue
// message are the help system's own warnings, which have no Help.
void ExpectOwnPopup(const OoMessageBoxRequest& box) {
  const bool helpButton = box.isError || (box.buttonKind != -1 && box.buttonKind != 4);
  const bool catalogue = box.id > kMsgNoString && box.id < kMessageCount && !GetMessageText(box.id).empty();
  if (!helpButton || !catalogue) return;
  const auto found = PopupPages().find(box.helpTopic);
  AddBoxToWalkList(box.text, box.helpTopic, found != PopupPages().end() ? HelpFolder() + found->second : "");
  if (found == PopupPages().end()) {
    ADD_FAILURE() << "The box \"" << box.text << "\" has no popup page of its own (topic " << box.helpTopic << ").";
    return;
  }
  const std::string page = FileText(HelpFolder() + found->second);
  const std::set<std::string> said = WordsOf(box.text);
  int newWords = 0;
  for (const std::string& word : WordsOf(page)) newWords += said.count(word) == 0 ? 1 : 0;
  EXPECT_GE(newWords, 8) << "The popup " << found->second << " of \"" << box.text << "\" only repeats the box.";
  EXPECT_EQ(page.find("The message says"), std::string::npos) << found->second;
}

}  // namespace

MessageBoxRecorder::MessageBoxRecorder(int answerGiven) : answer(answerGiven) {
  ClearMessageQueue();
  m_previous = SetMessageDisplayHook([this](const OoMessageBoxRequest& request) {
    boxes.push_back(request);
    ExpectOwnPopup(request);
    if (!replies.empty()) {
      const OoMessageBoxReply reply = replies.front();
      replies.pop_front();
      return reply;
    }
    OoMessageBoxReply reply;
    reply.answer = answer;
    return reply;
  });
}

MessageBoxRecorder::~MessageBoxRecorder() {
  SetMessageDisplayHook(m_previous);
  ClearMessageQueue();
}

std::vector<int> MessageBoxRecorder::Ids() const {
  std::vector<int> ids;
  for (const OoMessageBoxRequest& box : boxes) ids.push_back(box.id);
  return ids;
}

std::vector<std::string> MessageBoxRecorder::Texts() const {
  std::vector<std::string> texts;
  for (const OoMessageBoxRequest& box : boxes) texts.push_back(box.text);
  return texts;
}

}  // namespace testsupport
