/*
 * Compares the installed build id with the top score of a leaderboard and remembers whether the
 * local one was ever lower. The constructor uploads the local id and starts a download, whose
 * callbacks write into the shared Result. Update picks the result up later on its own thread,
 * compares, and then counts time until the next download. NeedsUpdate reads the remembered flag,
 * so it never waits for the network.
 */
#include "game/screens/services/steam_game_version_check.h"

#include <utility>

#include "engine/core/property.h"
#include "engine/online/steam_api.h"
#include "engine/storage/disk_utils.h"
#include "platform/steam/steam_api.h"

VYR_CLASS(DskSteamGameVersionCheck, DskGameVersionCheck)

void DskSteamGameVersionCheck::RegisterProperties(Vyr::CppClass* cls) {
  using Check = DskSteamGameVersionCheck;
  cls->AddValueProperty(new Vyr::GetSetMemberProp<Check, std::string>(
      "Leaderboard name", Vyr::ValueProperty::FLAG_READ_ONLY, [](Check&) { return Check::LeaderboardName(); }));
  cls->AddValueProperty(new Vyr::GetSetMemberProp<Check, uint32_t>(
      "Local version", Vyr::ValueProperty::FLAG_READ_ONLY, [](Check&) { return Check::GetLocalVersion(); }));
  cls->AddValueProperty(new Vyr::GetSetMemberProp<Check, uint32_t>(
      "Leaderboard version", Vyr::ValueProperty::FLAG_READ_ONLY, [](Check& c) { return c.GetCurrentVersion(); }));
}

DskSteamGameVersionCheck::DskSteamGameVersionCheck(std::string name) : DskGameVersionCheck(std::move(name)) {
  // Every copy reports its build on the board. The board is made first, so that the download started
  // below finds it even on the first run of a branch.
  if (!DiskUtils::Exists(kDeveloperMarker)) {
    if (Vyr::VyrSteamAPI* steam = Vyr::VyrSteamAPI::Instance()) {
      steam->FindOrCreateLeaderboard(LeaderboardName());
      steam->QueueLeaderboardUpload(static_cast<int32_t>(GetLocalVersion()), LeaderboardName());
    }
  }
  StartCheck();
}

std::string DskSteamGameVersionCheck::LeaderboardName() {
  std::string branch = "default";
  // On the default branch GetCurrentBetaName returns false and "default" stays, giving
  // "default_version"; a branch called "test" gives "test_version". Players on different branches
  // are thus not compared with each other.
  if (Steam::ISteamApps* apps = Steam::SteamApps()) {
    char name[512] = {};
    if (apps->GetCurrentBetaName(name, sizeof name) && name[0]) branch = name;
  }
  return branch + "_version";
}

uint32_t DskSteamGameVersionCheck::GetLocalVersion() {
  Steam::ISteamApps* apps = Steam::SteamApps();
  return apps ? static_cast<uint32_t>(apps->GetAppBuildId()) : 0;
}

bool DskSteamGameVersionCheck::NeedsUpdate() {
  // Looked up on each call, so the marker also hides an update that was already found.
  if (DiskUtils::Exists(kDeveloperMarker)) return false;
  return needsUpdate_;
}

void DskSteamGameVersionCheck::StartCheck() {
  Vyr::VyrSteamAPI* steam = Vyr::VyrSteamAPI::Instance();
  if (!steam) {
    // No Steam object to own the download: the check ends as a failed download does.
    OnFailed();
    return;
  }
  // The callbacks capture the weak pointer and not this, because the command can outlive the
  // check.
  std::weak_ptr<Result> weak = result_;
  auto* command = new DskDownloadGameVersionLeaderboardCommand(
      LeaderboardName(),
      [weak](uint32_t version) {
        if (auto result = weak.lock()) result->Set(version);
      },
      [weak]() {
        if (auto result = weak.lock()) result->Set(GetLocalVersion());
      });
  // The Steam object takes the command over before it starts, so the command has its owner by the
  // time a callback can run.
  steam->AddCommand(command);
  command->Start();
}

void DskSteamGameVersionCheck::OnVersion(uint32_t buildId) { result_->Set(buildId); }

void DskSteamGameVersionCheck::OnFailed() { result_->Set(GetLocalVersion()); }

int DskSteamGameVersionCheck::Update(Vyr::VyrTime elapsed) {
  // The state is read before the version, the reverse of the order in which Result::Set stores
  // them. Seeing RESULT_READY therefore means that the version of that result is already in place.
  const int32_t state = result_->state.load();
  if (state == IDLE) {
    timer_ += elapsed;
    if (timer_ >= kCheckInterval) {
      StartCheck();
      timer_ = 0.0f;
    }
  } else if (state == RESULT_READY) {
    const uint32_t local = GetLocalVersion();
    const uint32_t current = result_->currentVersion.load();
    // With local 120 and board 125 the flag is set; with equal ids, as after a failed download,
    // nothing changes. No path clears the flag again.
    if (local < current) {
      if (!needsUpdate_) {
        Vyr::Log(Vyr::LOG_INFO, "DskSteamGameVersionCheck -> Needs game update! (local: %d, current: %d",
                 static_cast<int>(local), static_cast<int>(current));
        // The argument false asks Steam to verify all the content and not just look for missing
        // files.
        if (Steam::ISteamApps* apps = Steam::SteamApps()) apps->MarkContentCorrupt(false);
      }
      needsUpdate_ = true;
    }
    // Until this is stored the timer stands still and no further check is started from here.
    result_->state.store(IDLE);
  }
  return 1;
}
