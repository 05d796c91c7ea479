/*
 * Cuts a script line into words in one pass, remembering which were quoted so that later parsing
 * can keep those as text.
 */
#include "app/scenario/ScriptLine.h"

namespace tv {

std::vector<Word> SplitLine(const std::string& line) {
  std::vector<Word> words;
  size_t i = 0;
  while (i < line.size()) {
    char c = line[i];
    if (c == ' ' || c == '\t' || c == '\r') {
      ++i;
      continue;
    }
    // Tested only where a word starts, so a#b stays one word.
    if (c == '#') break;
    Word word;
    if (c == '"') {
      word.quoted = true;
      ++i;
      bool closed = false;
      while (i < line.size()) {
        char q = line[i++];
        if (q == '"') {
          closed = true;
          break;
        }
        // Other backslashes stay as they are: \n in quotes remains two characters.
        if (q == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\')) q = line[i++];
        word.text += q;
      }
      if (!closed) throw ScriptError("unterminated quoted word");
    } else {
      while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
        word.text += line[i++];
    }
    words.push_back(std::move(word));
  }
  return words;
}

}  // namespace tv
