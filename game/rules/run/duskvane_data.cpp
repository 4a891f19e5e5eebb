/*
 * Reads and writes the game's lasting progress and settings with one set of functions for both
 * directions; the serializer's IsLoading tells them apart. Version bytes on the file and on
 * several blocks decide which fields a read expects, while writing uses the current version. After
 * a read the settings are also applied to the fonts and card renderers. An old analytics switch
 * found off is only remembered, until KeepRead moves it into the configuration.
 */
#include "game/rules/run/duskvane_data.h"

#include <algorithm>

#include "engine/core/object_serializator.h"
#include "engine/gui/drawer.h"
#include "engine/gui/i_gui_drawer.h"
#include "engine/online/steam_api.h"
#include "engine/storage/root.h"
#include "engine/storage/stream_serializator.h"
#include "launcher/app/app.h"
#include "launcher/core/mod_config.h"
#include "game/rules/content/content_record.h"
#include "game/rules/edges/game_edges.h"
#include "game/rules/run/run_event.h"

namespace {

bool Byte(Vyr::ObjectSerializator* s, uint8_t& value) { return s->SerializeBytes(&value, 1); }
bool Bool(Vyr::ObjectSerializator* s, bool& value) { return DskRecord::SerializeBool(s, value); }

// A block version that must be exactly 1.
bool VersionOne(Vyr::ObjectSerializator* s) {
  uint8_t version = 1;
  return Byte(s, version) && version == 1;
}

bool SerializeProfile(Vyr::ObjectSerializator* s, DskInterfaceProfile& profile) {
  return Byte(s, profile.textUiSize) && Byte(s, profile.cardUiSize) && Byte(s, profile.battleUiSize);
}

bool SerializeClassProgress(Vyr::ObjectSerializator* s, std::map<std::string, DskClassUnlockRecord>& classes) {
  uint32_t count = static_cast<uint32_t>(classes.size());
  if (!s->Serialize32(&count, 1)) return false;
  if (!s->IsLoading()) {
    // Map keys are const, and SerializeString takes a reference it can also fill, so a copy of the
    // name is passed.
    for (auto& [name, record] : classes) {
      std::string key = name;
      if (!s->SerializeString(key) || !record.Serialize(s)) return false;
    }
    return true;
  }
  // Emptied only once the count has been read, so a failed count leaves the old records. The count
  // is then checked at 5 bytes a class before the loop runs.
  classes.clear();
  // A name length and a version byte per class.
  if (!Vyr::CountFits(s, count, 5)) return false;
  for (uint32_t i = 0; i < count; ++i) {
    std::string name;
    if (!s->SerializeString(name)) return false;
    // A name stored twice reads into the same record: the later one wins.
    if (!classes[name].Serialize(s)) return false;
  }
  return true;
}

bool SerializeTutorials(Vyr::ObjectSerializator* s, std::set<std::string>& seen, bool& on) {
  uint8_t version = 2;
  if (!Byte(s, version) || (s->IsLoading() && version > 2)) return false;
  // Inverted for versions below 2: a version 1 block holding true leaves the tutorials off.
  bool flag = version >= 2 ? on : !on;
  if (!Bool(s, flag)) return false;
  on = version >= 2 ? flag : !flag;  // older blocks stored "tutorials off"
  if (!s->IsLoading()) return DskRecord::SerializeStringSet(s, seen);
  seen.clear();
  return DskRecord::SerializeStringSet(s, seen);
}

}  // namespace

uint32_t DskGameplaySettings::SensitivityFromSlider(int32_t slider) {
  // Added in 64 bits so that a large slider value cannot overflow: 30 gives 50, 95 gives 100 and
  // -40 gives 0.
  return static_cast<uint32_t>(std::clamp<int64_t>(int64_t(slider) + 20, 0, 100));
}

void DskGameplaySettings::FollowTextUiSize() {
  const bool large = CurrentProfile().textUiSize == 2;
  if (Vyr::IGUIDrawer* drawer = Vyr::IGUIDrawer::PeekCurrent()) drawer->UseBigFonts(large);
  // Sizes 0 and 1 clear the variant, so leaving the large size undoes it; this happens even with
  // no current drawer.
  if (large)
    Vyr::GUILargeTextVariant = 1;
  else
    Vyr::GUILargeTextVariant.reset();
}

