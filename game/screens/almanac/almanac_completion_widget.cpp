/*
 * Counts how much of each kind of content is unlocked and writes the results as "unlocked/total"
 * rows. CountAll gathers a DskAlmanacCompletion through the static counters, and Fill puts it on
 * the widget with a title and portraits. A null hero class selects the combined view, which has
 * three rows more than the view of a single class. The counters touch no widget state, so counting
 * can be done apart from display. A counter whose manager does not exist returns an empty count.
 */
#include "game/screens/almanac/almanac_completion_widget.h"

#include <cstdint>
#include <cstdio>
#include <map>
#include <utility>
#include <vector>

#include "engine/core/class_registry.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/gui/gui_widget.h"
#include "engine/storage/root.h"
#include "engine/storage/string_table.h"
#include "engine/storage/text_utils.h"
#include "game/rules/content/artifact_class.h"
#include "game/rules/content/artifact_instance.h"
#include "game/rules/content/artifact_manager.h"
#include "game/rules/content/card_manager.h"
#include "game/rules/content/character_class.h"
#include "game/rules/content/character_look.h"
#include "game/rules/content/character_look_manager.h"
#include "game/rules/content/character_manager.h"
#include "game/rules/content/companion_class.h"
#include "game/rules/content/companion_floor_config.h"
#include "game/rules/content/companion_manager.h"
#include "game/rules/content/emoticon_class.h"
#include "game/rules/content/emoticon_manager.h"
#include "game/rules/content/monster_class.h"
#include "game/rules/content/monster_manager.h"
#include "game/rules/content/voiceline_class.h"
#include "game/rules/content/voiceline_manager.h"
#include "game/rules/run/unlock_data.h"
#include "game/screens/almanac/almanac_gui.h"
#include "game/screens/almanac/almanac_sections.h"
#include "game/screens/battle_gui/portrait/character_widget.h"
#include "game/screens/battle_gui/widgets/artifact_grid.h"
#include "game/screens/battle_gui/widgets/artifact_widget.h"
#include "game/screens/battle_gui/widgets/artifact_widgets.h"
#include "game/screens/battle_gui/widgets/gui_frame.h"
#include "game/screens/battle_gui/widgets/paper_widget.h"
#include "game/screens/common/gui_helpers.h"
#include "game/screens/common/scrollable_widget_base.h"
#include "game/screens/common/scrollable_widget_list.h"
#include "game/screens/core/duskvane_game.h"
#include "launcher/achievements/avatar_manager.h"
#include "launcher/gui/gui_utils.h"
#include "launcher/gui/localized_text.h"
#include "launcher/gui/widget_grid.h"
#include "launcher/gui/widget_list.h"

using namespace DskAlmanacContent;
using namespace DskAlmanacSectionsShared;

namespace {
// Takes its argument by value, so the conversion changes a private copy and never the caller's
// string.
std::string Upper(std::string text) {
  Vyr::ToUpper(text);
  return text;
}

// A class filter: everything without a hero class, else only what names it.
bool InClass(const std::string& field, const DskCharacterClass* heroClass) {
  // The short circuit also keeps a null class from reaching BelongsTo.
  return !heroClass || BelongsTo(field, heroClass);
}
}  // namespace

VYR_CLASS(DskAlmanacCompletionWidget, Vyr::GUIWidget)

DskAlmanacCompletionWidget::DskAlmanacCompletionWidget(std::string name) : Vyr::GUIWidget(std::move(name)) {}

DskAlmanacCompletionWidget::~DskAlmanacCompletionWidget() = default;

// Counts and displays in one step; when the rows are already at hand, use the other overload.
void DskAlmanacCompletionWidget::Fill(const DskCharacterClass* heroClass) { Fill(CountAll(heroClass)); }

