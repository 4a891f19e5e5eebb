// Writes the seed files of the fuzz targets with the program's own writers:
//   fuzz_corpus_writer <corpus folder>
// Each target's seeds go to <corpus folder>/<target>/; files of the same name are replaced, others
// are left as they are. Targets whose first input byte chooses a form get that byte in front.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "dungeon/gui/widgets/gui_button_param.h"
#include "dungeon/gui/widgets/gui_frame_param.h"
#include "dungeon/gui/widgets/gui_inner_frame_param.h"
#include "dungeon/gui/widgets/gui_separator_param.h"
#include "dungeon/gui/widgets/gui_sprite_param.h"
#include "dungeon/gui/widgets/gui_text_widget_param.h"
#include "dungeon/gui/widgets/gui_widget_param.h"
#include "engine/anim/anim_obj.h"
#include "engine/anim/anim_obj_layer.h"
#include "engine/anim/animation.h"
#include "engine/anim/hier_body_part.h"
#include "engine/anim/hier_body_part_mpp_emitter.h"
#include "engine/anim/hier_body_part_point_emitter.h"
#include "engine/anim/hier_body_part_ref_point.h"
#include "engine/anim/hier_body_type.h"
#include "engine/anim/hier_direction.h"
#include "engine/anim/hier_element_p_effect_mp.h"
#include "engine/anim/hier_element_particle_effect.h"
#include "engine/anim/hier_element_ref_point.h"
#include "engine/anim/hier_element_sprite.h"
#include "engine/anim/hier_hierarchy.h"
#include "engine/anim/hier_hierarchy_widget.h"
#include "engine/anim/hier_poly_group.h"
#include "engine/anim/hier_polygon.h"
#include "engine/anim/hier_state.h"
#include "engine/anim/particle_component.h"
#include "engine/anim/sound_component.h"
#include "engine/anim/sprite_component.h"
#include "engine/core/class_registry.h"
#include "engine/fx/aff_floor_bounce.h"
#include "engine/fx/aff_force.h"
#include "engine/fx/aff_perlin_noise.h"
#include "engine/fx/aff_point_gravity.h"
#include "engine/fx/aff_speed_control.h"
#include "engine/fx/aff_turns.h"
#include "engine/fx/effect_attached_sprite.h"
#include "engine/fx/effect_inst_element.h"
#include "engine/fx/em_auto_mover.h"
#include "engine/fx/masked_rect_emitter.h"
#include "engine/fx/par_attached_sprite.h"
#include "engine/fx/part_part_emitter.h"
#include "engine/fx/particle_affector.h"
#include "engine/fx/particle_effect.h"
#include "engine/fx/polygon_shape_emitter.h"
#include "engine/fx/radial_emitter.h"
#include "engine/fx/rect_emitter.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_checkbox.h"
#include "engine/gui/gui_frame.h"
#include "engine/gui/gui_inner_frame.h"
#include "engine/gui/gui_listbox.h"
#include "engine/gui/gui_progressbar.h"
#include "engine/gui/gui_separator.h"
#include "engine/gui/gui_slider.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/render/polygon_texture.h"
#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"
#include "engine/storage/basic_serializator.h"
#include "engine/storage/file.h"
#include "engine/storage/package.h"
#include "engine/storage/root.h"
#include "engine/storage/save_manager2.h"
#include "engine/storage/vector_file.h"
#include "engine/text/font_alias.h"
#include "fuzz/battle_messages_support.h"
#include "fuzz/battle_sync_support.h"
#include "fuzz/board_support.h"
#include "fuzz/card_context_support.h"
#include "fuzz/content_loader_support.h"
#include "fuzz/lobby_protocol_support.h"
#include "fuzz/media_seeds.h"
#include "fuzz/render_support.h"
#include "fuzz/run_state_support.h"
#include "game/rules/artifacts/alter_usable_location_option_count_behaviour.h"
#include "game/rules/artifacts/battle_deck_add_card_operation.h"
#include "game/rules/artifacts/battle_deck_remove_card_operation.h"
#include "game/rules/artifacts/battle_deck_replace_battle_deck_operation.h"
#include "game/rules/artifacts/battle_deck_replace_card_operation.h"
#include "game/rules/artifacts/can_of_beans_behaviour.h"
#include "game/rules/artifacts/cant_skip_reward_behaviour.h"
#include "game/rules/artifacts/change_card_reward_choice_behaviour.h"
#include "game/rules/artifacts/change_char_param_on_choosing_reward_behaviour.h"
#include "game/rules/artifacts/change_char_param_on_skipping_reward_behaviour.h"
#include "game/rules/artifacts/extra_gems_reward_behaviour.h"
#include "game/rules/artifacts/influence_push_behaviour.h"
#include "game/rules/artifacts/location_price_clamp_behaviour.h"
#include "game/rules/artifacts/location_price_fixed_change_behaviour.h"
#include "game/rules/artifacts/modify_battle_deck_behaviour.h"
#include "game/rules/artifacts/modify_starting_deck_behaviour.h"
#include "game/rules/artifacts/starting_deck_add_card_operation.h"
#include "game/rules/artifacts/starting_deck_remove_card_operation.h"
#include "game/rules/artifacts/starting_deck_replace_card_operation.h"
#include "game/rules/artifacts/starting_deck_replace_starting_deck_operation.h"
#include "game/rules/artifacts/tinker_behaviour.h"
#include "game/rules/coop_net/multiplayer_controller.h"
#include "game/rules/run/add_cards_behaviour.h"
#include "game/rules/run/change_char_param_behaviour.h"
#include "game/rules/run/location_action.h"
#include "game/rules/run/location_class.h"
#include "game/rules/torments/change_param_torment_modifier.h"
#include "game/rules/torments/exhaust_cards_on_battle_start_torment_modifier.h"
#include "game/rules/torments/give_status_torment_modifier.h"
#include "game/rules/torments/immune_monsters_torment_modifier.h"
#include "game/rules/torments/inflation_torment_modifier.h"
#include "game/rules/torments/location_limit_torment_modifier.h"
#include "game/rules/torments/modify_monsters_endless_modifier.h"
#include "game/rules/torments/modify_monsters_modifier.h"
#include "game/rules/torments/multiple_bosses_torment_modifier.h"
#include "game/rules/torments/out_of_stock_torment_modifier.h"
#include "game/rules/torments/pickup_torment_modifiers.h"
#include "game/screens/battle_gui/cards/card_grid.h"
#include "game/screens/battle_gui/cards/card_grid_gamepad_input.h"
#include "game/screens/battle_gui/cards/card_hand.h"
#include "game/screens/battle_gui/cards/card_hand_gamepad_input.h"
#include "game/screens/battle_gui/cards/card_hand_mouse_input.h"
#include "game/screens/battle_gui/cards/card_set_mouse_input.h"
#include "game/screens/battle_gui/cards/card_set_tooltip_controller.h"
#include "game/screens/battle_gui/portrait/character_widget.h"
#include "game/screens/common/cards_frame.h"
#include "game/screens/common/cards_frame_settings.h"
#include "game/screens/common/contextual_tutorial_frame.h"
#include "game/screens/common/tutorial_frames.h"
#include "launcher/achievements/achiev_manager.h"
#include "launcher/achievements/avatar_manager.h"
#include "launcher/core/file_registry.h"
#include "launcher/core/meta_share.h"
#include "launcher/core/mod_config.h"
#include "launcher/core/profile.h"
#include "launcher/core/timed_file.h"
#include "launcher/core/translation_importer.h"
#include "platform/steam/lobby_directory.h"
#include "platform/steam/steam_api.h"
#include "platform/win32/message_box.h"
#include "tools/content_builder/content_parts.h"
#include "tools/content_builder/dsk_bottom_bar_content.h"
#include "tools/content_builder/dsk_card_web_content.h"
#include "tools/content_builder/dsk_content.h"
#include "tools/content_builder/dsk_overlay_bars_content.h"
#include "tools/pac_packer/pac_writer.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

// Kept as an absolute path, because main changes the working directory before the first seed is
// written.
fs::path g_corpus;
// Scratch folder of this run, for the parts whose writers can only write to disk; main makes it
// and removes it with its contents at the end.
fs::path g_work;
// Counts what could not be made. A part that fails adds to it and returns or goes on, and main
// turns a count above zero into exit status 1.
int g_failures = 0;

