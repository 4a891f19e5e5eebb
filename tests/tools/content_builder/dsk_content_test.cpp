// The game's sample content as the game's loader reads it: every class file on the loading layer's
// worker thread, every link resolved, every text and picture the cards name found, nothing logged
// as a warning.
#include "game/rules/content/monster_balance_floor_data.h"
#include "game/rules/content/param_objects.h"
#include "game/rules/run/torment_manager.h"
#include "game/screens/common/game_mode_option_widget.h"
#include "tools/content_builder/dsk_character_create_content.h"
#include "tools/content_builder/dsk_content.h"
#include "tools/content_builder/dsk_gui_art.h"
#include "tools/content_builder/dsk_interface_sounds.h"
#include "tools/content_builder/dsk_round_widgets.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <tuple>

#include "dungeon/gui/layers/select_screen_gui_base.h"
#include "dungeon/gui/lightning_presets.h"
#include "dungeon/gui/loader_layer.h"
#include "dungeon/gui/widgets/break_widget.h"
#include "dungeon/gui/widgets/gui_button_param.h"
#include "dungeon/gui/widgets/portal_widget.h"
#include "dungeon/objects/column_obj.h"
#include "dungeon/objects/cursed_chest.h"
#include "dungeon/objects/electric_bolt.h"
#include "dungeon/objects/stun_obj.h"
#include "dungeon/objects/visual_spark_obj.h"
#include "dungeon/scene/dungeon_base.h"
#include "dungeon/tileset/connector.h"
#include "dungeon/tileset/dungeon_builder.h"
#include "dungeon/tileset/geom_element.h"
#include "dungeon/tileset/prefab.h"
#include "dungeon/tileset/random_rule_set.h"
#include "dungeon/tileset/tile_template.h"
#include "dungeon/tileset/tileset.h"
#include "dungeon/tileset/tileset_manager.h"
#include "engine/anim/anim_obj_instance.h"
#include "engine/anim/anim_obj_manager.h"
#include "engine/anim/hier_body_part.h"
#include "engine/anim/hier_body_part_mpp_emitter.h"
#include "engine/anim/hier_element_p_effect_mp.h"
#include "engine/anim/hier_emitters.h"
#include "engine/anim/hier_hierarchy.h"
#include "engine/anim/hier_hierarchy_instance.h"
#include "engine/anim/hier_poly_group.h"
#include "engine/anim/hier_state.h"
#include "engine/anim/hierarchy_manager.h"
#include "engine/anim/sprite_component.h"
#include "engine/app/app_loader_layer.h"
#include "engine/audio/ogg_decoder.h"
#include "engine/fx/effect_manager.h"
#include "engine/fx/lightning_fx.h"
#include "engine/fx/particle_emitter.h"
#include "engine/fx/polygon_shape_emitter.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_proto_drawer.h"
#include "engine/gui/gui_scrollbar.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"
#include "engine/render/video_player2.h"
#include "engine/storage/basic_serializator.h"
#include "engine/storage/folder_package.h"
#include "engine/storage/package.h"
#include "engine/storage/resource_manager.h"
#include "engine/text/font_manager.h"
#include "game/rules/artifacts/battle_deck_add_card_operation.h"
#include "game/rules/artifacts/battle_deck_operation.h"
#include "game/rules/artifacts/battle_deck_remove_card_operation.h"
#include "game/rules/artifacts/battle_deck_replace_battle_deck_operation.h"
#include "game/rules/artifacts/battle_deck_replace_card_operation.h"
#include "game/rules/artifacts/battle_start_behaviours.h"
#include "game/rules/artifacts/cant_skip_reward_behaviour.h"
#include "game/rules/artifacts/change_card_reward_choice_behaviour.h"
#include "game/rules/artifacts/change_char_param_on_choosing_reward_behaviour.h"
#include "game/rules/artifacts/change_char_param_on_skipping_reward_behaviour.h"
#include "game/rules/artifacts/extra_gems_reward_behaviour.h"
#include "game/rules/artifacts/influence_push_behaviour.h"
#include "game/rules/artifacts/modify_battle_deck_behaviour.h"
#include "game/rules/artifacts/modify_starting_deck_behaviour.h"
#include "game/rules/artifacts/reward_behaviours.h"
#include "game/rules/artifacts/starting_deck_add_card_operation.h"
#include "game/rules/artifacts/starting_deck_operation.h"
#include "game/rules/artifacts/starting_deck_remove_card_operation.h"
#include "game/rules/artifacts/starting_deck_replace_card_operation.h"
#include "game/rules/artifacts/starting_deck_replace_starting_deck_operation.h"
#include "game/rules/artifacts/tinker_behaviour.h"
#include "game/rules/battle/monster_prepare_battle_state_base.h"
#include "game/rules/battle/player_turn_battle_state_base.h"
#include "game/rules/blocks/block_count.h"
#include "game/rules/blocks/bomb_blocks.h"
#include "game/rules/blocks/card_add_card_block.h"
#include "game/rules/blocks/damage_card_block.h"
#include "game/rules/blocks/draw_card_block.h"
#include "game/rules/blocks/lightning_card_block.h"
#include "game/rules/blocks/param_card_block.h"
#include "game/rules/blocks/plant_bomb_card_block.h"
#include "game/rules/blocks/projectile_card_block.h"
#include "game/rules/blocks/simple_fx_card_block.h"
#include "game/rules/blocks/stat_blocks.h"
#include "game/rules/board/character_dungeon_component.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/artifact_class.h"
#include "game/rules/content/artifact_manager.h"
#include "game/rules/content/card_icon.h"
#include "game/rules/content/card_icon_class.h"
#include "game/rules/content/card_icon_manager.h"
#include "game/rules/content/card_manager.h"
#include "game/rules/content/character_class.h"
#include "game/rules/content/character_look.h"
#include "game/rules/content/character_look_manager.h"
#include "game/rules/content/character_manager.h"
#include "game/rules/content/companion_class.h"
#include "game/rules/content/companion_manager.h"
#include "game/rules/content/emoticon_class.h"
#include "game/rules/content/emoticon_manager.h"
#include "game/rules/content/influence_battle_hooks.h"
#include "game/rules/content/influence_class.h"
#include "game/rules/content/influence_controller.h"
#include "game/rules/content/influence_manager.h"
#include "game/rules/content/manager_helper.h"
#include "game/rules/content/monster_class.h"
#include "game/rules/content/monster_manager.h"
#include "game/rules/content/sprite_info_manager.h"
#include "game/rules/content/voiceline_manager.h"
#include "game/rules/coop_net/multiplayer_check.h"
#include "game/rules/influences/battle_influence_controller.h"
#include "game/rules/influences/bomb_influence.h"
#include "game/rules/influences/mark_influence.h"
#include "game/rules/monsters/action_fx_light.h"
#include "game/rules/monsters/monster_action_stun.h"
#include "game/rules/monsters/monster_attack_action.h"
#include "game/rules/monsters/monster_functional_action_base.h"
#include "game/rules/monsters/monster_special_action.h"
#include "game/rules/monsters/visual_monster_obj.h"
#include "game/rules/presentation/common_effects_manager.h"
#include "game/rules/presentation/erectus_obj.h"
#include "game/rules/presentation/star_view_obj.h"
#include "game/rules/presentation/swoosh_obj.h"
#include "game/rules/presentation/vertical_arrow_obj.h"
#include "game/rules/run/add_cards_behaviour.h"
#include "game/rules/run/card_pool.h"
#include "game/rules/run/change_char_param_behaviour.h"
#include "game/rules/run/character_instance_base.h"
#include "game/rules/run/pickup_behaviours.h"
#include "game/rules/torments/change_param_torment_modifier.h"
#include "game/rules/torments/give_status_torment_modifier.h"
#include "game/rules/torments/pickup_torment_modifiers.h"
#include "game/screens/artifact_screens/location_gui.h"
#include "game/screens/battle_gui/battle/battle_error_frame.h"
#include "game/screens/battle_gui/battle/battle_gui.h"
#include "game/screens/battle_gui/battle/card_pile_widget.h"
#include "game/screens/battle_gui/battle/change_round_bar.h"
#include "game/screens/battle_gui/battle/end_turn_button.h"
#include "game/screens/battle_gui/battle/influence_bar.h"
#include "game/screens/battle_gui/battle/influence_widget.h"
#include "game/screens/battle_gui/cards/card_grid.h"
#include "game/screens/battle_gui/cards/card_standard_renderers.h"
#include "game/screens/battle_gui/cards/card_web_widget.h"
#include "game/screens/battle_gui/overlay/game_info_bar.h"
#include "game/screens/battle_gui/overlay/game_options_bar.h"
#include "game/screens/battle_gui/portrait/character_widget.h"
#include "game/screens/battle_gui/widgets/gui_frame.h"
#include "game/screens/battle_gui/widgets/message_box.h"
#include "game/screens/battle_gui/widgets/paper_widget.h"
#include "game/screens/battle_gui/widgets/tooltip_texts.h"
#include "game/screens/battle_gui/widgets/tooltips.h"
#include "game/screens/battle_gui/widgets/torment_grid.h"
#include "game/screens/battle_gui/widgets/torment_widget.h"
#include "game/screens/common/combo_widget.h"
#include "game/screens/common/contextual_tutorial_frame.h"
#include "game/screens/common/disclaimer_window.h"
#include "game/screens/common/game_mode_gui.h"
#include "game/screens/common/gui_navigator.h"
#include "game/screens/common/main_menu_gui.h"
#include "game/screens/common/main_menu_logo_widget.h"
#include "game/screens/common/pause_window.h"
#include "game/screens/common/ready_button.h"
#include "game/screens/common/retire_character_frame.h"
#include "game/screens/common/scrollable_widget_base.h"
#include "game/screens/common/scrollable_widget_card_grid.h"
#include "game/screens/common/scrollable_widget_grid.h"
#include "game/screens/common/scrollable_widget_list.h"
#include "game/screens/common/select_list_widget.h"
#include "game/screens/common/tutorial_class.h"
#include "game/screens/common/tutorial_frame.h"
#include "game/screens/common/tutorial_manager.h"
#include "game/screens/coop_screens/connection_lost_transition.h"
#include "game/screens/core/duskvane_game.h"
#include "game/screens/pad_input/controller_glyph_initializer.h"
#include "game/screens/pad_input/controller_glyphs.h"
#include "game/screens/pad_input/input_changed_notification.h"
#include "game/screens/run_screens/octopus_voiceline_manager.h"
#include "game/screens/run_screens/unlock_frame.h"
#include "launcher/achievements/avatar_button.h"
#include "launcher/achievements/avatar_widgets.h"
#include "launcher/core/mod_config.h"
#include "launcher/gui/gui_utils.h"
#include "launcher/gui/settings.h"
#include "launcher/gui/widget_grid.h"
#include "launcher/gui/widget_list.h"
#include "tests/engine/render/texture_fixture.h"
#include "tests/support/built_content.h"
#include "tests/support/scratch_folder.h"
#include "tests/tools/content_builder/built_package_fixture.h"
#include "tools/content_builder/dsk_battle_content.h"
#include "tools/content_builder/dsk_battlefield_content.h"
#include "tools/content_builder/dsk_bottom_bar_content.h"
#include "tools/content_builder/dsk_card_web_content.h"
#include "tools/content_builder/dsk_cauldron_mark_influences.h"
#include "tools/content_builder/dsk_contraption_content.h"
#include "tools/content_builder/dsk_influences.h"
#include "tools/content_builder/dsk_kill_influences.h"
#include "tools/content_builder/dsk_menu_frames.h"
#include "tools/content_builder/dsk_overlay_bars_content.h"
#include "tools/content_builder/dsk_overlay_frames.h"
#include "tools/content_builder/dsk_resource_influences.h"
#include "tools/content_builder/dsk_self_damage_influences.h"
#include "tools/content_builder/dsk_turn_rule_influences.h"
#include "tools/content_builder/emw_gui_atlas.h"
#include "tools/content_builder/particle_content.h"

namespace fs = std::filesystem;

namespace {

using Names = std::vector<std::string>;

// Gives each test a fresh copy of the built game content in a scratch folder, made the process's
// working folder, on top of the render fixture's `root`, `device` and `log`. The loaders report a
// broken link, text or picture as a log line and carry on, so a test that wants clean content
// compares `Problems()` with an empty list as well as checking the objects it read.
class DskContentTest : public TextureTest::RenderFixture {
 protected:
  void SetUp() override {
    // Saved before anything else can fail: googletest calls `TearDown` even after a fatal failure
    // in `SetUp`, and `TearDown` goes back to this folder.
    previous_ = fs::current_path();
    RenderFixture::SetUp();
    folder_ = VyrTest::MakeScratchFolder("dsk_content");
    fs::create_directories(folder_ / "lang_en");
    std::string error;
    // A fatal check in `SetUp` makes googletest skip the test's body, so no test runs on
    // half-copied content; `error` carries the copier's own message into the report.
    ASSERT_TRUE(VyrTest::CopyBuiltContent(VyrTest::BuiltContent::GAME, folder_, error)) << error;
    VyrTest::SetAProtoDrawer();
    // The program's folder is its working folder.
    fs::current_path(folder_);
    // Cleared as the last step, so lines logged while the fixture was being set up are not counted
    // as problems of the content under test.
    log->Clear();
  }
  void TearDown() override {
    // The reverse of `SetUp`: the drawers go while the render fixture they were made on still
    // stands, then the fixture, and the working folder is restored last.
    VyrTest::DropTheDrawers();
    RenderFixture::TearDown();
    fs::current_path(previous_);
  }
  // Picks the log lines marked as warnings or errors by the marks " W. " and " E. ", spaces
  // included. Whole lines are returned in log order, so a failed comparison with an empty `Names`
  // prints the messages themselves. The two marks are joined by an or, so a line holding both is
  // still listed once.
  Names Problems() const {
    Names out;
    for (const std::string& line : log->lines)
      if (line.find(" W. ") != std::string::npos || line.find(" E. ") != std::string::npos) out.push_back(line);
    return out;
  }
  // The problems whose lines name `about`.
  Names Problems(const std::string& about) const {
    Names out;
    // Filters the warnings and errors and not the raw log, so a plain information line that
    // mentions `about` does not count.
    for (const std::string& line : Problems())
      if (line.find(about) != std::string::npos) out.push_back(line);
    return out;
  }
  // The problems but those of the fonts, which the launcher's packages hold, not this content.
  Names ProblemsBesidesFonts() const {
    Names out;
    // A line is left out as soon as it holds either font mark, the debug font's file name or a
    // path through the `fonts` folder; what remains must concern this content.
    for (const std::string& line : Problems())
      if (line.find("debugfont.vyr") == std::string::npos && line.find("fonts\\") == std::string::npos)
        out.push_back(line);
    return out;
  }

  // Root of the copied content. The packages are found relative to it, and
  // `BuildingAgainGivesTheSameFiles` builds into it a second time.
  fs::path folder_;
  fs::path previous_;
};

// Queues the icons and the cards on one loader layer, waits for it, then inspects the finished
// objects: the groups, the upgrade links, the texts, the tag icons, the pictures and last the
// resource list that the loading collected.
TEST_F(DskContentTest, TheLoaderReadsEveryCardAndIconWithItsLinksTextsAndPictures) {
  ASSERT_NE(root->LoadPackage("lang_en", false, false), nullptr);
  ASSERT_NE(root->LoadPackage(Vyr::Content::kDskMemoryPackage, true, true), nullptr);
  // The string table has to be filled before the loop below asks the cards for their titles and
  // descriptions, or every text would come back as not found.
  ASSERT_GT(root->LoadStrings(Vyr::Content::kDskStrings), 0);

  Vyr::StrongRef<DskCardIconManager> icons(new DskCardIconManager("Card Icons"));
  Vyr::StrongRef<DskCardManager> cards(new DskCardManager("Cards"));
  Vyr::StrongRef<Vyr::AppLoaderLayer> layer(new Vyr::AppLoaderLayer("loader"));
  DskResourceList resources;
  DskManagerHelper::QueueLoadTasks(icons.Get(), layer.Get(), DskCardIconManager::kFolder, Vyr::VYR_GROUP_DEFAULT,
                                   &resources);
  cards->QueueLoadTasks(layer.Get(), &resources);
  layer->Start();
  // `Join` waits for the worker thread. The managers are read from this thread only after it, so
  // none of the checks below races with the loading.
  layer->Join();
  EXPECT_EQ(layer->GetDoneCount(), layer->GetTaskCount());
  // The 2 and the 25 are the icon and card counts checked again below, which makes 28 tasks with
  // the last one. A new sample card changes this sum, `cardCount` and, with a picture of its own,
  // the number of distinct sprites.
  EXPECT_EQ(layer->GetTaskCount(), 2 + 25 + 1);

  // Three groups: the sample hero's, the second class's and one every hero shares.
  std::set<std::string> classes;
  size_t cardCount = 0;
  for (DskCardGroup* group : cards->Groups().Members()) {
    classes.insert(group->className);
    cardCount += group->Cards().Size();
  }
  EXPECT_EQ(classes, (std::set<std::string>{"", Vyr::Content::kSampleHeroClass, Vyr::Content::kLockedHeroClass}));
  EXPECT_EQ(cardCount, 25u);
  EXPECT_EQ(icons->Icons().Size(), 2u);

  Vyr::Texture* art = Vyr::TextureManager::Get()->GetTexture(Vyr::Content::kCardArtTexture, false);
  // A failed lookup can show as a null pointer or as the shared null texture. Both are ruled out
  // with fatal checks because the sprite bounds in the loop are taken from this texture.
  ASSERT_NE(art, nullptr);
  ASSERT_NE(art, Vyr::Texture::PeekNullTexture());
  int upgrades = 0, acrossGroups = 0;
  std::set<uint32_t> sprites;
  for (DskCardGroup* group : cards->Groups().Members())
    for (DskCardClass* card : group->Cards().Members()) {
      SCOPED_TRACE(card->GetName());
      for (DskCardUpgradeConfig* config : card->Upgrades().Members()) {
        ++upgrades;
        DskCardClass* target = config->GetUpgradeCard();
        ASSERT_NE(target, nullptr) << "unresolved upgrade";
        // An upgrade entry carries the name of its target beside the resolved card. The two must
        // agree, or the link was resolved to some other card.
        EXPECT_EQ(config->GetName(), target->GetName());
        // Counts the upgrades that lead into another group. One of the three does, which proves
        // that links are resolved among all the groups and not just within the card's own.
        if (target->GetGroupClass() != card->GetGroupClass()) ++acrossGroups;
      }
      // The description is built with the card's own `values`, as it is shown on the card, so the
      // checks see the finished text: found, not empty and with no backslash left over from the
      // stored form.
      for (const std::string& text :
           {card->GetTitle(), card->GetDescription(card->values, false), card->GetTypeLabel()}) {
        EXPECT_EQ(text.find("String not found:"), std::string::npos) << text;
        EXPECT_EQ(text.find('\\'), std::string::npos) << text;
        EXPECT_FALSE(text.empty());
      }
      // Equal sizes mean that each tag found its icon. A tag without one makes the left side
      // smaller, while a card without tags passes as 0 against 0.
      EXPECT_EQ(icons->GetIconsOfCard(*card).size(), card->tags.size());
      // The bounds below are those of the one shared art texture, so the card must not point to a
      // different one.
      EXPECT_EQ(card->iconTexture, 0);
      EXPECT_GT(card->GetSpriteId(), 0);
      // Ids start above 0 and end below the sprite count. With the 25 different ids required at
      // the end, the art texture must hold at least 26 sprites.
      EXPECT_LT(uint32_t(card->GetSpriteId()), art->GetSpriteCount());
      sprites.insert(uint32_t(card->GetSpriteId()));
    }
  EXPECT_EQ(upgrades, 3);
  EXPECT_EQ(acrossGroups, 1);
  EXPECT_EQ(sprites.size(), 25u);  // every card has its own picture

  // The resources the content names load as the game loads them after the loader.
  std::sort(resources.begin(), resources.end());
  // Several cards may name the same file. `unique` removes equal neighbours only, so it depends on
  // the sort just before it; the sort also gives the fixed order that the literal list below is
  // written in, which a new entry must follow.
  resources.erase(std::unique(resources.begin(), resources.end()), resources.end());
  // The marks' texture, and what the cards' board effects play.
  EXPECT_EQ(resources, (Names{"ParticleEffect: effects\\card_shutter_fx.vyr", std::string("ParticleEffect: ") + Vyr::Content::kWickFlareEffect, "Sound: sound_emw\\dung_attack1.ogg",
                              "Sound: sound_emw\\hit_hard1.ogg",
                              std::string("Texture: ") + Vyr::Content::kCardMarkTexture}));
  // Rebuilds the list as the text the resource parser reads, one entry per line, and puts it into
  // a file held in memory.
  std::string listText;
  for (const std::string& line : resources) listText += line + "\n";
  Vyr::StrongRef<Vyr::VectorFile> list(new Vyr::VectorFile);
  list->Bytes().assign(listText.begin(), listText.end());
  // The parser's result is compared with the number of entries, five here, so a line that it does
  // not take up lowers the count and fails the test.
  EXPECT_EQ(Vyr::ResListParser::ParseResourceList(list.Get(), Vyr::ResourceTask::LOAD, nullptr),
            static_cast<int>(resources.size()));
  for (DskCardIconClass* icon : icons->Icons().Members()) {
    Vyr::Texture* marks = Vyr::TextureManager::Get()->GetTexture(icon->GetTexture(), false);
    ASSERT_NE(marks, nullptr);
    ASSERT_NE(marks, Vyr::Texture::PeekNullTexture());
    EXPECT_LT(icon->spriteId, marks->GetSpriteCount()) << icon->GetName();
    // An id inside the sheet can still lead to an empty cell, so the sprite must also have a
    // width.
    EXPECT_GT(marks->GetSprite(icon->spriteId).width, 0) << icon->GetName();
  }
  // Asked at the very end, so it covers the resources loaded from the list and the textures
  // fetched by this test, not just the loader's tasks.
  EXPECT_EQ(Problems(), Names{});
}

TEST_F(DskContentTest, CardTooltipsFindTheTextsOfEveryKeywordAndEveryCardTheCardsName) {
  ASSERT_NE(root->LoadPackage("dsk", false, true), nullptr);
  ASSERT_NE(root->LoadPackage("lang_en", false, false), nullptr);
  ASSERT_NE(root->LoadPackage(Vyr::Content::kDskMemoryPackage, true, true), nullptr);
  ASSERT_GT(root->LoadStrings(Vyr::Content::kDskStrings), 0);
  Vyr::StrongRef<DskCardManager> cards(new DskCardManager("Cards"));
  Vyr::StrongRef<Vyr::AppLoaderLayer> layer(new Vyr::AppLoaderLayer("loader"));
  DskResourceList resources;
  cards->QueueLoadTasks(layer.Get(), &resources);
  layer->Start();
  layer->Join();

  Vyr::StringTable& strings = root->GetStringTable();
  // Put in by hand, so its two texts are checked whatever keywords the cards yield.
  std::set<std::string> keywords{"webbed"};
  size_t named = 0;
  for (DskCardGroup* group : cards->Groups().Members())
    for (DskCardClass* card : group->Cards().Members()) {
      SCOPED_TRACE(card->GetName());
      keywords.insert(DskTooltips::CardKeywords(*card).begin(), DskTooltips::CardKeywords(*card).end());
      for (const std::string& name : DskTooltips::CardRelatedNames(*card)) {
        // A related name is plain text on the card, so it is looked up here to prove that a card
        // of that name was loaded.
        EXPECT_NE(cards->FindCardClass(name.c_str()), nullptr) << name;
        ++named;
      }
    }
  // Guards the loop above: if no card named another, its lookups would never run and the test
  // would pass without having checked anything.
  EXPECT_GT(named, 0u);
  // A set, so a keyword shared by several cards is asked once. Each keyword needs two entries, a
  // title and a description, and the failure message says which part is missing.
  for (const std::string& keyword : keywords)
    for (const char* part : {"title", "desc"})
      EXPECT_TRUE(strings.HasString(DskTooltips::KeywordText(keyword, part))) << keyword << " " << part;

  // The bonfire's tooltip shows the powder keg its embers kindle.
  DskTooltips::CardTooltipContent bonfire(cards->FindCardClass("common_bonfire"), true);
  // Fatal, as the next line reads the second entry. The keg has to come second, after the entry at
  // index 0.
  ASSERT_EQ(bonfire.cards.size(), 2u);
  EXPECT_EQ(bonfire.cards[1].first, cards->FindCardClass(Vyr::Content::kPowderKegCard));
  EXPECT_EQ(bonfire.keywords, std::set<std::string>{"fire"});
  EXPECT_EQ(Problems(), Names{});
}

TEST_F(DskContentTest, TheConnectionLostBoxFindsEveryTextItShows) {
  ASSERT_NE(root->LoadPackage("lang_en", false, false), nullptr);
  ASSERT_GT(root->LoadStrings(Vyr::Content::kDskStrings), 0);
  Vyr::StringTable& strings = root->GetStringTable();
  Vyr::StrongRef<DskMultiplayerCheck> check(new DskMultiplayerCheck("Multiplayer check"));
  // What went missing picks the description: the relay, the platform, or the internet with it.
  for (auto [noSteam, noInternet] : {std::pair{0.0f, 0.0f}, {5.0f, 0.0f}, {5.0f, 5.0f}}) {
    check->noSteamSeconds = noSteam;
    check->noInternetSeconds = noInternet;
    // Built anew for each pair of times, since the description is chosen while the box is created
    // from the state of `check`.
    Vyr::StrongRef<DskMessageBox> box(DskCreateConnectionLostBox(*check));
    // `StrongRef` holds a reference of its own, so the one that came with the created box is given
    // back here. Without this the box would outlive `box` and each turn of the loop would leave
    // one behind.
    box->Release();
    // The labels are ids into the string table and not finished texts, so the table is asked
    // whether it has them.
    for (const std::string& id :
         {box->GetLabel(), box->GetDescription()->GetLabel(), box->GetAcceptButton()->GetLabel()})
      EXPECT_TRUE(strings.HasString(id)) << id;
  }
}

// The location screen's notices of a run that cannot go on find their texts (the title is one of the
// start-up's).
TEST_F(DskContentTest, TheLocationScreensRunNoticesFindTheirTexts) {
  ASSERT_NE(root->LoadPackage("lang_en", false, false), nullptr);
  ASSERT_GT(root->LoadStrings(Vyr::Content::kDskStrings), 0);
  Vyr::StringTable& strings = root->GetStringTable();
  // The ids are taken from the screen's own constants, so the test follows when one of them is
  // renamed there.
  for (const char* id : {DskLocationGUI::kNoWayDownText, DskLocationGUI::kRunHaltedText})
    EXPECT_TRUE(strings.HasString(id)) << id;
}

TEST_F(DskContentTest, BuildingAgainGivesTheSameFiles) {
  // Reads a folder tree into a map from the path below `dir` to the file's full contents.
  // Comparing two such maps finds an added, a missing and a changed file in one step. The files
  // are opened in binary mode so that the bytes are compared as they are stored.
  auto filesBelow = [](const fs::path& dir) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(dir))
      if (entry.is_regular_file()) {
        std::ifstream in(entry.path(), std::ios::binary);
        files[fs::relative(entry.path(), dir).string()] =
            std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
      }
    return files;
  };
  // Taken before the build, which writes into this very folder over the copied files.
  auto before = filesBelow(folder_);
  std::string error;
  ASSERT_TRUE(Vyr::Content::BuildDskContent(folder_.string(), error)) << error;
  // Anything in the output that differs from run to run, such as a time, an address or an unseeded
  // random number, would show up here as a changed file.
  EXPECT_EQ(filesBelow(folder_), before);
  // The fixture made this the working folder and the packages are looked up from it, so the
  // builder has to leave it as it was.
  EXPECT_EQ(fs::current_path(), folder_);
  // This test mounts nothing itself, so a `dsk` package found now could only have been left
  // mounted by the builder. A leftover like that would let later code find files without mounting
  // the package.
  EXPECT_EQ(root->FindObject("dsk", Vyr::Package::StaticClass(), Vyr::Root::PACKAGES), nullptr);
}

