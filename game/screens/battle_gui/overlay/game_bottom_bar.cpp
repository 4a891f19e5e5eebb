/*
 * Shows the local hero in the middle of the bottom bar and up to two party members at its sides.
 * Refresh is the centre: outside battle it rebuilds the sections when they no longer fit the
 * party, then copies the heroes' values into them. ProcessEvent turns game events into refreshes,
 * effects or requests to the parents, while Update slides the bar, polls card counts and blocks
 * input under the cursor. The sections belong to a group; a parallel list of weak references ties
 * each occupied section to its hero.
 */
#include "game/screens/battle_gui/overlay/game_bottom_bar.h"

#include <algorithm>
#include <cmath>

#include "engine/core/property.h"
#include "engine/gui/events.h"
#include "engine/gui/widget.h"
#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"
#include "engine/storage/root.h"
#include "engine/text/font_manager.h"
#include "game/rules/board/battle_events.h"
#include "game/rules/board/character_dungeon_component.h"
#include "game/rules/content/character_class.h"
#include "game/rules/content/character_look.h"
#include "game/rules/content/companion_class.h"
#include "game/rules/edges/communication_events.h"
#include "game/rules/edges/screen_ids.h"
#include "game/rules/run/add_artifact_event.h"
#include "game/rules/run/char_param_event.h"
#include "game/rules/run/character_instance_base.h"
#include "game/rules/run/character_instance_companion.h"
#include "game/rules/run/character_instance_multi.h"
#include "game/rules/run/character_instance_multi_remote.h"
#include "game/rules/run/character_instance_single.h"
#include "game/rules/run/character_lobby_component.h"
#include "game/rules/run/character_variants.h"
#include "game/rules/run/remove_artifact_event.h"
#include "game/screens/battle_gui/battle/information_bar.h"
#include "game/screens/battle_gui/overlay/bottom_bar_events.h"
#include "game/screens/battle_gui/overlay/bottom_bar_section.h"
#include "game/screens/battle_gui/overlay/game_bottom_bar_section.h"
#include "game/screens/battle_gui/widgets/artifact_grid.h"
#include "game/screens/battle_gui/widgets/artifact_widgets.h"
#include "launcher/app/app.h"

namespace {

constexpr uint8_t kLocationKindSkipped = 1;

}  // namespace

void DskGameBottomBar::RegisterProperties(Vyr::CppClass* cls) {
  cls->AddGroupProperty(new Vyr::GroupProperty("Sections", DskGameBottomBar::SECTIONS,
                                               DskGameBottomBarSection::StaticClass()));
}

namespace {

bool IsBattleScreen(int32_t screen) { return screen == SCREEN_BATTLE_SINGLE || screen == SCREEN_BATTLE_MULTI; }

// Accepts a null hero, which lets callers pass an expired list entry straight in.
DskCharacterDungeonComponent* DungeonComponentOf(DskCharacterInstanceBase* character) {
  return character ? Vyr::Cast<DskCharacterDungeonComponent>(character->FindObject(
                         nullptr, DskCharacterDungeonComponent::StaticClass(), DskCharacterInstanceBase::COMPONENTS))
                   : nullptr;
}

// Needs a hero that is not null, unlike DungeonComponentOf; Refresh has checked it before calling.
DskCharacterLobbyComponent* LobbyComponentOf(DskCharacterInstanceBase* character) {
  return Vyr::Cast<DskCharacterLobbyComponent>(
      character->FindObject(nullptr, DskCharacterLobbyComponent::StaticClass(), DskCharacterInstanceBase::COMPONENTS));
}

// The hand size a peer reported when it has, else the cards in the hand pile.
int32_t HandCount(DskCharacterDungeonComponent* component) {
  // A reported count of 0 is still a report and wins over the pile.
  if (component->syncedValue) return *component->syncedValue;
  return static_cast<int32_t>(component->PileSize(0));
}

// The members of group 6 that are heroes, cut or padded with nulls to two.
std::vector<DskCharacterInstanceBase*> PartyOf(DskCharacterInstanceBase* character) {
  std::vector<Vyr::Object*> members;
  if (character) character->EnumObjects(DskCharacterInstanceBase::PARTY, members);
  std::vector<DskCharacterInstanceBase*> out;
  // A member of another class leaves a null in its place, so the members after it keep their
  // positions.
  for (Vyr::Object* member : members) out.push_back(Vyr::Cast<DskCharacterInstanceBase>(member));
  // Rebuild reads entries 0 and 1 unchecked. A party of one becomes that hero and a null, which
  // yields an empty section.
  out.resize(2, nullptr);
  return out;
}

}  // namespace

