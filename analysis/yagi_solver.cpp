#include "analysis/yagi_solver.hpp"

#include <algorithm>
#include <cmath>
#include <functional>

namespace analysis {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kLight = 299.792458;   // m/us: lambda in m = c / F in MHz
constexpr double kEta = 376.730313668;  // ohms, of free space
constexpr double kEuler = 0.57721566490153286061;
constexpr double kDipoleGainDbi = 2.15;
using Complex = std::complex<double>;

// One wire as the solver sees it: nodes y_t = -half + t * delta, t = 0..N,
// a basis function on every inner node, the centre node t = N / 2.
struct Wire {
  double x, half, radius, delta;
  int N;
  int offset;  // first unknown: the centre node's, then nodes N/2 + 1 .. N - 1
  double node(int t) const { return -half + t * delta; }
  int unknowns() const { return N / 2; }
};

double vswrOf(Complex z, double z0) {
  const double rho = std::abs((z - z0) / (z + z0));
  if (!std::isfinite(rho) || rho >= 1 - 1e-15) return 1e15;
  return (1 + rho) / (1 - rho);
}

// The reactions of the test functions on the nodes of wire i at and above its
// centre with the basis functions of wire j. The field of a piecewise
// sinusoidal dipole is three spherical waves from its nodes (weights 1,
// -2 cos k delta, 1), and each wave's reaction with a sinusoidal test segment
// is a difference of E1(jx): the closed form for parallel filaments, here at
// distance rho (a wire's own radius for its own terms).
//   Z(p, q): test node centre_i + p (p >= 0), source node centre_j + q (|q| < N_j / 2).
class PairReactions {
 public:
  PairReactions(const Wire& test, const Wire& source, double rho, double k)
      : source_(source), rows_(test.N / 2 + 2), cols_(source.N + 1) {
    A_.resize(static_cast<size_t>(rows_ * cols_));
    B_.resize(A_.size());
    const int first = test.N / 2 - 1;
    for (int r = 0; r < rows_; ++r) {
      const double yt = test.node(first + r);
      for (int s = 0; s < cols_; ++s) {
        const double u = yt - source.node(s);
        const double R = std::sqrt(rho * rho + u * u);
        // R - u and R + u without cancellation.
        const double minus = u > 0 ? rho * rho / (R + u) : R - u;
        const double plus = u < 0 ? rho * rho / (R - u) : R + u;
        A_[static_cast<size_t>(r * cols_ + s)] = exponentialIntegralJ(k * minus);
        B_[static_cast<size_t>(r * cols_ + s)] = exponentialIntegralJ(k * plus);
      }
    }
    // H(m, s): the reaction of test node m's two sinusoidal halves with the
    // wave from source node s, for m = centre .. N - 1.
    H_.resize(static_cast<size_t>((test.N / 2) * cols_));
    const Complex j(0, 1);
    for (int p = 0; p < test.N / 2; ++p) {
      const int r = p + 1;  // row of node m = centre + p in A_, B_
      const double ym = test.node(first + r);
      for (int s = 0; s < cols_; ++s) {
        const double ys = source.node(s);
        // Rising half on [y(m-1), y(m)], sin k(y - y(m-1)).
        Complex Kp = a(r, s) - a(r - 1, s), Km = b(r - 1, s) - b(r, s);
        double phase = k * (ys - (ym - test.delta));
        Complex rise = std::polar(1.0, phase) * Kp - std::polar(1.0, -phase) * Km;
        // Falling half on [y(m), y(m+1)], sin k(y(m+1) - y).
        Kp = a(r + 1, s) - a(r, s);
        Km = b(r, s) - b(r + 1, s);
        phase = k * (ym + test.delta - ys);
        Complex fall = std::polar(1.0, phase) * Km - std::polar(1.0, -phase) * Kp;
        H_[static_cast<size_t>(p * cols_ + s)] = (rise + fall) / (2.0 * j);
      }
    }
    prefactor_ = j * kEta / (4 * kPi * std::sin(k * test.delta) * std::sin(k * source.delta));
    twoCos_ = 2 * std::cos(k * source.delta);
  }

  Complex Z(int p, int q) const {
    const int n = source_.N / 2 + q;
    const Complex* h = &H_[static_cast<size_t>(p * cols_)];
    return prefactor_ * (h[n - 1] + h[n + 1] - twoCos_ * h[n]);
  }