// Does not load kFile itself, so the layout has to be in place before the call.
void DskAlmanacCompletionWidget::Fill(const DskAlmanacCompletion& rows) {
  const DskCharacterClass* heroClass = rows.heroClass;
  SetTitle(heroClass);
  SetPortraits(heroClass);
  Vyr::StrongRef<Vyr::GUIWidget> stats = Vyr::AdoptRef(GetWidgetOrCreateWidget(this, "Stats group"));
  // Captures stats by reference, which is sound because the lambda is used only inside this call.
  auto row = [&stats](const char* child, const char* pattern, Count count) {
    SetChildLabel(stats.Get(), child, FormatRow(pattern, count));
  };
  row("Cards", "almanac_card_unlocked", rows.cards);
  row("Artifacts", "almanac_artifact_unlocked", rows.artifacts);
  // CountAll leaves the companion count at its default for a single class, so the row is removed
  // instead of showing a count that was never made.
  if (heroClass)
    RemoveChild(stats.Get(), "Companions");
  else
    row("Companions", "almanac_companion_unlocked", rows.companions);
  row("Emote", "almanac_emote_unlocked", rows.emotes);
  row("Outfits", "almanac_outfit_unlocked", rows.outfits);
  row("VO", "almanac_voiceline_unlocked", rows.voicelines);
  // Avatars and monsters are counted only for the combined view too, and their rows go for the
  // same reason.
  if (heroClass) {
    RemoveChild(stats.Get(), "Avatars");
    RemoveChild(stats.Get(), "Monsters");
  } else {
    row("Avatars", "almanac_avatar_unlocked", rows.avatars);
    row("Monsters", "almanac_monster_unlocked", rows.monsters);
  }
}

DskAlmanacCompletion DskAlmanacCompletionWidget::CountAll(const DskCharacterClass* heroClass) {
  DskAlmanacCompletion rows;
  rows.heroClass = heroClass;
  rows.cards = CountCards(heroClass);
  rows.artifacts = CountArtifacts(heroClass);
  rows.emotes = CountEmotes(heroClass);
  rows.outfits = CountOutfits(heroClass);
  rows.voicelines = CountVoicelines(heroClass);
  // The class-wide rows only the combined widget shows.
  if (!heroClass) {
    rows.companions = CountCompanions();
    rows.avatars = CountAvatars();
    rows.monsters = CountMonsters();
  }
  return rows;
}

// The class title is looked up under the class name plus "_disp_name" and then upper-cased; the
// combined title is used just as the string table gives it.
void DskAlmanacCompletionWidget::SetTitle(const DskCharacterClass* heroClass) {
  SetChildLabel(this, "Title",
                heroClass ? Upper(OrvLocalizedText(heroClass->GetName() + "_disp_name"))
                          : OrvLocalizedText("general_combined_title"));
}

void DskAlmanacCompletionWidget::SetPortraits(const DskCharacterClass* heroClass) {
  // Each portrait shows the default outfit of its class, found by class name.
  auto show = [this](const char* child, const DskCharacterClass* cls) {
    Vyr::StrongRef<DskCharacterWidget> portrait = Vyr::AdoptRef(GetCharacterWidgetChild(this, child));
    portrait->SetAnimObjPath(DskGUIHelpers::GetDefaultOutfitAnimObj(cls->GetName()));
  };
  // One class uses the centre slot alone, so both side portraits are removed.
  if (heroClass) {
    show("Center anim", heroClass);
    RemoveChild(this, "Left anim");
    RemoveChild(this, "Right anim");
    return;
  }
  const std::vector<DskCharacterClass*> classes = HeroClasses();
  // Slots fill from the centre, then right, then left. With two classes the left portrait is not
  // touched, and a fourth class or later gets no portrait.
  const char* slots[] = {"Center anim", "Right anim", "Left anim"};
  for (size_t i = 0; i < classes.size() && i < 3; ++i) show(slots[i], classes[i]);
}

DskAlmanacCompletionWidget::Count DskAlmanacCompletionWidget::CountCards(const DskCharacterClass* heroClass) {
  DskCardManager* manager = DskCardManager::Instance();
  if (!manager) return {};
  // The name goes in as a pointer so that null can mean no class filter. The manager does the
  // filtering, which is why the first predicate below accepts every card.
  const std::vector<DskCardClass*> cards = manager->CollectAlmanacCards(heroClass ? &heroClass->GetName() : nullptr);
  return CountOf(
      cards, [](DskCardClass*) { return true; }, [](DskCardClass* c) { return DskUnlocks::IsCardUnlocked(c); });
}

DskAlmanacCompletionWidget::Count DskAlmanacCompletionWidget::CountArtifacts(const DskCharacterClass* heroClass) {
  DskArtifactManager* manager = DskArtifactManager::Instance();
  if (!manager) return {};
  // The first predicate decides what enters the total, the second what counts as unlocked.
  // Artifacts with an unlockExp of 0 enter neither number.
  return CountOf(
      manager->Artifacts().Members(),
      [heroClass](DskArtifactClass* a) { return a->unlockExp != 0 && InClass(a->className, heroClass); },
      [](DskArtifactClass* a) { return DskUnlocks::IsArtifactUnlocked(a); });
}

