#include "launcher/menu/pedestals.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/app/pad_emulator.h"
#include "engine/app/touch_input_source.h"
#include "engine/audio/audio.h"
#include "engine/audio/sound_manager.h"
#include "engine/core/property.h"
#include "engine/fx/effect_manager.h"
#include "engine/gui/events.h"
#include "engine/gui/widget.h"
#include "engine/fx/particle_effect.h"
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
#include "launcher/menu/pedestal_slots.h"
#include "launcher/menu/menu_hooks.h"
#include "launcher/menu/window_game_management.h"
#include "launcher/services/feedback_window.h"
#include "launcher/services/services_hooks.h"
#include "launcher/services/survey_widget.h"

namespace {
constexpr float kPi = 3.14159265f;
constexpr int kLeftButton = 0x01, kRightButton = 0x02, kKeyEnter = 0x0D;
constexpr int32_t kOwnProductId = OrvLauncherConfigManager::kCurrentGameId;

// A product window opens with the pad on its first target.
void SelectFirstPadTarget(Vyr::GUIFrame& window) {
  window.RebuildPadNavigation(true);
  Vyr::PadNavigationList* list = window.GetNavigation();
  if (list && list->selected < 0 && !list->targets.empty()) list->selected = 0;
}

Vyr::Object* CreateManager(const char* name) { return new OrvPedestalsManager(name ? name : ""); }
Vyr::RefObj* CreateDefaultManager() { return new OrvPedestalsManager("unnamed"); }
Vyr::Object* CreatePedestal(const char* name) { return new OrvPedestal(name ? name : ""); }
Vyr::RefObj* CreateDefaultPedestal() { return new OrvPedestal("unnamed"); }
Vyr::Object* CreateHighlighted(const char* name) { return new OrvHighlightedPedestal(name ? name : ""); }
Vyr::RefObj* CreateDefaultHighlighted() { return new OrvHighlightedPedestal("unnamed"); }

using Slot = OrvPedestalSlot;
constexpr const Slot* kSlots = kOrvPedestalSlots;
constexpr int kFeaturedSlot = 5;
constexpr int kOwnSlot = 1;

// The featured pedestal's entrance: effects and sounds of this program's own.
constexpr const char* kFallEffect = "effects\\pedestal_fall_fx.vyr";
constexpr const char* kStillEffect = "effects\\pedestal_still_fx.vyr";
constexpr const char* kEntranceSounds[2] = {"sound\\pedestal_fall.ogg", "sound\\pedestal_whoosh.ogg"};
constexpr const char* kChoirSound = "sound\\pedestal_choir.ogg";
constexpr const char* kLandingSound = "sound\\pedestal_land.ogg";

std::string Format(const char* pattern, const std::string& value) {
  char text[128];
  std::snprintf(text, sizeof text, pattern, value.c_str());
  return text;
}

float Towards(float value, float target, float up, float down) {
  return value < target ? std::min(target, value + up) : std::max(target, value - down);
}
}  // namespace

void OrvPedestalsManager::RegisterProperties(Vyr::CppClass* cls) {
  cls->AddGroupProperty(new Vyr::GroupProperty("Pedestals", 0, Vyr::AppObject::StaticClass()));
}

VYR_IMPLEMENT_CLASS(OrvPedestalsManager, "OrvPedestalsManager", &CreateManager, &CreateDefaultManager, nullptr,
                    &OrvPedestalsManager::RegisterProperties, VYR_BASE(OrvPedestalsManager, Vyr::AppObject))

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

VYR_IMPLEMENT_CLASS(OrvPedestal, "OrvPedestal", &CreatePedestal, &CreateDefaultPedestal, nullptr,
                    &OrvPedestal::RegisterProperties, VYR_BASE(OrvPedestal, Vyr::AppObject))
VYR_IMPLEMENT_CLASS(OrvHighlightedPedestal, "OrvHighlightedPedestal", &CreateHighlighted, &CreateDefaultHighlighted,
                    nullptr, nullptr, VYR_BASE(OrvHighlightedPedestal, OrvPedestal))

// --- effects ---------------------------------------------------------------------------------------