 private:
  Complex a(int r, int s) const { return A_[static_cast<size_t>(r * cols_ + s)]; }
  Complex b(int r, int s) const { return B_[static_cast<size_t>(r * cols_ + s)]; }

  const Wire& source_;
  int rows_, cols_;
  std::vector<Complex> A_, B_, H_;
  Complex prefactor_;
  double twoCos_ = 0;
};

// Gauss-Legendre nodes and weights on [-1, 1], by Newton's method on P_n.
void gaussLegendre(int n, std::vector<double>& x, std::vector<double>& w) {
  x.assign(static_cast<size_t>(n), 0);
  w.assign(static_cast<size_t>(n), 0);
  for (int i = 0; i < (n + 1) / 2; ++i) {
    double z = std::cos(kPi * (i + 0.75) / (n + 0.5)), dp = 1;
    for (int it = 0; it < 100; ++it) {
      double p0 = 1, p1 = z;
      for (int m = 2; m <= n; ++m) {
        const double p2 = ((2 * m - 1) * z * p1 - (m - 1) * p0) / m;
        p0 = p1;
        p1 = p2;
      }
      dp = n * (z * p1 - p0) / (z * z - 1);
      const double step = p1 / dp;
      z -= step;
      if (std::fabs(step) < 1e-16) break;
    }
    x[static_cast<size_t>(i)] = -z;
    x[static_cast<size_t>(n - 1 - i)] = z;
    w[static_cast<size_t>(i)] = w[static_cast<size_t>(n - 1 - i)] = 2 / ((1 - z * z) * dp * dp);
  }
}

// The reactions of one wire with itself under the exact kernel: the current
// on the tube's surface and the field on its surface, i.e. the filament
// reactions at distance rho = 2a sin t averaged over t in [0, pi/2]. On a wire
// of equal segments they depend on the nodes' offset d = test - source only.
class SelfReactions {
 public:
  SelfReactions(const Wire& w, double k, bool exact, int points) : span_(w.N - 2) {
    z_.assign(static_cast<size_t>(2 * span_ + 1), Complex(0));
    if (!exact) {
      z_ = filament(w, k, w.radius);
      return;
    }
    // The log singularity of the overlapping terms subtracted: z(rho) - c ln rho
    // is smooth, and the mean of ln(2a sin t) over the ring is ln a.
    std::vector<Complex> tiny1 = filament(w, k, 1e-6 * w.radius), tiny2 = filament(w, k, 1e-7 * w.radius);
    std::vector<Complex> c(tiny1.size());
    for (size_t i = 0; i < c.size(); ++i) c[i] = (tiny1[i] - tiny2[i]) / std::log(10.0);
    std::vector<double> x, wt;
    gaussLegendre(points, x, wt);
    for (int i = 0; i < points; ++i) {
      const double t = kPi / 4 * (1 + x[static_cast<size_t>(i)]);
      const double rho = 2 * w.radius * std::sin(t);
      const std::vector<Complex> zr = filament(w, k, rho);
      const double weight = wt[static_cast<size_t>(i)] / 2;  // (2 / pi) dt = weight / 2 on [-1, 1]
      for (size_t d = 0; d < z_.size(); ++d) z_[d] += weight * (zr[d] - c[d] * std::log(rho));
    }
    for (size_t d = 0; d < z_.size(); ++d) z_[d] += c[d] * std::log(w.radius);
  }
  Complex Z(int p, int q) const { return z_[static_cast<size_t>(p - q + span_)]; }

