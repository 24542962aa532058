#pragma once

#include <gtest/gtest.h>

// Sends standard output to a scratch file while each test runs and passes it on only when the test
// failed. A crash passes on what the crashing test printed before the process dies.
class QuietPasses : public testing::EmptyTestEventListener
{
public:
  QuietPasses();

  void OnTestStart(const testing::TestInfo& test) override;
  void OnTestEnd(const testing::TestInfo& test) override;

private:
  void PassOn(int target) const;
  static void Crashed(int signal);

  static QuietPasses* current;
  int scratch = -1;
  int saved = -1;
  char running[512] = {};
};
