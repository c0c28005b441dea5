/*
 * Turns message ids into texts, queues them, and decides whether a queued message is shown in a
 * box, answered from its stored mode, or only logged and echoed. Code that meets a problem queues
 * a message; a later call takes the one with the lowest id and shows or answers it. An answer
 * given in a box may change the message's mode and so silence it next time. The state is
 * process-wide: modes are atomics, while queue, hooks, address and noted errors each have their
 * own mutex.
 */
#include "foundation/text/MessageCatalogue.h"

#include "foundation/text/MessageIds.h"
#include "foundation/runtime/ProgramInfo.h"
#include "foundation/text/ShownErrors.h"
#include "foundation/text/StringUtils.h"
#include "foundation/runtime/UnitTestMode.h"

#include <array>
#include <atomic>
#include <cstdarg>
#include <iostream>
#include <map>
#include <mutex>
#include <string_view>
#include <utility>
#include <vector>

// The support address the messages name: none unless a build or the
// preference SupportAddress sets one.
#ifndef VQ10_SUPPORT_EMAIL
#define VQ10_SUPPORT_EMAIL ""
#endif

using vqx::detail::kMessageCatalogue;

namespace {

// The registered sign, U+00AE.
constexpr const char* kRegisteredSign = "\xC2\xAE";

// A negative id becomes a huge unsigned number, so one comparison refuses both ends: -1 turns into
// 4294967295.
bool IsCatalogueId(int id) { return static_cast<unsigned>(id) < static_cast<unsigned>(kMessageCount); }

// ---------------------------------------------------------------- modes

struct ModeColumn {
  std::array<std::atomic<int>, kMessageCount> modes;
  ModeColumn() {
    for (int i = 0; i < kMessageCount; ++i) modes[i].store(kMessageCatalogue[i].mode);
  }
};

std::array<std::atomic<int>, kMessageCount>& Modes() {
  static ModeColumn column;
  return column.modes;
}

// Counts stores, not changes: setting a mode to the value it already has counts too.
std::atomic<std::uint64_t>& ModeSets() {
  static std::atomic<std::uint64_t> count{0};
  return count;
}

// ---------------------------------------------------------------- settings

std::mutex& SettingsMutex() {
  static std::mutex mutex;
  return mutex;
}

// Callers must hold SettingsMutex while they use the reference.
std::string& SupportEmailAddress() {
  static std::string address = VQ10_SUPPORT_EMAIL;
  return address;
}

// ---------------------------------------------------------------- queue

struct MessageQueue {
  std::mutex mutex;
  // Keyed by id, so each id waits at most once and messages come out in order of id, not of
  // arrival.
  std::map<int, OoMessage> messages;
};

MessageQueue& Queue() {
  static MessageQueue queue;
  return queue;
}

// ---------------------------------------------------------------- hooks

struct Hooks {
  // Guards only the copying and swapping of hooks. Calling a hook under it would deadlock as soon
  // as the hook came back to a function here that locks it, such as IsScriptRunning.
  std::mutex mutex;
  MessageDisplayHook display;
  ScriptHooks script;
};

Hooks& TheHooks() {
  static Hooks hooks;
  return hooks;
}

std::atomic<bool>& ConsoleEcho() {
  static std::atomic<bool> on{false};
  return on;
}

// A message that no box shows, on the console of the program without windows.
void EchoToConsole(const std::string& text, const char* answer = nullptr) {
  if (!ConsoleEcho().load(std::memory_order_relaxed)) return;
  std::cerr << text << std::endl;
  if (answer) std::cerr << "Answered: " << answer << std::endl;
}

OoMessageBoxReply DefaultDisplay(const OoMessageBoxRequest& request) {
  std::cerr << request.text << std::endl;
  OoMessageBoxReply reply;
  // With nobody to ask, an error is answered with 1 and a question gets the answer its mode
  // implies.
  reply.answer = request.isError ? 1 : MessageModeIsSet(request.id);
  return reply;
}

OoMessageBoxReply Display(const OoMessageBoxRequest& given) {
  OoMessageBoxRequest request = given;
  request.helpTopic = MessageBoxHelpTopic(given);
  MessageDisplayHook hook;
  {
    std::lock_guard lock(TheHooks().mutex);
    hook = TheHooks().display;
  }
  return hook ? hook(request) : DefaultDisplay(request);
}

// The kinds of plain text with a popup of their own: the words that mark a
// text of the kind (its start when `atStart`, else anywhere in it) and the
// kind's number. The first row that fits wins.
struct PlainTextKind {
  const char* words;
  bool atStart;
  int kind;
};

// The words are compared exactly, so a text reworded where it is made stops matching and falls
// back to the page of plain text. Several rows may share a kind: both printing messages lead to
// 22.
constexpr PlainTextKind kPlainTextKinds[] = {
    {"Save changes to ", true, 1},
    {"Use previous design info?", true, 2},
    {" holds a script of ", false, 3},
    {"Unable to open hyperlink: ", true, 4},
    {"No tutorial address is set.", true, 5},
    {" is not one of the tutorials of the help book.", false, 6},
    {"Building a design needs the design-build window", true, 7},
    {"This pseudo simulation created by ", true, 8},
    {"Graphical optimization for designs with equality constraints", true, 9},
    {" cannot both be ", false, 10},
    {"No augmentation method is available", true, 11},
    {"Failed to open document.", true, 12},
    {"Build failed: ", true, 13},
    {"Cannot simulate ", true, 14},
    {"There are no updates available", true, 15},
    {"The update was saved to ", true, 16},
    {" already exists.\nDo you want to replace it?", false, 17},
    {"This file is read-only.", true, 18},
    {"There is no design to save.", true, 19},
    {"Save was interrupted.", true, 20},
    {"Current Paths", true, 21},
    {"Cannot print from this view!", true, 22},
    {"Unknown error printing view.", true, 22},
    {"Couldn't find the selected file", true, 23},
    {"Cannot have groups of size less than ", true, 24},
    {"Exceeded maximum number of runs", true, 24},
    // The whole texts message 146 carries besides its own.
    {"Some columns have missing data.", true, 25},
    {"Invalid data: Missing, negative, or zero values not allowed.", true, 26},
    {"Missing or negative data not allowed.", true, 26},
    {"Integer must be 1 or greater.", true, 26},
};

}  // namespace

