#include "console/testing/vt.hpp"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace console {

namespace {

void appendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

int utf8Len(char32_t c) { return c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4; }

}  // namespace

void Vt::clear() {
  for (auto& c : cells_) c = VtCell{U' ', fg_ | bg_ << 8 | flags_ << 16};
}

void Vt::eraseCells(int from, int to) {
  VtCell blank{U' ', fg_ | bg_ << 8 | flags_ << 16};
  for (int i = std::max(0, from); i < std::min(to, kCols * kRows); ++i) cells_[i] = blank;
}

std::string Vt::rowText(int r) const {
  std::string s;
  for (int c = 0; c < kCols; ++c) appendUtf8(s, cells_[(r - 1) * kCols + c].ch);
  return s;
}

bool Vt::contains(const std::string& utf8) const {
  for (int r = 1; r <= kRows; ++r)
    if (rowText(r).find(utf8) != std::string::npos) return true;
  return false;
}

Vt::Diff Vt::diff(const Grid& before, const Grid& after) {
  Diff d;
  int lastRow = -2, lastCol = -2;  // end of the previous run
  uint32_t lastAttr = 0xFFFFFFFF;
  for (int r = 0; r < kRows; ++r) {
    bool inRun = false;
    for (int c = 0; c < kCols; ++c) {
      int i = r * kCols + c;
      bool differs = !(before[i] == after[i]);
      if (differs) {
        ++d.cells;
        int bytes = utf8Len(after[i].ch);
        d.glyphBytes += bytes;
        d.floorBytes += bytes;
        if (!inRun) {
          ++d.runs;
          auto digits = [](int n) { return static_cast<int>(std::to_string(n).size()); };
          int jump = 3 + (c - lastCol > 1 ? digits(c - lastCol) : 0);     // ESC [ n C
          int cup = 3 + digits(r + 1) + (c > 0 ? 1 + digits(c + 1) : 0);  // ESC [ r ; c H
          if (lastRow == r) {
            int gap = 0;
            for (int k = lastCol; k < c; ++k) gap += utf8Len(after[r * kCols + k].ch);
            d.floorBytes += std::min({gap, jump, cup});
          } else if (lastRow == r - 1) {
            int down = 2 + (c > 0 ? 3 + (c > 1 ? digits(c) : 0) : 0);  // CR LF, ESC [ n C
            d.floorBytes += std::min(down, cup);
          } else {
            d.floorBytes += cup;
          }
        }
        if (after[i].attr != lastAttr) {
          if (lastAttr != 0xFFFFFFFF) d.floorBytes += 4;
          lastAttr = after[i].attr;
        }
        lastRow = r;
        lastCol = c + 1;
      }
      inRun = differs;
    }
  }
  return d;
}

void Vt::put(char32_t ch) {
  if (wrapPending_ && autowrap_) {
    col_ = 0;
    if (row_ < kRows - 1) ++row_;
    wrapPending_ = false;
  }
  cells_[row_ * kCols + col_] = VtCell{ch, fg_ | bg_ << 8 | flags_ << 16};
  lastChar_ = ch;
  if (col_ < kCols - 1)
    ++col_;
  else
    wrapPending_ = true;
}

int Vt::param(size_t i, int dflt) const {
  size_t start = 0;
  for (size_t k = 0; k < i; ++k) {
    start = params_.find_first_of(";:", start);
    if (start == std::string::npos) return dflt;
    ++start;
  }
  if (start >= params_.size() || params_[start] == ';' || params_[start] == ':') return dflt;
  return std::atoi(params_.c_str() + start);
}

