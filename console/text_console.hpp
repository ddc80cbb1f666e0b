// The line console of qelvo and tormelix: colour text on an 80x25 screen,
// line output with tabs and print zones, the free number format, a numeric and
// a string prompt, key poll and key wait, and a printer channel that takes the
// same line output.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "console/key_waits.hpp"
#include "console/printer.hpp"
#include "console/screen.hpp"
#include "console/terminal.hpp"

namespace console {

// Line output shared by the screen and the printer: texts, numbers in the free
// format, tab to column and print zones, counted on the channel's own line.
class LineChannel {
 public:
  virtual ~LineChannel() = default;
  void text(std::string_view cp437Text);
  void number(float v);  // free format, the cursor right behind it (";")
  void zone();           // next print zone of 14 columns (",")
  void tab(int column);  // TAB(n)
  void newline();
  // The colour of what follows, where the channel has colours (0 to 31).
  virtual void color(int) {}
  // Column of the next character, 1 to 81 (81: the line is full).
  virtual int column() const = 0;

 protected:
  virtual void put(uint8_t ch) = 0;
  virtual void endLine() = 0;
};

class TextConsole : public LineChannel {
 public:
  TextConsole(Terminal& terminal, Screen& screen, Printer& printer);

  Screen& screen() { return screen_; }
  Terminal& terminal() { return terminal_; }
  // The program's name and language, for the screen save and the look-back view.
  void identify(std::string_view program, Language language) { keys_.identify(program, language); }
  // The design the screen shows now, for a saved screen (see KeyWaits).
  void noteDesign(DesignNote note) { keys_.noteDesign(std::move(note)); }

  void textMode();  // selects the 80x25 colour mode: a blank screen
  void cls();
  void locate(int row, int col);
  void color(int fg) override;  // 0 to 31; 16 to 31 blink
  int column() const override;
  int row() const { return screen_.cursorRow(); }

  // PRINT-like helpers: text, then an end of line.
  void line(std::string_view cp437Text = "") {
    text(cp437Text);
    newline();
  }

  float inputNumber(std::string_view prompt);
  std::string inputString(std::string_view prompt);
  // "" when no key waits; one character; or NUL and the scan code.
  std::string inkey();
  // A single-key wait: no key is typed text there, so the look-back view is
  // offered (PgUp, Up) when lines have scrolled off.
  std::string waitKey();
  // Letter keys arrive in upper case whatever their case (and whatever the
  // user's own Caps Lock), for a program whose answers are capitals.
  void setUpperCaseLetters(bool on) { upperCase_ = on; }
  // Blanks rows from..to in the current colour (an old answer's tail).
  void clearRows(int from, int to);

  // The printer channel: one printout between beginPrintout and endPrintout.
  LineChannel& printer() { return printerChannel_; }
  void beginPrintout(std::string_view title);
  // False when the printout could not be printed.
  bool endPrintout();
  // After a failed endPrintout: the job waits in the queue of a paused printer.
  bool printoutWaitsInQueue() const { return printerDevice_.pausedQueue(); }

 protected:
  void put(uint8_t ch) override;
  void endLine() override;

 private:
  class PrinterChannel : public LineChannel {
   public:
    explicit PrinterChannel(Printer& p) : printer_(p) {}
    int column() const override { return col_; }
    void reset() { col_ = 1; }

   protected:
    void put(uint8_t ch) override;
    void endLine() override;

   private:
    Printer& printer_;
    int col_ = 1;
  };

  uint8_t attr() const;
  void lineFeed();
  std::string readLine();
  std::string keyText(Key k);
  [[noreturn]] void breakProgram();

  Terminal& terminal_;
  Screen& screen_;
  Printer& printerDevice_;
  PrinterChannel printerChannel_;
  KeyWaits keys_;
  int fg_ = 7;
  bool pendingWrap_ = false;
  bool upperCase_ = false;
};

}  // namespace console
