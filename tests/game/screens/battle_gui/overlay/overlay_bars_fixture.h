#pragma once
// The run screens' top bars on the recording device: the bars' built layouts in the memory package,
// the interface atlas as a sheet of plain sprites, the bars' texts and sample torment texts, a
// prototype drawer and a tooltip system.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/gui/events.h"
#include "engine/gui/gui_proto_drawer.h"
#include "engine/gui/proto_drawer.h"
#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"
#include "engine/storage/input_state.h"
#include "game/rules/run/torment_class.h"
#include "tests/game/screens/battle_gui/battle/round_widgets_fixture.h"
#include "tools/content_builder/dsk_overlay_bars_content.h"

namespace OverlayBarsTest {

using Vyr::StrongRef;

inline constexpr const char* kTormentStrings =
    "torment_blades_name = \"Blades\"\n"
    "torment_blades_desc = \"Foes deal \\1 more damage.\"\n"
    "torment_fog_name = \"Fog\"\n"
    "torment_fog_desc = \"You see \\1 fewer cards.\"\n"
    "torment_haste_name = \"Haste\"\n"
    "torment_haste_desc = \"Foes act first.\"\n";

// A parent that keeps the events its children send and consumes them.
class EventSink : public Vyr::GUIWidget {
 public:
  EventSink() : Vyr::GUIWidget("sink", {0, 0, 0}) { SetSize({1280, 720}); }
  int ProcessEvent(Vyr::VyrEvent* event) override {
    auto* e = static_cast<Vyr::Event*>(event);
    events.push_back({event->kind, e->param, e->sender});
    return 0;
  }
  struct Seen {
    const void* kind;
    int32_t param;
    Vyr::Object* sender;
  };
  std::vector<Seen> events;
};

class OverlayBarsFixture : public RoundWidgetsTest::RoundWidgetsFixture {
 protected:
  static constexpr float kStep = 1.0f / 64;
  // Sprites of the test sheet: every id 32 x 32 with its hot spot in the middle.
  static constexpr uint32_t kSheetSprites = 830;

  void SetUp() override {
    RoundWidgetsFixture::SetUp();
    if (HasFatalFailure()) return;
    drawer = new Vyr::GUIProtoDrawer(0.5f);
    Vyr::IGUIDrawer::Register(drawer.Get());
    Vyr::IGUIDrawer::SetCurrent(drawer.Get());
    sheet = new Vyr::Texture("textures\\dsk_gui.tex");
    ASSERT_TRUE(sheet->CreateEmpty(256, 256));
    for (uint32_t i = 1; i < kSheetSprites; ++i) ASSERT_EQ(sheet->AddSpriteEx(0, 0, 32, 32, 16, 16), int(i));
    Vyr::TextureManager::Get()->InsertObject(sheet.Get());
    ContentTest::LoadStrings(root, Vyr::Content::DskOverlayBarTexts() + kTormentStrings);
    PutWidgetFile(Vyr::Content::kOptionsBarFrame, Vyr::Content::OptionsBarLayout().Get());
    PutWidgetFile(Vyr::Content::kInfoBarFrame, Vyr::Content::InfoBarLayout().Get());
    for (const char* prefix : {"torment_blades", "torment_fog", "torment_haste"}) {
      StrongRef<DskTormentClass> cls(new DskTormentClass(prefix));
      cls->utfPrefix = prefix;
      cls->spriteId = Vyr::Content::kSampleTormentSprites[classes.size()];
      cls->tormentPoints = static_cast<uint16_t>(classes.size() + 1);
      classes.push_back(cls);
    }
    classes[0]->hasParam = true;
    classes[0]->paramDefault = 3;
    log->Clear();
  }
  void TearDown() override {
    classes.clear();
    sheet.Reset();
    Vyr::IGUIDrawer::UnregisterAll();
    drawer.Reset();
    RoundWidgetsFixture::TearDown();
  }

  Vyr::InputState& Input() { return root->GetInputState(); }
  void SetPad(bool on) { Input().padMode = on ? 1 : 0; }
  void Press(int key) { Input().keys[key] = Vyr::KEY_PRESSED | Vyr::KEY_HELD; }
  void EndFrame() { Input().Update(0); }
  bool Logged(const std::string& part) { return log->Contains(part); }

  StrongRef<Vyr::GUIProtoDrawer> drawer;
  StrongRef<Vyr::Texture> sheet;
  std::vector<StrongRef<DskTormentClass>> classes;
};

}  // namespace OverlayBarsTest
