#pragma once

#include <cstdint>
#include <json/json.h>
#include <string>

// How a loader words a file that does not parse: the reader's messages come between these two texts.
struct ParseFailureWording
{
  const char* before;
  const char* after;
};
// Archetypes and levels: "parsing failed" and at once the reader's messages.
constexpr ParseFailureWording ParsingFailed{"parsing failed", ""};
// Collision tables: the reader's messages alone, then an end of line.
constexpr ParseFailureWording MessagesOnly{"", "\n"};

// Reads a data file the way every loader of the engine does: text up to the end of the file or up to
// a 0xFF byte, parsed by JsonCpp's Reader. On failure the fault is printed (the reader's messages in the
// loader's wording, or the file that could not be opened, each followed by the file's name) and the
// result is false.
bool ReadJsonFile(const std::string& path, Json::Value& root, ParseFailureWording wording = ParsingFailed);
// The same, with the fault handed back as the text ReadJsonFile would print, for a loader that reports it
// later.
bool ReadJsonFileQuietly(const std::string& path, Json::Value& root, std::string& fault,
                         ParseFailureWording wording = ParsingFailed);

// The largest data file (level, archetype, table, bank, ...) read: far above any the game ships, far below
// what the JSON reader could hold in memory.
constexpr std::uintmax_t MaxTextFileBytes = 16u << 20;

// The whole content of a plain file of at most maxBytes; false when the path names something else (a
// directory, a device such as "/dev/zero", a pipe), the file is larger, or it can not be read.
bool ReadFileBytes(const std::string& path, std::uintmax_t maxBytes, std::string& bytes);

// The file's text up to the end or a 0xFF byte; false when ReadFileBytes refuses it (MaxTextFileBytes).
bool ReadTextFile(const std::string& path, std::string& text);
