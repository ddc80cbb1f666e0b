#include "qelvo/dialogue.hpp"
#include "programs/run.hpp"

int main(int argc, char** argv) { return programs::runMain("qelvo", qelvo::run, argc, argv); }
