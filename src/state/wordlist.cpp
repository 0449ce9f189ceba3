// The dictionary's table and lookup; the platform reads the file, this only cuts its text.
#include "state/wordlist.hpp"

#include <algorithm>
#include <bit>
#include <cstring>
#include <iostream>
#include <limits>
#include <numeric>

namespace zelvora {

namespace {

constexpr std::uint64_t kOnes = 0x0101010101010101ull, kHighs = 0x8080808080808080ull, kLfs = 0x0A0A0A0A0A0A0A0Aull;
constexpr bool kLittleEndian = std::endian::native == std::endian::little;

std::uint64_t load8(const char* p) {
  std::uint64_t v;
  std::memcpy(&v, p, 8);
  return v;
}

// The first n bytes of a little-endian load (n below 8), the rest zero.
std::uint64_t firstBytes(std::uint64_t v, std::size_t n) { return n >= 8 ? v : v & ((std::uint64_t{1} << (8 * n)) - 1); }

// Where the first LF is among the 8 bytes of a little-endian load, or 8.
std::size_t firstLf(std::uint64_t v) {
  const std::uint64_t x = v ^ kLfs, zero = (x - kOnes) & ~x & kHighs;
  return zero ? static_cast<std::size_t>(std::countr_zero(zero)) / 8 : 8;
}

}  // namespace

WordTable::Key WordTable::keyOf(std::string_view w) {
  char bytes[16] = {};
  std::memcpy(bytes, w.data(), std::min<std::size_t>(w.size(), 16));
  Key k;
  for (int i = 0; i < 8; ++i) k.hi = k.hi << 8 | static_cast<unsigned char>(bytes[i]);
  for (int i = 8; i < 16; ++i) k.lo = k.lo << 8 | static_cast<unsigned char>(bytes[i]);
  return k;
}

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
  samples_.reserve(n / 16 / kSampleStep + 1);
  // One pass: the lines, their keys, and whether they are already in byte order. A line of the word list
  // is at most 18 bytes: three loads find its end and make its key, with no call and no byte loop.
  bool sorted = true;
  std::string_view previous;
  Key previousKey;
  for (std::size_t at = 0; at < n;) {
    std::size_t lf = n, next = n;
    Key key;
    bool keyed = false;
    if (kLittleEndian && n - at >= 24) {
      const std::uint64_t a = load8(data + at), b = load8(data + at + 8), c = load8(data + at + 16);
      std::size_t i = firstLf(a);
      if (i == 8) i = 8 + firstLf(b);
      if (i == 16) i = 16 + firstLf(c);
      if (i < 24) {
        lf = at + i;
        const std::size_t len = lf > at && data[lf - 1] == '\r' ? i - 1 : i;
        key = {__builtin_bswap64(firstBytes(a, len)), __builtin_bswap64(len > 8 ? firstBytes(b, len - 8) : 0)};
        keyed = true;
      }
    }
    if (lf == n)
      if (const void* found = std::memchr(data + at, '\n', n - at)) lf = static_cast<std::size_t>(static_cast<const char*>(found) - data);
    next = lf == n ? n : lf + 1;
    std::size_t end = lf;
    if (end > at && data[end - 1] == '\r') --end;
    const std::string_view word(data + at, end - at);
    if (!keyed) key = keyOf(word);
    // Equal keys (a repeat, or words that differ only past their sixteenth byte) need the bytes themselves.
    if (sorted && !starts_.empty() && (key < previousKey || (key == previousKey && word < previous))) sorted = false;
    if (starts_.size() % kSampleStep == 0) samples_.push_back(key);
    starts_.push_back(static_cast<std::uint32_t>(at));
    previous = word;
    previousKey = key;
    at = next;
  }
  if (sorted) return;
  order_.resize(starts_.size());
  std::iota(order_.begin(), order_.end(), 0u);
  std::stable_sort(order_.begin(), order_.end(),
                   [this](std::uint32_t a, std::uint32_t b) { return (*this)[a] < (*this)[b]; });
  samples_.clear();
  for (std::size_t i = 0; i < order_.size(); i += kSampleStep) samples_.push_back(keyOf(sortedAt(i)));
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
  // Samples below the word's key lie before it, samples above after it; only the blocks between them
  // can hold it.
  const Key key = keyOf(word);
  const auto [below, above] = std::equal_range(samples_.begin(), samples_.end(), key);
  const auto blocksBelow = static_cast<std::size_t>(below - samples_.begin());
  const auto blocksUpTo = static_cast<std::size_t>(above - samples_.begin());
  std::size_t lo = blocksBelow == 0 ? 0 : (blocksBelow - 1) * kSampleStep + 1;
  std::size_t hi = std::min(starts_.size(), blocksUpTo * kSampleStep);
  while (lo < hi) {
    const std::size_t mid = lo + (hi - lo) / 2;
    if (sortedAt(mid) < word) lo = mid + 1;
    else hi = mid;
  }
  return lo < starts_.size() && sortedAt(lo) == word;
}

}  // namespace zelvora
