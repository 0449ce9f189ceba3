// The dictionary's table and lookup; the platform reads the file, this only cuts its text.
#include "screens/wordlist.hpp"

#include <algorithm>
#include <cstring>
#include <iostream>
#include <limits>
#include <numeric>

namespace zelvora {

WordTable::WordTable(std::string fileText) : text_(std::move(fileText)) {
  // Offsets are 32 bits: a word list of 4 GB is no word list.
  if (text_.size() >= std::numeric_limits<std::uint32_t>::max()) {
    std::cerr << "zelvora: the word list is too large; no extra words in this run\n";
    text_.clear();
    return;
  }
  const char* const data = text_.data();
  const std::size_t n = text_.size();
  starts_.reserve(n / 16 + 1);  // about the length of a line of the word list
  // One pass: the lines, and whether they are already in byte order.
  bool sorted = true;
  std::string_view previous;
  for (std::size_t at = 0; at < n;) {
    const char* lf = static_cast<const char*>(std::memchr(data + at, '\n', n - at));
    const std::size_t next = lf ? static_cast<std::size_t>(lf - data) + 1 : n;
    std::size_t end = lf ? next - 1 : n;
    if (end > at && data[end - 1] == '\r') --end;
    const std::string_view word(data + at, end - at);
    sorted = sorted && !(word < previous);
    starts_.push_back(static_cast<std::uint32_t>(at));
    previous = word;
    at = next;
  }
  if (sorted) return;
  order_.resize(starts_.size());
  std::iota(order_.begin(), order_.end(), 0u);
  std::stable_sort(order_.begin(), order_.end(),
                   [this](std::uint32_t a, std::uint32_t b) { return (*this)[a] < (*this)[b]; });
}

std::string_view WordTable::operator[](std::size_t i) const {
  const std::size_t begin = starts_[i];
  std::size_t end = i + 1 < starts_.size() ? starts_[i + 1] - 1 : text_.size();
  // The next line starts after this one's LF; the last line may have none.
  if (i + 1 == starts_.size() && end > begin && text_[end - 1] == '\n') --end;
  if (end > begin && text_[end - 1] == '\r') --end;
  return std::string_view(text_).substr(begin, end - begin);
}

bool WordTable::contains(std::string_view word) const {
  std::size_t lo = 0, hi = starts_.size();
  while (lo < hi) {
    const std::size_t mid = lo + (hi - lo) / 2;
    if (sortedAt(mid) < word) lo = mid + 1;
    else hi = mid;
  }
  return lo < starts_.size() && sortedAt(lo) == word;
}

}  // namespace zelvora
