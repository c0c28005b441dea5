/*
 * Resets the one shared clipboard store at both ends of the object's life.
 */
#include "testsupport/ScopedClipboard.h"

#include "foundation/io/ClipboardStore.h"

namespace testsupport {

ScopedClipboard::ScopedClipboard() { ResetClipboardStore(); }

ScopedClipboard::~ScopedClipboard() { ResetClipboardStore(); }

}  // namespace testsupport
