// The dictionary: the reader's line rule, the lookup against a plain search, and the built word list itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "state/wordlist.hpp"

namespace {

using zelvora::WordTable;
using Table = std::vector<std::string>;

Table entries(const WordTable& t) {
  Table out;
  for (std::string_view w : t) out.emplace_back(w);
  return out;
}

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
  for (const auto& c : cases) {
    const WordTable table(c.text);
    EXPECT_EQ(entries(table), c.entries) << "text: " << c.text;
    EXPECT_EQ(table.size(), c.entries.size());
  }
}

TEST(WordTable, LookupAnswersAsASearchFromTheFirstEntry) {
  for (const char* text : {"ΓΑΤΑ\r\n\r\nΝΕΡΟ\r\nΓΑΤΑ\r\nabc\r\n", "ΝΕΡΟ\nΓΑΤΑ", "", "\n", "ΝΕΡΟ\r\r\n"}) {
    const WordTable table{std::string(text)};
    const Table list = entries(table);
    for (const std::string probe : {"ΓΑΤΑ", "ΝΕΡΟ", "", "abc", "ABC", "ΓΑΤ", "ΓΑΤΑΣ", "γατα", "ΓΑΤΑ\r", "ΝΕΡΟ\r"}) {
      const bool searched = std::find(list.begin(), list.end(), probe) != list.end();
      EXPECT_EQ(table.contains(probe), searched) << "probe " << probe << " in " << text;
    }
  }
}

// The line rule, written the plain way, for the table to be held against.
Table cutLines(std::string_view text) {
  Table out;
  while (!text.empty()) {
    const std::size_t lf = text.find('\n');
    std::string line(text.substr(0, lf));
    text.remove_prefix(lf == std::string_view::npos ? text.size() : lf + 1);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    out.push_back(line);
  }
  return out;
}

// Lists of every shape: short and long lines (the reader takes most lines a few bytes at a time and long
// ones another way), bytes of every kind, CR LF or LF, a last line with or without its end, sorted or not.
TEST(WordTable, RandomListsReadAndAnswerAsThePlainRuleAndSearch) {
  const unsigned seed = 20261226;
  std::mt19937 rng(seed);
  const std::string bytes = std::string("AB\r") + '\0' + "\xCE\x91\xCE\xA9";
  auto randomLine = [&] {
    std::string w(std::uniform_int_distribution<std::size_t>(0, 30)(rng), ' ');
    for (char& c : w) c = bytes[std::uniform_int_distribution<std::size_t>(0, bytes.size() - 1)(rng)];
    return w;
  };
  for (int round = 0; round < 300; ++round) {
    Table lines(std::uniform_int_distribution<std::size_t>(0, 80)(rng));
    for (auto& l : lines) l = randomLine();
    if (round % 2 == 0) std::sort(lines.begin(), lines.end());
    std::string text;
    for (const auto& l : lines) text += l + (rng() % 2 ? "\r\n" : "\n");
    if (rng() % 3 == 0 && !text.empty()) text.pop_back();
    const Table expected = cutLines(text);
    const WordTable table(text);
    ASSERT_EQ(entries(table), expected) << "seed " << seed << " round " << round;
    Table probes = expected;
    for (int k = 0; k < 20; ++k) probes.push_back(randomLine());
    for (const auto& e : expected) probes.push_back(e + "A");
    for (const auto& probe : probes) {
      const bool searched = std::find(expected.begin(), expected.end(), probe) != expected.end();
      ASSERT_EQ(table.contains(probe), searched) << "seed " << seed << " round " << round << " probe of "
                                                 << probe.size() << " bytes";
    }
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

  const WordTable words(text);
  const Table table = entries(words);
  ASSERT_EQ(table.size(), lines);
  EXPECT_GT(table.size(), 100'000u);
  for (const auto& w : table) ASSERT_TRUE(isWheelWord(w)) << "not 2 to 8 Greek capitals: " << w;
  // Sorted and unique: each word strictly before the next.
  const auto unordered = std::adjacent_find(table.begin(), table.end(), std::greater_equal<>());
  EXPECT_EQ(unordered, table.end()) << "out of order or repeated: " << *unordered;

  for (const char* word : {"ΣΠΙΤΙ", "ΝΕΡΟ", "ΓΑΤΑ", "ΣΚΥΛΟΣ", "ΘΑΛΑΣΣΑ", "ΠΑΙΔΙ", "ΗΛΙΟΣ", "ΜΗΛΟ"})
    EXPECT_TRUE(words.contains(word)) << word;
  for (const char* form : {"σπίτι", "σπιτι", "ΣΠΊΤΙ", "νερό", "ΝΕΡΌ", "γάτα", "ΣΚΥΛΟς", "ΠΡΩΤΕΥΟΥΣΑΣ"})
    EXPECT_FALSE(words.contains(form)) << form;
  // Every entry, and every entry with a letter more or less, answers as the search from the first entry
  // would; the list is sorted, so that search is a binary one here.
  for (std::size_t i = 0; i < table.size(); i += 7) {
    const std::string& w = table[i];
    for (const std::string& probe : {w, w + "Α", w.substr(0, w.size() - 2), "Ω" + w}) {
      const bool searched = std::binary_search(table.begin(), table.end(), probe);
      ASSERT_EQ(words.contains(probe), searched) << probe;
    }
  }
}

TEST(BuiltWordList, AnswerWordsAreSortedWordsOfTheList) {
  const WordTable list(readFile(std::string(ZELVORA_BUILT_RESOURCES_DIR) + "/wordlistl.txt"));
  const std::string text = readFile(std::string(ZELVORA_DATA_DIR_PATH) + "/answers.txt");
  ASSERT_TRUE(text.ends_with("\n"));
  EXPECT_EQ(text.find('\r'), std::string::npos);
  const Table answers = entries(WordTable(text));
  EXPECT_GT(answers.size(), 5'000u);
  EXPECT_EQ(std::adjacent_find(answers.begin(), answers.end(), std::greater_equal<>()), answers.end());
  for (const auto& a : answers) ASSERT_TRUE(list.contains(a)) << a;
  EXPECT_TRUE(WordTable(text).contains("ΘΑΛΑΣΣΑ"));
}

}  // namespace
