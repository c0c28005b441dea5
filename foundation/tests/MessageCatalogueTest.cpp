/*
 * Exercises the message catalogue, the mode of each id, the queue and the display path, with a
 * recorder standing in for real message boxes. Display tests queue a message, ask for it or show
 * it as an error, then compare the answer returned with the boxes recorded and the mode left
 * behind. Queue, modes, script hooks and the unit-test flag are shared state, so the fixture
 * resets them around each test. The support address and the console echo are outside that reset,
 * and tests changing them put the old value back themselves.
 */
#include "foundation/text/MessageCatalogue.h"
#include "foundation/text/MessageIds.h"

#include "foundation/runtime/ProgramInfo.h"
#include "foundation/runtime/UnitTestMode.h"
#include "testsupport/MessageBoxRecorder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <thread>
#include <vector>

using testsupport::MessageBoxRecorder;
using testsupport::ScopedMessageDisplay;

namespace {

// Records every box the display would show and answers from a script of
// replies.
class MessageCatalogueTest : public ::testing::Test {
 protected:
  // Starts from an empty queue, the starting modes, no unit-test flag and no running script.
  // SetScriptHooks hands back the hooks it replaces, and they are kept for TearDown.
  void SetUp() override {
    ClearMessageQueue();
    ResetMessageModes();
    SetUnitTestMode(false);
    previousScript = SetScriptHooks({});
  }

  void TearDown() override {
    // The log hook from RunScript captures this fixture, so it has to be replaced before the
    // fixture is destroyed; a line logged later would otherwise go to a dead scriptLog.
    SetScriptHooks(previousScript);
    SetUnitTestMode(false);
    ClearMessageQueue();
    ResetMessageModes();
  }

  // Installs a running script whose log lines go to scriptLog.
  void RunScript() {
    // The first hook reports a script as running, the second collects the line and ignores its
    // flag, and the third stays empty.
    SetScriptHooks({[] { return true; }, [this](const std::string& line, bool) { scriptLog.push_back(line); }, {}});
  }

  // Declared ahead of shown and replies because members are initialised in declaration order and
  // both references bind to parts of the recorder.
  MessageBoxRecorder recorder;
  std::vector<OoMessageBoxRequest>& shown = recorder.boxes;
  std::deque<OoMessageBoxReply>& replies = recorder.replies;
  std::vector<std::string> scriptLog;
  ScriptHooks previousScript;
};

const std::string kRegistered = "\xC2\xAE";

}  // namespace

// ---------------------------------------------------------------- catalogue

TEST_F(MessageCatalogueTest, CatalogueMatchesTheMessageTable) {
  // FNV-1a over "id\tmode\ttext\n" of every row, computed independently from
  // the message table; any change of a mode or a text changes it.
  std::uint64_t hash = 0xcbf29ce484222325ULL;
  std::size_t totalLength = 0;
  std::map<int, int> modeCounts;
  for (int id = 0; id < kMessageCount; ++id) {
    const auto& row = vqx::detail::kMessageCatalogue[id];
    // Stops the test at the first row whose id differs from its index, since code that indexes the
    // table by id relies on row n carrying id n.
    ASSERT_EQ(row.id, id);
    const std::string line = std::to_string(row.id) + "\t" + std::to_string(row.mode) + "\t" + row.text + "\n";
    // Bytes are taken as unsigned char: a plain char may be signed, and a byte of 0x80 or above
    // would then be sign-extended and disturb the upper bits of the hash too.
    for (unsigned char c : line) {
      hash ^= c;
      hash *= 0x100000001b3ULL;
    }
    totalLength += std::string(row.text).size();
    ++modeCounts[row.mode];
  }
  // Every row's "id\tmode\ttext\n" read from the table's source by a python3
  // script (C escapes resolved), h ^= c; h = h * 0x100000001b3 mod 2^64 per
  // byte; the texts' length 37275 (the former 37016, the 79 characters of
  // row 361, "Due to non-orthogonality in the design the effects graphs
  // cannot be calculated.", mode 3, the 159 of row 406, the missing update
  // service, mode 6, and the 21 of row 407, "The print job failed.", mode 6).
  EXPECT_EQ(hash, 0x07232424889e5f52ULL);
  EXPECT_EQ(totalLength, 37275u);
  // 368 listed rows and 40 reserved ones (mode 6, empty).
  EXPECT_EQ(modeCounts, (std::map<int, int>{{2, 31}, {3, 268}, {4, 16}, {5, 1}, {6, 88}, {7, 4}}));
}

