// The two line-console programs under random keys; their printouts go to a
// printer that takes some and refuses others.
#include "console/printer.hpp"
#include "console/text_console.hpp"
#include "tests/soak/soak.hpp"
#ifdef SOAK_QELVO
#include "qelvo/dialogue.hpp"
#endif
#ifdef SOAK_TORMELIX
#include "tormelix/dialogue.hpp"
#endif

#include <gtest/gtest.h>

namespace {

template <void (*Run)(console::TextConsole&)>
std::function<void(console::Terminal&, console::Screen&)> lineProgram() {
  return [](console::Terminal& t, console::Screen& s) {
    static int jobs = 0;
    console::CapturePrinter printer;
    printer.succeed = ++jobs % 3 != 0;
    console::TextConsole con(t, s, printer);
    Run(con);
  };
}

#ifdef SOAK_QELVO
TEST(Soak, Yagi) {
  soak::expectSurvives(soak::plan("DKNR", lineProgram<qelvo::Run>()), {1, 2, 3, 4, 5});
}
#endif

#ifdef SOAK_TORMELIX
TEST(Soak, Inductance) {
  soak::expectSurvives(soak::plan("CQSW", lineProgram<tormelix::Run>()), {1, 2, 3, 4, 5});
}
#endif

}  // namespace
