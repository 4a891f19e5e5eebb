/*
 * Runs one product's pedestal in the launcher menu: a book that opens when pressed, shows its
 * logos and starts the product. Each Update first reads the pointer, which may open or close the
 * book or call back to the owner, then moves the animation values towards the resulting state, and
 * last advances effects, visibility and sprites. Rectangles are kept in layout units, and the
 * parent manager converts between these and screen units. A launch request arrives as an event
 * from the product's window; Launch then hides the sibling pedestals and hands the product to the
 * main menu.
 */
#include "launcher/menu/pedestal.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "engine/app/pad_emulator.h"
#include "engine/app/touch_input_source.h"
#include "engine/audio/audio.h"
#include "engine/audio/sound_manager.h"
#include "engine/core/property.h"
#include "engine/core/singleton.h"
#include "engine/fx/effect_instance_base.h"
#include "engine/fx/effect_manager.h"
#include "engine/fx/particle_effect.h"
#include "engine/gui/events.h"
#include "engine/gui/widget.h"
#include "engine/online/internet.h"
#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"
#include "engine/render/transform.h"
#include "engine/storage/file.h"
#include "engine/storage/input_state.h"
#include "engine/storage/root.h"
#include "launcher/core/game_info.h"
#include "launcher/core/game_platform_manager.h"
#include "launcher/core/launcher_utils.h"
#include "launcher/core/mod_config.h"
#include "launcher/core/profile.h"
#include "launcher/gui/gui_layer.h"
#include "launcher/gui/settings.h"
#include "launcher/menu/main_menu.h"
#include "launcher/menu/menu_hooks.h"
#include "launcher/menu/pedestal_slots.h"
#include "launcher/menu/pedestals_manager.h"
#include "launcher/menu/window_game_management.h"
#include "launcher/services/feedback_window.h"
#include "launcher/services/launcher_config_manager.h"
#include "launcher/services/services_hooks.h"
#include "launcher/services/survey_widget.h"

namespace {
constexpr float kPi = 3.14159265f;
constexpr int kLeftButton = 0x01, kRightButton = 0x02;

// A null name becomes an empty one, since a std::string must not be built from a null pointer.
Vyr::Object* CreatePedestal(const char* name) { return new OrvPedestal(name ? name : ""); }

Vyr::RefObj* CreateDefaultPedestal() { return new OrvPedestal("unnamed"); }

// The pattern must hold exactly one %s. Results longer than 127 characters are cut off.
std::string Format(const char* pattern, const std::string& value) {
  char text[128];
  std::snprintf(text, sizeof text, pattern, value.c_str());
  return text;
}

// Moves one step without passing the target: 0.28 towards 0.3 with an up step of 0.05 gives 0.3.
// Separate steps allow a different speed for rising and falling.
float Towards(float value, float target, float up, float down) {
  return value < target ? std::min(target, value + up) : std::max(target, value - down);
}
// The touch source's gesture kind that asks a pedestal for its product's window.
constexpr int kSecondaryPressGesture = 3;
}  // namespace

VYR_IMPLEMENT_CLASS(OrvPedestal, "OrvPedestal", &CreatePedestal, &CreateDefaultPedestal, nullptr,
                    &OrvPedestal::RegisterProperties, VYR_BASE(OrvPedestal, Vyr::AppObject))

void OrvPedestal::RegisterProperties(Vyr::CppClass* cls) {
  using P = OrvPedestal;
  cls->AddGroupProperty(new Vyr::GroupProperty("Sprites", 0, Vyr::GUISpriteWidget::StaticClass()));
  Vyr::AddMemberField(cls, "Pos", &P::pos);
  Vyr::AddMemberField(cls, "Pos HiLight", &P::posHighlight);
  Vyr::AddMemberField(cls, "Pos Shaft", &P::posShaft);
  Vyr::AddMemberField(cls, "Book Sprite", &P::bookSprite);
  Vyr::AddMemberField(cls, "Highlight Sprite", &P::highlightSprite);
  Vyr::AddMemberField(cls, "Shaft Sprite", &P::shaftSprite);
  Vyr::AddMemberField(cls, "Color", &P::colour);
  Vyr::AddMemberField(cls, "Pedestal filter", &P::pedestalFilter);
  Vyr::AddMemberField(cls, "BBOX LT", &P::bboxLT);
  Vyr::AddMemberField(cls, "BBOX RB", &P::bboxRB);
}