// GetMessageText returns conversions such as %s unfilled; the arguments go in when QueueMessage
// builds its text.
TEST_F(MessageCatalogueTest, TextsKeepEscapesAndBars) {
  EXPECT_EQ(GetMessageText(0), "No String");
  EXPECT_EQ(GetMessageText(6), "Could not add the term \"%s\" because it is already in the model.");
  EXPECT_EQ(GetMessageText(42),
            "For the power transform, the exponent Lambda = %.2f is out of range. The valid "
            "range is 0.01 <= |Lambda| <= 3.0.");
  EXPECT_EQ(GetMessageText(36),
            "The model you have selected is not hierarchical!\n\nWould you like the hierarchy "
            "corrected automatically?");
  // Reserved ids are empty.
  EXPECT_EQ(GetMessageText(18), "");
  EXPECT_EQ(GetMessageMode(18), 6);
}

// Row 20 names the product twice, so replacing just the first token would fail both expectations.
// The registered sign has to follow the name in both places.
TEST_F(MessageCatalogueTest, ProductNameReplacesEveryToken) {
  const std::string product = ProductName() + kRegistered;
  EXPECT_EQ(GetMessageText(20), "The file format you have selected was created for an old version of " + product +
                                    ". If it is saved, it will written in the " + product + " 7.0 file format.");
  EXPECT_EQ(GetMessageText(20).find("PROGRAM_NAME"), std::string::npos);
}

TEST_F(MessageCatalogueTest, IdsOutsideTheCatalogueGiveRowZero) {
  EXPECT_EQ(GetMessageText(kMessageCount), "No String");
  EXPECT_EQ(GetMessageText(-1), "No String");
}

TEST_F(MessageCatalogueTest, SupportAddressIsALiteralSetting) {
  const std::string original = GetSupportEmailAddress();
  // The %d here looks like a conversion but belongs to the address. Message 2 is queued without
  // arguments, so the address must come through the formatting untouched.
  SetSupportEmailAddress("help%d@example.org");
  QueueMessage(2);
  // Put back before the first ASSERT, which could leave the test early and hand the altered
  // address to later tests. It also shows that the text is fixed when queued: the message taken
  // afterwards still holds the test address.
  SetSupportEmailAddress(original);
  auto message = TakeNextQueuedMessage();
  ASSERT_TRUE(message);
  EXPECT_EQ(message->text,
            "Could not complete your request because of a system error. Please contact Korvane "
            "(help%d@example.org) and report the problem");
}

TEST_F(MessageCatalogueTest, WithoutASupportAddressTheMessageNamesNone) {
  const std::string original = GetSupportEmailAddress();
  SetSupportEmailAddress("");
  const std::string text = GetMessageText(kMsgSystemError);
  SetSupportEmailAddress(original);
  EXPECT_EQ(text,
            "Could not complete your request because of a system error. Please contact Korvane and report the "
            "problem");
}

// ---------------------------------------------------------------- modes

TEST_F(MessageCatalogueTest, ModesOutsideTheCatalogueAreTwo) {
  EXPECT_EQ(GetMessageMode(kMessageCount), 2);
  EXPECT_EQ(GetMessageMode(-1), 2);
  // Setting a mode outside the catalogue is ignored rather than stored, so the next two reads
  // still give 2.
  SetMessageMode(kMessageCount, 6);
  SetMessageMode(-1, 6);
  EXPECT_EQ(GetMessageMode(kMessageCount), 2);
  EXPECT_EQ(GetMessageMode(-1), 2);
  // The last valid id is kMessageCount - 1; it must read its own row and not fall into the outside
  // case.
  EXPECT_EQ(GetMessageMode(kMessageCount - 1), vqx::detail::kMessageCatalogue[kMessageCount - 1].mode);
}

