#include "launcher/launcher.hpp"

#include <string>
#include <vector>

#include "console/colours.hpp"
#include "programs/registry.hpp"

namespace launcher {

namespace {

using programs::kPrograms;

using console::attr;
constexpr uint8_t kBackground = attr(console::White, console::Blue);
constexpr uint8_t kTitle = attr(console::Yellow, console::Blue);
constexpr uint8_t kBar = attr(console::Blue, console::LightGray);
constexpr uint8_t kHint = attr(console::LightGray, console::Blue);
constexpr int kFirstRow = 8;

void drawEntry(console::WindowConsole& con, int i, bool selected) {
  con.gotoXY(6, kFirstRow + 2 * i);
  con.setTextAttr(selected ? kBar : kBackground);
  std::string line = " " + std::to_string(i + 1) + "  " + std::string(kPrograms[i].name);
  line.resize(16, ' ');
  line += kPrograms[i].summary;
  line.resize(69, ' ');
  con.write(line);
}

// Below a program written in Serbian, the language it will start in and the
// one L switches to.
void drawLanguage(console::WindowConsole& con, int i, console::Language language) {
  if (!kPrograms[i].translated()) return;
  con.setTextAttr(kHint);
  con.gotoXY(22, kFirstRow + 2 * i + 1);
  con.write(language == console::Language::Serbian ? "in Serbian (L: English)" : "in English (L: Serbian)");
}

// The footer: the keys of the menu, and the way back to it from a program.
void drawFooter(console::WindowConsole& con, console::Language language) {
  for (int i = 0; i < static_cast<int>(kPrograms.size()); ++i) drawLanguage(con, i, language);
  con.setTextAttr(kHint);
  con.gotoXY(6, 23);
  con.write("Up/Down choose, Enter or 1-" + std::to_string(kPrograms.size()) + " starts, L language, Esc or q leaves");
  con.gotoXY(6, 24);
  con.write("Ctrl-C in a program returns to this menu; Ctrl-P saves the screen as text");
  con.clrEol();
}

void drawMenu(console::WindowConsole& con, int selected, const std::string& note, console::Language language) {
  con.setTextAttr(kBackground);
  con.clrScr();
  con.setTextAttr(kTitle);
  con.gotoXY(16, 3);
  con.write("rfcalc - RF design calculators for radio amateurs");
  for (int i = 0; i < static_cast<int>(kPrograms.size()); ++i) drawEntry(con, i, i == selected);
  drawFooter(con, language);
  if (!note.empty()) {
    con.gotoXY(6, 25);
    con.setTextAttr(kTitle);
    con.write(note);
  }
  con.setTextAttr(kBackground);
  con.gotoXY(6, kFirstRow + 2 * selected);
}

// The arguments that start a program in the language chosen.
std::vector<std::string> arguments(const programs::Program& p, console::Language language) {
  if (!p.translated()) return {};
  return {"--lang", std::string(console::languageCode(language))};
}

}  // namespace

void run(console::WindowConsole& con, const Starter& start, console::Language language) {
  int selected = 0;
  std::string note;
  const int count = static_cast<int>(kPrograms.size());
  // What is typed behind a choice is the chosen program's first entry.
  con.terminal().setReadAhead(false);
  for (;;) {
    drawMenu(con, selected, note, language);
    note.clear();
    int chosen = -1;
    while (chosen < 0) {
      const console::Key key = con.readWholeKey();
      const uint8_t c = key.code;
      if (key.extended) {
        const uint8_t scan = key.code;
        int before = selected;
        if (scan == console::scan::Up) selected = (selected + count - 1) % count;
        if (scan == console::scan::Down) selected = (selected + 1) % count;
        if (scan == console::scan::Home) selected = 0;
        if (scan == console::scan::End) selected = count - 1;
        if (before != selected) {
          drawEntry(con, before, false);
          drawEntry(con, selected, true);
          con.gotoXY(6, kFirstRow + 2 * selected);
        }
      } else if (c == 13) {
        chosen = selected;
      } else if (c >= '1' && c < '1' + count) {
        chosen = selected = c - '1';
      } else if (c == 'l' || c == 'L') {
        language = language == console::Language::Serbian ? console::Language::English : console::Language::Serbian;
        drawFooter(con, language);
        con.setTextAttr(kBackground);
        con.gotoXY(6, kFirstRow + 2 * selected);
      } else if (c == 27 || c == 'q' || c == 'Q') {
        con.setTextAttr(con.startAttr());
        con.clrScr();
        return;
      }
    }
    con.terminal().suspend();
    int code = start(std::string(kPrograms[chosen].name), arguments(kPrograms[chosen], language));
    con.terminal().resume();
    if (code < 0) note = std::string(kPrograms[chosen].name) + " could not be started";
  }
}

}  // namespace launcher
