/*
 * Compares the installed Steam build with the newest known one in a small two-state cycle. A
 * result stores its build number and sets RESULT_READY; the next Update compares the numbers and
 * returns to IDLE, where time adds up towards the next StartCheck. Results may come from another
 * thread, so they pass through the two atomics, while the timer and flags are plain fields.
 */
#include "game/services/game_version_check.h"

#include "engine/core/property.h"
#include "engine/storage/disk_utils.h"
#include "engine/storage/root.h"
#include "platform/steam/steam_api.h"

namespace {

void RegisterCheckProperties(Vyr::CppClass* cls) {
  using Check = DskSteamGameVersionCheck;
  cls->AddValueProperty(new Vyr::GetSetMemberProp<Check, std::string>(
      "Leaderboard name", Vyr::ValueProperty::FLAG_READ_ONLY, [](Check&) { return Check::LeaderboardName(); }));
  cls->AddValueProperty(new Vyr::GetSetMemberProp<Check, uint32_t>(
      "Local version", Vyr::ValueProperty::FLAG_READ_ONLY, [](Check&) { return Check::GetLocalVersion(); }));
  cls->AddValueProperty(new Vyr::GetSetMemberProp<Check, uint32_t>(
      "Leaderboard version", Vyr::ValueProperty::FLAG_READ_ONLY, [](Check& c) { return c.GetCurrentVersion(); }));
}

}  // namespace

VYR_IMPLEMENT_CLASS(DskGameVersionCheck, "DskGameVersionCheck", nullptr, nullptr, nullptr, nullptr,
                    VYR_BASE(DskGameVersionCheck, Vyr::Object))
VYR_IMPLEMENT_CLASS(DskSteamGameVersionCheck, "DskSteamGameVersionCheck",
                    &Vyr::NamedFactoryOf<DskSteamGameVersionCheck>,
                    &Vyr::DefaultFactoryOf<DskSteamGameVersionCheck>, nullptr, &RegisterCheckProperties,
                    VYR_BASE(DskSteamGameVersionCheck, DskGameVersionCheck))

DskSteamGameVersionCheck::DskSteamGameVersionCheck(std::string name) : DskGameVersionCheck(std::move(name)) {
  // Reporting the local build needs the leaderboard upload, which this build does not have yet;
  // StartCheck says so once.
  StartCheck();
}

std::string DskSteamGameVersionCheck::LeaderboardName() {
  std::string branch = "default";
  if (Steam::ISteamApps* apps = Steam::SteamApps()) {
    char name[512] = {};
    // A failed call or an empty name keeps "default", so a branch called "beta" gives
    // "beta_version" and no branch gives "default_version".
    if (apps->GetCurrentBetaName(name, sizeof name) && name[0]) branch = name;
  }
  return branch + "_version";
}

uint32_t DskSteamGameVersionCheck::GetLocalVersion() {
  Steam::ISteamApps* apps = Steam::SteamApps();
  return apps ? static_cast<uint32_t>(apps->GetAppBuildId()) : 0;
}

bool DskSteamGameVersionCheck::NeedsUpdate() {
  // The marker is looked up on each call and only hides the stored answer; needsUpdate_ itself
  // stays as it was.
  if (DiskUtils::Exists(kDeveloperMarker)) return false;
  return needsUpdate_;
}

void DskSteamGameVersionCheck::StartCheck() {
  // Without the leaderboard download the newest build is unknown: the check ends as a failed
  // download does, which never reports the game out of date.
  if (!downloadMissingLogged_) {
    downloadMissingLogged_ = true;
    Vyr::Root::Log(Vyr::LOG_WARNING,
                   "DskSteamGameVersionCheck -> no leaderboard download in this build, \"%s\" is not read",
                   LeaderboardName().c_str());
  }
  OnFailed();
}

void DskSteamGameVersionCheck::OnVersion(uint32_t buildId) {
  // The number must be stored before the state: Update reads the state first, and in the other
  // order could compare an outdated number.
  currentVersion_.store(buildId);
  state_.store(RESULT_READY);
}

void DskSteamGameVersionCheck::OnFailed() {
  // Equal numbers fail the strict "local < current" test in Update, so a failure leaves
  // needsUpdate_ unchanged.
  currentVersion_.store(GetLocalVersion());
  state_.store(RESULT_READY);
}

int DskSteamGameVersionCheck::Update(Vyr::VyrTime elapsed) {
  const int32_t state = state_.load();
  if (state == IDLE) {
    // Time counts only while idle. At 59.9 plus 0.2 the timer passes 60, a check starts and the
    // timer returns to zero.
    timer_ += elapsed;
    if (timer_ >= kCheckInterval) {
      StartCheck();
      timer_ = 0.0f;
    }
  } else if (state == RESULT_READY) {
    const uint32_t local = GetLocalVersion();
    const uint32_t current = currentVersion_.load();
    if (local < current) {
      // The flag is not cleared again, so the log line and the Steam request happen once per
      // object, however many later results are newer.
      if (!needsUpdate_) {
        Vyr::Root::Log(Vyr::LOG_INFO, "DskSteamGameVersionCheck -> Needs game update! (local: %d, current: %d",
                       static_cast<int>(local), static_cast<int>(current));
        // Passing false asks Steam to verify all content, not just missing files.
        if (Steam::ISteamApps* apps = Steam::SteamApps()) apps->MarkContentCorrupt(false);
      }
      needsUpdate_ = true;
    }
    state_.store(IDLE);
  }
  return 1;
}
