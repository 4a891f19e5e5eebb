/*
 * Offers one card, lets the player take it or look through its upgrades, and animates it on the
 * way out. SetCard builds the card view, which this widget updates and draws itself instead of
 * keeping it as a child. While enabled_ is set, UpdateWidget reads the input and drives zoom, glow
 * and tooltip. Choose and Reject clear the flag, but the view goes on updating so that its flight
 * or exhaust animation can play. Choose tells the parents and then the game, while Reject sends no
 * event.
 */
#include "game/screens/run_screens/card_reward_widget.h"

#include <utility>

#include "dungeon/scene/sound_output.h"
#include "engine/anim/hier_hierarchy_widget.h"
#include "engine/audio/sound_manager.h"
#include "engine/core/property.h"
#include "engine/fx/effect_inst_obj.h"
#include "engine/fx/effect_manager.h"
#include "engine/gui/events.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/gui/input_box.h"
#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"
#include "engine/storage/graphics_settings.h"
#include "engine/storage/input_state.h"
#include "engine/storage/random_engine.h"
#include "engine/storage/root.h"
#include "game/rules/board/battle_events.h"
#include "game/rules/content/card_class.h"
#include "game/rules/content/character_look.h"
#include "game/rules/content/companion_class.h"
#include "game/rules/run/character_instance_companion.h"
#include "game/rules/run/character_variants.h"
#include "game/rules/run/run_map_boss_sync.h"
#include "game/screens/battle_gui/battle/battle_frame.h"
#include "game/screens/battle_gui/cards/card_effects.h"
#include "game/screens/battle_gui/cards/card_exhaust_animation.h"
#include "game/screens/battle_gui/cards/card_widget.h"
#include "game/screens/battle_gui/cards/card_widget_binding.h"
#include "game/screens/battle_gui/cards/card_widget_effect.h"
#include "game/screens/battle_gui/rewards/reward_input.h"
#include "game/screens/battle_gui/widgets/artifact_grid.h"
#include "game/screens/battle_gui/widgets/artifact_widget.h"
#include "game/screens/battle_gui/widgets/artifact_widgets.h"
#include "game/screens/battle_gui/widgets/gamepad_helpers.h"
#include "game/screens/battle_gui/widgets/gui_frame.h"
#include "game/screens/battle_gui/widgets/tooltips.h"
#include "game/screens/battle_gui/widgets/torment_grid.h"
#include "game/screens/battle_gui/widgets/torment_widget.h"
#include "game/screens/common/card_upgrade_frame.h"
#include "game/screens/common/character_details_gui.h"
#include "game/screens/common/companion_retire_frame.h"
#include "game/screens/common/game_common_gui.h"
#include "game/screens/common/gui_helpers.h"
#include "game/screens/core/duskvane_game.h"
#include "game/screens/run_screens/reward_choice_window.h"
#include "launcher/gui/gui_utils.h"

using namespace DskRewardChoiceWindowShared;

namespace {
constexpr int kLeftButton = 1, kRightButton = 2;
// While the gamepad drives the pointer, its first button shows the upgrades.
constexpr int kPadUpgrades = 0;
constexpr const char* kNotifySound = "sound_emw\\card_notify.ogg";
constexpr const char* kSwooshSound = "sound_emw\\card_fuse_upgrade\\card_join_swoosh.ogg";
// The chosen card lands left of the middle, at the bottom edge where the deck is.
constexpr float kDeckX = 0.31f, kDeckLift = 20;
constexpr uint8_t kLegendaryRarity = 2;

// The size is in design units from the graphics settings; without a root it is 0 by 0.
Vyr::Point2D<float> ScreenSize() {
  Vyr::Root* root = Vyr::Root::Instance();
  if (!root) return {0, 0};
  const Vyr::GraphicsSettings& settings = root->GetSettings();
  return {static_cast<float>(settings.DesignWidth()), static_cast<float>(settings.DesignHeight())};
}

// Does nothing while sound is unavailable. Pitch comes before pan in this signature but after it
// in the Play call, so the two are easily swapped.
void PlaySound(const char* name, float volume, float pitch, float pan, float fadeIn) {
  EmwSoundOutput* output = EmwSoundOutput::Get();
  Vyr::SoundManager* sounds = Vyr::SoundManager::Instance();
  if (!sounds || !output || !output->IsReady()) return;
  if (Vyr::Sound* sound = sounds->GetSound(name, true)) {
    output->Play(sound, volume, pan, false, pitch, 0, fadeIn, false, false, Vyr::SP_MEDIUM);
    if (sound->GetRefCount() > 1) sound->Release();
  }
}

// Maps a 32-bit draw to 0 to 1, so 2147483648 gives 0.5. The largest draws round up in the
// conversion to float, so 1 itself can occur.
float Unit(uint32_t draw) { return static_cast<float>(draw) * (1.0f / 4294967296.0f); }
}  // namespace

VYR_IMPLEMENT_CLASS(DskCardRewardWidget, "DskCardRewardWidget", &Vyr::NamedFactoryOf<DskCardRewardWidget>,
                    &Vyr::DefaultFactoryOf<DskCardRewardWidget>, nullptr, &RegisterRewardChoiceWindowProperties,
                    VYR_BASE(DskCardRewardWidget, Vyr::GUIWidget))

