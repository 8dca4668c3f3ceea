/*
 * Hands the arguments after the program name to runSynth.
 */
#include <iostream>

#include "tools/synth/cli.hpp"

int main(int argc, char** argv) {
    return quillo::synth::runSynth({argv + 1, argv + argc}, std::cerr);
}