// The parameters every contraption starts with, then its own.
std::vector<std::pair<std::string, std::string>> Payment(std::vector<std::pair<std::string, std::string>> own) {
  // Parameters are compared as an ordered list, so these seven come first and in this order. The
  // names are lookup keys and must match the classes letter for letter, odd spelling included.
  std::vector<std::pair<std::string, std::string>> params = {
      {"Required Screws", "ParamObjectInt"},
      {"Required Cores", "ParamObjectInt"},
      {"Required Mana", "ParamObjectInt"},
      {"Required HP", "ParamObjectInt"},
      {"Decerase counter on failed activation", "ParamObjectBool"},
      {"Remove influence on failed activation", "ParamObjectBool"},
      {"Remove resources on successful activation", "ParamObjectBool"}};
  // Appended behind the shared ones: with the single "Block amount" the result has 7 + 1 = 8
  // entries.
  params.insert(params.end(), own.begin(), own.end());
  return params;
}

// Loads the influence folder by itself, with no texts and no other managers, then compares the
// loaded classes with a table of what each should be made of.
TEST_F(DskContentTest, TheLoaderReadsEverySampleInfluenceWithoutAWarning) {
  Vyr::StrongRef<DskInfluenceManager> manager(new DskInfluenceManager("Influences"));
  Vyr::StrongRef<Vyr::AppLoaderLayer> layer(new Vyr::AppLoaderLayer("loader"));
  DskResourceList resources;
  DskManagerHelper::QueueLoadTasks(manager.Get(), layer.Get(), DskInfluenceManager::kFolder,
                                   DskInfluenceManager::INFLUENCES, &resources);
  layer->Start();
  layer->Join();
  // One task for each influence file, the same 44 as the manager's size below, so a new sample
  // influence changes both numbers.
  EXPECT_EQ(layer->GetTaskCount(), 44);
  EXPECT_EQ(layer->GetDoneCount(), layer->GetTaskCount());
  EXPECT_EQ(Problems(), Names{});

  // One row of the table: the influence's name, the class that carries out its behaviour, its
  // comma-separated tags, and its parameters as pairs of name and class, in stored order.
  struct Expected {
    const char* name;
    const char* behaviour;
    const char* tags;
    std::vector<std::pair<std::string, std::string>> params;
  };
  // An influence without a row here is still counted by the size check below, but its behaviour,
  // tags and parameters are not compared. A new one therefore needs a row as well as a higher
  // count.
  const Expected expected[] = {
      {Vyr::Content::kWickBurnInfluence,
       "DskBleedInfluence",
       "burn,dot",
       {{"Damage", "ParamObjectInt"}, {"Piercing", "ParamObjectBool"}}},
      {Vyr::Content::kPaddedShieldInfluence, "DskPaddedShieldInfluence", "block", {}},
      {Vyr::Content::kCinderStuporInfluence,
       "DskArcaneStuporInfluence",
       "curse",
       {{"Stupor card id", "ParamObjectString"}, {"Card type", "ParamObjectCardType"}}},
      // The names the battle code looks up.
      {Vyr::Content::kScrewsInfluence, "DskCountingInfluence", "resource", {}},
      {Vyr::Content::kCrystalsInfluence, "DskCountingInfluence", "resource", {}},
      {Vyr::Content::kCoresInfluence, "DskCountingInfluence", "resource", {}},
      {Vyr::Content::kSpeedUpInfluence, "DskSpeedUpMonsterActionsInfluence", "", {}},
      {"stamina", "DskStaminaInfluence", "stamina", {{"Treshold", "ParamObjectInt"}, {"Card drawn", "ParamObjectInt"}}},
      {"stamina_burst", "DskStaminaBurstInfluence", "stamina", {}},
      {"card_burst", "DskModifyCardDrawInfluence", "draw", {{"Change", "ParamObjectInt"}, {"Turns", "ParamObjectInt"}}},
      {"second_wind", "DskStaminaOnHPLoseInfluence", "stamina", {{"HP threshold", "ParamObjectInt"}}},
      {"rallying_cry",
       "DskInspireInfluence",
       "stamina",
       {{"Influence name", "ParamObjectString"}, {"Persistent", "ParamObjectBool"}}},
      {"hexed_purse",
       "DskChangeCardCostInfluence",
       "curse",
       {{"Cost addition", "ParamObjectFloat"}, {"Cost multiplier", "ParamObjectFloat"}}},
      {"echo_charm",
       "DskPlaySpecificCardMultipleInfluence",
       "charm",
       {{"Card type", "ParamObjectCardType"},
        {"Use type", "ParamObjectBool"},
        {"Card tags (comma separated)", "ParamObjectString"}}},
      {"lucky_draw",
       "DskEveryDrawCardInfluence",
       "draw",
       {{"Counter", "ParamObjectInt"}, {"Card id", "ParamObjectString"}, {"Only extra cards", "ParamObjectBool"}}},
      {"hot_coal",
       "DskHotPotatoInfluence",
       "fire",
       {{"Tracked card id", "ParamObjectString"}, {"Given card tag", "ParamObjectString"}}},
      {"damp_wick",
       "DskSuppressCardAddInfluence",
       "curse",
       {{"Card type", "ParamObjectCardType"},
        {"Use type", "ParamObjectBool"},
        {"Card tags (comma separated)", "ParamObjectString"},
        {"Blocked card type", "ParamObjectCardType"}}},
      {"frost_edge",
       "DskModifyCardDamageInfluence",
       "frost",
       {{"Persistent", "ParamObjectBool"},
        {"Additional damage", "ParamObjectInt"},
        {"Additional damage multiplier", "ParamObjectInt"},
        {"Additional damage to frozen", "ParamObjectInt"},
        {"Damage multiplier to frozen", "ParamObjectInt"},
        {"Tag filter", "ParamObjectString"}}},
      {"tiny_anchor",
       "DskTinyAnchorInfluence",
       "heal,relic",
       {{"Heal percentage", "ParamObjectInt"}, {"Threshold percentage", "ParamObjectInt"}}},
      {"warden_silence",
       "DskSinisterReverenceInfluence",
       "boss",
       {{"Turns 1 player", "ParamObjectInt"}, {"Turns 2 players", "ParamObjectInt"}, {"Turns 3 players", "ParamObjectInt"}}},
      {Vyr::Content::kSundialShardInfluence,
       "DskFlawedRubyInfluence",
       "mana,relic",
       {{"Mana change before end of N Turn", "ParamObjectInt"},
        {"Mana change after N Turn(s)", "ParamObjectInt"},
        {"N", "ParamObjectInt"}}},
      {Vyr::Content::kMossCharmInfluence, "DskKeepAndModifyBlockInfluence", "block,charm", {{"Change", "ParamObjectInt"}}},
      {Vyr::Content::kStaticPalmInfluence,
       "DskConduitAuraInfluence",
       "draw",
       {{"Any Attack", "ParamObjectBool"},
        {"Any Skill", "ParamObjectBool"},
        {"Any Influence", "ParamObjectBool"},
        {"Any Status", "ParamObjectBool"},
        {"Specific cards", "ParamObjectString"},
        {"Damage multiplier", "ParamObjectInt"},
        {"Number of monsters", "ParamObjectInt"}}},
      {Vyr::Content::kFallingSkyInfluence,
       "DskArmageddonInfluence",
       "countdown",
       {{"Damage", "ParamObjectInt"}, {"Meteor effect name", "ParamObjectString"}, {"Meteor fall time", "ParamObjectInt"}}},
      {Vyr::Content::kOpenWoundInfluence,
       "DskBleedInfluence",
       "bleed,dot",
       {{"Damage", "ParamObjectInt"}, {"Piercing", "ParamObjectBool"}}},
      {Vyr::Content::kWardenHideInfluence,
       "DskCapDamageFromCardsSingleTurnInfluence",
       "boss,cap",
       {{"Card tag for cap increase", "ParamObjectString"}, {"Increase amount channel", "ParamObjectCardChannel"}}},
      {Vyr::Content::kHuntersFangInfluence, "DskHealOnMonsterKillInfluence", "heal,relic", {}},
      {Vyr::Content::kThornCharmInfluence, "DskCounterStrikeInfluence", "charm,thorns", {{"Damage returned per stack", "ParamObjectInt"}}},
      {Vyr::Content::kBoneTallyInfluence,
       "DskHealForKillCountAfterBattleInfluence",
       "heal,relic",
       {{"Monster killed threshold", "ParamObjectInt"}, {"Non-summoned only", "ParamObjectBool"}, {"Heal multiplier", "ParamObjectInt"}}},
      {Vyr::Content::kPowderKegInfluence, "DskBombInfluence", "bomb", {{"Hierarchy path", "ParamObjectString"}}},
      {Vyr::Content::kRustingCurseInfluence,
       "DskCardAddInfluence",
       "curse",
       {{"Card class", "ParamObjectString"},
        {"Card tag", "ParamObjectString"},
        {"All players", "ParamObjectBool"},
        {"Random player", "ParamObjectBool"},
        {"Is global", "ParamObjectBool"}}},
      {Vyr::Content::kScrapHeapInfluence,
       "DskAddRandomInfluenceEachTurnInfluence",
       "relic,resource",
       {{"Influence name", "ParamObjectString"}, {"Counter min", "ParamObjectInt"}, {"Counter max", "ParamObjectInt"}}},
      {Vyr::Content::kGearPressInfluence,
       "DskModifyCardDrawContraption",
       "contraption",
       {{"Required Screws", "ParamObjectInt"},
        {"Required Cores", "ParamObjectInt"},
        {"Required Mana", "ParamObjectInt"},
        {"Required HP", "ParamObjectInt"},
        {"Decerase counter on failed activation", "ParamObjectBool"},
        {"Remove influence on failed activation", "ParamObjectBool"},
        {"Remove resources on successful activation", "ParamObjectBool"}}},
      {Vyr::Content::kCrystalBeltInfluence,
       "DskFeederBeltInfluence",
       "draw,relic",
       {{"Add to self", "ParamObjectBool"}, {"Add to others", "ParamObjectBool"}}},
      {Vyr::Content::kIdleJackInfluence,
       "DskJackInfluence",
       "relic,resource",
       {{"Screw Name", "ParamObjectString"},
        {"Screw Count", "ParamObjectInt"},
        {"Cores Name", "ParamObjectString"},
        {"Cores Count", "ParamObjectInt"}}},
      {Vyr::Content::kMortarTrowelInfluence, "DskTrowelInfluence", "block", {{"Block", "ParamObjectInt"}}},
      {Vyr::Content::kRimeInfluence, "DskFrozenInfluence", "curse", {{"Cost multiplier", "ParamObjectInt"}}},
      {Vyr::Content::kFrozenRevertInfluence, "DskFrozenRevertInvisibleInfluence", "hidden", {}},
      {Vyr::Content::kSpurTurretInfluence,
       "DskDamageMonstersWithRadiusInfluence",
       "contraption",
       Payment({{"Battle phase", "ParamObjectInfluenceTurn"},
                {"Monster count", "ParamObjectInt"},
                {"Radius type", "ParamObjectRadiusType"},
                {"Damage", "ParamObjectInt"}})},
      {Vyr::Content::kStunLanternInfluence,
       "DskStunMonstersOnTurnBeginInfluence",
       "contraption",
       Payment({{"Battle phase", "ParamObjectInfluenceTurn"},
                {"With attack intent", "ParamObjectBool"},
                {"Count", "ParamObjectInt"},
                {"Damage", "ParamObjectInt"}})},
      {Vyr::Content::kCogArmourInfluence, "DskMechatronicInfluence", "block,contraption",
       Payment({{"Block amount", "ParamObjectInt"}})},
  };
  ASSERT_EQ(manager->Influences().Size(), 44u);
  for (const Expected& e : expected) {
    SCOPED_TRACE(e.name);
    DskInfluenceClass* cls = manager->FindByName(e.name);
    ASSERT_NE(cls, nullptr);
    EXPECT_EQ(cls->GetInfluenceInstanceClassName(), e.behaviour);
    EXPECT_EQ(cls->GetTags(), e.tags);
    // The text prefix is derived from the name: `stamina` must give `inf_stamina`.
    EXPECT_EQ(cls->GetUTFPrefix(), std::string("inf_") + e.name);
    std::vector<std::pair<std::string, std::string>> params;
    // Collects names and classes but no values, so this comparison guards the shape of the
    // parameters; the values that matter are asked one by one after the loop.
    for (ParamObject* param : cls->Params().Members()) params.emplace_back(param->GetName(), param->GetClassName());
    EXPECT_EQ(params, e.params);
  }
  // The second argument is the fallback. Here and in the calls below it differs from the value
  // expected, as with the empty text here or 0 against 12 for the damage, so a parameter that is
  // missing cannot pass.
  EXPECT_EQ(
      manager->FindByName(Vyr::Content::kCinderStuporInfluence)->GetParamValue<ParamObjectString>("Stupor card id", ""),
      "common_cinder");
  // A hero's resources add up in one counter.
  for (const char* name : {Vyr::Content::kScrewsInfluence, Vyr::Content::kCrystalsInfluence, Vyr::Content::kCoresInfluence})
    EXPECT_EQ(manager->FindByName(name)->GetMultiplicity(), 1) << name;
  DskInfluenceClass* sky = manager->FindByName(Vyr::Content::kFallingSkyInfluence);
  EXPECT_EQ(sky->defaultCounter, 3);
  EXPECT_EQ(sky->GetParamValue<ParamObjectInt>("Damage", 0), 12);
  EXPECT_EQ(manager->FindByName(Vyr::Content::kSundialShardInfluence)->GetParamValue<ParamObjectInt>("N", 0), 2);
  DskInfluenceClass* hide = manager->FindByName(Vyr::Content::kWardenHideInfluence);
  EXPECT_EQ(hide->defaultCounter, 24);
  EXPECT_EQ(hide->GetParamValue<ParamObjectCardChannel>("Increase amount channel", 0), 5);
  EXPECT_TRUE(manager->FindByName(Vyr::Content::kOpenWoundInfluence)->GetParamValue<ParamObjectBool>("Piercing", false));
  EXPECT_EQ(manager->FindByName(Vyr::Content::kBoneTallyInfluence)->GetParamValue<ParamObjectInt>("Monster killed threshold", 0), 5);
  // The sample influences add nothing to the resource list; one that starts naming a sound, effect
  // or texture has to be reflected here.
  EXPECT_TRUE(resources.empty());
}

// A text of the string table that exists and is not empty.
void ExpectFound(const std::string& text) {
  // A failed lookup is recognised by this mark in the returned text, which is not empty, so the
  // check for emptiness alone would let it through.
  EXPECT_EQ(text.find("String not found:"), std::string::npos) << text;
  EXPECT_FALSE(text.empty());
}

// Loads the managers that refer to one another together: companions name cards, artifacts, looks
// and characters, and artifacts name influences. The checks after the load follow those links from
// object to object.
TEST_F(DskContentTest, TheLoaderReadsTheHeroItsLookCompanionAndArtifacts) {
  ASSERT_NE(root->LoadPackage("lang_en", false, false), nullptr);
  ASSERT_GT(root->LoadStrings(Vyr::Content::kDskStrings), 0);
  Vyr::StrongRef<DskCardManager> cards(new DskCardManager("Cards"));
  Vyr::StrongRef<DskInfluenceManager> influences(new DskInfluenceManager("Influences"));
  Vyr::StrongRef<DskCharacterManager> characters(new DskCharacterManager("Characters"));
  Vyr::StrongRef<DskCharacterLookManager> looks(new DskCharacterLookManager("Outfits"));
  Vyr::StrongRef<DskArtifactManager> artifacts(new DskArtifactManager("Artifacts"));
  Vyr::StrongRef<DskCompanionManager> companions(new DskCompanionManager("Companions"));
  Vyr::StrongRef<Vyr::AppLoaderLayer> layer(new Vyr::AppLoaderLayer("loader"));
  DskResourceList resources;
  // Artifacts name influences: those are read first, as the game reads them.
  DskManagerHelper::QueueLoadTasks(influences.Get(), layer.Get(), DskInfluenceManager::kFolder,
                                   DskInfluenceManager::INFLUENCES, &resources);
  // Pairs each manager with its folder. These four take their objects in the default group, unlike
  // the influences above, which go into a group of their own.
  const std::pair<Vyr::Object*, const char*> folders[] = {{characters.Get(), DskCharacterManager::kFolder},
                                                          {looks.Get(), DskCharacterLookManager::kFolder},
                                                          {artifacts.Get(), DskArtifactManager::kFolder},
                                                          {companions.Get(), DskCompanionManager::kFolder}};
  for (const auto& [manager, folder] : folders)
    DskManagerHelper::QueueLoadTasks(manager, layer.Get(), folder, Vyr::VYR_GROUP_DEFAULT, &resources);
  // Listing the first folder mounted the content package, which the card manager's file is read from.
  cards->QueueLoadTasks(layer.Get(), &resources);
  layer->Start();
  layer->Join();
  EXPECT_EQ(layer->GetDoneCount(), layer->GetTaskCount());

  // The sample hero and the second class, locked until a won run opens it.
  ASSERT_EQ(characters->GetCharacterClassCount(), 2u);
  // A static lookup that is not handed `characters`, so it depends on the manager created above
  // still being alive.
  DskCharacterClass* hero = DskCharacterManager::FindByName(Vyr::Content::kSampleHeroClass);
  ASSERT_NE(hero, nullptr);
  EXPECT_TRUE(hero->IsUnlockedFromStart());
  DskCharacterClass* locked = DskCharacterManager::FindByName(Vyr::Content::kLockedHeroClass);
  ASSERT_NE(locked, nullptr);
  EXPECT_FALSE(locked->IsUnlockedFromStart());
  for (DskCharacterClass* cls : {hero, locked}) {
    ExpectFound(cls->GetDisplayName());
    ExpectFound(root->GetStringTable().GetString(cls->utfPrefix + "_desc_fluff"));
    // Its own cards in its almanac grid, a starting deck among them.
    int32_t starting = 0;
    // `startingCards` is the number of copies a hero begins with, so the sum is the size of the
    // starting deck. It needs to be above zero for both classes, the locked one included.
    for (DskCardClass* card : cards->CollectGridCards(cls->GetName(), false)) starting += card->startingCards;
    EXPECT_GT(starting, 0) << cls->GetName();
  }

  // The hero's looks, one of each rarity; each has its name, the seasonal one its October.
  auto heroLooks = looks->GetLooksOfClass(Vyr::Content::kSampleHeroClass);
  // Seven looks here and seven different rarities below together mean exactly one look per rarity.
  ASSERT_EQ(heroLooks.size(), 7u);
  std::set<int> rarities;
  for (DskCharacterLook* look : heroLooks) {
    rarities.insert(look->rarity);
    // The looks differ in other things but share the hero's one board figure.
    EXPECT_EQ(look->dungHierarchy, Vyr::Content::FigureHierarchyFile(Vyr::Content::kSampleHeroClass));
    if (look->rarity == 6) {
      EXPECT_EQ(std::make_tuple(look->seasonStartMonth, look->seasonStartDay, look->seasonEndMonth, look->seasonEndDay),
                std::make_tuple(uint8_t{10}, uint8_t{1}, uint8_t{10}, uint8_t{31}));
    }
  }
  EXPECT_EQ(rarities, (std::set<int>{0, 1, 2, 3, 4, 5, 6}));
  // Covers the looks of both classes, with the id built from the look's name as
  // `outfit_<name>_name`.
  for (DskCharacterLook* look : looks->Looks().Members())
    ExpectFound(root->GetStringTable().GetString("outfit_" + look->GetName() + "_name"));
  EXPECT_EQ(looks->GetLooksOfClass(Vyr::Content::kLockedHeroClass).size(), 1u);

  DskArtifactClass* innate = DskArtifactManager::FindArtifactClass(Vyr::Content::kSampleInnateArtifact);
  DskArtifactClass* reward = DskArtifactManager::FindArtifactClass(Vyr::Content::kSampleRewardArtifact);
  ASSERT_TRUE(innate && reward);
  // The two of the hero, the two that act when gained, the six that act at the battle start, the
  // seven that change the rewards and the starting deck, the lancet, the five locations give by name
  // and the four that change the locations.
  EXPECT_EQ(artifacts->Artifacts().Size(), 27u);
  // The innate artifact is tied to the hero's class and kept hidden, while the reward is a visible
  // artifact of some other type; both still need their texts.
  EXPECT_EQ(innate->type, DskArtifactClass::TYPE_INNATE);
  EXPECT_FALSE(innate->isVisible);
  EXPECT_EQ(innate->className, Vyr::Content::kSampleHeroClass);
  EXPECT_TRUE(reward->isVisible);
  EXPECT_NE(reward->type, DskArtifactClass::TYPE_INNATE);
  for (DskArtifactClass* artifact : {innate, reward}) {
    ExpectFound(artifact->GetLocalizedName());
    ExpectFound(artifact->GetDescription());
  }

  DskCompanionClass* companion = companions->FindByName(Vyr::Content::kSampleCompanion);
  ASSERT_NE(companion, nullptr);
  EXPECT_EQ(companion->Floors().Size(), 12u);
  EXPECT_TRUE(companion->ValidateCharacters());
  EXPECT_TRUE(companion->ValidateFloorConfigs());
  // Offered to a hero of any torment level, a hero with torments included.
  EXPECT_EQ(companion->tormentRange, (Vyr::Point2D<uint16_t>{0, 99}));
  std::vector<DskCardClass*> start = companion->GetStartCards();
  EXPECT_EQ(start.size(), 4u);
  for (DskCardClass* card : start) EXPECT_EQ(card->GetGroupClass(), Vyr::Content::kSampleHeroClass);
  // Up to floor 12 the companion holds the reward artifact and up to floor 5 it holds none, so the
  // artifact has to be gained somewhere from floor 6 to floor 12.
  std::vector<DskArtifactClass*> held = companion->GetArtifactsUpToFloor(12);
  EXPECT_EQ(held, std::vector<DskArtifactClass*>{reward});
  EXPECT_TRUE(companion->GetArtifactsUpToFloor(5).empty());
  ExpectFound(companion->GetLocalizedName());
  ExpectFound(companion->GetDescription());
  // Compares pointers: the companion must refer to the very look that the manager loaded.
  EXPECT_EQ(companion->GetCharacterLook(), looks->FindByName(Vyr::Content::kSampleStarterLook));
  EXPECT_EQ(Problems(), Names{});
}

// The artifacts and torments that act when gained or taken, as the loader reads them: their
// behaviours and modifiers with the settings they were saved with, their texts, nothing logged.
TEST_F(DskContentTest, ThePickupArtifactsAndTormentsLoadWithTheirSettingsAndNoWarning) {
  ASSERT_NE(root->LoadPackage("lang_en", false, false), nullptr);
  // The torments' icons are in the interface atlas.
  ASSERT_NE(root->LoadPackage(Vyr::Content::kDskMemoryPackage, true, true), nullptr);
  ASSERT_GT(root->LoadStrings(Vyr::Content::kDskStrings), 0);
  Vyr::StrongRef<DskInfluenceManager> influences(new DskInfluenceManager("Influences"));
  Vyr::StrongRef<DskArtifactManager> artifacts(new DskArtifactManager("Artifacts"));
  Vyr::StrongRef<DskTormentManager> torments(new DskTormentManager("Torments"));
  Vyr::StrongRef<Vyr::AppLoaderLayer> layer(new Vyr::AppLoaderLayer("loader"));
  DskResourceList resources;
  // As the game does, the influences that artifacts name come first.
  DskManagerHelper::QueueLoadTasks(influences.Get(), layer.Get(), DskInfluenceManager::kFolder,
                                   DskInfluenceManager::INFLUENCES, &resources);
  DskManagerHelper::QueueLoadTasks(artifacts.Get(), layer.Get(), DskArtifactManager::kFolder, Vyr::VYR_GROUP_DEFAULT,
                                   &resources);
  DskManagerHelper::QueueLoadTasks(torments.Get(), layer.Get(), DskTormentManager::kRegularFolder,
                                   DskTormentManager::REGULAR, &resources);
  layer->Start();
  layer->Join();
  EXPECT_EQ(layer->GetDoneCount(), layer->GetTaskCount());
  // Asked before the settings are examined: a link or class that could not be read shows up as its
  // own log message first, which says more than the failed cast that would follow.
  EXPECT_EQ(Problems(), Names{});

  // Returns the single member of a group. A wrong count is reported but does not stop the test: an
  // empty group gives null and a crowded one its first member.
  auto only = [](Vyr::Object* owner, Vyr::VyrGroup group) {
    std::vector<Vyr::Object*> members;
    owner->EnumObjects(group, members);
    EXPECT_EQ(members.size(), 1u) << owner->GetName();
    return members.empty() ? nullptr : members[0];
  };
  DskArtifactClass* satchel = DskArtifactManager::FindArtifactClass(Vyr::Content::kSampleAddCardsArtifact);
  DskArtifactClass* stew = DskArtifactManager::FindArtifactClass(Vyr::Content::kSampleChangeParamArtifact);
  ASSERT_TRUE(satchel && stew);
  auto* addCards = Vyr::Cast<DskAddCardsBehaviour>(only(satchel, DskArtifactClass::BEHAVIOURS));
  ASSERT_NE(addCards, nullptr);
  EXPECT_EQ(addCards->count, 1);
  // The four flags say which card types may be picked. Only type 1 is on, so the satchel can add
  // nothing else, and the cost mode narrows the choice to the cheapest.
  EXPECT_TRUE(addCards->allowType1);
  EXPECT_FALSE(addCards->allowType0 || addCards->allowType2 || addCards->allowType3);
  EXPECT_EQ(addCards->costMode, DskCardFilter::COST_CHEAPEST);
  auto* changeParam = Vyr::Cast<DskChangeCharParamBehaviour>(only(stew, DskArtifactClass::BEHAVIOURS));
  ASSERT_NE(changeParam, nullptr);
  // The stew raises maximum health by 6; both the parameter and the amount are settings stored in
  // the file.
  EXPECT_EQ(changeParam->param, CP_MAX_HP);
  EXPECT_EQ(changeParam->change, 6);
  for (DskArtifactClass* artifact : {satchel, stew}) {
    ExpectFound(artifact->GetLocalizedName());
    ExpectFound(artifact->GetDescription());
  }

  DskTormentClass* frailty = torments->FindTormentClass("torment_frailty", true);
  DskTormentClass* kindling = torments->FindTormentClass("torment_kindling", true);
  ASSERT_TRUE(frailty && kindling);
  // The modifier has to be of this exact kind, as its settings are read through the class; it is
  // aimed at the same maximum health that the stew raises.
  auto* lower = Vyr::Cast<DskChangeParamTormentModifier>(only(frailty, DskTormentClass::MODIFIERS));
  ASSERT_NE(lower, nullptr);
  EXPECT_EQ(lower->param, CP_MAX_HP);
  auto* give = Vyr::Cast<DskGiveStatusTormentModifier>(only(kindling, DskTormentClass::MODIFIERS));
  ASSERT_NE(give, nullptr);
  // The mirror image of the satchel's filter: type 0 alone is open, and the tag "fire" is required
  // on top of that.
  EXPECT_TRUE(give->allowType0);
  EXPECT_FALSE(give->allowType1 || give->allowType2 || give->allowType3);
  EXPECT_EQ(give->requiredTags, (std::set<std::string>{"fire"}));
  for (DskTormentClass* torment : {frailty, kindling}) {
    // Both texts are looked up through the torment's own prefix, so a change of prefix has to be
    // carried into the string file.
    EXPECT_TRUE(torment->hasParam);
    ExpectFound(root->GetStringTable().GetString(torment->utfPrefix + "_name"));
    ExpectFound(root->GetStringTable().GetString(torment->utfPrefix + "_desc"));
  }
}

