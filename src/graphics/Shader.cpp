/*
 * Builds a GLSL program from two source files and looks up its attribute and uniform locations.
 * The constructor compiles both shaders and CreateProgram links them; an Error from these steps is
 * printed there and leaves linked false. From then on Use binds program 0 and the lookups give -1,
 * so a failed build reaches the caller as an exception only when CheckAttribute or CheckUniform
 * meets that -1. The SetLayout functions then record in a vertex array how a mesh's buffer feeds
 * the locations.
 */
#include "graphics/Shader.h"

#include "core/Error.h"
#include "graphics/Graphic.h"
#include "graphics/GraphicPool.h"

#include <cstdint>
#include <fstream>
#include <iostream>

namespace
{
constexpr GLsizei LogSize = 512;
}

std::string ReadShaderFile(const std::string& path)
{
  std::ifstream file(path);
  if (!file.is_open())
  {
    Error error("Shader", "ReadShaderFile");
    error.Add("The following Shader file failed to open.");
    error.Add(path);
    throw error;
  }
  // A last line without a newline is dropped: shader files end with a newline.
  std::string source;
  std::string line;
  while (std::getline(file, line) && !file.eof())
    source += line + "\n";
  return source;
}

GLuint CompileShader(const std::string& path, GLenum type, const std::string& defines)
{
  std::string source = ReadShaderFile(path);
  if (!defines.empty())
  {
    // rfind from position 0 only tests whether the source starts with #version. With "#version
    // 330" as first line the newline is at 12, so the defines go in at 13, the start of the second
    // line; otherwise they go in at 0.
    const std::size_t afterVersion = source.rfind("#version", 0) == 0 ? source.find('\n') + 1 : 0;
    source.insert(afterVersion, defines);
  }
  // Taken after the insert, which may move the string's storage.
  const char* text = source.c_str();
  const GLuint shader = glCreateShader(type);
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint status = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &status);
  if (status == GL_TRUE)
    return shader;

  char log[LogSize] = {};
  glGetShaderInfoLog(shader, LogSize, nullptr, log);
  // Deleted only once the log is copied out, because the log belongs to the shader object.
  glDeleteShader(shader);
  Error error("Shader", "CompileShader");
  error.Add("SHADER COMPILE ERROR");
  error.Add(path);
  error.Add(log);
  throw error;
}

Shader::Shader(std::string vertexPath, std::string fragmentPath, const std::string& fragmentDefines)
  : vertexPath(std::move(vertexPath)), fragmentPath(std::move(fragmentPath))
{
  try
  {
    const GLuint vertexShader = CompileShader(this->vertexPath, GL_VERTEX_SHADER);
    GLuint fragmentShader = 0;
    try
    {
      fragmentShader = CompileShader(this->fragmentPath, GL_FRAGMENT_SHADER, fragmentDefines);
    }
    catch (const Error&)
    {
      // CreateProgram, which deletes both shaders, is not reached when the fragment shader fails,
      // so the vertex shader has to be deleted here.
      glDeleteShader(vertexShader);
      throw;
    }

    CreateProgram(vertexShader, fragmentShader);
  }
  catch (Error& error)
  {
    error.Add("<Shader Files Involved>");
    error.Add(this->vertexPath);
    error.Add(this->fragmentPath);
    std::cout << error;
  }
}

void Shader::CreateProgram(GLuint vertexShader, GLuint fragmentShader)
{
  programId = glCreateProgram();
  glAttachShader(programId, vertexShader);
  glAttachShader(programId, fragmentShader);
  glLinkProgram(programId);
  GLint status = GL_FALSE;
  glGetProgramiv(programId, GL_LINK_STATUS, &status);
  // The link result lives in the program, so the shaders can go whatever the status. They are
  // detached first because OpenGL puts off deleting a shader that is still attached.
  glDetachShader(programId, vertexShader);
  glDetachShader(programId, fragmentShader);
  glDeleteShader(vertexShader);
  glDeleteShader(fragmentShader);
  if (status != GL_TRUE)
  {
    char log[LogSize] = {};
    glGetProgramInfoLog(programId, LogSize, nullptr, log);
    Error error("Shader", "CreateProgram");
    error.Add("SHADER LINK ERROR");
    error.Add(log);
    throw error;
  }
  linked = true;
}

