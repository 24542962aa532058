#pragma once

#include <GL/glew.h>
#include <initializer_list>
#include <string>

class Graphic;

// One GLSL program built from a vertex file and a fragment file under Shader/.
// Compile and link faults are printed, not raised: the location checks of the derived class raise.
class Shader
{
public:
  // defines are lines the fragment source gets after its #version line: one file, several programs.
  Shader(std::string vertexPath, std::string fragmentPath, const std::string& fragmentDefines = "");
  virtual void Use();
  virtual ~Shader();
  Shader(const Shader&) = delete;
  Shader& operator=(const Shader&) = delete;

  // Deletes the program now; raises when OpenGL reports a fault.
  void DeleteProgram();

  GLuint programId = 0;
  std::string vertexPath;
  std::string fragmentPath;

protected:
  GLint Attribute(const char* name) const;
  GLint Uniform(const char* name) const;
  void CheckAttribute(GLint location, const char* message) const;
  void CheckUniform(GLint location, const char* message) const;
  // One float attribute of a quad's vertex layout.
  struct AttributeLayout
  {
    GLint location;
    int size;
    int strideBytes;
    int offsetBytes;
  };
  // Sets and enables the attribute pointers on the graphic's vertex array. Programs that share a
  // graphic give each attribute name the same location, so their layouts agree.
  static void SetLayout(const Graphic* graphic, std::initializer_list<AttributeLayout> layout);
  static void SetLayout(GLuint vertexArray, GLuint vertexBuffer, std::initializer_list<AttributeLayout> layout);
  // The screen quad's layout: x, y then u, v, 16 bytes a vertex; on the screen graphic, or on another mesh
  // of such vertices.
  static void SetScreenLayout(GLint inPosition, GLint inTexCoord);
  static void SetScreenLayout(GLuint vertexArray, GLuint vertexBuffer, GLint inPosition, GLint inTexCoord);

private:
  // Links the two compiled shaders into programId and deletes them, linked or not.
  void CreateProgram(GLuint vertexShader, GLuint fragmentShader);
  void CheckLocation(GLint location, const char* function, const char* message) const;

  bool linked = false;
};

std::string ReadShaderFile(const std::string& path);
// Compiles the file, with the lines in defines placed after its #version line (a #version must come first).
GLuint CompileShader(const std::string& path, GLenum type, const std::string& defines = "");
