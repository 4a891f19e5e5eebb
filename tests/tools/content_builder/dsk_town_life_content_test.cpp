// The sample town's life as the built packages hold it: its effects, hazes, sounds and music, and the
// objects of the town file that use them.
#include "tools/content_builder/dsk_town_life_content.h"

#include <gtest/gtest.h>

#include "dungeon/town/town_cathedral_billboard.h"
#include "dungeon/town/town_clouds_billboard.h"
#include "dungeon/town/town_crow.h"
#include "dungeon/town/town_particle_billboard.h"
#include "dungeon/town/town_volumetric.h"
#include "engine/fx/aff_force.h"
#include "engine/fx/effect_manager.h"
#include "engine/fx/particle_affector.h"
#include "engine/render/texture_manager.h"
#include "engine/storage/file.h"
#include "game/screens/town/town.h"
#include "tests/tools/content_builder/built_package_fixture.h"

namespace {

using Vyr::StrongRef;

// Loads the town from the built packages and checks it from three sides: the effects, textures and
// sounds that its classes name can be opened, the objects that use them are in place, and a second
// of updates brings up no problem. The base fixture supplies `root`, which opens the files, and
// `Problems()`, which is read last so that it covers the loading as well as the updates.
class TownLifeContentTest : public VyrTest::BuiltPackageFixture {
 protected:
  TownLifeContentTest() : BuiltPackageFixture("dsk_town_life_content") {}
  bool Exists(const std::string& file) { return StrongRef<Vyr::File>(root->OpenFile(file, false)).Get() != nullptr; }
};

TEST_F(TownLifeContentTest, TheTownsEffectsHazesSoundsAndMusicAreBuiltAndUsed) {
  StrongRef<DskTown> town(DskTown::Load());
  ASSERT_NE(town.Get(), nullptr);
  // `town` holds a reference of its own, so the one that came with Load is given back here and the
  // town lives exactly as long as `town`.
  town->Release();

  // The fog's wind affector, which the gusts drive.
  EXPECT_NE(Vyr::Cast<Vyr::AffForce>(town->GetWindEffect()), nullptr);
  for (const char* effect : {EmwTown::kFogEffect, EmwTown::kSnowEffect, "effects\\town_leaves.vyr",
                             EmwTownCrow::kNoteEffect, EmwTownCrow::kFeathersEffect}) {
    // AdoptRef takes over the reference that GetEffect returns instead of adding one, so each pass
    // leaves the count as it found it.
    StrongRef<Vyr::ParticleEffect> loaded = Vyr::AdoptRef(Vyr::EffectManager::Get()->GetEffect(effect, true));
    EXPECT_NE(loaded.Get(), nullptr) << effect;
  }
  for (const char* texture : {EmwTownCloudsBillboard::kHazeTexture, EmwTownVolumetric::kHazesTexture}) {
    StrongRef<Vyr::Texture> loaded = Vyr::AdoptRef(Vyr::TextureManager::Get()->GetTexture(texture, true));
    ASSERT_NE(loaded.Get(), nullptr) << texture;
    EXPECT_GT(loaded->GetSpriteCount(), 0u) << texture;
  }
  EXPECT_GE(EmwTownVolumetric::Instance()->GetTexture()->GetSpriteCount(), 4u);

  for (const char* sound : {EmwTown::kGustSound, EmwTown::kLongGustSound, EmwTown::kTownMusic, EmwTown::kWinterMusic})
    EXPECT_TRUE(Exists(sound)) << sound;
  // Each note has a plain and a musical caw, so this asks for 2 * kNoteCount files. The cast
  // prints the note as a number, since a uint8_t would be streamed as a character.
  for (uint8_t note = 0; note < EmwTown::kNoteCount; ++note)
    for (bool musical : {false, true}) EXPECT_TRUE(Exists(EmwTown::CawSoundName(note, musical))) << int(note);
  EXPECT_TRUE(Exists(EmwTown::CawSoundName(EmwTown::kWrongNote, false)));

  // The town's objects: clouds, the cathedral's fog, the leaves, the crows and the linked moonlight.
  ASSERT_NE(EmwTownCloudsBillboard::Instance(), nullptr);
  EXPECT_EQ(EmwTownCloudsBillboard::Instance()->Clouds().size(), 30u);
  ASSERT_NE(EmwTownCathedralBillboard::Instance(), nullptr);
  EXPECT_FALSE(EmwTownCathedralBillboard::Instance()->FogBillboards().empty());
  int leaves = 0;
  for (EmwTownBillboard* billboard : town->Billboards().Members())
    if (auto* particles = Vyr::Cast<EmwTownParticleBillboard>(billboard)) {
      EXPECT_NE(particles->GetInstance(), nullptr) << billboard->GetName();
      leaves += particles->leaves;
    }
  // The sum runs over all particle billboards, so one without leaves is fine as long as another
  // has some.
  EXPECT_GT(leaves, 0);
  for (EmwTownCrow* slot : town->crowSlots) EXPECT_NE(slot, nullptr);
  EmwTownVolumetric* light = EmwTownVolumetric::Instance();
  ASSERT_NE(light, nullptr);
  EXPECT_EQ(light->GetTown(), town.Get());
  EXPECT_GT(light->zoneNear, 0.0f);
  EXPECT_GT(light->zoneFar, light->zoneNear);

  // Thirty steps of 1/30 s make one second of town life.
  for (int i = 0; i < 30; ++i) town->Update(1.0f / 30);
  // The message is evaluated only when the check fails, so front() is never called on an empty
  // list.
  EXPECT_TRUE(Problems().empty()) << Problems().front();
}

}  // namespace
