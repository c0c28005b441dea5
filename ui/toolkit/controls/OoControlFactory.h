#pragma once
// OoControlFactory: makes the standard controls, by kind when code builds a
// window, and from an existing native child when a dialog wraps the
// children of its template. The child's class name (any case) chooses the
// class; a child of the custom class "XCUSTOM" is chosen by the first four
// characters of its text through the tag table ("tabh", "dumm" and the tags
// the custom controls register). Every control made passes OnCreated, and
// the factory hands out what OnCreated returns.
//
// A control made by kind has no window until its CreateWnd. A control made
// from a child wraps that child at once (the child owns it) and sees
// OnAttached; a custom control that draws itself takes the placeholder's
// place, id, rectangle, text and style.
#include <functional>
#include <memory>
#include <string>

class OoModelGraphData;
class OoWnd;
class wxWindow;

class OoControlFactory {
 public:
  // Makes the control of a custom tag for a parent and a control id.
  using CustomMaker = std::function<OoWnd*(OoControlFactory& factory, wxWindow* parent, int controlId)>;

  OoControlFactory() = default;
  virtual ~OoControlFactory() = default;
  OoControlFactory(const OoControlFactory&) = delete;
  OoControlFactory& operator=(const OoControlFactory&) = delete;

  static OoControlFactory& Instance();
  static OoControlFactory& SecondInstance();

  // Called with every control made; the default answers the control.
  virtual OoWnd* OnCreated(OoWnd* control);

  OoWnd* CreateButton(wxWindow* parent, int controlId, const std::string& text = {}, bool passKillFocus = false);
  OoWnd* CreateBitmapButton(wxWindow* parent, int controlId);
  OoWnd* CreateComboBox(wxWindow* parent, int controlId);
  OoWnd* CreateDropListBox(wxWindow* parent, int controlId);
  OoWnd* CreateEditText(wxWindow* parent, int controlId);
  OoWnd* CreateGroupBox(wxWindow* parent, int controlId, const std::string& text = {});
  OoWnd* CreateListBox(wxWindow* parent, int controlId);
  OoWnd* CreateProgressBar(wxWindow* parent, int controlId);
  OoWnd* CreateSlider(wxWindow* parent, int controlId);
  OoWnd* CreateStaticText(wxWindow* parent, int controlId, const std::string& text = {}, bool rightAligned = false);
  OoWnd* CreateTabControl(wxWindow* parent, int controlId);
  OoWnd* CreateDummyControl(wxWindow* parent, int controlId);
  OoWnd* CreateTabHelper(wxWindow* parent, int controlId);
  // A gauge; with graph data its design's factor (control id - 101) is
  // copied into it.
  OoWnd* CreateGauge(wxWindow* parent, int controlId, std::shared_ptr<OoModelGraphData> graphData = nullptr);
  OoWnd* CreateRotor(wxWindow* parent, int controlId);
  OoWnd* CreatePictureCtl(wxWindow* parent, int controlId);
  OoWnd* CreateBitmapCtl(wxWindow* parent, int controlId);
  OoWnd* CreateColorBox(wxWindow* parent, int controlId);
  OoWnd* CreateFontSample(wxWindow* parent, int controlId);
  OoWnd* CreateCImageCtl(wxWindow* parent, int controlId);

  // The control of an existing child of dialog, or null when its class (or
  // custom tag) makes none or the child is wrapped already.
  OoWnd* CreateControlFromWindow(wxWindow* dialog, wxWindow* child);

  // Adds or replaces the maker of a custom tag (four characters).
  static void RegisterCustomTag(const std::string& tag, CustomMaker maker);
  static bool HasCustomTag(const std::string& tag);
};
