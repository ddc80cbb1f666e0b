// The soak harness itself: it must see a bad number, a run-time error and a
// hang, or a soak that passes means nothing.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "console/halt.hpp"
#include "console/window_console.hpp"
#include "tests/soak/soak.hpp"

namespace {

TEST(SoakHarness, FindsInfAndNanAsWordsOnly) {
  struct {
    const char* text;
    bool bad;
  } cases[] = {
      {"  C1 =        INF pF", true}, {"L = -INF", true},  {"Q = nan", true}, {"x NaN", true},  {"inf", true},
      {"Information", false},         {"infinite", false}, {"banana", false}, {"Nanos", false}, {"12.5", false}};
  for (const auto& c : cases) {
    console::Screen screen;
    std::string_view t = c.text;
    for (size_t i = 0; i < t.size(); ++i) screen.at(static_cast<int>(i) + 1, 7) = console::Cell{uint8_t(t[i]), 7};
    EXPECT_EQ(!soak::badNumberOnScreen(screen).empty(), c.bad) << c.text;
  }
}

// A program that reads keys and, after some of them, misbehaves.
std::function<void(console::Terminal&, console::Screen&)> program(int keysBefore,
                                                                  std::function<void(console::WindowConsole&)> then) {
  return [=](console::Terminal& t, console::Screen& s) {
    console::WindowConsole con(t, s, numeric::NumberBuild::Real48);
    for (int i = 0; i < keysBefore; ++i) con.readKey();
    then(con);
  };
}

TEST(SoakHarness, FailsOnABadNumberOnTheScreen) {
  soak::Plan p = soak::plan("", program(10, [](console::WindowConsole& con) {
                              con.write(" C1 = NAN");
                              con.readKey();
                            }));
  soak::Report r = soak::run(p);
  EXPECT_NE(r.failure.find("NAN"), std::string::npos) << r.failure;
}

TEST(SoakHarness, FailsOnlyOnRunTimeErrorsNotMeant) {
  auto stop = program(10, [](console::WindowConsole&) { console::runtimeError(205); });
  soak::Report r = soak::run(soak::plan("", stop));
  EXPECT_NE(r.failure.find("run-time error 205"), std::string::npos) << r.failure;
  r = soak::run(soak::plan("", stop, {205}));
  EXPECT_EQ(r.failure, "");
  EXPECT_GT(r.runtimeErrors[205], 10);
  EXPECT_EQ(r.keysTaken, 4000);
}

TEST(SoakHarnessDeathTest, EndsTheProcessOnAHang) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  auto loop = program(10, [](console::WindowConsole&) {
    for (;;) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  });
  soak::Plan p = soak::plan("", loop);
  p.hangMs = 200;  // the limit itself is not under test, only that it ends the run
  EXPECT_EXIT(soak::run(p), testing::ExitedWithCode(3), "hang: no key taken");
}

}  // namespace
