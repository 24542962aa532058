#pragma once

#include <array>
#include <string>
#include <vector>

// Images written for one test run into a private temporary folder.
using Rgba = std::array<unsigned char, 4>;

// Writes a PNG whose pixels are given top row first and returns its path.
std::string WriteTestPng(const std::string& name, int width, int height, const std::vector<Rgba>& topRowFirst);
// A PNG of one colour.
std::string WriteSolidPng(const std::string& name, int width, int height, Rgba color);
// A PNG cut into columns × rows cells of cellWidth × cellHeight pixels; cell n (row by row from the
// top left) has its upper half in tops[n] and its lower half in bottoms[n].
std::string WriteCellPng(const std::string& name, int columns, int rows, int cellWidth, int cellHeight,
                         const std::vector<Rgba>& tops, const std::vector<Rgba>& bottoms);
// The private folder, ending in '/'.
std::string TestFolder();
// Writes a text file into the private folder and returns its path.
std::string WriteTestFile(const std::string& name, const std::string& text);
// The error log a texture prints when the picture at path does not load.
std::string TextureLoadErrorLog(const std::string& path);