Shader::~Shader()
{
  if (programId != 0)
    glDeleteProgram(programId);
}

void Shader::Use()
{
  // An unlinked program can not be made current; binding none keeps the fault out of the OpenGL error flag.
  glUseProgram(linked ? programId : 0);
}

void Shader::DeleteProgram()
{
  glDeleteProgram(programId);
  // Zeroed so that the destructor does not delete the same name again, and before the error check
  // so that a throw still leaves the object unlinked.
  programId = 0;
  linked = false;
  const GLenum code = glGetError();
  if (code == GL_NO_ERROR)
    return;
  OpenGLError error("Shader", "~Shader");
  error.Add("Encountered while deleting the Shader program.");
  AddOpenGLError(error, code);
  throw error;
}

GLint Shader::Attribute(const char* name) const
{
  // OpenGL also gives -1 for a name that is not active in the program, so one test covers both
  // cases.
  return linked ? glGetAttribLocation(programId, name) : -1;
}

GLint Shader::Uniform(const char* name) const
{
  return linked ? glGetUniformLocation(programId, name) : -1;
}

void Shader::CheckAttribute(GLint location, const char* message) const
{
  CheckLocation(location, "CHECKATTRIBUTE", message);
}

void Shader::CheckUniform(GLint location, const char* message) const
{
  CheckLocation(location, "CHECKUNIFORM", message);
}

void Shader::CheckLocation(GLint location, const char* function, const char* message) const
{
  if (location != -1)
    return;
  Error error("Shader", function);
  error.Add(message);
  error.Add("<Shader Files Involved>");
  error.Add(vertexPath);
  error.Add(fragmentPath);
  throw error;
}

void Shader::SetLayout(const Graphic* graphic, std::initializer_list<AttributeLayout> layout)
{
  SetLayout(graphic->vertexArray, graphic->vertexBuffer, layout);
}

void Shader::SetLayout(GLuint vertexArray, GLuint vertexBuffer, std::initializer_list<AttributeLayout> layout)
{
  // glVertexAttribPointer stores the array buffer bound at the time into the bound vertex array,
  // so both bindings must come before the loop.
  glBindVertexArray(vertexArray);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
  for (const AttributeLayout& attribute : layout)
  {
    // Needs a location that was found: -1 would turn into the largest GLuint, which OpenGL rejects
    // as an index.
    const GLuint index = static_cast<GLuint>(attribute.location);
    const auto offset = static_cast<std::uintptr_t>(attribute.offsetBytes);
    glVertexAttribPointer(index, attribute.size, GL_FLOAT, GL_FALSE, attribute.strideBytes,
                          reinterpret_cast<const void*>(offset));
    glEnableVertexAttribArray(index);
  }
  glBindVertexArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void Shader::SetScreenLayout(GLint inPosition, GLint inTexCoord)
{
  // Reads the screen graphic directly, so it must exist before a program that uses this layout is
  // built.
  SetScreenLayout(GraphicPool::screenGraphic->vertexArray, GraphicPool::screenGraphic->vertexBuffer, inPosition,
                  inTexCoord);
}

void Shader::SetScreenLayout(GLuint vertexArray, GLuint vertexBuffer, GLint inPosition, GLint inTexCoord)
{
  constexpr int Stride = 4 * sizeof(float);
  // Position starts at byte 0 and the texture coordinates at byte 8, after two floats.
  SetLayout(vertexArray, vertexBuffer, {{inPosition, 2, Stride, 0}, {inTexCoord, 2, Stride, 2 * sizeof(float)}});
}
