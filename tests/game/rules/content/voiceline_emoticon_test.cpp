// Voicelines find their sound files in the packages by name; voicelines and emoticons play their
// sounds with their volume, group and priority.
#include <gtest/gtest.h>

#include <set>

#include "dungeon/scene/dungeon_base.h"
#include "dungeon/scene/sound_output.h"
#include "engine/audio/sound_manager.h"
#include "game/rules/content/character_class.h"
#include "game/rules/content/character_manager.h"
#include "game/rules/content/emoticon_class.h"
#include "game/rules/content/voiceline_class.h"
#include "tests/engine/storage/memory_package.h"
#include "tests/game/rules/content/content_fixture.h"
#include "tests/game/rules/content/hero_test_support.h"

namespace ContentTest {
namespace {

using Vyr::StrongRef;

// The arguments of one Play call that the tests compare. The sound is a plain pointer, so the test
// keeps its own reference while it looks at it.
struct Played {
  Vyr::Sound* sound;
  float volume, pitch;
  uint32_t group;
  Vyr::SoundPriority priority;
  bool loop;
};

// Takes the place of the real sound output, always reports itself ready and keeps the calls in
// order. The unnamed parameters are not recorded.
class RecordingOutput : public EmwSoundOutput {
 public:
  bool IsReady() override { return true; }
  int32_t Play(Vyr::Sound* sound, float volume, float, bool loop, float pitch, uint32_t group, float, bool, bool,
               Vyr::SoundPriority priority) override {
    plays.push_back({sound, volume, pitch, group, priority, loop});
    return 0;
  }
  std::vector<Played> plays;
};

class VoicelineTest : public ContentFixture {
 protected:
  void SetUp() override {
    ContentFixture::SetUp();
    voices = new VyrTest::MemoryPackage("voices");
    // The package goes into the root so that file lookups reach it. The fixture keeps a plain
    // pointer to add and erase files later.
    root->InsertObject(voices);
    characters = new DskCharacterManager("Characters");
    // Only these two classes exist. The tests ask for "mage" as a class that has neither an entry
    // here nor files of its own.
    for (const char* name : {"rogue", "knight"}) characters->InsertObject(new DskCharacterClass(name), 0, 1);
    EmwSoundOutput::Set(&output);
  }
  void TearDown() override {
    // The output is a member of the fixture and was registered by address, so it is unregistered
    // before the fixture is destroyed.
    EmwSoundOutput::Set(nullptr);
    ContentFixture::TearDown();
  }
  // Call this before the voiceline first resolves its sounds: a file added later stays unseen
  // until the result is resolved again.
  void AddVoice(const std::string& file) { voices->Put("voices\\" + file, "ogg"); }
  // A sound the sound manager hands out under its file name.
  StrongRef<Vyr::Sound> ManagedSound(const std::string& name) {
    // The name has to be the full path the voiceline or emoticon asks for, as the lookup goes by
    // name.
    StrongRef<Vyr::Sound> sound(new Vyr::Sound(name));
    Vyr::SoundManager::Instance()->InsertObject(sound.Get());
    return sound;
  }
  // GetSoundPath may return another variant on each request, so the paths are gathered in a set
  // that drops repeats. If the picks were even and independent, 32 requests would miss one of two
  // variants about once in two billion runs.
  std::set<std::string> PathsOver(DskVoicelineClass& voiceline, const std::string& heroClass, int requests = 32) {
    std::set<std::string> paths;
    for (int i = 0; i < requests; ++i) paths.insert(voiceline.GetSoundPath(heroClass));
    return paths;
  }

