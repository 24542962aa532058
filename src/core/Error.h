#pragma once

#include <exception>
#include <ostream>
#include <string>
#include <vector>

// The engine's fault report: where it happened and any number of message lines. It is a std::exception
// so that whatever catches it without knowing it (a test framework, the runtime's last handler) still
// shows the report.
class Error : public std::exception
{
public:
  Error(std::string file, std::string function);

  void Add(const std::string& line);

  const std::string& File() const { return file; }
  const std::string& Function() const { return function; }
  const std::vector<std::string>& Lines() const { return lines; }

  // The log's text between its two banner lines: the line naming file and function, then each line.
  const char* what() const noexcept override { return text.c_str(); }

private:
  std::string file;
  std::string function;
  std::vector<std::string> lines;
  std::string text;
};

// Raised when glGetError reports a fault; printed and caught like any Error.
class OpenGLError : public Error
{
public:
  using Error::Error;
  OpenGLError(Error&& error) : Error(std::move(error)) {}
};

// Raised while loading archetypes when a component's required neighbour is absent.
class DependencyError : public std::exception
{
public:
  explicit DependencyError(std::string missing) : missing(std::move(missing)) {}
  const char* what() const noexcept override { return ""; }
  const std::string& Missing() const { return missing; }

private:
  std::string missing;
};

void AddOpenGLError(Error& error, unsigned code);

// Builds the OpenGL error of a failed step when glGetError reports a code; does nothing otherwise.
void CheckOpenGL(const char* file, const char* function, const char* step);

// The log always goes to standard output, whatever stream is passed, so every report lands in one place.
std::ostream& operator<<(std::ostream& stream, const Error& error);
