#include "qelvo/dialogue.hpp"
#include "programs/run.hpp"

int main() { return programs::runMain("qelvo", qelvo::Run); }
