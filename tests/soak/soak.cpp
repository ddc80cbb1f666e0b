#include "tests/soak/soak.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <random>
#include <thread>
#include <vector>

#include "console/halt.hpp"
#include "console/testing/scripted_terminal.hpp"

namespace soak {

namespace {

// Thrown out of the program when the screen shows a bad number.
struct BadScreen {};

bool letter(uint8_t c) { return std::isalpha(c) != 0; }

std::string describe(console::Key k) {
  if (k.extended) return "<ext " + std::to_string(k.code) + ">";
  switch (k.code) {
    case 13: return "<Enter>";
    case 27: return "<Esc>";
    case 8: return "<BS>";
    default: break;
  }
  if (k.code >= 32 && k.code < 127) return std::string(1, static_cast<char>(k.code));
  return "<" + std::to_string(k.code) + ">";
}

// A terminal that makes up each key when the program asks for it, and looks
// at the screen every time the program shows it.
class SoakTerminal : public console::Terminal {
 public:
  SoakTerminal(const Plan& plan, std::atomic<int>& taken) : plan_(plan), rng_(plan.seed), taken_(taken) {}

  console::Key readKey(const console::Screen& screen) override {
    look(screen);
    if (taken_.load() >= plan_.keys) throw console::ScriptExhausted{};
    console::Key k = nextKey();
    recent_.push_back(k);
    if (recent_.size() > 60) recent_.pop_front();
    taken_.fetch_add(1);
    return k;
  }
  std::optional<console::Key> pollKey(const console::Screen& screen) override {
    look(screen);
    if (std::uniform_int_distribution<int>(0, 3)(rng_) != 0) return std::nullopt;
    return readKey(screen);
  }
  void sound(int) override {}
  void noSound() override {}
  void delay(int, const console::Screen& screen) override { look(screen); }
  void bell() override {}
  void present(const console::Screen& screen) override { look(screen); }

  void look(const console::Screen& screen) {
    std::string bad = badNumberOnScreen(screen);
    if (bad.empty()) return;
    failure = "\"" + bad + "\" on the screen after the keys ..." + recentKeys() + "\n" + screen.dump();
    throw BadScreen{};
  }

  std::string recentKeys() const {
    std::string s;
    for (console::Key k : recent_) s += describe(k);
    return s;
  }

  std::string failure;

 private:
  console::Key nextKey() {
    int r = std::uniform_int_distribution<int>(0, 999)(rng_);
    auto pick = [&](std::string_view from) {
      return static_cast<uint8_t>(from[std::uniform_int_distribution<size_t>(0, from.size() - 1)(rng_)]);
    };
    if (r < 330) return {false, pick("0123456789")};
    if (r < 370) return {false, '.'};
    if (r < 390) return {false, '-'};
    if (r < 405) return {false, pick("Ee")};
    if (r < 590) return {false, 13};
    if (r < 640) return {false, 27};
    if (r < 680) return {false, 8};
    if (r < 790) {
      static constexpr uint8_t arrows[] = {console::scan::Up, console::scan::Down, console::scan::Left,
                                           console::scan::Right};
      return {true, arrows[std::uniform_int_distribution<int>(0, 3)(rng_)]};
    }
    if (r < 920 && !plan_.letters.empty()) {
      uint8_t c = pick(plan_.letters);
      if (std::uniform_int_distribution<int>(0, 1)(rng_)) c = static_cast<uint8_t>(std::tolower(c));
      return {false, typesBadWord(c) ? uint8_t('0') : c};
    }
    if (r < 950) {
      static constexpr uint8_t others[] = {console::scan::Home,
                                           console::scan::End,
                                           console::scan::PgUp,
                                           console::scan::PgDn,
                                           console::scan::Ins,
                                           console::scan::Del,
                                           console::scan::ShiftTab,
                                           59,
                                           60,
                                           61,
                                           68,
                                           3};
      return {true, others[std::uniform_int_distribution<size_t>(0, std::size(others) - 1)(rng_)]};
    }
    if (r < 952) return {false, 3};  // Ctrl-C: the program ends, and starts again
    // Any other byte a keyboard can give, Ctrl-C aside.
    auto c = static_cast<uint8_t>(std::uniform_int_distribution<int>(1, 255)(rng_));
    return {false, c == 3 || typesBadWord(c) ? uint8_t(' ') : c};
  }

  // No A and no I is ever typed, so that the echo of typed letters can never
  // spell "nan" or "inf"; none of the programs answers to them.
  static bool typesBadWord(uint8_t c) { return c == 'a' || c == 'A' || c == 'i' || c == 'I'; }