// Read in the game's order (influences, cards, then artifacts), every battle-start artifact finds
// the classes its behaviours name.
TEST_F(DskContentTest, TheBattleStartArtifactsLoadWithTheClassesTheyNameWithoutAWarning) {
  ASSERT_NE(root->LoadPackage("lang_en", false, false), nullptr);
  ASSERT_GT(root->LoadStrings(Vyr::Content::kDskStrings), 0);
  Vyr::StrongRef<DskInfluenceManager> influences(new DskInfluenceManager("Influences"));
  Vyr::StrongRef<DskCardManager> cards(new DskCardManager("Cards"));
  Vyr::StrongRef<DskArtifactManager> artifacts(new DskArtifactManager("Artifacts"));
  Vyr::StrongRef<Vyr::AppLoaderLayer> layer(new Vyr::AppLoaderLayer("loader"));
  DskResourceList resources;
  // The layer takes the tasks in the order they are queued here. An artifact's record is resolved
  // against the classes already loaded, so influences and cards must be queued ahead of the
  // artifacts.
  DskManagerHelper::QueueLoadTasks(influences.Get(), layer.Get(), DskInfluenceManager::kFolder,
                                   DskInfluenceManager::INFLUENCES, &resources);
  cards->QueueLoadTasks(layer.Get(), &resources);
  DskManagerHelper::QueueLoadTasks(artifacts.Get(), layer.Get(), DskArtifactManager::kFolder, Vyr::VYR_GROUP_DEFAULT,
                                   &resources);
  layer->Start();
  layer->Join();
  EXPECT_EQ(layer->GetDoneCount(), layer->GetTaskCount());
  EXPECT_EQ(Problems(), Names{});

  // Returns null for an unknown artifact or one without exactly one behaviour, and leaves it to
  // the caller's check after the cast to fail. On success it has also checked the artifact's name
  // and description.
  auto only = [](const char* artifactName) -> DskArtifactBehaviour* {
    DskArtifactClass* artifact = DskArtifactManager::FindArtifactClass(artifactName);
    if (!artifact || artifact->Behaviours().Size() != 1) return nullptr;
    ExpectFound(artifact->GetLocalizedName());
    ExpectFound(artifact->GetDescription());
    return artifact->Behaviours().Members().front();
  };
  // Goes one level further down, from the artifact through its deck behaviour to that behaviour's
  // single operation. Any other shape, such as a different behaviour or two operations, ends in
  // null.
  auto operation = [&](const char* artifactName) -> DskBattleDeckOperation* {
    auto* deck = Vyr::Cast<DskModifyBattleDeckBehaviour>(only(artifactName));
    return deck && deck->Operations().Size() == 1 ? deck->Operations().Members().front() : nullptr;
  };
  // An unresolved card turns into the word "none", so the comparisons below fail with a readable
  // name where a null pointer would be dereferenced.
  auto name = [](DskCardClass* card) { return card ? card->GetName() : std::string("none"); };

  auto* push = Vyr::Cast<DskInfluencePushBehaviour>(only(Vyr::Content::kSampleInfluenceArtifact));
  ASSERT_NE(push, nullptr);
  ASSERT_EQ(push->Influences().Size(), 1u);
  // The same object that the influence manager holds, which proves that the stored name was
  // resolved against the influences loaded first.
  EXPECT_EQ(push->Influences().Members().front(), influences->FindByName(Vyr::Content::kPaddedShieldInfluence));
  // With the override on, the artifact's own counter of 2 applies in place of the influence's
  // default.
  EXPECT_TRUE(push->overrideDefaultCounter);
  EXPECT_EQ(push->counter, 2);
  EXPECT_TRUE(push->Validate());
  EXPECT_NE(Vyr::Cast<DskTinkerBehaviour>(only(Vyr::Content::kSampleTinkerArtifact)), nullptr);
  // A trinket needs the card it is made from: no drop or offer (types 1 to 3) hands one out bare.
  for (const char* tinkered : {Vyr::Content::kSampleTinkerArtifact, Vyr::Content::kSampleLocationTinkerArtifact}) {
    ASSERT_NE(DskArtifactManager::FindArtifactClass(tinkered), nullptr) << tinkered;
    // The class is looked up twice so that the fatal check for null comes before the type is read.
    EXPECT_EQ(DskArtifactManager::FindArtifactClass(tinkered)->type, 4) << tinkered;
  }
  // Nor does one hand out the orders that leave a battle three cards.
  ASSERT_NE(DskArtifactManager::FindArtifactClass(Vyr::Content::kSampleReplaceDeckArtifact), nullptr);
  EXPECT_EQ(DskArtifactManager::FindArtifactClass(Vyr::Content::kSampleReplaceDeckArtifact)->type, 4);

  auto* add = Vyr::Cast<DskBattleDeckAddCardOperation>(operation(Vyr::Content::kSampleDeckAddCardsArtifact));
  ASSERT_NE(add, nullptr);
  EXPECT_EQ(add->GetCard(), cards->FindCardClass("wayfarer_strike"));
  EXPECT_EQ(add->count, 2);
  auto* remove = Vyr::Cast<DskBattleDeckRemoveCardOperation>(operation(Vyr::Content::kSampleRemoveCardsArtifact));
  ASSERT_NE(remove, nullptr);
  EXPECT_EQ(name(remove->GetCard()), "wayfarer_shutter");
  auto* replace = Vyr::Cast<DskBattleDeckReplaceCardOperation>(operation(Vyr::Content::kSampleReplaceCardArtifact));
  ASSERT_NE(replace, nullptr);
  EXPECT_EQ(name(replace->GetCardToReplace()), "wayfarer_strike");
  EXPECT_EQ(name(replace->GetReplacementCard()), "wayfarer_strike_honed");
  auto* deck = Vyr::Cast<DskBattleDeckReplaceBattleDeckOperation>(operation(Vyr::Content::kSampleReplaceDeckArtifact));
  ASSERT_NE(deck, nullptr);
  // The list keeps duplicates: the same card three times makes a deck of three.
  ASSERT_EQ(deck->NewDeck().Size(), 3u);
  for (DskCardClass* card : deck->NewDeck().Members()) EXPECT_EQ(name(card), "common_quick_step");
  // Goes through all the loaded artifacts and not only the battle-start ones above, so a behaviour
  // added to any sample artifact is validated here as well.
  for (DskArtifactClass* artifact : artifacts->Artifacts().Members())
    for (DskArtifactBehaviour* behaviour : artifact->Behaviours().Members()) EXPECT_TRUE(behaviour->Validate());
  EXPECT_EQ(Problems(), Names{});
}

// The sample tileset as the game reads it: every texture and sound it names found, every template
// built.
TEST_F(DskContentTest, TheSampleTilesetLoadsWholeAndBuildsEveryTemplate) {
  ASSERT_NE(root->LoadPackage(Vyr::Content::kDskMemoryPackage, true, true), nullptr);
  ASSERT_NE(root->LoadPackage("dsk", false, true), nullptr);
  Vyr::StrongRef<EmwTileset> tileset(EmwTilesetManager::Get()->GetTileset(Vyr::Content::kSampleTileset, false));
  ASSERT_NE(tileset.Get(), nullptr);
  // Fetched as pointers first, so a layer whose texture is absent stops the test with its number
  // in the message.
  for (int layer = 0; layer < EmwTileset::kLayerCount; ++layer) {
    ASSERT_NE(tileset->GetLayerTexture(layer), nullptr) << layer;
    EXPECT_GE(tileset->GetLayerTexture(layer)->GetSpriteCount(), 6u);
  }
  EXPECT_NE(tileset->GetBackground(), nullptr);
  EXPECT_GE(tileset->Templates().Size(), 4u);
  EXPECT_LE(tileset->Templates().Size(), 8u);
  ASSERT_NE(tileset->Prefabs(EmwTileset::PREFABS_FLOOR).Find("floor", nullptr), nullptr);
  // Checks that the pairing is mutual: going to the other side twice has to lead back to the same
  // connector. Two rooms are joined through such a pair.
  for (EmwConnector* connector : tileset->Connectors().Members()) {
    ASSERT_NE(connector->GetOtherSide(), nullptr) << connector->GetName();
    EXPECT_EQ(connector->GetOtherSide()->GetOtherSide(), connector);
  }
  EmwPrefab* wall = Vyr::Cast<EmwPrefab>(tileset->Prefabs(EmwTileset::PREFABS_WALLS).Find("wall_east", nullptr));
  ASSERT_NE(wall, nullptr);
  ASSERT_NE(wall->GetMirror(), nullptr);
  // The mirror link has to hold in both directions too, for the same reason as the connectors'
  // pairing.
  EXPECT_EQ(wall->GetMirror()->GetMirror(), wall);

  for (EmwTileTemplate* tile : tileset->Templates().Members()) {
    SCOPED_TRACE(tile->GetName());
    // Three points are the fewest that enclose an area.
    EXPECT_GE(tile->outline.size(), 3u);
    // Only the battle's one-tile arena has no doors.
    EXPECT_EQ(tile->Connectors().Members().empty(), tile->GetName() == "arena");
    for (EmwPrefabInstElement* door : tile->Connectors().Members()) EXPECT_NE(door->GetPrefab(), nullptr);
    // Both sides are truth values: a path length above zero goes with every template but the
    // arena, and the arena must have none.
    EXPECT_EQ(tile->GetPathLength() > 0.0f, tile->GetName() != "arena");
    // A fixed seed, so that any random choice made while building is the same on each run and a
    // failure can be repeated.
    Vyr::RandomEngine random(11);
    EmwDungeonBuilder builder(random, true, true, true, tileset.Get());
    builder.filterColours.fill(0xFFFFFFFFu);
    // Switched on before the build, as the batches are among the results checked below.
    builder.batchingSwitch = true;
    tile->BuildElements(builder);
    EXPECT_FALSE(builder.layerVertices[1].empty());
    EXPECT_FALSE(builder.layerVertices[6].empty());
    // `segments[0]` holds the walls and `segments[1]` the paths. Every template has walls; the
    // arena has no doors to walk to and so is the one template without paths.
    EXPECT_FALSE(builder.segments[0].empty());
    EXPECT_EQ(builder.segments[1].empty(), tile->GetName() == "arena");
    EXPECT_EQ(builder.refPoints.size(), 2u);
    EXPECT_FALSE(builder.batches.empty());
  }
  // The props' textures and the braziers' sound are found.
  EmwTileTemplate* crossing = Vyr::Cast<EmwTileTemplate>(tileset->Templates().Find("crossing", nullptr));
  ASSERT_NE(crossing, nullptr);
  // A second random engine and builder, so that the objects counted below are those of the
  // crossing alone and not what the loop has gathered.
  Vyr::RandomEngine random(3);
  EmwDungeonBuilder builder(random, true, true, true, tileset.Get());
  crossing->BuildElements(builder);
  EXPECT_GE(builder.createdObjects.size(), 3u);
  EXPECT_EQ(Problems(), Names{});
}

// The kinds of the actions below a monster's intents: "attack" and "wait" for the leaves the battle
// turns into attacks and waiting.
void CollectActionKinds(Vyr::Object* node, Vyr::VyrGroup group, std::set<std::string>& kinds) {
  // The group is a parameter because the walk starts in a monster's intents and goes on in the
  // intents of a list action, which are a different group on a different class. An action that is
  // neither an attack, a wait nor a list adds nothing.
  std::vector<Vyr::Object*> children;
  node->EnumObjects(group, children);
  for (Vyr::Object* child : children) {
    if (Vyr::Cast<DskMonsterAttackAction>(child)) kinds.insert("attack");
    // The class alone is not enough: a special action counts only when its type is `WAIT`.
    if (auto* special = Vyr::Cast<DskMonsterSpecialAction>(child);
        special && special->specialType == DskMonsterSpecialAction::WAIT)
      kinds.insert("wait");
    // Descends into nested lists. The kinds are gathered in one set shared by all levels, so
    // repeated attacks or waits collapse into a single entry.
    if (Vyr::Cast<DskMonsterIntentListAction>(child))
      CollectActionKinds(child, DskMonsterIntentListAction::INTENTS, kinds);
  }
}

// A run's battles are fought on the tileset its floor names: every floor of the twelve finds one.
TEST_F(DskContentTest, EveryTilesetARunsFloorsNameLoads) {
  ASSERT_NE(root->LoadPackage(Vyr::Content::kDskMemoryPackage, true, true), nullptr);
  ASSERT_NE(root->LoadPackage("dsk", false, true), nullptr);
  // Four mazes, four caves, three ruins and one hell make the twelve names, which are spelled out
  // here and not read from the floor settings.
  for (const char* name :
       {"tilesets\\dsk_maze1.vyr", "tilesets\\dsk_maze2.vyr", "tilesets\\dsk_maze3.vyr", "tilesets\\dsk_maze4.vyr",
        "tilesets\\dsk_cave1.vyr", "tilesets\\dsk_cave2.vyr", "tilesets\\dsk_cave3.vyr", "tilesets\\dsk_cave4.vyr",
        "tilesets\\dsk_ruins1.vyr", "tilesets\\dsk_ruins2.vyr", "tilesets\\dsk_ruins3.vyr", "tilesets\\dsk_hell.vyr"}) {
    Vyr::StrongRef<EmwTileset> tileset(EmwTilesetManager::Get()->GetTileset(name, false));
    // Fatal and with the name in the message, since the template count is read through the pointer
    // right after it.
    ASSERT_NE(tileset.Get(), nullptr) << name;
    EXPECT_GE(tileset->Templates().Size(), 4u) << name;
  }
}

TEST_F(DskContentTest, TheSampleCardsCarryTheBlocksTheirTextsDescribe) {
  ASSERT_NE(root->LoadPackage("lang_en", false, false), nullptr);
  ASSERT_NE(root->LoadPackage(Vyr::Content::kDskMemoryPackage, true, true), nullptr);
  ASSERT_GT(root->LoadStrings(Vyr::Content::kDskStrings), 0);
  Vyr::StrongRef<DskCardIconManager> icons(new DskCardIconManager("Card Icons"));
  Vyr::StrongRef<DskCardManager> cards(new DskCardManager("Cards"));
  Vyr::StrongRef<Vyr::AppLoaderLayer> layer(new Vyr::AppLoaderLayer("loader"));
  DskResourceList resources;
  DskManagerHelper::QueueLoadTasks(icons.Get(), layer.Get(), DskCardIconManager::kFolder, Vyr::VYR_GROUP_DEFAULT,
                                   &resources);
  cards->QueueLoadTasks(layer.Get(), &resources);
  layer->Start();
  layer->Join();
  // Asked right after the load, as a block of an unknown class or with a broken link would be
  // reported in the log.
  EXPECT_EQ(Problems(), Names{});
  // A row gives the blocks a card runs when played. For `wayfarer_sidestep` it reads: a parameter
  // block aimed at the player, then a draw block, then the board effects, with one card drawn. The
  // last three fields have defaults, so a plain card leaves them out.
  struct Expected {
    const char* card;
    const char* block;
    uint8_t receivers;
    const char* secondBlock = nullptr;
    // The board effects come last, after the blocks that change numbers.
    bool boardEffects = false;
    // The cards a draw block draws.
    int16_t draws = 0;
  } expected[] = {
      {"wayfarer_strike", "DskDamageCardBlock", RECEIVERS_TARGETS, nullptr, true},
      {"wayfarer_strike_honed", "DskDamageCardBlock", RECEIVERS_TARGETS, nullptr, true},
      {"wayfarer_wick_flare", "DskDamageCardBlock", RECEIVERS_TARGETS, nullptr, true},
      {"common_bonfire", "DskDamageCardBlock", RECEIVERS_MONSTERS, "DskCardAddCardBlock"},
      {"wayfarer_shutter", "DskParamCardBlock", RECEIVERS_SELF, nullptr, true},
      {"wayfarer_shutter_barred", "DskParamCardBlock", RECEIVERS_SELF, nullptr, true},
      {"common_quick_step", "DskDrawCardBlock", RECEIVERS_SELF, nullptr, false, 2},
      {"common_ember_ward", "DskParamCardBlock", RECEIVERS_SELF, nullptr, true},
      {"wayfarer_spark_jab", "DskDamageCardBlock", RECEIVERS_TARGETS, nullptr, true},
      {"wayfarer_hook_swing", "DskDamageCardBlock", RECEIVERS_TARGETS, nullptr, true},
      {"wayfarer_lantern_smash", "DskDamageCardBlock", RECEIVERS_TARGETS, nullptr, true},
      {"wayfarer_sweeping_glow", "DskDamageCardBlock", RECEIVERS_MONSTERS, nullptr, true},
      {"common_dawn_blaze", "DskDamageCardBlock", RECEIVERS_MONSTERS, nullptr, true},
      {"wayfarer_guarded_swing", "DskDamageCardBlock", RECEIVERS_TARGETS, "DskParamCardBlock", true},
      {"wayfarer_brace", "DskParamCardBlock", RECEIVERS_SELF, nullptr, true},
      {"wayfarer_hush", "DskParamCardBlock", RECEIVERS_SELF, nullptr, true},
      {"wayfarer_sidestep", "DskParamCardBlock", RECEIVERS_SELF, "DskDrawCardBlock", true, 1},
      {"wayfarer_bastion", "DskParamCardBlock", RECEIVERS_SELF, "DskDrawCardBlock", true, 1},
      {"common_cinder", "DskCantPlayCardBlock", 0},
      {Vyr::Content::kPowderKegCard, "DskPlantBombCardBlock", 0},
      {Vyr::Content::kBoltCard, "DskProjectileCardBlock", RECEIVERS_TARGETS, "DskLightningCardBlock"},
      {"bellwarden_toll", "DskDamageCardBlock", RECEIVERS_TARGETS, nullptr, true},
      {"bellwarden_muffle", "DskParamCardBlock", RECEIVERS_SELF, nullptr, true},
      {"bellwarden_peal", "DskDamageCardBlock", RECEIVERS_MONSTERS, nullptr, true},
      {"bellwarden_knell", "DskDamageCardBlock", RECEIVERS_TARGETS, nullptr, true},
  };
  // No card goes without the blocks its text describes.
  std::set<std::string> listed;
  for (const Expected& e : expected) listed.insert(e.card);
  // Together with the fatal check in the loop below this compares in both directions: a loaded
  // card without a row fails here, a row without a loaded card fails there.
  for (DskCardGroup* group : cards->Groups().Members())
    for (DskCardClass* card : group->Cards().Members()) EXPECT_EQ(listed.count(card->GetName()), 1u) << card->GetName();
  for (const Expected& e : expected) {
    SCOPED_TRACE(e.card);
    DskCardClass* card = cards->FindCardClass(e.card);
    ASSERT_NE(card, nullptr);
    std::vector<Vyr::Object*> blocks;
    card->EnumObjects(DskCardClass::ON_PLAY, blocks);
    // The board effects are recognised by position: only a last block of this class counts. It is
    // then taken off, so that the rest can be compared with the row.
    const bool effects = !blocks.empty() && Vyr::Cast<DskSimpleFXCardBlock>(blocks.back());
    EXPECT_EQ(effects, e.boardEffects);
    if (effects) blocks.pop_back();
    // Fatal, because the code below reads `blocks[0]` and, where the row names a second block,
    // `blocks[1]`. `wayfarer_sidestep` starts with three blocks and has two left once the effects
    // are taken off.
    ASSERT_EQ(blocks.size(), e.secondBlock ? 2u : 1u);
    EXPECT_EQ(blocks[0]->GetClassName(), e.block);
    if (e.secondBlock) {
      EXPECT_EQ(blocks[1]->GetClassName(), e.secondBlock);
      EXPECT_TRUE(static_cast<DskCardBlockBase*>(blocks[1])->Validate());
    }
    // The bonfire's embers: one powder keg into the player's discard pile.
    if (auto* add = e.secondBlock ? Vyr::Cast<DskCardAddCardBlock>(blocks[1]) : nullptr) {
      // The keg goes to the player, into the discard pile, and is stored by name, so it has to be
      // the keg card's own name and nothing beside it.
      EXPECT_EQ(add->receivers, RECEIVERS_SELF);
      EXPECT_EQ(add->destPile, PILE_DISCARD);
      EXPECT_EQ(add->cardNames, std::set<std::string>{Vyr::Content::kPowderKegCard});
    }
    // The ember bolt's arc: the healing urn's red bolt to the same targets.
    if (auto* arc = e.secondBlock ? Vyr::Cast<DskLightningCardBlock>(blocks[1]) : nullptr) {
      EXPECT_EQ(arc->receivers, RECEIVERS_TARGETS);
      EXPECT_STREQ(DskLightningCardBlock::PresetName(arc->preset), "Urn Heal");
    }
    EXPECT_EQ(static_cast<DskCardBlockBase*>(blocks[0])->GetId(), 1);
    EXPECT_TRUE(static_cast<DskCardBlockBase*>(blocks[0])->Validate());
    if (auto* damage = Vyr::Cast<DskDamageCardBlock>(blocks[0])) {
      EXPECT_EQ(damage->receivers, e.receivers);
      // The card's damage value, nothing added.
      DskCardParams params;
      std::copy(card->values, card->values + 8, params.values);
      // The block's formula, fed with the card's values, has to give `values[0]`. The text on the
      // card is filled from the same values, so the number shown and the damage dealt stay equal.
      EXPECT_EQ(damage->EvaluateOperation(params), card->values[0]);
    }
    if (auto* param = Vyr::Cast<DskParamCardBlock>(blocks[0])) {
      // The row's receivers are compared only for the kind of block found first, which is why this
      // check is repeated in the branches for damage, parameter and projectile blocks.
      EXPECT_EQ(param->receivers, e.receivers);
      EXPECT_EQ(param->type, STAT_BLOCK);
      EXPECT_EQ(param->value, 1);
    }
    // The bolt: a fire-bolt missile at the targets, whose arrival deals the card's damage to them.
    if (auto* bolt = Vyr::Cast<DskProjectileCardBlock>(blocks[0])) {
      EXPECT_EQ(bolt->receivers, e.receivers);
      EXPECT_EQ(bolt->missileKind, Vyr::Content::kBoltMissileKind);
      EXPECT_FALSE(bolt->noMissileView);
      // The damage does not stand beside the projectile but inside it, as the block run on
      // arrival, so the nested list has to be read to find it.
      ASSERT_EQ(bolt->Blocks().Size(), 1u);
      auto* damage = Vyr::Cast<DskDamageCardBlock>(bolt->Blocks().Members()[0]);
      ASSERT_NE(damage, nullptr);
      EXPECT_EQ(damage->receivers, RECEIVERS_TARGETS);
      DskCardParams params;
      std::copy(card->values, card->values + 8, params.values);
      EXPECT_EQ(damage->EvaluateOperation(params), card->values[0]);
    }
    // A second block gains the block or draws the cards of the card's own values.
    if (auto* param = e.secondBlock ? Vyr::Cast<DskParamCardBlock>(blocks[1]) : nullptr) {
      EXPECT_EQ(param->receivers, RECEIVERS_SELF);
      EXPECT_EQ(param->type, STAT_BLOCK);
      EXPECT_EQ(param->value, 1);
      // Guards against a second block that would change nothing: the card's value at index 1 must
      // be above zero.
      EXPECT_GT(card->values[1], 0);
    }
    // A draw block can stand first, as in `common_quick_step`, or second, as in
    // `wayfarer_sidestep`, so both places are searched.
    for (size_t k = 0; k < blocks.size(); ++k)
      if (auto* draw = Vyr::Cast<DskDrawCardBlock>(blocks[k])) {
        EXPECT_EQ(draw->receivers, RECEIVERS_SELF);
        EXPECT_EQ(draw->count, COUNT_CHANNEL);
        // The number of cards is read from the card's values through the block's channel: 2 for
        // the quick step, 1 for the sidestep. The row's default of 0 makes a draw block that the
        // table does not announce fail.
        EXPECT_EQ(card->values[draw->channel], e.draws);
      }
  }
}

