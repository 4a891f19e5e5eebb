/*
 * Exercises the two singleton bases and the observer list. SingletonEx lets the newest object
 * answer Instance(), while Singleton keeps the first one and still records the later ones in a
 * shared set. The observer test drives one subject through a repeated registration, an observer
 * that dies while registered, and an observer whose return value ends the round.
 */
#include "engine/core/singleton.h"

#include <gtest/gtest.h>

#include "tests/engine/core/test_classes.h"
#include "tests/support/log_capture.h"

namespace {

using namespace CoreTest;

struct Current : Vyr::SingletonEx<Current> {};

TEST(SingletonEx, TracksTheLatestInstance) {
  auto* first = new Current;
  auto* second = new Current;
  EXPECT_EQ(Current::Instance(), second);
  // The first object is no longer current, so its destructor must leave the pointer to the second
  // alone.
  delete first;
  EXPECT_EQ(Current::Instance(), second);
  delete second;
  EXPECT_EQ(Current::Instance(), nullptr);
}

struct Once : Vyr::Singleton<Once> {
  int id = 0;
};

TEST(Singleton, SecondInstanceDoesNotReplaceTheFirst) {
  auto* first = new Once;
  first->id = 1;
  auto* second = new Once;
  EXPECT_EQ(Once::Instance(), first);
  EXPECT_EQ(Vyr::SingletonBase::Instances().count(second), 1u);
  delete second;
  EXPECT_EQ(Vyr::SingletonBase::Instances().count(second), 0u);
  Once::DestroyCurrent();
  EXPECT_EQ(Once::Instance(), nullptr);
}

// Exit-time destruction order is checked in a child process: A then B created, B dies first.
struct A : Vyr::Singleton<A> {
  ~A() override { std::fputs("A", stderr); }
};
struct B : Vyr::Singleton<B> {
  ~B() override { std::fputs("B", stderr); }
};

TEST(SingletonDeathTest, DestroyedInReverseOrderOfCreationAtExit) {
  EXPECT_EXIT(
      {
        new A;
        new B;
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "^BA$");
}

struct Watcher : Vyr::Object {
  Watcher(std::string name, std::vector<std::string>* seen, int answer = 1)
      : Object(std::move(name)), seen_(seen), answer_(answer) {}
  // A return of 0 ends the round at this observer and becomes the result of NotifyObservers; 1
  // lets the round go on.
  int ProcessEvent(Vyr::VyrEvent*) override {
    seen_->push_back(GetName());
    return answer_;
  }
  std::vector<std::string>* seen_;
  int answer_;
};

TEST(Observable, NotificationOrderStopAndPruning) {
  VyrTest::LogCapture log;
  Vyr::Observable subject;
  Vyr::VyrEvent event;
  EXPECT_EQ(subject.NotifyObservers(&event), 1);
  std::vector<std::string> seen;
  Watcher a("a", &seen), stop("stop", &seen, 0), late("late", &seen);
  auto* dying = new Watcher("dying", &seen);
  // With this reference taken, the Release() below destroys the object while the subject still
  // lists it.
  dying->AddRef();
  subject.AddObserver(dying);
  subject.AddObserver(&a);
  subject.AddObserver(&a);
  EXPECT_TRUE(log.Contains("1:VyrObservable: Observer a already registered"));
  subject.AddObserver(&stop);
  subject.AddObserver(&late);
  dying->Release();
  EXPECT_EQ(subject.NotifyObservers(&event), 0);
  // The repeated registration logs a message but still adds an entry, so "a" is told twice. "late"
  // is missing because "stop" returned 0.
  EXPECT_EQ(seen, (std::vector<std::string>{"a", "a", "stop"}));
  EXPECT_EQ(subject.ObserverCount(), 4u);  // the dead observer was pruned
  // One call takes out both entries of "a"; the next round reaches "late" alone.
  subject.RemoveObserver(&a);
  subject.RemoveObserver(&stop);
  seen.clear();
  EXPECT_EQ(subject.NotifyObservers(&event), 1);
  EXPECT_EQ(seen, (std::vector<std::string>{"late"}));
}

}  // namespace