void OrvPedestalEffect::Load(const std::string& path, bool shown) {
  instance = std::make_unique<Vyr::EffectInstanceBase>();
  Vyr::ParticleEffect* effect = path.empty() ? nullptr : Vyr::EffectManager::Get()->GetEffect(path, false);
  if (effect) instance->SetEffect(effect);
  visible = shown;
}

void OrvPedestalEffect::Restart() {
  if (HasEffect()) instance->Reset(true);
}

void OrvPedestalEffect::Advance(float dt) {
  if (HasEffect() && placed) instance->Update(dt, 0.0f, at, 1.0f);
}

void OrvPedestalEffect::Draw(float x, float y, float alpha) {
  at = {x, y, 0.0f};
  placed = true;
  if (!HasEffect() || !visible || alpha <= 0.0f) return;
  instance->ApplyPendingTime(0.0f, at, alpha);
}

// --- manager ---------------------------------------------------------------------------------------

OrvPedestalsManager::OrvPedestalsManager(std::string name) : Vyr::AppObject(std::move(name)) {
  SetGroupCount(1);
  SetGroup(0, &pedestals_);
  BuildPedestals();
  UpdateLayout();
  if (OrvLauncherConfigManager* config = OrvLauncherConfigManager::Instance()) config->AddObserver(this);
}

OrvPedestalsManager::~OrvPedestalsManager() {
  // The featured entrance is shown once per profile.
  if (featuredPedestal_.GetAs<Vyr::Object>())
    if (OrvProfile* profile = OrvProfile::GetCurrent()) profile->SetHighlightShown(true);
  if (OrvLauncherConfigManager* config = OrvLauncherConfigManager::Instance()) config->RemoveObserver(this);
  RemoveAllGroups(true);
}

std::vector<OrvPedestal*> OrvPedestalsManager::Pedestals() const {
  std::vector<OrvPedestal*> out;
  for (Vyr::AppObject* object : pedestals_.Members())
    if (auto* pedestal = Vyr::Cast<OrvPedestal>(object)) out.push_back(pedestal);
  return out;
}

OrvPedestal* OrvPedestalsManager::GetOwnPedestal() const { return ownPedestal_.GetAs<OrvPedestal>(); }
OrvHighlightedPedestal* OrvPedestalsManager::GetFeaturedPedestal() const {
  return featuredPedestal_.GetAs<OrvHighlightedPedestal>();
}

void OrvPedestalsManager::BuildPedestals() {
  Records records;
  if (OrvLauncherConfigManager* config = OrvLauncherConfigManager::Instance())
    for (int i = 0; i < kSlotCount; ++i) records[i] = config->GetPedestal(i);
  BuildPedestals(records);
}

