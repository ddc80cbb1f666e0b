#include "picell/dialogue.hpp"
#include "programs/run.hpp"

int main() { return programs::runMain("picell", picell::Run); }
