// The level generator: builds every level that is not hand-laid, deterministically from one seed, around a wheel
// word (category 1) or a question bank's answer (categories 2 to 6), and keeps only tables the validator passes.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "levelgen/curve.hpp"
#include "levelgen/fact_fit.hpp"
#include "levelgen/lexicon.hpp"
#include "levels/level_curve.hpp"
#include "levels/level_table.hpp"
#include "levels/module_name.hpp"

namespace zelvora::levelgen {

struct BankEntry {
  std::string answer, title, question;
  std::vector<std::string> facts;
};

struct GlossaryEntry {
  std::string word, headword, kind;
  std::vector<std::string> lines;
};

// Reads a question bank or the glossary bank; problems go to errors and the entry is left out.
std::vector<BankEntry> read_bank(const std::filesystem::path& file, std::vector<std::string>& errors);
std::vector<GlossaryEntry> read_glossary(const std::filesystem::path& file, std::vector<std::string>& errors);

struct GeneratedLevel {
  levels::ModuleId id;
  levels::LevelTable table;
};

struct CategoryResult {
  int category = 0;
  std::vector<GeneratedLevel> levels;
  std::vector<std::string> notes;  // entries left out, shortfalls
};

class Generator {
 public:
  // The hand-laid levels are given so that the made ones keep clear of their wheels, word 1 and rare words, and
  // continue their curve.
  Generator(const Lexicon& lexicon, std::vector<GlossaryEntry> glossary, std::uint64_t seed,
            std::vector<levels::NumberedTable> hand_laid);

  // Category 1: levels 2 to 9, 19 to 99 and 180 to 433.
  CategoryResult general();
  // Categories 2 to 6: one level per usable bank entry, in bank order, up to the category's count.
  CategoryResult from_bank(int category, const std::vector<BankEntry>& bank);
  const std::vector<levels::NumberedTable>& hand_laid() const { return hand_laid_; }
  // How many levels gave up the repetition figures: words standing in more levels, and long words coming back
  // soon with headwords glossed again.
  const std::array<int, 2>& levels_repeating() const { return levels_repeating_; }
  // False when the board's font for fact lines cannot be opened to measure them.
  bool measures_fact_lines() const { return fact_fit_.ready(); }

 private:
  struct Built {
    levels::LevelTable table;
    int placed = 0;
    int letters = 0;
    int box = 0;
  };
  std::optional<Built> build(levels::ModuleId id, const std::u32string& key, const std::vector<const Word*>& pool,
                             const Word* forced, int attempts, std::uint64_t salt);

  const Lexicon& lexicon_;
  std::vector<GlossaryEntry> glossary_;
  std::map<std::string, std::size_t> glossary_index_;
  std::set<std::string> glossary_used_;
  std::map<std::string, int> times_glossed_;
  std::uint64_t seed_;
  std::vector<levels::NumberedTable> hand_laid_;
  CurveBase base_;
  FactFit fact_fit_;
  std::set<std::string> rare_used_;  // rare words already on a level: each stands once in all the levels

  // Where each grid word stands, by category, hand-laid levels included: a word stands in few levels of a
  // category, and a long one not again soon.
  bool may_stand(levels::ModuleId id, const Word& w) const;
  void placed(levels::ModuleId id, const levels::LevelTable& t);
  double repeats_of(levels::ModuleId id, const Word& w) const;  // levels of its category it stands in, once given up
  std::map<int, std::map<std::string, std::vector<int>>> placed_;
  std::set<std::string> headwords_used_;  // glossed in category 1 already: each headword glosses once
  // 0 while the level in the making holds the repetition figures; 1 lets a word stand in more levels, 2 lets a
  // long word come back soon and a headword gloss again too.
  int repeats_given_ = 0;
  static constexpr int kMostRepeatsGiven = 2;
  std::array<int, kMostRepeatsGiven> levels_repeating_{};  // levels made with a figure given up, by how much
};

// The first line of a glossary entry as the levels show it.
std::string headword_line(const GlossaryEntry& e);

}  // namespace zelvora::levelgen