void OrvPedestalsManager::BuildPedestals(const Records& records) {
  pedestals_.Clear(this, 0);
  ownPedestal_ = Vyr::WeakRef();
  featuredPedestal_ = Vyr::WeakRef();
  OrvProfile* profile = OrvProfile::GetCurrent();
  const bool languagePending = !OrvSettings::Instance()->GetOSLanguageSeen();
  int inserted = 0;
  for (int i = 0; i < kSlotCount; ++i) {
    if (!records[i]) continue;
    const OrvLauncherPedestalInfo& record = *records[i];
    const std::string name = "pedestal_" + std::to_string(i);
    const bool featured = i == kFeaturedSlot && !languagePending && profile && !profile->GetHighlightShown();
    Vyr::StrongRef<OrvPedestal> pedestal(featured ? new OrvHighlightedPedestal(name) : new OrvPedestal(name));
    pedestal->colour = Vyr::Color(record.color);
    pedestal->pedestalFilter = Vyr::Color(record.selectColor);
    const Slot& slot = kSlots[i];
    pedestal->bboxLT = {slot.lt[0], slot.lt[1]};
    pedestal->bboxRB = {slot.rb[0], slot.rb[1]};
    pedestal->pos = {slot.pos[0], slot.pos[1]};
    pedestal->posHighlight = {slot.highlight[0], slot.highlight[1]};
    pedestal->posShaft = {slot.shaft[0], slot.shaft[1]};
    pedestal->bookSprite = slot.book;
    pedestal->shaftSprite = slot.shaftSprite;
    pedestal->highlightSprite = slot.highlightSprite;
    pedestal->ribbonSprite = slot.ribbon;
    pedestal->raySprites[0] = slot.rays[0];
    pedestal->raySprites[1] = slot.rays[1];
    if (i == kOwnSlot) {
      Vyr::StrongRef<Vyr::GUISpriteWidget> tentacles(new Vyr::GUISpriteWidget(
          "Tentacles", OrvPedestal::kLogoTexture, 64, {0.0f, 160.0f, 0.0f}, Vyr::Color(0xFFFFFFFFu)));
      pedestal->InsertObject(tentacles.Get(), 0, 1);
      // Hidden until the game starts with its intro.
      pedestal->launchEffect.Load("effects\\duskvane_book_corrupt.vyr", false);
      pedestal->launchDelay = 1.3f;
      pedestal->launchEffectPos = {0.0f, 10.0f};
      pedestal->launchSound = "sound\\dsk_intro_start.ogg";
    }
    pedestal->appearDelay = pedestal->appearTimer = static_cast<float>(inserted);

    int counted = 0;
    int32_t firstId = 0;
    bool named = false, anyLaunch = false, anyBuy = false;
    Vyr::WeakRef self(this);
    for (const OrvLauncherGameInfo& entry : record.games) {
      if (entry.status == 0) continue;
      // A product the launcher does not know names no files and starts nothing.
      if (entry.gameId < OrvGameInfo::kFirstGameId || entry.gameId > OrvGameInfo::kLastGameId) {
        Vyr::Log(Vyr::LOG_WARNING, "Pedestals: ignored product with id %d on %s", entry.gameId, name.c_str());
        continue;
      }
      if (counted == kMaxLogos) {
        Vyr::Log(Vyr::LOG_WARNING, "Pedestals: %s shows its first %d products only", name.c_str(), kMaxLogos);
        break;
      }
      if (counted++ == 0) firstId = entry.gameId;
      if (entry.status == 2) pedestal->betaRibbon = true;
      const int32_t sprite = entry.gameId == 1 ? 40 : entry.gameId == 2 ? 44 : 42;
      for (const OrvLauncherGameOption& option : entry.options) {
        anyLaunch |= option.type == OrvGameOptionLaunch;
        anyBuy |= option.type == OrvGameOptionBuy;
      }
      OrvPedestalLogo* logo = pedestal->AddLogo(sprite, Vyr::Color(entry.color), entry.name);
      const int32_t id = entry.gameId;
      pedestal->productNames.emplace(id, entry.name);
      if (entry.currentGame) {
        if (!named) {
          named = true;
          pedestal->codename = OrvGameInfo::GetGameName(id);
          pedestal->LoadStateEffects();
        }
        auto perform = [self, id](int32_t action, OrvPedestal* p) {
          auto* manager = self.GetAs<OrvPedestalsManager>();
          if (manager && manager->PerformProductAction(action, p, id)) SendClickCount(OrvGameInfo::GetGameName(id));
        };
        logo->primary = [perform](OrvPedestal* p) { perform(0, p); };
        logo->secondary = [perform](OrvPedestal* p) { perform(1, p); };
        pedestal->action = perform;
        ownPedestal_ = Vyr::WeakRef(pedestal.Get());
        continue;
      }
      // Another product: its default option on a left click; the rest are offered by the game
      // options window.
      auto option = std::find_if(entry.options.begin(), entry.options.end(),
                                 [](const OrvLauncherGameOption& o) { return o.isDefault; });
      if (option != entry.options.end()) {
        logo->primary = [run = option->MakeAction(id)](OrvPedestal*) { run(); };
        if (option->type != OrvGameOptionLaunch) logo->subtitle = option->name;
      }
      std::vector<OrvLauncherGameOption> others;
      for (auto o = entry.options.begin(); o != entry.options.end(); ++o)
        if (o != option) others.push_back(*o);
      if (!others.empty())
        logo->secondary = [self, name = entry.name, others = std::move(others), id](OrvPedestal* p) {
          if (auto* manager = self.GetAs<OrvPedestalsManager>()) manager->OpenProductOptions(name, others, id, p);
        };
    }
    if (counted == 0) continue;
    if (!named) {
      pedestal->codename = OrvGameInfo::GetGameName(firstId);
      pedestal->LoadStateEffects();
    }
    if (!anyLaunch) {
      if (anyBuy)
        pedestal->alternativeBook = true;
      else
        pedestal->dimFactor = 0.6f;
    }
    if (InsertObject(pedestal.Get(), 0, 1) == Vyr::VYR_GROUP_NONE) continue;
    if (featured) featuredPedestal_ = Vyr::WeakRef(pedestal.Get());
    ++inserted;
  }
}