// Writes one seed, replacing a file of the same name. A form of 0 or more is written as a single
// byte before the payload; the default of -1 writes the payload alone. With form 4 and a payload
// of 10 bytes the file is 11 bytes long.
void Put(const std::string& target, const std::string& name, const Bytes& bytes, int form = -1) {
  // Empty bytes are how Tree and Read report a failure, so without a form they count as one. With
  // a form they still make a seed of one byte, and a caller that must notice the failure has to
  // check for itself, as SaveFiles does for its general file.
  if (bytes.empty() && form < 0) {
    std::fprintf(stderr, "corpus_writer: %s/%s came out empty\n", target.c_str(), name.c_str());
    ++g_failures;
    return;
  }
  fs::create_directories(g_corpus / target);
  std::ofstream out(g_corpus / target / name, std::ios::binary);
  if (form >= 0) out.put(static_cast<char>(form));
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A path that cannot be opened, the empty path from Find among them, gives empty bytes and no
// error of its own.
Bytes Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Takes the characters as they are, with no terminating zero.
Bytes Text(const std::string& text) { return Bytes(text.begin(), text.end()); }

// The object tree below root in the engine's saved form, or empty bytes when the save fails. The
// root is borrowed: the caller keeps its reference.
Bytes Tree(Vyr::Object* root, bool crc = false) {
  Vyr::StrongRef<Vyr::VectorFile> file(new Vyr::VectorFile);
  Vyr::BasicSerializator writer(file.Get());
  if (!writer.SaveHierarchy(root)) return {};
  // The checksum is a trailer, so it can only be written once the whole tree is in the file.
  if (crc) writer.WriteCRC();
  return file->Bytes();
}

// The first file below `folder` whose name is `name`.
fs::path Find(const fs::path& folder, const std::string& name) {
  // With the error code a missing folder gives the end iterator instead of an exception, so the
  // loop does not run and the empty path is returned.
  std::error_code ec;
  // Directory order is unspecified, so with two files of one name either may be found; the callers
  // look for names that are expected once below the save folder.
  for (auto it = fs::recursive_directory_iterator(folder, ec); it != fs::recursive_directory_iterator(); ++it)
    if (it->path().filename() == name) return it->path();
  return {};
}

// Returned as a raw pointer that the caller puts into a StrongRef at once. The widgets are handed
// to the frame through InsertObject and are not released here. Both the object tree seeds and the
// exported frame files are made from it.
Vyr::GUIFrame* SampleFrame() {
  auto* frame = new Vyr::GUIFrame("options", {200, 100, 0}, true, true, true);
  frame->SetSize({600, 400});
  frame->SetLabel("wnd_options");
  auto* button = new Vyr::GUIButton("btnOk", {400, 340, 0}, 1, 1.0f, true, true, {160, 40});
  button->SetLabel("wnd_btn_ok");
  frame->InsertObject(button, Vyr::GUIWidget::WIDGETS);
  frame->InsertObject(new Vyr::GUICheckbox("chkSound", {40, 60, 0}), Vyr::GUIWidget::WIDGETS);
  frame->InsertObject(new Vyr::GUISlider("sldVolume", {40, 120, 0}), Vyr::GUIWidget::WIDGETS);
  frame->InsertObject(new Vyr::GUIProgressbar("barLoad", {40, 180, 0}), Vyr::GUIWidget::WIDGETS);
  auto* list = new Vyr::GUIListbox("lstModes", {40, 220, 0});
  frame->InsertObject(list, Vyr::GUIWidget::WIDGETS);
  frame->InsertObject(new Vyr::GUITextWidget("lblTitle", "Options"), Vyr::GUIWidget::WIDGETS);
  return frame;
}

// A frame whose widgets are restyled by the dungeon drawer's parameter widgets, one of each kind.
Vyr::GUIFrame* StyledFrame() {
  // A parameter widget is inserted as a child of the widget it restyles, so the frame's own
  // parameters are its direct children while the button's, text's and separator's lie one level
  // deeper. Moving one up a level would style another widget.
  auto* frame = new Vyr::GUIFrame("styled", {100, 100, 0}, true, true, true);
  frame->SetLabel("wnd_styled");
  auto* frameParam = new EmwGUIFrameParam("frame_param");
  frameParam->cornerDecoration = true;
  frameParam->decorationCorners = 0x05;
  frame->InsertObject(frameParam, Vyr::GUIWidget::WIDGETS);
  // This one is a child of the frame, unlike "text_font" below, which sits inside a single text
  // widget.
  auto* titleFont = new EmwGUITextWidgetParam("title_font");
  titleFont->autoSelect = true;
  frame->InsertObject(titleFont, Vyr::GUIWidget::WIDGETS);
  auto* button = new Vyr::GUIButton("btnStyled", {20, 300, 0}, 1, 1.0f, true, false, {160, 40});
  auto* buttonParam = new EmwGUIButtonParam("button_param");
  buttonParam->buttonType = 13;
  buttonParam->genericCorners = 0x0F;
  buttonParam->forceDrawBelow = true;
  buttonParam->SetProgress(0.25f);
  button->InsertObject(buttonParam, Vyr::GUIWidget::WIDGETS);
  frame->InsertObject(button, Vyr::GUIWidget::WIDGETS);
  auto* text = new Vyr::GUITextWidget("lblLong", "A caption longer than its widget");
  auto* textParam = new EmwGUITextWidgetParam("text_font");
  textParam->autoSelect = true;
  text->InsertObject(textParam, Vyr::GUIWidget::WIDGETS);
  frame->InsertObject(text, Vyr::GUIWidget::WIDGETS);
  auto* separator = new Vyr::GUISeparator("sep", {20, 200, 0});
  auto* separatorParam = new EmwGUISeparatorParam("separator_param");
  separatorParam->separatorStyle = 8;
  separator->InsertObject(separatorParam, Vyr::GUIWidget::WIDGETS);
  frame->InsertObject(separator, Vyr::GUIWidget::WIDGETS);
  // From here on the parameter objects keep the values they are constructed with; what matters is
  // that a record of their class stands in the tree.
  auto* inner = new Vyr::GUIInnerFrame("inner");
  inner->InsertObject(new EmwGUIInnerFrameParam("inner_param"), Vyr::GUIWidget::WIDGETS);
  frame->InsertObject(inner, Vyr::GUIWidget::WIDGETS);
  auto* sprite = new Vyr::GUISpriteWidget("icon");
  auto* spriteParam = new EmwGUISpriteParam("sprite_param");
  spriteParam->above = true;
  sprite->InsertObject(spriteParam, Vyr::GUIWidget::WIDGETS);
  frame->InsertObject(sprite, Vyr::GUIWidget::WIDGETS);
  auto* group = new Vyr::GUIWidget("group");
  group->InsertObject(new EmwGUIWidgetParam("widget_param"), Vyr::GUIWidget::WIDGETS);
  frame->InsertObject(group, Vyr::GUIWidget::WIDGETS);
  return frame;
}

// A figure of two parts in two directions, with an outline and two states: every record kind of a
// hierarchy file, linked as the loader links them.
Vyr::HierHierarchy* SampleHierarchy() {
  // Returned raw for the caller to hold. Elements and polygons are reached along two ways, from
  // their part or group and from their direction, and the loop below has to set up both.
  auto* h = new Vyr::HierHierarchy("hier\\sample.hier");
  // Must agree with the number of directions the loop below inserts.
  h->direction_count = 2;
  // The two parts have different classes, so the file gets a plain body part record and a
  // reference point record. The order matters: index 0 is used as the sprite's part and index 1 as
  // the point's.
  std::vector<Vyr::HierBodyPart*> parts = {new Vyr::HierBodyPart("body"), new Vyr::HierBodyPartRefPoint("hand")};
  for (Vyr::HierBodyPart* part : parts) {
    // Two entries, as many as there are states inserted further down.
    part->m_StateVisibility = {0, 1};
    h->InsertObject(part, Vyr::HierHierarchy::BODY_PARTS, 1);
  }
  auto* bounds = new Vyr::HierPolyGroup("Bounds");
  // Ties the outline to the "body" part, which is why the parts are made first.
  bounds->SetParentBodyPart(parts[0]);
  // One pass for a direction: a sprite for the body, a point for the hand and an outline. After
  // both passes each part holds two elements, and each direction holds one element of either part.
  for (int d = 0; d < 2; ++d) {
    auto* direction = new Vyr::HierDirection("dir" + std::to_string(d));
    h->InsertObject(direction, Vyr::HierHierarchy::DIRECTIONS, 1);
    auto* sprite = new Vyr::HierElementSprite("body");
    sprite->SpriteID = 1;
    auto* point = new Vyr::HierElementRefPoint("hand");
    point->Offset = {8, -20};
    // The same element goes to its part here and to its direction below. Leaving out one of the
    // two calls would leave a hierarchy whose links are not those the loader builds.
    parts[0]->AddElement(sprite);
    parts[1]->AddElement(point);
    direction->AddElement(sprite);
    direction->AddElement(point);
    auto* outline = new Vyr::HierPolygon("outline");
    outline->points = {{-10, -30}, {10, -30}, {10, 0}, {-10, 0}};
    // The polygons of both directions share one group and one name, so this index is what tells
    // them apart.
    outline->direction = d;
    bounds->AddPolygon(outline);
  }
  h->InsertObject(bounds, Vyr::HierHierarchy::POLY_GROUPS, 1);
  h->InsertObject(new Vyr::HierBodyType("arm"), Vyr::HierHierarchy::CONSTRAINTS, 1);
  for (const char* state : {"default", "death"}) h->InsertObject(new Vyr::HierState(state), Vyr::HierHierarchy::STATES, 1);
  // Reads the first entry of the state list, so it has to come after the loop that fills it.
  h->SetDefaultState(h->States()[0]);
  return h;
}

// A figure whose parts emit particles: a point emitter and a polygon emitter whose elements are
// bound to the polygons of an "Effects" group, in two directions.
Vyr::HierHierarchy* EmitterHierarchy() {
  // Returned raw like SampleHierarchy. It has two emitter parts that name their effect by path:
  // the effect itself is not part of this tree, and the path is the name of the sample effect that
  // ObjectTrees builds.
  auto* h = new Vyr::HierHierarchy("hier\\emitters.hier");
  h->direction_count = 2;
  auto* torch = new Vyr::HierBodyPartPointEmitter("torch");
  torch->m_EffectName = "effects\\sample.vyr";
  // The point emitter gets settings for its instance name and for running the effect ahead, 4
  // updates of 0.1 each, so these fields are in the record with values of their own.
  torch->m_DefaultInstanceName = "fx";
  torch->m_NumUpdatesToFfwd = 4;
  torch->m_UpdateStepWhileFfwd = 0.1f;
  auto* flames = new Vyr::HierBodyPartMPPEmitter("flames");
  flames->m_EffectName = "effects\\sample.vyr";
  flames->m_ResetEffect = true;
  h->InsertObject(torch, Vyr::HierHierarchy::BODY_PARTS, 1);
  h->InsertObject(flames, Vyr::HierHierarchy::BODY_PARTS, 1);
  auto* outline = new Vyr::HierPolyGroup("Effects");
  for (int d = 0; d < 2; ++d) {
    auto* direction = new Vyr::HierDirection("dir" + std::to_string(d));
    h->InsertObject(direction, Vyr::HierHierarchy::DIRECTIONS, 1);
    auto* spark = new Vyr::HierElementParticleEffect("spark");
    spark->Offset = {4, -20};
    torch->AddElement(spark);
    direction->AddElement(spark);
    // The polygon's name is repeated at the end of the flame element's name: for direction 1 they
    // are "01" and "flame_01". Change both together.
    auto* polygon = new Vyr::HierPolygon("0" + std::to_string(d));
    polygon->points = {{-10, -30}, {10, -30}, {10, 0}, {-10, 0}};
    polygon->direction = d;
    outline->AddPolygon(polygon);
    auto* flame = new Vyr::HierElementPEffectMP("flame_0" + std::to_string(d));
    flames->AddElement(flame);
    direction->AddElement(flame);
  }
  h->InsertObject(outline, Vyr::HierHierarchy::POLY_GROUPS, 1);
  // Set last, when the group holds its polygons and the part its elements.
  flames->SetPolyGroup(outline);
  return h;
}

// Builds small trees of many classes and saves them for the tree readers. The roots are held by
// StrongRef locals and go away when the function returns, while objects inserted below them are
// handed over. Some trees are also put under a second target that plays what it loads, with that
// target's own form byte or none.
void ObjectTrees() {
  // The first byte is the reader's options: 0 plain.
  Vyr::StrongRef<Vyr::GUIFrame> frame(SampleFrame());
  Put("vyr_reader", "widgets.bin", Tree(frame.Get()), 0);
  Vyr::StrongRef<Vyr::GUIFrame> styled(StyledFrame());
  Put("vyr_reader", "drawer_params.bin", Tree(styled.Get()), 0);
  Vyr::StrongRef<OrvProfile> profile(new OrvProfile("Alice"));
  Put("vyr_reader", "profile.bin", Tree(profile.Get()), 0);
  // The same profile as the seed before, now with the checksum trailer; the form 4 goes with the
  // trailer and 0 with the plain tree.
  Put("vyr_reader", "profile_crc.bin", Tree(profile.Get(), true), 4);
  Vyr::StrongRef<Vyr::FontAlias> alias(new Vyr::FontAlias("title.fnt"));
  Put("vyr_reader", "font_alias.bin", Tree(alias.Get()), 0);
  Vyr::StrongRef<Vyr::HierHierarchy> hierarchy(SampleHierarchy());
  Put("vyr_reader", "hierarchy.bin", Tree(hierarchy.Get()), 0);
  // The figure target's first byte: preset 3, forwards, turned to direction 1.
  Put("hierarchy_play", "hierarchy.bin", Tree(hierarchy.Get()), 0x13);
  Vyr::StrongRef<Vyr::HierHierarchy> emitters(EmitterHierarchy());
  Put("vyr_reader", "hierarchy_emitters.bin", Tree(emitters.Get()), 0);
  // Preset 1, backwards.
  Put("hierarchy_play", "hierarchy_emitters.bin", Tree(emitters.Get()), 0x09);
  Vyr::StrongRef<Vyr::HierHierarchyWidget> preview(new Vyr::HierHierarchyWidget("preview"));
  // The mover is set by its name, so the record holds text that a reader has to turn into an
  // object.
  preview->SetMoverName("HierMoverIdle");
  Put("vyr_reader", "hierarchy_widget.bin", Tree(preview.Get()), 0);
  // The webs over webbed cards, as the web overlay reads them.
  for (int32_t variant : {0, 1}) {
    Bytes web;
    // A web that does not build is counted and the other variant is still tried.
    if (!Vyr::Content::BuildCardWebFrame(variant, web)) {
      std::fprintf(stderr, "corpus_writer: card web %d did not build\n", int(variant));
      ++g_failures;
      continue;
    }
    Put("vyr_reader", variant == 0 ? "card_web1.bin" : "card_web2.bin", web, 0);
  }
  // A card hand as a frame holds it: its input components are written with it.
  Vyr::StrongRef<CardHand> hand(new CardHand("hand"));
  hand->SetSize({640, 220});
  // The input components are inserted like child widgets, without a group, and so are saved as
  // part of the hand.
  hand->InsertObject(new CardHandGamepadInput("gamepad input"));
  hand->InsertObject(new CardHandMouseInput("mouse input"));
  Put("vyr_reader", "card_hand.bin", Tree(hand.Get()), 0);
  // A card grid as a card list holds it, with its tooltip controller and gamepad input.
  Vyr::StrongRef<CardGrid> grid(new CardGrid("grid"));
  grid->SetSize({600, 400});
  grid->InsertObject(new CardSetMouseInput("mouse input"));
  grid->InsertObject(new CardSetTooltipController("tooltip controller"));
  grid->InsertObject(new CardGridGamepadInput("gamepad input"));
  Put("vyr_reader", "card_grid.bin", Tree(grid.Get()), 0);
  // The info bar's layout holds a torment grid.
  Put("vyr_reader", "game_info_bar.bin", Tree(Vyr::Content::InfoBarLayout().Get()), 0);
  // A contextual tutorial popup with a text above its paper.
  Vyr::StrongRef<DskContextualTutorialFrame> popup(new DskContextualTutorialFrame("popup"));
  popup->SetSize({320, 140});
  popup->InsertObject(new Vyr::GUITextWidget("text", "tutorial_text", true), DskPaperWidget::ABOVE_TREATMENT);
  Put("vyr_reader", "tutorial_popup.bin", Tree(popup.Get()), 0);
  // A hero portrait as the screens' layouts hold it, with a child over the portrait.
  Vyr::StrongRef<DskCharacterWidget> portrait(new DskCharacterWidget("portrait"));
  portrait->SetAnimObjPath("animations\\portrait.anim");
  portrait->InsertObject(new Vyr::GUITextWidget("name", "hero_name", true));
  Put("vyr_reader", "character_widget.bin", Tree(portrait.Get()), 0);
  // An artifact class whose behaviours change the battle rewards.
  Vyr::StrongRef<DskArtifactClass> rewardArtifact(new DskArtifactClass("lens"));
  // The behaviours below are handed to the artifact by InsertObject. Their raw pointers are used
  // just to fill in fields first, which works in either order as long as Tree runs last.
  auto* choice = new DskChangeCardRewardChoiceBehaviour("choice");
  choice->change = 2;
  choice->rarity = 3;
  choice->rarityBumps = 1;
  rewardArtifact->InsertObject(choice, DskArtifactClass::BEHAVIOURS, 1);
  auto* extraGems = new DskExtraGemsRewardBehaviour("gems");
  extraGems->count = 2;
  extraGems->tooltip = "lens_tip";
  rewardArtifact->InsertObject(extraGems, DskArtifactClass::BEHAVIOURS, 1);
  auto* cantSkip = new DskCantSkipRewardBehaviour("demand");
  cantSkip->type = 4;
  rewardArtifact->InsertObject(cantSkip, DskArtifactClass::BEHAVIOURS, 1);
  auto* onSkip = new DskChangeCharParamOnSkippingRewardBehaviour("skip");
  onSkip->rewardKind = 1;
  onSkip->param = 1;
  // A negative change next to the positive ones, so that the seeds hold both signs of the field.
  onSkip->change = -3;
  rewardArtifact->InsertObject(onSkip, DskArtifactClass::BEHAVIOURS, 1);
  auto* onChoose = new DskChangeCharParamOnChoosingRewardBehaviour("choose");
  onChoose->param = 2;
  onChoose->change = 1;
  rewardArtifact->InsertObject(onChoose, DskArtifactClass::BEHAVIOURS, 1);
  Put("vyr_reader", "reward_artifact.bin", Tree(rewardArtifact.Get()), 0);
  // An artifact class whose behaviours act when it is gained, with filter texts to read.
  Vyr::StrongRef<DskArtifactClass> pickupArtifact(new DskArtifactClass("satchel"));
  auto* addCards = new DskAddCardsBehaviour("cards");
  // The filter has a cost, a list of names and a list of tags, so the record contains two lists of
  // different lengths, two names and one tag.
  addCards->count = 2;
  addCards->costMode = DskCardFilter::COST_FIXED;
  addCards->fixedCost = 1;
  addCards->cardNames = {"strike", "guard"};
  addCards->requiredTags = {"fire"};
  pickupArtifact->InsertObject(addCards, DskArtifactClass::BEHAVIOURS, 1);
  auto* changeParam = new DskChangeCharParamBehaviour("param");
  changeParam->param = 2;
  changeParam->change = -5;
  changeParam->isStarting = true;
  pickupArtifact->InsertObject(changeParam, DskArtifactClass::BEHAVIOURS, 1);
  Put("vyr_reader", "pickup_artifact.bin", Tree(pickupArtifact.Get()), 0);
  // A torment class whose modifiers act when it is taken.
  Vyr::StrongRef<DskTormentClass> pickupTorment(new DskTormentClass("torment_pickup"));
  // The parameter belongs to the class and not to a modifier; the modifiers inserted below keep no
  // number of their own in this seed.
  pickupTorment->hasParam = true;
  pickupTorment->paramDefault = 2;
  auto* lowerMaxHp = new DskChangeParamTormentModifier("param");
  pickupTorment->InsertObject(lowerMaxHp, DskTormentClass::MODIFIERS, 1);
  auto* giveCards = new DskGiveStatusTormentModifier("give");
  giveCards->rarity = 1;
  giveCards->requiredTags = {"curse"};
  pickupTorment->InsertObject(giveCards, DskTormentClass::MODIFIERS, 1);
  Put("vyr_reader", "pickup_torment.bin", Tree(pickupTorment.Get()), 0);
  // A torment class with the three monster modifiers.
  Vyr::StrongRef<DskTormentClass> monsterTorment(new DskTormentClass("monster_torment"));
  monsterTorment->hasParam = true;
  monsterTorment->paramDefault = 25;
  auto* health = new DskModifyMonstersModifier("health");
  // A range is set for this modifier, while the next one selects a parameter by constant and the
  // third keeps its constructed state.
  health->SetChangeRange({2, 40});
  monsterTorment->InsertObject(health, DskTormentClass::MODIFIERS, 1);
  auto* strength = new DskModifyMonstersEndlessModifier("strength");
  strength->param = DskModifyMonstersModifier::PARAM_STRENGTH;
  monsterTorment->InsertObject(strength, DskTormentClass::MODIFIERS, 1);
  monsterTorment->InsertObject(new DskImmuneMonstersTormentModifier("immune"), DskTormentClass::MODIFIERS, 1);
  Put("vyr_reader", "monster_torment.bin", Tree(monsterTorment.Get()), 0);
  // An artifact class acting at the battle start: influences, a tinkered card and battle-deck
  // operations (their classes are named; a reader without them leaves the lists short).
  Vyr::StrongRef<DskArtifactClass> battleArtifact(new DskArtifactClass("forge"));
  auto* push = new DskInfluencePushBehaviour("push");
  push->overrideDefaultCounter = true;
  push->activeFilter = DskInfluencePushBehaviour::ACTIVE_OWN_BOSS;
  push->counter = 3;
  battleArtifact->InsertObject(push, DskArtifactClass::BEHAVIOURS, 1);
  battleArtifact->InsertObject(new DskTinkerBehaviour("tinker"), DskArtifactClass::BEHAVIOURS, 1);
  // Here the tree is three levels deep: the artifact holds the behaviour, and the behaviour holds
  // four operations in its own group.
  auto* deck = new DskModifyBattleDeckBehaviour("deck");
  auto* add = new DskBattleDeckAddCardOperation("add");
  add->count = 2;
  deck->InsertObject(add, DskModifyBattleDeckBehaviour::OPERATIONS, 1);
  deck->InsertObject(new DskBattleDeckRemoveCardOperation("remove"), DskModifyBattleDeckBehaviour::OPERATIONS, 1);
  deck->InsertObject(new DskBattleDeckReplaceCardOperation("replace"), DskModifyBattleDeckBehaviour::OPERATIONS, 1);
  deck->InsertObject(new DskBattleDeckReplaceBattleDeckOperation("new_deck"), DskModifyBattleDeckBehaviour::OPERATIONS,
                     1);
  battleArtifact->InsertObject(deck, DskArtifactClass::BEHAVIOURS, 1);
  Put("vyr_reader", "battle_start_artifact.bin", Tree(battleArtifact.Get()), 0);
  // A torment class whose modifiers are saved as its children, the location limit naming its actions.
  Vyr::StrongRef<DskTormentClass> modifierTorment(new DskTormentClass("torment_sample"));
  modifierTorment->InsertObject(new DskExhaustCardsOnBattleStartTormentModifier("exhaust"), DskTormentClass::MODIFIERS, 1);
  auto* inflation = new DskInflationTormentModifier("inflation");
  inflation->costChange = 10;
  modifierTorment->InsertObject(inflation, DskTormentClass::MODIFIERS, 1);
  auto* limit = new DskLocationLimitTormentModifier("limit");
  // The actions to be limited are child objects of the modifier, so they lie below it in the saved
  // tree and not among the torment's modifiers.
  limit->InsertObject(new DskLocationAction("rest"), DskLocationLimitTormentModifier::ACTIONS, 1);
  modifierTorment->InsertObject(limit, DskTormentClass::MODIFIERS, 1);
  auto* stock = new DskOutOfStockTormentModifier("stock");
  stock->mode = DskOutOfStockTormentModifier::MODE_PER_LOCATION;
  modifierTorment->InsertObject(stock, DskTormentClass::MODIFIERS, 1);
  auto* bosses = new DskMultipleBossesTormentModifier();
  bosses->multiplier = 2;
  modifierTorment->InsertObject(bosses, DskTormentClass::MODIFIERS, 1);
  Put("vyr_reader", "modifier_torment.bin", Tree(modifierTorment.Get()), 0);
  // A location whose action records name their action types; reading one builds the type by name.
  Vyr::StrongRef<DskLocationClass> location(new DskLocationClass("camp"));
  for (const char* type : {"Exercise", "CommonArtifact"}) {
    // Both actions have the same object name and fields and differ in their type alone. The type
    // is what the reader looks up.
    auto* action = new DskLocationAction("action");
    action->cost = 4;
    action->utfId = "camp_action";
    action->SetActionType(type);
    location->InsertObject(action, DskLocationClass::ACTIONS, 1);
  }
  Put("vyr_reader", "location.bin", Tree(location.Get()), 0);
  // An artifact class whose behaviours change the offered locations' usable options and prices.
  Vyr::StrongRef<DskArtifactClass> priceArtifact(new DskArtifactClass("scales"));
  auto* usableOptions = new DskAlterUsableLocationOptionCountBehaviour("usable");
  usableOptions->change = 1;
  priceArtifact->InsertObject(usableOptions, DskArtifactClass::BEHAVIOURS, 1);
  auto* fixedPrice = new DskLocationPriceFixedChangeBehaviour("fixed");
  fixedPrice->priceChange = -5;
  fixedPrice->owner = 1;
  fixedPrice->actionsNumber = 3;
  // Switched off explicitly, so the price change in this seed does not cover free actions.
  fixedPrice->includeFree = false;
  priceArtifact->InsertObject(fixedPrice, DskArtifactClass::BEHAVIOURS, 1);
  auto* clampPrice = new DskLocationPriceClampBehaviour("clamp");
  clampPrice->SetRange(2, 6);
  priceArtifact->InsertObject(clampPrice, DskArtifactClass::BEHAVIOURS, 1);
  priceArtifact->InsertObject(new DskCanOfBeansBehaviour("beans"), DskArtifactClass::BEHAVIOURS, 1);
  Put("vyr_reader", "price_artifact.bin", Tree(priceArtifact.Get()), 0);
  // An artifact class whose behaviour reshapes the starting deck, with every operation; the card
  // names resolve to nothing without a card manager and are written as the names they had.
  Vyr::StrongRef<DskArtifactClass> deckArtifact(new DskArtifactClass("bundle"));
  auto* deckChange = new DskModifyStartingDeckBehaviour("deck");
  // The two cards are held here because they go into several operations each: "strike" into the
  // add, replace and whole-deck operations, "guard" into the remove, replace and whole-deck ones.
  // The references keep them alive until the tree is saved.
  Vyr::StrongRef<DskCardClass> strikeCard(new DskCardClass("strike"));
  Vyr::StrongRef<DskCardClass> guardCard(new DskCardClass("guard"));
  auto* addOp = new DskStartingDeckAddCardOperation("add");
  addOp->InsertObject(strikeCard.Get(), 0, 1);
  addOp->count = 2;
  deckChange->InsertObject(addOp, 0, 1);
  auto* removeOp = new DskStartingDeckRemoveCardOperation("remove");
  removeOp->InsertObject(guardCard.Get(), 0, 1);
  deckChange->InsertObject(removeOp, 0, 1);
  auto* replaceOp = new DskStartingDeckReplaceCardOperation("replace");
  // This operation has two groups, the card to look for and the card to put in its place, where
  // the other operations use group 0.
  replaceOp->InsertObject(strikeCard.Get(), DskStartingDeckReplaceCardOperation::TO_REPLACE, 1);
  replaceOp->InsertObject(guardCard.Get(), DskStartingDeckReplaceCardOperation::REPLACEMENT, 1);
  deckChange->InsertObject(replaceOp, 0, 1);
  auto* wholeOp = new DskStartingDeckReplaceStartingDeckOperation("whole");
  wholeOp->InsertObject(strikeCard.Get(), 0, 1);
  wholeOp->InsertObject(guardCard.Get(), 0, 1);
  wholeOp->randomCounts[1] = 2;
  deckChange->InsertObject(wholeOp, 0, 1);
  deckArtifact->InsertObject(deckChange, DskArtifactClass::BEHAVIOURS, 1);
  Put("vyr_reader", "starting_deck_artifact.bin", Tree(deckArtifact.Get()), 0);
  // The bottom bar's section files and the battle addon files with their influence bar.
  for (const char* frame : {Vyr::Content::kSectionLocalFrame, Vyr::Content::kSectionTeammateFrame,
                            Vyr::Content::kAddonLocalFrame, Vyr::Content::kAddonTeammateFrame}) {
    // Declared inside the loop, so bytes of one frame cannot be left over in the seed of the next.
    Bytes bytes;
    if (!Vyr::Content::BottomBarFrameBytes(frame, bytes)) {
      std::fprintf(stderr, "corpus_writer: %s did not build\n", frame);
      ++g_failures;
      continue;
    }
    std::string name(frame);
    // Keeps what follows the last backslash. Without a backslash, npos plus 1 wraps round to 0 and
    // the whole name is kept.
    name = name.substr(name.find_last_of('\\') + 1);
    // Cuts the last four characters, a dot and a three-letter extension, before adding the new
    // one: "x.frm" becomes "x.bin".
    Put("vyr_reader", name.substr(0, name.size() - 4) + ".bin", bytes, 0);
  }

  // Opened directly and not inserted into the root, so the package is visible to this function
  // alone and is released with it.
  Vyr::StrongRef<Vyr::Package> builtIn(Vyr::CreateBuiltInPackage());
  Vyr::StrongRef<Vyr::File> debugFont(builtIn->OpenFile("debugfont.vyr"));
  if (debugFont) {
    Bytes bytes;
    // The read is bounded by the engine's own limit for whole files.
    Vyr::ReadWholeFile(debugFont.Get(), bytes, Vyr::kMaxWholeFileBytes);
    Put("vyr_reader", "debug_font.bin", bytes, 0);
    Put("font_tree", "debug_font.vyr", bytes, 0);
  }
  Put("font_tree", "font_alias.vyr", Tree(alias.Get()), 0);
  // The card list window's settings, as its settings files hold them.
  Vyr::StrongRef<DskCardsFrameSettings> cardsWindow(new DskCardsFrameSettings("card_window_default_settings"));
  cardsWindow->title = "deck_label";
  cardsWindow->translateTitle = true;
  cardsWindow->confirmPresent = true;
  Put("vyr_reader", "cards_frame_settings.bin", Tree(cardsWindow.Get()), 0);

  // An effect with an element of each kind, affectors and a mover inside its emitters.
  Vyr::StrongRef<Vyr::ParticleEffect> effect(new Vyr::ParticleEffect("effects\\sample.vyr"));
  // Affectors and movers are children of the emitter they act on, not of the effect, so the tree
  // has elements at one level and their helpers at the next.
  auto* rect = new Vyr::RectEmitter("rect");
  rect->InsertObject(new Vyr::AffForce("force"));
  rect->InsertObject(new Vyr::AffSpeedControl("speed"));
  rect->InsertObject(new Vyr::AffFloorBounce("floor"));
  rect->InsertObject(new Vyr::EmAutoMover("mover"));
  effect->InsertObject(rect);
  effect->InsertObject(new Vyr::RadialEmitter("radial"));
  effect->InsertObject(new Vyr::MaskedRectEmitter("masked"));
  auto* polygon = new Vyr::PolygonShapeEmitter("polygon");
  polygon->SetPoints({{0, 0}, {40, 0}, {0, 30}});
  polygon->InsertObject(new Vyr::AffForce("push"));
  effect->InsertObject(polygon);
  auto* nested = new Vyr::EffectInstElement("nested");
  nested->InsertObject(new Vyr::EmAutoMover("swing"));
  effect->InsertObject(nested);
  auto* spawner = new Vyr::PartPartEmitter("spawner");
  spawner->InsertObject(new Vyr::AffPerlinNoise("noise"));
  spawner->InsertObject(new Vyr::AffPointGravity("gravity"));
  spawner->InsertObject(new Vyr::AffTurns("turns"));
  effect->InsertObject(spawner);
  auto* glow = new Vyr::EffectAttachedSprite("glow");
  glow->InsertObject(new Vyr::EmAutoMover("drift"));
  effect->InsertObject(glow);
  effect->InsertObject(new Vyr::ParAttachedSprite("sparkle"));
  Put("vyr_reader", "particle_effect.bin", Tree(effect.Get()), 0);
  // This target takes the tree with nothing in front of it, so a failed save would be counted here
  // even though the line above accepts it.
  Put("effect_play", "particle_effect.bin", Tree(effect.Get()));

  // An animation object with a layer tree, a sprite with children, particles and a sound event.
  Vyr::StrongRef<Vyr::AnimObj> animation(new Vyr::AnimObj("animations\\sample.anim"));
  auto* idle = new Vyr::Animation("idle");
  animation->InsertObject(idle, Vyr::AnimObj::ANIMATIONS, 1);
  auto* character = new Vyr::AnimObjLayer("Character");
  animation->InsertObject(character, Vyr::AnimObj::LAYERS, 1);
  character->SetEnabledByDefault(true);
  auto* eyes = new Vyr::AnimObjLayer("eyes");
  eyes->id = 5;
  // The layer "eyes" lies inside "Character", which gives the reader a nested layer list.
  character->InsertObject(eyes, Vyr::AnimObjLayer::LAYERS, 1);
  auto* face = new Vyr::SpriteComponent("face");
  face->position_keys.SetKey(0.5f, {2.0f, 3.0f});
  face->color_keys.SetKey(0.25f, Vyr::Color(0x80FFFFFFu));
  // A sprite component has separate groups for children behind and in front of it; one child goes
  // into either.
  face->InsertObject(new Vyr::SpriteComponent("behind"), Vyr::SpriteComponent::BACK, 1);
  auto* pupil = new Vyr::SpriteComponent("pupil");
  face->InsertObject(pupil, Vyr::SpriteComponent::FRONT, 1);
  auto* embers = new Vyr::ParticleComponent("embers");
  embers->alpha_keys.SetKey(0.5f, 10);
  // The animation takes the face and the particles as its components, and the sound goes into a
  // separate group for events.
  idle->InsertObject(face);
  idle->InsertObject(embers);
  idle->InsertObject(new Vyr::SoundComponent("blink"), Vyr::Animation::EVENT_COMPONENTS, 1);
  // The face is now held by both its animation and a layer, and the pupil by both the face and the
  // "eyes" layer. The saved tree therefore has objects reached by two ways, which a reader must
  // join to one object again.
  character->InsertObject(face, Vyr::AnimObjLayer::COMPONENTS, 1);
  eyes->InsertObject(pupil, Vyr::AnimObjLayer::COMPONENTS, 1);
  Put("vyr_reader", "animation_object.bin", Tree(animation.Get()), 0);
  Put("anim_play", "animation_object.bin", Tree(animation.Get()));

  // One record of every class a stream may build, as its own factory makes it, so that each class's
  // reader is a mutation away.
  for (const std::string& name : Vyr::Class::RegisteredClassNames()) {
    Vyr::Class* cls = Vyr::Class::FindClass(name);
    // Leaves out classes that a stream may not name and abstract ones, which have no instance. The
    // list comes from the registry, so a class added to the program gets its seed without a change
    // here.
    if (!cls || !cls->IsBuildableFromStreams() || cls->IsAbstract()) continue;
    Vyr::StrongRef<Vyr::Object> made(cls->CreateObjInstance(name.c_str()));
    // A class that passed the test above but gives no object is counted as a failure, and the loop
    // goes on with the next name.
    if (!made) {
      std::fprintf(stderr, "corpus_writer: class %s made nothing\n", name.c_str());
      ++g_failures;
      continue;
    }
    Put("vyr_reader", "class_" + name + ".bin", Tree(made.Get()), 0);
  }
}

void FrameFiles() {
  // The reader's target and the one that lays the frames out and draws them take the same files.
  for (const char* target : {"frame_file", "frame_play"}) {
    // One buffer for both builders below; it is read only after a builder has returned true.
    Bytes bytes;
    if (Vyr::Content::BuildMessageBoxFrame(bytes)) Put(target, "message_box.frm", bytes);
    if (Vyr::Content::BuildSelectLanguageFrame(bytes)) Put(target, "select_language.frm", bytes);
    Vyr::StrongRef<Vyr::GUIFrame> frame(SampleFrame());
    // The sample frame goes through Export here, the frame file form, and not through the object
    // tree writer that ObjectTrees uses for the same frame.
    Vyr::StrongRef<Vyr::VectorFile> file(new Vyr::VectorFile);
    if (frame->Export(0, file.Get())) Put(target, "options.frm", file->Bytes());
  }
}

void LauncherFiles() {
  fs::path registryPath = g_work / "registry.xml";
  {
    // Lives in a block of its own, so the registry object is gone before its file is read back.
    FileRegistry registry(registryPath.string());
    registry.SetValue("Language", "en", "Settings");
    // The section is a path of two levels, the one above has one level and the one below is empty:
    // three depths of section in one file.
    registry.SetValue("Volume", "80", "Settings\\Audio");
    registry.SetValue("LastProfile", "Alice", "");
    registry.Save();
  }
  Put("xml_registry", "registry.xml", Read(registryPath));

  // Must come before Save: the folder set here is where the settings file is looked for on the
  // next line.
  OrvModConfig::SetFolder(g_work.string());
  DuskvaneConfig::Instance()->Save();
  Put("custom_settings", "custom_settings.txt", Read(g_work / OrvModConfig::kFileName));

  // This seed is a copy of a file in the source tree, whose place is fixed when the program is
  // compiled, so that tree has to be there when the writer runs.
  Put("launcher_config", "installed.xml", Read(fs::path(VYR_SOURCE_DIR) / "resources/content/orv_launcher_2.xml"));
}

void TextTables() {
  // A translation imported by the launcher's importer gives a string table.
  Win32::SetMessageBoxHandler([](const Win32::MessageBoxRequest&) { return Win32::IDOK; });
  // Decides where the importer puts its result, and so where lang.utf8 is read from below.
  OrvTranslationImporter::SetWorkingFolder(g_work.string());
  // The stream is a temporary: it is flushed and closed at the end of this statement, before
  // Import opens the file. The second data row has a quoted field with a comma and doubled quotes
  // inside, so it is still one field, and both rows name lang.utf8 as the file to write to.
  std::ofstream(g_work / "strings.csv", std::ios::binary)
      << "String ID,Translation,File,Section,Comment\r\n"
         "wnd_btn_ok,OK,lang.utf8,Buttons,\r\n"
         "wnd_title,\"Options, \\\"\"all\\\"\" of them\\m1.5\\^FF8800here\\^^\",lang.utf8,Titles,shown on top\r\n";
  OrvTranslationImporter::Import((g_work / "strings.csv").string(), false);
  // The working folder and the message box handler are process-wide, so both are put back for the
  // parts that run later.
  OrvTranslationImporter::SetWorkingFolder("");
  Win32::SetMessageBoxHandler(nullptr);
  Put("string_table", "imported.utf8", Read(g_work / "lang.utf8"));
  // The avatar table is built as a string in memory and needs no file in between.
  Put("csv_reader", "avatars.csv", Text(Vyr::Content::BuildAvatarTable()));
}

void Archives() {
  Vyr::PacWriter writer;
  writer.AddEntry("gui\\frame.frm", "frame bytes");
  writer.AddEntry("lang\\en.utf8", "wnd_btn_ok = \"OK\"\r\n");
  // An entry without contents, so the archive also has a stored length of zero.
  writer.AddEntry("empty", "");
  Vyr::StrongRef<Vyr::VectorFile> file(new Vyr::VectorFile);
  if (writer.Write(*file)) Put("pac_reader", "three_entries.pac", file->Bytes());
}

void Textures() {
  // Creating textures needs a renderer. Without one the function ends here, and all its seeds
  // together count as one failure.
  if (!VyrFuzz::StartRecordingRenderer()) {
    std::fprintf(stderr, "corpus_writer: no renderer\n");
    ++g_failures;
    return;
  }
  Vyr::Content::AtlasFiles atlas;
  std::string error;
  if (Vyr::Content::BuildAchievementIcons(atlas, error)) {
    // The form tells the target which of the sprite table's three kinds follows: 0 for the binary
    // table, 1 for the descriptor, 2 for the text form written further down.
    Put("sprite_table", "icons.tga_ex", atlas.spriteTable, 0);
    Put("sprite_table", "icons.tex", atlas.descriptor, 1);
  }
  Vyr::StrongRef<Vyr::Texture> texture(new Vyr::Texture("sheet.tga"));
  texture->CreateEmpty(128, 64);
  texture->AddSpriteEx(0, 0, 32, 32, 16, 16);
  texture->AddSpriteEx(32, 0, 96, 48, 0, 0);
  // The same two sprites are saved twice, here in binary and below as text, so the two seeds
  // describe one sheet.
  Vyr::StrongRef<Vyr::VectorFile> table(new Vyr::VectorFile);
  if (texture->SaveTextureExData(table.Get())) Put("sprite_table", "sheet.tga_ex", table->Bytes(), 0);
  Vyr::StrongRef<Vyr::VectorFile> text(new Vyr::VectorFile);
  if (texture->SaveSpritesToText(text.Get())) Put("sprite_table", "sheet.xml", text->Bytes(), 2);

  auto* board = new Vyr::Texture("poly.tga");
  board->CreateEmpty(64, 32);
  Vyr::TextureManager::Get()->InsertObject(board);
  // The texture manager holds no reference, so this one keeps the texture alive while the polygon
  // texture is filled and saved, and lets it go at the end.
  Vyr::StrongRef<Vyr::Texture> hold(board);
  Vyr::StrongRef<Vyr::PolygonTexture> polygons(new Vyr::PolygonTexture("board.ptx"));
  polygons->SetTexture(board);
  // Points come in threes, a triangle each. These six are two triangles that share the edge from
  // (15, 0) to (10, 10) and together cover the shape (10, 0), (15, 0), (15, 5), (10, 10). The next
  // call registers a single triangle over half of the 64 by 32 sheet.
  polygons->RegisterPolygon({{10, 0}, {15, 0}, {10, 10}, {15, 0}, {15, 5}, {10, 10}});
  polygons->RegisterPolygon({{0, 0}, {64, 0}, {0, 32}});
  Vyr::StrongRef<Vyr::VectorFile> ptx(new Vyr::VectorFile);
  if (polygons->Save(ptx.Get())) Put("polygon_texture", "board.ptx", ptx->Bytes());
}

void SaveFiles() {
  // A folder of its own below the scratch folder, so Find meets save files and nothing that other
  // parts left behind.
  fs::path saves = g_work / "saves";
  fs::create_directories(saves);
  Vyr::SaveManager2* manager = Vyr::SaveManager2::Get();
  // Set before the first profile is inserted, so that nothing is written outside the scratch
  // folder.
  manager->SetSavePath(saves.string());
  manager->SetSaveOnDelete(false);
  auto* profile = new OrvProfile("Alice");
  manager->InsertObject(profile, Vyr::SaveManager2::PROFILES);
  // The profile has to be in the manager's list before it is made the current one, and the save
  // flags below include the current profile.
  manager->SetCurProfile(profile);
  manager->InsertObject(new OrvProfile("options"), Vyr::SaveManager2::SETTINGS);
  // Brings a started save to its end: one Update, then waiting for the save thread, then another
  // Update once the thread is idle. The files are read from disk further down, so a write that is
  // not settled could be missing or incomplete there.
  auto settle = [manager] {
    manager->Update(0);
    manager->WaitForSaveThread();
    manager->Update(0);
  };
  OrvUtils::WriteTimedFile("remembered text", "cookie.dat", 3600);
  settle();
  // The save is bracketed by BeginSave and EndSave, and both flags go into one request, so the
  // profile list and the current profile are written together.
  manager->BeginSave();
  manager->Save(Vyr::SaveManager2::SAVE_PROFILE | Vyr::SaveManager2::SAVE_CURRENT_PROFILE);
  manager->EndSave();
  settle();

  auto* achievements = new OrvAchievManager();
  achievements->AddRef();
  achievements->LoadAchievements();
  // One unlocked level and some progress on another achievement, so the file holds more than the
  // freshly loaded state.
  achievements->UnlockLevel(3, 1);
  achievements->AddProgress(5, 2);
  achievements->SaveAchievements();
  settle();
  auto* avatars = new OrvAvatarManager();
  avatars->AddRef();
  avatars->Save();
  settle();

  // The form numbers the kind of save file: 0 profile, 1 clean marker, 2 settings, 3 general data.
  // The files are searched for by name because the manager chooses the folders below the save
  // path.
  Put("save_files", "profile.profile", Read(Find(saves, Vyr::SaveManager2::kProfileFileName)), 0);
  Put("save_files", "clean", Read(Find(saves, Vyr::SaveManager2::kCleanFileName)), 1);
  Put("save_files", "options.setting", Read(Find(saves, "options.setting")), 2);
  const fs::path general = Find(saves, Vyr::SaveManager2::kGeneralFileName);
  // Checked by hand because Put, given a form, would accept the empty bytes of a missing file and
  // write a seed of one byte.
  if (general.empty()) {
    std::fprintf(stderr, "corpus_writer: the save wrote no %s\n", Vyr::SaveManager2::kGeneralFileName);
    ++g_failures;
  }
  Put("save_files", "general.dat", Read(general), 3);
  Put("timed_file", "cookie.dat", Read(Find(saves, "cookie.dat")));
  // This target has forms of its own: 0 for achievements and 1 for avatars.
  Put("achievements", "achievements.dat", Read(Find(saves, OrvAchievManager::kFileName)), 0);
  Put("achievements", "avatars.dat", Read(Find(saves, OrvAvatarManager::kFileName)), 1);
}

void Sounds() {
  Bytes ogg;
  std::string error;
  // The sound itself has form 0 and the text file that goes beside it form 1.
  if (Vyr::Content::BuildTone({0.05f, 880.0f, 440.0f, 0.5f, 20.0f}, ogg, error)) Put("sound_files", "tone.ogg", ogg, 0);
  // Side files have no writer: they are a few hand-edited lines.
  Put("sound_files", "tone.ogg_ex", Text("d:0.05\ng:0.8 # a little quieter\nn:2\nL:0.15\n"), 1);
}

// Saved boards of the sample board tileset: rows of rooms of a few lengths and the one-tile arena.
void Boards() {
  auto* package = new VyrTest::MemoryPackage("boards");
  // The tileset is written into this package, and the tileset manager finds it by path only when
  // the package is among the root's packages.
  Vyr::Root::Get()->InsertObject(package, Vyr::Root::PACKAGES);
  // Held until the function returns, because the texture manager keeps no reference and the boards
  // below still draw on this texture.
  Vyr::StrongRef<Vyr::Texture> texture = VyrFuzz::MountBoardTileset(package);
  if (!texture) {
    std::fprintf(stderr, "corpus_writer: the board tileset could not be written\n");
    ++g_failures;
    return;
  }
  // The arguments are the seed and the path length. Rooms of the sample tileset are 200 wide, so
  // 400 and 1200 ask for two and for six room widths.
  Put("board_stream", "row_short.bin", VyrFuzz::SavedBoard(3, 400));
  Put("board_stream", "row_long.bin", VyrFuzz::SavedBoard(8, 1200));
  // The rule set "default" has the single room "lone", which has no doors, so no path length is
  // needed.
  Put("board_stream", "arena.bin", VyrFuzz::SavedBoard(1, 0, "default"));
  // One arena for each class of saved board object, with one of it in the room.
  int objects = 0;
  for (const std::string& name : Vyr::Class::RegisteredClassNames()) {
    Vyr::Class* cls = Vyr::Class::FindClass(name);
    // Walks the class registry for concrete classes derived from the board object, so a new class
    // of that kind gets its board without a change here.
    if (!cls || cls->IsAbstract() || !cls->IsKindOf(EmwDungObj::StaticClass())) continue;
    const std::vector<uint8_t> board = VyrFuzz::SavedBoard(1, 0, "default", name.c_str());
    // An empty board means that the object could not be made, placed or saved. This is reported
    // for the one class and not counted; the run fails further down only when no class at all gave
    // a board.
    if (board.empty()) {
      std::fprintf(stderr, "corpus_writer: no board holds a saved %s\n", name.c_str());
      continue;
    }
    Put("board_stream", "object_" + name + ".bin", board);
    ++objects;
  }
  if (objects == 0) ++g_failures;
}

// A card context and a cache of it, as a card play sends them.
void CardContexts() {
  // Neither seed has a form byte: the target decodes the same bytes first as a context and then as
  // a cache, so both files serve both decoders.
  VyrFuzz::CardBattle& battle = VyrFuzz::MakeCardBattle();
  Put("card_context", "context.bin", VyrFuzz::EncodedCardContext(battle, false));
  Put("card_context", "cache.bin", VyrFuzz::EncodedCardContext(battle, true));
}

// A run event list, a run map, a hero record, a state stream and a global progress record over
// the small run world.
void RunState() {
  // Not named again below, but it must be made first and live until the last seed is built. The
  // seed functions take no world as an argument.
  VyrFuzz::RunWorld world;
  // The last argument numbers the five record kinds from 0 to 4 in the order of the calls.
  Put("run_state", "event_list.bin", VyrFuzz::SeedEventList(), 0);
  Put("run_state", "run_map.bin", VyrFuzz::SeedRunMap(), 1);
  Put("run_state", "hero_record.bin", VyrFuzz::SeedHeroRecord(), 2);
  Put("run_state", "state_stream.bin", VyrFuzz::SeedStateStream(), 3);
  Put("run_state", "progress.bin", VyrFuzz::SeedProgress(), 4);
}

// Hero files of three slot kinds (the first byte) and a global progress file with its trailer.
void SaveSlots() {
  VyrFuzz::RunWorld world;
  // The template argument is the slot's class and the flag says whether the hero is dead. For the
  // single-player slot the form is 2 alive and 3 dead; the co-op slot is written alive, under 0.
  Put("hero_file", "single_alive.dat", VyrFuzz::SeedHeroFile<DskCharacterInstanceSingle>(false), 2);
  Put("hero_file", "single_dead.dat", VyrFuzz::SeedHeroFile<DskCharacterInstanceSingle>(true), 3);
  Put("hero_file", "coop_alive.dat", VyrFuzz::SeedHeroFile<DskCharacterInstanceMultiLocal>(false), 0);
  Bytes progress = VyrFuzz::SeedProgress();
  Vyr::StrongRef<Vyr::VectorFile> file(new Vyr::VectorFile);
  // The same progress record that RunState writes bare. Here it goes into a file, so that the
  // checksum trailer the game's reader expects can follow it.
  file->Write(progress.data(), static_cast<int>(progress.size()));
  Vyr::BasicSerializator(file.Get()).WriteCRC();
  Put("class_progress", "duskvane.dat", file->Bytes());
}

// What peers send in a battle: an influence group's full sync, a monster's state, card plays.
void BattleSync() {
  // Call this once in a process: the battle is a static object, and a second call would fill it
  // again and append its influence classes to the list a second time.
  VyrFuzz::SyncBattle& battle = VyrFuzz::MakeSyncBattle();
  Put("influence_sync", "every_kind.bin", VyrFuzz::EncodedSyncGroup(battle));
  // The monster is added for the encoding and removed again, so the battle is the same for the
  // card plays that follow.
  Put("monster_state", "wounded_waiting.bin", VyrFuzz::EncodedMonsterState(battle));
  // The two numbers go into the play's channels 0 and 1, which the draw block and the add block of
  // "Strike" read: here 2 cards drawn and 1 added, in the next seed 0 and 3.
  Put("card_play", "draw_two_add_one.bin", VyrFuzz::EncodedCardPlay(battle, 2, 1));
  Put("card_play", "draw_none_add_three.bin", VyrFuzz::EncodedCardPlay(battle, 0, 3));
}

// Lobby chat entries as the chunk target reads them: a sender byte, the entry's length over 17,
// then a chunk header (index, count, message number) and its payload.
void ChatEntries() {
  // Appends one entry. Its length is units times 17, and the 6 header bytes are part of that
  // length: units 2 gives 34 bytes, 6 of header and 28 of payload, and units 241 gives 4097 bytes.
  // Units must be at least 1, or the header would be longer than the length byte says.
  auto entry = [](Bytes& out, uint8_t sender, uint8_t index, uint8_t count, uint32_t number, uint8_t units) {
    out.push_back(sender);
    out.push_back(units);
    out.push_back(index);
    out.push_back(count);
    // The message number is written low byte first: 7 becomes 7, 0, 0, 0.
    for (int b = 0; b < 4; ++b) out.push_back(static_cast<uint8_t>(number >> (8 * b)));
    // Starts at 6 because the header is already written, so the payload begins with "g". The
    // letters repeat every 26 bytes.
    for (size_t i = 6; i < units * 17u; ++i) out.push_back(static_cast<uint8_t>('a' + i % 26));
  };
  // Sender 0 sends its message 7 as chunks 2, 0, 1 out of 3, mixed with entries of two others.
  // Sender 1 uses the same number 7 for a message of one chunk, so messages must be kept apart by
  // sender as well as by number. The last chunk of sender 0 is short, the other two are long.
  Bytes interleaved;
  entry(interleaved, 0, 2, 3, 7, 2);
  entry(interleaved, 1, 0, 1, 7, 1);
  entry(interleaved, 0, 0, 3, 7, 241);
  entry(interleaved, 2, 0, 2, 1, 3);
  entry(interleaved, 0, 1, 3, 7, 241);
  entry(interleaved, 2, 1, 2, 1, 3);
  Put("chunk_reassembly", "three_senders.bin", interleaved);
  // The same chunk, index 1 of 2, comes twice, and then an entry for the same message number
  // claims 5 chunks instead of 2. The message can never be completed from these.
  Bytes wrong;
  entry(wrong, 0, 1, 2, 4, 2);
  entry(wrong, 0, 1, 2, 4, 2);
  entry(wrong, 0, 0, 5, 4, 2);
  Put("chunk_reassembly", "repeated_index.bin", wrong);
}

// The stand-in's store files as its writers lay them out: statistics, a zero, then a board.
void StandInStore() {
  // One of the counters is negative, so the sign is part of the seed.
  const std::string stats = "achievement first_win\nstat wins 3\nstat losses -2\n";
  // In a row the third number says how many numbers stand before the name: 2 is followed by "7
  // -1", 0 by the name at once, 4 by "1 2 3 4". The name is the rest of the line, and the second
  // row has a space in it.
  const std::string board =
      "board 2 1\nrow 1001 40 2 7 -1 Wren\nrow 1002 55 0 Ash Vale\nrow 1003 40 4 1 2 3 4 Moss\n";
  Bytes bytes = Text(stats);
  // The zero byte is where the reader splits the two parts, so neither text may contain one.
  bytes.push_back(0);
  Bytes rows = Text(board);
  bytes.insert(bytes.end(), rows.begin(), rows.end());
  Put("stand_in_store", "stats_and_board.txt", bytes);
}

// A shared summary as OrvMetaShare exports it: counters, two achievements and two avatars.
void MetaShare() {
  OrvMetaShare share;
  share.badges1 = 4, share.badges2 = 2, share.stars = 9, share.score = 1200;
  // Sized before the two records are assigned by index.
  share.achievements.resize(2);
  share.achievements[0] = {2, 7, 5, 10, 20, 1, false, true};
  share.achievements[1] = {1, 1, 1, 1, 1, 2, true, true};
  // The avatars go in through MergeAvatar, under different first numbers, so they stay two
  // entries.
  share.MergeAvatar({3, 2, 1, "textures\\avatars.tex", 4});
  share.MergeAvatar({8, 0, 0, "textures\\avatars.tex", 5});
  const fs::path path = g_work / "metashare_seed.xml";
  // Export writes to a path and not to memory, so the result is read back from the scratch folder.
  if (share.Export(path.string())) Put("meta_share", "two_of_each.xml", Read(path));
  else ++g_failures;
}

// One class file of each content manager's folder, as the sample content's build writes them, under
// the place's index (content_loader_support.h), and the card manager's file after them.
void ContentLoader() {
  const fs::path out = g_work / "content";
  // Creates the output folder and its language folder in one call, before the build writes there.
  fs::create_directories(out / "lang_en");
  Vyr::Root* root = Vyr::Root::Get();
  Vyr::StrongRef<Vyr::Package> builtIn(Vyr::CreateBuiltInPackage());
  // The content build reads from the built-in package through the root, so the package is mounted
  // for the build alone and taken out right after, whether or not the build succeeded.
  root->InsertObject(builtIn.Get(), Vyr::Root::PACKAGES);
  std::string error;
  const bool built = Vyr::Content::BuildDskContent(out.string(), error);
  root->RemoveObject(builtIn.Get(), Vyr::Root::PACKAGES);
  if (!built) {
    std::fprintf(stderr, "corpus_writer: the sample content failed: %s\n", error.c_str());
    ++g_failures;
    return;
  }
  const fs::path dsk = out / "dsk";
  // Gives the first subfolder, or the first .vyr file, in sorted order. Directory order is
  // unspecified, and sorting makes each run pick the same one. A missing or empty folder gives the
  // empty path.
  auto first = [](const fs::path& folder, bool folders) {
    std::vector<fs::path> found;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec))
      if (folders ? entry.is_directory() : entry.path().extension() == ".vyr") found.push_back(entry.path());
    std::sort(found.begin(), found.end());
    return found.empty() ? fs::path() : found.front();
  };
  const std::vector<VyrFuzz::ContentPlace> places = VyrFuzz::ContentPlaces();
  for (size_t i = 0; i < places.size(); ++i) {
    std::string folder = places[i].folder;
    // The places use backslashes, as paths inside packages do. On disk these would be ordinary
    // characters of a file name, so they become slashes first.
    std::replace(folder.begin(), folder.end(), '\\', '/');
    // The place "cards/fuzz" is not a folder the content build makes, so it is replaced by the
    // first real group folder. The test includes the slash, so "card_icons" and "card_effects" are
    // left alone.
    fs::path where = dsk / folder;
    // The target's card group stands for every group folder of the cards.
    if (folder.rfind("cards/", 0) == 0) where = first(dsk / "cards", true);
    const fs::path file = where.empty() ? fs::path() : first(where, false);
    // A folder the sample content leaves empty gets no seed.
    if (file.empty()) continue;
    // Turns the folder into a flat file name: "cards/fuzz" becomes "cards_fuzz.vyr".
    std::string seed = folder + ".vyr";
    std::replace(seed.begin(), seed.end(), '/', '_');
    std::replace(seed.begin(), seed.end(), ' ', '_');
    // The index is taken from the full list of places, so a skipped folder leaves a gap and does
    // not shift the numbers of those after it.
    Put("content_loader", seed, Read(file), static_cast<int>(i));
  }
  // One past the last place, the value for which the target loads the card manager's own file.
  Put("content_loader", "cards_manager.vyr", Read(dsk / "cards" / "manager.vyr"), static_cast<int>(places.size()));
}