 private:
  // The filament reactions at distance rho for the offsets -span .. span.
  std::vector<Complex> filament(const Wire& w, double k, double rho) const {
    const int reach = span_ + 2;  // offsets of the spherical waves' E1 terms
    std::vector<Complex> a(static_cast<size_t>(2 * reach + 1)), b(a.size());
    for (int e = -reach; e <= reach; ++e) {
      const double u = e * w.delta;
      const double R = std::sqrt(rho * rho + u * u);
      const double minus = u > 0 ? rho * rho / (R + u) : R - u;
      const double plus = u < 0 ? rho * rho / (R - u) : R + u;
      a[static_cast<size_t>(e + reach)] = exponentialIntegralJ(k * minus);
      b[static_cast<size_t>(e + reach)] = exponentialIntegralJ(k * plus);
    }
    auto A = [&](int e) { return a[static_cast<size_t>(e + reach)]; };
    auto B = [&](int e) { return b[static_cast<size_t>(e + reach)]; };
    const Complex j(0, 1);
    const double kd = k * w.delta;
    // H(e): test node m's two halves against the wave from node m - e.
    std::vector<Complex> h(static_cast<size_t>(2 * reach - 1));
    for (int e = -reach + 1; e <= reach - 1; ++e) {
      double phase = kd * (1 - e);
      const Complex rise = std::polar(1.0, phase) * (A(e) - A(e - 1)) - std::polar(1.0, -phase) * (B(e - 1) - B(e));
      phase = kd * (1 + e);
      const Complex fall = std::polar(1.0, phase) * (B(e) - B(e + 1)) - std::polar(1.0, -phase) * (A(e + 1) - A(e));
      h[static_cast<size_t>(e + reach - 1)] = (rise + fall) / (2.0 * j);
    }
    auto H = [&](int e) { return h[static_cast<size_t>(e + reach - 1)]; };
    const Complex prefactor = j * kEta / (4 * kPi * std::sin(kd) * std::sin(kd));
    const double twoCos = 2 * std::cos(kd);
    std::vector<Complex> z(static_cast<size_t>(2 * span_ + 1));
    for (int d = -span_; d <= span_; ++d)
      z[static_cast<size_t>(d + span_)] = prefactor * (H(d + 1) + H(d - 1) - twoCos * H(d));
    return z;
  }

  int span_;
  std::vector<Complex> z_;
};

// Gaussian elimination with partial pivoting of a dense complex system, real
// and imaginary parts apart so that the inner loop vectorizes.
std::vector<Complex> solveDense(int n, std::vector<double>& re, std::vector<double>& im, std::vector<Complex> rhs) {
  auto at = [n](int r, int c) { return static_cast<size_t>(r) * static_cast<size_t>(n) + static_cast<size_t>(c); };
  for (int k = 0; k < n; ++k) {
    int pivot = k;
    double best = std::hypot(re[at(k, k)], im[at(k, k)]);
    for (int r = k + 1; r < n; ++r) {
      const double m = std::hypot(re[at(r, k)], im[at(r, k)]);
      if (m > best) best = m, pivot = r;
    }
    if (best == 0) return {};
    if (pivot != k) {
      for (int c = 0; c < n; ++c) {
        std::swap(re[at(k, c)], re[at(pivot, c)]);
        std::swap(im[at(k, c)], im[at(pivot, c)]);
      }
      std::swap(rhs[static_cast<size_t>(k)], rhs[static_cast<size_t>(pivot)]);
    }
    const Complex inv = 1.0 / Complex(re[at(k, k)], im[at(k, k)]);
    const double* pr = &re[at(k, 0)];
    const double* pi = &im[at(k, 0)];
    for (int r = k + 1; r < n; ++r) {
      const Complex f = Complex(re[at(r, k)], im[at(r, k)]) * inv;
      const double fr = f.real(), fi = f.imag();
      double* rr = &re[at(r, 0)];
      double* ri = &im[at(r, 0)];
      for (int c = k + 1; c < n; ++c) {
        const double a = pr[c], b = pi[c];
        rr[c] -= fr * a - fi * b;
        ri[c] -= fr * b + fi * a;
      }
      rhs[static_cast<size_t>(r)] -= f * rhs[static_cast<size_t>(k)];
    }
  }
  std::vector<Complex> x(static_cast<size_t>(n));
  for (int r = n - 1; r >= 0; --r) {
    Complex s = rhs[static_cast<size_t>(r)];
    for (int c = r + 1; c < n; ++c) s -= Complex(re[at(r, c)], im[at(r, c)]) * x[static_cast<size_t>(c)];
    x[static_cast<size_t>(r)] = s / Complex(re[at(r, r)], im[at(r, r)]);
  }
  return x;
}

// The figures of one plane's pattern g(angle in degrees, dBi), all round.
struct PlaneFigures {
  double peak = 0;            // dBi
  double width = 0;           // -3 dB, degrees
  double strongestOther = 0;  // dBi, the strongest gain outside the main lobe
};

PlaneFigures planeFigures(const std::function<double(double)>& g) {
  constexpr int kSteps = 720;
  constexpr double kStep = 360.0 / kSteps;
  std::vector<double> s(kSteps);
  for (int i = 0; i < kSteps; ++i) s[static_cast<size_t>(i)] = g(i * kStep);
  auto at = [&](int i) { return s[static_cast<size_t>(((i % kSteps) + kSteps) % kSteps)]; };
  int peak = 0;
  for (int i = 1; i < kSteps; ++i)
    if (at(i) > at(peak)) peak = i;
  // The peak between its neighbouring samples, by golden section.
  double lo = (peak - 1) * kStep, hi = (peak + 1) * kStep;
  const double ratio = (std::sqrt(5.0) - 1) / 2;
  for (int it = 0; it < 40; ++it) {
    const double a = hi - ratio * (hi - lo), b = lo + ratio * (hi - lo);
    if (g(a) < g(b))
      lo = a;
    else
      hi = b;
  }
  const double peakAngle = (lo + hi) / 2;
  PlaneFigures f;
  f.peak = std::max(g(peakAngle), at(peak));
  const double level = f.peak - 3;
  // Each -3 dB point: the first sample below the level, then bisection.
  auto edge = [&](int dir) {
    int i = peak;
    for (int n = 0; n < kSteps && at(i + dir) >= level; ++n) i += dir;
    double inside = i * kStep, outside = (i + dir) * kStep;
    if (i == peak) inside = peakAngle;
    for (int it = 0; it < 50; ++it) {
      const double mid = (inside + outside) / 2;
      (g(mid) >= level ? inside : outside) = mid;
    }
    return (inside + outside) / 2;
  };
  f.width = edge(+1) - edge(-1);
  // The main lobe runs down to the first minimum on each side.
  int right = peak, left = peak;
  while (right - peak < kSteps && at(right + 1) <= at(right)) ++right;
  while (peak - left < kSteps && at(left - 1) <= at(left)) --left;
  f.strongestOther = std::min(at(left), at(right));
  for (int i = right; i <= left + kSteps; ++i) f.strongestOther = std::max(f.strongestOther, at(i));
  return f;
}

}  // namespace

