// The popup topics of the message boxes: every catalogue message has one,
// a page of its own in the popup book or a page made from its text, and
// each sends the reader on to a topic of the program's book.
#include "foundation/text/MessageCatalogue.h"
#include "foundation/text/MessageIds.h"
#include "ui/toolkit/desktop/MessageHelpPages.h"

#include <gtest/gtest.h>
#include <wx/html/helpdata.h>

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
    ++messages;
    EXPECT_TRUE(id > kMsgNoString && id < kMessageCount) << items[index].id;
    EXPECT_FALSE(GetMessageText(id).empty()) << id;
  }
  EXPECT_GE(messages, 45);
}
