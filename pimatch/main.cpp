#include "pimatch/dialogue.hpp"
#include "programs/run.hpp"

int main(int argc, char** argv) { return programs::runMain("pimatch", pimatch::run, argc, argv); }
