#pragma once
// The popup topic of a message box whose message has no page of its own in
// the popup book: made from the message catalogue when it is asked for, it
// repeats the message and names the topic of the book to read on.
#include <string>

// The page of popup topic kMessageHelpTopicBase + id, as HTML; empty when
// the topic is no catalogue message's.
std::string GeneratedMessagePage(int topic);

// The book page a message's generated topic sends the reader to, chosen by
// what the message speaks of.
std::string MessageReadOnPage(const std::string& messageText);