OrvPedestal::OrvPedestal(std::string name) : Vyr::AppObject(std::move(name)) {
  SetGroupCount(1);
  // Group 0 is the member sprites_ itself, not an allocated group; the destructor removes it in
  // its body, while that member still exists.
  SetGroup(0, &sprites_);
  Vyr::TextureManager* textures = Vyr::TextureManager::Get();
  logoTexture_ = textures->GetTexture(kLogoTexture, true);
  pedestalTexture_ = textures->GetTexture(kPedestalTexture, true);
  glowEffect.Load(GetProductEffectPath("effects\\book_glow_fx"), true);
  stateEffect.Load(GetProductEffectPath("effects\\book_closed_fx"), true);
  dustEffect.Load(GetProductEffectPath("effects\\book_dust_closed_fx"), true);
  launcherGuiOff = !DuskvaneConfig::Instance()->launcherGUI;
}

OrvPedestal::~OrvPedestal() {
  if (logoTexture_) logoTexture_->Release();
  if (pedestalTexture_) pedestalTexture_->Release();
  RemoveAllGroups(true);
}

// Null when the pedestal has no parent or the first parent is of another class. Callers then use
// coordinates unconverted.
OrvPedestalsManager* OrvPedestal::GetManager() const {
  const Vyr::ParentLink* link = FirstParentLink();
  return link ? Vyr::Cast<OrvPedestalsManager>(link->parent) : nullptr;
}

// Prefers a product's own effect: with codename "abc", "effects\\book_glow_fx" becomes
// "effects\\book_glow_fx_abc.vyr" if that file opens, otherwise "effects\\book_glow_fx.vyr".
std::string OrvPedestal::GetProductEffectPath(const std::string& base) const {
  if (!codename.empty()) {
    const std::string own = base + "_" + codename + ".vyr";
    if (Vyr::File* file = Vyr::Root::Get()->OpenFile(own, false)) {
      // The file was opened just to learn that it exists; this reference gives it up on return.
      Vyr::StrongRef<Vyr::File> hold(file);
      return own;
    }
  }
  return base + ".vyr";
}

void OrvPedestal::LoadStateEffects() {
  OrvProfile* profile = OrvProfile::GetCurrent();
  // The last played product gets the open-book effects. The test for an empty codename keeps an
  // unnamed pedestal from matching an empty last-played entry.
  openBookVariant = profile && !codename.empty() && profile->GetLastPlayedGame() == codename;
  stateEffect.Load(GetProductEffectPath(openBookVariant ? "effects\\book_open_fx" : "effects\\book_closed_fx"), false);
  dustEffect.Load(
      GetProductEffectPath(openBookVariant ? "effects\\book_dust_open_fx" : "effects\\book_dust_closed_fx"), false);
}

OrvPedestalLogo* OrvPedestal::AddLogo(int32_t sprite, Vyr::Color logoColour, const std::string& productName) {
  logos_.emplace_back(new OrvPedestalLogo("Logo", sprite, productName, logoColour, launcherGuiOff));
  const float n = static_cast<float>(logos_.size());
  // Each addition lays out the whole row again, because the row is centred on pos.x with a spacing
  // of 220. With pos.x at 500, one logo starts at 390; a second moves the first to 280 and takes
  // 500 itself. A later change of pos does not move the logos until another is added.
  for (size_t k = 0; k < logos_.size(); ++k) {
    OrvPedestalLogo& logo = *logos_[k];
    logo.left = pos.x - 110.0f + 220.0f * static_cast<float>(k) - 110.0f * (n - 1.0f);
    logo.top = pos.y - 250.0f;
    logo.right = logo.left + OrvPedestalLogo::kWidth;
    logo.bottom = logo.top + OrvPedestalLogo::kHeight;
  }
  // The pointer is borrowed; logos_ keeps the logo alive.
  return logos_.back().Get();
}