// What a new hero can be offered after a battle: the class's and the shared cards it has unlocked,
// no status card. A reward is three cards drawn by the floor's rarity weights.
TEST_F(DskContentTest, ANewHerosRewardsDrawFromADozenCardsOfEveryCostAndRarity) {
  ASSERT_NE(root->LoadPackage("lang_en", false, false), nullptr);
  ASSERT_NE(root->LoadPackage(Vyr::Content::kDskMemoryPackage, true, true), nullptr);
  ASSERT_GT(root->LoadStrings(Vyr::Content::kDskStrings), 0);
  Vyr::StrongRef<DskCardIconManager> icons(new DskCardIconManager("Card Icons"));
  Vyr::StrongRef<DskCardManager> cards(new DskCardManager("Cards"));
  Vyr::StrongRef<Vyr::AppLoaderLayer> layer(new Vyr::AppLoaderLayer("loader"));
  DskResourceList resources;
  DskManagerHelper::QueueLoadTasks(icons.Get(), layer.Get(), DskCardIconManager::kFolder, Vyr::VYR_GROUP_DEFAULT,
                                   &resources);
  cards->QueueLoadTasks(layer.Get(), &resources);
  layer->Start();
  layer->Join();
  ASSERT_EQ(Problems(), Names{});
  std::vector<DskCardClass*> pool;
  // Collects the cards open to the hero at the very start. Status cards are taken out on the next
  // line, as a reward never offers them.
  cards->CollectCardPool(Vyr::Content::kSampleHeroClass, 0, 0, pool);
  std::erase_if(pool, [](DskCardClass* card) { return card->type == DskCardClass::TYPE_STATUS; });
  // Twelve is also the number of different cards demanded of the draws below, which a smaller pool
  // could not reach.
  ASSERT_GE(pool.size(), 12u);
  std::set<int16_t> costs;
  std::set<uint8_t> rarities;
  for (DskCardClass* card : pool) {
    // `values[3]` is the card's cost. The sets are compared exactly, so a card of cost 4 in the
    // pool would fail just as a missing cost does.
    costs.insert(card->values[3]);
    rarities.insert(card->rarity);
  }
  EXPECT_EQ(costs, (std::set<int16_t>{0, 1, 2, 3}));
  EXPECT_EQ(rarities, (std::set<uint8_t>{0, 1, 2}));

  // Over many rewards of the first floors a dozen different cards come up, and no one card in
  // more than half of them.
  for (int32_t floor : {1, 3}) {
    SCOPED_TRACE(floor);
    // Counts per card name, started anew for each floor, since the two floors draw with their own
    // rarity weights.
    std::map<std::string, int> offered;
    constexpr int kRewards = 400;
    // Seeds 1 to 400 in turn, each with a generator of its own: many different draws, yet the same
    // ones on every run, so the limits below cannot fail by chance.
    for (uint32_t seed = 1; seed <= kRewards; ++seed) {
      Vyr::RandomEngine generator(seed);
      std::vector<DskCardClass*> choice;
      ASSERT_EQ(DskCardPool::PickWeightedCards(pool, DskCardPool::GetRewardRarityWeights(floor), 3, generator, choice),
                3);
      for (DskCardClass* card : choice) ++offered[card->GetName()];
    }
    EXPECT_GE(offered.size(), 12u);
    // 400 rewards of 3 cards are 1200 picks. Spread evenly over twelve cards that would be 100
    // each, so the limit of 200 leaves room for the rarity weights while still catching a card
    // that crowds out the others.
    for (const auto& [name, count] : offered) EXPECT_LE(count, kRewards / 2) << name;
  }
}

// The battle as the influences see it: one player, who runs it.
class SoloBattle : public IDskInfluenceBattle {
 public:
  // No hero stands in the test's arena, so there is no local character to hand out.
  Vyr::Object* GetLocalCharacter() override { return nullptr; }
  // The player counts as the server and as alone, so the influences may change the battle
  // directly; there is no server peer to name either.
  bool IsServer() override { return true; }
  bool IsSinglePlayer() override { return true; }
  Vyr::VariantId GetServerPeerId() override { return Vyr::NoPeerId(); }
};

// The keg card as written, played at a corner of an arena: its own block plants the sample keg
// there, keeping the card and the blast to run when it goes off.
TEST_F(DskContentTest, ThePowderKegCardPlantsTheSampleKegWhereItIsAimed) {
  Vyr::StrongRef<DskCardManager> cards(new DskCardManager("Cards"));
  Vyr::StrongRef<DskInfluenceManager> influences(new DskInfluenceManager("Influences"));
  Vyr::StrongRef<Vyr::AppLoaderLayer> layer(new Vyr::AppLoaderLayer("loader"));
  DskResourceList resources;
  DskManagerHelper::QueueLoadTasks(influences.Get(), layer.Get(), DskInfluenceManager::kFolder,
                                   DskInfluenceManager::INFLUENCES, &resources);
  cards->QueueLoadTasks(layer.Get(), &resources);
  layer->Start();
  layer->Join();
  ASSERT_EQ(layer->GetDoneCount(), layer->GetTaskCount());
  DskCardClass* card = cards->FindCardClass(Vyr::Content::kPowderKegCard);
  ASSERT_NE(card, nullptr);
  // The card is aimed at a corner of the board and not at a monster, which is why the cases below
  // set a position and no target.
  EXPECT_EQ(card->targetType, Vyr::Content::kSubsectorTargetType);

  Vyr::StrongRef<DskDungeon> arena(new DskDungeon());
  arena->AllocateGrid(4, 4);
  // The last two numbers are the centre of the board space, the point from which the distances of
  // the cases are measured.
  arena->GetSpace().Init(8, arena.Get(), 7, 800, 800);
  arena->SetServer(true);
  SoloBattle battle;
  Vyr::StrongRef<DskInfluenceController> controller(new DskBattleInfluenceController("Influences"));
  controller->CreateGroups(&battle);
  arena->SetInfluenceController(controller.Get());
  // The bare arena misses the battle's textures and heroes; only the plays below must be quiet.
  log->Clear();

  DskCardParams params;
  // Copies the card's printed values into the parameters a play works with, as the blocks read
  // their numbers from there and not from the card class.
  std::copy(card->values, card->values + DskCardParams::kValueCount, params.values);
  DskCardContext context;
  context.dungeon = arena.Get();
  context.params = &params;
  context.cardClass = card;
  // Four distances from the centre: 200 falls into the inner ring, 500 into the outer one, 40 is
  // too close and 900 too far out.
  struct Case {
    float distance;
    int ring;  // -1: outside the rings, nothing planted
  } cases[] = {{200, 0}, {500, 1}, {40, -1}, {900, -1}};
  int planted = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.distance);
    // (0.6, 0.8) is a direction of length 1, since 0.36 + 0.64 = 1, so the point lies exactly
    // `distance` away: 200 gives (920, 960). Every case lies in the same direction, so the two
    // kegs share a sector and differ by ring.
    const Vyr::Point2D<float> at{800.0f + c.distance * 0.6f, 800.0f + c.distance * 0.8f};
    context.targetPosition = at;
    // Preparing decides whether the card may be played at this spot and has to come before
    // executing. A refusal ends the case, so nothing is run for a point outside the rings.
    const bool playable = card->PrepareCardBlocks(DskCardClass::ON_PLAY, context, 0);
    EXPECT_EQ(playable, c.ring >= 0);
    if (!playable) continue;
    card->ExecuteCardBlocks(DskCardClass::ON_PLAY, context, std::nullopt);
    ++planted;
    // Looks the keg up by position and not by the order of planting, which also proves that it can
    // be found where it was aimed.
    DskBombInfluence* keg = DskBombHelpers::FindBomb(arena.Get(), at.x, at.y);
    ASSERT_NE(keg, nullptr);
    EXPECT_EQ(keg->GetInfluenceClassName(), Vyr::Content::kPowderKegInfluence);
    EXPECT_EQ(keg->ring, c.ring);
    EXPECT_EQ(keg->sector, arena->GetSpace().GetSectorIndex(at.x, at.y));
    // The keg keeps the card's name because it goes off later, long after this play has ended, and
    // then has to find the card again.
    EXPECT_EQ(keg->cardContext.cardClassName, Vyr::Content::kPowderKegCard);
    // The block the keg will run is the card's planting block, and its blast is the payload.
    auto* plant = Vyr::Cast<DskPlantBombCardBlock>(card->FindBlock(keg->blockIndex));
    ASSERT_NE(plant, nullptr);
    std::vector<Vyr::Object*> payload;
    plant->EnumObjects(DskPlantBombCardBlock::ON_TARGET_SUBSECTOR, payload);
    // The blast hangs in its own group below the planting block and not among the card's blocks,
    // so playing the card does not set it off at once.
    ASSERT_EQ(payload.size(), 1u);
    auto* blast = Vyr::Cast<DskDamageCardBlock>(payload[0]);
    ASSERT_NE(blast, nullptr);
    EXPECT_EQ(blast->receivers, RECEIVERS_TARGETS);
    EXPECT_EQ(blast->EvaluateOperation(params), card->values[0]);
    // A second keg in the same corner is refused.
    EXPECT_FALSE(card->PrepareCardBlocks(DskCardClass::ON_PLAY, context, 0));
  }
  // `planted` is 2, from the distances 200 and 500. The count shows that neither the refused
  // distances nor the repeated attempts left a keg behind.
  EXPECT_EQ(DskBombHelpers::CountBombs(arena.Get()), planted);
  // The arena was created before the controller and the battle, and locals are destroyed in
  // reverse order, so it outlives both. It is detached here so that it does not reach for them
  // while it is taken down.
  arena->SetInfluenceController(nullptr);
  EXPECT_EQ(Problems(), Names{});
}

// The reward and starting-deck artifacts read back with their behaviours, their operations' cards
// resolved among the loaded cards, and their texts.
TEST_F(DskContentTest, TheRewardAndStartingDeckArtifactsLoadWithTheirBehavioursWithoutAWarning) {
  using namespace Vyr::Content;
  ASSERT_NE(root->LoadPackage("lang_en", false, false), nullptr);
  // Mounted as the artifacts' folder listing mounts it, for the card manager's own file.
  ASSERT_NE(root->LoadPackage(DskManagerHelper::kContentPackage, false, true), nullptr);
  // The `using` above makes the content names of this test available without their prefix; this is
  // the same string file that the other tests load.
  ASSERT_GT(root->LoadStrings(kDskStrings), 0);
  Vyr::StrongRef<DskInfluenceManager> influences(new DskInfluenceManager("Influences"));
  Vyr::StrongRef<DskCardManager> cards(new DskCardManager("Cards"));
  Vyr::StrongRef<DskArtifactManager> artifacts(new DskArtifactManager("Artifacts"));
  Vyr::StrongRef<Vyr::AppLoaderLayer> layer(new Vyr::AppLoaderLayer("loader"));
  DskResourceList resources;
  // The game reads the influences and cards before the artifacts, whose records name them.
  DskManagerHelper::QueueLoadTasks(influences.Get(), layer.Get(), DskInfluenceManager::kFolder,
                                   DskInfluenceManager::INFLUENCES, &resources);
  cards->QueueLoadTasks(layer.Get(), &resources);
  DskManagerHelper::QueueLoadTasks(artifacts.Get(), layer.Get(), DskArtifactManager::kFolder, Vyr::VYR_GROUP_DEFAULT,
                                   &resources);
  layer->Start();
  layer->Join();
  EXPECT_EQ(layer->GetDoneCount(), layer->GetTaskCount());
  EXPECT_EQ(Problems(), Names{});

  // Checks the artifact's existence, its two texts and its single valid behaviour, and returns
  // that behaviour. Every step that fails is reported with the artifact's name before null is
  // returned, so the caller's check is only the last line of defence.
  auto only = [](const char* name) -> DskArtifactBehaviour* {
    DskArtifactClass* cls = DskArtifactManager::FindArtifactClass(name);
    EXPECT_NE(cls, nullptr) << name;
    if (!cls) return nullptr;
    ExpectFound(cls->GetLocalizedName());
    ExpectFound(cls->GetDescription());
    EXPECT_EQ(cls->Behaviours().Size(), 1u) << name;
    if (cls->Behaviours().Size() != 1) return nullptr;
    EXPECT_TRUE(cls->Behaviours().Members()[0]->Validate()) << name;
    return cls->Behaviours().Members()[0];
  };
  auto* gems = Vyr::Cast<DskExtraGemsRewardBehaviour>(only(kSampleExtraGemsArtifact));
  ASSERT_NE(gems, nullptr);
  EXPECT_EQ(gems->count, 2);
  // `tooltip` is an id, so it is looked up in the string table before it is checked as a text.
  ExpectFound(root->GetStringTable().GetString(gems->tooltip));
  auto* choice = Vyr::Cast<DskChangeCardRewardChoiceBehaviour>(only(kSampleCardChoiceArtifact));
  ASSERT_NE(choice, nullptr);
  // Three fields compared as one list, so a failure prints all of them side by side: rarity,
  // change and rarity bumps.
  EXPECT_EQ((std::vector<int>{choice->rarity, choice->change, choice->rarityBumps}), (std::vector<int>{1, 1, 2}));
  auto* cantSkip = Vyr::Cast<DskCantSkipRewardBehaviour>(only(kSampleCantSkipArtifact));
  ASSERT_NE(cantSkip, nullptr);
  EXPECT_EQ(cantSkip->type, RewardCardChoice);
  auto* onSkip = Vyr::Cast<DskChangeCharParamOnSkippingRewardBehaviour>(only(kSampleSkipParamArtifact));
  ASSERT_NE(onSkip, nullptr);
  // In the order reward kind, parameter and change: skipping such a reward lowers the parameter by
  // 3.
  EXPECT_EQ((std::vector<int>{onSkip->rewardKind, onSkip->param, onSkip->change}), (std::vector<int>{1, 1, -3}));
  auto* onChoose = Vyr::Cast<DskChangeCharParamOnChoosingRewardBehaviour>(only(kSampleChooseParamArtifact));
  ASSERT_NE(onChoose, nullptr);
  EXPECT_EQ((std::vector<int>{onChoose->rewardKind, onChoose->param, onChoose->change}), (std::vector<int>{0, 2, 1}));

  auto* deckChange = Vyr::Cast<DskModifyStartingDeckBehaviour>(only(kSampleDeckChangeArtifact));
  ASSERT_NE(deckChange, nullptr);
  // Fatal, since the operations are read by index next. Their order is part of the content: they
  // are stored as add, remove and replace.
  ASSERT_EQ(deckChange->Operations().Size(), 3u);
  auto* add = Vyr::Cast<DskStartingDeckAddCardOperation>(deckChange->Operations().Members()[0]);
  auto* remove = Vyr::Cast<DskStartingDeckRemoveCardOperation>(deckChange->Operations().Members()[1]);
  auto* replace = Vyr::Cast<DskStartingDeckReplaceCardOperation>(deckChange->Operations().Members()[2]);
  ASSERT_TRUE(add && remove && replace);
  EXPECT_EQ(add->GetCard(), cards->FindCardClass("wayfarer_wick_flare"));
  EXPECT_EQ(remove->GetCard(), cards->FindCardClass("wayfarer_strike"));
  EXPECT_EQ(replace->GetCardToReplace(), cards->FindCardClass("wayfarer_shutter"));
  EXPECT_EQ(replace->GetReplacement(), cards->FindCardClass("wayfarer_shutter_barred"));
  // The comparisons above hold when both sides are null, so an unknown card name on each side
  // would pass. This loop rules that out.
  for (DskCardClass* card : {add->GetCard(), remove->GetCard(), replace->GetCardToReplace(), replace->GetReplacement()})
    EXPECT_NE(card, nullptr);

  auto* newDeck = Vyr::Cast<DskModifyStartingDeckBehaviour>(only(kSampleNewDeckArtifact));
  ASSERT_NE(newDeck, nullptr);
  ASSERT_EQ(newDeck->Operations().Size(), 1u);
  auto* whole = Vyr::Cast<DskStartingDeckReplaceStartingDeckOperation>(newDeck->Operations().Members()[0]);
  ASSERT_NE(whole, nullptr);
  Names deck;
  // Turns the deck into names in stored order, duplicates kept, so that three strikes and three
  // shutters are told apart from one of each.
  for (DskCardClass* card : whole->NewDeck().Members()) deck.push_back(card->GetName());
  EXPECT_EQ(deck, (Names{"wayfarer_strike", "wayfarer_strike", "wayfarer_strike", "wayfarer_shutter",
                         "wayfarer_shutter", "wayfarer_shutter"}));
  // Beside the six fixed cards the operation has four random counts, 1 + 2 + 0 + 0, which add up
  // to three.
  EXPECT_EQ(std::vector<uint8_t>(whole->randomCounts, whole->randomCounts + 4), (std::vector<uint8_t>{1, 2, 0, 0}));
}

// The whole sample package through every content manager, as the game's loader initialisation
// reads it: the sprite table at once, the rest as tasks on the loader thread.
TEST_F(DskContentTest, EveryContentManagerLoadsThePackageWithoutAWarning) {
  ASSERT_NE(root->LoadPackage("lang_en", false, false), nullptr);
  ASSERT_NE(root->LoadPackage(Vyr::Content::kDskMemoryPackage, true, true), nullptr);
  ASSERT_GT(root->LoadStrings(Vyr::Content::kDskStrings), 0);
  // The sprite table is loaded at once by a call of its own, ahead of the tasks queued below.
  Vyr::StrongRef<DskSpriteInfoManager> sprites(new DskSpriteInfoManager("Sprites Info"));
  sprites->Load();
  Vyr::StrongRef<DskCardIconManager> icons(new DskCardIconManager("Card Icons"));
  Vyr::StrongRef<DskCardManager> cards(new DskCardManager("Cards"));
  Vyr::StrongRef<DskInfluenceManager> influences(new DskInfluenceManager("Influences"));
  Vyr::StrongRef<DskCharacterManager> characters(new DskCharacterManager("Characters"));
  Vyr::StrongRef<DskCharacterLookManager> looks(new DskCharacterLookManager("Outfits"));
  Vyr::StrongRef<DskArtifactManager> artifacts(new DskArtifactManager("Artifacts"));
  Vyr::StrongRef<DskCompanionManager> companions(new DskCompanionManager("Companions"));
  Vyr::StrongRef<DskVoicelineManager> voicelines(new DskVoicelineManager("Voicelines"));
  Vyr::StrongRef<DskEmoticonManager> emoticons(new DskEmoticonManager("Emoticons"));
  Vyr::StrongRef<DskMonsterManager> monsters(new DskMonsterManager("Monsters"));
  Vyr::StrongRef<DskCommonEffectsManager> effects(new DskCommonEffectsManager("Common Effects"));
  Vyr::StrongRef<Vyr::AppLoaderLayer> layer(new Vyr::AppLoaderLayer("loader"));
  DskResourceList resources;
  // Manager, folder and the group its objects go into. The monster manager appears twice, once for
  // the monsters and once for the balance data, which come from separate folders and must land in
  // separate groups.
  const std::tuple<Vyr::Object*, std::string, Vyr::VyrGroup> folders[] = {
      {effects.Get(), DskCommonEffectsManager::kFolder, DskCommonEffectsManager::EFFECTS},
      {icons.Get(), DskCardIconManager::kFolder, Vyr::VYR_GROUP_DEFAULT},
      {influences.Get(), DskInfluenceManager::kFolder, DskInfluenceManager::INFLUENCES},
      {characters.Get(), DskCharacterManager::kFolder, Vyr::VYR_GROUP_DEFAULT},
      {looks.Get(), DskCharacterLookManager::kFolder, Vyr::VYR_GROUP_DEFAULT},
      {artifacts.Get(), DskArtifactManager::kFolder, Vyr::VYR_GROUP_DEFAULT},
      {companions.Get(), DskCompanionManager::kFolder, Vyr::VYR_GROUP_DEFAULT},
      {voicelines.Get(), DskVoicelineManager::kFolder, Vyr::VYR_GROUP_DEFAULT},
      {emoticons.Get(), DskEmoticonManager::kFolder, Vyr::VYR_GROUP_DEFAULT},
      {monsters.Get(), DskMonsterManager::kFolder, DskMonsterManager::MONSTERS},
      {monsters.Get(), DskMonsterManager::BalanceFolder(), DskMonsterManager::BALANCE}};
  for (const auto& [manager, folder, group] : folders)
    DskManagerHelper::QueueLoadTasks(manager, layer.Get(), folder, group, &resources);
  // The card manager queues its own tasks. This comes after the folder loop because listing those
  // folders mounts the content package from which the card file is read; the test does not mount
  // that package itself.
  cards->QueueLoadTasks(layer.Get(), &resources);
  layer->Start();
  layer->Join();
  EXPECT_EQ(layer->GetDoneCount(), layer->GetTaskCount());
  EXPECT_EQ(Problems(), Names{});

  // Every common effect the battle code spawns by name is there, a light on its figure.
  for (const std::string& name : Vyr::Content::CommonEffectNames()) {
    auto* light = Vyr::Cast<DskActionFXLight>(effects->FindByName(name));
    // The cast covers two failures at once: an effect that is missing under the name and one that
    // is not a light.
    ASSERT_NE(light, nullptr) << name;
    EXPECT_TRUE(light->follow) << name;
    // A light with zero alpha would load without complaint and never be seen.
    EXPECT_GT(light->colour.a(), 0) << name;
  }

  // Two families of two and one of seven, each with one boss; the seventh is the final boss, on
  // floor 12 alone.
  ASSERT_EQ(monsters->Monsters().Size(), 11u);
  std::map<std::string, int> families, bosses;
  for (DskMonsterClass* monster : monsters->Monsters().Members()) {
    SCOPED_TRACE(monster->GetName());
    // Missing keys start at zero, so the maps fill themselves. `bosses` gets an entry only when a
    // boss turns up, and a family without one would be absent from the comparison below.
    ++families[monster->familyName];
    if (monster->boss) ++bosses[monster->familyName];
    EXPECT_EQ(monster->GetStun()->GetId(), 2);
    // The companion's torment range ends at the same 99, so no monster drops out as the torments
    // rise.
    EXPECT_EQ(monster->GetTormentRange().y, 99);
    // A range whose ends were swapped would contain no floor, and the monster would never appear.
    EXPECT_LE(monster->floorRange.x, monster->floorRange.y);
    // The two plain families alternate attacking and waiting; the ashen court has its own intents.
    if (monster->familyName == Vyr::Content::kSampleFamilyAshen) continue;
    // A fresh set for each monster, so that one monster's attack cannot stand in for another that
    // only waits.
    std::set<std::string> kinds;
    CollectActionKinds(monster, DskMonsterClass::INTENTS, kinds);
    EXPECT_EQ(kinds, (std::set<std::string>{"attack", "wait"}));
  }
  EXPECT_EQ(families, (std::map<std::string, int>{{Vyr::Content::kSampleFamilyVermin, 2},
                                                  {Vyr::Content::kSampleFamilyDead, 2},
                                                  {Vyr::Content::kSampleFamilyAshen, 7}}));
  // The ashen court counts two, its own boss and the final one that is singled out below.
  EXPECT_EQ(bosses, (std::map<std::string, int>{{Vyr::Content::kSampleFamilyVermin, 1},
                                                {Vyr::Content::kSampleFamilyDead, 1},
                                                {Vyr::Content::kSampleFamilyAshen, 2}}));
  int32_t finalBosses = 0;
  // Each term is a truth value that adds 0 or 1. The test asks for both ends of the range, so a
  // boss that merely reaches floor 12 from below does not count.
  for (DskMonsterClass* monster : monsters->Monsters().Members())
    finalBosses += monster->boss && monster->floorRange.x == 12 && monster->floorRange.y == 12;
  EXPECT_EQ(finalBosses, 1);
  ASSERT_NE(monsters->FindByName(Vyr::Content::kSampleMonsterRatKing), nullptr);
  EXPECT_TRUE(monsters->FindByName(Vyr::Content::kSampleMonsterRatKing)->boss);
  DskMonsterBalanceData* balance = monsters->GetBalanceData();
  ASSERT_EQ(balance->Floors().Size(), 12u);
  // Floors are counted from 1, and the settings are found by number, so floor 1 has to give
  // `floor_1` and not the second entry.
  for (uint32_t floor = 1; floor <= 12; ++floor)
    EXPECT_EQ(balance->GetFlorrSettings(floor)->GetName(), "floor_" + std::to_string(floor));
  // A floor beyond the last one falls back to the settings of floor 12.
  EXPECT_EQ(balance->GetFlorrSettings(20)->GetName(), "floor_12");
}

TEST_F(DskContentTest, TheDungeonSceneTextureHoldsTheLightsAndFootprints) {
  ASSERT_NE(root->LoadPackage(Vyr::Content::kDskMemoryPackage, true, true), nullptr);
  Vyr::Texture* scene = Vyr::TextureManager::Get()->GetTexture(Vyr::Content::kDungeonSceneTexture, false);
  ASSERT_NE(scene, Vyr::Texture::PeekNullTexture());
  // The highest id used below is 68, so the sheet needs at least 69 sprites.
  ASSERT_GE(scene->GetSpriteCount(), 69u);
  for (uint32_t light : {5u, 6u}) {
    EXPECT_EQ(int(scene->GetSprite(light).width), 128) << light;
    // Bright and opaque at the centre, gone at the rim.
    EXPECT_TRUE(scene->HitTest(light, 0, 0, 0, 0, 0, 1, 1, true, 200)) << light;
    // Measured from the middle of a sprite 128 wide, 62 is two pixels inside the edge at 64. The
    // light must have faded below the threshold of 10 there, or its square outline would show on
    // the floor.
    EXPECT_FALSE(scene->HitTest(light, 62, 0, 0, 0, 0, 1, 1, true, 10)) << light;
  }
  for (uint32_t foot : {66u, 67u, 68u}) {
    EXPECT_EQ(int(scene->GetSprite(foot).width), 16) << foot;
    EXPECT_EQ(int(scene->GetSprite(foot).height), 24) << foot;
  }
  EXPECT_EQ(Problems(), Names{});
}

