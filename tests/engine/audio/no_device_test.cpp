// A machine without any sound device: audio stays closed and everything runs silent.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/audio/audio.h"
#include "engine/audio/sound_manager.h"
#include "tests/engine/audio/ogg_tone.h"
#include "tests/engine/storage/memory_package.h"
#include "tests/support/fresh_root.h"

namespace {

// Set before OpenAL is first used: no driver it knows, so no device opens.
const bool kNoDriver [[maybe_unused]] = (setenv("ALSOFT_DRIVERS", "no_such_driver", 1), true);

class NoDeviceTest : public VyrTest::FreshRootTest {};

TEST_F(NoDeviceTest, InitFailsCleanlyAndSoundsStaySilent) {
  EXPECT_FALSE(Vyr::Audio::Init());
  EXPECT_FALSE(Vyr::Audio::IsReady());
  EXPECT_TRUE(log->Contains("Failed to open OpenAL Audio device with Generic Software..."));
  EXPECT_TRUE(log->Contains("Failed to open OpenAL Audio device with default device..."));

  auto* package = new VyrTest::MemoryPackage("tones");
  package->Put("sound\\a.ogg", VyrTest::MakeOggTone(1, 22050, 0.2f));
  root->InsertObject(package);
  Vyr::SoundManager* manager = Vyr::SoundManager::Instance();
  Vyr::Sound* sound = manager->GetSound("sound\\a.ogg", true);
  ASSERT_NE(sound, nullptr);
  EXPECT_EQ(sound->Play(), -1);
  manager->PlaySound("sound\\a.ogg");
  EXPECT_EQ(manager->GetStream("sound\\a.ogg", nullptr, true, true), nullptr);
  manager->PlayStreamOnce("sound\\a.ogg", 1.0f);
  EXPECT_TRUE(manager->Streams().empty());
  manager->SetActive(false);
  manager->SetActive(true);
  EXPECT_EQ(manager->Update(0.1f), 1);
  sound->Release();
}

}  // namespace
