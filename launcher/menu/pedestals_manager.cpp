/*
 * Builds the menu's pedestals from the launcher configuration, places them on the screen and
 * carries out what their clicks ask for. Each configuration event rebuilds the whole set, and
 * callbacks and the two remembered pedestals use weak references, so a rebuild leaves no dangling
 * pointers in them. Each update refreshes the layout first, then handles the automatic opening and
 * the Enter key, and last updates the pedestals. Rendering applies the same layout as a transform,
 * and ToScreen and ToLayout convert single points by it. Product clicks end in a launch, a
 * management window or an options window, and a successful action on the current game's product is
 * also counted through the feedback service.
 */
#include "launcher/menu/pedestals_manager.h"

#include <algorithm>
#include <utility>

#include "engine/app/pad_emulator.h"
#include "engine/app/touch_input_source.h"
#include "engine/audio/audio.h"
#include "engine/audio/sound_manager.h"
#include "engine/core/property.h"
#include "engine/fx/effect_instance_base.h"
#include "engine/fx/effect_manager.h"
#include "engine/fx/particle_effect.h"
#include "engine/gui/events.h"
#include "engine/gui/gui_sprite_widget.h"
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
#include "launcher/menu/highlighted_pedestal.h"
#include "launcher/menu/main_menu.h"
#include "launcher/menu/menu_hooks.h"
#include "launcher/menu/pedestal.h"
#include "launcher/menu/pedestal_logo.h"
#include "launcher/menu/pedestal_slots.h"
#include "launcher/menu/window_game_management.h"
#include "launcher/menu/window_game_options.h"
#include "launcher/services/feedback_window.h"
#include "launcher/services/services_hooks.h"
#include "launcher/services/survey_widget.h"

namespace {
constexpr int kKeyEnter = 0x0D;
constexpr int32_t kOwnProductId = OrvLauncherConfigManager::kCurrentGameId;

// A product window opens with the pad on its first target.
void SelectFirstPadTarget(Vyr::GUIFrame& window) {
  // The targets must be rebuilt before the list is read. A selection that the window has already
  // made is kept.
  window.RebuildPadNavigation(true);
  Vyr::PadNavigationList* list = window.GetNavigation();
  if (list && list->selected < 0 && !list->targets.empty()) list->selected = 0;
}

Vyr::Object* CreateManager(const char* name) { return new OrvPedestalsManager(name ? name : ""); }

Vyr::RefObj* CreateDefaultManager() { return new OrvPedestalsManager("unnamed"); }

using Slot = OrvPedestalSlot;
constexpr const Slot* kSlots = kOrvPedestalSlots;
// Both slot numbers are zero-based indexes into the slot table and the configuration records
// alike.
constexpr int kFeaturedSlot = 5;
constexpr int kOwnSlot = 1;
}  // namespace

VYR_IMPLEMENT_CLASS(OrvPedestalsManager, "OrvPedestalsManager", &CreateManager, &CreateDefaultManager, nullptr,
                    &OrvPedestalsManager::RegisterProperties, VYR_BASE(OrvPedestalsManager, Vyr::AppObject))

void OrvPedestalsManager::RegisterProperties(Vyr::CppClass* cls) {
  cls->AddGroupProperty(new Vyr::GroupProperty("Pedestals", 0, Vyr::AppObject::StaticClass()));
}

OrvPedestalsManager::OrvPedestalsManager(std::string name) : Vyr::AppObject(std::move(name)) {
  // The group must be registered before BuildPedestals, which clears and fills group 0.
  SetGroupCount(1);
  SetGroup(0, &pedestals_);
  BuildPedestals();
  UpdateLayout();
  // Each successful registration here needs the removal in the destructor, or the configuration
  // would keep a pointer to a destroyed manager.
  if (OrvLauncherConfigManager* config = OrvLauncherConfigManager::Instance()) config->AddObserver(this);
}

OrvPedestalsManager::~OrvPedestalsManager() {
  // The featured entrance is shown once per profile.
  if (featuredPedestal_.GetAs<Vyr::Object>())
    if (OrvProfile* profile = OrvProfile::GetCurrent()) profile->SetHighlightShown(true);
  if (OrvLauncherConfigManager* config = OrvLauncherConfigManager::Instance()) config->RemoveObserver(this);
  RemoveAllGroups(true);
}