void OrvPedestalsManager::UpdateLayout() {
  const float w = static_cast<float>(OrvUtils::GetScreenWidth()), h = static_cast<float>(OrvUtils::GetScreenHeight());
  scale_ = w > 0.0f ? w / kLayoutWidth : 1.0f;
  offsetX_ = 1.0f;
  offsetY_ = (h / scale_ - kLayoutHeight) / 2.0f + 4.0f;
}

Vyr::Point2D<float> OrvPedestalsManager::ToScreen(Vyr::Point2D<float> p) const {
  return {(p.x + offsetX_) * scale_, (p.y + offsetY_) * scale_};
}

Vyr::Point2D<float> OrvPedestalsManager::ToLayout(Vyr::Point2D<float> p) const {
  return {p.x / scale_ - offsetX_, p.y / scale_ - offsetY_};
}

int OrvPedestalsManager::Update(Vyr::VyrTime dt) {
  Vyr::StrongRef<OrvPedestalsManager> self(this);
  UpdateLayout();
  UpdateAutoOpen(dt);
  UpdateLaunchKey();
  return pedestals_.Update(dt);
}

void OrvPedestalsManager::UpdateLaunchKey() {
  Vyr::InputState& input = Vyr::Root::Get()->GetInputState();
  if (!input.IsKeyPressed(kKeyEnter)) return;
  OrvPedestal* own = GetOwnPedestal();
  if (!own || !own->shown || own->visibility < 1.0f || own->launching || !own->action) return;
  // Only the menu itself takes the key: not under a window, a dialog or the credits.
  if (OrvMainMenu* menu = OrvMainMenu::Instance(); menu && (!menu->IsMenuShown() || menu->GetDialog())) return;
  if (OrvGUILayer* layer = OrvGUILayer::Instance(); layer && !layer->Windows().Members().empty()) return;
  if (OrvFeedbackWindow::Instance()) return;
  Vyr::StrongRef<OrvPedestal> held(own);
  input.blocked = 1;
  // As a click on the book: the first opens it, the next starts the game.
  if (!own->open)
    own->Open();
  else
    own->action(0, own);
}

int OrvPedestalsManager::Render(Vyr::VyrTime dt) {
  const d3d9::D3DXMATRIX saved = DX8::GetTransform();
  DX8::Scale(scale_, scale_);
  DX8::Translate(offsetX_, offsetY_);
  for (OrvPedestal* pedestal : Pedestals()) pedestal->Render(dt);
  DX8::SetTransform(saved);
  return 1;
}

int OrvPedestalsManager::ProcessEvent(Vyr::VyrEvent* event) {
  if (!event || event->kind != &OrvLauncherConfigEvent::kKind) return 1;
  BuildPedestals();
  if (OrvMainMenu* menu = OrvMainMenu::Instance(); menu && menu->IsMenuShown()) ShowPedestals();
  return 0;
}

void OrvPedestalsManager::ShowPedestals() {
  for (OrvPedestal* pedestal : Pedestals()) {
    if (pedestal->hiddenForLaunch) continue;
    pedestal->shown = true;
    pedestal->appearTimer = pedestal->appearDelay;
  }
}