// For example "Build failed: x" gives the base plus 13, while the same words further into a text
// do not match that row.
int PlainTextHelpTopic(const std::string& text) {
  for (const PlainTextKind& row : kPlainTextKinds) {
    const std::size_t at = text.find(row.words);
    if (at != std::string::npos && (!row.atStart || at == 0)) return kPlainTextHelpTopicBase + row.kind;
  }
  return kMessageHelpTopicBase + kMsgPlainText;
}

int MessageBoxHelpTopic(const OoMessageBoxRequest& request) {
  // A topic of 0 or the message's own counts as not chosen, and for two messages the text may then
  // pick a more fitting page; any other topic from the caller is kept.
  const int own = kMessageHelpTopicBase + request.id;
  if (request.id == kMsgPlainText && (request.helpTopic == 0 || request.helpTopic == own))
    return PlainTextHelpTopic(request.text);
  // Message 146 is its text whole: a text of a kind with a page of its own
  // opens that page, any other the message's own (missing response values).
  if (request.id == kMsgMissingResponseValues && (request.helpTopic == 0 || request.helpTopic == own)) {
    const int kind = PlainTextHelpTopic(request.text);
    return kind != kMessageHelpTopicBase + kMsgPlainText ? kind : own;
  }
  return request.helpTopic != 0 ? request.helpTopic : own;
}

// ---------------------------------------------------------------- catalogue

std::string GetMessageText(int id) {
  // An id outside the catalogue gets the text of entry 0.
  std::string text = kMessageCatalogue[IsCatalogueId(id) ? id : 0].text;
  ReplaceAll(text, "PROGRAM_NAME", ProductName() + kRegisteredSign);
  if (id == kMsgSystemError) {
    // The address is put into a printf format: a '%' must stay literal.
    // Without an address the text names none.
    std::string address = GetSupportEmailAddress();
    ReplaceAll(address, "%", "%%");
    // Must come before the replacement below, which would otherwise leave empty brackets behind.
    if (address.empty()) ReplaceAll(text, " (SUPPORT_EMAIL)", "");
    ReplaceAll(text, "SUPPORT_EMAIL", address);
  }
  return text;
}

