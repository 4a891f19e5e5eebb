/*
 * Shows one character class as an icon button that can pop in and out and reports to its parents
 * when it is chosen. SetCharacterClass loads the locked or the open button file and fills it; a
 * click inside that file arrives at ProcessEvent, which sends it on under the button's own id. The
 * Start methods set the animation's state, time and speed, UpdateWidget advances them and
 * RenderWidget draws at the scale they give. A disappearing button detaches itself at the end.
 */
#include "game/screens/characters/character_class_button.h"

#include <algorithm>
#include <utility>

#include "engine/anim/easing.h"
#include "engine/core/class.h"
#include "engine/core/dyn_group.h"
#include "engine/core/log_fail.h"
#include "engine/core/property.h"
#include "engine/gui/events.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/gui/gui_widget.h"
#include "engine/render/transform.h"
#include "engine/storage/file.h"
#include "engine/storage/root.h"
#include "game/rules/content/character_class.h"
#include "game/rules/content/character_manager.h"
#include "game/screens/battle_gui/widgets/gamepad_helpers.h"
#include "game/screens/battle_gui/widgets/gui_frame.h"
#include "game/screens/characters/select_class_frame.h"
#include "game/screens/characters/select_class_frame_grid.h"
#include "game/screens/common/character_widgets.h"
#include "game/screens/common/gui_helpers.h"
#include "game/screens/common/scrollable_widget_grid.h"
#include "game/screens/core/duskvane_game.h"
#include "launcher/gui/gui_utils.h"
#include "launcher/gui/localized_text.h"
#include "launcher/gui/widget_grid.h"

using namespace DskSelectClassFrameShared;
using DskCharacterWidgets::SetAlpha;

VYR_IMPLEMENT_CLASS(DskCharacterClassButton, "DskCharacterClassButton", &Vyr::NamedFactoryOf<DskCharacterClassButton>,
                    &Vyr::DefaultFactoryOf<DskCharacterClassButton>, nullptr, &RegisterControls,
                    VYR_BASE(DskCharacterClassButton, Vyr::GUIWidget))

DskCharacterClassButton::DskCharacterClassButton(std::string name) : Vyr::GUIWidget(std::move(name)) {
  SetSize({DskSelectClassFrameGrid::kItemSize, DskSelectClassFrameGrid::kItemSize});
}

DskCharacterClassButton::~DskCharacterClassButton() = default;

// May be called again to show another class: the old file is removed and the references to its
// sprites are replaced. A null class leaves the button as it was.
void DskCharacterClassButton::SetCharacterClass(DskCharacterClass* cls) {
  if (!cls) return;
  locked_ = !DskIsClassUnlocked(cls);
  if (buttonFile_) RemoveObject(buttonFile_.Get());
  buttonFile_ = Vyr::AdoptRef(DskGUIHelpers::OpenWidgetFile(locked_ ? kLockedButtonFile : kButtonFile));
  // An empty widget replaces a file that did not load, so the sprites below still have a parent.
  if (!buttonFile_) buttonFile_ = new Vyr::GUIWidget("Button");
  if (locked_) {
    SetTooltipText(OrvLocalizedText("create_char_button_locked_ttip"));
  } else {
    // The id that ProcessEvent looks for is given to open classes only.
    buttonFile_->SetEventId(kFileEventId);
    SetTooltipText(OrvLocalizedText(cls->utfPrefix + "_disp_name"));
  }
  InsertObject(buttonFile_.Get(), WIDGETS);
  classIcon_ = Vyr::AdoptRef(GetWidgetOrCreateSprite(buttonFile_.Get(), "Class Icon"));
  highlight_ = Vyr::AdoptRef(GetWidgetOrCreateSprite(buttonFile_.Get(), "Highlight"));
  classIcon_->SetTexture(cls->GetTexture());
  classIcon_->SetSpriteId(cls->portraitSpriteId);
  // The highlight belongs to the newly loaded file, so a selection made earlier has to be applied
  // to it again.
  SetAlpha(highlight_.Get(), selected_ ? 255 : 0);
  className_ = cls->GetName();
  SetTooltipPlacement(4);
  SetTooltipOffset({5, 0});
}

