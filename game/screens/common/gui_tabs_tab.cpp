/*
 * Holds the data of one tab: label, width, colours, tooltip, hover state and the widgets shown
 * inside it. Layout, input and drawing are done by the tab row, which reads and writes these
 * fields directly. The code here exposes the fields as named properties and stores them in a
 * versioned record.
 */
#include "game/screens/common/gui_tabs_tab.h"

#include <utility>

#include "engine/core/cpp_class.h"
#include "engine/core/log_fail.h"
#include "engine/core/object_serializator.h"
#include "engine/core/property.h"
#include "engine/gui/gui_widget.h"
#include "game/rules/coop_net/multiplayer_action.h"

namespace {
using Tab = DskGUITabsTab;

// V is deduced from the member, so each property gets its field's own type; the getter and setter
// keep a copy of the member pointer.
template <class V>
void AddMember(Vyr::CppClass* cls, const char* name, V Tab::*member) {
  cls->AddValueProperty(new Vyr::GetSetMemberProp<Tab, V>(
      name, 0, [member](Tab& t) { return t.*member; }, [member](Tab& t, const V& v) { t.*member = v; }));
}

// The list's order is the order in the record. A failure stops at once, so colours already loaded
// stay changed.
bool SerializeColours(Vyr::ObjectSerializator* s, std::initializer_list<Vyr::Color*> colours) {
  for (Vyr::Color* c : colours)
    if (!s->Serialize32(&c->argb, 1)) return false;
  return true;
}
}  // namespace

VYR_CLASS(DskGUITabsTab, Vyr::AppObject)
VYR_BUILDABLE_FROM_STREAMS(DskGUITabsTab)

void DskGUITabsTab::RegisterProperties(Vyr::CppClass* cls) {
  cls->AddGroupProperty(new Vyr::GroupProperty("Content", Tab::CONTENT, Vyr::GUIWidget::StaticClass()));
  AddMember(cls, "Enabled", &Tab::enabled);
  AddMember(cls, "Label", &Tab::label);
  AddMember(cls, "Width", &Tab::width);
  AddMember(cls, "Label align", &Tab::labelAlign);
  AddMember(cls, "Tooltip\\Text", &Tab::tooltipText);
  AddMember(cls, "Tooltip\\Table", &Tab::tooltipFromTable);
  AddMember(cls, "Colors\\Active frame", &Tab::activeFrame);
  AddMember(cls, "Colors\\Active background", &Tab::activeBackground);
  AddMember(cls, "Colors\\Active foreground", &Tab::activeForeground);
  AddMember(cls, "Colors\\Inactive frame", &Tab::inactiveFrame);
  AddMember(cls, "Colors\\Inactive background", &Tab::inactiveBackground);
  AddMember(cls, "Colors\\Inactive foreground", &Tab::inactiveForeground);
  AddMember(cls, "Colors\\Disabled frame", &Tab::disabledFrame);
  AddMember(cls, "Colors\\Disabled background", &Tab::disabledBackground);
  AddMember(cls, "Colors\\Disabled foreground", &Tab::disabledForeground);
  AddMember(cls, "Padding left", &Tab::paddingLeft);
  AddMember(cls, "Padding right", &Tab::paddingRight);
  AddMember(cls, "label offset", &Tab::labelOffset);
  AddMember(cls, "Event ID", &Tab::eventId);
}

// The label starts as the object's name, read through GetName() because the parameter has already
// been moved from.
DskGUITabsTab::DskGUITabsTab(std::string name) : Vyr::AppObject(std::move(name)), label(GetName()) {
  content_.flags = Vyr::IDynGroup::FLAG_HOLDS_REFERENCES | Vyr::IDynGroup::FLAG_SERIALIZED;
  SetGroupCount(1);
  SetGroup(CONTENT, &content_);
}

// Empties the group while content_ still exists, since members are destroyed after this body.
DskGUITabsTab::~DskGUITabsTab() { RemoveAllGroups(true); }

bool DskGUITabsTab::Serialize(Vyr::ObjectSerializator* s) {
  Vyr::HandOverMembersBackToFront(*this, s);
  uint8_t version = kRecordVersion;
  if (!s->SerializeBytes(&version, 1)) return false;
  // Older versions pass and are read with the same layout; a newer one is refused before any field
  // below is touched.
  if (version > kRecordVersion) return Vyr::Fail("DskGUITabsTab::Serialize -> unknown version %d", int(version));
  uint32_t align = static_cast<uint32_t>(labelAlign);
  if (!s->SerializeString(label) || !s->Serialize32(&align, 1) || !Vyr::SerializeFloats(s, {&width})) return false;
  labelAlign = static_cast<int32_t>(align);
  // All backgrounds come first, then foregrounds, then frames, unlike the order of the properties
  // above; changing it would mix up the colours of stored tabs.
  if (!SerializeColours(s, {&activeBackground, &inactiveBackground, &disabledBackground, &activeForeground,
                            &inactiveForeground, &disabledForeground, &activeFrame, &inactiveFrame, &disabledFrame}))
    return false;
  if (!Vyr::SerializeFloats(s, {&labelOffset.x, &labelOffset.y, &paddingLeft, &paddingRight})) return false;
  // The signed id travels as its 32-bit pattern: -1 is stored as 0xFFFFFFFF and comes back as -1.
  uint32_t id = static_cast<uint32_t>(eventId);
  if (!s->SerializeBools(&enabled, 1) || !s->Serialize32(&id, 1)) return false;
  eventId = static_cast<int32_t>(id);
  return true;
}
