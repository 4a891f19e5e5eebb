/*
 * SetUp works in a fixed order: the base fixture, the design size, the drawer, the atlas, the
 * frame files, effects and sounds, then the texts. A section made by MakeSection is loaded from
 * the frame files put into the package here, so all of this must stand before a test builds one.
 * Tests then drive the section directly and read back alphas, played sounds and log lines. The log
 * is cleared last, so a test sees only messages from its own steps.
 */
#pragma once
// The bottom bar on the recording device at a 1920 x 1080 design size: the interface atlas with
// every sprite the sections draw, the built section and addon files, the texts, effects and sounds
// they name, a proto drawer and a parent that keeps what the bar posts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/gui/gui_proto_drawer.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/gui/proto_drawer.h"
#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"
#include "game/screens/battle_gui/overlay/bottom_bar_section.h"
#include "game/screens/battle_gui/overlay/game_bottom_bar.h"
#include "game/screens/battle_gui/overlay/game_bottom_bar_heart.h"
#include "game/screens/battle_gui/overlay/game_bottom_bar_section.h"
#include "game/screens/common/communication_center.h"
#include "game/screens/common/communication_gui_model.h"
#include "tests/game/screens/battle_gui/battle/round_widgets_fixture.h"
#include "tools/content_builder/dsk_bottom_bar_content.h"

namespace BottomBarTest {

using Vyr::StrongRef;

// Joined to the base fixture's strings and loaded as one text. A tooltip pairs a title key with
// its _ttip key: gui_HP gives "Health" and gui_HP_ttip "Your health".
inline constexpr const char* kBarStrings =
    "gui_HP = \"Health\"\n"
    "gui_HP_ttip = \"Your health\"\n"
    "gui_gems = \"Gems\"\n"
    "gui_gems_ttip = \"Gems to spend\"\n"
    "avatar_ttip_local = \"Your hero\"\n"
    "avatar_ttip_local_pad = \"Your hero (pad)\"\n"
    "avatar_ttip_remote = \"A teammate\"\n"
    "battle_gui_mana = \"Mana\"\n"
    "battle_gui_mana_ttip = \"Mana to spend\"\n";

// An object that keeps the kinds and senders of the events its children post.
class EventSink : public Vyr::AppObject {
 public:
  EventSink() : Vyr::AppObject("sink"), children_(Vyr::IDynGroup::FLAG_HOLDS_REFERENCES) {
    SetGroupCount(1);
    SetGroup(0, &children_);
  }
  // The group list is a member and dies before the base class part, so the groups are taken out
  // while it still exists.
  ~EventSink() override { RemoveAllGroups(true); }
  int ProcessEvent(Vyr::VyrEvent* event) override {
    auto* e = static_cast<Vyr::Event*>(event);
    // The communication sender stays null for other kinds, because only that event class has an
    // item to read.
    Seen entry{event->kind, e->param, e->sender, nullptr};
    if (event->kind == &DskEventCommunication::kKind)
      entry.itemSender = static_cast<DskEventCommunication*>(event)->item.sender;
    seen.push_back(entry);
    return 0;
  }
  struct Seen {
    const void* kind;
    int32_t param;
    // Plain pointers, kept for comparing identity; an entry does not keep its sender alive.
    Vyr::Object* sender;
    DskCharacterInstanceBase* itemSender;  // of a communication event
  };
  std::vector<Seen> seen;

