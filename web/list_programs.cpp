// Prints the program registry's names and summaries as JSON, for the page.
#include <cstdio>

#include "programs/registry.hpp"

int main() {
  std::printf("[\n");
  for (size_t i = 0; i < programs::kPrograms.size(); ++i) {
    const programs::Program& p = programs::kPrograms[i];
    std::printf("  {\"name\": \"%.*s\", \"description\": \"%.*s\"}%s\n", static_cast<int>(p.name.size()), p.name.data(),
                static_cast<int>(p.summary.size()), p.summary.data(), i + 1 < programs::kPrograms.size() ? "," : "");
  }
  std::printf("]\n");
}
