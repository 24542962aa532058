/*
 * Tests how shader sources are read, what the shader files on disk must look like, how the shader
 * pool starts and stops, and which errors a broken program gives. The reader and file tests work
 * on plain text, while the rest need the OpenGL fixture with both pools running. Broken programs
 * are described by a table of cases: each is written to disk, built through a GraphicShader while
 * standard output is captured, and judged by what was printed and then by what was raised. The
 * same good sources serve as the sound half of most broken pairs and as the control at the end.
 */
#include "graphics/TestImage.h"
#include "support/CaptureStdout.h"
#include "support/GLContextFixture.h"
#include "support/RaisesError.h"

#include "graphics/Graphic.h"
#include "graphics/GraphicPool.h"
#include "graphics/GraphicShader.h"
#include "graphics/Shader.h"
#include "graphics/ShaderPool.h"
#include "graphics/ShaderScreen.h"
#include "graphics/ShaderTexture.h"
#include "graphics/ShaderTextureSheet.h"
#include "graphics/ShaderWater.h"

#include <fstream>
#include <sstream>

namespace
{
// Position is pinned to location 0, which the last test reads back. The transformation feeds
// gl_Position, so the linker keeps it as an active uniform with a location.
const char* const GoodVertex = "#version 330 core\n"
                               "layout(location = 0) in vec3 position;\n"
                               "uniform mat4 transformation;\n"
                               "void main()\n"
                               "{\n"
                               "  gl_Position = transformation * vec4(position, 1.0);\n"
                               "}\n";
// The output depends on in_color, which keeps that uniform active. The final newline matters too,
// because ReadShaderFile drops a last line without one.
const char* const GoodFragment = "#version 330 core\n"
                                 "uniform vec4 in_color;\n"
                                 "out vec4 fragColor;\n"
                                 "void main()\n"
                                 "{\n"
                                 "  fragColor = in_color;\n"
                                 "}\n";

// Reads the file as it stands, without ReadShaderFile, so a missing final newline stays visible. A
// file that can't be opened gives an empty string, which is why callers check for emptiness first.
std::string FileText(const std::string& path)
{
  std::ifstream file(path);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// Builds the lines a location check is expected to raise: its message, a heading, then the vertex
// path before the fragment path. The list is taken by value, so the caller's own is left alone.
std::vector<std::string> Involved(std::vector<std::string> lines, const std::string& vertex,
                                  const std::string& fragment)
{
  lines.push_back("<Shader Files Involved>");
  lines.push_back(vertex);
  lines.push_back(fragment);
  return lines;
}
}

TEST(ReadShaderFileTest, KeepsEveryLineEndedByANewlineAndDropsAnUnendedLastLine)
{
  struct Case
  {
    const char* text;
    const char* source;
  };
  // In "a\nb" only the a is closed by a newline, so "a\n" comes back; a lone "}" therefore leaves
  // nothing. Blank lines and carriage returns pass through unchanged.
  const Case cases[] = {
    {"a\nb\n", "a\nb\n"},
    {"a\nb", "a\n"},
    {"}", ""},
    {"", ""},
    {"\n\n", "\n\n"},
    {"void main()\r\n{\r\n}\r\n", "void main()\r\n{\r\n}\r\n"},
  };
  int index = 0;
  for (const Case& c : cases)
  {
    // The counter gives each case its own file, read0.glsl to read5.glsl, so no case can read the
    // text of another.
    const std::string path = WriteTestFile("read" + std::to_string(index++) + ".glsl", c.text);
    EXPECT_EQ(ReadShaderFile(path), c.source) << c.text;
  }
}

TEST(ReadShaderFileTest, MissingFileRaisesTheOpenError)
{
  EXPECT_TRUE(
    RaisesError([&] { ReadShaderFile("Shader/missing.vert"); }, "Shader", "ReadShaderFile",
                std::vector<std::string>{"The following Shader file failed to open.", "Shader/missing.vert"}));
}

// The two names differ only in the case of one letter. Where the file system tells them apart they
// are two files, and the pool loads both: the texture shader one, the sheet shader the other. An
// edit to one must be made to the other.
TEST(ShaderFilesTest, BothSpellingsOfTheTextureFragmentHoldTheSameSource)
{
  const std::string lower = FileText("Shader/textureGraphic.frag");
  // Without this check two unreadable files would compare equal as empty strings.
  EXPECT_FALSE(lower.empty());
  EXPECT_EQ(FileText("Shader/TextureGraphic.frag"), lower);
}

// ReadShaderFile would drop an unended last line, usually the closing brace of main, and the
// shader would then fail to compile.
TEST(ShaderFilesTest, EveryShaderFileEndsWithANewline)
{
  for (const char* name :
       {"graphic.vert", "graphic.frag", "textureGraphic.vert", "textureGraphic.frag", "TextureGraphic.frag",
        "TextureSheet.vert", "screen.vert", "screen.frag", "screenInvert.frag", "water.frag"})
  {
    const std::string text = FileText(std::string("Shader/") + name);
    // Must stop the test here, since calling back() on an empty string is undefined.
    ASSERT_FALSE(text.empty()) << name;
    EXPECT_EQ(text.back(), '\n') << name;
  }
}

using ShaderPoolTest = GLContextFixture;

TEST_F(ShaderPoolTest, BuildsAllSixProgramsSharingAttributeLocationsPerQuad)
{
  // These are assertions rather than expectations because the pointers are dereferenced below.
  ASSERT_NE(ShaderPool::graphicShader, nullptr);
  ASSERT_NE(ShaderPool::textureShader, nullptr);
  ASSERT_NE(ShaderPool::textureSheetShader, nullptr);
  ASSERT_NE(ShaderPool::screenShader, nullptr);
  ASSERT_NE(ShaderPool::screenInvertShader, nullptr);
  ASSERT_NE(ShaderPool::waterShader, nullptr);

  // A quad's vertex layout is tied to attribute numbers. Programs that draw the same quad must
  // agree on them, even when built from different vertex files, as the texture and sheet shaders
  // are.
  EXPECT_EQ(ShaderPool::textureShader->position, ShaderPool::textureSheetShader->position);
  EXPECT_EQ(ShaderPool::textureShader->in_texCoord, ShaderPool::textureSheetShader->in_texCoord);
  EXPECT_EQ(ShaderPool::screenShader->in_position, ShaderPool::screenInvertShader->in_position);
  EXPECT_EQ(ShaderPool::screenShader->in_position, ShaderPool::waterShader->in_position);
  EXPECT_EQ(ShaderPool::screenShader->in_texCoord, ShaderPool::screenInvertShader->in_texCoord);
  EXPECT_EQ(ShaderPool::screenShader->in_texCoord, ShaderPool::waterShader->in_texCoord);

  EXPECT_EQ(ShaderPool::textureShader->vertexPath, "Shader/textureGraphic.vert");
  EXPECT_EQ(ShaderPool::textureShader->fragmentPath, "Shader/textureGraphic.frag");
  EXPECT_EQ(ShaderPool::textureSheetShader->vertexPath, "Shader/TextureSheet.vert");
  EXPECT_EQ(ShaderPool::textureSheetShader->fragmentPath, "Shader/TextureGraphic.frag");
  EXPECT_EQ(ShaderPool::waterShader->fragmentPath, "Shader/water.frag");
  EXPECT_EQ(ShaderPool::screenInvertShader->fragmentPath, "Shader/screenInvert.frag");

  // The water keeps the speed and layer count its file gives them.
  ShaderWater* water = ShaderPool::waterShader;
  // Both start at zero because a failed uniform query leaves its output untouched, so the checks
  // for more than zero would then fail.
  GLfloat speedMultiple = 0.0f;
  GLint layers = 0;
  glGetUniformfv(water->programId, water->speedMultiple, &speedMultiple);
  glGetUniformiv(water->programId, water->layers, &layers);
  EXPECT_GT(speedMultiple, 0.0f);
  EXPECT_GT(layers, 0);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(ShaderPoolTest, MisuseRaisesWithoutTouchingTheLivePrograms)
{
  ShaderTexture* before = ShaderPool::textureShader;
  // The id is copied now because the pool's pointer is null after the purge, while the id can
  // still be put to glIsProgram.
  const GLuint program = before->programId;
  EXPECT_TRUE(RaisesError([&] { ShaderPool::Initialize(); }, "ShaderPool", "Initialize",
                          std::vector<std::string>{"The ShaderPool has already been initialized once before."}));
  // A refused second Initialize must leave the same object and the same live program, not a
  // rebuilt one.
  EXPECT_EQ(ShaderPool::textureShader, before);
  EXPECT_EQ(glIsProgram(program), GL_TRUE);

  ShaderPool::Purge();
  EXPECT_EQ(glIsProgram(program), GL_FALSE);
  EXPECT_EQ(ShaderPool::textureShader, nullptr);
  EXPECT_TRUE(RaisesError([&] { ShaderPool::Purge(); }, "ShaderPool", "Purge",
                          std::vector<std::string>{"Pool cannot be Purged if it has not been initialized."}));

  // With both pools down, Initialize has to refuse before it builds anything, so the pool stays
  // uninitialized and its pointers null.
  GraphicPool::Purge();
  EXPECT_TRUE(RaisesError([&] { ShaderPool::Initialize(); }, "ShaderPool", "Initialize",
                          std::vector<std::string>{"The GraphicPool must be initialized before the ShaderPool."}));
  EXPECT_FALSE(ShaderPool::IsInitialized());
  EXPECT_EQ(ShaderPool::graphicShader, nullptr);

  // Both pools start again after a purge, as the fixture's teardown expects.
  GraphicPool::Initialize();
  // Has to come after the graphic pool; the other order raises the error checked above.
  ShaderPool::Initialize();
  EXPECT_NE(ShaderPool::waterShader, nullptr);
}

// One faulty program and the two reports expected of it: the printed fields describe the log
// written while it is built, the check fields the error raised when a location is then looked up.
struct BrokenShaderCase
{
  const char* name;
  const char* vertex;           // null: the file does not exist
  const char* fragment;         // null: the file does not exist
  const char* printedFirstLine; // the compile or link fault printed by the constructor; null: none
  // Read only when printedFirstLine is set; the other cases leave it empty.
  const char* printedFunction;
  const char* checkFunction;
  const char* checkMessage;
};

// Test names and failure messages show the case by name.
inline void PrintTo(const BrokenShaderCase& c, std::ostream* os)
{
  *os << c.name;
}

// The fixture supplies the context, the default graphic each shader is built with, and the pool's
// own programs, which must survive the fault.
class BrokenShaderTest : public GLContextFixture, public ::testing::WithParamInterface<BrokenShaderCase>
{
};

TEST_P(BrokenShaderTest, PrintsTheFaultThenTheLocationCheckRaisesNamingBothFiles)
{
  const BrokenShaderCase& c = GetParam();
  const std::string name = c.name;
  // An absent file still gets a full path, because the raised error has to name it. The case name
  // keeps the files of different cases apart.
  const std::string vertex = c.vertex ? WriteTestFile(name + ".vert", c.vertex) : TestFolder() + name + "_absent.vert";
  const std::string fragment =
    c.fragment ? WriteTestFile(name + ".frag", c.fragment) : TestFolder() + name + "_absent.frag";

  // Has to start before the shader is built, since the constructor does the printing.
  CaptureStdout capture;
  EXPECT_TRUE(RaisesError([&] { GraphicShader shader(vertex, fragment, GraphicPool::defaultGraphic); }, "Shader",
                          c.checkFunction, Involved({c.checkMessage}, vertex, fragment)));
  const std::string printed = capture.Text();
  if (!c.printedFirstLine)
  {
    // These programs compile and link, so nothing is logged and the missing location is the only
    // fault.
    EXPECT_EQ(printed, "");
  }
  else
  {
    // Only the start and end of the log are compared. What lies between can hold the driver's own
    // message, whose wording differs between machines.
    const std::string head = std::string("---- Error Log ----\nRuntime error in 'Shader' at function '") +
                             c.printedFunction + "'\n" + c.printedFirstLine + "\n";
    EXPECT_EQ(printed.substr(0, head.size()), head);
    const std::string tail = "<Shader Files Involved>\n" + vertex + "\n" + fragment + "\n--- End of Log ---\n";
    // Sizes are unsigned, so with a shorter log the subtraction below would wrap round and substr
    // would throw.
    ASSERT_GE(printed.size(), tail.size());
    EXPECT_EQ(printed.substr(printed.size() - tail.size()), tail);
  }
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << "no stale OpenGL fault is left for the next caller";

  // The pool's own programs still draw.
  ShaderPool::graphicShader->Use();
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// The first five cases leave no usable program, so the lookup of position fails. The last two
// link, but lack a location: one never declares in_color, the other declares transformation
// without using it, and the compiler removes it. In LastLineWithoutNewline the reader drops the
// closing brace, which leaves main open. Case names become test names and file names, so they must
// be plain letters and digits.
INSTANTIATE_TEST_SUITE_P(
  Faults, BrokenShaderTest,
  ::testing::Values(
    BrokenShaderCase{"MissingVertexFile", nullptr, GoodFragment, "The following Shader file failed to open.",
                     "ReadShaderFile", "CHECKATTRIBUTE", "The position attribute was not found."},
    BrokenShaderCase{"MissingFragmentFile", GoodVertex, nullptr, "The following Shader file failed to open.",
                     "ReadShaderFile", "CHECKATTRIBUTE", "The position attribute was not found."},
    BrokenShaderCase{"LastLineWithoutNewline", GoodVertex,
                     "#version 330 core\nuniform vec4 in_color;\nout vec4 fragColor;\nvoid main()\n{\n"
                     "  fragColor = in_color;\n}",
                     "SHADER COMPILE ERROR", "CompileShader", "CHECKATTRIBUTE",
                     "The position attribute was not found."},
    BrokenShaderCase{"SyntaxError", "#version 330 core\nin vec3 position\nvoid main() {}\n", GoodFragment,
                     "SHADER COMPILE ERROR", "CompileShader", "CHECKATTRIBUTE",
                     "The position attribute was not found."},
    BrokenShaderCase{"LinkError", GoodVertex,
                     "#version 330 core\nuniform vec4 in_color;\nout vec4 fragColor;\n"
                     "void paint()\n{\n  fragColor = in_color;\n}\n",
                     "SHADER LINK ERROR", "CreateProgram", "CHECKATTRIBUTE", "The position attribute was not found."},
    BrokenShaderCase{"MissingColourUniform", GoodVertex,
                     "#version 330 core\nout vec4 fragColor;\nvoid main()\n{\n  fragColor = vec4(1.0);\n}\n", nullptr,
                     "", "CHECKUNIFORM", "The in_color uniform was not found."},
    BrokenShaderCase{"TransformationOptimisedAway",
                     "#version 330 core\nlayout(location = 0) in vec3 position;\nuniform mat4 transformation;\n"
                     "void main()\n{\n  gl_Position = vec4(position, 1.0);\n}\n",
                     GoodFragment, nullptr, "", "CHECKATTRIBUTE", "The transformation attribute was not found."}),
  [](const auto& info) { return std::string(info.param.name); });

// The control for the cases above: the same two good sources must build silently and yield their
// locations.
TEST_F(ShaderPoolTest, AWorkingProgramPassesItsChecks)
{
  CaptureStdout capture;
  GraphicShader shader(WriteTestFile("good.vert", GoodVertex), WriteTestFile("good.frag", GoodFragment),
                       GraphicPool::defaultGraphic);
  EXPECT_EQ(capture.Text(), "");
  EXPECT_NE(shader.programId, 0u);
  // OpenGL returns -1 for a name that is not active in the program.
  EXPECT_NE(shader.transformation, -1);
  EXPECT_NE(shader.in_color, -1);
  EXPECT_EQ(shader.position, 0);
}
