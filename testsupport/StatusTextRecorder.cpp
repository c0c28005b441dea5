/*
 * The hook appends through a captured this, so it is taken out before texts is destroyed.
 */
#include "testsupport/StatusTextRecorder.h"

namespace testsupport {

StatusTextRecorder::StatusTextRecorder()
    : m_previous(SetStatusTextHook([this](const std::string& text) { texts.push_back(text); })) {}

StatusTextRecorder::~StatusTextRecorder() { SetStatusTextHook(m_previous); }

}  // namespace testsupport