int yagiSegments(double length, double wavelength, int segmentsPerHalfWave) {
  int n = static_cast<int>(std::ceil(length / (wavelength / 2) * segmentsPerHalfWave - 1e-9));
  if (n % 2 != 0) ++n;
  return std::max(n, 4);
}

std::complex<double> exponentialIntegralJ(double x) {
  if (x <= 2) {
    // Ci(x) = gamma + ln x + sum (-1)^n x^2n / (2n (2n)!),
    // Si(x) = sum (-1)^n x^(2n+1) / ((2n+1) (2n+1)!).
    double ci = 0, si = 0, t = 1;
    for (int n = 1; n < 40; ++n) {
      t *= x / n;
      const double term = t / n;
      const bool negative = (n / 2) % 2 != 0;
      (n % 2 != 0 ? si : ci) += negative ? -term : term;
      if (term < 1e-18) break;
    }
    ci += kEuler + std::log(x);
    return {-ci, si - kPi / 2};
  }
  // E1(z) = exp(-z) / (z + 1 - 1 / (z + 3 - 4 / (z + 5 - ...))), z = jx, by
  // the modified Lentz method, the complex arithmetic written out.
  double br = 1, bi = x;  // b = z + 1
  double dr, di, cr = 1e300, ci = 0;
  {
    const double m = br * br + bi * bi;
    dr = br / m, di = -bi / m;
  }
  double hr = dr, hi = di;
  for (int i = 1; i < 200; ++i) {
    const double an = -static_cast<double>(i) * i;
    br += 2;
    // d = 1 / (an d + b)
    double tr = an * dr + br, ti = an * di + bi;
    double m = tr * tr + ti * ti;
    dr = tr / m, di = -ti / m;
    // c = b + an / c
    m = cr * cr + ci * ci;
    cr = br + an * cr / m, ci = bi - an * ci / m;
    const double er = cr * dr - ci * di, ei = cr * di + ci * dr;
    const double nr = hr * er - hi * ei;
    hi = hr * ei + hi * er, hr = nr;
    if (std::fabs(er - 1) + std::fabs(ei) < 1e-16) break;
  }
  // times exp(-jx)
  const double c = std::cos(x), s = std::sin(x);
  return {hr * c + hi * s, hi * c - hr * s};
}

