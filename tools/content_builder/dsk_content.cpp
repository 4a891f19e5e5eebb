// The sample content of the game: a hero's own cards and the cards every hero shares, their upgrades
// (one leading into the shared group), two card icons and the English texts of all of it.
#include "tools/content_builder/dsk_content.h"
#include "tools/content_builder/dsk_influences.h"
#include "tools/content_builder/dsk_location_content.h"
#include "tools/content_builder/dsk_torment_content.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "engine/gui/gui_frame.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/render/texture.h"
#include "engine/storage/save_file.h"
#include "engine/storage/vector_file.h"
#include "engine/storage/package.h"
#include "engine/storage/basic_serializator.h"
#include "engine/storage/root.h"
#include "game/screens/battle_gui/cards/card_standard_renderers.h"
#include "game/rules/content/card_icon_class.h"
#include "game/rules/content/card_icon_manager.h"
#include "game/rules/content/card_manager.h"
#include "tools/content_builder/dsk_battle_content.h"
#include "tools/content_builder/dsk_battlefield_content.h"
#include "tools/content_builder/dsk_card_effects_content.h"
#include "tools/content_builder/dsk_card_list_content.h"
#include "tools/content_builder/dsk_combo_content.h"
#include "tools/content_builder/dsk_retire_frames.h"
#include "tools/content_builder/dsk_character_details_content.h"
#include "tools/content_builder/dsk_card_web_content.h"
#include "tools/content_builder/dsk_scrollable_content.h"
#include "tools/content_builder/dsk_card_tooltip_content.h"
#include "tools/content_builder/dsk_influences.h"
#include "tools/content_builder/dsk_interface_sounds.h"
#include "tools/content_builder/dsk_menu_frames.h"
#include "tools/content_builder/dsk_communication_items.h"
#include "tools/content_builder/dsk_coop_texts.h"
#include "tools/content_builder/dsk_input_toast_content.h"
#include "tools/content_builder/dsk_invite_texts.h"
#include "tools/content_builder/dsk_reconnection_texts.h"
#include "tools/content_builder/dsk_character_select_multi_content.h"
#include "tools/content_builder/dsk_battle_disconnect_frames.h"
#include "tools/content_builder/dsk_join_popup_frames.h"
#include "tools/content_builder/dsk_character_change_content.h"
#include "tools/content_builder/dsk_party_screen_frames.h"
#include "tools/content_builder/dsk_communication_content.h"
#include "tools/content_builder/dsk_progress_bar_frames.h"
#include "tools/content_builder/dsk_sprite_infos.h"
#include "tools/content_builder/dsk_character_details_screen_content.h"
#include "tools/content_builder/dsk_adventure_frames.h"
#include "tools/content_builder/dsk_torment_frames.h"
#include "tools/content_builder/dsk_reward_frames.h"
#include "tools/content_builder/dsk_reward_screen_content.h"
#include "tools/content_builder/dsk_torment_victory_frames.h"
#include "tools/content_builder/dsk_run_summary_content.h"
#include "tools/content_builder/dsk_unlock_content.h"
#include "tools/content_builder/dsk_game_tips.h"
#include "tools/content_builder/dsk_game_window_frames.h"
#include "tools/content_builder/dsk_options_frames.h"
#include "tools/content_builder/dsk_statistics_frames.h"
#include "tools/content_builder/dsk_statistics_layouts.h"
#include "tools/content_builder/dsk_almanac_content.h"
#include "tools/content_builder/dsk_overlay_frames.h"
#include "tools/content_builder/dsk_round_widgets.h"
#include "tools/content_builder/dsk_card_fx_content.h"
#include "tools/content_builder/dsk_cards_window_content.h"
#include "tools/content_builder/dsk_character_select_content.h"
#include "tools/content_builder/dsk_character_create_content.h"
#include "tools/content_builder/dsk_twitch_frames.h"
#include "tools/content_builder/dsk_artifact_button_content.h"
#include "tools/content_builder/dsk_influence_widget_content.h"
#include "tools/content_builder/dsk_overlay_bars_content.h"
#include "tools/content_builder/dsk_board_textures.h"
#include "tools/content_builder/dsk_bottom_bar_content.h"
#include "tools/content_builder/dsk_endless_content.h"
#include "tools/content_builder/dsk_widget_content.h"
#include "tools/content_builder/dsk_screen_textures.h"
#include "tools/content_builder/dsk_sounds.h"
#include "tools/content_builder/emw_gui_atlas.h"
#include "tools/content_builder/particle_content.h"
#include "tools/pac_packer/pac_writer.h"