void DskCharacterClassButton::SetSelected(bool selected) {
  selected_ = selected;
  SetAlpha(highlight_.Get(), selected ? 255 : 0);
}

int DskCharacterClassButton::ProcessEvent(Vyr::VyrEvent* event) {
  if (!event || event->kind != &Vyr::GUIEventActivated) return 1;
  auto* activated = static_cast<Vyr::Event*>(event);
  if (activated->param != kFileEventId) return 1;
  // A locked file never carries the id, so a locked class is never chosen.
  if (!locked_ && !selected_ && pointerInGrid) {
    // The parents get a new event with this button as sender, so they learn which class was
    // chosen. Clicks on a class already selected, or made while pointerInGrid is false, are
    // swallowed without a report.
    Vyr::Event choice(&Vyr::GUIEventActivated, kEventId, this);
    SendEventToParents(&choice);
  }
  return 0;
}

void DskCharacterClassButton::StartAppear() {
  animState_ = APPEARING;
  animTime_ = 0;
  animSpeed_ = 1;
}

void DskCharacterClassButton::StartDisappear() {
  animState_ = DISAPPEARING;
  animTime_ = 0;
  // The speed multiplies the time step in UpdateWidget, so disappearing runs at its own pace over
  // the same kAnimLength.
  animSpeed_ = kDisappearSpeed;
}

float DskCharacterClassButton::GetAnimScale() const {
  if (animState_ == IDLE) return 1;
  // The scale covers its full range in 0.5 of animation time. At 0.25 both directions give 0.5; at
  // 0.6 appearing gives 1.2 and disappearing -0.2, which the clamp turns into 1 and 0 before
  // easing.
  const float g = animState_ == APPEARING ? 2 * animTime_ : 1 - 2 * animTime_;
  return Vyr::Ease(easeType, std::clamp(g, 0.0f, 1.0f));
}

int DskCharacterClassButton::UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) {
  // The time also runs on while idle, where nothing reads it; both Start methods set it back to
  // zero.
  animTime_ += static_cast<float>(dt) * animSpeed_;
  if (animState_ == DISAPPEARING && animTime_ >= kAnimLength) {
    // Detaching may drop the last reference to the button, so one is held until the method has
    // returned.
    Vyr::StrongRef<DskCharacterClassButton> held(this);
    DetachFromParents();
    return 0;
  }
  if (animState_ == APPEARING && animTime_ >= kAnimLength) {
    animState_ = IDLE;
    animTime_ = 0;
  }
  // Hovering counts only in pad mode, where it brings up the outline in RenderWidget.
  hovered_ = IsMouseOver(offset) && Vyr::Root::Get()->GetInputState().padMode != 0;
  return Vyr::GUIWidget::UpdateWidget(dt, offset);
}

int DskCharacterClassButton::RenderWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param) {
  const bool scaled = animState_ != IDLE;
  const d3d9::D3DXMATRIX saved = DX8::GetTransform();
  if (scaled) {
    const Vyr::Point3D<float> at = offset + GetPosition();
    const float cx = at.x + GetSize().x / 2, cy = at.y + GetSize().y / 2;
    const float scale = GetAnimScale();
    // Moves the centre to the origin, scales and moves it back, so the button grows from its
    // middle. At scale 0.5, a point 20 to the right of the centre is drawn 10 to the right.
    DX8::Translate(cx, cy);
    DX8::Scale(scale, scale);
    DX8::Translate(-cx, -cy);
  }
  // hovered_ already includes the pad mode test; the highlight flag does not, so it is tested
  // here.
  const bool padLook = hovered_ || (gamepadHighlighted_ && Vyr::Root::Get()->GetInputState().padMode != 0);
  if (padLook && buttonFile_)
    DskGamepadHelpers::DrawButtonOutline(buttonFile_.Get(), dt, offset + GetPosition(), param);
  const int result = Vyr::GUIWidget::RenderWidget(dt, offset, param);
  // The transform is shared by all drawing, so it is restored or whatever is drawn next would be
  // scaled too.
  if (scaled) DX8::SetTransform(saved);
  return result;
}
