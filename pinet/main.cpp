#include "pinet/dialogue.hpp"
#include "programs/run.hpp"

int main() { return programs::runMain("pinet", pinet::Run); }
