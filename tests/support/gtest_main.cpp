/*
 * Passes the arguments to the shared runner and returns its result.
 */
#include "tests/support/test_run.h"

int main(int argc, char** argv) { return RunTestProgram(argc, argv); }
