// The popup topics of the message boxes: every catalogue message has one,
// a page of its own in the popup book or a page made from its text, and
// each sends the reader on to a topic of the program's book.
#include "foundation/text/MessageCatalogue.h"
#include "foundation/text/MessageIds.h"
#include "ui/toolkit/desktop/MessageHelpPages.h"

#include <gtest/gtest.h>
#include <wx/html/helpdata.h>

#include <filesystem>
#include <fstream>
#include <cctype>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace {

std::string HelpFolder() { return VQ10_TEST_DATA "/../../../../resources/help/"; }

class Books {
 public:
  Books() {
    EXPECT_TRUE(full.AddBook(wxString::FromUTF8(HelpFolder() + "Master.hhp")));
    EXPECT_TRUE(popups.AddBook(wxString::FromUTF8(HelpFolder() + "Popups.hhp")));
  }
  // Whether the program's book lists the page (by its file name).
  bool ListsPage(const std::string& page) {
    const wxHtmlHelpDataItems& items = full.GetContentsArray();
    for (size_t index = 0; index < items.size(); ++index)
      if (items[index].page.utf8_string() == page) return true;
    return false;
  }
  wxHtmlHelpData full;
  wxHtmlHelpData popups;
};

std::string SourceFolder() { return VQ10_TEST_DATA "/../../../../"; }

std::string FileText(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The catalogue ids by the names the code queues them with.
std::map<std::string, int> MessageIdsByName() {
  static const std::regex kName("inline constexpr int (kMsg\\w+) = (\\d+);");
  const std::string header = FileText(SourceFolder() + "foundation/text/MessageIds.h");
  std::map<std::string, int> ids;
  for (std::sregex_iterator at(header.begin(), header.end(), kName), end; at != end; ++at)
    ids[(*at)[1].str()] = std::stoi((*at)[2].str());
  return ids;
}

// The names of the catalogue messages the sources under a folder use (its
// tests left out).
std::set<std::string> MessagesUsedUnder(const std::string& folder) {
  static const std::regex kUse("kMsg\\w+");
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(SourceFolder() + folder)) {
    const std::string path = entry.path().lexically_relative(SourceFolder()).string();
    if (!entry.is_regular_file() || path.find("/tests/") != std::string::npos) continue;
    if (entry.path().extension() != ".cpp" && entry.path().extension() != ".h") continue;
    const std::string text = FileText(entry.path());
    for (std::sregex_iterator at(text.begin(), text.end(), kUse), end; at != end; ++at) names.insert(at->str());
  }
  return names;
}

// The target of a page's first link.
std::string FirstLink(const std::string& page) {
  const std::size_t at = page.find("href=\"");
  if (at == std::string::npos) return {};
  return page.substr(at + 6, page.find('"', at + 6) - at - 6);
}

}  // namespace

// Every message a box can show has a popup: its own page, or one made from
// its text that leads to a topic of the book.
TEST(MessagePopups, EveryMessageHasAPopupThatLeadsIntoTheBook) {
  Books books;
  int ownPages = 0;
  for (int id = kMsgNoString + 1; id < kMessageCount; ++id) {
    // A number the catalogue leaves empty is no message a box shows.
    if (GetMessageText(id).empty()) continue;
    const int topic = kMessageHelpTopicBase + id;
    if (!books.popups.FindPageById(topic).empty()) {
      ++ownPages;
      continue;
    }
    const std::string page = GeneratedMessagePage(topic);
    ASSERT_FALSE(page.empty()) << id;
    EXPECT_TRUE(books.ListsPage(FirstLink(page))) << id << ": " << FirstLink(page);
  }
  EXPECT_GE(ownPages, 45);
}

