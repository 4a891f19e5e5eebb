// Binds the start-up hooks to the sound manager, the music streams and the lighting hub.
#include <memory>

#include "engine/audio/peripheral_fx.h"
#include "engine/audio/peripheral_steelseries.h"
#include "engine/audio/sound_manager.h"
#include "engine/audio/sound_stream.h"
#include "launcher/app/json_sender.h"
#include "launcher/app/startup_hooks.h"

namespace {

// A managed stream of the sound manager, held by one reference.
class StreamTrack : public OrvMusicTrack {
 public:
  // The stream must not be null, since its name is read at once; openMusic tests for that before
  // it creates a track. The name is copied, so GetName can return a reference to the track's own
  // member.
  explicit StreamTrack(Vyr::SoundStream* stream) : stream_(stream), name_(stream->GetName()) { stream_->AddRef(); }
  ~StreamTrack() override { stream_->Release(); }
  const std::string& GetName() const override { return name_; }
  void SetPosition(float seconds) override { stream_->SetPosition(seconds); }
  // The stream takes the loop flag first and the group second, the reverse of this interface.
  bool Play(int volumeGroup, bool loop) override { return stream_->Play(loop, static_cast<uint32_t>(volumeGroup)); }
  void SetVolume(float volume) override { stream_->SetVolume(volume); }
  bool IsPlaying() const override { return stream_->IsPlaying(); }
  // The fade is a StopStream call on the manager, so it ends the track. SetVolume is the call for
  // changing the level of a track that plays on.
  void Fade(float seconds, float from, float to) override {
    Vyr::SoundManager::Instance()->StopStream(stream_, seconds, from, to);
  }

 private:
  Vyr::SoundStream* stream_;
  std::string name_;
};

void SetupSteelseries(const std::string& id, const std::string& name, const std::string& developer, uint32_t colour) {
  Vyr::VyrPeripheralFx* hub = Vyr::VyrPeripheralFx::Instance();
  auto created = std::make_shared<Vyr::PeripheralImplSteelseries>();
  // The identity is set before Init, and the hub receives the object only if Init succeeds.
  created->SetGame(id);
  created->SetGameDisplayName(name);
  created->SetDeveloper(developer);
  if (created->Init()) hub->AddImpl(created);
  // Searches the hub instead of using the new object, so one added earlier is still configured
  // when this Init fails. With neither, nothing is sent.
  auto found = std::dynamic_pointer_cast<Vyr::PeripheralImplSteelseries>(
      hub->FindImpl(Vyr::PeripheralImplInterface::KIND_STEELSERIES));
  if (!found) return;
  // The sender factory has to be in place before the first Send. The metadata goes out ahead of
  // the event registration, and the colour follows last.
  found->SetJsonSenderFactory(std::make_unique<OrvSendConnectionFactory>());
  found->Send(found->MakeMetadata(), "game_metadata");
  found->RegisterEvents();
  found->SetAll(colour);
}

// The initializer runs during static initialization, so the hooks are filled without anyone
// calling this code. It only stores functions; the sound manager and the lighting hub are looked
// up when a hook is called.
const bool kWired [[maybe_unused]] = [] {
  OrvStartupHooks& h = GetOrvStartupHooks();
  h.setSoundLimits = [](float minInterval, int maxInstances, int channels) {
    Vyr::SoundManager* sound = Vyr::SoundManager::Instance();
    sound->SetDefaultMinInterval(minInterval);
    sound->SetDefaultMaxInstances(maxInstances);
    sound->SetChannelLimit(channels);
  };
  h.reserveNoChannels = [](int soundClass) {
    Vyr::SoundManager::Instance()->SetPriorityLimit(static_cast<Vyr::SoundPriority>(soundClass), 0);
  };
  h.openMusic = [](const std::string& name, Vyr::Object* owner) -> std::shared_ptr<OrvMusicTrack> {
    Vyr::SoundStream* stream = Vyr::SoundManager::Instance()->GetStream(name.c_str(), owner, true, false);
    // An unavailable stream gives a null track, which the caller must test for.
    if (!stream) return nullptr;
    return std::make_shared<StreamTrack>(stream);
  };
  h.addRazer = [] { Vyr::VyrPeripheralFx::Instance()->AddRazer(); };
  h.addLogitech = [] { Vyr::VyrPeripheralFx::Instance()->AddLogitech(); };
  h.setupSteelseries = &SetupSteelseries;
  h.lightingImplementationCount = [] { return static_cast<int>(Vyr::VyrPeripheralFx::Instance()->GetImpls().size()); };
  h.setAllLighting = [](uint32_t colour) {
    Vyr::VyrPeripheralFx* hub = Vyr::VyrPeripheralFx::Instance();
    // Old lighting is cleared before the colour is set, and ApplyAll comes last so that it acts on
    // the finished state.
    hub->ClearAll();
    hub->SetAll(colour);
    hub->ApplyAll();
  };
  h.updateLightingEffects = [](float dt) { Vyr::VyrPeripheralFx::Instance()->Update(dt); };
  return true;
}();

}  // namespace
