#pragma once

#include <cctype>
#include <gtest/gtest.h>
#include <string>

// Names for the cases of parameterised suites, so that a test's name says which case it runs and stays
// the same from build to build (gtest would number the cases and print each one's bytes).

// The letters and digits of a text, each run of other characters turned into one '_'.
inline std::string CaseName(const std::string& text)
{
  std::string name;
  for (const char c : text)
  {
    if (std::isalnum(static_cast<unsigned char>(c)))
      name += c;
    else if (!name.empty() && name.back() != '_')
      name += '_';
  }
  while (!name.empty() && name.back() == '_')
    name.pop_back();
  return name.empty() ? "empty" : name;
}

// A case names itself by its `name` field, else by its `file` field; a text case by its text.
template <typename Case> auto CaseLabel(const Case& c, int) -> decltype(std::string(c.name))
{
  return c.name;
}

template <typename Case> auto CaseLabel(const Case& c, long) -> decltype(std::string(c.file))
{
  return c.file;
}

template <typename Case> auto CaseLabel(const Case& c, ...) -> decltype(std::string(c))
{
  return c;
}

// The name generator to pass as the last argument of INSTANTIATE_TEST_SUITE_P.
struct CaseNames
{
  template <typename Case> std::string operator()(const testing::TestParamInfo<Case>& info) const
  {
    return CaseName(CaseLabel(info.param, 0));
  }
};
