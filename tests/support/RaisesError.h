#pragma once

#include "core/Error.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

// True when the action raises an Error from exactly this file and function with exactly these lines;
// otherwise a failure that says what was raised instead. Use as EXPECT_TRUE(RaisesError(...)).
template <typename Action>
testing::AssertionResult RaisesError(Action&& action, const std::string& file, const std::string& function,
                                     const std::vector<std::string>& lines)
{
  try
  {
    action();
  }
  catch (const Error& error)
  {
    if (error.File() == file && error.Function() == function && error.Lines() == lines)
      return testing::AssertionSuccess();
    testing::AssertionResult failure = testing::AssertionFailure();
    failure << "raised '" << error.File() << "' / '" << error.Function() << "' with the lines:";
    for (const std::string& line : error.Lines())
      failure << "\n  " << line;
    return failure;
  }
  return testing::AssertionFailure() << "no Error was raised";
}