// The sprites the board's view objects name: every decal of the scene's presets, the 19 stun-star
// frames, the marker's plain and variant brackets and the spark's glow, each with ink at its centre
// or along its edge.
TEST_F(DskContentTest, TheDungeonSceneTextureHoldsDecalsStunStarsMarkersAndTheSparkGlow) {
  ASSERT_NE(root->LoadPackage(Vyr::Content::kDskMemoryPackage, true, true), nullptr);
  Vyr::Texture* scene = Vyr::TextureManager::Get()->GetTexture(Vyr::Content::kDungeonSceneTexture, false);
  ASSERT_NE(scene, Vyr::Texture::PeekNullTexture());
  // Exact and not a minimum: the count is shared with the builder as a constant, so the two change
  // together.
  ASSERT_EQ(scene->GetSpriteCount(), Vyr::Content::kDungeonSceneSpriteCount);
  std::vector<uint32_t> centred = {165, 166, 255};
  for (uint32_t first : {155u, 259u, 426u, 554u})
    for (uint32_t id = first; id < first + (first == 426u ? 12u : first == 155u ? 6u : 4u); ++id) centred.push_back(id);
  // The ids from the ranges above: 426 starts a run of twelve, 155 one of six, 259 and 554 runs of
  // four. With the three listed singly that makes 29 sprites, each needing ink at its centre.
  for (uint32_t id : centred) {
    EXPECT_GE(int(scene->GetSprite(id).width), 32) << id;
    EXPECT_TRUE(scene->HitTest(id, 0, 0, 0, 0, 0, 1, 1, true, 100)) << id;
  }
  // For these four only the width is asked and not ink at the centre.
  for (uint32_t id = 161; id <= 164; ++id) EXPECT_EQ(int(scene->GetSprite(id).width), 48) << "ice " << id;
  // 332 to 350, both included, are 350 - 332 + 1 = 19 frames, all of one size so that the
  // animation does not jump.
  for (uint32_t frame = 332; frame <= 350; ++frame) {
    EXPECT_EQ(int(scene->GetSprite(frame).width), 48) << frame;
    EXPECT_EQ(int(scene->GetSprite(frame).height), 32) << frame;
  }
  // The brackets' arms run along the outer edges of their corner: the first (top left) has ink at
  // its top left and none at its bottom right.
  for (uint32_t first : {396u, 405u}) {
    // Each set of brackets takes four ids in a row, one per corner: 396 to 399 and 405 to 408.
    for (uint32_t id = first; id < first + 4; ++id) EXPECT_EQ(int(scene->GetSprite(id).width), 16) << id;
    EXPECT_TRUE(scene->HitTest(first, -5, -6, 0, 0, 0, 1, 1, true, 100)) << first;
    EXPECT_FALSE(scene->HitTest(first, 5, 5, 0, 0, 0, 1, 1, true, 10)) << first;
    // The fourth piece is the opposite corner, so the test point is mirrored and its ink is at the
    // bottom right.
    EXPECT_TRUE(scene->HitTest(first + 3, 5, 6, 0, 0, 0, 1, 1, true, 100)) << first + 3;
  }
  EXPECT_EQ(Problems(), Names{});
}

// The crushed barrel's sprites in the scene texture and the arena's paper texture.
TEST_F(DskContentTest, TheBarrelCrushSpritesAndThePaperTextureAreThere) {
  ASSERT_NE(root->LoadPackage(Vyr::Content::kDskMemoryPackage, true, true), nullptr);
  Vyr::Texture* scene = Vyr::TextureManager::Get()->GetTexture(Vyr::Content::kDungeonSceneTexture, false);
  ASSERT_NE(scene, Vyr::Texture::PeekNullTexture());
  EXPECT_EQ(int(scene->GetSprite(218).width), 36) << "the barrel has art of its own";
  // Ink at the centre, on top of the right size: an empty cell of the right width would pass the
  // check above.
  EXPECT_TRUE(scene->HitTest(218, 0, 0, 0, 0, 0, 1, 1, true, 100));
  EXPECT_EQ(int(scene->GetSprite(219).width), 48) << "so has its dust";
  Vyr::Texture* paper = Vyr::TextureManager::Get()->GetTexture(Vyr::Content::kPaperTexture, false);
  ASSERT_NE(paper, Vyr::Texture::PeekNullTexture());
  EXPECT_EQ(int(paper->GetSprite(0).width), 256);
  EXPECT_TRUE(paper->HitTest(0, 0, 0, 0, 0, 0, 1, 1, true, 250)) << "opaque throughout";
  EXPECT_EQ(Problems(), Names{});
}

// The dungeon drawer's atlas holds every sprite its frames, buttons and tooltips name, and its paper
// overlay is one opaque picture that wraps. Both lie in the folder package, which the loader mounts
// before anything reads the atlas.
TEST_F(DskContentTest, TheDrawersAtlasAndPaperOverlayHoldTheSpritesItNames) {
  ASSERT_NE(root->LoadPackage("dsk", false, true), nullptr);
  Vyr::Texture* gui = Vyr::TextureManager::Get()->GetTexture(Vyr::Content::kEmwGuiTexture, false);
  ASSERT_NE(gui, Vyr::Texture::PeekNullTexture());
  ASSERT_EQ(gui->GetSpriteCount(), Vyr::Content::kEmwGuiSpriteCount);
  std::vector<uint32_t> named = {60, 242};
  // Both ends of a range belong to it: {9, 42} asks for 34 sprites. Ids in the gaps, such as 43
  // and 44, are not tested, so an id newly used by the drawer needs a place in this list.
  for (auto [first, last] : {std::pair{1u, 4u}, {9u, 42u}, {45u, 100u}, {103u, 125u}, {138u, 141u}, {144u, 147u},
                             {286u, 316u}, {319u, 326u}, {338u, 341u}, {353u, 354u}})
    for (uint32_t id = first; id <= last; ++id) named.push_back(id);
  for (uint32_t id : named) {
    // Only a size is asked for here; what the border and the shadow have to look like is checked
    // below.
    EXPECT_GT(int(gui->GetSprite(id).width), 0) << id;
    EXPECT_GT(int(gui->GetSprite(id).height), 0) << id;
  }
  // A tile of a tooltip's border has ink from end to end, so its pieces join.
  const Vyr::SpriteRecord& top = gui->GetSprite(302);
  // Half a pixel in from each end is the centre of the first and of the last pixel, so the strip
  // is inked right up to the joints.
  EXPECT_TRUE(gui->HitTest(302, 0.5f, 0.5f, 0, 0, 0, 1, 1, true, 100));
  EXPECT_TRUE(gui->HitTest(302, float(top.width) - 0.5f, 0.5f, 0, 0, 0, 1, 1, true, 100));
  // The shadow is darkest at the tooltip's corner.
  EXPECT_TRUE(gui->HitTest(314, 0.5f, 0.5f, 0, 0, 0, 1, 1, true, 200));
  // The shadow must have nearly faded out by 7.5 pixels from the corner, against at least 200 at
  // the corner itself.
  EXPECT_FALSE(gui->HitTest(314, 7.5f, 7.5f, 0, 0, 0, 1, 1, true, 40));
  Vyr::Texture* paper = Vyr::TextureManager::Get()->GetTexture(Vyr::Content::kPaperTreatTexture, false);
  ASSERT_NE(paper, Vyr::Texture::PeekNullTexture());
  EXPECT_EQ(int(paper->GetSprite(0).width), 128);
  // Three points along a diagonal. On a picture 128 wide the outer two lie 4 pixels from the
  // sides, so a border that is not opaque would be noticed.
  for (float at : {-60.0f, 0.0f, 60.0f})
    EXPECT_TRUE(paper->HitTest(0, at, -at, 0, 0, 0, 1, 1, true, 250)) << "opaque throughout";
  EXPECT_EQ(Problems(), Names{});
}

// The card sheet holds art of its own at every sprite id the card renderers draw; the frames and the
// back cover the whole card.
TEST_F(DskContentTest, TheCardSheetHoldsEverySpriteTheCardRenderersName) {
  ASSERT_NE(root->LoadPackage(Vyr::Content::kDskMemoryPackage, true, true), nullptr);
  Vyr::Texture* sheet = Vyr::TextureManager::Get()->GetTexture(CardStandardRendererBase::kSheet, false);
  ASSERT_NE(sheet, nullptr);
  ASSERT_NE(sheet, Vyr::Texture::PeekNullTexture());
  // Asked here and not at the end, as the renderers created next look for fonts that this test has
  // not mounted.
  EXPECT_EQ(Problems(), Names{});
  // The fonts live in the start-up packages, not mounted here: only the frame ids are asked for.
  CardFrontStandardRendererNormal normal;
  CardFrontStandardRendererLarge large;
  EXPECT_EQ(normal.GetSheet(), sheet);
  // The ids go into two sets because the demands differ: frames and the back must cover the whole
  // card, while the other pieces only need art of their own.
  std::set<int32_t> frames = {CardBackStandardRenderer::kBackSprite}, others = {
      CardFrontStandardRendererBase::kCostGemSprite};
  for (int32_t kind = 0; kind <= 16; ++kind) {
    frames.insert(normal.GetFrameSprite(kind));
    frames.insert(large.GetFrameSprite(kind));
    others.insert(CardFrontStandardRendererBase::TitleBannerSprite(kind));
    // A corner sprite of 0 means that the frame kind has nothing in that corner, so it is not
    // added.
    for (int32_t corner = 0; corner < 3; ++corner)
      if (int32_t sprite = CardFrontStandardRendererBase::CornerSprite(kind, corner)) others.insert(sprite);
    // The plaque sprite is chosen by width, so a narrow, a middling and a wide one are asked for
    // to reach the different choices.
    for (float width : {10.0f, 120.0f, 400.0f}) others.insert(CardFrontStandardRendererBase::PlaqueSprite(kind, width));
  }
  for (int32_t badge = 0; badge < 4; ++badge) others.insert(CardFrontStandardRendererBase::StatBadgeSprite(badge));
  // Ids no element names share one speck.
  const Vyr::SpriteRecord& unused = sheet->GetSprite(100);
  // Sprites are compared by the top-left corner of their cell: an id without art of its own points
  // to the same cell as the unused id 100.
  for (const std::set<int32_t>* ids : {&frames, &others})
    for (int32_t id : *ids) {
      ASSERT_LT(uint32_t(id), sheet->GetSpriteCount()) << id;
      const Vyr::SpriteRecord& sprite = sheet->GetSprite(uint32_t(id));
      EXPECT_FALSE(sprite.left == unused.left && sprite.top == unused.top) << "sprite " << id << " has no art";
      // Tells the two sets apart by address, so that the full size of 346 by 512 is demanded of
      // the frames and the back alone.
      if (ids == &frames) {
        EXPECT_EQ(int(sprite.width), 346) << id;
        EXPECT_EQ(int(sprite.height), 512) << id;
      }
    }
}

// Every sample figure as the board loads it: its hierarchy, its texture and sprites, the outline the
// hit tests use and the states the battle sets.
TEST_F(DskContentTest, EverySampleFigureLoadsWithoutAWarning) {
  ASSERT_NE(root->LoadPackage(Vyr::Content::kDskMemoryPackage, true, true), nullptr);
  ASSERT_NE(root->LoadPackage("dsk", false, true), nullptr);
  const std::vector<std::string> figures = Vyr::Content::SampleFigures();
  EXPECT_EQ(figures.size(), 5u);
  for (const std::string& figure : figures) {
    const std::string file = Vyr::Content::FigureHierarchyFile(figure);
    Vyr::HierHierarchy* h = Vyr::HierarchyManager::Get()->GetHierarchy(file, false);
    ASSERT_NE(h, nullptr) << file;
    ASSERT_NE(h->GetTexture(), nullptr) << file;
    EXPECT_NE(h->GetTexture(), Vyr::Texture::PeekNullTexture()) << file;
    // One set of pictures for each of the sixteen directions a figure can face.
    EXPECT_EQ(h->Directions().size(), 16u) << file;
    Names parts, states;
    for (Vyr::HierBodyPart* part : h->BodyParts()) parts.push_back(part->GetName());
    for (Vyr::HierState* state : h->States()) states.push_back(state->GetName());
    // Two figures carry more than the common three parts: the barrow lord has embers and the hero
    // a lantern with its hook. The names are compared in order, so the position of an added part
    // matters.
    const bool embers = figure == Vyr::Content::kSampleMonsterBarrowLord;
    Names expected = {"shadow", "body", "weapon"};
    if (embers) expected.push_back("embers");
    if (figure == Vyr::Content::kSampleHeroClass) expected.insert(expected.end(), {"lantern", "lantern hook"});
    EXPECT_EQ(parts, expected) << file;
    EXPECT_EQ(states, (Names{"default", "death"})) << file;
    Vyr::HierPolyGroup* bounds = h->FindPolyGroup("Bounds");
    ASSERT_NE(bounds, nullptr) << file;
    // The instance is created for the caller, who has to delete it, hence the `unique_ptr`.
    std::unique_ptr<Vyr::HierHierarchyInstance> instance(h->CreateInstance());
    ASSERT_TRUE(instance) << file;
    for (uint8_t d = 0; d < 16; ++d) {
      ASSERT_NE(bounds->FindForDirection(d), nullptr) << file << " " << int(d);
      instance->SetCurrentDir(d);
      // An update with no time passing, needed so that the instance takes on the new direction
      // before its bounds are asked for.
      instance->Update(0.0f, 0, 0);
      Vyr::HierRect box;
      instance->GetBounds(box);
      EXPECT_GT(box.bottom - box.top, 20.0f) << file << " " << int(d);
      // Y grows downwards, as `bottom` is larger than `top`, so -10 is a point just above the
      // figure's foot; it must hit the outline from every side.
      EXPECT_TRUE(h->HitTestPolygons(instance.get(), 0, -10, 0, 0)) << file << " " << int(d);
    }
    EXPECT_TRUE(instance->SetState("death", 0.0f));
    // A dead figure lets go of its weapon: entering the state has to switch that part off.
    EXPECT_FALSE(instance->GetBodyPartEnabled("weapon"));
  }
  EXPECT_EQ(Problems(), Names{});
}

TEST_F(DskContentTest, EverySamplePropMakesAFigureOfItsSprite) {
  ASSERT_NE(root->LoadPackage(Vyr::Content::kDskMemoryPackage, true, true), nullptr);
  ASSERT_NE(root->LoadPackage("dsk", false, true), nullptr);
  // The props are single pictures without directions or states, so one update and one look at the
  // bounds are enough.
  for (const char* file : {Vyr::Content::kPowderKegHierarchy, Vyr::Content::kAshCauldronHierarchy}) {
    Vyr::HierHierarchy* h = Vyr::HierarchyManager::Get()->GetHierarchy(file, false);
    ASSERT_NE(h, nullptr) << file;
    EXPECT_NE(h->GetTexture(), Vyr::Texture::PeekNullTexture()) << file;
    std::unique_ptr<Vyr::HierHierarchyInstance> instance(h->CreateInstance());
    ASSERT_TRUE(instance) << file;
    instance->Update(0.0f, 0, 0);
    Vyr::HierRect box;
    instance->GetBounds(box);
    // The height shows that the sprite was really attached; an empty figure would have no extent.
    EXPECT_GT(box.bottom - box.top, 30.0f) << file;
  }
  EXPECT_EQ(Problems(), Names{});
}

// The barrow lord's embers rise along its "Effects" outline in every direction.
TEST_F(DskContentTest, TheBarrowLordsEmbersFollowItsEffectsOutline) {
  ASSERT_NE(root->LoadPackage(Vyr::Content::kDskMemoryPackage, true, true), nullptr);
  ASSERT_NE(root->LoadPackage("dsk", false, true), nullptr);
  Vyr::HierHierarchy* h = Vyr::HierarchyManager::Get()->GetHierarchy(
      Vyr::Content::FigureHierarchyFile(Vyr::Content::kSampleMonsterBarrowLord), false);
  ASSERT_NE(h, nullptr);
  // The embers are the last part of the figure, an order that
  // `EverySampleFigureLoadsWithoutAWarning` checks.
  auto* embers = Vyr::Cast<Vyr::HierBodyPartMPPEmitter>(h->BodyParts().back());
  ASSERT_NE(embers, nullptr);
  ASSERT_NE(embers->GetEffect(), nullptr);
  EXPECT_EQ(embers->GetEffect()->GetName(), Vyr::Content::kEmberOutlineEffect);
  ASSERT_NE(embers->GetPolyGroup(), nullptr);
  EXPECT_EQ(embers->GetPolyGroup()->GetName(), "Effects");
  // One emitter element for each direction, matching the figure's sixteen.
  ASSERT_EQ(embers->Elements().size(), 16u);
  for (Vyr::HierElement* element : embers->Elements()) {
    auto* along = Vyr::Cast<Vyr::HierElementPEffectMP>(element);
    ASSERT_NE(along, nullptr);
    ASSERT_NE(along->GetPolygon(), nullptr) << along->GetName();
    // The names tie each element to the outline of its own direction: a polygon called `x` belongs
    // to `ember_x`. A mix-up would let the embers rise along the outline of a different view.
    EXPECT_EQ("ember_" + along->GetPolygon()->GetName(), along->GetName());
    // Particles are spread along the outline's length, so a perimeter of zero would leave them
    // nowhere to start.
    EXPECT_GT(along->m_Perimeter, 0.0f) << along->GetName();
  }
  std::unique_ptr<Vyr::HierHierarchyInstance> instance(h->CreateInstance());
  // The last part again, this time of the instance, which holds the running effect.
  auto* part = dynamic_cast<Vyr::HierEmitterPartInstance*>(instance->GetPart(instance->GetPartCount() - 1u));
  ASSERT_NE(part, nullptr);
  Vyr::EffectInstanceBase* effect = part->Find("embers");
  ASSERT_NE(effect, nullptr);
  // Thirty frames of 1/30 second make one second. The direction changes on every frame, so all
  // sixteen come up, the first fourteen twice, and the effect has to survive each turn.
  for (int frame = 0; frame < 30; ++frame) {
    instance->SetCurrentDir(static_cast<uint8_t>(frame % 16));
    instance->Update(1.0f / 30, 200, 200);
    instance->Render(1.0f / 30, 1, Vyr::Color(0xFFFFFFFFu), false, 200, 200);
  }
  EXPECT_GT(effect->particleCount, 0u);
  // Death has to put out the embers as well as take the weapon away.
  EXPECT_TRUE(instance->SetState("death", 0.0f));
  EXPECT_FALSE(instance->GetBodyPartEnabled("embers"));
  EXPECT_EQ(Problems(), Names{});
}

// What a built board is made of, to compare two boards.
struct BoardSnapshot {
  // Grid size in cells. The lists below are filled row by row, so equal positions mean equal cells
  // only if these two agree.
  int width = 0, height = 0;
  std::vector<std::vector<float>> vertices;  // per sector and layer: x, y, u, v, colour
  std::vector<std::vector<float>> edges;     // per sector
  std::vector<int> floors;
  // Objects go in as text, so two boards can be compared without comparing the objects, whose
  // addresses differ.
  std::vector<std::string> saved;  // class and position of every saved object, sorted
  std::vector<std::vector<int>> path;
  std::vector<float> marks;  // position and foot of every path mark, sector by sector

  // Flattens a scene into plain lists of numbers and text. The scene itself is neither changed nor
  // kept, so a snapshot stays valid after the board has been altered or released.
  static BoardSnapshot Of(EmwDungeonBase* scene) {
    BoardSnapshot b;
    b.width = scene->GetGridWidth();
    b.height = scene->GetGridHeight();
    for (int cy = 0; cy < b.height; ++cy)
      for (int cx = 0; cx < b.width; ++cx) {
        EmwDungCell* cell = scene->GetCell(cx, cy);
        // Every layer gets its own entry, empty ones included, so geometry that slipped into
        // another layer is a difference even if the vertices are the same.
        for (const auto& layer : cell->layerVertices) {
          std::vector<float> flat;
          for (const DX8::Vertex& v : layer)
            flat.insert(flat.end(), {v.x, v.y, v.u, v.v, static_cast<float>(v.color)});
          b.vertices.push_back(flat);
        }
        std::vector<float> e;
        for (const EmwWallEdge& edge : cell->edges) e.insert(e.end(), {edge.startX, edge.startY, edge.endX, edge.endY});
        b.edges.push_back(e);
        // Packs two values into one number: a floor of 1 with `savedFloor` 0 gives 2, the other
        // way round gives 1, so the two cannot be confused.
        b.floors.push_back(cell->floor * 2 + cell->savedFloor);
        // Of the mark's flags only the lowest bit, the left or right foot, is compared.
        for (const EmwPathMark* mark : cell->pathMarks)
          b.marks.insert(b.marks.end(), {mark->x, mark->y, static_cast<float>(mark->flags & 1)});
        // The objects of a cell form a linked list. Those without the saved flag are passed over,
        // since they are not written and could not be in the loaded board.
        for (EmwDungObj* o = cell->objects; o; o = o->nextInCell)
          if (o->HasFlags(EmwDungObj::FLAG_SAVED))
            b.saved.push_back(o->GetClass()->GetName() + " " + std::to_string(o->x) + " " + std::to_string(o->y));
      }
    // Loading may link the objects of a cell in a different order, which means nothing for the
    // board, so they are compared sorted.
    std::sort(b.saved.begin(), b.saved.end());
    // A node becomes its position and flag followed by three numbers for each link, so a node with
    // two links gives 3 + 2 * 3 = 9 entries. The order of nodes and links counts, because links
    // refer to nodes by index.
    for (const EmwPathNode& node : scene->pathNodes) {
      std::vector<int> n = {node.x, node.y, node.flag};
      for (const EmwPathLink& link : node.links) n.insert(n.end(), {link.target, link.Progress(), link.flag});
      b.path.push_back(n);
    }
    return b;
  }
  // Compares every field, so a field added to the snapshot has to be added here too or it is
  // gathered and never looked at.
  bool operator==(const BoardSnapshot& o) const {
    return width == o.width && height == o.height && vertices == o.vertices && edges == o.edges &&
           floors == o.floors && saved == o.saved && path == o.path && marks == o.marks;
  }
};

// A board generated from the sample connector rule set with a fixed seed, populated, saved and
// loaded into a fresh scene, is the same board; and one seed gives one board.
TEST_F(DskContentTest, ASampleBoardIsGeneratedPopulatedSavedAndLoadedTheSame) {
  ASSERT_NE(root->LoadPackage(Vyr::Content::kDskMemoryPackage, true, true), nullptr);
  ASSERT_NE(root->LoadPackage("dsk", false, true), nullptr);
  Vyr::StrongRef<EmwTileset> tileset(EmwTilesetManager::Get()->GetTileset(Vyr::Content::kSampleTileset, false));
  ASSERT_NE(tileset.Get(), nullptr);
  auto* maze = Vyr::Cast<EmwRandomRuleSet>(tileset->Generators().Find("crypt_maze", nullptr));
  ASSERT_NE(maze, nullptr);
  ASSERT_NE(tileset->Generators().Find("default", nullptr), nullptr);
  // Makes a new scene from the same seed and options at each call, so any difference between two
  // results comes from the generator.
  auto generate = [&]() {
    Vyr::StrongRef<EmwDungeonBase> scene(new EmwDungeonBase("maze"));
    EmwGenerationOptions options;
    options.seed = 2024;
    options.pathLength = 600;
    options.shrineCount = 1;
    options.sarcophagusCount = 1;
    EmwDungeonBase* built = maze->GenerateRandomDungeon(options, scene.Get());
    EXPECT_EQ(built, scene.Get());
    // The generator returns the scene with a reference for the caller. `scene` already holds one,
    // so this extra one is given back.
    if (built) built->Release();
    return scene;
  };
  Vyr::StrongRef<EmwDungeonBase> scene = generate();
  // With fewer than three tiles the board would hardly test the joining of rooms, so the
  // comparison below would mean little.
  ASSERT_GE(scene->placedTiles.size(), 3u);
  std::set<int> functions;
  for (const EmwPlacedTileRecord& tile : scene->placedTiles) functions.insert(tile.function);
  EXPECT_TRUE(functions.count(7) || functions.count(5));
  // The path walked from every node along each of its links.
  auto walk = [](EmwDungeonBase* board) {
    // Sets the progress of every link before laying its marks. The snapshot records that progress
    // with the path, so the comparison after loading also shows whether the walked state was
    // saved.
    for (uint16_t n = 0; n < board->pathNodes.size(); ++n)
      for (uint16_t l = 0; l < board->pathNodes[n].links.size(); ++l) {
        board->pathNodes[n].links[l].SetProgress(1000);
        board->LayPathMarks(n, l, 255, -1.0f);
      }
  };
  ASSERT_FALSE(scene->pathNodes.empty());
  walk(scene.Get());
  BoardSnapshot generated = BoardSnapshot::Of(scene.Get());
  // Without marks the equality further down would hold for two empty lists.
  EXPECT_FALSE(generated.marks.empty());

  EXPECT_FALSE(generated.saved.empty());

  Vyr::StrongRef<Vyr::VectorFile> file(new Vyr::VectorFile);
  {
    // The writer lives in a block of its own, so it is finished with the file before the file is
    // rewound and read.
    Vyr::BasicSerializator writer(file.Get());
    ASSERT_TRUE(writer.SaveHierarchy(scene.Get()));
  }
  // Writing leaves the position at the end of the data, where the reader would find nothing.
  file->Seek(0, Vyr::File::SEEK_FROM_START);
  Vyr::StrongRef<EmwDungeonBase> loaded(new EmwDungeonBase("loaded"));
  {
    Vyr::BasicSerializator reader(file.Get());
    // Loads into the existing scene and returns it; another pointer would mean that the data went
    // into a different object.
    ASSERT_EQ(reader.LoadHierarchy(loaded.Get(), false, true), loaded.Get());
  }
  // `walk` is not called on the loaded board, so the marks compared below have to come out of the
  // loading itself.
  BoardSnapshot reread = BoardSnapshot::Of(loaded.Get());
  // Compared field by field where a single comparison would do, so that a failure names the part
  // that was lost.
  EXPECT_EQ(reread.width, generated.width);
  EXPECT_EQ(reread.vertices, generated.vertices);
  EXPECT_EQ(reread.edges, generated.edges);
  EXPECT_EQ(reread.floors, generated.floors);
  EXPECT_EQ(reread.saved, generated.saved);
  EXPECT_EQ(reread.path, generated.path);
  EXPECT_EQ(reread.marks, generated.marks);

  Vyr::StrongRef<EmwDungeonBase> again = generate();
  walk(again.Get());
  // The second board is walked like the first before the comparison, because the snapshot was
  // taken with the marks laid.
  EXPECT_TRUE(BoardSnapshot::Of(again.Get()) == generated);
}

