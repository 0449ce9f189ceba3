// Whether a fact line fits the next-level disc at the height where the board draws it, measured in the font and
// size the board draws it in (categories 1 to 5, whose lines stand over the disc).
#pragma once

#include <memory>
#include <string>

namespace zelvora::levelgen {

class FactFit {
 public:
  FactFit();
  ~FactFit();
  FactFit(const FactFit&) = delete;
  FactFit& operator=(const FactFit&) = delete;

  // False when the font cannot be opened; then nothing fits.
  bool ready() const;
  // Line k (1 to 5) of a level of the category.
  bool fits(int category, int k, const std::string& line);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace zelvora::levelgen
