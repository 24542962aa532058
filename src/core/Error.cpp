/*
 * Builds fault reports line by line and prints them, and turns a pending OpenGL code into a thrown
 * error. The full text grows with each added line, so what() can return a pointer without building
 * anything.
 */
#include "core/Error.h"

#include <GL/glew.h>
#include <iostream>

// Members initialise in declaration order, so file and function are set before text; this-> picks
// them rather than the moved-from parameters.
Error::Error(std::string file, std::string function)
  : file(std::move(file)), function(std::move(function)),
    text("Runtime error in '" + this->file + "' at function '" + this->function + "'")
{
}

void Error::Add(const std::string& line)
{
  lines.push_back(line);
  text += "\n" + line;
}

void AddOpenGLError(Error& error, unsigned code)
{
  error.Add("OpenGL error occured.");
  switch (code)
  {
  case 0x500: error.Add("Error Code: GL_INVALID_ENUM"); break;
  case 0x501: error.Add("Error Code: GL_INVALID_VALUE"); break;
  case 0x502: error.Add("Error Code: GL_INVALID_OPERATION"); break;
  case 0x503: error.Add("Error Code: GL_STACK_OVERFLOW"); break;
  case 0x504: error.Add("Error Code: GL_STACK_UNDERFLOW"); break;
  case 0x505: error.Add("Error Code: GL_OUT_OF_MEMORY"); break;
  case 0x506: error.Add("Error Code: GL_INVALID_FRAMEBUFFER_OPERATION"); break;
  // An unlisted code leaves just the general line above.
  default: break;
  }
}

void CheckOpenGL(const char* file, const char* function, const char* step)
{
  // Reading the code also clears it, so it is kept here for the report.
  const GLenum code = glGetError();
  if (code == GL_NO_ERROR)
    return;
  Error error(file, function);
  AddOpenGLError(error, code);
  if (step && *step)
    error.Add(step);
  throw OpenGLError(std::move(error));
}

std::ostream& operator<<(std::ostream& stream, const Error& error)
{
  std::cout << "---- Error Log ----" << std::endl;
  std::cout << error.what() << std::endl;
  std::cout << "--- End of Log ---" << std::endl;
  return stream;
}
