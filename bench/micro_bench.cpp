// Micro-benchmarks of the console layer's hot pure functions: the renderer's
// frame diff, the key decoder, the number formats and 6-byte arithmetic.
#include <benchmark/benchmark.h>

#include <string>

#include "console/key_decoder.hpp"
#include "console/renderer.hpp"
#include "console/screen.hpp"
#include "numeric/number_format.hpp"
#include "numeric/real48.hpp"

namespace {

using console::Cell;
using console::Screen;

// A busy screen: every cell a glyph, the attribute changing along each row.
Screen busyScreen(uint8_t salt) {
  Screen s;
  for (int r = 1; r <= Screen::kRows; ++r)
    for (int c = 1; c <= Screen::kCols; ++c)
      s.at(c, r) =
          Cell{static_cast<uint8_t>(0x20 + (r * 7 + c + salt) % 0x5F), static_cast<uint8_t>(c < 40 ? 0x1E : 0x07)};
  s.setCursor(10, 12);
  return s;
}

void BM_RendererFullScreen(benchmark::State& st) {
  Screen a = busyScreen(0), b = busyScreen(1);
  console::Renderer r;
  bool flip = false;
  size_t bytes = 0;
  for (auto _ : st) {
    std::string out = r.frame(flip ? a : b);
    bytes += out.size();
    benchmark::DoNotOptimize(out);
    flip = !flip;
  }
  st.counters["bytes/frame"] = benchmark::Counter(static_cast<double>(bytes) / static_cast<double>(st.iterations()));
}
BENCHMARK(BM_RendererFullScreen);

void BM_RendererOneCell(benchmark::State& st) {
  Screen s = busyScreen(0);
  console::Renderer r;
  r.frame(s);
  size_t bytes = 0;
  uint8_t ch = '0';
  for (auto _ : st) {
    ch = ch == '9' ? '0' : static_cast<uint8_t>(ch + 1);
    s.at(10, 12).ch = ch;
    std::string out = r.frame(s);
    bytes += out.size();
    benchmark::DoNotOptimize(out);
  }
  st.counters["bytes/frame"] = benchmark::Counter(static_cast<double>(bytes) / static_cast<double>(st.iterations()));
}
BENCHMARK(BM_RendererOneCell);

void BM_RendererUnchanged(benchmark::State& st) {
  Screen s = busyScreen(0);
  console::Renderer r;
  r.frame(s);
  for (auto _ : st) benchmark::DoNotOptimize(r.frame(s));
}
BENCHMARK(BM_RendererUnchanged);

// A typed line with arrows and a function key mixed in, as a terminal sends it.
void BM_KeyDecoder(benchmark::State& st) {
  const std::string bytes = "2000\r\x1b[A\x1b[B\x1bOP\x1b[6~12.5\x7f\r";
  console::KeyDecoder d;
  int64_t t = 0;
  size_t keys = 0;
  for (auto _ : st) {
    for (char c : bytes) d.feed(static_cast<uint8_t>(c), t);
    while (auto k = d.next(t)) {
      benchmark::DoNotOptimize(*k);
      ++keys;
    }
    ++t;
  }
  st.counters["keys"] = benchmark::Counter(static_cast<double>(keys), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_KeyDecoder);

void BM_FormatFree(benchmark::State& st) {
  const float values[] = {4.779f, -0.000123f, 1234567.f, 3.0e12f, 0.5f, 619.2234f};
  size_t i = 0;
  for (auto _ : st) benchmark::DoNotOptimize(numeric::formatFree(values[i++ % 6]));
}
BENCHMARK(BM_FormatFree);

void BM_FormatFixed(benchmark::State& st) {
  const long double values[] = {120.94L, 4.7791L, -0.001L, 1771.801L, 3063.124L, 0.654L};
  size_t i = 0;
  for (auto _ : st) benchmark::DoNotOptimize(numeric::formatFixed(values[i++ % 6], 8, 2, numeric::NumberBuild::Real48));
}
BENCHMARK(BM_FormatFixed);

void BM_FormatScientific(benchmark::State& st) {
  const long double values[] = {120.94L, 4.7791e-7L, -0.001L, 1.7e30L, 3063.124L, 0.654L};
  size_t i = 0;
  for (auto _ : st)
    benchmark::DoNotOptimize(numeric::formatScientific(values[i++ % 6], 17, numeric::NumberBuild::Real48));
}
BENCHMARK(BM_FormatScientific);

void BM_Real48AddMul(benchmark::State& st) {
  numeric::Real48 a = 2000, b = numeric::Real48(0.55), acc = 0;
  for (auto _ : st) {
    acc = acc * b + a;
    benchmark::DoNotOptimize(acc);
  }
}
BENCHMARK(BM_Real48AddMul);

void BM_Real48DivSqrt(benchmark::State& st) {
  numeric::Real48 x = 2000, y = 50;
  for (auto _ : st) {
    numeric::Real48 q = sqrt(x / y - numeric::Real48(1));
    benchmark::DoNotOptimize(q);
  }
}
BENCHMARK(BM_Real48DivSqrt);

}  // namespace

BENCHMARK_MAIN();
