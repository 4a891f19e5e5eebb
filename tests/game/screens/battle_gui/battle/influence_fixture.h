/*
 * Prepares everything the influence widgets look up by name, so that tests can create bars and
 * widgets directly. SetUp builds on the drawer fixture, registers the texture and effects with
 * their global managers and stores serialized widgets in the package, then clears the log so that
 * a test sees only its own lines. TearDown undoes the registrations of the effects and the current
 * drawer before the base fixture goes. TestInfluence answers the bar's questions from plain
 * fields, and Listener records events for later checks.
 */
#pragma once
// Influence widgets on the recording device: the dungeon drawer current, an interface atlas of
// 16 x 16 sprites (sprite 20 has no width, sprite 21 no height), the paper and counter files in
// the memory package and empty effects of every name the widgets play.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/fx/effect_manager.h"
#include "engine/fx/particle_effect.h"
#include "engine/gui/i_gui_drawer.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/storage/file.h"
#include "engine/storage/serializator.h"
#include "engine/storage/vector_file.h"
#include "engine/storage/basic_serializator.h"
#include "game/screens/battle_gui/battle/influence_bar.h"
#include "game/screens/battle_gui/battle/influence_widget.h"
#include "game/rules/content/influence_class.h"
#include "game/rules/content/influence_events.h"
#include "game/rules/influences/influence_group.h"
#include "game/rules/influences/influence_instance.h"
#include "game/rules/influences/influence_instance_base.h"
#include "game/screens/battle_gui/widgets/paper_widget.h"
#include "tests/dungeon/gui/drawer_fixture.h"

namespace InfluenceTest {

constexpr uint32_t kIconSprite = 12, kNoWidthSprite = 20, kNoHeightSprite = 21;
// An exclusive bound: the sprites made in SetUp have the ids 1 to 739.
constexpr uint32_t kGuiSprites = 740;
constexpr uint32_t kPaperColour = 0xFFE8D8B0u;

// Saves the object with its hierarchy and returns the bytes by value, so they outlive the local
// file. EXPECT is used because ASSERT cannot return from a function with a result.
inline std::vector<uint8_t> TreeBytes(Vyr::Object* object) {
  Vyr::StrongRef<Vyr::VectorFile> file(new Vyr::VectorFile());
  Vyr::BasicSerializator writer(file.Get());
  EXPECT_TRUE(writer.SaveHierarchy(object));
  return file->Bytes();
}

// A concrete influence whose bar visibility and counter display the test sets.
class TestInfluence : public DskInfluenceInstanceBase {
 public:
  explicit TestInfluence(std::string name) : DskInfluenceInstanceBase(std::move(name)) {}
  bool ShowsCounter() override { return showsCounter; }
  bool IsGlobal() override { return false; }
  bool IsShownInBar() override { return shown; }
  bool UsesFrameVariant() override { return paper; }
  // These fields are read at every call, so a test may change them at any time; a widget shows the
  // change after the bar's next event.
  bool showsCounter = true;
  bool shown = true;
  bool paper = false;
};

// Keeps the kinds and parameters of the events it is told about.
class Listener : public Vyr::Object {
 public:
  Listener() : Vyr::Object("listener") {}
  int ProcessEvent(Vyr::VyrEvent* event) override {
    kinds.push_back(event->kind);
    // The cast is unchecked, so a listener may only be sent events that were built as Vyr::Event.
    params.push_back(static_cast<Vyr::Event*>(event)->param);
    return 1;
  }
  std::vector<const void*> kinds;
  std::vector<int32_t> params;
};

class InfluenceFixture : public DrawerTest::DrawerFixture {
 protected:
  void SetUp() override {
    DrawerFixture::SetUp();
    if (HasFatalFailure()) return;
    Vyr::IGUIDrawer::SetCurrent(drawer.Get());
    gui = new Vyr::Texture(DskInfluenceWidget::kGuiTexture);
    ASSERT_TRUE(gui->CreateEmpty(1024, 1024));
    for (uint32_t id = 1; id < kGuiSprites; ++id) {
      // Sprites lie 60 to a row: id 62 lands at x = 2 * 16 = 32, y = 1 * 16 = 16. A full row takes
      // 960 of the texture's 1024 units.
      const int x = int(id % 60) * 16, y = int(id / 60) * 16;
      const int w = id == kNoWidthSprite ? 0 : 16, h = id == kNoHeightSprite ? 0 : 16;
      // The texture hands out the ids itself, so sprites must be added in order and without gaps;
      // the empty ones are added too, to keep the later ids in step.
      ASSERT_EQ(gui->AddSpriteEx(x, y, x + w, y + h, 8, 8), int(id));
    }
    Vyr::TextureManager::Get()->InsertObject(gui.Get());
    Vyr::StrongRef<DskPaperWidget> paper(new DskPaperWidget("influence paper"));
    paper->style = 3;
    paper->paperTreatment = false;
    paper->innerColour = Vyr::Color(kPaperColour);
    package->files[DskInfluenceWidget::kPaperFile] = TreeBytes(paper.Get());
    Vyr::StrongRef<Vyr::GUITextWidget> counter(new Vyr::GUITextWidget("counter", ""));
    package->files[DskInfluenceWidget::kCounterFile] = TreeBytes(counter.Get());
    for (const char* name : {DskInfluenceWidget::kGlowEffect, DskInfluenceWidget::kAddEffect,
                             DskInfluenceWidget::kEndEffect, DskInfluenceBar::kUsedEffect}) {
      effects.emplace_back(new Vyr::ParticleEffect(name));
      // The fixture keeps its own reference to each effect so that TearDown can remove exactly
      // these objects from the manager.
      ASSERT_EQ(Vyr::EffectManager::Get()->InsertObject(effects.back().Get()), 0);
    }
    log->Clear();
  }
  void TearDown() override {
    // The manager is global, so its entries are removed here and the next test can register
    // effects under the same names.
    for (auto& effect : effects) Vyr::EffectManager::Get()->RemoveObject(effect.Get());
    effects.clear();
    gui.Reset();
    Vyr::IGUIDrawer::SetCurrent(nullptr);
    DrawerFixture::TearDown();
  }

  // Puts the cursor over the window at (x, y).
  void MoveCursor(float x, float y) {
    auto& input = root->GetInputState();
    // The cast drops the fraction, so 10.9 becomes 10.
    input.cursorX = static_cast<int32_t>(x);
    input.cursorY = static_cast<int32_t>(y);
    // The event is sent only while the root does not yet count the cursor as over the window;
    // later moves just change the coordinates.
    if (!root->IsCursorOverWindow()) root->OnAppEvent(5, 1, 0);
  }

  Vyr::StrongRef<Vyr::Texture> gui;
  std::vector<Vyr::StrongRef<Vyr::ParticleEffect>> effects;
};

}  // namespace InfluenceTest
