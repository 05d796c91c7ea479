#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace tv {

// A fault in the script itself: the runner exits with status 2 and names the line.
class ScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One word of a script line. Quoted words are always text, whatever they contain.
struct Word {
  std::string text;
  bool quoted = false;
  bool operator==(const char* s) const { return !quoted && text == s; }
};

// Splits a line into words: blanks separate, "..." groups (with \" and \\ inside), # starts a
// comment outside quotes. Throws ScriptError on an unterminated quote.
std::vector<Word> SplitLine(const std::string& line);

}  // namespace tv