  VyrTest::MemoryPackage* voices = nullptr;
  StrongRef<DskCharacterManager> characters;
  RecordingOutput output;
};

TEST_F(VoicelineTest, NumberedVariantsArePickedPerClassAndAGapEndsThem) {
  StrongRef<DskVoicelineClass> greet(new DskVoicelineClass("greet"));
  EXPECT_EQ(greet->GetUtfPrefix(), "greet");
  AddVoice("greet_knight_0.ogg");
  AddVoice("greet_knight_1.ogg");
  AddVoice("greet_rogue_0.ogg");
  AddVoice("greet_rogue_2.ogg");  // after the gap at 1: never found
  // No plain "greet.ogg" exists, so the numbered names are tried, counting up from 0 for each
  // class.
  EXPECT_EQ(greet->ResolveSounds(), DskVoicelineClass::NUMBERED_FILES);
  EXPECT_EQ(PathsOver(*greet, "knight"),
            (std::set<std::string>{"voices\\greet_knight_0.ogg", "voices\\greet_knight_1.ogg"}));
  EXPECT_EQ(PathsOver(*greet, "rogue"), (std::set<std::string>{"voices\\greet_rogue_0.ogg"}));
  // An empty class name draws from all classes: two files of the knight and one of the rogue. The
  // file behind the gap would have made it four.
  EXPECT_EQ(PathsOver(*greet, "").size(), 3u);
  EXPECT_EQ(greet->GetSoundPath("mage"), "");
  EXPECT_EQ(greet->GetSound("mage"), nullptr);
  EXPECT_EQ(Problems(), std::vector<std::string>{});  // no class of its own: nothing logged

  // A voiceline of one class looks only for that class's files and names a wrong request.
  StrongRef<DskVoicelineClass> own(new DskVoicelineClass("greet"));
  // Set through the property, as the editor of a record would, so the voiceline learns of the
  // change.
  PropertyOf(own.Get(), "Class")->SetText(own.Get(), "knight");
  // With a class of its own, an empty request means that class, so the rogue's file is no longer
  // among the results.
  EXPECT_EQ(PathsOver(*own, ""), (std::set<std::string>{"voices\\greet_knight_0.ogg", "voices\\greet_knight_1.ogg"}));
  EXPECT_EQ(own->GetSound("rogue"), nullptr);
  EXPECT_TRUE(log->Contains("DskVoicelineClass::GetSound(rogue) -> wrong character class, expected empty or knight"));
}

TEST_F(VoicelineTest, OneFilePlaysForEveryClassAndAPrefixChangeResolvesAgain) {
  StrongRef<DskVoicelineClass> greet(new DskVoicelineClass("greet"));
  AddVoice("greet.ogg");
  AddVoice("greet_knight_0.ogg");
  // Both kinds of file are present, and the plain name wins over the numbered one.
  EXPECT_EQ(greet->ResolveSounds(), DskVoicelineClass::ONE_FILE);
  // The one file also serves "mage", which no character class is named after.
  for (const char* cls : {"", "knight", "mage"}) EXPECT_EQ(greet->GetSoundPath(cls), "voices\\greet.ogg") << cls;
  // The cache holds until a text property changes.
  AddVoice("cheer_rogue_0.ogg");
  // The file is erased behind the voiceline's back. It still returns the old path, which shows
  // that the answer comes from the cache and not from the package.
  voices->files.erase("voices\\greet.ogg");
  EXPECT_EQ(greet->GetSoundPath("rogue"), "voices\\greet.ogg");
  // The new prefix drops the cached result, and the next request finds the only file that starts
  // with "cheer".
  PropertyOf(greet.Get(), "Utf Prefix")->SetText(greet.Get(), "cheer");
  EXPECT_EQ(greet->GetSoundPath("rogue"), "voices\\cheer_rogue_0.ogg");
  PropertyOf(greet.Get(), "Utf Prefix")->SetText(greet.Get(), "silent");
  EXPECT_EQ(greet->ResolveSounds(), DskVoicelineClass::NO_SOUND);
  EXPECT_EQ(greet->GetSound(""), nullptr);
  // An override is the only sound, and the only resource.
  PropertyOf(greet.Get(), "Sound Override")->SetText(greet.Get(), "voices\\custom.ogg");
  // No such file was put in the package: the override is returned as it is, without a lookup and
  // for any class.
  EXPECT_EQ(greet->GetSoundPath("knight"), "voices\\custom.ogg");
  DskResourceList list;
  greet->CollectResources(list);
  EXPECT_EQ(list, DskResourceList{"Sound: voices\\custom.ogg"});
}

TEST_F(VoicelineTest, PlaySoundAndEmoticonSoundsCarryVolumeGroupAndPriority) {
  AddVoice("greet.ogg");
  // Each sound is registered under the exact path its owner will ask for, so the recorded pointers
  // tell which one was played.
  StrongRef<Vyr::Sound> voice = ManagedSound("voices\\greet.ogg");
  StrongRef<Vyr::Sound> show = ManagedSound(DskEmoticonClass::kDefaultSound);
  StrongRef<Vyr::Sound> boo = ManagedSound("sound_emw\\boo.ogg");

  StrongRef<DskVoicelineClass> greet(new DskVoicelineClass("greet"));
  // Finds a function property by its shown name and calls it on the object. The comma lets the
  // return yield true after the call; false means the class has no function of that name, which
  // the asserts turn into a failed test.
  auto invoke = [](Vyr::Object* object, const char* name) {
    for (Vyr::FunctionPropertyBase* f : object->GetClass()->FunctionProperties())
      if (f->GetName() == name) return f->Invoke(object), true;
    return false;
  };
  ASSERT_TRUE(invoke(greet.Get(), "Play Sound"));

  StrongRef<DskEmoticonClass> emote(new DskEmoticonClass("emo_021"));
  EXPECT_EQ(emote->utfPrefix, "emo_021");
  PropertyOf(emote.Get(), "Sound volume")->SetText(emote.Get(), "0.5");
  ASSERT_TRUE(invoke(emote.Get(), "Play sound"));
  // GetSoundName is read anew for each play, so writing the field directly is enough here, with no
  // property change needed.
  emote->soundOverride = "sound_emw\\boo.ogg";
  emote->PlaySound();
  emote->soundOverride = "sound_emw\\missing.ogg";
  emote->PlaySound();  // nothing to play

  // Four plays were asked for and three arrived: the missing file ends quietly before the output
  // is reached.
  ASSERT_EQ(output.plays.size(), 3u);
  // The voiceline plays at full volume. The emoticon's 0.5 was set once and applies to the default
  // sound and the override alike.
  const std::tuple<Vyr::Sound*, float> expected[] = {{voice.Get(), 1.0f}, {show.Get(), 0.5f}, {boo.Get(), 0.5f}};
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(output.plays[i].sound, std::get<0>(expected[i]));
    EXPECT_EQ(output.plays[i].volume, std::get<1>(expected[i]));
    EXPECT_EQ(output.plays[i].pitch, 1.0f);
    EXPECT_EQ(output.plays[i].group, 2u);
    EXPECT_EQ(output.plays[i].priority, Vyr::SP_MEDIUM);
    EXPECT_FALSE(output.plays[i].loop);
  }
  // The lookups' references were given back.
  EXPECT_EQ(show->GetRefCount(), voice->GetRefCount());
}

TEST_F(VoicelineTest, EmoticonVolumeClampsAndResourcesListOverridesOnly) {
  StrongRef<DskEmoticonClass> emote(new DskEmoticonClass("emo"));
  Vyr::ValueProperty* volume = PropertyOf(emote.Get(), "Sound volume");
  // Values outside 0 to 1 are pulled to the nearer end, so 1.5 becomes 1 and -0.2 becomes 0, while
  // 0.3 passes unchanged.
  const std::pair<const char*, float> cases[] = {{"1.5", 1.0f}, {"-0.2", 0.0f}, {"0.3", 0.3f}};
  for (const auto& [text, value] : cases) {
    volume->SetText(emote.Get(), text);
    EXPECT_FLOAT_EQ(emote->GetSoundVolume(), value) << text;
  }
  // Without an override the emoticon has the default sound, yet the list below stays empty: the
  // default is not reported as a resource of this emoticon.
  EXPECT_EQ(emote->GetSoundName(), "sound_emw\\emoticon_show.ogg");
  DskResourceList list;
  emote->CollectResources(list);
  EXPECT_TRUE(list.empty());
  emote->textureOverride = "textures\\emo.tex";
  emote->soundOverride = "sound_emw\\boo.ogg";
  emote->CollectResources(list);
  EXPECT_EQ(list, (DskResourceList{"Sound: sound_emw\\boo.ogg", "Texture: textures\\emo.tex"}));
}

TEST_F(VoicelineTest, AnEmoticonPlaysOnTheBoardAtItsVolumeWithHighPriority) {
  StrongRef<Vyr::Sound> show = ManagedSound(DskEmoticonClass::kDefaultSound);
  StrongRef<EmwDungeonBase> scene(new EmwDungeonBase("board"));
  // The view covers 1000 by 500 from the origin, so the sound's position at 0, 0 lies on its edge
  // and not outside.
  scene->viewLeft = 0;
  scene->viewTop = 0;
  scene->viewRight = 1000;
  scene->viewBottom = 500;
  StrongRef<DskEmoticonClass> emote(new DskEmoticonClass("emo"));
  emote->SetSoundVolume(0.5f);
  // Taken before the request, so the comparison at the end covers both the lookup and the
  // queueing.
  int before = show->GetRefCount();
  emote->PlaySoundInDungeon(*scene, 0, 0, 1.5f);
  // The requests are keyed by sound. at() throws when the key is absent, so a sound that was never
  // queued fails the test here.
  const EmwDungSoundRequest& request = scene->GetPendingSounds().at(show.Get());
  EXPECT_FLOAT_EQ(request.volume, 0.5f);
  EXPECT_FLOAT_EQ(request.pitch, 1.5f);
  EXPECT_EQ(request.priority, EDSP_HIGH);
  // Queueing alone plays nothing; the flush hands the request to the output, which then holds
  // exactly one play.
  scene->FlushDungSounds(0.0f);
  ASSERT_EQ(output.plays.size(), 1u);
  EXPECT_EQ(output.plays[0].sound, show.Get());
  EXPECT_EQ(show->GetRefCount(), before);  // the lookup's reference was given back
  // Without the sound nothing is queued.
  emote->soundOverride = "sound_emw\\missing.ogg";
  // The queue is empty afterwards for two reasons: the flush took the first request out, and the
  // missing sound added none.
  emote->PlaySoundInDungeon(*scene, 0, 0, 1.0f);
  EXPECT_TRUE(scene->GetPendingSounds().empty());
}

}  // namespace
}  // namespace ContentTest
