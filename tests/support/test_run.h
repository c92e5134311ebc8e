// The body of every test program's main, for the programs that bring their own main too.
#pragma once

int RunTestProgram(int argc, char** argv);
