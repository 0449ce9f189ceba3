// The monkey: seeded random touches, waits and keys through the harness, with the save files' invariants
// checked after every batch. A run is reproduced by its seed, its event count and its start state.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <set>
#include <string>
#include <vector>

#include "harness/harness.hpp"

namespace zelvora {

// Names of the start states a run can begin from ("empty" is a fresh documents folder).
std::vector<std::string> monkeyStates();

struct MonkeyOptions {
  std::uint64_t seed = 1;
  long events = 1000;
  std::filesystem::path documents;  // empty: a fresh temporary folder
  std::string from = "empty";
  long batch = 100;                 // events between two checks of the invariants
  std::vector<std::filesystem::path> resourceRoots;  // empty: the back end's own
  // Called after every event; the suite's own test plants faults here.
  std::function<void(Harness&)> afterEvent;
};

struct MonkeyReport {
  std::uint64_t seed = 0;
  std::string from;
  long events = 0;    // monkey events run
  long touches = 0;   // touch events dispatched
  long runs = 1;      // app starts: the first, and one after every exit through the exit alert
  long coinChanges = 0;  // saves of the balance, each checked against the payouts and prices
  std::set<std::string> scenes;
  std::vector<std::string> broken;  // invariants broken, each with the event after which it was seen
  std::string error;                // a run that could not start (an unknown state)
};

// settings: the run's own (its documents folder is the options'); the probe stays on this machine unless
// they name a host.
MonkeyReport runMonkey(const MonkeyOptions& options, plat::Settings settings = {});

// Prints the report's lines; returns the exit code: 0 when every invariant held, 1 when one broke,
// 2 when the run could not start.
int printMonkeyReport(const MonkeyReport& report, std::ostream& out);

}  // namespace zelvora
