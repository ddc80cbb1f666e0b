#include "console/row_capture.hpp"

#include <stdexcept>

#include "console/screen.hpp"
#include "console/terminal.hpp"

namespace console {

namespace {

// Shows nothing and has no keys: a result writer only writes.
class NoTerminal : public Terminal {
 public:
  Key readKey(const Screen&) override { throw std::logic_error("a result writer waited for a key"); }
  std::optional<Key> pollKey(const Screen&) override { return std::nullopt; }
  void sound(int) override {}
  void noSound() override {}
  void delay(int, const Screen&) override {}
  void bell() override {}
  void present(const Screen&) override {}
};

}  // namespace

std::vector<std::string> capturedRows(numeric::NumberBuild build, const std::function<void(WindowConsole&)>& write) {
  NoTerminal terminal;
  Screen screen;
  WindowConsole con(terminal, screen, build);
  const uint64_t before = screen.writes();
  write(con);
  int first = 0, last = 0;
  for (int row = 1; row <= Screen::kRows; ++row) {
    if (screen.rowWritten(row) <= before) continue;
    if (first == 0) first = row;
    last = row;
  }
  std::vector<std::string> rows;
  for (int row = first; first != 0 && row <= last; ++row) rows.push_back(screen.rowUtf8(row));
  // A writer's clearing leaves blank rows at either end: they are no result.
  while (!rows.empty() && rows.back().empty()) rows.pop_back();
  while (!rows.empty() && rows.front().empty()) rows.erase(rows.begin());
  return rows;
}

}  // namespace console
