/*
 * Hands the command line to Launcher and returns its exit code.
 */
#include "Launcher.h"

int main(int argc, char** argv) {
    return pindlo::Launcher::Run(argc, argv);
}