void OrvPedestal::AddPadTargets(Vyr::PadNavigationList& list) const {
  OrvPedestalsManager* manager = GetManager();
  auto add = [&](float l, float t, float r, float b) {
    // Layout units, as the pedestal keeps them, to the screen units of the pointer.
    Vyr::Point2D<float> lt{l, t}, rb{r, b};
    if (manager) {
      lt = manager->ToScreen(lt);
      rb = manager->ToScreen(rb);
    }
    Vyr::PadNavigationTarget target;
    target.left = lt.x;
    target.top = lt.y;
    target.right = rb.x;
    target.bottom = rb.y;
    target.centreX = (lt.x + rb.x) / 2.0f;
    target.centreY = (lt.y + rb.y) / 2.0f;
    list.AddTarget(target);
  };
  // A closed pedestal offers its body as one target, an open one offers its logos instead, so an
  // open pedestal without logos adds nothing.
  if (!open) {
    add(bboxLT.x, bboxLT.y, bboxRB.x, bboxRB.y);
    return;
  }
  for (auto it = logos_.rbegin(); it != logos_.rend(); ++it) {
    const OrvPedestalLogo& logo = **it;
    // verticalOffset shifts the top edge but not the bottom. The pointer tests use the same
    // rectangle, so pad targets and clickable areas must be changed together.
    add(logo.left, logo.top + logo.verticalOffset, logo.right, logo.bottom);
  }
}

Vyr::Point2D<float> OrvPedestal::ToLayoutSpace(Vyr::Point2D<float> screen) const {
  OrvPedestalsManager* manager = GetManager();
  return manager ? manager->ToLayout(screen) : screen;
}

// Touch is compared in screen units by converting the rectangle, the mouse in layout units by
// converting the pointer. A touch hit decides at once; otherwise the mouse is tested, with edges
// counted as inside.
bool OrvPedestal::IsPointerInRect(float l, float t, float r, float b) const {
  const Vyr::InputState& input = Vyr::Root::Get()->GetInputState();
  if (Vyr::VyrTouchInputSource* touch = Vyr::RootTouchSource()) {
    OrvPedestalsManager* manager = GetManager();
    const Vyr::Point2D<float> lt = manager ? manager->ToScreen({l, t}) : Vyr::Point2D<float>{l, t};
    const Vyr::Point2D<float> rb = manager ? manager->ToScreen({r, b}) : Vyr::Point2D<float>{r, b};
    if (Vyr::GUIRect{lt.x, lt.y, rb.x, rb.y}.ContainsTouch(touch->GetTouchPosition())) return true;
  }
  const Vyr::Point2D<float> p =
      ToLayoutSpace({static_cast<float>(input.cursorX), static_cast<float>(input.cursorY)});
  return Vyr::TouchFiltersMouse(l <= p.x && p.x <= r && t <= p.y && p.y <= b);
}

bool OrvPedestal::IsPrimaryPress() {
  // Both tap gestures count as a primary press; the secondary press has a gesture kind of its own.
  if (Vyr::HasTouchGesture(Vyr::GESTURE_TAP) || Vyr::HasTouchGesture(Vyr::GESTURE_SECONDARY_TAP)) return true;
  return Vyr::TouchFiltersMouse(Vyr::Root::Get()->GetInputState().IsKeyPressed(kLeftButton));
}

bool OrvPedestal::IsSecondaryPress() {
  if (Vyr::HasTouchGesture(kSecondaryPressGesture)) return true;
  return Vyr::TouchFiltersMouse(Vyr::Root::Get()->GetInputState().IsKeyPressed(kRightButton));
}

void OrvPedestal::PlaySound(const std::string& name, float pitch) {
  // An empty name is a valid way to ask for silence, and nothing is played while audio is not
  // ready.
  if (name.empty() || !Vyr::Audio::IsReady()) return;
  Vyr::SoundManager::Instance()->PlaySound(name, 1.0f, 0.0f, pitch, 0, 0.0f, false, Vyr::SP_MEDIUM);
}