// Returns a snapshot, so a caller's loop isn't tied to the live group. The pointers don't own the
// pedestals: code that may trigger a rebuild must hold its own reference, as UpdateLaunchKey does.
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
  // The old pedestals go first and both weak references are reset, because the new records may
  // contain neither an own nor a featured pedestal.
  pedestals_.Clear(this, 0);
  ownPedestal_ = Vyr::WeakRef();
  featuredPedestal_ = Vyr::WeakRef();
  OrvProfile* profile = OrvProfile::GetCurrent();
  const bool languagePending = !OrvSettings::Instance()->GetOSLanguageSeen();
  // Counts the pedestals really kept. It serves as the appear delay, so they come up one after
  // another without a gap for an empty slot: if slots 0, 1 and 4 are filled, their delays are 0, 1
  // and 2.
  int inserted = 0;
  for (int i = 0; i < kSlotCount; ++i) {
    if (!records[i]) continue;
    const OrvLauncherPedestalInfo& record = *records[i];
    const std::string name = "pedestal_" + std::to_string(i);
    // The entrance needs a current profile that hasn't had it yet, and waits until the language
    // question is settled. Otherwise the slot gets an ordinary pedestal.
    const bool featured = i == kFeaturedSlot && !languagePending && profile && !profile->GetHighlightShown();
    // This reference owns the pedestal until the group takes it, so each early continue below
    // releases an unused one.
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
    // The callbacks stored in logos can outlive the manager. They go through this weak reference
    // and do nothing once it is gone.
    Vyr::WeakRef self(this);
    for (const OrvLauncherGameInfo& entry : record.games) {
      if (entry.status == 0) continue;
      // A product the launcher does not know names no files and starts nothing.
      if (entry.gameId < OrvGameInfo::kFirstGameId || entry.gameId > OrvGameInfo::kLastGameId) {
        Vyr::Log(Vyr::LOG_WARNING, "Pedestals: ignored product with id %d on %s", entry.gameId, name.c_str());
        continue;
      }
      // Tested after the filters above, so skipped entries don't use up a logo place.
      if (counted == kMaxLogos) {
        Vyr::Log(Vyr::LOG_WARNING, "Pedestals: %s shows its first %d products only", name.c_str(), kMaxLogos);
        break;
      }
      if (counted++ == 0) firstId = entry.gameId;
      if (entry.status == 2) pedestal->betaRibbon = true;
      // The numbers are even because a logo occupies two sprites: its picture and, right after it,
      // the glow that OrvPedestalLogo::Render draws.
      const int32_t sprite = entry.gameId == 1 ? 40 : entry.gameId == 2 ? 44 : 42;
      for (const OrvLauncherGameOption& option : entry.options) {
        anyLaunch |= option.type == OrvGameOptionLaunch;
        anyBuy |= option.type == OrvGameOptionBuy;
      }
      OrvPedestalLogo* logo = pedestal->AddLogo(sprite, Vyr::Color(entry.color), entry.name);
      const int32_t id = entry.gameId;
      // If a product id appears twice, emplace keeps the name of the first entry.
      pedestal->productNames.emplace(id, entry.name);
      if (entry.currentGame) {
        // The first entry marked as current names the pedestal and loads its state effects. With
        // several such entries the body's action comes from the last one.
        if (!named) {
          named = true;
          pedestal->codename = OrvGameInfo::GetGameName(id);
          pedestal->LoadStateEffects();
        }
        auto perform = [self, id](int32_t action, OrvPedestal* p) {
          auto* manager = self.GetAs<OrvPedestalsManager>();
          // The click is counted if the action was really carried out, for a launch and for the
          // management window alike.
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
        // A subtitle makes the logo's left-click hint use the "_param" text that names the option.
        // A plain launch keeps the hint without a name.
        if (option->type != OrvGameOptionLaunch) logo->subtitle = option->name;
      }
      std::vector<OrvLauncherGameOption> others;
      // Without a default option the iterator is at the end, so every option lands in the list:
      // two options with no default give no left click and a right-click window offering both.
      for (auto o = entry.options.begin(); o != entry.options.end(); ++o)
        if (o != option) others.push_back(*o);
      if (!others.empty())
        logo->secondary = [self, name = entry.name, others = std::move(others), id](OrvPedestal* p) {
          if (auto* manager = self.GetAs<OrvPedestalsManager>()) manager->OpenProductOptions(name, others, id, p);
        };
    }
    // None of the record's products was accepted, so the slot stays empty and the running count
    // isn't raised.
    if (counted == 0) continue;
    // No current game here: the first accepted product gives the codename.
    if (!named) {
      pedestal->codename = OrvGameInfo::GetGameName(firstId);
      pedestal->LoadStateEffects();
    }
    // Looks at the options of all accepted products together. One launch option keeps the normal
    // look; otherwise a buy option selects the alternative book, and with neither the pedestal is
    // dimmed to 0.6.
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
  // The width alone sets the scale, and the spare or missing height is split evenly, plus 4 units.
  // For a 1920 x 1080 layout, a 2560 x 1600 screen gives a scale of 1.333, a visible height of
  // 1200 and an offsetY_ of 64. A width of zero falls back to 1, which keeps the divisions
  // defined.
  scale_ = w > 0.0f ? w / kLayoutWidth : 1.0f;
  offsetX_ = 1.0f;
  offsetY_ = (h / scale_ - kLayoutHeight) / 2.0f + 4.0f;
}

Vyr::Point2D<float> OrvPedestalsManager::ToScreen(Vyr::Point2D<float> p) const {
  // The offset is in layout units and so is added before scaling. With scale 2 and offset 1, x 100
  // becomes 202, and ToLayout turns it back into 100.
  return {(p.x + offsetX_) * scale_, (p.y + offsetY_) * scale_};
}

Vyr::Point2D<float> OrvPedestalsManager::ToLayout(Vyr::Point2D<float> p) const {
  return {p.x / scale_ - offsetX_, p.y / scale_ - offsetY_};
}

int OrvPedestalsManager::Update(Vyr::VyrTime dt) {
  // Keeps the manager alive to the end of this call, even if an action started below drops the
  // last outside reference.
  Vyr::StrongRef<OrvPedestalsManager> self(this);
  // Must come before the automatic opening, which uses ToScreen to place the cursor.
  UpdateLayout();
  UpdateAutoOpen(dt);
  UpdateLaunchKey();
  return pedestals_.Update(dt);
}

void OrvPedestalsManager::UpdateLaunchKey() {
  Vyr::InputState& input = Vyr::Root::Get()->GetInputState();
  if (!input.IsKeyPressed(kKeyEnter)) return;
  OrvPedestal* own = GetOwnPedestal();
  // The key works once the pedestal has fully appeared and as long as no launch is running, so a
  // second press can't start the game again.
  if (!own || !own->shown || own->visibility < 1.0f || own->launching || !own->action) return;
  // Only the menu itself takes the key: not under a window, a dialog or the credits.
  if (OrvMainMenu* menu = OrvMainMenu::Instance(); menu && (!menu->IsMenuShown() || menu->GetDialog())) return;
  if (OrvGUILayer* layer = OrvGUILayer::Instance(); layer && !layer->Windows().Members().empty()) return;
  if (OrvFeedbackWindow::Instance()) return;
  // The action may lead to a rebuild that removes the pedestal, so it is held until the call
  // returns.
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
  // Scale before Translate makes points shift first and scale second, the same mapping as
  // ToScreen. The saved matrix is put back so that later drawing isn't affected.
  DX8::Scale(scale_, scale_);
  DX8::Translate(offsetX_, offsetY_);
  for (OrvPedestal* pedestal : Pedestals()) pedestal->Render(dt);
  DX8::SetTransform(saved);
  return 1;
}

int OrvPedestalsManager::ProcessEvent(Vyr::VyrEvent* event) {
  // Other events are passed over with 1; a handled configuration event returns 0.
  if (!event || event->kind != &OrvLauncherConfigEvent::kKind) return 1;
  // New pedestals start with shown false, so with the menu already on screen they have to be shown
  // again right after the rebuild.
  BuildPedestals();
  if (OrvMainMenu* menu = OrvMainMenu::Instance(); menu && menu->IsMenuShown()) ShowPedestals();
  return 0;
}

void OrvPedestalsManager::ShowPedestals() {
  for (OrvPedestal* pedestal : Pedestals()) {
    // A pedestal hidden for a launch stays hidden when the others are shown.
    if (pedestal->hiddenForLaunch) continue;
    pedestal->shown = true;
    pedestal->appearTimer = pedestal->appearDelay;
  }
}

void OrvPedestalsManager::UpdateAutoOpen(float dt) {
  if (autoOpenTimer <= 0.0f) return;
  // Fires once per setting of the timer: 0.01 less a step of 0.016 is below zero and goes on, and
  // the next update leaves at the first test.
  autoOpenTimer = std::max(-1.0f, autoOpenTimer - dt);
  if (autoOpenTimer > 0.0f) return;
  // The featured entrance takes precedence, and the own pedestal then isn't opened by this timer.
  if (OrvHighlightedPedestal* featured = GetFeaturedPedestal()) {
    featured->entranceStarted = true;
    return;
  }
  std::vector<OrvPedestal*> all = Pedestals();
  // A pedestal that is already open is left alone, and the automatic opening lapses without
  // another try.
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

// Returns whether something was started or opened, which the callers use to decide about counting
// the click. Action 0 launches; any other value opens the management window and is handed on as
// its mode.
bool OrvPedestalsManager::PerformProductAction(int32_t action, OrvPedestal* pedestal, int32_t id) {
  if (!pedestal) return false;
  // The launcher's own product skips this check. Others go on only when the platform manager
  // reports kind 2 or 3.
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
    // The window holds its pedestal weakly, so a rebuild while it is open isn't blocked by it. Its
    // launch requests go to the pedestal's ProcessEvent.
    window->listener = Vyr::WeakRef(pedestal);
    window->BuildButtons();
    // The configured name is preferred as the title; an id missing from the map falls back to the
    // codename.
    const auto named = pedestal->productNames.find(id);
    const std::string codename = OrvGameInfo::GetGameName(id);
    window->SetTitle("product_" + codename, named != pedestal->productNames.end() ? named->second : codename);
    window->CenterOnScreen();
    layer->InsertObject(window.Get());
    SelectFirstPadTarget(*window);
    return true;
  }
  // Products 1 and 2 share one played flag and 3 has its own. For other ids, or without a profile,
  // seen stays false and the launch asks for the intro.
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
    // Each option's id is its index, and its action is pushed in the same turn, so the two stay in
    // step as long as the window's action list starts empty.
    window->AddOption(options[i].name, static_cast<int32_t>(i));
    window->options.push_back([run = options[i].MakeAction(id)](Vyr::Object*) { run(); });
  }
  window->CenterOnScreen();
  layer->InsertObject(window.Get());
  SelectFirstPadTarget(*window);
}

