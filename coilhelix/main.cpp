#include "coilhelix/dialogue.hpp"
#include "programs/run.hpp"

int main() { return programs::runMain("coilhelix", coilhelix::Run); }
