#include "vhfamp/dialogue.hpp"
#include "programs/run.hpp"

int main() { return programs::runMain("vhfamp", vhfamp::Run); }