// Posts the product's codename as both key and value of a single form field.
void OrvPedestalsManager::SendClickCount(const std::string& name) {
  const std::string& service = GetOrvServicesSettings().feedbackServiceUrl;
  // No address configured: the count goes nowhere.
  if (service.empty() || name.empty()) return;
  // The count leaves the machine only over HTTPS; plain HTTP is for a service on this machine.
  const bool secure = service.rfind("https://", 0) == 0;
  // Each prefix ends in a colon or slash, so a longer host name that merely begins like a local
  // one doesn't match. A local address with neither a port nor a slash is refused too.
  const bool local = service.rfind("http://127.0.0.1:", 0) == 0 || service.rfind("http://127.0.0.1/", 0) == 0 ||
                     service.rfind("http://localhost:", 0) == 0 || service.rfind("http://localhost/", 0) == 0;
  if (!secure && !local) {
    Vyr::Log(Vyr::LOG_WARNING, "Pedestals: the click counter needs an https address, nothing sent");
    return;
  }
  std::string url = service;
  // Adds the slash only where it is missing, so both ways of writing the configured address give
  // the same path.
  if (url.back() != '/') url += '/';
  // Nothing waits for the answer; a service that does not answer is given up after ten seconds.
  Vyr::Internet::Instance()->PostForm(url + kClickCountPath, {{name, name}}, 10000, nullptr);
}