// The count moves with every mode set in the catalogue, the same value
// again included, and with none outside it.
TEST_F(MessageCatalogueTest, ModeSetCountCountsTheModesSet) {
  const std::uint64_t start = MessageModeSetCount();
  SetMessageMode(kMessageCount, 6);
  SetMessageMode(-1, 6);
  EXPECT_EQ(MessageModeSetCount(), start);
  SetMessageMode(36, 5);
  SetMessageMode(36, 5);
  EXPECT_EQ(MessageModeSetCount(), start + 2);
  UpdateMessageMode(36, 1);  // mode 5 takes only 0: nothing set
  EXPECT_EQ(MessageModeSetCount(), start + 2);
  UpdateMessageMode(36, 0);
  EXPECT_EQ(MessageModeSetCount(), start + 3);
  const std::uint64_t beforeReset = MessageModeSetCount();
  ResetMessageModes();
  // A reset counts as one set per catalogue row, whether or not that row's mode had changed.
  EXPECT_EQ(MessageModeSetCount(), beforeReset + kMessageCount);
}

TEST_F(MessageCatalogueTest, ModeQueries) {
  struct Case {
    int mode;
    bool not6;
    int answer;
    bool outside;
  };
  // Works as a decision table. Mode 6 alone fails the first query; the answer is 0 for -1 and 0
  // and 1 for the other modes listed; modes below 3 or above 7 count as outside. So -2 answers 1
  // although -1 answers 0.
  const Case cases[] = {{-2, true, 1, true},  {-1, true, 0, true}, {0, true, 0, true},  {1, true, 1, true},
                        {2, true, 1, true},   {3, true, 1, false}, {4, true, 1, false}, {5, true, 1, false},
                        {6, false, 1, false}, {7, true, 1, false}, {8, true, 1, true}};
  for (const Case& c : cases) {
    SetMessageMode(36, c.mode);
    EXPECT_EQ(IsMessageModeNot6(36), c.not6) << c.mode;
    EXPECT_EQ(MessageModeIsSet(36), c.answer) << c.mode;
    EXPECT_EQ(MessageModeOutside3To7(36), c.outside) << c.mode;
  }
}

TEST_F(MessageCatalogueTest, UpdateHonoursModesFourAndFive) {
  struct Case {
    int mode, answer, result;
  };
  // Mode 4 takes just the answer 1 and mode 5 just 0, and both stay as they are otherwise: {4, 0}
  // stays 4, {4, 1} becomes 1. The other modes listed take the answer as their new mode, 6
  // included, so UpdateMessageMode itself does not protect a mode 6 message; the display path has
  // to leave it alone.
  const Case cases[] = {{3, 0, 0}, {3, 1, 1}, {4, 0, 4}, {4, 1, 1}, {5, 0, 0}, {5, 1, 5}, {7, 1, 1}, {6, 0, 0}};
  for (const Case& c : cases) {
    SetMessageMode(36, c.mode);
    UpdateMessageMode(36, c.answer);
    EXPECT_EQ(GetMessageMode(36), c.result) << c.mode << " " << c.answer;
  }
}

TEST_F(MessageCatalogueTest, ResetRestoresStartingModes) {
  SetMessageMode(36, 0);
  ResetMessageModes();
  EXPECT_EQ(GetMessageMode(36), 3);
}

// ---------------------------------------------------------------- queue

TEST_F(MessageCatalogueTest, QueueReturnsFalseAndKeepsTheFirstTextPerId) {
  // The false returned here does not signal a failure: the message is queued all the same. A
  // second message with an id already waiting is dropped, so the text built with 5 survives and 7
  // appears nowhere.
  EXPECT_FALSE(QueueMessage(83, 5));
  EXPECT_FALSE(QueueMessage(83, 7));
  EXPECT_EQ(QueuedMessageCount(), 1u);
  auto message = TakeNextQueuedMessage();
  ASSERT_TRUE(message);
  EXPECT_EQ(message->id, 83);
  EXPECT_NE(message->text.find("There were 5 values not pasted."), std::string::npos);
  EXPECT_EQ(message->text.find("7"), std::string::npos);
  EXPECT_EQ(message->caption, "Warning");
  // Taken straight from the queue, a message has no button kind yet, shown as -1; asking supplies
  // one.
  EXPECT_EQ(message->buttonKind, -1);
  EXPECT_TRUE(message->extraLines.empty());
  EXPECT_FALSE(TakeNextQueuedMessage());
}