YagiResult solveYagi(const YagiModel& model, const YagiOptions& options) {
  YagiResult result;
  const int count = static_cast<int>(model.wires.size());
  if (!(model.frequencyMHz > 0) || !std::isfinite(model.frequencyMHz)) {
    result.error = "no frequency";
    return result;
  }
  if (count == 0 || model.driven < 0 || model.driven >= count) {
    result.error = "no wire is fed";
    return result;
  }
  const double lambda = kLight / model.frequencyMHz;
  const double k = 2 * kPi / lambda;
  const int perHalfWave = options.segmentsPerHalfWave > 0 ? options.segmentsPerHalfWave : kSegmentsPerHalfWave;

  std::vector<Wire> wires;
  int unknowns = 0;
  for (int i = 0; i < count; ++i) {
    const YagiWire& w = model.wires[static_cast<size_t>(i)];
    const std::string name = "wire " + std::to_string(i);
    if (!(w.length > 0) || !(w.radius > 0) || !std::isfinite(w.length) || !std::isfinite(w.x)) {
      result.error = name + " has no length or no radius";
      return result;
    }
    if (w.radius > kThickestRadius * lambda) {
      result.error = name + " is too thick for a thin-wire model (radius above a hundredth of the wavelength)";
      return result;
    }
    double length = w.length;
    int N = yagiSegments(length, lambda, perHalfWave);
    // The reduced kernel wants segments longer than the wire is thick.
    while (N > 4 && length / N < 2 * w.radius) N -= 2;
    if (length / N < 2 * w.radius) {
      result.error = name + " is too thick for its length: fewer than 4 segments of 2 radii";
      return result;
    }
    // The end correction depends on the segment it lengthens: a fixed point, reached in a few steps.
    for (int it = 0; it < 4 && options.endCaps; ++it)
      length = w.length + 2 * options.endCorrection * std::sqrt(w.radius * length / N);
    wires.push_back({w.x, length / 2, w.radius, length / N, N, unknowns});
    unknowns += N / 2;
    result.segments.push_back(N);
  }
  for (int i = 0; i < count; ++i)
    for (int j = i + 1; j < count; ++j)
      if (std::fabs(wires[static_cast<size_t>(i)].x - wires[static_cast<size_t>(j)].x) <=
          wires[static_cast<size_t>(i)].radius + wires[static_cast<size_t>(j)].radius) {
        result.error = "wires " + std::to_string(i) + " and " + std::to_string(j) + " touch";
        return result;
      }
  result.unknowns = unknowns;

  // The system for the currents, which are even in y: the unknown of node
  // centre + q stands for both nodes centre +- q, and the test functions are
  // those at and above the centre. Reciprocity gives wire j's rows against
  // wire i from the same reactions.
  const int n = unknowns;
  std::vector<double> re(static_cast<size_t>(n) * static_cast<size_t>(n)), im(re.size());
  auto put = [&](int r, int c, Complex v) {
    const size_t at = static_cast<size_t>(r) * static_cast<size_t>(n) + static_cast<size_t>(c);
    re[at] = v.real();
    im[at] = v.imag();
  };
  for (int i = 0; i < count; ++i) {
    const Wire& wi = wires[static_cast<size_t>(i)];
    for (int j = i; j < count; ++j) {
      const Wire& wj = wires[static_cast<size_t>(j)];
      if (i == j) {
        const SelfReactions Z(wi, k, options.exactKernel, options.kernelPoints);
        for (int p = 0; p < wi.unknowns(); ++p)
          for (int q = 0; q < wi.unknowns(); ++q)
            put(wi.offset + p, wi.offset + q, q > 0 ? Z.Z(p, q) + Z.Z(p, -q) : Z.Z(p, q));
        continue;
      }
      const PairReactions Z(wi, wj, std::fabs(wi.x - wj.x), k);
      for (int p = 0; p < wi.unknowns(); ++p)
        for (int q = 0; q < wj.unknowns(); ++q) {
          const Complex direct = Z.Z(p, q);
          put(wi.offset + p, wj.offset + q, q > 0 ? direct + Z.Z(p, -q) : direct);
          if (i != j) put(wj.offset + q, wi.offset + p, p > 0 ? direct + Z.Z(p, -q) : direct);
        }
    }
  }
  std::vector<Complex> rhs(static_cast<size_t>(n));
  const Wire& fed = wires[static_cast<size_t>(model.driven)];
  const double gap = options.feedGap > 0 ? options.feedGap : options.feedGapWavelengths * lambda;
  if (gap > 0) {
    // 1 V spread evenly over the gap: each test function's mean over it.
    const double g = std::min(gap, 2 * fed.half) / 2;
    const double kd = k * fed.delta;
    for (int p = 0; p < fed.unknowns(); ++p) {
      const double y = p * fed.delta;  // the node; its halves [y - delta, y] rising, [y, y + delta] falling
      double v = 0;
      const double r0 = std::max(y - fed.delta, -g), r1 = std::min(y, g);
      if (r1 > r0) v += (std::cos(k * (r0 - y + fed.delta)) - std::cos(k * (r1 - y + fed.delta))) / (k * std::sin(kd));
      const double f0 = std::max(y, -g), f1 = std::min(y + fed.delta, g);
      if (f1 > f0) v += (std::cos(k * (y + fed.delta - f1)) - std::cos(k * (y + fed.delta - f0))) / (k * std::sin(kd));
      rhs[static_cast<size_t>(fed.offset + p)] = v / (2 * g);
    }
  } else {
    rhs[static_cast<size_t>(fed.offset)] = 1;  // 1 V across a gap of zero width
  }
  const std::vector<Complex> I = solveDense(n, re, im, rhs);
  if (I.empty()) {
    result.error = "the system of the currents is singular";
    return result;
  }
  const Complex feedCurrent = I[static_cast<size_t>(wires[static_cast<size_t>(model.driven)].offset)];
  result.feed = 1.0 / feedCurrent;
  result.vswr = vswrOf(result.feed, options.z0);
  const double inputPower = 0.5 * feedCurrent.real();
  if (!(inputPower > 0) || !std::isfinite(result.feed.real()) || !std::isfinite(result.feed.imag())) {
    result.error = "the solution takes no power";
    return result;
  }

  // Far field: each basis function radiates as a sinusoidal dipole; the
  // gain is eta k^2 |N perpendicular|^2 / (8 pi Pin), N the radiation vector.
  const double scale = kEta * k * k / (8 * kPi * inputPower);
  auto toDb = [](double g) { return 10 * std::log10(std::max(g, 1e-30)); };
  // Sum over a wire's nodes of I(y) exp(j beta y) times the dipole factor
  // times cos(elevation of the wire's axis) for direction cosine s = r . y.
  auto wireField = [&](const Wire& w, double s, double c) {
    const double kd = k * w.delta;
    const double as = std::fabs(s);
    double factor;  // F(beta) times the cosine between the direction and the wire's normal plane
    if (std::fabs(c) < 1e-12) {
      factor = 0;
    } else {
      const double kp = k * (1 + as), km = k * c * c / (1 + as);
      factor = 4 * std::sin(kp * w.delta / 2) * std::sin(km * w.delta / 2) / (k * std::fabs(c) * std::sin(kd));
    }
    const double theta = k * s * w.delta;
    const double cos1 = std::cos(theta);
    double prev = 1, cur = cos1;  // cos(p theta) by recurrence
    Complex sum = I[static_cast<size_t>(w.offset)];
    for (int p = 1; p < w.unknowns(); ++p) {
      sum += 2 * cur * I[static_cast<size_t>(w.offset + p)];
      const double next = 2 * cos1 * cur - prev;
      prev = cur;
      cur = next;
    }
    return factor * sum;
  };
  auto gainH = [&](double degrees) {
    const double phi = degrees * kPi / 180;
    const double s = std::sin(phi), c = std::cos(phi);
    Complex N = 0;
    for (const Wire& w : wires) N += std::polar(1.0, k * w.x * c) * wireField(w, s, c);
    return toDb(scale * std::norm(N));
  };
  std::vector<Complex> broadside;
  for (const Wire& w : wires) broadside.push_back(wireField(w, 0, 1));
  auto gainV = [&](double degrees) {
    const double c = std::cos(degrees * kPi / 180);
    Complex N = 0;
    for (size_t i = 0; i < wires.size(); ++i) N += std::polar(1.0, k * wires[i].x * c) * broadside[i];
    return toDb(scale * std::norm(N));
  };
  for (int d = 0; d < 360; ++d) {
    result.patternH[static_cast<size_t>(d)] = gainH(d);
    result.patternV[static_cast<size_t>(d)] = gainV(d);
  }
  result.gainDbi = gainH(0);
  result.gainDbd = result.gainDbi - kDipoleGainDbi;
  result.frontToBackDb = result.gainDbi - gainH(180);
  const PlaneFigures h = planeFigures(gainH), v = planeFigures(gainV);
  result.beamH = h.width;
  result.beamV = v.width;
  result.sideLobeDb = std::max(h.peak, v.peak) - std::max(h.strongestOther, v.strongestOther);
  result.ok = true;
  return result;
}

}  // namespace analysis
