// The floor for start-up: a bare raw-terminal program that draws one full
// 80x25 screen in one write and waits for a key. No console layer, no screen
// model, no libraries beyond the C library.
#include <termios.h>
#include <unistd.h>

#include <cstring>

int main() {
  termios saved{};
  bool tty = tcgetattr(0, &saved) == 0;
  if (tty) {
    termios raw = saved;
    raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ICANON | ISIG | IEXTEN);
    raw.c_iflag &= ~static_cast<tcflag_t>(ICRNL | IXON);
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    tcsetattr(0, TCSAFLUSH, &raw);
  }
  static char out[8192];
  size_t n = 0;
  auto put = [&](const char* s) {
    size_t len = std::strlen(s);
    std::memcpy(out + n, s, len);
    n += len;
  };
  put("\x1b[?7l\x1b[0;37;40m\x1b[H\x1b[2J");
  for (int row = 1; row <= 25; ++row) {
    char line[81];
    for (int col = 0; col < 80; ++col) line[col] = static_cast<char>('A' + (row + col) % 26);
    line[80] = 0;
    if (row == 12) std::memcpy(line + 30, " BARE SCREEN READY ", 19);
    put(line);
    if (row < 25) put("\r\n");
  }
  put("\x1b[12;50H");
  ssize_t w = write(1, out, n);
  (void)w;
  char key;
  ssize_t r = read(0, &key, 1);
  (void)r;
  w = write(1, "\x1b[?7h\x1b[0m\r\n", 12);
  if (tty) tcsetattr(0, TCSAFLUSH, &saved);
  return 0;
}
