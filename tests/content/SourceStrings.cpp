/*
 * Reads C++ sources with a small tokenizer and lists the strings that stand in them, along with
 * uses of constants bound to a string. ReadSourceStrings goes through the files twice: first it
 * tokenizes each one and gathers its bindings, then CollectStrings walks the tokens. The second
 * pass has to wait for the first, since a file may use a constant from a header that sorts after
 * it. Nothing is preprocessed and scopes are not followed: a binding is found by its bare name.
 */
#include "content/SourceStrings.h"

#include "objects/JsonFile.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>

namespace
{
enum class Kind
{
  Name,
  Text,
  Mark  // any other single character
};

struct Token
{
  Kind kind;
  std::string text;
  // Where the token starts; literals joined into one token keep the line of the first.
  int line;
};

bool NameStart(char c)
{
  // The cast is needed because std::isalpha is undefined for negative values, which a plain char
  // can hold for bytes above 127.
  return std::isalpha(static_cast<unsigned char>(c)) || c == '_';
}

bool NamePart(char c)
{
  return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// The end of a quoted literal that starts at `open`, with its text unescaped (\" and \\ kept as the
// character they stand for; other escapes do not occur in names and stay as written).
std::size_t ReadQuoted(const std::string& source, std::size_t open, std::string& text)
{
  const char quote = source[open];
  std::size_t at = open + 1;
  while (at < source.size() && source[at] != quote && source[at] != '\n')
  {
    if (source[at] == '\\' && at + 1 < source.size())
    {
      const char escaped = source[at + 1];
      // For example, \"horn\" in the source becomes "horn" with its quotes, while \n stays a
      // backslash and an n.
      text += escaped == '"' || escaped == '\\' || escaped == '\'' ? std::string(1, escaped) : source.substr(at, 2);
      at += 2;
      continue;
    }
    text += source[at++];
  }
  return at;
}

std::vector<Token> Tokenize(const std::string& source)
{
  std::vector<Token> tokens;
  int line = 1;
  bool lineStart = true;
  for (std::size_t at = 0; at < source.size(); ++at)
  {
    const char c = source[at];
    if (c == '\n')
    {
      ++line;
      lineStart = true;
      continue;
    }
    if (std::isspace(static_cast<unsigned char>(c)))
      continue;
    // Only white space may come before the # on its line, so an indented #include is a directive
    // too, and its file name does not become a string.
    const bool directive = lineStart && c == '#';
    lineStart = false;
    if (directive || source.compare(at, 2, "//") == 0)
    {
      // Stops one short of the line break, so that the loop's ++at lands on it and the line is
      // counted. Without a further line break, size() takes the place of npos and the loop ends.
      at = std::min(source.find('\n', at), source.size()) - 1;
      continue;
    }
    if (source.compare(at, 2, "/*") == 0)
    {
      const std::size_t end = std::min(source.find("*/", at + 2), source.size());
      // The skipped text does not pass through the line break branch above, so its lines are
      // counted here.
      line += static_cast<int>(std::count(source.begin() + static_cast<std::ptrdiff_t>(at),
                                          source.begin() + static_cast<std::ptrdiff_t>(end), '\n'));
      at = end + 1;
      continue;
    }
    if (c == '"')
    {
      std::string text;
      at = ReadQuoted(source, at, text);
      // "abc" "def" is one string to the compiler.
      if (!tokens.empty() && tokens.back().kind == Kind::Text)
        tokens.back().text += text;
      else
        tokens.push_back({Kind::Text, text, line});
      continue;
    }
    if (c == '\'')
    {
      // Read and dropped, so that '"' does not open a string and '(' does not count as a bracket
      // in CollectStrings.
      std::string ignored;
      at = ReadQuoted(source, at, ignored);
      continue;
    }
    if (NameStart(c))
    {
      std::size_t end = at;
      while (end < source.size() && NamePart(source[end]))
        ++end;
      tokens.push_back({Kind::Name, source.substr(at, end - at), line});
      // One back, because the loop's ++at steps on to the first character after the name.
      at = end - 1;
      continue;
    }
    // Every other character a mark of its own: "==" is two, so never a binding, and a comma between two
    // literals keeps them apart.
    tokens.push_back({Kind::Mark, std::string(1, c), line});
  }
  return tokens;
}

using Bindings = std::map<std::string, std::string>;

// Name = "text" binds the name (a constant, a member's default value, a default argument).
Bindings BindingsOf(const std::vector<Token>& tokens)
{
  Bindings bindings;
  // Written as at + 2 < size() because size() - 2 would wrap round for fewer than two tokens.
  // emplace keeps the first text when a name is bound twice in a file.
  for (std::size_t at = 0; at + 2 < tokens.size(); ++at)
    if (tokens[at].kind == Kind::Name && tokens[at + 1].kind == Kind::Mark && tokens[at + 1].text == "=" &&
        tokens[at + 2].kind == Kind::Text)
      bindings.emplace(tokens[at].text, tokens[at + 2].text);
  return bindings;
}

struct SourceFile
{
  std::string name;
  std::vector<Token> tokens;
  Bindings bindings;
};

const std::string* BoundText(const SourceFile& file, const Bindings& headers, const std::string& name)
{
  // The file's own binding hides a header's of the same name. The pointer returned leads into one
  // of the two maps, so it holds only while they are left alone.
  for (const Bindings* bindings : {&file.bindings, &headers})
  {
    const auto found = bindings->find(name);
    if (found != bindings->end())
      return &found->second;
  }
  return nullptr;
}

// Keeps a stack of open brackets, whose top says which call a token stands in. In Load("a", {"b"})
// the text a gets the call "Load", but b gets "" because the brace is on top. Any name before the
// bracket counts, so if (x == "a") gives the call "if".
void CollectStrings(const SourceFile& file, const Bindings& headers, std::vector<SourceString>& strings)
{
  // Each open bracket with the function it calls; brackets that call nothing are kept as "".
  std::vector<std::string> open;
  const std::vector<Token>& tokens = file.tokens;
  for (std::size_t at = 0; at < tokens.size(); ++at)
  {
    const Token& token = tokens[at];
    const std::string call = open.empty() ? "" : open.back();
    if (token.kind == Kind::Mark)
    {
      if (token.text == "(")
        open.push_back(at > 0 && tokens[at - 1].kind == Kind::Name ? tokens[at - 1].text : "");
      else if (token.text == "[" || token.text == "{")
        open.push_back("");
      else if ((token.text == ")" || token.text == "]" || token.text == "}") && !open.empty())
        open.pop_back();
      continue;
    }
    if (token.kind == Kind::Text)
    {
      strings.push_back({file.name, token.line, token.text, call, false});
      continue;
    }
    // A name before "(" is a call itself, and one before "=" is being assigned or given a default;
    // neither is a use of the constant. As "==" is two marks, a name compared on its right is
    // passed over too.
    const bool called = at + 1 < tokens.size() && tokens[at + 1].kind == Kind::Mark &&
                        (tokens[at + 1].text == "(" || tokens[at + 1].text == "=");
    if (call.empty() || called)
      continue;
    // Reported at the line of the use, not the line of the binding.
    if (const std::string* text = BoundText(file, headers, token.text))
      strings.push_back({file.name, token.line, *text, call, true});
  }
}
}

std::vector<SourceString> ReadSourceStrings(const std::string& folder)
{
  std::vector<std::string> names;
  std::error_code fault;
  // With the error code, a folder that cannot be opened gives no names instead of an exception,
  // and an error on the way ends the walk with the names found so far.
  for (std::filesystem::recursive_directory_iterator entry(folder, fault), end; !fault && entry != end;
       entry.increment(fault))
  {
    const std::string extension = entry->path().extension().string();
    if (entry->is_regular_file() && (extension == ".cpp" || extension == ".h"))
      names.push_back(std::filesystem::relative(entry->path(), folder).generic_string());
  }
  // The file system lists entries in no set order; sorting fixes the order of the result and which
  // header wins below.
  std::sort(names.begin(), names.end());

  std::vector<SourceFile> files;
  Bindings headers;
  for (const std::string& name : names)
  {
    std::string source;
    if (!ReadFileBytes((std::filesystem::path(folder) / name).string(), MaxTextFileBytes, source))
      continue;
    SourceFile file{name, Tokenize(source), {}};
    file.bindings = BindingsOf(file.tokens);
    // insert leaves names alone that are already there, so of two headers binding one name the
    // first in sorted order counts.
    if (std::filesystem::path(name).extension() == ".h")
      headers.insert(file.bindings.begin(), file.bindings.end());
    files.push_back(std::move(file));
  }
  std::vector<SourceString> strings;
  for (const SourceFile& file : files)
    CollectStrings(file, headers, strings);
  return strings;
}
