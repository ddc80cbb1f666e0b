#include "programs/run.hpp"
#include "qelvo/dialogue.hpp"

int main(int argc, char** argv) { return programs::runMain("qelvo", qelvo::run, argc, argv); }