void Vt::sgr() {
  std::vector<int> p;
  size_t start = 0;
  for (;;) {
    size_t end = params_.find_first_of(";:", start);
    std::string part = params_.substr(start, end == std::string::npos ? std::string::npos : end - start);
    p.push_back(part.empty() ? 0 : std::atoi(part.c_str()));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  for (size_t i = 0; i < p.size(); ++i) {
    int v = p[i];
    if (v == 0) {
      fg_ = 7;
      bg_ = 0;
      flags_ = 0;
    } else if (v >= 1 && v <= 9) {
      flags_ |= 1u << v;
    } else if (v >= 21 && v <= 29) {
      flags_ &= ~(1u << (v - 20));
      if (v == 22) flags_ &= ~(1u << 2);
    } else if (v >= 30 && v <= 37) {
      fg_ = static_cast<uint32_t>(v - 30);
    } else if (v == 39) {
      fg_ = 7;
    } else if (v >= 40 && v <= 47) {
      bg_ = static_cast<uint32_t>(v - 40);
    } else if (v == 49) {
      bg_ = 0;
    } else if (v >= 90 && v <= 97) {
      fg_ = static_cast<uint32_t>(v - 90 + 8);
    } else if (v >= 100 && v <= 107) {
      bg_ = static_cast<uint32_t>(v - 100 + 8);
    } else if ((v == 38 || v == 48) && i + 1 < p.size()) {
      uint32_t colour = 0;
      if (p[i + 1] == 5 && i + 2 < p.size()) {
        colour = static_cast<uint32_t>(p[i + 2]) & 0xFF;
        i += 2;
      } else if (p[i + 1] == 2 && i + 4 < p.size()) {
        colour = static_cast<uint32_t>(p[i + 2] ^ p[i + 3] ^ p[i + 4]) & 0xFF;
        i += 4;
      }
      (v == 38 ? fg_ : bg_) = colour;
    }
  }
}

void Vt::csi(char final) {
  if (privateMarker_) {
    if (final == 'h' || final == 'l') {
      if (param(0, 0) == 7) autowrap_ = final == 'h';
      if (param(0, 0) == 25) cursorVisible_ = final == 'h';
    }
    if (final == 'q' && intermediate_ == ' ') cursorStyle_ = param(0, 0);  // DECSCUSR
    return;
  }
  int n = param(0, 1);
  switch (final) {
    case 'H':
    case 'f':
      row_ = std::clamp(param(0, 1), 1, kRows) - 1;
      col_ = std::clamp(param(1, 1), 1, kCols) - 1;
      break;
    case 'A': row_ = std::max(0, row_ - std::max(n, 1)); break;
    case 'B': row_ = std::min(kRows - 1, row_ + std::max(n, 1)); break;
    case 'C': col_ = std::min(kCols - 1, col_ + std::max(n, 1)); break;
    case 'D': col_ = std::max(0, col_ - std::max(n, 1)); break;
    case 'G': col_ = std::clamp(n, 1, kCols) - 1; break;
    case 'd': row_ = std::clamp(n, 1, kRows) - 1; break;
    case 'J': {
      int mode = param(0, 0);
      int here = row_ * kCols + col_;
      if (mode == 0) eraseCells(here, kCols * kRows);
      if (mode == 1) eraseCells(0, here + 1);
      if (mode == 2 || mode == 3) eraseCells(0, kCols * kRows);
      break;
    }
    case 'K': {
      int mode = param(0, 0);
      int start = row_ * kCols;
      if (mode == 0) eraseCells(start + col_, start + kCols);
      if (mode == 1) eraseCells(start, start + col_ + 1);
      if (mode == 2) eraseCells(start, start + kCols);
      break;
    }
    case 'X': eraseCells(row_ * kCols + col_, row_ * kCols + std::min(kCols, col_ + std::max(n, 1))); break;
    case 'b':
      for (int i = 0; i < std::max(n, 1); ++i) put(lastChar_);
      break;
    case 'm': sgr(); break;
    default: break;  // modes, scroll regions, cursor shape: no effect on cells
  }
  if (final != 'm' && final != 'b') wrapPending_ = false;
}

void Vt::feed(const char* data, size_t n) {
  for (size_t i = 0; i < n; ++i) {
    auto b = static_cast<unsigned char>(data[i]);
    switch (st_) {
      case St::Ground:
        if (need_ > 0) {
          if ((b & 0xC0) == 0x80) {
            cp_ = cp_ << 6 | (b & 0x3F);
            if (--need_ == 0) put(cp_);
            continue;
          }
          need_ = 0;  // broken sequence: drop it, then handle this byte
        }
        if (b == 0x1b) {
          st_ = St::Esc;
        } else if (b == '\r') {
          col_ = 0;
          wrapPending_ = false;
        } else if (b == '\n') {
          if (row_ < kRows - 1) ++row_;
          wrapPending_ = false;
        } else if (b == '\b') {
          if (col_ > 0) --col_;
          wrapPending_ = false;
        } else if (b < 0x20 || b == 0x7f) {
          // bell and other controls: nothing on screen
        } else if (b < 0x80) {
          put(b);
        } else if ((b & 0xE0) == 0xC0) {
          cp_ = b & 0x1F;
          need_ = 1;
        } else if ((b & 0xF0) == 0xE0) {
          cp_ = b & 0x0F;
          need_ = 2;
        } else if ((b & 0xF8) == 0xF0) {
          cp_ = b & 0x07;
          need_ = 3;
        }
        break;
      case St::Esc:
        if (b == '[') {
          st_ = St::Csi;
          params_.clear();
          privateMarker_ = false;
          intermediate_ = 0;
        } else if (b == ']') {
          st_ = St::Osc;
        } else if (b == '(' || b == ')' || b == '*' || b == '+' || b == '#') {
          st_ = St::EscSkipOne;
        } else {
          st_ = St::Ground;  // ESC 7, ESC 8, ESC =, ESC >, ...
        }
        break;
      case St::EscSkipOne: st_ = St::Ground; break;
      case St::Csi:
        if (b >= 0x40 && b <= 0x7e) {
          csi(static_cast<char>(b));
          st_ = St::Ground;
        } else if (b == '?' || b == '>' || b == '<' || b == '=') {
          privateMarker_ = true;
        } else if ((b >= '0' && b <= '9') || b == ';' || b == ':') {
          params_ += static_cast<char>(b);
        } else if (b == ' ' || b == '!' || b == '"' || b == '$' || b == '\'') {
          privateMarker_ = true;  // intermediates (cursor shape, soft reset): no cells change
          intermediate_ = static_cast<char>(b);
        }
        break;
      case St::Osc:
        if (b == 7) st_ = St::Ground;
        if (b == 0x1b) st_ = St::OscEsc;
        break;
      case St::OscEsc: st_ = St::Ground; break;
    }
  }
}

}  // namespace console
