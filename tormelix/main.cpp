#include "tormelix/dialogue.hpp"
#include "programs/run.hpp"

int main(int argc, char** argv) { return programs::runMain("tormelix", tormelix::run, argc, argv); }
