/*
 * Makes controls either by kind, where a method constructs the object and leaves its window for
 * later, or from a child window a dialog already has. CreateControlFromWindow maps the child's
 * class name, or the tag in its text, to one of the methods that make a kind. It then hands the
 * object to the child as its owner, or destroys the child and creates the control's own window in
 * its place. New objects pass through OnCreated on the way out, so a derived factory can step in
 * there.
 */
#include "ui/toolkit/controls/OoControlFactory.h"

#include "ui/toolkit/custom/OoBitmapButton.h"
#include "ui/toolkit/custom/OoBitmapCtl.h"
#include "ui/toolkit/controls/OoButton.h"
#include "ui/toolkit/custom/OoCImageCtl.h"
#include "ui/toolkit/custom/OoColorBox.h"
#include "ui/toolkit/controls/OoComboBox.h"
#include "ui/toolkit/controls/OoDropListBox.h"
#include "ui/toolkit/controls/OoDummyControl.h"
#include "ui/toolkit/controls/OoEditText.h"
#include "ui/toolkit/custom/OoFontSample.h"
#include "ui/toolkit/custom/OoGauge.h"
#include "ui/toolkit/controls/OoGroupBox.h"
#include "ui/toolkit/controls/OoListBox.h"
#include "ui/toolkit/custom/OoPictureCtl.h"
#include "ui/toolkit/controls/OoProgressBar.h"
#include "ui/toolkit/custom/OoRotor.h"
#include "ui/toolkit/controls/OoSlider.h"
#include "ui/toolkit/controls/OoStaticText.h"
#include "ui/toolkit/controls/OoTabControl.h"
#include "ui/toolkit/controls/OoTabHelper.h"
#include "ui/toolkit/controls/PlainWindows.h"
#include "ui/toolkit/wx/WxNativePeers.h"

#include "design/object/OoDesign.h"
#include "factors/factor/OoFactor.h"
#include "graphs/model/OoModelGraphData.h"

#include <wx/window.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <map>

namespace {

constexpr std::uint32_t kTabStop = 0x00010000u;
constexpr std::uint32_t kBitmapButtonStyle = 0x5001000Bu;
// The low two bits tell the two combo kinds apart, 2 here and 3 for the drop list;
// CreateControlFromWindow tests the same bits in a child's style.
constexpr std::uint32_t kComboBoxStyle = 0x00210002u;
constexpr std::uint32_t kDropListStyle = 0x00210003u;
constexpr std::size_t kCustomTextLimit = 255;

std::string Upper(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
  return text;
}

// Built on first use, so a tag can be registered from another file's static initialiser, and never
// freed, so it stays usable during exit. Both factory instances share it. The makers call back
// into the factory they are given, which keeps a derived factory's OnCreated in effect.
std::map<std::string, OoControlFactory::CustomMaker>& CustomTags() {
  static auto* tags = new std::map<std::string, OoControlFactory::CustomMaker>{
      {"tabh", [](OoControlFactory& factory, wxWindow* parent, int id) { return factory.CreateTabHelper(parent, id); }},
      {"dumm",
       [](OoControlFactory& factory, wxWindow* parent, int id) { return factory.CreateDummyControl(parent, id); }},
      {"gage", [](OoControlFactory& factory, wxWindow* parent, int id) { return factory.CreateGauge(parent, id); }},
      {"rotr", [](OoControlFactory& factory, wxWindow* parent, int id) { return factory.CreateRotor(parent, id); }},
      {"pict",
       [](OoControlFactory& factory, wxWindow* parent, int id) { return factory.CreatePictureCtl(parent, id); }},
      {"bmap", [](OoControlFactory& factory, wxWindow* parent, int id) { return factory.CreateBitmapCtl(parent, id); }},
      {"clbx", [](OoControlFactory& factory, wxWindow* parent, int id) { return factory.CreateColorBox(parent, id); }},
      {"fnsm",
       [](OoControlFactory& factory, wxWindow* parent, int id) { return factory.CreateFontSample(parent, id); }},
      {"imag", [](OoControlFactory& factory, wxWindow* parent, int id) { return factory.CreateCImageCtl(parent, id); }},
  };
  return *tags;
}

// A custom control that draws itself takes the placeholder's place.
OoWnd* ReplacePlaceholder(OoWnd* control, wxWindow* child) {
  // What is needed from the child, its description and its next sibling, must be read before
  // Destroy. The class name alone comes from the control, which thus keeps its own kind.
  OoWindowSpec spec = ReadWindowSpec(child);
  spec.className = control->GetSpec().className;
  wxWindow* parent = child->GetParent();
  const wxWindowList& siblings = parent->GetChildren();
  wxWindow* before = nullptr;
  // For siblings A, child, C this leaves before at C. For a last child it stays null, and the new
  // window is not moved.
  for (auto it = siblings.begin(); it != siblings.end(); ++it) {
    if (*it != child) continue;
    if (++it != siblings.end()) before = *it;
    break;
  }
  // The child has to go first: OoControl::CreateWnd looks for a child with the same id and would
  // try to bind to it instead of making a window.
  child->Destroy();
  if (control->CreateWnd(&spec) == 0) {
    delete control;
    return nullptr;
  }
  if (before != nullptr) control->GetPeer()->MoveBeforeInTabOrder(before);
  return control;
}

}  // namespace