void OrvPedestalsManager::UpdateAutoOpen(float dt) {
  if (autoOpenTimer <= 0.0f) return;
  autoOpenTimer = std::max(-1.0f, autoOpenTimer - dt);
  if (autoOpenTimer > 0.0f) return;
  if (OrvHighlightedPedestal* featured = GetFeaturedPedestal()) {
    featured->entranceStarted = true;
    return;
  }
  std::vector<OrvPedestal*> all = Pedestals();
  if (std::any_of(all.begin(), all.end(), [](OrvPedestal* p) { return p->open; })) return;
  OrvPedestal* own = GetOwnPedestal();
  if (!own || own->open) return;
  own->Open();
  // The pointer follows when the pad drives it: to the body's centre on the screen.
  Vyr::InputState& input = Vyr::Root::Get()->GetInputState();
  if (input.IsPadCursor()) {
    const Vyr::Point2D<float> centre = ToScreen(own->BodyCentre());
    input.cursorX = static_cast<int32_t>(centre.x);
    input.cursorY = static_cast<int32_t>(centre.y);
  }
}

bool OrvPedestalsManager::PerformProductAction(int32_t action, OrvPedestal* pedestal, int32_t id) {
  if (!pedestal) return false;
  if (id != kOwnProductId) {
    const int32_t status = OrvGamePlatformManager::Instance()->GetProductInfo(id).kind;
    if (status != 3 && status != 2) return false;
  }
  if (action != 0) {
    OrvGUILayer* layer = OrvGUILayer::Instance();
    if (!layer) return false;
    Vyr::StrongRef<OrvWindowGameManagement> window(new OrvWindowGameManagement("Options"));
    window->mode = action;
    window->launcherGameId = id;
    window->listener = Vyr::WeakRef(pedestal);
    window->BuildButtons();
    const auto named = pedestal->productNames.find(id);
    const std::string codename = OrvGameInfo::GetGameName(id);
    window->SetTitle("product_" + codename, named != pedestal->productNames.end() ? named->second : codename);
    window->CenterOnScreen();
    layer->InsertObject(window.Get());
    SelectFirstPadTarget(*window);
    return true;
  }
  bool seen = false;
  if (OrvProfile* profile = OrvProfile::GetCurrent())
    seen = id == 1 || id == 2 ? profile->GetGamePlayedEmw() : id == 3 ? profile->GetGamePlayedThird() : false;
  pedestal->Launch(!seen);
  return true;
}

void OrvPedestalsManager::OpenProductOptions(const std::string& name,
                                             const std::vector<OrvLauncherGameOption>& options, int32_t id,
                                             OrvPedestal* pedestal) {
  OrvGUILayer* layer = OrvGUILayer::Instance();
  if (!layer) return;
  Vyr::StrongRef<OrvWindowGameOptions> window(new OrvWindowGameOptions("Options"));
  window->SetTitle(name);
  window->pedestal = Vyr::WeakRef(pedestal);
  for (size_t i = 0; i < options.size(); ++i) {
    window->AddOption(options[i].name, static_cast<int32_t>(i));
    window->options.push_back([run = options[i].MakeAction(id)](Vyr::Object*) { run(); });
  }
  window->CenterOnScreen();
  layer->InsertObject(window.Get());
  SelectFirstPadTarget(*window);
}

void OrvPedestalsManager::SendClickCount(const std::string& name) {
  const std::string& service = GetOrvServicesSettings().feedbackServiceUrl;
  // No address configured: the count goes nowhere.
  if (service.empty() || name.empty()) return;
  // The count leaves the machine only over HTTPS; plain HTTP is for a service on this machine.
  const bool secure = service.rfind("https://", 0) == 0;
  const bool local = service.rfind("http://127.0.0.1:", 0) == 0 || service.rfind("http://127.0.0.1/", 0) == 0 ||
                     service.rfind("http://localhost:", 0) == 0 || service.rfind("http://localhost/", 0) == 0;
  if (!secure && !local) {
    Vyr::Log(Vyr::LOG_WARNING, "Pedestals: the click counter needs an https address, nothing sent");
    return;
  }
  std::string url = service;
  if (url.back() != '/') url += '/';
  // Nothing waits for the answer; a service that does not answer is given up after ten seconds.
  Vyr::Internet::Instance()->PostForm(url + kClickCountPath, {{name, name}}, 10000, nullptr);
}

