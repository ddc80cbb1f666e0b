#include "vhfamp/dialogue.hpp"
#include "programs/run.hpp"

int main(int argc, char** argv) { return programs::runMain("vhfamp", vhfamp::run, argc, argv); }
