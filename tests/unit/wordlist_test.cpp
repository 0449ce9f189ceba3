// The dictionary: the reader's line rule, the lookup against a plain search, and the built word list itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "screens/wordlist.hpp"

namespace {

using zelvora::readWordTable;
using zelvora::WordLookup;
using Table = std::vector<std::string>;

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  EXPECT_TRUE(in) << "missing " << path << " (build the zelvora_resources target)";
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(WordTable, CutsLinesAtLfAndDropsOnlyACarriageReturn) {
  struct Case { std::string text; Table entries; };
  const Case cases[] = {
      {"ΝΕΡΟ\r\nΓΑΤΑ\r\n", {"ΝΕΡΟ", "ΓΑΤΑ"}},
      // A last line without a line end keeps its whole word: no half letter is cut off it.
      {"ΝΕΡΟ\r\nΓΑΤΑ", {"ΝΕΡΟ", "ΓΑΤΑ"}},
      // A bare LF ends a line too; nothing of the word goes with it.
      {"ΝΕΡΟ\nΓΑΤΑ\r\n", {"ΝΕΡΟ", "ΓΑΤΑ"}},
      // Order, duplicates and empty lines stay as the file has them.
      {"\r\nΓΑΤΑ\r\nΝΕΡΟ\r\nΓΑΤΑ\r\n\r\n", {"", "ΓΑΤΑ", "ΝΕΡΟ", "ΓΑΤΑ", ""}},
      // Only one CR belongs to the line end.
      {"ΝΕΡΟ\r\r\n", {"ΝΕΡΟ\r"}},
      {"", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(readWordTable(c.text), c.entries) << "text: " << c.text;
}

TEST(WordTable, LookupAnswersAsASearchFromTheFirstEntry) {
  const Table table = readWordTable("ΓΑΤΑ\r\n\r\nΝΕΡΟ\r\nΓΑΤΑ\r\nabc\r\n");
  const WordLookup lookup(table);
  for (const std::string probe : {"ΓΑΤΑ", "ΝΕΡΟ", "", "abc", "ABC", "ΓΑΤ", "ΓΑΤΑΣ", "γατα", "ΓΑΤΑ\r"}) {
    const bool searched = std::find(table.begin(), table.end(), probe) != table.end();
    EXPECT_EQ(lookup.contains(probe), searched) << probe;
  }
}

// One of the 24 capitals, U+0391 to U+03A9 without U+03A2: in UTF-8, CE 91 to CE A9 without CE A2.
bool isWheelWord(const std::string& w) {
  if (w.size() % 2 != 0 || w.size() < 4 || w.size() > 16) return false;
  for (std::size_t i = 0; i < w.size(); i += 2) {
    const auto lead = static_cast<unsigned char>(w[i]), trail = static_cast<unsigned char>(w[i + 1]);
    if (lead != 0xCE || trail < 0x91 || trail > 0xA9 || trail == 0xA2) return false;
  }
  return true;
}

TEST(BuiltWordList, EveryLineIsACapitalWordEndingInCrLf) {
  const std::string text = readFile(std::string(ZELVORA_BUILT_RESOURCES_DIR) + "/wordlistl.txt");
  ASSERT_FALSE(text.empty());
  ASSERT_TRUE(text.ends_with("\r\n"));
  std::size_t lines = 0;
  for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 1), ++lines)
    ASSERT_TRUE(at > 0 && text[at - 1] == '\r') << "line " << lines + 1 << " ends without CR LF";

  const Table table = readWordTable(text);
  ASSERT_EQ(table.size(), lines);
  EXPECT_GT(table.size(), 100'000u);
  for (const auto& w : table) ASSERT_TRUE(isWheelWord(w)) << "not 2 to 8 Greek capitals: " << w;
  // Sorted and unique: each word strictly before the next.
  const auto unordered = std::adjacent_find(table.begin(), table.end(), std::greater_equal<>());
  EXPECT_EQ(unordered, table.end()) << "out of order or repeated: " << *unordered;

  const WordLookup lookup(table);
  for (const char* word : {"ΣΠΙΤΙ", "ΝΕΡΟ", "ΓΑΤΑ", "ΣΚΥΛΟΣ", "ΘΑΛΑΣΣΑ", "ΠΑΙΔΙ", "ΗΛΙΟΣ", "ΜΗΛΟ"})
    EXPECT_TRUE(lookup.contains(word)) << word;
  for (const char* form : {"σπίτι", "σπιτι", "ΣΠΊΤΙ", "νερό", "ΝΕΡΌ", "γάτα", "ΣΚΥΛΟς", "ΠΡΩΤΕΥΟΥΣΑΣ"})
    EXPECT_FALSE(lookup.contains(form)) << form;
}

TEST(BuiltWordList, AnswerWordsAreSortedWordsOfTheList) {
  const Table list = readWordTable(readFile(std::string(ZELVORA_BUILT_RESOURCES_DIR) + "/wordlistl.txt"));
  const std::string text = readFile(std::string(ZELVORA_DATA_DIR_PATH) + "/answers.txt");
  ASSERT_TRUE(text.ends_with("\n"));
  EXPECT_EQ(text.find('\r'), std::string::npos);
  const Table answers = readWordTable(text);
  EXPECT_GT(answers.size(), 5'000u);
  EXPECT_EQ(std::adjacent_find(answers.begin(), answers.end(), std::greater_equal<>()), answers.end());
  const WordLookup inList(list);
  for (const auto& a : answers) ASSERT_TRUE(inList.contains(a)) << a;
  EXPECT_TRUE(WordLookup(answers).contains("ΘΑΛΑΣΣΑ"));
}

}  // namespace