OoControlFactory& OoControlFactory::Instance() {
  static OoControlFactory factory;
  return factory;
}

OoControlFactory& OoControlFactory::SecondInstance() {
  static OoControlFactory factory;
  return factory;
}

// An override may answer another object or null; CreateControlFromWindow treats null as no
// control.
OoWnd* OoControlFactory::OnCreated(OoWnd* control) { return control; }

OoWnd* OoControlFactory::CreateButton(wxWindow* parent, int controlId, const std::string& text, bool passKillFocus) {
  auto* button = new OoButton(parent, controlId, text, passKillFocus);
  button->AddStyleBits(kTabStop);
  return OnCreated(button);
}

OoWnd* OoControlFactory::CreateBitmapButton(wxWindow* parent, int controlId) {
  auto* button = new OoBitmapButton(parent, controlId);
  button->AddStyleBits(kBitmapButtonStyle);
  return OnCreated(button);
}

OoWnd* OoControlFactory::CreateComboBox(wxWindow* parent, int controlId) {
  auto* combo = new OoComboBox(parent, controlId);
  combo->AddStyleBits(kComboBoxStyle);
  return OnCreated(combo);
}

OoWnd* OoControlFactory::CreateDropListBox(wxWindow* parent, int controlId) {
  auto* list = new OoDropListBox(parent, controlId);
  list->AddStyleBits(kDropListStyle);
  return OnCreated(list);
}

OoWnd* OoControlFactory::CreateEditText(wxWindow* parent, int controlId) {
  return OnCreated(new OoEditText(parent, controlId));
}

OoWnd* OoControlFactory::CreateGroupBox(wxWindow* parent, int controlId, const std::string& text) {
  return OnCreated(new OoGroupBox(parent, controlId, text));
}

OoWnd* OoControlFactory::CreateListBox(wxWindow* parent, int controlId) {
  return OnCreated(new OoListBox(parent, controlId));
}

OoWnd* OoControlFactory::CreateProgressBar(wxWindow* parent, int controlId) {
  return OnCreated(new OoProgressBar(parent, controlId));
}

OoWnd* OoControlFactory::CreateSlider(wxWindow* parent, int controlId) {
  return OnCreated(new OoSlider(parent, controlId));
}

OoWnd* OoControlFactory::CreateStaticText(wxWindow* parent, int controlId, const std::string& text, bool rightAligned) {
  return OnCreated(new OoStaticText(parent, controlId, text, rightAligned));
}

OoWnd* OoControlFactory::CreateTabControl(wxWindow* parent, int controlId) {
  return OnCreated(new OoTabControl(parent, controlId));
}

OoWnd* OoControlFactory::CreateDummyControl(wxWindow* parent, int controlId) {
  return OnCreated(new OoDummyControl(parent, controlId));
}

OoWnd* OoControlFactory::CreateTabHelper(wxWindow* parent, int controlId) {
  return OnCreated(new OoTabHelper(parent, controlId));
}

// The design is fetched before graphData is moved into the gauge, because the parameter is empty
// afterwards. Id 103 gives index 2, which needs a design of at least three factors; id 100 gives
// -1, which is also let through to GetFactor. A null factor leaves the gauge as constructed.
OoWnd* OoControlFactory::CreateGauge(wxWindow* parent, int controlId, std::shared_ptr<OoModelGraphData> graphData) {
  OoDesign* design = graphData ? graphData->GetDesign() : nullptr;
  auto* gauge = new OoGauge(parent, controlId, std::move(graphData));
  // An id that names no factor of the design copies none.
  const int index = controlId - 101;
  const bool known = design != nullptr && index >= -1 && index < design->GetFactorCount();
  const OoFactor* factor = known ? design->GetFactor(index) : nullptr;
  if (factor != nullptr) gauge->SetFactor(*factor);
  return OnCreated(gauge);
}

