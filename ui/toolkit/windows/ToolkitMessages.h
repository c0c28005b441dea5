#pragma once
// The window messages the toolkit's own windows exchange. A posted message
// is a call queued on the window thread (CallAfter); the numbers stay those
// the windows and their hosts agree on.
inline constexpr int MsgUser = 1024;
// A command (wParam the command id) for the window's OnCommand.
inline constexpr int MsgCommand = 0x0111;
// An editable combo box's edit field hands a key press to the combo box.
inline constexpr int MsgComboEditKey = 1056;
// Sets a property of a custom control that is not one of our window objects.
inline constexpr int MsgControlSet = 16128;
// Asks such a control for a property value.
inline constexpr int MsgControlQuery = 16129;
// A control's value changed: (control id, 0 or a property tag).
inline constexpr int MsgControlChanged = 16130;
// A dialog hands a child control's own notification back to it:
// (notification code, control id).
inline constexpr int MsgReflectedNotify = 16134;
// A context menu at a screen point (x in the low word, y in the high word
// of lParam), handed from a control to its parent.
inline constexpr int MsgContextMenu = 0x007B;
