#include "tormelix/dialogue.hpp"
#include "programs/run.hpp"

int main(int argc, char** argv) { return programs::runMain("tormelix", tormelix::Run, argc, argv); }
