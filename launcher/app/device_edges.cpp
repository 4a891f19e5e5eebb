/*
 * Carries the launcher's calls on three device interfaces over to the engine's Steam, Discord,
 * sound and lighting objects. The adapters look up the engine's singletons call by call, and Steam
 * calls that need the wrapper do nothing or give a neutral answer without it. Music opened through
 * the sound adapter comes back as a track that holds its stream by one reference. The three
 * accessors hand out one static adapter each, ready to be bound to the edge slots.
 */
#include "launcher/app/device_edges.h"

#include "engine/audio/peripheral_fx.h"
#include "engine/audio/peripheral_steelseries.h"
#include "engine/audio/sound_manager.h"
#include "engine/audio/sound_stream.h"
#include "engine/online/discord_api.h"
#include "engine/online/steam_api.h"
#include "engine/online/steam_multiplayer.h"
#include "launcher/app/json_sender.h"
#include "platform/steam/steam_api.h"

namespace OrvDevices {
namespace {

class EngineOnlinePlatform : public OrvOnlinePlatform {
 public:
  bool Start() override {
    auto* steam = new Vyr::VyrSteamAPI();
    // The wrapper sits in the shared slot before Init, so it can be reached there while Init runs.
    // On failure the slot is cleared before the delete, so it is not left pointing at freed
    // memory.
    Vyr::VyrExtPlatformFeaturesAPI::Instance() = steam;
    if (steam->Init()) return true;
    Vyr::VyrExtPlatformFeaturesAPI::Instance() = nullptr;
    delete steam;
    return false;
  }
  // Tests the Steam user, not the wrapper. An empty result, rather than 0, lets the folder and
  // lock names leave the number out.
  std::optional<uint32_t> AccountId() override {
    if (!Steam::SteamUser()) return std::nullopt;
    return Vyr::VyrSteamAPI::GetLocalAccountId();
  }
  // The status is narrowed to 16 bits, so it must stay within 0 to 65535; 65537 would arrive as 1.
  void SetRichPresenceStatus(int status) override {
    if (Vyr::VyrSteamAPI* steam = Vyr::VyrSteamAPI::Instance())
      steam->SetRichPresenceStatus(static_cast<uint16_t>(status));
  }
  void InitMultiplayer() override { multiplayer_.Init(); }
  void SetLeaderboardExclusions(const std::vector<uint32_t>& accounts) override {
    if (Vyr::VyrSteamAPI* steam = Vyr::VyrSteamAPI::Instance()) steam->SetLeaderboardExcludedAccounts(accounts);
  }
  // Without a wrapper the factor is 1, so time is not held up.
  float TimeFactor() override {
    Vyr::VyrSteamAPI* steam = Vyr::VyrSteamAPI::Instance();
    return steam ? steam->GetTimeScale() : 1.0f;
  }
  bool WriteMiniDump(const std::string& comment, uint32_t code, void* pointers, uint32_t buildId) override {
    if (!Vyr::VyrSteamAPI::Instance()) return false;
    // The comment has to be set first, since Steam attaches it to the dump written afterwards.
    Steam::SteamAPI_SetMiniDumpComment(comment.c_str());
    Steam::SteamAPI_WriteMiniDump(code, pointers, buildId);
    // The stand-in client records the dump but keeps no file of it: the local report is written too.
    return false;
  }
  void InitDiscord(const std::string& applicationId, const std::string& steamAppNumber) override {
    Vyr::VyrDiscord_API::Instance()->Init(applicationId, steamAppNumber);
  }
  void TickDiscord() override {
    Vyr::VyrDiscord_API* discord = Vyr::VyrDiscord_API::Instance();
    // The core is tested first, so callbacks run only when there is one; a result other than 0
    // marks Discord as not running.
    if (discord->GetCore() && discord->RunCallbacks() != 0) discord->SetRunning(false);
  }

