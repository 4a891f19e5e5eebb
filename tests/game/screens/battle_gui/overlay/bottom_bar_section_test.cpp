/*
 * Each test builds a local or teammate section, calls its setters or sends it an event, and reads
 * the result from the widgets, the sound list, the log or a recording receiver. Time moves only by
 * the seconds passed to UpdateWidget, so fades and timeouts are checked at exact moments, and an
 * update of 0 seconds applies changed fields without advancing an animation. Sounds, tooltips and
 * device draws are gathered by the base fixtures, so a test empties them before the step it
 * measures. Some tests first put another frame file under the section's file name, which works
 * only before MakeSection loads it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/gui/gui_button.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/gui/tooltip_system.h"
#include "game/screens/battle_gui/widgets/artifact_grid.h"
#include "game/screens/battle_gui/widgets/artifact_widget.h"
#include "game/screens/battle_gui/widgets/artifact_widgets.h"
#include "game/screens/battle_gui/overlay/bottom_bar_events.h"
#include "game/rules/content/artifact_class.h"
#include "game/screens/common/communication_center.h"
#include "game/screens/common/communication_gui_model.h"
#include "game/screens/common/game_common_gui.h"
#include "launcher/app/app.h"
#include "game/rules/content/artifact_instance.h"
#include "game/rules/run/character_instance_multi_remote.h"
#include "game/rules/run/character_instance_single.h"
#include "game/rules/run/character_variants.h"
#include "game/rules/run/add_artifact_event.h"
#include "game/rules/run/char_param_event.h"
#include "dungeon/gui/widgets/gui_button_param.h"
#include "engine/render/graphics_state.h"
#include "engine/render/texture.h"
#include "launcher/gui/gui_utils.h"
#include "tests/game/screens/battle_gui/overlay/bottom_bar_fixture.h"
#include "tools/content_builder/content_parts.h"

namespace {

using BottomBarTest::BottomBarFixture;
using BottomBarTest::EventSink;
using Vyr::StrongRef;

// The overlay as the mute button reaches it: it keeps whose mute was toggled.
class RecordingOverlay : public DskGameCommonGUI {
 public:
  // Stands in for the real handling: it notes whose mute was asked for, leaves the mute state
  // alone and returns 1 for whatever arrives.
  int ProcessEvent(Vyr::VyrEvent* event) override {
    if (event->kind == &DskEventCommunication::kKind &&
        static_cast<Vyr::Event*>(event)->param == DskEventCommunication::TOGGLE_MUTE)
      mutes.push_back(static_cast<DskEventCommunication*>(event)->item.sender);
    return 1;
  }
  std::vector<DskCharacterInstanceBase*> mutes;
};

class BottomBarSectionTest : public BottomBarFixture {
 protected:
  // The section goes first, then the hero it was given, and the base, which drops the atlas and
  // the drawer, last.
  void TearDown() override {
    section.Reset();
    hero.Reset();
    BottomBarFixture::TearDown();
  }
  void MakeLocal() {
    section = MakeSection(false);
    hero = new DskCharacterInstanceSingle("hero");
    section->SetCharacter(hero.Get());
    // Messages from loading are dropped, so log checks see only what the test does next.
    log->Clear();
  }
  // Sends the request a hovered widget would raise, with the widget's id as the parameter and no
  // sender.
  int Tooltip(int32_t id) {
    Vyr::Event request(&Vyr::GUIEventTooltipRequest, id, nullptr);
    return section->ProcessEvent(&request);
  }
  // Looks a widget up from the section's root on every call, so it finds the current one even
  // after a replacement. It gives null when nothing stands at the path.
  Vyr::GUIWidget* Part(const std::string& path) {
    return Vyr::Cast<Vyr::GUIWidget>(GUIUtils::FindByPath(section->GetRoot(), path));
  }

  StrongRef<DskGameBottomBarSection> section;
  StrongRef<DskCharacterInstanceSingle> hero;
};

TEST_F(BottomBarSectionTest, TheHeartReplacesThePlaceholderAndFollowsHealthUnlessTheMaximumIsZero) {
  MakeLocal();
  DskGameBottomBarHeart* heart = section->GetHeart();
  ASSERT_NE(heart, nullptr);
  EXPECT_EQ(Part("hp/icon_wrapper/icon"), nullptr) << "the placeholder icon went";
  EXPECT_EQ(Part("hp/icon_wrapper/Heart"), heart);
  EXPECT_EQ(heart->GetBackgroundSprite(), 817u);
  EXPECT_EQ(heart->GetFillSprite(), 818u);
  // A value that 5 health cannot produce by accident, so an unchanged 0.3 shows that the update
  // left the fill alone.
  heart->fill = 0.3f;
  section->health = 5;
  section->maxHealth = 0;
  section->UpdateWidget(0.0f, {0, 0, 0});
  EXPECT_FLOAT_EQ(heart->fill, 0.3f) << "no division by a zero maximum";
  // 5 / 20 = 0.25, taken over at once, even by an update of 0 seconds.
  section->maxHealth = 20;
  section->UpdateWidget(0.0f, {0, 0, 0});
  EXPECT_FLOAT_EQ(heart->fill, 0.25f);

  StrongRef<DskGameBottomBarSection> mate = MakeSection(true);
  EXPECT_EQ(mate->GetHeart()->GetBackgroundSprite(), 819u);
  EXPECT_EQ(mate->GetHeart()->GetFillSprite(), 820u);
}

// The two sprites sit in neighbouring atlas cells, columns 1 and 2 of the same row, which is how
// the quads are told apart. The background must come first, or it would cover the fill.
TEST_F(BottomBarSectionTest, TheHeartDrawsItsFillOnlyOverTheHealthShareOfItsWrapper) {
  MakeLocal();
  DskGameBottomBarHeart* heart = section->GetHeart();
  heart->fill = 0.5f;
  device->ClearLog();
  heart->RenderWidget(0.0f, {100, 200, 0}, 0);
  std::vector<SheetQuad> quads = DrawnSheetQuads(atlas.Get(), 817);
  ASSERT_EQ(quads.size(), 2u) << "background and fill";
  EXPECT_EQ(quads[0].sprite, 817);
  EXPECT_EQ(quads[1].sprite, 818);
  // This is a global drawing state: left on, it would go on clipping whatever is drawn after the
  // heart.
  EXPECT_FALSE(DX8::GraphicsState.clipInScreenSpace) << "the clip ends with the drawing";
  heart->fill = 0;
  device->ClearLog();
  heart->RenderWidget(0.0f, {100, 200, 0}, 0);
  EXPECT_EQ(DrawnSheetQuads(atlas.Get(), 817).size(), 1u) << "an empty heart draws no fill";

  // The wrapper's rectangle is what the fill is clipped against, so a heart with no parent has
  // nothing to measure its share by.
  StrongRef<DskGameBottomBarHeart> loose(new DskGameBottomBarHeart("Heart"));
  device->ClearLog();
  loose->RenderWidget(0.0f, {0, 0, 0}, 0);
  EXPECT_EQ(DrawnSheetQuads(atlas.Get(), 817).size(), 1u) << "without a wrapper only the background";
}

// Each request restarts a 0.125 s hold on the detailed text. Steps of 0.1 s stay below it, while a
// hold that was not restarted would run out in the second pass, at 0.2 s.
TEST_F(BottomBarSectionTest, HoveringTheHealthKeepsTheDetailedTextWhileRequestsRepeat) {
  MakeLocal();
  section->health = 8;
  section->maxHealth = 40;
  section->SetHealthText();
  Vyr::GUIWidget* plain = Part("hp/value");
  Vyr::GUIWidget* detail = Part("hp/detailed_value");
  section->UpdateWidget(0.0f, {0, 0, 0});
  EXPECT_EQ(Alpha(plain), 255u);
  EXPECT_EQ(Alpha(detail), 0u);
  for (int i = 0; i < 4; ++i) {
    Tooltip(DskGameBottomBarSection::ID_HEALTH);
    section->UpdateWidget(0.1f, {0, 0, 0});
    EXPECT_EQ(Alpha(detail), 255u) << "request " << i;
    EXPECT_EQ(Alpha(plain), 0u);
  }
  // Four requests still leave a single title and text.
  EXPECT_EQ(TooltipTexts(), (std::vector<std::string>{"Health", "Your health"}));
  // 0.1 s have passed since the last request, and 0.1 + 0.03 = 0.13 s is just beyond the hold.
  section->UpdateWidget(0.03f, {0, 0, 0});
  EXPECT_EQ(Alpha(detail), 0u) << "0.125 s after the last request";
  EXPECT_EQ(Alpha(plain), 255u);
}

TEST_F(BottomBarSectionTest, TheTickSoundsOnlyWhenItChanges) {
  MakeLocal();
  struct Step {
    bool tick;
    std::vector<std::string> sounds;
  };
  // The first row sets the state a new section already has, so it must be silent. The repeated
  // values do the same for both states after a change.
  const Step steps[] = {{false, {}},
                        {true, {"sound_emw\\cauldron_prize.ogg"}},
                        {true, {}},
                        {false, {"sound_emw\\crd_un_assigned.ogg"}},
                        {false, {}}};
  // Sounds from building the section must not count towards the first step.
  TakePlayed();
  for (const Step& step : steps) {
    section->SetTick(step.tick);
    EXPECT_EQ(section->tick, step.tick);
    const auto played = TakePlayed();
    std::vector<std::string> names;
    for (const auto& p : played) names.push_back(p.name);
    // Comparing the whole list also catches a sound that is played twice.
    EXPECT_EQ(names, step.sounds);
    // The silent steps have no entry to read a volume from.
    if (!played.empty()) {
      EXPECT_FLOAT_EQ(played[0].volume, step.tick ? 0.8f : 0.6f);
    }
  }
}

TEST_F(BottomBarSectionTest, ATeammateFrameWithoutCommunicationButtonGetsADeadOne) {
  // A frame with a size but no children, so every part the section looks for is absent. It is
  // stored under the teammate file name before MakeSection reads that file.
  StrongRef<Vyr::GUIWidget> bare(new Vyr::GUIWidget("bare"));
  bare->SetSize({300, 90});
  PutWidgetFile(DskGameBottomBarSection::kTeammateFile, bare.Get());
  log->Clear();
  section = MakeSection(true);
  EXPECT_TRUE(log->Contains("not found, creating")) << "the logged parts are missing too";
  EXPECT_FALSE(log->Contains("'comm_btn'")) << "the communication button is optional";
  StrongRef<DskCharacterInstanceMultiRemote> mate(
      DskCharacterInstanceMultiRemote::CreateForPlayer(Vyr::VariantId(uint64_t{4})));
  // The button must stay disabled even once a teammate is set.
  section->SetCharacter(mate.Get());
  Vyr::GUIButton* comm = section->GetCommunicationButton();
  ASSERT_NE(comm, nullptr);
  EXPECT_FALSE(comm->IsEnabled());
  EXPECT_EQ(comm->GetParentCount(), 0u) << "a placeholder, not part of the panel";
  // The section posts to its parent, so a sink above it would receive any request the click let
  // through.
  StrongRef<EventSink> sink(new EventSink());
  sink->InsertObject(section.Get(), 0);
  Vyr::Event click(&Vyr::GUIEventActivated, DskGameBottomBarSection::ID_COMMUNICATION, comm);
  section->ProcessEvent(&click);
  EXPECT_TRUE(sink->seen.empty()) << "a disabled button's click goes nowhere";
  EXPECT_FALSE(section->GetHeart()->GetParentCount() > 0) << "no placeholder icon to replace";
}

TEST_F(BottomBarSectionTest, TheTickGrowsInAndThePortraitGlowsUnderTheCursor) {
  MakeLocal();
  Vyr::GUISpriteWidget* tickGlow = section->GetSprite("avatar_btn/tick_glow");
  ASSERT_NE(tickGlow, nullptr);
  // The fade lasts 0.5 s, so 0.25 s brings it to one half. The glow follows it directly: 0.5 * 255
  // = 127.5, cut to 127, while the tick itself is already opaque.
  section->SetTick(true);
  section->UpdateWidget(0.25f, {0, 0, 0});
  EXPECT_EQ(Alpha(section->GetTickSprite()), 255u) << "fully visible at half the fade";
  EXPECT_FLOAT_EQ(section->GetTickSprite()->GetSize().x, 0.5f) << "half way through the overshooting ease";
  EXPECT_EQ(Alpha(tickGlow), 127u);
  section->SetTick(false);
  section->UpdateWidget(0.25f, {0, 0, 0});
  EXPECT_EQ(Alpha(tickGlow), 0u) << "it leaves twice as fast";

  // The cursor is reported over the window before it is moved, and then put 5 pixels inside the
  // portrait button.
  root->OnAppEvent(Vyr::Root::APP_CURSOR_OVER_WINDOW, 1, 0);
  const Vyr::Point3D<float> at = section->GetPortraitButton()->GetAbsolutePosition();
  SetCursor(static_cast<int>(at.x) + 5, static_cast<int>(at.y) + 5);
  section->UpdateWidget(0.5f, {0, 0, 0});
  // The glow stops at 200, short of opaque, so the portrait still shows through it.
  EXPECT_EQ(Alpha(section->GetPortraitGlow()), 200u);
  // A right press on the portrait is the section's: nothing else sees the mouse this frame.
  root->GetInputState().keys[2] = Vyr::KEY_PRESSED | Vyr::KEY_HELD;
  // A step of 0 seconds handles the press and leaves the glow where it is.
  section->UpdateWidget(0.0f, {0, 0, 0});
  EXPECT_TRUE(root->GetInputState().blocked);
  // Begins a new input frame, so the press and the block do not reach the next check.
  root->GetInputState().Update(0);
  SetCursor(0, 0);
  section->UpdateWidget(0.5f, {0, 0, 0});
  EXPECT_EQ(Alpha(section->GetPortraitGlow()), 0u);
}

// Children draw from the last to the first: the portrait must come before its paper frame, which
// would otherwise cover it, the tick and the overlays before the portrait, and the picture, scaled by
// the widget's size, must keep inside the frame.
TEST_F(BottomBarSectionTest, ThePortraitStandsOnItsFrameAndFitsInsideIt) {
  StrongRef<Vyr::Texture> avatar(new Vyr::Texture("avatar"));
  // The texture's own side counts here: the picture's rectangle is the texture scaled by the
  // widget's size, so another side would make the comparison with the frame meaningless.
  const int side = static_cast<int>(Vyr::Content::kAvatarSide);
  ASSERT_TRUE(avatar->CreateEmpty(side, side)) << "one sprite, the whole picture, as the avatar textures have";
  for (bool teammate : {false, true}) {
    SCOPED_TRACE(teammate ? "teammate" : "local");
    StrongRef<DskGameBottomBarSection> panel = MakeSection(teammate);
    panel->SetPortrait(avatar.Get(), 0);
    Vyr::GUISpriteWidget* image = panel->GetPortraitImage();
    ASSERT_TRUE(image->HasValidSprite());
    auto* frame = Vyr::Cast<Vyr::GUIWidget>(GUIUtils::FindByPath(panel->GetRoot(), "avatar_btn/frame"));
    ASSERT_NE(frame, nullptr);
    std::vector<Vyr::Object*> children;
    // The list comes in child order, so a smaller position means drawn later and lying on top.
    panel->GetPortraitButton()->EnumObjects(Vyr::GUIWidget::WIDGETS, children);
    const auto imageAt = std::find(children.begin(), children.end(), image);
    const auto frameAt = std::find(children.begin(), children.end(), frame);
    ASSERT_NE(imageAt, children.end()) << "the portrait is the button's own";
    EXPECT_LT(imageAt, frameAt) << "drawn after the frame";
    // An overlay that is no child of the button is found at the end of the list, which is not
    // before the portrait, so it fails here as well.
    for (Vyr::GUISpriteWidget* over : {panel->GetPortraitGlow(), panel->GetDisconnectOverlay(),
                                       panel->GetTickSprite(), panel->GetSprite("avatar_btn/tick_glow")})
      EXPECT_LT(std::find(children.begin(), children.end(), over), imageAt) << over->GetName() << " stands on it";
    // Both widgets are children of the same button, so rectangles taken from the same origin can
    // be compared directly.
    const Vyr::GUIRect picture = image->GetRect({0, 0, 0});
    const Vyr::GUIRect rim = frame->GetRect({0, 0, 0});
    EXPECT_GT(picture.left, rim.left);
    EXPECT_GT(picture.top, rim.top);
    EXPECT_LT(picture.right, rim.right);
    EXPECT_LT(picture.bottom, rim.bottom);
    // Without a lower bound, a picture shrunk to a point would pass the four checks above.
    EXPECT_GT(picture.right - picture.left, 0.8f * (rim.right - rim.left)) << "it fills most of the frame";
  }
}

// Layout 0 shows the full gem count, and layout 1 trades it for the small count and the cards. The
// hidden gem part must not answer a tooltip request either.
TEST_F(BottomBarSectionTest, TheGemTooltipShowsOnlyInTheNormalLayout) {
  MakeLocal();
  section->SetBattleLayout(1);
  EXPECT_EQ(Alpha(Part("gems/value")), 0u);
  EXPECT_EQ(Alpha(Part("gems_mini/value")), 255u);
  EXPECT_EQ(Alpha(Part("cards/icon")), 255u);
  Tooltip(DskGameBottomBarSection::ID_GEMS);
  EXPECT_TRUE(TooltipTexts().empty());
  // Sent while layout 1 is active, so a fallback to the normal layout would show up as a visible
  // gem count.
  section->SetBattleLayout(7);
  EXPECT_EQ(Alpha(Part("gems/value")), 0u) << "an unknown layout changes nothing";
  section->SetBattleLayout(0);
  EXPECT_EQ(Alpha(Part("cards/value")), 0u);
  Tooltip(DskGameBottomBarSection::ID_GEMS);
  EXPECT_EQ(TooltipTexts(), (std::vector<std::string>{"Gems", "Gems to spend"}));
}

// The event's value selects the layout: 1 for the battle layout, 0 for the normal one. Both ways
// are tested, since a section that only switched over would never get its gem count back.
TEST_F(BottomBarSectionTest, TheAddonsAnnouncementSwitchesTheLayout) {
  MakeLocal();
  DskEventBattleAddonShown shown(1);
  section->ProcessEvent(&shown);
  EXPECT_EQ(Alpha(Part("cards/value")), 255u);
  DskEventBattleAddonShown hidden(0);
  section->ProcessEvent(&hidden);
  EXPECT_EQ(Alpha(Part("cards/value")), 0u);
  EXPECT_EQ(Alpha(Part("gems/value")), 255u);
}

// The sign of the change picks one of two sounds for gems, health and maximum health. Nothing
// happens for a change not marked as shown, a change of 0, or a parameter without an effect, such
// as the floor.
TEST_F(BottomBarSectionTest, ParameterChangesPlayTheirEffectAndSound) {
  MakeLocal();
  struct Case {
    uint8_t param;
    int32_t change;
    bool shown;
    const char* sound;
  };
  const Case cases[] = {
      {CP_GEMSTONES, 5, true, "sound_emw\\point_added.ogg"},
      {CP_GEMSTONES, -5, true, "sound_emw\\reward_seen.ogg"},
      {CP_CURRENT_HP, 3, true, "sound_emw\\pl_heal.ogg"},
      {CP_CURRENT_HP, -3, true, "sound_emw\\crd_claw_hit.ogg"},
      {CP_MAX_HP, 4, true, "sound_emw\\crd_ass_magic.ogg"},
      {CP_MAX_HP, -4, true, "sound_emw\\crd_disable.ogg"},
      {CP_CURRENT_HP, 3, false, nullptr},  // set-up events stay quiet
      {CP_CURRENT_HP, 0, true, nullptr},
      {CP_FLOOR, 1, true, nullptr},
  };
  TakePlayed();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.param) + " " + std::to_string(c.change));
    // Counted anew for each case, so effects left by earlier ones do not matter.
    const size_t before = section->Effects().Members().size();
    DskCharParamEvent event(c.param, c.change, c.shown, false);
    section->PlayParamEffect(event);
    const auto played = TakePlayed();
    // A quiet case must leave out the effect along with the sound.
    if (!c.sound) {
      EXPECT_TRUE(played.empty());
      EXPECT_EQ(section->Effects().Members().size(), before);
      continue;
    }
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0].name, c.sound);
    EXPECT_FLOAT_EQ(played[0].volume, 0.8f);
    EXPECT_EQ(section->Effects().Members().size(), before + 1) << "an interface effect in the effect group";
  }
}

TEST_F(BottomBarSectionTest, ArtifactsAreAddedAndRebuiltFromTheHerosList) {
  MakeLocal();
  // One class is made visible and the other is not. Together with the used instance below, this
  // gives one artifact to show, id 1, and two to leave out: 2 for its class and 3 for its state.
  StrongRef<DskArtifactClass> ring(new DskArtifactClass("ring")), hidden(new DskArtifactClass("hidden"));
  ring->isVisible = true;
  ring->spriteId = 5;
  hidden->spriteId = 6;
  hero->InsertObject(new DskArtifactInstance(ring.Get(), 1), DskCharacterInstanceBase::ARTIFACTS, 1);
  hero->InsertObject(new DskArtifactInstance(hidden.Get(), 2), DskCharacterInstanceBase::ARTIFACTS, 1);
  auto* used = new DskArtifactInstance(ring.Get(), 3);
  used->SetState(DskArtifactInstance::STATE_USED);
  hero->InsertObject(used, DskCharacterInstanceBase::ARTIFACTS, 1);
  DskArtifactGrid* grid = section->GetArtifactGrid();
  ASSERT_NE(grid, nullptr);
  EXPECT_FLOAT_EQ(grid->maxCellSize, 70);

  // The flag asks for a rebuild, which the next update carries out and then clears, so that the
  // grid is not rebuilt on every frame.
  section->artifactsDirty = true;
  section->UpdateWidget(0.0f, {0, 0, 0});
  EXPECT_FALSE(section->artifactsDirty);
  ASSERT_EQ(grid->ArtifactWidgets().size(), 1u) << "only active artifacts that show in the bar";
  EXPECT_EQ(grid->ArtifactWidgets()[0]->GetInstanceId(), 1);
  EXPECT_EQ(grid->ArtifactWidgets()[0]->animState, DskArtifactWidget::APPEARING) << "a first fill appears";
  section->RebuildArtifacts();
  ASSERT_EQ(grid->ArtifactWidgets().size(), 1u);
  EXPECT_EQ(grid->ArtifactWidgets()[0]->animState, DskArtifactWidget::SHOWN) << "a refresh shows them at once";

  TakePlayed();
  // The event names a class that does show, so only the id 9, absent from the hero's list, can
  // stop the widget.
  DskAddArtifactEvent unknown(ring.Get(), "", 9);
  section->OnArtifactAdded(unknown);
  EXPECT_EQ(grid->ArtifactWidgets().size(), 1u) << "an id the hero does not list selects nothing";
  EXPECT_TRUE(TakePlayed().empty());
  // The instance enters the hero's list before the event is handled, because the section looks the
  // id up there.
  hero->InsertObject(new DskArtifactInstance(ring.Get(), 4), DskCharacterInstanceBase::ARTIFACTS, 1);
  DskAddArtifactEvent added(ring.Get(), "", 4);
  section->OnArtifactAdded(added);
  ASSERT_EQ(grid->ArtifactWidgets().size(), 2u);
  EXPECT_EQ(grid->ArtifactWidgets()[1]->GetInstanceId(), 4);
  EXPECT_EQ(grid->ArtifactWidgets()[1]->animState, DskArtifactWidget::APPEARING);
  EXPECT_EQ(PlayedNames(), std::vector<std::string>{"sound_emw\\artifact_added.ogg"});
  // Only the accepted artifact started an effect; the two fills and the unknown id added none.
  EXPECT_EQ(section->Effects().Members().size(), 1u);

  section->artifactsEnabled = false;
  // Id 5 is listed and its class is visible, so the switch alone keeps the grid at two widgets.
  hero->InsertObject(new DskArtifactInstance(ring.Get(), 5), DskCharacterInstanceBase::ARTIFACTS, 1);
  DskAddArtifactEvent whileConverting(ring.Get(), "", 5);
  section->OnArtifactAdded(whileConverting);
  EXPECT_EQ(grid->ArtifactWidgets().size(), 2u) << "artifacts switched off";
}

// Order 1 keeps the separator of the frame file, 0 and 2 each bring their own sprite, and 3 is
// logged and leaves the last choice in place.
TEST_F(BottomBarSectionTest, OrderPicksTheSeparatorAndRejectsOtherValues) {
  MakeLocal();
  const uint32_t original = section->GetSeparator()->GetSpriteId();
  section->SetOrder(1);
  EXPECT_EQ(section->GetSeparator()->GetSpriteId(), original);
  section->SetOrder(0);
  EXPECT_EQ(section->GetSeparator()->GetSpriteId(), 440u);
  section->SetOrder(2);
  EXPECT_EQ(section->GetSeparator()->GetSpriteId(), 439u);
  section->SetOrder(3);
  EXPECT_EQ(section->GetSeparator()->GetSpriteId(), 439u);
  EXPECT_TRUE(log->Contains("DskGameBottomBarSection::SetOrder -> unexpected section order"));
}

TEST_F(BottomBarSectionTest, ALongNameIsCutOnACharacterBoundary) {
  MakeLocal();
  // With an icon set, the label begins with the escape that draws it, and those 4 bytes count
  // against the limit.
  section->SetClassIcon(atlas.Get(), 7);
  ASSERT_NE(section->GetNameIcon(), nullptr);
  EXPECT_EQ(section->GetText("description/name")->GetTextIcons(), section->GetNameIcon()) << "the escape's table";
  // "\s0 " takes 4 bytes; 61 two-byte letters then cross the 127-byte limit inside a letter.
  std::string name;
  for (int i = 0; i < 70; ++i) name += "\xC3\xA9";
  section->SetName(name);
  const std::string shown = section->GetText("description/name")->GetLabel();
  EXPECT_LE(shown.size(), 127u);
  EXPECT_EQ(shown.substr(0, 4), "\\s0 ");
  EXPECT_EQ((shown.size() - 4) % 2, 0u) << "no half letter at the end";
  // 127 - 4 = 123 bytes are left for letters. 61 letters take 122 of them, and the last byte
  // cannot hold a two-byte letter, so the label ends at 126.
  EXPECT_EQ(shown.size(), 4u + 2 * 61);
  section->SetName("Ada");
  EXPECT_EQ(section->GetText("description/name")->GetLabel(), "\\s0 Ada");
  // Ids run from 0 to the count less one, so the count itself is the first invalid id. Losing the
  // icon also rewrites the label without the escape, though SetName is not called again.
  section->SetClassIcon(atlas.Get(), atlas->GetSpriteCount());
  EXPECT_EQ(section->GetNameIcon(), nullptr) << "a sprite id past the table gives no icon";
  EXPECT_EQ(section->GetText("description/name")->GetLabel(), "Ada");
}

// The event makes the section load its frame file again and take over only the count and name
// widgets. Their texts, colours and icon table must be carried across, as the new widgets come
// with the file's own values.
TEST_F(BottomBarSectionTest, AnInterfaceSettingsChangeTakesTheNewCountAndNameWidgetsWithTheOldState) {
  MakeLocal();
  section->SetClassIcon(atlas.Get(), 7);
  section->SetName("Ada");
  section->SetCardCount(6);
  section->SetGems(9);
  // In the normal layout the card count is transparent, so the battle layout is what makes a lost
  // colour visible.
  section->SetBattleLayout(1);
  // Kept only to compare addresses: the test holds no reference to these widgets, so they must not
  // be read after the event.
  Vyr::GUIWidget* oldCards = Part("cards/value");
  Vyr::GUIWidget* oldName = Part("description/name");
  Vyr::GUIWidget* oldHealth = Part("hp/value");
  Vyr::Event changed(&OrvEventUISettingsChanged, 0, nullptr);
  section->ProcessEvent(&changed);
  Vyr::GUIWidget* newCards = Part("cards/value");
  ASSERT_NE(newCards, nullptr);
  EXPECT_NE(newCards, oldCards) << "the new file's widget took the place";
  EXPECT_EQ(section->GetText("cards/value")->GetLabel(), "6");
  EXPECT_EQ(Alpha(newCards), 255u) << "the battle layout's colour carries over";
  EXPECT_EQ(section->GetText("gems_mini/value")->GetLabel(), "9");
  EXPECT_NE(Part("description/name"), oldName);
  EXPECT_EQ(section->GetText("description/name")->GetLabel(), "\\s0 Ada");
  EXPECT_EQ(section->GetText("description/name")->GetTextIcons(), section->GetNameIcon()) << "the icon came along";
  EXPECT_EQ(Part("hp/value"), oldHealth) << "nothing else of the new file is used";
  // The number could reach the new widget once during the swap; a second value shows that later
  // writes go there too.
  section->SetCardCount(3);
  EXPECT_EQ(section->GetText("cards/value")->GetLabel(), "3") << "the section writes to the new widget";
}

TEST_F(BottomBarSectionTest, AFrameFileOfAnotherRootClassIsRefusedBeforeAnythingIsMade) {
  // A valid object of the wrong class, so the load gets as far as checking what the file's root
  // is.
  StrongRef<Vyr::ParticleEffect> notAWidget(new Vyr::ParticleEffect("impostor"));
  PutWidgetFile(DskGameBottomBarSection::kLocalFile, notAWidget.Get());
  log->Clear();
  section = MakeSection(false);
  EXPECT_TRUE(log->Contains("is not a GUIWidget"));
  EXPECT_TRUE(log->Contains("GetWidgetOrCreate<DskPaperWidget>"));
  ASSERT_NE(section->GetRoot(), nullptr);
  EXPECT_EQ(section->GetRoot()->Widgets().Size(), 0u) << "the parts are placeholders outside the panel";
  // No values are checked here: the calls must simply get through with placeholder parts.
  section->SetHealthText();
  section->UpdateWidget(0.1f, {0, 0, 0});
  section->RenderWidget(0.1f, {0, 0, 0}, 0);
}

TEST_F(BottomBarSectionTest, TheMuteButtonAsksTheOverlayAndTheStyleShowsTheMute) {
  section = MakeSection(true);
  StrongRef<DskCharacterInstanceMultiRemote> mate(
      DskCharacterInstanceMultiRemote::CreateForPlayer(Vyr::VariantId(uint64_t{4})));
  section->SetCharacter(mate.Get());
  EmwGUIButtonParam* style = Vyr::Cast<EmwGUIButtonParam>(Part("mute_btn/style"));
  ASSERT_NE(style, nullptr);
  // The top byte decides: a colour of 0xFF alpha marks an enabled button, and 0x00 a disabled one.
  EXPECT_EQ(style->filterColour, 0xFFFFFFFFu) << "enabled";
  EXPECT_EQ(Vyr::Cast<EmwGUIButtonParam>(Part("comm_btn/style"))->filterColour, 0x00FFFFFFu) << "disabled";
  // It must exist before the click. It is never handed to the section; creating it is enough for
  // the request to arrive.
  StrongRef<RecordingOverlay> overlay(new RecordingOverlay());
  Vyr::Event click(&Vyr::GUIEventActivated, DskGameBottomBarSection::ID_MUTE, section->GetMuteButton());
  EXPECT_EQ(section->ProcessEvent(&click), 1);
  ASSERT_EQ(overlay->mutes.size(), 1u);
  EXPECT_EQ(overlay->mutes[0], mate.Get());
  // The click only asks for a change, so the test sets the field by hand. The next update picks
  // the sprite from it: 553 while muted, 552 otherwise.
  section->muted = true;
  section->UpdateWidget(0.0f, {0, 0, 0});
  EXPECT_EQ(style->GetSpriteId(), 553);
  section->muted = false;
  section->UpdateWidget(0.0f, {0, 0, 0});
  EXPECT_EQ(style->GetSpriteId(), 552);
}

}  // namespace
