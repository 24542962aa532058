#pragma once

#include <iostream>
#include <sstream>
#include <string>

// Collects everything written to std::cout while it lives.
class CaptureStdout
{
public:
  CaptureStdout() : previous(std::cout.rdbuf(buffer.rdbuf())) {}
  ~CaptureStdout() { std::cout.rdbuf(previous); }
  std::string Text() const { return buffer.str(); }

private:
  std::ostringstream buffer;
  std::streambuf* previous;
};
