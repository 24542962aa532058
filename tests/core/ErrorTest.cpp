/*
 * Pins down the exact text that errors give. An Error starts with a line made from its two names
 * and takes further lines through Add; streaming it prints them between two banners, while what()
 * gives the same lines without the banners. The tests also cover the lines AddOpenGLError adds for
 * a code, an OpenGLError caught as an Error, and DependencyError, which carries a name instead of
 * a log.
 */
#include "core/Error.h"
#include "support/CaptureStdout.h"

#include <gtest/gtest.h>
#include <sstream>

TEST(ErrorLog, PrintsHeaderFileFunctionLinesAndFooter)
{
  Error error("Context", "Init");
  error.Add("A Context already exists.");
  error.Add(std::string("Only one context can exist at a time."));
  CaptureStdout capture;
  // Sent to std::cerr here and to std::cout in later tests; the same capture must hold the text
  // either way.
  std::cerr << error;
  EXPECT_EQ(capture.Text(), "---- Error Log ----\n"
                            "Runtime error in 'Context' at function 'Init'\n"
                            "A Context already exists.\n"
                            "Only one context can exist at a time.\n"
                            "--- End of Log ---\n");
}

// What a handler that knows only std::exception shows (a test framework, the runtime's last words): the
// log between its banner lines.
TEST(ErrorLog, WhatGivesTheLogBetweenItsBanners)
{
  Error error("Context", "Init");
  // Read before and after the lines are added, so a text built once in the constructor would fail.
  // The lines are joined by line breaks with none at the end, unlike the printed log.
  EXPECT_STREQ(error.what(), "Runtime error in 'Context' at function 'Init'");
  error.Add("A Context already exists.");
  error.Add("Only one context can exist at a time.");
  const std::exception& caught = error;
  EXPECT_STREQ(caught.what(), "Runtime error in 'Context' at function 'Init'\nA Context already exists.\n"
                              "Only one context can exist at a time.");
}

TEST(ErrorLog, WithoutLinesPrintsThreeLines)
{
  CaptureStdout capture;
  std::cout << Error("File", "Function");
  EXPECT_EQ(capture.Text(), "---- Error Log ----\nRuntime error in 'File' at function 'Function'\n--- End of Log ---\n");
}

TEST(ErrorLog, CaughtOpenGLErrorPrintsLikeError)
{
  CaptureStdout capture;
  try
  {
    Error error("Graphic", "PrepBuffer");
    // 0x502 is GL_INVALID_OPERATION; its two lines must come before the one added after it.
    AddOpenGLError(error, 0x502);
    error.Add("Encountered while creating buffers.");
    throw OpenGLError(std::move(error));
  }
  catch (const Error& caught)
  {
    std::cout << caught;
  }
  EXPECT_EQ(capture.Text(), "---- Error Log ----\nRuntime error in 'Graphic' at function 'PrepBuffer'\n"
                            "OpenGL error occured.\nError Code: GL_INVALID_OPERATION\n"
                            "Encountered while creating buffers.\n--- End of Log ---\n");
}

struct OpenGLCodeCase
{
  unsigned code;
  std::vector<std::string> lines;
};

class AddOpenGLErrorTest : public testing::TestWithParam<OpenGLCodeCase>
{
};

TEST_P(AddOpenGLErrorTest, AddsTheLinesForTheCode)
{
  Error error("f", "g");
  AddOpenGLError(error, GetParam().code);
  // Lines() holds the added lines without the "Runtime error in" header.
  EXPECT_EQ(error.Lines(), GetParam().lines);
}

// 0x500 to 0x506 add a second line with the code's name; 0x507 and 0 have no name here and add
// just the first line.
INSTANTIATE_TEST_SUITE_P(
  Codes, AddOpenGLErrorTest,
  testing::Values(OpenGLCodeCase{0x500, {"OpenGL error occured.", "Error Code: GL_INVALID_ENUM"}},
                  OpenGLCodeCase{0x501, {"OpenGL error occured.", "Error Code: GL_INVALID_VALUE"}},
                  OpenGLCodeCase{0x502, {"OpenGL error occured.", "Error Code: GL_INVALID_OPERATION"}},
                  OpenGLCodeCase{0x503, {"OpenGL error occured.", "Error Code: GL_STACK_OVERFLOW"}},
                  OpenGLCodeCase{0x504, {"OpenGL error occured.", "Error Code: GL_STACK_UNDERFLOW"}},
                  OpenGLCodeCase{0x505, {"OpenGL error occured.", "Error Code: GL_OUT_OF_MEMORY"}},
                  OpenGLCodeCase{0x506, {"OpenGL error occured.", "Error Code: GL_INVALID_FRAMEBUFFER_OPERATION"}},
                  OpenGLCodeCase{0x507, {"OpenGL error occured."}}, OpenGLCodeCase{0, {"OpenGL error occured."}}),
  [](const testing::TestParamInfo<OpenGLCodeCase>& info) {
    // Gives names such as Code502: GoogleTest wants them unique and made of letters, digits and
    // underscores.
    std::ostringstream name;
    name << "Code" << std::hex << info.param.code;
    return name.str();
  });

// A handler that prints what() shows nothing for this error; the name has to be asked for with
// Missing().
TEST(DependencyErrorTest, HoldsTheMissingNameAndAnEmptyWhat)
{
  DependencyError error("Physics");
  EXPECT_EQ(error.Missing(), "Physics");
  EXPECT_STREQ(error.what(), "");
}