TEST_F(MessageCatalogueTest, FormatsTextsNumbersAndShorts) {
  QueueMessage(9, std::string("Yield"), 0.5, 2.0);
  // These arguments are shorts, matching the %hd style of conversion some rows use, while the line
  // below mixes a C string with a std::string.
  QueueMessage(37, static_cast<short>(4), static_cast<short>(6));
  QueueMessage(156, "data.txt", std::string("Access denied."));
  EXPECT_EQ(TakeNextQueuedMessage()->text,
            "Could not apply the ArcSine Square Root transformation because the response values "
            "must lie within the range of 0 to 1.\n\nFor Yield the range is 0.50 to 2.00.");
  EXPECT_EQ(TakeNextQueuedMessage()->text,
            "Optimal Bootstrap Scheffe Mixture Model has 4 valid design model terms instead of "
            "the 6 requested!\n\nPlease restart using a Slack Mixture model.");
  EXPECT_EQ(TakeNextQueuedMessage()->text, "Can't read data.txt. Access denied.");
}

TEST_F(MessageCatalogueTest, ShortConversionsPrintCountsInFull) {
  // Message 218 prints the run limit through "%hd": 100000 must not come out
  // as the short -31072.
  QueueMessage(218, 200010L, 100000);
  const std::string text = TakeNextQueuedMessage()->text;
  EXPECT_NE(text.find("The total number of runs would be 200010."), std::string::npos) << text;
  EXPECT_NE(text.find("You can have only 100000 runs in a design."), std::string::npos) << text;
  // The catalogue keeps its own text.
  EXPECT_EQ(GetMessageText(218).find("%d runs"), std::string::npos);
}

TEST_F(MessageCatalogueTest, LongTextsAreCutAtAWholeCharacter) {
  QueueMessage(146, std::string(5000, 'x'));
  // The limit is 4095 bytes. Comparing inside EXPECT_TRUE keeps two strings of about 4 KB out of
  // the failure output.
  EXPECT_TRUE(TakeNextQueuedMessage()->text == std::string(4095, 'x'));

  // "é" is two bytes; byte 4095 would split the last one.
  std::string accents;
  for (int i = 0; i < 2500; ++i) accents += "\xC3\xA9";
  QueueMessage(146, accents);
  const std::string cut = TakeNextQueuedMessage()->text;
  // 2500 accents make 5000 bytes. Cutting at 4095 would keep 2047 whole characters and half of the
  // next, so the cut moves back one byte to 4094.
  EXPECT_EQ(cut.size(), 4094u);
  EXPECT_TRUE(cut == accents.substr(0, 4094));
}

TEST_F(MessageCatalogueTest, ClearDropsEverything) {
  QueueMessage(36);
  QueueMessage(156, "a", "b");
  ClearMessageQueue();
  EXPECT_EQ(QueuedMessageCount(), 0u);
  // With the queue cleared there is nothing to ask, and the answer is 1 without a box.
  EXPECT_EQ(AskQueuedMessage(2), 1);
  EXPECT_TRUE(shown.empty());
}

TEST_F(MessageCatalogueTest, QueueingFromManyThreads) {
  const int plainIds[] = {10, 14, 15, 21, 28, 29, 31, 35};  // texts without placeholders
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t) {
    // t is copied because the loop goes on changing it; plainIds may be captured by reference
    // because the threads are joined before it goes out of scope.
    threads.emplace_back([t, &plainIds] {
      for (int i = 0; i < 50; ++i) QueueMessage(146, std::to_string(t * 1000 + i));
      QueueMessage(plainIds[t]);
    });
  }
  for (auto& thread : threads) thread.join();
  // The 400 messages with id 146 collapse into one entry, and the eight threads add one distinct
  // id each: 1 + 8 = 9.
  EXPECT_EQ(QueuedMessageCount(), 9u);
}

// ---------------------------------------------------------------- display

