#pragma once
// The launcher's edges to the platform client and to the sound and lighting devices: one small
// interface each, bound at start-up to the engine's wrappers (OrvWiring::Bind). Tests bind their
// own to act out a platform that does not start or devices that are there.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/edges.h"

namespace Vyr {
class Object;
class RefObj;
}  // namespace Vyr

// The online platform client (Steam and Discord).
class OrvOnlinePlatform {
 public:
  virtual ~OrvOnlinePlatform() = default;
  // Creates the platform wrapper and starts it; a failed start leaves no wrapper behind.
  virtual bool Start() = 0;
  // The user's account number (low 32 bits of the platform id); none without a platform user.
  virtual std::optional<uint32_t> AccountId() = 0;
  virtual void SetRichPresenceStatus(int status) = 0;
  virtual void InitMultiplayer() = 0;
  // Leaderboard uploads are skipped for these accounts.
  virtual void SetLeaderboardExclusions(const std::vector<uint32_t>& accounts) = 0;
  // 0 while the platform's overlay covers the game, else 1.
  virtual float TimeFactor() = 0;
  // A crash dump through the platform client; false when it keeps none, so the local report is
  // written.
  virtual bool WriteMiniDump(const std::string& comment, uint32_t exceptionCode, void* pointers,
                             uint32_t buildId) = 0;
  virtual void InitDiscord(const std::string& applicationId, const std::string& steamAppNumber) = 0;
  // Runs Discord's callbacks; a failure ends its session.
  virtual void TickDiscord() = 0;
};

// A streamed music track as the application object drives it.
class OrvMusicTrack {
 public:
  virtual ~OrvMusicTrack() = default;
  virtual const std::string& GetName() const = 0;
  virtual void SetPosition(float seconds) = 0;
  virtual bool Play(int volumeGroup, bool loop) = 0;
  virtual void SetVolume(float volume) = 0;
  virtual bool IsPlaying() const = 0;
  // Fades from `from` (negative: the present volume) to `to` over `seconds` (at once when tiny).
  virtual void Fade(float seconds, float from, float to) = 0;
};

// The sound device's streams.
class OrvSoundDevice {
 public:
  virtual ~OrvSoundDevice() = default;
  // A new stream of the music file; null when it is missing.
  virtual std::shared_ptr<OrvMusicTrack> OpenMusic(const std::string& name, Vyr::Object* owner) = 0;
  // Fades a playing stream out to silence.
  virtual void FadeOutStream(Vyr::RefObj* stream, float seconds) = 0;
};

// The RGB lighting devices behind the engine's lighting hub.
class OrvLightingDevices {
 public:
  virtual ~OrvLightingDevices() = default;
  virtual void AddRazer() = 0;
  virtual void AddLogitech() = 0;
  // The SteelSeries service: game id, display name, developer, base colour.
  virtual void SetupSteelseries(const std::string& gameId, const std::string& displayName,
                                const std::string& developer, uint32_t baseColour) = 0;
  // How many devices took part.
  virtual int Count() = 0;
  // Clears every device, colours it whole and applies.
  virtual void SetAll(uint32_t colour) = 0;
  virtual void Update(float dt) = 0;
};

struct OrvDeviceEdges {
  Vyr::EdgeSlot<OrvOnlinePlatform> online{"online platform"};
  Vyr::EdgeSlot<OrvSoundDevice> sound{"sound device"};
  Vyr::EdgeSlot<OrvLightingDevices> lighting{"lighting devices"};
};

OrvDeviceEdges& GetOrvDeviceEdges();

namespace OrvDevices {

// The bound objects; an unbound one logs its error line and gives null.
inline OrvOnlinePlatform* Online() { return GetOrvDeviceEdges().online.Get(); }
inline OrvSoundDevice* Sound() { return GetOrvDeviceEdges().sound.Get(); }
inline OrvLightingDevices* Lighting() { return GetOrvDeviceEdges().lighting.Get(); }

// The program's own: the engine's Steam and Discord wrappers, sound manager and lighting hub.
OrvOnlinePlatform& EngineOnline();
OrvSoundDevice& EngineSound();
OrvLightingDevices& EngineLighting();

}  // namespace OrvDevices