void OrvPedestal::StartHoverTransition(Vyr::Color toB, Vyr::Color toA) {
  // Starting from the current colours rather than the previous targets avoids a jump when a blend
  // is interrupted halfway. Update then carries colourTime from 0 to 1.
  colourBFrom = colourB;
  colourAFrom = colourA;
  colourBTo = toB;
  colourATo = toA;
  colourTime = 0.0f;
}

// Changes just the flag and the colour targets; Update plays the closing movement over the
// following frames.
void OrvPedestal::Close(Vyr::Color toB, Vyr::Color toA) {
  StartHoverTransition(toB, toA);
  open = false;
}

void OrvPedestal::Open() {
  StartHoverTransition(colour, pedestalFilter);
  open = true;
  // Arms one closing thump, which Update plays when the book has nearly shut.
  thumpPlayed = false;
  PlaySound("sound\\book_selected.ogg");
}

// On a closed pedestal the press is spent on opening it and clickAction is dropped; the owner
// hears of it only when the pedestal is already open.
void OrvPedestal::NotifyClicked(int32_t clickAction) {
  if (open) {
    if (action) action(clickAction, this);
    return;
  }
  Open();
}

void OrvPedestal::ShowAtOnce() {
  // Launch sets this flag on the siblings of the started product, so they cannot be brought back
  // while it starts.
  if (hiddenForLaunch) return;
  shown = true;
  appearDelay = appearTimer = 0.0f;
  visibility = 1.0f;
}

bool OrvPedestal::HandleLogoClicks() {
  if (!open) return false;
  Vyr::InputState& input = Vyr::Root::Get()->GetInputState();
  for (const auto& held : logos_) {
    // An own reference keeps the logo, and the callback borrowed from it below, alive even if the
    // callback removes it from the list. Returning right after the call avoids walking on through
    // a changed list.
    Vyr::StrongRef<OrvPedestalLogo> logo = held;
    if (!IsPointerInRect(logo->left, logo->top + logo->verticalOffset, logo->right, logo->bottom)) continue;
    const bool primary = IsPrimaryPress(), secondary = !primary && IsSecondaryPress();
    if (!primary && !secondary) continue;
    // Set before the callback, so the rest of this frame's input sees the press as used.
    input.blocked = 1;
    const OrvPedestalLogo::Callback& callback = primary ? logo->primary : logo->secondary;
    if (callback) callback(this);
    return true;
  }
  return false;
}

bool OrvPedestal::HandleInput() {
  const bool logoPressed = HandleLogoClicks();
  const Vyr::InputState& input = Vyr::Root::Get()->GetInputState();
  const bool inBody = IsPointerInRect(bboxLT.x, bboxLT.y, bboxRB.x, bboxRB.y);
  // A pressed logo counts as hovering; it may lie outside the body box, where the press could
  // otherwise be taken as one elsewhere and close the book. While launching, the body cannot be
  // hovered.
  const bool isHovered = logoPressed || (inBody && shown && !launching && !input.blocked);
  const bool primary = IsPrimaryPress(), secondary = IsSecondaryPress();
  bool result = false;
  if (isHovered) {
    // Only the frame in which the pointer arrives starts the blend; restarting it each frame would
    // hold colourTime near 0. An open book already began this blend in Open.
    if (!hovered && !open) StartHoverTransition(colour, pedestalFilter);
    stateEffect.Show(true);
    hovered = true;
    if (primary) {
      if (!open)
        Open();
      else if (action)
        action(0, this);
    } else if (secondary) {
      // The secondary press sends action 1 where the primary sends 0; on a closed book either one
      // opens it.
      NotifyClicked(1);
    }
  } else {
    hovered = false;
    stateEffect.Show(false);
    result = primary || secondary;
  }
  // A press elsewhere closes the book and blends to the normal colour. During a launch this is
  // held back.
  if (result && !launching) Close(Vyr::Color(kNormalColour), Vyr::Color(kNormalColour));
  return result;
}

