#pragma once
// The catalogue of user messages, their run-time modes and the queue of
// pending messages.
//
// Code never shows a message itself: it formats a catalogue message with
// QueueMessage, and the caller that decides how the user sees it takes it off
// the queue with ShowQueuedError (an error box) or AskQueuedMessage (a
// question).  The box itself is drawn by a replaceable display hook; without
// one the text goes to standard error and the question gets the answer the
// message's mode gives.  While a script runs, or in unit-test mode, no box is
// shown at all.
//
// The ids the code queues have names in foundation/text/MessageIds.h.
//
// Modes (kept for the life of the process, never saved):
//   0, -1  answered No (0) without a box
//   1, 2   answered Yes (1) without a box
//   3      a box with "&Do not show this warning again"; a ticked answer sticks
//   4      as 3, but only a ticked Yes sticks
//   5      as 3, but only a ticked No sticks
//   6      a box without the check box; nothing sticks
//   7      a box with the check box; the first answer sticks, ticked or not
//   other  answered Yes without a box

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace vqx::detail {

inline constexpr int kMessageCount = 408;

struct MessageCatalogueRow {
  int id;
  int mode;          // the mode every run starts with
  const char* text;  // printf format; may hold "PROGRAM_NAME"
};

extern const MessageCatalogueRow kMessageCatalogue[kMessageCount];

// The printf argument a value is passed as: text objects as their C string,
// scoped enums as their number.  Anything else that printf cannot take is
// refused at compile time.
template <class T>
auto PrintfArgument(const T& value) {
  if constexpr (std::is_same_v<T, std::string>) {
    return value.c_str();
  } else if constexpr (std::is_enum_v<T>) {
    return static_cast<std::underlying_type_t<T>>(value);
  } else if constexpr (std::is_array_v<T>) {
    return static_cast<const std::remove_extent_t<T>*>(value);
  } else {
    static_assert(std::is_arithmetic_v<T> || std::is_pointer_v<T> || std::is_null_pointer_v<T>,
                  "QueueMessage takes numbers, C strings and std::string only");
    return value;
  }
}

bool QueueMessageWithArguments(int id, ...);

}  // namespace vqx::detail

// Number of catalogue rows (ids 0 to 407).
inline constexpr int kMessageCount = vqx::detail::kMessageCount;
// Help topic of message id is kMessageHelpTopicBase + id.
inline constexpr int kMessageHelpTopicBase = 0x30000;
// The popup topics of the boxes made from plain text (message 97), one per
// kind of text: kPlainTextHelpTopicBase + the kind's number.
inline constexpr int kPlainTextHelpTopicBase = kMessageHelpTopicBase + 1000;
// Longest formatted message, in bytes.
inline constexpr std::size_t kMaxMessageLength = 4095;

// One pending message.
struct OoMessage {
  int id = 0;
  std::string text;                     // the formatted message
  int buttonKind = -1;                  // set by the display call
  std::string caption = "Warning";      // an empty caption shows as "Warning"
  std::vector<std::string> extraLines;  // button labels given by the display call
};

// ---------------------------------------------------------------- catalogue

// The row's text with every "PROGRAM_NAME" replaced by the product name and
// the registered sign.  An id outside 0..407 gives row 0's text ("No String").
std::string GetMessageText(int id);

// The support address put into message 2 (the preference SupportAddress, a
// build default otherwise, empty unless set); while it is empty the message
// names no address.
std::string GetSupportEmailAddress();
void SetSupportEmailAddress(const std::string& address);

struct OoMessageBoxRequest;

// The popup topic of a box made from plain text: the topic of the kind the
// text is of (a question of the program's own, a file that could not be
// opened, a link that could not be followed, ...); a text of no kind listed
// is a report passed on from the task that stopped, message 97's own topic.
int PlainTextHelpTopic(const std::string& text);
// The popup topic the box of a request opens: for plain text the topic of
// its kind, unless the request names a topic of its own; the same for
// message 146, whose text is whole (the missing-data question, a refused
// power option), a text of no kind opening its own topic; for any other
// catalogue message kMessageHelpTopicBase + id.
int MessageBoxHelpTopic(const OoMessageBoxRequest& request);

// ---------------------------------------------------------------- modes

// The current mode; 2 for an id outside 0..407 (negative ids too).
int GetMessageMode(int id);
// Ignored for an id outside 0..407.
void SetMessageMode(int id, int mode);
// Stores a remembered answer (0 or 1) as the mode, except that mode 4 only
// takes 1 and mode 5 only takes 0.
void UpdateMessageMode(int id, int answer);
// The box offers the "&Do not show this warning again" check box.
bool IsMessageModeNot6(int id);
// The answer given without a box: 0 for modes 0 and -1, else 1.
int MessageModeIsSet(int id);
// The mode is below 3 or above 7: the message is answered without a box.
bool MessageModeOutside3To7(int id);
// True while a script runs or in unit-test mode.
bool IsMessageBoxSuppressed();
// Puts every mode back to the catalogue's starting value.
void ResetMessageModes();
// How many times a mode has been set (any id of the catalogue, whether the
// value changed or not): equal counts at two moments mean no mode was set
// between them.
std::uint64_t MessageModeSetCount();