VYR_CLASS(DskGameBottomBar, Vyr::AppObject)

DskGameBottomBar::DskGameBottomBar(std::string name) : Vyr::AppObject(std::move(name)) {
  // The flags must be in place before the group is used: it updates the sections and holds the
  // references that keep them alive.
  sections_.flags = Vyr::IDynGroup::FLAG_UPDATE | Vyr::IDynGroup::FLAG_HOLDS_REFERENCES;
  SetGroupCount(1);
  SetGroup(SECTIONS, &sections_);
  texture_ = Vyr::TextureManager::FindTexture(kTexture);
  // The bar keeps its own reference, which the destructor gives back.
  if (texture_) texture_->AddRef();
  font_ = Vyr::FontManager::Get() ? Vyr::FontManager::Get()->GetFont(kFont, true) : nullptr;
}

DskGameBottomBar::~DskGameBottomBar() {
  // The sections go first, while the bar's other members are still intact.
  RemoveAllGroups(true);
  sectionList_.clear();
  character_.Reset();
  if (texture_) texture_->Release();
  if (font_) font_->Release();
  texture_ = nullptr;
  font_ = nullptr;
}

// Only stores the hero. If no section lists it yet, the next Refresh outside battle finds the
// mismatch and rebuilds.
void DskGameBottomBar::SetCharacter(DskCharacterInstanceBase* character) { character_ = character; }

DskCharacterInstanceBase* DskGameBottomBar::GetCharacter() const {
  return Vyr::Cast<DskCharacterInstanceBase>(character_.Get());
}

// Sets the direction of the slide that Update carries out; sections built later copy the flag in
// AddSection.
void DskGameBottomBar::SetShown(bool shown) {
  shown_ = shown;
  for (DskGameBottomBarSection* section : sections_.Members()) section->shown = shown;
}

// Lays out the three sections from scratch. It empties only the list, so the caller must have
// cleared the group first or the old sections would remain beside the new ones.
void DskGameBottomBar::Rebuild() {
  sectionList_.clear();
  const Vyr::Point2D<float> screen = DskInformationBar::GetScreenSize();
  const float local = std::round(screen.x * kLocalShare);
  // If the local share came to 500 on a screen 1000 wide, each side would be 250. The middle
  // section would then run from 252 to 748, leaving a gap of 2 on both sides.
  const float side = (screen.x - local) * 0.5f;
  AddSection(GetCharacter(), false, local - 4, 1, side + 2);
  const std::vector<DskCharacterInstanceBase*> party = PartyOf(GetCharacter());
  AddSection(party[0], true, side, 0, 0);
  AddSection(party[1], true, side, 2, side + local);
}

// Builds one section and places it at the bottom of the screen. A null hero is allowed and gives
// an empty section that takes up its space.
void DskGameBottomBar::AddSection(DskCharacterInstanceBase* character, bool teammate, float width, int32_t order,
                                  float x) {
  Vyr::StrongRef<DskGameBottomBarSection> section(new DskGameBottomBarSection("Player Section"));
  section->teammate = teammate ? 1 : 0;
  section->Load(teammate ? DskGameBottomBarSection::kTeammateFile : DskGameBottomBarSection::kLocalFile);
  section->CreateHeart(teammate);
  if (auto* multi = Vyr::Cast<DskCharacterInstanceMulti>(character)) {
    section->SetName(multi->GetUsername());
  } else if (auto* companion = Vyr::Cast<DskCharacterInstanceCompanion>(character)) {
    DskCompanionClass* cls = companion->GetCompanionClass();
    section->SetName(cls ? cls->GetLocalizedName() : std::string());
  }
  section->SetCharacter(character);
  // Read after Load; only the width is replaced by the layout's.
  const float height = section->GetSize().y;
  section->SetSize({width, height});
  section->SetPosition({x, DskInformationBar::GetScreenSize().y - height, 0});
  section->SetOrder(order);
  section->shown = shown_;
  // The group takes its reference here, before the local one ends; the list below holds the
  // section only weakly.
  InsertObject(section.Get(), SECTIONS, 1);
  // An empty section is left out of the list, so refreshes, card polling and the Find methods pass
  // over it.
  if (!character) {
    section->MakeEmpty();
    return;
  }
  if (DskCharacterClass* cls = character->GetCharacterClass())
    section->SetClassIcon(Vyr::TextureManager::FindTexture(cls->GetTextureName()), cls->classIconSpriteId);
  sectionList_.push_back({Vyr::WeakRef(character), Vyr::WeakRef(section.Get())});
}