// Every message the analysis, the design builders and the optimal design
// search can show has a page of its own that says why it comes and what to
// do, and leads to a topic of the book. The one message that carries any
// text it is given has no words of its own to explain.
TEST(MessagePopups, EveryMessageOfTheAnalysisAndTheBuildersHasItsOwnPage) {
  Books books;
  const std::map<std::string, int> ids = MessageIdsByName();
  ASSERT_GT(ids.size(), 100u);
  int checked = 0;
  for (const char* folder : {"analysis", "builders", "optimal"})
    for (const std::string& name : MessagesUsedUnder(folder)) {
      if (name == "kMsgPlainText" || name == "kMsgNoString") continue;
      ASSERT_TRUE(ids.count(name)) << folder << ": " << name;
      const int topic = kMessageHelpTopicBase + ids.at(name);
      const wxString page = books.popups.FindPageById(topic);
      EXPECT_FALSE(page.empty()) << folder << ": " << name << " (" << ids.at(name) << ")";
      if (page.empty()) continue;
      const std::string text = FileText(page.utf8_string());
      EXPECT_GE(text.size(), 250u) << page;
      EXPECT_TRUE(books.ListsPage(FirstLink(text))) << page << ": " << FirstLink(text);
      ++checked;
    }
  EXPECT_GE(checked, 75);
}

namespace {

// The words of a page or a message: its letters and digits in runs, lower
// case, tags and entities left out.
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

// How many words of the page the message does not have.
int NewWords(const std::string& page, const std::string& message) {
  const std::set<std::string> said = WordsOf(message);
  int count = 0;
  for (const std::string& word : WordsOf(page)) count += said.count(word) == 0 ? 1 : 0;
  return count;
}

}  // namespace

// Every message of the catalogue, the plain-text carrier among them, has a
// page of its own in the popup book: never the page made from its text, and
// one that says more than the message (why it comes, what each answer does)
// and names what OK, Yes, No or Cancel does.
TEST(MessagePopups, EveryCatalogueMessageHasAPageOfItsOwnThatSaysMoreThanTheMessage) {
  Books books;
  static const std::regex kAnswer("\\b(OK|Yes|No|Cancel)\\b");
  int messages = 0;
  for (int id = kMsgNoString + 1; id < kMessageCount; ++id) {
    const std::string message = GetMessageText(id);
    if (message.empty()) continue;
    ++messages;
    const wxString page = books.popups.FindPageById(kMessageHelpTopicBase + id);
    ASSERT_FALSE(page.empty()) << id << ": " << message;
    const std::string text = FileText(page.utf8_string());
    EXPECT_EQ(text.find("The message says"), std::string::npos) << page;
    EXPECT_GE(NewWords(text, message), 8) << page;
    EXPECT_TRUE(std::regex_search(text, kAnswer)) << page;
    EXPECT_TRUE(books.ListsPage(FirstLink(text))) << page << ": " << FirstLink(text);
  }
  EXPECT_GE(messages, 362);
}

// A box made from plain text opens the popup of its text's kind: the
// program's own questions and the reports of the shell each have a page,
// and any other text (a task's report passed on) message 97's own.
TEST(MessagePopups, APlainTextBoxOpensThePageOfItsTextsKind) {
  Books books;
  struct Case {
    const char* text;
    const char* page;
  };
  const Case cases[] = {
      {"Save changes to factorial-runs.vqpx?", "plain-save-changes.html"},
      {"Use previous design info?", "plain-previous-design.html"},
      {"quick.vqpx holds a script of 3 lines. Run it now?", "plain-run-script.html"},
      {"Unable to open hyperlink: https://example.org\n\nThe specified file was not found.", "plain-hyperlink.html"},
      {"out.vqpx already exists.\nDo you want to replace it?", "plain-replace-file.html"},
      {"Couldn't find the selected file, make sure it hasn't been deleted, moved or renamed.",
       "plain-recent-file-gone.html"},
      {"Cannot print from this view!", "plain-print.html"},
      {"Factor 1 and Factor 2 cannot both be A.", "plain-base-factors.html"},
      {"Model is empty.", "message-97.html"},
      // The words of a kind that must start the text do not count inside it.
      {"Why: Save changes to x?", "message-97.html"},
  };
  for (const Case& c : cases) {
    const wxString page = books.popups.FindPageById(PlainTextHelpTopic(c.text));
    EXPECT_EQ(std::filesystem::path(page.utf8_string()).filename().string(), c.page) << c.text;
  }
  OoMessageBoxRequest request;
  request.id = kMsgPlainText;
  request.text = "Save changes to a.vqpx?";
  EXPECT_EQ(MessageBoxHelpTopic(request), kPlainTextHelpTopicBase + 1);
  // A catalogue message keeps its own topic; a request that names a topic
  // keeps it.
  request.id = kMsgMinimumMissing;
  EXPECT_EQ(MessageBoxHelpTopic(request), kMessageHelpTopicBase + kMsgMinimumMissing);
  request.helpTopic = 5259;
  EXPECT_EQ(MessageBoxHelpTopic(request), 5259);
}