TEST_F(MessageCatalogueTest, LowestIdIsAskedFirst) {
  QueueMessage(156, "a.txt", "Gone.");
  QueueMessage(36);
  // Replies are used from the front, so the 1 goes to message 36 and the 0 to message 156,
  // although 156 was queued first.
  replies = {{1, false}, {0, false}};
  EXPECT_EQ(AskQueuedMessage(2), 1);
  EXPECT_EQ(AskQueuedMessage(2), 0);
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].id, 36);
  EXPECT_EQ(shown[1].id, 156);
  EXPECT_EQ(shown[1].text, "Can't read a.txt. Gone.");
}

TEST_F(MessageCatalogueTest, EmptyQueueAndIdZeroAnswerOne) {
  EXPECT_EQ(AskQueuedMessage(2), 1);
  EXPECT_EQ(ShowQueuedError(), 1);
  QueueMessage(0);
  EXPECT_EQ(AskQueuedMessage(2), 1);
  QueueMessage(0);
  EXPECT_EQ(ShowQueuedError(), 1);
  EXPECT_TRUE(shown.empty());
  // Id 0 is answered without a box but still leaves the queue; otherwise it would stay the lowest
  // id and be picked again on the next ask.
  EXPECT_EQ(QueuedMessageCount(), 0u);
}

TEST_F(MessageCatalogueTest, QuestionBoxCarriesCaptionButtonsCheckBoxAndHelp) {
  QueueMessage(36);
  // The fixture's address serves as the parent simply so that the request can be compared with it
  // below.
  AskQueuedMessageOver(this, 3);
  QueueMessage(5, "the rows");  // mode 6: no check box
  ShowQueuedMessageOver(nullptr, 1, "Delete", {"Delete", "Keep"});
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].caption, "Warning");
  EXPECT_EQ(shown[0].buttonKind, 3);
  EXPECT_TRUE(shown[0].showCheckBox);
  EXPECT_FALSE(shown[0].isError);
  EXPECT_EQ(shown[0].helpTopic, 0x30000 + 36);
  EXPECT_EQ(shown[0].parent, this);
  EXPECT_EQ(shown[1].caption, "Delete");
  EXPECT_FALSE(shown[1].showCheckBox);
  EXPECT_EQ(shown[1].buttonLabels, (std::vector<std::string>{"Delete", "Keep"}));
  EXPECT_EQ(shown[1].text, "Are you sure you want to delete the rows?");
}

TEST_F(MessageCatalogueTest, ErrorBoxIgnoresTheMode) {
  // Mode 0 would answer an ask with 0 and no box. An error is shown regardless, and the reply 2 is
  // passed through unchanged.
  SetMessageMode(36, 0);
  QueueMessage(36);
  replies = {{2, false}};
  EXPECT_EQ(ShowQueuedError(), 2);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_TRUE(shown[0].isError);
  EXPECT_FALSE(shown[0].showCheckBox);
  EXPECT_EQ(shown[0].caption, "Error");
  EXPECT_EQ(shown[0].helpTopic, 0x30000 + 36);
}

TEST_F(MessageCatalogueTest, TickedYesOnModeThreeAnswersWithoutABoxAfterwards) {
  // One reply is scripted for four asks: the ticked Yes turns mode 3 into 1, and from then on the
  // mode answers.
  replies = {{1, true}};
  QueueMessage(36);
  EXPECT_EQ(AskQueuedMessage(2), 1);
  for (int i = 0; i < 3; ++i) {
    QueueMessage(36);
    EXPECT_EQ(AskQueuedMessage(2), 1);
  }
  EXPECT_EQ(shown.size(), 1u);
  EXPECT_EQ(GetMessageMode(36), 1);
}

TEST_F(MessageCatalogueTest, UntickedAnswersAreNotRemembered) {
  replies = {{0, false}, {1, false}};
  QueueMessage(36);
  EXPECT_EQ(AskQueuedMessage(2), 0);
  QueueMessage(36);
  EXPECT_EQ(AskQueuedMessage(2), 1);
  EXPECT_EQ(shown.size(), 2u);
  EXPECT_EQ(GetMessageMode(36), 3);
}