// --- pedestal --------------------------------------------------------------------------------------

OrvPedestal::OrvPedestal(std::string name) : Vyr::AppObject(std::move(name)) {
  SetGroupCount(1);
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

OrvPedestalsManager* OrvPedestal::GetManager() const {
  const Vyr::ParentLink* link = FirstParentLink();
  return link ? Vyr::Cast<OrvPedestalsManager>(link->parent) : nullptr;
}

std::string OrvPedestal::GetProductEffectPath(const std::string& base) const {
  if (!codename.empty()) {
    const std::string own = base + "_" + codename + ".vyr";
    if (Vyr::File* file = Vyr::Root::Get()->OpenFile(own, false)) {
      Vyr::StrongRef<Vyr::File> hold(file);
      return own;
    }
  }
  return base + ".vyr";
}

void OrvPedestal::LoadStateEffects() {
  OrvProfile* profile = OrvProfile::GetCurrent();
  openBookVariant = profile && !codename.empty() && profile->GetLastPlayedGame() == codename;
  stateEffect.Load(GetProductEffectPath(openBookVariant ? "effects\\book_open_fx" : "effects\\book_closed_fx"), false);
  dustEffect.Load(
      GetProductEffectPath(openBookVariant ? "effects\\book_dust_open_fx" : "effects\\book_dust_closed_fx"), false);
}

OrvPedestalLogo* OrvPedestal::AddLogo(int32_t sprite, Vyr::Color logoColour, const std::string& productName) {
  logos_.emplace_back(new OrvPedestalLogo("Logo", sprite, productName, logoColour, launcherGuiOff));
  const float n = static_cast<float>(logos_.size());
  for (size_t k = 0; k < logos_.size(); ++k) {
    OrvPedestalLogo& logo = *logos_[k];
    logo.left = pos.x - 110.0f + 220.0f * static_cast<float>(k) - 110.0f * (n - 1.0f);
    logo.top = pos.y - 250.0f;
    logo.right = logo.left + OrvPedestalLogo::kWidth;
    logo.bottom = logo.top + OrvPedestalLogo::kHeight;
  }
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
  if (!open) {
    add(bboxLT.x, bboxLT.y, bboxRB.x, bboxRB.y);
    return;
  }
  for (auto it = logos_.rbegin(); it != logos_.rend(); ++it) {
    const OrvPedestalLogo& logo = **it;
    add(logo.left, logo.top + logo.verticalOffset, logo.right, logo.bottom);
  }
}

Vyr::Point2D<float> OrvPedestal::ToLayoutSpace(Vyr::Point2D<float> screen) const {
  OrvPedestalsManager* manager = GetManager();
  return manager ? manager->ToLayout(screen) : screen;
}

namespace {
// The touch source's gesture kind that asks a pedestal for its product's window.
constexpr int kSecondaryPressGesture = 3;
}  // namespace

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
  if (Vyr::HasTouchGesture(Vyr::GESTURE_TAP) || Vyr::HasTouchGesture(Vyr::GESTURE_SECONDARY_TAP)) return true;
  return Vyr::TouchFiltersMouse(Vyr::Root::Get()->GetInputState().IsKeyPressed(kLeftButton));
}

bool OrvPedestal::IsSecondaryPress() {
  if (Vyr::HasTouchGesture(kSecondaryPressGesture)) return true;
  return Vyr::TouchFiltersMouse(Vyr::Root::Get()->GetInputState().IsKeyPressed(kRightButton));
}

void OrvPedestal::PlaySound(const std::string& name, float pitch) {
  if (name.empty() || !Vyr::Audio::IsReady()) return;
  Vyr::SoundManager::Instance()->PlaySound(name, 1.0f, 0.0f, pitch, 0, 0.0f, false, Vyr::SP_MEDIUM);
}

void OrvPedestal::StartHoverTransition(Vyr::Color toB, Vyr::Color toA) {
  colourBFrom = colourB;
  colourAFrom = colourA;
  colourBTo = toB;
  colourATo = toA;
  colourTime = 0.0f;
}