std::string GetSupportEmailAddress() {
  std::lock_guard lock(SettingsMutex());
  return SupportEmailAddress();
}

void SetSupportEmailAddress(const std::string& address) {
  std::lock_guard lock(SettingsMutex());
  SupportEmailAddress() = address;
}

// ---------------------------------------------------------------- modes

int GetMessageMode(int id) { return IsCatalogueId(id) ? Modes()[id].load(std::memory_order_relaxed) : 2; }

void SetMessageMode(int id, int mode) {
  if (!IsCatalogueId(id)) return;
  Modes()[id].store(mode, std::memory_order_relaxed);
  ModeSets().fetch_add(1, std::memory_order_relaxed);
}

// Turns an answer into the message's new mode. Mode 4 keeps only a 1 and mode 5 only a 0: in mode
// 4 an answer of 0 changes nothing and the box comes again, while a 1 makes it mode 1, which
// ShowQueuedMessageOver answers without a box.
void UpdateMessageMode(int id, int answer) {
  const int mode = GetMessageMode(id);
  if (mode == 4 && answer != 1) return;
  if (mode == 5 && answer != 0) return;
  SetMessageMode(id, answer);
}

bool IsMessageModeNot6(int id) { return GetMessageMode(id) != 6; }

// The answer a mode stands for when no box is shown: 0 and -1 are No, everything else is Yes,
// including the modes 3 to 7 that would normally ask.
int MessageModeIsSet(int id) {
  const int mode = GetMessageMode(id);
  return (mode == 0 || mode == -1) ? 0 : 1;
}

// Modes 3 to 7 ask with a box; outside them the mode is the answer.
bool MessageModeOutside3To7(int id) {
  const int mode = GetMessageMode(id);
  return mode < 3 || mode > 7;
}

bool IsMessageBoxSuppressed() { return IsScriptRunning() || IsUnitTestMode(); }

void ResetMessageModes() {
  for (int i = 0; i < kMessageCount; ++i) SetMessageMode(i, kMessageCatalogue[i].mode);
}

std::uint64_t MessageModeSetCount() { return ModeSets().load(std::memory_order_relaxed); }

// ---------------------------------------------------------------- queue

namespace {

// Some catalogue texts print counts through "%hd" although the counts they
// are given (a run limit of 100000, for one) do not fit a short: printed as
// a short they would come out as some unrelated negative number.  Every
// argument reaches the formatter as an int anyway, so the short and char
// length modifiers are dropped from integer conversions and the number is
// printed in full; a value that does fit prints exactly as before.
std::string WidenShortConversions(const std::string& format) {
  std::string result;
  result.reserve(format.size());
  std::size_t i = 0;
  while (i < format.size()) {
    const char c = format[i];
    result.push_back(c);
    ++i;
    if (c != '%') continue;
    // A doubled percent sign is copied as a pair; otherwise its second half would start a
    // conversion and %%hd would lose its h.
    if (i < format.size() && format[i] == '%') {
      result.push_back('%');
      ++i;
      continue;
    }
    // Flags, width and precision pass through unchanged.
    while (i < format.size() && std::string_view("-+ #0123456789.*'").find(format[i]) != std::string_view::npos) {
      result.push_back(format[i]);
      ++i;
    }
    std::size_t shortMarks = 0;
    while (i + shortMarks < format.size() && format[i + shortMarks] == 'h') ++shortMarks;
    // Only marks followed by an integer conversion are dropped: %5hd becomes %5d and %hhu becomes
    // %u, but %hs stays as it is.
    const bool integerConversion = shortMarks > 0 && i + shortMarks < format.size() &&
                                   std::string_view("diouxX").find(format[i + shortMarks]) != std::string_view::npos;
    if (integerConversion) i += shortMarks;
  }
  return result;
}

}  // namespace

