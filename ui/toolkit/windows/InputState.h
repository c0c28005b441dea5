#pragma once
// The keyboard, mouse-button and capture state of the desktop, by the
// desktop's virtual-key numbers (VK_LBUTTON 1, VK_RBUTTON 2, VK_MBUTTON 4,
// VK_SHIFT 16 ...).

// Whether the key or mouse button is held down; false for a code the
// toolkit has no key for.
bool IsVirtualKeyDown(int virtualKey);
// Releases the mouse capture, wherever it is; a window of ours that held it
// hears that it lost it, so a drag in progress ends.
void ReleaseWindowCapture();