// A co-op battle's messages as its two peers send them: what each sent in the first frames of a
// battle past its start, in the order they were sent, and a few messages on the battle's channels.
void BattleMessages() {
  using Bytes = std::vector<uint8_t>;
  // Derives from the battle so that Record can drive its frames and read its peers' sent messages
  // directly.
  struct Recorder : VyrFuzz::CoopBattle {
    // Plays one battle from the given start and returns the seed: a byte for the start, then for
    // each message the receiving peer, the length and the bytes.
    Bytes Record(Start start) {
      Bytes run{static_cast<uint8_t>(start)};
      Begin(start);
      // For each peer, how many of its sent messages have been taken. The lists are read again in
      // every frame, and these counts keep a message from being recorded twice. Sized after Begin,
      // from the peers it finds.
      std::vector<size_t> seen(peers.size(), 0);
      for (int frame = 0; frame < 60; ++frame) {
        Frame();
        for (size_t p = 0; p < peers.size(); ++p) {
          const auto& sent = peers[p]->Pool().sent;
          for (; seen[p] < sent.size(); ++seen[p]) {
            const Bytes& bytes = sent[seen[p]].bytes;
            // The length is stored in one byte, so a longer message is left out. The loop's
            // increment still runs, so it is not looked at again.
            if (bytes.size() > 255) continue;
            // To the other peer, from it.
            run.push_back(static_cast<uint8_t>(p ^ 1));
            // Together with the byte before it, the peer number flipped by p ^ 1: a message sent
            // by peer 0 goes to peer 1 and the other way round.
            run.push_back(static_cast<uint8_t>(bytes.size()));
            run.insert(run.end(), bytes.begin(), bytes.end());
          }
        }
      }
      End();
      return run;
    }
  } recorder;
  // In the order of the battle's Start values, since the loop below uses the start as an index.
  // There must be at least kStarts names here.
  const char* names[] = {"own_start", "appear", "player_turn", "influences", "monster_prepare", "monster_turn"};
  for (int start = 0; start < Recorder::kStarts; ++start)
    Put("battle_messages", std::string(names[start]) + ".bin", recorder.Record(static_cast<Recorder::Start>(start)));
  // Wraps a payload as a message on one of the battle's channels. The length counts the type and
  // channel bytes too, hence the 2: a payload of one byte has length 3.
  auto channel = [](Bytes& run, uint8_t route, uint8_t on, const Bytes& payload) {
    run.push_back(route);
    run.push_back(static_cast<uint8_t>(payload.size() + 2));
    run.push_back(DskMultiplayerController::kMessageType);
    run.push_back(on);
    run.insert(run.end(), payload.begin(), payload.end());
  };
  // The first byte is the start, as in the recorded runs; these messages are laid out by hand
  // after it.
  Bytes channels{Recorder::PLAYER_TURN};
  channel(channels, 0, 8, {1});
  // The payload is a text with its length in front: 5 in four bytes, low byte first, then the five
  // letters. That makes 9 bytes and a message length of 11.
  channel(channels, 0, 4, {5, 0, 0, 0, 'S', 't', 'a', 't', 'e'});
  channel(channels, 1, 1, {0});
  channel(channels, 1, 1, {1, 1});
  channel(channels, 2 << 1, 4, {5, 0, 0, 0, 'S', 't', 'a', 't', 'e'});
  Put("battle_messages", "channels.bin", channels);
}