namespace Vyr::Content {

namespace {

namespace fs = std::filesystem;

// One row of the card tables. Rows are filled by position, so a new field in the middle shifts the
// values of all rows; a field with a default belongs at the end.
struct SampleCard {
  const char* name;
  const char* title;
  // \1 to \5 stand for damage, block, card draw, cost and the first magic value.
  const char* description;
  uint8_t type, rarity;
  // In the order of the placeholders \1 to \5. Wick Flare has 4, 0, 0, 1, 2, so its base text
  // reads "Deal 4 damage. The wick burns on for 2 turns." A value the card has no use for is 0;
  // Cinder, which cannot be played, has cost -1.
  int16_t damage, block, draw, cost, magic;
  // Its numeric value becomes the card's sprite id, so renumbering CardArt changes the picture a
  // card points at.
  CardArt art;
  // Plain reward cards have 1, the starting strikes and shields 0.25 and their upgrades 0.5. Ember
  // Bolt and Cinder have 0.
  float weight;
  // 0 in all rows but Bonfire's, which has 100.
  uint32_t unlockExp;
  // Each tag should have a row in kIcons, which is looked up by the same word.
  std::vector<const char*> tags;
  // The name of the card this one upgrades into, or nullptr for none. It may lie in another group,
  // as Wick Flare's common_bonfire does, but it has to be a card of these tables.
  const char* upgrade;
  // The sample class's starting deck holds this many; a new hero gets them.
  uint8_t startingCards = 0;
  // Cards aimed at a single foe name kMonsterTargetType; as this is the last field, such a row
  // must also spell out startingCards, even when that is 0.
  uint8_t targetType = kHoverTargetType;
};

struct SampleGroup {
  const char* name;
  const char* heroClass;
  std::vector<SampleCard> cards;
};

// Built on the first call and shared by all callers after that, so the reference stays valid until
// the program ends. Card names must be unique across all groups, not just within one, because
// upgrades and text ids use the bare name. The starting cards add up to ten for the first class
// (5, 4 and 1) and nine for the second (5 and 4).
const std::vector<SampleGroup>& SampleGroups() {
  static const std::vector<SampleGroup> groups = {
      {kSampleHeroClass,
       kSampleHeroClass,
       {
           // The starting cards come up seldom among the rewards: a reward should change the deck.
           {"wayfarer_strike", "Lantern Strike", "Deal \\1 damage.", DskCardClass::TYPE_ATTACK, 0, 6, 0, 0, 1, 0,
            CardArt::kLanternStrike, 0.25f, 0, {}, "wayfarer_strike_honed", 5, kMonsterTargetType},
           {"wayfarer_strike_honed", "Honed Lantern Strike", "Deal \\1 damage.", DskCardClass::TYPE_ATTACK, 0, 9, 0, 0,
            1, 0, CardArt::kLanternStrikeHoned, 0.5f, 0, {}, nullptr, 0, kMonsterTargetType},
           {"wayfarer_shutter", "Shutter", "Gain \\2 block.", DskCardClass::TYPE_SKILL, 0, 0, 5, 0, 1, 0,
            CardArt::kShutter, 0.25f, 0, {}, "wayfarer_shutter_barred", 4},
           {"wayfarer_shutter_barred", "Barred Shutter", "Gain \\2 block.", DskCardClass::TYPE_SKILL, 0, 0, 8, 0, 1, 0,
            CardArt::kShutterBarred, 0.5f, 0, {}, nullptr},
           {kBoltCard, "Ember Bolt", "Hurl a bolt of fire that deals \\1 damage where it lands.",
            DskCardClass::TYPE_ATTACK, 0, 7, 0, 0, 1, 0, CardArt::kEmberBolt, 0, 0, {}, nullptr},
           {"wayfarer_wick_flare", "Wick Flare", "Deal \\1 damage. The wick burns on for \\5 turns.",
            DskCardClass::TYPE_ATTACK, 1, 4, 0, 0, 1, 2, CardArt::kWickFlare, 1, 0, {"fire"}, "common_bonfire", 1,
            kMonsterTargetType},
           // The rewards: cheap jabs to dear smashes, guards for the turns a foe winds up.
           {"wayfarer_spark_jab", "Spark Jab", "Deal \\1 damage.", DskCardClass::TYPE_ATTACK, 0, 4, 0, 0, 0, 0,
            CardArt::kSparkJab, 1, 0, {}, nullptr, 0, kMonsterTargetType},
           {"wayfarer_hook_swing", "Hook Swing", "Deal \\1 damage.", DskCardClass::TYPE_ATTACK, 0, 13, 0, 0, 2, 0,
            CardArt::kHookSwing, 1, 0, {}, nullptr, 0, kMonsterTargetType},
           {"wayfarer_sweeping_glow", "Sweeping Glow", "Deal \\1 damage to every foe.", DskCardClass::TYPE_ATTACK, 0,
            5, 0, 0, 1, 0, CardArt::kSweepingGlow, 1, 0, {}, nullptr},
           {"wayfarer_brace", "Brace", "Gain \\2 block.", DskCardClass::TYPE_SKILL, 0, 0, 12, 0, 2, 0,
            CardArt::kBrace, 1, 0, {}, nullptr},
           {"wayfarer_sidestep", "Sidestep", "Gain \\2 block. Draw \\3 card.", DskCardClass::TYPE_SKILL, 0, 0, 4, 1,
            1, 0, CardArt::kSidestep, 1, 0, {"swift"}, nullptr},
           {"wayfarer_lantern_smash", "Lantern Smash", "Deal \\1 damage.", DskCardClass::TYPE_ATTACK, 1, 24, 0, 0, 3,
            0, CardArt::kLanternSmash, 1, 0, {}, nullptr, 0, kMonsterTargetType},
           {"wayfarer_guarded_swing", "Guarded Swing", "Deal \\1 damage. Gain \\2 block.",
            DskCardClass::TYPE_ATTACK, 1, 8, 7, 0, 2, 0, CardArt::kGuardedSwing, 1, 0, {}, nullptr, 0,
            kMonsterTargetType},
           {"wayfarer_hush", "Hush", "Gain \\2 block.", DskCardClass::TYPE_SKILL, 1, 0, 4, 0, 0, 0, CardArt::kHush, 1,
            0, {}, nullptr},
           {"wayfarer_bastion", "Lamplit Bastion", "Gain \\2 block. Draw \\3 card.", DskCardClass::TYPE_SKILL, 2, 0,
            20, 1, 3, 0, CardArt::kBastion, 1, 0, {}, nullptr},
       }},
      // The second class's own deck, so that a hero made once it unlocks starts with cards and the
      // almanac shows its grid.
      {kLockedHeroClass,
       kLockedHeroClass,
       {
           {"bellwarden_toll", "Toll", "Deal \\1 damage.", DskCardClass::TYPE_ATTACK, 0, 6, 0, 0, 1, 0,
            CardArt::kToll, 0.25f, 0, {}, nullptr, 5, kMonsterTargetType},
           {"bellwarden_muffle", "Muffle", "Gain \\2 block.", DskCardClass::TYPE_SKILL, 0, 0, 5, 0, 1, 0,
            CardArt::kMuffle, 0.25f, 0, {}, nullptr, 4},
           {"bellwarden_peal", "Peal", "Deal \\1 damage to every foe.", DskCardClass::TYPE_ATTACK, 0, 5, 0, 0, 1, 0,
            CardArt::kPeal, 1, 0, {}, nullptr},
           {"bellwarden_knell", "Knell", "Deal \\1 damage.", DskCardClass::TYPE_ATTACK, 1, 14, 0, 0, 2, 0,
            CardArt::kKnell, 1, 0, {}, nullptr, 0, kMonsterTargetType},
       }},
      {"common",
       "",
       {
           {"common_quick_step", "Quick Step", "Draw \\3 cards.", DskCardClass::TYPE_SKILL, 0, 0, 0, 2, 0, 0,
            CardArt::kQuickStep, 1, 0, {"swift"}, nullptr},
           {"common_bonfire", "Bonfire", "Deal \\1 damage to every foe. Its embers kindle a Powder Keg in your discard pile.", DskCardClass::TYPE_ATTACK, 2, 7, 0,
            0, 2, 3, CardArt::kBonfire, 1, 100, {"fire"}, nullptr},
           {"common_cinder", "Cinder", "Cannot be played. It crumbles when the battle ends.",
            DskCardClass::TYPE_STATUS, 3, 0, 0, 0, -1, 0, CardArt::kCinder, 0, 0, {"fire"}, nullptr},
           {kPowderKegCard, "Powder Keg", "Plant a keg in the aimed corner. When it goes off it deals \\1 damage to every foe there.",
            DskCardClass::TYPE_ATTACK, 1, 10, 0, 0, 2, 0, CardArt::kPowderKeg, 1, 0, {"fire"}, nullptr},
           {"common_ember_ward", "Ember Ward", "Gain \\2 block.", DskCardClass::TYPE_SKILL, 1, 0, 9, 0, 1, 0,
            CardArt::kEmberWard, 1, 0, {"fire"}, nullptr},
           {"common_dawn_blaze", "Dawn Blaze", "Deal \\1 damage to every foe.", DskCardClass::TYPE_ATTACK, 2, 14, 0, 0,
            3, 0, CardArt::kDawnBlaze, 1, 0, {"fire"}, nullptr},
       }},
  };
  return groups;
}

// The card icons: a card shows the icon of each of its tags.
struct SampleIcon {
  const char* tag;
  uint32_t sprite;
};
// The sprite numbers refer to the card mark texture, which SampleIconManager sets on each icon.
constexpr SampleIcon kIcons[] = {{"fire", 1}, {"swift", 2}};

// Joins the texts of all content into the one English strings file. Content with texts of its own
// has to add its function here, or its ids never reach that file.
std::string EnglishTexts() {
  std::string text =
      "# The game's content: card kinds and the sample cards.\n"
      "card_type_attack = \"Attack\"\n"
      "card_type_skill = \"Skill\"\n"
      "card_type_influence = \"Influence\"\n"
      "card_type_status = \"Status\"\n"
      "card_rarity_summoned = \"Summoned\"\n";
  for (const SampleGroup& group : SampleGroups())
    for (const SampleCard& card : group.cards) {
      // Brace, for example, gives wayfarer_brace_title and wayfarer_brace_desc. Titles and
      // descriptions are put between the quotation marks as they are, so the tables keep double
      // quotes out of them. The placeholders go into the file as a backslash and a digit.
      text += std::string(card.name) + "_title = \"" + card.title + "\"\n";
      text += std::string(card.name) + "_desc = \"" + card.description + "\"\n";
    }
  // The pieces are joined with nothing in between, so each has to end with a line break, as
  // SampleTextLines makes sure of.
  text += DskHeroTexts();
  text += DskMonsterTexts();
  text += DskInfluenceTexts();
  text += DskMenuTexts();
  text += DskOverlayTexts();
  text += DskTutorialTexts();
  text += DskGameWindowTexts();
  text += DskOptionsTexts();
  text += DskStatisticsTexts();
  text += DskStatisticsLayoutTexts();
  text += DskAlmanacTexts();
  text += DskKeywordTexts();
  text += DskRoundWidgetTexts();
  text += DskCardsWindowTexts();
  text += DskCardListTexts();
  text += DskCharacterCreateTexts();
  text += DskTwitchWindowTexts();
  text += DskOverlayBarTexts();
  text += DskBottomBarTexts();
  text += DskCharacterSelectTexts();
  text += DskCharacterDetailsTexts();
  text += DskProgressBarTexts();
  text += DskPartyScreenTexts();
  text += DskCharacterDetailsScreenTexts();
  text += DskTormentTexts();
  text += DskTormentVictoryTexts();
  text += DskTormentFrameTexts();
  text += DskLocationTexts();
  text += DskRewardFrameTexts();
  text += DskEndlessScreenTexts();
  text += DskRewardScreenTexts();
  text += DskRunSummaryTexts();
  text += DskUnlockTexts();
  text += DskGameTipTexts();
  text += DskCoopTexts();
  text += DskInputToastTexts();
  text += DskInviteTexts();
  text += DskReconnectionTexts();
  text += DskJoinPopupTexts();
  text += DskBattleDisconnectTexts();
  text += DskCommunicationTexts();
  text += DskCommunicationItemTexts();
  text += DskOctopusTexts();
  text += DskCoopSelectTexts();
  text += DskCharacterChangeTexts();
  text += DskRetireFrameTexts();
  return text;
}

// The managers as the game reads them, filled from the tables above.
StrongRef<DskCardManager> SampleCardManager() {
  // Works in two passes: first all groups with their cards, then the upgrade links between them.
  StrongRef<DskCardManager> manager(new DskCardManager("Cards"));
  for (const SampleGroup& sample : SampleGroups()) {
    auto* group = new DskCardGroup(sample.name);
    group->className = sample.heroClass;
    manager->InsertObject(group, DskCardManager::GROUPS, 1);
    for (const SampleCard& s : sample.cards) {
      auto* card = new DskCardClass(s.name);
      card->type = s.type;
      card->rarity = s.rarity;
      // The array has to keep the order of the placeholders in the descriptions: damage, block,
      // draw, cost, magic.
      const int16_t values[5] = {s.damage, s.block, s.draw, s.cost, s.magic};
      std::copy(values, values + 5, card->values);
      card->iconTexture = 0;
      card->SetSpriteId(uint32_t(s.art));
      card->weight = s.weight;
      card->startingCards = s.startingCards;
      card->targetType = s.targetType;
      card->unlockExp = s.unlockExp;
      card->tags.insert(s.tags.begin(), s.tags.end());
      group->InsertObject(card, DskCardGroup::CARDS, 1);
    }
  }
  // A pass of its own, because an upgrade can stand later in the tables than the card that leads
  // to it. Wick Flare is in the first group and Bonfire in the last, so a lookup during the first
  // pass would come before Bonfire exists.
  for (const SampleGroup& sample : SampleGroups())
    for (const SampleCard& s : sample.cards)
      if (s.upgrade) manager->FindCardClass(s.name)->InsertObject(manager->FindCardClass(s.upgrade));
  // These helpers work on the filled manager, so they come after both passes, when all cards and
  // upgrade links are in place.
  AddSampleCardBlocks(manager.Get());
  AddPowderKegCardBlocks(manager.Get());
  AddBoltCardBlocks(manager.Get());
  AddSampleCardEffects(manager.Get());
  AddSampleRelatedCards(manager.Get());
  return manager;
}

StrongRef<DskCardIconManager> SampleIconManager() {
  StrongRef<DskCardIconManager> manager(new DskCardIconManager("Card Icons"));
  for (const SampleIcon& s : kIcons) {
    // The icon is named after the tag itself, so a tag in the card tables and its row in kIcons
    // must be spelled alike.
    auto* icon = new DskCardIconClass(s.tag);
    icon->spriteId = s.sprite;
    icon->textureOverride = kCardMarkTexture;
    manager->InsertObject(icon, 0, 1);
  }
  return manager;
}

// "Save All" writes below the working folder: the output folder while it runs, and the content
// package it mounts there is taken down again afterwards.
class InContentFolder {
 public:
  // Remembers the old folder before changing it; member initializers run before the body. If the
  // folder does not exist, current_path throws and the build ends with an exception instead of an
  // error text. The working folder belongs to the whole process, so relative paths resolve below
  // the new one for as long as this object lives.
  explicit InContentFolder(const fs::path& folder) : previous_(fs::current_path()) { fs::current_path(folder); }
  // Runs on each way out of the scope, early returns included. A package that was never mounted is
  // simply not found, and then only the folder is put back.
  ~InContentFolder() {
    Root* root = Root::Get();
    if (Object* mounted = root->FindObject("dsk", Package::StaticClass(), Root::PACKAGES))
      root->RemoveObject(mounted, Root::PACKAGES);
    fs::current_path(previous_);
  }