// Formats the message at once and queues it under its id. The arguments must match the conversions
// of the catalogue text in number and type. The result is false in every case, so a caller that
// reports failure by false can return it directly.
bool vqx::detail::QueueMessageWithArguments(int id, ...) {
  const std::string format = WidenShortConversions(GetMessageText(id));
  OoMessage message;
  message.id = id;
  va_list arguments;
  va_start(arguments, id);
  message.text = FormatStringV(kMaxMessageLength, format.c_str(), arguments);
  va_end(arguments);
  {
    MessageQueue& queue = Queue();
    std::lock_guard lock(queue.mutex);
    // Adds nothing when the id is already waiting, so the first text for an id wins until it is
    // taken or cleared.
    queue.messages.try_emplace(id, std::move(message));
  }
  return false;
}

void ClearMessageQueue() {
  MessageQueue& queue = Queue();
  std::lock_guard lock(queue.mutex);
  queue.messages.clear();
}

// Hands out the waiting message with the lowest id: after 30 and then 12 were queued, 12 comes
// first.
std::optional<OoMessage> TakeNextQueuedMessage() {
  MessageQueue& queue = Queue();
  std::lock_guard lock(queue.mutex);
  if (queue.messages.empty()) return std::nullopt;
  auto first = queue.messages.begin();
  OoMessage message = std::move(first->second);
  queue.messages.erase(first);
  return message;
}

std::size_t QueuedMessageCount() {
  MessageQueue& queue = Queue();
  std::lock_guard lock(queue.mutex);
  return queue.messages.size();
}

// ---------------------------------------------------------------- display

MessageDisplayHook SetMessageDisplayHook(MessageDisplayHook hook) {
  std::lock_guard lock(TheHooks().mutex);
  return std::exchange(TheHooks().display, std::move(hook));
}

// Only the answer is returned; a ticked check box is dropped and no mode changes here.
int DisplayMessageBox(const OoMessageBoxRequest& request) { return Display(request).answer; }

int ShowQueuedError() { return ShowQueuedErrorOver(nullptr); }

// Takes one error. The answer is 1 without a box when nothing is queued, when the message is
// kMsgNoString, or while a script or unit test runs.
int ShowQueuedErrorOver(void* parent) {
  std::optional<OoMessage> message = TakeNextQueuedMessage();
  if (!message || message->id == kMsgNoString) return 1;
  // Comes before the check for scripts and tests, so errors that get no box are noted too.
  NoteShownError(message->text, message->id);

  const bool scriptRunning = IsScriptRunning();
  if (scriptRunning && !IsUnitTestMode()) WriteScriptLogLine("Error: " + message->text);
  if (scriptRunning || IsUnitTestMode()) {
    EchoToConsole(message->text);
    return 1;
  }

  OoMessageBoxRequest request;
  request.id = message->id;
  request.text = std::move(message->text);
  request.caption = "Error";
  request.buttonKind = -1;
  request.isError = true;
  request.helpTopic = kMessageHelpTopicBase + message->id;
  request.parent = parent;
  return Display(request).answer;
}

int AskQueuedMessage(int buttonKind) { return AskQueuedMessageOver(nullptr, buttonKind); }

int AskQueuedMessageOver(void* parent, int buttonKind) {
  return ShowQueuedMessageOver(parent, buttonKind, std::string(), {});
}

// Answers one queued question. While a script or unit test runs, the mode gives the answer;
// otherwise a mode outside 3 to 7 answers silently, and only modes 3 to 7 reach the box. An empty
// queue counts as 1.
int ShowQueuedMessageOver(void* parent, int buttonKind, const std::string& caption,
                          const std::vector<std::string>& buttonLabels) {
  std::optional<OoMessage> message = TakeNextQueuedMessage();
  if (!message) return 1;
  message->buttonKind = buttonKind;
  message->caption = caption;
  message->extraLines = buttonLabels;
  const int id = message->id;
  if (id == kMsgNoString) return 1;

  const bool scriptRunning = IsScriptRunning();
  if (scriptRunning && !IsUnitTestMode()) {
    WriteScriptLogLine("Warning: " + message->text);
    WriteScriptLogLine(std::string("Answered: ") + (MessageModeIsSet(id) ? "Yes" : "No"));
  }
  if (scriptRunning || IsUnitTestMode()) {
    EchoToConsole(message->text, MessageModeIsSet(id) ? "Yes" : "No");
    return MessageModeIsSet(id);
  }
  if (MessageModeOutside3To7(id)) return MessageModeIsSet(id);

  OoMessageBoxRequest request;
  request.id = id;
  request.text = std::move(message->text);
  request.caption = message->caption.empty() ? std::string("Warning") : message->caption;
  request.buttonKind = buttonKind;
  request.showCheckBox = IsMessageModeNot6(id);
  request.helpTopic = kMessageHelpTopicBase + id;
  request.buttonLabels = std::move(message->extraLines);
  request.parent = parent;
  const OoMessageBoxReply reply = Display(request);

  // A check box that was not offered cannot have been ticked.
  const bool ticked = reply.doNotShowAgain && request.showCheckBox;
  // A negative answer is never stored. Mode 7 stores its answer without a check box, so it asks
  // once: the stored 1 or 0 lies outside 3 to 7.
  if (reply.answer >= 0 && (ticked || GetMessageMode(id) == 7)) {
    // The answer is reduced to 0 or 1 because a larger one would be taken for a mode: a 3 stored
    // as it is would keep the box coming. The caller still gets the 3.
    UpdateMessageMode(id, reply.answer != 0 ? 1 : 0);
  }
  return reply.answer;
}