DskCardRewardWidget::DskCardRewardWidget(std::string name) : Vyr::GUIWidget(std::move(name)) { SetLabel(""); }

DskCardRewardWidget::~DskCardRewardWidget() = default;

DskCardClass* DskCardRewardWidget::GetCard() const { return card_.Get(); }

CardWidget* DskCardRewardWidget::GetCardView() const { return cardView_.Get(); }

void DskCardRewardWidget::SetCard(DskCardClass* card) {
  card_ = card;
  // A null card clears the view as well, and the other methods test for a missing view.
  cardView_ = card ? CreateCardWidgetForClass(card) : nullptr;
  if (!cardView_) return;
  // Full size is zoom 1; the widget covers the card at three quarters of it.
  const float width = 1.0f / cardView_->GetScaleForSize(1.0f);
  const float height = cardView_->GetHeightForWidth(width);
  SetSize({kCardScale * width, kCardScale * height});
  // The view's position is relative to this widget; RenderWidget adds the widget's own place on
  // the screen.
  cardView_->MoveTo(GetSize().x / 2, GetSize().y / 2, 0, 0);
  // The card starts at zoom 0 and grows in as UpdateWidget sets the zoom from the motion.
  cardView_->ZoomTo(0, 0);
  if (card->rarity == kLegendaryRarity) {
    Vyr::EffectManager* effects = Vyr::EffectManager::Get();
    Vyr::EffectInstObj* glow = effects ? effects->CreateObjInstance(kLegendaryEffectFile, kLegendaryEffectName,
                                                                    {0, 0, 0}, false, false)
                                       : nullptr;
    // The wrapper is inserted even when no effect instance could be made. Its name is the key
    // GetLegendaryGlow searches for, so both must use the same constant.
    Vyr::StrongRef<CardWidgetEffect> effect(new CardWidgetEffect(kLegendaryEffectName, glow));
    cardView_->InsertObject(effect.Get(), CardWidget::EFFECTS, 1);
  }
}

// Gives null without a view, for a card that has no such effect, and for a wrapper without an
// instance, so callers have to test the result.
Vyr::EffectInstObj* DskCardRewardWidget::GetLegendaryGlow() const {
  if (!cardView_) return nullptr;
  auto* effect = Vyr::Cast<CardWidgetEffect>(cardView_->FindObject(kLegendaryEffectName, nullptr, CardWidget::EFFECTS));
  return effect ? effect->GetInstance() : nullptr;
}

void DskCardRewardWidget::Choose() {
  if (!enabled_) return;
  Vyr::StrongRef<DskCardRewardWidget> held(this);
  // Cleared before anything is sent, so a further call during the event returns at once and the
  // card is chosen only once.
  enabled_ = false;
  if (cardView_) {
    const Vyr::Point2D<float> screen = ScreenSize();
    const Vyr::Point3D<float> at = GetAbsolutePosition();
    // The flight runs in the widget's coordinates, so its screen position is subtracted. On a 1920
    // by 1080 screen with the widget at 800, 300, the target is -204.8, 760.
    const Vyr::Point2D<float> target{screen.x * kDeckX - at.x, screen.y - at.y - kDeckLift};
    DskCardEffects::DisableGlow(cardView_.Get(), 0);
    const Vyr::Point2D<float> from{GetSize().x / 2, GetSize().y / 2};
    const float seconds = DskCardEffects::PlayFlight(cardView_.Get(), from, target);
    // The view is removed a tenth of a second after the flight's end, so it is not cut off before
    // it lands.
    DskCardEffects::AddDestroyAnimation(cardView_.Get(), seconds + 0.1f);
    if (Vyr::EffectInstObj* glow = GetLegendaryGlow()) glow->Kill(0, 0, false);
  }
  // The parents hear of the choice first, with the card as the event's object.
  Vyr::Event chosen(&DskGUIEventCardChosen, 0, card_.Get());
  SendEventToParents(&chosen);
  // The lighting hears of the pick through the game object.
  if (DuskvaneGame* game = DuskvaneGame::Instance()) {
    // The pick travels inside a notify event. Both live on the stack, so a handler must not keep a
    // pointer to either after the call.
    Vyr::Event picked(&DskRewardEventLayoutFinished, 0, card_.Get());
    DskEventGameNotify notify(&picked);
    game->ProcessEvent(&notify);
  }
}

// Input stops here too, but the card burns away in place instead of flying to the deck.
void DskCardRewardWidget::Reject() {
  enabled_ = false;
  if (!cardView_) return;
  Vyr::StrongRef<DskCardExhaustAnimation> exhaust(new DskCardExhaustAnimation("exhaust"));
  exhaust->rate = DskCardExhaustAnimation::kDefaultRate;
  cardView_->InsertObject(exhaust.Get(), CardWidget::ANIMATIONS, 1);
}

