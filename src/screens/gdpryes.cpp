// The consent screen after agreeing: records the answer and leads on to the services scene.
#include "screens/consentlook.hpp"
#include "screens/consentscreens.hpp"
#include "state/config.hpp"

namespace zelvora {

std::unique_ptr<plat::Scene> makeGdprYes(App& app) {
  return consent::makeResultScreen(
      app, kConsentAgreed,
      std::string("Υπέροχα. Ελπίζουμε να απολαύσετε την εξατομικευμένη διαφημιστική σας εμπειρία. Σε περίπτωση "
                  "αλλαγής, πρέπει να γίνει επανεκκίνηση της εφαρμογής. Πατήστε το κουμπάκι ΚΛΕΙΣΙΜΟ για να "
                  "συνεχίσετε στο ") +
          config::kAppName + ".",
      1.55);
}

}  // namespace zelvora
