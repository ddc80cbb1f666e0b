#include "tormelix/dialogue.hpp"
#include "programs/run.hpp"

int main() { return programs::runMain("tormelix", tormelix::Run); }