// Opens a view-only upgrade window over the screen. A card without upgrades opens nothing, and
// without the common GUI the window is released again on return.
void DskCardRewardWidget::OpenUpgradeView(DskCardClass* card) {
  if (!card || card->GetAvailableUpgrades().empty()) return;
  Vyr::StrongRef<DskCardUpgradeFrame> view(new DskCardUpgradeFrame(DskCardUpgradeFrame::MODE_VIEW));
  view->SetCard(card);
  view->CenterOnScreen();
  view->SetBlockInput(true);
  // As an observer, this widget gets the window's upgrade events in ProcessEvent, which can open
  // the next level of upgrades.
  view->AddObserver(this);
  if (DskGameCommonGUI* gui = DskGameCommonGUI::Instance()) gui->AddOverlay(view.Get());
}

int DskCardRewardWidget::ProcessEvent(Vyr::VyrEvent* event) {
  if (event && event->kind == &DskCardUpgradeChosenEventKind) {
    auto* chosen = static_cast<DskCardUpgradeChosenEvent*>(event);
    // Clicking an upgrade in the window takes no reward; it only shows that card's own upgrades,
    // if it has some.
    if (chosen->chosenClass && !chosen->chosenClass->GetAvailableUpgrades().empty())
      OpenUpgradeView(chosen->chosenClass.Get());
    return 0;
  }
  return Vyr::GUIWidget::ProcessEvent(event);
}

// Plays one notify sound and two varied swooshes, the second with a fade-in of 0.3.
void DskCardRewardWidget::PlayChosenSounds() {
  PlaySound(kNotifySound, 1.0f, 1.0f, 0.0f, 0.0f);
  Vyr::RandomEngine& shared = Vyr::SharedRandomEngine();
  for (int i = 0; i < 2; ++i) {
    // Three separate draws in a fixed order from the shared generator. They give a pitch of 0.5 to
    // 1.5, a pan of -0.2 to 0.2 and a volume of 0.6 to 1.
    const float u1 = Unit(shared.Next()), u2 = Unit(shared.Next()), u3 = Unit(shared.Next());
    PlaySound(kSwooshSound, u3 * 0.4f + 0.6f, u1 + 0.5f, u2 * 0.4f - 0.2f, 0.3f * static_cast<float>(i));
  }
}

int DskCardRewardWidget::UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) {
  // Choosing sends events to the parents, who may drop this widget; the reference holds it until
  // the method returns.
  Vyr::StrongRef<DskCardRewardWidget> held(this);
  // Stays outside the enabled_ test, since the flight and exhaust animations run after the offer
  // is closed.
  if (cardView_) cardView_->Update(dt);
  if (enabled_) {
    const bool over = IsMouseOver(offset);
    Vyr::InputState* input = DskRewardInput();
    if (input && DskRewardKeysFree()) {
      // The card is taken on the press of the left button, not its release. A blocked mouse stops
      // the click but not the hotkey.
      const bool pressed = over && (input->keys[kLeftButton] & Vyr::KEY_PRESSED) && !input->blocked;
      if (pressed || (hotkey_ != 0 && input->IsKeyPressed(hotkey_))) {
        Choose();
        return 0;
      }
      const bool padPointer = input->activePad && input->activePad->IsPressed(kPadUpgrades);
      const bool rightClick = (input->keys[kRightButton] & Vyr::KEY_RELEASED) && !input->blocked;
      // Upgrades open on the release of the right button or on the pad's button, and only with the
      // pointer over the card.
      const bool upgrades = over && (rightClick || padPointer);
      if (upgrades && card_ && !card_->GetAvailableUpgrades().empty()) {
        OpenUpgradeView(card_.Get());
        return 0;
      }
    }
    // The glow is switched only when the pointer enters or leaves, so it is not started anew in
    // each frame.
    if (over != hovered_ && cardView_) {
      if (over)
        DskCardEffects::EnableGlow(cardView_.Get(), 0);
      else
        DskCardEffects::DisableGlow(cardView_.Get(), 0);
    }
    hovered_ = over;
    motion_.Advance(static_cast<float>(dt), over);
    // A motion scale of 1.05 with the card scale of three quarters gives a zoom of 0.7875. The
    // time of 0 applies it at once, as the motion already does the easing.
    if (cardView_) cardView_->ZoomTo(kCardScale * motion_.Scale(), 0);
    // The tooltip waits until the hover motion is complete, so brushing past a card does not show
    // it.
    if (motion_.hover >= 1.0f && card_) {
      const Vyr::Point3D<float> at = offset + GetPosition();
      const Vyr::GUIRect rect{at.x - kTooltipMargin, at.y - kTooltipMargin, at.x + GetSize().x + kTooltipMargin,
                              at.y + GetSize().y + kTooltipMargin};
      DskTooltips::ShowCardTooltip({}, rect, card_.Get());
    }
  }
  return Vyr::GUIWidget::UpdateWidget(dt, offset);
}

int DskCardRewardWidget::RenderWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param) {
  const Vyr::Point3D<float> at = offset + GetPosition();
  // The view is not a child, so it must be drawn here. It comes before the base call and so lies
  // beneath the widget's own children.
  if (cardView_) cardView_->Render(dt, at.x, at.y);
  return Vyr::GUIWidget::RenderWidget(dt, offset, param);
}