// The maze's rooms meet at their doors, where their paths meet: the board's path network is one piece,
// whatever rooms the seed lays out, and it can be walked from end to end.
TEST_F(DskContentTest, TheSampleMazesPathsJoinEveryRoomThroughItsDoors) {
  ASSERT_NE(root->LoadPackage(Vyr::Content::kDskMemoryPackage, true, true), nullptr);
  ASSERT_NE(root->LoadPackage("dsk", false, true), nullptr);
  Vyr::StrongRef<EmwTileset> tileset(EmwTilesetManager::Get()->GetTileset(Vyr::Content::kSampleTileset, false));
  ASSERT_NE(tileset.Get(), nullptr);
  auto* maze = Vyr::Cast<EmwRandomRuleSet>(tileset->Generators().Find("crypt_maze", nullptr));
  ASSERT_NE(maze, nullptr);
  // Several seeds, as a gap between two rooms might show up in one layout and not in another; the
  // seed is part of any failure message.
  for (uint32_t seed : {1u, 7u, 2024u, 99991u}) {
    SCOPED_TRACE(seed);
    Vyr::StrongRef<EmwDungeonBase> scene(new EmwDungeonBase("maze"));
    EmwGenerationOptions options;
    options.seed = static_cast<int32_t>(seed);
    options.pathLength = 900;
    options.shrineCount = 1;
    EmwDungeonBase* built = maze->GenerateRandomDungeon(options, scene.Get());
    ASSERT_EQ(built, scene.Get());
    built->Release();
    ASSERT_GE(scene->placedTiles.size(), 3u);
    const std::vector<EmwPathNode>& nodes = scene->pathNodes;
    ASSERT_FALSE(nodes.empty());
    // A search over the path network from node 0. A node is marked when it is put on the stack and
    // not when it is taken off, so it is pushed once at most and the loop ends even where paths
    // run in circles.
    std::vector<bool> reached(nodes.size(), false);
    std::vector<size_t> open{0};
    reached[0] = true;
    while (!open.empty()) {
      const size_t n = open.back();
      open.pop_back();
      for (const EmwPathLink& link : nodes[n].links)
        if (link.target < nodes.size() && !reached[link.target]) {
          reached[link.target] = true;
          open.push_back(link.target);
        }
    }
    // Counts the nodes never reached. Any above zero belong to a room that no path joins to the
    // starting one.
    EXPECT_EQ(std::count(reached.begin(), reached.end(), false), 0) << "of " << nodes.size() << " path nodes";

    // No segment is laid twice, and a walker keeps clear of the walls on the floor along the whole path,
    // through every door.
    for (size_t n = 0; n < nodes.size(); ++n) {
      std::set<uint16_t> targets;
      // `insert` reports false for a target already present, which means a second link between the
      // same two nodes.
      for (const EmwPathLink& link : nodes[n].links) EXPECT_TRUE(targets.insert(link.target).second) << "node " << n;
    }
    size_t blocked = 0, offFloor = 0;
    for (const EmwPathNode& node : nodes)
      for (const EmwPathLink& link : node.links) {
        const EmwPathNode& other = nodes[link.target];
        const float dx = float(other.x - node.x), dy = float(other.y - node.y);
        // Samples the link about every 4 units: a length of 42 gives 10 steps of 4.2. A link
        // shorter than 4 still gets one step, which avoids a division by zero and tests both ends.
        const int steps = std::max(1, int(std::hypot(dx, dy) / 4));
        for (int i = 0; i <= steps; ++i) {
          const float x = float(node.x) + dx * float(i) / float(steps), y = float(node.y) + dy * float(i) / float(steps);
          // A circle of radius 6 stands for the walker, so a path that scrapes along a wall counts
          // as blocked although its line does not cross it.
          if (scene->CircleHitsWall(6.0f, x, y)) ++blocked;
          // The two ends are left out: a door's node lies on the room's outline, where being on
          // the floor or off it is a matter of the last digit.
          if (i > 0 && i < steps && !scene->IsPointOnFloor(x, y)) ++offFloor;
        }
      }
    // Totals over the whole board, so one failure shows how many samples are affected.
    EXPECT_EQ(blocked, 0u);
    EXPECT_EQ(offFloor, 0u);
  }
}

// A maze room's door ends a passage one sub-tile long that leaves the middle of the edge it faces:
// the door lies on the room's outline, where a joined room's door meets it, the walls leave it open,
// and one path runs from the room's centre to each door.
TEST_F(DskContentTest, EveryMazeRoomsDoorsEndAPassageOnItsOutlineOpenInTheWallsWithAPath) {
  ASSERT_NE(root->LoadPackage(Vyr::Content::kDskMemoryPackage, true, true), nullptr);
  ASSERT_NE(root->LoadPackage("dsk", false, true), nullptr);
  Vyr::StrongRef<EmwTileset> tileset(EmwTilesetManager::Get()->GetTileset(Vyr::Content::kSampleTileset, false));
  ASSERT_NE(tileset.Get(), nullptr);
  const int32_t sx = tileset->subTileStride.x, sy = tileset->subTileStride.y;
  // The diamond's edges from the top corner clockwise, the door of each and the way out across it.
  const std::string doorOfEdge[4] = {"door_ne", "door_se", "door_sw", "door_nw"};
  // The step across each edge of the diamond, in the order of `doorOfEdge`, with y growing
  // downwards: the north-east door leads right and up, so x rises and y falls.
  const std::array<int32_t, 2> out[4] = {{sx, -sy}, {sx, sy}, {-sx, sy}, {-sx, -sy}};
  // Name, edge length in sub-tiles and the doors the room should have. The template is found by
  // name, so a new kind of room needs a row here to be tested.
  const struct {
    const char* room;
    int32_t size;
    std::set<std::string> doors;
  } rooms[] = {{"crossing", 4, {"door_ne", "door_se", "door_sw", "door_nw"}},
               {"hall", 3, {"door_ne", "door_sw"}},
               {"bend", 3, {"door_ne", "door_se"}},
               {"end_ne", 2, {"door_ne"}},
               {"end_sw", 2, {"door_sw"}},
               {"shrine_sw", 2, {"door_sw"}},
               {"relic_ne", 2, {"door_ne"}},
               {"arena", 40, {}}};
  using Point = std::array<int32_t, 2>;
  // True if `p` lies on the segment from `a` to `b`: the cross product is zero for points on the
  // line, and the box check keeps out those beyond the ends. From (0, 0) to (4, 2), the point (2,
  // 1) passes and (6, 3) does not. The products are taken in 64 bits so that they cannot overflow.
  auto onSegment = [](const Point& p, const Point& a, const Point& b) {
    const int64_t cross = int64_t(b[0] - a[0]) * (p[1] - a[1]) - int64_t(b[1] - a[1]) * (p[0] - a[0]);
    return cross == 0 && std::min(a[0], b[0]) <= p[0] && p[0] <= std::max(a[0], b[0]) &&
           std::min(a[1], b[1]) <= p[1] && p[1] <= std::max(a[1], b[1]);
  };
  for (const auto& room : rooms) {
    SCOPED_TRACE(room.room);
    auto* tile = Vyr::Cast<EmwTileTemplate>(tileset->Templates().Find(room.room, nullptr));
    ASSERT_NE(tile, nullptr);
    const int32_t n = room.size;
    // The diamond's corners clockwise: top, right, bottom, left. Neighbouring entries span the
    // edges in the order of `doorOfEdge`.
    const Point corners[4] = {{0, 0}, {n * sx, n * sy}, {0, 2 * n * sy}, {-n * sx, n * sy}};
    std::map<std::string, Point> expected;
    // A door is expected one step outside the middle of its edge. For the crossing, 4 sub-tiles
    // long, the north-east edge runs from (0, 0) to (4sx, 4sy); its middle is (2sx, 2sy) and the
    // door lies at (3sx, sy).
    for (size_t edge = 0; edge < 4; ++edge) {
      const Point& a = corners[edge];
      const Point& b = corners[(edge + 1) % 4];
      if (room.doors.count(doorOfEdge[edge]))
        expected[doorOfEdge[edge]] = {(a[0] + b[0]) / 2 + out[edge][0], (a[1] + b[1]) / 2 + out[edge][1]};
    }
    std::map<std::string, Point> found;
    for (EmwPrefabInstElement* door : tile->Connectors().Members()) {
      auto* connector = Vyr::Cast<EmwConnector>(door->GetPrefab());
      ASSERT_NE(connector, nullptr);
      // A connector is shared between rooms and has its reference point in its own coordinates, so
      // the position of the door in this room is added.
      found[connector->GetName()] = {door->position.x + connector->refPoint.x, door->position.y + connector->refPoint.y};
    }
    EXPECT_EQ(found, expected);
    const size_t outlinePoints = tile->outline.size();
    // Four corners, and four points more for each door: two where the passage leaves the edge and
    // two at its end. The crossing therefore has 4 + 4 * 4 = 20 and the arena just 4.
    EXPECT_EQ(outlinePoints, 4 + 4 * expected.size());
    for (const auto& [name, point] : expected) {
      bool onOutline = false;
      // The remainder joins the last point to the first, so the closing edge of the outline is
      // tested too.
      for (size_t i = 0; i < outlinePoints; ++i) {
        const auto& a = tile->outline[i];
        const auto& b = tile->outline[(i + 1) % outlinePoints];
        onOutline = onOutline || onSegment(point, {a.x, a.y}, {b.x, b.y});
      }
      EXPECT_TRUE(onOutline) << name;
    }

    Vyr::RandomEngine random(5);
    EmwDungeonBuilder builder(random, true, true, true, tileset.Get());
    builder.filterColours.fill(0xFFFFFFFFu);
    tile->BuildElements(builder);
    // Segments hold indices into the builder's point list; this turns an index into a position.
    auto at = [&](uint16_t index) { return Point{builder.points[index][0], builder.points[index][1]}; };
    // Paths: one from the centre to each door, none twice.
    const Point centre{0, n * sy};
    // A multiset, because a path laid twice to the same door would vanish in a plain set.
    std::multiset<Point> pathEnds;
    for (const EmwDungeonBuilder::Segment& segment : builder.segments[1]) {
      const Point a = at(segment.first), b = at(segment.second);
      // Every path must start or end in the middle of the room; the other end is kept, whichever
      // way round the segment was written.
      EXPECT_TRUE(a == centre || b == centre);
      pathEnds.insert(a == centre ? b : a);
    }
    std::multiset<Point> doorPoints;
    for (const auto& [name, point] : expected) doorPoints.insert(point);
    EXPECT_EQ(pathEnds, doorPoints);
    // Walls: none comes within half a door of a door on the board, where y is stretched by the
    // stride's ratio, and with a door's width left at each they run the whole outline.
    const float k = float(sx) / float(sy);
    // Half a door's width, in template units and on the board. With y stretched by `k`, `k * sy /
    // 2` equals `sx / 2`, so `boardHalf` is sx divided by the root of 2, about 0.71 sx.
    const double half = std::hypot(sx / 2.0, sy / 2.0), boardHalf = std::hypot(sx / 2.0, k * sy / 2.0);
    double walls = 0, outline = 0;
    for (size_t i = 0; i < outlinePoints; ++i) {
      const auto& a = tile->outline[i];
      const auto& b = tile->outline[(i + 1) % outlinePoints];
      // Lengths are summed in template units, the same for walls and outline, so they can be
      // compared without the stretching.
      outline += std::hypot(b.x - a.x, b.y - a.y);
    }
    for (const EmwDungeonBuilder::Segment& segment : builder.segments[0]) {
      const Point a = at(segment.first), b = at(segment.second);
      walls += std::hypot(b[0] - a[0], b[1] - a[1]);
      for (const auto& [name, door] : expected) {
        // Both the door and the wall are stretched before measuring, as the distance that matters
        // to a walker is the one on the board.
        const float d2 = EmwBoard::PointSegmentDistanceSq(float(door[0]), k * float(door[1]), float(a[0]),
                                                          k * float(a[1]), float(b[0]), k * float(b[1]));
        // The wall that ends beside the opening lies exactly at this distance, so a small
        // tolerance absorbs the rounding.
        EXPECT_GE(std::sqrt(d2), boardHalf - 0.01) << name;
      }
    }
    // Each door leaves a gap of two halves. For the crossing that is four gaps, and the walls with
    // those gaps added must come to the length of the whole outline.
    EXPECT_NEAR(walls + 2 * half * expected.size(), outline, 0.01);
  }
  // A door's line lies across its passage's end, along the edge the passage leaves.
  for (EmwConnector* connector : tileset->Connectors().Members()) {
    SCOPED_TRACE(connector->GetName());
    // The distance from the start of the array is the edge's index. An unknown name gives 4, which
    // the next check stops before `out` is indexed.
    const size_t edge = std::find(std::begin(doorOfEdge), std::end(doorOfEdge), connector->GetName()) - doorOfEdge;
    ASSERT_LT(edge, 4u);
    auto* line = Vyr::Cast<EmwGeomElement>(connector->Elements().Find("door_line", nullptr));
    ASSERT_NE(line, nullptr);
    ASSERT_EQ(line->points.size(), 2u);
    // Cross product of the way out and the door's line; zero would mean that the line runs along
    // the passage instead of closing it.
    const int64_t across = int64_t(out[edge][0]) * (line->points[1].y - line->points[0].y) -
                           int64_t(out[edge][1]) * (line->points[1].x - line->points[0].x);
    EXPECT_NE(across, 0);
    // The edge before a corner runs in the same direction as the way out of the next edge: the
    // north-east edge goes by (sx, sy), which is the step out of the south-east one. Parallel
    // lines give a cross product of zero.
    const int64_t alongEdge = int64_t(out[(edge + 1) % 4][0]) * (line->points[1].y - line->points[0].y) -
                              int64_t(out[(edge + 1) % 4][1]) * (line->points[1].x - line->points[0].x);
    EXPECT_EQ(alongEdge, 0);
  }
}

// Every sample tutorial is read into its group and opens its content at both text sizes; a follow-up
// stays in its tutorial's group, where the overlay looks it up.
TEST_F(DskContentTest, TheLoaderReadsTheSampleTutorialsIntoTheirGroups) {
  Vyr::StrongRef<DskTutorialManager> manager(new DskTutorialManager("Tutorials"));
  Vyr::StrongRef<Vyr::AppLoaderLayer> layer(new Vyr::AppLoaderLayer("loader"));
  // This manager queues its own folders, as its tutorials are spread over several groups.
  manager->QueueLoadTasks(layer.Get());
  layer->Start();
  layer->Join();
  EXPECT_EQ(layer->GetDoneCount(), layer->GetTaskCount());
  for (const Vyr::Content::SampleTutorial& sample : Vyr::Content::SampleTutorials()) {
    const auto group = static_cast<Vyr::VyrGroup>(sample.group);
    // Searched in the group the sample declares, so a tutorial read into the wrong group is not
    // found.
    DskTutorialClass* tutorial = manager->FindTutorial(sample.name, group);
    ASSERT_NE(tutorial, nullptr) << sample.name;
    if (!tutorial->followUp.empty()) {
      // Most tutorials may have no follow-up; where one is named it has to exist in this same
      // group, not just anywhere in the manager.
      EXPECT_NE(manager->FindTutorial(tutorial->followUp, group), nullptr) << sample.name;
    }
    // A full tutorial's frame file is its content path with the frame extension, a popup's the path itself;
    // "_big" before the extension for the large text interface.
    const bool full = group == DskTutorialManager::FULL;
    // Takes the four characters of ".vyr" off a popup's path, so that "_big" can be put in front
    // of the extension. A full tutorial's path has no extension to remove.
    const std::string base = full ? tutorial->contentPath : tutorial->contentPath.substr(0, tutorial->contentPath.size() - 4);
    const std::string extension = full ? Vyr::GUIFrame::kFileExtension : ".vyr";
    // Two files per tutorial: for a popup with the path `a.vyr` these are `a.vyr` and `a_big.vyr`.
    for (const std::string& path : {base + extension, base + "_big" + extension}) {
      Vyr::StrongRef<Vyr::File> file(root->OpenFile(path));
      EXPECT_NE(file.Get(), nullptr) << path;
    }
  }
  EXPECT_EQ(Problems(), Names{});
}

TEST_F(DskContentTest, TheLoaderReadsTheNarratorsSampleLines) {
  Vyr::StrongRef<DskOctopusVoicelineManager> manager(new DskOctopusVoicelineManager("Octopus voicelines"));
  Vyr::StrongRef<Vyr::AppLoaderLayer> layer(new Vyr::AppLoaderLayer("loader"));
  DskResourceList resources;
  manager->QueueLoadTasks(layer.Get(), &resources);
  layer->Start();
  layer->Join();
  EXPECT_EQ(manager->Lines().Members().size(), 3u);
  // The loader's own messages are checked in full here, before the sound files are opened.
  EXPECT_EQ(Problems(), Names{});
  // Each line's sound is a stream that decodes.
  ASSERT_NE(root->LoadPackage("dsk", false, true), nullptr);
  for (const auto& line : manager->Lines().Members()) {
    const std::string path = line->GetSoundPath();
    SCOPED_TRACE(path);
    // Finding the file in the package is not enough, so the decoder is opened on it as well: a
    // file that is present may still not be a sound.
    Vyr::StrongRef<Vyr::File> file(root->OpenFile(path));
    ASSERT_TRUE(file);
    Vyr::OggDecoder decoder;
    ASSERT_TRUE(decoder.Open(file.Get()));
    EXPECT_GT(decoder.TotalTime(), 0.5);
  }
  // From here on only lines about sound files are asked for; everything logged before has been
  // checked above.
  EXPECT_EQ(Problems(".ogg"), Names{});
}

TEST_F(DskContentTest, TheMonsterVisualsFindTheirEffectsAndSounds) {
  ASSERT_NE(root->LoadPackage(Vyr::Content::kDskMemoryPackage, true, true), nullptr);
  ASSERT_NE(root->LoadPackage("dsk", false, true), nullptr);
  for (const char* name : {DskVisualMonsterObj::kFreezeSound, DskVisualMonsterObj::kThawSound}) {
    // Only the presence of the two sounds is checked here;
    // `EverySoundTheGamePlaysIsThereAndDecodes` decodes them.
    Vyr::StrongRef<Vyr::File> file(root->OpenFile(name));
    EXPECT_TRUE(file) << name;
  }
  const char* const effects[] = {DskVisualMonsterObj::kSummonedEffect,
                                 "effects\\teleport_appear.vyr",
                                 "effects\\teleport_disappear.vyr",
                                 "effects\\teleport_appear_blaze.vyr",
                                 "effects\\teleport_disappear_blaze.vyr",
                                 "effects\\teleport_appear_freeze.vyr",
                                 "effects\\teleport_disappear_freeze.vyr",
                                 "effects\\teleport_appear_poison.vyr",
                                 "effects\\teleport_disappear_poison.vyr"};
  // The effects are fetched by the file names the monsters use: appearing and disappearing, each
  // plain and in three coloured kinds, and the one for summoned monsters.
  for (const char* name : effects) {
    Vyr::ParticleEffect* effect = Vyr::EffectManager::Get()->GetEffect(name, false);
    ASSERT_NE(effect, nullptr) << name;
    EXPECT_EQ(effect->GetElementCount(), 1u) << name;
  }
  EXPECT_EQ(Problems(), Names{});
}

// The healing urn's bolt finds its sparks in the content and births them on the outline it builds as
// it draws.
TEST_F(DskContentTest, TheHealingUrnsBoltRunsItsSparksAlongItsOutline) {
  ASSERT_NE(root->LoadPackage(Vyr::Content::kDskMemoryPackage, true, true), nullptr);
  ASSERT_NE(root->LoadPackage("dsk", false, true), nullptr);
  // The bolt below asks for its preset by the name "Urn Heal", so the presets have to be
  // registered before it is created.
  EmwLightningPresets::Register();
  Vyr::StrongRef<Vyr::VyrLightningFX> bolt(new Vyr::VyrLightningFX("urn", "Urn Heal", 100, 300, 300, 250, 500, 300));
  ASSERT_NE(bolt->GetParticleInstance(), nullptr) << "the preset names no sparks the content holds";
  ASSERT_NE(bolt->GetParticleInstance()->GetEffect(), nullptr);
  EXPECT_EQ(bolt->GetParticleInstance()->GetEffect()->GetName(), EmwLightningPresets::kUrnHealSparks);
  // Its one element takes the bolt's outline: another effect of that name, a burst at one point,
  // once overwrote it in the package.
  const std::vector<Vyr::EffectElement*>& elements = bolt->GetParticleInstance()->GetEffect()->Elements();
  // Exactly one element, as the state read further down is that of element 0.
  ASSERT_EQ(elements.size(), 1u);
  auto* outline = Vyr::Cast<Vyr::PolygonShapeEmitter>(elements[0]);
  ASSERT_NE(outline, nullptr);
  // With this flag the emitter waits for an outline supplied from outside, here by the bolt, in
  // place of using a shape of its own.
  EXPECT_TRUE(outline->expectPolyProvider);
  for (int frame = 0; frame < 10; ++frame) {
    // Both calls are needed on each frame: time passes in the update, while the outline on which
    // the sparks are born is built during drawing.
    bolt->Update(1.0f / 30);
    bolt->DrawBolt(1);
  }
  auto* list = static_cast<Vyr::ParticleList*>(bolt->GetParticleInstance()->GetState(0));
  ASSERT_NE(list, nullptr);
  size_t sparks = 0;
  // The particles form a linked list, so they are counted by walking it.
  for (Vyr::Particle* p = list->first; p; p = p->next) ++sparks;
  EXPECT_GT(sparks, 5u);
  EXPECT_GT(bolt->outlinePerimeter, 400.0f) << "the outline the sparks take spans the bolt";
  // The bolt was made from a registered preset, so it is released before the presets are taken
  // away.
  bolt.Reset();
  EmwLightningPresets::Unregister();
  EXPECT_EQ(Problems(), Names{});
}

TEST_F(DskContentTest, TheSampleEffectsLoadAndPlayOnTheParticleSheet) {
  ASSERT_NE(root->LoadPackage(Vyr::Content::kDskMemoryPackage, true, true), nullptr);
  Vyr::EffectManager* manager = Vyr::EffectManager::Get();
  // The names come from the builder's list, so an effect added to the sample content is tested
  // without a change here.
  for (const std::string& name : Vyr::Content::SampleEffectNames()) {
    Vyr::ParticleEffect* effect = manager->GetEffect(name, false);
    ASSERT_NE(effect, nullptr) << name;
    ASSERT_EQ(effect->GetElementCount(), 1u) << name;
    auto* emitter = Vyr::Cast<Vyr::ParticleEmitter>(effect->Elements()[0]);
    ASSERT_NE(emitter, nullptr) << name;
    ASSERT_NE(emitter->GetTexture(), nullptr) << name;
    EXPECT_EQ(emitter->GetTexture()->GetName(), Vyr::Content::kParticleTexture);
    // The sprite is picked from a range, so its upper end is the one that has to lie inside the
    // sheet.
    EXPECT_LT(emitter->spriteId.y, emitter->GetTexture()->GetSpriteCount()) << name;

    Vyr::EffectInstanceBase instance;
    instance.SetEffect(effect);
    size_t drawn = 0;
    // Six frames of 1/30 second, 0.2 seconds in all. The vertices are added up over the frames,
    // since an effect need not show anything on its first one.
    for (int frame = 0; frame < 6; ++frame) {
      instance.Update(1.0f / 30, 0, {200, 200, 0}, 1);
      instance.ApplyPendingTime(0, {200, 200, 0}, 1);
      drawn += Drawn().size();
    }
    EXPECT_GT(drawn, 0u) << name;
  }
  EXPECT_EQ(Problems(), Names{});
}

// The sample hero's portrait as its look names it: the three layers, all shown, and the idle
// animation drawing the shadow, the figure and the eyes in that order from the portrait texture.
TEST_F(DskContentTest, TheSamplePortraitLoadsWithItsLayersAndDraws) {
  ASSERT_NE(root->LoadPackage(Vyr::Content::kDskMemoryPackage, true, true), nullptr);
  ASSERT_NE(root->LoadPackage("dsk", false, true), nullptr);
  const std::string file = Vyr::Content::PortraitAnimFile(Vyr::Content::kSampleHeroClass);
  // The portrait is named in the resource lists as an `AnimObj` entry, so it is loaded that way
  // first; a result of 1 means that the single entry was taken up.
  EXPECT_EQ(Vyr::ResListParser::ParseResourceList({"AnimObj: " + file}, Vyr::ResourceTask::LOAD), 1);
  Vyr::AnimObj* portrait = Vyr::AnimObjManager::Instance()->GetAnimObj(file, false);
  ASSERT_NE(portrait, nullptr);
  Names layers;
  for (Vyr::AnimObjLayer* layer : portrait->Layers()) layers.push_back(layer->GetName());
  // The order is that of the layer ids: 0 is the figure, 1 the eyes and 2 the shadow. The call
  // that hides the eyes below depends on it.
  EXPECT_EQ(layers, (Names{"Character", "eyes", "shadow"}));
  Vyr::StrongRef<Vyr::AnimObjInstance> instance(
      Vyr::AnimObjManager::Instance()->CreateInstance(file, "portrait", 300, 400, 0));
  ASSERT_TRUE(instance);
  ASSERT_NE(instance->GetCurrentAnimation(), nullptr);
  EXPECT_EQ(instance->GetCurrentAnimation()->GetName(), "idle");
  for (uint8_t id : {0, 1, 2}) EXPECT_TRUE(instance->IsLayerEnabled(id)) << int(id);
  Names drawn;
  // Walks the render instances in the order they are drawn, which differs from the order of the
  // layers: the shadow has to come first to lie beneath the figure.
  for (const Vyr::RenderComponentInstance* r = instance->RenderInstances(); r; r = r->next) {
    auto* sprite = Vyr::Cast<Vyr::SpriteComponent>(r->component);
    ASSERT_NE(sprite, nullptr);
    ASSERT_NE(sprite->GetTexture(), nullptr);
    EXPECT_EQ(sprite->GetTexture()->GetName(), Vyr::Content::kPortraitTexture);
    EXPECT_LT(sprite->sprite_id_min, sprite->GetTexture()->GetSpriteCount());
    drawn.push_back(sprite->GetName());
  }
  EXPECT_EQ(drawn, (Names{"shadow", "figure", "eyes"}));
  // Set before the update, so that the half second moves the animation on.
  instance->playing = true;
  instance->Update(0.5f);
  instance->Render(0.0f);
  // Three sprites of four vertices each. Once the eyes are hidden two sprites are left and the
  // count is 8.
  EXPECT_EQ(Drawn().size(), 12u);  // three quads
  // Blinking hides the eyes' layer.
  instance->SetLayerEnabled(1, false, 0.0f);
  instance->Render(0.0f);
  EXPECT_EQ(Drawn().size(), 8u);
  EXPECT_EQ(Problems(), Names{});
}

