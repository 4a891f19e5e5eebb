/*
 * Runs a row of category buttons loaded from a frame file and asks the parents to open or close
 * the matching selector. The constructor binds the frame's parts to slots, and SetButton then
 * fills in categories and labels. A click found during the update goes out as an event, comes back
 * through ProcessEvent and ends in Select, which changes the states and sends the request. A
 * slot's index ties its widget, category and event id together.
 */
#include "game/screens/common/communication_menu.h"

#include <algorithm>
#include <cstdio>

#include "dungeon/scene/sound_output.h"
#include "engine/core/class_registry.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/render/texture.h"
#include "engine/storage/input_state.h"
#include "engine/storage/root.h"
#include "game/screens/common/communication_center.h"
#include "game/screens/battle_gui/widgets/gui_frame.h"
#include "launcher/gui/gui_utils.h"

namespace {

constexpr int kLeftButton = 1;
constexpr uint32_t kShown = 0xFFFFFFFFu, kHidden = 0x00FFFFFFu;
constexpr uint8_t kAlphaThreshold = 200;
constexpr const char* kClickSound = "sound_emw\\btn_click.ogg";

// Hides a part by making it transparent, so it stays in the frame and can be shown again. A
// reference that is gone or is no sprite is skipped.
void SetShown(const Vyr::WeakRef& part, bool shown) {
  if (auto* sprite = part.GetAs<Vyr::GUISpriteWidget>()) sprite->SetColor(Vyr::Color(shown ? kShown : kHidden));
}

}  // namespace

VYR_CLASS(DskCommunicationMenu, Vyr::GUIWidget)

DskCommunicationMenu::DskCommunicationMenu(std::string name) : Vyr::GUIWidget(std::move(name)) {
  // Root::OpenFile logs the miss; a menu without its frame keeps no buttons.
  Vyr::StrongRef<Vyr::GUIWidget> frame = Vyr::AdoptRef(DskGUIHelpers::OpenWidgetFile(kFrameFile));
  if (!frame) return;
  frame->SetPosition({0, 0, 0});
  // The slots hold only weak references and the local one ends with the constructor, so the parts
  // depend on this insertion to stay alive.
  InsertObject(frame.Get(), WIDGETS);
  size_ = frame->GetSize();
  for (int i = 0; i < kButtonCount; ++i) {
    char name[24];  // "button_" and any int
    std::snprintf(name, sizeof name, "button_%d", i);
    auto* widget = Vyr::Cast<Vyr::GUIWidget>(GUIUtils::FindByPath(frame.Get(), name));
    // Buttons must be numbered without a gap: with button_0, button_1 and button_3 in the frame,
    // the count is 2 and button_3 is not bound.
    if (!widget) break;
    Button& button = buttons_[static_cast<size_t>(i)];
    button.widget = widget;
    button.normal = GUIUtils::FindByPath(widget, "normal");
    button.glowing = GUIUtils::FindByPath(widget, "glowing");
    button.disabled = GUIUtils::FindByPath(widget, "disabled");
    button.label = GUIUtils::FindByPath(widget, "transform/text");
    // ProcessEvent subtracts the same base again, so button 3 sends 703 and comes back as index 3.
    widget->SetEventId(kFirstEventId + i);
    ShowState(button);
    buttonCount_ = i + 1;
  }
}

DskCommunicationMenu::~DskCommunicationMenu() = default;

void DskCommunicationMenu::ShowState(Button& button) {
  SetShown(button.normal, button.state == NORMAL);
  SetShown(button.glowing, button.state == SELECTED);
  SetShown(button.disabled, button.state == DISABLED);
}

void DskCommunicationMenu::SetButton(int index, int32_t category, const std::string& label, bool enabled) {
  if (index < 0 || index >= buttonCount_) return;
  Button& button = buttons_[static_cast<size_t>(index)];
  // Stored for a disabled button too, so FindCategory can still find it.
  categories_[static_cast<size_t>(index)] = category;
  if (auto* text = button.label.GetAs<Vyr::GUITextWidget>()) {
    text->SetUseTable(true);
    text->SetLabel(label);
  }
  // When enabled is true the state is left alone, so a selected button can be relabelled without
  // losing its selection.
  if (!enabled) {
    button.state = DISABLED;
    ShowState(button);
  }
}

int DskCommunicationMenu::FindCategory(int32_t category) const {
  for (int i = 0; i < buttonCount_; ++i)
    if (categories_[static_cast<size_t>(i)] == category) return i;
  return -1;
}

