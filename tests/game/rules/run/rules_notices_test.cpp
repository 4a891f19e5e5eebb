/*
 * Checks that an answer given to DskAnswers::Give by ticket reaches the handler of the question
 * open under that ticket, and that a stale ticket or an answer of the wrong kind reaches no
 * handler. Each test opens a DskQuestion, takes its ticket, gives answers and compares the result
 * of Give with what the handlers recorded.
 */
#include "game/rules/edges/rules_notices.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/log_capture.h"

namespace {

struct Pick {
  // The name is what the error line prints when kinds do not match, as in "waits for pick, not
  // choice".
  static constexpr char kName[] = "pick";
  int card = 0;
};
struct Choice {
  static constexpr char kName[] = "choice";
  bool yes = false;
};

TEST(RulesAnswersTest, AnAnswerReachesItsQuestionOnlyWhileTheQuestionIsOpen) {
  std::vector<int> heard;
  DskNoticeTicket first = 0;
  {
    DskQuestion<Pick> question;
    first = question.Open([&](const Pick& pick) { heard.push_back(pick.card); });
    ASSERT_NE(first, 0u);
    EXPECT_TRUE(DskAnswers::Give(first, Pick{3}));
    EXPECT_TRUE(DskAnswers::Give(first, Pick{4}));

    // Reopening draws a new ticket: a window still holding the old one answers no one.
    const DskNoticeTicket second = question.Open([&](const Pick& pick) { heard.push_back(100 + pick.card); });
    EXPECT_NE(second, first);
    EXPECT_FALSE(DskAnswers::Give(first, Pick{5}));
    EXPECT_TRUE(DskAnswers::Give(second, Pick{6}));
    question.Close();
    EXPECT_FALSE(question.IsOpen());
    EXPECT_FALSE(DskAnswers::Give(second, Pick{7}));
    // This handler would record 208 if the answer given after the block still arrived, so the
    // final list also proves the drop.
    question.Open([&](const Pick& pick) { heard.push_back(200 + pick.card); });
    first = question.Ticket();
  }
  // The asker is gone: its ticket is dropped with it.
  EXPECT_FALSE(DskAnswers::Give(first, Pick{8}));
  EXPECT_EQ(heard, (std::vector<int>{3, 4, 106}));
  EXPECT_FALSE(DskAnswers::Give(0, Pick{9}));
}

TEST(RulesAnswersTest, AnAnswerOfAnotherKindIsAnErrorLineAndReachesNoOne) {
  VyrTest::LogCapture log;
  int heard = 0;
  DskQuestion<Pick> question;
  question.Open([&](const Pick&) { heard++; });
  EXPECT_FALSE(DskAnswers::Give(question.Ticket(), Choice{true}));
  EXPECT_EQ(heard, 0);
  EXPECT_TRUE(log.Contains("waits for pick, not choice")) << (log.Lines().empty() ? "" : log.Lines().back());
  EXPECT_TRUE(question.IsOpen());
}

TEST(RulesAnswersTest, AHandlerMayCloseOrReopenTheQuestionItAnswers) {
  DskQuestion<Choice> question;
  std::vector<std::string> heard;
  question.Open([&](const Choice& choice) {
    heard.push_back(choice.yes ? "yes" : "no");
    if (choice.yes) {
      question.Close();
    } else {
      question.Open([&](const Choice&) { heard.push_back("again"); });
    }
  });
  const DskNoticeTicket asked = question.Ticket();
  EXPECT_TRUE(DskAnswers::Give(asked, Choice{false}));
  // The first answer reopened the question from inside its own handler, which ended this ticket.
  // Without that, "yes" would be recorded here.
  EXPECT_FALSE(DskAnswers::Give(asked, Choice{true}));
  const DskNoticeTicket reopened = question.Ticket();
  EXPECT_TRUE(DskAnswers::Give(reopened, Choice{true}));
  EXPECT_EQ(heard, (std::vector<std::string>{"no", "again"}));
}

}  // namespace