void OrvPedestal::Close(Vyr::Color toB, Vyr::Color toA) {
  StartHoverTransition(toB, toA);
  open = false;
}

void OrvPedestal::Open() {
  StartHoverTransition(colour, pedestalFilter);
  open = true;
  thumpPlayed = false;
  PlaySound("sound\\book_selected.ogg");
}

void OrvPedestal::NotifyClicked(int32_t clickAction) {
  if (open) {
    if (action) action(clickAction, this);
    return;
  }
  Open();
}

void OrvPedestal::ShowAtOnce() {
  if (hiddenForLaunch) return;
  shown = true;
  appearDelay = appearTimer = 0.0f;
  visibility = 1.0f;
}

bool OrvPedestal::HandleLogoClicks() {
  if (!open) return false;
  Vyr::InputState& input = Vyr::Root::Get()->GetInputState();
  for (const auto& held : logos_) {
    Vyr::StrongRef<OrvPedestalLogo> logo = held;
    if (!IsPointerInRect(logo->left, logo->top + logo->verticalOffset, logo->right, logo->bottom)) continue;
    const bool primary = IsPrimaryPress(), secondary = !primary && IsSecondaryPress();
    if (!primary && !secondary) continue;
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
  const bool isHovered = logoPressed || (inBody && shown && !launching && !input.blocked);
  const bool primary = IsPrimaryPress(), secondary = IsSecondaryPress();
  bool result = false;
  if (isHovered) {
    if (!hovered && !open) StartHoverTransition(colour, pedestalFilter);
    stateEffect.Show(true);
    hovered = true;
    if (primary) {
      if (!open)
        Open();
      else if (action)
        action(0, this);
    } else if (secondary) {
      NotifyClicked(1);
    }
  } else {
    hovered = false;
    stateEffect.Show(false);
    result = primary || secondary;
  }
  if (result && !launching) Close(Vyr::Color(kNormalColour), Vyr::Color(kNormalColour));
  return result;
}

void OrvPedestal::UpdateLogoHover(float dt) {
  if (logos_.size() < 2) return;
  if (OrvFeedbackWindow::Instance()) return;
  if (OrvGUILayer* layer = OrvGUILayer::Instance())
    for (Vyr::AppObject* window : layer->Windows().Members())
      if (Vyr::Cast<OrvWindowGameManagement>(window)) return;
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
  Vyr::StrongRef<OrvPedestal> self(this);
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
        if (openProgress <= 0.25f && !thumpPlayed) {
          thumpPlayed = true;
          dustEffect.Restart();
          dustEffect.Show(true);
          PlaySound("sound\\book_thump.ogg");
        }
      } else {
        glow = Towards(glow, 0.3f, dt * riseRate, dt * fallRate);
      }
    } else {
      logoFade = std::min(1.0f, logoFade + 3.0f * dt);
      logoPop = std::min(1.0f, logoPop + 3.0f * dt);
      logoTime += dt / 5.0f;
      if (openProgress < 1.0f) logoTime += dt / 5.0f;
      openProgress = std::min(1.0f, openProgress + dt);
      glow = std::min(1.0f, glow + dt * riseRate);
      openGlow = std::min(1.0f, openGlow + dt);
      rayPhase += 0.7f * dt;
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
      rayPhase = std::max(0.0f, rayPhase - 3.0f * dt);
    }
    clock += dt;
  }
  UpdateEffects(dt);
  if (shown) {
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
      launchTimer2 = std::max(0.0f, launchTimer2 - (launchTimer1 <= 1.0f ? 4.0f : 2.0f) * dt);
    }
  }
  sprites_.Update(dt);
  return 1;
}