 private:
  Vyr::SteamMultiplayer multiplayer_;
};

// A managed stream of the sound manager, held by one reference.
class StreamTrack : public OrvMusicTrack {
 public:
  // The stream is dereferenced at once, so it must not be null; OpenMusic checks that. The name is
  // copied, so the reference GetName returns lasts as long as the track.
  explicit StreamTrack(Vyr::SoundStream* stream) : stream_(stream), name_(stream->GetName()) { stream_->AddRef(); }
  ~StreamTrack() override { stream_->Release(); }
  const std::string& GetName() const override { return name_; }
  void SetPosition(float seconds) override { stream_->SetPosition(seconds); }
  // The engine takes the loop flag first and the group second, the reverse of this interface.
  bool Play(int volumeGroup, bool loop) override { return stream_->Play(loop, static_cast<uint32_t>(volumeGroup)); }
  void SetVolume(float volume) override { stream_->SetVolume(volume); }
  bool IsPlaying() const override { return stream_->IsPlaying(); }
  // Rising fades go through StopStream too; only the from and to values set them apart from a
  // fade-out.
  void Fade(float seconds, float from, float to) override {
    Vyr::SoundManager::Instance()->StopStream(stream_, seconds, from, to);
  }

 private:
  Vyr::SoundStream* stream_;
  std::string name_;
};

class EngineSoundDevice : public OrvSoundDevice {
 public:
  std::shared_ptr<OrvMusicTrack> OpenMusic(const std::string& name, Vyr::Object* owner) override {
    Vyr::SoundStream* stream = Vyr::SoundManager::Instance()->GetStream(name.c_str(), owner, true, false);
    if (!stream) return nullptr;
    return std::make_shared<StreamTrack>(stream);
  }
  void FadeOutStream(Vyr::RefObj* object, float seconds) override {
    // The cast lets null or an object of another kind pass without effect. The fade starts at the
    // present volume, so a stream at 0.4 goes from 0.4 to 0 without a jump.
    if (auto* stream = dynamic_cast<Vyr::SoundStream*>(object))
      Vyr::SoundManager::Instance()->StopStream(stream, seconds, stream->GetVolume(), 0.0f);
  }
};

class EngineLightingDevices : public OrvLightingDevices {
 public:
  void AddRazer() override { Vyr::VyrPeripheralFx::Instance()->AddRazer(); }
  void AddLogitech() override { Vyr::VyrPeripheralFx::Instance()->AddLogitech(); }
  void SetupSteelseries(const std::string& id, const std::string& name, const std::string& developer,
                        uint32_t colour) override {
    Vyr::VyrPeripheralFx* hub = Vyr::VyrPeripheralFx::Instance();
    auto created = std::make_shared<Vyr::PeripheralImplSteelseries>();
    created->SetGame(id);
    created->SetGameDisplayName(name);
    created->SetDeveloper(developer);
    if (created->Init()) hub->AddImpl(created);
    // The rest works on what the hub finds, not on the object just made. If Init failed, a device
    // registered earlier is still set up, and with none the routine ends here.
    auto found = std::dynamic_pointer_cast<Vyr::PeripheralImplSteelseries>(
        hub->FindImpl(Vyr::PeripheralImplInterface::KIND_STEELSERIES));
    if (!found) return;
    // The factory must be in place before the first Send, because the device gets its senders from
    // it.
    found->SetJsonSenderFactory(std::make_unique<OrvSendConnectionFactory>());
    found->Send(found->MakeMetadata(), "game_metadata");
    found->RegisterEvents();
    found->SetAll(colour);
  }
  int Count() override { return static_cast<int>(Vyr::VyrPeripheralFx::Instance()->GetImpls().size()); }
  void SetAll(uint32_t colour) override {
    Vyr::VyrPeripheralFx* hub = Vyr::VyrPeripheralFx::Instance();
    hub->ClearAll();
    hub->SetAll(colour);
    hub->ApplyAll();
  }
  void Update(float dt) override { Vyr::VyrPeripheralFx::Instance()->Update(dt); }
};

}  // namespace

// Built on the first call and kept for the rest of the run, so the reference stays good for
// binding.
OrvOnlinePlatform& EngineOnline() {
  static EngineOnlinePlatform online;
  return online;
}
OrvSoundDevice& EngineSound() {
  static EngineSoundDevice sound;
  return sound;
}
OrvLightingDevices& EngineLighting() {
  static EngineLightingDevices lighting;
  return lighting;
}

}  // namespace OrvDevices

OrvDeviceEdges& GetOrvDeviceEdges() { return Vyr::Edges::Kept<OrvDeviceEdges>(); }

namespace {
// Present in the registry from the start, bound or not.
const bool kEnrolled [[maybe_unused]] = (GetOrvDeviceEdges(), true);
}  // namespace
