/*
 * Shows one emoticon as a selectable cell and reports it when chosen. Focus comes from the mouse,
 * or from the owning selector while a gamepad is active, and the drawing marks it with a sprite
 * behind the picture. A press on the focused icon and the selector's own confirmation both end in
 * Choose, which notifies the observers.
 */
#include "game/screens/common/communication_menu_selector_icon.h"

#include <cstdint>
#include <utility>

#include "engine/core/class_registry.h"
#include "engine/render/texture_manager.h"
#include "engine/storage/input_state.h"
#include "engine/text/font.h"
#include "game/rules/content/emoticon_class.h"
#include "game/rules/edges/communication_events.h"
#include "game/screens/common/communication_menu_selector.h"

using namespace DskCommunicationSelectorShared;

VYR_CLASS(DskCommunicationMenuSelectorIcon, Vyr::GUIWidget)

DskCommunicationMenuSelectorIcon::DskCommunicationMenuSelectorIcon(std::string name)
    : Vyr::GUIWidget(std::move(name)) {
  // Matches the grid's fixed cell size.
  size_ = {DskCommunicationMenuSelector::kCell, DskCommunicationMenuSelector::kCell};
}

void DskCommunicationMenuSelectorIcon::SetEmoticon(DskEmoticonClass* emoticon) {
  emoticon_ = emoticon;
  emoticonTexture_ =
      emoticon
          ? Vyr::TextureManager::FindTexture(emoticon->textureOverride.empty() ? kTexture : emoticon->textureOverride)
          : nullptr;
}

DskEmoticonClass* DskCommunicationMenuSelectorIcon::GetEmoticon() const {
  return Vyr::Cast<DskEmoticonClass>(emoticon_.Get());
}

void DskCommunicationMenuSelectorIcon::Choose() {
  DskEmoticonClass* emoticon = GetEmoticon();
  // An icon without an emoticon has no name to send, so nothing is reported.
  if (!emoticon) return;
  DskEventCommunication send(DskEventCommunication::SEND_EMOTICON, {nullptr, emoticon->GetName(), {}});
  NotifyObservers(&send);
}

int DskCommunicationMenuSelectorIcon::UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) {
  // While a pad is active the mouse leaves the focus alone; otherwise it would undo what
  // FocusFirst and MoveFocus set.
  if (!PadActive()) focused = Vyr::IsMouseInRect(GetRect(offset));
  Vyr::InputState& input = Input();
  const bool confirm = input.activePad &&
                       (input.activePad->buttons[Vyr::VyrController::BUTTON_A] & Vyr::KEY_PRESSED) && !input.blocked;
  if (focused && GetEmoticon() && (input.IsKeyPressed(kLeftButton) || input.IsKeyPressed(kRightButton) || confirm)) {
    // Observers may close the selector and release this icon during Choose.
    Vyr::StrongRef<Vyr::Object> keep(this);
    Choose();
    // Marks the press as used, so a widget updated later that checks the flag does not act on it
    // too.
    input.blocked = 1;
    return 1;
  }
  return Vyr::GUIWidget::UpdateWidget(dt, offset);
}

int DskCommunicationMenuSelectorIcon::RenderWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param) {
  const Vyr::GUIRect r = GetRect(offset);
  const float cx = (r.left + r.right) * 0.5f, cy = (r.top + r.bottom) * 0.5f;
  if (focused && Valid(texture_.Get(), kFocusSprite)) {
    const auto& s = texture_->GetSprite(kFocusSprite);
    Stretch(texture_.Get(), kFocusSprite, cx - s.width * 0.5f, cy - s.height * 0.5f, s.width, s.height);
  }
  DskEmoticonClass* emoticon = GetEmoticon();
  // The colour index counts on from the emoticon's first sprite: id 40 with index 2 draws sprite
  // 42. Without an emoticon the index is -1 and no picture is drawn.
  const int sprite = emoticon ? emoticon->spriteId + colourIndex : -1;
  if (emoticon && Valid(emoticonTexture_.Get(), sprite)) {
    const auto& s = emoticonTexture_->GetSprite(static_cast<uint32_t>(sprite));
    // Scales to a common height and keeps the proportions: a sprite twice as tall as kIconHeight
    // is halved both ways. A height of 0 takes a factor of 1 to avoid dividing by zero.
    const float k = s.height ? kIconHeight / s.height : 1.0f;
    Stretch(emoticonTexture_.Get(), sprite, cx - s.width * k * 0.5f, cy - s.height * k * 0.5f, s.width * k,
            s.height * k);
  }
  if (emoticon)
    DrawShortcut(emoticon->shortcut, r.left + 3, r.top + 3, r.right - 3, r.bottom - 3,
                 Vyr::TEXT_RIGHT | Vyr::TEXT_BOTTOM);
  return Vyr::GUIWidget::RenderWidget(dt, offset, param);
}