  const Plan& plan_;
  std::mt19937_64 rng_;
  std::atomic<int>& taken_;
  std::deque<console::Key> recent_;
};

}  // namespace

std::string badNumberOnScreen(const console::Screen& screen) {
  // Cell by cell, not row strings: this runs before every key.
  const auto& cells = screen.cells();
  auto lower = [&](int col, int row) {
    return static_cast<char>(std::tolower(cells[static_cast<size_t>((row - 1) * console::Screen::kCols + col - 1)].ch));
  };
  for (int r = 1; r <= console::Screen::kRows; ++r) {
    for (int c = 1; c + 2 <= console::Screen::kCols; ++c) {
      char a = lower(c, r);
      if (a != 'i' && a != 'n') continue;
      char b = lower(c + 1, r), z = lower(c + 2, r);
      if (!((a == 'i' && b == 'n' && z == 'f') || (a == 'n' && b == 'a' && z == 'n'))) continue;
      bool before = c > 1 && letter(static_cast<uint8_t>(lower(c - 1, r)));
      bool after = c + 3 <= console::Screen::kCols && letter(static_cast<uint8_t>(lower(c + 3, r)));
      if (!before && !after) return "row " + std::to_string(r) + ": " + screen.row(r);
    }
  }
  return "";
}

Plan plan(std::string letters, std::function<void(console::Terminal&, console::Screen&)> program,
          std::set<int> expectedRuntimeErrors) {
  Plan p;
  p.letters = std::move(letters);
  p.program = std::move(program);
  p.expectedRuntimeErrors = std::move(expectedRuntimeErrors);
  return p;
}

Report run(const Plan& plan) {
  Report report;
  // Random keys include Ctrl-P: its screen files go to a directory of their own.
  std::string saves = (std::filesystem::temp_directory_path() / "rfcalc-soak-XXXXXX").string();
  if (mkdtemp(saves.data()) == nullptr) {
    report.failure = "no directory for the saved screens";
    return report;
  }
  setenv("RFCALC_SAVE_DIR", saves.c_str(), 1);
  struct Cleanup {
    std::string dir;
    ~Cleanup() {
      unsetenv("RFCALC_SAVE_DIR");
      std::filesystem::remove_all(dir);
    }
  } cleanup{saves};
  std::atomic<int> taken{0};
  std::atomic<bool> done{false};
  SoakTerminal term(plan, taken);
  std::thread worker([&] {
    while (report.failure.empty() && taken.load() < plan.keys) {
      console::Screen screen;
      ++report.starts;
      int before = taken.load();
      try {
        plan.program(term, screen);
        ++report.halts[0];
      } catch (console::ScriptExhausted&) {
        report.lastScreen = screen.dump();
        break;
      } catch (console::Halt& h) {
        ++report.halts[h.code];
      } catch (console::RuntimeError& e) {
        ++report.runtimeErrors[e.code];
        if (!plan.expectedRuntimeErrors.count(e.code))
          report.failure = "run-time error " + std::to_string(e.code) + " after the keys ..." + term.recentKeys() +
                           "\n" + screen.dump();
      } catch (console::EndOfInput&) {
        ++report.halts[0];
      } catch (BadScreen&) {
        report.failure = term.failure;
      } catch (std::exception& e) {
        report.failure = std::string("exception: ") + e.what() + " after the keys ..." + term.recentKeys();
      }
      if (report.failure.empty()) {
        try {
          term.look(screen);  // the screen the program leaves behind
        } catch (BadScreen&) {
          report.failure = term.failure;
        }
      }
      // A program that ends without taking a key would start for ever.
      if (taken.load() == before && report.starts > 1 && report.failure.empty())
        report.failure = "the program ended without reading a key";
    }
    done.store(true);
  });
  int last = -1;
  auto since = std::chrono::steady_clock::now();
  while (!done.load()) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    int now = taken.load();
    if (now != last) {
      last = now;
      since = std::chrono::steady_clock::now();
    } else if (std::chrono::steady_clock::now() - since > std::chrono::milliseconds(plan.hangMs)) {
      std::fprintf(stderr, "soak: hang: no key taken for %d ms after key %d (seed %llu); last keys ...%s\n",
                   plan.hangMs, now, static_cast<unsigned long long>(plan.seed), term.recentKeys().c_str());
      std::fflush(stderr);
      std::filesystem::remove_all(saves);
      std::_Exit(3);
    }
  }
  worker.join();
  report.keysTaken = taken.load();
  return report;
}

void expectSurvives(Plan plan, std::initializer_list<uint64_t> fixed) {
  std::vector<uint64_t> seeds(fixed);
  if (const char* n = std::getenv("SOAK_SEEDS")) {  // a longer hunt: seeds 1 to N
    seeds.clear();
    for (uint64_t s = 1; s <= std::strtoull(n, nullptr, 10); ++s) seeds.push_back(s);
  }
  for (uint64_t seed : seeds) {
    plan.seed = seed;
    Report r = run(plan);
    std::string ends;
    for (auto [code, n] : r.halts) ends += " halt " + std::to_string(code) + " x" + std::to_string(n);
    for (auto [code, n] : r.runtimeErrors) ends += " run-time error " + std::to_string(code) + " x" + std::to_string(n);
    std::printf("seed %llu: %d keys, %d starts;%s\n", static_cast<unsigned long long>(seed), r.keysTaken, r.starts,
                ends.c_str());
    if (std::getenv("SOAK_SHOW")) std::printf("%s", r.lastScreen.c_str());
    EXPECT_EQ(r.failure, "") << "seed " << seed;
    EXPECT_EQ(r.keysTaken, plan.keys) << "seed " << seed;
  }
}

}  // namespace soak