TEST_F(MessageCatalogueTest, ModeFourRemembersOnlyATickedYes) {
  // The ticked No leaves mode 4 in place, so the second ask shows a box again. The ticked Yes then
  // stores 1, and the third ask needs no box.
  replies = {{0, true}, {1, true}};
  QueueMessage(173);
  EXPECT_EQ(AskQueuedMessage(2), 0);
  EXPECT_EQ(GetMessageMode(173), 4);
  QueueMessage(173);
  EXPECT_EQ(AskQueuedMessage(2), 1);
  QueueMessage(173);
  EXPECT_EQ(AskQueuedMessage(2), 1);
  EXPECT_EQ(shown.size(), 2u);
}

TEST_F(MessageCatalogueTest, ModeFiveRemembersOnlyATickedNo) {
  // Mirror image of mode 4: the ticked Yes is not stored, the ticked No becomes mode 0.
  replies = {{1, true}, {0, true}};
  QueueMessage(188);
  EXPECT_EQ(AskQueuedMessage(2), 1);
  EXPECT_EQ(GetMessageMode(188), 5);
  QueueMessage(188);
  EXPECT_EQ(AskQueuedMessage(2), 0);
  QueueMessage(188);
  EXPECT_EQ(AskQueuedMessage(2), 0);
  EXPECT_EQ(shown.size(), 2u);
}

TEST_F(MessageCatalogueTest, ModeSevenIsAskedOnce) {
  // No tick is given, yet the answer 0 becomes the mode: mode 7 stores its first answer by itself.
  replies = {{0, false}};
  QueueMessage(394);
  EXPECT_EQ(AskQueuedMessage(2), 0);
  QueueMessage(394);
  EXPECT_EQ(AskQueuedMessage(2), 0);
  EXPECT_EQ(shown.size(), 1u);
  EXPECT_EQ(GetMessageMode(394), 0);
}

TEST_F(MessageCatalogueTest, ModeSixNeverRemembers) {
  replies = {{1, true}};  // a tick the box did not offer
  QueueMessage(5, "it");
  EXPECT_EQ(AskQueuedMessage(2), 1);
  EXPECT_EQ(GetMessageMode(5), 6);
}

TEST_F(MessageCatalogueTest, CancelIsNotRemembered) {
  // Even with the tick, -1 must not be stored: as a mode it would answer later asks with 0, as the
  // mode queries above show, and turn a cancel into a lasting No.
  replies = {{-1, true}};
  QueueMessage(36);
  EXPECT_EQ(AskQueuedMessage(3), -1);
  EXPECT_EQ(GetMessageMode(36), 3);
}

TEST_F(MessageCatalogueTest, ModesOutsideThreeToSevenAnswerWithoutABox) {
  // Mode 0 gives its own answer, 0, while 9 lies above the range that shows a box and answers 1.
  SetMessageMode(36, 0);
  QueueMessage(36);
  EXPECT_EQ(AskQueuedMessage(2), 0);
  SetMessageMode(36, 9);
  QueueMessage(36);
  EXPECT_EQ(AskQueuedMessage(2), 1);
  EXPECT_TRUE(shown.empty());
}

TEST_F(MessageCatalogueTest, ScriptRunLogsAndAnswersByMode) {
  RunScript();
  EXPECT_TRUE(IsMessageBoxSuppressed());
  QueueMessage(156, "x.txt", "Gone.");
  EXPECT_EQ(ShowQueuedError(), 1);
  QueueMessage(36);
  EXPECT_EQ(AskQueuedMessage(2), 1);
  SetMessageMode(173, 0);
  QueueMessage(173);
  EXPECT_EQ(AskQueuedMessage(2), 0);
  EXPECT_TRUE(shown.empty());
  // An error adds one log line, a question adds two, the text and the answer its mode gives. Mode
  // 3 answers Yes, mode 0 answers No.
  EXPECT_EQ(scriptLog, (std::vector<std::string>{"Error: Can't read x.txt. Gone.", "Warning: " + GetMessageText(36),
                                                 "Answered: Yes", "Warning: " + GetMessageText(173), "Answered: No"}));
}