void OrvPedestal::UpdateLogoHover(float dt) {
  // The effect contrasts one logo with the others, so it needs at least two.
  if (logos_.size() < 2) return;
  // While the feedback or game management window is up, the method leaves early and the amounts
  // stay as they were instead of falling back.
  if (OrvFeedbackWindow::Instance()) return;
  if (OrvGUILayer* layer = OrvGUILayer::Instance())
    for (Vyr::AppObject* window : layer->Windows().Members())
      if (Vyr::Cast<OrvWindowGameManagement>(window)) return;
  // hoverAmount runs from -1 for the logos beside the hovered one, through 0 at rest, to 1 for the
  // hovered one. At 5 per second, rest to full takes 0.2 seconds and one extreme to the other 0.4.
  const float step = 5.0f * dt;
  OrvPedestalLogo* under = nullptr;
  for (const auto& logo : logos_)
    if (IsPointerInRect(logo->left, logo->top + logo->verticalOffset, logo->right, logo->bottom)) {
      under = logo.Get();
      break;
    }
  for (const auto& logo : logos_) {
    if (!under) {
      logo->hoverKind = OrvPedestalLogo::NONE_HOVERED;
      logo->hoverAmount = Towards(logo->hoverAmount, 0.0f, step, step);
    } else if (logo.Get() == under) {
      logo->hoverKind = OrvPedestalLogo::HOVERED;
      logo->hoverAmount = std::min(1.0f, logo->hoverAmount + step);
    } else {
      logo->hoverKind = OrvPedestalLogo::OTHER_HOVERED;
      logo->hoverAmount = std::max(-1.0f, logo->hoverAmount - step);
    }
  }
}

void OrvPedestal::UpdateEffects(float dt) {
  for (OrvPedestalEffect* effect : {&glowEffect, &stateEffect, &dustEffect, &launchEffect}) effect->Advance(dt);
}

int OrvPedestal::Update(Vyr::VyrTime dt) {
  // Input handling calls out to the owner, which may drop this pedestal; the reference keeps it
  // alive until the method ends.
  Vyr::StrongRef<OrvPedestal> self(this);
  // An invisible pedestal takes no input and stands still. Visibility itself is changed below,
  // outside this block, so that it can still fade in.
  if (visibility > 0.0f) {
    UpdateLogoHover(dt);
    HandleInput();
    if (!open) {
      openGlow = std::max(0.0f, openGlow - dt);
      logoFade = std::max(0.0f, logoFade - 3.0f * dt);
      logoPop = std::max(0.0f, logoPop - 3.0f * dt);
      openProgress = std::max(0.0f, openProgress - dt);
      if (!hovered) {
        glow = std::max(0.0f, glow - dt * fallRate);
        // Falling from 1 at one unit per second, openProgress gets here 0.75 seconds after
        // closing. While the pointer stays on the book the thump waits; thumpPlayed limits it to
        // one per opening.
        if (openProgress <= 0.25f && !thumpPlayed) {
          thumpPlayed = true;
          dustEffect.Restart();
          dustEffect.Show(true);
          PlaySound("sound\\book_thump.ogg");
        }
      } else {
        // A closed book under the pointer glows at 0.3: it rises to that from the dark, or sinks
        // to it from the full glow of an open one.
        glow = Towards(glow, 0.3f, dt * riseRate, dt * fallRate);
      }
    } else {
      logoFade = std::min(1.0f, logoFade + 3.0f * dt);
      logoPop = std::min(1.0f, logoPop + 3.0f * dt);
      logoTime += dt / 5.0f;
      // Doubles the speed while the book opens: logoTime gains 0.4 in the first second and 0.2 in
      // each second after.
      if (openProgress < 1.0f) logoTime += dt / 5.0f;
      openProgress = std::min(1.0f, openProgress + dt);
      glow = std::min(1.0f, glow + dt * riseRate);
      openGlow = std::min(1.0f, openGlow + dt);
      rayPhase += 0.7f * dt;
      // Subtracting instead of setting zero keeps the overshoot, so the cycle of about 4.5 seconds
      // does not drift with the frame rate.
      if (rayPhase > kPi) rayPhase -= kPi;
    }
    colourTime = std::min(1.0f, colourTime + dt * riseRate);
    colourB = Vyr::Color::Lerp(colourBFrom, colourBTo, colourTime);
    colourA = Vyr::Color::Lerp(colourAFrom, colourATo, colourTime);
    if (openProgress >= 1.0f) {
      bobPhase += dt;
      if (bobPhase > kPi) bobPhase -= kPi;
    } else {
      bobPhase = std::max(0.0f, bobPhase - 3.0f * dt);
      // Outweighs the 0.7 per second added above, so the ray phase stays at 0 until the book is
      // fully open and winds down after it closes.
      rayPhase = std::max(0.0f, rayPhase - 3.0f * dt);
    }
    clock += dt;
  }
  UpdateEffects(dt);
  if (shown) {
    // The delay has to run out before the fade of one second begins; hiding below works the same
    // way with its own timer.
    if (appearTimer > 0.0f)
      appearTimer -= dt;
    else
      visibility = std::min(1.0f, visibility + dt);
  } else {
    if (hideTimer > 0.0f)
      hideTimer -= dt;
    else
      visibility = std::max(0.0f, visibility - dt);
    if (launching) {
      stateEffect.Show(false);
      dustEffect.Show(false);
      launchTimer1 = std::max(0.0f, launchTimer1 - 2.0f * dt);
      // Both timers start equal and fall at 2 per second until the first reaches 1; from then on
      // the second falls twice as fast, emptying in about 0.25 seconds against 0.5 for the first.
      launchTimer2 = std::max(0.0f, launchTimer2 - (launchTimer1 <= 1.0f ? 4.0f : 2.0f) * dt);
    }
  }
  sprites_.Update(dt);
  return 1;
}

