#pragma once

#include <string>
#include <vector>

// A string the game's code hands to a function: which content names the code asks for (archetypes, event
// paths, named sounds, files) is written nowhere but in the code, so the content check reads them there.
struct SourceString
{
  std::string file;  // relative to the scanned folder
  int line = 0;
  std::string text;
  // The function whose call's parentheses hold the string directly ("" outside any call, or inside
  // brackets or braces within one, such as entry["type"] or a table's initialiser).
  std::string call;
  // True when the call names a constant bound to the literal elsewhere (Name = "text"), not the literal.
  bool named = false;
};

// Every string literal of the .cpp and .h files under the folder (comments, character literals and
// #include lines are not code strings; adjacent literals are joined as the compiler joins them), and every
// use inside a call of a name bound to a literal: by a binding in the same file first, else in a header.
std::vector<SourceString> ReadSourceStrings(const std::string& folder);