// True only if the hero and each party member have a live section and no further hero is listed. A
// missing hero counts as a mismatch.
bool DskGameBottomBar::SectionsMatchParty() {
  auto listed = [this](Vyr::Object* character) {
    return std::any_of(sectionList_.begin(), sectionList_.end(), [character](const Entry& e) {
      return e.character.Get() == character && e.section.Get() != nullptr;
    });
  };
  DskCharacterInstanceBase* character = GetCharacter();
  if (!character || !listed(character)) return false;
  std::vector<Vyr::Object*> members;
  character->EnumObjects(DskCharacterInstanceBase::PARTY, members);
  for (Vyr::Object* member : members)
    if (!listed(member)) return false;
  // Catches a member who has left: with the hero and one remaining member, three entries do not
  // match the expected two.
  return sectionList_.size() == members.size() + 1;
}

// Brings the sections up to date. The mode picks where the hit points come from, and force also
// renews the panel colour, portrait and artifacts, which otherwise stay as they are.
void DskGameBottomBar::Refresh(int32_t mode, bool force) {
  // Sections are not rebuilt during a battle. A request made then stays set and is met by the
  // first Refresh on another screen.
  if (!IsBattleScreen(screenId) && (rebuildRequested_ || !SectionsMatchParty())) {
    rebuildRequested_ = false;
    sections_.Clear(this, SECTIONS);
    Rebuild();
    // New sections have no portrait or panel colour yet, as AddSection leaves those to the forced
    // part below.
    force = true;
  }
  // In battle the current hit points are in the dungeon component, so a request for run values is
  // redirected to it.
  if (IsBattleScreen(screenId) && mode == REFRESH_RUN) mode = REFRESH_BATTLE;
  for (const Entry& entry : sectionList_) {
    auto* section = entry.section.GetAs<DskGameBottomBarSection>();
    auto* c = entry.character.GetAs<DskCharacterInstanceBase>();
    // Both references are weak, so the section or the hero may have gone since the list was built.
    if (!section) continue;
    if (!c) {
      Vyr::Log(Vyr::LOG_WARNING, "DskGameBottomBar::Refresh -> no character instance");
      continue;
    }
    bool skipValues = false;
    // On the reward screen, a hero that is neither single nor a companion keeps its shown health,
    // cards and tick if its last entered location was of the skipped kind. Gems and the forced
    // parts are still updated.
    if (screenId == SCREEN_BATTLE_REWARD && !Vyr::Cast<DskCharacterInstanceSingle>(c) &&
        !Vyr::Cast<DskCharacterInstanceCompanion>(c)) {
      const std::optional<uint8_t> last = c->GetLastEnteredLocation();
      skipValues = last && *last == kLocationKindSkipped;
    }
    if (!skipValues) {
      DskCharacterDungeonComponent* d = DungeonComponentOf(c);
      const bool multi = Vyr::Cast<DskCharacterInstanceMulti>(c) != nullptr;
      // REFRESH_BATTLE without a dungeon component takes neither branch and leaves the old values
      // standing. A mode that is neither of the two named here uses the component if there is one
      // and the run parameters if not.
      if (mode != REFRESH_RUN && d) {
        section->health = d->hitPoints;
        section->maxHealth = d->maxHitPoints;
        section->SetHealthText();
        if (multi) {
          section->SetCardCount(HandCount(d));
          // The tick has two meanings: the turn has ended when values come from the dungeon
          // component, and the player is ready when they come from the lobby component.
          section->SetTick(d->turnEnded);
        }
      } else if (mode != REFRESH_BATTLE) {
        section->health = c->GetCharParam(CP_CURRENT_HP);
        section->maxHealth = c->GetCharParam(CP_MAX_HP);
        section->SetHealthText();
        if (multi)
          if (DskCharacterLobbyComponent* lobby = LobbyComponentOf(c)) section->SetTick(lobby->IsReady());
      }
    }
    section->SetGems(c->GetCharParam(CP_GEMSTONES));
    if (force) {
      // Only marks the artifacts as out of date; nothing is rebuilt in this loop.
      if (section->artifactsEnabled) section->artifactsDirty = true;
      section->SetPanelColour(c->GetSectorColor());
      DskCharacterLook* look = c->GetLook();
      // The default texture covers two cases: a hero without a look, and a look whose texture name
      // is empty.
      const std::string avatar =
          look ? look->GetAvatarTextureName() : std::string(DskCharacterLook::kDefaultAvatarTexture);
      section->SetPortrait(
          Vyr::TextureManager::FindTexture(avatar.empty() ? DskCharacterLook::kDefaultAvatarTexture : avatar),
          look ? look->defaultAvatar : 0);
    }
  }
}

