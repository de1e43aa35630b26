/*
 * Program entry: hands the arguments to RunProgram and returns its exit code.
 */
#include "app/program.h"

int main(int argc, char** argv) {
    return velmora::RunProgram(argc, argv);
}