TEST_F(MessageCatalogueTest, UnitTestModeShowsAndLogsNothing) {
  SetUnitTestMode(true);
  EXPECT_TRUE(IsMessageBoxSuppressed());
  QueueMessage(36);
  EXPECT_EQ(AskQueuedMessage(2), 1);
  // Unit-test mode takes precedence over a running script: boxes stay suppressed and nothing
  // reaches the script's log either.
  RunScript();
  QueueMessage(36);
  EXPECT_EQ(ShowQueuedError(), 1);
  QueueMessage(173);
  EXPECT_EQ(AskQueuedMessage(2), 1);
  EXPECT_TRUE(shown.empty());
  EXPECT_TRUE(scriptLog.empty());
}

TEST_F(MessageCatalogueTest, DefaultDisplayAnswersAsASuppressedBox) {
  ScopedMessageDisplay defaultDisplay(nullptr);
  // Mode 5 would normally show a box, so the answer 1 comes from the default display, which writes
  // the text to stderr.
  SetMessageMode(36, 5);
  QueueMessage(36);
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(AskQueuedMessage(2), 1);
  QueueMessage(156, "y.txt", "Gone.");
  EXPECT_EQ(ShowQueuedError(), 1);
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find(GetMessageText(36)), std::string::npos);
  EXPECT_NE(err.find("Can't read y.txt. Gone."), std::string::npos);
}

// ---------------------------------------------------------------- console

TEST_F(MessageCatalogueTest, ConsoleEchoPrintsWhatNoBoxShows) {
  const bool previous = SetMessageConsoleEcho(true);
  SetUnitTestMode(true);
  ::testing::internal::CaptureStderr();
  QueueMessage(156, "z.vqpx", "File not found.");
  EXPECT_EQ(ShowQueuedError(), 1);
  // Mode 0 is echoed here because boxes are suppressed; with boxes allowed, a message its mode
  // answers prints nothing, as the next test shows.
  SetMessageMode(173, 0);
  QueueMessage(173);
  EXPECT_EQ(AskQueuedMessage(2), 0);
  const std::string err = ::testing::internal::GetCapturedStderr();
  SetMessageConsoleEcho(previous);
  EXPECT_EQ(err, "Can't read z.vqpx. File not found.\n" + GetMessageText(173) + "\nAnswered: No\n");
  EXPECT_TRUE(shown.empty());
}

TEST_F(MessageCatalogueTest, ConsoleEchoOffPrintsNothingAndModeAnswersStaySilent) {
  const bool previous = SetMessageConsoleEcho(false);
  SetUnitTestMode(true);
  ::testing::internal::CaptureStderr();
  QueueMessage(156, "z.vqpx", "It is a directory.");
  ShowQueuedError();
  const std::string quiet = ::testing::internal::GetCapturedStderr();
  // The echo goes on and the suppression off, so the silence of the second half comes from the
  // mode and not from either setting.
  SetMessageConsoleEcho(true);
  SetUnitTestMode(false);
  // A message its mode answers shows no box in any program.
  SetMessageMode(36, 1);
  QueueMessage(36);
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(AskQueuedMessage(2), 1);
  const std::string byMode = ::testing::internal::GetCapturedStderr();
  SetMessageConsoleEcho(previous);
  EXPECT_EQ(quiet, "");
  EXPECT_EQ(byMode, "");
}

TEST_F(MessageCatalogueTest, ConsoleEchoWhileAScriptRunsKeepsTheScriptLog) {
  const bool previous = SetMessageConsoleEcho(true);
  RunScript();
  ::testing::internal::CaptureStderr();
  QueueMessage(156, "w.vqpx", "");
  EXPECT_EQ(ShowQueuedError(), 1);
  QueueMessage(36);
  EXPECT_EQ(AskQueuedMessage(2), 1);
  const std::string err = ::testing::internal::GetCapturedStderr();
  SetMessageConsoleEcho(previous);
  // Both outputs are filled by the same two calls. The console gets the bare text, while the
  // script log adds the "Error: " or "Warning: " prefix.
  EXPECT_EQ(err, "Can't read w.vqpx. \n" + GetMessageText(36) + "\nAnswered: Yes\n");
  EXPECT_EQ(scriptLog, (std::vector<std::string>{"Error: Can't read w.vqpx. ", "Warning: " + GetMessageText(36),
                                                 "Answered: Yes"}));
  EXPECT_TRUE(shown.empty());
}