int OrvPedestal::ProcessEvent(Vyr::VyrEvent* event) {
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

void OrvPedestal::Launch(bool withIntro) {
  Vyr::StrongRef<OrvPedestal> self(this);
  OrvGUILayer* layer = OrvGUILayer::Instance();
  if (layer && OrvSurveyWidget::Instance()) layer->ShowSurveyWidget(false);
  if (OrvPedestalsManager* manager = GetManager())
    for (OrvPedestal* other : manager->Pedestals()) {
      if (other == this) continue;
      other->shown = false;
      other->hiddenForLaunch = true;
      other->hideTimer = launchDelay;
    }
  introNames = {Format("orv_%s_hd.ogv", codename), Format("orv_%s.ogv", codename), Format("orv_%s.ogg", codename),
                Format("%s_intro", codename)};
  if (withIntro) {
    launchEffect.Restart();
    launchEffect.Show(true);
    PlaySound(launchSound);
    launching = true;
    shown = false;
    open = false;
    launchTimer1 = launchTimer2 = launchDelay + 4.72f;
  } else {
    PlaySound("sound\\book_start.ogg");
  }
  // The hand-over to the game; the menu leaves the application on it.
  if (OrvMainMenu* menu = OrvMainMenu::Instance()) menu->LaunchProduct(codename, introNames, withIntro);
  if (layer) layer->SetReleaseWhenEmpty();
}

// --- featured pedestal -----------------------------------------------------------------------------

OrvHighlightedPedestal::OrvHighlightedPedestal(std::string name) : OrvPedestal(std::move(name)) {
  fallEffect.Load(kFallEffect, false);
  stillEffect.Load(kStillEffect, false);
}

int OrvHighlightedPedestal::Update(Vyr::VyrTime dt) {
  if (entranceStarted) {
    const float show = showTimer, land = landingTimer;
    showTimer = std::max(-1.0f, showTimer - dt);
    landingTimer = std::max(-1.0f, landingTimer - dt);
    if (show > 0.0f && showTimer <= 0.0f) {
      for (OrvPedestalEffect* effect : {&fallEffect, &stillEffect}) {
        effect->Restart();
        effect->Show(true);
      }
      for (const char* sound : kEntranceSounds) PlaySound(sound);
    }
    if (land > 0.0f && landingTimer <= 0.0f) {
      StartHoverTransition(colour, pedestalFilter);
      hovered = true;
      for (OrvPedestalEffect* effect : {&stateEffect, &dustEffect}) {
        effect->Show(true);
        effect->Restart();
      }
      PlaySound(kChoirSound);
      PlaySound(kLandingSound, 1.5f);
      PlaySound("sound\\book_thump.ogg");
    }
  }
  fallEffect.Advance(dt);
  stillEffect.Advance(dt);
  if (!interacted) {
    const bool inBody = IsPointerInRect(bboxLT.x, bboxLT.y, bboxRB.x, bboxRB.y);
    colourBTo = inBody ? Vyr::Color::Lerp(pedestalFilter, Vyr::Color(0xFFFFFFFFu), 0.2f) : pedestalFilter;
  }
  return OrvPedestal::Update(dt);
}

bool OrvHighlightedPedestal::HandleInput() {
  if (interacted) return OrvPedestal::HandleInput();
  // Until the first touch the pedestal keeps its highlight: hover changes nothing and a close
  // returns to its own colours.
  const bool wasOpen = open;
  const bool primary = IsPrimaryPress(), secondary = IsSecondaryPress();
  const bool inBody = IsPointerInRect(bboxLT.x, bboxLT.y, bboxRB.x, bboxRB.y);
  const bool onLogo = open && std::any_of(logos_.begin(), logos_.end(), [&](const auto& logo) {
                        return IsPointerInRect(logo->left, logo->top + logo->verticalOffset, logo->right, logo->bottom);
                      });
  const Vyr::Color keptB = colourBTo, keptA = colourATo;
  const float keptTime = colourTime;
  const bool keptState = stateEffect.visible, keptHover = hovered;
  const bool result = OrvPedestal::HandleInput();
  if ((primary || secondary) && (inBody || onLogo) && shown && !launching) interacted = true;
  if (interacted) return result;
  if (wasOpen && !open) {
    Close(colour, pedestalFilter);
  } else {
    colourBTo = keptB;
    colourATo = keptA;
    colourTime = keptTime;
  }
  stateEffect.Show(keptState);
  hovered = keptHover;
  return result;
}
