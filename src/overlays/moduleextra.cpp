// The extra-words box over the board: how many extra words count toward the next reward.
#include "overlays/moduleextra.hpp"

#include <string>

#include "startup/progress.hpp"

namespace zelvora::overlays {

namespace {
constexpr int kClickChannel = 2;
}  // namespace

void ModuleExtra::extrabox() {
  const long long count = progress::read(p_.store, progress::kExtraWordsFile);
  box_.open("extrabox", "Έξτρα λέξεις", {std::to_string(count) + "/10"},
            {{"Κλείσιμο", "removesetbox", [this] { closeBox(kClickChannel); }}});
}

}  // namespace zelvora::overlays
