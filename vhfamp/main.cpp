#include "programs/run.hpp"
#include "vhfamp/dialogue.hpp"

int main(int argc, char** argv) { return programs::runMain("vhfamp", vhfamp::run, argc, argv); }