// Every sound the game plays by name: the scene's typed sounds as the arena loads them, the sounds the
// battle's objects name, and the main menu's music; each a Vorbis stream that decodes.
TEST_F(DskContentTest, EverySoundTheGamePlaysIsThereAndDecodes) {
  ASSERT_NE(root->LoadPackage("dsk", false, true), nullptr);
  Vyr::StrongRef<EmwDungeonBase> scene(new EmwDungeonBase("arena"));
  // Loads the sounds the scene plays by type number, which the game does for the arena, so this
  // list need not be repeated here.
  scene->LoadDungSounds();
  ASSERT_FALSE(scene->GetSoundTypes().empty());
  std::set<std::string> names;
  for (const auto& [type, entry] : scene->GetSoundTypes()) {
    ASSERT_NE(entry.sound, nullptr) << "type " << type;
    names.insert(entry.sound->GetName());
  }
  // The names have been copied, so the scene and the sounds it loaded can go before the files are
  // opened by themselves.
  scene.Reset();
  // Named in the objects' code; the numbered ones are played at random.
  const char* const named[] = {
      VerticalArrowObj::kLandSound, DskStarViewObj::kAppearSound, DskStarViewObj::kHopSound,
      DskStarViewObj::kDisappearSound, DskStarViewObj::kCollectSound, DskErectusObj::kPortalSound,
      DskMonsterActionStun::kSound, DskVisualMonsterObj::kFreezeSound, DskVisualMonsterObj::kThawSound,
      DskEmoticonClass::kDefaultSound, DskInputChangedNotification::kCloseSound,
      DskMonsterPrepareBattleStateBase::kSparkSound, DskPlayerTurnBattleStateBase::kWebSound,
      EmwCursedChest::kLoopSound, EmwCursedChest::kOpenSound, EmwCursedChest::kChestOpenSound,
      EmwCursedChest::kCloseSound, EmwCursedChest::kJingleSound, EmwColumnObj::kCrackSound,
      EmwColumnObj::kDestroySound, EmwVisualSparkObj::kStartSound, EmwVisualSparkObj::kHitSound,
      EmwElectricBolt::kWallSound, EmwStunObj::kLoopSound, Vyr::Content::kBoltLaunchSound,
      Vyr::Content::kBoltHitSound, DskCharacterWidget::kSwapSound, "sound_emw\\dung_attack0.ogg",
      "sound_emw\\dung_attack4.ogg", "sound_emw\\missile_elec1.ogg", "sound_emw\\missile_elec2.ogg",
      "sound_emw\\land.ogg", "sound_emw\\attack_fire.ogg", "sound_emw\\attack_ice.ogg",
      "sound_emw\\shockw_poison.ogg", "sound_emw\\teleport_dis.ogg", "sound_emw\\shield_appear.ogg",
      "sound_emw\\hit_player3.ogg", "sound_emw\\card_notify.ogg",
      // A hero figure's voices: "voices\\<class>_<idle|hit|death>_<n>.ogg".
      "voices\\wayfarer_idle_2.ogg", "voices\\wayfarer_hit_3.ogg", "voices\\wayfarer_death_0.ogg",
      "voices\\bellwarden_hit_0.ogg"};
  // A set, so a sound that is both typed in the scene and named by an object is decoded once.
  names.insert(std::begin(named), std::end(named));
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    Vyr::StrongRef<Vyr::File> file(root->OpenFile(name));
    ASSERT_TRUE(file);
    Vyr::OggDecoder decoder;
    ASSERT_TRUE(decoder.Open(file.Get()));
    // All of these are mono at 44100 samples per second; a sound added in another format fails
    // here.
    EXPECT_EQ(decoder.Channels(), 1);
    EXPECT_EQ(decoder.Rate(), 44100u);
    EXPECT_GT(decoder.TotalTime(), 0.05);
  }
  // The unrecorded unlock line's stand-in, which the line lists among its resources.
  {
    // Tested apart from the others because only decoding and a minimal length are demanded of it,
    // not the channel count or rate.
    SCOPED_TRACE(DskUnlockFrame::kEmptySound);
    Vyr::StrongRef<Vyr::File> file(root->OpenFile(DskUnlockFrame::kEmptySound));
    ASSERT_TRUE(file);
    Vyr::OggDecoder decoder;
    ASSERT_TRUE(decoder.Open(file.Get()));
    EXPECT_GT(decoder.TotalTime(), 0.05);
  }
  // Every screen that has music finds a tune that loops for a few seconds.
  for (DskScreenId screen : {SCREEN_MAIN_MENU, SCREEN_CHARACTER_CREATE, SCREEN_BATTLE_REWARD, SCREEN_LOCATION,
                             SCREEN_BATTLE_SUMMARY}) {
    // Each screen's tune is asked from the navigator itself, so a changed assignment is followed
    // by the test.
    const char* music = DskGUINavigator::GetScreenMusic(screen);
    ASSERT_NE(music, nullptr) << int(screen);
    SCOPED_TRACE(music);
    Vyr::StrongRef<Vyr::File> tune(root->OpenFile(music));
    ASSERT_TRUE(tune);
    Vyr::OggDecoder decoder;
    ASSERT_TRUE(decoder.Open(tune.Get()));
    // Just under four seconds, which leaves a little room for the rounding of an encoded length.
    EXPECT_GT(decoder.TotalTime(), 3.9);
  }
  // Limited to sound files, as loading a scene without the other packages may log things that have
  // nothing to do with them.
  EXPECT_EQ(Problems(".ogg"), Names{});
}

// The drawer's event sounds: one file per event that has a sound, each a stream that decodes.
TEST_F(DskContentTest, EveryInterfaceSoundOfTheDrawerIsThereAndDecodes) {
  ASSERT_NE(root->LoadPackage("dsk", false, true), nullptr);
  const std::vector<std::string> names = Vyr::Content::DskInterfaceSoundNames();
  // The number of events that have a sound; another one in the builder's list changes it.
  EXPECT_EQ(names.size(), 15u);
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    Vyr::StrongRef<Vyr::File> file(root->OpenFile(name));
    ASSERT_TRUE(file);
    Vyr::OggDecoder decoder;
    ASSERT_TRUE(decoder.Open(file.Get()));
    EXPECT_GT(decoder.TotalTime(), 0.05);
  }
  EXPECT_EQ(Problems(".ogg"), Names{});
}

// The first-arrival notice in the normal and the large text interface: its two buttons and its text
// come from the frame file, every label is an English text, and both buttons lie inside the notice.
TEST_F(DskContentTest, TheDisclaimerNoticeComesWithItsButtonsAndTexts) {
  ASSERT_NE(root->LoadPackage("dsk", false, true), nullptr);
  ASSERT_NE(root->LoadPackage("lang_en", false, false), nullptr);
  ASSERT_GT(root->LoadStrings(Vyr::Content::kDskStrings), 0);
  // With a community link, as the community button is shown only then.
  std::map<std::string, std::string>& network = OrvSettings::Instance()->GetNetworkValues();
  // Entered before the window is created, as the window reads it while it is being set up. The
  // settings object is shared by the whole process, so the entry is removed again at the end.
  network["social_discord"] = "https://chat.example.org/invite/duskvane";
  for (uint8_t textSize : {uint8_t(1), uint8_t(2)}) {
    SCOPED_TRACE(int(textSize));
    // The notice reads the text size from the game's current profile, so a game object has to
    // exist first. It is made anew for each size and goes at the end of the turn.
    Vyr::StrongRef<DuskvaneGame> game(new DuskvaneGame(DuskvaneGame::kInstanceName));
    game->GetDuskvaneData().settings.CurrentProfile().textUiSize = textSize;
    // Creating the game logs lines of its own; they are dropped so that the next check sees those
    // of the notice alone.
    log->Clear();
    Vyr::StrongRef<DskDisclaimerWindow> notice(new DskDisclaimerWindow("Disclaimer"));
    EXPECT_EQ(ProblemsBesidesFonts(), Names{});
    ExpectFound(notice->GetDisplayLabel());
    auto* text = Vyr::Cast<Vyr::GUITextWidget>(GUIUtils::FindByPath(notice.Get(), "text"));
    ASSERT_NE(text, nullptr);
    ExpectFound(text->GetDisplayLabel());
    const Vyr::Point2D<float> size = notice->GetSize();
    for (Vyr::GUIButton* button : {notice->GetExitButton(), notice->GetCommunityButton()}) {
      ExpectFound(button->GetDisplayLabel());
      // Positions are absolute, so the notice's own is subtracted to get the place inside it. With
      // the size added, both edges have to lie within the notice.
      const Vyr::Point3D<float> at = button->GetAbsolutePosition() - notice->GetAbsolutePosition();
      EXPECT_GE(at.x, 0.0f);
      EXPECT_GE(at.y, 0.0f);
      EXPECT_LE(at.x + button->GetSize().x, size.x);
      EXPECT_LE(at.y + button->GetSize().y, size.y);
    }
    // Different labels show that the two buttons were not bound to the same control.
    EXPECT_NE(notice->GetExitButton()->GetDisplayLabel(), notice->GetCommunityButton()->GetDisplayLabel());
  }
  network.erase("social_discord");
}

// Built where the prototype drawer hands out the debug font, the menu and the notice still name no
// font: their widgets take the game drawer's fonts when the game loads them.
TEST_F(DskContentTest, TheMenuFramesLeaveTheirFontsToTheGamesDrawer) {
  Vyr::StrongRef<Vyr::Font> debug(new Vyr::Font(Vyr::GUIProtoDrawer::kFontName));
  Vyr::FontManager::Get()->InsertObject(debug.Get());
  // Proves the starting point of the test: a new button does pick up the debug font. If it did
  // not, the files could not contain the name and the search below would pass for the wrong
  // reason.
  ASSERT_EQ(Vyr::StrongRef<Vyr::GUIButton>(new Vyr::GUIButton("probe"))->GetFont(), debug.Get());
  std::vector<uint8_t> menu, notice;
  ASSERT_TRUE(Vyr::Content::BuildMainMenuFrame(menu));
  ASSERT_TRUE(Vyr::Content::BuildDisclaimerFrame(false, notice));
  const std::string name = Vyr::GUIProtoDrawer::kFontName;
  // Searches the raw bytes for the font's name, as a stored reference is written as a name;
  // `search` returns the end if there is no match.
  for (const std::vector<uint8_t>* bytes : {&menu, &notice})
    EXPECT_EQ(std::search(bytes->begin(), bytes->end(), name.begin(), name.end()), bytes->end());
  // The font manager outlives this test, so the font that was put into it by hand is taken out
  // again.
  Vyr::FontManager::Get()->RemoveObject(debug.Get());
}

// The main menu binds every button and vignette from its frame file, with English labels, the
// vignettes show their pictures and the logo glows.
TEST_F(DskContentTest, TheMainMenuFindsItsButtonsAndVignettes) {
  ASSERT_NE(root->LoadPackage("dsk", false, true), nullptr);
  // The logo's glow draws from the particle sheet of the memory package.
  ASSERT_NE(root->LoadPackage(Vyr::Content::kDskMemoryPackage, true, true), nullptr);
  ASSERT_NE(root->LoadPackage("lang_en", false, false), nullptr);
  ASSERT_GT(root->LoadStrings(Vyr::Content::kDskStrings), 0);
  // With the video off the menu shows its still picture, the case tested here;
  // `TheMoviesAndLanguageDataArePacksAndTheMenuPlaysItsBackground` turns it on.
  DuskvaneConfig::Instance()->videoBackground = 0;
  log->Clear();
  Vyr::StrongRef<DskMainMenuGUI> menu(new DskMainMenuGUI("Main Menu"));
  EXPECT_EQ(ProblemsBesidesFonts(), Names{});
  std::set<std::string> labels;
  // Relies on the enum's values being consecutive from `SINGLEPLAYER` to `TWITCH`.
  for (int id = DskMainMenuGUI::SINGLEPLAYER; id <= DskMainMenuGUI::TWITCH; ++id) {
    Vyr::GUIButton* button = menu->GetButton(static_cast<DskMainMenuGUI::Button>(id));
    ExpectFound(button->GetDisplayLabel());
    labels.insert(button->GetDisplayLabel());
    // A button read from the file sits inside a `GUIFrame`; one that the code had to make for
    // itself would have no such parent.
    EXPECT_NE(button->FindParent(nullptr, Vyr::GUIFrame::StaticClass(), true), nullptr) << id;
  }
  EXPECT_EQ(labels.size(), 8u) << "each button its own label";
  // The logo stands in the menu's frame, made by its class name, with its mark and its glow.
  auto* logo = Vyr::Cast<DskMainMenuLogoWidget>(GUIUtils::FindByPath(menu.Get(), "Main Menu Content/Logo"));
  ASSERT_NE(logo, nullptr);
  EXPECT_NE(GUIUtils::FindByPath(logo, DskMainMenuLogoWidget::kLogoPath), nullptr);
  EXPECT_NE(logo->GetGlow(), nullptr);
  std::vector<Vyr::Object*> marks;
  logo->EnumObjects(DskMainMenuLogoWidget::CONTROLS, marks);
  // A second entry would mean that the logo's content had been stored in the file and then loaded
  // once more by the widget.
  EXPECT_EQ(marks.size(), 1u) << "the file stores the widget bare; the logo is loaded once";
  for (bool narrow : {false, true}) {
    // The menu has a wide and a narrow vignette, each with a picture of its own.
    Vyr::Texture* picture = menu->GetVignette(narrow)->GetTexture();
    ASSERT_NE(picture, nullptr);
    EXPECT_GT(picture->GetWidth(), 0u);
  }
  // The menu goes before the configuration it reads is destroyed. Destroying that puts
  // `videoBackground` back for the tests that follow.
  menu.Reset();
  Vyr::Singleton<DuskvaneConfig>::DestroyCurrent();
}

// The game-mode selection finds its background, layout and both card layouts, its cards show
// English texts and their pictures, and every ready-button state has its label.
TEST_F(DskContentTest, TheGameModeSelectionFindsItsFramesTextsAndPictures) {
  ASSERT_NE(root->LoadPackage("dsk", false, true), nullptr);
  ASSERT_NE(root->LoadPackage(Vyr::Content::kDskMemoryPackage, true, true), nullptr);
  ASSERT_NE(root->LoadPackage("lang_en", false, false), nullptr);
  ASSERT_GT(root->LoadStrings(Vyr::Content::kDskStrings), 0);
  log->Clear();
  Vyr::StrongRef<DskGameModeGUI> selection(new DskGameModeGUI("Game Mode Selection"));
  EXPECT_EQ(ProblemsBesidesFonts(), Names{});
  ExpectFound(selection->GetBackButton()->GetDisplayLabel());
  // A parent shows that the button is part of the loaded layout and not a substitute made in code.
  EXPECT_NE(selection->GetBackButton()->GetParentCount(), 0u) << "the layout's own back button";
  for (const auto& card : selection->GetOptions()) {
    SCOPED_TRACE(card->GetName());
    ExpectFound(card->GetTitle()->GetLabel());
    ExpectFound(card->GetDescription()->GetLabel());
    ExpectFound(card->GetPlayButton()->GetDisplayLabel());
    Vyr::Texture* picture = card->GetPicture()->GetTexture();
    ASSERT_NE(picture, nullptr);
    // Fatal, since the sprite is fetched by this id on the next line.
    ASSERT_GT(picture->GetSpriteCount(), card->GetPicture()->GetSpriteId());
    // A real picture and not a tiny placeholder: it has to be wider than 100.
    EXPECT_GT(picture->GetSprite(card->GetPicture()->GetSpriteId()).width, 100);
    EXPECT_TRUE(card->GetTitleDecor(false)->HasValidSprite());
  }
  for (uint8_t state = DskReadyButton::NOT_SELECTED; state <= DskReadyButton::PLAY; ++state) {
    Vyr::StrongRef<DskReadyButton> button(new DskReadyButton("Ready Button"));
    // Each state gets a new button, so a label left over from the state before cannot hide a
    // missing one.
    button->SetButtonStatus(state);
    ExpectFound(button->GetDisplayLabel());
  }
}

// The selection layer finds its background frame, the break and portal widgets their effects and
// the lock its sounds.
TEST_F(DskContentTest, TheSelectionFrameAndTheBreakAndPortalContentAreThere) {
  ASSERT_NE(root->LoadPackage("dsk", false, true), nullptr);
  ASSERT_NE(root->LoadPackage(Vyr::Content::kDskMemoryPackage, true, true), nullptr);
  log->Clear();
  {
    Vyr::StrongRef<EmwSelectScreenGUIBase> layer(new EmwSelectScreenGUIBase("select"));
    // The layer puts its background frame at the top level, and nothing else, so the single member
    // must be that frame.
    ASSERT_EQ(layer->Top().Members().size(), 1u);
    EXPECT_NE(Vyr::Cast<Vyr::GUIFrame>(layer->Top().Members().front()), nullptr);
  }
  for (const char* name : {EmwBreakWidget::kLoadSound, EmwBreakWidget::kBreakSound}) {
    Vyr::StrongRef<Vyr::File> file(root->OpenFile(name));
    EXPECT_TRUE(file) << name;
  }
  for (const char* name : {EmwBreakWidget::kFrontEffect, EmwBreakWidget::kBackEffect, EmwPortalWidget::kEffect}) {
    Vyr::ParticleEffect* effect = Vyr::EffectManager::Get()->GetEffect(name, false);
    ASSERT_NE(effect, nullptr) << name;
    Vyr::EffectInstanceBase instance;
    instance.SetEffect(effect);
    size_t drawn = 0;
    // Twelve frames are 0.4 seconds, time enough for an effect with a slow start to draw
    // something.
    for (int frame = 0; frame < 12; ++frame) {
      instance.Update(1.0f / 30, 0, {200, 200, 0}, 1);
      instance.ApplyPendingTime(0, {200, 200, 0}, 1);
      drawn += Drawn().size();
    }
    EXPECT_GT(drawn, 0u) << name;
  }
  {
    // Creates the widgets themselves after their files were checked, so the names they load by are
    // proven to be the names tested above.
    Vyr::StrongRef<EmwBreakWidget> lock(new EmwBreakWidget("lock"));
    EXPECT_TRUE(lock->GetFrontEffect() && lock->GetBackEffect());
    Vyr::StrongRef<EmwPortalWidget> portal(new EmwPortalWidget("portal"));
    EXPECT_TRUE(portal->GetEffect());
  }
  EXPECT_EQ(ProblemsBesidesFonts(), Names{});
}

// The webs over webbed cards: both widget files load as the overlay reads them, each with its four
// parts on the web sheet, drawn inside the card.
TEST_F(DskContentTest, TheCardWebsLoadWithTheirPartsOnTheWebSheet) {
  ASSERT_NE(root->LoadPackage("dsk", false, true), nullptr);
  log->Clear();
  // Held by the test: each web lets go of the sheet when it goes.
  Vyr::StrongRef<Vyr::Texture> sheet(Vyr::TextureManager::Get()->GetTexture(Vyr::Content::kCardWebTexture, false));
  ASSERT_NE(sheet.Get(), nullptr);
  ASSERT_GE(sheet->GetSpriteCount(), Vyr::Content::kCardWebSpriteCount);
  for (int32_t variant : {0, 1}) {
    SCOPED_TRACE(variant);
    Vyr::StrongRef<DskCardWebWidget> web(new DskCardWebWidget("web"));
    // The variant picks one of the two web files.
    web->Init(variant);
    ASSERT_EQ(web->GetParts().size(), 4u);
    for (const auto& part : web->GetParts()) {
      EXPECT_EQ(part->GetTexture(), sheet.Get());
      EXPECT_TRUE(part->HasValidSprite());
      // Wider than one pixel, so a part cannot point to an empty cell.
      EXPECT_GT(sheet->GetSprite(part->GetSpriteId()).width, 1);
    }
    EXPECT_EQ(Problems(), Names{});
    // Progress 1 is the fully grown web, at its largest and so the case that could reach over the
    // card's edge.
    web->SetAppearProgress(1);
    // Forgets what was drawn before, so the quads counted below belong to this one web.
    device->ClearLog();
    web->RenderWidget(0, {}, 0);
    size_t drawn = 0;
    for (const auto& quad : DrawnSheetQuads(sheet.Get(), 1)) {
      // Sprite 0 is not one of the web's parts and is not counted.
      if (quad.sprite < 1) continue;
      ++drawn;
      for (int k = 0; k < 4; ++k) {
        // A card is 346 by 512, so from its centre it reaches 173 to the side and 256 up and down;
        // the extra half allows for the edge of a pixel. All four corners of each quad are held to
        // that.
        EXPECT_LE(std::fabs(quad.x[k]), 173.5f);
        EXPECT_LE(std::fabs(quad.y[k]), 256.5f);
      }
    }
    // One quad for each of the four parts, so none was skipped.
    EXPECT_EQ(drawn, 4u);
  }
}

// The scrollable grid, list and card grid find their content and scrollbar in the layout files, and
// a paper sheet its two textures, without a warning.
TEST_F(DskContentTest, TheScrollableWidgetsAndPaperSheetsFindTheirFiles) {
  ASSERT_NE(root->LoadPackage("dsk", false, true), nullptr);
  log->Clear();
  Vyr::StrongRef<DskScrollableWidgetGrid> grid(new DskScrollableWidgetGrid("grid"));
  Vyr::StrongRef<DskScrollableWidgetList> list(new DskScrollableWidgetList("list"));
  Vyr::StrongRef<DskScrollableWidgetCardGrid> cards(new DskScrollableWidgetCardGrid("cards"));
  for (DskScrollableWidgetBase* widget :
       std::initializer_list<DskScrollableWidgetBase*>{grid.Get(), list.Get(), cards.Get()}) {
    SCOPED_TRACE(widget->GetName());
    // The size is set before `Init`, which loads the layout and fits the content and the scrollbar
    // into it.
    widget->SetSize({600, 400});
    widget->Init();
    ASSERT_NE(widget->GetContentWidget(), nullptr);
    // The content's nearest parent widget must be the scrollable itself, or it would not scroll
    // with it.
    EXPECT_EQ(widget->GetContentWidget()->FindParent(nullptr, Vyr::GUIWidget::StaticClass(), false), widget);
    EXPECT_TRUE(widget->GetScrollbar()->IsVertical());
  }
  EXPECT_NE(grid->GetGrid(), nullptr);
  // Content that is scrolled out of view has to be cut off at the widget's edge.
  EXPECT_TRUE(grid->GetGrid()->GetClipContent());
  EXPECT_TRUE(list->GetList()->GetClipContent());
  EXPECT_NE(cards->GetCardGrid(), nullptr);
  Vyr::StrongRef<DskPaperWidget> paper(new DskPaperWidget("sheet"));
  EXPECT_NE(paper->GetTreatmentTexture(), Vyr::Texture::PeekNullTexture());
  EXPECT_NE(paper->GetOrnamentTexture(), Vyr::Texture::PeekNullTexture());
  EXPECT_EQ(ProblemsBesidesFonts(), Names{});
}

// The influence tile finds its paper card, its counter, its sprites and its four effects.
TEST_F(DskContentTest, TheInfluenceTileContentIsThere) {
  ASSERT_NE(root->LoadPackage("dsk", false, true), nullptr);
  ASSERT_NE(root->LoadPackage(Vyr::Content::kDskMemoryPackage, true, true), nullptr);
  log->Clear();
  {
    Vyr::StrongRef<DskInfluenceWidget> tile(new DskInfluenceWidget("tile"));
    ASSERT_NE(tile->GetPaper(), nullptr);
    ASSERT_NE(tile->GetCounterText(), nullptr);
    EXPECT_TRUE(tile->GetFrame()->HasValidSprite());
    EXPECT_TRUE(tile->GetHighlight()->HasValidSprite());
    // The counter starts empty, so a tile without a counter does not show a number left in the
    // file.
    EXPECT_EQ(Vyr::Cast<Vyr::GUITextWidget>(tile->GetCounter())->GetLabel(), "");
  }
  Vyr::Texture* gui = Vyr::TextureManager::Get()->GetTexture(DskInfluenceWidget::kGuiTexture, false);
  ASSERT_NE(gui, Vyr::Texture::PeekNullTexture());
  // Fatal, as the sprites below are read by fixed ids from this sheet.
  ASSERT_GT(gui->GetSpriteCount(), DskInfluenceWidget::kPaperHighlightSprite);
  // The frame shows at its natural size on a tile 56 wide.
  EXPECT_EQ(gui->GetSprite(DskInfluenceWidget::kFrameSprite).width, 56u);
  EXPECT_EQ(gui->GetSprite(DskInfluenceWidget::kFrameSprite).height, 56u);
  // The highlights surround the frame, so they must be wider than its 56 pixels to be seen at all.
  for (uint32_t id : {DskInfluenceWidget::kHighlightSprite, DskInfluenceWidget::kPaperHighlightSprite})
    EXPECT_GT(gui->GetSprite(id).width, 56u) << id;
  for (const char* name : {DskInfluenceWidget::kGlowEffect, DskInfluenceWidget::kAddEffect,
                           DskInfluenceWidget::kEndEffect, DskInfluenceBar::kUsedEffect}) {
    Vyr::ParticleEffect* effect = Vyr::EffectManager::Get()->GetEffect(name, false);
    ASSERT_NE(effect, nullptr) << name;
    Vyr::EffectInstanceBase instance;
    instance.SetEffect(effect);
    size_t drawn = 0;
    for (int frame = 0; frame < 12; ++frame) {
      instance.Update(1.0f / 30, 0, {200, 200, 0}, 1);
      instance.ApplyPendingTime(0, {200, 200, 0}, 1);
      drawn += Drawn().size();
    }
    EXPECT_GT(drawn, 0u) << name;
  }
  // The battle's global influences bar, read as the battle screen reads it.
  {
    Vyr::StrongRef<Vyr::File> file(root->OpenFile(DskBattleGUI::kGlobalInfluencesFile));
    ASSERT_TRUE(file);
    Vyr::BasicSerializator reader(file.Get());
    // Set before loading: a file whose root is something other than an influence bar is then
    // refused by the reader.
    reader.SetExpectedRootClass(DskInfluenceBar::StaticClass());
    Vyr::StrongRef<Vyr::Object> loaded(reader.LoadHierarchy(nullptr, true, false));
    ASSERT_TRUE(loaded);
    // `loaded` holds its own reference, so the one returned by the reader is given back.
    loaded->Release();
    auto* bar = Vyr::Cast<DskInfluenceBar>(loaded.Get());
    ASSERT_NE(bar, nullptr);
    EXPECT_GT(bar->GetSize().x, 56.0f);
    // High enough for one tile of 56, and wider than one, so several influences fit side by side.
    EXPECT_GE(bar->GetSize().y, 56.0f);
  }
  EXPECT_EQ(ProblemsBesidesFonts(), Names{});
}

