#include "picell/dialogue.hpp"
#include "programs/run.hpp"

int main(int argc, char** argv) { return programs::runMain("picell", picell::run, argc, argv); }