DskAlmanacCompletionWidget::Count DskAlmanacCompletionWidget::CountCompanions() {
  DskCompanionManager* manager = DskCompanionManager::Instance();
  if (!manager) return {};
  const uint64_t experience = TotalExperience();
  return CountOf(
      manager->Companions().Members(),
      [](DskCompanionClass* c) {
        // A companion whose class name resolves to nothing is left out, as it also is from the
        // class sections. One with an unlock experience of 0 is listed in its section but not
        // counted here.
        return c->GetUnlockExp() != 0 && DskCharacterManager::FindByName(c->className) != nullptr;
      },
      [experience](DskCompanionClass* c) { return IsCompanionUnlocked(c, experience); });
}

DskAlmanacCompletionWidget::Count DskAlmanacCompletionWidget::CountEmotes(const DskCharacterClass* heroClass) {
  DskEmoticonManager* manager = DskEmoticonManager::Instance();
  if (!manager) return {};
  // Rarity 0 is excluded because the cosmetics code treats such items as unlocked from the start;
  // they would raise both numbers alike. The 6 selects emotes in the unlock data, where outfits
  // use 4 and voicelines 5.
  return CountOf(
      manager->Emoticons().Members(),
      [heroClass](DskEmoticonClass* e) { return e->rarity != 0 && InClass(e->className, heroClass); },
      [](DskEmoticonClass* e) { return DskUnlocks::IsUnlocked(6, e->GetName()); });
}

DskAlmanacCompletionWidget::Count DskAlmanacCompletionWidget::CountOutfits(const DskCharacterClass* heroClass) {
  DskCharacterLookManager* manager = DskCharacterLookManager::Instance();
  if (!manager) return {};
  // Outfits leave out rarity 4 as well as rarity 0, which emotes and voicelines do not.
  return CountOf(
      manager->Looks().Members(),
      [heroClass](DskCharacterLook* l) { return l->rarity != 0 && l->rarity != 4 && InClass(l->className, heroClass); },
      [](DskCharacterLook* l) { return DskUnlocks::IsUnlocked(4, l->GetName()); });
}

DskAlmanacCompletionWidget::Count DskAlmanacCompletionWidget::CountVoicelines(const DskCharacterClass* heroClass) {
  DskVoicelineManager* manager = DskVoicelineManager::Instance();
  if (!manager) return {};
  return CountOf(
      manager->Voicelines().Members(),
      [heroClass](DskVoicelineClass* v) { return v->rarity != 0 && InClass(v->GetClassName(), heroClass); },
      [](DskVoicelineClass* v) { return DskUnlocks::IsUnlocked(5, v->GetName()); });
}

// Counted by hand because each avatar entry carries its own state, where 2 counts as unlocked, so
// there is no unlock lookup to make.
DskAlmanacCompletionWidget::Count DskAlmanacCompletionWidget::CountAvatars() {
  OrvAvatarManager* manager = OrvAvatarManager::Instance();
  if (!manager) return {};
  Count count;
  for (const OrvAvatarInfo& avatar : manager->GetGameAvatars(2)) {
    ++count.total;
    if (avatar.state == 2) ++count.unlocked;
  }
  return count;
}

// A monster counts as unlocked once its recorded kills are above zero.
DskAlmanacCompletionWidget::Count DskAlmanacCompletionWidget::CountMonsters() {
  DskMonsterManager* manager = DskMonsterManager::Instance();
  DuskvaneGame* game = DuskvaneGame::Instance();
  if (!manager) return {};
  // Without a game object the kill table is null: the total is still counted, and unlocked stays
  // at 0.
  const std::map<std::string, uint32_t>* kills = game ? &game->GetDuskvaneData().achievements.killCounts : nullptr;
  // rfind with position 0 matches only at the very start of the name, so "dev_rat" is skipped
  // while "rat_dev_" is counted.
  return CountOf(
      manager->Monsters().Members(), [](DskMonsterClass* m) { return m->GetName().rfind("dev_", 0) != 0; },
      [kills](DskMonsterClass* m) {
        if (!kills) return false;
        auto it = kills->find(m->GetName());
        // An entry holding zero kills is treated like a missing one.
        return it != kills->end() && it->second != 0;
      });
}

std::string DskAlmanacCompletionWidget::FormatRow(const char* stringName, Count count) {
  // Two 32-bit integers of at most 11 characters each, the slash and the terminator need 24 bytes,
  // so 32 is enough.
  char numbers[32];
  std::snprintf(numbers, sizeof numbers, "%d/%d", count.unlocked, count.total);
  return Vyr::FormatString(OrvLocalizedText(stringName), 1, std::string(numbers));
}