void DskGameplaySettings::ApplyCardUiSize(uint8_t size, bool notify) {
  DskInterfaceProfile& profile = CurrentProfile();
  profile.cardUiSize = size;
  cardHandLayout = DskCardHandLayout::GetPreset(profile.cardUiSize, profile.battleUiSize);
  // The renderers take their scale from the layout, so the layout must be chosen for the new size
  // first.
  GetDskGameEdges().CardRenderersSize(size, cardHandLayout.CardScale(), notify);
  if (!notify) return;
  if (OrvApp* app = OrvApp::Instance()) {
    Vyr::VyrEvent changed{&OrvEventUISettingsChanged};
    app->ProcessEvent(&changed);
  }
}

bool DskGameplaySettings::Serialize(Vyr::ObjectSerializator* s, bool* analyticsOff) {
  uint8_t version = kVersion;
  if (!Byte(s, version) || (s->IsLoading() && version > kVersion)) return false;
  // The signed value travels as its 32-bit pattern: -15 goes out as 4294967281 and comes back as
  // -15.
  uint32_t edge = static_cast<uint32_t>(cameraScreenEdge);
  if (!s->Serialize32(&cameraSensitivity, 1) || !s->Serialize32(&edge, 1)) return false;
  cameraScreenEdge = static_cast<int32_t>(edge);
  // Writing ends here, since it uses version 7; the lines below only read older layouts. A version
  // 3 block, for example, goes on with the analytics switch, the card size and the fast turns, and
  // the remaining fields keep their values.
  if (version >= 7)
    return Bool(s, fastMonsterTurn) && Bool(s, pingWhileTargetting) && SerializeProfile(s, desktopProfile) &&
           SerializeProfile(s, steamDeckProfile);
  bool analytics = true;
  if (!Bool(s, analytics)) return false;
  // Versions 5 and 6 still hold this byte, so it must be read to reach the next field, but its
  // value no longer counts.
  if (analyticsOff) *analyticsOff = version <= 4 && !analytics;
  if (version >= 2 && !Byte(s, desktopProfile.cardUiSize)) return false;
  if (version >= 3 && !Bool(s, fastMonsterTurn)) return false;
  if (version >= 4 && (!Byte(s, desktopProfile.battleUiSize) || !Bool(s, pingWhileTargetting))) return false;
  if (version >= 6 && !Byte(s, desktopProfile.textUiSize)) return false;
  return true;
}

bool DskDuskvaneData::Serialize(Vyr::ObjectSerializator* s) {
  const bool loading = s->IsLoading();
  uint8_t version = kVersion;
  if (!Byte(s, version)) return false;
  if (loading && version > kVersion) return false;
  bool ok = SerializeClassProgress(s, classProgress);
  // The call stands left of ok so that it runs even after an earlier failure; with ok first, one
  // failed block would skip all later ones.
  ok = s->Serialize32(creationCounters, 2) && ok;
  ok = unlockData.Serialize(s) && ok;
  ok = SerializeTutorials(s, tutorialsSeen, tutorialsOn) && ok;
  if (version >= 2) ok = VersionOne(s) && DskSerializeStringList(s, octopusVoicelines) && ok;
  if (version >= 3) ok = VersionOne(s) && Bool(s, twitchFlag) && s->SerializeString(twitchLink) && ok;
  if (version >= 4) {
    bool analyticsOff = false;
    ok = settings.Serialize(s, &analyticsOff) && ok;
    if (loading) analyticsOffRead = analyticsOff;
  }
  if (loading) {
    // Must be set before the two calls below, which work on the current profile. Files older than
    // version 4 use the desktop one.
    settings.steamDeck = version >= 4 && Vyr::VyrSteamAPI::IsRunningOnSteamDeck();
    settings.FollowTextUiSize();
    settings.ApplyCardUiSize(settings.CurrentProfile().cardUiSize, false);
  }
  if (version >= 5) ok = achievements.Serialize(s) && ok;
  if (version >= 6) ok = tormentPresets.Serialize(s) && ok;
  if (version >= 7) ok = VersionOne(s) && Bool(s, gameModeFlag) && ok;
  return ok;
}

void DskDuskvaneData::KeepRead() {
  if (!analyticsOffRead) return;
  // Cleared first, so a second call does not switch analytics off again.
  analyticsOffRead = false;
  // Older files kept the analytics switch here; a switch that was off stays off in the settings
  // that now hold it.
  DuskvaneConfig* config = DuskvaneConfig::Instance();
  config->gameAnalytics = 0;
  config->Save();
}

uint64_t SumMapCounts(const std::map<std::string, DskClassUnlockRecord>& classes) {
  // Summed in 64 bits; an empty map gives 0.
  uint64_t sum = 0;
  for (const auto& [name, record] : classes) sum += record.companionScore;
  return sum;
}
