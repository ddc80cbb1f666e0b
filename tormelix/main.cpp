#include "programs/run.hpp"
#include "tormelix/dialogue.hpp"

int main(int argc, char** argv) { return programs::runMain("tormelix", tormelix::run, argc, argv); }
