#pragma once
// Gives each test a new engine root with a recent-lines output that captures its log.
#include <gtest/gtest.h>

#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/storage/platform_hooks.h"
#include "engine/storage/root.h"

namespace VyrTest {

class CapturingLogOutput : public Vyr::LogOutput {
 public:
  CapturingLogOutput() : LogOutput("test capture") {}
  void Write(const char* line) override {
    std::lock_guard<std::mutex> lock(mutex_);
    lines.emplace_back(line);
  }
  // Forgets the lines so far; safe while workers log.
  void Clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    lines.clear();
  }
  // Lines whose message (after the 16-character prefix and indentation) contains `text`.
  size_t Count(const std::string& text) const {
    std::lock_guard<std::mutex> lock(mutex_);
    size_t n = 0;
    for (const auto& l : lines)
      if (l.find(text) != std::string::npos) ++n;
    return n;
  }
  bool Contains(const std::string& text) const { return Count(text) > 0; }
  // Read directly only where no worker logs.
  std::vector<std::string> lines;

 private:
  mutable std::mutex mutex_;
};

// A new engine root with a capturing output for as long as it lives; for fixtures that derive from another
// test class.
class FreshRootScope {
 public:
  FreshRootScope() : savedHooks_(Vyr::GetPlatformHooks()) {
    Vyr::GetPlatformHooks() = Vyr::PlatformHooks{};
    Vyr::Singleton<Vyr::Root>::DestroyCurrent();
    root = Vyr::Root::Get();
    root->SetEchoToStdErr(false);
    log = new CapturingLogOutput;
    root->InsertObject(log);
  }
  ~FreshRootScope() {
    Vyr::Singleton<Vyr::Root>::DestroyCurrent();
    Vyr::Root::SetLocalTimeSource(nullptr);
    Vyr::GetPlatformHooks() = savedHooks_;
    Vyr::Root::Get()->SetEchoToStdErr(false);
  }
  FreshRootScope(const FreshRootScope&) = delete;
  FreshRootScope& operator=(const FreshRootScope&) = delete;

  Vyr::Root* root = nullptr;
  CapturingLogOutput* log = nullptr;

 private:
  Vyr::PlatformHooks savedHooks_;
};

class FreshRootTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scope_.emplace();
    root = scope_->root;
    log = scope_->log;
  }
  void TearDown() override { scope_.reset(); }
  // Makes the root active so that its update runs.
  void Activate() { root->OnAppEvent(Vyr::Root::APP_ACTIVATE, 1, 0); }

  Vyr::Root* root = nullptr;
  CapturingLogOutput* log = nullptr;

 private:
  std::optional<FreshRootScope> scope_;
};

}  // namespace VyrTest