int OrvPedestal::ProcessEvent(Vyr::VyrEvent* event) {
  // The kind is checked before the cast below, as other events need not be a Vyr::Event. Those,
  // and activations from other senders, go to the base class.
  if (!event || event->kind != &Vyr::GUIEventActivated) return Vyr::AppObject::ProcessEvent(event);
  auto* request = static_cast<Vyr::Event*>(event);
  if (!Vyr::Cast<OrvWindowGameManagement>(static_cast<Vyr::Object*>(request->sender)))
    return Vyr::AppObject::ProcessEvent(event);
  if (request->param == OrvWindowGameManagement::kLaunch || request->param == OrvWindowGameManagement::kLaunchWithIntro) {
    Launch(request->param == OrvWindowGameManagement::kLaunchWithIntro);
    return 0;
  }
  return 1;
}

// Starts the product with or without the intro sequence. The reference held here covers the calls
// into the layer and the menu, which might release the pedestal.
void OrvPedestal::Launch(bool withIntro) {
  Vyr::StrongRef<OrvPedestal> self(this);
  OrvGUILayer* layer = OrvGUILayer::Instance();
  if (layer && OrvSurveyWidget::Instance()) layer->ShowSurveyWidget(false);
  if (OrvPedestalsManager* manager = GetManager())
    for (OrvPedestal* other : manager->Pedestals()) {
      if (other == this) continue;
      other->shown = false;
      other->hiddenForLaunch = true;
      // Siblings stay visible for launchDelay seconds and then fade out over one second in their
      // own Update.
      other->hideTimer = launchDelay;
    }
  // For codename "abc" the names are "orv_abc_hd.ogv", "orv_abc.ogv", "orv_abc.ogg" and
  // "abc_intro"; the menu receives them in this order.
  introNames = {Format("orv_%s_hd.ogv", codename), Format("orv_%s.ogv", codename), Format("orv_%s.ogg", codename),
                Format("%s_intro", codename)};
  if (withIntro) {
    launchEffect.Restart();
    launchEffect.Show(true);
    PlaySound(launchSound);
    launching = true;
    // Clearing shown is what takes Update into the branch where the launch timers run; without it
    // they would stand still.
    shown = false;
    open = false;
    launchTimer1 = launchTimer2 = launchDelay + 4.72f;
  } else {
    // Without the intro the pedestal keeps its shown and open state, and just the start sound
    // marks the launch.
    PlaySound("sound\\book_start.ogg");
  }
  // The hand-over to the game; the menu leaves the application on it.
  if (OrvMainMenu* menu = OrvMainMenu::Instance()) menu->LaunchProduct(codename, introNames, withIntro);
  if (layer) layer->SetReleaseWhenEmpty();
}
