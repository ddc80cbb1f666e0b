// For tests: the run-time error a call stops with, 0 when it returns.
#pragma once

#include "numeric/runtime_error.hpp"

namespace numeric {

template <class F>
int stopCode(F f) {
  try {
    f();
  } catch (const RuntimeError& e) {
    return e.code;
  }
  return 0;
}

}  // namespace numeric
