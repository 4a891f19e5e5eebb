#pragma once
// Stands where the location screen and its windows will: keeps the window notices the location
// actions post while it lives (the screens' subscriptions come back after), gives the answers under
// their tickets and writes down the options the answers completed.
#include <cstdint>
#include <utility>
#include <vector>

#include "game/rules/run/location_action_type.h"
#include "game/rules/run/location_screen.h"
#include "game/rules/edges/rules_notices.h"

namespace LocationNoticesTest {

class NoticedScreen : public IDskLocationScreen {
 public:
  NoticedScreen() : saved_(GetDskRulesNotices()) {
    DskRulesNotices& notices = GetDskRulesNotices();
    notices.LocationCardWindow = [this](const DskLocationCardWindowNotice& notice) {
      cardWindows.push_back(notice);
      Heard(notice.ticket, notice.screen);
    };
    notices.LocationArtifactChoice = [this](const DskLocationArtifactChoiceNotice& notice) {
      artifactChoices.push_back(notice);
      Heard(notice.ticket, notice.screen);
    };
    notices.LocationUpgradeWindow = [this](const DskLocationUpgradeWindowNotice& notice) {
      upgradeWindows.push_back(notice);
      Heard(notice.ticket, notice.screen);
    };
  }
  ~NoticedScreen() override { GetDskRulesNotices() = saved_; }
  NoticedScreen(const NoticedScreen&) = delete;
  NoticedScreen& operator=(const NoticedScreen&) = delete;

  void CompleteOption(DskLocationActionType* type, int32_t gemstonesBefore) override {
    completed.push_back(type);
    gemstones.push_back(gemstonesBefore);
  }

  // The answer under the newest window's ticket, or under `ticket`; false when no one waits on it.
  bool Answer(const DskLocationAnswer& answer) { return DskAnswers::Give(newest, answer); }
  static bool Answer(DskNoticeTicket ticket, const DskLocationAnswer& answer) {
    return DskAnswers::Give(ticket, answer);
  }

  static DskLocationAnswer Cards(std::vector<DskCardInstance*> cards) {
    DskLocationAnswer answer;
    answer.kind = DskLocationAnswer::CARDS_CHOSEN;
    answer.cards = std::move(cards);
    return answer;
  }
  static DskLocationAnswer Artifact(DskArtifactClass* artifact) {
    DskLocationAnswer answer;
    answer.kind = DskLocationAnswer::ARTIFACT_CHOSEN;
    answer.artifact = artifact;
    return answer;
  }
  static DskLocationAnswer Upgrade(DskCardInstance* card, DskCardClass* upgrade) {
    DskLocationAnswer answer;
    answer.kind = DskLocationAnswer::UPGRADE_CHOSEN;
    answer.card = card;
    answer.upgrade = upgrade;
    return answer;
  }
  static DskLocationAnswer Left() { return DskLocationAnswer{}; }

  // Every window notice in the order posted, as its ticket; `newest` is the last.
  std::vector<DskNoticeTicket> tickets;
  DskNoticeTicket newest = 0;
  std::vector<DskLocationCardWindowNotice> cardWindows;
  std::vector<DskLocationArtifactChoiceNotice> artifactChoices;
  std::vector<DskLocationUpgradeWindowNotice> upgradeWindows;
  // The types whose options an answer completed, and the gemstones held before each answer acted.
  std::vector<DskLocationActionType*> completed;
  std::vector<int32_t> gemstones;
  // Notices naming another screen than this one.
  int strangers = 0;

 private:
  void Heard(DskNoticeTicket ticket, IDskLocationScreen* screen) {
    tickets.push_back(ticket);
    newest = ticket;
    if (screen != this) ++strangers;
  }

  DskRulesNotices saved_;
};

}  // namespace LocationNoticesTest
