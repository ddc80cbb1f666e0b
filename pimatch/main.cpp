#include "pimatch/dialogue.hpp"
#include "programs/run.hpp"

int main() { return programs::runMain("pimatch", pimatch::Run); }
