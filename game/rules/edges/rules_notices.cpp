#include "game/rules/edges/rules_notices.h"

#include <map>
#include <mutex>

#include "engine/core/log_fail.h"

namespace DskAnswers::Detail {

namespace {
struct Waiting {
  const void* kind;
  const char* kindName;
  Handler handler;
};

struct Questions {
  std::mutex mutex;
  std::map<DskNoticeTicket, Waiting> open;
  DskNoticeTicket last = 0;
};

// Kept to process end: a rule destroyed at exit may still close its question.
Questions& All() {
  static auto* questions = new Questions;
  return *questions;
}
}  // namespace

DskNoticeTicket Open(const void* kind, const char* kindName, Handler handler) {
  Questions& questions = All();
  std::lock_guard lock(questions.mutex);
  do {
    ++questions.last;
  } while (questions.last == 0 || questions.open.count(questions.last));
  questions.open[questions.last] = Waiting{kind, kindName, std::move(handler)};
  return questions.last;
}

void Close(DskNoticeTicket ticket) {
  Questions& questions = All();
  std::lock_guard lock(questions.mutex);
  questions.open.erase(ticket);
}

bool Give(DskNoticeTicket ticket, const void* kind, const char* kindName, const void* answer) {
  Handler handler;
  {
    Questions& questions = All();
    std::lock_guard lock(questions.mutex);
    auto found = questions.open.find(ticket);
    if (found == questions.open.end()) return false;
    if (found->second.kind != kind) {
      return Vyr::Fail("DskAnswers::Give -> question %u waits for %s, not %s", ticket,
                             found->second.kindName, kindName);
    }
    // A copy: the handler may close or reopen its question while it runs.
    handler = found->second.handler;
  }
  handler(answer);
  return true;
}

}  // namespace DskAnswers::Detail

// Kept to process end: rules destroyed at exit may still post.
DskRulesNotices& GetDskRulesNotices() { return Vyr::Edges::Kept<DskRulesNotices>(); }

namespace {
// The kinds are in the registry from the start, subscribed or not.
const bool kEnrolled [[maybe_unused]] = (GetDskRulesNotices(), true);
}  // namespace
