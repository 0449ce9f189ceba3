// The dictionary: the word list's text kept whole as `wordTable`, its entries as views into it, and a lookup.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace zelvora {

// One entry per line of the file, in file order, duplicates and empty lines included. A line ends at each
// LF; its CR, when it has one, is dropped with it. A last line without a line end keeps its whole word
// (cutting a byte blindly would break its last letter), and text that ends in LF has no entry after it.
//
// The text is one buffer and each entry only its offset into it, so a 127,000-word list costs little
// more than its file, is built in one pass and freed in a few blocks. The lookup is a binary search: the
// word list is made sorted, and a list that is not gets a sorted index of its entries.
class WordTable {
 public:
  class Iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = std::string_view;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = std::string_view;
    Iterator() = default;
    Iterator(const WordTable* table, std::size_t at) : table_(table), at_(at) {}
    std::string_view operator*() const { return (*table_)[at_]; }
    Iterator& operator++() { ++at_; return *this; }
    Iterator operator++(int) { Iterator old = *this; ++at_; return old; }
    bool operator==(const Iterator& o) const { return at_ == o.at_; }

   private:
    const WordTable* table_ = nullptr;
    std::size_t at_ = 0;
  };

  WordTable() = default;
  explicit WordTable(std::string fileText);

  std::size_t size() const { return starts_.size(); }
  bool empty() const { return starts_.empty(); }
  std::string_view operator[](std::size_t i) const;
  Iterator begin() const { return {this, 0}; }
  Iterator end() const { return {this, size()}; }

  // Whether a traced word is in the table: byte-for-byte equality with some entry, as a search from the
  // first entry would answer.
  bool contains(std::string_view word) const;

 private:
  std::string text_;
  std::vector<std::uint32_t> starts_;  // where each entry's line begins in text_
  std::vector<std::uint32_t> order_;   // entry numbers in byte order; empty when the file already is
  std::string_view sortedAt(std::size_t i) const { return (*this)[order_.empty() ? i : order_[i]]; }

 public:
  // A word's first sixteen bytes as two big-endian numbers, zero-padded: all of a word of up to eight
  // Greek letters, ordered as the words are. Comparing them costs no byte loop.
  struct Key {
    std::uint64_t hi = 0, lo = 0;
    auto operator<=>(const Key&) const = default;
  };
  static Key keyOf(std::string_view word);

 private:
  // The key of every kSampleStep-th entry in byte order: a lookup narrows the search to a few entries
  // with these, which stay in the processor's cache, before it compares any text.
  static constexpr std::size_t kSampleStep = 8;
  std::vector<Key> samples_;
};

}  // namespace zelvora
