// The sample town as the game's start loads it from the built packages.
#include "tools/content_builder/dsk_town_content.h"

#include <gtest/gtest.h>

#include <set>

#include "dungeon/town/town_barmaid_billboard.h"
#include "dungeon/town/town_gypsy_billboard.h"
#include "dungeon/town/town_healer_billboard.h"
#include "dungeon/town/town_cathedral_billboard.h"
#include "engine/anim/anim_component.h"
#include "engine/anim/anim_obj.h"
#include "engine/anim/anim_obj_layer.h"
#include "engine/anim/animation.h"
#include "engine/anim/anim_obj_instance.h"
#include "engine/anim/anim_obj_manager.h"
#include "engine/anim/sound_component.h"
#include "engine/anim/sprite_component.h"
#include "engine/audio/audio.h"
#include "engine/audio/sound.h"
#include "engine/render/polygon_texture.h"
#include "engine/storage/file.h"
#include "game/screens/town/town.h"
#include "game/screens/town/town_char_billboard.h"
#include "tests/tools/content_builder/built_package_fixture.h"

namespace {

using Vyr::StrongRef;

// Loads the sample town from the built packages and exercises it as the game does: it updates it,
// moves its camera, and looks up its billboards, people, textures and ambience. The checks on
// Problems between these steps show roughly which step logged something. The second test does
// without the town and takes one person straight from the animation manager, then plays its
// greeting frame by frame with audio on.
class TownContentTest : public VyrTest::BuiltPackageFixture {
 protected:
  TownContentTest() : BuiltPackageFixture("dsk_town_content") {}
};

TEST_F(TownContentTest, TheSampleTownLoadsWithoutAWarningAndHasWhatTheGameNames) {
  StrongRef<DskTown> town(DskTown::Load());
  ASSERT_NE(town.Get(), nullptr);
  // The smart pointer has taken a reference of its own beside the one Load returned; this gives
  // the latter back, so that the town goes when the pointer does.
  town->Release();
  // A third of a second of updates, so that problems that show only once the town runs are logged
  // before the check below.
  for (int i = 0; i < 10; ++i) town->Update(1.0f / 30);
  // The message is evaluated only when the expectation fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(Problems().empty()) << Problems().front();

  // Every camera frame the presets and the game's screens move to.
  const char* named[] = {"Hero", "PreHero", "Forest", "Town Mid", "Town Mid 1610", "CrossCut", "CathCloseup1",
                         "CathCloseup2", "CathCloseup3", "Healer", "Barmaid", "Sage", "Gypsy", "Portal",
                         "Select Char", "Create Char", "Zoom Out", "Intro1", "Intro2", "Intro3", "Intro4",
                         "Intro5", "Intro6"};
  for (const char* name : named) EXPECT_NE(town->FindCameraFrame(name), nullptr) << name;
  // Has to come before the camera moves below: this is the frame the town starts from.
  EXPECT_EQ(town->GetSourceFrame(), town->FindCameraFrame("Select Char"));
  // No update runs between presets, so each one must set the camera moving at once, even from the
  // middle of the previous move.
  for (uint8_t preset = 0; preset < 16; ++preset) {
    town->PlayCameraPreset(preset);
    EXPECT_TRUE(town->IsMoving()) << int(preset);
  }
  for (int target = 0; target <= DskTown::INTRO; ++target) EXPECT_TRUE(town->MoveCameraTo(target)) << target;
  EXPECT_TRUE(Problems().empty()) << Problems().front();

  // Every billboard draws from a loaded polygon texture that holds each polygon it names.
  for (EmwTownBillboard* billboard : town->Billboards().Members()) {
    // A billboard without pieces draws no polygons and needs no texture.
    if (billboard->Pieces().empty()) continue;
    Vyr::PolygonTexture* texture = billboard->GetPolygonTexture();
    ASSERT_NE(texture, nullptr) << billboard->GetName();
    // Getting the shared default would mean that the billboard's own texture is not in use.
    ASSERT_NE(texture, Vyr::PolygonTexture::GetDefault()) << billboard->GetName();
    // Each index must lie below the count: with 5 polygons, 4 is the last that passes. The cast to
    // unsigned makes a negative index very large, so it fails too.
    for (const EmwTownBillboard::PolygonPiece& piece : billboard->Pieces())
      EXPECT_LT(uint32_t(piece.polygonIndex), texture->GetPolygonCount()) << billboard->GetName();
  }
  for (const std::string& file : Vyr::Content::SampleTownPolygonTextures())
    EXPECT_NE(StrongRef<Vyr::File>(root->OpenFile("textures\\town_poly\\" + file, false)).Get(), nullptr) << file;

  // The houses, the cathedral and the heroes' billboard are the town's.
  ASSERT_NE(EmwTownHealerBillboard::Instance(), nullptr);
  ASSERT_NE(EmwTownBarmaidBillboard::Instance(), nullptr);
  ASSERT_NE(EmwTownGypsyBillboard::Instance(), nullptr);
  ASSERT_NE(EmwTownCathedralBillboard::Instance(), nullptr);
  EXPECT_TRUE(EmwTownCathedralBillboard::Instance()->opened);
  ASSERT_NE(DskTown::FindCharactersObject(), nullptr);
  EXPECT_EQ(DskTown::FindCharactersObject()->Widgets().size(), 3u);
  // Every billboard, the heroes' one too, stands in each camera frame of the town.
  for (EmwTownBillboard* billboard : town->Billboards().Members()) {
    std::vector<Vyr::Object*> frames;
    billboard->EnumObjects(EmwTownBillboard::FRAMES, frames);
    // The list above has 23 names and each billboard must have exactly that many frames. A camera
    // frame added to the town therefore has to be added to the list as well.
    EXPECT_EQ(frames.size(), std::size(named)) << billboard->GetName();
  }
  for (int person : {EmwTown::HEALER, EmwTown::BARMAID, EmwTown::GYPSY})
    EXPECT_NE(town->GetPersonInstance(person), nullptr) << person;

  // The four people, each with the animations the town plays, and the town's ambience.
  for (const char* file :
       {"animations\\healer.vyr", "animations\\barmaid.vyr", "animations\\sage.vyr", "animations\\gypsy.vyr"}) {
    Vyr::AnimObj* person = Vyr::AnimObjManager::Instance()->GetAnimObj(file, false);
    ASSERT_NE(person, nullptr) << file;
    for (const char* animation : {"idle", "nod", "hello", "joy"})
      EXPECT_NE(person->FindAnimation(animation), nullptr) << file << " " << animation;
    // Collected by name, so the order of the layers does not matter and further layers are
    // allowed.
    std::set<std::string> layers;
    for (Vyr::AnimObjLayer* layer : person->Layers()) layers.insert(layer->GetName());
    for (const char* layer : {"glow", "eyes_closed", "eyes_open"}) EXPECT_TRUE(layers.count(layer)) << file;
  }
  EXPECT_NE(StrongRef<Vyr::File>(root->OpenFile(Vyr::Content::kTownAmbientMusic, false)).Get(), nullptr);
  EXPECT_NE(town->GetWindEffect(), nullptr);
  EXPECT_TRUE(Problems().empty()) << Problems().front();
}

// A person's greeting sparkles about its head and chimes: the particle and sound components of its
// "hello" animation draw and sound when the town plays it.
TEST_F(TownContentTest, APersonsGreetingSparklesAndChimes) {
  ASSERT_TRUE(Vyr::Audio::Init());  // the null device: sounds load with their buffers
  struct AudioOff {
    // Shuts audio down on every way out, including a failed ASSERT. It is declared before the
    // person, so it is destroyed after it, and the person's sounds go while audio is still
    // running. If Init fails, the test returns before this object exists.
    ~AudioOff() { Vyr::Audio::Shutdown(); }
  } audioOff;
  StrongRef<Vyr::AnimObjInstance> person(
      Vyr::AnimObjManager::Instance()->CreateInstance("animations\\sage.vyr", "sage", 400, 500, 0));
  ASSERT_TRUE(person);
  Vyr::Animation* hello = person->GetAnimObj()->FindAnimation("hello");
  ASSERT_NE(hello, nullptr);
  Vyr::SoundComponent* chime = nullptr;
  // If the animation has several sound components, the last one is kept.
  for (Vyr::AnimComponent* event : hello->EventComponents())
    if (auto* sound = Vyr::Cast<Vyr::SoundComponent>(event)) chime = sound;
  ASSERT_NE(chime, nullptr);
  ASSERT_NE(chime->GetSound(), nullptr);
  EXPECT_EQ(chime->GetSound()->GetName(), Vyr::Content::kPersonGreetingSound);
  // The number of sprite components in the greeting is the baseline for the sparkle check at the
  // end.
  size_t sprites = 0;
  for (Vyr::AnimComponent* component : hello->RenderComponents())
    if (Vyr::Cast<Vyr::SpriteComponent>(component)) ++sprites;

  person->SetAnimationByName("hello", 0.0f, false);
  person->playing = true;
  size_t most = 0;
  bool chimed = false;
  // Twenty steps of a thirtieth of a second play the first two thirds of a second of the greeting.
  for (int frame = 0; frame < 20; ++frame) {
    person->Update(1.0f / 30);
    // Remembers a chime heard in any frame, as the sound may have ended again by the last one.
    chimed = chimed || chime->GetSound()->GetInstanceCount() > 0;
    // Discards what was collected before this frame, so that the call after Render counts only
    // what this frame drew.
    Drawn();
    person->Render(0);
    // Four entries make one drawn quad, so 12 entries count as 3. The highest count of any frame
    // is kept, because sparkles come and go.
    most = std::max(most, Drawn().size() / 4);
  }
  EXPECT_TRUE(chimed) << "the greeting never chimed";
  // With 5 sprite components drawing one quad each, a frame with 6 quads must hold at least one
  // that is not a sprite of the person.
  EXPECT_GT(most, sprites) << "no sparkle drew beside the person's sprites";
  EXPECT_TRUE(Problems().empty()) << Problems().front();
}

}  // namespace