 private:
  fs::path previous_;
};

}  // namespace

// Creates the folders above the file and replaces a file that is already there. Returns false when
// the file cannot be opened, when fewer bytes are written than asked for, or when closing fails;
// in the last two cases a partial file can stay behind.
bool WriteFile(const fs::path& path, const std::vector<uint8_t>& bytes) {
  std::error_code ec;
  // The error code is not looked at, because a folder that could not be made shows up as a file
  // that does not open.
  fs::create_directories(path.parent_path(), ec);
  StrongRef<SaveFile> file(new SaveFile(path.string(), "wb"));
  if (!file->IsOpen()) return false;
  bool written = file->Write(bytes.data(), int(bytes.size())) == int(bytes.size());
  // Close comes first in the condition so that it also runs after a short write; the other way
  // round, && would skip it.
  return file->Close() && written;
}

// Takes the names as the game writes them, with backslashes, and turns these into slashes so that
// they become folders on any platform: textures\dsk_emoticons.tex ends up as dsk_emoticons.tex in
// the textures folder. The error is set only on failure.
bool WriteNamedFile(const fs::path& folder, const std::string& name, const std::vector<uint8_t>& bytes,
                    std::string& error) {
  std::string file = name;
  std::replace(file.begin(), file.end(), '\\', '/');
  if (WriteFile(folder / file, bytes)) return true;
  error = "cannot write " + (folder / file).string();
  return false;
}

// Takes the builder's result as a flag, so that a caller can build and write in one statement and
// the message still tells the two failures apart: "cannot build" when no bytes were made, "cannot
// write" when the disk refused them.
bool WriteBuiltFile(const fs::path& folder, const std::string& name, bool built, const std::vector<uint8_t>& bytes,
                    std::string& error) {
  if (built) return WriteNamedFile(folder, name, bytes, error);
  error = "cannot build " + name;
  return false;
}

// Each file gets a fresh vector, so no builder sees the bytes of the one before it. Stops at the
// first failure; files written by then stay on disk.
bool WriteBuiltFiles(const fs::path& folder, const std::vector<NamedFileBuilder>& files, std::string& error) {
  for (const NamedFileBuilder& file : files) {
    std::vector<uint8_t> bytes;
    const bool built = file.build(bytes);
    if (!WriteBuiltFile(folder, file.name, built, bytes, error)) return false;
  }
  return true;
}

// Puts the comment first and then one line per text, such as emo_001 = "Happy". The comment has to
// bring its own line break. The strings are copied into the result, so the pointers in texts need
// to live only until the call returns.
std::string SampleTextLines(const char* comment, std::span<const SampleString> texts) {
  std::string text = comment;
  for (const SampleString& t : texts) text += std::string(t.id) + " = \"" + t.english + "\"\n";
  return text;
}

// The label must not be null, since its first character is read: an empty label passes false for
// the flag that FrameText calls table, any other label true. The widget is returned without a
// parent, so the caller has to insert it somewhere.
GUITextWidget* ScaledLabel(const char* name, const char* label, Point3D<float> at, uint32_t colour, uint32_t flags,
                           Point2D<float> size, float scale) {
  auto* text = new GUITextWidget(name, label, label[0] != 0, nullptr, at, Color(colour), flags, size.x, size.y);
  text->SetFontScale(scale);
  return text;
}

// Unlike ScaledLabel it leaves the table flag to the caller and takes its colour from kFrameInk,
// so that texts made here share one ink.
GUITextWidget* FrameText(const std::string& name, const std::string& label, bool table, Point3D<float> at,
                         float width, float height, uint32_t flags) {
  auto* text = new GUITextWidget(name, label, table, nullptr, at, Color(kFrameInk), flags, width, height);
  text->SetFont(nullptr);
  return text;
}

// The label is set after construction, as the constructor is not given it. The font is set to null
// here as in FrameText, so neither needs a later pass of GameFonts.
GUIButton* FrameButton(const std::string& name, const std::string& label, Point3D<float> at, Point2D<float> size) {
  auto* button = new GUIButton(name, at, 0, 1.0f, true, true, size);
  button->SetLabel(label);
  button->SetFont(nullptr);
  return button;
}

// A plain widget with a place and a size, for use as the parent of other widgets; the caller
// inserts both it and its children.
GUIWidget* FrameGroup(const std::string& name, Point3D<float> at, Point2D<float> size) {
  auto* group = new GUIWidget(name, at);
  group->SetSize(size);
  return group;
}

// Puts _big in front of the extension: menu.tex with .tex becomes menu_big.tex. It cuts by length
// alone, so the name must really end with the extension, and the extension must include its dot.
std::string BigVariantName(const std::string& name, const std::string& extension) {
  return name.substr(0, name.size() - extension.size()) + "_big" + extension;
}

// Writes the tree straight to disk, where TreeBytes keeps it in memory. The root is only read from
// and stays the caller's.
bool SaveObjectTree(const fs::path& path, Object* root, std::string& error) {
  std::error_code ec;
  fs::create_directories(path.parent_path(), ec);
  StrongRef<SaveFile> file(new SaveFile(path.string(), "wb"));
  if (!file->IsOpen()) {
    error = "cannot write " + path.string();
    return false;
  }
  BasicSerializator writer(file.Get());
  const bool saved = writer.SaveHierarchy(root);
  // Close stands first so that the file is closed even when saving failed. Either failure gives
  // the same message, and a partial file can stay behind.
  if (!file->Close() || !saved) {
    error = "cannot write " + path.string();
    return false;
  }
  return true;
}

// Sets the null font on the object and on everything below it, by calling itself for each child.
// The object must not be null, and the tree must not contain a loop, or the calls would not end.
void GameFonts(Object* object) {
  // Three separate tests instead of a chain of else: the widget types may derive from one another,
  // and an object is then treated as each type it matches.
  if (auto* button = Cast<GUIButton>(object)) button->SetFont(nullptr);
  if (auto* text = Cast<GUITextWidget>(object)) text->SetFont(nullptr);
  if (auto* frame = Cast<GUIFrame>(object)) frame->SetFont(nullptr);
  // Children can hang in either group, so both are walked. The list is gathered before the calls
  // go deeper, which keeps each level's list apart from the others.
  for (VyrGroup group : {GUIWidget::WIDGETS, GUIWidget::OBJECTS}) {
    std::vector<Object*> children;
    object->EnumObjects(group, children);
    for (Object* child : children) GameFonts(child);
  }
}

// Each call makes a new Texture object for the given name, even when several sprites share the
// same texture. The sprite is returned without a parent.
GUISpriteWidget* NamedTextureSprite(const std::string& name, uint32_t id, Point3D<float> at, uint32_t colour,
                                    const char* texture) {
  auto* sprite = new GUISpriteWidget(name);
  sprite->SetTexture(new Texture(texture));
  sprite->SetSpriteId(id);
  sprite->SetPosition(at);
  sprite->SetColor(Color(colour));
  return sprite;
}

Texture* NamedGuiSheet(uint32_t spriteEnd, int size) {
  auto* sheet = new Texture(kGuiTexture);
  while (sheet->GetSpriteCount() < spriteEnd) sheet->AddSpriteEx(0, 0, size, size, size / 2, size / 2);
  return sheet;
}

// Saves the tree into memory for builders that hand over bytes, such as those WriteBuiltFiles
// runs. On failure bytes keeps its old content, so a caller must look at the result before using
// it.
bool TreeBytes(Object* root, std::vector<uint8_t>& bytes) {
  StrongRef<VectorFile> file(new VectorFile);
  if (!BasicSerializator(file.Get()).SaveHierarchy(root)) return false;
  bytes = file->Bytes();
  return true;
}

// The counterpart of TreeBytes for a frame, which goes through the frame's own Export instead of
// the serializator. Here too bytes changes only on success.
bool FrameBytes(GUIFrame* frame, std::vector<uint8_t>& bytes) {
  StrongRef<VectorFile> file(new VectorFile);
  if (!frame->Export(0, file.Get())) return false;
  bytes = file->Bytes();
  return true;
}

// Works in four stages: the memory package with its textures and effects, the text files, the
// loose files in the dsk folder, and last the records that the managers save below the working
// folder. It returns at the first failure and leaves the files of the earlier steps on disk, so
// the output is complete only when it returns true. The ttfPath is handed on to the interface
// atlas alone.
bool BuildDskContent(const std::string& outputFolder, std::string& error, const std::string& ttfPath) {
  RemoveDskBasePackage(outputFolder);
  AtlasFiles art, marks;
  if (!BuildCardArt(art, error) || !BuildCardMarks(marks, error)) return false;
  AtlasFiles cryptTiles, cryptProps, cryptBackdrop;
  if (!BuildCryptTextures(cryptTiles, cryptProps, cryptBackdrop, error)) return false;
  PacWriter pac;
  // From here on packed gathers the results of all AddEntry calls. After one has failed, && skips
  // the entries that follow, while the next textures are still built and can still return with an
  // error of their own. The failed entry itself is reported where the package is written.
  bool packed = pac.AddEntry(kCardArtTexture, art.descriptor) && pac.AddEntry(kCardArtImage, art.image) &&
                pac.AddEntry(kCardArtTable, art.spriteTable) && pac.AddEntry(kCardMarkTexture, marks.descriptor) &&
                pac.AddEntry(kCardMarkImage, marks.image) && pac.AddEntry(kCardMarkTable, marks.spriteTable);
  packed = packed && pac.AddEntry(kCryptTileTexture, cryptTiles.descriptor) &&
           pac.AddEntry(kCryptTileImage, cryptTiles.image) && pac.AddEntry(kCryptTileTable, cryptTiles.spriteTable) &&
           pac.AddEntry(kCryptPropTexture, cryptProps.descriptor) && pac.AddEntry(kCryptPropImage, cryptProps.image) &&
           pac.AddEntry(kCryptPropTable, cryptProps.spriteTable) &&
           pac.AddEntry(kCryptBackdropTexture, cryptBackdrop.descriptor) &&
           pac.AddEntry(kCryptBackdropImage, cryptBackdrop.image);
  AtlasFiles dungeonScene;
  if (!BuildDungeonSceneTexture(dungeonScene, error)) return false;
  packed = packed && pac.AddEntry(kDungeonSceneTexture, dungeonScene.descriptor) &&
           pac.AddEntry(kDungeonSceneImage, dungeonScene.image) &&
           pac.AddEntry(kDungeonSceneTable, dungeonScene.spriteTable);
  AtlasFiles paper;
  if (!BuildPaperTexture(paper, error)) return false;
  packed = packed && pac.AddEntry(kPaperTexture, paper.descriptor) && pac.AddEntry(kPaperImage, paper.image);
  AtlasFiles figures;
  if (!BuildFigureTexture(figures, error)) return false;
  packed = packed && pac.AddEntry(kFigureTexture, figures.descriptor) && pac.AddEntry(kFigureImage, figures.image) &&
           pac.AddEntry(kFigureTable, figures.spriteTable);
  AtlasFiles cardSheet;
  if (!BuildCardSheet(cardSheet, error)) return false;
  packed = packed && pac.AddEntry(CardStandardRendererBase::kSheet, cardSheet.descriptor) &&
           pac.AddEntry(kCardSheetImage, cardSheet.image) && pac.AddEntry(kCardSheetTable, cardSheet.spriteTable);
  AtlasFiles gui;
  if (!BuildGuiTexture(gui, error)) return false;
  packed = packed && pac.AddEntry(kGuiTexture, gui.descriptor) && pac.AddEntry(kGuiImage, gui.image) &&
           pac.AddEntry(kGuiTable, gui.spriteTable);
  AtlasFiles portrait;
  if (!BuildPortraitTexture(portrait, error)) return false;
  packed = packed && pac.AddEntry(kPortraitTexture, portrait.descriptor) &&
           pac.AddEntry(kPortraitImage, portrait.image) && pac.AddEntry(kPortraitTable, portrait.spriteTable);
  // These helpers are given error to fill in, so a false from one returns at once. The test of
  // packed keeps them away from a package that already lacks an entry; that case falls through to
  // the write below.
  if (packed && !AddParticleContent(pac, error)) return false;
  if (packed && !AddWidgetEffects(pac, error)) return false;
  if (packed && !AddCardEffects(pac, error)) return false;
  if (packed && !AddRoundWidgetEffects(pac, error)) return false;
  if (packed && !AddInfluenceWidgetEffects(pac, error)) return false;
  if (packed && !AddBottomBarEffects(pac, error)) return false;
  if (packed && !AddEndlessScreenEffects(pac, error)) return false;
  if (packed && !AddBoardTextures(pac, error)) return false;
  fs::path folder(outputFolder);
  fs::path pacPath = folder / (std::string(kDskMemoryPackage) + ".pac");
  // After a failed entry || skips WriteToPath, so a package with gaps never gets onto the disk.
  // Both cases end in the same message.
  if (!packed || !pac.WriteToPath(pacPath.string())) {
    error = "cannot write " + pacPath.string();
    return false;
  }
  // The texts go out byte for byte, next to the package and not inside it.
  std::string texts = EnglishTexts();
  fs::path textPath = folder / "lang_en" / kDskStrings;
  if (!WriteFile(textPath, std::vector<uint8_t>(texts.begin(), texts.end()))) {
    error = "cannot write " + textPath.string();
    return false;
  }
  // The texts a development build lays over the game's: none here, but every language load reads it.
  const std::string devTexts = "# Development texts over the game's: none in this build.\n";
  fs::path devPath = folder / "lang_en" / kDskDevStrings;
  if (!WriteFile(devPath, std::vector<uint8_t>(devTexts.begin(), devTexts.end()))) {
    error = "cannot write " + devPath.string();
    return false;
  }

  std::error_code ec;
  fs::create_directories(folder / "dsk", ec);
  // The error code is tested and not the return value, because create_directories also returns
  // false when the folder is already there, as it is on a second build.
  if (ec) {
    error = "cannot create " + (folder / "dsk").string();
    return false;
  }
  std::vector<uint8_t> crackle;
  if (!BuildTone({1.5f, 110, 95, 0.3f, 1.2f}, crackle, error)) return false;
  // The sounds folder need not exist yet; WriteFile creates it.
  fs::path soundPath = folder / "dsk" / "sounds" / "crypt_brazier.ogg";
  if (!WriteFile(soundPath, crackle)) {
    error = "cannot write " + soundPath.string();
    return false;
  }
  // The drawer's atlas and paper lie in the folder package the loader mounts first: the controller
  // glyphs read the atlas before the memory package is mounted.
  AtlasFiles emwGui, paperTreat;
  // Both textures are built before either is written, so a failure in the second one leaves no
  // half pair behind.
  if (!BuildEmwGuiAtlas(emwGui, error, ttfPath) || !BuildPaperTreatTexture(paperTreat, error)) return false;
  const fs::path dskFolder = folder / "dsk";
  if (!WriteNamedFile(dskFolder, kEmwGuiTexture, emwGui.descriptor, error) ||
      !WriteNamedFile(dskFolder, kEmwGuiImage, emwGui.image, error) ||
      !WriteNamedFile(dskFolder, kEmwGuiTable, emwGui.spriteTable, error) ||
      !WriteNamedFile(dskFolder, kPaperTreatTexture, paperTreat.descriptor, error) ||
      !WriteNamedFile(dskFolder, kPaperTreatImage, paperTreat.image, error))
    return false;
  // From here each builder gets the dsk folder, writes its own files and sets error. The chain
  // stops at the first one that fails, so error still holds that builder's message when the caller
  // reads it. A new builder that writes loose files belongs in this chain, before the working
  // folder changes.
  if (!BuildDskSounds((folder / "dsk").string(), error)) return false;
  if (!BuildDskInterfaceSounds((folder / "dsk").string(), error)) return false;
  if (!BuildDskMenuFrames((folder / "dsk").string(), error)) return false;
  if (!BuildDskProgressBarFrames((folder / "dsk").string(), error)) return false;
  if (!BuildDskTextIconsTexture((folder / "dsk").string(), error)) return false;
  if (!BuildDskPartyScreenFrames((folder / "dsk").string(), error)) return false;
  if (!BuildDskCharacterDetailsScreenFrames((folder / "dsk").string(), error)) return false;
  if (!BuildDskAdventureFrames((folder / "dsk").string(), error)) return false;
  if (!BuildDskRewardFrames((folder / "dsk").string(), error)) return false;
  if (!BuildDskRewardScreenContent((folder / "dsk").string(), error)) return false;
  if (!BuildDskTormentVictoryFrames((folder / "dsk").string(), error)) return false;
  if (!BuildDskRunSummaryContent((folder / "dsk").string(), error)) return false;
  if (!BuildDskUnlockContent((folder / "dsk").string(), error)) return false;
  if (!BuildDskOverlayFrames((folder / "dsk").string(), error)) return false;
  if (!BuildDskGameWindowFrames((folder / "dsk").string(), error)) return false;
  if (!BuildDskJoinPopupFrames((folder / "dsk").string(), error)) return false;
  if (!BuildDskBattleDisconnectFrames((folder / "dsk").string(), error)) return false;
  if (!BuildDskCommunicationFrames((folder / "dsk").string(), error)) return false;
  if (!BuildDskCoopSelectContent((folder / "dsk").string(), error)) return false;
  if (!BuildDskCharacterChangeContent((folder / "dsk").string(), error)) return false;
  if (!BuildDskOptionsFrames((folder / "dsk").string(), error)) return false;
  if (!BuildDskStatisticsFrames((folder / "dsk").string(), error)) return false;
  if (!BuildDskStatisticsLayouts((folder / "dsk").string(), error)) return false;
  if (!BuildDskAlmanacContent((folder / "dsk").string(), error)) return false;
  if (!BuildDskWidgetContent((folder / "dsk").string(), error)) return false;
  if (!BuildCardEffectSounds((folder / "dsk").string(), error)) return false;
  if (!BuildDskCardWebContent((folder / "dsk").string(), error)) return false;
  if (!BuildDskScrollableContent((folder / "dsk").string(), error)) return false;
  if (!BuildDskRoundWidgetContent((folder / "dsk").string(), error)) return false;
  if (!BuildDskCardsWindowContent((folder / "dsk").string(), error)) return false;
  if (!BuildDskCardListContent((folder / "dsk").string(), error)) return false;
  if (!BuildDskComboContent((folder / "dsk").string(), error)) return false;
  if (!BuildDskRetireFrames((folder / "dsk").string(), error)) return false;
  if (!BuildDskCharacterSelectContent((folder / "dsk").string(), error)) return false;
  if (!BuildDskCharacterDetailsContent((folder / "dsk").string(), error)) return false;
  if (!BuildDskCharacterCreateContent((folder / "dsk").string(), error)) return false;
  if (!BuildDskTwitchFrames((folder / "dsk").string(), error)) return false;
  if (!BuildDskArtifactButtonContent((folder / "dsk").string(), error)) return false;
  if (!BuildDskTormentFrames((folder / "dsk").string(), error)) return false;
  if (!BuildDskInfluenceWidgetContent((folder / "dsk").string(), error)) return false;
  if (!BuildDskOverlayBarContent((folder / "dsk").string(), error)) return false;
  if (!BuildDskBottomBarContent((folder / "dsk").string(), error)) return false;
  // Writes only the faces. The records that point at them are saved near the end by
  // SaveDskCommunicationItems; the order of the two does not matter for the sprite ids, as both
  // count them from the same table.
  if (!BuildDskEmoticonTexture((folder / "dsk").string(), error)) return false;
  if (!BuildDskEndlessScreenContent((folder / "dsk").string(), error)) return false;
  if (!BuildDskScreenTextures((folder / "dsk").string(), error)) return false;
  if (!BuildSampleTileset((folder / "dsk").string(), error)) return false;
  if (!BuildRunFloorTilesets((folder / "dsk").string(), error)) return false;
  if (!BuildPropHierarchies((folder / "dsk").string(), error)) return false;
  if (!BuildFigureHierarchies((folder / "dsk").string(), error)) return false;
  if (!BuildMonsterScripts((folder / "dsk").string(), error)) return false;
  if (!BuildPortraitAnimObj((folder / "dsk").string(), error)) return false;
  // Has to be a named variable: a temporary would be destroyed at the end of this line and put the
  // old folder back before anything is saved. It lives until the function returns, so the saves
  // below all run inside the content folder.
  InContentFolder inFolder(folder);
  // The manager exists only for this statement: the StrongRef is a temporary that lasts until
  // SaveAll has returned.
  if (!SampleIconManager()->SaveAll()) {
    error = "cannot save the card icons into " + (folder / "dsk").string();
    return false;
  }
  // SampleCardManager builds a new manager on each call, so what is saved here comes straight from
  // the tables and the helpers, not from records already on disk.
  if (!SampleCardManager()->SaveAll()) {
    error = "cannot save the cards into " + (folder / "dsk").string();
    return false;
  }
  // This and most of the calls below take no folder. They depend on the working folder set above
  // and must not be moved in front of it.
  if (!SaveDskInfluences(error)) return false;
  if (!SaveDskCommonEffects(error)) return false;
  if (!SaveDskHeroContent(error)) return false;
  if (!SaveDskTormentContent(error)) return false;
  if (!SaveDskLocationContent(error)) return false;
  if (!SaveDskSpriteInfos(error)) return false;
  if (!SaveDskMonsters(error)) return false;
  if (!SaveDskTutorials(error)) return false;
  if (!SaveDskOctopusVoicelines((folder / "dsk").string(), error)) return false;
  // Emotes and voicelines are saved as two managers inside this one call; if the emotes fail, the
  // voicelines are not tried.
  if (!SaveDskCommunicationItems(error)) return false;
  // Comes last, when the package, the loose files and the records are all on disk, and still
  // before inFolder puts the old working folder back.
  if (!BuildDskLoadingPackages(outputFolder, error)) return false;
  return true;
}

}  // namespace Vyr::Content