// Keeps the counts current between refreshes. Remote heroes are left to Refresh, while for a hero
// that is not a multiplayer one this poll is the only place in the bar that sets the count.
void DskGameBottomBar::PollCardCounts() {
  for (const Entry& entry : sectionList_) {
    auto* section = entry.section.GetAs<DskGameBottomBarSection>();
    auto* c = entry.character.GetAs<DskCharacterInstanceBase>();
    if (!section || !c || Vyr::Cast<DskCharacterInstanceMultiRemote>(c)) continue;
    if (DskCharacterDungeonComponent* d = DungeonComponentOf(c)) section->SetCardCount(HandCount(d));
  }
}

int DskGameBottomBar::Update(Vyr::VyrTime elapsed) {
  const float dt = static_cast<float>(elapsed);
  // The slide runs from 0 (hidden) to 1 (shown) at 2 per second, so a full move takes half a
  // second and can turn round midway.
  slide_ = std::clamp(slide_ + 2 * dt * (shown_ ? 1.0f : -1.0f), 0.0f, 1.0f);
  const float drop = (1 - slide_) * kHiddenDrop;
  const float screenHeight = DskInformationBar::GetScreenSize().y;
  // The height is worked out afresh from the screen and section size, so the drop does not add up
  // over frames. At slide 0.25 a section sits three quarters of the hidden drop below its place.
  for (DskGameBottomBarSection* section : sections_.Members())
    section->SetPosition({section->GetPosition().x, screenHeight - section->GetSize().y + drop, 0});
  cardTimer_ = std::max(cardTimer_ - dt, -1.0f);
  // Polling runs at an interval rather than on each frame, and the timer restarts from the full
  // interval.
  if (cardTimer_ <= 0) {
    PollCardCounts();
    cardTimer_ = kCardPollInterval;
  }
  const int result = DynGroupHelper::Update(elapsed);
  // Comes after the sections' own update, so the block set here cannot affect them within the same
  // pass.
  if (HitTestSections()) {
    Vyr::InputState& input = Vyr::Root::Get()->GetInputState();
    input.blocked = 1;
    input.autoUnblock = 1;
  }
  return result;
}

int DskGameBottomBar::Render(Vyr::VyrTime elapsed) {
  // The copied references keep the sections alive and the iteration valid even if drawing one
  // changes the group.
  std::vector<Vyr::StrongRef<DskGameBottomBarSection>> held(sections_.Members().begin(), sections_.Members().end());
  // Drawn from last to first, so the first member ends up on top where sections overlap.
  for (auto it = held.rbegin(); it != held.rend(); ++it) (*it)->Render(elapsed);
  return 1;
}

// Tells whether the cursor is over the bar. A bar told to hide stops catching the cursor at once,
// even while it is still sliding out.
bool DskGameBottomBar::HitTestSections() {
  if (!shown_) return false;
  Vyr::Root* root = Vyr::Root::Get();
  if (!root->IsCursorOverWindow()) return false;
  const Vyr::InputState& input = root->GetInputState();
  const float x = static_cast<float>(input.cursorX), y = static_cast<float>(input.cursorY);
  for (DskGameBottomBarSection* section : sections_.Members()) {
    Vyr::GUIRect r = section->GetRect({0, 0, 0});
    // The margin of 2 covers the gap that Rebuild leaves between neighbouring sections, so the
    // cursor does not fall through there.
    r = {r.left - 2, r.top - 2, r.right + 2, r.bottom + 2};
    if (r.Contains(x, y)) return true;
  }
  return false;
}

DskGameBottomBarSection* DskGameBottomBar::FindSection(DskCharacterInstanceBase* character) {
  // An expired entry also yields null, so without this check a null hero could match it.
  if (!character) return nullptr;
  for (const Entry& entry : sectionList_)
    if (entry.character.Get() == character) return entry.section.GetAs<DskGameBottomBarSection>();
  return nullptr;
}

DskGameBottomBarSection* DskGameBottomBar::FindSectionByComponent(DskCharacterDungeonComponent* component) {
  // Needed because DungeonComponentOf returns null for a hero without a component, and a null
  // argument would match that hero.
  if (!component) return nullptr;
  for (const Entry& entry : sectionList_)
    if (DungeonComponentOf(entry.character.GetAs<DskCharacterInstanceBase>()) == component)
      return entry.section.GetAs<DskGameBottomBarSection>();
  return nullptr;
}