// Message 146 carries whole texts of three kinds: the analysis's missing
// response values, the run sheet's question on columns with missing data
// and the power options' refusals of a value. Each kind opens a page that
// speaks of what its box says, never another kind's.
TEST(MessagePopups, EachKindOfTextTheMissingValuesMessageCarriesOpensItsOwnPage) {
  Books books;
  struct Case {
    const char* text;
    const char* page;
    const char* says;
  };
  const Case cases[] = {
      {"Missing response values.", "message-146.html", "response column"},
      {"Some columns have missing data.\nRows with missing data will be ignored.\nFactors: A\nResponses: R1\n\n"
       "Continue?",
       "plain-missing-data.html", "Yes leaves the run sheet"},
      {"Invalid data: Missing, negative, or zero values not allowed.", "plain-power-option-value.html",
       "Power Options"},
      {"Missing or negative data not allowed.", "plain-power-option-value.html", "run variation"},
      {"Integer must be 1 or greater.", "plain-power-option-value.html", "samples per run"},
  };
  for (const Case& c : cases) {
    OoMessageBoxRequest request;
    request.id = kMsgMissingResponseValues;
    request.text = c.text;
    const wxString page = books.popups.FindPageById(MessageBoxHelpTopic(request));
    EXPECT_EQ(std::filesystem::path(page.utf8_string()).filename().string(), c.page) << c.text;
    const std::string text = FileText(page.utf8_string());
    EXPECT_NE(text.find(c.says), std::string::npos) << c.page;
    EXPECT_TRUE(books.ListsPage(FirstLink(text))) << c.page << ": " << FirstLink(text);
  }
}

// The made page repeats the message, an ellipsis where the box puts a name
// in, and names the topic the message speaks of.
TEST(MessagePopups, AMadePageRepeatsTheMessageAndNamesWhereToReadOn) {
  struct Case {
    int id;
    const char* text;
    const char* readOn;
  };
  const Case cases[] = {
      {kMsgTermLetterNotAFactor, "Could not add the term &quot;...&quot; to the model", "topic-12801.html"},
      {kMsgMinimumMissing, "Minimum value missing for factor/component ...</p>", "topic-2004.html"},
      {kMsgPowerLambdaOutOfRange, "the exponent Lambda = ... is out of range. The valid range is 0.01 &lt;= |Lambda|",
       "topic-12201.html"},
      {kMsgSystemError, "Could not complete your request because of a system error.", "topic-2016.html"},
  };
  for (const Case& c : cases) {
    const std::string page = GeneratedMessagePage(kMessageHelpTopicBase + c.id);
    EXPECT_NE(page.find(c.text), std::string::npos) << page;
    EXPECT_EQ(FirstLink(page), c.readOn) << c.id;
  }
  EXPECT_EQ(MessageReadOnPage("Could not apply the Log transformation"), "topic-12201.html");
}

// Numbers outside the catalogue's range are no message's.
TEST(MessagePopups, NoPageIsMadeForANumberThatIsNoMessage) {
  for (const int topic : {0, 12345, kMessageHelpTopicBase, kMessageHelpTopicBase + kMessageCount})
    EXPECT_TRUE(GeneratedMessagePage(topic).empty()) << topic;
}

// The messages the book explains are catalogue messages, and each page says
// why the message comes and leads to the topic of its task.
TEST(MessagePopups, TheBooksOwnMessagePagesBelongToCatalogueMessages) {
  Books books;
  const wxHtmlHelpDataItems& items = books.popups.GetContentsArray();
  int messages = 0;
  for (size_t index = 0; index < items.size(); ++index) {
    const int id = items[index].id - kMessageHelpTopicBase;
    if (items[index].level == 0 || id < 0) continue;
    // The pages of the plain texts' kinds stand above the catalogue's.
    if (items[index].id >= kPlainTextHelpTopicBase) {
      EXPECT_LT(items[index].id, kPlainTextHelpTopicBase + 100) << items[index].id;
      continue;
    }
    ++messages;
    EXPECT_TRUE(id > kMsgNoString && id < kMessageCount) << items[index].id;
    EXPECT_FALSE(GetMessageText(id).empty()) << id;
  }
  EXPECT_GE(messages, 45);
}