// A stand-in lobby directory between processes over a private entry folder, for account 1002 with a
// store of its own; log lines are dropped.
std::shared_ptr<Steam::LobbyDirectory> HostsDirectory(const fs::path& folder) {
  // Besides making the directory this changes process-wide state that outlasts the call: two
  // environment variables and the log function. The account variable is unset by the callers after
  // their client has shut down.
  fs::create_directories(folder);
  // Replaces the mode outright, so the folder is open to its owner alone whatever the umask left.
  fs::permissions(folder, fs::perms::owner_all);
  ::setenv("VYR_STEAM_STORE", (g_work / "store").c_str(), 1);
  ::setenv("VYR_STEAM_ACCOUNT", "1002", 1);
  Steam::SetLogFunction([](const char*) {});
  return std::make_shared<Steam::LobbyDirectory>(Steam::LobbyDirectory::Reach::BetweenProcesses, folder.string());
}

// The stand-in's lobby protocol as its two ends speak it, each recorded by a raw ENet end: what a
// hosted lobby sends a member of another process that joins it (the lobby's id in its placeholder),
// and what a member sends the host of another process's lobby it joins, uses and leaves.
void LobbyProtocol() {
  using Bytes = std::vector<uint8_t>;
  // Records both directions of the protocol in one function with a single client, first as host
  // and then as member. The other end is a bare ENet host in the same thread, so nothing moves
  // unless the loops below keep giving both ends a turn.
  auto directory = HostsDirectory(g_work / "protocol_lobbies");
  Steam::Client client;
  client.SetLobbyDirectory(directory);
  // A seed is the side byte and then each packet behind a length byte. Packets over 255 bytes do
  // not fit that length and are left out.
  auto seedOf = [](uint8_t side, const std::vector<Bytes>& packets) {
    Bytes seed{side};
    for (const Bytes& packet : packets) {
      if (packet.size() > 255) continue;
      seed.push_back(static_cast<uint8_t>(packet.size()));
      seed.insert(seed.end(), packet.begin(), packet.end());
    }
    return seed;
  };
  // Appends the low count bytes of value, lowest first: 1003 in 4 bytes is EB 03 00 00.
  auto le = [](Bytes& out, uint64_t value, int count) {
    for (int i = 0; i < count; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
  };
  std::vector<Bytes> fromHost, fromMember;
  {
    Steam::ClientScope scope(client);
    if (!Steam::SteamAPI_Init()) {
      ++g_failures;
      return;
    }
  }
  // Makes the client the current one for the length of a single call. The raw rounds in between
  // are passed the client themselves and run outside this scope.
  auto call = [&](auto what) {
    Steam::ClientScope scope(client);
    what(Steam::SteamMatchmaking());
  };
  // The host's side: a lobby of this process, joined by a raw member.
  struct Watcher {
    // Set by the callback; 0 means that no lobby has been created yet. The object is declared
    // outside the call because the result arrives during a later one.
    uint64_t lobby = 0;
    void OnCreated(Steam::LobbyCreated_t* d, bool) { lobby = d->m_ulSteamIDLobby; }
    Steam::CCallResult<Watcher, Steam::LobbyCreated_t> created;
  } w;
  call([&](Steam::ISteamMatchmaking* m) { w.created.Set(m->CreateLobby(Steam::k_ELobbyTypePublic, 4), &w, &Watcher::OnCreated); });
  // Creating a lobby is answered through callbacks, so they are run until the id is there, 8 times
  // at the most.
  for (int run = 0; run < 8 && w.lobby == 0; ++run) call([](Steam::ISteamMatchmaking*) { Steam::SteamAPI_RunCallbacks(); });
  Steam::P2PEndpoint lobbyHost;
  // Answers with the address on which the lobby listens. The raw member below connects to its
  // port.
  if (!Steam::HostedLobbyHost(w.lobby, &lobbyHost)) {
    std::fprintf(stderr, "corpus_writer: the protocol's lobby is not hosted\n");
    ++g_failures;
    return;
  }
  const Steam::CSteamID lobby(w.lobby);
  // Set before the member joins, so the lobby already has data when the host tells the newcomer
  // about it.
  call([&](Steam::ISteamMatchmaking* m) { m->SetLobbyData(lobby, "name", "Seed party"); });
  // With a null address ENet makes a host that cannot be connected to, which is enough for a
  // member: one peer, one channel and no bandwidth limits.
  ENetHost* raw = enet_host_create(nullptr, 1, 1, 0, 0);
  ENetAddress to;
  enet_address_set_host_ip(&to, "127.0.0.1");
  to.port = lobbyHost.port;
  // Stays null when no raw host could be made, and the loop below then does not run.
  ENetPeer* peer = raw ? enet_host_connect(raw, &to, 1, 0) : nullptr;
  // Makes a callback that appends received packets to the given list. The bytes are copied, so
  // nothing kept points into an ENet packet, but the list is captured by reference and must
  // outlive the callback.
  auto keepFrom = [](std::vector<Bytes>& into) {
    return [&into](const ENetEvent& e) {
      if (e.type == ENET_EVENT_TYPE_RECEIVE) into.emplace_back(e.packet->data, e.packet->data + e.packet->dataLength);
    };
  };
  bool connected = false;
  // Ends at the connect event or after 500 rounds. Without a connection the host list stays empty,
  // and the check at the end reports it.
  for (int round = 0; peer && round < 500 && !connected; ++round)
    VyrFuzz::RawRound(client, raw, [&](const ENetEvent& e) { connected |= e.type == ENET_EVENT_TYPE_CONNECT; });
  if (connected) {
    // The join message by hand: the byte 1, the account 1003 in four bytes and a zero in two, 7
    // bytes in all.
    Bytes join{1};
    le(join, 1003, 4);
    le(join, 0, 2);
    VyrFuzz::RawSend(raw, peer, join);
    // A fixed number of rounds, since there is no telling which packet is the host's last answer.
    for (int round = 0; round < 20; ++round) VyrFuzz::RawRound(client, raw, keepFrom(fromHost));
    // Changes made while the raw member is inside, so that the host's later updates are recorded
    // as well as its answer to the join.
    call([&](Steam::ISteamMatchmaking* m) {
      m->SetLobbyData(lobby, "floor", "2");
      m->SendLobbyChatMsg(lobby, "hi", 2);
    });
    for (int round = 0; round < 20; ++round) VyrFuzz::RawRound(client, raw, keepFrom(fromHost));
  }
  // Drops the connection at once, without waiting for the other side; the raw host is destroyed
  // next and its pointer is used again for the second half.
  if (peer) enet_peer_disconnect_now(peer, 0);
  if (raw) enet_host_destroy(raw);
  // The id belongs to a lobby that ends with this run. With the placeholder in its place the seed
  // does not depend on it.
  for (Bytes& packet : fromHost) VyrFuzz::ReplaceId(packet, w.lobby, VyrFuzz::kLobbyIdPlaceholder);

  // The member's side: a raw host's lobby joined by this process's client.
  uint16_t port = 0;
  raw = VyrFuzz::RawHost(4, &port);
  const uint64_t id = raw ? Steam::HostedLobbyId(Steam::P2PEndpoint{0x7f000001u, port}) : 0;
  ENetPeer* member = nullptr;
  if (raw) {
    call([&](Steam::ISteamMatchmaking* m) { m->JoinLobby(Steam::CSteamID(id)); });
    // Runs until the member's first packet is in, at most 500 rounds. The connect event comes
    // before it and gives the peer that the answer has to be sent to.
    for (int round = 0; round < 500 && fromMember.empty(); ++round)
      VyrFuzz::RawRound(client, raw, [&](const ENetEvent& e) {
        if (e.type == ENET_EVENT_TYPE_CONNECT) member = e.peer;
        keepFrom(fromMember)(e);
      });
  }
  if (member && !fromMember.empty()) {
    // Tells the client that it was let in: the byte 20 and the success code in four bytes. The
    // calls below are those of a member, so this answer has to arrive first.
    Bytes answer{20};
    le(answer, Steam::k_EChatRoomEnterResponseSuccess, 4);
    VyrFuzz::RawSend(raw, member, answer);
    for (int round = 0; round < 10; ++round) VyrFuzz::RawRound(client, raw, keepFrom(fromMember));
    // One call of each kind a member can make: member data, chat, lobby data and an invite, each a
    // possible packet to the host.
    call([&](Steam::ISteamMatchmaking* m) {
      const Steam::CSteamID joined(id);
      m->SetLobbyMemberData(joined, "ready", "1");
      m->SendLobbyChatMsg(joined, "hello", 5);
      m->SetLobbyData(joined, "name", "Mine now");
      m->InviteUserToLobby(joined, Steam::CSteamID::FromAccount(1004));
    });
    // Carries the packets of these calls over before the client leaves.
    for (int round = 0; round < 10; ++round) VyrFuzz::RawRound(client, raw, keepFrom(fromMember));
    call([&](Steam::ISteamMatchmaking* m) { m->LeaveLobby(Steam::CSteamID(id)); });
    for (int round = 0; round < 10; ++round) VyrFuzz::RawRound(client, raw, keepFrom(fromMember));
  }
  if (raw) enet_host_destroy(raw);
  {
    // Shutting down needs the client to be current, just as the start did.
    Steam::ClientScope scope(client);
    Steam::SteamAPI_Shutdown();
  }
  ::unsetenv("VYR_STEAM_ACCOUNT");
  // Checked here because seedOf puts the side byte in front, so Put would not see an empty seed
  // when nothing was recorded. Below 2 host or 4 member packets the exchange did not get as far as
  // it should.
  if (fromHost.size() < 2 || fromMember.size() < 4) {
    std::fprintf(stderr, "corpus_writer: the lobby protocol gave %zu host and %zu member packets\n", fromHost.size(),
                 fromMember.size());
    ++g_failures;
    return;
  }
  // The side byte tells who sent the packets: 1 the host, 0 a member.
  Put("lobby_protocol", "from_a_host.bin", seedOf(1, fromHost));
  Put("lobby_protocol", "from_a_member.bin", seedOf(0, fromMember));
}

// The stand-in's lobby files as a hosting copy leaves them: the entry of a hosted lobby, an invite of
// account 1001 into it and the host's user file, each its name, a zero and its text, zero-separated.
void LobbyFiles() {
  const fs::path folder = g_work / "lobbies";
  auto directory = HostsDirectory(folder);
  Bytes seed;
  {
    // The client lives in this block, and the files are read inside it while the lobby is still
    // hosted, before the shutdown.
    Steam::Client host;
    host.SetLobbyDirectory(directory);
    Steam::ClientScope scope(host);
    if (!Steam::SteamAPI_Init()) {
      ++g_failures;
      return;
    }
    struct Watcher {
      uint64_t lobby = 0;
      void OnCreated(Steam::LobbyCreated_t* d, bool) { lobby = d->m_ulSteamIDLobby; }
      Steam::CCallResult<Watcher, Steam::LobbyCreated_t> created;
    } w;
    Steam::ISteamMatchmaking* matchmaking = Steam::SteamMatchmaking();
    w.created.Set(matchmaking->CreateLobby(Steam::k_ELobbyTypePublic, 4), &w, &Watcher::OnCreated);
    // As in LobbyProtocol, the lobby's id arrives through a callback.
    for (int run = 0; run < 8 && w.lobby == 0; ++run) Steam::SteamAPI_RunCallbacks();
    const Steam::CSteamID lobby(w.lobby);
    matchmaking->SetLobbyData(lobby, "name", "Seed party");
    matchmaking->SetLobbyData(lobby, "floor", "3");
    matchmaking->InviteUserToLobby(lobby, Steam::CSteamID::FromAccount(1001));
    // A few more callback runs after the last change, before the folders are read.
    for (int run = 0; run < 4; ++run) Steam::SteamAPI_RunCallbacks();
    // The entry folder and its sibling whose name ends in "-users". One that does not exist is
    // passed over through the error code.
    for (const fs::path& where : {folder, fs::path(folder.string() + "-users")}) {
      std::error_code ec;
      for (const auto& file : fs::directory_iterator(where, ec)) {
        if (!file.is_regular_file()) continue;
        const std::string name = file.path().filename().string();
        // A zero goes between files but not before the first, and another one between a name and
        // its text. Three files thus give 2 * 3 - 1 = 5 zeros, the number checked after the block.
        if (!seed.empty()) seed.push_back(0);
        seed.insert(seed.end(), name.begin(), name.end());
        seed.push_back(0);
        // The writer's own process is gone when the target reads them: pid 1 always runs, so the
        // seed reaches past the liveness checks.
        std::string text;
        for (uint8_t byte : Read(file.path())) text.push_back(static_cast<char>(byte));
        // The search text includes the line breaks on both sides, so a process id that is just
        // part of a longer number is not replaced.
        const std::string own = "\npid " + std::to_string(::getpid()) + "\n";
        for (size_t at; (at = text.find(own)) != std::string::npos;) text.replace(at, own.size(), "\npid 1\n");
        seed.insert(seed.end(), text.begin(), text.end());
      }
    }
    Steam::SteamAPI_Shutdown();
  }
  ::unsetenv("VYR_STEAM_ACCOUNT");
  // An entry, an invite and a user file, or the hosting road wrote less than it does.
  if (std::count(seed.begin(), seed.end(), 0) != 5) {
    // Works the number of files back from the zeros: 5 zeros are (5 + 1) / 2 = 3 files.
    std::fprintf(stderr, "corpus_writer: the hosted lobby left %d files\n",
                 static_cast<int>(std::count(seed.begin(), seed.end(), 0) + 1) / 2);
    ++g_failures;
    return;
  }
  Put("lobby_files", "entry_invite_user.txt", seed);
}

// Runs of lobby messages as the lobby target reads them: a route byte (sender in the low two bits,
// receiver in the next two; 0 host, 1 the stranger who joined, 2 the host's friend, 3 no member),
// a length byte and the message, laid out as the party's connections write them.
void LobbyMessages() {
  using Bytes = std::vector<uint8_t>;
  // Numbers go into the messages lowest byte first.
  auto le = [](Bytes& out, uint64_t value, int count) {
    for (int i = 0; i < count; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
  };
  // Member 0 is account 1001, the host in the route's numbering, and member 1 is account 1002, as
  // a 64-bit id.
  auto member = [](int n) { return Steam::CSteamID::FromAccount(1001 + n).ConvertToUint64(); };
  // A type byte, the length in four bytes and the characters without a terminator: type 12 with
  // "smile" is 1 + 4 + 5 = 10 bytes.
  auto text = [&](uint8_t type, const std::string& words) {
    Bytes bytes{type};
    le(bytes, words.size(), 4);
    bytes.insert(bytes.end(), words.begin(), words.end());
    return bytes;
  };
  // A place change: index, from, to, whether a target follows, the target.
  auto change = [&](uint32_t index, uint8_t from, uint8_t to) {
    Bytes bytes;
    le(bytes, index, 4);
    bytes.push_back(from);
    bytes.push_back(to);
    // The flag says that no target follows, yet the eight bytes of the target are written all the
    // same: a place change is 15 bytes in either case.
    bytes.push_back(0);
    le(bytes, 0, 8);
    return bytes;
  };
  // Joins messages into one seed. The length takes one byte, so a message may have 255 bytes at
  // most; the longest here, the applied place change, has 1 + 8 + 15 = 24.
  auto run = [](std::initializer_list<std::pair<uint8_t, Bytes>> messages) {
    Bytes out;
    for (const auto& [route, message] : messages) {
      out.push_back(route);
      out.push_back(static_cast<uint8_t>(message.size()));
      out.insert(out.end(), message.begin(), message.end());
    }
    return out;
  };
  // With braces this is one byte of value 6, the message type, and not six bytes.
  Bytes request{6};
  Bytes fields = change(2, 1, 2);
  request.insert(request.end(), fields.begin(), fields.end());
  // The same change as the request, under another type and with the id of member 1 in front.
  Bytes applied{7};
  le(applied, member(1), 8);
  applied.insert(applied.end(), fields.begin(), fields.end());
  // Eleven bytes: two leading ones, the host's id in eight and a final 1.
  Bytes transcribe{16, 2};
  le(transcribe, member(0), 8);
  transcribe.push_back(1);
  // Route: sender | receiver << 2.
  Put("lobby_messages", "notices.bin",
      run({{1, text(11, "vl_hello")}, {2, text(12, "smile")}, {1 | 2 << 2, text(13, "Sword")},
           {2, text(15, "Sword:Great Axe")}, {1, Bytes{10}}, {3, Bytes{10}}}));
  // First the stranger asks the host for the change, then the host sends it to the stranger as
  // applied. The third message has the same bytes but comes from the friend, route 2 | 1 << 2 = 6,
  // so an applied change also arrives from a member who is not the host.
  Put("lobby_messages", "places.bin", run({{1, request}, {0 | 1 << 2, applied}, {2 | 1 << 2, applied}}));
  // Route 0 has the host as both sender and receiver, and its message is the single byte 200.
  Put("lobby_messages", "location_and_leave.bin", run({{1, transcribe}, {1 | 2 << 2, Bytes{5}}, {0, Bytes{200}}}));
}

// Seeds made in code by the support headers.
void PutAll(const std::vector<VyrFuzz::Seed>& seeds) {
  // These seeds carry their own target, name and form, so they pass through the same check for
  // empty bytes as the others.
  for (const VyrFuzz::Seed& seed : seeds) Put(seed.target, seed.name, seed.bytes, seed.form);
}

}  // namespace

// Returns 2 for a wrong call, and 1 when the scratch folder cannot be set up or something failed
// to be made.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s CORPUS_FOLDER\n", argv[0]);
    return 2;
  }
  // Resolved before chdir below, or a relative argument would end up inside the scratch folder.
  g_corpus = fs::absolute(argv[1]);
  // A writable array, because mkdtemp puts the folder's real name over the X characters.
  char pattern[] = "/tmp/vyr_corpus_XXXXXX";
  if (!mkdtemp(pattern)) return 1;
  g_work = pattern;
  // Makes the scratch folder the working directory, so files that a part writes under a relative
  // path land there too and are removed at the end.
  if (chdir(pattern) != 0) return 1;
  // Keeps the engine's log off stderr, where this program reports what it could not make.
  Vyr::Root::Get()->SetEchoToStdErr(false);

  // The parts report failure through the counter and then return, so a part that fails does not
  // keep the later ones from writing their seeds.
  ObjectTrees();
  FrameFiles();
  LauncherFiles();
  TextTables();
  Archives();
  Textures();
  SaveFiles();
  Sounds();
  Boards();
  CardContexts();
  RunState();
  SaveSlots();
  BattleSync();
  ChatEntries();
  StandInStore();
  MetaShare();
  LobbyMessages();
  LobbyFiles();
  ContentLoader();
  BattleMessages();
  LobbyProtocol();
  PutAll(VyrFuzz::ImageSeeds());
  PutAll(VyrFuzz::FontSeeds());
  PutAll(VyrFuzz::ClipSeeds());
  PutAll(VyrFuzz::P2PSeeds());

  std::error_code ec;
  // With the error code a folder that cannot be removed raises no exception and does not change
  // the result of the run.
  fs::remove_all(g_work, ec);
  return g_failures == 0 ? 0 : 1;
}