int AskPlainQuestion(const std::string& text, int buttonKind) {
  // Without a box the question goes through the queue to share its logging and mode-based answer.
  // Otherwise it is shown directly, and its mode is not changed by the reply.
  if (IsScriptRunning() || IsUnitTestMode()) {
    QueueMessage(kMsgPlainText, text);
    return AskQueuedMessage(buttonKind);
  }
  OoMessageBoxRequest request;
  request.id = kMsgPlainText;
  request.text = text;
  request.caption = ProductName();
  request.buttonKind = buttonKind;
  request.plainQuestion = true;
  return Display(request).answer;
}

// ---------------------------------------------------------------- console

bool SetMessageConsoleEcho(bool on) { return ConsoleEcho().exchange(on); }

// ---------------------------------------------------------------- script

ScriptHooks SetScriptHooks(ScriptHooks hooks) {
  std::lock_guard lock(TheHooks().mutex);
  return std::exchange(TheHooks().script, std::move(hooks));
}

bool IsScriptRunning() {
  std::function<bool()> isActive;
  {
    std::lock_guard lock(TheHooks().mutex);
    isActive = TheHooks().script.isActive;
  }
  // Without a hook no script counts as running.
  return isActive && isActive();
}

namespace {

struct ShownErrors {
  // The texts kept between two takes.
  static constexpr std::size_t kKept = 32;
  std::mutex mutex;
  std::vector<std::string> texts;
  // The errors noted since the process started, by message id.
  std::map<int, std::size_t> counts;
};

ShownErrors& TheShownErrors() {
  static ShownErrors shown;
  return shown;
}

}  // namespace

void NoteShownError(const std::string& text, int id) {
  ShownErrors& shown = TheShownErrors();
  std::lock_guard lock(shown.mutex);
  // The 33rd text pushes out the oldest. The counts are untouched by that and by TakeShownErrors,
  // so they cover every error noted.
  if (shown.texts.size() == ShownErrors::kKept) shown.texts.erase(shown.texts.begin());
  shown.texts.push_back(text);
  ++shown.counts[id];
}

std::size_t CountShownErrors(int id) {
  ShownErrors& shown = TheShownErrors();
  std::lock_guard lock(shown.mutex);
  const auto found = shown.counts.find(id);
  return found == shown.counts.end() ? 0 : found->second;
}

std::vector<std::string> TakeShownErrors() {
  ShownErrors& shown = TheShownErrors();
  std::lock_guard lock(shown.mutex);
  return std::exchange(shown.texts, {});
}

void WriteScriptLogLine(const std::string& line, bool newline) {
  std::function<void(const std::string&, bool)> writeLog;
  {
    std::lock_guard lock(TheHooks().mutex);
    writeLog = TheHooks().script.writeLog;
  }
  if (writeLog) writeLog(line, newline);
}

// Passes the request on to the script's hook; does nothing when none is set.
void StopScriptRun() {
  std::function<void()> stop;
  {
    std::lock_guard lock(TheHooks().mutex);
    stop = TheHooks().script.stop;
  }
  if (stop) stop();
}