// Works as a toggle. With button 1 selected, Select(3) returns 1 to normal, selects 3 and sends
// one open request. A second Select(3) finds 3 no longer normal, takes the other branch and sends
// a close request, as does a disabled button or an index such as -1.
void DskCommunicationMenu::Select(int index) {
  int selected = -1;
  for (int i = 0; i < buttonCount_; ++i) {
    Button& button = buttons_[static_cast<size_t>(i)];
    if (i == index && button.state == NORMAL) {
      button.state = SELECTED;
      selected = i;
    } else if (button.state == SELECTED) {
      button.state = NORMAL;
    }
    ShowState(button);
  }
  DskEventCommunication request(selected >= 0 ? DskEventCommunication::OPEN_SELECTOR
                                              : DskEventCommunication::CLOSE_SELECTOR);
  if (selected >= 0) {
    auto* widget = buttons_[static_cast<size_t>(selected)].widget.GetAs<Vyr::GUIWidget>();
    request.category = categories_[static_cast<size_t>(selected)];
    // The middle of the button on the menu's top edge: a menu at 200 with a 40 wide button at 30
    // gives 250. The frame sits at 0, so its own position need not be added.
    request.anchorX = position_.x + widget->GetPosition().x + widget->GetSize().x * 0.5f;
    request.anchorY = position_.y;
  }
  // The receivers may drop the menu while handling the request.
  Vyr::StrongRef<Vyr::Object> keep(this);
  SendEventToParents(&request);
}

int DskCommunicationMenu::UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) {
  if (remove) {
    Vyr::StrongRef<Vyr::Object> keep(this);
    DetachFromParents();
    return 0;
  }
  Vyr::InputState& input = Vyr::Root::Get()->GetInputState();
  const Vyr::Point3D<float> at = GetAbsolutePosition();
  for (int i = 0; i < buttonCount_; ++i) {
    Button& button = buttons_[static_cast<size_t>(i)];
    auto* widget = button.widget.GetAs<Vyr::GUIWidget>();
    auto* normal = button.normal.GetAs<Vyr::GUISpriteWidget>();
    if (!widget) continue;
    bool hovered = false;
    if (normal && normal->HasValidSprite() && !input.blocked) {
      // The sprite as drawn at scale 1, on a pixel that is not see-through.
      const Vyr::Point3D<float> place = at + widget->GetPosition() + normal->GetPosition();
      hovered = normal->GetTexture()->HitTestSprite(normal->GetSpriteId(), static_cast<float>(input.cursorX),
                                                    static_cast<float>(input.cursorY), place.x, place.y, 0, 1, 1,
                                                    true, kAlphaThreshold);
    }
    // Glow rises faster than it falls: from 0.5, a dt of 0.1 gives 0.9 when hovered or selected
    // and 0.2 otherwise.
    button.glow = std::clamp(button.glow + ((hovered || button.state == SELECTED) ? 4.0f : -3.0f) * dt, 0.0f, 1.0f);
    const float scale = button.state == SELECTED ? 1.1f : 1.0f + 0.1f * button.glow;
    // Only the part shown for the current state is scaled, together with the label.
    const Vyr::WeakRef& part =
        button.state == SELECTED ? button.glowing : button.state == DISABLED ? button.disabled : button.normal;
    if (auto* sprite = part.GetAs<Vyr::GUIWidget>()) sprite->SetSize({scale, scale});
    if (auto* text = button.label.GetAs<Vyr::GUITextWidget>()) text->SetFontScale(scale);
    if (!hovered) continue;
    if (input.IsKeyPressed(kLeftButton)) {
      EmwSoundOutput::Get()->PlayOnce(kClickSound);
      Vyr::Event clicked(&Vyr::GUIEventActivated, widget->GetEventId(), widget);
      Vyr::StrongRef<Vyr::Object> keep(this);
      widget->SendEventToParents(&clicked);
      // Handling the click may have closed or detached the menu, so the loop must not go on to the
      // other buttons.
      if (remove || !GetParentCount()) return 0;
    }
    // Set after the click is handled. Later buttons in this loop then fail the hover test, so
    // where two overlap the lower index wins.
    input.blocked = 1;
  }
  return Vyr::GUIWidget::UpdateWidget(dt, offset);
}

int DskCommunicationMenu::ProcessEvent(Vyr::VyrEvent* event) {
  if (event && event->kind == &Vyr::GUIEventActivated) {
    const int32_t id = static_cast<Vyr::Event*>(event)->param;
    // Other widgets' activations can arrive here as well; the range test keeps their ids from
    // reaching Select, where they would clear the selection.
    if (id >= kFirstEventId && id < kFirstEventId + kButtonCount) Select(id - kFirstEventId);
  }
  return Vyr::GUIWidget::ProcessEvent(event);
}