OoWnd* OoControlFactory::CreateRotor(wxWindow* parent, int controlId) {
  return OnCreated(new OoRotor(parent, controlId));
}

OoWnd* OoControlFactory::CreatePictureCtl(wxWindow* parent, int controlId) {
  return OnCreated(new OoPictureCtl(parent, controlId));
}

OoWnd* OoControlFactory::CreateBitmapCtl(wxWindow* parent, int controlId) {
  return OnCreated(new OoBitmapCtl(parent, controlId));
}

OoWnd* OoControlFactory::CreateColorBox(wxWindow* parent, int controlId) {
  return OnCreated(new OoColorBox(parent, controlId));
}

OoWnd* OoControlFactory::CreateFontSample(wxWindow* parent, int controlId) {
  return OnCreated(new OoFontSample(parent, controlId));
}

OoWnd* OoControlFactory::CreateCImageCtl(wxWindow* parent, int controlId) {
  return OnCreated(new OoCImageCtl(parent, controlId));
}

// CreateControlFromWindow looks up exactly four characters and respects their case, so a tag of
// another length is stored but never matched there.
void OoControlFactory::RegisterCustomTag(const std::string& tag, CustomMaker maker) {
  CustomTags()[tag] = std::move(maker);
}

bool OoControlFactory::HasCustomTag(const std::string& tag) { return CustomTags().count(tag) != 0; }

// A child is refused when it is the peer of an OoWnd or its native part has an owner, so no window
// gets two control objects. Null also comes back for an unknown class, and the child is then left
// as it was.
OoWnd* OoControlFactory::CreateControlFromWindow(wxWindow* dialog, wxWindow* child) {
  if (child == nullptr || OoWnd::FromPeer(child) != nullptr) return nullptr;
  WxNativeChild* native = NativeChildOf(child);
  if (native != nullptr && native->Owner() != nullptr) return nullptr;
  const int id = ControlIdOf(child);
  const std::string name = Upper(WindowClassName(child));
  OoWnd* control = nullptr;
  if (name == "STATIC") {
    control = OnCreated(new OoStaticText(dialog, id));
  } else if (name == "EDIT") {
    control = CreateEditText(dialog, id);
  } else if (name == "BUTTON") {
    control = CreateButton(dialog, id, {}, true);
  } else if (name == "LISTBOX") {
    control = CreateListBox(dialog, id);
  } else if (name == "MSCTLS_PROGRESS32") {
    control = CreateProgressBar(dialog, id);
  } else if (name == "MSCTLS_TRACKBAR32") {
    control = CreateSlider(dialog, id);
  } else if (name == "GROUPBOX") {
    control = CreateGroupBox(dialog, id);
  } else if (name == "SYSTABCONTROL32") {
    control = CreateTabControl(dialog, id);
  } else if (name == "COMBOBOX") {
    // A child without a native part counts as style 0 and becomes a drop list. For 0x00210002 the
    // low two bits are 2, which gives the editable combo box.
    const std::uint32_t style = native != nullptr ? native->NativeSpec().style : 0;
    control = (style & 3u) == 2u ? CreateComboBox(dialog, id) : CreateDropListBox(dialog, id);
  } else if (name == "XCUSTOM") {
    // A text of "gage12" picks the maker of "gage"; the rest is not used here. Fewer than four
    // characters cannot hold a tag.
    const std::string text = GetPlainWindowText(child).substr(0, kCustomTextLimit);
    if (text.size() < 4) return nullptr;
    const auto found = CustomTags().find(text.substr(0, 4));
    if (found == CustomTags().end()) return nullptr;
    control = found->second(*this, dialog, id);
  }
  if (control == nullptr) return nullptr;
  auto* standard = dynamic_cast<OoControl*>(control);
  // A control outside OoControl, or a child with no native part, cannot be joined by ownership, so
  // the child is replaced by a new window.
  if (standard == nullptr || native == nullptr) return ReplacePlaceholder(control, child);
  // Ownership passes to the child here. If it refuses, the control still belongs to this method
  // and is deleted.
  if (!native->TakeOwnership(standard)) {
    delete standard;
    return nullptr;
  }
  // The order counts: OnAttached finds the peer, the spec and the key handlers in place.
  standard->AttachToChild(child);
  standard->OnAttached();
  return standard;
}
