/*
 * Writes the pictures and files the graphics tests load into one temporary folder per process and
 * returns their paths. The solid and cell writers build a pixel array in memory and hand it to the
 * PNG writer, which throws when the file cannot be written.
 */
#include "graphics/TestImage.h"

#include <stb_image_write.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <unistd.h>

std::string TestFolder()
{
  // The folder is made on the first call and its name kept; the process id in it keeps test
  // programs running side by side apart.
  static const std::string folder = [] {
    const std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("hullrun_graphics_" + std::to_string(getpid()));
    std::filesystem::create_directories(path);
    return path.string() + "/";
  }();
  return folder;
}

std::string WriteTestPng(const std::string& name, int width, int height, const std::vector<Rgba>& topRowFirst)
{
  const std::string path = TestFolder() + name;
  // The last argument is the row stride in bytes, so the vector must hold at least width * height
  // pixels.
  if (!stbi_write_png(path.c_str(), width, height, 4, topRowFirst.data(), width * 4))
    throw std::runtime_error("could not write " + path);
  return path;
}

std::string WriteSolidPng(const std::string& name, int width, int height, Rgba color)
{
  return WriteTestPng(name, width, height, std::vector<Rgba>(static_cast<std::size_t>(width * height), color));
}

std::string WriteCellPng(const std::string& name, int columns, int rows, int cellWidth, int cellHeight,
                         const std::vector<Rgba>& tops, const std::vector<Rgba>& bottoms)
{
  const int width = columns * cellWidth;
  const int height = rows * cellHeight;
  std::vector<Rgba> pixels(static_cast<std::size_t>(width * height));
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
    {
      // With 4 columns of 8 x 8 cells, pixel (17, 9) falls in cell 1 * 4 + 2 = 6.
      const std::size_t cell = static_cast<std::size_t>((y / cellHeight) * columns + x / cellWidth);
      const bool upper = (y % cellHeight) < cellHeight / 2;
      pixels[static_cast<std::size_t>(y * width + x)] = upper ? tops[cell] : bottoms[cell];
    }
  return WriteTestPng(name, width, height, pixels);
}

std::string WriteTestFile(const std::string& name, const std::string& text)
{
  const std::string path = TestFolder() + name;
  // The temporary stream closes at the end of this statement, so the file is complete before its
  // path is returned.
  std::ofstream(path, std::ios::binary) << text;
  return path;
}

std::string TextureLoadErrorLog(const std::string& path)
{
  return "---- Error Log ----\n"
         "Runtime error in 'Texture' at function 'Texture()'\n"
         "OpenGL error occured.\n"
         "Occured while loading texture data.\n"
         "- The following file did not load - \n" +
         path + "\n--- End of Log ---\n";
}
