// The five window-console programs under random keys.
#include "coilhelix/dialogue.hpp"
#include "console/window_console.hpp"
#include "picell/dialogue.hpp"
#include "pimatch/dialogue.hpp"
#include "pinet/dialogue.hpp"
#include "tests/soak/soak.hpp"
#include "vhfamp/dialogue.hpp"

#include <gtest/gtest.h>

namespace {

using console::NumberBuild;

template <void (*Run)(console::WindowConsole&)>
std::function<void(console::Terminal&, console::Screen&)> windowProgram(NumberBuild build) {
  return [build](console::Terminal& t, console::Screen& s) {
    console::WindowConsole con(t, s, build);
    Run(con);
  };
}

TEST(Soak, Pinet) {
  soak::expectSurvives(soak::plan("Y", windowProgram<pinet::Run>(NumberBuild::Real48)),
                       {1, 2, 3, 4, 5});
}

TEST(Soak, Pimatch) {
  soak::expectSurvives(soak::plan("Y", windowProgram<pimatch::Run>(NumberBuild::Real48)),
                       {1, 2, 3, 4, 5});
}

TEST(Soak, Vhfamp) {
  // A word that is no number ends vhfamp with run-time error 106 on purpose.
  soak::expectSurvives(soak::plan("YNQ", windowProgram<vhfamp::Run>(NumberBuild::Real48), {106}),
                       {1, 2, 3, 4, 5});
}

TEST(Soak, Coilhelix) {
  soak::expectSurvives(
      soak::plan("CHQY", windowProgram<coilhelix::Run>(NumberBuild::Extended)), {1, 2, 3, 4, 5});
}

TEST(Soak, Picell) {
  soak::expectSurvives(soak::plan("D", windowProgram<picell::Run>(NumberBuild::Real48)),
                       {1, 2, 3, 4, 5});
}

}  // namespace