// ---------------------------------------------------------------- queue

// Formats catalogue message id with printf arguments (at most 4095 bytes, cut
// at a whole UTF-8 character) and queues it, unless a message with that id is
// already pending, which then keeps its text.  Always returns false, so that a
// check can return its result as its own failure.
template <class... Args>
bool QueueMessage(int id, const Args&... args) {
  return vqx::detail::QueueMessageWithArguments(id, vqx::detail::PrintfArgument(args)...);
}

// Drops every pending message without showing it.
void ClearMessageQueue();
// Takes the pending message with the lowest id out of the queue.
std::optional<OoMessage> TakeNextQueuedMessage();
// Number of pending messages.
std::size_t QueuedMessageCount();

// ---------------------------------------------------------------- display

// What the display hook is asked to show.
struct OoMessageBoxRequest {
  int id = 0;
  std::string text;
  std::string caption;                    // "Error", or the question's caption
  int buttonKind = -1;                    // -1 OK only, 1 OK/Cancel, 2 Yes/No,
                                          // 3 Yes/No/Cancel, 4 OK/Cancel without
                                          // Help, 0 and other values OK and Help
  bool isError = false;                   // an error box: OK only, never a check box
  bool showCheckBox = false;              // "&Do not show this warning again"
  int helpTopic = 0;                      // set by the display: MessageBoxHelpTopic
  std::vector<std::string> buttonLabels;  // replace the standard labels by position
  int defaultButton = 0;                  // the button with the focus, by its place
                                          // in the row (0 the first, 1 No of Yes/No)
  void* parent = nullptr;                 // null: the main window
  bool plainQuestion = false;             // a question of the program's own, not a
                                          // catalogue warning
};

// What the user did: answer 0 No, 1 Yes or OK, other values as the box gives
// them (-1 for Cancel of a Yes/No/Cancel box); doNotShowAgain is the check box.
struct OoMessageBoxReply {
  int answer = 1;
  bool doNotShowAgain = false;
};

using MessageDisplayHook = std::function<OoMessageBoxReply(const OoMessageBoxRequest&)>;

// Replaces the display hook (an empty one restores the default) and returns
// the previous one.  The default shows nothing: it writes the text to standard
// error and answers as a suppressed box would.
MessageDisplayHook SetMessageDisplayHook(MessageDisplayHook hook);

// Hands the request to the display hook at once, whether or not a script runs
// or boxes are suppressed: the program's own box that waits for the user (the
// default display writes the text to standard error). Returns the answer.
int DisplayMessageBox(const OoMessageBoxRequest& request);

// Shows the lowest pending message as an error box.  Returns the box's
// answer; 1 when the queue is empty, the id is 0, or boxes are suppressed.
int ShowQueuedError();
int ShowQueuedErrorOver(void* parent);

// Asks the lowest pending message with the given buttons (see
// OoMessageBoxRequest::buttonKind) and returns the answer; 1 when the queue is
// empty or the id is 0.  A message answered without a box gets
// MessageModeIsSet.  A ticked check box, or mode 7, remembers the answer.
int AskQueuedMessage(int buttonKind);
int AskQueuedMessageOver(void* parent, int buttonKind);
int ShowQueuedMessageOver(void* parent, int buttonKind, const std::string& caption,
                          const std::vector<std::string>& buttonLabels);

// A question of the program's own rather than a catalogue warning (the save
// question, whether to keep the previous design's information): the box is
// titled with the program's name and has no check box, buttonKind 2 (Yes/No)
// or 3 (Yes/No/Cancel); no remembered mode answers it.
// While a script runs or in the unit-test mode it is answered as the plain
// text message would be.
int AskPlainQuestion(const std::string& text, int buttonKind);

// ---------------------------------------------------------------- console

// The program without windows shows every message on its console. While the
// console echo is on, a message shown or asked without a box because a script
// runs or test mode is on still goes to standard error as the default display
// writes it, a question followed by "Answered: Yes" or "Answered: No".
// Answers the previous setting.
bool SetMessageConsoleEcho(bool on);

// ---------------------------------------------------------------- script

// The script runner's side of the display: whether a script runs and its log.
// Without hooks no script runs.
struct ScriptHooks {
  std::function<bool()> isActive;
  std::function<void(const std::string& line, bool newline)> writeLog;
  // Stops the run (the runner's state becomes stopped).
  std::function<void()> stop;
};

// Installs the script runner's hooks (empty members: no script) and returns
// the previous ones.
ScriptHooks SetScriptHooks(ScriptHooks hooks);
// True while the script runner runs a script.
bool IsScriptRunning();
// Appends a line to the running script's log; nothing without a script.
void WriteScriptLogLine(const std::string& line, bool newline = true);
// Stops the running script; nothing without a script.
void StopScriptRun();
