// The consent screen after refusing: records the answer and leads on to the services scene.
#include "screens/consentlook.hpp"
#include "screens/consentscreens.hpp"
#include "state/config.hpp"

namespace zelvora {

std::unique_ptr<plat::Scene> makeGdprNo(App& app) {
  return consent::makeResultScreen(
      app, kConsentRefused,
      std::string("Η Tervanix δεν θα συλλέγει τις πληροφορίες σας για εξατομικευμένη διαφήμιση. Αν αποδεχτείτε η "
                  "Tervanix να εξατομικεύσει την διαφημιστική εμπειρία σε διαφορετική εφαρμογή, θα συλλέγει τις "
                  "πληροφορίες σας μέσα από την άλλη εφαρμογή. Σε περίπτωση αλλαγής, πρέπει να γίνει επανεκκίνηση "
                  "της εφαρμογής. Πατήστε το κουμπάκι ΚΛΕΙΣΙΜΟ για να συνεχίσετε στο ") +
          config::kAppName + ".",
      1.7);
}

}  // namespace zelvora
