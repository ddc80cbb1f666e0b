#include "coilhelix/dialogue.hpp"
#include "programs/run.hpp"

int main(int argc, char** argv) { return programs::runMain("coilhelix", coilhelix::run, argc, argv); }