// The textures the start and the effects load by fixed name: the loader's logo with its outline,
// filling and glow, a stored glyph for every gamepad input origin, and the lightning beam.
TEST_F(DskContentTest, TheLoaderLogoGlyphsAndBeamTexturesAreThere) {
  ASSERT_NE(root->LoadPackage("dsk", false, true), nullptr);
  Vyr::TextureManager* textures = Vyr::TextureManager::Get();
  Vyr::StrongRef<Vyr::Texture> logo(textures->GetTexture(EmwLoaderLayer::kLogoTexture, true));
  ASSERT_TRUE(logo);
  // The glow's id is the highest of the three asked for below.
  ASSERT_GT(logo->GetSpriteCount(), uint32_t(EmwLoaderLayer::kSpriteGlow));
  for (int sprite : {EmwLoaderLayer::kSpriteLogo, EmwLoaderLayer::kSpriteFill, EmwLoaderLayer::kSpriteGlow})
    EXPECT_GT(logo->GetSprite(uint32_t(sprite)).width, 1) << sprite;
  // The filling is revealed over the outline: the two are one size.
  EXPECT_EQ(logo->GetSprite(EmwLoaderLayer::kSpriteLogo).height, logo->GetSprite(EmwLoaderLayer::kSpriteFill).height);
  Vyr::StrongRef<Vyr::Texture> glyphs(textures->GetTexture("textures\\controller_glyphs.tex", true));
  ASSERT_TRUE(glyphs);
  // The sheet is indexed by input origin, so there must be at least one glyph for each of them.
  EXPECT_GE(glyphs->GetSpriteCount(), DskControllerGlyphInitializer::kOriginCount);
  // Asked from the preset class itself, which knows the file name of the default beam.
  Vyr::StrongRef<Vyr::Texture> beam(Vyr::LightningPreset::DefaultBeamTexture());
  ASSERT_TRUE(beam);
  EXPECT_GT(beam->GetWidth(), 0u);
  EXPECT_EQ(Problems(), Names{});
}

// The packages the start mounts besides the content: the game's movies and language data as packs,
// the movies holding the main menu's background, which the menu opens and plays.
TEST_F(DskContentTest, TheMoviesAndLanguageDataArePacksAndTheMenuPlaysItsBackground) {
  for (const char* name : {"dsk_movies", "dsk_langdata"}) {
    Vyr::Package* package = root->LoadPackage(name, false, true);
    ASSERT_NE(package, nullptr) << name;
    // The cast must fail: a mounted folder would be a `FolderPackage`, and these two have to be
    // real packs.
    EXPECT_EQ(Vyr::Cast<Vyr::FolderPackage>(package), nullptr) << name;
  }
  // Switched on before the menu is created, as the menu decides then whether to open the video.
  DuskvaneConfig::Instance()->videoBackground = 1;
  log->Clear();
  Vyr::StrongRef<DskMainMenuGUI> menu(new DskMainMenuGUI("Main Menu"));
  ASSERT_NE(menu->GetVideo(), nullptr);
  ASSERT_NE(menu->GetVideo()->GetClip(), nullptr);
  // Only lines about the video file count, since this test does not mount the packages with the
  // menu's other content.
  EXPECT_EQ(Problems(DskMainMenuGUI::kVideoFile), Names{});
  menu.Reset();
  Vyr::Singleton<DuskvaneConfig>::DestroyCurrent();
}

// The battle's small effects under the names their objects take them by: block gained, the
// summoner's spark in flight and landing, heavy blows, the shadow sword and a marked monster.
TEST_F(DskContentTest, TheBattleEffectsLoadUnderTheNamesTheObjectsUse) {
  ASSERT_NE(root->LoadPackage(Vyr::Content::kDskMemoryPackage, true, true), nullptr);
  // Created only to be asked for the names of its two effects, which it puts together itself.
  Vyr::StrongRef<EmwVisualSparkObj> spark(new EmwVisualSparkObj());
  const std::string names[] = {"effects\\all_block_fx.vyr",
                               "effects\\monster_block_fx.vyr",
                               spark->GetFlightEffectName(),
                               spark->GetLandingEffectName(),
                               "effects\\mighty_blow_fx.vyr",
                               "effects\\mighty_blow_2_fx.vyr",
                               DskSwooshObj::kShadowSwordEffect,
                               DskMarkInfluence::kEffectFile};
  for (const std::string& name : names) {
    Vyr::ParticleEffect* effect = Vyr::EffectManager::Get()->GetEffect(name, false);
    ASSERT_NE(effect, nullptr) << name;
    EXPECT_EQ(effect->GetElementCount(), 1u) << name;
  }
  EXPECT_EQ(Problems(), Names{});
}

// The battle's banners and buttons find their widget files (each part by its name), their sprites,
// effects, sounds and texts; the jingles and the swoosh decode.
TEST_F(DskContentTest, TheBattleBannersAndButtonsFindEverythingTheyLoad) {
  ASSERT_NE(root->LoadPackage("dsk", false, true), nullptr);
  ASSERT_NE(root->LoadPackage(Vyr::Content::kDskMemoryPackage, true, true), nullptr);
  ASSERT_NE(root->LoadPackage("lang_en", false, false), nullptr);
  ASSERT_GT(root->LoadStrings(Vyr::Content::kDskStrings), 0);
  log->Clear();
  {
    Vyr::StrongRef<DskEndTurnButton> endTurn(new DskEndTurnButton("End turn"));
    // A label id, whose text is checked in the list further down.
    EXPECT_EQ(endTurn->GetButton()->GetLabel(), "battle_gui_end_turn");
    ASSERT_NE(endTurn->GetEffect(), nullptr);
    Vyr::StrongRef<DskCardPileWidget> draw(new DskCardPileWidget("Draw pile", DskCardPileWidget::DRAW_PILE));
    Vyr::StrongRef<DskCardPileWidget> discard(new DskCardPileWidget("Discard pile", DskCardPileWidget::DISCARD_PILE));
    Vyr::Texture* gui = Vyr::TextureManager::Get()->GetTexture(Vyr::Content::kGuiTexture, false);
    for (Vyr::GUISpriteWidget* sprite : {endTurn->GetGlow(), draw->GetGlow(), discard->GetGlow()})
      EXPECT_LT(sprite->GetSpriteId(), gui->GetSpriteCount());
    // The end-turn button sits above the discard pile, clear of it.
    EXPECT_LT(endTurn->GetPosition().y + endTurn->GetButton()->GetSize().y, discard->GetPosition().y);
    // A hero with a companion switches hands by the button left of "End turn", on its line.
    Vyr::StrongRef<Vyr::GUIWidget> toggle = Vyr::AdoptRef(DskGUIHelpers::LoadVyrFile(DskBattleGUI::kToggleHandFile));
    // The toggle has no class of its own that loads it here, so its file is read directly and must
    // contain a button.
    ASSERT_NE(Vyr::Cast<Vyr::GUIButton>(toggle.Get()), nullptr);
    // Placement is checked between the widgets and not against fixed numbers: the same height as
    // the end-turn button, and a right edge that ends before that button begins.
    EXPECT_FLOAT_EQ(toggle->GetPosition().y, endTurn->GetPosition().y);
    EXPECT_LT(toggle->GetPosition().x + toggle->GetSize().x, endTurn->GetPosition().x);
    EXPECT_GT(toggle->GetPosition().x, 960.0f);
    Vyr::StrongRef<DskChangeRoundBar> banner(new DskChangeRoundBar("Change round bar"));
    ASSERT_NE(banner->GetBannerEffect(), nullptr);
    Vyr::Texture* sheet = Vyr::TextureManager::Get()->GetTexture(DskInformationBar::kEffectsTexture, false);
    EXPECT_GT(sheet->GetSpriteCount(), DskInformationBar::kBandSprite);
  }
  // The list comes from the builder, and each effect has to draw something within twelve frames,
  // not merely load.
  for (const std::string& name : Vyr::Content::RoundWidgetEffectNames()) {
    Vyr::ParticleEffect* effect = Vyr::EffectManager::Get()->GetEffect(name, false);
    ASSERT_NE(effect, nullptr) << name;
    Vyr::EffectInstanceBase instance;
    instance.SetEffect(effect);
    size_t drawn = 0;
    for (int frame = 0; frame < 12; ++frame) {
      instance.Update(1.0f / 30, 0, {200, 200, 0}, 1);
      instance.ApplyPendingTime(0, {200, 200, 0}, 1);
      drawn += Drawn().size();
    }
    EXPECT_GT(drawn, 0u) << name;
  }
  for (const char* name : {DskInformationBar::kSwoosh, Vyr::Content::kTurnJingles[0], Vyr::Content::kTurnJingles[1],
                           Vyr::Content::kTurnJingles[2], Vyr::Content::kTurnJingles[3]}) {
    Vyr::StrongRef<Vyr::File> file(root->OpenFile(name));
    ASSERT_TRUE(file) << name;
    Vyr::OggDecoder decoder;
    EXPECT_TRUE(decoder.Open(file.Get())) << name;
  }
  // Asks the banner for the jingle of each of the three outcomes on either side, six combinations
  // in all, and opens the file it names.
  for (int32_t outcome : {0, 1, 2})
    for (bool player : {false, true})
      EXPECT_TRUE(Vyr::StrongRef<Vyr::File>(root->OpenFile(DskChangeRoundBar::JingleFor(outcome, player))))
          << outcome << player;
  // Creating the widgets shows only their first state. These are the texts of the other states,
  // sides and of pad control, so they are looked up by id.
  for (const char* id :
       {"lobby_countdown_text", "battle_begins", "player_turn", "enemy_turn", "battle_round", "battle_info_victory",
        "battle_info_defeat", "battle_gui_end_turn", "battle_gui_unend_turn", "battle_gui_end_turn_ttip_title",
        "battle_gui_end_turn_ttip", "draw_pile", "draw_pile_ttip", "draw_pile_ttip_pad", "discard_pile",
        "discard_pile_ttip", "discard_pile_ttip_pad", "battle_gui_toggle_companion", "battle_gui_toggle_companion_pad",
        "battle_gui_toggle_player", "battle_gui_toggle_player_pad", "battle_gui_toggle_ttip_companion",
        "battle_gui_toggle_ttip_player"})
    EXPECT_TRUE(root->GetStringTable().HasString(id)) << id;
  EXPECT_EQ(ProblemsBesidesFonts(), Names{});
}

// The run screens' top bars find every part of their layouts, their pictures and their texts; the
// combined torment icon finds its sprite.
TEST_F(DskContentTest, TheTopBarsFindEverythingTheyLoad) {
  ASSERT_NE(root->LoadPackage("dsk", false, true), nullptr);
  ASSERT_NE(root->LoadPackage(Vyr::Content::kDskMemoryPackage, true, true), nullptr);
  ASSERT_NE(root->LoadPackage("lang_en", false, false), nullptr);
  ASSERT_GT(root->LoadStrings(Vyr::Content::kDskStrings), 0);
  log->Clear();
  {
    Vyr::StrongRef<DskGameOptionsBar> options(new DskGameOptionsBar("Options Bar"));
    Vyr::StrongRef<DskGameInfoBar> info(new DskGameInfoBar("Info Bar"));
    EXPECT_GT(options->GetSize().x, 0);
    EXPECT_GT(info->GetSize().x, 0);
    Vyr::Texture* gui = Vyr::TextureManager::Get()->GetTexture(Vyr::Content::kGuiTexture, false);
    DskTormentWidget* combined = info->GetTormentGrid()->GetCombinedIcon();
    // The combined icon must draw from the interface atlas, in which its sprite id has a meaning.
    EXPECT_EQ(combined->GetIcon()->GetTexture(), gui);
    EXPECT_GT(combined->GetIconRect().width, 0) << "sprite " << DskTormentGrid::kComboSprite;
    // The three buttons send the events 301, 302 and 303, in the order of their places in the bar.
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(options->GetButton(i).button->GetEventId(), 301 + int32_t(i));
    options->SetButtonsShown();
    options->Show();
    info->SetFloor(3);
    info->SetTormentPoints(0);
    // One second at sixty frames. Updating and drawing for that long brings out anything the bars
    // load late, before the log is checked at the end.
    for (int frame = 0; frame < 60; ++frame) {
      options->UpdateWidget(1.0f / 60, {0, 0, 0});
      info->UpdateWidget(1.0f / 60, {0, 0, 0});
      options->RenderWidget(1.0f / 60, {0, 0, 0}, 0);
      info->RenderWidget(1.0f / 60, {0, 0, 0}, 0);
    }
  }
  for (const char* id : {"almanac", "card_deck", "press_key", "floor_no", "torment_points"})
    EXPECT_TRUE(root->GetStringTable().HasString(id)) << id;
  EXPECT_EQ(ProblemsBesidesFonts(), Names{});
}

// The overlay's frames from the packages: every control the code binds is in them, with English
// texts, inside its frame, and the buttons send the ids the frames act on.
TEST_F(DskContentTest, TheOverlaysFramesComeWithTheirControlsAndTexts) {
  ASSERT_NE(root->LoadPackage("dsk", false, true), nullptr);
  ASSERT_NE(root->LoadPackage("lang_en", false, false), nullptr);
  ASSERT_GT(root->LoadStrings(Vyr::Content::kDskStrings), 0);
  // Checks that a control lies wholly inside its frame, whatever its depth in the widget tree:
  // both positions are absolute, and the frame's is subtracted.
  auto expectInside = [](Vyr::GUIWidget* frame, Vyr::GUIWidget* control) {
    const Vyr::Point3D<float> at = control->GetAbsolutePosition() - frame->GetAbsolutePosition();
    EXPECT_GE(at.x, 0.0f) << control->GetName();
    EXPECT_GE(at.y, 0.0f) << control->GetName();
    EXPECT_LE(at.x + control->GetSize().x, frame->GetSize().x) << control->GetName();
    EXPECT_LE(at.y + control->GetSize().y, frame->GetSize().y) << control->GetName();
  };
  for (uint8_t textSize : {uint8_t(1), uint8_t(2)}) {
    SCOPED_TRACE(int(textSize));
    Vyr::StrongRef<DuskvaneGame> game(new DuskvaneGame(DuskvaneGame::kInstanceName));
    // Set before the window is created, because the size decides which variant of the frame file
    // is read.
    game->GetDuskvaneData().settings.CurrentProfile().textUiSize = textSize;
    log->Clear();
    Vyr::StrongRef<DskPauseWindow> pause(new DskPauseWindow(false));
    // The avatar's pictures are the launcher's, in its own packages.
    Names problems = ProblemsBesidesFonts();
    // Removes the messages about the launcher's pictures from the list, so that everything else
    // still has to be clean.
    std::erase_if(problems, [](const std::string& line) {
      return line.find("launcher_gui.tex") != std::string::npos || line.find("avatar_") != std::string::npos;
    });
    EXPECT_EQ(problems, Names{});
    // Goes through the window's controls by number, so the enum has to stay consecutive from
    // `AVATAR` to `RESUME`.
    for (int id = DskPauseWindow::AVATAR; id <= DskPauseWindow::RESUME; ++id) {
      Vyr::GUIWidget* control = pause->GetControl(static_cast<DskPauseWindow::EventId>(id));
      // The window acts on the id that a control sends, so the file must give each control the
      // number it is bound under.
      EXPECT_EQ(control->GetEventId(), id);
      EXPECT_NE(control->FindParent(nullptr, Vyr::GUIFrame::StaticClass(), true), nullptr) << id;
      // The avatar shows a picture and no label, so it is left out of the checks on text and
      // placement.
      if (id != DskPauseWindow::AVATAR) {
        ExpectFound(control->GetDisplayLabel());
        expectInside(pause.Get(), control);
      }
    }
    EXPECT_TRUE(pause->GetAvatarButton()->enabled);
    // Here the window was created with `false`, and abandoning is then not offered; the button is
    // present but disabled.
    EXPECT_FALSE(pause->GetButton(DskPauseWindow::ABANDON)->IsEnabled());

    // The retire and abandon prompts it opens, and their pad labels.
    for (int32_t mode : {DskRetireCharacterFrame::RETIRE, DskRetireCharacterFrame::ABANDON}) {
      log->Clear();
      Vyr::StrongRef<DskRetireCharacterFrame> prompt(new DskRetireCharacterFrame(mode));
      EXPECT_EQ(ProblemsBesidesFonts(), Names{}) << mode;
      ExpectFound(prompt->GetDisplayLabel());
      for (Vyr::GUIButton* button : {prompt->GetOkButton(), prompt->GetCancelButton()}) {
        ExpectFound(button->GetDisplayLabel());
        // Under pad control the button shows another text, whose id is the normal one with `_pad`
        // added, so both have to exist.
        EXPECT_TRUE(root->GetStringTable().HasString(button->GetLabel() + "_pad")) << button->GetLabel();
        expectInside(prompt.Get(), button);
      }
    }
    // The drop-down choice's parts are all in its widget files, the large ones wider.
    log->Clear();
    Vyr::StrongRef<DskComboWidget> combo(new DskComboWidget("combo"));
    Vyr::StrongRef<DskSelectListWidget> list(new DskSelectListWidget("list"));
    EXPECT_EQ(ProblemsBesidesFonts(), Names{});
    // The width depends on the text size: 320 normally and 400 in the large interface. The list
    // that opens must be as wide as the choice it belongs to.
    EXPECT_EQ(combo->GetSize().x, textSize == 2 ? 400 : 320);
    EXPECT_EQ(list->GetSize().x, combo->GetSize().x);
    EXPECT_TRUE(combo->GetArrowGlow()->HasValidSprite());
  }

  log->Clear();
  Vyr::StrongRef<DskBattleErrorFrame> error(new DskBattleErrorFrame("Error", 217));
  EXPECT_EQ(ProblemsBesidesFonts(), Names{});
  ExpectFound(error->GetLabel()->GetLabel());
  // The number handed to the frame has to appear in the finished message, which proves that it was
  // filled into the text.
  EXPECT_NE(error->GetLabel()->GetLabel().find("217"), std::string::npos);
  EXPECT_NE(error->GetOkButton()->FindParent(nullptr, Vyr::GUIFrame::StaticClass(), true), nullptr);
  ExpectFound(error->GetOkButton()->GetDisplayLabel());
  expectInside(error.Get(), error->GetOkButton());
  expectInside(error.Get(), error->GetLabel());

  // Both tutorials have a variant for the large text interface: no fallback to the regular file.
  std::vector<float> tutorialWidths, popupWidths;
  for (uint8_t textSize : {uint8_t(1), uint8_t(2)}) {
    SCOPED_TRACE(int(textSize));
    Vyr::StrongRef<DuskvaneGame> game(new DuskvaneGame(DuskvaneGame::kInstanceName));
    game->GetDuskvaneData().settings.CurrentProfile().textUiSize = textSize;
    log->Clear();
    Vyr::StrongRef<DskTutorialFrame> tutorial(new DskTutorialFrame("Tutorial"));
    tutorial->Setup(Vyr::Content::kBattleTutorialContent);
    EXPECT_EQ(ProblemsBesidesFonts(), Names{});
    ASSERT_NE(tutorial->GetSkipButton(), nullptr);
    // The frame tells its two buttons apart by these ids, so a file with the ids swapped would
    // close the tutorial where it should skip.
    EXPECT_EQ(tutorial->GetSkipButton()->GetEventId(), DskTutorialFrame::kSkipEventId);
    EXPECT_EQ(tutorial->GetCloseButton()->GetEventId(), DskTutorialFrame::kCloseEventId);
    EXPECT_GE(tutorial->GetTextWidgetCount(), 1u);
    for (Vyr::GUIButton* button : {tutorial->GetSkipButton(), tutorial->GetCloseButton()}) {
      ExpectFound(button->GetDisplayLabel());
      EXPECT_TRUE(root->GetStringTable().HasString(button->GetLabel() + "_pad")) << button->GetLabel();
      expectInside(tutorial.Get(), button);
    }
    // Kept for the comparison after the loop, as the first entry belongs to the normal size and
    // the second to the large one.
    tutorialWidths.push_back(tutorial->GetSize().x);

    Vyr::StrongRef<DskContextualTutorialFrame> popup(
        DskContextualTutorialFrame::Create(Vyr::Content::kMonsterFeaturesPopup));
    ASSERT_NE(popup.Get(), nullptr);
    // Creation returns the popup with a reference for the caller; `popup` has its own, so that one
    // is given back.
    popup->Release();
    auto* text = Vyr::Cast<Vyr::GUITextWidget>(popup->FindObject("text"));
    ASSERT_NE(text, nullptr);
    ExpectFound(text->GetDisplayLabel());
    EXPECT_EQ(Problems("DskContextualTutorialFrame"), Names{});
    // The fallback to the regular file would look right on the screen but too small, and would
    // pass the other checks, so the log is searched for its message.
    EXPECT_FALSE(log->Contains("Fallback to regular file"));
    popupWidths.push_back(popup->GetSize().x);
  }
  // A wider frame shows that the large variant is a file of its own with room for the larger text.
  EXPECT_GT(tutorialWidths[1], tutorialWidths[0]);
  EXPECT_GT(popupWidths[1], popupWidths[0]);

  Vyr::StrongRef<DskContextualTutorialFrame> popup(
      DskContextualTutorialFrame::Create(Vyr::Content::kMonsterFeaturesPopup));
  ASSERT_NE(popup.Get(), nullptr);
  popup->Release();

  // The flares run half the edge apart, clockwise from the top-left corner; past half a lap both
  // restart and the phase wraps.
  ASSERT_NE(popup->GetFlare(0), nullptr);
  ASSERT_NE(popup->GetFlare(1), nullptr);
  // Fixed place and size, so the flares' path is known: the edge is 2 * (320 + 140) = 920 long.
  popup->SetPosition({0, 0, 0});
  popup->SetSize({320, 140});
  struct Case {
    float phase;
    Vyr::Point2D<float> first, second;
  };
  // At phase 0.4 the first flare has gone 368: 320 along the top and 48 down the right side. The
  // second, at 0.9, has gone 828, which is 48 up the left side, at 140 - 48 = 92. At 0.55 the
  // first has gone 506, so 46 back along the bottom to 274, and the second, at 0.05, is 46 along
  // the top.
  const Case cases[] = {
      {0.4f, {320, 48}, {0, 92}},     // 0.4 and 0.9 of the 920 long edge
      {0.55f, {274, 140}, {46, 0}},   // wrapped to -0.45: 0.55 and 0.05
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.phase);
    popup->SetPhase(c.phase);
    // No time passes, so the update only places the flares for the phase just set and wraps it
    // where needed.
    popup->UpdateWidget(0, {});
    EXPECT_NEAR(popup->GetFlare(0)->GetPosition().x, c.first.x, 1e-3);
    EXPECT_NEAR(popup->GetFlare(0)->GetPosition().y, c.first.y, 1e-3);
    EXPECT_NEAR(popup->GetFlare(1)->GetPosition().x, c.second.x, 1e-3);
    EXPECT_NEAR(popup->GetFlare(1)->GetPosition().y, c.second.y, 1e-3);
  }
  // The phase of the last case after the wrap: 0.55 - 1 = -0.45.
  EXPECT_NEAR(popup->GetPhase(), -0.45f, 1e-6);
}

}  // namespace

// The fallback texture's name in a built file would be asked of the packages in the game, and the
// widget would draw nothing.
TEST_F(DskContentTest, NoBuiltFileNamesTheNullTexture) {
  const std::string needle = "null_texture";
  size_t files = 0;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder_ / "dsk")) {
    // Folders come up in the walk as well and have no bytes to search.
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A plain search through the bytes, with no need to know the file format: a stored reference
    // contains the texture's name as text.
    EXPECT_EQ(bytes.find(needle), std::string::npos) << entry.path();
    ++files;
  }
  // Proves that the walk found the content; an empty or misplaced folder would otherwise pass
  // without a single file being searched.
  EXPECT_GT(files, 100u);
}

// Frames name their sprites' textures: a texture loaded while the builder wrote the frame would be
// stored as the null texture, and the sprite would draw nothing in the game. An id of the interface
// atlas without art of its own shares the placeholder badge's cell and would draw a grey square.
TEST_F(DskContentTest, EverySpriteOfTheBarAndMenuFramesDrawsFromItsNamedTexture) {
  ASSERT_NE(root->LoadPackage("dsk", false, true), nullptr);
  ASSERT_NE(root->LoadPackage(Vyr::Content::kDskMemoryPackage, true, true), nullptr);
  for (const char* path : {Vyr::Content::kSectionLocalFrame, Vyr::Content::kSectionTeammateFrame,
                           Vyr::Content::kAddonLocalFrame, Vyr::Content::kAddonTeammateFrame,
                           Vyr::Content::kOptionsBarFrame, Vyr::Content::kInfoBarFrame,
                           Vyr::Content::kMainMenuFrame}) {
    SCOPED_TRACE(path);
    Vyr::StrongRef<Vyr::GUIWidget> frame(DskGUIHelpers::OpenWidgetFile(path));
    ASSERT_NE(frame.Get(), nullptr);
    // The opened widget comes with a reference for the caller, which is given back because `frame`
    // holds its own.
    frame->Release();
    std::vector<Vyr::GUISpriteWidget*> sprites;
    // Gathers the sprites of the whole widget tree. It is a `std::function` captured by reference
    // so that it can call itself for the children.
    std::function<void(Vyr::Object*)> collect = [&](Vyr::Object* object) {
      if (auto* sprite = Vyr::Cast<Vyr::GUISpriteWidget>(object)) sprites.push_back(sprite);
      // A button's style names its picture's texture the same way.
      if (auto* style = Vyr::Cast<EmwGUIButtonParam>(object); style && style->GetTexture()) {
        EXPECT_NE(style->GetTexture()->GetName(), "null_texture") << style->GetName();
        // The id is checked against the count of the very texture that the style names, since ids
        // have a meaning only within one sheet.
        EXPECT_LT(uint32_t(style->GetSpriteId()), style->GetTexture()->GetSpriteCount()) << style->GetName();
      }
      std::vector<Vyr::Object*> children;
      object->EnumObjects(Vyr::GUIWidget::WIDGETS, children);
      for (Vyr::Object* child : children) collect(child);
    };
    // Starts at the frame itself, so a sprite at the root would be found too.
    collect(frame.Get());
    size_t drawn = 0;
    for (Vyr::GUISpriteWidget* sprite : sprites) {
      Vyr::Texture* texture = sprite->GetTexture();
      if (!texture) continue;  // filled in by the code
      EXPECT_NE(texture->GetName(), "null_texture") << sprite->GetName();
      EXPECT_LT(sprite->GetSpriteId(), texture->GetSpriteCount()) << sprite->GetName() << " of " << texture->GetName();
      // The placeholder exists only in the interface atlas. The bound is asked again because the
      // check above does not stop the test, and the sprite is about to be fetched by that id.
      if (texture->GetName() == Vyr::Content::kGuiTexture && sprite->GetSpriteId() < texture->GetSpriteCount()) {
        const Vyr::SpriteRecord& own = texture->GetSprite(sprite->GetSpriteId());
        const Vyr::SpriteRecord& badge = texture->GetSprite(Vyr::Content::kGuiPlaceholderSprite);
        // Two ids that share the top-left corner of a cell show the same picture, so the ids need
        // not be equal for the badge to be drawn.
        EXPECT_FALSE(own.left == badge.left && own.top == badge.top)
            << sprite->GetName() << " draws the placeholder badge (id " << sprite->GetSpriteId() << ")";
      }
      ++drawn;
    }
    // At least one sprite has to name its texture; a frame whose sprites were all left to the code
    // would have been skipped entirely.
    EXPECT_GT(drawn, 0u);
  }
}
