#include "pinet/dialogue.hpp"
#include "programs/run.hpp"

int main(int argc, char** argv) { return programs::runMain("pinet", pinet::run, argc, argv); }