 private:
  Vyr::AppObjectList children_;
};

class BottomBarFixture : public RoundWidgetsTest::RoundWidgetsFixture {
 protected:
  void SetUp() override {
    RoundWidgetsFixture::SetUp();
    // A failed ASSERT in the base SetUp only returns from that function, so the failure has to be
    // checked before going on.
    if (HasFatalFailure()) return;
    Vyr::GraphicsSettings design = root->GetSettings();
    design.designWidth = 1920;
    design.designHeight = 1080;
    ASSERT_TRUE(root->VyrInit(design));
    drawer = new Vyr::GUIProtoDrawer(0.5f);
    Vyr::IGUIDrawer::Register(drawer.Get());
    Vyr::IGUIDrawer::SetCurrent(drawer.Get());
    atlas = new Vyr::Texture(DskGameBottomBarHeart::kTexture);
    // 256 / 32 gives 8 x 8 cells, and the ids wrap every 64. Id 817 lands in column 817 % 8 = 1
    // and row 102 % 8 = 6, the same cell as 881. The loop begins at the count the texture already
    // has, so that each added sprite gets the id it is computed for.
    ASSERT_TRUE(atlas->CreateEmpty(256, 256));
    // Neighbouring ids sit in different cells, so a drawn quad tells its sprite.
    for (uint32_t i = atlas->GetSpriteCount(); i <= Vyr::Content::kBottomBarLastSprite; ++i)
      atlas->AddSprite(static_cast<int>(i % 8) * 32, static_cast<int>(i / 8 % 8) * 32,
                       static_cast<int>(i % 8) * 32 + 32, static_cast<int>(i / 8 % 8) * 32 + 32);
    Vyr::TextureManager::Get()->InsertObject(atlas.Get());
    for (const char* name : {Vyr::Content::kSectionLocalFrame, Vyr::Content::kSectionTeammateFrame,
                             Vyr::Content::kAddonLocalFrame, Vyr::Content::kAddonTeammateFrame}) {
      std::vector<uint8_t> bytes;
      // The name is streamed into the failure text, since four files share this line.
      ASSERT_TRUE(Vyr::Content::BottomBarFrameBytes(name, bytes)) << name;
      package->Put(name, bytes);
    }
    for (const char* name : {"effects\\ui_gain_gems.vyr", "effects\\ui_lose_gems.vyr", "effects\\ui_heal.vyr",
                             "effects\\ui_damage.vyr", "effects\\ui_inc_max_hp.vyr", "effects\\ui_dec_max_hp.vyr",
                             "effects\\ui_artifact_added.vyr"})
      effects.push_back(DungeonTest::KnownEffect(name));
    for (const char* name :
         {"sound_emw\\cauldron_prize.ogg", "sound_emw\\crd_un_assigned.ogg", "sound_emw\\point_added.ogg",
          "sound_emw\\reward_seen.ogg", "sound_emw\\pl_heal.ogg", "sound_emw\\crd_claw_hit.ogg",
          "sound_emw\\crd_ass_magic.ogg", "sound_emw\\crd_disable.ogg", "sound_emw\\artifact_added.ogg"})
      heldSounds.push_back(DungeonTest::ManagedSound(name));
    ContentTest::LoadStrings(root, std::string(RoundWidgetsTest::kStrings) + kBarStrings);
    log->Clear();
  }
  void TearDown() override {
    // gtest runs TearDown even after a fatal failure in SetUp. The drawer leaves the registry
    // before its reference goes, and the base is torn down last.
    Vyr::IGUIDrawer::UnregisterAll();
    drawer.Reset();
    atlas.Reset();
    RoundWidgetsFixture::TearDown();
  }

  // A section loaded the way the bar makes it.
  StrongRef<DskGameBottomBarSection> MakeSection(bool teammate) {
    StrongRef<DskGameBottomBarSection> section(new DskGameBottomBarSection("Player Section"));
    // The flag is set before loading. The heart follows the load because it takes the place of an
    // icon from the loaded frame.
    section->teammate = teammate ? 1 : 0;
    section->Load(teammate ? DskGameBottomBarSection::kTeammateFile : DskGameBottomBarSection::kLocalFile);
    section->CreateHeart(teammate);
    return section;
  }
  // The top byte of the colour: 0x7FFFFFFF gives 127. A widget that is neither text nor sprite
  // also gives 0, the same as a fully transparent one.
  uint32_t Alpha(Vyr::GUIWidget* widget) {
    if (auto* text = Vyr::Cast<Vyr::GUITextWidget>(widget)) return text->GetColor().argb >> 24;
    if (auto* sprite = Vyr::Cast<Vyr::GUISpriteWidget>(widget)) return sprite->GetColor().argb >> 24;
    return 0;
  }
  // Takes the sounds out as it reads them, so a second call lists only what was played in between.
  std::vector<std::string> PlayedNames() {
    std::vector<std::string> names;
    for (const auto& p : TakePlayed()) names.push_back(p.name);
    return names;
  }
  void SetCursor(int x, int y) {
    Vyr::InputState& input = root->GetInputState();
    input.cursorX = x;
    input.cursorY = y;
  }

  StrongRef<Vyr::GUIProtoDrawer> drawer;
  StrongRef<Vyr::Texture> atlas;
};

}  // namespace BottomBarTest