// Compares player ids instead of addresses, so a different instance of the same player still finds
// the section. Anything but a multiplayer hero gives null.
DskGameBottomBarSection* DskGameBottomBar::FindSectionByPlayerId(Vyr::Object* character) {
  auto* wanted = Vyr::Cast<DskCharacterInstanceMulti>(character);
  if (!wanted) return nullptr;
  for (const Entry& entry : sectionList_) {
    auto* multi = entry.character.GetAs<DskCharacterInstanceMulti>();
    if (multi && multi->GetPlayerId() == wanted->GetPlayerId()) return entry.section.GetAs<DskGameBottomBarSection>();
  }
  return nullptr;
}

// Plays the visible reaction to a run event on its hero's section. Events of other types, and
// heroes without a section, are ignored.
void DskGameBottomBar::ShowRunEvent(Vyr::VyrEvent* event) {
  auto* pushed = static_cast<DskCharacterRunEventPushedEvent*>(event);
  auto* character = Vyr::Cast<DskCharacterInstanceBase>(pushed->sender);
  DskGameBottomBarSection* section = FindSection(character);
  if (!section || !pushed->runEvent) return;
  DskRunEvent* run = pushed->runEvent;
  if (auto* param = dynamic_cast<DskCharParamEvent*>(run)) {
    section->PlayParamEffect(*param);
  } else if (auto* added = dynamic_cast<DskAddArtifactEvent*>(run)) {
    section->OnArtifactAdded(*added);
  } else if (auto* removed = dynamic_cast<DskRemoveArtifactEvent*>(run)) {
    // Only an artifact the hero lists: the id may come from a peer.
    DskArtifactGrid* grid = section->GetArtifactGrid();
    if (section->artifactsEnabled && grid && character->FindArtifact(removed->instanceId))
      grid->StartDisappear(removed->instanceId);
  }
}

// Event kinds are told apart by the address of their marker, and each cast to a specific event
// relies on that comparison. The result is 0 only when a portrait click has been passed on as a
// request for details, and 1 otherwise.
int DskGameBottomBar::ProcessEvent(Vyr::VyrEvent* event) {
  if (!event) return 1;
  auto* e = static_cast<Vyr::Event*>(event);
  if (event->kind == &DskEventCharacterParamChanged::kKind) {
    // Asks for battle values only, so a hero without a dungeon component keeps the hit points
    // already shown.
    Refresh(REFRESH_BATTLE, false);
  } else if (event->kind == &DskCharacterRunEventPushed) {
    Refresh(REFRESH_RUN, false);
    // Has to follow the refresh, which may replace the sections; the effect would otherwise start
    // on one about to be removed.
    ShowRunEvent(event);
  } else if (event->kind == &DskLobbyComponentChanged) {
    Refresh(REFRESH_RUN, false);
  } else if (event->kind == &DskCharacterSectorColorChanged) {
    // Forced, because the panel colour is only renewed in that part of Refresh.
    Refresh(REFRESH_RUN, true);
  } else if (event->kind == &Vyr::GUIEventActivated) {
    if (e->param == DskGameBottomBarSection::ID_COMMUNICATION) {
      DskEventCommunication toggle(DskEventCommunication::TOGGLE_MENU);
      SendEventToParents(&toggle);
    } else if (e->param == DskGameBottomBarSection::ID_PORTRAIT) {
      // The sender is checked because the id alone does not prove that a section sent it. Any
      // other sender falls through to the common result.
      if (auto* section = Vyr::Cast<DskGameBottomBarSection>(e->sender)) {
        DskEventOpenCharacterDetails open(section->GetCharacter());
        SendEventToParents(&open);
        return 0;
      }
    }
  } else if (event->kind == &OrvEventUISettingsChanged) {
    // Held by strong references for the same reason as in Render: a section's reaction may change
    // the group.
    std::vector<Vyr::StrongRef<DskGameBottomBarSection>> held(sections_.Members().begin(), sections_.Members().end());
    for (auto& section : held) section->ProcessEvent(event);
  } else if (event->kind == &DskEventRemoteConnectionChanged::kKind) {
    auto* changed = static_cast<DskEventRemoteConnectionChanged*>(event);
    // Looked up by player id, as the sender need not be the very instance the bar lists. A player
    // without a section is ignored.
    if (DskGameBottomBarSection* section = FindSectionByPlayerId(changed->sender))
      section->connected = changed->connected != 0;
  } else if (event->kind == &DskEventRemoteConnectionState::kKind) {
    auto* state = static_cast<DskEventRemoteConnectionState*>(event);
    if (DskGameBottomBarSection* section = FindSectionByPlayerId(state->sender))
      section->connectionState = state->state;
  }
  return 1;
}
